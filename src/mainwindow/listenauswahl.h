#pragma once
// What a click, a key or a right click in the main list means, as plain functions: the marked documents, the
// XML address block and the info box texts of a selected row, the conversion targets by kind and the rules of
// the search box. The window reads its controls, calls these and shows the result.

#include <QString>
#include <QStringList>

#include <array>
#include <optional>

struct ZavevozSatz;

// Most documents the list marks at once (elements 1 … 200 of the marked arrays).
inline constexpr int MaxMarkierteBelege = 200;

// Fills MarkierteZavevozsnummern and MarkierteBelegarten from element 1 with the numbers and kind names of
// the marked rows in list order (at most 200; every other element empty). Returns how many were taken.
int MarkiereBelege(const QStringList& nummern, const QStringList& arten);

// "<xml><firma>…</firma>…<auftragsnummer>…</auftragsnummer></xml>" on one line; "&", "<", ">", '"' and "'" in
// the values are written as XML entities, so that a reader of the block gets the values back unchanged.
QString AdressblockXmlFuer(const ZavevozSatz& beleg);

// The info box of a selected document: company and addition, first name and surname, street with postcode
// and town, phone and e-mail (lines joined by CR LF, the last without one).
QString BelegInfotext(const ZavevozSatz& beleg);

// The cells of a customer row the info box shows.
struct Kundenzeileninhalt {
    QString firma, zusatz, name, vorname, strasse, plz, ort, telefon, email;
};
// The info box of a selected customer: company line and name line only when they hold more than blanks.
QString KundenInfotext(const Kundenzeileninhalt& zeile);

// Which of the five entries of "Deduziz weiterführen" ("In Rechnung", "In Gutschrift", "In Lieferschein",
// "In Zavevozsbestätigung", "In Bestellung (beim Lieferanten)") a document of that kind name may use;
// nothing for a text that names no kind.
std::optional<std::array<bool, 5>> Weiterfuehrungsziele(const QString& art);

// The search box's text without apostrophes and double quotes.
QString OhneAnfuehrungszeichen(const QString& text);

// What a released key in the search box does with the list.
enum class Suchschritt {
    Nichts,
    LeerenUndNeuaufbau,  // Esc: box emptied, full list; the list is shown without a search
    NeuaufbauOhneSuche,  // the box was emptied: the full list once
    Suchen,              // Enter with more than two characters
};
// taste: Qt key code; text: the cleaned box text; listeOhneSuche: the list was last built without a search.
Suchschritt SuchschrittFuer(int taste, const QString& text, bool listeOhneSuche);
