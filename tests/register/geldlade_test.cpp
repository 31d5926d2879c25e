/*
 * Checks how the cash drawer is pulsed through the port named in the settings. A connected serial
 * pair receives the pulse bytes on its B end, and a write observer records the line settings of
 * each write. The scripted dialogs record any message that is shown. The fixture points numbered
 * ports at a test folder and puts the earlier device pattern back after each test.
 */
#include "register/geldlade.h"

#include <QFile>

#include <vector>

#include "core/einstellungsspeicher.h"
#include "core/fenster.h"
#include "platform/seriell.h"
#include "register/fenster_installieren.h"
#include "support/fixture.h"
#include "support/seriellespaar.h"

namespace {

class Geldlade : public ZavevozTest {
  protected:
    void TearDown() override {
        // Only the pattern found before the first nummernIn call is kept, so several calls within
        // one test still restore the starting pattern.
        if (!vorigesMuster_.isNull()) seriell::setzeGeraetemuster(vorigesMuster_);
        ZavevozTest::TearDown();
    }
    static void setzePort(const QString& text) {
        SchreibeEinstellung(AnwendungZavevoz, AbschnittDeduziz, QStringLiteral("KassenLadenComPort"), text);
    }
    // Numbered ports are the devices "<folder>/port<n-1>".
    void nummernIn(const QString& ordner) {
        const QString alt = seriell::setzeGeraetemuster(ordner + QStringLiteral("/port%1"));
        // Record only the first previous pattern; a later call in a loop would otherwise save the
        // test folder's pattern as the one to restore.
        if (vorigesMuster_.isNull()) vorigesMuster_ = alt;
    }
    // The expected text quotes the setting exactly as written, whether a number such as "7" or a
    // full path.
    static QString meldungstext(const QString& einstellung) {
        return QStringLiteral(
                   "COM Einstellungen für Geldladen-COM Port überprüfen. Kein Öffnen der Geldlade über "
                   "COM-Port ") +
               einstellung + QStringLiteral(" möglich!");
    }

  private:
    QString vorigesMuster_;
};

}  // namespace

TEST_F(Geldlade, ImpulsAufDemEingestelltenPort) {
    SeriellesPaar paar;
    ASSERT_TRUE(paar.laeuft()) << paar.fehler().toStdString();
    // Line A starts at 19200 baud so the later check shows the port was set back as found rather
    // than left at the pulse's 9600 8N1.
    ASSERT_TRUE(paar.setzeLeitungA(19200, 2));
    std::vector<std::optional<seriell::Leitung>> leitungen;
    seriell::setzeSchreibbeobachter([&](const QString&, const std::optional<seriell::Leitung>& l,
                                        const QByteArray&) { leitungen.push_back(l); });
    setzePort(paar.a());
    InstalliereKassenFenster();
    OeffneGeldlade()();
    seriell::setzeSchreibbeobachter(nullptr);
    EXPECT_EQ(paar.liesB(), QByteArray("\x07\x0D", 2));
    ASSERT_EQ(leitungen.size(), 1u);
    EXPECT_EQ(leitungen[0], (seriell::Leitung{9600, seriell::Paritaet::Keine, 8, seriell::Stoppbits::Eins}));
    EXPECT_EQ(paar.leitungA()->baud, 19200) << "closed again, as found";
    OeffneGeldlade()();
    EXPECT_EQ(paar.liesB(), QByteArray("\x07\x0D", 2)) << "every call pulses again";
    EXPECT_TRUE(dlg().aufzeichnung().empty());
    OeffneGeldlade().installiere({});
}

TEST_F(Geldlade, PortnummerAusDerEinstellung) {
    struct Fall {
        const char* einstellung;
        const char* geraet;  // port n is "port<n-1>"
    };
    const Fall faelle[] = {
        {"3", "port2"}, {" 3", "port2"}, {"2.5", "port1"}, {"3.5", "port3"}, {"4,7", "port3"}};
    for (const Fall& f : faelle) {
        SeriellesPaar paar(QString::fromLatin1(f.geraet));
        ASSERT_TRUE(paar.laeuft()) << paar.fehler().toStdString();
        nummernIn(paar.ordner());
        setzePort(QString::fromLatin1(f.einstellung));
        GeldladeOeffnen();
        EXPECT_EQ(paar.liesB(), QByteArray("\x07\x0D", 2)) << f.einstellung;
    }
    EXPECT_TRUE(dlg().aufzeichnung().empty());
}

TEST_F(Geldlade, OhneLadeNichtsUndKeineMeldung) {
    SeriellesPaar paar(QStringLiteral("port0"));
    ASSERT_TRUE(paar.laeuft()) << paar.fehler().toStdString();
    nummernIn(paar.ordner());
    // None of these names a device: "0.4" rounds to zero, and a negative, empty or non-numeric
    // setting selects nothing, so no pulse and no message follow.
    for (const char* e : {"0", "", "COM3", "abc", "-1", "0.4"}) {
        setzePort(QString::fromLatin1(e));
        GeldladeOeffnen();
        EXPECT_EQ(GeldladenGeraet(QString::fromLatin1(e)), std::nullopt) << e;
    }
    EXPECT_EQ(paar.liesB(200), QByteArray());
    EXPECT_TRUE(dlg().aufzeichnung().empty());
}

TEST_F(Geldlade, FehlenderPortMeldetDenEingestelltenText) {
    SeriellesPaar paar;  // the folder only; no port of these names exists
    ASSERT_TRUE(paar.laeuft()) << paar.fehler().toStdString();
    nummernIn(paar.ordner());
    QFile datei(paar.ordner() + QStringLiteral("/keinport"));
    ASSERT_TRUE(datei.open(QIODevice::WriteOnly));
    datei.close();
    // Port 7 is absent from the folder, the path does not exist, the plain file is no serial port,
    // and 40000 finds no device, so each setting yields its own message.
    const QStringList einstellungen = {QStringLiteral("7"), paar.ordner() + QStringLiteral("/fehlt"),
                                       datei.fileName(), QStringLiteral("40000")};
    for (const QString& e : einstellungen) {
        setzePort(e);
        dlg().erwarteMeldung(dialoge::Antwort::OK, meldungstext(e));
        GeldladeOeffnen();
    }
    const auto meldungen = dlg().aufrufe(SkriptDialoge::Art::Meldung);
    ASSERT_EQ(meldungen.size(), 4u);
    for (const auto& m : meldungen) {
        EXPECT_EQ(m.titel, "Hinweis");
        EXPECT_EQ(m.knoepfe, dialoge::Knoepfe::OK);
    }
    EXPECT_EQ(meldungen[0].text, meldungstext("7"));
}

TEST_F(Geldlade, EingerichtetFuerDenKnopfDerKasse) {
    struct Fall {
        const char* einstellung;
        bool eingerichtet;
    };
    // Only an empty setting or zero counts as not set up; "COM3" counts as set up although it
    // reaches no device.
    for (const Fall& f : {Fall{"0", false}, Fall{"", false}, Fall{"3", true}, Fall{"COM3", true}}) {
        setzePort(QString::fromLatin1(f.einstellung));
        EXPECT_EQ(GeldladeEingerichtet(), f.eingerichtet) << f.einstellung;
    }
}
