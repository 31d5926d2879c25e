#include "datastore/komprimierung.h"

#include <QFileInfo>

#include "platform/datenbank.h"
#include "platform/dialoge.h"

namespace {

void meldeFehlschlag(const QString& pfad, const QString& fehler) {
    dialoge::meldung(
        QStringLiteral("Komprimierung von ") + pfad + QStringLiteral(" fehlgeschlagen!\n\n") + fehler,
        dialoge::Knoepfe::OK, dialoge::Symbol::Information, QStringLiteral("Komprimierung fehlgeschlagen"));
}

}  // namespace

bool KomprimiereDatenbank(const QString& pfad, const QString& kennwort) {
    if (!QFileInfo(pfad).isFile()) return false;
    try {
        datenbank::Verbindung v(pfad, kennwort);
        v.setzeVorgang(QStringLiteral("KomprimiereDatenbank"));
        // VACUUM rewrites the file through its own journal while it holds the file's lock: readers and
        // writers of other workstations wait for it (or it waits for them), none sees it half done.
        v.fuehreAus(u"VACUUM");
    } catch (const datenbank::Fehler& f) {
        if (f.art() == datenbank::Fehlerart::Gesperrt || f.art() == datenbank::Fehlerart::NichtVorhanden)
            return false;
        meldeFehlschlag(pfad, f.meldung());
        return false;
    }
    return true;
}
