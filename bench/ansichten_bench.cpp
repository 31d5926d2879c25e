// Main window: switching to the customer view over 50,000 stored customers and to the article view over
// 50,000 stored articles (the cap "max. 1000 Artikel anzeigen" off), until the rows are in the list's model.
#include <QApplication>
#include <QCheckBox>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include "bench/datenordner.h"
#include "core/datensaetze.h"
#include "core/listenfeld.h"
#include "core/programmzustand.h"
#include "datastore/artikel.h"
#include "datastore/datenbankdateien.h"
#include "datastore/kunden.h"
#include "datastore/satzzugriff.h"
#include "mainwindow/zavevoz_hauptform.h"
#include "platform/einstellungen.h"

namespace {

// Rows written into each of the customer and article databases; the checks below expect kSaetze -
// 1 of them.
constexpr int kSaetze = 50000;

// Builds customer i from i alone, cycling through seven towns and names; e.g. i = 8 gives number
// 10008, town and company name index 8 % 7 = 1, surname index (8 / 7) % 7 = 1, and a company
// ending in "8 GmbH".
KundeSatz kunde(int i) {
    static const char* const orte[] = {"Wien",      "Graz",       "Linz",   "Salzburg",
                                       "Innsbruck", "Klagenfurt", "Villach"};
    static const char* const namen[] = {"Gruber", "Huber", "Bauer", "Wagner", "Müller", "Pichler", "Steiner"};
    KundeSatz k;
    k.kundennummer = QString::number(10000 + i);
    k.firma = QStringLiteral("%1 %2 GmbH").arg(QString::fromUtf8(namen[i % 7])).arg(i % 1000);
    // Only every third customer has a branch text: i = 3 gives "Filiale 3", i = 4 an empty string.
    k.zusatz = i % 3 ? QString() : QStringLiteral("Filiale %1").arg(i % 40);
    k.vorname = QStringLiteral("Maria");
    k.nachname = QString::fromUtf8(namen[(i / 7) % 7]);
    k.postleitzahl = QString::number(1010 + i % 8000);
    k.ort = QString::fromUtf8(orte[i % 7]);
    k.strasse = QStringLiteral("Hauptstraße %1").arg(i % 200 + 1);
    k.land = QStringLiteral("Österreich");
    k.telefon = QStringLiteral("+43 1 %1").arg(1000000 + i);
    k.email = QStringLiteral("office%1@example.at").arg(i);
    k.uid = QStringLiteral("ATU%1").arg(10000000 + i);
    k.zahlart = QStringLiteral("Banküberweisung");
    k.preisgruppe = qint16(i % 4);
    k.gesamtumsatz = (i % 5000) * 12.5;
    k.istlieferant = qint16(i % 20 == 0);
    // Filled only for every fourth customer, with the town three places further along the cycle.
    k.lieferort = i % 4 ? QString() : QString::fromUtf8(orte[(i + 3) % 7]);
    k.bemerkung = QStringLiteral("Stammkunde seit %1").arg(2000 + i % 25);
    return k;
}

// d = i % 12 picks both the item name and its group code; the article number is the group code
// plus i padded to six digits, e.g. i = 13 gives d = 1 and "SCH-000013".
ArtikelSatz artikel(int i) {
    static const char* const dinge[] = {"Sechskantschraube", "Holzschraube", "Beilagscheibe", "Dübel",
                                        "Kabelbinder",       "Steckdose",    "Leuchtmittel",  "Kopierpapier",
                                        "Kugelschreiber",    "Wasserwaage",  "Akkuschrauber", "Bitsatz"};
    static const char* const gruppen[] = {"SCH", "SCH", "SCH", "BEF", "ELE", "ELE",
                                          "ELE", "BUE", "BUE", "WKZ", "WKZ", "WKZ"};
    const int d = i % 12;
    ArtikelSatz a;
    a.artikelnummer = QStringLiteral("%1-%2").arg(QString::fromLatin1(gruppen[d])).arg(i, 6, 10, QChar(u'0'));
    a.bezeichnung = QString::fromUtf8(dinge[d]) +
                    QStringLiteral(" Typ %1 verzinkt, %2 Stück").arg(i % 997).arg(i % 50 + 1);
    a.zusatztext = QStringLiteral("Lieferung im Karton, Qualität nach Norm %1").arg(i % 31);
    a.warengruppe = QString::fromLatin1(gruppen[d]);
    a.einheit = QStringLiteral("Stk");
    // Selling prices run from 1.5 to 200.5, and the purchase prices are 60 % and 80 % of them,
    // e.g. i = 13: vk 14.5, ek 8.7, hek 11.6.
    a.vk = 1.5 + i % 200;
    a.ek = a.vk.zahl().value() * 0.6;
    a.hek = a.vk.zahl().value() * 0.8;
    a.steuersatz = 20;
    a.bestand = i % 40;
    // Two of every three articles are stock articles (i % 3 != 0), and every fifth is a web
    // article.
    a.lagerartikel = qint16(i % 3 != 0);
    a.web = qint16(i % 5 == 0);
    return a;
}

// Each benchmark gets this fixture: fresh temporary data and settings folders, five loaded product
// groups, and kSaetze customers and articles; the destructor puts the old settings root back and
// resets the state.
struct Umgebung {
    QTemporaryDir daten, einstellungen;
    // Read when the member is initialised, before the constructor body moves the root, so the
    // destructor can restore it.
    QString vorigeWurzel = einstellungen::wurzel();
    Umgebung() {
        SetzeZustandZurueck();
        SetzeDatenordner(daten.path());
        einstellungen::setzeWurzel(einstellungen.path());
        // Slots 1 to 5 get the five group codes artikel() uses, so every generated article's group
        // is among the loaded ones.
        auto& g = zustand().GeladeneWarengruppen;
        const char* gruppen[][2] = {{"BEF", "Befestigung"},
                                    {"BUE", "Büro"},
                                    {"ELE", "Elektro"},
                                    {"SCH", "Schrauben"},
                                    {"WKZ", "Werkzeug"}};
        for (int i = 0; i < 5; ++i) {
            g[i + 1].kuerzel = QString::fromLatin1(gruppen[i][0]);
            g[i + 1].bezeichnung = QString::fromUtf8(gruppen[i][1]);
        }
        ErstelleKundenDatenbank();
        ErstelleArtikelDatenbank();
        {
            // Each database is written in one transaction committed by bestaetige; the block
            // closes the customer connection before the article file is opened.
            datenbank::Verbindung v = OeffneDatenbank(Dateien::Kunden);
            datenbank::Transaktion t(v);
            satzzugriff::Satzschreiber<KundeSatz> s(v, KundenTabelle::tabelle());
            for (int i = 1; i <= kSaetze; ++i) s.schreibe(kunde(i));
            t.bestaetige();
        }
        datenbank::Verbindung v = OeffneDatenbank(Dateien::Artikel);
        datenbank::Transaktion t(v);
        satzzugriff::Satzschreiber<ArtikelSatz> s(v, ArtikelTabelle::tabelle());
        for (int i = 1; i <= kSaetze; ++i) s.schreibe(artikel(i));
        t.bestaetige();
    }
    ~Umgebung() {
        einstellungen::setzeWurzel(vorigeWurzel);
        SetzeZustandZurueck();
    }
};

// The view switch of the customer view: load, list model, status bar.
void BM_HauptformKundenansicht(benchmark::State& state) {
    // The fixture is built before the window, so the window starts over the filled data folder.
    Umgebung u;
    Zavevoz_Hauptform fenster;
    for (auto _ : state) {
        fenster.Command12_Click();
        // Element 50000 is the working customer: the list holds 49,999.
        if (fenster.ListView1()->zeilen() != kSaetze - 1)
            state.SkipWithError("nicht alle Kunden in der Liste");
    }
    state.counters["zeilen"] = fenster.ListView1()->zeilen();
}

// The view switch of the article view, grouped by product group (five header rows), all articles.
void BM_HauptformArtikelansicht(benchmark::State& state) {
    Umgebung u;
    Zavevoz_Hauptform fenster;
    // Unticked before timing to turn the display cap off, so the load is not cut at 1000 articles.
    fenster.findChild<QCheckBox*>(QStringLiteral("Check3"))->setChecked(false);
    for (auto _ : state) {
        fenster.Command3_Click();
        // Checked on the loaded count rather than on the list, whose rows also include the group
        // headers.
        if (zustand().AnzahlArtikel != kSaetze - 1) state.SkipWithError("nicht alle Artikel geladen");
    }
    state.counters["zeilen"] = fenster.ListView1()->zeilen();
}

// The loads alone, for comparison.
void BM_LadeAlleKunden(benchmark::State& state) {
    Umgebung u;
    // An empty filter and an empty text load every customer; the counter reads the count left by
    // the last load.
    for (auto _ : state) LadeKunden(Kundenfilter(), QString());
    state.counters["zeilen"] = zustand().AnzahlKunden;
}

void BM_LadeAlleArtikel(benchmark::State& state) {
    Umgebung u;
    for (auto _ : state) LadeArtikel(Artikelfilter().sortiere(u"Warengruppe"), 0);
    state.counters["zeilen"] = zustand().AnzahlArtikel;
}

}  // namespace

// Five fixed iterations each; the 50,000-row fixture is built once per benchmark, outside the
// timed loop.
BENCHMARK(BM_LadeAlleKunden)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_LadeAlleArtikel)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_HauptformKundenansicht)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_HauptformArtikelansicht)->Unit(benchmark::kMillisecond)->Iterations(5);
