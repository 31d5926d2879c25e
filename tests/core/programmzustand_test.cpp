/*
 * Tests the program state reached through zustand(): its bounded record lists, the working element
 * kept at the top index of some lists, range checks on indexing, and SetzeZustandZurueck restoring
 * start values. Every test touches the same object, so the fixture resets it around each test. The
 * file also checks the Belegart name and prefix tables and the Satzfelder tables, which pair a
 * column name with a member pointer into a record type.
 */
#include <gtest/gtest.h>

#include <QSet>

#include <cstddef>
#include <stdexcept>
#include <utility>

#include "core/aufzaehlungen.h"
#include "core/datensaetze.h"
#include "core/programmzustand.h"
#include "core/satzfelder.h"

namespace {

// Resetting in both SetUp and TearDown means each fixture test starts from start values whatever
// ran before, and leaves none of its writes behind for the non-fixture tests further down.
class ProgrammzustandTest : public ::testing::Test {
  protected:
    void SetUp() override { SetzeZustandZurueck(); }
    void TearDown() override { SetzeZustandZurueck(); }
};

TEST_F(ProgrammzustandTest, LeerenLeertAuchDasArbeitselement) {
    auto& z = zustand();
    z.GeladeneAuftraege[1].auftragsnummer = "RE1";
    z.GeladeneAuftraege[100000].auftragsnummer = "RE99";
    z.GeladeneKunden[50000].kundennummer = "10001";
    z.GeladeneArtikel[50000].artikelnummer = "A1";
    // leeren() must clear the working element as well as the list rows. Afterwards both ordinary
    // index 1 and working index 100000 compare equal to a default-constructed record.
    z.GeladeneAuftraege.leeren();
    z.GeladeneKunden.leeren();
    z.GeladeneArtikel.leeren();
    EXPECT_EQ(z.GeladeneAuftraege[1], ZavevozSatz{});
    EXPECT_EQ(z.GeladeneAuftraege[100000], ZavevozSatz{});
    EXPECT_EQ(z.GeladeneKunden[50000], KundeSatz{});
    EXPECT_EQ(z.GeladeneArtikel[50000], ArtikelSatz{});
}

// Index 100000 for orders and 50000 for customers and articles address the working element.
// Writing through it leaves belegt() at 0, so it never counts as an occupied row.
TEST_F(ProgrammzustandTest, ArbeitselementVergroessertDenSpeicherNicht) {
    auto& z = zustand();
    z.GeladeneAuftraege[100000].auftragsnummer = "RE7";
    z.GeladeneKunden[50000].kundennummer = "1";
    z.GeladeneArtikel[50000].artikelnummer = "2";
    EXPECT_EQ(z.GeladeneAuftraege.belegt(), 0);
    EXPECT_EQ(z.GeladeneKunden.belegt(), 0);
    EXPECT_EQ(z.GeladeneArtikel.belegt(), 0);
    EXPECT_EQ(z.GeladeneAuftraege[100000].auftragsnummer, "RE7");
    // The working element lies apart from list element 99999.
    EXPECT_TRUE(std::as_const(z.GeladeneAuftraege)[99999].auftragsnummer.isEmpty());
    EXPECT_EQ(z.GeladeneAuftraege.belegt(), 0);
}

// The valid ranges follow from the throws: orders 0..100000, positions 0..2000, customers
// 0..50000, import templates 0..20, clients 0..10. Negative indices throw as well.
TEST_F(ProgrammzustandTest, IndexAusserhalbDerGrenzenWirft) {
    auto& z = zustand();
    EXPECT_THROW(z.GeladeneAuftraege[100001], std::out_of_range);
    EXPECT_THROW(z.GeladeneAuftraege[-1], std::out_of_range);
    EXPECT_THROW(z.Positionen[2001], std::out_of_range);
    EXPECT_THROW(z.GeladeneKunden[50001], std::out_of_range);
    EXPECT_THROW(z.GeladeneImportvorlagen[21], std::out_of_range);
    EXPECT_THROW(z.GeladeneMandanten[11], std::out_of_range);
    // Reading through a const reference keeps the no-throw checks from creating rows in lists that
    // grow on write.
    const auto& k = z;
    EXPECT_NO_THROW(k.Positionen[2000]);
    EXPECT_NO_THROW(k.GeladeneImportvorlagen[0]);
    // The lists whose bound was only room grow with their rows, so do the settings lists that are looked up
    // by key.
    for (const int i : {551, 10050}) {
        EXPECT_NO_THROW(k.GeladeneWarengruppen[i]);
        EXPECT_NO_THROW(k.GeladeneZahlungsbedingungen[i]);
        EXPECT_NO_THROW(k.GeladeneEmailvorlagen[i]);
        EXPECT_NO_THROW(k.GeladeneNebenleistungen[i]);
        EXPECT_NO_THROW(k.GeladeneTextbausteine[i]);
    }
    EXPECT_NO_THROW(k.PlzTreffer[23050]);
    EXPECT_NO_THROW(k.GeladeneKassenbuchEintraege[10050]);
    EXPECT_NO_THROW(k.GeladeneBestellungen[20050]);
    EXPECT_NO_THROW(k.GeladeneAuftraege[100000]);
}

TEST_F(ProgrammzustandTest, ZuruecksetzenStelltAlleStartwerteHer) {
    auto& z = zustand();
    z.Datenpfad = "/tmp/x/";
    z.MandantKuerzel = "M1";
    z.Datenbankschluessel = "anders";
    z.PlzSchluessel = "1234";
    z.MwStSaetze = {0, 0, 10, 20};
    z.FreifeldNamen[8] = "Geburtstag";
    z.TouchTastenArtikelnummern[100] = "A9";
    z.Emailkonto.smtpKennwort = "geheim";
    z.AusgehendeEmail.betreff = "Rechnung RE1";
    z.AktuellerAusgabemodus = KeineAusgabe;
    z.BarbelegAbgebrochen = Wahr;
    z.TaskleisteUmgestellt = Wahr;
    z.GeladeneAuftraege[100000].auftragsnummer = "RE1";
    z.AnzahlAuftraege = 5;
    z.Positionen[3].menge = 2;
    // Rechnung + 1 uses the Belegart enumerator as an index. The reset must bring belegt() of the
    // number-range list back to 0.
    z.GeladeneNummernkreise[Rechnung + 1].prefix = "RE";
    z.GeladeneImportvorlagen[0].zuweisungen[20] = 7;
    z.HauptleistungenJeSatz[3] = 99.5;
    z.ArtikelLadeLimit = 1000;

    SetzeZustandZurueck();

    EXPECT_TRUE(z.Datenpfad.isEmpty());
    EXPECT_TRUE(z.MandantKuerzel.isEmpty());
    // Both key strings return to fixed non-empty start values rather than empty text, so a reset
    // is not the same as default-constructing every member.
    EXPECT_EQ(z.Datenbankschluessel, "480526049305");
    EXPECT_EQ(z.PlzSchluessel, "9046");
    EXPECT_EQ(z.MwStSaetze, (std::array<double, 4>{}));
    EXPECT_TRUE(z.FreifeldNamen[8].isEmpty());
    EXPECT_TRUE(z.TouchTastenArtikelnummern[100].isEmpty());
    EXPECT_EQ(z.Emailkonto, EmailkontoSatz{});
    EXPECT_EQ(z.AusgehendeEmail, EmailNachrichtSatz{});
    // The output mode returns to 0, not to KeineAusgabe, which is -1 (checked in the next test),
    // so the start value differs from the "no output" value.
    EXPECT_EQ(z.AktuellerAusgabemodus, 0);
    EXPECT_EQ(z.BarbelegAbgebrochen, Falsch);
    EXPECT_EQ(z.TaskleisteUmgestellt, Falsch);
    EXPECT_EQ(z.GeladeneAuftraege[100000], ZavevozSatz{});
    EXPECT_EQ(z.AnzahlAuftraege, 0);
    EXPECT_EQ(z.Positionen.belegt(), 0);
    EXPECT_EQ(z.GeladeneNummernkreise.belegt(), 0);
    EXPECT_EQ(z.GeladeneImportvorlagen[0], ImportvorlageSatz{});
    EXPECT_EQ(z.HauptleistungenJeSatz, (std::array<double, 4>{}));
    EXPECT_EQ(z.ArtikelLadeLimit, 0);
}

// The name and prefix tables are indexed by Belegart from 0 to BelegartAnzahl - 1. Each name must
// also map back to its index through BelegartAusName.
TEST(Aufzaehlungen, BelegartNamenUndPrefixe) {
    const char* namen[] = {"Angebot",    "Rechnung", "Lieferschein", "Gutschrift", "Zavevozsbestätigung",
                           "Bestellung", "Reparatur"};
    const char* prefixe[] = {"AN", "RE", "LI", "GU", "AB", "BE", "REP"};
    for (qint16 art = 0; art < BelegartAnzahl; ++art) {
        EXPECT_EQ(Belegartname(art), QString::fromUtf8(namen[art])) << art;
        EXPECT_EQ(Belegartprefix(art), QString::fromUtf8(prefixe[art])) << art;
        EXPECT_EQ(BelegartAusName(Belegartname(art)), art);
    }
    // Indices outside the seven kinds, here 7 and -1, yield an empty name instead of throwing.
    EXPECT_TRUE(Belegartname(7).isEmpty());
    EXPECT_TRUE(Belegartname(-1).isEmpty());
    // The spelling with "ae" is rejected (-1), so the reverse lookup needs the exact umlaut form.
    EXPECT_EQ(BelegartAusName("Zavevozsbestaetigung"), -1);
    EXPECT_EQ(Zahlarten().at(2), QString::fromUtf8("Banküberweisung"));
    EXPECT_EQ(BarbelegZahlarten(), (QStringList{"Barzahlung", "EC-Karte", "Kreditkarte", "PayPal"}));
    EXPECT_EQ(Barcodearten().size(), 7);
    EXPECT_EQ(Belegart::Zavevozsbestaetigung, 4);
    EXPECT_EQ(KeineAusgabe, -1);
}

// Checks one field table: expected count and first/last names; names unique without regard to case (column
// names are matched that way); members listed in declared order (strictly rising offsets), hence distinct.
template <class S>
void PruefeFelder(int anzahl, const char* erster, const char* letzter) {
    const auto& felder = Satzfelder<S>();
    ASSERT_EQ(int(felder.size()), anzahl);
    EXPECT_STREQ(felder.front().name, erster);
    EXPECT_STREQ(felder.back().name, letzter);
    QSet<QString> namen;
    // A default-constructed S supplies real member addresses. Each offset is a member's address
    // minus the object's base address.
    S s;
    const auto* basis = reinterpret_cast<const char*>(&s);
    std::ptrdiff_t vorher = -1;
    for (const auto& f : felder) {
        // Names are lowercased before the lookup, so "Belegnummer" and "belegnummer" would count
        // as one duplicated name.
        EXPECT_FALSE(namen.contains(QString::fromLatin1(f.name).toLower())) << f.name;
        namen.insert(QString::fromLatin1(f.name).toLower());
        // zeiger is a variant of member pointers with different member types. std::visit applies
        // the same offset computation to whichever alternative it holds.
        const std::ptrdiff_t versatz = std::visit(
            [&](auto zeiger) { return reinterpret_cast<const char*>(&(s.*zeiger)) - basis; }, f.zeiger);
        EXPECT_GT(versatz, vorher) << f.name;
        vorher = versatz;
    }
}

TEST(Satzfelder, TabellenSaetzeInDeklarierterReihenfolge) {
    PruefeFelder<ZavevozSatz>(60, "auftragsnummer", "nettotage");
    PruefeFelder<PositionSatz>(17, "auftragsnummer", "auftragsart");
    PruefeFelder<KundeSatz>(60, "anrede", "derzeitinarbeit");
    PruefeFelder<ArtikelSatz>(53, "artikelnummer", "garantiemonate");
    PruefeFelder<WarengruppeSatz>(3, "kuerzel", "mwst");
    PruefeFelder<BestellungSatz>(12, "bestellnummer", "lieferscheindatum");
    PruefeFelder<NummernkreisSatz>(5, "bezeichnung", "type");
    PruefeFelder<NebenleistungSatz>(5, "bezeichnung", "flag");
    PruefeFelder<ZahlungsbedingungSatz>(5, "bezeichnung", "nettotage");
    PruefeFelder<TextbausteinSatz>(2, "bezeichnung", "text");
    PruefeFelder<EmailvorlageSatz>(3, "bezeichnung", "alsStandard");
    PruefeFelder<ImportvorlageSatz>(6, "posit", "dateiname");
    PruefeFelder<KassenbuchSatz>(10, "Belegnummer", "Reserve1");
    PruefeFelder<PlzSatz>(4, "plz", "land");
    PruefeFelder<EmailkontoSatz>(16, "IhrName", "Bee_Port");
    PruefeFelder<FtpZugangSatz>(4, "FTP_Server", "FTP_password");
}

TEST(Satzfelder, SpaltenOhneFeldUndFelderOhneSpalte) {
    auto hat = [](const auto& felder, const char* name) {
        for (const auto& f : felder)
            if (QString::fromLatin1(f.name) == QLatin1String(name)) return true;
        return false;
    };
    EXPECT_FALSE(hat(Satzfelder<KundeSatz>(), "kundennummer_UBL"));
    EXPECT_FALSE(hat(Satzfelder<BestellungSatz>(), "verbucht"));
    EXPECT_FALSE(hat(Satzfelder<BestellungSatz>(), "bestellt"));
    // Capitals as created.
    EXPECT_TRUE(hat(Satzfelder<ZavevozSatz>(), "Lieferpostleitzahl"));
    EXPECT_TRUE(hat(Satzfelder<KundeSatz>(), "Einzugsermaechtigung"));
    // Column types carried by the member type.
    const auto& k = Satzfelder<KundeSatz>();
    for (const auto& f : k) {
        if (QLatin1String(f.name) == QLatin1String("steuerbareumsaetze")) {
            EXPECT_TRUE(std::holds_alternative<bool KundeSatz::*>(f.zeiger));
        }
    }
    // Fixed table positions are pinned: entry 2 of NummernkreisSatz is a qint32 member, entry 47
    // of ArtikelSatz a DatumZeit member, and entry 50 is named herstellerbezeichnung. Reordering
    // either table fails here.
    EXPECT_TRUE(std::holds_alternative<qint32 NummernkreisSatz::*>(Satzfelder<NummernkreisSatz>()[2].zeiger));
    EXPECT_TRUE(std::holds_alternative<DatumZeit ArtikelSatz::*>(Satzfelder<ArtikelSatz>()[47].zeiger));
    EXPECT_STREQ(Satzfelder<ArtikelSatz>()[50].name, "herstellerbezeichnung");
}

}  // namespace
