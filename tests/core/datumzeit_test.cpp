#include <QDate>
#include <QTime>

#include <gtest/gtest.h>

#include "core/datumzeit.h"

TEST(DatumZeit, NullwertIst30Dezember1899) {
    const DatumZeit z;
    EXPECT_EQ(z.iso(), QString(NullDatumIso));
    EXPECT_EQ(z.deutschDatum(), "30.12.1899");
    bool ok = false;
    EXPECT_EQ(DatumZeit::ausIso(QString(NullDatumIso), &ok), z);
    EXPECT_TRUE(ok);
}

TEST(DatumZeit, IsoUndDeutschHinUndZurueck) {
    const DatumZeit d = DatumZeit::aus(QDate(2026, 3, 31), QTime(23, 59, 59));
    EXPECT_EQ(d.iso(), "2026-03-31T23:59:59");
    EXPECT_EQ(d.deutsch(), "31.03.2026 23:59:59");
    EXPECT_EQ(DatumZeit::ausIso(d.iso()), d);
    EXPECT_EQ(DatumZeit::ausDeutsch(d.deutsch()), d);
    const DatumZeit mitternacht = DatumZeit::aus(QDate(2026, 3, 1));
    EXPECT_EQ(mitternacht.deutsch(), "01.03.2026");
    EXPECT_EQ(DatumZeit::ausDeutsch(u"1.3.2026"), mitternacht);
    EXPECT_LT(mitternacht, d);
}

TEST(DatumZeit, UnlesbarerTextGibtNullwert) {
    for (const char* t : {"", "2026-13-01", "abc", "2026-02-30T10:00:00", "2026-01-01X10:00"}) {
        bool ok = true;
        EXPECT_TRUE(DatumZeit::ausIso(QString::fromLatin1(t), &ok).istNull()) << t;
        EXPECT_FALSE(ok) << t;
    }
}

TEST(DatumZeit, DeutscherTextInAllenFormen) {
    const DatumZeit tag = DatumZeit::aus(QDate(2024, 2, 29));
    struct Fall {
        const char* text;
        DatumZeit erwartet;
        bool ok;
    };
    const Fall faelle[] = {
        {"29.02.2024", tag, true},
        {" 29.2.2024 ", tag, true},
        {"29.02.2024 00:00:00", tag, true},
        {"29.02.2024 8:05", DatumZeit::aus(QDate(2024, 2, 29), QTime(8, 5)), true},
        {"31.03.2024 02:30:00", DatumZeit::aus(QDate(2024, 3, 31), QTime(2, 30)), true},  // no local-time gap
        {"30.12.1899 00:00:00", DatumZeit(), true},
        {"29.02.2023", DatumZeit(), false},
        {"1.1.24", DatumZeit(), false},
        {"01.01.2024 24:00", DatumZeit(), false},
        {"01.01.2024 10:5", DatumZeit(), false},
        {"01.01.2024 10:05:07x", DatumZeit(), false},
        {"01.01.2024T10:05", DatumZeit(), false},
        {"2024-01-01", DatumZeit(), false},
    };
    for (const Fall& f : faelle) {
        bool ok = !f.ok;
        EXPECT_EQ(DatumZeit::ausDeutsch(QString::fromLatin1(f.text), &ok), f.erwartet) << f.text;
        EXPECT_EQ(ok, f.ok) << f.text;
    }
}

// The one clock: a test's clock in its place; one action reads it once, an action inside joins it, an action
// going on with an earlier time takes that one; outside an action every reading reads anew.
TEST(DatumZeit, EineHandlungLiestDieUhrEinmal) {
    int lesungen = 0;
    const Uhr vorher =
        SetzeUhr([&] { return QDateTime(QDate(2031, 1, 26).addDays(lesungen++), QTime(23, 59, 59)); });
    EXPECT_EQ(DatumZeit::heute().datum(), QDate(2031, 1, 26));
    EXPECT_EQ(DatumZeit::jetzt().datum(), QDate(2031, 1, 27));
    {
        const Handlung handlung;
        EXPECT_EQ(lesungen, 2) << "nothing read before the first reading";
        const DatumZeit erst = DatumZeit::jetzt();
        {
            const Handlung innen;
            EXPECT_EQ(DatumZeit::jetzt(), erst);
            const Handlung weiter(DatumZeit::aus(QDate(2000, 1, 1)));
            EXPECT_EQ(DatumZeit::heute().datum(), erst.datum())
                << "an action that read the clock keeps its time";
        }
        EXPECT_EQ(DatumZeit::jetzt(), erst);
        EXPECT_EQ(erst.zeit(), QTime(23, 59, 59));
        EXPECT_EQ(lesungen, 3);
    }
    {
        const Handlung weiter(DatumZeit::aus(QDate(2030, 5, 1), QTime(10, 0)));
        EXPECT_EQ(DatumZeit::jetzt().deutschLang(), "01.05.2030 10:00:00");
        EXPECT_EQ(lesungen, 3);
    }
    EXPECT_EQ(DatumZeit::jetzt().datum(), QDate(2031, 1, 29));
    SetzeUhr(vorher);
}
