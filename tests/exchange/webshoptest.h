/*
 * SetUp shortens the FTP limits and the retry pause and installs a recording opener; TearDown
 * unloads the window and puts each of them back, so a value one test changes does not reach the
 * next. The helpers write the account to the settings, save articles, create files in the web
 * folder, load the window once and find its widgets by object name.
 */
#pragma once
// Fixture of the web-shop tests: short FTP time limits and retry pause, a recording opener instead of the
// desktop, the FTP account in the settings, articles in the article file and picture files in the web folder.

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QKeyEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QStringList>

#include "core/einstellungsspeicher.h"
#include "core/programmzustand.h"
#include "datastore/artikel.h"
#include "datastore/globaldaten.h"
#include "exchange/webshop.h"
#include "exchange/zavevoz_webshop.h"
#include "platform/system.h"
#include "support/fixture.h"
#include "support/ftpdienst.h"

// Records every file or address the program opens, instead of opening it.
class WebshopMerkOeffner : public systemdienste::Oeffner {
  public:
    // Keeps a reference to the fixture's list, so the list must outlive the opener; SetUp passes
    // geoeffnet_.
    explicit WebshopMerkOeffner(QStringList& ziel) : ziel_(ziel) {}
    bool oeffne(const QString& pfad) override {
        ziel_ << pfad;
        // Reports success without opening anything.
        return true;
    }

  private:
    QStringList& ziel_;
};

class WebshopTest : public ZavevozTest {
  protected:
    // The previous limits are saved before any change so that TearDown can restore them.
    void SetUp() override {
        ZavevozTest::SetUp();
        vorigeZeiten_ = webshop::FtpZeiten();
        vorigePause_ = webshop::Wiederholpause();
        webshop::FtpZeiten().verbindungMs = 3000;
        webshop::FtpZeiten().antwortMs = 1500;
        // A tiny pause keeps the five-attempt cases fast.
        webshop::Wiederholpause() = 0.003;
        systemdienste::setzeOeffner(std::make_unique<WebshopMerkOeffner>(geoeffnet_));
        QDir(datenordner()).mkpath(QStringLiteral("WEB"));
        QDir(datenordner()).mkpath(QStringLiteral("WEB_BilderBackup"));
    }
    void TearDown() override {
        // Unloads the window before the opener and the limits are reset.
        Zavevoz_Webshop::entlade();
        systemdienste::setzeOeffner(nullptr);
        webshop::FtpZeiten() = vorigeZeiten_;
        webshop::Wiederholpause() = vorigePause_;
        ZavevozTest::TearDown();
    }

    static void setze(const QString& schluessel, const QString& wert) {
        SchreibeEinstellung(AnwendungZavevoz, AbschnittDeduziz, schluessel, wert);
    }
    static QString gespeichert(const QString& schluessel) {
        // A missing key reads as <fehlt>, so assertions can tell an absent value from an empty
        // one.
        return LeseEinstellung(AnwendungZavevoz, AbschnittDeduziz, schluessel, QStringLiteral("<fehlt>"));
    }
    // The account of the test server, with the host folder given.
    static void konto(const Ftpdienst& dienst, const QString& hostordner, const QString& kennwort = {}) {
        setze(QStringLiteral("FTP_Server"), dienst.server());
        setze(QStringLiteral("FTP_HostOrdner"), hostordner);
        setze(QStringLiteral("FTP_login"), dienst.benutzer());
        // An empty kennwort means the server's correct password; pass another one to test a
        // refused login.
        setze(QStringLiteral("FTP_password"), kennwort.isEmpty() ? dienst.kennwort() : kennwort);
    }

    // At most four picture names go into bild1 to bild4, and any beyond that are ignored; a failed
    // save fails the test, but ASSERT returns only from this helper.
    static void artikel(const QString& nummer, qint16 web, qint16 gesperrt, const QString& webtext = {},
                        const QStringList& bilder = {}) {
        ArtikelSatz a;
        a.artikelnummer = nummer;
        a.bezeichnung = QStringLiteral("Artikel ") + nummer;
        a.web = web;
        a.gesperrt = gesperrt;
        a.webtext = webtext;
        QString* felder[] = {&a.bild1, &a.bild2, &a.bild3, &a.bild4};
        for (int i = 0; i < bilder.size() && i < 4; ++i) *felder[i] = bilder[i];
        ASSERT_TRUE(SpeichereArtikel(a, false));
    }

    // A file in the web folder.
    void bild(const QString& name, const QByteArray& inhalt = QByteArrayLiteral("\xff\xd8\xff\xe0 jpeg")) {
        // Writes into WEB below the data folder; a failed open aborts only this helper.
        QFile f(datenordner() + QStringLiteral("WEB/") + name);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(inhalt);
    }

    Zavevoz_Webshop* fenster() {
        auto* f = Zavevoz_Webshop::instanz();
        // Form_Load runs only on first use in each test, so later lookups see the same loaded
        // window.
        if (!geladen_) {
            f->Form_Load();
            geladen_ = true;
        }
        return f;
    }
    template <class T = QWidget>
    T* element(const char* name) {
        return fenster()->findChild<T*>(QString::fromLatin1(name));
    }
    QPushButton* knopf(const char* name) { return element<QPushButton>(name); }
    QString protokoll() { return element<QPlainTextEdit>("RichTextBox1")->toPlainText(); }

    // Keys as the user types them: press and release, with the character.
    static void tippe(QWidget* w, const QString& text) {
        for (const QChar c : text) {
            // Each character is sent as Key_A with its own text, so the box inserts the given
            // character whatever the key code.
            QKeyEvent druecken(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, QString(c));
            QApplication::sendEvent(w, &druecken);
            QKeyEvent los(QEvent::KeyRelease, Qt::Key_A, Qt::NoModifier, QString(c));
            QApplication::sendEvent(w, &los);
        }
    }

    QStringList geoeffnet_;

  private:
    netz::FtpOptionen vorigeZeiten_;
    // Only a default until SetUp overwrites it.
    double vorigePause_ = 30;
    bool geladen_ = false;
};
