// The three-way merge of saves: a field, a history and a table by key.
#include <gtest/gtest.h>

#include "core/datensaetze.h"
#include "core/satzabgleich.h"

namespace {

WarengruppeSatz g(const char* kuerzel, const char* name, double mwst) {
    return {QString::fromUtf8(kuerzel), QString::fromUtf8(name), mwst};
}

QString schluessel(const WarengruppeSatz& s) {
    return s.bezeichnung.isEmpty() ? QString() : s.kuerzel;
}

QStringList text(const std::vector<WarengruppeSatz>& l) {
    QStringList r;
    for (const WarengruppeSatz& s : l)
        r << QStringLiteral("%1=%2:%3").arg(s.kuerzel, s.bezeichnung).arg(s.mwst.alsText());
    return r;
}

}  // namespace

TEST(Satzabgleich, FeldweiseDreiwegig) {
    const WarengruppeSatz basis = g("WZ", "Werkzeug", 20);
    struct Fall {
        WarengruppeSatz fensterBasis, eigen, jetzt;
        QString ergebnis;
        QStringList konflikte;
    };
    const Fall faelle[] = {
        // untouched here: as stored now
        {basis, basis, g("WZ", "Werkzeug", 13), "WZ=Werkzeug:13", {}},
        // changed here only
        {basis, g("WZ", "Werkzeuge", 20), basis, "WZ=Werkzeuge:20", {}},
        // different fields changed here and there
        {basis, g("WZ", "Werkzeuge", 20), g("WZ", "Werkzeug", 13), "WZ=Werkzeuge:13", {}},
        // the same field to the same value
        {basis, g("WZ", "Werkzeug", 10), g("WZ", "Werkzeug", 10), "WZ=Werkzeug:10", {}},
        // the same field to different values: the stored value stays, a conflict
        {basis, g("WZ", "Werkzeug", 10), g("WZ", "Werkzeug", 13), "WZ=Werkzeug:13", {"mwst"}},
        // what the window shows differently from the row is no change of the user
        {g("WZ", "Werkzeug", 20.004),
         g("WZ", "Werkzeug", 20.004),
         g("WZ", "Werkzeug", 20),
         "WZ=Werkzeug:20",
         {}},
    };
    for (const Fall& f : faelle) {
        const abgleich::Ergebnis<WarengruppeSatz> e = abgleich::Satz(basis, f.fensterBasis, f.eigen, f.jetzt);
        EXPECT_EQ(text({e.satz}).join(""), f.ergebnis);
        EXPECT_EQ(e.konflikte, f.konflikte) << f.ergebnis.toStdString();
    }
    // Columns other windows keep, and columns this save always sets.
    const abgleich::Ergebnis<WarengruppeSatz> e =
        abgleich::Satz(basis, basis, g("XX", "Werkzeug", 10), g("WZ", "Werkzeug", 13), {"mwst"}, {"kuerzel"});
    EXPECT_EQ(text({e.satz}).join(""), "XX=Werkzeug:13");
    EXPECT_TRUE(e.konflikte.isEmpty());
}

TEST(Satzabgleich, HistorieWaechstNur) {
    const QString basis = "a\r\nb";
    EXPECT_EQ(abgleich::Historie(basis, basis, basis, basis + "\r\nx"), basis + "\r\nx");
    EXPECT_EQ(abgleich::Historie(basis, basis, basis + "\r\nmein", basis + "\r\nx"), basis + "\r\nx\r\nmein");
    // Rewritten here: kept while nothing was added elsewhere, a conflict otherwise.
    EXPECT_EQ(abgleich::Historie(basis, basis, "neu", basis), "neu");
    EXPECT_EQ(abgleich::Historie(basis, basis, "neu", basis + "\r\nx"), std::nullopt);
    // The window's form of the loaded text is what it appends to.
    EXPECT_EQ(abgleich::Historie("a\rb", "a\r\nb", "a\r\nb\r\nmein", "a\rb\r\nx"), "a\rb\r\nx\r\nmein");
}

TEST(Satzabgleich, TabelleNachSchluessel) {
    const std::vector<WarengruppeSatz> basis = {
        g("A", "Alpha", 20), g("B", "Beta", 20), g("C", "Gamma", 20), g("D", "Delta", 20), {}};
    // Here: B changed, C deleted, E added; elsewhere: A changed, D deleted, F added.
    const std::vector<WarengruppeSatz> eigen = {
        g("A", "Alpha", 20), g("B", "Beta", 10), {}, g("D", "Delta", 20), g("E", "Eps", 20)};
    const std::vector<WarengruppeSatz> jetzt = {g("F", "Phi", 20), g("A", "Alpha", 13), g("B", "Beta", 20),
                                                g("C", "Gamma", 20)};
    abgleich::Listenergebnis<WarengruppeSatz> e =
        abgleich::Liste<WarengruppeSatz>(basis, eigen, jetzt, schluessel);
    EXPECT_EQ(text(e.zeilen), (QStringList{"F=Phi:20", "A=Alpha:13", "B=Beta:10", "E=Eps:20"}));
    EXPECT_TRUE(e.konflikte.isEmpty());
    EXPECT_TRUE(e.geaendert);

    // Changed here and deleted there, deleted here and changed there, added both with other content: the
    // stored rows stay, each is a conflict; added both alike: one row.
    const std::vector<WarengruppeSatz> eigen2 = {
        g("A", "Alpha", 10), g("B", "Beta", 20), {},
        g("D", "Delta", 20), g("F", "Phi", 20),  g("G", "Gamma", 10)};
    const std::vector<WarengruppeSatz> jetzt2 = {g("B", "Beta", 20), g("C", "Gamma", 13), g("D", "Delta", 20),
                                                 g("F", "Phi", 20), g("G", "Gamma", 20)};
    e = abgleich::Liste<WarengruppeSatz>(basis, eigen2, jetzt2, schluessel);
    EXPECT_EQ(e.konflikte, (QStringList{"A", "C", "G"}));
    EXPECT_EQ(text(e.zeilen),
              (QStringList{"B=Beta:20", "C=Gamma:13", "D=Delta:20", "F=Phi:20", "G=Gamma:20"}));

    // Rows of one key match by their order: the second is the one changed.
    const std::vector<WarengruppeSatz> doppelt = {g(" ", " ", 0), g(" ", " ", 0)};
    e = abgleich::Liste<WarengruppeSatz>(doppelt, {g(" ", " ", 0), g(" ", " ", 5)},
                                         {g("X", "X", 1), g(" ", " ", 0), g(" ", " ", 0)}, schluessel);
    EXPECT_EQ(text(e.zeilen), (QStringList{"X=X:1", " = :0", " = :5"}));

    // Nothing changed here: the stored rows as they are.
    e = abgleich::Liste<WarengruppeSatz>(basis, basis, jetzt, schluessel);
    EXPECT_EQ(text(e.zeilen), text(jetzt));
    EXPECT_FALSE(e.geaendert);
}
