#include "platform/eingabesperre.h"

#include <QApplication>
#include <QEvent>
#include <QMetaObject>
#include <QMouseEvent>
#include <QPointer>
#include <QThread>
#include <QWidget>
#include <QWindow>

#include <algorithm>
#include <vector>

namespace eingabesperre {

namespace {

int verworfenGesamt = 0;

// What a user's hand gives: mouse buttons and wheel, keys (and the shortcut check that comes before a key),
// touches, a pen, a context menu, a drop, and the close box (the window system's close request reaches the
// window as a spontaneous close event; a window the program closes itself gets one of the program's own).
bool istEingabe(const QObject* ziel, const QEvent* e) {
    switch (e->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
        case QEvent::NonClientAreaMouseButtonPress:
        case QEvent::NonClientAreaMouseButtonRelease:
        case QEvent::NonClientAreaMouseButtonDblClick:
        case QEvent::Wheel:
        case QEvent::KeyPress:
        case QEvent::KeyRelease:
        case QEvent::ShortcutOverride:
        case QEvent::Shortcut:
        case QEvent::TouchBegin:
        case QEvent::TouchUpdate:
        case QEvent::TouchEnd:
        case QEvent::TouchCancel:
        case QEvent::TabletPress:
        case QEvent::TabletRelease:
        case QEvent::ContextMenu:
        case QEvent::InputMethod:
        case QEvent::Drop:
            return true;
        case QEvent::Close:
            return ziel->isWidgetType() && e->spontaneous();
        default:
            return false;
    }
}

std::vector<QPointer<QWidget>>& durchlaesse() {
    static std::vector<QPointer<QWidget>> d;
    return d;
}

// The event is aimed at a control that lets input pass: a click at its place (on its window's handle or on
// the control), a key while it has the focus.
bool gehtDurch(QObject* ziel, const QEvent* e) {
    for (const QPointer<QWidget>& p : durchlaesse()) {
        QWidget* k = p.data();
        if (!k || !k->isVisible() || !k->isEnabled()) continue;
        if (ziel == k || k->isAncestorOf(qobject_cast<QWidget*>(ziel))) return true;
        switch (e->type()) {
            case QEvent::MouseButtonPress:
            case QEvent::MouseButtonRelease:
            case QEvent::MouseButtonDblClick:
                if (ziel == k->window()->windowHandle()) {
                    const QPointF ort =
                        k->mapFromGlobal(static_cast<const QMouseEvent*>(e)->globalPosition());
                    if (QRectF(k->rect()).contains(ort)) return true;
                }
                break;
            case QEvent::KeyPress:
            case QEvent::KeyRelease:
            case QEvent::ShortcutOverride:
                if (QApplication::focusWidget() == k) return true;
                break;
            default:
                break;
        }
    }
    return false;
}

class Filter final : public QObject {
  public:
    using QObject::QObject;

    bool eventFilter(QObject* ziel, QEvent* e) override {
        if (!istEingabe(ziel, e) || gehtDurch(ziel, e)) return false;
        // After the wait only what the window system queued meanwhile belongs to it: its events, and the
        // shortcut check of its keys (which the shortcuts get before the window).
        const bool kuerzel = e->type() == QEvent::ShortcutOverride || e->type() == QEvent::Shortcut;
        if (tiefe == 0 && !e->spontaneous() && !kuerzel) return false;
        ++verworfenGesamt;
        // A key's shortcut check taken: the shortcut does not fire, and the key itself is dropped next. A
        // close request refused: the window stays.
        if (e->type() == QEvent::ShortcutOverride) e->accept();
        if (e->type() == QEvent::Close) e->ignore();
        return true;
    }

    // After the outermost wait ended: one pass of the event loop with the filter on, then it goes. A wait
    // that began meanwhile keeps it.
    void nachDemWarten(unsigned long long ende) {
        if (tiefe > 0 || ende != enden) return;
        QCoreApplication::processEvents();
        if (tiefe > 0 || ende != enden) return;
        QCoreApplication::instance()->removeEventFilter(this);
        eingebaut = false;
    }

    int tiefe = 0;
    bool eingebaut = false;
    unsigned long long enden = 0;  // the outermost waits ended so far
};

QPointer<Filter>& filterZeiger() {
    static QPointer<Filter> f;
    return f;
}

Beobachter& beobachter() {
    static Beobachter b;
    return b;
}

bool aufOberflaeche() {
    const QCoreApplication* app = QCoreApplication::instance();
    return app && QThread::currentThread() == app->thread();
}

}  // namespace

Sperre::Sperre() {
    if (!aufOberflaeche()) return;
    QPointer<Filter>& f = filterZeiger();
    if (!f) f = new Filter(QCoreApplication::instance());
    aktiv_ = true;
    if (f->tiefe++ > 0) return;
    if (!f->eingebaut) {
        QCoreApplication::instance()->installEventFilter(f);
        f->eingebaut = true;
    }
    if (beobachter()) beobachter()(Moment::Beginn);
}

Sperre::~Sperre() {
    Filter* f = filterZeiger();
    if (!aktiv_ || !f) return;
    if (f->tiefe == 1 && beobachter()) beobachter()(Moment::Ende);
    if (--f->tiefe > 0) return;
    const unsigned long long ende = ++f->enden;
    // Posted: it comes after what was queued until now, and its pass takes what the window system still
    // holds.
    QMetaObject::invokeMethod(
        f, [f, ende] { f->nachDemWarten(ende); }, Qt::QueuedConnection);
}

Durchlass::Durchlass(QWidget* steuerelement) : steuerelement_(steuerelement) {
    durchlaesse().emplace_back(steuerelement);
}

Durchlass::~Durchlass() {
    auto& d = durchlaesse();
    d.erase(std::remove_if(d.begin(), d.end(),
                           [this](const QPointer<QWidget>& p) { return !p || p.data() == steuerelement_; }),
            d.end());
}

void verarbeite() {
    const Sperre sperre;
    QCoreApplication::processEvents();
}

bool aktiv() {
    const Filter* f = filterZeiger();
    return f && f->eingebaut;
}

bool wartet() {
    const Filter* f = filterZeiger();
    return f && f->tiefe > 0;
}

int verworfen() {
    return verworfenGesamt;
}

void setzeBeobachter(Beobachter b) {
    beobachter() = std::move(b);
}

}  // namespace eingabesperre
