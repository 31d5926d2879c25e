/*
 * Collects the marked documents' positions for the order editor's merge. All marked documents must
 * be of the kind of the first one, and their positions are gathered into local copies. The shared
 * hand-over values are written only once the total fits the editor.
 */
#include "mainwindow/zusammenfuehrung.h"

#include <algorithm>
#include <limits>
#include <utility>
#include <vector>

#include "core/datensaetze.h"
#include "core/programmzustand.h"
#include "datastore/belege.h"
#include "mainwindow/listenauswahl.h"

Zusammenfuehrung SammleZusammenfuehrung() {
    auto& z = zustand();
    Zusammenfuehrung r;
    const QString art = z.MarkierteBelegarten[1];
    // Nothing marked in the first element: the result stays NichtsMarkiert.
    if (z.MarkierteZavevozsnummern[1].isEmpty()) return r;

    // One kind: every marked document, the 200th included, is of the first one's kind.
    for (int i = 1; i <= MaxMarkierteBelege; ++i) {
        const QString& a = z.MarkierteBelegarten[std::size_t(i)];
        if (!a.isEmpty() && a != art) {
            r.ergebnis = Zusammenfuehrung::Ergebnis::VerschiedeneArten;
            return r;
        }
    }

    // Collection into local copies first: a merge that cannot be handed over changes nothing.
    QString nummern;
    std::vector<PositionSatz> positionen;
    qint64 gesamt = 0;  // every stored position, those beyond a document's slots included
    for (int i = 1; i <= MaxMarkierteBelege; ++i) {
        const QString nummer = z.MarkierteZavevozsnummern[std::size_t(i)];
        // The first loop has already rejected any other kind, so in practice this stops at the
        // first empty number.
        if (nummer.isEmpty() || z.MarkierteBelegarten[std::size_t(i)] != art) break;
        // gesamt adds up the found count, which can exceed the slots copied from Positionen below.
        gesamt += LadeZavevozsPositionen(nummer).gefunden;
        nummern += nummer + QStringLiteral("\r\n");
        for (int j = 1; j <= z.AnzahlPositionen; ++j) positionen.push_back(std::as_const(z.Positionen)[j]);
    }
    // The total is clamped to the int range before it is compared with the limit.
    r.positionen = int(std::min<qint64>(gesamt, std::numeric_limits<int>::max()));
    if (r.positionen > MaxZusammenfuehrungspositionen) {
        r.ergebnis = Zusammenfuehrung::Ergebnis::ZuVielePositionen;
        return r;
    }

    z.ZusammenfuehrungBelegart = art;
    z.ZusammengefuehrteBelegnummern = nummern;
    z.Zusammenfuehrungspositionen.leeren();
    // Merged positions are renumbered from 1. Afterwards k is one past the last number (three
    // positions leave 4), which is the value stored as the counter.
    int k = 1;
    for (PositionSatz& p : positionen) {
        p.dbPosition = qint16(k);
        z.Zusammenfuehrungspositionen[k] = std::move(p);
        ++k;
    }
    z.ZusammenfuehrungPositionszaehler = qint16(k);
    r.ergebnis = Zusammenfuehrung::Ergebnis::Bereit;
    return r;
}
