// Pictures for looking at the layout (not a check) of the address tab with the postcode hit lists open, the
// totals tab with an order discount, and the text-block picker:
//   build/test_ordereditor --gtest_also_run_disabled_tests --gtest_filter='*BilderAdressen*'
// writes zavevozform_plz*.png, zavevozform_rabatt.png and textbausteine.png into the temporary folder.
#include <QDir>
#include <QPixmap>
#include <QTimer>

#include "editortest.h"
#include "ordereditor/zavevoz_inserttextbausteine.h"

// Nothing is asserted beyond each save succeeding, so a run passes even when the layout looks
// wrong; the files have to be opened and inspected.
TEST_F(EditorTest, DISABLED_BilderAdressenUndTextbausteine) {
    auto& z = zustand();
    {
        // The braces end the connection's lifetime before the document is stored and the form
        // loaded, so the postcode table is fully written before the editor reads it.
        datenbank::Verbindung v(datei(Dateien::Plz), QStringLiteral("9046"), datenbank::Zugriff::Neu);
        v.fuehreAus(u"CREATE TABLE plz (plz TEXT, ort TEXT, bundesland TEXT, land TEXT)");
        // Nine postcodes begin with the digits typed below, so that lookup has many candidates.
        // Two rows share the town later typed into Text3, so that lookup has more than one
        // candidate too.
        const char* zeilen[][2] = {{"1010", "Wien, Innere Stadt"},
                                   {"1020", "Wien, Leopoldstadt"},
                                   {"1030", "Wien, Landstraße"},
                                   {"1040", "Wien, Wieden"},
                                   {"1050", "Wien, Margareten"},
                                   {"1060", "Wien, Mariahilf"},
                                   {"1070", "Wien, Neubau"},
                                   {"1080", "Wien, Josefstadt"},
                                   {"1090", "Wien, Alsergrund"},
                                   {"1100", "Wien, Favoriten"},
                                   {"1110", "Wien, Simmering"},
                                   {"1120", "Wien, Meidling"},
                                   {"8010", "Graz"},
                                   {"8020", "Graz"}};
        // Postcode and town are bound to the two placeholders in that order. The last two columns
        // are the same for every row.
        for (const auto& r : zeilen) v.fuehreAus(u"INSERT INTO plz VALUES (?, ?, 'Wien', 'A')", {r[0], r[1]});
    }
    ZavevozSatz b = beleg(QStringLiteral("RE2026000147"), Rechnung);
    b.lieferstrasse = QStringLiteral("Industriestraße 44");
    b.Lieferpostleitzahl = QStringLiteral("8020");
    b.freifeld2 = QStringLiteral("https://www.post.at/sv/sendungsdetails?snr=1234567890");
    // A discount with four decimal places shows how the boxes round it. The totals picture below
    // replaces it by typing 10 into Text27.
    b.rabatt = 123.4568;
    const QString n = b.auftragsnummer;
    // An article and a service, both tied to the document through the same number n. Together they
    // give the totals tab a main part and a secondary part.
    speichere({b}, {position(n, 1, QStringLiteral("WP-2201"), 1, 1234.5678, 20),
                    position(n, 2, QStringLiteral("SPED"), 1, 13.21, 20, Nebenleistung)});
    speichereKunden({kunde(QStringLiteral("10001"), true)});
    z.GewaehlteZavevozsnummer = n;
    z.DatensatzBearbeiten = 1;
    Zavevoz_Zavevozform& f = lade();

    // The invoice postcode lists open, then the delivery town lists.
    gibEin(f.text(QStringLiteral("Text10")), QStringLiteral("10"), Qt::Key_Return);
    gibEin(f.text(QStringLiteral("Text10")), QStringLiteral("1010"), Qt::Key_Return);
    f.Frame_Click();
    // setText sends no key events, so Return handling does not run here. Only the double-click
    // that follows starts the lookup on this value.
    f.text(QStringLiteral("Text10"))->setText(QStringLiteral("10"));
    f.PlzOrt_DblClick(QStringLiteral("Text10"));
    // Pending layout and paint events are processed first, so grab() captures the opened list and
    // not the previous frame.
    QApplication::processEvents();
    EXPECT_TRUE(f.grab().save(QDir::temp().filePath(QStringLiteral("zavevozform_plz.png"))));
    f.PlzOrt_DblClick(QStringLiteral("Text10"));
    gibEin(f.text(QStringLiteral("Text3")), QStringLiteral("Graz"), Qt::Key_Return);
    QApplication::processEvents();
    EXPECT_TRUE(f.grab().save(QDir::temp().filePath(QStringLiteral("zavevozform_plz_liefer.png"))));
    f.Frame_Click();

    // The totals tab with 10 % order discount.
    f.waehleReiter(Zavevoz_Zavevozform::Gesamtbetrag);
    f.text(QStringLiteral("Text27"))->setText(QStringLiteral("10"));
    // setText sends no focus events, so verlasse is called afterwards to leave the box as a user
    // would before the tab is captured.
    verlasse(f.text(QStringLiteral("Text27")));
    QApplication::processEvents();
    EXPECT_TRUE(f.grab().save(QDir::temp().filePath(QStringLiteral("zavevozform_rabatt.png"))));

    // The picker with the blocks of a real company.
    z.ListenSchriftart = QStringLiteral("DejaVu Sans");
    z.ListenSchriftgroesse = 9;
    auto& t = z.GeladeneTextbausteine;
    // Emptying first leaves exactly the five blocks set below, in slots 1 to 5.
    t.leeren();
    t[1] = {QStringLiteral("AGB"),
            QStringLiteral("Es gelten unsere Allgemeinen Geschäftsbedingungen, abrufbar unter "
                           "www.mueller-haustechnik.at/agb.")};
    t[2] = {QStringLiteral("Eigentumsvorbehalt"),
            QStringLiteral("Die Ware bleibt bis zur vollständigen Bezahlung unser Eigentum.")};
    t[3] = {QStringLiteral("Bank"),
            QStringLiteral("Bankverbindung: Raiffeisenbank Wienerwald\r\nIBAN AT12 3200 0000 "
                           "1234 5678, BIC RLNWATWW")};
    t[4] = {QStringLiteral("Skonto"),
            QStringLiteral("Bei Zahlung innerhalb von 7 Tagen gewähren wir 2 % Skonto.")};
    t[5] = {QStringLiteral("Gewährleistung"),
            QStringLiteral("Die Gewährleistungsfrist beträgt 24 Monate ab Lieferung.")};
    // Command8_Click opens the picker as a modal dialog, and its call does not return while the
    // dialog is open. This zero-delay timer runs inside that modal loop, finds the dialog,
    // captures it and calls Command4_Click so the loop can end.
    QTimer::singleShot(0, [] {
        auto* p = qobject_cast<Zavevoz_InsertTextBausteine*>(QApplication::activeModalWidget());
        // ASSERT inside the lambda returns only from the lambda, not from the test. A missing
        // dialog is reported but does not stop Command8_Click.
        ASSERT_NE(p, nullptr);
        // A selected row is shown so the capture includes the highlight.
        p->ListView1()->waehleZeile(2);
        QApplication::processEvents();
        EXPECT_TRUE(p->grab().save(QDir::temp().filePath(QStringLiteral("textbausteine.png"))));
        p->Command4_Click();
    });
    f.Command8_Click();
}
