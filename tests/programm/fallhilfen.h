#pragma once
// Helpers of the case tests that drive the running program: the stock shell, the settings store, a window's
// children, a window worked in while it is shown, the main window's menu entries and buttons.
#include <QAbstractButton>
#include <QAction>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTabWidget>

#include <functional>

#include "rundgang.h"
#include "support/sqlcipherschale.h"
#include "support/tastatur.h"

namespace fallhilfen {

using namespace programmtest;

// The rows of a statement on a file of the data folder as the stock shell prints them ("a|b" per row).
inline QString schale(const QString& datei, const QString& sql) {
    const Schalenergebnis e =
        FuehreSqlcipherAus(Datenbankpfad(datei), Datenbankschluessel(datei), sql + QStringLiteral(";"));
    EXPECT_TRUE(e.ok()) << e.fehler.toStdString();
    return e.ausgabe.trimmed();
}

inline QString einstellung(const char* schluessel) {
    return LeseEinstellung(AnwendungZavevoz, AbschnittDeduziz, QString::fromLatin1(schluessel),
                           QStringLiteral("<fehlt>"));
}

inline void warte(int runden = 4) {
    for (int i = 0; i < runden; ++i) QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
}

template <class T>
T* kind(QWidget* fenster, const char* name) {
    T* w = fenster->findChild<T*>(QString::fromLatin1(name));
    EXPECT_NE(w, nullptr) << name;
    return w;
}

// Runs `arbeit` in the window of that name once `ausloesen` has shown it (from inside its own event loop).
inline void imFenster(Zavevoz_Hauptform& h, const char* name, const std::function<void()>& ausloesen,
                      const std::function<void(QWidget*)>& arbeit) {
    Fensterarbeit a(&h, QString::fromLatin1(name), [&](QWidget* w) {
        w->activateWindow();
        warte();
        arbeit(w);
    });
    ausloesen();
    QElapsedTimer t;
    t.start();
    while (!a.getan() && t.elapsed() < GrenzeMs) QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    warte();
    EXPECT_TRUE(a.getan()) << name << " did not show";
}

inline void menue(Zavevoz_Hauptform& h, const char* eintrag) {
    QAction* a = h.findChild<QAction*>(QString::fromLatin1(eintrag));
    ASSERT_NE(a, nullptr) << eintrag;
    a->trigger();
}

inline QAbstractButton* hauptknopf(Zavevoz_Hauptform& h, const char* name) {
    return static_cast<QAbstractButton*>(h.element(QString::fromLatin1(name)));
}

// A click into the box, its text selected and typed over; the box keeps the focus.
inline void tippeUeber(QWidget* box, const QString& text) {
    tastatur::fokussiere(box);
    ASSERT_EQ(tastatur::fokus(), box) << box->objectName().toStdString();
    tastatur::allesWaehlen();
    tastatur::tippe(text);
}

// A click on a button as the window system gives it.
inline void klicke(QWidget* knopf) {
    tastatur::klicke(knopf, knopf->rect().center());
    warte();
}

// The page of the window's tabs that holds the control, shown.
inline void zeigeSeiteVon(QWidget* fenster, QWidget* feld) {
    for (auto* reiter : fenster->findChildren<QTabWidget*>())
        for (int i = 0; i < reiter->count(); ++i)
            if (reiter->widget(i)->isAncestorOf(feld)) reiter->setCurrentIndex(i);
    warte();
}

}  // namespace fallhilfen
