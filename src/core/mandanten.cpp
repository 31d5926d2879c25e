#include "core/mandanten.h"

#include <QDir>

#include <functional>
#include <optional>
#include <stdexcept>
#include <tuple>

#include "core/einstellungsspeicher.h"
#include "core/module1.h"
#include "core/programmzustand.h"
#include "core/prozessende.h"
#include "platform/dialoge.h"
#include "platform/einstellungen.h"
#include "platform/neustart.h"

namespace {

QString schluessel(const char* name, int i) {
    return QString::fromLatin1(name) + QString::number(i);
}

bool endetMitTrenner(const QString& ordner) {
    return ordner.endsWith(u'/') || ordner.endsWith(QDir::separator());
}

QString ohneTrenner(QString ordner) {
    while (ordner.size() > 1 && endetMitTrenner(ordner)) ordner.chop(1);
    return ordner;
}

const QString aktivKuerzel = QStringLiteral("MandantKuerzelAktiv");
const QString aktivBezeichnung = QStringLiteral("MandantBezeichnungAktiv");
const QString aktivPfad = QStringLiteral("MandantPfadAktiv");

// The folder the default folders are formed from: the main company's data folder. In the main company's
// process that is the data folder; in another company's process it is the main company's own data folder
// setting, else the data folder without the company's code at its end (the default of a company folder).
QString hauptordner() {
    const Programmzustand& z = zustand();
    if (z.MandantKuerzel.isEmpty() || z.Datenpfad.isEmpty()) return z.Datenpfad;
    const QString gespeichert = LeseGlobaleEinstellung(AnwendungZavevoz, AbschnittDeduziz,
                                                       QStringLiteral("programmverzeichnis"), QString());
    if (!gespeichert.isEmpty()) return OrdnerMitTrenner(gespeichert);
    const QString ohne = ohneTrenner(z.Datenpfad);
    if (ohne.size() > z.MandantKuerzel.size() && ohne.endsWith(z.MandantKuerzel))
        return ohne.chopped(z.MandantKuerzel.size()) + z.Datenpfad.back();
    return z.Datenpfad;
}

}  // namespace

QString OrdnerMitTrenner(const QString& ordner) {
    if (ordner.isEmpty() || endetMitTrenner(ordner)) return ordner;
    return ordner + QDir::separator();
}

bool IstMandantVorhanden(const QString& pfad) {
    if (pfad.isEmpty()) return false;
    return IstDateiVorhanden(OrdnerMitTrenner(pfad) + MandantenKennungsdatei);
}

bool IstAktiverMandant(const MandantSatz& mandant) {
    return !mandant.Pfad.isEmpty() && ohneTrenner(mandant.Pfad) == ohneTrenner(zustand().Datenpfad);
}

void LadeMandanten() {
    Programmzustand& z = zustand();
    const QString basis = hauptordner();
    for (int i = 0; i < AnzahlMandanten; ++i) {
        MandantSatz& m = z.GeladeneMandanten[i];
        LeseGlobaleEinstellung(AnwendungZavevoz, AbschnittMandanten, schluessel("MandantKuerzel", i),
                               m.Kuerzel);
        if (m.Kuerzel.isEmpty()) m.Kuerzel = QStringLiteral("M") + QString::number(i);
        if (i == 0) m.Kuerzel.clear();
        LeseGlobaleEinstellung(AnwendungZavevoz, AbschnittMandanten, schluessel("MandantBezeichnung", i),
                               m.Bezeichnung);
        if (m.Bezeichnung.isEmpty()) m.Bezeichnung = QStringLiteral("Mandant") + QString::number(i);
        LeseGlobaleEinstellung(AnwendungZavevoz, AbschnittMandanten, schluessel("MandantPfad", i), m.Pfad);
        if (m.Pfad.isEmpty() && !basis.isEmpty()) m.Pfad = basis.chopped(1) + m.Kuerzel + QDir::separator();
    }
}

namespace {

// Writes the companies in one write, all or nothing: every key of the companies `ganz` names (of company
// `geladen->index` only the fields that differ from `geladen->satz`, as the window loaded it), of the others
// only the keys the store lacks (their defaults), so that what another workstation stored for them stays.
struct GeladenerMandant {
    int index;
    MandantSatz satz;
};
void schreibeMandanten(const std::function<bool(int)>& ganz, const GeladenerMandant* geladen = nullptr) {
    Programmzustand& z = zustand();
    QList<einstellungen::Eintrag> werte;
    std::optional<QString> neuerAktiverName;
    for (int i = 0; i < AnzahlMandanten; ++i) {
        MandantSatz& m = z.GeladeneMandanten[i];
        m.Pfad = OrdnerMitTrenner(m.Pfad);
        const bool alle = ganz(i);
        const MandantSatz* vorher = geladen && geladen->index == i ? &geladen->satz : nullptr;
        // The running company renamed: its name is the active one's at once (title, backup name) and at the
        // next start.
        if (alle && IstAktiverMandant(m) && (!vorher || m.Bezeichnung != vorher->Bezeichnung)) {
            QString bisher = LeseGlobaleEinstellung(AnwendungZavevoz, AbschnittMandanten,
                                                    schluessel("MandantBezeichnung", i), QString());
            if (bisher.isEmpty()) bisher = QStringLiteral("Mandant") + QString::number(i);
            if (m.Bezeichnung != bisher) {
                werte.append({aktivBezeichnung, m.Bezeichnung});
                neuerAktiverName = m.Bezeichnung;
            }
        }
        const std::tuple<const char*, QString, QString> felder[] = {
            {"MandantKuerzel", m.Kuerzel, vorher ? vorher->Kuerzel : QString()},
            {"MandantBezeichnung", m.Bezeichnung, vorher ? vorher->Bezeichnung : QString()},
            {"MandantPfad", m.Pfad, vorher ? OrdnerMitTrenner(vorher->Pfad) : QString()}};
        for (const auto& [name, wert, alt] : felder)
            if ((alle && (!vorher || wert != alt)) ||
                !einstellungen::lies(AnwendungZavevoz, AbschnittMandanten, schluessel(name, i)))
                werte.append({schluessel(name, i), wert});
    }
    einstellungen::schreibe(AnwendungZavevoz, AbschnittMandanten, werte);
    if (neuerAktiverName) z.MandantBezeichnung = *neuerAktiverName;
}

}  // namespace

void SpeichereMandanten() {
    schreibeMandanten([](int) { return true; });
}

void SpeichereMandant(int index, const MandantSatz& geladen) {
    const GeladenerMandant vorher{index, geladen};
    schreibeMandanten([index](int i) { return i == index; }, &vorher);
}

void AktiviereMandant(int index) {
    if (index < 0 || index >= AnzahlMandanten) return;
    Programmzustand& z = zustand();
    if (z.GeladeneMandanten[index].Pfad.isEmpty()) LadeMandanten();
    MandantSatz& m = z.GeladeneMandanten[index];
    m.Pfad = OrdnerMitTrenner(m.Pfad);

    // The new process waits for this one to end before it reads the active company.
    QString fehler;
    if (!neustart::starteNeu(fehler)) {
        dialoge::meldung(
            QStringLiteral("Das Programm konnte für den Mandanten \"%1\" nicht gestartet werden.")
                    .arg(m.Bezeichnung) +
                (fehler.isEmpty() ? QString() : u'\n' + fehler) +
                QStringLiteral("\n\nDer aktive Mandant bleibt unverändert."),
            dialoge::Knoepfe::OK, dialoge::Symbol::Kritisch, QStringLiteral("Mandant wechseln"));
        return;
    }

    const QString vorherKuerzel = z.MandantKuerzel;
    const QString alt[3] = {
        LeseGlobaleEinstellung(AnwendungZavevoz, AbschnittMandanten, aktivKuerzel, QString()),
        LeseGlobaleEinstellung(AnwendungZavevoz, AbschnittMandanten, aktivBezeichnung, QString()),
        LeseGlobaleEinstellung(AnwendungZavevoz, AbschnittMandanten, aktivPfad, QString())};
    try {
        // Only the active company is written, its code, name and folder in one write (a process ended
        // between two writes would leave one company's code with another's folder): edits of the table that
        // were not saved stay unsaved.
        einstellungen::schreibe(
            AnwendungZavevoz, AbschnittMandanten,
            {{aktivKuerzel, m.Kuerzel}, {aktivBezeichnung, m.Bezeichnung}, {aktivPfad, m.Pfad}});
        // From here on every per-company setting of this process is the new company's.
        z.MandantKuerzel = m.Kuerzel;
        const QString verzeichnis = LeseEinstellung(AnwendungZavevoz, AbschnittDeduziz,
                                                    QStringLiteral("Programmverzeichnis"), QString());
        if (verzeichnis.isEmpty())
            SchreibeEinstellung(AnwendungZavevoz, AbschnittDeduziz, QStringLiteral("Programmverzeichnis"),
                                m.Pfad);
    } catch (const std::exception& e) {
        // The active company goes back to what it was; the new process ends by itself when this one stays.
        z.MandantKuerzel = vorherKuerzel;
        try {
            einstellungen::schreibe(
                AnwendungZavevoz, AbschnittMandanten,
                {{aktivKuerzel, alt[0]}, {aktivBezeichnung, alt[1]}, {aktivPfad, alt[2]}});
        } catch (const std::exception&) {
        }
        dialoge::meldung(
            QString::fromUtf8(e.what()) + QStringLiteral("\n\nDer Mandant wurde nicht gewechselt."),
            dialoge::Knoepfe::OK, dialoge::Symbol::Kritisch, QStringLiteral("Mandant wechseln"));
        return;
    }
    BeendeProzess(0);
}
