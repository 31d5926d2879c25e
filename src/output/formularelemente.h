#pragma once
// Template elements on the page: `ZeichneFormularElemente` draws the loaded template (texts, pictures, lines
// and document variables) onto the page being built on the print document, and the variables' values of the
// working document (element 100000 of GeladeneAuftraege): addresses, dates, amounts, the interest on arrears,
// the EPC payment code "Zahlcode" and the Code 128 "FIS".

#include <QDate>
#include <QString>

#include <QColor>

#include <optional>
#include <vector>

#include "core/datensaetze.h"
#include "platform/druck.h"

namespace druck {
class Dokument;
}

// Draws elements 1..100 of GeladeneFormularelemente whose `aktiv` is 1 and whose page rule fits: with
// letzteSeite 1 the elements for the last page, otherwise those for every page and, on page 1 (Seitennummer),
// those for the first page. Draws on FormularDokument(), or on `doc` when given.
void ZeichneFormularElemente(qint16 letzteSeite);
void ZeichneFormularElemente(druck::Dokument& doc, qint16 letzteSeite);

// The interest rate on arrears of the settings ("VerzugsZinsSatz") as its box takes it, percent from 0 to 100
// ("9,58" is 9,58); 0 when it is missing or empty, and when it is no such rate, told.
double Verzugszinssatz();
// The base of the default interest (setting "ZinsBrutto"): 1 the gross amount, 0 the net amount.
double ZinsbasisBrutto();

// The rest of a text that did not fit the box of an element drawn on the first or the last page (the box
// keeps the lines that fit), with the element's style and its left and right edge: the layout prints it where
// the document goes on, so that every character is printed once.
struct Textueberlauf {
    QString text;
    druck::Schrift schrift;
    QColor farbe;
    int ausrichtung = 0;
    double links = 0, rechts = 0;
};
// What ZeichneFormularElemente left over since the last call; the list is empty afterwards.
std::vector<Textueberlauf> NimmTextueberlauf();

// The names the template designer offers for variables, in its order (55).
const QStringList& Formularvariablen();

// The value of a variable for the working document; nothing for a name that is no variable (exact, with
// case). "Zahlcode" and "FIS" draw objects: their value is the code text.
std::optional<QString> FormularVariable(const QString& name);

// Address blocks (lines joined by CR LF): company, name (first + last, trimmed, when not empty), extra line
// (when not empty), street, postcode + town, country; zusatzZuerst puts the extra line before the name.
QString RechnungsAnschrift(const ZavevozSatz& d, bool zusatzZuerst);
QString LieferAnschrift(const ZavevozSatz& d);

// Interest on arrears: (today − due date + 1) days × rate % of what is open (the open gross amount when
// `brutto`, else its net part: OffenerBetrag, OffenerNettobetrag) / 365, exact before its one rounding to the
// cent (the rate to four decimals). A rate of 0 counts as 8.12 %.
// Nothing when the document has no due date.
std::optional<double> Verzugszinsen(const ZavevozSatz& d, const QDate& heute, double zinssatz, bool brutto);

// The EPC payment code text, lines separated by LF; character set "2" (ISO 8859-1), or "1" (UTF-8) when a
// text holds a character beyond it. It asks for the open amount (OffenerBetrag); empty where nothing is to be
// paid (a credit note, an invoice paid in full), and no code is drawn there.
QString EpcZahlcodeText(const ZavevozSatz& d, const QString& iban, const QString& bic,
                        const QString& empfaenger, const QDate& heute);

// "FIS" + gross formatted "0000.00" without its comma + "R" + document number.
QString FisCode(double bruttobetrag, const QString& auftragsnummer);
