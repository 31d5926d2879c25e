#pragma once
// Fixture of the fiscal tests: short waits, an end of the process that throws Prozessende, the fiscal values
// pointing to a local service double, and a fresh status log.

#include <QPushButton>

#include "core/programmzustand.h"
#include "core/prozessende.h"
#include "register/efsta.h"
#include "register/frm_efstaclient.h"
#include "support/fiskaldienst.h"
#include "support/fixture.h"

class RegisterTest : public ZavevozTest {
  protected:
    void SetUp() override {
        ZavevozTest::SetUp();
        vorigeZeiten_ = efstaZeiten();
        efstaZeiten().wartenZwischenVersuchen = 0.003;
        efstaZeiten().wartenVorNeuerStartsignatur = 0.003;
        efstaZeiten().antwortZeitlimitMs = 400;
        vorigesEnde_ = SetzeProzessende([](int code) { throw Prozessende{code}; });
        dienst_ = std::make_unique<Fiskaldienst>();
        Programmzustand& z = zustand();
        z.EFSTAHost = QStringLiteral("127.0.0.1");
        z.EFSTAPort = dienst_->portText();
        z.EFSTAKassennummer = QStringLiteral("1");
        frm_EFSTAClient::instanz()->SetzeLog({});
    }
    void TearDown() override {
        dienst_.reset();
        SetzeProzessende(vorigesEnde_);
        efstaZeiten() = vorigeZeiten_;
        ZavevozTest::TearDown();
    }

    Fiskaldienst& dienst() { return *dienst_; }
    static QString log() { return frm_EFSTAClient::instanz()->LogText(); }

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
