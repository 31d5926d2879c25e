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
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QRubberBand>
#include <QScrollArea>
#include <QSizeGrip>
#include <QStyle>
#include <QStyleOptionButton>
#include <QStyleOptionComboBox>
#include <QStyleOptionFrame>
#include <QStyleOptionTab>
#include <QStyleOptionViewItem>
#include <QTabBar>
#include <QTableView>
#include <QTextDocument>
#include <QToolButton>
#include <QTreeView>

#include <algorithm>
#include <cmath>
#include <vector>

#include "core/listenfeld.h"

namespace {

QString name(const QWidget* w) {
    const QString n = w->objectName();
    return QString::fromLatin1(w->metaObject()->className()) +
           (n.isEmpty() ? QString() : QStringLiteral(" ") + n);
}

// The text as drawn: "&x" marks a shortcut, "&&" is one "&".
QString ohneKuerzel(QString text) {
    text.replace(QStringLiteral("&&"), QStringLiteral("\x01"));
    text.remove(u'&');
    text.replace(u'\x01', u'&');
    return text;
}

// Widths as the text layout measures them, to the next whole pixel.
int breiteste(const QFontMetricsF& fm, const QString& text) {
    qreal b = 0;
    for (const QString& zeile : text.split(u'\n')) b = std::max(b, fm.horizontalAdvance(zeile));
    return int(std::ceil(b));
}

// The content of a scroll area (the page it scrolls), which belongs to the window.
bool istBlatt(const QWidget* w) {
    const QWidget* viewport = w->parentWidget();
    const auto* bereich = viewport ? qobject_cast<const QScrollArea*>(viewport->parentWidget()) : nullptr;
    return bereich && bereich->widget() == w;
}

// Parts of composite controls (the line of a combo box, the view of a calendar, the scroll bars of a list)
// are theirs to lay out; the page of a scroll area is the window's own.
bool innerhalbZusammengesetzt(const QWidget* w, const QWidget* fenster) {
    for (const QWidget* a = w->parentWidget(); a && a != fenster; a = a->parentWidget()) {
        if (const auto* bereich = qobject_cast<const QScrollArea*>(a);
            bereich && bereich->widget() && (bereich->widget() == w || bereich->widget()->isAncestorOf(w)))
            continue;
        if (qobject_cast<const QAbstractScrollArea*>(a) || qobject_cast<const QAbstractSpinBox*>(a) ||
            qobject_cast<const QComboBox*>(a) || qobject_cast<const QCalendarWidget*>(a))
            return true;
    }
    return w->objectName().startsWith(QLatin1String("qt_"));
}

bool ausgenommen(const QWidget* w, const QWidget* fenster, const QStringList& namen) {
    for (const QWidget* a = w; a && a != fenster; a = a->parentWidget())
        if (!a->objectName().isEmpty() && namen.contains(a->objectName())) return true;
    return false;
}

// A control under a sibling (of it or of a control holding it) laid over it as a whole: a panel shown in
// place of a list hides the list.
bool verdeckt(const QWidget* w, const QWidget* fenster) {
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

void pruefeText(const QWidget* w, QStringList& fehler) {
    if (const auto* l = qobject_cast<const QLabel*>(w)) {
        // A line that ends its text in "…" (Kurzzeile) does so by design, its tooltip has it whole.
        if (l->inherits("Kurzzeile")) return;
        if (l->text().isEmpty() || l->textFormat() == Qt::RichText ||
            (l->textFormat() == Qt::AutoText && Qt::mightBeRichText(l->text())))
            return;
        const QString text = l->buddy() ? ohneKuerzel(l->text()) : l->text();
        const QRect raum = l->contentsRect().adjusted(l->margin(), l->margin(), -l->margin(), -l->margin());
        if (l->wordWrap()) {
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
        const int raum = t->width() - 4;
        if (noetig > raum) fehler << zuBreit(w, text, noetig, raum);
        return;
    }
    QStyleOptionButton opt;
    opt.initFrom(k);
    opt.text = k->text();
    opt.icon = k->icon();
    opt.iconSize = k->iconSize();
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
            const int noetig = breiteste(QFontMetricsF(g->font()), ohneKuerzel(g->title())) + 16;
            if (noetig > g->width()) fehler << zuBreit(w, g->title(), noetig, g->width());
            continue;
        }
        pruefeText(w, fehler);
    }
    return fehler;
}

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
    const bool form = w->metaObject() == &QFrame::staticMetaObject && w->findChildren<QWidget*>().isEmpty();
    return form || w->inherits("Band") || qobject_cast<const QFocusFrame*>(w) ||
           qobject_cast<const QRubberBand*>(w) || qobject_cast<const QSizeGrip*>(w);
}

// A control that holds controls laid out by the window (not a composite control, nor a part of one).
bool istBehaelter(const QWidget* w, const QWidget* fenster) {
    if (w == fenster) return true;
    if (innerhalbZusammengesetzt(w, fenster)) return false;
    return !(qobject_cast<const QAbstractScrollArea*>(w) || qobject_cast<const QAbstractSpinBox*>(w) ||
             qobject_cast<const QComboBox*>(w) || qobject_cast<const QCalendarWidget*>(w) ||
             qobject_cast<const QTabBar*>(w));
}

QString spaltenname(const QAbstractItemModel* m, int spalte) {
    const QString t = m->headerData(spalte, Qt::Horizontal).toString();
    return t.isEmpty() ? QString::number(spalte + 1) : t;
}

}  // namespace

QStringList ZuGrossesFenster(const QWidget& fenster) {
    QStringList fehler;
    const QSize g = fenster.size();
    const QSize kleinste = kleinsteGroesse(fenster);
    if (g.width() > Bildschirmflaeche.width() || g.height() > Bildschirmflaeche.height())
        fehler << QStringLiteral("Fenster %1 größer als %2").arg(groesse(g), groesse(Bildschirmflaeche));
    if (kleinste.width() > Bildschirmflaeche.width() || kleinste.height() > Bildschirmflaeche.height())
        fehler << QStringLiteral("Mindestgröße %1 größer als %2")
                      .arg(groesse(kleinste), groesse(Bildschirmflaeche));
    return fehler;
}

QStringList UeberlappendeSteuerelemente(const QWidget& fenster, const QStringList& ausgenommenNamen) {
    QStringList fehler;
    auto zaehlt = [&](const QWidget* k) {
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
        if (r.isEmpty()) r << k->geometry();
        return r;
    };
    QList<const QWidget*> behaelter{&fenster};
    for (const QWidget* w : fenster.findChildren<QWidget*>())
        if (zaehlt(w) && istBehaelter(w, &fenster)) behaelter << w;
    for (const QWidget* b : behaelter) {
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
        if (!leiste->isVisibleTo(&fenster) || leiste->window() != &fenster || verdeckt(leiste, &fenster))
            continue;
        const QFontMetricsF fm(leiste->font());
        for (int i = 0; i < leiste->count(); ++i) {
            if (!leiste->isTabVisible(i)) continue;
            const QString text = ohneKuerzel(leiste->tabText(i));
            const QRect reiter = leiste->tabRect(i);
            if (!leiste->rect().contains(reiter)) {
                fehler << QStringLiteral("Reiter \"%1\" (%2 px ab %3) außerhalb der Leiste (%4 px)")
                              .arg(text)
                              .arg(reiter.width())
                              .arg(reiter.x())
                              .arg(leiste->width());
                continue;
            }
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

QStringList AbgeschnitteneListenzellen(const QAbstractItemView& liste, int hoechstens) {
    QStringList fehler;
    const QAbstractItemModel* m = liste.model();
    if (!m) return fehler;
    const auto* baum = qobject_cast<const QTreeView*>(&liste);
    const auto* tabelle = qobject_cast<const QTableView*>(&liste);
    const QHeaderView* kopf = baum ? baum->header() : tabelle ? tabelle->horizontalHeader() : nullptr;
    const QModelIndex wurzel = liste.rootIndex();
    const int zeilen = std::min(m->rowCount(wurzel), hoechstens);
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
            const int raum = liste.viewport()->width() - std::max(r.x(), 0) - symbol - 2 * rand;
            const int noetig = int(std::ceil(QFontMetricsF(schrift).horizontalAdvance(text)));
            if (noetig <= raum) continue;
            const bool wert = IstZahlOderKennung(text);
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
    for (int s = 0; s < m->columnCount(wurzel); ++s) {
        if ((baum && baum->isColumnHidden(s)) || (tabelle && tabelle->isColumnHidden(s)) ||
            (kopf && kopf->isSectionHidden(s)))
            continue;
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
            const int raum =
                liste.style()->subElementRect(QStyle::SE_ItemViewItemText, &opt, &liste).width() - 2 * rand;
            const int noetig = int(std::ceil(QFontMetricsF(opt.font).horizontalAdvance(text)));
            if (noetig <= raum) continue;
            if (!wert && i.data(Qt::ToolTipRole).toString().contains(text)) continue;
            fehler << QStringLiteral("Zeile %1, \"%2\": \"%3\" braucht %4 px, hat %5 px%6")
                          .arg(z + 1)
                          .arg(spaltenname(m, s), text)
                          .arg(noetig)
                          .arg(raum)
                          .arg(wert ? QString() : QStringLiteral(" (kein Tooltip)"));
        }
        if (werte && kopf) {
            const int ende = kopf->sectionPosition(s) + kopf->sectionSize(s);
            if (ende > liste.viewport()->width())
                fehler << QStringLiteral("Spalte \"%1\" reicht bis %2 px, sichtbar sind %3 px")
                              .arg(spaltenname(m, s))
                              .arg(ende)
                              .arg(liste.viewport()->width());
        }
    }
    return fehler;
}

QStringList AbgeschnitteneFeldwerte(const QWidget& fenster) {
    QStringList fehler;
    for (const QWidget* w : fenster.findChildren<QWidget*>()) {
        if (!w->isVisibleTo(&fenster) || w->isWindow() || verdeckt(w, &fenster)) continue;
        const QLineEdit* feld = qobject_cast<const QLineEdit*>(w);
        const QWidget* traeger = w;  // what the field is known by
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

QStringList Sichtpruefung(const QWidget& fenster, const QStringList& ausgenommenNamen) {
    QStringList fehler = AbgeschnitteneSteuerelemente(fenster, ausgenommenNamen);
    fehler << UeberlappendeSteuerelemente(fenster, ausgenommenNamen) << AbgeschnitteneReiter(fenster)
           << AbgeschnitteneFeldwerte(fenster);
    for (const QAbstractItemView* liste : fenster.findChildren<QAbstractItemView*>()) {
        if (!liste->isVisibleTo(&fenster) || liste->window() != &fenster ||
            ausgenommen(liste, &fenster, ausgenommenNamen) || verdeckt(liste, &fenster))
            continue;
        if (!qobject_cast<const QTreeView*>(liste) && !qobject_cast<const QTableView*>(liste) &&
            !qobject_cast<const QListView*>(liste))
            continue;
        for (const QString& f : AbgeschnitteneListenzellen(*liste))
            fehler << name(liste) + QStringLiteral(": ") + f;
    }
    // One line per fault: a text's line breaks shown as "⏎".
    for (QString& f : fehler) f.replace(u'\n', QStringLiteral(" ⏎ "));
    return fehler;
}
