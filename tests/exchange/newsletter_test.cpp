/*
 * Tests the newsletter window, which collects customer or buyer e-mail addresses, splits them into
 * groups, drops duplicates and writes one mail draft per group. SetUp replaces the system opener
 * with a recorder, so every draft path handed over to be opened lands in entwuerfe_ and nothing is
 * launched. It also points TMPDIR and XDG_RUNTIME_DIR at a private temporary folder, and TearDown
 * restores both. The window loads on the first element lookup of a test. Tests then click widgets
 * found by object name and check labels, the shared program state from zustand() and the headers
 * of the written .eml drafts.
 */
#include <QApplication>
#include <QCheckBox>
#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QToolButton>

#include <cmath>
#include <utility>
#include <vector>

#include "core/fenster.h"
#include "core/programmzustand.h"
#include "core/steuerelemente.h"
#include "datastore/datenbankdateien.h"
#include "datastore/kunden.h"
#include "exchange/newsletter.h"
#include "exchange/zavevoz_newsletter.h"
#include "platform/system.h"
#include "support/fixture.h"
#include "support/mitternacht.h"
#include "support/zahleneingaben.h"

namespace newslettertest {

class Merker : public systemdienste::Oeffner {
  public:
    explicit Merker(QStringList& ziel) : ziel_(ziel) {}
    bool oeffne(const QString& pfad) override {
        ziel_ << pfad;
        return true;
    }

  private:
    QStringList& ziel_;
};

// The Bcc header of a draft, unfolded: the addresses in order.
QStringList blindkopie(const QString& eml) {
    QFile f(eml);
    // A missing draft yields one marker entry rather than an empty list, so a test expecting no
    // recipients cannot pass on a file that was never written.
    if (!f.open(QIODevice::ReadOnly)) return {QStringLiteral("<fehlt>")};
    // Folded header lines (CRLF followed by a space) are joined back into one line before the text
    // is split at CRLF.
    const QString text = QString::fromUtf8(f.readAll()).replace(QStringLiteral("\r\n "), QStringLiteral(" "));
    // Only the first Bcc line counts. Blanks inside entries are removed and empty pieces from a
    // trailing comma are dropped, so "Bcc: a, b," gives {"a", "b"}.
    for (const QString& zeile : text.split(QStringLiteral("\r\n")))
        if (zeile.startsWith(QLatin1String("Bcc: ")))
            return zeile.mid(5)
                .split(u',', Qt::SkipEmptyParts)
                .replaceInStrings(QStringLiteral(" "), QString());
    return {};
}

// Returns the trimmed value of the first line starting with "name: ". Lines are split at LF only,
// and trimmed() removes the CR. Folded continuations are not joined. A missing file, a missing
// header and an empty header all give an empty string, which is why the To check expects "".
QString kopfzeile(const QString& eml, const QString& name) {
    QFile f(eml);
    if (!f.open(QIODevice::ReadOnly)) return {};
    for (const QByteArray& zeile : f.readAll().split('\n'))
        if (zeile.startsWith(name.toLatin1() + ": "))
            return QString::fromUtf8(zeile.mid(name.size() + 2)).trimmed();
    return {};
}

}  // namespace newslettertest

class NewsletterTest : public ZavevozTest {
  protected:
    // The base SetUp runs first, then the opener is swapped. Each variable's old value is saved
    // before it is overwritten.
    void SetUp() override {
        ZavevozTest::SetUp();
        systemdienste::setzeOeffner(std::make_unique<newslettertest::Merker>(entwuerfe_));
        // A temporary folder of this test's own (the runtime folder comes first where one is set): the drafts
        // of tests running side by side stay apart.
        for (const char* name : {"TMPDIR", "XDG_RUNTIME_DIR"}) {
            // qgetenv returns a null array for an unset variable. TearDown uses that null to unset
            // the variable instead of setting it to an empty string.
            vorige_.emplace_back(name, qgetenv(name));
            qputenv(name, temp_.path().toLocal8Bit());
        }
    }
    // Steps run in reverse order of SetUp: unload the window, drop the recording opener, restore
    // the environment, then the base TearDown.
    void TearDown() override {
        Zavevoz_Newsletter::entlade();
        systemdienste::setzeOeffner(nullptr);
        for (const auto& [name, wert] : vorige_)
            if (wert.isNull())
                qunsetenv(name);
            else
                qputenv(name, wert);
        vorige_.clear();
        ZavevozTest::TearDown();
    }

    // Stores a customer through the regular save path with fixed first name and company. The test
    // fails if the save is not reported as Gespeichert. Customer number, address, turnover and
    // surname vary per call.
    static void kunde(const QString& nummer, const QString& email, double umsatz = 0,
                      const QString& nachname = QStringLiteral("Huber")) {
        KundeSatz k;
        k.kundennummer = nummer;
        k.email = email;
        k.vorname = QStringLiteral("Eva");
        k.nachname = nachname;
        k.firma = QStringLiteral("Huber KG");
        k.gesamtumsatz = umsatz;
        ASSERT_EQ(SpeichereKunde(k, QString(), false), Kundenspeicherung::Gespeichert);
    }

    // Form_Load runs only on the first access in a test, so later lookups do not reset what the
    // test has already changed in the window.
    Zavevoz_Newsletter* fenster() {
        auto* f = Zavevoz_Newsletter::instanz();
        if (!geladen_) {
            f->Form_Load();
            geladen_ = true;
        }
        return f;
    }
    // Looks a widget up by object name. findChild returns null if no child has that name or it is
    // not of type T.
    template <class T = QWidget>
    T* element(const char* name) {
        return fenster()->findChild<T*>(QString::fromLatin1(name));
    }
    QCheckBox* box(const char* name) { return element<QCheckBox>(name); }
    QPushButton* knopf(const char* name) { return element<QPushButton>(name); }
    QString adressfeld() { return element<QPlainTextEdit>("RichTextBox1")->toPlainText(); }
    // Clicks Check3 rather than setting it. This turns grouping on only if it was off, so calling
    // this twice in one test turns it off again.
    void gruppenGroesse(const QString& text) {
        box("Check3")->click();
        element<QLineEdit>("Text1")->setText(text);
    }

    QStringList entwuerfe_;

  private:
    bool geladen_ = false;
    // Created with the fixture and removed when the fixture is destroyed, which is after TearDown
    // has restored the environment variables.
    QTemporaryDir temp_;
    std::vector<std::pair<const char*, QByteArray>> vorige_;  // the variables as they were
};

using NewsletterBelege = NewsletterTest;

// Traced cases. The last occurrence of an entry is kept, so "a;b;a;" gives "b; a; ". Comparison is
// case-sensitive. Comma also separates entries. CRLF separates, but a lone LF is removed, joining
// "y" and "z". Quotes and blanks around entries are stripped. Output uses "; " with a trailing
// separator.
TEST(NewsletterDubletten, LetzterGleicherEintragBleibt) {
    struct Fall {
        const char* liste;
        const char* ergebnis;
    };
    for (const Fall& f : {Fall{"a;b;a;", "b; a; "}, Fall{"a, b, a", "b; a; "},
                          Fall{"A@x.at;a@x.at", "A@x.at; a@x.at; "}, Fall{"x\r\ny\nz", "x; yz; "},
                          Fall{" 'q' ;\"r\";; ;", "q; r; "}, Fall{"", ""}, Fall{"a;;a;", "a; "}}) {
        EXPECT_EQ(newsletter::EntferneDubletten(QString::fromUtf8(f.liste)), QString::fromUtf8(f.ergebnis))
            << f.liste;
    }
    QStringList meldungen;
    // The callback receives progress messages. The last one counts all four pieces of "a;;b;a;",
    // including the empty entry and the repeated "a".
    newsletter::EntferneDubletten(QStringLiteral("a;;b;a;"), [&](const QString& t) { meldungen << t; });
    EXPECT_EQ(meldungen.last(), "Anzahl Datensätze: 4") << "duplicates and empty entries count";
}

TEST_F(NewsletterTest, FensterBeimOeffnen) {
    auto* jahr = element<Kombinationsfeld>("Combo_Jahr");
    const int heute = QDate::currentDate().year();
    // Eleven years from ten years ago up to this year, followed by "alle", which is also
    // preselected.
    ASSERT_EQ(jahr->count(), 12);
    EXPECT_EQ(jahr->itemText(0), QString::number(heute - 10));
    EXPECT_EQ(jahr->itemText(10), QString::number(heute));
    EXPECT_EQ(jahr->itemText(11), "alle");
    EXPECT_EQ(jahr->text(), "alle");
    EXPECT_TRUE(box("Check5")->isChecked());
    EXPECT_FALSE(box("Check2")->isChecked());
    EXPECT_FALSE(knopf("Command2")->isEnabled());
    EXPECT_EQ(element<QLabel>("Label2")->text(), "Anzahl an Adressen: 0");

    // The two lists exclude each other, whichever box is clicked.
    box("Check2")->click();
    // Checking Check2 clears Check5. Checking Check5 clears Check2. Unchecking Check5 checks
    // Check2, so exactly one list stays selected.
    EXPECT_FALSE(box("Check5")->isChecked());
    box("Check5")->click();
    EXPECT_FALSE(box("Check2")->isChecked());
    box("Check5")->click();
    EXPECT_TRUE(box("Check2")->isChecked());
}

TEST_F(NewsletterTest, GruppenZuDreiUndDreiEntwuerfe) {
    // Seven customers with addresses. Customer 8 has none and must not appear anywhere, so the
    // count is 7.
    for (int i = 1; i <= 7; ++i) kunde(QString::number(i), QStringLiteral("k%1@shop.at").arg(i));
    kunde(QStringLiteral("8"), QString());
    gruppenGroesse(QStringLiteral("3"));
    knopf("Command3")->click();

    const auto& z = zustand();
    // With a size of 3 the seven addresses fill groups of 3, 3 and 1. The fourth slot stays empty,
    // and the ungrouped list Adressliste is left empty.
    EXPECT_EQ(z.Adressgruppen[0], "k1@shop.at;k2@shop.at;k3@shop.at;");
    EXPECT_EQ(z.Adressgruppen[1], "k4@shop.at;k5@shop.at;k6@shop.at;");
    EXPECT_EQ(z.Adressgruppen[2], "k7@shop.at;");
    EXPECT_EQ(z.Adressgruppen[3], "");
    EXPECT_EQ(z.Adressliste, "");
    EXPECT_EQ(z.AnzahlAdressen, 7);
    // The address box shows each group in "; " form, with a blank line between groups.
    EXPECT_EQ(adressfeld(),
              "k1@shop.at; k2@shop.at; k3@shop.at; \n\nk4@shop.at; k5@shop.at; k6@shop.at; \n\n"
              "k7@shop.at; ");
    EXPECT_EQ(element<QLabel>("Label2")->text(), "Anzahl an Emails (inkl. Dubletten): 7");
    EXPECT_EQ(element<QLabel>("Label4")->text(), "Newsletter aus Kundenstamm ");
    ASSERT_TRUE(knopf("Command2")->isEnabled());

    // Mailing writes one draft per non-empty group, three here. Each draft puts its addresses in
    // Bcc, leaves To empty and is marked X-Unsent.
    knopf("Command2")->click();
    ASSERT_EQ(entwuerfe_.size(), 3);
    EXPECT_EQ(newslettertest::blindkopie(entwuerfe_[0]),
              (QStringList{"k1@shop.at", "k2@shop.at", "k3@shop.at"}));
    EXPECT_EQ(newslettertest::blindkopie(entwuerfe_[2]), QStringList{"k7@shop.at"});
    EXPECT_EQ(newslettertest::kopfzeile(entwuerfe_[0], QStringLiteral("Subject")),
              "Newsletter " + QDate::currentDate().toString(QStringLiteral("MM-dd-yyyy")));
    EXPECT_EQ(newslettertest::kopfzeile(entwuerfe_[0], QStringLiteral("X-Unsent")), "1");
    EXPECT_EQ(newslettertest::kopfzeile(entwuerfe_[0], QStringLiteral("To")), "");
    // After mailing, each group is stored in the de-duplicated "; " form. Label2 then holds the
    // last progress message, from the final group of one address.
    EXPECT_EQ(z.Adressgruppen[0], "k1@shop.at; k2@shop.at; k3@shop.at; ");
    EXPECT_EQ(element<QLabel>("Label2")->text(), "Anzahl Datensätze: 1");
}

// Three drafts made while the clock passes midnight between any two readings: their names and subjects are
// of one day.
TEST_F(NewsletterTest, EntwuerfeUeberMitternachtSindEinTag) {
    for (int i = 1; i <= 7; ++i) kunde(QString::number(i), QStringLiteral("k%1@shop.at").arg(i));
    gruppenGroesse(QStringLiteral("3"));
    knopf("Command3")->click();
    Mitternachtsuhr uhr;
    // Only readings taken after this point belong to the drafts. tageAb must find one single day
    // across all file names and subjects.
    const int start = uhr.lesungen();
    knopf("Command2")->click();
    ASSERT_EQ(entwuerfe_.size(), 3);
    QStringList texte;
    for (const QString& e : entwuerfe_)
        texte << QFileInfo(e).fileName() << newslettertest::kopfzeile(e, QStringLiteral("Subject"));
    const std::set<QDate> tage = uhr.tageAb(start, texte);
    EXPECT_EQ(tage.size(), 1u) << texte.join(u'\n').toStdString();
}

TEST_F(NewsletterTest, DoppelteAdresseStehtNurInEinerGruppe) {
    // Two customers of one address, groups of two: the address stands in the Bcc of one draft only.
    kunde(QStringLiteral("1"), QStringLiteral("a@shop.at"));
    kunde(QStringLiteral("2"), QStringLiteral("b@shop.at"));
    // Groups of two are {a, b} and {a, c}. The second draft must carry only c, so an address
    // already mailed in an earlier group is left out of later ones. The count label still counts
    // both a's.
    kunde(QStringLiteral("3"), QStringLiteral("a@shop.at"));
    kunde(QStringLiteral("4"), QStringLiteral("c@shop.at"));
    gruppenGroesse(QStringLiteral("2"));
    knopf("Command3")->click();
    EXPECT_EQ(element<QLabel>("Label2")->text(), "Anzahl an Emails (inkl. Dubletten): 4");
    knopf("Command2")->click();
    ASSERT_EQ(entwuerfe_.size(), 2);
    EXPECT_EQ(newslettertest::blindkopie(entwuerfe_[0]), (QStringList{"a@shop.at", "b@shop.at"}));
    EXPECT_EQ(newslettertest::blindkopie(entwuerfe_[1]), QStringList{"c@shop.at"});
}

TEST_F(NewsletterTest, GruppengroesseNullUndUngueltig) {
    for (int i = 1; i <= 4; ++i) kunde(QString::number(i), QStringLiteral("k%1@shop.at").arg(i));
    // A size of 0 puts every address into the first group.
    gruppenGroesse(QStringLiteral("0"));
    knopf("Command3")->click();
    EXPECT_EQ(zustand().Adressgruppen[0], "k1@shop.at;k2@shop.at;k3@shop.at;k4@shop.at;");
    EXPECT_EQ(zustand().Adressgruppen[1], "");

    // A non-numeric size is refused with a message, and the earlier collection stays untouched
    // (still 4 addresses).
    element<QLineEdit>("Text1")->setText(QStringLiteral("drei"));
    dlg().erwarteMeldung(dialoge::Antwort::OK, "als ganze Zahl");
    knopf("Command3")->click();
    EXPECT_EQ(zustand().AnzahlAdressen, 4) << "nothing was collected anew";

    // 101 groups hold at most 101 addresses of one: the run is refused whole.
    for (int i = 5; i <= 102; ++i) kunde(QString::number(i), QStringLiteral("k%1@shop.at").arg(i));
    // 102 addresses at one per group would need 102 groups. The run is refused, the collected
    // state is cleared and mailing stays disabled.
    element<QLineEdit>("Text1")->setText(QStringLiteral("1"));
    dlg().erwarteMeldung(dialoge::Antwort::OK, "passen nicht in 101 Emails");
    knopf("Command3")->click();
    EXPECT_EQ(zustand().AnzahlAdressen, 0);
    EXPECT_EQ(zustand().Adressgruppen[0], "");
    EXPECT_FALSE(knopf("Command2")->isEnabled());
}

TEST_F(NewsletterTest, FehlerhafteAdressenEinmalGemeldetUndTrotzdemGesammelt) {
    // "max" has no "@" and "eva@huber" is also rejected. The message lists each bad address with
    // first name, surname and company on its own line. All four addresses are still collected.
    kunde(QStringLiteral("1"), QStringLiteral("max"), 10, QStringLiteral("Maier"));
    kunde(QStringLiteral("2"), QStringLiteral("eva@huber"), 0);
    kunde(QStringLiteral("3"), QStringLiteral("ok@shop.at"), 5);
    kunde(QStringLiteral("4"), QStringLiteral("ok@shop.at"), 5);
    dlg().erwarteMeldung(dialoge::Antwort::OK,
                         "Folgende Email-Adressen sind nicht korrekt geschrieben:\n\n"
                         "max (Eva Maier Huber KG)\neva@huber (Eva Huber Huber KG)\n");
    knopf("Command3")->click();
    EXPECT_EQ(dlg().aufzeichnung().back().titel, "Fehler in Email-Adressen");
    EXPECT_EQ(zustand().Adressliste, "max;eva@huber;ok@shop.at;ok@shop.at;");

    // Only customers with a positive turnover.
    box("Check1")->click();
    dlg().erwarteMeldung(dialoge::Antwort::OK, "max (Eva Maier Huber KG)\n");
    knopf("Command3")->click();
    EXPECT_EQ(zustand().Adressliste, "max;ok@shop.at;ok@shop.at;");
    EXPECT_EQ(element<QLabel>("Label4")->text(), "Newsletter aus Kundenstamm (mit +Umsatz)");

    // Duplicates go before the draft; the address without "@" is mailed all the same.
    knopf("Command2")->click();
    ASSERT_EQ(entwuerfe_.size(), 1);
    EXPECT_EQ(newslettertest::blindkopie(entwuerfe_[0]), (QStringList{"max", "ok@shop.at"}));
    EXPECT_EQ(zustand().Adressliste, "max; ok@shop.at; ");
}

TEST_F(NewsletterTest, OhneAdressenEinLeererEntwurf) {
    // Collecting with no customers still enables mailing. The one draft then has no recipients and
    // lies in the draft folder.
    knopf("Command3")->click();
    knopf("Command2")->click();
    ASSERT_EQ(entwuerfe_.size(), 1);
    EXPECT_TRUE(newslettertest::blindkopie(entwuerfe_[0]).isEmpty());
    EXPECT_TRUE(entwuerfe_[0].startsWith(newsletter::Entwurfsordner() + u'/')) << entwuerfe_[0].toStdString();
}

TEST_F(NewsletterTest, AuswahlAenderungSperrtDenMailknopf) {
    knopf("Command3")->click();
    ASSERT_TRUE(knopf("Command2")->isEnabled());
    // Changing the grouping choice invalidates the collected list, so mailing is disabled until
    // Command3 runs again.
    box("Check3")->click();
    EXPECT_FALSE(knopf("Command2")->isEnabled());

    element<QLineEdit>("Text1")->setText(QStringLiteral("5"));
    knopf("Command3")->click();
    ASSERT_TRUE(knopf("Command2")->isEnabled());
    // A key that passes through the box (a Tab that reached it, its release alone) types nothing: the list
    // stays good to mail.
    QKeyEvent tab(QEvent::KeyRelease, Qt::Key_Tab, Qt::NoModifier);
    QApplication::sendEvent(element("Text1"), &tab);
    EXPECT_TRUE(knopf("Command2")->isEnabled());
    // A digit typed there does change the list.
    QKeyEvent druck(QEvent::KeyPress, Qt::Key_1, Qt::NoModifier, QStringLiteral("1"));
    QApplication::sendEvent(element("Text1"), &druck);
    QKeyEvent los(QEvent::KeyRelease, Qt::Key_1, Qt::NoModifier, QStringLiteral("1"));
    QApplication::sendEvent(element("Text1"), &los);
    EXPECT_FALSE(knopf("Command2")->isEnabled());

    // Ticking another list alone does not.
    box("Check3")->click();
    knopf("Command3")->click();
    // With the list just collected, ticking the turnover filter leaves Command2 enabled.
    box("Check1")->click();
    EXPECT_TRUE(knopf("Command2")->isEnabled());

    // The article picker: a pick chooses the buyer list, a cancel the customer list.
    QString antwort = QStringLiteral("4711");
    qint16 offen = 0;
    // The replaced picker records ArtikelauswahlOffen while it runs and sets the chosen number
    // from antwort. Clearing antwort stands for a cancel.
    OeffnerErsatz ersatz(OeffneArtikelauswahl(), [&] {
        offen = zustand().ArtikelauswahlOffen;
        zustand().GewaehlteArtikelnummer = antwort;
    });
    element<QPushButton>("cmd_durchsuchen")->click();
    EXPECT_EQ(offen, 1);
    // The flag is 1 while the picker is open and back to 0 afterwards. A pick selects the buyer
    // list (Check2) and disables mailing.
    EXPECT_EQ(zustand().ArtikelauswahlOffen, 0);
    EXPECT_EQ(element<QLineEdit>("txt_artikel")->text(), "4711");
    EXPECT_TRUE(box("Check2")->isChecked());
    EXPECT_FALSE(knopf("Command2")->isEnabled());
    antwort.clear();
    element<QPushButton>("cmd_durchsuchen")->click();
    EXPECT_EQ(element<QLineEdit>("txt_artikel")->text(), "");
    EXPECT_TRUE(box("Check5")->isChecked());

    element<QLineEdit>("txt_artikel")->setText(QStringLiteral("1"));
    box("Check2")->click();
    // The clear button sets the year to the current one, empties the article and returns to the
    // customer list.
    element<QToolButton>("cmd_loeschen")->click();
    EXPECT_EQ(element<Kombinationsfeld>("Combo_Jahr")->text(), QString::number(QDate::currentDate().year()));
    EXPECT_EQ(element<QLineEdit>("txt_artikel")->text(), "");
    EXPECT_TRUE(box("Check5")->isChecked());
}

// ---------------------------------------------------------------- Buyers of an article

namespace newslettertest {

// Inserts one order row with surname "K" plus the number and an empty company, plus one article
// row per entry with quantity 1. Both rows carry the same type and date. All values are bound as
// query parameters.
void beleg(datenbank::Verbindung& v, const QString& nummer, int art, const QString& datum,
           const QString& email, int preisgruppe, const QStringList& artikel) {
    v.fuehreAus(
        u"INSERT INTO zavevoz (auftragsnummer, art, auftragsdatum, email, preisgruppe, vorname, nachname, "
        u"firma) VALUES (?, ?, ?, ?, ?, 'Eva', ?, '')",
        {nummer, qint64(art), datum, email, qint64(preisgruppe), QStringLiteral("K") + nummer});
    for (const QString& a : artikel)
        v.fuehreAus(
            u"INSERT INTO artikel (auftragsnummer, artikelnummer, auftragsart, auftragsdatum, menge) "
            u"VALUES (?, ?, ?, ?, 1)",
            {nummer, a, qint64(art), datum});
}

}  // namespace newslettertest

TEST_F(NewsletterBelege, KaeuferEinesArtikels) {
    {
        // The connection lives only inside this block, so it is closed before the window queries
        // the same database.
        datenbank::Verbindung v = OeffneOderErstelleDatenbank(Dateien::Zavevoz);
        using newslettertest::beleg;
        beleg(v, QStringLiteral("RE1"), 1, QStringLiteral("2024-03-05T00:00:00"), QStringLiteral("a@x.at"), 0,
              {QStringLiteral("X"), QStringLiteral("Y")});
        // Dates another program wrote in German text count in the year of their day.
        beleg(v, QStringLiteral("RE2"), 1, QStringLiteral("31.12.23 10:00"), QStringLiteral("b@x.at"), 0,
              {QStringLiteral("X")});
        beleg(v, QStringLiteral("RE3"), 1, QStringLiteral("2024-05-01T00:00:00"), QStringLiteral("c@x.at"), 0,
              {QStringLiteral("Y")});
        beleg(v, QStringLiteral("RE4"), 1, QStringLiteral("01.06.2024 09:00:00"), QStringLiteral("a@x.at"), 1,
              {QStringLiteral("x")});
        beleg(v, QStringLiteral("RE5"), 1, QStringLiteral("2024-07-01T00:00:00"), QString(), 0,
              {QStringLiteral("X")});
        beleg(v, QStringLiteral("AN1"), 0, QStringLiteral("2024-03-05T00:00:00"), QStringLiteral("d@x.at"), 0,
              {QStringLiteral("X")});
    }
    element<QLineEdit>("txt_artikel")->setText(QStringLiteral("X"));
    box("Check2")->click();
    element<Kombinationsfeld>("Combo_Jahr")->setzeText(QStringLiteral("2024"));
    // Traced for X in 2024. RE1 matches. RE2 falls in 2023. RE3 has only Y. RE4 matches through
    // lower-case "x". RE5 has no address. AN1 is of type 0 and is not counted.
    knopf("Command3")->click();
    // RE1 and RE4 (the number compares without regard to case, as stored numbers did); a customer with two
    // such invoices is collected twice.
    EXPECT_EQ(zustand().Adressliste, "a@x.at;a@x.at;");
    EXPECT_EQ(element<QLabel>("Label4")->text(), "Newsletter für X aus 2024");

    element<Kombinationsfeld>("Combo_Jahr")->setzeText(QStringLiteral("alle"));
    knopf("Command3")->click();
    // With "alle" the 2023 invoice RE2 joins, in order RE1, RE2, RE4.
    EXPECT_EQ(zustand().Adressliste, "a@x.at;b@x.at;a@x.at;");

    // With Check4 ticked, the same data yields two addresses instead of three.
    box("Check4")->click();
    knopf("Command3")->click();
    EXPECT_EQ(zustand().Adressliste, "a@x.at;b@x.at;");
    EXPECT_EQ(element<QLabel>("Label2")->text(), "Anzahl an Emails (inkl. Dubletten): 2");

    // Typed text reaches the queries only as a value.
    element<QLineEdit>("txt_artikel")->setText(QStringLiteral("X' OR '1'='1"));
    element<Kombinationsfeld>("Combo_Jahr")->setzeText(QStringLiteral("%' OR '1'='1"));
    // Neither text matches any row, so the list is empty, yet the run counts as done and mailing
    // is enabled.
    knopf("Command3")->click();
    EXPECT_EQ(zustand().Adressliste, "");
    EXPECT_TRUE(knopf("Command2")->isEnabled());
}

TEST_F(NewsletterBelege, OhneArtikelNichts) {
    box("Check2")->click();
    // An article of blanks only counts as none: a message, nothing collected, mailing stays
    // disabled.
    element<QLineEdit>("txt_artikel")->setText(QStringLiteral("   "));
    dlg().erwarteMeldung(dialoge::Antwort::OK, "Kein Artikel ausgewählt!");
    knopf("Command3")->click();
    EXPECT_EQ(dlg().aufzeichnung().back().titel, "Kein Artikel");
    EXPECT_FALSE(knopf("Command2")->isEnabled());
}

TEST_F(NewsletterTest, GruppengroesseLiestJedenTextGleich) {
    // The shared inputs as the number of recipients per mail: a whole number from 0 groups by it ("1.000" is
    // a thousand; 0 all in one), anything else is refused as no whole number and nothing is collected.
    for (int i = 1; i <= 4; ++i) kunde(QString::number(i), QStringLiteral("k%1@shop.at").arg(i));
    gruppenGroesse(QStringLiteral("4"));
    for (const Zahleneingabe& e : Zahleneingaben()) {
        SCOPED_TRACE(e.text);
        // Reset before each input so that a refused input shows as 0 rather than as the previous
        // run's count.
        zustand().AnzahlAdressen = 0;
        element<QLineEdit>("Text1")->setText(QString::fromUtf8(e.text));
        // An input is accepted only when it parses to a number with no fractional part and is not
        // negative. Every other entry must raise exactly one "als ganze Zahl" message.
        const bool ganz = e.zahl && *e.zahl == std::trunc(*e.zahl) && *e.zahl >= 0;
        if (!ganz) dlg().erwarteMeldung(dialoge::Antwort::OK, "als ganze Zahl");
        knopf("Command3")->click();
        // Fails if an expected message was not shown, so each refusal must actually be reported.
        EXPECT_TRUE(dlg().alleVerbraucht()) << dlg().offeneErwartungen().toStdString();
        EXPECT_EQ(zustand().AnzahlAdressen, ganz ? 4 : 0);
        if (ganz) {
            EXPECT_EQ(zustand().Adressgruppen[0], "k1@shop.at;k2@shop.at;k3@shop.at;k4@shop.at;");
        }
    }
}
