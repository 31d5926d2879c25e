/*
 * Tests for the document store: headers and positions are saved from the program state, loaded
 * back into it, and checked against the database with direct SQL. Loading by number fills the
 * working slot 100000, while a list load fills slots from 1 and sets AnzahlAuftraege. Belegfilter
 * supplies conditions, sorting and limits, and the "maxlist" setting cuts the main list to its
 * newest rows. Further cases cover dates written in many notations, amounts in fractions of a
 * cent, words in number columns, and a failure partway through a save. The fixture builds records
 * with fixed values and resets the save hook after each test.
 */
#include "datastore/belege.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QSet>
#include <QTime>

#include <algorithm>
#include <functional>
#include <stdexcept>

#include "core/datensaetze.h"
#include "core/einstellungsspeicher.h"
#include "core/programmzustand.h"
#include "datastore/datenbankdateien.h"
#include "platform/einstellungen.h"
#include "support/fixture.h"
#include "support/sqlcipherschale.h"
#include "support/testdaten.h"

namespace {

// Fixture shared by every test here. Its helpers build records with known values, save them
// through the same global state the program uses, and read the loaded list or the position slots
// back as number lists.
class BelegeTest : public ZavevozTest {
  protected:
    // The hook is cleared before the base teardown runs, so a throwing hook set by one test cannot
    // break saves in the tests after it.
    void TearDown() override {
        belegspeicher::setzeHaken({});
        ZavevozTest::TearDown();
    }

    // tag sets the day of the month of the order date, so a higher tag means a later document. The
    // amounts are fixed at 120 gross, 100 net and 40 earnings, which lets a loaded record be
    // compared whole with the one saved.
    static ZavevozSatz beleg(const QString& nummer, int tag = 1, qint16 art = 1) {
        ZavevozSatz b;
        b.auftragsnummer = nummer;
        b.art = art;
        b.auftragsdatum = DatumZeit::aus(QDate(2026, 1, tag), QTime(9, 30));
        b.kundennummer = QStringLiteral("10001");
        b.firma = QStringLiteral("Müller & Söhne");
        b.land = QStringLiteral("Österreich");
        b.bruttobetrag = 120;
        b.nettobetrag = 100;
        b.erloes = 40;
        return b;
    }

    // With the defaults the price of 8 is below the list price of 10, so the position counts as
    // discounted with art 0. The article number is built from dbPosition, so position(3, 1)
    // becomes "A3" and tests can tell positions apart by number.
    static PositionSatz position(qint16 dbPosition, double menge, double preis = 8, double normalpreis = 10,
                                 qint16 art = 0) {
        PositionSatz p;
        p.dbPosition = dbPosition;
        p.menge = menge;
        p.preis = preis;
        p.normalpreis = normalpreis;
        p.art = art;
        p.artikelnummer = QStringLiteral("A%1").arg(dbPosition);
        p.artikelbezeichnung = QStringLiteral("Artikel %1").arg(dbPosition);
        return p;
    }

    // Saves the document with the given positions in slots 1...
    static void speichere(const ZavevozSatz& b, const std::vector<PositionSatz>& positionen = {}) {
        // SpeichereZavevoz saves the record held in working slot 100000, so the header has to be
        // placed there before the call.
        zustand().GeladeneAuftraege[100000] = b;
        // Leftover positions from an earlier save are cleared first, so only the given positions
        // are stored with this document.
        zustand().Positionen.leeren();
        // The i-th given position goes into slot i + 1, because slots start at 1.
        for (std::size_t i = 0; i < positionen.size(); ++i) zustand().Positionen[int(i) + 1] = positionen[i];
        SpeichereZavevoz(b.auftragsnummer);
    }

    // Opens a fresh connection and returns the single integer of a scalar query, which suits the
    // count(*) checks used throughout.
    static qint64 zahl(const QString& sql, std::initializer_list<datenbank::Wert> werte = {}) {
        datenbank::Verbindung v = OeffneDatenbank(Dateien::Zavevoz);
        return std::get<qint64>(*v.einzelwert(sql, werte));
    }

    // Collects numbers from slots 1 through AnzahlAuftraege, so the working slot 100000 is left
    // out unless the count reaches it. The read goes through const access.
    static QStringList geladeneNummern() {
        QStringList r;
        for (int i = 1; i <= zustand().AnzahlAuftraege; ++i)
            r << std::as_const(zustand().GeladeneAuftraege)[i].auftragsnummer;
        return r;
    }

    // Same as geladeneNummern, but for position slots 1 through AnzahlPositionen, giving article
    // numbers such as "A1".
    static QStringList positionsnummern() {
        QStringList r;
        for (int i = 1; i <= zustand().AnzahlPositionen; ++i)
            r << std::as_const(zustand().Positionen)[i].artikelnummer;
        return r;
    }
};

// Loading by number fills only the working slot and empties the list, while the positions stay as
// they were. An unknown number gives an empty working slot.
TEST_F(BelegeTest, EinzelbelegLadenUndNichtGefunden) {
    ZavevozSatz b = beleg(QStringLiteral("RE-1"));
    // The CRLF inside the header checks that a line break survives saving and loading.
    b.header = QStringLiteral("Kopf\r\nzweite Zeile");
    b.zahldatum = DatumZeit::aus(QDate(2026, 2, 3));
    b.erstellt = DatumZeit::aus(QDate(2025, 12, 31), QTime(23, 59, 58));
    speichere(b);
    speichere(beleg(QStringLiteral("RE-2")));

    // A position and a stale list entry in slot 5 are put in place before the load, to show which
    // parts of the state a load by number clears and which it keeps.
    PositionSatz vorher = position(7, 1);
    zustand().Positionen[1] = vorher;
    zustand().AnzahlPositionen = 1;
    zustand().GeladeneAuftraege[5] = beleg(QStringLiteral("alt"));
    Belegfilter filter;
    filter.gleich(u"art", 1);
    LadeAuftraege(filter, QStringLiteral("re-1"));  // = compares without regard to case
    // The record comes back into slot 100000 equal to the one saved. Slots 1 and 5 are empty, and
    // the count is set to the working slot's index.
    EXPECT_EQ(std::as_const(zustand().GeladeneAuftraege)[100000], b);
    EXPECT_EQ(std::as_const(zustand().GeladeneAuftraege)[1], ZavevozSatz{});
    EXPECT_EQ(std::as_const(zustand().GeladeneAuftraege)[5], ZavevozSatz{});
    EXPECT_EQ(zustand().AnzahlAuftraege, 100000);
    // The load stores the filter it was given as the last query, so the same query can be run
    // again later.
    ASSERT_TRUE(zustand().LetzteZavevozsabfrage);
    EXPECT_EQ(*zustand().LetzteZavevozsabfrage, filter);

    zustand().EnglischerBeleg = Wahr;
    // The number does not exist: the working slot is empty and the count drops to 99999, one below
    // the working slot. EnglischerBeleg is reset even though it was set beforehand.
    LadeAuftraege(Belegfilter(), QStringLiteral("RE-99"));
    EXPECT_EQ(std::as_const(zustand().GeladeneAuftraege)[100000], ZavevozSatz{});
    EXPECT_EQ(zustand().AnzahlAuftraege, 99999);
    EXPECT_EQ(zustand().EnglischerBeleg, Falsch);
    EXPECT_EQ(zustand().AnzahlPositionen, 1);  // a header load leaves the positions alone
    EXPECT_EQ(std::as_const(zustand().Positionen)[1], vorher);
}

// The matching is exact: only the empty text and the three home-country names spelled exactly give
// Falsch. A lower-case spelling, an all-capitals spelling or a trailing blank all give Wahr.
TEST_F(BelegeTest, EnglischerBelegNachLand) {
    const std::vector<std::pair<QString, qint16>> faelle = {
        {"", Falsch},      {"Österreich", Falsch}, {"Deutschland", Falsch}, {"Schweiz", Falsch},
        {"Italien", Wahr}, {"österreich", Wahr},   {"DEUTSCHLAND", Wahr},   {"Schweiz ", Wahr},
    };
    for (const auto& [land, erwartet] : faelle) {
        SCOPED_TRACE(land.toStdString());
        ZavevozSatz b = beleg(QStringLiteral("RE-1"));
        b.land = land;
        speichere(b);
        LadeAuftraege(Belegfilter(), b.auftragsnummer);
        EXPECT_EQ(zustand().EnglischerBeleg, erwartet);
        // A list load with an empty number always resets EnglischerBeleg to Falsch, whatever the
        // previous document was.
        LadeAuftraege(Belegfilter(), QString());
        EXPECT_EQ(zustand().EnglischerBeleg, Falsch);
    }
}

// A list load after a load by number lists every document, empties the working slot and zeroes the
// three discount sums that the earlier load left behind.
TEST_F(BelegeTest, ListeLeertArbeitsbelegUndSummen) {
    for (int i = 1; i <= 3; ++i) speichere(beleg(QStringLiteral("RE-%1").arg(i), i));
    LadeAuftraege(Belegfilter(), QStringLiteral("RE-2"));
    zustand().ListenwertRabattierterPositionen = 5;
    zustand().VerkaufswertRabattierterPositionen = 4;
    zustand().GewaehrterPositionsrabatt = 1;
    LadeAuftraege(Belegfilter(), QString());
    EXPECT_EQ(geladeneNummern(), QStringList({"RE-1", "RE-2", "RE-3"}));
    EXPECT_EQ(std::as_const(zustand().GeladeneAuftraege)[100000], ZavevozSatz{});
    EXPECT_EQ(zustand().ListenwertRabattierterPositionen, 0);
    EXPECT_EQ(zustand().VerkaufswertRabattierterPositionen, 0);
    EXPECT_EQ(zustand().GewaehrterPositionsrabatt, 0);

    // A load on an empty table gives an empty list.
    { OeffneDatenbank(Dateien::Zavevoz).fuehreAus(u"DELETE FROM zavevoz"); }
    LadeAuftraege(Belegfilter(), QString());
    // The empty table gives a count of 0, and slot 1 is emptied too.
    EXPECT_EQ(zustand().AnzahlAuftraege, 0);
    EXPECT_EQ(std::as_const(zustand().GeladeneAuftraege)[1], ZavevozSatz{});
}

// Loading when no database file exists creates the file and gives an empty list; no exception is
// raised.
TEST_F(BelegeTest, FehlendeDateiWirdBeimLadenAngelegt) {
    LadeAuftraege(Belegfilter(), QString());
    EXPECT_TRUE(IstDatenbankVorhanden(Dateien::Zavevoz));
    EXPECT_EQ(zustand().AnzahlAuftraege, 0);
}

// The documents are stored with days 3, 1, 5, 2, 4 and maxlist is 2. The list view and the sort
// field are set as the main list has them, which together are the conditions under which the limit
// applies.
class ZeilenlimitTest : public BelegeTest {
  protected:
    void SetUp() override {
        BelegeTest::SetUp();
        // Stored out of date order; RE-5 is the newest.
        for (int tag : {3, 1, 5, 2, 4}) speichere(beleg(QStringLiteral("RE-%1").arg(tag), tag));
        SchreibeEinstellung(AnwendungZavevoz, AbschnittDeduziz, QStringLiteral("maxlist"),
                            QStringLiteral("2"));
        zustand().AktuelleListenansicht = Zavevozsliste;
        zustand().ZavevozslisteSortierfeld = QStringLiteral("Zavevozsdatum");
    }
    // The main list's filter: active 0, the number does not contain ALT, sorted ascending by the
    // caption "Zavevozsdatum".
    static Belegfilter hauptliste() {
        Belegfilter f;
        f.gleich(u"aktiv", 0).enthaeltNicht(u"auftragsnummer", u"ALT").sortiere(u"Zavevozsdatum");
        return f;
    }
    // The window as the main list shows it: every year, sorted by the date caption, statistics
    // hidden. BedingungenOhneLimit changes each of these to switch the limit off.
    const Listenfenster fenster{QStringLiteral("alle"), QStringLiteral("Zavevozsdatum"), false};
};

// With limit 2 the newest two are loaded. Descending by date gives RE-5, RE-4, the cut keeps two,
// and they are listed back in ascending order as RE-4, RE-5.
TEST_F(ZeilenlimitTest, NeuesteZeilenAufsteigend) {
    Belegfilter filter = hauptliste();
    LadeAuftraege(filter, QString(), fenster);
    EXPECT_EQ(geladeneNummern(), QStringList({"RE-4", "RE-5"}));
    // The caller's filter now sorts descending; the remembered one is the filter as passed.
    EXPECT_TRUE(filter.istAbsteigend());
    EXPECT_EQ(*zustand().LetzteZavevozsabfrage, hauptliste());
    EXPECT_FALSE(zustand().LetzteZavevozsabfrage->istAbsteigend());

    // Already descending: left as it is, still the newest rows in ascending order.
    Belegfilter absteigend = hauptliste();
    absteigend.absteigend();
    // A copy is kept to show that a filter that is already descending is not changed at all.
    const Belegfilter kopie = absteigend;
    LadeAuftraege(absteigend, QString(), fenster);
    EXPECT_EQ(geladeneNummern(), QStringList({"RE-4", "RE-5"}));
    EXPECT_EQ(absteigend, kopie);

    // Without a sort of its own the filter is cut by the list's sort column.
    Belegfilter ohneSortierung;
    ohneSortierung.gleich(u"aktiv", 0);
    LadeAuftraege(ohneSortierung, QString(), fenster);
    EXPECT_EQ(geladeneNummern(), QStringList({"RE-4", "RE-5"}));
}

// "maxlist" as a person types it into the settings file: a whole number with the German rules; anything else
// is told and the list has no limit.
TEST_F(ZeilenlimitTest, MaxlistWieGetippt) {
    // text is the setting as typed, limit is the expected result, and gesagt says whether a
    // message to the user is expected.
    struct Fall {
        const char* text;
        qint32 limit;
        bool gesagt;
    };
    // Thousand dots and a decimal comma with a zero fraction are accepted, and blanks are trimmed.
    // Empty and 0 mean no limit. A negative value, a real fraction, trailing letters or a value
    // beyond qint32 (3000000000 is above 2147483647) give 0 and a message.
    const Fall faelle[] = {
        {"1.000", 1000, false}, {"5000,0", 5000, false}, {" 250 ", 250, false}, {"1.000.000", 1000000, false},
        {"", 0, false},         {"0", 0, false},         {"-5", 0, true},       {"5,5", 0, true},
        {"12abc", 0, true},     {"3000000000", 0, true}};
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.text);
        SchreibeEinstellung(AnwendungZavevoz, AbschnittDeduziz, QStringLiteral("maxlist"),
                            QString::fromUtf8(f.text));
        // The message is registered before the read, and alleVerbraucht checks afterwards that
        // every registered message was shown.
        if (f.gesagt) dlg().erwarteMeldung(dialoge::Antwort::OK, QStringLiteral("„maxlist“"));
        EXPECT_EQ(Beleglistenlimit(), f.limit);
        EXPECT_TRUE(dlg().alleVerbraucht());
    }
    // Told naming the key and the file; once: the same text again says nothing more.
    EXPECT_TRUE(dlg().aufzeichnung().front().text.startsWith(
        QStringLiteral("In der Einstellungsdatei „%1“ steht für „maxlist“ „-5“.")
            .arg(QDir::toNativeSeparators(einstellungen::dateipfad(AnwendungZavevoz)))))
        << dlg().aufzeichnung().front().text.toStdString();
    // The invalid setting from the last case is read again: it still gives 0, and no second
    // message appears because none is registered.
    EXPECT_EQ(Beleglistenlimit(), 0);
    // 1.000 reads as a limit of 1000, which is above the five rows, so nothing is cut.
    SchreibeEinstellung(AnwendungZavevoz, AbschnittDeduziz, QStringLiteral("maxlist"),
                        QStringLiteral("1.000"));
    Belegfilter filter = hauptliste();
    LadeAuftraege(filter, QString(), fenster);
    EXPECT_EQ(geladeneNummern().size(), 5);
}

// Each case removes one condition of the limit. All five documents then load in ascending order,
// and the caller's filter is not turned descending.
TEST_F(ZeilenlimitTest, BedingungenOhneLimit) {
    struct Fall {
        const char* name;
        // aendere changes either the filter or the window, or touches the state or the setting, to
        // remove a single condition.
        std::function<void(Belegfilter&, Listenfenster&)> aendere;
    };
    const std::vector<Fall> faelle = {
        {"Kundenfilter", [](Belegfilter& f, Listenfenster&) { f.gleich(u"kundennummer", "10001"); }},
        {"Jahr", [](Belegfilter&, Listenfenster& w) { w.jahr = QStringLiteral("2026"); }},
        {"Sortierung",
         [](Belegfilter&, Listenfenster& w) { w.sortierung = QStringLiteral("Zavevozsnummer"); }},
        {"Sortierung klein",
         [](Belegfilter&, Listenfenster& w) { w.sortierung = QStringLiteral("zavevozsdatum"); }},
        {"Statistik", [](Belegfilter&, Listenfenster& w) { w.statistikSichtbar = true; }},
        {"Kundenansicht",
         [](Belegfilter&, Listenfenster&) { zustand().AktuelleListenansicht = Kundenliste; }},
        {"eigene Abfrage", [](Belegfilter& f, Listenfenster&) { f.ohneZeilenlimit(); }},
        {"andere Aufrufer", [](Belegfilter&, Listenfenster& w) { w = Listenfenster{}; }},
        {"maxlist leer",
         [](Belegfilter&, Listenfenster&) {
             SchreibeEinstellung(AnwendungZavevoz, AbschnittDeduziz, QStringLiteral("maxlist"), QString());
         }},
        {"maxlist Text",
         [this](Belegfilter&, Listenfenster&) {
             SchreibeEinstellung(AnwendungZavevoz, AbschnittDeduziz, QStringLiteral("maxlist"),
                                 QStringLiteral("2 OR 1"));
             // A value that is no number is reported once to the user and means no limit.
             dlg().erwarteMeldung(dialoge::Antwort::OK, QStringLiteral("keine gültige Zahl: „2 OR 1“"));
         }},
        {"maxlist 0",
         [](Belegfilter&, Listenfenster&) {
             SchreibeEinstellung(AnwendungZavevoz, AbschnittDeduziz, QStringLiteral("maxlist"),
                                 QStringLiteral("0"));
         }},
    };
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.name);
        // The list view and maxlist are reset before each case, because earlier cases change both.
        zustand().AktuelleListenansicht = Zavevozsliste;
        SchreibeEinstellung(AnwendungZavevoz, AbschnittDeduziz, QStringLiteral("maxlist"),
                            QStringLiteral("2"));
        Belegfilter filter = hauptliste();
        Listenfenster w = fenster;
        fall.aendere(filter, w);
        LadeAuftraege(filter, QString(), w);
        EXPECT_EQ(geladeneNummern(), QStringList({"RE-1", "RE-2", "RE-3", "RE-4", "RE-5"}));
        EXPECT_FALSE(filter.istAbsteigend());
    }
    // An empty filter loads everything in the table's order.
    LadeAuftraege(Belegfilter(), QString(), fenster);
    // Without any sort the rows come in the order they were stored: 3, 1, 5, 2, 4.
    EXPECT_EQ(geladeneNummern(), QStringList({"RE-3", "RE-1", "RE-5", "RE-2", "RE-4"}));
}

// The newest rows by their day: a document another program dated in German text is among them where its day
// puts it.
TEST_F(ZeilenlimitTest, NeuesteZeilenNachIhremTagWerImmerSieSchrieb) {
    {
        // Two dates are rewritten directly as German text. RE-2 moves to day 7, after every other
        // document, and RE-4 moves into the year before, before every other document.
        datenbank::Verbindung v = OeffneDatenbank(Dateien::Zavevoz);
        v.fuehreAus(u"UPDATE zavevoz SET auftragsdatum = '07.01.26 08:00' WHERE auftragsnummer = 'RE-2'");
        v.fuehreAus(u"UPDATE zavevoz SET auftragsdatum = '31.12.2025' WHERE auftragsnummer = 'RE-4'");
    }
    Belegfilter filter = hauptliste();
    LadeAuftraege(filter, QString(), fenster);
    // Ordered by day the documents run RE-4, RE-1, RE-3, RE-5, RE-2. Limit 2 keeps the last two,
    // RE-5 and RE-2, listed ascending.
    EXPECT_EQ(geladeneNummern(), QStringList({"RE-5", "RE-2"}));
    SchreibeEinstellung(AnwendungZavevoz, AbschnittDeduziz, QStringLiteral("maxlist"), QStringLiteral("4"));
    Belegfilter vier = hauptliste();
    LadeAuftraege(vier, QString(), fenster);
    // Limit 4 drops only RE-4, which is now the oldest.
    EXPECT_EQ(geladeneNummern(), QStringList({"RE-1", "RE-3", "RE-5", "RE-2"}));
}

// A sort field that is not a known caption is refused with datenbank::Fehler. The table still has
// its five rows afterwards.
TEST_F(ZeilenlimitTest, UnbekanntesSortierfeldWirdAbgelehnt) {
    zustand().ZavevozslisteSortierfeld = QStringLiteral("auftragsdatum; DROP TABLE zavevoz");
    Belegfilter filter = hauptliste();
    EXPECT_THROW(LadeAuftraege(filter, QString(), fenster), datenbank::Fehler);
    EXPECT_EQ(zahl(QStringLiteral("SELECT count(*) FROM zavevoz")), 5);
}

TEST_F(BelegeTest, FilterBedingungenUndSortierung) {
    // The four documents differ in firm text (one with a percent sign), kind, active flag, year,
    // and a surname with an underscore, so that each condition below picks out its own rows.
    ZavevozSatz a = beleg(QStringLiteral("RE-1"), 5);
    a.firma = QStringLiteral("100% BÄCKEREI");
    ZavevozSatz b = beleg(QStringLiteral("RE-2"), 6, 3);
    b.firma = QStringLiteral("1000 Bäckerei");
    b.aktiv = 1;
    ZavevozSatz c = beleg(QStringLiteral("ALT-3"), 7, 0);
    c.auftragsdatum = DatumZeit::aus(QDate(2025, 12, 31), QTime(23, 0));
    ZavevozSatz d = beleg(QStringLiteral("RE-4"), 8);
    d.nachname = QStringLiteral("Anna_Maria");
    for (const ZavevozSatz& s : {a, b, c, d}) speichere(s);

    auto lade = [](Belegfilter f) {
        LadeAuftraege(f, QString());
        return geladeneNummern();
    };
    // The percent sign is matched as a literal character, and case is ignored across umlauts. If
    // it acted as a wildcard, RE-2's firm text "1000 …" would match as well.
    EXPECT_EQ(lade(Belegfilter().enthaelt({u"firma", u"nachname"}, u"100% bäck")), QStringList({"RE-1"}));
    EXPECT_EQ(lade(Belegfilter().enthaelt({u"nachname"}, u"a_m")), QStringList({"RE-4"}));
    // A contains-search on a date column finds the date written the German way, as it is shown.
    EXPECT_EQ(lade(Belegfilter().enthaelt({u"auftragsdatum"}, u"31.12.2025")), QStringList({"ALT-3"}));
    EXPECT_EQ(lade(Belegfilter().imZeitraum(u"auftragsdatum", u"2025")), QStringList({"ALT-3"}));
    EXPECT_EQ(lade(Belegfilter().imZeitraum(u"auftragsdatum", u"06.01.2026")), QStringList({"RE-2"}));
    // A month text selects the three January documents, sorted descending by the number caption.
    EXPECT_EQ(lade(Belegfilter().imZeitraum(u"auftragsdatum", u"01.2026").sortiere(u"Zavevozsnummer", true)),
              QStringList({"RE-4", "RE-2", "RE-1"}));
    // Kind 1 or 3 together with active 0 gives RE-1 and RE-4. RE-2 is active and ALT-3 has kind 0.
    EXPECT_EQ(lade(Belegfilter().einerVon(u"art", {1, 3}).gleich(u"aktiv", 0)),
              QStringList({"RE-1", "RE-4"}));
    // An empty set of values matches no row at all.
    EXPECT_EQ(lade(Belegfilter().einerVon(u"art", {})), QStringList());
    EXPECT_EQ(
        lade(Belegfilter().enthaeltNicht(u"auftragsnummer", u"alt").sortiere(u"Zavevozsdatum").absteigend()),
        QStringList({"RE-4", "RE-2", "RE-1"}));
    // Strictly greater than midnight of day 6: RE-2 on day 6 at 9:30 and RE-4 on day 8 match.
    EXPECT_EQ(lade(Belegfilter()
                       .vergleiche(u"auftragsdatum", Belegfilter::Vergleich::Groesser,
                                   DatumZeit::aus(QDate(2026, 1, 6)).iso())
                       .sortiere(u"auftragsdatum")),
              QStringList({"RE-2", "RE-4"}));
    // '%' sorts before '0', so the firm text "100% …" comes before "1000 …". ALT-3 and RE-4 share
    // the default firm, so the second key puts ALT-3 first.
    EXPECT_EQ(lade(Belegfilter().sortiere(u"Firma").sortiere(u"auftragsnummer")),
              QStringList({"RE-1", "RE-2", "ALT-3", "RE-4"}));
    // The limit keeps the first two by date: ALT-3 from the year before and RE-1.
    EXPECT_EQ(lade(Belegfilter().sortiere(u"auftragsdatum").begrenze(2)), QStringList({"ALT-3", "RE-1"}));

    // Refused: unknown columns and captions, texts that are no date selection.
    EXPECT_THROW(Belegfilter().gleich(u"art = 1 OR 1", 1), datenbank::Fehler);
    EXPECT_THROW(Belegfilter().sortiere(u"auftragsdatum DESC; DROP TABLE zavevoz"), datenbank::Fehler);
    EXPECT_THROW(Belegfilter().sortiere(u"Datum"), datenbank::Fehler);
    EXPECT_THROW(Belegfilter().imZeitraum(u"auftragsdatum", u"%2024%"), datenbank::Fehler);
    EXPECT_THROW(Belegfilter().imZeitraum(u"firma", u"2024"), datenbank::Fehler);
    EXPECT_THROW(LadeAuftraege(Belegfilter::fuerPositionen(), QString()), datenbank::Fehler);
}

// For each filter, the order of a load must match what the database itself returns for the same
// WHERE and ORDER BY. The firm texts differ in case, umlauts and ß, and there are many ties.
TEST_F(BelegeTest, SortierungWieInDerDatenbank) {
    const QStringList firmen = {"Müller", "mueller", "Muller", "MÜLLER", "Zander", "äpfel", "Apfel",
                                "apfel",  "",        "ß-Bau",  "ss-Bau", "Strauß", "Ödön",  "Oz"};
    for (int i = 0; i < firmen.size(); ++i) {
        // Numbers fall from RE-100 as i grows, days spread by steps of 7 within 28, and the kind
        // cycles through 0 to 2.
        ZavevozSatz b = beleg(QStringLiteral("RE-%1").arg(100 - i), 1 + (i * 7) % 28, qint16(i % 3));
        b.firma = firmen[i];
        // This gives only five distinct gross amounts, so there are many ties. For example, i = 0
        // gives -2.5 and i = 1 gives 13 % 5 - 2.5 = 0.5.
        b.bruttobetrag = (i * 13) % 5 - 2.5;
        speichere(b);
    }
    const std::vector<Belegfilter> filter = {
        Belegfilter().sortiere(u"Firma").sortiere(u"Zavevozsnummer"),
        Belegfilter().sortiere(u"Firma", true).sortiere(u"auftragsnummer"),
        Belegfilter().sortiere(u"bruttobetrag", true).sortiere(u"Zavevozsdatum"),
        Belegfilter().sortiere(u"art").sortiere(u"firma").sortiere(u"Zavevozsnummer", true),
        Belegfilter().gleich(u"art", 1).sortiere(u"Zavevozsdatum", true),
    };
    for (const Belegfilter& f : filter) {
        SCOPED_TRACE(f.orderSql().toStdString());
        QStringList datenbank;
        {
            datenbank::Verbindung v = OeffneDatenbank(Dateien::Zavevoz);
            datenbank::Abfrage a =
                // Rows with equal keys keep the table's order (an index may return them otherwise).
                v.bereite(QStringLiteral("SELECT auftragsnummer FROM zavevoz") + f.whereSql() + f.orderSql() +
                          QStringLiteral(", rowid"));
            // Binds the values of the filter's conditions to the placeholders in its WHERE text.
            f.bindeBedingungen(a);
            while (a.schritt()) datenbank << a.text(0);
        }
        // The const filter is copied, because the load is given a filter of its own.
        LadeAuftraege(Belegfilter(f), QString());
        EXPECT_EQ(geladeneNummern(), datenbank);
    }
}

// A date stored by another program, in German text or ISO with a fraction, a zone or a blank for "T", is
// selected, counted and sorted by its instant, in the documents (the date indexed) and the positions (not
// indexed) alike; a row without a date is in no range and sorts first (last when descending), a date nobody
// can read after every date in either direction.
TEST_F(BelegeTest, DatumJederSchreibweiseNachSeinemTag) {
    // Each document gets one date text. nullptr stores NULL, and "kein Datum" is a text that
    // cannot be read as a date.
    const std::initializer_list<std::pair<const char*, const char*>> daten = {
        {"RE-1", "2024-03-04T10:00:00"},
        {"RE-2", "05.03.2024 09:00:00"},
        {"RE-3", "6.3.24"},
        {"RE-4", "2024-03-07 08:00:00.250"},
        {"RE-5", "01.04.2024"},
        {"RE-6", "2024-02-29T23:59:59"},
        {"RE-7", nullptr},
        {"RE-8", "kein Datum"},
        {"RE-9", "2.3.2024 7:05"},
        // 22:30 and 23:00 UTC of the 4th: by its text the first would follow the second.
        {"RE-10", "2024-03-05T00:30:00+02:00"},
        {"RE-11", "2024-03-04T23:00:00Z"},
        // Before RE-4, which a text order puts first (a blank sorts before "T").
        {"RE-12", "2024-03-07T07:00:00"},
    };
    for (const auto& [nummer, datum] : daten) speichere(beleg(QString::fromLatin1(nummer)), {position(1, 1)});
    // The date texts are written straight into both tables, bypassing the program, as another
    // program would write them.
    testdaten::schreibeDatumstexte({u"zavevoz", u"artikel"}, u"auftragsdatum", daten);
    // The March order by instant: day 2 at 7:05, day 4 at 10:00, 22:30 UTC, 23:00 UTC, day 5, day
    // 6 with no time, day 7 at 7:00, then day 7 at 8:00.250.
    const QStringList maerz = {"RE-9", "RE-1", "RE-10", "RE-11", "RE-2", "RE-3", "RE-12", "RE-4"};
    const QStringList alle = {"RE-6", "RE-9", "RE-1",  "RE-10", "RE-11",
                              "RE-2", "RE-3", "RE-12", "RE-4",  "RE-5"};
    QStringList rueckwaerts = alle;
    std::reverse(rueckwaerts.begin(), rueckwaerts.end());

    // Selected and counted by the day: through the index (documents) and without (positions).
    Belegfilter monat;
    monat.imZeitraum(u"auftragsdatum", u"03.2024").sortiere(u"Zavevozsdatum");
    // Eight documents fall in March. RE-6 is in February, RE-5 in April, and RE-7 and RE-8 have no
    // readable date.
    EXPECT_EQ(ZaehleAuftraege(monat), 8);
    LadeAuftraege(Belegfilter(monat), QString());
    EXPECT_EQ(geladeneNummern(), maerz) << "sorted in memory";
    QStringList gelesen;
    LiesAuftraege(monat, [&](const ZavevozSatz& b) { gelesen << b.auftragsnummer; });
    EXPECT_EQ(gelesen, maerz) << "in the filter's order: the two statements merged";
    Belegfilter positionen = Belegfilter::fuerPositionen();
    positionen.imZeitraum(u"auftragsdatum", u"03.2024").sortiere(u"auftragsdatum");
    // An empty number together with a positions filter loads the positions that match the filter.
    LadeZavevozsPositionen(QString(), positionen);
    QStringList belegnummern;
    for (int i = 1; i <= zustand().AnzahlPositionen; ++i)
        belegnummern << std::as_const(zustand().Positionen)[i].auftragsnummer;
    EXPECT_EQ(belegnummern, maerz) << "positions";

    // Every document by its instant, ascending and descending: the one without a date first, then last; the
    // one nobody can read last both ways. Merged from the two statements, by one statement without the
    // index, and sorted in memory alike.
    const auto inFolge = [&](bool ab) {
        const QStringList datiert = ab ? rueckwaerts : alle;
        return ab ? datiert + QStringList{"RE-7", "RE-8"}
                  : QStringList{"RE-7"} + datiert + QStringList{"RE-8"};
    };
    // Each direction is checked three ways: streamed through the callback, sorted in memory, and
    // sorted by the engine when begrenze is set.
    for (const bool ab : {false, true}) {
        SCOPED_TRACE(ab ? "absteigend" : "aufsteigend");
        gelesen.clear();
        LiesAuftraege(Belegfilter().sortiere(u"Zavevozsdatum", ab),
                      [&](const ZavevozSatz& b) { gelesen << b.auftragsnummer; });
        EXPECT_EQ(gelesen, inFolge(ab));
        LadeAuftraege(Belegfilter().sortiere(u"Zavevozsdatum", ab), QString());
        EXPECT_EQ(geladeneNummern(), inFolge(ab)) << "sorted in memory";
        LadeAuftraege(Belegfilter().sortiere(u"Zavevozsdatum", ab).begrenze(100), QString());
        EXPECT_EQ(geladeneNummern(), inFolge(ab)) << "sorted by the engine";
    }
    // A limit cuts the merged order.
    gelesen.clear();
    // The limit is applied after the merge: descending, the first three are April, then day 7 at
    // 8:00.250, then day 7 at 7:00.
    LiesAuftraege(Belegfilter().sortiere(u"Zavevozsdatum", true).begrenze(3),
                  [&](const ZavevozSatz& b) { gelesen << b.auftragsnummer; });
    EXPECT_EQ(gelesen, QStringList({"RE-5", "RE-4", "RE-12"}));
    // Compared by the day.
    EXPECT_EQ(ZaehleAuftraege(Belegfilter().vergleiche(
                  u"auftragsdatum", Zeilenfilter::Vergleich::GroesserGleich, QStringLiteral("2024-03-06"))),
              4);
    // A date column without an index (the payment date, the list's "Zahlung") alike.
    OeffneDatenbank(Dateien::Zavevoz).fuehreAus(u"UPDATE zavevoz SET zahldatum = auftragsdatum");
    gelesen.clear();
    LiesAuftraege(Belegfilter().sortiere(u"Zahldatum"),
                  [&](const ZavevozSatz& b) { gelesen << b.auftragsnummer; });
    EXPECT_EQ(gelesen, inFolge(false));
    LadeAuftraege(Belegfilter().imZeitraum(u"zahldatum", u"03.2024").sortiere(u"Zahldatum"), QString());
    EXPECT_EQ(geladeneNummern(), maerz);
    // A year outside the ISO years the index reads in order: each row once, by its day.
    testdaten::schreibeDatumstexte({u"zavevoz"}, u"auftragsdatum",
                                   {{"RE-6", "1750-05-02T00:00:00"}, {"RE-5", "1.5.1750"}});
    gelesen.clear();
    LiesAuftraege(Belegfilter().imZeitraum(u"auftragsdatum", u"1750").sortiere(u"Zavevozsdatum"),
                  [&](const ZavevozSatz& b) { gelesen << b.auftragsnummer; });
    EXPECT_EQ(gelesen, QStringList({"RE-5", "RE-6"}));
}

TEST_F(BelegeTest, MehrZeilenAlsPlatzBehaeltDieErstenDerSortierung) {
    // The file is created first, because the rows below are inserted directly and not through a
    // save.
    ErstelleZavevozDatenbank();
    {
        // Row k is dated k minutes before 2026: the last row stored is the oldest.
        datenbank::Verbindung v = OeffneDatenbank(Dateien::Zavevoz);
        v.fuehreAus(
            u"WITH RECURSIVE n(k) AS (SELECT 1 UNION ALL SELECT k + 1 FROM n WHERE k < 100001) "
            u"INSERT INTO zavevoz (auftragsnummer, auftragsdatum) "
            u"SELECT 'N' || k, strftime('%Y-%m-%dT%H:%M:%S', '2026-01-01', '-' || k || ' minutes') FROM n");
    }
    // The list holds 99999 and counts the rest; the working element is never the list's.
    const auto& belege = std::as_const(zustand().GeladeneAuftraege);
    // The load returns the rows kept and the rows that matched. The oldest row N100001 goes into
    // slot 1, so slot i holds N(100002 - i) and slot 99999 holds N3.
    EXPECT_EQ(LadeAuftraege(Belegfilter().sortiere(u"Zavevozsdatum"), QString()),
              (Listenumfang{99999, 100001}));
    EXPECT_EQ(zustand().AnzahlAuftraege, 99999);
    EXPECT_EQ(belege[1].auftragsnummer, "N100001");
    EXPECT_EQ(belege[99999].auftragsnummer, "N3");
    EXPECT_TRUE(belege[100000].auftragsnummer.isEmpty());
    // In the table's order (no sort) alike, and a load by number afterwards fills the working element.
    EXPECT_EQ(LadeAuftraege(Belegfilter(), QString()), (Listenumfang{99999, 100001}));
    EXPECT_EQ(belege[99999].auftragsnummer, "N99999");
    EXPECT_TRUE(belege[100000].auftragsnummer.isEmpty());
    // Loading by number fills slot 100000 and raises the count to 100000, even though the list is
    // already full.
    LadeAuftraege(Belegfilter(), QStringLiteral("N100000"));
    EXPECT_EQ(zustand().AnzahlAuftraege, 100000);
    EXPECT_EQ(belege[100000].auftragsnummer, "N100000");
    // The readers of exports and prints take every row.
    qint64 gelesen = 0;
    // Only the last row is checked: ascending by date it is the newest row, N1.
    LiesAuftraege(Belegfilter().sortiere(u"Zavevozsdatum"), [&](const ZavevozSatz& b) {
        if (++gelesen == 100001) {
            EXPECT_EQ(b.auftragsnummer, "N1");
        }
    });
    EXPECT_EQ(gelesen, 100001);
    // The count ignores begrenze and reports every row that matches.
    EXPECT_EQ(ZaehleAuftraege(Belegfilter().sortiere(u"Zavevozsdatum").begrenze(5)), 100001);
}

// A number with a quote and a semicolon is stored, replaced, loaded and searched as plain data,
// and the table keeps both of its documents.
TEST_F(BelegeTest, NummernMitApostrophUndSemikolon) {
    const QString nummer = QStringLiteral("RE-1'; DELETE FROM zavevoz; --");
    speichere(beleg(QStringLiteral("RE-0")));
    speichere(beleg(nummer), {position(1, 2)});
    // The second save of the same number replaces the first: the header stays one row and the
    // positions become two.
    speichere(beleg(nummer), {position(1, 2), position(2, 1)});
    EXPECT_EQ(zahl(QStringLiteral("SELECT count(*) FROM zavevoz")), 2);

    LadeAuftraege(Belegfilter(), nummer);
    EXPECT_EQ(std::as_const(zustand().GeladeneAuftraege)[100000].auftragsnummer, nummer);
    LadeZavevozsPositionen(nummer);
    EXPECT_EQ(positionsnummern(), QStringList({"A1", "A2"}));
    EXPECT_EQ(std::as_const(zustand().Positionen)[1].auftragsnummer, nummer);

    LadeAuftraege(Belegfilter().enthaelt({u"auftragsnummer"}, u"'; DELETE"), QString());
    EXPECT_EQ(geladeneNummern(), QStringList({nummer}));
}

TEST_F(BelegeTest, PositionenInSlotreihenfolgeNachDbPositionGeladen) {
    // A second document's positions must not mix into RE-1's positions.
    speichere(beleg(QStringLiteral("AN-9")), {position(1, 4)});  // another document
    // Slots 1 to 5 hold dbPositions 3, 1, 9, 9 and 2. Both slots with position 9 have quantity 0,
    // and position 2 has a negative quantity.
    std::vector<PositionSatz> plaetze = {position(3, 1), position(1, 2), position(9, 0), position(9, 0),
                                         position(2, -1)};
    plaetze[0].artikeltext = QStringLiteral("mit\r\nZeilen");
    speichere(beleg(QStringLiteral("RE-1")), plaetze);
    // A position in slot 2000, far past the others, is stored too, after the positions from the
    // lower slots.
    zustand().Positionen[2000] = position(4, 1);
    SpeichereZavevozsPositionen(QStringLiteral("RE-1"));

    {
        datenbank::Verbindung v = OeffneDatenbank(Dateien::Zavevoz);
        datenbank::Abfrage a =
            v.bereite(u"SELECT dbPosition, menge FROM artikel WHERE auftragsnummer = 'RE-1' ORDER BY rowid");
        QList<int> reihenfolge;
        while (a.schritt()) reihenfolge << int(a.ganz(0));
        // The rows are stored in slot order, without the two entries for position 9, and with slot
        // 2000 last.
        EXPECT_EQ(reihenfolge, QList<int>({3, 1, 2, 4}));
    }
    LadeZavevozsPositionen(QStringLiteral("RE-1"));
    // Loading orders the positions by dbPosition and fills slots from 1 onward, so the position
    // from slot 2000 becomes slot 4.
    EXPECT_EQ(positionsnummern(), QStringList({"A1", "A2", "A3", "A4"}));
    EXPECT_EQ(zustand().AnzahlPositionen, 4);
    EXPECT_EQ(ZahlVon(std::as_const(zustand().Positionen)[2].menge), -1);
    // Slot 3 now holds dbPosition 3, which was the first entry stored, with its CRLF text intact.
    EXPECT_EQ(std::as_const(zustand().Positionen)[3].artikeltext, "mit\r\nZeilen");
    EXPECT_EQ(std::as_const(zustand().Positionen)[5], PositionSatz{});

    LadeZavevozsPositionen(QStringLiteral("AN-9"));
    EXPECT_EQ(positionsnummern(), QStringList({"A1"}));
    EXPECT_EQ(ZahlVon(std::as_const(zustand().Positionen)[1].menge), 4);

    // An unknown number sets the count to 0 and empties slot 1 as well.
    LadeZavevozsPositionen(QStringLiteral("KEINE"));
    EXPECT_EQ(zustand().AnzahlPositionen, 0);
    EXPECT_EQ(std::as_const(zustand().Positionen)[1], PositionSatz{});
}

// Another program stored the position numbers as text: the positions load in the order of the numbers as
// they read, a number that is no number after them, equal numbers in the order they were written.
TEST_F(BelegeTest, PositionenInDerFolgeIhrerGelesenenNummer) {
    // Seven positions are saved first, and then their dbPosition values are rewritten directly as
    // numbers or as text.
    speichere(beleg(QStringLiteral("RE-1")), {position(1, 1), position(2, 1), position(3, 1), position(4, 1),
                                              position(5, 1), position(6, 1), position(7, 1)});
    const std::initializer_list<std::pair<const char*, const char*>> nummern = {
        {"A1", "'x'"}, {"A2", "' 4 '"},  {"A3", "3"},    {"A4", "'2,0'"},
        {"A5", "1"},   {"A6", "'zwei'"}, {"A7", "'3.0'"}};
    {
        datenbank::Verbindung v = OeffneDatenbank(Dateien::Zavevoz);
        for (const auto& [artikel, nummer] : nummern)
            v.fuehreAus(QStringLiteral("UPDATE artikel SET dbPosition = %1 WHERE artikelnummer = ?")
                            .arg(QLatin1String(nummer)),
                        {QString::fromLatin1(artikel)});
    }
    // The texts read as 1, 2 (decimal comma), 3, 3.0 and 4 (blanks trimmed). A3 was written before
    // A7, so it comes first among the equal values. The texts 'x' and 'zwei' come last, in the
    // order they were written.
    const QStringList erwartet = {"A5", "A4", "A3", "A7", "A2", "A1", "A6"};
    LadeZavevozsPositionen(QStringLiteral("RE-1"));
    EXPECT_EQ(positionsnummern(), erwartet);
    datenbank::Verbindung v = OeffneDatenbank(Dateien::Zavevoz);
    QStringList gelesen;
    // Reading the positions through a connection gives the same order as loading them into the
    // state.
    for (const PositionSatz& p : LiesZavevozsPositionen(v, QStringLiteral("RE-1")))
        gelesen << p.artikelnummer;
    EXPECT_EQ(gelesen, erwartet);
}

TEST_F(BelegeTest, Positionssummen) {
    // liste and verkauf are the expected sums of list value and sales value over the discounted
    // positions.
    struct Fall {
        const char* name;
        PositionSatz p;
        double liste, verkauf;
    };
    // Discounted: 3 × 10 = 30 listed and 3 × 8 = 24 sold. Kinds 1 and 2, and a price equal to or
    // above the list price, add nothing. A negative quantity adds negative sums.
    const std::vector<Fall> faelle = {
        {"rabattiert", position(1, 3, 8, 10), 30, 24},
        {"Nebenleistung", position(1, 3, 8, 10, 1), 0, 0},
        {"Textposition", position(1, 3, 8, 10, 2), 0, 0},
        {"Listenpreis", position(1, 3, 10, 10), 0, 0},
        {"teurer", position(1, 3, 12, 10), 0, 0},
        {"Gutschrift", position(1, -2, 8, 10), -20, -16},
        // Each line exact before its one rounding, as the lines that count: 2.200,8153 and 2.144,4003; and
        // 848.494.025,9349996 (a product of doubles made ,94) and 437.175,427.
        {"Zeilen auf den Cent", position(1, 3, 714.8001, 733.6051), 2200.82, 2144.40},
        {"neun Stellen", position(1, 437175.427, 1, 1940.8548), 848494025.93, 437175.43},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        // The difference of the two sums, to the cent.
        const double gewaehrt = double(std::llround(f.liste * 100) - std::llround(f.verkauf * 100)) / 100;
        // The second position sells at its list price, so it never adds to the sums.
        speichere(beleg(QStringLiteral("RE-1")), {f.p, position(2, 1, 20, 20)});
        EXPECT_DOUBLE_EQ(zustand().ListenwertRabattierterPositionen, f.liste);
        EXPECT_DOUBLE_EQ(zustand().VerkaufswertRabattierterPositionen, f.verkauf);
        EXPECT_DOUBLE_EQ(zustand().GewaehrterPositionsrabatt, gewaehrt);
        // A wrong value is set on purpose, so that loading the positions has to recompute all
        // three sums.
        zustand().GewaehrterPositionsrabatt = 99;
        LadeZavevozsPositionen(QStringLiteral("RE-1"));
        EXPECT_DOUBLE_EQ(zustand().ListenwertRabattierterPositionen, f.liste);
        EXPECT_DOUBLE_EQ(zustand().VerkaufswertRabattierterPositionen, f.verkauf);
        EXPECT_DOUBLE_EQ(zustand().GewaehrterPositionsrabatt, gewaehrt);
    }
    // Replacing the positions alone keeps the sums.
    zustand().ListenwertRabattierterPositionen = 1;
    zustand().VerkaufswertRabattierterPositionen = 2;
    zustand().GewaehrterPositionsrabatt = 3;
    // A save of the positions alone leaves all three sums untouched.
    SpeichereZavevozsPositionen(QStringLiteral("RE-1"));
    EXPECT_EQ(zustand().ListenwertRabattierterPositionen, 1);
    EXPECT_EQ(zustand().VerkaufswertRabattierterPositionen, 2);
    EXPECT_EQ(zustand().GewaehrterPositionsrabatt, 3);
}

TEST_F(BelegeTest, PositionsabfrageDesAufrufers) {
    // Every position is stored with its document's date, whatever date it held.
    PositionSatz p1 = position(1, 1);
    p1.seriennummer = QStringLiteral("SN-100");
    p1.auftragsdatum = DatumZeit::aus(QDate(2020, 5, 5));
    PositionSatz p2 = position(1, 1);
    p2.seriennummer = QStringLiteral("sn-101");
    ZavevozSatz re1 = beleg(QStringLiteral("RE-1"));
    re1.auftragsdatum = DatumZeit::aus(QDate(2026, 3, 1), QTime(10, 0));
    ZavevozSatz re2 = beleg(QStringLiteral("RE-2"));
    re2.auftragsdatum = DatumZeit::aus(QDate(2026, 2, 1), QTime(10, 0));
    // Both positions take RE-1's March date instead of the date they held, and the same holds for
    // RE-2, so all three match their document.
    speichere(re1, {p1});
    speichere(re2, {p2, position(2, 1)});
    EXPECT_EQ(zahl(QStringLiteral("SELECT count(*) FROM artikel a JOIN zavevoz z ON z.auftragsnummer = "
                                  "a.auftragsnummer WHERE a.auftragsdatum = z.auftragsdatum")),
              3);
    // Positions replaced on their own take the date of their stored document too.
    zustand().Positionen[1].auftragsdatum = DatumZeit::aus(QDate(2019, 1, 1));
    // After speichere(re2, …) the slots hold RE-2's two positions. Saved again, they take RE-2's
    // date and not the date set in slot 1.
    SpeichereZavevozsPositionen(QStringLiteral("RE-2"));
    EXPECT_EQ(
        zahl(QStringLiteral("SELECT count(*) FROM artikel WHERE auftragsdatum = '2026-02-01T10:00:00'")), 2);

    Belegfilter suche = Belegfilter::fuerPositionen();
    // The search is case-insensitive across three columns and finds both serial numbers. Ascending
    // by date, RE-2 in February comes before RE-1 in March.
    suche.enthaelt({u"seriennummer", u"auftragsnummer", u"artikeltext"}, u"SN-10").sortiere(u"auftragsdatum");
    LadeZavevozsPositionen(QStringLiteral("RE-1"), suche);  // the number is not used
    ASSERT_EQ(zustand().AnzahlPositionen, 2);
    EXPECT_EQ(std::as_const(zustand().Positionen)[1].auftragsnummer, "RE-2");
    EXPECT_EQ(std::as_const(zustand().Positionen)[2].auftragsnummer, "RE-1");

    Belegfilter bewegungen = Belegfilter::fuerPositionen();
    // Equality ignores case, so "a2" finds A2, which exists only in RE-2.
    bewegungen.gleich(u"artikelnummer", "a2").sortiere(u"auftragsdatum", true);
    LadeZavevozsPositionen(QString(), bewegungen);
    EXPECT_EQ(zustand().AnzahlPositionen, 1);
    // A document filter handed to the position load is refused.
    EXPECT_THROW(LadeZavevozsPositionen(QString(), Belegfilter()), datenbank::Fehler);
}

TEST_F(BelegeTest, PositionenLadenOhneDateiAendertNichts) {
    zustand().Positionen[1] = position(1, 1);
    zustand().AnzahlPositionen = 1;
    // Without a file, the load throws with kind NichtVorhanden. It does not create the file and
    // leaves the slots as they were.
    try {
        LadeZavevozsPositionen(QStringLiteral("RE-1"));
        FAIL() << "keine Ausnahme";
    } catch (const datenbank::Fehler& f) {
        EXPECT_EQ(f.art(), datenbank::Fehlerart::NichtVorhanden);
    }
    EXPECT_FALSE(IstDatenbankVorhanden(Dateien::Zavevoz));
    EXPECT_EQ(zustand().AnzahlPositionen, 1);
    EXPECT_EQ(std::as_const(zustand().Positionen)[1], position(1, 1));
    // A save of the positions alone does not create the file either; it throws.
    EXPECT_THROW(SpeichereZavevozsPositionen(QStringLiteral("RE-1")), datenbank::Fehler);
    EXPECT_FALSE(IstDatenbankVorhanden(Dateien::Zavevoz));
}

TEST_F(BelegeTest, ZweimalGespeichertEineZeileMitAllenWerten) {
    // A credit note with negative amounts and a change time with seconds checks that signs and
    // seconds survive the round trip.
    ZavevozSatz g = beleg(QStringLiteral("GS-1"), 2, 3);
    g.bruttobetrag = -120;
    g.nettobetrag = -100;
    g.erloes = -40;
    g.geaendert = DatumZeit::aus(QDate(2026, 1, 2), QTime(8, 0, 1));
    speichere(g);  // creates the missing file
    g.freifeld2 = QStringLiteral("Sendung 4711");
    // The second save updates the existing row instead of adding a new one.
    speichere(g);
    EXPECT_EQ(zahl(QStringLiteral("SELECT count(*) FROM zavevoz")), 1);
    LadeAuftraege(Belegfilter(), QStringLiteral("GS-1"));
    EXPECT_EQ(std::as_const(zustand().GeladeneAuftraege)[100000], g);

    // Never-set dates are the zero date, empty texts are empty text: no column holds NULL.
    datenbank::Verbindung v = OeffneDatenbank(Dateien::Zavevoz);
    datenbank::Abfrage a = v.bereite(u"SELECT * FROM zavevoz");
    ASSERT_TRUE(a.schritt());
    // The stored row has 60 columns, and every one of them is checked for NULL.
    EXPECT_EQ(a.spaltenanzahl(), 60);
    for (int i = 0; i < a.spaltenanzahl(); ++i) EXPECT_FALSE(a.istNull(i)) << a.spaltenname(i).toStdString();
    EXPECT_EQ(a.text(u"mahndatum1"), "1899-12-30T00:00:00");
    EXPECT_EQ(a.text(u"erstellt"), "1899-12-30T00:00:00");
    EXPECT_EQ(a.text(u"geaendert"), "2026-01-02T08:00:01");
    EXPECT_EQ(a.zahl(u"bruttobetrag"), -120);
}

TEST_F(BelegeTest, DoppelteNummerNurErsteZeileUeberschrieben) {
    speichere(beleg(QStringLiteral("RE-1")));
    {
        datenbank::Verbindung v = OeffneDatenbank(Dateien::Zavevoz);
        // Copies the row, giving two rows with the same number. The copy gets rowid 2 and a firm
        // text of its own.
        v.fuehreAus(u"INSERT INTO zavevoz SELECT * FROM zavevoz");
        v.fuehreAus(u"UPDATE zavevoz SET firma = 'zweite' WHERE rowid = 2");
    }
    ZavevozSatz neu = beleg(QStringLiteral("RE-1"));
    neu.firma = QStringLiteral("neu");
    // Only the first row with that number is overwritten, and the duplicate keeps its text.
    speichere(neu);
    EXPECT_EQ(zahl(QStringLiteral("SELECT count(*) FROM zavevoz WHERE firma = 'neu' AND rowid = 1")), 1);
    EXPECT_EQ(zahl(QStringLiteral("SELECT count(*) FROM zavevoz WHERE firma = 'zweite'")), 1);
}

TEST_F(BelegeTest, FehlerNachDemKopfLaesstDenBelegWieErWar) {
    ZavevozSatz alt = beleg(QStringLiteral("RE-1"));
    speichere(alt, {position(1, 1), position(2, 2)});
    speichere(beleg(QStringLiteral("RE-2")), {position(5, 5)});

    // The save hook throws at each of the two steps in turn. Updating RE-1, inserting RE-3, and
    // saving the positions alone must each leave the file as it was.
    for (belegspeicher::Schritt schritt :
         {belegspeicher::Schritt::KopfGeschrieben, belegspeicher::Schritt::AltePositionenGeloescht}) {
        belegspeicher::setzeHaken([schritt](belegspeicher::Schritt s) {
            if (s == schritt) throw std::runtime_error("Netzwerk weg");
        });
        ZavevozSatz neu = alt;
        neu.firma = QStringLiteral("geändert");
        EXPECT_THROW(speichere(neu, {position(9, 9)}), std::runtime_error);
        EXPECT_THROW(speichere(beleg(QStringLiteral("RE-3")), {position(9, 9)}), std::runtime_error);
        // A save of the positions alone writes no header, so it is expected to throw only at the
        // step that deletes the old positions.
        if (schritt == belegspeicher::Schritt::AltePositionenGeloescht) {
            EXPECT_THROW(SpeichereZavevozsPositionen(QStringLiteral("RE-1")), std::runtime_error);
        }
        // The hook is cleared before the checks, so only the saves above meet the throwing hook.
        belegspeicher::setzeHaken({});

        LadeAuftraege(Belegfilter(), QStringLiteral("RE-1"));
        EXPECT_EQ(std::as_const(zustand().GeladeneAuftraege)[100000], alt);
        LadeZavevozsPositionen(QStringLiteral("RE-1"));
        EXPECT_EQ(positionsnummern(), QStringList({"A1", "A2"}));
        // Still two headers and three positions: RE-3 was never added and RE-1's positions were
        // not replaced.
        EXPECT_EQ(zahl(QStringLiteral("SELECT count(*) FROM zavevoz")), 2);
        EXPECT_EQ(zahl(QStringLiteral("SELECT count(*) FROM artikel")), 3);
    }
}

TEST_F(BelegeTest, PositionenOhneKopfzeileGespeichert) {
    ErstelleZavevozDatenbank();
    zustand().Positionen[1] = position(1, 1);
    // Positions are stored even when there is no header with their number.
    SpeichereZavevozsPositionen(QStringLiteral("LOSE"));
    EXPECT_EQ(zahl(QStringLiteral("SELECT count(*) FROM zavevoz")), 0);
    EXPECT_EQ(zahl(QStringLiteral("SELECT count(*) FROM artikel WHERE auftragsnummer = 'LOSE'")), 1);
    zustand().Positionen.leeren();
    // With every slot empty, the save deletes the stored positions and adds none.
    SpeichereZavevozsPositionen(QStringLiteral("LOSE"));
    EXPECT_EQ(zahl(QStringLiteral("SELECT count(*) FROM artikel")), 0);
}

}  // namespace

TEST_F(BelegeTest, BetraegeInBruchteilenEinesCentsWerdenGelesenWieGedrucktOhneDassDasOeffnenSchreibt) {
    // Stored before the amounts were rounded once (or imported), written by another program: totals in
    // fractions of a cent.
    ErstelleZavevozDatenbank();
    // Per document: 10.03 at 20% gives a VAT of 2.006 and 10.05 at 10% gives 1.005, and the
    // positions add up to a net of 20.08.
    const QString positionen = QStringLiteral(
        "INSERT INTO artikel (auftragsnummer, dbPosition, menge, preis, normalpreis, "
        "einkaufspreis, steuer, art, artikelnummer) VALUES "
        "('%1', 1, 1, 10.03, 10.03, 4, 20, 0, 'R-20'), ('%1', 2, 1, 10.05, 10.05, 0, 10, 0, "
        "'R-10');");
    // The rows are written through the sqlcipher shell with totals in fractions of a cent. ALT-2
    // has no positions, GU-1 is the negative credit note, and RE-9 has positions but a stored
    // gross of 99.99.
    const Schalenergebnis geschrieben = FuehreSqlcipherAus(
        Datenbankpfad(Dateien::Zavevoz), Datenbankschluessel(Dateien::Zavevoz),
        QStringLiteral(
            "INSERT INTO zavevoz (auftragsnummer, art, steuerbar, rabatt, nettobetrag, bruttobetrag, "
            "erloes, abschlag) VALUES "
            "('ALT-1', 1, 1, 0, 20.08, 23.091, 16.08, 0), ('ALT-2', 1, 1, 0, 23.091, 23.091, 0, 0), "
            "('GU-1', 3, 1, 0, -20.08, -23.091, -16.08, 0), ('RE-9', 1, 1, 0, 20.08, 99.99, 0, 0);") +
            positionen.arg(QStringLiteral("ALT-1")) + positionen.arg(QStringLiteral("GU-1")) +
            positionen.arg(QStringLiteral("RE-9")));
    ASSERT_TRUE(geschrieben.ok()) << geschrieben.fehler.toStdString();
    // The file's bytes are kept so it can be checked that opening and reading change nothing.
    QFile datei(Datenbankpfad(Dateien::Zavevoz));
    ASSERT_TRUE(datei.open(QIODevice::ReadOnly));
    const QByteArray vorher = datei.readAll();
    datei.close();

    // The first opening in the process writes nothing; every reader takes with positions the document's own
    // amounts (VAT 1,01 + 2,01 on 20,08), a header alone its totals to the cent; whole cents stay as they
    // are.
    LadeAuftraege(Belegfilter(), QStringLiteral("ALT-1"));
    EXPECT_EQ(ZahlVon(std::as_const(zustand().GeladeneAuftraege)[100000].bruttobetrag), 23.10);
    QStringList gelesen;
    LiesAuftraege(Belegfilter().sortiere(u"auftragsnummer"), [&](const ZavevozSatz& b) {
        gelesen << b.auftragsnummer + QStringLiteral(";%1;%2;%3")
                                          .arg(ZahlVon(b.nettobetrag), 0, 'f', 4)
                                          .arg(ZahlVon(b.bruttobetrag), 0, 'f', 4)
                                          .arg(ZahlVon(b.erloes), 0, 'f', 4);
    });
    // ALT-2, a header without positions, is rounded to 23.09. RE-9's 99.99 is already whole cents
    // and stays as stored, even though its positions add up to something else.
    EXPECT_EQ(gelesen, QStringList({"ALT-1;20.0800;23.1000;16.0800", "ALT-2;23.0900;23.0900;0.0000",
                                    "GU-1;-20.0800;-23.1000;-16.0800", "RE-9;20.0800;99.9900;0.0000"}));
    ASSERT_TRUE(datei.open(QIODevice::ReadOnly));
    EXPECT_EQ(datei.readAll(), vorher) << "opening and reading leave the file byte for byte";
    datei.close();

    // The program stores no total with more than two decimals.
    LadeZavevozsPositionen(QStringLiteral("ALT-1"));
    // A gross of 1.005 is set, and it is stored rounded to two decimals as 1.01.
    zustand().GeladeneAuftraege[100000].bruttobetrag = 1.005;
    SpeichereZavevoz(QStringLiteral("ALT-1"));
    EXPECT_EQ(zahl(QStringLiteral("SELECT count(*) FROM zavevoz WHERE auftragsnummer = 'ALT-1' AND "
                                  "bruttobetrag = 1.01")),
              1);
    // Written later by another program (the first opening is past): read with the amounts of the document,
    // in every road that reads it, while the row stays as it was written.
    const Schalenergebnis spaeter = FuehreSqlcipherAus(
        Datenbankpfad(Dateien::Zavevoz), Datenbankschluessel(Dateien::Zavevoz),
        QStringLiteral("UPDATE zavevoz SET nettobetrag = 20.08, bruttobetrag = 23.091 WHERE auftragsnummer = "
                       "'ALT-1';"));
    ASSERT_TRUE(spaeter.ok()) << spaeter.fehler.toStdString();
    // The same document is read three ways: loaded by number, within a list, and through
    // LiesZavevoz on a connection.
    LadeAuftraege(Belegfilter(), QStringLiteral("ALT-1"));
    EXPECT_EQ(ZahlVon(std::as_const(zustand().GeladeneAuftraege)[100000].bruttobetrag), 23.10);
    LadeAuftraege(Belegfilter().gleich(u"art", qint64(1)), QString());
    for (int i = 1; i <= zustand().AnzahlAuftraege; ++i) {
        if (std::as_const(zustand().GeladeneAuftraege)[i].auftragsnummer == u"ALT-1") {
            EXPECT_EQ(ZahlVon(std::as_const(zustand().GeladeneAuftraege)[i].bruttobetrag), 23.10);
        }
    }
    {
        datenbank::Verbindung v = OeffneDatenbank(Dateien::Zavevoz);
        EXPECT_EQ(ZahlVon(LiesZavevoz(v, QStringLiteral("ALT-1"))->bruttobetrag), 23.10);
    }
    // The stored rows of ALT-1 and ALT-2 still hold 23.091; only the values read are rounded.
    EXPECT_EQ(zahl(QStringLiteral("SELECT count(*) FROM zavevoz WHERE bruttobetrag = 23.091")), 2);
}

TEST_F(BelegeTest, WortStattZahlBleibtWieGespeichertUndWirdGenannt) {
    // Another program stored words in number columns. The record holds the word; the stored totals stay as
    // they are (a document without positions its words), a save with nothing changed writes nothing, a save
    // that rewrites the positions (a new date) writes the words as they stand; a position whose quantity is a
    // word keeps its slot; the granted-discount sums leave a word out and name it.
    ZavevozSatz b = beleg(QStringLiteral("RE-1"));
    PositionSatz zwei = position(1, 1, 8, 10);
    // The word is written into the quantity of position 1, and in the next position a word takes
    // the place of the price.
    zwei.menge = GespeicherteZahl::Wort(QStringLiteral("zwei"));
    PositionSatz zwoelf = position(2, 3, 8, 10);
    zwoelf.preis = GespeicherteZahl::Wort(QStringLiteral("zwölf"));
    speichere(b, {zwei, zwoelf, position(3, 1, 8, 10)});
    ZavevozSatz ohne = beleg(QStringLiteral("RE-2"));
    ohne.nettobetrag = GespeicherteZahl::Wort(QStringLiteral("hundert"));
    ohne.erloes = GespeicherteZahl::Wort(QStringLiteral("vierzig"));
    speichere(ohne);
    // Runs SQL through the shell and returns its output with the surrounding whitespace removed.
    const auto spalte = [](const QString& sql) {
        return FuehreSqlcipherAus(Datenbankpfad(Dateien::Zavevoz), Datenbankschluessel(Dateien::Zavevoz), sql)
            .ausgabe.trimmed();
    };
    // The word is stored as the SQLite text type, not converted to a number.
    EXPECT_EQ(
        spalte(QStringLiteral("SELECT typeof(menge) || ' ' || menge FROM artikel WHERE dbPosition = 1;")),
        "text zwei");

    // RE-2 has no positions, so its word totals come back as words, while the gross, a number,
    // reads as 120.
    const std::optional<ZavevozSatz> gelesen = LiesZavevoz(QStringLiteral("RE-2"));
    ASSERT_TRUE(gelesen);
    EXPECT_EQ(gelesen->nettobetrag, GespeicherteZahl::Wort(QStringLiteral("hundert")));
    EXPECT_EQ(gelesen->erloes.wort(), "vierzig");
    EXPECT_EQ(gelesen->bruttobetrag, GespeicherteZahl(120));

    LadeZavevozsPositionen(QStringLiteral("RE-1"));
    EXPECT_EQ(zustand().AnzahlPositionen, 3) << "a quantity that is a word holds its slot";
    ASSERT_TRUE(zustand().PositionsrabattKeineZahl);
    // The note names the word, its column and its position number.
    EXPECT_EQ(zustand().PositionsrabattKeineZahl->hinweis(),
              "„zwei“ in „menge“ von Position 1 ist keine Zahl");
    EXPECT_DOUBLE_EQ(zustand().GewaehrterPositionsrabatt, 2) << "only the third position (10 listed, 8 sold)";

    // Opened and saved unchanged: no byte changes; with a new date every position is written anew, words too.
    LadeAuftraege(Belegfilter{}, QStringLiteral("RE-1"));
    // Returns the file's bytes, or an empty array when the file cannot be opened.
    const auto bytes = [] {
        QFile f(Datenbankpfad(Dateien::Zavevoz));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    };
    const QByteArray vorher = bytes();
    SpeichereZavevoz(QStringLiteral("RE-1"));
    // A save with nothing changed leaves every byte of the file unchanged.
    EXPECT_EQ(bytes(), vorher);
    // A new order date makes the save rewrite every position with that date.
    zustand().GeladeneAuftraege[100000].auftragsdatum = DatumZeit::aus(QDate(2026, 2, 3), QTime(8, 0));
    SpeichereZavevoz(QStringLiteral("RE-1"));
    // The words come back as stored, while the numbers come back in SQLite's real form, such as
    // 8.0.
    EXPECT_EQ(spalte(QStringLiteral("SELECT dbPosition || ' ' || menge || ' ' || preis || ' ' || "
                                    "substr(auftragsdatum, 1, 10) FROM artikel ORDER BY dbPosition;")),
              "1 zwei 8.0 2026-02-03\n2 3.0 zwölf 2026-02-03\n3 1.0 8.0 2026-02-03");
}
