// LIKE "%text%" (the searches of lists and pick dialogs) takes shorter roads than other patterns; all must
// give the same answers.
#include <gtest/gtest.h>

#include <QChar>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <string>
#include <vector>

#include "platform/deutschertext.h"

TEST(DeutscherText, EnthaeltMusterWieAllgemeineMuster) {
    struct Fall {
        const char16_t* muster;
        const char16_t* text;
        bool passt;
    } faelle[] = {
        {u"%ärz%", u"Bäckerei ÄRZTEHAUS", true},
        {u"%MÜLL%", u"müller", true},
        {u"%müller%", u"Muller", false},
        {u"%abc%", u"ab", false},
        {u"%abc%", u"", false},
        {u"%a%", u"A", true},
        {u"%aab%", u"aaab", true},
        {u"%straße%", u"Hauptstrasse", false},
        {u"%\u00e9t\u00e9%", u"\u00c9T\u00c9", true},
        {u"%x\U0001F600%", u"ax\U0001F600b", true},
        {u"%b%c", u"abc", true},  // not of the short form
    };
    for (const Fall& f : faelle)
        EXPECT_EQ(deutschertext::like(f.muster, f.text), f.passt)
            << QString::fromUtf16(f.muster).toStdString() << " " << QString::fromUtf16(f.text).toStdString();
    // Escaped wildcards stay literal in the short form too.
    const QString muster = u'%' + deutschertext::maskiereLike(u"5%_") + u'%';
    EXPECT_TRUE(deutschertext::like(muster, u"Rabatt 5%_ab", u'\\'));
    EXPECT_FALSE(deutschertext::like(muster, u"Rabatt 5% ab", u'\\'));
}

namespace {

std::string_view sv(const std::string& s) {
    return {s.data(), s.size()};
}

struct Zaehlung {
    int gefunden = 0, nicht = 0;
};

// Texts put together from fewer than `hoechstens` of the pieces, chosen by a fixed sequence from `zufall`,
// each searched with the next search text in turn: the byte-wise road answers as the full folding does.
Zaehlung vergleicheBeideWege(const std::vector<std::string>& stuecke, const std::vector<std::string>& suchen,
                             std::uint32_t zufall, int texte, int hoechstens) {
    auto naechste = [&zufall] {
        zufall = zufall * 1103515245u + 12345u;
        return zufall >> 16;
    };
    Zaehlung z;
    for (int n = 0; n < texte; ++n) {
        std::string text;
        for (int k = int(naechste() % std::uint32_t(hoechstens)); k > 0; --k)
            text += stuecke[naechste() % stuecke.size()];
        const std::string& suche = suchen[std::size_t(n) % suchen.size()];
        const deutschertext::Muster m(suche);
        const bool voll = m.passtGefaltet(sv(text));
        (voll ? z.gefunden : z.nicht) += 1;
        if (m.passt(sv(text)) != voll) {
            ADD_FAILURE() << suche << " / " << text;
            return z;
        }
    }
    return z;
}

// Folding a code point may make it ASCII (U+017F "ſ", the Kelvin sign): the byte-wise road of an ASCII
// search text must still answer as the full folding does.
TEST(DeutscherText, AsciiSucheWieVolleFaltung) {
    struct Fall {
        const char* muster;
        const char* text;
        bool passt;
    } faelle[] = {
        {"%schraube%", "Holzschraube Typ 4", true},
        {"%schraube%", "HOLZSCHRAUBE", true},
        {"%SchRAube%", "holzschraube", true},
        {"%schraube%", "schraube", true},  // the whole text
        {"%hol%", "Holz", true},           // at the start
        {"%ube%", "Schraube", true},       // at the end
        {"%schraube%", "schraub", false},  // longer than the text
        {"%abc%", "", false},              // empty text
        {"%bel%",
         "D\xc3\xbc"
         "bel",
         true},  // after an umlaut
        {"%ubel%",
         "D\xc3\xbc"
         "bel",
         false},  // an umlaut is not its base letter
        {"%ss%",
         "Stra\xc3\x9f"
         "e",
         false},  // "ß" stays "ß"
        {"%ss%",
         "STRA\xe1\xba\x9e"
         "E",
         false},  // so does "ẞ"
        {"%strasse%",
         "Stra\xc3\x9f"
         "e",
         false},
        {"%s%", "\xc5\xbf", true},  // "ſ" folds to "s"
        {"%schraube%",
         "\xc5\xbf"
         "chraube",
         true},
        {"%\xc5\xbf"
         "chraube%",
         "SCHRAUBE", true},             // in the pattern too
        {"%k%", "\xe2\x84\xaa", true},  // Kelvin sign folds to "k"
        {"%kelvin%",
         "20 \xe2\x84\xaa"
         "ELVIN",
         true},
        {"%kelvin%",
         "20 \xe2\x84\xab"
         "ELVIN",
         false},  // the Ångström sign does not
        {"%euro%", "5 \xe2\x82\xac Euro", true},
        {"%dollar%", "5 \xe2\x82\xac Euro", false},
        {"%a%", "\xc1\x81", true},  // an overlong "A" decodes as "A"
        {"%a%", "\xe0\x81\x81", true},
        {"%a%", "\xf0\x80\x81\x81", true},
        {"%a%", "\xc3", false},  // a cut sequence is one Latin-1 letter
        {"%\xc3%", "\xc3\xa4", false},
        {"%a_b%",
         "a\xc3\xa4"
         "b",
         true},                                  // not of the short form: "_" is one letter
        {"%\xc3\xa4rz%", "\xc3\x84RZTE", true},  // a non-ASCII pattern takes the full road
    };
    for (const Fall& f : faelle) {
        const deutschertext::Muster m(f.muster);
        const std::string_view text(f.text);
        EXPECT_EQ(m.passtGefaltet(text), f.passt) << f.muster << " / " << f.text;
        EXPECT_EQ(m.passt(text), f.passt) << f.muster << " / " << f.text;
    }

    // Texts and search texts put together from pieces near the edge cases: both roads agree.
    const std::vector<std::string> stuecke = {"a",
                                              "S",
                                              "s",
                                              "k",
                                              "K",
                                              "ss",
                                              "\xc3\xa4",
                                              "\xc3\x84",
                                              "\xc3\x9f",
                                              "\xe1\xba\x9e",
                                              "\xc5\xbf",
                                              "\xe2\x84\xaa",
                                              "\xe2\x82\xac",
                                              "\xc1\x81",
                                              "\xc5",
                                              "\xe2\x84",
                                              "u",
                                              "\xcc\x88",  // a combining diaeresis
                                              "\xcd\xbe",  // the Greek question mark (";")
                                              ";",
                                              " "};
    const std::vector<std::string> suchen = {"%s%",  "%ss%",  "%ks%", "%sk%", "%a s%", "%S%",
                                             "%as%", "%k k%", "%u%",  "%us%", "%;u%"};
    EXPECT_GT(vergleicheBeideWege(stuecke, suchen, 12345, 6000, 7).gefunden, 500);
}

// Long texts (the road that compares sixteen positions at once): a search text at every place, in both
// cases, cut short or next to bytes that differ from its letters only in bit 0x20, as the full road says.
TEST(DeutscherText, LangeTexteFindenWieDieVolleFaltung) {
    const std::vector<std::string> stuecke = {
        "Schraube", "SCHRAUB",  "chraube",      "s",     "E",       "@",     "`",  "[", "{", "  ",
        "\xc3\xa4", "\xc5\xbf", "\xe2\x84\xaa", "M8x40", "Typ 42 ", "Dübel", "ss", "0"};
    const std::vector<std::string> suchen = {"%schraube%", "%s@%", "%`{%", "%typ 42 %", "%e%",
                                             "%8x4%",      "%ss%", "%k%",  "%[s%",      "%raube e%"};
    const Zaehlung z = vergleicheBeideWege(stuecke, suchen, 4711, 6000, 24);
    EXPECT_GT(z.gefunden, 1000);
    EXPECT_GT(z.nicht, 1000);
}

// The byte-wise road knows every code point whose folding is ASCII.
TEST(DeutscherText, NurLangesSUndKelvinFaltenZuAscii) {
    std::vector<char32_t> zuAscii;
    for (char32_t c = 0x80; c <= 0x10FFFF; ++c)
        if (QChar::toCaseFolded(c) < 0x80) zuAscii.push_back(c);
    EXPECT_EQ(zuAscii, (std::vector<char32_t>{0x17F, 0x212A}));
}

}  // namespace

// Both Unicode forms of a letter ("ü" and "u" with a combining diaeresis, as macOS, PDFs and web forms send
// it) compare, sort and match alike, in the pattern and in the text.
TEST(DeutscherText, BeideUnicodeFormenSindEinBuchstabe) {
    const QString zerlegt = QStringLiteral("Mu\u0308ller");  // "u" + U+0308
    const QString ganz = QStringLiteral("Müller");
    EXPECT_EQ(deutschertext::vergleiche(zerlegt, ganz), 0);
    EXPECT_EQ(deutschertext::vergleiche(QStringLiteral("MU\u0308LLER"), ganz), 0);
    EXPECT_LT(deutschertext::vergleiche(QStringLiteral("Muller"), zerlegt), 0);
    EXPECT_LT(deutschertext::vergleiche(zerlegt, QStringLiteral("Mxller")), 0);
    EXPECT_EQ(deutschertext::vergleiche(QStringLiteral("MU\u0308-1"), QStringLiteral("MÜ-1")), 0);
    struct Fall {
        QString muster, text;
        bool passt;
    } faelle[] = {
        {QStringLiteral("%müller%"), zerlegt, true},
        {QStringLiteral("%Mu\u0308ller%"), QStringLiteral("Bäckerei Müller"), true},
        {QStringLiteral("%MÜLL%"), QStringLiteral("Bäckerei ") + zerlegt, true},
        {QStringLiteral("%müller%"), QStringLiteral("Muller"), false},
        // The decomposed "ü" holds no "u" and no "ll" next to "M".
        {QStringLiteral("%u%"), QStringLiteral("Mu\u0308"), false},
        {QStringLiteral("%mu%"), zerlegt, false},
        {QStringLiteral("%ller%"), zerlegt, true},
        {QStringLiteral("M_ller"), zerlegt, true},
        {QStringLiteral("%;%"), QStringLiteral("a\u037Eb"), true},  // the Greek question mark is ";"
        {QStringLiteral("%\u00c5%"), QStringLiteral("A\u030A"), true},
        {QStringLiteral("%\u212B%"), QStringLiteral("\u00e5"), true},  // the Ångström sign is "Å"
    };
    for (const Fall& f : faelle) {
        EXPECT_EQ(deutschertext::like(f.muster, f.text), f.passt)
            << f.muster.toStdString() << " / " << f.text.toStdString();
        const QByteArray m = f.muster.toUtf8(), t = f.text.toUtf8();
        const deutschertext::Muster muster(std::string_view(m.constData(), std::size_t(m.size())));
        EXPECT_EQ(muster.passtGefaltet(std::string_view(t.constData(), std::size_t(t.size()))), f.passt)
            << f.muster.toStdString();
    }
}

// The look for a decomposed text is sure: every code point it passes by composes to itself, and none below
// U+0300 needs a look; what composes to ASCII the byte-wise road knows.
TEST(DeutscherText, NurGemerkteZeichenAendernSichBeimZusammensetzen) {
    std::vector<char32_t> unerkannt, zuAscii;
    for (char32_t c = 0x80; c < 0x10000; ++c) {
        if (c >= 0xD800 && c <= 0xDFFF) continue;
        const QString einzeln = QString::fromUcs4(&c, 1);
        const QString zusammen = einzeln.normalized(QString::NormalizationForm_C);
        if (zusammen.size() == 1 && zusammen.at(0).unicode() < 0x80) zuAscii.push_back(c);
        const bool gemerkt = deutschertext::vielleichtNichtZusammengesetzt(c);
        if (c < 0x300 && gemerkt) {
            ADD_FAILURE() << std::hex << unsigned(c);
            continue;
        }
        // Alone or behind a letter it might join.
        if (!gemerkt && (zusammen != einzeln ||
                         (QStringLiteral("a") + einzeln).normalized(QString::NormalizationForm_C) !=
                             QStringLiteral("a") + einzeln))
            unerkannt.push_back(c);
    }
    EXPECT_TRUE(unerkannt.empty()) << std::hex << unsigned(unerkannt.front());
    EXPECT_EQ(zuAscii, (std::vector<char32_t>{0x37E, 0x1FEF, 0x212A}));
}

// A key in memory is the key of the comparison: two texts have one key exactly when they compare equal
// (case ignored, both Unicode forms alike, "ß" not "ss").
TEST(DeutscherText, SchluesselGleichWieDerVergleich) {
    const QStringList stuecke = {QStringLiteral("a"),      QStringLiteral("A"),  QStringLiteral("u"),
                                 QStringLiteral("\u0308"), QStringLiteral("ü"),  QStringLiteral("Ü"),
                                 QStringLiteral("ß"),      QStringLiteral("ss"), QStringLiteral("\u212A"),
                                 QStringLiteral("k"),      QStringLiteral("-"),  QStringLiteral("1")};
    std::uint32_t zufall = 99;
    auto naechste = [&zufall] {
        zufall = zufall * 1103515245u + 12345u;
        return zufall >> 16;
    };
    QStringList texte;
    for (int n = 0; n < 400; ++n) {
        QString t;
        for (int k = int(naechste() % 4); k >= 0; --k) t += stuecke[qsizetype(naechste() % stuecke.size())];
        texte << t;
    }
    texte << QStringLiteral("MÜ-1") << QStringLiteral("MU\u0308-1") << QStringLiteral("mü-1");
    for (const QString& a : texte)
        for (const QString& b : texte) {
            const bool gleich = deutschertext::vergleiche(a, b) == 0;
            ASSERT_EQ(deutschertext::gleich(a, b), gleich) << a.toStdString() << " / " << b.toStdString();
            ASSERT_EQ(deutschertext::schluessel(a) == deutschertext::schluessel(b), gleich)
                << a.toStdString() << " / " << b.toStdString();
        }
    EXPECT_TRUE(deutschertext::gleich(QStringLiteral("MÜ-1"), QStringLiteral("MU\u0308-1")));
    EXPECT_FALSE(deutschertext::gleich(QStringLiteral("Straße"), QStringLiteral("Strasse")));
}
