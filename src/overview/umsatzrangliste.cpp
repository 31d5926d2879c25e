#include "overview/umsatzrangliste.h"

#include <QDate>
#include <QHash>

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <numeric>
#include <string_view>
#include <unordered_map>
#include <utility>

#include "core/aufzaehlungen.h"
#include "core/datumzeit.h"
#include "core/exaktebetraege.h"
#include "core/module1.h"
#include "core/programmzustand.h"
#include "core/zahlen.h"
#include "datastore/belege.h"
#include "datastore/belegfilter.h"
#include "datastore/datenbankdateien.h"
#include "datastore/satzzugriff.h"
#include "overview/diagramm.h"
#include "platform/deutschertext.h"
#include "platform/textschnitt.h"

namespace {

QString umsatzbetrag(double wert) {
    return FormatZahl(wert, u"#,##0.00");
}

// A line total to the cent, as the document prints it (exact before its one rounding): the sums are what the
// printed lines add up to.
double zeilenbetrag(double preis, double menge) {
    return double(ZeilenbetragInCent(preis, menge)) / 100.0;
}

// Numbers (of customers, of articles) as one id per key, as the program compares numbers everywhere
// (deutschertext::schluessel: "MÜ-1", "mü-1" and a decomposed "MÜ-1" are one): ids 0, 1, 2 … in the order the
// keys are met. Each spelling is folded once; the documents of a number mostly spell it alike.
class Nummernschluessel {
  public:
    int id(const QString& nummer) {
        const auto geschrieben = geschrieben_.constFind(nummer);
        if (geschrieben != geschrieben_.constEnd()) return *geschrieben;
        const QString schluessel = deutschertext::schluessel(nummer);
        const auto gefaltet = gefaltet_.constFind(schluessel);
        const int id = gefaltet != gefaltet_.constEnd() ? *gefaltet : int(erste_.size());
        if (id == int(erste_.size())) {
            gefaltet_.insert(schluessel, id);
            erste_.push_back(nummer);
        }
        geschrieben_.insert(nummer, id);
        return id;
    }
    int anzahl() const { return int(erste_.size()); }
    // The spelling of a key met first.
    const QString& erste(int id) const { return erste_[std::size_t(id)]; }

  private:
    QHash<QString, int> geschrieben_, gefaltet_;
    std::vector<QString> erste_;
};

// The procedure as written, every pair: for a value no comparison orders (NaN), which the runs below cannot
// place.
std::vector<int> tauschreihenfolgeWortgetreu(const std::vector<double>& werte) {
    std::vector<double> w = werte;
    std::vector<int> ordnung(w.size());
    std::iota(ordnung.begin(), ordnung.end(), 0);
    for (std::size_t i = 0; i < w.size(); ++i)
        for (std::size_t j = 0; j < w.size(); ++j)
            if (w[i] > w[j]) {
                std::swap(w[i], w[j]);
                std::swap(ordnung[i], ordnung[j]);
            }
    return ordnung;
}

// A Fenwick tree over 0..n-1: add at a place, sum of places 0..i, and the k-th place (0-based) among those
// holding 1.
class Summenbaum {
  public:
    explicit Summenbaum(int n) : b_(std::size_t(n) + 1, 0) {}
    void addiere(int i, qint64 wert) {
        for (++i; i < int(b_.size()); i += i & -i) b_[std::size_t(i)] += wert;
    }
    qint64 summe(int i) const {
        qint64 s = 0;
        for (++i; i > 0; i -= i & -i) s += b_[std::size_t(i)];
        return s;
    }
    int kte(qint64 k) const {
        int stelle = 0;
        int schritt = 1;
        while (schritt * 2 < int(b_.size())) schritt *= 2;
        for (; schritt > 0; schritt /= 2)
            if (stelle + schritt < int(b_.size()) && b_[std::size_t(stelle + schritt)] <= k) {
                stelle += schritt;
                k -= b_[std::size_t(stelle)];
            }
        return stelle;  // 0-based: the place after the `stelle` places summed
    }

  private:
    std::vector<qint64> b_;
};

}  // namespace

// The same order without walking the places. From pass 2 on, pass i inserts element i (value x) behind the
// elements of its value and shifts every element of a smaller value one place on; where equal values follow
// each other, the first of them is carried to the end of their run (no exchange between equal values): each
// run of a value smaller than x turns by one. So the order within one value is built by its elements in the
// order of their passes, each put at the end of the run, and turned by one for every later element of a
// greater value. A run kept as a ring with a head: turning moves the head, putting an element at the end
// puts it before the head. Where the ring's places are known only at the end, the elements are placed
// backwards, each on the free place its insertion named. O(n log n).
std::vector<int> Tauschreihenfolge(const std::vector<double>& werte) {
    const int n = int(werte.size());
    for (double x : werte)
        if (std::isnan(x)) return tauschreihenfolgeWortgetreu(werte);
    std::vector<int> ordnung(std::size_t(n), 0);
    std::iota(ordnung.begin(), ordnung.end(), 0);
    if (n == 0) return ordnung;
    // Pass 1 as written: a smallest value comes to the first place.
    std::vector<double> w = werte;
    for (int j = 0; j < n; ++j)
        if (w[0] > w[std::size_t(j)]) {
            std::swap(w[0], w[std::size_t(j)]);
            std::swap(ordnung[0], ordnung[std::size_t(j)]);
        }
    // The values, greatest first: a run's rank.
    std::vector<double> stufen = w;
    std::sort(stufen.begin(), stufen.end(), std::greater<>());
    stufen.erase(std::unique(stufen.begin(), stufen.end()), stufen.end());
    const int runs = int(stufen.size());
    const auto rang = [&](double x) {
        return int(std::lower_bound(stufen.begin(), stufen.end(), x, std::greater<>()) - stufen.begin());
    };
    struct Ring {
        std::vector<int> elemente;  // in the order put in
        std::vector<int> stellen;   // the ring's place each was put at
        qint64 kopf = 0;
        qint64 gedreht = 0;  // the turns counted when it was last looked at
    };
    std::vector<Ring> ringe(static_cast<std::size_t>(runs));
    Summenbaum drehungen(runs + 1);  // turns of rank r: the sum of places 0..r
    for (int i = 0; i < n; ++i) {
        const int r = rang(w[std::size_t(i)]);
        if (i > 0) drehungen.addiere(r + 1, 1);  // every smaller value's run turns by one
        Ring& ring = ringe[std::size_t(r)];
        const qint64 groesse = qint64(ring.elemente.size());
        const qint64 jetzt = drehungen.summe(r);
        if (groesse > 0) ring.kopf = (ring.kopf + (jetzt - ring.gedreht)) % groesse;
        ring.gedreht = jetzt;
        ring.stellen.push_back(int(ring.kopf));
        ring.elemente.push_back(ordnung[std::size_t(i)]);
        ++ring.kopf;
    }
    std::vector<int> ergebnis;
    ergebnis.reserve(std::size_t(n));
    for (int r = 0; r < runs; ++r) {
        Ring& ring = ringe[std::size_t(r)];
        const int groesse = int(ring.elemente.size());
        const qint64 kopf = (ring.kopf + (drehungen.summe(r) - ring.gedreht)) % groesse;
        // Placed backwards: each element takes the free place its insertion named.
        std::vector<int> platz(static_cast<std::size_t>(groesse));
        Summenbaum frei(groesse);
        for (int p = 0; p < groesse; ++p) frei.addiere(p, 1);
        for (int k = groesse - 1; k >= 0; --k) {
            const int p = frei.kte(ring.stellen[std::size_t(k)]);
            platz[std::size_t(p)] = ring.elemente[std::size_t(k)];
            frei.addiere(p, -1);
        }
        for (int p = 0; p < groesse; ++p) ergebnis.push_back(platz[std::size_t((kopf + p) % groesse)]);
    }
    return ergebnis;
}

// ---------------------------------------------------------------- Artikel

namespace {

// The note of the first of the columns that holds a text that is no number; nothing when all are numbers.
std::optional<QString> keineZahlDerPosition(const datenbank::Abfrage& a,
                                            std::initializer_list<std::pair<int, const char16_t*>> spalten,
                                            const QString& wessen) {
    for (const auto& [spalte, name] : spalten)
        if (!a.zahlwert(spalte))
            return satzzugriff::KeineZahlHinweis(QString::fromUtf16(name), a.text(spalte), wessen);
    return std::nullopt;
}

}  // namespace

std::vector<Artikelumsatz> SummiereArtikelumsaetze(int jahr, const std::function<void()>& schritt,
                                                   QStringList* keineZahl) {
    // Entry 0 of the original array stays empty and is never part of the result; element 0 here is entry 1.
    std::vector<Artikelumsatz> liste(1);
    if (!IstDatenbankVorhanden(Dateien::Zavevoz)) return liste;

    // The positions are read in the table's order and summed in the query's order (article number
    // descending, German, case ignored; then date and place, so that an article's first position is its
    // earliest): each article's positions in their order, the articles in the order of their numbers.
    Belegfilter f = Belegfilter::fuerPositionen();
    f.imZeitraum(u"auftragsdatum", DatumZeit::aus(QDate(jahr, 1, 1)), DatumZeit::aus(QDate(jahr + 1, 1, 1)))
        .einerVon(u"auftragsart", {qint64(Rechnung), qint64(Gutschrift)});
    datenbank::Verbindung v = OeffneDatenbank(Dateien::Zavevoz);
    datenbank::Abfrage a = v.bereite(
        QStringLiteral("SELECT artikelnummer, artikelbezeichnung, menge, preis, normalpreis, einkaufspreis, "
                       "auftragsart, auftragsnummer, auftragsdatum, dbPosition FROM artikel") +
        f.whereSql());
    f.bindeBedingungen(a);
    enum { cNummer, cBezeichnung, cMenge, cPreis, cNormal, cEk, cArt, cBeleg, cDatum, cPosition };

    struct Stelle {  // where a position stands in the query's order among its article's
        double tage = 0;
        qint64 position = 0;
        bool operator<(const Stelle& s) const {
            return tage != s.tage ? tage < s.tage : position < s.position;
        }
    };
    struct Posten {
        int artikel;  // -1: no article number (the free entry)
        Stelle stelle;
        double menge, preis, normal, ek;  // signed, line totals to the cent
    };
    struct Artikel {
        QString nummer, bezeichnung;  // the description of its first position
        Stelle erste;
    };
    struct Hinweis {
        QString nummer, text;
        Stelle stelle;
    };
    std::vector<Posten> posten;
    std::vector<Artikel> artikel;
    std::vector<Hinweis> hinweise;
    // The entry of each article number met, by its key (as the program compares numbers everywhere, "ab-1"
    // is "AB-1").
    Nummernschluessel eintraege;
    while (a.schritt()) {
        const QString nummer = a.text(cNummer);
        if (nummer == u"TEXT" || nummer == u"SPED") continue;
        const Stelle stelle{satzzugriff::datumzeit(a, cDatum).tage(), a.ganz(cPosition)};
        // A quantity or price that is no number counts nowhere, never as 0: the ranking names it.
        if (const std::optional<QString> hinweis = keineZahlDerPosition(
                a,
                {{cMenge, u"menge"}, {cPreis, u"preis"}, {cNormal, u"normalpreis"}, {cEk, u"einkaufspreis"}},
                QStringLiteral("der Position %1 von Beleg %2").arg(nummer, a.text(cBeleg)))) {
            hinweise.push_back({nummer, *hinweis, stelle});
            continue;
        }
        const double vorzeichen = a.ganz(cArt) == Gutschrift ? -1.0 : 1.0;
        const double menge = a.zahl(cMenge);
        // Each position's amounts as its document prints them: to the cent (the turnover is the sum of the
        // printed line totals).
        Posten p{-1,
                 stelle,
                 vorzeichen * menge,
                 vorzeichen * zeilenbetrag(a.zahl(cPreis), menge),
                 vorzeichen * zeilenbetrag(a.zahl(cNormal), menge),
                 vorzeichen * zeilenbetrag(a.zahl(cEk), menge)};
        if (!nummer.isEmpty()) {
            p.artikel = eintraege.id(nummer);
            if (p.artikel == int(artikel.size())) {
                artikel.push_back({nummer, a.text(cBezeichnung), stelle});
            } else {
                Artikel& e = artikel[std::size_t(p.artikel)];
                if (stelle < e.erste) {
                    e.erste = stelle;
                    e.bezeichnung = a.text(cBezeichnung);
                }
            }
        }
        posten.push_back(p);
        if (schritt) schritt();
    }

    // The articles in the query's order: numbers descending; of numbers equal without regard to case, the
    // one met first.
    const auto davor = [](const QString& x, const Stelle& sx, const QString& y, const Stelle& sy) {
        const int c = deutschertext::vergleiche(y, x);
        return c != 0 ? c < 0 : sx < sy;
    };
    std::vector<int> folge(artikel.size());
    std::iota(folge.begin(), folge.end(), 0);
    std::sort(folge.begin(), folge.end(), [&](int x, int y) {
        const Artikel& ax = artikel[std::size_t(x)];
        const Artikel& ay = artikel[std::size_t(y)];
        return davor(ax.nummer, ax.erste, ay.nummer, ay.erste);
    });
    // Each article's positions in their order (the free entry's last), summed in it.
    std::vector<std::size_t> reihe(posten.size());
    std::iota(reihe.begin(), reihe.end(), std::size_t(0));
    std::stable_sort(reihe.begin(), reihe.end(), [&](std::size_t x, std::size_t y) {
        const Posten& px = posten[x];
        const Posten& py = posten[y];
        if (px.artikel != py.artikel) return unsigned(px.artikel) < unsigned(py.artikel);
        return px.stelle < py.stelle;
    });
    // An article's first position sets its sums, the others add; the free entry adds from 0.
    std::vector<Artikelumsatz> summen(artikel.size() + 1);  // the last: the free entry
    int vorige = -2;
    for (std::size_t i : reihe) {
        const Posten& p = posten[i];
        Artikelumsatz& e = summen[p.artikel < 0 ? artikel.size() : std::size_t(p.artikel)];
        if (p.artikel >= 0 && p.artikel != vorige) {
            e.menge = p.menge;
            e.preis = p.preis;
            e.normalpreis = p.normal;
            e.einkaufspreis = p.ek;
        } else {
            e.menge += p.menge;
            e.preis += p.preis;
            e.normalpreis += p.normal;
            e.einkaufspreis += p.ek;
        }
        vorige = p.artikel;
    }
    liste.clear();
    liste.reserve(summen.size());
    for (int k : folge) {
        Artikelumsatz& e = summen[std::size_t(k)];
        e.artikelnummer = std::move(artikel[std::size_t(k)].nummer);
        e.artikelbezeichnung = std::move(artikel[std::size_t(k)].bezeichnung);
        liste.push_back(std::move(e));
    }
    liste.push_back(std::move(summen.back()));

    if (keineZahl) {
        std::stable_sort(hinweise.begin(), hinweise.end(), [&](const Hinweis& x, const Hinweis& y) {
            return davor(x.nummer, x.stelle, y.nummer, y.stelle);
        });
        for (Hinweis& h : hinweise) *keineZahl << std::move(h.text);
    }
    return liste;
}

void SortiereArtikelumsaetze(std::vector<Artikelumsatz>& liste) {
    std::vector<double> umsaetze;
    umsaetze.reserve(liste.size());
    for (const Artikelumsatz& e : liste) umsaetze.push_back(e.preis);
    std::vector<Artikelumsatz> sortiert;
    sortiert.reserve(liste.size());
    for (int i : Tauschreihenfolge(umsaetze)) sortiert.push_back(std::move(liste[std::size_t(i)]));
    liste = std::move(sortiert);
}

Artikelumsatzliste::Artikelumsatzliste(const std::vector<Artikelumsatz>& liste, int anzahl)
    : spalten_{{QStringLiteral("Rang"), 750},
               {QStringLiteral("ArtikelNr."), 1850},
               {QStringLiteral("Bezeichnung"), 3850, Qt::AlignLeft, true},
               {QStringLiteral("Menge"), 1000, Qt::AlignRight},
               {QStringLiteral("Normalpreis"), 1400, Qt::AlignRight},
               {QStringLiteral("Gesamtumsatz"), 1600, Qt::AlignRight},
               {QStringLiteral("Rabatte"), 1200, Qt::AlignRight},
               {QStringLiteral("Erlös"), 1600, Qt::AlignRight}} {
    int rang = 1;
    const int n = std::clamp(anzahl, 0, int(liste.size()));
    for (int i = 0; i < n; ++i) {
        const Artikelumsatz& e = liste[std::size_t(i)];
        if (e.menge == 0) continue;
        zeilen_.push_back({QString::number(rang), e.artikelnummer, e.artikelbezeichnung,
                           umsatzbetrag(e.menge) + u' ', umsatzbetrag(e.normalpreis), umsatzbetrag(e.preis),
                           umsatzbetrag(e.rabatte()), umsatzbetrag(e.erloes())});
        ++rang;
        // Numbers and amounts are never cut: their columns are as wide as their widest values.
        for (std::size_t s : {0u, 1u, 3u, 4u, 5u, 6u, 7u}) NimmMuster(spalten_[s].muster, zeilen_.back()[s]);
    }
    spalten_[2].zeichen = 24;
}

Listenzelle Artikelumsatzliste::zelle(int zeile, int spalte) const {
    if (zeile < 0 || zeile >= zeilen() || spalte < 0 || spalte >= 8) return {};
    Listenzelle c;
    c.text = zeilen_[std::size_t(zeile)][std::size_t(spalte)];
    return c;
}

// ---------------------------------------------------------------- Kunden

namespace {

// Adds a stored amount of a document to its customer's sum; a word is left out and named.
void addiere(GespeicherteZahl& summe, const GespeicherteZahl& wert, const char* spalte,
             const QString& auftragsnummer, QStringList* keineZahl) {
    if (const std::optional<double> n = wert.zahl()) {
        summe = gefaltet(summe) + *n;
    } else if (keineZahl) {
        *keineZahl << KeineZahlHinweis(QString::fromLatin1(spalte), wert.wort(),
                                       QStringLiteral("von Beleg ") + auftragsnummer);
    }
}

// A customer's first document starts his sums: its own net and revenue, a word left out and named.
void beginneSumme(ZavevozSatz& b, QStringList* keineZahl) {
    for (const auto& [feld, spalte] :
         {std::pair(&ZavevozSatz::nettobetrag, "nettobetrag"), std::pair(&ZavevozSatz::erloes, "erloes")}) {
        const GespeicherteZahl wert = std::move(b.*feld);
        b.*feld = 0;
        addiere(b.*feld, wert, spalte, b.auftragsnummer, keineZahl);
    }
}

// Adds a later document of the customer (its net, revenue and number) to the first one.
void falte(ZavevozSatz& ziel, const GespeicherteZahl& netto, const GespeicherteZahl& erloes,
           const QString& auftragsnummer, QStringList* keineZahl) {
    addiere(ziel.nettobetrag, netto, "nettobetrag", auftragsnummer, keineZahl);
    addiere(ziel.erloes, erloes, "erloes", auftragsnummer, keineZahl);
}

}  // namespace

double gefaltet(const GespeicherteZahl& summe) {
    return summe.zahl().value();
}

namespace {

// The rank of an element: a customer's sum; a document without customer number (in no row) that holds a
// word ranks last.
double rangwert(const GespeicherteZahl& z) {
    return z.zahl().value_or(-std::numeric_limits<double>::infinity());
}

}  // namespace

void FalteKundenumsaetze(const std::function<void()>& schritt, QStringList* keineZahl) {
    auto& z = zustand();
    // Each number's first element (in array order) takes the amounts of the later ones, in array order; one
    // customer per key, as the program compares customer numbers ("MÜ-1", "mü-1" and a decomposed "MÜ-1").
    Nummernschluessel nummern;
    std::vector<int> erste;
    for (int j = 1; j <= z.AnzahlAuftraege; ++j) {
        ZavevozSatz& b = z.GeladeneAuftraege[j];
        if (b.kundennummer.isEmpty()) continue;
        const std::size_t kunde = std::size_t(nummern.id(b.kundennummer));
        if (kunde == erste.size()) {
            erste.push_back(j);
            beginneSumme(b, keineZahl);
            continue;
        }
        falte(z.GeladeneAuftraege[erste[kunde]], b.nettobetrag, b.erloes, b.auftragsnummer, keineZahl);
        b.kundennummer.clear();
        if (schritt) schritt();
    }
}

namespace {

// What the customer ranking takes of a document: the customer, the name and address it shows, the amounts
// it sums, and the date and number that tell the customer's first document.
constexpr const char* Kundenbelegspalten =
    "kundennummer, firma, zusatz, postleitzahl, ort, strasse, vorname, nachname, auftragsdatum";

// The rank of each customer number's key in German order (deutschertext::vergleiche) of the spelling met
// first; numbers equal without regard to case share their rank. Each key is compared, not each document.
std::vector<int> nummernraenge(const Nummernschluessel& nummern) {
    const int n = nummern.anzahl();
    std::vector<QByteArray> utf8;
    utf8.reserve(std::size_t(n));
    for (int k = 0; k < n; ++k) utf8.push_back(nummern.erste(k).toUtf8());
    const auto vergleiche = [&](int a, int b) {
        const QByteArray& x = utf8[std::size_t(a)];
        const QByteArray& y = utf8[std::size_t(b)];
        return deutschertext::vergleiche(std::string_view(x.constData(), std::size_t(x.size())),
                                         std::string_view(y.constData(), std::size_t(y.size())));
    };
    std::vector<int> folge(static_cast<std::size_t>(n));
    std::iota(folge.begin(), folge.end(), 0);
    std::sort(folge.begin(), folge.end(), [&](int a, int b) { return vergleiche(a, b) < 0; });
    std::vector<int> rang(static_cast<std::size_t>(n));
    for (std::size_t k = 0; k < folge.size(); ++k)
        rang[std::size_t(folge[k])] =
            k > 0 && vergleiche(folge[k - 1], folge[k]) == 0 ? rang[std::size_t(folge[k - 1])] : int(k);
    return rang;
}

}  // namespace

bool LadeKundenumsatzbelege(int jahr, const std::function<void()>& schritt, QStringList* keineZahl) {
    return LadeKundenumsatzbelege(jahr, Programmzustand::Arbeitsbeleg - 1, schritt, keineZahl);
}

bool LadeKundenumsatzbelege(int jahr, int platzGewuenscht, const std::function<void()>& schritt,
                            QStringList* keineZahl) {
    auto& z = zustand();
    if (!IstDatenbankVorhanden(Dateien::Zavevoz)) ErstelleZavevozDatenbank();
    Belegfilter f;
    f.imZeitraum(u"auftragsdatum", DatumZeit::aus(QDate(jahr, 1, 1)), DatumZeit::aus(QDate(jahr + 1, 1, 1)))
        .einerVon(u"art", {qint64(Rechnung), qint64(Gutschrift)});
    // A load of the document array as LadeAuftraege's: emptied, the selection remembered (the main window
    // loads its list again), the position sums 0.
    auto& liste = z.GeladeneAuftraege;
    liste.leeren();
    z.AnzahlAuftraege = 0;
    z.LetzteZavevozsabfrage = std::make_shared<const Belegfilter>(
        Belegfilter(f).sortiere(u"kundennummer").sortiere(u"auftragsdatum").sortiere(u"auftragsnummer"));
    z.ListenwertRabattierterPositionen = 0;
    z.VerkaufswertRabattierterPositionen = 0;
    z.GewaehrterPositionsrabatt = 0;
    z.EnglischerBeleg = Falsch;
    const std::size_t platz = std::size_t(std::clamp(platzGewuenscht, 0, Programmzustand::Arbeitsbeleg - 1));

    // The documents are read into the array in the table's order, element d + 1 for document d, as long as
    // it holds them; of each only its customer's key, its day and, beyond the array, what folding takes of
    // it are kept beside. Of the documents beyond the array only each customer's earliest yet keeps its
    // record: the record a customer's folded element is.
    struct Beleg {
        int kunde;  // Nummernschluessel id
        int rang = 0;
        double tage;
        int spaeter = -1;  // beyond the array: its entry in `spaeter`
    };
    struct Spaeter {
        QString auftragsnummer;
        GespeicherteZahl nettobetrag, erloes;
    };
    Nummernschluessel nummern;
    std::vector<Beleg> belege;
    std::vector<Spaeter> spaeter;
    std::vector<std::size_t> erster;                   // once the array is full: each key's earliest yet
    std::unordered_map<int, ZavevozSatz> ersteSaetze;  // the record of a key whose earliest lies beyond
    const auto nummer = [&](std::size_t d) -> const QString& {
        const Beleg& b = belege[d];
        return b.spaeter < 0 ? std::as_const(liste)[int(d) + 1].auftragsnummer
                             : spaeter[std::size_t(b.spaeter)].auftragsnummer;
    };
    // The query's order among one customer's documents (date, then number); document x read after y.
    const auto vorher = [&](std::size_t x, std::size_t y) {
        const double tx = belege[x].tage, ty = belege[y].tage;
        if (tx != ty) return tx < ty;
        return deutschertext::vergleiche(nummer(x), nummer(y)) < 0;
    };
    // Whether document d (the last read) is its customer's earliest yet; ids are met in the order read.
    const auto istErster = [&](std::size_t d) {
        const std::size_t k = std::size_t(belege[d].kunde);
        if (k == erster.size()) {
            erster.push_back(d);
        } else if (vorher(d, erster[k])) {
            erster[k] = d;
        } else {
            return false;
        }
        return true;
    };
    try {
        datenbank::Verbindung v = OeffneDatenbank(Dateien::Zavevoz);
        datenbank::Abfrage a = v.bereite(QStringLiteral("SELECT %1, %2 FROM zavevoz")
                                             .arg(QLatin1String(Kundenbelegspalten), Belegbetragsspalten) +
                                         f.whereSql());
        f.bindeBedingungen(a);
        Belegbetragsleser leser(v, a);
        while (a.schritt()) {
            const std::size_t d = belege.size();
            if (d < platz) {
                ZavevozSatz& b = liste[int(d) + 1];
                b = leser.liesBeleg(a);
                belege.push_back({nummern.id(b.kundennummer), 0, b.auftragsdatum.tage()});
                continue;
            }
            if (d == platz)
                for (std::size_t e = 0; e < d; ++e) istErster(e);
            ZavevozSatz b = leser.liesBeleg(a);
            const int kunde = nummern.id(b.kundennummer);
            belege.push_back({kunde, 0, b.auftragsdatum.tage(), int(spaeter.size())});
            spaeter.push_back({b.auftragsnummer, b.nettobetrag, b.erloes});
            if (istErster(d)) ersteSaetze[kunde] = std::move(b);
        }
    } catch (...) {
        liste.leeren();
        throw;
    }

    // The query's order: customer number (German, case ignored), date, number; the table's order after that.
    const std::vector<int> rang = nummernraenge(nummern);
    for (Beleg& b : belege) b.rang = rang[std::size_t(b.kunde)];
    std::vector<std::size_t> reihe(belege.size());
    std::iota(reihe.begin(), reihe.end(), std::size_t(0));
    std::stable_sort(reihe.begin(), reihe.end(), [&](std::size_t x, std::size_t y) {
        const Beleg& a = belege[x];
        const Beleg& b = belege[y];
        if (a.rang != b.rang) return a.rang < b.rang;
        if (a.tage != b.tage) return a.tage < b.tage;
        return deutschertext::vergleiche(nummer(x), nummer(y)) < 0;
    });

    if (belege.size() <= platz) {
        // The elements put in that order: element k + 1 takes document reihe[k], cycle by cycle.
        std::vector<bool> gestellt(reihe.size());
        for (std::size_t k = 0; k < reihe.size(); ++k) {
            if (gestellt[k] || reihe[k] == k) continue;
            ZavevozSatz erstes = std::move(liste[int(k) + 1]);
            std::size_t j = k;
            for (; reihe[j] != k; j = reihe[j]) {
                liste[int(j) + 1] = std::move(liste[int(reihe[j]) + 1]);
                gestellt[j] = true;
            }
            liste[int(j) + 1] = std::move(erstes);
            gestellt[j] = true;
        }
        z.AnzahlAuftraege = int(belege.size());
        return false;
    }
    // More documents than the array holds: folded, in the same order, into the customers' first documents;
    // every document counts.
    std::vector<ZavevozSatz> kunden;
    std::vector<int> element(std::size_t(nummern.anzahl()), -1);
    for (std::size_t d : reihe) {
        const Beleg& eintrag = belege[d];
        if (nummern.erste(eintrag.kunde).isEmpty()) continue;
        int& e = element[std::size_t(eintrag.kunde)];
        if (e < 0) {
            e = int(kunden.size());
            kunden.push_back(eintrag.spaeter < 0 ? std::move(liste[int(d) + 1])
                                                 : std::move(ersteSaetze.at(eintrag.kunde)));
            beginneSumme(kunden.back(), keineZahl);
            continue;
        }
        if (eintrag.spaeter < 0) {
            const ZavevozSatz& b = std::as_const(liste)[int(d) + 1];
            falte(kunden[std::size_t(e)], b.nettobetrag, b.erloes, b.auftragsnummer, keineZahl);
        } else {
            const Spaeter& b = spaeter[std::size_t(eintrag.spaeter)];
            falte(kunden[std::size_t(e)], b.nettobetrag, b.erloes, b.auftragsnummer, keineZahl);
        }
        if (schritt) schritt();
    }
    if (kunden.size() > platz) {
        std::stable_sort(kunden.begin(), kunden.end(), [](const ZavevozSatz& a, const ZavevozSatz& b) {
            return gefaltet(a.nettobetrag) > gefaltet(b.nettobetrag);
        });
        kunden.resize(platz);
    }
    liste.leeren();
    liste.reserviere(int(kunden.size()));
    for (std::size_t k = 0; k < kunden.size(); ++k) liste[int(k) + 1] = std::move(kunden[k]);
    z.AnzahlAuftraege = int(kunden.size());
    return true;
}

void SortiereKundenumsaetze() {
    auto& z = zustand();
    const int n = z.AnzahlAuftraege;
    struct Teil {
        QString kundennummer, firma, zusatz, postleitzahl, ort, strasse, vorname, nachname;
        GespeicherteZahl nettobetrag, erloes;
    };
    std::vector<Teil> teile;
    std::vector<double> umsaetze;
    teile.reserve(std::size_t(n));
    umsaetze.reserve(std::size_t(n));
    for (int i = 1; i <= n; ++i) {
        ZavevozSatz& b = z.GeladeneAuftraege[i];
        teile.push_back({std::move(b.kundennummer), std::move(b.firma), std::move(b.zusatz),
                         std::move(b.postleitzahl), std::move(b.ort), std::move(b.strasse),
                         std::move(b.vorname), std::move(b.nachname), b.nettobetrag, b.erloes});
        umsaetze.push_back(rangwert(b.nettobetrag));
    }
    const std::vector<int> ordnung = Tauschreihenfolge(umsaetze);
    for (int k = 0; k < n; ++k) {
        Teil& t = teile[std::size_t(ordnung[std::size_t(k)])];
        ZavevozSatz& b = z.GeladeneAuftraege[k + 1];
        b.kundennummer = std::move(t.kundennummer);
        b.firma = std::move(t.firma);
        b.zusatz = std::move(t.zusatz);
        b.postleitzahl = std::move(t.postleitzahl);
        b.ort = std::move(t.ort);
        b.strasse = std::move(t.strasse);
        b.vorname = std::move(t.vorname);
        b.nachname = std::move(t.nachname);
        b.nettobetrag = t.nettobetrag;
        b.erloes = t.erloes;
    }
}

Kundenumsatzliste::Kundenumsatzliste()
    : spalten_{{QStringLiteral("id"), 0},
               {QStringLiteral("KdNr."), 1000},
               {QStringLiteral("Firma"), 3000, Qt::AlignLeft, true},
               {QStringLiteral("Vorname"), 1300},
               {QStringLiteral("Nachname"), 1300},
               {QStringLiteral("Adresse"), 4000, Qt::AlignLeft, true},
               {QStringLiteral("Nettoumsatz"), 1300, Qt::AlignRight},
               {QStringLiteral("Erlös"), 1300, Qt::AlignRight}} {
    const auto& z = zustand();
    for (int i = 1; i <= z.AnzahlAuftraege; ++i) {
        const ZavevozSatz& b = z.GeladeneAuftraege[i];
        if (b.kundennummer.isEmpty()) continue;
        zeilen_.push_back({QString::number(i), b.kundennummer, b.firma, b.vorname, b.nachname,
                           b.postleitzahl + u' ' + b.ort + QStringLiteral(", ") + b.strasse,
                           b.nettobetrag.zeige(umsatzbetrag), b.erloes.zeige(umsatzbetrag)});
        // Numbers and amounts are never cut: their columns are as wide as their widest values.
        for (std::size_t s : {1u, 6u, 7u}) NimmMuster(spalten_[s].muster, zeilen_.back()[s]);
    }
    spalten_[2].zeichen = 24;
}

Listenzelle Kundenumsatzliste::zelle(int zeile, int spalte) const {
    if (zeile < 0 || zeile >= zeilen() || spalte < 0 || spalte >= 8) return {};
    Listenzelle c;
    c.text = zeilen_[std::size_t(zeile)][std::size_t(spalte)];
    return c;
}

// ---------------------------------------------------------------- TOP 10

Top10 Top10Artikel(const std::vector<Artikelumsatz>& liste) {
    Top10 punkte;
    for (std::size_t a = 0; a < punkte.size() && a < liste.size(); ++a) {
        const Artikelumsatz& e = liste[a];
        punkte[a] = {e.erloes(), e.preis, SchneideText(e.artikelbezeichnung, 40), ZahlAlsText(e.menge)};
    }
    return punkte;
}

Top10 Top10Kunden() {
    const auto& z = zustand();
    Top10 punkte;
    std::size_t p = 0;
    for (int r = 1; r <= z.AnzahlAuftraege && p < punkte.size(); ++r) {
        const ZavevozSatz& b = z.GeladeneAuftraege[r];
        if (b.kundennummer.isEmpty()) continue;
        QString name = b.firma;
        if (name.isEmpty()) name = b.nachname;
        if (name.isEmpty()) name = b.zusatz;
        if (name.isEmpty()) name = b.vorname;
        punkte[p++] = {gefaltet(b.erloes), gefaltet(b.nettobetrag), name, QString()};
    }
    return punkte;
}

void ZeigeTop10Grafik(Diagramm& graph, const QString& titel, const Top10& punkte) {
    graph.setzeNeuzeichnenAus(true);
    graph.setzeReihenanzahl(2);
    graph.setzeTitel(titel);
    graph.setzeSchriftgroesse(8);
    graph.setzePunktanzahl(int(punkte.size()));
    for (int a = 1; a <= int(punkte.size()); ++a) {
        const Top10Punkt& p = punkte[std::size_t(a - 1)];
        graph.setzeAktuelleReihe(1);
        graph.setzePunktwert(a, p.erloes);
        graph.setzePunktbeschriftung(a, p.beschriftung);
        graph.setzeAktuelleReihe(2);
        graph.setzePunktwert(a, p.umsatz);
        graph.setzeWerttext(a, p.werttext);
    }
    graph.setzeReihenname(1, QStringLiteral("Erlöse"));
    graph.setzeReihenstil(1, 9);
    graph.setzeReihenname(2, QStringLiteral("Umsätze"));
    graph.setzeReihenstil(2, 5);
    graph.setzeUnterschrift(QString());
    graph.setzeAnzeige(2);
    graph.setzeNeuzeichnenAus(false);
    graph.zeichne();
    graph.aktualisiere();
}
