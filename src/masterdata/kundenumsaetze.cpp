#include "masterdata/kundenumsaetze.h"

#include <QCoreApplication>
#include <QElapsedTimer>

#include <vector>

#include "datastore/aktion.h"
#include "datastore/datenbankdateien.h"
#include "datastore/kunden.h"
#include "platform/datenbank.h"
#include "platform/eingabesperre.h"

namespace kundenumsatz {

void BerechneKundenUmsaetze(const std::function<void(const QString&)>& fortschritt) {
    if (!IstDatenbankVorhanden(Dateien::Kunden)) ErstelleKundenDatenbank();
    // The customers and the documents are read under the write lock of both files: an invoice another
    // workstation stores meanwhile waits for the recompute or is counted by it.
    std::vector<Aktion::Datei> dateien{{Dateien::Kunden}};
    if (IstDatenbankVorhanden(Dateien::Zavevoz)) dateien.push_back({Dateien::Zavevoz});
    Aktion aktion(QStringLiteral("BerechneKundenUmsaetze"), dateien);
    QElapsedTimer seitDemZeichnen;
    seitDemZeichnen.start();
    const std::size_t anzahl =
        SetzeAlleKundenumsaetzeIn(aktion, [&](std::size_t i, std::size_t n, const QString& name) {
            if (!fortschritt) return;
            fortschritt(QStringLiteral("Kunde ") + QString::number(i) + QStringLiteral(" von ") +
                        QString::number(n) + QStringLiteral(": ") + name);
            if (QCoreApplication::instance() && (seitDemZeichnen.elapsed() >= 40 || i == n)) {
                eingabesperre::verarbeite();
                seitDemZeichnen.restart();
            }
        });
    // With no customer nothing is written.
    if (anzahl > 0) aktion.bestaetige();
}

}  // namespace kundenumsatz
