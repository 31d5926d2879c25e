// The goods receipt's rules without the window: the cell ranges of the line list, serial texts, quantities
// and the note of a full receipt.
#include <QDir>

#include "lagertest.h"
#include "platform/druck.h"
#include "stock/lagerzugang.h"

TEST(Lagerzugangsspalten, FesteBereicheDerEntworfenenSpalten) {
    const std::pair<int, int> faelle[] = {
        {0, 0},    {5100, 0}, {5101, 1}, {6314, 1}, {6315, 0},  {7000, 0},  {7500, 0},
        {7501, 2}, {8714, 2}, {8715, 0}, {8716, 3}, {11699, 3}, {11700, 0}, {12500, 0},
    };
    for (auto [x, spalte] : faelle) EXPECT_EQ(lagerzugang::SpalteBeiTwips(x), spalte) << x;
}

TEST(Lagerzugangsspalten, SeriennummernWerdenEineListe) {
    const std::pair<const char*, const char*> faelle[] = {
        {"a\nb\nc", "a, b, c"},
        {"a\r\nb", "a, b"},
        {"a, b\nc", "a, b, c"},
        {"", ""},
    };
    for (auto [eingabe, gespeichert] : faelle)
        EXPECT_EQ(lagerzugang::SeriennummernAusEingabe(QString::fromLatin1(eingabe)),
                  QString::fromLatin1(gespeichert));
}

TEST(Lagerzugangsspalten, MengenOhneRestVonBinaerbruechen) {
    EXPECT_EQ(lagerzugang::Menge(10 - 9.9), 0.1);
    EXPECT_EQ(lagerzugang::Menge(0.1 + 0.2), 0.3);
    EXPECT_EQ(lagerzugang::Menge(-2.5), -2.5);
}

namespace {

class LagerzugangsscheinTest : public LagerTest {};

// Lines of one article with their ordered quantities and the article's earlier receipts in the journal.
void fuelleZeilen(const std::vector<double>& bestellt, double frueher) {
    auto& z = zustand();
    z.GeladeneBestellungen.leeren();
    for (std::size_t i = 0; i < bestellt.size(); ++i) {
        BestellungSatz& b = z.GeladeneBestellungen[int(i) + 1];
        b.artikelnummer = QStringLiteral("A");
        b.bestellt = bestellt[i];
    }
    z.GeladeneZugaenge[1].artikelnummer = QStringLiteral("A");
    z.GeladeneZugaenge[1].menge = frueher;
    z.AnzahlBestellungen = 1;
}

std::vector<double> spalte(std::size_t zeilen, GespeicherteZahl BestellungSatz::*feld) {
    std::vector<double> r;
    for (std::size_t i = 1; i <= zeilen; ++i)
        r.push_back(ZahlVon(std::as_const(zustand().GeladeneBestellungen)[int(i)].*feld));
    return r;
}

}  // namespace

TEST_F(LagerzugangsscheinTest, FruehereZugaengeVerteilenSichAufDieZeilenDesArtikels) {
    struct Fall {
        std::vector<double> bestellt;
        double frueher;
        std::vector<double> verbucht, geliefert;  // after "Alle Artikel wurden geliefert"
        bool dannVollstaendig;
    };
    const Fall faelle[] = {
        {{10, 5}, 4, {4, 0}, {6, 5}, true},
        {{10, 5}, 8, {8, 0}, {2, 5}, true},
        {{10, 5}, 12, {10, 2}, {0, 3}, true},
        {{10, 5}, 17, {10, 7}, {0, 0}, false},  // more came than was ordered: nothing is taken back
        {{10}, 12, {12}, {0}, false},
        {{10, 5}, 0, {0, 0}, {10, 5}, true},
        {{10, 5}, -2, {0, -2}, {10, 7}, true},  // a return before: the article's last line is open by it
        {{3, 10, 5}, 9, {3, 6, 0}, {0, 4, 5}, true},
    };
    for (const Fall& f : faelle) {
        fuelleZeilen(f.bestellt, f.frueher);
        lagerzugang::RechneVerbuchteZugaenge();
        EXPECT_EQ(spalte(f.bestellt.size(), &BestellungSatz::verbucht), f.verbucht) << f.frueher;
        lagerzugang::AlleArtikelGeliefert();
        EXPECT_EQ(spalte(f.bestellt.size(), &BestellungSatz::menge), f.geliefert) << f.frueher;
        EXPECT_EQ(lagerzugang::IstUnvollstaendig(), !f.dannVollstaendig) << f.frueher;
    }
}

TEST_F(LagerzugangsscheinTest, VollstaendigIstDieBestellungNurMitJedemArtikel) {
    // 10 + 5 of A ordered, 4 came before; B: 2 ordered, none came.
    struct Fall {
        double a1, a2, b;
        bool unvollstaendig;
    };
    const Fall faelle[] = {
        {6, 5, 2, false}, {11, 0, 2, false},  // however A's units fall on its lines
        {6, 0, 2, true},  {6, 6, 2, true},    // too few, too many
        {6, 5, 0, true},  {6, 5, 3, true},
    };
    for (const Fall& f : faelle) {
        fuelleZeilen({10, 5}, 4);
        lagerzugang::RechneVerbuchteZugaenge();
        auto& z = zustand();
        z.GeladeneBestellungen[3].artikelnummer = QStringLiteral("B");
        z.GeladeneBestellungen[3].bestellt = 2;
        z.GeladeneBestellungen[1].menge = f.a1;
        z.GeladeneBestellungen[2].menge = f.a2;
        z.GeladeneBestellungen[3].menge = f.b;
        EXPECT_EQ(lagerzugang::IstUnvollstaendig(), f.unvollstaendig) << f.a1 << " " << f.a2 << " " << f.b;
    }
}

TEST_F(LagerzugangsscheinTest, VolleZugaengeLaufenAufFolgeseitenWeiter) {
    auto& z = zustand();
    for (int i = 1; i <= lagerzugang::Zeilen; ++i) {
        BestellungSatz& b = z.GeladeneBestellungen[i];
        b.artikelnummer = QStringLiteral("A%1").arg(i, 3, 10, QChar(u'0'));
        b.artikelbezeichnung =
            QStringLiteral("Teil %1 mit einer Bezeichnung, die über ihre Spalte hinaus reicht").arg(i);
        b.bestellt = 2;
        b.menge = 1;
        if (i % 10 == 0) b.seriennummer = QStringLiteral("S%1, S%1b").arg(i);
    }
    druck::Dokument doc;
    lagerzugang::ZeichneSchein(
        doc, {QString(), QString(), DatumZeit::aus(QDate(2026, 3, 2), QTime(9, 30)), QString(),
              QStringLiteral("Tessmoor"), DatumZeit::aus(QDate(2026, 3, 2), QTime(14, 5))});
    ASSERT_GT(doc.PageCount(), 10);
    // Without supplier, delivery-note and order number the head leaves their lines out.
    EXPECT_EQ(doc.Seiten().texte(0).mid(0, 4),
              QStringList({"Lagerzugang", "zugebucht am: 02.03.2026 - 14:05",
                           "Lieferscheindatum: 02.03.2026 09:30:00", "Bearbeiter: Tessmoor"}));
    int zeilen = 0;
    for (int s = 0; s < doc.PageCount(); ++s) {
        const druck::Seite& seite = doc.Seiten().seiten[std::size_t(s)];
        EXPECT_LT(seite.belegteHoehe(), 29.7 - 1.2) << s;
        for (const QString& t : doc.Seiten().texte(s))
            if (t.startsWith(u'A') && t.size() == 4) ++zeilen;
    }
    EXPECT_EQ(zeilen, lagerzugang::Zeilen);
    // Names wrap inside their column and never reach the quantities.
    for (const druck::Objekt& o : doc.Seiten().seiten[0].objekte) {
        const auto* t = std::get_if<druck::Textobjekt>(&o);
        if (!t || !t->zeilen.front().text.startsWith(u"Teil")) continue;
        EXPECT_GT(t->zeilen.size(), 1u);
        for (const druck::Zeile& zeile : t->zeilen) EXPECT_LT(zeile.x + zeile.breite, 7800 * 2.54 / 1440);
    }
}

TEST_F(LagerzugangsscheinTest, BestellteMengeAlsWortIstNieVollstaendigUndBuchtNichts) {
    // The purchase order's quantity another program stored as "fünf": the line shows the word, the order is
    // never complete (so never archived as received), "all delivered" and the booking refuse naming it.
    fuelleZeilen({10, 5}, 4);
    lagerzugang::RechneVerbuchteZugaenge();
    auto& z = zustand();
    z.GeladeneBestellungen[3].artikelnummer = QStringLiteral("P");
    z.GeladeneBestellungen[3].bestellt = GespeicherteZahl::Wort(QStringLiteral("fünf"));
    z.GeladeneBestellungen[1].menge = 6;
    z.GeladeneBestellungen[2].menge = 5;
    z.GeladeneBestellungen[3].menge = 5;
    EXPECT_TRUE(lagerzugang::IstUnvollstaendig());
    EXPECT_THROW(lagerzugang::AlleArtikelGeliefert(), KeineZahlGespeichert);
    EXPECT_EQ(ZahlVon(z.GeladeneBestellungen[1].menge), 6) << "refused whole: nothing changed";
    z.GeladeneBestellungen[3].bestellt = 5;
    z.GeladeneBestellungen[3].menge = GespeicherteZahl::Wort(QStringLiteral("alle"));
    EXPECT_TRUE(lagerzugang::IstUnvollstaendig());
    try {
        lagerzugang::Lagerbuchungen();
        ADD_FAILURE() << "booked from a word";
    } catch (const KeineZahlGespeichert& k) {
        EXPECT_TRUE(k.text().contains(QStringLiteral("„alle“ in „menge“ von Artikel P")))
            << k.text().toStdString();
    }
}
