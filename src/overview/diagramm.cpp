/*
 * A chart view that collects series of point values, captions and hover texts through numbered
 * setters, which are checked against the current series and point counts. It draws them as lines
 * or bars only when the display value is 2 and zeichne is called. Each drawing builds a fresh
 * QChart with new axes and wraps long category captions onto two lines. Repeated or empty captions
 * are made distinct, because the category axis holds each string only once. A left click or
 * Space/Return/Enter on the view emits geklickt.
 */
#include "overview/diagramm.h"

#include <QBarCategoryAxis>
#include <QBarSeries>
#include <QBarSet>
#include <QCursor>
#include <QFontMetrics>
#include <QHorizontalBarSeries>
#include <QKeyEvent>
#include <QLegend>
#include <QLineSeries>
#include <QLocale>
#include <QMouseEvent>
#include <QToolTip>
#include <QValueAxis>

#include <algorithm>
#include <cmath>

#include "platform/textdokument.h"

namespace {

// An empty chart in the look of the program. Each drawing starts from a new one: a chart whose axes were
// removed still paints their grid.
QChart* neuesDiagramm() {
    auto* c = new QChart;
    c->setAnimationOptions(QChart::NoAnimation);
    c->setLocalizeNumbers(true);
    c->setLocale(QLocale(QLocale::German, QLocale::Germany));
    c->setBackgroundRoundness(0);
    c->setMargins(QMargins(6, 4, 6, 4));
    c->legend()->setAlignment(Qt::AlignBottom);
    c->legend()->hide();
    return c;
}

// A caption that is wider than its category: on two lines, broken at the blank that gives the narrower
// longest line, each line shortened with "…" where it still does not fit (the axis shows its labels as rich
// text, so the caption is escaped).
QString umbrochen(const QString& text, const QFontMetrics& fm, int breite) {
    // kurz shortens a line with "…" to the width and escapes it, because the axis renders labels
    // as rich text.
    auto passt = [&](const QString& t) { return fm.horizontalAdvance(t) <= breite; };
    auto kurz = [&](const QString& t) { return fm.elidedText(t, Qt::ElideRight, breite).toHtmlEscaped(); };
    if (passt(text)) return text.toHtmlEscaped();
    qsizetype bruch = -1;
    int bester = 0;
    // The loop tries each blank as a break, stopping at the first whose left part no longer fits.
    // It keeps the break with the smallest longer line, and on a tie the later blank wins because
    // of "<=".
    for (qsizetype i = 1; i < text.size(); ++i) {
        if (text[i] != u' ') continue;
        if (!passt(text.left(i))) break;
        const int laenger =
            std::max(fm.horizontalAdvance(text.left(i)), fm.horizontalAdvance(text.mid(i + 1)));
        if (bruch < 0 || laenger <= bester) {
            bruch = i;
            bester = laenger;
        }
    }
    // The caption breaks at its first blank, and each half is shortened with "…".
    if (bruch < 0) bruch = text.indexOf(u' ', 1);  // a first word wider than a line is shortened itself
    // A single word too wide for the category is shortened on one line.
    if (bruch < 0) return kurz(text);
    return kurz(text.left(bruch)) + QStringLiteral("<br>") + kurz(text.mid(bruch + 1).trimmed());
}

// The visible text of a caption as the axis draws it (its lines joined by "\n").
QString sichtbar(const QString& kategorie) {
    QStringList zeilen;
    for (const QString& teil : kategorie.split(QStringLiteral("<br>"))) {
        htmltext::Textdokument d;
        d.setzeHtml(teil);
        // The zero-width spaces that keep repeated captions apart are dropped, so the visible
        // texts compare as the reader sees them.
        zeilen << d.toPlainText().remove(QChar(0x200B));
    }
    return zeilen.join(u'\n');
}

}  // namespace

Diagramm::Diagramm(QWidget* eltern) : QChartView(neuesDiagramm(), eltern) {
    setRenderHint(QPainter::Antialiasing);
    setAccessibleName(QStringLiteral("Grafik"));
    setFocusPolicy(Qt::TabFocus);
}

// The view is given the new chart before the old one is deleted, together with the series and axes
// it owns.
void Diagramm::ersetzeDiagramm() {
    QChart* alt = chart();
    setChart(neuesDiagramm());
    delete alt;
}

QColor Diagramm::farbeFuer(int stil) {
    switch (stil) {
        case 2:
            return QColor(232, 131, 58);  // orange
        case 5:
            return QColor(47, 109, 181);  // blue
        case 8:
            return QColor(138, 92, 184);  // violet
        case 9:
            return QColor(58, 158, 92);  // green
        case 10:
            return QColor(128, 140, 153);  // grey
        case 12:
            return QColor(200, 70, 61);  // red
        default: {
            static const QColor weitere[] = {QColor(47, 109, 181), QColor(58, 158, 92),
                                             QColor(232, 131, 58), QColor(200, 70, 61),
                                             QColor(138, 92, 184), QColor(128, 140, 153)};
            // Any other style picks a colour by its absolute value modulo six; for example, style
            // 7 and style −7 both take the second entry, green.
            return weitere[std::size_t(std::abs(stil)) % std::size(weitere)];
        }
    }
}

Diagramm::Reihe* Diagramm::reihe(int nr) {
    // Series are numbered from 1; any number outside 1..count gives nullptr, and the callers then
    // ignore the request.
    return nr >= 1 && nr <= int(reihen_.size()) ? &reihen_[std::size_t(nr - 1)] : nullptr;
}

const Diagramm::Reihe* Diagramm::reihe(int nr) const {
    return nr >= 1 && nr <= int(reihen_.size()) ? &reihen_[std::size_t(nr - 1)] : nullptr;
}

void Diagramm::leeren() {
    reihen_.clear();
    punkte_ = 0;
    aktuelleReihe_ = 1;
    titel_.clear();
    unterschrift_.clear();
    ersetzeDiagramm();
    gezeigt_ = false;
}

void Diagramm::setzeAnzeige(int wert) {
    anzeige_ = wert;
    // Any value but 2 removes a chart that is shown; the stored series stay and can be drawn again
    // later.
    if (wert != 2 && gezeigt_) {
        ersetzeDiagramm();
        gezeigt_ = false;
    }
}

void Diagramm::setzeNeuzeichnenAus(bool aus) {
    setUpdatesEnabled(!aus);
}

void Diagramm::setzeReihenanzahl(int n) {
    reihen_.resize(std::size_t(std::max(0, n)));
    // Called so that newly added series get the current number of points.
    setzePunktanzahl(punkte_);
}

void Diagramm::setzePunktanzahl(int n) {
    punkte_ = std::max(0, n);
    for (Reihe& r : reihen_) {
        // Each series is padded with 0.0 and empty texts, or cut, so that all of them hold exactly
        // punkte_ entries; the accessors rely on this.
        r.werte.resize(std::size_t(punkte_), 0.0);
        while (r.beschriftungen.size() < punkte_) r.beschriftungen << QString();
        while (r.beschriftungen.size() > punkte_) r.beschriftungen.removeLast();
        while (r.werttexte.size() < punkte_) r.werttexte << QString();
        while (r.werttexte.size() > punkte_) r.werttexte.removeLast();
    }
}

void Diagramm::setzePunktwert(int punkt, double wert) {
    // Point setters write into the current series, aktuelleReihe_, which leeren sets back to 1;
    // points outside 1..punkte_ are ignored.
    if (Reihe* r = reihe(aktuelleReihe_); r && punkt >= 1 && punkt <= punkte_)
        r->werte[std::size_t(punkt - 1)] = wert;
}

void Diagramm::setzePunktbeschriftung(int punkt, const QString& text) {
    if (Reihe* r = reihe(aktuelleReihe_); r && punkt >= 1 && punkt <= punkte_)
        r->beschriftungen[punkt - 1] = text;
}

void Diagramm::setzeReihenname(int nr, const QString& name) {
    if (Reihe* r = reihe(nr)) r->name = name;
}

void Diagramm::setzeReihenstil(int nr, int stil) {
    if (Reihe* r = reihe(nr)) r->stil = stil;
}

void Diagramm::setzeWerttext(int punkt, const QString& text) {
    if (Reihe* r = reihe(aktuelleReihe_); r && punkt >= 1 && punkt <= punkte_) r->werttexte[punkt - 1] = text;
}

double Diagramm::punktwert(int nr, int punkt) const {
    const Reihe* r = reihe(nr);
    return r && punkt >= 1 && punkt <= punkte_ ? r->werte[std::size_t(punkt - 1)] : 0.0;
}

QString Diagramm::punktbeschriftung(int nr, int punkt) const {
    const Reihe* r = reihe(nr);
    return r && punkt >= 1 && punkt <= punkte_ ? r->beschriftungen[punkt - 1] : QString();
}

QString Diagramm::werttext(int nr, int punkt) const {
    const Reihe* r = reihe(nr);
    return r && punkt >= 1 && punkt <= punkte_ ? r->werttexte[punkt - 1] : QString();
}

QString Diagramm::reihenname(int nr) const {
    const Reihe* r = reihe(nr);
    return r ? r->name : QString();
}

int Diagramm::reihenstil(int nr) const {
    const Reihe* r = reihe(nr);
    return r ? r->stil : 0;
}

void Diagramm::zeichne() {
    if (anzeige_ == 2) {
        baueDiagramm();
        gezeigt_ = true;
    } else {
        // If the display value is not 2, a shown chart is removed instead of being drawn.
        setzeAnzeige(anzeige_);
    }
}

void Diagramm::aktualisiere() {
    viewport()->update();
}

void Diagramm::setzeModus(int modus) {
    modus_ = modus;
    // A mode change redraws only a chart that is already shown.
    if (gezeigt_) baueDiagramm();
}

void Diagramm::baueDiagramm() {
    ersetzeDiagramm();
    QChart* c = chart();

    QFont schrift = font();
    schrift.setPointSize(std::max(6, schriftgroesse_));
    QFont titelschrift = schrift;
    titelschrift.setPointSize(schrift.pointSize() + 2);
    titelschrift.setBold(true);
    c->setTitleFont(titelschrift);
    // The chart shows its texts as rich text: each is escaped.
    c->setTitle((unterschrift_.isEmpty() ? titel_ : titel_ + u'\n' + unterschrift_).toHtmlEscaped());
    c->legend()->setFont(schrift);
    c->legend()->setVisible(!reihen_.empty());

    // The room of a category: the plot area (the view less the value axis and the margins) shared out.
    const QFontMetrics fm(schrift);
    // Example: a view 700 pixels wide with 5 points gives (700 − 100) / 5 − 26 = 94 pixels per
    // caption; a caption never gets less than 40.
    const int kategorie = std::max(40, (width() - 100) / std::max(1, punkte_) - 26);
    // Two bars never read alike: where shortened captions would, every caption starts with its place
    // ("3. ", the rank of a list beside the chart).
    auto beschriftungen = [&](bool mitPlatz) {
        QStringList r;
        // With place numbers, the room of "10. " is kept free, so numbers of up to two digits fit
        // next to the wrapped caption.
        const int platz = mitPlatz ? fm.horizontalAdvance(QStringLiteral("10. ")) : 0;
        for (int p = 1; p <= punkte_; ++p) {
            // Captions always come from series 1.
            const QString ganz = punktbeschriftung(1, p);
            QString text = umbrochen(ganz, fm, kategorie - platz);
            if (mitPlatz && !ganz.isEmpty()) text = QString::number(p) + QStringLiteral(". ") + text;
            r << text;
        }
        return r;
    };
    QStringList kategorien = beschriftungen(false);
    QStringList gezeigt;
    bool doppelt = false;
    for (const QString& k : std::as_const(kategorien)) {
        const QString t = sichtbar(k);
        // Only non-blank captions count as repeats; blank ones are made distinct further down
        // without numbering all captions.
        doppelt = doppelt || (!t.trimmed().isEmpty() && gezeigt.contains(t));
        gezeigt << t;
    }
    if (doppelt) kategorien = beschriftungen(true);
    // The axis takes each category once: an empty or repeated caption is made different by invisible
    // characters.
    for (int p = 0; p < kategorien.size(); ++p) {
        QString& text = kategorien[p];
        // An empty caption becomes p+1 blanks, so that empty captions never equal each other; a
        // caption equal to an earlier one gets zero-width spaces until it is unique.
        if (text.isEmpty()) text = QString(p + 1, u' ');
        while (kategorien.mid(0, p).contains(text)) text += QChar(0x200B);
    }
    gezeigteKategorien_.clear();
    // The visible forms are kept, with the invisible characters removed, to match the categories
    // the axis shows.
    for (const QString& k : std::as_const(kategorien)) gezeigteKategorien_ << sichtbar(k);
    auto* kategorieachse = new QBarCategoryAxis;
    kategorieachse->append(kategorien);
    kategorieachse->setLabelsFont(schrift);
    auto* wertachse = new QValueAxis;
    wertachse->setLabelFormat(QStringLiteral("%.0f"));
    wertachse->setLabelsFont(schrift);
    // Both bounds start at 0, so the value axis always includes zero; if every value is 0, the
    // range becomes 0..1.
    double kleinster = 0, groesster = 0;
    for (const Reihe& r : reihen_)
        for (double w : r.werte) {
            kleinster = std::min(kleinster, w);
            groesster = std::max(groesster, w);
        }
    wertachse->setRange(kleinster, groesster > kleinster ? groesster : kleinster + 1);
    wertachse->applyNiceNumbers();

    // Mode 1 draws lines, mode 2 draws horizontal bars, and any other mode draws vertical bars.
    const bool waagrecht = modus_ == 2;
    c->addAxis(kategorieachse, waagrecht ? Qt::AlignLeft : Qt::AlignBottom);
    c->addAxis(wertachse, waagrecht ? Qt::AlignBottom : Qt::AlignLeft);

    if (modus_ == 1) {
        for (const Reihe& r : reihen_) {
            auto* linie = new QLineSeries;
            linie->setName(r.name.toHtmlEscaped());
            // Line points sit at x = 0..punkte_−1, the category indices.
            for (int p = 0; p < punkte_; ++p) linie->append(p, r.werte[std::size_t(p)]);
            QPen stift(farbeFuer(r.stil));
            stift.setWidth(2);
            linie->setPen(stift);
            linie->setPointsVisible(true);
            c->addSeries(linie);
            linie->attachAxis(kategorieachse);
            linie->attachAxis(wertachse);
        }
    } else {
        QAbstractBarSeries* balken = waagrecht ? static_cast<QAbstractBarSeries*>(new QHorizontalBarSeries)
                                               : static_cast<QAbstractBarSeries*>(new QBarSeries);
        for (const Reihe& r : reihen_) {
            auto* satz = new QBarSet(r.name.toHtmlEscaped());
            for (double w : r.werte) satz->append(w);
            satz->setColor(farbeFuer(r.stil));
            satz->setBorderColor(farbeFuer(r.stil).darker(115));
            balken->append(satz);
            // A hover tooltip is connected only for a series with at least one value text; the
            // lambda holds its own copy of the texts.
            if (std::any_of(r.werttexte.begin(), r.werttexte.end(),
                            [](const QString& t) { return !t.isEmpty(); }))
                connect(satz, &QBarSet::hovered, this, [this, texte = r.werttexte](bool ueber, int punkt) {
                    if (ueber && punkt >= 0 && punkt < texte.size() && !texte[punkt].isEmpty())
                        QToolTip::showText(QCursor::pos(), texte[punkt], this);
                    else
                        QToolTip::hideText();
                });
        }
        c->addSeries(balken);
        balken->attachAxis(kategorieachse);
        balken->attachAxis(wertachse);
    }
}

void Diagramm::mouseReleaseEvent(QMouseEvent* ereignis) {
    QChartView::mouseReleaseEvent(ereignis);
    // geklickt is emitted only when the left button is released inside the view.
    if (ereignis->button() == Qt::LeftButton && rect().contains(ereignis->position().toPoint()))
        emit geklickt();
}

void Diagramm::keyPressEvent(QKeyEvent* ereignis) {
    // Space, Return and Enter act as a click; every other key goes to the chart view.
    if (ereignis->key() == Qt::Key_Space || ereignis->key() == Qt::Key_Return ||
        ereignis->key() == Qt::Key_Enter)
        emit geklickt();
    else
        QChartView::keyPressEvent(ereignis);
}
