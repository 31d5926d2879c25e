// Touch register over 10,000 articles: adding an article by number to a sale of 98 lines (the article box's
// Enter, through the window), and saving a sale of 99 lines as an invoice ("Drucken und Buchung
// speichern/schließen", with stock booking (1) and without (0); the print dialog and the cash drawer replaced
// by nothing). The save is one write transaction over four files (two without stock): its wall time is
// mostly the disk's syncs of that commit (with stock about 13 data syncs, 6 of the folder and 5 deletions),
// so the save reports what one sync of a written 4 KiB block costs on that disk while it runs ("sync_ms").
#include <QApplication>
#include <QFile>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <vector>

#ifdef Q_OS_UNIX
#include <fcntl.h>
#include <unistd.h>
#endif

#include "bench/datenordner.h"
#include "core/einstellungsspeicher.h"
#include "core/fenster.h"
#include "core/programmzustand.h"
#include "datastore/artikel.h"
#include "datastore/datenbankdateien.h"
#include "datastore/globaldaten.h"
#include "datastore/satzzugriff.h"
#include "platform/dialoge.h"
#include "platform/einstellungen.h"
#include "register/kassenverkauf.h"
#include "register/zavevoz_kasse.h"

namespace {

constexpr int kArtikel = 10000;

// Answers every dialog with its first button and counts them: a benchmark that meets one is broken.
class StilleDialoge : public dialoge::Dialoge {
  public:
    int aufrufe = 0;
    dialoge::Antwort meldung(const dialoge::Meldung& m) override {
        ++aufrufe;
        return dialoge::antworten(m.knoepfe).front();
    }
    std::optional<QString> eingabe(const dialoge::Eingabe&) override { return ++aufrufe, std::nullopt; }
    QString dateiOeffnen(const dialoge::Dateiwahl&) override { return ++aufrufe, QString(); }
    QString dateiSpeichern(const dialoge::Dateiwahl&) override { return ++aufrufe, QString(); }
    QString ordnerWaehlen(const QString&, const QString&) override { return ++aufrufe, QString(); }
    std::optional<QFont> schriftWaehlen(const QFont&, const QString&) override {
        return ++aufrufe, std::nullopt;
    }
    std::optional<QColor> farbeWaehlen(const QColor&, const QString&) override {
        return ++aufrufe, std::nullopt;
    }
    QStringList drucker() override { return {}; }
    QString standardDrucker() override { return {}; }
    std::optional<dialoge::Druckerwahl> druckerWaehlen(const dialoge::Druckerwahl&) override {
        return ++aufrufe, std::nullopt;
    }
};

QString nummer(int i) {
    return QStringLiteral("KA-%1").arg(i, 5, 10, QChar(u'0'));
}

// A data folder with the global settings file and 10,000 own stock articles; the register's openers replaced.
struct Kassendaten {
    QTemporaryDir daten, einstellungen;
    QString vorigeWurzel = einstellungen::wurzel();
    StilleDialoge* dialoge = nullptr;
    Oeffner<void()>::Funktion vorigerDruck, vorigeLade;

    // The QApplication is the benchmark program's own (bench/main.cpp).
    Kassendaten() {
        SetzeZustandZurueck();
        SetzeDatenordner(daten.path());
        einstellungen::setzeWurzel(einstellungen.path());
        auto eigene = std::make_unique<StilleDialoge>();
        dialoge = eigene.get();
        dialoge::setzeDialoge(std::move(eigene));
        LadeGlobaleDaten();
        auto& z = zustand();
        z.GlobalUser = QStringLiteral("Berta");
        z.WannLagerBuchung = 1;
        SchreibeEinstellung(AnwendungZavevoz, AbschnittDeduziz, QStringLiteral("keineNachfrage"), "1");
        ErstelleArtikelDatenbank();
        datenbank::Verbindung v = OeffneDatenbank(Dateien::Artikel);
        datenbank::Transaktion t(v);
        satzzugriff::Satzschreiber<ArtikelSatz> s(v, ArtikelTabelle::tabelle());
        for (int i = 1; i <= kArtikel; ++i) {
            ArtikelSatz a;
            a.artikelnummer = nummer(i);
            a.bezeichnung = QStringLiteral("Kaffeebohnen Hausmischung Nr. %1, 250 g").arg(i);
            a.ean = QStringLiteral("90%1").arg(i, 11, 10, QChar(u'0'));
            a.vk = 2.5 + i % 40;
            a.ek = a.vk.zahl().value() * 0.55;
            a.steuersatz = i % 3 == 0 ? 10 : 20;
            a.lagerartikel = 1;
            a.bestand = 1000;
            s.schreibe(a);
        }
        t.bestaetige();
        vorigerDruck = OeffneDruckform().installiere([] {});
        vorigeLade = OeffneGeldlade().installiere([] {});
    }
    ~Kassendaten() {
        Zavevoz_Kasse::entlade();
        OeffneDruckform().installiere(std::move(vorigerDruck));
        OeffneGeldlade().installiere(std::move(vorigeLade));
        dialoge::setzeDialoge(nullptr);
        einstellungen::setzeWurzel(vorigeWurzel);
        SetzeZustandZurueck();
    }

    // The register opened with a sale of n lines (articles 1..n).
    static Zavevoz_Kasse* oeffne(int n) {
        Zavevoz_Kasse* k = Zavevoz_Kasse::instanz();
        k->Form_Load();
        k->show();
        for (int i = 1; i <= n; ++i) {
            kasse::Artikel artikel{nummer(i), QStringLiteral("Kaffeebohnen"), 2.5 + i % 40, 1.5, 20};
            kasse::BucheArtikel(artikel, 1);
        }
        k->ListeKassenPositionen();
        QApplication::processEvents();
        return k;
    }
};

// Median milliseconds of writing 4 KiB into a file of the folder and syncing it (0 where not measured).
double syncMs(const QString& ordner) {
#ifdef Q_OS_UNIX
    const QByteArray pfad = QFile::encodeName(ordner + QStringLiteral("/sync.probe"));
    const int fd = ::open(pfad.constData(), O_RDWR | O_CREAT, 0600);
    if (fd < 0) return 0;
    std::vector<double> ms;
    char block[4096];
    for (int i = 0; i < 15; ++i) {
        std::fill(std::begin(block), std::end(block), char(i));
        const auto anfang = std::chrono::steady_clock::now();
        if (::pwrite(fd, block, sizeof block, 0) == sizeof block) ::fdatasync(fd);
        ms.push_back(
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - anfang).count());
    }
    ::close(fd);
    ::unlink(pfad.constData());
    std::nth_element(ms.begin(), ms.begin() + ms.size() / 2, ms.end());
    return ms[ms.size() / 2];
#else
    Q_UNUSED(ordner);
    return 0;
#endif
}

void enter(QLineEdit* feld) {
    QKeyEvent e(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
    QApplication::sendEvent(feld, &e);
}

void BM_KasseArtikelHinzufuegen(benchmark::State& state) {
    Kassendaten daten;
    Zavevoz_Kasse* k = Kassendaten::oeffne(98);
    auto* text1 = k->findChild<QLineEdit*>(QStringLiteral("Text1"));
    for (auto _ : state) {
        text1->setText(nummer(5000));
        enter(text1);
        state.PauseTiming();
        if (std::as_const(zustand().Positionen)[99].artikelnummer != nummer(5000))
            state.SkipWithError("nicht hinzugefügt");
        kasse::LoescheZeile(99);
        k->ListeKassenPositionen();
        state.ResumeTiming();
    }
    if (daten.dialoge->aufrufe != 0) state.SkipWithError("ein Dialog kam");
    state.SetLabel("Nummer + Enter, 98 Zeilen, 10000 Artikel");
}
BENCHMARK(BM_KasseArtikelHinzufuegen)->Unit(benchmark::kMillisecond)->MinTime(2.0);

void BM_KasseSpeichern(benchmark::State& state) {
    Kassendaten daten;
    const double syncVorher = syncMs(daten.daten.path());
    const bool lager = state.range(0) == 1;
    zustand().WannLagerBuchung = lager ? 1 : 0;
    for (auto _ : state) {
        state.PauseTiming();
        Zavevoz_Kasse* k = Kassendaten::oeffne(99);
        auto* speichern = k->findChild<QPushButton*>(QStringLiteral("Command13"));
        state.ResumeTiming();
        speichern->click();
        state.PauseTiming();
        if (k->isVisible()) state.SkipWithError("nicht gespeichert");
        Zavevoz_Kasse::entlade();
        state.ResumeTiming();
    }
    if (daten.dialoge->aufrufe != 0) state.SkipWithError("ein Dialog kam");
    state.counters["sync_ms"] = (syncVorher + syncMs(daten.daten.path())) / 2;
    state.SetLabel(lager ? "99 Zeilen, Rechnungsnummer und Lagerbuchung" : "99 Zeilen, Rechnungsnummer");
}
BENCHMARK(BM_KasseSpeichern)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->MinTime(2.0);

}  // namespace
