#include "overview/umsatzrangliste.h"

#include <QDate>
#include <QHash>

#include <algorithm>
#include <limits>
#include <numeric>
#include <utility>

#include "core/aufzaehlungen.h"
#include "core/datumzeit.h"
#include "core/module1.h"
#include "core/programmzustand.h"
#include "core/zahlen.h"
#include "datastore/belege.h"
#include "datastore/belegfilter.h"
#include "datastore/datenbankdateien.h"
#include "datastore/satzzugriff.h"
#include "overview/diagramm.h"
#include "platform/textschnitt.h"

namespace {

QString umsatzbetrag(double wert) {
    return FormatZahl(wert, u"#,##0.00");
}

// A line total to the cent, as the document prints it: the sums are what the printed lines add up to.
double zeilenbetrag(double betrag) {
    return RundeKaufmaennisch(betrag, 2);
}

}  // namespace

// The procedure itself compares every pair. After its first pass (i = 1) the first place holds a smallest
// value; from then on, pass i inserts element i into places 1..i-1, which are ordered greatest first: no
// exchange happens before the first place whose value is smaller than element i's, and none after place
// i, because element i then holds a smallest value. Only places p..i-1 are walked, as the procedure does.
std::vector<int> Tauschreihenfolge(const std::vector<double>& werte) {
    const int n = int(werte.size());
    std::vector<int> ordnung(std::size_t(n), 0);
    std::iota(ordnung.begin(), ordnung.end(), 0);
    if (n == 0) return ordnung;
    std::vector<double> w = werte;
    auto tausche = [&](int a, int b) {
        std::swap(w[std::size_t(a)], w[std::size_t(b)]);
        std::swap(ordnung[std::size_t(a)], ordnung[std::size_t(b)]);
    };
    for (int j = 0; j < n; ++j)
        if (w[0] > w[std::size_t(j)]) tausche(0, j);
    for (int i = 1; i < n; ++i) {
        const double x = w[std::size_t(i)];
        // First place of 0..i-1 (ordered greatest first) whose value is smaller than x.
        int links = 0, rechts = i;
        while (links < rechts) {
            const int mitte = (links + rechts) / 2;
            if (w[std::size_t(mitte)] < x)
                rechts = mitte;
            else
                links = mitte + 1;
        }
        for (int j = links; j < i; ++j)
            if (w[std::size_t(i)] > w[std::size_t(j)]) tausche(i, j);
    }
    return ordnung;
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

    Belegfilter f = Belegfilter::fuerPositionen();
    f.imZeitraum(u"auftragsdatum", DatumZeit::aus(QDate(jahr, 1, 1)), DatumZeit::aus(QDate(jahr + 1, 1, 1)))
        .einerVon(u"auftragsart", {qint64(Rechnung), qint64(Gutschrift)})
        .sortiere(u"artikelnummer", true)
        .sortiere(u"auftragsdatum")  // an article's first position is its earliest
        .sortiere(u"dbPosition");
    datenbank::Verbindung v = OeffneDatenbank(Dateien::Zavevoz);
    datenbank::Abfrage a = v.bereite(f.selectSql());
    f.binde(a);
    const int cNummer = a.spalteMuss(u"artikelnummer"), cBezeichnung = a.spalteMuss(u"artikelbezeichnung"),
              cMenge = a.spalteMuss(u"menge"), cPreis = a.spalteMuss(u"preis"),
              cNormal = a.spalteMuss(u"normalpreis"), cEk = a.spalteMuss(u"einkaufspreis"),
              cArt = a.spalteMuss(u"auftragsart"), cBeleg = a.spalteMuss(u"auftragsnummer");

    // The entry of each article number met (numbers compare exactly); the free entry is the last one.
    QHash<QString, int> eintraege;
    while (a.schritt()) {
        const QString nummer = a.text(cNummer);
        if (nummer == u"TEXT" || nummer == u"SPED") continue;
        // A quantity or price that is no number counts nowhere, never as 0: the ranking names it.
        if (const std::optional<QString> hinweis = keineZahlDerPosition(
                a,
                {{cMenge, u"menge"}, {cPreis, u"preis"}, {cNormal, u"normalpreis"}, {cEk, u"einkaufspreis"}},
                QStringLiteral("der Position %1 von Beleg %2").arg(nummer, a.text(cBeleg)))) {
            if (keineZahl) *keineZahl << *hinweis;
            continue;
        }
        const double vorzeichen = a.ganz(cArt) == Gutschrift ? -1.0 : 1.0;
        const double menge = a.zahl(cMenge);
        const double preis = a.zahl(cPreis) * menge, normal = a.zahl(cNormal) * menge,
                     ek = a.zahl(cEk) * menge;
        // Each position's amounts as its document prints them: to the cent (the turnover is the sum of the
        // printed line totals).
        const double zeilenpreis = zeilenbetrag(preis), zeilennormal = zeilenbetrag(normal),
                     zeilenek = zeilenbetrag(ek);
        const int frei = int(liste.size()) - 1;
        const auto gefunden = nummer.isEmpty() ? eintraege.constEnd() : eintraege.constFind(nummer);
        if (nummer.isEmpty() || gefunden != eintraege.constEnd()) {
            // An empty number finds the free entry and adds into it without taking it.
            Artikelumsatz& e = liste[std::size_t(nummer.isEmpty() ? frei : *gefunden)];
            e.menge += vorzeichen * menge;
            e.preis += vorzeichen * zeilenpreis;
            e.normalpreis += vorzeichen * zeilennormal;
            e.einkaufspreis += vorzeichen * zeilenek;
        } else {
            Artikelumsatz& e = liste[std::size_t(frei)];
            e.menge = vorzeichen * menge;
            e.preis = vorzeichen * zeilenpreis;
            e.normalpreis = vorzeichen * zeilennormal;
            e.einkaufspreis = vorzeichen * zeilenek;
            e.artikelnummer = nummer;
            e.artikelbezeichnung = a.text(cBezeichnung);
            eintraege.insert(nummer, frei);
            liste.emplace_back();
        }
        if (schritt) schritt();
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
             const ZavevozSatz& beleg, QStringList* keineZahl) {
    if (const std::optional<double> n = wert.zahl()) {
        summe = gefaltet(summe) + *n;
    } else if (keineZahl) {
        *keineZahl << KeineZahlHinweis(QString::fromLatin1(spalte), wert.wort(),
                                       QStringLiteral("von Beleg ") + beleg.auftragsnummer);
    }
}

// A customer's first document starts his sums: its own net and revenue, a word left out and named.
void beginneSumme(ZavevozSatz& b, QStringList* keineZahl) {
    for (const auto& [feld, spalte] :
         {std::pair(&ZavevozSatz::nettobetrag, "nettobetrag"), std::pair(&ZavevozSatz::erloes, "erloes")}) {
        const GespeicherteZahl wert = std::move(b.*feld);
        b.*feld = 0;
        addiere(b.*feld, wert, spalte, b, keineZahl);
    }
}

// Adds a later document of the customer to the first one.
void falte(ZavevozSatz& ziel, const ZavevozSatz& b, QStringList* keineZahl) {
    addiere(ziel.nettobetrag, b.nettobetrag, "nettobetrag", b, keineZahl);
    addiere(ziel.erloes, b.erloes, "erloes", b, keineZahl);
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
    // Each number's first element (in array order) takes the amounts of the later ones, in array order.
    QHash<QString, int> erste;
    for (int j = 1; j <= z.AnzahlAuftraege; ++j) {
        ZavevozSatz& b = z.GeladeneAuftraege[j];
        if (b.kundennummer.isEmpty()) continue;
        const auto i = erste.constFind(b.kundennummer);
        if (i == erste.constEnd()) {
            erste.insert(b.kundennummer, j);
            beginneSumme(b, keineZahl);
            continue;
        }
        falte(z.GeladeneAuftraege[*i], b, keineZahl);
        b.kundennummer.clear();
        if (schritt) schritt();
    }
}

void LadeGefalteteKundenumsaetze(const Belegfilter& filter, const std::function<void()>& schritt,
                                 QStringList* keineZahl) {
    auto& z = zustand();
    std::vector<ZavevozSatz> kunden;
    QHash<QString, std::size_t> erste;
    LiesAuftraege(filter, [&](const ZavevozSatz& b) {
        if (b.kundennummer.isEmpty()) return;
        const auto i = erste.constFind(b.kundennummer);
        if (i == erste.constEnd()) {
            erste.insert(b.kundennummer, kunden.size());
            kunden.push_back(b);
            beginneSumme(kunden.back(), keineZahl);
            return;
        }
        falte(kunden[*i], b, keineZahl);
        if (schritt) schritt();
    });
    constexpr std::size_t Platz = Programmzustand::Arbeitsbeleg - 1;
    if (kunden.size() > Platz) {
        std::stable_sort(kunden.begin(), kunden.end(), [](const ZavevozSatz& a, const ZavevozSatz& b) {
            return gefaltet(a.nettobetrag) > gefaltet(b.nettobetrag);
        });
        kunden.resize(Platz);
    }
    z.GeladeneAuftraege.leeren();
    for (std::size_t k = 0; k < kunden.size(); ++k) z.GeladeneAuftraege[int(k) + 1] = std::move(kunden[k]);
    z.AnzahlAuftraege = int(kunden.size());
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
