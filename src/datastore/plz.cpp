#include "datastore/plz.h"

#include <type_traits>

#include "core/datensaetze.h"
#include "core/programmzustand.h"
#include "datastore/datenbankdateien.h"
#include "platform/deutschertext.h"

void SuchePLZ(const QString& plz, const QString& ort) {
    Programmzustand& z = zustand();
    auto& treffer = z.PlzTreffer;
    constexpr int Kapazitaet = std::remove_reference_t<decltype(treffer)>::obergrenze;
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
    sql += QStringLiteral(" LIMIT ?");
    datenbank::Abfrage a = v.bereite(sql);
    int nr = 1;
    if (!suchtext.isEmpty()) a.binde(nr++, u'%' + deutschertext::maskiereLike(suchtext) + u'%');
    a.binde(nr, qint64(Kapazitaet));
    int i = 0;
    try {
        while (a.schritt()) {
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
