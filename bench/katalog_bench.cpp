// The article catalogue of 300 articles, each with its own 12-megapixel photo (4000×3000 JPEG), as the menu
// writes "Katalog.pdf": the time, and the peak memory above the idle program while it is drawn and written
// (counter "Spitze_MiB": the highest resident set of the process during the catalogue less the one before;
// the goal is at most 400 MiB). The photos (about 1 GiB) are made before the run in a temporary folder and go
// with it.
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <atomic>
#include <thread>
#include <vector>

#include "bench/datenordner.h"
#include "core/aufzaehlungen.h"
#include "core/datensaetze.h"
#include "core/programmzustand.h"
#include "datastore/artikel.h"
#include "datastore/datenbankdateien.h"
#include "datastore/satzzugriff.h"
#include "exchange/katalog.h"
#include "platform/einstellungen.h"

namespace {

constexpr int kArtikel = 300;
constexpr int kBreite = 4000, kHoehe = 3000;

QString& fotoordner() {
    static QString ordner;
    return ordner;
}

QString fotoname(int i) {
    return QStringLiteral("foto%1.jpg").arg(i, 3, 10, QChar(u'0'));
}

// A photo of its own for every article: light and shade with fine grain (as a camera gives it, so that the
// file has a photo's size) and the article's number written into it.
void macheFotos() {
    QDir().mkpath(fotoordner());
    std::vector<int> fehlen;
    for (int i = 1; i <= kArtikel; ++i)
        if (!QFileInfo::exists(QDir(fotoordner()).filePath(fotoname(i)))) fehlen.push_back(i);
    if (fehlen.empty()) return;
    QImage grund(kBreite, kHoehe, QImage::Format_RGB32);
    quint32 zufall = 12345;
    for (int y = 0; y < kHoehe; ++y) {
        QRgb* zeile = reinterpret_cast<QRgb*>(grund.scanLine(y));
        for (int x = 0; x < kBreite; ++x) {
            zufall = zufall * 1664525u + 1013904223u;
            const int korn = int(zufall >> 27) - 16;
            zeile[x] = qRgb(std::clamp(60 + x * 160 / kBreite + korn, 0, 255),
                            std::clamp(90 + y * 120 / kHoehe + korn, 0, 255),
                            std::clamp(140 + ((x / 97 + y / 89) % 7) * 12 + korn, 0, 255));
        }
    }
    std::atomic<std::size_t> naechstes{0};
    auto arbeite = [&] {
        for (std::size_t k = naechstes++; k < fehlen.size(); k = naechstes++) {
            const int i = fehlen[k];
            QImage foto = grund.copy();
            QPainter p(&foto);
            QFont f = p.font();
            f.setPixelSize(400);
            p.setFont(f);
            p.setPen(Qt::white);
            p.drawText(QRect(0, 0, kBreite, kHoehe), Qt::AlignCenter, QStringLiteral("Artikel %1").arg(i));
            p.end();
            const QString ziel = QDir(fotoordner()).filePath(fotoname(i));
            foto.save(ziel + QStringLiteral(".neu"), "JPG", 88);
            QFile::rename(ziel + QStringLiteral(".neu"), ziel);
        }
    };
    // Three at a time: the machine is shared.
    std::vector<std::thread> faeden;
    for (int t = 0; t < 3; ++t) faeden.emplace_back(arbeite);
    for (std::thread& t : faeden) t.join();
}

// Kilobytes of a line of /proc/self/status ("VmRSS", "VmHWM"); 0 where there is none.
qint64 statuswert(const char* name) {
    QFile f(QStringLiteral("/proc/self/status"));
    if (!f.open(QIODevice::ReadOnly)) return 0;
    for (const QByteArray& zeile : f.readAll().split('\n'))
        if (zeile.startsWith(QByteArray(name) + ':'))
            return zeile.mid(qsizetype(qstrlen(name)) + 1).trimmed().split(' ').value(0).toLongLong();
    return 0;
}

// Sets the peak of the resident set back to what is resident now.
bool setzeSpitzeZurueck() {
    QFile f(QStringLiteral("/proc/self/clear_refs"));
    return f.open(QIODevice::WriteOnly) && f.write("5") == 1;
}

struct Katalogumgebung {
    QTemporaryDir daten, einstellungen, fotos;
    QString vorigeWurzel = einstellungen::wurzel();
    Katalogumgebung() {
        fotoordner() = fotos.path();
        SetzeZustandZurueck();
        SetzeDatenordner(daten.path());
        einstellungen::setzeWurzel(einstellungen.path());
        zustand().WaehrungsSymbol = QStringLiteral("€");
        macheFotos();
        const QString web = daten.filePath(QStringLiteral("WEB"));
        QDir().mkpath(web);
        ErstelleArtikelDatenbank();
        datenbank::Verbindung v = OeffneDatenbank(Dateien::Artikel);
        datenbank::Transaktion t(v);
        satzzugriff::Satzschreiber<ArtikelSatz> s(v, ArtikelTabelle::tabelle());
        for (int i = 1; i <= kArtikel; ++i) {
            // The photos are linked into the web folder, not copied.
            QFile::link(QDir(fotoordner()).filePath(fotoname(i)), QDir(web).filePath(fotoname(i)));
            ArtikelSatz a;
            a.artikelnummer = QStringLiteral("K-%1").arg(i, 4, 10, QChar(u'0'));
            a.bezeichnung = QStringLiteral("Gartenstuhl Modell %1 aus wetterfestem Holz").arg(i);
            a.herstellerbezeichnung = QStringLiteral("GS-%1").arg(i);
            a.webtext = QStringLiteral("<p>Bequem und robust, für Terrasse und Garten.</p>");
            a.vk = 49.9 + i;
            a.hek = 30 + i;
            a.bild2 = fotoname(i);
            s.schreibe(a);
        }
        t.bestaetige();
    }
    ~Katalogumgebung() { einstellungen::setzeWurzel(vorigeWurzel); }
};

void BM_Katalog_300Artikel_12MegapixelFotos(benchmark::State& state) {
    Katalogumgebung u;
    Programmzustand& z = zustand();
    double spitzeMiB = 0;
    for (auto _ : state) {
        state.PauseTiming();
        const bool gemessen = setzeSpitzeZurueck();
        const qint64 vorher = statuswert("VmRSS");
        state.ResumeTiming();
        z.AktuelleKatalogart = DetailliertVK;
        KatalogModul::StarteKatalog();
        for (int i = 1; i <= kArtikel; ++i) {
            z.KatalogArtikelnummer = QStringLiteral("K-%1").arg(i, 4, 10, QChar(u'0'));
            KatalogModul::ZeichneKatalogArtikelMitBildern();
        }
        if (!KatalogModul::BeendeKatalog()) state.SkipWithError("Katalog.pdf nicht geschrieben");
        state.PauseTiming();
        if (!gemessen) state.SkipWithError("/proc/self/clear_refs nicht beschreibbar");
        spitzeMiB = std::max(spitzeMiB, double(statuswert("VmHWM") - vorher) / 1024.0);
        state.ResumeTiming();
    }
    state.counters["Spitze_MiB"] = spitzeMiB;
    state.counters["PDF_MiB"] =
        double(QFileInfo(u.daten.filePath(QStringLiteral("Katalog.pdf"))).size()) / 1048576.0;
}
BENCHMARK(BM_Katalog_300Artikel_12MegapixelFotos)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
