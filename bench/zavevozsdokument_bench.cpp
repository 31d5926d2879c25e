// Document output: an invoice with 2,000 positions drawn as an A4 document (table, page breaks, totals) and
// written to the working PDF file.
#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include "bench/beispieldaten.h"
#include "bench/datenordner.h"
#include "core/aufzaehlungen.h"
#include "core/formulardokument.h"
#include "core/programmzustand.h"
#include "output/formulardatei.h"
#include "output/zavevozsdokument.h"
#include "platform/einstellungen.h"

namespace {

// Builds an invoice of 2,000 positions in shared memory only, with no database, then times drawing
// it and writing the working file.
void BM_Zavevozsdokument2000Positionen(benchmark::State& state) {
    QTemporaryDir daten, einstellungen;
    const QString vorigeWurzel = einstellungen::wurzel();
    // Settings root points to a temporary folder until the end of the benchmark, then goes back.
    einstellungen::setzeWurzel(einstellungen.path());
    SetzeZustandZurueck();
    auto& z = zustand();
    SetzeDatenordner(daten.path());
    z.ArbeitsplatzKennung = QStringLiteral("PC1");
    z.MwStSaetze = {0, 0, 10, 20};
    z.WaehrungsSymbol = QStringLiteral("€");
    // One number-range name per kind, stored at index art + 1, so indices 1 to 7 are filled.
    for (qint16 art = 0; art < BelegartAnzahl; ++art)
        z.GeladeneNummernkreise[art + 1].bezeichnung = Belegartname(art);
    z.GeladeneFormularelemente = Standardformular();
    ZavevozSatz& d = z.GeladeneAuftraege[Programmzustand::Arbeitsbeleg];
    d = beleg(1);
    d.art = Rechnung;
    d.rabatt = 50;
    for (int i = 1; i <= 2000; ++i) {
        PositionSatz& p = z.Positionen[i];
        p.auftragsnummer = d.auftragsnummer;
        p.dbPosition = static_cast<qint16>(i);
        // Every 50th position is a Nebenleistung with article number SPED; the rest are
        // Stammartikel.
        p.art = i % 50 == 0 ? Nebenleistung : Stammartikel;
        p.artikelnummer = p.art == Nebenleistung ? QStringLiteral("SPED") : QStringLiteral("ART-%1").arg(i);
        p.artikelbezeichnung =
            QStringLiteral("Schraube Edelstahl M%1 × 40 DIN 912, Packung zu 100 Stück").arg(i % 12 + 3);
        p.einheit = QStringLiteral("Stk");
        p.menge = i % 7 + 1;
        p.preis = 3.5 + i % 40;
        // Every fourth position has a normal price 10 percent above its price.
        p.normalpreis = i % 4 == 0 ? p.preis.zahl().value() * 1.1 : p.preis.zahl().value();
        p.steuer = i % 3 ? 20 : 10;
        // Every 25th position gets an extra text line.
        if (i % 25 == 0)
            p.artikeltext = QStringLiteral("Sonderanfertigung nach Zeichnung, Oberfläche verzinkt.");
        p.lieferdatum = d.auftragsdatum;
    }
    // Matches the 2,000 filled positions.
    z.AnzahlPositionen = 2000;
    const QString datei = Arbeitsdatei();
    for (auto _ : state) {
        if (!ZeichneZavevozsdokument() || !QFileInfo::exists(datei)) state.SkipWithError("nicht geschrieben");
    }
    // Page count is read from the document the last run drew, before it is closed.
    state.counters["Seiten"] = FormularDokument().PageCount();
    FormularDokument().CloseDoc();
    einstellungen::setzeWurzel(vorigeWurzel);
    // Leaves no invoice in the shared state for later benchmarks.
    SetzeZustandZurueck();
}
BENCHMARK(BM_Zavevozsdokument2000Positionen)->Unit(benchmark::kMillisecond);

}  // namespace
