#pragma once
// Small controls of the windows where Qt's own differ from what the windows need: a combo box with a free
// text portion (as the original's drop-down combos), buttons and check boxes whose captions wrap, the status
// bar with numbered panels sized in twips, and the painted bands and frames of a window's background.

#include <QCheckBox>
#include <QColor>
#include <QComboBox>
#include <QLabel>
#include <QPixmap>
#include <QStatusBar>
#include <QStringList>
#include <QToolButton>
#include <QWidget>

#include <vector>

#include "platform/textdokument.h"

class QKeyEvent;
class QListWidget;

// A combo box whose text need not be one of its entries. geklickt(): an entry was chosen (from the list or
// with the arrow keys); bearbeitet(): the user's typing changed its text (the one rule of
// core/eingaberegel.h: a key that types nothing is no edit; Enter and other keys that act are named by the
// window with BeiTaste). The keyboard gives an editable combo box's keys to the box, which hands them to its
// text field directly (past any event filter on the text field): the box's own handling is where keys are
// judged. With nurAuswahl the box takes no typed text and no arrow keys: its text changes only by choosing
// from the opened list (F4, Alt+Down, a click). A text longer than the box ends in "…" while the user is not
// in it, its tool tip whole.
class Kombinationsfeld : public QComboBox {
    Q_OBJECT
  public:
    explicit Kombinationsfeld(QWidget* eltern = nullptr);

    QString text() const { return currentText(); }
    // Any text, also one that is no entry, shown from its start; no signal.
    void setzeText(const QString& text);
    // Place of the entry equal to the text; -1 when there is none.
    int listenindex() const;
    void setzeNurAuswahl(bool nurAuswahl);
    bool nurAuswahl() const { return nurAuswahl_; }

  signals:
    void geklickt();
    void bearbeitet();

  protected:
    bool eventFilter(QObject* objekt, QEvent* ereignis) override;
    void keyPressEvent(QKeyEvent* ereignis) override;
    // Its text field and its list say the box's name (given or from its label) to a screen reader.
    void showEvent(QShowEvent* ereignis) override;

  private:
    // Whether the box takes the key (false: it is swallowed; F4 and Alt+Down open the list).
    bool nimmtTaste(QKeyEvent* e);
    bool nurAuswahl_ = false;
};

// A one-line label that ends its text in "…" where the label is too short for it; its text, its tooltip
// (then) and what a screen reader says stay whole.
class Kurzzeile : public QLabel {
    Q_OBJECT
  public:
    explicit Kurzzeile(QWidget* eltern = nullptr) : QLabel(eltern) {}
    bool gekuerzt() const;

  protected:
    void paintEvent(QPaintEvent*) override;
    bool event(QEvent* ereignis) override;
};

// A read-only text box of short lines (an address, a record's details): each line shows on one line of the
// box, ending in "…" where the box is too narrow for it, instead of wrapping onto a line out of view; its
// text (copied, read by a screen reader) stays whole, and so does its tool tip where a line is shortened.
// With setzeKurzzeilen(false) it is a plain text box whose lines wrap (free texts).
class Kurzzeilenfeld : public htmltext::Reichtextfeld {
    Q_OBJECT
  public:
    explicit Kurzzeilenfeld(QWidget* eltern = nullptr);
    void setzeKurzzeilen(bool an);
    bool kurzzeilen() const { return kurz_; }
    // The lines as the box shows them ("…" at the end of a shortened one).
    QStringList gezeigteZeilen() const;

  protected:
    void paintEvent(QPaintEvent* ereignis) override;
    bool viewportEvent(QEvent* ereignis) override;

  private:
    // The room of a line; the end of a text longer than it is cut off with "…".
    int zeilenraum() const;
    bool kurz_ = true;
};

// A tool button with its picture above a caption that wraps onto a second line.
class Werkzeugknopf : public QToolButton {
    Q_OBJECT
  public:
    explicit Werkzeugknopf(QWidget* eltern = nullptr);

  protected:
    void paintEvent(QPaintEvent*) override;
};

// A check box whose caption wraps; a click on the caption toggles it too.
class Umbruchschalter : public QCheckBox {
    Q_OBJECT
  public:
    explicit Umbruchschalter(const QString& text, QWidget* eltern = nullptr);

  protected:
    void paintEvent(QPaintEvent*) override;
    bool hitButton(const QPoint& punkt) const override { return rect().contains(punkt); }
};

// The status bar: numbered panels from 1, each a fixed width in twips or sized to its contents.
class Statusleiste : public QStatusBar {
    Q_OBJECT
  public:
    Statusleiste(int panels, QWidget* eltern = nullptr);
    QLabel* panel(int nummer) const;
    int panels() const { return int(panels_.size()); }
    // The panel's width; a longer text widens it. 0: sized to its contents.
    void setzeBreite(int nummer, int twips);
    int breite(int nummer) const;  // the width set, in twips (0: sized to its contents)

  private:
    std::vector<QLabel*> panels_;
    std::vector<int> breiten_;  // twips as set
};

// A painted part of a window's background: a filled area, a gradient band, a frame, or a picture.
class Band : public QWidget {
    Q_OBJECT
  public:
    enum class Art { Flaeche, Verlauf, Rahmen, Bild };
    Band(Art art, QColor farbe, QColor farbe2 = {}, QWidget* eltern = nullptr);
    void setzeBild(const QPixmap& bild) {
        bild_ = bild;
        update();
    }

  protected:
    void paintEvent(QPaintEvent*) override;

  private:
    Art art_;
    QColor farbe_, farbe2_;
    QPixmap bild_;
};

// Each entry of a plain list gets its shown text as its tooltip (the text before a key kept out of view
// beyond a run of spaces), so that a name longer than the list can still be read whole.
void SetzeEintragstooltips(QListWidget* liste);
