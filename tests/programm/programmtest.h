#pragma once
// The whole program as a user meets it: the program's own installation of the windows (app/), Main on a fresh
// program folder (which is the data folder), the real main window; the test works inside it while it runs and
// ends the program by closing it. Windows the work opens are closed by a `Fensterschliesser` or driven by the
// test itself.

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QPointer>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTimer>
#include <QWidget>

#include <algorithm>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "core/datensaetze.h"
#include "core/einstellungsspeicher.h"
#include "core/fenster.h"
#include "core/listenfeld.h"
#include "core/programmzustand.h"
#include "core/prozessende.h"
#include "datastore/artikel.h"
#include "datastore/datenbankdateien.h"
#include "datastore/kunden.h"
#include "datastore/satzzugriff.h"
#include "datastore/schema.h"
#include "datastore/warengruppen.h"
#include "fensterinstallation.h"
#include "mainwindow/zavevoz_hauptform.h"
#include "platform/system.h"
#include "startup/start.h"
#include "support/fixture.h"
#include "support/testdaten.h"

namespace programmtest {

inline void setze(const QString& schluessel, const QString& wert) {
    SchreibeEinstellung(AnwendungZavevoz, AbschnittDeduziz, schluessel, wert);
}

// --- Data written before the program starts ---

using testdaten::speichereArtikel;
using testdaten::speichereBelege;
using testdaten::speichereKunden;

// Product groups (code, name), 20 % VAT each, stored in the articles file.
inline void speichereWarengruppen(const std::vector<std::pair<QString, QString>>& gruppen) {
    testdaten::fuelleWarengruppen(gruppen);
    SpeichereWarengruppen();
}

// The rows of a statement on a database file of the data folder (its first bound value `wert`), each with
// its columns joined by "|".
inline QStringList zeilen(const QString& datei, const QString& sql, const QString& wert = {}) {
    datenbank::Verbindung v = OeffneDatenbank(datei);
    datenbank::Abfrage a = v.bereite(sql);
    if (!wert.isNull()) a.binde(1, wert);
    QStringList r;
    while (a.schritt()) {
        QStringList spalten;
        for (int i = 0; i < a.spaltenanzahl(); ++i) spalten << a.text(i);
        r << spalten.join(u'|');
    }
    return r;
}
inline QString zeile(const QString& datei, const QString& sql, const QString& wert = {}) {
    const QStringList r = zeilen(datei, sql, wert);
    return r.isEmpty() ? QStringLiteral("<keine Zeile>") : r.first();
}

// A click on the row of the main list whose column `spalte` shows `text`, as the user makes it; false when no
// row shows it.
template <class Spalte>
inline bool klickeZeile(Listenfeld* liste, Spalte spalte, const QString& text) {
    for (int r = 0; r < liste->zeilen(); ++r)
        if (liste->text(r, spalte) == text) {
            liste->waehleZeile(r);
            emit liste->clicked(liste->model()->index(r, 0));
            return true;
        }
    return false;
}

// The desktop's opener records what the program hands to it (headless, nothing can be opened).
class Oeffnungsaufzeichnung : public systemdienste::Oeffner {
  public:
    explicit Oeffnungsaufzeichnung(QStringList* ziel) : ziel_(ziel) {}
    bool oeffne(const QString& pfad) override {
        *ziel_ << pfad;
        return true;
    }

  private:
    QStringList* ziel_;
};

// The visible top-level window in front: the active modal one, else any visible window but the main window.
inline QWidget* vordersteFenster(const QWidget* hauptfenster) {
    if (QWidget* modal = QApplication::activeModalWidget(); modal && modal != hauptfenster) return modal;
    // A progress frame (frameless) that stays up for a while comes last, so that it never hides a window
    // opened after it.
    QWidget* rahmenlos = nullptr;
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (w == hauptfenster || !w->isVisible() || !w->isWindow() || w->inherits("QMenu")) continue;
        if (!w->windowFlags().testFlag(Qt::FramelessWindowHint)) return w;
        if (!rahmenlos) rahmenlos = w;
    }
    return rahmenlos;
}

inline QString fensterName(const QWidget* w) {
    return w->objectName().isEmpty() ? QString::fromLatin1(w->metaObject()->className()) : w->objectName();
}

// Closes every window that appears in front of the main window, one per tick, and notes its name; a window
// that does not go (it asks, or refuses) is tried again on the next tick.
class Fensterschliesser : public QObject {
  public:
    explicit Fensterschliesser(const QWidget* hauptfenster) : hauptfenster_(hauptfenster) {
        takt_.setInterval(5);
        connect(&takt_, &QTimer::timeout, this, [this] { schliesse(); });
        takt_.start();
    }
    // What happens to a window before it is closed (nothing: closed at once).
    void setzeVorSchliessen(std::function<void(QWidget*)> f) { vorSchliessen_ = std::move(f); }
    QStringList& geschlossen() { return geschlossen_; }
    void pausiere(bool an) { an ? takt_.stop() : takt_.start(); }

  private:
    void schliesse() {
        // A window that goes while its work runs (it deletes itself when closed) is not touched again.
        QPointer<QWidget> w = vordersteFenster(hauptfenster_);
        if (!w || imGange_) return;
        imGange_ = true;
        // A window is known by a guarded pointer: a new window at the address of a deleted one counts anew.
        std::erase_if(gesehen_, [](const QPointer<QWidget>& g) { return g.isNull(); });
        if (std::find(gesehen_.begin(), gesehen_.end(), w) == gesehen_.end()) {
            gesehen_.emplace_back(w);
            geschlossen_ << fensterName(w);
            if (vorSchliessen_) vorSchliessen_(w);
        }
        if (!w) {
            imGange_ = false;
            return;
        }
        // A progress frame (frameless, no close box) goes when its run ends; a user cannot close it.
        if (w->windowFlags().testFlag(Qt::FramelessWindowHint)) {
            imGange_ = false;
            return;
        }
        if (auto* d = qobject_cast<QDialog*>(w); d && d->isVisible())
            d->reject();
        else if (w->isVisible())
            w->close();
        // A shared window that has gone counts anew when it shows again.
        if (!w->isVisible()) std::erase(gesehen_, w);
        imGange_ = false;
    }

    const QWidget* hauptfenster_;
    QTimer takt_;
    std::function<void(QWidget*)> vorSchliessen_;
    QStringList geschlossen_;
    std::vector<QPointer<QWidget>> gesehen_;
    bool imGange_ = false;
};

// Closes the windows that open over a swept window (a pick dialog, a message window, a hit list's window),
// one per tick, and notes their names. `vorSchliessen` may answer the window first (a pick chooses a row);
// with `popupsBleiben` a popup (a calendar, a completer) is left to the box that opened it.
class Nebenfensterwache : public QObject {
  public:
    Nebenfensterwache(const QWidget* fenster, QStringList* namen, bool popupsBleiben,
                      std::function<void(QWidget*)> vorSchliessen = {})
        : fenster_(fenster),
          namen_(namen),
          popupsBleiben_(popupsBleiben),
          vorSchliessen_(std::move(vorSchliessen)) {
        takt_.setInterval(5);
        connect(&takt_, &QTimer::timeout, this, [this] { schliesse(); });
        takt_.start();
    }

  private:
    void schliesse() {
        if (imGange_) return;
        QWidget* w = QApplication::activeModalWidget();
        if ((fenster_ && w == fenster_) || (w && qobject_cast<Zavevoz_Hauptform*>(w))) w = nullptr;
        if (!w)
            for (QWidget* t : QApplication::topLevelWidgets())
                if (t != fenster_ && t->isVisible() && !qobject_cast<Zavevoz_Hauptform*>(t) &&
                    !t->inherits("QMenu") && !t->windowFlags().testFlag(Qt::FramelessWindowHint) &&
                    !(popupsBleiben_ && t->windowType() == Qt::Popup) && !t->isAncestorOf(fenster_)) {
                    w = t;
                    break;
                }
        if (!w) return;
        imGange_ = true;
        *namen_ << fensterName(w);
        if (vorSchliessen_) vorSchliessen_(w);
        if (w->isVisible()) {
            if (auto* d = qobject_cast<QDialog*>(w))
                d->reject();
            else
                w->close();
        }
        imGange_ = false;
    }

    QPointer<const QWidget> fenster_;  // a window deleted by its close is no longer watched
    QStringList* namen_;
    bool popupsBleiben_;
    std::function<void(QWidget*)> vorSchliessen_;
    QTimer takt_;
    bool imGange_ = false;
};

// A dump with every point in time (date and time of day) replaced by one mark: two saves a few seconds apart
// store the same.
inline QByteArray OhneZeitpunkte(QByteArray text) {
    static const QRegularExpression iso(QStringLiteral("\\d{4}-\\d{2}-\\d{2}T\\d{2}:\\d{2}:\\d{2}"));
    static const QRegularExpression deutsch(QStringLiteral("\\d{2}\\.\\d{2}\\.\\d{4} \\d{2}:\\d{2}:\\d{2}"));
    QString t = QString::fromUtf8(text);
    t.replace(iso, QStringLiteral("<Zeitpunkt>"));
    t.replace(deutsch, QStringLiteral("<Zeitpunkt>"));
    return t.toUtf8();
}

// --- Road tests (strasse_*_test.cpp) ---

// Runs `handlung` once on the window of that name (objectName or class) when it is in front, from inside
// its own event loop (a modal window waits in exec()).
class Fensterarbeit : public QObject {
  public:
    Fensterarbeit(const QWidget* hauptfenster, QString name, std::function<void(QWidget*)> handlung)
        : hauptfenster_(hauptfenster), name_(std::move(name)), handlung_(std::move(handlung)) {
        takt_.setInterval(5);
        connect(&takt_, &QTimer::timeout, this, [this] {
            QWidget* w = vordersteFenster(hauptfenster_);
            if (!w || fensterName(w) != name_) return;
            takt_.stop();
            getan_ = true;
            QPointer<QWidget> fenster = w;
            handlung_(w);
            // A failed step that left its modal window open ends it, so that the test fails instead of
            // waiting for a window nobody closes.
            if (::testing::Test::HasFailure() && fenster && fenster->isVisible())
                if (auto* d = qobject_cast<QDialog*>(fenster.data())) d->done(QDialog::Rejected);
        });
        takt_.start();
    }
    bool getan() const { return getan_; }

  private:
    const QWidget* hauptfenster_;
    QString name_;
    std::function<void(QWidget*)> handlung_;
    QTimer takt_;
    bool getan_ = false;
};

template <class T>
T* kindVon(QWidget* fenster, const char* name) {
    T* w = fenster->findChild<T*>(QString::fromLatin1(name));
    EXPECT_NE(w, nullptr) << name;
    return w;
}

// Stored rows as plain strings (readable in failure messages).
inline std::string satz(const QString& datei, const char* sql, const QString& wert = {}) {
    return zeile(datei, QString::fromUtf8(sql), wert).toStdString();
}
inline std::vector<std::string> saetze(const QString& datei, const char* sql, const QString& wert = {}) {
    std::vector<std::string> r;
    for (const QString& z : zeilen(datei, QString::fromUtf8(sql), wert)) r.push_back(z.toStdString());
    return r;
}

}  // namespace programmtest

class ProgrammTest : public ZavevozTest {
  protected:
    void SetUp() override {
        ZavevozTest::SetUp();
        InstalliereFenster();
        // The data folder is the program folder, with a stand-in of the program file.
        QFile programm(datei(Programmdateiname()));
        ASSERT_TRUE(programm.open(QIODevice::WriteOnly));
        programm.write(
            "\x7f"
            "ELF stand-in");
        programm.close();
        ASSERT_TRUE(sperren_.isValid());
        vorigeUmgebung_ = startumgebung();
        Startumgebung& u = startumgebung();
        u.programmordner = datenordner();
        u.programmdatei = datei(Programmdateiname());
        u.befehlszeile = QString();
        u.sperrordner = sperren_.path();
        vorigesEnde_ = SetzeProzessende([](int code) { throw Prozessende{code}; });
        vorigerOeffner_ =
            systemdienste::setzeOeffner(std::make_unique<programmtest::Oeffnungsaufzeichnung>(&geoeffnet_));
        vorigesWarten_ = Zavevoz_Hauptform::setzeWarten([](double) {});
    }
    void TearDown() override {
        Zavevoz_Hauptform::setzeWarten(vorigesWarten_);
        systemdienste::setzeOeffner(std::move(vorigerOeffner_));
        SetzeProzessende(vorigesEnde_);
        startumgebung() = vorigeUmgebung_;
        ZavevozTest::TearDown();
    }

    // Starts the program (Main) and runs `arbeit` in its main window once it is shown; then closes the main
    // window, which ends the program. Returns the exit code.
    int starte(const std::function<void(Zavevoz_Hauptform&)>& arbeit) {
        SetzeZustandZurueck();
        auto* warten = new QTimer;
        warten->setInterval(10);
        bool begonnen = false;
        QObject::connect(warten, &QTimer::timeout, [&, warten] {
            if (begonnen) return;
            Zavevoz_Hauptform* h = nullptr;
            for (QWidget* w : QApplication::topLevelWidgets())
                if (auto* f = qobject_cast<Zavevoz_Hauptform*>(w); f && f->isVisible()) h = f;
            if (!h) return;
            begonnen = true;
            warten->stop();
            QPointer<Zavevoz_Hauptform> fenster(h);
            arbeit(*h);
            if (fenster) fenster->close();
        });
        warten->start();
        int code = -1;
        try {
            Main();
        } catch (const Prozessende& ende) {
            code = ende.code;
        }
        delete warten;
        EXPECT_TRUE(begonnen) << "the main window was shown";
        return code;
    }

    QStringList geoeffnet_;  // what went to the desktop's opener

  private:
    QTemporaryDir sperren_;
    Startumgebung vorigeUmgebung_;
    Prozessendebehandler vorigesEnde_;
    std::unique_ptr<systemdienste::Oeffner> vorigerOeffner_;
    std::function<void(double)> vorigesWarten_;
};
