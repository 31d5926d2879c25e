/*
 * Checks a laid-out Qt window for visual faults and returns one German message line per fault. The
 * faults are text that does not fit its control, controls reaching out of their parent or
 * overlapping a sibling, cut tabs and list cells, field values hiding part of their digits, values
 * in neighbouring columns touching, and text contrast too low. Most checks walk the widgets below
 * the window and skip hidden ones, separate windows, parts of composite controls, names the caller
 * exempts and controls a later sibling covers whole. Widths come from each widget's font metrics
 * and from the style's sub-element rectangles, so results follow the current style and fonts. The
 * contrast check grabs the window as an image and samples the pixels inside each text's box.
 * Sichtpruefung runs the window-wide checks in turn and adds the cell check for each visible item
 * view.
 */
#include "support/sichtpruefung.h"

#include <QAbstractItemView>
#include <QAbstractScrollArea>
#include <QAbstractSpinBox>
#include <QCalendarWidget>
#include <QCheckBox>
#include <QComboBox>
#include <QFocusFrame>
#include <QFontMetrics>
#include <QFontMetricsF>
#include <QFrame>
#include <QGroupBox>
#include <QHeaderView>
#include <QImage>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QRubberBand>
#include <QScrollArea>
#include <QScrollBar>
#include <QSizeGrip>
#include <QStyle>
#include <QStyleOptionButton>
#include <QStyleOptionComboBox>
#include <QStyleOptionFrame>
#include <QStyleOptionGroupBox>
#include <QStyleOptionTab>
#include <QStyleOptionViewItem>
#include <QTabBar>
#include <QTableView>
#include <QTextDocument>
#include <QToolButton>
#include <QTreeView>

#include <algorithm>
#include <cmath>
#include <map>
#include <vector>

#include "core/listenfeld.h"

namespace {

// A widget's class name plus its object name when it has one, e.g. "QLabel summe", or just
// "QLabel".
QString name(const QWidget* w) {
    const QString n = w->objectName();
    return QString::fromLatin1(w->metaObject()->className()) +
           (n.isEmpty() ? QString() : QStringLiteral(" ") + n);
}

// The text as drawn: "&x" marks a shortcut, "&&" is one "&".
QString ohneKuerzel(QString text) {
    // "&&" is parked as \x01 so that removing the single shortcut markers keeps the literal
    // ampersand: "Save && &Exit" becomes "Save \x01 Exit", then "Save & Exit".
    text.replace(QStringLiteral("&&"), QStringLiteral("\x01"));
    text.remove(u'&');
    text.replace(u'\x01', u'&');
    return text;
}

// Widths as the text layout measures them, to the next whole pixel.
int breiteste(const QFontMetricsF& fm, const QString& text) {
    qreal b = 0;
    // Each line is measured on its own and the widest one counts, rounded up: lines of 40.2 and
    // 55.7 px give 56.
    for (const QString& zeile : text.split(u'\n')) b = std::max(b, fm.horizontalAdvance(zeile));
    return int(std::ceil(b));
}

// The content of a scroll area (the page it scrolls), which belongs to the window.
bool istBlatt(const QWidget* w) {
    // The page of a QScrollArea has the area's viewport as parent. The page may be larger than the
    // viewport, which is why the out-of-parent check in AbgeschnitteneSteuerelemente passes over
    // it.
    const QWidget* viewport = w->parentWidget();
    const auto* bereich = viewport ? qobject_cast<const QScrollArea*>(viewport->parentWidget()) : nullptr;
    return bereich && bereich->widget() == w;
}

// Parts of composite controls (the line of a combo box, the view of a calendar, the scroll bars of a list)
// are theirs to lay out; the page of a scroll area is the window's own.
bool innerhalbZusammengesetzt(const QWidget* w, const QWidget* fenster) {
    // Walks the ancestors up to, but not including, the window.
    for (const QWidget* a = w->parentWidget(); a && a != fenster; a = a->parentWidget()) {
        // A QScrollArea is also a QAbstractScrollArea, so an area whose page holds w must be
        // passed over here, before the test below would mark w as a part.
        if (const auto* bereich = qobject_cast<const QScrollArea*>(a);
            bereich && bereich->widget() && (bereich->widget() == w || bereich->widget()->isAncestorOf(w)))
            continue;
        if (qobject_cast<const QAbstractScrollArea*>(a) || qobject_cast<const QAbstractSpinBox*>(a) ||
            qobject_cast<const QComboBox*>(a) || qobject_cast<const QCalendarWidget*>(a))
            return true;
    }
    // Widgets named with Qt's "qt_" prefix count as parts even without a composite ancestor.
    return w->objectName().startsWith(QLatin1String("qt_"));
}

bool ausgenommen(const QWidget* w, const QWidget* fenster, const QStringList& namen) {
    // A name matches on w or on any ancestor below the window, so exempting a container exempts
    // everything in it. Unnamed widgets never match.
    for (const QWidget* a = w; a && a != fenster; a = a->parentWidget())
        if (!a->objectName().isEmpty() && namen.contains(a->objectName())) return true;
    return false;
}

// A control under a sibling (of it or of a control holding it) laid over it as a whole: a panel shown in
// place of a list hides the list.
bool verdeckt(const QWidget* w, const QWidget* fenster) {
    // Qt paints later children over earlier ones. For w and each ancestor below the window, the
    // siblings after it in the parent's child list are looked at. A visible one whose geometry
    // contains the ancestor's geometry whole hides w; a partial overlap does not count.
    for (const QWidget* a = w; a && a != fenster && a->parentWidget(); a = a->parentWidget()) {
        const QObjectList& geschwister = a->parentWidget()->children();
        for (qsizetype i = geschwister.indexOf(a) + 1; i < geschwister.size(); ++i) {
            const auto* g = qobject_cast<const QWidget*>(geschwister[i]);
            if (g && !g->isWindow() && g->isVisibleTo(fenster) && g->geometry().contains(a->geometry()))
                return true;
        }
    }
    return false;
}

QString zuBreit(const QWidget* w, const QString& text, int noetig, int raum) {
    return QStringLiteral("%1: \"%2\" braucht %3 px, hat %4 px").arg(name(w), text).arg(noetig).arg(raum);
}

// Only labels and buttons are checked; any other widget passes. Rich text labels are skipped
// because their layout is not measured here.
void pruefeText(const QWidget* w, QStringList& fehler) {
    if (const auto* l = qobject_cast<const QLabel*>(w)) {
        // A line that ends its text in "…" (Kurzzeile) does so by design, its tooltip has it whole.
        if (l->inherits("Kurzzeile")) return;
        if (l->text().isEmpty() || l->textFormat() == Qt::RichText ||
            (l->textFormat() == Qt::AutoText && Qt::mightBeRichText(l->text())))
            return;
        // The "&" markers are stripped only when the label has a buddy, the case in which QLabel
        // treats them as a shortcut.
        const QString text = l->buddy() ? ohneKuerzel(l->text()) : l->text();
        const QRect raum = l->contentsRect().adjusted(l->margin(), l->margin(), -l->margin(), -l->margin());
        if (l->wordWrap()) {
            // A word-wrapped label is checked by height only: the height it needs at its current
            // width against the height it has.
            if (l->heightForWidth(l->width()) > l->height())
                fehler << QStringLiteral("%1: \"%2\" umbrochen %3 px hoch, hat %4 px")
                              .arg(name(w), text)
                              .arg(l->heightForWidth(l->width()))
                              .arg(l->height());
            return;
        }
        const QFontMetricsF fm(l->font());
        const int noetig = breiteste(fm, text);
        if (noetig > raum.width()) fehler << zuBreit(w, text, noetig, raum.width());
        // Each line's height is rounded up, then multiplied by the number of lines: 3 lines at
        // 15.4 px need 16 * 3 = 48 px.
        const int hoehe = int(std::ceil(fm.height())) * int(text.count(u'\n') + 1);
        if (hoehe > raum.height())
            fehler << QStringLiteral("%1: \"%2\" braucht %3 px Höhe, hat %4 px")
                          .arg(name(w), text)
                          .arg(hoehe)
                          .arg(raum.height());
        return;
    }
    const auto* k = qobject_cast<const QAbstractButton*>(w);
    if (!k || k->text().isEmpty()) return;
    const QString text = ohneKuerzel(k->text());
    if (k->inherits("Umbruchschalter")) {
        // Its caption wraps beside the box: every word within the room, every line within its height.
        QStyleOptionButton opt;
        opt.initFrom(k);
        // The caption starts after the indicator and its label spacing. boundingRect with word
        // wrap gives the size the wrapped caption takes, which must fit the remaining rect in both
        // width and height.
        const int vorText = k->style()->pixelMetric(QStyle::PM_IndicatorWidth, &opt, k) +
                            k->style()->pixelMetric(QStyle::PM_CheckBoxLabelSpacing, &opt, k);
        const QRect raum = k->rect().adjusted(vorText, 0, 0, 0);
        const QRect umbrochen =
            QFontMetrics(k->font()).boundingRect(raum, Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, text);
        if (umbrochen.width() > raum.width() || umbrochen.height() > raum.height())
            fehler << QStringLiteral("%1: \"%2\" umbrochen %3×%4 px, hat %5×%6 px")
                          .arg(name(w), text)
                          .arg(umbrochen.width())
                          .arg(umbrochen.height())
                          .arg(raum.width())
                          .arg(raum.height());
        return;
    }
    const QFontMetricsF fm(k->font());
    const int noetig = breiteste(fm, text);
    if (const auto* t = qobject_cast<const QToolButton*>(k)) {
        if (t->toolButtonStyle() == Qt::ToolButtonIconOnly) return;
        // A tool button's text is measured against its width less a fixed 4 px, not against a
        // style rectangle.
        const int raum = t->width() - 4;
        if (noetig > raum) fehler << zuBreit(w, text, noetig, raum);
        return;
    }
    QStyleOptionButton opt;
    opt.initFrom(k);
    opt.text = k->text();
    opt.icon = k->icon();
    opt.iconSize = k->iconSize();
    // Check boxes and radio buttons take their style contents rect, which already leaves out the
    // indicator. Only a push button's icon is taken off by hand, as icon width plus 4 px.
    QStyle::SubElement teil = QStyle::SE_PushButtonContents;
    int vorText = 0;
    if (qobject_cast<const QCheckBox*>(k)) {
        teil = QStyle::SE_CheckBoxContents;
    } else if (qobject_cast<const QRadioButton*>(k)) {
        teil = QStyle::SE_RadioButtonContents;
    } else if (!k->icon().isNull()) {
        vorText = k->iconSize().width() + 4;
    }
    const int raum = k->style()->subElementRect(teil, &opt, k).width() - vorText;
    if (noetig > raum) fehler << zuBreit(w, text, noetig, raum);
}

}  // namespace

// Each descendant that passes the filters is checked twice: its geometry must lie within its
// parent's rect (except the page of a scroll area), and its text must fit.
QStringList AbgeschnitteneSteuerelemente(const QWidget& fenster, const QStringList& ausgenommenNamen) {
    QStringList fehler;
    for (const QWidget* w : fenster.findChildren<QWidget*>()) {
        if (!w->isVisibleTo(&fenster) || w->isWindow() || innerhalbZusammengesetzt(w, &fenster) ||
            ausgenommen(w, &fenster, ausgenommenNamen) || verdeckt(w, &fenster))
            continue;
        const QWidget* eltern = w->parentWidget();
        if (eltern && !istBlatt(w) && !eltern->rect().contains(w->geometry()))
            fehler << QStringLiteral("%1 (%2,%3 %4×%5) ragt aus %6 (%7×%8)")
                          .arg(name(w))
                          .arg(w->x())
                          .arg(w->y())
                          .arg(w->width())
                          .arg(w->height())
                          .arg(name(eltern))
                          .arg(eltern->width())
                          .arg(eltern->height());
        if (const auto* g = qobject_cast<const QGroupBox*>(w)) {
            // A group box is judged only by its title, with 16 px besides the text: a title of
            // 48.3 px needs 49 + 16 = 65 px. Its own text check is then skipped.
            const int noetig = breiteste(QFontMetricsF(g->font()), ohneKuerzel(g->title())) + 16;
            if (noetig > g->width()) fehler << zuBreit(w, g->title(), noetig, g->width());
            continue;
        }
        pruefeText(w, fehler);
    }
    return fehler;
}

// Compares each cell of a Listenfeld's content with its header section width, less the focus frame
// margin plus 1 on either side. Bold cells are measured with a bold copy of the list's font. No
// content means no faults.
QStringList AbgeschnitteneZellen(const Listenfeld& liste) {
    QStringList fehler;
    const Listeninhalt* inhalt = liste.inhalt();
    if (!inhalt) return fehler;
    const int rand = liste.style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, &liste) + 1;
    QFont fett = liste.font();
    fett.setBold(true);
    const QFontMetricsF normal(liste.font()), dick(fett);
    const int spalten = int(inhalt->spalten().size());
    for (int s = 0; s < spalten; ++s) {
        if (liste.isColumnHidden(s) || liste.header()->isSectionHidden(s)) continue;
        // With a focus frame margin of 1 px, rand is 2, and a 100 px section leaves 96 px.
        const int raum = liste.header()->sectionSize(s) - 2 * rand;
        for (int z = 0; z < inhalt->zeilen(); ++z) {
            const Listenzelle c = inhalt->zelle(z, s);
            const int noetig = int(std::ceil((c.fett ? dick : normal).horizontalAdvance(c.text)));
            if (noetig > raum)
                fehler << QStringLiteral("Zeile %1, \"%2\": \"%3\" braucht %4 px, hat %5 px")
                              .arg(z + 1)
                              .arg(inhalt->spalten()[std::size_t(s)].beschriftung, c.text)
                              .arg(noetig)
                              .arg(raum);
        }
    }
    return fehler;
}

namespace {

QSize kleinsteGroesse(const QWidget& w) {
    // The larger of the widget's own minimum size and its layout's total minimum size, in each
    // dimension.
    QSize kleinste = w.minimumSize();
    if (w.layout()) kleinste = kleinste.expandedTo(w.layout()->totalMinimumSize());
    return kleinste;
}

QString groesse(QSize g) {
    return QStringLiteral("%1×%2").arg(g.width()).arg(g.height());
}

// Backgrounds, drawn shapes (a plain frame holding nothing: a line, a box, the bar of a chart) and Qt's
// helpers lie over or under controls by design.
bool liegtUnterOderUeber(const QWidget* w) {
    // Only a plain QFrame without child widgets counts as a drawn shape. QLabel and other QFrame
    // subclasses must still be checked, which is why the meta object is compared exactly instead
    // of with qobject_cast.
    const bool form = w->metaObject() == &QFrame::staticMetaObject && w->findChildren<QWidget*>().isEmpty();
    return form || w->inherits("Band") || qobject_cast<const QFocusFrame*>(w) ||
           qobject_cast<const QRubberBand*>(w) || qobject_cast<const QSizeGrip*>(w);
}

// A control that holds controls laid out by the window (not a composite control, nor a part of one).
bool istBehaelter(const QWidget* w, const QWidget* fenster) {
    // The window itself is always a container. Scroll areas, spin boxes, combo boxes, calendars
    // and tab bars hold their own internals and count as single controls.
    if (w == fenster) return true;
    if (innerhalbZusammengesetzt(w, fenster)) return false;
    return !(qobject_cast<const QAbstractScrollArea*>(w) || qobject_cast<const QAbstractSpinBox*>(w) ||
             qobject_cast<const QComboBox*>(w) || qobject_cast<const QCalendarWidget*>(w) ||
             qobject_cast<const QTabBar*>(w));
}

QString spaltenname(const QAbstractItemModel* m, int spalte) {
    const QString t = m->headerData(spalte, Qt::Horizontal).toString();
    // An empty header gives the 1-based column number.
    return t.isEmpty() ? QString::number(spalte + 1) : t;
}

}  // namespace

QStringList ZuGrossesFenster(const QWidget& fenster) {
    QStringList fehler;
    const QSize g = fenster.size();
    const QSize kleinste = kleinsteGroesse(fenster);
    // Both the current size and the minimum size are compared with Bildschirmflaeche in each
    // dimension. A window of 1300×700 against an area of 1280×800 is reported for its width.
    if (g.width() > Bildschirmflaeche.width() || g.height() > Bildschirmflaeche.height())
        fehler << QStringLiteral("Fenster %1 größer als %2").arg(groesse(g), groesse(Bildschirmflaeche));
    if (kleinste.width() > Bildschirmflaeche.width() || kleinste.height() > Bildschirmflaeche.height())
        fehler << QStringLiteral("Mindestgröße %1 größer als %2")
                      .arg(groesse(kleinste), groesse(Bildschirmflaeche));
    return fehler;
}

// For the window and every counted container inside it, compares each pair of its counted direct
// children. A pair whose rectangles meet is reported only when the later child does not cover the
// earlier one whole, and when what the two show actually meets.
QStringList UeberlappendeSteuerelemente(const QWidget& fenster, const QStringList& ausgenommenNamen) {
    QStringList fehler;
    auto zaehlt = [&](const QWidget* k) {
        // A widget counts unless it is a window, hidden, a shape or helper, a Qt internal named
        // "qt_", or exempt.
        return !k->isWindow() && k->isVisibleTo(&fenster) && !liegtUnterOderUeber(k) &&
               !k->objectName().startsWith(QLatin1String("qt_")) &&
               !ausgenommen(k, &fenster, ausgenommenNamen);
    };
    // What a control shows, in its parent's coordinates: a control holding controls shows those (its empty
    // parts may lie under another control), any other itself.
    auto inhalt = [&](const QWidget* k) {
        QList<QRect> r;
        if (istBehaelter(k, &fenster))
            for (const QObject* o : k->children())
                if (const auto* kk = qobject_cast<const QWidget*>(o); kk && zaehlt(kk))
                    r << kk->geometry().translated(k->pos());
        // A container without counted children, and any other control, shows its whole rectangle.
        // A group box (unten) under a small button (oben) is therefore reported only if the button
        // meets one of the box's controls.
        if (r.isEmpty()) r << k->geometry();
        return r;
    };
    QList<const QWidget*> behaelter{&fenster};
    for (const QWidget* w : fenster.findChildren<QWidget*>())
        if (zaehlt(w) && istBehaelter(w, &fenster)) behaelter << w;
    for (const QWidget* b : behaelter) {
        // Child-list order is painting order, so for j > i the child oben is drawn over unten.
        std::vector<const QWidget*> kinder;  // from the bottom up
        for (const QObject* o : b->children())
            if (const auto* k = qobject_cast<const QWidget*>(o); k && zaehlt(k)) kinder.push_back(k);
        for (std::size_t i = 0; i < kinder.size(); ++i)
            for (std::size_t j = i + 1; j < kinder.size(); ++j) {
                const QWidget* unten = kinder[i];
                const QWidget* oben = kinder[j];
                const QRect schnitt = unten->geometry() & oben->geometry();
                if (schnitt.isEmpty()) continue;
                // One laid over the other as a whole hides it (a panel shown in place of a list).
                if (oben->geometry().contains(unten->geometry())) continue;
                QRect kollision;
                for (const QRect& a : inhalt(unten))
                    for (const QRect& c : inhalt(oben)) kollision |= a & c;
                if (kollision.isEmpty()) continue;
                fehler << QStringLiteral("%1 (%2,%3 %4) überlappt %5 (%6,%7 %8) um %9")
                              .arg(name(unten))
                              .arg(unten->x())
                              .arg(unten->y())
                              .arg(groesse(unten->size()))
                              .arg(name(oben))
                              .arg(oben->x())
                              .arg(oben->y())
                              .arg(groesse(oben->size()))
                              .arg(groesse(kollision.size()));
            }
    }
    return fehler;
}

QStringList AbgeschnitteneReiter(const QWidget& fenster) {
    QStringList fehler;
    for (const QTabBar* leiste : fenster.findChildren<QTabBar*>()) {
        // Tab bars belonging to another window, and covered ones, are skipped.
        if (!leiste->isVisibleTo(&fenster) || leiste->window() != &fenster || verdeckt(leiste, &fenster))
            continue;
        const QFontMetricsF fm(leiste->font());
        for (int i = 0; i < leiste->count(); ++i) {
            if (!leiste->isTabVisible(i)) continue;
            const QString text = ohneKuerzel(leiste->tabText(i));
            const QRect reiter = leiste->tabRect(i);
            // A tab reaching outside the bar is reported without measuring its text.
            if (!leiste->rect().contains(reiter)) {
                fehler << QStringLiteral("Reiter \"%1\" (%2 px ab %3) außerhalb der Leiste (%4 px)")
                              .arg(text)
                              .arg(reiter.width())
                              .arg(reiter.x())
                              .arg(leiste->width());
                continue;
            }
            // The option carries the tab's rect, icon, shape and document mode, so the style
            // returns the text rect it actually draws into.
            QStyleOptionTab opt;
            opt.initFrom(leiste);
            opt.rect = reiter;
            opt.text = leiste->tabText(i);
            opt.icon = leiste->tabIcon(i);
            opt.iconSize = leiste->iconSize();
            opt.shape = leiste->shape();
            opt.documentMode = leiste->documentMode();
            const int raum = leiste->style()->subElementRect(QStyle::SE_TabBarTabText, &opt, leiste).width();
            const int noetig = breiteste(fm, text);
            if (noetig > raum)
                fehler << QStringLiteral("Reiter \"%1\" braucht %2 px, hat %3 px")
                              .arg(text)
                              .arg(noetig)
                              .arg(raum);
        }
    }
    return fehler;
}

// Tells a value, in which every character matters (an amount, count, date, time or code), from a
// name that may be shortened. The other checks demand that values fit whole, while names may end
// in "…" if their tooltip holds them.
bool IstZahlOderKennung(const QString& text) {
    const QString t = text.trimmed();
    if (t.isEmpty()) return false;
    // 1.234.567,89 · -12,5 % · 3 Stk · 1 234,50 € · 12* (marked)
    static const QRegularExpression zahl(
        QStringLiteral(R"(^[-+−]?(€\s?)?\d[\d\s.,']*(\s?(%|€|EUR|Stk\.?|kg|m|h|Tage))?\*?$)"));
    // 05.03.2024 · 05.03.2024 14:30 · 14:30:05
    static const QRegularExpression datum(
        QStringLiteral(R"(^(\d{1,2}\.\d{1,2}\.\d{2,4})?(,?\s*\d{1,2}:\d{2}(:\d{2})?)?\*?$)"));
    // RE-2024-0012345 · K-100234 · A-100/XL · _R1-AT1_1_…: a word with a digit
    static const QRegularExpression kennung(QStringLiteral(R"(^(?=\S*\d)[\w\-/.:#+]+$)"));
    return zahl.match(t).hasMatch() || datum.match(t).hasMatch() || kennung.match(t).hasMatch();
}

namespace {

// The dates, times and amounts inside a text ("15.12.2026 Überweisung", "Summe 1.234,50 €").
QStringList WerteImText(const QString& text) {
    // Matches dates, times and amounts written with a decimal comma and optional dot thousands. A
    // match may not follow a word character, dot or comma, nor be followed by a word character.
    // "1.234,50 €" is one match; "1234" has no comma and is not a value here.
    static const QRegularExpression wert(QStringLiteral(
        R"((?<![\w.,])(\d{1,2}\.\d{1,2}\.\d{2,4}|\d{1,2}:\d{2}(:\d{2})?|[-−]?\d{1,3}(\.\d{3})*,\d+(\s?(%|€))?)(?![\w]))"));
    QStringList r;
    for (auto i = wert.globalMatch(text); i.hasNext();) r << i.next().captured(1);
    return r;
}

}  // namespace

// Checks at most `hoechstens` rows of an item view. A plain list in list mode has its own branch.
// Trees and tables are checked column by column: the header caption against its section, the first
// line of each cell against the style's item text rect, and whether a column holding values ends
// within the viewport.
QStringList AbgeschnitteneListenzellen(const QAbstractItemView& liste, int hoechstens) {
    QStringList fehler;
    const QAbstractItemModel* m = liste.model();
    if (!m) return fehler;
    const auto* baum = qobject_cast<const QTreeView*>(&liste);
    const auto* tabelle = qobject_cast<const QTableView*>(&liste);
    const QHeaderView* kopf = baum ? baum->header() : tabelle ? tabelle->horizontalHeader() : nullptr;
    const QModelIndex wurzel = liste.rootIndex();
    const int zeilen = std::min(m->rowCount(wurzel), hoechstens);
    // The focus frame margin plus 1 px, taken off each side of a cell's text room.
    const int rand = liste.style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, &liste) + 1;
    if (const auto* einfach = qobject_cast<const QListView*>(&liste);
        einfach && !baum && !tabelle && einfach->viewMode() == QListView::ListMode) {
        // A plain list: each entry within the width of the view.
        const int s = einfach->modelColumn();
        for (int z = 0; z < zeilen; ++z) {
            const QModelIndex i = m->index(z, s, wurzel);
            // A key kept beyond a run of spaces is out of view by design; the text before it shows.
            const QString text = i.data(Qt::DisplayRole)
                                     .toString()
                                     .split(u'\n')
                                     .first()
                                     .section(QStringLiteral("          "), 0, 0)
                                     .trimmed();
            if (text.isEmpty()) continue;
            const QFont schrift =
                i.data(Qt::FontRole).isValid() ? i.data(Qt::FontRole).value<QFont>() : liste.font();
            const QRect r = liste.visualRect(i);
            int symbol = 0;
            if (!i.data(Qt::DecorationRole).isNull())
                symbol = liste.iconSize().isValid()
                             ? liste.iconSize().width()
                             : liste.style()->pixelMetric(QStyle::PM_SmallIconSize, nullptr, &liste);
            // The room is the viewport width minus where the entry starts (0 for an entry scrolled
            // past the left edge), minus the icon and both margins.
            const int raum = liste.viewport()->width() - std::max(r.x(), 0) - symbol - 2 * rand;
            const int noetig = int(std::ceil(QFontMetricsF(schrift).horizontalAdvance(text)));
            if (noetig <= raum) continue;
            // An entry laid out wider than the list is cut at its edge, without "…".
            if (r.right() >= liste.viewport()->width() &&
                (liste.horizontalScrollBarPolicy() == Qt::ScrollBarAlwaysOff ||
                 liste.horizontalScrollBar()->maximum() == 0))
                fehler << QStringLiteral("Zeile %1: \"%2\" am Rand abgeschnitten, ohne \"…\"")
                              .arg(z + 1)
                              .arg(text);
            const bool wert = IstZahlOderKennung(text);
            // A name whose whole text is in its tooltip may be cut. A value never may, and a name
            // without that tooltip is reported with "(kein Tooltip)".
            if (!wert && i.data(Qt::ToolTipRole).toString().contains(text)) continue;
            fehler << QStringLiteral("Zeile %1: \"%2\" braucht %3 px, hat %4 px%5")
                          .arg(z + 1)
                          .arg(text)
                          .arg(noetig)
                          .arg(raum)
                          .arg(wert ? QString() : QStringLiteral(" (kein Tooltip)"));
        }
        return fehler;
    }
    const auto* listenfeld = qobject_cast<const Listenfeld*>(&liste);
    const Listeninhalt* listeninhalt = listenfeld ? listenfeld->inhalt() : nullptr;
    // Column settings exist only for a Listenfeld with content. For any other view, or for a
    // column past its list, this gives null, which turns off the per-column checks below.
    auto listenspalte = [&](int s) -> const Listenspalte* {
        return listeninhalt && s < int(listeninhalt->spalten().size())
                   ? &listeninhalt->spalten()[std::size_t(s)]
                   : nullptr;
    };
    for (int s = 0; s < m->columnCount(wurzel); ++s) {
        if ((baum && baum->isColumnHidden(s)) || (tabelle && tabelle->isColumnHidden(s)) ||
            (kopf && kopf->isSectionHidden(s)))
            continue;
        if (kopf) {
            // The caption within its section (the header draws it between its margins), and a section the
            // view cannot scroll to shows it whole within the view.
            const QString titel = m->headerData(s, Qt::Horizontal).toString().split(u'\n').first();
            const int rand = kopf->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, kopf);
            // Caption width plus the header margin on both sides, plus the sort mark when this
            // section shows the sort indicator.
            int noetig = titel.isEmpty() ? 0 : breiteste(QFontMetricsF(kopf->font()), titel) + 2 * rand;
            if (noetig > 0 && kopf->isSortIndicatorShown() && kopf->sortIndicatorSection() == s)
                noetig += kopf->style()->pixelMetric(QStyle::PM_HeaderMarkSize, nullptr, kopf);
            int raum = kopf->sectionSize(s);
            const int anfang = kopf->sectionViewportPosition(s);
            // Without a sideways scroll bar, the part of a section past the header's width can
            // never be seen. A 200 px section starting at 700 in an 800 px header leaves 100 px.
            if (liste.horizontalScrollBarPolicy() == Qt::ScrollBarAlwaysOff && anfang < kopf->width())
                raum = std::min(raum, kopf->width() - anfang);
            if (noetig > raum)
                fehler << QStringLiteral("Spaltenkopf \"%1\" braucht %2 px, hat %3 px")
                              .arg(titel)
                              .arg(noetig)
                              .arg(raum);
        }
        const Listenspalte* spalte = listenspalte(s);
        bool werte = false;
        for (int z = 0; z < zeilen; ++z) {
            const QModelIndex i = m->index(z, s, wurzel);
            const QString text = i.data(Qt::DisplayRole).toString().split(u'\n').first();
            if (text.isEmpty()) continue;
            const bool wert = IstZahlOderKennung(text);
            werte = werte || wert;
            QStyleOptionViewItem opt;
            opt.initFrom(&liste);
            opt.rect = liste.visualRect(i);
            // A row without a valid visual rect is measured in a rect of its section's width and
            // 20 px height.
            if (!opt.rect.isValid() && kopf) opt.rect = QRect(0, 0, kopf->sectionSize(s), 20);
            opt.font = i.data(Qt::FontRole).isValid() ? i.data(Qt::FontRole).value<QFont>() : liste.font();
            opt.fontMetrics = QFontMetrics(opt.font);
            opt.text = text;
            opt.features = QStyleOptionViewItem::HasDisplay;
            if (!i.data(Qt::DecorationRole).isNull()) {
                opt.features |= QStyleOptionViewItem::HasDecoration;
                const int symbol = liste.style()->pixelMetric(QStyle::PM_SmallIconSize, nullptr, &liste);
                opt.decorationSize = liste.iconSize().isValid() ? liste.iconSize() : QSize(symbol, symbol);
            }
            if (i.data(Qt::CheckStateRole).isValid()) opt.features |= QStyleOptionViewItem::HasCheckIndicator;
            opt.widget = &liste;
            opt.index = i;
            // The style's text rect already leaves out the icon and the check indicator set in the
            // features above; the focus margins are taken off both sides.
            const int raum =
                liste.style()->subElementRect(QStyle::SE_ItemViewItemText, &opt, &liste).width() - 2 * rand;
            const int noetig = int(std::ceil(QFontMetricsF(opt.font).horizontalAdvance(text)));
            if (noetig <= raum) continue;
            if (!wert) {
                // What the cell shows of a name: its first characters, then "…".
                const QString gezeigt =
                    opt.fontMetrics.elidedText(text, liste.textElideMode(), std::max(raum, 0));
                const int zeichen =
                    int(gezeigt.endsWith(QChar(0x2026)) ? gezeigt.size() - 1 : gezeigt.size());
                for (const QString& w : WerteImText(text))
                    if (const qsizetype a = text.indexOf(w); a < zeichen && a + w.size() > zeichen)
                        fehler << QStringLiteral("Zeile %1, \"%2\": \"%3\" in \"%4\" angeschnitten (%5 px)")
                                      .arg(z + 1)
                                      .arg(spaltenname(m, s), w, text)
                                      .arg(raum);
                // When the Listenfeld column sets zeichen, a name must show that many characters
                // (or its whole length if shorter), less 2. With zeichen 12 and a 30-character
                // name, showing 9 is reported and showing 10 is not.
                if (spalte && spalte->zeichen > 0 &&
                    zeichen < std::min<int>(int(text.size()), spalte->zeichen) - 2)
                    fehler << QStringLiteral("Zeile %1, \"%2\": \"%3\" zeigt %4 Zeichen (%5 px), nicht %6")
                                  .arg(z + 1)
                                  .arg(spaltenname(m, s), text)
                                  .arg(zeichen)
                                  .arg(raum)
                                  .arg(spalte->zeichen);
            }
            if (!wert && i.data(Qt::ToolTipRole).toString().contains(text)) continue;
            fehler << QStringLiteral("Zeile %1, \"%2\": \"%3\" braucht %4 px, hat %5 px%6")
                          .arg(z + 1)
                          .arg(spaltenname(m, s), text)
                          .arg(noetig)
                          .arg(raum)
                          .arg(wert ? QString() : QStringLiteral(" (kein Tooltip)"));
        }
        // A column of seldom read values may lie beyond the view while the sideways scroll bar reaches it,
        // but never in part (its values would show cut through at the view's edge).
        const bool seitlich = liste.horizontalScrollBarPolicy() != Qt::ScrollBarAlwaysOff &&
                              liste.horizontalScrollBar()->maximum() > 0;
        // A column holding any value must end within the viewport. The only exception is a column
        // marked selten that starts wholly past the visible width while the view can scroll
        // sideways.
        if (werte && kopf) {
            const int anfang = kopf->sectionViewportPosition(s);
            const int ende = anfang + kopf->sectionSize(s);
            const bool dahinter = spalte && spalte->selten && seitlich && anfang >= liste.viewport()->width();
            if (ende > liste.viewport()->width() && !dahinter)
                fehler << QStringLiteral("Spalte \"%1\" reicht bis %2 px, sichtbar sind %3 px")
                              .arg(spaltenname(m, s))
                              .arg(ende)
                              .arg(liste.viewport()->width());
        }
    }
    return fehler;
}

// Finds the tree column whose header equals `spalte`; if several do, the last one is used. The
// column must lie fully in the viewport, each shortened cell must show at least `zeichen`
// characters (or its whole text if shorter), and must have its full text in the tooltip. Any view
// that is not a QTreeView, a missing model, and a missing or hidden column all give the single
// message that there is no visible column.
QStringList ZuWenigVomNamen(const QAbstractItemView& liste, const QString& spalte, int zeichen,
                            int hoechstens) {
    QStringList fehler;
    const QAbstractItemModel* m = liste.model();
    const auto* baum = qobject_cast<const QTreeView*>(&liste);
    const QHeaderView* kopf = baum ? baum->header() : nullptr;
    int s = -1;
    for (int c = 0; m && c < m->columnCount(liste.rootIndex()); ++c)
        if (m->headerData(c, Qt::Horizontal).toString() == spalte) s = c;
    if (s < 0 || !kopf || kopf->isSectionHidden(s))
        return {QStringLiteral("keine sichtbare Spalte \"%1\"").arg(spalte)};
    const int anfang = kopf->sectionViewportPosition(s);
    if (anfang < 0 || anfang + kopf->sectionSize(s) > liste.viewport()->width())
        fehler << QStringLiteral("Spalte \"%1\" liegt bei %2 bis %3 px, sichtbar sind %4 px")
                      .arg(spalte)
                      .arg(anfang)
                      .arg(anfang + kopf->sectionSize(s))
                      .arg(liste.viewport()->width());
    const int rand = liste.style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, &liste) + 1;
    const int zeilen = std::min(m->rowCount(liste.rootIndex()), hoechstens);
    for (int z = 0; z < zeilen; ++z) {
        const QModelIndex i = m->index(z, s, liste.rootIndex());
        const QString text = i.data(Qt::DisplayRole).toString();
        if (text.isEmpty()) continue;
        QStyleOptionViewItem opt;
        opt.initFrom(&liste);
        // Only the width matters for the elision, so the row's real position is not used.
        opt.rect = QRect(0, 0, kopf->sectionSize(s), 20);
        opt.font = i.data(Qt::FontRole).isValid() ? i.data(Qt::FontRole).value<QFont>() : liste.font();
        opt.fontMetrics = QFontMetrics(opt.font);
        opt.text = text;
        opt.features = QStyleOptionViewItem::HasDisplay;
        opt.widget = &liste;
        opt.index = i;
        const int raum =
            liste.style()->subElementRect(QStyle::SE_ItemViewItemText, &opt, &liste).width() - 2 * rand;
        const QString gezeigt = opt.fontMetrics.elidedText(text, liste.textElideMode(), std::max(raum, 0));
        // A cell shown whole needs neither the character count nor a tooltip.
        if (gezeigt == text) continue;
        const int gezeigteZeichen = int(gezeigt.size()) - (gezeigt.endsWith(QChar(0x2026)) ? 1 : 0);
        if (gezeigteZeichen < std::min<int>(zeichen, int(text.size())))
            fehler << QStringLiteral("Zeile %1, \"%2\": \"%3\" zeigt %4 Zeichen, nicht %5")
                          .arg(z + 1)
                          .arg(spalte, gezeigt)
                          .arg(gezeigteZeichen)
                          .arg(zeichen);
        if (!i.data(Qt::ToolTipRole).toString().contains(text))
            fehler << QStringLiteral("Zeile %1, \"%2\": \"%3\" gekürzt ohne Tooltip")
                          .arg(z + 1)
                          .arg(spalte, text);
    }
    return fehler;
}

// Looks at neighbouring visible columns in the order shown and at the rows where both cells are
// right-aligned values. The left text ends at its section's right edge minus the margin. The right
// text starts at its section's right edge minus the margin and its width. A gap smaller than one
// "0" digit is reported.
QStringList BeruehrendeZahlen(const QAbstractItemView& liste, int hoechstens) {
    QStringList fehler;
    const QAbstractItemModel* m = liste.model();
    const auto* baum = qobject_cast<const QTreeView*>(&liste);
    const auto* tabelle = qobject_cast<const QTableView*>(&liste);
    const QHeaderView* kopf = baum ? baum->header() : tabelle ? tabelle->horizontalHeader() : nullptr;
    if (!m || !kopf) return fehler;
    const QModelIndex wurzel = liste.rootIndex();
    const int rand = liste.style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, &liste) + 1;
    const QFontMetricsF fm(liste.font());
    const double ziffer = fm.horizontalAdvance(u'0');
    std::vector<int> spalten;  // visible columns in the order shown
    for (int v = 0; v < kopf->count(); ++v) {
        // logicalIndex maps a shown position to the model column, so moved sections are paired as
        // they appear on screen.
        const int s = kopf->logicalIndex(v);
        if (!kopf->isSectionHidden(s) && kopf->sectionSize(s) > 0) spalten.push_back(s);
    }
    const int zeilen = std::min(m->rowCount(wurzel), hoechstens);
    for (std::size_t k = 0; k + 1 < spalten.size(); ++k) {
        const int a = spalten[k], b = spalten[k + 1];
        for (int z = 0; z < zeilen; ++z) {
            const QModelIndex ia = m->index(z, a, wurzel), ib = m->index(z, b, wurzel);
            auto rechts = [](const QModelIndex& i) {
                // An unset alignment role gives 0, which is not right-aligned, so the pair is
                // skipped.
                return (Qt::Alignment(i.data(Qt::TextAlignmentRole).toInt()) & Qt::AlignRight) != 0;
            };
            const QString ta = ia.data().toString(), tb = ib.data().toString();
            if (ta.trimmed().isEmpty() || tb.trimmed().isEmpty() || !rechts(ia) || !rechts(ib) ||
                !IstZahlOderKennung(ta.trimmed()) || !IstZahlOderKennung(tb.trimmed()))
                continue;
            const QFontMetricsF f(ib.data(Qt::FontRole).isValid() ? ib.data(Qt::FontRole).value<QFont>()
                                                                  : liste.font());
            const double endeA = kopf->sectionPosition(a) + kopf->sectionSize(a) - rand;
            const double anfangB =
                kopf->sectionPosition(b) + kopf->sectionSize(b) - rand - f.horizontalAdvance(tb);
            // Example with rand 2: column A spans 0–200, so its text ends at 198. A 95 px value in
            // column B spanning 200–300 starts at 300 - 2 - 95 = 203. The gap of 5 px is reported
            // when a digit is 7 px wide.
            if (anfangB - endeA < ziffer)
                fehler << QStringLiteral("Zeile %1: \"%2\" (%3) und \"%4\" (%5) stehen %6 px auseinander")
                              .arg(z + 1)
                              .arg(ta, spaltenname(m, a), tb, spaltenname(m, b))
                              .arg(anfangB - endeA, 0, 'f', 1);
        }
    }
    return fehler;
}

// Checks line edits and non-editable combo boxes for a current text wider than its field. A value
// that does not fit is always reported. A longer name is reported only when the field is not
// focused and its cursor is past the start, because the line edit then scrolls to show the end
// instead of the beginning.
QStringList AbgeschnitteneFeldwerte(const QWidget& fenster) {
    QStringList fehler;
    for (const QWidget* w : fenster.findChildren<QWidget*>()) {
        if (!w->isVisibleTo(&fenster) || w->isWindow() || verdeckt(w, &fenster)) continue;
        const QLineEdit* feld = qobject_cast<const QLineEdit*>(w);
        const QWidget* traeger = w;  // what the field is known by
        // A line edit inside a composite counts only as the direct editor of a spin box or combo
        // box that is not itself part of another composite. The message then names that spin box
        // or combo box.
        if (feld && innerhalbZusammengesetzt(w, &fenster)) {
            // The text field of a spin box or combo box counts for it.
            traeger = w->parentWidget();
            if (!traeger || innerhalbZusammengesetzt(traeger, &fenster) ||
                !(qobject_cast<const QAbstractSpinBox*>(traeger) || qobject_cast<const QComboBox*>(traeger)))
                continue;
        }
        QString text;
        int raum = 0;
        if (feld) {
            text = feld->displayText();
            QStyleOptionFrame opt;
            opt.initFrom(feld);
            opt.rect = feld->rect();
            opt.lineWidth =
                feld->hasFrame() ? feld->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &opt, feld) : 0;
            QRect r = feld->style()->subElementRect(QStyle::SE_LineEditContents, &opt, feld);
            r = r.marginsRemoved(feld->textMargins());
            raum = r.width() - 2 * 2;  // the text field's own margin on either side
        } else if (const auto* box = qobject_cast<const QComboBox*>(w); box && !box->isEditable()) {
            if (innerhalbZusammengesetzt(w, &fenster)) continue;
            text = box->currentText();
            QStyleOptionComboBox opt;
            opt.initFrom(box);
            opt.editable = false;
            opt.frame = box->hasFrame();
            opt.currentText = text;
            opt.subControls = QStyle::SC_All;
            // The style's edit field rect is the part of the closed combo box that shows the
            // current text, without the arrow.
            raum = box->style()
                       ->subControlRect(QStyle::CC_ComboBox, &opt, QStyle::SC_ComboBoxEditField, box)
                       .width();
        } else {
            continue;
        }
        const int noetig = int(std::ceil(QFontMetricsF(w->font()).horizontalAdvance(text)));
        if (noetig <= raum) continue;
        if (IstZahlOderKennung(text)) {
            fehler << zuBreit(traeger, text, noetig, raum);
        } else if (feld && feld->cursorPosition() > 0 && !feld->hasFocus()) {
            // A name longer than its field shows from its start (a field the user is not in).
            fehler << QStringLiteral("%1: \"%2\" zeigt nur das Ende (%3 px in %4 px)")
                          .arg(name(traeger), text)
                          .arg(noetig)
                          .arg(raum);
        }
    }
    return fehler;
}

double Kontrastverhaeltnis(const QColor& a, const QColor& b) {
    // Relative luminance from the sRGB channels: each channel is linearised (up to 0.04045 divided
    // by 12.92, above that a 2.4 power curve), then the three are weighted. Alpha is ignored.
    auto leuchtdichte = [](const QColor& c) {
        auto kanal = [](int wert) {
            const double s = wert / 255.0;
            return s <= 0.04045 ? s / 12.92 : std::pow((s + 0.055) / 1.055, 2.4);
        };
        return 0.2126 * kanal(c.red()) + 0.7152 * kanal(c.green()) + 0.0722 * kanal(c.blue());
    };
    const double la = leuchtdichte(a), lb = leuchtdichte(b);
    // The lighter plus 0.05 over the darker plus 0.05 runs from 1 for equal colours to 21 for
    // black on white (1.05 / 0.05).
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

namespace {

// A text as drawn: by which control, where (in the window), what, whether it is large, and the widget it is
// drawn on (a list draws on its viewport).
struct Textstelle {
    const QWidget* w;
    QRect ort;
    QString text;
    // Large text needs only 3:1 instead of 4.5:1 in ZuSchwacheKontraste.
    bool gross = false;
    // Null for controls: their visible region is then taken from w itself.
    const QWidget* flaeche = nullptr;
};

bool grosseSchrift(const QFont& f) {
    // A font set in pixels is converted at 0.75, so 24 px counts as 18 pt. Large means at least 18
    // pt, or at least 14 pt when bold.
    const double punkte = f.pointSizeF() > 0 ? f.pointSizeF() : f.pixelSize() * 0.75;
    return punkte >= 18 || (f.bold() && punkte >= 14);
}

// The part of `rechteck` (in w's coordinates) where a text of that alignment is drawn, in the window.
QRect textort(const QWidget* w, const QWidget& fenster, const QRect& rechteck, int ausrichtung,
              const QString& text, const QFont& schrift) {
    // The tight box of the laid-out text, clipped to the rect so that overflowing text is sampled
    // only where it is drawn, then moved into window coordinates.
    const QRect t = QFontMetrics(schrift).boundingRect(rechteck, ausrichtung, text) & rechteck;
    return QRect(w->mapTo(&fenster, t.topLeft()), t.size());
}

// Collects where each visible control's text lands in the window: labels without a pixmap, group
// box titles, button captions, line edit text or placeholder, the current text of non-editable
// combo boxes, and tab captions. Each branch rebuilds the rect the style draws that text in, so
// the pixel sampling covers the glyphs and the background right around them.
void sammleSteuerelementtexte(const QWidget& fenster, const QStringList& ausgenommenNamen,
                              std::vector<Textstelle>& stellen) {
    for (const QWidget* w : fenster.findChildren<QWidget*>()) {
        if (!w->isVisibleTo(&fenster) || w->isWindow() || ausgenommen(w, &fenster, ausgenommenNamen) ||
            verdeckt(w, &fenster))
            continue;
        const bool teil = innerhalbZusammengesetzt(w, &fenster);
        auto neu = [&](const QRect& ort, const QString& text, const QFont& f) {
            // Texts of only spaces and empty boxes are dropped; flaeche stays null.
            if (!text.trimmed().isEmpty() && ort.isValid())
                stellen.push_back({w, ort, text, grosseSchrift(f)});
        };
        if (const auto* l = qobject_cast<const QLabel*>(w)) {
            if (teil || l->text().isEmpty() || l->pixmap().isNull() == false) continue;
            const QRect raum =
                l->contentsRect().adjusted(l->margin(), l->margin(), -l->margin(), -l->margin());
            const bool reich = l->textFormat() == Qt::RichText ||
                               (l->textFormat() == Qt::AutoText && Qt::mightBeRichText(l->text()));
            // Rich text is not laid out here, so a rich text label gives its whole contents rect.
            if (reich)
                neu(QRect(l->mapTo(&fenster, raum.topLeft()), raum.size()), l->text(), l->font());
            else
                neu(textort(l, fenster, raum, int(l->alignment()) | (l->wordWrap() ? Qt::TextWordWrap : 0),
                            ohneKuerzel(l->text()), l->font()),
                    l->text(), l->font());
        } else if (const auto* g = qobject_cast<const QGroupBox*>(w)) {
            QStyleOptionGroupBox opt;
            opt.initFrom(g);
            opt.text = g->title();
            opt.subControls = QStyle::SC_GroupBoxLabel;
            const QRect r =
                g->style()->subControlRect(QStyle::CC_GroupBox, &opt, QStyle::SC_GroupBoxLabel, g);
            neu(textort(g, fenster, r, Qt::AlignCenter, ohneKuerzel(g->title()), g->font()), g->title(),
                g->font());
        } else if (const auto* k = qobject_cast<const QAbstractButton*>(w)) {
            if (teil || k->text().isEmpty()) continue;
            const QString text = ohneKuerzel(k->text());
            QStyleOptionButton opt;
            opt.initFrom(k);
            opt.text = k->text();
            QRect r = k->rect();
            int ausrichtung = Qt::AlignCenter;
            if (qobject_cast<const QCheckBox*>(k) || qobject_cast<const QRadioButton*>(k)) {
                r = k->style()->subElementRect(qobject_cast<const QCheckBox*>(k)
                                                   ? QStyle::SE_CheckBoxContents
                                                   : QStyle::SE_RadioButtonContents,
                                               &opt, k);
                ausrichtung = Qt::AlignLeft | Qt::AlignVCenter |
                              (k->inherits("Umbruchschalter") ? Qt::TextWordWrap : 0);
            } else if (const auto* t = qobject_cast<const QToolButton*>(k)) {
                if (t->toolButtonStyle() == Qt::ToolButtonIconOnly) continue;
                // A tool button's text room is its rect inset by 3 px, then moved below or beside
                // the icon by the icon's size plus 2 px.
                r = k->rect().adjusted(3, 3, -3, -3);
                if (t->toolButtonStyle() == Qt::ToolButtonTextUnderIcon && !t->icon().isNull())
                    r.setTop(r.top() + t->iconSize().height() + 2);
                else if (t->toolButtonStyle() == Qt::ToolButtonTextBesideIcon && !t->icon().isNull())
                    r.setLeft(r.left() + t->iconSize().width() + 2);
                ausrichtung |= Qt::TextWordWrap;
            } else {
                r = k->style()->subElementRect(QStyle::SE_PushButtonContents, &opt, k);
                if (!k->icon().isNull()) r.setLeft(r.left() + k->iconSize().width() + 4);
                ausrichtung |= Qt::TextWordWrap;
            }
            neu(textort(k, fenster, r, ausrichtung, text, k->font()), text, k->font());
        } else if (const auto* feld = qobject_cast<const QLineEdit*>(w)) {
            // The text field of a spin box or combo box draws their value.
            if (teil && !(qobject_cast<const QAbstractSpinBox*>(w->parentWidget()) ||
                          qobject_cast<const QComboBox*>(w->parentWidget())))
                continue;
            // The spin box or combo box must not itself sit inside another composite control.
            if (teil && innerhalbZusammengesetzt(w->parentWidget(), &fenster)) continue;
            const QString text =
                feld->displayText().isEmpty() ? feld->placeholderText() : feld->displayText();
            QStyleOptionFrame opt;
            opt.initFrom(feld);
            opt.rect = feld->rect();
            opt.lineWidth =
                feld->hasFrame() ? feld->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &opt, feld) : 0;
            const QRect r = feld->style()
                                ->subElementRect(QStyle::SE_LineEditContents, &opt, feld)
                                .marginsRemoved(feld->textMargins())
                                .adjusted(2, 0, -2, 0);
            neu(textort(feld, fenster, r,
                        int(feld->alignment() & Qt::AlignHorizontal_Mask) | Qt::AlignVCenter, text,
                        feld->font()),
                text, feld->font());
        } else if (const auto* box = qobject_cast<const QComboBox*>(w); box && !box->isEditable() && !teil) {
            QStyleOptionComboBox opt;
            opt.initFrom(box);
            opt.editable = false;
            opt.frame = box->hasFrame();
            opt.currentText = box->currentText();
            opt.subControls = QStyle::SC_All;
            const QRect r =
                box->style()->subControlRect(QStyle::CC_ComboBox, &opt, QStyle::SC_ComboBoxEditField, box);
            neu(textort(box, fenster, r, Qt::AlignLeft | Qt::AlignVCenter, box->currentText(), box->font()),
                box->currentText(), box->font());
        } else if (const auto* leiste = qobject_cast<const QTabBar*>(w)) {
            for (int i = 0; i < leiste->count(); ++i) {
                if (!leiste->isTabVisible(i)) continue;
                QStyleOptionTab opt;
                opt.initFrom(leiste);
                opt.rect = leiste->tabRect(i);
                opt.text = leiste->tabText(i);
                opt.shape = leiste->shape();
                const QRect r = leiste->style()->subElementRect(QStyle::SE_TabBarTabText, &opt, leiste);
                neu(textort(leiste, fenster, r, Qt::AlignCenter, ohneKuerzel(leiste->tabText(i)),
                            leiste->font()),
                    leiste->tabText(i), leiste->font());
            }
        }
    }
}

// An alignment a model gives, as flags or as a number.
int ausrichtungAus(const QVariant& v) {
    // Each of the two flag types is unwrapped by its own type; anything else goes through toInt,
    // which gives 0 for a non-number.
    if (v.metaType() == QMetaType::fromType<Qt::Alignment>()) return int(v.value<Qt::Alignment>());
    if (v.metaType() == QMetaType::fromType<Qt::AlignmentFlag>()) return int(v.value<Qt::AlignmentFlag>());
    return v.toInt();
}

// The cells of the rows in view and the column headers of a list.
void sammleListentexte(const QAbstractItemView& liste, const QWidget& fenster,
                       std::vector<Textstelle>& stellen) {
    // A plain list view has one column, its model column; trees and tables take all columns.
    // Header captions are placed in the header's viewport within the header margins.
    const QAbstractItemModel* m = liste.model();
    if (!m) return;
    const auto* baum = qobject_cast<const QTreeView*>(&liste);
    const auto* tabelle = qobject_cast<const QTableView*>(&liste);
    const QHeaderView* kopf = baum ? baum->header() : tabelle ? tabelle->horizontalHeader() : nullptr;
    const QModelIndex wurzel = liste.rootIndex();
    const QRect sicht = liste.viewport()->rect();
    const int spalten = baum || tabelle ? m->columnCount(wurzel) : 1;
    const int erste = baum || tabelle ? 0 : qobject_cast<const QListView*>(&liste)->modelColumn();
    for (int s = erste; s < erste + spalten; ++s) {
        if (kopf && kopf->isSectionHidden(s)) continue;
        if (kopf && kopf->isVisible()) {
            const int rand = kopf->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, kopf);
            const QRect r = QRect(kopf->sectionViewportPosition(s), 0, kopf->sectionSize(s), kopf->height())
                                .adjusted(rand, 0, -rand, 0);
            const QString titel = m->headerData(s, Qt::Horizontal).toString();
            const QVariant a = m->headerData(s, Qt::Horizontal, Qt::TextAlignmentRole);
            const int ausrichtung = a.isValid() ? ausrichtungAus(a) : int(kopf->defaultAlignment());
            if (!titel.isEmpty() && r.width() > 0)
                stellen.push_back({kopf,
                                   textort(kopf->viewport(), fenster, r, ausrichtung, titel, kopf->font()),
                                   titel, grosseSchrift(kopf->font()), kopf->viewport()});
        }
        for (int z = 0; z < m->rowCount(wurzel) && z < 400; ++z) {
            const QModelIndex i = m->index(z, s, wurzel);
            const QRect zelle = liste.visualRect(i);
            // Rows run top to bottom, so the first row starting at or below the viewport's bottom
            // ends the column; rows above the view are skipped. At most 400 rows are looked at.
            if (zelle.top() >= sicht.bottom()) break;
            if (!zelle.intersects(sicht)) continue;
            const QString text = i.data(Qt::DisplayRole).toString();
            if (text.trimmed().isEmpty()) continue;
            QStyleOptionViewItem opt;
            opt.initFrom(&liste);
            opt.rect = zelle;
            opt.font = i.data(Qt::FontRole).isValid() ? i.data(Qt::FontRole).value<QFont>() : liste.font();
            opt.fontMetrics = QFontMetrics(opt.font);
            opt.text = text;
            opt.features = QStyleOptionViewItem::HasDisplay;
            if (!i.data(Qt::DecorationRole).isNull()) {
                opt.features |= QStyleOptionViewItem::HasDecoration;
                // Without a valid icon size the decoration is taken as 16×16.
                opt.decorationSize = liste.iconSize().isValid() ? liste.iconSize() : QSize(16, 16);
            }
            if (i.data(Qt::CheckStateRole).isValid()) opt.features |= QStyleOptionViewItem::HasCheckIndicator;
            opt.widget = &liste;
            opt.index = i;
            const QVariant a = i.data(Qt::TextAlignmentRole);
            const int ausrichtung = a.isValid() ? ausrichtungAus(a) : int(Qt::AlignLeft | Qt::AlignVCenter);
            opt.displayAlignment = Qt::Alignment(ausrichtung);
            const QRect r = liste.style()->subElementRect(QStyle::SE_ItemViewItemText, &opt, &liste);
            const QWidget* vp = liste.viewport();
            if (r.width() > 2)
                stellen.push_back({&liste,
                                   textort(vp, fenster, r, ausrichtung, text.split(u'\n').first(), opt.font),
                                   text, grosseSchrift(opt.font), vp});
        }
    }
}

}  // namespace

// Gathers text places from controls and from visible trees, tables and list views, then grabs the
// window once. Each place with a letter or digit that lies wholly in its surface's visible region
// is sampled: the most frequent colour counts as background, and the colour with the highest
// contrast against it as text. A ratio below 4.5:1, or 3:1 for large text, is reported, and
// disabled controls are marked.
QStringList ZuSchwacheKontraste(const QWidget& fenster, const QStringList& ausgenommenNamen) {
    QStringList fehler;
    std::vector<Textstelle> stellen;
    sammleSteuerelementtexte(fenster, ausgenommenNamen, stellen);
    for (const QAbstractItemView* liste : fenster.findChildren<QAbstractItemView*>()) {
        if (!liste->isVisibleTo(&fenster) || liste->window() != &fenster ||
            ausgenommen(liste, &fenster, ausgenommenNamen) || verdeckt(liste, &fenster))
            continue;
        if (qobject_cast<const QTreeView*>(liste) || qobject_cast<const QTableView*>(liste) ||
            qobject_cast<const QListView*>(liste))
            sammleListentexte(*liste, fenster, stellen);
    }
    if (stellen.empty()) return fehler;
    // grab is not const, hence the cast. At a device pixel ratio above 1 the image is larger than
    // the window in logical pixels; faktor, e.g. 2.0, scales window coordinates to image pixels.
    const QImage bild = const_cast<QWidget&>(fenster).grab().toImage().convertToFormat(QImage::Format_RGB32);
    const double faktor = bild.width() / double(std::max(1, fenster.width()));
    static const QRegularExpression zeichen(QStringLiteral("[\\p{L}\\p{N}]"));
    for (const Textstelle& t : stellen) {
        // A dash or a dot alone is too thin to measure: its edges never reach the text's colour.
        if (!t.text.contains(zeichen)) continue;
        // What of the text shows: a control under another one, or scrolled away, shows nothing of it.
        const QWidget* flaeche = t.flaeche ? t.flaeche : t.w;
        const QRegion sichtbar = flaeche->visibleRegion().translated(flaeche->mapTo(&fenster, QPoint()));
        // A text partly out of view (scrolled, under another control) is left out: its visible part may hold
        // nothing of it.
        const QRect ort = t.ort;
        // Boxes under 2 px wide or 4 px high hold too few pixels to judge.
        if (ort.width() < 2 || ort.height() < 4 || sichtbar.intersected(ort) != QRegion(ort)) continue;
        const QRect pixel(QPoint(int(ort.left() * faktor), int(ort.top() * faktor)),
                          QPoint(int(ort.right() * faktor), int(ort.bottom() * faktor)));
        // The background is the colour most of the place has; the text, the colour that stands out most.
        std::map<QRgb, int> anzahl;
        for (int y = std::max(0, pixel.top()); y <= pixel.bottom() && y < bild.height(); ++y) {
            const auto* zeile = reinterpret_cast<const QRgb*>(bild.constScanLine(y));
            for (int x = std::max(0, pixel.left()); x <= pixel.right() && x < bild.width(); ++x)
                ++anzahl[zeile[x] | 0xff000000u];
        }
        // A box of a single colour shows nothing that stands out from a background.
        if (anzahl.size() < 2) continue;
        QRgb grund = anzahl.begin()->first;
        for (const auto& [farbe, n] : anzahl)
            if (n > anzahl[grund]) grund = farbe;
        // 1 is the ratio of equal colours, so only a colour with a real contrast replaces the
        // background as text colour.
        double bester = 1;
        QRgb schrift = grund;
        for (const auto& [farbe, n] : anzahl)
            if (const double k = Kontrastverhaeltnis(QColor(farbe), QColor(grund)); k > bester) {
                bester = k;
                schrift = farbe;
            }
        const double noetig = t.gross ? 3.0 : 4.5;
        if (bester < noetig)
            fehler << QStringLiteral("%1%2: \"%3\" Kontrast %4:1 (%5 auf %6), nötig %7:1")
                          .arg(name(t.w), t.w->isEnabled() ? QString() : QStringLiteral(" (gesperrt)"),
                               QString(t.text).replace(u'\n', u' ').left(60))
                          .arg(bester, 0, 'f', 1)
                          .arg(QColor(schrift).name(), QColor(grund).name())
                          .arg(noetig, 0, 'f', 1);
    }
    return fehler;
}

QStringList Sichtpruefung(const QWidget& fenster, const QStringList& ausgenommenNamen) {
    QStringList fehler = AbgeschnitteneSteuerelemente(fenster, ausgenommenNamen);
    // The checks run in this order, so their messages come out grouped by check.
    fehler << UeberlappendeSteuerelemente(fenster, ausgenommenNamen) << AbgeschnitteneReiter(fenster)
           << AbgeschnitteneFeldwerte(fenster) << ZuSchwacheKontraste(fenster);
    for (const QAbstractItemView* liste : fenster.findChildren<QAbstractItemView*>()) {
        if (!liste->isVisibleTo(&fenster) || liste->window() != &fenster ||
            ausgenommen(liste, &fenster, ausgenommenNamen) || verdeckt(liste, &fenster))
            continue;
        if (!qobject_cast<const QTreeView*>(liste) && !qobject_cast<const QTableView*>(liste) &&
            !qobject_cast<const QListView*>(liste))
            continue;
        // List messages are prefixed with the view's name, since AbgeschnitteneListenzellen names
        // only rows and columns.
        for (const QString& f : AbgeschnitteneListenzellen(*liste))
            fehler << name(liste) + QStringLiteral(": ") + f;
    }
    // One line per fault: a text's line breaks shown as "⏎".
    for (QString& f : fehler) f.replace(u'\n', QStringLiteral(" ⏎ "));
    return fehler;
}

// Compares a text with the lines it was shown as and reports each break that splits a word without
// a hyphen. The text's whitespace is collapsed, and pos walks through it line by line. A matching
// line must be followed by a space or end the text; otherwise it must end in "-". A line that
// matches without its final "-" has a hyphen added by the layout. "Rechnungsadresse" shown as
// "Rechnungs\nadresse" is reported as "Rechnungs|adresse"; "Rechnungs-\nadresse" passes.
QStringList UngetrennteUmbrueche(const QString& text, const QString& gezeigt) {
    QStringList fehler;
    const QString ganz = text.simplified();
    const QStringList zeilen = gezeigt.split(u'\n');
    qsizetype pos = 0;
    // The last shown line is never a break, so the loop stops before it.
    for (qsizetype i = 0; i + 1 < zeilen.size(); ++i) {
        const QString& z = zeilen[i];
        if (ganz.mid(pos, z.size()) == z) {
            pos += z.size();
            if (pos < ganz.size() && ganz[pos] == u' ')
                ++pos;
            else if (pos < ganz.size() && !z.endsWith(u'-'))
                fehler << QStringLiteral("\"%1\" getrennt als \"%2|%3\" ohne Trennstrich")
                              .arg(ganz, z, zeilen[i + 1]);
        } else if (z.endsWith(u'-') && ganz.mid(pos, z.size() - 1) == z.chopped(1)) {
            pos += z.size() - 1;
        } else {
            break;  // a line shortened with "…": what follows is not shown
        }
    }
    return fehler;
}
