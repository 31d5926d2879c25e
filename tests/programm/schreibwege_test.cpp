// The files of the program, read from its source: every file and folder dialog and every call of the one
// writer (platform/dateischreiber.h) or the one reader (core/csvdatei.h) in src/ names a file way of the
// registry (core/dateiwege.h), as the tables below say; the sweep fails on a dialog, a writer or a reader the
// tables do not name, on a way they name that the source no longer takes, on a way of the registry no code
// takes, and on any other road to the disk (QSaveFile, a QFile opened for writing, a copy or rename of its
// own, a picture saved by itself …) outside the layers named in `Eigene Schreiber`.
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>

#include <gtest/gtest.h>

#include <map>
#include <set>

#include "core/dateiwege.h"
#include "platform/einstellungen.h"

namespace schreibwege {

// Every way by the name the source gives it (dateiweg::Name).
const std::map<QString, const Dateiweg*>& Wegbezeichner() {
    // Built once, on the first call. Each key is the identifier written after dateiweg:: in the
    // source, so the tables below and the names found by wegeIn are looked up here. A way added to
    // the registry needs a row here, or JederWegDerRegistrierungHatSeinenNamen fails.
    static const std::map<QString, const Dateiweg*> t = {
        {"Listenexport", &dateiweg::Listenexport},
        {"BmdExport", &dateiweg::BmdExport},
        {"Kundenexport", &dateiweg::Kundenexport},
        {"Artikelexport", &dateiweg::Artikelexport},
        {"Finanzexport", &dateiweg::Finanzexport},
        {"Kundenimport", &dateiweg::Kundenimport},
        {"LexwareKunden", &dateiweg::LexwareKunden},
        {"LexwareAuftraege", &dateiweg::LexwareAuftraege},
        {"Vorlagenimport", &dateiweg::Vorlagenimport},
        {"LexwareArtikel", &dateiweg::LexwareArtikel},
        {"Zeilenumbrueche", &dateiweg::Zeilenumbrueche},
        {"DepExport", &dateiweg::DepExport},
        {"NewsletterEntwurf", &dateiweg::NewsletterEntwurf},
        {"Mailentwurf", &dateiweg::Mailentwurf},
        {"Einstellungsexport", &dateiweg::Einstellungsexport},
        {"Einstellungsimport", &dateiweg::Einstellungsimport},
        {"Datensicherung", &dateiweg::Datensicherung},
        {"Belegdateikopie", &dateiweg::Belegdateikopie},
        {"Shopdatei", &dateiweg::Shopdatei},
        {"Arbeitsdatei", &dateiweg::Arbeitsdatei},
        {"Mailanhang", &dateiweg::Mailanhang},
        {"Herausziehen", &dateiweg::Herausziehen},
        {"Katalog", &dateiweg::Katalog},
        {"Etikettenvorschau", &dateiweg::Etikettenvorschau},
        {"Artikelbild", &dateiweg::Artikelbild},
        {"Webbildsicherung", &dateiweg::Webbildsicherung},
        {"Scanjpeg", &dateiweg::Scanjpeg},
        {"QrCodeBild", &dateiweg::QrCodeBild},
        {"Formular", &dateiweg::Formular},
        {"Formularvorlage", &dateiweg::Formularvorlage},
        {"Formularkopie", &dateiweg::Formularkopie},
        {"Ordnermarke", &dateiweg::Ordnermarke},
        {"Mandantenanlage", &dateiweg::Mandantenanlage},
        {"Bildauswahl", &dateiweg::Bildauswahl},
        {"Formularbild", &dateiweg::Formularbild},
        {"Iconauswahl", &dateiweg::Iconauswahl},
        {"Anlagenauswahl", &dateiweg::Anlagenauswahl},
        {"DokumentSpeichern", &dateiweg::DokumentSpeichern},
        {"DruckdokumentOeffnen", &dateiweg::DruckdokumentOeffnen},
        {"DruckInDatei", &dateiweg::DruckInDatei},
        {"Druckereinrichtung", &dateiweg::Druckereinrichtung},
        {"Scanseite", &dateiweg::Scanseite},
        {"Ziparchiv", &dateiweg::Ziparchiv},
        {"Einstellungsdatei", &dateiweg::Einstellungsdatei},
    };
    return t;
}

// One row per source file that calls the writer or reader. The sweep compares the set of ways
// found in the file's calls with the words of wege, in both directions.
struct Stelle {
    // Must equal the key quelltexte builds, which is the path relative to src/ with forward
    // slashes, e.g. "core/csvdatei.cpp".
    const char* datei;  // below src/
    // The ways its calls name (dateiweg::…, blank-separated); "*" for a call that hands on the way it was
    // given (with the callers that give it).
    const char* wege;
};

// Every source file that calls the one writer or reader, with the ways its calls name.
const Stelle Schreibstellen[] = {
    {"core/abbruchstand.cpp", "* (the way of the file a window keeps, given by the window)"},
    {"core/csvdatei.cpp", "* (the way of its writer or reader, given by the export or import)"},
    {"core/einstellungsexport.cpp", "Einstellungsexport Einstellungsimport"},
    {"core/systemmodule.cpp", "Ziparchiv * (SpeichereBildAlsJPG: the way of its caller)"},
    {"datastore/onlineshop.cpp", "Shopdatei"},
    {"exchange/artikelaustausch.cpp", "Vorlagenimport Artikelexport LexwareArtikel"},
    {"exchange/importdatei.cpp", "Zeilenumbrueche * (the way of the import, given by the window)"},
    {"exchange/katalog.cpp", "Katalog"},
    {"exchange/kundenaustausch.cpp", "Kundenimport LexwareKunden LexwareAuftraege Kundenexport"},
    {"exchange/newsletter.cpp", "NewsletterEntwurf"},
    {"exchange/webshop.cpp", "Webbildsicherung"},
    {"mainwindow/herausziehen.cpp", "Herausziehen"},
    {"mainwindow/listenexport.cpp", "BmdExport Listenexport"},
    {"masterdata/artikelbilder.cpp", "Artikelbild"},
    {"output/bondruck.cpp", "Arbeitsdatei"},
    {"output/formulardatei.cpp", "Formular Formularvorlage"},
    {"output/formulardesigner.cpp", "Formularkopie"},
    {"output/mailversand.cpp", "Mailentwurf Mailanhang"},
    {"output/zavevozsdokument.cpp", "Arbeitsdatei"},
    {"overview/datensicherung.cpp", "Datensicherung"},
    {"overview/datenwerkzeuge.cpp", "Belegdateikopie"},
    {"overview/finanzexport.cpp", "Finanzexport"},
    {"platform/dateischreiber.cpp", "* (the writer itself)"},
    {"platform/druck.cpp", "Druckereinrichtung * (WriteDoc: the way of the document's caller)"},
    {"platform/einstellungen.cpp", "Einstellungsdatei"},
    {"platform/druckausgabe.cpp",
     "DokumentSpeichern DruckInDatei * (SchreibePdf, SchreibeVpe: their caller's)"},
    {"platform/scanner.cpp", "Scanseite"},
    {"platform/system.cpp", "* (schreibePrivateDatei: the draft's way)"},
    {"platform/zip.cpp", "* (the archive's way, Ziparchiv unless the backup names its own)"},
    {"register/barbelegdruck.cpp", "QrCodeBild"},
    {"register/datenerfassungsprotokoll.cpp", "DepExport"},
    {"startup/mandantenanlage.cpp", "Mandantenanlage"},
    {"startup/start.cpp", "Ordnermarke"},
    {"stock/dokumentenscan.cpp", "Scanjpeg Ordnermarke"},
    {"stock/zavevoz_artikeletiketten.cpp", "Etikettenvorschau"},
};

// Every file and folder dialog by its title, with the ways the chosen file takes.
struct Dialog {
    // Compared with the title the dialog test extracts: the joined string literals of the .titel
    // assignment, or the bare expression when it has no literal, as with "druck::PdfDrucker()".
    const char* titel;
    const char* wege;  // or "kein Dateiweg: why"
};
// Row order does not matter. Only the words before the first "(" of wege count, and a row starting
// with "kein Dateiweg" expects no way at all.
const Dialog Dateidialoge[] = {
    {"CSV-Export", "BmdExport Listenexport"},
    {"Kundendaten exportieren", "Kundenexport"},
    {"Artikeldaten exportieren", "Artikelexport"},
    {"Importdatei wählen", "* (Kundenimport in the customer window, Vorlagenimport in the article window)"},
    {"Lexware Kundenexport wählen", "LexwareKunden"},
    {"Lexware Zavevozsexport wählen", "LexwareAuftraege"},
    {"Lexware Artikelexport wählen", "LexwareArtikel"},
    {"Einstellungen laden", "Einstellungsimport"},
    {"Dokument speichern", "DokumentSpeichern"},
    {"Druckdokument öffnen", "DruckdokumentOeffnen"},
    {"druck::PdfDrucker()", "DruckInDatei"},
    {"Grafi auswählen", "Bildauswahl"},
    {"Eine Bilddatei auswählen ...", "Formularbild"},
    {"Icon auswählen", "Iconauswahl"},
    {"Anlage auswählen", "Anlagenauswahl"},
    {"Mailprogramm auswählen", "kein Dateiweg: the mail program to start, no file is written or read"},
    {"Bitte wählen Sie ein Verzeichnis für den Finanzexport", "Finanzexport DepExport"},
    {"Bitte wählen Sie ein Verzeichnis für die Datensicherung", "Datensicherung Einstellungsexport"},
    {"Bitte wählen Sie ein Verzeichnis für den Export", "Belegdateikopie"},
    {"Bitte wählen Sie ein Verzeichnis für den Export des Datenerfassungsprotokolls:", "DepExport"},
    {"Bitte wählen Sie ein Zielverzeichnis aus", "Einstellungsexport"},
};

// The layers that write to the disk without the one writer, and why that is whole or nothing too.
struct EigenerSchreiber {
    const char* datei;
    const char* grund;
};
// Any write pattern is accepted in these files, but each must still match at least one. Otherwise
// the sweep reports that the file no longer writes by itself. grund is read by no code.
const EigenerSchreiber EigeneSchreiber[] = {
    {"platform/dateischreiber.cpp", "the one writer"},
    {"platform/datenbank.cpp",
     "database files: SQLite writes through its journal and checks every write (a full disk is SQLITE_FULL); "
     "a copy, and a new database file, is written under a name of its own and renamed when whole (a new file "
     "never over one of its name)"},
    {"platform/einstellungen.cpp",
     "the copy of an unreadable settings file beside it, written once under a name of its own (the settings "
     "themselves go through the one writer)"},
    {"platform/zip.cpp",
     "libzip writes the archive under a name of its own, checks every write and renames it when whole"},
    {"platform/druckausgabe.cpp",
     "Qt's PDF writer drawing into the one writer's file; the .vpe bytes in memory"},
    {"platform/druck.cpp", "a picture into memory"},
    {"platform/seriell.cpp", "the serial port of the cash drawer, no file"},
    {"register/datenerfassungsprotokoll.cpp", "the register's reply in a temporary file, its size checked"},
    {"startup/mandantenanlage.cpp", "a link of the data folder copied as a link (no bytes)"},
};

QString quelle() {
    // ZAVEVOZ_TEST_SUPPORT_DIR comes from the build and is joined to the literal by string-literal
    // concatenation. cleanPath removes the "..", so relativeFilePath below yields clean paths.
    return QDir::cleanPath(QStringLiteral(ZAVEVOZ_TEST_SUPPORT_DIR "/../../src"));
}

// The source files below src/ (path below src/, text without whole-line comments).
std::map<QString, QString> quelltexte() {
    std::map<QString, QString> r;
    // Recursive, and only *.cpp files, so code that lives only in headers is not swept.
    QDirIterator it(quelle(), {QStringLiteral("*.cpp")}, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString pfad = it.next();
        QFile f(pfad);
        // An unreadable file is left out. A table row for it then fails as "ruft den Schreiber
        // nicht mehr auf".
        if (!f.open(QIODevice::ReadOnly)) continue;
        QStringList zeilen;
        // A whole-line comment becomes an empty line rather than being removed, so newline counts,
        // and the line reported for a write access, still match the file. Trailing and block
        // comments stay in the text.
        for (const QString& z : QString::fromUtf8(f.readAll()).split(u'\n'))
            zeilen << (z.trimmed().startsWith(QStringLiteral("//")) ? QString() : z);
        r[QDir(quelle()).relativeFilePath(pfad)] = zeilen.join(u'\n');
    }
    return r;
}

// The arguments of the call whose "(" is at `klammer`, up to its matching ")".
QString argumente(const QString& text, qsizetype klammer) {
    // Counts nesting from the "(" at klammer. For "f(a(b), dateiweg::X)" with klammer at 1, this
    // returns "(a(b), dateiweg::X)", both parentheses included. Parentheses inside string literals
    // are counted as well.
    int tiefe = 0;
    for (qsizetype i = klammer; i < text.size(); ++i) {
        if (text[i] == u'(') ++tiefe;
        if (text[i] == u')' && --tiefe == 0) return text.mid(klammer, i - klammer + 1);
    }
    // No matching ")" before the end, so the rest of the text is taken.
    return text.mid(klammer);
}

std::set<QString> wegeIn(const QString& text) {
    std::set<QString> r;
    // Only the identifier right after dateiweg:: is captured, so "dateiweg::Katalog.name" yields
    // "Katalog".
    static const QRegularExpression weg(QStringLiteral("dateiweg::(\\w+)"));
    for (auto m = weg.globalMatch(text); m.hasNext();) r.insert(m.next().captured(1));
    return r;
}

// Parses a table cell. "Ziparchiv * (SpeichereBildAlsJPG: …)" gives {Ziparchiv} and sets the flag.
// The flag is only ever set to true, so the caller must start it at false. A null pointer means
// the caller ignores hand-on calls.
std::set<QString> wegeDerTabelle(const char* wege, bool* weitergereicht = nullptr) {
    std::set<QString> r;
    const QString t = QString::fromUtf8(wege);
    // The text before the first "("; the whole string when there is none. Explanations in brackets
    // therefore never become way names.
    const QString namen = t.section(u'(', 0, 0);
    for (const QString& w : namen.split(u' ', Qt::SkipEmptyParts)) {
        if (w == u"*") {
            if (weitergereicht) *weitergereicht = true;
            continue;
        }
        r.insert(w);
    }
    return r;
}

QString liste(const std::set<QString>& s) {
    // std::set is ordered, so the list is sorted and the messages stay stable from run to run.
    return QStringList(s.begin(), s.end()).join(u' ');
}

}  // namespace schreibwege

using namespace schreibwege;

// Checks that Wegbezeichner covers the registry. The size comparison also catches a pointer in the
// map that AlleDateiwege does not list, or two names that share one way.
TEST(Schreibwege, JederWegDerRegistrierungHatSeinenNamen) {
    QStringList fehler;
    std::set<const Dateiweg*> benannt;
    for (const auto& [name, weg] : Wegbezeichner()) benannt.insert(weg);
    for (const Dateiweg* w : AlleDateiwege())
        if (!benannt.count(w)) fehler << QStringLiteral("Dateiweg %1 fehlt in Wegbezeichner").arg(w->name);
    EXPECT_EQ(benannt.size(), AlleDateiwege().size());
    EXPECT_TRUE(fehler.isEmpty()) << fehler.join(u'\n').toStdString();
}

// Every call of the writer or the reader names its way; no other road to the disk.
TEST(Schreibwege, JederSchreiberImQuelltextIstGenannt) {
    const auto texte = quelltexte();
    // Guards against a wrong source path. With too few files, every later check would fail for the
    // wrong reason, so the test stops here.
    ASSERT_GT(texte.size(), 100u) << quelle().toStdString();
    // Every alternative ends at the "(" of the call, so capturedEnd() - 1 is the bracket handed to
    // argumente. The [^:\w] prefix excludes qualified names such as X::SchreibePdf( and longer
    // names ending in the same word.
    static const QRegularExpression aufruf(QStringLiteral(
        "(dateischreiber::(schreibe|kopiere|schreibeBild|ersetze)\\(|\\bGanzdatei\\s+\\w+\\(|"
        "csv::Schreiber\\s+\\w+\\(|\\.WriteDoc\\(|[^:\\w](SchreibePdf|SchreibeVpe|SchreibeDatei)\\(|"
        "[^:\\w]SpeichereBildAlsJPG\\(|schreibePrivateDatei\\(|\\bpackeOrdner\\(|loescheEintraege\\(|"
        "\\.merkeDatei\\(|\\bZeilenleser\\s+\\w+\\(|csv::Leser\\s+\\w+\\(|make_unique<Zeilenleser>\\(|"
        "[^:\\w]LiesInZellen\\(|[^\\w]MerkeDateiweg\\()"));
    // Matched against the slice from line start to the first character of the match. "bool
    // schreibePrivateDatei(" gives "bool s", where "bool " fits, so it is skipped as a definition.
    // "    ok = schreibePrivateDatei(" gives "    ok = s", which does not fit, so it is treated as
    // a call.
    static const QRegularExpression definition(
        QStringLiteral("^\\s*(bool|QString|void|Ergebnis|std::optional<[^>]+>)\\s"));
    std::map<QString, std::set<QString>> gefunden;
    std::set<QString> weiter;
    for (const auto& [datei, text] : texte) {
        for (auto it = aufruf.globalMatch(text); it.hasNext();) {
            const auto m = it.next();
            // lastIndexOf returns -1 on the first line, and +1 turns that into 0.
            const qsizetype zeilenanfang = text.lastIndexOf(u'\n', m.capturedStart()) + 1;
            // A definition is no call.
            if (definition.match(text.mid(zeilenanfang, m.capturedStart() - zeilenanfang + 1)).hasMatch())
                continue;
            // A way named anywhere in the argument list counts, nested calls included.
            const std::set<QString> w = wegeIn(argumente(text, m.capturedEnd() - 1));
            // Creates the file's entry even when w is empty. A file whose calls only hand on ways
            // still counts as calling the writer.
            gefunden[datei].insert(w.begin(), w.end());
            // One call without any dateiweg:: is enough to mark the file as handing on a way.
            if (w.empty()) weiter.insert(datei);
        }
    }
    QStringList fehler;
    std::set<QString> genannt;
    for (const Stelle& s : Schreibstellen) {
        const QString datei = QString::fromUtf8(s.datei);
        genannt.insert(datei);
        bool weitergereicht = false;
        const std::set<QString> wege = wegeDerTabelle(s.wege, &weitergereicht);
        for (const QString& w : wege)
            if (!Wegbezeichner().count(w)) fehler << QStringLiteral("%1: %2 ist kein Dateiweg").arg(datei, w);
        // Listed in the table, but no call was found in the file.
        if (!gefunden.count(datei)) {
            fehler << QStringLiteral("%1 ruft den Schreiber nicht mehr auf").arg(datei);
            continue;
        }
        // Exact set equality: a way missing on either side fails.
        if (gefunden[datei] != wege)
            fehler << QStringLiteral("%1 nennt %2, die Tabelle %3")
                          .arg(datei, liste(gefunden[datei]), liste(wege));
        // weiter.count yields 0 or 1 and must match whether the row has "*". For example, a row
        // with "*" fails when every call names its own way.
        if (weiter.count(datei) != (weitergereicht ? 1u : 0u))
            fehler << QStringLiteral("%1: ein Aufruf ohne eigenen Dateiweg %2")
                          .arg(datei, weitergereicht ? QStringLiteral("fehlt")
                                                     : QStringLiteral("ist nicht genannt"));
    }
    // The reverse direction: a file calling the writer must have a row.
    for (const auto& [datei, wege] : gefunden)
        if (!genannt.count(datei))
            fehler << QStringLiteral("Schreiber in %1 (%2) fehlt in der Tabelle").arg(datei, liste(wege));

    // No road to the disk but the writer's (and the layers named with their reason). An open for reading
    // only (O_RDONLY and no flag that writes or creates) is no road to the disk.
    static const QRegularExpression schreibzugriff(QStringLiteral(
        "(QSaveFile|QIODevice::(WriteOnly|ReadWrite|Append)|QFile::copy\\(|copy_file\\(|fs::copy\\(|"
        "QImageWriter(\\s+\\w+)?\\(|QPdfWriter\\s+\\w+\\(|setOutputFileName|\\.save\\(\\s*[^&)\\s]|"
        "QFile::rename\\(|\\.rename\\(|filesystem::rename\\(|fs::rename\\(|QTemporaryFile|\\bfopen\\(|"
        "std::ofstream|::write\\(|"
        "::open\\((?!(?=[^;]*\\bO_RDONLY\\b)(?![^;]*\\b(?:O_WRONLY|O_RDWR|O_CREAT|O_TRUNC|O_APPEND)\\b))|"
        "zip_open\\(|sqlcipher_export|QSettings\\b|copy_symlink|"
        "QFile::link\\()"));
    std::set<QString> eigene;
    for (const EigenerSchreiber& e : EigeneSchreiber) eigene.insert(QString::fromUtf8(e.datei));
    std::set<QString> eigeneGefunden;
    for (const auto& [datei, text] : texte) {
        // ::open( is skipped when the statement up to ";" holds O_RDONLY and no writing or
        // creating flag. "::open(p, O_RDONLY)" passes, while "::open(p, O_RDONLY | O_CREAT)" is
        // reported. .save( counts only with an argument that does not start with & or ")".
        for (auto it = schreibzugriff.globalMatch(text); it.hasNext();) {
            const auto m = it.next();
            // Inside a listed layer, every access is only recorded, for the check below.
            if (eigene.count(datei)) {
                eigeneGefunden.insert(datei);
                continue;
            }
            // Newlines before the match plus one gives the reported line. It matches the file
            // because whole-line comments were kept as empty lines.
            const int zeile = int(text.left(m.capturedStart()).count(u'\n')) + 1;
            fehler << QStringLiteral("%1:%2 schreibt ohne den einen Schreiber: %3")
                          .arg(datei)
                          .arg(zeile)
                          .arg(m.captured(0));
        }
    }
    // Each listed layer must still contain at least one write access.
    for (const QString& e : eigene)
        if (!eigeneGefunden.count(e)) fehler << QStringLiteral("%1 schreibt nicht mehr selbst").arg(e);
    EXPECT_TRUE(fehler.isEmpty()) << fehler.join(u'\n').toStdString();
}

// Every file and folder dialog of the source by its title, with the way its file takes.
TEST(Schreibwege, JederDateidialogImQuelltextIstGenannt) {
    const auto texte = quelltexte();
    // Only the member calls .dateiOeffnen( and .dateiSpeichern( count as file dialogs.
    static const QRegularExpression dateidialog(QStringLiteral("\\.(dateiOeffnen|dateiSpeichern)\\("));
    static const QRegularExpression ordnerdialog(QStringLiteral("[^:\\w]BrowseForFolder\\("));
    // Captures a literal's content with its escapes kept. The u, QStringLiteral( and fromUtf16(u
    // prefixes are optional.
    static const QRegularExpression literal(
        QStringLiteral("(?:u|QStringLiteral\\(|fromUtf16\\(u)?\"((?:[^\"\\\\]|\\\\.)*)\""));
    // The value runs up to the first ";", so an assignment spanning several lines is read whole.
    static const QRegularExpression titel(QStringLiteral("\\.titel\\s*=\\s*([^;]+);"));
    static const QRegularExpression weg(QStringLiteral("\\.weg\\s*=\\s*([^;]+);"));
    // The literals of an expression joined (adjacent literals are one text), or the expression itself.
    const auto text = [](const QString& ausdruck) {
        QString t;
        for (auto it = literal.globalMatch(ausdruck); it.hasNext();) t += it.next().captured(1);
        return t.isEmpty() ? ausdruck.trimmed() : t;
    };
    struct Fund {
        QString datei;
        std::set<QString> wege;
        bool ordner = false;
    };
    std::map<QString, std::vector<Fund>> gefunden;
    for (const auto& [datei, inhalt] : texte) {
        // The dialog layer itself and the folder picker's own body.
        if (datei == u"platform/dialoge.cpp" || datei == u"core/ordnerauswahl.cpp") continue;
        for (auto it = dateidialog.globalMatch(inhalt); it.hasNext();) {
            const auto m = it.next();
            // The dialog's request is filled in the lines before the call, within its function.
            const qsizetype anfang =
                std::max<qsizetype>(0, inhalt.lastIndexOf(QStringLiteral("\n}"), m.capturedStart()));
            const QString davor = inhalt.mid(anfang, m.capturedStart() - anfang);
            QString letzterTitel;
            // When one function fills several requests, the last .titel before the call wins.
            for (auto i = titel.globalMatch(davor); i.hasNext();) letzterTitel = text(i.next().captured(1));
            // A title held in a variable of the function.
            if (QRegularExpression(QStringLiteral("^\\w+$")).match(letzterTitel).hasMatch()) {
                const QRegularExpression variable(QRegularExpression::escape(letzterTitel) +
                                                  QStringLiteral("\\s*=\\s*([^;]+);"));
                if (const auto v = variable.match(davor); v.hasMatch()) letzterTitel = text(v.captured(1));
            }
            std::set<QString> w;
            for (auto i = weg.globalMatch(davor); i.hasNext();) {
                const std::set<QString> x = wegeIn(i.next().captured(1));
                w.insert(x.begin(), x.end());
                // A .weg assignment without dateiweg:: counts as a handed-on way, written "*" just
                // as in the tables.
                if (x.empty()) w.insert(QStringLiteral("*"));
            }
            gefunden[letzterTitel].push_back({datei, w, false});
        }
        for (auto it = ordnerdialog.globalMatch(inhalt); it.hasNext();) {
            const auto m = it.next();
            // The argument runs from after the "(" to the first ")" that follows the first quote.
            // BrowseForFolder(u"Bitte wählen …") yields the literal's text as the title.
            const qsizetype ende = inhalt.indexOf(u')', inhalt.indexOf(u'"', m.capturedStart()));
            // Folder dialogs carry no ways; the files written into the folder name theirs at their
            // writers.
            gefunden[text(inhalt.mid(m.capturedEnd(), ende - m.capturedEnd()))].push_back({datei, {}, true});
        }
    }
    QStringList fehler;
    std::set<QString> genannt;
    for (const Dialog& d : Dateidialoge) {
        const QString t = QString::fromUtf8(d.titel);
        genannt.insert(t);
        // A "kein Dateiweg" row expects no way and is exempt from the empty check below.
        const bool keiner = QString::fromUtf8(d.wege).startsWith(u"kein Dateiweg");
        bool weitergereicht = false;
        std::set<QString> wege = keiner ? std::set<QString>{} : wegeDerTabelle(d.wege, &weitergereicht);
        for (const QString& w : wege)
            if (!Wegbezeichner().count(w))
                fehler << QStringLiteral("Dialog \"%1\": %2 ist kein Dateiweg").arg(t, w);
        // The title was not found by either search.
        if (!gefunden.count(t)) {
            fehler << QStringLiteral("Dialog \"%1\" gibt es im Quelltext nicht mehr").arg(t);
            continue;
        }
        if (!keiner && wege.empty() && !weitergereicht)
            fehler << QStringLiteral("Dialog \"%1\" nennt keinen Dateiweg").arg(t);
        for (const Fund& f : gefunden[t]) {
            if (f.ordner) continue;  // the folder's files name their ways at their writers
            std::set<QString> erwartet = wege;
            // Matches the "*" that a .weg without dateiweg:: adds to a find.
            if (weitergereicht) erwartet.insert(QStringLiteral("*"));
            if (f.wege != erwartet)
                fehler << QStringLiteral("Dialog \"%1\" in %2 nennt %3, die Tabelle %4")
                              .arg(t, f.datei, liste(f.wege), liste(erwartet));
        }
    }
    // Only the first file holding an unlisted title is named in the message.
    for (const auto& [t, funde] : gefunden)
        if (!genannt.count(t))
            fehler << QStringLiteral("Dialog \"%1\" in %2 fehlt in der Tabelle").arg(t, funde.front().datei);
    EXPECT_TRUE(fehler.isEmpty()) << fehler.join(u'\n').toStdString();
}

// No way of the registry that no code takes.
TEST(Schreibwege, JederWegWirdGegangen) {
    // Uses only the two tables, not the source. A way that is only handed on must therefore still
    // appear, by name, in some row.
    std::set<QString> genommen;
    for (const Stelle& s : Schreibstellen) {
        const auto w = wegeDerTabelle(s.wege);
        genommen.insert(w.begin(), w.end());
    }
    for (const Dialog& d : Dateidialoge) {
        const auto w = wegeDerTabelle(d.wege);
        genommen.insert(w.begin(), w.end());
    }
    QStringList fehler;
    for (const auto& [name, weg] : Wegbezeichner())
        if (!genommen.count(name))
            fehler << QStringLiteral("Dateiweg %1 (%2) nimmt kein Code").arg(name, weg->name);
    EXPECT_TRUE(fehler.isEmpty()) << fehler.join(u'\n').toStdString();
}
