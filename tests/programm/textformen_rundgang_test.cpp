// Sweep of the two Unicode forms of a letter ("ü" and "u" with a combining diaeresis, as macOS, PDFs and web
// forms send it): every text search, compare and key treats them alike. The source is read: a statement's
// text compare goes through the one collation and LIKE of the database layer (platform/deutschertext.h; no
// other collation, no GLOB, a search by instr only where the table names it), and every compare or key of
// texts in memory that ignores case (a Qt compare without regard to case, a case-folded key) lies in a file
// the table `Namensvergleiche` names: the program's own names (columns, files, settings, schemes) only, as
// stored or typed text goes through deutschertext (vergleiche, gleich, schluessel). Then every search,
// compare and key of the table `Textwege` runs with the stored text in one form and the asked text in the
// other, both ways round.
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>

#include <functional>
#include <map>

#include "core/aufzaehlungen.h"
#include "core/programmzustand.h"
#include "datastore/aktion.h"
#include "datastore/artikel.h"
#include "datastore/belege.h"
#include "datastore/datenbankdateien.h"
#include "datastore/kunden.h"
#include "exchange/nummernvergabe.h"
#include "masterdata/artikelmaske.h"
#include "masterdata/verkaufshistorie.h"
#include "ordereditor/artikelpositionen.h"
#include "platform/deutschertext.h"
#include "quelltext.h"
#include "register/kassenverkauf.h"
#include "stock/lagerwert.h"
#include "support/fixture.h"
#include "support/testdaten.h"

using namespace programmtest;

namespace textformen {

// "ü" as one letter and as "u" with a combining diaeresis.
QString ganz(const char* text) {
    return QString::fromUtf8(text).normalized(QString::NormalizationForm_C);
}
QString zerlegt(const char* text) {
    return QString::fromUtf8(text).normalized(QString::NormalizationForm_D);
}

struct Textweg {
    const char* name;
    // Stores with `gespeichert` (a text in one form), asks with `gefragt` (the same text in the other);
    // true when the road found, matched or keyed it as the same.
    std::function<bool(const std::function<QString(const char*)>& gespeichert,
                       const std::function<QString(const char*)>& gefragt)>
        lauf;
};

KundeSatz kunde(const QString& nummer, const QString& firma) {
    KundeSatz k;
    k.kundennummer = nummer;
    k.firma = firma;
    return k;
}

ArtikelSatz artikel(const QString& nummer, const QString& bezeichnung, const QString& gruppe = QString()) {
    ArtikelSatz a;
    a.artikelnummer = nummer;
    a.bezeichnung = bezeichnung;
    a.warengruppe = gruppe;
    return a;
}

ZavevozSatz beleg(const QString& nummer, const QString& kunde, const QString& firma) {
    ZavevozSatz b;
    b.auftragsnummer = nummer;
    b.art = Rechnung;
    b.kundennummer = kunde;
    b.firma = firma;
    b.nettobetrag = 100;
    b.bruttobetrag = 120;
    return b;
}

using Form = std::function<QString(const char*)>;

const std::vector<Textweg>& Textwege() {
    static const std::vector<Textweg> w = {
        {"Suche der Kundenliste und der Kundenauswahl (LIKE)",
         [](const Form& s, const Form& f) {
             testdaten::speichereKunden({kunde("K-1", s("Bäckerei Müller"))});
             LadeKunden(Kundenfilter().enthaelt({u"firma", u"nachname"}, f("müller")), QString());
             return zustand().AnzahlKunden == 1;
         }},
        {"Kundennummer als Schlüssel (Laden, vergeben?)",
         [](const Form& s, const Form& f) {
             testdaten::speichereKunden({kunde(s("MÜ-1"), QStringLiteral("Firma"))});
             LadeKunden(Kundenfilter(), f("MÜ-1"));
             const bool geladen =
                 std::as_const(zustand().GeladeneKunden)[Programmzustand::Arbeitskunde].firma == u"Firma";
             return geladen && IstKundennummerVergeben(f("MÜ-1"), QString());
         }},
        {"Suche der Artikelliste und der Artikelauswahl (LIKE)",
         [](const Form& s, const Form& f) {
             testdaten::speichereArtikel({artikel("A-1", s("Dübel für Müller"))});
             LadeArtikel(Artikelfilter().enthaelt({u"bezeichnung"}, f("DÜBEL")), 0);
             return zustand().AnzahlArtikel == 1;
         }},
        {"Artikelnummer als Schlüssel",
         [](const Form& s, const Form& f) {
             testdaten::speichereArtikel({artikel(s("DÜ-8"), QStringLiteral("Dübel"))});
             return IstArtikelnummerVorhanden(f("dü-8"));
         }},
        {"Suche der Belegliste (LIKE) und Belegnummer als Schlüssel",
         [](const Form& s, const Form& f) {
             testdaten::speichereBelege({beleg(s("RÜ-1"), QStringLiteral("K-1"), s("Bäckerei Müller"))}, {});
             LadeAuftraege(Belegfilter().enthaelt({u"firma"}, f("bäckerei")), QString());
             const bool gefunden = zustand().AnzahlAuftraege == 1;
             return gefunden && LiesZavevoz(f("RÜ-1")).has_value();
         }},
        {"Sortierung nach Namen (deutsche Reihenfolge)",
         [](const Form& s, const Form& f) {
             testdaten::speichereKunden({kunde("K-1", s("Müller")), kunde("K-2", QStringLiteral("Muller")),
                                         kunde("K-3", QStringLiteral("Mxller")), kunde("K-4", f("Müller"))});
             LadeKunden(Kundenfilter().sortiere(u"firma"), QString());
             const auto& k = std::as_const(zustand().GeladeneKunden);
             QStringList reihe;
             for (int i = 1; i <= zustand().AnzahlKunden; ++i) reihe << k[i].kundennummer;
             // The two forms of "Müller" stand together, after "Muller" and before "Mxller".
             return reihe.size() == 4 && reihe[0] == u"K-2" && reihe[3] == u"K-3";
         }},
        {"Kundenumsatz: die Belege eines Kunden nach seiner Nummer",
         [](const Form& s, const Form& f) {
             testdaten::speichereKunden({kunde(s("MÜ-1"), QStringLiteral("Firma"))});
             testdaten::speichereBelege({beleg("RE-1", f("MÜ-1"), QStringLiteral("Firma"))}, {});
             ::Aktion aktion(QStringLiteral("BerechneKundenUmsaetze"),
                             {{Dateien::Kunden}, {Dateien::Zavevoz}});
             SetzeAlleKundenumsaetzeIn(aktion, {});
             aktion.bestaetige();
             LadeKunden(Kundenfilter(), s("MÜ-1"));
             return std::as_const(zustand().GeladeneKunden)[Programmzustand::Arbeitskunde]
                        .gesamtumsatz.zahl() == 100.0;
         }},
        {"Importnummern: eine vergebene Nummer wird erkannt",
         [](const Form& s, const Form& f) {
             Nummernvergabe n([] { return 0.5f; });
             n.belege(s("MÜ-1"));
             return n.istVergeben(f("mü-1")) && n.vergib(f("MÜ-1")) != f("MÜ-1");
         }},
        {"Kassentasten: der Artikel einer Taste",
         [](const Form& s, const Form& f) {
             testdaten::speichereArtikel({artikel(s("DÜ-8"), QStringLiteral("Dübel"))});
             kasse::Artikelliste liste;
             liste.lade();
             return liste.finde(f("DÜ-8")) != nullptr;
         }},
        {"Verkaufshistorie: Positionen eines Belegs nach seiner Nummer",
         [](const Form& s, const Form& f) {
             return verkaufshistorie::Belegschluessel(s("RÜ-1")) ==
                    verkaufshistorie::Belegschluessel(f("rü-1"));
         }},
        {"Warengruppe eines Artikels (Artikeleditor, Editor, Liste)",
         [](const Form& s, const Form& f) {
             testdaten::setzeWarengruppen({{s("BÜ"), QStringLiteral("Bücher"), 10}});
             const WarengruppeSatz* g = artikelmaske::FindeWarengruppe(f("BÜ"));
             return g && g->bezeichnung == u"Bücher" && Warengruppenindex(f("BÜ")) == 1;
         }},
        {"Vergleich zweier Schlüssel im Speicher (Beleg-, Artikel-, Auftragsnummer)",
         [](const Form& s, const Form& f) { return deutschertext::gleich(s("RÜ-1"), f("rü-1")); }},
    };
    return w;
}

// Files that compare or key texts in memory without regard to case: only the program's own names.
struct Namensvergleich {
    const char* datei;
    int anzahl;
    const char* was;
};

const std::vector<Namensvergleich>& Namensvergleiche() {
    static const std::vector<Namensvergleich> n = {
        {"core/einstellungsexport.cpp", 14, "registry keys, sections, value kinds and settings names"},
        {"core/einstellungsspeicher.cpp", 2, "a settings key told once, a key of a settings group"},
        {"core/module1.cpp", 1, "printer names"},
        {"core/ordnergroesse.cpp", 1, "a subfolder's name"},
        {"core/satzabgleich.h", 2, "column names"},
        {"datastore/aktion.cpp", 4, "data file names"},
        {"datastore/artikel.cpp", 1, "column names"},
        {"datastore/belege.cpp", 2, "column names"},
        {"datastore/datenbankdateien.cpp", 8, "data file and table names"},
        {"datastore/satzzugriff.h", 2, "column names"},
        {"datastore/schema.cpp", 3, "file, table and column names"},
        {"datastore/zeilenfilter.cpp", 3, "column names and list captions"},
        {"exchange/webshop.cpp", 1, "HTML tags"},
        {"masterdata/artikelbilder.cpp", 1, "picture file endings"},
        {"masterdata/zavevoz_kundens.cpp", 1, "list captions"},
        {"ordereditor/zavevoz_zavevozform_ausgabe.cpp", 1, "the \"www.\" of an address"},
        {"output/formulardatei.cpp", 1, "the kind words in a template's file name"},
        {"output/zavevoz_formulare.cpp", 4, "a placeholder's and a template's kind words"},
        {"overview/datensicherung.cpp", 1, "paths on Windows"},
        {"platform/datenbank.cpp", 2, "a yes/no word, column names"},
        {"platform/programmstart.cpp", 1, "a program's folder against the data folder (paths on Windows)"},
        {"platform/deutschertext.cpp", 5, "the one compare's own ASCII roads"},
        {"platform/einstellungen.cpp", 13, "settings sections and keys, the application name"},
        {"platform/netz_ftp.cpp", 2, "the \"ftp://\" scheme"},
        {"platform/netzmail.cpp", 2, "mail addresses, login methods"},
        {"platform/zip.cpp", 1, "file endings"},
        {"register/barbeleg.cpp", 1, "a table name"},
        {"register/zavevoz_kasse.cpp", 2, "the letter groups of a caption's hyphenation"},
        {"startup/mandantenanlage.cpp", 1, "paths on Windows"},
        {"stock/dokumentenscan.cpp", 6,
         "file names of the scans folder, their patterns and the search text's begin in them"},
        {"stock/zavevoz_artikeletiketten.cpp", 2, "printer names, the \".pdf\" ending"},
    };
    return n;
}

}  // namespace textformen

// Texts in memory are compared and keyed by the one compare; only the program's own names are compared
// otherwise; statements compare texts only through the one collation and LIKE.
TEST(Textformen, JederVergleichGehtDurchDenEinenVergleich) {
    using namespace textformen;
    QStringList fehler;
    std::map<QString, int> genannt;
    for (const Namensvergleich& n : Namensvergleiche()) genannt[QString::fromLatin1(n.datei)] = n.anzahl;
    const QRegularExpression ohneFall(
        QStringLiteral(R"(Qt::CaseInsensitive|toCaseFolded\(|CaseInsensitiveOption|localeAwareCompare)"));
    for (const auto& [datei, anzahl] : ZaehleInQuellen(ohneFall)) {
        const auto g = genannt.find(datei);
        if (g == genannt.end())
            fehler << QStringLiteral(
                          "%1: %2 Vergleiche ohne Rücksicht auf Groß und klein, die Tabelle nennt "
                          "die Datei nicht (gespeicherte Texte: deutschertext)")
                          .arg(datei)
                          .arg(anzahl);
        else if (g->second != anzahl)
            fehler << QStringLiteral("%1: %2 Vergleiche, die Tabelle nennt %3")
                          .arg(datei)
                          .arg(anzahl)
                          .arg(g->second);
        genannt.erase(datei);
    }
    for (const auto& [datei, anzahl] : genannt) fehler << datei + QStringLiteral(": keine Vergleiche mehr");
    // Statements: no collation but the one (DE, and NOCASE for ASCII values), no GLOB, instr only on the cash
    // book's dates.
    const QRegularExpression fremd(QStringLiteral(R"(COLLATE\s+(?!DE\b|NOCASE\b)\w+|\bGLOB\b)"));
    for (const auto& [datei, anzahl] : ZaehleInQuellen(fremd))
        fehler << QStringLiteral("%1: %2 fremde Vergleiche in Anweisungen").arg(datei).arg(anzahl);
    const auto instr = ZaehleInQuellen(QRegularExpression(QStringLiteral(R"(\binstr\()")));
    if (instr != std::map<QString, int>{{QStringLiteral("register/kassenbuch.cpp"), 1}})
        fehler << QStringLiteral("instr( außerhalb der Datumssuche des Kassenbuchs");
    EXPECT_TRUE(fehler.isEmpty()) << fehler.join(u'\n').toStdString();
}

namespace {

class Textformfall : public ZavevozTest, public ::testing::WithParamInterface<std::size_t> {
  protected:
    void SetUp() override {
        ZavevozTest::SetUp();
        ErstelleKundenDatenbank();
        ErstelleArtikelDatenbank();
        ErstelleZavevozDatenbank();
    }
};

// Each way twice: stored decomposed and asked composed (even), and the other way round (odd).
std::vector<std::size_t> alleTextwege() {
    std::vector<std::size_t> r;
    for (std::size_t i = 0; i < 2 * textformen::Textwege().size(); ++i) r.push_back(i);
    return r;
}

}  // namespace

// Stored in one form and asked in the other: found, matched, the same key.
TEST_P(Textformfall, BeideFormenSindEinText) {
    using namespace textformen;
    const Textweg& w = Textwege()[GetParam() / 2];
    if (GetParam() % 2 == 0)
        EXPECT_TRUE(w.lauf(zerlegt, ganz)) << w.name << ": gespeichert zerlegt, gefragt zusammengesetzt";
    else
        EXPECT_TRUE(w.lauf(ganz, zerlegt)) << w.name << ": gespeichert zusammengesetzt, gefragt zerlegt";
}

INSTANTIATE_TEST_SUITE_P(Textwege, Textformfall, ::testing::ValuesIn(alleTextwege()));
