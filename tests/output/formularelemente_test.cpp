// Template elements on the page and the document variables.
#include <QDate>
#include <QImage>

#include <gtest/gtest.h>

#include "core/datumzeit.h"
#include "core/einstellungsspeicher.h"
#include "core/formulardokument.h"
#include "core/programmzustand.h"
#include "output/formularelemente.h"
#include "platform/druck.h"
#include "support/belegreferenz.h"
#include "support/fixture.h"
#include "support/pdfwerkzeuge.h"

namespace {

// Fixture that fills order record 100000 with an invoice, both addresses, dates and amounts, which
// FormularVariable and the drawing read, and offers helpers to place elements and to read back
// what was drawn on the document pages.
class FormularelementeTest : public ZavevozTest {
  protected:
    void SetUp() override {
        ZavevozTest::SetUp();
        // The record is reached by reference, so whatever a test changes later is what the next
        // FormularVariable call or drawing sees.
        ZavevozSatz& d = beleg();
        d.auftragsnummer = QStringLiteral("RE1001");
        d.art = 1;
        d.kundennummer = QStringLiteral("10001");
        d.firma = QStringLiteral("Muster GmbH");
        d.vorname = QStringLiteral("Anna");
        d.nachname = QStringLiteral("Huber");
        d.zusatz = QStringLiteral("Einkauf");
        d.strasse = QStringLiteral("Hauptstraße 1");
        d.postleitzahl = QStringLiteral("1010");
        d.ort = QStringLiteral("Wien");
        d.land = QStringLiteral("Österreich");
        d.Lieferfirma = QStringLiteral("Lager Süd");
        d.liefervorname = QStringLiteral("Max");
        d.liefernachname = QStringLiteral("Berger");
        d.lieferstrasse = QStringLiteral("Weg 2");
        d.Lieferpostleitzahl = QStringLiteral("8010");
        d.lieferort = QStringLiteral("Graz");
        d.lieferland = QStringLiteral("Österreich");
        d.bearbeiter = QStringLiteral("Tessmoor");
        // These dates come out in the long form as "05. März 2024" and "07. Jänner 2024", while
        // Mahndatum1 later uses the short form.
        d.auftragsdatum = DatumZeit::aus(QDate(2024, 3, 5));
        d.lieferdatum = DatumZeit::aus(QDate(2024, 1, 7));
        // 1234,5 gross is 123450 cents, the number inside the expected FIS text.
        d.bruttobetrag = 1234.5;
        d.nettobetrag = 1000;
        d.rabatt = 10;
        d.header = QStringLiteral("Vielen Dank für Ihren Auftrag.");
        d.freifeld3 = QStringLiteral("+43 1 234");
        d.uid = QStringLiteral("ATU12345678");
        d.preisgruppe = 2;
        // The Zavevozsart variable returns this caption for the record of art 1.
        zustand().GeladeneNummernkreise[2].bezeichnung = QStringLiteral("Rechnung");
        zustand().Seitennummer = 1;
        // OpenDoc starts an empty document on page 1, so objekte() and texte() hold only what a
        // test draws.
        doc().OpenDoc();
    }
    static ZavevozSatz& beleg() { return zustand().GeladeneAuftraege[100000]; }
    static druck::Dokument& doc() { return FormularDokument(); }
    static FormularelementSatz& element(int k) {
        return zustand().GeladeneFormularelemente[static_cast<std::size_t>(k)];
    }
    // The slot is reset to a default FormularelementSatz first, so page rule, colour, style or
    // alignment from an earlier use do not carry over; font Arial 10 and aktiv 1 make the element
    // drawable.
    static FormularelementSatz& setze(int k, qint16 art, const QString& inhalt, float x = 2, float y = 2,
                                      float x1 = 0, float y1 = 0) {
        FormularelementSatz& e = element(k);
        e = FormularelementSatz{};
        e.art = art;
        e.inhalt = inhalt;
        e.x = x;
        e.y = y;
        e.x1 = x1;
        e.y1 = y1;
        e.schriftart = QStringLiteral("Arial");
        e.schriftgroesse = QStringLiteral("10");
        e.aktiv = 1;
        return e;
    }
    // The page number here counts from 1 while Seiten().texte counts from 0.
    static QStringList texte(int seite = 1) { return doc().Seiten().texte(seite - 1); }
    // Only the first page's objects, in the order they were drawn.
    static const std::vector<druck::Objekt>& objekte() { return doc().Seiten().seiten[0].objekte; }
    // Stores into the settings section from which FormularVariable and the drawing take the
    // interest rate, the gross flag and the bank data.
    static void einstellen(const QString& schluessel, const QString& wert) {
        SchreibeEinstellung(AnwendungZavevoz, AbschnittDeduziz, schluessel, wert);
    }
};

}  // namespace

TEST_F(FormularelementeTest, EveryVariableHasItsValue) {
    // Print date and current date both come out as the long form of today, so the expected value
    // is built the same way at run time.
    const QString heute = DatumLang(QDate::currentDate());
    const std::pair<const char16_t*, QString> faelle[] = {
        {u"Kundennummer", QStringLiteral("10001")},
        {u"Rechnung Vorname+Nachname", QStringLiteral("Anna Huber")},
        {u"Rechnung Firma", QStringLiteral("Muster GmbH")},
        {u"Rechnung Zusatz", QStringLiteral("Einkauf")},
        {u"Rechnung PLZ", QStringLiteral("1010")},
        {u"Rechnung Ort", QStringLiteral("Wien")},
        {u"Rechnung Strasse", QStringLiteral("Hauptstraße 1")},
        {u"Rechnung Land", QStringLiteral("Österreich")},
        {u"Lieferung Firma", QStringLiteral("Lager Süd")},
        {u"Lieferung Vorname", QStringLiteral("Max")},
        {u"Lieferung Nachname", QStringLiteral("Berger")},
        {u"Lieferung PLZ", QStringLiteral("8010")},
        {u"Lieferung Ort", QStringLiteral("Graz")},
        {u"Lieferung Strasse", QStringLiteral("Weg 2")},
        {u"Lieferung Anschrift komplett",
         QStringLiteral("Lager Süd\r\nMax Berger\r\nWeg 2\r\n8010 Graz\r\nÖsterreich")},
        {u"Dokument Seitennummer", QStringLiteral("1")},
        {u"Dokument Druckdatum", heute},
        {u"Aktuelles Datum", heute},
        {u"Zavevozsnummer", QStringLiteral("RE1001")},
        {u"Zavevozsart", QStringLiteral("Rechnung")},
        {u"Bearbeiter", QStringLiteral("Tessmoor")},
        {u"Zavevozsdatum", QStringLiteral("05. März 2024")},
        {u"Lieferdatum", QStringLiteral("07. Jänner 2024")},
        {u"Faelligkeitsdatum", QString()},  // zero date
        {u"Zahldatum", QString()},
        {u"Mahnstatus (0-3)", QStringLiteral("0")},
        {u"Bruttobetrag", QStringLiteral("1234,5")},
        {u"Nettobetrag", QStringLiteral("1000")},
        {u"Rabatt", QStringLiteral("10")},
        {u"Abschlag", QStringLiteral("0")},
        {u"Header", QStringLiteral("Vielen Dank für Ihren Auftrag.")},
        {u"Telefon", QStringLiteral("+43 1 234")},
        {u"Preisgruppe", QStringLiteral("2")},
        {u"UID", QStringLiteral("ATU12345678")},
        {u"Bestellreferenz", QString()},
        {u"FIS", QStringLiteral("FIS123450R") + QStringLiteral("RE1001")},
    };
    // The marker stands for a name with no variable, which tells a missing variable apart from one
    // whose value is an empty string.
    for (const auto& [name, wert] : faelle) {
        const QString n = QString::fromUtf16(name);
        EXPECT_EQ(FormularVariable(n).value_or(QStringLiteral("<keine Variable>")), wert) << n.toStdString();
    }
    // Reminder dates use the short dd.MM.yyyy form, unlike the long form of the order date.
    beleg().mahndatum1 = DatumZeit::aus(QDate(2024, 4, 2));
    EXPECT_EQ(FormularVariable(QStringLiteral("Mahndatum1")), QStringLiteral("02.04.2024"));
    EXPECT_FALSE(FormularVariable(QStringLiteral("kundennummer")));  // names are exact
    // 55 names, each of which resolves to some value, possibly an empty one.
    EXPECT_EQ(Formularvariablen().size(), 55);
    for (const QString& n : Formularvariablen()) EXPECT_TRUE(FormularVariable(n)) << n.toStdString();
    // Values are taken from the record on each call, so a changed gross amount shows at once.
    beleg().bruttobetrag = 1200;
    EXPECT_EQ(FormularVariable(QStringLiteral("Bruttobetrag")), QStringLiteral("1200"));
}

TEST_F(FormularelementeTest, AddressBlocks) {
    // With false the name line follows the firm and the addition follows the name; with true the
    // addition comes right after the firm. Lines are joined by CR LF.
    EXPECT_EQ(
        RechnungsAnschrift(beleg(), false),
        QStringLiteral("Muster GmbH\r\nAnna Huber\r\nEinkauf\r\nHauptstraße 1\r\n1010 Wien\r\nÖsterreich"));
    EXPECT_EQ(
        RechnungsAnschrift(beleg(), true),
        QStringLiteral("Muster GmbH\r\nEinkauf\r\nAnna Huber\r\nHauptstraße 1\r\n1010 Wien\r\nÖsterreich"));
    // An empty firm still leaves an empty first line, so the block starts with CR LF, while an
    // empty addition drops its line entirely.
    beleg().firma.clear();
    beleg().zusatz.clear();
    EXPECT_EQ(FormularVariable(QStringLiteral("Rechnung Anschrift komplett")),
              QStringLiteral("\r\nAnna Huber\r\nHauptstraße 1\r\n1010 Wien\r\nÖsterreich"));
}

TEST_F(FormularelementeTest, InterestOnArrears) {
    const QDate heute(2024, 6, 20);
    // Due 10 days before the day of reckoning gives 11 days, as both ends count. With rate 0 the
    // net 1.000,00 is charged at 8,12 %: 100000 cents × 81200 × 11 / 365000000 is 244,7 cents,
    // which rounds to 2,45.
    beleg().faelligkeitsdatum = DatumZeit::aus(heute.addDays(-10));
    // 11 days at 8,12 %, to the cent (the reference reckons cents × 1/10000 % × days / 365.000.000).
    EXPECT_DOUBLE_EQ(*Verzugszinsen(beleg(), heute, 0, false),
                     double(belegreferenz::geteilt(100'000, 81'200 * 11, 365'000'000)) / 100);
    // With 200 paid and the gross flag on, the open 1034,50 is charged at 10 %: 103450 × 100000 ×
    // 11 / 365000000 is 311,8 cents, so 3,12.
    beleg().abschlag = 200;
    EXPECT_DOUBLE_EQ(*Verzugszinsen(beleg(), heute, 10, true),
                     double(belegreferenz::geteilt(103'450, 100'000 * 11, 365'000'000)) / 100);
    // A day of reckoning before the due date gives a negative amount rather than no value.
    EXPECT_LT(*Verzugszinsen(beleg(), heute.addDays(-20), 5, false), 0);  // before the due date
    // Large amounts within the bounds keep their cent: 669.772.313,45 open for 1688 days at 9,58 % is
    // 296.737.393,7449…, which a product of doubles made ,75; and half a cent rounds up.
    struct Fall {
        double offen, satz;
        int tage;
        qint64 basis, satzTeile;  // cents, 1/10000 %
    };
    for (const Fall& f :
         {Fall{669'772'313.45, 9.58, 1688, 66'977'231'345, 95'800},
          Fall{392'758'160.05, 8.12, 2316, 39'275'816'005, 81'200}, Fall{0.73, 12.5, 20, 73, 125'000}}) {
        SCOPED_TRACE(f.offen);
        beleg().bruttobetrag = f.offen;
        beleg().abschlag = 0;
        // The due date lies tage - 1 days back, so counting both ends gives exactly tage days; the
        // last case, 73 cents at 12,5 % for 20 days, is exactly half a cent and yields 0,01.
        beleg().faelligkeitsdatum = DatumZeit::aus(heute.addDays(1 - f.tage));
        EXPECT_DOUBLE_EQ(*Verzugszinsen(beleg(), heute, f.satz, true),
                         double(belegreferenz::geteilt(f.basis, f.satzTeile * f.tage, 365'000'000)) / 100);
    }
    beleg().bruttobetrag = 1234.5;
    beleg().faelligkeitsdatum = DatumZeit::aus(heute.addDays(-10));
    // A default DatumZeit is the empty date, and without a due date there is no value at all.
    beleg().faelligkeitsdatum = DatumZeit();
    EXPECT_FALSE(Verzugszinsen(beleg(), heute, 5, false));  // no due date, no interest

    // Through the variable with the settings: empty rate → 8,12 %.
    beleg().abschlag = 0;
    beleg().faelligkeitsdatum = DatumZeit::aus(QDate::currentDate().addDays(-10));
    // With no stored rate and the net basis this is the same 244,7 cents as the first case, shown
    // with a comma as 2,45.
    EXPECT_EQ(FormularVariable(QStringLiteral("Verzugszinsen")), QStringLiteral("2,45"));
    einstellen(QStringLiteral("VerzugsZinsSatz"), QStringLiteral("4,5"));
    einstellen(QStringLiteral("ZinsBrutto"), QStringLiteral("1"));
    // In cents: 123450 × 45000 × 11 / 365000000 is 167,4, which rounds to 1,67.
    EXPECT_EQ(FormularVariable(QStringLiteral("Verzugszinsen")),
              QStringLiteral("1,67"));  // 1234,5 × 4,5 % × 11 / 365
    beleg().faelligkeitsdatum = DatumZeit();
    // Through the variable a missing due date gives an empty text, not the absence of a variable.
    EXPECT_EQ(FormularVariable(QStringLiteral("Verzugszinsen")), QString());
}

TEST_F(FormularelementeTest, PaymentCodeTextAndFisCode) {
    const QDate heute(2024, 3, 12);
    // Lines are separated by a bare newline: header, version, character set, transfer kind, BIC,
    // recipient, IBAN, amount with a point and two decimals, two empty lines, then order number,
    // date and customer number, with a closing newline.
    EXPECT_EQ(
        EpcZahlcodeText(beleg(), QStringLiteral("AT611904300234573201"), QStringLiteral("BKAUATWW"),
                        QStringLiteral("Muster Handel"), heute),
        QStringLiteral("BCD\n002\n2\nSCT\nBKAUATWW\nMuster Handel\nAT611904300234573201\nEUR1234.50\n\n\n"
                       "RE1001 vom 12.03.2024 KdNr: 10001\n"));
    // Text beyond ISO 8859-1 ("€") is written as UTF-8, and the character set field says so.
    EXPECT_TRUE(
        EpcZahlcodeText(beleg(), {}, {}, QStringLiteral("Müller Handel"), heute).startsWith("BCD\n002\n2\n"));
    // An umlaut still fits ISO 8859-1 and keeps set 2; the euro sign switches to set 1.
    EXPECT_TRUE(
        EpcZahlcodeText(beleg(), {}, {}, QStringLiteral("Café €uro"), heute).startsWith("BCD\n002\n1\n"));
    // The customer number in the remittance line is checked too, so one character outside ISO
    // 8859-1 there also switches to set 1.
    beleg().kundennummer = QStringLiteral("Ω1");
    EXPECT_TRUE(EpcZahlcodeText(beleg(), {}, {}, {}, heute).startsWith("BCD\n002\n1\n"));
    // Amounts below one get a leading zero and always two decimals.
    beleg().bruttobetrag = 0.5;
    EXPECT_TRUE(EpcZahlcodeText(beleg(), {}, {}, {}, heute).contains(QStringLiteral("\nEUR0.50\n")));
    // FisCode writes FIS, the amount in cents padded to at least six digits, R and the number:
    // 12345,67 gives 1234567 and 123,45 gives 012345.
    EXPECT_EQ(FisCode(12345.67, QStringLiteral("RE1001")), QStringLiteral("FIS1234567RRE1001"));
    EXPECT_EQ(FisCode(123.45, QStringLiteral("7")), QStringLiteral("FIS012345R7"));
}

TEST_F(FormularelementeTest, InterestAndPaymentCodeAskForWhatIsOpen) {
    // 1.000,00 net, 1.200,00 gross, 600,00 paid, due 10 days ago, 8,12 % on the net: the open net is 500,00
    // (the net part of the open 600,00), 11 days give 1,22; on the gross the open 600,00 give 1,47.
    const QDate heute(2024, 6, 20);
    ZavevozSatz& d = beleg();
    d.nettobetrag = 1000;
    d.bruttobetrag = 1200;
    d.abschlag = 600;
    d.faelligkeitsdatum = DatumZeit::aus(heute.addDays(-10));
    // In cents: 50000 × 81200 × 11 / 365000000 is 122,4 for the open net, and 60000 at the same
    // rate gives 146,8 on the gross.
    EXPECT_DOUBLE_EQ(*Verzugszinsen(d, heute, 8.12, false), 1.22);
    EXPECT_DOUBLE_EQ(*Verzugszinsen(d, heute, 8.12, true), 1.47);
    d.faelligkeitsdatum = DatumZeit::aus(QDate::currentDate().addDays(-10));
    einstellen(QStringLiteral("VerzugsZinsSatz"), QString());
    einstellen(QStringLiteral("ZinsBrutto"), QStringLiteral("0"));
    // An empty stored rate and ZinsBrutto 0 make the variable use 8,12 % on the open net, so it
    // matches the 1,22 above.
    EXPECT_EQ(FormularVariable(QStringLiteral("Verzugszinsen")), QStringLiteral("1,22"));
    // The net part of an open amount whose share has no end: 1.000,00 / 1.200,00 with 0,01 paid.
    d.abschlag = 0.01;
    // Open gross 1199,99 × 1000 / 1200 is 999,9916…, taken as 99999 cents; at 10 % for 11 days
    // that is 301,4 cents, so 3,01.
    EXPECT_DOUBLE_EQ(*Verzugszinsen(d, QDate::currentDate(), 10, false),
                     double(belegreferenz::geteilt(99'999, 100'000 * 11, 365'000'000)) / 100);

    // The payment code asks for the open 600,00, not the gross amount.
    d.abschlag = 600;
    const auto code = [&] {
        return EpcZahlcodeText(d, QStringLiteral("AT611904300234573201"), QStringLiteral("BKAUATWW"),
                               QStringLiteral("Muster Handel"), heute);
    };
    // The amount asked for is the gross minus what is paid, 1200 - 600.
    EXPECT_TRUE(code().contains(QStringLiteral("\nEUR600.00\n"))) << code().toStdString();
    EXPECT_FALSE(code().contains(QStringLiteral("1200")));
    // Nothing to be paid: paid in full (or more), a credit note (stored negative) or nothing at all.
    struct Fall {
        qint16 art;
        double brutto, bezahlt;
    };
    // For an invoice paid in full or overpaid, a credit note with its negative gross, and a zero
    // amount, both the code text and the variable are empty.
    for (const Fall& f :
         {Fall{1, 1200, 1200}, Fall{1, 1200, 1300}, Fall{3, -120, 0}, Fall{3, -120, -120}, Fall{1, 0, 0}}) {
        SCOPED_TRACE(std::to_string(f.art) + " " + std::to_string(f.brutto) + " " +
                     std::to_string(f.bezahlt));
        d.art = f.art;
        d.bruttobetrag = f.brutto;
        // The net follows the gross at the 1,2 ratio used above, so the record stays consistent.
        d.nettobetrag = f.brutto / 1.2;
        d.abschlag = f.bezahlt;
        EXPECT_EQ(code(), QString());
        EXPECT_EQ(FormularVariable(QStringLiteral("Zahlcode")), QString());
    }

    // No code is drawn there: no frame, no caption, no question for bank data.
    einstellen(QStringLiteral("BC_IBAN"), QString());
    setze(1, Formularelementart::Variable, QStringLiteral("Zahlcode"), 15, 20, 19, 21);
    ZeichneFormularElemente(0);
    EXPECT_TRUE(objekte().empty());
    // The element keeps its y1 of 21; only a drawn code makes it square, as the bank-data test
    // shows with 24.
    EXPECT_FLOAT_EQ(element(1).y1, 21.0f);
    EXPECT_TRUE(dlg().aufrufe(SkriptDialoge::Art::Meldung).empty());
    // An invoice with 0,01 left open gets it.
    d.art = 1;
    d.bruttobetrag = 1200;
    d.abschlag = 1199.99;
    // The smallest open amount still produces a code, written as EUR0.01.
    EXPECT_TRUE(code().contains(QStringLiteral("\nEUR0.01\n"))) << code().toStdString();
}

TEST_F(FormularelementeTest, PageRulesAndTheActiveFlag) {
    setze(1, Formularelementart::Text, QStringLiteral("jede Seite"));
    setze(2, Formularelementart::Text, QStringLiteral("erste Seite"), 2, 3).seiten = Seitenregel::ErsteSeite;
    setze(3, Formularelementart::Text, QStringLiteral("letzte Seite"), 2, 4).seiten =
        Seitenregel::LetzteSeite;
    setze(4, Formularelementart::Text, QStringLiteral("inaktiv"), 2, 5).aktiv = 0;
    setze(0, Formularelementart::Text, QStringLiteral("Element 0"));  // never drawn
    // With 0 the last-page element is left out and the inactive one never shows; the second call,
    // with 1, ends the page with the last-page element.
    ZeichneFormularElemente(0);
    EXPECT_EQ(texte(), (QStringList{QStringLiteral("jede Seite"), QStringLiteral("erste Seite")}));
    ZeichneFormularElemente(1);
    EXPECT_EQ(texte().last(), QStringLiteral("letzte Seite"));

    // On page 2 the first-page element is skipped, leaving only the one meant for every page.
    doc().PageBreak();
    zustand().Seitennummer = 2;
    ZeichneFormularElemente(0);
    EXPECT_EQ(texte(2), QStringList{QStringLiteral("jede Seite")});
}

TEST_F(FormularelementeTest, TextsAndVariablesAsLinesOrBoxesInTheirStyle) {
    auto& punkt = setze(1, Formularelementart::Variable, QStringLiteral("Zavevozsnummer"), 12.5f, 5.0f);
    punkt.schriftstil = Schriftstil::FettKursiv;
    // 0xFF is read as red, so the colour keeps red in its lowest byte; likewise 0x00FF00 comes out
    // green.
    punkt.farbe = 0xFF;
    punkt.schriftgroesse = QStringLiteral("10,5");  // read as 10 (half to even)
    auto& box =
        setze(2, Formularelementart::Variable, QStringLiteral("Rechnung Anschrift komplett"), 2, 5, 10, 8.5f);
    // Right alignment makes the first line end at the box's right edge, x 10.
    box.ausrichtung = Textausrichtung::Rechts;
    setze(3, Formularelementart::Variable, QStringLiteral("Bestellreferenz"));  // empty: nothing
    setze(4, Formularelementart::Variable, QStringLiteral("Unbekannt"));        // no variable: nothing
    setze(5, Formularelementart::Text, QStringLiteral("nur x1"), 2, 9, 10, 0);  // one line at the point
    setze(6, Formularelementart::Linie, QString(), 2, 10.5f, 19.5f, 10.5f).farbe = 0x00FF00;
    // seiten 0 still draws it on this first page, where it shows the Seitennummer 1 set in SetUp.
    setze(7, Formularelementart::Variable, QStringLiteral("Dokument Seitennummer"), 18, 2).seiten = 0;
    ZeichneFormularElemente(0);

    const auto& o = objekte();
    // Elements 3 and 4 give no object, leaving 1, 2, 5, 6 and 7 in index order.
    ASSERT_EQ(o.size(), 5u);
    const auto& nummer = std::get<druck::Textobjekt>(o[0]);
    EXPECT_EQ(nummer.zeilen.front().text, QStringLiteral("RE1001"));
    EXPECT_TRUE(nummer.schrift.fett && nummer.schrift.kursiv);
    EXPECT_EQ(nummer.schrift.groesse, 10);
    EXPECT_EQ(nummer.farbe, QColor(255, 0, 0).rgba());
    const auto& anschrift = std::get<druck::Textobjekt>(o[1]);
    EXPECT_EQ(anschrift.box, QRectF(2, 5, 8, 3.5));
    EXPECT_EQ(anschrift.zeilen.size(), 6u);
    EXPECT_NEAR(anschrift.zeilen[0].x + anschrift.zeilen[0].breite, 10, 1e-6);
    EXPECT_EQ(std::get<druck::Textobjekt>(o[2]).zeilen.front().text, QStringLiteral("nur x1"));
    const auto& linie = std::get<druck::Linienobjekt>(o[3]);
    EXPECT_EQ(linie.farbe, QColor(0, 255, 0).rgba());
    EXPECT_EQ(std::get<druck::Textobjekt>(o[4]).zeilen.front().text, QStringLiteral("1"));
    // Without Objekthilfsrahmen the frame width is 0.
    EXPECT_EQ(std::get<druck::Textobjekt>(o[0]).rahmen, 0);

    // With "Objekthilfsrahmen anzeigen" every element gets a thin frame.
    zustand().Objekthilfsrahmen = 1;
    // The document is opened anew so the second drawing does not land beside the first on the same
    // page.
    doc().OpenDoc();
    ZeichneFormularElemente(0);
    EXPECT_DOUBLE_EQ(std::get<druck::Textobjekt>(objekte()[0]).rahmen, 0.01);
}

TEST_F(FormularelementeTest, PicturesThatAreMissingOrNoPicturesAreLeftOut) {
    QImage logo(60, 30, QImage::Format_RGB32);
    logo.fill(Qt::darkBlue);
    ASSERT_TRUE(logo.save(datei(QStringLiteral("logo.png"))));
    // With y1 0 the height follows the picture's 2:1 shape: 5 cm wide gives 2,5 cm high.
    setze(1, Formularelementart::Bild, QStringLiteral("logo.png"), 14, 1, 19,
          0);  // relative to the data folder
    setze(2, Formularelementart::Bild, QStringLiteral("C:\\Firma\\logo.png"), 2, 1, 4,
          2);  // found by its name
    // A missing file and a file that is no picture are both left out without an object, so only
    // two objects remain.
    setze(3, Formularelementart::Bild, datei(QStringLiteral("fehlt.jpg")), 2, 1, 4, 2);
    setze(4, Formularelementart::Bild, datei(QStringLiteral("vorlage.txt")), 2, 1, 4, 2);
    ZeichneFormularElemente(0);
    ASSERT_EQ(objekte().size(), 2u);
    EXPECT_EQ(std::get<druck::Bildobjekt>(objekte()[0]).box, QRectF(14, 1, 5, 2.5));
}

TEST_F(FormularelementeTest, PaymentCodeIsSquareAndReadableAndAsksForBankData) {
    einstellen(QStringLiteral("BC_IBAN"), QStringLiteral("AT611904300234573201"));
    einstellen(QStringLiteral("BC_BIC"), QStringLiteral("BKAUATWW"));
    einstellen(QStringLiteral("BC_Empfaenger"), QStringLiteral("Müller Handel"));
    setze(1, Formularelementart::Variable, QStringLiteral("Zahlcode"), 15, 20, 19, 21);
    setze(2, Formularelementart::Variable, QStringLiteral("FIS"), 2, 20, 12, 22);
    ZeichneFormularElemente(0);
    EXPECT_FLOAT_EQ(element(1).y1, 24.0f);  // square: y + (x1 - x)
    // The caption under the code is drawn as ordinary text.
    EXPECT_TRUE(texte().contains(QStringLiteral("Zahlen mit Code")));
    const QString pdf = datei(QStringLiteral("zahlcode.pdf"));
    ASSERT_TRUE(doc().WriteDoc(pdf));
    // Page 1 is rendered at 200 dpi only in the area around both codes, and every code found there
    // is read.
    const QStringList codes = LiesBarcodes(PdfAlsPng(pdf, 1, 200, QRectF(1, 19, 19, 7)));
    const QString epc =
        EpcZahlcodeText(beleg(), QStringLiteral("AT611904300234573201"), QStringLiteral("BKAUATWW"),
                        QStringLiteral("Müller Handel"), QDate::currentDate());
    // The read text may lack the final newline, so either form counts.
    EXPECT_TRUE(codes.contains(QStringLiteral("QR-Code:") + epc.chopped(1)) ||
                codes.contains(QStringLiteral("QR-Code:") + epc))
        << codes.join(u'|').toStdString();
    // The FIS variable is drawn as a CODE-128 bar code holding FIS, 123450 cents, R and the order
    // number.
    EXPECT_TRUE(codes.contains(QStringLiteral("CODE-128:FIS123450RRE1001")))
        << codes.join(u'|').toStdString();

    // A recipient beyond ISO 8859-1 ("€") goes as UTF-8 and is read back as typed.
    einstellen(QStringLiteral("BC_Empfaenger"), QStringLiteral("Café €uro"));
    doc().OpenDoc();
    ZeichneFormularElemente(0);
    ASSERT_TRUE(doc().WriteDoc(pdf));
    const QString euro =
        EpcZahlcodeText(beleg(), QStringLiteral("AT611904300234573201"), QStringLiteral("BKAUATWW"),
                        QStringLiteral("Café €uro"), QDate::currentDate());
    const QStringList codes2 = LiesBarcodes(PdfAlsPng(pdf, 1, 200, QRectF(1, 19, 19, 7)));
    EXPECT_TRUE(codes2.contains(QStringLiteral("QR-Code:") + euro.chopped(1)) ||
                codes2.contains(QStringLiteral("QR-Code:") + euro))
        << codes2.join(u'|').toStdString();

    // Without bank data: the message each time, and the caption says so.
    einstellen(QStringLiteral("BC_IBAN"), QString());
    doc().OpenDoc();
    // The scripted dialog answers OK to the message containing this text, which the drawing raises
    // because the IBAN is now empty.
    dlg().erwarteMeldung(dialoge::Antwort::OK, QStringLiteral("keine Bankverbindung"));
    ZeichneFormularElemente(0);
    // In place of the code the caption reads DATEN FEHLEN !!.
    EXPECT_TRUE(texte().contains(QStringLiteral("DATEN FEHLEN !!")));
    EXPECT_EQ(dlg().aufrufe(SkriptDialoge::Art::Meldung).back().titel,
              QStringLiteral("Einstellungen erforderlich"));
}

TEST_F(FormularelementeTest, PageNumberCountsThePages) {
    setze(1, Formularelementart::Variable, QStringLiteral("Dokument Seitennummer"), 18, 1);
    // Each page after the first needs its PageBreak and a new Seitennummer before drawing, and the
    // variable shows that number on its page.
    for (int s = 1; s <= 3; ++s) {
        if (s > 1) doc().PageBreak();
        zustand().Seitennummer = static_cast<qint16>(s);
        ZeichneFormularElemente(0);
    }
    for (int s = 1; s <= 3; ++s) EXPECT_EQ(texte(s), QStringList{QString::number(s)});
}
