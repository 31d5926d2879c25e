// Sweep over every place of src/ that multiplies two amounts, prices, quantities or rates, or turns a net
// price into a gross one: a money product is reckoned exactly before its one rounding (core/exaktebetraege),
// never as a product of doubles that is then rounded (which loses the cent of a nine-digit line, a stock
// value or an interest). The census reads src/ for such products and names each line with what it is and the
// test that holds it to the cent; a line the table does not name fails, and so does a named one the sources
// no longer have.
#include "core/exaktebetraege.h"
#include "core/programmzustand.h"
#include "masterdata/staffelpreise.h"
#include "quelltext.h"
#include "stock/artikeletiketten.h"
#include "support/fixture.h"
#include "testnamen.h"

using namespace programmtest;

namespace geldprodukte {

enum class Art {
    Exakt,        // whole numbers (cents, hundredths of a percent), exact before the one rounding
    Verhaeltnis,  // a ratio shown as a percentage: no amount
    Stueckpreis,  // a unit price kept with all its digits; the lines read it as the decimal it is
    Altbestand,   // reproduces how an earlier version reckoned, only to recognise what it stored
    Grenze,       // tells how far beyond the amount bound a line lies; never shown or stored as an amount
    KeinGeld,     // a weight or a quantity of components
};

struct Stelle {
    const char* ort;
    const char* muster;
    Art art;
    const char* beweis;
};

const Stelle Produkttabelle[] = {
    {"ordereditor/belegsummen.cpp", "100.0 / *normalpreis * *preis", Art::Verhaeltnis,
     "the discount column's percentage; Bruttopreise.PositionBearbeitenZeigtUndNimmtDenBruttopreis"},
    {"ordereditor/positionsregeln.cpp", "(100.0 / vk * preis - 100.0)", Art::Verhaeltnis,
     "RabattFuerPreis: a percentage; Bruttopreise.PositionBearbeitenZeigtUndNimmtDenBruttopreis"},
    {"ordereditor/positionsregeln.cpp", "listenpreis / 100.0 * (100.0 - rabatt)", Art::Stueckpreis,
     "PreisFuerRabatt: a unit price; its lines are exact (Bruttopreise.StaffelpreiseWieDasPreisfeld)"},
    {"output/bondruck.cpp", "100.0 / n.normalpreis * n.preis - 100.0", Art::Verhaeltnis,
     "the receipt's discount percentage"},
    {"output/zavevozsdokument.cpp", "100.0 / n.normalpreis * n.preis - 100.0", Art::Verhaeltnis,
     "the A4 print's discount percentage"},
    {"output/formularelemente.cpp", "GeteiltGerundet(basisCent, satzTeile * tage", Art::Exakt,
     "FormularelementeTest.InterestOnArrears"},
    {"masterdata/stueckliste.cpp", "liste[i].menge * liste[i].gewicht", Art::KeinGeld, "the weight of a set"},
    {"core/belegbetraege.cpp", "z.preis * z.menge", Art::Grenze,
     "ExakteBetraege.ZeilenUndBruttozeilenAufDenCent"},
    {"core/belegbetraege.cpp", "rohbetrag(p, z) * (Steuersatz(z.steuer) + 100.0) / 100.0", Art::Grenze,
     "ExakteBetraege.ZeilenUndBruttozeilenAufDenCent"},
    {"core/belegbetraege.cpp", "einkaufRoh += *einkaufspreis * *menge", Art::Altbestand,
     "the purchase lines summed whole, as earlier versions stored the revenue"},
};

// Two operands that name an amount, price, quantity or rate around a "*", or a gross price reckoned from a
// net one with 100 + rate.
const QRegularExpression Produkt(QStringLiteral(
    R"(\b[\w.\[\]>-]*(?:preis|Preis|menge|Menge|betrag|Betrag|bestand|normal|vk|ek|hek|basis|satz|Satz|steuer|Steuer|zins|Zins)\w*\b[\)\]]*\s\*\s[\*\(]*[\w.\[\]>-]*(?:preis|Preis|menge|Menge|betrag|Betrag|bestand|vk|ek|hek|basis|satz|Satz|steuer|Steuer|faktor|Faktor|gewicht|zins|Zins|tage))"
    R"(|/ 100(?:\.0)? \* \(|\+ 100(?:\.0)?\) / 100|\* \((?:100(?:\.0)? \+|[\w.()]+ \+ 100))"));

}  // namespace geldprodukte

TEST(Geldprodukte, JedeStelleIstGenannt) {
    std::vector<Quellstelle> alle = Quellstellen(geldprodukte::Produkt);
    // The exact reckoning itself.
    std::erase_if(alle, [](const Quellstelle& s) { return s.ort == u"core/exaktebetraege.cpp"; });
    QStringList fehler = PruefeStellentabelle(alle, geldprodukte::Produkttabelle);
    for (const auto& s : geldprodukte::Produkttabelle) fehler << UnbekannteTests(QString::fromUtf8(s.beweis));
    EXPECT_TRUE(fehler.isEmpty()) << fehler.join(u'\n').toStdString();
    // The census finds what it is meant to find.
    EXPECT_TRUE(geldprodukte::Produkt.match(u"w.listenwert += *normal * *menge;").hasMatch());
    EXPECT_TRUE(geldprodukte::Produkt.match(u"return vk / 100 * (satz + 100);").hasMatch());
    EXPECT_TRUE(geldprodukte::Produkt.match(u"wert = a.bestand * a.ek;").hasMatch());
    EXPECT_TRUE(geldprodukte::Produkt.match(u"return basis * satz * static_cast<double>(tage) / 36500.0;")
                    .hasMatch());
}

namespace {
class Bruttostueckpreise : public ZavevozTest {};
}  // namespace

// An article's gross price wherever it shows (the label, the article editor) is the gross unit price the
// documents reckon: 393.546.550,0883 at 13,25 % is 445.691.467,974999…, which a product of doubles made ,98;
// and a gross price typed in the article editor is stored as the net whose gross unit price it is.
TEST_F(Bruttostueckpreise, EinArtikelpreisWieInDenBelegen) {
    zustand().WaehrungsSymbol = QStringLiteral("€");
    zustand().BruttoArtikelPreisZeigen = 1;
    ArtikelSatz a;
    a.vk = 393546550.0883;
    a.steuersatz = 13.25;
    EXPECT_EQ(Etikettentext(QStringLiteral("Preis"), QStringLiteral("A-1"), a), "€ 445.691.467,97");
    EXPECT_EQ(staffel::Brutto(393546550.0883, 13.25), "445691467,975");
    // Typed gross prices whose net, divided as doubles, gave another gross unit price.
    struct Fall {
        double brutto, satz;
    };
    for (const Fall& f : {Fall{848807066.3066, 20.55}, Fall{996385443.84, 19.99}, Fall{11.99, 20}}) {
        SCOPED_TRACE(f.brutto);
        EXPECT_EQ(Bruttoeinzelpreis(staffel::Nettowert(f.brutto, f.satz), f.satz), f.brutto);
    }
}
