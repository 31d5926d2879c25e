#include "core/zugaenglichkeit.h"

#include <QAbstractItemView>
#include <QAccessible>
#include <QAccessibleWidget>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QTimer>

namespace {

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

// A combo box as Qt's own, but named by its name or label; its entry is its value.
class Auswahlbox : public QAccessibleWidget {
  public:
    explicit Auswahlbox(QWidget* w) : QAccessibleWidget(w, QAccessible::ComboBox) {}

    QComboBox* box() const { return static_cast<QComboBox*>(widget()); }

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

    QString text(QAccessible::Text art) const override {
        const QString wert = box()->isEditable() ? box()->lineEdit()->text() : box()->currentText();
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
