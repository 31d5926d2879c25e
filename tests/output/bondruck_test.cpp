// The roll receipt: rows, totals and taxes, closing block, geometry from the settings, and the A4 page after
// it.
#include <QFile>

#include <tuple>

#include "core/einstellungsspeicher.h"
#include "core/fenster.h"
#include "output/ausgabetest.h"
#include "output/bondruck.h"
#include "output/zavevozsdokument.h"
#include "support/pdfwerkzeuge.h"

namespace {

class BondruckTest : public AusgabeTest {
  protected:
    void SetUp() override {
        AusgabeTest::SetUp();
        zustand().Bondruckbreite = 8;
        zustand().BondruckLinkerRand = 1;
    }
    // Draws the working document as a receipt through the A4 entry, as every output does.
    bool zeichne() {
        OeffnerErsatz bon(BondruckZeichner(), &ZeichneBondruck);
        zustand().BondruckAusgabe = 1;
        return ZeichneZavevozsdokument();
    }
    static double W() { return zustand().Bondruckbreite; }
    static double L() { return zustand().BondruckLinkerRand; }

    // The amount ending at the roll's right edge level with the label (first line of a text object).
    static QString betrag(const QString& label) {
        for (const druck::Textobjekt* l : textobjekte(1, label))
            for (const druck::Objekt& o : seiten().seiten.at(0).objekte) {
                const auto* t = std::get_if<druck::Textobjekt>(&o);
                if (t && t != l && std::abs(t->box.right() - W()) < 1e-6 &&
                    std::abs(t->box.top() - l->box.top()) < 1e-6 && !t->zeilen.empty())
                    return t->zeilen.front().text;
            }
        return {};
    }
    static const druck::Textobjekt* objekt(const QString& text) {
        const auto v = textobjekte(1, text);
        return v.empty() ? nullptr : v.front();
    }
    static double oben(const QString& text) {
        const auto* o = objekt(text);
        return o ? o->box.top() : -1;
    }
};

}  // namespace

TEST_F(BondruckTest, ExampleInvoiceAsReceiptEndsWithTheGrandTotalAndTheNextA4DocumentIsA4) {
    beispielrechnung();
    beleg().footer = QStringLiteral("Vielen Dank für Ihren Einkauf!");
    ASSERT_TRUE(zeichne());
    EXPECT_EQ(zustand().BondruckAusgabe, 0);
    EXPECT_EQ(zustand().Seitennummer, 1);
    ASSERT_EQ(seitenzahl(), 1);
    EXPECT_DOUBLE_EQ(seiten().seiten[0].hoehe, 6000);
    EXPECT_DOUBLE_EQ(seiten().seiten[0].breite, 21);

    EXPECT_EQ(betrag(QStringLiteral("Leistungen netto")), QStringLiteral("130,00 €"));
    EXPECT_EQ(betrag(QStringLiteral("Nebenleistungen netto")), QStringLiteral("5,90 €"));
    EXPECT_EQ(betrag(QStringLiteral("Rechnung netto")), QStringLiteral("135,90 €"));
    EXPECT_EQ(betrag(QStringLiteral("zzgl. 10% MwSt. von 30,00 €")), QStringLiteral("3,00 €"));
    EXPECT_EQ(betrag(QStringLiteral("zzgl. 20% MwSt. von 100,00 €")), QStringLiteral("20,00 €"));
    EXPECT_EQ(betrag(QStringLiteral("zzgl. 20% MwSt. von 5,90 €")), QStringLiteral("1,18 €"));
    EXPECT_EQ(betrag(QStringLiteral("GESAMTBETRAG")), QStringLiteral("160,08 €"));
    EXPECT_TRUE(objekt(QStringLiteral("GESAMTBETRAG"))->schrift.fett);
    // Rows: number, description, "quantity unit á price (rate%)" on the number line, bold total below.
    EXPECT_TRUE(hatText(QStringLiteral("A-100")));
    EXPECT_TRUE(hatText(QString::fromUtf16(u"2,00 Stk á 50,00 (20%)")));
    EXPECT_DOUBLE_EQ(oben(QString::fromUtf16(u"2,00 Stk á 50,00 (20%)")), oben(QStringLiteral("A-100")));
    EXPECT_TRUE(objekt(QStringLiteral("100,00 €"))->schrift.fett);
    EXPECT_DOUBLE_EQ(oben(QStringLiteral("100,00 €")), oben(QStringLiteral("Bürostuhl Ergo")));
    // The secondary service shows the amount that counts: its price once.
    EXPECT_TRUE(hatText(QStringLiteral("5,90 €")));
    EXPECT_FALSE(hatText(QStringLiteral("11,80 €")));
    EXPECT_DOUBLE_EQ(zustand().NebenleistungenJeSatz[3], 5.9);
    // Positions 1.35 cm apart from "AbstandOben" (3 cm while not set).
    EXPECT_DOUBLE_EQ(oben(QStringLiteral("A-100")), 3);
    EXPECT_NEAR(oben(QStringLiteral("B-200")), 3 + 1.35, 1e-9);
    EXPECT_NEAR(oben(QStringLiteral("Versand")), 3 + 2.7, 1e-9);
    // Nothing of the A4 layout: no column headings, no position numbers.
    EXPECT_FALSE(hatText(QStringLiteral("Pos")));
    EXPECT_FALSE(hatText(QStringLiteral("Summe Leistungen netto")));

    // The working file: one page cropped to what is used, the grand total after every other amount line.
    const QString pdf = datei(QStringLiteral("PC1tmp.pdf"));
    ASSERT_TRUE(QFile::exists(pdf));
    const auto groessen = PdfSeitengroessen(pdf);
    ASSERT_EQ(groessen.size(), 1u);
    EXPECT_LT(groessen[0].height(), 30);
    const QString text = PdfText(pdf, 0, true);
    EXPECT_TRUE(QRegularExpression(QStringLiteral("GESAMTBETRAG +160,08 €")).match(text).hasMatch())
        << text.toStdString();
    const QString ohneFusszeile = text.left(text.indexOf(QStringLiteral("Vielen Dank"))).trimmed();
    EXPECT_TRUE(ohneFusszeile.endsWith(QStringLiteral("160,08 €"))) << text.toStdString();

    // The receipt flag is consumed: the next document is an A4 document again.
    ASSERT_TRUE(ZeichneZavevozsdokument());
    EXPECT_DOUBLE_EQ(seiten().seiten[0].hoehe, 29.7);
    EXPECT_TRUE(hatText(QStringLiteral("Summe Leistungen netto")));
    const auto a4 = PdfSeitengroessen(pdf);
    ASSERT_EQ(a4.size(), 1u);
    EXPECT_NEAR(a4[0].height(), 29.7, 0.05);
    EXPECT_NEAR(a4[0].width(), 21.0, 0.05);
}

TEST_F(BondruckTest, MarginWidthAndTopDistanceFromTheSettingsPlaceEveryLine) {
    zustand().BondruckLinkerRand = 0.5;
    zustand().Bondruckbreite = 7.5;
    SchreibeEinstellung(AnwendungZavevoz, AbschnittDeduziz, QStringLiteral("AbstandOben"),
                        QStringLiteral("2"));
    beispielrechnung();
    ASSERT_TRUE(zeichne());
    EXPECT_DOUBLE_EQ(objekt(QStringLiteral("A-100"))->box.left(), 0.5);
    EXPECT_DOUBLE_EQ(oben(QStringLiteral("A-100")), 2);
    // W is the right edge: amounts end there, their boxes start at W - 2, W - 3, W - 4.
    EXPECT_DOUBLE_EQ(objekt(QStringLiteral("100,00 €"))->box.left(), 7.5 - 3);
    EXPECT_DOUBLE_EQ(objekt(QString::fromUtf16(u"2,00 Stk á 50,00 (20%)"))->box.left(), 7.5 - 4);
    EXPECT_DOUBLE_EQ(objekt(QStringLiteral("160,08 €"))->box.left(), 7.5 - 2);
    int regeln = 0;
    for (const druck::Objekt& o : seiten().seiten[0].objekte)
        if (const auto* l = std::get_if<druck::Linienobjekt>(&o)) {
            EXPECT_DOUBLE_EQ(l->von.x(), 0.5);
            EXPECT_DOUBLE_EQ(l->bis.x(), 7.5);
            ++regeln;
        }
    EXPECT_EQ(regeln, 3);  // above the totals, above and below the grand total
    // Everything of the receipt lies on the roll.
    for (const druck::Objekt& o : seiten().seiten[0].objekte) {
        if (const auto* t = std::get_if<druck::Textobjekt>(&o)) {
            for (const druck::Zeile& z : t->zeilen)
                EXPECT_LE(z.x + z.breite, 7.5 + 1e-6) << z.text.toStdString();
        }
    }
    // The distance as the receipt box stores it, read as every typed number: "2.5" and "2,5" alike, "1.000"
    // a thousand (the box takes up to 1000 cm).
    for (const auto& [abstand, cm] : {std::pair{"2.5", 2.5}, {"2,5", 2.5}, {"1.000", 1000.0}}) {
        SchreibeEinstellung(AnwendungZavevoz, AbschnittDeduziz, QStringLiteral("AbstandOben"),
                            QString::fromLatin1(abstand));
        ASSERT_TRUE(zeichne());
        EXPECT_DOUBLE_EQ(oben(QStringLiteral("A-100")), cm) << abstand;
    }
}

TEST_F(BondruckTest, DiscountNoteSerialNumberAndLongDescriptions) {
    PositionSatz& a =
        position(1, Stammartikel, QStringLiteral("A-1"), QStringLiteral("Pumpe"), 1, 90, 20, 100.0);
    a.seriennummer = QStringLiteral("X123");
    PositionSatz& b = position(2, Stammartikel, QStringLiteral("A-2"), QStringLiteral("Ventil"), 1, 10, 20);
    b.artikeltext = QStringLiteral("Messing");
    b.seriennummer = QStringLiteral("S9");
    position(3, Stammartikel, QStringLiteral("A-3"),
             QStringLiteral("Hochleistungs-Umwälzpumpe mit Wärmedämmschale und Anschlussverschraubung"), 1, 5,
             20);
    position(4, Stammartikel, QStringLiteral("A-4"), QStringLiteral("Dichtung"), 1, 1, 20);
    ASSERT_TRUE(zeichne());
    // List price on the number line, the note below the description; the row grows by 0.8 cm.
    EXPECT_TRUE(hatText(QString::fromUtf16(u"1,00 Stk á 100,00 (20%)")));
    EXPECT_TRUE(hatText(QStringLiteral("90,00 €")));
    const auto* notiz = objekt(QStringLiteral("Rabatt auf Einzelpreis: -10,00 %"));
    ASSERT_NE(notiz, nullptr);
    EXPECT_DOUBLE_EQ(notiz->schrift.groesse, 7);
    EXPECT_DOUBLE_EQ(notiz->box.left(), 1);
    // "SN: " alone, in 7 pt, after the note; a long text gets the serial number on a line of its own.
    const auto* sn = objekt(QStringLiteral("SN: X123"));
    ASSERT_NE(sn, nullptr);
    EXPECT_DOUBLE_EQ(sn->schrift.groesse, 7);
    const auto* lang = objekt(QStringLiteral("Messing"));
    ASSERT_NE(lang, nullptr);
    ASSERT_EQ(lang->zeilen.size(), 2u);
    EXPECT_EQ(lang->zeilen[1].text, QStringLiteral("SN: S9"));
    // A description longer than its line is printed whole and pushes the next row down.
    QString beschreibung;
    double unten = 0;
    for (const druck::Objekt& o : seiten().seiten[0].objekte)
        if (const auto* t = std::get_if<druck::Textobjekt>(&o))
            if (!t->zeilen.empty() && t->zeilen.front().text.startsWith(QStringLiteral("Hochleistungs"))) {
                for (const auto& z : t->zeilen) beschreibung += z.text + QLatin1Char(' ');
                unten = t->box.bottom();
                EXPECT_GT(t->zeilen.size(), 1u);
            }
    EXPECT_EQ(beschreibung.simplified(),
              QStringLiteral("Hochleistungs-Umwälzpumpe mit Wärmedämmschale und Anschlussverschraubung"));
    EXPECT_GE(oben(QStringLiteral("A-4")), unten);

    // Without percentages on the invoice: the sold price and no note.
    zustand().KeineProzenteAufRechnung = 1;
    ASSERT_TRUE(zeichne());
    EXPECT_TRUE(hatText(QString::fromUtf16(u"1,00 Stk á 90,00 (20%)")));
    EXPECT_FALSE(hatTextBeginnend(QStringLiteral("Rabatt auf Einzelpreis")));
}

TEST_F(BondruckTest, RowAdvanceWithAndWithoutDiscountNote) {
    position(1, Stammartikel, QStringLiteral("A-1"), QStringLiteral("Pumpe"), 1, 90, 20, 100.0);
    position(2, Stammartikel, QStringLiteral("A-2"), QStringLiteral("Ventil"), 1, 10, 20);
    position(3, Stammartikel, QStringLiteral("A-3"), QStringLiteral("Hahn"), 1, 12, 20,
             10.0);  // raised price
    position(4, Stammartikel, QStringLiteral("A-4"), QStringLiteral("Rohr"), 1, 12, 20);
    ASSERT_TRUE(zeichne());
    EXPECT_NEAR(oben(QStringLiteral("A-2")) - oben(QStringLiteral("A-1")), 1.35 + 0.8, 1e-9);
    EXPECT_NEAR(oben(QStringLiteral("A-3")) - oben(QStringLiteral("A-2")), 1.35, 1e-9);
    // A raised price shows itself, on the number line, and gets no note.
    EXPECT_TRUE(hatText(QString::fromUtf16(u"1,00 Stk á 12,00 (20%)")));
    EXPECT_NEAR(oben(QStringLiteral("A-4")) - oben(QStringLiteral("A-3")), 1.35, 1e-9);
}

TEST_F(BondruckTest, DocumentKindsDecideAmountsTotalsAndPaymentLines) {
    struct Fall {
        qint16 art;
        bool preise, summen, zahlung, notiz;
    };
    for (const Fall f :
         {Fall{Lieferschein, false, false, false, false}, Fall{Bestellung, false, false, true, false},
          Fall{Reparatur, false, false, true, true}, Fall{Angebot, true, true, true, true},
          Fall{Gutschrift, true, true, true, true}}) {
        SCOPED_TRACE(Belegartname(f.art).toStdString());
        beleg().art = f.art;
        beleg().zahlart = QStringLiteral("Bar");
        beleg().lieferart = QStringLiteral("Abholung");
        beispielrechnung();
        position(4, Stammartikel, QStringLiteral("A-9"), QStringLiteral("Ventil"), 1, 9, 20, 10.0);
        ASSERT_TRUE(zeichne());
        EXPECT_EQ(hatText(QString::fromUtf16(u"2,00 Stk á 50,00 (20%)")), f.preise);
        EXPECT_EQ(hatText(QStringLiteral("100,00 €")), f.preise);
        EXPECT_EQ(hatText(QStringLiteral("GESAMTBETRAG")), f.summen);
        EXPECT_EQ(hatText(QStringLiteral("Bezahlung per Bar")), f.zahlung);
        EXPECT_EQ(hatText(QStringLiteral("Lieferart: Abholung")), f.art == Lieferschein);
        EXPECT_EQ(hatText(QStringLiteral("Rabatt auf Einzelpreis: -10,00 %")), f.notiz);
        EXPECT_TRUE(hatText(QStringLiteral("A-100")));
        EXPECT_TRUE(hatText(QStringLiteral("Bürostuhl Ergo")));
    }
}

TEST_F(BondruckTest, OrderDiscountSurchargeAndNonTaxableDocuments) {
    beispielrechnung();
    beleg().rabatt = 13;  // 10 % of the main services
    ASSERT_TRUE(zeichne());
    EXPECT_TRUE(hatText(QStringLiteral("- 10,00 % Rabatt")));
    EXPECT_TRUE(hatText(QStringLiteral("- 13,00 €")));
    EXPECT_EQ(betrag(QStringLiteral("Leistungen netto")), QStringLiteral("130,00 €"));
    EXPECT_EQ(betrag(QStringLiteral("Rechnung netto")), QStringLiteral("122,90 €"));
    EXPECT_EQ(betrag(QStringLiteral("zzgl. 20% MwSt. von 90,00 €")), QStringLiteral("18,00 €"));
    EXPECT_EQ(betrag(QStringLiteral("zzgl. 10% MwSt. von 27,00 €")), QStringLiteral("2,70 €"));
    EXPECT_EQ(betrag(QStringLiteral("GESAMTBETRAG")), QStringLiteral("144,78 €"));
    EXPECT_DOUBLE_EQ(zustand().HauptleistungenJeSatz[3], 90);  // left after the discount

    beleg().rabatt = -13;
    ASSERT_TRUE(zeichne());
    EXPECT_TRUE(hatText(QStringLiteral("10,00 % Aufschlag")));
    EXPECT_TRUE(hatText(QStringLiteral("13,00 €")));
    EXPECT_FALSE(hatTextBeginnend(QStringLiteral("-")));

    beleg().rabatt = 0;
    beleg().steuerbar = 0;
    beleg().uid = QStringLiteral("DE123456789");
    ASSERT_TRUE(zeichne());
    EXPECT_FALSE(hatTextBeginnend(QStringLiteral("zzgl.")));
    EXPECT_EQ(betrag(QStringLiteral("GESAMTBETRAG")), QStringLiteral("135,90 €"));
    const druck::Textobjekt* befreiung = nullptr;
    QString befreiungstext;
    for (const druck::Objekt& o : seiten().seiten[0].objekte)
        if (const auto* t = std::get_if<druck::Textobjekt>(&o))
            if (!t->zeilen.empty() && t->zeilen.front().text.startsWith(QStringLiteral("steuerfreie"))) {
                befreiung = t;
                for (const auto& z : t->zeilen) befreiungstext += z.text + QLatin1Char(' ');
            }
    ASSERT_NE(befreiung, nullptr) << alleTexte().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(befreiungstext.simplified(),
              QStringLiteral("steuerfreie IG-Lieferung / Ausfuhrlieferung DE123456789"));
    EXPECT_DOUBLE_EQ(befreiung->box.left(), L());
    EXPECT_LE(befreiung->box.right(), W());
    EXPECT_LT(befreiung->box.bottom(), oben(QStringLiteral("GESAMTBETRAG")));

    // No secondary services: an empty line in their place.
    beleg().steuerbar = 1;
    zustand().Positionen[3] = PositionSatz{};
    ASSERT_TRUE(zeichne());
    EXPECT_FALSE(hatText(QStringLiteral("Nebenleistungen netto")));
    EXPECT_NEAR(oben(QStringLiteral("Rechnung netto")) - oben(QStringLiteral("Leistungen netto")), 0.9, 1e-9);
}

TEST_F(BondruckTest, PaymentTermsWithAndWithoutCashDiscount) {
    ZahlungsbedingungSatz& b = zustand().GeladeneZahlungsbedingungen[2];
    b.text = QStringLiteral("2 % Skonto");
    b.skonto = 2;
    b.skontotage = 10;
    b.nettotage = 30;
    position(1, Stammartikel, QStringLiteral("A-1"), QStringLiteral("Pumpe"), 1, 1000, 0);
    beleg().bruttobetrag = 1000;
    beleg().zahlungsbedingungen = b.text;
    beleg().faelligkeitsdatum = DatumZeit::aus(QDate(2024, 3, 31));
    ASSERT_TRUE(zeichne());
    EXPECT_TRUE(hatText(QStringLiteral("innerhalb 30 Tage bis 31.03.2024 ohne Abzug")));
    EXPECT_TRUE(
        hatText(QString::fromUtf16(u"innerhalb 10 Tage bis 11.03.2024 2,0% Skonto (20,00 €) = 980,00 €")));

    beleg().faelligkeitsdatum = DatumZeit();  // no due date: due after the net days
    ASSERT_TRUE(zeichne());
    EXPECT_TRUE(hatText(QStringLiteral("innerhalb 30 Tage bis 31.03.2024 ohne Abzug")));
    // Nor a document date: the terms without a day, never one counted from the zero date.
    const DatumZeit belegdatum = std::exchange(beleg().auftragsdatum, DatumZeit());
    ASSERT_TRUE(zeichne());
    EXPECT_TRUE(hatText(QStringLiteral("innerhalb 30 Tage ohne Abzug")));
    EXPECT_TRUE(hatText(QString::fromUtf16(u"innerhalb 10 Tage 2,0% Skonto (20,00 €) = 980,00 €")));
    EXPECT_FALSE(hatTextBeginnend(QStringLiteral("innerhalb 30 Tage bis")));
    beleg().auftragsdatum = belegdatum;

    beleg().zahlungsbedingungen = QStringLiteral("sofort");
    beleg().faelligkeitsdatum = DatumZeit::aus(QDate(2024, 3, 15));
    ASSERT_TRUE(zeichne());
    EXPECT_TRUE(hatText(QStringLiteral("Zahlungsbedingungen: sofort")));
    const auto* faellig = objekt(QString::fromUtf16(u"fällig bis 15.03.2024"));
    ASSERT_NE(faellig, nullptr);
    EXPECT_DOUBLE_EQ(faellig->box.left(), L());

    beleg().faelligkeitsdatum = beleg().auftragsdatum;  // due on the day: no line
    ASSERT_TRUE(zeichne());
    EXPECT_FALSE(hatTextBeginnend(QString::fromUtf16(u"fällig bis")));
}

TEST_F(BondruckTest, EverySlotAndEveryRateCounts) {
    position(1, Stammartikel, QStringLiteral("A-1"), QStringLiteral("Pumpe"), 1, 100, 20);
    position(150, Stammartikel, QStringLiteral("A-150"), QStringLiteral("Ventil"), 2, 10,
             13);  // no MwStSaetze
    // A position typed without article number is printed and summed like the others.
    position(7, Stammartikel, QString(), QStringLiteral("ohne Nummer"), 1, 50, 20);
    ASSERT_TRUE(zeichne());
    EXPECT_TRUE(hatText(QStringLiteral("A-150")));
    EXPECT_TRUE(hatText(QStringLiteral("ohne Nummer")));
    EXPECT_EQ(betrag(QStringLiteral("Leistungen netto")), QStringLiteral("170,00 €"));
    EXPECT_EQ(betrag(QStringLiteral("zzgl. 13% MwSt. von 20,00 €")), QStringLiteral("2,60 €"));
    EXPECT_EQ(betrag(QStringLiteral("zzgl. 20% MwSt. von 150,00 €")), QStringLiteral("30,00 €"));
    EXPECT_EQ(betrag(QStringLiteral("GESAMTBETRAG")), QStringLiteral("202,60 €"));
}

TEST_F(BondruckTest, TemplateElementsOnTheFirstAndTheLastPart) {
    auto& e = zustand().GeladeneFormularelemente;
    e[1].aktiv = 1;
    e[1].inhalt = QStringLiteral("Muster Handel");
    e[1].x = 1;
    e[1].y = 0.5f;
    e[1].seiten = Seitenregel::ErsteSeite;
    e[2].aktiv = 1;
    e[2].inhalt = QStringLiteral("Danke!");
    e[2].x = 1;
    e[2].y = 1;
    e[2].seiten = Seitenregel::LetzteSeite;
    e[3].aktiv = 1;
    e[3].art = Formularelementart::Variable;
    e[3].inhalt = QStringLiteral("Zavevozsnummer");
    e[3].x = 1;
    e[3].y = 1.5f;
    beispielrechnung();
    ASSERT_TRUE(zeichne());
    EXPECT_TRUE(hatText(QStringLiteral("Muster Handel")));
    EXPECT_TRUE(hatText(QStringLiteral("Danke!")));
    EXPECT_TRUE(hatText(QStringLiteral("RE1001")));
    // The last-page elements come after the positions, before the totals.
    const QStringList t = texte(1);
    EXPECT_GT(t.indexOf(QStringLiteral("Danke!")), t.indexOf(QStringLiteral("Versand")));
    EXPECT_LT(t.indexOf(QStringLiteral("Danke!")), t.indexOf(QStringLiteral("Leistungen netto")));
}

TEST_F(BondruckTest, ARollNoPrinterTakesGetsTheStandardWidth) {
    beispielrechnung();
    for (auto [breite, rand, W, L] : {std::tuple{0.0, 1.0, 8.0, 1.0}, std::tuple{3.9, 1.0, 8.0, 1.0},
                                      std::tuple{50.0, 1.0, 8.0, 1.0}, std::tuple{6.0, -1.0, 6.0, 0.0},
                                      std::tuple{6.0, 6.0, 6.0, 0.0}, std::tuple{30.0, 2.0, 30.0, 2.0}}) {
        SCOPED_TRACE(breite);
        SCOPED_TRACE(rand);
        zustand().Bondruckbreite = breite;
        zustand().BondruckLinkerRand = rand;
        ASSERT_TRUE(zeichne());
        EXPECT_DOUBLE_EQ(objekt(QStringLiteral("A-100"))->box.left(), L);
        EXPECT_DOUBLE_EQ(objekt(QStringLiteral("160,08 €"))->box.right(), W);
        EXPECT_GE(seiten().seiten[0].breite, std::max(21.0, W));
    }
}

// Every amount within the bounds shows on one line of its own, beside its label or, where the roll is too
// narrow for both, right-aligned on the line below; nothing overlaps: 1 × 999.999,99 at 20 %, and positions
// and totals up to the bound in gross and net display, on the standard roll and the narrowest one.
TEST_F(BondruckTest, JederBetragInDenGrenzenAufEinerZeile) {
    struct Fall {
        const char* name;
        double breite;
        std::vector<std::tuple<double, double, double>> zeilen;  // quantity, net price, rate
        qint16 anzeige;
    };
    const Fall faelle[] = {
        {"eine Million", 8, {{1, 999'999.99, 20}}, 0},
        {"Grenze netto", 8, {{1, 499'999'999.99, 20}, {1, 333'333'333.33, 0}}, 0},
        {"Grenze brutto", 8, {{1, 416'666'666.66, 20}, {1, 499'999'999.99, 0}}, 1},
        {"negativ schmal", 4, {{-1, 499'999'999.99, 20}, {1, 0.01, 13}}, 0},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        zustand().Bondruckbreite = f.breite;
        zustand().BondruckLinkerRand = 0;
        zustand().Positionen.leeren();
        int slot = 0;
        for (const auto& [menge, preis, satz] : f.zeilen) {
            ++slot;
            position(slot, Stammartikel, QStringLiteral("A-%1").arg(slot), QStringLiteral("Artikel"), menge,
                     preis, satz);
        }
        beleg().bruttoanzeige = f.anzeige;
        ASSERT_TRUE(zeichne());
        // Every text object holding an amount has one line; no two text objects overlap.
        std::vector<const druck::Textobjekt*> objekte;
        for (const druck::Objekt& o : seiten().seiten.at(0).objekte)
            if (const auto* t = std::get_if<druck::Textobjekt>(&o)) objekte.push_back(t);
        for (const druck::Textobjekt* t : objekte) {
            QStringList zeilen;
            for (const auto& z : t->zeilen) zeilen << z.text;
            if (zeilen.join(u' ').contains(u'€')) {
                EXPECT_EQ(t->zeilen.size(), 1u) << zeilen.join(u'|').toStdString();
            }
        }
        for (std::size_t i = 0; i < objekte.size(); ++i)
            for (std::size_t j = i + 1; j < objekte.size(); ++j) {
                // The ink of a text: its lines' widths, from the ascent above the baseline to the descent
                // below it.
                const auto tinte = [](const druck::Textobjekt* t) {
                    const double hoehe = t->schrift.groesse * 2.54 / 72;
                    QRectF r;
                    for (const auto& z : t->zeilen)
                        if (!z.text.trimmed().isEmpty())
                            r |= QRectF(z.x, z.grundlinie - 0.75 * hoehe, z.breite, hoehe);
                    return r;
                };
                const QRectF a = tinte(objekte[i]), b = tinte(objekte[j]);
                EXPECT_FALSE(a.intersects(b.adjusted(0.01, 0.01, -0.01, -0.01)))
                    << objekte[i]->zeilen.front().text.toStdString() << " / "
                    << objekte[j]->zeilen.front().text.toStdString();
            }
    }
}
