#include "datastore/emailkonto.h"

#include <optional>

#include "core/einstellungsspeicher.h"
#include "core/programmzustand.h"
#include "core/zahlen.h"

namespace {

QString lies(const char* schluessel) {
    return LeseEinstellung(AnwendungZavevoz, AbschnittDeduziz, QString::fromLatin1(schluessel), QString());
}

// A missing key reads as empty text: memory never keeps a value the company has not stored.
void liesText(const char* schluessel, QString& ziel) {
    ziel = lies(schluessel);
}

// A choice stored as its number (" 2", "-1"), read as a typed whole number of 16 bits (the sending checks
// the choice itself); 0 when it is missing or empty, and when it is no such number, told.
qint16 auswahl(const char* schluessel) {
    return qint16(LeseZahleinstellung(QString::fromLatin1(schluessel), 0, Ganzzahlbereich(-32768, 32767)));
}

const QString Kontogruppe = QStringLiteral("Emailkonto");

// The sixteen keys as the save writes them.
Einstellungsgruppe kontowerte() {
    const EmailkontoSatz& k = zustand().Emailkonto;
    Einstellungsgruppe werte;
    auto schreibe = [&werte](const char* schluessel, const QString& wert) {
        werte.append({QString::fromLatin1(schluessel), wert});
    };
    schreibe("IhrName", k.IhrName);
    schreibe("Email", k.Email);
    schreibe("Antwortadresse", k.Antwortadresse);
    schreibe("pop3", k.pop3);
    schreibe("smtp", k.smtp);
    schreibe("Benutzername", k.Benutzername);
    // A password the user chose not to keep is not stored.
    schreibe("Kennwort", k.Kennwortspeichern != 0 ? k.Kennwort : QString());
    schreibe("Kennwortspeichern", VbStr(k.Kennwortspeichern));
    schreibe("smtpAuth", VbStr(k.smtpAuth));
    schreibe("smtpBenutzername", k.smtpBenutzername);
    schreibe("smtpKennwort", k.smtpKennwortspeichern != 0 ? k.smtpKennwort : QString());
    schreibe("smtpKennwortspeichern", VbStr(k.smtpKennwortspeichern));
    schreibe("Bee_Port", k.Bee_Port);
    schreibe("Bee_SSL", VbStr(k.Bee_SSL));
    schreibe("Bee_Authentication", VbStr(k.Bee_Authentication));
    schreibe("Bee_ativiert", VbStr(k.Bee_ativiert));
    return werte;
}

// The number at the start of the text; 0 when there is none.
qint16 fuehrendeZahl(const char* schluessel) {
    return FuehrendeZahl16(lies(schluessel));
}

}  // namespace

void LadeEmailKonto() {
    EmailkontoSatz& k = zustand().Emailkonto;
    liesText("IhrName", k.IhrName);
    liesText("Email", k.Email);
    liesText("Antwortadresse", k.Antwortadresse);
    liesText("pop3", k.pop3);
    liesText("smtp", k.smtp);
    liesText("Benutzername", k.Benutzername);
    liesText("Kennwort", k.Kennwort);
    liesText("Bee_Port", k.Bee_Port);
    k.Bee_SSL = auswahl("Bee_SSL");                        // SmtpVerbindungsart
    k.Bee_Authentication = auswahl("Bee_Authentication");  // SmtpAnmeldeverfahren
    k.Bee_ativiert = auswahl("Bee_ativiert");
    k.Kennwortspeichern = fuehrendeZahl("Kennwortspeichern");
    k.smtpAuth = fuehrendeZahl("smtpAuth");
    liesText("smtpBenutzername", k.smtpBenutzername);
    liesText("smtpKennwort", k.smtpKennwort);
    k.smtpKennwortspeichern = fuehrendeZahl("smtpKennwortspeichern");
    MerkeEinstellungen(Kontogruppe, kontowerte());
}

void SpeichereEmailKonto() {
    // One write of the settings file, of the keys changed since the account was loaded: a field another
    // workstation stored meanwhile stays as it stored it.
    SchreibeGeaenderteEinstellungen(Kontogruppe, kontowerte());
}
