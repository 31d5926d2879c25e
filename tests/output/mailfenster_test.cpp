// The mail-link dialog and the e-mail log window through their controls, and the openers of the output.
#include <QCheckBox>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QToolButton>

#include <functional>

#include "core/einstellungsspeicher.h"
#include "core/fenster.h"
#include "datastore/emaillog.h"
#include "output/ausgabetest.h"
#include "output/belegmail.h"
#include "output/fenster_installieren.h"
#include "output/zavevoz_email_anhang.h"
#include "output/zavevoz_emaillogfile.h"
#include "support/fiskaldienst.h"

namespace {

class Mailfenster : public AusgabeTest {
  protected:
    void TearDown() override {
        Zavevoz_Email_Anhang::entlade();
        Zavevoz_Emaillogfile::entlade();
        AusgabeTest::TearDown();
    }
    // Shows the window through its opener and acts on it once it is visible; closes it when the action
    // leaves it open.
    template <class Fenster>
    void imFenster(Oeffner<void()>& oeffner, const std::function<void(Fenster*)>& handlung) {
        auto* f = Fenster::instanz();
        Fensterbediener b(f, [&](int nr) {
            if (nr != 1) return;
            handlung(f);
            if (f->isVisible()) f->reject();
        });
        oeffner();
    }
    static void enter(QWidget* w) {
        QKeyEvent druck(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
        QKeyEvent los(QEvent::KeyRelease, Qt::Key_Return, Qt::NoModifier);
        QCoreApplication::sendEvent(w, &druck);
        QCoreApplication::sendEvent(w, &los);
    }
    static QString bcc() {
        return LeseEinstellung(AnwendungZavevoz, AbschnittDeduziz, QStringLiteral("Bcc"), QString());
    }
};

}  // namespace

TEST_F(Mailfenster, OeffnerSindInstalliert) {
    InstalliereAusgabeFenster();
    for (bool da :
         {OeffneDruckform().installiert(), OeffneEmaillog().installiert(), OeffneMaillink().installiert(),
          SendeBelegmail().installiert(), SendeTestmail().installiert()})
        EXPECT_TRUE(da);
}

TEST_F(Mailfenster, MaillinkMitKopieUndBlindkopie) {
    InstalliereAusgabeFenster();
    auto& z = zustand();
    z.GeladeneKunden[Programmzustand::Arbeitskunde].email = QStringLiteral("k@f.at");
    imFenster<Zavevoz_Email_Anhang>(OeffneMaillink(), [](Zavevoz_Email_Anhang* d) {
        EXPECT_EQ(d->windowTitle(), QString::fromUtf16(u"Email Anhang auswählen"));
        EXPECT_EQ(d->findChild<QLineEdit*>("Text4")->text(), "k@f.at");
        EXPECT_FALSE(d->findChild<QCheckBox*>("Check2")->isChecked());
        d->findChild<QLineEdit*>("Text1")->setText("c@f.at");
        d->findChild<QLineEdit*>("Text2")->setText("b@f.at");
        d->findChild<QCheckBox*>("Check2")->setChecked(true);
        d->findChild<QPushButton*>("Command10")->click();
    });
    EXPECT_EQ(z.MailtoLink, "mailto:k@f.at?cc=c@f.at&bcc=b@f.at");
    EXPECT_EQ(bcc(), "b@f.at");

    // Remembered, also when cancelled; no link then, not even the earlier one.
    imFenster<Zavevoz_Email_Anhang>(OeffneMaillink(), [](Zavevoz_Email_Anhang* d) {
        EXPECT_EQ(d->findChild<QLineEdit*>("Text2")->text(), "b@f.at");
        EXPECT_TRUE(d->findChild<QCheckBox*>("Check2")->isChecked());
        d->findChild<QPushButton*>("Command1")->click();
    });
    EXPECT_TRUE(z.MailtoLink.isEmpty());
    EXPECT_EQ(bcc(), "b@f.at");

    // Unticked: the blind copy is forgotten; a customer without an address gives "mailto:".
    z.GeladeneKunden[Programmzustand::Arbeitskunde].email.clear();
    imFenster<Zavevoz_Email_Anhang>(OeffneMaillink(), [](Zavevoz_Email_Anhang* d) {
        d->findChild<QCheckBox*>("Check2")->setChecked(false);
        d->findChild<QPushButton*>("Command10")->click();
    });
    EXPECT_EQ(z.MailtoLink, "mailto:?bcc=b@f.at");
    EXPECT_TRUE(bcc().isEmpty());
}

// A blind copy another workstation stored while the window was open stays on every way out when the user did
// not change it here ("merken" ticked as shown, the box as shown); one the user changed is stored.
TEST_F(Mailfenster, BlindkopieVonAnderswoBleibt) {
    InstalliereAusgabeFenster();
    const auto setzeBcc = [](const QString& wert) {
        SchreibeEinstellung(AnwendungZavevoz, AbschnittDeduziz, QStringLiteral("Bcc"), wert);
    };
    for (const char* knopf : {"Command1", "Command10", ""}) {
        SCOPED_TRACE(knopf);
        setzeBcc("archiv@f.at");
        imFenster<Zavevoz_Email_Anhang>(OeffneMaillink(), [&](Zavevoz_Email_Anhang* d) {
            setzeBcc("buchhaltung@f.at");
            if (*knopf) d->findChild<QPushButton*>(QString::fromLatin1(knopf))->click();
        });
        EXPECT_EQ(bcc(), "buchhaltung@f.at");
    }
    // Nothing stored, nothing typed: another workstation's blind copy stays too.
    setzeBcc("");
    imFenster<Zavevoz_Email_Anhang>(OeffneMaillink(), [&](Zavevoz_Email_Anhang*) { setzeBcc("neu@f.at"); });
    EXPECT_EQ(bcc(), "neu@f.at");
    // Changed here: stored over what was stored meanwhile.
    imFenster<Zavevoz_Email_Anhang>(OeffneMaillink(), [&](Zavevoz_Email_Anhang* d) {
        setzeBcc("anders@f.at");
        d->findChild<QLineEdit*>("Text2")->setText("meins@f.at");
        d->findChild<QPushButton*>("Command1")->click();
    });
    EXPECT_EQ(bcc(), "meins@f.at");
}

TEST_F(Mailfenster, EmaillogSuchenUndHoechstens50) {
    InstalliereAusgabeFenster();
    auto& z = zustand();
    for (int i = 1; i <= 51; ++i) {
        beleg().auftragsnummer = QStringLiteral("RE%1").arg(3000 + i);
        z.AusgehendeEmail = {};
        z.AusgehendeEmail.email = QStringLiteral("anna@kunde.at");
        z.AusgehendeEmail.betreff = QStringLiteral("Rechnung %1").arg(3000 + i);
        if (i == 9) z.AusgehendeEmail.bcc = QStringLiteral("nur-blind@firma.at");
        z.AusgehendeEmail.inhalt = QStringLiteral("<p>Guten Tag</p>");
        SchreibeEmailLog();
    }

    // Opened by the order editor for one document.
    z.EmaillogZavevozsnummer = QStringLiteral("RE3009");
    imFenster<Zavevoz_Emaillogfile>(OeffneEmaillog(), [&](Zavevoz_Emaillogfile* d) {
        EXPECT_EQ(d->findChild<QLineEdit*>("Text49")->text(), "RE3009");
        const QString text = d->ergebnis();
        EXPECT_TRUE(text.contains("Zavevozsnummer: RE3009\nKundennummer: 10001\n")) << text.toStdString();
        EXPECT_TRUE(text.contains("BCC: nur-blind@firma.at"));
        EXPECT_EQ(text.count("Datum: "), 1);

        // Two characters do nothing; three search.
        auto* volltext = d->findChild<QLineEdit*>("Text2");
        volltext->setText("zz");
        enter(volltext);
        EXPECT_EQ(d->ergebnis(), text);
        volltext->setText("zzz");
        enter(volltext);
        EXPECT_EQ(d->ergebnis(), "Keine Emails anhand Ihrer Suchparameter gefunden.");
        volltext->setText("NUR-BLIND");
        enter(volltext);
        EXPECT_TRUE(d->ergebnis().contains("RE3009"));

        // 51 mails of the customer: the 50 newest shown, then the hint.
        dlg().erwarteMeldung(
            dialoge::Antwort::OK,
            QStringLiteral("Es wurden über 50 passende Emails gefunden - gezeigt werden die 50 "
                           "neuesten. Grenzen Sie Ihre Suche"));
        auto* kunde = d->findChild<QLineEdit*>("Text1");
        kunde->setText("10001");
        enter(kunde);
        EXPECT_EQ(d->ergebnis().count("Datum: "), 50);
        EXPECT_EQ(d->ergebnis().count(QString(102, u'*')), 50);
        EXPECT_EQ(dlg().aufrufe(SkriptDialoge::Art::Meldung).back().titel, "Zu viele Treffer");
        // The release of the Enter that closed the message reaches the box: no search, no message again.
        const auto meldungen = dlg().aufrufe(SkriptDialoge::Art::Meldung).size();
        QKeyEvent los(QEvent::KeyRelease, Qt::Key_Return, Qt::NoModifier);
        QCoreApplication::sendEvent(kunde, &los);
        EXPECT_EQ(dlg().aufrufe(SkriptDialoge::Art::Meldung).size(), meldungen);
    });

    // The customer pick: its answer is searched, the caller's customer stays selected.
    z.EmaillogZavevozsnummer.clear();
    z.GewaehlteKundennummer = QStringLiteral("55555");
    OeffnerErsatz wahl(OeffneKundenauswahl(),
                       [] { zustand().GewaehlteKundennummer = QStringLiteral("777"); });
    imFenster<Zavevoz_Emaillogfile>(OeffneEmaillog(), [&](Zavevoz_Emaillogfile* d) {
        EXPECT_TRUE(d->ergebnis().isEmpty()) << "nothing handed over, nothing searched";
        d->findChild<QToolButton*>("Command7")->click();
        EXPECT_EQ(d->findChild<QLineEdit*>("Text1")->text(), "777");
        EXPECT_EQ(d->ergebnis(), "Keine Emails anhand Ihrer Suchparameter gefunden.");
    });
    EXPECT_EQ(z.GewaehlteKundennummer, "55555");
}
