/*
 * Tests for the mail account kept in the settings store. SpeichereEmailKonto writes the fields of
 * the account in program state as text under the company's application name. LadeEmailKonto reads
 * them back, replacing every field, converting numbers by fixed rules and reporting unreadable
 * choices with a message. The helpers write or read one raw key in the same section, so a test can
 * plant text before loading or inspect what saving wrote.
 */
#include "datastore/emailkonto.h"

#include "core/einstellungsspeicher.h"
#include "core/programmzustand.h"
#include "platform/einstellungen.h"
#include "support/fixture.h"

namespace {

class EmailkontoTest : public ZavevozTest {
  protected:
    // Writes one raw text value under the default company's application name, bypassing the
    // account type, so loading sees exactly this text.
    static void setze(const char* schluessel, const QString& wert) {
        SchreibeEinstellung(AnwendungZavevoz, AbschnittDeduziz, QString::fromLatin1(schluessel), wert);
    }
    // Gives the stored text of a key, or nothing when it is absent; another application name reads
    // another company's store.
    static std::optional<QString> gespeichert(const char* schluessel,
                                              const QString& anwendung = AnwendungZavevoz) {
        return einstellungen::lies(anwendung, AbschnittDeduziz, QString::fromLatin1(schluessel));
    }
    static EmailkontoSatz beispiel() {
        EmailkontoSatz k;
        k.IhrName = QStringLiteral("Firma Muster");
        k.Email = QStringLiteral("office@example.org");
        k.Antwortadresse = QStringLiteral("antwort@example.org");
        k.pop3 = QStringLiteral("pop.example.org");
        k.smtp = QStringLiteral("smtp.example.org");
        k.Benutzername = QStringLiteral("pop-user");
        k.Kennwort = QStringLiteral("pop-geheim");
        // Every flag and choice is set to a value other than 0, so a round trip that lost any of
        // them would show.
        k.Kennwortspeichern = 1;
        k.smtpAuth = 1;
        k.smtpBenutzername = QStringLiteral("smtp-user");
        k.smtpKennwort = QStringLiteral("smtp-geheim");
        k.smtpKennwortspeichern = 1;
        k.Bee_ativiert = 1;
        k.Bee_SSL = 2;
        k.Bee_Authentication = -1;
        k.Bee_Port = QStringLiteral("465");
        return k;
    }
};

}  // namespace

TEST_F(EmailkontoTest, LeererSpeicherGibtLeeresKonto) {
    LadeEmailKonto();
    EXPECT_EQ(zustand().Emailkonto, EmailkontoSatz{});
    // A missing key gives empty text or 0: an account in memory that this company never stored (a cancelled
    // edit, another company's) does not stay.
    zustand().Emailkonto.IhrName = QStringLiteral("vorher");
    zustand().Emailkonto.smtp = QStringLiteral("smtp.abgebrochen.at");
    zustand().Emailkonto.Bee_SSL = 2;
    LadeEmailKonto();
    EXPECT_EQ(zustand().Emailkonto, EmailkontoSatz{});
}

TEST_F(EmailkontoTest, SpeichernUndLadenMitDenSpeicherformen) {
    zustand().Emailkonto = beispiel();
    SpeichereEmailKonto();
    // Non-negative numbers are stored with a leading space and negative ones with the minus in its
    // place, as in " 2" against "-1". The port stays plain text.
    EXPECT_EQ(gespeichert("Bee_SSL"), " 2");
    EXPECT_EQ(gespeichert("Bee_ativiert"), " 1");
    EXPECT_EQ(gespeichert("Bee_Authentication"), "-1");
    EXPECT_EQ(gespeichert("smtpAuth"), " 1");
    EXPECT_EQ(gespeichert("Bee_Port"), "465");
    EXPECT_EQ(gespeichert("smtpKennwort"), "smtp-geheim");
    zustand().Emailkonto = EmailkontoSatz{};
    LadeEmailKonto();
    EXPECT_EQ(zustand().Emailkonto, beispiel());
}

TEST_F(EmailkontoTest, NichtZuSpeicherndeKennwoerterWerdenNichtGeschrieben) {
    // An old password already in the store must be overwritten, not left behind, once the account
    // no longer keeps passwords.
    setze("smtpKennwort", QStringLiteral("alt"));
    EmailkontoSatz k = beispiel();
    k.Kennwortspeichern = 0;
    k.smtpKennwortspeichern = 0;
    zustand().Emailkonto = k;
    SpeichereEmailKonto();
    // With both keep flags at 0, both passwords are written as empty text and the flag itself as "
    // 0", while the user name is still stored.
    EXPECT_EQ(gespeichert("Kennwort"), "");
    EXPECT_EQ(gespeichert("smtpKennwort"), "");
    EXPECT_EQ(gespeichert("smtpKennwortspeichern"), " 0");
    EXPECT_EQ(gespeichert("smtpBenutzername"), "smtp-user");
}

TEST_F(EmailkontoTest, ZahlenregelnBeimLaden) {
    // The switches by their leading number; the three choices as typed whole numbers, where a text that is no
    // such number gives 0 and is told (`gesagt`).
    struct Fall {
        const char* schluessel;
        const char* wert;
        // A pointer to the field this case checks, so one loop covers every number field.
        qint16 EmailkontoSatz::*feld;
        qint16 erwartet;
        // Whether loading must show a message naming the key, answered with OK.
        bool gesagt = false;
    };
    // Worked cases: " 2 " gives 2 despite the spaces, and "1.000" gives 1000 with the dot as a
    // thousands mark. "3,0" gives 3, but "2,5" gives 0 with a message, and an empty text gives 0
    // silently. The switch "1abc" still gives 1 from its leading digit.
    const Fall faelle[] = {
        {"smtpAuth", " 1", &EmailkontoSatz::smtpAuth, 1},
        {"smtpAuth", "1", &EmailkontoSatz::smtpAuth, 1},
        {"smtpAuth", "ja", &EmailkontoSatz::smtpAuth, 0},
        {"Kennwortspeichern", "1abc", &EmailkontoSatz::Kennwortspeichern, 1},
        {"Bee_SSL", " 2 ", &EmailkontoSatz::Bee_SSL, 2},
        {"Bee_SSL", "abc", &EmailkontoSatz::Bee_SSL, 0, true},
        {"Bee_SSL", "", &EmailkontoSatz::Bee_SSL, 0},
        {"Bee_SSL", "1.000", &EmailkontoSatz::Bee_SSL, 1000},
        {"Bee_Authentication", "2,5", &EmailkontoSatz::Bee_Authentication, 0, true},
        {"Bee_Authentication", "3,0", &EmailkontoSatz::Bee_Authentication, 3},
        {"Bee_ativiert", "1x", &EmailkontoSatz::Bee_ativiert, 0, true},
        {"Bee_ativiert", "-1", &EmailkontoSatz::Bee_ativiert, -1},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(std::string(f.schluessel) + " = \"" + f.wert + "\"");
        // Each case overwrites only its own key. In this table, every text that draws a message is
        // followed by a readable one for the same key, so no earlier bad value is told again at a
        // later load and upsets the message check.
        setze(f.schluessel, QString::fromLatin1(f.wert));
        // The expected message is queued before loading; afterwards every queued message must have
        // been consumed.
        if (f.gesagt) dlg().erwarteMeldung(dialoge::Antwort::OK, QString::fromLatin1(f.schluessel));
        LadeEmailKonto();
        EXPECT_EQ(zustand().Emailkonto.*f.feld, f.erwartet);
        EXPECT_TRUE(dlg().alleVerbraucht());
    }
}

TEST_F(EmailkontoTest, JederMandantHatSeinKonto) {
    zustand().Emailkonto = beispiel();
    SpeichereEmailKonto();
    // A company code switches the store: the account saved for the default company is not visible
    // here.
    zustand().MandantKuerzel = QStringLiteral("M1");
    zustand().Emailkonto = EmailkontoSatz{};
    LadeEmailKonto();
    EXPECT_EQ(zustand().Emailkonto, EmailkontoSatz{});
    zustand().Emailkonto.smtp = QStringLiteral("smtp.m1.example.org");
    SpeichereEmailKonto();
    // The company with code M1 saves under its own application name, TovikZavevozM1, and the
    // default company's value stays as it was.
    EXPECT_EQ(gespeichert("smtp", QStringLiteral("TovikZavevozM1")), "smtp.m1.example.org");
    EXPECT_EQ(gespeichert("smtp"), "smtp.example.org");
}
