#pragma once
// The formatting tools of an article's web text (a rich-text box): each change applies to the selection, or
// without one to what is typed next.

#include <QString>

class QTextCursor;
class QTextEdit;

namespace webtext {

enum class Auszeichnung { Fett, Kursiv, Unterstrichen };

// True when every character of the selection carries the mark (without a selection: the typing format).
bool GanzAusgezeichnet(const QTextCursor& cursor, Auszeichnung auszeichnung);
// Switches the mark: on when the selection is not entirely marked, else off.
void Schalte(QTextEdit* feld, Auszeichnung auszeichnung);
// The font of the selection; an empty name changes nothing.
void SetzeSchriftart(QTextEdit* feld, const QString& name);
// The size in points of the selection; a text that is no positive number changes nothing.
void SetzeSchriftgroesse(QTextEdit* feld, const QString& groesse);
// The whole text becomes plain text, all of it selected, in "Verdana" 9.
void LoescheFormatierung(QTextEdit* feld);
// Inserts "Lieferumfang:" and two bullet lines at the cursor and gives the box the focus.
void FuegeAufzaehlungEin(QTextEdit* feld);
// The web text becomes the plain additional text, unless that is empty.
void UebernimmArtikeltext(QTextEdit* feld, const QString& zusatztext);

}  // namespace webtext
