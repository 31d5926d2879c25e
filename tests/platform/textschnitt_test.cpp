// The one cut of a text at a length: whole characters as a reader sees them, never half an emoji, a letter
// without its accent, half a CR LF, a part of a joined emoji or flag; the UTF-8 form never half a character.
#include "platform/textschnitt.h"

#include <gtest/gtest.h>

#include "platform/druck.h"

namespace {

// Whether the text holds a surrogate without its other half.
bool halbesZeichen(const QString& t) {
    for (qsizetype i = 0; i < t.size(); ++i) {
        if (t[i].isHighSurrogate() && (i + 1 >= t.size() || !t[i + 1].isLowSurrogate())) return true;
        if (t[i].isLowSurrogate() && (i == 0 || !t[i - 1].isHighSurrogate())) return true;
    }
    return false;
}

}  // namespace

TEST(Textschnitt, SchneidetNurZwischenGanzenZeichen) {
    const QString apfel = QStringLiteral("🍎");
    const QString akut = QString(u'e') + QChar(0x0301);         // e and a combining acute accent
    const QString familie = QStringLiteral("👨\u200D👩\u200D👧");  // one emoji of three joined
    const QString flagge = QStringLiteral("🇦🇹");
    struct Fall {
        QString text;
        qsizetype laenge;
        QString vorne;
    };
    const Fall faelle[] = {
        {QString(54, u'a') + apfel + QStringLiteral(" Apfel"), 55, QString(54, u'a')},
        {QString(54, u'a') + apfel + QStringLiteral(" Apfel"), 56, QString(54, u'a') + apfel},
        {QString(54, u'a') + apfel, 200, QString(54, u'a') + apfel},
        {QStringLiteral("Caf") + akut + QStringLiteral("s"), 4, QStringLiteral("Caf")},
        {QStringLiteral("Zeile\r\nzwei"), 6, QStringLiteral("Zeile")},
        {QStringLiteral("ab") + familie, 5, QStringLiteral("ab")},
        {QStringLiteral("ab") + familie + u'c', 2 + familie.size(), QStringLiteral("ab") + familie},
        {QStringLiteral("x") + flagge, 3, QStringLiteral("x")},
        {QStringLiteral("한국어"), 2, QStringLiteral("한국")},
        {QStringLiteral("Grüße"), 3, QStringLiteral("Grü")},
        {QStringLiteral("abc"), 0, QString()},
        {QStringLiteral("abc"), -1, QString()},
        {apfel, 1, QString()},
    };
    for (const Fall& f : faelle) {
        const QString vorne = SchneideText(f.text, f.laenge);
        EXPECT_EQ(vorne, f.vorne) << f.text.toStdString() << " " << f.laenge;
        EXPECT_FALSE(halbesZeichen(vorne));
        EXPECT_EQ(Zeichengrenze(f.text, f.laenge), f.vorne.size());
    }
    // From the end and from a place on: the first whole character.
    EXPECT_EQ(TextEnde(apfel + QStringLiteral("abc"), 4), QStringLiteral("abc"));
    EXPECT_EQ(TextEnde(QStringLiteral("x") + apfel, 2), apfel);
    EXPECT_EQ(TextAb(QStringLiteral("x") + apfel + QStringLiteral("y"), 2), QStringLiteral("y"));
    EXPECT_EQ(TextAb(QStringLiteral("x") + apfel + QStringLiteral("y"), 1), apfel + QStringLiteral("y"));
    EXPECT_EQ(NaechsteZeichengrenze(QStringLiteral("Caf") + akut, 4), 5);
    // A long text cut deep inside: only the part around the cut is looked at, the result is the same.
    const QString lang = QString(100000, u'a') + apfel + QString(100000, u'b');
    EXPECT_EQ(SchneideText(lang, 100001).size(), 100000);
}

TEST(Textschnitt, Utf8BleibtGanz) {
    const QByteArray text = QStringLiteral("Grüße 🍎").toUtf8();  // ü and ß two bytes, the apple four
    EXPECT_EQ(SchneideUtf8(text, 3), QByteArray("Gr"));
    EXPECT_EQ(SchneideUtf8(text, 4), QStringLiteral("Grü").toUtf8());
    EXPECT_EQ(SchneideUtf8(text, 10), QStringLiteral("Grüße ").toUtf8());
    EXPECT_EQ(SchneideUtf8(text, 11), QStringLiteral("Grüße ").toUtf8());
    EXPECT_EQ(SchneideUtf8(text, 12), text);
    const QByteArray akut = QStringLiteral("Cafe\u0301").toUtf8();
    EXPECT_EQ(SchneideUtf8(akut, 5), QByteArray("Caf")) << "the letter stays with its accent";
    EXPECT_EQ(SchneideUtf8(text, 0), QByteArray());
    // From the end: the kept bytes begin with a whole character.
    EXPECT_EQ(Utf8Ende(text, 3), QByteArray());
    EXPECT_EQ(Utf8Ende(text, 4), QStringLiteral("🍎").toUtf8());
    EXPECT_EQ(Utf8Ende(text, 8), QStringLiteral("ße 🍎").toUtf8());
    EXPECT_EQ(Utf8Ende(text, 9), QStringLiteral("ße 🍎").toUtf8());
    EXPECT_EQ(Utf8Ende(text, 20), text);
}

TEST(Textschnitt, DruckBrichtZuBreiteWoerterZwischenGanzenZeichen) {
    // A word far wider than its box of 1 cm: every line begins on a whole character, and the lines together
    // are the word.
    QString wort;
    for (int i = 0; i < 30; ++i) wort += QStringLiteral("e\u0301🍎");
    const druck::Schrift schrift;
    qsizetype vorher = 0;
    for (int zeile = 1; zeile < 40; ++zeile) {
        const qsizetype anfang = druck::TextAbZeile(schrift, wort, 1.0, zeile);
        EXPECT_EQ(Zeichengrenze(wort, anfang), anfang) << zeile;
        EXPECT_GE(anfang, vorher);
        vorher = anfang;
    }
    EXPECT_EQ(vorher, wort.size());
}
