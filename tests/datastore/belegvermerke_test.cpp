/*
 * Tests for how print, email, dunning, archiving and shipping notes are recorded on documents in
 * the zavevoz table. Each test starts from a freshly created table, writes rows with beleg, calls
 * the function under test and reads back the first row for the number through zeile. History text
 * is checked against whole-string patterns built from Zeit. Some tests also keep a working copy in
 * the program state through arbeit and ladeArbeit, to check where the stored row and the in-memory
 * record agree and where they part.
 */
#include "datastore/belegvermerke.h"

#include <QDate>
#include <QRegularExpression>

#include "core/datensaetze.h"
#include "core/programmzustand.h"
#include "datastore/aktion.h"
#include "datastore/datenbankdateien.h"
#include "datastore/satzzugriff.h"
#include "datastore/schema.h"
#include "support/fixture.h"
#include "support/mitternacht.h"

namespace {

// Matches a stamp such as "05.03.2024 09:00:00": two-digit day and month, a four-digit year, then
// hh:mm:ss. Some patterns wrap it in a capture group so that a later part can demand the same
// stamp through \1.
const QString Zeit = QStringLiteral("\\d\\d\\.\\d\\d\\.\\d{4} \\d\\d:\\d\\d:\\d\\d");

// Anchors the pattern at both ends, so the whole history must match; an extra trailing line makes
// it fail.
bool passt(const QString& text, const QString& muster) {
    return QRegularExpression(QStringLiteral("^") + muster + QStringLiteral("$")).match(text).hasMatch();
}

class BelegvermerkeTest : public ZavevozTest {
  protected:
    // The base fixture's setup runs first, then a new documents database is created, so no rows
    // carry over between tests.
    void SetUp() override {
        ZavevozTest::SetUp();
        ErstelleZavevozDatenbank();
    }
    // Every row gets a gross total of 120 and a first dunning date of 2 January 2020; later checks
    // rely on both values. Calling it twice with one number adds a second row rather than
    // replacing the first, as the tests for O'B show.
    void beleg(const QString& nummer, const QString& historie = {}, qint16 aktiv = 0) {
        ZavevozSatz b;
        b.auftragsnummer = nummer;
        b.beleghistory = historie;
        b.aktiv = aktiv;
        b.bruttobetrag = 120;
        b.mahndatum1 = DatumZeit::aus(QDate(2020, 1, 2));
        datenbank::Verbindung v = OeffneDatenbank(Dateien::Zavevoz);
        satzzugriff::Satzschreiber<ZavevozSatz>(v, *Katalogdatei(Dateien::Zavevoz).tabelle(u"zavevoz"))
            .schreibe(b);
    }
    // The first row of the number.
    ZavevozSatz zeile(const QString& nummer) {
        datenbank::Verbindung v = OeffneDatenbank(Dateien::Zavevoz);
        datenbank::Abfrage a =
            v.bereite(u"SELECT * FROM zavevoz WHERE auftragsnummer = ? ORDER BY rowid LIMIT 1");
        a.binde(1, nummer);
        ZavevozSatz b;
        // If no row has the number, the default-constructed record is returned instead of an
        // error.
        if (a.schritt()) satzzugriff::Satzleser<ZavevozSatz>(a).lies(a, b);
        return b;
    }
    qint64 zeilen() {
        datenbank::Verbindung v = OeffneDatenbank(Dateien::Zavevoz);
        return std::get<qint64>(*v.einzelwert(u"SELECT count(*) FROM zavevoz"));
    }
    // Returns a reference into the program state's map, so ladeArbeit replaces the working
    // document held there.
    ZavevozSatz& arbeit() { return zustand().GeladeneAuftraege[100000]; }
    void ladeArbeit(const QString& nummer) { arbeit() = zeile(nummer); }
};

}  // namespace

TEST_F(BelegvermerkeTest, GedrucktUndGemailtInSpeicherUndZeile) {
    beleg("RE-1");
    ladeArbeit("RE-1");
    arbeit().email = "x@y.at";
    // With both flags at 1, a printed line and an emailed line are appended. Both carry the same
    // stamp (the \1 in the pattern), the address from the working copy and the subject passed
    // here.
    VermerkeDruckUndEmail(1, 1, "RE-1");
    const QString muster =
        QStringLiteral("\r\ngedruckt am (%1)\r\ngemailt am \\1 an x@y\\.at Betreff: RE-1").arg(Zeit);
    EXPECT_TRUE(passt(arbeit().beleghistory, muster)) << arbeit().beleghistory.toStdString();
    EXPECT_TRUE(arbeit().gedruckt.ja());
    EXPECT_TRUE(arbeit().geemailt.ja());
    const ZavevozSatz z = zeile("RE-1");
    EXPECT_EQ(z.beleghistory, arbeit().beleghistory);
    EXPECT_TRUE(z.gedruckt.ja());
    EXPECT_TRUE(z.geemailt.ja());
    EXPECT_DOUBLE_EQ(ZahlVon(z.bruttobetrag), 120);
}

TEST_F(BelegvermerkeTest, FlaggenEinzelnLeerOderAus) {
    beleg("RE-2", "\r\nangelegt");
    ladeArbeit("RE-2");
    // Neither the 0/0 call nor the 2/-1 call changes the row or the working copy; the next check
    // compares the two as wholes.
    VermerkeDruckUndEmail(0, 0, "egal");
    VermerkeDruckUndEmail(2, -1, "egal");
    EXPECT_EQ(zeile("RE-2"), arbeit());
    EXPECT_EQ(arbeit().beleghistory, "\r\nangelegt");

    VermerkeDruckUndEmail(0, 1, "");  // empty address and subject are joined as they are
    EXPECT_TRUE(passt(zeile("RE-2").beleghistory,
                      QStringLiteral("\r\nangelegt\r\ngemailt am %1 an  Betreff: ").arg(Zeit)));
    EXPECT_FALSE(zeile("RE-2").gedruckt.ja());
    EXPECT_FALSE(arbeit().gedruckt.ja());
    EXPECT_TRUE(arbeit().geemailt.ja());

    // When the working copy's number has no row, the call leaves the copy unchanged and adds no
    // row.
    arbeit().auftragsnummer = "fehlt";
    const ZavevozSatz vorher = arbeit();
    VermerkeDruckUndEmail(1, 1, "x");
    EXPECT_EQ(arbeit(), vorher);
    EXPECT_EQ(zeilen(), 1);
}

TEST_F(BelegvermerkeTest, ZwischendurchGespeicherteZeilenBleiben) {
    beleg("RE-3", "\r\nangelegt");
    ladeArbeit("RE-3");
    // The reminder is written to the stored row only. The print note that follows keeps that line
    // in the row, while the working copy, which never saw the reminder, lacks it.
    VermerkeMahnung("RE-3", 1);  // written while the working document is held
    VermerkeDruckUndEmail(1, 0, "");
    const QString gespeichert = zeile("RE-3").beleghistory;
    EXPECT_TRUE(
        passt(gespeichert,
              QStringLiteral("\r\nangelegt\r\nMahnung mit Mahnstufe 1 am %1\r\ngedruckt am %1").arg(Zeit)))
        << gespeichert.toStdString();
    EXPECT_TRUE(passt(arbeit().beleghistory, QStringLiteral("\r\nangelegt\r\ngedruckt am %1").arg(Zeit)));
}

// Step 1 sets the first dunning date to today. Step 2 sets the second date and keeps the old first
// one. Steps 3 and 5 both set the third date, but the status stores the step as given, so it is 5
// in the last case.
TEST_F(BelegvermerkeTest, Mahnstufen) {
    const QString heute = DatumZeit::heute().iso();
    const QString alt = DatumZeit::aus(QDate(2020, 1, 2)).iso();
    struct Fall {
        qint16 stufe;
        QString d1, d2, d3;
    };
    for (const Fall& f : {Fall{1, heute, "", ""}, Fall{2, alt, heute, ""}, Fall{3, alt, "", heute},
                          Fall{5, alt, "", heute}}) {
        const QString nummer = QStringLiteral("M-%1").arg(f.stufe);
        beleg(nummer, "\r\nalt");
        VermerkeMahnung(nummer, f.stufe);
        const ZavevozSatz z = zeile(nummer);
        auto iso = [](DatumZeit d) { return d.istNull() ? QString() : d.iso(); };
        EXPECT_EQ(iso(z.mahndatum1), f.d1) << f.stufe;
        EXPECT_EQ(iso(z.mahndatum2), f.d2) << f.stufe;
        EXPECT_EQ(iso(z.mahndatum3), f.d3) << f.stufe;
        EXPECT_EQ(z.mahnstatus, f.stufe);
        EXPECT_TRUE(passt(z.beleghistory,
                          QStringLiteral("\r\nalt\r\nMahnung mit Mahnstufe %1 am %2").arg(f.stufe).arg(Zeit)))
            << z.beleghistory.toStdString();
    }
    // For an unknown number the reminder throws Inzwischengeaendert, while setting active and
    // archiving return quietly; none of the three adds a row.
    const qint64 anzahl = zeilen();
    EXPECT_THROW(VermerkeMahnung("fehlt", 2), Inzwischengeaendert);
    SetzeZavevozAktiv("fehlt");
    ArchiviereZavevoz("fehlt", 1, "");
    EXPECT_EQ(zeilen(), anzahl);
}

// A reminder noted while midnight passes between any two readings of the clock: its date and its history line
// are of one day; so are the archive mark's line and the paid date of an archived invoice.
TEST_F(BelegvermerkeTest, MahnungUndArchivUeberMitternachtSindEinTag) {
    beleg("M-1");
    beleg("A-1");
    Mitternachtsuhr uhr;
    VermerkeMahnung("M-1", 1);
    const ZavevozSatz m = zeile("M-1");
    EXPECT_TRUE(m.beleghistory.endsWith("am " + m.mahndatum1.deutschDatum() + " 23:59:59"))
        << m.beleghistory.toStdString() << " " << m.mahndatum1.deutschDatum().toStdString();
    ArchiviereBezahlteRechnung("A-1", "Barzahlung", 120, 0);
    const ZavevozSatz a = zeile("A-1");
    EXPECT_TRUE(a.beleghistory.contains(a.zahldatum.deutschDatum() + " 23:59:59"))
        << a.beleghistory.toStdString();
    // The expected day is the day of the clock's last reading, joined with the fixed 23:59:59
    // stamp.
    ArchiviereZavevoz("M-1", 1, QString());
    EXPECT_TRUE(zeile("M-1").beleghistory.endsWith(
        "archiviert am " + uhr.tag(uhr.lesungen() - 1).toString("dd.MM.yyyy") + " 23:59:59"));
}

// An archived invoice keeps the paid date another program stored in its own way; where no day stands (none,
// the zero date, a text that is no date) it gets today's.
TEST_F(BelegvermerkeTest, ArchivierenSetztDasZahldatumNurWoKeinTagSteht) {
    struct Fall {
        const char* gespeichert;
        const char* danach;  // nullptr: today's date
    };
    // Values that hold a day stay exactly as stored, including the short form and ISO text with an
    // offset. NULL, the empty text, 1899-12-30 in both notations and non-date text are replaced
    // with today.
    const Fall faelle[] = {
        {"05.03.2024 09:00:00", "05.03.2024 09:00:00"},
        {"1.3.26", "1.3.26"},
        {"2024-03-05T09:00:00.5+01:00", "2024-03-05T09:00:00.5+01:00"},
        {nullptr, nullptr},
        {"", nullptr},
        {"1899-12-30T00:00:00", nullptr},
        {"30.12.1899", nullptr},
        {"kein Datum", nullptr},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.gespeichert ? f.gespeichert : "NULL");
        beleg("Z-1");
        datenbank::Verbindung v = OeffneDatenbank(Dateien::Zavevoz);
        v.fuehreAus(u"UPDATE zavevoz SET zahldatum = ?",
                    {f.gespeichert ? datenbank::Wert(QString::fromUtf8(f.gespeichert)) : datenbank::Null{}});
        ArchiviereBezahlteRechnung("Z-1", "Barzahlung", 120, 0);
        const QString jetzt = std::get<QString>(*v.einzelwert(u"SELECT zahldatum FROM zavevoz"));
        if (f.danach)
            EXPECT_EQ(jetzt, QString::fromUtf8(f.danach));
        else
            EXPECT_EQ(DatumZeit::ausIso(jetzt).datum(), DatumZeit::heute().datum()) << jetzt.toStdString();
        // Clearing the table makes the next case's row the only one, so the unfiltered UPDATE
        // touches just that row.
        v.fuehreAus(u"DELETE FROM zavevoz");
    }
}

// A NULL history is taken as empty, so the reminder line becomes the first line of the history.
TEST_F(BelegvermerkeTest, HistorieOhneWertNimmtDieZeileAuf) {
    beleg("RE-N");
    {
        datenbank::Verbindung v = OeffneDatenbank(Dateien::Zavevoz);
        v.fuehreAus(u"UPDATE zavevoz SET beleghistory = NULL");
    }
    VermerkeMahnung("RE-N", 2);
    // A non-empty text is appended as it is, in place of the "archiviert am" line.
    ArchiviereZavevoz("RE-N", 2, "Text");
    EXPECT_TRUE(passt(zeile("RE-N").beleghistory,
                      QStringLiteral("\r\nMahnung mit Mahnstufe 2 am %1\r\nText").arg(Zeit)));
}

TEST_F(BelegvermerkeTest, ArchivierenUndWiederOeffnen) {
    beleg("B-1", "\r\na", 1);
    beleg("O'B", "\r\nb", 0);
    beleg("O'B", "\r\nzweite Zeile", 0);

    // B-1 is already active 1 and stays so; with an empty text the archive line gets a stamp.
    ArchiviereZavevoz("B-1", 2, "");
    ZavevozSatz z = zeile("B-1");
    EXPECT_EQ(z.aktiv, 1);
    EXPECT_TRUE(passt(z.beleghistory, QStringLiteral("\r\na\r\narchiviert am %1").arg(Zeit)));

    // The number holds an apostrophe and belongs to two rows. Only the first row gets aktiv 1 and
    // the given text, and the next check shows that the second row keeps its history.
    ArchiviereZavevoz("O'B", 1, "Wareneingang vollständig");
    z = zeile("O'B");
    EXPECT_EQ(z.aktiv, 1);
    EXPECT_EQ(z.beleghistory, "\r\nb\r\nWareneingang vollständig");
    {
        datenbank::Verbindung v = OeffneDatenbank(Dateien::Zavevoz);
        EXPECT_EQ(
            std::get<QString>(*v.einzelwert(u"SELECT beleghistory FROM zavevoz ORDER BY rowid DESC LIMIT 1")),
            "\r\nzweite Zeile");
    }

    // Only aktiv returns to 0; the history is left as archiving wrote it.
    SetzeZavevozAktiv("O'B");
    z = zeile("O'B");
    EXPECT_EQ(z.aktiv, 0);
    EXPECT_EQ(z.beleghistory, "\r\nb\r\nWareneingang vollständig");
}

TEST_F(BelegvermerkeTest, VersandinfoNurDieseSpalte) {
    beleg("O'B", "\r\nb");
    beleg("O'B", "\r\nzweite Zeile");
    // The lower-case number still finds "O'B", and only freifeld2 of the first row changes, as the
    // following checks show. A missing number returns false and adds no row.
    EXPECT_TRUE(SetzeVersandinfo("o'b", "https://track.example/1"));
    const ZavevozSatz z = zeile("O'B");
    EXPECT_EQ(z.freifeld2, "https://track.example/1");
    EXPECT_EQ(z.beleghistory, "\r\nb");
    EXPECT_EQ(ZahlVon(z.bruttobetrag), 120);
    datenbank::Verbindung v = OeffneDatenbank(Dateien::Zavevoz);
    EXPECT_EQ(std::get<QString>(*v.einzelwert(u"SELECT freifeld2 FROM zavevoz ORDER BY rowid DESC LIMIT 1")),
              "")
        << "the first row of the number only";
    EXPECT_FALSE(SetzeVersandinfo("fehlt", "x"));
    EXPECT_EQ(std::get<qint64>(*v.einzelwert(u"SELECT count(*) FROM zavevoz")), 2) << "no row is added";
}

TEST_F(BelegvermerkeTest, BezahltesWortStattZahlWirdNichtGemahnt) {
    // What was paid stored as "siehe Beleg", or the total of a document without positions stored as
    // "zwölf": the paid state cannot be told, so no dunning step is noted (refused naming the value).
    beleg("RE-W");
    datenbank::Verbindung v = OeffneDatenbank(Dateien::Zavevoz);
    // A payment stored as text that is no number stops the reminder with
    // satzzugriff::KeineZahlGespeichert, whose message names the value, the column and the number;
    // the status stays 0.
    v.fuehreAus(u"UPDATE zavevoz SET abschlag = 'siehe Beleg' WHERE auftragsnummer = 'RE-W'");
    try {
        VermerkeMahnung("RE-W", 2);
        ADD_FAILURE() << "dunned on a payment that is no number";
    } catch (const satzzugriff::KeineZahlGespeichert& k) {
        EXPECT_TRUE(k.text().contains(QStringLiteral("„siehe Beleg“ in „abschlag“ des Belegs RE-W")))
            << k.text().toStdString();
    }
    EXPECT_EQ(zeile("RE-W").mahnstatus, 0);
    // The same happens for the gross total once the payment is a number again.
    v.fuehreAus(u"UPDATE zavevoz SET abschlag = 0, bruttobetrag = 'zwölf' WHERE auftragsnummer = 'RE-W'");
    try {
        VermerkeMahnung("RE-W", 2);
        ADD_FAILURE() << "dunned on a total that is no number";
    } catch (const KeineZahlGespeichert& k) {
        EXPECT_TRUE(k.text().contains(QStringLiteral("„zwölf“ in „bruttobetrag“ des Belegs RE-W")))
            << k.text().toStdString();
    }
    EXPECT_EQ(zeile("RE-W").mahnstatus, 0);
    // A total written with a decimal comma is read as a number, so step 2 is recorded.
    v.fuehreAus(u"UPDATE zavevoz SET bruttobetrag = '120,00' WHERE auftragsnummer = 'RE-W'");
    VermerkeMahnung("RE-W", 2);
    EXPECT_EQ(zeile("RE-W").mahnstatus, 2);
}
