/*
 * Gives the goods-receipt window tests a fixture that stores articles, customers, documents and
 * journal rows before any window exists, then creates the window only when a test calls oeffne and
 * finds its controls by object name. The stored data must be in place before oeffne, because the
 * window reads it when it is created. TearDown unloads the window before the base teardown, so the
 * next test gets a new instance. The row helpers build on one another: zelle and doppelklicke find
 * their row through zeileVon, which compares column 1 of the line list with the article number.
 */
#pragma once
// Fixture of the goods-receipt window: three stock articles, two suppliers, the open purchase order BE-1001
// (10 cables, 3 heat pumps, a text line) with two earlier receipts of the cable (3 and 1), an archived order
// and an invoice; the window shown offscreen.

#include <QCheckBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

#include "core/datumsfeld.h"
#include "core/listenfeld.h"
#include "core/steuerelemente.h"
#include "lagertest.h"
#include "stock/zavevoz_lagerzugang.h"
#include "support/tastatur.h"

class LagerzugangTest : public LagerTest {
  protected:
    static inline const QString Kabel = QStringLiteral("KAB-NYM-3x2,5");
    static inline const QString Kabelname = QStringLiteral("Kabel NYM-J 3 x 2,5 mm²");
    static inline const QString Pumpe = QStringLiteral("WP-2201");
    static inline const QString Pumpenname = QStringLiteral("Wärmepumpe Luft/Wasser 8 kW, Außeneinheit");
    static inline const QString Schraube = QStringLiteral("SCH-100");
    static inline const QString Berger = QStringLiteral("Elektro Großhandel Berger GmbH");

    void SetUp() override {
        LagerTest::SetUp();
        // The window's user, which the goods-receipt note prints as its Bearbeiter.
        zustand().GlobalUser = QStringLiteral("Tessmoor");
        testdaten::speichereArtikel({artikel(Kabel, Kabelname, 100, 0.84),
                                     artikel(Pumpe, Pumpenname, 2, 4250),
                                     artikel(Schraube, QStringLiteral("Schraube 4 x 40"), 0, 0.05)});
        KundeSatz kunde;
        kunde.kundennummer = QStringLiteral("10001");
        kunde.firma = QStringLiteral("Kunde ohne Lieferung");
        testdaten::speichereKunden({lieferant(QStringLiteral("70001"), Berger),
                                    lieferant(QStringLiteral("70002"), QStringLiteral("Abc Bauteile KG")),
                                    kunde});
        const QString n = QStringLiteral("BE-1001");
        testdaten::speichereBelege(
            {bestellung(n, Berger), bestellung(QStringLiteral("BE-1002"), Berger, Bestellung, 1),
             bestellung(QStringLiteral("RE-5000"), QStringLiteral("Kunde"), Rechnung)},
            {position(n, 1, Kabel, Kabelname, 10, 0.84), position(n, 2, Pumpe, Pumpenname, 3, 4250),
             position(n, 3, QStringLiteral("TEXT"), QStringLiteral("Lieferung bitte avisieren"), 1, 0)});
        // BE-1001's cable has two earlier receipts, 3 + 1 = 4 units, so 6 of the 10 ordered are
        // still open; the 7 units stored between them belong to BE-1009 and must not be counted.
        speichereZugang(n, Kabel, 3);
        speichereZugang(QStringLiteral("BE-1009"), Kabel, 7);  // another order's receipt
        speichereZugang(n, Kabel, 1);
    }
    void TearDown() override {
        Zavevoz_Lagerzugang::entlade();
        LagerTest::TearDown();
    }

    Zavevoz_Lagerzugang* oeffne() {
        // instanz hands out the window; processEvents lets it finish showing and filling before a
        // test reads its controls.
        f = Zavevoz_Lagerzugang::instanz();
        f->show();
        QApplication::processEvents();
        return f;
    }
    template <class T>
    T* kind(const char* name) const {
        T* w = f->findChild<T*>(QString::fromLatin1(name));
        // A missing control records a failure naming it, and the null pointer is still returned to
        // the caller.
        EXPECT_NE(w, nullptr) << name;
        return w;
    }
    Listenfeld* bestellungen() const { return kind<Listenfeld>("ListView1"); }
    Listenfeld* zeilenliste() const { return kind<Listenfeld>("ListView2"); }
    QPushButton* knopf(const char* name) const { return kind<QPushButton>(name); }
    QLineEdit* text(const char* name) const { return kind<QLineEdit>(name); }

    // Chooses the open order in that row of the order list.
    void waehleBestellung(int zeile = 0) { klicke(bestellungen(), zeile, 2); }
    // The row of the line list that shows the article.
    int zeileVon(const QString& artikelnummer) const {
        for (int r = 0; r < zeilenliste()->zeilen(); ++r)
            if (zeilenliste()->text(r, 1) == artikelnummer) return r;
        // An article not in the list records a failure and gives row -1.
        ADD_FAILURE() << artikelnummer.toStdString();
        return -1;
    }
    QString zelle(const QString& artikelnummer, const char* spalte) const {
        return zeilenliste()->text(zeileVon(artikelnummer), QString::fromLatin1(spalte));
    }
    // A double-click on the cell in the column of that caption.
    void doppelklicke(const QString& artikelnummer, const char* spalte) {
        const auto* inhalt = zeilenliste()->inhalt();
        // The column is found by its caption rather than by its index; the final true makes the
        // click a double-click.
        for (int s = 0; s < int(inhalt->spalten().size()); ++s)
            if (inhalt->spalten()[std::size_t(s)].beschriftung == QString::fromLatin1(spalte))
                return klicke(zeilenliste(), zeileVon(artikelnummer), s, true);
        ADD_FAILURE() << spalte;
    }

    // Null until oeffne is called.
    Zavevoz_Lagerzugang* f = nullptr;
};
