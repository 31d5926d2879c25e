#pragma once
// The formatting tools of an article's web text (a rich-text box): each change applies to the selection, or
// without one to what is typed next.

#include <QString>

class QTextCursor;
namespace htmltext {
class Reichtextfeld;
}

namespace webtext {

enum class Auszeichnung { Fett, Kursiv, Unterstrichen };

// True when every character of the selection carries the mark (without a selection: the typing format).
bool GanzAusgezeichnet(const QTextCursor& cursor, Auszeichnung auszeichnung);
// Switches the mark: on when the selection is not entirely marked, else off.
void Schalte(htmltext::Reichtextfeld* feld, Auszeichnung auszeichnung);
// The font of the selection; an empty name changes nothing.
void SetzeSchriftart(htmltext::Reichtextfeld* feld, const QString& name);
// The size in points of the selection; a text that is no positive number changes nothing.
void SetzeSchriftgroesse(htmltext::Reichtextfeld* feld, const QString& groesse);
// The whole text becomes plain text, all of it selected, in "Verdana" 9.
void LoescheFormatierung(htmltext::Reichtextfeld* feld);
// Inserts "Lieferumfang:" and two bullet lines at the cursor and gives the box the focus.
void FuegeAufzaehlungEin(htmltext::Reichtextfeld* feld);
// The web text becomes the plain additional text, unless that is empty.
void UebernimmArtikeltext(htmltext::Reichtextfeld* feld, const QString& zusatztext);

}  // namespace webtext
