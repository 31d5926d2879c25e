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
    // Qt alone names a box on Linux by its entry ("Bar"), whatever its name or label, and carries no text of
    // a box that takes no typing to the bus. A screen reader (Orca) takes the label from the "labelled by"
    // relation, else the name, and the entry from the box's text field that takes typing, else from the
    // box's own text.
    enum Art {
        Schlicht,
        Eigen,
        NurAuswahl
    };  // Qt's plain box, the program's (text field), one taking no typing
    struct Fall {
        const char* fall;
        Art art;
        QString gesetzt;       // accessible name given
        QString beschriftung;  // text of the label whose buddy it is
        QString erwartet;
    };
    const Fall faelle[] = {
        {"plain, named", Schlicht, QStringLiteral("Zahlart"), {}, QStringLiteral("Zahlart")},
        {"plain, label", Schlicht, {}, QStringLiteral("Za&hlart:"), QStringLiteral("Zahlart:")},
        {"label with &&", Schlicht, {}, QStringLiteral("Fracht && &Zoll"), QStringLiteral("Fracht & Zoll")},
        {"name before label", Schlicht, QStringLiteral("Zahlart"), QStringLiteral("Betrag:"),
         QStringLiteral("Zahlart")},
        {"neither: its entry", Schlicht, {}, {}, QStringLiteral("Bar")},
        {"own, named", Eigen, QStringLiteral("Zahlart"), {}, QStringLiteral("Zahlart")},
        {"own, label", Eigen, {}, QStringLiteral("&Lieferant"), QStringLiteral("Lieferant")},
        {"own, choice only", NurAuswahl, QStringLiteral("Sortierung"), {}, QStringLiteral("Sortierung")},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.fall);
        QWidget fenster;
        QComboBox* box = f.art == Schlicht ? new QComboBox(&fenster) : new Kombinationsfeld(&fenster);
        if (f.art == NurAuswahl) static_cast<Kombinationsfeld*>(box)->setzeNurAuswahl(true);
        box->addItems({QStringLiteral("Bar"), QStringLiteral("Karte")});
        box->setAccessibleName(f.gesetzt);
        QLabel* beschriftung = nullptr;
        if (!f.beschriftung.isEmpty()) {
            beschriftung = new QLabel(f.beschriftung, &fenster);
            beschriftung->setBuddy(box);
        }
        fenster.show();
        QApplication::processEvents();
        EXPECT_EQ(Bedienelementname(box),
                  f.gesetzt.isEmpty() && f.beschriftung.isEmpty() ? QString() : f.erwartet);
        QAccessibleInterface* a = QAccessible::queryAccessibleInterface(box);
        EXPECT_EQ(name(box), f.erwartet);
        EXPECT_EQ(wert(box), "Bar");
        EXPECT_EQ(a->role(), QAccessible::ComboBox);
        EXPECT_TRUE(a->state().expandable);
        const auto beschriftetVon = a->relations(QAccessible::Label);
        ASSERT_EQ(beschriftetVon.size(), beschriftung ? 1 : 0);
        if (beschriftung) {
            EXPECT_EQ(beschriftetVon[0].first->object(), beschriftung);
        }
        // The entry as the box's own text, selected as a whole, where no text field takes typing.
        QAccessibleTextInterface* text = a->textInterface();
        ASSERT_EQ(text != nullptr, f.art != Eigen);
        if (text) {
            EXPECT_EQ(text->text(0, text->characterCount()), "Bar");
            ASSERT_EQ(text->selectionCount(), 1);
            int von = -1, bis = -1;
            text->selection(0, &von, &bis);
            EXPECT_EQ(std::pair(von, bis), std::pair(0, 3));
        }
        if (f.art == Schlicht) continue;
        // The text field, which takes the typing, and the list say the box's name.
        EXPECT_EQ(name(box->lineEdit()), f.erwartet);
        EXPECT_EQ(wert(box->lineEdit()), "Bar");
        EXPECT_EQ(name(box->view()), f.erwartet);
    }
}

TEST(Zugaenglichkeit, BoxOhneSchreibfeldMeldetIhrenNeuenEintragAlsEingefuegtenText) {
    // Orca says inserted text that is the selection, and keeps still about removed text that is not: the new
    // entry is put in front of the old one, which then goes.
    QStringList ereignisse;
    static QStringList* ziel = nullptr;
    ziel = &ereignisse;
    const Zugaenglichkeitsmeldung vorher = SetzeZugaenglichkeitsmeldung([](QAccessibleEvent* e) {
        if (e->type() == QAccessible::TextInserted)
            *ziel << QStringLiteral("+%1 %2")
                         .arg(static_cast<QAccessibleTextInsertEvent*>(e)->changePosition())
                         .arg(static_cast<QAccessibleTextInsertEvent*>(e)->textInserted());
        if (e->type() == QAccessible::TextRemoved)
            *ziel << QStringLiteral("-%1 %2")
                         .arg(static_cast<QAccessibleTextRemoveEvent*>(e)->changePosition())
                         .arg(static_cast<QAccessibleTextRemoveEvent*>(e)->textRemoved());
    });
    QWidget fenster;
    auto* box = new QComboBox(&fenster);
    auto* sortierung = new Kombinationsfeld(&fenster);
    sortierung->setzeNurAuswahl(true);
    auto* lieferant = new Kombinationsfeld(&fenster);
    for (QComboBox* b : std::initializer_list<QComboBox*>{box, sortierung, lieferant}) {
        b->addItems({QStringLiteral("Bar"), QStringLiteral("Karte")});
        QAccessible::queryAccessibleInterface(b);  // as a screen reader asks for it
    }
    fenster.show();
    QApplication::processEvents();

    box->setCurrentIndex(1);
    EXPECT_EQ(ereignisse, QStringList({"+0 Karte", "-5 Bar"}));
    ereignisse.clear();
    sortierung->setzeText(QStringLiteral("Karte"));  // its signals blocked
    EXPECT_EQ(ereignisse, QStringList({"+0 Karte", "-5 Bar"}));
    ereignisse.clear();
    sortierung->setzeText(QString());
    EXPECT_EQ(ereignisse, QStringList({"-0 Karte"}));
    ereignisse.clear();
    lieferant->setCurrentIndex(1);
    EXPECT_EQ(ereignisse, QStringList()) << "its text field reports its own text";
    SetzeZugaenglichkeitsmeldung(vorher);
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
