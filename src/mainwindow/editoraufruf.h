#pragma once
// The main window's ways into the order editor. Each one sets every hand-over value the editor reads (number,
// edit and copy flags, conversion, kind of a new document, status tab, merge counter) before it shows the
// editor, and puts back those it set once the editor has returned, so that no value an earlier window left
// behind decides how the editor opens.

#include <QString>
#include <QtGlobal>

// A new document of the kind. KundennummerFuerNeuenBeleg stays as it is (a customer chosen in the customer
// list becomes the new document's customer).
void OeffneNeuenBeleg(qint16 belegart);
// The stored document for editing; statusreiter: on the tab "Info".
void OeffneBelegZumBearbeiten(const QString& nummer, bool statusreiter = false);
// A copy of the stored document.
void OeffneBelegkopie(const QString& nummer);
// A copy of the stored document converted into the kind `ziel`.
void OeffneWeiterfuehrung(const QString& nummer, qint16 ziel);
// A new invoice from the merge values that SammleZusammenfuehrung set.
void OeffneZusammenfuehrung();
