#pragma once
// The lists of the pick dialogs: a report view over the loaded records (model/view, uniform rows) and the two
// models over GeladeneArtikel and GeladeneKunden. The models read the shared arrays as they are; whoever
// reloads an array resets its model.

#include <QAbstractTableModel>
#include <QHash>
#include <QStringList>
#include <QTreeView>

#include <vector>

class QLabel;
class QPushButton;

// Parts both pick dialogs share: the heading band, a button that never acts on Enter, the waiting pointer.
QLabel* Auswahlueberschrift(const QString& text, QWidget* eltern);
QPushButton* Auswahlknopf(const QString& text, const char* objektname, QWidget* eltern);
struct Sanduhr {
    Sanduhr();
    ~Sanduhr();
    Sanduhr(const Sanduhr&) = delete;
    Sanduhr& operator=(const Sanduhr&) = delete;
};

// A column of a report view: caption, width in twips (1 twip or less: present but not shown), alignment.
struct Auswahlspalte {
    QString beschriftung;
    int breiteTwips = 0;
    Qt::Alignment ausrichtung = Qt::AlignLeft;
};

// Report view with clickable captions. The columns keep the proportions of their widths and share the room of
// the window until the user drags one. The row chosen is the one the list shows chosen (core/listenwahl);
// Enter comes as `activated` for the current row and closes no dialog by itself.
class Auswahlliste : public QTreeView {
    Q_OBJECT
  public:
    explicit Auswahlliste(QWidget* eltern = nullptr);
    // Widths and visibility of the columns; the list's font (ListenSchriftart / ListenSchriftgroesse).
    void richteSpaltenEin(const std::vector<Auswahlspalte>& spalten);
    // The width of a column as given, in twips.
    int spaltenbreiteTwips(int spalte) const;

  protected:
    void keyPressEvent(QKeyEvent* e) override;
    QModelIndex moveCursor(CursorAction aktion, Qt::KeyboardModifiers tasten) override;
    void resizeEvent(QResizeEvent* e) override;
    bool eventFilter(QObject* objekt, QEvent* ereignis) override;

  private:
    void verteileBreiten();

    std::vector<int> breitenTwips_;
    bool proportional_ = true;
    bool ziehen_ = false;  // a mouse button is down on the captions
};

// The article list of Zavevoz_ArtikelS: rows from artikelsuche::Zeilen (group header rows: text "0", code and
// name in bold; foreign articles with number, description and stock in grey).
class Artikelauswahlmodell : public QAbstractTableModel {
    Q_OBJECT
  public:
    explicit Artikelauswahlmodell(QObject* eltern = nullptr);
    // The columns; with ohneEinkauf (purchase prices hidden) the description is wider and EK/HEK are 0 wide.
    static std::vector<Auswahlspalte> spalten(bool ohneEinkauf);

    void setzeZeilen(std::vector<qint32> zeilen);
    // Element of GeladeneArtikel shown in the row; 0 for a group header row.
    qint32 element(int zeile) const;
    bool istKopfzeile(int zeile) const;

    Qt::ItemFlags flags(const QModelIndex& index) const override;
    int rowCount(const QModelIndex& eltern = {}) const override;
    int columnCount(const QModelIndex& eltern = {}) const override;
    QVariant data(const QModelIndex& index, int rolle) const override;
    QVariant headerData(int abschnitt, Qt::Orientation richtung, int rolle) const override;

  private:
    std::vector<qint32> zeilen_;
    QHash<int, QString> kopfnamen_;  // row of a header -> the group's name
};

// The customer list of Zavevoz_KundenS: elements 1..AnzahlKunden of GeladeneKunden.
class Kundenauswahlmodell : public QAbstractTableModel {
    Q_OBJECT
  public:
    explicit Kundenauswahlmodell(QObject* eltern = nullptr);
    static const std::vector<Auswahlspalte>& spalten();

    void neuGeladen();  // after a load of GeladeneKunden
    int rowCount(const QModelIndex& eltern = {}) const override;
    int columnCount(const QModelIndex& eltern = {}) const override;
    QVariant data(const QModelIndex& index, int rolle) const override;
    QVariant headerData(int abschnitt, Qt::Orientation richtung, int rolle) const override;

  private:
    int zeilen_ = 0;
};
