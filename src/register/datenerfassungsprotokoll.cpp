#include "register/datenerfassungsprotokoll.h"

#include <QDir>
#include <QSaveFile>
#include <QStringDecoder>
#include <QUrlQuery>

#include "core/programmzustand.h"
#include "core/windows1252.h"
#include "platform/dialoge.h"
#include "platform/netz.h"
#include "register/efsta.h"

namespace {
namespace dep {

const QString Exportpfad = QStringLiteral("/control/export");
const QString Ab = QStringLiteral("01.01.2016");

// The protocol is JSON in UTF-8; a body that is no UTF-8 is taken as Windows-1252.
QString alsText(const QByteArray& inhalt) {
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = utf8(inhalt);
    if (utf8.hasError()) text = AusWindows1252(inhalt);
    return text;
}

void meldeFehler(const QString& text) {
    dialoge::meldung(text, dialoge::Knoepfe::OK, dialoge::Symbol::Keins, QStringLiteral("Fehler"));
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
    netz::Anfrageoptionen optionen;
    optionen.zeitlimitMs = efstaZeiten().exportZeitlimitMs;
    const netz::Antwort antwort = netz::get(url, optionen);
    if (!antwort.ok() || antwort.status != 200) {
        QString grund = antwort.ok() ? QStringLiteral("Antwort des Registers: Status %1").arg(antwort.status)
                                     : antwort.fehlertext;
        dep::meldeFehler(kein + (grund.isEmpty() ? QString() : QStringLiteral("\n\n") + grund));
        return false;
    }

    const QString pfad = QDir(ordner).filePath(QStringLiteral("DEP.txt"));
    QSaveFile datei(pfad);
    if (!datei.open(QIODevice::WriteOnly) ||
        datei.write(NachWindows1252(dep::alsText(antwort.inhalt) + QStringLiteral("\r\n"))) < 0 ||
        !datei.commit()) {
        dep::meldeFehler(QStringLiteral("Die Datei '") + QDir::toNativeSeparators(pfad) +
                         QStringLiteral("' kann nicht geschrieben werden!\n\n") + datei.errorString());
        return false;
    }
    return true;
}
