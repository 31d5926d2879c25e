/*
 * Tests the date-and-time value type DatumZeit. The default value is the zero date, 30.12.1899,
 * and it matches what NullDatumIso reads back to. ISO and German texts convert both ways, from a
 * QString and from a column's raw UTF-8 bytes given as pointer and length. An unreadable text
 * gives the null value and sets the ok flag to false. The last test swaps in a counting test clock
 * with SetzeUhr and uses nested Handlung scopes to show when the clock is actually read.
 */
#include <QDate>
#include <QTime>
#include <QTimeZone>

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
    // Each text must fail: month 13, 30 February, and an X where the date-time separator belongs.
    // ok starts true so a failure has to clear it.
    for (const char* t : {"", "2026-13-01", "abc", "2026-02-30T10:00:00", "2026-01-01X10:00"}) {
        bool ok = true;
        EXPECT_TRUE(DatumZeit::ausIso(QString::fromLatin1(t), &ok).istNull()) << t;
        EXPECT_FALSE(ok) << t;
    }
}

TEST(DatumZeit, IsoMitBruchteilUndZoneWieAndereProgrammeSieSchreiben) {
    // A fraction of a second is dropped (times are kept to the second); a zone names an instant, read in
    // local time; both from the UTF-8 bytes of a column and from a text.
    const auto lokal = [](int j, int m, int t, int hh, int mm, int versatzMinuten) {
        return DatumZeit::aus(QDateTime(QDate(j, m, t), QTime(hh, mm), QTimeZone::utc())
                                  .addSecs(-versatzMinuten * 60)
                                  .toLocalTime());
    };
    struct Fall {
        const char* text;
        DatumZeit erwartet;
    };
    const Fall faelle[] = {
        {"2025-03-03 14:05:00.123", DatumZeit::aus(QDate(2025, 3, 3), QTime(14, 5))},
        {"2025-03-03T14:05:00,9", DatumZeit::aus(QDate(2025, 3, 3), QTime(14, 5))},
        {"2025-03-03", DatumZeit::aus(QDate(2025, 3, 3))},
        {"2025-03-03 14:05", DatumZeit::aus(QDate(2025, 3, 3), QTime(14, 5))},
        {"2025-03-04T09:30:00Z", lokal(2025, 3, 4, 9, 30, 0)},
        {"2025-03-04T09:30:00.5Z", lokal(2025, 3, 4, 9, 30, 0)},
        {"2025-03-04T09:30Z", lokal(2025, 3, 4, 9, 30, 0)},
        {"2025-03-04T09:30:00+01:00", lokal(2025, 3, 4, 9, 30, 60)},
        {"2025-03-04T09:30:00-0230", lokal(2025, 3, 4, 9, 30, -150)},
        {"2025-12-31T23:30:00+05", lokal(2025, 12, 31, 23, 30, 300)},
    };
    for (const Fall& f : faelle) {
        bool ok = false;
        EXPECT_EQ(DatumZeit::ausIso(QString::fromLatin1(f.text), &ok), f.erwartet) << f.text;
        EXPECT_TRUE(ok) << f.text;
        const QByteArray bytes(f.text);
        // The byte overload, given pointer and length, must give the same value as the QString
        // reader.
        EXPECT_EQ(DatumZeit::ausIso(bytes.constData(), bytes.size()), f.erwartet) << f.text;
    }
    // Rejected texts: a dot with no digits after it, junk after the fraction, an unknown zone
    // letter, an offset hour of 25, one-digit offset minutes, and text after the Z.
    for (const char* t :
         {"2025-03-03 14:05:00.", "2025-03-03 14:05:00.12x", "2025-03-04T09:30:00Y",
          "2025-03-04T09:30:00+25:00", "2025-03-04T09:30:00+01:0", "2025-03-04T09:30:00Z ZZ"}) {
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
        // A two-digit year, as another program may store it: one of 2000 to 2099, as a typed one.
        {"1.1.24", DatumZeit::aus(QDate(2024, 1, 1)), true},
        {"1.3.26", DatumZeit::aus(QDate(2026, 3, 1)), true},
        {"05.03.24 9:00:00", DatumZeit::aus(QDate(2024, 3, 5), QTime(9, 0)), true},
        {"1.1.024", DatumZeit(), false},
        {"1.1.2", DatumZeit(), false},
        {"01.01.2024 24:00", DatumZeit(), false},
        {"01.01.2024 10:5", DatumZeit(), false},
        {"01.01.2024 10:05:07x", DatumZeit(), false},
        {"01.01.2024T10:05", DatumZeit(), false},
        {"2024-01-01", DatumZeit(), false},
    };
    for (const Fall& f : faelle) {
        // ok starts at the opposite of the expected result, so every call has to write it.
        bool ok = !f.ok;
        EXPECT_EQ(DatumZeit::ausDeutsch(QString::fromLatin1(f.text), &ok), f.erwartet) << f.text;
        EXPECT_EQ(ok, f.ok) << f.text;
        // The same from a column's UTF-8 bytes.
        const QByteArray bytes(f.text);
        ok = !f.ok;
        EXPECT_EQ(DatumZeit::ausDeutsch(bytes.constData(), bytes.size(), &ok), f.erwartet) << f.text;
        EXPECT_EQ(ok, f.ok) << f.text;
    }
}

// The one clock: a test's clock in its place; one action reads it once, an action inside joins it, an action
// going on with an earlier time takes that one; outside an action every reading reads anew.
TEST(DatumZeit, EineHandlungLiestDieUhrEinmal) {
    int lesungen = 0;
    // SetzeUhr returns the clock it replaces, which is restored at the end. Each reading of the
    // test clock adds one day, so heute reads the 26th and jetzt reads the 27th.
    const Uhr vorher =
        SetzeUhr([&] { return QDateTime(QDate(2031, 1, 26).addDays(lesungen++), QTime(23, 59, 59)); });
    EXPECT_EQ(DatumZeit::heute().datum(), QDate(2031, 1, 26));
    EXPECT_EQ(DatumZeit::jetzt().datum(), QDate(2031, 1, 27));
    {
        const Handlung handlung;
        // Making a Handlung reads nothing. The first jetzt inside it is the third reading, the
        // 28th at 23:59:59.
        EXPECT_EQ(lesungen, 2) << "nothing read before the first reading";
        const DatumZeit erst = DatumZeit::jetzt();
        {
            // A nested Handlung joins the outer one and gets the same value. A Handlung given
            // 2000-01-01 does not displace a time already read.
            const Handlung innen;
            EXPECT_EQ(DatumZeit::jetzt(), erst);
            const Handlung weiter(DatumZeit::aus(QDate(2000, 1, 1)));
            EXPECT_EQ(DatumZeit::heute().datum(), erst.datum())
                << "an action that read the clock keeps its time";
        }
        EXPECT_EQ(DatumZeit::jetzt(), erst);
        EXPECT_EQ(erst.zeit(), QTime(23, 59, 59));
        // The whole action, nested scopes included, read the clock only once.
        EXPECT_EQ(lesungen, 3);
    }
    {
        // With no action that has read the clock, a Handlung given a time uses it and reads no
        // clock.
        const Handlung weiter(DatumZeit::aus(QDate(2030, 5, 1), QTime(10, 0)));
        EXPECT_EQ(DatumZeit::jetzt().deutschLang(), "01.05.2030 10:00:00");
        EXPECT_EQ(lesungen, 3);
    }
    // Outside any action every reading reads anew: the fourth reading gives 26 plus 3, the 29th.
    EXPECT_EQ(DatumZeit::jetzt().datum(), QDate(2031, 1, 29));
    SetzeUhr(vorher);
}
