#pragma once
// The list views of the windows ("ListView" in report view) as model/view: a list content describes its
// columns (caption, width in twips, alignment) and gives each cell on demand (text, colour, bold, icon); the
// model shows it, the view applies the widths. Nothing is copied per cell, so 100,000 rows load at once and
// scroll smoothly. The first column holds the row's text (its key); a column of width 0 is hidden. A list
// wider than its columns gives the spare room to its stretchable columns.

#include <QAbstractTableModel>
#include <QColor>
#include <QFont>
#include <QListView>
#include <QString>
#include <QStringList>
#include <QStyledItemDelegate>
#include <QTreeView>
#include <QTreeWidget>

#include <initializer_list>
#include <memory>
#include <vector>

struct Listenspalte {
    QString beschriftung;
    int breiteTwips = 0;
    Qt::Alignment ausrichtung = Qt::AlignLeft;
    // Takes a share of the room a list has beyond the sum of its columns (in proportion to its width).
    bool dehnbar = false;
    // A text column (a name, an address): where the list is narrower than its columns, it gives up room down
    // to its caption before the list scrolls sideways, so that dates, numbers and amounts stay in view; rank
    // 1 first (down to half its width even before the value columns fit themselves to their values), then 2 …
    // (0: keeps its width).
    int nachgeben = 0;
    // The widest values the column shows (numbers, an amount): the column is never narrower than the widest
    // of them, and where the list is narrower than its columns it gives way down to it. musterFett: the
    // values are bold (a sum).
    QStringList muster = QStringList();
    bool musterFett = false;
    // A name (customer, article): keeps room for this many characters, wider than designed if need be, so
    // that its rows can be told apart; only where values that are read often would go out of view, it gives
    // way down to three quarters of them; where the list is narrower still, it scrolls sideways (0: gives
    // way down to its caption).
    int zeichen = 0;
    // A value seldom read (a discount, a revenue, a telephone number): shown right of all other columns
    // (print and export keep the column order); where the list is too narrow, it goes out of view with the
    // list's sideways scroll bar before a name gives way below its room.
    bool selten = false;
};

// Adds a value to a column's sample values: they keep the longest values seen, one for each beginning (the
// prefixes of numbers differ in width), eight at most.
void NimmMuster(QStringList& muster, const QString& wert);

struct Listenzelle {
    QString text;
    QColor farbe;         // invalid: the list's text colour
    bool fett = false;    // bold
    int symbol = 0;       // icon of the icon list (1 printed, 2 e-mailed, 3 web, 4 blocked); 0 none
    QString vorlesetext;  // what a screen reader and the tooltip say ("" = the text), e.g. for an icon
};

// A narrow yes/no column ("D" printed, "E" e-mailed): "-" as text, the icon when set, and for a screen reader
// the word ("gemailt") or its negation ("nicht gemailt").
inline Listenzelle Merkmalzelle(bool an, int symbol, const QString& wort) {
    Listenzelle c;
    c.text = QStringLiteral("-");
    if (an) c.symbol = symbol;
    c.vorlesetext = an ? wort : QStringLiteral("nicht ") + wort;
    return c;
}

class Listeninhalt {
  public:
    virtual ~Listeninhalt() = default;
    virtual const std::vector<Listenspalte>& spalten() const = 0;
    virtual int zeilen() const = 0;
    virtual Listenzelle zelle(int zeile, int spalte) const = 0;
};

// A content given cell by cell (short lists).
class Tabelleninhalt : public Listeninhalt {
  public:
    explicit Tabelleninhalt(std::vector<Listenspalte> spalten) : spalten_(std::move(spalten)) {}
    // Appends a row; missing cells are empty.
    void fuegeHinzu(std::vector<Listenzelle> zeile) { zeilen_.push_back(std::move(zeile)); }
    // The columns' sample values (muster) from their cells, for columns of numbers, dates and amounts.
    void nimmMusterAus(std::initializer_list<int> spalten);
    const std::vector<Listenspalte>& spalten() const override { return spalten_; }
    int zeilen() const override { return int(zeilen_.size()); }
    Listenzelle zelle(int zeile, int spalte) const override;

  private:
    std::vector<Listenspalte> spalten_;
    std::vector<std::vector<Listenzelle>> zeilen_;
};

class Listenmodell : public QAbstractTableModel {
    Q_OBJECT
  public:
    explicit Listenmodell(QObject* eltern = nullptr) : QAbstractTableModel(eltern) {}

    // Replaces rows and columns at once; nullptr empties the list (no rows, no columns).
    void setzeInhalt(std::shared_ptr<const Listeninhalt> inhalt);
    const Listeninhalt* inhalt() const { return inhalt_.get(); }
    // The font bold cells derive from.
    void setzeSchrift(const QFont& schrift) { schrift_ = schrift; }

    int rowCount(const QModelIndex& eltern = {}) const override;
    int columnCount(const QModelIndex& eltern = {}) const override;
    QVariant data(const QModelIndex& index, int rolle) const override;
    QVariant headerData(int abschnitt, Qt::Orientation richtung, int rolle) const override;

  private:
    std::shared_ptr<const Listeninhalt> inhalt_;
    QFont schrift_;
};

// How a list draws its cells: a cell's own colour darkened where it would not stand out from the rows
// by 4.5:1 (it keeps its hue: grey stays grey, red red), and a narrow column with an icon showing the icon
// alone. Lists that draw more (a grid) derive from it.
class Listenzellendarstellung : public QStyledItemDelegate {
  public:
    using QStyledItemDelegate::QStyledItemDelegate;

  protected:
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override;
};

// A plain list of names (the product groups) shows each entry within the list's width: the name (the text
// before a key kept out of view beyond a run of blanks) ending in "…" where it is longer than the list; the
// list does not scroll sideways. Its entries' tool tips say them whole (SetzeEintragstooltips).
void KuerzeEintraege(QListView* liste);

// The list control: a tree view without branches over a Listenmodell.
class Listenfeld : public QTreeView {
    Q_OBJECT
  public:
    explicit Listenfeld(QWidget* eltern = nullptr);

    // Shows the content: rows, columns, their widths and alignments.
    void setzeInhalt(std::shared_ptr<const Listeninhalt> inhalt);
    // Removes all rows and column headers.
    void leeren() { setzeInhalt(nullptr); }
    const Listeninhalt* inhalt() const { return modell_->inhalt(); }
    Listenmodell* modell() const { return modell_; }

    // List font by name and size in points (an empty name or a size of 0 keeps that part).
    void setzeSchrift(const QString& name, int punkte);
    // Several rows may be selected (with Ctrl and Shift), or one only.
    void setzeMehrfachauswahl(bool mehrere);
    // A list narrower than its columns takes the missing room from its stretchable columns (each down to half
    // its width, never below its caption) before it scrolls sideways, once its text columns (nachgeben) and
    // its columns of known values (muster) gave what they can.
    void setzeEinpassen(bool einpassen);

    int zeilen() const;
    // Text of a cell; column 0 is the row's text.
    QString text(int zeile, int spalte = 0) const;
    // The text of the cell in the column with that caption ("" when there is none).
    QString text(int zeile, const QString& beschriftung) const;
    // Selects the row and scrolls it into view (no click is reported).
    void waehleZeile(int zeile);
    // Rows selected, in list order.
    std::vector<int> gewaehlteZeilen() const;

    // Pixel width of a column designed in twips for this list's font: a font wider than the one the widths
    // were designed for widens every column alike, so that a date still fits its column.
    int spaltenbreitePixel(int twips) const;
    // The room a name column keeps (Listenspalte::zeichen) in this list's font, with its "…".
    int namensraumPixel(int zeichen) const;

  protected:
    void resizeEvent(QResizeEvent* ereignis) override;
    // A row reached with the keys (arrows, Tab into the list) is current in a column that shows
    // (InSichtbarerSpalte).
    QModelIndex moveCursor(CursorAction aktion, Qt::KeyboardModifiers tasten) override;
    // A list without a name of its own takes its label's text: Qt gives a list view no name from its label.
    void showEvent(QShowEvent* ereignis) override;

  private:
    void wendeSpaltenAn();
    // The first column that shows (0 when none is hidden).
    int ersteSichtbareSpalte() const;
    Listenmodell* modell_;
    int angewandteBreite_ = -1;
    bool einpassen_ = false;
};

// A list of items (QTreeWidget) that keeps hidden key columns: a row reached with the keys is current in a
// column that shows (InSichtbarerSpalte), so the view selects the row it reached.
class Listenbaum : public QTreeWidget {
    Q_OBJECT
  public:
    using QTreeWidget::QTreeWidget;

  protected:
    QModelIndex moveCursor(CursorAction aktion, Qt::KeyboardModifiers tasten) override;
};
