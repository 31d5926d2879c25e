#include "startup/anwendung.h"

#include <QPalette>
#include <QThread>

#include <exception>

#include "core/zugaenglichkeit.h"
#include "datastore/datenbankdateien.h"
#include "platform/datenbank.h"
#include "platform/dialoge.h"

Anwendung::Anwendung(int& argc, char** argv) : QApplication(argc, argv) {
    setPalette(LesbarePalette(palette()));
}

Anwendung* Anwendung::instanz() {
    return qobject_cast<Anwendung*>(QCoreApplication::instance());
}

bool Anwendung::notify(QObject* empfaenger, QEvent* ereignis) {
    if (QThread::currentThread() != thread()) return QApplication::notify(empfaenger, ereignis);
    try {
        return QApplication::notify(empfaenger, ereignis);
    } catch (const datenbank::Fehler& f) {
        ++aufgefangen_;
        MeldeDatenbankfehler(f);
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
