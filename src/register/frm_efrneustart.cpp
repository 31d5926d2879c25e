/*
 * Restarts the fiscal register service behind a modal progress window. exec clears the label and
 * queues StarteNeu on the dialog's own event loop, so the run starts only once the window is
 * showing. StarteNeu gets the service, stops it and polls its status, then starts it and polls
 * again. It reports a service that did not stop, did not come back, or names a fault. Every path
 * ends in accept, so the window closes on its own. The pauses come from the one shared Pausen
 * value.
 */
#include "register/frm_efrneustart.h"

#include <QLabel>
#include <QTimer>
#include <QVBoxLayout>

#include <exception>

#include "core/module1.h"
#include "platform/dialoge.h"
#include "register/registerdienst.h"

namespace {

// The number of status polls after a stop and again after a start; each poll waits one abfrage
// pause, and the loop breaks early once the wanted status appears.
constexpr int abfragen = 16;

}  // namespace

// A function-local static, so every run and every test sees the same Pausen; a test changes it
// before exec.
frm_EFRNeustart::Pausen& frm_EFRNeustart::pausen() {
    static Pausen p;
    return p;
}

frm_EFRNeustart* frm_EFRNeustart::instanz() {
    // Created on the first call and not deleted here, so later calls reuse the same window.
    static auto* fenster = new frm_EFRNeustart();
    return fenster;
}

frm_EFRNeustart::frm_EFRNeustart(QWidget* eltern) : QDialog(eltern) {
    setObjectName(QStringLiteral("frm_EFRNeustart"));
    setWindowTitle(QStringLiteral("EFSTA Register wird vorbereitet"));
    setModal(true);
    label4_ = new QLabel(this);
    label4_->setObjectName(QStringLiteral("Label4"));
    label4_->setWordWrap(true);
    label4_->setMinimumHeight(40);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(16, 16, 16, 16);
    layout->addWidget(label4_);
    setFixedSize(440, 110);
}

int frm_EFRNeustart::exec() {
    label4_->clear();
    // The zero-delay timer makes StarteNeu run inside the loop that QDialog::exec starts; its
    // accept then ends that loop. Called directly before exec, it would accept a dialog that is
    // not yet running.
    QTimer::singleShot(0, this, [this] { StarteNeu(); });
    return QDialog::exec();
}

void frm_EFRNeustart::StarteNeu() {
    const Pausen& p = pausen();
    label4_->setText(QStringLiteral("Register wird vorbereitet ..."));
    // From here on a failing step is passed over and the next one runs.
    Registerdienstzugang zugang;
    try {
        // A thrown error is turned into the same shape as a failed lookup: no service, number -1,
        // and the exception's text.
        zugang = HoleRegisterdienst();
    } catch (const std::exception& e) {
        zugang.dienst.reset();
        zugang.fehlernummer = -1;
        zugang.fehlertext = QString::fromLocal8Bit(e.what());
    }
    // Without a service there is nothing to restart: the error stays visible for the nachFehler
    // pause, then the window closes.
    if (!zugang.dienst) {
        label4_->setText(QStringLiteral("Fehler: ") + QString::number(zugang.fehlernummer) + u' ' +
                         zugang.fehlertext);
        WarteOhneEingaben(p.nachFehler);
        accept();
        return;
    }
    Registerdienst& dienst = *zugang.dienst;
    // A throw while reading the status counts as status 0; a throw while reading the fault yields
    // the exception's text as the fault.
    auto status = [&dienst]() {
        try {
            return dienst.Status();
        } catch (const std::exception&) {
            return 0;
        }
    };
    auto stoerung = [&dienst]() {
        try {
            return dienst.Stoerung();
        } catch (const std::exception& e) {
            return QString::fromLocal8Bit(e.what());
        }
    };
    // Errors from Stop and Start are swallowed; only the polled status that follows decides what
    // is reported.
    auto versuche = [](auto&& schritt) {
        try {
            schritt();
        } catch (const std::exception&) {
        }
    };

    label4_->setText(QStringLiteral("Stoppe EFSTA Register #"));
    WarteOhneEingaben(p.vorAktion);
    versuche([&] { dienst.Stop(); });
    for (int i = 0; i < abfragen; ++i) {
        // Each poll appends one '#' as visible progress, so a full run adds sixteen after the one
        // already in the text.
        label4_->setText(label4_->text() + u'#');
        WarteOhneEingaben(p.abfrage);
        if (status() == DienstGestoppt) break;
    }
    bool gemeldet = false;
    // The status is read once more after the loop. gemeldet records that the reason was already
    // shown, so the fault is not reported twice after the start.
    if (status() == DienstLaeuft) {
        const QString grund = stoerung();
        dialoge::meldung(
            QStringLiteral("Der EFR Dienst konnte nicht beendet werden. Bei Windows 10 nutzen Sie bitte "
                           "eine Batchfile um den Dienst vor Programmstart neu zu starten.") +
                (grund.isEmpty() ? QString() : QStringLiteral("\n\n") + grund),
            dialoge::Knoepfe::OK, dialoge::Symbol::Keins, QStringLiteral("AUT-Einstellung unwirksam"));
        gemeldet = true;
    }

    label4_->setText(QStringLiteral("Starte EFSTA Register #"));
    WarteOhneEingaben(p.vorAktion);
    versuche([&] { dienst.Start(); });
    for (int i = 0; i < abfragen; ++i) {
        label4_->setText(label4_->text() + u'#');
        WarteOhneEingaben(p.abfrage);
        if (status() == DienstLaeuft) break;
    }
    // A restart that has not ended (its command still runs) or that failed is told: the registrations that
    // follow may not reach the service.
    if (status() != DienstLaeuft) {
        label4_->setText(QStringLiteral("Der Neustart des EFSTA Registers ist nicht abgeschlossen."));
        dialoge::meldung(
            QStringLiteral("Der Neustart des EFSTA Registers ist nicht abgeschlossen: der Dienst "
                           "meldet nach dem Warten nicht, dass er wieder läuft (der Neustart läuft "
                           "womöglich noch). Belege erreichen den Dienst möglicherweise nicht."),
            dialoge::Knoepfe::OK, dialoge::Symbol::Ausruf, QStringLiteral("EFSTA Register wird vorbereitet"));
    } else if (const QString grund = stoerung(); !gemeldet && !grund.isEmpty()) {
        dialoge::meldung(QStringLiteral("Der Neustart des EFSTA Registers ist fehlgeschlagen.\n\n") + grund,
                         dialoge::Knoepfe::OK, dialoge::Symbol::Ausruf,
                         QStringLiteral("EFSTA Register wird vorbereitet"));
    }
    accept();
}
