// Numbers typed into the basic settings: a "." is a decimal point unless it stands before groups of three
// digits, in the VAT rates and in a secondary service's price.
#include "datastore/globaldaten.h"
#include "grundeinstellungentest.h"
#include "support/zahleneingaben.h"

namespace {

class GrundeinstellungenZahlen : public GrundeinstellungenTest {
  protected:
    static Kombinationsfeld* kombi(const QString& name) { return c<Kombinationsfeld>(name); }
    static void speichern() { knopf("Command1")->click(); }
};

TEST_F(GrundeinstellungenZahlen, PunktImSteuersatzUndImPreis) {
    auto& z = zustand();
    oeffne();
    // "4.21" in the price of a secondary service is 4,21, not 421.
    klicke("ListView2", 2);
    ueberschreibe(text("Text7"), "4.21");
    EXPECT_EQ(z.GeladeneNebenleistungen[3].preis, 4.21);
    EXPECT_EQ(liste("ListView2")->text(2, "Preis"), "4,21");

    // A rate that is neither: the window says which box, and stores nothing.
    kombi("Combo4")->setzeText("10.0");
    kombi("Combo3")->setzeText("1.2.0");
    dlg().erwarteMeldung(dialoge::Antwort::OK, "Der Steuersatz \"1.2.0\" (normal) ist keine gültige Zahl.");
    speichern();
    EXPECT_TRUE(dlg().alleVerbraucht()) << dlg().offeneErwartungen().toStdString();
    EXPECT_TRUE(fenster()->isVisible());
    EXPECT_EQ(gespeichert("MWST2"), "<fehlt>");

    // "10.0" and "7.5" are 10 and 7,5 percent, at once and at the next start.
    kombi("Combo3")->setzeText("7.5");
    speichern();
    EXPECT_FALSE(fenster()->isVisible());
    EXPECT_EQ(z.MwStSaetze[2], 10.0);
    EXPECT_EQ(z.MwStSaetze[3], 7.5);
    const QString pfad = z.Datenpfad;
    SetzeZustandZurueck();
    zustand().Datenpfad = pfad;
    LadeGlobaleDaten();
    EXPECT_EQ(zustand().MwStSaetze[2], 10.0);
    EXPECT_EQ(zustand().MwStSaetze[3], 7.5);
    EXPECT_EQ(zustand().GeladeneNebenleistungen[3].preis, 4.21);
}

}  // namespace

namespace {

// The text put into a box in one edit, over its whole text (as a paste does).
void gibEin(QLineEdit* feld, const QString& text) {
    feld->setFocus();
    feld->selectAll();
    feld->insert(text);
}

TEST_F(GrundeinstellungenZahlen, PreisUndSkontoLesenJedenTextWieJedesZahlenfeld) {
    // The price of a secondary service and the cash discount of a payment term read as every box of a typed
    // amount (tests/support/zahleneingaben.h); the discount stays within 0 to 100 %. A text that is no
    // number is told, naming the box, and the box shows the stored value again.
    auto& z = zustand();
    oeffne();
    klicke("ListView2", 2);
    klicke("ListView3", 2);
    for (const Zahleneingabe& e : Zahleneingaben()) {
        SCOPED_TRACE(e.text);
        const QString t = QString::fromUtf8(e.text);
        const double preis = z.GeladeneNebenleistungen[3].preis;
        if (!e.zahl)
            dlg().erwarteMeldung(
                dialoge::Antwort::OK,
                QStringLiteral("Im Feld „Preis (netto)“ steht keine gültige Zahl: „%1“.").arg(t));
        gibEin(text("Text7"), t);
        EXPECT_EQ(z.GeladeneNebenleistungen[3].preis, e.zahl.value_or(preis));

        const double skonto = z.GeladeneZahlungsbedingungen[3].skonto;
        if (!e.zahl)
            dlg().erwarteMeldung(
                dialoge::Antwort::OK,
                QStringLiteral("Im Feld „Skonto (%)“ steht keine gültige Zahl: „%1“.").arg(t));
        gibEin(text("Text14"), t);
        EXPECT_TRUE(dlg().alleVerbraucht()) << dlg().offeneErwartungen().toStdString();
        EXPECT_EQ(z.GeladeneZahlungsbedingungen[3].skonto, !e.zahl ? skonto : *e.zahl > 100 ? 0 : *e.zahl);
    }
    // The last number stands at the next start.
    speichern();
    const QString pfad = z.Datenpfad;
    SetzeZustandZurueck();
    zustand().Datenpfad = pfad;
    LadeGlobaleDaten();
    EXPECT_EQ(zustand().GeladeneNebenleistungen[3].preis, 12.5);
    EXPECT_EQ(zustand().GeladeneZahlungsbedingungen[3].skonto, 12.5);
}

}  // namespace
