/*
 * Tests number parsing and formatting. ZahlAusText reads a leading number loosely, including &H
 * and &O forms. DeutscheZahl strictly parses German-style input into an optional. FormatZahl
 * applies format patterns with German separators whatever the locale. VbStr, ZahlAlsText,
 * ZahlAlsEingabe, FuehrendeDeutscheZahl and KannZahlWerden cover signed text, shortest text,
 * typed-input text, leading German numbers and partly typed input.
 */
#include <gtest/gtest.h>

#include <QLocale>

#include "core/zahlen.h"

TEST(ZahlAusText, FuehrendeZahl) {
    struct Fall {
        const char* text;
        double erwartet;
    };
    // Worked cases: blanks inside digits are skipped (" 1 2 3" gives 123), a comma ends the number
    // ("12,5" gives 12), and D acts as an exponent ("2D2" gives 200). Four hex digits wrap to
    // 16-bit signed ("&HFFFF" gives -1), while "&H10000" gives 65536. An overflow such as "1E400"
    // yields 0.
    const Fall faelle[] = {
        {"12.5", 12.5}, {" 1 2 3", 123}, {"ja", 0},     {"", 0},        {"-3.7abc", -3.7},  {"1.2.3", 1.2},
        {"12,5", 12},   {".5", 0.5},     {"+4", 4},     {"1e3", 1000},  {"1e", 1},          {"2D2", 200},
        {"\t7\n", 7},   {"&H1F", 31},    {"&hff", 255}, {"&HFFFF", -1}, {"&H10000", 65536}, {"&O17", 15},
        {"&Hxyz", 0},   {"1E400", 0},    {"-", 0},      {"abc12", 0},   {"0", 0},           {"20.00 %", 20},
    };
    for (const Fall& f : faelle) EXPECT_EQ(ZahlAusText(QString::fromUtf8(f.text)), f.erwartet) << f.text;
}

TEST(DeutscheZahl, KommaUndTausenderpunkte) {
    struct Fall {
        const char* text;
        double erwartet;
    };
    const Fall gueltig[] = {
        {"12,5", 12.5},
        {" -3,25 ", -3.25},
        {",5", 0.5},
        {"5,", 5},
        {"+7", 7},
        {"0", 0},
        {"20,00", 20},
        {"-0,5", -0.5},
        // "." before groups of three digits separates thousands.
        {"1.234,5", 1234.5},
        {"1.234,50", 1234.5},
        {"12.000", 12000},
        {"1.000.000", 1e6},
        {"-1.234", -1234},
        {"123.456,", 123456},
        // A first group "0" or starting with "0" is never a thousands group.
        {"0.125", 0.125},
        {"0.020", 0.02},
        {"0.001", 0.001},
        {"00.500", 0.5},
        {"-0.125", -0.125},
        {"01.234", 1.234},
        // Any other "." in a number without "," is its decimal point.
        {"12.5", 12.5},
        {"12.50", 12.5},
        {"10.0", 10},
        {"7.5", 7.5},
        {"4.21", 4.21},
        {"1.2345", 1.2345},
        {"1234.567", 1234.567},
        {".5", 0.5},
        {"5.", 5},
        {"-0.25", -0.25},
    };
    for (const Fall& f : gueltig) {
        const auto z = DeutscheZahl(QString::fromUtf8(f.text));
        ASSERT_TRUE(z.has_value()) << f.text;
        EXPECT_EQ(*z, f.erwartet) << f.text;
    }
    // Rejected cases: a dot group that is not three digits ("1.23,5"), separators in the wrong
    // order ("1,234.5"), inner blanks, a trailing unit ("12 %"), and any exponent.
    for (const char* t : {"", "  ", "abc", "12a", "1,2,3", "1,234.5", "-", ",", ".", "1E", "--1", "1 2",
                          "12 %", "1.2.3", "1.23,5", "1.234.5", "12.34.567", "0.50,5", "1.2,3", "1,5.0",
                          // An exponent is no typed amount.
                          "1e3", "1E3", "1,5E2", "1.5E2", "1.234E3", "2e-3", "0.125.000", "0.125,5"})
        EXPECT_FALSE(DeutscheZahl(QString::fromUtf8(t)).has_value()) << t;
}

TEST(FormatZahl, MusterDesProgramms) {
    struct Fall {
        double wert;
        const char* muster;
        const char* erwartet;
    };
    // Rounding goes half away from zero: 1.005 gives "1,01", 2.675 gives "2,68", and -2.5 with "0"
    // gives "-3". A value rounding to zero drops its sign ("0,00"). "#" forces no digit, so 0 with
    // "## KB" gives " KB", and "0.##" keeps the comma even with no decimals ("1,").
    const Fall faelle[] = {
        {1234.5, "#,##0.00", "1.234,50"},
        {1234.5, "#0.00", "1234,50"},
        {0.5, "#0.00", "0,50"},
        {0.5, "#.00", ",50"},
        {0, "##.00", ",00"},
        {0, "## KB", " KB"},
        {5.4, "## KB", "5 KB"},
        {2.5, "## MB", "3 MB"},
        {19, "#0.00 %", "19,00 %"},
        {12.3456, "##0.00 kg", "12,35 kg"},
        {1.005, "0.00", "1,01"},
        {2.675, "#0.00", "2,68"},
        {-1234567.891, "#,##0.00", "-1.234.567,89"},
        {-0.001, "0.00", "0,00"},
        {12, "00000#", "000012"},
        {123.45, "0000.00", "0123,45"},
        {1234.56789, "#,##0.0000", "1.234,5679"},
        {999.995, "#,##0.00", "1.000,00"},
        {1e6, "#,##0", "1.000.000"},
        {100, "#,##0", "100"},
        {5, "0", "5"},
        {0, "0", "0"},
        {1.5, "0.##", "1,5"},
        {1, "0.##", "1,"},
        {-5, "0;(0)", "(5)"},
        {0, "0;-0;\"null\"", "null"},
        {12.5, "\"EUR \"0.00", "EUR 12,50"},
        {3.25, "\\#0.0", "#3,3"},
        {1234.5, "######0.00", "1234,50"},
        {-2.5, "0", "-3"},
    };
    for (const Fall& f : faelle)
        EXPECT_EQ(FormatZahl(f.wert, QString::fromUtf8(f.muster)), QString::fromUtf8(f.erwartet))
            << f.wert << " " << f.muster;
}

TEST(FormatZahl, UnabhaengigVomGebietsschema) {
    // The previous default locale is saved and restored so later tests run under it. Only EXPECT
    // checks come in between, so the restore always runs.
    const QLocale vorher;
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    EXPECT_EQ(FormatZahl(1234.5, u"#,##0.00"), QStringLiteral("1.234,50"));
    EXPECT_EQ(DeutscheZahl(u"1.234,5"), 1234.5);
    QLocale::setDefault(vorher);
}

TEST(VbStr, BlankVorNichtNegativen) {
    // Non-negative numbers get one blank where a minus sign would stand: 2 gives " 2" and -1 gives
    // "-1".
    EXPECT_EQ(VbStr(2), " 2");
    EXPECT_EQ(VbStr(0), " 0");
    EXPECT_EQ(VbStr(-1), "-1");
}

TEST(ZahlAlsText, KuerzesterDeutscherText) {
    struct Fall {
        double wert;
        const char* erwartet;
    };
    // 0.1 + 0.2 prints as "0,3", the shortest text. 123456789012345 (15 digits) stays plain, while
    // 1e15 switches to "1E+15". 0.0001 stays plain, while 0.00001 becomes "1E-05".
    const Fall faelle[] = {
        {1234.5, "1234,5"}, {2, "2"},           {-0.25, "-0,25"},
        {0.1 + 0.2, "0,3"}, {1e15, "1E+15"},    {123456789012345, "123456789012345"},
        {0.0001, "0,0001"}, {0.00001, "1E-05"}, {1.5e-5, "1,5E-05"},
        {0, "0"},           {100, "100"},       {-1e20, "-1E+20"},
        {20, "20"},
    };
    for (const Fall& f : faelle) EXPECT_EQ(ZahlAlsText(f.wert), QString::fromUtf8(f.erwartet)) << f.wert;
}

TEST(ZahlAlsEingabe, OhneExponentUndWiederLesbar) {
    struct Fall {
        double wert;
        const char* erwartet;
    };
    const Fall faelle[] = {
        {0.00001, "0,00001"}, {1.5e-5, "0,000015"}, {1e15, "1000000000000000"},
        {-0.25, "-0,25"},     {1234.5, "1234,5"},   {0, "0"},
    };
    // Each result must parse back through DeutscheZahl to the same double, so exponent forms like
    // "1E-05" must never appear here.
    for (const Fall& f : faelle) {
        EXPECT_EQ(ZahlAlsEingabe(f.wert), QString::fromUtf8(f.erwartet)) << f.wert;
        EXPECT_EQ(DeutscheZahl(ZahlAlsEingabe(f.wert)), f.wert) << f.wert;
    }
}

TEST(FuehrendeDeutscheZahl, ZahlAmAnfangNachDenRegelnDerEingabe) {
    struct Fall {
        const char* text;
        double erwartet;
    };
    // The leading number follows the input rules: "1.000" is a thousands group (1000), "ca. 5"
    // starts with no number (0), and "1e3" stops before the exponent (1).
    const Fall faelle[] = {
        {"24 Monate", 24}, {"2,6 Tage", 2.6}, {"2.6", 2.6}, {"1.000 Stück", 1000}, {"0.125kg", 0.125},
        {"ca. 5", 0},      {"", 0},           {"1e3", 1},   {" -3 ", -3},          {"abc", 0},
    };
    for (const Fall& f : faelle)
        EXPECT_EQ(FuehrendeDeutscheZahl(QString::fromUtf8(f.text)), f.erwartet) << f.text;
}

TEST(KannZahlWerden, TextImTippen) {
    // Accepted are prefixes that can still become a valid number while typing, such as "-", ",",
    // "1.234." or " 7". "1,5." and "1,2," are rejected because no continuation can make them
    // valid.
    for (const char* t : {"", "-", "+", ",", "1.", "1.2", "1.23", "1.234.", "0.", "12,", "-1.234,5", " 7"})
        EXPECT_TRUE(KannZahlWerden(QString::fromUtf8(t))) << t;
    for (const char* t : {"1e", "abc", "1.2.3", "1,5.", "1,2,", "12a", "--"})
        EXPECT_FALSE(KannZahlWerden(QString::fromUtf8(t))) << t;
}
