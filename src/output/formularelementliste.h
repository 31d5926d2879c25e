#pragma once
// The element list of the template designer (ListView5): one row per element 1..100 of
// GeladeneFormularelemente with its check box ("aktiv"), "ID", "Art", "Position", "Inhalt", "Font" and
// "Ausrichtung"; the position cell of a text or variable in the element's colour, bold when the element is.
// Cells are read from the loaded template when shown; a click on a check box is reported, not applied.

#include <QAbstractTableModel>

class Elementlistenmodell : public QAbstractTableModel {
    Q_OBJECT
  public:
    explicit Elementlistenmodell(QObject* eltern = nullptr);

    // Column widths in twips, in column order.
    static const int Spaltenbreiten[6];

    // Rebuilds every row from the loaded template; leer: no rows and no columns.
    void neuAufbauen(bool leer = false);
    // Element `nummer` (1..100) changed.
    void zeileGeaendert(int nummer);

    int rowCount(const QModelIndex& eltern = {}) const override;
    int columnCount(const QModelIndex& eltern = {}) const override;
    QVariant data(const QModelIndex& index, int rolle) const override;
    QVariant headerData(int abschnitt, Qt::Orientation richtung, int rolle) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    bool setData(const QModelIndex& index, const QVariant& wert, int rolle) override;

  signals:
    // The check box of element `nummer` was clicked.
    void haken(int nummer);

  private:
    bool leer_ = true;
};
