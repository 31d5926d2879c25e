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

}  // namespace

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
