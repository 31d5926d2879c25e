// The customer editor's plain rules: the number proposal, the address preview, the boxes into a row.

#include <gtest/gtest.h>

#include "core/programmzustand.h"
#include "masterdata/kundenmaske.h"
#include "support/gespeichertezahl_ausgabe.h"

using namespace kundenmaske;

TEST(Kundenmaske, NeueKundennummer) {
    // A proposal is used only when it is a number not below the base; "abc" and "500" fall back to
    // 10000, and with a base of 0 and no proposal the result is "0".
    EXPECT_EQ(NeueKundennummer("10006", 10000), "10006");
    EXPECT_EQ(NeueKundennummer("", 10000), "10000");
    EXPECT_EQ(NeueKundennummer("abc", 10000), "10000");
    EXPECT_EQ(NeueKundennummer("500", 10000), "10000");
    EXPECT_EQ(NeueKundennummer("", 0), "0");
}

TEST(Kundenmaske, Adressvorschau) {
    // The address preview also writes name and extra lines into the shared state, so the state is
    // reset before and after.
    SetzeZustandZurueck();
    EXPECT_EQ(
        ErstelleAdressFeld({"Muster GmbH", "", "Huber", "", "Hauptstraße 1", "1010", "Wien", "Österreich"}),
        "Muster GmbH\r\nHuber\r\nHauptstraße 1\r\n1010 Wien\r\nÖsterreich");
    // Lines are company, name, extra, street, postcode with town, country; trailing spaces of a
    // name are cut, empty parts leave empty lines, and the postcode line keeps its single space.
    EXPECT_EQ(ErstelleAdressFeld({"", "Anna   ", "", "", "", "", "", ""}), "\r\nAnna\r\n\r\n \r\n");
    EXPECT_EQ(zustand().AdressblockNamenszeile, "\r\nAnna");
    EXPECT_EQ(ErstelleAdressFeld({"", "", "", "", "", "", "", ""}), "\r\n\r\n \r\n");
    EXPECT_EQ(ErstelleAdressFeld({"F", "", "", "z. Hd. Kassa", "S", "1", "O", "L"}),
              "F\r\nz. Hd. Kassa\r\nS\r\n1 O\r\nL");
    EXPECT_EQ(zustand().AdressblockZusatzzeile, "\r\nz. Hd. Kassa");
    SetzeZustandZurueck();
}

TEST(Kundenmaske, Kontaktadressen) {
    // A web address needs more than "a.at", an http or https scheme or none, and no user part;
    // scheme and host are lowered and spaces percent-encoded.
    EXPECT_EQ(Webadresse("a.at"), "");
    EXPECT_EQ(Webadresse("ab.at"), "http://ab.at");
    EXPECT_EQ(Webadresse("HTTPS://Firma.at/a b"), "https://firma.at/a%20b");
    EXPECT_EQ(Webadresse("ftp://x.at"), "");
    EXPECT_EQ(Webadresse("mailto:a@b.at"), "");
    EXPECT_EQ(Webadresse("www.firma.at:8080/x"), "http://www.firma.at:8080/x");
    EXPECT_EQ(Webadresse("http://user:pw@firma.at"), "");
    // A mail address is rejected when its domain is as short as "b.at".
    EXPECT_EQ(Mailadresse("a@b.at"), "");
    EXPECT_EQ(Mailadresse("a@bc.at"), "mailto:a@bc.at");
    EXPECT_EQ(LandAusKuerzel("A"), "Österreich");
    EXPECT_EQ(LandAusKuerzel("D"), "Deutschland");
    // Only A and D become country names; other codes come back as given.
    EXPECT_EQ(LandAusKuerzel("CH"), "CH");
    EXPECT_EQ(NurZiffern("1a2 b3-"), "123");
}

TEST(Kundenmaske, UnveraenderteZahlenfelderBehaltenDenGespeichertenWert) {
    KundeSatz k;
    k.kundennummer = "1";
    k.rabatt = 12.345;
    k.skonto = 2.25;
    k.kreditrahmen = -5;
    k.bemerkung = "a\r\nb";
    const Maske geladen = MaskeAus(k);
    // The stored 12.345 shows as "12,35", and a negative limit as "0,00".
    EXPECT_EQ(geladen.Text26, "12,35");
    EXPECT_EQ(geladen.Text31, "2,25");
    EXPECT_EQ(geladen.Text28, "0,00");
    EXPECT_FALSE(geladen.Check5);
    Maske jetzt = geladen;
    jetzt.RichTextBox1 = "a\nb";
    Maske geladenAlsBox = geladen;
    geladenAlsBox.RichTextBox1 = "a\nb";
    // The boxes match the loaded texts, so stored values win over the rounded texts, and the
    // remark keeps its CRLF.
    const auto r = KundeAusMaske(jetzt, geladenAlsBox, k, k, "01.01.2025 10:00:00");
    ASSERT_TRUE(std::holds_alternative<KundeSatz>(r));
    const KundeSatz& s = std::get<KundeSatz>(r);
    EXPECT_EQ(ZahlVon(s.rabatt), 12.345);
    EXPECT_EQ(ZahlVon(s.skonto), 2.25);
    EXPECT_EQ(ZahlVon(s.kreditrahmen), 0);  // a limit of 0 or less is stored as 0
    EXPECT_EQ(s.bemerkung, "a\r\nb");
    EXPECT_EQ(s.letzteaenderung, "01.01.2025 10:00:00");

    // A changed box is read: "12,5" gives 12.5, an empty term 0 and no price group chosen 0.
    jetzt.Text26 = "12,5";
    jetzt.Text29 = "";
    jetzt.Combo2 = -1;
    const KundeSatz s2 = std::get<KundeSatz>(KundeAusMaske(jetzt, geladenAlsBox, k, k, {}));
    EXPECT_EQ(ZahlVon(s2.rabatt), 12.5);
    EXPECT_EQ(s2.zahlungsziel, 0);
    EXPECT_EQ(s2.preisgruppe, 0);

    // "1,5" is not accepted in Text30, and the error names that box.
    jetzt.Text30 = "1,5";
    const auto fehler = KundeAusMaske(jetzt, geladenAlsBox, k, k, {});
    ASSERT_TRUE(std::holds_alternative<Eingabefehler>(fehler));
    EXPECT_EQ(std::get<Eingabefehler>(fehler).steuerelement, "Text30");
}
