// "Schnellbeleg" and "Touchtasten für Schnellsuche bearbeiten" through the real touch register: the settings
// entry opens the whole register, which sells and saves; while the cash-receipt obligation or the cash book
// is on, the button is hidden (also at once after the cash book was switched on) and the register opened for
// its keys edits keys and stores no sale.
#include <QCheckBox>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>

#include "core/fenster.h"
#include "datastore/belege.h"
#include "datastore/globaldaten.h"
#include "hauptformfixture.h"
#include "register/zavevoz_kasse.h"
#include "register/zavevoz_kassenbuchkonfigurieren.h"
#include "support/fiskaldienst.h"

using namespace hauptformtest;

namespace {

class SchnellbelegTest : public HauptformFixture {
  protected:
    void SetUp() override {
        HauptformFixture::SetUp();
        LadeGlobaleDaten();
        zustand().GlobalUser = QStringLiteral("Berta");
        fuelleWarengruppen({{"WZ", "Werkzeug"}});
        speichereArtikel({artikel("HA-1", "Hammer", "WZ")});
        Zavevoz_Kasse::TouchSeitenAnfang() = 0;
    }
    void TearDown() override {
        Zavevoz_Kasse::entlade();
        Zavevoz_KassenbuchKonfigurieren::entlade();
        HauptformFixture::TearDown();
    }

    static int belege() {
        if (!IstDatenbankVorhanden(Dateien::Zavevoz)) return 0;
        LadeAuftraege(Belegfilter(), QString());
        return zustand().AnzahlAuftraege;
    }
    static QString einstellung(const char* schluessel) {
        return LeseEinstellung(AnwendungZavevoz, AbschnittDeduziz, QString::fromLatin1(schluessel),
                               QString());
    }
    template <class T>
    static T* kasse(const char* name) {
        T* w = Zavevoz_Kasse::instanz()->findChild<T*>(QString::fromLatin1(name));
        EXPECT_NE(w, nullptr) << name;
        return w;
    }
    // "Touchtasten für Schnellsuche bearbeiten"; `im` runs in the register once it is shown.
    bool touchtasten(const std::function<void()>& im) {
        bool gezeigt = false;
        Fensterbediener bediener(Zavevoz_Kasse::instanz(), [&](int) {
            gezeigt = true;
            im();
        });
        eintrag("artikelstamm", 8)->trigger();
        QApplication::processEvents();
        return gezeigt;
    }

    // The real register; the pick dialog answers the key's article, print dialog and drawer only count.
    OeffnerErsatz<Oeffner<void()>> kasse_{OeffneKasse(), [] { Zavevoz_Kasse::ZeigeKasse(); }};
    OeffnerErsatz<Oeffner<void()>> auswahl_{OeffneArtikelauswahl(), [] {
                                                zustand().GewaehlteArtikelnummer = QStringLiteral("HA-1");
                                                zustand().GewaehlteArtikelbezeichnung =
                                                    QStringLiteral("Hammer");
                                            }};
    int drucke_ = 0, geldladen_ = 0;
    OeffnerErsatz<Oeffner<void()>> druck_{OeffneDruckform(), [this] { ++drucke_; }};
    OeffnerErsatz<Oeffner<void()>> lade_{OeffneGeldlade(), [this] { ++geldladen_; }};
};

}  // namespace

TEST_F(SchnellbelegTest, TouchtastenOeffnenDieGanzeKasseDieVerkauftUndSpeichert) {
    fenster().show();
    ASSERT_FALSE(element("Command36")->isHidden());
    ASSERT_TRUE(touchtasten([&] {
        EXPECT_TRUE(kasse<QCheckBox>("Check1")->isChecked()) << "starts in key editing";
        EXPECT_FALSE(kasse<QLabel>("Sperrhinweis")->isVisible());
        kasse<QCheckBox>("Check1")->click();
        auto* artikel = kasse<QLineEdit>("Text1");
        artikel->setFocus();
        artikel->setText(QStringLiteral("HA-1"));
        taste(artikel, Qt::Key_Return);
        kasse<QPushButton>("Command13")->click();
    }));
    EXPECT_FALSE(Zavevoz_Kasse::instanz()->isVisible());
    EXPECT_EQ(zustand().TouchtastenBearbeiten, Falsch);
    ASSERT_EQ(belege(), 1) << "the sale is stored as an invoice";
    const ZavevozSatz b = std::as_const(zustand().GeladeneAuftraege)[1];
    EXPECT_EQ(b.art, Rechnung);
    EXPECT_EQ(b.zahlart, "Bar");
    EXPECT_DOUBLE_EQ(ZahlVon(b.bruttobetrag), 120);
    EXPECT_EQ(drucke_, 1);
    EXPECT_EQ(geldladen_, 1);
}

TEST_F(SchnellbelegTest, BeiBelegpflichtOderKassenbuchNurDieTasten) {
    struct Fall {
        const char* name;
        std::function<void()> ein, aus;
        const char* grund;
    };
    const Fall faelle[] = {
        {"Kassenbuch", [] { setze("KassenbuchAktiv", "1"); }, [] { setze("KassenbuchAktiv", "0"); },
         "Kassenbuch"},
        {"Belegerteilungspflicht", [] { zustand().Belegerteilungspflicht = Wahr; },
         [] { zustand().Belegerteilungspflicht = Falsch; }, "Belegerteilungspflicht"},
    };
    for (const Fall& f : faelle) {
        f.ein();
        Zavevoz_Hauptform hauptfenster;
        EXPECT_TRUE(hauptfenster.element(QStringLiteral("Command36"))->isHidden()) << f.name;
        ASSERT_TRUE(touchtasten([&] {
            auto* hinweis = kasse<QLabel>("Sperrhinweis");
            EXPECT_TRUE(hinweis->isVisible()) << f.name;
            EXPECT_TRUE(hinweis->text().contains(QString::fromLatin1(f.grund))) << f.name;
            EXPECT_FALSE(kasse<QPushButton>("Command13")->isEnabled()) << f.name;
            EXPECT_FALSE(kasse<QLineEdit>("Text1")->isEnabled()) << f.name;
            EXPECT_FALSE(kasse<QCheckBox>("Check1")->isEnabled()) << f.name;
            // The keys are edited as ever.
            Zavevoz_Kasse::instanz()->taste(2)->click();
            kasse<QPushButton>("Command4")->click();
        })) << f.name;
        EXPECT_EQ(einstellung("KasseTouchArtNr2"), "HA-1") << f.name;
        EXPECT_EQ(belege(), 0) << f.name;
        EXPECT_EQ(drucke_ + geldladen_, 0) << f.name;
        EXPECT_EQ(zustand().TouchtastenBearbeiten, Falsch);
        f.aus();
    }
}

TEST_F(SchnellbelegTest, VerschwindetSobaldKassenbuchOderBelegpflichtEingeschaltetIst) {
    OeffnerErsatz konfiguration(OeffneKassenbuchKonfiguration(),
                                [] { Zavevoz_KassenbuchKonfigurieren::ZeigeKonfiguration(); });
    fenster().show();
    QApplication::processEvents();
    ASSERT_FALSE(element("Command36")->isHidden());

    // "Kassenbuch konfigurieren", the switch ticked: hidden when the window closes, not only at the next
    // start.
    bool gezeigt = false;
    {
        Fensterbediener bediener(Zavevoz_KassenbuchKonfigurieren::instanz(), [&](int) {
            gezeigt = true;
            auto* f = Zavevoz_KassenbuchKonfigurieren::instanz();
            f->findChild<QCheckBox*>(QStringLiteral("check_kassenbuchaktivieren"))->click();
            f->findChild<QPushButton*>(QStringLiteral("cmd_schliessen"))->click();
        });
        dlg().erwarteMeldung(dialoge::Antwort::OK, QStringLiteral("Solange ein Saldo ungleich Null"));
        eintrag("kbmenue", 1)->trigger();
        QApplication::processEvents();
    }
    ASSERT_TRUE(gezeigt);
    EXPECT_EQ(einstellung("KassenbuchAktiv"), "1");
    EXPECT_TRUE(element("Command36")->isHidden());

    // Switched off again (no balance yet): shown again.
    setze("KassenbuchAktiv", "0");
    {
        QDialog fenster2(&fenster());
        fenster2.show();
        QApplication::processEvents();
    }
    QApplication::processEvents();
    EXPECT_FALSE(element("Command36")->isHidden());

    // The receipt obligation as the fiscal configuration sets it: after its window the cash-receipt button
    // reads "Barbeleg erstellen" and "Schnellbeleg" is gone.
    {
        QDialog efsta(&fenster());
        efsta.show();
        QApplication::processEvents();
        zustand().Belegerteilungspflicht = Wahr;
    }
    QApplication::processEvents();
    EXPECT_TRUE(element("Command36")->isHidden());
    EXPECT_EQ(static_cast<QToolButton*>(element("Command22"))->text(), "Barbeleg erstellen");
}
