#include "datastore/belege.h"

#include <algorithm>
#include <limits>
#include <memory>
#include <numeric>
#include <optional>
#include <string>
#include <type_traits>
#include <utility>
#include <variant>
#include <vector>

#include "core/belegbetraege.h"
#include "core/einstellungsspeicher.h"
#include "core/exaktebetraege.h"
#include "core/module1.h"
#include "core/programmzustand.h"
#include "datastore/aktion.h"
#include "datastore/datenbankdateien.h"
#include "datastore/satzzugriff.h"
#include "datastore/schema.h"
#include "datastore/zeilenfilter.h"
#include "platform/deutschertext.h"

namespace {

constexpr int Positionsplaetze = 2000;

std::function<void(belegspeicher::Schritt)>& haken() {
    static std::function<void(belegspeicher::Schritt)> h;
    return h;
}

void melde(belegspeicher::Schritt s) {
    if (haken()) haken()(s);
}

const Tabelle& tabelle(const QString& name) {
    return *Katalogdatei(Dateien::Zavevoz).tabelle(name);
}

void pruefeTabelle(const Belegfilter& f, const QString& name) {
    if (f.datei() != Dateien::Zavevoz || f.tabelle().name != name)
        throw datenbank::Fehler(
            datenbank::Fehlerart::Anweisung, Dateien::Zavevoz,
            QStringLiteral("Die Auswahl gilt nicht der Tabelle \"%1\" der Belege.").arg(name));
}

bool istHeimatland(const QString& land) {
    return land.isEmpty() || land == u"Schweiz" || land == u"Österreich" || land == u"Deutschland";
}

// The granted discount of a position (list price above its price) into the sums; a word in its list price,
// price or quantity is left out and named.
void zaehle(Positionswerte& w, const PositionSatz& p) {
    if (p.art != 0) return;
    const std::optional<double> normal = p.normalpreis.zahl(), preis = p.preis.zahl(), menge = p.menge.zahl();
    if (!normal || !preis || !menge) {
        if (!w.keineZahl)
            for (const auto& [name, feld] :
                 {std::pair(u"normalpreis", &PositionSatz::normalpreis),
                  std::pair(u"preis", &PositionSatz::preis), std::pair(u"menge", &PositionSatz::menge)})
                if (!w.keineZahl)
                    w.keineZahl = KeineZahlStelleVon(p.*feld, QString::fromUtf16(name),
                                                     QStringLiteral("von Position %1").arg(p.dbPosition));
        return;
    }
    if (*normal > *preis) {
        w.listenwert += ZeilenbetragInCent(*normal, *menge);
        w.verkaufswert += ZeilenbetragInCent(*preis, *menge);
    }
}

// Inside the caller's transaction: deletes the stored positions of the number and writes the filled slots,
// each with the document's date when it is known.
Positionswerte ersetzePositionen(datenbank::Verbindung& v, const QString& nummer,
                                 const std::optional<DatumZeit>& belegdatum) {
    v.fuehreAus(QStringLiteral("DELETE FROM artikel WHERE ") + TextGleichSql(u"auftragsnummer", nummer),
                {nummer});
    melde(belegspeicher::Schritt::AltePositionenGeloescht);
    satzzugriff::Satzschreiber<PositionSatz> schreiber(v, tabelle(QStringLiteral("artikel")));
    const auto& positionen = std::as_const(zustand().Positionen);
    Positionswerte summen;
    PositionSatz zeile;
    for (int i = 1; i <= Positionsplaetze; ++i) {
        const PositionSatz& p = positionen[i];
        if (!IstBelegt(p)) continue;
        zeile = p;
        zeile.auftragsnummer = nummer;
        if (belegdatum) zeile.auftragsdatum = *belegdatum;
        schreiber.schreibe(zeile);
        zaehle(summen, p);
    }
    return summen;
}

// Whether the slots of Positionen hold the number's positions as the program reads them now, in their order
// (the document's number, kind and date aside, which a save stamps on them; trailing free slots aside).
bool positionenWieGespeichert(datenbank::Verbindung& v, const QString& nummer);

// The positions of a number as stored, into a list of slots; false when the number has more positions than
// the slots hold (the slots then hold the first ones).
bool liesPositionen(datenbank::Verbindung& v, const QString& nummer,
                    Satzliste<PositionSatz, Positionsplaetze>& l) {
    l.leeren();
    datenbank::Abfrage p =
        v.bereite(QStringLiteral("SELECT * FROM artikel WHERE ") + TextGleichSql(u"auftragsnummer", nummer) +
                  ZahlenfolgeSql(u"dbPosition"));
    p.binde(1, nummer);
    const satzzugriff::Satzleser<PositionSatz> leser(p);
    for (int i = 1; i <= Positionsplaetze; ++i) {
        if (!p.schritt()) return true;
        leser.lies(p, l[i]);
    }
    return !p.schritt();
}

// Whether the stored totals are no amount every output prints: fractions of a cent, or a text that is no
// number.
bool mussBerichtigtWerden(const ZavevozSatz& b) {
    const std::optional<double> netto = b.nettobetrag.zahl(), brutto = b.bruttobetrag.zahl();
    return !netto || !brutto || HatBruchteilDesCents(*netto) || HatBruchteilDesCents(*brutto);
}

// A document whose stored totals hold fractions of a cent (written by an import, another program or before
// the amounts came from one function) takes the amounts every output and payment takes: those of its
// positions in its display mode (settled into bruttoanzeige), a header alone its totals to the cent. False
// when its totals are whole cents.
bool berichtigeBetraege(datenbank::Verbindung& v, ZavevozSatz& b,
                        Satzliste<PositionSatz, Positionsplaetze>& positionen) {
    if (!mussBerichtigtWerden(b)) return false;
    const auto& z = zustand();
    // A document of more positions than the slots hold (another program's) is reckoned from none of them:
    // the first ones alone are not its amount; its totals count, to the cent.
    const bool alle = liesPositionen(v, b.auftragsnummer, positionen);
    if (!alle) positionen.leeren();
    b.bruttoanzeige = Anzeigemodus(b, positionen, z.MwStSaetze);
    const Belegbetraege betraege = BetraegeDerPositionen(b, positionen, z.MwStSaetze);
    if (betraege.gelistet > 0 && !betraege.keineZahl) {
        UebernimmBelegbetraege(b, betraege);
    } else {
        // A header alone, or positions that hold a word: the totals as stored, a word as the word.
        if (const std::optional<double> n = b.nettobetrag.zahl()) b.nettobetrag = RundeKaufmaennisch(*n, 2);
        if (const std::optional<double> n = b.bruttobetrag.zahl()) b.bruttobetrag = RundeKaufmaennisch(*n, 2);
    }
    return true;
}

// The same for the documents just read into elements von..bis of the list; their rows stay as they are (a
// read writes nothing).
// The number of documents a filter selects.
qint64 zaehle(datenbank::Verbindung& v, const Belegfilter& filter) {
    datenbank::Abfrage a = v.bereite(QStringLiteral("SELECT COUNT(*) FROM zavevoz") + filter.whereSql());
    filter.bindeBedingungen(a);
    return a.schritt() ? a.ganz(0) : 0;
}

void berichtigeGeleseneBetraege(datenbank::Verbindung& v, decltype(zustand().GeladeneAuftraege)& liste,
                                int von, int bis) {
    std::unique_ptr<Satzliste<PositionSatz, Positionsplaetze>> positionen;
    for (int i = von; i <= bis; ++i) {
        if (!mussBerichtigtWerden(std::as_const(liste)[i])) continue;
        if (!positionen) positionen = std::make_unique<Satzliste<PositionSatz, Positionsplaetze>>();
        berichtigeBetraege(v, liste[i], *positionen);
    }
}

// Sorts elements 1..n of the list by the sort keys, as ORDER BY over the same rows would (text in German
// order without regard to case, dates in time order); rows with equal keys keep their order. A sort in memory
// spares the engine copying every whole row through its sorter.
// The rows (1..) whose date in a sort column cannot be read, per column: they sort after every date.
using UnlesbareDaten = std::vector<std::pair<QString, std::vector<char>>>;

void sortiereImSpeicher(decltype(zustand().GeladeneAuftraege)& liste, int n,
                        const std::vector<Belegfilter::Sortierung>& sortierung,
                        const UnlesbareDaten& unlesbar = {}) {
    if (n < 2 || sortierung.empty()) return;
    struct Schluessel {
        const std::vector<char>* unlesbar = nullptr;
        std::vector<double> zahlen;
        std::vector<std::string> texte;             // UTF-8, as the collation compares
        std::vector<GespeicherteZahl> gespeichert;  // numbers rising, then words
        bool absteigend = false;
    };
    std::vector<Schluessel> schluessel;
    for (const Belegfilter::Sortierung& s : sortierung) {
        Schluessel k;
        k.absteigend = s.absteigend;
        for (const auto& [spalte, zeilen] : unlesbar)
            if (spalte.compare(s.spalte, Qt::CaseInsensitive) == 0) k.unlesbar = &zeilen;
        for (const Satzfeld<ZavevozSatz>& f : Satzfelder<ZavevozSatz>()) {
            if (s.spalte.compare(QLatin1String(f.name), Qt::CaseInsensitive) != 0) continue;
            std::visit(
                [&](auto zeiger) {
                    using Feld = std::remove_cvref_t<decltype(std::declval<ZavevozSatz>().*zeiger)>;
                    for (int i = 1; i <= n; ++i) {
                        const Feld& w = std::as_const(liste)[i].*zeiger;
                        if constexpr (std::is_same_v<Feld, QString>)
                            k.texte.push_back(w.toStdString());
                        else if constexpr (std::is_same_v<Feld, DatumZeit>)
                            k.zahlen.push_back(w.tage());
                        else if constexpr (std::is_same_v<Feld, Schalter>)
                            k.zahlen.push_back(double(w.roh()));
                        else if constexpr (IstGespeicherterWert<Feld>)
                            k.gespeichert.push_back(w);
                        else
                            k.zahlen.push_back(double(w));
                    }
                },
                f.zeiger);
            break;
        }
        schluessel.push_back(std::move(k));
    }
    auto vergleiche = [&](int a, int b) {
        for (const Schluessel& k : schluessel) {
            if (k.unlesbar) {
                const char ua = (*k.unlesbar)[std::size_t(a) + 1], ub = (*k.unlesbar)[std::size_t(b) + 1];
                if (ua != ub) return ub != 0;
                if (ua) continue;
            }
            int c = 0;
            if (!k.texte.empty())
                c = deutschertext::vergleiche(k.texte[std::size_t(a)], k.texte[std::size_t(b)]);
            else if (!k.gespeichert.empty())
                c = GespeicherteZahl::vergleiche(k.gespeichert[std::size_t(a)],
                                                 k.gespeichert[std::size_t(b)]);
            else if (!k.zahlen.empty())
                c = k.zahlen[std::size_t(a)] < k.zahlen[std::size_t(b)]   ? -1
                    : k.zahlen[std::size_t(b)] < k.zahlen[std::size_t(a)] ? 1
                                                                          : 0;
            if (c != 0) return k.absteigend ? c > 0 : c < 0;
        }
        return false;
    };
    std::vector<int> reihenfolge(static_cast<std::size_t>(n));
    std::iota(reihenfolge.begin(), reihenfolge.end(), 0);
    std::stable_sort(reihenfolge.begin(), reihenfolge.end(), vergleiche);

    // Position k receives the element that stood at reihenfolge[k]: each element is moved once.
    std::vector<char> fertig(std::size_t(n), 0);
    for (int start = 0; start < n; ++start) {
        if (fertig[std::size_t(start)]) continue;
        fertig[std::size_t(start)] = 1;
        if (reihenfolge[std::size_t(start)] == start) continue;
        ZavevozSatz gemerkt = std::move(liste[start + 1]);
        int j = start;
        for (;;) {
            const int von = reihenfolge[std::size_t(j)];
            if (von == start) {
                liste[j + 1] = std::move(gemerkt);
                break;
            }
            liste[j + 1] = std::move(liste[von + 1]);
            fertig[std::size_t(von)] = 1;
            j = von;
        }
    }
}

}  // namespace

void belegspeicher::setzeHaken(std::function<void(Schritt)> h) {
    haken() = std::move(h);
}

Beleglistenanweisung BeleglistenAnweisung(Belegfilter& filter, qint32 zeilenlimit,
                                          const QString& sortierfeld) {
    pruefeTabelle(filter, QStringLiteral("zavevoz"));
    Beleglistenanweisung a{filter};
    if (filter.istLeer()) return a;
    if ((filter.zeilenlimitAusgeschlossen() || zeilenlimit == 0) && filter.limit() == 0) {
        // Read in the table's order and sorted afterwards.
        a.imSpeicherSortieren = !filter.sortierung().empty();
        a.auswahl.ohneSortierung();
    } else if (!filter.zeilenlimitAusgeschlossen() && zeilenlimit > 0) {
        // The newest rows of the filter's order (the date index serves it), then in ascending order of the
        // list's sort column.
        const auto aussen = filter.sortierspalte(sortierfeld);
        if (!aussen)
            throw datenbank::Fehler(
                datenbank::Fehlerart::Anweisung, Dateien::Zavevoz,
                QStringLiteral("Nach \"%1\" kann nicht sortiert werden.").arg(sortierfeld));
        if (!filter.istAbsteigend()) filter.absteigend();
        a.auswahl = filter;
        if (filter.sortierung().empty()) a.auswahl.sortiere(*aussen, true);
        a.auswahl.begrenze(filter.limit() > 0 ? std::min(zeilenlimit, filter.limit()) : zeilenlimit);
        a.danach = Zeilenfilter::Sortierung{*aussen, false};
    }
    return a;
}

Listenumfang LadeAuftraege(Belegfilter&& filter, const QString& auftragsnummer,
                           const Listenfenster& fenster) {
    return LadeAuftraege(filter, auftragsnummer, fenster);
}

qint32 Beleglistenlimit() {
    return qint32(LeseZahleinstellung(QStringLiteral("maxlist"), 0,
                                      Ganzzahlbereich(0, std::numeric_limits<qint32>::max()),
                                      QStringLiteral("keine Begrenzung")));
}

Listenumfang LadeAuftraege(Belegfilter& filter, const QString& auftragsnummer, const Listenfenster& fenster) {
    pruefeTabelle(filter, QStringLiteral("zavevoz"));
    auto& z = zustand();
    if (!IstDatenbankVorhanden(Dateien::Zavevoz)) ErstelleZavevozDatenbank();
    z.LetzteZavevozsabfrage = std::make_shared<const Belegfilter>(filter);
    datenbank::Verbindung v = OeffneDatenbank(Dateien::Zavevoz);

    qint32 limit = Beleglistenlimit();
    if (filter.hatGleichheit(u"kundennummer") || fenster.jahr != u"alle" ||
        fenster.sortierung != u"Zavevozsdatum" || z.AktuelleListenansicht != Zavevozsliste ||
        fenster.statistikSichtbar)
        limit = 0;

    const bool einzeln = !auftragsnummer.isEmpty();
    std::optional<Zeilenfolge> folge;
    bool imSpeicherSortieren = false;
    std::optional<Zeilenfilter::Sortierung> danach;
    if (einzeln) {
        datenbank::Abfrage a = v.bereite(QStringLiteral("SELECT * FROM zavevoz WHERE ") +
                                         TextGleichSql(u"auftragsnummer", auftragsnummer) +
                                         QStringLiteral(" ORDER BY rowid LIMIT 1"));
        a.binde(1, auftragsnummer);
        folge.emplace(std::move(a));
    } else {
        const Beleglistenanweisung a = BeleglistenAnweisung(filter, limit, z.ZavevozslisteSortierfeld);
        imSpeicherSortieren = a.imSpeicherSortieren;
        danach = a.danach;
        // More rows than the list holds are kept in the filter's order, so the engine sorts them: counted
        // first (far cheaper than reading them twice), the list is read once, sorted or not.
        if (imSpeicherSortieren && zaehle(v, filter) > Programmzustand::Arbeitsbeleg - 1) {
            folge.emplace(v, filter);
            imSpeicherSortieren = false;
        } else {
            folge.emplace(v, a.auswahl);
        }
    }

    // The date columns the list is sorted by in memory: which rows hold a text that is no date.
    UnlesbareDaten unlesbar;
    if (!einzeln) {
        std::vector<Zeilenfilter::Sortierung> imSpeicher = filter.sortierung();
        if (danach) imSpeicher.push_back(*danach);
        for (const Zeilenfilter::Sortierung& s : imSpeicher)
            if (const Spalte* sp = filter.tabelle().spalte(s.spalte); sp && sp->typ == Spaltentyp::Datum)
                unlesbar.push_back({s.spalte, {}});
    }
    auto& liste = z.GeladeneAuftraege;
    // A list holds elements 1..99999; the rows beyond are only counted: the working element is not the
    // list's.
    constexpr int Platz = Programmzustand::Arbeitsbeleg - 1;
    int n = 0;  // elements read
    Listenumfang umfang;
    auto lies = [&](Zeilenfolge& f) {
        liste.leeren();
        const satzzugriff::Satzleser<ZavevozSatz> leser(f.zeile());
        n = 0;
        if (einzeln) {
            if (f.schritt()) {
                leser.lies(f.zeile(), liste[Programmzustand::Arbeitsbeleg]);
                n = 1;
            }
            return;
        }
        // Room for a full list at once: untouched room costs no memory, and the rows are never moved.
        liste.reserviere(Platz);
        std::vector<int> datumsspalten;
        for (auto& [spalte, zeilen] : unlesbar) {
            datumsspalten.push_back(f.zeile().spalteMuss(spalte));
            zeilen.assign(1, 0);
        }
        bool zeile = f.schritt();
        for (; zeile && n < Platz; zeile = f.schritt()) {
            leser.lies(f.zeile(), liste[++n]);
            for (std::size_t i = 0; i < unlesbar.size(); ++i)
                unlesbar[i].second.push_back(IstUnlesbaresDatum(f.zeile(), datumsspalten[i]));
        }
        umfang.geladen = umfang.gefunden = n;
        for (; zeile; zeile = f.schritt()) ++umfang.gefunden;
    };
    lies(*folge);
    if (imSpeicherSortieren) {
        if (umfang.gekuerzt()) {
            // More rows than the list holds: the engine sorts, so that the first ones of the order are kept.
            folge.reset();
            Zeilenfolge sortiert(v, filter);
            lies(sortiert);
        } else {
            sortiereImSpeicher(liste, n, filter.sortierung(), unlesbar);
        }
    } else if (danach) {
        sortiereImSpeicher(liste, n, {*danach}, unlesbar);
    }

    if (einzeln)
        berichtigeGeleseneBetraege(v, liste, Programmzustand::Arbeitsbeleg,
                                   Programmzustand::Arbeitsbeleg + n - 1);
    else
        berichtigeGeleseneBetraege(v, liste, 1, n);

    z.ListenwertRabattierterPositionen = 0;
    z.VerkaufswertRabattierterPositionen = 0;
    z.GewaehrterPositionsrabatt = 0;
    z.EnglischerBeleg =
        einzeln && !istHeimatland(std::as_const(liste)[Programmzustand::Arbeitsbeleg].land) ? Wahr : Falsch;
    z.AnzahlAuftraege = einzeln ? Programmzustand::Arbeitsbeleg - 1 + n : n;
    return umfang;
}

qint64 ZaehleAuftraege(const Belegfilter& filter) {
    pruefeTabelle(filter, QStringLiteral("zavevoz"));
    if (!IstDatenbankVorhanden(Dateien::Zavevoz)) return 0;
    datenbank::Verbindung v = OeffneDatenbank(Dateien::Zavevoz);
    datenbank::Abfrage a = v.bereite(QStringLiteral("SELECT COUNT(*) FROM zavevoz") + filter.whereSql());
    filter.bindeBedingungen(a);
    return a.schritt() ? a.ganz(0) : 0;
}

void LiesAuftraege(const Belegfilter& filter, const std::function<void(const ZavevozSatz&)>& nimm) {
    pruefeTabelle(filter, QStringLiteral("zavevoz"));
    if (!IstDatenbankVorhanden(Dateien::Zavevoz)) return;
    datenbank::Verbindung v = OeffneDatenbank(Dateien::Zavevoz);
    Zeilenfolge folge(v, filter);
    const satzzugriff::Satzleser<ZavevozSatz> leser(folge.zeile());
    std::unique_ptr<Satzliste<PositionSatz, Positionsplaetze>> positionen;
    ZavevozSatz b;
    while (folge.schritt()) {
        b = ZavevozSatz{};
        leser.lies(folge.zeile(), b);
        if (mussBerichtigtWerden(b)) {
            if (!positionen) positionen = std::make_unique<Satzliste<PositionSatz, Positionsplaetze>>();
            berichtigeBetraege(v, b, *positionen);
        }
        nimm(b);
    }
}

Listenumfang LadeZavevozsPositionen(const QString& auftragsnummer) {
    return LadeZavevozsPositionen(auftragsnummer, Belegfilter::fuerPositionen());
}

QString PositionsgrenzeText(const QString& auftragsnummer, const Listenumfang& umfang) {
    return QStringLiteral(
               "Der Deduziz %1 hat %2 Positionen, ein Deduziz fasst höchstens %3. Er wird weder "
               "bearbeitet noch ausgegeben, damit keine Position verloren geht oder fehlt; teilen Sie "
               "ihn in mehrere Belege auf.")
        .arg(auftragsnummer)
        .arg(umfang.gefunden)
        .arg(Positionsplaetze);
}

Listenumfang LadeZavevozsPositionen(const QString& auftragsnummer, const Belegfilter& abfrage) {
    pruefeTabelle(abfrage, QStringLiteral("artikel"));
    datenbank::Verbindung v = OeffneDatenbank(Dateien::Zavevoz);
    auto& z = zustand();
    z.ListenwertRabattierterPositionen = 0;
    z.VerkaufswertRabattierterPositionen = 0;
    z.GewaehrterPositionsrabatt = 0;
    auto& positionen = z.Positionen;
    positionen.leeren();
    Positionswerte summen;

    std::optional<datenbank::Abfrage> a;
    if (abfrage.istLeer()) {
        a.emplace(v.bereite(QStringLiteral("SELECT * FROM artikel WHERE ") +
                            TextGleichSql(u"auftragsnummer", auftragsnummer) +
                            ZahlenfolgeSql(u"dbPosition")));
        a->binde(1, auftragsnummer);
    } else {
        a.emplace(v.bereite(abfrage.selectSql()));
        abfrage.binde(*a);
    }
    const satzzugriff::Satzleser<PositionSatz> leser(*a);
    int i = 0;
    bool zeile = a->schritt();
    for (; zeile && i < Positionsplaetze; zeile = a->schritt()) {
        PositionSatz& p = positionen[++i];
        leser.lies(*a, p);
        zaehle(summen, p);
    }
    // The rows beyond the slots are only counted.
    Listenumfang umfang{i, i};
    for (; zeile; zeile = a->schritt()) ++umfang.gefunden;
    UebernimmPositionswerte(summen);
    z.AnzahlPositionen = i;
    return umfang;
}

void SpeichereZavevoz(const QString& auftragsnummer) {
    Aktion aktion(QStringLiteral("SpeichereZavevoz"), {{Dateien::Zavevoz, true}});
    const Positionswerte summen = SchreibeZavevoz(aktion.verbindung(), auftragsnummer);
    aktion.bestaetige();
    UebernimmPositionswerte(summen);
}

Positionswerte SchreibeZavevoz(datenbank::Verbindung& v, const QString& auftragsnummer) {
    const Tabelle& kopf = tabelle(QStringLiteral("zavevoz"));
    ZavevozSatz beleg = std::as_const(zustand().GeladeneAuftraege)[Programmzustand::Arbeitsbeleg];
    const auto zeile =
        v.einzelwert(QStringLiteral("SELECT ") + ErsteZeileSql(u"zavevoz", u"auftragsnummer", auftragsnummer),
                     {auftragsnummer});
    // The row as the program reads it now: only what differs from it is written (a save with nothing typed
    // writes nothing), and totals written anew are stored to the cent, as every output and payment takes
    // them.
    const std::optional<ZavevozSatz> gelesen = zeile ? LiesZavevoz(v, auftragsnummer) : std::nullopt;
    for (GespeicherteZahl ZavevozSatz::*feld : {&ZavevozSatz::nettobetrag, &ZavevozSatz::bruttobetrag})
        if (const std::optional<double> n = (beleg.*feld).zahl();
            n && (!gelesen || beleg.*feld != (*gelesen).*feld))
            beleg.*feld = RundeKaufmaennisch(*n, 2);
    if (gelesen)
        satzzugriff::AendereZeile(v, kopf, std::get<qint64>(*zeile), *gelesen, beleg);
    else
        satzzugriff::Satzschreiber<ZavevozSatz>(v, kopf).schreibe(beleg);
    melde(belegspeicher::Schritt::KopfGeschrieben);
    // The positions are written anew when they, the document's date or its kind changed (each position
    // carries them); positions as stored stay untouched.
    if (gelesen && gelesen->auftragsdatum == beleg.auftragsdatum && gelesen->art == beleg.art &&
        positionenWieGespeichert(v, auftragsnummer)) {
        Positionswerte summen;
        const auto& positionen = std::as_const(zustand().Positionen);
        for (int i = 1; i <= Positionsplaetze; ++i)
            if (IstBelegt(positionen[i])) zaehle(summen, positionen[i]);
        return summen;
    }
    return ersetzePositionen(v, auftragsnummer, beleg.auftragsdatum);
}

void UebernimmPositionswerte(const Positionswerte& w) {
    auto& z = zustand();
    z.ListenwertRabattierterPositionen = double(w.listenwert) / 100;
    z.VerkaufswertRabattierterPositionen = double(w.verkaufswert) / 100;
    z.GewaehrterPositionsrabatt = double(w.listenwert - w.verkaufswert) / 100;
    z.PositionsrabattKeineZahl = w.keineZahl;
}

bool IstBelegVorhanden(datenbank::Verbindung& v, const QString& auftragsnummer) {
    return v
        .einzelwert(QStringLiteral("SELECT ") + ErsteZeileSql(u"zavevoz", u"auftragsnummer", auftragsnummer),
                    {auftragsnummer})
        .has_value();
}

std::optional<ZavevozSatz> LiesZavevoz(datenbank::Verbindung& v, const QString& auftragsnummer) {
    datenbank::Abfrage a = v.bereite(QStringLiteral("SELECT * FROM zavevoz WHERE ") +
                                     TextGleichSql(u"auftragsnummer", auftragsnummer) +
                                     QStringLiteral(" ORDER BY rowid LIMIT 1"));
    a.binde(1, auftragsnummer);
    if (!a.schritt()) return std::nullopt;
    ZavevozSatz b;
    satzzugriff::Satzleser<ZavevozSatz>(a).lies(a, b);
    if (mussBerichtigtWerden(b)) {
        auto positionen = std::make_unique<Satzliste<PositionSatz, Positionsplaetze>>();
        berichtigeBetraege(v, b, *positionen);
    }
    return b;
}

namespace {

bool positionenWieGespeichert(datenbank::Verbindung& v, const QString& nummer) {
    const std::vector<PositionSatz> gespeichert = LiesZavevozsPositionen(v, nummer);
    const auto& positionen = std::as_const(zustand().Positionen);
    int n = std::min(positionen.belegt() - 1, Positionsplaetze);
    while (n > 0 && positionen[n] == PositionSatz{}) --n;
    if (std::size_t(n) != gespeichert.size()) return false;
    const Tabelle& t = tabelle(QStringLiteral("artikel"));
    for (int i = 1; i <= n; ++i) {
        PositionSatz a = positionen[i], b = gespeichert[std::size_t(i - 1)];
        for (PositionSatz* p : {&a, &b}) {
            p->auftragsnummer.clear();
            p->auftragsart = 0;
            p->auftragsdatum = DatumZeit();
        }
        if (!satzzugriff::GeaenderteSpalten(t, b, a).isEmpty()) return false;
    }
    return true;
}

}  // namespace

std::vector<PositionSatz> LiesZavevozsPositionen(datenbank::Verbindung& v, const QString& auftragsnummer) {
    datenbank::Abfrage a =
        v.bereite(QStringLiteral("SELECT * FROM artikel WHERE ") +
                  TextGleichSql(u"auftragsnummer", auftragsnummer) + ZahlenfolgeSql(u"dbPosition"));
    a.binde(1, auftragsnummer);
    const satzzugriff::Satzleser<PositionSatz> leser(a);
    std::vector<PositionSatz> positionen;
    while (a.schritt()) {
        PositionSatz p;
        leser.lies(a, p);
        positionen.push_back(std::move(p));
    }
    return positionen;
}

std::optional<ZavevozSatz> LiesZavevoz(const QString& auftragsnummer) {
    if (!IstDatenbankVorhanden(Dateien::Zavevoz)) return std::nullopt;
    datenbank::Verbindung v = OeffneDatenbank(Dateien::Zavevoz);
    return LiesZavevoz(v, auftragsnummer);
}

std::vector<PositionSatz> LiesZavevozsPositionen(const QString& auftragsnummer) {
    if (!IstDatenbankVorhanden(Dateien::Zavevoz)) return {};
    datenbank::Verbindung v = OeffneDatenbank(Dateien::Zavevoz);
    return LiesZavevozsPositionen(v, auftragsnummer);
}

std::optional<double> Kundenumsatz(datenbank::Verbindung& v, const QString& kundennummer) {
    datenbank::Abfrage a =
        v.bereite(QStringLiteral("SELECT ") + Belegbetragsspalten + QStringLiteral(" FROM zavevoz WHERE ") +
                  TextGleichSql(u"kundennummer", kundennummer) +
                  QStringLiteral(" AND zahl(art) IN (1, 3) ORDER BY rowid"));
    a.binde(1, kundennummer);
    Belegbetragsleser betraege(v, a);
    Centsumme summe;  // whole cents, however many documents
    while (a.schritt())
        if (const std::optional<double> netto = betraege.lies(a).netto.zahl())
            summe.zaehle(*netto);
        else
            return std::nullopt;  // a net that is a word: no turnover to store
    return summe.wert();
}

Belegbetragsleser::Belegbetragsleser(datenbank::Verbindung& v, const datenbank::Abfrage& a)
    : v_(v), leser_(std::make_unique<satzzugriff::Satzleser<ZavevozSatz>>(a)) {
    for (const QString& spalte : Belegbetragsspalten.split(QStringLiteral(", "))) a.spalteMuss(spalte);
}

Belegbetragsleser::~Belegbetragsleser() = default;

Belegbetragsleser::Betraege Belegbetragsleser::lies(const datenbank::Abfrage& a) {
    ZavevozSatz b = liesBeleg(a);
    return {std::move(b.nettobetrag), std::move(b.bruttobetrag), std::move(b.erloes),
            std::move(b.auftragsnummer)};
}

ZavevozSatz Belegbetragsleser::liesBeleg(const datenbank::Abfrage& a) {
    ZavevozSatz b;
    leser_->lies(a, b);
    if (mussBerichtigtWerden(b)) {
        if (!positionen_) positionen_ = std::make_unique<Satzliste<PositionSatz, Positionsplaetze>>();
        berichtigeBetraege(v_, b, *positionen_);
    }
    return b;
}

void SpeichereZavevozsPositionen(const QString& auftragsnummer) {
    Aktion aktion(QStringLiteral("SpeichereZavevozsPositionen"), {{Dateien::Zavevoz}});
    // The positions carry the date of their document as stored.
    std::optional<DatumZeit> belegdatum;
    if (const auto kopf = LiesZavevoz(aktion.verbindung(), auftragsnummer)) belegdatum = kopf->auftragsdatum;
    if (!positionenWieGespeichert(aktion.verbindung(), auftragsnummer))
        ersetzePositionen(aktion.verbindung(), auftragsnummer, belegdatum);
    aktion.bestaetige();
}
