// The one CSV writer and reader: fields quoted only where needed and read back as they left, the reader's
// rules for quotes (a quote opens a field only at its start; one that closes nothing ends at its line), the
// encoding detected from the bytes, numbers at their stored precision.
#include <gtest/gtest.h>

#include "core/csvdatei.h"
#include "core/windows1252.h"

TEST(Csvdatei, FelderKommenZurueckWieSieGingen) {
    for (const QString& text :
         {QStringLiteral("Huber"), QStringLiteral("Müller; Söhne"), QStringLiteral("Gasthof \"Zur Post\""),
          QStringLiteral("Zeile 1\r\nZeile 2"), QStringLiteral("  Blank  "), QStringLiteral("\t"), QString(),
          QStringLiteral("\"\""), QStringLiteral("a;\"b\";\nc ")}) {
        const QString satz = csv::Feld(text) + u';' + csv::Textfeld(text) + QStringLiteral(";Ende");
        EXPECT_EQ(csv::Felder(satz), (QStringList{text, text, QStringLiteral("Ende")})) << satz.toStdString();
    }
    EXPECT_EQ(csv::Feld(QStringLiteral("Huber")), "Huber");
    EXPECT_EQ(csv::Feld(QStringLiteral(" Huber")), "\" Huber\"");
    EXPECT_EQ(csv::Textfeld(QStringLiteral("a\"b")), "\"a\"\"b\"");
}

TEST(Csvdatei, AnfuehrungszeichenNachDenRegelnDesLesers) {
    struct Fall {
        QString satz;
        QStringList felder;
    };
    const std::vector<Fall> faelle = {
        {"10001;\"Zum Hirschen\" Gasthof;Wien", {"10001", "Zum Hirschen Gasthof", "Wien"}},
        {"1;Rohr 1/2\";x", {"1", "Rohr 1/2\"", "x"}},
        {"\"offen;x", {"\"offen", "x"}},
        {"\"a\"\"b\" ; c", {"a\"b", "c"}},
        {"\"zwei\nZeilen\";x", {"zwei\nZeilen", "x"}},
        {"a;;", {"a", ""}},
    };
    for (const Fall& f : faelle) EXPECT_EQ(csv::Felder(f.satz), f.felder) << f.satz.toStdString();

    // Records: a line break inside a closed quoted field stays in it; a quote that closes nothing on its line
    // does not take the records after it.
    csv::Leser l(
        QByteArray("10001;\"Zum Hirschen Gasthof;Wien\r\n10002;Huber KG;Graz\r\n"
                   "10003;\"Gasthof\r\nKrone\";Linz\r\n4;x"));
    QStringList saetze;
    QList<qint64> zeilen;
    while (!l.ende()) {
        saetze << l.zeile();
        zeilen << l.zeilennummer();
    }
    EXPECT_EQ(saetze, (QStringList{"10001;\"Zum Hirschen Gasthof;Wien", "10002;Huber KG;Graz",
                                   "10003;\"Gasthof\r\nKrone\";Linz", "4;x"}));
    EXPECT_EQ(zeilen, (QList<qint64>{1, 2, 3, 5}));
}

TEST(Csvdatei, KodierungAusDenBytes) {
    EXPECT_EQ(csv::ErkenneKodierung("\xEF\xBB\xBFNr;Firma"), csv::Kodierung::Utf8);
    EXPECT_EQ(csv::ErkenneKodierung(QStringLiteral("Müller").toUtf8()), csv::Kodierung::Utf8);
    EXPECT_EQ(csv::ErkenneKodierung("M\xFCller"), csv::Kodierung::Windows1252);
    EXPECT_EQ(csv::ErkenneKodierung("plain;ascii"), csv::Kodierung::Windows1252);
    EXPECT_EQ(csv::ErkenneKodierung("\xC3\xBC und \xFC"), csv::Kodierung::Windows1252)
        << "UTF-8 broken by a byte";
    csv::Leser utf8(QByteArray("\xEF\xBB\xBFK\xC3\xBC;\xE2\x82\xAC"));
    EXPECT_EQ(utf8.zeile(), QStringLiteral("Kü;€"));
    csv::Leser ansi(QByteArray("K\xFC;\x80\r\n"));
    EXPECT_EQ(ansi.kodierung(), csv::Kodierung::Windows1252);
    EXPECT_EQ(ansi.zeile(), QStringLiteral("Kü;€"));
}

TEST(Csvdatei, ZahlenInGespeicherterGenauigkeitUndVerloreneZeichen) {
    for (auto [wert, text] : {std::pair{0.0345, "0,0345"},
                              {0.125, "0,125"},
                              {12.345, "12,345"},
                              {1.0, "1,00"},
                              {-1234567.89, "-1234567,89"},
                              {0.00001, "0,00001"},
                              {0.0, ""}})
        EXPECT_EQ(csv::Zahlfeld(wert), QString::fromLatin1(text)) << wert;
    EXPECT_EQ(csv::Zahl(0), "0,00");

    csv::Schreiber s(dateiweg::Kundenexport);
    s.spalten({QStringLiteral("Nr"), QStringLiteral("Firma")});
    s.zeile({QStringLiteral("1"), csv::Feld(QStringLiteral("Kovačič Őrs Bau — GmbH"))},
            QStringLiteral("Kunde 1"));
    EXPECT_EQ(s.bytes(), QByteArray("1;Kova?i? ?rs Bau \x97 GmbH\r\n"));
    EXPECT_EQ(s.verluste(),
              QStringList{QStringLiteral("Kunde 1, Firma: č Ő (Kovačič Őrs Bau — GmbH → Kova?i? "
                                         "?rs Bau — GmbH)")});
    EXPECT_TRUE(csv::Verlusttext(s.verluste()).contains(u"Windows-1252"));
}
