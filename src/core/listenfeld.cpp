#include "core/listenfeld.h"

#include <QFontMetrics>
#include <QFontMetricsF>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QStyle>
#include <QStyledItemDelegate>

#include <algorithm>
#include <cmath>

#include "core/listenwahl.h"
#include "core/symbole.h"
#include "core/twips.h"
#include "core/zugaenglichkeit.h"

void Listenzellendarstellung::initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const {
    QStyledItemDelegate::initStyleOption(option, index);
    // A cell's own colour stays readable on the list's rows.
    if (index.data(Qt::ForegroundRole).isValid()) {
        const QColor farbe = LesbareFarbe(
            option->palette.color(QPalette::Text),
            {option->palette.color(QPalette::Base), option->palette.color(QPalette::AlternateBase)});
        for (auto gruppe : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
            option->palette.setColor(gruppe, QPalette::Text, farbe);
    }
    // Narrow columns that carry an icon show the icon alone, centred (the text stays in the model for
    // export).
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

namespace {

class Eintragsdarstellung : public QStyledItemDelegate {
  public:
    explicit Eintragsdarstellung(QListView* liste) : QStyledItemDelegate(liste), liste_(liste) {}

    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        QSize s = QStyledItemDelegate::sizeHint(option, index);
        s.setWidth(std::max(1, liste_->viewport()->width() - 2 * liste_->spacing()));
        return s;
    }

  protected:
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override {
        QStyledItemDelegate::initStyleOption(option, index);
        option->text = option->text.section(QString(10, u' '), 0, 0).trimmed();
        option->textElideMode = Qt::ElideRight;
    }

  private:
    QListView* liste_;
};

}  // namespace

void KuerzeEintraege(QListView* liste) {
    liste->setItemDelegate(new Eintragsdarstellung(liste));
    liste->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    liste->setResizeMode(QListView::Adjust);
    liste->setTextElideMode(Qt::ElideRight);
}

void NimmMuster(QStringList& muster, const QString& wert) {
    if (muster.isEmpty() || wert.size() > muster.front().size()) {
        muster = {wert};
        return;
    }
    if (wert.size() < muster.front().size() || muster.size() >= 8) return;
    const QStringView anfang = QStringView(wert).left(2);
    for (const QString& m : std::as_const(muster))
        if (QStringView(m).left(2) == anfang) return;
    muster << wert;
}

void Tabelleninhalt::nimmMusterAus(std::initializer_list<int> spalten) {
    for (int s : spalten) {
        if (s < 0 || s >= int(spalten_.size())) continue;
        Listenspalte& spalte = spalten_[std::size_t(s)];
        for (const auto& z : zeilen_)
            if (s < int(z.size()) && !z[std::size_t(s)].text.isEmpty())
                NimmMuster(spalte.muster, z[std::size_t(s)].text);
        // Measured bold where a bold cell (a sum) is as long as the longest.
        for (const auto& z : zeilen_)
            if (s < int(z.size()) && z[std::size_t(s)].fett && !spalte.muster.isEmpty() &&
                z[std::size_t(s)].text.size() >= spalte.muster.front().size())
                spalte.musterFett = true;
    }
}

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
    setItemDelegate(new Listenzellendarstellung(this));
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

int Listenfeld::namensraumPixel(int zeichen) const {
    if (zeichen <= 0) return 0;
    const QFontMetricsF fm(font());
    const int rand = 2 * (style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, this) + 1);
    // Measured on a name as firms write them (capitals, m and w among its letters): the font's average
    // letter is narrower, and a column of that room shows fewer characters of a real name.
    // One character more: "…" takes the place of the last one that fits only in part.
    static const QString name = QStringLiteral("Bauunternehmung Schwarzmann GmbH & Co KG");
    const double jeZeichen = fm.horizontalAdvance(name) / double(name.size());
    return int(std::ceil((zeichen + 1) * jeZeichen + fm.horizontalAdvance(QChar(0x2026)))) + rand;
}

void Listenfeld::wendeSpaltenAn() {
    const Listeninhalt* i = modell_->inhalt();
    angewandteBreite_ = viewport()->width();
    if (!i) return;
    const auto& spalten = i->spalten();
    const std::size_t n = spalten.size();
    // Seldom read values stand right of all others (in the view only: print and export keep the order), so
    // that they are the first to go out of view.
    QHeaderView* kopf = header();
    std::vector<int> folge;
    for (const bool selten : {false, true})
        for (int s = 0; s < int(n); ++s)
            if (spalten[std::size_t(s)].selten == selten) folge.push_back(s);
    for (int v = 0; v < int(folge.size()) && v < kopf->count(); ++v)
        if (kopf->logicalIndex(v) != folge[std::size_t(v)])
            kopf->moveSection(kopf->visualIndex(folge[std::size_t(v)]), v);
    std::vector<int> breiten, halb, inhalt, knapp;
    int summe = 0, rang = 0;
    const QFontMetrics schrift(header()->font());
    QFont fett = font();
    fett.setBold(true);
    const QFontMetricsF normal(font()), dick(fett);
    const int rand = 2 * (style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, this) + 1);
    // The header draws its caption inside its margins; a pixel more on each side for the text's rounding.
    const int kopfrand = 2 * (header()->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, header()) + 1);
    for (const Listenspalte& s : spalten) {
        int breite = spaltenbreitePixel(s.breiteTwips);
        // Neither a caption nor a value is ever cut off.
        const int beschriftung = breite > 0 ? schrift.horizontalAdvance(s.beschriftung) + kopfrand : 0;
        int wert = 0;
        if (breite > 0)
            for (const QString& m : s.muster)
                wert = std::max(wert,
                                int(std::ceil((s.musterFett ? dick : normal).horizontalAdvance(m))) + rand);
        // A name keeps room for its characters, wider than it was designed where need be.
        const int name = breite > 0 ? namensraumPixel(s.zeichen) : 0;
        breite = std::max({breite, beschriftung, wert, name});
        breiten.push_back(breite);
        inhalt.push_back(std::max({beschriftung, wert, name}));
        knapp.push_back(std::max({beschriftung, wert, breite > 0 ? namensraumPixel(s.zeichen * 3 / 4) : 0}));
        halb.push_back(std::min(breite, std::max(inhalt.back(), breite / 2)));
        summe += breite;
        rang = std::max(rang, s.nachgeben);
    }
    int frei = angewandteBreite_ - summe;
    // Takes up to `fehlt` pixels from the columns chosen, each in proportion to what it can spare down to its
    // lower bound; returns what it took.
    auto nimm = [&](int fehlt, auto&& gewaehlt, const std::vector<int>& untergrenze) {
        int abgebbar = 0;
        for (std::size_t s = 0; s < n; ++s)
            if (gewaehlt(s)) abgebbar += std::max(0, breiten[s] - untergrenze[s]);
        fehlt = std::min(fehlt, abgebbar);
        int genommen = 0;
        for (std::size_t s = 0; s < n && genommen < fehlt; ++s) {
            if (!gewaehlt(s)) continue;
            const int kann = std::max(0, breiten[s] - untergrenze[s]);
            const int weg =
                abgebbar > 0 ? int((qint64(fehlt - genommen) * kann + abgebbar - 1) / abgebbar) : 0;
            breiten[s] -= std::min(weg, kann);
            genommen += std::min(weg, kann);
            abgebbar -= kann;
        }
        return genommen;
    };
    // Too narrow: the first text columns give way down to half their width, the columns of known values down
    // to their widest value (nothing of them is lost); then, unless only seldom read values would be out of
    // view (they lie to the right), the text columns rank by rank down to their captions (a name down to its
    // room), in a list fitted to its view the stretchable columns down to half their width, and a name down
    // to three quarters of its room. What is still missing scrolls sideways: the columns to the right go out
    // of view.
    if (frei < 0)
        frei += nimm(
            -frei, [&](std::size_t s) { return spalten[s].nachgeben == 1; }, halb);
    if (frei < 0)
        frei += nimm(
            -frei, [&](std::size_t s) { return !spalten[s].muster.isEmpty(); }, inhalt);
    auto fehlt = [&] {
        int selten = 0;
        for (std::size_t s = 0; s < n; ++s)
            if (spalten[s].selten) selten += breiten[s];
        return -(frei + selten);
    };
    for (int r = 1; r <= rang && fehlt() > 0; ++r)
        frei += nimm(
            fehlt(), [&](std::size_t s) { return spalten[s].nachgeben == r; }, inhalt);
    if (einpassen_ && fehlt() > 0)
        frei += nimm(
            fehlt(), [&](std::size_t s) { return spalten[s].dehnbar; }, halb);
    // Where values read often (not seldom) would still go out of view, a name gives way below its room, down
    // to three quarters of it: a short one (a kind) before the names rows are told apart by.
    if (fehlt() > 0)
        frei += nimm(
            fehlt(), [&](std::size_t s) { return spalten[s].zeichen > 0 && spalten[s].zeichen < 20; }, knapp);
    if (fehlt() > 0)
        frei += nimm(
            fehlt(), [&](std::size_t s) { return spalten[s].zeichen > 0; }, knapp);
    // Seldom read values that do not all fit never show in part (an amount cut through at the view's edge):
    // the room left after those that fit whole goes to the widest text column, and the next one starts
    // where the view ends.
    if (frei < 0) {
        int vorn = 0;
        for (std::size_t s = 0; s < n; ++s)
            if (!spalten[s].selten) vorn += breiten[s];
        int rest = angewandteBreite_ - vorn;
        for (int v : folge) {
            const std::size_t s = std::size_t(v);
            if (!spalten[s].selten || breiten[s] == 0) continue;
            if (breiten[s] > rest) break;
            rest -= breiten[s];
        }
        std::size_t text = n;
        for (std::size_t s = 0; s < n; ++s)
            if (!spalten[s].selten && spalten[s].ausrichtung.testFlag(Qt::AlignLeft) && breiten[s] > 0 &&
                (spalten[s].dehnbar || spalten[s].zeichen > 0 || spalten[s].nachgeben > 0) &&
                (text == n || breiten[s] > breiten[text]))
                text = s;
        if (rest > 0 && rest < angewandteBreite_ && text < n) breiten[text] += rest;
    }
    int dehnbar = 0;
    for (std::size_t s = 0; s < n; ++s)
        if (spalten[s].dehnbar) dehnbar += breiten[s];
    for (std::size_t s = 0; s < n; ++s) {
        int breite = breiten[s];
        if (frei > 0 && dehnbar > 0 && spalten[s].dehnbar && breite > 0) {
            const int zugabe = int(qint64(frei) * breite / dehnbar);
            frei -= zugabe;
            dehnbar -= breite;
            breite += zugabe;
        }
        header()->setSectionHidden(int(s), breite == 0);
        if (breite > 0) header()->resizeSection(int(s), breite);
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

int Listenfeld::ersteSichtbareSpalte() const {
    for (int s = 0; s < modell_->columnCount(); ++s)
        if (!header()->isSectionHidden(s)) return s;
    return 0;
}

QModelIndex Listenfeld::moveCursor(CursorAction aktion, Qt::KeyboardModifiers tasten) {
    return InSichtbarerSpalte(this, QTreeView::moveCursor(aktion, tasten));
}

void Listenfeld::waehleZeile(int zeile) {
    if (zeile < 0 || zeile >= zeilen()) return;
    // The view's model: a list may show its rows through a proxy (check marks).
    const QModelIndex index = model()->index(zeile, ersteSichtbareSpalte());
    selectionModel()->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    scrollTo(index);
}

std::vector<int> Listenfeld::gewaehlteZeilen() const {
    std::vector<int> r;
    for (const QModelIndex& i : selectionModel()->selectedRows()) r.push_back(i.row());
    std::sort(r.begin(), r.end());
    return r;
}

QModelIndex Listenbaum::moveCursor(CursorAction aktion, Qt::KeyboardModifiers tasten) {
    return InSichtbarerSpalte(this, QTreeWidget::moveCursor(aktion, tasten));
}
