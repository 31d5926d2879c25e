#pragma once
// Every message box, input box and common dialog of the program goes through this layer, so that tests can
// script the answers. The default implementation shows real Qt dialogs; setzeDialoge() replaces it.

#include <QColor>
#include <QFont>
#include <QString>
#include <QStringList>

#include <memory>
#include <optional>
#include <vector>

struct Dateiweg;
class QWidget;

namespace dialoge {

enum class Knoepfe {
    OK,
    OKAbbrechen,
    AbbrechenWiederholenIgnorieren,
    JaNeinAbbrechen,
    JaNein,
    WiederholenAbbrechen
};
enum class Symbol { Keins, Kritisch, Frage, Ausruf, Information };
enum class Antwort { OK, Abbrechen, Abbruch, Wiederholen, Ignorieren, Ja, Nein };

struct Meldung {
    QString text;
    Knoepfe knoepfe = Knoepfe::OK;
    Symbol symbol = Symbol::Keins;
    QString titel;              // empty: the program's name
    int standardKnopf = 0;      // 0 = first button, 1 = second, 2 = third
    QWidget* eltern = nullptr;  // owner window; nullptr: the active window
};

struct Eingabe {
    QString aufforderung;
    QString titel;
    QString vorgabe;
    bool verborgen = false;  // password mode: what is typed is not shown
    QWidget* eltern = nullptr;
};

struct Dateiwahl {
    QString titel;
    QString ordner;     // initial folder
    QString dateiname;  // preset file name
    QString filter;     // Qt filter text, e.g. "Bilder (*.png *.jpg);;Alle Dateien (*)"
    QWidget* eltern = nullptr;
    // The file way the chosen file takes (core/dateiwege.h); nullptr for a file that is neither read nor
    // written (a program to start). The file sweep finds every dialog by it.
    const Dateiweg* weg = nullptr;
};

// The printer dialog: the printer (empty: the default printer), the copies and, when the user prints to a
// file, that file.
struct Druckerwahl {
    QString titel;
    QString drucker;
    qint16 kopien = 1;
    QString ausgabedatei;
    QWidget* eltern = nullptr;
};

// The answers a message box offers, in the order of its buttons.
std::vector<Antwort> antworten(Knoepfe k);
// The answer given when the box is closed without choosing (Escape): the cancelling button, "Nein" for
// Ja/Nein, "Abbruch" for Abbruch/Wiederholen/Ignorieren, "OK" for a single button.
Antwort abbruchAntwort(Knoepfe k);
// The German caption of the button for an answer ("OK", "Abbrechen", "Abbruch", "Wiederholen", ...).
QString knopfText(Antwort a);

class Dialoge {
  public:
    virtual ~Dialoge() = default;
    virtual Antwort meldung(const Meldung& m) = 0;
    // The typed text, or nothing when cancelled.
    virtual std::optional<QString> eingabe(const Eingabe& e) = 0;
    // Chosen path, or "" when cancelled.
    virtual QString dateiOeffnen(const Dateiwahl& w) = 0;
    virtual QString dateiSpeichern(const Dateiwahl& w) = 0;
    // Chosen folder without final separator, or "" when cancelled.
    virtual QString ordnerWaehlen(const QString& titel, const QString& startordner) = 0;
    virtual std::optional<QFont> schriftWaehlen(const QFont& vorgabe, const QString& titel) = 0;
    // The colour dialog, preset with vorgabe; nothing when cancelled.
    virtual std::optional<QColor> farbeWaehlen(const QColor& vorgabe, const QString& titel) = 0;
    // Names of the installed printers, and the default printer ("" when none).
    virtual QStringList drucker() = 0;
    virtual QString standardDrucker() = 0;
    // The printer dialog, preset with vorgabe; the choice, or nothing when cancelled.
    virtual std::optional<Druckerwahl> druckerWaehlen(const Druckerwahl& vorgabe) = 0;
};

// The active implementation (the Qt one unless replaced).
Dialoge& aktiv();
// Replaces the active implementation; nullptr restores the Qt one. Returns the previous replacement.
std::unique_ptr<Dialoge> setzeDialoge(std::unique_ptr<Dialoge> neu);

// One cause, one message. The program's application object reports each action of the user: an event the
// event loop hands over from its top, and within it each press of a key or of a mouse button outside a
// message box. While one runs, a message with the one button "OK" whose text the action has told already is
// not shown again: a window and the windows under it that fail to load for one reason tell it once. Outside
// an action (the program starting, a call from outside the event loop) every message shows.
void beginneVorgang();
// No action runs any more: every message shows until the next begins.
void beendeVorgang();

// How many message boxes the program has called up since it started (one told already in the running action
// and not shown again counts too): a step that must know whether it said something compares two counts.
quint64 meldungszaehler();

// Short forms.
Antwort meldung(const QString& text, Knoepfe k = Knoepfe::OK, Symbol s = Symbol::Keins,
                const QString& titel = {});
std::optional<QString> eingabe(const QString& aufforderung, const QString& titel = {},
                               const QString& vorgabe = {}, bool verborgen = false);

// A window is never opened inside itself: a nested road to a window that is open already tells the user so
// with this message (titled with the window's name) and leaves the open window as it is.
void meldeFensterOffen(const QString& fenstername);

// The application title, shown when a message names no title of its own.
inline const QString& programmname() {
    static const QString n = QStringLiteral("Deduziz");
    return n;
}

}  // namespace dialoge
