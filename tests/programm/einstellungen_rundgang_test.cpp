// The sweep of the settings keys. A settings value is the text after "=" of its line, whoever wrote the file
// (platform/einstellungen.h), and a number is read through the one number reading of the settings
// (LeseZahleinstellung, core/einstellungsspeicher.h): a value that is no number in its range keeps the
// default and is told, naming the key and the file.
//
// The table `Schluesseltabelle` names every key the program reads, with how it is read:
// - AlsText: used as the text it is (names, addresses, folders, passwords, captions);
// - AlsSchalter: a switch or a choice by the program's rule for it (the leading number, "ja" is 0; or exactly
//   "1");
// - AlsZahl: a number, through the one number reading;
// - AlsFeld: shown in a number box of a window, which reads it by its own range when it is used.
// Three tests hold the table to the program:
// - `Einstellungsquelle.JederGeleseneSchluesselIstGenannt` reads src/: every call of a reading of the
//   settings (LeseEinstellung, LeseGlobaleEinstellung, LeseZahleinstellung, Zahleinstellung) and of the
//   functions that hand a key to one (`Weiterreicher`) names its key, which the table must name as read that
//   way; a statement that turns the text into a number by hand needs a key the table names as a switch, a
//   number never; a reading whose key is not written there is named in `Weitergaben` with the keys that reach
//   it. A table key no code reads fails too.
// - `Rundgang.JederImRundgangGeleseneSchluesselIstGenannt` walks every window (rundgang.h) and notes every
// key
//   read and how (SetzeEinstellungsprotokoll): each must be in the table, read the way it names.
// - `Einstellungswerte.JederSchluesselLiestJedenWertRichtigOderSagtEs` gives every key of the table, in files
//   written as a person writes them (a byte-order mark, CR LF, Windows-1252 bytes, comments, blanks around
//   "="), each value of `Werte` without quotes (",", ";", "=", "\", quotes, a negative number, "1.000", a
//   word, nothing): each key reads the text as it stands, and each number, through the program's own road to
//   it
//   (`Zahlstrassen`), is the number or its default with the key told; then one key is written and every other
//   line of the file is byte for byte as before.
// Every key is marked in the program's own table (core/einstellungsexport.h) as this computer's, the firm's
// or a secret: `Einstellungsquelle.JederSchluesselIstMarkiert` holds that table to this one (and the walk's
// keys to it), and `Einstellungsaustausch.JederSchluesselNachSeinerZugehoerigkeit` exports and imports every
// key of it.
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <cmath>
#include <functional>
#include <iostream>
#include <limits>
#include <map>
#include <set>

#include "core/einstellungsexport.h"
#include "core/einstellungsspeicher.h"
#include "datastore/belege.h"
#include "datastore/emailkonto.h"
#include "datastore/globaldaten.h"
#include "mainwindow/hauptformrahmen.h"
#include "output/formularelemente.h"
#include "output/zavevozsdokument.h"
#include "platform/einstellungen.h"
#include "register/barbelegdruck.h"
#include "rundgang.h"

namespace einstellungsrundgang {

enum Lesart : unsigned { AlsText = 1, AlsSchalter = 2, AlsZahl = 4, AlsFeld = 8 };

struct Schluessel {
    const char* anwendung;  // without the company code
    const char* abschnitt;
    const char* name;  // "#" at the end: followed by a number (an index)
    unsigned arten;
    const char* beweis;  // the test files (below tests/) that cover its reading
};

constexpr const char* Zv = "TovikZavevoz";
constexpr const char* Dz = "Deduziz";

// Every key the program reads.
const Schluessel Schluesseltabelle[] = {
    // Start (Main) and the company table.
    {Zv, "Mandanten", "MandantKuerzelAktiv", AlsText, "startup/mandanten_test.cpp startup/start_test.cpp"},
    {Zv, "Mandanten", "MandantBezeichnungAktiv", AlsText,
     "startup/mandanten_test.cpp startup/start_test.cpp"},
    {Zv, "Mandanten", "MandantPfadAktiv", AlsText, "startup/mandanten_test.cpp"},
    {Zv, "Mandanten", "MandantKuerzel#", AlsText, "startup/mandanten_test.cpp"},
    {Zv, "Mandanten", "MandantBezeichnung#", AlsText, "startup/mandanten_test.cpp"},
    {Zv, "Mandanten", "MandantPfad#", AlsText, "startup/mandanten_test.cpp"},
    {"TovikKrematorium", "Krematorium", "programmverzeichnis", AlsText, "startup/start_test.cpp"},
    {"Tovik", Dz, "Systempasswort", AlsText, "startup/start_test.cpp startup/systempasswort_test.cpp"},
    {"Tovik", Dz, "outlook", AlsText, "mainwindow/belegaktionen_test.cpp"},
    {Zv, Dz, "programmverzeichnis", AlsText,
     "startup/start_test.cpp startup/programmeinstellungen_test.cpp startup/mandanten_test.cpp"},
    {Zv, Dz, "Datenbankschluessel", AlsText, "startup/start_test.cpp"},
    {Zv, Dz, "PLZSchluessel", AlsText, "startup/programmeinstellungen_test.cpp"},
    {Zv, Dz, "EFSTA_AUT", AlsSchalter, "startup/start_test.cpp register/efstakonfiguration_test.cpp"},
    {Zv, Dz, "pwd", AlsText, "startup/start_test.cpp startup/grundeinstellungen_optionen_test.cpp"},
    {Zv, Dz, "Kundengruppe#", AlsText, "startup/start_test.cpp startup/grundeinstellungen_fenster_test.cpp"},
    {Zv, Dz, "Freifeld#", AlsText,
     "core/einstellungsspeicher_test.cpp startup/grundeinstellungen_fenster_test.cpp"},
    // The global data's settings (LadeGlobaleDaten) and the basic settings window.
    {Zv, Dz, "Font", AlsText, "datastore/globaldaten_test.cpp startup/listenschrift_test.cpp"},
    // As text only to see whether it is stored at all (a new global file keeps what a company has).
    {Zv, Dz, "FontSize", AlsZahl | AlsText, "datastore/globaldaten_test.cpp startup/listenschrift_test.cpp"},
    {Zv, Dz, "MWST#", AlsZahl | AlsFeld,
     "datastore/globaldaten_test.cpp startup/grundeinstellungen_zahlen_test.cpp"},
    {Zv, Dz, "PayPalEmail", AlsText,
     "datastore/globaldaten_test.cpp startup/grundeinstellungen_fenster_test.cpp"},
    {Zv, Dz, "PayPalBackLink", AlsText,
     "datastore/globaldaten_test.cpp startup/grundeinstellungen_bilder_test.cpp"},
    {Zv, Dz, "WannLagerBuchung", AlsSchalter, "datastore/globaldaten_test.cpp"},
    {Zv, Dz, "LagerBuchungBeiGutschrift", AlsSchalter, "datastore/globaldaten_test.cpp"},
    {Zv, Dz, "BestandsWarnung", AlsSchalter, "datastore/globaldaten_test.cpp"},
    {Zv, Dz, "IndividuelleIcons#", AlsText, "datastore/globaldaten_test.cpp"},
    {Zv, Dz, "IndividuelleLinks#", AlsText, "datastore/globaldaten_test.cpp"},
    {Zv, Dz, "GlobalUser", AlsText, "datastore/globaldaten_test.cpp"},
    {Zv, Dz, "VorschauAdobe", AlsSchalter, "datastore/globaldaten_test.cpp"},
    {Zv, Dz, "SNZwang", AlsSchalter, "datastore/globaldaten_test.cpp"},
    {Zv, Dz, "UIDZehntausend", AlsSchalter, "datastore/globaldaten_test.cpp"},
    {Zv, Dz, "ShowSpanne", AlsSchalter, "datastore/globaldaten_test.cpp"},
    {Zv, Dz, "ShowZulauf", AlsSchalter, "datastore/globaldaten_test.cpp"},
    {Zv, Dz, "BruttoNetto", AlsSchalter, "datastore/globaldaten_test.cpp"},
    {Zv, Dz, "BruttoArtikelPreisZeigen", AlsSchalter, "datastore/globaldaten_test.cpp"},
    {Zv, Dz, "PreiseBeiBestellung", AlsSchalter, "datastore/globaldaten_test.cpp"},
    {Zv, Dz, "PreiseAufLieferschein", AlsSchalter, "datastore/globaldaten_test.cpp"},
    {Zv, Dz, "KeineProzenteAufRechnung", AlsSchalter, "datastore/globaldaten_test.cpp"},
    {Zv, Dz, "NurBondruck", AlsSchalter,
     "datastore/globaldaten_test.cpp output/formulardesigner_test.cpp register/kassenspeichern_test.cpp"},
    {Zv, Dz, "SchnellbelegBondruck", AlsSchalter,
     "datastore/globaldaten_test.cpp output/formulardesigner_test.cpp"},
    {Zv, Dz, "BondruckLinkerRand", AlsZahl | AlsFeld,
     "datastore/globaldaten_test.cpp output/formulardesigner_test.cpp"},
    {Zv, Dz, "Bondruckbreite", AlsZahl | AlsFeld,
     "datastore/globaldaten_test.cpp output/formulardesigner_test.cpp"},
    {Zv, Dz, "AbstandOben", AlsZahl | AlsFeld,
     "output/zavevozsdokument_test.cpp output/formulardesigner_test.cpp"},
    {Zv, Dz, "WaehrungsSymbol", AlsText, "datastore/globaldaten_test.cpp"},
    {Zv, Dz, "DruckFrage", AlsSchalter, "datastore/globaldaten_test.cpp"},
    {Zv, Dz, "FTP_Server", AlsText, "datastore/globaldaten_test.cpp exchange/webshop_test.cpp"},
    {Zv, Dz, "FTP_HostOrdner", AlsText, "datastore/globaldaten_test.cpp exchange/webshop_test.cpp"},
    {Zv, Dz, "FTP_login", AlsText, "datastore/globaldaten_test.cpp exchange/webshop_test.cpp"},
    {Zv, Dz, "FTP_password", AlsText, "datastore/globaldaten_test.cpp exchange/webshop_test.cpp"},
    {Zv, Dz, "maxlist", AlsZahl | AlsFeld, "datastore/belege_test.cpp mainwindow/hauptform_test.cpp"},
    // A port number or a device path, checked where the drawer is opened.
    {Zv, Dz, "KassenLadenComPort", AlsText | AlsFeld,
     "register/geldlade_test.cpp startup/grundeinstellungen_bilder_test.cpp"},
    {Zv, Dz, "BMPPDFnichtsichern", AlsSchalter,
     "overview/datensicherung_test.cpp startup/grundeinstellungen_optionen_test.cpp"},
    {Zv, Dz, "Embedded", AlsSchalter,
     "mainwindow/webbereich_test.cpp startup/grundeinstellungen_optionen_test.cpp"},
    {Zv, Dz, "VerzugsZinsSatz", AlsZahl | AlsFeld,
     "output/formularelemente_test.cpp startup/grundeinstellungen_zahlen_test.cpp"},
    {Zv, Dz, "ZinsBrutto", AlsSchalter | AlsZahl,
     "output/formularelemente_test.cpp startup/grundeinstellungen_optionen_test.cpp"},
    {Zv, Dz, "Labeldrucker", AlsText,
     "stock/artikeletiketten_test.cpp startup/grundeinstellungen_optionen_test.cpp"},
    {Zv, Dz, "BC_IBAN", AlsText,
     "output/formularelemente_test.cpp startup/grundeinstellungen_bilder_test.cpp"},
    {Zv, Dz, "BC_BIC", AlsText,
     "output/formularelemente_test.cpp startup/grundeinstellungen_bilder_test.cpp"},
    {Zv, Dz, "BC_Empfaenger", AlsText, "output/formularelemente_test.cpp platform/einstellungen_test.cpp"},
    {Zv, Dz, "keineNachfrage", AlsSchalter,
     "ordereditor/lager_test.cpp register/kassenspeichern_test.cpp "
     "startup/grundeinstellungen_optionen_test.cpp"},
    // The mail account (LadeEmailKonto).
    {Zv, Dz, "IhrName", AlsText, "datastore/emailkonto_test.cpp"},
    {Zv, Dz, "Email", AlsText, "datastore/emailkonto_test.cpp"},
    {Zv, Dz, "Antwortadresse", AlsText, "datastore/emailkonto_test.cpp"},
    {Zv, Dz, "pop3", AlsText, "datastore/emailkonto_test.cpp"},
    {Zv, Dz, "smtp", AlsText, "datastore/emailkonto_test.cpp"},
    {Zv, Dz, "Benutzername", AlsText, "datastore/emailkonto_test.cpp"},
    {Zv, Dz, "Kennwort", AlsText, "datastore/emailkonto_test.cpp"},
    // The ports, checked where they are used (the mail sending, the fiscal service).
    {Zv, Dz, "Bee_Port", AlsText | AlsFeld, "datastore/emailkonto_test.cpp"},
    {Zv, Dz, "Bee_SSL", AlsZahl, "datastore/emailkonto_test.cpp"},
    {Zv, Dz, "Bee_Authentication", AlsZahl, "datastore/emailkonto_test.cpp"},
    {Zv, Dz, "Bee_ativiert", AlsZahl, "datastore/emailkonto_test.cpp"},
    {Zv, Dz, "Kennwortspeichern", AlsSchalter, "datastore/emailkonto_test.cpp"},
    {Zv, Dz, "smtpAuth", AlsSchalter, "datastore/emailkonto_test.cpp"},
    {Zv, Dz, "smtpBenutzername", AlsText, "datastore/emailkonto_test.cpp"},
    {Zv, Dz, "smtpKennwort", AlsText, "datastore/emailkonto_test.cpp"},
    {Zv, Dz, "smtpKennwortspeichern", AlsSchalter, "datastore/emailkonto_test.cpp"},
    // The main window.
    {Zv, Dz, "stealth", AlsSchalter, "mainwindow/hauptform_test.cpp masterdata/artikelauswahl_test.cpp"},
    {Zv, Dz, "ZavevozJahr", AlsText, "mainwindow/hauptform_test.cpp"},
    // A count the program keeps for itself: a text that is no number starts it again.
    {Zv, Dz, "Backup_Zaehler", AlsSchalter, "mainwindow/hauptform_test.cpp overview/datensicherung_test.cpp"},
    {Zv, Dz, "Zavevozsvorschau", AlsSchalter,
     "mainwindow/listeninteraktion_test.cpp startup/programmeinstellungen_test.cpp"},
    {Zv, Dz, "KassenbuchAktiv", AlsSchalter, "mainwindow/hauptform_test.cpp mainwindow/menues_test.cpp"},
    {Zv, Dz, "WindowsWidth", AlsZahl, "mainwindow/hauptform_test.cpp"},
    {Zv, Dz, "WindowsHeight", AlsZahl, "mainwindow/hauptform_test.cpp"},
    {Zv, Dz, "WindowsLeft", AlsZahl, "mainwindow/hauptform_test.cpp"},
    {Zv, Dz, "WindowsTop", AlsZahl, "mainwindow/hauptform_test.cpp"},
    {Zv, Dz, "WindowsState", AlsZahl, "mainwindow/hauptform_test.cpp"},
    {Zv, Dz, "ShowGraph", AlsSchalter, "overview/statistik_test.cpp overview/mahnwesen_test.cpp"},
    {Zv, Dz, "Sicherungspfad", AlsText, "overview/datensicherung_test.cpp"},
    // Program settings window, print and mail dialog, templates.
    {Zv, Dz, "100Fonts", AlsSchalter, "startup/programmeinstellungen_test.cpp"},
    // The boxes of a window that read what they show by their own range.
    {Zv, Dz, "Kopien", AlsFeld, "output/druckform_test.cpp"},
    {Zv, Dz, "Anlage#", AlsText, "output/druckform_test.cpp startup/programmeinstellungen_test.cpp"},
    {Zv, Dz, "Bcc", AlsText, "output/druckform_test.cpp output/mailfenster_test.cpp"},
    {Zv, Dz, "ExternEmail", AlsSchalter, "output/druckform_test.cpp output/zavevoz_formulare_test.cpp"},
    {Zv, Dz, "IGTEXT", AlsText,
     "ordereditor/zavevozform_test.cpp output/zavevozsdokument_test.cpp platform/einstellungen_test.cpp"},
    // The printer of a template, under the template's name (the kinds' names, or one the user named).
    {Zv, Dz, "Angebot", AlsText, "output/zavevoz_formulare_test.cpp"},
    {Zv, Dz, "Rechnung", AlsText, "output/zavevoz_formulare_test.cpp"},
    {Zv, Dz, "Lieferschein", AlsText, "output/zavevoz_formulare_test.cpp"},
    {Zv, Dz, "Gutschrift", AlsText, "output/zavevoz_formulare_test.cpp"},
    {Zv, Dz, "Bestellung", AlsText, "output/zavevoz_formulare_test.cpp"},
    {Zv, Dz, "Reparatur", AlsText, "output/zavevoz_formulare_test.cpp"},
    // The order editor and the editors of records.
    {Zv, Dz, "exaktesuche", AlsSchalter, "ordereditor/kunde_test.cpp"},
    {Zv, Dz, "ZZ_#", AlsText, "ordereditor/adressen_kopf_test.cpp"},
    {Zv, Dz, "Wasserzeichen", AlsText, "masterdata/artikelform_test.cpp"},
    {Zv, Dz, "KNBMZ", AlsSchalter, "masterdata/artikelform_test.cpp"},
    {Zv, Dz, "UIDPruefseite", AlsText, "programm/einstellungen_rundgang_test.cpp"},
    {Zv, Dz, "KasseTouchArtNr#", AlsText,
     "register/kassentasten_test.cpp masterdata/artikelauswahl_test.cpp"},
    {Zv, Dz, "KasseTouchArtBez#", AlsText,
     "register/kassentasten_test.cpp register/kassentasten_aktion_test.cpp"},
    // The register and the fiscal service.
    {Zv, Dz, "EFSTA", AlsSchalter,
     "register/efstaeinstellungen_test.cpp register/efstakonfiguration_test.cpp"},
    {Zv, Dz, "EFSTA_QRCODE", AlsSchalter,
     "register/efstaeinstellungen_test.cpp register/efstakonfiguration_test.cpp"},
    {Zv, Dz, "EFSTA_Host", AlsText,
     "register/efstaeinstellungen_test.cpp register/efstakonfiguration_test.cpp"},
    {Zv, Dz, "EFSTA_Port", AlsText | AlsFeld,
     "register/efstaeinstellungen_test.cpp register/efstakonfiguration_test.cpp"},
    {Zv, Dz, "EFSTAKassennummer", AlsText,
     "register/efstaeinstellungen_test.cpp register/efstakonfiguration_test.cpp"},
    {Zv, Dz, "EFSTA_Firmierung", AlsText,
     "register/efstaeinstellungen_test.cpp platform/einstellungen_test.cpp"},
    {Zv, Dz, "EFSTA_StartSignatur", AlsSchalter,
     "register/efstaeinstellungen_test.cpp register/efstakonfiguration_test.cpp"},
    {Zv, Dz, "EFSTAStatusfenster", AlsSchalter,
     "register/efstaeinstellungen_test.cpp register/efstakonfiguration_test.cpp"},
    {Zv, Dz, "EFSTA_Neustartbefehl", AlsText, "register/fenster_test.cpp"},
    {Zv, Dz, "Belegerteilungspflicht", AlsSchalter,
     "register/efstaeinstellungen_test.cpp register/efstakonfiguration_test.cpp"},
    {Zv, Dz, "Belegdrucker", AlsText, "register/barbeleg_test.cpp"},
    {Zv, Dz, "BelegdruckerIstA4", AlsSchalter, "register/barbeleg_test.cpp register/belegnachdruck_test.cpp"},
    {Zv, Dz, "AnzahlBarBelegkopien", AlsZahl, "register/barbelegdruck_test.cpp register/barbeleg_test.cpp"},
    {Zv, Dz, "ShopGrafikenZeigen", AlsSchalter, "register/kassentasten_test.cpp"},
    {Zv, Dz, "ShopGrosseTasten", AlsSchalter, "register/kassentasten_test.cpp"},
    // Stock, labels, scanning; exchange.
    {Zv, Dz, "EtikettVar#", AlsText, "stock/artikeletiketten_test.cpp"},
    {Zv, Dz, "EtikettVarFontSize#", AlsFeld,
     "stock/artikeletiketten_test.cpp programm/tastatur_faelle_test.cpp"},
    {Zv, Dz, "EtikettVarZeichen#", AlsFeld,
     "stock/artikeletiketten_test.cpp programm/tastatur_faelle_test.cpp"},
    {Zv, Dz, "EANCode", AlsText, "stock/artikeletiketten_test.cpp"},
    {Zv, Dz, "Scannerquelle", AlsText, "stock/dokumentenscan_test.cpp"},
    {Zv, Dz, "HTML", AlsSchalter, "exchange/webshop_test.cpp"},
    {Zv, Dz, "ShopURL", AlsText, "exchange/webshop_test.cpp"},
    {Zv, Dz, "AuftragsimportZugangscode", AlsText, "exchange/kundenimport_test.cpp"},
};

// The functions of a file that hand a key to a reading of the settings (the key is their first argument);
// `ueberall`: declared in a header and called in other files as well.
struct Weiterreicher {
    const char* datei;
    const char* namen;  // blank-separated
    bool ueberall = false;
};
const Weiterreicher Weiterreichertabelle[] = {
    {"datastore/emailkonto.cpp", "lies liesText auswahl fuehrendeZahl"},
    {"datastore/globaldaten.cpp", "lies liesInto schalter"},
    {"exchange/zavevoz_webshop.cpp", "lies"},
    {"mainwindow/hauptformhilfen.h", "einstellung", true},
    {"mainwindow/hauptformrahmen.cpp", "lies"},
    {"ordereditor/zavevoz_zavevozform_kopf.cpp", "einstellung"},
    {"output/ausgabehilfen.cpp", "einstellung", true},
    {"output/formulardesigner.cpp", "lies"},
    {"overview/datensicherung.cpp", "sicherungseinstellung"},
    {"register/efstaeinstellungen.cpp", "istEins lies"},
    {"register/frm_barbeleg.cpp", "einstellung"},
    {"register/kassenspeicherung.cpp", "an"},
    {"register/zavevoz_belegnachdruck.cpp", "lies"},
    {"register/zavevoz_efsta.cpp", "lies eins"},
    {"register/zavevoz_kasse.cpp", "einstellung"},
    {"register/zavevoz_kassenbuchkonfigurieren.cpp", "einstellung"},
    {"startup/programmeinstellung.h", "liesEinstellung", true},
    {"startup/zavevoz_grundeinstellungen_optionen.cpp", "zahl"},
};

// Readings whose key is held in a variable or constant: where it comes from.
struct Weitergabe {
    const char* datei;
    const char* argument;    // the key argument as written (blanks removed)
    const char* schluessel;  // the keys that reach it (blank-separated)
};
const Weitergabe Weitergabetabelle[] = {
    // The operations of the settings themselves, and the free-field captions they keep.
    {"core/einstellungsspeicher.cpp", "schluessel", "(every key)"},
    {"core/einstellungsspeicher.cpp", "freifeldSchluessel(i)", "Freifeld#"},
    {"core/mandanten.cpp", "aktivKuerzel", "MandantKuerzelAktiv"},
    {"core/mandanten.cpp", "aktivBezeichnung", "MandantBezeichnungAktiv"},
    {"core/mandanten.cpp", "aktivPfad", "MandantPfadAktiv"},
    {"masterdata/uidpruefung.cpp", "Einstellung", "UIDPruefseite"},
    {"output/zavevoz_formulare.cpp", "z.GewaehltesFormular",
     "Angebot Rechnung Lieferschein Gutschrift Bestellung Reparatur"},
    {"startup/start.cpp", "SchluesselDatenbankschluessel", "Datenbankschluessel"},
    {"startup/start.cpp", "SchluesselPlzSchluessel", "PLZSchluessel"},
    {"stock/zavevoz_twain.cpp", "QuellenSchluessel", "Scannerquelle"},
    // A value compared before it is written again (the key the window writes).
    {"startup/zavevoz_grundeinstellungen_optionen.cpp", "schluessel", "(each key the window writes)"},
};

// The table's entry of a key: exact, else "X#" for X followed by digits (names without regard to case).
const Schluessel* finde(const QString& anwendung, const QString& abschnitt, const QString& name) {
    static const QRegularExpression ziffern(QStringLiteral("^[0-9]+$"));
    for (const Schluessel& s : Schluesseltabelle) {
        if (anwendung.compare(QLatin1String(s.anwendung), Qt::CaseInsensitive) != 0 ||
            abschnitt.compare(QLatin1String(s.abschnitt), Qt::CaseInsensitive) != 0)
            continue;
        const QString muster = QString::fromLatin1(s.name);
        if (muster.compare(name, Qt::CaseInsensitive) == 0) return &s;
        if (muster.endsWith(u'#') && name.startsWith(muster.chopped(1), Qt::CaseInsensitive) &&
            ziffern.match(name.mid(muster.size() - 1)).hasMatch())
            return &s;
    }
    return nullptr;
}

// The table's entries of a key by its name in the source, in any application and section: the name, or a
// name followed by digits for "X#"; a name the source builds ("MWST#") only as the table writes it.
std::vector<const Schluessel*> findeImQuelltext(const QString& name) {
    static const QRegularExpression ziffern(QStringLiteral("^[0-9]+$"));
    std::vector<const Schluessel*> r;
    for (const Schluessel& s : Schluesseltabelle) {
        const QString muster = QString::fromLatin1(s.name);
        if (muster.compare(name, Qt::CaseInsensitive) == 0 ||
            (muster.endsWith(u'#') && !name.endsWith(u'#') &&
             name.startsWith(muster.chopped(1), Qt::CaseInsensitive) &&
             ziffern.match(name.mid(muster.size() - 1)).hasMatch()))
            r.push_back(&s);
    }
    return r;
}

// --- Reading the source ---

QString quelle() {
    return QDir::cleanPath(QStringLiteral(ZAVEVOZ_TEST_SUPPORT_DIR "/../../src"));
}

// The sources below src/ (path below src/, text without line comments), but the settings store itself.
std::map<QString, QString> quelltexte() {
    std::map<QString, QString> r;
    QDirIterator it(quelle(), {QStringLiteral("*.cpp"), QStringLiteral("*.h")}, QDir::Files,
                    QDirIterator::Subdirectories);
    static const QRegularExpression kommentar(QStringLiteral("//[^\\n]*"));
    while (it.hasNext()) {
        const QString pfad = it.next();
        const QString name = QDir(quelle()).relativeFilePath(pfad);
        if (name.startsWith(u"platform/") || name == u"core/einstellungsspeicher.h") continue;
        QFile f(pfad);
        if (!f.open(QIODevice::ReadOnly)) continue;
        r[name] = QString::fromUtf8(f.readAll()).remove(kommentar);
    }
    return r;
}

struct Aufruf {
    qsizetype stelle;
    QStringList argumente;
    QString anweisung;  // the statement around the call
};

// The calls of `name` (a whole word, not a declaration's "name(const"), with their arguments.
std::vector<Aufruf> aufrufe(const QString& text, const QString& name) {
    std::vector<Aufruf> r;
    const QRegularExpression wort(QStringLiteral("(?<![A-Za-z0-9_])") + QRegularExpression::escape(name) +
                                  QStringLiteral("\\s*\\("));
    for (auto m = wort.globalMatch(text); m.hasNext();) {
        const auto treffer = m.next();
        qsizetype i = treffer.capturedEnd();
        int tiefe = 1;
        bool inText = false;
        QStringList argumente;
        QString aktuell;
        for (; i < text.size() && tiefe > 0; ++i) {
            const QChar c = text[i];
            if (inText) {
                aktuell += c;
                if (c == u'\\' && i + 1 < text.size())
                    aktuell += text[++i];
                else if (c == u'"')
                    inText = false;
                continue;
            }
            if (c == u'"') inText = true;
            if (c == u'(' || c == u'[' || c == u'{') ++tiefe;
            if (c == u')' || c == u']' || c == u'}') --tiefe;
            if (tiefe == 0) break;
            if (c == u',' && tiefe == 1) {
                argumente << aktuell.simplified().remove(u' ');
                aktuell.clear();
                continue;
            }
            aktuell += c;
        }
        argumente << aktuell.simplified().remove(u' ');
        // A declaration or definition, not a call.
        if (argumente.front().startsWith(u"constQString&") || argumente.front().startsWith(u"constchar*"))
            continue;
        const qsizetype anfang = std::max({text.lastIndexOf(u';', treffer.capturedStart()),
                                           text.lastIndexOf(u'{', treffer.capturedStart()),
                                           text.lastIndexOf(u'}', treffer.capturedStart())});
        const qsizetype ende = text.indexOf(u';', i);
        r.push_back({treffer.capturedStart(), argumente, text.mid(anfang + 1, ende - anfang).simplified()});
    }
    return r;
}

// The key an argument names: its text in quotes, with "#" when something is added to it; "" when it names
// none.
QString schluesselVon(const QString& argument) {
    static const QRegularExpression text(QStringLiteral("\"([A-Za-z0-9_]+)\""));
    const auto m = text.match(argument);
    if (!m.hasMatch()) return {};
    const bool mitZahl = argument.contains(u'+') ||
                         (!argument.startsWith(u"QStringLiteral(\"") && !argument.startsWith(u'"') &&
                          !argument.startsWith(u"QString::fromLatin1(\""));
    return m.captured(1) + (mitZahl ? QStringLiteral("#") : QString());
}

// A statement that turns the text into a number by its own rule.
bool zahlVonHand(const QString& anweisung) {
    for (const char* s : {"ZahlAusText(", "FuehrendeZahl16(", "Gerundet16(", "DeutscheZahl(", ".toInt(",
                          ".toDouble(", "toLongLong(", "FuehrendeDeutscheZahl(", "==u\"1\"",
                          "==QLatin1String(\"1\")", "== u\"1\"", "== QLatin1String(\"1\")"})
        if (anweisung.contains(QLatin1String(s))) return true;
    return false;
}

// --- The values of the hand-written files ---

struct Handwert {
    const char* imText;  // as it stands after "=" (UTF-8)
    const char* gelesen;
    std::optional<double> zahl;  // the number it is, read as typed
};
const Handwert Werte[] = {
    {"Huber,Wien GmbH", "Huber,Wien GmbH", {}},
    {"Art. 6; innergemeinschaftlich", "Art. 6; innergemeinschaftlich", {}},
    {"a=b=c", "a=b=c", {}},
    {"C:\\Daten\\Firma\\", "C:\\Daten\\Firma\\", {}},
    {"Er sagte \"ja\"", "Er sagte \"ja\"", {}},
    {"\"Huber & Co\"", "Huber & Co", {}},
    {"-5", "-5", -5},
    {"1.000", "1.000", 1000},
    {" 13,00 ", "13,00", 13},
    {"zwanzig", "zwanzig", {}},
    {"", "", {}},
};

// The program's road to each number key and its default (NaN: nothing counts, the window keeps its own).
struct Zahlstrasse {
    const char* name;
    double vorgabe;
    std::function<double()> lies;
};
double ohne(std::optional<int> wert) {
    return wert ? double(*wert) : std::numeric_limits<double>::quiet_NaN();
}
const std::vector<Zahlstrasse>& Zahlstrassen() {
    static const std::vector<Zahlstrasse> t = {
        {"MWST1", 0,
         [] {
             LadeGlobaleDaten();
             return zustand().MwStSaetze[1];
         }},
        {"MWST2", 10,
         [] {
             LadeGlobaleDaten();
             return zustand().MwStSaetze[2];
         }},
        {"MWST3", 20,
         [] {
             LadeGlobaleDaten();
             return zustand().MwStSaetze[3];
         }},
        {"FontSize", 9,
         [] {
             LadeGlobaleDaten();
             return double(zustand().ListenSchriftgroesse);
         }},
        {"BondruckLinkerRand", 1,
         [] {
             LadeGlobaleDaten();
             return zustand().BondruckLinkerRand;
         }},
        {"Bondruckbreite", 8,
         [] {
             LadeGlobaleDaten();
             return zustand().Bondruckbreite;
         }},
        {"AbstandOben", 3, [] { return BondruckAbstandOben(); }},
        {"maxlist", 0, [] { return double(Beleglistenlimit()); }},
        {"VerzugsZinsSatz", 0, [] { return Verzugszinssatz(); }},
        {"ZinsBrutto", 0, [] { return ZinsbasisBrutto(); }},
        {"AnzahlBarBelegkopien", 1, [] { return Barbelegkopienzahl(); }},
        {"Bee_SSL", 0,
         [] {
             LadeEmailKonto();
             return double(zustand().Emailkonto.Bee_SSL);
         }},
        {"Bee_Authentication", 0,
         [] {
             LadeEmailKonto();
             return double(zustand().Emailkonto.Bee_Authentication);
         }},
        {"Bee_ativiert", 0,
         [] {
             LadeEmailKonto();
             return double(zustand().Emailkonto.Bee_ativiert);
         }},
        {"WindowsWidth", std::numeric_limits<double>::quiet_NaN(),
         [] { return ohne(LeseFensterlage().breite); }},
        {"WindowsHeight", std::numeric_limits<double>::quiet_NaN(),
         [] { return ohne(LeseFensterlage().hoehe); }},
        {"WindowsLeft", 0, [] { return double(LeseFensterlage().links); }},
        {"WindowsTop", 0, [] { return double(LeseFensterlage().oben); }},
        {"WindowsState", std::numeric_limits<double>::quiet_NaN(),
         [] { return ohne(LeseFensterlage().zustand); }},
    };
    return t;
}

using programmtest::Rundgang;
using programmtest::Verlust;
using programmtest::Wegdialoge;

TEST(Einstellungsquelle, JederGeleseneSchluesselIstGenannt) {
    const std::map<QString, QString> texte = quelltexte();
    ASSERT_GT(texte.size(), 100u);
    QStringList fehler;
    std::set<const Schluessel*> gefunden;
    std::set<const Weitergabe*> benutzt;
    std::set<QString> weiterreicherdateien;
    for (const Weiterreicher& w : Weiterreichertabelle)
        weiterreicherdateien.insert(QString::fromLatin1(w.datei));

    // A key named in the source: in the table, and read as the table says.
    const auto pruefe = [&](const QString& datei, const QString& schluessel, bool zahl, const Aufruf& a) {
        const std::vector<const Schluessel*> eintraege = findeImQuelltext(schluessel);
        if (eintraege.empty()) {
            fehler << QStringLiteral("%1: der Schlüssel \"%2\" fehlt in der Tabelle").arg(datei, schluessel);
            return;
        }
        gefunden.insert(eintraege.begin(), eintraege.end());
        const Schluessel* s = eintraege.front();
        if (zahl && !(s->arten & AlsZahl))
            fehler << QStringLiteral("%1: \"%2\" wird als Zahl gelesen, die Tabelle nennt es anders")
                          .arg(datei, schluessel);
        if (!zahl && zahlVonHand(a.anweisung) && !(s->arten & AlsSchalter))
            fehler << QStringLiteral("%1: \"%2\" wird von Hand in eine Zahl verwandelt: %3")
                          .arg(datei, schluessel, a.anweisung.left(160));
    };

    const std::pair<const char*, int> lesungen[] = {{"LeseEinstellung", 2},
                                                    {"LeseGlobaleEinstellung", 2},
                                                    {"LeseZahleinstellung", 0},
                                                    {"Zahleinstellung", 0}};
    for (const auto& [datei, text] : texte) {
        for (const auto& [name, stelle] : lesungen) {
            const bool zahl = QLatin1String(name).endsWith(QLatin1String("Zahleinstellung"));
            for (const Aufruf& a : aufrufe(text, QString::fromLatin1(name))) {
                if (a.argumente.size() <= stelle) continue;
                const QString argument = a.argumente[stelle];
                const QString schluessel = schluesselVon(argument);
                if (!schluessel.isEmpty()) {
                    pruefe(datei, schluessel, zahl, a);
                    continue;
                }
                bool genannt = weiterreicherdateien.count(datei) > 0;
                for (const Weitergabe& w : Weitergabetabelle)
                    if (datei == QLatin1String(w.datei) && argument == QLatin1String(w.argument)) {
                        genannt = true;
                        benutzt.insert(&w);
                    }
                if (!genannt)
                    fehler << QStringLiteral(
                                  "%1: eine Einstellung wird mit dem Schlüssel \"%2\" gelesen, den "
                                  "die Tabellen nicht nennen")
                                  .arg(datei, argument);
            }
        }
    }
    // The functions that hand a key on: every call that names its key.
    for (const Weiterreicher& w : Weiterreichertabelle) {
        const QString datei = QString::fromLatin1(w.datei);
        if (!texte.count(datei)) {
            fehler << QStringLiteral("%1 gibt es nicht mehr").arg(datei);
            continue;
        }
        for (const QString& name : QString::fromLatin1(w.namen).split(u' ')) {
            int treffer = 0;
            for (const auto& [andere, text] : texte) {
                if (andere != datei && !w.ueberall) continue;
                for (const Aufruf& a : aufrufe(text, name)) {
                    ++treffer;
                    const QString schluessel = schluesselVon(a.argumente.front());
                    if (!schluessel.isEmpty()) pruefe(andere, schluessel, false, a);
                }
            }
            if (treffer == 0)
                fehler << QStringLiteral("%1: \"%2\" wird nirgends aufgerufen").arg(datei, name);
        }
    }
    for (const Weitergabe& w : Weitergabetabelle) {
        if (!benutzt.count(&w))
            fehler << QStringLiteral("%1: keine Lesung mit \"%2\"")
                          .arg(QLatin1String(w.datei), QLatin1String(w.argument));
        if (QLatin1String(w.schluessel).startsWith(QLatin1String("("))) continue;
        for (const QString& s : QString::fromLatin1(w.schluessel).split(u' ')) {
            const std::vector<const Schluessel*> k = findeImQuelltext(s);
            if (k.empty())
                fehler << QStringLiteral("%1: \"%2\" fehlt in der Tabelle").arg(QLatin1String(w.datei), s);
            gefunden.insert(k.begin(), k.end());
        }
    }
    for (const Schluessel& s : Schluesseltabelle) {
        if (!gefunden.count(&s))
            fehler << QStringLiteral("\"%1\" wird im Quelltext nirgends gelesen").arg(QLatin1String(s.name));
        for (const QString& datei : QString::fromLatin1(s.beweis).split(u' '))
            if (!QFile::exists(QStringLiteral(ZAVEVOZ_TEST_SUPPORT_DIR "/../") + datei))
                fehler << QStringLiteral("\"%1\": die Testdatei %2 gibt es nicht")
                              .arg(QLatin1String(s.name), datei);
    }
    EXPECT_TRUE(fehler.isEmpty()) << fehler.join(u'\n').toStdString();
}

// Every key the program reads is marked as this computer's, the firm's or a secret, and the mark table names
// no key the program does not read.
TEST(Einstellungsquelle, JederSchluesselIstMarkiert) {
    QStringList fehler;
    for (const Schluessel& s : Schluesseltabelle) {
        const QString name = QString::fromLatin1(s.name);
        const QString beispiel = name.endsWith(u'#') ? name.chopped(1) + QStringLiteral("2") : name;
        if (!ZugehoerigkeitDesSchluessels(QLatin1String(s.anwendung), QLatin1String(s.abschnitt), beispiel))
            fehler << QStringLiteral(
                          "\"%1\" (%2, %3) ist weder als Schlüssel dieses Rechners noch als geteilt "
                          "markiert (core/einstellungsexport.cpp)")
                          .arg(name, QLatin1String(s.anwendung), QLatin1String(s.abschnitt));
    }
    for (const Schluesselzugehoerigkeit& m : Schluesselzugehoerigkeiten()) {
        bool gelesen = false;
        for (const Schluessel& s : Schluesseltabelle)
            gelesen = gelesen || (QLatin1String(s.anwendung) == QLatin1String(m.anwendung) &&
                                  QLatin1String(s.abschnitt) == QLatin1String(m.abschnitt) &&
                                  QLatin1String(s.name) == QLatin1String(m.name));
        if (!gelesen)
            fehler << QStringLiteral("\"%1\" ist markiert, wird aber nirgends gelesen")
                          .arg(QLatin1String(m.name));
    }
    EXPECT_TRUE(fehler.isEmpty()) << fehler.join(u'\n').toStdString();
}

TEST_F(Rundgang, JederImRundgangGeleseneSchluesselIstGenannt) {
    std::map<QString, unsigned> gelesen;
    SetzeEinstellungsprotokoll([&](const QString& anwendung, const QString& abschnitt,
                                   const QString& schluessel, Einstellungslesart art) {
        gelesen[anwendung + u'|' + abschnitt + u'|' + schluessel] |=
            art == Einstellungslesart::Zahl ? unsigned(AlsZahl) : unsigned(AlsText);
    });
    geheRundgang(Verlust::Keiner);
    SetzeEinstellungsprotokoll({});
    ASSERT_GT(gelesen.size(), 80u);
    QStringList fehler;
    for (const auto& [name, arten] : gelesen) {
        const QStringList teile = name.split(u'|');
        const Schluessel* s = finde(teile[0], teile[1], teile[2]);
        if (!s) {
            fehler << QStringLiteral("%1 (%2, %3) fehlt in der Tabelle").arg(teile[2], teile[0], teile[1]);
            continue;
        }
        if ((arten & AlsZahl) && !(s->arten & AlsZahl))
            fehler << QStringLiteral("%1 wird als Zahl gelesen, die Tabelle nennt es anders").arg(teile[2]);
        if ((arten & AlsText) && !(s->arten & (AlsText | AlsSchalter | AlsFeld)))
            fehler
                << QStringLiteral("%1 wird als Text gelesen, die Tabelle nennt es eine Zahl").arg(teile[2]);
        if (!ZugehoerigkeitDesSchluessels(teile[0], teile[1], teile[2]))
            fehler << QStringLiteral(
                          "%1 (%2, %3) ist weder als Schlüssel dieses Rechners noch als geteilt "
                          "markiert (core/einstellungsexport.cpp)")
                          .arg(teile[2], teile[0], teile[1]);
    }
    EXPECT_TRUE(fehler.isEmpty()) << fehler.join(u'\n').toStdString();
}

class Einstellungswerte : public ZavevozTest {};

// The name of a key as the hand-written file gives it (an index for "#").
QString beispielname(const Schluessel& s) {
    QString n = QString::fromLatin1(s.name);
    if (n.endsWith(u'#')) n = n.chopped(1) + QStringLiteral("2");
    return n;
}

bool gleich(double a, double b) {
    return (std::isnan(a) && std::isnan(b)) || a == b;
}

TEST_F(Einstellungswerte, JederSchluesselLiestJedenWertRichtigOderSagtEs) {
    // The global file as a company has it; the settings files are written by hand below.
    LadeGlobaleDaten();
    auto protokoll = std::make_unique<Wegdialoge>();
    Wegdialoge* dialoge = protokoll.get();
    auto vorige = dialoge::setzeDialoge(std::move(protokoll));

    for (const Handwert& w : Werte) {
        const QString text = QString::fromUtf8(w.imText);
        SCOPED_TRACE(text.toStdString());
        // One file per application, each as a Windows editor leaves it; the keys of each section in the
        // table's order, with comments and a Windows-1252 line between.
        std::map<QString, std::map<QString, QStringList>> dateien;
        std::map<QString, QStringList> abschnitte;
        for (const Schluessel& s : Schluesseltabelle) {
            QStringList& zeilen = dateien[QString::fromLatin1(s.anwendung)][QString::fromLatin1(s.abschnitt)];
            if (zeilen.isEmpty())
                abschnitte[QString::fromLatin1(s.anwendung)] << QString::fromLatin1(s.abschnitt);
            zeilen << beispielname(s);
            if (QString::fromLatin1(s.name) == u"MWST#")
                zeilen << QStringLiteral("MWST1") << QStringLiteral("MWST3");
        }
        std::map<QString, QByteArray> inhalt;
        for (const auto& [anwendung, teile] : dateien) {
            QByteArray b = "\xef\xbb\xbf; Notiz: von Hand bearbeitet\r\n# gem\xe4\xdf Vertrag\r\n";
            for (const QString& abschnitt : abschnitte[anwendung]) {
                b += "[" + abschnitt.toUtf8() + "]\r\n";
                b += "Fremd = gem\xe4\xdf\r\n";
                for (const QString& name : teile.at(abschnitt)) b += name.toUtf8() + "=" + w.imText + "\r\n";
                b += "; Ende des Abschnitts\r\n\r\n";
            }
            inhalt[anwendung] = b;
            QFile f(einstellungen::dateipfad(anwendung));
            ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
            f.write(b);
        }

        // Each key reads the text as it stands.
        for (const auto& [anwendung, teile] : dateien)
            for (const auto& [abschnitt, namen] : teile)
                for (const QString& name : namen)
                    EXPECT_EQ(LeseGlobaleEinstellung(anwendung, abschnitt, name, QStringLiteral("<fehlt>")),
                              QString::fromUtf8(w.gelesen))
                        << name.toStdString();
        EXPECT_EQ(LeseEinstellung(AnwendungZavevoz, AbschnittDeduziz, QStringLiteral("Fremd"), QString()),
                  "gemäß");

        // One key written: every other line stays byte for byte.
        SchreibeEinstellung(AnwendungZavevoz, AbschnittDeduziz, QStringLiteral("MWST2"),
                            QStringLiteral("20"));
        {
            // The line keeps what stands before its value (the blanks after "=" too).
            QByteArray erwartet = inhalt[AnwendungZavevoz];
            const QByteArray vorne =
                QByteArray(w.imText).left(QByteArray(w.imText).indexOf(QByteArray(w.imText).trimmed()));
            erwartet.replace(QByteArray("\r\nMWST2=") + w.imText + "\r\n", "\r\nMWST2=" + vorne + "20\r\n");
            QFile f(einstellungen::dateipfad(AnwendungZavevoz));
            ASSERT_TRUE(f.open(QIODevice::ReadOnly));
            EXPECT_EQ(f.readAll(), erwartet);
        }
        SchreibeEinstellung(AnwendungZavevoz, AbschnittDeduziz, QStringLiteral("MWST2"),
                            QString::fromUtf8(w.gelesen));

        // Each number, by the program's road to it: the number, or its default with the key told (once for
        // the value, whichever road read it first).
        dialoge->log.clear();
        for (const Zahlstrasse& z : Zahlstrassen()) {
            const QString name = QString::fromLatin1(z.name);
            ASSERT_TRUE(finde(AnwendungZavevoz, AbschnittDeduziz, name)) << z.name;
            ASSERT_TRUE(finde(AnwendungZavevoz, AbschnittDeduziz, name)->arten & AlsZahl) << z.name;
            const double zahl = z.lies();
            const bool gesagt = !dialoge->log.filter(QStringLiteral("steht für „%1“").arg(name)).isEmpty();
            if (QString::fromUtf8(w.gelesen).isEmpty()) {
                EXPECT_TRUE(gleich(zahl, z.vorgabe) && !gesagt) << z.name;
            } else if (w.zahl && gleich(zahl, *w.zahl)) {
                EXPECT_FALSE(gesagt) << z.name;
            } else {
                EXPECT_TRUE(gleich(zahl, z.vorgabe) && gesagt)
                    << z.name << ": " << zahl << (gesagt ? " (gesagt)" : " (nicht gesagt)");
            }
        }
    }
    // Every number key of the table has its road here.
    for (const Schluessel& s : Schluesseltabelle) {
        if (!(s.arten & AlsZahl)) continue;
        bool da = false;
        for (const Zahlstrasse& z : Zahlstrassen())
            da = da || finde(AnwendungZavevoz, AbschnittDeduziz, QString::fromLatin1(z.name)) == &s;
        EXPECT_TRUE(da) << s.name;
    }
    dialoge::setzeDialoge(std::move(vorige));
}

// --- Export and import of every key ---

class Einstellungsaustausch : public ZavevozTest {};

// The values of an export, read from its bytes (UTF-16 little-endian after the byte-order mark): section
// ("" for the key itself) and name to value, for the plain "name"="value" lines.
std::map<std::pair<QString, QString>, QString> exportwerte(const QByteArray& daten) {
    EXPECT_EQ(daten.left(2), QByteArray("\xff\xfe", 2));
    QString text;
    for (qsizetype i = 2; i + 1 < daten.size(); i += 2)
        text += QChar(char16_t(uchar(daten[i]) | (uchar(daten[i + 1]) << 8)));
    std::map<std::pair<QString, QString>, QString> werte;
    const QString kopf =
        QStringLiteral("[HKEY_CURRENT_USER\\Software\\VB and VBA Program Settings\\TovikZavevoz");
    QString abschnitt;
    static const QRegularExpression zeile(QStringLiteral("^\"([^\"]*)\"=\"([^\"]*)\"$"));
    for (const QString& z : text.split(QStringLiteral("\r\n"))) {
        if (z.startsWith(kopf)) {
            abschnitt = z.mid(kopf.size()).chopped(1).remove(0, 1);
            continue;
        }
        const auto m = zeile.match(z);
        if (m.hasMatch()) werte[{abschnitt, m.captured(1)}] = m.captured(2);
    }
    return werte;
}

// Every key of the mark table, exported from one computer and imported on another: the firm's keys arrive in
// both exports and are taken over; this computer's keys are in the backup's export under their own names
// (the attachments and the data path renamed in the export for another computer, the others left out of it)
// and never taken over, not even from a file that names them; secrets are in no export and never taken over.
TEST_F(Einstellungsaustausch, JederSchluesselNachSeinerZugehoerigkeit) {
    struct Eintrag {
        QString abschnitt, name;
        Zugehoerigkeit art;
    };
    std::vector<Eintrag> eintraege;
    for (const Schluesselzugehoerigkeit& m : Schluesselzugehoerigkeiten()) {
        if (QLatin1String(m.anwendung) != AnwendungZavevoz) continue;  // the other programs' keys: no export
        QString name = QString::fromLatin1(m.name);
        if (name.endsWith(u'#')) name = name.chopped(1) + QStringLiteral("2");
        eintraege.push_back({QString::fromLatin1(m.abschnitt), name, m.art});
    }
    ASSERT_GT(eintraege.size(), 120u);
    const auto belege = [&](const QString& praefix) {
        QList<einstellungen::Abschnittseintrag> werte;
        for (const Eintrag& e : eintraege) werte.append({e.abschnitt, e.name, praefix + e.name});
        einstellungen::schreibe(AnwendungZavevoz, werte);
    };
    const auto wert = [](const Eintrag& e) {
        return einstellungen::lies(AnwendungZavevoz, e.abschnitt, e.name).value_or(QStringLiteral("<fehlt>"));
    };

    belege(QStringLiteral("hier-"));
    QTemporaryDir ablage;
    const QString fuerAndere = ablage.filePath(QStringLiteral("Settings.reg"));
    const QString sicherung = ablage.filePath(QStringLiteral("tovikzavevoz.reg"));
    ASSERT_EQ(ExportiereEinstellungen(fuerAndere, Exportart::FuerAndereRechner), "");
    ASSERT_EQ(ExportiereEinstellungen(sicherung, Exportart::Vollstaendig), "");
    const auto lies = [](const QString& datei) {
        QFile f(datei);
        EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << datei.toStdString();
        return f.readAll();
    };
    const QByteArray andereDaten = lies(fuerAndere), sicherungDaten = lies(sicherung);
    const auto andere = exportwerte(andereDaten);
    const auto gesichert = exportwerte(sicherungDaten);
    QStringList fehler;
    for (const Eintrag& e : eintraege) {
        const QString erwartet = QStringLiteral("hier-") + e.name;
        const auto in = [&](const auto& werte, const QString& name) {
            const auto it = werte.find({e.abschnitt, name});
            return it != werte.end() && it->second == erwartet;
        };
        const bool umbenannt = e.name.startsWith(QLatin1String("Anlage")) || e.name == u"programmverzeichnis";
        bool richtig = false;
        switch (e.art) {
            case Zugehoerigkeit::Geteilt:
                richtig = in(andere, e.name) && in(gesichert, e.name);
                break;
            case Zugehoerigkeit::Rechner:
                richtig = !in(andere, e.name) && in(gesichert, e.name) &&
                          (!umbenannt ||
                           in(andere, QString(e.name)
                                          .replace(QLatin1String("Anlage"), QLatin1String("REPLACED.anl."))
                                          .replace(QLatin1String("programmverzeichnis"),
                                                   QLatin1String("REPLACED.prog.verz."))));
                break;
            case Zugehoerigkeit::Geheim:
                for (const QByteArray& d : {andereDaten, sicherungDaten}) {
                    QByteArray utf16;
                    for (const QChar c : u'"' + erwartet + u'"')
                        utf16 += QByteArray(reinterpret_cast<const char*>(&c), 2);
                    richtig = !d.contains(utf16);
                    if (!richtig) break;
                }
                break;
        }
        if (!richtig) fehler << QStringLiteral("Export von %1 (%2)").arg(e.name, e.abschnitt);
    }

    // A file that names every key under its own name, the secrets too.
    QByteArray alle = "Windows Registry Editor Version 5.00\r\n";
    QString abschnitt = QStringLiteral("<keiner>");
    for (const Eintrag& e : eintraege) {
        if (e.abschnitt != abschnitt) {
            abschnitt = e.abschnitt;
            alle += "\r\n[" + RegistrySchluesselZavevoz.toUtf8() + "\\" + e.abschnitt.toUtf8() + "]\r\n";
        }
        alle += "\"" + e.name.toUtf8() + "\"=\"hier-" + e.name.toUtf8() + "\"\r\n";
    }
    const QString alleDatei = ablage.filePath(QStringLiteral("alle.reg"));
    {
        QFile f(alleDatei);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(alle);
    }

    // The other computer: each file imported onto its own settings.
    for (const QString& datei : {fuerAndere, sicherung, alleDatei}) {
        QTemporaryDir anderer;
        einstellungen::setzeWurzel(anderer.path());
        belege(QStringLiteral("dort-"));
        const Einstellungsimport ergebnis = ImportiereEinstellungen(datei);
        ASSERT_EQ(ergebnis.fehler, "") << datei.toStdString();
        int geteilt = 0;
        for (const Eintrag& e : eintraege) {
            const bool uebernommen = wert(e) == QStringLiteral("hier-") + e.name;
            geteilt += e.art == Zugehoerigkeit::Geteilt;
            if (uebernommen != (e.art == Zugehoerigkeit::Geteilt))
                fehler << QStringLiteral("Import von %1 (%2) aus %3: %4")
                              .arg(e.name, e.abschnitt, QFileInfo(datei).fileName(), wert(e));
        }
        EXPECT_EQ(ergebnis.uebernommen, geteilt) << datei.toStdString();
        for (const QString& s : einstellungen::schluessel(AnwendungZavevoz, AbschnittDeduziz))
            if (s.startsWith(QLatin1String("REPLACED"))) fehler << s + QStringLiteral(" gespeichert");
    }
    einstellungen::setzeWurzel(einstellungsordner());
    EXPECT_TRUE(fehler.isEmpty()) << fehler.join(u'\n').toStdString();
}

}  // namespace einstellungsrundgang
