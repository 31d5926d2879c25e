// Pictures of the six tabs with realistic settings, for looking at the layout (not a check):
//   build/test_startup --gtest_also_run_disabled_tests --gtest_filter='*BilderDerReiter*'
// writes grundeinstellungen_<tab>.png into the temporary folder.
#include <QApplication>
#include <QDir>
#include <QPixmap>

#include "datastore/globaldaten.h"
#include "grundeinstellungentest.h"

// Fills memory and the settings file with realistic values, opens the window, selects a row in
// each of the four lists, then saves one picture per tab into the temporary folder; a picture that
// cannot be saved ends the test.
TEST_F(GrundeinstellungenTest, DISABLED_BilderDerReiter) {
    auto& z = zustand();
    LadeGlobaleDaten();
    const char* gruppen[] = {"Kundenpreis", "Händlerpreis", "Großhandelspreis", "Spezialpreis"};
    // The names go into indices 1 to 4; index 0 is left as loaded.
    for (int i = 1; i <= 4; ++i) z.PreisgruppenNamen[std::size_t(i)] = QString::fromUtf8(gruppen[i - 1]);
    setze("Labeldrucker", "Brother QL-700");
    // The dialog layer offers two printers, the second as the default, so the printer boxes show
    // names rather than staying empty.
    dlg().setzeDrucker({QStringLiteral("Brother QL-700"), QStringLiteral("HP LaserJet Pro M404")},
                       QStringLiteral("HP LaserJet Pro M404"));
    setze("WannLagerBuchung", "1");
    setze("BestandsWarnung", "1");
    setze("ShowSpanne", "1");
    setze("BruttoNetto", "1");
    setze("VerzugsZinsSatz", "9,2");
    setze("KassenLadenComPort", "3");
    setze("BC_IBAN", "AT61 1904 3002 3457 3201");
    setze("BC_BIC", "BKAUATWW");
    setze("BC_Empfaenger", "Gruber Haustechnik GmbH");
    setze("maxlist", "3000");
    setze("PayPalEmail", "zahlung@gruber-haustechnik.at");
    setze("PayPalBackLink", "https://www.gruber-haustechnik.at/danke");
    setze("IndividuelleLinks1", "https://www.wko.at");
    setze("IndividuelleLinks2", "https://finanzonline.bmf.gv.at");
    setze("IndividuelleLinks5", "https://www.post.at/sv/sendungssuche");
    setze("GlobalUser", "Tessmoor");
    EmailkontoSatz& k = z.Emailkonto;
    setze("IhrName", "Gruber Haustechnik GmbH");
    setze("Email", "office@gruber-haustechnik.at");
    setze("Antwortadresse", "office@gruber-haustechnik.at");
    setze("smtp", "smtp.gruber-haustechnik.at");
    setze("pop3", "pop.gruber-haustechnik.at");
    setze("Benutzername", "office");
    // The flags here and below are written with a leading space, the form the other window tests
    // also use for "Bee_ativiert".
    setze("smtpAuth", " 1");
    setze("smtpBenutzername", "office@gruber-haustechnik.at");
    setze("smtpKennwort", "geheim");
    setze("smtpKennwortspeichern", " 1");
    setze("Bee_ativiert", " 1");
    setze("Bee_SSL", " 1");
    setze("Bee_Authentication", " 2");
    setze("Bee_Port", "587");
    (void)k;
    oeffne();
    fenster()->resize(fenster()->size());
    // Set in memory after the window opened; this test never saves, so nothing of it reaches a
    // file.
    z.GeladeneTextbausteine[4] = {QStringLiteral("AL_Ausfuhr"),
                                  QStringLiteral("Steuerfreie Ausfuhrlieferung gemäß § 7 UStG.")};
    // A clicked row fills and enables its list's edit boxes, which stay disabled while no row is
    // chosen, so the pictures show filled fields.
    klicke("ListView1", 1);
    klicke("ListView2", 2);
    klicke("ListView3", 2);
    klicke("ListView4", 1);
    auto* reiter = c<QTabWidget>("SSTab1");
    // One name per tab in tab order; the loop indexes this array up to reiter->count(), so it
    // holds a name for each of the six tabs.
    const QString namen[] = {"nummernkreise", "nebenleistungen", "zahlungsbedingungen",
                             "textbausteine", "lager",           "formular_email"};
    for (int i = 0; i < reiter->count(); ++i) {
        reiter->setCurrentIndex(i);
        if (i == 1) klicke("ListView2", 2);
        if (i == 2) klicke("ListView3", 2);
        // For example, tab 2 gives grundeinstellungen_zahlungsbedingungen.png.
        const QString pfad = QDir::temp().filePath(QStringLiteral("grundeinstellungen_%1.png").arg(namen[i]));
        ASSERT_TRUE(fenster()->grab().save(pfad)) << pfad.toStdString();
    }
    // The port hint without secure sending: its longer text.
    c<QCheckBox>("Check_ssl")->click();
    // Lets the window handle the events from the click before the window is grabbed.
    QApplication::processEvents();
    ASSERT_TRUE(
        fenster()->grab().save(QDir::temp().filePath(QStringLiteral("grundeinstellungen_ohne_ssl.png"))));
}
