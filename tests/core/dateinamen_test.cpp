#include <gtest/gtest.h>

#include <QRandomGenerator>
#include <QSet>

#include <algorithm>
#include <map>

#include "core/dateinamen.h"

TEST(Dateinamen, HaltbarerNameBleibtUndJederAndereWirdMaskiert) {
    const std::pair<const char*, const char*> faelle[] = {
        {"4711", "4711"},
        {"12_34", "12_34"},
        {"12/34", "12~2F34"},
        {"A_1", "A_1"},
        {"A:1", "A~3A1"},
        {"A~1", "A~7E1"},
        {"RE 2026.1", "RE 2026.1"},
        {"Müller & Söhne", "Müller & Söhne"},
        {"C:\\x", "C~3A~5Cx"},
        {"a*b?c\"d<e>f|g", "a~2Ab~3Fc~22d~3Ce~3Ef~7Cg"},
        {"Zeile\nzwei", "Zeile~0Azwei"},
        {"..", "~2E~2E"},
        {".", "~2E"},
        {"..5", "..5"},
        {"", ""},
    };
    for (const auto& [wert, name] : faelle)
        EXPECT_EQ(Dateinamensteil(QString::fromUtf8(wert)), QString::fromUtf8(name)) << wert;
}

// "ü" typed as "u" and a combining diaeresis (as macOS and web forms send it) is the same name.
TEST(Dateinamen, BeideUnicodeFormenGebenEinenNamen) {
    const QString zerlegt = QStringLiteral("Mu\u0308ller");
    EXPECT_EQ(Dateinamensteil(zerlegt), QStringLiteral("Müller"));
    EXPECT_EQ(Dateinamensteil(QStringLiteral("MU\u0308-1/2")), QStringLiteral("MÜ-1~2F2"));
}

// Values that differ only in characters a file name cannot hold, and random values of the troublesome
// characters: no two give the same name, and every name is one a file name holds.
TEST(Dateinamen, KeineZweiWerteGebenDenselbenNamen) {
    const QString zeichen = QStringLiteral("_/\\:*?\"<>|~.a1 ü%\t");
    QRandomGenerator zufall(99);
    QSet<QString> werte = {QStringLiteral("12_34"), QStringLiteral("12/34"), QStringLiteral("A_1"),
                           QStringLiteral("A:1"),   QStringLiteral("A~3A1"), QStringLiteral("A~1"),
                           QStringLiteral("~2E"),   QStringLiteral("."),     QStringLiteral("~7E")};
    while (werte.size() < 20000) {
        QString w;
        const int laenge = 1 + int(zufall.bounded(6));
        for (int i = 0; i < laenge; ++i) w += zeichen[qsizetype(zufall.bounded(int(zeichen.size())))];
        werte.insert(w);
    }
    std::map<QString, QString> namen;
    for (const QString& w : werte) {
        const QString name = Dateinamensteil(w);
        for (const QChar c : name) ASSERT_TRUE(IstDateinamenzeichen(c)) << w.toStdString();
        const auto [stelle, neu] = namen.emplace(name, w);
        EXPECT_TRUE(neu) << w.toStdString() << " und " << stelle->second.toStdString() << " geben "
                         << name.toStdString();
        const bool haltbar = !w.contains(u'~') && w.count(u'.') != w.size() &&
                             std::all_of(w.begin(), w.end(), [](QChar c) { return IstDateinamenzeichen(c); });
        if (haltbar) {
            EXPECT_EQ(name, w);
        }
    }
}
