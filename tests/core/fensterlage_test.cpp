// Where a window places itself (core/fensterlage.h) on screens as users have them: a second screen left of
// the primary one (negative coordinates) and a small one of 800 × 600 beside it.
#include <gtest/gtest.h>

#include <QApplication>
#include <QFrame>
#include <QScreen>

#include "core/fensterlage.h"
#include "support/kindprozess.h"

// Run in a child on three screens (support/bildschirme_drei.json).
TEST(Fensterlage, DISABLED_LinksVomHauptbildschirmUndAufEinemKleinen) {
    ASSERT_EQ(QGuiApplication::screens().size(), 3);
    const QRect links(-1280, 0, 1280, 1024), klein(1024, 0, 800, 600);
    struct Fall {
        QPoint ecke;
        QSize groesse;
        QRect flaeche;
    };
    // Near the left screen's right and bottom edges; on the small screen, taller than it.
    const Fall faelle[] = {{QPoint(-100, 900), QSize(400, 300), links},
                           {QPoint(-1270, 10), QSize(400, 300), links},
                           {QPoint(1100, 20), QSize(700, 650), klein},
                           {QPoint(1700, 500), QSize(300, 200), klein}};
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.ecke.x());
        QFrame fenster(nullptr, Qt::Tool);
        fenster.resize(f.groesse);
        PlatziereFenster(&fenster, f.ecke);
        // The frame where it was put (the offscreen window system shifts a window left of x = 0 by its frame
        // when it shows it, as no real one does).
        QRect rahmen(fenster.pos(), Rahmengroesse(&fenster));
        if (f.flaeche.left() >= 0) {
            fenster.show();
            QApplication::processEvents();
            rahmen = fenster.frameGeometry();
        }
        ASSERT_GT(rahmen.width(), f.groesse.width()) << "the window system draws a frame";
        // On the screen of its corner, never reaching onto the next; a frame taller than the screen keeps its
        // title bar on it.
        EXPECT_GE(rahmen.left(), f.flaeche.left());
        EXPECT_LE(rahmen.right(), f.flaeche.right());
        EXPECT_GE(rahmen.top(), f.flaeche.top());
        if (rahmen.height() <= f.flaeche.height())
            EXPECT_LE(rahmen.bottom(), f.flaeche.bottom());
        else
            EXPECT_EQ(rahmen.top(), f.flaeche.top());
        EXPECT_EQ(VerfuegbareFlaeche(&fenster, rahmen.center()), f.flaeche);
    }
}

TEST(Fensterlage, LinksVomHauptbildschirmUndAufEinemKleinen) {
    const Kindlauf k = FuehreKindtestAus(
        QStringLiteral("Fensterlage.DISABLED_LinksVomHauptbildschirmUndAufEinemKleinen"),
        {{QStringLiteral("QT_QPA_PLATFORM"),
          QStringLiteral("offscreen:configfile=" ZAVEVOZ_TEST_SUPPORT_DIR "/bildschirme_drei.json")}});
    EXPECT_EQ(k.code, 0) << k.ausgabe.toStdString();
    EXPECT_TRUE(k.ausgabe.contains(QStringLiteral("[  PASSED  ] 1 test"))) << k.ausgabe.toStdString();
}
