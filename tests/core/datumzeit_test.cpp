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
