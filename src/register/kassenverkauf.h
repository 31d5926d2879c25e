#pragma once
// The sale of the touch register as plain functions: the lines in slots 1..99 of Positionen (a slot is free
// while its artikelnummer is empty), their sums, the line actions, the article and customer lookups, the
// quantity a touch key sells, the place of a key on its page, and the touch-key settings.

#include <QHash>
#include <QRect>
#include <QString>
#include <QtGlobal>

#include <array>
#include <memory>
#include <optional>

#include "core/datensaetze.h"
#include "core/zahlenfeld.h"

class Tabelleninhalt;

namespace kasse {

constexpr int Zeilen = 99;         // slots 1..99 of Positionen
constexpr int Tasten = 96;         // touch keys 0..95
constexpr int TastenJeSeite = 32;  // three pages of 4 × 8 keys
constexpr int TitelLaenge = 55;    // a key's caption as an assignment stores it

// What a sale line takes of an article.
struct Artikel {
    QString artikelnummer;
    QString bezeichnung;
    double vk = 0;
    double ek = 0;
    double steuersatz = 0;
    // Why the article cannot be sold as its row stands: its price, purchase price or rate stored as a text
    // that is no number (named with what stands there); empty when it can.
    QString keineZahl{};
    static Artikel aus(const ArtikelSatz& a);
};

// The own articles (infowert2 = 0) the touch keys sell, by number (compared without regard to case; the first
// article of a number counts).
class Artikelliste {
  public:
    // Loads every own article (infowert2 0) into the list, read from the file without the shared array; the
    // first row of a number counts. Throws datenbank::Fehler (the list stays as it was).
    void lade();
    const Artikel* finde(const QString& artikelnummer) const;
    void fuegeHinzu(const Artikel& a);
    int anzahl() const { return int(artikel_.size()); }

  private:
    QHash<QString, Artikel> artikel_;
};

// How adding an article went.
enum class Buchung {
    Erhoeht,    // the article's line took the quantity
    NeueZeile,  // a free slot took the article
    Voll,       // every slot holds another article: nothing changed
    KeineZahl,  // the article's price, purchase price or rate is no number (Artikel::keineZahl): nothing
                // changed
};
// Adds the article with the quantity to the sale (0 counts as 1): the first line of the same number takes
// it, else the first free slot; *platz receives the slot (0 when full).
Buchung BucheArtikel(const Artikel& a, qint16 menge, int* platz = nullptr);

// The sums of the lines as the invoice of the sale stores and prints them (BerechneBelegbetraege, taxable, no
// order discount): net, gross and VAT to the cent, and the purchase value Σ einkaufspreis × menge.
struct Summen {
    double netto = 0;
    double brutto = 0;
    double mwst = 0;
    double einkauf = 0;
};
Summen BerechneSummen();
// A sale whose line or total lies beyond what the amount boxes take (core/wertgrenzen.h), or a line beyond
// the quantity bound: the message naming the box ("Gesamt" of the line, "Summe"); nothing while all lie
// within.
std::optional<QString> Grenzueberschreitung();
// The range of a typed sale price: an amount within the bound, either way.
Zahlbereich Verkaufspreisbereich();
// A sum as its box shows it: "#,##0.00".
QString Betragstext(double betrag);

// The rows of the line list: the slot (hidden "id"), "Artikelnr.", "Artikel", "Menge", "Einzel", "Gesamt";
// the unit price and the line total as the receipt prints them (gross in gross display, BruttoNetto), so that
// the rows sum to the total.
std::shared_ptr<Tabelleninhalt> Zeilenliste();

// The first slot whose dbPosition is the line chosen; 0 when none is (or nothing is chosen).
int PlatzDerZeile(qint16 gewaehltePosition);
// The line actions on a slot (1..99; anything else does nothing).
void LoescheZeile(int platz);
void AendereMenge(int platz, double schritt);
// The unit price of a line as its row shows it ("Einzel"): in gross display the gross unit price its line is
// reckoned from (Bruttoeinzelpreis).
GespeicherteZahl Einzelpreis(int platz);
// The unit price typed for a line as its row shows it: in gross display a gross price, converted once into
// the net price the line stores (NettopreisZumBruttopreis), so that the row and the total show the price
// typed.
void SetzePreis(int platz, double preis);
// Some slot holds an article.
bool HatZeilen();

// The quantity a touch key sells: the number at the start of the text as typed numbers are read ("1.000" a
// thousand, "4x" four); 1 where the text starts with no number or with 0. A quantity is whole pieces of 16
// bits: a number with decimals ("2,5", "1.234,56") or beyond -32768..32767 is refused (nothing), never sold
// as another quantity.
std::optional<qint16> Tastenmenge(const QString& text);
// What the box takes as a key's quantity, for the message that refuses a text.
Zahlbereich Tastenmengenbereich();

// The place of key `taste` (0..95) on the page that starts at `seitenanfang` (0, 32, 64), in twips: 1695
// wide, 795 high (1600 with large keys); four columns from the left positions 6240, 8040, 9840, 11640, eight
// rows from the top 600 + 840 × r. Page 1 fills row by row from the top left; pages 2 and 3 start in the
// bottom row at the columns 0, 3, 2, 1 and go on from the row above upwards, each row from right to left.
QRect TastenLage(int taste, int seitenanfang, bool grosseTasten);

// The customer display: "firma zusatz", "vorname nachname", "strasse postleitzahl ort", each trimmed; the
// first line is left out when empty.
QString Kundenanzeige(const KundeSatz& k);

// The article of a text into the working article (element 50000 of GeladeneArtikel): the article of that
// number; unless the number comes from the pick dialog, then the article of that EAN, then the last article
// whose number, description or EAN contains the text. False (and the working article empty) when none
// matches.
bool SucheArtikel(const QString& text, bool ausAuswahl);

enum class Kundensuche { Gefunden, Keiner, Mehrere };
// The customer of a text into the working customer (element 50000 of GeladeneKunden): the customer of that
// number, else the one customer whose firm, names, address, telephone, e-mail or number contains the text.
// With Keiner or Mehrere the working customer is empty.
Kundensuche SucheKunde(const QString& text);

// The 96 key settings "KasseTouchArtNr" + i and "KasseTouchArtBez" + i into TouchTastenArtikelnummern and
// TouchTastenBezeichnungen (a missing setting keeps the element), and back in one write.
void LeseTasten();
void SpeichereTasten();
// The two settings of key i alone, from element i of both arrays, in one write.
void SpeichereTaste(int i);
// Elements 0..95 of both arrays as they are now (to tell whether the settings need a write).
struct Tastenstand {
    std::array<QString, Tasten> artikelnummern;
    std::array<QString, Tasten> bezeichnungen;
    friend bool operator==(const Tastenstand&, const Tastenstand&) = default;
};
Tastenstand AktuelleTasten();

}  // namespace kasse
