/*
 * Provides the shared parts of the selection dialogs: a gradient heading label, a button factory,
 * a wait cursor tied to a scope, a list view and two table models. Auswahlliste takes column
 * widths in twips and stretches them to fill the view until the user drags a header divider; after
 * that the widths stay as dragged. Artikelauswahlmodell shows rows of zustand().GeladeneArtikel,
 * where a negative entry stands for a product-group header row. Kundenauswahlmodell shows the
 * first AnzahlKunden customers of GeladeneKunden, starting at element 1.
 */
#include "masterdata/auswahlliste.h"

#include <QBrush>
#include <QFont>
#include <QGuiApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QScrollBar>

#include <algorithm>
#include <cmath>
#include <utility>

#include "core/listenwahl.h"
#include "core/programmzustand.h"
#include "core/twips.h"
#include "core/zahlen.h"
#include "masterdata/auswahlsuche.h"
#include "platform/textschnitt.h"

namespace {

QVariant ausrichtung(const std::vector<Auswahlspalte>& spalten, int spalte) {
    // Columns outside the list return an empty QVariant, so the view falls back to its default
    // alignment.
    if (spalte < 0 || spalte >= int(spalten.size())) return {};
    return int(spalten[std::size_t(spalte)].ausrichtung | Qt::AlignVCenter);
}

QVariant beschriftung(const std::vector<Auswahlspalte>& spalten, int abschnitt, Qt::Orientation richtung,
                      int rolle) {
    if (richtung != Qt::Horizontal || abschnitt < 0 || abschnitt >= int(spalten.size())) return {};
    if (rolle == Qt::DisplayRole) return spalten[std::size_t(abschnitt)].beschriftung;
    if (rolle == Qt::TextAlignmentRole) return ausrichtung(spalten, abschnitt);
    return {};
}

const std::vector<Auswahlspalte>& artikelspalten() {
    // Built once with the purchase columns. Only widths depend on ohneEinkauf, so the captions and
    // alignments from this set fit both variants.
    static const std::vector<Auswahlspalte> s = Artikelauswahlmodell::spalten(false);
    return s;
}

QFont fett() {
    QFont f;
    f.setBold(true);
    return f;
}

}  // namespace

// ---------------------------------------------------------------------------------------------------------

QLabel* Auswahlueberschrift(const QString& text, QWidget* eltern) {
    auto* l = new QLabel(text, eltern);
    l->setStyleSheet(
        QStringLiteral("QLabel { background: qlineargradient(x1:0, y1:0, x2:1, y2:0, stop:0 #24456e, "
                       "stop:1 #5b84b8); color: white; padding: 8px 12px; }"));
    QFont f = l->font();
    f.setBold(true);
    // The heading's font is 1.5 times the label's default point size.
    f.setPointSizeF(f.pointSizeF() * 1.5);
    l->setFont(f);
    return l;
}

QPushButton* Auswahlknopf(const QString& text, const char* objektname, QWidget* eltern) {
    auto* b = new QPushButton(text, eltern);
    b->setObjectName(QString::fromLatin1(objektname));
    // Keeps the button from becoming the default when it takes focus, so Enter in the list does
    // not also press it.
    b->setAutoDefault(false);
    b->setMinimumWidth(110);
    return b;
}

Sanduhr::Sanduhr() {
    // The cursor is set for the object's lifetime; the destructor restores it even when the scope
    // is left early.
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
}

Sanduhr::~Sanduhr() {
    QGuiApplication::restoreOverrideCursor();
}

// ---------------------------------------------------------------------------------------------------------

Auswahlliste::Auswahlliste(QWidget* eltern) : QTreeView(eltern) {
    setRootIsDecorated(false);
    setItemsExpandable(false);
    setUniformRowHeights(true);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setAllColumnsShowFocus(true);
    setAlternatingRowColors(true);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setContextMenuPolicy(Qt::CustomContextMenu);
    setStyleSheet(QStringLiteral("QTreeView::item { padding-top: 2px; padding-bottom: 2px; }"));
    header()->setSectionsClickable(true);
    header()->setSectionsMovable(false);
    header()->setStretchLastSection(false);
    header()->setHighlightSections(false);
    // Tracks mouse presses on the header to tell a user drag from a resize made by the code.
    header()->viewport()->installEventFilter(this);
    connect(header(), &QHeaderView::sectionResized, this, [this] {
        // Only a resize made while the header is pressed turns proportional mode off, so
        // resizeEvent stops spreading widths over the view.
        if (ziehen_) proportional_ = false;  // the user dragged a column
    });
}

void Auswahlliste::richteSpaltenEin(const std::vector<Auswahlspalte>& spalten) {
    const Programmzustand& z = zustand();
    QFont f = font();
    if (!z.ListenSchriftart.isEmpty()) f.setFamily(z.ListenSchriftart);
    if (z.ListenSchriftgroesse > 0) f.setPointSize(z.ListenSchriftgroesse);
    setFont(f);
    std::vector<int> breiten;
    for (const Auswahlspalte& s : spalten) breiten.push_back(s.breiteTwips);
    // Comparing twips widths makes a repeated call with the same columns a no-op for widths; the
    // font is still applied.
    if (breiten == breitenTwips_) return;  // the same columns keep the widths the user gave them
    breitenTwips_ = std::move(breiten);
    proportional_ = true;
    verteileBreiten();
}

int Auswahlliste::spaltenbreiteTwips(int spalte) const {
    return spalte >= 0 && spalte < int(breitenTwips_.size()) ? breitenTwips_[std::size_t(spalte)] : 0;
}

void Auswahlliste::verteileBreiten() {
    int summe = 0;
    int letzte = -1;
    for (int i = 0; i < int(breitenTwips_.size()); ++i) {
        const int pixel = TwipsZuPixel(breitenTwips_[std::size_t(i)]);
        // A width that maps to under one pixel hides its column and leaves it out of the sum.
        setColumnHidden(i, pixel < 1);
        if (pixel < 1) continue;
        summe += pixel;
        letzte = i;
    }
    if (summe == 0) return;
    // Room for the rows, a vertical scroll bar kept free.
    const int platz = contentsRect().width() - verticalScrollBar()->sizeHint().width();
    // Widths grow only in proportional mode and only when there is more room than the columns
    // need; they never shrink. For example, columns summing to 500 px with 800 px of room get a
    // factor of 1.6.
    const double faktor = proportional_ && platz > summe ? double(platz) / summe : 1.0;
    int vergeben = 0;
    for (int i = 0; i < int(breitenTwips_.size()); ++i) {
        const int pixel = TwipsZuPixel(breitenTwips_[std::size_t(i)]);
        if (pixel < 1) continue;
        // The last visible column takes the remaining room so rounding leaves no gap. With columns
        // 100, 100 and 300 at factor 1.6, the first two get 160 each and the last gets max(300,
        // 800 - 320) = 480.
        const int breite = i == letzte && faktor > 1.0 ? std::max(pixel, platz - vergeben)
                                                       : int(std::lround(pixel * faktor));
        setColumnWidth(i, breite);
        vergeben += breite;
    }
}

bool Auswahlliste::eventFilter(QObject* objekt, QEvent* ereignis) {
    if (objekt == header()->viewport()) {
        if (ereignis->type() == QEvent::MouseButtonPress) ziehen_ = true;
        if (ereignis->type() == QEvent::MouseButtonRelease) ziehen_ = false;
    }
    return QTreeView::eventFilter(objekt, ereignis);
}

void Auswahlliste::resizeEvent(QResizeEvent* e) {
    QTreeView::resizeEvent(e);
    if (proportional_) verteileBreiten();
}

void Auswahlliste::keyPressEvent(QKeyEvent* e) {
    // Enter is the list's: it answers the row, and no button of the dialog acts on it besides.
    if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) {
        e->accept();
        // Emits activated only for a valid current index, and the key is accepted either way so it
        // does not reach the dialog.
        if (currentIndex().isValid()) emit activated(currentIndex());
        return;
    }
    QTreeView::keyPressEvent(e);
}

QModelIndex Auswahlliste::moveCursor(CursorAction aktion, Qt::KeyboardModifiers tasten) {
    // The index the base view would move to is passed through InSichtbarerSpalte before it is
    // used.
    return InSichtbarerSpalte(this, QTreeView::moveCursor(aktion, tasten));
}

// ---------------------------------------------------------------------------------------------------------

Artikelauswahlmodell::Artikelauswahlmodell(QObject* eltern) : QAbstractTableModel(eltern) {}

std::vector<Auswahlspalte> Artikelauswahlmodell::spalten(bool ohneEinkauf) {
    // A width of 1 twip keeps a column in the model but hidden by verteileBreiten. ohneEinkauf
    // hides EK and HEK with width 0 and widens Bezeichnung.
    return {
        {QStringLiteral("id"), 1, Qt::AlignLeft},
        {QStringLiteral("Artikelnummer"), 2000, Qt::AlignLeft},
        {QStringLiteral("Bezeichnung"), ohneEinkauf ? 6500 : 4300, Qt::AlignLeft},
        {QStringLiteral("Bestand"), 900, Qt::AlignHCenter},
        {QStringLiteral("Web"), 1, Qt::AlignHCenter},
        {QStringLiteral("WG"), 1, Qt::AlignHCenter},
        {QStringLiteral("Gewicht"), 1, Qt::AlignRight},
        {QStringLiteral("EK"), ohneEinkauf ? 0 : 1100, Qt::AlignRight},
        {QStringLiteral("HEK"), ohneEinkauf ? 0 : 1100, Qt::AlignRight},
        {QStringLiteral("VK"), 1100, Qt::AlignRight},
    };
}

void Artikelauswahlmodell::setzeZeilen(std::vector<qint32> zeilen) {
    beginResetModel();
    zeilen_ = std::move(zeilen);
    kopfnamen_.clear();
    const auto& artikel = std::as_const(zustand().GeladeneArtikel);
    // A negative entry -n marks a header row for the product group of article n. Its name is
    // looked up once here and kept by row index in kopfnamen_.
    for (int r = 0; r < int(zeilen_.size()); ++r)
        if (zeilen_[std::size_t(r)] < 0)
            kopfnamen_.insert(r,
                              artikelsuche::Warengruppenname(artikel[-zeilen_[std::size_t(r)]].warengruppe));
    endResetModel();
}

qint32 Artikelauswahlmodell::element(int zeile) const {
    if (zeile < 0 || zeile >= int(zeilen_.size())) return 0;
    // Header rows and out-of-range rows both return 0, so callers never get a negative element.
    return std::max<qint32>(zeilen_[std::size_t(zeile)], 0);
}

bool Artikelauswahlmodell::istKopfzeile(int zeile) const {
    return zeile >= 0 && zeile < int(zeilen_.size()) && zeilen_[std::size_t(zeile)] < 0;
}

Qt::ItemFlags Artikelauswahlmodell::flags(const QModelIndex& index) const {
    // Header rows stay enabled but lose the selectable flag, so single selection cannot land on
    // them.
    if (istKopfzeile(index.row())) return Qt::ItemIsEnabled;  // a header row is no choice
    return QAbstractTableModel::flags(index);
}

int Artikelauswahlmodell::rowCount(const QModelIndex& eltern) const {
    return eltern.isValid() ? 0 : int(zeilen_.size());
}

int Artikelauswahlmodell::columnCount(const QModelIndex& eltern) const {
    return eltern.isValid() ? 0 : 10;
}

QVariant Artikelauswahlmodell::data(const QModelIndex& index, int rolle) const {
    if (!index.isValid() || index.row() >= int(zeilen_.size())) return {};
    // A name the column cuts shows whole in its tooltip.
    if (rolle == Qt::ToolTipRole) return data(index, Qt::DisplayRole);
    const int spalte = index.column();
    const qint32 e = zeilen_[std::size_t(index.row())];
    const auto& liste = std::as_const(zustand().GeladeneArtikel);
    if (e < 0) {
        if (rolle == Qt::DisplayRole) {
            // A header row shows "0" in the hidden id column, the group code and its bold name;
            // every other column stays empty.
            if (spalte == 0) return QStringLiteral("0");
            if (spalte == 1) return liste[-e].warengruppe;
            if (spalte == 2) return kopfnamen_.value(index.row());
            return {};
        }
        if (rolle == Qt::FontRole && (spalte == 1 || spalte == 2)) return fett();
        if (rolle == Qt::BackgroundRole) return QBrush(QColor(0xe3, 0xea, 0xf4));
        if (rolle == Qt::TextAlignmentRole) return ausrichtung(artikelspalten(), spalte);
        return {};
    }
    const ArtikelSatz& a = liste[e];
    // A foreign article (the import's mark; a word is none); a number stored as a word shows as it stands.
    const bool fremd = a.infowert2.zahl().value_or(0) != 0;
    switch (rolle) {
        case Qt::DisplayRole:
            switch (spalte) {
                case 0:
                    return QString::number(e);
                case 1:
                    return a.artikelnummer;
                case 2:
                    return a.bezeichnung;
                case 3:
                    // For a foreign article, the stock column shows the supplier cut to 7
                    // characters instead of the stock.
                    return fremd ? SchneideText(a.lieferant, 7) : a.bestand.alsText();
                case 4:
                    return QString::number(a.web.roh());
                case 5:
                    return a.warengruppe;
                case 6:
                    return a.gewicht.alsText(u"#,##0.00");
                case 7:
                    return a.ek.alsText(u"#,##0.00");
                case 8:
                    return a.hek.alsText(u"#,##0.00");
                case 9:
                    return a.vk.alsText(u"#,##0.00");
            }
            return {};
        case Qt::ForegroundRole:
            // Foreign articles show number, name and the stock/supplier column in grey.
            if (fremd && spalte >= 1 && spalte <= 3) return QBrush(QColor(0x80, 0x80, 0x80));
            return {};
        case Qt::TextAlignmentRole:
            return ausrichtung(artikelspalten(), spalte);
    }
    return {};
}

QVariant Artikelauswahlmodell::headerData(int abschnitt, Qt::Orientation richtung, int rolle) const {
    return beschriftung(artikelspalten(), abschnitt, richtung, rolle);
}

// ---------------------------------------------------------------------------------------------------------

Kundenauswahlmodell::Kundenauswahlmodell(QObject* eltern) : QAbstractTableModel(eltern) {}

const std::vector<Auswahlspalte>& Kundenauswahlmodell::spalten() {
    static const std::vector<Auswahlspalte> s{
        {QStringLiteral("KdNr."), 1000, Qt::AlignLeft},   {QStringLiteral("Firma"), 2600, Qt::AlignLeft},
        {QStringLiteral("Zusatz"), 1200, Qt::AlignLeft},  {QStringLiteral("Name"), 1200, Qt::AlignLeft},
        {QStringLiteral("Vorname"), 1200, Qt::AlignLeft}, {QStringLiteral("PLZ"), 700, Qt::AlignRight},
        {QStringLiteral("Ort"), 1200, Qt::AlignLeft},     {QStringLiteral("Strasse"), 1800, Qt::AlignLeft},
        {QStringLiteral("UID"), 1200, Qt::AlignLeft},     {QStringLiteral("Telefon"), 1, Qt::AlignLeft},
        {QStringLiteral("Email"), 1, Qt::AlignLeft},      {QStringLiteral("Zahlart"), 1160, Qt::AlignLeft},
        {QStringLiteral("PG"), 1, Qt::AlignHCenter},      {QStringLiteral("Umsatz"), 1, Qt::AlignRight},
    };
    return s;
}

void Kundenauswahlmodell::neuGeladen() {
    beginResetModel();
    // A negative customer count gives an empty list.
    zeilen_ = std::max(zustand().AnzahlKunden, 0);
    endResetModel();
}

int Kundenauswahlmodell::rowCount(const QModelIndex& eltern) const {
    return eltern.isValid() ? 0 : zeilen_;
}

int Kundenauswahlmodell::columnCount(const QModelIndex& eltern) const {
    return eltern.isValid() ? 0 : int(spalten().size());
}

QVariant Kundenauswahlmodell::data(const QModelIndex& index, int rolle) const {
    if (!index.isValid() || index.row() >= zeilen_) return {};
    if (rolle == Qt::ToolTipRole) return data(index, Qt::DisplayRole);
    const int spalte = index.column();
    if (rolle == Qt::TextAlignmentRole) return ausrichtung(spalten(), spalte);
    if (rolle != Qt::DisplayRole) return {};
    // Customers are stored from element 1, so row r shows element r + 1.
    const KundeSatz& k = std::as_const(zustand().GeladeneKunden)[index.row() + 1];
    switch (spalte) {
        case 0:
            return k.kundennummer;
        case 1:
            return k.firma;
        case 2:
            return k.zusatz;
        case 3:
            return k.nachname;
        case 4:
            return k.vorname;
        case 5:
            return k.postleitzahl;
        case 6:
            return k.ort;
        case 7:
            return k.strasse;
        case 8:
            return k.uid;
        case 9:
            return k.telefon;
        case 10:
            return k.email;
        case 11:
            return k.zahlart;
        case 12:
            return QString::number(k.preisgruppe);
        case 13:
            return k.gesamtumsatz.alsText();
    }
    return {};
}

QVariant Kundenauswahlmodell::headerData(int abschnitt, Qt::Orientation richtung, int rolle) const {
    return beschriftung(spalten(), abschnitt, richtung, rolle);
}
