/*
 * Tests the picture upload to the shop's FTP server and the clean-up of unused pictures, using the
 * WebshopTest fixture with the Ftpdienst test server. bild() places files in the data folder's WEB
 * folder. Command4 starts the upload and Command2 the clean-up. Results are checked against the
 * server's folder listing, the log from protokoll() (newest lines on top), the recorded dialogs
 * and widget state. Local helpers give the server its picture folder and backdate a file's
 * modification time.
 */
#include <QCheckBox>
#include <QDateTime>
#include <QTimer>

#include "support/mitternacht.h"
#include "webshoptest.h"

using Produktbilder = WebshopTest;
using Bilderbereinigung = WebshopTest;

namespace produktbildertest {

// The server folder of the pictures below the host folder "shop".
Ftpdienst::Optionen mitBilderordner() {
    // Without this folder on the server, the connection counts as failed (see the test without
    // it).
    Ftpdienst::Optionen o;
    o.ordner = {QStringLiteral("shop/produktfotos")};
    return o;
}

// Sets the modification time of an existing file to exactly one day before now. The file is opened
// because setFileTime works only on an open file.
void gestern(const QString& pfad) {
    QFile f(pfad);
    ASSERT_TRUE(f.open(QIODevice::ReadWrite));
    ASSERT_TRUE(f.setFileTime(QDateTime::currentDateTime().addDays(-1), QFileDevice::FileModificationTime));
}

}  // namespace produktbildertest

TEST_F(Produktbilder, AlleBilderNeuesteZeileOben) {
    Ftpdienst dienst(produktbildertest::mitBilderordner());
    konto(dienst, QStringLiteral("shop"));
    bild(QStringLiteral("b.jpg"), "BBB");
    bild(QStringLiteral("a.jpg"), "AAA");
    bild(QStringLiteral("C.JPG"), "CCC");
    // Only the three .jpg files, in either case, are sent; the .txt file is left out.
    bild(QStringLiteral("notiz.txt"));
    element<QPlainTextEdit>("RichTextBox1")->setPlainText(QStringLiteral("alt"));

    knopf("Command4")->click();

    EXPECT_EQ(dienst.dateien(QStringLiteral("shop/produktfotos")), (QStringList{"C.JPG", "a.jpg", "b.jpg"}));
    EXPECT_EQ(dienst.datei(QStringLiteral("shop/produktfotos/a.jpg")), "AAA");
    // Read from the bottom up. The first new line is prepended to the old text "alt" with no
    // separator. The counts follow. C.JPG, a.jpg and b.jpg go in byte order of their names (upper
    // case first). The closing line ends on top.
    EXPECT_EQ(protokoll(),
              "Verbindung wurde wieder abgebaut!\n\n"
              "Bild 3 von 3: b.jpg\n"
              "Bild 2 von 3: a.jpg\n"
              "Bild 1 von 3: C.JPG\n"
              "3 Dateien zum Upload \n"
              "3 Dateien gesamt verfügbar \n"
              "altVerbindung zum Server wurde aufgebaut\n\n");
    // After the run, the button caption, counter label, progress bar, other controls and cancel
    // flag are all back to their idle state.
    EXPECT_EQ(knopf("Command4")->text(), "&Bilder hochladen");
    EXPECT_EQ(element<QLabel>("Label8")->text(), "");
    EXPECT_TRUE(element("ProgressBar2")->isHidden());
    for (const char* name : {"Command1", "Command3", "Frame1"}) EXPECT_TRUE(element(name)->isEnabled());
    EXPECT_EQ(zustand().BilderUploadAbbrechen, 0);
}

TEST_F(Produktbilder, NurBilderVonHeute) {
    Ftpdienst dienst(produktbildertest::mitBilderordner());
    konto(dienst, QStringLiteral("shop"));
    for (int i = 1; i <= 55; ++i) bild(QStringLiteral("alt%1.jpg").arg(i, 2, 10, QChar(u'0')));
    for (int i = 1; i <= 55; ++i)
        produktbildertest::gestern(datenordner() +
                                   QStringLiteral("WEB/alt%1.jpg").arg(i, 2, 10, QChar(u'0')));
    bild(QStringLiteral("neu.jpg"));
    element<QCheckBox>("Check2")->setChecked(true);

    // More than 50 files, but only today's are sent: no question.
    int hoechsterWert = 0;
    auto* balken = element<QProgressBar>("ProgressBar2");
    QObject::connect(balken, &QProgressBar::valueChanged,
                     [&](int w) { hoechsterWert = std::max(hoechsterWert, w); });
    knopf("Command4")->click();
    EXPECT_EQ(dienst.dateien(QStringLiteral("shop/produktfotos")), QStringList{"neu.jpg"});
    EXPECT_TRUE(protokoll().contains("1 Dateien zum Upload \n56 Dateien gesamt verfügbar"));
    EXPECT_TRUE(protokoll().contains("Bild 1 von 1: neu.jpg"));
    // 56 files give a maximum of 57, and the bar reaches it even though 55 files were skipped.
    EXPECT_EQ(balken->maximum(), 57);
    EXPECT_EQ(hoechsterWert, 57) << "every file counts, also a skipped one";
}

// "Only today's" started at 23:59:59 while the clock passes midnight between any two readings: the three
// pictures changed that day are all sent, the one of the day before none.
TEST_F(Produktbilder, NurBilderVonHeuteUeberMitternacht) {
    Ftpdienst dienst(produktbildertest::mitBilderordner());
    konto(dienst, QStringLiteral("shop"));
    // Pictures are stamped at noon on the fixed day, the day before and the day after. Only the
    // three of the day itself may go, not the later one either.
    const QDate tag(2031, 1, 26);
    const std::pair<const char*, QDate> bilder[] = {{"a.jpg", tag},
                                                    {"b.jpg", tag},
                                                    {"c.jpg", tag},
                                                    {"d.jpg", tag.addDays(-1)},
                                                    {"e.jpg", tag.addDays(1)}};
    for (const auto& [name, geaendert] : bilder) {
        bild(QString::fromLatin1(name));
        QFile f(datenordner() + QStringLiteral("WEB/") + QString::fromLatin1(name));
        ASSERT_TRUE(f.open(QIODevice::ReadWrite));
        ASSERT_TRUE(f.setFileTime(QDateTime(geaendert, QTime(12, 0)), QFileDevice::FileModificationTime));
    }
    element<QCheckBox>("Check2")->setChecked(true);
    Mitternachtsuhr uhr(tag);
    knopf("Command4")->click();
    EXPECT_EQ(dienst.dateien(QStringLiteral("shop/produktfotos")), (QStringList{"a.jpg", "b.jpg", "c.jpg"}));
    EXPECT_TRUE(protokoll().contains("3 Dateien zum Upload \n5 Dateien gesamt verfügbar"))
        << protokoll().toStdString();
}

TEST_F(Produktbilder, RueckfrageErstAbEinundfuenfzigDateien) {
    // Exactly 50 files raise no question. Since no account is set up, the run ends with the
    // incomplete-access message.
    for (int i = 1; i <= 50; ++i) bild(QStringLiteral("b%1.jpg").arg(i));
    // 50: no question; the incomplete account ends the run before any connection.
    dlg().erwarteMeldung(dialoge::Antwort::OK, "FTP-Zugangsdaten nicht vollständig!");
    knopf("Command4")->click();

    bild(QStringLiteral("b51.jpg"));
    // At 51 files the Yes/No question comes before any connection. Answering No leaves the log
    // empty.
    dlg().erwarteMeldung(
        dialoge::Antwort::Nein,
        "Achtung, Sie haben mehr als 50 Dateien zum Upload gewählt.\nDie Übertragung kann mehrere "
        "Minuten dauern!\nMöchten Sie den Upload wirklich starten?");
    knopf("Command4")->click();
    EXPECT_EQ(dlg().aufzeichnung().back().titel, "Hinweis");
    EXPECT_EQ(dlg().aufzeichnung().back().knoepfe, dialoge::Knoepfe::JaNein);
    EXPECT_EQ(protokoll(), "");
}

TEST_F(Produktbilder, AbbrechenNachDemLaufendenBild) {
    Ftpdienst dienst(produktbildertest::mitBilderordner());
    konto(dienst, QStringLiteral("shop"));
    for (int i = 0; i < 10; ++i) bild(QStringLiteral("p%1.jpg").arg(i));

    // The user clicks "Upload abbrechen" while the third picture is on its way.
    auto* knopf4 = knopf("Command4");
    auto* zaehler = element<QLabel>("Label8");
    QString beschriftungImLauf;
    // An interval of 0 fires whenever events are processed during the upload loop. When the
    // counter reads "Bild 3 von 10" it records the caption and clicks once more, which is the
    // cancel.
    QTimer beobachter;
    beobachter.setInterval(0);
    QObject::connect(&beobachter, &QTimer::timeout, [&] {
        if (zaehler->text() == u"Bild 3 von 10" && beschriftungImLauf.isEmpty()) {
            beschriftungImLauf = knopf4->text();
            knopf4->click();
        }
    });
    beobachter.start();
    knopf4->click();
    beobachter.stop();

    EXPECT_EQ(beschriftungImLauf, "Upload abbrechen");
    // The picture in progress when cancel is clicked still completes, so three files arrive and
    // the rest are never started.
    EXPECT_EQ(dienst.dateien(QStringLiteral("shop/produktfotos")),
              (QStringList{"p0.jpg", "p1.jpg", "p2.jpg"}));
    EXPECT_TRUE(protokoll().startsWith("Verbindung wurde wieder abgebaut!\n\nBild 3 von 10: p2.jpg\n"));
    EXPECT_EQ(knopf4->text(), "&Bilder hochladen");
    // The cancel flag is reset after the run, and no dialog is shown.
    EXPECT_EQ(zustand().BilderUploadAbbrechen, 0);
    EXPECT_TRUE(dlg().aufzeichnung().empty());
}

TEST_F(Produktbilder, LeererOrdnerOeffnetUndSchliesstDieVerbindung) {
    Ftpdienst dienst(produktbildertest::mitBilderordner());
    konto(dienst, QStringLiteral("shop"));
    // Even with nothing to send, the connection is made and the client changes into the picture
    // folder.
    knopf("Command4")->click();
    EXPECT_EQ(protokoll(),
              "Verbindung wurde wieder abgebaut!\n\n0 Dateien zum Upload \n0 Dateien gesamt verfügbar \n"
              "Verbindung zum Server wurde aufgebaut\n\n");
    EXPECT_TRUE(dienst.befehle().contains("CWD shop/produktfotos"))
        << dienst.befehle().join(" | ").toStdString();
}

TEST_F(Produktbilder, OhneVerbindungMeldungUndKnopfZurueck) {
    Ftpdienst dienst;  // no "produktfotos" folder
    konto(dienst, QStringLiteral("shop"));
    bild(QStringLiteral("a.jpg"));
    dlg().erwarteMeldung(dialoge::Antwort::OK,
                         "Die Verbindung zum FTP-Server konnte nicht hergestellt werden");
    knopf("Command4")->click();
    EXPECT_EQ(dlg().aufzeichnung().back().titel, "FTP-Server nicht erreichbar");
    EXPECT_EQ(knopf("Command4")->text(), "&Bilder hochladen");
    EXPECT_EQ(element<QProgressBar>("ProgressBar2")->value(), 0);
    for (const char* name : {"Command1", "Command3", "Command4", "Frame1"})
        EXPECT_TRUE(element(name)->isEnabled());
}

TEST_F(Produktbilder, AbgebrocheneVerbindungBeendetDenLauf) {
    Ftpdienst::Optionen o = produktbildertest::mitBilderordner();
    // The server breaks the connection at b.jpg. a.jpg has arrived, and c.jpg must not be tried or
    // logged.
    o.stoerung = Ftpdienst::Stoerung::Abbrechen;
    o.stoerdatei = QStringLiteral("b.jpg");
    Ftpdienst dienst(o);
    konto(dienst, QStringLiteral("shop"));
    for (const char* name : {"a.jpg", "b.jpg", "c.jpg"}) bild(QString::fromLatin1(name));

    dlg().erwarteMeldung(dialoge::Antwort::OK, "wurde unterbrochen");
    knopf("Command4")->click();
    EXPECT_EQ(dienst.dateien(QStringLiteral("shop/produktfotos")), QStringList{"a.jpg"});
    EXPECT_TRUE(
        protokoll().startsWith("Verbindung wurde wieder abgebaut!\n\n1 von 2 Bildern wurden nicht "
                               "hochgeladen\nFehler: b.jpg wurde nicht hochgeladen"))
        << protokoll().toStdString();
    EXPECT_FALSE(protokoll().contains("c.jpg"));
}

// A picture whose upload breaks off leaves the shop's old picture whole, and the log says so; the walk goes
// on where the connection holds.
TEST_F(Produktbilder, AbgebrochenesBildLaesstDasAlteGanz) {
    Ftpdienst dienst(produktbildertest::mitBilderordner());
    konto(dienst, QStringLiteral("shop"));
    // The server already holds an older b.jpg, written straight into its root folder.
    QFile alt(dienst.wurzel() + QStringLiteral("/shop/produktfotos/b.jpg"));
    ASSERT_TRUE(alt.open(QIODevice::WriteOnly));
    alt.write("das alte Bild");
    alt.close();
    QByteArray neu(256 * 1024, 'n');
    for (const char* name : {"a.jpg", "b.jpg"}) bild(QString::fromLatin1(name), neu);
    using S = Ftpdienst::Stoerung;
    // The same server is reused for both failure kinds. Each round must show the message and leave
    // both the old b.jpg and the new a.jpg intact.
    for (const S s : {S::Mitten, S::NachDaten}) {
        SCOPED_TRACE(int(s));
        dienst.stoere(s, QStringLiteral("b.jpg"), 0);
        dlg().erwarteMeldung(dialoge::Antwort::OK, "wurde unterbrochen");
        knopf("Command4")->click();
        EXPECT_EQ(dienst.datei(QStringLiteral("shop/produktfotos/b.jpg")), "das alte Bild");
        EXPECT_EQ(dienst.datei(QStringLiteral("shop/produktfotos/a.jpg")), neu);
        EXPECT_TRUE(protokoll().contains("Fehler: b.jpg wurde nicht hochgeladen ("))
            << protokoll().toStdString();
        EXPECT_TRUE(protokoll().contains("Die Datei auf dem Server ist unverändert."));
    }
}

// ---------------------------------------------------------------- Clean-up

TEST_F(Bilderbereinigung, VerwaisteBilderWandernInDieSicherung) {
    // Pictures named by articles are matched without regard to case, so BILD.JPG counts as used
    // through "bild.jpg".
    artikel(QStringLiteral("1"), 0, 0, {}, {QStringLiteral("bild.jpg"), QStringLiteral("a.jpg")});
    artikel(QStringLiteral("2"), 1, 1, {}, {QString(), QString(), QString(), QStringLiteral("d.jpg")});
    bild(QStringLiteral("BILD.JPG"));
    bild(QStringLiteral("a.jpg"));
    bild(QStringLiteral("d.jpg"));
    bild(QStringLiteral("waise.jpg"), "neu");
    bild(QStringLiteral("liste.txt"));
    bild(QStringLiteral("x.dat"));
    bild(QStringLiteral("X.DAT"));
    // A backup copy of waise.jpg already exists with other content. The move must replace it
    // (checked below as "neu").
    QFile alt(datenordner() + QStringLiteral("WEB_BilderBackup/waise.jpg"));
    ASSERT_TRUE(alt.open(QIODevice::WriteOnly));
    alt.write("alt");
    alt.close();

    dlg().erwarteMeldung(
        dialoge::Antwort::Ja,
        "Von insgesamt 6 Bildern werden 3 verwendet und 3 werden nicht verwendet.\n\nSollen die "
        "verwaisten Bilder gelöscht werden?");
    knopf("Command2")->click();
    EXPECT_EQ(dlg().aufzeichnung().back().titel, "Bilder löschen?");
    EXPECT_EQ(dlg().aufzeichnung().back().symbol, dialoge::Symbol::Frage);

    // x.dat stays next to the three used pictures, while X.DAT, liste.txt and waise.jpg move to
    // the backup folder.
    EXPECT_EQ(QDir(datenordner() + QStringLiteral("WEB")).entryList(QDir::Files, QDir::Name),
              (QStringList{"BILD.JPG", "a.jpg", "d.jpg", "x.dat"}));
    EXPECT_EQ(QDir(datenordner() + QStringLiteral("WEB_BilderBackup")).entryList(QDir::Files, QDir::Name),
              (QStringList{"X.DAT", "liste.txt", "waise.jpg"}));
    QFile ersetzt(datenordner() + QStringLiteral("WEB_BilderBackup/waise.jpg"));
    ASSERT_TRUE(ersetzt.open(QIODevice::ReadOnly));
    EXPECT_EQ(ersetzt.readAll(), "neu");
    const QString web = QDir::toNativeSeparators(datenordner() + QStringLiteral("WEB/"));
    // One line per moved file with its native path, then a rule of 40 dashes and the counts.
    EXPECT_EQ(protokoll(), web + "X.DAT .. gelöscht\n" + web + "liste.txt .. gelöscht\n" + web +
                               "waise.jpg .. gelöscht\n" + QString(40, u'-') +
                               "\nVerblieben: 3  gelöscht: 3\n");
}

TEST_F(Bilderbereinigung, NeinUndKeineWaisen) {
    artikel(QStringLiteral("1"), 0, 0, {}, {QStringLiteral("a.jpg")});
    bild(QStringLiteral("a.jpg"));
    // With no unused pictures there is no question, only this log line.
    knopf("Command2")->click();
    EXPECT_EQ(protokoll(), "Es sind keine verwaisten Bilder vorhanden!\n");

    bild(QStringLiteral("waise.jpg"));
    // Answering No changes nothing: the log stays empty and the file stays.
    dlg().erwarteMeldung(dialoge::Antwort::Nein, "Von insgesamt 2 Bildern werden 1 verwendet und 1 werden");
    knopf("Command2")->click();
    EXPECT_EQ(protokoll(), "");
    EXPECT_TRUE(QFile::exists(datenordner() + QStringLiteral("WEB/waise.jpg")));
}

TEST_F(Bilderbereinigung, KopieScheitertDateiBleibt) {
    bild(QStringLiteral("a.jpg"));
    bild(QStringLiteral("b.jpg"));
    // A folder in the place of the backup copy of a.jpg.
    ASSERT_TRUE(QDir(datenordner()).mkpath(QStringLiteral("WEB_BilderBackup/a.jpg")));
    dlg().erwarteMeldung(dialoge::Antwort::Ja, "Von insgesamt 2 Bildern");
    dlg().erwarteMeldung(dialoge::Antwort::OK, "Die übrigen Bilder bleiben, wo sie sind.");
    knopf("Command2")->click();
    EXPECT_TRUE(QFile::exists(datenordner() + QStringLiteral("WEB/a.jpg")));
    EXPECT_TRUE(QFile::exists(datenordner() + QStringLiteral("WEB/b.jpg")));
    EXPECT_TRUE(protokoll().endsWith("a.jpg .. nicht gelöscht\n"));
}
