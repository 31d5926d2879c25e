#pragma once
// Fixture of the mail tests: the output fixture with a mail account of "Muster GmbH" for a local SMTP server
// (tests/support/smtpdienst.h), whose throw-away certificate the mail sending trusts, and a recorded opener
// of files and addresses.

#include <QFile>
#include <QStringList>

#include <memory>

#include "output/ausgabetest.h"
#include "platform/netz.h"
#include "platform/system.h"
#include "support/smtpdienst.h"

class MailTest : public AusgabeTest {
  protected:
    class Oeffnungen final : public systemdienste::Oeffner {
      public:
        explicit Oeffnungen(QStringList* liste) : liste_(liste) {}
        bool oeffne(const QString& pfad) override {
            liste_->append(pfad);
            return true;
        }

      private:
        QStringList* liste_;
    };

    void SetUp() override {
        AusgabeTest::SetUp();
        vorgaben_ = netz::mailvorgaben();
        netz::mailvorgaben().zertifikatsdatei = Smtpdienst::zertifikat();
        netz::mailvorgaben().zeitlimitMs = 10000;
        vorherOeffner_ = systemdienste::setzeOeffner(std::make_unique<Oeffnungen>(&geoeffnet_));
        EmailkontoSatz& k = zustand().Emailkonto;
        k.IhrName = QStringLiteral("Muster GmbH");
        k.Email = QStringLiteral("buero@muster.at");
        k.Antwortadresse = QStringLiteral("antwort@muster.at");
        k.smtpBenutzername = QStringLiteral("buero");
        k.smtpKennwort = QStringLiteral("Geheim!42");
        k.smtpKennwortspeichern = 1;
        beleg().email = QStringLiteral("anna@kunde.at");
        zustand().GewaehlteZavevozsnummer = beleg().auftragsnummer;
    }
    void TearDown() override {
        systemdienste::setzeOeffner(std::move(vorherOeffner_));
        netz::mailvorgaben() = vorgaben_;
        AusgabeTest::TearDown();
    }

    // The plain road (Bee_ativiert 0) to the server; smtpAuth as given.
    static void einfacherWeg(const Smtpdienst& d, bool anmeldung) {
        EmailkontoSatz& k = zustand().Emailkonto;
        k.Bee_ativiert = 0;
        k.smtp = QStringLiteral("127.0.0.1:") + d.portText();
        k.smtpAuth = anmeldung ? 1 : 0;
    }
    // The road with a chosen connection (Bee_ativiert 1).
    static void verbindungswahl(const Smtpdienst& d, qint16 ssl, qint16 verfahren) {
        EmailkontoSatz& k = zustand().Emailkonto;
        k.Bee_ativiert = 1;
        k.smtp = QStringLiteral("127.0.0.1");
        k.Bee_Port = d.portText();
        k.Bee_SSL = ssl;
        k.Bee_Authentication = verfahren;
    }
    // A server that requires the account's login.
    static Smtpdienst::Optionen mitAnmeldung(Smtpdienst::Art art) {
        Smtpdienst::Optionen o;
        o.art = art;
        o.benutzer = QStringLiteral("buero");
        o.kennwort = QStringLiteral("Geheim!42");
        return o;
    }

    QString schreibe(const QString& name, const QByteArray& inhalt) {
        const QString pfad = datei(name);
        QFile f(pfad);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(inhalt);
        return pfad;
    }

    QStringList geoeffnet_;

  private:
    netz::Mailvorgaben vorgaben_;
    std::unique_ptr<systemdienste::Oeffner> vorherOeffner_;
};
