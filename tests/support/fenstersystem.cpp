#include "support/fenstersystem.h"

#include <QtTest/qtestspontaneevent.h>
#include <QApplication>
#include <QCloseEvent>
#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QMetaObject>
#include <QMouseEvent>
#include <QPointer>
#include <QScopeGuard>
#include <QWidget>
#include <QWindow>

#include <functional>
#include <optional>

#include "platform/eingabesperre.h"

// The shortcut check of a key, as the window system makes it before the key goes to its window (QtGui's own,
// as QtTest uses it).
Q_GUI_EXPORT bool qt_sendShortcutOverrideEvent(QObject* o, ulong timestamp, int k, Qt::KeyboardModifiers mods,
                                               const QString& text = QString(), bool autorep = false,
                                               ushort count = 1);

namespace fenstersystem {

namespace {

int& offen() {
    static int n = 0;
    return n;
}

int& haende() {
    static int n = 0;
    return n;
}

int& ausserhalb() {
    static int n = 0;
    return n;
}

int& inHand() {
    static int n = 0;
    return n;
}

// Queued behind what is queued already; handed on spontaneously to the window's handle, as the window system
// hands on its events.
void reiheEin(QWidget* w, std::function<void(QWindow*)> zustellen) {
    QPointer<QWidget> fenster = w ? w->window() : nullptr;
    ++offen();
    const bool hand = haende() > 0;
    QMetaObject::invokeMethod(
        QCoreApplication::instance(),
        [fenster, hand, zustellen = std::move(zustellen)] {
            --offen();
            if (!fenster) return;
            if (hand && !eingabesperre::aktiv()) ++ausserhalb();
            const int vorher = inHand();
            if (hand) ++inHand();
            const auto zurueck = qScopeGuard([vorher] { inHand() = vorher; });
            // To the window it was made in, as the window system hands on what it queued (also when the
            // window has been hidden meanwhile).
            if (QWindow* griff = fenster->windowHandle()) zustellen(griff);
        },
        Qt::QueuedConnection);
}

void sende(QWindow* griff, QEvent& e) {
    QSpontaneKeyEvent::setSpontaneous(&e);
    QCoreApplication::instance()->notify(griff, &e);
}

}  // namespace

namespace {

void klickeAn(QWidget* steuerelement, std::optional<QPoint> stelle, Qt::MouseButton knopf) {
    QPointer<QWidget> k = steuerelement;
    reiheEin(steuerelement, [k, stelle, knopf](QWindow* griff) {
        if (!k) return;
        const QPointF global = k->mapToGlobal(QPointF(stelle.value_or(k->rect().center())));
        const QPointF ort = griff->mapFromGlobal(global);
        QMouseEvent druck(QEvent::MouseButtonPress, ort, ort, global, knopf, knopf, Qt::NoModifier);
        sende(griff, druck);
        QMouseEvent los(QEvent::MouseButtonRelease, ort, ort, global, knopf, Qt::NoButton, Qt::NoModifier);
        sende(griff, los);
        // A right click asks for the context menu, as the window system does after it.
        if (knopf == Qt::RightButton) {
            QContextMenuEvent menue(QContextMenuEvent::Mouse, ort.toPoint(), global.toPoint());
            sende(griff, menue);
        }
    });
}

}  // namespace

void klicke(QWidget* steuerelement, Qt::MouseButton knopf) {
    klickeAn(steuerelement, std::nullopt, knopf);
}

void klickeBei(QWidget* steuerelement, const QPoint& ort) {
    klickeAn(steuerelement, ort, Qt::LeftButton);
}

void taste(QWidget* fenster, int code, Qt::KeyboardModifiers umschalt, const QString& text) {
    reiheEin(fenster, [code, umschalt, text](QWindow* griff) {
        // The shortcut check comes first: the window's own, then the shortcuts'. A key a shortcut takes goes
        // no further.
        QKeyEvent pruefung(QEvent::ShortcutOverride, code, umschalt, text);
        pruefung.ignore();
        sende(griff, pruefung);
        if (!pruefung.isAccepted()) {
            QObject* fokus = griff->focusObject();
            if (qt_sendShortcutOverrideEvent(fokus ? fokus : griff, 0, code, umschalt, text)) return;
        }
        QKeyEvent druck(QEvent::KeyPress, code, umschalt, text);
        sende(griff, druck);
        QKeyEvent los(QEvent::KeyRelease, code, umschalt, text);
        sende(griff, los);
    });
}

void schliessfeld(QWidget* fenster) {
    reiheEin(fenster, [](QWindow* griff) {
        QCloseEvent e;
        sende(griff, e);
    });
}

void liefere() {
    for (int i = 0; i < 100 && offen() > 0; ++i) QCoreApplication::processEvents();
}

AlsHand::AlsHand() {
    ++haende();
}

AlsHand::~AlsHand() {
    --haende();
}

int ausserhalbDesWartens() {
    return ausserhalb();
}

bool liefertHand() {
    return inHand() > 0;
}

ImWarten::ImWarten(std::function<void()> hand) {
    eingabesperre::setzeBeobachter([this, hand = std::move(hand)](eingabesperre::Moment m) {
        if (m == eingabesperre::Moment::Beginn) ++warten_;
        const AlsHand alsHand;
        hand();
    });
}

ImWarten::~ImWarten() {
    eingabesperre::setzeBeobachter({});
}

}  // namespace fenstersystem
