// Database layer: writing and loading 100,000 document rows, plain and keyed.
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include "core/datensaetze.h"
#include "core/programmzustand.h"
#include "datastore/datenbankdateien.h"
#include "datastore/satzzugriff.h"

namespace {

constexpr int kZeilen = 100000;

ZavevozSatz beispiel(int i) {
    ZavevozSatz z;
    z.auftragsnummer = QStringLiteral("RE2026%1").arg(i, 6, 10, QChar(u'0'));
    z.art = 1;
    z.bearbeiter = QStringLiteral("Tessmoor");
    z.auftragsdatum = DatumZeit::aus(QDate(2026, 1, 1).addDays(i % 365), QTime(10, 15, 0));
    z.faelligkeitsdatum = DatumZeit::aus(QDate(2026, 1, 15).addDays(i % 365));
    z.erstellt = z.auftragsdatum;
    z.geaendert = z.auftragsdatum;
    z.bruttobetrag = 120.0 + i % 97;
    z.nettobetrag = 100.0 + i % 97;
    z.erloes = 40.0;
    z.header = QStringLiteral(
        "Vielen Dank für Ihren Auftrag. Wir erlauben uns, Ihnen folgende Leistungen zu verrechnen:");
    z.footer = QStringLiteral("Zahlbar innerhalb von 14 Tagen ohne Abzug.");
    z.zahlungsbedingungen = QStringLiteral("14 Tage netto");
    z.zahlart = QStringLiteral("Banküberweisung");
    z.kundennummer = QString::number(10000 + i % 5000);
    z.vorname = QStringLiteral("Maria");
    z.nachname = QStringLiteral("Müller");
    z.firma = QStringLiteral("Müller & Söhne GmbH");
    z.postleitzahl = QStringLiteral("1010");
    z.ort = QStringLiteral("Wien");
    z.strasse = QStringLiteral("Hauptstraße 1");
    z.land = QStringLiteral("Österreich");
    z.uid = QStringLiteral("ATU12345678");
    z.steuerbar = 1;
    z.beleghistory = QStringLiteral("\r\ngedruckt am 07.03.2026 14:05:09");
    z.email = QStringLiteral("office@example.at");
    return z;
}

struct Ordner {
    QTemporaryDir dir;
    Ordner(bool geschuetzt) {
        SetzeZustandZurueck();
        zustand().Datenpfad = dir.path() + u'/';
        if (!geschuetzt) zustand().Datenbankschluessel.clear();
        ErstelleZavevozDatenbank();
    }
};

void schreibe(int anzahl) {
    datenbank::Verbindung v = OeffneDatenbank(Dateien::Zavevoz);
    datenbank::Transaktion t(v);
    satzzugriff::Satzschreiber<ZavevozSatz> s(v, *Katalogdatei(Dateien::Zavevoz).tabelle(u"zavevoz"));
    for (int i = 1; i <= anzahl; ++i) s.schreibe(beispiel(i));
    t.bestaetige();
}

int lade(bool sortiert = true) {
    auto& liste = zustand().GeladeneAuftraege;
    liste.leeren();
    datenbank::Verbindung v = OeffneDatenbank(Dateien::Zavevoz);
    datenbank::Abfrage a =
        v.bereite(sortiert ? u"SELECT * FROM zavevoz ORDER BY auftragsdatum" : u"SELECT * FROM zavevoz");
    const satzzugriff::Satzleser<ZavevozSatz> leser(a);
    liste.reserviere(kZeilen);
    int i = 0;
    while (a.schritt()) leser.lies(a, liste[++i]);
    return i;
}

void BM_Einfuegen(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        Ordner o(state.range(0) != 0);
        state.ResumeTiming();
        schreibe(kZeilen);
    }
    state.SetLabel(state.range(0) ? "verschluesselt" : "ohne Schluessel");
}

void BM_LadenInSaetze(benchmark::State& state) {
    Ordner o(state.range(0) != 0);
    schreibe(kZeilen);
    for (auto _ : state) benchmark::DoNotOptimize(lade(state.range(1) != 0));
    state.SetLabel(QStringLiteral("%1, %2")
                       .arg(state.range(0) ? "verschluesselt" : "ohne Schluessel",
                            state.range(1) ? "nach Datum sortiert" : "unsortiert")
                       .toStdString());
}

}  // namespace

BENCHMARK(BM_Einfuegen)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(2);
BENCHMARK(BM_LadenInSaetze)->ArgsProduct({{0, 1}, {0, 1}})->Unit(benchmark::kMillisecond)->Iterations(10);
