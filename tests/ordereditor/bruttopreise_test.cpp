// The order editor's price box shows and takes the price the rows show (gross in gross display, converted
// once into the net price stored), lines up to the bounds are exact before their one rounding, and a save
// checks the order discount against what its box takes after the positions changed.
#include <QLineEdit>
#include <QPushButton>

#include "core/exaktebetraege.h"
#include "core/zahlen.h"
#include "speichertest.h"
#include "support/belegreferenz.h"

namespace {

class Bruttopreise : public SpeicherTest {
  protected:
    void SetUp() override {
        SpeicherTest::SetUp();
        auto& z = zustand();
        z.GeladeneWarengruppen[2] = {QStringLiteral("EXPO"), QStringLiteral("Ausfuhr"), 0};
        ArtikelSatz zange = artikel(QStringLiteral("P-10"), QStringLiteral("Zange"), 10);
        zange.warengruppe = QStringLiteral("HEIZ");
        ArtikelSatz pumpe = artikel(QStringLiteral("P-100"), QStringLiteral("Pumpe"), 100);
        pumpe.warengruppe = QStringLiteral("HEIZ");
        ArtikelSatz fein = artikel(QStringLiteral("F-1"), QStringLiteral("Feinwaage"), 1305.3619);
        fein.warengruppe = QStringLiteral("HEIZ");
        ArtikelSatz ausfuhr = artikel(QStringLiteral("X-0"), QStringLiteral("Ausfuhrware"), 1);
        ausfuhr.warengruppe = QStringLiteral("EXPO");
        testdaten::speichereArtikel({zange, pumpe, fein, ausfuhr});
    }

    // A new invoice for customer 10001 in the display mode; its positions tab.
    Zavevoz_Zavevozform& neu(qint16 anzeige) {
        zustand().BruttoNetto = anzeige;
        zustand().NeueBelegart = Rechnung;
        Zavevoz_Zavevozform& f = lade();
        gibEin(f.text(QStringLiteral("Text8")), QStringLiteral("10001"), Qt::Key_Return);
        f.waehleReiter(Zavevoz_Zavevozform::Positionen);
        return f;
    }
    // An article looked up, its quantity and (when given) the price typed, taken over.
    static void zeile(Zavevoz_Zavevozform& f, const QString& nummer, const QString& menge,
                      const QString& preis = {}) {
        gibEin(f.text(QStringLiteral("Text34")), nummer, Qt::Key_Return);
        gibEin(f.text(QStringLiteral("Text38")), menge);
        if (!preis.isEmpty()) gibEin(f.text(QStringLiteral("Text41")), preis);
        klicke(f, "Command15");
    }
    // Unit price and line total of a row as shown.
    static QString reihe(Zavevoz_Zavevozform& f, int zeile) {
        return f.ListView1()->text(zeile, 5) + u'|' + f.ListView1()->text(zeile, 7);
    }
};

}  // namespace

TEST_F(Bruttopreise, PositionBearbeitenZeigtUndNimmtDenBruttopreis) {
    Zavevoz_Zavevozform& f = neu(1);
    gibEin(f.text(QStringLiteral("Text34")), QStringLiteral("P-10"), Qt::Key_Return);
    EXPECT_EQ(feld(f, "Text41"), "12,0000") << "10,00 net at 20 % as the row will show it";
    gibEin(f.text(QStringLiteral("Text38")), QStringLiteral("2"));
    klicke(f, "Command15");
    EXPECT_EQ(reihe(f, 0), "12,0000|24,00");

    // "Position bearbeiten": the box shows the row's price and takes 9,99 as the row's price.
    f.ListView1()->waehleZeile(0);
    klicke(f, "Command14");
    EXPECT_EQ(feld(f, "Text41"), "12,0000");
    gibEin(f.text(QStringLiteral("Text41")), QStringLiteral("9,99"));
    EXPECT_EQ(feld(f, "Text42"), "16,75") << "the discount against the list price is the same in gross";
    klicke(f, "Command15");
    EXPECT_EQ(reihe(f, 0), "9,9900|19,98");
    EXPECT_EQ(feld(f, "Text32"), "19,9800");
    // Taken out and back unchanged, it stays.
    f.ListView1()->waehleZeile(0);
    klicke(f, "Command14");
    EXPECT_EQ(feld(f, "Text41"), "9,9900");
    klicke(f, "Command15");
    EXPECT_EQ(reihe(f, 0), "9,9900|19,98");

    // A discount typed in percent prices the list price's gross.
    gibEin(f.text(QStringLiteral("Text34")), QStringLiteral("P-10"), Qt::Key_Return);
    gibEin(f.text(QStringLiteral("Text42")), QStringLiteral("10"));
    EXPECT_EQ(feld(f, "Text41"), "10,8000");
    klicke(f, "Command15");
    EXPECT_EQ(reihe(f, 1), "10,8000|10,80");

    // A secondary service's price box shows its gross price too (4,21 at 20 %); its row shows the line.
    Kombinationsfeld* art = f.combo(QStringLiteral("Combo5"));
    art->setCurrentIndex(Nebenleistung);
    emit art->activated(Nebenleistung);
    Kombinationsfeld* dienste = f.combo(QStringLiteral("Combo8"));
    dienste->setCurrentIndex(0);
    emit dienste->activated(0);
    EXPECT_EQ(feld(f, "Text41"), "5,0520");
    klicke(f, "Command15");
    EXPECT_EQ(reihe(f, 2), "|5,05");

    dlg().erwarteMeldung(dialoge::Antwort::Nein, QStringLiteral("gedruckt"));
    ASSERT_TRUE(speichern(f));
    const std::vector<PositionSatz> p = positionen(feld(f, "Text15"));
    ASSERT_EQ(p.size(), 3u);
    EXPECT_DOUBLE_EQ(ZahlVon(p[0].preis), 8.325) << "9,99 gross at 20 %, converted once";
    EXPECT_DOUBLE_EQ(ZahlVon(p[0].normalpreis), 10);
    EXPECT_DOUBLE_EQ(ZahlVon(p[1].preis), 9);
    EXPECT_DOUBLE_EQ(ZahlVon(p[2].preis), 4.21);
    EXPECT_DOUBLE_EQ(ZahlVon(gespeichert(feld(f, "Text15"))->bruttobetrag), 35.83);
}

// Lines as large as the boxes take, exact before their one rounding: 1.940,8548 × 437.175,427 net is
// 848.494.025,9349996 (,93); 1.305,3619 net × 275.417,042 at 20 % in gross display is 431.422.695,88499976
// (,88); a gross price of 499.999.999,99 typed twice is the last cent a total takes.
TEST_F(Bruttopreise, ZeilenBisZurGrenzeAufDenCent) {
    struct Fall {
        qint16 anzeige;
        const char* artikel;
        const char* menge;
        const char* preis;  // typed; none: the list price
        const char* zeile;
        const char* gesamt;
    };
    const Fall faelle[] = {
        {0, "X-0", "437.175,427", "1.940,8548", "848.494.025,93", "848.494.025,9300"},
        {1, "F-1", "275.417,042", nullptr, "431.422.695,88", "431.422.695,8800"},
        {1, "P-10", "2", "499.999.999,99", "999.999.999,98", "999.999.999,9800"},
    };
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.zeile);
        Zavevoz_Zavevozform& f = neu(fall.anzeige);
        zeile(f, QString::fromLatin1(fall.artikel), QString::fromUtf8(fall.menge),
              fall.preis ? QString::fromUtf8(fall.preis) : QString());
        EXPECT_EQ(f.ListView1()->text(0, 7), QString::fromUtf8(fall.zeile));
        EXPECT_EQ(feld(f, "Text32"), QString::fromUtf8(fall.gesamt));
        dlg().erwarteMeldung(dialoge::Antwort::Nein, QStringLiteral("gedruckt"));
        ASSERT_TRUE(speichern(f));
        EXPECT_EQ(FormatZahl(ZahlVon(gespeichert(feld(f, "Text15"))->bruttobetrag), u"#,##0.0000"),
                  QString::fromUtf8(fall.gesamt));
        Zavevoz_Zavevozform::entlade();
    }
    EXPECT_TRUE(dlg().alleVerbraucht()) << dlg().offeneErwartungen().toStdString();
}

// 2 × 100,00 at 20 % with an order discount of 150,00; one position deleted: the net of the main services
// is 100,00, and the save refuses the discount its box would refuse, naming the box; nothing is stored. A
// discount the box takes then saves.
TEST_F(Bruttopreise, RabattNachGeloeschterPositionWirdBeimSpeichernGeprueft) {
    for (const qint16 anzeige : {qint16(0), qint16(1)}) {
        SCOPED_TRACE(anzeige);
        Zavevoz_Zavevozform& f = neu(anzeige);
        zeile(f, QStringLiteral("P-100"), QStringLiteral("1"),
              anzeige == 1 ? QStringLiteral("120") : QString());
        zeile(f, QStringLiteral("P-100"), QStringLiteral("1"),
              anzeige == 1 ? QStringLiteral("120") : QString());
        f.waehleReiter(Zavevoz_Zavevozform::Gesamtbetrag);
        gibEin(f.text(QStringLiteral("Text29")), QStringLiteral("150"));
        verlasse(f.text(QStringLiteral("Text29")));
        EXPECT_EQ(feld(f, "Text33"), "50,0000");
        f.waehleReiter(Zavevoz_Zavevozform::Positionen);
        f.ListView1()->waehleZeile(1);
        klicke(f, "Command10");
        EXPECT_EQ(feld(f, "Text28"), "100,0000");
        const int vorher = belegzeilen();
        dlg().erwarteMeldung(
            dialoge::Antwort::OK,
            QStringLiteral("Im Feld „Rabattbetrag“ steht „150“. Das Feld nimmt Beträge von 0 bis 100"));
        EXPECT_FALSE(speichern(f));
        EXPECT_EQ(belegzeilen(), vorher);
        EXPECT_EQ(f.SSTab1()->currentIndex(), int(Zavevoz_Zavevozform::Gesamtbetrag));
        EXPECT_EQ(QApplication::focusWidget(), f.text(QStringLiteral("Text29")));
        gibEin(f.text(QStringLiteral("Text29")), QStringLiteral("40"));
        verlasse(f.text(QStringLiteral("Text29")));
        dlg().erwarteMeldung(dialoge::Antwort::Nein, QStringLiteral("gedruckt"));
        ASSERT_TRUE(speichern(f));
        const std::optional<ZavevozSatz> b = gespeichert(feld(f, "Text15"));
        ASSERT_TRUE(b);
        EXPECT_DOUBLE_EQ(ZahlVon(b->rabatt), 40);
        EXPECT_DOUBLE_EQ(ZahlVon(b->nettobetrag), 60);
        EXPECT_DOUBLE_EQ(ZahlVon(b->bruttobetrag), 72);
        Zavevoz_Zavevozform::entlade();
    }
    EXPECT_TRUE(dlg().alleVerbraucht()) << dlg().offeneErwartungen().toStdString();
}
