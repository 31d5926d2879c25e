/*
 * Serves the designer's element list straight from the loaded template. Each row r reads element r
 * + 1 of GeladeneFormularelemente whenever a view asks for a cell, so nothing is cached. The owner
 * announces changes through neuAufbauen for all rows or zeileGeaendert for one row. A tick in the
 * check column is only passed on as haken; the box shows the new state once the element's aktiv
 * has changed and its row has been announced.
 */
#include "output/formularelementliste.h"

#include <QColor>
#include <QFont>
#include <QGuiApplication>

#include "core/programmzustand.h"
#include "output/formulardesigner.h"
#include "platform/druck.h"

namespace {

// Rows 0..99 read entries 1..100; rowCount gives at most 100 rows, which keeps zeile in that
// range.
const FormularelementSatz& elementDerZeile(int zeile) {
    return zustand().GeladeneFormularelemente[static_cast<std::size_t>(zeile + 1)];
}

// Art 1 and 3 carry no font, so their font and alignment cells stay empty and their position cell
// gets no colour or bold.
bool mitSchrift(const FormularelementSatz& e) {
    return e.art != 1 && e.art != 3;
}

}  // namespace

const int Elementlistenmodell::Spaltenbreiten[6] = {600, 450, 1500, 1250, 1000, 400};

Elementlistenmodell::Elementlistenmodell(QObject* eltern) : QAbstractTableModel(eltern) {}

void Elementlistenmodell::neuAufbauen(bool leer) {
    // Between the begin and end of the reset, views drop every index, so switching leer makes them
    // ask again for the counts and each cell.
    beginResetModel();
    leer_ = leer;
    endResetModel();
}

void Elementlistenmodell::zeileGeaendert(int nummer) {
    // An empty list or a number outside 1..100 would name a row that does not exist, so nothing is
    // emitted.
    if (leer_ || nummer < 1 || nummer > 100) return;
    emit dataChanged(index(nummer - 1, 0), index(nummer - 1, columnCount() - 1));
}

int Elementlistenmodell::rowCount(const QModelIndex& eltern) const {
    return eltern.isValid() || leer_ ? 0 : 100;
}

int Elementlistenmodell::columnCount(const QModelIndex& eltern) const {
    return eltern.isValid() || leer_ ? 0 : 6;
}

QVariant Elementlistenmodell::data(const QModelIndex& index, int rolle) const {
    if (!index.isValid() || leer_) return {};
    const FormularelementSatz& e = elementDerZeile(index.row());
    const int spalte = index.column();
    if (rolle == Qt::DisplayRole || rolle == Qt::ToolTipRole) {
        switch (spalte) {
            case 0:
                return QString::number(index.row() + 1);
            case 1:
                return Artkuerzel(e.art);
            case 2:
                return Positionsspalte(e);
            case 3:
                return e.inhalt;
            case 4:
                return mitSchrift(e) ? Schriftspalte(e) : QString();
            case 5:
                return mitSchrift(e) ? Ausrichtungskuerzel(e.ausrichtung) : QString();
        }
        return {};
    }
    // The check state is read from aktiv on every call, so it follows the template and not the
    // clicks.
    if (rolle == Qt::CheckStateRole && spalte == 0) return e.aktiv == 1 ? Qt::Checked : Qt::Unchecked;
    if (spalte == 2 && mitSchrift(e)) {
        if (rolle == Qt::ForegroundRole) return druck::OleFarbe(e.farbe);
        // Schriftstil 1 and 3 count as bold here; the application font with bold set is returned,
        // and every other style gets no font role.
        if (rolle == Qt::FontRole && (e.schriftstil == 1 || e.schriftstil == 3)) {
            QFont f = QGuiApplication::font();
            f.setBold(true);
            return f;
        }
    }
    return {};
}

QVariant Elementlistenmodell::headerData(int abschnitt, Qt::Orientation richtung, int rolle) const {
    static const char* const titel[] = {"ID", "Art", "Position", "Inhalt", "Font", "Ausrichtung"};
    if (richtung != Qt::Horizontal || abschnitt < 0 || abschnitt >= 6 || leer_) return {};
    if (rolle == Qt::DisplayRole || rolle == Qt::ToolTipRole) return QString::fromLatin1(titel[abschnitt]);
    return {};
}

Qt::ItemFlags Elementlistenmodell::flags(const QModelIndex& index) const {
    if (!index.isValid()) return Qt::NoItemFlags;
    Qt::ItemFlags f = Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemNeverHasChildren;
    if (index.column() == 0) f |= Qt::ItemIsUserCheckable;
    return f;
}

// The value is ignored: only a check-state change in column 0 emits haken with the element number
// (row 5 gives 6). It returns true without touching the element.
bool Elementlistenmodell::setData(const QModelIndex& index, const QVariant&, int rolle) {
    if (!index.isValid() || leer_ || rolle != Qt::CheckStateRole || index.column() != 0) return false;
    emit haken(index.row() + 1);
    return true;
}
