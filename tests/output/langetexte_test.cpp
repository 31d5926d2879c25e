// Texts of any length print whole: a position's long text, its description, a text position, the header (the
// template's box of the first page) and the footer, with and without line breaks and as one long word, on A4
// and on the roll receipt. Every character is printed once: read back from the page list and, independently,
// from the PDF by pdftotext.
#include <QFile>
#include <QRandomGenerator>

#include <functional>

#include "core/fenster.h"
#include "output/ausgabetest.h"
#include "output/bondruck.h"
#include "output/formulardatei.h"
#include "output/zavevozsdokument.h"
#include "support/pdfwerkzeuge.h"

namespace {

// The slot texts are written in Greek letters, which no other text of the document holds: what of them the
// page or the PDF holds, in order, is the slot's text.
const QString& Alphabet() {
    static const QString a = QString::fromUtf16(u"αβγδεζηθικλμνξοπρστυφχψω");
    return a;
}

QString nurAlphabet(const QString& text) {
    QString r;
    r.reserve(text.size());
    for (const QChar c : text)
        if (Alphabet().contains(c)) r += c;
    return r;
}

// "" when both are the same, else where and how they part.
std::string unterschied(const QString& gelesen, const QString& erwartet) {
    if (gelesen == erwartet) return {};
    qsizetype i = 0;
    while (i < gelesen.size() && i < erwartet.size() && gelesen[i] == erwartet[i]) ++i;
    return QStringLiteral("%1 statt %2 Zeichen, verschieden ab Zeichen %3: \"%4\" statt \"%5\"")
        .arg(gelesen.size())
        .arg(erwartet.size())
        .arg(i)
        .arg(gelesen.mid(i, 20), erwartet.mid(i, 20))
        .toStdString();
}

enum class Art { Zeilen80, Worte100000, Wort100000, OhneUmbruch5000, OhneUmbruch6000, Zufall };

QString beispieltext(Art art, quint32 saat) {
    QRandomGenerator zufall(saat);
    const auto wort = [&](int laenge) {
        QString w;
        for (int i = 0; i < laenge; ++i) w += Alphabet()[zufall.bounded(int(Alphabet().size()))];
        return w;
    };
    QString t;
    switch (art) {
        case Art::Zeilen80:  // 80 lines, about 2,300 characters
            for (int z = 0; z < 80; ++z)
                t += wort(3) + u' ' + wort(12) + u' ' + wort(11) + QStringLiteral("\r\n");
            break;
        case Art::Worte100000:
            while (t.size() < 100000) t += wort(1 + zufall.bounded(14)) + u' ';
            break;
        case Art::Wort100000:
            t = wort(100000);
            break;
        case Art::OhneUmbruch5000:
        case Art::OhneUmbruch6000: {
            const int n = art == Art::OhneUmbruch5000 ? 5000 : 6000;
            while (t.size() < n) t += wort(1 + zufall.bounded(9)) + u' ';
            t.truncate(n);
            break;
        }
        case Art::Zufall: {
            // 0 to 100,000 characters, words and line breaks of every kind at random.
            const int n = zufall.bounded(100001);
            while (t.size() < n) {
                const int r = zufall.bounded(20);
                t += r == 0   ? QStringLiteral("\r\n")
                     : r == 1 ? QStringLiteral("\n")
                     : r == 2 ? QStringLiteral("\n\n")
                              : QString(u' ');
                t += wort(zufall.bounded(r == 3 ? 400 : 16));
            }
            t.truncate(n);
            break;
        }
    }
    return t;
}

const char* name(Art art) {
    switch (art) {
        case Art::Zeilen80:
            return "80 Zeilen";
        case Art::Worte100000:
            return "100.000 Zeichen in Worten";
        case Art::Wort100000:
            return "ein Wort aus 100.000 Zeichen";
        case Art::OhneUmbruch5000:
            return "5.000 Zeichen ohne Zeilenumbruch";
        case Art::OhneUmbruch6000:
            return "6.000 Zeichen ohne Zeilenumbruch";
        case Art::Zufall:
            return "Zufall";
    }
    return "";
}

struct Fach {
    const char* name;
    std::function<void(const QString&)> setze;
};

class LangeTexte : public AusgabeTest {
  protected:
    void SetUp() override {
        AusgabeTest::SetUp();
        zustand().Bondruckbreite = 8;
        zustand().BondruckLinkerRand = 0;
        // The stock template: the header is a box of the first page above the table.
        zustand().GeladeneFormularelemente = Standardformular();
    }
    bool zeichne(bool bon) {
        // A receipt template: the header in a box of two lines above the rows.
        if (bon) {
            Formularelemente e;
            e[1] = Standardformular()[13];
            e[1].x = 0;
            e[1].y = 1.0f;
            e[1].x1 = 8.0f;
            e[1].y1 = 1.8f;
            zustand().GeladeneFormularelemente = e;
        }
        OeffnerErsatz ersatz(BondruckZeichner(), &ZeichneBondruck);
        zustand().BondruckAusgabe = bon ? 1 : 0;
        return ZeichneZavevozsdokument();
    }
    static QString seitentext() {
        QString t;
        for (const QString& z : alleTexte()) t += z;
        return t;
    }
    // The rows around the slot: an article before and after it.
    static void rahmen() {
        position(1, Stammartikel, QStringLiteral("A-1"), QStringLiteral("Ventil"), 1, 10, 20);
        position(3, Stammartikel, QStringLiteral("A-3"), QStringLiteral("Hahn"), 2, 5, 20);
    }
    static std::vector<Fach> faecher() {
        return {
            {"Positionstext",
             [](const QString& t) {
                 position(2, Stammartikel, QStringLiteral("A-2"), QStringLiteral("Anlage"), 1, 100, 20)
                     .artikeltext = t;
             }},
            {"Beschreibung",
             [](const QString& t) { position(2, Stammartikel, QStringLiteral("A-2"), t, 1, 100, 20); }},
            {"Textposition",
             [](const QString& t) {
                 position(2, Textposition, QStringLiteral("TEXT"), QStringLiteral("Hinweis"), 1, 0, 0)
                     .artikeltext = t;
             }},
            {"Kopftext", [](const QString& t) { beleg().header = t; }},
            {"Fußtext", [](const QString& t) { beleg().footer = t; }},
        };
    }
};

}  // namespace

TEST_F(LangeTexte, JedesZeichenEinmalAufA4UndBon) {
    const Art arten[] = {Art::Zeilen80,        Art::Worte100000,     Art::Wort100000,
                         Art::OhneUmbruch5000, Art::OhneUmbruch6000, Art::Zufall};
    quint32 saat = 78;
    for (const bool bon : {false, true}) {
        for (const Fach& fach : faecher()) {
            for (const Art art : arten) {
                if (bon && (art == Art::OhneUmbruch5000 || art == Art::OhneUmbruch6000)) continue;
                const QString fall = QStringLiteral("%1, %2, %3")
                                         .arg(bon ? QStringLiteral("Bon") : QStringLiteral("A4"),
                                              QString::fromUtf8(fach.name), QString::fromUtf8(name(art)));
                SCOPED_TRACE(fall.toStdString());
                zustand().Positionen.leeren();
                zustand().AnzahlPositionen = 0;
                beleg().header.clear();
                beleg().footer.clear();
                rahmen();
                const QString text = beispieltext(art, ++saat);
                fach.setze(text);
                ASSERT_TRUE(zeichne(bon));
                const QString erwartet = nurAlphabet(text);
                EXPECT_EQ(unterschied(nurAlphabet(seitentext()), erwartet), "");
                EXPECT_EQ(unterschied(nurAlphabet(PdfText(Arbeitsdatei())), erwartet), "");
                // The rows after the slot and the totals are there.
                EXPECT_TRUE(hatText(QStringLiteral("Hahn")));
                EXPECT_TRUE(hatText(bon ? QStringLiteral("Gesamt") : QStringLiteral("GESAMTBETRAG")) ||
                            hatTextBeginnend(QStringLiteral("GESAMT")) ||
                            hatTextBeginnend(QStringLiteral("Gesamt")));
                if (!bon) {
                    EXPECT_EQ(zustand().Seitennummer, seitenzahl());
                    for (const druck::Seite& s : seiten().seiten) EXPECT_LE(s.belegteHoehe(), 28.5);
                }
            }
        }
    }
}

// The case as it was met: an invoice whose first position holds 80 lines ends in its PDF, every line in it.
TEST_F(LangeTexte, AchtzigZeilenImErstenPostenWerdenGedruckt) {
    QString text;
    for (int i = 1; i <= 80; ++i) text += QStringLiteral("Zeile %1 der Leistungsbeschreibung\r\n").arg(i);
    position(1, Stammartikel, QStringLiteral("A-1"), QStringLiteral("Wartung"), 1, 100, 20).artikeltext =
        text;
    ASSERT_TRUE(zeichne(false));
    const QString pdf = PdfText(Arbeitsdatei());
    for (int i = 1; i <= 80; ++i)
        EXPECT_EQ(pdf.count(QStringLiteral("Zeile %1 der Leistungsbeschreibung\n").arg(i)), 1) << i;
    EXPECT_GE(seitenzahl(), 2);
    EXPECT_TRUE(texte(1).contains(QStringLiteral("Zwischensumme netto")));
    EXPECT_EQ(betragZu(QStringLiteral("GESAMTBETRAG")), QStringLiteral("120,00 €"));
}
