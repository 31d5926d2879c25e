/*
 * Implements the per-company and global reads and writes over platform/einstellungen, routing
 * every text read through `lies` so that an installed protocol is told of it. Number reads raise a
 * depth counter around their inner text read so that the read is told once, as a number. Group
 * saves compare the values given with a base kept in zustand().EinstellungenWieGeladen, keyed by
 * application with company code and group name. MerkeEinstellungen must follow a group's read;
 * otherwise the next save finds an empty base and writes every key.
 */
#include "core/einstellungsspeicher.h"

#include <QDir>

#include <algorithm>
#include <set>

#include "core/programmzustand.h"
#include "core/satzabgleich.h"
#include "core/zahlen.h"
#include "platform/dialoge.h"
#include "platform/einstellungen.h"

namespace {

// A function-local static: empty until SetzeEinstellungsprotokoll installs one, and while empty
// nothing is told.
Einstellungsprotokoll& protokoll() {
    static Einstellungsprotokoll p;
    return p;
}

// Depth of the reads of LeseZahleinstellung: the text read inside it is no read of its own.
int& zahllesungen() {
    static int n = 0;
    return n;
}

void protokolliere(const QString& anwendung, const QString& abschnitt, const QString& schluessel,
                   Einstellungslesart art) {
    // A number read is always told; a text read only when no number read is running, so one
    // LeseZahleinstellung is told once as Zahl and not also as Text.
    if (protokoll() && (art == Einstellungslesart::Zahl || zahllesungen() == 0))
        protokoll()(anwendung, abschnitt, schluessel, art);
}

std::optional<QString> lies(const QString& anwendung, const QString& abschnitt, const QString& schluessel,
                            const QString& protokollname) {
    // The protocol gets the caller's application name without the company code, while `anwendung`
    // may carry it.
    protokolliere(protokollname, abschnitt, schluessel, Einstellungslesart::Text);
    return einstellungen::lies(anwendung, abschnitt, schluessel);
}

QString mitMandant(const QString& anwendung) {
    return anwendung + zustand().MandantKuerzel;
}

QString freifeldSchluessel(int i) {
    return QStringLiteral("Freifeld") + QString::number(i);
}

Einstellungsgruppe freifeldwerte() {
    const auto& namen = zustand().FreifeldNamen;
    Einstellungsgruppe werte;
    // Indices 1..8 of FreifeldNamen are paired with the keys "Freifeld1".."Freifeld8"; index 0 is
    // not used here.
    for (int i = 1; i <= 8; ++i) werte.append({freifeldSchluessel(i), namen[std::size_t(i)]});
    return werte;
}

}  // namespace

void LeseGlobaleEinstellung(const QString& anwendung, const QString& abschnitt, const QString& schluessel,
                            QString& ziel) {
    // Only a value that exists is taken; a missing key (nullopt) leaves `ziel` as the caller
    // preset it.
    if (auto wert = lies(anwendung, abschnitt, schluessel, anwendung)) ziel = std::move(*wert);
}

void SchreibeGlobaleEinstellung(const QString& anwendung, const QString& abschnitt, const QString& schluessel,
                                const QString& wert) {
    einstellungen::schreibe(anwendung, abschnitt, schluessel, wert);
}

void SchreibeEinstellungen(const QString& anwendung, const QString& abschnitt,
                           const QList<std::pair<QString, QString>>& werte) {
    einstellungen::schreibe(mitMandant(anwendung), abschnitt, werte);
}

QStringList SchreibeGeaenderteEinstellungen(const QString& anwendung, const QString& abschnitt,
                                            const Einstellungsgruppe& werte, Einstellungsgruppe& geladen) {
    // The entry of a key in the base (keys without regard to case, as the store takes them).
    const auto imStand = [&geladen](const QString& schluessel) {
        // Linear search that returns the first entry matching without regard to case, so
        // "freifeld1" finds "Freifeld1".
        return std::find_if(geladen.begin(), geladen.end(), [&](const auto& e) {
            return e.first.compare(schluessel, Qt::CaseInsensitive) == 0;
        });
    };
    Einstellungsgruppe geaendert;
    QStringList namen;
    for (const auto& [schluessel, wert] : werte) {
        const auto alt = imStand(schluessel);
        // Skipped only when the base holds the key with the same value; a key the base lacks is
        // always written.
        if (alt != geladen.end() && alt->second == wert) continue;
        geaendert.append({schluessel, wert});
        namen << schluessel;
    }
    if (!geaendert.isEmpty()) {
        QList<einstellungen::Abschnittseintrag> eintraege;
        for (const auto& [schluessel, wert] : geaendert) eintraege.append({abschnitt, schluessel, wert});
        // Under the file's lock, onto the file as it is now: a key changed here that another workstation or
        // window changed meanwhile to another value is told, and nothing is written.
        einstellungen::schreibe(mitMandant(anwendung), eintraege, [&](const einstellungen::Stand& stand) {
            QStringList beide;
            for (const auto& [schluessel, wert] : geaendert) {
                const auto basis = imStand(schluessel);
                if (basis == geladen.end()) continue;  // never read: nothing to meet
                const einstellungen::Schluesselstand st = stand(abschnitt, schluessel);
                // No conflict when the file already holds the new value or still holds the base.
                // Example: base "5", new "7": file "5" or "7" passes; file "6" is a conflict
                // unless this process itself last stored "6".
                if (st.jetzt == wert || st.jetzt == basis->second) continue;
                // Stored as this process last saw it (in the form it is stored, "13,00" for 13): unchanged.
                if (st.bekannt && st.jetzt == st.zuletzt) continue;
                beide << schluessel;
            }
            // One exception naming every conflicting key, not just the first.
            if (!beide.isEmpty()) throw Abgleichkonflikt(QStringLiteral("Die Einstellungen wurden"), beide);
        });
    }
    // Each key given is now as written; a key of the base not given stays as it was loaded.
    for (const auto& [schluessel, wert] : werte) {
        if (const auto alt = imStand(schluessel); alt != geladen.end())
            alt->second = wert;
        else
            geladen.append({schluessel, wert});
    }
    // The keys actually written, in the order of `werte`; empty when nothing differed.
    return namen;
}

namespace {

// The base of a group is the active company's: another company's keys were never read.
QString gruppenname(const QString& gruppe) {
    // For company "M1" and group "Freifelder" this gives "TovikZavevozM1/Freifelder", so the bases
    // of different companies never mix.
    return mitMandant(AnwendungZavevoz) + u'/' + gruppe;
}

}  // namespace

QStringList SchreibeGeaenderteEinstellungen(const QString& gruppe, const Einstellungsgruppe& werte) {
    // operator[] creates an empty base for a group never noted, so all its keys are written.
    return SchreibeGeaenderteEinstellungen(AnwendungZavevoz, AbschnittDeduziz, werte,
                                           zustand().EinstellungenWieGeladen[gruppenname(gruppe)]);
}

void MerkeEinstellungen(const QString& gruppe, const Einstellungsgruppe& werte) {
    // Replaces the whole base of the group, dropping any key not in `werte`.
    zustand().EinstellungenWieGeladen[gruppenname(gruppe)] = werte;
}

void LeseEinstellung(const QString& anwendung, const QString& abschnitt, const QString& schluessel,
                     QString& ziel) {
    if (auto wert = lies(mitMandant(anwendung), abschnitt, schluessel, anwendung)) ziel = std::move(*wert);
}

void SchreibeEinstellung(const QString& anwendung, const QString& abschnitt, const QString& schluessel,
                         const QString& wert) {
    // The company code is appended here and the global write takes the name as it is.
    SchreibeGlobaleEinstellung(mitMandant(anwendung), abschnitt, schluessel, wert);
}

QString LeseEinstellung(const QString& anwendung, const QString& abschnitt, const QString& schluessel,
                        const QString& vorgabe) {
    QString ziel = vorgabe;
    LeseEinstellung(anwendung, abschnitt, schluessel, ziel);
    return ziel;
}

QString LeseGlobaleEinstellung(const QString& anwendung, const QString& abschnitt, const QString& schluessel,
                               const QString& vorgabe) {
    QString ziel = vorgabe;
    LeseGlobaleEinstellung(anwendung, abschnitt, schluessel, ziel);
    return ziel;
}

std::optional<double> Zahleinstellung(const QString& schluessel, const Zahlbereich& bereich,
                                      const QString& stattdessen) {
    protokolliere(AnwendungZavevoz, AbschnittDeduziz, schluessel, Einstellungslesart::Zahl);
    ++zahllesungen();
    // Trimmed, so a value of only spaces counts as empty and gives nothing without a message.
    const QString text = LeseEinstellung(AnwendungZavevoz, AbschnittDeduziz, schluessel, QString()).trimmed();
    --zahllesungen();
    if (text.isEmpty()) return std::nullopt;
    // A number comes back only when the text parses and the range takes it.
    if (const std::optional<double> zahl = ZahlImBereich(text, bereich)) return zahl;
    // Told once per file, key and text.
    static std::set<QString> gemeldet;
    const QString datei = QDir::toNativeSeparators(einstellungen::dateipfad(mitMandant(AnwendungZavevoz)));
    if (!gemeldet.insert(datei + QChar(0) + schluessel.toCaseFolded() + QChar(0) + text).second)
        return std::nullopt;
    // When DeutscheZahl accepts the text, the number parsed but the range refused it, so only the
    // text is quoted; otherwise it is called no valid number.
    const QString was = DeutscheZahl(text) ? QStringLiteral("„%1“").arg(text)
                                           : QStringLiteral("keine gültige Zahl: „%1“").arg(text);
    dialoge::meldung(QStringLiteral("In der Einstellungsdatei „%1“ steht für „%2“ %3. Die Einstellung nimmt "
                                    "%4.\nBis sie berichtigt ist, gilt %5.")
                         .arg(datei, schluessel, was, Bereichstext(bereich), stattdessen),
                     dialoge::Knoepfe::OK, dialoge::Symbol::Ausruf, QStringLiteral("Einstellungen"));
    return std::nullopt;
}

double LeseZahleinstellung(const QString& schluessel, double vorgabe, const Zahlbereich& bereich,
                           const QString& vorgabeText) {
    // Without a `vorgabeText` the message names the default as formatted by ZahlAlsText.
    return Zahleinstellung(schluessel, bereich, vorgabeText.isEmpty() ? ZahlAlsText(vorgabe) : vorgabeText)
        .value_or(vorgabe);
}

void SetzeEinstellungsprotokoll(Einstellungsprotokoll p) {
    protokoll() = std::move(p);
}

void LadeFreifeldNamen() {
    auto& namen = zustand().FreifeldNamen;
    for (int i = 1; i <= 8; ++i) {
        // The caption currently held is the preset, so a missing key keeps it.
        LeseEinstellung(AnwendungZavevoz, AbschnittDeduziz, freifeldSchluessel(i), namen[i]);
        if (namen[i].isEmpty()) namen[i] = QStringLiteral("Freifeld ") + QString::number(i);
    }
    // The base is noted after the empty ones were filled, so an unchanged "Freifeld 3" is not
    // written by the next save.
    MerkeEinstellungen(QStringLiteral("Freifelder"), freifeldwerte());
}

QStringList SpeichereFreifeldNamen() {
    return SchreibeGeaenderteEinstellungen(QStringLiteral("Freifelder"), freifeldwerte());
}

// Parameters are unnamed because none of the four stubs uses them.
long LeseRegistryWert(RegistrySchluessel, const QString&, QString&) {
    return RegistryNichtVerfuegbar;
}

long LeseRegistryWert(RegistrySchluessel, const QString&, qint32&) {
    return RegistryNichtVerfuegbar;
}

long SchreibeRegistryWert(RegistrySchluessel, const QString&, qint32, const QString&) {
    return RegistryNichtVerfuegbar;
}

long SchreibeRegistryWert(RegistrySchluessel, const QString&, qint32, qint32) {
    return RegistryNichtVerfuegbar;
}
