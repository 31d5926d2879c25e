#include "mainwindow/hauptformrahmen.h"

#include <QDir>

#include <cmath>

#include "core/einstellungsspeicher.h"
#include "core/programmzustand.h"
#include "core/zahlen.h"
#include "mainwindow/hauptformhilfen.h"

namespace {

QString globalMandanten(const QString& schluessel, const QString& vorgabe) {
    return LeseGlobaleEinstellung(AnwendungZavevoz, AbschnittMandanten, schluessel, vorgabe);
}

void schreibe(const QString& schluessel, const QString& wert) {
    SchreibeEinstellung(AnwendungZavevoz, AbschnittDeduziz, schluessel, wert);
}

}  // namespace

bool HaeltGlobaleDatei(const QString& ordner) {
    if (ordner.isEmpty()) return false;
    const QDir d(ordner);
    return d.exists() &&
           !d.entryList({QStringLiteral("zavevoz_global.mdb")}, QDir::Files | QDir::Hidden).isEmpty();
}

std::array<Mandanteneintrag, 8> LadeMandantenmenue() {
    auto& z = zustand();
    std::array<Mandanteneintrag, 8> eintraege;
    for (int i = 0; i < 8; ++i) {
        MandantSatz& m = z.GeladeneMandanten[i];
        const QString nr = QString::number(i);
        m.Kuerzel = globalMandanten(QStringLiteral("MandantKuerzel") + nr, m.Kuerzel);
        m.Bezeichnung = globalMandanten(QStringLiteral("MandantBezeichnung") + nr, m.Bezeichnung);
        m.Pfad = globalMandanten(QStringLiteral("MandantPfad") + nr, m.Pfad);
        if (m.Kuerzel.isEmpty()) m.Kuerzel = QStringLiteral("M") + nr;
        if (i == 0) m.Kuerzel.clear();
        if (m.Bezeichnung.isEmpty()) m.Bezeichnung = QStringLiteral("Mandant") + nr;
        if (m.Pfad.isEmpty())
            m.Pfad = z.Datenpfad.chopped(z.Datenpfad.isEmpty() ? 0 : 1) + m.Kuerzel + QDir::separator();

        Mandanteneintrag& e = eintraege[std::size_t(i)];
        if (HaeltGlobaleDatei(m.Pfad)) {
            e.sichtbar = true;
            e.beschriftung = m.Bezeichnung;
        }
        if (m.Pfad == z.Datenpfad) {
            e.beschriftung = m.Bezeichnung;
            e.markiert = true;
        }
    }
    return eintraege;
}

QString Fenstertitel(const QString& mandant) {
    return mandant.isEmpty() ? Programmtitel : Programmtitel + QStringLiteral(" [") + mandant + u']';
}

QString Releasetext() {
    const QStringList teile = QStringLiteral(ZAVEVOZ_VERSION_TEXT).split(u'.');
    auto teil = [&teile](int i) { return i < teile.size() ? teile[i] : QStringLiteral("0"); };
    return QStringLiteral("Release ") + teil(0) + u'.' + teil(1) + u'.' + teil(2);
}

QString Urheberhinweis(int jahr) {
    return QStringLiteral("© %1 Tovik Software").arg(jahr);
}

QStringList Jahreseintraege(int jahr) {
    QStringList r{QStringLiteral("alle")};
    for (int j = jahr; j > jahr - 5; --j) r << QString::number(j);
    return r;
}

int GanzzahlAus(const QString& text) {
    const double wert = ZahlAusText(text);
    if (!std::isfinite(wert) || std::fabs(wert) > 2147483647.0) return 0;
    return int(wert);
}

Backupschritt NaechsterBackupschritt(const QString& gespeichert) {
    Backupschritt s;
    s.zaehler = GanzzahlAus(gespeichert) + 1;
    if (s.zaehler >= 10) {
        s.zaehler = 0;
        s.fragen = true;
    }
    return s;
}

Fensterlage LeseFensterlage() {
    Fensterlage l;
    auto lies = [](const char* schluessel) {
        const QString t = hauptform::einstellung(QString::fromLatin1(schluessel));
        return t.isEmpty() ? std::optional<int>() : std::optional<int>(GanzzahlAus(t));
    };
    l.breite = lies("WindowsWidth");
    l.hoehe = lies("WindowsHeight");
    l.links = lies("WindowsLeft").value_or(0);
    l.oben = lies("WindowsTop").value_or(0);
    l.zustand = lies("WindowsState");
    return l;
}

void SpeichereFensterlage(bool minimiert, bool maximiert, const QRect& aussen) {
    if (!minimiert && !maximiert) {
        schreibe(QStringLiteral("WindowsWidth"), QString::number(aussen.width()));
        schreibe(QStringLiteral("WindowsHeight"), QString::number(aussen.height()));
        schreibe(QStringLiteral("WindowsLeft"), QString::number(aussen.left()));
        schreibe(QStringLiteral("WindowsTop"), QString::number(aussen.top()));
    }
    if (!minimiert)
        schreibe(QStringLiteral("WindowsState"), maximiert ? QStringLiteral("2") : QStringLiteral("0"));
}
