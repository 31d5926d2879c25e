#include <gtest/gtest.h>

#include <QApplication>
#include <QCalendarWidget>
#include <QDirIterator>
#include <QFile>
#include <QLocale>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QScreen>
#include <QToolButton>

#include "core/datumsfeld.h"
#include "core/zugaenglichkeit.h"

namespace {

// The month shown in a calendar's navigation bar, as a user reads it.
QString monatsknopf(QCalendarWidget* k) {
    auto* knopf = k->findChild<QToolButton*>(QStringLiteral("qt_calendar_monthbutton"));
    return knopf ? knopf->text() : QString();
}

}  // namespace

// A system that runs in English (LANG=C): the date box's calendar speaks German as every other calendar does.
TEST(Kalender, DatumsfeldZeigtDeutscheMonateAuchOhneDeutschesSystem) {
    const QLocale vorher;
    QLocale::setDefault(QLocale::c());
    const auto zurueck = qScopeGuard([&] { QLocale::setDefault(vorher); });

    Datumsfeld feld;
    feld.setDate(QDate(2027, 12, 24));
    feld.zeigeKalender();
    QCalendarWidget* k = feld.calendarWidget();
    EXPECT_EQ(k->selectedDate(), QDate(2027, 12, 24));
    EXPECT_EQ(monatsknopf(k), QStringLiteral("Dezember"));
    EXPECT_EQ(k->firstDayOfWeek(), Qt::Monday);
    k->setCurrentPage(2028, 1);
    EXPECT_EQ(monatsknopf(k), QStringLiteral("Jänner"));
    EXPECT_EQ(k->locale().dayName(1, QLocale::ShortFormat), QStringLiteral("Mo."));
}

// Every calendar the program builds is made German by the one helper: a file of src/ that makes a calendar
// calls it as often as it makes one.
TEST(Kalender, JederKalenderDesProgrammsIstDeutsch) {
    const QString quelle = QDir::cleanPath(QStringLiteral(ZAVEVOZ_TEST_SUPPORT_DIR "/../../src"));
    const QRegularExpression neu(QStringLiteral(R"(new QCalendarWidget\(|neu<QCalendarWidget>\()"));
    const QRegularExpression deutsch(QStringLiteral(R"(DeutscherKalender\()"));
    QDirIterator it(quelle, {QStringLiteral("*.cpp")}, QDir::Files, QDirIterator::Subdirectories);
    int kalender = 0;
    QStringList fehler;
    while (it.hasNext()) {
        QFile f(it.next());
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        const QString text = QString::fromUtf8(f.readAll());
        const auto gemacht = text.count(neu);
        if (gemacht == 0) continue;
        kalender += int(gemacht);
        if (text.count(deutsch) < gemacht) fehler << QDir(quelle).relativeFilePath(f.fileName());
    }
    EXPECT_GE(kalender, 5);
    EXPECT_TRUE(fehler.isEmpty()) << fehler.join(u", ").toStdString();
}

// A date box in the bottom right corner of the screen: its calendar opens above it, whole on the available
// screen (the test's 800 × 800), as it opens below a box with room under it.
TEST(Kalender, KalenderStehtGanzAufDemBildschirm) {
    QWidget fenster;
    auto* feld = new Datumsfeld(&fenster);
    feld->setGeometry(0, 0, 120, 24);
    fenster.resize(120, 24);
    const QRect flaeche = QGuiApplication::primaryScreen()->availableGeometry();
    for (const QPoint ecke : {flaeche.bottomRight() - QPoint(110, 30), flaeche.topLeft() + QPoint(20, 20)}) {
        fenster.move(ecke);
        fenster.show();
        QApplication::processEvents();
        feld->setDate(QDate(2027, 12, 24));
        feld->zeigeKalender();
        QWidget* rahmen = feld->calendarWidget()->window();
        ASSERT_TRUE(rahmen->isVisible());
        QApplication::processEvents();
        const QRect lage = rahmen->frameGeometry();
        EXPECT_TRUE(flaeche.contains(lage))
            << lage.x() << "," << lage.y() << " " << lage.width() << "x" << lage.height();
        const QRect box(feld->mapToGlobal(QPoint(0, 0)), feld->size());
        if (ecke.y() > flaeche.center().y())
            EXPECT_LE(lage.bottom(), box.top()) << "above the box";
        else
            EXPECT_GE(lage.top(), box.bottom()) << "below the box";
        rahmen->hide();
        fenster.hide();
    }
}
