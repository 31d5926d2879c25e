/*
 * Holds one installed loader and one signal source; EinstellungenGelten runs the loader, turns a
 * std::exception from it into a warning dialog, and emits `gelten` either way, so readers show the
 * settings again even when the reload failed and the copies stayed as they were.
 */
#include "core/einstellungsgeltung.h"

#include <QDialog>

#include <exception>
#include <utility>

#include "platform/dialoge.h"

namespace {

std::function<void()>& lader() {
    static std::function<void()> l;
    return l;
}

}  // namespace

Einstellungsgeltung* Einstellungsgeltung::instanz() {
    // Created on first use and never deleted, so the signal source outlives every window that
    // connects to it.
    static auto* geltung = new Einstellungsgeltung();
    return geltung;
}

void SetzeEinstellungslader(std::function<void()> l) {
    lader() = std::move(l);
}

void EinstellungenGelten() {
    if (lader()) {
        try {
            lader()();
        } catch (const std::exception& e) {
            dialoge::meldung(QString::fromUtf8(e.what()), dialoge::Knoepfe::OK, dialoge::Symbol::Ausruf,
                             QStringLiteral("Einstellungen"));
        }
    }
    emit Einstellungsgeltung::instanz()->gelten();
}

void GiltBeimSchliessen(QDialog* fenster) {
    // `finished` comes after the window is hidden, so after what a cancel puts back.
    QObject::connect(fenster, &QDialog::finished, fenster, [] { EinstellungenGelten(); });
}
