// The web panel of the main window: the four web buttons (embedded or outside), the address box, back and
// forward, collapse and progress, with pages from a local HTTP server on 127.0.0.1.
#include <QElapsedTimer>
#include <QFrame>
#include <QKeyEvent>
#include <QLineEdit>
#include <QLoggingCategory>
#include <QProgressBar>

#include "core/twips.h"
#include "hauptformfixture.h"
#include "mainwindow/webbereich.h"
#include "platform/browser.h"
#include "platform/system.h"
#include "support/fiskaldienst.h"

using namespace hauptformtest;

namespace {

// Processes events until the condition holds or 20 seconds have passed (the web engine starts up first).
bool warteBis(const std::function<bool()>& bedingung) {
    QElapsedTimer uhr;
    uhr.start();
    while (!bedingung() && uhr.elapsed() < 20000) QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    return bedingung();
}

// A page whose title names it (the local server answers every path with it).
QByteArray seite(const char* titel) {
    return QByteArray("<html xmlns=\"http://www.w3.org/1999/xhtml\"><head><title>") + titel +
           "</title></head><body><p>" + titel + "</p></body></html>";
}

}  // namespace

class WebbereichTest : public HauptformFixture {
  protected:
    void SetUp() override {
        HauptformFixture::SetUp();
        // The web engine reports its start-up configuration; without a GPU offscreen that is only noise.
        QLoggingCategory::setFilterRules(QStringLiteral("qt.webenginecontext*=false"));
        vorher_ = systemdienste::setzeOeffner(std::make_unique<Oeffnungen>(geoeffnet));
        fenster().resize(1400, 900);
        fenster().show();
    }
    void TearDown() override {
        systemdienste::setzeOeffner(std::move(vorher_));
        HauptformFixture::TearDown();
    }
    QFrame* panel() { return static_cast<QFrame*>(element("Frame3")); }
    QRect lage(const char* name) { return fenster().lage().value(QString::fromLatin1(name)); }
    QRect gross() { return QRect(QPoint(2880, 1440), lage("Shape4").size()); }
    browser::Ansicht* browser() { return fenster().WebBrowser1(); }
    bool zeigt(const char* titel) {
        return warteBis([&] { return browser()->titel() == QString::fromLatin1(titel); });
    }
    void adresseEingeben(const QString& text) {
        QLineEdit* feld = fenster().Combo6()->lineEdit();
        feld->setText(text);
        QKeyEvent druck(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
        QApplication::sendEvent(feld, &druck);
        QKeyEvent los(QEvent::KeyRelease, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
        QApplication::sendEvent(feld, &los);
    }
    QStringList adressliste() {
        QStringList r;
        for (int i = 0; i < fenster().Combo6()->count(); ++i) r << fenster().Combo6()->itemText(i);
        return r;
    }

    QStringList geoeffnet;
    std::unique_ptr<systemdienste::Oeffner> vorher_;
};

TEST_F(WebbereichTest, AusserhalbOhneEinstellungEinsOderKeineWebadresse) {
    auto& z = zustand();
    z.IndividuelleLinks[1] = QStringLiteral("https://www.example.at/shop");
    z.IndividuelleLinks[2] = QStringLiteral("www.example.at");
    // "Embedded" missing, "0" or no number: the system's browser, the panel stays as it is.
    for (const char* wert : {"", "0", "abc"}) {
        if (*wert) setze("Embedded", wert);
        knopf("Command19")->click();
    }
    knopf("Command20")->click();
    EXPECT_EQ(geoeffnet, (QStringList{"https://www.example.at/shop", "https://www.example.at/shop",
                                      "https://www.example.at/shop", "http://www.example.at"}));
    EXPECT_TRUE(panel()->isHidden());
    EXPECT_FALSE(browser()->erstellt());

    // No address: the hint to define one. A program, a local file or a script: refused, nothing opened.
    z.IndividuelleLinks[3] = QStringLiteral("/usr/bin/xterm");
    z.IndividuelleLinks[4] = QStringLiteral("file:///etc/passwd");
    dlg().erwarteMeldung(dialoge::Antwort::OK,
                         "Definieren Sie URL und Button-Icon in den Grundeinstellungen!");
    dlg().erwarteMeldung(dialoge::Antwort::OK, "\"/usr/bin/xterm\" wird nicht geöffnet");
    dlg().erwarteMeldung(dialoge::Antwort::OK, "\"file:///etc/passwd\" wird nicht geöffnet");
    dlg().erwarteMeldung(dialoge::Antwort::OK, "\"javascript:alert(1)\" wird nicht geöffnet");
    z.IndividuelleLinks[1].clear();
    knopf("Command19")->click();
    knopf("Command23")->click();
    setze("Embedded", "1");
    knopf("Command24")->click();
    z.IndividuelleLinks[2] = QStringLiteral("javascript:alert(1)");
    knopf("Command20")->click();
    EXPECT_TRUE(dlg().alleVerbraucht());
    EXPECT_EQ(geoeffnet.size(), 4);
    EXPECT_TRUE(panel()->isHidden());
    EXPECT_EQ(dlg().aufzeichnung().back().titel, "Hinweis");
    EXPECT_EQ(dlg().aufzeichnung().back().symbol, dialoge::Symbol::Information);

    // A mail link goes to the mail program, also with the embedded panel.
    z.IndividuelleLinks[2] = QStringLiteral(" mailto:office@example.at ");
    knopf("Command20")->click();
    EXPECT_EQ(geoeffnet.back(), "mailto:office@example.at");
    EXPECT_TRUE(panel()->isHidden());
    EXPECT_FALSE(browser()->erstellt());
}

TEST_F(WebbereichTest, EingebettetMitAdressfeldZurueckVorUndEinklappen) {
#if defined(__SANITIZE_ADDRESS__)
    // The web engine (Chromium inside Qt WebEngine) is not built for the sanitizers and reports its own
    // allocations; the panel's rules are covered by the other tests here.
    GTEST_SKIP() << "Die Web-Engine läuft nicht unter dem AddressSanitizer.";
#endif
    Fiskaldienst dienst;
    dienst.setzeStandardantwort(Fiskaldienst::mitInhalt(200, seite("Seite eins")));
    const QString basis = QStringLiteral("http://127.0.0.1:%1/").arg(dienst.port());
    auto& z = zustand();
    z.IndividuelleLinks[1] = basis + QStringLiteral("eins");
    z.IndividuelleLinks[2] = basis + QStringLiteral("zwei");
    setze("Embedded", "1");

    // The engine starts only when the panel is first wanted.
    EXPECT_FALSE(browser()->erstellt());
    knopf("Command19")->click();
    EXPECT_TRUE(panel()->isVisible());
    EXPECT_EQ(lage("Frame3"), gross());
    EXPECT_EQ(panel()->geometry().topLeft(), QPoint(TwipsZuPixel(2880), TwipsZuPixel(1440)));
    ASSERT_TRUE(zeigt("Seite eins"));
    EXPECT_EQ(browser()->adresse(), z.IndividuelleLinks[1]);
    // The address box follows the page (its list does not).
    EXPECT_EQ(fenster().Combo6()->text(), z.IndividuelleLinks[1]);
    const int listeVorher = fenster().Combo6()->count();

    // A second click on any web button hides the panel and loads nothing; the next one loads anew.
    auto anfragenNach = [&](const char* pfad) {
        std::vector<Fiskaldienst::Anfrage> r;
        for (const auto& a : dienst.anfragen())
            if (a.pfad == pfad) r.push_back(a);
        return r;
    };
    knopf("Command20")->click();
    EXPECT_TRUE(panel()->isHidden());
    knopf("Command19")->click();
    ASSERT_TRUE(warteBis([&] { return anfragenNach("/eins").size() == 2; }));
    EXPECT_TRUE(anfragenNach("/zwei").empty());
    EXPECT_EQ(anfragenNach("/eins").back().kopf("Cache-Control"), "no-cache");

    // Typed addresses: loaded and kept once per first 25 characters; only web addresses.
    dienst.setzeStandardantwort(Fiskaldienst::mitInhalt(200, seite("Seite zwei")));
    adresseEingeben(basis + QStringLiteral("zwei"));
    ASSERT_TRUE(zeigt("Seite zwei"));
    adresseEingeben(basis + QStringLiteral("zwei-und-mehr"));
    EXPECT_EQ(adressliste().mid(listeVorher), QStringList{basis + QStringLiteral("zwei")});
    dlg().erwarteMeldung(dialoge::Antwort::OK, "http://");
    adresseEingeben(QStringLiteral("file:///etc/passwd"));
    adresseEingeben(QString());
    EXPECT_EQ(adressliste().size(), listeVorher + 1);
    EXPECT_TRUE(warteBis([&] { return browser()->adresse().endsWith(u"zwei-und-mehr"); }));

    // Back and forward in the page's history; the panel is expanded each time.
    knopf("Command39")->click();
    ASSERT_NE(lage("Frame3"), gross());
    knopf("Command35")->click();
    EXPECT_TRUE(warteBis([&] { return browser()->adresse() == basis + QStringLiteral("zwei"); }));
    EXPECT_EQ(lage("Frame3"), gross());
    knopf("Command37")->click();
    EXPECT_TRUE(warteBis([&] { return browser()->adresse().endsWith(u"zwei-und-mehr"); }));

    // Collapsed to the strip of its buttons and back; the page stays.
    knopf("Command39")->click();
    EXPECT_EQ(lage("Frame3"), QRect(2880, 1080, lage("Shape4").width(), lage("Command39").height()));
    EXPECT_EQ(panel()->height(), TwipsZuPixel(375));
    EXPECT_TRUE(panel()->isVisible());
    knopf("Command39")->click();
    EXPECT_EQ(lage("Frame3"), gross());
    EXPECT_TRUE(browser()->adresse().endsWith(u"zwei-und-mehr"));

    // The address box selects its whole text when it gets the focus.
    QFocusEvent fokus(QEvent::FocusIn, Qt::TabFocusReason);
    QApplication::sendEvent(fenster().Combo6()->lineEdit(), &fokus);
    QCoreApplication::processEvents();
    EXPECT_EQ(fenster().Combo6()->lineEdit()->selectedText(), fenster().Combo6()->text());

    // A view button collapses it as well, keeping its width.
    knopf("Command12")->click();
    EXPECT_EQ(lage("Frame3"), QRect(2880, 1080, gross().width(), 375));
}

TEST_F(WebbereichTest, FortschrittFolgtDemBrowser) {
    struct Fall {
        Fortschrittsstand vorher;
        int p, m;
        Fortschrittsstand nachher;
    };
    const Fall faelle[] = {
        {{100, 40}, 0, 0, {100, 1}},      // nothing known: only the value, to 1
        {{100, 40}, 50, 200, {200, 50}},  // maximum and value
        {{100, 40}, 120, 100, {120, 120}}, {{100, 40}, 100, 100, {100, 1}},  // finished
        {{100, 40}, -1, 0, {100, 40}},
    };
    for (const Fall& f : faelle) {
        const Fortschrittsstand s = NaechsterFortschritt(f.vorher, f.p, f.m);
        EXPECT_EQ(s.maximum, f.nachher.maximum) << f.p << "/" << f.m;
        EXPECT_EQ(s.wert, f.nachher.wert) << f.p << "/" << f.m;
    }
    auto* balken = static_cast<QProgressBar*>(element("ProgressBar2"));
    fenster().Combo6()->setzeText(QStringLiteral("getippt"));
    emit browser()->fortschritt(30, 100);
    EXPECT_EQ(balken->maximum(), 100);
    EXPECT_EQ(balken->value(), 30);
    EXPECT_EQ(fenster().Combo6()->text(), "");  // the address of the page shown: none yet
}

TEST(Webadresse, NurHttpUndHttps) {
    EXPECT_EQ(browser::Webadresse("www.example.at").toString(), "http://www.example.at");
    EXPECT_EQ(browser::Webadresse(" https://shop.example.at/a?b=1 ").toString(),
              "https://shop.example.at/a?b=1");
    EXPECT_EQ(browser::Webadresse("127.0.0.1:8080/x").toString(), "http://127.0.0.1:8080/x");
    for (const char* a : {"", "file:///etc/passwd", "/usr/bin/xterm", "ftp://example.at/x",
                          "javascript:alert(1)", "data:text/html,<b>x</b>", "mailto:a@b.at"})
        EXPECT_FALSE(browser::Webadresse(QString::fromUtf8(a)).isValid()) << a;
}

TEST(Adressliste, ErsteFuenfundzwanzigZeichenZaehlen) {
    const QStringList liste = {QStringLiteral("https://www.example.at/shop/eins"), QString()};
    EXPECT_FALSE(GehoertInAdressliste(QStringLiteral("https://www.example.at/shop/zwei"), liste));
    EXPECT_TRUE(GehoertInAdressliste(QStringLiteral("https://www.example.com/"), liste));
    EXPECT_FALSE(GehoertInAdressliste(QString(), liste));
    EXPECT_TRUE(IstEingebettet(QStringLiteral("1")));
    EXPECT_TRUE(IstEingebettet(QStringLiteral("1abc")));
    for (const char* wert : {"", "0", "abc", "2"})
        EXPECT_FALSE(IstEingebettet(QString::fromLatin1(wert))) << wert;
}
