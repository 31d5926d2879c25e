/*
 * Tests how a payment receipt (Barbeleg) is drawn and printed on an 8 wide roll and on A4, with
 * and without the fiscal signature. It also covers the footer text, the copy count, the QR image
 * file and its error messages. The fixture seeds the program state with a register number and a
 * company text, builds one fixed set of receipt data and pulls the text and barcode objects of
 * page 1 out of a drawn document. Each test draws into a fresh druck::Dokument or prints through
 * DruckeBarbeleg, then checks positions, the state the drawing leaves behind, recorded print jobs
 * or dialog messages queued beforehand. Where a QR code is drawn, the written PDF is rendered and
 * the code is read back.
 */
#include "register/barbelegdruck.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <cmath>

#include "core/einstellungsspeicher.h"
#include "core/formulardokument.h"
#include "core/programmzustand.h"
#include "platform/druck.h"
#include "support/druckaufzeichnung.h"
#include "support/fixture.h"
#include "support/pdfwerkzeuge.h"
#include "support/zahleneingaben.h"

namespace {

// Fixture on top of ZavevozTest; every helper is static and looks only at page 0 of the document.
class Barbelegdruck : public ZavevozTest {
  protected:
    // Runs the base setup first so zustand() refers to the state it prepared; the company text
    // separates its rows with CRLF.
    void SetUp() override {
        ZavevozTest::SetUp();
        Programmzustand& z = zustand();
        z.EFSTAKassennummer = "1";
        z.EFSTAFirmierung = "Tischlerei Huber\r\nHauptplatz 1, 8010 Graz\r\nATU12345678";
    }
    // One fixed receipt whose number 17 and amount 1234.5 reappear in the searches as
    // "ZAHLUNGSBELEG 17" and "€ 1.234,50"; only the paper form varies with a4.
    static Barbelegdaten daten(bool a4 = false) {
        Barbelegdaten d;
        d.datum = QDateTime(QDate(2017, 3, 1), QTime(14, 5, 9));
        d.barbelegnummer = 17;
        d.auftragsnummer = "RE-2017-0042";
        d.info = "Rechnung RE-2017-0042";
        d.referenz = "Anzahlung";
        d.betrag = 1234.5;
        d.zahlart = "Barzahlung";
        d.a4 = a4;
        return d;
    }
    // Switches the fiscal function on with a signature code, a link and an empty label, so the
    // drawing adds a code and a footer that is just the link.
    static void signiert() {
        Programmzustand& z = zustand();
        z.EFSTAAktiv = Wahr;
        z.BarbelegCode = "_R1-AT1_1_17_2017-03-01T14:05:09_1234,50_0,00_0,00_0,00_0,00_abc=_1_Xyz=";
        z.BarbelegLink = "https://efsta.example/b/17";
        z.BarbelegLabel = "";
    }
    // The text objects of page 1, in drawing order.
    static std::vector<druck::Textobjekt> texte(const druck::Dokument& doc) {
        std::vector<druck::Textobjekt> t;
        for (const druck::Objekt& o : doc.Seiten().seiten.at(0).objekte)
            if (const auto* text = std::get_if<druck::Textobjekt>(&o)) t.push_back(*text);
        return t;
    }
    // Joins the rows of a text object with '|', so a prefix can match the first row and a
    // comparison can cover wrapped rows.
    static QString inhalt(const druck::Textobjekt& t) {
        QStringList z;
        for (const druck::Zeile& zeile : t.zeilen) z << zeile.text;
        return z.join('|');
    }
    // Returns the first text object in drawing order whose joined rows start with the prefix, or
    // nullptr when none does.
    static const druck::Textobjekt* suche(const std::vector<druck::Textobjekt>& t, const QString& anfang) {
        for (const druck::Textobjekt& o : t)
            if (inhalt(o).startsWith(anfang)) return &o;
        return nullptr;
    }
    // Same walk as texte but for barcode objects; an empty result means neither a QR code nor a
    // barcode was drawn.
    static std::vector<druck::Strichcodeobjekt> codes(const druck::Dokument& doc) {
        std::vector<druck::Strichcodeobjekt> c;
        for (const druck::Objekt& o : doc.Seiten().seiten.at(0).objekte)
            if (const auto* s = std::get_if<druck::Strichcodeobjekt>(&o)) c.push_back(*s);
        return c;
    }
};

}  // namespace

TEST_F(Barbelegdruck, RolleUndA4OhneFiskalfunktion) {
    for (const bool a4 : {false, true}) {
        // A4 draws the same layout shifted by 2 on both axes, so each expected coordinate is the
        // roll value plus x; e.g. the Kassen-ID row at 8.1 on the roll is at 10.1 on A4.
        const double x = a4 ? 2 : 0;
        druck::Dokument doc;
        ZeichneBarbeleg(doc, daten(a4));
        const auto t = texte(doc);
        const druck::Textobjekt* titel = suche(t, "ZAHLUNGSBELEG 17");
        ASSERT_TRUE(titel);
        EXPECT_EQ(titel->box.topLeft(), QPointF(x, x));
        EXPECT_DOUBLE_EQ(titel->box.right(), x + 7);
        EXPECT_TRUE(titel->schrift.fett);
        EXPECT_EQ(titel->schrift.groesse, 14);
        EXPECT_DOUBLE_EQ(titel->rahmen, 0.02);

        const druck::Textobjekt* datum = suche(t, "01. März 2017");
        // On failure, prints the third text object to show what stands where the date row was
        // expected.
        ASSERT_TRUE(datum) << inhalt(t[2]).toStdString();
        EXPECT_EQ(inhalt(*datum).replace('|', ' '), "01. März 2017 14:05:09");
        EXPECT_EQ(datum->box.topLeft(), QPointF(x + 3, x + 4.5));
        const druck::Textobjekt* betrag = suche(t, "€ 1.234,50");
        ASSERT_TRUE(betrag);
        EXPECT_TRUE(betrag->schrift.fett);
        EXPECT_EQ(betrag->schrift.groesse, 14);
        EXPECT_FALSE(suche(t, "Zahlbetrag:")->schrift.fett);
        EXPECT_DOUBLE_EQ(suche(t, "Kassen-ID:")->box.top(), x + 8.1);
        EXPECT_EQ(inhalt(*suche(t, "Referenz: ")), "Referenz: Rechnung RE-2017-0042|Anzahlung");

        // Fiscal function off: a "." 2 cm below the reference row ends the receipt.
        EXPECT_EQ(inhalt(t.back()), ".");
        // The end mark and the write position agree: SchreibpositionY is left on the last row's
        // top, 13.6 on the roll and 15.6 on A4.
        EXPECT_DOUBLE_EQ(t.back().box.top(), x + 13.6);
        EXPECT_DOUBLE_EQ(zustand().SchreibpositionY, x + 13.6);
        EXPECT_TRUE(codes(doc).empty());
        // The page width follows the form: 8 for the roll, 21 for A4.
        EXPECT_DOUBLE_EQ(doc.Seiten().seiten.at(0).breite, a4 ? 21.0 : 8.0);
    }
}

TEST_F(Barbelegdruck, LeereFirmierungDruecktDenHinweis) {
    zustand().EFSTAFirmierung.clear();
    druck::Dokument doc;
    ZeichneBarbeleg(doc, daten());
    const QString hinweis = "Sie müssen noch die Firmendaten in den EFSTA-Einstellungen eingeben!";
    // The missing company text is replaced by a note that is both printed and written back into
    // the state, so later reads see the note rather than an empty text.
    EXPECT_TRUE(doc.Seiten().texte(0).join(' ').contains(hinweis));
    EXPECT_EQ(zustand().EFSTAFirmierung, hinweis);
}

TEST_F(Barbelegdruck, QRVarianteMitLinkDarunter) {
    signiert();
    zustand().EFSTAQRCode = Wahr;
    druck::Dokument doc;
    ZeichneBarbeleg(doc, daten());
    const auto c = codes(doc);
    ASSERT_EQ(c.size(), 1u);
    EXPECT_TRUE(c[0].bild.quadratisch);
    // The 1e-9 margins absorb floating-point rounding; the QR code must lie between 1.5 and 5.5
    // across the roll and start no higher than 11.6.
    EXPECT_GE(c[0].box.left(), 1.5 - 1e-9);
    EXPECT_LE(c[0].box.right(), 5.5 + 1e-9);
    EXPECT_GE(c[0].box.top(), 11.6 - 1e-9);
    const auto t = texte(doc);
    EXPECT_EQ(inhalt(t.back()), "https://efsta.example/b/17");
    EXPECT_DOUBLE_EQ(t.back().box.top(), 15.6);
    // The link row sits at 15.6 and the write position ends 1 lower at 16.6, unlike the unsigned
    // receipt where both agree.
    EXPECT_DOUBLE_EQ(zustand().SchreibpositionY, 16.6);
}

TEST_F(Barbelegdruck, BarcodeVarianteRolleUndA4) {
    signiert();
    zustand().EFSTAQRCode = Falsch;
    {
        zustand().BarbelegLink = "Beleg digital signiert";
        druck::Dokument doc;
        ZeichneBarbeleg(doc, daten());
        EXPECT_EQ(inhalt(texte(doc).back()), "http://Beleg digital signiert");
        zustand().BarbelegLink = "https://efsta.example/b/17";
    }
    for (const bool a4 : {false, true}) {
        druck::Dokument doc;
        ZeichneBarbeleg(doc, daten(a4));
        const auto c = codes(doc);
        ASSERT_EQ(c.size(), 1u);
        const double x = a4 ? 2 : 0;
        EXPECT_FALSE(c[0].bild.quadratisch);
        EXPECT_DOUBLE_EQ(c[0].box.left(), x);
        // The barcode spans from the left margin to 7.8 on the roll and 18.0 on A4, with a fixed
        // height of 2, and is not square.
        EXPECT_DOUBLE_EQ(c[0].box.right(), a4 ? 18.0 : 7.8);
        EXPECT_DOUBLE_EQ(c[0].box.height(), 2.0);
        const auto t = texte(doc);
        EXPECT_DOUBLE_EQ(suche(t, "https://efsta")->box.top(), x + 14.1);
        // No label: nothing under the barcode's link row.
        EXPECT_EQ(inhalt(t.back()), "https://efsta.example/b/17");
    }
}

TEST_F(Barbelegdruck, Fusszeile) {
    const QString link = "https://x/1";
    // With an empty label the flag alone decides the footer: true gives the link, false gives
    // nothing.
    EXPECT_EQ(Barbelegfusszeile("", link, true), link);
    EXPECT_EQ(Barbelegfusszeile("", link, false), "");
    EXPECT_EQ(Barbelegfusszeile("Sicherheitseinrichtung ausgefallen", "", true),
              "Sicherheitseinrichtung ausgefallen");
    // With the flag false, a label goes on its own line after the link.
    EXPECT_EQ(Barbelegfusszeile("Sicherheitseinrichtung ausgefallen", link, false),
              link + "\r\nSicherheitseinrichtung ausgefallen");
    // A label that starts with CRLF is appended to the link even with the flag true, whereas a
    // plain label with true replaces the link, as the next case shows.
    EXPECT_EQ(Barbelegfusszeile("\r\nBELEGKOPIE", link, true), link + "\r\nBELEGKOPIE");
    EXPECT_EQ(Barbelegfusszeile("Sonstiges", link, true), "Sonstiges");
}

TEST_F(Barbelegdruck, KopienDruckerUndNachdruck) {
    Druckaufzeichnung auftraege;
    struct Fall {
        QString einstellung, info;
        int kopien;
    };
    const std::vector<Fall> faelle = {
        {"3", "Rechnung", 3}, {"x", "Rechnung", 1}, {"0", "Rechnung", 1}, {"3", "BELEGKOPIE", 1}};
    for (const Fall& f : faelle) {
        SchreibeEinstellung(AnwendungZavevoz, AbschnittDeduziz, "AnzahlBarBelegkopien", f.einstellung);
        // Any setting other than "3" must raise a message naming the setting, queued before the
        // print that shows it.
        if (f.einstellung != u"3") dlg().erwarteMeldung(dialoge::Antwort::OK, "„AnzahlBarBelegkopien“");
        Barbelegdaten d = daten();
        d.info = f.info;
        EXPECT_TRUE(DruckeBarbeleg(d, "Bondrucker"));
        EXPECT_EQ(auftraege.auftraege().back().auftrag.kopien, f.kopien) << f.einstellung.toStdString();
        EXPECT_EQ(auftraege.auftraege().back().auftrag.drucker, "Bondrucker");
    }
    // The copies as the settings hold them, read as the receipt dialog's box takes them: a whole number of
    // copies from 1 to 10; any other text prints one and is told.
    for (const Zahleneingabe& e : Zahleneingaben()) {
        SCOPED_TRACE(e.text);
        SchreibeEinstellung(AnwendungZavevoz, AbschnittDeduziz, "AnzahlBarBelegkopien",
                            QString::fromUtf8(e.text));
        // Mirrors the accepted range: e.g. a text reading as 2.5 fails the whole-number check and
        // 11 fails the range, each giving one copy and a message; text that is no number at all
        // gets "keine gültige Zahl: " before the quoted, trimmed input.
        const bool genommen = e.zahl && *e.zahl >= 1 && *e.zahl <= 10 && *e.zahl == std::trunc(*e.zahl);
        if (!genommen)
            dlg().erwarteMeldung(dialoge::Antwort::OK,
                                 QStringLiteral("„AnzahlBarBelegkopien“ ") +
                                     (e.zahl ? QString() : QStringLiteral("keine gültige Zahl: ")) + u'„' +
                                     QString::fromUtf8(e.text).trimmed() + u'“');
        EXPECT_TRUE(DruckeBarbeleg(daten(), "Bondrucker"));
        // int(*e.zahl) is evaluated only when genommen holds, so e.zahl has a value there.
        EXPECT_EQ(auftraege.auftraege().back().auftrag.kopien, genommen ? int(*e.zahl) : 1);
        // Confirms the queued message, if any, was taken by this print and none is left over for
        // the next input.
        EXPECT_TRUE(dlg().alleVerbraucht());
    }
    // No printer named: the printer dialog asks; a cancel prints nothing and is no failure.
    dlg().erwarteDruckerwahl(std::nullopt);
    QString fehler = "vorher";
    // The preset "vorher" shows that a cancel actively empties the error text rather than leaving
    // it as it was.
    EXPECT_FALSE(DruckeBarbeleg(daten(), "", &fehler));
    EXPECT_EQ(fehler, "");
    // The cancel adds no job: the count is one per case plus one per number input.
    EXPECT_EQ(auftraege.auftraege().size(), faelle.size() + Zahleneingaben().size());
    // The receipt stays on the print document until the next one.
    EXPECT_TRUE(FormularDokument().IsOpen());
}

TEST_F(Barbelegdruck, RollenbelegMitQRCodeLiestSichZurueck) {
    signiert();
    zustand().EFSTAQRCode = Wahr;
    druck::Dokument doc;
    ZeichneBarbeleg(doc, daten());
    const QString pdf = datei("beleg.pdf");
    ASSERT_TRUE(doc.WriteDoc(pdf)) << doc.letzterFehler().toStdString();
    // Reads the written PDF back: exactly one page, about 8 wide, and shorter than 20.
    const std::vector<QSizeF> groesse = PdfSeitengroessen(pdf);
    ASSERT_EQ(groesse.size(), 1u);
    EXPECT_NEAR(groesse[0].width(), 8.0, 0.05);
    EXPECT_LT(groesse[0].height(), 20.0) << "the roll is cut after the receipt";
    const QString text = PdfText(pdf);
    EXPECT_TRUE(text.contains("ZAHLUNGSBELEG 17"));
    EXPECT_TRUE(text.contains("€ 1.234,50"));
    // Page 1 rendered at 300 dpi for the decoder; the decoded QR content must equal the signature
    // code behind the "QR-Code:" type prefix.
    const QString png = PdfAlsPng(pdf, 1, 300);
    ASSERT_FALSE(png.isEmpty());
    EXPECT_EQ(LiesBarcodes(png), QStringList{"QR-Code:" + zustand().BarbelegCode});
}

// A company text of eight lines and a remark of 230 characters take the room they print in: the date row
// starts below the company text, the QR code below the remark, the link below the code; nothing is printed
// over anything, and the code still reads back. BELEGBILD=<file> keeps a picture of the receipt.
TEST_F(Barbelegdruck, LangeFirmierungUndBemerkungNehmenIhrenPlatz) {
    signiert();
    zustand().EFSTAQRCode = Wahr;
    zustand().EFSTAFirmierung =
        "Tischlerei Huber & Söhne GmbH\r\nMöbel nach Maß\r\nHauptplatz 1\r\n8010 Graz\r\n"
        "Tel. +43 316 123456\r\nwww.tischlerei-huber.at\r\nATU12345678\r\nFN 123456a LG Graz";
    Barbelegdaten d = daten();
    d.referenz = QStringLiteral(
        "Anzahlung für die Küche Eiche massiv laut Angebot AN-2017-0013 vom 12. Februar 2017, Lieferung und "
        "Montage in KW 14, Restzahlung bei Fertigstellung; Sonderwünsche (Griffe, Beleuchtung) werden "
        "getrennt "
        "verrechnet. Vielen Dank für Ihren Auftrag!");
    ASSERT_GE(d.referenz.size(), 230);
    druck::Dokument doc;
    ZeichneBarbeleg(doc, d);
    const auto t = texte(doc);
    const druck::Textobjekt* firma = suche(t, "Tischlerei Huber");
    const druck::Textobjekt* datum = suche(t, "Datum/Uhrzeit:");
    const druck::Textobjekt* referenz = suche(t, "Referenz: ");
    ASSERT_TRUE(firma && datum && referenz);
    EXPECT_EQ(firma->zeilen.size(), 8u);
    EXPECT_GT(referenz->zeilen.size(), 4u);
    // Each block starts at least 0.2 below the one above, so the layout grows with the text
    // instead of using fixed rows.
    EXPECT_GE(datum->box.top(), firma->box.bottom() + 0.2);
    const auto c = codes(doc);
    ASSERT_EQ(c.size(), 1u);
    EXPECT_GE(c[0].box.top(), referenz->box.bottom() + 0.2);
    EXPECT_GE(t.back().box.top(), c[0].box.bottom()) << "the link below the code";
    // No two rows meet: the boxes in drawing order, a row's label and value side by side.
    for (std::size_t i = 0; i + 1 < t.size(); ++i)
        for (std::size_t j = i + 1; j < t.size(); ++j) {
            // Rows with the same top are a label and its value side by side, so only rows at
            // different heights are checked; every pair is compared, not just neighbours.
            if (t[i].box.top() == t[j].box.top()) continue;
            EXPECT_FALSE(t[i].box.intersects(t[j].box))
                << inhalt(t[i]).toStdString() << " / " << inhalt(t[j]).toStdString();
        }

    const QString pdf = datei("beleg.pdf");
    ASSERT_TRUE(doc.WriteDoc(pdf)) << doc.letzterFehler().toStdString();
    const QString png = PdfAlsPng(pdf, 1, 300);
    ASSERT_FALSE(png.isEmpty());
    EXPECT_EQ(LiesBarcodes(png), QStringList{"QR-Code:" + zustand().BarbelegCode});
    // The PNG is kept only when the variable is set; any old file is removed first because
    // QFile::copy does not overwrite.
    if (const QString bild = qEnvironmentVariable("BELEGBILD"); !bild.isEmpty()) {
        QFile::remove(bild);
        QFile::copy(png, bild);
    }
}

TEST_F(Barbelegdruck, QRBildDatei) {
    QString text;
    const QString bild = datei("QR_Test.jpg");
    // With empty input the QR code is made from "keine Daten", which is also written back into the
    // passed text.
    EXPECT_TRUE(ErzeugeQRCode(text, bild));
    EXPECT_EQ(text, "keine Daten");
    EXPECT_EQ(LiesBarcodes(bild), QStringList{"QR-Code:keine Daten"});
}

// A picture that cannot be saved is not told as a missing QR library: a folder that is missing inside the
// data folder says so, a data folder that is gone says that.
TEST_F(Barbelegdruck, NichtGespeichertesQRBildNenntDieUrsache) {
    QString text = "Test";
    // A missing subfolder inside an existing data folder gives the file-not-written message, with
    // the path in native separators.
    dlg().erwarteMeldung(dialoge::Antwort::OK, "Die Datei \"" +
                                                   QDir::toNativeSeparators(datei("fehlt/QR.jpg")) +
                                                   "\" konnte nicht geschrieben werden.");
    EXPECT_FALSE(ErzeugeQRCode(text, datei("fehlt/QR.jpg")));
    // Points the data folder to a path that does not exist, ending in a separator as the message
    // shows it.
    zustand().Datenpfad = datei("weg") + QDir::separator();
    dlg().erwarteMeldung(dialoge::Antwort::OK,
                         "Kein Zugriff auf den Datenordner " + QDir::toNativeSeparators(zustand().Datenpfad));
    EXPECT_FALSE(ErzeugeQRCode(text, zustand().Datenpfad + "QR_Test.jpg"));
    ASSERT_EQ(dlg().aufzeichnung().size(), 2u);
    // Exactly two messages, and neither mentions a library, so a failed save is never reported as
    // a missing QR library.
    for (const auto& m : dlg().aufzeichnung()) EXPECT_FALSE(m.text.contains("Bibliothek"));
    // The failed save must not create the missing data folder.
    EXPECT_FALSE(QFileInfo::exists(zustand().Datenpfad));
}
