// Pictures of the main window with realistic data, for looking at the layout (not a check):
//   build/test_mainwindow --gtest_also_run_disabled_tests --gtest_filter='*Bilder*'
// writes hauptform_<name>.png into the temporary folder.
#include <QDir>
#include <QElapsedTimer>
#include <QLoggingCategory>
#include <QMenu>
#include <QPixmap>
#include <QProgressBar>

#include "hauptformfixture.h"
#include "platform/browser.h"
#include "support/fiskaldienst.h"

using namespace hauptformtest;

namespace {

// Runs the event loop five times, up to 20 ms each, so pending layout and painting reach the
// widget before grab. It saves the picture as hauptform_<name>.png in the temporary folder, and a
// failed save reports the path.
void speichereBild(QWidget* w, const char* name) {
    for (int i = 0; i < 5; ++i) QApplication::processEvents(QEventLoop::AllEvents, 20);
    const QString pfad =
        QDir::temp().filePath(QStringLiteral("hauptform_%1.png").arg(QString::fromLatin1(name)));
    EXPECT_TRUE(w->grab().save(pfad)) << pfad.toStdString();
}

}  // namespace

TEST_F(HauptformFixture, DISABLED_BilderDerListeninteraktion) {
    auto& z = zustand();
    struct Kunde {
        const char *nr, *firma, *vorname, *nachname, *strasse, *plz, *ort;
    };
    const Kunde kunden[] = {
        {"10001", "Gruber Haustechnik GmbH", "Martin", "Gruber", "Wiener Straße 112", "8020", "Graz"},
        {"10002", "Bäckerei Hofer", "Anna", "Hofer", "Hauptplatz 3", "8010", "Graz"},
        {"10003", "", "Josef", "Pichler", "Annenstraße 45", "8020", "Graz"},
        {"10004", "Steirische Elektro KG", "Eva", "Moser", "Industriestraße 7", "8401", "Kalsdorf"},
        {"10005", "Weingut Lackner", "Peter", "Lackner", "Kellergasse 12", "8461", "Ehrenhausen"},
    };
    std::vector<KundeSatz> ks;
    // Five customers, each with a phone and e-mail built from its own data. k.nr + 3 skips the
    // first three characters of the number, so "10001" gives the phone "0316 48 22 01".
    for (const Kunde& k : kunden) {
        KundeSatz s = kunde(QString::fromUtf8(k.nr), QString::fromUtf8(k.firma));
        s.vorname = QString::fromUtf8(k.vorname);
        s.nachname = QString::fromUtf8(k.nachname);
        s.strasse = QString::fromUtf8(k.strasse);
        s.postleitzahl = QString::fromUtf8(k.plz);
        s.ort = QString::fromUtf8(k.ort);
        s.telefon = QStringLiteral("0316 48 22 %1").arg(k.nr + 3);
        s.email = QStringLiteral("office@%1.at").arg(QString::fromUtf8(k.nachname).toLower());
        s.zahlart = QStringLiteral("Banküberweisung");
        ks.push_back(s);
    }
    speichereKunden(ks);

    std::vector<ZavevozSatz> belege;
    std::vector<PositionSatz> positionen;
    const qint16 arten[] = {Rechnung, Angebot, Lieferschein, Rechnung, Gutschrift, Zavevozsbestaetigung,
                            Rechnung};
    // 28 documents cycle through the five customers and the seven kinds. The kind value indexes
    // the prefix list, so i = 0 (Rechnung) gives "RE2026000", the number searched for further
    // down.
    for (int i = 0; i < 28; ++i) {
        const Kunde& k = kunden[i % 5];
        const qint16 art = arten[i % 7];
        const QString nr = QStringLiteral("%1%2")
                               .arg(QStringList{"AN", "RE", "LI", "GU", "AB", "BE", "REP"}[art])
                               .arg(2026000 + i);
        ZavevozSatz b = beleg(nr, art, i * 3, QString::fromUtf8(k.firma));
        b.kundennummer = QString::fromUtf8(k.nr);
        b.vorname = QString::fromUtf8(k.vorname);
        b.nachname = QString::fromUtf8(k.nachname);
        b.strasse = QString::fromUtf8(k.strasse);
        b.postleitzahl = QString::fromUtf8(k.plz);
        b.ort = QString::fromUtf8(k.ort);
        b.freifeld3 = QStringLiteral("0316 48 22 11");
        b.email = QStringLiteral("office@example.at");
        b.zahlart = QStringLiteral("Banküberweisung");
        // Amounts grow by 97,5 per document. For i = 0 that is net 180, gross 216 and revenue 63.
        b.nettobetrag = 180 + 97.5 * i;
        b.bruttobetrag = ZahlVon(b.nettobetrag) * 1.2;
        b.erloes = ZahlVon(b.nettobetrag) * 0.35;
        // Printed on every odd i and e-mailed on every third. aktiv is set on every fourth, and
        // those documents get a payment date of 1.2.2026 plus i days.
        b.gedruckt = i % 2;
        b.geemailt = i % 3 == 0 ? 1 : 0;
        b.aktiv = i % 4 == 0 ? 1 : 0;
        if (b.aktiv) b.zahldatum = DatumZeit::aus(QDate(2026, 2, 1).addDays(i));
        belege.push_back(b);
        // Adds one position to the current document. Each document gets positions numbered 1–4 and
        // 6, with a text line and a shipping line among them.
        auto pos = [&](int n, const char* artikel, const char* text, qint16 pa, double menge, double preis,
                       double normal) {
            PositionSatz p = position(nr, n, QString::fromUtf8(artikel));
            p.artikelbezeichnung = QString::fromUtf8(text);
            p.art = pa;
            p.menge = menge;
            p.preis = preis;
            p.normalpreis = normal;
            positionen.push_back(p);
        };
        pos(1, "WP-2201", "Wärmepumpe Luft/Wasser 8 kW, Außeneinheit", Stammartikel, 1, 1890, 2100);
        pos(2, "MONT-STD", "Montage je Stunde", Stammartikel, 6.5, 68, 68);
        pos(3, "KAB-NYM-3x2,5", "Kabel NYM-J 3 x 2,5 mm²", Stammartikel, 25, 1.84, 1.84);
        pos(4, "TEXT", "Inbetriebnahme am 12.03.2026 durch Herrn Gruber", Textposition, 1, 0, 0);
        pos(6, "SPED", "Post Paket Inland bis 31,5 kg", Nebenleistung, 1, 13.21, 0);
    }
    speichereBelege(belege, positionen);

    QStringList menues;
    // The handler set here sizes each context menu, saves its picture under the menu's objectName
    // and notes the name. The returned previous handler is put back at the end.
    auto vorher = Zavevoz_Hauptform::setzeKontextmenue([&](QMenu* m, const QPoint&) {
        m->adjustSize();
        speichereBild(m, m->objectName().toLatin1().constData());
        menues << m->objectName();
    });

    fenster().resize(1024, 768);
    fenster().show();
    fenster().AktualisiereListe();
    QApplication::processEvents();
    Listenfeld* l = liste();
    // Finds the row whose number column holds RE2026000 and left-clicks it. The window picture and
    // the position pane are then saved.
    int zeile = 0;
    for (int i = 0; i < l->zeilen(); ++i)
        if (l->text(i, 3) == u"RE2026000") zeile = i;
    klicke(l->viewport(), l->visualRect(l->model()->index(zeile, 2)).center());
    QApplication::processEvents();
    speichereBild(&fenster(), "belege");
    speichereBild(fenster().ListView3(), "positionen");

    // A right click on the same row opens the context menu. Its submenu "auftragsubmenue" is
    // fetched by name and saved on its own.
    klicke(l->viewport(), l->visualRect(l->model()->index(zeile, 2)).center(), Qt::RightButton);
    QMenu* weiter = fenster().menue(QStringLiteral("auftragsubmenue"));
    weiter->adjustSize();
    speichereBild(weiter, "auftragsubmenue");

    // After Command12 the first row is clicked, and the pictures are saved as "kunden" and
    // "kundenbelege". A second picture follows at 1920 × 1040 before the window returns to 1024 ×
    // 768.
    knopf("Command12")->click();
    klicke(l->viewport(), l->visualRect(l->model()->index(0, 2)).center());
    QApplication::processEvents();
    speichereBild(&fenster(), "kunden");
    speichereBild(fenster().ListView3(), "kundenbelege");
    fenster().resize(1920, 1040);
    speichereBild(&fenster(), "kunden_gross");
    fenster().resize(1024, 768);
    klicke(l->viewport(), l->visualRect(l->model()->index(0, 2)).center(), Qt::RightButton);

    // The web panel with a page of a local server.
    QLoggingCategory::setFilterRules(QStringLiteral("qt.webenginecontext*=false"));
    // A local server answers every request with status 200 and a small page titled "Shop". The
    // first individual link points at it on the server's port.
    Fiskaldienst dienst;
    dienst.setzeStandardantwort(Fiskaldienst::mitInhalt(
        200,
        "<html xmlns=\"http://www.w3.org/1999/xhtml\"><head><title>Shop</title></head><body "
        "style=\"font-family:"
        "sans-serif\"><h1>Onlineshop</h1><p>Bestellungen von heute: 14</p></body></html>"));
    z.IndividuelleLinks[1] = QStringLiteral("http://127.0.0.1:%1/shop").arg(dienst.port());
    setze("Embedded", "1");
    knopf("Command1")->click();
    knopf("Command19")->click();
    // Waits up to 20 seconds for the browser title to become "Shop", then gives the page 20 more
    // rounds of 50 ms to paint before the picture is taken.
    QElapsedTimer uhr;
    uhr.start();
    while (fenster().WebBrowser1()->titel() != u"Shop" && uhr.elapsed() < 20000)
        QApplication::processEvents(QEventLoop::AllEvents, 50);
    for (int i = 0; i < 20; ++i) QApplication::processEvents(QEventLoop::AllEvents, 50);
    speichereBild(&fenster(), "web");
    // Command39 changes the web panel, and the result is saved as "web_eingeklappt".
    knopf("Command39")->click();
    QApplication::processEvents();
    speichereBild(&fenster(), "web_eingeklappt");
    Zavevoz_Hauptform::setzeKontextmenue(vorher);
}
