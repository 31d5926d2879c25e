/*
 * Fills the shared postcode hit list from the supplied postcode file with a LIKE search on the
 * town, or on the postcode when no town is given. The term is escaped for LIKE with a backslash,
 * which matches the ESCAPE clause, and wrapped in % so it matches anywhere. The hit count is set
 * only after every row is read and stays 0 until then.
 */
#include "datastore/plz.h"

#include "core/datensaetze.h"
#include "core/programmzustand.h"
#include "datastore/datenbankdateien.h"
#include "platform/deutschertext.h"

void SuchePLZ(const QString& plz, const QString& ort) {
    Programmzustand& z = zustand();
    auto& treffer = z.PlzTreffer;
    treffer.leeren();
    z.AnzahlPlzTreffer = 0;
    datenbank::Verbindung v = OeffneDatenbank(Dateien::Plz);
    QString sql = QStringLiteral("SELECT plz, ort, bundesland, land FROM plz");
    QString suchtext;
    if (!ort.isEmpty()) {
        sql += QStringLiteral(" WHERE ort LIKE ? ESCAPE '\\'");
        suchtext = ort;
    } else if (!plz.isEmpty()) {
        sql += QStringLiteral(" WHERE plz LIKE ? ESCAPE '\\'");
        suchtext = plz;
    }
    datenbank::Abfrage a = v.bereite(sql);
    if (!suchtext.isEmpty()) a.binde(1, u'%' + deutschertext::maskiereLike(suchtext) + u'%');
    int i = 0;
    try {
        while (a.schritt()) {
            // Hits start at element 1 because i is raised before it is used.
            PlzSatz& s = treffer[++i];
            s.plz = a.text(0);
            s.ort = a.text(1);
            s.bundesland = a.text(2);
            s.land = a.text(3);
        }
    } catch (...) {
        treffer.leeren();
        throw;
    }
    z.AnzahlPlzTreffer = i;
}
