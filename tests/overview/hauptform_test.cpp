// The company overview inside the real main window: its buttons "Firmenübersicht" and "Mahnwesen", what the
// panel asks of the window, and pictures of both with a year of documents.
#include <QAction>
#include <QDir>
#include <QMenu>
#include <QPixmap>

#include "core/fenster.h"
#include "mainwindow/zavevoz_hauptform.h"
#include "overview/fenster_installieren.h"
#include "uebersichttest.h"

namespace {

class Hauptform : public UebersichtTest {
  protected:
    void SetUp() override {
        UebersichtTest::SetUp();
        InstalliereUebersichtFenster();
        jetzt_ = QDateTime(QDate::currentDate(), QTime(10, 0));  // the main window's own year box
    }
    void TearDown() override {
        fenster_.reset();
        UebersichtTest::TearDown();
    }
    Zavevoz_Hauptform& fenster() {
        if (!fenster_) {
            fenster_ = std::make_unique<Zavevoz_Hauptform>();
            fenster_->resize(1024, 768);
        }
        return *fenster_;
    }
    Firmenuebersicht* uebersicht() {
        return fenster().findChild<Firmenuebersicht*>(QStringLiteral("Frame1"));
    }

    // A year of documents: invoices every few days, some credit notes, the older ones paid.
    void einJahrBelege(int jahr) {
        std::vector<ZavevozSatz> belege;
        const QStringList kunden = {"Gasthof Post",    "Tischlerei Berger",    "Bäckerei Moser",
                                    "Autohaus Gruber", "Steiner & Partner OG", "Hotel Alpenblick"};
        int n = 0;
        for (int j : {jahr - 1, jahr})
            for (QDate d(j, 1, 3); d.year() == j && d <= jetzt_.date(); d = d.addDays(3 + n % 4)) {
                ++n;
                const bool gutschrift = n % 17 == 0;
                const double netto = (gutschrift ? -1 : 1) * (180.0 + (n * 7919) % 2400 + d.month() * 40);
                ZavevozSatz b = beleg(QStringLiteral("%1%2").arg(gutschrift ? "GU" : "RE").arg(j * 1000 + n),
                                      gutschrift ? Gutschrift : Rechnung, d, netto,
                                      d.daysTo(jetzt_.date()) > 45 ? Abgeschlossen : Offen);
                b.firma = kunden[n % kunden.size()];
                b.gedruckt = n % 2;
                b.geemailt = n % 3 == 0 ? 1 : 0;
                if (b.aktiv == Offen && n % 5 == 0) {
                    b.mahnstatus = Mahnung1;
                    b.mahndatum1 = DatumZeit::aus(d.addDays(20));
                }
                belege.push_back(b);
            }
        speichere(belege);
    }

  private:
    std::unique_ptr<Zavevoz_Hauptform> fenster_;
};

}  // namespace

TEST_F(Hauptform, KnoepfeDesHauptfensters) {
    auto& z = zustand();
    speichere({beleg("RE-1", Rechnung, jetzt_.date().addDays(-40), 100)});
    ASSERT_NE(uebersicht(), nullptr);
    EXPECT_TRUE(uebersicht()->isHidden());

    QPushButton* firmenuebersicht = fenster().knopf(QStringLiteral("Command11"));
    firmenuebersicht->click();
    EXPECT_FALSE(uebersicht()->isHidden());
    EXPECT_FALSE(firmenuebersicht->isEnabled());
    EXPECT_EQ(z.AktuelleStatistik, Zavevozseingaenge);
    EXPECT_FALSE(fenster().ListView1()->selectionMode() == QAbstractItemView::ExtendedSelection);

    // A row click enables the document items of the main window's menu.
    waehle(uebersicht()->findChild<Kombinationsfeld*>(QStringLiteral("Combo2")),
           QString::number(jetzt_.date().year()));
    uebersicht()->Command28_Click();
    Listenfeld* liste = uebersicht()->ListView2();
    ASSERT_EQ(liste->zeilen(), 2);
    liste->waehleZeile(0);
    emit liste->clicked(liste->model()->index(0, 0));
    for (int i : {1, 2, 4, 5, 6, 7, 8, 9, 11})
        EXPECT_TRUE(fenster().menueeintrag(QStringLiteral("auftragmenue"), i)->isEnabled()) << i;
    liste->waehleZeile(1);
    emit liste->clicked(liste->model()->index(1, 0));
    EXPECT_FALSE(fenster().menueeintrag(QStringLiteral("auftragmenue"), 6)->isEnabled());

    // "Mahnwesen" on the toolbar: the open receivables.
    fenster().knopf(QStringLiteral("Command1"))->click();
    EXPECT_TRUE(uebersicht()->isHidden());
    static_cast<QAbstractButton*>(fenster().element(QStringLiteral("Command8")))->click();
    EXPECT_FALSE(uebersicht()->isHidden());
    EXPECT_EQ(z.AktuelleStatistik, OffeneForderungen);
    EXPECT_FALSE(firmenuebersicht->isEnabled());
}

// Pictures of the main window with the overview and of its chart, for looking at the layout (not a check):
//   build/test_overview --gtest_also_run_disabled_tests --gtest_filter='*Bilder*'
// writes uebersicht_*.png into the temporary folder.
TEST_F(Hauptform, DISABLED_Bilder) {
    einJahrBelege(jetzt_.date().year());
    fenster().show();
    fenster().knopf(QStringLiteral("Command11"))->click();
    QCoreApplication::processEvents();
    emit uebersicht()->Graph1()->geklickt();
    QCoreApplication::processEvents();
    const QString ordner = QDir::tempPath() + u'/';
    fenster().grab().save(ordner + "uebersicht_hauptform.png");
    uebersicht()->Graph1()->grab().save(ordner + "uebersicht_grafik.png");
    waehle(uebersicht()->findChild<Kombinationsfeld*>(QStringLiteral("Combo4")), QStringLiteral("5"));
    QCoreApplication::processEvents();
    uebersicht()->Graph1()->grab().save(ordner + "uebersicht_fuenf_jahre.png");
    static_cast<QAbstractButton*>(fenster().element(QStringLiteral("Command8")))->click();
    QCoreApplication::processEvents();
    fenster().grab().save(ordner + "uebersicht_mahnwesen.png");
    fenster().close();
}
