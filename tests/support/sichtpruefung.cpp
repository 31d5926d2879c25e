#include "support/sichtpruefung.h"

#include <QAbstractScrollArea>
#include <QAbstractSpinBox>
#include <QCalendarWidget>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTextDocument>
#include <QToolButton>

#include <cmath>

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

// Parts of composite controls (the line of a combo box, the view of a calendar) are theirs to lay out.
bool innerhalbZusammengesetzt(const QWidget* w, const QWidget* fenster) {
    for (const QWidget* a = w->parentWidget(); a && a != fenster; a = a->parentWidget())
        if (qobject_cast<const QAbstractScrollArea*>(a) || qobject_cast<const QAbstractSpinBox*>(a) ||
            qobject_cast<const QComboBox*>(a) || qobject_cast<const QCalendarWidget*>(a))
            return true;
    return w->objectName().startsWith(QLatin1String("qt_"));
}

bool ausgenommen(const QWidget* w, const QWidget* fenster, const QStringList& namen) {
    for (const QWidget* a = w; a && a != fenster; a = a->parentWidget())
        if (!a->objectName().isEmpty() && namen.contains(a->objectName())) return true;
    return false;
}

QString zuBreit(const QWidget* w, const QString& text, int noetig, int raum) {
    return QStringLiteral("%1: \"%2\" braucht %3 px, hat %4 px").arg(name(w), text).arg(noetig).arg(raum);
}

void pruefeText(const QWidget* w, QStringList& fehler) {
    if (const auto* l = qobject_cast<const QLabel*>(w)) {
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
            ausgenommen(w, &fenster, ausgenommenNamen))
            continue;
        const QWidget* eltern = w->parentWidget();
        if (eltern && !eltern->rect().contains(w->geometry()))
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
