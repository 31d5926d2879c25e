// Pictures of the import windows with real-looking files, for looking at the layout (not a check):
//   build/test_exchange --gtest_also_run_disabled_tests --gtest_filter='*Bilder*'
// writes kundenimport_*.png and artikelimport_*.png into the temporary folder.
#include <QAbstractItemModel>
#include <QDir>
#include <QLineEdit>
#include <QPixmap>
#include <QTabWidget>

#include "austauschtest.h"
#include "core/listenfeld.h"
#include "exchange/zavevoz_artikelimport.h"
#include "exchange/zavevoz_kundenimport.h"

namespace {

// Writes pictures of the two import windows into the temporary folder; there is nothing to assert.
class Bilder : public AustauschTest {
  protected:
    // Both import windows are unloaded before the base fixture restores the pop-up display and the
    // end of the program, so the next test gets fresh windows.
    void TearDown() override {
        Zavevoz_Kundenimport::entlade();
        Zavevoz_Artikelimport::entlade();
        AustauschTest::TearDown();
    }
    // Pending events are processed first so the layout and painting of the last changes are in the
    // picture.
    static void speichere(QWidget* w, const QString& name) {
        QApplication::processEvents();
        w->grab().save(QDir::temp().filePath(name + QStringLiteral(".png")));
    }
    // The pop-up handler is set before the click, so the menu shown for that line picks the item
    // whose objectName is eintrag; an unknown name triggers nothing.
    static void waehle(QWidget* f, const QString& liste, int zeile, const QString& eintrag) {
        SetzePopupanzeige([eintrag](QMenu* m, const QPoint&) {
            if (QAction* a = m->findChild<QAction*>(eintrag)) a->trigger();
        });
        auto* l = f->findChild<QListWidget*>(liste);
        l->setCurrentRow(zeile);
        emit l->itemClicked(l->item(zeile));
    }
};

// Three customers with umlauts, an empty Firma in the third and an empty Fax in the last two;
// schreibeDatei writes the text in Windows-1252 as the outside programs do.
const QString Musterkunden = QStringLiteral(
    "Kdnr;Firma;Vorname;Nachname;Zusatz;Straße;PLZ;Ort;Land;Telefon;Fax;E-Mail;UID;Lieferant;Notiz\r\n"
    "10421;Bäckerei Öhlinger KG;Anna;Öhlinger;Filiale Nord;Linzer Straße 12;4600;Wels;Österreich;+43 7242 "
    "45 12;+43 7242 45 13;office@oehlinger.at;ATU58812344;0;Stammkunde\r\n"
    "10422;Holz Gruber GmbH;Franz;Gruber;;Industriezeile 7;4020;Linz;Österreich;0732 778899;;einkauf@"
    "holz-gruber.at;ATU61234567;1;Lieferant Holz\r\n"
    "10423;;Maria;Steinbauer;;Hauptplatz 3;4400;Steyr;Österreich;0664 "
    "1234567;;maria.steinbauer@gmx.at;;0;-\r\n");

}  // namespace

TEST_F(Bilder, DISABLED_Kundenimport) {
    const QString pfad = schreibeDatei(QStringLiteral("Kundenliste_2025.csv"), Musterkunden);
    auto* f = Zavevoz_Kundenimport::instanz();
    f->Form_Load();
    f->show();
    f->findChild<QLineEdit*>("Text1")->setText(pfad);
    f->Command11_Click();
    for (auto [zeile, eintrag] : {std::pair{0, 0},
                                  {1, 1},
                                  {2, 2},
                                  {3, 3},
                                  {5, 5},
                                  {6, 6},
                                  {7, 7},
                                  {8, 8},
                                  {9, 9},
                                  {11, 11},
                                  {12, 12},
                                  {13, 13}})
        waehle(f, QStringLiteral("List1(0)"), zeile, QStringLiteral("kundenimportmenue(%1)").arg(eintrag));
    speichere(f, QStringLiteral("kundenimport_import"));
    // The second tab is shown for the export picture.
    f->findChild<QTabWidget*>("SSTab1")->setCurrentIndex(1);
    speichere(f, QStringLiteral("kundenimport_export"));
}

TEST_F(Bilder, DISABLED_Artikelimport) {
    const QString pfad = schreibeDatei(
        QStringLiteral("Preisliste_Huber_2025.csv"),
        QStringLiteral(
            "Artikelnr;Bezeichnung;Zusatz;EK netto;VK netto;Warengruppe;Bestellnummer;Gewicht kg;EAN;"
            "MwSt;Einheit;Lagerstand;Langtext\r\n"
            "SHB-6x40;Sechskantschraube M6 x 40 verzinkt;DIN 933, 8.8;0.12;;Schrauben;933-0640-VZ;0,011;"
            "4006209123456;20;Stk;2500;Glanzverzinkt, für Holz- und Metallbau\r\n"
            "SHB-8x60;Sechskantschraube M8 x 60 verzinkt;DIN 933, 8.8;0.21;0,59;Schrauben;933-0860-VZ;"
            "0,027;4006209123463;20;Stk;1200;Glanzverzinkt\r\n"));
    // The templates live in the program state, so Form_Load lists these entries.
    auto& v = zustand().GeladeneImportvorlagen;
    const char* namen[] = {"Schrauben Huber GmbH", "Elektro Maier", "Farben Winkler",
                           "Sanitär Großhandel Berger"};
    // Entries 1 to 20 get their position; only 1 to 4 get a name and a file below.
    for (int i = 1; i <= 20; ++i) v[i].posit = qint16(i);
    for (int i = 0; i < 4; ++i) {
        v[i + 1].bezeichnung = QString::fromUtf8(namen[i]);
        v[i + 1].dateiname = pfad;
        v[i + 1].loeschen = 2;
        // Counts and dates rise with the entry: entry 1 has 1857 imports at 9:15 on the 4th, entry
        // 4 has 7377 at 9:18 on the 7th.
        v[i + 1].importanzahl = 1840 * (i + 1) + 17;
        v[i + 1].letzterimport = DatumZeit::aus(QDate(2025, 3, 4 + i), QTime(9, 15 + i, 0));
    }
    auto* f = Zavevoz_Artikelimport::instanz();
    f->Form_Load();
    f->show();
    Listenfeld* l = f->ListView1();
    // Selecting and clicking the first row chooses the first template before the picture of the
    // template list.
    l->setCurrentIndex(l->model()->index(0, 0));
    emit l->clicked(l->model()->index(0, 0));
    speichere(f, QStringLiteral("artikelimport_vorlagen"));
    f->Command5_Click();
    for (auto [zeile, eintrag] : {std::pair{0, 0},
                                  {1, 1},
                                  {2, 2},
                                  {3, 3},
                                  {4, 4},
                                  {5, 5},
                                  {6, 6},
                                  {7, 8},
                                  {8, 9},
                                  {9, 10},
                                  {10, 11},
                                  {11, 13},
                                  {12, 12}})
        waehle(f, QStringLiteral("List1(0)"), zeile, QStringLiteral("importmenue(%1)").arg(eintrag));
    speichere(f, QStringLiteral("artikelimport_editor"));
    // Index 2 shows the third tab for the export picture.
    f->findChild<QTabWidget*>("SSTab1")->setCurrentIndex(2);
    speichere(f, QStringLiteral("artikelimport_export"));
}
