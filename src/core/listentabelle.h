#pragma once
// The contents of a list as it is shown: column captions with their widths and the rows' texts, handed to the
// list report (DruckeListView) and the list CSV export (ExportiereListViewCSV) by every window that lists
// something. Widths count only in proportion to each other (twips or pixels alike).

#include <QString>
#include <QStringList>

#include <vector>

class QAbstractItemModel;
class QHeaderView;

struct Tabellenspalte {
    QString titel;
    double breite = 0;
    // In the list report: the texts right-aligned and never cut (amounts), or wrapped onto further lines of
    // their row instead of cut at the column's edge (codes and links that must print whole).
    bool rechtsbuendig = false;
    bool umbrechen = false;
    friend bool operator==(const Tabellenspalte&, const Tabellenspalte&) = default;
};

// How the list CSV export writes the fields.
enum class Csvform {
    // For a spreadsheet: a field holding ";", a double quote or a line break is quoted, a text a spreadsheet
    // would run as a formula gets a leading apostrophe.
    Tabellenkalkulation,
    // For another program's import (the accounting program): every text as it is, no quoting, no apostrophe;
    // a ";" becomes "," and a line break a blank, so that no field shifts a column. The export tells the user
    // which fields it changed.
    Fremdprogramm,
};

struct Listentabelle {
    std::vector<Tabellenspalte> spalten;
    // One entry per row: the texts of the columns in column order (the first column's text first).
    std::vector<QStringList> zeilen;
    Csvform form = Csvform::Tabellenkalkulation;
    friend bool operator==(const Listentabelle&, const Listentabelle&) = default;
};

// A list view's contents: captions and display texts of the model's top-level rows, widths from the header
// (a hidden column counts 0; without header every column counts 1).
Listentabelle ListentabelleAus(const QAbstractItemModel& modell, const QHeaderView* kopf = nullptr);
