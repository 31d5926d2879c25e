// Sweep over every reader of the program. The source: every road that opens a file to read it goes through
// the one reader (platform/dateileser.h), which opens only a regular file; the layers named in `EigeneLeser`
// read otherwise, each with its reason; the sweep fails on any other. The run: every file way the program
// reads (core/dateiwege.h: the imports, the files a user picks, and the files the table adds) gets a named
// pipe (FIFO), a folder and a file that is gone in its place, through its window where a user meets it: the
// reader comes back at once (a watchdog opens the pipe's other end and fails the sweep when a reader waited
// on it), tells the user, naming the file (a file that is gone: that it is missing), and deletes nothing. A
// reading way of the registry the table does not name fails the sweep.
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <thread>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "core/dateiwege.h"
#include "core/einstellungsexport.h"
#include "core/programmzustand.h"
#include "core/prozessende.h"
#include "datastore/kunden.h"
#include "exchange/importdatei.h"
#include "exchange/importzellen.h"
#include "exchange/zavevoz_artikelimport.h"
#include "exchange/zavevoz_kundenimport.h"
#include "masterdata/artikelbilder.h"
#include "output/mailversand.h"
#include "platform/dateileser.h"
#include "platform/dateischreiber.h"
#include "platform/druck.h"
#include "startup/zavevoz_settings.h"
#include "stock/dokumentenscan.h"
#include "support/fixture.h"
#include "support/testdaten.h"

namespace leserrundgang {

// The layers that read files without the one reader, and why no pipe or folder can stand in the way there.
struct EigenerLeser {
    const char* datei;
    const char* grund;
};
const EigenerLeser EigeneLeser[] = {
    {"platform/dateileser.cpp", "the one reader"},
    {"platform/zip.cpp",
     "libzip opens an archive the program has just written (the backup's test and pruning)"},
    {"platform/seriell.cpp", "the serial port of the cash drawer, no file"},
    {"platform/druckpdf.cpp", "a picture's bytes in memory (QBuffer)"},
};

QString quelle() {
    return QDir::cleanPath(QStringLiteral(ZAVEVOZ_TEST_SUPPORT_DIR "/../../src"));
}

// --- The run ---

enum class Fall { Pipe, Ordner, Verschwunden };

const char* name(Fall f) {
    switch (f) {
        case Fall::Pipe:
            return "Pipe";
        case Fall::Ordner:
            return "Ordner";
        case Fall::Verschwunden:
            return "verschwundene Datei";
    }
    return "";
}

// Records every message and answers it: "Ja" to a question, OK otherwise; a file dialog gets `pfad`.
class Mitschrift final : public dialoge::Dialoge {
  public:
    explicit Mitschrift(QStringList* meldungen, QString* pfad) : meldungen_(meldungen), pfad_(pfad) {}
    dialoge::Antwort meldung(const dialoge::Meldung& m) override {
        meldungen_->append(m.text);
        return m.knoepfe == dialoge::Knoepfe::JaNein ? dialoge::Antwort::Ja : dialoge::Antwort::OK;
    }
    std::optional<QString> eingabe(const dialoge::Eingabe&) override { return std::nullopt; }
    QString dateiOeffnen(const dialoge::Dateiwahl&) override { return *pfad_; }
    QString dateiSpeichern(const dialoge::Dateiwahl&) override { return {}; }
    QString ordnerWaehlen(const QString&, const QString&) override { return {}; }
    std::optional<QFont> schriftWaehlen(const QFont&, const QString&) override { return std::nullopt; }
    std::optional<QColor> farbeWaehlen(const QColor&, const QString&) override { return std::nullopt; }
    QStringList drucker() override { return {}; }
    QString standardDrucker() override { return {}; }
    std::optional<dialoge::Druckerwahl> druckerWaehlen(const dialoge::Druckerwahl&) override {
        return std::nullopt;
    }

  private:
    QStringList* meldungen_;
    QString* pfad_;
};

// While it lives, and once the run takes longer than any reader that does not wait (a few milliseconds; the
// limit is generous), opens the other end of the pipe whenever a reader holds it (a reader waiting in its
// open then reads an end and goes on) and notes that one waited. A reader that only looks at the pipe holds
// it for microseconds, long before the limit.
class Wache {
  public:
    explicit Wache(const QString& pipe) : pipe_(QFile::encodeName(pipe)) {
        faden_ = std::thread([this] {
            const auto beginn = std::chrono::steady_clock::now();
            while (!ende_) {
                std::this_thread::sleep_for(std::chrono::milliseconds(20));
                if (std::chrono::steady_clock::now() - beginn < std::chrono::seconds(3)) continue;
                const int fd = ::open(pipe_.constData(), O_WRONLY | O_NONBLOCK);
                if (fd >= 0) {
                    gewartet_ = true;
                    ::close(fd);
                }
            }
        });
    }
    ~Wache() {
        ende_ = true;
        faden_.join();
    }
    bool gewartet() const { return gewartet_; }

  private:
    QByteArray pipe_;
    std::atomic<bool> ende_{false};
    std::atomic<bool> gewartet_{false};
    std::thread faden_;
};

struct Leser {
    const char* weg;     // the file way's name (Dateiweg::name)
    const char* endung;  // the file name's ending the road takes
    // Reads the file at the path the way the user's road does; returns what a road that returns a reason
    // gave (messages are recorded apart).
    std::function<QString(const QString& pfad)> lies;
    // The folder the road reads from ("": any).
    std::function<QString()> ordner = {};
};

template <class T>
T* kind(QWidget* w, const char* name) {
    T* k = w->findChild<T*>(QString::fromLatin1(name));
    EXPECT_NE(k, nullptr) << name;
    return k;
}

const std::vector<Leser>& Lesetabelle() {
    static const std::vector<Leser> t = {
        {"Kundenimport", ".csv",
         [](const QString&) {
             // "Datei wählen", "Datei analysieren" and "Import starten" of the customer import window.
             Zavevoz_Kundenimport* f = Zavevoz_Kundenimport::instanz();
             f->Form_Load();
             kind<QPushButton>(f, "Command10")->click();
             kind<QPushButton>(f, "Command11")->click();
             f->Command2_Click();
             return QString();
         }},
        {"Lexware-Kundenimport", ".csv",
         [](const QString&) {
             Zavevoz_Kundenimport* f = Zavevoz_Kundenimport::instanz();
             f->Form_Load();
             f->Command12_Click();
             return QString();
         }},
        {"Lexware-Auftragsimport", ".csv",
         [](const QString&) {
             Zavevoz_Kundenimport* f = Zavevoz_Kundenimport::instanz();
             f->Form_Load();
             f->Command1_Click();
             return QString();
         }},
        {"Vorlagenimport", ".csv",
         [](const QString&) {
             // "Datei wählen" and "Datei analysieren" of the article import window.
             Zavevoz_Artikelimport* f = Zavevoz_Artikelimport::instanz();
             f->Form_Load();
             kind<QPushButton>(f, "Command10")->click();
             f->Command11_Click();
             return QString();
         }},
        {"Lexware-Artikelimport", ".csv",
         [](const QString&) {
             Zavevoz_Artikelimport* f = Zavevoz_Artikelimport::instanz();
             f->Form_Load();
             kind<QPushButton>(f, "Command2")->click();
             return QString();
         }},
        {"Zeilenumbruchreparatur", ".csv",
         [](const QString& pfad) {
             QString fehler;
             RepariereZeilenumbrueche(pfad, &fehler);
             return fehler;
         }},
        {"Einstellungsimport", ".reg",
         [](const QString&) {
             // "Einstellungen laden ..." of the program settings window.
             Zavevoz_Settings* f = Zavevoz_Settings::instanz();
             f->show();
             kind<QPushButton>(f, "Command2")->click();
             f->hide();
             return QString();
         }},
        {"Bildauswahl", ".jpg",
         [](const QString& pfad) {
             artikelbild::Bildauftrag a;
             a.quelle = pfad;
             a.artikelnummer = QStringLiteral("4711");
             a.nameAlsBildPruefen = false;  // chosen in the dialog
             return artikelbild::BereiteBildVor(a).fehler;
         }},
        {"Formularbild", ".jpg",
         [](const QString& pfad) {
             druck::Dokument doc;
             doc.OpenDoc();
             doc.Picture(1, 1, 5, 5, pfad);
             return doc.letzterFehler();
         }},
        {"Iconauswahl", ".png",
         [](const QString& pfad) {
             // The web buttons' and the settings window's icons are read by the one reader's picture road.
             QString grund;
             dateileser::liesBild(pfad, &grund, QSize(256, 256));
             return grund;
         }},
        {"Anlagenauswahl", ".pdf",
         [](const QString& pfad) {
             EmailkontoSatz& k = zustand().Emailkonto;
             k.Bee_ativiert = 0;
             k.smtp = QStringLiteral("127.0.0.1:1");
             k.Email = QStringLiteral("buero@muster.at");
             EmailNachrichtSatz& m = zustand().AusgehendeEmail;
             m = {};
             m.email = QStringLiteral("anna@kunde.at");
             m.anhang1 = pfad;
             SendeEmail();
             return QString();
         }},
        {"Druckdokument öffnen", ".vpe",
         [](const QString& pfad) {
             druck::Seitenliste seiten;
             QString fehler;
             druck::LadeVpe(pfad, seiten, fehler);
             return fehler;
         }},
        {"Mailanhang", ".pdf",
         [](const QString& pfad) {
             // The copy of the working file that goes with a mail.
             return dateischreiber::kopiere(dateiweg::Mailanhang, pfad,
                                            zustand().Datenpfad + QStringLiteral("kopie.pdf"));
         }},
        {"Scanseite", ".jpg",
         [](const QString& pfad) {
             // A scanned page printed from the scan window.
             dokumentenscan::DruckeSeite(pfad, nullptr);
             return QString();
         },
         [] {
             QDir().mkpath(dokumentenscan::Scanordner());
             return dokumentenscan::Scanordner();
         }},
    };
    return t;
}

}  // namespace leserrundgang

namespace lr = leserrundgang;

// Every road that reads a file: the one reader, or a layer named with its reason.
TEST(Lesewege, JederLeserNimmtDenEinenWeg) {
    std::map<QString, QString> texte;
    QDirIterator it(lr::quelle(), {QStringLiteral("*.cpp")}, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString pfad = it.next();
        QFile f(pfad);
        if (!f.open(QIODevice::ReadOnly)) continue;
        QStringList zeilen;
        for (const QString& z : QString::fromUtf8(f.readAll()).split(u'\n'))
            zeilen << (z.trimmed().startsWith(QStringLiteral("//")) ? QString() : z);
        texte[QDir(lr::quelle()).relativeFilePath(pfad)] = zeilen.join(u'\n');
    }
    ASSERT_GT(texte.size(), 100u);
    static const QRegularExpression lesen(QStringLiteral(
        "(QIODevice::(ReadOnly|ReadWrite)|QFile::ReadOnly|QImageReader\\s*\\w*\\(\\s*[A-Za-z\"]|"
        "QImage\\s+\\w+\\(\\s*(QString|u\"|\\w*[Pp]fad|\\w*[Dd]atei)|QPixmap\\s+\\w+\\(\\s*(QString|u\"|"
        "\\w*[Pp]fad|\\w*[Dd]atei|Artikelbild)|\\.load\\(\\s*(QString|u\"|\\w*[Pp]fad|\\w*[Dd]atei)|std::"
        "ifstream|\\bfopen\\(|zip_open\\(|"
        "QSettings\\s+\\w+\\(|QFile::copy\\()"));
    std::set<QString> eigene;
    for (const lr::EigenerLeser& e : lr::EigeneLeser) eigene.insert(QString::fromUtf8(e.datei));
    std::set<QString> gefunden;
    QStringList fehler;
    for (const auto& [datei, text] : texte) {
        for (auto m = lesen.globalMatch(text); m.hasNext();) {
            const auto t = m.next();
            if (eigene.count(datei)) {
                gefunden.insert(datei);
                continue;
            }
            fehler << QStringLiteral("%1:%2 liest ohne den einen Leser: %3")
                          .arg(datei)
                          .arg(text.left(t.capturedStart()).count(u'\n') + 1)
                          .arg(t.captured(0));
        }
    }
    for (const QString& e : eigene)
        if (!gefunden.count(e)) fehler << QStringLiteral("%1 liest nicht mehr selbst").arg(e);
    EXPECT_TRUE(fehler.isEmpty()) << fehler.join(u'\n').toStdString();
}

// Every way of the registry that reads a file the user names has its run in the table, and every run is a
// way.
TEST(Lesewege, JederEinlesewegHatSeinenLauf) {
    std::set<QString> laeufe;
    for (const lr::Leser& l : lr::Lesetabelle()) laeufe.insert(QString::fromUtf8(l.weg));
    QStringList fehler;
    std::set<QString> wege;
    for (const Dateiweg* w : AlleDateiwege()) {
        wege.insert(QString::fromUtf8(w->name));
        if (w->richtung == Dateirichtung::Import && !laeufe.count(QString::fromUtf8(w->name)))
            fehler << QStringLiteral("Leseweg %1 hat keinen Lauf im Rundgang").arg(w->name);
    }
    for (const QString& l : laeufe)
        if (!wege.count(l)) fehler << QStringLiteral("Lauf %1 ist kein Dateiweg").arg(l);
    EXPECT_TRUE(fehler.isEmpty()) << fehler.join(u'\n').toStdString();
}

TEST_F(ZavevozTest, LeserBeiPipeOrdnerUndVerschwundenerDatei) {
    QStringList meldungen;
    QString pfad;
    auto vorher = dialoge::setzeDialoge(std::make_unique<lr::Mitschrift>(&meldungen, &pfad));
    const auto vorigesEnde = SetzeProzessende([](int code) { throw Prozessende{code}; });
    testdaten::speichereKunden({[] {
        KundeSatz k;
        k.kundennummer = QStringLiteral("K1");
        k.firma = QStringLiteral("Bleibt GmbH");
        return k;
    }()});
    QTemporaryDir ordner;
    int n = 0;
    for (const lr::Leser& l : lr::Lesetabelle()) {
        for (const lr::Fall f : {lr::Fall::Pipe, lr::Fall::Ordner, lr::Fall::Verschwunden}) {
            SCOPED_TRACE(std::string(l.weg) + ", " + lr::name(f));
            const QString ort = l.ordner ? l.ordner() : ordner.path();
            pfad =
                QDir(ort).filePath(QStringLiteral("datei%1%2").arg(++n).arg(QString::fromLatin1(l.endung)));
            switch (f) {
                case lr::Fall::Pipe:
                    ASSERT_EQ(::mkfifo(QFile::encodeName(pfad).constData(), 0600), 0);
                    break;
                case lr::Fall::Ordner:
                    ASSERT_TRUE(QDir().mkpath(pfad));
                    break;
                case lr::Fall::Verschwunden: {
                    QFile weg(pfad);
                    ASSERT_TRUE(weg.open(QIODevice::WriteOnly));
                    weg.close();
                    ASSERT_TRUE(weg.remove());
                    break;
                }
            }
            meldungen.clear();
            QString grund;
            bool gewartet = false;
            {
                const lr::Wache wache(pfad);
                try {
                    grund = l.lies(pfad);
                } catch (const Prozessende&) {
                    ADD_FAILURE() << "the program ended";
                }
                gewartet = wache.gewartet();
            }
            EXPECT_FALSE(gewartet) << "a reader waited on the pipe";
            const QString gesagt = grund + u'\n' + meldungen.join(u'\n');
            const QString datei = QFileInfo(pfad).fileName();
            EXPECT_TRUE(gesagt.contains(datei) ||
                        (f == lr::Fall::Verschwunden && (gesagt.contains(QStringLiteral("nicht gefunden")) ||
                                                         gesagt.contains(QStringLiteral("nicht vorhanden")))))
                << "told, naming the file: " << gesagt.toStdString();
        }
    }
    // Nothing was deleted.
    int kunden = 0;
    LiesKunden(Kundenfilter(), [&](const KundeSatz& k) {
        ++kunden;
        EXPECT_EQ(k.kundennummer, "K1");
    });
    EXPECT_EQ(kunden, 1);
    Zavevoz_Kundenimport::entlade();
    Zavevoz_Artikelimport::entlade();
    SetzeProzessende(vorigesEnde);
    dialoge::setzeDialoge(std::move(vorher));
}
