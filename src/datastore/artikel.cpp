#include "datastore/artikel.h"

#include <QSet>
#include <QThread>

#include <algorithm>
#include <atomic>
#include <exception>
#include <limits>
#include <optional>
#include <system_error>
#include <thread>
#include <type_traits>
#include <utility>
#include <variant>
#include <vector>

#include "core/datensaetze.h"
#include "core/module1.h"
#include "core/programmzustand.h"
#include "core/satzabgleich.h"
#include "core/satzfelder.h"
#include "datastore/aktion.h"
#include "datastore/datenbankdateien.h"
#include "datastore/lager.h"
#include "datastore/satzzugriff.h"
#include "datastore/zeilenscheiben.h"

namespace {

constexpr int Kapazitaet = Programmzustand::Arbeitsartikel - 1;  // list elements 1..49999

// The number each element held when the last load put it there: the rows SpeichereGeladeneArtikel
// replaces. Index = element; the working element is kept apart. An extract's elements also keep the rowid of
// their row (none for an element that is whole; a rowid may be 0 or negative).
struct Ladestand {
    std::vector<QString> nummern;
    std::vector<std::optional<qint64>> auszugszeilen;
    QString arbeitselement;
    void leeren() {
        nummern.clear();
        auszugszeilen.clear();
        arbeitselement.clear();
    }
    void merke(int element, const QString& nummer, std::optional<qint64> auszugszeile = std::nullopt) {
        if (element == Programmzustand::Arbeitsartikel) {
            arbeitselement = nummer;
            return;
        }
        if (element >= int(nummern.size())) nummern.resize(std::size_t(element) + 1);
        nummern[std::size_t(element)] = nummer;
        if (!auszugszeile && element >= int(auszugszeilen.size())) return;
        if (element >= int(auszugszeilen.size())) auszugszeilen.resize(std::size_t(element) + 1);
        auszugszeilen[std::size_t(element)] = auszugszeile;
    }
    QString nummer(int element) const {
        if (element == Programmzustand::Arbeitsartikel) return arbeitselement;
        return element < int(nummern.size()) ? nummern[std::size_t(element)] : QString();
    }
    // The row of an element read as an extract; none when the element is whole.
    std::optional<qint64> auszugszeile(int element) const {
        return element >= 0 && element < int(auszugszeilen.size()) ? auszugszeilen[std::size_t(element)]
                                                                   : std::nullopt;
    }
};

Ladestand& ladestand() {
    static Ladestand s;
    return s;
}

// Two arrays take turns: the last load's array is emptied on a thread of its own (freeing tens of thousands
// of texts would hold up the next list) and keeps its room for the load after. A load never waits for that
// thread: while it still runs, the load takes a new array. The program waits for it when it ends.
using ArtikelSaetze = decltype(Programmzustand::GeladeneArtikel);

class Wechselliste {
  public:
    ~Wechselliste() { warte(); }
    // The list out of `liste`; an empty array takes its place.
    ArtikelSaetze nimm(ArtikelSaetze& liste) {
        ArtikelSaetze alt = std::move(liste);
        liste = ArtikelSaetze();
        if (fertig_.load(std::memory_order_acquire)) {
            warte();
            std::swap(liste, frei_);
        }
        return alt;
    }
    // Empties `alt` (and frees the numbers) meanwhile.
    void leereSpaeter(ArtikelSaetze&& alt, std::vector<QString>&& nummern) {
        warte();
        frei_ = std::move(alt);
        fertig_ = false;
        try {
            faden_ = std::thread([this, n = std::move(nummern)]() mutable {
                frei_.leeren();
                n = {};
                fertig_.store(true, std::memory_order_release);
            });
        } catch (const std::system_error&) {
            frei_.leeren();
            fertig_ = true;
        }
    }

  private:
    void warte() {
        if (faden_.joinable()) faden_.join();
    }
    ArtikelSaetze frei_;
    std::thread faden_;
    std::atomic<bool> fertig_{false};  // frei_ is empty and faden_ done
};

Wechselliste& wechselliste() {
    static Wechselliste w;
    return w;
}

// Large selections in table order are read in slices of the rowid range, each on a connection and a thread
// of its own: the search conditions (the German LIKE over several columns) and the conversion of the rows
// into records cost most of a load, and they divide. Sorted or index-driven selections are read as one
// statement.
constexpr qint64 ZeilenJeScheibe = 10000;
constexpr int HoechstensScheiben = 4;

int& letzteScheiben() {
    static int n = 0;
    return n;
}

// Whether the statement reads the table in its own order (rowid): one step, a scan without index or sort.
bool liestInTabellenfolge(datenbank::Verbindung& v, const QString& sql) {
    datenbank::Abfrage a = v.bereite(QStringLiteral("EXPLAIN QUERY PLAN ") + sql);
    int schritte = 0;
    while (a.schritt()) {
        const QString schritt = a.text(u"detail");
        if (!schritt.startsWith(QStringLiteral("SCAN ")) || schritt.contains(QStringLiteral("INDEX")))
            return false;
        ++schritte;
    }
    return schritte == 1;
}

// The rowid ranges of the slices; none when one statement reads the selection better.
std::vector<Zeilenscheibe> scheibenFuer(datenbank::Verbindung& v, const Artikelfilter& filter,
                                        const QString& sql) {
    const int threads = std::min(HoechstensScheiben, QThread::idealThreadCount());
    if (threads < 2 || !filter.sortierung().empty()) return {};
    // Two subqueries: each reads one end of the table, where min and max in one query read every row.
    datenbank::Abfrage a =
        v.bereite(u"SELECT (SELECT min(rowid) FROM artikel), (SELECT max(rowid) FROM artikel)");
    if (!a.schritt() || a.istNull(0)) return {};
    std::vector<Zeilenscheibe> scheiben = TeileZeilenbereich(a.ganz(0), a.ganz(1), ZeilenJeScheibe, threads);
    if (scheiben.empty() || !liestInTabellenfolge(v, sql)) return {};
    return scheiben;
}

// What a list load reads of each row: every column, or the rowid and the columns of an extract.
struct Lesart {
    QString spalten = QStringLiteral("*");
    std::vector<Feldzeiger<ArtikelSatz>> felder;  // an extract's fields, in the order of its columns
    bool auszug() const { return !felder.empty(); }
    std::size_t textfelder() const {
        return std::size_t(std::count_if(felder.begin(), felder.end(), [](const Feldzeiger<ArtikelSatz>& f) {
            return std::holds_alternative<QString ArtikelSatz::*>(f);
        }));
    }
};

// Rows read on their way into the array: whole records; or, of an extract, the rowid and the values of the
// extract's fields per row (texts and the other fields apart, as numbers), a few bytes where a record takes
// hundreds.
struct Gelesen {
    std::vector<ArtikelSatz> saetze;
    std::vector<qint64> zeilen;
    std::vector<QString> texte;
    std::vector<double> zahlen;
    // The words of stored numbers, by their index in zahlen (rising).
    std::vector<std::pair<std::size_t, QString>> woerter;
    std::size_t anzahl() const { return std::max(saetze.size(), zeilen.size()); }
};

template <class Feld>
constexpr bool istTextfeld = std::is_same_v<Feld, QString>;

// The extract's fields of a record read, moved into the rows of `g`.
void legeAb(const Lesart& lesart, ArtikelSatz& satz, Gelesen& g) {
    for (const Feldzeiger<ArtikelSatz>& feld : lesart.felder) {
        std::visit(
            [&](auto zeiger) {
                auto& wert = satz.*zeiger;
                using Feld = std::remove_reference_t<decltype(wert)>;
                if constexpr (istTextfeld<Feld>)
                    g.texte.push_back(std::move(wert));
                else if constexpr (std::is_same_v<Feld, DatumZeit>)
                    g.zahlen.push_back(wert.tage());
                else if constexpr (std::is_same_v<Feld, Schalter>)
                    g.zahlen.push_back(double(wert.roh()));
                else if constexpr (IstGespeicherterWert<Feld>) {
                    if (wert.istWort()) g.woerter.emplace_back(g.zahlen.size(), wert.wort());
                    g.zahlen.push_back(wert.zahl().value_or(0));
                } else
                    g.zahlen.push_back(double(wert));
            },
            feld);
    }
}

// Row k of an extract read into the fields of `satz` (every value comes back as it was read).
void setzeEin(const Lesart& lesart, Gelesen& g, std::size_t k, std::size_t texte, std::size_t zahlen,
              ArtikelSatz& satz) {
    std::size_t t = k * texte, n = k * zahlen;
    for (const Feldzeiger<ArtikelSatz>& feld : lesart.felder) {
        std::visit(
            [&](auto zeiger) {
                auto& wert = satz.*zeiger;
                using Feld = std::remove_reference_t<decltype(wert)>;
                if constexpr (istTextfeld<Feld>)
                    wert = std::move(g.texte[t++]);
                else if constexpr (std::is_same_v<Feld, DatumZeit>)
                    wert = DatumZeit(g.zahlen[n++]);
                else if constexpr (std::is_same_v<Feld, bool>)
                    wert = g.zahlen[n++] != 0;
                else if constexpr (std::is_same_v<Feld, Schalter>)
                    wert = Schalter(qint64(g.zahlen[n++]));
                else if constexpr (IstGespeicherterWert<Feld>) {
                    const auto w = std::lower_bound(g.woerter.begin(), g.woerter.end(), n,
                                                    [](const auto& x, std::size_t i) { return x.first < i; });
                    if (w != g.woerter.end() && w->first == n)
                        wert = Feld::Wort(w->second);
                    else
                        wert = g.zahlen[n];
                    ++n;
                } else
                    wert = Feld(g.zahlen[n++]);
            },
            feld);
    }
}

// The rows of the filter with rowid in [von, bis], in rowid order, at most `hoechstens`.
Gelesen leseScheibe(datenbank::Verbindung& v, const Artikelfilter& filter, const Lesart& lesart,
                    const Zeilenscheibe& bereich, qint64 hoechstens) {
    // Each page is read once: a few pages of cache, used over and over, stay in the processor's cache, where
    // thousands would have to be allocated and touched first.
    v.fuehreAus(u"PRAGMA cache_size = 16");
    datenbank::Abfrage a = v.bereite(
        QStringLiteral("SELECT %1 FROM artikel WHERE rowid >= ? AND rowid <= ?").arg(lesart.spalten) +
        (filter.hatBedingungen() ? QStringLiteral(" AND ") + filter.bedingungenSql() : QString()) +
        QStringLiteral(" ORDER BY rowid LIMIT ?"));
    a.binde(1, bereich.von);
    a.binde(2, bereich.bis);
    a.binde(filter.bindeBedingungen(a, 3), hoechstens);
    const satzzugriff::Satzleser<ArtikelSatz> leser(a);
    // Room for every row of the range: pages are only touched as rows come, and no row is moved on growth.
    const auto platz = std::size_t(bereich.ids(quint64(std::max<qint64>(hoechstens, 0))));
    Gelesen gelesen;
    if (!lesart.auszug()) {
        gelesen.saetze.reserve(platz);
        while (a.schritt()) leser.lies(a, gelesen.saetze.emplace_back());
        return gelesen;
    }
    // An extract passes each row through one record.
    gelesen.zeilen.reserve(platz);
    gelesen.texte.reserve(platz * lesart.textfelder());
    gelesen.zahlen.reserve(platz * (lesart.felder.size() - lesart.textfelder()));
    ArtikelSatz satz;
    while (a.schritt()) {
        leser.lies(a, satz);
        gelesen.zeilen.push_back(a.ganz(0));
        legeAb(lesart, satz, gelesen);
    }
    return gelesen;
}

Listenumfang ladeListe(datenbank::Verbindung& v, const Artikelfilter& filter, const Lesart& lesart) {
    Programmzustand& z = zustand();
    auto& artikel = z.GeladeneArtikel;
    // The smallest positive limit; the capacity stops the load too but is only reported when a row is left.
    int kappe = Kapazitaet;
    bool durchLimit = false;
    for (const qint32 l : {z.ArtikelLadeLimit, filter.limit()}) {
        if (l > 0 && l <= kappe) {
            kappe = l;
            durchLimit = true;
        }
    }
    const qint64 hoechstens = durchLimit ? kappe : kappe + 1;
    const QString sql =
        QStringLiteral("SELECT %1 FROM artikel").arg(lesart.spalten) + filter.whereSql() + filter.orderSql();

    // The rows read in query order into the elements from 1; a row beyond the load's end is only reported.
    int i = 1;
    const std::size_t texte = lesart.textfelder(), zahlen = lesart.felder.size() - texte;
    auto uebernimm = [&](Gelesen& g) {
        for (std::size_t k = 0; k < g.anzahl(); ++k) {
            if (i > kappe) {
                z.ArtikelLadeLimitErreicht = 1;
                return;
            }
            if (lesart.auszug())
                setzeEin(lesart, g, k, texte, zahlen, artikel[i]);
            else
                artikel[i] = std::move(g.saetze[k]);
            ladestand().merke(i, artikel[i].artikelnummer,
                              lesart.auszug() ? std::optional(g.zeilen[k]) : std::nullopt);
            if (durchLimit && i == kappe) z.ArtikelLadeLimitErreicht = 1;
            ++i;
        }
    };

    // This connection's read holds the file as it is until every slice has read it: no other workstation
    // commits in between, so the slices together are one state of the table.
    datenbank::Transaktion lesen(v, datenbank::Transaktion::Art::Lesend);
    const auto scheiben = scheibenFuer(v, filter, sql);
    letzteScheiben() = std::max<int>(1, int(scheiben.size()));
    if (!scheiben.empty()) {
        std::vector<Gelesen> teile(scheiben.size());
        std::vector<std::exception_ptr> fehler(scheiben.size());
        // The slices' connections are opened one after the other here: opened at once on their threads, they
        // wait for each other on SQLite's locks of the whole process. Each reads its pages in file order, in
        // blocks read ahead.
        const QString schluessel = Datenbankschluessel(Dateien::Artikel);
        std::vector<datenbank::Verbindung> verbindungen;
        verbindungen.reserve(scheiben.size());
        for (std::size_t k = 0; k < scheiben.size(); ++k)
            verbindungen.emplace_back(v.pfad(), schluessel, datenbank::Zugriff::Bestehend,
                                      datenbank::Lesen::Vorauslesend);
        auto liesScheibe = [&](std::size_t k) {
            try {
                teile[k] = leseScheibe(verbindungen[k], filter, lesart, scheiben[k], hoechstens);
            } catch (...) {
                fehler[k] = std::current_exception();
            }
        };
        std::vector<std::thread> helfer;
        for (std::size_t k = 0; k < scheiben.size(); ++k) helfer.emplace_back(liesScheibe, k);
        for (std::thread& t : helfer) t.join();
        for (const std::exception_ptr& f : fehler)
            if (f) std::rethrow_exception(f);
        std::size_t gesamt = 0;
        for (const auto& t : teile) gesamt += t.anzahl();
        artikel.reserviere(int(std::min<std::size_t>(gesamt, std::size_t(kappe))));
        for (Gelesen& t : teile) uebernimm(t);
    } else {
        datenbank::Abfrage a = v.bereite(sql + QStringLiteral(" LIMIT ?"));
        a.binde(filter.bindeBedingungen(a), hoechstens);
        const satzzugriff::Satzleser<ArtikelSatz> leser(a);
        while (a.schritt()) {
            if (i > kappe) {
                z.ArtikelLadeLimitErreicht = 1;
                break;
            }
            leser.lies(a, artikel[i]);
            ladestand().merke(i, artikel[i].artikelnummer,
                              lesart.auszug() ? std::optional(a.ganz(0)) : std::nullopt);
            if (durchLimit && i == kappe) z.ArtikelLadeLimitErreicht = 1;
            ++i;
        }
    }
    Listenumfang umfang{i - 1, i - 1};
    if (z.ArtikelLadeLimitErreicht == 1) {
        // Stopped at a limit or at the capacity: how many the selection holds, in the same state of the file.
        datenbank::Abfrage zahl =
            v.bereite(QStringLiteral("SELECT COUNT(*) FROM artikel") + filter.whereSql());
        filter.bindeBedingungen(zahl);
        if (zahl.schritt()) umfang.gefunden = std::max<qint64>(umfang.geladen, zahl.ganz(0));
    }
    lesen.bestaetige();
    z.AnzahlArtikel = i - 1;
    return umfang;
}

}  // namespace

int ArtikelLadescheiben() {
    return letzteScheiben();
}

namespace {

void ladeInElement(datenbank::Verbindung& v, const Artikelfilter& filter, qint32 slot) {
    Programmzustand& z = zustand();
    ArtikelSatz& ziel = z.GeladeneArtikel[slot];
    datenbank::Abfrage a = v.bereite(filter.selectSql());
    filter.binde(a);
    const satzzugriff::Satzleser<ArtikelSatz> leser(a);
    while (a.schritt()) {
        ziel = ArtikelSatz{};
        leser.lies(a, ziel);
        ladestand().merke(slot, ziel.artikelnummer);
        if (z.ArtikelLadeLimit > 0 && slot == z.ArtikelLadeLimit) {
            z.ArtikelLadeLimitErreicht = 1;
            break;
        }
    }
    z.AnzahlArtikel = slot - 1;
}

}  // namespace

const Tabelle& ArtikelTabelle::tabelle() {
    static const Tabelle& t = *Katalogdatei(Dateien::Artikel).tabelle(u"artikel");
    return t;
}

namespace {

// LadeArtikel with the columns of a list load chosen.
Listenumfang lade(const Artikelfilter& filter, qint32 slot, const Lesart& lesart) {
    Programmzustand& z = zustand();
    if (!IstDatenbankVorhanden(Dateien::Artikel)) ErstelleArtikelDatenbank();
    datenbank::Verbindung v = OeffneDatenbank(Dateien::Artikel);
    // The last load's records and numbers leave whole; they are freed after this load.
    Wechselliste& wechsel = wechselliste();
    ArtikelSaetze alt = wechsel.nimm(z.GeladeneArtikel);
    std::vector<QString> nummern = std::exchange(ladestand().nummern, {});
    ladestand().leeren();
    z.ArtikelLadeLimitErreicht = 0;
    Listenumfang umfang;
    try {
        if (slot == 0)
            umfang = ladeListe(v, filter, lesart);
        else
            ladeInElement(v, filter, slot);
    } catch (...) {
        // No half list, and a count that matches the empty array.
        z.GeladeneArtikel.leeren();
        ladestand().leeren();
        z.AnzahlArtikel = 0;
        wechsel.leereSpaeter(std::move(alt), std::move(nummern));
        throw;
    }
    wechsel.leereSpaeter(std::move(alt), std::move(nummern));
    return umfang;
}

}  // namespace

Listenumfang LadeArtikel(const Artikelfilter& filter, qint32 slot) {
    return lade(filter, slot, Lesart());
}

void LiesArtikel(const Artikelfilter& filter, const QStringList& spalten,
                 const std::function<void(const ArtikelSatz&)>& nimm) {
    if (!IstDatenbankVorhanden(Dateien::Artikel)) return;
    QStringList namen;
    for (const QString& spalte : spalten) {
        const Spalte* s = ArtikelTabelle::tabelle().spalte(spalte);
        if (!s)
            throw datenbank::Fehler(
                datenbank::Fehlerart::Anweisung, Datenbankpfad(Dateien::Artikel),
                QStringLiteral("Die Tabelle \"artikel\" hat keine Spalte \"%1\".").arg(spalte));
        namen << u'"' + s->name + u'"';
    }
    datenbank::Verbindung v = OeffneDatenbank(Dateien::Artikel);
    datenbank::Abfrage a = v.bereite(QStringLiteral("SELECT %1 FROM artikel")
                                         .arg(namen.isEmpty() ? QStringLiteral("*") : namen.join(u", ")) +
                                     filter.whereSql() + filter.orderSql());
    filter.bindeBedingungen(a);
    const satzzugriff::Satzleser<ArtikelSatz> leser(a);
    ArtikelSatz satz;
    while (a.schritt()) {
        satz = ArtikelSatz{};
        leser.lies(a, satz);
        nimm(satz);
    }
}

Listenumfang LadeArtikelauszug(const Artikelfilter& filter, const QStringList& spalten) {
    Lesart lesart;
    QStringList namen{QStringLiteral("rowid")};
    for (const QString& spalte : spalten) {
        const Spalte* s = ArtikelTabelle::tabelle().spalte(spalte);
        const auto feld =
            std::find_if(Satzfelder<ArtikelSatz>().begin(), Satzfelder<ArtikelSatz>().end(),
                         [&](const Satzfeld<ArtikelSatz>& f) {
                             return spalte.compare(QLatin1StringView(f.name), Qt::CaseInsensitive) == 0;
                         });
        if (!s || feld == Satzfelder<ArtikelSatz>().end())
            throw datenbank::Fehler(
                datenbank::Fehlerart::Anweisung, Datenbankpfad(Dateien::Artikel),
                QStringLiteral("Die Tabelle \"artikel\" hat keine Spalte \"%1\".").arg(spalte));
        namen << u'"' + s->name + u'"';
        lesart.felder.push_back(feld->zeiger);
    }
    if (lesart.felder.empty())
        throw datenbank::Fehler(datenbank::Fehlerart::Anweisung, Datenbankpfad(Dateien::Artikel),
                                QStringLiteral("Ein Auszug der Artikel braucht eine Spalte."));
    lesart.spalten = namen.join(u", ");
    return lade(filter, 0, lesart);
}

bool LadeArtikelGanz(qint32 element) {
    Programmzustand& z = zustand();
    const std::optional<qint64> zeile = ladestand().auszugszeile(element);
    if (!zeile) return true;
    ArtikelSatz satz;
    {
        datenbank::Verbindung v = OeffneDatenbank(Dateien::Artikel);
        datenbank::Abfrage a = v.bereite(u"SELECT * FROM artikel WHERE rowid = ?");
        a.binde(1, *zeile);
        if (!a.schritt()) return false;
        satzzugriff::Satzleser<ArtikelSatz>(a).lies(a, satz);
    }
    // A row taken over by another article since the extract was read is not this element's article.
    if (satz.artikelnummer != std::as_const(z.GeladeneArtikel)[element].artikelnummer) return false;
    z.GeladeneArtikel[element] = std::move(satz);
    ladestand().merke(element, z.GeladeneArtikel[element].artikelnummer);
    return true;
}

void LadeArtikelNachNummer(const QString& artikelnummer) {
    LadeArtikel(Artikelfilter().gleich(u"artikelnummer", artikelnummer), Programmzustand::Arbeitsartikel);
}

namespace {

enum class Speicherart { GanzeTabelle, GeladeneArtikel };

void speichere(Speicherart art) {
    const Programmzustand& z = zustand();
    Aktion aktion(art == Speicherart::GanzeTabelle ? QStringLiteral("SpeichereAlleArtikel")
                                                   : QStringLiteral("SpeichereGeladeneArtikel"),
                  {{Dateien::Artikel, true}});
    datenbank::Verbindung& v = aktion.verbindung();
    const auto& artikel = std::as_const(z.GeladeneArtikel);
    std::vector<int> elemente;
    for (int i = 1; i <= std::min(artikel.belegt() - 1, Kapazitaet); ++i)
        if (!artikel[i].artikelnummer.isEmpty()) elemente.push_back(i);
    if (!artikel[Programmzustand::Arbeitsartikel].artikelnummer.isEmpty())
        elemente.push_back(Programmzustand::Arbeitsartikel);

    // An element of the last load read as an extract lacks most of its columns: written back, it would empty
    // them. (An array the caller filled itself is written whole.)
    for (const int i : elemente)
        if (art == Speicherart::GeladeneArtikel && ladestand().auszugszeile(i))
            throw datenbank::Fehler(
                datenbank::Fehlerart::Anweisung, v.pfad(),
                QStringLiteral("Die geladenen Artikel sind unvollständig und werden nicht gespeichert."));

    if (art == Speicherart::GanzeTabelle) {
        v.fuehreAus(u"DELETE FROM artikel");
    } else {
        // First every row that an element replaces, then the elements: an element never removes the row
        // another element has just written.
        QSet<QString> geloescht;
        auto loesche = [&](const QString& nummer) {
            if (nummer.isEmpty() || geloescht.contains(nummer)) return;
            geloescht.insert(nummer);
            v.fuehreAus(
                QStringLiteral("DELETE FROM artikel WHERE ") + TextGleichSql(u"artikelnummer", nummer),
                {nummer});
        };
        for (const int i : elemente) {
            loesche(ladestand().nummer(i));
            loesche(artikel[i].artikelnummer);
        }
    }
    satzzugriff::Satzschreiber<ArtikelSatz> schreiber(v, ArtikelTabelle::tabelle());
    for (const int i : elemente) schreiber.schreibe(artikel[i]);
    aktion.bestaetige();
}

}  // namespace

void SpeichereAlleArtikel() {
    speichere(Speicherart::GanzeTabelle);
}

void SpeichereGeladeneArtikel() {
    speichere(Speicherart::GeladeneArtikel);
}

namespace {

// The first row of an article number (German comparison), when there is one (another program may write any
// rowid: 0 and negative ones too).
std::optional<qint64> ersteArtikelzeile(datenbank::Verbindung& v, const QString& nummer) {
    datenbank::Abfrage a =
        v.bereite(QStringLiteral("SELECT ") + ErsteZeileSql(u"artikel", u"artikelnummer", nummer));
    a.binde(1, nummer);
    if (a.schritt() && !a.istNull(0)) return a.ganz(0);
    return std::nullopt;
}

// The names of article columns for the user: the price groups by their names, the rest as the column.
QStringList artikelangaben(const QStringList& spalten) {
    const Programmzustand& z = zustand();
    const std::pair<const char*, int> preise[] = {{"ghek", 3}, {"hek", 2}, {"sek", 4}, {"vk", 1}};
    QStringList angaben;
    for (const QString& s : spalten) {
        QString a;
        for (const auto& [praefix, gruppe] : preise)
            if (a.isEmpty() && s.startsWith(QLatin1String(praefix)) &&
                s.size() <= int(qstrlen(praefix)) + 1) {
                a = z.PreisgruppenNamen[std::size_t(gruppe)];
                if (a.isEmpty()) a = s;
            }
        if (a.isEmpty()) a = s == u"ek" ? QStringLiteral("Einkaufspreis") : s.left(1).toUpper() + s.mid(1);
        if (!angaben.contains(a)) angaben << a;
    }
    return angaben;
}

// Writes the article as the row of its number; a row of that number is overwritten only when `eigen` says it
// is the article's own, then merged with the row as stored when the editor's `stand` is given. With `stand`,
// an article loaded under `bisherigeNummer` that no row holds any more (deleted meanwhile) is written only
// when `neuAnlegen`, as a new row whose stock is booked as a movement; otherwise Inzwischengeloescht.
template <class Eigen>
bool speichereArtikelzeile(const ArtikelSatz& artikel, Eigen eigen, const Artikelladestand* stand = nullptr,
                           const QString& bisherigeNummer = {}, bool neuAnlegen = false) {
    // The typed stock is booked as the difference to the loaded one; a stock that was a word (another
    // program's) has no difference to book: the typed stock replaces it without a movement.
    double zugang = 0;
    if (stand)
        if (const std::optional<double> neu = artikel.bestand.zahl(), alt = stand->fenster.bestand.zahl();
            neu && alt)
            zugang = RundeKaufmaennisch(*neu - *alt, 6);
    // The typed stock is booked as a movement: the journal is written with it.
    std::vector<Aktion::Datei> dateien{{Dateien::Artikel, true}};
    if (zugang != 0 || neuAnlegen) dateien.push_back({Dateien::Lagerbewegungen, true});
    Aktion aktion(QStringLiteral("SpeichereArtikel"), dateien);
    datenbank::Verbindung& v = aktion.verbindung();
    if (stand && !bisherigeNummer.isEmpty() && !ersteArtikelzeile(v, bisherigeNummer)) {
        if (!neuAnlegen)
            throw Inzwischengeloescht(
                QStringLiteral("Der Artikel %1 wurde inzwischen an einem anderen Arbeitsplatz gelöscht.")
                    .arg(bisherigeNummer));
        if (ersteArtikelzeile(v, artikel.artikelnummer)) return false;
        // A new row: a stock article's stock comes in as a movement of its own, so the journal explains it.
        ArtikelSatz neu = artikel;
        // A stock that is a word is stored as it stands and booked nowhere.
        const double bestand = RundeKaufmaennisch(artikel.bestand.zahl().value_or(0), 6);
        const bool buchen = neu.lagerartikel.ja() && bestand != 0;
        if (buchen) neu.bestand = 0;
        satzzugriff::Satzschreiber<ArtikelSatz>(v, ArtikelTabelle::tabelle()).schreibe(neu);
        if (buchen)
            BucheLagerbewegungenIn(
                v, u"main", aktion.schema(Dateien::Lagerbewegungen),
                {Lagerbuchung{neu.artikelnummer, neu.bezeichnung, bestand, BewegungBestandskorrektur}});
        aktion.bestaetige();
        return true;
    }
    const std::optional<qint64> zeile = ersteArtikelzeile(v, artikel.artikelnummer);
    if (zeile && !eigen(v, *zeile)) return false;
    if (!zeile) {
        satzzugriff::Satzschreiber<ArtikelSatz>(v, ArtikelTabelle::tabelle()).schreibe(artikel);
    } else if (!stand) {
        ArtikelSatz jetzt;
        satzzugriff::LiesZeile(v, ArtikelTabelle::tabelle(), *zeile, jetzt);
        satzzugriff::AendereZeile(v, ArtikelTabelle::tabelle(), *zeile, jetzt, artikel);
    } else {
        ArtikelSatz jetzt;
        satzzugriff::LiesZeile(v, ArtikelTabelle::tabelle(), *zeile, jetzt);
        // The editor always writes its change time and aktiv 1; the supplier mark merges as every field (a
        // foreign article taken into the own articles elsewhere stays so); the web stock follows the minimum
        // stock as written.
        abgleich::Ergebnis<ArtikelSatz> e =
            abgleich::Satz(stand->gespeichert, stand->fenster, artikel, jetzt, {QStringLiteral("bestand")},
                           {QStringLiteral("letzteaenderung"), QStringLiteral("aktiv")});
        e.konflikte.removeAll(QStringLiteral("webbestand"));
        if (!e.konflikte.isEmpty())
            throw Abgleichkonflikt(
                QStringLiteral("Der Artikel %1 wurde").arg(stand->gespeichert.artikelnummer),
                artikelangaben(e.konflikte));
        e.satz.webbestand = e.satz.mindestbestand;
        // A stock that was a word (another program's) takes the typed stock as it is: no difference to book.
        if (stand->fenster.bestand.istWort() && artikel.bestand != stand->fenster.bestand)
            e.satz.bestand = artikel.bestand;
        // The change time, the active mark, the web stock and the supplier mark as the box shows it while it
        // was not ticked or unticked (another template's mark written as 0) go with a change of the user
        // only: a save with nothing typed writes nothing.
        QStringList begleitend = {QStringLiteral("letzteaenderung"), QStringLiteral("aktiv"),
                                  QStringLiteral("webbestand")};
        if ((artikel.infowert2.zahl() == 1.0) == (stand->fenster.infowert2.zahl() == 1.0))
            begleitend << QStringLiteral("infowert2");
        satzzugriff::AendereZeile(v, ArtikelTabelle::tabelle(), *zeile, jetzt, e.satz, begleitend);
        if (zugang != 0)
            BucheLagerbewegungenIn(
                v, u"main", aktion.schema(Dateien::Lagerbewegungen),
                {Lagerbuchung{e.satz.artikelnummer, e.satz.bezeichnung, zugang, BewegungBestandskorrektur}});
    }
    aktion.bestaetige();
    return true;
}

}  // namespace

bool SpeichereArtikel(const ArtikelSatz& artikel, bool ueberschreiben) {
    return speichereArtikelzeile(artikel,
                                 [ueberschreiben](datenbank::Verbindung&, qint64) { return ueberschreiben; });
}

bool SpeichereBearbeitetenArtikel(const ArtikelSatz& artikel, const QString& bisherigeNummer) {
    return speichereArtikelzeile(artikel, [&bisherigeNummer](datenbank::Verbindung& v, qint64 zeile) {
        return !bisherigeNummer.isEmpty() && ersteArtikelzeile(v, bisherigeNummer) == zeile;
    });
}

bool SpeichereBearbeitetenArtikel(const ArtikelSatz& artikel, const QString& bisherigeNummer,
                                  const Artikelladestand& stand, bool neuAnlegen) {
    return speichereArtikelzeile(
        artikel,
        [&bisherigeNummer](datenbank::Verbindung& v, qint64 zeile) {
            return !bisherigeNummer.isEmpty() && ersteArtikelzeile(v, bisherigeNummer) == zeile;
        },
        bisherigeNummer.isEmpty() ? nullptr : &stand, bisherigeNummer, neuAnlegen);
}

bool IstArtikelnummerVorhanden(const QString& artikelnummer) {
    if (!IstDatenbankVorhanden(Dateien::Artikel)) return false;
    datenbank::Verbindung v = OeffneDatenbank(Dateien::Artikel);
    datenbank::Abfrage a =
        v.bereite(QStringLiteral("SELECT ") + ErsteZeileSql(u"artikel", u"artikelnummer", artikelnummer));
    a.binde(1, artikelnummer);
    return a.schritt() && !a.istNull(0);
}

bool LoescheArtikel(const QString& artikelnummer) {
    if (!IstDatenbankVorhanden(Dateien::Artikel)) return false;
    Aktion aktion(QStringLiteral("LoescheArtikel"), {{Dateien::Artikel}});
    datenbank::Verbindung& v = aktion.verbindung();
    v.fuehreAus(QStringLiteral("DELETE FROM artikel WHERE rowid = ") +
                    ErsteZeileSql(u"artikel", u"artikelnummer", artikelnummer),
                {artikelnummer});
    const bool geloescht = v.geaenderteZeilen() > 0;
    aktion.bestaetige();
    return geloescht;
}

void UebernehmeFremdartikel(const QString& artikelnummer) {
    Aktion aktion(QStringLiteral("UebernehmeFremdartikel"), {{Dateien::Artikel}});
    aktion.verbindung().fuehreAus(QStringLiteral("UPDATE artikel SET infowert2 = 0 WHERE rowid = ") +
                                      ErsteZeileSql(u"artikel", u"artikelnummer", artikelnummer),
                                  {artikelnummer});
    aktion.bestaetige();
}

void LoescheArtikelDerImportvorlage(qint16 vorlage) {
    Aktion aktion(QStringLiteral("LoescheArtikelDerImportvorlage"), {{Dateien::Artikel}});
    aktion.verbindung().fuehreAus(u"DELETE FROM artikel WHERE zahl(infowert2) = ?", {qint64(vorlage)});
    aktion.bestaetige();
}

void WechsleArtikelmarkierung(const QString& artikelnummer) {
    Aktion aktion(QStringLiteral("WechsleArtikelmarkierung"), {{Dateien::Artikel}});
    datenbank::Verbindung& v = aktion.verbindung();
    qint64 zeile = 0, markierung = 0;
    {
        datenbank::Abfrage a =
            v.bereite(QStringLiteral("SELECT rowid, infowert1 FROM artikel WHERE rowid = ") +
                      ErsteZeileSql(u"artikel", u"artikelnummer", artikelnummer));
        a.binde(1, artikelnummer);
        if (!a.schritt()) return;
        zeile = a.ganz(0);
        markierung = satzzugriff::ganzzahl(a, 1);  // as a 16-bit whole number: 0.5 is 0, 1.4 is 1
    }
    v.fuehreAus(u"UPDATE artikel SET infowert1 = ? WHERE rowid = ?", {markierung == 1 ? 0.0 : 1.0, zeile});
    aktion.bestaetige();
}
