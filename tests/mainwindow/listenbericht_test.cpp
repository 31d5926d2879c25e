// The list report: column scaling, cells cut to their columns, paging with repeated heads, the signed
// variant.
#include <QStandardItemModel>
#include <QTableView>

#include <gtest/gtest.h>

#include "core/fenster.h"
#include "core/programmzustand.h"
#include "mainwindow/listenbericht.h"
#include "mainwindow/listendienste.h"
#include "platform/druck.h"
#include "support/druckaufzeichnung.h"
#include "support/fixture.h"
#include "support/mitternacht.h"
#include "support/pdfwerkzeuge.h"

namespace {

// Fixture for the list report: builds sample tables and finds printed texts and their positions on
// the pages of a finished document.
class ListenberichtTest : public ZavevozTest {
  protected:
    // Three columns with weights 1, 1000 and 3000, the first being the key column, and rows
    // numbered from 1 holding "Kunde i" and "Wien i"; zero rows gives a table of heads only.
    static Listentabelle liste(int zeilen) {
        Listentabelle l;
        l.spalten = {
            {QStringLiteral("id"), 1}, {QStringLiteral("Name"), 1000}, {QStringLiteral("Ort"), 3000}};
        for (int i = 1; i <= zeilen; ++i)
            l.zeilen.push_back(
                {QString::number(i), QStringLiteral("Kunde %1").arg(i), QStringLiteral("Wien %1").arg(i)});
        return l;
    }
    // Texts of a page with their positions (cm).
    static std::vector<std::pair<QString, QPointF>> texte(const druck::Dokument& d, int seite) {
        std::vector<std::pair<QString, QPointF>> liste;
        // Pages are counted from 1 here; at() throws for a page past the end. Every line of a text
        // object gets the object's top-left corner, so a second line reports the box position, not
        // its own.
        for (const auto& o : d.Seiten().seiten.at(static_cast<std::size_t>(seite - 1)).objekte)
            if (const auto* t = std::get_if<druck::Textobjekt>(&o))
                for (const auto& z : t->zeilen)
                    liste.emplace_back(z.text, QPointF(t->box.left(), t->box.top()));
        return liste;
    }
    // Gives the position of the first text equal to the given one; a missing text records a
    // non-fatal failure and returns (0, 0) so the test can go on.
    static QPointF ort(const druck::Dokument& d, int seite, const QString& text) {
        for (const auto& [t, p] : texte(d, seite))
            if (t == text) return p;
        ADD_FAILURE() << "nicht gefunden: " << text.toStdString();
        return {};
    }
    // Matches whole texts of the page's list, so "1" is not found inside "Seite 1".
    static bool hat(const druck::Dokument& d, int seite, const QString& text) {
        return d.Seiten().texte(seite - 1).contains(text);
    }
};

}  // namespace

TEST_F(ListenberichtTest, ColumnsAreScaledTo280MillimetresWithoutTheKeyColumn) {
    // The key column's weight still counts in the sum: 280 × 1000 / 4001 ≈ 69.98 rounds to 70 and
    // 280 × 3000 / 4001 ≈ 209.9 to 210, and only the two printed widths are returned.
    EXPECT_EQ(Spaltenbreiten(liste(0).spalten), (std::vector<int>{70, 210}));
    // Halves go to the even number: 1 : 1 of 280 mm over three columns of which one counts 0.
    EXPECT_EQ(Spaltenbreiten({{QStringLiteral("id"), 0}, {QStringLiteral("a"), 1}, {QStringLiteral("b"), 1}}),
              (std::vector<int>{140, 140}));
    EXPECT_EQ(Spaltenbreiten({{QStringLiteral("a"), 2},
                              {QStringLiteral("b"), 1},
                              {QStringLiteral("c"), 1},
                              {QStringLiteral("d"), 4}}),
              (std::vector<int>{35, 35, 140}));  // 70, 35, 35, 140: the first is not printed

    druck::Dokument d;
    // Columns start at the 1 cm margin; Name is 70 mm wide, so Ort begins at 8 cm. The page is
    // landscape A4, 29.7 × 21 cm.
    ErstelleListenbericht(d, liste(1), QStringLiteral("Kundenansicht"), false, {});
    EXPECT_DOUBLE_EQ(ort(d, 1, QStringLiteral("Kunde 1")).x(), 1.0);
    EXPECT_DOUBLE_EQ(ort(d, 1, QStringLiteral("Wien 1")).x(), 8.0);
    EXPECT_DOUBLE_EQ(ort(d, 1, QStringLiteral("Name")).x(), 1.0);
    // Neither the key column's caption nor its cell value "1" is printed.
    EXPECT_FALSE(hat(d, 1, QStringLiteral("id")));
    EXPECT_FALSE(hat(d, 1, QStringLiteral("1")));  // key column
    EXPECT_DOUBLE_EQ(d.PageWidth(), 29.7);
    EXPECT_DOUBLE_EQ(d.PageHeight(), 21.0);
    // The first object of page 1 is the title, set in bold Verdana 12.
    const auto& titel = std::get<druck::Textobjekt>(d.Seiten().seiten[0].objekte.front());
    EXPECT_EQ(titel.schrift.name, QStringLiteral("Verdana"));
    EXPECT_EQ(titel.schrift.groesse, 12);
    EXPECT_TRUE(titel.schrift.fett);
}

TEST_F(ListenberichtTest, CellsAreCutToTheirColumnWithoutTrailingBlanks) {
    druck::Dokument d;
    // The document is opened with the body font, Verdana 7, so that TextBreite measures the way
    // the report prints.
    d.OpenDoc();
    d.FontName(QStringLiteral("Verdana"));
    d.FontSize(7);
    const QString lang = QStringLiteral("Sehr lange Bezeichnung eines Artikels mit Zubehör und Montage");
    // A column of 30 mm leaves 2.9 cm for the text, one millimetre less than the column.
    const QString zelle = FormatiereTabellenZelle(d, lang, 30);
    EXPECT_LT(zelle.size(), lang.size());
    EXPECT_TRUE(lang.startsWith(zelle));
    EXPECT_LE(d.TextBreite(zelle), 2.9);
    // The cut is the longest prefix that fits: one more character of the original passes 2.9 cm
    // (indexOf is 0 because the cell is a prefix).
    EXPECT_GT(d.TextBreite(lang.left(lang.indexOf(zelle) + zelle.size() + 1)), 2.9);
    // Trailing blanks are dropped, a CR LF pair becomes one space, and a width of zero gives an
    // empty cell.
    EXPECT_EQ(FormatiereTabellenZelle(d, QStringLiteral("ab   "), 30), QStringLiteral("ab"));
    EXPECT_EQ(FormatiereTabellenZelle(d, QStringLiteral("a\r\nb"), 30), QStringLiteral("a b"));
    EXPECT_EQ(FormatiereTabellenZelle(d, QStringLiteral("abc"), 0), QString());
}

TEST_F(ListenberichtTest, WrappedCellsFitTheirColumnAndGiveTheWholeText) {
    druck::Dokument d;
    d.OpenDoc();
    d.FontName(QStringLiteral("Verdana"));
    d.FontSize(7);
    struct Fall {
        const char* text;
        int breite;
        const char* verbinder;  // between the lines when they are joined again
    };
    // Texts without blanks are split inside the word and joined again with nothing; the sentence
    // breaks at its blanks, which drop out, so it is joined with one space.
    const Fall faelle[] = {
        {"_R1-AT1_KASSE-01_2024-00123_2024-03-05T10:15:30_0,00_1234567,89_0,00_U2FsdGVkX19pQ3Vt", 25, ""},
        {"https://rksv.example.at/beleg?kasse=KASSE-01&nummer=2024-00123", 20, ""},
        {"Anzahlung Rechnung RE2024000123 Tischlerei Obermüller & Partner GmbH", 30, " "},
        {"AAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAA", 12,
         ""},
        {"kurz", 30, ""},
    };
    for (const Fall& f : faelle) {
        const QStringList zeilen = UmbrocheneTabellenZelle(d, QString::fromUtf8(f.text), f.breite);
        ASSERT_FALSE(zeilen.isEmpty()) << f.text;
        // Each line must fit the column less one millimetre: 25 mm allows 2.4 cm.
        for (const QString& z : zeilen) EXPECT_LE(d.TextBreite(z), (f.breite - 1) / 10.0) << z.toStdString();
        // Joining the lines gives the whole text back, so wrapping loses and adds no character.
        EXPECT_EQ(zeilen.join(QString::fromUtf8(f.verbinder)).toStdString(), f.text);
    }
    EXPECT_EQ(UmbrocheneTabellenZelle(d, QStringLiteral("kurz"), 30), QStringList({"kurz"}));
    // At 25 mm the first case needs more than two lines, so a split is not just a single break.
    EXPECT_GT(UmbrocheneTabellenZelle(d, QString::fromUtf8(faelle[0].text), 25).size(), 2);
}

TEST_F(ListenberichtTest, ALastColumnUpToTheTablesEdgeStaysOnOneLine) {
    // The table ends at 290 mm, the page's right margin at 287 mm: a text that reaches the margin would wrap.
    Listentabelle l = liste(0);
    // Both the head and the cell of the last column are far wider than the space up to the table's
    // edge.
    l.spalten.back().titel = QStringLiteral("Ort und eine sehr lange Überschrift der letzten Spalte ") +
                             QString(200, QLatin1Char('W'));
    l.zeilen.push_back({QStringLiteral("1"), QStringLiteral("Kunde"), QString(300, QLatin1Char('W'))});
    druck::Dokument d;
    ErstelleListenbericht(d, l, QStringLiteral("Kundenansicht"), false, {});
    int letzteSpalte = 0;
    for (const auto& o : d.Seiten().seiten.at(0).objekte)
        if (const auto* t = std::get_if<druck::Textobjekt>(&o)) {
            // Every text object on the page keeps exactly one line, so nothing wraps.
            EXPECT_EQ(t->zeilen.size(), 1u) << t->zeilen.front().text.toStdString();
            // Only the Ort column starts at 8 cm; its texts must end by 28.7 cm, the right margin.
            if (t->box.left() == 8.0) {
                ++letzteSpalte;
                EXPECT_LE(t->box.left() + d.TextBreite(t->zeilen.front().text), 28.7);
            }
        }
    EXPECT_EQ(letzteSpalte, 2) << "the head and the row of the last column are printed";
}

TEST_F(ListenberichtTest, ARowCrossing190MillimetresEndsThePageAndTheHeadsRepeat) {
    druck::Dokument d;
    // 120 rows fill at least three pages, each with its own page number.
    ErstelleListenbericht(d, liste(120), QStringLiteral("Kundenansicht"), false, {});
    ASSERT_GE(d.PageCount(), 3);
    EXPECT_TRUE(hat(d, 1, QStringLiteral("Seite 1")));
    EXPECT_TRUE(hat(d, 2, QStringLiteral("Seite 2")));
    // The height of one body line, measured on a separate document with the report's Verdana 7.
    const double zeile = [&] {
        druck::Dokument m;
        m.OpenDoc();
        m.FontName(QStringLiteral("Verdana"));
        m.FontSize(7);
        return m.Zeilenhoehe();
    }();
    // The last row of page 1 ends below 19 cm, the one before it did not; page 2 goes on with the next row.
    int letzte = 0;
    // Rows run in order, so the highest number found on page 1 is its last row.
    for (int i = 1; i <= 120; ++i)
        if (hat(d, 1, QStringLiteral("Kunde %1").arg(i))) letzte = i;
    // Positions are the tops of the boxes; adding one line height gives the row's bottom edge.
    const double unten = ort(d, 1, QStringLiteral("Kunde %1").arg(letzte)).y() + zeile;
    // The row that crosses 19 cm stays on page 1 and ends it: it starts at or above 19 cm and ends
    // below it.
    EXPECT_GT(unten, 19.0);
    EXPECT_LE(unten - zeile, 19.0);
    EXPECT_TRUE(hat(d, 2, QStringLiteral("Kunde %1").arg(letzte + 1)));
    // Page 2 repeats the title and both captions, and its captions sit at the same height as on
    // page 1.
    for (const char16_t* kopf : {u"Kundenansicht", u"Name", u"Ort"})
        EXPECT_TRUE(hat(d, 2, QString::fromUtf16(kopf)));
    EXPECT_DOUBLE_EQ(ort(d, 2, QStringLiteral("Name")).y(), ort(d, 1, QStringLiteral("Name")).y());
    // No page of heads alone at the end.
    EXPECT_TRUE(hat(d, d.PageCount(), QStringLiteral("Kunde 120")));

    // An extra text moves the table by one 7 pt line and 5 mm, on every page.
    druck::Dokument z;
    // Same table with an extra text under the title.
    ErstelleListenbericht(z, liste(120), QStringLiteral("Kassenbuch"), false,
                          QStringLiteral("Muster GmbH, Wien"));
    // On pages 1 and 2 the heads move down by exactly one body line plus 0.5 cm.
    for (int s = 1; s <= 2; ++s)
        EXPECT_NEAR(ort(z, s, QStringLiteral("Name")).y() - ort(d, s, QStringLiteral("Name")).y(),
                    zeile + 0.5, 1e-9);
    EXPECT_TRUE(hat(z, 2, QStringLiteral("Muster GmbH, Wien")));
}

// A report of 150 rows while midnight passes between any two readings of the clock: every page head shows one
// day.
TEST_F(ListenberichtTest, SeitenkoepfeUeberMitternachtSindEinTag) {
    Mitternachtsuhr uhr;
    druck::Dokument d;
    ErstelleListenbericht(d, liste(150), QStringLiteral("Kundenansicht"), false, {});
    ASSERT_GE(d.PageCount(), 3);
    QStringList texte;
    for (int s = 0; s < d.PageCount(); ++s) texte += d.Seiten().texte(s);
    // All dates read from the texts of every page must give a single day.
    const std::set<QDate> tage = uhr.tageAb(0, texte);
    EXPECT_EQ(tage.size(), 1u) << Tagestext(tage).toStdString();
    const QString tag = (*tage.begin()).toString(QStringLiteral("dd.MM.yyyy"));
    // Each page shows that day in the form dd.MM.yyyy.
    for (int s = 1; s <= d.PageCount(); ++s) EXPECT_TRUE(hat(d, s, tag)) << s;
}

TEST_F(ListenberichtTest, EmptyListAndCellsWithSeparators) {
    druck::Dokument d;
    ErstelleListenbericht(d, liste(0), QStringLiteral("Artikelansicht"), false, {});
    EXPECT_EQ(d.PageCount(), 1);
    EXPECT_EQ(d.Seiten().texte(0).size(), 5);  // title, date, page, two captions
    // The empty report still carries exactly one line object.
    ASSERT_EQ(
        std::count_if(d.Seiten().seiten[0].objekte.begin(), d.Seiten().seiten[0].objekte.end(),
                      [](const druck::Objekt& o) { return std::holds_alternative<druck::Linienobjekt>(o); }),
        1);

    Listentabelle l = liste(0);
    l.zeilen.push_back({QStringLiteral("1"), QStringLiteral("A | B"), QStringLiteral("Wien")});
    // The same document is used again for a report with one row whose name holds the " | "
    // separator.
    ErstelleListenbericht(d, l, QStringLiteral("Artikelansicht"), false, {});
    EXPECT_DOUBLE_EQ(ort(d, 1, QStringLiteral("Wien")).x(), 8.0);  // "|" stays inside its cell
}

TEST_F(ListenberichtTest, SignedReportRegistersOnceAndPrintsTheSignature) {
    auto& z = zustand();
    QStringList registriert;
    // Stands in for the registration: records each title, leaves a link and a QR text in the
    // program state and reports success.
    OeffnerErsatz ersatz(NullbelegRegistrieren(), [&](const QString& tn) {
        registriert << tn;
        zustand().FiskalLink = QStringLiteral("https://beleg.example/abc");
        zustand().FiskalQRText = QStringLiteral("_R1-AT1_K1_42_2024-03-05T10:00:00_0,00_€");
        return true;
    });
    // Fiscal function on with QR code and till number; the company name has CR LF between its
    // lines.
    z.EFSTAAktiv = Wahr;
    z.EFSTAQRCode = Wahr;
    z.EFSTAKassennummer = QStringLiteral("K1");
    z.EFSTAFirmierung = QStringLiteral("Muster GmbH\r\nHauptstraße 1\r\n1010 Wien");
    druck::Dokument d;
    ErstelleListenbericht(d, liste(3), QStringLiteral("Tagesbericht vom 05. März 2024"), true, {});
    // One registration, under the report's title.
    EXPECT_EQ(registriert, QStringList{QStringLiteral("Tagesbericht vom 05. März 2024")});
    // The link and the till number are printed together in one text, and the company lines are
    // joined with ", ".
    EXPECT_TRUE(hat(d, 1, QStringLiteral("https://beleg.example/abc | Kasse:K1")));
    EXPECT_TRUE(hat(d, 1, QStringLiteral("Muster GmbH, Hauptstraße 1, 1010 Wien")));
    const druck::Strichcodeobjekt* qr = nullptr;
    // The last barcode object on page 1 is kept.
    for (const auto& o : d.Seiten().seiten[0].objekte)
        if (const auto* s = std::get_if<druck::Strichcodeobjekt>(&o)) qr = s;
    ASSERT_TRUE(qr);
    // The QR code is a 3.5 cm square at the left margin.
    EXPECT_DOUBLE_EQ(qr->box.width(), 3.5);
    EXPECT_DOUBLE_EQ(qr->box.height(), 3.5);
    EXPECT_DOUBLE_EQ(qr->box.left(), 1.0);
    const QString pdf = datei(QStringLiteral("tagesbericht.pdf"));
    ASSERT_TRUE(d.WriteDoc(pdf));
    // Page 1 is written to PDF and rasterised at 200 dpi; the codes read from the given area must
    // include the QR text, prefixed "QR-Code:".
    EXPECT_TRUE(LiesBarcodes(PdfAlsPng(pdf, 1, 200, QRectF(0, 0, 8, 10)))
                    .contains(QStringLiteral("QR-Code:") + z.FiskalQRText));

    // Without QR: an empty line and the link; a failed signature device says so.
    z.EFSTAQRCode = Falsch;
    // The failure label is printed on two lines; the last three texts of the page are those two
    // lines and then the link.
    z.FiskalLabel = QStringLiteral("Sicherheitseinrichtung ausgefallen");
    ErstelleListenbericht(d, liste(3), QStringLiteral("Tagesbericht"), true, {});
    const QStringList texte = d.Seiten().texte(0);
    EXPECT_EQ(texte.mid(texte.size() - 3),
              (QStringList{QStringLiteral("Sicherheitseinrichtung"), QStringLiteral("ausgefallen"),
                           QStringLiteral("https://beleg.example/abc")}));

    // A signature that would run off the paper starts a page.
    z.EFSTAQRCode = Wahr;
    z.FiskalLabel.clear();
    // With 52 rows and the signature, no page may use more than 20 cm of height.
    ErstelleListenbericht(d, liste(52), QStringLiteral("Tagesbericht"), true, {});
    for (int s = 1; s <= d.PageCount(); ++s)
        EXPECT_LE(d.Seiten().seiten[static_cast<std::size_t>(s - 1)].belegteHoehe(), 20.0);

    // Not registered (no answer, or another registration running): printed unsigned, without the values
    // another registration left behind.
    {
        // A registration that answers false.
        OeffnerErsatz belegt(NullbelegRegistrieren(), [](const QString&) { return false; });
        z.EFSTAQRCode = Falsch;
        ErstelleListenbericht(d, liste(3), QStringLiteral("Tagesbericht"), true, {});
        const QStringList t = d.Seiten().texte(0);
        // Unregistered, the failure text appears and the link left in the state by the earlier
        // registration is not printed.
        EXPECT_TRUE(t.contains(QStringLiteral("ausgefallen")));
        EXPECT_FALSE(t.contains(QStringLiteral("https://beleg.example/abc")));
        z.EFSTAQRCode = Wahr;
        ErstelleListenbericht(d, liste(3), QStringLiteral("Tagesbericht"), true, {});
        EXPECT_FALSE(hat(d, 1, QStringLiteral("https://beleg.example/abc | Kasse:K1")));
        // With the QR code on, the line is still printed, with an empty link before " | Kasse:K1".
        EXPECT_TRUE(hat(d, 1, QStringLiteral(" | Kasse:K1")));
    }

    // Fiscal function off: nothing registered, nothing added.
    z.EFSTAAktiv = Falsch;
    registriert.clear();
    // With the fiscal function off, the registration is never called and no signature line is
    // printed.
    ErstelleListenbericht(d, liste(3), QStringLiteral("Tagesbericht"), true, {});
    EXPECT_TRUE(registriert.isEmpty());
    EXPECT_FALSE(hat(d, 1, QStringLiteral("https://beleg.example/abc | Kasse:K1")));
}

TEST_F(ListenberichtTest, PrintsOnThePrinterPickedAndEndsQuietlyOnCancel) {
    Druckaufzeichnung druck;
    // Installs the list services so that ListeDrucken() reaches the printing code.
    InstalliereListendienste();
    // No printer chosen: the call returns false and no job is recorded.
    dlg().erwarteDruckerwahl(std::nullopt);
    EXPECT_FALSE(ListeDrucken()(liste(5), QStringLiteral("Kundenansicht"), false, {}));
    EXPECT_TRUE(druck.auftraege().empty());

    // Printer "Büro" with two copies; exactly one job carries both, and its pages hold the last
    // row.
    dialoge::Druckerwahl wahl;
    wahl.drucker = QStringLiteral("Büro");
    wahl.kopien = 2;
    dlg().erwarteDruckerwahl(wahl);
    EXPECT_TRUE(ListeDrucken()(liste(5), QStringLiteral("Kundenansicht"), false, {}));
    ASSERT_EQ(druck.auftraege().size(), 1u);
    EXPECT_EQ(druck.auftraege()[0].auftrag.drucker, QStringLiteral("Büro"));
    EXPECT_EQ(druck.auftraege()[0].auftrag.kopien, 2);
    EXPECT_TRUE(druck.auftraege()[0].seiten.texte(0).contains(QStringLiteral("Kunde 5")));
}

TEST_F(ListenberichtTest, AFailingPrinterIsReported) {
    // Recorder built with false, and a message containing "nicht gedruckt" is expected and
    // confirmed with OK.
    Druckaufzeichnung druck(false);
    dlg().erwarteDruckerwahl(dialoge::Druckerwahl{});
    dlg().erwarteMeldung(dialoge::Antwort::OK, QStringLiteral("nicht gedruckt"));
    EXPECT_FALSE(DruckeListView(liste(1), QStringLiteral("Kundenansicht"), false, {}));
}

TEST_F(ListenberichtTest, PdfOfTheReportHoldsItsText) {
    druck::Dokument d;
    // 200 rows; the PDF must have as many pages as the document, and page 2 holds its page number
    // and the title.
    ErstelleListenbericht(d, liste(200), QStringLiteral("Kundenansicht"), false, {});
    const QString pdf = datei(QStringLiteral("liste.pdf"));
    ASSERT_TRUE(d.WriteDoc(pdf));
    EXPECT_EQ(PdfSeitenzahl(pdf), d.PageCount());
    const QString text = PdfText(pdf, 2);
    EXPECT_TRUE(text.contains(QStringLiteral("Seite 2")));
    EXPECT_TRUE(text.contains(QStringLiteral("Kundenansicht")));
    const auto groessen = PdfSeitengroessen(pdf);
    // The PDF page keeps the 29.7 cm width within 0.02.
    EXPECT_NEAR(groessen.at(0).width(), 29.7, 0.02);
}

TEST_F(ListenberichtTest, ContentsOfAListViewWithItsWidths) {
    QStandardItemModel modell(2, 3);
    modell.setHorizontalHeaderLabels({QStringLiteral("id"), QStringLiteral("Name"), QStringLiteral("Ort")});
    modell.setItem(0, 1, new QStandardItem(QStringLiteral("Müller")));
    modell.setItem(1, 2, new QStandardItem(QStringLiteral("Graz")));
    QTableView ansicht;
    ansicht.setModel(&modell);
    // The hidden key column reads as width 0; the others take their pixel widths.
    ansicht.setColumnHidden(0, true);
    ansicht.setColumnWidth(1, 120);
    ansicht.setColumnWidth(2, 60);
    const Listentabelle l = ListentabelleAus(modell, ansicht.horizontalHeader());
    ASSERT_EQ(l.spalten.size(), 3u);
    EXPECT_EQ(l.spalten[0].breite, 0);
    EXPECT_EQ(l.spalten[1].breite, 120);
    EXPECT_EQ(l.spalten[2].titel, QStringLiteral("Ort"));
    // Cells without an item become empty strings, so every row keeps three fields.
    EXPECT_EQ(l.zeilen.at(0), (QStringList{QString(), QStringLiteral("Müller"), QString()}));
    EXPECT_EQ(l.zeilen.at(1).at(2), QStringLiteral("Graz"));
    // 120 : 60 of 280 mm gives 186.67 → 187 and 93.33 → 93; the key column's width of 0 adds
    // nothing.
    EXPECT_EQ(Spaltenbreiten(l.spalten), (std::vector<int>{187, 93}));
}
