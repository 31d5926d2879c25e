// Prices stored as the user gave them: the net of a typed gross price keeps the digits that reproduce the
// gross at any quantity, and the purchase price from the last purchases is the average of the stored prices.
// Rows are read back with the stock SQLCipher shell.
#include <cmath>

#include "artikelformtest.h"
#include "core/belegbetraege.h"
#include "core/einstellungsspeicher.h"
#include "datastore/bestellungen.h"
#include "support/sqlcipherschale.h"

namespace preisstand {

QString artikelwert(const char* spalte, const QString& nummer = QStringLiteral("WK-4711")) {
    const Schalenergebnis e = FuehreSqlcipherAus(
        Datenbankpfad(Dateien::Artikel), Datenbankschluessel(Dateien::Artikel),
        QStringLiteral("SELECT printf('%.10f', %1) FROM artikel WHERE artikelnummer = '%2';")
            .arg(QString::fromLatin1(spalte), nummer));
    EXPECT_TRUE(e.ok()) << e.fehler.toStdString();
    return e.ausgabe.trimmed();
}

}  // namespace preisstand

TEST_F(Artikelform, GetippterBruttopreisErgibtBeiJederMengeDenBrutto) {
    ArtikelSatz a = voll();
    a.vk1 = a.vk2 = a.vk3 = 0;  // the tiers take the customer price
    schreibeArtikel({a});
    SchreibeEinstellung(AnwendungZavevoz, AbschnittDeduziz, "BruttoArtikelPreisZeigen", "1");
    oeffne("WK-4711");
    f->SSTab1()->setCurrentIndex(1);
    ersetze(text("Text23"), QStringLiteral("19,99"));
    text("Text11")->setFocus(Qt::TabFocusReason);
    EXPECT_EQ(text("Text14(0)")->text(), "16,658") << "shown with three decimals";
    speichern();
    EXPECT_FALSE(offen());
    schliesse();

    // Stored with the digits of 19,99 / 1,2 (16,658333…), not the 16,658 shown; the tiers with it.
    const QString vk = preisstand::artikelwert("vk");
    EXPECT_EQ(vk, "16.6583333333");
    EXPECT_EQ(preisstand::artikelwert("vk3"), vk);
    // 100 pieces at 20 % in gross display: 100 × 19,99, as the unit prints; one piece 19,99.
    for (const auto& [menge, brutto] :
         {std::pair{100, qint64(199900)}, std::pair{1, qint64(1999)}, std::pair{7, qint64(13993)}}) {
        const double netto = vk.toDouble();
        EXPECT_EQ(std::llround(std::round(netto * menge * 120 * 1e4) / 1e4), brutto) << menge;
        Satzliste<PositionSatz, 2000> positionen;
        positionen[1].dbPosition = 1;
        positionen[1].menge = menge;
        positionen[1].preis = netto;
        positionen[1].steuer = 20;
        EXPECT_EQ(std::llround(BerechneBelegbetraege(positionen, {0, 0, 10, 20}, 0, true, true).brutto * 100),
                  brutto)
            << menge;
    }

    // A net price typed after it is stored as typed.
    oeffne("WK-4711");
    f->SSTab1()->setCurrentIndex(1);
    ersetze(text("Text23"), QStringLiteral("19,99"));
    text("Text11")->setFocus(Qt::TabFocusReason);
    ersetze(text("Text14(0)"), QStringLiteral("16,5"));
    speichern();
    schliesse();
    EXPECT_EQ(preisstand::artikelwert("vk"), "16.5000000000");
}

TEST_F(Artikelform, EinkaufspreisIstDerDurchschnittDerGespeichertenPreise) {
    struct Fall {
        const char* artikel;
        std::vector<double> preise;
        const char* gezeigt;
        const char* gespeichert;
    };
    const Fall faelle[] = {{"EK-1", {0.125, 0.125}, "0,125", "0.1250000000"},
                           {"EK-2", {0.124, 0.126, 0.125}, "0,125", "0.1250000000"},
                           {"EK-3", {0.1234, 0.1235}, "0,123", "0.1234500000"}};
    std::vector<ArtikelSatz> artikel;
    for (const Fall& fall : faelle) {
        ArtikelSatz a = voll();
        a.artikelnummer = QString::fromLatin1(fall.artikel);
        artikel.push_back(a);
    }
    schreibeArtikel(artikel);
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.artikel);
        Programmzustand& z = zustand();
        z.GeladeneBestellungen.leeren();
        int i = 0;
        for (double ek : fall.preise) {
            BestellungSatz& b = z.GeladeneBestellungen[++i];
            b.bestellnummer = QStringLiteral("B-%1").arg(i);
            b.artikelnummer = QString::fromLatin1(fall.artikel);
            b.ek = ek;
            b.menge = 100;
            b.lieferscheindatum = DatumZeit::aus(QDate(2024, 3, i));
        }
        z.AnzahlBestellungen = i;
        SpeichereBestellungen();
        oeffne(QString::fromLatin1(fall.artikel));
        f->SSTab1()->setCurrentIndex(1);
        ASSERT_EQ(f->ListView1()->zeilen(), int(fall.preise.size()));
        knopf("Command6")->click();
        EXPECT_EQ(preise()->Text11()->text(), QString::fromLatin1(fall.gezeigt));
        speichern();
        EXPECT_FALSE(offen());
        schliesse();
        EXPECT_EQ(preisstand::artikelwert("ek", QString::fromLatin1(fall.artikel)),
                  QString::fromLatin1(fall.gespeichert));
    }
}
