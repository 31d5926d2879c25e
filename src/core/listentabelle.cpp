/*
 * Copies a model's top-level rows into a Listentabelle: first each column's caption and width,
 * taken from the header, then every row's display texts, cell by cell in column order.
 */
#include "core/listentabelle.h"

#include <QAbstractItemModel>
#include <QHeaderView>

Listentabelle ListentabelleAus(const QAbstractItemModel& modell, const QHeaderView* kopf) {
    Listentabelle l;
    const int spalten = modell.columnCount();
    const int zeilen = modell.rowCount();
    l.spalten.reserve(static_cast<std::size_t>(spalten));
    for (int c = 0; c < spalten; ++c) {
        Tabellenspalte s;
        s.titel = modell.headerData(c, Qt::Horizontal, Qt::DisplayRole).toString();
        // A hidden section counts 0. Without a header every column counts 1, so three columns
        // share the width equally.
        s.breite = kopf ? (kopf->isSectionHidden(c) ? 0 : kopf->sectionSize(c)) : 1;
        l.spalten.push_back(s);
    }
    l.zeilen.reserve(static_cast<std::size_t>(zeilen));
    for (int r = 0; r < zeilen; ++r) {
        QStringList texte;
        texte.reserve(spalten);
        for (int c = 0; c < spalten; ++c) texte << modell.index(r, c).data(Qt::DisplayRole).toString();
        l.zeilen.push_back(std::move(texte));
    }
    return l;
}
