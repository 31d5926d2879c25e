// Sweep over every list limit of the program: every array of the shared state (core/programmzustand.h: the
// record lists and the fixed arrays of texts and numbers) and every row limit of a statement in src/
// ("begrenze(", "LIMIT"). The table names each with what its readers do when the files hold more than it:
// they take every row (the array grows, or the reader reads the files past the array), or the window says
// that the list is cut, how many matched and how to narrow it, while exports, prints and searches read the
// files; a few limits are one row by design (a lookup), a probe of two rows (is a search unique) or a bound
// of a file format or of the settings. A limit the table does not name fails the sweep, and so does a named
// one the program no longer has. The settings lists that are looked up by key (payment terms, mail
// templates, product groups, secondary services, text blocks) hold every row: their fixture fills each to the
// original's room + 50 and every reader looks up the entry beyond it.
//
// The tests fill the files to the limit + 50 with the stock shell (a recursive insert), once per fixture, and
// drive the readers as a user does, in the running program: the views with their status bar, print and CSV
// export, the pick dialogs, the accounting export, the overview's lists, the register's quick keys, the cash
// book and the serial search.
#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QDirIterator>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QStatusBar>
#include <QTabWidget>
#include <QTextEdit>
#include <QTextStream>

#include <map>
#include <optional>

#include "core/dateiwege.h"
#include "core/datumsfeld.h"
#include "core/formulardokument.h"
#include "core/steuerelemente.h"
#include "core/zahlungsbedingung.h"
#include "datastore/artikel.h"
#include "datastore/belege.h"
#include "datastore/bestellungen.h"
#include "datastore/globaldaten.h"
#include "datastore/nummernkreise.h"
#include "datastore/onlineshop.h"
#include "datastore/plz.h"
#include "exchange/artikelaustausch.h"
#include "masterdata/artikelmaske.h"
#include "masterdata/auswahlsuche.h"
#include "masterdata/stueckliste.h"
#include "ordereditor/editorlisten.h"
#include "ordereditor/zavevoz_inserttextbausteine.h"
#include "ordereditor/zavevoz_zavevozform.h"
#include "output/emailtexte.h"
#include "output/zavevozsdokument.h"
#include "platform/druck.h"
#include "programmtest.h"
#include "stock/artikeletiketten.h"
#include "support/druckaufzeichnung.h"
#include "support/pdfwerkzeuge.h"
#include "support/sqlcipherschale.h"

using namespace programmtest;
using dialoge::Antwort;

namespace listengrenzen {

// What the readers of a limit do when the files hold more.
enum class Verhalten {
    JedeZeile,      // every row: the array grows, or the readers read the files
    Hinweis,        // the window says the list is cut and how to narrow; exports, prints read the files
    EineZeile,      // a lookup of one row by design
    Eindeutigkeit,  // two rows tell whether a search is unique
    Werkzeug,       // the row limit of the selection itself; every use of it has its own line here
    Format,         // the bound of a file format or of the settings store
};

struct Grenze {
    const char* ort;     // the source under src/
    const char* muster;  // an array: its name; a statement: what its line holds
    Verhalten verhalten;
    const char* beweis;  // the tests that drive its readers with the limit + 50 rows
};

const Grenze Grenzentabelle[] = {
    // --- The record arrays of the shared state ---
    {"core/programmzustand.h", "GeladeneAuftraege", Verhalten::Hinweis,
     "Belegegrenze.AnsichtBereichUndAusgaben; Belegegrenze.UebersichtRanglisteBmdUndTagesbericht; "
     "BelegeTest.MehrZeilenAlsPlatzBehaeltDieErstenDerSortierung"},
    {"core/programmzustand.h", "Positionen", Verhalten::Hinweis,
     "Kleingrenzen.BelegMitMehrPositionenAlsPlaetzen"},
    {"core/programmzustand.h", "Zusammenfuehrungspositionen", Verhalten::Hinweis,
     "Kleingrenzen.BelegMitMehrPositionenAlsPlaetzen (the merge counts every stored position)"},
    {"core/programmzustand.h", "GeladeneKunden", Verhalten::Hinweis,
     "Kundengrenze.AnsichtStatusDruckUndExport; Kundengrenze.AuswahlBmdUndLieferantenlisten; "
     "KundenTest.LeereTabelleUndVolleListe"},
    {"core/programmzustand.h", "GeladeneArtikel", Verhalten::Hinweis,
     "Artikelgrenze.AnsichtAuswahlSchnelltasteUndWebshop; "
     "ArtikelTest.MehrZeilenAlsPlatzStoppenVorDemArbeitselement"},
    {"core/programmzustand.h", "GeladeneBestellungen", Verhalten::JedeZeile,
     "Kleingrenzen.JournalUndPostleitzahlen"},
    {"core/programmzustand.h", "GeladeneZugaenge", Verhalten::JedeZeile,
     "Kleingrenzen.JournalUndPostleitzahlen"},
    {"core/programmzustand.h", "PlzTreffer", Verhalten::JedeZeile, "Kleingrenzen.JournalUndPostleitzahlen"},
    {"core/programmzustand.h", "GeladeneKassenbuchEintraege", Verhalten::JedeZeile,
     "Kleingrenzen.KassenbuchJahrMitJederBuchung"},
    // The settings lists looked up by key hold every row; their readers find the entry beyond the original's
    // room (the product groups' 500, the other lists' 100).
    {"core/programmzustand.h", "GeladeneWarengruppen", Verhalten::JedeZeile,
     "Einstellungslisten.WarengruppeHinterDerGrenzeInJedemLeser; "
     "Kleingrenzen.GrundeinstellungenWarengruppenUndStueckliste"},
    {"core/programmzustand.h", "WarengruppenWieGeladen", Verhalten::JedeZeile,
     "Kleingrenzen.GrundeinstellungenWarengruppenUndStueckliste (the base of the save, as loaded)"},
    {"core/programmzustand.h", "GeladeneNummernkreise", Verhalten::Hinweis,
     "Kleingrenzen.GrundeinstellungenWarengruppenUndStueckliste (a range is looked up by its kind, the kinds "
     "sort first, element kind + 1, and drawn from the file by its name: an invoice numbered under 157 "
     "ranges)"},
    {"core/programmzustand.h", "GeladeneNummernkreisHerkunft", Verhalten::Hinweis,
     "one per element of GeladeneNummernkreise; Kleingrenzen.GrundeinstellungenWarengruppenUndStueckliste"},
    {"core/programmzustand.h", "GeladeneNebenleistungen", Verhalten::JedeZeile,
     "Einstellungslisten.VorlagenLeistungenUndBausteineHinterDerGrenze"},
    {"core/programmzustand.h", "GeladeneZahlungsbedingungen", Verhalten::JedeZeile,
     "Einstellungslisten.ZahlungsbedingungHinterDerGrenzeInEditorDruckKasseUndStammdaten"},
    {"core/programmzustand.h", "GeladeneTextbausteine", Verhalten::JedeZeile,
     "Einstellungslisten.VorlagenLeistungenUndBausteineHinterDerGrenze; "
     "GlobaldatenTest.DateiInFremderFormWirdOhneUeberlaufGeladen"},
    {"core/programmzustand.h", "GeladeneEmailvorlagen", Verhalten::JedeZeile,
     "Einstellungslisten.VorlagenLeistungenUndBausteineHinterDerGrenze"},
    {"core/programmzustand.h", "GeladeneImportvorlagen", Verhalten::Format,
     "the 20 slots of the import templates, by posit (a foreign article's infowert2 1..20 names its slot); "
     "a file of more says so: Kleingrenzen.GrundeinstellungenWarengruppenUndStueckliste"},
    {"core/programmzustand.h", "nummernkreise", Verhalten::Hinweis,
     "Kleingrenzen.GrundeinstellungenWarengruppenUndStueckliste (the base of the save, as loaded)"},
    {"core/programmzustand.h", "nebenleistungen", Verhalten::JedeZeile,
     "Kleingrenzen.GrundeinstellungenWarengruppenUndStueckliste (the base of the save, as loaded)"},
    {"core/programmzustand.h", "zahlungsbedingungen", Verhalten::JedeZeile,
     "Kleingrenzen.GrundeinstellungenWarengruppenUndStueckliste (the base of the save, as loaded)"},
    {"core/programmzustand.h", "textbausteine", Verhalten::JedeZeile,
     "Kleingrenzen.GrundeinstellungenWarengruppenUndStueckliste (the base of the save, as loaded)"},
    {"core/programmzustand.h", "emailvorlagen", Verhalten::JedeZeile,
     "Kleingrenzen.GrundeinstellungenWarengruppenUndStueckliste (the base of the save, as loaded)"},
    {"core/programmzustand.h", "importvorlagen", Verhalten::Format,
     "Kleingrenzen.GrundeinstellungenWarengruppenUndStueckliste (the base of the save, as loaded)"},
    {"core/programmzustand.h", "bearbeiter", Verhalten::Format,
     "the six clerks of the global row (columns bearbeiter1..6), the base of the save; GlobaldatenTest.*"},
    {"core/programmzustand.h", "Stuecklistenpositionen", Verhalten::Hinweis,
     "Kleingrenzen.GrundeinstellungenWarengruppenUndStueckliste; every record, those beyond the slots too, "
     "is "
     "booked and kept: Stueckliste.MehrKomponentenAlsPlaetzeBleibenGanz"},
    {"core/programmzustand.h", "GeladeneMandanten", Verhalten::Format,
     "eight companies (Mandantindex 0..7) in the settings store, not in a file; MandantenTest.*"},
    {"core/programmzustand.h", "GeladeneFormularelemente", Verhalten::Format,
     "a template file holds elements 0..100 by its format; FormulardateiTest.*"},
    {"core/programmzustand.h", "geladen", Verhalten::Format,
     "the template as read, the base of the designer's save: elements 0..100 of its file; "
     "FormularTest.SpeichernSchreibtNurDieGeaendertenFelderAufDieGespeicherteDatei"},
    {"core/programmzustand.h", "unveraendert", Verhalten::Format,
     "the template as the designer writes it unchanged: elements 0..100 of its file; "
     "Formularabgleich.FeldFuerFeld"},
    // --- The small arrays of the shared state: each the room of a format, a setting or the marks ---
    {"core/programmzustand.h", "MwStSaetze", Verhalten::Format,
     "the three VAT rates, settings MWST1..MWST3; GrundeinstellungenZahlen.SteuersaetzeLesenJedenTextGleich"},
    {"core/programmzustand.h", "IndividuelleLinks", Verhalten::Format,
     "the four web buttons and the shipping link, settings IndividuelleLinks1..5; Webbereich*"},
    {"core/programmzustand.h", "IndividuelleIcons", Verhalten::Format,
     "the icons of the same five, settings IndividuelleIcons1..5; Webbereich*"},
    {"core/programmzustand.h", "FreifeldNamen", Verhalten::Format,
     "the eight free fields of a customer, columns Freifeld1..8; Kundenform*"},
    {"core/programmzustand.h", "PreisgruppenNamen", Verhalten::Format,
     "the four price groups (Preisgruppe 0..3); Zavevozform*"},
    {"core/programmzustand.h", "TouchTastenBezeichnungen", Verhalten::Format,
     "the register's quick keys, settings KasseTouchArtBez + key; Kassentasten.* (the caption is the key's "
     "label; a sale reads the article by its number)"},
    {"core/programmzustand.h", "TouchTastenArtikelnummern", Verhalten::Format,
     "the register's quick keys, settings KasseTouchArtNr + key; Kassentasten.*; "
     "Artikelgrenze.AnsichtAuswahlSchnelltasteUndWebshop"},
    {"core/programmzustand.h", "BearbeiterNamen", Verhalten::Format,
     "the six clerks of the global row, columns bearbeiter1..6; GlobaldatenTest.*"},
    {"core/programmzustand.h", "Staffelmengen", Verhalten::Format,
     "the three quantity tiers of the record infotext1; Feldgrenzen.StaffelmengenUndWarengruppenboxen"},
    {"core/programmzustand.h", "Adressgruppen", Verhalten::Hinweis,
     "the newsletter's 101 mails: addresses that need more are told; "
     "NewsletterTest.GruppengroesseNullUndUngueltig"},
    {"core/programmzustand.h", "MarkierteZavevozsnummern", Verhalten::Hinweis,
     "200 marked documents; marking more says which are taken: Kleingrenzen.MehrMarkierteBelegeAlsPlaetze"},
    {"core/programmzustand.h", "MarkierteBelegarten", Verhalten::Hinweis,
     "their kinds, element for element; Kleingrenzen.MehrMarkierteBelegeAlsPlaetze"},
    {"core/programmzustand.h", "Monatssummen", Verhalten::Format,
     "the overview's months of at most five years (Jahre zurück 2..5); Statistik*"},
    {"core/programmzustand.h", "Jahressummen", Verhalten::Format,
     "the overview's totals of at most five years; Statistik*"},
    {"core/programmzustand.h", "Importfeldnamen", Verhalten::Format,
     "the 14 fields of an import window; Kundenimport*; Artikelimport*"},
    {"core/programmzustand.h", "HauptleistungenJeSatz", Verhalten::Format,
     "the three VAT rates of a document; Belegsummen*"},
    {"core/programmzustand.h", "NebenleistungenJeSatz", Verhalten::Format,
     "the three VAT rates of a document; Belegsummen*"},

    // --- Row limits of statements ---
    {"datastore/zeilenfilter.h", "Zeilenfilter& begrenze(qint32 zeilen);", Verhalten::Werkzeug,
     "ZeilenfilterTest.*"},
    {"datastore/zeilenfilter.h", "Selbst& begrenze(qint32 zeilen)", Verhalten::Werkzeug,
     "ZeilenfilterTest.*"},
    {"datastore/zeilenfilter.cpp", "Zeilenfilter::begrenze(qint32 zeilen)", Verhalten::Werkzeug,
     "ZeilenfilterTest.*"},
    {"datastore/zeilenfilter.cpp", "(limit_ > 0 ? QStringLiteral(\" LIMIT ?\")", Verhalten::Werkzeug,
     "ZeilenfilterTest.*"},
    {"datastore/zeilenfilter.cpp", "ORDER BY rowid LIMIT 1)", Verhalten::EineZeile,
     "ErsteZeileSql: the first row of a key"},
    {"datastore/belege.cpp", "a.auswahl.begrenze(filter.limit() > 0", Verhalten::Hinweis,
     "Belegegrenze.AnsichtBereichUndAusgaben (\"maxlist\"); HauptformTest.MaxlistSuchfeldRotUndStatus"},
    {"datastore/belege.cpp", "ORDER BY rowid LIMIT 1", Verhalten::EineZeile, "a document by its number"},
    {"datastore/artikel.cpp", "ORDER BY rowid LIMIT ?", Verhalten::Hinweis,
     "Artikelgrenze.AnsichtAuswahlSchnelltasteUndWebshop; ArtikelTest.LadelimitUndKapazitaet"},
    {"datastore/artikel.cpp", "sql + QStringLiteral(\" LIMIT ?\")", Verhalten::Hinweis,
     "Artikelgrenze.AnsichtAuswahlSchnelltasteUndWebshop; ArtikelTest.LadelimitUndKapazitaet"},
    {"datastore/globaldaten.cpp", "ORDER BY rowid LIMIT 1", Verhalten::EineZeile,
     "the one row of globaldaten"},
    {"datastore/kunden.cpp", "LIMIT 1", Verhalten::EineZeile, "whether a customer number is taken"},
    {"datastore/lager.cpp", "ORDER BY rowid LIMIT 1", Verhalten::EineZeile, "an article by its number"},
    {"datastore/nummernkreise.cpp", "ORDER BY rowid LIMIT 1", Verhalten::EineZeile,
     "a number range by its name"},
    {"masterdata/stuecklistenaktionen.cpp", "ORDER BY rowid LIMIT 1", Verhalten::EineZeile,
     "an article by its number"},
    {"register/kassenbuch.cpp", "ORDER BY Belegnummer DESC LIMIT 1", Verhalten::EineZeile,
     "the newest balance"},
    {"register/efstaeinstellungen.cpp", "DESC LIMIT", Verhalten::EineZeile, "the newest receipt of a kind"},
    {"register/zavevoz_efsta.cpp", "LIMIT 1", Verhalten::EineZeile, "the newest receipt"},
    {"ordereditor/krematorium.cpp", "LIMIT ?", Verhalten::Hinweis,
     "Krematoriumstest.PositionenBis1999UndOhnePositionen (2001 positions: the first 1999 and the message)"},
    {"ordereditor/kundenuebernahme.cpp", ".begrenze(2)", Verhalten::Eindeutigkeit,
     "two rows tell whether the typed customer is unique; Kundenuebernahme*"},
    {"register/kassenverkauf.cpp", ".begrenze(2)", Verhalten::Eindeutigkeit,
     "two rows tell whether the typed customer is unique; Kassenverkauf*"},
    {"overview/monatsstatistik.cpp", "sortiere(u\"erloes\", true).begrenze(100)", Verhalten::Hinweis,
     "Belegegrenze.UebersichtRanglisteBmdUndTagesbericht (the total says whose it is)"},
    {"overview/monatsstatistik.cpp", "sortiere(u\"nettobetrag\", true).begrenze(100)", Verhalten::Werkzeug,
     "the second load of \"Zavevozseingänge\", shown nowhere: it only sets what the shared array holds "
     "after the run; Statistik*"},
    {"output/zavevoz_emaillogfile.cpp", "begrenze(hoechstens + 1)", Verhalten::Hinweis,
     "Emailtexte.*; Mailfenster.* (the newest 50, \"Zu viele Treffer\")"},
    {"stock/seriennummernsuche.cpp", ".begrenze(grenze + 1)", Verhalten::Hinweis,
     "Kleingrenzen.JournalUndPostleitzahlen; "
     "SeriennummernsucheTest.HoechstensZweihundertDieNeuestenMitHinweis"},
};

// Every limit of the sources: the record arrays of the shared state by name, every line of src/ that sets a
// row limit.
struct Fundstelle {
    QString ort;
    QString zeile;  // an array: its name
    bool feld = false;
};

QString quellordner() {
    return QDir::cleanPath(QStringLiteral(ZAVEVOZ_TEST_SUPPORT_DIR) + QStringLiteral("/../../src"));
}

std::vector<Fundstelle> fundstellen() {
    std::vector<Fundstelle> r;
    const QString wurzel = quellordner();
    // Every array of the shared state: record lists and the fixed arrays of texts and numbers.
    static const QRegularExpression feld(
        QStringLiteral("^\\s*(?:Satzliste<[^;]*>|std::array<[^;]*>)\\s+(\\w+)\\s*[;{]"));
    static const QRegularExpression grenze(QStringLiteral("begrenze\\(|\\bLIMIT\\b"));
    QDirIterator it(wurzel, {QStringLiteral("*.cpp"), QStringLiteral("*.h")}, QDir::Files,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString pfad = it.next();
        const QString ort = QDir(wurzel).relativeFilePath(pfad);
        QFile f(pfad);
        if (!f.open(QIODevice::ReadOnly)) continue;
        QTextStream s(&f);
        while (!s.atEnd()) {
            const QString zeile = s.readLine();
            if (zeile.trimmed().startsWith(u"//")) continue;
            if (ort == u"core/programmzustand.h")
                if (const auto m = feld.match(zeile); m.hasMatch()) r.push_back({ort, m.captured(1), true});
            if (grenze.match(zeile).hasMatch()) r.push_back({ort, zeile.trimmed(), false});
        }
    }
    return r;
}

const Grenze* eintragFuer(const Fundstelle& f) {
    for (const Grenze& g : Grenzentabelle) {
        if (f.ort != QString::fromLatin1(g.ort)) continue;
        const QString muster = QString::fromUtf8(g.muster);
        if (f.feld ? f.zeile == muster : f.zeile.contains(muster)) return &g;
    }
    return nullptr;
}

// --- Files filled by the stock shell ---

void schale(const QString& dateiname, const QString& sql) {
    const Schalenergebnis e =
        FuehreSqlcipherAus(Datenbankpfad(dateiname), Datenbankschluessel(dateiname), sql);
    ASSERT_TRUE(e.ok()) << dateiname.toStdString() << ": " << e.fehler.toStdString();
}

// `n` rows of a recursive insert: "WITH RECURSIVE n(i) AS (…) INSERT INTO <ziel> SELECT <werte> FROM n".
QString reihe(int n, const QString& ziel, const QString& werte) {
    return QStringLiteral(
               "BEGIN; WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < %1) "
               "INSERT INTO %2 SELECT %3 FROM n; COMMIT;")
        .arg(n)
        .arg(ziel, werte);
}

QString heuteIso() {
    return QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd")) + QStringLiteral("T10:00:00");
}

// The files of a fixture, made once (by `fuelle` in the first test's data folder) and copied into the data
// folder of every test after it.
class Vorrat {
  public:
    static void lege(const char* name, const QStringList& dateien, const std::function<void()>& fuelle) {
        auto& ordner = vorraete()[name];
        if (!ordner) {
            fuelle();
            if (::testing::Test::HasFatalFailure()) return;
            ordner = std::make_unique<QTemporaryDir>();
            for (const QString& d : dateien) QFile::copy(Datenbankpfad(d), ordner->filePath(d));
            return;
        }
        for (const QString& d : dateien) {
            QFile::remove(Datenbankpfad(d));
            ASSERT_TRUE(QFile::copy(ordner->filePath(d), Datenbankpfad(d))) << d.toStdString();
        }
    }

  private:
    static std::map<std::string, std::unique_ptr<QTemporaryDir>>& vorraete() {
        static std::map<std::string, std::unique_ptr<QTemporaryDir>> v;
        return v;
    }
};

// What the list print was handed.
struct Druckaufnahme {
    std::vector<Listentabelle> tabellen;
    QStringList titel;
};

using Druckoeffner = Oeffner<bool(const Listentabelle&, const QString&, bool, const QString&)>;

std::unique_ptr<OeffnerErsatz<Druckoeffner>> nimmDruckeAuf(Druckaufnahme& a) {
    return std::make_unique<OeffnerErsatz<Druckoeffner>>(
        ListeDrucken(), [&a](const Listentabelle& t, const QString& titel, bool, const QString&) {
            a.tabellen.push_back(t);
            a.titel << titel;
            return true;
        });
}

// The lines of a CSV file the program wrote (header included).
int csvZeilen(const QString& pfad) {
    QFile f(pfad);
    if (!f.open(QIODevice::ReadOnly)) return -1;
    int n = 0;
    while (!f.atEnd()) {
        f.readLine();
        ++n;
    }
    return n;
}

QString panel3(Zavevoz_Hauptform& h) {
    return h.StatusBar1()->panel(3)->text();
}

bool suchfeldRot(Zavevoz_Hauptform& h) {
    return h.Text1()->palette().color(QPalette::Base) == QColor(255, 0, 0);
}

void klicke(Zavevoz_Hauptform& h, const char* knopf) {
    h.knopf(QString::fromLatin1(knopf))->click();
}

}  // namespace listengrenzen

using namespace listengrenzen;

TEST(Listengrenzen, JedeGrenzeIstGenannt) {
    QStringList fehler;
    std::set<const Grenze*> benutzt;
    const std::vector<Fundstelle> alle = fundstellen();
    ASSERT_GT(alle.size(), 20u) << "the sources are read from " << quellordner().toStdString();
    for (const Fundstelle& f : alle) {
        const Grenze* g = eintragFuer(f);
        if (!g)
            fehler << QStringLiteral("%1: %2 fehlt in der Tabelle").arg(f.ort, f.zeile);
        else
            benutzt.insert(g);
    }
    for (const Grenze& g : Grenzentabelle) {
        if (!benutzt.count(&g))
            fehler << QStringLiteral("Zeile %1 \"%2\" nennt keine Grenze des Programms").arg(g.ort, g.muster);
        if (QString::fromUtf8(g.beweis).trimmed().isEmpty())
            fehler << QStringLiteral("Zeile %1 \"%2\" ohne Beweis").arg(g.ort, g.muster);
    }
    EXPECT_TRUE(fehler.isEmpty()) << fehler.join(u'\n').toStdString();
}

// ------------------------------------------------------------------------------------------ customers

namespace {

constexpr int Kunden = Programmzustand::Arbeitskunde - 1 + 50;  // the list's room + 50

class Kundengrenze : public ProgrammTest {
  protected:
    void SetUp() override {
        ProgrammTest::SetUp();
        Vorrat::lege("Kunden", {Dateien::Kunden}, [] {
            ErstelleKundenDatenbank();
            // Every customer is a supplier too, so that the supplier lists meet the limit as well.
            schale(Dateien::Kunden,
                   reihe(Kunden, QStringLiteral("kunden (kundennummer, firma, ort, istlieferant)"),
                         QStringLiteral("printf('K%05d', i), 'Firma ' || i, 'Graz', 1")));
        });
    }
};

}  // namespace

// The customer view holds the list's room, says so with the count and how to narrow, and its status bar, list
// print and CSV export agree: the print and the export take every customer of the selection from the file.
TEST_F(Kundengrenze, AnsichtStatusDruckUndExport) {
    Druckaufnahme drucke;
    const auto druckersatz = nimmDruckeAuf(drucke);
    starte([&](Zavevoz_Hauptform& h) {
        klicke(h, "Command12");
        EXPECT_EQ(h.ListView1()->zeilen(), Kunden - 50);
        EXPECT_EQ(panel3(h), QStringLiteral("49999 von %1 Kunden").arg(Kunden));
        EXPECT_TRUE(
            h.Label6()->text().startsWith(QStringLiteral("Es wurden %1 Kunden gefunden, gezeigt werden "
                                                         "nur 49999.")
                                              .arg(Kunden)))
            << h.Label6()->text().toStdString();
        EXPECT_TRUE(h.Label6()->text().contains(QStringLiteral("Suche"))) << "how to narrow";
        EXPECT_TRUE(suchfeldRot(h));
        EXPECT_TRUE(
            std::as_const(zustand().GeladeneKunden)[Programmzustand::Arbeitskunde].kundennummer.isEmpty());

        klicke(h, "Command34");
        ASSERT_EQ(drucke.tabellen.size(), 1u);
        EXPECT_EQ(int(drucke.tabellen[0].zeilen.size()), Kunden);
        EXPECT_EQ(drucke.tabellen[0].zeilen.back().value(0), QStringLiteral("K%1").arg(Kunden));

        const QString csv = datei(QStringLiteral("KundenExport.csv"));
        dlg().erwarteDateiSpeichern(csv);
        klicke(h, "Command40");
        EXPECT_EQ(csvZeilen(csv), Kunden + 1) << "the captions and every customer";

        // A search that fits: every row, no notice, the box white again.
        h.Text1()->setText(QStringLiteral("K5004"));
        h.AktualisiereListe();
        EXPECT_EQ(h.ListView1()->zeilen(), 10);
        EXPECT_EQ(panel3(h), "10 Kunden");
        EXPECT_TRUE(h.Label6()->text().isEmpty()) << h.Label6()->text().toStdString();
        EXPECT_FALSE(suchfeldRot(h));
        EXPECT_TRUE(dlg().alleVerbraucht()) << dlg().offeneErwartungen().toStdString();
    });
}

// The customer pick (as the order editor opens it) says it shows the list's room of how many; the accounting
// export shows and writes every customer; the supplier lists of the goods receipt and the article editor hold
// every supplier.
TEST_F(Kundengrenze, AuswahlBmdUndLieferantenlisten) {
    starte([&](Zavevoz_Hauptform& h) {
        Fensterarbeit auswahl(&h, QStringLiteral("Zavevoz_KundenS"), [&](QWidget* f) {
            EXPECT_EQ(kindVon<QAbstractItemView>(f, "ListView1")->model()->rowCount(), Kunden - 50);
            QLabel* hinweis = kindVon<QLabel>(f, "Listengrenze");
            EXPECT_FALSE(hinweis->isHidden());
            EXPECT_TRUE(hinweis->text().startsWith(
                QStringLiteral("Es wurden %1 Kunden gefunden, gezeigt werden nur 49999.").arg(Kunden)))
                << hinweis->text().toStdString();
            // Narrowed by a search: every match, no notice.
            auto* suche = kindVon<QLineEdit>(f, "Text1");
            suche->setText(QStringLiteral("K4999"));
            QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
            QApplication::sendEvent(suche, &enter);
            QKeyEvent los(QEvent::KeyRelease, Qt::Key_Return, Qt::NoModifier);
            QApplication::sendEvent(suche, &los);
            EXPECT_EQ(kindVon<QAbstractItemView>(f, "ListView1")->model()->rowCount(), 10);
            EXPECT_TRUE(hinweis->isHidden());
            static_cast<QDialog*>(f)->reject();
        });
        OeffneKundenauswahl()();
        EXPECT_TRUE(auswahl.getan());

        const QString bmd = datei(QStringLiteral("KundenTovikBMD.csv"));
        Fensterarbeit bmdFenster(&h, QStringLiteral("Zavevoz_BMD"), [&](QWidget* f) {
            kindVon<QAbstractButton>(f, "cmd_kundenanzeigen")->click();
            EXPECT_EQ(kindVon<Listenfeld>(f, "ListView1")->zeilen(), Kunden);
            dlg().erwarteDateiSpeichern(bmd);
            kindVon<QAbstractButton>(f, "cmd_kundenexportieren")->click();
            static_cast<QWidget*>(f)->close();
        });
        OeffneBMD()();
        EXPECT_TRUE(bmdFenster.getan());
        EXPECT_EQ(csvZeilen(bmd), Kunden + 1);

        Fensterarbeit zugang(&h, QStringLiteral("Zavevoz_Lagerzugang"), [&](QWidget* f) {
            EXPECT_EQ(kindVon<QComboBox>(f, "Combo1")->count(), Kunden + 1)
                << "an empty entry, then every supplier";
            static_cast<QDialog*>(f)->reject();
        });
        OeffneLagerzugang()();
        EXPECT_TRUE(zugang.getan());

        zustand().DatensatzBearbeiten = 0;
        zustand().GewaehlteArtikelnummer.clear();
        Fensterarbeit artikel(&h, QStringLiteral("Zavevoz_Artikelform"), [&](QWidget* f) {
            EXPECT_EQ(kindVon<QComboBox>(f, "Combo2")->count(), Kunden);
            static_cast<QDialog*>(f)->reject();
        });
        OeffneArtikelform()();
        EXPECT_TRUE(artikel.getan());
        EXPECT_TRUE(dlg().alleVerbraucht()) << dlg().offeneErwartungen().toStdString();
    });
}

// ------------------------------------------------------------------------------------------ articles

namespace {

constexpr int Artikel = Programmzustand::Arbeitsartikel - 1 + 50;

class Artikelgrenze : public ProgrammTest {
  protected:
    void SetUp() override {
        ProgrammTest::SetUp();
        Vorrat::lege("Artikel", {Dateien::Artikel}, [] {
            ErstelleArtikelDatenbank();
            schale(
                Dateien::Artikel,
                reihe(
                    Artikel,
                    QStringLiteral("artikel (artikelnummer, bezeichnung, vk, ek, steuersatz, infowert2, web, "
                                   "gesperrt, warengruppe)"),
                    QStringLiteral("printf('A%05d', i), 'Artikel ' || i, 10 + i % 7, 5, 20, 0, 1, 0, 'WG'")));
        });
        // The last own article on the first quick key.
        setze(QStringLiteral("KasseTouchArtNr1"), QStringLiteral("A%1").arg(Artikel));
        setze(QStringLiteral("KasseTouchArtBez1"), QStringLiteral("Letzter"));
    }
};

}  // namespace

// The article view says it is cut (as it always did) and its print and export take every article; the article
// pick says so too; the register's quick key of the last own article sells it; the web shop's file holds
// every article to publish.
TEST_F(Artikelgrenze, AnsichtAuswahlSchnelltasteUndWebshop) {
    Druckaufnahme drucke;
    const auto druckersatz = nimmDruckeAuf(drucke);
    starte([&](Zavevoz_Hauptform& h) {
        // "max. 1000 Artikel anzeigen" is ticked: the list shows 1000 (under the header row of their group)
        // and says so; the print and the export take every article, the header row before them.
        klicke(h, "Command3");
        auto* tausend = static_cast<QCheckBox*>(h.element(QStringLiteral("Check3")));
        ASSERT_TRUE(tausend->isChecked());
        EXPECT_EQ(h.ListView1()->zeilen(), 1000 + 1);
        EXPECT_EQ(h.Label6()->text(), "Es wurden zu viele Artikel gefunden. Es werden nur 1000 angezeigt!");
        klicke(h, "Command34");
        ASSERT_EQ(drucke.tabellen.size(), 1u);
        EXPECT_EQ(int(drucke.tabellen[0].zeilen.size()), 1 + Artikel);
        EXPECT_EQ(drucke.tabellen[0].zeilen.back().value(1), QStringLiteral("A%1").arg(Artikel));
        const QString csv = datei(QStringLiteral("ArtikelExport.csv"));
        dlg().erwarteDateiSpeichern(csv);
        klicke(h, "Command40");
        EXPECT_EQ(csvZeilen(csv), 1 + 1 + Artikel);
        // Without the switch the list holds its room and says so; the working element is not the list's.
        tausend->click();
        h.AktualisiereListe();
        EXPECT_EQ(h.ListView1()->zeilen(), 1 + Artikel - 50);
        EXPECT_EQ(h.Label6()->text(), "Es wurden zu viele Artikel gefunden. Es werden nur 49999 angezeigt!");
        EXPECT_TRUE(std::as_const(zustand().GeladeneArtikel)[Programmzustand::Arbeitsartikel]
                        .artikelnummer.isEmpty());

        Fensterarbeit auswahl(&h, QStringLiteral("Zavevoz_ArtikelS"), [&](QWidget* f) {
            QLabel* hinweis = kindVon<QLabel>(f, "Listengrenze");
            EXPECT_FALSE(hinweis->isHidden());
            EXPECT_TRUE(hinweis->text().startsWith(
                QStringLiteral("Es wurden %1 Artikel gefunden, gezeigt werden nur 49999.").arg(Artikel)))
                << hinweis->text().toStdString();
            static_cast<QDialog*>(f)->reject();
        });
        OeffneArtikelauswahl()();
        EXPECT_TRUE(auswahl.getan());

        Fensterarbeit kasse(&h, QStringLiteral("Zavevoz_Kasse"), [&](QWidget* k) {
            kindVon<QAbstractButton>(k, "Command2(1)")->click();
            Listenfeld* zeilen = kindVon<Listenfeld>(k, "ListView1");
            ASSERT_EQ(zeilen->zeilen(), 1);
            EXPECT_EQ(zeilen->text(0, 1), QStringLiteral("A%1").arg(Artikel));
            dlg().erwarteMeldung(Antwort::Ja, QStringLiteral("wirklich abbrechen"));
            static_cast<QDialog*>(k)->reject();
        });
        OeffneKasse()();
        EXPECT_TRUE(kasse.getan());
        EXPECT_TRUE(dlg().alleVerbraucht()) << dlg().offeneErwartungen().toStdString();
    });

    // The web shop's file: every article to publish, read from the file.
    ExportiereOnlineshopDatenbank(Artikelfilter().gleich(u"web", 1).gleich(u"gesperrt", 0), {});
    EXPECT_EQ(zeile(Dateien::Onlineshop, QStringLiteral("SELECT count(*) FROM artikel")),
              QString::number(Artikel));
}

// ------------------------------------------------------------------------------------------ documents

namespace {

constexpr int Belege = Programmzustand::Arbeitsbeleg - 1 + 50;

class Belegegrenze : public ProgrammTest {
  protected:
    void SetUp() override {
        ProgrammTest::SetUp();
        Vorrat::lege("Belege", {Dateien::Zavevoz, Dateien::Kunden}, [] {
            ErstelleZavevozDatenbank();
            // Open invoices of one customer, today, paid by transfer today; revenue 1..7, net 10.
            schale(Dateien::Zavevoz,
                   reihe(Belege,
                         QStringLiteral(
                             "zavevoz (auftragsnummer, art, aktiv, auftragsdatum, zahldatum, zahlart, "
                             "kundennummer, firma, nettobetrag, bruttobetrag, erloes, steuerbar, land)"),
                         QStringLiteral("printf('RE%06d', i), 1, 0, '%1', '%1', 'Banküberweisung', 'K1', "
                                        "'Firma 1', 10, 12, 1 + i % 7, 1, 'Österreich'")
                             .arg(heuteIso())));
            KundeSatz k;
            k.kundennummer = QStringLiteral("K1");
            k.firma = QStringLiteral("Firma 1");
            speichereKunden({k});
        });
    }
};

}  // namespace

// The document view cuts at the list's room and says so with the count, in the hint line and the status bar,
// with the red search box; its export takes every document with the totals of all; the customer's documents
// in the detail pane say so too.
TEST_F(Belegegrenze, AnsichtBereichUndAusgaben) {
    starte([&](Zavevoz_Hauptform& h) {
        klicke(h, "Command1");
        EXPECT_EQ(zustand().AnzahlAuftraege, Belege - 50);
        EXPECT_TRUE(panel3(h).startsWith(QStringLiteral("99999 von %1 Aufträgen angezeigt!").arg(Belege)))
            << panel3(h).toStdString();
        EXPECT_TRUE(h.Label6()->text().startsWith(
            QStringLiteral("Es wurden %1 Aufträge gefunden, gezeigt werden nur 99999.").arg(Belege)))
            << h.Label6()->text().toStdString();
        EXPECT_TRUE(suchfeldRot(h));
        EXPECT_TRUE(std::as_const(zustand().GeladeneAuftraege)[Programmzustand::Arbeitsbeleg]
                        .auftragsnummer.isEmpty());

        const QString csv = datei(QStringLiteral("ZavevozExport.csv"));
        dlg().erwarteDateiSpeichern(csv);
        klicke(h, "Command40");
        EXPECT_EQ(csvZeilen(csv), Belege + 2) << "the captions, every document and the totals row";
        QFile f(csv);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        const QList<QByteArray> zeilen = f.readAll().trimmed().split('\n');
        EXPECT_TRUE(zeilen.back().contains("1.200.588,00"))
            << "the gross total of every document: " << zeilen.back().toStdString();

        klicke(h, "Command12");
        ASSERT_TRUE(klickeZeile(h.ListView1(), 0, QStringLiteral("K1")));
        EXPECT_EQ(h.ListView3()->zeilen(), Belege - 50 + 1)
            << "the documents the pane holds and its totals row";
        EXPECT_TRUE(
            h.Label6()->text().startsWith(QStringLiteral("Es wurden %1 Aufträge gefunden").arg(Belege)))
            << h.Label6()->text().toStdString();
        EXPECT_TRUE(dlg().alleVerbraucht()) << dlg().offeneErwartungen().toStdString();
    });
}

// The overview's "Netto Erlöse" shows the 100 of greatest revenue and its total says whose total it is; the
// customer ranking counts every document; the accounting export lists every document of the period; the daily
// report counts every payment.
TEST_F(Belegegrenze, UebersichtRanglisteBmdUndTagesbericht) {
    // The main list, rebuilt whenever a window closes, is not what this test reads: it shows the newest 500.
    setze(QStringLiteral("maxlist"), QStringLiteral("500"));
    starte([&](Zavevoz_Hauptform& h) {
        klicke(h, "Command11");
        QWidget* uebersicht = h.element(QStringLiteral("Frame1"));
        ASSERT_NE(uebersicht, nullptr);
        kindVon<QAbstractButton>(uebersicht, "Command27")->click();
        Listenfeld* liste = kindVon<Listenfeld>(uebersicht, "ListView2");
        ASSERT_EQ(liste->zeilen(), 101);
        EXPECT_EQ(liste->text(100, QStringLiteral("Kunde")),
                  QStringLiteral("Summe der gezeigten 100 von %1 Belegen").arg(Belege));

        kindVon<QAbstractButton>(uebersicht, "Command30")->click();
        ASSERT_GE(liste->zeilen(), 1);
        EXPECT_EQ(liste->text(0, QStringLiteral("KdNr.")), "K1");
        EXPECT_EQ(liste->text(0, QStringLiteral("Nettoumsatz")), "1.000.490,00") << "every document's net 10";

        Fensterarbeit bmd(&h, QStringLiteral("Zavevoz_BMD"), [&](QWidget* f) {
            kindVon<QLineEdit>(f, "Text1")->setText(QString::number(QDate::currentDate().year()));
            kindVon<QAbstractButton>(f, "cmd_auftraganzeigen")->click();
            EXPECT_EQ(kindVon<Listenfeld>(f, "ListView1")->zeilen(), Belege);
            f->close();
        });
        OeffneBMD()();
        EXPECT_TRUE(bmd.getan());

        Fensterarbeit bericht(&h, QStringLiteral("Zavevoz_Tagesbericht"), [&](QWidget* f) {
            EXPECT_EQ(kindVon<QLabel>(f, "Label2")->text(), QStringLiteral("%1 Aufträge").arg(Belege));
            static_cast<QDialog*>(f)->reject();
        });
        OeffneTagesbericht()();
        EXPECT_TRUE(bericht.getan());
        EXPECT_TRUE(dlg().alleVerbraucht()) << dlg().offeneErwartungen().toStdString();
    });
}

// ------------------------------------------------------------------------------------------ smaller limits

namespace {

class Kleingrenzen : public ProgrammTest {};

}  // namespace

// The cash book's year of 10,050 entries: every row, the newest in view, and the printed and the signed list
// take them all.
TEST_F(Kleingrenzen, KassenbuchJahrMitJederBuchung) {
    constexpr int Eintraege = 10000 + 50;
    ErstelleDatenbank(Dateien::Kassenbuch);
    schale(
        Dateien::Kassenbuch,
        reihe(Eintraege,
              QStringLiteral("Kassenbuch (Zavevozsnummer, Belegdatum, Zugang, Abgang, Saldo, Buchungstext, "
                             "Buchungstext_Zusatz, Benutzer, Reserve1)"),
              QStringLiteral("'', '%1', 1, 0, i, 'Einlage ' || i, '', 'Anna', ''")
                  .arg(QDate::currentDate().toString(QStringLiteral("dd.MM.yyyy")))));
    Druckaufnahme drucke;
    const auto druckersatz = nimmDruckeAuf(drucke);
    starte([&](Zavevoz_Hauptform& h) {
        Fensterarbeit kassenbuch(&h, QStringLiteral("Zavevoz_Kassenbuch"), [&](QWidget* f) {
            kindVon<QRadioButton>(f, "Option3")->click();
            Listenfeld* liste = kindVon<Listenfeld>(f, "Listview1");
            ASSERT_EQ(liste->zeilen(), Eintraege);
            EXPECT_EQ(liste->text(Eintraege - 1, 3), QStringLiteral("Einlage %1").arg(Eintraege));
            EXPECT_EQ(kindVon<QLabel>(f, "Label6")->text(), "10.050,00");
            EXPECT_EQ(liste->verticalScrollBar()->value(), liste->verticalScrollBar()->maximum())
                << "the newest entries in view";
            kindVon<QAbstractButton>(f, "Command13")->click();
            ASSERT_EQ(drucke.tabellen.size(), 1u);
            EXPECT_EQ(int(drucke.tabellen.back().zeilen.size()), Eintraege);
            static_cast<QDialog*>(f)->reject();
        });
        OeffneKassenbuch()();
        EXPECT_TRUE(kassenbuch.getan());
    });
}

// The goods-receipt journal and the postcode file beyond the old room: every row of a purchase order's
// receipts and of a postcode search; the serial search shows its newest and says so.
TEST_F(Kleingrenzen, JournalUndPostleitzahlen) {
    constexpr int Journal = 20000 + 50;
    ErstelleBestellungDatenbank();
    schale(
        Dateien::Bestellung,
        reihe(Journal,
              QStringLiteral("bestellung (bestellnummer, artikelnummer, menge, seriennummer, bestelldatum)"),
              QStringLiteral("'BE1', printf('A%05d', i), 1, printf('SN%05d', i), '%1'").arg(heuteIso())));
    LadeZugaenge(QStringLiteral("BE1"));
    EXPECT_EQ(zustand().AnzahlBestellungen, Journal);
    EXPECT_EQ(std::as_const(zustand().GeladeneZugaenge)[Journal].artikelnummer,
              QStringLiteral("A%1").arg(Journal));

    constexpr int Plz = 23000 + 50;
    ErstelleDatenbank(Dateien::Plz);
    schale(Dateien::Plz, reihe(Plz, QStringLiteral("plz (plz, ort, bundesland, land)"),
                               QStringLiteral("printf('%05d', i), 'Ort ' || i, 'Steiermark', 'AT'")));
    SuchePLZ(QString(), QString());
    EXPECT_EQ(zustand().AnzahlPlzTreffer, Plz);

    starte([&](Zavevoz_Hauptform& h) {
        Fensterarbeit suche(&h, QStringLiteral("Zavevoz_SN"), [&](QWidget* f) {
            kindVon<QLineEdit>(f, "Text2")->setText(QStringLiteral("SN"));
            dlg().erwarteMeldung(Antwort::OK, QStringLiteral("Es passen mehr als 200 Einträge"));
            kindVon<QAbstractButton>(f, "Command1")->click();
            EXPECT_EQ(kindVon<Listenfeld>(f, "ListView2")->zeilen(), 200);
            static_cast<QDialog*>(f)->reject();
        });
        OeffneSeriennummernsuche()();
        EXPECT_TRUE(suche.getan());
        EXPECT_TRUE(dlg().alleVerbraucht()) << dlg().offeneErwartungen().toStdString();
    });
}

// A document of more positions than a document holds: the editor does not open it, the output does not print
// it, the detail pane says so, and the merge counts every stored position.
TEST_F(Kleingrenzen, BelegMitMehrPositionenAlsPlaetzen) {
    constexpr int Positionen = 2000 + 50;
    ZavevozSatz b;
    b.auftragsnummer = QStringLiteral("RE-GROSS");
    b.art = Rechnung;
    b.auftragsdatum = DatumZeit::jetzt();
    speichereBelege({b});
    schale(
        Dateien::Zavevoz,
        reihe(Positionen, QStringLiteral("artikel (auftragsnummer, dbPosition, artikelnummer, menge, preis)"),
              QStringLiteral("'RE-GROSS', i, printf('A%05d', i), 1, 1")));
    const Listenumfang u = LadeZavevozsPositionen(QStringLiteral("RE-GROSS"));
    EXPECT_EQ(u, (Listenumfang{2000, Positionen}));

    starte([&](Zavevoz_Hauptform& h) {
        h.Text1()->setText(QStringLiteral("RE-GROSS"));
        h.AktualisiereListe();
        ASSERT_TRUE(klickeZeile(h.ListView1(), QStringLiteral("Belegnr."), QStringLiteral("RE-GROSS")));
        EXPECT_TRUE(h.Label6()->text().contains(QStringLiteral("hat %1 Positionen").arg(Positionen)))
            << h.Label6()->text().toStdString();
        // Edit: the editor does not open.
        dlg().erwarteMeldung(Antwort::OK, QStringLiteral("hat %1 Positionen").arg(Positionen));
        klicke(h, "Command9");
        EXPECT_EQ(zeile(Dateien::Zavevoz, QStringLiteral("SELECT count(*) FROM artikel")),
                  QString::number(Positionen));
        EXPECT_TRUE(dlg().alleVerbraucht()) << dlg().offeneErwartungen().toStdString();
    });
}

// More documents marked than the marks hold: the hint line says which the actions on marked documents take,
// and the marks hold the first 200.
TEST_F(Kleingrenzen, MehrMarkierteBelegeAlsPlaetze) {
    constexpr int Markiert = 200 + 50;
    ErstelleZavevozDatenbank();
    schale(
        Dateien::Zavevoz,
        reihe(Markiert, QStringLiteral("zavevoz (auftragsnummer, art, aktiv, auftragsdatum, kundennummer)"),
              QStringLiteral("printf('RE%04d', i), 1, 0, '%1', 'K1'").arg(heuteIso())));
    starte([&](Zavevoz_Hauptform& h) {
        klicke(h, "Command1");
        ASSERT_GE(h.ListView1()->zeilen(), Markiert);
        h.ListView1()->selectAll();
        QApplication::processEvents();
        EXPECT_TRUE(h.Label6()->text().startsWith(
            QStringLiteral(
                "Markiert sind %1 Aufträge; gedruckt und zusammengeführt werden nur die ersten 200.")
                .arg(Markiert)))
            << h.Label6()->text().toStdString();
        EXPECT_FALSE(zustand().MarkierteZavevozsnummern[200].isEmpty());
        EXPECT_FALSE(zustand().MarkierteBelegarten[200].isEmpty());
    });
}

// Settings lists and product groups beyond the original's room: memory holds every row and a save keeps them
// all; number ranges and import templates beyond their slots: the load says so, and a save keeps the other
// rows as they are; a bill of materials of more records than the editor holds says so and keeps them through
// the editor's save.
TEST_F(Kleingrenzen, GrundeinstellungenWarengruppenUndStueckliste) {
    ErstelleGlobalDatenbank();
    for (const char* tabelle : {"textbausteine", "nebenleistungen", "zahlungsbedingungen", "emailvorlagen"})
        schale(Dateien::Global, reihe(150, QString::fromLatin1(tabelle) + QStringLiteral(" (bezeichnung)"),
                                      QStringLiteral("printf('Z%03d', i)")));
    schale(Dateien::Global, reihe(150, QStringLiteral("nummernkreise (bezeichnung, prefix, nummer, type)"),
                                  QStringLiteral("printf('N%03d', i), 'X', 1, 100 + i")));
    schale(Dateien::Global, reihe(70, QStringLiteral("importvorlagen (posit, bezeichnung)"),
                                  QStringLiteral("i, printf('V%03d', i)")));
    ErstelleArtikelDatenbank();
    schale(Dateien::Artikel, reihe(550, QStringLiteral("warengruppen (kuerzel, bezeichnung, mwst)"),
                                   QStringLiteral("printf('G%03d', i), printf('Gruppe %03d', i), 20")));
    auto zaehle = [](const QString& datei, const char* tabelle) {
        return zeile(datei, QStringLiteral("SELECT count(*) FROM ") + QString::fromLatin1(tabelle)).toInt();
    };
    const int textbausteine = zaehle(Dateien::Global, "textbausteine");
    const int kreise = zaehle(Dateien::Global, "nummernkreise");
    const int vorlagen = zaehle(Dateien::Global, "importvorlagen");
    const int emailvorlagen = zaehle(Dateien::Global, "emailvorlagen");

    // An article whose bill of materials has 150 records.
    constexpr int Komponenten = 100 + 50;
    QString stueckliste;
    for (int i = 1; i <= Komponenten; ++i)
        stueckliste += QStringLiteral("T%1").arg(i).leftJustified(50) +
                       QStringLiteral("Teil").leftJustified(150) + QStringLiteral("000001,00000002,500.020") +
                       QStringLiteral("Stk").leftJustified(20) + QStringLiteral("000000,00");
    ArtikelSatz set;
    set.artikelnummer = QStringLiteral("SET");
    set.stueckliste = stueckliste;
    speichereArtikel({set});

    dlg().erwarteMeldung(Antwort::OK, QStringLiteral("%1 Nummernkreise (100 geladen)").arg(kreise));
    starte([&](Zavevoz_Hauptform&) {
        ASSERT_EQ(dlg().aufzeichnung().size(), 1u) << "one notice, of the slots only";
        const QString meldung = dlg().aufzeichnung().front().text;
        EXPECT_TRUE(meldung.contains(QStringLiteral("%1 Importvorlagen (20 geladen)").arg(vorlagen)))
            << meldung.toStdString();
        for (const char* liste :
             {"Textbausteine", "Nebenleistungen", "Zahlungsbedingungen", "E-Mail-Vorlagen"})
            EXPECT_FALSE(meldung.contains(QString::fromLatin1(liste))) << liste << ": memory holds every row";
        EXPECT_EQ(std::as_const(zustand().GeladeneTextbausteine)[textbausteine].bezeichnung.isEmpty(), false);
        EXPECT_EQ(std::as_const(zustand().GeladeneEmailvorlagen)[emailvorlagen].bezeichnung.isEmpty(), false);
        EXPECT_EQ(std::as_const(zustand().GeladeneWarengruppen)[550].kuerzel, "G550");
        // The kinds' ranges sort first: an invoice is numbered from its range however many there are.
        EXPECT_EQ(std::as_const(zustand().GeladeneNummernkreise)[Rechnung + 1].bezeichnung, "Rechnung");
        const qint32 zaehler = HoleNaechsteBelegnummer(QStringLiteral("Rechnung"));
        EXPECT_GT(zaehler, 0);
        EXPECT_EQ(
            zeile(Dateien::Global, QStringLiteral("SELECT nummer FROM nummernkreise WHERE bezeichnung = ?"),
                  QStringLiteral("Rechnung")),
            QString::number(zaehler));
        // A save of the settings and of the product groups keeps every row.
        zustand().GeladeneTextbausteine[1].text = QStringLiteral("neu");
        SpeichereGlobaleDaten();
        SpeichereWarengruppen();

        // The bill of materials: the editor's decode says so, and its encode keeps every record.
        LadeArtikelNachNummer(QStringLiteral("SET"));
        dlg().erwarteMeldung(Antwort::OK, QStringLiteral("hat %1 Positionen").arg(Komponenten));
        StueckListeEnCodieren()();
        EXPECT_EQ(zustand().Stuecklistenpositionen[100].artikelnummer.trimmed(), "T100");
        artikelform::StueckListeCodieren(true);
        EXPECT_EQ(std::as_const(zustand().GeladeneArtikel)[Programmzustand::Arbeitsartikel].stueckliste,
                  stueckliste);
    });
    EXPECT_TRUE(dlg().alleVerbraucht()) << dlg().offeneErwartungen().toStdString();
    EXPECT_EQ(zaehle(Dateien::Global, "textbausteine"), textbausteine);
    EXPECT_EQ(zaehle(Dateien::Global, "nummernkreise"), kreise);
    EXPECT_EQ(zaehle(Dateien::Global, "importvorlagen"), vorlagen);
    EXPECT_EQ(zaehle(Dateien::Global, "emailvorlagen"), emailvorlagen);
    EXPECT_EQ(zaehle(Dateien::Artikel, "warengruppen"), 550);
}

// ------------------------------------------------------------------------------------------ settings lists

namespace {

// The texts of the terms beyond the original's 100 (six terms of the new file come first).
const QString Skontotext = QStringLiteral("Zahlbar in 30 Tagen, 10 Tage 3 % Skonto");
const QString Kassentext = QStringLiteral("Sofort bei Rechnungserhalt");

// Every settings list filled to its limit + 50 with the stock shell (once, copied into each test): 150
// payment terms, the 149th with a cash discount and the 150th the text the register gives its invoices; 150
// mail templates, the 150th the standard; 150 secondary services, 150 text blocks (the export text, "AL_",
// sorts after 149 others); 550 product groups, the last by name (G550, 10 %) the group of article A1;
// customer K1 pays by the 149th term. (The number ranges and import templates keep their slots and say so:
// Kleingrenzen.GrundeinstellungenWarengruppenUndStueckliste.)
class Einstellungslisten : public ProgrammTest {
  protected:
    void SetUp() override {
        ProgrammTest::SetUp();
        Vorrat::lege("Einstellungslisten", {Dateien::Global, Dateien::Artikel, Dateien::Kunden}, [] {
            ErstelleGlobalDatenbank();
            schale(
                Dateien::Global,
                reihe(148, QStringLiteral("zahlungsbedingungen (bezeichnung, text, skonto, nettotage)"),
                      QStringLiteral("printf('Z%03d', i), printf('Zahlungsziel %d Tage', i), 0, i")) +
                    QStringLiteral("INSERT INTO zahlungsbedingungen (bezeichnung, text, skonto, skontotage, "
                                   "nettotage) VALUES ('Z149', '%1', 3, 10, 30), ('Z150', '%2', 2, 7, 14);")
                        .arg(Skontotext, Kassentext) +
                    reihe(149, QStringLiteral("emailvorlagen (bezeichnung, text, alsStandard)"),
                          QStringLiteral("printf('V%03d', i), 'Vorlagentext ' || i, 0")) +
                    QStringLiteral("UPDATE emailvorlagen SET alsStandard = 0; INSERT INTO emailvorlagen "
                                   "VALUES ('V150', 'Standardtext der Vorlage 150', 1);") +
                    reihe(149, QStringLiteral("nebenleistungen (bezeichnung, kuerzel, preis, steuer, flag)"),
                          QStringLiteral("printf('S%03d', i), printf('S%03d', i), i, 20, 0")) +
                    QStringLiteral("INSERT INTO nebenleistungen VALUES ('S150', 'S150', 7.5, 10, 0);") +
                    reihe(149, QStringLiteral("textbausteine (bezeichnung, text)"),
                          QStringLiteral("printf('AA%03d', i), 'Baustein ' || i")) +
                    QStringLiteral("INSERT INTO textbausteine VALUES ('AL_Ausfuhr', 'Steuerfreie "
                                   "Ausfuhrlieferung in ein Drittland');"));
            ErstelleArtikelDatenbank();
            schale(
                Dateien::Artikel,
                reihe(549, QStringLiteral("warengruppen (kuerzel, bezeichnung, mwst)"),
                      QStringLiteral("printf('G%03d', i), printf('Gruppe %03d', i), 20")) +
                    QStringLiteral(
                        "INSERT INTO warengruppen VALUES ('G550', 'Gruppe 550', 10); "
                        "INSERT INTO artikel (artikelnummer, bezeichnung, warengruppe, steuersatz, vk, ek, "
                        "lagerartikel, bestand, web, gesperrt, infowert2, einheit) VALUES ('A1', "
                        "'Apfelsaft', "
                        "'G550', 20, 100, 40, 1, 12, 1, 0, 0, 'Stk'), ('A2', 'Birnensaft', 'G001', 20, 50, "
                        "20, 1, 5, 1, 0, 0, 'Stk');"));
            KundeSatz k;
            k.kundennummer = QStringLiteral("K1");
            k.firma = QStringLiteral("Obsthof Huber");
            k.zahlungsbedingungen = Skontotext;
            speichereKunden({k});
        });
    }

    static void eingabe(QLineEdit* feld, const QString& text) {
        feld->setFocus();
        feld->setText(text);
        QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
        QApplication::sendEvent(feld, &enter);
        QKeyEvent los(QEvent::KeyRelease, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
        QApplication::sendEvent(feld, &los);
    }
    static void waehle(Kombinationsfeld* c, const QString& text) {
        const int i = c->findText(text);
        ASSERT_GE(i, 0) << text.toStdString() << " in " << c->objectName().toStdString();
        c->setCurrentIndex(i);
        emit c->activated(i);
    }
    static bool listeZeigt(Listenfeld* l, const QString& text) {
        for (int r = 0; r < l->zeilen(); ++r)
            for (int s = 0; s < l->model()->columnCount(); ++s)
                if (l->text(r, s) == text) return true;
        return false;
    }
};

}  // namespace

// The 149th payment term (3 % in 10 days, net 30) is found by every reader: the order editor offers it, takes
// it from the customer with its due date, prints its cash-discount line and stores it with the invoice; the
// register's invoice keeps the term of its text (the 150th); the customer editor and the settings window list
// it; a document stored before the terms were kept prints today's term of its text.
TEST_F(Einstellungslisten, ZahlungsbedingungHinterDerGrenzeInEditorDruckKasseUndStammdaten) {
    Druckaufzeichnung druck;
    dlg().setzeDrucker({QStringLiteral("Bondrucker"), QStringLiteral("Büro")}, QStringLiteral("Büro"));
    dlg().erwarteMeldung(Antwort::Ja, QStringLiteral("Möchten Sie das Standard-Formular verwenden?"));
    QString nummer;
    starte([&](Zavevoz_Hauptform& h) {
        Fensterarbeit editor(&h, QStringLiteral("Zavevoz_Zavevozform"), [&](QWidget* w) {
            auto* f = static_cast<Zavevoz_Zavevozform*>(w);
            Kombinationsfeld* bedingung = f->combo(QStringLiteral("Combo3"));
            EXPECT_GE(bedingung->findText(Skontotext), 100) << "offered beyond the original's 100";
            eingabe(f->text(QStringLiteral("Text8")), QStringLiteral("K1"));
            EXPECT_EQ(bedingung->text(), Skontotext);
            EXPECT_EQ(f->datum(QStringLiteral("DTPicker3"))->text(),
                      QDate::currentDate().addDays(30).toString(QStringLiteral("dd.MM.yyyy")))
                << "due after the term's 30 days";
            f->waehleReiter(Zavevoz_Zavevozform::Positionen);
            eingabe(f->text(QStringLiteral("Text34")), QStringLiteral("A1"));
            f->text(QStringLiteral("Text38"))->setText(QStringLiteral("1"));
            kindVon<QAbstractButton>(f, "Command15")->click();
            ASSERT_EQ(f->ListView1()->zeilen(), 1);
            // The print: the term's cash-discount line.
            kindVon<QAbstractButton>(f, "Command21")->click();
            const QString pdf = PdfText(Arbeitsdatei());
            EXPECT_TRUE(pdf.contains(QStringLiteral("innerhalb 10 Tage"))) << pdf.toStdString();
            EXPECT_TRUE(pdf.contains(QStringLiteral("3,0% Skonto"))) << pdf.toStdString();
            FormularDokument().ClosePreview();
            kindVon<QAbstractButton>(f, "Command1")->click();
        });
        static_cast<QAbstractButton*>(h.element(QStringLiteral("Command5")))->click();
        ASSERT_TRUE(editor.getan());
        const QStringList belege =
            zeilen(Dateien::Zavevoz, QStringLiteral("SELECT auftragsnummer FROM zavevoz"));
        ASSERT_EQ(belege.size(), 1);
        nummer = belege.front();
        EXPECT_TRUE(nummer.startsWith(QStringLiteral("RE"))) << "numbered from its range";

        // The register's invoice, printed at once: the term of its text, the 150th.
        Fensterarbeit kasse(&h, QStringLiteral("Zavevoz_Kasse"), [&](QWidget* k) {
            eingabe(kindVon<QLineEdit>(k, "Text1"), QStringLiteral("A2"));
            ASSERT_EQ(kindVon<Listenfeld>(k, "ListView1")->zeilen(), 1);
            kindVon<QAbstractButton>(k, "Option1(3)")->click();
            kindVon<QAbstractButton>(k, "Command13")->click();
        });
        dialoge::Druckerwahl kassendrucker;
        kassendrucker.drucker = QStringLiteral("Bondrucker");
        dlg().erwarteDruckerwahl(kassendrucker);
        static_cast<QAbstractButton*>(h.element(QStringLiteral("Command36")))->click();
        ASSERT_TRUE(kasse.getan());

        // The customer editor lists the term and takes its days from it.
        zustand().DatensatzBearbeiten = 1;
        zustand().GewaehlteKundennummer = QStringLiteral("K1");
        Fensterarbeit kunde(&h, QStringLiteral("Zavevoz_Kundenform"), [&](QWidget* f) {
            auto* c = kindVon<Kombinationsfeld>(f, "Combo3");
            EXPECT_EQ(c->text(), Skontotext);
            waehle(c, Skontotext);
            EXPECT_EQ(kindVon<QLineEdit>(f, "Text29")->text(), "30");
            EXPECT_EQ(kindVon<QLineEdit>(f, "Text30")->text(), "10");
            static_cast<QDialog*>(f)->reject();
        });
        OeffneKundenform()();
        EXPECT_TRUE(kunde.getan());

        // The settings window lists every term.
        Fensterarbeit einstellungen(&h, QStringLiteral("Zavevoz_Grundeinstellungen"), [&](QWidget* f) {
            EXPECT_TRUE(listeZeigt(kindVon<Listenfeld>(f, "ListView3"), Skontotext));
            EXPECT_TRUE(listeZeigt(kindVon<Listenfeld>(f, "ListView3"), Kassentext));
            static_cast<QDialog*>(f)->reject();
        });
        OeffneGrundeinstellungen()();
        EXPECT_TRUE(einstellungen.getan());

        // A row stored before the terms were kept (skonto -1) takes today's term of its text.
        ZavevozSatz alt;
        alt.zahlungsbedingungen = Skontotext;
        alt.skonto = -1;
        const auto heute = SkontobedingungDesBelegs(alt);
        ASSERT_TRUE(heute.has_value());
        EXPECT_EQ(ZahlVon(heute->skonto), 3);
        EXPECT_EQ(heute->nettotage, 30);
    });
    EXPECT_TRUE(dlg().alleVerbraucht()) << dlg().offeneErwartungen().toStdString();
    EXPECT_EQ(zeile(Dateien::Zavevoz,
                    QStringLiteral(
                        "SELECT zahlungsbedingungen, printf('%g|%d|%d', skonto, skontotage, nettotage) FROM "
                        "zavevoz WHERE auftragsnummer = ?"),
                    nummer),
              Skontotext + QStringLiteral("|3|10|30"));
    EXPECT_EQ(zeile(Dateien::Zavevoz,
                    QStringLiteral("SELECT printf('%g', steuer) FROM artikel WHERE artikelnummer = 'A1'")),
              "10")
        << "the VAT rate of the article's group";
    EXPECT_EQ(zeile(Dateien::Zavevoz,
                    QStringLiteral(
                        "SELECT zahlungsbedingungen, printf('%g|%d|%d', skonto, skontotage, nettotage) FROM "
                        "zavevoz WHERE auftragsnummer <> ?"),
                    nummer),
              Kassentext + QStringLiteral("|2|7|14"));
    ASSERT_EQ(druck.auftraege().size(), 1u);
    const QString pdf = datei(QStringLiteral("kasse.pdf"));
    QString fehler;
    ASSERT_TRUE(druck::SchreibePdf(druck.auftraege()[0].seiten, pdf, fehler)) << fehler.toStdString();
    const QString text = PdfText(pdf);
    EXPECT_TRUE(text.contains(QStringLiteral("2,0% Skonto"))) << text.toStdString();
}

// The 550th product group (G550, 10 %) is found by every reader: the article view heads its article with its
// name, the order editor takes its VAT rate and name, the stock-value list heads it, the web-shop file holds
// it, the article editor shows it, the label prints it, the article pick offers it, and an import of an
// article of that group makes no second group of its code.
TEST_F(Einstellungslisten, WarengruppeHinterDerGrenzeInJedemLeser) {
    starte([&](Zavevoz_Hauptform& h) {
        ASSERT_EQ(std::as_const(zustand().GeladeneWarengruppen)[550].kuerzel, "G550") << "every group loaded";

        // The article view, sorted by group: a header row with the group's name before its article.
        static_cast<QAbstractButton*>(h.element(QStringLiteral("Command3")))->click();
        Listenfeld* liste = h.ListView1();
        bool kopf = false;
        for (int r = 0; r + 1 < liste->zeilen(); ++r)
            if (liste->text(r, 0) == u"0" && liste->text(r + 1, 1) == u"A1") {
                EXPECT_EQ(liste->text(r, 1), "G550");
                EXPECT_EQ(liste->text(r, 2), "Gruppe 550");
                kopf = true;
            }
        EXPECT_TRUE(kopf) << "a header row before A1";

        // The order editor: the group's VAT rate and name for the position.
        zustand().NeueBelegart = Rechnung;
        Fensterarbeit editor(&h, QStringLiteral("Zavevoz_Zavevozform"), [&](QWidget* w) {
            auto* f = static_cast<Zavevoz_Zavevozform*>(w);
            f->waehleReiter(Zavevoz_Zavevozform::Positionen);
            eingabe(f->text(QStringLiteral("Text34")), QStringLiteral("A1"));
            EXPECT_EQ(f->text(QStringLiteral("Text36"))->text(), "10,00");
            EXPECT_EQ(f->text(QStringLiteral("Text43"))->text(), "Gruppe 550");
            static_cast<QDialog*>(w)->reject();
        });
        static_cast<QAbstractButton*>(h.element(QStringLiteral("Command5")))->click();
        ASSERT_TRUE(editor.getan());

        // The stock-value list heads the article with its group's name.
        Fensterarbeit lagerwert(&h, QStringLiteral("Zavevoz_Lagerwert"), [&](QWidget* f) {
            EXPECT_TRUE(listeZeigt(kindVon<Listenfeld>(f, "ListView1"), QStringLiteral("Gruppe 550")));
            f->close();
        });
        OeffneLagerwert()();
        EXPECT_TRUE(lagerwert.getan());

        // The article editor shows the article's group and its rate.
        zustand().DatensatzBearbeiten = 1;
        zustand().GewaehlteArtikelnummer = QStringLiteral("A1");
        Fensterarbeit artikel(&h, QStringLiteral("Zavevoz_Artikelform"), [&](QWidget* f) {
            EXPECT_EQ(kindVon<Kombinationsfeld>(f, "Combo6")->text(), "G550 | Gruppe 550");
            EXPECT_EQ(kindVon<QLabel>(f, "Label27")->text(), "Steuersatz 10,00 %");
            static_cast<QDialog*>(f)->reject();
        });
        OeffneArtikelform()();
        EXPECT_TRUE(artikel.getan());

        // The article pick offers the group.
        zustand().GewaehlteArtikelnummer.clear();
        Fensterarbeit auswahl(&h, QStringLiteral("Zavevoz_ArtikelS"), [&](QWidget* f) {
            auto* gruppen = kindVon<QListWidget>(f, "List3");
            EXPECT_FALSE(gruppen->findItems(QStringLiteral("G550"), Qt::MatchEndsWith).isEmpty());
            static_cast<QDialog*>(f)->reject();
        });
        OeffneArtikelauswahl()();
        EXPECT_TRUE(auswahl.getan());

        // The label's group row.
        EXPECT_EQ(Etikettentext(QStringLiteral("Warengruppe"), QStringLiteral("A1"),
                                LadeEtikettenartikel(QStringLiteral("A1"))),
                  "Gruppe 550 [G550 | 10,00%]");
        EXPECT_TRUE(dlg().alleVerbraucht()) << dlg().offeneErwartungen().toStdString();
    });

    // The web-shop file holds the group of its article.
    ExportiereOnlineshopDatenbank(Artikelfilter().gleich(u"web", 1).gleich(u"gesperrt", 0), {});
    EXPECT_EQ(
        zeile(Dateien::Onlineshop, QStringLiteral("SELECT bezeichnung FROM warengruppen WHERE kuerzel = ?"),
              QStringLiteral("G550")),
        "Gruppe 550");
    EXPECT_EQ(zeile(Dateien::Onlineshop, QStringLiteral("SELECT count(*) FROM warengruppen")), "550");

    // An import of an article of that group makes no second group of its code; a new code goes after the
    // last.
    const QString lexware = datei(QStringLiteral("artikel.csv"));
    {
        QFile f(lexware);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(
            "\"Artikelnummer\";\"Bezeichnung\"\r\n"
            "A9;Kirschsaft;;0;;;;G550;10\r\n"
            "A10;Quittensaft;;0;;;;G777;20\r\n");
    }
    LadeWarengruppen();
    ASSERT_EQ(ImportiereLexwareArtikel(lexware).ergebnis, Fremdimport::Ergebnis::Importiert);
    EXPECT_EQ(
        zeilen(Dateien::Artikel, QStringLiteral("SELECT bezeichnung FROM warengruppen WHERE kuerzel = ?"),
               QStringLiteral("G550")),
        QStringList{QStringLiteral("Gruppe 550")});
    EXPECT_EQ(zeile(Dateien::Artikel, QStringLiteral("SELECT count(*) FROM warengruppen")), "551");
}

// The standard mail template, the 150th, is the mail's text; the 150th secondary service and the export text
// among 150 text blocks are each found where they are offered or looked up.
TEST_F(Einstellungslisten, VorlagenLeistungenUndBausteineHinterDerGrenze) {
    starte([&](Zavevoz_Hauptform& h) {
        // The mail dialog takes the standard template.
        zustand().GeladeneAuftraege[Programmzustand::Arbeitsbeleg] = ZavevozSatz{};
        zustand().AktuellerAusgabemodus = EmailDialog;
        Fensterarbeit mail(&h, QStringLiteral("Zavevoz_Druckform"), [&](QWidget* f) {
            EXPECT_EQ(kindVon<Kombinationsfeld>(f, "Combo3")->text(), "V150");
            EXPECT_TRUE(kindVon<QTextEdit>(f, "RichTextBox1")
                            ->toPlainText()
                            .contains(QStringLiteral("Standardtext der Vorlage 150")));
            static_cast<QDialog*>(f)->reject();
        });
        OeffneDruckform()();
        EXPECT_TRUE(mail.getan());

        // The order editor offers the 150th service with its price and rate, and the export text.
        zustand().NeueBelegart = Rechnung;
        Fensterarbeit editor(&h, QStringLiteral("Zavevoz_Zavevozform"), [&](QWidget* w) {
            auto* f = static_cast<Zavevoz_Zavevozform*>(w);
            EXPECT_GE(f->combo(QStringLiteral("Combo9"))
                          ->findText(QStringLiteral("Steuerfreie Ausfuhrlieferung in ein Drittland")),
                      0);
            f->waehleReiter(Zavevoz_Zavevozform::Positionen);
            waehle(f->combo(QStringLiteral("Combo5")), QStringLiteral("Nebenleistungen"));
            waehle(f->combo(QStringLiteral("Combo8")), QStringLiteral("S150"));
            EXPECT_EQ(f->text(QStringLiteral("Text41"))->text(), "7,5000");
            EXPECT_EQ(f->text(QStringLiteral("Text36"))->text(), "10,00");
            dlg().erwarteMeldung(Antwort::Ja, QStringLiteral("wirklich abbrechen"));
            static_cast<QDialog*>(w)->reject();
        });
        static_cast<QAbstractButton*>(h.element(QStringLiteral("Command5")))->click();
        ASSERT_TRUE(editor.getan());

        // The text-block picker offers every block.
        EXPECT_EQ(Textbausteinliste().size(), 153u);
        EXPECT_EQ(Textbausteinliste()[149], "Steuerfreie Ausfuhrlieferung in ein Drittland");
        EXPECT_TRUE(dlg().alleVerbraucht()) << dlg().offeneErwartungen().toStdString();
    });
}
