#pragma once
// What a list has chosen, one rule for every list of every window: the row the user sees chosen, its current
// row while that row is selected. A click, the arrow keys, type-ahead, Tab into the list (the row it meets,
// its first row when it had none), a right-click and the program choose alike; a list that is rebuilt,
// refiltered or loses its row has nothing chosen; the focus a window hands its list as it opens chooses
// nothing. A right-click chooses the row it hits (a marked row of several stays among the marks), below the
// rows it chooses none, so a context menu acts on the row it was opened on or on nothing; a click or
// double-click below the rows changes nothing. An action reads
// the chosen row when it runs (GewaehlteZeile); a window that shows what is chosen (a number box, enabled
// buttons, a shared "chosen" value) follows `gewechselt`, and Enter and a double-click on the chosen row come
// as `ausgeloest`.

#include <QObject>
#include <QPersistentModelIndex>
#include <QPointer>

#include <functional>
#include <vector>

class QAbstractItemView;
class QTreeView;
class QItemSelectionModel;
class QAbstractItemModel;
class QWidget;

class Listenwahl : public QObject {
    Q_OBJECT
  public:
    // The helper of a list, made on first use (a child of the list, so it goes with it). The list has its
    // model already; a new model later is followed at the next change.
    static Listenwahl* von(QAbstractItemView* liste);

    // The chosen row, -1 when none: the current row while it is selected; in a list that marks several rows,
    // while the current row is not marked (a Ctrl-click took its mark), the row chosen before while it is
    // still marked, else the first marked row.
    int zeile() const;
    // The selected rows in list order.
    std::vector<int> zeilen() const;
    // Chooses a row as the program does: current, selected alone and scrolled into view; -1 chooses none.
    void waehle(int zeile);
    QAbstractItemView* liste() const { return liste_; }
    // A list whose context menu does not act on its rows (a menu of settings) keeps its choice on a
    // right-click.
    void setzeRechtsklickWaehlt(bool an) { rechtsklickWaehlt_ = an; }

  signals:
    // The chosen row changed, however (-1: nothing is chosen any more), or in a list that marks several rows
    // the marked rows did; once per change.
    void gewechselt(int zeile);
    // Enter or a double-click on the chosen row.
    void ausgeloest(int zeile);
    // A click on the chosen row, the click that chose it included (a Ctrl-click that took the row's mark
    // away, a click on no row: none): what a window does again on a click on the row already chosen.
    void angeklickt(int zeile);

  protected:
    bool eventFilter(QObject* objekt, QEvent* ereignis) override;

  private:
    explicit Listenwahl(QAbstractItemView* liste);
    void verbinde();
    void aktuellGewechselt(const QModelIndex& neu, const QModelIndex& vorher);
    void pruefe();
    void rechtsklick(const QPoint& stelle);

    QAbstractItemView* liste_;
    QPointer<QItemSelectionModel> auswahl_;
    QPointer<QAbstractItemModel> modell_;
    QPersistentModelIndex gewaehlt_;  // the chosen row when it was last told
    int gemeldet_ = -1;               // its row number then
    std::vector<int> markiert_;       // the selected rows then
    QPointer<QWidget> fenster_;       // the list's window, watched for its activation
    bool fensterAktiv_ = false;       // that window has been active since before the last focus
    bool tabHinein_ = false;          // the focus came with Tab into the list of an active window
    bool rechtsklickWaehlt_ = true;
};

// The chosen row of a list (Listenwahl::zeile); -1 when none.
int GewaehlteZeile(QAbstractItemView* liste);

// The index of the same row in the first column that shows, when its own column is hidden: a row reached with
// the keys is made current there (the views' moveCursor), since a view selects by the place of its current
// cell and a hidden key column has none (it would select the row at the top instead).
QModelIndex InSichtbarerSpalte(const QTreeView* liste, const QModelIndex& index);

// `beiWechsel` runs with the chosen row whenever it changes (Listenwahl::gewechselt), `beiAusloesen` (if
// given) on Enter and a double-click on it; both in the context of `kontext`.
// (For a click on the chosen row: Listenwahl::angeklickt.)
Listenwahl* FolgeListenwahl(QAbstractItemView* liste, QObject* kontext, std::function<void(int)> beiWechsel,
                            std::function<void(int)> beiAusloesen = {});
