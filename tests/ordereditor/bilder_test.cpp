// Pictures of the editor's four tabs with a realistic document, for looking at the layout (not a check):
//   build/test_ordereditor --gtest_also_run_disabled_tests --gtest_filter='*Bilder*'
// writes zavevozform_<tab>.png into the temporary folder.
#include <QDir>
#include <QMouseEvent>
#include <QPixmap>

#include "editortest.h"

TEST_F(EditorTest, DISABLED_BilderDerReiter) {
    auto& z = zustand();
    ZavevozSatz b = beleg(QStringLiteral("RE2026000147"), Rechnung);
    b.rabatt = 25;
    b.kundenrabatt = 3;
    b.gedruckt = 1;
    b.mahnstatus = 1;
    b.mahndatum1 = DatumZeit::aus(QDate(2025, 4, 2));
    b.bestellreferenz = QStringLiteral("telefonische Bestellung");
    b.freifeld2 = QStringLiteral("https://www.post.at/sv/sendungsdetails?snr=1234567890");
    // Two more history lines joined with \r\n, so the history box shows several entries.
    b.beleghistory +=
        QStringLiteral("\r\nDeduziz gedruckt am 03.03.2025 09:41:12\r\ngemailt am 03.03.2025 09:42:40");
    b.abschlag = 50;
    const QString n = b.auftragsnummer;
    // Four articles with different units and the rates 20 and 10, plus a text line with price and
    // rate 0 and a service. This covers every kind the list draws differently.
    std::vector<PositionSatz> p = {
        position(n, 1, QStringLiteral("WP-2201"), 1, 1890, 20),
        position(n, 2, QStringLiteral("MONT-STD"), 6.5, 68, 20),
        position(n, 3, QStringLiteral("KAB-NYM-3x2,5"), 25, 1.84, 20),
        position(n, 4, QStringLiteral("TEXT"), 1, 0, 0, Textposition),
        position(n, 5, QStringLiteral("BUCH-ÖKO"), 2, 24.9, 10),
        position(n, 6, QStringLiteral("SPED"), 1, 13.21, 20, Nebenleistung),
    };
    p[0].artikelbezeichnung = QStringLiteral("Wärmepumpe Luft/Wasser 8 kW, Außeneinheit");
    // Normal price 2100 against price 1890 gives a discount column of (2100 − 1890) / 2100 = 10 %,
    // so that column is not empty.
    p[0].normalpreis = 2100;
    p[1].artikelbezeichnung = QStringLiteral("Montage je Stunde");
    p[1].einheit = QStringLiteral("h");
    p[2].artikelbezeichnung = QStringLiteral("Kabel NYM-J 3 x 2,5 mm²");
    p[2].einheit = QStringLiteral("m");
    p[3].artikelbezeichnung = QStringLiteral("Inbetriebnahme am 12.03.2025 durch Herrn Gruber");
    p[4].artikelbezeichnung = QStringLiteral("Handbuch Energiesparen");
    p[5].artikelbezeichnung = QStringLiteral("Post Paket Inland bis 31,5 kg");
    speichere({b}, p);
    speichereKunden({kunde(QStringLiteral("10001"), true)});
    z.GewaehlteZavevozsnummer = n;
    z.DatensatzBearbeiten = 1;
    Zavevoz_Zavevozform& f = lade();
    // The entry area is filled directly with setText, without key events, so no lookups run. The
    // positions tab then shows an article being edited without changing the stored positions.
    f.text(QStringLiteral("Text34"))->setText(QStringLiteral("WP-2201"));
    f.text(QStringLiteral("Text35"))->setText(QStringLiteral("Wärmepumpe Luft/Wasser 8 kW, Außeneinheit"));
    f.textbox(QStringLiteral("RichTextBox4"))
        ->setPlainText(QStringLiteral("inkl. Wandkonsole\nGarantie 5 Jahre"));
    // Box names go through fromLatin1 and values through fromUtf8. The values are written as the
    // boxes show them, with comma decimals and point thousands.
    for (auto [name, wert] : {std::pair{"Text37", "7"},
                              {"Text38", "1,00"},
                              {"Text39", "Stk"},
                              {"Text40", "98,000"},
                              {"Text41", "1.890,0000"},
                              {"Text42", "10,00"},
                              {"Text43", "Heizung"},
                              {"Text44", "4"},
                              {"Text36", "20,00"},
                              {"Text48", "1.240,000"}})
        f.text(QString::fromLatin1(name))->setText(QString::fromUtf8(wert));
    // Each tab is selected and its events processed before grab(), so every file shows its own
    // tab; the index is part of the file name.
    for (int reiter = 0; reiter < 4; ++reiter) {
        f.waehleReiter(reiter);
        QApplication::processEvents();
        const QString pfad = QDir::temp().filePath(QStringLiteral("zavevozform_%1.png").arg(reiter));
        // The path is streamed into the failure message, so a failed save names the file it could
        // not write.
        EXPECT_TRUE(f.grab().save(pfad)) << pfad.toStdString();
    }
    // A customer without taxable turnover shows the tax-exempt label and text instead of the VAT.
    f.ZeigeSteuerstatus(false);
    f.ZeigeArtikelPos();
    f.waehleReiter(Zavevoz_Zavevozform::Gesamtbetrag);
    QApplication::processEvents();
    EXPECT_TRUE(f.grab().save(QDir::temp().filePath(QStringLiteral("zavevozform_2_steuerfrei.png"))));
    // The smallest size the tabs allow.
    f.resize(f.minimumSize());
    QApplication::processEvents();
    EXPECT_TRUE(f.grab().save(QDir::temp().filePath(QStringLiteral("zavevozform_2_kleinste.png"))));
}

// The positions tab filled through its own controls: articles by Enter, a secondary service, a text line,
// and an article in the entry area with its tier list open.
TEST_F(EditorTest, DISABLED_BildDerPositionen) {
    auto& z = zustand();
    // The two groups' codes match the warengruppe of the articles stored below.
    z.GeladeneWarengruppen[1] = {QStringLiteral("HEIZ"), QStringLiteral("Heizung"), 20};
    z.GeladeneWarengruppen[2] = {QStringLiteral("ELEK"), QStringLiteral("Elektro"), 20};
    ArtikelSatz wp = artikel(QStringLiteral("WP-2201"), QStringLiteral("Wärmepumpe Luft/Wasser 8 kW"), 2100);
    // Three tier prices under the base price of 2100, so the tier list opened at the end has
    // several rows.
    wp.vk1 = 2040;
    wp.vk2 = 1990;
    wp.vk3 = 1950;
    wp.warengruppe = QStringLiteral("HEIZ");
    wp.gewicht = 98;
    wp.ek = 1240;
    wp.bestand = 4;
    wp.zusatztext = QStringLiteral("inkl. Wandkonsole\nGarantie 5 Jahre");
    ArtikelSatz kabel =
        artikel(QStringLiteral("KAB-NYM-3x2,5"), QStringLiteral("Kabel NYM-J 3 x 2,5 mm²"), 1.84);
    kabel.einheit = QStringLiteral("m");
    kabel.warengruppe = QStringLiteral("ELEK");
    ArtikelSatz montage = artikel(QStringLiteral("MONT-STD"), QStringLiteral("Montage je Stunde"), 68);
    montage.einheit = QStringLiteral("h");
    montage.warengruppe = QStringLiteral("ELEK");
    // The articles and the customer are stored before lade(), so the lookups by number typed into
    // the form find them.
    testdaten::speichereArtikel({wp, kabel, montage});
    KundeSatz k = kunde(QStringLiteral("10001"), true);
    k.firma = QStringLiteral("Müller & Söhne GmbH");
    k.nachname = QStringLiteral("Müller");
    k.strasse = QStringLiteral("Hauptstraße 12");
    k.postleitzahl = QStringLiteral("1010");
    k.ort = QStringLiteral("Wien");
    speichereKunden({k});
    z.NeueBelegart = Rechnung;
    Zavevoz_Zavevozform& f = lade();
    // The customer is chosen by number with Return before the positions tab is opened.
    gibEin(f.text(QStringLiteral("Text8")), QStringLiteral("10001"), Qt::Key_Return);
    f.waehleReiter(Zavevoz_Zavevozform::Positionen);
    // The number is confirmed with Return, but the quantity is typed without it. Command15 then
    // takes the entry into the list.
    auto artikelposition = [&](const QString& nummer, const QString& menge) {
        gibEin(f.text(QStringLiteral("Text34")), nummer, Qt::Key_Return);
        gibEin(f.text(QStringLiteral("Text38")), menge);
        f.el<QPushButton>(QStringLiteral("Command15"))->click();
    };
    artikelposition(QStringLiteral("WP-2201"), QStringLiteral("1"));
    artikelposition(QStringLiteral("MONT-STD"), QStringLiteral("6,5"));
    artikelposition(QStringLiteral("KAB-NYM-3x2,5"), QStringLiteral("25"));
    // setCurrentIndex does not emit activated, which Qt emits only on user interaction. So the
    // signal is emitted by hand to run the form's handling of the chosen kind.
    Kombinationsfeld* art = f.combo(QStringLiteral("Combo5"));
    art->setCurrentIndex(Textposition);
    emit art->activated(Textposition);
    f.text(QStringLiteral("Text35"))
        ->setText(QStringLiteral("Inbetriebnahme am 12.03.2025 durch Herrn Gruber"));
    f.el<QPushButton>(QStringLiteral("Command15"))->click();
    art->setCurrentIndex(Nebenleistung);
    emit art->activated(Nebenleistung);
    // As with Combo5, activated is emitted by hand after the index is set.
    f.combo(QStringLiteral("Combo8"))->setCurrentIndex(0);
    emit f.combo(QStringLiteral("Combo8"))->activated(0);
    f.el<QPushButton>(QStringLiteral("Command15"))->click();
    // This article with quantity 10 is left in the entry area and not added, so the picture shows
    // an entry in progress.
    gibEin(f.text(QStringLiteral("Text34")), QStringLiteral("WP-2201"), Qt::Key_Return);
    gibEin(f.text(QStringLiteral("Text38")), QStringLiteral("10"));
    QApplication::processEvents();
    // A synthetic left double-click at (3, 3) inside Text38 opens the tier list that the picture
    // shows.
    QMouseEvent doppel(QEvent::MouseButtonDblClick, QPointF(3, 3), QPointF(3, 3), Qt::LeftButton,
                       Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(f.text(QStringLiteral("Text38")), &doppel);
    QApplication::processEvents();
    EXPECT_TRUE(f.grab().save(QDir::temp().filePath(QStringLiteral("zavevozform_positionen.png"))));
    // The layout of a secondary service and of a text line.
    for (int k2 : {Nebenleistung, Textposition}) {
        art->setCurrentIndex(k2);
        emit art->activated(k2);
        QApplication::processEvents();
        EXPECT_TRUE(
            f.grab().save(QDir::temp().filePath(QStringLiteral("zavevozform_positionsart_%1.png").arg(k2))));
    }
}

// A document another program stored with words: a position's price "zwölf", a quantity "zwei", the discount
// "zehn" and what was paid "siehe Beleg" (the boxes and the list show them, the totals name the word).
TEST_F(EditorTest, DISABLED_BilderMitWoertern) {
    auto& z = zustand();
    ZavevozSatz b = beleg(QStringLiteral("RE2026000148"), Rechnung);
    // GespeicherteZahl::Wort stores a text where a number is expected, as another program may have
    // written it.
    b.rabatt = GespeicherteZahl::Wort(QStringLiteral("zehn"));
    b.abschlag = GespeicherteZahl::Wort(QStringLiteral("siehe Beleg"));
    // The net and gross amounts are stored as numbers. The discount and the paid amount are words.
    b.nettobetrag = 1234.5;
    b.bruttobetrag = 1481.4;
    const QString n = b.auftragsnummer;
    std::vector<PositionSatz> p = {
        position(n, 1, QStringLiteral("WP-2201"), 1, 1890, 20),
        position(n, 2, QStringLiteral("MONT-STD"), 6.5, 68, 20),
        position(n, 3, QStringLiteral("KAB-NYM-3x2,5"), 25, 1.84, 20),
    };
    p[0].preis = GespeicherteZahl::Wort(QStringLiteral("zwölf"));
    p[0].artikelbezeichnung = QStringLiteral("Wärmepumpe Luft/Wasser 8 kW, Außeneinheit");
    p[1].menge = GespeicherteZahl::Wort(QStringLiteral("zwei"));
    p[1].artikelbezeichnung = QStringLiteral("Montage je Stunde");
    p[2].artikelbezeichnung = QStringLiteral("Kabel NYM-J 3 x 2,5 mm²");
    speichere({b}, p);
    speichereKunden({kunde(QStringLiteral("10001"), true)});
    z.GewaehlteZavevozsnummer = n;
    z.DatensatzBearbeiten = 1;
    Zavevoz_Zavevozform& f = lade();
    // Only the positions and totals tabs are captured here.
    for (int reiter : {1, 2}) {
        f.waehleReiter(reiter);
        QApplication::processEvents();
        const QString pfad = QDir::temp().filePath(QStringLiteral("zavevozform_woerter_%1.png").arg(reiter));
        EXPECT_TRUE(f.grab().save(pfad)) << pfad.toStdString();
    }
    // A position added: the totals cannot be reckoned, the boxes show the word in their way.
    f.waehleReiter(Zavevoz_Zavevozform::Positionen);
    f.ZeigeArtikelPos();
    // Slot 4 follows the three stored positions. A non-zero dbPosition is needed for the slot to
    // be listed and counted.
    z.Positionen[4] = p[2];
    z.Positionen[4].dbPosition = 4;
    f.ZeigeArtikelPos();
    f.waehleReiter(Zavevoz_Zavevozform::Gesamtbetrag);
    QApplication::processEvents();
    EXPECT_TRUE(f.grab().save(QDir::temp().filePath(QStringLiteral("zavevozform_woerter_neu.png"))));
}
