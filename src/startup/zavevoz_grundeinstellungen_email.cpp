// Tab "Formular/Email" of the basic settings window: the mail account and its test mail, the quick links of
// the main window, the template designer with a placeholder document, and the data reset.
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

#include <exception>
#include <optional>

#include "core/dateiwege.h"
#include "core/eingabeabschluss.h"
#include "core/einstellungsspeicher.h"
#include "core/fenster.h"
#include "core/platzhalterbeleg.h"
#include "core/programmzustand.h"
#include "core/symbole.h"
#include "core/zahlenfeld.h"
#include "datastore/datenbankdateien.h"
#include "platform/dateileser.h"
#include "platform/dialoge.h"
#include "startup/grundeinstellungen_bausteine.h"
#include "startup/zavevoz_grundeinstellungen.h"

namespace {

// Builds a label owned by the given parent whose font is a bold copy of its own. Here it heads
// each section of the mail account grid and spans all three columns.
QLabel* zwischentitel(const QString& text, QWidget* eltern) {
    auto* l = new QLabel(text, eltern);
    QFont f = l->font();
    f.setBold(true);
    l->setFont(f);
    return l;
}

// Object names of the five icon buttons, indexed like the quick-link rows: k = 0..3 are the quick
// links and k = 4 is the shipping-information link. The count must stay equal to the five-step
// loop and to the text18_ and symbolknopf_ arrays it fills.
const char* const symbolknoepfe[5] = {"Command19", "Command20", "Command23", "Command24", "Command9"};

}  // namespace

// The mail account frame sits on the left with stretch 5 against 6 for a right column that stacks
// quick links, designer and reset. Most boxes are bound here to handlers that write into zustand()
// or into the settings store while the user edits. The Lade... methods later fill the boxes
// without running those handlers.
QWidget* Zavevoz_Grundeinstellungen::baueFormularEmail() {
    using namespace grundeinstellungen;
    auto* seite = new QWidget(this);
    auto* raster = new QHBoxLayout(seite);
    raster->setSpacing(8);

    // The mail account: every field writes straight into Emailkonto.
    auto* frame18 =
        rahmen(QStringLiteral("Frame18"),
               QStringLiteral("Email Konto (Einstellung nur auf dem lokalen Rechner gültig)"), seite);
    auto* f18 = new QGridLayout(frame18);
    f18->setVerticalSpacing(3);
    f18->setColumnMinimumWidth(0, 12);
    int zeile = 0;
    // Each call puts a label in column 1 and the box in column 2 of the current row, then advances
    // the row, because zeile is captured by reference. textEdited fires only on user typing, not
    // on setText, so loading never writes back. The member pointer picks the target, e.g.
    // &EmailkontoSatz::pop3 makes typing "mail.x" set Emailkonto.pop3 to "mail.x".
    const auto feld = [&](const char* name, const QString& label, QString EmailkontoSatz::*ziel) {
        QLineEdit* t = textfeld(QString::fromLatin1(name), frame18);
        f18->addWidget(beschriftung(label, t, frame18), zeile, 1);
        f18->addWidget(t, zeile++, 2);
        connect(t, &QLineEdit::textEdited, this,
                [ziel](const QString& text) { zustand().Emailkonto.*ziel = text; });
        return t;
    };
    // Headings span columns 0 to 2; column 0 is only the 12-pixel indent that sets the fields
    // under them apart.
    f18->addWidget(zwischentitel(QStringLiteral("Benutzerinformation"), frame18), zeile++, 0, 1, 3);
    text23_ = feld("Text23", QStringLiteral("Ihr Name:"), &EmailkontoSatz::IhrName);
    text24_ = feld("Text24", QStringLiteral("E-Mail-Adresse:"), &EmailkontoSatz::Email);
    text25_ = feld("Text25", QStringLiteral("Antwortadresse:"), &EmailkontoSatz::Antwortadresse);
    f18->addWidget(zwischentitel(QStringLiteral("Serverinformationen"), frame18), zeile++, 0, 1, 3);
    text26_ = feld("Text26", QStringLiteral("POP3 Server:"), &EmailkontoSatz::pop3);
    text27_ = feld("Text27", QStringLiteral("SMTP Server:"), &EmailkontoSatz::smtp);
    f18->addWidget(zwischentitel(QStringLiteral("Anmeldeinformationen"), frame18), zeile++, 0, 1, 3);
    text28_ = feld("Text28", QStringLiteral("Benutzername:"), &EmailkontoSatz::Benutzername);
    // The password boxes are not built with feld because their handlers also enable or clear the
    // matching "Kennwort speichern" box.
    text29_ = textfeld(QStringLiteral("Text29"), frame18);
    text29_->setEchoMode(QLineEdit::Password);
    f18->addWidget(beschriftung(QStringLiteral("Kennwort:"), text29_, frame18), zeile, 1);
    f18->addWidget(text29_, zeile++, 2);
    check11_ = schalter(QStringLiteral("Check11"), QStringLiteral("Kennwort speichern"), frame18);
    f18->addWidget(check11_, zeile++, 2);
    check12_ = schalter(QStringLiteral("Check12"),
                        QStringLiteral("Der SMTP-Server erfordert Authentifizierung"), frame18);
    f18->addWidget(check12_, zeile++, 1, 1, 2);
    // Built with feld so typing stores smtpBenutzername. Whether it is enabled follows check12_,
    // through Check12_Click and LadeEmailkonto.
    text30_ = feld("Text30", QStringLiteral("Benutzername:"), &EmailkontoSatz::smtpBenutzername);
    text30_->setAccessibleName(QStringLiteral("SMTP Benutzername"));
    text31_ = textfeld(QStringLiteral("Text31"), frame18);
    text31_->setEchoMode(QLineEdit::Password);
    f18->addWidget(beschriftung(QStringLiteral("Kennwort:"), text31_, frame18), zeile, 1);
    f18->addWidget(text31_, zeile++, 2);
    text31_->setAccessibleName(QStringLiteral("SMTP Kennwort"));
    check13_ = schalter(QStringLiteral("Check13"), QStringLiteral("Kennwort speichern"), frame18);
    check13_->setAccessibleName(QStringLiteral("SMTP Kennwort speichern"));
    f18->addWidget(check13_, zeile++, 2);
    checkSsl_ =
        schalter(QStringLiteral("Check_ssl"), QStringLiteral("Secure Versand SSL verwenden"), frame18);
    f18->addWidget(checkSsl_, zeile++, 1, 1, 2);
    ssl_ = new QComboBox(frame18);
    ssl_->setObjectName(QStringLiteral("combobox_ssl"));
    // The item position is what gets stored: uebernimmVerbindung writes the current index into
    // Bee_SSL, so 0 is the regular, 1 the StartTLS and 2 the SSL-port connection. Reordering the
    // items changes the meaning of stored values.
    ssl_->addItems({QStringLiteral("Regular connection (Port 25)"),
                    QStringLiteral("StartTLS connection (Port 587)"),
                    QStringLiteral("SSL port connection (Port 465)")});
    f18->addWidget(beschriftung(QStringLiteral("SSL (Gmail, etc):"), ssl_, frame18), zeile, 1);
    f18->addWidget(ssl_, zeile++, 2);
    authmethod_ = new QComboBox(frame18);
    authmethod_->setObjectName(QStringLiteral("combobox_authmethod"));
    // As with ssl_, the index 0..5 of this list is stored as Bee_Authentication, so the order is
    // part of the stored format.
    authmethod_->addItems({QStringLiteral("Disabled"), QStringLiteral("PLAIN"), QStringLiteral("LOGIN"),
                           QStringLiteral("CRAM-MD5"), QStringLiteral("NTLM (SPA)"), QStringLiteral("MSN")});
    f18->addWidget(beschriftung(QStringLiteral("Authentication:"), authmethod_, frame18), zeile, 1);
    f18->addWidget(authmethod_, zeile++, 2);
    port_ = textfeld(QStringLiteral("Text_portnummer"), frame18);
    port_->setMaximumWidth(80);
    port_->setAccessibleName(QStringLiteral("Port"));
    // Text_portnummer_LostFocus reads and reports the box through ZahlfeldWert and MeldeZahlfeld;
    // its own comment gives this range of 1 to 65535 as the one a port must fall in.
    SetzeZahlbereich(port_, Zahlbereich{1, 65535, 0, QStringLiteral("Portnummern")});
    f18->addWidget(beschriftung(QStringLiteral("Port:"), port_, frame18), zeile, 1);
    f18->addWidget(port_, zeile++, 2);
    // Starts empty; zeigeSslVersand fills it with the text that matches the SSL switch.
    porthinweis_ = hinweis(QString(), frame18);
    porthinweis_->setObjectName(QStringLiteral("lbl_Porthinweis"));
    f18->addWidget(porthinweis_, zeile++, 1, 1, 2);
    auto* test = knopf(QStringLiteral("cmd_Test"), QStringLiteral("Testmail"), frame18);
    testmailStand_ = new QLabel(frame18);
    testmailStand_->setObjectName(QStringLiteral("lbl_Testmail"));
    testmailStand_->setWordWrap(true);
    auto* testzeile = new QHBoxLayout();
    testzeile->addWidget(test);
    testzeile->addWidget(testmailStand_, 1);
    f18->addLayout(testzeile, zeile++, 1, 1, 2);
    // The stretch row after the last used row pushes the content to the top, and column 2 takes
    // the spare width so the fields grow with the window.
    f18->setRowStretch(zeile, 1);
    f18->setColumnStretch(2, 1);
    // Plain textEdited connections, so LadeEmailkonto's setText calls do not run these handlers.
    connect(text29_, &QLineEdit::textEdited, this, [this] { Text29_Change(); });
    connect(text31_, &QLineEdit::textEdited, this, [this] { Text31_Change(); });
    // toggled also fires on programmatic setChecked. So when Text29_Change unticks check11_ after
    // the password is emptied, this handler stores Kennwortspeichern = 0 as well. LadeEmailkonto
    // blocks the signal while loading.
    connect(check11_, &QCheckBox::toggled, this,
            [](bool an) { zustand().Emailkonto.Kennwortspeichern = an ? 1 : 0; });
    connect(check13_, &QCheckBox::toggled, this,
            [](bool an) { zustand().Emailkonto.smtpKennwortspeichern = an ? 1 : 0; });
    connect(check12_, &QCheckBox::toggled, this, [this] { Check12_Click(); });
    // The flag is stored first, then zeigeSslVersand enables or disables the three SSL-only boxes
    // and swaps the hint text.
    connect(checkSsl_, &QCheckBox::toggled, this, [this](bool an) {
        zustand().Emailkonto.Bee_ativiert = an ? 1 : 0;
        zeigeSslVersand();
    });
    // activated fires only on a user choice, not on setCurrentIndex, so loading does not write.
    // Either combo stores both indexes through uebernimmVerbindung.
    connect(ssl_, &QComboBox::activated, this, [this] { uebernimmVerbindung(); });
    connect(authmethod_, &QComboBox::activated, this, [this] { uebernimmVerbindung(); });
    // editingFinished comes on Enter or when focus leaves. The bool result is dropped here;
    // cmd_Test_Click uses it to stop.
    connect(port_, &QLineEdit::editingFinished, this, [this] { Text_portnummer_LostFocus(); });
    connect(test, &QPushButton::clicked, this, [this] { cmd_Test_Click(); });
    raster->addWidget(frame18, 5);

    auto* rechts = new QVBoxLayout();
    raster->addLayout(rechts, 6);

    // Quick links of the main window.
    auto* frame12 =
        rahmen(QStringLiteral("Frame12"), QStringLiteral("Quicklinks (Einstellung nur lokal gültig)"), seite);
    auto* f12 = new QGridLayout(frame12);
    f12->setVerticalSpacing(3);
    f12->addWidget(new QLabel(QStringLiteral("URL für Quicklinks auf der Hauptmaske:"), frame12), 0, 0);
    f12->addWidget(new QLabel(QStringLiteral("Icon:"), frame12), 0, 1, Qt::AlignHCenter);
    // Grid rows: k = 0..3 go to rows 1..4. k = 4 goes to row 6, under its own label in row 5.
    // Example: k = 2 gives r = 3, k = 4 gives r = 6.
    for (int k = 0; k < 5; ++k) {
        QLineEdit* t = textfeld(QStringLiteral("Text18(%1)").arg(k), frame12);
        t->setPlaceholderText(QStringLiteral("https://"));
        t->setAccessibleName(k < 4 ? QStringLiteral("Quicklink %1").arg(k + 1)
                                   : QStringLiteral("URL für Versandinformationen"));
        auto* b = new QToolButton(frame12);
        b->setObjectName(QString::fromLatin1(symbolknoepfe[k]));
        b->setIconSize(QSize(20, 20));
        b->setFixedSize(30, 28);
        b->setAccessibleName(k < 4 ? QStringLiteral("Icon für Quicklink %1").arg(k + 1)
                                   : QStringLiteral("Icon für Versandinformationen"));
        b->setToolTip(QStringLiteral("Icon auswählen"));
        text18_[std::size_t(k)] = t;
        symbolknopf_[std::size_t(k)] = b;
        const int r = k < 4 ? 1 + k : 6;
        f12->addWidget(t, r, 0);
        f12->addWidget(b, r, 1);
        // k is the 0-based widget index. Text18_KeyUp maps it to IndividuelleLinks[k + 1], and
        // Symbolknopf_Click is handed the 1-based k + 1, so both state arrays are used from index
        // 1 to 5.
        connect(t, &QLineEdit::textEdited, this, [this, k] { Text18_KeyUp(k); });
        connect(b, &QToolButton::clicked, this, [this, k] { Symbolknopf_Click(k + 1); });
    }
    f12->addWidget(new QLabel(QStringLiteral("URL für Versandinformationen:"), frame12), 5, 0, 1, 2);
    check8_ = schalter(QStringLiteral("Check8"), QStringLiteral("Embedded"), frame12);
    check8_->setToolTip(QStringLiteral("Adressen im Programm statt im Browser öffnen"));
    f12->addWidget(check8_, 7, 0, 1, 2);
    f12->setColumnStretch(0, 1);
    // The Embedded switch goes straight to the settings store through schreibe, not into
    // zustand(). Its box is filled by LadeOptionen.
    connect(check8_, &QCheckBox::toggled, this, [this](bool an) {
        schreibe(QStringLiteral("Embedded"), an ? QStringLiteral("1") : QStringLiteral("0"));
    });
    rechts->addWidget(frame12);

    // Template designer.
    auto* frame11 = rahmen(QStringLiteral("Frame11"), QStringLiteral("Formulardesigner"), seite);
    auto* f11 = new QVBoxLayout(frame11);
    f11->setSpacing(4);
    auto* command6 = knopf(QStringLiteral("Command6"), QStringLiteral("Formulardesigner starten"), frame11);
    f11->addWidget(command6, 0, Qt::AlignLeft);
    f11->addWidget(
        hinweis(QStringLiteral("Wenn Sie den Formulardesigner von hier aus starten, so werden automatisch "
                               "Platzhalter für Zavevozsdaten eingefügt. "),
                frame11));
    f11->addWidget(
        hinweis(QStringLiteral("Sie können den Formulardesigner aber auch direkt aus dem Druckdialogfeld "
                               "eines Zavevozes starten, dann werden die Daten aus dem Deduziz für die "
                               "Anzeige verwendet."),
                frame11));
    // Command6_Click sets a placeholder document before it opens the designer.
    connect(command6, &QPushButton::clicked, this, [this] { Command6_Click(); });
    rechts->addWidget(frame11);

    // Data reset.
    auto* frame13 = rahmen(QStringLiteral("Frame13"), QStringLiteral("System Reset"), seite);
    auto* f13 = new QGridLayout(frame13);
    f13->setVerticalSpacing(4);
    // The two reset buttons become enabled through Text20_KeyUp once "löschen" is typed here.
    text20_ = textfeld(QStringLiteral("Text20"), frame13);
    text20_->setPlaceholderText(QStringLiteral("zum Freischalten löschen eintippen"));
    f13->addWidget(beschriftung(QStringLiteral("\"löschen\":"), text20_, frame13), 0, 0);
    f13->addWidget(text20_, 0, 1);
    command7_ = knopf(QStringLiteral("Command7"),
                      QStringLiteral("START INITIALISIERUNG nur Buchungen löschen"), frame13);
    command8_ = knopf(QStringLiteral("Command8"),
                      QStringLiteral("TOTALRESET Kompletten Datenbestand löschen"), frame13);
    f13->addWidget(command7_, 1, 0, 1, 2);
    f13->addWidget(command8_, 2, 0, 1, 2);
    f13->setColumnStretch(1, 1);
    // Text20_KeyUp only ever enables the buttons; the reset itself still asks for confirmation in
    // setzeZurueck.
    connect(text20_, &QLineEdit::textEdited, this, [this] { Text20_KeyUp(); });
    connect(command7_, &QPushButton::clicked, this, [this] { Command7_Click(); });
    connect(command8_, &QPushButton::clicked, this, [this] { Command8_Click(); });
    rechts->addWidget(frame13);
    rechts->addStretch(1);
    return seite;
}

// ---------------------------------------------------------------- mail account

// Step 11 of the opening: the fields from Emailkonto.
void Zavevoz_Grundeinstellungen::LadeEmailkonto() {
    // The record is copied, and setText does not emit textEdited, so filling the boxes writes
    // nothing back into Emailkonto.
    const EmailkontoSatz k = zustand().Emailkonto;
    text23_->setText(k.IhrName);
    text24_->setText(k.Email);
    text25_->setText(k.Antwortadresse);
    text26_->setText(k.pop3);
    text27_->setText(k.smtp);
    text28_->setText(k.Benutzername);
    text29_->setText(k.Kennwort);
    text30_->setText(k.smtpBenutzername);
    text31_->setText(k.smtpKennwort);
    port_->setText(k.Bee_Port);
    // An out-of-range stored index shows the first item and leaves the stored number unchanged
    // until the user picks. For example, Bee_SSL = 7 or -1 displays index 0.
    ssl_->setCurrentIndex(k.Bee_SSL >= 0 && k.Bee_SSL < ssl_->count() ? k.Bee_SSL : 0);
    authmethod_->setCurrentIndex(
        k.Bee_Authentication >= 0 && k.Bee_Authentication < authmethod_->count() ? k.Bee_Authentication : 0);
    // Signals are blocked so that loading does not run the toggled handlers, which would rewrite
    // Emailkonto and call Check12_Click or zeigeSslVersand out of order.
    const auto zeige = [](QCheckBox* c, bool an) {
        const QSignalBlocker sperre(c);
        c->setChecked(an);
    };
    zeige(checkSsl_, k.Bee_ativiert == 1);
    zeige(check11_, k.Kennwortspeichern == 1);
    zeige(check12_, k.smtpAuth == 1);
    zeige(check13_, k.smtpKennwortspeichern == 1);
    // The save box stays usable while a password exists or saving is on. Example: Kennwort empty
    // with Kennwortspeichern = 1 keeps it enabled, so the user can still untick it.
    check11_->setEnabled(!k.Kennwort.isEmpty() || k.Kennwortspeichern == 1);
    check13_->setEnabled(!k.smtpKennwort.isEmpty() || k.smtpKennwortspeichern == 1);
    // The SMTP login boxes are usable only when authentication is stored as 1.
    text30_->setEnabled(k.smtpAuth == 1);
    text31_->setEnabled(k.smtpAuth == 1);
    // Called explicitly because checkSsl_'s toggled handler was blocked above.
    zeigeSslVersand();
    // Drops the result of an earlier test mail so it is not shown for freshly loaded values.
    testmailStand_->clear();
}

// Connection, authentication and port are used only by the SSL sending; the plain sending goes to port 25 or
// to the port written after the SMTP server ("mail.firma.at:587"). The boxes keep their values either way.
void Zavevoz_Grundeinstellungen::zeigeSslVersand() {
    // One text serves the hint label, the tooltip and the accessible description, so all three
    // always say the same.
    const bool an = checkSsl_->isChecked();
    ssl_->setEnabled(an);
    authmethod_->setEnabled(an);
    port_->setEnabled(an);
    const QString text =
        an ? QStringLiteral("Der Port gilt für jede Verbindungsart, z. B. 25, 587 (StartTLS) oder 465 (SSL).")
           : QStringLiteral(
                 "Verbindung, Authentication und Port gelten nur mit „Secure Versand SSL "
                 "verwenden“. Ohne diesen Haken geht die Mail über Port 25 oder über den Port, der "
                 "beim SMTP Server nach einem Doppelpunkt steht (z. B. mail.firma.at:587).");
    porthinweis_->setText(text);
    port_->setToolTip(text);
    port_->setAccessibleDescription(text);
}

// Every keystroke stores the password. An empty box unticks check11_, whose toggled handler then
// stores Kennwortspeichern = 0, and disables it so no empty password is kept as saved.
void Zavevoz_Grundeinstellungen::Text29_Change() {
    EmailkontoSatz& k = zustand().Emailkonto;
    k.Kennwort = text29_->text();
    if (!k.Kennwort.isEmpty()) {
        check11_->setEnabled(true);
        return;
    }
    check11_->setChecked(false);
    check11_->setEnabled(false);
}

// Same rule as Text29_Change for the SMTP password and check13_ / smtpKennwortspeichern.
void Zavevoz_Grundeinstellungen::Text31_Change() {
    EmailkontoSatz& k = zustand().Emailkonto;
    k.smtpKennwort = text31_->text();
    if (!k.smtpKennwort.isEmpty()) {
        check13_->setEnabled(true);
        return;
    }
    check13_->setChecked(false);
    check13_->setEnabled(false);
}

// Stores smtpAuth as 1 or 0. Only ticking changes the boxes here: it enables the SMTP user name
// and password; unticking leaves their enabled state as it is in this handler.
void Zavevoz_Grundeinstellungen::Check12_Click() {
    zustand().Emailkonto.smtpAuth = check12_->isChecked() ? 1 : 0;
    if (check12_->isChecked()) {
        text30_->setEnabled(true);
        text31_->setEnabled(true);
    }
}

// Both indexes are written whichever combo changed. The casts to qint16 match the record's fields,
// and the indexes are at most 5.
void Zavevoz_Grundeinstellungen::uebernimmVerbindung() {
    EmailkontoSatz& k = zustand().Emailkonto;
    k.Bee_SSL = qint16(ssl_->currentIndex());
    k.Bee_Authentication = qint16(authmethod_->currentIndex());
}

bool Zavevoz_Grundeinstellungen::Text_portnummer_LostFocus() {
    // Empty or "0": no port of its own. Any other text is a port number 1 to 65535, or it is refused naming
    // the box, which shows the stored port again: no mail goes to a port that is none.
    const QString t = port_->text().trimmed();
    if (t.isEmpty() || t == u"0") {
        port_->clear();
    } else if (const std::optional<double> p = ZahlfeldWert(port_)) {
        // The number goes through qint64 and is written back, so the box and Bee_Port hold a plain
        // integer. Example: "587" is stored as "587".
        port_->setText(QString::number(qint64(*p)));
    } else {
        // The stored port is restored before the report, so a refused text such as "70000" never
        // reaches Bee_Port and the result is false.
        port_->setText(zustand().Emailkonto.Bee_Port);
        MeldeZahlfeld(port_, t);
        return false;
    }
    // Reached for both a cleared box and an accepted number; a cleared box stores an empty port.
    zustand().Emailkonto.Bee_Port = port_->text();
    return true;
}

// Sends "TestMail" to the account's own address with the account as it stands on screen.
void Zavevoz_Grundeinstellungen::cmd_Test_Click() {
    // Combos and port are taken from the screen first, because the other fields already reached
    // Emailkonto on each edit; a refused port ends the test, and MeldeZahlfeld has already told
    // the user why.
    uebernimmVerbindung();
    if (!Text_portnummer_LostFocus()) return;
    // The shared outgoing-mail record is reused, so cc, bcc and the three attachments are emptied
    // to keep leftovers of an earlier mail out of the test.
    EmailNachrichtSatz& m = zustand().AusgehendeEmail;
    m.cc.clear();
    m.bcc.clear();
    m.anhang1.clear();
    m.anhang2.clear();
    m.anhang3.clear();
    m.betreff = QStringLiteral("TestMail Tovik Deduziz");
    // The recipient is the account's own address as shown in text24_.
    m.email = text24_->text();
    m.inhalt = QStringLiteral("TestMail");
    // If sending is not installed, the label says so and nothing is sent.
    if (!SendeTestmail().installiert()) {
        testmailStand_->setText(QStringLiteral("Der Mailversand ist nicht verfügbar."));
        return;
    }
    testmailStand_->setText(QStringLiteral("Testmail wird gesendet …"));
    // The label ends with the outcome of this one send, naming the address on success.
    const bool gesendet = SendeTestmail()();
    testmailStand_->setText(gesendet ? QStringLiteral("Testmail an %1 gesendet.").arg(m.email)
                                     : QStringLiteral("Testmail nicht gesendet."));
}

// ---------------------------------------------------------------- quick links

void Zavevoz_Grundeinstellungen::LadeQuicklinks() {
    const Programmzustand& z = zustand();
    // A copy of the links as loaded is kept in linksGeladen_ before the boxes are filled.
    linksGeladen_ = z.IndividuelleLinks;
    // i runs 1..5 to match the 1-based state arrays; widgets use i - 1. Each button first gets the
    // default web-link icon, so zeigeSymbol only replaces it when a picture loads.
    for (int i = 1; i <= 5; ++i) {
        text18_[std::size_t(i - 1)]->setText(z.IndividuelleLinks[std::size_t(i)]);
        symbolknopf_[std::size_t(i - 1)]->setIcon(KnopfSymbol(Knopfbild::Weblink));
        zeigeSymbol(i);
    }
}

void Zavevoz_Grundeinstellungen::Text18_KeyUp(int k) {
    // k is 0-based, so, for example, typing in the shipping-information box (k = 4) stores
    // IndividuelleLinks[5].
    zustand().IndividuelleLinks[std::size_t(k + 1)] = text18_[std::size_t(k)]->text();
}

// The button shows the picture of its icon file; a file that cannot be loaded leaves the picture.
void Zavevoz_Grundeinstellungen::zeigeSymbol(int i) {
    // i is 1-based. An empty path keeps whatever icon the button already shows.
    const QString datei = zustand().IndividuelleIcons[std::size_t(i)];
    if (datei.isEmpty()) return;
    // Read as a picture only when it is a regular file (a pipe in its place would never end).
    const QPixmap bild = QPixmap::fromImage(dateileser::liesBild(datei, nullptr, QSize(256, 256)));
    // A null pixmap, from a file that is missing or not an image, keeps the current icon.
    if (!bild.isNull()) symbolknopf_[std::size_t(i - 1)]->setIcon(QIcon(bild));
}

void Zavevoz_Grundeinstellungen::Symbolknopf_Click(int i) {
    // The dialog opens in the data folder and shows only images by default, with a fall-back
    // filter for all files.
    dialoge::Dateiwahl w;
    w.titel = QStringLiteral("Icon auswählen");
    w.weg = &dateiweg::Iconauswahl;
    w.ordner = zustand().Datenpfad;
    w.filter = QStringLiteral("Bilder (*.png *.jpg *.jpeg *.bmp *.gif *.ico);;Alle Dateien (*)");
    w.eltern = this;
    const QString datei = dialoge::aktiv().dateiOeffnen(w);
    // A cancelled dialog keeps the icon as it was.
    if (datei.isEmpty()) return;
    // The chosen path is stored in the same 1-based slot i and shown at once.
    zustand().IndividuelleIcons[std::size_t(i)] = datei;
    zeigeSymbol(i);
    // Stored by "Speichern": a change a close asks for.
    Schliessregel::von(this)->geaendert();
}

// ---------------------------------------------------------------- template designer

void Zavevoz_Grundeinstellungen::Command6_Click() {
    // A placeholder document is set up with the current time before the designer opens, so its
    // fields have data to show.
    SetzePlatzhalterbeleg(DatumZeit::jetzt(), true);
    OeffneFormular()();
    // No document stays loaded; the main window rebuilds its list when it is active again.
    zustand().GeladeneAuftraege.leeren();
}

// ---------------------------------------------------------------- data reset

void Zavevoz_Grundeinstellungen::Text20_KeyUp() {
    // toLower makes the match case-insensitive, so "LÖSCHEN" or "Löschen" also unlock both
    // buttons.
    if (text20_->text().toLower() == u"löschen") {
        command7_->setEnabled(true);
        command8_->setEnabled(true);
    }
}

void Zavevoz_Grundeinstellungen::Command7_Click() {
    // Resets only the bookings; the first line of the question names what is lost.
    setzeZurueck(Datenreset::NurBuchungen, QStringLiteral("Sie löschen damit alle Aufträge."));
}

void Zavevoz_Grundeinstellungen::Command8_Click() {
    // Full reset of the whole data stock, with its own warning line.
    setzeZurueck(Datenreset::Komplett,
                 QStringLiteral("Sie löschen damit alle Daten aus dem System (Artikel, Kunden, Aufträge)."));
}

void Zavevoz_Grundeinstellungen::setzeZurueck(Datenreset art, const QString& ersteZeile) {
    const QString titel = QStringLiteral("Hinweis");
    // A station in employee mode deletes nothing without the administrator.
    if (zustand().Mitarbeitermodus != 0 && IstAdminpasswortGesetzt()) {
        const std::optional<QString> pw =
            dialoge::eingabe(QStringLiteral("Bitte Adminpasswort eingeben:"),
                             QStringLiteral("Admin-Passwort erforderlich"), {}, true);
        if (!pw) return;
        if (!PasstAdminpasswort(*pw)) {
            dialoge::meldung(QStringLiteral("Das Adminpasswort ist falsch. Es wurde nichts gelöscht."),
                             dialoge::Knoepfe::OK, dialoge::Symbol::Ausruf,
                             QStringLiteral("Admin-Passwort erforderlich"));
            return;
        }
    }
    // Only the answer Ja goes on; any other answer deletes nothing.
    if (dialoge::meldung(ersteZeile + QStringLiteral("\r\nMöchten Sie dies wirklich machen?"),
                         dialoge::Knoepfe::JaNein, dialoge::Symbol::Kritisch, titel) != dialoge::Antwort::Ja)
        return;
    QStringList geblieben;
    try {
        // A database error is reported and ends the reset before any further message.
        geblieben = LoescheDatenbestand(art);
    } catch (const datenbank::Fehler& f) {
        MeldeDatenbankfehler(f);
        return;
    }
    // Files that could not be deleted are listed one per line, and the window stays on this tab.
    if (!geblieben.isEmpty()) {
        dialoge::meldung(
            QStringLiteral("Folgende Dateien konnten nicht gelöscht werden:\r\n\r\n") +
                geblieben.join(QStringLiteral("\r\n")) +
                QStringLiteral("\r\n\r\nVermutlich werden sie an einem anderen Arbeitsplatz verwendet. "
                               "Schließen Sie das Programm dort und versuchen Sie es erneut."),
            dialoge::Knoepfe::OK, dialoge::Symbol::Kritisch, titel);
        return;
    }
    dialoge::meldung(
        QStringLiteral("Sie müssen nun nur noch die Nummernkreise Ihrer Aufträge auf den Startwert setzen!"),
        dialoge::Knoepfe::OK, dialoge::Symbol::Keins, titel);
    // After success the window returns to its first tab.
    reiter_->setCurrentIndex(0);
}
