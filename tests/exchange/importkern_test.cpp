// The import core: splitters and the cell table, reading lines, the line-break repair, the field formats of
// the exports, numbers for duplicates, prices and the markup key, RTF texts.
#include <QDate>
#include <QTextBlock>
#include <QTextDocument>
#include <QTime>

#include "austauschtest.h"
#include "exchange/artikelaustausch.h"
#include "exchange/csvexport.h"
#include "exchange/importdatei.h"
#include "exchange/importzellen.h"
#include "exchange/nummernvergabe.h"
#include "exchange/rtftext.h"
#include "exchange/zeilenschreiber.h"

namespace {

// The cells of row r as written ("·" for a column the line did not write).
QStringList zellen(int r, int bis = 14) {
    QStringList z;
    for (int s = 1; s <= bis; ++s) z << (Feld().geschrieben(s, r) ? Feld().text(s, r) : QStringLiteral("·"));
    while (!z.isEmpty() && z.last() == u"·") z.removeLast();
    return z;
}

}  // namespace

TEST(Importkern, DreiZerlegerNachTabelle) {
    // The three splitters split alike, as a spreadsheet reads a ";" file: blanks around a separator are no
    // data, the last field of a line counts, and quotes protect a ";".
    struct Fall {
        QString zeile;
        QStringList zellen;
    };
    const std::vector<Fall> faelle = {
        {"A;B;C", {"A", "B", "C"}},
        {"Name;Ort;Wien", {"Name", "Ort", "Wien"}},
        {"10001;Huber;;Graz;", {"10001", "Huber", "", "Graz"}},
        {"A;;", {"A", ""}},
        {"x ; y ; zz", {"x", "y", "zz"}},
        {"ab", {"ab"}},
        {"", {}},
        {"  ", {}},
        {";;", {"", ""}},
        {"A-2;Zange;7,00;5", {"A-2", "Zange", "7,00", "5"}},
        {"A-3;Feile;7;", {"A-3", "Feile", "7"}},
        {"A-4;Feile;;", {"A-4", "Feile", ""}},
        {"A-5;Feile;7 ", {"A-5", "Feile", "7"}},
        {"A-6;Feile;  ", {"A-6", "Feile"}},
        {"A-7;Feile;99\n", {"A-7", "Feile", "99"}},  // a repaired line's LF is no data
        {"A-8;Feile;\n", {"A-8", "Feile"}},
        {"\t10001\t;\tHuber", {"10001", "Huber"}},
        // The program's own export read back: every field whole, the last one too.
        {"\"K1\" ; \"Huber\" ; 1,00", {"K1", "Huber", "1,00"}},
        {"\"K2\" ; \"Maier\" ; ", {"K2", "Maier"}},
        {"\"A-1\" ; \"Zange\" ;   ; 7,00", {"A-1", "Zange", "", "7,00"}},
        // A quoted ";" stays in its field; blanks inside the quotes are data, "" is a quote.
        {QStringLiteral("\"Müller; Söhne\";Graz;Österreich"),
         {QStringLiteral("Müller; Söhne"), "Graz", QStringLiteral("Österreich")}},
        {QStringLiteral("\"Müller; Co\";Wien"), {QStringLiteral("Müller; Co"), "Wien"}},
        {"1; \" a \" ;\"Er sagte \"\"ja\"\"\"", {"1", " a ", "Er sagte \"ja\""}},
        {"\"a;b\"", {"a;b"}},
        {"\"\";x", {"", "x"}},
        // A quote closed inside its line's field: the quoted part and the rest, as a spreadsheet reads it; a
        // quote inside a field, or one that closes nothing, stays as it stands.
        {"1;\"12\" Zoll;x", {"1", "12 Zoll", "x"}},
        {"1;Rohr 1/2\";x", {"1", "Rohr 1/2\"", "x"}},
        {"\"offen;x", {"\"offen", "x"}},
        {"Nr;Bezeichnung;EK;Bestand", {"Nr", "Bezeichnung", "EK", "Bestand"}},
    };
    for (const Fall& f : faelle) {
        for (const Zerlegeart art : {Zerlegeart::Kunde, Zerlegeart::Artikel}) {
            Feld().leeren();
            QString z = f.zeile;
            ZerlegeZeile(art, z, 3);
            EXPECT_EQ(zellen(3), f.zellen) << f.zeile.toStdString() << " Art " << int(art);
            EXPECT_TRUE(z.isEmpty()) << "the line is consumed";
        }
        Feld().leeren();
        QString z = f.zeile;
        ZerlegeZeileVURARE(z, 3);
        EXPECT_EQ(zellen(3), f.zellen) << f.zeile.toStdString() << " VURARE";
    }
    // Lines of 13, 14 and 15 fields: column 13 keeps its own field.
    for (const auto& [zeile, erwartet] :
         {std::pair{QStringLiteral("1;2;3;4;5;6;7;8;9;10;11;12;dreizehn"), QStringList{"dreizehn"}},
          std::pair{QStringLiteral("1;2;3;4;5;6;7;8;9;10;11;12;dreizehn;Rest"),
                    QStringList{"dreizehn", "Rest"}},
          std::pair{QStringLiteral("1;2;3;4;5;6;7;8;9;10;11;12;49,90;8;Sonderposten"),
                    QStringList{"49,90", "8", "Sonderposten"}},
          std::pair{QStringLiteral("1;2;3;4;5;6;7;8;9;10;11;12;49,90;8;Sonderposten;"),
                    QStringList{"49,90", "8", "Sonderposten"}}}) {
        Feld().leeren();
        QString lang = zeile;
        ZerlegeZeileVURARE(lang, 1);
        EXPECT_EQ(zellen(1, 20).mid(12), erwartet) << zeile.toStdString();
        EXPECT_EQ(Feld().text(12, 1), "12");
        EXPECT_TRUE(lang.isEmpty());
    }
}

TEST(Importkern, ZellenLeerOderGeschrieben) {
    Feld().leeren();
    QString z = QStringLiteral("a11;;c33;d44");
    ZerlegeZeile(Zerlegeart::Artikel, z, 0);
    EXPECT_TRUE(Feld().geschrieben(2, 0));
    EXPECT_EQ(Feld().text(2, 0), "");
    EXPECT_FALSE(Feld().geschrieben(0, 0)) << "column 0 is never written";
    EXPECT_FALSE(Feld().geschrieben(5, 0));
    EXPECT_FALSE(Feld().geschrieben(1, 7));
    // A shorter line split into the same row replaces its cells; the others stay.
    z = QStringLiteral("x11;y22");
    ZerlegeZeile(Zerlegeart::Artikel, z, 0);
    EXPECT_EQ(zellen(0), (QStringList{"x11", "y22", "c33", "d44"}));
    Feld().leeren();
    EXPECT_FALSE(Feld().geschrieben(1, 0));
    // More than 300 fields: the ones beyond column 300 are not kept.
    QStringList viele;
    for (int i = 1; i <= 305; ++i) viele << QStringLiteral("f%1").arg(i);
    z = viele.join(u';');
    ZerlegeZeile(Zerlegeart::Artikel, z, 60000);
    EXPECT_EQ(Feld().text(300, 60000), "f300");
    EXPECT_FALSE(Feld().geschrieben(301, 60000));
}

TEST(Importkern, ZeilenEndenAnCrLfCrOderLf) {
    auto zeilen = [](const QByteArray& bytes) {
        Zeilenleser l(bytes);
        QStringList r;
        while (!l.ende()) r << l.zeile();
        return r;
    };
    struct Fall {
        QByteArray bytes;
        QStringList zeilen;
    };
    const std::vector<Fall> faelle = {
        {"a;b;c\nd;e;f\n", {"a;b;c", "d;e;f"}},
        {"a;b;c\rd;e;f\r", {"a;b;c", "d;e;f"}},
        {"a\r\nb\rc\nd", {"a", "b", "c", "d"}},
        {"a\r\n\r\nb\n\nc", {"a", "", "b", "", "c"}},
        {"a\n\rb", {"a", "", "b"}},
        {"", {}},
        {"\x80 9,90\n\xe4\xf6\xfc\xdf", {QStringLiteral("€ 9,90"), QStringLiteral("äöüß")}},
        // A line break inside a quoted field stays in the field, whatever the file's line ends.
        {"\"1\";\"Zeile 1\nZeile 2\";\"x\"\n\"2\";\"y\"\n",
         {"\"1\";\"Zeile 1\nZeile 2\";\"x\"", "\"2\";\"y\""}},
        {"1;\"a\r\nb\" ;c\r\n2;d", {"1;\"a\r\nb\" ;c", "2;d"}},
        {"1; \"Er sagte \"\"ja\"\"\nund ging\";2\n3", {"1; \"Er sagte \"\"ja\"\"\nund ging\";2", "3"}},
        // The program's own export (" ; " between fields) reads line by line.
        {"\"K1\" ; \"Huber\" ; 1,00\n\"K2\" ; \"Maier\" ; \n",
         {"\"K1\" ; \"Huber\" ; 1,00", "\"K2\" ; \"Maier\" ; "}},
        // A quote inside a field, or one that nothing closes, quotes nothing.
        {"1;Rohr 1/2\";x\n2;y\n", {"1;Rohr 1/2\";x", "2;y"}},
        {"1;\"12\" Zoll;x\n2;\"offen\n3;z\n", {"1;\"12\" Zoll;x", "2;\"offen", "3;z"}},
    };
    for (const Fall& f : faelle) EXPECT_EQ(zeilen(f.bytes), f.zeilen) << f.bytes.toStdString();
}

class Zeilenreparatur : public AustauschTest {};

TEST_F(Zeilenreparatur, LfWirdCrLfUndDerTextBleibtGanz) {
    const QString pfad = schreibeBytes("lf.csv", "a;b;c\nd;e;f\n");
    ASSERT_TRUE(RepariereZeilenumbrueche(pfad));
    EXPECT_EQ(lies(pfad), QByteArray("a;b;c\r\nd;e;f\r\n"));
    Zeilenleser l(lies(pfad));
    EXPECT_EQ(l.zeile(), "a;b;c");
    EXPECT_EQ(l.zeile(), "d;e;f");
    EXPECT_TRUE(l.ende());

    // A file with CR line ends as well loses nothing behind its first CR.
    const QString gemischt = schreibeBytes("gemischt.csv", "k1;k2\r\nx;y\nz;w\n\rv\r\n\x80");
    ASSERT_TRUE(RepariereZeilenumbrueche(gemischt));
    EXPECT_EQ(lies(gemischt), QByteArray("k1;k2\r\nx;y\r\nz;w\n\rv\r\n\x80"));
    EXPECT_FALSE(RepariereZeilenumbrueche(datei("fehlt.csv")));
}

TEST_F(Zeilenreparatur, LangerKopfFragtUndRepariert) {
    QString kopf;
    for (int i = 1; i <= 300; ++i) kopf += QStringLiteral("Spalte%1;").arg(i);
    const QString pfad = schreibeDatei("lang.csv", kopf + u'\n' + QStringLiteral("1;2;3\n4;5;6\n"));
    dlg().erwarteMeldung(dialoge::Antwort::Ja, QStringLiteral("Header ist größer als 2000 Zeichen"));
    const Dateianalyse a = AnalysiereImportdatei(pfad, 2, Zerlegeart::Artikel);
    EXPECT_EQ(a.ergebnis, Dateianalyse::Ergebnis::Gelesen);
    EXPECT_EQ(a.namen.size(), 300) << "every header name";
    EXPECT_EQ(a.namen.back(), "Spalte300");
    EXPECT_EQ(a.namen.first(), "Spalte1");
    EXPECT_EQ(a.musterzeile, "4;5;6");
    EXPECT_EQ(a.werte.mid(0, 4), (QStringList{"4", "5", "6", ""}));
    EXPECT_EQ(lies(pfad).right(7), QByteArray("4;5;6\r\n")) << "repaired: CR LF line ends";
    EXPECT_EQ(dlg().aufrufe(SkriptDialoge::Art::Meldung).front().titel, "Import");

    // "Nein": the long line stays the header.
    const QString zweite = schreibeDatei("lang2.csv", kopf + u'\n' + QStringLiteral("1;2\n"));
    dlg().erwarteMeldung(dialoge::Antwort::Nein);
    const QByteArray vorher = lies(zweite);
    const Dateianalyse b = AnalysiereImportdatei(zweite, 1, Zerlegeart::Artikel);
    EXPECT_EQ(b.musterzeile, "1;2");
    EXPECT_EQ(lies(zweite), vorher) << "not repaired";
}

TEST_F(Zeilenreparatur, AnalyseMitMusterzeileUndLeeremKopfnamen) {
    const QString pfad =
        schreibeDatei("k.csv", QStringLiteral("Nr;Name;;Ort\r\n1;Anna;x;Wien\r\n2;Bert;y;Graz\r\n"));
    Dateianalyse a = AnalysiereImportdatei(pfad, 10, Zerlegeart::Kunde);
    EXPECT_EQ(a.namen, (QStringList{"Nr", "Name"})) << "an empty header name ends the list";
    EXPECT_EQ(a.musterzeile, "2;Bert;y;Graz") << "past the end the last line is the sample";
    EXPECT_EQ(a.werte, (QStringList{"2", "Bert"}));
    EXPECT_EQ(Feld().text(3, 0), "y") << "the sample replaces the header in row 0";
    EXPECT_EQ(AnalysiereImportdatei(datei("nicht.csv"), 1, Zerlegeart::Kunde).ergebnis,
              Dateianalyse::Ergebnis::DateiFehlt);
    const QString nurKopf = schreibeDatei("kopf.csv", QStringLiteral("Nr;Name;Ort\r\n"));
    a = AnalysiereImportdatei(nurKopf, 1, Zerlegeart::Kunde);
    EXPECT_FALSE(a.hatMuster);
    EXPECT_TRUE(a.werte.isEmpty());

    // LF line ends; lines that yield no field are no sample.
    const QString lf =
        schreibeDatei("lf.csv", QStringLiteral("Nr;Name;Ort\n\n;;;\n1;Anna;Wien\n\n2;Bert;Graz\n"));
    a = AnalysiereImportdatei(lf, 2, Zerlegeart::Kunde);
    EXPECT_EQ(a.namen, (QStringList{"Nr", "Name", "Ort"})) << "the last name counts";
    EXPECT_EQ(a.musterzeile, "2;Bert;Graz");
    a = AnalysiereImportdatei(lf, 1, Zerlegeart::Kunde);
    EXPECT_EQ(a.werte, (QStringList{"1", "Anna", "Wien"}));
    const QString leer = schreibeDatei("leer.csv", QStringLiteral("Nr;Name;Ort\n\n;;\n"));
    a = AnalysiereImportdatei(leer, 1, Zerlegeart::Kunde);
    EXPECT_FALSE(a.hatMuster);
    EXPECT_EQ(Feld().text(1, 0), "Nr") << "without a sample row 0 keeps the header";
}

TEST(Importkern, Exportformate) {
    // Quotes doubled, ";" and line breaks kept inside the quotes; numbers exactly as stored (the shortest
    // text that reads back as the same double).
    EXPECT_EQ(GeneriereDatensatzTXT(QStringLiteral("Meier; \"Bau\"")), "\"Meier; \"\"Bau\"\"\"");
    EXPECT_EQ(GeneriereDatensatzTXT(QStringLiteral("a\r\nb")), "\"a\r\nb\"");
    EXPECT_EQ(GeneriereDatensatzTXT(QString()), "");
    for (auto [wert, text] : {std::pair{1.0, "1,00"},
                              {1234.5, "1234,50"},
                              {-0.5, "-0,50"},
                              {0.0, ""},
                              {1234567.891, "1234567,891"},
                              {0.005, "0,005"},
                              {0.0345, "0,0345"},
                              {-1234567.89, "-1234567,89"},
                              {12345678901234.56, "12345678901234,56"},
                              {0.1 + 0.2, "0,30000000000000004"},
                              {1e-7, "0,0000001"},
                              {1e20, "100000000000000000000,00"}})
        EXPECT_EQ(GeneriereDatensatzZahl(wert), QString::fromLatin1(text)) << wert;
    EXPECT_EQ(Exportzeile({"\"a\"", "", "1,00"}), "\"a\";;1,00\r\n");
    for (auto [ein, aus] : {std::pair{"kunden", "kunden.csv"},
                            {"kunden.txt", "kunden.txt"},
                            {"kunden.csv", "kunden.csv"},
                            {"kunden.CSV", "kunden.CSV.csv"},
                            {"kunden.dat", "kunden.dat.csv"}})
        EXPECT_EQ(MitExportendung(QString::fromLatin1(ein)), QString::fromLatin1(aus));
}

TEST(Importkern, ZufallstextWieDasProgrammIhnZeigt) {
    EXPECT_EQ(Zufallstext(0.1234567f), "0,1234567");
    EXPECT_EQ(Zufallstext(0.5f), "0,5");
    EXPECT_EQ(Zufallstext(0.05f), "0,05");
    EXPECT_EQ(Zufallstext(0.01234567f), "1,234567E-02");
    EXPECT_EQ(Zufallstext(0.001234567f), "1,234567E-03");
    EXPECT_EQ(Zufallsanhang(0.1234567f), "1234567");
    EXPECT_EQ(Zufallsanhang(0.01234567f), "234567E");
    EXPECT_EQ(Zufallsanhang(0.001234567f), "234567E-03");
}

TEST_F(Zeilenreparatur, DoppelteNummernWerdenEindeutig) {
    // A generator that repeats itself: the second draw gives a number already taken.
    std::vector<float> folge = {0.25f, 0.25f, 0.75f};
    std::size_t i = 0;
    Nummernvergabe n([&] { return folge[std::min(i++, folge.size() - 1)]; });
    n.belege(QStringLiteral("A1"));
    EXPECT_EQ(n.vergib(QStringLiteral("B2")), "B2");
    EXPECT_EQ(n.vergib(QStringLiteral("a1")), "a125") << "case does not make a number another one";
    EXPECT_EQ(n.vergib(QStringLiteral("A1")), "A175") << "drawn again until unused";
    EXPECT_EQ(n.zufallstext(), "0,75");
    EXPECT_EQ(n.vergib(QString()), "75");
    // The seeded generator: two runs do not draw the same digits.
    Nummernvergabe x, y;
    QStringList ax, ay;
    for (int k = 0; k < 5; ++k) {
        ax << x.vergib(QString());
        ay << y.vergib(QString());
    }
    EXPECT_NE(ax, ay);
}

TEST(Importkern, PreiseUndAufschlagsschluessel) {
    struct Fall {
        const char* text;
        std::optional<double> wert;
    };
    for (const Fall& f : {Fall{"12.50", 12.5}, Fall{"12,50", 12.5}, Fall{"1.234,50", 1234.5},
                          Fall{"1,234.50", 1234.5}, Fall{"5", 5.0}, Fall{"0,123456", 0.1235},
                          Fall{"", std::nullopt}, Fall{"abc", std::nullopt}, Fall{"-3.5", -3.5}})
        EXPECT_EQ(Preiswert(QString::fromLatin1(f.text)), f.wert) << f.text;
    for (auto [ek, vk] : {std::pair{5.99, 24.0},
                          {6.0, 18.0},
                          {10.99, 33.0},
                          {11.0, 26.0},
                          {50.0, 120.0},
                          {90.0, 198.0},
                          {300.0, 570.0},
                          {1000.5, 1701.0},
                          {1001.0, 1602.0},
                          {0.0001, 0.0}})
        EXPECT_DOUBLE_EQ(VerkaufspreisNachSchluessel(ek), vk) << ek;
    EXPECT_EQ(Aufschlagstexte()[7], "EK > 1000,00   =   x 1,6");
}

TEST(Importkern, RtfWirdRichTextOderText) {
    const QString rtf = QStringLiteral(
        "{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl{\\f0\\fswiss Arial;}}{\\colortbl "
        ";\\red255\\green0\\blue0;}"
        "\\pard\\qc\\b Gro\\'dfe Auswahl\\b0\\par\\pard Preis \\cf1 nur\\cf0  9,90 \\u8364?\\line zweite "
        "Zeile{\\*\\generator Riched20;}\\par}");
    EXPECT_TRUE(IstRtfText(rtf));
    EXPECT_FALSE(IstRtfText(QStringLiteral("Schöner Text")));
    EXPECT_EQ(RtfAlsText(rtf), QStringLiteral("Große Auswahl\nPreis nur 9,90 €\nzweite Zeile"));
    const QString html = RtfAlsHtml(rtf);
    EXPECT_TRUE(Qt::mightBeRichText(html));
    EXPECT_FALSE(html.contains(u"\\rtf")) << "no RTF codes in what is stored";
    EXPECT_FALSE(html.contains(u"Arial;"));
    QTextDocument d;
    d.setHtml(html);
    const QTextBlock erster = d.begin();
    EXPECT_EQ(erster.text(), QStringLiteral("Große Auswahl"));
    EXPECT_EQ(erster.blockFormat().alignment() & Qt::AlignHorizontal_Mask, Qt::AlignHCenter);
    EXPECT_GE(erster.begin().fragment().charFormat().fontWeight(), QFont::Bold);
    EXPECT_TRUE(html.contains(u"#ff0000")) << "the colour of the table";
    // Cut off in the middle (a ";" of the file cut it): what is there is still read.
    EXPECT_EQ(RtfAlsText(QStringLiteral("{\\rtf1{\\fonttbl{\\f0 Arial")), "");
    EXPECT_EQ(RtfAlsText(QStringLiteral("{\\rtf1 nur \\{Text\\}")), "nur {Text}");
}

class Zeilenschreibung : public AustauschTest {};

TEST_F(Zeilenschreibung, SchreibtWieDerSatzschreiber) {
    ArtikelSatz a =
        einArtikel(QStringLiteral("Ä-1"), QStringLiteral("Größe € 5"), 3, QStringLiteral("Hüber"));
    a.lieferantbestellmenge = 2.5;  // a Long column: half to even
    a.gewicht = 0.125;
    a.lieferzeit = -3;
    a.letzteaenderung = DatumZeit::aus(QDate(2024, 3, 5), QTime(14, 7, 9));
    a.webtext = QStringLiteral("<p>Zeile 1\nZeile 2</p>");
    // The next row shares some values with it and differs in others, also back to empty and 0.
    ArtikelSatz b = a;
    b.artikelnummer = QStringLiteral("Ä-2");
    b.webtext.clear();
    b.gewicht = 0;
    b.lieferzeit = 4;
    KundeSatz k = einKunde(QStringLiteral("K-ß"), QString());
    k.steuerbareumsaetze = true;
    k.rabatt = 2.75;
    KundeSatz l = k;
    l.steuerbareumsaetze = false;
    l.firma = QStringLiteral("Zweite");
    testdaten::speichereArtikel({a, b});
    testdaten::speichereKunden({k, l});
    {
        datenbank::Verbindung v = OeffneDatenbank(Dateien::Artikel);
        Zeilenschreiber<ArtikelSatz> s(v, ArtikelTabelle::tabelle());
        s.schreibe(a);
        s.schreibe(b, &a);
        datenbank::Verbindung w = OeffneDatenbank(Dateien::Kunden);
        Zeilenschreiber<KundeSatz> t(w, KundenTabelle::tabelle());
        t.schreibe(k);
        t.schreibe(l, &k);
    }
    for (const QString& datei : {Dateien::Artikel, Dateien::Kunden}) {
        datenbank::Verbindung v = OeffneDatenbank(datei);
        datenbank::Abfrage q = v.bereite(datei == Dateien::Artikel ? u"SELECT * FROM artikel ORDER BY rowid"
                                                                   : u"SELECT * FROM kunden ORDER BY rowid");
        // Type and value of each stored column of a row.
        auto zeile = [&] {
            QStringList r;
            for (int i = 0; i < q.spaltenanzahl(); ++i)
                r << std::visit(
                    [](const auto& x) -> QString {
                        using T = std::decay_t<decltype(x)>;
                        if constexpr (std::is_same_v<T, datenbank::Null>)
                            return QStringLiteral("NULL");
                        else if constexpr (std::is_same_v<T, QString>)
                            return QStringLiteral("Text ") + x;
                        else
                            return QStringLiteral("Zahl %1 %2").arg(typeid(T).name()).arg(x);
                    },
                    q.wert(i));
            return r;
        };
        std::vector<QStringList> zeilen;
        while (q.schritt()) zeilen.push_back(zeile());
        ASSERT_EQ(zeilen.size(), 4u);
        EXPECT_EQ(zeilen[2], zeilen[0]) << datei.toStdString();
        EXPECT_EQ(zeilen[3], zeilen[1]) << datei.toStdString();
        EXPECT_NE(zeilen[1], zeilen[0]);
    }
}

TEST_F(Zeilenreparatur, GrosseDateiStueckweise) {
    // A CR as the last byte of the first piece read, its LF in the next one; a line across the next border.
    const QByteArray lang(256 * 1024 - 1, 'x');
    const QByteArray quer(300 * 1024, 'y');
    const QString pfad = schreibeBytes("gross.csv", lang + "\r\n" + quer + "\r\nEnde\xe4");
    Zeilenleser l(pfad);
    ASSERT_TRUE(l.lesbar());
    EXPECT_EQ(l.zeile().size(), lang.size());
    EXPECT_EQ(l.zeile().size(), quer.size());
    EXPECT_FALSE(l.ende());
    EXPECT_EQ(l.zeile(), QStringLiteral("Endeä"));
    EXPECT_TRUE(l.ende());
    EXPECT_FALSE(Zeilenleser(datei("fehlt.csv")).lesbar());

    // A quoted field whose line break lies in the next piece; then many lines whose quote nothing closes
    // (read in one pass, not once to the end of the file per line).
    QByteArray zitat = "1;\"" + QByteArray(256 * 1024 - 4, 'z') + "\nweiter\";2\n";
    for (int i = 0; i < 50000; ++i) zitat += "A-" + QByteArray::number(i) + ";\"12\" Zoll;3\n";
    Zeilenleser z(schreibeBytes("zitat.csv", zitat));
    EXPECT_TRUE(z.zeile().endsWith(QStringLiteral("z\nweiter\";2")));
    int n = 0;
    QString letzte;
    while (!z.ende()) {
        letzte = z.zeile();
        ++n;
    }
    EXPECT_EQ(n, 50000);
    EXPECT_EQ(letzte, QStringLiteral("A-49999;\"12\" Zoll;3"));
}
