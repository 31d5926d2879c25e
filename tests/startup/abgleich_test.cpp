// The basic settings window stores what it changed: a text block or payment term stored meanwhile by another
// workstation stays; the same payment term changed in both is told and nothing is written. The other side
// runs the data-store calls of its window on a program state of its own; the file is read back with the
// sqlcipher shell.
#include "datastore/datenbankdateien.h"
#include "datastore/emailkonto.h"
#include "datastore/globaldaten.h"
#include "fensterhilfe.h"
#include "grundeinstellungentest.h"
#include "support/arbeitsplatz.h"
#include "support/sqlcipherschale.h"

namespace {

using dialoge::Antwort;

class GrundeinstellungenAbgleich : public GrundeinstellungenTest {
  protected:
    void SetUp() override {
        GrundeinstellungenTest::SetUp();
        LadeGlobaleDaten();
    }
    static void speichern() { knopf("Command1")->click(); }
    static QString schale(const QString& sql) {
        const Schalenergebnis e = FuehreSqlcipherAus(Datenbankpfad(Dateien::Global), QString(), sql);
        EXPECT_TRUE(e.ok()) << e.fehler.toStdString();
        return e.ausgabe.trimmed();
    }
    // Another workstation changes payment term 2's text (when given), term 3's days and adds a text block.
    static void anderswo(const QString& text = {}) {
        AndererArbeitsplatz([&] {
            LadeGlobaleDaten();
            Programmzustand& a = zustand();
            if (!text.isEmpty()) a.GeladeneZahlungsbedingungen[2].text = text;
            a.GeladeneZahlungsbedingungen[3].nettotage = 45;
            a.GeladeneTextbausteine[4] = {QStringLiteral("Gerichtsstand"), QStringLiteral("Wien")};
            SpeichereGlobaleDaten();
        });
    }
};

}  // namespace

// Case 7, the basic settings: the payment term edited here, the others' text block and days stay.
TEST_F(GrundeinstellungenAbgleich, ZeilenVonAnderswoBleiben) {
    oeffne();
    klicke("ListView3", 1);
    ueberschreibe(text("Text11"), "Zahlbar binnen 7 Tagen netto");
    anderswo();
    speichern();
    EXPECT_FALSE(fenster()->isVisible());
    EXPECT_EQ(schale("SELECT group_concat(text || ':' || nettotage, '|') FROM zahlungsbedingungen WHERE "
                     "bezeichnung IN ('7 Tage Rechnung', '30 Tage netto - 7 Tage 2%');"
                     "SELECT count(*) FROM textbausteine WHERE bezeichnung = 'Gerichtsstand';"),
              "Zahlbar binnen 7 Tagen netto:7|Zahlungsziel 30 Tage netto oder 7 Tage 2% Skonto ab "
              "Rechnungsdatum:45\n1");
}

// The same payment term changed here and elsewhere: told, nothing written; "Ja" shows the stored tables.
TEST_F(GrundeinstellungenAbgleich, DieselbeZahlungsbedingungHierUndAnderswo) {
    oeffne();
    klicke("ListView3", 1);
    ueberschreibe(text("Text11"), "Von hier");
    anderswo(QStringLiteral("Von anderswo"));
    dlg().erwarteMeldung(Antwort::Ja, QStringLiteral("Zahlungsbedingung \"7 Tage Rechnung\""));
    speichern();
    EXPECT_TRUE(fenster()->isVisible());
    EXPECT_EQ(schale("SELECT text FROM zahlungsbedingungen WHERE bezeichnung = '7 Tage Rechnung';"),
              "Von anderswo");
    klicke("ListView3", 1);
    EXPECT_EQ(text("Text11")->text(), "Von anderswo");
    EXPECT_GE(zeileMit("ListView4", "Gerichtsstand"), 0) << "the reloaded window lists the text block";
}

// The settings of the window are a group of keys each: "Speichern" writes the keys changed here (a quick
// link, the sender's name, a free-field caption, the PayPal return address) onto the settings as stored now;
// the list font, a quick link, the SMTP server, a free-field caption and the PayPal address another
// workstation saved meanwhile stay.
TEST_F(GrundeinstellungenAbgleich, EinstellungenVonAnderswoBleiben) {
    oeffne();
    AndererArbeitsplatz([] {
        LadeGlobaleDaten();
        LadeFreifeldNamen();
        Programmzustand& a = zustand();
        a.ListenSchriftart = QStringLiteral("DejaVu Sans");
        a.IndividuelleLinks[3] = QStringLiteral("https://b.example.at/3");
        SpeichereGlobaleDaten();
        a.Emailkonto.smtp = QStringLiteral("smtp.b.example.at");
        SpeichereEmailKonto();
        a.FreifeldNamen[3] = QStringLiteral("Lieferzone");
        SpeichereFreifeldNamen();
        SchreibeEinstellung(AnwendungZavevoz, AbschnittDeduziz, QStringLiteral("PayPalEmail"),
                            QStringLiteral("zahlung@b.example.at"));
    });
    ueberschreibe(text("Text18(0)"), "https://a.example.at/1");
    ueberschreibe(text("Text23"), "Anna Huber");
    ueberschreibe(text("txt_freifeld1"), "Gebiet");
    ueberschreibe(text("Text33"), "https://a.example.at/danke");
    speichern();
    EXPECT_FALSE(fenster()->isVisible());
    const std::pair<const char*, const char*> erwartet[] = {
        {"IndividuelleLinks1", "https://a.example.at/1"},
        {"IndividuelleLinks3", "https://b.example.at/3"},
        {"Font", "DejaVu Sans"},
        {"IhrName", "Anna Huber"},
        {"smtp", "smtp.b.example.at"},
        {"Freifeld1", "Gebiet"},
        {"Freifeld3", "Lieferzone"},
        {"PayPalBackLink", "https://a.example.at/danke"},
        {"PayPalEmail", "zahlung@b.example.at"},
    };
    for (const auto& [schluessel, wert] : erwartet)
        EXPECT_EQ(gespeichert(QString::fromLatin1(schluessel)), QString::fromUtf8(wert)) << schluessel;
}
