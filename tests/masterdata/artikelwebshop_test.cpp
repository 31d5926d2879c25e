/*
 * Tests the webshop tab of the article editor: choosing, scaling and removing the pictures of four
 * slots, uploading them over FTP to a local Ftpdienst server, and formatting the web text. The
 * Artikelwebshop fixture extends Artikelform. It shortens the upload's connect and answer limits,
 * restores the earlier options in TearDown, and writes one web article 4711 in group WZ. Tests
 * place files with bild() and webbild(), store the FTP account with konto(), and read the upload
 * log through protokoll(). The answer to each dialog is scripted with dlg() before the click that
 * raises it.
 */
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QImage>
#include <QImageReader>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QRegularExpression>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextEdit>
#include <QToolButton>

#include <sys/stat.h>

#include "core/einstellungsspeicher.h"
#include "masterdata/artikelbilder.h"
#include "masterdata/bildfeld.h"
#include "masterdata/bildupload.h"
#include "support/ftpdienst.h"

#include "artikelformtest.h"

namespace {

using dialoge::Antwort;

class Artikelwebshop : public Artikelform {
  protected:
    void SetUp() override {
        Artikelform::SetUp();
        // The options are saved before they are changed, so TearDown can put back exactly what the
        // other tests expect.
        optionenVorher = bildupload::Optionen();
        // Short limits of 3000 ms to connect and 400 ms to answer keep the cases with a broken or
        // silent server quick.
        bildupload::Optionen().verbindungMs = 3000;
        bildupload::Optionen().antwortMs = 400;
        ArtikelSatz a = artikel("4711", "Gartenschere", "WZ");
        a.web = 1;
        schreibeArtikel({a});
    }
    void TearDown() override {
        bildupload::Optionen() = optionenVorher;
        Artikelform::TearDown();
    }

    // A picture file of that size in the data folder.
    QString bild(const QString& name, int breite, int hoehe) {
        QImage b(breite, hoehe, QImage::Format_RGB32);
        b.fill(QColor(30, 110, 60));
        const QString pfad = datei(name);
        // Saved as JPG at quality 90; the expectation fails if the image cannot be written.
        EXPECT_TRUE(b.save(pfad, "JPG", 90));
        return pfad;
    }
    // A file of the web folder with that content, named in the slot's box.
    void webbild(int index, const QString& name, const QByteArray& inhalt) {
        // The web folder may not exist yet, so it is created before the file is written into it.
        QDir().mkpath(artikelbild::Webordner());
        QFile f(artikelbild::Webordner() + name);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(inhalt);
        f.close();
        // Only the box text is set. The upload finds the file under this name in the web folder,
        // as the PUT lines of the log show.
        f_text5(index)->setText(name);
    }
    QLineEdit* f_text5(int i) { return f->Text5(i); }
    // Writes the four account settings. An empty kennwort stores the server's own password, so a
    // non-empty one such as "falsch" makes the login fail. An empty ordner is stored empty.
    void konto(const Ftpdienst& d, const QString& ordner, const QString& kennwort = {}) {
        const auto schreibe = [](const char* k, const QString& w) {
            SchreibeEinstellung(AnwendungZavevoz, AbschnittDeduziz, QString::fromLatin1(k), w);
        };
        schreibe("FTP_Server", d.server());
        schreibe("FTP_HostOrdner", ordner);
        schreibe("FTP_login", d.benutzer());
        schreibe("FTP_password", kennwort.isEmpty() ? d.kennwort() : kennwort);
    }
    // Splits the plain text of the log box into one entry per line.
    QStringList protokoll() { return f->findChild<QTextEdit*>("RichTextBox3")->toPlainText().split(u'\n'); }
    QPushButton* hochladen() { return knopf("Command11"); }

    netz::FtpOptionen optionenVorher;
};

}  // namespace

TEST_F(Artikelwebshop, BildWaehlenAbbrechenUndEntfernen) {
    oeffne("4711");
    check("Check1")->setChecked(true);
    f->SSTab1()->setCurrentIndex(Zavevoz_Artikelform::Webshop);
    EXPECT_EQ(knopf("Command15(0)")->text(), "Vorschaubild wählen");
    EXPECT_EQ(knopf("Command15(3)")->text(), "Bild 4 wählen");

    // Slot 2: wider than 800 pixels, answered with Yes.
    dlg().erwarteDateiOeffnen(bild("gross.jpg", 1024, 768));
    // Answered Yes, the 1024 x 768 picture is scaled to 800 x 600, which keeps its 4:3 shape.
    dlg().erwarteMeldung(Antwort::Ja, "breiter asl 800 Pixel");
    knopf("Command15(1)")->click();
    const auto wahl = dlg().aufrufe(SkriptDialoge::Art::DateiOeffnen).back();
    EXPECT_EQ(wahl.titel, "Grafi auswählen");
    EXPECT_TRUE(wahl.filter.contains("*.jpg") && wahl.filter.contains("*.bmp")) << wahl.filter.toStdString();
    // Slot index 1 gets the name 4711_2.jpg: the article number, an underscore, and the index plus
    // one.
    EXPECT_EQ(f_text5(1)->text(), "4711_2.jpg");
    EXPECT_EQ(f->Image1(1)->bild().size(), QSize(800, 600));
    // Choosing only fills the slot's box and preview; the web folder gets the file when the form
    // is saved.
    EXPECT_FALSE(QFile::exists(artikelbild::Webordner() + "4711_2.jpg")) << "written by the save only";

    // Slot 1 without a question, at most 150 pixels wide; the next dialog starts in the folder chosen last.
    dlg().erwarteDateiOeffnen(bild("klein.jpg", 300, 200));
    knopf("Command15(0)")->click();
    // klein.jpg was chosen from the data folder, so that absolute path is where the dialog opens.
    EXPECT_EQ(dlg().aufrufe(SkriptDialoge::Art::DateiOeffnen).back().ordner,
              QDir(datenordner()).absolutePath());
    // The preview slot takes 300 x 200 down to 150 x 100 and asks no question.
    EXPECT_EQ(f->Image1(0)->bild().size(), QSize(150, 100));

    // A cancelled dialog keeps the slot as it was; its preset is the box's name.
    f_text5(2)->setText("alt_3.jpg");
    // An empty path stands for a cancelled dialog.
    dlg().erwarteDateiOeffnen(QString());
    knopf("Command15(2)")->click();
    EXPECT_EQ(dlg().aufrufe(SkriptDialoge::Art::DateiOeffnen).back().vorgabe, "alt_3.jpg");
    EXPECT_EQ(f_text5(2)->text(), "alt_3.jpg");

    // An unreadable file: the message, and the slot keeps its name.
    QFile kaputt(datei("kaputt.bmp"));
    ASSERT_TRUE(kaputt.open(QIODevice::WriteOnly));
    kaputt.write("kein Bild");
    kaputt.close();
    dlg().erwarteDateiOeffnen(datei("kaputt.bmp"));
    dlg().erwarteMeldung(Antwort::OK, "Bildformat wurde nicht erkannt!");
    knopf("Command15(1)")->click();
    EXPECT_EQ(f_text5(1)->text(), "4711_2.jpg");

    // A pipe, a folder or a file that is gone chosen as the picture: refused at once, naming it; the slot
    // keeps its name.
    const QString pipe = datei("pipe.jpg");
    // A named pipe with mode 0600. The loop below offers it, a folder named like a picture and a
    // file that does not exist; each one must name its native path in the message.
    ASSERT_EQ(::mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
    ASSERT_TRUE(QDir(datenordner()).mkpath("ordner.jpg"));
    for (const QString& pfad : {pipe, datei("ordner.jpg"), datei("weg.jpg")}) {
        dlg().erwarteDateiOeffnen(pfad);
        dlg().erwarteMeldung(Antwort::OK, QDir::toNativeSeparators(pfad));
        knopf("Command15(1)")->click();
        EXPECT_EQ(f_text5(1)->text(), "4711_2.jpg");
    }

    // Removing slot 2: the box is emptied, the placeholder shown, the file replaced by a minimal picture.
    kind<QToolButton>("Command16(1)")->click();
    EXPECT_EQ(f_text5(1)->text(), QString());
    EXPECT_TRUE(f->Image1(1)->bild().isNull());
    speichern();
    // Slot 0 keeps its picture from the first step, so bild1 is still stored after slot 2 was
    // emptied.
    EXPECT_EQ(zeile("4711").bild1, "4711_1.jpg");
    EXPECT_EQ(zeile("4711").bild2, QString());
    EXPECT_EQ(QImageReader(artikelbild::Webordner() + "4711_1.jpg").size(), QSize(150, 100));
    // The removed slot's file is overwritten with a 1 x 1 picture, not deleted.
    EXPECT_EQ(QImageReader(artikelbild::Webordner() + "4711_2.jpg").size(), QSize(1, 1));
}

// The pictures of the web folder change with "Speichern" only: a picture removed or taken and then
// "Abbrechen", Escape or the close box leave every stored file as it was.
TEST_F(Artikelwebshop, AbgebrochenBleibenDieGespeichertenBilder) {
    QDir().mkpath(artikelbild::Webordner());
    // The stored file is 640 x 480, so its bytes show whether any way out of the form replaced it.
    QImage gespeichert(640, 480, QImage::Format_RGB32);
    gespeichert.fill(Qt::blue);
    ASSERT_TRUE(gespeichert.save(artikelbild::Webordner() + "4711_2.jpg", "JPG"));
    // Returns an empty array when the file cannot be opened.
    auto bytes = [](const QString& name) {
        QFile f(artikelbild::Webordner() + name);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    };
    const QByteArray vorher = bytes("4711_2.jpg");
    // "Abbrechen", Escape on it, the close box.
    const std::function<void()> wege[] = {[&] { knopf("Command3")->click(); },
                                          [&] {
                                              knopf("Command3")->setFocus();
                                              taste(knopf("Command3"), Qt::Key_Escape);
                                          },
                                          [&] { f->close(); }};
    for (const auto& verlasse : wege) {
        oeffne("4711");
        f->SSTab1()->setCurrentIndex(Zavevoz_Artikelform::Webshop);
        // The slot is named after the stored file before its picture is removed, so the removal
        // concerns that very file.
        f_text5(1)->setText("4711_2.jpg");
        kind<QToolButton>("Command16(1)")->click();  // "Bild entfernen", no question
        dlg().erwarteDateiOeffnen(bild("neu.jpg", 300, 200));
        // Slot 3 takes a new picture, which would become 4711_3.jpg only on a save.
        knopf("Command15(2)")->click();
        EXPECT_EQ(f_text5(2)->text(), "4711_3.jpg");
        // An Escape that only passes through "Abbrechen" (its release alone) cancels nothing.
        QKeyEvent vorbei(QEvent::KeyRelease, Qt::Key_Escape, Qt::NoModifier);
        QApplication::sendEvent(knopf("Command3"), &vorbei);
        ASSERT_TRUE(offen());
        verlasse();
        EXPECT_FALSE(offen());
        EXPECT_EQ(bytes("4711_2.jpg"), vorher) << "still the stored 640 x 480 picture";
        EXPECT_FALSE(QFile::exists(artikelbild::Webordner() + "4711_3.jpg"));
        // Each way out ends with an unload, so the next round opens a new form.
        schliesse();
    }
}

TEST_F(Artikelwebshop, HochladenDerGefuelltenSlots) {
    Ftpdienst::Optionen o;
    // The server starts with this folder, which konto() then reaches as "shop" joined with
    // "produktfotos".
    o.ordner = {"shop/produktfotos"};
    Ftpdienst dienst(o);
    konto(dienst, "shop");
    oeffne("4711");
    check("Check1")->setChecked(true);
    webbild(0, "4711_1.jpg", "Vorschau");
    // A 70000-byte file, far larger than the one-word picture in slot 0.
    webbild(2, "4711_3.jpg", QByteArray(70000, 'x'));

    dlg().erwarteMeldung(Antwort::OK, "Bilder wurden erfolgreich hochgeladen!");
    hochladen()->click();
    const auto meldung = dlg().aufrufe(SkriptDialoge::Art::Meldung).back();
    EXPECT_EQ(meldung.titel, "Bilder hochgeladen");
    EXPECT_EQ(meldung.symbol, dialoge::Symbol::Information);
    // Slots 1 and 3 have empty boxes and are not uploaded; only the two filled slots arrive.
    EXPECT_EQ(dienst.dateien("shop/produktfotos"), (QStringList{"4711_1.jpg", "4711_3.jpg"}));
    EXPECT_EQ(dienst.datei("shop/produktfotos/4711_1.jpg"), "Vorschau");
    EXPECT_EQ(dienst.datei("shop/produktfotos/4711_3.jpg"), QByteArray(70000, 'x'));

    const QStringList log = protokoll();
    // Four lines: the login, the change of folder, and one PUT for each picture.
    ASSERT_EQ(log.size(), 4) << log.join(" | ").toStdString();
    EXPECT_EQ(log[0], "ftp://shop-user@" + dienst.server()) << "the password stays out of the log";
    EXPECT_EQ(log[1], "cd shop/produktfotos");
    EXPECT_EQ(log[2],
              "PUT " + QDir::toNativeSeparators(artikelbild::Webordner() + "4711_1.jpg") + " 4711_1.jpg");
    // Only the start and the end of the second PUT line are checked.
    EXPECT_TRUE(log[3].startsWith("PUT ") && log[3].endsWith(" 4711_3.jpg"));
    EXPECT_FALSE(log.join(u'\n').contains(dienst.kennwort()));
    // Once the upload is done, the button text is restored, the frame is enabled and the progress
    // bar is hidden.
    EXPECT_EQ(hochladen()->text(), "Bilder hochladen");
    EXPECT_TRUE(f->Frame7()->isEnabled());
    EXPECT_TRUE(kind<QProgressBar>("ProgressBar1")->isHidden());

    // Without a folder on the account the pictures go to "/produktfotos".
    Ftpdienst wurzel(o);
    QDir(wurzel.wurzel()).mkpath("produktfotos");
    konto(wurzel, QString());
    dlg().erwarteMeldung(Antwort::OK, "erfolgreich");
    hochladen()->click();
    EXPECT_EQ(protokoll()[1], "cd /produktfotos");
    EXPECT_EQ(wurzel.dateien("produktfotos"), (QStringList{"4711_1.jpg", "4711_3.jpg"}));
    // The folder is sent to the server as an absolute path.
    EXPECT_TRUE(wurzel.befehle().contains("CWD /produktfotos"));
}

TEST_F(Artikelwebshop, UnvollstaendigesKontoUndAbgelehnteAnmeldung) {
    Ftpdienst::Optionen o;
    o.ordner = {"produktfotos"};
    Ftpdienst dienst(o);
    oeffne("4711");
    check("Check1")->setChecked(true);
    webbild(0, "4711_1.jpg", "x");
    // One setting is emptied at a time while the other two stay filled; each case must give the
    // same message titled "FTP Zugang".
    for (const char* fehlt : {"FTP_Server", "FTP_login", "FTP_password"}) {
        // konto() refills all four settings before the next one is emptied.
        konto(dienst, QString());
        SchreibeEinstellung(AnwendungZavevoz, AbschnittDeduziz, fehlt, QString());
        dlg().erwarteMeldung(Antwort::OK, "FTP-Zugangsdaten nicht vollständig!");
        hochladen()->click();
        EXPECT_EQ(dlg().aufrufe(SkriptDialoge::Art::Meldung).back().titel, "FTP Zugang") << fehlt;
    }
    // Not one command reaches the server in any of the three cases.
    EXPECT_TRUE(dienst.befehle().isEmpty()) << "no connection with an incomplete account";

    konto(dienst, QString(), "falsch");
    dlg().erwarteMeldung(Antwort::OK, "FTP Verbindung konnte nicht hergestellt werden");
    hochladen()->click();
    const auto m = dlg().aufrufe(SkriptDialoge::Art::Meldung).back();
    EXPECT_EQ(m.titel, "FTP");
    EXPECT_TRUE(m.text.contains("Anmeldung abgelehnt")) << m.text.toStdString();
    // The refused password does not appear in the message.
    EXPECT_FALSE(m.text.contains("falsch"));
    EXPECT_TRUE(f->Frame7()->isEnabled());
    EXPECT_TRUE(dienst.dateien("produktfotos").isEmpty());
}

TEST_F(Artikelwebshop, AbbrechenderOderSchweigenderServer) {
    oeffne("4711");
    check("Check1")->setChecked(true);
    webbild(0, "4711_1.jpg", "eins");
    webbild(1, "4711_2.jpg", "zwei");
    webbild(3, "4711_4.jpg", "vier");
    // A server whose line breaks while the second picture is stored.
    const auto stoerend = [](Ftpdienst::Stoerung stoerung) {
        Ftpdienst::Optionen o;
        o.ordner = {"produktfotos"};
        o.stoerung = stoerung;
        // The fault is tied to 4711_2.jpg, the second of the three filled slots (0, 1 and 3).
        o.stoerdatei = "4711_2.jpg";
        return o;
    };
    {
        // The connection breaks at the second picture: never reported as done, the rest not tried.
        Ftpdienst dienst(stoerend(Ftpdienst::Stoerung::Abbrechen));
        konto(dienst, QString());
        dlg().erwarteMeldung(Antwort::OK, "Nicht alle Bilder wurden hochgeladen");
        hochladen()->click();
        const QString text = dlg().aufrufe(SkriptDialoge::Art::Meldung).back().text;
        EXPECT_TRUE(text.contains("4711_2.jpg: Der Server hat die Verbindung unerwartet beendet"))
            << text.toStdString();
        EXPECT_TRUE(text.contains("4711_4.jpg: nicht übertragen")) << text.toStdString();
        EXPECT_FALSE(text.contains("4711_1.jpg"));
        // Only the picture sent before the fault is on the server.
        EXPECT_EQ(dienst.dateien("produktfotos"), QStringList{"4711_1.jpg"});
        EXPECT_TRUE(
            protokoll().contains("Fehler bei 4711_2.jpg: Der Server hat die Verbindung unerwartet beendet"));
        EXPECT_TRUE(f->Frame7()->isEnabled());
    }
    {
        // The line drops after picture 2 was renamed on the server, before the rename was confirmed: picture
        // 2 may or may not be replaced (whole either way); picture 3, never sent, is told as not sent, its
        // server picture as it was.
        Ftpdienst dienst(stoerend(Ftpdienst::Stoerung::NachUmbenennen));
        konto(dienst, QString());
        dlg().erwarteMeldung(Antwort::OK, "Nicht alle Bilder wurden hochgeladen");
        hochladen()->click();
        const QString text = dlg().aufrufe(SkriptDialoge::Art::Meldung).back().text;
        // Finds the message line that starts with the picture's name. This local lambda hides the
        // fixture's zeile() inside this block.
        const auto zeile = [&](const QString& name) {
            for (const QString& z : text.split(u'\n'))
                if (z.startsWith(name + ": ")) return z;
            return QString();
        };
        EXPECT_TRUE(zeile("4711_2.jpg").contains("möglicherweise nicht ersetzt")) << text.toStdString();
        EXPECT_TRUE(zeile("4711_4.jpg").contains("nicht übertragen")) << text.toStdString();
        EXPECT_TRUE(zeile("4711_4.jpg").contains("das Bild auf dem Server ist unverändert"))
            << text.toStdString();
        EXPECT_FALSE(zeile("4711_4.jpg").contains("möglicherweise")) << text.toStdString();
        // After the fault, picture 2 is on the server, whether it holds the old content or the
        // new, and picture 4 is absent.
        EXPECT_EQ(dienst.dateien("produktfotos"), (QStringList{"4711_1.jpg", "4711_2.jpg"}));
    }
    {
        // A server that never answers: a message after the time limit.
        Ftpdienst::Optionen o;
        // A server that accepts nothing and never answers, so the answer limit set in SetUp ends
        // the attempt.
        o.art = Ftpdienst::Art::Stumm;
        Ftpdienst dienst(o);
        konto(dienst, QString());
        dlg().erwarteMeldung(Antwort::OK, "FTP Verbindung konnte nicht hergestellt werden");
        hochladen()->click();
        EXPECT_TRUE(
            dlg().aufrufe(SkriptDialoge::Art::Meldung).back().text.contains("Keine Antwort des Servers"));
    }
    {
        // A picture whose file is missing is reported; the others arrive.
        Ftpdienst::Optionen o;
        o.ordner = {"produktfotos"};
        Ftpdienst dienst(o);
        konto(dienst, QString());
        QFile::remove(artikelbild::Webordner() + "4711_2.jpg");
        // A name that contains path parts is refused as an invalid file name and is not looked up.
        f_text5(2)->setText("../../x.jpg");
        dlg().erwarteMeldung(Antwort::OK, "Nicht alle Bilder wurden hochgeladen");
        hochladen()->click();
        const QString text = dlg().aufrufe(SkriptDialoge::Art::Meldung).back().text;
        EXPECT_TRUE(text.contains(
            QRegularExpression("4711_2.jpg: Die Datei \"[^\"]*4711_2.jpg\" ist nicht vorhanden. "
                               "\\(das Bild auf dem Server ist unverändert\\)")))
            << text.toStdString();
        EXPECT_TRUE(text.contains("../../x.jpg: Ungültiger Dateiname")) << text.toStdString();
        // The two pictures whose files exist still arrive despite the two failures.
        EXPECT_EQ(dienst.dateien("produktfotos"), (QStringList{"4711_1.jpg", "4711_4.jpg"}));
    }
    {
        // The line drops in the middle of a picture or after it before its confirmation: the shop's old
        // picture stays whole, and the message says so.
        Ftpdienst::Optionen o;
        o.ordner = {"produktfotos"};
        Ftpdienst dienst(o);
        konto(dienst, QString());
        // A 200 KiB picture, large enough for the line to drop in the middle of it.
        webbild(1, "4711_2.jpg", QByteArray(200 * 1024, 'z'));
        // Slot 2 is emptied, dropping the invalid name from the block before.
        f_text5(2)->clear();
        // The shop already holds an old 4711_2.jpg, so the test can check that it stays whole.
        QFile alt(dienst.wurzel() + "/produktfotos/4711_2.jpg");
        ASSERT_TRUE(alt.open(QIODevice::WriteOnly));
        alt.write("altes Bild");
        alt.close();
        for (const Ftpdienst::Stoerung s : {Ftpdienst::Stoerung::Mitten, Ftpdienst::Stoerung::NachDaten}) {
            dienst.stoere(s, "4711_2.jpg", 0);
            dlg().erwarteMeldung(Antwort::OK, "Nicht alle Bilder wurden hochgeladen");
            hochladen()->click();
            const QString text = dlg().aufrufe(SkriptDialoge::Art::Meldung).back().text;
            EXPECT_TRUE(text.contains("4711_2.jpg: ")) << text.toStdString();
            EXPECT_TRUE(text.contains("(das Bild auf dem Server ist unverändert)")) << text.toStdString();
            // In both fault modes, the server's old content is left as it was.
            EXPECT_EQ(dienst.datei("produktfotos/4711_2.jpg"), "altes Bild");
            EXPECT_EQ(dienst.datei("produktfotos/4711_1.jpg"), "eins");
        }
    }
}

TEST_F(Artikelwebshop, WebtextFormatieren) {
    oeffne("4711");
    check("Check1")->setChecked(true);
    QTextEdit* web = f->RichTextBox1();
    web->setPlainText("Robuste Gartenschere");
    // Selects from von to bis. This lambda hides the fixture's static waehle() inside this test.
    const auto waehle = [&](int von, int bis) {
        QTextCursor c = web->textCursor();
        c.setPosition(von);
        c.setPosition(bis, QTextCursor::KeepAnchor);
        web->setTextCursor(c);
    };
    // charFormat() gives the format of the character before the cursor, so pos + 1 reads the
    // character at pos.
    const auto zeichen = [&](int pos) {
        QTextCursor c(web->document());
        c.setPosition(pos + 1);
        return c.charFormat();
    };

    // Bold on for "Robuste", then over the whole line: not entirely bold, so all of it becomes bold.
    waehle(0, 7);
    kind<QToolButton>("Command19")->click();
    EXPECT_GE(zeichen(0).fontWeight(), QFont::Bold);
    EXPECT_LT(zeichen(10).fontWeight(), QFont::Bold);
    // "Robuste Gartenschere" has 20 characters, so 0 to 20 selects the whole line.
    waehle(0, 20);
    kind<QToolButton>("Command19")->click();
    EXPECT_GE(zeichen(10).fontWeight(), QFont::Bold);
    kind<QToolButton>("Command19")->click();
    EXPECT_LT(zeichen(0).fontWeight(), QFont::Bold) << "entirely bold: switched off";
    // After both clicks, the test checks italic and underline on the same character.
    kind<QToolButton>("Command18")->click();
    kind<QToolButton>("Command17")->click();
    EXPECT_TRUE(zeichen(3).fontItalic());
    EXPECT_TRUE(zeichen(3).fontUnderline());

    // Font and size of "Gartenschere", chosen from the list and typed.
    auto* schrift = combo("Combo5");
    // Positions 8 to 20 select "Gartenschere".
    waehle(8, 20);
    // Entry 1 of the font list is Arial, as the next expectation shows.
    schrift->setCurrentIndex(1);
    emit schrift->activated(1);
    EXPECT_EQ(zeichen(9).fontFamilies().toStringList(), QStringList{"Arial"});
    auto* groesse = combo("Combo4");
    groesse->setzeText("1");
    groesse->lineEdit()->end(false);
    // Typing "4" after the "1" already in the box gives "14", which is applied to the selection
    // only.
    taste(groesse->lineEdit(), Qt::Key_4, "4");
    EXPECT_EQ(groesse->text(), "14");
    EXPECT_EQ(zeichen(9).fontPointSize(), 14);
    // Character 2 lies in "Robuste", outside the selection, so it keeps its size.
    EXPECT_NE(zeichen(2).fontPointSize(), 14);

    // Plain text again, all of it Verdana 9.
    knopf("Command22")->click();
    EXPECT_EQ(web->toPlainText(), "Robuste Gartenschere");
    EXPECT_LT(zeichen(0).fontWeight(), QFont::Bold);
    EXPECT_FALSE(zeichen(3).fontItalic());
    EXPECT_EQ(zeichen(9).fontPointSize(), 9);
    EXPECT_EQ(zeichen(9).fontFamilies().toStringList(), QStringList{"Verdana"});
    // The reset leaves the whole text selected.
    EXPECT_EQ(web->textCursor().selectedText(), "Robuste Gartenschere");

    // The bullet list at the cursor.
    QTextCursor ende = web->textCursor();
    ende.movePosition(QTextCursor::End);
    web->setTextCursor(ende);
    knopf("Command23")->click();
    // The list is inserted right at the end of the existing text, with no line break before it.
    EXPECT_EQ(web->toPlainText(), "Robuste GartenschereLieferumfang:\n * Item 1\n * Item 2");
    EXPECT_EQ(knopf("Command23")->toolTip(), "Aufzählungsliste einfügen");

    // The article's additional text, unless it is empty.
    kind<QPlainTextEdit>("RichTextBox2")->setPlainText(QString());
    knopf("Command14")->click();
    EXPECT_TRUE(web->toPlainText().startsWith("Robuste"));
    kind<QPlainTextEdit>("RichTextBox2")->setPlainText("Schere aus Edelstahl\nmit Feder");
    knopf("Command14")->click();
    EXPECT_EQ(web->toPlainText(), "Schere aus Edelstahl\nmit Feder");
    speichern();
    // The web text formatted in the form is stored by the save.
    EXPECT_TRUE(zeile("4711").webtext.contains("Schere aus Edelstahl"));
}
