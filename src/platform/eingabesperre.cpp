#include "platform/eingabesperre.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QEventLoop>
#include <QMetaObject>
#include <QMouseEvent>
#include <QPointer>
#include <QThread>
#include <QTimer>
#include <QWidget>
#include <QWindow>

#include <algorithm>
#include <memory>
#include <vector>

namespace eingabesperre {

namespace {

int verworfenGesamt = 0;
int laufend = 0;  // waits running on the user-interface thread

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

struct Durchlasseintrag {
    unsigned long long nummer;
    QPointer<QWidget> steuerelement;
};

std::vector<Durchlasseintrag>& durchlaesse() {
    static std::vector<Durchlasseintrag> d;
    return d;
}

// The event is aimed at a control that lets input pass: a click at its place (on its window's handle or on
// the control or inside it), a key while the focus is in it.
bool gehtDurch(QObject* ziel, const QEvent* e) {
    for (const Durchlasseintrag& d : durchlaesse()) {
        QWidget* k = d.steuerelement.data();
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
                if (QWidget* fokus = QApplication::focusWidget();
                    fokus && (fokus == k || k->isAncestorOf(fokus)))
                    return true;
                break;
            default:
                break;
        }
    }
    return false;
}

// The top-level window an event is aimed at (a widget's window, or the widget of a window's handle).
QWidget* fensterVon(QObject* ziel) {
    if (ziel->isWidgetType()) return static_cast<QWidget*>(ziel)->window();
    if (auto* griff = qobject_cast<QWindow*>(ziel))
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->windowHandle() == griff) return w;
    return nullptr;
}

// A window that asks the user: modal, or a popup (a menu, a list that drops down).
bool fragt(const QWidget* w) {
    return w && (w->windowModality() != Qt::NonModal || w->windowType() == Qt::Popup);
}

class Filter final : public QObject {
  public:
    using QObject::QObject;

    // The waits running in one set of windows. A wait that begins while a window opened inside the running
    // wait asks the user (a handler run by the wait's pass showed its dialog) begins a level of its own.
    struct Ebene {
        unsigned long long nummer = 0;
        int tiefe = 0;                           // waits of the level that run
        std::vector<QPointer<QWidget>> fenster;  // the windows shown when it began
        bool ausklingend = false;                // ended; until the event loop has passed once
        unsigned long long enden = 0;            // times it ended
        bool kennt(const QWidget* w) const {
            return std::any_of(fenster.begin(), fenster.end(),
                               [w](const QPointer<QWidget>& f) { return f == w; });
        }
    };

    bool eventFilter(QObject* ziel, QEvent* e) override {
        if (ebenen.empty() || !istEingabe(ziel, e) || gehtDurch(ziel, e)) return false;
        const Ebene& ebene = ebenen.back();
        // A window the program opened during the wait to ask the user takes the user's input: the wait is
        // the windows' it began with.
        if (QWidget* w = fensterVon(ziel); w && w->isVisible() && !ebene.kennt(w) && fragt(w)) return false;
        // After the wait only what the window system queued meanwhile belongs to it: its events, and the
        // shortcut check of its keys (which the shortcuts get before the window).
        const bool kuerzel = e->type() == QEvent::ShortcutOverride || e->type() == QEvent::Shortcut;
        if (ebene.ausklingend && !e->spontaneous() && !kuerzel) return false;
        ++verworfenGesamt;
        // A key's shortcut check taken: the shortcut does not fire, and the key itself is dropped next. A
        // close request refused: the window stays.
        if (e->type() == QEvent::ShortcutOverride) e->accept();
        if (e->type() == QEvent::Close) e->ignore();
        return true;
    }

    Ebene* finde(unsigned long long nummer) {
        for (Ebene& e : ebenen)
            if (e.nummer == nummer) return &e;
        return nullptr;
    }

    // A wait begins: on the running level, or on a level of its own when a window opened meanwhile asks the
    // user. Returns its level; neu: the level began (or began again before its pass).
    unsigned long long beginne(bool& neu) {
        QWidget* fragend = QApplication::activePopupWidget();
        if (!fragend) fragend = QApplication::activeModalWidget();
        neu = true;
        if (!ebenen.empty()) {
            Ebene& oben = ebenen.back();
            const bool anderesFenster = fragend && !oben.kennt(fragend->window());
            if (!anderesFenster && !oben.ausklingend) {
                neu = false;
                ++oben.tiefe;
                return oben.nummer;
            }
            if (!anderesFenster) {
                // Begun again before its pass: it keeps the filter.
                oben.ausklingend = false;
                oben.tiefe = 1;
                return oben.nummer;
            }
        }
        Ebene e;
        e.nummer = ++naechsteNummer;
        e.tiefe = 1;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->isVisible()) e.fenster.emplace_back(w);
        ebenen.push_back(std::move(e));
        if (!eingebaut) {
            QCoreApplication::instance()->installEventFilter(this);
            eingebaut = true;
        }
        return ebenen.back().nummer;
    }

    // A wait of the level ends.
    void beende(unsigned long long nummer) {
        Ebene* e = finde(nummer);
        if (!e || --e->tiefe > 0) return;
        e->ausklingend = true;
        const unsigned long long ende = ++e->enden;
        // Posted: it comes after what was queued until now, and its pass takes what the window system still
        // holds.
        QMetaObject::invokeMethod(
            this, [this, nummer, ende] { nachDemWarten(nummer, ende); }, Qt::QueuedConnection);
    }

    // After a level ended: one pass of the event loop with its filter on, then it goes. A wait that began on
    // it meanwhile keeps it.
    void nachDemWarten(unsigned long long nummer, unsigned long long ende) {
        auto vorbei = [&] {
            const Ebene* e = finde(nummer);
            return !e || e->tiefe > 0 || e->enden != ende;
        };
        if (vorbei()) return;
        QCoreApplication::processEvents();
        if (vorbei()) return;
        ebenen.erase(std::find_if(ebenen.begin(), ebenen.end(),
                                  [nummer](const Ebene& e) { return e.nummer == nummer; }));
        if (ebenen.empty()) {
            QCoreApplication::instance()->removeEventFilter(this);
            eingebaut = false;
        }
    }

    bool wartet() const {
        return std::any_of(ebenen.begin(), ebenen.end(), [](const Ebene& e) { return e.tiefe > 0; });
    }

    std::vector<Ebene> ebenen;
    bool eingebaut = false;
    unsigned long long naechsteNummer = 0;
};

QPointer<Filter>& filterZeiger() {
    static QPointer<Filter> f;
    return f;
}

Beobachter& beobachter() {
    static Beobachter b;
    return b;
}

Ortbeobachter& ortbeobachter() {
    static Ortbeobachter b;
    return b;
}

bool aufOberflaeche() {
    const QCoreApplication* app = QCoreApplication::instance();
    return app && QThread::currentThread() == app->thread();
}

}  // namespace

Sperre::Sperre(std::source_location ort) {
    if (!aufOberflaeche()) return;
    if (ortbeobachter()) ortbeobachter()(ort);
    QPointer<Filter>& f = filterZeiger();
    if (!f) f = new Filter(QCoreApplication::instance());
    bool neu = false;
    ebene_ = f->beginne(neu);
    ++laufend;
    if (neu && beobachter()) beobachter()(Moment::Beginn);
}

Sperre::~Sperre() {
    if (!ebene_) return;
    --laufend;
    Filter* f = filterZeiger();
    if (!f) return;
    const Filter::Ebene* e = f->finde(ebene_);
    if (e && e->tiefe == 1 && beobachter()) beobachter()(Moment::Ende);
    f->beende(ebene_);
}

Durchlass::Durchlass(QWidget* steuerelement) {
    static unsigned long long naechste = 0;
    nummer_ = ++naechste;
    durchlaesse().push_back({nummer_, steuerelement});
}

Durchlass::~Durchlass() {
    auto& d = durchlaesse();
    d.erase(
        std::remove_if(d.begin(), d.end(), [this](const Durchlasseintrag& e) { return e.nummer == nummer_; }),
        d.end());
}

void verarbeite(std::source_location ort) {
    const Sperre sperre(ort);
    QCoreApplication::processEvents();
}

void pausiere(double sekunden, std::source_location ort) {
    if (!(sekunden > 0)) return;
    const qint64 ziel = qint64(std::min(sekunden, 1.0e6) * 1.0e9);
    QElapsedTimer uhr;  // monotonic: midnight or clock changes do not matter
    uhr.start();
    if (!aufOberflaeche()) {
        QThread::usleep(quint64(ziel / 1000));
        return;
    }
    const Sperre sperre(ort);
    QTimer wecker;
    wecker.setSingleShot(true);
    wecker.setTimerType(Qt::PreciseTimer);
    while (true) {
        if (uhr.nsecsElapsed() >= ziel) return;
        QCoreApplication::processEvents();
        const qint64 rest = ziel - uhr.nsecsElapsed();
        if (rest <= 0) return;
        // Sleeps until the next event or the end of the pause, instead of spinning.
        wecker.start(int((rest + 999999) / 1000000));
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    }
}

void warteBis(const std::function<bool()>& fertig, std::source_location ort) {
    if (fertig()) return;
    if (!aufOberflaeche()) return;
    const Sperre sperre(ort);
    // A look now and then also when no event comes.
    QTimer wecker;
    wecker.start(50);
    while (!fertig()) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
}

void intern::imFaden(const std::function<void()>& arbeit, const std::source_location& ort) {
    if (!aufOberflaeche()) {
        arbeit();
        return;
    }
    const Sperre sperre(ort);
    QEventLoop schleife;
    std::unique_ptr<QThread> faden(QThread::create(arbeit));
    // Queued to this thread: a worker that ends before exec() starts still ends the loop.
    QObject::connect(faden.get(), &QThread::finished, &schleife, &QEventLoop::quit, Qt::QueuedConnection);
    faden->start();
    schleife.exec();
    faden->wait();
}

bool aktiv() {
    const Filter* f = filterZeiger();
    return f && f->eingebaut;
}

bool wartet() {
    const Filter* f = filterZeiger();
    return f && f->wartet();
}

int tiefe() {
    return aufOberflaeche() ? laufend : 0;
}

int verworfen() {
    return verworfenGesamt;
}

void setzeBeobachter(Beobachter b) {
    beobachter() = std::move(b);
}

void setzeOrtbeobachter(Ortbeobachter b) {
    ortbeobachter() = std::move(b);
}

}  // namespace eingabesperre
