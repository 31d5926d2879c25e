/*
 * Tests the program start through the StartTest fixture. Each test first sets up settings, files
 * in the program and data folders, and queued dialog answers. It then calls starte() and checks
 * the exit code, the recorded dialogs, the state captured when the main form appears, and the
 * files left behind. The cases are a first start, the system password (hashed and plain), an
 * unreachable or missing data folder, the start signature against a local fiscal service, a second
 * instance, differing program versions, and several start settings. One plain test checks
 * PasswortHash and PasswortPasst directly.
 */
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QPushButton>
#include <QRegularExpression>
#include <QTemporaryDir>

#include "core/einstellungsspeicher.h"
#include "core/fenster.h"
#include "core/passwort.h"
#include "core/programmzustand.h"
#include "core/prozessende.h"
#include "datastore/datenbankdateien.h"
#include "platform/system.h"
#include "register/efsta.h"
#include "register/frm_efrneustart.h"
#include "register/frm_efstaclient.h"
#include "register/registerdienst.h"
#include "register/zavevoz_sicherheitseinrichtungausgefallen.h"
#include "startfixture.h"
#include "startup/start.h"
#include "support/fiskaldienst.h"
#include "support/fixture.h"

TEST_F(StartTest, ErsterStartOhneEinstellungen) {
    // A data file of the document store made by an earlier run without key.
    zustand().Datenpfad = programmordner();
    ErstelleZavevozDatenbank();
    datenbank::KopiereDatenbank(Datenbankpfad(Dateien::Zavevoz), zustand().Datenbankschluessel,
                                programmordner() + "alt.mdb", {});
    // Replaces the keyed file with the copy under the original name, so the start meets an
    // unencrypted Zavevoz file and must encrypt it, as checked further down.
    QFile::remove(Datenbankpfad(Dateien::Zavevoz));
    QFile::rename(programmordner() + "alt.mdb", programmordner() + Dateien::Zavevoz);
    QDir(programmordner()).mkdir("PDF");
    // The three bytes "alt" are written here so that the loop below proves the start empties the
    // existing PDF marker and does not merely keep it.
    schreibeDatei(programmordner() + "PDF/x.dat", "alt");

    EXPECT_EQ(starte(), 0);
    // No system password is stored, so not even the password prompt may appear.
    EXPECT_TRUE(dlg().aufzeichnung().empty()) << "no password, no message";
    ASSERT_TRUE(hauptformGezeigt_);
    // Only valid because the ASSERT above stopped the test if the main form never appeared.
    const Programmzustand& z = *zustandBeiHauptform_;
    EXPECT_EQ(z.MandantKuerzel, "");
    EXPECT_EQ(z.Datenpfad, programmordner());
    EXPECT_EQ(lies("programmverzeichnis"), programmordner());
    EXPECT_TRUE(verschluesselt(programmordner() + "Zavevoz_Fiscal.mdb", "480526049305"));
    EXPECT_TRUE(verschluesselt(programmordner() + "Zavevoz_Zavevoz.mdb", "480526049305"));
    EXPECT_TRUE(QFileInfo(programmordner() + "Zavevoz_Lagerbewegungen.mdb").isFile());
    EXPECT_TRUE(QFileInfo(programmordner() + "Zavevoz_Global.mdb").isFile());
    for (const char* ordner : {"PDF", "SCANS", "WEB", "WEB_BilderBackup"}) {
        const QFileInfo marke(programmordner() + ordner + "/x.dat");
        EXPECT_TRUE(marke.isFile()) << ordner;
        EXPECT_EQ(marke.size(), 0) << ordner;
    }
    // With no Kundengruppe settings, groups 1 to 4 get these default names.
    EXPECT_EQ(z.PreisgruppenNamen[1], "Kundenpreis");
    EXPECT_EQ(z.PreisgruppenNamen[2], "Händlerpreis");
    EXPECT_EQ(z.PreisgruppenNamen[3], "Großhandelspreis");
    EXPECT_EQ(z.PreisgruppenNamen[4], "Spezialpreis");
    EXPECT_EQ(z.ArbeitsplatzKennung, systemdienste::arbeitsplatzKennung());
    EXPECT_EQ(z.Mitarbeitermodus, Falsch);
    EXPECT_EQ(z.EFSTAAktiv, Falsch);
    EXPECT_EQ(z.FreifeldNamen[1], "Freifeld 1");
    // EFSTA is off, so the client window must stay hidden.
    EXPECT_FALSE(frm_EFSTAClient::instanz()->isVisible());
}

TEST_F(StartTest, FalschesOderAbgebrochenesSystempasswortBeendet) {
    // Runs twice: once with a wrong answer and once with a cancelled prompt (empty optional). Both
    // must end the start with exit code 1.
    for (const std::optional<QString>& antwort :
         {std::optional<QString>("geheim"), std::optional<QString>()}) {
        // Written again on each pass, since the first failed start must not have changed it. The
        // stored "Geheim" differs from the answer "geheim" only in case.
        SchreibeEinstellung(AnwendungTovik, AbschnittDeduziz, "Systempasswort", "Geheim");
        dlg().erwarteEingabe(antwort, "Bitte geben Sie Ihr Systempasswort ein!");
        dlg().erwarteMeldung(dialoge::Antwort::OK, "Systempasswort falsch!");
        EXPECT_EQ(starte(), 1);
        const auto& aufrufe = dlg().aufzeichnung();
        // The last two dialogs are the hidden password prompt and the critical refusal. Any
        // earlier calls are not checked.
        ASSERT_GE(aufrufe.size(), 2u);
        EXPECT_EQ(aufrufe[aufrufe.size() - 2].titel, "Systempasswort");
        EXPECT_TRUE(aufrufe[aufrufe.size() - 2].verborgen);
        EXPECT_EQ(aufrufe.back().titel, "Zugriff nicht möglich!");
        EXPECT_EQ(aufrufe.back().symbol, dialoge::Symbol::Kritisch);
        EXPECT_FALSE(hauptformGezeigt_);
        EXPECT_EQ(lies("programmverzeichnis"), "<fehlt>") << "nothing written afterwards";
        // The program folder holds only the program file, so nothing was created before the
        // password check.
        EXPECT_EQ(QDir(programmordner()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries),
                  QStringList{Programmdateiname()});
    }
}

TEST_F(StartTest, RichtigesSystempasswortAlsHashOderAusAlterVersion) {
    // The same typed password must open both a stored hash and a plain value left by an older
    // version.
    for (const QString& gespeichert : {PasswortHash("Geheim"), QString("Geheim")}) {
        SchreibeEinstellung(AnwendungTovik, AbschnittDeduziz, "Systempasswort", gespeichert);
        dlg().erwarteEingabe(QString("Geheim"));
        // Reset on each pass so the second start proves its own main form.
        hauptformGezeigt_ = false;
        EXPECT_EQ(starte(), 0);
        EXPECT_TRUE(hauptformGezeigt_);
    }
}

TEST(Passwort, HashUndVergleich) {
    const QString h = PasswortHash("Geheim");
    // The stored text starts with the scheme name and the count 100000, and must not contain the
    // password itself.
    EXPECT_TRUE(h.startsWith("pbkdf2-sha256$100000$"));
    EXPECT_FALSE(h.contains("Geheim"));
    // Two hashes of one password differ, so PasswortPasst must derive the hash again from the
    // stored parts rather than compare strings.
    EXPECT_NE(h, PasswortHash("Geheim")) << "salted";
    EXPECT_TRUE(PasswortPasst("Geheim", h));
    EXPECT_FALSE(PasswortPasst("geheim", h));
    EXPECT_FALSE(PasswortPasst("", h));
    // A stored value without the scheme prefix is compared as plain text, with case.
    EXPECT_TRUE(PasswortPasst("Alt", "Alt"));
    EXPECT_FALSE(PasswortPasst("alt", "Alt"));
    // Empty input never matches, even an empty stored value.
    EXPECT_FALSE(PasswortPasst("", ""));
    // A malformed hash or one with count 0 yields false rather than a match.
    EXPECT_FALSE(PasswortPasst("x", "pbkdf2-sha256$kaputt"));
    EXPECT_FALSE(PasswortPasst("x", "pbkdf2-sha256$0$AAAA$AAAA"));
}

TEST_F(StartTest, DatenordnerOhneProgrammdateiBeendetNachDenFiskalschrittenOhneEtwasAnzulegen) {
    // A folder without the program file is not reachable: no file is made in it. Without its fiscal file the
    // start ends at the fiscal step; with it, the fiscal steps run and the start ends at the reachability
    // test.
    setze("programmverzeichnis", datenordner());
    const QString erwartet = "Kein Zugriff auf die im Ordner " + datenordner() +
                             " möglich!\nÜberprüfen Sie Ihre VPN- oder Netzwerkverbindung.";
    ASSERT_TRUE(QFile::remove(datei(Programmdateiname())));
    dlg().erwarteMeldung(dialoge::Antwort::OK, erwartet);
    EXPECT_EQ(starte(), 1);
    EXPECT_EQ(dlg().aufzeichnung().back().text, erwartet);
    EXPECT_EQ(dlg().aufzeichnung().back().titel, "Tovik Deduziz Rozodovuzudev");
    EXPECT_EQ(dlg().aufzeichnung().back().symbol, dialoge::Symbol::Kritisch);
    EXPECT_TRUE(QDir(datenordner()).isEmpty(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden))
        << QDir(datenordner()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot).join(u", ").toStdString();
    EXPECT_FALSE(hauptformGezeigt_);

    // The program file exists only while the fiscal database is made and is removed again before
    // the start, so the folder is still unreachable.
    schreibeDatei(datei(Programmdateiname()), "marke");
    zustand().Datenpfad = datenordner();
    ErstelleFiscalDatenbank();
    QFile::remove(datei(Programmdateiname()));
    dlg().erwarteMeldung(dialoge::Antwort::OK, erwartet);
    EXPECT_EQ(starte(), 1);
    EXPECT_EQ(dlg().aufzeichnung().back().text, erwartet);
    // Checked against the fixed key, to show that the fiscal steps ran before the reachability
    // test.
    EXPECT_TRUE(verschluesselt(datei("Zavevoz_Fiscal.mdb"), "480526049305")) << "the fiscal steps ran";
    for (const char* spaeter : {"PDF", "Zavevoz_Global.mdb", "Zavevoz_Lagerbewegungen.mdb"})
        EXPECT_FALSE(QFileInfo::exists(datei(spaeter))) << spaeter;
    EXPECT_FALSE(hauptformGezeigt_);

    // A stored folder without its separator is joined with one.
    setze("programmverzeichnis", QDir::toNativeSeparators(QFileInfo(datenordner()).absolutePath()));
    schreibeDatei(datei(Programmdateiname()), "marke");
    EXPECT_EQ(starte(), 0);
    EXPECT_EQ(zustandBeiHauptform_->Datenpfad, datenordner());
}

TEST_F(StartTest, FehlenderDatenordnerWirdGemeldetStattAbzubrechen) {
    // The data folder's path ends in a separator, so this names a subfolder that does not exist.
    const QString fehlt = datenordner() + "gibt_es_nicht" + QDir::separator();
    setze("programmverzeichnis", fehlt);
    setze("EFSTA", "1");
    dlg().erwarteMeldung(dialoge::Antwort::OK, "Kein Zugriff auf die im Ordner " + fehlt + " möglich!");
    EXPECT_EQ(starte(), 1);
    // Exactly one dialog appears: even with EFSTA on, the missing folder ends the start before any
    // further message.
    EXPECT_EQ(dlg().aufzeichnung().size(), 1u);
    // The start must not create the missing folder.
    EXPECT_FALSE(QFileInfo::exists(fehlt));
}

TEST_F(StartTest, StartsignaturMitAusgefallenerSicherheitseinrichtung) {
    Fiskaldienst dienst;
    // The first request is answered as failed and the second as signed. The dialog clicked below
    // sits between them.
    dienst.antworte(Fiskaldienst::ausgefallen());
    dienst.antworte(Fiskaldienst::signiert("SIGNIERT", "https://beleg.example/1"));
    setze("EFSTA", "1");
    setze("EFSTA_StartSignatur", "1");
    setze("EFSTA_Host", "127.0.0.1");
    setze("EFSTA_Port", dienst.portText());
    setze("EFSTAKassennummer", "K7");
    // A second apart, so that the transaction numbers differ.
    efstaZeiten().wartenVorNeuerStartsignatur = 3.1;

    auto* dialog = Zavevoz_Sicherheitseinrichtungausgefallen::instanz();
    // Clicks Command1 whenever the failure dialog is shown, which lets the start retry.
    Fensterbediener bediener(dialog, [dialog](int) { dialog->findChild<QPushButton*>("Command1")->click(); });
    EXPECT_EQ(starte(), 0);
    EXPECT_EQ(bediener.anzeigen(), 1);
    // One failed request and one retry after the dialog.
    ASSERT_EQ(dienst.anfragen().size(), 2u);

    QStringList gesendet;
    for (const Fiskaldienst::Anfrage& a : dienst.anfragen()) {
        const QString xml = QString::fromUtf8(a.inhalt);
        // Reads the 19-character timestamp the start put into each message, so the expected text
        // can be rebuilt with that exact time.
        const auto treffer = QRegularExpression("^<Tra><ESR D='([0-9T:-]{19})'").match(xml);
        ASSERT_TRUE(treffer.hasMatch()) << xml.toStdString();
        const QDateTime d = QDateTime::fromString(treffer.captured(1), "yyyy-MM-ddTHH:mm:ss");
        EXPECT_EQ(xml, StartsignaturNachricht(d, "K7"));
        EXPECT_EQ(a.pfad, "/register");
        gesendet << xml;
    }
    // Compares only the text from "TN=" on, which must differ between the two attempts.
    EXPECT_NE(gesendet[0].mid(gesendet[0].indexOf("TN=")), gesendet[1].mid(gesendet[1].indexOf("TN=")));

    const QString log = frm_EFSTAClient::instanz()->LogText();
    const QString neu =
        "Empfangen:\n" +
        QString::fromUtf8(Fiskaldienst::signiert("SIGNIERT", "https://beleg.example/1").inhalt) +
        "\n\nGesendet:\n" + gesendet[1] + "\n\n";
    // The log is newest first: the answer to the retry and its request come before the earlier
    // failed exchange.
    EXPECT_TRUE(log.startsWith(neu)) << log.toStdString();
    EXPECT_TRUE(log.mid(neu.size()).startsWith("Empfangen:\n<TraC><Result RC=\"SIGN\"/>"));
    EXPECT_TRUE(log.contains("Gesendet:\n" + gesendet[0] + "\n\n"));
    // A log line names the host and port the client used.
    EXPECT_TRUE(log.contains(": EFSTA Register: http://127.0.0.1:" + dienst.portText()));
    EXPECT_TRUE(hauptformGezeigt_);
}

TEST_F(StartTest, OhneStartsignaturKeineAnfrage) {
    Fiskaldienst dienst;
    setze("EFSTA_StartSignatur", "1");
    setze("EFSTA_Port", dienst.portText());
    // The service gets no request while registration is off, even with the start signature on.
    EXPECT_EQ(starte(), 0);  // registration off
    setze("EFSTA", "1");
    setze("EFSTA_StartSignatur", "0");
    EXPECT_EQ(starte(), 0);  // start signature off: the zero-receipt check still runs
    EXPECT_TRUE(dienst.anfragen().empty());
}

TEST_F(StartTest, ZweiteInstanzEndetVorJederEinstellung) {
    SchreibeEinstellung(AnwendungTovik, AbschnittDeduziz, "Systempasswort", "Geheim");
    // Takes the single-instance lock in the fixture's lock folder first, so the started program
    // finds it held.
    systemdienste::EinzelInstanz erste(QStringLiteral("zavevoz"), sperren_.path());
    ASSERT_TRUE(erste.erhalten());
    // The second instance ends with 0 but shows nothing. Even the stored password is not asked
    // for, and no setting is written.
    EXPECT_EQ(starte(), 0);
    EXPECT_TRUE(dlg().aufzeichnung().empty());
    EXPECT_EQ(lies("programmverzeichnis"), "<fehlt>");
    EXPECT_FALSE(hauptformGezeigt_);
}

TEST_F(StartTest, VerschiedeneVersionenWarnen) {
    // The literal is split so that the hex escape \x7f cannot take the following letters as
    // further hex digits.
    schreibeDatei(programmdatei(), QByteArray("\x7f"
                                              "ELF\x01ZVZ.Dateiversion:1.2.3.4") +
                                       QByteArray(1, '\0'));
    setze("programmverzeichnis", datenordner());
    schreibeDatei(datei(Programmdateiname()),
                  QByteArray("\x01ZVZ.Dateiversion:1.2.3.5", 25) + QByteArray(1, '\0'));
    dlg().erwarteMeldung(
        dialoge::Antwort::OK,
        "Achtung! Sie verwenden unterschiedliche Programmversionen.\nSie können zwar damit arbeiten, "
        "es wird aber nicht empfohlen.\n\nGestartet: " +
            programmdatei() + " 1.2.3.4\nDatenpfad: " + datei(Programmdateiname()) +
            " 1.2.3.5\n\nBringen Sie beide Dateien auf den aktuellen und identischen Versionsstand!");
    // The warning does not stop the start: exit code 0, and the main form appears.
    EXPECT_EQ(starte(), 0);
    EXPECT_TRUE(hauptformGezeigt_);
}

TEST_F(StartTest, EinstellungenDesStarts) {
    // Blanks only count as unset, so group 2 keeps its default. " Profi " is not trimmed.
    setze("Kundengruppe2", "   ");
    setze("Kundengruppe3", " Profi ");
    setze("pwd", "x");
    setze("Datenbankschluessel", "Schluessel-2");
    setze("EFSTA_AUT", "1");
    SchreibeEinstellung(AnwendungKrematorium, AbschnittKrematorium, "programmverzeichnis",
                        "/opt/krematorium");
    // Taken as it stands: quotes and repeated blanks are kept.
    startumgebung().befehlszeile = QStringLiteral("\"RE  2024-17\" x");
    // Short pauses for the restart window so the test does not wait. They are reset after the
    // start so later tests get the defaults.
    frm_EFRNeustart::pausen() = {0.003, 0.003, 0.003};

    EXPECT_EQ(starte(), 0);
    frm_EFRNeustart::pausen() = {};
    const Programmzustand& z = *zustandBeiHauptform_;
    EXPECT_EQ(z.PreisgruppenNamen[2], "Händlerpreis");
    EXPECT_EQ(z.PreisgruppenNamen[3], " Profi ");
    EXPECT_EQ(z.Mitarbeitermodus, Wahr);
    EXPECT_EQ(z.KrematoriumAnbindung, 1);
    EXPECT_EQ(z.KrematoriumPfad, "/opt/krematorium");
    EXPECT_EQ(z.StartZavevozsnummer, "\"RE  2024-17\" x");
    // The key from the settings replaces the default and is used to encrypt the fiscal file.
    EXPECT_EQ(z.Datenbankschluessel, "Schluessel-2");
    EXPECT_TRUE(verschluesselt(programmordner() + "Zavevoz_Fiscal.mdb", "Schluessel-2"));
    // The restart window ran (no restart command is configured here).
    EXPECT_TRUE(frm_EFRNeustart::instanz()->Label4()->text().startsWith("Fehler: 120 "));

    // Without the crematorium link the command line is ignored.
    SchreibeEinstellung(AnwendungKrematorium, AbschnittKrematorium, "programmverzeichnis", "");
    setze("EFSTA_AUT", "0");
    EXPECT_EQ(starte(), 0);
    EXPECT_EQ(zustandBeiHauptform_->KrematoriumAnbindung, 0);
    EXPECT_EQ(zustandBeiHauptform_->StartZavevozsnummer, "");
}
