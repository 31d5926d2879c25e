#pragma once
// A box's value is read and checked from its text when it is used — a save, a page step, a calculation, a
// close — whichever way the box was left or not left. The rules every window keeps, in one place (the
// application object installs them, InstalliereEingabeabschluss):
// - A drop into a box that has not the focus gives it the focus first: what was dropped is an edit of the box
//   being edited, as typed text is, taken and checked when the box is left or used.
// - A press on a button, one that takes the focus on a click or one that does not (a picture button), leaves
//   the box being edited in its window first, as a click on a button that takes the focus does: the box's own
//   rules run (the date reader, the range of a number box, what the window stores when a box is left). A box
//   that refuses its text says why, shows its value again and keeps the focus; the button does not act.
// - A close of a window that stores typed values (its Schliessregel) — Escape, the close box, Alt+F4, a
//   "Schließen" that closes — leaves the box being edited first; a typed change that is not stored then asks
//   whether to save it, drop it or stay in the window.
// - Text enters a box in its composed Unicode form (NFC): a letter typed, pasted or dropped as a base letter
//   and a combining mark ("u" + U+0308, as macOS, PDFs and web forms give it) is the one letter ("ü") in the
//   box, and the box's edit signal says so last (NachEreignis, after the edit's own signals).
// The uses read their boxes themselves as well (Datumsfeld::pruefe, LiesZahlfeld), so that a road that
// presses no button (a program's click, a shortcut) takes the text the same way.

#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>

#include <functional>

class QAbstractButton;
class QWidget;

// Whether the control is a box a user types into: a line edit (a date box too), an editable combo box, a spin
// box, a text box; not read-only.
bool IstEingabefeld(const QWidget* feld);

// The box being edited in `fenster` (the focused one, when it is a box of that window); nullptr when none.
QWidget* BearbeiteteEingabe(const QWidget* fenster);

// The box being edited in `fenster` is left now, as a click elsewhere leaves it, and its rules run; `ziel`
// takes the focus (a button pressed), else nothing of the window has it. False when the box refused its text:
// it said why, shows its value again and has the focus again.
bool VerlasseEingabe(QWidget* fenster, QWidget* ziel = nullptr);

// What a window that stores typed values does when it is closed with a typed change not stored: one per
// window, its child, watching the window's closes (the close box, Alt+F4, a close() of the program's such as
// a "Schließen", Escape). A dialog's own accept() and reject() ("Abbrechen", the save) close without it.
class Schliessregel : public QObject {
  public:
    // The window's save: true when it stored (a save that closes the window closes it).
    using Speichern = std::function<bool()>;

    // Every edit of the user in a box, a check box, an option or a switch of the window is a change until the
    // window shows again or says gespeichert() (after a save that leaves it open), but in the controls named
    // in `ohne` or lying in one named there (boxes that store each edit at once, when left, or nothing).
    Schliessregel(QWidget* fenster, Speichern speichere, const QStringList& ohne = {});
    // The window tells what is not stored.
    Schliessregel(QWidget* fenster, Speichern speichere, std::function<bool()> ungespeichert);
    static Schliessregel* von(const QWidget* fenster);

    // What the boxes show is stored (after loading, after a save).
    void gespeichert() { geaendert_ = false; }
    // A change that is no edit of a box (a row added or deleted by a button).
    void geaendert() { geaendert_ = true; }
    // While `bleibt` holds, Escape acts in the window instead of closing it (a hit list shown closes).
    void setzeEscapeBleibt(std::function<bool()> bleibt) { escapeBleibt_ = std::move(bleibt); }
    bool ungespeichert() const;

    // A button of the window that closes it ("Abbrechen", "Schließen"): its click is a close as Escape's and
    // the close box's, which asks with a typed change not stored.
    void schliesstMit(QAbstractButton* knopf);
    // Whether the button closes its window through its window's rule.
    static bool schliesstNachRegel(const QAbstractButton* knopf);

    // The close road: leaves the box being edited; with a change not stored, asks. True when the window may
    // close now (nothing to keep, the change dropped, or stored by a save that left the window open); false
    // when it stays (a box refused, the user chose to stay, the save refused) or its save closed it already.
    bool darfSchliessen();
    // Before an action that leaves the window's work behind (a switch to another company): the same
    // question. True when the action may go on: nothing to keep, the change stored by a save that left the
    // window open, or dropped ("Nein": `verwerfen` shows the stored values again).
    bool darfHandeln(const std::function<void()>& verwerfen);

    // The question's text (the sweeps answer it by a part of it).
    static QString Fragetext();

    bool eventFilter(QObject* objekt, QEvent* ereignis) override;

  private:
    Schliessregel(QWidget* fenster);
    void beobachte(const QStringList& ohne);
    bool frage(const std::function<void()>& verwerfen);

    QWidget* fenster_;
    Speichern speichere_;
    std::function<bool()> ungespeichert_;
    std::function<bool()> escapeBleibt_;
    bool geaendert_ = false;
    bool schliesst_ = false;
};

// Installs the rule of drops on the application object (once, right after it is made).
void InstalliereEingabeabschluss();
// The rule of buttons, which must act before the application hands a press on (the window system's focus
// comes with it): the application object calls it with every event first. True when the event goes no
// further (the press of a button a refusing box stopped, and its release).
bool VorEreignis(QObject* empfaenger, QEvent* ereignis);
// The application object's step after an event was handled: a key, an input method's text, a drop or a click
// (a paste from a context menu) that left a box with a decomposed letter leaves it composed, and the box's
// edit signal tells the composed text after the edit's own.
void NachEreignis(QObject* empfaenger, QEvent* ereignis);
// The events after which NachEreignis looks: a key, an input method's text, a drop, a mouse button released.
bool IstEingabeereignis(const QEvent* ereignis);
