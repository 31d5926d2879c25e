#pragma once
// Every file the program writes for others or reads from others (exports, imports, drafts, the fiscal data
// export, the backup) and every list that shows fewer rows than match has an entry here, by name. The CSV
// writer and reader (core/csvdatei) take the entry of their file, and a list with a limit takes its entry,
// so that one table names them all.

#include <QString>
#include <QStringList>

#include <vector>

enum class Dateirichtung { Export, Import };

struct Dateiweg {
    const char* name;
    Dateirichtung richtung;
    // For an export: the import that reads the file back ("" when none does).
    const char* gegenstueck;
};

namespace dateiweg {
// ";" files
extern const Dateiweg Listenexport;      // any list of the program for a spreadsheet ("CSV-Export")
extern const Dateiweg BmdExport;         // the accounting export's documents and customers (list export)
extern const Dateiweg Kundenexport;      // "Kundendaten exportieren"
extern const Dateiweg Artikelexport;     // "Artikeldaten Exportieren"
extern const Dateiweg Finanzexport;      // the eight tables of the finance export
extern const Dateiweg Kundenimport;      // import with a column mapping (and its analysis)
extern const Dateiweg LexwareKunden;     // Lexware Deduziz customer export
extern const Dateiweg LexwareAuftraege;  // Lexware Deduziz document export (hidden import)
extern const Dateiweg Vorlagenimport;  // supplier article files of the import templates (and their analysis)
extern const Dateiweg LexwareArtikel;  // Lexware Deduziz article export
// Other files
extern const Dateiweg DepExport;           // the fiscal service's data collection protocol, byte for byte
extern const Dateiweg NewsletterEntwurf;   // newsletter mail drafts (addresses in blind copy)
extern const Dateiweg Mailentwurf;         // a document mailed through the mail program (draft)
extern const Dateiweg Einstellungsexport;  // "Einstellungen speichern" (registry file)
extern const Dateiweg Einstellungsimport;  // "Einstellungen laden ..."
extern const Dateiweg Datensicherung;      // zip of the data folder with the settings export
}  // namespace dateiweg

// Every entry, in the order above.
const std::vector<const Dateiweg*>& AlleDateiwege();

// The entries a writer or reader used since the process started (names), for tests.
const QStringList& BenutzteDateiwege();
void MerkeDateiweg(const Dateiweg& weg);

// A list that shows at most `zeilen` rows of those that match: it says, when more match, that it is cut and
// how to narrow it (`hinweis`); a list of the newest rows shows the newest first. The notice of a list whose
// loader counts what it left is Listengrenzentext(grenze, Listenumfang) (core/listenumfang.h).
struct Listengrenze {
    const char* name;
    int zeilen;
    const char* hinweis;
    const char* mehrzahl = "Einträge";  // what the list holds, in the notice ("Kunden")
};

namespace listengrenze {
extern const Listengrenze Seriennummernsuche;  // document positions and goods receipts, each
extern const Listengrenze Emaillog;            // mails of a search
extern const Listengrenze Beleguebersicht;     // the main window's documents ("maxlist", a setting)
extern const Listengrenze Artikelliste;        // the main window's articles (the capacity of the articles)
extern const Listengrenze Kundenliste;         // the main window's customers (the capacity of the customers)
extern const Listengrenze Kundenauswahl;       // the customer pick dialog
extern const Listengrenze Artikelauswahl;      // the article pick dialog
extern const Listengrenze Belegliste;          // a list of documents beyond the capacity of the documents
extern const Listengrenze Statistikliste;      // the overview's "Netto Erlöse": the 100 of greatest revenue
}  // namespace listengrenze

const std::vector<const Listengrenze*>& AlleListengrenzen();

// The message of a list that shows `gezeigt` of more rows: "Es passen mehr als 200 Einträge; gezeigt werden
// die 200 neuesten. <hinweis>"
QString Listengrenzentext(const Listengrenze& grenze, int gezeigt);
