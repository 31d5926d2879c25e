#include <QAbstractItemModel>
#include <QDir>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>

#include <cmath>

#include "core/fenster.h"
#include "core/listenfeld.h"
#include "core/textfeld.h"
#include "datastore/warengruppen.h"
#include "masterdata/fenster_installieren.h"
#include "masterdata/warengruppenliste.h"
#include "masterdata/zavevoz_warengruppen.h"
#include "stammdatentest.h"
#include "support/fiskaldienst.h"
#include "support/sqlcipherschale.h"
#include "support/zahleneingaben.h"

namespace {

using dialoge::Antwort;

const QColor Hellrot(255, 128, 128);

class Warengruppen : public StammdatenTest {
  protected:
    void TearDown() override {
        Zavevoz_Warengruppen::entlade();
        StammdatenTest::TearDown();
    }
    // The groups as the table holds them.
    static void speichere(const std::vector<WarengruppeSatz>& gruppen) {
        testdaten::setzeWarengruppen(gruppen);
        if (!IstDatenbankVorhanden(Dateien::Artikel))
            ErstelleArtikelDatenbank();
        else
            SpeichereWarengruppen();
        zustand().GeladeneWarengruppen.leeren();
    }
    static std::vector<WarengruppeSatz> gespeichert() {
        LadeWarengruppen();
        std::vector<WarengruppeSatz> r;
        for (int i = 1; !std::as_const(zustand().GeladeneWarengruppen)[i].bezeichnung.isEmpty(); ++i)
            r.push_back(std::as_const(zustand().GeladeneWarengruppen)[i]);
        return r;
    }
    void oeffne() {
        f = Zavevoz_Warengruppen::instanz();
        f->Form_Load();
        f->show();
        QApplication::processEvents();
    }
    QLineEdit* text(const char* name) { return f->findChild<QLineEdit*>(QString::fromLatin1(name)); }
    QPushButton* knopf(const char* name) { return f->findChild<QPushButton*>(QString::fromLatin1(name)); }
    Listenfeld* liste() { return f->ListView1(); }
    // Replaces a box's text as a user does: select all, then one key pressed and released in the box types
    // the new text over it (Delete for an empty one).
    void ersetze(QLineEdit* feld, const QString& neu) {
        feld->setFocus();
        feld->selectAll();
        taste(feld, neu.isEmpty() ? Qt::Key_Delete : Qt::Key_A, neu);
    }
    bool rot() { return text("Text1")->palette().color(QPalette::Base) == Hellrot; }
    // The table as the stock SQLCipher shell reads it, one "code|name|rate" per row in name order.
    static QString tabelle() {
        const Schalenergebnis e = FuehreSqlcipherAus(
            Datenbankpfad(Dateien::Artikel), Datenbankschluessel(Dateien::Artikel),
            QStringLiteral(
                "SELECT kuerzel, bezeichnung, printf('%.1f', mwst) FROM warengruppen ORDER BY kuerzel;"));
        EXPECT_TRUE(e.ok()) << e.fehler.toStdString();
        return e.ausgabe.trimmed();
    }

    Zavevoz_Warengruppen* f = nullptr;
};

}  // namespace

TEST_F(Warengruppen, ListeNeueGruppeUndSpeichern) {
    speichere({{"WZ", "Werkzeug", 20}, {"BUCH", QStringLiteral("Bücher"), 10}, {"ELEK", "Elektro", 20}});
    oeffne();
    EXPECT_EQ(f->windowTitle(), "Warengruppen bearbeiten");
    EXPECT_EQ(spalte(liste()->model(), 0), (QStringList{"1", "2", "3", "4"}));
    EXPECT_EQ(spalte(liste()->model(), 1), (QStringList{"BUCH", "ELEK", "WZ", ""}));
    EXPECT_EQ(spalte(liste()->model(), 3), (QStringList{"10", "20", "20", ""}));
    EXPECT_EQ(liste()->model()->headerData(2, Qt::Horizontal).toString(), "Warengruppenbezeichnung");
    // The window opens on the empty row: the boxes take a new group at once.
    for (const char* box : {"Text1", "Text2", "Text3"}) {
        EXPECT_TRUE(text(box)->isEnabled()) << box;
        EXPECT_EQ(text(box)->text(), QString()) << box;
    }
    EXPECT_EQ(zustand().GewaehlterListenindex, 4);
    EXPECT_EQ(liste()->currentIndex().row(), 3);

    // The empty row: typing a code makes it a group at once, with the next free row below it.
    klicke(liste(), 3);
    ASSERT_TRUE(text("Text1")->isEnabled());
    EXPECT_EQ(zustand().GewaehlterListenindex, 4);
    EXPECT_TRUE(text("Text1")->hasFocus());
    tippe(text("Text1"), "NEU");
    EXPECT_EQ(spalte(liste()->model(), 1), (QStringList{"BUCH", "ELEK", "WZ", "NEU", ""}));
    EXPECT_EQ(liste()->text(4), "5");
    EXPECT_FALSE(rot());
    ersetze(text("Text2"), QStringLiteral("Kabel 'Spezial'"));
    ersetze(text("Text3"), "7,5");
    EXPECT_DOUBLE_EQ(ZahlVon(zustand().GeladeneWarengruppen[4].mwst), 7.5);
    dlg().erwarteMeldung(dialoge::Antwort::OK,
                         QStringLiteral("Im Feld „MwSt. %“ steht keine gültige Zahl: „sieben“."));
    ersetze(text("Text3"), "sieben");
    EXPECT_TRUE(dlg().alleVerbraucht()) << dlg().offeneErwartungen().toStdString();
    EXPECT_DOUBLE_EQ(ZahlVon(zustand().GeladeneWarengruppen[4].mwst), 7.5) << "letters leave the rate";
    EXPECT_EQ(text("Text3")->text(), "7,5");
    EXPECT_EQ(liste()->text(3, 3), "7,5");

    // Choosing a row fills the boxes, the caret after the code.
    klicke(liste(), 0);
    EXPECT_EQ(text("Text1")->text(), "BUCH");
    EXPECT_EQ(text("Text2")->text(), QStringLiteral("Bücher"));
    EXPECT_EQ(text("Text3")->text(), "10");
    EXPECT_EQ(text("Text1")->cursorPosition(), 4);
    EXPECT_EQ(TextlaengeVon(text("Text1")), 4) << "the code takes four characters, named, never cut";

    knopf("Command3")->click();
    EXPECT_FALSE(f->isVisible());
    const auto g = gespeichert();
    ASSERT_EQ(g.size(), 4u);
    EXPECT_EQ(g[2], (WarengruppeSatz{"NEU", QStringLiteral("Kabel 'Spezial'"), 7.5}));
}

TEST_F(Warengruppen, KuerzelDasInEinemAnderenSteckt) {
    speichere({{"XABC", "Zubehör", 20}, {"ABC", "Alles", 20}});
    oeffne();
    klicke(liste(), 2);  // the new row
    struct Fall {
        QString kuerzel;
        bool rot;
    };
    for (const Fall& fall : {Fall{"AB", true}, Fall{"ZABC", false}, Fall{"xab", true}, Fall{"Q", false},
                             Fall{"", true}, Fall{"O'K", false}, Fall{"A B", false}}) {
        ersetze(text("Text1"), fall.kuerzel);
        EXPECT_EQ(rot(), fall.rot) << fall.kuerzel.toStdString();
    }
    // The group's own code is no conflict.
    klicke(liste(), 1);
    EXPECT_EQ(text("Text1")->text(), "XABC");
    ersetze(text("Text1"), "XABC");
    EXPECT_FALSE(rot());
}

TEST_F(Warengruppen, LoeschenUndNamenloseGruppen) {
    speichere({{"O'K", "Kabel", 20}, {"WZ", "Werkzeug", 20}});
    oeffne();
    knopf("Command1")->click();  // the empty row is chosen: nothing to delete, no question
    EXPECT_TRUE(dlg().aufzeichnung().empty());

    klicke(liste(), 0);
    dlg().erwarteMeldung(Antwort::Nein, "Soll die Warengruppe 'O'K Kabel' wirklich gelöscht werden?");
    knopf("Command1")->click();
    EXPECT_EQ(liste()->zeilen(), 3);
    EXPECT_EQ(dlg().aufrufe(SkriptDialoge::Art::Meldung).back().titel, "Warengruppe löschen");
    dlg().erwarteMeldung(Antwort::Ja, "wirklich gelöscht werden?");
    knopf("Command1")->click();
    EXPECT_EQ(spalte(liste()->model(), 0), (QStringList{"2", "1"})) << "the freed element is the new row";
    EXPECT_EQ(text("Text1")->text(), QString());
    EXPECT_EQ(zustand().GewaehlterListenindex, 1) << "and it is chosen, ready for a new group";
    EXPECT_TRUE(text("Text1")->isEnabled());

    // A code without a name: the save says so and keeps the window open.
    klicke(liste(), 1);
    tippe(text("Text1"), "NN");
    dlg().erwarteMeldung(Antwort::OK, "'NN' hat keine Bezeichnung");
    knopf("Command3")->click();
    EXPECT_TRUE(f->isVisible());
    EXPECT_EQ(gespeichert().size(), 2u) << "nothing written";
    oeffne();  // gespeichert() reloaded the array; the window shows the table again

    // Blanks around code and name are trimmed by the save.
    klicke(liste(), 1);
    ersetze(text("Text1"), " AB ");
    ersetze(text("Text2"), " Abgabe ");
    knopf("Command3")->click();
    const auto g = gespeichert();
    ASSERT_EQ(g.size(), 2u);
    EXPECT_EQ(g[0].kuerzel, "AB");
    EXPECT_EQ(g[0].bezeichnung, "Abgabe");
}

TEST_F(Warengruppen, ModalUeberDenOeffnerSchliessenSpeichertNichts) {
    speichere({{"WZ", "Werkzeug", 20}});
    OeffnerErsatz vorher(OeffneWarengruppenform(), {});
    InstalliereStammdatenFenster();
    ASSERT_TRUE(OeffneWarengruppenform().installiert());
    zustand().GewaehlterListenindex = 1;  // left by the settings window
    QPointer<Zavevoz_Warengruppen> fenster = Zavevoz_Warengruppen::instanz();
    Fensterbediener bediener(fenster, [&](int) {
        EXPECT_EQ(zustand().GewaehlterListenindex, 2) << "the empty row, not the settings window's";
        auto* liste = fenster->ListView1();
        klicke(liste, 0);
        ersetze(fenster->findChild<QLineEdit*>("Text2"), "Geändert");
        // The close box with a change typed asks; "Nein" drops it.
        dlg().erwarteMeldung(Antwort::Nein, "noch nicht gespeichert");
        fenster->close();
    });
    OeffneWarengruppenform()();
    EXPECT_EQ(bediener.anzeigen(), 1);
    EXPECT_TRUE(fenster.isNull());
    EXPECT_EQ(std::as_const(zustand().GeladeneWarengruppen)[1].bezeichnung, "Werkzeug")
        << "the cancelled change goes back in memory";
    EXPECT_EQ(gespeichert()[0].bezeichnung, "Werkzeug") << "and is not saved";
}

// Escape, the close box and the window's way out without saving put the groups back in memory: the rate
// changed and the group deleted are neither stored by the next save of the groups (the article import saves
// them) nor used by a document priced meanwhile.
TEST_F(Warengruppen, AbgebrochenBleibtDieTabelleAuchNachDemNaechstenSpeichern) {
    speichere({{"WZ", "Werkzeug", 20}, {"EL", "Elektro", 20}});
    const QString vorher = tabelle();
    ASSERT_EQ(vorher, "EL|Elektro|20.0\nWZ|Werkzeug|20.0");
    for (const bool schliessfeld : {false, true}) {
        oeffne();
        klicke(liste(), 1);  // WZ (name order: Elektro, Werkzeug)
        ASSERT_EQ(text("Text1")->text(), "WZ");
        ersetze(text("Text3"), "10");
        EXPECT_DOUBLE_EQ(ZahlVon(std::as_const(zustand().GeladeneWarengruppen)[2].mwst), 10);
        klicke(liste(), 0);
        dlg().erwarteMeldung(Antwort::Ja, "wirklich gelöscht werden?");
        knopf("Command1")->click();
        // Both ask, the change typed and the group deleted not being saved; "Nein" drops them.
        dlg().erwarteMeldung(Antwort::Nein, "noch nicht gespeichert");
        if (schliessfeld)
            f->close();
        else
            taste(f, Qt::Key_Escape);
        EXPECT_FALSE(f->isVisible());
        EXPECT_EQ(tabelle(), vorher);
        EXPECT_EQ(std::as_const(zustand().GeladeneWarengruppen)[1].kuerzel, "EL");
        EXPECT_DOUBLE_EQ(ZahlVon(std::as_const(zustand().GeladeneWarengruppen)[2].mwst), 20)
            << "the rate goes back";
        SpeichereWarengruppen();
        EXPECT_EQ(tabelle(), vorher) << "the next save writes no cancelled edit";
        Zavevoz_Warengruppen::entlade();
    }
}

// A picture for looking at the layout (not a check):
//   build/test_masterdata --gtest_also_run_disabled_tests --gtest_filter='*DISABLED_Bild*'
// writes warengruppen.png into /tmp/zavevoz_bilder.
TEST_F(Warengruppen, DISABLED_Bild) {
    speichere({{"WZ", "Werkzeug", 20},
               {"BUCH", QStringLiteral("Bücher und Zeitschriften"), 10},
               {"ELEK", "Elektroinstallation", 20},
               {"GART", "Gartenbedarf", 20},
               {"LEBM", "Lebensmittel*", 10},
               {"WEIN", QStringLiteral("Wein und Spirituosen aus Österreich"), 20},
               {"KABL", "Kabel und Leitungen", 20},
               {"DIEN", "Dienstleistungen", 20}});
    oeffne();
    klicke(liste(), 5);
    ersetze(text("Text1"), "WEI");
    QApplication::processEvents();
    QDir().mkpath("/tmp/zavevoz_bilder");
    EXPECT_TRUE(f->grab().save("/tmp/zavevoz_bilder/warengruppen.png"));
}

TEST_F(Warengruppen, SteuersatzLiestJedenTextGleich) {
    // The shared inputs into the rate of a group, saved and read back with the stock SQLCipher shell; a text
    // that is no number is named, the box shows the rate again and the stored rate stays.
    speichere({{"WZ", "Werkzeug", 20}, {"BUCH", QStringLiteral("Bücher"), 10}});
    auto satz = [] {
        const Schalenergebnis e = FuehreSqlcipherAus(
            Datenbankpfad(Dateien::Artikel), Datenbankschluessel(Dateien::Artikel),
            QStringLiteral("SELECT printf('%.6f', mwst) FROM warengruppen WHERE kuerzel = 'WZ';"));
        EXPECT_TRUE(e.ok()) << e.fehler.toStdString();
        return e.ausgabe.trimmed();
    };
    for (const Zahleneingabe& e : Zahleneingaben()) {
        SCOPED_TRACE(e.text);
        const QString vorher = satz();
        oeffne();
        klicke(liste(), 1);  // WZ
        ASSERT_EQ(text("Text1")->text(), "WZ");
        const QString rate = text("Text3")->text();
        // A rate is 0 to 100 with at most two decimals; anything else is named with what the box takes.
        const bool gilt = e.zahl && *e.zahl >= 0 && *e.zahl <= 100 &&
                          std::abs(*e.zahl * 100 - std::round(*e.zahl * 100)) < 1e-9;
        if (!gilt)
            dlg().erwarteMeldung(
                dialoge::Antwort::OK,
                QStringLiteral("Im Feld „MwSt. %“ steht %1„%2“. Das Feld nimmt Steuersätze von 0 "
                               "bis 100 mit höchstens 2 Nachkommastellen.")
                    .arg(e.zahl ? QString() : QStringLiteral("keine gültige Zahl: "),
                         QString::fromUtf8(e.text)));
        ersetze(text("Text3"), QString::fromUtf8(e.text));
        EXPECT_TRUE(dlg().alleVerbraucht()) << dlg().offeneErwartungen().toStdString();
        if (!gilt) {
            EXPECT_EQ(text("Text3")->text(), rate);
        }
        knopf("Command3")->click();
        EXPECT_FALSE(f->isVisible());
        EXPECT_EQ(satz(), gilt ? QString::number(*e.zahl, 'f', 6) : vorher);
    }
}
