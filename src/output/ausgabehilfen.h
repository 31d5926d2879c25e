#pragma once
// Small helpers shared by the output folder's files.

#include <QDate>
#include <QString>
#include <QtGlobal>

#include <optional>

class QColor;
class QLabel;
class QPushButton;
class QRect;
class QWidget;
struct PositionSatz;
struct Skontobedingung;
struct ZavevozSatz;

namespace ausgabe {

// The working document (the one being output or mailed).
const ZavevozSatz& arbeitsbeleg();
ZavevozSatz& arbeitsbelegAendern();

// A setting of the program's section "Deduziz" for the current company; "" when it is missing.
QString einstellung(const QString& schluessel);

// An amount with two decimals and the currency symbol.
QString betragMitWaehrung(double wert);

// A quantity as the documents print it: as stored, two to four decimals ("2,00", "2,125", "1,2345").
QString mengentext(double menge);

// The numbers a position prints with. A word another program stored in one of them throws
// KeineZahlGespeichert naming position and value: the document is not printed.
struct Druckzahlen {
    double menge = 0;
    double preis = 0;
    double normalpreis = 0;
    double einkaufspreis = 0;
    double steuer = 0;
};
Druckzahlen DruckzahlenDer(const PositionSatz& p);
// Before the working document is drawn: the numbers of every counted position, the document's amounts and
// the granted discount of its positions (where the print shows it). A word throws KeineZahlGespeichert
// naming it, before anything is drawn.
void PruefeDruckzahlen();

// Delivery notes, purchase orders and repairs carry no totals.
bool ohneSummen(qint16 art);

// The cash discount of a payment term on the document's stored gross amount: the discount and what is left,
// each to the cent. None for a credit note, which is paid out, not paid.
struct Skonto {
    double abzug = 0;
    double rest = 0;
};
std::optional<Skonto> Skontobetraege(const ZavevozSatz& d, double prozent);

// The days a term's lines name: due (the stored due date, else the net days after the document date) and the
// last day of the cash discount; an invalid date where the document has no date to count from.
struct Termintage {
    QDate faellig;
    QDate skontoBis;
};
Termintage TermintageDerBedingung(const ZavevozSatz& d, const Skontobedingung& b);
// " bis dd.MM.yyyy" of a term's line; "" for an invalid date.
QString bisTag(const QDate& tag);

// The OLE value (0x00BBGGRR) of a colour.
qint32 alsOle(const QColor& c);

// A message with the critical symbol and an OK button.
void meldeKritisch(const QString& text, const QString& titel);

// Window parts: a rectangle given in twips; a label left and centred vertically, with its buddy; a push
// button that never becomes the default button.
QRect rechteck(int links, int oben, int breite, int hoehe);
QLabel* beschriftung(const QString& text, QWidget* eltern, const QRect& lage, QWidget* buddy);
QPushButton* knopf(const QString& name, const QString& text, QWidget* eltern);

// Shows the wait cursor while it lives (events waiting are handled first so that it appears).
class Wartezeiger {
  public:
    Wartezeiger();
    ~Wartezeiger();
    Wartezeiger(const Wartezeiger&) = delete;
    Wartezeiger& operator=(const Wartezeiger&) = delete;
};

}  // namespace ausgabe
