/*
 * Builds and appends rows of the e-mail log. Satzfelder pairs each logged member of EmailLogSatz
 * with its column name for the row writer. BaueEmailLogSatz fills a row from the working document
 * and the outgoing mail in program state. SchreibeEmailLog runs an Aktion on the log file, writes
 * the row through a Satzschreiber on table Email and confirms.
 */
#include "datastore/emaillog.h"

#include "core/datensaetze.h"
#include "core/programmzustand.h"
#include "datastore/aktion.h"
#include "datastore/datenbankdateien.h"
#include "datastore/satzzugriff.h"
#include "datastore/schema.h"

#define FELD(name) \
    { #name, &S::name }

template <>
const std::vector<Satzfeld<EmailLogSatz>>& Satzfelder<EmailLogSatz>() {
    using S = EmailLogSatz;
    // Built once, on the first call; it lists eleven members and leaves keineZahl out, so only
    // these reach the table.
    static const std::vector<Satzfeld<S>> felder{
        FELD(kundennummer), FELD(auftragsnummer), FELD(datum),  FELD(email),      FELD(cc),         FELD(bcc),
        FELD(betreff),      FELD(anlagen),        FELD(inhalt), FELD(ReserveInt), FELD(ReserveTxt),
    };
    return felder;
}

#undef FELD

EmailLogSatz BaueEmailLogSatz() {
    const Programmzustand& z = zustand();
    const ZavevozSatz& beleg = std::as_const(z.GeladeneAuftraege)[Programmzustand::Arbeitsbeleg];
    const EmailNachrichtSatz& mail = z.AusgehendeEmail;
    const QString umbruch = QStringLiteral("\r\n");
    EmailLogSatz s;
    s.kundennummer = beleg.kundennummer;
    s.auftragsnummer = beleg.auftragsnummer;
    s.datum = DatumZeit::jetzt();
    s.email = mail.email;
    s.cc = mail.cc;
    s.bcc = mail.bcc;
    s.betreff = mail.betreff;
    // Example: anhang1 "a.pdf" with the other two empty gives "a.pdf\r\n\r\n".
    s.anlagen = mail.anhang1 + umbruch + mail.anhang2 + umbruch + mail.anhang3;
    s.inhalt = mail.inhalt;
    return s;
}

void SchreibeEmailLog() {
    SchreibeEmailLog(BaueEmailLogSatz());
}

void SchreibeEmailLog(const EmailLogSatz& s) {
    Aktion aktion(QStringLiteral("SchreibeEmailLog"), {{Dateien::EmailLog, true}});
    satzzugriff::Satzschreiber<EmailLogSatz> schreiber(aktion.verbindung(),
                                                       *Katalogdatei(Dateien::EmailLog).tabelle(u"Email"));
    schreiber.schreibe(s);
    // Comes after schreibe, so the action is confirmed only when the row was written without a
    // throw.
    aktion.bestaetige();
}
