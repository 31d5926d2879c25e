// The statistics list ListView2: columns, cells, totals row and the overdue rows of the open receivables.
#include "overview/statistikliste.h"

#include <QColor>

#include "overview/mahnwesen.h"
#include "uebersichttest.h"

namespace {

// Builds Statistikliste straight from the shared loaded-documents array, without opening the
// panel, so each test controls exactly which elements the list sees.
class Statistiklistentest : public UebersichtTest {
  protected:
    // The same day as the fixture's clock, so the overdue checks and the list agree on what today
    // is.
    static const QDate heute() { return QDate(2025, 3, 15); }
    // Elements 1.. of the shared array, as a load leaves them.
    static void lade(const std::vector<ZavevozSatz>& belege) {
        auto& z = zustand();
        // Cleared first so no element of an earlier load stays behind in slots past the new count.
        z.GeladeneAuftraege.leeren();
        for (std::size_t i = 0; i < belege.size(); ++i) z.GeladeneAuftraege[int(i) + 1] = belege[i];
        z.AnzahlAuftraege = int(belege.size());
    }
};

}  // namespace

TEST_F(Statistiklistentest, SpaltenZellenUndSummenzeile) {
    ZavevozSatz a = beleg("RE-7", Rechnung, QDate(2025, 3, 1), 1234.5);
    a.gedruckt = 1;
    a.geemailt = 1;
    a.mahnstatus = Mahnung2;
    a.mahndatum1 = DatumZeit::aus(QDate(2025, 2, 1));
    a.mahndatum2 = DatumZeit::aus(QDate(2025, 2, 20));
    a.rabatt = 10;
    a.abschlag = 5;
    ZavevozSatz g = beleg("GU-2", Gutschrift, QDate(2025, 3, 2), -34.5);
    g.firma.clear();
    ZavevozSatz x = beleg("BE-1", Bestellung, QDate(2025, 3, 3), 0);
    lade({a, g, x});
    // Three documents; the second argument false means this is not the open-receivables statistic,
    // so no row can turn red.
    const Statistikliste l(3, false, heute());

    QStringList captions;
    for (const Listenspalte& s : l.spalten()) captions << s.beschriftung;
    EXPECT_EQ(captions,
              (QStringList{"id", "Datum", "Art", "Belegnr.", "D", "E", "Kunde", "Adresse", "Mahnstufe",
                           "Betrag", "Netto", "Rabatt", "Abschlag", "Erlös", "fällig am"}));
    EXPECT_EQ(l.spalten()[8].ausrichtung, Qt::AlignHCenter);
    EXPECT_EQ(l.spalten()[10].ausrichtung, Qt::AlignRight);
    // Three documents plus one totals row.
    ASSERT_EQ(l.zeilen(), 4);

    auto text = [&](int z, int s) { return l.zelle(z, s).text; };
    using namespace statistikliste;
    EXPECT_EQ(text(0, Id), "1");
    EXPECT_EQ(text(0, Datum), "01.03.2025");
    EXPECT_EQ(text(0, Art), "Rechnung");
    EXPECT_EQ(text(0, Kunde), "Gasthof Post Huber Anna");
    EXPECT_EQ(text(0, Adresse), "8010 Graz Annenstraße 5");
    // Dunning level 2, with the second dunning date in brackets.
    EXPECT_EQ(text(0, statistikliste::Mahnstufe), "2 [20.02.2025]");
    // Gross is 1.2 × net: 1234.5 × 1.2 = 1481.40.
    EXPECT_EQ(text(0, Betrag), "1.481,40");
    EXPECT_EQ(text(0, Netto), "1.234,50");
    // The due date is 14 days after 1 March.
    EXPECT_EQ(text(0, Faellig), "15.03.2025");
    // Printed and e-mailed: each mark beside its "-".
    EXPECT_EQ(text(0, Gedruckt), "-");
    EXPECT_EQ(l.zelle(0, Gedruckt).symbol, 1);
    EXPECT_EQ(l.zelle(0, Gemailt).symbol, 2);
    EXPECT_EQ(l.zelle(1, Gedruckt).symbol, 0);
    EXPECT_EQ(text(1, Kunde), "Huber Anna") << "no leading blank without a company";
    EXPECT_EQ(text(1, statistikliste::Mahnstufe), "");
    EXPECT_EQ(text(2, Art), "") << "kinds beyond 4 stay empty";
    // Totals: the credit note lowers them; bold, the revenue red, no document number.
    EXPECT_EQ(text(3, Id), "");
    EXPECT_EQ(text(3, Belegnr), "");
    // 1234.5 − 34.5 + 0 = 1200 net; the revenue is 0.4 × 1200 = 480.
    EXPECT_EQ(text(3, Netto), "1.200,00");
    EXPECT_EQ(text(3, Rabatt), "10,00");
    EXPECT_EQ(text(3, Erloes), "480,00");
    EXPECT_TRUE(l.zelle(3, Betrag).fett);
    EXPECT_EQ(l.zelle(3, Erloes).farbe, QColor(255, 0, 0));
    EXPECT_FALSE(l.zelle(3, Netto).farbe.isValid());
}

TEST_F(Statistiklistentest, UeberfaelligInDenOffenenForderungen) {
    struct Fall {
        const char* name;
        QDate datum, faellig;
        bool rot;
    };
    // A due date before today is overdue. When the document date equals the due date (payable at
    // once), a week's grace applies: 8 March + 7 = 15 March is not overdue, 7 March + 7 = 14 March
    // is.
    const Fall faelle[] = {
        {"gestern fällig", QDate(2025, 3, 1), QDate(2025, 3, 14), true},
        {"heute fällig", QDate(2025, 3, 1), QDate(2025, 3, 15), false},
        {"morgen fällig", QDate(2025, 3, 1), QDate(2025, 3, 16), false},
        {"sofort zahlbar, vor 7 Tagen", QDate(2025, 3, 8), QDate(2025, 3, 8), false},
        {"sofort zahlbar, vor 8 Tagen", QDate(2025, 3, 7), QDate(2025, 3, 7), true},
        // "31.02.2025" or "bald" in the column: read as no date, never as 30.12.1899.
        {"Fälligkeit nicht lesbar", QDate(2025, 1, 2), QDate(), false},
    };
    std::vector<ZavevozSatz> belege;
    for (const Fall& f : faelle) {
        ZavevozSatz b = beleg(QString::fromUtf8(f.name), Rechnung, f.datum, 100);
        b.auftragsdatum = DatumZeit::aus(f.datum);
        b.faelligkeitsdatum = f.faellig.isValid() ? DatumZeit::aus(f.faellig) : DatumZeit();
        // Checked on each document before any list is built, because building the open-receivables
        // list changes the loaded element's due date.
        EXPECT_EQ(IstUeberfaellig(b, heute()), f.rot) << f.name;
        belege.push_back(b);
    }
    lade(belege);
    // True selects the open-receivables statistic, the only one that marks overdue rows.
    const Statistikliste offen(int(belege.size()), true, heute());
    for (int i = 0; i < int(std::size(faelle)); ++i) {
        // Columns 0, 3 and 14 are id, Belegnr. and fällig am; an overdue row is red in each of
        // them.
        for (int s : {0, 3, 14})
            EXPECT_EQ(offen.zelle(i, s).farbe == QColor(255, 0, 0), faelle[i].rot)
                << faelle[i].name << " " << s;
        EXPECT_EQ(offen.zelle(i, statistikliste::Faellig).text, faelle[i].faellig.toString("dd.MM.yyyy"))
            << "the cell shows the stored date";
    }
    // Payable at once: the loaded element's due date moved seven days, the stored row not.
    EXPECT_EQ(std::as_const(zustand().GeladeneAuftraege)[5].faelligkeitsdatum,
              DatumZeit::aus(QDate(2025, 3, 14)));
    // The totals row sits at index count (6 here) and takes no overdue colour.
    EXPECT_FALSE(offen.zelle(int(std::size(faelle)), statistikliste::Netto).farbe == QColor(255, 0, 0));

    // In the other statistics no row is ever red.
    lade(belege);
    // Reloaded just before, because building the open list moved element 5's due date by seven
    // days.
    const Statistikliste eingaenge(int(belege.size()), false, heute());
    for (int i = 0; i < int(std::size(faelle)); ++i)
        EXPECT_FALSE(eingaenge.zelle(i, 3).farbe.isValid()) << faelle[i].name;
}

TEST_F(Statistiklistentest, MahnstufeUndFrageTexte) {
    // The level is the leading number of the cell text; an empty cell gives 0.
    EXPECT_EQ(MahnstufeAus(""), 0);
    EXPECT_EQ(MahnstufeAus("1 [01.02.2025]"), 1);
    EXPECT_EQ(MahnstufeAus("3 []"), 3);
    // The question names the current level and the level one above it.
    EXPECT_EQ(Mahnstatusfrage(0),
              "Soll der Mahnstatus von Stufe 0 auf Stufe 1 erhöht werden?\r\n"
              "Wählen Sie 'Nein' um den aktuellen Mahnstatus beizubehalten");
}

// A document another program stored without a date or due date: empty cells in every statistic, never a day
// of 1899 or 1900; without a due date nothing says it is overdue.
TEST_F(Statistiklistentest, BelegOhneDatumZeigtLeereFelder) {
    ZavevozSatz b = beleg(QStringLiteral("RE-0"), Rechnung, QDate(2025, 3, 1), 100);
    b.auftragsdatum = DatumZeit();
    b.faelligkeitsdatum = DatumZeit();
    b.mahnstatus = Mahnung1;
    // Both kinds of statistic, each on a fresh load, since the open one can change the loaded due
    // date.
    for (const bool offen : {true, false}) {
        lade({b});
        const Statistikliste l(1, offen, heute());
        for (int s = 0; s < int(l.spalten().size()); ++s)
            EXPECT_FALSE(l.zelle(0, s).text.contains(QStringLiteral("1899")) ||
                         l.zelle(0, s).text.contains(QStringLiteral("1900")))
                << s << " " << l.zelle(0, s).text.toStdString();
        EXPECT_EQ(l.zelle(0, statistikliste::Datum).text, "");
        EXPECT_EQ(l.zelle(0, statistikliste::Faellig).text, "");
    }
    // Even at dunning level 1, a document without a due date is never overdue.
    EXPECT_FALSE(IstUeberfaellig(b, heute()));
}
