#include "startup/anwendung.h"

#include <QPalette>
#include <QPointer>
#include <QScopeGuard>
#include <QThread>

#include <exception>

#include "core/eingabeabschluss.h"
#include "core/klartext.h"
#include "core/textfeld.h"
#include "core/zugaenglichkeit.h"
#include "datastore/datenbankdateien.h"
#include "datastore/satzzugriff.h"
#include "platform/datenbank.h"
#include "platform/dialoge.h"

Anwendung::Anwendung(int& argc, char** argv) : QApplication(argc, argv) {
    setPalette(LesbarePalette(palette()));
    // A box's text is taken when it is used: a drop, a button pressed, a window closed.
    InstalliereEingabeabschluss();
    // Names and typed texts in labels, messages and tool tips are shown as they are, never as markup.
    InstalliereKlartext();
    // Every line edit holds a text of any length (a stored one shows and saves whole).
    InstalliereOhneLaengengrenze();
}

Anwendung* Anwendung::instanz() {
    return qobject_cast<Anwendung*>(QCoreApplication::instance());
}

bool Anwendung::notify(QObject* empfaenger, QEvent* ereignis) {
    if (QThread::currentThread() != thread()) return QApplication::notify(empfaenger, ereignis);
    // One action of the user for the message layer: an event the loop hands over from its top, and within it
    // each press of a key or mouse button (the window system delivers a press to the window, then to the
    // widget under it).
    bool druck = false;
    switch (ereignis->type()) {
        case QEvent::KeyPress:
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick:
        case QEvent::TouchBegin:
            druck = empfaenger->isWidgetType();
            break;
        default:
            break;
    }
    if (tiefe_ == 0 || druck) dialoge::beginneVorgang();
    ++tiefe_;
    const auto heraus = qScopeGuard([this] {
        if (--tiefe_ == 0) dialoge::beendeVorgang();
    });
    try {
        // A button pressed takes the text of the box being edited first (core/eingabeabschluss).
        if (VorEreignis(empfaenger, ereignis)) return true;
        // A box left with a decomposed letter holds it composed (core/eingabeabschluss); the receiver may be
        // gone after its event (a window closed by a key).
        QPointer<QObject> ziel;
        if (IstEingabeereignis(ereignis)) ziel = empfaenger;
        const bool erledigt = QApplication::notify(empfaenger, ereignis);
        if (ziel) NachEreignis(ziel, ereignis);
        return erledigt;
    } catch (const datenbank::Fehler& f) {
        ++aufgefangen_;
        MeldeDatenbankfehler(f);
    } catch (const satzzugriff::KeineZahlGespeichert& k) {
        // A stored value that is no number stopped the action before it wrote anything: named as it stands.
        ++aufgefangen_;
        dialoge::meldung(k.text(), dialoge::Knoepfe::OK, dialoge::Symbol::Ausruf,
                         QStringLiteral("Keine Zahl"));
    } catch (const std::exception& e) {
        ++aufgefangen_;
        dialoge::meldung(
            QStringLiteral("Bei diesem Vorgang ist ein unerwarteter Fehler aufgetreten:\n\n%1\n\n"
                           "Der Vorgang wurde abgebrochen; das Programm läuft weiter.")
                .arg(QString::fromUtf8(e.what())),
            dialoge::Knoepfe::OK, dialoge::Symbol::Kritisch, QStringLiteral("Fehler"));
    }
    return false;
}
