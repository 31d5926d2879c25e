/*
 * Connects the application's controls to two kinds of notice: an edit by the user (BeiEingabe
 * picks the control's own edit signal by its type) and a named key pressed in the control
 * (BeiTaste installs a key watcher as its event filter). Wert reads what a control shows as a
 * comparable string. Each connection and watcher is tied to the control and ends with it.
 */
#include "core/eingaberegel.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSpinBox>

#include <algorithm>

#include "core/datumsfeld.h"
#include "platform/textdokument.h"

namespace eingaberegel {

QString Wert(const QWidget* feld) {
    if (const auto* d = qobject_cast<const Datumsfeld*>(feld)) return d->text();
    if (const auto* t = qobject_cast<const QLineEdit*>(feld)) return t->text();
    // The index is kept beside the text so that choosing another entry with the same text still
    // gives a different value; 0x1f separates the two parts.
    if (const auto* c = qobject_cast<const QComboBox*>(feld))
        return QString::number(c->currentIndex()) + u'\x1f' + c->currentText();
    if (const auto* t = qobject_cast<const htmltext::Reichtextfeld*>(feld)) return t->toPlainText();
    if (const auto* t = qobject_cast<const QPlainTextEdit*>(feld)) return t->toPlainText();
    if (const auto* s = qobject_cast<const QAbstractSpinBox*>(feld)) return s->text();
    if (const auto* k = qobject_cast<const QAbstractButton*>(feld))
        return k->isChecked() ? QStringLiteral("1") : QStringLiteral("0");
    // An item view's value is its current row and column, for example "2\x1f0"; other controls
    // give an empty string.
    if (const auto* l = qobject_cast<const QAbstractItemView*>(feld)) {
        const QModelIndex i = l->currentIndex();
        return QString::number(i.row()) + u'\x1f' + QString::number(i.column());
    }
    return {};
}

}  // namespace eingaberegel

void BeiEingabe(QWidget* feld, std::function<void()> handler) {
    // One wrapper holds the moved handler; each connection below copies it, and all are made with
    // `feld` as context, so they end when the control is destroyed.
    auto f = [handler = std::move(handler)] { handler(); };
    if (auto* d = qobject_cast<Datumsfeld*>(feld)) {
        QObject::connect(d, &Datumsfeld::datumBearbeitet, feld, f);
    } else if (auto* t = qobject_cast<QLineEdit*>(feld)) {
        QObject::connect(t, &QLineEdit::textEdited, feld, f);
    } else if (auto* c = qobject_cast<QComboBox*>(feld)) {
        // An editable combo box reports typing through its line edit and a chosen entry through
        // activated, so both call the handler.
        if (c->lineEdit()) QObject::connect(c->lineEdit(), &QLineEdit::textEdited, feld, f);
        QObject::connect(c, &QComboBox::activated, feld, f);
    } else if (auto* k = qobject_cast<QAbstractButton*>(feld)) {
        QObject::connect(k, &QAbstractButton::clicked, feld, f);
    } else if (auto* t = qobject_cast<htmltext::Reichtextfeld*>(feld)) {
        // textChanged also fires on writes by the program; the focus check keeps only edits made
        // while the user is in the box.
        QObject::connect(t, &QTextEdit::textChanged, feld, [t, f] {
            if (t->hasFocus()) f();
        });
    } else if (auto* t = qobject_cast<QPlainTextEdit*>(feld)) {
        QObject::connect(t, &QPlainTextEdit::textChanged, feld, [t, f] {
            if (t->hasFocus()) f();
        });
    } else if (auto* s = qobject_cast<QSpinBox*>(feld)) {
        QObject::connect(s, &QSpinBox::valueChanged, feld, [s, f] {
            if (s->hasFocus()) f();
        });
    } else if (auto* s = qobject_cast<QDoubleSpinBox*>(feld)) {
        QObject::connect(s, &QDoubleSpinBox::valueChanged, feld, [s, f] {
            if (s->hasFocus()) f();
        });
    } else {
        // Any other control connects nothing; the assertion stops only debug builds.
        Q_ASSERT_X(false, "BeiEingabe", "control without an edit signal");
    }
}

namespace {

class Tastenwaechter : public QObject {
  public:
    Tastenwaechter(QWidget* feld, std::vector<int> tasten, std::function<void(int)> handler, bool schlucken)
        : QObject(feld), tasten_(std::move(tasten)), handler_(std::move(handler)), schlucken_(schlucken) {
        // An editable combo box's text field leaves Enter, Escape and the F-keys to the box (they come up to
        // it also when sent to the text field itself): the box is watched.
        feld->installEventFilter(this);
    }

    bool eventFilter(QObject*, QEvent* ereignis) override {
        if (ereignis->type() != QEvent::KeyPress) return false;
        auto* e = static_cast<QKeyEvent*>(ereignis);
        if (std::find(tasten_.begin(), tasten_.end(), e->key()) == tasten_.end()) return false;
        // A held key's repeated presses skip the handler but are still swallowed when `schlucken`
        // is set.
        if (!e->isAutoRepeat()) handler_(e->key());
        return schlucken_;
    }

  private:
    std::vector<int> tasten_;
    std::function<void(int)> handler_;
    bool schlucken_;
};

}  // namespace

void BeiTaste(QWidget* feld, const std::vector<int>& tasten, std::function<void(int taste)> handler,
              bool schlucken) {
    // The watcher's parent is `feld`, which owns and deletes it.
    new Tastenwaechter(feld, tasten, std::move(handler), schlucken);
}
