// Sweep over every place of src/ that filters, searches or sorts by a date column, or names one in a
// statement: a stored date is taken by its day whoever wrote it (German text "05.03.2024 09:00:00" or
// "1.3.26" as other programs store dates, ISO text also with a fraction or a zone), and the date index still
// serves the rows written in ISO text. The census finds the places from the code: a filter or sort of the
// row filters naming a date column of the schema, a caption standing for one, a date column in the text of a
// statement, a date column named as data, and a comparison of date texts. Each line is named with what it
// does; a filter, search or sort names the test that runs it with a German- and an ISO-written date, which
// must exist. A line the table does not name fails, and so does a named one the sources no longer have.
#include <QDirIterator>
#include <QRegularExpression>
#include <QSet>

#include "datastore/schema.h"
#include "quelltext.h"
#include "support/fixture.h"

using namespace programmtest;

namespace datumsfolgen {

enum class Art {
    Auswahl,      // a filter, search or sort by the day: `beweis` names the test with both writings
    Lesen,        // a statement reading the column: its day taken by the one record reader
    Schreiben,    // writes the date this program writes (ISO) or the German text its file takes
    Bezeichnung,  // names the column or its caption for the user; no comparison
};

struct Stelle {
    const char* ort;
    const char* muster;
    Art art;
    const char* beweis;
};

constexpr const char* Hauptliste = "HauptformTest.DatumAndererProgrammeNachSeinemTag";
constexpr const char* Belege = "BelegeTest.DatumJederSchreibweiseNachSeinemTag";
constexpr const char* Statistik = "Statistik.DatenAndererProgrammeZaehlenInIhremMonat";
constexpr const char* Rangliste = "Rangliste.JedesDatumZaehltNachSeinemTag";
constexpr const char* Bmd = "Bmd.DatumAndererProgrammeImMonatSeinesTages";
constexpr const char* Datensatzleser = "the record reader takes its day (DatumZeit: ISO and German text)";

const Stelle Datumsstellen[] = {
    // --- The main list: year box, search, sort captions ---
    {"mainwindow/belegliste.cpp", "f.datumsauswahl(u\"auftragsdatum\", a.jahr)", Art::Auswahl, Hauptliste},
    {"mainwindow/belegliste.cpp", "QStringLiteral(\"auftragsdatum\"),", Art::Auswahl, Hauptliste},
    {"mainwindow/belegliste.cpp", "{u\"Zahlung\", u\"Zahldatum\"}", Art::Auswahl, Belege},
    {"datastore/belegfilter.cpp", "{u\"Zavevozsdatum\", u\"auftragsdatum\"}", Art::Auswahl, Belege},
    // --- Company overview: statistics, rankings, BMD and finance exports ---
    {"overview/monatsstatistik.cpp", "alle.imZeitraum(u\"auftragsdatum\", y)", Art::Auswahl, Statistik},
    {"overview/monatsstatistik.cpp", "f.imZeitraum(u\"auftragsdatum\", y)", Art::Auswahl, Statistik},
    {"overview/monatsstatistik.cpp", ".imZeitraum(u\"auftragsdatum\", y)", Art::Auswahl, Statistik},
    {"overview/monatsstatistik.cpp", ".sortiere(u\"auftragsdatum\")", Art::Auswahl, Statistik},
    {"overview/monatsstatistik.cpp",
     "f.imZeitraum(u\"auftragsdatum\", DatumZeit::aus(QDate(erstesJahr, 1, 1))", Art::Auswahl, Statistik},
    {"overview/monatsstatistik.cpp", "\"SELECT auftragsdatum, %1 FROM zavevoz\"", Art::Lesen, Statistik},
    {"overview/umsatzrangliste.cpp", "f.imZeitraum(u\"auftragsdatum\", DatumZeit::aus(QDate(jahr, 1, 1))",
     Art::Auswahl, Rangliste},
    {"overview/umsatzrangliste.cpp",
     "\"auftragsart, auftragsnummer, auftragsdatum, dbPosition FROM artikel\"", Art::Lesen, Rangliste},
    {"overview/umsatzrangliste.cpp", "nachname, auftragsdatum\";", Art::Lesen, Rangliste},
    {"overview/umsatzrangliste.cpp", ".sortiere(u\"auftragsdatum\").sortiere(u\"auftragsnummer\"));",
     Art::Bezeichnung, "the load remembered as the last selection; nothing is read by it"},
    {"overview/bmdexport.cpp", "f.datumsauswahl(u\"auftragsdatum\", zeitraum)", Art::Auswahl, Bmd},
    {"overview/bmdexport.cpp", ".sortiere(u\"auftragsdatum\")", Art::Auswahl, Bmd},
    {"overview/finanzexport.cpp", "QStringLiteral(\"auftragsdatum\")}", Art::Auswahl,
     "Finanzexport.BelegeNachDemTagJederSchreibweise"},
    // --- Register: daily report, receipts, zero-receipt reminder, cash book ---
    {"register/zavevoz_tagesbericht.cpp", ".imZeitraum(u\"zahldatum\", zeitraum)", Art::Auswahl,
     "Tagesbericht.ZahldatumJederSchreibweiseZaehltAnSeinemTag"},
    {"register/belegprotokoll.cpp", "filter.imZeitraum(u\"datum\", zeitraum)", Art::Auswahl,
     "Belegprotokoll.DatumAlsDeutscherTextUndBetragAlsText"},
    {"register/efstaeinstellungen.cpp", "\"SELECT datum FROM Kommunikation WHERE zahl(betrag) = 0",
     Art::Lesen, "Nullbelegpruefung.DatumUndBetragWieAndereProgrammeSieSchreiben"},
    {"register/efstaeinstellungen.cpp", "WHERE isodatum(datum) >= ? AND isodatum(datum) < ?", Art::Auswahl,
     "Nullbelegpruefung.DatumUndBetragWieAndereProgrammeSieSchreiben"},
    {"register/kassenbuch.cpp", "WHERE instr(dedatum(Belegdatum), ?) > 0", Art::Auswahl,
     "Kassenbuch.ZeitraumFindetIsoDatenEinesAnderenProgramms"},
    // --- Newsletter, mail log, an article's movements, serial numbers ---
    {"exchange/newsletter.cpp", "positionen.datumsauswahl(u\"auftragsdatum\", jahr)", Art::Auswahl,
     "NewsletterBelege.KaeuferEinesArtikels"},
    {"exchange/newsletter.cpp", "rechnungen.datumsauswahl(u\"auftragsdatum\", jahr)", Art::Auswahl,
     "NewsletterBelege.KaeuferEinesArtikels"},
    {"output/zavevoz_emaillogfile.cpp", "f.sortiere(u\"datum\", true)", Art::Auswahl,
     "Emaillog.NeuesteZuerstNachDemTagJederSchreibweise"},
    {"masterdata/artikelbewegungen.cpp", ".sortiere(u\"lieferscheindatum\")", Art::Auswahl,
     "Artikelform.BewegungenNachDemTagJederSchreibweise"},
    {"masterdata/artikelbewegungen.cpp", ".sortiere(u\"auftragsdatum\")", Art::Auswahl,
     "Artikelform.BewegungenNachDemTagJederSchreibweise"},
    {"stock/seriennummernsuche.cpp", ".sortiere(u\"auftragsdatum\", true)", Art::Auswahl,
     "SeriennummernsucheTest.NeuesteZuerstNachDemTagJederSchreibweise"},
    {"stock/seriennummernsuche.cpp", ".sortiere(u\"bestelldatum\", true)", Art::Auswahl,
     "SeriennummernsucheTest.NeuesteZuerstNachDemTagJederSchreibweise"},
    // --- The paid date set where none stands ---
    {"datastore/belegvermerke.cpp", "\"zahldatum = CASE WHEN isodatum(zahldatum) IS NULL OR \"", Art::Auswahl,
     "BelegvermerkeTest.ArchivierenSetztDasZahldatumNurWoKeinTagSteht"},
    {"datastore/belegvermerke.cpp", "\"isodatum(zahldatum) = '1899-12-30T00:00:00' THEN ? ELSE zahldatum END",
     Art::Auswahl, "BelegvermerkeTest.ArchivierenSetztDasZahldatumNurWoKeinTagSteht"},
    // --- Writes ---
    {"datastore/belegvermerke.cpp", "QStringLiteral(\"mahndatum", Art::Schreiben,
     "the reminder's date column of its level, written with today's date (ISO)"},
    {"datastore/lager.cpp", "INSERT INTO %1.Buchungen (Datum,", Art::Schreiben,
     "the stock booking's time (ISO)"},
    {"datastore/globaldaten.cpp", "QStringLiteral(\"letzterimport\")", Art::Schreiben,
     "an import template's columns written as kept"},
    {"register/belegprotokoll.cpp", "INSERT INTO %1.Kommunikation (auftragsnummer, datum,", Art::Schreiben,
     "the receipt's time (ISO)"},
    {"register/barbeleg.cpp", "zahldatum = ?", Art::Schreiben, "the payment's day (ISO)"},
    {"exchange/artikelaustausch.cpp", "letzterimport = ?", Art::Schreiben, "the import's time (ISO)"},
    // --- Names for the user ---
    {"ordereditor/belegabgleich.cpp", "{\"auftragsdatum\", \"Datum\"}", Art::Bezeichnung, "a column's name"},
    {"ordereditor/belegabgleich.cpp", "{\"zahldatum\", \"Zahldatum\"}", Art::Bezeichnung, "a column's name"},
    {"ordereditor/belegabgleich.cpp", "{\"faelligkeitsdatum\", \"Fälligkeit\"}", Art::Bezeichnung,
     "a column's name"},
    {"ordereditor/belegabgleich.cpp", "\"Mahndatum\"}", Art::Bezeichnung, "a column's name"},
    {"ordereditor/belegabgleich.cpp", "{\"lieferdatum\", \"Lieferdatum\"}", Art::Bezeichnung,
     "a column's name"},
    {"register/kassenbuchansicht.cpp", "{QStringLiteral(\"Belegdatum\"), 1300", Art::Bezeichnung,
     "the cash book list's caption"},
};

// The date columns of the schema, and the cash book's date held as German text.
QStringList Datumsspalten() {
    QSet<QString> namen{QStringLiteral("Belegdatum")};
    for (const Datenbankdatei& d : Dateikatalog())
        for (const Tabelle& t : d.tabellen)
            for (const Spalte& s : t.spalten)
                if (s.typ == Spaltentyp::Datum) namen.insert(s.name);
    QStringList r(namen.begin(), namen.end());
    std::sort(r.begin(), r.end(), [](const QString& a, const QString& b) { return a.size() > b.size(); });
    return r;
}

// Whether a line filters, searches, sorts by or names a date column (the census).
class Zensus {
  public:
    Zensus() {
        const QStringList spalten = Datumsspalten();
        const QString alle = spalten.join(u'|');
        QStringList genau = spalten;
        genau.removeAll(QStringLiteral("Datum"));  // also a caption of many lists: found by the rules above
        const auto muster = [](const QString& m, bool gross = false) {
            return QRegularExpression(
                m, gross ? QRegularExpression::NoPatternOption : QRegularExpression::CaseInsensitiveOption);
        };
        filter_ =
            muster(QStringLiteral(R"~(\.(imZeitraum|datumsauswahl|sortiere|enthaelt|enthaeltNicht|gleich|)~"
                                  R"~(vergleiche|einerVon)\(\{?u"(%1)")~")
                       .arg(alle));
        beschriftung_ = muster(QStringLiteral(R"~(\{u"[^"]*", u"(%1)"\})~").arg(alle));
        textvergleich_ =
            muster(QStringLiteral(R"~(\.(iso|deutsch|deutschDatum|deutschLang)\(\)\s*[<>]|)~"
                                  R"~([<>]=?\s*[\w.]+\.(iso|deutsch|deutschDatum|deutschLang)\(\))~"));
        genau_ = muster(QStringLiteral(R"~("(%1)")~").arg(genau.join(u'|')), true);
        wort_ = muster(QStringLiteral(R"~(\b(%1)\b)~").arg(alle));
        sql_ = muster(
            QStringLiteral(R"~(\b(SELECT|UPDATE|INSERT|DELETE|WHERE|ORDER BY|FROM|SET|CASE|WHEN|THEN|)~"
                           R"~(ELSE|AND|OR)\b)~"),
            true);
        vergleich_ =
            muster(QStringLiteral(R"~(\b(%1)\b\s*(=|<|>|!=|\s(LIKE|IN|BETWEEN|IS|ASC|DESC)\b))~").arg(alle));
        spaltenliste_ = muster(QStringLiteral(R"~(^\w+(, \w+)+$)~"));
        zeichenkette_ = muster(QStringLiteral(R"~("((?:[^"\\]|\\.)*)")~"));
    }
    bool trifft(const QString& zeile) const {
        if (filter_.match(zeile).hasMatch() || beschriftung_.match(zeile).hasMatch() ||
            textvergleich_.match(zeile).hasMatch() || genau_.match(zeile).hasMatch())
            return true;
        for (auto it = zeichenkette_.globalMatch(zeile); it.hasNext();) {
            const QString text = it.next().captured(1);
            if (!wort_.match(text).hasMatch()) continue;
            if (sql_.match(text).hasMatch() || vergleich_.match(text).hasMatch() ||
                spaltenliste_.match(text.trimmed()).hasMatch())
                return true;
        }
        return false;
    }

  private:
    QRegularExpression filter_, beschriftung_, textvergleich_, genau_, wort_, sql_, vergleich_, spaltenliste_,
        zeichenkette_;
};

// "Suite.Name" of every test of tests/.
QSet<QString> Testnamen() {
    QSet<QString> namen;
    static const QRegularExpression kopf(QStringLiteral(R"(^TEST(_F)?\((\w+), (\w+)\))"));
    QDirIterator it(QStringLiteral(ZAVEVOZ_TEST_SUPPORT_DIR "/.."), {QStringLiteral("*.cpp")}, QDir::Files,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        QFile f(it.next());
        if (!f.open(QIODevice::ReadOnly)) continue;
        for (const QString& zeile : QString::fromUtf8(f.readAll()).split(u'\n'))
            if (const QRegularExpressionMatch m = kopf.match(zeile); m.hasMatch())
                namen.insert(m.captured(2) + u'.' + m.captured(3));
    }
    return namen;
}

}  // namespace datumsfolgen

TEST(Datumsfolgen, JedeDatumsauswahlUndSortierungIstMitBeidenSchreibweisenGeprueft) {
    const datumsfolgen::Zensus zensus;
    std::vector<Quellstelle> gefunden;
    for (const auto& [ort, zeilen] : Quellzeilen()) {
        if (ort == u"datastore/schema.cpp") continue;  // the schema declares the columns
        for (const QString& z : zeilen)
            if (zensus.trifft(z)) gefunden.push_back({ort, z.trimmed()});
    }
    const QStringList fehler = PruefeStellentabelle(gefunden, datumsfolgen::Datumsstellen);
    EXPECT_TRUE(fehler.isEmpty()) << fehler.join(u'\n').toStdString();

    // Every filter, search or sort names a test that exists.
    const QSet<QString> tests = datumsfolgen::Testnamen();
    for (const datumsfolgen::Stelle& s : datumsfolgen::Datumsstellen) {
        if (s.art == datumsfolgen::Art::Auswahl) {
            EXPECT_TRUE(tests.contains(QString::fromLatin1(s.beweis))) << s.ort << ": no test " << s.beweis;
        }
    }
    EXPECT_GT(gefunden.size(), 30u);
}

// The census finds what it is meant to find, and leaves the rest.
TEST(Datumsfolgen, ZensusErkenntDatumsstellen) {
    const datumsfolgen::Zensus zensus;
    for (const char* zeile :
         {"f.imZeitraum(u\"zahldatum\", zeitraum);", ".sortiere(u\"Lieferscheindatum\", true)",
          "{u\"Fällig\", u\"faelligkeitsdatum\"},", "v.bereite(u\"SELECT * FROM t WHERE mahndatum1 < ?\");",
          "\" AND zahldatum >= ?\"", "return a.iso() < b.iso();", "QStringLiteral(\"geaendert\")",
          "\"kundennummer, auftragsdatum\""})
        EXPECT_TRUE(zensus.trifft(QString::fromUtf8(zeile))) << zeile;
    for (const char* zeile : {"QStringLiteral(\"Der Barbeleg wurde nicht erstellt.\")",
                              "{QStringLiteral(\"Datum\"), 1100, links}", "f.sortiere(u\"firma\")",
                              "b.auftragsdatum = DatumZeit::heute();", "\"Lieferdatum: \""})
        EXPECT_FALSE(zensus.trifft(QString::fromUtf8(zeile))) << zeile;
}
