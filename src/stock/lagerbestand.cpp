/*
 * Reads the stock articles from the article database and offers them as a list and as a printed
 * order-proposal list. Lagerbestandsfilter builds the filter that LadeLagerartikel turns into its
 * query. The loaded records are shared with Lagerbestandsliste, which maps its visible columns to
 * their contents. ErstelleBestellvorschlagsliste receives the same records with the 1-based
 * numbers of the chosen rows, the numbers the list's "?" column shows. A stock, minimum or
 * purchase price stored as a word reads as 0 and is kept with its text, so both list and print
 * show the word.
 */
#include "stock/lagerbestand.h"

#include <string>
#include <string_view>

#include "core/zahlen.h"
#include "datastore/datenbankdateien.h"
#include "datastore/kunden.h"
#include "datastore/satzzugriff.h"
#include "platform/druck.h"
#include "platform/textschnitt.h"

// Every filter keeps only rows with infowert2 0 and lagerartikel 1 and sorts by bestand. The
// supplier condition is added only for a non-empty supplier, so "" means all suppliers.
Artikelfilter Lagerbestandsfilter(Bestandsfilter filter, const QString& lieferant) {
    Artikelfilter f;
    f.gleich(u"infowert2", 0).gleich(u"lagerartikel", 1);
    if (!lieferant.isEmpty()) f.gleich(u"lieferant", lieferant);
    if (filter == Bestandsfilter::UnterDrei) f.vergleiche(u"bestand", Zeilenfilter::Vergleich::Kleiner, 3);
    if (filter == Bestandsfilter::UnterMindestbestand)
        // Both read the one way ("2,0" is 2); a word is no number and below nothing.
        f.bedingung(QStringLiteral("zahl(mindestbestand) > zahl(bestand)"));
    f.sortiere(u"bestand");
    return f;
}

// Returns an empty list when the article database is absent. The filter's WHERE text serves twice,
// for the rows and for the count, so its conditions must be bound to each prepared query
// separately.
std::vector<Lagerartikel> LadeLagerartikel(const Artikelfilter& filter) {
    std::vector<Lagerartikel> artikel;
    if (!IstDatenbankVorhanden(Dateien::Artikel)) return artikel;
    datenbank::Verbindung v = OeffneDatenbank(Dateien::Artikel);
    datenbank::Abfrage a =
        v.bereite(QStringLiteral("SELECT artikelnummer, bezeichnung, warengruppe, lieferant, "
                                 "bestand, mindestbestand, ek FROM artikel") +
                  filter.whereSql() + filter.orderSql());
    filter.bindeBedingungen(a);
    {
        // The whole list in one block: no copying while it grows.
        datenbank::Abfrage zahl =
            v.bereite(QStringLiteral("SELECT count(*) FROM artikel") + filter.whereSql());
        filter.bindeBedingungen(zahl);
        if (zahl.schritt()) artikel.reserve(std::size_t(zahl.ganz(0)));
    }
    // Groups and suppliers repeat from row to row: such rows share one string.
    struct Wiederholung {
        std::string bytes;
        QString text;
        QString lies(const datenbank::Abfrage& a, int spalte) {
            const auto [daten, laenge] = satzzugriff::textbytes(a, spalte);
            if (std::string_view(daten ? daten : "", std::size_t(laenge)) != bytes) {
                bytes.assign(daten ? daten : "", std::size_t(laenge));
                text = QString::fromUtf8(bytes.data(), laenge);
            }
            return text;
        }
    } gruppe, lieferant;
    while (a.schritt()) {
        Lagerartikel& l = artikel.emplace_back();
        l.artikelnummer = a.text(0);
        l.bezeichnung = a.text(1);
        l.warengruppe = gruppe.lies(a, 2);
        l.lieferant = lieferant.lies(a, 3);
        // Numbers read the one way; a text that is no number is kept with its text.
        const auto zahl = [&](int spalte, const char16_t* name, double& ziel) {
            const satzzugriff::Zahlwert w = satzzugriff::LiesZahl(a, spalte);
            ziel = w.zahl.value_or(0);
            if (!w.zahl) l.keineZahl.emplace_back(QString::fromUtf16(name), w.text);
        };
        zahl(4, u"bestand", l.bestand);
        zahl(5, u"mindestbestand", l.mindestbestand);
        zahl(6, u"ek", l.ek);
    }
    return artikel;
}

// Suppliers are the customers with istlieferant 1, sorted by firma, each as number and firm. The
// list is empty when the customer database is absent.
std::vector<Lieferant> LadeLieferanten() {
    std::vector<Lieferant> lieferanten;
    if (!IstDatenbankVorhanden(Dateien::Kunden)) return lieferanten;
    Kundenfilter f;
    f.gleich(u"istlieferant", 1).sortiere(u"firma");
    datenbank::Verbindung v = OeffneDatenbank(Dateien::Kunden);
    datenbank::Abfrage a =
        v.bereite(QStringLiteral("SELECT kundennummer, firma FROM kunden") + f.whereSql() + f.orderSql());
    f.bindeBedingungen(a);
    while (a.schritt()) lieferanten.push_back({a.text(0), a.text(1)});
    return lieferanten;
}

QString Mengentext(double menge) {
    return ZahlAlsText(menge);
}

namespace lagerbestandliste {

Listenzelle textzelle(const QString& text) {
    Listenzelle z;
    z.text = text;
    return z;
}

// The content of a column. zuordnung_ maps a visible column index to it, because the optional EK
// column shifts the indexes of the columns after it.
enum Lagerspalte { Element, Nummer, Bezeichnung, Bestand, Mindest, Vorschlag, EK, Lieferantspalte };

class Lagerbestandsliste : public Listeninhalt {
  public:
    Lagerbestandsliste(std::shared_ptr<const std::vector<Lagerartikel>> artikel, bool mitEinkaufspreis)
        : artikel_(std::move(artikel)) {
        auto spalte = [&](Lagerspalte s, const char* titel, int breite, Qt::Alignment a) {
            spalten_.push_back({QString::fromUtf8(titel), breite, a, false});
            zuordnung_.push_back(s);
        };
        spalte(Element, "?", 300, Qt::AlignLeft);
        spalte(Nummer, "Artikelnummer", 2000, Qt::AlignLeft);
        spalte(Bezeichnung, "Bezeichnung", 4300, Qt::AlignLeft);
        spalte(Bestand, "Bestand", 900, Qt::AlignHCenter);
        spalte(Mindest, "Mind.", 900, Qt::AlignHCenter);
        spalte(Vorschlag, "Vorschlag", 900, Qt::AlignHCenter);
        if (mitEinkaufspreis) spalte(EK, "EK", 1200, Qt::AlignRight);
        spalte(Lieferantspalte, "Lieferant", 2240, Qt::AlignLeft);
        // Index 2 is always Bezeichnung: the optional EK column comes later, so only Lieferant
        // moves.
        spalten_[2].dehnbar = true;
        spalten_[2].zeichen = 24;
        // Numbers and amounts are never cut: their columns are as wide as their widest values.
        for (int z = 0; z < zeilen(); ++z)
            for (std::size_t s = 0; s < zuordnung_.size(); ++s)
                if (zuordnung_[s] != Bezeichnung && zuordnung_[s] != Lieferantspalte)
                    if (const QString text = zelle(z, int(s)).text; !text.isEmpty())
                        NimmMuster(spalten_[s].muster, text);
    }
    const std::vector<Listenspalte>& spalten() const override { return spalten_; }
    int zeilen() const override { return int(artikel_->size()); }
    Listenzelle zelle(int zeile, int spalte) const override {
        if (zeile < 0 || zeile >= zeilen() || spalte < 0 || spalte >= int(zuordnung_.size())) return {};
        const Lagerartikel& a = (*artikel_)[std::size_t(zeile)];
        switch (zuordnung_[std::size_t(spalte)]) {
            case Element:
                // The 1-based row number. ErstelleBestellvorschlagsliste takes these numbers back
                // and reads artikel[element - 1].
                return textzelle(QString::number(zeile + 1));
            case Nummer:
                return textzelle(a.artikelnummer);
            case Bezeichnung:
                return textzelle(a.bezeichnung);
            case Bestand:
                return textzelle(a.keineZahlIn(u"bestand").value_or(Mengentext(a.bestand)));
            case Mindest:
                return textzelle(a.keineZahlIn(u"mindestbestand").value_or(Mengentext(a.mindestbestand)));
            case Vorschlag:
                // No proposal from a stock or minimum that is no number.
                if (a.keineZahlIn(u"bestand") || a.keineZahlIn(u"mindestbestand"))
                    return textzelle(QString());
                return textzelle(Mengentext(Bestellvorschlag(a)));
            case EK:
                // Thousands separated, as every amount of the program.
                return textzelle(a.keineZahlIn(u"ek").value_or(FormatZahl(a.ek, u"#,##0.00")));
            case Lieferantspalte:
                return textzelle(a.lieferant);
        }
        return {};
    }

  private:
    std::shared_ptr<const std::vector<Lagerartikel>> artikel_;
    std::vector<Listenspalte> spalten_;
    std::vector<Lagerspalte> zuordnung_;
};

// The printer object's coordinates: twips from the top-left corner of the page.
double cm(double twips) {
    return twips * 2.54 / 1440.0;
}

// A quantity as the printer object prints a number: a blank in place of the sign when not negative.
QString gedruckteMenge(double menge) {
    // For 5 this gives " 5", while -5 stays "-5".
    const QString t = Mengentext(menge);
    return t.startsWith(u'-') ? t : u' ' + t;
}

}  // namespace lagerbestandliste

std::shared_ptr<Listeninhalt> Lagerbestandsinhalt(std::shared_ptr<const std::vector<Lagerartikel>> artikel,
                                                  bool mitEinkaufspreis) {
    return std::make_shared<lagerbestandliste::Lagerbestandsliste>(std::move(artikel), mitEinkaufspreis);
}

// Prints the title, an optional supplier line, the headings and a rule, then one row per entry of
// angehakt. y counts twips from 1000 at the top of each page and is converted to cm only when a
// box or line is placed.
void ErstelleBestellvorschlagsliste(druck::Dokument& doc, const std::vector<Lagerartikel>& artikel,
                                    const std::vector<int>& angehakt, const QString& lieferantFirma) {
    doc.OpenDoc();
    doc.AutoBreakMode(2);
    doc.FontName(QStringLiteral("Arial"));
    // The lowest y a line may reach, in twips. For a 29.7 cm page with a 1 cm bottom margin this
    // is 28.7 × 1440 / 2.54 ≈ 16271.
    const double fuss = (doc.PageHeight() - doc.Seitenraender().unten) * 1440.0 / 2.54;
    double y = 1000;
    // Prints at x on the current line; zeilenende() then moves below the line, as the printer object does.
    auto druckeBei = [&](double x, const QString& text) {
        doc.PrintBox(lagerbestandliste::cm(x), lagerbestandliste::cm(y), text);
    };
    auto zeilenende = [&] { y += doc.Zeilenhoehe() * 1440.0 / 2.54; };

    doc.FontSize(14);
    druckeBei(1000, QStringLiteral("Lagerstands- und Bestellvorschlagsliste"));
    zeilenende();
    y += 200;
    doc.FontSize(9);
    if (!lieferantFirma.isEmpty()) {
        druckeBei(1000, QStringLiteral("Lieferant: ") + lieferantFirma);
        zeilenende();
        y += 200;
    }
    druckeBei(1000, QStringLiteral("Artikelnummer"));
    druckeBei(3000, QStringLiteral("Artikelbezeichnung"));
    druckeBei(7800, QStringLiteral("Bestand"));
    druckeBei(8750, QStringLiteral("Mindest"));
    druckeBei(9600, QStringLiteral("Bestellvorschlag"));
    zeilenende();
    y += 100;
    doc.PenSize(0);
    doc.VpeLine(lagerbestandliste::cm(1000), lagerbestandliste::cm(y), lagerbestandliste::cm(11000),
                lagerbestandliste::cm(y));
    y += 100;

    // Entries are 1-based list numbers, printed in the order given. Numbers outside 1 to the
    // article count are skipped, and a number given twice prints its row twice.
    for (const int element : angehakt) {
        if (element < 1 || element > int(artikel.size())) continue;
        const Lagerartikel& a = artikel[std::size_t(element - 1)];
        // A row that would end below fuss starts a new page at y 1000. The headings and the rule
        // are not repeated there.
        if (y + doc.Zeilenhoehe() * 1440.0 / 2.54 > fuss) {
            doc.PageBreak();
            y = 1000;
        }
        druckeBei(1000, a.artikelnummer);
        druckeBei(3000, SchneideText(a.bezeichnung, 45));
        druckeBei(8000, a.keineZahlIn(u"bestand").value_or(lagerbestandliste::gedruckteMenge(a.bestand)));
        druckeBei(
            9000,
            a.keineZahlIn(u"mindestbestand").value_or(lagerbestandliste::gedruckteMenge(a.mindestbestand)));
        // Bold is set only for the proposal and reset after the line, so the next row's number,
        // name and stock start in normal weight.
        doc.TextBold(Bestellvorschlag(a) > 0);
        druckeBei(10000, lagerbestandliste::gedruckteMenge(Bestellvorschlag(a)));
        zeilenende();
        doc.TextBold(false);
    }
}
