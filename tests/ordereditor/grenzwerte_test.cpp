// The order editor at the edges of its values: a position or a document whose amounts would lie beyond what
// the amount boxes take (999.999.999,99) is refused naming the box, whatever road brought the positions; a
// date beyond 31.12.9999 (typed, the Up key, a due date of the payment term) or the zero date typed is
// refused naming the box. What is taken is read back from the file with the stock SQLCipher shell.
#include <QCalendarWidget>

#include "speichertest.h"
#include "support/sqlcipherschale.h"

namespace {

class Grenzwerte : public SpeicherTest {
  protected:
    QString schale(const QString& sql) {
        const Schalenergebnis e =
            FuehreSqlcipherAus(datei(Dateien::Zavevoz), Datenbankschluessel(Dateien::Zavevoz), sql);
        EXPECT_TRUE(e.ok()) << e.fehler.toStdString();
        return e.ausgabe.trimmed();
    }
    // A position of the cable (20 % VAT) with the quantity and the price typed, taken over.
    static void kabel(Zavevoz_Zavevozform& f, const QString& preis, const QString& menge) {
        gibEin(f.text(QStringLiteral("Text34")), QStringLiteral("KAB-1"), Qt::Key_Return);
        // The quantity first: typing it prices the position by its tier.
        gibEin(f.text(QStringLiteral("Text38")), menge);
        gibEin(f.text(QStringLiteral("Text41")), preis);
        klicke(f, "Command15");
    }
    Zavevoz_Zavevozform& leererBeleg() {
        zustand().NeueBelegart = Rechnung;
        Zavevoz_Zavevozform& f = lade();
        gibEin(f.text(QStringLiteral("Text8")), QStringLiteral("10001"), Qt::Key_Return);
        f.waehleReiter(Zavevoz_Zavevozform::Positionen);
        return f;
    }
};

const QString Grenze = QStringLiteral("Beträge von -999.999.999,99 bis 999.999.999,99");

}  // namespace

TEST_F(Grenzwerte, PositionUndBelegBisZurBetragsgrenze) {
    Zavevoz_Zavevozform& f = leererBeleg();
    // A unit price of four decimals beyond the bound, and a line of the largest price and quantity the boxes
    // take: refused naming the box, nothing taken.
    dlg().erwarteMeldung(
        dialoge::Antwort::OK,
        QStringLiteral("preis falsch\r\nIm Feld „Preis/Einheit“ steht „999.999.999,9999“. Das "
                       "Feld nimmt ") +
            Grenze);
    kabel(f, QStringLiteral("999.999.999,9999"), QStringLiteral("1"));
    klicke(f, "Command16");
    dlg().erwarteMeldung(dialoge::Antwort::OK,
                         QStringLiteral("Im Feld „Menge“ ergäbe sich der Positionsbetrag „9.999.999.99"));
    kabel(f, QStringLiteral("999.999.999,99"), QStringLiteral("9.999.999,999"));
    EXPECT_TRUE(f.text(QStringLiteral("Text38"))->hasFocus()) << "the box named gets the focus";
    klicke(f, "Command16");
    // 833.333.333,33 at 20 %: a gross line of 1.000.000.000,00.
    dlg().erwarteMeldung(dialoge::Antwort::OK,
                         QStringLiteral("Im Feld „Menge“ ergäbe sich der Positionsbetrag „1.000.000.000,00“ "
                                        "(Menge × Preis/Einheit). Eine Position nimmt ") +
                             Grenze + u'.');
    kabel(f, QStringLiteral("833.333.333,33"), QStringLiteral("1"));
    klicke(f, "Command16");
    EXPECT_EQ(f.ListView1()->zeilen(), 0);
    EXPECT_TRUE(dlg().alleVerbraucht()) << dlg().offeneErwartungen().toStdString();

    // The last cent: 833.333.333,32 gives 999.999.999,98; one cent more in a second line would make the
    // document's total 1.000.000.000,00: refused naming "Rechnungsbetrag", the first position stays alone.
    kabel(f, QStringLiteral("833.333.333,32"), QStringLiteral("1"));
    ASSERT_EQ(f.ListView1()->zeilen(), 1);
    EXPECT_EQ(feld(f, "Text32"), "999.999.999,9800");
    dlg().erwarteMeldung(dialoge::Antwort::OK, QStringLiteral("Im Feld „Rechnungsbetrag“ ergäbe sich "
                                                              "„1.000.000.000,00“. Das Feld nimmt ") +
                                                   Grenze + u'.');
    kabel(f, QStringLiteral("0,01"), QStringLiteral("1"));
    EXPECT_EQ(f.ListView1()->zeilen(), 1);
    EXPECT_EQ(feld(f, "Text32"), "999.999.999,9800");
    // Ten lines of the largest line never wrap: the second is refused.
    dlg().erwarteMeldung(dialoge::Antwort::OK, QStringLiteral("Im Feld „Rechnungsbetrag“ ergäbe sich "
                                                              "„1.999.999.999,97“."));
    kabel(f, QStringLiteral("833.333.333,32"), QStringLiteral("1"));
    EXPECT_EQ(f.ListView1()->zeilen(), 1);
    klicke(f, "Command16");
    EXPECT_TRUE(dlg().alleVerbraucht()) << dlg().offeneErwartungen().toStdString();

    dlg().erwarteMeldung(dialoge::Antwort::Nein, QStringLiteral("Soll der Deduziz gedruckt werden?"));
    ASSERT_TRUE(speichern(f));
    const QString nummer = feld(f, "Text15");
    EXPECT_EQ(
        schale(QStringLiteral("SELECT printf('%.2f;%.2f', bruttobetrag, nettobetrag) FROM zavevoz WHERE "
                              "auftragsnummer = '%1';")
                   .arg(nummer)),
        "999999999.98;833333333.32");
}

TEST_F(Grenzwerte, ZusammengefuehrterBelegUeberDerGrenzeWirdNichtGespeichert) {
    // Two merged positions of 600.000.000,00 each (no VAT): their total lies beyond the bound; the editor
    // shows them, and the save is refused naming the total, nothing is stored.
    auto& z = zustand();
    z.ZusammenfuehrungBelegart = QStringLiteral("Lieferschein");
    z.ZusammengefuehrteBelegnummern = QStringLiteral("LI-1\r\nLI-2\r\n");
    z.Zusammenfuehrungspositionen.leeren();
    for (int k = 1; k <= 2; ++k) {
        PositionSatz p = position(QStringLiteral("LI-%1").arg(k), qint16(k), QStringLiteral("M-%1").arg(k), 1,
                                  600'000'000, 0);
        z.Zusammenfuehrungspositionen[k] = p;
    }
    z.ZusammenfuehrungPositionszaehler = 3;
    z.NeueBelegart = Rechnung;
    Zavevoz_Zavevozform& f = lade();
    z.ZusammenfuehrungPositionszaehler = 0;
    gibEin(f.text(QStringLiteral("Text8")), QStringLiteral("10001"), Qt::Key_Return);
    ASSERT_EQ(f.ListView1()->zeilen(), 2);
    const int vorher = belegzeilen();
    dlg().erwarteMeldung(dialoge::Antwort::OK, QStringLiteral("Im Feld „Rechnungsbetrag“ ergäbe sich "
                                                              "„1.200.000.000,00“. Das Feld nimmt ") +
                                                   Grenze + u'.');
    EXPECT_FALSE(speichern(f));
    EXPECT_EQ(belegzeilen(), vorher);
    EXPECT_TRUE(f.isVisible());
    EXPECT_TRUE(dlg().alleVerbraucht()) << dlg().offeneErwartungen().toStdString();
}

TEST_F(Grenzwerte, DatenBisZum31Dezember9999) {
    auto& z = zustand();
    z.GeladeneZahlungsbedingungen[7] = {QStringLiteral("30 netto"), QStringLiteral("30 Tage netto"), 0, 0,
                                        30};
    Zavevoz_Zavevozform& f = leererBeleg();
    kabel(f, QStringLiteral("10"), QStringLiteral("1"));
    f.waehleReiter(Zavevoz_Zavevozform::Allgemein);
    Datumsfeld* datum = f.datum(QStringLiteral("DTPicker1"));
    const QString bis = QStringLiteral("Das Feld nimmt Daten vom 01.01.1900 bis 31.12.9999.");

    // Typed: the last day is taken; the day after it, and the zero date 30.12.1899 (which would store "no
    // date") are refused naming the box, which shows its date again.
    gibEin(datum, QStringLiteral("31.12.9999"), Qt::Key_Return);
    EXPECT_EQ(datum->date(), QDate(9999, 12, 31));
    for (const char* falsch : {"01.01.10000", "30.12.1899", "1899-12-30"}) {
        dlg().erwarteMeldung(
            dialoge::Antwort::OK,
            QStringLiteral("Im Feld „Zavevozsdatum“ steht „%1“. ").arg(QString::fromLatin1(falsch)) + bis);
        gibEin(datum, QString::fromLatin1(falsch), Qt::Key_Return);
        EXPECT_EQ(datum->text(), "31.12.9999") << falsch;
    }
    // The Up key on the last day: refused, the day stays.
    dlg().erwarteMeldung(dialoge::Antwort::OK,
                         QStringLiteral("Im Feld „Zavevozsdatum“ ergäbe sich der 01.01.10000. ") + bis);
    taste(datum, Qt::Key_Up);
    EXPECT_EQ(datum->text(), "31.12.9999");
    EXPECT_EQ(datum->calendarWidget()->maximumDate(), QDate(9999, 12, 31));
    EXPECT_EQ(datum->calendarWidget()->minimumDate(), QDate(1900, 1, 1));

    // The due date of a 30-day term from 31.12.9999 would be 30.01.10000: refused naming the due date box,
    // which keeps its date.
    f.waehleReiter(Zavevoz_Zavevozform::Gesamtbetrag);
    Datumsfeld* faellig = f.datum(QStringLiteral("DTPicker3"));
    const QDate faelligVorher = faellig->date();
    Kombinationsfeld* bedingung = f.combo(QStringLiteral("Combo3"));
    const int i = bedingung->findText(QStringLiteral("30 Tage netto"));
    ASSERT_GE(i, 0);
    dlg().erwarteMeldung(dialoge::Antwort::OK,
                         QStringLiteral("Im Feld „Fälligkeitsdatum“ ergäbe sich der 30.01.10000. ") + bis);
    bedingung->setCurrentIndex(i);
    emit bedingung->activated(i);
    EXPECT_EQ(faellig->date(), faelligVorher);
    EXPECT_TRUE(dlg().alleVerbraucht()) << dlg().offeneErwartungen().toStdString();

    // The first day: taken; the Down key before it refused.
    gibEin(faellig, QStringLiteral("1.1.1900"), Qt::Key_Return);
    EXPECT_EQ(faellig->date(), QDate(1900, 1, 1));
    dlg().erwarteMeldung(dialoge::Antwort::OK,
                         QStringLiteral("Im Feld „Fälligkeitsdatum“ ergäbe sich der 31.12.1899. ") + bis);
    taste(faellig, Qt::Key_Down);
    EXPECT_EQ(faellig->text(), "01.01.1900");

    // A reminder date typed as the zero date is refused too (a text box read by the one date reader).
    f.waehleReiter(Zavevoz_Zavevozform::Info);
    QLineEdit* mahnung = f.text(QStringLiteral("Text19"));
    dlg().erwarteMeldung(dialoge::Antwort::OK, QStringLiteral("steht „30.12.1899“. ") + bis);
    gibEin(mahnung, QStringLiteral("30.12.1899"));
    verlasse(mahnung);
    EXPECT_EQ(mahnung->text(), "");
    EXPECT_TRUE(dlg().alleVerbraucht()) << dlg().offeneErwartungen().toStdString();

    // Stored as shown: the document of 31.12.9999 and its positions keep that day, due on 01.01.1900.
    dlg().erwarteMeldung(dialoge::Antwort::Nein, QStringLiteral("Soll der Deduziz gedruckt werden?"));
    ASSERT_TRUE(speichern(f));
    const QString nummer = feld(f, "Text15");
    EXPECT_EQ(
        schale(QStringLiteral("SELECT substr(auftragsdatum, 1, 10) || ';' || substr(faelligkeitsdatum, 1, "
                              "10) FROM zavevoz WHERE auftragsnummer = '%1';")
                   .arg(nummer)),
        "9999-12-31;1900-01-01");
    EXPECT_EQ(schale(QStringLiteral("SELECT substr(auftragsdatum, 1, 10) FROM artikel WHERE auftragsnummer = "
                                    "'%1';")
                         .arg(nummer)),
              "9999-12-31");
}
