// Numbers typed into the basic settings: a "." is a decimal point unless it stands before groups of three
// digits, in the VAT rates and in a secondary service's price.
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cmath>

#include "core/zahlen.h"
#include "core/zahlenfeld.h"
#include "datastore/globaldaten.h"
#include "grundeinstellungentest.h"
#include "platform/einstellungen.h"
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
    EXPECT_EQ(ZahlVon(z.GeladeneNebenleistungen[3].preis), 4.21);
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
    EXPECT_EQ(ZahlVon(zustand().GeladeneNebenleistungen[3].preis), 4.21);
}

// The rates as a person types them into the settings file, without quotes: the window shows them as they
// stand, its "OK" takes them, memory holds them, and the file keeps its other lines.
TEST_F(GrundeinstellungenZahlen, SteuersaetzeAusDerHandgeschriebenenDatei) {
    const QString pfad = einstellungen::dateipfad(AnwendungZavevoz);
    QDir().mkpath(QFileInfo(pfad).path());
    QFile f(pfad);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("; von Hand\n[Deduziz]\nMWST1=5,5\nMWST2=13,00\nMWST3=19,00\nVerzugsZinsSatz=9,58\n");
    f.close();
    oeffne();
    EXPECT_EQ(kombi("Combo5")->text(), "5,5");
    EXPECT_EQ(kombi("Combo4")->text(), "13,00");
    EXPECT_EQ(kombi("Combo3")->text(), "19,00");
    EXPECT_EQ(text("Text21")->text(), "9,58");
    EXPECT_EQ(zustand().MwStSaetze, (std::array<double, 4>{0, 5.5, 13, 19}));
    speichern();
    EXPECT_TRUE(dlg().alleVerbraucht()) << dlg().offeneErwartungen().toStdString();
    EXPECT_FALSE(fenster()->isVisible());
    EXPECT_EQ(zustand().MwStSaetze, (std::array<double, 4>{0, 5.5, 13, 19}));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_TRUE(f.readAll().startsWith("; von Hand\n[Deduziz]\nMWST1=5,5\nMWST2=13,00\nMWST3=19,00\n"));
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
    double letzterPreis = 0, letztesSkonto = 0;
    for (const Zahleneingabe& e : Zahleneingaben()) {
        SCOPED_TRACE(e.text);
        const QString t = QString::fromUtf8(e.text);
        const double preis = ZahlVon(z.GeladeneNebenleistungen[3].preis);
        if (!e.zahl)
            dlg().erwarteMeldung(
                dialoge::Antwort::OK,
                QStringLiteral("Im Feld „Preis (netto)“ steht keine gültige Zahl: „%1“.").arg(t));
        gibEin(text("Text7"), t);
        EXPECT_EQ(ZahlVon(z.GeladeneNebenleistungen[3].preis), e.zahl.value_or(preis));

        // The cash discount is 0 to 100 %: anything else is named and the discount stays.
        const double skonto = ZahlVon(z.GeladeneZahlungsbedingungen[3].skonto);
        const bool gilt = e.zahl && *e.zahl >= 0 && *e.zahl <= 100;
        if (!gilt)
            dlg().erwarteMeldung(dialoge::Antwort::OK,
                                 QStringLiteral("Im Feld „Skonto (%)“ steht %1„%2“.")
                                     .arg(e.zahl ? QString() : QStringLiteral("keine gültige Zahl: "), t));
        gibEin(text("Text14"), t);
        EXPECT_TRUE(dlg().alleVerbraucht()) << dlg().offeneErwartungen().toStdString();
        EXPECT_EQ(ZahlVon(z.GeladeneZahlungsbedingungen[3].skonto), gilt ? *e.zahl : skonto);
        letzterPreis = ZahlVon(z.GeladeneNebenleistungen[3].preis);
        letztesSkonto = ZahlVon(z.GeladeneZahlungsbedingungen[3].skonto);
    }
    // The last number stands at the next start.
    speichern();
    const QString pfad = z.Datenpfad;
    SetzeZustandZurueck();
    zustand().Datenpfad = pfad;
    LadeGlobaleDaten();
    EXPECT_EQ(ZahlVon(zustand().GeladeneNebenleistungen[3].preis), letzterPreis);
    EXPECT_EQ(ZahlVon(zustand().GeladeneZahlungsbedingungen[3].skonto), letztesSkonto);
}

TEST_F(GrundeinstellungenZahlen, TageZinssatzUndAnzahlLesenJedenTextGleich) {
    // The days of a payment term are whole (halves to the even neighbour); the interest rate is stored as
    // typed once it is a number; the number of documents in the overview is a whole number from 1 on (any
    // other number is stored empty). A text that is no number is told, naming the box, and nothing of it is
    // kept.
    auto& z = zustand();
    oeffne();
    klicke("ListView3", 2);
    for (const Zahleneingabe& e : Zahleneingaben()) {
        SCOPED_TRACE(e.text);
        const QString t = QString::fromUtf8(e.text);
        // Whole days 0 to 32767: half a day or a number beyond is named, never stored as another.
        const bool tageGelten = e.zahl && *e.zahl == std::trunc(*e.zahl) && *e.zahl >= 0 && *e.zahl <= 32767;
        const auto tagemeldung = [&](const char* feld) {
            return QStringLiteral("Im Feld „%1“ steht %2„%3“.")
                .arg(QString::fromUtf8(feld), e.zahl ? QString() : QStringLiteral("keine gültige Zahl: "), t);
        };
        const qint16 tage = z.GeladeneZahlungsbedingungen[3].skontotage;
        if (!tageGelten) dlg().erwarteMeldung(dialoge::Antwort::OK, tagemeldung("Skontotage"));
        gibEin(text("Text12"), t);
        EXPECT_EQ(z.GeladeneZahlungsbedingungen[3].skontotage, tageGelten ? qint16(*e.zahl) : tage);
        const qint16 netto = z.GeladeneZahlungsbedingungen[3].nettotage;
        if (!tageGelten) dlg().erwarteMeldung(dialoge::Antwort::OK, tagemeldung("Nettotage"));
        gibEin(text("Text13"), t);
        EXPECT_EQ(z.GeladeneZahlungsbedingungen[3].nettotage, tageGelten ? qint16(*e.zahl) : netto);

        // The interest rate is 0 to 100 %: anything else is named with what the box takes, and the stored
        // rate shows again.
        const QString zins = gespeichert("VerzugsZinsSatz");
        const bool zinsGilt = e.zahl && *e.zahl >= 0 && *e.zahl <= 100;
        if (!zinsGilt)
            dlg().erwarteMeldung(dialoge::Antwort::OK,
                                 Bereichsmeldung(QStringLiteral("Höhe des Zinssatzes bei Zahlungsverzug"), t,
                                                 Prozentbereich()));
        gibEin(text("Text21"), t);
        EXPECT_TRUE(dlg().alleVerbraucht()) << dlg().offeneErwartungen().toStdString();
        EXPECT_EQ(gespeichert("VerzugsZinsSatz"), zinsGilt ? t : zins);
        EXPECT_EQ(text("Text21")->text(), zinsGilt ? t : zins);
    }
    speichern();

    // The number of documents: a whole number from 1, or empty for none; the save refuses anything else,
    // naming the box, and stores nothing.
    for (const Zahleneingabe& e : Zahleneingaben()) {
        SCOPED_TRACE(e.text);
        const QString t = QString::fromUtf8(e.text);
        oeffne();
        const QString vorher = gespeichert("maxlist");
        kombi("Combo_maxlist")->setzeText(t);
        const bool ganz = e.zahl && *e.zahl >= 1 && *e.zahl == std::trunc(*e.zahl);
        if (!ganz)
            dlg().erwarteMeldung(dialoge::Antwort::OK,
                                 Bereichsmeldung(QStringLiteral("Maximale Zavevozsanzahl in der Übersicht"),
                                                 t, Ganzzahlbereich(1, 2147483647)));
        speichern();
        EXPECT_TRUE(dlg().alleVerbraucht()) << dlg().offeneErwartungen().toStdString();
        EXPECT_EQ(gespeichert("maxlist"), ganz ? QString::number(qint64(*e.zahl)) : vorher);
        if (!ganz) fenster()->reject();
    }
}

TEST_F(GrundeinstellungenZahlen, SteuersaetzeLesenJedenTextGleich) {
    // The normal rate on "Speichern": a number of 0 to 100 is stored as typed and counts at once; anything
    // else is named as the rate it is and nothing is stored. The VAT of a secondary service takes what the
    // one reader makes of the text pasted into it, and names a text that is no number.
    auto& z = zustand();
    for (const Zahleneingabe& e : Zahleneingaben()) {
        SCOPED_TRACE(e.text);
        const QString t = QString::fromUtf8(e.text);
        const bool gilt = e.zahl && *e.zahl >= 0 && *e.zahl <= 100;
        const QString vorher = gespeichert("MWST3");
        oeffne();
        kombi("Combo3")->setzeText(t);
        if (!gilt)
            dlg().erwarteMeldung(
                dialoge::Antwort::OK,
                QStringLiteral("Der Steuersatz \"%1\" (normal) ist keine gültige Zahl.").arg(t));
        speichern();
        EXPECT_TRUE(dlg().alleVerbraucht()) << dlg().offeneErwartungen().toStdString();
        EXPECT_EQ(gespeichert("MWST3"), gilt ? t : vorher);
        if (gilt) {
            EXPECT_EQ(z.MwStSaetze[3], *e.zahl);
        } else {
            kombi("Combo3")->setzeText(QStringLiteral("20"));
            speichern();
        }
        EXPECT_FALSE(fenster()->isVisible());
    }

    oeffne();
    klicke("ListView2", 2);
    for (const Zahleneingabe& e : Zahleneingaben()) {
        SCOPED_TRACE(e.text);
        const QString t = QString::fromUtf8(e.text);
        const double steuer = ZahlVon(z.GeladeneNebenleistungen[3].steuer);
        const bool gilt = e.zahl && *e.zahl >= 0 && *e.zahl <= 100 &&
                          std::abs(*e.zahl * 100 - std::round(*e.zahl * 100)) < 1e-9;
        if (!gilt)
            dlg().erwarteMeldung(dialoge::Antwort::OK,
                                 QStringLiteral("Im Feld „Steuer (%)“ steht %1„%2“.")
                                     .arg(e.zahl ? QString() : QStringLiteral("keine gültige Zahl: "), t));
        QLineEdit* box = kombi("Combo1")->lineEdit();
        box->selectAll();
        QKeyEvent druck(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, t);
        QKeyEvent los(QEvent::KeyRelease, Qt::Key_A, Qt::NoModifier, t);
        QCoreApplication::sendEvent(box, &druck);
        QCoreApplication::sendEvent(box, &los);
        EXPECT_TRUE(dlg().alleVerbraucht()) << dlg().offeneErwartungen().toStdString();
        EXPECT_EQ(ZahlVon(z.GeladeneNebenleistungen[3].steuer), gilt ? *e.zahl : steuer);
    }
}

}  // namespace

TEST_F(GrundeinstellungenZahlen, ZaehlerUndPortLesenJedenTextGleich) {
    // The counter of a number range and where customer numbers start are whole numbers from 0: a fraction
    // ("202600012,6") or any other text is named with what the box takes and never stored as another
    // number; the mail port is a whole number 1 to 65535, taken when the box is left, or it is refused the
    // same way and the box shows the stored port again.
    auto& z = zustand();
    oeffne();
    klicke("ListView1", 0);
    QLineEdit* port = text("Text_portnummer");
    for (const Zahleneingabe& e : Zahleneingaben()) {
        SCOPED_TRACE(e.text);
        const QString t = QString::fromUtf8(e.text);
        const bool ganz = e.zahl && *e.zahl == std::trunc(*e.zahl);
        const bool zaehlerGilt = ganz && *e.zahl >= 0 && *e.zahl <= 2147483647;
        const qint32 zaehler = z.GeladeneNummernkreise[1].nummer;
        if (!zaehlerGilt)
            dlg().erwarteMeldung(dialoge::Antwort::OK, Bereichsmeldung(QStringLiteral("Aktuelle Nummer"), t,
                                                                       Ganzzahlbereich(0, 2147483647)));
        gibEin(text("Text2"), t);
        EXPECT_EQ(z.GeladeneNummernkreise[1].nummer, zaehlerGilt ? qint32(*e.zahl) : zaehler);
        EXPECT_EQ(DeutscheZahl(text("Text2")->text()), double(z.GeladeneNummernkreise[1].nummer));

        const qint32 kunden = z.NummernkreisKunden;
        if (!zaehlerGilt)
            dlg().erwarteMeldung(dialoge::Antwort::OK,
                                 Bereichsmeldung(QStringLiteral("Kundennummern beginnen ab"), t,
                                                 Ganzzahlbereich(0, 2147483647)));
        gibEin(text("Text5"), t);
        EXPECT_EQ(z.NummernkreisKunden, zaehlerGilt ? qint32(*e.zahl) : kunden);

        const bool portGilt = ganz && *e.zahl >= 1 && *e.zahl <= 65535;
        const QString vorher = z.Emailkonto.Bee_Port;
        if (!portGilt)
            dlg().erwarteMeldung(dialoge::Antwort::OK,
                                 Bereichsmeldung(QStringLiteral("Port"), t, *ZahlbereichVon(port)));
        gibEin(port, t);
        emit port->editingFinished();
        EXPECT_TRUE(dlg().alleVerbraucht()) << dlg().offeneErwartungen().toStdString();
        EXPECT_EQ(z.Emailkonto.Bee_Port, portGilt ? QString::number(qint64(*e.zahl)) : vorher);
        EXPECT_EQ(port->text(), z.Emailkonto.Bee_Port);
    }
}
