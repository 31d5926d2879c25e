#include "core/listenfeld.h"

#include <QFontMetrics>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QStyledItemDelegate>

#include <algorithm>

#include "core/symbole.h"
#include "core/twips.h"
#include "core/zugaenglichkeit.h"

namespace {

// Narrow columns that carry an icon show the icon alone, centred (the text stays in the model for export).
class Zellendarstellung : public QStyledItemDelegate {
  public:
    using QStyledItemDelegate::QStyledItemDelegate;

  protected:
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override {
        QStyledItemDelegate::initStyleOption(option, index);
        if (option->features.testFlag(QStyleOptionViewItem::HasDecoration) &&
            option->rect.width() <
                option->decorationSize.width() + option->fontMetrics.horizontalAdvance(option->text) + 12) {
            option->text.clear();
            option->features &= ~QStyleOptionViewItem::HasDisplay;
            option->decorationAlignment = Qt::AlignCenter;
            option->decorationPosition = QStyleOptionViewItem::Top;
            option->displayAlignment = Qt::AlignCenter;
        }
    }
};

}  // namespace

Listenzelle Tabelleninhalt::zelle(int zeile, int spalte) const {
    if (zeile < 0 || zeile >= int(zeilen_.size())) return {};
    const auto& z = zeilen_[std::size_t(zeile)];
    if (spalte < 0 || spalte >= int(z.size())) return {};
    return z[std::size_t(spalte)];
}

void Listenmodell::setzeInhalt(std::shared_ptr<const Listeninhalt> inhalt) {
    beginResetModel();
    inhalt_ = std::move(inhalt);
    endResetModel();
}

int Listenmodell::rowCount(const QModelIndex& eltern) const {
    return eltern.isValid() || !inhalt_ ? 0 : inhalt_->zeilen();
}

int Listenmodell::columnCount(const QModelIndex& eltern) const {
    return eltern.isValid() || !inhalt_ ? 0 : int(inhalt_->spalten().size());
}

QVariant Listenmodell::data(const QModelIndex& index, int rolle) const {
    if (!inhalt_ || !index.isValid()) return {};
    switch (rolle) {
        case Qt::DisplayRole:
            return inhalt_->zelle(index.row(), index.column()).text;
        case Qt::ToolTipRole:
        case Qt::AccessibleTextRole: {
            Listenzelle c = inhalt_->zelle(index.row(), index.column());
            return c.vorlesetext.isEmpty() ? c.text : c.vorlesetext;
        }
        case Qt::TextAlignmentRole:
            return QVariant::fromValue(inhalt_->spalten()[std::size_t(index.column())].ausrichtung |
                                       Qt::AlignVCenter);
        case Qt::ForegroundRole: {
            const QColor farbe = inhalt_->zelle(index.row(), index.column()).farbe;
            return farbe.isValid() ? QVariant(farbe) : QVariant();
        }
        case Qt::FontRole: {
            if (!inhalt_->zelle(index.row(), index.column()).fett) return {};
            QFont f = schrift_;
            f.setBold(true);
            return f;
        }
        case Qt::DecorationRole: {
            const int n = inhalt_->zelle(index.row(), index.column()).symbol;
            return n ? QVariant(ListenSymbol(n)) : QVariant();
        }
        default:
            return {};
    }
}

QVariant Listenmodell::headerData(int abschnitt, Qt::Orientation richtung, int rolle) const {
    if (richtung != Qt::Horizontal || !inhalt_ || abschnitt < 0 ||
        abschnitt >= int(inhalt_->spalten().size()))
        return {};
    const Listenspalte& s = inhalt_->spalten()[std::size_t(abschnitt)];
    if (rolle == Qt::DisplayRole) return s.beschriftung;
    if (rolle == Qt::TextAlignmentRole) return QVariant::fromValue(s.ausrichtung | Qt::AlignVCenter);
    return {};
}

Listenfeld::Listenfeld(QWidget* eltern) : QTreeView(eltern), modell_(new Listenmodell(this)) {
    setModel(modell_);
    setRootIsDecorated(false);
    setItemsExpandable(false);
    setUniformRowHeights(true);
    setAllColumnsShowFocus(true);
    setAlternatingRowColors(true);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setTextElideMode(Qt::ElideRight);
    setItemDelegate(new Zellendarstellung(this));
    setIconSize(QSize(16, 16));
    header()->setStretchLastSection(false);
    header()->setSectionsMovable(false);
    header()->setSectionsClickable(true);
    header()->setHighlightSections(false);
    header()->setMinimumSectionSize(0);
    modell_->setzeSchrift(font());
}

void Listenfeld::setzeInhalt(std::shared_ptr<const Listeninhalt> inhalt) {
    modell_->setzeInhalt(std::move(inhalt));
    wendeSpaltenAn();
}

void Listenfeld::setzeSchrift(const QString& name, int punkte) {
    QFont f = font();
    if (!name.isEmpty()) f.setFamily(name);
    if (punkte > 0) f.setPointSize(punkte);
    setFont(f);
    modell_->setzeSchrift(f);
    wendeSpaltenAn();
}

void Listenfeld::setzeMehrfachauswahl(bool mehrere) {
    setSelectionMode(mehrere ? QAbstractItemView::ExtendedSelection : QAbstractItemView::SingleSelection);
}

void Listenfeld::setzeEinpassen(bool einpassen) {
    einpassen_ = einpassen;
    wendeSpaltenAn();
}

int Listenfeld::spaltenbreitePixel(int twips) const {
    const int pixel = TwipsZuPixel(twips);
    if (pixel <= 0) return 0;
    // The widths were designed for a list font in which a date "dd.mm.yyyy" fills a column of 1100 twips.
    const QFontMetrics fm(font());
    const double faktor =
        std::max(1.0, double(fm.horizontalAdvance(QStringLiteral("00.00.0000")) + 10) / TwipsZuPixel(1100));
    return int(pixel * faktor + 0.5);
}

void Listenfeld::wendeSpaltenAn() {
    const Listeninhalt* i = modell_->inhalt();
    angewandteBreite_ = viewport()->width();
    if (!i) return;
    const auto& spalten = i->spalten();
    std::vector<int> breiten, mindestens;
    int summe = 0, dehnbar = 0, abgebbar = 0;
    const QFontMetrics kopf(header()->font());
    for (const Listenspalte& s : spalten) {
        int breite = spaltenbreitePixel(s.breiteTwips);
        // A caption is never cut off.
        const int beschriftung = kopf.horizontalAdvance(s.beschriftung) + 14;
        if (breite > 0) breite = std::max(breite, beschriftung);
        breiten.push_back(breite);
        mindestens.push_back(breite > 0 ? std::min(breite, std::max(beschriftung, breite / 2)) : 0);
        summe += breiten.back();
        if (s.dehnbar) {
            dehnbar += breiten.back();
            abgebbar += breite - mindestens.back();
        }
    }
    int frei = angewandteBreite_ - summe;
    // Too narrow: the stretchable columns give up room in proportion to what each can spare.
    if (einpassen_ && frei < 0 && abgebbar > 0) {
        int fehlt = std::min(-frei, abgebbar);
        frei += fehlt;
        for (int s = 0; s < int(spalten.size()) && fehlt > 0; ++s) {
            if (!spalten[std::size_t(s)].dehnbar) continue;
            const int kann = breiten[std::size_t(s)] - mindestens[std::size_t(s)];
            const int weg = abgebbar > 0 ? int((qint64(fehlt) * kann + abgebbar - 1) / abgebbar) : 0;
            breiten[std::size_t(s)] -= std::min(weg, kann);
            fehlt -= std::min(weg, kann);
            abgebbar -= kann;
        }
    }
    for (int s = 0; s < int(spalten.size()); ++s) {
        int breite = breiten[std::size_t(s)];
        if (frei > 0 && dehnbar > 0 && spalten[std::size_t(s)].dehnbar && breite > 0) {
            const int zugabe = int(qint64(frei) * breite / dehnbar);
            frei -= zugabe;
            dehnbar -= breite;
            breite += zugabe;
        }
        header()->setSectionHidden(s, breite == 0);
        if (breite > 0) header()->resizeSection(s, breite);
    }
}

void Listenfeld::showEvent(QShowEvent* ereignis) {
    QTreeView::showEvent(ereignis);
    if (accessibleName().isEmpty()) setAccessibleName(Bedienelementname(this));
}

void Listenfeld::resizeEvent(QResizeEvent* ereignis) {
    QTreeView::resizeEvent(ereignis);
    if (viewport()->width() != angewandteBreite_) wendeSpaltenAn();
}

int Listenfeld::zeilen() const {
    return modell_->rowCount();
}

QString Listenfeld::text(int zeile, int spalte) const {
    const Listeninhalt* i = modell_->inhalt();
    if (!i || zeile < 0 || zeile >= i->zeilen()) return {};
    return i->zelle(zeile, spalte).text;
}

QString Listenfeld::text(int zeile, const QString& beschriftung) const {
    const Listeninhalt* i = modell_->inhalt();
    if (!i) return {};
    const auto& spalten = i->spalten();
    for (int s = 0; s < int(spalten.size()); ++s)
        if (spalten[std::size_t(s)].beschriftung == beschriftung) return text(zeile, s);
    return {};
}

void Listenfeld::waehleZeile(int zeile) {
    if (zeile < 0 || zeile >= zeilen()) return;
    const QModelIndex index = modell_->index(zeile, 0);
    selectionModel()->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    scrollTo(index);
}

std::vector<int> Listenfeld::gewaehlteZeilen() const {
    std::vector<int> r;
    for (const QModelIndex& i : selectionModel()->selectedRows()) r.push_back(i.row());
    std::sort(r.begin(), r.end());
    return r;
}
