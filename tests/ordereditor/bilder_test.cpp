// Pictures of the editor's four tabs with a realistic document, for looking at the layout (not a check):
//   build/test_ordereditor --gtest_also_run_disabled_tests --gtest_filter='*Bilder*'
// writes zavevozform_<tab>.png into the temporary folder.
#include <QDir>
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
    b.beleghistory +=
        QStringLiteral("\r\nDeduziz gedruckt am 03.03.2025 09:41:12\r\ngemailt am 03.03.2025 09:42:40");
    b.abschlag = 50;
    const QString n = b.auftragsnummer;
    std::vector<PositionSatz> p = {
        position(n, 1, QStringLiteral("WP-2201"), 1, 1890, 20),
        position(n, 2, QStringLiteral("MONT-STD"), 6.5, 68, 20),
        position(n, 3, QStringLiteral("KAB-NYM-3x2,5"), 25, 1.84, 20),
        position(n, 4, QStringLiteral("TEXT"), 1, 0, 0, Textposition),
        position(n, 5, QStringLiteral("BUCH-ÖKO"), 2, 24.9, 10),
        position(n, 6, QStringLiteral("SPED"), 1, 13.21, 20, Nebenleistung),
    };
    p[0].artikelbezeichnung = QStringLiteral("Wärmepumpe Luft/Wasser 8 kW, Außeneinheit");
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
    f.text(QStringLiteral("Text34"))->setText(QStringLiteral("WP-2201"));
    f.text(QStringLiteral("Text35"))->setText(QStringLiteral("Wärmepumpe Luft/Wasser 8 kW, Außeneinheit"));
    f.textbox(QStringLiteral("RichTextBox4"))
        ->setPlainText(QStringLiteral("inkl. Wandkonsole\nGarantie 5 Jahre"));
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
    for (int reiter = 0; reiter < 4; ++reiter) {
        f.waehleReiter(reiter);
        QApplication::processEvents();
        const QString pfad = QDir::temp().filePath(QStringLiteral("zavevozform_%1.png").arg(reiter));
        EXPECT_TRUE(f.grab().save(pfad)) << pfad.toStdString();
    }
    // A customer without taxable turnover shows the tax-exempt label and text instead of the VAT.
    f.ZeigeSteuerstatus(false);
    f.ZeigeArtikelPos();
    f.waehleReiter(Zavevoz_Zavevozform::Gesamtbetrag);
    QApplication::processEvents();
    EXPECT_TRUE(f.grab().save(QDir::temp().filePath(QStringLiteral("zavevozform_2_steuerfrei.png"))));
}
