#pragma once
// What a number box takes, named once where the box is built, and the one way a box's text is read by it:
// the number reader (DeutscheZahl) reads the text; a text that is no number, lies outside the range or has
// more decimals than the box keeps is refused with a message naming the box and what it takes, and nothing
// is stored. "0,004" in an amount box of cents, "150" in a box of percent, "1.000" in a VAT rate are refused,
// never stored as another value.

#include <QString>
#include <QStringView>

#include <functional>
#include <limits>
#include <optional>

class QWidget;

struct Zahlbereich {
    double von = -std::numeric_limits<double>::max();
    double bis = std::numeric_limits<double>::max();
    // Decimals kept: 2 for amounts to the cent, 0 for whole numbers; a text with more is refused.
    int stellen = 15;
    // What the box holds, for the message ("Prozent", "Beträge", "Mengen"); "Zahlen" when empty.
    QString was = {};
};

// Boxes of the common kinds.
Zahlbereich Prozentbereich();                  // 0 to 100
Zahlbereich Steuersatzbereich();               // 0 to 100, two decimals
Zahlbereich Betragsbereich(double von = 0.0);  // von to HoechsterBetrag (999.999.999,99), to the cent
Zahlbereich Ganzzahlbereich(double von, double bis);

// Names the range of a box (a line edit, or an editable combo box). Called once where the box is built.
void SetzeZahlbereich(QWidget* feld, const Zahlbereich& bereich);
// The range named for the box; nothing for a box that has none.
std::optional<Zahlbereich> ZahlbereichVon(const QWidget* feld);

// The number a text is in the range, or nothing (no number, outside, too many decimals).
std::optional<double> ZahlImBereich(QStringView text, const Zahlbereich& bereich);
// The message that names the box and what it takes:
// Im Feld „Rabatt“ steht „150“. Das Feld nimmt Prozent von 0 bis 100 mit höchstens 2 Nachkommastellen.
QString Bereichsmeldung(const QString& feld, const QString& text, const Zahlbereich& bereich);
// What the box takes, as the message says it: "Prozent von 0 bis 100 mit höchstens 2 Nachkommastellen".
QString Bereichstext(const Zahlbereich& bereich);

// Reads the box by its range (the box must have one): its number, or, for a text it refuses, the message
// (titled with the window's title) and nothing.
std::optional<double> LiesZahlfeld(QWidget* feld);
// The same without a message.
std::optional<double> ZahlfeldWert(const QWidget* feld);
// A box that stores each edit at once: the number when its text reads within the range; nothing while the
// text can still become a number by typing on ("-", "7,"); any other text (outside the range, too many
// decimals, no number) is refused: the box shows `gespeichert` again and the message names it. From its first
// edit on the box shows what it stores again when it is left with another text (below), unless the window
// named what it stores itself.
std::optional<double> NimmZahlfeldEingabe(QWidget* feld, const QString& gespeichert);

// A box that stores each edit at once (NimmZahlfeldEingabe) shows the stored value (`gespeichert`, read when
// the box is left) again when it is left with a text that is not a number in its range: an emptied box
// silently, a text that stays no number ("-", "abc") or lies outside with the message naming the box. Never
// an empty box over a value that stays stored. `ZeigeGespeichertesZahlfeld` does the same for a box the
// window's save reads while it may still hold the focus; false when the box showed another text.
void ZeigeGespeichertBeimVerlassen(QWidget* feld, std::function<QString()> gespeichert);
// Whether the box is watched so (every box that stores each edit is, from its first NimmZahlfeldEingabe on).
bool ZeigtGespeichertBeimVerlassen(const QWidget* feld);
bool ZeigeGespeichertesZahlfeld(QWidget* feld, const QString& gespeichert);

// The message of the box for a text it refused (a box that checks each edit and already shows its value
// again).
void MeldeZahlfeld(QWidget* feld, const QString& text);
