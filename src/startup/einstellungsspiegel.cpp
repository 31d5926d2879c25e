/*
 * Refreshes the settings copies in memory from the store: the active company's name, the
 * free-field captions, the employee mode, the program settings and the price-group names.
 * LadeProgrammeinstellungen also replaces the mail account, so the account is copied before it and
 * the unkept passwords are put back afterwards.
 */
#include "startup/einstellungsspiegel.h"

#include "core/einstellungsspeicher.h"
#include "core/programmzustand.h"
#include "datastore/globaldaten.h"
#include "startup/programmeinstellung.h"

void LadeEinstellungsspiegel() {
    Programmzustand& z = zustand();
    LeseGlobaleEinstellung(AnwendungZavevoz, AbschnittMandanten, QStringLiteral("MandantBezeichnungAktiv"),
                           z.MandantBezeichnung);
    LadeFreifeldNamen();
    LadeMitarbeitermodus();
    // A mail password the user chose not to keep is not stored: it stays for this run of the program.
    const EmailkontoSatz vorher = z.Emailkonto;
    LadeProgrammeinstellungen();
    // A password the user chose not to keep would otherwise be replaced by whatever the store
    // holds for it.
    if (z.Emailkonto.Kennwortspeichern == 0) z.Emailkonto.Kennwort = vorher.Kennwort;
    if (z.Emailkonto.smtpKennwortspeichern == 0) z.Emailkonto.smtpKennwort = vorher.smtpKennwort;
    LadePreisgruppenNamen();
}

void LadePreisgruppenNamen() {
    Programmzustand& z = zustand();
    // The defaults are set first, so a blank stored name for elements 1 to 4 keeps them.
    z.PreisgruppenNamen[1] = QStringLiteral("Kundenpreis");
    z.PreisgruppenNamen[2] = QStringLiteral("Händlerpreis");
    z.PreisgruppenNamen[3] = QStringLiteral("Großhandelspreis");
    z.PreisgruppenNamen[4] = QStringLiteral("Spezialpreis");
    for (int i = 1; i <= 4; ++i) {
        const QString name = startup::liesEinstellung(QStringLiteral("Kundengruppe") + QString::number(i));
        if (!name.trimmed().isEmpty()) z.PreisgruppenNamen[std::size_t(i)] = name;
    }
}

void LadeMitarbeitermodus() {
    zustand().Mitarbeitermodus = startup::liesEinstellung(QStringLiteral("pwd")).isEmpty() ? Falsch : Wahr;
}
