#pragma once
// The fixture of the start tests: Main runs as in a new process (the process end becomes an exception), with
// a program folder of its own holding a stand-in program file, a private single-instance lock and the main
// window replaced by a recorder.

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <memory>

#include "core/einstellungsspeicher.h"
#include "core/fenster.h"
#include "core/programmzustand.h"
#include "core/prozessende.h"
#include "platform/datenbank.h"
#include "platform/einstellungen.h"
#include "register/efsta.h"
#include "register/frm_efstaclient.h"
#include "startup/start.h"
#include "support/fixture.h"
#include "testhilfen.h"

inline void setze(const QString& schluessel, const QString& wert) {
    SchreibeEinstellung(AnwendungZavevoz, AbschnittDeduziz, schluessel, wert);
}

inline QString lies(const QString& schluessel) {
    return LeseEinstellung(AnwendungZavevoz, AbschnittDeduziz, schluessel, QStringLiteral("<fehlt>"));
}

// Whether the file opens only with the key.
inline bool verschluesselt(const QString& pfad, const QString& schluessel) {
    try {
        datenbank::Verbindung ohne(pfad);
        ohne.einzelwert(u"SELECT count(*) FROM sqlite_master");
        return false;
    } catch (const datenbank::Fehler&) {
    }
    datenbank::Verbindung mit(pfad, schluessel);
    mit.einzelwert(u"SELECT count(*) FROM sqlite_master");
    return mit.verschluesselt();
}

class StartTest : public ZavevozTest {
  protected:
    void SetUp() override {
        ZavevozTest::SetUp();
        ASSERT_TRUE(programm_.isValid() && sperren_.isValid());
        programmordner_ = QDir::toNativeSeparators(programm_.path());
        schreibeDatei(programmdatei(), QByteArray("\x7f"
                                                  "ELF stand-in"));
        Startumgebung& u = startumgebung();
        vorigeUmgebung_ = u;
        u.programmordner = programmordner_;
        u.programmdatei = programmdatei();
        u.befehlszeile = QString();
        u.sperrordner = sperren_.path();
        vorigesEnde_ = SetzeProzessende([](int code) { throw Prozessende{code}; });
        hauptform_ = std::make_unique<OeffnerErsatz<Oeffner<void()>>>(OeffneHauptform(), [this] {
            hauptformGezeigt_ = true;
            zustandBeiHauptform_ = std::make_unique<Programmzustand>(zustand());
        });
        vorigeZeiten_ = efstaZeiten();
        efstaZeiten().wartenZwischenVersuchen = 0.003;
        efstaZeiten().antwortZeitlimitMs = 30000;  // only a dead service misses it
        frm_EFSTAClient::instanz()->SetzeLog({});
    }
    void TearDown() override {
        efstaZeiten() = vorigeZeiten_;
        hauptform_.reset();
        SetzeProzessende(vorigesEnde_);
        startumgebung() = vorigeUmgebung_;
        frm_EFSTAClient::instanz()->hide();
        einstellungen::setzeMeldeweg({});
        datenbank::setzeDateistoerung({});
        ZavevozTest::TearDown();
    }

    // Runs Main as in a new process and gives its exit code.
    int starte() {
        SetzeZustandZurueck();
        try {
            Main();
        } catch (const Prozessende& ende) {
            return ende.code;
        }
    }

    QString programmdatei() const { return programmordner_ + QDir::separator() + Programmdateiname(); }
    QString programmordner() const { return programmordner_ + QDir::separator(); }

    QTemporaryDir programm_;
    QTemporaryDir sperren_;
    QString programmordner_;
    bool hauptformGezeigt_ = false;
    std::unique_ptr<Programmzustand> zustandBeiHauptform_;

  private:
    Startumgebung vorigeUmgebung_;
    Prozessendebehandler vorigesEnde_;
    std::unique_ptr<OeffnerErsatz<Oeffner<void()>>> hauptform_;
    EFSTAZeiten vorigeZeiten_;
};
