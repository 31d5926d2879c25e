#pragma once
// Zavevoz_Zavevozform, the modal editor of one document of any kind ("Deduziz bearbeiten"): four tabs
// ("Allgemein", "Positionen", "Gesamtbetrag", "Info") in SSTab1 and the buttons below them. One shared
// instance; every opening loads it anew from the hand-over values of the shared state (Form_Load), and every
// close unloads it and clears those values (Form_Unload). Other subsystems open it through the opener
// OeffneZavevozform (core/fenster.h).
//
// Each control's objectName is its name in the program (Text8, Combo1, Command15 …); the window's rules live
// in plain modules of this folder: oeffnungsmodus (how it opens), belegsummen (totals and position list),
// positionsregeln (price, discount, number and serial rules), editorlisten (the selection lists). Handlers
// are named control_Event as the program's events.
//
// The handlers are split by concern over several source files, each with its own verbinde…() that the
// constructor calls:
//   zavevoz_zavevozform.cpp            instance, load, activation, unload, navigation, kind list
//   zavevoz_zavevozform_aufbau.cpp     the controls of the four tabs, tab order
//   zavevoz_zavevozform_positionen.cpp position fields and discounts, totals (ZeigeArtikelPos)
//   zavevoz_zavevozform_kunde.cpp      customer take-over, pick button, address copy and clear buttons
//   zavevoz_zavevozform_artikel.cpp    article lookup and pricing, position kinds, secondary services
//   zavevoz_zavevozform_liste.cpp      position list editing: take-over, discard, edit, renumber, select
//   zavevoz_zavevozform_lager.cpp      stock booking, "Position löschen" with its book-back
// Later concerns add their own file and verbinde…() in the same way: saving, output, addresses, header
// fields, text blocks, payment and dunning marks, crematorium link.

#include <QDialog>
#include <QHash>
#include <QString>
#include <QTabWidget>

#include <functional>
#include <optional>
#include <vector>

#include "core/datumzeit.h"
#include "datastore/lager.h"
#include "ordereditor/belegabgleich.h"
#include "ordereditor/belegsummen.h"
#include "ordereditor/lagerbuchung.h"
#include "ordereditor/oeffnungsmodus.h"
#include "ordereditor/positionsregeln.h"

class QCheckBox;
class Datumsfeld;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;
namespace htmltext {
class Reichtextfeld;
}
class QToolButton;
class Kombinationsfeld;
class Listenfeld;

class Zavevoz_Zavevozform : public QDialog {
    Q_OBJECT
  public:
    // The tabs of SSTab1.
    enum Reiter { Allgemein = 0, Positionen = 1, Gesamtbetrag = 2, Info = 3 };

    // The shared instance, created (not loaded) on first use.
    static Zavevoz_Zavevozform* instanz();
    static bool hatInstanz();
    // Unloads the shared instance: its closing steps run, then it is deleted.
    static void entlade();
    // The opener: loads the shared instance for the hand-over values, shows it modally when the load
    // succeeded, and unloads it when it is closed.
    static void Zeige();

    ~Zavevoz_Zavevozform() override;

    // --- Opening and closing ---
    // Loads the window for the hand-over values. False when the document cannot be opened (a message said
    // why); the window is then not to be shown.
    bool Form_Load();
    // Each time the window becomes the active window: the customer preset of a new document, once.
    void Form_Activate();
    // Each unload: clears the hand-over values (GewaehlteZavevozsnummer, WeiterfuehrenVon, NeueBelegart,
    // BelegGeaendert, BelegKopieren, and DatensatzBearbeiten, StatusReiterOeffnen, WeiterfuehrenZuBelegart,
    // ZusammenfuehrungPositionszaehler).
    void Form_Unload();
    // Ends the modal run without a question (after saving, or when the user confirmed the cancel); the
    // opener then unloads the window.
    void schliesseFenster();
    // How the last load opened the document.
    const Eroeffnung& eroeffnung() const { return eroeffnung_; }

    // --- Navigation and small handlers ---
    void Command2_Click();  // "Weiter >"
    void Command4_Click();  // "< Zurück"
    void SSTab1_Click();    // after each change of the shown tab
    void Command3_Click();  // "Abbrechen"
    void Combo1_Click();    // kind list: kind and number preview
    void Combo1_KeyUp();
    void Frame_Click();  // click into Frame1 or Frame2
    void DTPicker5_Change();
    void DTPicker3_MouseUp();
    void waehleReiter(int reiter);
    int reiter() const;

    // --- Position fields and discounts ---
    void BerechneRabatt();
    void BerechneRabatt1();
    void SetPosCount();
    void Text37_LostFocus();
    void Text41_KeyUp(int taste);
    void Text42_KeyUp(int taste);
    void Text47_KeyUp(int taste);
    void Text47_LostFocus();
    void Text49_Change();
    void Combo7_Click();

    // --- Totals: rebuilds the position list and the total boxes from the slots ---
    void ZeigeArtikelPos();
    const Editorsummen& summen() const { return summen_; }

    // --- Tax status of the document (opening and customer take-over): steuerbar, Check6, the VAT box or
    // the tax-exempt label and text ---
    void ZeigeSteuerstatus(bool steuerbar);

    // --- Customer take-over ---
    // The customer of the number or search text in Text8 into the header: the working customer, addresses,
    // terms and due date, price group, discount, free fields, tax status; then the totals. A text that
    // matches nothing leaves the header as it is (with a message); one that matches several customers opens
    // the pick dialog with it.
    void KundeUebernehmen();
    void Text8_KeyUp(int taste);
    void Command7_Click();  // customer pick dialog, open documents only
    void Command7_MouseUp(Qt::MouseButton knopf, Qt::KeyboardModifiers umschalt);
    void check_exakteSuche_Click();
    void Command6_Click();   // "kopieren": invoice address into the delivery address
    void Command18_Click();  // empties the invoice address
    void Command17_Click();  // empties the delivery address

    // --- Article positions, secondary services and text positions ---
    void Text34_KeyUp(int taste);  // Enter: article lookup
    // The article lookup of the text in Text34: fills and prices the entry area.
    void SucheArtikelposition();
    void Command9_Click();         // article pick dialog
    void Text38_KeyUp(int taste);  // quantity repricing
    void Text38_DblClick();        // tier price list
    void Combo5_Click();           // position kind: the layout of the entry area
    void Combo5_KeyUp();
    void Combo8_Click();  // secondary service chosen
    // Sets the position kind as a click would.
    void setzePositionsart(int art);

    // --- Position list editing ---
    // "Übernehmen": checks the entry area and takes it over into the first free slot; false when a check
    // refused it (a message said why; the entry area keeps its content).
    bool Command15_Click();
    void Command16_Click();  // "Verwerfen"
    void Command14_Click();  // "Position bearbeiten" (and a double-click on the list)
    void Command12_Click();  // "Pos +"
    void Command13_Click();  // "Pos -"
    // A row chosen in the position list (-1: none; core/listenwahl): the selected position follows it.
    void ListView1_ItemClick(int zeile);
    // The selection taken from the row the list shows chosen when a row action runs; false when none is.
    bool nimmPositionswahl();
    // The slot of the selected position (MarkierterPlatz of the chosen row); 0 when none.
    int markierterPlatz() const;

    // --- Stock booking ---
    // The final booking of the working document's positions (slots 1..2000) when its kind books; changes
    // only Positionen and the stock, touches no control (the cash-receipt dialog runs it without the window).
    // A database failure is reported; the positions booked up to then stay marked. False after a failure.
    static bool MacheLagerFuehrung();
    // "Position löschen": removes the selected position. The stock of a booked position is booked back when
    // the document is saved (BucheRueckbuchungen), never when the editing is cancelled.
    void Command10_Click();
    // The book-backs of positions removed since the load, waiting for the save.
    const std::vector<Lagerbewegung>& ausstehendeRueckbuchungen() const { return rueckbuchungen_; }
    // The stock step planned before anything is written: when the kind books and an unbooked position
    // exists, the question "Lagerbuchung" (unless "keineNachfrage" is "1"); on Yes the booking of every
    // unbooked position (slots 1..2000) and the slots it marks. After a paid or archived mark the booking is
    // final: no question, only the message "Die endgültige Lagerbuchung …" (also unless "keineNachfrage").
    // "Speichern" books the plan with the waiting book-backs in its one transaction.
    struct Lagerplan {
        bool buchen = false;  // the positions are booked (Mindestbestandswarnung restarts)
        std::vector<Lagerbewegung> buchungen;
        std::vector<int> plaetze;
    };
    Lagerplan PlaneLagerbuchung();
    // The message "Lagerwarnung" when Mindestbestandswarnung names an article.
    void ZeigeLagerwarnung();
    // The stock step on its own: the waiting book-backs, then the plan, each all or none; positions are
    // marked booked once their movements are stored; the low-stock warning. Throws datenbank::Fehler.
    void LagerschrittBeimSpeichern();
    void BucheRueckbuchungen();
    static std::vector<Lagerbuchung> Buchungsliste(const std::vector<Lagerbewegung>& bewegungen);
    // "gemahnt": shows or hides the reminder dates.
    void Check4_Click();

    // --- Payment and archive marks (zavevoz_zavevozform_zahlung.cpp) ---
    // The date dialog Frame5 inside the window: waits, the window processing its events, until "Ok" (or a
    // double click on a day) confirms or "Abbrechen" or another action of the editor cancels it. True when
    // confirmed; the date is then the one of MonthView1. Callers set Text50 first. While it waits, saving,
    // cancelling, the payment buttons and Check1 are locked.
    bool DatumFuerAbrechnung();
    void Command26_Click();  // "PayPal"
    void Command27_Click();  // "Banküberweisung"
    void Command28_Click();  // "Nachnahme"
    void Command29_Click();  // "Barzahlung"
    void Command30_Click();  // "Rechnung wurde bezahlt" / "Deduziz archivieren"
    void Command31_Click();  // "EC-Karte"
    void Command32_Click();  // "Kreditkarte"
    void Command40_Click();  // date dialog "Abbrechen"
    void Command41_Click();  // date dialog "Ok"
    void cmd_DEP_Click();
    void Command39_Click();  // info link
    void Command42_Click();  // e-mail log of the document
    void Command44_Click();  // empties Text14 to one blank

    // --- Status boxes and reminder dates (zavevoz_zavevozform_markierungen.cpp) ---
    // Check1 after a mouse button was released over it (the box has changed already).
    void Check1_MouseUp();
    // Check1 changed with the keyboard: only the box (and its date) changes.
    void Check1_Tastatur();
    void Check2_Click();
    void Check2_MouseUp(Qt::MouseButton knopf, Qt::KeyboardModifiers umschalt);
    void Check3_Click();
    // "<" enters today into reminder date 1..3 (Command33..35); the picture buttons empty it (Command36..38).
    void MahndatumHeute(int stufe);
    void MahndatumLeeren(int stufe);

    // --- Crematorium job link (zavevoz_zavevozform_krematorium.cpp) ---
    void ImportZavevozPos(const QString& auftrag);
    // Writes the document number into the job; a job number no job has links nothing, and a job linked to
    // another document is relinked only when the user agrees. A file that cannot be written throws
    // datenbank::Fehler (the save reports it).
    static void ZavevozsnummerZuKrematorium(const QString& zavevozsnummer, const QString& auftrag);
    void ImportKrematorium(const QString& auftrag);
    void ZeigeKrematoriumsListe();
    void Command43_Click();     // shows or hides the job list
    void ListView2_DblClick();  // takes the selected job over
    // The save's write-back: the working document's number into the job of its bestellreferenz, while the
    // link is on (opener SchreibeKrematoriumZurueck). Throws datenbank::Fehler as
    // ZavevozsnummerZuKrematorium.
    static void SchreibeKrematoriumZurueck();
    // The jobs the list shows (empty while hidden or unreadable).
    Listenfeld* ListView2() const;
    // --- Saving ---
    // "Speichern" (Command1), the whole save: the checks, the pending position, the number of a new
    // document, the stock step, document and positions, the customer's turnover (all stored together or not
    // at all), then the crematorium write-back (a failure there is reported, the document stays stored), the
    // print question; then the editor closes. True when saved;
    // false when a check or the user stopped it or a write failed (a message said why, nothing was changed,
    // the editor stays open). The payment and archive marks end with this same save.
    bool Command1_Click();
    // Copies every header control into the working document (element 100000 of GeladeneAuftraege) and writes
    // it with its positions under the number in Text15 (one transaction). No checks, no numbering, no stock;
    // used by "Speichern" and the output actions. False when the write failed (a message said why).
    bool JetztZavevozSpeichern();

    // --- Output actions (each first stores the document: a new one gets its number and a creation line,
    // every use an output line; no checks, no stock) ---
    void Command20_Click();  // "Druck / Email": the print and e-mail dialog, then the editor closes
    void Command21_Click();  // "Vorschau": the preview; the editor stays open on the stored document
    void Command25_Click();  // "Instant Lieferschein": the print dialog for a delivery note, then closes
    void Command22_Click();  // "Freifeld 1" := one blank
    void Command24_Click();  // the telephone := one blank
    void Command23_Click();  // opens the web or mail address in "Freifeld 2"

    // --- Addresses: postcode and town hit lists (Text10/Text11 invoice, Text17/Text3 delivery) ---
    // A key released in a postcode or town box: Enter searches and opens the lists, typing while they are
    // open searches again (at most 11 rows), Esc closes them.
    void PlzOrt_KeyUp(const QString& feld, int taste);
    // A double click in such a box: opens the lists with at most 41 hits of the text, or closes them.
    void PlzOrt_DblClick(const QString& feld);
    // A click on row `zeile` of a postcode or town list (List3, List4, List6, List7).
    void Treffer_Click(const QString& liste, int zeile);
    void Text12_LostFocus();  // the invoice country decides EnglischerBeleg

    // --- Header fields of the totals tab ---
    void Text27_LostFocus();  // order discount in percent
    void Text29_LostFocus();  // order discount as an amount
    // The order discount as stored: its amount and (by ZeigeArtikelPos) its percentage.
    void zeigeAuftragsrabatt();
    // The message of the discount box that refuses `getippt`: what the box takes on the net of the main
    // services.
    void meldeRabattbetrag(QLineEdit* betrag, const QString& getippt, const Zahlbereich& bereich,
                           double basis);
    // The discount shown lies within what its box takes on the main services' net now (a change of the
    // positions can leave it beyond): else the box is named and false returned.
    bool pruefeRabattbetrag();
    void Combo3_Click();  // payment term: the due date
    void Combo9_Click();  // tax-exempt text: remembered as "IGTEXT"
    void Combo9_KeyUp();
    // Right button: stores payment terms, delivery and payment kind as the template "ZZ_1".."ZZ_3"; any other
    // button recalls them.
    void cmd_Liefermerken_MouseUp(Qt::MouseButton knopf);

    // --- Text blocks: the picker's block appended to the header (Command5) or closing text (Command8) ---
    void Command5_Click();
    void Command8_Click();

    // --- Controls, found by their names ---
    QWidget* element(const QString& name) const { return elemente_.value(name); }
    template <class T>
    T* el(const QString& name) const {
        return qobject_cast<T*>(element(name));
    }
    QLineEdit* text(const QString& name) const;
    Kombinationsfeld* combo(const QString& name) const;
    htmltext::Reichtextfeld* textbox(const QString& name) const;
    Datumsfeld* datum(const QString& name) const;
    QCheckBox* check(const QString& name) const;
    Listenfeld* ListView1() const { return listView1_; }
    QTabWidget* SSTab1() const { return ssTab1_; }

    // A text box's content with line breaks as CR LF, and its content set from such a text (the change is
    // not the user's).
    static QString feldtext(const htmltext::Reichtextfeld* box);
    void setzeFeldtext(htmltext::Reichtextfeld* box, const QString& text);
    // A date picker's value as a date-time, and set from one.
    static DatumZeit datumswert(const Datumsfeld* picker);
    static void setzeDatum(Datumsfeld* picker, const DatumZeit& wert);
    // The due date (DTPicker3) the given net days after the document date; a document without a date counts
    // from today.
    void setzeFaelligkeit(int nettotage);
    // The due date of the payment term of that text (Nettotage); none found leaves it; net days that are no
    // number leave it too and are named.
    void setzeFaelligkeitNachBedingung(const QString& zahlungsbedingung);
    // Tells the word another program stored that stopped an action, titled as the action.
    void meldeKeineZahl(const KeineZahlGespeichert& k, const QString& titel);
    // The background colour of the discount box Text42.
    QColor rabattfarbe() const;

  protected:
    bool event(QEvent* ereignis) override;
    void showEvent(QShowEvent* ereignis) override;
    bool eventFilter(QObject* objekt, QEvent* ereignis) override;
    void closeEvent(QCloseEvent* ereignis) override;
    void keyPressEvent(QKeyEvent* ereignis) override;
    void reject() override;

    // Handlers of the user's edits, named keys, focus changes and mouse releases by control (registered by
    // the verbinde…() of each concern; a control may have one of each).
    void beiEingabe(const QString& name, std::function<void()> f);
    void beiTaste(const QString& name, const std::vector<int>& tasten, std::function<void(int)> f);
    void beiVerlassen(const QString& name, std::function<void()> f);
    void beiFokus(const QString& name, std::function<void()> f);
    void beiMausLos(const QString& name, std::function<void(Qt::MouseButton, Qt::KeyboardModifiers)> f);
    void beiDoppelklick(const QString& name, std::function<void()> f);

  private:
    explicit Zavevoz_Zavevozform(QWidget* eltern = nullptr);

    // zavevoz_zavevozform_aufbau.cpp
    void baueFenster();
    QWidget* baueAllgemein();
    QWidget* bauePositionen();
    QWidget* baueGesamtbetrag();
    QWidget* baueInfo();
    void setzeReihenfolge();
    template <class T>
    T* neu(const QString& name, QWidget* eltern);

    // zavevoz_zavevozform.cpp
    void verbindeNavigation();
    void fuelleListen();
    void zeigeBeleg();
    void sperreAbgeschlossenenBeleg();
    void setzeSchrittknoepfe();
    void setzeRabattfarbe(Rabattfarbe art);

    // zavevoz_zavevozform_positionen.cpp
    void verbindePositionsfelder();

    // zavevoz_zavevozform_kunde.cpp
    void verbindeKunde();
    void uebernimmKunde(bool auswahlBeiMehreren);
    void zeigeKunde(const KundeSatz& k);
    // A discount taken over from a stored record (`herkunft`: "Der Kunde 10001") into the customer discount
    // box: shown when the box takes it; otherwise the box keeps its text (or gets `sonst`), the user is told
    // naming the box and what it takes, and false is returned.
    bool nimmKundenrabatt(double rabatt, const QString& herkunft, const std::optional<QString>& sonst);
    void kundenauswahl();

    // zavevoz_zavevozform_artikel.cpp
    void verbindeArtikel();
    void staffelpreisFuerMenge();
    void rabattNachKundenrabatt();
    // The price of the document's price group at the tier of the quantity, as the tier pricing found it:
    // the base of the customer discount (the list price vk when the group has no prices).
    std::optional<double> gruppenpreis_;
    // The price the tier pricing found is no number (told once per article and column): no price is set,
    // neither a customer discount of 0.
    bool preisKeineZahl_ = false;
    QString gemeldeterPreis_;
    void zeigeWarengruppe(const QString& warengruppe);
    // The price box shows and takes the price the rows show: in gross display (the document's own) the gross
    // unit price at the position's rate (Text36), nothing in net display.
    std::optional<double> bruttosatz();
    // Text41 shows the kept unit price (Positionspreis) so: gross in gross display, in net display
    // `nettotext` when given (the tier price as it was found).
    void zeigePositionspreis(const std::optional<QString>& nettotext = std::nullopt);

    // zavevoz_zavevozform_liste.cpp
    void verbindePositionsliste();
    bool abgeschlossen() const;
    void setzeEintragsknoepfe(bool bereit);
    void aktiviereSatzB();
    void sperreSatzA();
    void setzeAuswahlZurueck();

    // zavevoz_zavevozform_lager.cpp
    void verbindeLager();

    // zavevoz_zavevozform_zahlung.cpp
    void verbindeZahlung();
    // Clicks "Speichern" as the user would (also while the button is disabled by an entry); true when the
    // save went through (the editor is closing).
    bool speichereWieKlick();
    // The paid mark: Check1, DTPicker4 from MonthView1, Combo6 from Text50, the history line, then the save.
    // True when the save went through.
    bool setzeBezahltmarke(const QString& historienzeile);
    void haengeHistorieAn(const QString& zeile);
    // The cash-receipt rule of the payment buttons while receipts are obliged; false when it refused (after
    // its message). `barbelegAnbieten`: an open amount opens the cash-receipt dialog instead of refusing; the
    // payment is then recorded there and the return value is false as well.
    bool pruefeBarbelegpflicht(const QString& zahlart, bool nullVerweigern, bool barbelegAnbieten);
    // The cash-receipt dialog for the stored document; records the receipt on it and, when the dialog
    // archives it, marks it paid and saves.
    void stelleBarbelegAus(const QString& zahlart, const QString& nummer);
    void kartenzahlung(const QString& zahlart);
    // The stored number of the document being edited; "" for one that was never saved.
    QString gespeicherteNummer() const;
    void setzeZahlknoepfe(bool an);

    // zavevoz_zavevozform_markierungen.cpp
    void verbindeMarkierungen();

    // zavevoz_zavevozform_krematorium.cpp
    void verbindeKrematorium();
    void platziereKrematoriumsliste();
    // Reads the job, then takes its customer (price group, discount) and/or its positions over; false when
    // the file cannot be read or no job has the number (a message said so; the document is unchanged).
    bool uebernimmKrematoriumsauftrag(const QString& auftrag, bool kunde, bool positionen);
    // zavevoz_zavevozform_ausgabe.cpp
    enum class Ausgabeweg { DruckEmail, Vorschau, SofortLieferschein };
    void verbindeAusgabe();
    // The short save of the output actions; false when it was not stored (a message said why).
    bool speichereVorAusgabe(Ausgabeweg weg);
    // Whether the window's delivery address boxes hold an address (name, street, postcode or town).
    bool hatLieferanschrift() const;

    // zavevoz_zavevozform_adressen.cpp
    void verbindeAdressen();
    void zeigeTreffer(const QString& feld, int hoechstens);
    void setzeTrefferlisten(bool rechnung, bool sichtbar);

    // zavevoz_zavevozform_kopf.cpp
    void verbindeKopf();
    // A discount typed while the document has no main services: none is kept (with a message when one was
    // typed).
    void ohneHauptleistungen(bool rabattGetippt);

    // zavevoz_zavevozform_textbausteine.cpp
    void verbindeTextbausteine();
    void fuegeTextbausteinEin(htmltext::Reichtextfeld* ziel);

    // zavevoz_zavevozform_aenderungen.cpp: every edit of the user marks the document changed
    void verbindeAenderungen();

    // zavevoz_zavevozform_speichern.cpp
    void verbindeSpeichern();
    // One write of the document: what it does besides the row and its positions (and the waiting book-backs,
    // which every write books). All in one transaction; a failure puts back what it changed in memory and on
    // screen and says so.
    struct Schreibauftrag {
        bool nummerZiehen = false;  // a new number from the kind's range into Text15
        bool erstellt = false;      // the creation line heads the history
        bool gedruckt = false;      // an output line ends the history
        Lagerplan lager;            // the positions' bookings
        bool krematorium = false;   // the crematorium job in Combo10 learns the number
        bool kundenumsatz = false;  // the customer's turnover is recomputed
        bool kassenbuch = false;    // a cash payment enters the cash book with the stored gross amount
    };
    // A stored document moved to another customer recomputes the turnover of both.
    bool schreibe(const Schreibauftrag& auftrag);
    // What a write taken back left as it was, for its failure message ("Nummernkreis, Lagerbestand, Deduziz
    // und Kundenumsatz sind unverändert."): only what the write would have changed.
    static QString Unveraendert(const Schreibauftrag& a, bool rueckbuchungen);
    void uebernimmKopf();
    // What uebernimmKopf would write now, with no control and not the working document changed.
    ZavevozSatz fensterkopf();
    // After a conflict with a change made elsewhere: the stored document is loaded again (the editing is
    // dropped); a document that is gone closes the editor.
    void ladeGespeichertenBelegNeu();
    // Values the document cannot store (reminder dates that are no dates) stop a write with a field check.
    bool pruefeEingaben();
    // The date boxes read from what they show: a text that is no date stops the write, naming its box.
    bool pruefeDaten();
    // The message for a reminder date field whose text is no date, naming the field.
    void meldeMahndatum(QLineEdit* box, const QString& getippt);
    // A delivery note without delivery street and addition line: the question to copy the invoice address.
    void frageLieferadresse();

    QHash<QString, QWidget*> elemente_;
    QTabWidget* ssTab1_ = nullptr;
    Listenfeld* listView1_ = nullptr;
    Eroeffnung eroeffnung_;
    Editorsummen summen_;
    // The amounts shown are the stored ones (positions, discount and tax status as loaded).
    bool summenWieGespeichert_ = false;
    // A word another program stored that the amounts cannot be reckoned without: the total boxes show it, and
    // a save that must reckon them anew is refused naming it.
    std::optional<KeineZahlStelle> summeOhneZahl_;
    Rabattfarbe rabattfarbe_ = Rabattfarbe::Normal;
    bool geladen_ = false;
    bool entladen_ = false;
    bool schliesst_ = false;
    bool programmSchreibt_ = false;
    QString kundenrabattVorher_;
    bool rabattGetippt_ =
        false;  // the position discount was typed since the price was  // the customer discount as it stood
                // when its box got the focus // a text box is written by the program, not typed
    // The price typed for a position without list price (no article found): the base of a discount typed
    // after it, and its list price once taken over with that discount.
    std::optional<double> preisOhneListenpreis_;
    std::vector<Lagerbewegung> rueckbuchungen_;  // book-backs waiting for the save
    bool datumsdialogWartet_ = false;
    bool endgueltigeLagerbuchung_ = false;  // a paid mark: the save books without asking
    // What a cash receipt of this opening stored on its own (the payment, the archive mark, the final stock
    // booking), as the user is told when a later save of the window stops; "" when none or once saved.
    QString schonGespeichert_;
    // "Barzahlung" without receipt duty: the save that stores the paid mark writes its cash-book entry in its
    // commit (until one went through, or the mark is taken back).
    bool kassenbuchBeimSpeichern_ = false;
    // The cash book was not available at the last save (told after it).
    bool kassenbuchFehlte_ = false;
    // The user chose to store a document deleted meanwhile anew.
    bool wiederAnlegen_ = false;
    bool check1Maus_ = false;                  // a mouse release over Check1 is being handled
    QHash<QString, QString> mahndatumVorher_;  // reminder date fields: the text they had when entered
    QString eigeneNummer_;                     // number of the stored document being edited ("" for new)
    // The stored document as loaded (and after each save as stored), and as the window reads it back
    // unchanged: the bases of every save's merge with what is stored then. Empty for a new document.
    std::optional<Belegladestand> ladestand_;
    QString gespeicherterKunde_;  // its customer number as stored
    // A customer was taken over in this opening: the document takes his VAT number (and tax status).
    bool kundeUebernommen_ = false;

    QHash<QObject*, std::function<void()>> verlassen_;
    QHash<QObject*, std::function<void()>> fokus_;
    QHash<QObject*, std::function<void(Qt::MouseButton, Qt::KeyboardModifiers)>> mausLos_;
    QHash<QObject*, std::function<void()>> doppelklick_;
};

// Whether a document for that invoice country is printed with English labels: any country but the three home
// countries (compared exactly); an empty country is a home one.
bool IstEnglischerBeleg(const QString& land);
// The address of a free field that may be opened: an http or https address (one beginning with "www." is
// taken as https) or a mailto link; "" for anything else (paths, programs, plain tracking numbers).
QString OeffenbareAdresse(const QString& text);
