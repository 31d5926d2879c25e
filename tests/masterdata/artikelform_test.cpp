/*
 * Drives the article editor window through the Artikelform fixture: opening new and stored
 * articles, reading and changing its boxes, saving, refusing bad input, moving between pages,
 * taking pictures dropped on its slots, and listing movements and purchase history. A test opens
 * the editor with oeffne(), acts on widgets found by object name, saves with speichern() and reads
 * the stored row back with zeile(). Some tests instead query the file directly through the
 * SQLCipher shell in ausDerSchale. Message boxes are scripted in advance with
 * dlg().erwarteMeldung. Several tests fill the program state's shared arrays first, to check that
 * the editor leaves what another owner loaded.
 */
#include <QAccessible>
#include <QBuffer>
#include <QCheckBox>
#include <QComboBox>
#include <QDateTime>
#include <QDialog>
#include <QDir>
#include <QDropEvent>
#include <QGroupBox>
#include <QImage>
#include <QImageWriter>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTextEdit>
#include <QToolButton>
#include <QTreeWidget>
#include <QUrl>
#include <QWindow>

#include "core/einstellungsspeicher.h"
#include "core/fenster.h"
#include "core/listenfeld.h"
#include "core/steuerelemente.h"
#include "datastore/belege.h"
#include "datastore/bestellungen.h"
#include "masterdata/artikelbilder.h"
#include "masterdata/artikelpreisseite.h"
#include "masterdata/artikelstuecklistenseite.h"
#include "masterdata/bildfeld.h"
#include "masterdata/fenster_installieren.h"
#include "masterdata/stueckliste.h"
#include "masterdata/zavevoz_artikelform.h"
#include "support/fiskaldienst.h"
#include "support/gifdatei.h"
#include "support/rohrwache.h"
#include "support/sqlcipherschale.h"

#include "artikelformtest.h"
#include "support/mitternacht.h"

namespace {

using dialoge::Antwort;

}  // namespace

TEST_F(Artikelform, NeuerArtikel) {
    oeffne();
    // The title is "Artikel bearbeiten: " + number + " " + description. With both empty it ends in
    // two spaces: the one after the colon and the one between the parts.
    EXPECT_EQ(f->windowTitle(), "Artikel bearbeiten:  ");
    // A new article's number box is editable. For a stored article it starts locked.
    EXPECT_TRUE(text("Text2")->isEnabled());
    for (const char* leer : {"Text2", "Text4", "Text8", "Text9", "Text22", "Text25", "Text7", "Text5(0)"})
        EXPECT_EQ(text(leer)->text(), QString()) << leer;
    // Amount and weight boxes show three decimals, and whole-number boxes show "0". The tier
    // thresholds of row 4 default to 5, 10 and 20, the same values that are later stored in
    // infotext1 as "000005000010000020".
    for (const auto& [name, wert] : std::vector<std::pair<const char*, const char*>>{{"Text3", "0,000"},
                                                                                     {"Text11", "0,000"},
                                                                                     {"Text14(0)", "0,000"},
                                                                                     {"Text17(3)", "0,000"},
                                                                                     {"Text13", "0"},
                                                                                     {"Text1", "0"},
                                                                                     {"Text19", "0"},
                                                                                     {"Text10", "0"},
                                                                                     {"Text12", "0"},
                                                                                     {"Text6", "0"},
                                                                                     {"Text15(4)", "5"},
                                                                                     {"Text16(4)", "10"},
                                                                                     {"Text17(4)", "20"},
                                                                                     {"Text23", "0,00"}})
        EXPECT_EQ(text(name)->text(), wert) << name;
    for (const char* c : {"Check1", "Check2", "Check3", "Check4", "Check5", "Check6"})
        EXPECT_FALSE(check(c)->isChecked()) << c;
    // These boxes only appear when settings or stored values call for them. A stored article shows
    // them in VorhandenerArtikelFuelltJedesFeld.
    for (const char* versteckt :
         {"Text13", "Text1", "Label15", "Label2", "Text25", "Label25", "Frame7", "Frame6"})
        EXPECT_TRUE(kind<QWidget>(versteckt)->isHidden()) << versteckt;
    EXPECT_TRUE(kind<QGroupBox>("Frame5")->isHidden()) << "gross price switched off";
    EXPECT_EQ(combo("Combo6")->text(), QString());
    // Each group entry is its code padded to four characters, then " | " and the name: "WZ"
    // becomes "WZ   | Werkzeug", and "ELEK" already fills all four.
    EXPECT_EQ(combo("Combo6")->count(), 4);
    EXPECT_EQ(combo("Combo6")->itemText(0), "WZ   | Werkzeug");
    EXPECT_EQ(combo("Combo6")->itemText(2), "ELEK | Elektro");
    EXPECT_EQ(combo("Combo1")->count(), 7);
    EXPECT_EQ(combo("Combo4")->text(), "9");
    EXPECT_EQ(combo("Combo5")->text(), "Verdana");
    // Combo2 lists supplier names and Combo3 their numbers at the same index. Only customers
    // marked as suppliers are listed.
    EXPECT_EQ(combo("Combo2")->count(), 2) << "suppliers only";
    EXPECT_EQ(combo("Combo3")->itemText(1), "L-200");
    EXPECT_EQ(combo("Combo2")->itemText(1), "Alu Import KG");
    EXPECT_EQ(kind<QLabel>("Label21")->text(), "Kundenpreis");
    // On the first page the back button is disabled and the forward button enabled.
    EXPECT_FALSE(knopf("Command4")->isEnabled());
    EXPECT_TRUE(knopf("Command2")->isEnabled());
}

TEST_F(Artikelform, JedesEingabefeldHatEinenNamen) {
    oeffne();
    QStringList namen;
    for (QWidget* w : f->findChildren<QWidget*>()) {
        // A widget counts as an input if it is a line edit, combo box, text editor, button or item
        // view.
        const bool eingabe = qobject_cast<QLineEdit*>(w) || qobject_cast<QComboBox*>(w) ||
                             qobject_cast<QTextEdit*>(w) || qobject_cast<QPlainTextEdit*>(w) ||
                             qobject_cast<QAbstractButton*>(w) || qobject_cast<QAbstractItemView*>(w);
        // Unnamed widgets and Qt's own "qt_" children carry no name to check, so they are skipped.
        if (!eingabe || w->objectName().isEmpty() || w->objectName().startsWith("qt_")) continue;
        // A combo box's inner line edit is skipped, because the combo box itself carries the name.
        if (qobject_cast<QLineEdit*>(w) && qobject_cast<QComboBox*>(w->parentWidget())) continue;
        namen << w->objectName();
        QAccessibleInterface* a = QAccessible::queryAccessibleInterface(w);
        ASSERT_NE(a, nullptr);
        // The accessible name must have text after trimming; a name of blanks fails.
        EXPECT_FALSE(a->text(QAccessible::Name).trimmed().isEmpty()) << w->objectName().toStdString();
    }
    // findChild covers named widgets outside the input kinds above, such as picture boxes, so each
    // listed name only has to exist.
    for (const char* name :
         {"Text2", "Combo6", "Text14(3)", "Text5(2)", "Image1(0)", "ListView4", "Command24"})
        EXPECT_TRUE(namen.contains(name) || f->findChild<QWidget*>(name)) << name;
    // Each name that occurs more than once is collected a single time, so the failure message
    // lists each duplicate once.
    const QStringList doppelt = [&] {
        QStringList d;
        for (const QString& n : namen)
            if (namen.count(n) > 1 && !d.contains(n)) d << n;
        return d;
    }();
    EXPECT_TRUE(doppelt.isEmpty()) << doppelt.join(", ").toStdString();
}

TEST_F(Artikelform, VorhandenerArtikelFuelltJedesFeld) {
    ArtikelSatz a = voll();
    // Group AB has a tax rate of 0, which is what the red label below shows.
    a.warengruppe = "AB";
    a.infowert2 = 5;
    schreibeArtikel({a});
    // These three settings show the gross price box, fill the watermark box and tick Check7.
    SchreibeEinstellung(AnwendungZavevoz, AbschnittDeduziz, "BruttoArtikelPreisZeigen", "1");
    SchreibeEinstellung(AnwendungZavevoz, AbschnittDeduziz, "Wasserzeichen", QStringLiteral("© Muster"));
    SchreibeEinstellung(AnwendungZavevoz, AbschnittDeduziz, "KNBMZ", "1");
    // A rate of 10 is written into the working article before opening. Loading overwrites it with
    // the stored group's 0, so the label reads 0,00 %.
    zustand().GeladeneArtikel[Programmzustand::Arbeitsartikel].steuersatz = 10;  // loaded over
    // The article is opened by a lower-case number. The title shows the stored "WK-4711", so the
    // lookup ignores case.
    oeffne("wk-4711");

    EXPECT_EQ(f->windowTitle(), "Artikel bearbeiten: WK-4711 Werkzeugkoffer Profi 120-teilig");
    // A stored article's number starts locked.
    EXPECT_FALSE(text("Text2")->isEnabled());
    for (const auto& [name, wert] :
         std::vector<std::pair<const char*, QString>>{{"Text2", "WK-4711"},
                                                      {"Text4", "Werkzeugkoffer Profi 120-teilig"},
                                                      {"Text8", "ProTool PT-120 Alu"},
                                                      {"Text3", "4,250"},
                                                      {"Text9", "9001234567897"},
                                                      {"Text19", "24"},
                                                      {"Text13", "17"},
                                                      {"Text20", "17"},
                                                      {"Text1", "5"},
                                                      {"Text25", "Nachfolgemodell ab Mai"},
                                                      {"Text22", "Regal B3"},
                                                      {"Text14(0)", "149,900"},
                                                      {"Text17(1)", "95,250"},
                                                      {"Text14(2)", "99,123"},
                                                      {"Text11", "72,346"},
                                                      {"Text7", "PT120-A"},
                                                      {"Text10", "14"},
                                                      {"Text12", "10"},
                                                      {"Text15(4)", "3"},
                                                      {"Text16(4)", "12"},
                                                      {"Text17(4)", "100"},
                                                      {"Text23", "179,880"},
                                                      {"Text5(0)", "WK-4711_1.jpg"},
                                                      {"Text5(2)", ""},
                                                      {"Text6", "10"},
                                                      {"Text21", QStringLiteral("© Muster")},
                                                      {"Text18", "1,175"}})
        EXPECT_EQ(text(name)->text(), wert) << name;
    EXPECT_EQ(kind<QPlainTextEdit>("RichTextBox2")->toPlainText(), a.zusatztext);
    EXPECT_TRUE(kind<QTextEdit>("RichTextBox1")->toPlainText().startsWith("Robuster Alu-Koffer für"));
    EXPECT_EQ(combo("Combo1")->text(), QStringLiteral("Stück"));
    EXPECT_EQ(combo("Combo3")->text(), "L-100");
    EXPECT_EQ(combo("Combo2")->text(), QStringLiteral("Werkzeug Großhandel GmbH"));
    EXPECT_EQ(combo("Combo6")->text(), "AB   | Abgabenfrei");
    EXPECT_EQ(kind<QLabel>("Label27")->text(), "Steuersatz 0,00 %");
    // A rate of 0 is shown in red.
    EXPECT_TRUE(kind<QLabel>("Label27")->styleSheet().contains("255, 0, 0"));
    for (const char* c : {"Check1", "Check2", "Check3", "Check4", "Check5", "Check7"})
        EXPECT_TRUE(check(c)->isChecked()) << c;
    // Check6 is ticked only by an infowert2 of 1. A value of 5 leaves it clear.
    EXPECT_FALSE(check("Check6")->isChecked()) << "infowert2 5 is an import template, not 1";
    for (const char* sichtbar : {"Text13", "Text1", "Text25", "Frame7", "Frame6", "Frame5"})
        EXPECT_FALSE(kind<QWidget>(sichtbar)->isHidden()) << sichtbar;
    // The stored parts list text is decoded into two tree entries and into Stuecklistenpositionen,
    // and the working article's own field is emptied.
    EXPECT_EQ(f->stuecklistenseite()->ListView2()->topLevelItemCount(), 2);
    EXPECT_EQ(zustand().GeladeneArtikel[Programmzustand::Arbeitsartikel].stueckliste, QString())
        << "decoded into the positions";
    EXPECT_EQ(zustand().Stuecklistenpositionen[1].artikelnummer.trimmed(), "SD-1");

    schliesse();
    // Closing the editor clears the parts list positions it filled in the shared state.
    EXPECT_TRUE(zustand().Stuecklistenpositionen[1].artikelnummer.isEmpty()) << "unloading empties them";
}

TEST_F(Artikelform, MitarbeitermodusUndEinkaufshistorie) {
    Programmzustand& z = zustand();
    // 25 purchase lines for other articles, with ek = 1000 + i / 4. For i = 4 that is 1001.
    for (int i = 1; i <= 25; ++i) {
        BestellungSatz b;
        b.artikelnummer = QStringLiteral("X-%1").arg(i);
        b.menge = i;
        b.ek = 1000 + i / 4.0;
        b.lieferscheindatum = DatumZeit::aus(QDate(2024, 3, 1).addDays(i));
        z.GeladeneBestellungen[i] = b;
    }
    z.AnzahlBestellungen = 25;
    // Mitarbeitermodus -1 hides the purchase figures, as the checks at the end show.
    z.Mitarbeitermodus = -1;
    oeffne();
    // Opening reads the history without touching the shared purchase lines or their count.
    EXPECT_EQ(z.AnzahlBestellungen, 25) << "the shared purchase lines stay whole";
    EXPECT_EQ(std::as_const(z.GeladeneBestellungen)[25].artikelnummer, "X-25");
    Listenfeld* liste = f->ListView1();
    // Ten of the 25 lines are listed, in array order. Row 0 is i = 1 (1 March + 1 day =
    // 02.03.2024, quantity 1), and row 3 is i = 4 with 1001 shown as "1.001,00".
    ASSERT_EQ(liste->zeilen(), 10);
    EXPECT_EQ(liste->text(0, 0), "02.03.2024");
    EXPECT_EQ(liste->text(0, 1), "1");
    EXPECT_EQ(liste->text(3, 2), "1.001,00");
    // The history list and the purchase price are hidden even though filled. The sale price boxes
    // stay visible.
    for (const char* versteckt : {"Text11", "Frame4", "ListView1", "Command6", "ListView4", "Label13"})
        EXPECT_TRUE(kind<QWidget>(versteckt)->isHidden()) << versteckt;
    EXPECT_FALSE(text("Text14(0)")->isHidden());
    EXPECT_FALSE(text("Text17(3)")->isHidden());
}

// A typed stock saved while midnight passes between any two readings of the clock: what the save writes (the
// stock journal's correction row) is of one day.
TEST_F(Artikelform, BestandUeberMitternachtIstEinTag) {
    schreibeArtikel({voll()});
    ErstelleLagerbewegungenDatenbank();
    // The clock in Mitternachtsuhr counts its readings; lesungen() below marks where the save
    // starts.
    Mitternachtsuhr uhr;
    oeffne("WK-4711");
    text("Text13")->setText("20");
    // setText alone does not emit textEdited. Emitting it by hand makes the editor treat the stock
    // as typed, so the save writes the stock journal's correction.
    emit text("Text13")->textEdited("20");
    // A snapshot of the data folder before the save. Geschrieben compares it with the folder
    // afterwards to list what the save wrote.
    const QSet<QString> vorher = Datenbestand(datenordner());
    const int start = uhr.lesungen();
    speichern();
    EXPECT_FALSE(offen());
    const QStringList geschrieben = Geschrieben(vorher, Datenbestand(datenordner()));
    const std::set<QDate> tage = uhr.tageAb(start, geschrieben);
    // All dates written after the save began must fall on one day. The failure message lists the
    // days and the files.
    ASSERT_EQ(tage.size(), 1u) << Tagestext(tage).toStdString() << "\n"
                               << geschrieben.join(u'\n').toStdString();
    EXPECT_EQ(ZahlVon(zeile("WK-4711").bestand), 20);
    // The stock journal file must be among the files written.
    EXPECT_TRUE(geschrieben.join(u' ').contains("Zavevoz_Lagerbewegungen.mdb"))
        << geschrieben.join(u'\n').toStdString();
}

TEST_F(Artikelform, GespeichertGeoeffnetGespeichertAendertNichts) {
    const ArtikelSatz original = voll();
    // Values the boxes cannot show as they are: more decimals than shown, a text longer than a line box
    // holds, a plain web text.
    ArtikelSatz roh = voll();
    roh.artikelnummer = "ROH-1";
    // Values beyond what the boxes show: five decimals where three are shown, a stock with
    // thousands, a 40,000-character text and a web text with a line break and angle brackets.
    roh.vk2 = 12.34567;
    roh.gewicht = 0.12345;
    roh.bestand = 1234567.125;
    roh.infotext2 = QString(40000, u'x');
    roh.webtext = "Zeile 1\nZeile 2 <keine Formatierung>";
    roh.aktiv = 0;
    roh.webbestand = 99;
    roh.infowert2 = 7;
    roh.infotext1 = "123";
    roh.lagerartikel = 0;
    schreibeArtikel({original, roh});

    // Each article is saved twice. The first save is compared with the article as written, and the
    // second with the result of the first.
    for (const ArtikelSatz& a : {original, roh}) {
        oeffne(a.artikelnummer);
        speichern();
        EXPECT_FALSE(offen());
        // A save, even one with nothing typed, sets StammdatenGeaendert to 1.
        EXPECT_EQ(zustand().StammdatenGeaendert, 1);
        schliesse();
        // A save with nothing typed writes nothing: not the change time, the active mark, the supplier mark
        // of another template, a tier text the boxes show as the default, nor the web stock.
        const ArtikelSatz erst = zeile(a.artikelnummer);
        EXPECT_EQ(unterschiede(a, erst), QStringList{}) << a.artikelnummer.toStdString();

        // The flag is reset so the second round starts from the same state.
        zustand().StammdatenGeaendert = 0;
        oeffne(a.artikelnummer);
        speichern();
        schliesse();
        const ArtikelSatz zweit = zeile(a.artikelnummer);
        EXPECT_EQ(unterschiede(erst, zweit), QStringList{}) << a.artikelnummer.toStdString();
    }
    // Neither save added a row.
    EXPECT_EQ(anzahlZeilen(), 2);
}

// A web text as an import or another program wrote it, in the editor's web text box: no picture it names is
// read (a named pipe, "/dev/zero"), 3,000 nested tables are shown bounded, and a save with nothing typed
// keeps the stored text whole.
TEST_F(Artikelform, WebtextAusDemImportLiestNichtsUndBleibtWieGespeichert) {
    QTemporaryDir ordner;
    // Rohrwache makes a named pipe in the temporary folder and reports through gelesen() whether
    // anything opened it.
    const Rohrwache rohr(ordner.path());
    const QString texte[] = {
        QStringLiteral("<p>Rohr <img src=\"%1\"> Ende</p>").arg(rohr.pfad()),
        QStringLiteral("<table><tr><td>x").repeated(3000) + QStringLiteral("innen"),
        QStringLiteral("<p>Null <img src=\"/dev/zero\"> Ende</p>"),
    };
    std::vector<ArtikelSatz> saetze;
    for (int i = 0; i < 3; ++i) {
        ArtikelSatz a = voll();
        a.artikelnummer = QStringLiteral("W-%1").arg(i);
        a.webtext = texte[i];
        saetze.push_back(a);
    }
    schreibeArtikel(saetze);
    for (int i = 0; i < 3; ++i) {
        oeffne(saetze[std::size_t(i)].artikelnummer);
        (void)f->RichTextBox1()->grab();
        ASSERT_FALSE(rohr.gelesen()) << "the picture's pipe was opened";
        const QString gezeigt = f->RichTextBox1()->toPlainText();
        // Text 1 must show all 3,000 "x" and the innermost word. The other two must show the text
        // after the picture.
        EXPECT_TRUE(i != 1 || (gezeigt.count(u'x') == 3000 && gezeigt.contains(QStringLiteral("innen"))))
            << i;
        EXPECT_TRUE(i == 1 || gezeigt.contains(QStringLiteral(" Ende"))) << i;
        speichern();
        schliesse();
        // The stored web text must be the exact text written, whatever the box made of it.
        EXPECT_EQ(zeile(saetze[std::size_t(i)].artikelnummer).webtext, texte[i]) << i;
    }
}

TEST_F(Artikelform, SpeichernNimmtDieFelder) {
    schreibeArtikel({voll()});
    oeffne("WK-4711");
    // Row 0 is typed as 10, 0, 9 and empty, and stored as 10, 10, 9, 9. A tier of 0 or an empty
    // tier takes the value of the tier before it, and the boxes show the filled values after the
    // save.
    ersetze(preise()->Text14(0), "10");
    ersetze(preise()->Text15(0), "0");
    ersetze(preise()->Text16(0), "9");
    ersetze(preise()->Text17(0), "");
    // Row 1 is typed as 10, 0, 0, 0 and stored as 10, 0, 0, 0, so zeros in this row are kept and
    // not filled.
    ersetze(preise()->Text14(1), "10");
    for (QLineEdit* l : {preise()->Text15(1), preise()->Text16(1), preise()->Text17(1)}) ersetze(l, "0");
    // The cleared box is stored as 0 and shows "0" after the save.
    text("Text1")->clear();
    // The leading whole number is taken and the words after it dropped: "36 Monate" → 36, "3 Tage"
    // → 3.
    ersetze(text("Text19"), "36 Monate");
    ersetze(text("Text10"), "3 Tage");
    ersetze(text("Text12"), "3");
    ersetze(text("Text4"), "Werkzeugkoffer Profi");
    // Both boxes start ticked for voll(), so the clicks clear them: infowert2 becomes 0 and
    // lagerartikel no.
    check("Check6")->click();
    check("Check3")->click();
    // Index 3 is BUCH, whose rate of 10 is stored as steuersatz.
    waehle(combo("Combo6"), 3);  // BUCH
    waehle(combo("Combo2"), 1);
    // Choosing the supplier name at index 1 selects the supplier number at the same index.
    EXPECT_EQ(combo("Combo3")->text(), "L-200") << "the boxes choose together";
    // The German thousands dot and decimal comma are read: "1.234,5" → 1234.5.
    ersetze(text("Text11"), "1.234,5");
    speichern();
    ASSERT_FALSE(offen());

    const ArtikelSatz s = zeile("WK-4711");
    EXPECT_EQ((std::array{ZahlVon(s.vk), ZahlVon(s.vk1), ZahlVon(s.vk2), ZahlVon(s.vk3)}),
              (std::array{10.0, 10.0, 9.0, 9.0}));
    EXPECT_EQ((std::array{ZahlVon(s.hek), ZahlVon(s.hek1), ZahlVon(s.hek2), ZahlVon(s.hek3)}),
              (std::array{10.0, 0.0, 0.0, 0.0}));
    EXPECT_EQ(preise()->Text15(0)->text(), "10") << "the box shows the filled tier";
    EXPECT_EQ(preise()->Text17(0)->text(), "9");
    EXPECT_EQ(ZahlVon(s.mindestbestand), 0);
    EXPECT_EQ(ZahlVon(s.webbestand), 0);
    EXPECT_EQ(text("Text1")->text(), "0");
    EXPECT_EQ(s.garantiemonate, 36);
    EXPECT_EQ(s.lieferzeit, 3);
    EXPECT_EQ(ZahlVon(s.lieferantbestellmenge), 3);
    EXPECT_EQ(ZahlVon(s.infowert2), 0);
    EXPECT_FALSE(s.lagerartikel.ja());
    EXPECT_EQ(s.warengruppe, "BUCH");
    EXPECT_EQ(ZahlVon(s.steuersatz), 10);
    EXPECT_EQ(s.lieferant, "L-200");
    EXPECT_EQ(s.lieferantenname, "Alu Import KG");
    EXPECT_EQ(ZahlVon(s.ek), 1234.5);
    EXPECT_EQ(s.bezeichnung, "Werkzeugkoffer Profi");
    // The fields the test did not touch keep their stored values.
    EXPECT_TRUE(s.aktiv.ja());
    EXPECT_EQ(s.stueckliste, voll().stueckliste);
}

TEST_F(Artikelform, NeuerArtikelFreieUndVergebeneNummer) {
    schreibeArtikel({voll()});
    // The clock is fixed, so the proposed number is predictable: group code, then yymmddhhmmss,
    // giving "ELEK" + "240305" + "140709".
    SetzeUhr([] { return QDateTime(QDate(2024, 3, 5), QTime(14, 7, 9)); });
    oeffne();
    waehle(combo("Combo6"), 2);  // ELEK
    EXPECT_EQ(text("Text2")->text(), "ELEK240305140709");
    EXPECT_EQ(kind<QLabel>("Label27")->text(), "Steuersatz 20,00 %");
    // A number already in the box is not replaced by a new proposal, but the rate follows the
    // group: AB's 0, shown in red.
    waehle(combo("Combo6"), 1);  // AB, rate 0
    EXPECT_EQ(text("Text2")->text(), "ELEK240305140709") << "a number in the box stays";
    EXPECT_EQ(ZahlVon(zustand().GeladeneArtikel[Programmzustand::Arbeitsartikel].steuersatz), 0);
    EXPECT_TRUE(kind<QLabel>("Label27")->styleSheet().contains("255, 0, 0"));

    // The number of an existing article: a warning on leaving the box, the refusal on saving.
    dlg().erwarteMeldung(Antwort::OK,
                         "Diese Artikelnummer existiert bereits - der Artikel 'WK-4711' wird nicht "
                         "überschrieben.");
    // Leaving the box trims the number to "WK-4711" and warns that this number exists.
    ersetze(text("Text2"), " WK-4711 ");
    text("Text4")->setFocus();
    EXPECT_EQ(text("Text2")->text(), "WK-4711");
    ersetze(text("Text4"), "Doppelt");
    // 3 marks the flag, so the test can see that the refused save left it alone.
    zustand().StammdatenGeaendert = 3;
    dlg().erwarteMeldung(Antwort::OK,
                         "Diese Artikelnummer wurde bereits vergeben!\r\nWählen Sie eine andere");
    speichern();
    // The refusal's message has its own title, read from the last recorded dialog.
    EXPECT_EQ(dlg().aufzeichnung().back().titel, "Artikelnummer bereits vorhanden!");
    EXPECT_TRUE(offen());
    EXPECT_EQ(zustand().StammdatenGeaendert, 3);
    EXPECT_EQ(zeile("WK-4711"), voll()) << "the stored article is untouched";
    EXPECT_EQ(anzahlZeilen(), 1);

    // A free number: no warning; the lock button of a new article locks the number and saves at once.
    ersetze(text("Text2"), "NEU-1");
    text("Text4")->setFocus();
    // On a new article the lock button locks the number and saves at once, without asking.
    kind<QToolButton>("Command24")->click();
    EXPECT_FALSE(offen());
    EXPECT_EQ(zustand().StammdatenGeaendert, 1);
    const ArtikelSatz neu = zeile("NEU-1");
    EXPECT_EQ(neu.bezeichnung, "Doppelt");
    EXPECT_EQ(neu.warengruppe, "AB");
    // The three default thresholds 5, 10 and 20 are stored as six-digit groups.
    EXPECT_EQ(neu.infotext1, "000005000010000020");
    EXPECT_TRUE(neu.aktiv.ja());
    EXPECT_EQ(anzahlZeilen(), 2);
}

namespace {

// Runs SQL on the article database file with its key through the SQLCipher shell, which bypasses
// the program's own reading. It returns the trimmed output, one line per row with columns joined
// by "|". A failed run adds a test failure.
QString ausDerSchale(const QString& sql) {
    const Schalenergebnis e =
        FuehreSqlcipherAus(Datenbankpfad(Dateien::Artikel), Datenbankschluessel(Dateien::Artikel), sql);
    EXPECT_TRUE(e.ok()) << e.fehler.toStdString();
    return e.ausgabe.trimmed();
}

}  // namespace

TEST_F(Artikelform, FreigegebeneNummerEinesAnderenArtikelsWirdAbgelehnt) {
    ArtikelSatz anderer = voll();
    anderer.artikelnummer = "WK-9999";
    anderer.bezeichnung = "Werkzeugkoffer klein";
    anderer.bestand = 3;
    schreibeArtikel({voll(), anderer});
    // Number, description, stock and change time of every row in rowid order, for comparing after
    // the refused attempts.
    const QString vorher = ausDerSchale(
        "SELECT artikelnummer, bezeichnung, printf('%g', bestand), "
        "letzteaenderung FROM artikel ORDER BY rowid;");
    oeffne("WK-4711");
    auto* schloss = kind<QToolButton>("Command24");
    // The unlock question is answered yes, so the number box becomes editable.
    dlg().erwarteMeldung(Antwort::Ja, "wirklich zum Ändern freigeben?");
    schloss->click();

    // WK-4711 renumbered to WK-9999, which another article holds: refused as for a new article.
    ersetze(text("Text2"), "WK-9999");
    zustand().StammdatenGeaendert = 3;
    dlg().erwarteMeldung(Antwort::OK, "Diese Artikelnummer wurde bereits vergeben!");
    // A click on the unlocked lock tries to save. It is refused because the number belongs to
    // WK-9999.
    schloss->click();
    ASSERT_TRUE(offen());
    EXPECT_EQ(dlg().aufzeichnung().back().titel, "Artikelnummer bereits vorhanden!");
    EXPECT_TRUE(text("Text2")->isEnabled()) << "the number stays free for a correction";
    EXPECT_EQ(zustand().StammdatenGeaendert, 3);
    // Neither row changed, down to the change time.
    EXPECT_EQ(ausDerSchale("SELECT artikelnummer, bezeichnung, printf('%g', bestand), letzteaenderung FROM "
                           "artikel ORDER BY rowid;"),
              vorher);
    // %g prints the other article's stock of 3 without decimals.
    EXPECT_TRUE(vorher.contains("WK-9999|Werkzeugkoffer klein|3|")) << vorher.toStdString();
    dlg().erwarteMeldung(Antwort::OK, "Diese Artikelnummer wurde bereits vergeben!");
    speichern();  // "Speichern" refuses the same way
    EXPECT_TRUE(offen());

    // Its own number in another spelling is no other article's: the article is saved under it.
    ersetze(text("Text2"), "wk-4711");
    schloss->click();
    EXPECT_FALSE(offen());
    EXPECT_EQ(ausDerSchale("SELECT artikelnummer, printf('%g', bestand) FROM artikel ORDER BY rowid;"),
              "wk-4711|17\nWK-9999|3");
}

TEST_F(Artikelform, WarengruppeRechnetDenBruttoUndDurchtabbenAendertKeinenPreis) {
    schreibeArtikel({voll()});
    SchreibeEinstellung(AnwendungZavevoz, AbschnittDeduziz, "BruttoArtikelPreisZeigen", "1");
    oeffne("WK-4711");
    // At voll()'s rate, 149,900 × 1,2 = 179,880.
    ASSERT_EQ(text("Text23")->text(), "179,880");
    waehle(combo("Combo6"), 3);  // BUCH, 10 %
    // At BUCH's 10 %, 149,900 × 1,1 = 164,890, and the net price stays.
    EXPECT_EQ(text("Text23")->text(), "164,890") << "the gross at the new rate";
    EXPECT_EQ(text("Text14(0)")->text(), "149,900");

    // Into the gross box with Tab and out again without typing.
    f->SSTab1()->setCurrentIndex(1);
    text("Text11")->setFocus();
    text("Text23")->setFocus(Qt::TabFocusReason);
    loslassen(text("Text23"), Qt::Key_Tab);
    text("Text14(1)")->setFocus(Qt::TabFocusReason);
    EXPECT_EQ(text("Text14(0)")->text(), "149,900");
    speichern();
    EXPECT_FALSE(offen());
    // The stored net price is printed with three decimals and the rate with %g: "149.900|10|BUCH".
    EXPECT_EQ(ausDerSchale("SELECT printf('%.3f|%g', vk, steuersatz), warengruppe FROM artikel;"),
              "149.900|10|BUCH");
}

TEST_F(Artikelform, AbgelehnteStaffelmengeWirdBeimSpeichernGesagt) {
    ArtikelSatz alt = voll();
    alt.artikelnummer = "ALT-1";
    // Six-digit groups give thresholds of 3, 0 and 100. The middle one is 0, as stored before the
    // check existed.
    alt.infotext1 = "000003000000000100";  // a threshold 0, stored before
    schreibeArtikel({voll(), alt});
    oeffne("WK-4711");
    // Row 1 is WK-4711. Its text and change time are kept for comparison.
    const QString vorher = ausDerSchale("SELECT infotext1, letzteaenderung FROM artikel WHERE rowid = 1;");

    // A threshold of 0 typed: refused in red, and "Speichern" says so and keeps the editor open.
    ersetze(text("Text16(4)"), "0");
    dlg().erwarteMeldung(
        Antwort::OK,
        "Im Feld „ab Stück, Staffel 2“ steht keine gültige Staffelmenge: „0“. Erlaubt sind 1 "
        "bis 32767 Stück");
    speichern();
    ASSERT_TRUE(offen());
    EXPECT_EQ(dlg().aufzeichnung().back().titel, "Ungültige Eingabe");
    // The refusal switches to the page that holds the box.
    EXPECT_EQ(f->SSTab1()->currentIndex(), 1) << "the page with the box";
    EXPECT_EQ(ausDerSchale("SELECT infotext1, letzteaenderung FROM artikel WHERE rowid = 1;"), vorher);

    ersetze(text("Text16(4)"), "15");
    speichern();
    EXPECT_FALSE(offen());
    // With 15 in the middle group: 3, 15, 100 → "000003000015000100".
    EXPECT_EQ(ausDerSchale("SELECT infotext1 FROM artikel WHERE rowid = 1;"), "000003000015000100");

    // A threshold stored as 0 and left as it is does not stop the save of other changes.
    schliesse();
    oeffne("ALT-1");
    // The stored 0 is shown as it is. Left untouched, it is not checked against the range.
    ASSERT_EQ(text("Text16(4)")->text(), "0");
    ersetze(text("Text4"), "Koffer alt");
    speichern();
    EXPECT_FALSE(offen());
    EXPECT_EQ(ausDerSchale("SELECT bezeichnung, infotext1 FROM artikel WHERE rowid = 2;"),
              "Koffer alt|000003000000000100");
}

TEST_F(Artikelform, PflichtfelderUndFalscheZahlen) {
    schreibeArtikel({voll()});
    oeffne();
    // With the number and description empty, the save asks for them before anything else.
    dlg().erwarteMeldung(Antwort::OK, "Bitte füllen Sie die wichtigsten Daten aus!");
    speichern();
    ersetze(text("Text2"), "T-1");
    ersetze(text("Text4"), "Test");
    // Once those are filled, the missing group is reported with its own message.
    dlg().erwarteMeldung(Antwort::OK, "Bitte geben Sie eine Warengruppe an!");
    speichern();
    EXPECT_EQ(dlg().aufzeichnung().back().titel, "Unvollständige Artikeldaten");
    waehle(combo("Combo6"), 0);

    // Typed or pasted, a text that is no number stays as it is and is refused by the save, which shows the
    // box.
    tippe(text("Text3"), "x");
    EXPECT_EQ(text("Text3")->text(), "0,000x");
    dlg().erwarteMeldung(Antwort::OK,
                         QStringLiteral("Im Feld „Gewicht in kg“ steht keine gültige Zahl: „0,000x“."));
    speichern();
    EXPECT_TRUE(offen());
    ersetze(text("Text3"), "0");
    struct Fall {
        const char* feld;
        QString text;
        QString meldung;
        int seite;
    };
    // Each case gives the box, the pasted text, part of the expected message and the page the save
    // shows. "1e999" overflows and counts as no number. 99999 is beyond the 0 to 32.767 a
    // whole-number box takes. For "Web-Reihung" the message gives the same whole-number range, not
    // the 1 to 999 in its label.
    const Fall faelle[] = {
        {"Text14(2)", "1,2,3",
         QStringLiteral("Im Feld „Großhandelspreis“ steht keine gültige Zahl: „1,2,3“."), 1},
        {"Text11", "zwölf", QStringLiteral("„Einkaufspreis“ steht keine gültige Zahl"), 1},
        {"Text3", "1e999", QStringLiteral("„Gewicht in kg“"), 0},
        {"Text10", "99999",
         QStringLiteral("Im Feld „Lieferzeit“ steht „99999“. Das Feld nimmt ganze Zahlen von 0 bis 32.767."),
         1},
        {"Text6", "40000", QStringLiteral("„Web-Reihung (1-999)“ steht „40000“. Das Feld nimmt ganze Zahlen"),
         3},
    };
    check("Check3")->click();
    check("Check1")->click();
    for (const Fall& fall : faelle) {
        QLineEdit* feld = text(fall.feld);
        const QString vorher = feld->text();
        // Starting on page 4 makes the jump to the box's page visible.
        f->SSTab1()->setCurrentIndex(4);
        {
            // With signals blocked, the text arrives without any change handler running, as when
            // pasted with the mouse.
            const QSignalBlocker sperre(feld);  // pasted with the mouse: no key, no change handler
            feld->setText(fall.text);
        }
        dlg().erwarteMeldung(Antwort::OK, fall.meldung);
        speichern();
        EXPECT_EQ(dlg().aufzeichnung().back().titel, "Ungültige Eingabe");
        EXPECT_TRUE(offen());
        EXPECT_EQ(f->SSTab1()->currentIndex(), fall.seite) << fall.feld;
        // No row was stored for the new number after any refusal.
        EXPECT_TRUE(zeilen("T-1").empty()) << fall.feld;
        // The previous text is restored so that the next case fails only on its own box.
        feld->setText(vorher);
    }
    speichern();
    EXPECT_FALSE(offen());
    EXPECT_EQ(zeilen("T-1").size(), 1u);
}

TEST_F(Artikelform, NavigationAbbrechenUndNummerFreigeben) {
    schreibeArtikel({voll()});
    oeffne("WK-4711");
    QPushButton* weiter = knopf("Command2");
    QPushButton* zurueck = knopf("Command4");
    // From page 0, four forward clicks reach page 4. Only on the last page is the forward button
    // disabled, and the back button stays enabled throughout.
    const std::pair<bool, bool> erwartet[] = {{true, true}, {true, true}, {true, true}, {false, true}};
    for (const auto& [w, z] : erwartet) {
        weiter->click();
        EXPECT_EQ(weiter->isEnabled(), w);
        EXPECT_EQ(zurueck->isEnabled(), z);
    }
    EXPECT_EQ(f->SSTab1()->currentIndex(), 4);
    // Emitting clicked directly bypasses the disabled button, so the handler itself must stop at
    // the last page.
    emit weiter->clicked();
    EXPECT_EQ(f->SSTab1()->currentIndex(), 4) << "no page after the last";
    // Five back clicks from page 4 go one past page 0. The last one must stay on page 0.
    for (int i = 0; i < 5; ++i) zurueck->click();
    EXPECT_EQ(f->SSTab1()->currentIndex(), 0);
    EXPECT_FALSE(zurueck->isEnabled());

    // Unlocking the number asks; No keeps it locked.
    auto* schloss = kind<QToolButton>("Command24");
    dlg().erwarteMeldung(Antwort::Nein, "Möchten Sie diese Artikelnummer wirklich zum Ändern freigeben?");
    schloss->click();
    EXPECT_FALSE(text("Text2")->isEnabled());
    EXPECT_EQ(dlg().aufzeichnung().back().titel, "Artikelnummer ändern");
    dlg().erwarteMeldung(Antwort::Ja, "Mit 'Ja' geben Sie die Artikelnummer zum ändern frei.");
    schloss->click();
    EXPECT_TRUE(text("Text2")->isEnabled());
    // A new number saves a new article beside the old one; the second click locks and saves.
    ersetze(text("Text2"), "WK-4712");
    schloss->click();
    EXPECT_FALSE(offen());
    EXPECT_EQ(zeile("WK-4712").bezeichnung, voll().bezeichnung);
    EXPECT_EQ(zeilen("WK-4711").size(), 1u);
    schliesse();

    // Escape cancels as "Abbrechen" does, wherever the focus is; Enter closes nothing.
    for (const char* fokus : {"Text4", "Command3"}) {
        // The flag is set to 1 so the check after Escape shows that cancelling resets it to 0.
        zustand().StammdatenGeaendert = 1;
        oeffne("WK-4711");
        QWidget* w = f->findChild<QWidget*>(QString::fromLatin1(fokus));
        w->setFocus();
        taste(w, Qt::Key_Return);
        EXPECT_TRUE(offen()) << fokus;
        taste(w, Qt::Key_Escape);
        EXPECT_FALSE(offen()) << fokus;
        EXPECT_EQ(zustand().StammdatenGeaendert, 0);
        schliesse();
    }
}

TEST_F(Artikelform, BewegungenUndEinkaufspreis) {
    schreibeArtikel({voll()});
    // Two goods receipts of the article and one of another; two document positions of the article.
    Programmzustand& z = zustand();
    // Builds a goods receipt of WK-4711 from its order number, delivery note number, price,
    // quantity, date and serial number.
    auto zugang = [](const char* nr, const char* ls, double ek, double menge, QDate tag, const char* sn) {
        BestellungSatz b;
        b.bestellnummer = nr;
        b.lieferscheinnummer = ls;
        b.artikelnummer = "WK-4711";
        b.ek = ek;
        b.menge = menge;
        b.seriennummer = sn;
        b.lieferscheindatum = DatumZeit::aus(tag);
        return b;
    };
    z.GeladeneBestellungen[1] = zugang("B-1", "LS-7", 10, 5, QDate(2024, 2, 1), "");
    z.GeladeneBestellungen[2] = zugang("B-2", "", 12.5, 2, QDate(2024, 4, 1), "SN-99");
    z.GeladeneBestellungen[3] = zugang("B-3", "LS-9", 99, 1, QDate(2024, 5, 1), "");
    // The third receipt belongs to another article and must not be listed.
    z.GeladeneBestellungen[3].artikelnummer = "ANDERER";
    // Writes the three receipts from the shared array to the receipts file. The editor later reads
    // them from there.
    SpeichereBestellungen();
    z.GeladeneAuftraege[Programmzustand::Arbeitsbeleg].auftragsnummer = "RE-100";
    z.Positionen.leeren();
    // Each position has quantity 2 and purchase price 70. The two differ in kind (6 and 9), day
    // and sale price.
    auto position = [](const char* beleg, qint16 art, QDate tag, double preis) {
        PositionSatz p;
        p.auftragsnummer = beleg;
        p.artikelnummer = "WK-4711";
        p.menge = 2;
        p.preis = preis;
        p.einkaufspreis = 70;
        p.auftragsart = art;
        p.seriennummer = "SN-1";
        p.auftragsdatum = DatumZeit::aus(tag, QTime(10, 0));
        return p;
    };
    z.Positionen[1] = position("RE-100", 6, QDate(2024, 6, 2), 149.9);
    z.Positionen[2] = position("RE-100", 9, QDate(2024, 6, 1), 139.9);
    SpeichereZavevoz("RE-100");
    // What an order editor or a goods receipt holds meanwhile.
    z.Positionen.leeren();
    z.Positionen[1].artikelnummer = "OFFEN";
    z.AnzahlPositionen = 1;
    z.GeladeneBestellungen.leeren();
    z.GeladeneBestellungen[1].artikelnummer = "WARENEINGANG";
    z.AnzahlBestellungen = 1;

    // With this switch set, the editor opens on the movements page, and its first activation
    // resets the switch to 0.
    z.ArtikelhistorieZeigen = 1;
    oeffne("WK-4711");
    EXPECT_EQ(f->SSTab1()->currentIndex(), 4) << "opened on the movements";
    EXPECT_EQ(z.ArtikelhistorieZeigen, 0);
    // The movements are already shown, so their button is disabled.
    EXPECT_FALSE(knopf("Command10")->isEnabled());
    f->SSTab1()->setCurrentIndex(0);
    f->Form_Activate();
    EXPECT_EQ(f->SSTab1()->currentIndex(), 0) << "the first activation consumed the switch";
    f->SSTab1()->setCurrentIndex(4);
    Listenfeld* liste = f->ListView4();
    // 7 rows: the receipts heading, B-2, B-1, the empty line, the orders heading and two
    // positions.
    ASSERT_EQ(liste->zeilen(), 7);
    EXPECT_EQ(liste->text(0, 1), "1)");
    EXPECT_EQ(liste->text(0, 2), QStringLiteral("Lagerzugänge"));
    // B-2 (1 April) comes before B-1 (1 February).
    EXPECT_EQ(liste->text(1, 1), "01.04.2024") << "newest delivery note first";
    EXPECT_EQ(liste->text(1, 2), "B-2");
    // A receipt with a delivery note shows both numbers separated by a space. B-2 has none and
    // shows its order number alone.
    EXPECT_EQ(liste->text(2, 2), "B-1 LS-7");
    EXPECT_EQ(liste->text(2, 3), "10,00");
    EXPECT_EQ(liste->text(2, 5), "5");
    EXPECT_EQ(liste->text(2, 7), "Lagerzugang");
    EXPECT_EQ(liste->text(3, 2), " ");
    EXPECT_EQ(liste->text(4, 2), QStringLiteral("Aufträge"));
    EXPECT_EQ(liste->text(5, 2), "RE-100");
    // Sale prices are shown in brackets. Kind 6 shows "Reparatur" in column 7.
    EXPECT_EQ(liste->text(5, 4), "(149,90)");
    EXPECT_EQ(liste->text(5, 7), "Reparatur");
    EXPECT_EQ(liste->text(6, 4), "(139,90)");
    EXPECT_EQ(liste->text(6, 5), QString()) << "a kind outside 0..6 shows five columns";
    EXPECT_EQ(z.Positionen[1].artikelnummer, "OFFEN") << "the shared arrays keep their owner's data";
    EXPECT_EQ(z.AnzahlPositionen, 1);
    EXPECT_EQ(z.GeladeneBestellungen[1].artikelnummer, "WARENEINGANG");
    EXPECT_EQ(z.AnzahlBestellungen, 1);

    // The purchase history shows the article's lines; their average becomes the purchase price.
    f->SSTab1()->setCurrentIndex(1);
    // Two purchase lines belong to WK-4711. B-3's other article is left out.
    ASSERT_EQ(f->ListView1()->zeilen(), 2);
    knopf("Command6")->click();
    // The plain average of the two prices, not one weighted by quantity: (10 + 12,5) / 2 = 11,25,
    // shown as "11,250".
    EXPECT_EQ(preise()->Text11()->text(), "11,250");
    // (149,90 − 11,25) / 11,25 ≈ 12,32, shown as 1232 %.
    EXPECT_TRUE(kind<QLabel>("Label14")->text().startsWith("Aufschlag: 1232 %"));

    // Printing the view hands the list to the list report.
    Listentabelle gedruckt;
    QString titel;
    // For this scope the list report's opener is replaced by a lambda that keeps the table and
    // title it is given.
    OeffnerErsatz ersatz(ListeDrucken(),
                         [&](const Listentabelle& t, const QString& ti, bool, const QString&) {
                             gedruckt = t;
                             titel = ti;
                             return true;
                         });
    f->SSTab1()->setCurrentIndex(4);
    knopf("Command20")->click();
    EXPECT_EQ(titel, "Artikelstatistik zu Werkzeugkoffer Profi 120-teilig");
    // The printed table has the list's 7 rows, and its column 7 is titled "Art".
    ASSERT_EQ(gedruckt.zeilen.size(), 7u);
    EXPECT_EQ(gedruckt.spalten.at(7).titel, "Art");

    // From the pick dialog of an order editor: goods receipts only.
    schliesse();
    // Opened from the pick dialog, the editor leaves out the two positions: 7 − 2 = 5 rows.
    z.ArtikelauswahlOffen = 1;
    oeffne("WK-4711");
    f->SSTab1()->setCurrentIndex(4);
    EXPECT_EQ(f->ListView4()->zeilen(), 5);
}

TEST_F(Artikelform, ArtikelOhneBewegungen) {
    oeffne();
    knopf("Command10")->click();
    Listenfeld* liste = f->ListView4();
    // With no movements, the list still has the two numbered headings and the line between them.
    ASSERT_EQ(liste->zeilen(), 3);
    EXPECT_EQ(liste->text(0, 1), "1)");
    EXPECT_EQ(liste->text(2, 1), "2)");
    EXPECT_FALSE(knopf("Command10")->isEnabled());
    const QString vorher = preise()->Text11()->text();
    knopf("Command6")->click();
    // With no purchase lines there is nothing to average, so the price box keeps its text.
    EXPECT_EQ(preise()->Text11()->text(), vorher) << "no purchase history: the price stays";
}

TEST_F(Artikelform, BilderAblegenZeigenUndOeffnen) {
    schreibeArtikel({voll()});
    oeffne("WK-4711");
    check("Check1")->setChecked(true);
    QImage b(1200, 900, QImage::Format_RGB32);
    b.fill(Qt::darkGreen);
    ASSERT_TRUE(b.save(datei("foto.JPG")));
    ASSERT_TRUE(b.save(datei("logo.png")));
    // The drag enter comes first so that the box accepts the drag, then the drop is sent.
    auto lege = [&](int i, const QString& pfad) {
        QMimeData daten;
        daten.setUrls({QUrl::fromLocalFile(pfad)});
        // As a drag from the file manager arrives: entering the box, then the drop.
        QDragEnterEvent betreten(QPoint(10, 10), Qt::CopyAction, &daten, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(f->Image1(i), &betreten);
        QDropEvent drop(QPointF(10, 10), Qt::CopyAction, &daten, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(f->Image1(i), &drop);
    };
    // 1200 is wider than 800 on slot 4, so the width question is asked and answered yes.
    dlg().erwarteMeldung(Antwort::Ja, "breiter asl 800 Pixel");
    lege(3, datei("foto.JPG"));
    // Box index 3 is slot 4, so the name ends in "_4".
    EXPECT_EQ(f->Text5(3)->text(), "WK-4711_4.jpg");
    // The shown picture is already narrowed to 800×600 before the save.
    EXPECT_EQ(f->Image1(3)->bild().size(), QSize(800, 600));

    // A ".png" name is refused without a message.
    lege(2, datei("logo.png"));
    EXPECT_EQ(f->Text5(2)->text(), QString()) << "not a picture name: nothing happens";

    QFile text(datei("x.jpg"));
    ASSERT_TRUE(text.open(QIODevice::WriteOnly));
    text.write("Text");
    text.close();
    dlg().erwarteMeldung(Antwort::OK, "Bildformat wurde nicht erkannt!");
    lege(1, datei("x.jpg"));
    // The unreadable file is refused with a message, and slot 2 keeps voll()'s name.
    EXPECT_EQ(f->Text5(1)->text(), "WK-4711_2.jpg") << "the slot keeps its picture";

    // Stored names are shown from the web folder, names leading outside it are not read.
    QDir(datenordner()).mkpath("geheim");
    ASSERT_TRUE(b.save(datei("geheim/x.jpg")));
    QDir().mkpath(artikelbild::Webordner());
    ASSERT_TRUE(b.save(artikelbild::Webordner() + "WK-4711_1.jpg"));
    // A stored name leading out of the web folder must not be read.
    f->Text5(1)->setText("../geheim/x.jpg");
    f->SSTab1()->setCurrentIndex(3);
    // Box 0 shows its file from the web folder, and box 1 stays empty.
    EXPECT_FALSE(f->Image1(0)->bild().isNull());
    EXPECT_TRUE(f->Image1(1)->bild().isNull());
    // A double-click on an empty box opens no viewer.
    emit f->Image1(1)->doppelklick();
    EXPECT_EQ(f->findChild<QDialog*>("Bildanzeige"), nullptr);
    emit f->Image1(0)->doppelklick();
    auto* anzeige = f->findChild<QDialog*>("Bildanzeige");
    ASSERT_NE(anzeige, nullptr);
    // The viewer is titled with the file name.
    EXPECT_EQ(anzeige->windowTitle(), "WK-4711_1.jpg");
    anzeige->close();
    speichern();
    // The save stores the slot's name and writes the picture file at the size shown.
    EXPECT_EQ(zeile("WK-4711").bild4, "WK-4711_4.jpg");
    EXPECT_EQ(QImage(artikelbild::Webordner() + "WK-4711_4.jpg").size(), QSize(800, 600))
        << "written by the save";
}

// A picture file cut short (a download or copy broken off): the decoder reports it damaged (a JPEG), or it
// ends before the picture its header announces (a BMP, a GIF), so it is no picture. Dropped onto slot 2,
// which holds a good picture, it is refused with "Bildformat wurde nicht erkannt!": the box keeps its name
// and picture, and the save leaves the stored file byte for byte.
TEST_F(Artikelform, BeschaedigtesBildErsetztKeinGutes) {
    QDir().mkpath(artikelbild::Webordner());
    QImage gut(400, 300, QImage::Format_RGB32);
    gut.fill(Qt::blue);
    const QString gespeichert = artikelbild::Webordner() + "WK-4711_2.jpg";
    ASSERT_TRUE(gut.save(gespeichert));
    QFile g(gespeichert);
    ASSERT_TRUE(g.open(QIODevice::ReadOnly));
    // The good file's bytes are kept to compare with the file after the save.
    const QByteArray gutBytes = g.readAll();
    g.close();
    ArtikelSatz a = voll();
    a.bild2 = "WK-4711_2.jpg";
    schreibeArtikel({a});

    QImage foto(1600, 1200, QImage::Format_RGB32);
    for (int y = 0; y < foto.height(); ++y)
        for (int x = 0; x < foto.width(); ++x) foto.setPixel(x, y, qRgb(x % 251, y % 241, (x * y) % 239));
    QByteArray jpg;
    {
        QBuffer b(&jpg);
        ASSERT_TRUE(b.open(QIODevice::WriteOnly));
        ASSERT_TRUE(foto.save(&b, "JPG", 90));
    }
    // The same photo as a progressive JPEG, whose last scans only sharpen a picture shown whole already.
    QByteArray progressiv;
    {
        QBuffer b(&progressiv);
        ASSERT_TRUE(b.open(QIODevice::WriteOnly));
        QImageWriter w(&b, "jpeg");
        w.setProgressiveScanWrite(true);
        w.setQuality(90);
        ASSERT_TRUE(w.write(foto));
    }
    // A BMP and a GIF, whose decoders fill a picture cut short without a word.
    const QImage klein = foto.copy(0, 0, 640, 480);
    QByteArray bmp;
    {
        QBuffer b(&bmp);
        ASSERT_TRUE(b.open(QIODevice::WriteOnly));
        ASSERT_TRUE(klein.save(&b, "BMP"));
    }
    const QByteArray gif = GifDatei(klein);
    struct Fall {
        const char* name;
        QByteArray bytes;
    };
    // Cut to a third (the decoder fills the rest grey), cut just before its end, cut in the last scan, and
    // an empty file.
    const Fall faelle[] = {
        {"drittel.jpg", jpg.left(jpg.size() / 3)},
        {"ohne_ende.jpg", jpg.left(jpg.size() - 200)},
        {"letzter_durchgang.jpg", progressiv.left(progressiv.size() * 19 / 20)},
        {"drittel.bmp", bmp.left(bmp.size() / 3)},
        {"ohne_letzte_zeile.bmp", bmp.left(bmp.size() - 100)},
        {"drittel.gif", gif.left(gif.size() / 3)},
        {"ohne_ende.gif", gif.left(gif.size() - 2)},
        {"leer.jpg", QByteArray()},
    };
    oeffne("WK-4711");
    check("Check1")->setChecked(true);
    f->SSTab1()->setCurrentIndex(3);
    ASSERT_EQ(f->Text5(1)->text(), "WK-4711_2.jpg");
    const QImage vorher = f->Image1(1)->bild();
    ASSERT_FALSE(vorher.isNull());
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.name);
        QFile d(datei(QString::fromLatin1(fall.name)));
        ASSERT_TRUE(d.open(QIODevice::WriteOnly));
        d.write(fall.bytes);
        d.close();
        QMimeData daten;
        daten.setUrls({QUrl::fromLocalFile(d.fileName())});
        QDragEnterEvent betreten(QPoint(10, 10), Qt::CopyAction, &daten, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(f->Image1(1), &betreten);
        QDropEvent drop(QPointF(10, 10), Qt::CopyAction, &daten, Qt::LeftButton, Qt::NoModifier);
        // Only the format message is expected. The width question is never asked, although the
        // photo is 1600 wide.
        dlg().erwarteMeldung(Antwort::OK, "Bildformat wurde nicht erkannt!");
        QApplication::sendEvent(f->Image1(1), &drop);
        // Every scripted message was used, so no further question came after the refusal.
        EXPECT_TRUE(dlg().alleVerbraucht()) << "no question about the width: the file was refused first";
        EXPECT_EQ(f->Text5(1)->text(), "WK-4711_2.jpg");
        // The box keeps both the stored name and the picture it showed before.
        EXPECT_EQ(f->Image1(1)->bild(), vorher);
    }
    speichern();
    EXPECT_EQ(zeile("WK-4711").bild2, "WK-4711_2.jpg");
    QFile danach(gespeichert);
    ASSERT_TRUE(danach.open(QIODevice::ReadOnly));
    EXPECT_EQ(danach.readAll(), gutBytes) << "the good picture stays";
}

TEST_F(Artikelform, VergroessertesBildZeigtWasDasFeldZeigt) {
    // A new picture dropped on slot 2, where an older "WK-4711_2.jpg" lies, then a double-click before
    // saving: the enlarged view shows the new picture, as the box does.
    schreibeArtikel({voll()});
    QDir().mkpath(artikelbild::Webordner());
    QImage alt(200, 150, QImage::Format_RGB32);
    alt.fill(Qt::blue);
    ASSERT_TRUE(alt.save(artikelbild::Webordner() + "WK-4711_2.jpg"));
    auto gespeichert = voll();
    gespeichert.bild2 = "WK-4711_2.jpg";
    // The stored row now names the older file on slot 2.
    schreibeArtikel({gespeichert});
    oeffne("WK-4711");
    check("Check1")->setChecked(true);
    QImage neu(200, 150, QImage::Format_RGB32);
    neu.fill(Qt::red);
    ASSERT_TRUE(neu.save(datei("neu.jpg")));
    QMimeData daten;
    daten.setUrls({QUrl::fromLocalFile(datei("neu.jpg"))});
    QDragEnterEvent betreten(QPoint(10, 10), Qt::CopyAction, &daten, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(f->Image1(1), &betreten);
    QDropEvent drop(QPointF(10, 10), Qt::CopyAction, &daten, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(f->Image1(1), &drop);
    ASSERT_EQ(f->Text5(1)->text(), "WK-4711_2.jpg");
    // The double-click comes before any save, while the file on disk is still the blue one.
    emit f->Image1(1)->doppelklick();
    auto* anzeige = f->findChild<QDialog*>("Bildanzeige");
    ASSERT_NE(anzeige, nullptr);
    const auto* bild = anzeige->findChild<QLabel*>();
    ASSERT_NE(bild, nullptr);
    const QImage gezeigt = bild->pixmap().toImage();
    ASSERT_FALSE(gezeigt.isNull());
    // A centre pixel that is red and not blue means the viewer shows the dropped picture and not
    // the file named in the box.
    const QColor mitte = gezeigt.pixelColor(gezeigt.width() / 2, gezeigt.height() / 2);
    EXPECT_GT(mitte.red(), 200) << "the new picture, not the file of that name";
    EXPECT_LT(mitte.blue(), 60);
    anzeige->close();
}

TEST_F(Artikelform, BildOhneNummerUndEinstellungen) {
    oeffne();
    QImage b(300, 200, QImage::Format_RGB32);
    b.fill(Qt::red);
    ASSERT_TRUE(b.save(datei("bild.jpg")));
    dlg().erwarteMeldung(Antwort::OK, "Bitte geben Sie zuerst eine Artikelnummer ein");
    // With no article number, taking the picture is refused with a message. No name is set and no
    // "_1.jpg" is written.
    f->UebernimmBild(0, datei("bild.jpg"));
    EXPECT_EQ(f->Text5(0)->text(), QString());
    EXPECT_FALSE(QFile::exists(artikelbild::Webordner() + "_1.jpg"));

    // The watermark box and the assembly switch are settings of their own.
    tippe(text("Text21"), "AB");
    EXPECT_EQ(LeseEinstellung(AnwendungZavevoz, AbschnittDeduziz, "Wasserzeichen", "?"), "AB");
    // The click on Check7 writes KNBMZ as "1" at once.
    check("Check7")->click();
    EXPECT_EQ(LeseEinstellung(AnwendungZavevoz, AbschnittDeduziz, "KNBMZ", "?"), "1");

    // The colour swatch of the web text is a button: Enter opens the colour dialog as a click does.
    dlg().erwarteFarbe(QColor(0, 0, 255));
    taste(kind<QToolButton>("Label35"), Qt::Key_Return);
    EXPECT_EQ(zustand().GewaehlteFarbe, 0xFF0000);
    EXPECT_EQ(f->RichTextBox1()->textColor(), QColor(0, 0, 255));
    EXPECT_EQ(kind<QToolButton>("Label35")->property("farbe").value<QColor>(), QColor(0, 0, 255));

    // The label button opens the label designer through its opener.
    int etiketten = 0;
    // For this scope the label designer's opener is replaced by a counter. One click must call it
    // once.
    OeffnerErsatz ersatz(OeffneArtikeletiketten(), [&] { ++etiketten; });
    kind<QToolButton>("Command25")->click();
    EXPECT_EQ(etiketten, 1);
}

TEST_F(Artikelform, ModalUeberDenOeffner) {
    schreibeArtikel({voll()});
    // Holds an empty replacement for the opener in this scope. InstalliereStammdatenFenster then
    // installs the editor's opener, which installiert() confirms.
    OeffnerErsatz vorher(OeffneArtikelform(), {});
    InstalliereStammdatenFenster();
    ASSERT_TRUE(OeffneArtikelform().installiert());
    // These two values tell the opener to load WK-4711 into the editor.
    zustand().DatensatzBearbeiten = 1;
    zustand().GewaehlteArtikelnummer = "WK-4711";
    QPointer<Zavevoz_Artikelform> fenster = Zavevoz_Artikelform::instanz();
    QString titel;
    // When the window is shown, the callback records its title and clicks Command3, which closes
    // it.
    Fensterbediener bediener(fenster, [&](int) {
        titel = fenster->windowTitle();
        fenster->findChild<QPushButton*>("Command3")->click();
    });
    // The call returns only after the window is closed. By then the callback has run once.
    OeffneArtikelform()();
    EXPECT_EQ(bediener.anzeigen(), 1);
    EXPECT_EQ(titel, "Artikel bearbeiten: WK-4711 Werkzeugkoffer Profi 120-teilig");
    // The QPointer is null, so closing deleted the window.
    EXPECT_TRUE(fenster.isNull()) << "unloaded when it closes";
    EXPECT_EQ(zustand().StammdatenGeaendert, 0);
}

// Mouse input through the window system (QtGui exports it for tests), so that the list a click opens receives
// the release as it would on screen.
Q_GUI_EXPORT void qt_handleMouseEvent(QWindow* window, const QPointF& local, const QPointF& global,
                                      Qt::MouseButtons state, Qt::MouseButton button, QEvent::Type type,
                                      Qt::KeyboardModifiers mods, int timestamp);

// "Warengruppe 1" and the supplier boxes take no typing: a click anywhere on them opens their list, which
// stays open for the choice.
TEST_F(Artikelform, ListenOhneTippenOeffnenSichMitEinemKlickIrgendwo) {
    oeffne();
    // The time stamp grows by 10, 80 and 1000 around each click, so no two clicks are close enough
    // to count as a double-click.
    static int zeit = 1000;
    Kombinationsfeld* k = nullptr;
    const auto klick = [&](QPoint p) {
        const QPoint global = k->mapToGlobal(p);
        QWindow* fenster = f->windowHandle();
        qt_handleMouseEvent(fenster, fenster->mapFromGlobal(global), global, Qt::LeftButton, Qt::LeftButton,
                            QEvent::MouseButtonPress, Qt::NoModifier, zeit += 10);
        QApplication::processEvents();
        // With the list open, the window system hands the release to the list's window.
        QWindow* ziel = k->view()->isVisible() ? k->view()->window()->windowHandle() : fenster;
        qt_handleMouseEvent(ziel, ziel->mapFromGlobal(global), global, Qt::NoButton, Qt::LeftButton,
                            QEvent::MouseButtonRelease, Qt::NoModifier, zeit += 80);
        QApplication::processEvents();
        zeit += 1000;
    };
    for (const auto& [name, seite] : {std::pair{"Combo6", Zavevoz_Artikelform::Allgemein},
                                      std::pair{"Combo2", Zavevoz_Artikelform::Preise},
                                      std::pair{"Combo3", Zavevoz_Artikelform::Preise}}) {
        kind<QTabWidget>("SSTab1")->setCurrentIndex(seite);
        QApplication::processEvents();
        k = combo(name);
        ASSERT_GT(k->count(), 0) << name;
        // Each box is clicked near its left edge, in its centre and near its right edge.
        for (const QPoint p :
             {QPoint(4, k->height() / 2), k->rect().center(), QPoint(k->width() - 5, k->height() / 2)}) {
            klick(p);
            EXPECT_TRUE(k->view()->isVisible()) << name << " " << p.x();
            // Opening the list chooses nothing, so the box's text stays empty.
            EXPECT_EQ(k->text(), QString()) << "nothing is chosen by the click that opened it";
            k->hidePopup();
            QApplication::processEvents();
        }
    }
}

// The caption follows the boxes, also when a list was used and the window becomes active again.
TEST_F(Artikelform, TitelBleibtNachDerWarengruppe) {
    SetzeUhr([] { return QDateTime(QDate(2024, 3, 5), QTime(14, 7, 9)); });
    oeffne();
    ersetze(text("Text4"), "Bohrmaschine");
    waehle(combo("Combo6"), 2);  // ELEK: proposes the number
    EXPECT_EQ(text("Text2")->text(), "ELEK240305140709");
    EXPECT_EQ(f->windowTitle(), "Artikel bearbeiten: ELEK240305140709 Bohrmaschine");
    // Activating the window again must not rebuild the title from older values.
    QEvent aktiv(QEvent::WindowActivate);
    QApplication::sendEvent(f, &aktiv);
    EXPECT_EQ(f->windowTitle(), "Artikel bearbeiten: ELEK240305140709 Bohrmaschine");
}

// The suppliers pass through the customer array: a customer file that cannot be opened is reported, and the
// array keeps what its owner (an order editor, a customer search) had loaded.
TEST_F(Artikelform, LieferantenOhneKundendateiLassenDieKundenStehen) {
    Programmzustand& z = zustand();
    z.GeladeneKunden[1] = kunde("K-7", "Offener Kunde", "Offen");
    z.GeladeneKunden[Programmzustand::Arbeitskunde] = kunde("K-9", "Arbeitskunde", "Arbeit");
    z.AnzahlKunden = 1;
    ASSERT_TRUE(QFile::remove(datei(Dateien::Kunden)));
    // A folder in the customer file's place makes opening that file fail.
    ASSERT_TRUE(QDir().mkdir(datei(Dateien::Kunden)));  // a folder in the file's place
    // One message with an OK button is expected for the failure. Its text is not checked.
    dlg().erwarteMeldung(dialoge::Antwort::OK);
    oeffne();
    EXPECT_EQ(z.AnzahlKunden, 1);
    EXPECT_EQ(std::as_const(z.GeladeneKunden)[1].kundennummer, "K-7");
    EXPECT_EQ(std::as_const(z.GeladeneKunden)[Programmzustand::Arbeitskunde].kundennummer, "K-9");
    // With no customer file there are no suppliers, and the editor stays open.
    EXPECT_EQ(combo("Combo2")->count(), 0);
    EXPECT_TRUE(offen()) << "the editor works on without suppliers";
}

// Opened, the editor takes typing at once: a new article in its number, a stored one in its description,
// shown from its start.
TEST_F(Artikelform, StartfokusNimmtDasTippenAn) {
    oeffne();
    ASSERT_EQ(QApplication::focusWidget(), kind<QLineEdit>("Text2"));
    // The key goes to whichever widget has the focus, which must be the number box.
    QKeyEvent a(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, QStringLiteral("A"));
    QApplication::sendEvent(QApplication::focusWidget(), &a);
    EXPECT_EQ(kind<QLineEdit>("Text2")->text(), "A");
    schliesse();

    ArtikelSatz s = voll();
    s.bezeichnung = QStringLiteral("Edelstahl-Heizkörperventil thermostatisch mit Voreinstellung DN 15");
    schreibeArtikel({s});
    oeffne(s.artikelnummer);
    QLineEdit* name = kind<QLineEdit>("Text4");
    EXPECT_EQ(QApplication::focusWidget(), name);
    // The cursor is at the start and the whole description is selected, so a long text is shown
    // from its beginning and typing replaces it.
    EXPECT_EQ(name->cursorPosition(), 0);
    EXPECT_EQ(name->selectedText(), s.bezeichnung);
}

// An article another program wrote: yes/no as -1 shown ticked, a weight stored as "7,5" shown as 7,5 and a
// purchase price that is no word kept; a supplier flagged -1 is among the suppliers. A save with nothing
// typed writes nothing; a save of a change writes that change only.
TEST_F(Artikelform, FremdeWerteGezeigtUndOhneEingabeNichtGeschrieben) {
    schreibeArtikel({voll()});
    {
        datenbank::Verbindung v = OeffneDatenbank(Dateien::Artikel);
        // The row is given -1 for yes, a weight as the text "7,5", a word as the purchase price
        // and NULL for two numbers.
        v.fuehreAus(
            u"UPDATE artikel SET lagerartikel = -1, gesperrt = -1, keinrabatt = -1, web = -1, "
            u"gewicht = '7,5', ek = 'viel', mindestbestand = NULL, webbestand = NULL");
        datenbank::Verbindung k = OeffneDatenbank(Dateien::Kunden);
        // A supplier flag of -1 counts as set, so L-200 is among the suppliers.
        k.fuehreAus(u"UPDATE kunden SET istlieferant = -1 WHERE kundennummer = 'L-200'");
    }
    // The raw bytes of the article file. A save with nothing typed must leave every byte as it
    // was.
    QFile datei(Datenbankpfad(Dateien::Artikel));
    ASSERT_TRUE(datei.open(QIODevice::ReadOnly));
    const QByteArray vorher = datei.readAll();
    datei.close();
    oeffne("WK-4711");
    for (const char* c : {"Check1", "Check2", "Check3", "Check5"}) EXPECT_TRUE(check(c)->isChecked()) << c;
    EXPECT_EQ(text("Text3")->text(), "7,500");
    EXPECT_EQ(combo("Combo3")->itemText(1), "L-200");
    speichern();
    schliesse();
    ASSERT_TRUE(datei.open(QIODevice::ReadOnly));
    EXPECT_EQ(datei.readAll(), vorher) << "a save with nothing typed writes nothing";
    datei.close();

    oeffne("WK-4711");
    ersetze(text("Text8"), "ProTool neu");
    speichern();
    schliesse();
    datenbank::Verbindung v = OeffneDatenbank(Dateien::Artikel);
    // Only the manufacturer name changed. The other columns keep the foreign spellings -1, "7,5"
    // and "viel".
    EXPECT_EQ(std::get<QString>(*v.einzelwert(
                  u"SELECT lagerartikel || ' ' || gesperrt || ' ' || gewicht || ' ' || ek || ' ' || "
                  u"herstellerbezeichnung FROM artikel")),
              "-1 -1 7,5 viel ProTool neu");
}
