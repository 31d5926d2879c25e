// The road from a supplier's article list to the web shop, as a user takes it in the running program: "Datei"
// → article import, a new import template made from the file (chosen, analysed, its columns assigned, named,
// saved) and run; one imported article released for the shop in the article editor; then "Webshop" on the
// toolbar: the FTP account typed in, the connection tested, the shop's database and the product pictures
// uploaded to a local FTP server. Checked: the stored article rows and the files that arrived on the server.
#include <QAction>
#include <QCheckBox>
#include <QImage>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>

#include "core/windows1252.h"
#include "exchange/importfenster.h"
#include "platform/datenbank.h"
#include "programmtest.h"
#include "support/ftpdienst.h"

namespace strasse_austausch {

using programmtest::zeile;
using programmtest::zeilen;

// A supplier's list as its program writes it: Windows-1252, CR LF, decimal commas, thirteen columns with the
// long text last; the third number is taken by an own article.
const QString Lieferantenliste = QStringLiteral(
    "Nr;Bezeichnung;Text;EK;VK;Gruppe;Bestellnr;Gewicht;EAN;MwSt;Einheit;Lager;Langtext\r\n"
    "S-100;Akkuschrauber 18 V;;89,90;;Elektrowerkzeug;H-1;1,4;9001234567890;20;Stk;6;Kräftiger Schrauber für "
    "Holz & Metall\r\n"
    "S-200;Bohrer-Set HSS 19-tlg.;;12,50;29,90;Bohrer;H-2;;;20;Set;15;\r\n"
    "4711;Wasserwaage 60 cm;;7,20;;Messwerkzeug;H-3;;;10;Stk;;Größe 60 cm\r\n");

// Keys as the user types them: press (which inserts the character) and release.
void tippe(QWidget* w, const QString& text) {
    for (const QChar c : text) {
        QKeyEvent druck(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(c));
        QApplication::sendEvent(w, &druck);
        QKeyEvent los(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, QString(c));
        QApplication::sendEvent(w, &los);
    }
}

// Runs `schritt` on the modal window that the next action opens, once it shows; the window is closed after it
// whatever happened, so that a failure cannot leave the program waiting.
void imFenster(const char* name, const std::function<void(QDialog&)>& schritt, bool& gezeigt) {
    QTimer::singleShot(0, [name, schritt, &gezeigt] {
        QWidget* w = QApplication::activeModalWidget();
        auto* d = qobject_cast<QDialog*>(w);
        if (!d || d->objectName() != QLatin1String(name)) {
            ADD_FAILURE() << name << " did not show; in front: "
                          << (w ? w->objectName().toStdString() : std::string("nothing"));
            if (w) w->close();
            return;
        }
        gezeigt = true;
        schritt(*d);
        if (d->isVisible()) d->reject();
    });
}

template <class T = QPushButton>
T* in(QWidget& w, const QString& name) {
    T* e = w.findChild<T*>(name);
    EXPECT_TRUE(e) << name.toStdString();
    return e;
}

class StrasseAustausch : public ProgrammTest {
  protected:
    void SetUp() override {
        ProgrammTest::SetUp();
        ArtikelSatz eigen;
        eigen.artikelnummer = QStringLiteral("4711");
        eigen.bezeichnung = QStringLiteral("Hammer 500 g");
        eigen.warengruppe = QStringLiteral("WZ");
        eigen.vk = 19.9;
        eigen.steuersatz = 20;
        eigen.web = 1;
        eigen.aktiv = 1;
        eigen.webtext = QStringLiteral("Geschmiedeter Hammer");
        eigen.bild1 = QStringLiteral("4711.jpg");
        programmtest::speichereWarengruppen({{QStringLiteral("WZ"), QStringLiteral("Werkzeug")}});
        programmtest::speichereArtikel({eigen});

        QFile liste(datei(QStringLiteral("lieferant.csv")));
        ASSERT_TRUE(liste.open(QIODevice::WriteOnly));
        liste.write(NachWindows1252(Lieferantenliste));
        liste.close();
        // The pictures the user copied into the web folder; a note that is no picture.
        QDir(datenordner()).mkpath(QStringLiteral("WEB"));
        for (const auto& [name, farbe] :
             {std::pair{"4711.jpg", Qt::darkRed}, {"S-100_1.jpg", Qt::darkBlue}}) {
            QImage bild(40, 30, QImage::Format_RGB32);
            bild.fill(farbe);
            ASSERT_TRUE(bild.save(datei(QStringLiteral("WEB/") + QString::fromLatin1(name)), "JPG"));
        }
        QFile notiz(datei(QStringLiteral("WEB/notiz.txt")));
        ASSERT_TRUE(notiz.open(QIODevice::WriteOnly));
        notiz.write("keine Bilddatei");
    }
    void TearDown() override {
        SetzePopupanzeige({});
        ProgrammTest::TearDown();
    }
};

}  // namespace strasse_austausch

using strasse_austausch::StrasseAustausch;

TEST_F(StrasseAustausch, LieferantenlisteImportierenUndImWebshopVeroeffentlichen) {
    using namespace strasse_austausch;
    Ftpdienst::Optionen o;
    o.ordner = {QStringLiteral("html/database"), QStringLiteral("html/produktfotos")};
    Ftpdienst server(o);
    ASSERT_TRUE(server.laeuft());
    const QString liste = datei(QStringLiteral("lieferant.csv"));
    QString webprotokoll;

    const int code = starte([&](Zavevoz_Hauptform& h) {
        // --- The import: "Datei" → "Artikelimport", a new template from the supplier's file, its run.
        bool gezeigt = false;
        imFenster(
            "Zavevoz_Artikelimport",
            [&](QDialog& f) {
                auto* vorlagen = in<Listenfeld>(f, QStringLiteral("ListView1"));
                auto waehleVorlage1 = [vorlagen] {
                    vorlagen->waehleZeile(0);
                    emit vorlagen->clicked(vorlagen->model()->index(0, 0));
                };
                waehleVorlage1();
                in(f, QStringLiteral("Command5"))->click();
                ASSERT_EQ(in<QTabWidget>(f, QStringLiteral("SSTab1"))->currentIndex(), 1);
                dlg().erwarteDateiOeffnen(liste);
                in(f, QStringLiteral("Command10"))->click();
                in(f, QStringLiteral("Command11"))->click();
                auto* spalten = in<QListWidget>(f, QStringLiteral("List1(0)"));
                ASSERT_EQ(spalten->count(), 13);
                EXPECT_EQ(in<QListWidget>(f, QStringLiteral("List1(1)"))->item(12)->text(),
                          "Kräftiger Schrauber für Holz & Metall");
                // Each column of the file gets its article field from the pop-up menu.
                const std::pair<int, int> zuweisungen[] = {
                    {0, 0}, {3, 3},  {1, 1},   {4, 4},  {5, 5},
                    {8, 9}, {9, 10}, {11, 13}, {12, 12}};  // column → menu entry
                for (const auto& [spalte, eintrag] : zuweisungen) {
                    int gewaehlt = 0;
                    SetzePopupanzeige([eintrag, &gewaehlt](QMenu* m, const QPoint&) {
                        if (QAction* a =
                                m->findChild<QAction*>(QStringLiteral("importmenue(%1)").arg(eintrag))) {
                            a->trigger();
                            ++gewaehlt;
                        }
                    });
                    spalten->setCurrentRow(spalte);
                    emit spalten->itemClicked(spalten->item(spalte));
                    EXPECT_EQ(gewaehlt, 1) << spalte;
                }
                SetzePopupanzeige({});
                auto* felder = in<QListWidget>(f, QStringLiteral("List3(0)"));
                EXPECT_EQ(felder->item(3)->text(), "---> Einkaufspreis");
                EXPECT_EQ(felder->item(12)->text(), "---> Langtext Webshop");
                tippe(in<QLineEdit>(f, QStringLiteral("Text2")), QStringLiteral("Huber Werkzeuge"));
                in(f, QStringLiteral("Command12"))->click();
                EXPECT_EQ(vorlagen->text(0, 1), "Huber Werkzeuge");

                waehleVorlage1();
                in(f, QStringLiteral("Command1"))->click();
                EXPECT_EQ(in<QLabel>(f, QStringLiteral("Label13"))->text(),
                          "Importvorgang erfolgreich abgeschlossen!");
                EXPECT_EQ(vorlagen->text(0, 3), "3") << "the template counts its run";
                in(f, QStringLiteral("Command3"))->click();
                EXPECT_FALSE(f.isVisible());
            },
            gezeigt);
        h.findChild<QAction*>(QStringLiteral("datei(0)"))->trigger();
        ASSERT_TRUE(gezeigt);

        // The stored rows: the own article as it was, the three foreign ones with their prices (the markup
        // key where the file has no sales price), groups, supplier and template mark.
        const QStringList artikel = zeilen(
            Dateien::Artikel,
            QStringLiteral(
                "SELECT artikelnummer, bezeichnung, printf('%.2f', ek), printf('%.2f', vk), warengruppe, "
                "ean, webtext, lieferant, printf('%g', infowert2), web, bild1, printf('%g', steuersatz), "
                "printf('%g', bestand) FROM artikel ORDER BY rowid"));
        ASSERT_EQ(artikel.size(), 4) << artikel.join(u'\n').toStdString();
        EXPECT_EQ(artikel[0], "4711|Hammer 500 g|0.00|19.90|WZ||Geschmiedeter Hammer||0|1|4711.jpg|20|0");
        EXPECT_EQ(artikel[1],
                  "S-100|Akkuschrauber 18 V|89.90|198.00|Elek|9001234567890|Kräftiger Schrauber für Holz & "
                  "Metall|Huber Werkzeuge|1|0|S-100_1.jpg|20|6");
        EXPECT_EQ(artikel[2],
                  "S-200|Bohrer-Set HSS 19-tlg.|12.50|29.90|Bohr|||Huber Werkzeuge|1|0|S-200_1.jpg|20|15");
        const QString neueNummer = artikel[3].section(u'|', 0, 0);
        EXPECT_TRUE(neueNummer.startsWith(u"4711") && neueNummer.size() > 4) << "taken: digits added";
        EXPECT_EQ(
            artikel[3].section(u'|', 1),
            QStringLiteral("Wasserwaage 60 cm|7.20|22.00|Mess||Größe 60 cm|Huber Werkzeuge|1|0|%1_1.jpg|10|0")
                .arg(neueNummer));
        EXPECT_EQ(zeilen(Dateien::Artikel,
                         QStringLiteral("SELECT kuerzel, bezeichnung FROM warengruppen ORDER BY rowid")),
                  (QStringList{"WZ|Werkzeug", "Elek|FREMD Elektrowerkzeug", "Bohr|FREMD Bohrer",
                               "Mess|FREMD Messwerkzeug"}));

        // --- The cordless screwdriver goes into the shop: article list with the suppliers' articles,
        // "Artikel bearbeiten", "Im Webshop anzeigen", "Speichern".
        h.knopf(QStringLiteral("Command1"))->click();
        h.knopf(QStringLiteral("Command3"))->click();
        EXPECT_FALSE(programmtest::klickeZeile(h.ListView1(), 1, QStringLiteral("S-100")))
            << "suppliers' articles only on demand";
        auto* lieferantenartikel = static_cast<QAbstractButton*>(h.element(QStringLiteral("Check1")));
        ASSERT_TRUE(lieferantenartikel->isVisible());
        EXPECT_EQ(lieferantenartikel->text(), "Lieferantenartikel auch zeigen");
        lieferantenartikel->click();
        ASSERT_TRUE(programmtest::klickeZeile(h.ListView1(), 1, QStringLiteral("S-100")));
        gezeigt = false;
        imFenster(
            "Zavevoz_Artikelform",
            [&](QDialog& f) {
                auto* reiter = in<QTabWidget>(f, QStringLiteral("SSTab1"));
                for (int i = 0; i < reiter->count(); ++i)
                    if (reiter->tabText(i) == u"Webshop Daten") reiter->setCurrentIndex(i);
                in<QCheckBox>(f, QStringLiteral("Check1"))->click();
                in(f, QStringLiteral("Command1"))->click();
                EXPECT_FALSE(f.isVisible()) << "saved and closed";
            },
            gezeigt);
        h.findChild<QAction*>(QStringLiteral("artikelmenu(1)"))->trigger();
        ASSERT_TRUE(gezeigt);
        EXPECT_EQ(zeile(Dateien::Artikel,
                        QStringLiteral("SELECT web, vk, lieferant FROM artikel WHERE artikelnummer = ?"),
                        QStringLiteral("S-100")),
                  "1|198.0|Huber Werkzeuge");

        // --- "Webshop": the account typed in, "FTP Test", "Datenbank hochladen", "Bilder hochladen".
        gezeigt = false;
        imFenster(
            "Zavevoz_Webshop",
            [&](QDialog& f) {
                tippe(in<QLineEdit>(f, QStringLiteral("Text2")), server.server());
                tippe(in<QLineEdit>(f, QStringLiteral("Text1")), QStringLiteral("html"));
                tippe(in<QLineEdit>(f, QStringLiteral("Text28")), server.benutzer());
                tippe(in<QLineEdit>(f, QStringLiteral("Text29")), server.kennwort());
                dlg().erwarteMeldung(dialoge::Antwort::OK, QStringLiteral("Verbindungstest erfolgreich!"));
                in(f, QStringLiteral("Command5"))->click();
                in(f, QStringLiteral("Command1"))->click();
                in(f, QStringLiteral("Command4"))->click();
                webprotokoll = in<QPlainTextEdit>(f, QStringLiteral("RichTextBox1"))->toPlainText();
                in(f, QStringLiteral("Command3"))->click();
            },
            gezeigt);
        static_cast<QAbstractButton*>(h.element(QStringLiteral("Command2")))->click();
        ASSERT_TRUE(gezeigt);
    });
    EXPECT_EQ(code, 0);
    EXPECT_TRUE(dlg().alleVerbraucht()) << dlg().offeneErwartungen().toStdString();

    // The account was stored as typed; the typed password (with its special characters) logged in.
    EXPECT_EQ(LeseEinstellung(AnwendungZavevoz, AbschnittDeduziz, QStringLiteral("FTP_Server"), QString()),
              server.server());
    EXPECT_TRUE(webprotokoll.contains(QStringLiteral("onlineshop.mdb wurde erfolgreich hochgeladen")))
        << webprotokoll.toStdString();

    // What arrived: the shop's database as it was written, with the two web articles and the shop's groups
    // (the suppliers' groups stay out) …
    const QByteArray shop = server.datei(QStringLiteral("html/database/onlineshop.mdb"));
    QFile lokal(datei(QStringLiteral("onlineshop.mdb")));
    ASSERT_TRUE(lokal.open(QIODevice::ReadOnly));
    EXPECT_EQ(shop, lokal.readAll());
    ASSERT_FALSE(shop.isEmpty());
    {
        datenbank::Verbindung v(server.wurzel() + QStringLiteral("/html/database/onlineshop.mdb"));
        QStringList zeilenImShop;
        datenbank::Abfrage a = v.bereite(
            u"SELECT artikelnummer, bezeichnung, printf('%.2f', vk), webtext, bild1, "
            u"printf('%g', coalesce(ek, 0)) FROM artikel ORDER BY artikelnummer");
        while (a.schritt())
            zeilenImShop
                << QStringList{a.text(0), a.text(1), a.text(2), a.text(3), a.text(4), a.text(5)}.join(u'|');
        EXPECT_EQ(zeilenImShop,
                  (QStringList{
                      "4711|Hammer 500 g|19.90|Geschmiedeter Hammer|4711.jpg|0",
                      "S-100|Akkuschrauber 18 V|198.00|Kräftiger Schrauber für Holz & Metall|S-100_1.jpg|0"}))
            << "the purchase price stays at home";
        QStringList gruppen;
        datenbank::Abfrage g = v.bereite(u"SELECT kuerzel, bezeichnung FROM warengruppen");
        while (g.schritt()) gruppen << g.text(0) + u'|' + g.text(1);
        EXPECT_EQ(gruppen, QStringList{"WZ|Werkzeug"});
    }
    // … and the pictures of the web folder, byte for byte, the note left at home.
    EXPECT_EQ(server.dateien(QStringLiteral("html/produktfotos")), (QStringList{"4711.jpg", "S-100_1.jpg"}));
    for (const char* name : {"4711.jpg", "S-100_1.jpg"}) {
        QFile bild(datei(QStringLiteral("WEB/") + QString::fromLatin1(name)));
        ASSERT_TRUE(bild.open(QIODevice::ReadOnly));
        EXPECT_EQ(server.datei(QStringLiteral("html/produktfotos/") + QString::fromLatin1(name)),
                  bild.readAll())
            << name;
    }
}
