// The readers of stored values: every place of src/ that reads a column of a data file (found from the code:
// a number or flag read from a result, a raw value, a date read from text, a record reader, a value of a
// statement's own, the one reading's SQL functions in a statement's text) is named in a table with what it
// does with a word, a number as text with comma and with point, NULL, -1 and an ISO date with a fraction and
// a zone, and the test that gives it those values (the record readers: Spaltenwerte, every column of every
// table). A place the table does not name fails the sweep, as does a named place no line has any more and a
// named test that does not exist.

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>
#include <QSet>

#include <gtest/gtest.h>

#include "datastore/schema.h"
#include "support/fixture.h"

namespace {

struct Leser {
    const char* datei;   // below src/
    const char* muster;  // the lines it names (a regular expression)
    const char* was;     // what it does with the values
    const char* test;    // "Suite.Name" of the test that gives it the values; "" for no stored value
};

// Records read through satzzugriff::Satzleser (NULL as the empty record, a text read as a typed number, a
// word 0 with its text in keineZahl, -1 a number, dates through DatumZeit::ausIso and ausDeutsch).
constexpr const char* Satzleser = "the record reader (Satzleser): every column of the table read the one way";
constexpr const char* Spaltenwerte = "Spaltenwerte.JedeSpalteJederTabelleWirdGelesenWieIhreArtSagt";
constexpr const char* KeinWert = "no stored value of a writer: a rowid, a count, a probe of a row";
constexpr const char* Textspalte = "text columns (names, numbers of records, texts): no number read";

const Leser Lesestellen[] = {
    // The one reading itself.
    {"datastore/satzzugriff.h", R"~(.*)~", "the record reader and the one writer (satzzugriff)",
     Spaltenwerte},
    {"datastore/satzzugriff.cpp", R"~(.*)~", "ganzzahl, datumzeit, LiesZahl: the one reading of a column",
     "DatumZeit.IsoMitBruchteilUndZoneWieAndereProgrammeSieSchreiben"},
    {"core/datumzeit.cpp", R"~(^DatumZeit DatumZeit::aus(Iso|Deutsch)\()~",
     "the date reader: ISO with a blank, a fraction and a zone, German text",
     "DatumZeit.IsoMitBruchteilUndZoneWieAndereProgrammeSieSchreiben"},
    {"datastore/zeilenfilter.cpp", R"~(dedatum|isodatum|imzeitraum|"ja\(%1\)"|"zahl\(%1\)")~",
     "filters compare through zahl(), ja(), isodatum(), imzeitraum() and dedatum()",
     "DatenbankTest.DatenAndererProgrammeMitBruchteilZoneUndLeerzeichen"},
    {"datastore/zeilenfilter.cpp", R"~(QDate::fromString\(iso\.left\(10\))~",
     "a bound of a day range moved by days, no stored value", ""},
    {"datastore/zeilenfilter.cpp", R"~(std::get(_if)?<)~", "a bound value of a filter, no stored value", ""},

    // Documents and positions.
    {"datastore/belege.cpp", R"~(Satzleser<(ZavevozSatz|PositionSatz)>)~",
     "documents and positions; totals in fractions of a cent or as a word reckoned from the positions, a "
     "document of more positions than the slots with its totals to the cent",
     "Gespeichert.MehrPositionenAlsPlaetzeZaehlenMitDemGespeichertenBetrag"},
    {"datastore/belege.cpp", R"~(a\.ganz\(0\)|einzelwert\(|std::get<qint64>\(\*zeile\))~", KeinWert, ""},
    {"datastore/belege.cpp", R"~(zahl\(art\) IN \(1, 3\))~", "the kind read as a number (Belegbetragsleser)",
     "Gespeichert.JedeArtMitFremdenWertenUnveraendertGespeichertSchreibtKeineDatei"},
    {"datastore/belege.h", R"~(Satzleser<ZavevozSatz>)~", "Belegbetragsleser", Spaltenwerte},
    {"datastore/belegvermerke.cpp", R"~(isodatum\(zahldatum\))~",
     "the paid date set only where no day is stored (NULL, the zero date, no date), whoever wrote it",
     "BelegvermerkeTest.ArchivierenSetztDasZahldatumNurWoKeinTagSteht"},
    {"datastore/belegvermerke.cpp", R"~(NOT ja\((gedruckt|geemailt)\))~", "print and mail marks through ja()",
     "BelegvermerkeTest.FlaggenEinzelnLeerOderAus"},
    {"datastore/belegvermerke.cpp",
     R"~(GanzzahlFuerAktion<qint16>\(a, [012]|a\.zahl\(3\)|ZahlFuerAktion\(a, 4|Zahl\(a, 3\))~",
     "dunning and archive: a down payment that is no number refuses, a total that is none is reckoned",
     "BelegvermerkeTest.BezahltesWortStattZahlWirdNichtGemahnt"},
    {"register/barbeleg.cpp",
     R"~(GanzzahlFuerAktion<qint16>\(a, [01]|a\.zahl\(2\)|ZahlFuerAktion\(a, 3|Zahl\(a, 2\))~",
     "the cash receipt: a down payment that is no number refuses, a total that is none is reckoned",
     "Barbelegdialog.BezahltesUndSaldoOhneZahlHaltenDenBelegAuf"},
    {"register/barbeleg.cpp", R"~(COALESCE\(zahl\(abschlag\), 0\))~",
     "the payment adds to what was paid as read (\"12,50\" is 12,5; NULL 0)",
     "Barbelegdialog.BezahltesAlsTextWirdZumGezahlten"},
    {"overview/monatsstatistik.cpp", R"~(zahl\((art|aktiv)\)|a\.istNull\(spalte\)|datumzeit\(a, 0\))~",
     "month sums: kind and state through zahl(), the month of the date as read",
     "Statistik.DatenAndererProgrammeZaehlenInIhremMonat"},
    {"overview/umsatzrangliste.cpp",
     R"~(a\.zahlwert\(spalte\)|KeineZahlHinweis|a\.ganz\(cArt\)|a\.zahl\(c(Menge|Preis|Normal|Ek)\))~",
     "the article ranking: a quantity or price that is no number counts nowhere and is named",
     "Rangliste.MengeOderPreisOhneZahlWirdGenanntUndNichtGezaehlt"},
    {"overview/umsatzrangliste.cpp", R"~(datumzeit\(a, cDatum\)\.tage\(\), a\.ganz\(cPosition\))~",
     "the article ranking's order: a position's date by its day whoever wrote it, then its place",
     "Rangliste.JedesDatumZaehltNachSeinemTag"},
    {"overview/umsatzrangliste.cpp", R"~(a\.text\((cNummer|cBeleg|cBezeichnung)\))~", Textspalte, ""},
    {"overview/finanzexport.cpp",
     R"~(a\.(istNull|text|zahlwert|ganz|ja|wert)\(i\)|Zahl\(a, i\)|ganzzahlAls<qint(16|32)>\(a, i\)|std::get_if<(double|qint64)>\(&w\)|DatumZeit::ausIso\(iso)~",
     "the finance export: numbers as stored, a word as the word (named), yes/no as read, dates as read",
     "Finanzexport.WortStattZahlWieGespeichertUndGenannt"},
    {"overview/finanzexport.cpp", R"~(count\(\*\)|std::get<qint64>\(\*anzahl\))~", KeinWert, ""},
    {"overview/datenwerkzeuge.cpp", R"~(a\.ganz\(0\), a\.text\(1\))~", "rowids and telephone numbers (text)",
     ""},
    {"ordereditor/krematorium.cpp",
     R"~(LiesZahl\(a, a\.spalteMuss\(spalte\)\)|ganzzahlAls<qint64>\(a, i\)|a\.text\(i\)|zahl\(status\)|Satzleser<PositionSatz>)~",
     "crematorium jobs: numbers read the one way, a word listed as stored and refused by the take-over",
     "Krematoriumstest.WortStattZahlWirdGelistetUndNichtUebernommen"},
    {"ordereditor/krematorium.cpp", R"~(a\.text\((u"|0\)))~", Textspalte, ""},
    {"ordereditor/zavevoz_zavevozform_artikel.cpp", R"~(KeineZahlWert\(n, &NebenleistungSatz::)~",
     "a secondary service's price or rate that is no number is named, never 0",
     "Positionen.WortStattZahlWirdGenanntUndNieAlsNullGenommen"},
    {"ordereditor/artikelpositionen.cpp", R"~(KeineZahlWert\(a, feld\))~",
     "an article price that is no number is named, never 0",
     "Positionen.WortStattZahlWirdGenanntUndNieAlsNullGenommen"},
    {"ordereditor/kundenuebernahme.cpp", R"~(ZahlFuerAktion\()~",
     "net days that are no number: the due date stays, named",
     "Positionen.WortStattZahlWirdGenanntUndNieAlsNullGenommen"},
    {"ordereditor/statusmarken.cpp", R"~(DatumZeit::ausDeutsch\(t, &ok\))~",
     "a dunning date as its box shows it (typed text), no column", ""},

    // Articles, customers, stock.
    {"datastore/artikel.cpp", R"~(Satzleser<ArtikelSatz>|LiesZeile\(v, ArtikelTabelle)~", Satzleser,
     Spaltenwerte},
    {"datastore/artikel.cpp", R"~(a\.text\(u"detail"\)|a\.istNull\(0\)|a\.ganz\([01]\)|zahl\.ganz\(0\))~",
     KeinWert, ""},
    {"datastore/artikel.cpp", R"~(satzzugriff::ganzzahl\(a, 1\))~",
     "the mark infowert1 read as a whole number (a word is no mark; the toggle sets one)",
     "Artikelform.FremdeWerteGezeigtUndOhneEingabeNichtGeschrieben"},
    {"datastore/artikel.cpp", R"~(zahl\(infowert2\))~", "the import template's mark through zahl()",
     "Artikelimport.FremdartikelLoeschen"},
    {"datastore/kunden.cpp", R"~(Satzleser<KundeSatz>|LiesZeile\(v, KundenTabelle)~", Satzleser,
     Spaltenwerte},
    {"datastore/kunden.cpp", R"~(a\.text\(0\)\.trimmed\(\))~",
     "customer numbers (text): only a plain whole number counts for the next number",
     "KundenTest.NaechsteKundennummer"},
    {"datastore/kunden.cpp", R"~(einzelwert\(|std::get<qint64>\(\*w\)|a\.ganz\(0\))~", KeinWert, ""},
    {"datastore/kunden.cpp", R"~(NOT ja\(istlieferant\)|a\.text\([0-4]\))~",
     "the newsletter's customers: the supplier flag through ja(), texts",
     "NewsletterTest.GruppenZuDreiUndDreiEntwuerfe"},
    {"datastore/kunden.cpp",
     R"~(zahl\(art\) IN \(1, 3\)|a\.zahlwert\(1\) == std::optional<double>\(umsatz\))~",
     "the turnover recompute: kinds through zahl(), a stored turnover read the one way and replaced by the "
     "reckoned one",
     "Kundenhistorie.UmsaetzeAllerKundenNeuBerechnen"},
    {"datastore/lager.cpp", R"~(a\.ja\(1\)|Zahl\(a, 2\)|a\.text\(2\), QStringLiteral\("von Artikel)~",
     "stock booking: a stock that is no number refuses", "LagerTest.FremdeZeilenBuchenUndZaehlenWieGelesen"},
    {"datastore/lager.cpp", R"~(Zahl\(a, 3\); !mindest|KeineZahlHinweis|a\.text\(4\))~",
     "the low-stock warning names a minimum that is no number",
     "LagerTest.MindestbestandOhneZahlWirdInDerWarnungGenannt"},
    {"datastore/lager.cpp",
     R"~(zahl\(menge\)|ja\(aktiv\)|Zahl\(a, 3\);$|KeineZahlText\(QStringLiteral\("menge"\), a\.text\(3\))~",
     "the final booking: a quantity that is no number refuses",
     "LagerTest.FremdeZeilenBuchenUndZaehlenWieGelesen"},
    {"datastore/lager.cpp", R"~(a\.ganz\(0\)|a\.text\([12]\), (menge|a\.text))~", "rowids and texts", ""},
    {"stock/lagerbestand.cpp", R"~(LiesZahl\(a, spalte\))~",
     "stock list: a stock, minimum or purchase price that is no number shown as stored, in no proposal",
     "Lagerwertfenster.BestandOderEinkaufspreisOhneZahlWirdGezeigtUndNichtGezaehlt"},
    {"stock/lagerbestand.cpp", R"~(zahl\.ganz\(0\)|a\.text\([01]\))~", "a count and texts", ""},
    {"stock/lagerbestand.cpp", R"~(zahl\(mindestbestand\) > zahl\(bestand\))~",
     "below minimum: stock and minimum compared as read, a word below nothing",
     "LagerTest.UnterMindestbestandVergleichtDieGelesenenZahlen"},
    {"stock/artikeletiketten.cpp", R"~(Satzleser<ArtikelSatz>)~", Satzleser, Spaltenwerte},
    {"masterdata/stuecklistenaktionen.cpp", R"~(ZahlFuerAktion\(a, [124])~",
     "a component's purchase price, rate or weight that is no number is not entered",
     "Stuecklistenaktion.KomponenteMitWortStattZahlWirdNichtEingetragen"},
    {"masterdata/stuecklistenaktionen.cpp", R"~(LiesZahl\(a, 0\))~",
     "the set's stock after a booking, shown as stored",
     "Stuecklistenaktion.MengeOhneZahlBleibtGespeichertUndBuchtNichts"},
    {"masterdata/stuecklistenaktionen.cpp", R"~(LiesZahl\(a, 3\))~",
     "the set's stock inside the dismantling of one set: a word holds no set, NULL is 0",
     "Stuecklistenaktion.ZerlegtWirdNurEinSetAmLager"},
    {"masterdata/stuecklistenaktionen.cpp", R"~(a\.text\([0-3]\))~", Textspalte, ""},
    {"masterdata/artikelbewegungen.cpp", R"~(Satzleser<Satz>)~", Satzleser,
     "Artikelform.BewegungenOhneDatumZeigenEinLeeresFeld"},
    {"masterdata/verkaufshistorie.cpp", R"~(Satzleser<PositionSatz>)~", Satzleser,
     "Kundenhistorie.BelegOhneDatumZeigtEinLeeresFeld"},
    {"masterdata/artikelmaske.cpp", R"~(l\.(zahl|text)\()~",
     "the article editor's boxes (typed text), no column", ""},
    {"masterdata/kundenmaske.cpp", R"~(l\.zahl\()~", "the customer editor's boxes (typed text), no column",
     ""},

    // Global settings, number ranges, product groups, purchase lines.
    {"datastore/globaldaten.cpp", R"~(Satzleser<|LiesZeilen<S>)~", Satzleser, Spaltenwerte},
    {"datastore/globaldaten.cpp", R"~(satzzugriff::ganzzahl\(a, )~",
     "counters of article and customer numbers and the template assignments, whole numbers as read",
     "GlobaldatenTest.DateiInFremderFormWirdOhneUeberlaufGeladen"},
    {"datastore/globaldaten.cpp", R"~(zahl\(posit\))~",
     "the templates in the order of their posit read as a number",
     "GlobaldatenTest.ImportvorlagenNachIhrerPositGelesenWieEineZahl"},
    {"datastore/globaldaten.cpp",
     R"~(a\.text\((name|u"auftrags|QStringLiteral\("bearbeiter)|a\.wert\(s\)|einzelwert\(u"SELECT rowid|std::get<(qint64|QString)>\((werte|alt)\[i\]\)|a\.ganz\(0\))~",
     "texts, rowids, rows beyond memory kept as they are, and values this program compares with its own", ""},
    {"datastore/nummernkreise.cpp",
     R"~(a\.(zahlwert|istNull|ganz|text|wert)\(1\)|std::get_if<double>\(&(gespeichert|w)\))~",
     "a counter that is no whole number (or NULL) numbers nothing, one beyond its range is exhausted",
     "NummernkreiseTest.ZaehlerOhneGanzeZahlNummeriertNichts"},
    {"datastore/nummernkreise.cpp",
     R"~(Satzleser<NummernkreisSatz>|LiesZeilen<NummernkreisSatz>|satzzugriff::ganzzahl\(a, 1\))~", Satzleser,
     Spaltenwerte},
    {"datastore/nummernkreise.cpp", R"~(a\.ganz\(0\)|a\.text\([23]\))~", "rowids, prefix and suffix", ""},
    {"datastore/warengruppen.cpp", R"~(Satzleser<WarengruppeSatz>|LiesZeilen<WarengruppeSatz>)~", Satzleser,
     Spaltenwerte},
    {"datastore/bestellungen.cpp", R"~(Satzleser<BestellungSatz>)~", Satzleser, Spaltenwerte},
    {"datastore/bestellungen.cpp", R"~(a\.text\(0\))~", "document and delivery-note numbers (text)", ""},
    {"datastore/wareneingang.cpp", R"~(Satzleser<BestellungSatz>)~", Satzleser,
     "LagerzugangTest.FruehereZugaengeAlsTextOderWort"},
    {"datastore/wareneingang.cpp", R"~(einzelwert\(|zahl\(aktiv\) = 0)~",
     "whether the order is open, its state through zahl()", "Abgleich.DasArchivDesWareneingangsBleibt"},
    {"datastore/plz.cpp", R"~(a\.text\([0-3]\))~", "postcode hits (texts)", ""},
    {"datastore/datenbankdateien.cpp", R"~(einzelwert\(|std::get_if<QString>|a\.text\(u"name"\))~",
     "the files' own schema and keys (PRAGMA, sqlite_master), no stored value", ""},
    {"startup/grundeinstellungen.cpp", R"~(ganz = ganz && v\.einzelwert\()~",
     "whether the data reset's file holds the tables of its kind (sqlite_master), no stored value", ""},

    // Cash book, receipts, register.
    {"register/kassenbuch.cpp", R"~(LiesZahl\(a, 0\), a\.ganz\(1\))~",
     "the newest balance: NULL or a word is never the base of a booking",
     "Kassenbuch.SaldoOhneWertWirdNichtFortgeschrieben"},
    {"register/kassenbuch.cpp", R"~(instr\(dedatum\(Belegdatum\), \?\))~",
     "the period: a day, month or year found in the date as read (ISO text of another program too)",
     "Kassenbuch.ZeitraumFindetIsoDatenEinesAnderenProgramms"},
    {"register/kassenbuch.cpp", R"~(Satzleser<KassenbuchSatz>)~", Satzleser,
     "Kassenbuchfenster.SaldoOhneWertOderWortWirdGenanntUndNichtFortgeschrieben"},
    {"register/kassenbuchansicht.cpp", R"~(ZahlOderText\()~",
     "the cash book's amounts, a word shown as stored",
     "Kassenbuchfenster.SaldoOhneWertOderWortWirdGenanntUndNichtFortgeschrieben"},
    {"register/belegprotokoll.cpp", R"~(Satzleser<KommunikationSatz>)~", Satzleser,
     "Belegprotokoll.DatumAlsDeutscherTextUndBetragAlsText"},
    {"register/tagesbericht.cpp", R"~(KeineZahlWert\((k|b), &)~",
     "the daily report: a receipt amount or down payment that is no number counted nowhere, named",
     "Tagesbericht.BetragOhneZahlWirdGenanntUndNichtGezaehlt"},
    {"register/efstaeinstellungen.cpp",
     R"~(zahl\(betrag\) = 0|datumzeit\(a, 0\)|isodatum\(datum\)|LiesZahl\(a, 0\))~",
     "the zero-receipt reminder: date and amount read the one way",
     "Nullbelegpruefung.DatumUndBetragWieAndereProgrammeSieSchreiben"},
    {"register/zavevoz_efsta.cpp", R"~(\.einzelwert\()~", "whether a signed receipt exists (texts)", ""},

    // Mail log, templates, imports and exports.
    {"output/zavevoz_emaillogfile.cpp", R"~(Satzleser<EmailLogSatz>)~", Satzleser, "Emaillog.ZeileOhneDatum"},
    {"output/formulardatei.cpp", R"~(s\.text\(e\.)~", "the template file's writer, no column", ""},
    {"exchange/kundenaustausch.cpp", R"~(Satzleser<KundeSatz>)~", Satzleser,
     "Kundenimport.KundenexportAlsWindows1252"},
    {"exchange/kundenaustausch.cpp", R"~(a\.text\(0\))~", "customer numbers taken (text)", ""},
    {"exchange/kundenaustausch.cpp", R"~(f(eld)?\.text\(|DatumZeit::ausDeutsch\(QStringView\(datumstext\))~",
     "fields of an import file, no column", ""},
    {"exchange/artikelaustausch.cpp", R"~(Satzleser<ArtikelSatz>)~", Satzleser,
     "Artikelimport.ArtikelexportMitUndOhneFremdartikel"},
    {"exchange/artikelaustausch.cpp", R"~(zahl\((infowert2|posit)\))~",
     "the import template's mark and place through zahl()",
     "Artikelimport.VorlagenlaufErsetztNurDieFremdartikelDerVorlage"},
    {"exchange/artikelaustausch.cpp", R"~(a\.text\(0\)|f\.text\()~",
     "article numbers taken (text), import fields", ""},
    {"exchange/importdatei.cpp", R"~(Feld\(\)\.text\()~", "fields of an import file, no column", ""},
    {"exchange/importfenster.cpp", R"~(Feld\(\)\.text\()~", "fields of an import file, no column", ""},
    {"exchange/newsletter.cpp", R"~(a\.text\((email|vorname|nachname|firma|nummer)\))~",
     "addresses and numbers (text)", ""},
};

// What the sweep looks for, outside the database layer (src/platform/): a number, flag or raw value read
// from a result, a text read from a column of a result, a value of a statement's own, a date read from text,
// a record reader, and the one reading's SQL functions in the text of a statement.
const QRegularExpression Leseaufruf(QStringLiteral(
    R"(\.(zahl|ganz|zahlwert|istNull|ja|wert|text)\((?!\))|\beinzelwert\(|std::get(_if)?<(double|qint64|QString)>|QDate(Time)?::fromString|DatumZeit::aus(Iso|Deutsch)\(|satzzugriff::(ganzzahl|datumzeit|LiesZahl|Zahl|ZahlFuerAktion|KeineZahlWert|ZahlOderText|ganzzahlAls<\w+>|GanzzahlFuerAktion<\w+>)\(|\bSatzleser<|\bLiesZeilen<|\bLiesZeile\()"));
const QRegularExpression Zeichenkette(QStringLiteral(R"~("(?:[^"\\]|\\.)*")~"));
const QRegularExpression SqlLesung(QStringLiteral(R"(\b(zahl|ja|isodatum|dedatum|imzeitraum)\()"));

bool liest(const QString& zeile) {
    if (Leseaufruf.match(zeile).hasMatch()) return true;
    for (auto it = Zeichenkette.globalMatch(zeile); it.hasNext();)
        if (SqlLesung.match(it.next().captured(0)).hasMatch()) return true;
    return false;
}

}  // namespace

TEST(Spaltenleser, JedeStelleDieEinenGespeichertenWertLiestIstBenannt) {
    const QString quellen = QDir(QStringLiteral(ZAVEVOZ_TEST_SUPPORT_DIR "/../../src")).absolutePath();
    const QString tests = QDir(QStringLiteral(ZAVEVOZ_TEST_SUPPORT_DIR "/..")).absolutePath();
    ASSERT_TRUE(QFileInfo(quellen + QStringLiteral("/datastore/satzzugriff.h")).isFile())
        << quellen.toStdString();

    // Every test the table names exists.
    QSet<QString> testnamen;
    static const QRegularExpression testkopf(QStringLiteral(R"(^TEST(_F)?\((\w+), (\w+)\))"));
    QDirIterator t(tests, {QStringLiteral("*.cpp")}, QDir::Files, QDirIterator::Subdirectories);
    while (t.hasNext()) {
        QFile f(t.next());
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        for (const QString& zeile : QString::fromUtf8(f.readAll()).split(u'\n'))
            if (const QRegularExpressionMatch m = testkopf.match(zeile); m.hasMatch())
                testnamen.insert(m.captured(2) + u'.' + m.captured(3));
    }
    std::vector<QRegularExpression> muster;
    for (const Leser& l : Lesestellen) {
        muster.emplace_back(QString::fromUtf8(l.muster));
        EXPECT_TRUE(muster.back().isValid()) << l.muster;
        EXPECT_NE(*l.was, 0) << l.datei << " " << l.muster;
        if (*l.test) {
            EXPECT_TRUE(testnamen.contains(QString::fromUtf8(l.test))) << "no such test: " << l.test;
        }
    }

    std::vector<int> benannt(std::size(Lesestellen), 0);
    int stellen = 0;
    QDirIterator it(quellen, {QStringLiteral("*.cpp"), QStringLiteral("*.h")}, QDir::Files,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString pfad = it.next();
        const QString datei = QDir(quellen).relativeFilePath(pfad);
        if (datei.startsWith(QStringLiteral("platform/"))) continue;  // the database layer itself
        QFile f(pfad);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << pfad.toStdString();
        int nr = 0;
        for (const QString& roh : QString::fromUtf8(f.readAll()).split(u'\n')) {
            ++nr;
            QString zeile = roh.trimmed();
            if (zeile.startsWith(QStringLiteral("//"))) continue;
            if (const qsizetype kommentar = zeile.indexOf(QStringLiteral(" // ")); kommentar >= 0)
                zeile.truncate(kommentar);
            if (!liest(zeile)) continue;
            ++stellen;
            bool gefunden = false;
            for (std::size_t i = 0; i < std::size(Lesestellen); ++i)
                if (datei == QLatin1String(Lesestellen[i].datei) && muster[i].match(zeile).hasMatch()) {
                    ++benannt[i];
                    gefunden = true;
                }
            EXPECT_TRUE(gefunden) << "a reader of a stored value the table does not name: "
                                  << datei.toStdString() << ":" << nr << ": " << zeile.toStdString();
        }
    }
    for (std::size_t i = 0; i < std::size(Lesestellen); ++i)
        EXPECT_GT(benannt[i], 0) << "named, but no such line: " << Lesestellen[i].datei << " "
                                 << Lesestellen[i].muster;
    EXPECT_GT(stellen, 150);
}

// A statement's text that compares, sums or reckons with a number column as stored: SQL's own reading takes
// "12,50" as 12 and any text as greater than every number, so such a column is read through zahl() there.
// Every string of src/ is searched for a number column of the schema (as the schema spells it) beside a
// comparison or an operator, or inside an aggregate, without zahl().
TEST(Spaltenleser, KeineZahlenspalteWirdInSqlRohVerglichenOderGerechnet) {
    const QString quellen = QDir(QStringLiteral(ZAVEVOZ_TEST_SUPPORT_DIR "/../../src")).absolutePath();
    QSet<QString> namen;
    for (const Datenbankdatei& d : Dateikatalog())
        for (const Tabelle& t : d.tabellen)
            for (const Spalte& s : t.spalten)
                if (IstZahlenspalte(s) && s.typ != Spaltentyp::AutoNummer) namen.insert(s.name);
    ASSERT_GT(namen.size(), 20);
    QStringList liste(namen.begin(), namen.end());
    const QString spalte = QStringLiteral("(?<![\\w.])(%1)(?![\\w(])").arg(liste.join(u'|'));
    // A column read through the one reading is no raw column.
    static const QRegularExpression gelesen(
        QStringLiteral("\\b(zahl|ja|isodatum|dedatum)\\(\\s*\\w+\\s*\\)"));
    const QString op = QStringLiteral("(?:<=|>=|<>|!=|<|>|\\+|-|\\*|/)");
    const QRegularExpression roh(QStringLiteral("%1\\s*%2\\s*[\\w?(']|[\\w?)']\\s*%2\\s*%1|"
                                                "\\b(?:SUM|TOTAL|MIN|MAX|AVG)\\(\\s*%1\\s*\\)|"
                                                "\\bCOALESCE\\(\\s*%1\\s*,")
                                     .arg(spalte, op));
    QStringList funde;
    QDirIterator it(quellen, {QStringLiteral("*.cpp")}, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString pfad = it.next();
        const QString datei = QDir(quellen).relativeFilePath(pfad);
        if (datei.startsWith(QStringLiteral("platform/"))) continue;
        QFile f(pfad);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << pfad.toStdString();
        int nr = 0;
        for (const QString& zeile : QString::fromUtf8(f.readAll()).split(u'\n')) {
            ++nr;
            if (zeile.trimmed().startsWith(QStringLiteral("//"))) continue;
            for (auto z = Zeichenkette.globalMatch(zeile); z.hasNext();) {
                QString text = z.next().captured(0);
                text.replace(gelesen, QStringLiteral("?"));
                if (const QRegularExpressionMatch m = roh.match(text); m.hasMatch())
                    funde << QStringLiteral("%1:%2: %3").arg(datei).arg(nr).arg(text);
            }
        }
    }
    EXPECT_TRUE(funde.isEmpty()) << funde.join(u'\n').toStdString();
}
