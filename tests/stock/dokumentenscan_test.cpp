// Scanning: page names, page steps and file patterns; the conversion to JPEG that loses no page; the scanning
// window through its controls with SANE's test device (overwrite question, further pages, a busy scanner, the
// source choice, printing a page) and its openers.
#include <QAccessible>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>

#include "core/einstellungsspeicher.h"
#include "core/fenster.h"
#include "datastore/datenbankdateien.h"
#include "dokumentenscantest.h"
#include "stock/fenster_installieren.h"
#include "stock/zavevoz_twain.h"
#include "support/druckaufzeichnung.h"

using Art = SkriptDialoge::Art;
using dialoge::Antwort;

namespace {

const QString WeiteresBlatt = QStringLiteral("weitere Seite");
const QString Ueberschreiben = QStringLiteral("existiert bereits in der Ablage");

// ---------------------------------------------------------------- Names, pages, patterns

TEST_F(DokumentenscanTest, SeitennamenBleibenImScanordner) {
    const struct {
        const char* nummer;
        const char* name;  // the page files' name for it
        const char* alt;   // the name an earlier version gave them (the cleaned number)
    } faelle[] = {
        {"12/2024;A", "12~2F2024;A", "12 2024.A"},
        {"LS \"7\",1", "LS ~227~22,1", "LS  7 .1"},
        {"..\\..\\x", "..~5C..~5Cx", "..~5C..~5Cx"},
        {"C:\\Windows", "C~3A~5CWindows", "C~3A~5CWindows"},
        {"a*?<>|b", "a~2A~3F~3C~3E~7Cb", "a~2A~3F~3C~3E~7Cb"},
        {"Müller-Ü_4711", "Müller-Ü_4711", "Müller-Ü_4711"},
        {"../../etc", "..~2F..~2Fetc", ".. .. etc"},
        {"Zeile\nzwei", "Zeile~0Azwei", "Zeile~0Azwei"},
        // Numbers that differ only in a character no file name holds, or in one the earlier cleaning changed,
        // name different pages.
        {"12:1", "12~3A1", "12~3A1"},
        {"12_1", "12_1", "12_1"},
        {"LS/4711", "LS~2F4711", "LS 4711"},
        {"LS 4711", "LS 4711", "LS 4711"},
        {"4711,1", "4711,1", "4711.1"},
        {"4711;1", "4711;1", "4711.1"},
        {"4711.1", "4711.1", "4711.1"},
        {"A\"B", "A~22B", "A B"},
    };
    for (const auto& f : faelle) {
        const QString nummer = QString::fromUtf8(f.nummer);
        EXPECT_EQ(dokumentenscan::Scanname(nummer), QString::fromUtf8(f.name)) << f.nummer;
        EXPECT_EQ(dokumentenscan::Altname(nummer), QString::fromUtf8(f.alt)) << f.nummer;
        // Number and page text may hold anything: the page file is always a plain name inside "scans".
        const QFileInfo seite(dokumentenscan::Seitendatei(nummer, nummer));
        EXPECT_EQ(QDir::cleanPath(seite.absolutePath()) + QDir::separator(), dokumentenscan::Scanordner())
            << f.nummer;
        EXPECT_TRUE(seite.fileName().endsWith(QStringLiteral(".bmp")));
    }
    EXPECT_EQ(dokumentenscan::Seitendatei(QStringLiteral("12/2024;A"), QStringLiteral("3")),
              datenordner() + QStringLiteral("scans/12~2F2024;A_S3.bmp"));
    EXPECT_EQ(dokumentenscan::JpegName(QStringLiteral("12 2024.A_S3.bmp")),
              QStringLiteral("12 2024.A_S3.jpg"));
    // An existing folder of another spelling is used.
    QDir().mkpath(datei(QStringLiteral("SCANS")));
    EXPECT_EQ(dokumentenscan::Scanordner(), datenordner() + QStringLiteral("SCANS/"));
}

// Pages an earlier version stored under the cleaned number ("LS 4711_S1.jpg" for "LS/4711") stay that
// number's while no other document or delivery-note number claims that name: not "LS 4711" itself, nor
// another number that cleans alike.
TEST_F(DokumentenscanTest, AltseitenNurSolangeKeineAndereNummerSieBeansprucht) {
    legeJpegAn(QStringLiteral("LS 4711_S1.jpg"));
    legeJpegAn(QStringLiteral("LS~2F4711_S2.jpg"));
    legeJpegAn(QStringLiteral("12 2024_S1.jpg"));
    const auto lieferschein = [](const QString& nummer) {
        if (!IstDatenbankVorhanden(Dateien::Bestellung)) ErstelleBestellungDatenbank();
        OeffneDatenbank(Dateien::Bestellung)
            .fuehreAus(u"INSERT INTO bestellung (bestellnummer, lieferscheinnummer) VALUES ('BE1', ?)",
                       {nummer});
    };
    lieferschein(QStringLiteral("LS/4711"));
    EXPECT_EQ(dokumentenscan::SeitenVon(QStringLiteral("LS/4711")),
              (QStringList{"LS 4711_S1.jpg", "LS~2F4711_S2.jpg"}));
    EXPECT_EQ(dokumentenscan::SeitenVon(QStringLiteral("LS 4711")), QStringList{"LS 4711_S1.jpg"});
    EXPECT_EQ(dokumentenscan::SeitenVon(QStringLiteral("12/2024")), QStringList{"12 2024_S1.jpg"});
    // The search finds both names of the number's pages.
    EXPECT_EQ(dokumentenscan::SeitenMitText(QStringLiteral("LS/47"), true),
              (QStringList{"LS 4711_S1.jpg", "LS~2F4711_S2.jpg"}));

    // A document "LS 4711" (letter case aside) claims the name: the page is its own.
    testdaten::speichereBelege({bestellung(QStringLiteral("ls 4711"), QStringLiteral("Berger"))}, {});
    EXPECT_EQ(dokumentenscan::SeitenVon(QStringLiteral("LS/4711")), QStringList{"LS~2F4711_S2.jpg"});
    EXPECT_EQ(dokumentenscan::SeitenVon(QStringLiteral("ls 4711")), QStringList{"LS 4711_S1.jpg"});
    // Two delivery notes that clean alike: neither takes the other's page.
    lieferschein(QStringLiteral("12\"2024"));
    lieferschein(QStringLiteral("12/2024"));
    EXPECT_EQ(dokumentenscan::SeitenVon(QStringLiteral("12/2024")), QStringList());
    EXPECT_EQ(dokumentenscan::SeitenVon(QStringLiteral("12\"2024")), QStringList());
}

TEST_F(DokumentenscanTest, SeitenschritteUndMuster) {
    const struct {
        const char* seite;
        const char* zurueck;
        const char* vor;
    } seiten[] = {{"1", "1", "2"}, {"5", "4", "6"}, {"abc", "1", "2"}, {"", "1", "2"}, {"10", "9", "11"}};
    for (const auto& s : seiten) {
        EXPECT_EQ(dokumentenscan::SeiteZurueck(QString::fromUtf8(s.seite)), QString::fromUtf8(s.zurueck))
            << s.seite;
        EXPECT_EQ(dokumentenscan::SeiteVor(QString::fromUtf8(s.seite)), QString::fromUtf8(s.vor)) << s.seite;
    }

    const struct {
        const char* name;
        const char* muster;
        bool passt;
    } muster[] = {
        {"4711_S1.jpg", "4711*.jpg;*.bmp", true},
        {"9_S1.BMP", "4711*.jpg;*.bmp", true},
        {"14711_S1.jpg", "4711*.jpg;*.bmp", false},
        {"4711_S2.JPG", "4711*", true},
        {"A[1]_S1.jpg", "A[1]*", true},
        {"A1_S1.jpg", "A[1]*", false},
        {"4711_S1.jpg", "47?1*", true},
        {"x_4711_S1.bmp", "*4711*.bmp", true},
        {"4711_S1.jpg", "xy.bmp", false},
    };
    for (const auto& m : muster)
        EXPECT_EQ(dokumentenscan::PasstZuMuster(QString::fromUtf8(m.name), QString::fromUtf8(m.muster)),
                  m.passt)
            << m.name << " " << m.muster;

    legeBitmapAn(QStringLiteral("b_S1.bmp"));
    legeJpegAn(QStringLiteral("A_S1.jpg"));
    schreibeDatei(scans() + dokumentenscan::Markerdatei, "");
    EXPECT_EQ(dokumentenscan::Dateien(QStringLiteral("*")), (QStringList{"A_S1.jpg", "b_S1.bmp"}));
}

// ---------------------------------------------------------------- Conversion

TEST_F(DokumentenscanTest, UmwandlungVerliertKeineSeite) {
    legeBitmapAn(QStringLiteral("4711_S1.bmp"), Qt::red);
    legeBitmapAn(QStringLiteral("4711_S2.bmp"), Qt::green);
    legeJpegAn(QStringLiteral("4711_S2.jpg"), Qt::blue);  // a page of an earlier run
    schreibeDatei(scans() + QStringLiteral("kaputt_S1.bmp"), "kein Bild");
    legeBitmapAn(QStringLiteral("ordner_S1.bmp"));
    QDir().mkpath(scans() + QStringLiteral("ordner_S1.jpg"));  // the JPEG cannot be written
    const QByteArray frueher = inhalt(scans() + QStringLiteral("4711_S2.jpg"));

    QStringList gefragt;
    auto u = dokumentenscan::WandleBitmapsUm([&gefragt](const QString& jpeg) {
        gefragt << jpeg;
        return false;
    });
    EXPECT_EQ(u.umgewandelt, QStringList{QStringLiteral("4711_S1.jpg")});
    EXPECT_EQ(u.abgelehnt, QStringList{QStringLiteral("4711_S2.bmp")});
    EXPECT_EQ(u.fehlgeschlagen, (QStringList{"kaputt_S1.bmp", "ordner_S1.bmp"}));
    EXPECT_EQ(u.letzteSeite, scans() + QStringLiteral("4711_S1.jpg"));
    // Asked for the stored page only (the folder in the JPEG's place is no page).
    EXPECT_EQ(gefragt, QStringList{QStringLiteral("4711_S2.jpg")});
    EXPECT_EQ(scandateien(),
              (QStringList{"4711_S1.jpg", "4711_S2.bmp", "4711_S2.jpg", "kaputt_S1.bmp", "ordner_S1.bmp"}));
    EXPECT_EQ(inhalt(scans() + QStringLiteral("4711_S2.jpg")), frueher);
    const QImage jpeg(scans() + QStringLiteral("4711_S1.jpg"), "JPEG");
    ASSERT_FALSE(jpeg.isNull());
    EXPECT_GT(qRed(jpeg.pixel(30, 40)), 200);

    // With consent the earlier page is replaced.
    u = dokumentenscan::WandleBitmapsUm([](const QString& jpeg) { return jpeg == u"4711_S2.jpg"; });
    EXPECT_EQ(u.umgewandelt, QStringList{QStringLiteral("4711_S2.jpg")});
    EXPECT_GT(qGreen(QImage(scans() + QStringLiteral("4711_S2.jpg")).pixel(30, 40)), 100);
    EXPECT_FALSE(QFileInfo::exists(scans() + QStringLiteral("4711_S2.bmp")));
}

// ---------------------------------------------------------------- The window

class TwainFensterTest : public DokumentenscanTest {
  protected:
    void TearDown() override {
        Zavevoz_Twain::entlade();
        DokumentenscanTest::TearDown();
    }
    Zavevoz_Twain* oeffne(const QString& nummer = {}) {
        zustand().ScanBelegnummer = nummer;
        f = Zavevoz_Twain::instanz();
        f->show();
        QApplication::processEvents();
        return f;
    }
    template <class T>
    T* kind(const char* name) const {
        T* k = f->findChild<T*>(QString::fromLatin1(name));
        EXPECT_NE(k, nullptr) << name;
        return k;
    }
    QPushButton* knopf(const char* name) const { return kind<QPushButton>(name); }
    QLineEdit* nummer() const { return kind<QLineEdit>("Text1"); }
    QComboBox* seite() const { return kind<QComboBox>("Combo1"); }
    QListWidget* liste() const { return kind<QListWidget>("File1"); }
    void waehle(const QString& datei) {
        const auto treffer = liste()->findItems(datei, Qt::MatchExactly);
        ASSERT_EQ(treffer.size(), 1) << datei.toStdString();
        liste()->setCurrentItem(treffer.front());
        emit liste()->itemClicked(treffer.front());
    }

    Zavevoz_Twain* f = nullptr;
};

TEST_F(TwainFensterTest, SeiteUnterDerNummerScannenUndUmwandeln) {
    oeffne(QStringLiteral("12/2024;A"));
    EXPECT_EQ(f->windowTitle(), QStringLiteral("Dokument scannen"));
    EXPECT_EQ(nummer()->text(), QStringLiteral("12/2024;A"));
    EXPECT_TRUE(QFileInfo::exists(scans() + dokumentenscan::Markerdatei));
    ASSERT_EQ(seite()->count(), 10);
    EXPECT_EQ(seite()->currentText(), QStringLiteral("1"));
    EXPECT_FALSE(knopf("Command5")->isEnabled());

    seite()->setCurrentText(QStringLiteral("3"));
    dlg().erwarteMeldung(Antwort::Nein, WeiteresBlatt);
    knopf("Command11")->click();

    // The number stays as typed; its page is named after it.
    EXPECT_EQ(nummer()->text(), QStringLiteral("12/2024;A"));
    EXPECT_EQ(scandateien(), QStringList{QStringLiteral("12~2F2024;A_S3.jpg")});
    const QImage jpeg(scans() + QStringLiteral("12~2F2024;A_S3.jpg"), "JPEG");
    EXPECT_NEAR(jpeg.width(), 315, 2);
    EXPECT_FALSE(jpeg.allGray());
    EXPECT_FALSE(f->vorschau().isNull());
    EXPECT_EQ(f->muster(), QStringLiteral("12~2F2024;A_S*;*.bmp"));
    EXPECT_EQ(eintraege(liste()), QStringList{QStringLiteral("12~2F2024;A_S3.jpg")});
    const auto fragen = dlg().aufrufe(Art::Meldung);
    ASSERT_EQ(fragen.size(), 1u);
    EXPECT_EQ(fragen[0].titel, QStringLiteral("Weiteres Blatt scannen?"));
    EXPECT_EQ(fragen[0].knoepfe, dialoge::Knoepfe::JaNein);

    knopf("Command2")->click();
    EXPECT_TRUE(f->isHidden());
    EXPECT_EQ(zustand().ScanBelegnummer, QString());
}

// Delivery notes whose numbers the earlier cleaning made alike ("LS/4711" and "LS 4711", "4711,1", "4711;1"
// and "4711.1", A"B and "A B"): each scan is a page of its own, and each number's list shows its own page
// only.
TEST_F(TwainFensterTest, GleichBereinigteNummernTeilenKeineSeite) {
    const QStringList nummern{"LS/4711", "LS 4711", "4711,1", "4711;1", "4711.1", "A\"B", "A B"};
    if (!IstDatenbankVorhanden(Dateien::Bestellung)) ErstelleBestellungDatenbank();
    for (const QString& n : nummern)
        OeffneDatenbank(Dateien::Bestellung)
            .fuehreAus(u"INSERT INTO bestellung (bestellnummer, lieferscheinnummer) VALUES ('BE1', ?)", {n});
    oeffne();
    for (const QString& n : nummern) {
        nummer()->setText(n);
        dlg().erwarteMeldung(Antwort::Nein, WeiteresBlatt);
        knopf("Command11")->click();
        EXPECT_EQ(nummer()->text(), n);
    }
    EXPECT_EQ(scandateien().size(), nummern.size()) << scandateien().join(u'|').toStdString();
    for (const QString& n : nummern) {
        nummer()->setText(n);
        EXPECT_EQ(eintraege(liste()), QStringList{dokumentenscan::Scanname(n) + QStringLiteral("_S1.jpg")})
            << n.toStdString();
    }
    EXPECT_TRUE(dlg().aufrufe(Art::Meldung).size() == std::size_t(nummern.size()));
}

TEST_F(TwainFensterTest, WeitereSeitenBisNein) {
    oeffne(QStringLiteral("LS 4711"));
    legeBitmapAn(QStringLiteral("anderer_S1.bmp"));
    dlg().erwarteMeldung(Antwort::Ja, WeiteresBlatt);
    dlg().erwarteMeldung(Antwort::Ja, WeiteresBlatt);
    dlg().erwarteMeldung(Antwort::Nein, WeiteresBlatt);
    knopf("Command11")->click();
    EXPECT_EQ(seite()->currentText(), QStringLiteral("3"));
    // Every bitmap of the folder is converted at the end, another number's too.
    EXPECT_EQ(scandateien(),
              (QStringList{"LS 4711_S1.jpg", "LS 4711_S2.jpg", "LS 4711_S3.jpg", "anderer_S1.jpg"}));
    EXPECT_EQ(eintraege(liste()), (QStringList{"LS 4711_S1.jpg", "LS 4711_S2.jpg", "LS 4711_S3.jpg"}));
}

TEST_F(TwainFensterTest, VorhandeneSeiteNurMitZustimmung) {
    legeBitmapAn(QStringLiteral("4711_S1.bmp"), Qt::red);
    oeffne(QStringLiteral("4711"));
    const QByteArray alt = inhalt(scans() + QStringLiteral("4711_S1.bmp"));

    // No: nothing scanned, nothing converted.
    dlg().erwarteMeldung(Antwort::Nein, Ueberschreiben);
    knopf("Command11")->click();
    EXPECT_EQ(dlg().aufrufe(Art::Meldung).back().titel, QStringLiteral("Dokument überschreiben?"));
    EXPECT_EQ(scandateien(), QStringList{QStringLiteral("4711_S1.bmp")});
    EXPECT_EQ(inhalt(scans() + QStringLiteral("4711_S1.bmp")), alt);

    // A page already converted counts too; Yes replaces it without a second question.
    ASSERT_TRUE(QFile::remove(scans() + QStringLiteral("4711_S1.bmp")));
    legeJpegAn(QStringLiteral("4711_S1.jpg"), Qt::red);
    const QByteArray frueher = inhalt(scans() + QStringLiteral("4711_S1.jpg"));
    dlg().erwarteMeldung(Antwort::Ja, Ueberschreiben);
    dlg().erwarteMeldung(Antwort::Nein, WeiteresBlatt);
    knopf("Command11")->click();
    EXPECT_EQ(scandateien(), QStringList{QStringLiteral("4711_S1.jpg")});
    EXPECT_NE(inhalt(scans() + QStringLiteral("4711_S1.jpg")), frueher);

    // A bitmap left behind whose JPEG exists: the conversion asks; No keeps both.
    legeBitmapAn(QStringLiteral("4711_S1.bmp"), Qt::green);
    const QByteArray jpeg = inhalt(scans() + QStringLiteral("4711_S1.jpg"));
    dlg().erwarteMeldung(Antwort::Nein, QStringLiteral("4711_S1.jpg"));
    knopf("Command6")->click();
    EXPECT_EQ(scandateien(), (QStringList{"4711_S1.bmp", "4711_S1.jpg"}));
    EXPECT_EQ(inhalt(scans() + QStringLiteral("4711_S1.jpg")), jpeg);
}

TEST_F(TwainFensterTest, BelegterScannerSchreibtNichts) {
    // A small page: the test device's reader has ended before the failure cancels it.
    richteSaneEin("read-status-code \"SANE_STATUS_DEVICE_BUSY\"\nbr_x 10.0\nbr_y 10.0\n");
    legeBitmapAn(QStringLiteral("alt_S1.bmp"));
    oeffne(QStringLiteral("4711"));
    dlg().erwarteMeldung(Antwort::OK, QStringLiteral("belegt"));
    knopf("Command11")->click();
    // No page and no further-page question; the bitmaps there are still converted.
    EXPECT_EQ(scandateien(), QStringList{QStringLiteral("alt_S1.jpg")});
    EXPECT_TRUE(f->isEnabled());

    // A cancelled scan says nothing.
    richteSaneEin("read-status-code \"SANE_STATUS_CANCELLED\"\nbr_x 10.0\nbr_y 10.0\n");
    knopf("Command11")->click();
    EXPECT_EQ(scandateien(), QStringList{QStringLiteral("alt_S1.jpg")});

    // A failed JPEG write keeps the bitmap and says so.
    richteSaneEin({});
    QDir().mkpath(scans() + QStringLiteral("4711_S2.jpg"));
    seite()->setCurrentText(QStringLiteral("2"));
    dlg().erwarteMeldung(Antwort::Nein, WeiteresBlatt);
    dlg().erwarteMeldung(Antwort::OK, QStringLiteral("4711_S2.bmp"));
    knopf("Command11")->click();
    EXPECT_TRUE(QImage(scans() + QStringLiteral("4711_S2.bmp")).width() > 0);
}

TEST_F(TwainFensterTest, OhneNummerWirdNichtGescannt) {
    legeBitmapAn(QStringLiteral("a_S1.bmp"));
    legeJpegAn(QStringLiteral("b_S1.jpg"));
    oeffne();
    // Opened from the menu: an empty number lists every JPEG and bitmap.
    EXPECT_EQ(nummer()->text(), QString());
    EXPECT_EQ(eintraege(liste()), (QStringList{"a_S1.bmp", "b_S1.jpg"}));
    dlg().erwarteMeldung(Antwort::OK,
                         QStringLiteral("Bitte geben Sie eine Lieferschein- oder Dokumentennummer"));
    knopf("Command11")->click();
    EXPECT_EQ(dlg().aufrufe(Art::Meldung).back().titel, QStringLiteral("Lieferscheinnummer"));
    EXPECT_EQ(scandateien(), (QStringList{"a_S1.bmp", "b_S1.jpg"}));

    // Converting with an empty number converts every bitmap and then lists all pages.
    knopf("Command6")->click();
    EXPECT_EQ(eintraege(liste()), (QStringList{"a_S1.jpg", "b_S1.jpg"}));

    // Typing filters the list.
    nummer()->setText(QStringLiteral("b"));
    EXPECT_EQ(eintraege(liste()), QStringList{QStringLiteral("b_S1.jpg")});

    // Page buttons.
    seite()->setCurrentText(QStringLiteral("1"));
    knopf("Command3")->click();
    EXPECT_EQ(seite()->currentText(), QStringLiteral("1"));
    seite()->setCurrentText(QStringLiteral("abc"));
    knopf("Command4")->click();
    EXPECT_EQ(seite()->currentText(), QStringLiteral("2"));
}

// The data folder gone while the window is open: the scans folder lists as empty, and "In JPEG umwandeln"
// says why instead of converting nothing in silence.
TEST_F(TwainFensterTest, UmwandelnOhneDatenordnerSagtEs) {
    legeBitmapAn(QStringLiteral("a_S1.bmp"));
    oeffne();
    zustand().Datenpfad = datenordner() + QStringLiteral("weg") + QDir::separator();
    dlg().erwarteMeldung(Antwort::OK, QStringLiteral("Kein Zugriff auf den Datenordner ") +
                                          QDir::toNativeSeparators(zustand().Datenpfad));
    knopf("Command6")->click();
    EXPECT_EQ(dlg().aufrufe(Art::Meldung).size(), 1u);
    EXPECT_FALSE(QFileInfo::exists(zustand().Datenpfad));
}

TEST_F(TwainFensterTest, QuelleWaehlen) {
    oeffne(QStringLiteral("4711"));
    beiModalemFenster(QStringLiteral("Quellenwahl"), [](QWidget* w) {
        auto* quellen = w->findChild<QListWidget*>(QStringLiteral("Quellenliste"));
        ASSERT_NE(quellen, nullptr);
        ASSERT_EQ(quellen->count(), 2);
        EXPECT_EQ(QAccessible::queryAccessibleInterface(quellen)->text(QAccessible::Name), "Scanner");
        EXPECT_EQ(quellen->currentRow(), 0);
        EXPECT_TRUE(quellen->item(1)->text().contains(QStringLiteral("test:1")));
        quellen->setCurrentRow(1);
        w->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok)->click();
    });
    knopf("Command1")->click();
    QString quelle;
    LeseEinstellung(AnwendungZavevoz, AbschnittDeduziz, QStringLiteral("Scannerquelle"), quelle);
    EXPECT_EQ(quelle, QStringLiteral("test:1"));
    EXPECT_TRUE(kind<QLabel>("Quellenanzeige")->text().contains(QStringLiteral("test:1")));

    // The chosen scanner is kept; cancelling changes nothing.
    beiModalemFenster(QStringLiteral("Quellenwahl"), [](QWidget* w) {
        EXPECT_EQ(w->findChild<QListWidget*>(QStringLiteral("Quellenliste"))->currentRow(), 1);
        w->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Cancel)->click();
    });
    knopf("Command1")->click();
    LeseEinstellung(AnwendungZavevoz, AbschnittDeduziz, QStringLiteral("Scannerquelle"), quelle);
    EXPECT_EQ(quelle, QStringLiteral("test:1"));

    // A chosen scanner that is gone: a message, no page.
    SchreibeEinstellung(AnwendungZavevoz, AbschnittDeduziz, QStringLiteral("Scannerquelle"),
                        QStringLiteral("test:7"));
    dlg().erwarteMeldung(Antwort::OK, QStringLiteral("test:7"));
    knopf("Command11")->click();
    EXPECT_TRUE(scandateien().isEmpty());
}

TEST_F(TwainFensterTest, SeiteZeigenUndDrucken) {
    legeJpegAn(QStringLiteral("4711_S1.jpg"));
    schreibeDatei(scans() + QStringLiteral("4711_S2.jpg"), "kein Bild");
    oeffne(QStringLiteral("4711"));
    Druckaufzeichnung druck;
    waehle(QStringLiteral("4711_S1.jpg"));
    EXPECT_FALSE(f->vorschau().isNull());
    EXPECT_TRUE(knopf("Command5")->isEnabled());

    dlg().erwarteDruckerwahl(std::nullopt);
    knopf("Command5")->click();
    EXPECT_TRUE(druck.auftraege().empty());

    dialoge::Druckerwahl wahl;
    wahl.drucker = QStringLiteral("Laser Büro");
    dlg().erwarteDruckerwahl(wahl);
    knopf("Command5")->click();
    ASSERT_EQ(druck.auftraege().size(), 1u);
    EXPECT_EQ(druck.auftraege()[0].auftrag.drucker, QStringLiteral("Laser Büro"));
    // The page on one A4 sheet: as wide as the printable area, proportions kept.
    const auto& seiten = druck.auftraege()[0].seiten.seiten;
    ASSERT_EQ(seiten.size(), 1u);
    ASSERT_EQ(seiten[0].objekte.size(), 1u);
    const auto* bild = std::get_if<druck::Bildobjekt>(&seiten[0].objekte[0]);
    ASSERT_NE(bild, nullptr);
    EXPECT_NEAR(bild->box.left(), 1.0, 1e-9);
    EXPECT_NEAR(bild->box.width(), 19.0, 1e-9);
    EXPECT_NEAR(bild->box.height(), 19.0 * 80 / 60, 1e-9);

    // A file that is no picture is not printed.
    waehle(QStringLiteral("4711_S2.jpg"));
    dlg().erwarteMeldung(Antwort::OK, QStringLiteral("keine gescannte Seite"));
    emit liste()->activated(liste()->currentIndex());  // a double-click or Enter on the page chosen
    EXPECT_EQ(druck.auftraege().size(), 1u);
}

// The goods receipt's hand-over and the special-functions menu reach the window through the opener.
TEST_F(TwainFensterTest, OeffnerZeigtDasFenster) {
    // The openers are given back as they were after the test.
    OeffnerErsatz zugang(OeffneLagerzugang(), {});
    OeffnerErsatz scan(OeffneDokumentenscan(), {});
    OeffnerErsatz suche(OeffneSeriennummernsuche(), {});
    InstalliereLagerFenster();
    ASSERT_TRUE(OeffneDokumentenscan().installiert());
    EXPECT_TRUE(OeffneSeriennummernsuche().installiert());
    zustand().ScanBelegnummer = QStringLiteral("LS-88");
    QString gezeigt;
    beiModalemFenster(QStringLiteral("Zavevoz_Twain"), [&gezeigt](QWidget* w) {
        gezeigt = w->findChild<QLineEdit*>(QStringLiteral("Text1"))->text();
        w->findChild<QPushButton*>(QStringLiteral("Command2"))->click();
    });
    OeffneDokumentenscan()();
    EXPECT_EQ(gezeigt, QStringLiteral("LS-88"));
    EXPECT_EQ(zustand().ScanBelegnummer, QString());
}

}  // namespace

namespace {

// A delivery note as a scanner would deliver it (for the picture of the window).
void zeichneLieferschein(const QString& pfad, int seite) {
    QImage bild(1240, 1754, QImage::Format_RGB888);
    bild.fill(QColor(250, 250, 246));
    QPainter p(&bild);
    QFont f(QStringLiteral("DejaVu Sans"), 28, QFont::Bold);
    p.setFont(f);
    p.drawText(100, 160, QStringLiteral("Elektro Großhandel Berger GmbH"));
    f.setPointSize(18);
    f.setBold(false);
    p.setFont(f);
    p.drawText(100, 220, QStringLiteral("Industriestraße 12, 4600 Wels"));
    f.setPointSize(24);
    f.setBold(true);
    p.setFont(f);
    p.drawText(100, 400, QStringLiteral("Lieferschein LS-2026-00417  Seite %1").arg(seite));
    f.setPointSize(16);
    f.setBold(false);
    p.setFont(f);
    const char* zeilen[] = {"10  KAB-NYM-3x2,5  Kabel NYM-J 3 x 2,5 mm²",
                            "24  LS-B16  Leitungsschutzschalter B16",
                            "1  WP-2201  Wärmepumpe Luft/Wasser 8 kW  SN WP-0815"};
    int y = 520;
    for (const char* z : zeilen) {
        p.drawText(100, y, QString::fromUtf8(z));
        p.drawLine(100, y + 20, 1140, y + 20);
        y += 80;
    }
    p.end();
    ASSERT_TRUE(bild.save(pfad, "JPEG", 85));
}

TEST_F(TwainFensterTest, DISABLED_BildDesFensters) {
    zeichneLieferschein(scans() + QStringLiteral("LS-2026-00417_S1.jpg"), 1);
    zeichneLieferschein(scans() + QStringLiteral("LS-2026-00417_S2.jpg"), 2);
    legeBitmapAn(QStringLiteral("LS-2026-00398_S1.bmp"));
    oeffne(QStringLiteral("LS-2026-00417"));
    seite()->setCurrentText(QStringLiteral("3"));
    waehle(QStringLiteral("LS-2026-00417_S1.jpg"));
    QApplication::processEvents();
    f->grab().save(QStringLiteral("/tmp/zavevoz_twain.png"));
    f->resize(f->minimumSizeHint());
    QApplication::processEvents();
    f->grab().save(QStringLiteral("/tmp/zavevoz_twain_klein.png"));
}

}  // namespace
