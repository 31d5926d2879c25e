// The one CSV writer and reader: fields quoted only where needed and read back as they left, the reader's
// rules for quotes (a quote opens a field only at its start; one that closes nothing ends at its line), the
// encoding detected from the bytes, numbers at their stored precision.
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <functional>
#include <vector>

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
    // A letter written as its base letter and a combining mark (macOS, web forms) is read composed.
    csv::Leser zerlegt(QStringLiteral("MU\u0308-1;Ba\u0308ckerei Mu\u0308ller\r\nA\u030A;x").toUtf8());
    EXPECT_EQ(zerlegt.zeile(), QStringLiteral("MÜ-1;Bäckerei Müller"));
    EXPECT_EQ(zerlegt.zeile(), QStringLiteral("Å;x"));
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

// Numbers exactly as stored: the shortest text that reads back as the same double, never an exponent.
TEST(Csvdatei, ZahlenGenauWieGespeichert) {
    for (const double wert : {12345678901234.56, -12345678901234.56, 0.1 + 0.2, 1e-7, 123456789.123456789,
                              9007199254740993.0, 1e22, 0.0345, 5e-324}) {
        const QString text = csv::Zahlfeld(wert);
        EXPECT_FALSE(text.contains(u'e') || text.contains(u'E')) << text.toStdString();
        EXPECT_EQ(QString(text).replace(u',', u'.').toDouble(), wert) << text.toStdString();
    }
    EXPECT_EQ(csv::Zahlfeld(12345678901234.56), "12345678901234,56");
    EXPECT_EQ(csv::GenaueZahl(7), "7");
    EXPECT_EQ(csv::GenaueZahl(12.5), "12,5");
}

// The apostrophe guard of files opened in a spreadsheet, and the import that takes it away again: every
// text comes back as it was.
TEST(Csvdatei, FormelschutzUndZurueck) {
    struct Fall {
        QString text;
        QString geschuetzt;
    };
    const std::vector<Fall> faelle = {
        {"=cmd|' /C calc'!A0", "'=cmd|' /C calc'!A0"},
        {"@SUMME(A1)", "'@SUMME(A1)"},
        {"+A1*2", "'+A1*2"},
        {"-A1", "'-A1"},
        {" =1+1", "' =1+1"},
        {"'=A1", "''=A1"},
        {"''@x", "'''@x"},
        {"-2,50", "-2,50"},
        {"+43", "+43"},
        {"-1.234,50 €", "-1.234,50 €"},
        // A sign before anything but a plain number: a spreadsheet computes it or shows an error.
        {"+43 1 234", "'+43 1 234"},
        {"+43-664-1234567", "'+43-664-1234567"},
        {"+43 664 1234567", "'+43 664 1234567"},
        {"-1+1", "'-1+1"},
        {"- 5", "'- 5"},
        {"-", "'-"},
        {"'+43-664-1234567", "''+43-664-1234567"},
        {"'nur Text", "'nur Text"},
        {"'", "'"},
        {"", ""},
        {"Huber & Söhne", "Huber & Söhne"},
    };
    for (const Fall& f : faelle) {
        EXPECT_EQ(csv::MitFormelschutz(f.text), f.geschuetzt) << f.text.toStdString();
        EXPECT_EQ(csv::OhneFormelschutz(csv::MitFormelschutz(f.text)), f.text) << f.text.toStdString();
    }
}

// A field for another program never shifts what follows, whatever it begins with.
TEST(Csvdatei, FremdfeldMitAnfuehrungszeichenAmAnfang) {
    EXPECT_EQ(csv::Fremdfeld(QStringLiteral("\"Zur Post")), "\"\"\"Zur Post\"");
    EXPECT_EQ(csv::Fremdfeld(QStringLiteral("  \"x\" y")), "\"  \"\"x\"\" y\"");
    EXPECT_EQ(csv::Fremdfeld(QStringLiteral("Gasthof \"Zur Post\"")), "Gasthof \"Zur Post\"");
    EXPECT_EQ(csv::Fremdfeld(QStringLiteral("=A1")), "=A1") << "no guard for other programs";
    EXPECT_EQ(csv::Fremdfeld(QString()), "");
    const QString satz = csv::Fremdfeld(QStringLiteral("\"Zur Post")) + QStringLiteral(";Wien;") +
                         csv::Fremdfeld(QStringLiteral("\""));
    EXPECT_EQ(csv::Felder(satz), (QStringList{"\"Zur Post", "Wien", "\""}));
}

// The import gate: another format's signature or a NUL byte anywhere refuses the file, naming it and what it
// is; UTF-16 with its byte-order mark is text (Excel's "Unicode-Text" with tabs between its fields, each
// field in its column).
TEST(Csvdatei, ImporttorPrueftDieArtDerDatei) {
    QTemporaryDir tmp;
    const auto schreibe = [&](const QString& name, const QByteArray& bytes) {
        QFile f(tmp.filePath(name));
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
        return f.fileName();
    };
    const auto utf16 = [](const QString& text, bool le) {
        QByteArray b = le ? QByteArray("\xFF\xFE", 2) : QByteArray("\xFE\xFF", 2);
        for (const QChar c : text) {
            const char hoch = char(c.unicode() >> 8), tief = char(c.unicode() & 0xFF);
            b.append(le ? tief : hoch);
            b.append(le ? hoch : tief);
        }
        return b;
    };
    // A NUL far behind the first pieces the reader looks at.
    QByteArray spaet(3 * 1024 * 1024, 'a');
    spaet[spaet.size() - 10] = '\0';
    struct Fall {
        const char* name;
        QByteArray bytes;
        csv::Dateiart art;
    };
    const std::vector<Fall> faelle = {
        {"mappe.xlsx", QByteArray("PK\x03\x04\x14\x00\x06\x00", 8) + "[Content_Types].xml",
         csv::Dateiart::Zip},
        {"leer.zip", QByteArray("PK\x05\x06", 4) + QByteArray(18, '\0'), csv::Dateiart::Zip},
        {"rechnung.pdf", "%PDF-1.7\n%\xE2\xE3\n1 0 obj", csv::Dateiart::Pdf},
        {"alt.xls", QByteArray("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1\x00\x00", 10), csv::Dateiart::Office},
        {"bild.png", QByteArray("\x89PNG\r\n\x1A\n\x00\x00\x00\x0DIHDR", 16), csv::Dateiart::Nullbytes},
        {"spaet.csv", spaet, csv::Dateiart::Nullbytes},
        {"nul16.txt", utf16(QStringLiteral("K1;A") + QChar(0) + QStringLiteral("B"), true),
         csv::Dateiart::Nullbytes},
        {"text.csv", "Nr;Firma\r\nK1;M\xFCller\r\n", csv::Dateiart::Text},
        {"le.txt", utf16(QStringLiteral("Nr;Firma\r\nK1;Müller\r\n"), true), csv::Dateiart::Text},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        const QString pfad = schreibe(QString::fromLatin1(f.name), f.bytes);
        EXPECT_EQ(csv::PruefeDateiart(pfad), f.art);
        EXPECT_EQ(csv::ArtDerBytes(f.bytes), f.art);
        csv::Leser l(pfad);
        EXPECT_EQ(l.lesbar(), f.art == csv::Dateiart::Text);
        EXPECT_EQ(l.art(), f.art);
        if (f.art != csv::Dateiart::Text) {
            EXPECT_TRUE(l.ende()) << "no record of a refused file";
            EXPECT_TRUE(csv::Dateiartmeldung(pfad, f.art)
                            .startsWith(QStringLiteral("Die Datei \"%1\" ist keine Textdatei")
                                            .arg(QDir::toNativeSeparators(pfad))));
        }
    }
    EXPECT_TRUE(csv::Dateiartmeldung(QStringLiteral("m.xlsx"), csv::Dateiart::Zip).contains(u"ZIP-Archiv"));
    EXPECT_TRUE(csv::Dateiartmeldung(QStringLiteral("r.pdf"), csv::Dateiart::Pdf).contains(u"PDF-Dokument"));
    EXPECT_EQ(csv::PruefeDateiart(tmp.filePath(QStringLiteral("gibtsnicht"))), csv::Dateiart::Unlesbar);

    // UTF-16 both ways, from a file and from memory; Excel's tabs separate fields, quoted fields keep theirs.
    const QString unicodeText = QStringLiteral(
        "Kundennummer\tFirma\tOrt\r\nK1\tMüller; Söhne\t\"Wien\tMitte\"\r\nK2\t\"Gasthof \"\"Zur "
        "Post\"\"\"\tGraz\r\n");
    for (const bool le : {true, false}) {
        SCOPED_TRACE(le ? "LE" : "BE");
        for (int quelle = 0; quelle < 2; ++quelle) {
            csv::Leser l = quelle == 0 ? csv::Leser(schreibe(QStringLiteral("u.txt"), utf16(unicodeText, le)))
                                       : csv::Leser(utf16(unicodeText, le));
            ASSERT_TRUE(l.lesbar());
            EXPECT_EQ(l.kodierung(), le ? csv::Kodierung::Utf16LE : csv::Kodierung::Utf16BE);
            QList<QStringList> saetze;
            while (!l.ende()) saetze << csv::Felder(l.zeile());
            EXPECT_EQ(saetze, (QList<QStringList>{{"Kundennummer", "Firma", "Ort"},
                                                  {"K1", QStringLiteral("Müller; Söhne"), "Wien\tMitte"},
                                                  {"K2", "Gasthof \"Zur Post\"", "Graz"}}));
        }
    }
    // A ";" file in UTF-16 stays as it is.
    csv::Leser semikolon(utf16(QStringLiteral("a;b\tc\r\n1;2\r\n"), true));
    EXPECT_EQ(semikolon.zeile(), "a;b\tc");
}

// The reader reads only the bytes its gate checked: bytes added after the check are never read, and a file
// changed in the bytes it checked (overwritten, cut off) stops the reading, naming the file as changed.
TEST(Csvdatei, LiestNurWasDasTorGeprueftHat) {
    QTemporaryDir ordner;
    const QString pfad = ordner.filePath("kunden.csv");
    // Large enough to be read in several pieces after the check.
    QByteArray inhalt = "Nr;Name\r\n";
    for (int i = 1; i <= 40000; ++i)
        inhalt += QByteArray::number(i) + ";Kunde " + QByteArray::number(i) + "\r\n";
    const auto schreibe = [&](const QByteArray& bytes, QIODevice::OpenMode modus) {
        QFile f(pfad);
        ASSERT_TRUE(f.open(modus));
        f.write(bytes);
    };
    const auto liesAlle = [](csv::Leser& l) {
        QStringList zeilen;
        while (!l.ende() && l.lesbar()) zeilen << l.zeile();
        return zeilen;
    };

    struct Fall {
        const char* name;
        std::function<void()> aendere;
        bool lesbar;
    };
    const std::vector<Fall> faelle = {
        {"angehängt", [&] { schreibe(QByteArray("3;Bei\0\0\0", 9), QIODevice::Append); }, true},
        {"überschrieben",
         [&] {
             QFile f(pfad);
             ASSERT_TRUE(f.open(QIODevice::ReadWrite));
             f.seek(inhalt.size() - 20);
             f.write(QByteArray("\0\0\0", 3));
         },
         false},
        {"gleich lang anders",
         [&] {
             QFile f(pfad);
             ASSERT_TRUE(f.open(QIODevice::ReadWrite));
             f.seek(inhalt.size() / 2);
             f.write("X");
         },
         false},
        {"gekürzt", [&] { QFile::resize(pfad, inhalt.size() / 3); }, false},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        schreibe(inhalt, QIODevice::WriteOnly | QIODevice::Truncate);
        csv::Leser leser(pfad);
        ASSERT_TRUE(leser.lesbar());
        f.aendere();
        const QStringList zeilen = liesAlle(leser);
        EXPECT_EQ(leser.lesbar(), f.lesbar) << leser.grund().toStdString();
        for (const QString& z : zeilen) EXPECT_FALSE(z.contains(QChar(0)));
        if (f.lesbar) {
            EXPECT_EQ(zeilen.size(), 40001);
            EXPECT_EQ(zeilen.back(), "40000;Kunde 40000") << "nothing past the checked bytes";
        } else {
            EXPECT_TRUE(leser.grund().contains("wurde geändert, während sie gelesen wurde"))
                << leser.grund().toStdString();
            EXPECT_TRUE(leser.grund().contains("kunden.csv"));
            EXPECT_TRUE(csv::WurdeBeimLesenGeaendert(pfad));
        }
    }
}

// Bytes this process has read from files so far (Linux' own count).
static qint64 gelesenVomProzess() {
    QFile io(QStringLiteral("/proc/self/io"));
    if (!io.open(QIODevice::ReadOnly)) return -1;
    for (const QByteArray& z : io.readAll().split('\n'))
        if (z.startsWith("rchar:")) return z.mid(6).trimmed().toLongLong();
    return -1;
}

// A 2 GB sparse file behind the UTF-16 mark is refused at its first piece, never read whole (into memory
// three times over) before its NUL characters are seen.
TEST(Csvdatei, Utf16MitNullzeichenWirdAmErstenStueckAbgelehnt) {
    QTemporaryDir ordner;
    const QString pfad = ordner.filePath("gross.csv");
    {
        QFile f(pfad);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("\xFF\xFE", 2);
        f.write(reinterpret_cast<const char*>(u"Nr;Name\r\n"), 18);
        ASSERT_TRUE(f.resize(qint64(2) * 1024 * 1024 * 1024));
    }
    const qint64 vorher = gelesenVomProzess();
    ASSERT_GE(vorher, 0);
    const csv::Leser leser(pfad);
    EXPECT_FALSE(leser.lesbar());
    EXPECT_EQ(leser.art(), csv::Dateiart::Nullbytes);
    EXPECT_LT(gelesenVomProzess() - vorher, 64 * 1024 * 1024) << "read whole before it was refused";
}
