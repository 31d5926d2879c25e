#include "core/listenwahl.h"

#include <QAbstractItemModel>
#include <QAbstractItemView>
#include <QFocusEvent>
#include <QItemSelectionModel>
#include <QMouseEvent>
#include <QTimer>
#include <QTreeView>

#include <algorithm>

Listenwahl* Listenwahl::von(QAbstractItemView* liste) {
    if (!liste) return nullptr;
    auto* w = liste->findChild<Listenwahl*>(QString(), Qt::FindDirectChildrenOnly);
    if (!w) w = new Listenwahl(liste);
    w->verbinde();
    return w;
}

Listenwahl::Listenwahl(QAbstractItemView* liste) : QObject(liste), liste_(liste) {
    // Enter and a double-click: only on the row that is chosen (Enter on a row whose mark was taken away
    // does nothing).
    connect(liste_, &QAbstractItemView::activated, this, [this](const QModelIndex& i) {
        pruefe();
        const int z = zeile();
        if (i.isValid() && z >= 0 && i.row() == z) emit ausgeloest(z);
    });
    connect(liste_, &QAbstractItemView::clicked, this, [this](const QModelIndex& i) {
        pruefe();
        const int z = zeile();
        if (i.isValid() && z >= 0 && i.row() == z && i.parent() == liste_->rootIndex()) emit angeklickt(z);
    });
    liste_->installEventFilter(this);
    liste_->viewport()->installEventFilter(this);
    verbinde();
    // What is chosen already is no change.
    gemeldet_ = zeile();
    markiert_ = zeilen();
    if (gemeldet_ >= 0) gewaehlt_ = liste_->model()->index(gemeldet_, 0, liste_->rootIndex());
}

void Listenwahl::verbinde() {
    if (QWidget* fenster = liste_->window(); fenster != fenster_) {
        if (fenster_) fenster_->removeEventFilter(this);
        fenster_ = fenster;
        fenster_->installEventFilter(this);
        fensterAktiv_ = fenster_->isActiveWindow();
    }
    QItemSelectionModel* auswahl = liste_->selectionModel();
    QAbstractItemModel* modell = liste_->model();
    if (auswahl != auswahl_) {
        if (auswahl_) disconnect(auswahl_, nullptr, this, nullptr);
        auswahl_ = auswahl;
        if (auswahl) {
            connect(auswahl, &QItemSelectionModel::currentRowChanged, this, &Listenwahl::aktuellGewechselt);
            connect(auswahl, &QItemSelectionModel::selectionChanged, this, &Listenwahl::pruefe);
        }
    }
    if (modell != modell_) {
        if (modell_) disconnect(modell_, nullptr, this, nullptr);
        modell_ = modell;
        if (modell) {
            // A rebuild clears the selection without a signal of its own; rows that go or come move the
            // chosen row or take it away.
            connect(modell, &QAbstractItemModel::modelReset, this, &Listenwahl::pruefe);
            connect(modell, &QAbstractItemModel::layoutChanged, this, &Listenwahl::pruefe);
            connect(modell, &QAbstractItemModel::rowsRemoved, this, &Listenwahl::pruefe);
            connect(modell, &QAbstractItemModel::rowsInserted, this, &Listenwahl::pruefe);
            connect(modell, &QAbstractItemModel::rowsMoved, this, &Listenwahl::pruefe);
        }
    }
}

bool Listenwahl::eventFilter(QObject* objekt, QEvent* ereignis) {
    if ((ereignis->type() == QEvent::MouseButtonPress || ereignis->type() == QEvent::MouseButtonDblClick) &&
        objekt != liste_ && objekt != fenster_ && objekt == liste_->viewport()) {
        auto* maus = static_cast<QMouseEvent*>(ereignis);
        if (!liste_->isEnabled()) return false;
        if (maus->button() == Qt::RightButton && ereignis->type() == QEvent::MouseButtonPress &&
            rechtsklickWaehlt_) {
            rechtsklick(maus->position().toPoint());
            return true;
        }
        // A click or double-click below the rows hits no row: the list keeps what it has chosen.
        if (maus->button() == Qt::LeftButton && !liste_->indexAt(maus->position().toPoint()).isValid())
            return true;
        return false;
    }
    if (objekt == fenster_) {
        // The focus a window hands out while it becomes active is no Tab of the user's.
        if (ereignis->type() == QEvent::WindowActivate)
            QTimer::singleShot(0, this, [this] { fensterAktiv_ = fenster_ && fenster_->isActiveWindow(); });
        else if (ereignis->type() == QEvent::WindowDeactivate)
            fensterAktiv_ = false;
    } else if (objekt == liste_ && ereignis->type() == QEvent::FocusIn) {
        // Tab into the list: the row it meets is the one the user now sees and acts on, so it is shown
        // chosen. A list without a current row gets its first row as the focus arrives (aktuellGewechselt).
        const Qt::FocusReason grund = static_cast<QFocusEvent*>(ereignis)->reason();
        tabHinein_ = fensterAktiv_ && (grund == Qt::TabFocusReason || grund == Qt::BacktabFocusReason) &&
                     liste_->selectionMode() == QAbstractItemView::SingleSelection;
        const QModelIndex aktuell = liste_->currentIndex();
        if (tabHinein_ && aktuell.isValid()) {
            tabHinein_ = false;
            if (auswahl_ && !auswahl_->hasSelection())
                auswahl_->select(aktuell, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
        } else if (tabHinein_) {
            QTimer::singleShot(0, this, [this] { tabHinein_ = false; });
        }
    }
    return false;
}

void Listenwahl::aktuellGewechselt(const QModelIndex& neu, const QModelIndex& vorher) {
    // The first row made current as the focus came in with Tab is selected as it is shown. A row that became
    // current otherwise (the chosen one went away, the program, the focus a window gives as it opens) is not
    // chosen by that.
    if (tabHinein_ && neu.isValid() && !vorher.isValid() && auswahl_ &&
        !auswahl_->isRowSelected(neu.row(), neu.parent())) {
        tabHinein_ = false;
        auswahl_->select(neu, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
        return;  // the selection's change checks
    }
    pruefe();
}

int Listenwahl::zeile() const {
    const QItemSelectionModel* auswahl = liste_->selectionModel();
    if (!auswahl || !liste_->model()) return -1;
    const QModelIndex aktuell = auswahl->currentIndex();
    const QModelIndex wurzel = liste_->rootIndex();
    if (aktuell.isValid() && aktuell.parent() == wurzel && auswahl->isRowSelected(aktuell.row(), wurzel))
        return aktuell.row();
    if (gewaehlt_.isValid() && gewaehlt_.model() == liste_->model() && gewaehlt_.parent() == wurzel &&
        auswahl->isRowSelected(gewaehlt_.row(), wurzel))
        return gewaehlt_.row();
    const std::vector<int> alle = zeilen();
    return alle.empty() ? -1 : alle.front();
}

std::vector<int> Listenwahl::zeilen() const {
    std::vector<int> r;
    const QItemSelectionModel* auswahl = liste_->selectionModel();
    if (!auswahl) return r;
    const QModelIndex wurzel = liste_->rootIndex();
    for (const QModelIndex& i : auswahl->selectedRows())
        if (i.parent() == wurzel) r.push_back(i.row());
    // A row selected cell by cell (a list without row selection) counts once.
    if (r.empty())
        for (const QModelIndex& i : auswahl->selectedIndexes())
            if (i.parent() == wurzel) r.push_back(i.row());
    std::sort(r.begin(), r.end());
    r.erase(std::unique(r.begin(), r.end()), r.end());
    return r;
}

void Listenwahl::waehle(int zeile) {
    QItemSelectionModel* auswahl = liste_->selectionModel();
    QAbstractItemModel* modell = liste_->model();
    if (!auswahl || !modell) return;
    if (zeile < 0 || zeile >= modell->rowCount(liste_->rootIndex())) {
        auswahl->clear();
        pruefe();
        return;
    }
    const QModelIndex i = modell->index(zeile, 0, liste_->rootIndex());
    auswahl->setCurrentIndex(i, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    liste_->scrollTo(i);
}

void Listenwahl::rechtsklick(const QPoint& stelle) {
    QItemSelectionModel* auswahl = liste_->selectionModel();
    if (!auswahl) return;
    const QModelIndex i = liste_->indexAt(stelle);
    if (!i.isValid() || !(i.flags() & Qt::ItemIsEnabled)) {
        waehle(-1);
        return;
    }
    if (liste_->selectionMode() != QAbstractItemView::NoSelection &&
        !auswahl->isRowSelected(i.row(), i.parent())) {
        auswahl->setCurrentIndex(i, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
        return;
    }
    // A marked row stays among the marks and becomes the chosen one.
    auswahl->setCurrentIndex(i, QItemSelectionModel::NoUpdate);
    pruefe();
}

void Listenwahl::pruefe() {
    // A list being destroyed (its model empties itself as it goes) tells its window nothing any more: past
    // the view's own destructor it is no item view.
    if (!qobject_cast<QAbstractItemView*>(static_cast<QObject*>(liste_))) return;
    verbinde();
    const int z = zeile();
    const QModelIndex i = z >= 0 ? liste_->model()->index(z, 0, liste_->rootIndex()) : QModelIndex();
    std::vector<int> alle = zeilen();
    if (z == gemeldet_ && QPersistentModelIndex(i) == gewaehlt_ && alle == markiert_) return;
    gewaehlt_ = i;
    gemeldet_ = z;
    markiert_ = std::move(alle);
    emit gewechselt(z);
}

QModelIndex InSichtbarerSpalte(const QTreeView* liste, const QModelIndex& index) {
    if (!index.isValid() || !liste->isColumnHidden(index.column())) return index;
    for (int s = 0; s < liste->model()->columnCount(index.parent()); ++s)
        if (!liste->isColumnHidden(s)) return index.siblingAtColumn(s);
    return index;
}

int GewaehlteZeile(QAbstractItemView* liste) {
    return liste ? Listenwahl::von(liste)->zeile() : -1;
}

Listenwahl* FolgeListenwahl(QAbstractItemView* liste, QObject* kontext, std::function<void(int)> beiWechsel,
                            std::function<void(int)> beiAusloesen) {
    Listenwahl* w = Listenwahl::von(liste);
    if (beiWechsel) QObject::connect(w, &Listenwahl::gewechselt, kontext, std::move(beiWechsel));
    if (beiAusloesen) QObject::connect(w, &Listenwahl::ausgeloest, kontext, std::move(beiAusloesen));
    return w;
}
