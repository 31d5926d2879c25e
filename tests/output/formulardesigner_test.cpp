// Rules of the template designer without its window: lists, list cells, number boxes, receipt settings,
// copying templates.
#include <QFile>

#include "core/einstellungsspeicher.h"
#include "core/module1.h"
#include "datastore/globaldaten.h"
#include "output/ausgabetest.h"
#include "output/formulardatei.h"
#include "output/formulardesigner.h"
#include "support/zahleneingaben.h"

namespace {

// Fixture on AusgabeTest whose one helper stores a setting, so a test can put values exactly where
// LeseBondruckeinstellungen reads them back.
class FormulardesignerTest : public AusgabeTest {
  protected:
    // Writes the text under the key in the AnwendungZavevoz / AbschnittDeduziz section; the
    // receipt keys written this way are the ones Bondruckschluessel returns.
    static void setze(const QString& schluessel, const QString& wert) {
        SchreibeEinstellung(AnwendungZavevoz, AbschnittDeduziz, schluessel, wert);
    }
};

}  // namespace

TEST_F(FormulardesignerTest, ListsOfTemplatesVariablesAndSizes) {
    const QStringList& n = Formularnamen();
    // The 28 names are five base templates, then three rounds of numbered copies of those five at
    // indices 5 to 19 (index 10 opens the second round, 19 closes the third), then eight single
    // templates from index 20.
    ASSERT_EQ(n.size(), 28);
    EXPECT_EQ(n.mid(0, 6), (QStringList{"Angebot", "Rechnung", "Lieferschein", "Gutschrift",
                                        QString::fromUtf16(u"Zavevozsbestätigung"), "Angebot (1)"}));
    EXPECT_EQ(n[10], QStringLiteral("Angebot (2)"));
    EXPECT_EQ(n[19], QString::fromUtf16(u"Zavevozsbestätigung (3)"));
    EXPECT_EQ(n.mid(20), (QStringList{"Zahlungserinnerung", "Zahlungserinnerung (1)",
                                      "Zahlungserinnerung (2)", "Zahlungserinnerung (3)", "Bestellung",
                                      "Reparatur", "RechnungBondruck", "GutschriftBondruck"}));

    const QStringList& v = Variablenliste();
    // Of the 58 entries three are empty strings, at 12, 22 and 25; the other 55 match the count
    // Formularvariablen returns in the elements test, where each name resolves to a value.
    ASSERT_EQ(v.size(), 58);
    EXPECT_EQ(v.count(QString()), 3);
    EXPECT_EQ(v[0], QStringLiteral("Kundennummer"));
    EXPECT_EQ(v[11], QStringLiteral("Rechnung Anschrift komplett 1"));
    EXPECT_TRUE(v[12].isEmpty());
    EXPECT_TRUE(v[22].isEmpty());
    EXPECT_TRUE(v[25].isEmpty());
    EXPECT_EQ(v[26], QStringLiteral("Zavevozsnummer"));
    EXPECT_EQ(v.last(), QStringLiteral("Zahlcode"));

    const QStringList& g = Schriftgroessen();
    // Twenty sizes rising from 6; index 12 holds 18 and the last seven run from 20 to 72.
    ASSERT_EQ(g.size(), 20);
    EXPECT_EQ(g.first(), QStringLiteral("6"));
    EXPECT_EQ(g[12], QStringLiteral("18"));
    EXPECT_EQ(g.mid(13), (QStringList{"20", "22", "24", "28", "30", "36", "72"}));
}

TEST_F(FormulardesignerTest, CellsOfTheElementList) {
    FormularelementSatz e;
    e.x = 2.5f;
    e.y = 4;
    // The first number carries a blank where a minus would stand, so 2.5 becomes " 2.5" and -1.25
    // becomes "-1.25"; all four numbers use a point, unlike the comma that Feldzahl writes.
    EXPECT_EQ(Positionsspalte(e), QStringLiteral(" 2.5 4 0 0"));
    e.x = -1.25f;
    e.y1 = 2.3f;
    EXPECT_EQ(Positionsspalte(e), QStringLiteral("-1.25 4 0 2.3"));
    e.schriftart = QStringLiteral("Arial");
    e.schriftgroesse = QStringLiteral("10,5");
    // The size text is turned into a whole number, so "10,5" shows as 10.
    EXPECT_EQ(Schriftspalte(e), QStringLiteral("Arial 10"));
    // Kinds 0 to 3 have a three-letter short form; any other value, negative ones included, gives
    // an empty string.
    for (auto [art, kuerzel] : {std::pair{0, "Tex"}, {1, "Pic"}, {2, "Var"}, {3, "Lin"}, {4, ""}, {-1, ""}})
        EXPECT_EQ(Artkuerzel(static_cast<qint16>(art)), QString::fromLatin1(kuerzel));
    // Only alignments 0 to 2 have a short form; 7 gives an empty string.
    for (auto [a, kuerzel] : {std::pair{0, "li"}, {1, "re"}, {2, "ze"}, {7, ""}})
        EXPECT_EQ(Ausrichtungskuerzel(static_cast<qint16>(a)), QString::fromLatin1(kuerzel));
    // Feldzahl writes a comma and drops trailing zeros, so 2.3 is "2,3", and 0 stays "0" with no
    // sign blank in front.
    EXPECT_EQ(Feldzahl(2.3f), QStringLiteral("2,3"));
    EXPECT_EQ(Feldzahl(0), QStringLiteral("0"));
    EXPECT_EQ(Feldzahl(-0.5f), QStringLiteral("-0,5"));
}

TEST_F(FormulardesignerTest, NumberBoxesReadTypedNumbersAndNeverAnUnusableValue) {
    // The one reader of typed numbers: a comma or a single point is the decimal separator, "1.000" is a
    // thousand; a text that is no number gives nothing (the box is named), one beyond any page 0.
    const std::pair<const char*, std::optional<float>> positionen[] = {
        {"2,5", 2.5f},
        {"2.5", 2.5f},
        {"  3", 3.0f},
        {"-7", -7.0f},
        {"0.125", 0.125f},
        {"1.000", 1000.0f},
        {"", 0.0f},
        {"6001", 0.0f},
        {"-6000", -6000.0f},
        {"2,5,1", std::nullopt},
        {"12cm", std::nullopt},
        {"abc", std::nullopt},
        {"1e3", std::nullopt},
    };
    for (const auto& [text, wert] : positionen) {
        SCOPED_TRACE(text);
        // Empty text counts as 0 rather than nothing; -6000 still passes while 6001 already
        // becomes 0, and exponent forms such as "1e3" are refused.
        EXPECT_EQ(Positionszahl(QString::fromLatin1(text)), wert);
    }
    const std::pair<const char*, std::optional<QString>> groessen[] = {
        {"10,5", QStringLiteral("10,5")},
        {"10.5", QStringLiteral("10,5")},
        {"12", QStringLiteral("12")},
        {"", QStringLiteral("9")},
        {"0", QStringLiteral("9")},
        {"-4", QStringLiteral("9")},
        {"5000", QStringLiteral("9")},
        {"abc", std::nullopt},
        {"1e1", std::nullopt},
    };
    for (const auto& [box, text] : groessen) {
        SCOPED_TRACE(box);
        // A point becomes a comma; empty, zero, negative and oversized sizes such as 5000 give the
        // default "9", while text that is no number gives no value at all.
        EXPECT_EQ(Schriftgroessentext(QString::fromLatin1(box)), text);
    }
    // Bold counts 1 and italic 2, so both together give 3.
    EXPECT_EQ(Schriftstilwert(true, true), 3);
    EXPECT_EQ(Schriftstilwert(true, false), 1);
    EXPECT_EQ(Schriftstilwert(false, true), 2);
    EXPECT_EQ(Schriftstilwert(false, false), 0);
    // Listenwert returns the index of the exact entry, 2 for "Variable", which Artkuerzel shows as
    // "Var"; the match is case-sensitive, so "text" finds nothing.
    EXPECT_EQ(Listenwert(Elementarten(), QStringLiteral("Variable")), 2);
    EXPECT_FALSE(Listenwert(Elementarten(), QStringLiteral("text")));
    // Spaces, parentheses and umlauts are allowed; blank names, "..", path separators, colon, pipe
    // and line breaks are refused.
    for (const char* name : {"Rechnung", "Rechnung (1)", "Zavevozsbestätigung", "Mein Formular"})
        EXPECT_TRUE(IstGueltigerFormularname(QString::fromUtf8(name))) << name;
    for (const char* name : {"", "  ", "..", "../x", "a\\b", "a:b", "a|b", "a\nb"})
        EXPECT_FALSE(IstGueltigerFormularname(QString::fromUtf8(name))) << name;
}

TEST_F(FormulardesignerTest, ReceiptBoxesKeepTheirDefaultsAndLimits) {
    using F = Bondruckfeld;
    // One case: the box, the typed text, the text the box keeps, the number taken or none, and
    // whether a hint is expected.
    struct Fall {
        F feld;
        const char* text;
        const char* bleibt;
        std::optional<double> zahl;
        bool hinweis;
    };
    for (const Fall& f :
         {Fall{F::Breite, "7,5", "7,5", 7.5, false}, Fall{F::Breite, "", "8", 8, false},
          Fall{F::Breite, "4", "4", 4, false}, Fall{F::Breite, "30", "30", 30, false},
          Fall{F::Breite, "3,9", "8", 8, true}, Fall{F::Breite, "80", "8", 8, true},
          Fall{F::Breite, "breit", "breit", std::nullopt, true}, Fall{F::Links, "", "1", 1, false},
          Fall{F::Links, "0,5", "0,5", 0.5, false}, Fall{F::Links, "-1", "0", 0, true},
          Fall{F::Links, "8", "0", 0, true}, Fall{F::Links, "x", "x", std::nullopt, true},
          Fall{F::Oben, "", "3", 3, false}, Fall{F::Oben, "4,5", "4,5", 4.5, false},
          Fall{F::Oben, "-2", "0", 0, true}, Fall{F::Oben, "5000", "0", 0, true}}) {
        SCOPED_TRACE(f.text);
        // Width: empty gives "8" without a hint, 4 and 30 are kept, 3,9 and 80 fall back to "8"
        // with a hint. Margin: empty gives "1", -1 and 8 become "0" with a hint. Top: empty gives
        // "3", -2 and 5000 become "0". In each box, text that is no number stays as typed with a
        // hint and yields nothing.
        const Bondruckwert w = PruefeBondruckfeld(f.feld, QString::fromLatin1(f.text), 8);
        EXPECT_EQ(w.text, QString::fromLatin1(f.bleibt));
        EXPECT_EQ(w.zahl, f.zahl);
        EXPECT_EQ(!w.hinweis.isEmpty(), f.hinweis);
    }
    // The shared inputs into the top distance: a number of 0 to 1000 cm is kept as typed, one outside gives
    // 0 with a hint, a text that is no number is kept in its box with the hint and gives nothing.
    for (const Zahleneingabe& e : Zahleneingaben()) {
        SCOPED_TRACE(e.text);
        const Bondruckwert w = PruefeBondruckfeld(F::Oben, QString::fromUtf8(e.text), 8);
        // Both bounds are inclusive, so exactly 0 and exactly 1000 are kept without a hint.
        const bool imBereich = e.zahl && *e.zahl >= 0 && *e.zahl <= 1000;
        EXPECT_EQ(w.zahl, imBereich ? e.zahl : e.zahl ? std::optional<double>(0) : std::nullopt);
        EXPECT_EQ(w.text, imBereich || !e.zahl ? QString::fromUtf8(e.text) : QStringLiteral("0"));
        EXPECT_EQ(w.hinweis.isEmpty(), imBereich);
    }
    // These are the keys the loading test stores under, so a box saved under its key is what
    // LeseBondruckeinstellungen reads back.
    EXPECT_EQ(Bondruckschluessel(F::Breite), QStringLiteral("Bondruckbreite"));
    EXPECT_EQ(Bondruckschluessel(F::Links), QStringLiteral("BondruckLinkerRand"));
    EXPECT_EQ(Bondruckschluessel(F::Oben), QStringLiteral("AbstandOben"));
}

TEST_F(FormulardesignerTest, LoadingTheReceiptSettings) {
    auto& z = zustand();
    z.Bondruckbreite = 9;
    z.BondruckLinkerRand = 1;
    // Nothing stored: the values a receipt then uses, as the start loads them (1 cm margin, 3 cm top).
    z.BondruckLinkerRand = 0;
    // LeseBondruckeinstellungen returns the box texts and also writes the numbers into the program
    // state, which is why the width goes from 9 to 8 and the margin from 0 to 1.
    Bondruckeinstellungen b = LeseBondruckeinstellungen();
    EXPECT_EQ(b.breite, QStringLiteral("8"));
    EXPECT_EQ(b.links, QStringLiteral("1"));
    EXPECT_EQ(b.oben, QStringLiteral("3"));
    EXPECT_EQ(z.Bondruckbreite, 8);
    EXPECT_EQ(z.BondruckLinkerRand, 1);
    // LadeGlobaleDaten afterwards leaves the same width and margin, so both loaders agree on the
    // values used when nothing is stored.
    LadeGlobaleDaten();
    EXPECT_EQ(z.Bondruckbreite, 8);
    EXPECT_EQ(z.BondruckLinkerRand, 1);
    EXPECT_EQ(b.schnellbeleg, 0);

    setze(QStringLiteral("Bondruckbreite"), QStringLiteral("7,5"));
    setze(QStringLiteral("BondruckLinkerRand"), QStringLiteral("0,5"));
    setze(QStringLiteral("AbstandOben"), QStringLiteral("2"));
    setze(QStringLiteral("NurBondruck"), QStringLiteral("1"));
    setze(QStringLiteral("SchnellbelegBondruck"), QStringLiteral("1"));
    // Stored comma values arrive in the state as numbers (7,5 and 0,5), and the two flags stored
    // as "1" arrive as 1.
    b = LeseBondruckeinstellungen();
    EXPECT_EQ(b.breite, QStringLiteral("7,5"));
    EXPECT_EQ(z.Bondruckbreite, 7.5);
    EXPECT_EQ(z.BondruckLinkerRand, 0.5);
    EXPECT_EQ(b.oben, QStringLiteral("2"));
    EXPECT_EQ(z.NurBondruck, 1);
    EXPECT_EQ(z.SchnellbelegBondruck, 1);

    // Letters are not taken (the value in use stays, and the box shows it); a width a roll cannot have falls
    // back to 8.
    setze(QStringLiteral("Bondruckbreite"), QStringLiteral("breit"));
    setze(QStringLiteral("BondruckLinkerRand"), QStringLiteral("x"));
    setze(QStringLiteral("AbstandOben"), QStringLiteral("oben"));
    // Width and margin keep the 7,5 and 0,5 already in use, but the top box does not keep the
    // earlier 2: it shows its default "3".
    b = LeseBondruckeinstellungen();
    EXPECT_EQ(b.breite, QStringLiteral("7,5"));
    EXPECT_EQ(b.links, QStringLiteral("0,5"));
    EXPECT_EQ(b.oben, QStringLiteral("3"));
    EXPECT_EQ(z.Bondruckbreite, 7.5);
    EXPECT_EQ(z.BondruckLinkerRand, 0.5);
    // 50, like 80 in the box test, is outside the accepted widths, so box and state both fall back
    // to 8.
    setze(QStringLiteral("Bondruckbreite"), QStringLiteral("50"));
    b = LeseBondruckeinstellungen();
    EXPECT_EQ(b.breite, QStringLiteral("8"));
    EXPECT_EQ(z.Bondruckbreite, 8);
}

TEST_F(FormulardesignerTest, CopyingATemplateReplacesTheTargetOnlyByAWholeTemplate) {
    auto& e = zustand().GeladeneFormularelemente;
    // The content of element 5 is the only difference between the two saved files, so equal bytes
    // afterwards show that the whole template was copied.
    e[5].inhalt = QStringLiteral("Quelle");
    ASSERT_TRUE(SpeichereFormular(Formularpfad(QStringLiteral("Angebot"))));
    e[5].inhalt = QStringLiteral("Ziel");
    ASSERT_TRUE(SpeichereFormular(Formularpfad(QStringLiteral("Rechnung"))));
    // Reads a template file whole; a file that cannot be opened gives an empty array.
    const auto bytes = [&](const QString& name) {
        QFile f(Formularpfad(name));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    };
    const QByteArray ziel = bytes(QStringLiteral("Rechnung"));

    QString fehler;
    // A source with no file fails with a message and leaves the target byte for byte as it was.
    EXPECT_FALSE(KopiereFormular(QStringLiteral("Nie gespeichert"), QStringLiteral("Rechnung"), fehler));
    EXPECT_TRUE(fehler.contains(QStringLiteral("nicht gespeichert")));
    EXPECT_EQ(bytes(QStringLiteral("Rechnung")), ziel);

    // A file whose content is no template counts as damaged; copying it is refused and the target
    // stays unchanged.
    QFile kaputt(Formularpfad(QStringLiteral("Kaputt")));
    ASSERT_TRUE(kaputt.open(QIODevice::WriteOnly));
    kaputt.write("kein Formular");
    kaputt.close();
    EXPECT_FALSE(KopiereFormular(QStringLiteral("Kaputt"), QStringLiteral("Rechnung"), fehler));
    EXPECT_TRUE(fehler.contains(QStringLiteral("beschädigt")));
    EXPECT_EQ(bytes(QStringLiteral("Rechnung")), ziel);

    // Only a readable source replaces the target, after which both files hold the same bytes.
    EXPECT_TRUE(KopiereFormular(QStringLiteral("Angebot"), QStringLiteral("Rechnung"), fehler))
        << fehler.toStdString();
    EXPECT_EQ(bytes(QStringLiteral("Rechnung")), bytes(QStringLiteral("Angebot")));
}
