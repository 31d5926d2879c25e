// The one way of slicing a range of row ids: any range of the 64-bit ids, without overflow (the sanitizer
// build stops at a signed one), and the only road to a range of rowids in the program's statements.
#include "datastore/zeilenscheiben.h"

#include <QRegularExpression>

#include <gtest/gtest.h>

#include <limits>

#include "programm/quelltext.h"

namespace {

constexpr qint64 Kleinste = std::numeric_limits<qint64>::min();
constexpr qint64 Groesste = std::numeric_limits<qint64>::max();

}  // namespace

TEST(Zeilenscheiben, JederBereichOhneUeberlauf) {
    struct Fall {
        qint64 erste, letzte, je;
        int hoechstens;
        std::size_t scheiben;
    };
    const Fall faelle[] = {
        {1, 30000, 10000, 4, 3},
        {1, 29999, 10000, 4, 2},
        {1, 19999, 10000, 4, 0},  // fewer ids than two slices hold: one statement
        {1, 1000000, 10000, 4, 4},
        {1, Groesste, 10000, 4, 4},
        {Kleinste, 1, 10000, 4, 4},
        {Kleinste, Groesste, 10000, 4, 4},
        {Kleinste, Groesste, 1, 2, 2},
        {Kleinste, Kleinste + 19999, 10000, 4, 2},
        {Groesste - 29999, Groesste, 10000, 4, 3},
        {-5, 5, 1, 4, 4},
        {7, 7, 1, 4, 0},
        {8, 7, 1, 4, 0},
        {1, Groesste, 10000, 1, 0},
    };
    for (const Fall& f : faelle) {
        const std::vector<Zeilenscheibe> s = TeileZeilenbereich(f.erste, f.letzte, f.je, f.hoechstens);
        const std::string fall = std::to_string(f.erste) + ".." + std::to_string(f.letzte);
        ASSERT_EQ(s.size(), f.scheiben) << fall;
        if (s.empty()) continue;
        // Together the range, in order, without gap or overlap; of equal width but the last.
        EXPECT_EQ(s.front().von, f.erste) << fall;
        EXPECT_EQ(s.back().bis, f.letzte) << fall;
        const quint64 breite = quint64(s.front().bis) - quint64(s.front().von);
        for (std::size_t k = 0; k < s.size(); ++k) {
            EXPECT_LE(s[k].von, s[k].bis) << fall;
            if (k + 1 < s.size()) {
                ASSERT_NE(s[k].bis, Groesste) << fall;
                EXPECT_EQ(s[k].bis + 1, s[k + 1].von) << fall;
                EXPECT_EQ(quint64(s[k].bis) - quint64(s[k].von), breite) << fall;
            }
            EXPECT_LE(quint64(s[k].bis) - quint64(s[k].von), breite) << fall;
        }
    }
    // How many ids a slice holds, counted up to a limit: the whole 64-bit range holds more than any.
    EXPECT_EQ((Zeilenscheibe{Kleinste, Groesste}.ids(50001)), 50001u);
    EXPECT_EQ((Zeilenscheibe{Kleinste, Groesste}.ids(std::numeric_limits<quint64>::max())),
              std::numeric_limits<quint64>::max());
    EXPECT_EQ((Zeilenscheibe{-1, 1}.ids(50001)), 3u);
}

// Every statement of src/ that reads a range of rowids (and the ends of the range it slices) is one of the
// article list's slices, whose ranges come from TeileZeilenbereich.
TEST(Zeilenscheiben, NurEinWegZuRowidBereichen) {
    const QRegularExpression bereich(
        QStringLiteral(R"((?i)\browid\s*(>=|<=|>|<(?!>)|between\b)|\b(min|max)\s*\(\s*rowid\s*\))"));
    QStringList stellen;
    for (const programmtest::Quellstelle& s : programmtest::Quellstellen(bereich))
        stellen << s.ort + QStringLiteral(": ") + s.zeile;
    EXPECT_EQ(
        stellen,
        (QStringList{QStringLiteral("datastore/artikel.cpp: v.bereite(u\"SELECT (SELECT min(rowid) FROM "
                                    "artikel), (SELECT max(rowid) FROM artikel)\");"),
                     QStringLiteral("datastore/artikel.cpp: QStringLiteral(\"SELECT %1 FROM artikel WHERE "
                                    "rowid >= ? AND rowid <= ?\").arg(lesart.spalten) +")}))
        << stellen.join(u'\n').toStdString();
    const auto aufrufe =
        programmtest::ZaehleInQuellen(QRegularExpression(QStringLiteral(R"(\bTeileZeilenbereich\()")));
    EXPECT_EQ(aufrufe, (std::map<QString, int>{{QStringLiteral("datastore/artikel.cpp"), 1},
                                               {QStringLiteral("datastore/zeilenscheiben.cpp"), 1},
                                               {QStringLiteral("datastore/zeilenscheiben.h"), 1}}));
}
