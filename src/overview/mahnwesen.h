#pragma once
// Texts and rules of the dunning in the company overview.

#include <QString>

// The dunning level a row's "Mahnstufe" text stands for: its first character as a number; empty gives 0.
qint16 MahnstufeAus(const QString& mahnstufentext);
// The question after a printed reminder at level L (below 3): raise it to L + 1? With the document it is
// asked for (kind, number and customer) on a line of its own before the question.
QString Mahnstatusfrage(qint16 stufe, const QString& beleg = {});
