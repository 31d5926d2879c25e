#include "core/einstellungsspeicher.h"

#include "core/programmzustand.h"
#include "platform/einstellungen.h"

namespace {

QString mitMandant(const QString& anwendung) {
    return anwendung + zustand().MandantKuerzel;
}

QString freifeldSchluessel(int i) {
    return QStringLiteral("Freifeld") + QString::number(i);
}

}  // namespace

void LeseGlobaleEinstellung(const QString& anwendung, const QString& abschnitt, const QString& schluessel,
                            QString& ziel) {
    if (auto wert = einstellungen::lies(anwendung, abschnitt, schluessel)) ziel = std::move(*wert);
}

void SchreibeGlobaleEinstellung(const QString& anwendung, const QString& abschnitt, const QString& schluessel,
                                const QString& wert) {
    einstellungen::schreibe(anwendung, abschnitt, schluessel, wert);
}

void SchreibeEinstellungen(const QString& anwendung, const QString& abschnitt,
                           const QList<std::pair<QString, QString>>& werte) {
    einstellungen::schreibe(mitMandant(anwendung), abschnitt, werte);
}

void LeseEinstellung(const QString& anwendung, const QString& abschnitt, const QString& schluessel,
                     QString& ziel) {
    LeseGlobaleEinstellung(mitMandant(anwendung), abschnitt, schluessel, ziel);
}

void SchreibeEinstellung(const QString& anwendung, const QString& abschnitt, const QString& schluessel,
                         const QString& wert) {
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

void LadeFreifeldNamen() {
    auto& namen = zustand().FreifeldNamen;
    for (int i = 1; i <= 8; ++i) {
        LeseEinstellung(AnwendungZavevoz, AbschnittDeduziz, freifeldSchluessel(i), namen[i]);
        if (namen[i].isEmpty()) namen[i] = QStringLiteral("Freifeld ") + QString::number(i);
    }
}

void SpeichereFreifeldNamen() {
    const auto& namen = zustand().FreifeldNamen;
    QList<std::pair<QString, QString>> werte;
    for (int i = 1; i <= 8; ++i) werte.append({freifeldSchluessel(i), namen[std::size_t(i)]});
    SchreibeEinstellungen(AnwendungZavevoz, AbschnittDeduziz, werte);
}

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
