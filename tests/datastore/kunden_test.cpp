/*
 * Tests the customer store: loading into zustand().GeladeneKunden, whose slots 1 to 49999 hold the
 * list and slot 50000 the working customer; searching, counting, finding the next customer number,
 * saving the loaded customers, changing single rows, and rows with rowid 0 or below. Each test
 * starts from a new customers file made in SetUp. schreibe writes records through the
 * Satzschreiber, nummernInDatei reads the file's numbers in rowid order, geladeneNummern reads the
 * list slots, and arbeit reads slot 50000.
 */
#include "datastore/kunden.h"

#include <QFile>
#include <QRegularExpression>

#include "core/datensaetze.h"
#include "core/programmzustand.h"
#include "datastore/datenbankdateien.h"
#include "datastore/satzzugriff.h"
#include "support/fixture.h"

namespace {

KundeSatz kunde(const QString& nummer, const QString& firma = {}, qint16 lieferant = 0) {
    KundeSatz k;
    k.kundennummer = nummer;
    // An empty firma becomes "Firma " plus the number, which expectations such as "Firma A" rely
    // on.
    k.firma = firma.isEmpty() ? QStringLiteral("Firma ") + nummer : firma;
    k.istlieferant = lieferant;
    return k;
}

class KundenTest : public ZavevozTest {
  protected:
    void SetUp() override {
        ZavevozTest::SetUp();
        ErstelleKundenDatenbank();
    }
    void schreibe(const std::vector<KundeSatz>& saetze) {
        datenbank::Verbindung v = OeffneDatenbank(Dateien::Kunden);
        satzzugriff::Satzschreiber<KundeSatz> s(v, KundenTabelle::tabelle());
        for (const KundeSatz& k : saetze) s.schreibe(k);
    }
    QStringList nummernInDatei() {
        datenbank::Verbindung v = OeffneDatenbank(Dateien::Kunden);
        datenbank::Abfrage a = v.bereite(u"SELECT kundennummer FROM kunden ORDER BY rowid");
        QStringList r;
        while (a.schritt()) r << a.text(0);
        return r;
    }
    QStringList geladeneNummern() {
        QStringList r;
        const auto& g = std::as_const(zustand().GeladeneKunden);
        // The list runs from slot 1 to AnzahlKunden and stops before slot 50000, which is the
        // working customer's.
        for (int i = 1; i <= zustand().AnzahlKunden && i < 50000; ++i) r << g[i].kundennummer;
        return r;
    }
    const KundeSatz& arbeit() { return std::as_const(zustand().GeladeneKunden)[50000]; }
};

}  // namespace

TEST_F(KundenTest, DieDreiLademodi) {
    schreibe({kunde("10005", "Huber"), kunde("L1", "Erster", 1), kunde("L2", "Zweiter", 1),
              kunde("L3", "Dritter", 1), kunde("O'Brien", "Irland")});
    const Kundenfilter lieferanten = Kundenfilter().gleich(u"istlieferant", 1);

    LadeKunden(Kundenfilter(), "");
    EXPECT_EQ(geladeneNummern(), QStringList({"10005", "L1", "L2", "L3", "O'Brien"}));

    // A load by number sets the count to 49999 and leaves slot 1 empty; only slot 50000 gets the
    // customer.
    LadeKunden(lieferanten, "10005");  // by number: the filter is ignored
    EXPECT_EQ(arbeit().firma, "Huber");
    EXPECT_EQ(zustand().AnzahlKunden, 49999);
    EXPECT_TRUE(std::as_const(zustand().GeladeneKunden)[1].kundennummer.isEmpty());

    // With KundenFilterModus the filter applies: of the three suppliers, the working customer ends
    // as L3, the last one written.
    LadeKunden(lieferanten, KundenFilterModus);
    EXPECT_EQ(arbeit().kundennummer, "L3");
    EXPECT_EQ(zustand().AnzahlKunden, 49999);
    EXPECT_TRUE(std::as_const(zustand().GeladeneKunden)[1].kundennummer.isEmpty());

    // A number with an apostrophe is found like any other.
    LadeKunden(Kundenfilter(), "O'Brien");
    EXPECT_EQ(arbeit().firma, "Irland");
    LadeKunden(Kundenfilter(), "99");
    EXPECT_TRUE(arbeit().kundennummer.isEmpty());

    // Sorted by firma, descending: Zweiter, Erster, Dritter; the limit of 2 keeps L2 and L1.
    LadeKunden(Kundenfilter(lieferanten).sortiere(u"firma", true).begrenze(2), "");
    EXPECT_EQ(geladeneNummern(), QStringList({"L2", "L1"}));
    EXPECT_TRUE(arbeit().kundennummer.isEmpty());
}

TEST_F(KundenTest, SucheUeberMehrereSpaltenWoertlich) {
    KundeSatz a = kunde("1", "MÜLLER GmbH"), b = kunde("2", "Meier"), c = kunde("3", "100% Bio");
    b.ort = "Müllendorf";
    schreibe({a, b, c, kunde("4", "1000 Ideen")});
    auto suche = [&](const QString& text) {
        LadeKunden(Kundenfilter().enthaelt({u"firma", u"ort"}, text), "");
        return geladeneNummern();
    };
    // "müll" matches "MÜLLER GmbH" in firma and "Müllendorf" in ort, so case is ignored beyond
    // ASCII and both columns are searched.
    EXPECT_EQ(suche("müll"), QStringList({"1", "2"}));
    // "%" is matched literally; as a wildcard "100%" would also match "1000 Ideen".
    EXPECT_EQ(suche("100%"), QStringList({"3"}));
    EXPECT_EQ(suche("'; DELETE FROM kunden; --"), QStringList());
    // The text shaped like SQL found nothing and deleted nothing: all 4 rows remain.
    EXPECT_EQ(nummernInDatei().size(), 4);
}

TEST_F(KundenTest, LeereTabelleUndVolleListe) {
    LadeKunden(Kundenfilter(), "");
    EXPECT_EQ(zustand().AnzahlKunden, 0);
    EXPECT_TRUE(arbeit().kundennummer.isEmpty());

    {
        datenbank::Verbindung v = OeffneDatenbank(Dateien::Kunden);
        // Inserts K1 to K50002 in one statement.
        v.fuehreAus(
            u"WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 50002) "
            u"INSERT INTO kunden (kundennummer) SELECT 'K' || i FROM n");
    }
    // The list holds 49999 and counts the rest; the working element is never the list's.
    zustand().GeladeneKunden[50000] = kunde("bearbeitet");
    // 49999 rows loaded of 50002 that match.
    EXPECT_EQ(LadeKunden(Kundenfilter(), ""), (Listenumfang{49999, 50002}));
    EXPECT_EQ(zustand().AnzahlKunden, 49999);
    EXPECT_EQ(std::as_const(zustand().GeladeneKunden)[49999].kundennummer, "K49999");
    EXPECT_TRUE(arbeit().kundennummer.isEmpty());
    // A selection that fits is not cut; the reader of exports takes every row.
    EXPECT_EQ(LadeKunden(Kundenfilter().enthaelt({u"kundennummer"}, u"K5000"), ""), (Listenumfang{4, 4}));
    QStringList gelesen;
    LiesKunden(Kundenfilter().sortiere(u"kundennummer", true),
               [&](const KundeSatz& k) { gelesen << k.kundennummer; });
    EXPECT_EQ(gelesen.size(), 50002);
    // Sorted descending as text, "K9999" comes before "K50002", so it is first.
    EXPECT_EQ(gelesen.front(), "K9999");
}

TEST_F(KundenTest, AbgelehnteAbfrageMeldetSichUndLaesstLeer) {
    schreibe({kunde("1")});
    LadeKunden(Kundenfilter(), "");
    zustand().GeladeneKunden[50000] = kunde("alt");
    dlg().erwarteMeldung(dialoge::Antwort::OK, "Ausnahmefehler. Bitte starten Sie Tovik Deduziz neu!\n");
    LadeKunden(Kundenfilter().bedingung(QStringLiteral("nichtda = ?"), {1}), "");
    const QString text = dlg().aufzeichnung().back().text;
    EXPECT_TRUE(text.contains("nichtda")) << text.toStdString();
    // The message carries the engine's error and, between blank lines, the statement that failed.
    EXPECT_TRUE(text.contains("\n\nSELECT * FROM kunden WHERE (nichtda = ?)\n\n")) << text.toStdString();
    EXPECT_TRUE(text.endsWith("Bitte übermitteln Sie dem Support einen Screenshot dieser Fehlermeldung!"));
    EXPECT_EQ(zustand().AnzahlKunden, 0);
    EXPECT_TRUE(arbeit().kundennummer.isEmpty());
    // After the failure both the list and the working customer are empty.
    EXPECT_TRUE(std::as_const(zustand().GeladeneKunden)[1].kundennummer.isEmpty());
}

TEST_F(KundenTest, NaechsteKundennummer) {
    struct Fall {
        qint32 beginn;
        QStringList nummern;
        QString erwartet;
    };
    // Expected results: an empty file gives the start itself; 9999, 10010, 10005 and A17 give
    // 10011; a 20-digit number is passed over while " 12000 " counts despite its spaces; "10.500",
    // "10500,0" and "1,2e4" are not numbers here.
    const Fall faelle[] = {
        {10000, {}, "10000"},
        {10000, {"9999", "10010", "10005", "A17"}, "10011"},
        {10000, {"500", "A17"}, ""},
        {10000, {"99999", "100000", "10010"}, "100001"},
        {10000, {" 12000 ", "99999999999999999999"}, "12001"},
        {500, {"O'Brien", "500"}, "501"},
        // Not plain whole numbers: never 10500, 10501 or 12000.
        {10000, {"10.500", "10500,0", "1,2e4", "10010"}, "10011"},
    };
    for (const Fall& f : faelle) {
        QFile::remove(datei(Dateien::Kunden));
        // The file is removed and forgotten, then made anew, so each case starts empty.
        VergissDatenbank(Dateien::Kunden);
        ErstelleKundenDatenbank();
        std::vector<KundeSatz> saetze;
        for (const QString& n : f.nummern) saetze.push_back(kunde(n));
        schreibe(saetze);
        zustand().NummernkreisKunden = f.beginn;
        EXPECT_EQ(HoleNaechsteKundennummer(), f.erwartet) << nummernInDatei().join("|").toStdString();
    }
    QFile::remove(datei(Dateien::Kunden));
    // With no file, the lookup throws instead of returning a number.
    EXPECT_THROW(HoleNaechsteKundennummer(), datenbank::Fehler);
}

TEST_F(KundenTest, SpeichernHaengtAnUndSetztDieDaten) {
    schreibe({kunde("1")});
    auto& k = zustand().GeladeneKunden;
    k[1] = kunde("2");
    k[2] = kunde("2", "Doppelt");
    k[3] = kunde("");
    k[4] = kunde("4");
    k[4].anlagedatum = "01.01.2000";
    k[4].steuerbareumsaetze = true;
    k[4].rabatt = 2.5;
    k[50000] = kunde("W");
    SpeichereAlleKunden();
    // The row with an empty number is skipped, the duplicate "2" is kept, and slot 50000 is saved
    // after the list, all appended behind the "1" already there.
    EXPECT_EQ(nummernInDatei(), QStringList({"1", "2", "2", "4", "W"}));

    LadeKunden(Kundenfilter(), "4");
    const QRegularExpression jetzt(QStringLiteral("^\\d\\d\\.\\d\\d\\.\\d{4} \\d\\d:\\d\\d:\\d\\d$"));
    // The given anlagedatum "01.01.2000" is replaced by the time of saving, and letzteaenderung
    // gets the same value.
    EXPECT_TRUE(jetzt.match(arbeit().anlagedatum).hasMatch()) << arbeit().anlagedatum.toStdString();
    EXPECT_EQ(arbeit().letzteaenderung, arbeit().anlagedatum);
    EXPECT_TRUE(arbeit().steuerbareumsaetze);
    EXPECT_DOUBLE_EQ(ZahlVon(arbeit().rabatt), 2.5);

    // The load by number left only the working customer. A file gone meanwhile is reported, never made anew
    // and empty; a file never there is made first.
    QFile::remove(datei(Dateien::Kunden));
    EXPECT_THROW(SpeichereAlleKunden(), datenbank::Fehler);
    EXPECT_FALSE(QFile::exists(datei(Dateien::Kunden)));
    VergissDatenbank(Dateien::Kunden);
    SpeichereAlleKunden();
    // The load by number left only the working customer "4", so only it is saved into the new
    // file.
    EXPECT_EQ(nummernInDatei(), QStringList({"4"}));
}

TEST_F(KundenTest, EinzelneZeilenAendern) {
    KundeSatz a = kunde("A"), b = kunde("A", "Zweite"), c = kunde("O'C");
    a.telefon = b.telefon = "alt";
    schreibe({a, b, c});
    SetzeKundenumsatz("A", 1234.5);
    SetzeKundenTelefon("A", "01 234", "", "fax");
    SetzeKundenumsatz("O'C", 7);
    SetzeKundenumsatz("fehlt", 1);
    SetzeKundenTelefon("fehlt", "1", "2", "3");
    {
        datenbank::Verbindung v = OeffneDatenbank(Dateien::Kunden);
        datenbank::Abfrage q = v.bereite(
            u"SELECT kundennummer, firma, gesamtumsatz, telefon, telefon2, telefax FROM kunden ORDER BY "
            u"rowid");
        QStringList zeilen;
        while (q.schritt())
            zeilen << QStringLiteral("%1|%2|%3|%4|%5|%6")
                          .arg(q.text(0), q.text(1), QString::number(q.zahl(2)), q.text(3), q.text(4),
                               q.text(5));
        // Only the first row with number "A" changed, the empty telefon2 was written as empty, and
        // "fehlt" changed nothing.
        EXPECT_EQ(zeilen,
                  QStringList({"A|Firma A|1234.5|01 234||fax", "A|Zweite|0|alt||", "O'C|Firma O'C|7|||"}));
    }

    EXPECT_TRUE(LoescheKunde("A"));
    EXPECT_TRUE(LoescheKunde("O'C"));
    // Each call removes one row: the second "A" row stays.
    EXPECT_FALSE(LoescheKunde("fehlt")) << "deleted meanwhile elsewhere";
    EXPECT_EQ(nummernInDatei(), QStringList({"A"}));

    QFile::remove(datei(Dateien::Kunden));
    EXPECT_THROW(LoescheKunde("A"), datenbank::Fehler);
    EXPECT_THROW(SetzeKundenumsatz("A", 1), datenbank::Fehler);
    // Neither the delete nor the update made a new file.
    EXPECT_FALSE(QFile::exists(datei(Dateien::Kunden)));
}

// Rows another program wrote with rowid 0 and a negative rowid are rows like any: found by their number, the
// own row when edited, another's number when taken.
TEST_F(KundenTest, ZeilenMitRowidNullUndNegativ) {
    {
        datenbank::Verbindung v = OeffneDatenbank(Dateien::Kunden);
        v.fuehreAus(u"INSERT INTO kunden (rowid, kundennummer, firma) VALUES (0, 'K0', 'Null')");
        v.fuehreAus(u"INSERT INTO kunden (rowid, kundennummer, firma) VALUES (-5, 'K5', 'Minus')");
    }
    EXPECT_TRUE(IstKundennummerVergeben("K0", ""));
    EXPECT_TRUE(IstKundennummerVergeben("K5", ""));
    // A number counts as taken unless it is the customer's own, passed as the second argument.
    EXPECT_FALSE(IstKundennummerVergeben("K0", "K0")) << "its own row";
    EXPECT_FALSE(IstKundennummerVergeben("K5", "K5")) << "its own row";
    EXPECT_TRUE(IstKundennummerVergeben("K5", "K0"));

    // Edited under its own number: the row itself is changed, nothing appended.
    EXPECT_EQ(SpeichereKunde(kunde("K0", "Null neu"), "K0", true), Kundenspeicherung::Gespeichert);
    // Another's number taken: refused.
    EXPECT_EQ(SpeichereKunde(kunde("K0", "Doppelt"), "K5", true), Kundenspeicherung::NummerVergeben);
    EXPECT_EQ(SpeichereKunde(kunde("K5", "Doppelt"), "", false), Kundenspeicherung::NummerVergeben);
    // Renumbered: the row keeps its rowid.
    EXPECT_EQ(SpeichereKunde(kunde("K6", "Minus neu"), "K5", true), Kundenspeicherung::Gespeichert);
    datenbank::Verbindung v = OeffneDatenbank(Dateien::Kunden);
    datenbank::Abfrage a = v.bereite(u"SELECT rowid, kundennummer, firma FROM kunden ORDER BY rowid");
    QStringList zeilen;
    while (a.schritt()) zeilen << QStringLiteral("%1|%2|%3").arg(a.ganz(0)).arg(a.text(1), a.text(2));
    // K6 keeps rowid -5, and no row was appended.
    EXPECT_EQ(zeilen, QStringList({"-5|K6|Minus neu", "0|K0|Null neu"}));
}
