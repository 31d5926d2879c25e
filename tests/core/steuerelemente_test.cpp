#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QApplication>
#include <QLineEdit>
#include <QMouseEvent>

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
