#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>

#include "core/listenfeld.h"
#include "core/steuerelemente.h"
#include "core/zugaenglichkeit.h"
#include "support/menuebeobachter.h"

namespace {

QString name(QObject* o) {
    return QAccessible::queryAccessibleInterface(o)->text(QAccessible::Name);
}
QString wert(QObject* o) {
    return QAccessible::queryAccessibleInterface(o)->text(QAccessible::Value);
}

}  // namespace

TEST(Zugaenglichkeit, BoxHeisstWieIhrNameOderIhreBeschriftungUndSagtIhrenEintragAlsWert) {
    // Qt alone names a box on Linux by its entry ("Bar"), whatever its name or label.
    struct Fall {
        const char* fall;
        bool eigenesFeld;      // the program's box (text field) or Qt's plain one
        QString gesetzt;       // accessible name given
        QString beschriftung;  // text of the label whose buddy it is
        QString erwartet;
    };
    const Fall faelle[] = {
        {"plain, named", false, QStringLiteral("Zahlart"), {}, QStringLiteral("Zahlart")},
        {"plain, label", false, {}, QStringLiteral("Za&hlart:"), QStringLiteral("Zahlart:")},
        {"label with &&", false, {}, QStringLiteral("Fracht && &Zoll"), QStringLiteral("Fracht & Zoll")},
        {"name before label", false, QStringLiteral("Zahlart"), QStringLiteral("Betrag:"),
         QStringLiteral("Zahlart")},
        {"neither: its entry", false, {}, {}, QStringLiteral("Bar")},
        {"own, named", true, QStringLiteral("Zahlart"), {}, QStringLiteral("Zahlart")},
        {"own, label", true, {}, QStringLiteral("&Lieferant"), QStringLiteral("Lieferant")},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.fall);
        QWidget fenster;
        QComboBox* box = f.eigenesFeld ? new Kombinationsfeld(&fenster) : new QComboBox(&fenster);
        box->addItems({QStringLiteral("Bar"), QStringLiteral("Karte")});
        box->setAccessibleName(f.gesetzt);
        if (!f.beschriftung.isEmpty()) (new QLabel(f.beschriftung, &fenster))->setBuddy(box);
        fenster.show();
        QApplication::processEvents();
        EXPECT_EQ(Bedienelementname(box),
                  f.gesetzt.isEmpty() && f.beschriftung.isEmpty() ? QString() : f.erwartet);
        EXPECT_EQ(name(box), f.erwartet);
        EXPECT_EQ(wert(box), "Bar");
        EXPECT_EQ(QAccessible::queryAccessibleInterface(box)->role(), QAccessible::ComboBox);
        if (!f.eigenesFeld) continue;
        // The text field, which takes the typing, and the list say the box's name.
        EXPECT_EQ(name(box->lineEdit()), f.erwartet);
        EXPECT_EQ(wert(box->lineEdit()), "Bar");
        EXPECT_EQ(name(box->view()), f.erwartet);
    }
}

TEST(Zugaenglichkeit, BoxBehaeltIhreTeileUndOeffnetIhreListe) {
    QWidget fenster;
    auto* box = new Kombinationsfeld(&fenster);
    box->addItems({QStringLiteral("Bar"), QStringLiteral("Karte")});
    box->setAccessibleName(QStringLiteral("Zahlart"));
    fenster.show();
    QApplication::processEvents();
    QAccessibleInterface* a = QAccessible::queryAccessibleInterface(box);
    ASSERT_EQ(a->childCount(), 2);
    EXPECT_EQ(a->child(0)->object(), box->view());
    EXPECT_EQ(a->child(1)->object(), box->lineEdit());
    EXPECT_EQ(a->indexOfChild(a->child(1)), 1);
    EXPECT_EQ(a->focusChild()->object(), box->lineEdit());
    EXPECT_EQ(a->child(1)->parent()->object(), box);

    ASSERT_NE(a->actionInterface(), nullptr);
    EXPECT_TRUE(a->actionInterface()->actionNames().contains(QAccessibleActionInterface::showMenuAction()));
    a->actionInterface()->doAction(QAccessibleActionInterface::showMenuAction());
    QApplication::processEvents();
    EXPECT_TRUE(box->view()->isVisible());
    a->actionInterface()->doAction(QAccessibleActionInterface::showMenuAction());
    QApplication::processEvents();
    EXPECT_FALSE(box->view()->isVisible());

    // A box without a text field has the list only.
    auto* fest = new QComboBox(&fenster);
    EXPECT_EQ(QAccessible::queryAccessibleInterface(fest)->childCount(), 1);
    EXPECT_EQ(QAccessible::queryAccessibleInterface(fest)->focusChild(), nullptr);
}

TEST(Zugaenglichkeit, ListeHeisstWieIhreBeschriftung) {
    // Qt gives a list view no name from its label.
    QWidget fenster;
    auto* bestellungen = new Listenfeld(&fenster);
    (new QLabel(QStringLiteral("Offene &Bestellungen:"), &fenster))->setBuddy(bestellungen);
    auto* eigene = new Listenfeld(&fenster);
    eigene->setAccessibleName(QStringLiteral("Suchergebnis"));
    (new QLabel(QStringLiteral("Treffer:"), &fenster))->setBuddy(eigene);
    auto* ohne = new Listenfeld(&fenster);
    fenster.show();
    QApplication::processEvents();
    EXPECT_EQ(name(bestellungen), "Offene Bestellungen:");
    EXPECT_EQ(name(eigene), "Suchergebnis") << "a name of its own stays";
    EXPECT_EQ(name(ohne), "");
}

TEST(Zugaenglichkeit, MenueOeffnetMitDemErstenWaehlbarenEintragDenEnterWaehlt) {
    // Headless Qt hands no accessibility event on (no screen reader listens). What the focus event of the
    // opening reports is read instead: the entry whose state is "focused" and the menu's hovered signal,
    // which Qt emits together with that event.
    QWidget fenster;
    fenster.resize(200, 100);
    fenster.show();
    QMenu menue(&fenster);
    menue.setAccessibleName(QStringLiteral("Zuweisung für Spalte „Nr“"));
    menue.addAction(QStringLiteral("Gesperrt"))->setEnabled(false);
    menue.addSeparator();
    QAction* erster = menue.addAction(QStringLiteral("Artikelnummer"));
    menue.addAction(QStringLiteral("Bezeichnung"));
    QStringList ueberfahren;
    QObject::connect(&menue, &QMenu::hovered, [&](QAction* a) { ueberfahren << a->text(); });

    QString name, eintrag;
    bool fokussiert = false;
    Menuebeobachter beobachter([&](QMenu* m) {
        QAccessibleInterface* a = QAccessible::queryAccessibleInterface(m);
        name = a->text(QAccessible::Name);
        QAccessibleInterface* e = a->child(int(m->actions().indexOf(erster)));
        eintrag = e->text(QAccessible::Name);
        fokussiert = e->state().focused;
        QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
        QApplication::sendEvent(m, &enter);
    });
    QAction* gewaehlt = ZeigeMenueAngesagt(&menue, fenster.mapToGlobal(QPoint(10, 10)));

    EXPECT_TRUE(beobachter.gesehen());
    EXPECT_EQ(name, QStringLiteral("Zuweisung für Spalte „Nr“"));
    EXPECT_EQ(eintrag, "Artikelnummer");
    EXPECT_TRUE(fokussiert);
    EXPECT_EQ(ueberfahren, QStringList{"Artikelnummer"});
    EXPECT_EQ(gewaehlt, erster) << "Enter chooses the entry announced";
}
