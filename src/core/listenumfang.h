#pragma once
// How much of a selection a list load holds, and the one notice of a list that holds less.
//
// A record array with a working element (customers and articles: 50000, documents: 100000) holds one row
// less than that element: its loader stops there, never writes the working element, counts the rows it left
// and returns both numbers. A window that shows such a list says, when it is cut, how many rows matched, how
// many it shows and how to narrow it (ZeigeListengrenze, with the list's entry in core/dateiwege.h). Exports,
// prints, picks, quick keys and searches never read a cut list: they read the files (LiesKunden,
// LiesArtikel, LiesAuftraege). Arrays without a working element grow with their rows and are never cut.

#include <QString>
#include <QtGlobal>

class QLabel;
class QWidget;
struct Listengrenze;

struct Listenumfang {
    qint64 geladen = 0;   // rows the list holds
    qint64 gefunden = 0;  // rows the selection matches (geladen when the list holds them all)
    bool gekuerzt() const { return gefunden > geladen; }
    friend bool operator==(const Listenumfang&, const Listenumfang&) = default;
};

// "Es wurden 100001 Kunden gefunden, gezeigt werden nur 49999. <how to narrow>" ("" when nothing is cut).
QString Listengrenzentext(const Listengrenze& grenze, const Listenumfang& umfang);

// The notice in a label under or above a list: shown with the text when the list is cut, hidden otherwise.
void ZeigeListengrenze(QLabel* hinweis, const Listengrenze& grenze, const Listenumfang& umfang);
// A hidden label for that notice (word-wrapped, in the colour of a warning), named "Listengrenze" for a
// screen reader and the tests.
QLabel* NeuerListengrenzhinweis(QWidget* eltern);
