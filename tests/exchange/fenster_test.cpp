// The openers of the import windows: installed with the program's windows, reached from the main window's
// "Datei" menu, each showing its window modally and unloading it when it closes.
#include <QAction>
#include <QPushButton>
#include <QTimer>

#include "austauschtest.h"
#include "core/fenster.h"
#include "exchange/fenster_installieren.h"
#include "exchange/zavevoz_artikelimport.h"
#include "exchange/zavevoz_kundenimport.h"
#include "mainwindow/zavevoz_hauptform.h"

namespace {

class Austauschoeffner : public AustauschTest {
  protected:
    // Closes the modal window that opens next with its "Schließen" button; records its title.
    void schliesseGleich() {
        QTimer::singleShot(0, [this] {
            QWidget* w = QApplication::activeModalWidget();
            if (!w) return;
            titel_ = w->windowTitle();
            if (auto* k = w->findChild<QPushButton*>("Command3")) k->click();
        });
    }
    QString titel_;
};

}  // namespace

TEST_F(Austauschoeffner, ImportfensterOeffnenModalUndWerdenEntladen) {
    InstalliereAustauschFenster();
    ASSERT_TRUE(OeffneKundenimport().installiert());
    ASSERT_TRUE(OeffneArtikelimport().installiert());
    LadeGlobaleDaten();

    schliesseGleich();
    OeffneKundenimport()();
    EXPECT_EQ(titel_, "Kunden importieren / exportieren");
    schliesseGleich();
    OeffneArtikelimport()();
    EXPECT_EQ(titel_, "Artikeldaten importieren / exportieren");
    EXPECT_EQ(zustand().Musterzeile, 1);
}

TEST_F(Austauschoeffner, DateimenueDesHauptfensters) {
    zustand().ListenSchriftart = QStringLiteral("DejaVu Sans");
    zustand().ListenSchriftgroesse = 9;
    Zavevoz_Hauptform::setzeWarten([](double) {});
    QStringList aufrufe;
    OeffnerErsatz artikel(OeffneArtikelimport(), [&] { aufrufe << QStringLiteral("Artikel"); });
    OeffnerErsatz kunden(OeffneKundenimport(), [&] { aufrufe << QStringLiteral("Kunden"); });
    {
        Zavevoz_Hauptform f;
        EXPECT_EQ(f.menueeintrag(QStringLiteral("datei"), 0)->text(),
                  "Artikeldaten importieren / exportieren");
        f.menueeintrag(QStringLiteral("datei"), 0)->trigger();
        f.menueeintrag(QStringLiteral("datei"), 1)->trigger();
    }
    Zavevoz_Hauptform::setzeWarten(nullptr);
    EXPECT_EQ(aufrufe, (QStringList{"Artikel", "Kunden"}));
}
