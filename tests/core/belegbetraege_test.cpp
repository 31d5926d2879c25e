// The amounts of a document: line totals and VAT to the cent, totals as their sums, rates at two decimals.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <random>
#include <tuple>

#include "core/aufzaehlungen.h"
#include "core/belegbetraege.h"
#include "core/programmzustand.h"
#include "support/belegreferenz.h"
#include "support/gespeichertezahl_ausgabe.h"

namespace {

const std::array<double, 4> Saetze = {0, 0, 10, 20};

struct Pos {
    qint16 art;
    double menge, preis, steuer;
    const char* nummer = "A1";
};

Satzliste<PositionSatz, 2000> liste(std::initializer_list<Pos> positionen) {
    Satzliste<PositionSatz, 2000> l;
    int i = 1;
    for (const Pos& p : positionen) {
        PositionSatz& s = l[i];
        s.dbPosition = qint16(i);
        s.art = p.art;
        s.menge = p.menge;
        s.preis = p.preis;
        s.normalpreis = p.preis;
        s.steuer = p.steuer;
        s.artikelnummer = QString::fromLatin1(p.nummer);
        ++i;
    }
    return l;
}

// Amounts compared in cents.
qint64 c(double euro) {
    return std::llround(euro * 100);
}

}  // namespace

TEST(Belegbetraege, BeispieleAufDenCent) {
    struct Fall {
        const char* name;
        Satzliste<PositionSatz, 2000> positionen;
        double rabatt;
        bool steuerbar;
        double netto, umsatzsteuer, brutto;
    };
    const std::vector<Fall> faelle = {
        // 2 × 50,00 at 20 %, 30,00 at 10 %, shipping 2 × 5,90 at 20 % counted once.
        {"Beispielrechnung",
         liste({{Stammartikel, 2, 50, 20}, {Stammartikel, 1, 30, 10}, {Nebenleistung, 2, 5.9, 20, "SPED"}}),
         0, true, 135.90, 24.18, 160.08},
        // VAT 2,006 and 1,005 are printed as 2,01 and 1,01; the total is their sum with the net.
        {"ZweiSaetze", liste({{Stammartikel, 1, 10.03, 20}, {Stammartikel, 1, 10.05, 10}}), 0, true, 20.08,
         3.02, 23.10},
        // A rate typed with three decimals is the rate at two.
        {"DreiNachkommastellen", liste({{Stammartikel, 1, 1000, 20.004}}), 0, true, 1000, 200, 1200},
        // A position without article number counts like any other.
        {"OhneArtikelnummer", liste({{Stammartikel, 1, 100, 20}, {Stammartikel, 1, 50, 20, ""}}), 0, true,
         150, 30, 180},
        // Line totals to the cent, half away from zero: 3 × 0,335 = 1,005 → 1,01; VAT 0,202 → 0,20.
        {"Zeilenbetrag", liste({{Stammartikel, 3, 0.335, 20}}), 0, true, 1.01, 0.20, 1.21},
        // The discount spread over three rates of 10,00 each: 0,33 each and the cent left to the first.
        {"RabattVerteilt",
         liste({{Stammartikel, 1, 10, 0}, {Stammartikel, 1, 10, 10}, {Stammartikel, 1, 10, 20}}), 1, true, 29,
         2.90, 31.90},
        // Without main services the discount is not taken off.
        {"RabattOhneHauptleistung", liste({{Nebenleistung, 1, 10, 20, "SPED"}}), 4, true, 10, 2, 12},
        {"NichtSteuerbar", liste({{Stammartikel, 2, 50, 20}, {Nebenleistung, 3, 5, 10, "SPED"}}), 10.004,
         false, 95, 0, 95},
        {"Leer", Satzliste<PositionSatz, 2000>(), 10, true, 0, 0, 0},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        const Belegbetraege b = BerechneBelegbetraege(f.positionen, Saetze, f.rabatt, f.steuerbar, false);
        EXPECT_EQ(c(b.netto), c(f.netto));
        EXPECT_EQ(c(b.umsatzsteuer), c(f.umsatzsteuer));
        EXPECT_EQ(c(b.brutto), c(f.brutto));
    }
}

TEST(Belegbetraege, SaetzeDesBelegs) {
    // The discount of 1,00 on three nets of 10,00: the shares add up to it, the first rate takes the cent.
    const Belegbetraege r = BerechneBelegbetraege(
        liste({{Stammartikel, 1, 10, 0}, {Stammartikel, 1, 10, 10}, {Stammartikel, 1, 10, 20}}), Saetze, 1,
        true, false);
    ASSERT_EQ(r.saetze.size(), 3u);
    EXPECT_EQ(c(r.saetze[0].hauptRabattiert), 966);
    EXPECT_EQ(c(r.saetze[1].hauptRabattiert), 967);
    EXPECT_EQ(c(r.saetze[2].hauptRabattiert), 967);
    EXPECT_EQ(c(r.saetze[1].steuerHaupt), 97);
    EXPECT_EQ(c(r.saetze[2].steuerHaupt), 193);
    EXPECT_EQ(c(r.hauptJeSatz[3]), 967);
    EXPECT_NEAR(r.rabattProzent, 100.0 / 30, 1e-12);

    // Rates of their own after the configured ones, rising; a rate configured twice once.
    const Belegbetraege e = BerechneBelegbetraege(liste({{Stammartikel, 1, 10, 13},
                                                         {Stammartikel, 1, 10, 5.5},
                                                         {Nebenleistung, 1, 4, 10.001, "SPED"},
                                                         {Stammartikel, 1, 1, 20}}),
                                                  {0, 10, 10, 20}, 0, true, false);
    std::vector<std::pair<double, int>> saetze;
    for (const Satzbetraege& s : e.saetze) saetze.emplace_back(s.satz, s.konfiguriert);
    EXPECT_EQ(saetze, (std::vector<std::pair<double, int>>{{10, 1}, {20, 3}, {5.5, 0}, {13, 0}}));
    EXPECT_EQ(c(e.saetze[0].neben), 400);
    EXPECT_EQ(c(e.nebenJeSatz[1]), 400);
    EXPECT_EQ(c(e.nebenJeSatz[2]), 0);
    EXPECT_EQ(c(e.saetze[2].steuerHaupt), 55);  // 5,5 % of 10,00
    EXPECT_EQ(c(e.brutto), c(25 + 0.4 + 0.2 + 0.55 + 1.3));

    // What a row shows: a secondary service its price once, the gross line once rounded.
    PositionSatz versand;
    versand.art = Nebenleistung;
    versand.menge = 2;
    versand.preis = 5.9;
    versand.steuer = 20;
    EXPECT_EQ(c(Positionsbetrag(versand).value()), 590);
    EXPECT_EQ(c(Bruttopositionsbetrag(versand).value()), 708);
    PositionSatz artikel;
    artikel.menge = 3;
    artikel.preis = 0.3375;
    artikel.steuer = 20.004;
    EXPECT_EQ(c(Positionsbetrag(artikel).value()), 101);
    EXPECT_EQ(c(Bruttopositionsbetrag(artikel).value()),
              122);  // 1,215 once rounded (not 1,01 × 1,2 = 1,212)
    EXPECT_EQ(Steuersatz(20.004), 20);
}

TEST(Belegbetraege, SummenSindSummenDerGedrucktenBetraege) {
    // Random documents: the net is the sum of the line totals less the discount, the rate bases add up to
    // it, the gross is the net plus the VAT lines; every amount is whole cents.
    std::mt19937 zufall(62);
    std::uniform_int_distribution<int> anzahl(1, 40), art(0, 2), satz(0, 4), menge(1, 2500),
        preis(1, 9'999'999);
    const double saetze[] = {0, 10, 20, 13, 19.5};
    const auto ganzeCent = [](double x) { return std::fabs(x * 100 - std::round(x * 100)) < 1e-6; };
    for (int durchlauf = 0; durchlauf < 300; ++durchlauf) {
        Satzliste<PositionSatz, 2000> l;
        const int n = anzahl(zufall);
        for (int i = 1; i <= n; ++i) {
            PositionSatz& p = l[i];
            p.dbPosition = qint16(i);
            p.art = qint16(art(zufall));
            p.menge = menge(zufall) / 100.0;
            p.preis = preis(zufall) / 10000.0;
            p.steuer = saetze[satz(zufall)];
        }
        const double rabatt = durchlauf % 3 == 0 ? preis(zufall) / 10000.0 : 0;
        const Belegbetraege b = BerechneBelegbetraege(l, Saetze, rabatt, durchlauf % 7 != 0, false);
        qint64 zeilen = 0;
        for (int i = 1; i <= n; ++i) zeilen += c(Positionsbetrag(l[i]).value());
        qint64 basen = 0, steuer = 0;
        for (const Satzbetraege& s : b.saetze) {
            EXPECT_TRUE(ganzeCent(s.hauptRabattiert) && ganzeCent(s.steuerHaupt) && ganzeCent(s.steuerNeben));
            basen += c(s.hauptRabattiert) + c(s.neben);
            steuer += c(s.steuerHaupt) + c(s.steuerNeben);
        }
        ASSERT_EQ(c(b.hauptNetto) + c(b.nebenNetto), zeilen) << durchlauf;
        ASSERT_EQ(c(b.netto), zeilen - c(ZahlVon(b.rabatt))) << durchlauf;
        ASSERT_EQ(basen, c(b.netto)) << durchlauf;
        ASSERT_EQ(c(b.umsatzsteuer), steuer) << durchlauf;
        ASSERT_EQ(c(b.brutto), c(b.netto) + steuer) << durchlauf;
        EXPECT_TRUE(ganzeCent(b.brutto) && ganzeCent(b.netto) && ganzeCent(b.rabatt));
    }
}

TEST(Belegbetraege, BruttoanzeigeSummiertDieBruttozeilen) {
    // Three free positions of 1,01 at 20 %: each gross line 1,21, the total their sum 3,63 (not 3,03 + 0,61),
    // the VAT taken out of the gross sum (0,605 → 0,61), the net the rest.
    const auto drei =
        liste({{Stammartikel, 1, 1.01, 20}, {Stammartikel, 1, 1.01, 20}, {Stammartikel, 1, 1.01, 20}});
    const Belegbetraege netto = BerechneBelegbetraege(drei, Saetze, 0, true, false);
    EXPECT_EQ(c(netto.brutto), 364);
    const Belegbetraege b = BerechneBelegbetraege(drei, Saetze, 0, true, true);
    EXPECT_EQ(c(b.brutto), 363);
    EXPECT_EQ(c(b.umsatzsteuer), 61);
    EXPECT_EQ(c(b.netto), 302);
    EXPECT_EQ(c(b.hauptNetto), 302);
    // Not taxable: gross display does not count, the lines are net.
    EXPECT_EQ(c(BerechneBelegbetraege(drei, Saetze, 0, false, true).brutto), 303);
    // A secondary service its gross price once, whatever the quantity.
    const Belegbetraege s =
        BerechneBelegbetraege(liste({{Nebenleistung, 3, 5.9, 20, "SPED"}}), Saetze, 0, true, true);
    EXPECT_EQ(c(s.brutto), 708);
    EXPECT_EQ(c(s.nebenNetto) + c(s.umsatzsteuer), 708);
}

TEST(Belegbetraege, BruttoanzeigeZufaelligeBelege) {
    // Without an order discount the total is the sum of the gross lines; with one the net block still adds
    // up (lines less discount, rates to the net, net plus VAT lines to the total) and the total is the gross
    // lines less the discount with its VAT.
    std::mt19937 zufall(69);
    std::uniform_int_distribution<int> anzahl(1, 30), art(0, 2), satz(0, 4), menge(1, 25000),
        preis(1, 999'999);
    const double saetze[] = {0, 10, 20, 13, 19.5};
    for (int durchlauf = 0; durchlauf < 300; ++durchlauf) {
        Satzliste<PositionSatz, 2000> l;
        const int n = anzahl(zufall);
        qint64 bruttozeilen = 0;
        for (int i = 1; i <= n; ++i) {
            PositionSatz& p = l[i];
            p.dbPosition = qint16(i);
            p.art = qint16(art(zufall));
            p.menge = menge(zufall) / 1000.0;
            p.preis = preis(zufall) / 10000.0;
            p.steuer = saetze[satz(zufall)];
            bruttozeilen += c(Bruttopositionsbetrag(l[i]).value());
        }
        const double rabatt = durchlauf % 3 == 0 ? preis(zufall) / 100000.0 : 0;
        const Belegbetraege b = BerechneBelegbetraege(l, Saetze, rabatt, true, true);
        qint64 basen = 0, steuer = 0;
        for (const Satzbetraege& s : b.saetze) {
            basen += c(s.hauptRabattiert) + c(s.neben);
            steuer += c(s.steuerHaupt) + c(s.steuerNeben);
        }
        ASSERT_EQ(c(b.netto), c(b.hauptNetto) - c(ZahlVon(b.rabatt)) + c(b.nebenNetto)) << durchlauf;
        ASSERT_EQ(basen, c(b.netto)) << durchlauf;
        ASSERT_EQ(c(b.brutto), c(b.netto) + steuer) << durchlauf;
        if (b.rabatt == 0)
            ASSERT_EQ(c(b.brutto), bruttozeilen) << durchlauf;
        else
            ASSERT_LT(c(b.brutto), bruttozeilen) << durchlauf;
    }
}

TEST(Belegbetraege, TeilungHaengtNurAnDenPositionenDesBelegs) {
    // 10,03 at 10 % and 10,03 at 20 %, order discount 0,01: shares of 0,005 each round to 0,01, the cent
    // left goes back to the lowest of the equal nets. 23,05 whatever the order of the configured rates, and
    // whether 10 % is configured at all.
    const auto gleich = liste({{Stammartikel, 1, 10.03, 10}, {Stammartikel, 1, 10.03, 20}});
    for (const std::array<double, 4>& saetze :
         {std::array<double, 4>{0, 0, 10, 20}, std::array<double, 4>{0, 0, 13, 20},
          std::array<double, 4>{0, 20, 10, 0}, std::array<double, 4>{0, 20, 13, 10},
          std::array<double, 4>{0, 0, 0, 0}}) {
        SCOPED_TRACE(std::to_string(saetze[1]) + "/" + std::to_string(saetze[2]) + "/" +
                     std::to_string(saetze[3]));
        for (const bool brutto : {false, true}) {
            const Belegbetraege b = BerechneBelegbetraege(gleich, saetze, 0.01, true, brutto);
            EXPECT_EQ(c(b.netto), 2005);
            // Gross display: the gross lines 11,03 + 12,04 less the 20 % share of 0,01 with its VAT.
            EXPECT_EQ(c(b.brutto), brutto ? 2306 : 2305);
            std::map<double, std::pair<qint64, qint64>> jeSatz;
            for (const Satzbetraege& s : b.saetze)
                if (s.haupt != 0) jeSatz[s.satz] = {c(s.hauptRabattiert), c(s.steuerHaupt)};
            EXPECT_EQ(jeSatz[10].first, 1003);
            EXPECT_EQ(jeSatz[20].first, 1002);
        }
    }

    // Random documents, some with equal nets at several rates: every order of the list gives the same
    // amounts per rate.
    std::mt19937 zufall(85);
    std::uniform_int_distribution<int> anzahl(1, 6), satz(0, 3), menge(1, 40), preis(1, 99'999);
    const double vorrat[] = {0, 10, 13, 20};
    for (int durchlauf = 0; durchlauf < 400; ++durchlauf) {
        Satzliste<PositionSatz, 2000> l;
        const int n = anzahl(zufall);
        const bool gleicheNetze = durchlauf % 2 == 0;
        const double gleicherPreis = preis(zufall) / 100.0;
        for (int i = 1; i <= n; ++i) {
            PositionSatz& p = l[i];
            p.dbPosition = qint16(i);
            p.art = i % 5 == 4 ? qint16(Nebenleistung) : qint16(Stammartikel);
            p.menge = gleicheNetze ? 1 : menge(zufall) / 4.0;
            p.preis = gleicheNetze ? gleicherPreis : preis(zufall) / 100.0;
            p.steuer = gleicheNetze ? vorrat[i % 4] : vorrat[satz(zufall)];
        }
        const double rabatt = (durchlauf % 3 + 1) / 100.0 + (durchlauf % 5) * 0.37;
        const bool brutto = durchlauf % 4 == 1;
        std::array<double, 4> saetze{0, 0, 10, 20};
        std::vector<std::tuple<double, qint64, qint64, qint64>> erste;
        qint64 ersteBrutto = 0;
        for (int reihe = 0; reihe < 6; ++reihe) {
            const Belegbetraege b = BerechneBelegbetraege(l, saetze, rabatt, true, brutto);
            std::vector<std::tuple<double, qint64, qint64, qint64>> jeSatz;
            for (const Satzbetraege& s : b.saetze)
                jeSatz.emplace_back(s.satz, c(s.hauptRabattiert), c(s.steuerHaupt), c(s.steuerNeben));
            std::sort(jeSatz.begin(), jeSatz.end());
            jeSatz.erase(std::remove_if(jeSatz.begin(), jeSatz.end(),
                                        [](const auto& t) {
                                            return std::get<1>(t) == 0 && std::get<2>(t) == 0 &&
                                                   std::get<3>(t) == 0;
                                        }),
                         jeSatz.end());
            if (reihe == 0) {
                erste = jeSatz;
                ersteBrutto = c(b.brutto);
            } else {
                ASSERT_EQ(jeSatz, erste) << durchlauf << " order " << reihe;
                ASSERT_EQ(c(b.brutto), ersteBrutto) << durchlauf << " order " << reihe;
            }
            std::next_permutation(saetze.begin() + 1, saetze.end());
            if (reihe == 2) saetze = {0, 13, 20, 0};
        }
    }
}

TEST(Belegbetraege, GrenzeDerBetraegeUndKeineSummeLaeuftUeber) {
    // The last cent the amount boxes take, and one more, net and gross.
    PositionSatz p;
    p.menge = 1;
    p.preis = 999'999'999.99;
    EXPECT_TRUE(PositionInGrenzen(p));
    p.preis = 1'000'000'000;
    EXPECT_FALSE(PositionInGrenzen(p));
    p.preis = 833'333'333.32;
    p.steuer = 20;
    EXPECT_TRUE(PositionInGrenzen(p)) << "gross 999.999.999,98";
    p.preis = 833'333'333.33;
    EXPECT_FALSE(PositionInGrenzen(p)) << "gross 1.000.000.000,00";
    EXPECT_EQ(Grenzpositionsbetrag(p), 1'000'000'000.00) << "the line as it would show";

    // 2000 positions of 999.999.999,9999 × 9.999.999,999 (another program's file) never wrap: the totals stay
    // positive and are told as beyond the bound; nothing that is no number either (a rate of 1e300, NaN).
    Satzliste<PositionSatz, 2000> l;
    for (int i = 1; i <= 2000; ++i) {
        PositionSatz& s = l[i];
        s.dbPosition = qint16(i % 32000 + 1);
        s.menge = 9'999'999.999;
        s.preis = 999'999'999.9999;
        s.steuer = i == 7 ? 1e300 : 20;
        s.art = i % 3 == 0 ? Nebenleistung : Stammartikel;
    }
    for (bool brutto : {false, true}) {
        const Belegbetraege b = BerechneBelegbetraege(l, Saetze, 1e20, true, brutto);
        EXPECT_GT(b.hauptNetto, 0) << brutto;
        EXPECT_GT(b.netto, 0) << brutto;
        EXPECT_GT(b.brutto, 0) << brutto;
        EXPECT_TRUE(std::isfinite(b.umsatzsteuer)) << brutto;
        EXPECT_FALSE(BetraegeInGrenzen(b)) << brutto;
    }
    // Within the bound: ten positions of 99.999.999,99 at 0 %.
    const Belegbetraege zehn = BerechneBelegbetraege(liste({{Stammartikel, 1, 99'999'999.99, 0},
                                                            {Stammartikel, 1, 99'999'999.99, 0},
                                                            {Stammartikel, 1, 99'999'999.99, 0},
                                                            {Stammartikel, 1, 99'999'999.99, 0},
                                                            {Stammartikel, 1, 99'999'999.99, 0},
                                                            {Stammartikel, 1, 99'999'999.99, 0},
                                                            {Stammartikel, 1, 99'999'999.99, 0},
                                                            {Stammartikel, 1, 99'999'999.99, 0},
                                                            {Stammartikel, 1, 99'999'999.99, 0},
                                                            {Stammartikel, 1, 99'999'999.99, 0}}),
                                                     Saetze, 0, true, false);
    EXPECT_DOUBLE_EQ(zehn.brutto, 999'999'999.9);
    EXPECT_TRUE(BetraegeInGrenzen(zehn));
}

namespace {

// The program's amounts as the reference writes them: the lines of the totals block (a VAT line where its
// base is not 0), the rows' sum and the purchase value, in cents.
belegreferenz::Zeilen zeilenDes(const Belegbetraege& b, bool steuerbar = true) {
    belegreferenz::Zeilen z;
    z.haupt = c(b.hauptNetto);
    z.rabatt = c(b.rabatt);
    z.neben = c(b.nebenNetto);
    z.netto = c(b.netto);
    z.brutto = c(b.brutto);
    for (const Satzbetraege& s : steuerbar ? b.saetze : std::vector<Satzbetraege>()) {
        const int satz = int(std::lround(s.satz));
        if (s.hauptRabattiert != 0) z.steuer[{false, satz}] = {c(s.hauptRabattiert), c(s.steuerHaupt)};
        if (s.neben != 0) z.steuer[{true, satz}] = {c(s.neben), c(s.steuerNeben)};
    }
    z.zeilen = c(b.zeilensumme);
    z.einkauf = c(b.einkaufswert);
    return z;
}

Satzliste<PositionSatz, 2000> listeAus(const std::vector<belegreferenz::Eingabe>& eingaben) {
    Satzliste<PositionSatz, 2000> l;
    int i = 0;
    for (const belegreferenz::Eingabe& e : eingaben) {
        PositionSatz& p = l[++i];
        p.dbPosition = qint16(i);
        p.art = e.neben ? Nebenleistung : Stammartikel;
        p.preis = double(e.preis) / 10000;
        p.normalpreis = p.preis;
        p.menge = double(e.menge) / 1000;
        p.einkaufspreis = double(e.einkauf) / 10000;
        p.steuer = e.satz;
    }
    return l;
}

}  // namespace

TEST(Belegbetraege, ProzentbetragWirdEinmalGerundet) {
    // An amount a percentage is of whole cents, exactly, rounded once: never formatted to four decimals and
    // rounded again (15,54495 is 15,54, not 15,5450 and then 15,55).
    struct Fall {
        double betrag, prozent;
        qint64 cent;
    };
    for (const Fall& f : std::vector<Fall>{{100.29, 15.5, 1554},
                                           {100.15, 3.33, 333},
                                           {100.15, 3.35, 336},  // 3,355025
                                           {10.00, 0.05, 1},     // 0,005: half a cent up
                                           {-100.29, 15.5, -1554},
                                           {100.29, 100, 10029},
                                           {100.29, 0, 0},
                                           {999'999'999.99, 33.3333, 33'333'300'000},
                                           // 314.869.741,85499988: a double and 15 digits make it ,86
                                           {384'330'575.41, 81.9268, 31'486'974'185},
                                           {999'999'999.99, 2, 2'000'000'000},
                                           {-999'999'999.99, 99.99995, -99'999'949'999},
                                           {1000.00, 2, 2000}}) {
        SCOPED_TRACE(std::to_string(f.betrag) + " / " + std::to_string(f.prozent));
        EXPECT_EQ(c(Prozentbetrag(f.betrag, f.prozent)), f.cent);
    }
    // The reference reckons the same from the percentage as a fraction.
    EXPECT_EQ(belegreferenz::prozentVon(38'433'057'541, 819'268, 10'000), 31'486'974'185);
    EXPECT_EQ(belegreferenz::prozentVon(-99'999'999'999, 9'999'995, 100'000), -99'999'949'999);
}

TEST(Belegbetraege, EckenDerRechnung) {
    // 100 % order discount in gross display: one line of 0,03 / 0,09 / 1,23 / 10,05 gross at 20 % leaves
    // neither net, VAT nor total (no VAT on a base of 0).
    for (const qint64 brutto : {3, 9, 123, 1005}) {
        SCOPED_TRACE(brutto);
        const auto l = listeAus({{brutto * 100 * 100 / 120, 1000, 20}});
        const Belegbetraege ohne = BerechneBelegbetraege(l, Saetze, 0, true, true);
        ASSERT_EQ(c(ohne.brutto), brutto) << "the gross line";
        const Belegbetraege b = BerechneBelegbetraege(l, Saetze, ohne.hauptNetto, true, true);
        EXPECT_EQ(c(b.rabatt), c(ohne.hauptNetto));
        EXPECT_EQ(c(b.netto), 0);
        EXPECT_EQ(c(b.umsatzsteuer), 0);
        EXPECT_EQ(c(b.brutto), 0);
        for (const Satzbetraege& s : b.saetze) EXPECT_EQ(c(s.steuerHaupt), 0) << s.satz;
    }
    // Purchase lines to the cent, summed as printed: 3 lines of 0,335 are 1,02 (not 1,005 = 1,01).
    const Belegbetraege einkauf = BerechneBelegbetraege(
        listeAus({{0, 1000, 20, false, 3350}, {0, 1000, 20, false, 3350}, {0, 1000, 20, false, 3350}}),
        Saetze, 0, true, false);
    EXPECT_EQ(c(einkauf.einkaufswert), 102);
    PositionSatz p;
    p.menge = 3;
    p.einkaufspreis = 0.335;
    EXPECT_EQ(c(Einkaufsbetrag(p).value()), 101);
    // The rows' sum: net lines in net display; gross lines in gross display (3 × 1,01 at 20 %: 3,63 as the
    // total, not the nets 3,03).
    const auto drei = listeAus({{10100, 1000, 20}, {10100, 1000, 20}, {10100, 1000, 20}});
    EXPECT_EQ(c(BerechneBelegbetraege(drei, Saetze, 0, true, false).zeilensumme), 303);
    const Belegbetraege b = BerechneBelegbetraege(drei, Saetze, 0, true, true);
    EXPECT_EQ(c(b.zeilensumme), 363);
    EXPECT_EQ(c(b.zeilensumme), c(b.brutto));
    // Sums in whole cents: 0,10 + 0,20 + 1.234,56 + 0,07 is 1.234,93 exactly.
    Centsumme summe;
    for (const double betrag : {0.10, 0.20, 1234.56, 0.07}) summe.zaehle(betrag);
    EXPECT_EQ(summe.wert(), 1234.93);
}

TEST(Belegbetraege, ZufaelligeBelegeWieDieReferenz) {
    // About 6000 random documents (1 to 60 positions, rates 0, 10, 13 (a rate of its own) and 20, quantities
    // to three decimals, prices to four, credits, secondary services, purchase prices), taxable or not, in
    // net and gross display, without a discount, with one as an amount, one typed in percent (to the cent of
    // the main services' net as the editor takes it) and one of 100 %: every line of the totals block, the
    // rows' sum and the purchase value agree with the reference to the cent, and no VAT stands on a base of
    // 0.
    std::mt19937 zufall(108);
    const auto wuerfel = [&](qint64 von, qint64 bis) {
        return std::uniform_int_distribution<qint64>(von, bis)(zufall);
    };
    const int saetze[] = {0, 10, 13, 20};
    int mitRabatt = 0;
    for (int durchlauf = 0; durchlauf < 6000; ++durchlauf) {
        std::vector<belegreferenz::Eingabe> eingaben;
        const int n = int(wuerfel(1, 60));
        const bool gutschrift = wuerfel(0, 9) == 0;
        for (int i = 0; i < n; ++i) {
            belegreferenz::Eingabe e;
            e.neben = wuerfel(0, 7) == 0;
            e.satz = saetze[wuerfel(0, 3)];
            e.preis = wuerfel(0, 9) == 0 ? wuerfel(1, 999) : wuerfel(1, 99'999'999);
            if (gutschrift || wuerfel(0, 30) == 0) e.preis = -e.preis;
            e.menge = e.neben ? 1000 : wuerfel(0, 3) == 0 ? 1000 * wuerfel(1, 20) : wuerfel(1, 99'999);
            e.einkauf = wuerfel(0, 2) == 0 ? 0 : wuerfel(1, 9'999'999);
            eingaben.push_back(e);
        }
        const auto l = listeAus(eingaben);
        const bool steuerbar = durchlauf % 9 != 0;
        const bool brutto = durchlauf % 2 == 1;
        const Belegbetraege ohne = BerechneBelegbetraege(l, Saetze, 0, steuerbar, brutto);
        const belegreferenz::Zeilen referenzOhne = belegreferenz::referenz(eingaben, 0, steuerbar, brutto);
        qint64 rabatt = 0;
        switch (durchlauf % 4) {
            case 1:  // an amount
                rabatt = referenzOhne.haupt / wuerfel(2, 50);
                break;
            case 2: {  // typed in percent, to two or three decimals
                const qint64 stellen = wuerfel(2, 3);
                const qint64 nenner = stellen == 2 ? 100 : 1000;
                const qint64 zaehler = wuerfel(1, 100 * nenner);
                rabatt = belegreferenz::prozentVon(referenzOhne.haupt, zaehler, nenner);
                ASSERT_EQ(c(Prozentbetrag(ohne.hauptNetto, double(zaehler) / double(nenner))), rabatt)
                    << durchlauf << ": " << zaehler << " / " << nenner << " % of " << referenzOhne.haupt;
                break;
            }
            case 3:  // 100 %
                rabatt = referenzOhne.haupt;
                break;
        }
        mitRabatt += rabatt != 0;
        const Belegbetraege b = BerechneBelegbetraege(l, Saetze, double(rabatt) / 100, steuerbar, brutto);
        const belegreferenz::Zeilen r = belegreferenz::referenz(eingaben, rabatt, steuerbar, brutto);
        ASSERT_EQ(belegreferenz::text(zeilenDes(b, steuerbar)), belegreferenz::text(r)) << durchlauf;
        ASSERT_EQ(c(b.zeilensumme), r.zeilen) << durchlauf;
        ASSERT_EQ(c(b.einkaufswert), r.einkauf) << durchlauf;
        for (const Satzbetraege& s : b.saetze) {
            ASSERT_TRUE(s.hauptRabattiert != 0 || s.steuerHaupt == 0) << durchlauf << " rate " << s.satz;
            ASSERT_TRUE(s.neben != 0 || s.steuerNeben == 0) << durchlauf << " rate " << s.satz;
        }
        if (durchlauf % 4 == 3) {
            for (const Satzbetraege& s : b.saetze)
                ASSERT_TRUE(s.hauptRabattiert == 0 && s.steuerHaupt == 0)
                    << durchlauf << ": 100 % leaves nothing";
        }
    }
    EXPECT_GT(mitRabatt, 4000);
}

TEST(Belegbetraege, AnzeigeEinerAltenZeileNachIhrenBetraegen) {
    // A gross-display document stored without its display mode: its positions reckon the same net and total
    // in both modes (a cent moves from the main to the secondary services), so the totals tell nothing. Its
    // revenue tells the main services' net; where it does not either, the setting does. Gross display
    // reckons 15.062,16 and 777,65 (13 %: 4.185,57), net display 15.062,17 and 777,64 (4.185,58).
    auto& z = zustand();
    const std::array<double, 4> saetze = {0, 20, 10, 0};
    const std::vector<belegreferenz::Eingabe> eingaben = {{6'769'270, 6793, 13},
                                                          {8'110'784, 3375, 0},
                                                          {2'602'870, 2000, 20},
                                                          {4'557'772, 15810, 0},
                                                          {7'776'422, 1000, 10, true}};
    const auto l = listeAus(eingaben);
    const double rabatt = 1352.12;
    const Belegbetraege brutto = BerechneBelegbetraege(l, saetze, rabatt, true, true);
    const Belegbetraege netto = BerechneBelegbetraege(l, saetze, rabatt, true, false);
    ASSERT_EQ(c(brutto.hauptNetto), 1'506'216);
    ASSERT_EQ(c(brutto.nebenNetto), 77'765);
    ASSERT_EQ(c(netto.hauptNetto), 1'506'217);
    ASSERT_EQ(c(brutto.netto), c(netto.netto));
    ASSERT_EQ(c(brutto.brutto), c(netto.brutto));
    EXPECT_EQ(belegreferenz::text(zeilenDes(brutto)),
              belegreferenz::text(belegreferenz::referenz(eingaben, 135'212, true, true)));

    ZavevozSatz d;
    d.art = Rechnung;
    d.steuerbar = 1;
    d.rabatt = rabatt;
    d.bruttoanzeige = -1;
    UebernimmBelegbetraege(d, brutto);
    for (const qint16 einstellung : {qint16(0), qint16(1)}) {
        SCOPED_TRACE(einstellung);
        z.BruttoNetto = einstellung;
        EXPECT_EQ(Anzeigemodus(d, l, saetze), 1) << "its revenue";
        ZavevozSatz ohneErloes = d;
        ohneErloes.erloes = 0;
        EXPECT_EQ(Anzeigemodus(ohneErloes, l, saetze), einstellung) << "the setting";
        ZavevozSatz alsNetto = d;
        UebernimmBelegbetraege(alsNetto, netto);
        EXPECT_EQ(Anzeigemodus(alsNetto, l, saetze), 0);
    }
    z.BruttoNetto = 0;
}
