#pragma once
// Fixture of the fiscal tests: short waits, an end of the process that throws Prozessende, the fiscal values
// pointing to a local service double, and a fresh status log.

#include <QApplication>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QPushButton>
#include <QStringList>

#include "core/einstellungsspeicher.h"
#include "core/fenster.h"
#include "core/programmzustand.h"
#include "core/prozessende.h"
#include "platform/system.h"
#include "register/efsta.h"
#include "register/frm_efstaclient.h"
#include "support/fiskaldienst.h"
#include "support/fixture.h"

// Records every file or address the program opens, instead of opening it.
class MerkOeffner : public systemdienste::Oeffner {
  public:
    explicit MerkOeffner(QStringList& ziel) : ziel_(ziel) {}
    bool oeffne(const QString& pfad) override {
        ziel_ << pfad;
        return true;
    }

  private:
    QStringList& ziel_;
};

class RegisterTest : public ZavevozTest {
  protected:
    void SetUp() override {
        ZavevozTest::SetUp();
        vorigeZeiten_ = efstaZeiten();
        efstaZeiten().wartenZwischenVersuchen = 0.003;
        efstaZeiten().wartenVorNeuerStartsignatur = 0.003;
        // Only a dead service misses this limit; a test of the silent service sets a short one itself.
        efstaZeiten().antwortZeitlimitMs = 30000;
        vorigesEnde_ = SetzeProzessende([](int code) { throw Prozessende{code}; });
        dienst_ = std::make_unique<Fiskaldienst>();
        Programmzustand& z = zustand();
        z.EFSTAHost = QStringLiteral("127.0.0.1");
        z.EFSTAPort = dienst_->portText();
        z.EFSTAKassennummer = QStringLiteral("1");
        frm_EFSTAClient::instanz()->SetzeLog({});
    }
    void TearDown() override {
        // The openers a test installed are taken away again.
        for (Oeffner<void()>* o : {&OeffneBarbeleg(), &OeffneEFSTAKonfiguration(), &OeffneBelegnachdruck(),
                                   &OeffneTagesbericht(), &ErstelleNullbeleg()})
            o->installiere({});
        KassenbuchEintragen().installiere({});
        DEPExportieren().installiere({});
        ListeDrucken().installiere({});
        ListeExportieren().installiere({});
        NullbelegRegistrieren().installiere({});
        dienst_.reset();
        SetzeProzessende(vorigesEnde_);
        efstaZeiten() = vorigeZeiten_;
        ZavevozTest::TearDown();
    }

    Fiskaldienst& dienst() { return *dienst_; }
    static QString log() { return frm_EFSTAClient::instanz()->LogText(); }

    static void setze(const QString& schluessel, const QString& wert) {
        SchreibeEinstellung(AnwendungZavevoz, AbschnittDeduziz, schluessel, wert);
    }
    static QString gespeichert(const QString& schluessel) {
        return LeseEinstellung(AnwendungZavevoz, AbschnittDeduziz, schluessel, QStringLiteral("<fehlt>"));
    }

    // Keys as the user types them: press and release, with the character for printable ones.
    static void taste(QWidget* w, int key, const QString& text = {}) {
        QKeyEvent druecken(QEvent::KeyPress, key, Qt::NoModifier, text);
        QApplication::sendEvent(w, &druecken);
        QKeyEvent los(QEvent::KeyRelease, key, Qt::NoModifier, text);
        QApplication::sendEvent(w, &los);
    }
    static void tippe(QWidget* w, const QString& text) {
        for (QChar c : text) taste(w, c.isLetter() ? Qt::Key_A : Qt::Key_1, QString(c));
    }
    // The box loses the focus to another control of its window.
    static void verlasse(QWidget* w) {
        QFocusEvent aus(QEvent::FocusOut, Qt::TabFocusReason);
        QApplication::sendEvent(w, &aus);
    }

    // Clicks the named button of the window at each showing.
    static std::unique_ptr<Fensterbediener> klicke(QWidget* fenster, const char* knopf) {
        return std::make_unique<Fensterbediener>(fenster, [fenster, knopf](int) {
            if (auto* b = fenster->findChild<QPushButton*>(QString::fromLatin1(knopf))) b->click();
        });
    }

  private:
    EFSTAZeiten vorigeZeiten_;
    Prozessendebehandler vorigesEnde_;
    std::unique_ptr<Fiskaldienst> dienst_;
};
