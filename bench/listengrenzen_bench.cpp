// Lists beyond the room of their record arrays: the customer view and the customer pick dialog over 100,001
// stored customers (each shows the 49,999 it holds and says so), the accounting export of all 100,001
// customers (shown in its window and written as its file), and the cash book's year of 10,050 entries (every
// row). Goals on the development machine: each window under 1 s, each export under 2 s.
#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QDate>
#include <QFile>
#include <QLabel>
#include <QRadioButton>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include "bench/datenordner.h"
#include "core/datensaetze.h"
#include "core/fenster.h"
#include "core/listenfeld.h"
#include "core/listentabelle.h"
#include "core/programmzustand.h"
#include "datastore/datenbankdateien.h"
#include "datastore/kunden.h"
#include "datastore/satzzugriff.h"
#include "mainwindow/listenexport.h"
#include "mainwindow/zavevoz_hauptform.h"
#include "masterdata/zavevoz_kundens.h"
#include "overview/zavevoz_bmd.h"
#include "platform/einstellungen.h"
#include "register/zavevoz_kassenbuch.h"

namespace {

constexpr int kKunden = 100001;
constexpr int kKassenbuch = 10050;

KundeSatz kunde(int i) {
    static const char* const orte[] = {"Wien",      "Graz",       "Linz",   "Salzburg",
                                       "Innsbruck", "Klagenfurt", "Villach"};
    static const char* const namen[] = {"Gruber", "Huber", "Bauer", "Wagner", "Müller", "Pichler", "Steiner"};
    KundeSatz k;
    k.kundennummer = QString::number(10000 + i);
    k.firma = QStringLiteral("%1 %2 GmbH").arg(QString::fromUtf8(namen[i % 7])).arg(i % 1000);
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
    k.bemerkung = QStringLiteral("Stammkunde seit %1").arg(2000 + i % 25);
    return k;
}

struct Umgebung {
    QTemporaryDir daten, einstellungen;
    QString vorigeWurzel = einstellungen::wurzel();
    Umgebung() {
        SetzeZustandZurueck();
        SetzeDatenordner(daten.path());
        einstellungen::setzeWurzel(einstellungen.path());
    }
    void kunden() {
        ErstelleKundenDatenbank();
        datenbank::Verbindung v = OeffneDatenbank(Dateien::Kunden);
        datenbank::Transaktion t(v);
        satzzugriff::Satzschreiber<KundeSatz> s(v, KundenTabelle::tabelle());
        for (int i = 1; i <= kKunden; ++i) s.schreibe(kunde(i));
        t.bestaetige();
    }
    void kassenbuch() {
        datenbank::Verbindung v = OeffneOderErstelleDatenbank(Dateien::Kassenbuch);
        datenbank::Transaktion t(v);
        datenbank::Abfrage a = v.bereite(
            u"INSERT INTO Kassenbuch (Zavevozsnummer, Belegdatum, Zugang, Abgang, Saldo, Buchungstext, "
            u"Buchungstext_Zusatz, Benutzer, Reserve1) VALUES (?, ?, ?, 0, ?, ?, '', 'Anna', '')");
        const QDate beginn(QDate::currentDate().year(), 1, 1);
        for (int i = 1; i <= kKassenbuch; ++i) {
            a.bindeAlle({QStringLiteral("RE%1").arg(i),
                         beginn.addDays(i * 300 / kKassenbuch).toString(QStringLiteral("dd.MM.yyyy")), 12.5,
                         12.5 * i, QStringLiteral("Barverkauf %1").arg(i)});
            a.ausfuehren();
        }
        t.bestaetige();
    }
    ~Umgebung() {
        einstellungen::setzeWurzel(vorigeWurzel);
        SetzeZustandZurueck();
    }
};

// Until the window is on the screen with its first rows painted.
void zeige(QWidget* w) {
    w->show();
    QApplication::processEvents();
    benchmark::DoNotOptimize(w->grab());
}

// The view switch of the customer view: the load (the 49,999 the list holds, the others counted), the list,
// the notice and the status bar, painted.
void BM_Kundenansicht100001(benchmark::State& state) {
    Umgebung u;
    u.kunden();
    Zavevoz_Hauptform fenster;
    zeige(&fenster);
    for (auto _ : state) {
        fenster.Command12_Click();
        zeige(&fenster);
        if (fenster.ListView1()->zeilen() != Programmzustand::Arbeitskunde - 1 ||
            fenster.Label6()->text().isEmpty())
            state.SkipWithError("die Liste sagt nicht, dass sie gekürzt ist");
    }
    state.counters["zeilen"] = fenster.ListView1()->zeilen();
}

// The customer pick dialog opened with an empty search, until its rows and the notice are painted.
void BM_Kundenauswahl100001(benchmark::State& state) {
    Umgebung u;
    u.kunden();
    int zeilen = 0;
    for (auto _ : state) {
        Zavevoz_KundenS* d = Zavevoz_KundenS::instanz();
        d->Form_Load();
        zeige(d);
        zeilen = d->findChild<QAbstractItemView*>(QStringLiteral("ListView1"))->model()->rowCount();
        state.PauseTiming();
        Zavevoz_KundenS::entlade();
        state.ResumeTiming();
    }
    state.counters["zeilen"] = zeilen;
}

// "Kunden anzeigen" and "Kunden exportieren" of the accounting export: every customer read from the file,
// shown, and the file written (the file dialog answered at once).
void BM_BmdKundenexport100001(benchmark::State& state) {
    Umgebung u;
    u.kunden();
    const QString pfad = u.daten.filePath(QStringLiteral("KundenTovikBMD.csv"));
    OeffnerErsatz<Oeffner<bool(const Listentabelle&, QString&)>> export_(
        ListeExportieren(), [&](const Listentabelle& liste, QString& name) {
            name = pfad;
            QFile f(pfad);
            return f.open(QIODevice::WriteOnly) && f.write(ListenCsvDaten(liste)) > 0;
        });
    qint64 bytes = 0;
    for (auto _ : state) {
        Zavevoz_BMD* d = Zavevoz_BMD::instanz();
        zeige(d);
        d->cmd_kundenanzeigen_Click();
        d->cmd_kundenexportieren_Click();
        bytes = QFile(pfad).size();
        if (d->ListView1()->zeilen() != kKunden) state.SkipWithError("nicht jeder Kunde in der Liste");
        state.PauseTiming();
        Zavevoz_BMD::entlade();
        state.ResumeTiming();
    }
    state.counters["bytes"] = double(bytes);
}

// The cash book's year view over 10,050 entries of this year: every row, scrolled to the newest.
void BM_KassenbuchJahr10050(benchmark::State& state) {
    Umgebung u;
    u.kassenbuch();
    Zavevoz_Kassenbuch* f = Zavevoz_Kassenbuch::instanz();
    f->Form_Load();
    zeige(f);
    auto* jahr = f->findChild<QRadioButton*>(QStringLiteral("Option3"));
    auto* monat = f->findChild<QRadioButton*>(QStringLiteral("Option2"));
    int zeilen = 0;
    for (auto _ : state) {
        jahr->click();
        zeige(f);
        zeilen = f->findChild<Listenfeld*>(QStringLiteral("Listview1"))->zeilen();
        state.PauseTiming();
        monat->click();
        state.ResumeTiming();
    }
    if (zeilen != kKassenbuch) state.SkipWithError("nicht jede Buchung in der Liste");
    state.counters["zeilen"] = zeilen;
    Zavevoz_Kassenbuch::entlade();
}

}  // namespace

BENCHMARK(BM_Kundenansicht100001)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_Kundenauswahl100001)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_BmdKundenexport100001)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_KassenbuchJahr10050)->Unit(benchmark::kMillisecond)->Iterations(5);
