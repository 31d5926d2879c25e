/*
 * Decides whether a key actually typed something in a field, instead of trusting the key code. On
 * key press, Tastenfolge saves a snapshot of the field's value from Wert; on release of that key
 * it compares the value again. Tastenwaechter runs this as an event filter and calls the window's
 * handler for a typed key, or for a listed command key that changed nothing. It can also swallow
 * those command keys. BeiTasteLos attaches a watcher, which is owned by the field, so it is
 * deleted with the field.
 */
#include "core/tastenregel.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTextEdit>

namespace tastenregel {

// Builds a comparable snapshot for each kind of widget. The combo box joins index and text with a
// unit separator, so index 1 with text "23" ("1␟23") differs from index 12 with text "3" ("12␟3").
// For item views, an invalid current index gives "-1␟-1". Other widgets give "", so their keys
// never count as typed.
QString Wert(const QWidget* feld) {
    if (const auto* t = qobject_cast<const QLineEdit*>(feld)) return t->text();
    if (const auto* c = qobject_cast<const QComboBox*>(feld))
        return QString::number(c->currentIndex()) + u'\x1f' + c->currentText();
    if (const auto* t = qobject_cast<const QTextEdit*>(feld)) return t->toPlainText();
    if (const auto* t = qobject_cast<const QPlainTextEdit*>(feld)) return t->toPlainText();
    if (const auto* s = qobject_cast<const QAbstractSpinBox*>(feld)) return s->text();
    if (const auto* k = qobject_cast<const QAbstractButton*>(feld))
        return k->isChecked() ? QStringLiteral("1") : QStringLiteral("0");
    if (const auto* l = qobject_cast<const QAbstractItemView*>(feld)) {
        const QModelIndex i = l->currentIndex();
        return QString::number(i.row()) + u'\x1f' + QString::number(i.column());
    }
    return {};
}

bool IstUmschalttaste(int taste) {
    switch (taste) {
        case Qt::Key_Shift:
        case Qt::Key_Control:
        case Qt::Key_Alt:
        case Qt::Key_AltGr:
        case Qt::Key_Meta:
        case Qt::Key_Super_L:
        case Qt::Key_Super_R:
        case Qt::Key_CapsLock:
            return true;
        default:
            return false;
    }
}

void Tastenfolge::gedrueckt(const QKeyEvent* e) {
    // A repeated press keeps the value before the first one.
    if (e->isAutoRepeat() && offen_.count(e->key())) return;
    offen_[e->key()] = wert_();
}

Tastenfolge::Los Tastenfolge::losgelassen(const QKeyEvent* e) {
    if (e->isAutoRepeat()) return Los::Fremd;
    // Unknown keys, for example ones pressed before the field had focus or cleared by vergiss, are
    // not judged.
    const auto i = offen_.find(e->key());
    if (i == offen_.end()) return Los::Fremd;
    const QString vorher = i->second;
    offen_.erase(i);
    // A modifier key never counts as typing. For example, Shift pressed, A typed, Shift released:
    // the value changed since the Shift press, but only the A release calls the handler.
    if (IstUmschalttaste(e->key())) return Los::OhneEingabe;
    return wert_() != vorher ? Los::Getippt : Los::OhneEingabe;
}

}  // namespace tastenregel

namespace {

class Tastenwaechter : public QObject {
  public:
    Tastenwaechter(QWidget* feld, QObject* beobachtet, std::function<void(int)> handler,
                   std::vector<int> befehle, bool schlucken)
        : QObject(feld),
          feld_(feld),
          folge_([this] { return feld_ ? tastenregel::Wert(feld_) : QString(); }),
          handler_(std::move(handler)),
          befehle_(std::move(befehle)),
          schlucken_(schlucken) {
        beobachtet->installEventFilter(this);
    }

    bool eventFilter(QObject*, QEvent* ereignis) override {
        switch (ereignis->type()) {
            case QEvent::KeyPress: {
                auto* e = static_cast<QKeyEvent*>(ereignis);
                folge_.gedrueckt(e);
                // Only listed command keys are swallowed, and only when requested; all other keys
                // reach the field.
                return schlucken_ && istBefehl(e->key());
            }
            case QEvent::KeyRelease: {
                auto* e = static_cast<QKeyEvent*>(ereignis);
                const auto los = folge_.losgelassen(e);
                const bool befehl = istBefehl(e->key());
                // The handler fires for a real edit, or for a command key such as Enter that left
                // the value unchanged.
                if (los == tastenregel::Tastenfolge::Los::Getippt ||
                    (los == tastenregel::Tastenfolge::Los::OhneEingabe && befehl))
                    handler_(e->key());
                return schlucken_ && befehl;
            }
            case QEvent::FocusOut:
                // Pending presses are forgotten, so a release that arrives after focus returns is
                // treated as foreign.
                folge_.vergiss();
                break;
            default:
                break;
        }
        return false;
    }

  private:
    bool istBefehl(int taste) const {
        return std::find(befehle_.begin(), befehle_.end(), taste) != befehle_.end();
    }

    QPointer<QWidget> feld_;
    tastenregel::Tastenfolge folge_;
    std::function<void(int)> handler_;
    std::vector<int> befehle_;
    bool schlucken_;
};

}  // namespace

void BeiTasteLos(QWidget* feld, std::function<void(int taste)> handler, const std::vector<int>& befehle,
                 bool befehleSchlucken) {
    QObject* beobachtet = feld;
    // An editable combo box passes its keys to its line edit, so the filter goes there. The
    // snapshot is still read from the combo box itself.
    if (auto* c = qobject_cast<QComboBox*>(feld); c && c->lineEdit()) beobachtet = c->lineEdit();
    new Tastenwaechter(feld, beobachtet, std::move(handler), befehle, befehleSchlucken);
}
