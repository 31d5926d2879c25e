#pragma once
// Every file the program writes and every file it reads for others or from others (exports, imports, drafts,
// the fiscal data export, the backup, documents, pictures, templates, the files a user picks) and every list
// that shows fewer rows than match has an entry here, by name. The one writer (platform/dateischreiber), the
// CSV writer and reader (core/csvdatei) and the import gate take the entry of their file, and a list with a
// limit takes its entry, so that one table names them all.

#include <QString>
#include <QStringList>

#include <vector>

// The way type, the ways of the platform's own windows and the record of the ways used.
#include "platform/dateischreiber.h"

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
extern const Dateiweg Vorlagenimport;   // supplier article files of the import templates (and their analysis)
extern const Dateiweg LexwareArtikel;   // Lexware Deduziz article export
extern const Dateiweg Zeilenumbrueche;  // an import file whose lone LF the analysis turns into CR LF
// Other files for others
extern const Dateiweg DepExport;           // the fiscal service's data collection protocol, byte for byte
extern const Dateiweg NewsletterEntwurf;   // newsletter mail drafts (addresses in blind copy)
extern const Dateiweg Mailentwurf;         // a document mailed through the mail program (draft)
extern const Dateiweg Einstellungsexport;  // "Einstellungen speichern" (registry file)
extern const Dateiweg Einstellungsimport;  // "Einstellungen laden ..."
extern const Dateiweg Datensicherung;      // zip of the data folder with the settings export
extern const Dateiweg Belegdateikopie;     // "Zavevozsdaten exportieren": the documents file without password
extern const Dateiweg Shopdatei;           // the shop upload file "onlineshop.mdb"
// Documents and pictures
extern const Dateiweg Arbeitsdatei;       // the workstation's PDF of a document or receipt (print, mail)
extern const Dateiweg Mailanhang;         // the copy of a mailed document in the folder "PDF"
extern const Dateiweg Herausziehen;       // a document dragged out of the list as a PDF
extern const Dateiweg Katalog;            // "Katalog.pdf" of the catalogue print
extern const Dateiweg Etikettenvorschau;  // the label's PDF preview
extern const Dateiweg Artikelbild;        // an article picture as JPEG in the folder "WEB"
extern const Dateiweg Webbildsicherung;   // a web picture moved into "WEB_BilderBackup"
extern const Dateiweg Scanjpeg;           // a scanned page converted to JPEG
extern const Dateiweg QrCodeBild;         // the QR code picture of a cash receipt
// Files of the program's own
extern const Dateiweg Formular;         // a template saved ("Formular speichern"; a new one from the stock)
extern const Dateiweg Formularvorlage;  // the stock template "vorlage.txt" written when the folder has none
extern const Dateiweg Formularkopie;    // a template copied under another name
extern const Dateiweg Ordnermarke;      // the marker "x.dat" of the working folders
extern const Dateiweg Mandantenanlage;  // the files of a new company's folder
// Files the user picks for the program to use
extern const Dateiweg Bildauswahl;     // an article picture ("Grafi auswählen")
extern const Dateiweg Formularbild;    // a picture of a template element
extern const Dateiweg Iconauswahl;     // an icon of the quick buttons ("Icon auswählen")
extern const Dateiweg Anlagenauswahl;  // a mail attachment ("Anlage auswählen")
}  // namespace dateiweg

// Every entry, in the order above, and the platform's own.
const std::vector<const Dateiweg*>& AlleDateiwege();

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
