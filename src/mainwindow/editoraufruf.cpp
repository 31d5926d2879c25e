#include "mainwindow/editoraufruf.h"

#include "core/aufzaehlungen.h"
#include "core/fenster.h"
#include "core/programmzustand.h"

namespace {

struct Uebergabe {
    QString nummer;
    qint16 bearbeiten = 0;
    qint16 kopieren = 0;
    QString weiterfuehrenVon;
    qint16 zielart = 0;
    qint16 neueBelegart = 0;
    qint16 statusreiter = 0;
    qint16 zusammenfuehrung = 0;
};

// Sets the values, shows the editor and resets what the caller owns. The editor clears the number, the
// conversion source, the kind and the copy flag itself when it closes.
void zeigeEditor(const Uebergabe& u) {
    auto& z = zustand();
    z.GewaehlteZavevozsnummer = u.nummer;
    z.DatensatzBearbeiten = u.bearbeiten;
    z.BelegKopieren = u.kopieren;
    z.WeiterfuehrenVon = u.weiterfuehrenVon;
    z.WeiterfuehrenZuBelegart = u.zielart;
    z.NeueBelegart = u.neueBelegart;
    z.StatusReiterOeffnen = u.statusreiter;
    z.ZusammenfuehrungPositionszaehler = u.zusammenfuehrung;
    OeffneZavevozform()();
    z.DatensatzBearbeiten = 0;
    z.BelegKopieren = 0;
    z.WeiterfuehrenVon.clear();
    z.WeiterfuehrenZuBelegart = 0;
    z.StatusReiterOeffnen = 0;
    z.ZusammenfuehrungPositionszaehler = 0;
}

}  // namespace

void OeffneNeuenBeleg(qint16 belegart) {
    Uebergabe u;
    u.neueBelegart = belegart;
    zeigeEditor(u);
}

void OeffneBelegZumBearbeiten(const QString& nummer, bool statusreiter) {
    Uebergabe u;
    u.nummer = nummer;
    u.bearbeiten = 1;
    u.statusreiter = statusreiter ? 1 : 0;
    // A document is edited in its own kind; the value only matters to a new document.
    u.neueBelegart = zustand().NeueBelegart;
    zeigeEditor(u);
}

void OeffneBelegkopie(const QString& nummer) {
    Uebergabe u;
    u.nummer = nummer;
    u.kopieren = 1;
    u.neueBelegart = zustand().NeueBelegart;
    zeigeEditor(u);
}

void OeffneWeiterfuehrung(const QString& nummer, qint16 ziel) {
    Uebergabe u;
    u.nummer = nummer;
    u.kopieren = 1;
    u.weiterfuehrenVon = nummer;
    u.zielart = ziel;
    u.neueBelegart = zustand().NeueBelegart;
    zeigeEditor(u);
}

void OeffneZusammenfuehrung() {
    Uebergabe u;
    u.neueBelegart = Rechnung;
    u.zusammenfuehrung = zustand().ZusammenfuehrungPositionszaehler;
    zeigeEditor(u);
}
