/*
 * Implements the main window's frame helpers as stateless functions over the shared program state
 * and the settings store. LadeMandantenmenue reloads the company table in zustand() before reading
 * it, so the menu matches the folders at the time of the call. The window geometry is written by
 * SpeichereFensterlage on closing and read back by LeseFensterlage with range checks.
 * SichtbareFensterlage then fits that frame onto the screens present at start.
 */
#include "mainwindow/hauptformrahmen.h"

#include <algorithm>
#include <cmath>

#include "core/einstellungsspeicher.h"
#include "core/mandanten.h"
#include "core/programmzustand.h"
#include "core/zahlen.h"
#include "mainwindow/hauptformhilfen.h"

namespace {

// Every write of this file goes to the same application and section; only the key and the text
// differ.
void schreibe(const QString& schluessel, const QString& wert) {
    SchreibeEinstellung(AnwendungZavevoz, AbschnittDeduziz, schluessel, wert);
}

}  // namespace

std::array<Mandanteneintrag, 8> LadeMandantenmenue() {
    auto& z = zustand();
    // Must run before the loop, which reads the GeladeneMandanten entries this call fills.
    LadeMandanten();
    std::array<Mandanteneintrag, 8> eintraege;
    for (int i = 0; i < 8; ++i) {
        const MandantSatz& m = z.GeladeneMandanten[i];
        Mandanteneintrag& e = eintraege[std::size_t(i)];
        if (IstMandantVorhanden(m.Pfad)) {
            e.sichtbar = true;
            e.beschriftung = m.Bezeichnung;
        }
        // Checked apart from the visibility test: the active company gets its label and check mark
        // even when IstMandantVorhanden rejects its folder, though its entry then stays hidden.
        if (IstAktiverMandant(m)) {
            e.beschriftung = m.Bezeichnung;
            e.markiert = true;
        }
    }
    return eintraege;
}

QString Fenstertitel(const QString& mandant) {
    // A name "Muster" gives Programmtitel + " [Muster]"; an empty name leaves the bare title.
    return mandant.isEmpty() ? Programmtitel : Programmtitel + QStringLiteral(" [") + mandant + u']';
}

QString Releasetext() {
    const QStringList teile = QStringLiteral(ZAVEVOZ_VERSION_TEXT).split(u'.');
    // Missing parts become "0" and parts beyond the third are dropped: a version text "3.1" gives
    // "Release 3.1.0".
    auto teil = [&teile](int i) { return i < teile.size() ? teile[i] : QStringLiteral("0"); };
    return QStringLiteral("Release ") + teil(0) + u'.' + teil(1) + u'.' + teil(2);
}

QString Urheberhinweis(int jahr) {
    return QStringLiteral("© %1 Tovik Software").arg(jahr);
}

QStringList Jahreseintraege(int jahr) {
    QStringList r{QStringLiteral("alle")};
    // Five years counting down from jahr: J gives J, J-1, J-2, J-3 and J-4 after "alle".
    for (int j = jahr; j > jahr - 5; --j) r << QString::number(j);
    return r;
}

int GanzzahlAus(const QString& text) {
    const double wert = ZahlAusText(text);
    // NaN, infinities and values beyond ±2147483647 give 0, so the int cast cannot overflow; the
    // cast then truncates toward zero, 3.9 giving 3 and -3.9 giving -3.
    if (!std::isfinite(wert) || std::fabs(wert) > 2147483647.0) return 0;
    return int(wert);
}

Backupschritt NaechsterBackupschritt(const QString& gespeichert) {
    Backupschritt s;
    // An empty or non-numeric text counts as 0, so the first step is 1; a stored 9 gives 10, which
    // resets to 0 and sets fragen.
    s.zaehler = GanzzahlAus(gespeichert) + 1;
    if (s.zaehler >= 10) {
        s.zaehler = 0;
        s.fragen = true;
    }
    return s;
}

Fensterlage LeseFensterlage() {
    Fensterlage l;
    // Twips as the program stores them, read as typed whole numbers; a value that is no such number is told
    // and the window keeps its own size or place.
    auto lies = [](const char* schluessel, double von, double bis) -> std::optional<int> {
        const std::optional<double> wert =
            Zahleinstellung(QString::fromLatin1(schluessel), Ganzzahlbereich(von, bis),
                            QStringLiteral("die Lage, die das Fenster selbst wählt"));
        return wert ? std::optional<int>(int(*wert)) : std::nullopt;
    };
    l.breite = lies("WindowsWidth", 0, 1e6);
    l.hoehe = lies("WindowsHeight", 0, 1e6);
    // Left and top fall back to 0, while size and state stay empty so the window keeps its own.
    l.links = lies("WindowsLeft", -1e6, 1e6).value_or(0);
    l.oben = lies("WindowsTop", -1e6, 1e6).value_or(0);
    l.zustand = lies("WindowsState", 0, 2);
    return l;
}

QRect SichtbareFensterlage(const QRect& rahmen, const QList<QRect>& flaechen) {
    if (flaechen.isEmpty()) return rahmen;
    QRect flaeche = flaechen.front();
    qint64 groesste = 0;
    for (const QRect& f : flaechen) {
        const QRect schnitt = f.intersected(rahmen);
        // Taken in 64 bits, since two large twip extents multiplied can exceed int.
        const qint64 inhalt = qint64(schnitt.width()) * schnitt.height();
        // Only a strictly larger non-empty overlap replaces the pick, so ties keep the earlier
        // area and a frame overlapping none stays on the first.
        if (!schnitt.isEmpty() && inhalt > groesste) {
            groesste = inhalt;
            flaeche = f;
        }
    }
    // The frame shrinks to the area when larger, then its corner is clamped inside: area left 0
    // width 1000, frame left 900 width 300 gives width 300 and left clamp(900, 0, 700) = 700.
    const int breite = std::min(rahmen.width(), flaeche.width());
    const int hoehe = std::min(rahmen.height(), flaeche.height());
    const int links = std::clamp(rahmen.left(), flaeche.left(), flaeche.left() + flaeche.width() - breite);
    const int oben = std::clamp(rahmen.top(), flaeche.top(), flaeche.top() + flaeche.height() - hoehe);
    return QRect(links, oben, breite, hoehe);
}

void SpeichereFensterlage(bool minimiert, bool maximiert, const QRect& aussen) {
    // A maximised or minimised window writes no size or place, so the last normal geometry stays
    // stored.
    if (!minimiert && !maximiert) {
        schreibe(QStringLiteral("WindowsWidth"), QString::number(aussen.width()));
        schreibe(QStringLiteral("WindowsHeight"), QString::number(aussen.height()));
        schreibe(QStringLiteral("WindowsLeft"), QString::number(aussen.left()));
        schreibe(QStringLiteral("WindowsTop"), QString::number(aussen.top()));
    }
    // A minimised close leaves the stored state untouched; this function writes only 0 or 2, never
    // 1.
    if (!minimiert)
        schreibe(QStringLiteral("WindowsState"), maximiert ? QStringLiteral("2") : QStringLiteral("0"));
}
