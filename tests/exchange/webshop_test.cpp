/*
 * Tests drive the web-shop window through the WebshopTest fixture: they write FTP account values
 * to the settings, point them at a local Ftpdienst test server, click the window's buttons and
 * then check the stored settings, the message boxes recorded by dlg(), the log box and the files
 * the server received. The web-text cases call webshop::BereinigeHtml, WebtextAlsHtml and
 * WebtextAlsText directly, without the fixture. Upload cases read the uploaded onlineshop.mdb back
 * with shopartikel and compare it with the local file in the data folder. Several cases shorten
 * webshop::FtpZeiten, and the fixture's TearDown restores them after each test.
 */
#include <QCheckBox>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QLineEdit>
#include <QTextEdit>

#include "datastore/datenbankdateien.h"
#include "platform/datenbank.h"
#include "support/sqlcipherschale.h"
#include "support/wartebeobachtung.h"
#include "webshoptest.h"

using WebshopFenster = WebshopTest;
using WebshopDatenbank = WebshopTest;

namespace webshoptest {

// The articles of an uploaded shop file: number and web text, in table order.
QList<QPair<QString, QString>> shopartikel(const QString& datei) {
    QList<QPair<QString, QString>> zeilen;
    datenbank::Verbindung v(datei);
    // An empty artikel table yields an empty list, which the upload case without web articles
    // relies on.
    datenbank::Abfrage a = v.bereite(u"SELECT artikelnummer, webtext, bild2 FROM artikel");
    while (a.schritt()) zeilen.append({a.text(0), a.text(1)});
    return zeilen;
}

}  // namespace webshoptest

// Each keystroke writes the box's whole text to the settings at once, the password box masks its
// input, and each click on the checkbox stores 1 or 0.
TEST_F(WebshopFenster, KontoUndAdresseWerdenBeiJederTasteGespeichert) {
    // A fresh company: empty account boxes, the default shop address.
    EXPECT_EQ(element<QLineEdit>("Text2")->text(), "");
    EXPECT_EQ(element<QLineEdit>("Text29")->echoMode(), QLineEdit::Password);
    EXPECT_EQ(element<QLineEdit>("Text3")->text(), Zavevoz_Webshop::Standardadresse());

    auto* ordner = element<QLineEdit>("Text1");
    // The stored value is read after every single key, so a save that happens only when the box is
    // left would fail here.
    QStringList nachTaste;
    for (const QString& zeichen : {QStringLiteral("h"), QStringLiteral("t"), QStringLiteral("m")}) {
        tippe(ordner, zeichen);
        nachTaste << gespeichert(QStringLiteral("FTP_HostOrdner"));
    }
    EXPECT_EQ(nachTaste, (QStringList{"h", "ht", "htm"}));
    tippe(element<QLineEdit>("Text2"), QStringLiteral("f"));
    tippe(element<QLineEdit>("Text28"), QStringLiteral("u"));
    tippe(element<QLineEdit>("Text29"), QStringLiteral("k"));
    EXPECT_EQ(gespeichert(QStringLiteral("FTP_Server")), "f");
    EXPECT_EQ(gespeichert(QStringLiteral("FTP_login")), "u");
    EXPECT_EQ(gespeichert(QStringLiteral("FTP_password")), "k");

    auto* html = element<QCheckBox>("Check1");
    html->click();
    EXPECT_EQ(gespeichert(QStringLiteral("HTML")), "1");
    html->click();
    EXPECT_EQ(gespeichert(QStringLiteral("HTML")), "0");
}

// The window is reopened for each stored HTML value, and only the exact string 1 ticks the box; 0,
// empty, abc and 2 all leave it clear, while the address and server boxes show the stored values
// each time.
TEST_F(WebshopFenster, GespeicherteWerteBeimOeffnen) {
    struct Fall {
        const char* html;
        bool angehakt;
    };
    for (const Fall& f :
         {Fall{"1", true}, Fall{"0", false}, Fall{"", false}, Fall{"abc", false}, Fall{"2", false}}) {
        setze(QStringLiteral("HTML"), QString::fromLatin1(f.html));
        setze(QStringLiteral("ShopURL"), QStringLiteral("https://shop.example.at"));
        setze(QStringLiteral("FTP_Server"), QStringLiteral("ftp.example.at"));
        auto* w = Zavevoz_Webshop::instanz();
        w->Form_Load();
        EXPECT_EQ(w->findChild<QCheckBox*>("Check1")->isChecked(), f.angehakt) << f.html;
        EXPECT_EQ(w->findChild<QLineEdit*>("Text3")->text(), "https://shop.example.at");
        EXPECT_EQ(w->findChild<QLineEdit*>("Text2")->text(), "ftp.example.at");
        // Unloads the window before the next case stores new values and loads it again.
        Zavevoz_Webshop::entlade();
    }
}

// Server and login are set but no password, so each of the three buttons only shows the critical
// message: no onlineshop.mdb is built and the upload button stays enabled.
TEST_F(WebshopFenster, UnvollstaendigerZugangSendetNichts) {
    setze(QStringLiteral("FTP_Server"), QStringLiteral("ftp.example.at"));
    setze(QStringLiteral("FTP_login"), QStringLiteral("shop"));
    for (const char* name : {"Command5", "Command1", "Command4"}) {
        // The expected message is registered before the click, and the recorder answers it with
        // OK.
        dlg().erwarteMeldung(dialoge::Antwort::OK, "FTP-Zugangsdaten nicht vollständig!");
        knopf(name)->click();
        EXPECT_EQ(dlg().aufzeichnung().back().titel, "FTP Zugang") << name;
        EXPECT_EQ(dlg().aufzeichnung().back().symbol, dialoge::Symbol::Kritisch);
    }
    EXPECT_FALSE(QFile::exists(datei(QStringLiteral("onlineshop.mdb"))));
    EXPECT_TRUE(knopf("Command1")->isEnabled());
}

// A login with the host folder html succeeds; a wrong password fails with the refusal reason in
// the text; the host folder shop, which the server lacks, also fails, and the frame is usable
// again afterwards.
TEST_F(WebshopFenster, VerbindungstestMeldetErstNachAnmeldungErfolg) {
    Ftpdienst::Optionen o;
    o.ordner = {QStringLiteral("html/produktfotos")};
    Ftpdienst dienst(o);
    ASSERT_TRUE(dienst.laeuft());

    // Without a password argument, konto uses the server's own correct password.
    konto(dienst, QStringLiteral("html"));
    dlg().erwarteMeldung(dialoge::Antwort::OK, "Verbindungstest erfolgreich!");
    knopf("Command5")->click();
    EXPECT_EQ(dlg().aufzeichnung().back().titel, "FTP-Test");

    // A refused login, a missing folder: both fail, with the reason.
    konto(dienst, QStringLiteral("html"), QStringLiteral("falsch"));
    dlg().erwarteMeldung(dialoge::Antwort::OK, "Verbindungstest fehlgeschlagen!");
    knopf("Command5")->click();
    EXPECT_TRUE(dlg().aufzeichnung().back().text.contains("Anmeldung abgelehnt"));
    konto(dienst, QStringLiteral("shop"));
    dlg().erwarteMeldung(dialoge::Antwort::OK, "Verbindungstest fehlgeschlagen!");
    knopf("Command5")->click();
    EXPECT_TRUE(element("Frame1")->isEnabled());
}

// The silent server never answers, so the 600 ms connection limit is what ends the test;
// alleVerbraucht confirms that the expected failure message really appeared.
TEST_F(WebshopFenster, VerbindungstestGegenStummenServerEndetMitZeitlimit) {
    Ftpdienst::Optionen o;
    o.art = Ftpdienst::Art::Stumm;
    Ftpdienst dienst(o);
    // FtpZeiten is shared state that lasts beyond this test, which is why the fixture saves it in
    // SetUp and restores it in TearDown.
    webshop::FtpZeiten().verbindungMs = 600;
    konto(dienst, QString());
    dlg().erwarteMeldung(dialoge::Antwort::OK, "Verbindungstest fehlgeschlagen!");
    knopf("Command5")->click();
    EXPECT_TRUE(dlg().alleVerbraucht());
}

TEST_F(WebshopFenster, ShopAufrufenOeffnetNurWebadressen) {
    auto* adresse = element<QLineEdit>("Text3");
    adresse->setText(QStringLiteral("www.mein-shop.at"));
    knopf("Command19")->click();
    EXPECT_EQ(geoeffnet_, QStringList{"http://www.mein-shop.at"});
    for (const char* text : {"file:///etc/passwd", "", "mailto:info@shop.at"}) {
        adresse->setText(QString::fromLatin1(text));
        dlg().erwarteMeldung(dialoge::Antwort::OK, "wird nicht geöffnet");
        knopf("Command19")->click();
    }
    EXPECT_EQ(geoeffnet_.size(), 1);
}

// ---------------------------------------------------------------- Web texts

TEST(WebshopWebtext, BereinigungInDerReihenfolgeDerSchritte) {
    struct Fall {
        QString html;
        QString ergebnis;
    };
    // Only the body tag with exactly these attributes is stripped; the other cases show trimming,
    // removal of CR and LF, target='_blank' added to each link, and the MS Sans Serif face dropped
    // from font.
    const QString body = QStringLiteral("<BODY bgcolor=\"#FFFFFF\" color=\"#000000\">");
    for (const Fall& f : {
             Fall{body + "<p>Hallo</p></BODY>", "Hallo"},
             // Without the body tag the other steps apply all the same.
             Fall{"  <p>A\r\nB</p>\n</BODY>  ", "AB"},
             Fall{"<a href=\"x\">1</a> <a href=\"y\">2</a>",
                  "<a target='_blank' href=\"x\">1</a> <a target='_blank' href=\"y\">2</a>"},
             Fall{"<font face=\"MS Sans Serif\" size=2>t</font>", "<font size=2>t</font>"},
             // Case-sensitive: another spelling stays.
             Fall{"<P>x</P><body>", "<P>x</P><body>"},
         })
        EXPECT_EQ(webshop::BereinigeHtml(f.html), f.ergebnis) << f.html.toStdString();
}

// The editor's whole HTML document is reduced to its body content, with br between paragraphs and
// &amp; kept escaped in the link; the text form joins paragraphs with a newline and unescapes the
// entities.
TEST(WebshopWebtext, TextDesArtikeleditorsAlsHtmlUndAlsText) {
    // The article editor keeps its web text as the HTML of its rich-text box.
    QTextEdit editor;
    editor.setHtml(
        QStringLiteral("<p>Robuster <b>Akku</b>-Schrauber</p><p>Siehe <a href=\"https://x.at/a?b=1&c=2\">"
                       "Datenblatt</a> &amp; mehr</p>"));
    const QString gespeichert = editor.toHtml();

    const QString html = webshop::BereinigeHtml(webshop::WebtextAlsHtml(gespeichert));
    EXPECT_EQ(html,
              "Robuster <b>Akku</b>-Schrauber<br>Siehe <a target='_blank' "
              "href=\"https://x.at/a?b=1&amp;c=2\">Datenblatt</a> &amp; mehr")
        << html.toStdString();
    EXPECT_EQ(webshop::WebtextAlsText(gespeichert), "Robuster Akku-Schrauber\nSiehe Datenblatt & mehr");

    // A font the user chose stays; the editor's own font does not.
    editor.setHtml(
        QStringLiteral("<p>a <span style=\"font-family:'Verdana'; font-size:12pt; color:#ff0000;\">"
                       "<i>b</i></span></p>"));
    // The editor's style span becomes a font tag inside the i tag: family to face, 12pt to size=3,
    // and the colour in upper case.
    EXPECT_EQ(webshop::BereinigeHtml(webshop::WebtextAlsHtml(editor.toHtml())),
              "a <i><font face=\"Verdana\" size=3 color=\"#FF0000\">b</font></i>");

    // Plain text (older rows) stays text; "<" is no tag.
    EXPECT_EQ(webshop::BereinigeHtml(webshop::WebtextAlsHtml(QStringLiteral("a < b\nc"))), "a &lt; b<br>c");
    EXPECT_EQ(webshop::BereinigeHtml(webshop::WebtextAlsHtml(QString())), "");
}

// ---------------------------------------------------------------- Database upload

TEST_F(WebshopDatenbank, NurFreigegebeneArtikelKommenAufDenServer) {
    // Of the four articles, A1 and D4 are for the web and not blocked, B2 is blocked and C3 is not
    // for the web, so only A1 and D4 reach the file.
    Ftpdienst::Optionen o;
    o.ordner = {QStringLiteral("html/database")};
    Ftpdienst dienst(o);
    konto(dienst, QStringLiteral("html"));
    artikel(QStringLiteral("A1"), 1, 0,
            QStringLiteral("  <b>Fett</b> <a href=\"https://shop.example/u\">Link</a> "
                           "<a href=\"javascript:alert(1)\">Skript</a>  "));
    artikel(QStringLiteral("B2"), 1, 1);
    artikel(QStringLiteral("C3"), 0, 0);
    artikel(QStringLiteral("D4"), 1, 0, QStringLiteral("  Nur Text  "));

    // With HTML ticked, markup stays in the uploaded texts: A1's text is trimmed, its links get
    // target='_blank', and the javascript link is reduced to its text.
    fenster()->findChild<QCheckBox*>("Check1")->setChecked(true);
    knopf("Command1")->click();

    // The bytes on the server must equal the local file, so the file is built in the data folder
    // first and then sent unchanged.
    const QByteArray angekommen = dienst.datei(QStringLiteral("html/database/onlineshop.mdb"));
    QFile lokal(datei(QStringLiteral("onlineshop.mdb")));
    ASSERT_TRUE(lokal.open(QIODevice::ReadOnly));
    EXPECT_EQ(angekommen, lokal.readAll());
    const auto zeilen =
        webshoptest::shopartikel(dienst.wurzel() + QStringLiteral("/html/database/onlineshop.mdb"));
    ASSERT_EQ(zeilen.size(), 2);
    EXPECT_EQ(zeilen[0].first, "A1");
    EXPECT_EQ(zeilen[0].second,
              "<b>Fett</b> <a target='_blank' href=\"https://shop.example/u\">Link</a> Skript");
    EXPECT_EQ(zeilen[1].second, "Nur Text");

    const QStringList zeilenImLog = protokoll().split(u'\n');
    ASSERT_EQ(zeilenImLog.size(), 6) << protokoll().toStdString();
    EXPECT_EQ(
        zeilenImLog.mid(0, 4),
        (QStringList{"Verbindung zum Server wurde aufgebaut", "Starte Upload von onlineshop.mdb",
                     "onlineshop.mdb wurde erfolgreich hochgeladen", "Verbindung wurde wieder abgebaut!"}));
    EXPECT_TRUE(zeilenImLog[4].startsWith("Dauer: ") && zeilenImLog[4].endsWith(" Sekunden"));
    // After the run the progress bar is hidden and the buttons and frame are enabled again.
    EXPECT_TRUE(element("ProgressBar2")->isHidden());
    for (const char* name : {"Command1", "Command3", "Command4", "Frame1"})
        EXPECT_TRUE(element(name)->isEnabled());
    // The article file keeps its own texts.
    LadeArtikelNachNummer(QStringLiteral("D4"));
    EXPECT_EQ(zustand().GeladeneArtikel[Programmzustand::Arbeitsartikel].webtext, "  Nur Text  ");
}

// With HTML unticked, tags are removed, each paragraph becomes a line and the outer spaces go; an
// empty host folder makes the upload change to /database from the server root.
TEST_F(WebshopDatenbank, TexteOhneHtmlUndLeererHostOrdner) {
    Ftpdienst::Optionen o;
    o.ordner = {QStringLiteral("database")};
    Ftpdienst dienst(o);
    konto(dienst, QString());
    artikel(QStringLiteral("A1"), 1, 0, QStringLiteral("<p>  Zeile <b>eins</b></p><p>zwei  </p>"));
    knopf("Command1")->click();
    const auto zeilen =
        webshoptest::shopartikel(dienst.wurzel() + QStringLiteral("/database/onlineshop.mdb"));
    ASSERT_EQ(zeilen.size(), 1);
    EXPECT_EQ(zeilen[0].second, "Zeile eins\nzwei");
    // befehle lists the raw FTP commands the server received, in order.
    EXPECT_TRUE(dienst.befehle().contains("CWD /database")) << dienst.befehle().join(" | ").toStdString();
}

// Even without any web article, the file is built and uploaded, with an empty artikel table.
TEST_F(WebshopDatenbank, OhneWebartikelWirdDieLeereDateiHochgeladen) {
    Ftpdienst::Optionen o;
    o.ordner = {QStringLiteral("database")};
    Ftpdienst dienst(o);
    konto(dienst, QString());
    artikel(QStringLiteral("A1"), 0, 0);
    knopf("Command1")->click();
    EXPECT_TRUE(
        webshoptest::shopartikel(dienst.wurzel() + QStringLiteral("/database/onlineshop.mdb")).isEmpty());
}

// A folder stands where onlineshop.mdb belongs, so every attempt stores under a temporary name and
// then fails at the rename; five STOR commands mean five attempts, and the log begins with attempt
// 5.
TEST_F(WebshopDatenbank, AbgelehnteDateiWirdFuenfmalVersucht) {
    Ftpdienst::Optionen o;
    // A folder in the file's place: the server refuses to store it.
    o.ordner = {QStringLiteral("database/onlineshop.mdb")};
    Ftpdienst dienst(o);
    konto(dienst, QString());
    knopf("Command1")->click();

    int stor = 0;
    // Counts the STOR commands among the commands the server recorded.
    for (const QString& b : dienst.befehle()) stor += b.startsWith(QLatin1String("STOR")) ? 1 : 0;
    EXPECT_EQ(stor, 5);
    const QString log = protokoll();
    EXPECT_TRUE(log.startsWith("Uploadversuch Nr. 5\nVerbindung zum Server wurde aufgebaut\n"))
        << log.toStdString();
    EXPECT_FALSE(log.contains("erfolgreich"));
    // The file goes up under its temporary name; the folder in its place refuses the rename and stays.
    EXPECT_TRUE(
        log.contains("onlineshop.mdb wurde nicht hochgeladen: Der Server hat das Umbenennen der "
                     "hochgeladenen Datei abgelehnt"))
        << log.toStdString();
    EXPECT_TRUE(log.contains("Die Datei auf dem Server ist unverändert."));
    EXPECT_TRUE(QFileInfo(dienst.wurzel() + QStringLiteral("/database/onlineshop.mdb")).isDir());
    EXPECT_TRUE(log.endsWith("Upload fehlgeschlagen!\n"));
    // No message box closes the run: the log tells it.
    EXPECT_TRUE(dlg().aufzeichnung().empty());
}

// The line drops while the live shop's file is replaced, at every moment and in every attempt: the shop's
// old file stays whole, byte for byte, and the log says so; once the line holds, the new file takes its place
// whole.
TEST_F(WebshopDatenbank, AbgebrochenerUploadLaesstDieAlteDateiGanz) {
    Ftpdienst::Optionen o;
    o.ordner = {QStringLiteral("database")};
    Ftpdienst dienst(o);
    konto(dienst, QString());
    // Three MiB in a repeating pattern of 0 to 250, so any cut or partial overwrite shows up in
    // the byte comparison.
    QByteArray alt(3 * 1024 * 1024, '\0');
    for (int i = 0; i < alt.size(); ++i) alt[i] = char(i % 251);
    QFile live(dienst.wurzel() + QStringLiteral("/database/onlineshop.mdb"));
    ASSERT_TRUE(live.open(QIODevice::WriteOnly));
    live.write(alt);
    live.close();
    artikel(QStringLiteral("A1"), 1, 0, QStringLiteral("Ein Artikel"));
    using S = Ftpdienst::Stoerung;
    // One pass for each break point: the cut, a break in mid-transfer and a break after the data;
    // every pass fails all five attempts.
    for (const S s : {S::Abbrechen, S::Mitten, S::NachDaten}) {
        SCOPED_TRACE(int(s));
        dienst.stoere(s, QStringLiteral("onlineshop.mdb"), 0);
        knopf("Command1")->click();
        EXPECT_EQ(dienst.datei(QStringLiteral("database/onlineshop.mdb")), alt)
            << "the live shop is never cut";
        const QString log = protokoll();
        EXPECT_TRUE(log.startsWith("Uploadversuch Nr. 5")) << log.toStdString();
        EXPECT_TRUE(log.contains("Die Datei auf dem Server ist unverändert.")) << log.toStdString();
        EXPECT_TRUE(log.endsWith("Upload fehlgeschlagen!\n"));
        // The line worked again: no temporary copy is left beside the file.
        EXPECT_EQ(dienst.dateien(QStringLiteral("database")), QStringList{"onlineshop.mdb"});
        EXPECT_FALSE(log.contains("Kopie")) << log.toStdString();
    }
    // A server that renames onto no existing file and refuses to delete: the shop's file is replaced (the old
    // one stepped aside), and the old copy it would not delete is named in the log; the next upload of this
    // workstation removes it once the server lets it.
    dienst.sperreLoeschen(true);
    dienst.stoere(S::KeinUeberschreiben, QStringLiteral("onlineshop.mdb"), 0);
    knopf("Command1")->click();
    EXPECT_TRUE(protokoll().contains("onlineshop.mdb wurde erfolgreich hochgeladen"))
        << protokoll().toStdString();
    EXPECT_TRUE(protokoll().contains("Auf dem Server blieb die Kopie \"onlineshop.mdb."))
        << protokoll().toStdString();
    // Two files remain: the new live file and the old copy the server would not delete.
    EXPECT_EQ(dienst.dateien(QStringLiteral("database")).size(), 2);
    dienst.sperreLoeschen(false);
    // With the server back to normal, the next upload replaces the file and removes the leftover
    // copy, leaving one file equal to the local build.
    dienst.stoere(S::Keine);
    knopf("Command1")->click();
    QFile lokal(datei(QStringLiteral("onlineshop.mdb")));
    ASSERT_TRUE(lokal.open(QIODevice::ReadOnly));
    EXPECT_EQ(dienst.datei(QStringLiteral("database/onlineshop.mdb")), lokal.readAll());
    EXPECT_EQ(dienst.dateien(QStringLiteral("database")), QStringList{"onlineshop.mdb"});
}

// The server stays silent when onlineshop.mdb is stored; with the answer limit at 400 ms each
// attempt times out, all five fail, and the log gives the missing answer as the reason.
TEST_F(WebshopDatenbank, ServerSchweigtBeimSpeichern) {
    Ftpdienst::Optionen o;
    o.ordner = {QStringLiteral("database")};
    o.stoerung = Ftpdienst::Stoerung::Schweigen;
    o.stoerdatei = QStringLiteral("onlineshop.mdb");
    Ftpdienst dienst(o);
    konto(dienst, QString());
    webshop::FtpZeiten().antwortMs = 400;
    knopf("Command1")->click();
    const QString log = protokoll();
    EXPECT_TRUE(log.startsWith("Uploadversuch Nr. 5")) << log.toStdString();
    EXPECT_TRUE(log.contains("Keine Antwort des Servers"));
    EXPECT_FALSE(log.contains("erfolgreich"));
}

// The server takes the data and answers "452" instead of confirming it: a refusal with the server's own
// reason in the log, never a connection said to be lost; the shop's file stays as it was. A confirmation that
// comes after the limit ends the attempt at the limit.
TEST_F(WebshopDatenbank, AblehnungNachDenDatenNenntDenGrundDesServers) {
    Ftpdienst::Optionen o;
    o.ordner = {QStringLiteral("database")};
    Ftpdienst dienst(o);
    konto(dienst, QString());
    QFile live(dienst.wurzel() + QStringLiteral("/database/onlineshop.mdb"));
    ASSERT_TRUE(live.open(QIODevice::WriteOnly));
    live.write("alt");
    live.close();
    dienst.fehlform(Fehlform::Ablehnen, QStringLiteral("STOR"), 0);
    knopf("Command1")->click();
    QString log = protokoll();
    EXPECT_TRUE(log.contains("Der Server hat das Speichern abgelehnt (Server: 452 Kein Platz"))
        << log.toStdString();
    EXPECT_FALSE(log.contains("unerwartet beendet")) << log.toStdString();
    EXPECT_TRUE(log.contains("Die Datei auf dem Server ist unverändert."));
    EXPECT_EQ(dienst.datei(QStringLiteral("database/onlineshop.mdb")), "alt");

    webshop::FtpZeiten().antwortMs = 400;
    dienst.fehlform(Fehlform::Spaet, QStringLiteral("STOR"), 1, 1500);
    // Checks the elapsed time against the 400 ms limit; the second attempt succeeds, so the first
    // ended at the limit instead of waiting for the late confirmation.
    Wartebeobachtung warten;
    QElapsedTimer uhr;
    uhr.start();
    knopf("Command1")->click();
    log = protokoll();
    EXPECT_TRUE(log.startsWith("Uploadversuch Nr. 2")) << log.toStdString();
    EXPECT_TRUE(log.contains("onlineshop.mdb wurde erfolgreich hochgeladen")) << log.toStdString();
    // The late confirmation ends the first attempt because its limit passed.
    warten.pruefe(uhr.elapsed(), 400, true);
}

// A wrong password, and then a server that closes each connection, both end with the FTP message
// box and no upload attempt in the log, and the window is usable again afterwards.
TEST_F(WebshopDatenbank, KeineVerbindungBeendetDenLaufMitMeldung) {
    Ftpdienst::Optionen o;
    o.ordner = {QStringLiteral("database")};
    Ftpdienst dienst(o);
    Ftpdienst::Optionen s;
    s.art = Ftpdienst::Art::Schliessen;
    Ftpdienst schliessend(s);
    webshop::FtpZeiten().verbindungMs = 800;

    // A refused login, and a server that closes every connection.
    konto(dienst, QString(), QStringLiteral("falsch"));
    dlg().erwarteMeldung(dialoge::Antwort::OK, "FTP Verbindung konnte nicht hergestellt werden");
    knopf("Command1")->click();
    EXPECT_EQ(dlg().aufzeichnung().back().titel, "FTP");
    EXPECT_FALSE(protokoll().contains("Uploadversuch"));
    EXPECT_TRUE(QFile::exists(datei(QStringLiteral("onlineshop.mdb")))) << "the file stays rewritten";

    konto(schliessend, QString());
    dlg().erwarteMeldung(dialoge::Antwort::OK, "FTP Verbindung konnte nicht hergestellt werden");
    knopf("Command1")->click();
    for (const char* name : {"Command1", "Command3", "Command4", "Frame1"})
        EXPECT_TRUE(element(name)->isEnabled());
    // The first server never received a file.
    EXPECT_FALSE(dienst.existiert(QStringLiteral("database/onlineshop.mdb")));
}

// Flags another program wrote with the stock shell: web -1 is published, gesperrt NULL is not blocked; web
// NULL and gesperrt -1 keep an article off the server.
TEST_F(WebshopDatenbank, FlaggenWieAndereProgrammeSieSchreiben) {
    Ftpdienst::Optionen o;
    o.ordner = {QStringLiteral("database")};
    Ftpdienst dienst(o);
    konto(dienst, QString());
    for (const char* n : {"W1", "G0", "WN", "G1"}) artikel(QString::fromLatin1(n), 1, 0);
    // The flags are written through the SQLCipher shell, as another program would write them,
    // instead of through SpeichereArtikel.
    const Schalenergebnis e =
        FuehreSqlcipherAus(datei(Dateien::Artikel), Datenbankschluessel(Dateien::Artikel),
                           "UPDATE artikel SET web = -1 WHERE artikelnummer = 'W1';"
                           "UPDATE artikel SET gesperrt = NULL WHERE artikelnummer = 'G0';"
                           "UPDATE artikel SET web = NULL WHERE artikelnummer = 'WN';"
                           "UPDATE artikel SET gesperrt = -1 WHERE artikelnummer = 'G1';");
    ASSERT_TRUE(e.ok()) << e.fehler.toStdString();
    knopf("Command1")->click();
    const auto zeilen =
        webshoptest::shopartikel(dienst.wurzel() + QStringLiteral("/database/onlineshop.mdb"));
    QStringList nummern;
    for (const auto& z : zeilen) nummern << z.first;
    // Sorted before the comparison because shopartikel returns the rows in table order.
    nummern.sort();
    EXPECT_EQ(nummern, QStringList({"G0", "W1"}));
}
