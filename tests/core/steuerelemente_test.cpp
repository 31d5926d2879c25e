#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QAccessible>
#include <QApplication>
#include <QHelpEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QToolTip>

#include "core/steuerelemente.h"

namespace {

void klickeAufText(Kombinationsfeld& box) {
    QWidget* text = box.lineEdit();
    const QPointF p(5, text->height() / 2.0);
    QMouseEvent druck(QEvent::MouseButtonPress, p, text->mapToGlobal(p), Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    QApplication::sendEvent(text, &druck);
    // The release of the same click goes to the open list (which holds the mouse), else to the text.
    QWidget* ziel = QApplication::activePopupWidget() ? QApplication::activePopupWidget() : text;
    const QPointF los = ziel->mapFromGlobal(text->mapToGlobal(p));
    QMouseEvent loslassen(QEvent::MouseButtonRelease, los, text->mapToGlobal(p), Qt::LeftButton, Qt::NoButton,
                          Qt::NoModifier);
    QApplication::sendEvent(ziel, &loslassen);
    QApplication::processEvents();
}

}  // namespace

TEST(Kombinationsfeld, ListeOhneTippenOeffnetSichAufKlickUndBleibtOffen) {
    QWidget fenster;
    auto* box = new Kombinationsfeld(&fenster);
    box->addItems({QStringLiteral("Alle"), QStringLiteral("Rechnung"), QStringLiteral("Angebot")});
    box->setCurrentIndex(1);
    box->setzeNurAuswahl(true);
    box->setGeometry(10, 10, 200, 24);
    fenster.resize(300, 200);
    fenster.show();
    QApplication::processEvents();

    klickeAufText(*box);
    EXPECT_TRUE(box->view()->isVisible()) << "the list opens and the release leaves it open";
    EXPECT_EQ(box->currentIndex(), 1) << "the release chooses nothing";
    box->hidePopup();

    // A box that takes typing keeps the click for its text: no list.
    box->setzeNurAuswahl(false);
    klickeAufText(*box);
    EXPECT_FALSE(box->view()->isVisible());
}

TEST(Kurzzeile, EndetImZuKurzenFeldAufAuslassungspunkteUndBehaeltIhrenText) {
    const QString lang = QStringLiteral(
        "Rechnung RE-2024-0012345 Tischlerei Johann Oberhuber-Steinwender Gesellschaft m.b.H. & Co KG");
    QWidget fenster;
    auto* zeile = new Kurzzeile(&fenster);
    zeile->setGeometry(0, 0, 200, 20);
    zeile->setText(lang);
    fenster.resize(220, 30);
    fenster.show();
    QApplication::processEvents();
    EXPECT_TRUE(zeile->gekuerzt());
    EXPECT_EQ(zeile->text(), lang) << "callers read the whole text";
    EXPECT_EQ(QAccessible::queryAccessibleInterface(zeile)->text(QAccessible::Name), lang);
    zeile->setText(QStringLiteral("Rechnung RE-1"));
    EXPECT_FALSE(zeile->gekuerzt());
}

// A box of short lines shows each line on one line, a long one ending in "…" instead of wrapping out of
// view; its text stays whole. Switched off, it wraps as any text box.
TEST(Kurzzeilenfeld, LangeZeileEndetAufAuslassungspunkte) {
    const QString text = QStringLiteral(
        "Tischlerei Johann Oberhuber-Steinwender Gesellschaft m.b.H. & Co KG\nObere Hauptstraße 142/3/17, "
        "8010 "
        "Graz-St. Leonhard\nK-100234");
    QWidget fenster;
    auto* feld = new Kurzzeilenfeld(&fenster);
    feld->setGeometry(0, 0, 220, 80);
    feld->setPlainText(text);
    fenster.resize(240, 100);
    fenster.show();
    QApplication::processEvents();
    const QStringList zeilen = feld->gezeigteZeilen();
    ASSERT_EQ(zeilen.size(), 3);
    EXPECT_TRUE(zeilen[0].endsWith(QChar(0x2026))) << zeilen[0].toStdString();
    EXPECT_TRUE(text.startsWith(zeilen[0].chopped(1)));
    EXPECT_EQ(zeilen[2], "K-100234");
    EXPECT_EQ(feld->toPlainText(), text) << "copied and read whole";
    EXPECT_EQ(feld->lineWrapMode(), QTextEdit::NoWrap);
    feld->setzeKurzzeilen(false);
    EXPECT_EQ(feld->lineWrapMode(), QTextEdit::WidgetWidth);
    EXPECT_EQ(feld->gezeigteZeilen()[0], text.section(u'\n', 0, 0));
}

// A text longer than the box ends in "…" while the user is elsewhere; its tool tip says it whole, the box's
// text stays whole.
TEST(Kombinationsfeld, LangerTextEndetAufAuslassungspunkteMitTooltip) {
    const QString lang =
        QStringLiteral("Bestellung vom 05.03.2024, Projekt Wohnhausanlage Graz-Nord, Bauteil C");
    QWidget fenster;
    auto* box = new Kombinationsfeld(&fenster);
    box->setGeometry(0, 0, 160, 24);
    auto* anderes = new QLineEdit(&fenster);
    anderes->setGeometry(0, 30, 100, 24);
    fenster.resize(200, 60);
    fenster.show();
    fenster.activateWindow();
    anderes->setFocus();
    QApplication::processEvents();
    auto tooltip = [&] {
        QToolTip::hideText();
        QApplication::processEvents();
        QHelpEvent hilfe(QEvent::ToolTip, QPoint(5, 5), box->lineEdit()->mapToGlobal(QPoint(5, 5)));
        QApplication::sendEvent(box->lineEdit(), &hilfe);
        return QToolTip::text();
    };
    box->setzeText(lang);
    EXPECT_EQ(box->text(), lang);
    EXPECT_EQ(tooltip(), lang);
    // In the user's hands the field shows its text as typed: the picture differs from the shortened one.
    const QImage gekuerzt = box->lineEdit()->grab().toImage();
    box->lineEdit()->setFocus();
    QApplication::processEvents();
    EXPECT_NE(box->lineEdit()->grab().toImage(), gekuerzt);
    anderes->setFocus();
    box->setzeText(QStringLiteral("Bestellung 7"));
    EXPECT_EQ(tooltip(), QString());
}
