#pragma once
// The company overview panel Frame1 of the main window: built by overview/ through the opener
// ErstelleFirmenuebersicht (core/fenster.h), carried and placed by the main window, which calls it from its
// buttons "Firmenübersicht" and "Mahnwesen". The panel lays out its own controls.

#include <QFrame>
#include <QPoint>
#include <QString>

#include <functional>

// What the panel asks of the main window that carries it. An entry left empty does nothing.
struct Hauptformdienste {
    // AlleButtonsEin: the four view buttons enabled, the web panel collapsed.
    std::function<void()> alleButtonsEin;
    // Enables or disables a view button of the main window ("Command1", "Command11").
    std::function<void(const QString& knopf, bool an)> aktiviereKnopf;
    // Empties the text of the sort box Combo3.
    std::function<void()> leereSortierbox;
    // Several rows of the main list ListView1 may be selected, or one only.
    std::function<void(bool mehrere)> setzeMehrfachauswahl;
    // Enables or disables the items of the document menu that act on the selected document (auftragmenue 1,
    // 2, 4 to 9 and 11).
    std::function<void(bool an)> aktiviereBelegmenue;
    // Pops up the document menu dummy6 at a point of the screen.
    std::function<void(const QPoint& global)> zeigeBelegmenue;
    // Width in twips of the panel's left column whose upper part the main window's view buttons take (they
    // stay over the panel); the title band and the chart keep right of it. 0: the panel has no such column.
    int linkeSpalte = 0;
    // Height in twips, from the panel's top, of what the view buttons take of that column.
    int linkeSpalteHoehe = 0;
};

// A document a list has chosen: its number and kind name (both empty: none).
struct Belegwahl {
    QString nummer, art;
};

class Uebersichtsbereich : public QFrame {
  public:
    using QFrame::QFrame;
    // The document of the row the panel's list has chosen, while it lists documents; none otherwise. While
    // the panel shows, the main window's document actions act on it.
    virtual Belegwahl gewaehlterBeleg() const { return {}; }
    // "Firmenübersicht" (Command11): the panel with the incoming orders of the current year.
    virtual void Command11_Click() = 0;
    // "Mahnwesen" (Command8): the panel on the open receivables.
    virtual void Command8_Click() = 0;
    // Called after the main window placed the panel and the controls it names: the panel places what
    // depends on its state (a chart that shows nothing gives its room to the list).
    virtual void ordneAn() {}
};
