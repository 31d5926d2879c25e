#pragma once
// The article editor's boxes as texts and switches (the mask), and the two ways between a mask and the
// article row: what the load shows of an article, and the row the save writes from the boxes and the working
// record (element 50000 of GeladeneArtikel).
//
// A box whose text is still the one the load showed gives back the stored value, not the value of its text:
// prices shown with three decimals, texts a line box cannot hold and web texts keep every digit and character
// of the row, so that an article saved, opened and saved again changes only what the user changed.

#include <QString>

#include <array>
#include <optional>
#include <variant>

#include "core/datensaetze.h"
#include "core/zahlenfeld.h"

namespace artikelmaske {

// What a number box of the editor takes, by its control name (named on the box where the editor builds it,
// read by the save): prices, stock and weight any number; the tier quantities (Text15(4) to Text17(4)) whole
// pieces 1 to 32767; the order quantity (Text12) a whole 32-bit number; the web order (Text6) a whole 16-bit
// number; delivery time (Text10) and warranty (Text19) whole numbers 0 to 32767 ("24 Monate" is 24, "2,5"
// is refused). Nothing for a box that takes no number.
std::optional<Zahlbereich> Feldbereich(QStringView steuerelement);

struct Maske {
    QString Text2;                                 // artikelnummer
    QString Text4;                                 // bezeichnung
    QString RichTextBox2;                          // zusatztext, plain text
    QString Text8;                                 // herstellerbezeichnung
    QString Combo1;                                // einheit
    QString Text3;                                 // gewicht "#0.000"
    QString Text9;                                 // ean
    QString Text19;                                // garantiemonate
    QString Combo6;                                // product group entry
    bool Check3 = false;                           // lagerartikel
    QString Text13;                                // bestand
    QString Text1;                                 // mindestbestand (and webbestand)
    bool Check2 = false;                           // gesperrt
    QString Text25;                                // sperrgrund
    bool Check6 = false;                           // infowert2 = 1
    QString Text22;                                // infotext2
    std::array<std::array<QString, 4>, 4> preise;  // [price group][0 base, 1..3 tiers] "#0.000"
    QString Text11;                                // ek "#0.000"
    QString Combo3;                                // lieferant
    QString Combo2;                                // lieferantenname
    QString Text7;                                 // lieferantartikelnummer
    QString Text10;                                // lieferzeit
    QString Text12;                                // lieferantbestellmenge
    bool Check5 = false;                           // keinrabatt
    bool Check1 = false;                           // web
    QString RichTextBox1;                          // webtext as stored (HTML or plain text)
    std::array<QString, 4> Text5;                  // bild1..bild4
    QString Text6;                                 // webwert

    friend bool operator==(const Maske&, const Maske&) = default;
};

// The entry of a product group in the group box: the code padded with blanks to four characters (cut after
// four), " | ", the name.
QString Warengruppeneintrag(const WarengruppeSatz& g);
// The code of a group box text: its first four characters without blanks.
QString WarengruppeAusEintrag(const QString& eintrag);
// The first group of GeladeneWarengruppen whose code is not empty and equals the code exactly.
const WarengruppeSatz* FindeWarengruppe(const QString& kuerzel);
// "Steuersatz 20,00 %".
QString Steuersatztext(double mwst);

// What the load shows of an article (the group box: the group's entry, empty without a matching group).
Maske MaskeAus(const ArtikelSatz& a);

// The customer price row before it is written: an empty tier or one of 0 takes the price before it; a text
// that is no number stays for the save to name.
void FuelleKundenstaffeln(std::array<QString, 4>& kundenpreise);

// A box whose text cannot be stored: its control name, its caption and the reason.
struct Eingabefehler {
    QString steuerelement;  // "Text11", "Text14(2)" …
    QString beschriftung;   // "Einkaufspreis", "Händlerpreis Staffel 1" …
    QString meldung;        // the complete message for the user
};

// The row the save writes. jetzt: the boxes now (the customer row already filled); geladen: the boxes as the
// load showed them; gespeichert: the article as loaded; arbeitssatz: the working record (steuersatz,
// stueckliste, infotext1, infowert1). Every box that changed must hold a number where the column takes one.
std::variant<ArtikelSatz, Eingabefehler> ArtikelAusMaske(const Maske& jetzt, const Maske& geladen,
                                                         const ArtikelSatz& gespeichert,
                                                         const ArtikelSatz& arbeitssatz,
                                                         const DatumZeit& zeit);

}  // namespace artikelmaske
