// Company overview: the two turnover rankings of one year as their buttons run them (read, fold or sum, rank,
// list, TOP-10 chart) over 100,000 invoices and credit notes of 10,000 customers with 200,000 positions of
// 5,000 articles in the keyed documents file; and the ranking procedure alone over the 100,000 documents.
#include <QDate>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include "bench/beispieldaten.h"
#include "bench/datenordner.h"
#include "core/aufzaehlungen.h"
#include "core/listenfeld.h"
#include "core/module1.h"
#include "core/programmzustand.h"
#include "core/uebersichtsbereich.h"
#include "datastore/datenbankdateien.h"
#include "datastore/satzzugriff.h"
#include "datastore/schema.h"
#include "overview/firmenuebersicht.h"
#include "overview/umsatzrangliste.h"
#include "platform/einstellungen.h"

namespace {

constexpr int Belege = 100000;
constexpr int Kunden = 10000;
constexpr int Artikel = 5000;

struct Ranglistendaten {
    QTemporaryDir daten, einstellungen;
    QString vorigeWurzel = einstellungen::wurzel();
    int jahr = QDate::currentDate().year() - 1;
    Ranglistendaten() {
        aktiviere();
        ErstelleZavevozDatenbank();
        datenbank::Verbindung v = OeffneDatenbank(Dateien::Zavevoz);
        datenbank::Transaktion t(v);
        const Datenbankdatei& datei = Katalogdatei(Dateien::Zavevoz);
        satzzugriff::Satzschreiber<ZavevozSatz> belege(v, *datei.tabelle(u"zavevoz"));
        satzzugriff::Satzschreiber<PositionSatz> positionen(v, *datei.tabelle(u"artikel"));
        const QDate erster(jahr, 1, 1);
        for (int i = 1; i <= Belege; ++i) {
            ZavevozSatz b = beleg(i);
            b.auftragsdatum = DatumZeit::aus(erster.addDays(qint64(i - 1) * 365 / Belege), QTime(10, 15));
            b.art = i % 20 == 7 ? Gutschrift : Rechnung;
            b.kundennummer = QString::number(10000 + (qint64(i) * 7919) % Kunden);
            b.firma = QStringLiteral("Firma %1 GmbH").arg(b.kundennummer);
            const double vorzeichen = b.art == Gutschrift ? -1.0 : 1.0;
            double netto = 0;
            for (int p = 1; p <= 2; ++p) {
                PositionSatz s;
                s.auftragsnummer = b.auftragsnummer;
                s.auftragsart = b.art;
                s.auftragsdatum = b.auftragsdatum;
                s.dbPosition = qint16(p);
                const int artikel = int((qint64(i) * 31 + p * 17) % Artikel);
                s.artikelnummer = QStringLiteral("ART%1").arg(artikel, 5, 10, QChar(u'0'));
                s.artikelbezeichnung = QStringLiteral("Schraube M%1 verzinkt").arg(artikel % 24);
                const double menge = 1 + (i * 7 + p) % 9, preis = 9.5 + (artikel * 13) % 400 * 0.25;
                s.menge = menge;
                s.preis = preis;
                s.normalpreis = preis + 0.5;
                s.einkaufspreis = preis - 4;
                s.steuer = 20;
                positionen.schreibe(s);
                netto += menge * preis;
            }
            // Amounts to the cent, as this program stores them; a credit note's are negative.
            b.nettobetrag = vorzeichen * RundeKaufmaennisch(netto, 2);
            b.bruttobetrag = vorzeichen * RundeKaufmaennisch(netto * 1.2, 2);
            b.erloes = vorzeichen * RundeKaufmaennisch(netto * 0.3, 2);
            belege.schreibe(b);
        }
        t.bestaetige();
    }
    ~Ranglistendaten() { einstellungen::setzeWurzel(vorigeWurzel); }
    // The other benchmarks reset the shared state: this data folder again.
    void aktiviere() {
        SetzeZustandZurueck();
        SetzeDatenordner(daten.path());
        zustand().WaehrungsSymbol = QStringLiteral("€");
        einstellungen::setzeWurzel(einstellungen.path());
    }
};

Ranglistendaten& daten() {
    static Ranglistendaten d;
    d.aktiviere();
    return d;
}

// A ranking as its button runs it, again and again; the label says how many rows the list shows.
void rangliste(benchmark::State& state, void (Firmenuebersicht::*knopf)(), const char* was) {
    const int jahr = daten().jahr;
    Firmenuebersicht panel(nullptr, Hauptformdienste{});
    panel.resize(1400, 700);
    for (auto _ : state) {
        zustand().StatistikJahr = jahr;
        (panel.*knopf)();
    }
    state.SetLabel(QString::fromUtf8(was).arg(panel.ListView2()->zeilen()).toStdString());
}

void BM_Rangliste_Kunden(benchmark::State& state) {
    rangliste(state, &Firmenuebersicht::Command30_Click, "100.000 Belege, %1 Kunden in der Liste");
}

void BM_Rangliste_Artikel(benchmark::State& state) {
    rangliste(state, &Firmenuebersicht::Command29_Click, "200.000 Positionen, %1 Artikel in der Liste");
}

// The exchange procedure over one value per document, as the customer ranking ranks them: amounts of
// many values in no order.
void BM_Rangliste_Tauschreihenfolge(benchmark::State& state) {
    std::vector<double> werte;
    werte.reserve(Belege);
    for (int i = 1; i <= Belege; ++i) werte.push_back(double((qint64(i) * 7919) % 100000) / 100.0);
    for (auto _ : state) benchmark::DoNotOptimize(Tauschreihenfolge(werte));
}

}  // namespace

BENCHMARK(BM_Rangliste_Kunden)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_Rangliste_Artikel)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_Rangliste_Tauschreihenfolge)->Unit(benchmark::kMillisecond)->Iterations(3);
