#include <QLabel>
#include <QPushButton>
#include <QTreeWidget>

#include "core/einstellungsspeicher.h"
#include "core/programmzustand.h"
#include "datastore/globaldaten.h"
#include "startup/zavevoz_optionen.h"
#include "support/arbeitsplatz.h"
#include "support/fixture.h"
#include "testhilfen.h"

namespace {

class ListenschriftTest : public ZavevozTest {
  protected:
    void SetUp() override {
        ZavevozTest::SetUp();
        LadeGlobaleDaten();
    }
    void TearDown() override {
        fenster()->hide();
        ZavevozTest::TearDown();
    }
    static Zavevoz_Optionen* fenster() { return Zavevoz_Optionen::instanz(); }
    template <class T>
    static T* control(const char* name) {
        T* c = fenster()->findChild<T*>(QString::fromLatin1(name));
        EXPECT_NE(c, nullptr) << name;
        return c;
    }
    static QString label(const char* name) { return control<QLabel>(name)->text(); }
    static QTreeWidget* muster() { return control<QTreeWidget>("ListView1"); }
    static QString gespeichert(const QString& schluessel) {
        return LeseEinstellung(AnwendungZavevoz, AbschnittDeduziz, schluessel, QStringLiteral("<fehlt>"));
    }
    static QFont schrift(const QString& name, double punkte) {
        QFont f(name);
        f.setPointSizeF(punkte);
        f.setBold(true);  // style choices are not used
        return f;
    }
};

TEST_F(ListenschriftTest, OeffnenZeigtDieGespeicherteSchriftUndDieMusterliste) {
    zustand().ListenSchriftart = "Verdana";
    zustand().ListenSchriftgroesse = 11;
    fenster()->show();
    EXPECT_EQ(fenster()->windowTitle(), "Ansicht und Optionen");
    EXPECT_EQ(label("Label4"), "Verdana");
    EXPECT_EQ(label("Label5"), "11");
    EXPECT_EQ(muster()->font(), fenster()->font()) << "the sample keeps the window's font until a change";
    ASSERT_EQ(muster()->topLevelItemCount(), 5);
    EXPECT_EQ(muster()->headerItem()->text(3), "Spalte 3");
    EXPECT_EQ(muster()->topLevelItem(2)->text(0), "3");
    EXPECT_EQ(muster()->topLevelItem(2)->text(2), "Wert 3");
    EXPECT_EQ(muster()->columnWidth(1), 127);  // 1900 twips
}

TEST_F(ListenschriftTest, GewaehlteSchriftWirdSofortGespeichert) {
    struct Fall {
        double punkte;
        QString angezeigt, gespeichert;
    };
    for (const Fall& f : {Fall{10, "10", "10"}, Fall{10.5, "10,5", "10"}, Fall{11.5, "11,5", "12"}}) {
        fenster()->show();
        dlg().erwarteSchrift(schrift("Arial", f.punkte));
        control<QPushButton>("Command1")->click();
        EXPECT_EQ(label("Label4"), "Arial");
        EXPECT_EQ(label("Label5"), f.angezeigt);
        EXPECT_EQ(muster()->font().family(), "Arial");
        EXPECT_EQ(muster()->font().pointSizeF(), f.punkte);
        EXPECT_FALSE(muster()->font().bold());
        EXPECT_EQ(gespeichert("Font"), "Arial");
        EXPECT_EQ(gespeichert("FontSize"), f.gespeichert);
        fenster()->reject();  // closed by the close box: the change stays
    }
    EXPECT_EQ(zustand().ListenSchriftgroesse, 12);
    // The dialog was preset with the list font.
    EXPECT_EQ(dlg().aufrufe(SkriptDialoge::Art::Schrift).back().schrift.family(), "Arial");
}

TEST_F(ListenschriftTest, AbbruchAendertNichts) {
    fenster()->show();
    const QFont vorher = muster()->font();
    dlg().erwarteSchrift(std::nullopt);
    control<QPushButton>("Command1")->click();
    EXPECT_EQ(muster()->font(), vorher);
    EXPECT_EQ(label("Label4"), "MS Sans Serif");
    EXPECT_EQ(gespeichert("Font"), "MS Sans Serif");
    EXPECT_EQ(dlg().aufrufe(SkriptDialoge::Art::Schrift).back().schrift.family(), "MS Sans Serif");
}

TEST_F(ListenschriftTest, ZuruecksetzenSpeichertDieVorgabe) {
    zustand().ListenSchriftart = "Courier New";
    zustand().ListenSchriftgroesse = 14;
    SpeichereGlobaleDaten();
    fenster()->show();
    control<QPushButton>("Command2")->click();
    EXPECT_EQ(label("Label4"), "MS Sans Serif");
    EXPECT_EQ(label("Label5"), "8");
    EXPECT_EQ(muster()->font().family(), "MS Sans Serif");
    EXPECT_EQ(muster()->font().pointSize(), 8);
    EXPECT_EQ(gespeichert("Font"), "MS Sans Serif");
    EXPECT_EQ(gespeichert("FontSize"), "8");
    control<QPushButton>("Command3")->click();
    EXPECT_FALSE(fenster()->isVisible());
}

TEST(Listenschriftgroesse, HalbeZurGeradenZahl) {
    struct Fall {
        double punkte;
        qint16 groesse;
    };
    for (const Fall& f :
         {Fall{8, 8}, Fall{10.5, 10}, Fall{11.5, 12}, Fall{10.4, 10}, Fall{10.6, 11}, Fall{0.2, 1}})
        EXPECT_EQ(Listenschriftgroesse(f.punkte), f.groesse) << f.punkte;
}

}  // namespace

// The font is saved onto the settings as stored now: a quick link another workstation saved since this one
// loaded them stays (the save of the global data writes the keys changed here, not all from memory).
TEST_F(ListenschriftTest, ZuruecksetzenLaesstDieSchnelllinksVonAnderswo) {
    zustand().ListenSchriftart = "Courier New";
    zustand().ListenSchriftgroesse = 14;
    SpeichereGlobaleDaten();
    AndererArbeitsplatz([] {
        LadeGlobaleDaten();
        zustand().IndividuelleLinks[2] = QStringLiteral("https://lieferant.example.at");
        zustand().IndividuelleIcons[2] = QStringLiteral("/srv/icons/lieferant.png");
        SpeichereGlobaleDaten();
    });
    fenster()->show();
    control<QPushButton>("Command2")->click();
    EXPECT_EQ(gespeichert("Font"), "MS Sans Serif");
    EXPECT_EQ(gespeichert("FontSize"), "8");
    EXPECT_EQ(gespeichert("IndividuelleLinks2"), "https://lieferant.example.at");
    EXPECT_EQ(gespeichert("IndividuelleIcons2"), "/srv/icons/lieferant.png");
}
