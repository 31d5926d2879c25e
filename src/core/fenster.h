#pragma once
// Openers: one replaceable entry per window that another subsystem opens. The subsystem that owns a window
// installs its opener at program start (app/fensterinstallation.cpp); every other subsystem calls the opener
// and never includes the window's header. Hand-over values live in the shared program state: the caller sets
// them before the call and reads the answers after it.
//
// An opener nobody installed does nothing and returns a default value (false, 0, ""), so a window that is not
// built yet never pretends to have done its work. Tests replace an opener for one test with OeffnerErsatz
// (records the call, answers like the window would) and get the previous one back at the end.

#include <QString>

#include <functional>
#include <utility>
#include <vector>

#include "core/datensaetze.h"
#include "core/listentabelle.h"

class QWidget;
class Uebersichtsbereich;
namespace datenbank {
class Verbindung;
}
struct Hauptformdienste;

template <class Signatur>
class Oeffner;

template <class R, class... A>
class Oeffner<R(A...)> {
  public:
    using Funktion = std::function<R(A...)>;
    explicit Oeffner(const char* fenstername) : fenstername_(fenstername) {}

    R operator()(A... a) const {
        if (f_) return f_(std::forward<A>(a)...);
        return R();
    }
    // Installs the window's entry; returns the one it replaces.
    Funktion installiere(Funktion f) { return std::exchange(f_, std::move(f)); }
    // Installs f unless an entry is installed already (a test's replacement stays in place).
    void installiereFallsLeer(Funktion f) {
        if (!f_) f_ = std::move(f);
    }
    bool installiert() const { return static_cast<bool>(f_); }
    const char* fenstername() const { return fenstername_; }

  private:
    const char* fenstername_;
    Funktion f_;
};

// Replaces an opener for the lifetime of the object (tests).
template <class O>
class OeffnerErsatz {
  public:
    OeffnerErsatz(O& oeffner, typename O::Funktion f)
        : o_(oeffner), vorher_(oeffner.installiere(std::move(f))) {}
    ~OeffnerErsatz() { o_.installiere(std::move(vorher_)); }
    OeffnerErsatz(const OeffnerErsatz&) = delete;
    OeffnerErsatz& operator=(const OeffnerErsatz&) = delete;

  private:
    O& o_;
    typename O::Funktion vorher_;
};

// --- Main window (mainwindow/) ---
// Shows Zavevoz_Hauptform modally; returns when it closes.
Oeffner<void()>& OeffneHauptform();

// DruckeListView(list, title, sign flag, extra text): the list report on a printer the user picks; true when
// it was printed.
Oeffner<bool(const Listentabelle&, const QString&, bool, const QString&)>& ListeDrucken();
// ExportiereListViewCSV(list, file name): the list CSV export; the name is proposed and becomes the chosen
// path; true when written.
Oeffner<bool(const Listentabelle&, QString&)>& ListeExportieren();

// --- Order editor (ordereditor/) ---
// Shows Zavevoz_Zavevozform modally with the hand-over values of the shared state (GewaehlteZavevozsnummer,
// DatensatzBearbeiten, BelegKopieren, WeiterfuehrenVon, NeueBelegart, ZusammenfuehrungPositionszaehler …).
Oeffner<void()>& OeffneZavevozform();
// Zavevoz_Zavevozform.MacheLagerFuehrung on the editor's shared instance (cash receipts after full payment).
Oeffner<void()>& MacheLagerFuehrung();
// The text-block picker; answer in the shared state.
Oeffner<void()>& OeffneTextbausteinauswahl();
// ZavevozsnummerZuKrematorium: writes the working document's number into the crematorium job it names.
Oeffner<void()>& SchreibeKrematoriumZurueck();

// --- Document output (output/) ---
// GibZavevozAus(number range of the kind, document number, output mode, copies): the output entry.
Oeffner<void(NummernkreisSatz&, QString&, qint16&, qint16&)>& GibZavevozAus();
// The print and e-mail dialog Zavevoz_Druckform for the working document.
Oeffner<void()>& OeffneDruckform();
// The template designer Zavevoz_Formular.
Oeffner<void()>& OeffneFormular();
// The e-mail log window (EmaillogZavevozsnummer / EmaillogKundennummer / EmaillogSuchtext set before).
Oeffner<void()>& OeffneEmaillog();
// The mail-link dialog (MailtoLink).
Oeffner<void()>& OeffneMaillink();
// SendeEmail: the test mail of the basic settings (AusgehendeEmail through the mail account); true when sent.
Oeffner<bool()>& SendeTestmail();

// --- Customer and article records (masterdata/) ---
// Customer editor Zavevoz_Kundenform (GewaehlteKundennummer, DatensatzBearbeiten); StammdatenGeaendert after.
Oeffner<void()>& OeffneKundenform();
// Article editor (GewaehlteArtikelnummer, DatensatzBearbeiten); StammdatenGeaendert after.
Oeffner<void()>& OeffneArtikelform();
// Product-group editor.
Oeffner<void()>& OeffneWarengruppenform();
// Article pick dialog; the answer is GewaehlteArtikelnummer ("" = cancelled).
Oeffner<void()>& OeffneArtikelauswahl();
// Customer pick dialog; the answer is GewaehlteKundennummer ("" = cancelled).
Oeffner<void()>& OeffneKundenauswahl();
// BerechneKundenUmsaetze: every customer's stored turnover from its invoices and credit notes; the progress
// text of each customer ("Kunde i von n: …") goes to the function given (the main window's info line).
Oeffner<void(const std::function<void(const QString&)>&)>& BerechneKundenUmsaetze();
// Zavevoz_Artikelform.StueckListeEnCodieren: the bill of materials of the working article (element 50000 of
// GeladeneArtikel) into Stuecklistenpositionen (order editor).
Oeffner<void()>& StueckListeEnCodieren();

// --- Cash register (register/) ---
// Cash receipt dialog frm_Barbeleg with the Barbeleg* hand-over values.
Oeffner<void()>& OeffneBarbeleg();
// One cash-book entry on the newest balance inside the caller's write transaction, on a connection where the
// cash book is attached under the schema name given: (connection, schema, Zavevozsnummer, Zugang, Abgang,
// Buchungstext, Benutzer); true when it was written. Throws datenbank::Fehler when it cannot be written.
Oeffner<bool(datenbank::Verbindung&, const QString&, const QString&, double, double, const QString&,
             const QString&)>&
KassenbuchEintragen();
// The touch register Zavevoz_Kasse (a new invoice: GewaehlteZavevozsnummer "", NeueBelegart 1; editing its
// touch keys: TouchtastenBearbeiten Wahr).
Oeffner<void()>& OeffneKasse();
// The cash book Zavevoz_Kassenbuch.
Oeffner<void()>& OeffneKassenbuch();
// The cash-book configuration Zavevoz_KassenbuchKonfigurieren (stores "KassenbuchAktiv").
Oeffner<void()>& OeffneKassenbuchKonfiguration();
// RegistriereNullbeleg(transaction text): registers a zero receipt with the fiscal service (signed list
// reports); true when it was signed.
Oeffner<bool(const QString&)>& NullbelegRegistrieren();
// The fiscal configuration window Zavevoz_EFSTA (main window's special-functions menu).
Oeffner<void()>& OeffneEFSTAKonfiguration();
// The receipt list and reprint Zavevoz_Belegnachdruck.
Oeffner<void()>& OeffneBelegnachdruck();
// The daily and monthly payments report Zavevoz_Tagesbericht.
Oeffner<void()>& OeffneTagesbericht();
// The special-functions entry "Fiscal Nullbeleg / Monatsbeleg / Jahresbeleg": with the fiscal function off it
// says so; otherwise frm_Barbeleg issues a zero, monthly or annual receipt.
Oeffner<void()>& ErstelleNullbeleg();
// ExportiereDEP(folder): the data collection protocol of the register as "DEP.txt" in the folder (the finance
// export); reports its own failures; true when the file was written.
Oeffner<bool(const QString&)>& DEPExportieren();

// OeffneGeldlade: opens the cash drawer on the port stored in "KassenLadenComPort" (reports a port that
// cannot be opened).
Oeffner<void()>& OeffneGeldlade();

// --- Stock, labels and scanning (stock/) ---
// The label window Zavevoz_Artikeletiketten: with EtikettendruckDirekt 1 it prints the labels of
// GewaehlteArtikelnummer (asking for their number when EtikettenanzahlFragen is 1), else it opens as the
// label designer.
Oeffner<void()>& OeffneArtikeletiketten();
// The stock windows of the main window's stock menu, each modal with no hand-over value:
// "Lagerstandsliste / Bestellvorschlag", "Lagerzugang buchen", "Seriennummern- und Lieferscheinsuche",
// "Lagerwerte", "Inventuranleitung ...".
Oeffner<void()>& OeffneLagerbestand();
Oeffner<void()>& OeffneLagerzugang();
Oeffner<void()>& OeffneSeriennummernsuche();
Oeffner<void()>& OeffneLagerwert();
Oeffner<void()>& OeffneInventur();
// The scanning window Zavevoz_Twain, modal; ScanBelegnummer names the pages ("" when opened from the menu).
Oeffner<void()>& OeffneDokumentenscan();

// --- Imports, web shop, newsletter and catalogue (exchange/) ---
// The article import window Zavevoz_Artikelimport (templates, template runs, Lexware import, CSV export).
Oeffner<void()>& OeffneArtikelimport();
// The customer import window Zavevoz_Kundenimport (import with column mapping, Lexware imports, CSV export);
// its imports end the program after their success message.
Oeffner<void()>& OeffneKundenimport();
// The web-shop administration Zavevoz_Webshop.
Oeffner<void()>& OeffneWebshop();
// The article catalogue: StarteKatalog opens a new catalogue document in the variant AktuelleKatalogart;
// ZeichneKatalogArtikelMitBildern draws the block of KatalogArtikelnummer; BeendeKatalog writes Datenpfad +
// "Katalog.pdf" and returns true when the file was written.
Oeffner<void()>& StarteKatalog();
Oeffner<void()>& ZeichneKatalogArtikelMitBildern();
Oeffner<bool()>& BeendeKatalog();
// The newsletter window Zavevoz_Newsletter (address lists handed to the mail program), modal.
Oeffner<void()>& OeffneNewsletter();

// --- Company overview, exports and backup (overview/) ---
// The backup of the data folder ("Datensicherung durchführen"); returns when it is done.
Oeffner<void()>& FuehreDatensicherungDurch();
// Builds the company overview panel Frame1 (core/uebersichtsbereich.h) into the main window's client area;
// the main window places it and keeps it. nullptr when the panel is not installed.
Oeffner<Uebersichtsbereich*(QWidget* eltern, const Hauptformdienste& dienste)>& ErstelleFirmenuebersicht();
// "Zavevozsdaten exportieren": a copy of the documents file without its password in a folder of the user.
Oeffner<void()>& ExportiereZavevozsdaten();
// FinanzCSVEport: the finance export of all databases as CSV files into a folder the user chooses.
Oeffner<void()>& FuehreFinanzexportDurch();
// The export window for the BMD accounting program Zavevoz_BMD, modal.
Oeffner<void()>& OeffneBMD();
// The phone-number clean-up of every customer (telefon, telefon2, telefax); progress texts ("Kunde i von n")
// go to the function given. Throws datenbank::Fehler when the customers cannot be written.
Oeffner<void(const std::function<void(const QString&)>&)>& BereinigeTelefonnummern();

// --- Start-up and settings windows (startup/) ---
Oeffner<void()>& OeffneGrundeinstellungen();
Oeffner<void()>& OeffneMandanten();
Oeffner<void()>& OeffneProgrammeinstellungen();
Oeffner<void()>& OeffneListenschrift();

// --- Directory of the openers above ---
// Every opener declared in this file, in the order of its definition: its function's name, the window it
// opens, whether anything is installed, and whether its window is (installed, and not by the "nicht
// verfügbar" stand-in of core/verfuegbarkeit.h). The test of the program's installation walks it.
struct OeffnerEintrag {
    const char* name;
    const char* fenster;
    std::function<bool()> installiert;
    std::function<bool()> verfuegbar;
};
const std::vector<OeffnerEintrag>& AlleOeffner();
