// The customer import window: the import with a column mapping, the Lexware customer and document imports,
// the customer CSV export; files as the outside programs write them.
#include <QAccessible>
#include <QCheckBox>
#include <QDate>
#include <QDir>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTabWidget>

#include "austauschtest.h"
#include "core/einstellungsspeicher.h"
#include "datastore/belege.h"
#include "exchange/kundenaustausch.h"
#include "exchange/zavevoz_kundenimport.h"
#include "support/menuebeobachter.h"
#include "support/pythoncsv.h"
#include "support/sqlcipherschale.h"

namespace {

using dialoge::Antwort;

// A customer file of another program: number, company, first and last name, town, supplier mark.
const QString Kundendatei = QStringLiteral(
    "Nr;Firma;Vorname;Nachname;Ort;Lieferant;Bemerkung\r\n"
    "K2;Bäckerei Öhlinger;Anna;Öhlinger;Wels;0;-\r\n"
    "K9;Holz Gruber GmbH;Franz;Gruber;Linz;2;-\r\n"
    ";Ohne Nummer KG;;;Graz;0,4;-\r\n"
    "K9;Zweite K9;;;Steyr;ja;-\r\n");

// 21 slots indexed by field number, each holding the 1-based file column for that field, with 0
// for unassigned. {{2, 51}}, for instance, takes Firma from column 51.
std::array<qint16, 21> zuordnung(std::initializer_list<std::pair<int, int>> paare) {
    std::array<qint16, 21> z{};
    for (auto [feld, spalte] : paare) z[std::size_t(feld)] = qint16(spalte);
    return z;
}

// The Lexware customer export: 33 columns, double quotes around every field.
QString lexwareKundenzeile(const QString& nummer, const QString& nachname, const QString& rabatt,
                           const QString& steuer, bool bisSpalte33 = true) {
    QStringList f;
    for (int s = 1; s <= 34; ++s) f << QString();
    f[0] = nummer;
    f[1] = QStringLiteral("Herr");
    f[2] = nachname;
    f[3] = QStringLiteral("Max");
    f[4] = QStringLiteral("Firma ") + nachname;
    f[10] = QStringLiteral("Wien");
    f[15] = QStringLiteral("max@example.at");
    f[30] = rabatt;
    f[31] = QStringLiteral("ATU12345678");
    f[32] = steuer;
    f[33] = QStringLiteral("Ende");
    if (!bisSpalte33) f = f.mid(0, 33);
    QStringList q;
    // Every field goes in double quotes, unescaped, since no value here holds a quote.
    for (const QString& t : f) q << u'"' + t + u'"';
    return q.join(u';');
}
// Only three quoted header names. A header without quotes is refused as the wrong file.
const QString LexwareKundenkopf = QStringLiteral("\"Kundennummer\";\"Anrede\";\"Name\"");

class Kundenimport : public AustauschTest {
  protected:
    // Unloads the window before the base teardown, so the next oeffne() gets a fresh instance.
    void TearDown() override {
        Zavevoz_Kundenimport::entlade();
        AustauschTest::TearDown();
    }
    // Form_Load runs before show, and processEvents lets the window appear. The lookup helpers
    // below use f, so they need oeffne() first.
    Zavevoz_Kundenimport* oeffne() {
        f = Zavevoz_Kundenimport::instanz();
        f->Form_Load();
        f->show();
        QApplication::processEvents();
        return f;
    }
    QPushButton* knopf(const char* name) { return f->findChild<QPushButton*>(QString::fromLatin1(name)); }
    QListWidget* liste(const char* name) { return f->findChild<QListWidget*>(QString::fromLatin1(name)); }
    QLineEdit* text(const char* name) { return f->findChild<QLineEdit*>(QString::fromLatin1(name)); }
    // The assignment menu's entries are named by index, 0 for the first field of List3(0).
    QAction* menue(int i) {
        return f->dummy1()->findChild<QAction*>(QStringLiteral("kundenimportmenue(%1)").arg(i));
    }

    Zavevoz_Kundenimport* f = nullptr;
};

}  // namespace

TEST_F(Kundenimport, ZuordnungNeueUndDoppelteNummern) {
    testdaten::speichereKunden({einKunde("K1", "Alt Eins"), einKunde("K2", "Alt Zwei")});
    const QString pfad =
        schreibeDatei("kunden.csv", Kundendatei + QStringLiteral("K7;Letzte;;;Enns;1;-\r\n"));
    // Fields 1–4 take columns 1–4, Ort (8) takes column 5 and IstLieferant (14) takes column 6.
    // Column 7, Bemerkung, stays unused.
    const auto z = zuordnung({{1, 1}, {2, 2}, {3, 3}, {4, 4}, {8, 5}, {14, 6}});
    // All five data lines count, including the one without a number and the second K9.
    ASSERT_EQ(ImportiereKunden(pfad, z, false), 5);

    const auto k = kunden();
    ASSERT_EQ(k.size(), 7u) << "the stored customers once, then the five lines";
    EXPECT_EQ(k[0].firma, "Alt Eins");
    EXPECT_EQ(k[1].firma, "Alt Zwei");
    // Stored customers come first, so index 2 is the file's first line.
    EXPECT_TRUE(k[2].kundennummer.startsWith(u"K2") && k[2].kundennummer.size() > 2)
        << "K2 is taken: digits added";
    EXPECT_EQ(k[2].firma, QStringLiteral("Bäckerei Öhlinger"));
    EXPECT_EQ(k[2].nachname, QStringLiteral("Öhlinger"));
    EXPECT_EQ(k[3].kundennummer, "K9");
    EXPECT_FALSE(k[4].kundennummer.isEmpty()) << "no number: random digits alone";
    EXPECT_TRUE(k[5].kundennummer.startsWith(u"K9") && k[5].kundennummer != "K9")
        << "K9 came earlier in the file";
    EXPECT_EQ(k[6].kundennummer, "K7");
    QSet<QString> nummern;
    // Numbers are compared here without regard to case.
    for (const KundeSatz& s : k) nummern.insert(s.kundennummer.toLower());
    EXPECT_EQ(nummern.size(), 7) << "no two customers share a number";
    // "IstLieferant (0/1)": 2 and 1 make a supplier; 0, 0,4 and a word do not.
    EXPECT_EQ((std::vector<bool>{k[2].istlieferant.ja(), k[3].istlieferant.ja(), k[4].istlieferant.ja(),
                                 k[5].istlieferant.ja(), k[6].istlieferant.ja()}),
              (std::vector<bool>{false, true, false, false, true}));
    // steuerbareumsaetze is not in the mapping, so this is its value for a new customer.
    EXPECT_TRUE(k[3].steuerbareumsaetze) << "a new customer is liable to VAT";
    EXPECT_EQ(k[3].ort, "Linz");
    EXPECT_EQ(k[3].strasse, "") << "unassigned fields stay empty";
    EXPECT_FALSE(k[3].anlagedatum.isEmpty());
}

// A file written with decomposed letters (macOS, a web form's export): the customers come in composed, a
// number that is a stored one in the other form counts as taken, and the list's search finds the name.
TEST_F(Kundenimport, ZerlegteBuchstabenKommenZusammengesetztUndSindSchluessel) {
    testdaten::speichereKunden({einKunde(QStringLiteral("MÜ-1"), "Alt")});
    // U followed by U+0308 writes Ü as two code points, in UTF-8.
    const QString pfad =
        schreibeBytes("zerlegt.csv", QStringLiteral("Nr;Firma\r\nMU\u0308-1;Ba\u0308ckerei Mu\u0308ller\r\n"
                                                    "MU\u0308-2;Mu\u0308ller & So\u0308hne\r\n")
                                         .toUtf8());
    ASSERT_EQ(ImportiereKunden(pfad, zuordnung({{1, 1}, {2, 2}}), false), 2);
    const auto k = kunden();
    ASSERT_EQ(k.size(), 3u);
    // The decomposed MÜ-1 meets the stored composed MÜ-1 and so gets digits appended.
    EXPECT_TRUE(k[1].kundennummer.startsWith(QStringLiteral("MÜ-1")) && k[1].kundennummer.size() > 4)
        << "MÜ-1 is taken: digits added";
    EXPECT_EQ(k[1].firma, QStringLiteral("Bäckerei Müller"));
    EXPECT_EQ(k[2].kundennummer, QStringLiteral("MÜ-2"));
    // A search for the composed name finds both new firms and not the stored "Alt".
    LadeKunden(Kundenfilter().enthaelt({u"firma"}, QStringLiteral("Müller")), QString());
    EXPECT_EQ(zustand().AnzahlKunden, 2);
}

TEST_F(Kundenimport, LoeschenErsetztUndEinFehlerAendertNichts) {
    testdaten::speichereKunden({einKunde("K1", "Alt Eins"), einKunde("K2", "Alt Zwei")});
    const QString pfad = schreibeDatei("kunden.csv", Kundendatei);
    const auto z = zuordnung({{1, 1}, {2, 2}});

    // A disk that is full while the import writes: the customers stay as they were.
    stoereSchreibenIn(Dateien::Kunden);
    // The injected write failure throws out of the import. The true argument asks for deletion
    // first, yet the old customers survive.
    EXPECT_THROW(ImportiereKunden(pfad, z, true), datenbank::Fehler);
    // The disturbance is cleared before reading back, or the check itself would fail.
    datenbank::setzeDateistoerung({});
    auto k = kunden();
    ASSERT_EQ(k.size(), 2u);
    EXPECT_EQ(k[1].firma, "Alt Zwei");

    // This time deletion succeeds, and the four lines of Kundendatei replace the two stored
    // customers.
    ASSERT_EQ(ImportiereKunden(pfad, z, true), 4);
    k = kunden();
    ASSERT_EQ(k.size(), 4u) << "only the imported customers remain";
    // The old K2 was deleted first, so the file's K2 keeps its number unchanged.
    EXPECT_EQ(k[0].kundennummer, "K2") << "the old K2 is gone, so the number is free";

    // A file with a header line only imports nothing.
    EXPECT_EQ(ImportiereKunden(schreibeDatei("leer.csv", QStringLiteral("Nr;Firma\r\n")), z, false), 0);
    EXPECT_EQ(kunden().size(), 4u);
}

TEST_F(Kundenimport, FensterAnalyseZuweisungUndImport) {
    testdaten::speichereKunden({einKunde("K1", "Alt Eins")});
    const QString pfad = schreibeDatei("kunden.csv", Kundendatei);
    oeffne();
    EXPECT_EQ(f->windowTitle(), "Kunden importieren / exportieren");
    // List3(0) offers the 14 fields that can be assigned.
    EXPECT_EQ(eintraege(liste("List3(0)")).size(), 14);
    // Import stays disabled until a field is assigned, and "<" stays disabled on the first sample
    // line.
    EXPECT_FALSE(knopf("Command2")->isEnabled());
    EXPECT_FALSE(knopf("Command14")->isEnabled());
    EXPECT_FALSE(knopf("Command13")->isVisible());

    dlg().erwarteDateiOeffnen(pfad);
    knopf("Command10")->click();
    // The file dialog opens in the data path.
    EXPECT_EQ(dlg().aufrufe(SkriptDialoge::Art::DateiOeffnen).front().ordner, zustand().Datenpfad);
    // The analysis fills List1(0) with header names and List1(1) with the first data line.
    knopf("Command11")->click();
    EXPECT_EQ(eintraege(liste("List1(0)")),
              (QStringList{"Nr", "Firma", "Vorname", "Nachname", "Ort", "Lieferant", "Bemerkung"}))
        << "the last field of a line counts";
    EXPECT_EQ(eintraege(liste("List1(1)")), (QStringList{"K2", QStringLiteral("Bäckerei Öhlinger"), "Anna",
                                                         QStringLiteral("Öhlinger"), "Wels", "0", "-"}));
    // Text3 shows the header and first data line joined with '\n'.
    EXPECT_EQ(f->findChild<QPlainTextEdit*>("Text3")->toPlainText(),
              QStringLiteral("Nr;Firma;Vorname;Nachname;Ort;Lieferant;Bemerkung\n"
                             "K2;Bäckerei Öhlinger;Anna;Öhlinger;Wels;0;-"));

    // A click on a value assigns the column of that line through the pop-up menu.
    waehleImPopup(QStringLiteral("kundenimportmenue(1)"));
    // Row 1 is the second column, so GeklickteImportspalte is 1-based: 2. Entry 1 of the menu
    // assigns Firma, whose label gains an arrow and whose sample value appears beside it.
    klicke(liste("List1(1)"), 1);
    EXPECT_EQ(popups_, 1);
    EXPECT_EQ(zustand().GeklickteImportspalte, 2);
    EXPECT_EQ(liste("List1(0)")->currentRow(), 1);
    EXPECT_EQ(liste("List3(0)")->item(1)->text(), "---> Firma");
    EXPECT_EQ(liste("List3(1)")->item(1)->text(), QStringLiteral("Bäckerei Öhlinger"));
    EXPECT_TRUE(knopf("Command2")->isEnabled());
    // The assignment menu is disabled again after the choice.
    EXPECT_FALSE(f->dummy1()->isEnabled());
    waehleImPopup(QStringLiteral("kundenimportmenue(0)"));
    // Entry 0 assigns Nr to column 1.
    klicke(liste("List1(0)"), 0);

    // "Abbrechen" assigns nothing.
    waehleImPopup(QStringLiteral("kundenimportmenue(15)"));
    klicke(liste("List1(0)"), 4);
    EXPECT_EQ(zustand().GeladeneImportvorlagen[0].zuweisungen[8], 0);

    // The next sample line; "<" comes back.
    knopf("Command6")->click();
    EXPECT_EQ(zustand().Musterzeile, 2);
    EXPECT_EQ(liste("List3(1)")->item(0)->text(), "K9");
    EXPECT_TRUE(knopf("Command14")->isEnabled());

    // Removing an assignment asks first.
    klicke(liste("List3(1)"), 1);
    EXPECT_EQ(liste("List3(0)")->currentRow(), 1);
    ASSERT_TRUE(knopf("Command4")->isEnabled());
    dlg().erwarteMeldung(Antwort::Ja, QStringLiteral("Importzuweisung für Firma wirklich löschen?"));
    knopf("Command4")->click();
    // After the confirmation the field label loses its arrow. Firma is then assigned again so the
    // import has something to read.
    EXPECT_EQ(liste("List3(0)")->item(1)->text(), "Firma");
    waehleImPopup(QStringLiteral("kundenimportmenue(1)"));
    klicke(liste("List1(0)"), 1);

    // Check1 deletes the stored customers first, which asks for confirmation. The success message
    // then ends the program.
    f->findChild<QCheckBox*>("Check1")->setChecked(true);
    dlg().erwarteMeldung(Antwort::Ja, QStringLiteral("Alle vorhandenen Kunden werden überschrieben."));
    dlg().erwarteMeldung(Antwort::OK,
                         QStringLiteral("Importvorgang erfolgreich abgeschlossen\r\nStarten Sie"));
    // The end of the program leaves through the handler itself (never through Qt's signal code).
    EXPECT_TRUE(endetProgramm([&] { f->Command2_Click(); }));
    EXPECT_EQ(dlg().aufrufe(SkriptDialoge::Art::Meldung).back().titel, "Neustart erforderlich ...");
    const auto k = kunden();
    // K1 is gone, and the four file lines remain in file order.
    ASSERT_EQ(k.size(), 4u);
    EXPECT_EQ(k[1].firma, "Holz Gruber GmbH");
    // Command3 must be enabled again after the handler returns.
    EXPECT_TRUE(knopf("Command3")->isEnabled()) << "the window comes back usable on every way out";
}

TEST_F(Kundenimport, ZuweisungsmenueSagtSichBeimOeffnenAn) {
    // The real menu, opened from the keyboard on the line "Firma" of the file's values, as a screen reader
    // meets it. Headless Qt hands no accessibility event on (no screen reader listens), so the test reads
    // what the events report: the menu's name and role, and the entry that has the focus as it opens (Qt
    // sends the focus event of an entry together with the hovered signal of the menu).
    const QString pfad = schreibeDatei("kunden.csv", Kundendatei);
    oeffne();
    dlg().erwarteDateiOeffnen(pfad);
    knopf("Command10")->click();
    knopf("Command11")->click();
    QListWidget* werte = liste("List1(1)");
    // Row 1 of the values belongs to column 2, the header "Firma".
    werte->setCurrentRow(1);
    werte->setFocus();

    QString name, eintrag;
    int rolle = -1;
    bool fokussiert = false, sichtbar = false;
    QStringList ueberfahren;
    // Records each hovered entry, which Qt signals together with the focus event of the entry as
    // the menu opens.
    QObject::connect(f->dummy1(), &QMenu::hovered, f, [&](QAction* a) { ueberfahren << a->objectName(); });
    // Runs when a menu shows. It reads the menu's accessible name and role and its first entry's
    // focus state, then closes it, so the popup returns without a choice.
    Menuebeobachter beobachter([&](QMenu* m) {
        sichtbar = m == f->dummy1() && m->isVisible();
        QAccessibleInterface* a = QAccessible::queryAccessibleInterface(m);
        name = a->text(QAccessible::Name);
        rolle = a->role();
        if (QAccessibleInterface* erster = a->child(0)) {
            eintrag = erster->text(QAccessible::Name);
            fokussiert = erster->state().focused;
        }
        m->close();
    });
    // Return on the value list opens the assignment menu for the current row.
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
    QApplication::sendEvent(werte, &enter);

    EXPECT_TRUE(sichtbar);
    EXPECT_EQ(name, QStringLiteral("Zuweisung für Spalte „Firma“"));
    EXPECT_EQ(rolle, QAccessible::PopupMenu);
    EXPECT_EQ(eintrag, menue(0)->text());
    EXPECT_TRUE(fokussiert) << "the first entry has the focus as the menu opens";
    EXPECT_EQ(ueberfahren, QStringList{"kundenimportmenue(0)"});
    // Opening the menu still records the clicked column, 2, but nothing is assigned.
    EXPECT_EQ(zustand().GeklickteImportspalte, 2);
    EXPECT_EQ(zustand().GeladeneImportvorlagen[0].zuweisungen[1], 0) << "closed without a choice";
}

TEST_F(Kundenimport, FehlendeDateiBeiAnalyseUndImport) {
    oeffne();
    // The path goes straight into Text1, with no file dialog, to a file that does not exist.
    text("Text1")->setText(datei("weg.csv"));
    dlg().erwarteMeldung(Antwort::OK, QStringLiteral("Vordefinierte Import-Datei nicht gefunden!"));
    knopf("Command11")->click();
    // After the failed analysis Command11 stays disabled.
    EXPECT_FALSE(knopf("Command11")->isEnabled());
    dlg().erwarteMeldung(Antwort::OK, QStringLiteral("Vordefinierte Import-Datei nicht gefunden!"));
    // Import is enabled by hand so its own missing-file check runs and shows the same message.
    knopf("Command2")->setEnabled(true);
    knopf("Command2")->click();
    EXPECT_TRUE(kunden().empty());
}

TEST_F(Kundenimport, LexwareKundenexport) {
    testdaten::speichereKunden({einKunde("K1", "Alt")});
    // A file whose header has no quotes is refused and changes nothing.
    const QString ohneAnfuehrung =
        schreibeDatei("ohne.csv", QStringLiteral("Kundennummer;Anrede\r\n1;Herr\r\n"));
    EXPECT_EQ(ImportiereLexwareKunden(ohneAnfuehrung).ergebnis, Fremdimport::Ergebnis::FalscheDatei);
    EXPECT_EQ(kunden().size(), 1u) << "a refused file changes nothing";

    // Four lines with tax marks N, n, J and N (the last cut at column 33) and discounts 5,5,
    // empty, 1 and x.
    const QString pfad = schreibeDatei(
        "lexware.csv", LexwareKundenkopf + QStringLiteral("\r\n") +
                           lexwareKundenzeile("20001", "Auer", "5,5", "N") + QStringLiteral("\r\n") +
                           lexwareKundenzeile("20002", "Bauer", "", "n") + QStringLiteral("\r\n") +
                           lexwareKundenzeile("", "Ohne", "1", "J") + QStringLiteral("\r\n") +
                           lexwareKundenzeile("20003", "Cerny", "x", "N", false) + QStringLiteral("\r\n"));
    const Fremdimport e = ImportiereLexwareKunden(pfad);
    ASSERT_EQ(e.ergebnis, Fremdimport::Ergebnis::Importiert);
    const auto k = kunden();
    // Every stored customer is replaced, and the line without a number gives no customer.
    ASSERT_EQ(k.size(), 3u) << "every customer replaced; a line without number gives none";
    EXPECT_EQ(k[0].kundennummer, "20001");
    EXPECT_EQ(k[0].anrede, "Herr");
    EXPECT_EQ(k[0].nachname, "Auer");
    EXPECT_EQ(k[0].vorname, "Max");
    EXPECT_EQ(k[0].firma, "Firma Auer");
    EXPECT_EQ(k[0].ort, "Wien");
    EXPECT_EQ(k[0].email, "max@example.at");
    EXPECT_DOUBLE_EQ(ZahlVon(k[0].rabatt), 5.5);
    EXPECT_EQ(k[0].uid, "ATU12345678");
    // Only the capital "N" marks a customer as not liable, so the lowercase "n" in the next line
    // keeps VAT.
    EXPECT_FALSE(k[0].steuerbareumsaetze) << "\"N\"";
    EXPECT_TRUE(k[1].steuerbareumsaetze) << "\"n\"";
    EXPECT_DOUBLE_EQ(ZahlVon(k[1].rabatt), 0);
    EXPECT_FALSE(k[2].steuerbareumsaetze) << "column 33, the last field of the line, counts";
    EXPECT_DOUBLE_EQ(ZahlVon(k[2].rabatt), 0) << "a discount that is no number";
}

TEST_F(Kundenimport, LexwareImportImFensterEndetDasProgramm) {
    testdaten::speichereKunden({einKunde("K1", "Alt")});
    const QString pfad = schreibeDatei("lexware.csv", LexwareKundenkopf + QStringLiteral("\r\n") +
                                                          lexwareKundenzeile("20001", "Auer", "0", "J") +
                                                          QStringLiteral("\r\n"));
    oeffne();
    // "Nein" and a cancelled file dialog change nothing.
    dlg().erwarteMeldung(Antwort::Nein, QStringLiteral("Alle vorhandenen Kunden werden überschrieben."));
    knopf("Command12")->click();
    // "Ja" and then a cancelled dialog (empty path) also change nothing.
    dlg().erwarteMeldung(Antwort::Ja);
    dlg().erwarteDateiOeffnen(QString());
    knopf("Command12")->click();
    // A header of another kind is refused with a critical message.
    const QString falsch = schreibeDatei("falsch.csv", QStringLiteral("Artikelnummer;Name\r\n"));
    dlg().erwarteMeldung(Antwort::Ja);
    dlg().erwarteDateiOeffnen(falsch);
    dlg().erwarteMeldung(Antwort::OK, QStringLiteral("Das ist keine Lexware Kundenexport-Datei!"));
    knopf("Command12")->click();
    EXPECT_EQ(dlg().aufrufe(SkriptDialoge::Art::Meldung).back().symbol, dialoge::Symbol::Kritisch);
    EXPECT_EQ(dlg().aufrufe(SkriptDialoge::Art::Meldung).back().titel, "Import nicht möglich!");
    ASSERT_EQ(kunden().size(), 1u);
    EXPECT_EQ(kunden()[0].kundennummer, "K1");

    dlg().erwarteMeldung(Antwort::Ja);
    dlg().erwarteDateiOeffnen(pfad);
    dlg().erwarteMeldung(Antwort::OK, QStringLiteral("Importvorgang erfolgreich abgeschlossen"));
    // Success ends the program, after the file has replaced K1.
    EXPECT_TRUE(endetProgramm([&] { f->Command12_Click(); }));
    ASSERT_EQ(kunden().size(), 1u);
    EXPECT_EQ(kunden()[0].kundennummer, "20001");
}

TEST_F(Kundenimport, KundenexportAlsWindows1252) {
    // The firm name holds a ";" and quotes, which must survive the export's quoting.
    KundeSatz a = einKunde("10001", QStringLiteral("Müller; \"Bau\" GmbH"));
    a.ort = QStringLiteral("Wien");
    a.email = QStringLiteral("office@müller.at");
    // € and the umlaut in the email both exist in Windows-1252, so nothing is lost. The supplier
    // mark 1 is written "1,00".
    KundeSatz b = einKunde("L1", QStringLiteral("Lieferant €uro"));
    b.istlieferant = 1;
    testdaten::speichereKunden({a, b});
    oeffne();
    f->findChild<QTabWidget*>("SSTab1")->setCurrentIndex(1);
    dlg().erwarteDateiSpeichern(datei("kunden"));
    dlg().erwarteMeldung(Antwort::OK, QStringLiteral("2 Kunden wurden erfolgreich exportiert!"));
    knopf("Command15")->click();
    EXPECT_EQ(dlg().aufrufe(SkriptDialoge::Art::Meldung).back().titel, "Export abgeschlossen");
    // Non-empty text fields are quoted with inner quotes doubled, empty fields stay bare and the
    // supplier mark is unquoted. Each line ends in CR LF.
    const QByteArray erwartet = NachWindows1252(QStringLiteral(
        "Kundennummer;Firma;Vorname;Nachname;Zusatz;Strasse;Postleitzahl;Ort;Land;Telefon;Telefax;Email;UID;"
        "IstLieferant\r\n"
        "\"10001\";\"Müller; \"\"Bau\"\" GmbH\";;;;;;\"Wien\";;;;\"office@müller.at\";;\r\n"
        "\"L1\";\"Lieferant €uro\";;;;;;;;;;;;1,00\r\n"));
    EXPECT_EQ(lies(datei("kunden.csv")), erwartet);
    // The written file is handed on to be opened once.
    EXPECT_EQ(geoeffnet_, QStringList{datei("kunden.csv")});
    EXPECT_FALSE(f->findChild<QProgressBar*>("ProgressBar1")->isVisible());

    // Read back through the import: each field as it was.
    const auto z = zuordnung({{1, 1}, {2, 2}});
    // Reading back with Nr and Firma assigned restores the quoted name whole.
    ASSERT_EQ(ImportiereKunden(datei("kunden.csv"), z, true), 2);
    EXPECT_EQ(kunden()[0].kundennummer, "10001");
    EXPECT_EQ(kunden()[0].firma, "Müller; \"Bau\" GmbH");

    // An empty table: the header line only, and the message counts 0.
    OeffneDatenbank(Dateien::Kunden).fuehreAus(u"DELETE FROM kunden");
    dlg().erwarteDateiSpeichern(datei("leer.txt"));
    dlg().erwarteMeldung(Antwort::OK, QStringLiteral("0 Kunden wurden erfolgreich exportiert!"));
    knopf("Command15")->click();
    // One CR LF means the header line alone.
    EXPECT_EQ(lies(datei("leer.txt")).count("\r\n"), 1);
}

// The stored customers as the stock SQLCipher shell reads them: the fourteen exported fields, "|" between.
QStringList kundenzeilenImShell() {
    // The shell returns one line per customer in stored order, with the supplier mark as the
    // database holds it.
    const Schalenergebnis e = FuehreSqlcipherAus(
        Datenbankpfad(Dateien::Kunden), Datenbankschluessel(Dateien::Kunden),
        "SELECT kundennummer || '|' || firma || '|' || vorname || '|' || nachname || '|' || zusatz || '|' || "
        "strasse || '|' || postleitzahl || '|' || ort || '|' || land || '|' || telefon || '|' || telefax || "
        "'|' || email || '|' || uid || '|' || istlieferant FROM kunden ORDER BY rowid;");
    EXPECT_TRUE(e.ok()) << e.fehler.toStdString();
    QStringList z = e.ausgabe.split(u'\n');
    // The output ends in '\n', so splitting leaves an empty last entry, which is dropped.
    z.removeAll(QString());
    return z;
}

// The program's own export, read back by its own import, gives the same customers: every field, the
// supplier mark in the last column, the blanks inside a name; only characters that Windows-1252 cannot hold
// come back as "?", and the export said which.
TEST_F(Kundenimport, EigenerExportKommtGleichZurueck) {
    // Fills every exported field. zusatz has two blanks inside, and both phone numbers start with
    // '+', the case a spreadsheet would compute.
    auto voll = [](const QString& nummer, const QString& firma, const QString& nachname) {
        KundeSatz k;
        k.kundennummer = nummer;
        k.firma = firma;
        k.vorname = QStringLiteral("Theresia");
        k.nachname = nachname;
        k.zusatz = QStringLiteral("z. Hd.  Buchhaltung");
        k.strasse = QStringLiteral("Obere Hauptstraße 142/3/17");
        k.postleitzahl = QStringLiteral("8010");
        k.ort = QStringLiteral("Graz-St. Leonhard");
        k.land = QStringLiteral("AT");
        k.telefon = QStringLiteral("+43 316 123");
        k.telefax = QStringLiteral("+43 316 124");
        k.email = QStringLiteral("office@müller.at");
        k.uid = QStringLiteral("ATU12345678");
        return k;
    };
    KundeSatz a = voll("10001", QStringLiteral("Müller Bau GmbH"), QStringLiteral("Müller"));
    // € fits Windows-1252, so b's firm is exported whole.
    KundeSatz b = voll("L-7", QStringLiteral("Großhandel Berger & Söhne €"), QStringLiteral("Berger"));
    b.istlieferant = 1;
    // Ć, ć and č do not fit Windows-1252, so both of c's fields lose characters.
    KundeSatz c = voll("10003", QStringLiteral("Ćosić Montage"), QStringLiteral("Kovačič"));
    testdaten::speichereKunden({a, b, c});
    ZavevozSatz beleg;
    beleg.auftragsnummer = QStringLiteral("RE-1");
    beleg.art = Rechnung;
    beleg.kundennummer = a.kundennummer;
    // A document of customer a shows below that its number still finds its documents after the
    // reimport.
    testdaten::speichereBelege({beleg});

    oeffne();
    f->findChild<QTabWidget*>("SSTab1")->setCurrentIndex(1);
    dlg().erwarteDateiSpeichern(datei("kunden.csv"));
    dlg().erwarteMeldung(Antwort::OK, QStringLiteral("3 Kunden wurden erfolgreich exportiert!"));
    dlg().erwarteMeldung(Antwort::OK, QStringLiteral("Windows-1252"));
    knopf("Command15")->click();
    const auto meldungen = dlg().aufrufe(SkriptDialoge::Art::Meldung);
    // The count comes first. The second message lists each customer field that lost characters,
    // with its text before and after.
    ASSERT_EQ(meldungen.size(), 2u);
    EXPECT_EQ(meldungen[1].titel, "Export abgeschlossen");
    EXPECT_TRUE(
        meldungen[1].text.contains(QStringLiteral("Kunde 10003, Firma: Ć ć (Ćosić Montage → ?osi? "
                                                  "Montage)")))
        << meldungen[1].text.toStdString();
    EXPECT_TRUE(meldungen[1].text.contains(QStringLiteral("Kunde 10003, Nachname: č (Kovačič → Kova?i?)")))
        << meldungen[1].text.toStdString();
    EXPECT_FALSE(meldungen[1].text.contains(u"10001")) << "a customer that the file holds whole";

    // The file as a spreadsheet reads it: fourteen columns, each record whole, "?" for what Windows-1252
    // cannot hold.
    const auto saetze = CsvSaetze(lies(datei("kunden.csv")));
    ASSERT_EQ(saetze.size(), 4u);
    EXPECT_EQ(saetze[0], KundenexportKopf());
    auto felder = [](const KundeSatz& k, const QString& lieferant) {
        return QStringList{k.kundennummer, k.firma,        k.vorname, k.nachname, k.zusatz,
                           k.strasse,      k.postleitzahl, k.ort,     k.land,     k.telefon,
                           k.telefax,      k.email,        k.uid,     lieferant};
    };
    KundeSatz cImFile = c;
    cImFile.firma = QStringLiteral("?osi? Montage");
    cImFile.nachname = QStringLiteral("Kova?i?");
    // A spreadsheet computes a phone number "+43 316 123": in the file it is guarded, and the import takes
    // the guard away again.
    auto imBlatt = [](QStringList f) {
        for (int i : {9, 10}) {
            EXPECT_TRUE(f[i].startsWith(u'+'));
            // Indices 9 and 10 are telefon and telefax. The file guards them with a leading
            // apostrophe.
            f[i] = u'\'' + f[i];
        }
        return f;
    };
    EXPECT_EQ(saetze[1], imBlatt(felder(a, "")));
    // Only b, the supplier, has a value in the last column.
    EXPECT_EQ(saetze[2], imBlatt(felder(b, "1,00")));
    EXPECT_EQ(saetze[3], imBlatt(felder(cImFile, "")));

    // Read back through the window's import, each field from its own column, the table replaced.
    for (int k = 1; k <= 14; ++k) zustand().GeladeneImportvorlagen[0].zuweisungen[std::size_t(k)] = qint16(k);
    dlg().erwarteDateiOeffnen(datei("kunden.csv"));
    knopf("Command10")->click();
    knopf("Command11")->click();
    EXPECT_EQ(eintraege(liste("List1(0)")), KundenexportKopf()) << "every header name whole";
    // The first fourteen sample values show the guards as they stand in the file.
    EXPECT_EQ(eintraege(liste("List3(1)")).mid(0, 14), imBlatt(felder(a, ""))) << "the sample's values whole";
    f->findChild<QCheckBox*>("Check1")->setChecked(true);
    dlg().erwarteMeldung(Antwort::Ja, QStringLiteral("Alle vorhandenen Kunden werden überschrieben."));
    dlg().erwarteMeldung(Antwort::OK, QStringLiteral("Importvorgang erfolgreich abgeschlossen"));
    EXPECT_TRUE(endetProgramm([&] { f->Command2_Click(); }));

    // After the import the database holds istlieferant as 0 or 1, and the phone guard is gone, so
    // the fields match the originals.
    auto zeile = [&](const KundeSatz& k, int lieferant) {
        return felder(k, QString::number(lieferant)).join(u'|');
    };
    EXPECT_EQ(kundenzeilenImShell(), (QStringList{zeile(a, 0), zeile(b, 1), zeile(cImFile, 0)}));
    // The customer is found by its number again, and so are its documents.
    LadeKunden(Kundenfilter(), QStringLiteral("10001"));
    EXPECT_EQ(zustand().GeladeneKunden[Programmzustand::Arbeitskunde].firma, a.firma);
    // The count of documents stored for customer 10001.
    const Schalenergebnis belege =
        FuehreSqlcipherAus(Datenbankpfad(Dateien::Zavevoz), Datenbankschluessel(Dateien::Zavevoz),
                           "SELECT count(*) FROM zavevoz WHERE kundennummer = '10001';");
    // One document, the one stored before the export.
    EXPECT_EQ(belege.ausgabe, "1\n");
}

// A quoted field protects its ";", as in any file a spreadsheet writes, and the last column counts.
TEST_F(Kundenimport, AnfuehrungszeichenSchuetzenDasTrennzeichen) {
    // The second line puts blanks around every field and doubles the quotes inside a quoted field.
    const QString pfad =
        schreibeDatei("tabelle.csv", QStringLiteral("Nr;Firma;Ort;Land\r\n"
                                                    "1;\"Müller; Söhne\";Graz;Österreich\r\n"
                                                    "2 ; \"Gruber \"\"Holz\"\" KG\" ; Linz ; AT\r\n"));
    oeffne();
    dlg().erwarteDateiOeffnen(pfad);
    knopf("Command10")->click();
    knopf("Command11")->click();
    EXPECT_EQ(eintraege(liste("List1(0)")), (QStringList{"Nr", "Firma", "Ort", "Land"}));
    EXPECT_EQ(eintraege(liste("List1(1)")),
              (QStringList{"1", QStringLiteral("Müller; Söhne"), "Graz", QStringLiteral("Österreich")}));
    // Nr and Firma come from columns 1 and 2, Ort (8) from column 3 and Land (9) from column 4.
    const auto z = zuordnung({{1, 1}, {2, 2}, {8, 3}, {9, 4}});
    ASSERT_EQ(ImportiereKunden(pfad, z, true), 2);
    const Schalenergebnis e =
        FuehreSqlcipherAus(Datenbankpfad(Dateien::Kunden), Datenbankschluessel(Dateien::Kunden),
                           "SELECT kundennummer || '|' || firma || '|' || ort || '|' || land FROM kunden "
                           "ORDER BY rowid;");
    ASSERT_TRUE(e.ok()) << e.fehler.toStdString();
    // Blanks around fields are trimmed, the quoted ";" stays in the name and doubled quotes become
    // one.
    EXPECT_EQ(e.ausgabe, QStringLiteral("1|Müller; Söhne|Graz|Österreich\n2|Gruber \"Holz\" KG|Linz|AT\n"));
}

namespace {

// One quoted document line: date, number, kind and name in one field, amount and the fixed
// currency EUR, ending in CR LF.
QString belegzeile(const QString& datum, const QString& nummer, const QString& artUndName,
                   const QString& betrag) {
    return QStringLiteral("\"%1\";\"%2\";\"%3\";\"%4\";\"EUR\"\r\n").arg(datum, nummer, artUndName, betrag);
}
const QString Belegkopf =
    QStringLiteral("\"Belegdatum\";\"Belegnummer\";\"Art und Name\";\"Betrag\";\"Währung\"\r\n");

// The one stored document before an import. Every import in the next test must replace it.
ZavevozSatz alterBeleg() {
    ZavevozSatz b;
    b.auftragsnummer = QStringLiteral("RE-1");
    b.art = 1;
    b.nettobetrag = 50;
    return b;
}

std::vector<ZavevozSatz> belege() {
    return AustauschTest::zeilen<ZavevozSatz>(Dateien::Zavevoz, QStringLiteral("zavevoz"));
}

}  // namespace

TEST_F(Kundenimport, LexwareBelegeErsetzenAlleDokumente) {
    ErstelleZavevozDatenbank();
    {
        datenbank::Verbindung v = OeffneDatenbank(Dateien::Zavevoz);
        satzzugriff::Satzschreiber<ZavevozSatz>(v, *Katalogdatei(Dateien::Zavevoz).tabelle(u"zavevoz"))
            .schreibe(alterBeleg());
        // A position row for RE-1 that the import must remove too.
        v.fuehreAus(u"INSERT INTO artikel (auftragsnummer, menge) VALUES ('RE-1', 2)");
    }
    // RG and GS lines become documents, while the USt. and AN lines are left out. Number 1001
    // comes twice.
    const QString text = Belegkopf + belegzeile("05.03.2024", "1001", "RG 12345678Huber GmbH", "100") +
                         belegzeile("06.03.2024", "1002", "GS 12345678Maier", "40,50") +
                         belegzeile("07.03.2024", "1003", "USt. 20%", "20") +
                         belegzeile("08.03.2024", "1004", "AN 12345678Angebot", "999") +
                         belegzeile("09.03.2024", "1001", "RG 12345678Huber Neu", "120");

    // A date that cannot be read refuses the whole file: nothing changes.
    const Fremdimport schlecht = ImportiereLexwareAuftraege(
        schreibeDatei("schlecht.csv", text + belegzeile("31.02.2024", "1005", "RG 12345678X", "1")));
    EXPECT_EQ(schlecht.ergebnis, Fremdimport::Ergebnis::FehlerhafteZeile);
    EXPECT_TRUE(schlecht.meldung.contains(u"Zeile 7")) << schlecht.meldung.toStdString();
    ASSERT_EQ(belege().size(), 1u);
    // A file with another header is refused as the wrong file.
    EXPECT_EQ(ImportiereLexwareAuftraege(schreibeDatei("k.csv", QStringLiteral("Kunde;x\r\n"))).ergebnis,
              Fremdimport::Ergebnis::FalscheDatei);

    const Fremdimport e = ImportiereLexwareAuftraege(schreibeDatei("belege.csv", text));
    ASSERT_EQ(e.ergebnis, Fremdimport::Ergebnis::Importiert);
    const auto b = belege();
    ASSERT_EQ(b.size(), 2u) << "USt. lines and other kinds are left out; a repeated number is one document";
    // Imported numbers get the prefix "ALT-".
    EXPECT_EQ(b[0].auftragsnummer, "ALT-1001");
    // The later 1001 line wins with its name, amount and date of 09.03.
    EXPECT_EQ(b[0].firma, "Huber Neu") << "the later line of the number";
    EXPECT_EQ(b[0].art, 1);
    EXPECT_DOUBLE_EQ(ZahlVon(b[0].nettobetrag), 120);
    // Gross equals net, with no revenue and aktiv 2.
    EXPECT_DOUBLE_EQ(ZahlVon(b[0].bruttobetrag), 120);
    EXPECT_DOUBLE_EQ(ZahlVon(b[0].erloes), 0);
    EXPECT_EQ(b[0].aktiv, 2);
    EXPECT_EQ(b[0].auftragsdatum, DatumZeit::aus(QDate(2024, 3, 9)));
    EXPECT_EQ(b[1].auftragsnummer, "ALT-1002");
    // GS becomes kind 3 with the amount negated: 40,50 becomes -40.5.
    EXPECT_EQ(b[1].art, 3);
    EXPECT_DOUBLE_EQ(ZahlVon(b[1].nettobetrag), -40.5);
    EXPECT_EQ(b[1].firma, "Maier");
    datenbank::Verbindung v = OeffneDatenbank(Dateien::Zavevoz);
    EXPECT_EQ(std::get<qint64>(*v.einzelwert(u"SELECT count(*) FROM artikel")), 0) << "no positions stay";
}

TEST_F(Kundenimport, ZugangscodeZeigtDieVersteckteTafel) {
    oeffne();
    f->findChild<QTabWidget*>("SSTab1")->setCurrentIndex(1);
    QApplication::processEvents();
    auto* frame1 = f->findChild<QGroupBox*>("Frame1");
    auto* frame2 = f->findChild<QGroupBox*>("Frame2");
    QLineEdit* code = text("Text2");
    // The height before, to show that Frame1 shrinks when Frame2 appears.
    const int hoch = frame1->height();
    EXPECT_FALSE(frame2->isVisible());
    // Sends one key press per digit, so the field's key handler runs as on typing. Only digits
    // work, since the key code is computed from the digit.
    auto tippe = [&](const QString& t) {
        for (QChar c : t) {
            QKeyEvent druck(QEvent::KeyPress, Qt::Key_0 + (c.unicode() - u'0'), Qt::NoModifier, QString(c));
            QApplication::sendEvent(code, &druck);
        }
    };
    // Typing the code itself shows nothing. Frame2 appears only on the key pressed after the code
    // is complete.
    tippe(QStringLiteral("63027518"));
    EXPECT_EQ(code->text(), "63027518");
    EXPECT_FALSE(frame2->isVisible()) << "the code alone shows nothing";
    tippe(QStringLiteral("9"));
    EXPECT_TRUE(frame2->isVisible()) << "the next key does";
    EXPECT_LT(frame1->height(), hoch);

    // Another text, or the code with a blank after it, shows nothing.
    Zavevoz_Kundenimport::entlade();
    oeffne();
    f->findChild<QTabWidget*>("SSTab1")->setCurrentIndex(1);
    code = text("Text2");
    // A trailing blank or a different number before the key keeps Frame2 hidden.
    code->setText(QStringLiteral("63027518 "));
    tippe(QStringLiteral("1"));
    EXPECT_FALSE(f->findChild<QGroupBox*>("Frame2")->isVisible());
    code->setText(QStringLiteral("63027517"));
    tippe(QStringLiteral("1"));
    EXPECT_FALSE(f->findChild<QGroupBox*>("Frame2")->isVisible());

    // The code is a setting.
    SchreibeEinstellung(AnwendungZavevoz, AbschnittDeduziz, QStringLiteral("AuftragsimportZugangscode"),
                        QStringLiteral("4711"));
    code->setText(QStringLiteral("4711"));
    tippe(QStringLiteral("1"));
    EXPECT_TRUE(f->findChild<QGroupBox*>("Frame2")->isVisible());

    // The import behind it.
    const QString pfad =
        schreibeDatei("belege.csv", Belegkopf + belegzeile("05.03.2024", "7", "RG 12345678Huber", "100"));
    dlg().erwarteMeldung(Antwort::Ja, QStringLiteral("Alle vorhandenen Aufträge werden überschrieben."));
    dlg().erwarteDateiOeffnen(pfad);
    dlg().erwarteMeldung(Antwort::OK, QStringLiteral("Importvorgang erfolgreich abgeschlossen"));
    ASSERT_TRUE(knopf("Command1")->isVisible());
    // The hidden import asks, reads the file and ends the program on success.
    EXPECT_TRUE(endetProgramm([&] { f->Command1_Click(); }));
    ASSERT_EQ(belege().size(), 1u);
    EXPECT_EQ(belege()[0].auftragsnummer, "ALT-7");
}

// An .xlsx picked by mistake, and Excel's "Unicode-Text" (UTF-16 LE with its byte-order mark, tabs between
// the fields), through the window with "Vorhandene Kundendaten vor dem Import löschen" ticked: the workbook
// is refused naming it, and nothing is deleted; the Unicode text lands field by field.
// "Datei analysieren" on a UTF-16 file (little and big endian, with its byte-order mark) whose header is
// longer than 2000 characters, answered "Ja": the line ends are repaired as characters of the file's own
// encoding; a file already in CR LF stays byte for byte; the records read back whole (Python's csv).
TEST_F(Kundenimport, ZeilenreparaturInUtf16) {
    // 300 columns: 18 + 7·8 + 90·9 + 201·10 = 2894 characters, over the 2000 that trigger the
    // question.
    QString kopf = QStringLiteral("Kundennummer;Firma");
    for (int i = 3; i <= 300; ++i) kopf += QStringLiteral(";Spalte%1").arg(i);
    const QStringList saetze = {QStringLiteral("K7;Müller & Söhne"), QStringLiteral("K8;Ölz €")};
    // Writes a byte-order mark and then each UTF-16 unit in the chosen byte order. This is enough
    // for these texts, all of them in the Basic Multilingual Plane.
    const auto utf16 = [](const QString& text, bool le) {
        QByteArray b = le ? QByteArray("\xFF\xFE", 2) : QByteArray("\xFE\xFF", 2);
        for (const QChar c : text) {
            const char hoch = char(c.unicode() >> 8), tief = char(c.unicode() & 0xFF);
            b.append(le ? tief : hoch);
            b.append(le ? hoch : tief);
        }
        return b;
    };
    oeffne();
    for (const bool le : {true, false}) {
        for (const char* ende : {"\n", "\r\n"}) {
            SCOPED_TRACE(std::string(le ? "LE " : "BE ") + (ende[0] == '\r' ? "CR LF" : "LF"));
            const QString trenner = QString::fromLatin1(ende);
            // A separate file for each of the four cases of byte order and line end.
            const QString pfad =
                schreibeBytes(QStringLiteral("unicode-%1-%2.txt").arg(le).arg(trenner.size()),
                              utf16(kopf + trenner + saetze.join(trenner) + trenner, le));
            // The expected bytes after repair: the same text with CR LF, in the file's own byte
            // order.
            const QByteArray crlf = utf16(kopf + "\r\n" + saetze.join("\r\n") + "\r\n", le);
            dlg().erwarteDateiOeffnen(pfad);
            knopf("Command10")->click();
            // Answering "Ja" to the long-header question lets the analysis repair the line ends.
            dlg().erwarteMeldung(Antwort::Ja, QStringLiteral("Header ist größer als 2000 Zeichen"));
            knopf("Command11")->click();
            EXPECT_EQ(lies(pfad), crlf) << "the CR of each line end in the file's own encoding";
            // An even byte count shows no single CR byte was inserted.
            EXPECT_EQ(lies(pfad).size() % 2, 0);
            EXPECT_EQ(eintraege(liste("List1(0)")).mid(0, 2), (QStringList{"Kundennummer", "Firma"}));
            const std::vector<QStringList> gelesen = PythonCsv(pfad, "utf-16");
            ASSERT_EQ(gelesen.size(), 3u);
            EXPECT_EQ(gelesen[0].size(), 300);
            EXPECT_EQ(gelesen[1], (QStringList{"K7", "Müller & Söhne"}));
            EXPECT_EQ(gelesen[2], (QStringList{"K8", "Ölz €"}));
        }
    }
}

TEST_F(Kundenimport, ArbeitsmappeUndUnicodeTextImFenster) {
    testdaten::speichereKunden({einKunde("K1", "Alt Eins"), einKunde("K2", "Alt Zwei")});
    QByteArray unicode("\xFF\xFE", 2);
    // Tab-separated, with a ";" inside a field and a quoted field with doubled quotes.
    for (const QChar c :
         QStringLiteral("Kundennummer\tFirma\r\nK5\tMüller; Söhne\r\nK6\t\"Gasthof \"\"Zur Post\"\"\"\r\n")) {
        unicode.append(char(c.unicode() & 0xFF));
        unicode.append(char(c.unicode() >> 8));
    }
    const QString unicodeText = schreibeBytes("kunden.txt", unicode);
    // The beginning of a workbook archive padded to 600 bytes, which the window names as a ZIP
    // archive.
    QByteArray mappe("PK\x03\x04\x14\x00\x06\x00\x08\x00", 10);
    mappe += "[Content_Types].xml";
    mappe += QByteArray(600, '\x07');
    const QString arbeitsmappe = schreibeBytes("kunden.xlsx", mappe);
    oeffne();

    // The analysis of the workbook: refused, naming it.
    dlg().erwarteDateiOeffnen(arbeitsmappe);
    knopf("Command10")->click();
    dlg().erwarteMeldung(Antwort::OK,
                         QStringLiteral("Die Datei \"%1\" ist keine Textdatei, sondern ein ZIP-Archiv")
                             .arg(QDir::toNativeSeparators(arbeitsmappe)));
    // The refused analysis leaves no columns to assign.
    knopf("Command11")->click();
    EXPECT_TRUE(eintraege(liste("List1(0)")).isEmpty()) << "no junk to assign";

    // The Unicode text: its header names in the list, 1 → "Kundennummer", 2 → "Firma".
    dlg().erwarteDateiOeffnen(unicodeText);
    knopf("Command10")->click();
    knopf("Command11")->click();
    EXPECT_EQ(eintraege(liste("List1(0)")), (QStringList{"Kundennummer", "Firma"}));
    // Nr takes column 1 and Firma column 2, and deletion before import is ticked.
    waehleImPopup(QStringLiteral("kundenimportmenue(0)"));
    klicke(liste("List1(0)"), 0);
    waehleImPopup(QStringLiteral("kundenimportmenue(1)"));
    klicke(liste("List1(0)"), 1);
    f->findChild<QCheckBox*>("Check1")->setChecked(true);

    // "Import starten" on the workbook: nothing deleted.
    text("Text1")->setText(arbeitsmappe);
    dlg().erwarteMeldung(Antwort::Ja, QStringLiteral("Alle vorhandenen Kunden werden überschrieben."));
    dlg().erwarteMeldung(
        Antwort::OK,
        QStringLiteral("Die Datei \"%1\" ist keine Textdatei").arg(QDir::toNativeSeparators(arbeitsmappe)));
    // The refusal returns without ending the program, and the last message says nothing was
    // deleted or imported.
    EXPECT_FALSE(endetProgramm([&] { f->Command2_Click(); }));
    EXPECT_TRUE(
        dlg().aufzeichnung().back().text.contains(u"Es wurde nichts gelöscht und nichts importiert."));
    auto k = kunden();
    ASSERT_EQ(k.size(), 2u);
    EXPECT_EQ(k[0].firma, "Alt Eins");
    EXPECT_EQ(k[1].firma, "Alt Zwei");

    // On the Unicode text: its two customers, each field in its place.
    text("Text1")->setText(unicodeText);
    dlg().erwarteMeldung(Antwort::Ja, QStringLiteral("Alle vorhandenen Kunden werden überschrieben."));
    dlg().erwarteMeldung(Antwort::OK, QStringLiteral("Importvorgang erfolgreich abgeschlossen"));
    EXPECT_TRUE(endetProgramm([&] { f->Command2_Click(); }));
    k = kunden();
    ASSERT_EQ(k.size(), 2u);
    EXPECT_EQ(k[0].kundennummer, "K5");
    EXPECT_EQ(k[0].firma, QStringLiteral("Müller; Söhne"));
    EXPECT_EQ(k[1].kundennummer, "K6");
    EXPECT_EQ(k[1].firma, "Gasthof \"Zur Post\"");
}

// A header of more than 50 columns: every column is offered and can be assigned; the import reads it. A
// header of more columns than the cell table holds says how many can be assigned.
TEST_F(Kundenimport, JedeSpalteDerKopfzeileWirdAngeboten) {
    QStringList kopf, zeile;
    // Column 1 holds K60 and column 51 the firm, and every other field is empty.
    for (int s = 1; s <= 60; ++s) {
        kopf << QStringLiteral("Spalte%1").arg(s);
        zeile << (s == 1    ? QStringLiteral("K60")
                  : s == 51 ? QStringLiteral("Firma aus Spalte 51")
                            : QString());
    }
    const QString pfad = schreibeDatei(
        "breit.csv", kopf.join(u';') + QStringLiteral("\r\n") + zeile.join(u';') + QStringLiteral("\r\n"));
    oeffne();
    dlg().erwarteDateiOeffnen(pfad);
    knopf("Command10")->click();
    knopf("Command11")->click();
    ASSERT_EQ(eintraege(liste("List1(0)")), kopf) << "every column of the header";
    // Row 50 holds the value of column 51.
    EXPECT_EQ(liste("List1(1)")->item(50)->text(), "Firma aus Spalte 51");
    waehleImPopup(QStringLiteral("kundenimportmenue(1)"));
    klicke(liste("List1(0)"), 50);
    // The Firma field (2) stores the 1-based column 51.
    EXPECT_EQ(zustand().GeladeneImportvorlagen[0].zuweisungen[2], 51);
    EXPECT_EQ(liste("List3(0)")->item(1)->text(), "---> Firma");
    EXPECT_EQ(liste("List3(1)")->item(1)->text(), "Firma aus Spalte 51");
    // The mapping reads column 51 during the import too.
    ASSERT_EQ(ImportiereKunden(pfad, zuordnung({{1, 1}, {2, 51}}), false), 1);
    EXPECT_EQ(kunden().back().firma, "Firma aus Spalte 51");

    // Beyond the cell table's 300 columns: told, the first 300 offered.
    kopf.clear();
    // 301 header columns, one more than the cell table holds, and a short data line.
    for (int s = 1; s <= 301; ++s) kopf << QStringLiteral("S%1").arg(s);
    const QString zubreit = schreibeDatei("zubreit.csv", kopf.join(u';') + QStringLiteral("\r\n1;2\r\n"));
    dlg().erwarteDateiOeffnen(zubreit);
    knopf("Command10")->click();
    dlg().erwarteMeldung(Antwort::OK,
                         QStringLiteral("Die Kopfzeile der Datei hat 301 Spalten; zugeordnet werden "
                                        "können die ersten 300."));
    knopf("Command11")->click();
    EXPECT_TRUE(dlg().alleVerbraucht()) << dlg().offeneErwartungen().toStdString();
    // Only the first 300 header names are offered.
    EXPECT_EQ(eintraege(liste("List1(0)")).size(), 300);
}
