/*
 * Tests for the mail log. SchreibeEmailLog takes the order and customer numbers from the order
 * entry at index 100000 of the program state, and the addresses, subject, body and attachments
 * from the outgoing mail. It appends one row to the Email table and creates the log file on first
 * use. The helper reads all rows back in insertion order for comparison.
 */
#include "datastore/emaillog.h"

#include "core/datensaetze.h"
#include "core/programmzustand.h"
#include "datastore/datenbankdateien.h"
#include "datastore/satzzugriff.h"
#include "support/fixture.h"

namespace {

class EmailLogTest : public ZavevozTest {
  protected:
    // Reads every row through the record reader in rowid order, so index 0 is the first mail
    // written.
    std::vector<EmailLogSatz> zeilen() {
        datenbank::Verbindung v = OeffneDatenbank(Dateien::EmailLog);
        datenbank::Abfrage a = v.bereite(u"SELECT * FROM Email ORDER BY rowid");
        const satzzugriff::Satzleser<EmailLogSatz> leser(a);
        std::vector<EmailLogSatz> r;
        while (a.schritt()) leser.lies(a, r.emplace_back());
        return r;
    }
};

}  // namespace

TEST_F(EmailLogTest, ErsteMailLegtDieDateiAnUndJedeMailEineZeile) {
    // Index 100000 is the order entry the log takes its order and customer numbers from.
    ZavevozSatz& beleg = zustand().GeladeneAuftraege[100000];
    beleg.auftragsnummer = "RE-7";
    beleg.kundennummer = "10001";
    EmailNachrichtSatz& mail = zustand().AusgehendeEmail;
    mail.email = "a@b.at; c@d.at";
    mail.anhang2 = "/tmp/Anhang 2.pdf";
    mail.betreff = "Rechnung RE-7";
    mail.inhalt = "<p>Sehr geehrte Damen und Herren,</p>";
    ASSERT_FALSE(IstDatenbankVorhanden(Dateien::EmailLog));

    // The log time is taken while writing, so it must fall between the times read before and
    // after.
    const DatumZeit vorher = DatumZeit::jetzt();
    SchreibeEmailLog();
    std::vector<EmailLogSatz> z = zeilen();
    ASSERT_EQ(z.size(), 1u);
    EXPECT_EQ(z[0].kundennummer, "10001");
    EXPECT_EQ(z[0].auftragsnummer, "RE-7");
    EXPECT_GE(z[0].datum, vorher);
    EXPECT_LE(z[0].datum, DatumZeit::jetzt());
    EXPECT_EQ(z[0].email, "a@b.at; c@d.at");
    EXPECT_EQ(z[0].cc, "");
    EXPECT_EQ(z[0].bcc, "");
    EXPECT_EQ(z[0].betreff, "Rechnung RE-7");
    // The attachments are joined with CR LF, empty ones included. With only the second one set, it
    // sits between two separators; with none set, the two separators remain.
    EXPECT_EQ(z[0].anlagen, "\r\n/tmp/Anhang 2.pdf\r\n");
    EXPECT_EQ(z[0].inhalt, mail.inhalt);
    EXPECT_EQ(z[0].ReserveInt, 0);
    EXPECT_EQ(z[0].ReserveTxt, "");

    // The same mail again, now without customer and attachments, with copies.
    beleg.kundennummer.clear();
    mail.anhang2.clear();
    mail.cc = "c@c.at";
    mail.bcc = "b@b.at";
    SchreibeEmailLog();
    z = zeilen();
    ASSERT_EQ(z.size(), 2u);
    EXPECT_EQ(z[1].kundennummer, "");
    EXPECT_EQ(z[1].anlagen, "\r\n\r\n");
    EXPECT_EQ(z[1].cc, "c@c.at");
    EXPECT_EQ(z[1].bcc, "b@b.at");
    {
        // Stored as written: ReserveInt a number, no column left without a value.
        datenbank::Verbindung v = OeffneDatenbank(Dateien::EmailLog);
        // Checks the stored form directly: ReserveInt is the number 0 and ReserveTxt is empty text
        // in both rows. datum is text of the form date, T, time to the second, with each
        // underscore matching one character.
        EXPECT_EQ(std::get<qint64>(*v.einzelwert(u"SELECT count(*) FROM Email WHERE ReserveInt = 0 AND "
                                                 u"ReserveTxt = '' AND datum LIKE '____-__-__T__:__:__'")),
                  2);
    }
}
