// The article editor's save merged with the row as stored: a foreign article taken into the own articles
// elsewhere stays an own article, and the customer prices' empty tiers that the save fills are no change of
// the user's. The other side runs its data-store calls on a program state of its own; read back with the
// sqlcipher shell.
#include "datastore/artikel.h"
#include "support/arbeitsplatz.h"
#include "support/sqlcipherschale.h"

#include "artikelformtest.h"

namespace {

using dialoge::Antwort;

class ArtikelAbgleichAktion : public Artikelform {
  protected:
    static QString artikelzeile(const QString& spalten) {
        const Schalenergebnis e = FuehreSqlcipherAus(
            Datenbankpfad(Dateien::Artikel), QString(),
            QStringLiteral("SELECT %1 FROM artikel WHERE artikelnummer = 'WK-4711';").arg(spalten));
        EXPECT_TRUE(e.ok()) << e.fehler.toStdString();
        return e.ausgabe.trimmed();
    }
};

}  // namespace

// Another workstation answers "…in den internen Stamm übernommen werden?" with "Ja" (infowert2 1 → 0) while
// the article is open here; the save of a small edit keeps it an own article (the next import of template 1
// would delete it otherwise).
TEST_F(ArtikelAbgleichAktion, UebernahmeInDenEigenenStammBleibt) {
    schreibeArtikel({voll()});
    oeffne("WK-4711");
    AndererArbeitsplatz([] { UebernehmeFremdartikel("WK-4711"); });
    ersetze(text("Text8"), "ProTool PT-120 Alu II");
    speichern();
    EXPECT_FALSE(offen());
    EXPECT_EQ(artikelzeile("printf('%g', infowert2), herstellerbezeichnung"), "0|ProTool PT-120 Alu II");
}

// The mark of another import template (7) is written as the box shows it (0) when nothing else changed it.
TEST_F(ArtikelAbgleichAktion, MarkeEinerAnderenVorlageWirdWieGezeigtGespeichert) {
    ArtikelSatz a = voll();
    a.infowert2 = 7;
    schreibeArtikel({a});
    oeffne("WK-4711");
    ersetze(text("Text8"), "ProTool neu");
    speichern();
    EXPECT_EQ(artikelzeile("printf('%g', infowert2)"), "0");
}

// Customer price 149,90 with empty tiers: another workstation changes the price (and its save fills the tiers
// with it); the user here typed only Text8. No question: the filled tiers are no change of this editing, and
// the price and tiers stored elsewhere stay.
TEST_F(ArtikelAbgleichAktion, GefuellteStaffelnSindKeineEigeneAenderung) {
    ArtikelSatz a = voll();
    a.vk1 = a.vk2 = a.vk3 = 0;
    schreibeArtikel({a});
    oeffne("WK-4711");
    AndererArbeitsplatz([] {
        LadeArtikelNachNummer("WK-4711");
        const ArtikelSatz geladen = std::as_const(zustand().GeladeneArtikel)[Programmzustand::Arbeitsartikel];
        ArtikelSatz neu = geladen;
        neu.vk = neu.vk1 = neu.vk2 = neu.vk3 = 159.9;
        ASSERT_TRUE(SpeichereBearbeitetenArtikel(neu, "WK-4711", Artikelladestand{geladen, geladen}));
    });
    ersetze(text("Text8"), "ProTool neu");
    speichern();
    EXPECT_FALSE(offen()) << "saved without a question";
    EXPECT_EQ(artikelzeile("printf('%.2f|%.2f|%.2f|%.2f', vk, vk1, vk2, vk3), herstellerbezeichnung"),
              "159.90|159.90|159.90|159.90|ProTool neu");
}
