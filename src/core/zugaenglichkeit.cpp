#include "core/zugaenglichkeit.h"

#include <QAbstractItemView>
#include <QAccessible>
#include <QAccessibleWidget>
#include <QCalendarWidget>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPalette>
#include <QTextCharFormat>
#include <QTimer>

#include <algorithm>
#include <cmath>
#include <utility>

namespace {

Zugaenglichkeitsmeldung meldung = &QAccessible::updateAccessibility;

// A label's text as spoken: "&&" is an "&", a single "&" only marks the shortcut.
QString ohneKuerzel(const QString& text) {
    QString r;
    r.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] == u'&') {
            if (i + 1 < text.size() && text[i + 1] == u'&') r += u'&';
            ++i;
            if (i < text.size() && text[i] != u'&') r += text[i];
            continue;
        }
        r += text[i];
    }
    return r;
}

// The text a box shows: its entry, or what is typed into its text field.
QString gezeigterText(const QComboBox* box) {
    return box->isEditable() && box->lineEdit() ? box->lineEdit()->text() : box->currentText();
}

// A box whose text cannot be typed (no text field, or a read-only one): the box itself carries its text.
bool ohneSchreibfeld(const QComboBox* box) {
    return !box->isEditable() || !box->lineEdit() || box->lineEdit()->isReadOnly();
}

// A combo box as Qt's own, but named by its name or label (which also comes as the "labelled by"
// relation); its entry is its value. On Linux, Qt 6.4 carries neither a text value nor a selection to the
// accessibility bus, and a screen reader (Orca) reads a box's entry from its text field, else from the
// box's own text: a box whose text cannot be typed carries its entry as its text, as a whole, and reports
// each change of it as the text replaced.
class Auswahlbox : public QAccessibleWidget, public QAccessibleTextInterface {
  public:
    explicit Auswahlbox(QWidget* w) : QAccessibleWidget(w, QAccessible::ComboBox) {
        gemeldet_ = gezeigterText(box());
        auto melde = [w] {
            if (auto* b = dynamic_cast<Auswahlbox*>(QAccessible::queryAccessibleInterface(w))) b->meldeText();
        };
        QObject::connect(box(), &QComboBox::currentTextChanged, box(), melde);
        // A text set with the box's signals blocked still changes its text field.
        if (box()->lineEdit()) QObject::connect(box()->lineEdit(), &QLineEdit::textChanged, box(), melde);
    }

    QComboBox* box() const { return static_cast<QComboBox*>(widget()); }

    void* interface_cast(QAccessible::InterfaceType art) override {
        if (art == QAccessible::TextInterface && ohneSchreibfeld(box()))
            return static_cast<QAccessibleTextInterface*>(this);
        return QAccessibleWidget::interface_cast(art);
    }

    int childCount() const override { return box()->isEditable() ? 2 : 1; }
    QAccessibleInterface* child(int index) const override {
        if (index == 0) return QAccessible::queryAccessibleInterface(box()->view());
        if (index == 1 && box()->isEditable())
            return QAccessible::queryAccessibleInterface(box()->lineEdit());
        return nullptr;
    }
    int indexOfChild(const QAccessibleInterface* kind) const override {
        if (!kind) return -1;
        if (kind->object() == box()->view()) return 0;
        if (box()->isEditable() && kind->object() == box()->lineEdit()) return 1;
        return -1;
    }
    QAccessibleInterface* childAt(int x, int y) const override {
        QLineEdit* feld = box()->isEditable() ? box()->lineEdit() : nullptr;
        if (feld && feld->rect().contains(feld->mapFromGlobal(QPoint(x, y)))) return child(1);
        return nullptr;
    }
    // The box keeps the keyboard focus for its text field, which is the part that takes the typing.
    QAccessibleInterface* focusChild() const override { return box()->isEditable() ? child(1) : nullptr; }

    QAccessible::State state() const override {
        QAccessible::State s = QAccessibleWidget::state();
        s.expandable = true;
        s.expanded = box()->view()->isVisible();
        return s;
    }

    QString text(QAccessible::Text art) const override {
        const QString wert = gezeigterText(box());
        switch (art) {
            case QAccessible::Name: {
                const QString name = Bedienelementname(box());
                return name.isEmpty() ? wert : name;
            }
            case QAccessible::Value:
                return wert;
            default:
                return QAccessibleWidget::text(art);
        }
    }

    QStringList actionNames() const override { return {showMenuAction(), pressAction()}; }
    QString localizedActionDescription(const QString& aktion) const override {
        if (aktion == showMenuAction() || aktion == pressAction())
            return QComboBox::tr("Open the combo box selection popup");
        return QAccessibleWidget::localizedActionDescription(aktion);
    }
    void doAction(const QString& aktion) override {
        if (aktion != showMenuAction() && aktion != pressAction()) return;
        if (box()->view()->isVisible())
            box()->hidePopup();
        else
            box()->showPopup();
    }
    QStringList keyBindingsForAction(const QString&) const override { return {}; }

    // The text: the entry shown, selected as a whole (as the box shows it when it has the focus).
    QString text(int von, int bis) const override { return gezeigterText(box()).mid(von, bis - von); }
    int characterCount() const override { return int(gezeigterText(box()).size()); }
    int selectionCount() const override { return characterCount() > 0 ? 1 : 0; }
    void selection(int index, int* von, int* bis) const override {
        *von = 0;
        *bis = index == 0 ? characterCount() : 0;
    }
    void addSelection(int, int) override {}
    void removeSelection(int) override {}
    void setSelection(int, int, int) override {}
    int cursorPosition() const override { return 0; }
    void setCursorPosition(int) override {}
    QRect characterRect(int) const override { return {}; }
    int offsetAtPoint(const QPoint&) const override { return -1; }
    void scrollToSubstring(int, int) override {}
    QString attributes(int offset, int* von, int* bis) const override {
        *von = *bis = offset;
        return {};
    }

    // A new entry reaches a screen reader as text put in front of the old one, which then goes: the new text
    // is the selection (Orca says it), the old one is not (Orca would say "selection deleted").
    void meldeText() {
        const QString alt = gemeldet_;
        gemeldet_ = gezeigterText(box());
        if (gemeldet_ == alt || !ohneSchreibfeld(box())) return;
        if (!gemeldet_.isEmpty()) {
            QAccessibleTextInsertEvent eingefuegt(box(), 0, gemeldet_);
            meldung(&eingefuegt);
        }
        if (!alt.isEmpty()) {
            QAccessibleTextRemoveEvent entfernt(box(), int(gemeldet_.size()), alt);
            meldung(&entfernt);
        }
    }

  private:
    QString gemeldet_;
};

QAccessibleInterface* fabrik(const QString& klasse, QObject* objekt) {
    // Asked for each class of an object from the most derived on: QComboBox is reached before Qt's own
    // factory answers for it, as this one is installed after Qt's.
    if (klasse == QLatin1String("QComboBox") && objekt && objekt->isWidgetType())
        return new Auswahlbox(static_cast<QWidget*>(objekt));
    return nullptr;
}

}  // namespace

void InstalliereZugaenglichkeit() {
    static bool installiert = false;
    if (installiert) return;
    installiert = true;
    QAccessible::installFactory(fabrik);
}

Zugaenglichkeitsmeldung SetzeZugaenglichkeitsmeldung(Zugaenglichkeitsmeldung neu) {
    return std::exchange(meldung, neu);
}

QString Bedienelementname(const QWidget* w) {
    if (!w) return {};
    if (!w->accessibleName().isEmpty()) return w->accessibleName();
    const QWidget* eltern = w->parentWidget();
    if (!eltern) return {};
    for (const QObject* o : eltern->children())
        if (const auto* l = qobject_cast<const QLabel*>(o); l && l->buddy() == w)
            return ohneKuerzel(l->text());
    return {};
}

QAction* ZeigeMenueAngesagt(QMenu* menue, const QPoint& global) {
    // Runs inside exec, once the menu is shown.
    QTimer::singleShot(0, menue, [menue] {
        for (QAction* a : menue->actions())
            if (!a->isSeparator() && a->isEnabled() && a->isVisible()) {
                menue->setActiveAction(a);
                return;
            }
    });
    return menue->exec(global);
}

QPalette LesbarePalette(QPalette p) {
    // 5.6:1 on a disabled field's grey, 6.6:1 on white.
    const QColor gesperrt(0x5e, 0x5e, 0x5e);
    for (auto rolle : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
        p.setColor(QPalette::Disabled, rolle, gesperrt);
    for (auto gruppe : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
        p.setColor(gruppe, QPalette::PlaceholderText, QColor(0x69, 0x69, 0x69));
    // White on the selection: 6.3:1.
    for (auto gruppe : {QPalette::Active, QPalette::Inactive}) {
        p.setColor(gruppe, QPalette::Highlight, QColor(0x1f, 0x62, 0xa3));
        p.setColor(gruppe, QPalette::HighlightedText, Qt::white);
    }
    return p;
}

namespace {

double leuchtdichte(const QColor& c) {
    auto kanal = [](double s) { return s <= 0.04045 ? s / 12.92 : std::pow((s + 0.055) / 1.055, 2.4); };
    return 0.2126 * kanal(c.redF()) + 0.7152 * kanal(c.greenF()) + 0.0722 * kanal(c.blueF());
}

double kontrast(const QColor& a, const QColor& b) {
    const double la = leuchtdichte(a), lb = leuchtdichte(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

}  // namespace

QColor LesbareFarbe(const QColor& farbe, std::initializer_list<QColor> gruende) {
    auto lesbar = [&](const QColor& c) {
        // A margin over 4.5:1 for the lighter edges of small letters.
        for (const QColor& g : gruende)
            if (kontrast(c, g) < 5.5) return false;
        return true;
    };
    if (lesbar(farbe)) return farbe;
    QColor c = farbe.toHsl();
    double hell = 0;
    for (const QColor& g : gruende) hell += leuchtdichte(g);
    const bool dunkler = gruende.size() == 0 || hell / double(gruende.size()) > 0.18;
    for (int schritt = 0; schritt < 100 && !lesbar(c); ++schritt) {
        const double l = std::clamp(c.lightnessF() + (dunkler ? -0.01 : 0.01), 0.0, 1.0);
        c = QColor::fromHslF(c.hslHueF(), c.hslSaturationF(), l, c.alphaF());
    }
    return c.toRgb();
}

void LesbaresWochenende(QCalendarWidget* kalender) {
    for (Qt::DayOfWeek tag : {Qt::Saturday, Qt::Sunday}) {
        QTextCharFormat f = kalender->weekdayTextFormat(tag);
        f.setForeground(QColor(190, 0, 0));
        kalender->setWeekdayTextFormat(tag, f);
    }
}

void DeutscherKalender(QCalendarWidget* kalender) {
    kalender->setLocale(QLocale(QLocale::German, QLocale::Austria));
    kalender->setFirstDayOfWeek(Qt::Monday);
    LesbaresWochenende(kalender);
}

void ZeigeGesperrtLesbar(QWidget* feld) {
    QPalette p = feld->palette();
    for (auto rolle : {QPalette::Text, QPalette::ButtonText, QPalette::WindowText})
        p.setColor(QPalette::Disabled, rolle, p.color(QPalette::Active, rolle));
    feld->setPalette(p);
}
