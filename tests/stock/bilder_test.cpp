// Pictures of the goods-receipt window and its note with realistic orders, for looking at the layout (not a
// check):
//   build/test_stock --gtest_also_run_disabled_tests --gtest_filter='*Bild*'
// writes lagerzugang.png, lagerzugang_seriennummern.png and lagerzugangsschein.pdf into the temporary folder.
#include <QDir>
#include <QSize>

#include "lagerzugangtest.h"
#include "platform/druck.h"
#include "stock/lagerzugang.h"

// Builds two suppliers, two further orders and three positions for order BE-1001, books quantities
// and serial numbers through the window's controls, then saves two pictures of the window and a
// PDF of the receipt note into the temporary folder.
TEST_F(LagerzugangTest, DISABLED_BildDesFensters) {
    testdaten::speichereKunden(
        {lieferant(QStringLiteral("70003"), QStringLiteral("Haustechnik Steiner & Co KG")),
         lieferant(QStringLiteral("70004"), QStringLiteral("Kabelwerk Wels GmbH"))});
    ZavevozSatz zweite = bestellung(QStringLiteral("BE-1004"), QStringLiteral("Kabelwerk Wels GmbH"));
    zweite.auftragsdatum = DatumZeit::aus(QDate(2026, 3, 1));
    zweite.bearbeiter = QStringLiteral("Gruber");
    // This order has no supplier name; it is named through the last and first name set below.
    ZavevozSatz dritte = bestellung(QStringLiteral("BE-1007"), QString());
    dritte.nachname = QStringLiteral("Steiner");
    dritte.vorname = QStringLiteral("Franz");
    dritte.auftragsdatum = DatumZeit::aus(QDate(2026, 3, 4));
    const QString n = QStringLiteral("BE-1001");
    testdaten::speichereBelege(
        {zweite, dritte},
        {position(n, 4, QStringLiteral("VT-40"), QStringLiteral("Verteiler 4-reihig"), 2, 38.5),
         position(n, 5, QStringLiteral("LS-B16"), QStringLiteral("Leitungsschutzschalter B16"), 24, 2.9),
         position(n, 6, QStringLiteral("SPED"), QStringLiteral("Frachtkosten"), 1, 45)});
    oeffne();  // at the size it opens with, as on a 1024×768 screen
    waehleBestellung();
    text("Text2")->setText(QStringLiteral("LS-2026-00417"));
    // Queues the answer "6" for the input dialog that the following double-click on the receipt
    // column opens.
    dlg().erwarteEingabe(QStringLiteral("6"));
    doppelklicke(Kabel, "Zugang");
    dlg().erwarteEingabe(QStringLiteral("24"));
    doppelklicke(QStringLiteral("LS-B16"), "Zugang");
    doppelklicke(Pumpe, "Seriennummer");
    kind<QPlainTextEdit>("RichTextBox1")->setPlainText(QStringLiteral("WP-0815\nWP-0816"));
    knopf("Command6")->click();
    // Lets pending layout and paint events run, so the grabbed picture shows the entered state.
    QApplication::processEvents();
    EXPECT_TRUE(f->grab().save(QDir::temp().filePath(QStringLiteral("lagerzugang.png"))));
    // Opens the serial-number entry again for the second picture; the click below closes it.
    doppelklicke(Pumpe, "Seriennummer");
    QApplication::processEvents();
    EXPECT_TRUE(f->grab().save(QDir::temp().filePath(QStringLiteral("lagerzugang_seriennummern.png"))));
    knopf("Command6")->click();

    // Changes the third loaded entry's quantity before drawing, so the note is printed from the
    // state as altered here.
    zustand().GeladeneBestellungen[2].menge = 2;
    druck::Dokument doc;
    lagerzugang::ZeichneSchein(
        doc, {Berger, QStringLiteral("LS-2026-00417"), f->lieferscheindatum(), QStringLiteral("BE-1001"),
              QStringLiteral("Tessmoor"), DatumZeit::jetzt()});
    EXPECT_TRUE(doc.WriteDoc(QDir::temp().filePath(QStringLiteral("lagerzugangsschein.pdf"))));
}
