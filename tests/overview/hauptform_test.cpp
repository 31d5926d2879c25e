// The company overview inside the real main window: its buttons "Firmenübersicht" and "Mahnwesen", what the
// panel asks of the window, and pictures of both with a year of documents.
#include <QAction>
#include <QDir>
#include <QHeaderView>
#include <QMenu>
#include <QPixmap>
#include <QWindow>

#include "core/fenster.h"
#include "mainwindow/zavevoz_hauptform.h"
#include "overview/fenster_installieren.h"
#include "support/sichtpruefung.h"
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

    // The mouse at a control's place, the way the window system delivers it: the window passes it to
    // whatever lies on top there. A move, or a press and a release of the button.
    void maus(QWidget* ziel, Qt::MouseButton taste = Qt::LeftButton, bool nurBewegen = false) {
        Zavevoz_Hauptform& f = fenster();
        ASSERT_NE(f.windowHandle(), nullptr) << "the window is shown";
        const QPoint punkt = ziel->mapTo(&f, ziel->rect().center());
        const QPoint global = f.mapToGlobal(punkt);
        if (nurBewegen) {
            QMouseEvent e(QEvent::MouseMove, punkt, global, Qt::NoButton, Qt::NoButton, Qt::NoModifier);
            QCoreApplication::sendEvent(f.windowHandle(), &e);
            return;
        }
        QMouseEvent druck(QEvent::MouseButtonPress, punkt, global, taste, taste, Qt::NoModifier);
        QCoreApplication::sendEvent(f.windowHandle(), &druck);
        QMouseEvent los(QEvent::MouseButtonRelease, punkt, global, taste, Qt::NoButton, Qt::NoModifier);
        QCoreApplication::sendEvent(f.windowHandle(), &los);
        QCoreApplication::processEvents();
    }
    QWidget* element(const char* name) { return fenster().element(QString::fromLatin1(name)); }
    // Whether a control is what the window shows at its own centre.
    bool obenAuf(QWidget* w) {
        QWidget* oben = fenster().childAt(w->mapTo(&fenster(), w->rect().center()));
        return oben && (oben == w || w->isAncestorOf(oben));
    }
    // Customers and articles beside the documents, for the views the buttons switch to.
    static void stammdaten() {
        testdaten::fuelleWarengruppen({{"WKZ", "Werkzeug"}});
        KundeSatz k;
        k.kundennummer = QStringLiteral("10001");
        k.firma = QStringLiteral("Gasthof Post");
        testdaten::speichereKunden({k});
        ArtikelSatz a;
        a.artikelnummer = QStringLiteral("W-1");
        a.bezeichnung = QStringLiteral("Hammer");
        a.warengruppe = QStringLiteral("WKZ");
        testdaten::speichereArtikel({a});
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

TEST_F(Hauptform, AnsichtsknoepfeBleibenUeberDerUebersichtBedienbar) {
    // The overview spans the left panel; the view buttons stay on top of it and take the user's clicks, at
    // the size of a small screen and at the window's minimum size alike.
    auto& z = zustand();
    einJahrBelege(jetzt_.date().year());
    stammdaten();
    fenster().show();
    QCoreApplication::processEvents();
    struct Fall {
        const char* oeffner;  // how the overview is reached
        const char* ansicht;  // the view button clicked over it
        qint16 liste;
    };
    const Fall faelle[] = {{"Command21", "Command1", Zavevozsliste},
                           {"Command11", "Command12", Kundenliste},
                           {"Command8", "Command3", Artikelliste},
                           {"Command21", "Command3", Artikelliste}};
    for (QSize groesse : {QSize(1024, 768), QSize(100, 100)}) {
        fenster().resize(groesse);
        QCoreApplication::processEvents();
        for (const Fall& f : faelle) {
            SCOPED_TRACE(std::string(f.oeffner) + " " + f.ansicht + " " + std::to_string(fenster().width()));
            maus(element(f.oeffner));
            ASSERT_TRUE(uebersicht()->isVisible());
            // Nothing of the panel lies under the buttons, and each is what the window shows at its place.
            for (const char* name : {"Command1", "Command12", "Command3", "Command11"}) {
                QWidget* knopf = element(name);
                EXPECT_TRUE(knopf->isVisible()) << name;
                EXPECT_TRUE(obenAuf(knopf)) << name;
                const QRect r(knopf->mapTo(&fenster(), QPoint()), knopf->size());
                for (QWidget* w : uebersicht()->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
                    // The panel's background and its bands are decoration.
                    if (!w->isVisible() ||
                        QStringList{"Shape7", "Image17", "Image18"}.contains(w->objectName()))
                        continue;
                    const QRect teil(w->mapTo(&fenster(), QPoint()), w->size());
                    EXPECT_FALSE(r.intersects(teil)) << name << " over " << w->objectName().toStdString();
                }
            }
            EXPECT_FALSE(element("Command11")->isEnabled()) << "the overview's own button";
            maus(element(f.ansicht));
            EXPECT_EQ(z.AktuelleListenansicht, f.liste);
            EXPECT_TRUE(uebersicht()->isHidden());
            EXPECT_FALSE(element(f.ansicht)->isEnabled()) << "the view's own button";
            EXPECT_TRUE(element("Command11")->isEnabled());
        }
    }
}

TEST_F(Hauptform, FirmenuebersichtInDerWerkzeugleiste) {
    auto& z = zustand();
    einJahrBelege(jetzt_.date().year());
    fenster().show();
    QCoreApplication::processEvents();
    auto* knopf = static_cast<QAbstractButton*>(element("Command21"));
    EXPECT_EQ(knopf->accessibleName(), "Firmenübersicht");
    EXPECT_EQ(QString(knopf->text()).remove(QChar(0x00AD)), "Firmenübersicht");
    EXPECT_TRUE(obenAuf(knopf));
    maus(knopf, Qt::LeftButton, true);
    EXPECT_EQ(fenster().Label6()->text(),
              "Finanzüberblick - Statistiken - alles was der Unternehmer braucht.");

    // A click opens the overview as "Firmenübersicht" of the left panel does.
    maus(knopf);
    ASSERT_TRUE(uebersicht()->isVisible());
    EXPECT_EQ(z.AktuelleStatistik, Zavevozseingaenge);
    EXPECT_FALSE(element("Command11")->isEnabled());
    EXPECT_TRUE(knopf->isEnabled());

    // While it shows, any mouse button's release starts it afresh: the current year, statistic 1.
    waehle(uebersicht()->findChild<Kombinationsfeld*>(QStringLiteral("Combo2")),
           QString::number(jetzt_.date().year() - 1));
    uebersicht()->Command27_Click();
    ASSERT_EQ(z.AktuelleStatistik, NettoErloese);
    maus(knopf, Qt::RightButton);
    EXPECT_EQ(z.StatistikJahr, jetzt_.date().year());
    EXPECT_EQ(z.AktuelleStatistik, Zavevozseingaenge);
    EXPECT_EQ(uebersicht()->findChild<Kombinationsfeld*>(QStringLiteral("Combo2"))->text(),
              QString::number(jetzt_.date().year()));

    // With an admin password set it does nothing, as "Firmenübersicht" of the left panel.
    maus(element("Command1"));
    ASSERT_TRUE(uebersicht()->isHidden());
    z.Mitarbeitermodus = Wahr;
    maus(knopf);
    EXPECT_TRUE(uebersicht()->isHidden());
}

// At 1024×768 the overview's list shows its columns in view with dates, numbers and amounts whole, only
// discount, deduction and revenue (seldom read) may lie beyond it to the right: the address gives way
// first, the customer keeps room for 24 characters, and the reminder level takes no room while no document
// has one, so the customer keeps it.
TEST_F(Hauptform, ListeBei1024x768MitKundenImBlick) {
    const QStringList firmen = {"Tischlerei Obermüller & Partner GmbH", "Gasthof zur Post Huber KG",
                                "Raiffeisen-Lagerhaus Amstetten eGen"};
    std::vector<ZavevozSatz> belege;
    const int jahr = jetzt_.date().year();
    for (int i = 0; i < 12; ++i) {
        ZavevozSatz b = beleg(QStringLiteral("RE%1%2").arg(jahr).arg(100 + i, 5, 10, QChar(u'0')), Rechnung,
                              QDate(jahr, 1, 2 + i), 48'275.5 + 1000 * i);
        b.firma = firmen[i % 3];
        b.postleitzahl = QStringLiteral("3300");
        b.ort = QStringLiteral("Amstetten");
        b.strasse = QStringLiteral("Waidhofner Straße 112");
        belege.push_back(b);
    }
    speichere(belege);
    fenster().show();
    fenster().knopf(QStringLiteral("Command11"))->click();
    QCoreApplication::processEvents();
    Listenfeld* l = uebersicht()->ListView2();
    ASSERT_EQ(l->zeilen(), 13);
    auto breite = [&](const char* spalte) {
        for (int s = 0; s < l->header()->count(); ++s)
            if (l->model()->headerData(s, Qt::Horizontal).toString() == QString::fromUtf8(spalte))
                return l->header()->sectionSize(s);
        return -1;
    };
    auto pruefe = [&] {
        int selten = 0;
        for (const char* s : {"Rabatt", "Abschlag", "Erlös"}) selten += breite(s);
        EXPECT_LE(l->header()->length() - selten, l->viewport()->width());
        EXPECT_GE(breite("Kunde"), l->namensraumPixel(24));
        QStringList fehler;
        for (const QString& f : AbgeschnitteneZellen(*l))
            if (!f.contains(QStringLiteral("\"Kunde\":")) && !f.contains(QStringLiteral("\"Adresse\":")))
                fehler << f;
        EXPECT_EQ(fehler.join(u'\n').toStdString(), "");
    };
    pruefe();
    EXPECT_LT(breite("Mahnstufe"), l->fontMetrics().horizontalAdvance(QStringLiteral("Mahnstufe")) + 20);
    EXPECT_GT(breite("Kunde"), breite("Adresse"));
    EXPECT_GE(breite("Kunde"), l->fontMetrics().horizontalAdvance(QStringLiteral("Tischlerei Obermüller")));

    // A reminder level with its date shows whole.
    ZavevozSatz& gemahnt = zustand().GeladeneAuftraege[l->text(3).toInt()];
    gemahnt.mahnstatus = Mahnung2;
    gemahnt.mahndatum2 = DatumZeit::aus(QDate(jahr, 2, 20));
    uebersicht()->ZeigeListView2();
    QCoreApplication::processEvents();
    pruefe();
    EXPECT_EQ(l->text(3, QStringLiteral("Mahnstufe")), QStringLiteral("2 [20.02.%1]").arg(jahr));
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
    fenster().resize(100, 100);  // the minimum size
    QCoreApplication::processEvents();
    static_cast<QAbstractButton*>(fenster().element(QStringLiteral("Command21")))->click();
    QCoreApplication::processEvents();
    fenster().grab().save(ordner + "uebersicht_kleinste_groesse.png");
    fenster().knopf(QStringLiteral("Command1"))->click();
    QCoreApplication::processEvents();
    fenster().grab().save(ordner + "uebersicht_danach_belege.png");
    fenster().close();
}
