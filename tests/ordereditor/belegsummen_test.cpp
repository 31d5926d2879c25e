// Totals and position list of a document, as plain functions over the position slots.
#include <QDate>
#include <QTime>

#include <gtest/gtest.h>

#include "ordereditor/belegsummen.h"
#include "support/gespeichertezahl_ausgabe.h"

namespace {

const std::array<double, 4> Saetze = {0, 0, 10, 20};

struct Pos {
    qint16 art;
    double menge, preis, steuer;
    const char* nummer = "A1";
    double normalpreis = -1;  // -1: as preis
    double einkauf = 0;
};

Positionsliste liste(std::initializer_list<Pos> positionen) {
    Positionsliste l;
    int i = 1;
    for (const Pos& p : positionen) {
        PositionSatz& s = l[i];
        s.dbPosition = qint16(i);
        s.art = p.art;
        s.menge = p.menge;
        s.preis = p.preis;
        s.steuer = p.steuer;
        s.normalpreis = p.normalpreis < 0 ? p.preis : p.normalpreis;
        s.einkaufspreis = p.einkauf;
        s.artikelnummer = QString::fromLatin1(p.art == 1 ? "SPED" : p.art == 2 ? "TEXT" : p.nummer);
        s.einheit = QStringLiteral("Stk");
        ++i;
    }
    return l;
}

std::vector<QString> texte(const Summentexte& t) {
    return {t.gesamtbetrag, t.nettoHaupt,   t.rabattProzent,  t.zwischensumme,
            t.nettoNeben,   t.umsatzsteuer, t.rechnungsbetrag};
}

}  // namespace

TEST(Belegsummen, BeispielMitRabattNebenleistungUndTextzeile) {
    // 2 × 50,00 at 20 %, a service of 5,00 at 20 %, a text line, order discount 10,00.
    const Positionsliste l = liste({{0, 2, 50, 20, "A1", -1, 30}, {1, 1, 5, 20}, {2, 1, 0, 0}});
    const Editorsummen s = BerechneBelegsummen(l, Saetze, 10, true);
    EXPECT_EQ(texte(FormatiereSummen(s)), (std::vector<QString>{"105,0000", "100,0000", "10,0000", "90,0000",
                                                                "5,0000", "19,0000", "114,0000"}));
    EXPECT_DOUBLE_EQ(s.hauptJeSatz[3], 90);
    EXPECT_DOUBLE_EQ(s.nebenJeSatz[3], 5);
    EXPECT_DOUBLE_EQ(s.einkaufswert, 60);
    EXPECT_EQ(s.gelistet, 3);

    const Positionsinhalt inhalt(l);
    ASSERT_EQ(inhalt.zeilen(), 3);
    EXPECT_EQ(inhalt.zelle(0, 7).text, "100,00");
    EXPECT_EQ(inhalt.zelle(1, 7).text, "5,00");
    // Services and text lines show no quantity, price or discount; text lines no total.
    for (int spalte : {4, 5, 6}) {
        EXPECT_EQ(inhalt.zelle(1, spalte).text, "");
        EXPECT_EQ(inhalt.zelle(2, spalte).text, "");
    }
    EXPECT_EQ(inhalt.zelle(2, 7).text, "");
    EXPECT_EQ(inhalt.zelle(0, 4).text, "2,00 Stk");
}

TEST(Belegsummen, RabattUeberZweiSaetzeUndNichtSteuerbar) {
    const Positionsliste l = liste({{0, 2, 50, 20}, {0, 1, 30, 10}, {0, 1, 10, 20}});
    const Summentexte mit = FormatiereSummen(BerechneBelegsummen(l, Saetze, 14, true));
    EXPECT_EQ(mit.rabattProzent, "10,0000");
    EXPECT_EQ(mit.zwischensumme, "126,0000");
    EXPECT_EQ(mit.umsatzsteuer, "22,5000");
    EXPECT_EQ(mit.rechnungsbetrag, "148,5000");
    const Summentexte ohne = FormatiereSummen(BerechneBelegsummen(l, Saetze, 0, true));
    EXPECT_EQ(ohne.umsatzsteuer, "25,0000");
    EXPECT_EQ(ohne.rechnungsbetrag, "165,0000");
    EXPECT_EQ(ohne.rabattProzent, "0,0000");

    // Not taxable: gross = main + secondary − discount, no VAT whatever the rates.
    const Positionsliste m = liste({{0, 2, 50, 20}, {1, 1, 5, 10}});
    const Editorsummen n = BerechneBelegsummen(m, Saetze, 10, false);
    EXPECT_DOUBLE_EQ(n.brutto, 95);
    EXPECT_DOUBLE_EQ(n.umsatzsteuer, 0);
}

TEST(Belegsummen, LeereUndNichtGezaehltePlaetze) {
    const Summentexte leer = FormatiereSummen(BerechneBelegsummen(Positionsliste(), Saetze, 0, true));
    for (const QString& t : texte(leer)) EXPECT_EQ(t, "0,0000");

    // Quantity 0 or number 0: neither listed nor counted; gaps between slots are skipped.
    Positionsliste l = liste({{0, 0, 50, 20}, {0, 1, 7, 20}, {0, 1, 3, 20}});
    l[2].dbPosition = 0;
    const PositionSatz dritte = l[3];
    l[10] = dritte;  // (l[10] grows the list: no reference into it across the assignment)
    l[3] = PositionSatz();
    const Editorsummen s = BerechneBelegsummen(l, Saetze, 0, true);
    EXPECT_EQ(s.gelistet, 1);
    EXPECT_DOUBLE_EQ(s.hauptNetto, 3);
    const Positionsinhalt inhalt(l);
    ASSERT_EQ(inhalt.zeilen(), 1);
    EXPECT_EQ(inhalt.platz(0), 10);
}

TEST(Belegsummen, NebenleistungZaehltEinmalMitIhremPreis) {
    // A service with quantity 3 counts its price once: in its row, the positions' total, the service net and
    // the gross.
    const Positionsliste l = liste({{1, 3, 5, 20}});
    const Editorsummen s = BerechneBelegsummen(l, Saetze, 0, true);
    EXPECT_EQ(FormatiereSummen(s).gesamtbetrag, "5,0000");
    EXPECT_DOUBLE_EQ(s.nebenNetto, 5);
    EXPECT_DOUBLE_EQ(s.brutto, 6);
    EXPECT_EQ(Positionsinhalt(l).zelle(0, 7).text, "5,00");
}

TEST(Belegsummen, RabattOhneHauptleistungWirdNichtAbgezogen) {
    // Only secondary services: nothing to take the discount off, so net and gross stay consistent.
    const Editorsummen s = BerechneBelegsummen(liste({{1, 1, 10, 20}}), Saetze, 4, true);
    EXPECT_DOUBLE_EQ(s.zwischensumme, 0);
    EXPECT_DOUBLE_EQ(ZahlVon(s.rabatt), 0);
    EXPECT_DOUBLE_EQ(s.brutto, 12);
    EXPECT_DOUBLE_EQ(BerechneBelegsummen(liste({{1, 1, 10, 20}}), Saetze, 4, false).brutto, 10);
}

TEST(Belegsummen, JedePositionZaehltUnterGenauEinemSatz) {
    // A rate that is configured twice counts once; a rate that is not configured still counts.
    const std::array<double, 4> doppelt = {0, 0, 10, 10};
    const Editorsummen a = BerechneBelegsummen(liste({{0, 1, 100, 10}}), doppelt, 0, true);
    EXPECT_DOUBLE_EQ(a.hauptNetto, 100);
    EXPECT_DOUBLE_EQ(a.brutto, 110);
    EXPECT_DOUBLE_EQ(a.hauptJeSatz[2], 100);
    EXPECT_DOUBLE_EQ(a.hauptJeSatz[3], 0);

    const Editorsummen b = BerechneBelegsummen(liste({{0, 1, 100, 13}, {0, 1, 100, 20}}), Saetze, 20, true);
    EXPECT_DOUBLE_EQ(b.hauptNetto, 200);
    EXPECT_EQ(FormatiereSummen(b).umsatzsteuer, "29,7000");  // 13 % of 90 + 20 % of 90
    EXPECT_EQ(FormatiereSummen(b).rechnungsbetrag, "209,7000");
    // "20,00" as typed and 20 are one rate.
    const Editorsummen c = BerechneBelegsummen(liste({{0, 1, 100, 20.000000001}}), Saetze, 0, true);
    EXPECT_DOUBLE_EQ(c.hauptJeSatz[3], 100);
}

TEST(Belegsummen, AufDenCentUeberZweitausendPositionen) {
    Positionsliste l;
    for (int i = 1; i <= 2000; ++i) {
        l[i].dbPosition = qint16(i);
        l[i].menge = i % 3 == 0 ? 0.3 : 1.1;
        l[i].preis = i % 2 == 0 ? 19.99 : 0.1;
        l[i].steuer = i % 5 == 0 ? 10 : 20;
        l[i].artikelnummer = QStringLiteral("A");
    }
    // Each line total to the cent (half up), summed per rate; the VAT of each rate to the cent.
    qint64 netto20 = 0, netto10 = 0;  // cents
    for (int i = 1; i <= 2000; ++i) {
        const qint64 m = i % 3 == 0 ? 3 : 11;     // tenths
        const qint64 p = i % 2 == 0 ? 1999 : 10;  // cents
        (i % 5 == 0 ? netto10 : netto20) += (m * p + 5) / 10;
    }
    const qint64 mwst = (netto20 * 20 + 50) / 100 + (netto10 * 10 + 50) / 100;
    const Editorsummen s = BerechneBelegsummen(l, Saetze, 0, true);
    // Cents as the boxes show them, without thousands points.
    auto text = [](qint64 cent) {
        return QString::number(cent / 100) + u',' + QStringLiteral("%1").arg(cent % 100, 2, 10, QChar(u'0')) +
               QStringLiteral("00");
    };
    Summentexte t = FormatiereSummen(s);
    EXPECT_EQ(t.nettoHaupt.remove(u'.'), text(netto20 + netto10));
    EXPECT_EQ(t.umsatzsteuer.remove(u'.'), text(mwst));
    EXPECT_EQ(t.rechnungsbetrag.remove(u'.'), text(netto20 + netto10 + mwst));
}

TEST(Belegsummen, Listenspalten) {
    Positionsliste l = liste(
        {{0, 2, 1234.5, 20}, {0, 1, 90, 20, "B", 100}, {0, 1, 110, 20, "C", 100}, {0, 1, 0, 20, "D", 100}});
    l[1].lieferdatum = DatumZeit::aus(QDate(2025, 3, 4), QTime(13, 5));
    const Positionsinhalt inhalt(l);
    ASSERT_EQ(inhalt.spalten().size(), 8u);
    EXPECT_EQ(inhalt.spalten()[6].beschriftung, "Rabatt");
    EXPECT_EQ(inhalt.spalten()[4].breiteTwips, 1200);
    EXPECT_EQ(inhalt.spalten()[7].ausrichtung, Qt::AlignRight);
    EXPECT_EQ(inhalt.zelle(0, 0).text, "1");
    EXPECT_EQ(inhalt.zelle(0, 3).text, "04.03.2025");
    EXPECT_EQ(inhalt.zelle(1, 3).text, "");
    EXPECT_EQ(inhalt.zelle(0, 5).text, "1.234,5000");
    EXPECT_EQ(inhalt.zelle(0, 7).text, "2.469,00");
    EXPECT_EQ(inhalt.zelle(1, 6).text, "10,000 %");
    EXPECT_EQ(inhalt.zelle(2, 6).text, "-10,000 %");
    EXPECT_EQ(inhalt.zelle(3, 6).text, "0,00 %");
}
