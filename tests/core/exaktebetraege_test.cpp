// Line products exact before their one rounding, up to the bounds, and a gross price converted once; held
// against the whole-number reference of tests/support.
#include <gtest/gtest.h>

#include <random>

#include "core/belegbetraege.h"
#include "core/exaktebetraege.h"
#include "core/wertgrenzen.h"
#include "support/belegreferenz.h"

using belegreferenz::geteilt;

namespace {

// A price in 1/10000 €, a quantity in 1/1000, as doubles the boxes store.
double preisAus(qint64 p) {
    return double(p) / 10000.0;
}
double mengeAus(qint64 m) {
    return double(m) / 1000.0;
}

}  // namespace

TEST(ExakteBetraege, ZeilenUndBruttozeilenAufDenCent) {
    struct Fall {
        const char* name;
        qint64 preis, menge;  // 1/10000 €, 1/1000
        double satz;
        qint64 netto, brutto;  // cents
    };
    const Fall faelle[] = {
        // 848.494.025,9349996, which a double rounded to 15 digits made ,94.
        {"neun Stellen netto", 19'408'548, 437'175'427, 0, 84'849'402'593, 84'849'402'593},
        // In gross display 431.422.695,88499976.
        {"neun Stellen brutto", 13'053'619, 275'417'042, 20, 35'951'891'324, 43'142'269'588},
        {"halber Cent", 10'050, 1'000, 20, 101, 121},
        {"halber Cent negativ", -10'050, 1'000, 20, -101, -121},
        {"negative Menge", 10'050, -500, 10, -50, -55},
        {"zwei Stellen im Satz", 123'456'789, 3'000, 20.55, 3'703'704, 4'464'815},
        {"Grenze", 9'999'999'999'900, 1'000, 0, 99'999'999'999, 99'999'999'999},
        {"Menge an ihrer Grenze", 1'000'000, 9'999'999'999, 0, 99'999'999'990, 99'999'999'990},
        {"kleinster Preis", 1, 1, 20, 0, 0},
        {"Null", 0, 5'000, 20, 0, 0},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        EXPECT_EQ(ZeilenbetragInCent(preisAus(f.preis), mengeAus(f.menge)), f.netto);
        EXPECT_EQ(BruttozeilenbetragInCent(preisAus(f.preis), mengeAus(f.menge), f.satz), f.brutto);
        // The reference agrees.
        const qint64 faktor = qint64(std::llround(f.satz * 100)) + 10'000;
        EXPECT_EQ(geteilt(f.preis, f.menge, 100'000), f.netto);
        EXPECT_EQ(geteilt(f.preis * faktor, f.menge, 1'000'000'000), f.brutto);
    }
    // Beyond every bound: capped, never wrapped; a number that is not finite counts nothing.
    EXPECT_EQ(ZeilenbetragInCent(1e300, 1e300), HoechsteCentzahl);
    EXPECT_EQ(ZeilenbetragInCent(-1e300, 1e300), -HoechsteCentzahl);
    EXPECT_EQ(BruttozeilenbetragInCent(1e200, 1e200, 20), HoechsteCentzahl);
    EXPECT_EQ(ZeilenbetragInCent(std::nan(""), 1), 0);
    EXPECT_EQ(ZeilenbetragInCent(1e-300, 1e-300), 0);
    EXPECT_EQ(GeteiltGerundet(8'333, 5'000, 10'000), 4'167);
    EXPECT_EQ(GeteiltGerundet(-8'333, 5'000, 10'000), -4'167);
    EXPECT_EQ(GeteiltGerundet(99'999'999'999, 99'999'999'999, 99'999'999'998), 100'000'000'000);
    EXPECT_EQ(GeteiltGerundet(5, 7, 0), 0);
}

// Random lines of every size the boxes take (prices to four decimals, quantities to three, the line within
// the amount bound), net and gross at rates with and without decimals, against the reference.
TEST(ExakteBetraege, ZufaelligeZeilenBisZurGrenze) {
    std::mt19937_64 zufall(118);
    const double saetze[] = {0, 10, 13, 20, 20.55, 7.7};
    const qint64 grenze = 99'999'999'999;  // cents
    int geprueft = 0;
    for (int i = 0; i < 20'000; ++i) {
        // Magnitudes spread over every decade up to the bound.
        const int stellenPreis = int(zufall() % 14);
        qint64 preis = qint64(zufall() % quint64(std::pow(10, stellenPreis) + 1));
        if (zufall() % 4 == 0) preis = -preis;
        const int stellenMenge = int(zufall() % 11);
        const qint64 menge = qint64(zufall() % quint64(std::pow(10, stellenMenge) + 1)) + 1;
        const double satz = saetze[zufall() % std::size(saetze)];
        const qint64 faktor = std::llround(satz * 100) + 10'000;
        const qint64 netto = geteilt(preis, menge, 100'000);
        const qint64 brutto = geteilt(preis * faktor, menge, 1'000'000'000);
        if (std::llabs(netto) > grenze || std::llabs(brutto) > grenze) continue;
        ++geprueft;
        ASSERT_EQ(ZeilenbetragInCent(preisAus(preis), mengeAus(menge)), netto) << preis << " × " << menge;
        ASSERT_EQ(BruttozeilenbetragInCent(preisAus(preis), mengeAus(menge), satz), brutto)
            << preis << " × " << menge << " at " << satz;
    }
    EXPECT_GT(geprueft, 10'000);
}

// A gross price typed where the rows show gross (register and order editor) is stored as the net price whose
// gross unit price it is: the row shows it again and its line is the typed gross price × the quantity.
TEST(ExakteBetraege, BruttopreisEinmalUmgerechnet) {
    std::mt19937_64 zufall(1180);
    const double saetze[] = {20, 10, 13, 7, 20.55, 0, 19.99};
    for (int i = 0; i < 20'000; ++i) {
        const int stellen = int(zufall() % 14);
        qint64 brutto = qint64(zufall() % quint64(std::pow(10, stellen) + 1));
        if (zufall() % 5 == 0) brutto = -brutto;
        const double satz = saetze[zufall() % std::size(saetze)];
        const double typed = preisAus(brutto);
        const std::optional<double> netto = NettopreisZumBruttopreis(typed, satz);
        ASSERT_TRUE(netto);
        ASSERT_EQ(Bruttoeinzelpreis(*netto, satz), typed) << brutto << " at " << satz;
        const qint64 menge = qint64(zufall() % 100'000'000) + 1;
        const qint64 zeile = geteilt(brutto, menge, 100'000);
        if (std::llabs(zeile) > 99'999'999'999) continue;
        ASSERT_EQ(BruttozeilenbetragInCent(*netto, mengeAus(menge), satz), zeile)
            << brutto << " × " << menge << " at " << satz;
    }
    // The register's and the editor's cases: 11,99 and 9,99 at 20 %.
    EXPECT_EQ(Bruttoeinzelpreis(*NettopreisZumBruttopreis(11.99, 20), 20), 11.99);
    EXPECT_EQ(*NettopreisZumBruttopreis(9.99, 20), 8.325);
    EXPECT_EQ(BruttozeilenbetragInCent(*NettopreisZumBruttopreis(0.05, 20), 0.5, 20), 3);
    EXPECT_EQ(BruttozeilenbetragInCent(*NettopreisZumBruttopreis(0.04, 20), 0.125, 20), 1);
    EXPECT_FALSE(NettopreisZumBruttopreis(10, -100));
    // A net price of four decimals keeps its exact gross unit price.
    EXPECT_EQ(Bruttoeinzelpreis(10, 20), 12);
    EXPECT_EQ(Bruttoeinzelpreis(1940.8548, 20.55), 2339.7004614);
}
