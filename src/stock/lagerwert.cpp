/*
 * Loads the stock articles, puts them in product-group order, turns them into the rows of the
 * stock-value list and serves those rows as list content. SortiereNachGruppeUndName ranks each
 * distinct code once, lower-cases all names into one buffer, stable-sorts indices and then moves
 * the articles into place along cycles. BaueLagerwertliste needs that order, since it closes a
 * group whenever two neighbouring codes differ. Its article rows point 1-based into the same
 * article vector. Lagerwertliste reads both vectors through shared pointers. Lagerwertinhalt
 * measures the bold texts to size the number column before it builds the list.
 */
#include "stock/lagerwert.h"

#include <QSet>

#include <QHash>

#include <algorithm>
#include <cmath>
#include <numeric>
#include <string>
#include <string_view>
#include <utility>

#include "core/exaktebetraege.h"
#include "core/zahlen.h"
#include "platform/deutschertext.h"

namespace lagerwertliste {

// a before b in the collation's order. Up to the first character that is not ASCII, lower-cased texts compare
// byte by byte exactly as the collation compares them (each ASCII character is one unit of its own); from
// there on the collation decides.
bool vorInDeutscherOrdnung(std::string_view a, std::string_view b) {
    // Only a common prefix of plain ASCII bytes is skipped. An equal byte with the high bit set
    // also stops the loop, so multi-byte characters always go to the collation.
    const std::size_t m = std::min(a.size(), b.size());
    std::size_t k = 0;
    while (k < m && a[k] == b[k] && (a[k] & 0x80) == 0) ++k;
    // One text is an ASCII prefix of the other, so the shorter comes first: "ab" before "abc".
    if (k == m) return a.size() < b.size();
    // At the first difference both bytes are ASCII, so the byte order decides. "abc" vs "abd"
    // stops at k = 2, and 'c' < 'd' gives true.
    if ((a[k] & 0x80) == 0 && (b[k] & 0x80) == 0) return a[k] < b[k];
    // The collation compares the whole texts, not only the part from k on.
    return deutschertext::vergleiche(a, b) < 0;
}

}  // namespace lagerwertliste

// The filter sets no order; the articles are sorted in memory after loading.
std::vector<Lagerartikel> LadeLagerwertartikel() {
    Artikelfilter f;
    f.gleich(u"infowert2", 0).gleich(u"lagerartikel", 1);
    std::vector<Lagerartikel> artikel = LadeLagerartikel(f);
    SortiereNachGruppeUndName(artikel);
    return artikel;
}

void SortiereNachGruppeUndName(std::vector<Lagerartikel>& artikel) {
    const std::size_t n = artikel.size();
    // The codes' places in German order; codes that compare equal share a place.
    QHash<QString, int> codes;
    std::vector<std::string> codetexte;
    for (const Lagerartikel& a : artikel)
        if (!codes.contains(a.warengruppe)) {
            codes.insert(a.warengruppe, int(codetexte.size()));
            codetexte.push_back(a.warengruppe.toStdString());
        }
    std::vector<int> codefolge(codetexte.size());
    std::iota(codefolge.begin(), codefolge.end(), 0);
    // Sorts the code numbers, not the articles, so each distinct code goes through the collation
    // only a few times.
    std::sort(codefolge.begin(), codefolge.end(), [&](int x, int y) {
        return deutschertext::vergleiche(codetexte[std::size_t(x)], codetexte[std::size_t(y)]) < 0;
    });
    std::vector<int> codeplatz(codetexte.size());
    // The place grows only when neighbours compare unequal. If the collation finds "a" and "A"
    // equal, the sorted codes "a", "A", "b" get places 0, 0, 1.
    for (std::size_t i = 0, platz = 0; i < codefolge.size(); ++i) {
        if (i > 0 && deutschertext::vergleiche(codetexte[std::size_t(codefolge[i - 1])],
                                               codetexte[std::size_t(codefolge[i])]) != 0)
            ++platz;
        codeplatz[std::size_t(codefolge[i])] = int(platz);
    }
    // Names with ASCII letters in lower case, which changes no comparison of the collation; all in one block.
    std::vector<int> platz(n);
    // All names in one UTF-8 string; lage[i] holds the offset and length of article i's name.
    std::string block;
    std::vector<std::pair<std::size_t, std::size_t>> lage(n);
    for (std::size_t i = 0; i < n; ++i) {
        platz[i] = codeplatz[std::size_t(codes.value(artikel[i].warengruppe))];
        const QByteArray utf8 = artikel[i].bezeichnung.toUtf8();
        lage[i] = {block.size(), std::size_t(utf8.size())};
        block.append(utf8.constData(), std::size_t(utf8.size()));
    }
    // Every byte of a multi-byte UTF-8 character has the high bit set, so only real ASCII capitals
    // change here.
    for (char& c : block)
        if (c >= 'A' && c <= 'Z') c = char(c + 32);
    auto name = [&](std::size_t i) { return std::string_view(block).substr(lage[i].first, lage[i].second); };
    std::vector<int> folge(n);
    std::iota(folge.begin(), folge.end(), 0);
    // Sorts by group place, then by name. Stable, so articles that compare equal keep the table's
    // order.
    std::stable_sort(folge.begin(), folge.end(), [&](int x, int y) {
        const auto a = std::size_t(x), b = std::size_t(y);
        if (platz[a] != platz[b]) return platz[a] < platz[b];
        return lagerwertliste::vorInDeutscherOrdnung(name(a), name(b));
    });
    // Place k receives the article that stood at folge[k]; each article moves once.
    std::vector<char> fertig(n, 0);
    // Example with folge {2, 0, 1}: place 0 takes old 2, place 2 takes old 1, and the saved old 0
    // closes the cycle at place 1. fertig stops a moved article from starting a second cycle.
    for (std::size_t start = 0; start < n; ++start) {
        if (fertig[start]) continue;
        fertig[start] = 1;
        if (std::size_t(folge[start]) == start) continue;
        Lagerartikel gemerkt = std::move(artikel[start]);
        std::size_t j = start;
        for (;;) {
            const auto von = std::size_t(folge[j]);
            if (von == start) {
                artikel[j] = std::move(gemerkt);
                break;
            }
            artikel[j] = std::move(artikel[von]);
            fertig[von] = 1;
            j = von;
        }
    }
}

qint64 Lagerwertcent(const Lagerartikel& a) {
    return ZeilenbetragInCent(a.ek, a.bestand);
}

// A Kopf row carries the group name and nothing else. Sum rows carry a wert in euros. Article rows
// carry only the element number and get their values from the article list.
std::vector<Lagerwertzeile> BaueLagerwertliste(const std::vector<Lagerartikel>& artikel,
                                               const Warengruppenliste& gruppen) {
    // Code → name of the first group with that code.
    QHash<QString, QString> namen;
    // Groups 1 up to belegt() - 1. Codes are keyed by deutschertext::schluessel, and a group with
    // an empty code gives no name.
    for (int g = 1; g < gruppen.belegt(); ++g) {
        const WarengruppeSatz& w = gruppen[g];
        if (!w.kuerzel.isEmpty() && !namen.contains(deutschertext::schluessel(w.kuerzel)))
            namen.insert(deutschertext::schluessel(w.kuerzel), w.bezeichnung);
    }
    auto kopf = [&](const QString& code) {
        Lagerwertzeile z;
        z.art = Lagerwertzeile::Art::Kopf;
        // An empty code gets no lookup. A code that no group has gets an empty name from value().
        z.gruppe = code.isEmpty() ? QString() : namen.value(deutschertext::schluessel(code));
        return z;
    };
    auto summe = [](Lagerwertzeile::Art art, qint64 cent) {
        Lagerwertzeile z;
        z.art = art;
        // Sums are kept in whole cents and turned into euros only for the row: 12345 becomes
        // 123.45.
        z.wert = double(cent) / 100;
        return z;
    };

    std::vector<Lagerwertzeile> zeilen;
    zeilen.reserve(artikel.size() + 64);
    // The first head is written even for an empty list. No articles give just that head and a
    // total of 0.
    zeilen.push_back(kopf(artikel.empty() ? QString() : artikel.front().warengruppe));
    qint64 gruppensumme = 0, gesamt = 0;  // cents
    for (std::size_t i = 0; i < artikel.size(); ++i) {
        const Lagerartikel& a = artikel[i];
        // Only neighbours are compared, so an unsorted list would repeat a group with a head and a
        // subtotal each time. Example with codes A, A, B worth 100, 200 and 50 cents: head A, two
        // articles, subtotal 3.00, head B, one article, subtotal 0.50, total 3.50.
        if (i > 0 && !deutschertext::gleich(a.warengruppe, artikel[i - 1].warengruppe)) {
            zeilen.push_back(summe(Lagerwertzeile::Art::Zwischensumme, gruppensumme));
            gruppensumme = 0;
            zeilen.push_back(kopf(a.warengruppe));
        }
        Lagerwertzeile z;
        z.art = Lagerwertzeile::Art::Artikel;
        z.element = int(i) + 1;
        zeilen.push_back(std::move(z));
        // A stock or purchase price that is no number counts in no sum (the row shows what is stored).
        const qint64 wert = a.keineZahlIn(u"bestand") || a.keineZahlIn(u"ek") ? 0 : Lagerwertcent(a);
        gesamt += wert;
        gruppensumme += wert;
    }
    if (!artikel.empty()) zeilen.push_back(summe(Lagerwertzeile::Art::Zwischensumme, gruppensumme));
    zeilen.push_back(summe(Lagerwertzeile::Art::Gesamt, gesamt));
    return zeilen;
}

// Searches from the end for the total row; without one the sum is 0.
double Lagerwertsumme(const std::vector<Lagerwertzeile>& zeilen) {
    for (auto z = zeilen.rbegin(); z != zeilen.rend(); ++z)
        if (z->art == Lagerwertzeile::Art::Gesamt) return z->wert;
    return 0;
}

namespace lagerwertliste {

Listenzelle textzelle(const QString& text, bool fett = false) {
    Listenzelle z;
    z.text = text;
    z.fett = fett;
    return z;
}

// The enumerators are the indices of spalten_ in the order they are added. EK and Lagerwert exist
// only when the constructor appends them.
enum Wertspalte { ID, Nummer, Bezeichnung, Bestand, WG, EK, Lagerwert };

const QString Gesamtbeschriftung = QStringLiteral("Lagerwert aller Artikel");

QString betrag(double wert) {
    return FormatZahl(wert, u"#,##0.00");
}

class Lagerwertliste : public Listeninhalt {
  public:
    Lagerwertliste(std::shared_ptr<const std::vector<Lagerartikel>> artikel,
                   std::shared_ptr<const std::vector<Lagerwertzeile>> zeilen, bool mitEinkaufspreis,
                   int nummernbreite)
        : artikel_(std::move(artikel)), zeilen_(std::move(zeilen)) {
        // In a narrow list the name gives way first; the number column keeps the article numbers and the
        // total's caption, a group name longer than that ends in "…" there; values stay whole.
        spalten_ = {{QStringLiteral("ID"), 1, Qt::AlignLeft},
                    {QStringLiteral("Artikelnummer"), nummernbreite, Qt::AlignLeft},
                    {QStringLiteral("Bezeichnung"), 4300, Qt::AlignLeft, true, 1},
                    {QStringLiteral("Bestand"), 900, Qt::AlignHCenter},
                    {QStringLiteral("WG"), 1000, Qt::AlignHCenter}};
        double groesster = 0, kleinster = 0, bestand = 0;
        for (const Lagerartikel& a : *artikel_) {
            NimmMuster(spalten_[Nummer].muster, a.artikelnummer);
            NimmMuster(spalten_[WG].muster, a.warengruppe);
            // The stock with the largest magnitude is the one sample for the Bestand column: -12
            // wins over 5.
            if (std::abs(a.bestand) > std::abs(bestand)) bestand = a.bestand;
            // Both start at 0, so the largest price sample is never below 0 and the smallest never
            // above 0.
            groesster = std::max(groesster, a.ek);
            kleinster = std::min(kleinster, a.ek);
        }
        spalten_[Bestand].muster = {ZahlAlsText(bestand)};
        if (mitEinkaufspreis) {
            spalten_.push_back({QStringLiteral("EK"), 1100, Qt::AlignRight});
            spalten_.push_back({QStringLiteral("Lagerwert"), 1700, Qt::AlignRight});
            for (double wert : {groesster, kleinster}) NimmMuster(spalten_[EK].muster, betrag(wert));
            // The sums are bold, as is the total's caption.
            double hoechster = 0, tiefster = 0;
            for (const Lagerwertzeile& z : *zeilen_) {
                double wert = z.wert;
                // Article rows hold no wert, so their value is worked out again here for the width
                // sample.
                if (z.art == Lagerwertzeile::Art::Artikel) {
                    const Lagerartikel& a = (*artikel_)[std::size_t(z.element - 1)];
                    wert = double(Lagerwertcent(a)) / 100;
                }
                hoechster = std::max(hoechster, wert);
                tiefster = std::min(tiefster, wert);
            }
            for (double wert : {hoechster, tiefster}) NimmMuster(spalten_[Lagerwert].muster, betrag(wert));
            spalten_[Lagerwert].musterFett = true;
            // The total row prints its caption in the number column, so that caption is a sample
            // there too.
            spalten_[Nummer].muster << Gesamtbeschriftung;
            spalten_[Nummer].musterFett = true;
        } else {
            // Without purchase prices only the group heads and the articles are left.
            auswahl_.emplace();
            // auswahl_[k] is the index in zeilen_ of the k-th shown row; the sum rows are skipped.
            for (std::size_t i = 0; i < zeilen_->size(); ++i) {
                const auto art = (*zeilen_)[i].art;
                if (art == Lagerwertzeile::Art::Kopf || art == Lagerwertzeile::Art::Artikel)
                    auswahl_->push_back(int(i));
            }
        }
    }
    const std::vector<Listenspalte>& spalten() const override { return spalten_; }
    int zeilen() const override { return auswahl_ ? int(auswahl_->size()) : int(zeilen_->size()); }
    Listenzelle zelle(int zeile, int spalte) const override {
        // A row or column out of range gives an empty cell.
        if (zeile < 0 || zeile >= zeilen() || spalte < 0 || spalte >= int(spalten_.size())) return {};
        const Lagerwertzeile& z = (*zeilen_)[std::size_t(auswahl_ ? (*auswahl_)[std::size_t(zeile)] : zeile)];
        switch (z.art) {
            // Heads fill only the number column, and sums fill only the Lagerwert column (and the
            // total its caption). The other cells stay empty.
            case Lagerwertzeile::Art::Kopf:
                if (spalte == Nummer) return textzelle(z.gruppe, true);
                return {};
            case Lagerwertzeile::Art::Zwischensumme:
                if (spalte == Lagerwert) return textzelle(betrag(z.wert), true);
                return {};
            case Lagerwertzeile::Art::Gesamt:
                if (spalte == Nummer) return textzelle(Gesamtbeschriftung, true);
                if (spalte == Lagerwert) return textzelle(betrag(z.wert), true);
                return {};
            case Lagerwertzeile::Art::Artikel:
                break;
        }
        const Lagerartikel& a = (*artikel_)[std::size_t(z.element - 1)];
        // The column is already checked against spalten_, so EK and Lagerwert are only reached
        // when those columns were appended.
        switch (Wertspalte(spalte)) {
            case ID:
                return textzelle(QString::number(z.element));
            case Nummer:
                return textzelle(a.artikelnummer);
            case Bezeichnung:
                return textzelle(a.bezeichnung);
            case Bestand:
                // A stock stored as a word is shown as stored, not as the 0 the field holds.
                return textzelle(a.keineZahlIn(u"bestand").value_or(ZahlAlsText(a.bestand)));
            case WG:
                return textzelle(a.warengruppe);
            case EK:
                return textzelle(a.keineZahlIn(u"ek").value_or(betrag(a.ek)));
            case Lagerwert:
                // The value stays blank for the same rows that BaueLagerwertliste counts as 0.
                if (a.keineZahlIn(u"bestand") || a.keineZahlIn(u"ek")) return textzelle(QString());
                return textzelle(betrag(double(Lagerwertcent(a)) / 100));
        }
        return {};
    }

  private:
    std::shared_ptr<const std::vector<Lagerartikel>> artikel_;
    std::shared_ptr<const std::vector<Lagerwertzeile>> zeilen_;
    std::optional<std::vector<int>> auswahl_;  // employee mode: the rows shown
    std::vector<Listenspalte> spalten_;
};

}  // namespace lagerwertliste

std::shared_ptr<Listeninhalt> Lagerwertinhalt(std::shared_ptr<const std::vector<Lagerartikel>> artikel,
                                              std::shared_ptr<const std::vector<Lagerwertzeile>> zeilen,
                                              bool mitEinkaufspreis,
                                              const std::function<int(const QString&)>& twipsFuerFett) {
    // The column is never narrower than 2000 twips. Each bold text counts up to 4000: a group name
    // needing 3500 gives 3500, one needing 5000 gives 4000.
    int nummernbreite = 2000;
    if (twipsFuerFett) {
        // The bold texts of the column: the group names and the total's caption (the total only with values).
        QSet<QString> fett;
        // In employee mode the total row is hidden, so its caption does not widen the column.
        if (mitEinkaufspreis) fett.insert(lagerwertliste::Gesamtbeschriftung);
        for (const Lagerwertzeile& z : *zeilen)
            if (z.art == Lagerwertzeile::Art::Kopf) fett.insert(z.gruppe);
        for (const QString& text : std::as_const(fett))
            nummernbreite = std::max(nummernbreite, std::min(twipsFuerFett(text), 4000));
    }
    return std::make_shared<lagerwertliste::Lagerwertliste>(std::move(artikel), std::move(zeilen),
                                                            mitEinkaufspreis, nummernbreite);
}
