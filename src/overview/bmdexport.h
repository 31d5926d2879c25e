#pragma once
// The lines of the export for the BMD accounting program: one booking line per invoice or credit note
// (twelve columns "satzart" … "text") and one customer line per customer (seven columns "Konto-Nr" …
// "Land-Nr"), with the rules for the customer account, the counter account, the tax code, the VAT percent
// and the country code. Warnings do not stop a line; the last one raised is the one shown.

#include <QString>
#include <QStringList>

#include <vector>

#include "core/datensaetze.h"
#include "core/listenfeld.h"
#include "datastore/belegfilter.h"
#include "datastore/kunden.h"

inline const QString BmdWarnungKundennummer = QStringLiteral("Kundennummer zu lang");
inline const QString BmdWarnungGegenkonto = QStringLiteral("gkonto prüfen!");
inline const QString BmdWarnungMwst = QStringLiteral("MWST ungleich 0 / 20");

// A customer number of one to five characters filled to six with "1" and zeros in front ("7" → "100007");
// six characters unchanged; seven or more unchanged with the warning "Kundennummer zu lang"; empty stays
// empty. Only the length counts.
QString BmdKonto(const QString& kundennummer, QString* warnung = nullptr);
// The counter account of a document by its taxable flag, country and template name: "4000" Austria (or no
// country), "4001" Germany, "4002" any other country when taxable; otherwise by markers in the template
// name (case-sensitive): "4300" intra-Community supply, "4200" export, "4301" reverse charge, else "????"
// with the warning "gkonto prüfen!".
QString BmdGegenkonto(const ZavevozSatz& beleg, QString* warnung = nullptr);
// "1" for 4000/4001/4002, "7" for 4300, "77" for 4301, else empty.
QString BmdSteuercode(const QString& gegenkonto);
// 100 / net × gross − 100 rounded to a whole number (0 when either amount is 0); a percent other than 0 or
// 20 raises "MWST ungleich 0 / 20".
QString BmdProzent(double netto, double brutto, QString* warnung = nullptr);
// The country code of a customer's country name (a fixed list of German and English names, upper-cased);
// any other name as stored.
QString BmdLaendercode(const QString& land);

// The invoices and credit notes of the period typed, oldest first, without row limit. A day "T.M.JJJJ", a
// month "M.JJJJ" or "MM.JJJJ" or a year "JJJJ" selects exactly that time ("1.2017" is January, not November);
// any other text the documents whose date text contains it.
Belegfilter BmdBelegfilter(const QString& zeitraum);

// The twelve values of a document's booking line, in column order; `warnung` gets the last warning raised
// (unchanged when none).
QStringList BmdBuchungszeile(const ZavevozSatz& beleg, QString* warnung = nullptr);
// The seven values of a customer line.
QStringList BmdKundenzeile(const KundeSatz& kunde, QString* warnung = nullptr);

std::vector<Listenspalte> BmdBuchungsspalten();
std::vector<Listenspalte> BmdKundenspalten();

// A list of built lines. rot: from the first line with a warning on, columns 1 and beyond of every line are
// red (column 0 keeps its colour).
struct Bmdliste {
    std::vector<Listenspalte> spalten;
    std::vector<QStringList> zeilen;
    std::vector<bool> rot;
    QString warnung;  // the last warning of the run ("" when none)
};
// The booking lines of every document the filter selects, read from the documents file in its order, however
// many there are (no shared array between the file and the accounting program).
Bmdliste BmdBuchungsliste(const Belegfilter& filter);
// The customer lines of every customer the filter selects, read from the customer file in its order, however
// many there are; no line is red.
Bmdliste BmdKundenliste(const Kundenfilter& filter);

class Bmdinhalt : public Listeninhalt {
  public:
    explicit Bmdinhalt(Bmdliste liste) : liste_(std::move(liste)) {}
    const std::vector<Listenspalte>& spalten() const override { return liste_.spalten; }
    int zeilen() const override { return int(liste_.zeilen.size()); }
    Listenzelle zelle(int zeile, int spalte) const override;

  private:
    Bmdliste liste_;
};
