/*
 * Provides Qt widgets that the program's windows share: an editable combo box, a tool button that
 * draws its icon above wrapped text, a check box with a wrapping label, a status bar of numbered
 * panels sized in twips, a painted band, and a label and a rich-text box that shorten long lines.
 * Each shortening widget follows one pattern. It paints the text cut to its room with "…". On a
 * ToolTip event it shows the whole text, but only when something was cut and no tool tip was set
 * explicitly. The combo box sends the key presses of its text field and of itself through the same
 * key test.
 */
#include "core/steuerelemente.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QStyleOptionButton>
#include <QStyleOptionComboBox>
#include <QStyleOptionFrame>
#include <QStyleOptionToolButton>
#include <QStylePainter>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>
#include <QToolTip>

#include <algorithm>
#include <cmath>

#include "core/twips.h"
#include "core/zugaenglichkeit.h"

namespace {

// The text field of a Kombinationsfeld: a text longer than the field ends in "…" while the user is not in it,
// and its tool tip then says it whole.
class Kurzfeld : public QLineEdit {
  public:
    using QLineEdit::QLineEdit;

  protected:
    // This is the room for the text: the style's content rectangle less the text margins. Both the
    // fit test and the elided drawing use it, so they always agree.
    QRect textraum() const {
        QStyleOptionFrame opt;
        initStyleOption(&opt);
        // Qt's own margin beside the text of a line edit.
        return style()
            ->subElementRect(QStyle::SE_LineEditContents, &opt, this)
            .marginsRemoved(textMargins())
            .adjusted(2, 0, -2, 0);
    }
    // Uses displayText, so a masked text is measured as it is shown.
    bool gekuerzt() const { return fontMetrics().horizontalAdvance(displayText()) > textraum().width(); }
    void paintEvent(QPaintEvent* ereignis) override {
        // While focused, the user works on the whole text with cursor and selection, so Qt's own
        // painting runs; elision applies only when the field is unfocused and the text does not
        // fit.
        if (hasFocus() || !gekuerzt()) {
            QLineEdit::paintEvent(ereignis);
            return;
        }
        QPainter p(this);
        QStyleOptionFrame opt;
        initStyleOption(&opt);
        // Only the frame panel comes from the style; the text is drawn by hand, so no cursor or
        // selection appears in this state.
        style()->drawPrimitive(QStyle::PE_PanelLineEdit, &opt, &p, this);
        const QRect r = textraum();
        p.setPen(palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::Text));
        p.drawText(r, Qt::AlignLeft | Qt::AlignVCenter,
                   fontMetrics().elidedText(displayText(), Qt::ElideRight, r.width()));
    }
    bool event(QEvent* ereignis) override {
        // A tool tip set by the caller wins: that event goes on to QLineEdit unchanged.
        if (ereignis->type() == QEvent::ToolTip && toolTip().isEmpty()) {
            if (gekuerzt())
                QToolTip::showText(static_cast<QHelpEvent*>(ereignis)->globalPos(), displayText(), this);
            else
                QToolTip::hideText();
            // The event is consumed either way, so no other tool tip handling runs. hideText
            // removes a tip that is still showing once the text fits again.
            return true;
        }
        return QLineEdit::event(ereignis);
    }
};

}  // namespace

// Builds an editable box whose text field is a Kurzfeld. Typed text is never added to the list.
Kombinationsfeld::Kombinationsfeld(QWidget* eltern) : QComboBox(eltern) {
    setEditable(true);
    setLineEdit(new Kurzfeld(this));
    setInsertPolicy(QComboBox::NoInsert);
    // Stops the list entries from completing what the user types.
    setCompleter(nullptr);
    setMaxVisibleItems(12);
    // The filter lets eventFilter judge the text field's keys and mouse presses before the field
    // sees them.
    lineEdit()->installEventFilter(this);
    // activated comes only from a user's choice of a row, so geklickt is never raised by
    // setzeText.
    connect(this, &QComboBox::activated, this, [this] { emit geklickt(); });
    // textEdited fires only for typing, not for setEditText, so bearbeitet marks user edits alone.
    connect(lineEdit(), &QLineEdit::textEdited, this, [this] { emit bearbeitet(); });
}

void Kombinationsfeld::setzeText(const QString& text) {
    // Blocks the box's own signals, so setting a text from code raises no index-change or
    // activation signal.
    const QSignalBlocker sperre(this);
    // Selects the matching row when one exists (otherwise the current index stays as it is), and
    // then the edit text is set anyway. The field therefore shows exactly the given text, listed
    // or not.
    const int i = findText(text, Qt::MatchExactly);
    if (i >= 0) setCurrentIndex(i);
    setEditText(text);
    // A text set while the user is elsewhere shows from its start (a long name is not cut at its front).
    if (!lineEdit()->hasFocus()) lineEdit()->setCursorPosition(0);
}

// Returns -1 when the shown text, typed or chosen, matches no row exactly.
int Kombinationsfeld::listenindex() const {
    return findText(currentText(), Qt::MatchExactly);
}

void Kombinationsfeld::showEvent(QShowEvent* ereignis) {
    QComboBox::showEvent(ereignis);
    const QString name = Bedienelementname(this);
    // With an empty name, the accessible names set before are left as they are.
    if (name.isEmpty()) return;
    // Screen readers then announce the text field and the popup list under the box's name.
    lineEdit()->setAccessibleName(name);
    view()->setAccessibleName(name);
}

void Kombinationsfeld::setzeNurAuswahl(bool nurAuswahl) {
    nurAuswahl_ = nurAuswahl;
    // The text can then change only by choosing a row; nimmtTaste and eventFilter further limit
    // keys and clicks.
    lineEdit()->setReadOnly(nurAuswahl);
}

namespace {
// Checks the event type before the cast, so a move or wheel event is never read as a QMouseEvent.
bool istLinkeMaustaste(QEvent* ereignis) {
    const QEvent::Type art = ereignis->type();
    if (art != QEvent::MouseButtonPress && art != QEvent::MouseButtonRelease &&
        art != QEvent::MouseButtonDblClick)
        return false;
    return static_cast<QMouseEvent*>(ereignis)->button() == Qt::LeftButton;
}
}  // namespace

bool Kombinationsfeld::eventFilter(QObject* objekt, QEvent* ereignis) {
    // Only the text field's events are judged here; the box's own events go to QComboBox.
    if (objekt != lineEdit()) return QComboBox::eventFilter(objekt, ereignis);
    if (ereignis->type() == QEvent::KeyPress) {
        // Keys sent to the text field itself (the keyboard sends them to the box) are judged as the box's.
        auto* e = static_cast<QKeyEvent*>(ereignis);
        // Returning false lets the text field handle the key; true swallows it.
        if (nimmtTaste(e)) return false;
        return true;
    }
    if (nurAuswahl_ && istLinkeMaustaste(ereignis)) {
        // Opening the list from the text's own press would let the release close it again at once (and choose
        // the row under the pointer): the press goes to the arrow instead, whose handling keeps the list
        // open.
        if (ereignis->type() != QEvent::MouseButtonRelease && isEnabled() && !view()->isVisible()) {
            // Gives the box the focus a click would give, since the synthetic press goes to the
            // box, not to the field.
            setFocus(Qt::MouseFocusReason);
            QStyleOptionComboBox opt;
            initStyleOption(&opt);
            // The centre of the arrow, in the box's coordinates. QComboBox treats a press there as
            // an arrow click and opens the popup.
            const QPointF pfeil =
                style()->subControlRect(QStyle::CC_ComboBox, &opt, QStyle::SC_ComboBoxArrow, this).center();
            QMouseEvent druck(QEvent::MouseButtonPress, pfeil, mapToGlobal(pfeil), Qt::LeftButton,
                              Qt::LeftButton, static_cast<QMouseEvent*>(ereignis)->modifiers());
            QApplication::sendEvent(this, &druck);
        }
        // Every left-button press, release and double click on the text field is swallowed in this
        // mode, so the field never selects text or moves its cursor.
        return true;
    }
    return QComboBox::eventFilter(objekt, ereignis);
}

// Returns true when the key may go on to normal handling, and false when it was handled here or is
// blocked.
bool Kombinationsfeld::nimmtTaste(QKeyEvent* e) {
    const int taste = e->key();
    // F4 alone or Alt+Down opens the list; Alt+F4 closes the window.
    const bool alt = e->modifiers().testFlag(Qt::AltModifier);
    const bool oeffnet =
        (taste == Qt::Key_F4 && !alt) || ((taste == Qt::Key_Down || taste == Qt::Key_Up) && alt);
    if (oeffnet) {
        // Opens the list directly and returns false, so the caller swallows the key and it is not
        // handled a second time.
        showPopup();
        return false;
    }
    // Without typing only the keys that leave the box or act in the window pass.
    if (nurAuswahl_)
        return taste == Qt::Key_Tab || taste == Qt::Key_Backtab || taste == Qt::Key_Escape ||
               taste == Qt::Key_Return || taste == Qt::Key_Enter ||
               (taste >= Qt::Key_F1 && taste <= Qt::Key_F35);
    // An editable box lets every other key through.
    return true;
}

void Kombinationsfeld::keyPressEvent(QKeyEvent* e) {
    // Keys sent to the box itself pass the same test as those filtered at the text field. A
    // blocked key is accepted, so it does not travel on to the parent widget.
    if (!nimmtTaste(e)) {
        e->accept();
        return;
    }
    QComboBox::keyPressEvent(e);
}

// A flat button with a 20×20 icon and a font at 90% of the default size. Tab gives it focus, a
// click does not.
Werkzeugknopf::Werkzeugknopf(QWidget* eltern) : QToolButton(eltern) {
    setAutoRaise(true);
    setIconSize(QSize(20, 20));
    QFont f = font();
    f.setPointSizeF(f.pointSizeF() * 0.9);
    setFont(f);
    setFocusPolicy(Qt::TabFocus);
}

// The style draws only the button's frame and background, since text and icon are cleared. Then
// the icon is centred at the top of a rectangle inset 3 pixels, and the text wraps beneath it.
void Werkzeugknopf::paintEvent(QPaintEvent*) {
    QStylePainter p(this);
    QStyleOptionToolButton opt;
    initStyleOption(&opt);
    const QString text = opt.text;
    opt.text.clear();
    opt.icon = QIcon();
    p.drawComplexControl(QStyle::CC_ToolButton, opt);

    const QRect r = rect().adjusted(3, 3, -3, -3);
    const QSize bild = iconSize();
    const QIcon::Mode modus = isEnabled() ? QIcon::Normal : QIcon::Disabled;
    icon().paint(&p, QRect(r.left() + (r.width() - bild.width()) / 2, r.top(), bild.width(), bild.height()),
                 Qt::AlignCenter, modus);
    // For a button 60 pixels high, r spans y 3 to 56. The text then starts at 3 + 20 + 1 = 24 with
    // height 56 − 3 − 20 = 33, ending at r's bottom.
    QRect textfeld(r.left(), r.top() + bild.height() + 1, r.width(), r.bottom() - r.top() - bild.height());
    p.setFont(font());
    p.setPen(palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::ButtonText));
    p.drawText(textfeld, Qt::AlignHCenter | Qt::AlignTop | Qt::TextWordWrap, text);
}

Umbruchschalter::Umbruchschalter(const QString& text, QWidget* eltern) : QCheckBox(text, eltern) {}

// Draws the box at the top left (y = 1) and the label wrapped in the remaining width, so a long
// label breaks into lines instead of being cut off.
void Umbruchschalter::paintEvent(QPaintEvent*) {
    QStylePainter p(this);
    QStyleOptionButton opt;
    initStyleOption(&opt);
    const QString text = opt.text;
    opt.text.clear();
    const int kasten = style()->pixelMetric(QStyle::PM_IndicatorWidth, &opt, this);
    const int abstand = style()->pixelMetric(QStyle::PM_CheckBoxLabelSpacing, &opt, this);
    QStyleOptionButton anzeiger = opt;
    anzeiger.rect = QRect(0, 1, kasten, style()->pixelMetric(QStyle::PM_IndicatorHeight, &opt, this));
    p.drawPrimitive(QStyle::PE_IndicatorCheckBox, anzeiger);
    // The text starts after the box width plus the style's label spacing.
    const QRect textfeld = rect().adjusted(kasten + abstand, 0, 0, 0);
    p.setPen(palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::WindowText));
    p.drawText(textfeld, Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, text);
    if (hasFocus()) {
        QStyleOptionFocusRect fokus;
        fokus.initFrom(this);
        // The focus frame surrounds the text as laid out, not the whole widget.
        fokus.rect = p.boundingRect(textfeld, Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, text);
        p.drawPrimitive(QStyle::PE_FrameFocusRect, fokus);
    }
}

// Panels are numbered from 1. Only the last one has stretch 1 and takes the leftover width.
Statusleiste::Statusleiste(int panels, QWidget* eltern) : QStatusBar(eltern) {
    setSizeGripEnabled(false);
    for (int i = 1; i <= panels; ++i) {
        auto* l = new QLabel(this);
        l->setObjectName(QStringLiteral("Panel%1").arg(i));
        l->setFrameShape(QFrame::StyledPanel);
        l->setFrameShadow(QFrame::Sunken);
        l->setContentsMargins(4, 0, 4, 0);
        l->setTextInteractionFlags(Qt::NoTextInteraction);
        addWidget(l, i == panels ? 1 : 0);
        panels_.push_back(l);
        // breiten_ keeps the widths in twips, parallel to panels_, so breite returns what was set
        // rather than pixels.
        breiten_.push_back(0);
    }
}

QLabel* Statusleiste::panel(int nummer) const {
    // Gives nullptr outside 1..count, which setzeBreite uses to ignore a wrong number.
    return nummer >= 1 && nummer <= int(panels_.size()) ? panels_[std::size_t(nummer - 1)] : nullptr;
}

void Statusleiste::setzeBreite(int nummer, int twips) {
    QLabel* l = panel(nummer);
    if (!l) return;
    // The width is the least the panel takes: a longer text widens it rather than being cut off.
    l->setMinimumWidth(twips > 0 ? TwipsZuPixel(twips) : 0);
    // A negative width is stored as 0, matching the cleared minimum.
    breiten_[std::size_t(nummer - 1)] = qMax(0, twips);
}

int Statusleiste::breite(int nummer) const {
    return nummer >= 1 && nummer <= int(breiten_.size()) ? breiten_[std::size_t(nummer - 1)] : 0;
}

Band::Band(Art art, QColor farbe, QColor farbe2, QWidget* eltern)
    : QWidget(eltern), art_(art), farbe_(farbe), farbe2_(farbe2.isValid() ? farbe2 : farbe) {}

void Band::paintEvent(QPaintEvent*) {
    QPainter p(this);
    switch (art_) {
        case Art::Flaeche:
            p.fillRect(rect(), farbe_);
            break;
        case Art::Verlauf: {
            // The gradient runs from top (farbe_) to bottom (farbe2_).
            QLinearGradient verlauf(0, 0, 0, height());
            verlauf.setColorAt(0, farbe_);
            verlauf.setColorAt(1, farbe2_);
            p.fillRect(rect(), verlauf);
            break;
        }
        case Art::Rahmen:
            // The inside is filled only when a second colour different from the frame colour was
            // given.
            if (farbe2_ != farbe_) p.fillRect(rect(), farbe2_);
            p.setPen(farbe_);
            // Shrunk by one pixel, so the right and bottom edges of the frame fall inside the
            // widget.
            p.drawRect(rect().adjusted(0, 0, -1, -1));
            break;
        case Art::Bild:
            if (!bild_.isNull()) {
                // The device-independent size places a high-DPI pixmap by its logical size. The
                // picture sits at the right edge, centred vertically, and an empty one draws
                // nothing.
                const QSize groesse = bild_.deviceIndependentSize().toSize();
                p.drawPixmap(QPoint(width() - groesse.width(), (height() - groesse.height()) / 2), bild_);
            }
            break;
    }
}

bool Kurzzeile::gekuerzt() const {
    return fontMetrics().horizontalAdvance(text()) > contentsRect().width();
}

void Kurzzeile::paintEvent(QPaintEvent*) {
    QPainter p(this);
    const QRect r = contentsRect();
    // Replaces QLabel's painting: text() is drawn elided to the contents rectangle, with the
    // alignment mirrored for right-to-left layouts.
    style()->drawItemText(&p, r, int(QStyle::visualAlignment(layoutDirection(), alignment())), palette(),
                          isEnabled(), fontMetrics().elidedText(text(), Qt::ElideRight, r.width()),
                          foregroundRole());
}

bool Kurzzeile::event(QEvent* ereignis) {
    // Same rule as the combo box's text field: an explicit tool tip wins, and otherwise the whole
    // text appears only when cut.
    if (ereignis->type() == QEvent::ToolTip && toolTip().isEmpty()) {
        if (gekuerzt())
            QToolTip::showText(static_cast<QHelpEvent*>(ereignis)->globalPos(), text(), this);
        else
            QToolTip::hideText();
        return true;
    }
    return QLabel::event(ereignis);
}

Kurzzeilenfeld::Kurzzeilenfeld(QWidget* eltern) : htmltext::Reichtextfeld(eltern) {
    // Read-only and in short-line mode from the start.
    setReadOnly(true);
    setzeKurzzeilen(true);
}

void Kurzzeilenfeld::setzeKurzzeilen(bool an) {
    kurz_ = an;
    // In short-line mode nothing wraps and the horizontal scroll bar is off, because lines are cut
    // instead; otherwise lines wrap to the width. update repaints with the new mode.
    setLineWrapMode(an ? QTextEdit::NoWrap : QTextEdit::WidgetWidth);
    setHorizontalScrollBarPolicy(an ? Qt::ScrollBarAlwaysOff : Qt::ScrollBarAsNeeded);
    viewport()->update();
}

int Kurzzeilenfeld::zeilenraum() const {
    // Viewport width less the document margin on both sides, rounded up; never below 0.
    return std::max(0, viewport()->width() - 2 * int(std::ceil(document()->documentMargin())));
}

QStringList Kurzzeilenfeld::gezeigteZeilen() const {
    QStringList zeilen;
    const QFontMetrics fm(document()->defaultFont());
    for (QTextBlock b = document()->begin(); b.isValid(); b = b.next())
        zeilen << (kurz_ ? fm.elidedText(b.text(), Qt::ElideRight, zeilenraum()) : b.text());
    return zeilen;
}

void Kurzzeilenfeld::paintEvent(QPaintEvent* ereignis) {
    if (!kurz_) return htmltext::Reichtextfeld::paintEvent(ereignis);
    // The document keeps each line whole; the box draws the lines it laid out, each shortened to the room.
    QPainter p(viewport());
    p.setFont(document()->defaultFont());
    p.setPen(palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::Text));
    const QFontMetrics fm(document()->defaultFont());
    // Lines are shifted by the scroll position, so they move with vertical scrolling.
    const int oben = verticalScrollBar()->value();
    for (QTextBlock b = document()->begin(); b.isValid(); b = b.next()) {
        const QTextLayout* l = b.layout();
        if (!l || l->lineCount() == 0) continue;
        const QTextLine zeile = l->lineAt(0);
        // The baseline of the block's first line in viewport coordinates; only that line of each
        // block is drawn.
        const QPointF ort = l->position() + QPointF(zeile.x(), zeile.y() + zeile.ascent() - oben);
        // Stops at the first block whose top lies below the viewport; blocks above the top are
        // still drawn and clipped.
        if (ort.y() - zeile.ascent() > viewport()->height()) break;
        p.drawText(ort, fm.elidedText(b.text(), Qt::ElideRight, zeilenraum()));
    }
}

bool Kurzzeilenfeld::viewportEvent(QEvent* ereignis) {
    // In wrapping mode, or with an explicit tool tip, the base class handles the event.
    if (kurz_ && ereignis->type() == QEvent::ToolTip && toolTip().isEmpty()) {
        const QFontMetrics fm(document()->defaultFont());
        bool gekuerzt = false;
        for (QTextBlock b = document()->begin(); b.isValid(); b = b.next())
            gekuerzt = gekuerzt || fm.horizontalAdvance(b.text()) > zeilenraum();
        if (gekuerzt)
            QToolTip::showText(static_cast<QHelpEvent*>(ereignis)->globalPos(), toPlainText(), this);
        else
            QToolTip::hideText();
        return true;
    }
    return htmltext::Reichtextfeld::viewportEvent(ereignis);
}

void SetzeEintragstooltips(QListWidget* liste) {
    for (int i = 0; i < liste->count(); ++i) {
        QListWidgetItem* eintrag = liste->item(i);
        // Each row's tool tip is its text up to the first run of ten blanks, trimmed: "Huber" + 10
        // blanks + "Graz" gives "Huber". A text without such a run keeps its whole text, trimmed.
        eintrag->setToolTip(eintrag->text().section(QString(10, u' '), 0, 0).trimmed());
    }
}
