// The order editor's boxes of typed amounts and quantities read every text alike (tests/support/
// zahleneingaben.h): the take-over stores the number or refuses the text naming its box; what the positions
// hold is read back from the stored document with the stock SQLCipher shell.
#include <cmath>
#include <functional>

#include "core/zahlen.h"
#include "speichertest.h"
#include "support/sqlcipherschale.h"
#include "support/zahleneingaben.h"

namespace {

class Zahlenfelder : public SpeicherTest {
  protected:
    QStringList schale(const QString& sql) {
        const Schalenergebnis e =
            FuehreSqlcipherAus(datei(Dateien::Zavevoz), Datenbankschluessel(Dateien::Zavevoz), sql);
        EXPECT_TRUE(e.ok()) << e.fehler.toStdString();
        const QString a = e.ausgabe.trimmed();
        return a.isEmpty() ? QStringList() : a.split(u'\n');
    }
};

}  // namespace

TEST_F(Zahlenfelder, PositionsfelderLesenJedenTextGleich) {
    // The article KAB-1 at 1,84; each box in turn takes every text, the others keep what the lookup put in.
    struct Feld {
        const char* name;
        const char* meldung;
        const char* spalte;
        std::function<std::optional<double>(double)> gespeichert;
    };
    const auto gleich = [](double z) { return std::optional<double>(z); };
    const Feld felder[] = {
        // A position number is a whole number 1 to 32767.
        {"Text37", "position falsch", "dbPosition",
         [](double z) {
             return z == std::nearbyint(z) && z >= 1 && z <= 32767 ? std::optional<double>(z) : std::nullopt;
         }},
        // A quantity is at most 9.999.999,999.
        {"Text38", "menge falsch", "menge",
         [](double z) { return std::abs(z) <= 9'999'999.999 ? std::optional<double>(z) : std::nullopt; }},
        {"Text41", "preis falsch", "preis", gleich},
        {"Text48", "einkaufspreis falsch", "einkaufspreis", gleich},
        // A discount is at most 100 % (no negative price).
        {"Text42", "rabatt falsch", "preis",
         [](double z) { return z <= 100 ? std::optional<double>(1.84 / 100 * (100 - z)) : std::nullopt; }},
        // A VAT rate lies within 0 and 100 and has at most two decimals.
        {"Text36", "steuer falsch", "steuer",
         [](double z) {
             return std::abs(z * 100 - std::round(z * 100)) < 1e-9 && z >= 0 && z <= 100
                        ? std::optional<double>(z)
                        : std::nullopt;
         }},
    };
    for (const Feld& box : felder) {
        SCOPED_TRACE(box.name);
        zustand().NeueBelegart = Rechnung;
        Zavevoz_Zavevozform& f = lade();
        gibEin(f.text(QStringLiteral("Text8")), QStringLiteral("10001"), Qt::Key_Return);
        f.waehleReiter(Zavevoz_Zavevozform::Positionen);
        QStringList erwartet;
        for (const Zahleneingabe& e : Zahleneingaben()) {
            SCOPED_TRACE(e.text);
            gibEin(f.text(QStringLiteral("Text34")), QStringLiteral("KAB-1"), Qt::Key_Return);
            gibEin(f.text(QString::fromLatin1(box.name)), QString::fromUtf8(e.text));
            const std::optional<double> wert = e.zahl ? box.gespeichert(*e.zahl) : std::nullopt;
            if (!wert) dlg().erwarteMeldung(dialoge::Antwort::OK, QString::fromLatin1(box.meldung));
            klicke(f, "Command15");
            EXPECT_TRUE(dlg().alleVerbraucht()) << dlg().offeneErwartungen().toStdString();
            if (wert)
                erwartet << QString::number(*wert, 'f', 6);
            else
                klicke(f, "Command16");  // "Verwerfen"
        }
        dlg().erwarteMeldung(dialoge::Antwort::Nein, QStringLiteral("Soll der Deduziz gedruckt werden?"));
        ASSERT_TRUE(speichern(f));
        const QString nummer = feld(f, "Text15");
        Zavevoz_Zavevozform::entlade();
        // Stored in the order of the position numbers: compared as sets of values.
        QStringList gelesen =
            schale(QStringLiteral("SELECT printf('%.6f', %1) FROM artikel WHERE auftragsnummer = '%2' "
                                  "ORDER BY dbPosition;")
                       .arg(QString::fromLatin1(box.spalte), nummer));
        gelesen.sort();
        erwartet.sort();
        EXPECT_EQ(gelesen, erwartet);
    }
}

TEST_F(Zahlenfelder, RabattfelderLesenJedenTextGleich) {
    // The order discount as an amount (to the cent, at most the net of the main services) and the customer
    // discount in percent (0 to 100): what the save takes; a text the box does not take is told, naming the
    // box, and the box shows what it had before.
    Zavevoz_Zavevozform& f = neuerBeleg();
    f.waehleReiter(Zavevoz_Zavevozform::Gesamtbetrag);
    const double basis = DeutscheZahl(f.text(QStringLiteral("Text28"))->text()).value_or(0);
    ASSERT_GT(basis, 1234.56);
    QLineEdit* kunde = f.text(QStringLiteral("Text46"));
    double kundenrabatt = DeutscheZahl(kunde->text()).value_or(0);
    const auto meldung = [](const char* feld, const Zahleneingabe& e) {
        return QStringLiteral("Im Feld „%1“ steht %2„%3“.")
            .arg(QString::fromUtf8(feld), e.zahl ? QString() : QStringLiteral("keine gültige Zahl: "),
                 QString::fromUtf8(e.text));
    };
    for (const Zahleneingabe& e : Zahleneingaben()) {
        SCOPED_TRACE(e.text);
        const bool cent = e.zahl && std::abs(*e.zahl * 100 - std::round(*e.zahl * 100)) < 1e-9;
        const bool betragGenommen = cent && *e.zahl >= 0 && *e.zahl <= basis;
        if (!betragGenommen) dlg().erwarteMeldung(dialoge::Antwort::OK, meldung("Rabattbetrag", e));
        QLineEdit* betrag = f.text(QStringLiteral("Text29"));
        const double vorher = ZahlVon(zustand().GeladeneAuftraege[100000].rabatt);
        gibEin(betrag, QString::fromUtf8(e.text));
        verlasse(betrag);
        EXPECT_EQ(ZahlVon(zustand().GeladeneAuftraege[100000].rabatt), betragGenommen ? *e.zahl : vorher);
        EXPECT_EQ(DeutscheZahl(betrag->text()), ZahlVon(zustand().GeladeneAuftraege[100000].rabatt));

        const bool prozentGenommen = e.zahl && *e.zahl >= 0 && *e.zahl <= 100;
        if (!prozentGenommen) dlg().erwarteMeldung(dialoge::Antwort::OK, meldung("Rabatt", e));
        if (prozentGenommen) kundenrabatt = *e.zahl;
        gibEin(kunde, QString::fromUtf8(e.text));
        verlasse(kunde);
        EXPECT_TRUE(dlg().alleVerbraucht()) << dlg().offeneErwartungen().toStdString();
        EXPECT_EQ(DeutscheZahl(kunde->text()).value_or(-1), kundenrabatt);
    }
}
