// The basic settings window through its controls: opening from the global tables, the list editors of the
// first four tabs, "Speichern" and "Abbrechen".
#include <QAccessible>
#include <QApplication>
#include <QFile>
#include <QGroupBox>
#include <QPlainTextEdit>
#include <QToolButton>

#include <functional>
#include <utility>

#include "core/eingabeabschluss.h"
#include "core/fenster.h"
#include "datastore/datenbankdateien.h"
#include "datastore/globaldaten.h"
#include "datastore/nummernkreise.h"
#include "grundeinstellungentest.h"
#include "platform/einstellungen.h"
#include "startup/einstellungsspiegel.h"
#include "startup/fenster_installieren.h"
#include "support/sichtpruefung.h"
#include "support/sqlcipherschale.h"
#include "support/tastatur.h"
#include "testhilfen.h"

namespace {

class GrundeinstellungenFenster : public GrundeinstellungenTest {
  protected:
    // The file as another start would load it.
    static void ladeNeu() {
        const QString pfad = zustand().Datenpfad;
        SetzeZustandZurueck();
        zustand().Datenpfad = pfad;
        LadeGlobaleDaten();
    }
    static Kombinationsfeld* kombi(const QString& name) { return c<Kombinationsfeld>(name); }
    static void speichern() { knopf("Command1")->click(); }
};

TEST_F(GrundeinstellungenFenster, OeffnetMitDenGespeichertenTabellen) {
    auto& z = zustand();
    z.PreisgruppenNamen = {QString(), "Endkunde", "Händler", "Großhandel", "Spezial"};
    setze("MWST2", "13,00");
    setze("Freifeld3", "Geburtstag");
    setze("KassenLadenComPort", "4");
    InstalliereStartFenster();
    EXPECT_TRUE(OeffneGrundeinstellungen().installiert());
    oeffne();

    EXPECT_EQ(fenster()->windowTitle(), "Grundeinstellungen");
    auto* reiter = c<QTabWidget>("SSTab1");
    ASSERT_EQ(reiter->count(), 6);
    const QStringList reiternamen = {"Nummernkreise", "Nebenleistungen",    "Zahlungsbedingungen",
                                     "Textbausteine", "Lager && Sonstiges", "Formular/Email"};
    for (int i = 0; i < 6; ++i) EXPECT_EQ(reiter->tabText(i), reiternamen[i]);
    EXPECT_EQ(reiter->currentIndex(), 0);
    EXPECT_EQ(c<QGroupBox>("Frame10")->title(), "Systemmeldungen / Einstellungen  (Lokale Einstellung)");

    // The seeded file: seven ranges, 25 services (three of them blank separators), six terms, three blocks,
    // each list but the ranges with its new row (blank).
    EXPECT_EQ(liste("ListView1")->zeilen(), 7);
    EXPECT_EQ(liste("ListView2")->text(25, "Preis"), "");
    EXPECT_EQ(liste("ListView1")->text(1, "Bezeichnung"), "Rechnung");
    EXPECT_EQ(liste("ListView1")->text(1, "Prefix"), "RE");
    EXPECT_EQ(liste("ListView2")->zeilen(), 26);
    EXPECT_EQ(liste("ListView2")->text(0, "Preis"), "4,21");
    EXPECT_EQ(liste("ListView2")->text(0, "Steuer"), "20,00 %");
    EXPECT_EQ(liste("ListView3")->zeilen(), 7);
    EXPECT_EQ(liste("ListView3")->text(2, "Skonto (%)"), "2,00");
    EXPECT_EQ(liste("ListView4")->zeilen(), 4);
    for (const char* feld : {"Text1", "Text2", "Text3", "Text8", "Text10", "Text9", "Text7", "Text6",
                             "Text11", "Text14", "Text12", "Text13", "Text19"})
        EXPECT_FALSE(text(feld)->isEnabled()) << feld;
    EXPECT_FALSE(kombi("Combo1")->isEnabled());

    EXPECT_EQ(text("Text17(0)")->text(), "Tessmoor");
    EXPECT_EQ(text("Text5")->text(), "10000");
    EXPECT_EQ(text("Text22(1)")->text(), "Händler");
    EXPECT_EQ(text("txt_freifeld3")->text(), "Geburtstag");
    EXPECT_EQ(text("txt_freifeld4")->text(), "Freifeld 4");
    EXPECT_EQ(kombi("Combo5")->text(), "0,00");
    EXPECT_EQ(kombi("Combo4")->text(), "13,00");
    EXPECT_EQ(kombi("Combo3")->text(), "20,00");
    EXPECT_EQ(text("Text34")->text(), "4");
    EXPECT_EQ(text("textbox_Waehrungssymbol")->text(), "€");
    EXPECT_EQ(QAccessible::queryAccessibleInterface(text("Text2"))->text(QAccessible::Name),
              "Aktuelle Nummer");
    EXPECT_EQ(QAccessible::queryAccessibleInterface(text("Text32"))->text(QAccessible::Name),
              "PayPal Email (Zahlungsempfänger):");
}

TEST_F(GrundeinstellungenFenster, NummernkreisPrefixUndZaehler) {
    oeffne();
    auto& z = zustand();
    const qint32 start = z.GeladeneNummernkreise[2].nummer;
    klicke("ListView1", 1);
    EXPECT_EQ(z.GewaehlterListenindex, 2);
    EXPECT_EQ(text("Text8")->text(), "Rechnung");
    EXPECT_FALSE(text("Text8")->isEnabled());
    EXPECT_TRUE(text("Text1")->isEnabled());
    EXPECT_EQ(text("Text2")->text(), QString::number(start));

    ueberschreibe(text("Text1"), "RE/2024");
    EXPECT_EQ(text("Text1")->text(), "RE2024");
    EXPECT_EQ(z.GeladeneNummernkreise[2].prefix, "RE2024");
    EXPECT_EQ(liste("ListView1")->text(1, "Prefix"), "RE2024");
    tippe(text("Text3"), "-%A");
    EXPECT_EQ(z.GeladeneNummernkreise[2].suffix, "-A");

    // A whole counter: a fraction, a text that is no number or a number beyond is named with what the box
    // takes, and the box shows the counter again; an emptied box waits for a number.
    struct Fall {
        QString getippt, meldung, box;
        qint32 nummer;
    };
    ueberschreibe(text("Text2"), "12");
    for (const Fall& f :
         {Fall{"12,6", "steht „12,6“. Das Feld nimmt ganze Zahlen von 0 bis", "12", 12},
          Fall{"12,5", "steht „12,5“.", "12", 12}, Fall{"12a", "steht keine gültige Zahl: „12a“.", "12", 12},
          Fall{"", "", "", 12}, Fall{"99999999999", "steht „99999999999“.", "12", 12},
          Fall{"999999999", "", "999999999", 999999999}}) {
        SCOPED_TRACE(f.getippt.toStdString());
        if (!f.meldung.isEmpty())
            dlg().erwarteMeldung(dialoge::Antwort::OK,
                                 QStringLiteral("Im Feld „Aktuelle Nummer“ ") + f.meldung);
        text("Text2")->selectAll();
        text("Text2")->insert(f.getippt);
        EXPECT_TRUE(dlg().alleVerbraucht()) << dlg().offeneErwartungen().toStdString();
        EXPECT_EQ(text("Text2")->text(), f.box);
        EXPECT_EQ(z.GeladeneNummernkreise[2].nummer, f.nummer);
    }
    EXPECT_EQ(liste("ListView1")->text(1, "Aktuelle Nummer"), "999999999");

    // Lowered below the numbers given: the question comes first; "Nein" stores nothing and keeps the window.
    ueberschreibe(text("Text2"), "12");
    dlg().erwarteMeldung(dialoge::Antwort::Nein,
                         "Rechnung: neuer Zähler 12, bisher " + QString::number(start));
    speichern();
    EXPECT_TRUE(fenster()->isVisible());
    EXPECT_EQ(dlg().aufzeichnung().back().knoepfe, dialoge::Knoepfe::JaNein);
    EXPECT_EQ(dlg().aufzeichnung().back().standardKnopf, 1) << "No is the default";
    dlg().erwarteMeldung(dialoge::Antwort::Ja, "Belegnummern können dadurch doppelt vergeben werden");
    speichern();
    EXPECT_FALSE(fenster()->isVisible());
    ladeNeu();
    EXPECT_EQ(zustand().GeladeneNummernkreise[2].prefix, "RE2024");
    EXPECT_EQ(zustand().GeladeneNummernkreise[2].suffix, "-A");
    EXPECT_EQ(zustand().GeladeneNummernkreise[2].nummer, 12);
    EXPECT_EQ(zustand().GeladeneNummernkreise[1].nummer, start) << "the other ranges untouched";
}

TEST_F(GrundeinstellungenFenster, KundennummernBeginnUndLeereNeueZeileDerNummernkreise) {
    oeffne();
    ueberschreibe(text("Text5"), "20000");
    dlg().erwarteMeldung(dialoge::Antwort::OK, "Im Feld „Kundennummern beginnen ab“ steht „20000,5“.");
    text("Text5")->selectAll();
    text("Text5")->insert("20000,5");
    EXPECT_EQ(zustand().NummernkreisKunden, 20000);
    EXPECT_EQ(text("Text5")->text(), "20000");
    dlg().erwarteMeldung(dialoge::Antwort::OK,
                         "Im Feld „Kundennummern beginnen ab“ steht keine gültige Zahl: „20000x“.");
    tippe(text("Text5"), "x");
    EXPECT_EQ(text("Text5")->text(), "20000");
    EXPECT_TRUE(dlg().alleVerbraucht()) << dlg().offeneErwartungen().toStdString();
    // The number ranges have no new row: a range is neither added nor removed here.
    EXPECT_EQ(liste("ListView1")->zeilen(), 7);
    speichern();
    ladeNeu();
    EXPECT_EQ(zustand().NummernkreisKunden, 20000);
    EXPECT_EQ(zustand().GeladeneNummernkreise[8].bezeichnung, "");
}

TEST_F(GrundeinstellungenFenster, NebenleistungenBearbeiten) {
    oeffne();
    auto& z = zustand();
    klicke("ListView2", 2);
    EXPECT_EQ(text("Text10")->text(), "Post Paket Inland bis 8 kg");
    EXPECT_EQ(text("Text7")->text(), "6,31");
    EXPECT_EQ(kombi("Combo1")->text(), "20");
    auto* combo1 = kombi("Combo1");
    combo1->setCurrentIndex(2);
    emit combo1->activated(2);
    EXPECT_EQ(ZahlVon(z.GeladeneNebenleistungen[3].steuer), 19.0);
    EXPECT_EQ(liste("ListView2")->text(2, "Steuer"), "19,00 %");
    // A key that makes no number of the text is told, naming the box, and undone.
    for (const char* getippt : {"z", "19e", "19h", "19n"})
        dlg().erwarteMeldung(dialoge::Antwort::OK,
                             QStringLiteral("Im Feld „Steuer (%)“ steht keine gültige Zahl: „%1“.")
                                 .arg(QString::fromLatin1(getippt)));
    ueberschreibe(combo1->lineEdit(), "zehn");
    EXPECT_TRUE(dlg().alleVerbraucht()) << dlg().offeneErwartungen().toStdString();
    EXPECT_EQ(combo1->text(), "19");
    EXPECT_EQ(ZahlVon(z.GeladeneNebenleistungen[3].steuer), 19.0);

    ueberschreibe(text("Text7"), "12,5");
    EXPECT_EQ(liste("ListView2")->text(2, "Preis"), "12,50");
    dlg().erwarteMeldung(dialoge::Antwort::OK,
                         QStringLiteral("Im Feld „Preis (netto)“ steht keine gültige Zahl: „12,5x“."));
    tippe(text("Text7"), "x");
    EXPECT_EQ(text("Text7")->text(), "12,5");
    EXPECT_EQ(ZahlVon(z.GeladeneNebenleistungen[3].preis), 12.5);

    // Emptying the name drops the row at once; the new row then takes that free element, and the service
    // below is not overwritten.
    const NebenleistungSatz vierte = z.GeladeneNebenleistungen[4];
    ueberschreibe(text("Text10"), "");
    EXPECT_EQ(liste("ListView2")->zeilen(), 25);
    EXPECT_EQ(zeileMit("ListView2", "Post Paket Inland bis 8 kg"), -1);
    const int neu = liste("ListView2")->zeilen() - 1;
    klicke("ListView2", neu);
    EXPECT_EQ(z.GewaehlterListenindex, 3);
    tippe(text("Text10"), "Express");
    tippe(text("Text9"), "EXP");
    EXPECT_EQ(liste("ListView2")->zeilen(), 26);
    EXPECT_EQ(z.GeladeneNebenleistungen[3].bezeichnung, "Express");
    EXPECT_EQ(z.GeladeneNebenleistungen[4], vierte);

    speichern();
    ladeNeu();
    EXPECT_EQ(zustand().GeladeneNebenleistungen[3].bezeichnung, "Express");
    EXPECT_EQ(zustand().GeladeneNebenleistungen[3].kuerzel, "EXP");
    EXPECT_EQ(ZahlVon(zustand().GeladeneNebenleistungen[3].steuer), 19.0);
    EXPECT_EQ(zustand().GeladeneNebenleistungen[4].bezeichnung, vierte.bezeichnung);
}

TEST_F(GrundeinstellungenFenster, ZahlungsbedingungenBearbeiten) {
    oeffne();
    auto& z = zustand();
    klicke("ListView3", 2);
    EXPECT_EQ(text("Text6")->text(), "30 Tage netto - 7 Tage 2%");
    EXPECT_EQ(text("Text14")->text(), "2,00");
    EXPECT_EQ(text("Text13")->text(), "30");
    // Each key stores what the box shows; the key that makes a text the box does not take is refused, naming
    // the box, and the box shows what is stored.
    struct Fall {
        QString getippt, box;
        double skonto;
        QString meldung = {};
    };
    for (const Fall& f :
         {Fall{"150", "15", 15,
               QStringLiteral("Im Feld „Skonto (%)“ steht „150“. Das Feld nimmt Prozent von 0 bis 100.")},
          Fall{"2,5", "2,5", 2.5}, Fall{"100", "100", 100},
          Fall{"-1", "100", 100, QStringLiteral("Im Feld „Skonto (%)“ steht „-1“.")},
          Fall{"3x", "3", 3, QStringLiteral("Im Feld „Skonto (%)“ steht keine gültige Zahl: „3x“.")}}) {
        if (!f.meldung.isEmpty()) dlg().erwarteMeldung(dialoge::Antwort::OK, f.meldung);
        ueberschreibe(text("Text14"), f.getippt);
        EXPECT_TRUE(dlg().alleVerbraucht()) << f.getippt.toStdString();
        EXPECT_EQ(text("Text14")->text(), f.box) << f.getippt.toStdString();
        EXPECT_EQ(ZahlVon(z.GeladeneZahlungsbedingungen[3].skonto), ZahlVon(f.skonto))
            << f.getippt.toStdString();
    }
    ueberschreibe(text("Text14"), "2,5");
    EXPECT_EQ(liste("ListView3")->text(2, "Skonto (%)"), "2,50");
    dlg().erwarteMeldung(
        dialoge::Antwort::OK,
        QStringLiteral("Im Feld „Skontotage“ steht „10,5“. Das Feld nimmt ganze Zahlen von 0 bis 32.767."));
    ueberschreibe(text("Text12"), "10,5");
    EXPECT_EQ(z.GeladeneZahlungsbedingungen[3].skontotage, 10);
    EXPECT_EQ(text("Text12")->text(), "10");
    dlg().erwarteMeldung(dialoge::Antwort::OK, QStringLiteral("Im Feld „Nettotage“ steht „40000“."));
    ueberschreibe(text("Text13"), "40000");
    EXPECT_EQ(text("Text13")->text(), "4000") << "beyond 16 bits the box is named and shows what is stored";
    EXPECT_EQ(z.GeladeneZahlungsbedingungen[3].nettotage, 4000);
    ueberschreibe(text("Text13"), "45");

    // A new term typed into the new row is listed after its first key.
    klicke("ListView3", 6);
    tippe(text("Text6"), "V");
    EXPECT_EQ(liste("ListView3")->zeilen(), 8);
    tippe(text("Text6"), "orkasse");
    tippe(text("Text11"), "Zahlbar im Voraus");
    speichern();
    ladeNeu();
    EXPECT_EQ(ZahlVon(zustand().GeladeneZahlungsbedingungen[3].skonto), 2.5);
    EXPECT_EQ(zustand().GeladeneZahlungsbedingungen[3].skontotage, 10);
    EXPECT_EQ(zustand().GeladeneZahlungsbedingungen[3].nettotage, 45);
    EXPECT_EQ(zustand().GeladeneZahlungsbedingungen[7].bezeichnung, "Vorkasse");
    EXPECT_EQ(zustand().GeladeneZahlungsbedingungen[7].text, "Zahlbar im Voraus");
}

TEST_F(GrundeinstellungenFenster, TextbausteineUndStandardtexte) {
    oeffne();
    auto& z = zustand();
    auto* rich = c<QPlainTextEdit>("RichTextBox1");
    klicke("ListView4", 0);
    EXPECT_EQ(text("Text19")->text(), "Eigentumsvorbehalt");
    EXPECT_TRUE(rich->toPlainText().startsWith("Ware bleibt"));
    knopf("Command2")->click();
    EXPECT_EQ(c<QPlainTextEdit>("Text15")->toPlainText(), rich->toPlainText());
    EXPECT_EQ(z.StandardKopftext, rich->toPlainText());
    c<QPlainTextEdit>("Text16")->setPlainText("Danke für Ihren Auftrag!");
    EXPECT_EQ(z.StandardFusstext, "Danke für Ihren Auftrag!");

    // Changing the tab leaves the block fields open and closes those of the other lists; the block fields
    // keep writing into their own block, whatever row of another list was clicked meanwhile.
    auto* reiter = c<QTabWidget>("SSTab1");
    reiter->setCurrentIndex(1);
    klicke("ListView2", 5);
    EXPECT_EQ(z.GewaehlterListenindex, 6);
    reiter->setCurrentIndex(3);
    EXPECT_TRUE(text("Text19")->isEnabled());
    EXPECT_FALSE(text("Text10")->isEnabled());
    const TextbausteinSatz sechster = z.GeladeneTextbausteine[6];
    rich->setPlainText("Ware bleibt bis zur Bezahlung unser Eigentum.\nGerichtsstand Wien.");
    EXPECT_EQ(z.GeladeneTextbausteine[1].text,
              "Ware bleibt bis zur Bezahlung unser Eigentum.\nGerichtsstand Wien.");
    EXPECT_EQ(z.GeladeneTextbausteine[6], sechster);
    EXPECT_EQ(liste("ListView4")->text(0, "Text"),
              "Ware bleibt bis zur Bezahlung unser Eigentum. Gerichtsstand Wien.");

    klicke("ListView4", 2);
    ueberschreibe(text("Text19"), "");
    EXPECT_EQ(liste("ListView4")->zeilen(), 3);
    speichern();
    ladeNeu();
    EXPECT_EQ(zustand().StandardKopftext,
              "Ware bleibt bis zur vollständigen Bezahlung Eigentum der Liefernden Firma.");
    EXPECT_EQ(zustand().StandardFusstext, "Danke für Ihren Auftrag!");
    EXPECT_EQ(zustand().GeladeneTextbausteine[3].bezeichnung, "") << "the block without a name is not stored";
}

TEST_F(GrundeinstellungenFenster, SpeichernSchreibtDieEigenenEinstellungen) {
    auto& z = zustand();
    z.MwStSaetze = {0, 0, 10, 20};
    oeffne();
    text("Text22(0)")->setText("   ");
    text("Text22(2)")->setText("Wiederverkäufer");
    kombi("Combo4")->setzeText("");
    kombi("Combo3")->setzeText("19,5");
    kombi("Combo_maxlist")->setzeText("abc");
    text("Text32")->setText("zahlung@firma.at");
    text("Text33")->setText("https://firma.at/danke");
    text("textbox_Waehrungssymbol")->setText("");
    text("txt_freifeld1")->setText("Branche");
    text("Text17(2)")->setText("Huber");
    // A number of documents that is none is refused naming the box: nothing is saved, the window stays.
    dlg().erwarteMeldung(
        dialoge::Antwort::OK,
        QStringLiteral(
            "Im Feld „Maximale Zavevozsanzahl in der Übersicht“ steht keine gültige Zahl: „abc“."));
    speichern();
    EXPECT_TRUE(dlg().alleVerbraucht()) << dlg().offeneErwartungen().toStdString();
    EXPECT_TRUE(fenster()->isVisible());
    EXPECT_EQ(gespeichert("Kundengruppe3"), "<fehlt>");
    kombi("Combo_maxlist")->setzeText("");
    speichern();
    EXPECT_FALSE(fenster()->isVisible());
    EXPECT_EQ(gespeichert("Kundengruppe1"), "<fehlt>") << "what was not changed is not written";
    EXPECT_EQ(z.PreisgruppenNamen[1], "Kundenpreis");
    EXPECT_EQ(gespeichert("Kundengruppe3"), "Wiederverkäufer");
    EXPECT_EQ(gespeichert("MWST2"), "");
    EXPECT_EQ(z.MwStSaetze[2], 10.0) << "an empty rate keeps the rate";
    EXPECT_EQ(gespeichert("MWST3"), "19,5");
    EXPECT_EQ(z.MwStSaetze[3], 19.5);
    EXPECT_EQ(gespeichert("maxlist"), "<fehlt>") << "emptied as it was loaded";
    EXPECT_EQ(gespeichert("PayPalEmail"), "zahlung@firma.at");
    EXPECT_EQ(z.PayPalBackLink, "https://firma.at/danke");
    EXPECT_EQ(gespeichert("WaehrungsSymbol"), "");
    EXPECT_EQ(z.WaehrungsSymbol, "€") << "documents print with what the next load gives";
    EXPECT_EQ(gespeichert("Freifeld1"), "Branche");
    ladeNeu();
    EXPECT_EQ(zustand().WaehrungsSymbol, "€");
    EXPECT_EQ(zustand().BearbeiterNamen[2], "Huber") << "the clerk box counts without leaving it";

    // The next opening shows the defaults of the empty rate and keeps a valid limit.
    oeffne();
    EXPECT_EQ(kombi("Combo4")->text(), "10,00");
    kombi("Combo_maxlist")->setzeText("5.000");
    speichern();
    EXPECT_EQ(gespeichert("maxlist"), "5000");
}

TEST_F(GrundeinstellungenFenster, UnlesbaresWirdNichtGespeichert) {
    oeffne();
    kombi("Combo3")->setzeText("zwanzig");
    text("Text22(0)")->setText("Stammkunde");
    dlg().erwarteMeldung(dialoge::Antwort::OK, "Der Steuersatz \"zwanzig\" (normal) ist keine gültige Zahl.");
    speichern();
    EXPECT_TRUE(fenster()->isVisible());
    EXPECT_EQ(c<QTabWidget>("SSTab1")->currentIndex(), 4);
    EXPECT_EQ(gespeichert("MWST3"), "<fehlt>");
    EXPECT_EQ(gespeichert("Kundengruppe1"), "<fehlt>");

    // SSL without a port: nothing is stored, the window stays.
    kombi("Combo3")->setzeText("20");
    check("Check_ssl")->setChecked(true);
    text("Text_portnummer")->clear();
    text("Text23")->setText("Neu");
    dlg().erwarteMeldung(dialoge::Antwort::OK, "Secure Versand SSL benötigt eine Portnummer");
    speichern();
    EXPECT_TRUE(fenster()->isVisible());
    EXPECT_EQ(gespeichert("Freifeld1"), "<fehlt>");
    EXPECT_EQ(gespeichert("Bee_ativiert"), "<fehlt>");
    EXPECT_EQ(gespeichert("MWST3"), "<fehlt>");
}

TEST_F(GrundeinstellungenFenster, AbbrechenSetztDenSpeicherZurueck) {
    auto& z = zustand();
    oeffne();
    const qint32 zaehler = z.GeladeneNummernkreise[2].nummer;
    const qint32 kunden = z.NummernkreisKunden;
    // Edits of every kind: a prefix, a counter lowered, the customer numbers, a clerk, a text block, a quick
    // link, an icon, the stock booking and the mail account.
    klicke("ListView1", 0);
    ueberschreibe(text("Text1"), "ANG");
    klicke("ListView1", 1);
    ueberschreibe(text("Text2"), "5");
    ueberschreibe(text("Text5"), "500");
    text("Text17(3)")->setText("Abgebrochen");
    emit text("Text17(3)")->editingFinished();
    klicke("ListView4", 0);
    tippe(text("Text19"), " alt");
    text("Text22(0)")->setText("Stammkunde");
    tippe(text("Text18(0)"), "https://abgebrochen.at");
    dlg().erwarteDateiOeffnen(datei("abgebrochen.png"));
    c<QToolButton>("Command19")->click();
    check("Check5")->click();
    tippe(text("Text27"), "smtp.abgebrochen.at");
    tippe(text("Text30"), "abgebrochen");
    ASSERT_EQ(z.Emailkonto.smtp, "smtp.abgebrochen.at");
    ASSERT_EQ(z.IndividuelleLinks[1], "https://abgebrochen.at");

    // "Abbrechen" asks as a close does: "Abbrechen" stays with everything typed, "Nein" drops it.
    dlg().erwarteMeldung(dialoge::Antwort::Abbrechen, Schliessregel::Fragetext());
    knopf("Command3")->click();
    EXPECT_TRUE(fenster()->isVisible());
    EXPECT_EQ(text("Text27")->text(), "smtp.abgebrochen.at");
    dlg().erwarteMeldung(dialoge::Antwort::Nein, Schliessregel::Fragetext());
    knopf("Command3")->click();
    EXPECT_FALSE(fenster()->isVisible());
    // Memory holds the stored state again: no mail goes to the cancelled server.
    EXPECT_EQ(z.GeladeneNummernkreise[1].prefix, "AN");
    EXPECT_EQ(z.GeladeneNummernkreise[2].nummer, zaehler);
    EXPECT_EQ(z.NummernkreisKunden, kunden);
    EXPECT_EQ(z.BearbeiterNamen[3], "");
    EXPECT_EQ(z.GeladeneTextbausteine[1].bezeichnung, "Eigentumsvorbehalt");
    EXPECT_EQ(z.IndividuelleLinks[1], "");
    EXPECT_EQ(z.IndividuelleIcons[1], "");
    EXPECT_EQ(z.WannLagerBuchung, 0);
    EXPECT_EQ(z.Emailkonto.smtp, "");
    EXPECT_EQ(z.Emailkonto.smtpBenutzername, "");

    // Another window's save of the global data (the list font, an e-mail or import template) writes nothing
    // cancelled.
    SpeichereGlobaleDaten();
    const Schalenergebnis e = FuehreSqlcipherAus(
        Datenbankpfad(Dateien::Global), Datenbankschluessel(Dateien::Global),
        "SELECT prefix || '|' || nummer FROM nummernkreise ORDER BY type LIMIT 2; SELECT NummernkreisKunden "
        "FROM globaldaten; SELECT count(*) FROM textbausteine WHERE bezeichnung LIKE '% alt';");
    ASSERT_TRUE(e.ok()) << e.fehler.toStdString();
    EXPECT_EQ(e.ausgabe, QStringLiteral("AN|%1\nRE|%2\n%3\n0\n")
                             .arg(z.GeladeneNummernkreise[1].nummer)
                             .arg(zaehler)
                             .arg(kunden));
    EXPECT_EQ(gespeichert("IndividuelleLinks1"), "");
    EXPECT_EQ(gespeichert("IndividuelleIcons1"), "");
    EXPECT_EQ(gespeichert("WannLagerBuchung"), "0");
    EXPECT_EQ(gespeichert("Kundengruppe1"), "<fehlt>");
    EXPECT_EQ(gespeichert("smtp"), "<fehlt>");

    // Opened again, the window shows the stored state: no cancelled mail account as if it were stored.
    oeffne();
    EXPECT_EQ(liste("ListView1")->text(0, "Prefix"), "AN");
    EXPECT_EQ(text("Text27")->text(), "");
    EXPECT_EQ(text("Text18(0)")->text(), "");
    ueberschreibe(text("Text27"), "smtp.firma.at");
    knopf("Command1")->click();
    EXPECT_EQ(gespeichert("smtp"), "smtp.firma.at");
}

// Changes made by a button (the price groups' defaults, a web button's picture) are typed work too:
// "Abbrechen" asks, and "Nein" stores none of them.
TEST_F(GrundeinstellungenFenster, KnopfaenderungenFragenVorDemAbbrechen) {
    const std::function<void()> aenderungen[] = {[] { knopf("Command10")->click(); },
                                                 [this] {
                                                     dlg().erwarteDateiOeffnen(datei("web.png"));
                                                     c<QToolButton>("Command19")->click();
                                                 }};
    for (const auto& aendere : aenderungen) {
        oeffne();
        aendere();
        dlg().erwarteMeldung(dialoge::Antwort::Abbrechen, Schliessregel::Fragetext());
        knopf("Command3")->click();
        EXPECT_TRUE(fenster()->isVisible());
        dlg().erwarteMeldung(dialoge::Antwort::Nein, Schliessregel::Fragetext());
        knopf("Command3")->click();
        EXPECT_FALSE(fenster()->isVisible());
    }
    EXPECT_EQ(gespeichert("Kundengruppe1"), "<fehlt>");
    EXPECT_EQ(zustand().IndividuelleIcons[1], "");
}

// "Benutzer" chooses the clerk of its box as this workstation's user: stored with "Speichern" and in force at
// once (new documents, cash book, goods receipt take GlobalUser from memory); a way out without saving asks,
// and "Nein" keeps the stored user.
TEST_F(GrundeinstellungenFenster, BearbeiterUndFreifeldStandardwerte) {
    setze("GlobalUser", "Gruber");
    setze("Freifeld2", "Hobby");
    oeffne();
    ueberschreibe(text("Text17(2)"), "Huber");
    knopf("Command5(2)")->click();
    EXPECT_TRUE(knopf("Command5(2)")->isChecked());
    EXPECT_FALSE(knopf("Command5(0)")->isChecked());
    EXPECT_EQ(gespeichert("GlobalUser"), "Gruber") << "the user is stored with the save";

    knopf("Command10")->click();
    EXPECT_EQ(text("Text22(1)")->text(), "Händlerpreis");
    EXPECT_EQ(text("txt_freifeld2")->text(), "Hobby");
    knopf("Command12")->click();
    EXPECT_EQ(text("txt_freifeld2")->text(), "Freifeld 2");
    dlg().erwarteMeldung(dialoge::Antwort::Nein, Schliessregel::Fragetext());
    knopf("Command3")->click();
    EXPECT_FALSE(fenster()->isVisible());
    EXPECT_EQ(gespeichert("Freifeld2"), "Freifeld 2") << "stored at once, also after Abbrechen";
    EXPECT_EQ(gespeichert("Kundengruppe2"), "<fehlt>");
    EXPECT_EQ(gespeichert("GlobalUser"), "Gruber") << "a cancelled clerk is never the stored user";
    EXPECT_EQ(zustand().BearbeiterNamen[2], "");

    // Chosen again and saved: stored and in force at once.
    oeffne();
    ueberschreibe(text("Text17(2)"), "Huber");
    knopf("Command5(2)")->click();
    speichern();
    EXPECT_FALSE(fenster()->isVisible());
    EXPECT_EQ(gespeichert("GlobalUser"), "Huber");
    EXPECT_EQ(zustand().GlobalUser, "Huber");
    EXPECT_EQ(zustand().BearbeiterNamen[2], "Huber");
    oeffne();
    EXPECT_TRUE(knopf("Command5(2)")->isChecked());
}

// A clerk typed and chosen as the user, then Escape or the close box: asked as "Abbrechen" asks, and "Nein"
// leaves neither the clerk nor the user stored or in force.
TEST_F(GrundeinstellungenFenster, EscapeUndSchliessfeldLassenDenBearbeiterWeg) {
    setze("GlobalUser", "Gruber");
    zustand().GlobalUser = "Gruber";
    const std::pair<const char*, std::function<void()>> wege[] = {
        {"Escape", [] { tastatur::taste(Qt::Key_Escape); }},
        {"Schliessfeld", [] { fenster()->close(); }},
    };
    for (const auto& [name, schliesse] : wege) {
        SCOPED_TRACE(name);
        oeffne();
        tastatur::fokussiere(text("Text17(2)"));
        tastatur::tippe("Huber");
        knopf("Command5(2)")->click();
        dlg().erwarteMeldung(dialoge::Antwort::Nein, Schliessregel::Fragetext());
        schliesse();
        EXPECT_TRUE(dlg().alleVerbraucht()) << dlg().offeneErwartungen().toStdString();
        EXPECT_FALSE(fenster()->isVisible());
        EXPECT_EQ(gespeichert("GlobalUser"), "Gruber");
        EXPECT_EQ(zustand().GlobalUser, "Gruber");
        EXPECT_EQ(zustand().BearbeiterNamen[2], "");
        oeffne();
        EXPECT_EQ(text("Text17(2)")->text(), "");
        EXPECT_FALSE(knopf("Command5(2)")->isChecked());
        fenster()->hide();
    }
}

// A settings file edited by hand, the window opened, every box passed with Tab and nothing typed, then
// "Speichern": every line of the file stays byte for byte.
TEST_F(GrundeinstellungenFenster, TabOhneTippenAendertKeineZeile) {
    const QString pfad = einstellungen::dateipfad(AnwendungZavevoz + zustand().MandantKuerzel);
    QByteArray vorher =
        "; Notiz\r\n"
        "[Deduziz]\r\n"
        "Kundengruppe1 = Stammkunde  \r\n"
        "Kundengruppe2=H\xe4ndler\r\n"
        "MWST2 = 13,00\r\n"
        "PayPalEmail=\"zahlung@firma.at\"\r\n"
        "Freifeld1 = Branche \r\n"
        "GlobalUser=Gruber\r\n"
        "maxlist=1000\r\n";
    {
        QFile f(pfad);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(vorher);
    }
    // As a start loads it.
    LadeGlobaleDaten();
    LadeEinstellungsspiegel();
    oeffne();
    tastatur::fokussiere(text("Text17(0)"));
    for (int i = 0; i < 120; ++i) tastatur::taste(Qt::Key_Tab);
    speichern();
    EXPECT_FALSE(fenster()->isVisible());
    QFile f(pfad);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray nachher = f.readAll();
    EXPECT_EQ(nachher.left(vorher.size()), vorher);
}

// Texts of 100,000 characters in a settings file edited by hand: shown whole, and "Speichern" with nothing
// typed stores them whole.
TEST_F(GrundeinstellungenFenster, LangeTexteBleibenGanz) {
    const QString lang(100000, u'x');
    const char* const schluessel[] = {"PayPalEmail", "PayPalBackLink", "Kundengruppe1", "WaehrungsSymbol",
                                      "Freifeld1"};
    for (const char* k : schluessel) setze(k, lang);
    LadeGlobaleDaten();
    LadeEinstellungsspiegel();
    oeffne();
    EXPECT_EQ(text("Text32")->text(), lang);
    speichern();
    EXPECT_FALSE(fenster()->isVisible());
    for (const char* k : schluessel) EXPECT_EQ(gespeichert(k), lang) << k;
}

}  // namespace

// On a 1024×768 screen the window fits (title and task bar leave 720 px), and at the size it opens with every
// tab shows its captions and hints whole: the port hint in both of its texts, every check box of "Lager &
// Sonstiges".
TEST_F(GrundeinstellungenFenster, JederReiterZeigtSeineBeschriftungenGanz) {
    LadeGlobaleDaten();
    for (const char* ssl : {" 1", " 0"}) {
        setze("Bee_ativiert", ssl);
        oeffne();
        Zavevoz_Grundeinstellungen* f = fenster();
        EXPECT_LE(f->width(), 1024);
        EXPECT_LE(f->height(), 720);
        EXPECT_LE(f->minimumSizeHint().width(), 1024);
        EXPECT_LE(f->minimumSizeHint().height(), 720);
        auto* reiter = c<QTabWidget>("SSTab1");
        for (int i = 0; i < reiter->count(); ++i) {
            reiter->setCurrentIndex(i);
            QApplication::processEvents();
            EXPECT_EQ(AbgeschnitteneSteuerelemente(*f).join(u'\n').toStdString(), "")
                << reiter->tabText(i).toStdString() << ", SSL" << ssl;
        }
        f->hide();
    }
}
