// The article, customer and product-group editors keep what others stored while they were open: stock
// booked by the register and the goods receipt, a price changed in another editor, the article mark of the
// main window, a customer's turnover and phone numbers, product groups added or changed elsewhere. The other
// side runs the data-store calls its window makes on a program state of its own (a second workstation on the
// same data folder); what was stored is read back with the sqlcipher shell.
#include "datastore/artikel.h"
#include "datastore/kunden.h"
#include "datastore/lager.h"
#include "datastore/warengruppen.h"
#include "masterdata/zavevoz_warengruppen.h"
#include "support/arbeitsplatz.h"
#include "support/sqlcipherschale.h"

#include "artikelformtest.h"
#include "kundenformtest.h"

namespace {

using dialoge::Antwort;

QString schale(const QString& name, const QString& sql) {
    const Schalenergebnis e = FuehreSqlcipherAus(Datenbankpfad(name), Datenbankschluessel(name), sql);
    EXPECT_TRUE(e.ok()) << e.fehler.toStdString();
    return e.ausgabe.trimmed();
}

// Another workstation's article editor: opened on the stored article, a price typed, saved.
void preisAnderswo(const QString& nummer, double vk) {
    AndererArbeitsplatz([&] {
        LadeArtikelNachNummer(nummer);
        const ArtikelSatz geladen = std::as_const(zustand().GeladeneArtikel)[Programmzustand::Arbeitsartikel];
        ArtikelSatz neu = geladen;
        neu.vk = vk;
        ASSERT_TRUE(SpeichereBearbeitetenArtikel(neu, nummer, Artikelladestand{geladen, geladen}));
    });
}

class ArtikelAbgleich : public Artikelform {
  protected:
    static QString artikelzeile(const QString& spalten) {
        return schale(Dateien::Artikel,
                      QStringLiteral("SELECT %1 FROM artikel WHERE artikelnummer = 'WK-4711';").arg(spalten));
    }
    static QString journal() {
        return schale(Dateien::Lagerbewegungen,
                      "SELECT group_concat(Art || ':' || printf('%g', Menge), ' ') FROM Buchungen;");
    }
};

class KundenAbgleich : public Kundenform {
  protected:
    static QString kundenzeile(const QString& spalten) {
        return schale(Dateien::Kunden,
                      QStringLiteral("SELECT %1 FROM kunden WHERE kundennummer = '10042';").arg(spalten));
    }
};

class WarengruppenAbgleich : public StammdatenTest {
  protected:
    void TearDown() override {
        Zavevoz_Warengruppen::entlade();
        StammdatenTest::TearDown();
    }
    static QString gruppen() {
        return schale(
            Dateien::Artikel,
            "SELECT group_concat(kuerzel || '=' || bezeichnung || ':' || printf('%g', mwst), ' ') FROM "
            "(SELECT * FROM warengruppen ORDER BY kuerzel);");
    }
    void oeffne() {
        f = Zavevoz_Warengruppen::instanz();
        f->Form_Load();
        f->show();
        QApplication::processEvents();
    }
    // A click on the row of a group (or the new row for ""), then a box typed as a user does.
    void tippe(const QString& kuerzel, const char* box, const QString& neu) {
        Listenfeld* l = f->ListView1();
        for (int i = 0; i < l->zeilen(); ++i)
            if (l->text(i, 1) == kuerzel) klicke(l, i);
        QLineEdit* feld = f->findChild<QLineEdit*>(QString::fromLatin1(box));
        feld->setFocus();
        feld->selectAll();
        taste(feld, neu.isEmpty() ? Qt::Key_Delete : Qt::Key_A, neu);
    }
    void speichern() { f->findChild<QPushButton*>(QStringLiteral("Command3"))->click(); }

    Zavevoz_Warengruppen* f = nullptr;
};

}  // namespace

// Case 5: while the article is open, the register sells 3, the goods receipt adds 10, another editor raises
// the price and the main window toggles the mark; a small edit saved keeps all of it.
TEST_F(ArtikelAbgleich, BestandPreisUndMarkeVonAnderswoBleiben) {
    schreibeArtikel({voll()});
    ErstelleLagerbewegungenDatenbank();
    oeffne("WK-4711");
    AndererArbeitsplatz([] {
        BucheLagerbewegung("WK-4711", "Werkzeugkoffer", -3, QStringLiteral("Verkauf"));
        BucheLagerbewegung("WK-4711", "Werkzeugkoffer", 10, QStringLiteral("Lagerzugang"));
        WechsleArtikelmarkierung("WK-4711");
    });
    preisAnderswo("WK-4711", 159.9);
    ASSERT_EQ(artikelzeile("printf('%g', bestand), printf('%.2f', vk), printf('%g', infowert1)"),
              "24|159.90|0");

    ersetze(text("Text8"), "ProTool PT-120 Alu II");
    speichern();
    EXPECT_FALSE(offen());
    EXPECT_EQ(
        artikelzeile(
            "printf('%g', bestand), printf('%.2f', vk), printf('%g', infowert1), herstellerbezeichnung"),
        "24|159.90|0|ProTool PT-120 Alu II");
    EXPECT_EQ(journal(), "Verkauf:-3 Lagerzugang:10") << "nothing booked by the edit";
}

// A stock another program stored as "viele": the editor shows the word, a save with nothing typed keeps it; a
// stock typed over it is stored as typed and booked nowhere (no difference can be reckoned), the user told.
TEST_F(ArtikelAbgleich, BestandAlsWortWirdOhneBuchungErsetzt) {
    schreibeArtikel({voll()});
    ErstelleLagerbewegungenDatenbank();
    schale(Dateien::Artikel, "UPDATE artikel SET bestand = 'viele' WHERE artikelnummer = 'WK-4711';");
    oeffne("WK-4711");
    EXPECT_EQ(text("Text13")->text(), "viele");
    ersetze(text("Text8"), "ProTool PT-120 Alu II");
    speichern();
    EXPECT_EQ(artikelzeile("typeof(bestand) || ' ' || bestand"), "text viele");
    oeffne("WK-4711");
    ersetze(text("Text13"), "20");
    dlg().erwarteMeldung(Antwort::OK,
                         "Der bisherige Bestand „viele“ war keine Zahl; der Bestand 20 wurde ohne "
                         "Lagerbewegung gespeichert.");
    speichern();
    EXPECT_TRUE(dlg().alleVerbraucht()) << dlg().offeneErwartungen().toStdString();
    EXPECT_EQ(artikelzeile("printf('%g', bestand)"), "20");
    EXPECT_EQ(journal(), "") << "no movement reckoned from a word";
}

// The stock typed in the editor is booked as the difference to what it showed, onto the stock as stored.
TEST_F(ArtikelAbgleich, GetippterBestandWirdAlsDifferenzGebucht) {
    schreibeArtikel({voll()});
    ErstelleLagerbewegungenDatenbank();
    oeffne("WK-4711");
    ASSERT_EQ(text("Text13")->text(), "17");
    ersetze(text("Text13"), "20");
    AndererArbeitsplatz(
        [] { BucheLagerbewegung("WK-4711", "Werkzeugkoffer", -2, QStringLiteral("Verkauf")); });
    speichern();
    EXPECT_FALSE(offen());
    EXPECT_EQ(artikelzeile("printf('%g', bestand)"), "18");
    EXPECT_EQ(journal(), "Verkauf:-2 Bestandskorrektur:3");
}

// The same price changed here and elsewhere: told, nothing written; "Ja" shows the stored article.
TEST_F(ArtikelAbgleich, DerselbePreisHierUndAnderswo) {
    schreibeArtikel({voll()});
    oeffne("WK-4711");
    ersetze(preise()->Text14(0), "169,90");
    ersetze(text("Text8"), "ProTool neu");
    preisAnderswo("WK-4711", 159.9);

    dlg().erwarteMeldung(Antwort::Nein, QStringLiteral("Der Artikel WK-4711 wurde inzwischen"));
    speichern();
    EXPECT_TRUE(dlg().aufzeichnung().back().text.contains("Kundenpreis"));
    EXPECT_TRUE(offen()) << "\"Nein\": the input stays, not saved";
    EXPECT_EQ(preise()->Text14(0)->text(), "169,90");
    EXPECT_EQ(artikelzeile("printf('%.2f', vk), herstellerbezeichnung"), "159.90|ProTool PT-120 Alu");

    dlg().erwarteMeldung(Antwort::Ja, QStringLiteral("Möchten Sie den gespeicherten Stand neu laden?"));
    speichern();
    EXPECT_TRUE(offen());
    EXPECT_EQ(preise()->Text14(0)->text(), "159,900");
    EXPECT_EQ(text("Text8")->text(), "ProTool PT-120 Alu");
    EXPECT_EQ(artikelzeile("printf('%.2f', vk), herstellerbezeichnung"), "159.90|ProTool PT-120 Alu");
}

// Case 6: while the customer is open, an invoice is saved (turnover 70 → 190) and the phone numbers are
// cleaned up elsewhere; a small edit saved keeps both, and the turnover is the invoices' sum.
TEST_F(KundenAbgleich, UmsatzUndTelefonVonAnderswoBleiben) {
    KundeSatz k = voll();
    schreibeKunden({k});
    testdaten::speichereBelege({beleg("RE1", Rechnung, "10042", 70)});
    oeffne("10042");
    AndererArbeitsplatz([] {
        testdaten::speichereBelege({beleg("RE2", Rechnung, "10042", 120)});
        SetzeKundenumsatz(QStringLiteral("10042"), 190);
        SetzeKundenTelefon(QStringLiteral("10042"), QStringLiteral("+4315123456"), QString(), QString());
    });

    ersetze(text("Text4"), "Huber & Söhne GmbH");
    knopf("Command1")->click();
    EXPECT_FALSE(f->isVisible());
    EXPECT_EQ(kundenzeile("printf('%.2f', gesamtumsatz), telefon, telefon2, firma, strasse"),
              "190.00|+4315123456||Huber & Söhne GmbH|Mariahilfer Straße 123/4/12");
}

// A field both changed: told, nothing written.
TEST_F(KundenAbgleich, DieselbeAdresseHierUndAnderswo) {
    schreibeKunden({voll()});
    oeffne("10042");
    ersetze(text("Text9"), "Neubaugasse 1");
    AndererArbeitsplatz([] {
        LadeKunden(Kundenfilter(), QStringLiteral("10042"));
        const KundeSatz geladen = std::as_const(zustand().GeladeneKunden)[Programmzustand::Arbeitskunde];
        KundeSatz neu = geladen;
        neu.strasse = QStringLiteral("Burggasse 5");
        ASSERT_EQ(SpeichereKunde(neu, QStringLiteral("10042"), true, Kundenladestand{geladen, geladen}),
                  Kundenspeicherung::Gespeichert);
    });
    dlg().erwarteMeldung(Antwort::Nein, QStringLiteral("Der Kunde 10042 wurde inzwischen"));
    knopf("Command1")->click();
    EXPECT_TRUE(dlg().aufzeichnung().back().text.contains("Strasse"));
    EXPECT_TRUE(f->isVisible());
    EXPECT_EQ(kundenzeile("strasse"), "Burggasse 5");
}

// Case 7: a group added elsewhere stays, and a VAT rate changed elsewhere is not set back; the groups this
// window added, changed and deleted are stored.
TEST_F(WarengruppenAbgleich, GruppenVonAnderswoBleiben) {
    testdaten::setzeWarengruppen({{"WZ", "Werkzeug", 20},
                                  {"BUCH", QStringLiteral("Bücher"), 10},
                                  {"ELEK", "Elektro", 20},
                                  {"ALT", "Auslauf", 20}});
    ErstelleArtikelDatenbank();
    oeffne();
    AndererArbeitsplatz([] {
        LadeWarengruppen();
        auto& g = zustand().GeladeneWarengruppen;
        for (int i = 1; i <= 4; ++i)
            if (g[i].kuerzel == u"BUCH") g[i].mwst = 13;
        g[5] = {QStringLiteral("GART"), QStringLiteral("Garten"), 20};
        SpeichereWarengruppen();
    });
    ASSERT_EQ(gruppen(), "ALT=Auslauf:20 BUCH=Bücher:13 ELEK=Elektro:20 GART=Garten:20 WZ=Werkzeug:20");

    tippe("ELEK", "Text2", "Elektrik");
    tippe("", "Text1", "SPIE");
    tippe("SPIE", "Text2", "Spielwaren");
    tippe("SPIE", "Text3", "20");
    tippe("ALT", "Text2", "Auslauf");
    dlg().erwarteMeldung(Antwort::Ja, QStringLiteral("wirklich gelöscht werden?"));
    f->findChild<QPushButton*>(QStringLiteral("Command1"))->click();
    speichern();
    EXPECT_FALSE(f->isVisible());
    EXPECT_EQ(gruppen(), "BUCH=Bücher:13 ELEK=Elektrik:20 GART=Garten:20 SPIE=Spielwaren:20 WZ=Werkzeug:20");
}

// A group changed here whose rate was changed elsewhere: told, nothing written; "Ja" loads the stored groups.
TEST_F(WarengruppenAbgleich, DieselbeGruppeHierUndAnderswo) {
    testdaten::setzeWarengruppen({{"WZ", "Werkzeug", 20}, {"BUCH", QStringLiteral("Bücher"), 10}});
    ErstelleArtikelDatenbank();
    oeffne();
    tippe("BUCH", "Text3", "20");
    AndererArbeitsplatz([] {
        LadeWarengruppen();
        auto& g = zustand().GeladeneWarengruppen;
        for (int i = 1; i <= 2; ++i)
            if (g[i].kuerzel == u"BUCH") g[i].mwst = 13;
        SpeichereWarengruppen();
    });
    dlg().erwarteMeldung(Antwort::Ja, QStringLiteral("Warengruppe \"BUCH\""));
    speichern();
    EXPECT_TRUE(f->isVisible());
    EXPECT_EQ(gruppen(), "BUCH=Bücher:13 WZ=Werkzeug:20");
    EXPECT_EQ(f->ListView1()->text(0, 3), "13") << "the window shows the groups as stored";
}
