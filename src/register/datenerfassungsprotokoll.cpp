#include "register/datenerfassungsprotokoll.h"

#include <QDir>
#include <QTemporaryFile>
#include <QUrlQuery>

#include "core/dateiwege.h"
#include "core/dienstwege.h"
#include "core/programmzustand.h"
#include "platform/austausch.h"
#include "platform/dateischreiber.h"
#include "platform/dialoge.h"
#include "platform/netz.h"
#include "platform/textschnitt.h"
#include "register/efsta.h"
#include "register/jsonpruefung.h"

namespace {
namespace dep {

const QString Exportpfad = QStringLiteral("/control/export");
const QString Ab = QStringLiteral("01.01.2016");

void meldeFehler(const QString& text) {
    dialoge::meldung(text, dialoge::Knoepfe::OK, dialoge::Symbol::Keins, QStringLiteral("Fehler"));
}

// A reply of status 200 that is not the whole protocol: nothing is written.
void meldeUnvollstaendig(const QString& pfad, const QString& grund) {
    meldeFehler(QStringLiteral("Der Datenerfassungsprotokoll-Export ist unvollständig!\n\n") + grund +
                QStringLiteral("\n\nDie Datei '") + QDir::toNativeSeparators(pfad) +
                QStringLiteral("' wurde nicht geschrieben; eine vorhandene bleibt unverändert."));
}

void meldeDateifehler(const QString& pfad, const QString& grund) {
    meldeFehler(QStringLiteral("Die Datei '") + QDir::toNativeSeparators(pfad) +
                QStringLiteral("' kann nicht geschrieben werden!\n\n") + grund);
}

}  // namespace dep
}  // namespace

QUrl DEPAdresse(const QString& host, const QString& port, const QString& kassennummer) {
    QUrl url = EFSTAAdresse(host, port, dep::Exportpfad);
    if (!url.isValid()) return {};
    QUrlQuery abfrage;
    abfrage.addQueryItem(QStringLiteral("from"), dep::Ab);
    abfrage.addQueryItem(QStringLiteral("RN"), kassennummer);
    url.setQuery(abfrage);
    return url;
}

bool ExportiereDEP(const QString& ordner) {
    const Programmzustand& z = zustand();
    const QUrl url = DEPAdresse(z.EFSTAHost, z.EFSTAPort, z.EFSTAKassennummer);
    const QString adresse = url.isValid() ? url.toString()
                                          : EFSTAAdresstext(z.EFSTAHost, z.EFSTAPort, dep::Exportpfad) +
                                                QStringLiteral("?from=") + dep::Ab + QStringLiteral("&RN=") +
                                                z.EFSTAKassennummer;
    const QString kein = QStringLiteral("Auf den Registerpfad '") + adresse +
                         QStringLiteral("' kann nicht zugegriffen werden!");
    if (!url.isValid()) {
        dep::meldeFehler(kein);
        return false;
    }
    // 1. The reply, of whatever size, into a temporary file of its own as it arrives; the folder is not
    // touched until the reply is complete.
    QTemporaryFile roh(QDir(QDir::tempPath()).filePath(QStringLiteral("DEP-XXXXXX.tmp")));
    if (!roh.open()) {
        dep::meldeDateifehler(roh.fileTemplate(), roh.errorString());
        return false;
    }
    // The protocol is one JSON document: a reply closed half way without a length arrives without a
    // failure of the transfer, and only its end tells it apart from a whole one.
    JsonPruefung json;
    bool begonnen = false;  // a piece of a reply with status 200 came
    bool zwischenspeicherFehler = false;
    QByteArray fehlerseite;
    netz::Ladeoptionen optionen;
    optionen.verbindungMs = efstaZeiten().exportZeitlimitMs;
    optionen.stilleMs = efstaZeiten().exportZeitlimitMs;
    netz::Antwort antwort;
    austausch::tausche(dienstweg::Fiskalprotokoll, {}, [&](int) -> austausch::Versuch {
        antwort = netz::lade(
            url,
            [&](int status, QByteArrayView stueck) {
                // A failure's page is not kept; its start is the reason to show.
                if (status != 200) {
                    if (fehlerseite.size() < 4096) fehlerseite += SchneideUtf8(stueck, 4096);
                    return true;
                }
                begonnen = true;
                if (roh.write(stueck.data(), stueck.size()) != stueck.size()) {
                    zwischenspeicherFehler = true;
                    return false;
                }
                json.pruefe(stueck);
                return true;
            },
            optionen);
        return {antwort.stand, false};
    });
    // A buffered write that the disk took only in part shows in the size of what it holds.
    if (zwischenspeicherFehler || !roh.flush() || roh.size() != json.gelesen()) {
        dep::meldeDateifehler(roh.fileName(), roh.errorString());
        return false;
    }
    const QString pfad = QDir(ordner).filePath(QStringLiteral("DEP.txt"));
    const QString abbruch =
        QStringLiteral("Die Antwort von '") + adresse +
        QStringLiteral("' endet mitten im Protokoll (nach %1 Bytes).").arg(json.gelesen());
    if (antwort.fehler == netz::Fehlerart::Unterbrochen && begonnen) {
        // A reply with a length (or in chunks) cut off: the transfer itself knows it is not whole.
        dep::meldeUnvollstaendig(pfad, abbruch + u'\n' + antwort.fehlertext);
        return false;
    }
    if (!antwort.ok() || antwort.status != 200) {
        QString grund = antwort.ok() ? QStringLiteral("Antwort des Registers: Status %1").arg(antwort.status)
                                     : antwort.fehlertext;
        // The register's own words for its refusal.
        if (antwort.ok() && !fehlerseite.isEmpty())
            grund += QStringLiteral(": ") + netz::Antworttext(fehlerseite);
        dep::meldeFehler(kein + (grund.isEmpty() ? QString() : QStringLiteral("\n\n") + grund));
        return false;
    }

    // 2. Only a whole document replaces the file (an empty reply is the empty protocol).
    switch (json.stand()) {
        case JsonPruefung::Stand::Leer:
        case JsonPruefung::Stand::Vollstaendig:
            break;
        case JsonPruefung::Stand::Unvollstaendig:
            dep::meldeUnvollstaendig(pfad, abbruch);
            return false;
        case JsonPruefung::Stand::Ungueltig:
            dep::meldeUnvollstaendig(pfad, QStringLiteral("Die Antwort von '") + adresse +
                                               QStringLiteral("' ist kein gültiges JSON-Dokument (Fehler "
                                                              "bei Byte %1 von %2).")
                                                   .arg(json.fehlerstelle() + 1)
                                                   .arg(json.gelesen()));
            return false;
    }

    // 3. The protocol is written unchanged, byte for byte as the service sent it (its JSON in UTF-8),
    // followed by CR LF; an earlier "DEP.txt" is replaced whole, only once all of it is written.
    dateischreiber::Ganzdatei datei(dateiweg::DepExport, pfad);
    if (!datei.oeffne()) {
        dep::meldeFehler(datei.fehler());
        return false;
    }
    roh.seek(0);
    while (!roh.atEnd()) {
        const QByteArray stueck = roh.read(1 << 20);
        if (stueck.isEmpty()) {
            datei.scheitere(QStringLiteral("Die Zwischendatei \"%1\" kann nicht gelesen werden: %2")
                                .arg(QDir::toNativeSeparators(roh.fileName()), roh.errorString()));
            break;
        }
        if (datei.write(stueck) != stueck.size()) break;
    }
    if (datei.gescheitert() || datei.write("\r\n", 2) != 2 || !datei.fertig()) {
        dep::meldeFehler(datei.fehler());
        return false;
    }
    return true;
}
