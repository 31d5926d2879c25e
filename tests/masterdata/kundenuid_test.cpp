// The EU VAT-number check of the customer editor against a local stand-in of the check page, and the plain
// rules behind it.

#include <QDir>
#include <QElapsedTimer>
#include <QLabel>
#include <QLoggingCategory>
#include <QToolButton>
#include <QWebEnginePage>
#include <QWebEngineView>

#include "core/einstellungsspeicher.h"
#include "core/twips.h"
#include "masterdata/uidpruefung.h"
#include "platform/browser.h"
#include "support/uiddienst.h"
#include "support/wartebeobachtung.h"

#include "kundenformtest.h"

namespace {

const QString Pfad = QStringLiteral("/taxation_customs/vies/vatResponse.html");

// The web engine (Chromium inside Qt WebEngine) is not built for the sanitizers and reports its own
// allocations: the tests that show a page skip there; the others cover the check's rules.
#if defined(__SANITIZE_ADDRESS__)
#define OHNE_WEBENGINE_UNTER_ASAN() GTEST_SKIP() << "Die Web-Engine läuft nicht unter dem AddressSanitizer."
#else
#define OHNE_WEBENGINE_UNTER_ASAN() (void)0
#endif

class Kundenuid : public Kundenform {
  protected:
    void SetUp() override {
        Kundenform::SetUp();
        QLoggingCategory::setFilterRules(QStringLiteral("qt.webenginecontext*=false"));
        ASSERT_TRUE(dienst.laeuft());
        SchreibeEinstellung(AnwendungZavevoz, AbschnittDeduziz, uidpruefung::Einstellung,
                            dienst.startseite());
        wartezeitVorher = uidpruefung::Wartezeit();
    }
    void TearDown() override {
        uidpruefung::Wartezeit() = wartezeitVorher;
        Kundenform::TearDown();
    }
    // A page that the panel shows is loaded before this returns.
    void pruefe(const QString& uid) {
        tabs()->setCurrentIndex(1);
        ersetze(text("Text27"), uid);
        bool geladen = false;
        const auto v = QObject::connect(panel(), &browser::Ansicht::ladenBeendet, [&] { geladen = true; });
        kind<QToolButton>("Command8")->click();
        if (panelOffen()) {
            EXPECT_TRUE(warteBis(geladen)) << uid.toStdString();
        }
        QObject::disconnect(v);
    }
    // Processes events until the flag is set or 20 seconds have passed (the web engine starts up first).
    static bool warteBis(const bool& fertig) {
        QElapsedTimer uhr;
        uhr.start();
        while (!fertig && uhr.elapsed() < 20000) QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
        return fertig;
    }
    browser::Ansicht* panel() { return kind<browser::Ansicht>("WebBrowser1"); }
    QWebEnginePage* seite() { return panel()->findChild<QWebEngineView*>()->page(); }
    QString panelText() {
        QString text;
        bool da = false;
        seite()->toPlainText([&](const QString& t) {
            text = t;
            da = true;
        });
        warteBis(da);
        return text;
    }
    bool panelOffen() { return panel()->isVisible() && panel()->width() > 0; }
    QLabel* hinweis() { return kind<QLabel>("lblUidHinweis"); }

    Uiddienst dienst;
    int wartezeitVorher = 0;
};

}  // namespace

TEST_F(Kundenuid, GueltigeNummerWirdImEditorGezeigt) {
    OHNE_WEBENGINE_UNTER_ASAN();
    oeffne();
    EXPECT_FALSE(panel()->erstellt());
    tabs()->setCurrentIndex(1);
    pruefe("ATU12345678");
    ASSERT_EQ(dienst.anfragen(), QStringList{Pfad + "?memberStateCode=AT&number=U12345678"});
    ASSERT_TRUE(panelOffen());
    EXPECT_EQ(panel()->size(), QSize(TwipsZuPixel(5400), TwipsZuPixel(4200)));
    const QString inhalt = panelText();
    EXPECT_TRUE(inhalt.contains("Yes, valid VAT number")) << inhalt.toStdString();
    EXPECT_TRUE(inhalt.contains("Muster Handels GmbH"));
    EXPECT_FALSE(inhalt.contains("Back"));
    EXPECT_FALSE(inhalt.contains("Zweiter Block"));  // only the first block
    EXPECT_FALSE(inhalt.contains("document.title"));
    EXPECT_TRUE(knopf("btn_uidinfoausblenden")->isVisible());
    EXPECT_TRUE(kind<QToolButton>("Command8")->isEnabled());
    // No script ran; the page's picture, frame and style sheet were not fetched; no address is loaded.
    EXPECT_NE(panel()->titel(), "geaendert");
    EXPECT_FALSE(panel()->navigiere(dienst.startseite()));
    QCoreApplication::processEvents(QEventLoop::AllEvents, 200);
    EXPECT_EQ(dienst.anfragen(), QStringList{Pfad + "?memberStateCode=AT&number=U12345678"});
    EXPECT_EQ(geoeffnet, QStringList());

    knopf("btn_uidinfoausblenden")->click();
    EXPECT_FALSE(knopf("btn_uidinfoausblenden")->isVisible());
    EXPECT_FALSE(panelOffen());
    EXPECT_EQ(panel()->size(), QSize(0, 0));
}

TEST_F(Kundenuid, AntwortenDesDienstes) {
    OHNE_WEBENGINE_UNTER_ASAN();
    struct Fall {
        const char* box;
        const char* anfrage;  // query sent
        const char* zeigt;    // text of the panel; nullptr: stays collapsed
    };
    const Fall faelle[] = {
        {"DE123456789", "memberStateCode=DE&number=123456789", "Yes, valid VAT number"},
        {"ATU00000000", "memberStateCode=AT&number=U00000000", "No, invalid VAT number"},
        {"ATU99999999", "memberStateCode=AT&number=U99999999", "Service unavailable"},
        {"ATU11111111", "memberStateCode=AT&number=U11111111", nullptr},  // malformed page
        {"ATU76543210", "memberStateCode=AT&number=U76543210", nullptr},  // page without a result
        // Blanks inside, letters where digits belong, characters of an address.
        {"AT U 1234 5678", "memberStateCode=AT&number=U12345678", "Yes, valid VAT number"},
        {"ATU1234567X", "memberStateCode=AT&number=U1234567X", nullptr},
        {"ATU1234&567", "memberStateCode=AT&number=U1234%26567", nullptr},
    };
    oeffne();
    for (const Fall& fall : faelle) {
        const qsizetype vorher = dienst.anfragen().size();
        pruefe(QString::fromUtf8(fall.box));
        const QStringList anfragen = dienst.anfragen();
        ASSERT_EQ(anfragen.size(), vorher + 1) << fall.box;
        EXPECT_EQ(anfragen.back(), Pfad + u'?' + QString::fromUtf8(fall.anfrage)) << fall.box;
        EXPECT_EQ(panelOffen(), fall.zeigt != nullptr) << fall.box;
        if (fall.zeigt) {
            EXPECT_TRUE(panelText().contains(QString::fromUtf8(fall.zeigt))) << fall.box;
            EXPECT_TRUE(hinweis()->isHidden()) << fall.box;
        } else {
            // A page without a result says so beside the button.
            EXPECT_TRUE(hinweis()->isVisible()) << fall.box;
            EXPECT_EQ(hinweis()->text(), "keine Antwort: die Seite des Prüfdienstes enthält kein Ergebnis.");
        }
        EXPECT_TRUE(knopf("btn_uidinfoausblenden")->isVisible());
        EXPECT_TRUE(kind<QToolButton>("Command8")->isEnabled());
    }
    EXPECT_EQ(geoeffnet, QStringList());
    EXPECT_TRUE(dlg().aufzeichnung().empty());  // never a message box
}

// A number of another length than its country's is named and nothing is asked: its last nine characters are
// another company's number, whose answer would show as the typed one's.
TEST_F(Kundenuid, FalscheLaengeWirdGenanntUndNichtGefragt) {
    oeffne();
    const struct {
        const char* box;
        const char* zeichen;
    } faelle[] = {{"DE1234567890", "10 Zeichen"},
                  {"ATU123456789", "10 Zeichen"},
                  {"de12", "2 Zeichen"},
                  {"AT U 1234 567", "8 Zeichen"},
                  {"ATU1234&5678", "10 Zeichen"}};
    for (const auto& f : faelle) {
        dlg().erwarteMeldung(dialoge::Antwort::OK, QString::fromUtf8(f.zeichen));
        pruefe(QString::fromUtf8(f.box));
        EXPECT_TRUE(dlg().alleVerbraucht()) << f.box << ": " << dlg().offeneErwartungen().toStdString();
        EXPECT_TRUE(dlg().aufzeichnung().back().text.contains(QString::fromUtf8(f.box)))
            << "names the number";
        EXPECT_TRUE(dlg().aufzeichnung().back().text.contains(QStringLiteral("USt.-ID"))) << "names the box";
        EXPECT_FALSE(panelOffen()) << f.box;
    }
    EXPECT_EQ(dienst.anfragen(), QStringList()) << "nothing asked";
    EXPECT_EQ(geoeffnet, QStringList());
    // The number of the right length is what is asked: as typed, never a part of it (a number the service
    // answers without a result block, so that no page is shown: the web engine stays out of the sanitizer
    // build).
    pruefe("DE 987 654 321");
    EXPECT_EQ(dienst.anfragen(), QStringList{Pfad + "?memberStateCode=DE&number=987654321"});
    EXPECT_FALSE(panelOffen());
}

TEST_F(Kundenuid, KleinbuchstabenUndLeerzeichen) {
    oeffne();
    pruefe("  atu12345678 ");
    EXPECT_EQ(text("Text27")->text(), "atu12345678");
    EXPECT_EQ(dienst.anfragen(), QStringList{Pfad + "?memberStateCode=AT&number=u12345678"});
}

TEST_F(Kundenuid, AndereLaenderOeffnenDieStartseite) {
    oeffne();
    for (const char* box : {"FR12345678901", "", "XY 123", "12345678"}) {
        pruefe(QString::fromUtf8(box));
        EXPECT_FALSE(panelOffen()) << box;
    }
    EXPECT_EQ(geoeffnet, QStringList(4, dienst.startseite()));
    EXPECT_EQ(dienst.anfragen(), QStringList());
    EXPECT_FALSE(knopf("btn_uidinfoausblenden")->isVisible());
}

TEST_F(Kundenuid, DienstAntwortetNichtOderIstNichtDa) {
    uidpruefung::Wartezeit() = 400;
    oeffne();
    Wartebeobachtung warten;
    QElapsedTimer uhr;
    uhr.start();
    pruefe("ATU22222222");  // the page never comes
    warten.pruefe(uhr.elapsed(), 400, true);
    EXPECT_FALSE(panelOffen());
    EXPECT_TRUE(knopf("btn_uidinfoausblenden")->isVisible());
    EXPECT_TRUE(kind<QToolButton>("Command8")->isEnabled());
    EXPECT_TRUE(offen());
    // The check says that no answer came, and how long it waited.
    EXPECT_TRUE(hinweis()->isVisible());
    EXPECT_EQ(hinweis()->text(),
              "keine Antwort: der Prüfdienst hat nicht innerhalb von 0,4 Sekunden geantwortet.");
    // "UID-Infos ausblenden" hides the hint too.
    knopf("btn_uidinfoausblenden")->click();
    EXPECT_TRUE(hinweis()->isHidden());
    // Nobody listening at the address.
    SchreibeEinstellung(AnwendungZavevoz, AbschnittDeduziz, uidpruefung::Einstellung,
                        QStringLiteral("http://127.0.0.1:9/taxation_customs/vies"));
    pruefe("ATU12345678");
    EXPECT_FALSE(panelOffen());
    EXPECT_TRUE(kind<QToolButton>("Command8")->isEnabled());
    EXPECT_EQ(hinweis()->text(), "keine Antwort: der Prüfdienst ist nicht erreichbar.");
    // An address that is no web address.
    SchreibeEinstellung(AnwendungZavevoz, AbschnittDeduziz, uidpruefung::Einstellung,
                        QStringLiteral("file:///etc/vies"));
    pruefe("ATU12345678");
    EXPECT_TRUE(hinweis()->text().startsWith("keine Antwort: die Adresse der Prüfseite"))
        << hinweis()->text().toStdString();
    // The window still works: a save goes through.
    ersetze(text("Text4"), "Nach der Prüfung GmbH");
    speichern();
    EXPECT_FALSE(offen());
    EXPECT_EQ(zeile("10000").uid, "ATU12345678");
    EXPECT_TRUE(dlg().aufzeichnung().empty());
}

// --- Plain rules ---

TEST(Uidpruefung, ZerlegungDerBox) {
    struct Fall {
        const char* box;
        const char* land;
        const char* nummer;
        bool imEditor;
        bool abgelehnt;
    };
    const Fall faelle[] = {
        {" atu12345678 ", "AT", "u12345678", true, false},
        {"DE123456789", "DE", "123456789", true, false},
        {"DE 123 456 789", "DE", "123456789", true, false},
        // Another length: what was typed, never its last nine characters, and refused.
        {"ATU1234", "AT", "U1234", true, true},
        {"DE1234567890", "DE", "1234567890", true, true},
        {"ATU123456789", "AT", "U123456789", true, true},
        {"FR12345678901", "FR", "12345678901", false, false},
        {"", "", "", false, false},
    };
    for (const Fall& f : faelle) {
        const uidpruefung::Anfrage a = uidpruefung::ZerlegeUid(QString::fromUtf8(f.box));
        EXPECT_EQ(a.land, f.land) << f.box;
        EXPECT_EQ(a.nummer, f.nummer) << f.box;
        EXPECT_EQ(a.imEditor, f.imEditor) << f.box;
        EXPECT_EQ(a.box, QString::fromUtf8(f.box).trimmed());
        EXPECT_EQ(!a.fehler.isEmpty(), f.abgelehnt) << f.box;
    }
}

TEST(Uidpruefung, ErgebnisblockUndAnzeige) {
    EXPECT_EQ(uidpruefung::Ergebnisblock("a<FIELDSET>x<B>y</B></FIELDSET>b<FIELDSET>z</FIELDSET>"),
              QString("x<B>y</B>"));
    EXPECT_EQ(uidpruefung::Ergebnisblock("<fieldset>x</fieldset>"), std::nullopt);
    EXPECT_EQ(uidpruefung::Ergebnisblock("<FIELDSET>offen"), std::nullopt);
    EXPECT_EQ(uidpruefung::Ergebnisblock("</FIELDSET>x<FIELDSET>"), std::nullopt);
    EXPECT_EQ(uidpruefung::Anzeigeseite("<TD class=validStyle>Yes</TD><TD class=labelLeft>Backofen</TD>"),
              "<html><body><basefont face='Tahoma'><TD>Yes</TD><TD>ofen</TD></body></html>");
}

// The page with the result of a check (run by hand: --gtest_also_run_disabled_tests); PNG in the temporary
// folder.
TEST_F(Kundenuid, DISABLED_BildDerPruefung) {
    KundeSatz k = voll();
    schreibeKunden({k});
    oeffne(k.kundennummer);
    pruefe("ATU12345678");
    QApplication::processEvents();
    EXPECT_TRUE(f->grab().save(QDir::temp().filePath(QStringLiteral("kundenform_uid.png"))));
}
