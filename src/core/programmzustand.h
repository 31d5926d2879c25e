#pragma once
// The shared program state: every shared value under its name, for the life of the process. Values are read
// and assigned directly; nothing here is saved as a whole. Texts start empty and numbers at 0 unless noted.
// Switch = qint16 0/1; flag = qint16 Wahr (-1) / Falsch (0) (core/aufzaehlungen.h).
// Arrays of texts and doubles are indexed like their settings keys (element 0 unused unless noted).

#include <QHash>
#include <QList>
#include <QString>
#include <QtGlobal>

#include <array>
#include <memory>
#include <optional>
#include <utility>

#include "core/aufzaehlungen.h"
#include "core/datensaetze.h"
#include "core/satzliste.h"

class Belegfilter;  // datastore/belegfilter.h

// Where an element of GeladeneNummernkreise came from: its row in the global settings file (0: none yet) and
// that row's counter as last read from or drawn in the file.
struct NummernkreisHerkunft {
    qint64 zeile = 0;
    qint32 nummer = 0;
    friend bool operator==(const NummernkreisHerkunft&, const NummernkreisHerkunft&) = default;
};

// The global settings file's tables and row as last read from or written to the file. A save of the global
// data writes only what memory changed against it, merged with the rows stored then (DECISIONS 38).
struct GlobaldatenStand {
    bool gelesen = false;  // false: never read in this run, a save writes memory whole
    Satzliste<NummernkreisSatz, 100> nummernkreise;
    Satzliste<NebenleistungSatz, SatzlisteWaechst> nebenleistungen;
    Satzliste<ZahlungsbedingungSatz, SatzlisteWaechst> zahlungsbedingungen;
    Satzliste<TextbausteinSatz, SatzlisteWaechst> textbausteine;
    Satzliste<EmailvorlageSatz, SatzlisteWaechst> emailvorlagen;
    Satzliste<ImportvorlageSatz, 20> importvorlagen;
    QString kopftext;
    QString fusstext;
    qint32 nummernkreisKunden = 0;
    qint32 nummernkreisArtikel = 0;
    std::array<QString, 7> bearbeiter;
};

// A template as the designer loaded it: the base of its save, which writes only the fields the user changed
// onto the file as it is stored then.
struct FormularStand {
    QString pfad;  // the file read; "" when none
    // As read from it, and as the window writes it when the user changes nothing.
    std::array<FormularelementSatz, 101> geladen{};
    std::array<FormularelementSatz, 101> unveraendert{};
};

struct Programmzustand {
    // The working elements of the record arrays: the document, customer and article being edited or looked
    // up (Programmzustand::Arbeitsbeleg …).
    static constexpr int Arbeitsbeleg = 100000;
    static constexpr int Arbeitskunde = 50000;
    static constexpr int Arbeitsartikel = 50000;

    // --- Identity and paths (set by start-up) ---
    QString Datenpfad;       // data folder of the active company, ends in the separator
    QString MandantKuerzel;  // "" for the main company
    QString MandantBezeichnung;
    QString ArbeitsplatzKennung;      // start of this workstation's temporary file name
    qint16 KrematoriumAnbindung = 0;  // 1 when the crematorium program's folder is known
    QString KrematoriumPfad;
    qint16 Mitarbeitermodus = 0;  // flag: an administrator password is set

    // --- Database keys: start-up loads them from the settings; these are the settings' defaults ---
    QString Datenbankschluessel = QStringLiteral("480526049305");
    QString PlzSchluessel = QStringLiteral("9046");

    // --- Mirrors of the per-company settings (section "Deduziz") ---
    QString WaehrungsSymbol;
    QString ListenSchriftart;            // key "Font"
    qint16 ListenSchriftgroesse = 0;     // key "FontSize"
    std::array<double, 4> MwStSaetze{};  // 1 special, 2 reduced, 3 normal ("MWST1".."MWST3")
    QString PayPalEmail;
    QString PayPalBackLink;
    qint16 WannLagerBuchung = 0;               // Lagerbuchungszeitpunkt
    qint16 LagerBuchungBeiGutschrift = 0;      // switch
    qint16 BestandsWarnung = 0;                // switch
    std::array<QString, 6> IndividuelleLinks;  // 1..4 quick links, 5 shipping information
    std::array<QString, 6> IndividuelleIcons;
    QString GlobalUser;
    qint16 VorschauAdobe = 0;             // switch
    qint16 SNZwang = 0;                   // switch
    qint16 UIDZehntausend = 0;            // switch
    qint16 DruckFrage = 0;                // switch: 1 = no print question after saving
    qint16 ShowSpanne = 0;                // switch
    qint16 ShowZulauf = 0;                // switch
    qint16 BruttoNetto = 0;               // switch
    qint16 BruttoArtikelPreisZeigen = 0;  // switch
    qint16 PreiseBeiBestellung = 0;       // switch
    qint16 PreiseAufLieferschein = 0;     // switch
    qint16 KeineProzenteAufRechnung = 0;  // switch
    qint16 NurBondruck = 0;               // switch
    qint16 SchnellbelegBondruck = 0;      // switch
    double Bondruckbreite = 0;            // cm
    double BondruckLinkerRand = 0;        // cm
    QString Labeldrucker;
    std::array<QString, 9> FreifeldNamen;      // 1..8 used
    std::array<QString, 5> PreisgruppenNamen;  // element = Preisgruppe + 1
    std::array<QString, 101> TouchTastenBezeichnungen;
    std::array<QString, 101> TouchTastenArtikelnummern;
    EmailkontoSatz Emailkonto;
    FtpZugangSatz FtpZugang;

    // --- Mirrors of the table globaldaten ---
    QString StandardKopftext;  // auftragsheader
    QString StandardFusstext;  // auftragsfooter
    qint32 NummernkreisKunden = 0;
    qint32 NummernkreisArtikel = 0;
    std::array<QString, 7> BearbeiterNamen;  // clerk k in element k - 1 (0..5 used)

    // --- Fiscal values ---
    qint16 EFSTAAktiv = 0;          // flag
    qint16 EFSTAStartSignatur = 0;  // flag
    QString EFSTAKassennummer;
    QString EFSTAHost;
    QString EFSTAPort;
    qint16 EFSTAQRCode = 0;  // flag
    QString EFSTAFirmierung;
    qint16 Belegerteilungspflicht = 0;  // flag
    qint16 EFSTAStatusfenster = 0;      // flag: the fiscal status window is visible
    QString FiskalQRText;               // reply of the last registration
    QString FiskalLink;
    QString FiskalLabel;
    QString FiskalZeitstempel;  // D of the last transaction built: "'" + local date-time + "'"
    QString FiskalSendestring;  // last transaction sent by a registration
    QString FiskalAntwort;      // its reply
    QString FiskalCode;
    QString FiskalResult;
    QString FiskalWarning;

    // --- Hand-over values: order editor ---
    QString GewaehlteZavevozsnummer;
    qint16 DatensatzBearbeiten = 0;      // switch
    qint16 BelegKopieren = 0;            // switch
    QString WeiterfuehrenVon;            // "" = no conversion
    qint16 WeiterfuehrenZuBelegart = 0;  // Belegart
    qint16 NeueBelegart = 0;             // Belegart
    QString KundennummerFuerNeuenBeleg;
    qint16 StatusReiterOeffnen = 0;               // switch
    qint16 ZusammenfuehrungPositionszaehler = 0;  // 0 = no merge, else 1 + merged positions
    QString ZusammengefuehrteBelegnummern;
    QString ZusammenfuehrungBelegart;
    QString StartZavevozsnummer;

    // --- Order editor: state of the open editor ---
    qint16 BelegGeaendert = 0;              // switch: changed by the user since the load
    qint16 DatumsdialogAntwort = 0;         // date dialog: 0 waiting, 1 cancelled, 2 confirmed
    double Positionspreis = 0;              // unit price of the position being entered
    double Listenpreis = 0;                 // list price vk of its article, base of every discount
    std::array<qint32, 4> Staffelmengen{};  // tier thresholds 1..3 of the working article
    qint16 MarkiertePositionsnummer = 0;    // "Pos." of the row last clicked in the position list
    QString MarkierteArtikelnummer;         // its "ArtikelNr."
    int MarkierterPositionsplatz = 0;       // the slot that row shows (0: none)
    QString GewaehlterTextbaustein;         // answer of the text-block picker: the block's text, "" none

    // --- Hand-over values: pick dialogs ("" = cancelled) ---
    QString GewaehlteArtikelnummer;
    QString GewaehlteArtikelbezeichnung;
    QString GewaehlteKundennummer;
    QString KundensucheText;
    qint16 NurLagerartikelZeigen = 0;    // switch
    qint16 ArtikelauswahlOffen = 0;      // switch
    qint16 ArtikelnummerAusAuswahl = 0;  // switch

    QString LetzterKundensuchtext;            // text of the customer pick dialog's last type-ahead search
    qint16 DatensatzBearbeitenGesichert = 0;  // the caller's DatensatzBearbeiten while an editor is open

    // --- Hand-over values: customer and article editors ---
    qint16 StammdatenGeaendert = 0;    // switch
    qint16 ArtikelhistorieZeigen = 0;  // switch

    QString GespeicherteKundennummer;  // customer the customer editor saved last; "" after its "Abbrechen"
    qint16 GewaehlteStuecklistenposition = 0;  // slot of the bill-of-materials position clicked last

    // --- Hand-over values: document output ---
    qint16 AktuellerAusgabemodus = 0;  // Ausgabemodus; every output ends with KeineAusgabe
    QString GewaehltesFormular;
    qint16 SofortLieferschein = 0;  // switch
    qint16 SofortDruckausgabe = 0;  // switch
    qint16 NurPdfErzeugen = 0;      // switch
    qint16 Mahndruck = 0;           // switch
    qint16 AktuelleMahnstufe = 0;   // Mahnstufe
    qint16 MahndruckLaeuft = 0;     // switch
    QString MailtoLink;
    EmailNachrichtSatz AusgehendeEmail;
    QString EmaillogZavevozsnummer;
    QString EmaillogKundennummer;
    QString EmaillogSuchtext;
    std::array<FormularelementSatz, 101> GeladeneFormularelemente;  // the loaded template, elements 0..100
    qint16 Objekthilfsrahmen = 0;  // switch: the designer's "Objekthilfsrahmen anzeigen" frames every element
    qint16 AnzahlKopien = 1;       // copies of the next printout (print dialog's "Kopien:")
    qint16 BondruckAusgabe = 0;    // switch: the next drawing uses the receipt layout
    QString PayPalZahlungslink;    // the payment link of the last document mail
    // The last GibZavevozAus: 1 shown, printed, written or sent; 2 a mail that may have arrived (it went out
    // whole and its server's answer was lost); 0 otherwise.
    qint16 AusgabeErfolgreich = 0;
    qint16 AktuellesFormularelement = 0;  // element (1..100) the template designer edits; 0 before a choice
    QString KopierquelleFormular;         // template remembered by the designer's "Inhalt kopieren"

    // --- Hand-over values: cash-receipt dialog ---
    double BarbelegBetrag = 0;
    QString BarbelegZavevozsnummer;
    QString BarbelegZahlart;
    QString BarbelegReferenz;
    qint16 BarbelegAbgebrochen = 0;  // flag
    qint16 RechnungArchivieren = 0;  // flag
    QString LetzteBarbelegnummer;
    DatumZeit LetzteBarbelegzeit;  // the time the receipt was issued and stored with
    // The fiscal reply of the receipt being stored or printed (copies of the Fiskal* values, or read back
    // from the receipt log for a reprint).
    QString BarbelegLink;
    QString BarbelegCode;
    QString BarbelegLabel;
    QString BarbelegResult;
    QString BarbelegWarning;
    QString BarbelegSendestring;
    QString BarbelegRegister;  // host of the service that registered it

    // --- Hand-over values: signature-device failure dialog ---
    qint16 SignaturkarteErneutPruefen = 0;  // flag

    // --- Hand-over values: labels, scanning, catalogue ---
    qint16 EtikettendruckDirekt = 0;   // switch
    qint16 EtikettenanzahlFragen = 0;  // switch
    QString ScanBelegnummer;
    QString KatalogArtikelnummer;
    double KatalogRandLinks = 0;  // cm: left margin of the catalogue page (StarteKatalog sets 1.0)
    // --- Web shop and newsletter ---
    qint16 BilderUploadAbbrechen = 0;        // switch: the picture upload stops before its next picture
    QString Adressliste;                     // newsletter addresses, each followed by ";" (no grouping)
    std::array<QString, 101> Adressgruppen;  // the same per group 0..100 (grouping on)
    qint32 AnzahlAdressen = 0;               // addresses collected by the last list run, duplicates included
    // --- Goods receipt: state of the open window ---
    qint16 GewaehlteZugangszeile = 0;   // line (1..200) of the row clicked last
    qint16 GeklickteZugangsspalte = 0;  // 1 "Einkaufspreis", 2 "Zugang", 3 "Seriennummer", 0 elsewhere
    qint16 LagerzugangGefuellt = 0;     // switch: supplier box and open-order list are filled
    DatumZeit LieferscheindatumBeimOeffnen;
    qint16 AktuelleKatalogart = 0;  // Katalogart
    // flag: the touch register opens to edit its touch keys (settings menu)
    qint16 TouchtastenBearbeiten = 0;

    // --- State of the main window read elsewhere ---
    qint16 AktuelleListenansicht = 0;  // Listenansicht
    qint16 AktuellerListenfilter = 0;  // Listenfilter
    qint16 SortierungAbsteigend = 0;   // switch
    QString Sortierspalte;
    QString ZavevozslisteSortierfeld;
    QString GewaehlterArtikelindex;  // place of the selected article row in GeladeneArtikel
    std::array<QString, 201> MarkierteZavevozsnummern;  // 1..200: marked rows of the document list
    std::array<QString, 201> MarkierteBelegarten;       // their kind names, element for element
    QString AdressblockXML;  // XML address block of the last document that was the only one marked
    qint16 FensterlageWiederherstellen = 0;  // flag: the next resize applies the stored geometry
    qint16 AltBelegeZeigen = 0;              // switch: numbers holding "ALT" are listed too
    qint16 SuchausweitungLaeuft = 0;         // switch: the document list widens a fruitless search
    qint16 ListeOhneSuche = 0;               // flag: the list was last built without a search
    QString Ladefilter;
    std::shared_ptr<const Belegfilter> LetzteZavevozsabfrage;  // as the document loader was given it last
    qint32 ArtikelLadeLimit = 0;                               // 0 = no limit
    qint16 ArtikelLadeLimitErreicht = 0;                       // switch
    qint16 StatistikJahr = 0;
    qint16 AktuelleStatistik = 0;  // Statistikart
    qint16 StatistikJahreZurueck = 0;
    // Sums of the company overview's last monthly statistic: element (StatistikJahr - J) * 12 + M is month M
    // of year J (1..60), element StatistikJahr - J + 1 the total of year J (1..5); element 0 unused.
    std::array<double, 61> Monatssummen{};
    std::array<double, 6> Jahressummen{};

    // --- State of the import windows ---
    qint16 Musterzeile = 0;                   // data line (1..10) the analysis shows as sample
    std::array<QString, 15> Importfeldnamen;  // 1..14: the internal fields of the open import window
    qint16 GeklickteImportspalte = 0;         // file column (1-based) last clicked in the analysis; 0 none
    qint16 GewaehlteImportvorlage = 0;        // template (1..20) clicked in the template list; 0 none
    QString Zufallstext;                      // the last random text drawn for a duplicate number

    // --- Record arrays (1-based, count beside; the working element is reached by its index) ---
    Satzliste<ZavevozSatz, Arbeitsbeleg, Arbeitsbeleg> GeladeneAuftraege;
    qint32 AnzahlAuftraege = 0;
    Satzliste<PositionSatz, 2000> Positionen;  // positions of the working document
    qint32 AnzahlPositionen = 0;
    Satzliste<PositionSatz, 2000> Zusammenfuehrungspositionen;  // count: ZusammenfuehrungPositionszaehler - 1
    Satzliste<KundeSatz, Arbeitskunde, Arbeitskunde> GeladeneKunden;
    qint32 AnzahlKunden = 0;
    Satzliste<ArtikelSatz, Arbeitsartikel, Arbeitsartikel> GeladeneArtikel;
    qint32 AnzahlArtikel = 0;
    Satzliste<BestellungSatz, SatzlisteWaechst> GeladeneBestellungen;
    qint32 AnzahlBestellungen = 0;
    // The goods-receipt journal rows of the purchase order being received (count: AnzahlBestellungen).
    Satzliste<BestellungSatz, SatzlisteWaechst> GeladeneZugaenge;
    Satzliste<PlzSatz, SatzlisteWaechst> PlzTreffer;
    qint32 AnzahlPlzTreffer = 0;
    // Lists of the global settings file and the product groups: no count, an element without a name is free.
    // The product groups, secondary services, payment terms, text blocks and mail templates hold every row of
    // their tables (a lookup by key finds its entry however many there are); the number ranges and the import
    // templates keep the room of their slots.
    Satzliste<WarengruppeSatz, SatzlisteWaechst> GeladeneWarengruppen;
    Satzliste<NummernkreisSatz, 100> GeladeneNummernkreise;  // kind k in element k + 1
    // Per element of GeladeneNummernkreise: its row and counter as read or drawn. A save keeps the file's
    // counter of that row for a range whose counter in memory was not edited since.
    std::array<NummernkreisHerkunft, 101> GeladeneNummernkreisHerkunft{};
    Satzliste<NebenleistungSatz, SatzlisteWaechst> GeladeneNebenleistungen;
    Satzliste<ZahlungsbedingungSatz, SatzlisteWaechst> GeladeneZahlungsbedingungen;
    Satzliste<TextbausteinSatz, SatzlisteWaechst> GeladeneTextbausteine;
    Satzliste<EmailvorlageSatz, SatzlisteWaechst> GeladeneEmailvorlagen;
    Satzliste<ImportvorlageSatz, 20> GeladeneImportvorlagen;  // 0: customer import mapping, never stored
    Satzliste<MandantSatz, 10> GeladeneMandanten;             // index = Mandantindex (0..7)
    // The product groups and the global lists as last read from or written to their files: the bases of
    // their saves, which write what memory changed since and keep what others stored meanwhile.
    Satzliste<WarengruppeSatz, SatzlisteWaechst> WarengruppenWieGeladen;
    bool WarengruppenGelesen = false;  // false: never read in this run, a save writes memory whole
    GlobaldatenStand GlobaldatenWieGeladen;
    // Groups of settings (the list font and web buttons, the mail account, the free-field captions …) by
    // name, key and value as their save writes them right after the read: the bases of the saves, which write
    // only the keys memory changed since (SchreibeGeaenderteEinstellungen).
    QHash<QString, QList<std::pair<QString, QString>>> EinstellungenWieGeladen;
    FormularStand FormularWieGeladen;
    Satzliste<StuecklistenpositionSatz, 100> Stuecklistenpositionen;
    // The cash-book entries of the period loaded last; no count: they end at the first Belegnummer 0.
    Satzliste<KassenbuchSatz, SatzlisteWaechst> GeladeneKassenbuchEintraege;

    // --- Working values of document computations and drawing ---
    double ListenwertRabattierterPositionen = 0;
    double VerkaufswertRabattierterPositionen = 0;
    double GewaehrterPositionsrabatt = 0;
    // A list price, price or quantity that is a word: the sums above leave it out, a print of them refuses.
    std::optional<KeineZahlStelle> PositionsrabattKeineZahl;
    std::array<double, 4> HauptleistungenJeSatz{};  // per VAT rate 1..3
    std::array<double, 4> NebenleistungenJeSatz{};
    double EinkaufswertPositionen = 0;
    qint16 EnglischerBeleg = 0;  // flag
    QString Mindestbestandswarnung;
    double Bestellsumme = 0;      // line totals printed on purchase orders and delivery notes with prices
    double SchreibpositionY = 0;  // cm
    qint16 Seitennummer = 0;
    qint16 TaskleisteUmgestellt = 0;  // flag

    // --- Scratch values ---
    QString Zwischenspeicher;
    QString AdressblockZusatzzeile;
    QString AdressblockNamenszeile;
    qint32 GewaehlteFarbe = 0;
    qint32 GewaehlterListenindex = 0;
};

Programmzustand& zustand();
// Every value back to its start value (texts empty, numbers 0, arrays empty); used by the tests.
void SetzeZustandZurueck();
