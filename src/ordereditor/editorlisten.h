#pragma once
// The selection lists of the order editor: fixed entries and the entries taken from the shared tables
// (number ranges, payment terms, price groups, clerks, secondary services, text blocks).

#include <QString>
#include <QStringList>

// Combo10 without the crematorium link: the order sources, the first one empty.
QStringList Bestellquellen();
// Combo9: the fixed tax-exempt texts, then the text of every text block whose name begins with "AL_".
QStringList Steuerfreitexte();
// The default of Combo9 while the setting "IGTEXT" is missing or empty.
inline const QString StandardIgText = QStringLiteral("steuerfreie IG-Lieferung / Ausfuhrlieferung");
// Combo4 (delivery kinds) and Combo6 (payment kinds), each beginning with an empty entry.
QStringList Lieferarten();
QStringList Zahlartenliste();
// Combo5: the position kinds; the index is the Positionsart.
QStringList Positionsarten();

// Lists from the shared tables, each without empty entries: Combo1 the kinds (names of the number ranges
// 1..100, so the index is the kind), Combo3 the texts of the payment terms, Combo7 the price groups, Combo2
// the six clerks, Combo8 the secondary services.
QStringList Belegartenliste();
QStringList Zahlungsbedingungstexte();
QStringList Preisgruppenliste();
QStringList Bearbeiterliste();
QStringList Nebenleistungsliste();

// The caption of the paid/archived box on the info tab for a kind; "" where the design caption stays
// (purchase orders, repairs).
QString BezahltBeschriftung(qint16 art);
