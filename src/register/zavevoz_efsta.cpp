/*
 * Edits and stores the settings of the fiscal register connection (host, port, register number,
 * company text and switches), and offers tests and actions against the register's web service.
 * Like the reprint dialog, it is one instance behind a static pointer: Form_Load runs before the
 * modal exec, and the dialog is deleted afterwards. Form_Load copies the stored values into the
 * program state and the controls, then takes two snapshots: stand_ for the cancel check, and
 * einstellungenGeladen_ as the base for writing only changed keys. Checks on leaving a box and
 * pruefeEingaben keep invalid values out, and pruefungLaeuft_ stops their own focus moves from
 * starting further checks. geaendert_ marks the edits after which Ok ends the program.
 */
#include "register/zavevoz_efsta.h"

#include <QApplication>
#include <QCheckBox>
#include <QDateTime>
#include <QDir>
#include <QFocusEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QUrlQuery>
#include <QVBoxLayout>

#include "core/aufzaehlungen.h"
#include "core/datumzeit.h"
#include "core/eingabeabschluss.h"
#include "core/einstellungsgeltung.h"
#include "core/einstellungsspeicher.h"
#include "core/fenster.h"
#include "core/module1.h"
#include "core/ordnerauswahl.h"
#include "core/programmzustand.h"
#include "core/prozessende.h"
#include "datastore/datenbankdateien.h"
#include "platform/dialoge.h"
#include "register/barbeleg.h"
#include "register/barbelegdruck.h"
#include "register/datenerfassungsprotokoll.h"
#include "register/efsta.h"
#include "register/efstaeinstellungen.h"
#include "register/frm_efstaclient.h"

namespace {
namespace konfiguration {

// Used wherever host or port is empty: when loading, when the host box is left empty, and when a
// request or address is built.
const QString Standardhost = QStringLiteral("127.0.0.1");
const QString Standardport = QStringLiteral("5618");

// Reads a key of the Deduziz section of the Zavevoz settings, passing vorgabe on as the fallback.
QString lies(const QString& schluessel, const QString& vorgabe = {}) {
    return LeseEinstellung(AnwendungZavevoz, AbschnittDeduziz, schluessel, vorgabe);
}

// A check box in its stored form, "1" or "0".
QString schalter(const QCheckBox* box) {
    return box->isChecked() ? QStringLiteral("1") : QStringLiteral("0");
}

// Only 1 to 5 digits reach toInt, so the number cannot overflow. Example: "08080" passes as 8080,
// while "0", "65536" and "8080a" fail.
bool istGueltigerPort(const QString& port) {
    static const QRegularExpression ziffern(QStringLiteral("^[0-9]{1,5}$"));
    if (!ziffern.match(port).hasMatch()) return false;
    const int p = port.toInt();
    return p >= 1 && p <= 65535;
}

// A branch and register number is digits only (it names the register in every transaction and address).
bool istGueltigeKassennummer(const QString& nummer) {
    // One to 20 digits, leading zeros allowed. The empty text fails here, but every caller treats
    // an empty box before calling.
    static const QRegularExpression ziffern(QStringLiteral("^[0-9]{1,20}$"));
    return ziffern.match(nummer).hasMatch();
}

// Message texts shared by the focus checks and pruefeEingaben, so both name the rejected value the
// same way.
QString hostmeldung(const QString& host) {
    return QStringLiteral("IP-Adresse '") + host + QStringLiteral("' ist ungültig!");
}
QString portmeldung(const QString& port) {
    return QStringLiteral("Port '") + port +
           QStringLiteral("' ist ungültig! Erlaubt ist eine Zahl von 1 bis 65535.");
}
QString kassennummermeldung(const QString& nummer) {
    return QStringLiteral("Kassennummer '") + nummer +
           QStringLiteral("' ist ungültig! Die Filial- und Kassennummer besteht nur aus Ziffern.");
}

// The company text with Windows line breaks, as it is stored and printed.
QString mitZeilenumbruechen(const QString& text) {
    // Every break form (CR LF, a lone CR, a lone LF) is first made a lone LF, so that an existing
    // CR LF is not doubled when each LF becomes CR LF. Example: "A\rB\nC\r\nD" gives
    // "A\r\nB\r\nC\r\nD".
    QString t = text;
    t.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    t.replace(u'\r', u'\n');
    t.replace(u'\n', QStringLiteral("\r\n"));
    return t;
}

// The one pointer to the dialog, shared by instanz, entlade and ZeigeKonfiguration; it is null
// while no dialog exists.
Zavevoz_EFSTA*& gemeinsam() {
    static Zavevoz_EFSTA* fenster = nullptr;
    return fenster;
}

}  // namespace konfiguration
}  // namespace

// Creates the dialog without a parent on the first call, and returns that same dialog until
// entlade.
Zavevoz_EFSTA* Zavevoz_EFSTA::instanz() {
    if (!konfiguration::gemeinsam()) konfiguration::gemeinsam() = new Zavevoz_EFSTA();
    return konfiguration::gemeinsam();
}

// Deletes the dialog and resets the pointer, so the next opening builds a new one and loads the
// settings again.
void Zavevoz_EFSTA::entlade() {
    delete konfiguration::gemeinsam();
    konfiguration::gemeinsam() = nullptr;
}

// A second opening while the dialog is visible only shows a message. After exec returns by Ok or
// by cancelling, the dialog is deleted.
void Zavevoz_EFSTA::ZeigeKonfiguration() {
    if (konfiguration::gemeinsam() && konfiguration::gemeinsam()->isVisible()) {
        dialoge::meldung(QStringLiteral("Die EFSTA Konfiguration ist bereits geöffnet."));
        return;
    }
    Zavevoz_EFSTA* fenster = instanz();
    fenster->Form_Load();
    fenster->exec();
    entlade();
}

// Builds and wires the widgets; values are loaded by Form_Load.
Zavevoz_EFSTA::Zavevoz_EFSTA(QWidget* eltern) : QDialog(eltern) {
    setObjectName(QStringLiteral("Zavevoz_EFSTA"));
    setWindowTitle(QStringLiteral("Tovik Deduziz EFSTA Konfiguration"));
    setModal(true);
    // What it stores is in force when it closes.
    GiltBeimSchliessen(this);

    // Buttons made here never become the default, so Enter in a box presses none of them.
    auto knopf = [this](const char* name, const QString& text) {
        auto* k = new QPushButton(text, this);
        k->setObjectName(QString::fromLatin1(name));
        k->setAutoDefault(false);
        return k;
    };
    auto schalterbox = [this](const char* name, const QString& text) {
        auto* b = new QCheckBox(text, this);
        b->setObjectName(QString::fromLatin1(name));
        return b;
    };

    // The register's address, number and company text.
    auto* grunddaten = new QGroupBox(QStringLiteral("EFSTA Register Grunddaten"), this);
    grunddaten->setObjectName(QStringLiteral("Frame1"));
    textboxIp_ = new QLineEdit(this);
    textboxIp_->setObjectName(QStringLiteral("Textbox_ip"));
    txtPortnummer_ = new QLineEdit(this);
    txtPortnummer_->setObjectName(QStringLiteral("txt_portnummer"));
    txtPortnummer_->setAccessibleName(QStringLiteral("Port"));
    txtPortnummer_->setMaximumWidth(90);
    textboxKassennummer_ = new QLineEdit(this);
    textboxKassennummer_->setObjectName(QStringLiteral("textbox_Kassennummer"));
    txtFirmierung_ = new QPlainTextEdit(this);
    txtFirmierung_->setObjectName(QStringLiteral("txt_firmierung"));
    txtFirmierung_->setTabChangesFocus(true);
    // Five lines of the font plus a margin, matching the five lines the label asks for. The height
    // limits what is shown, not what can be typed.
    txtFirmierung_->setFixedHeight(txtFirmierung_->fontMetrics().lineSpacing() * 5 + 14);
    lblWebservice_ = new QLabel(this);
    lblWebservice_->setObjectName(QStringLiteral("lbl_Webservice"));
    // Plain text, so the address is shown literally. The label acts as a link: eventFilter opens
    // the /config page on a left click, or on Return, Enter or Space when the label has focus, and
    // Tab can reach it.
    lblWebservice_->setTextFormat(Qt::PlainText);
    lblWebservice_->setStyleSheet(QStringLiteral("color: #0000c0; text-decoration: underline;"));
    lblWebservice_->setCursor(Qt::PointingHandCursor);
    lblWebservice_->setFocusPolicy(Qt::TabFocus);
    lblWebservice_->setAccessibleName(QStringLiteral("EFR Webservice öffnen"));
    lblWebservice_->installEventFilter(this);
    command3_ = knopf("Command3", QStringLiteral("EFR Register prüfen (/state)"));
    command6_ = knopf("Command6", QStringLiteral("EAS-256"));

    auto* ipLabel = new QLabel(QStringLiteral("IP-Adrersse (127.0.0.1) / Port:"), this);
    ipLabel->setBuddy(textboxIp_);
    auto* kasseLabel = new QLabel(QStringLiteral("Filial- und Kassennummer:"), this);
    kasseLabel->setBuddy(textboxKassennummer_);
    auto* firmaLabel = new QLabel(QStringLiteral("Firmierung (max. 5 Zeilen):"), this);
    firmaLabel->setBuddy(txtFirmierung_);
    firmaLabel->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    auto* webLabel = new QLabel(QStringLiteral("EFR Webservice:"), this);
    webLabel->setObjectName(QStringLiteral("Label5"));

    auto* adresse = new QHBoxLayout;
    adresse->addWidget(textboxIp_, 1);
    adresse->addWidget(new QLabel(QStringLiteral(":"), this));
    adresse->addWidget(txtPortnummer_);
    auto* seiten = new QHBoxLayout;
    seiten->addWidget(lblWebservice_, 1);
    seiten->addWidget(command3_);
    seiten->addWidget(command6_);
    auto* g1 = new QGridLayout(grunddaten);
    g1->addWidget(ipLabel, 0, 0);
    g1->addLayout(adresse, 0, 1);
    g1->addWidget(kasseLabel, 1, 0);
    g1->addWidget(textboxKassennummer_, 1, 1);
    g1->addWidget(firmaLabel, 2, 0);
    g1->addWidget(txtFirmierung_, 2, 1);
    g1->addWidget(webLabel, 3, 0);
    g1->addLayout(seiten, 3, 1);
    g1->setColumnStretch(1, 1);

    // The switches and the register's actions.
    auto* einstellungen = new QGroupBox(QStringLiteral("Einstellungen und Funktionsaktivierung"), this);
    einstellungen->setObjectName(QStringLiteral("Frame2"));
    checkboxEFSTAAktiv_ =
        schalterbox("checkbox_EFSTAAktiv", QStringLiteral("EFSTA Fiskalspeicher aktivieren"));
    QFont fett = checkboxEFSTAAktiv_->font();
    fett.setBold(true);
    checkboxEFSTAAktiv_->setFont(fett);
    checkboxBelegerteilungspflicht_ =
        schalterbox("checkbox_Belegerteilungspflicht", QStringLiteral("Belegerteilungspflicht"));
    checkboxEFSTAStatusfenster_ = schalterbox("checkbox_EFSTAStatusfenster",
                                              QStringLiteral("EFSTA Statusfenster anzeigen (debug-Modus)"));
    checkQrcode_ = schalterbox("Check_qrcode", QStringLiteral("QR-Code ausgeben"));
    checkboxSignaturTest_ = schalterbox("Checkbox_SignaturTestbeimProgrammstart",
                                        QStringLiteral("Testsignatur bei jedem Programmstart"));
    checkboxAUT_ = schalterbox("checkbox_AUT", QStringLiteral("AUT"));
    checkboxAUT_->setToolTip(
        QStringLiteral("Der Dienst des EFSTA Registers wird bei jedem Programmstart neu gestartet."));
    command4_ = knopf("Command4", QStringLiteral("Nonfiscal Testsignatur durchführen"));
    command5_ = knopf("Command5", QStringLiteral("Startbeleg / Monatsbeleg / Jahresbeleg drucken"));
    command2_ = knopf("Command2", QStringLiteral("Test QR-Code"));
    auto* g2 = new QGridLayout(einstellungen);
    g2->addWidget(checkboxEFSTAAktiv_, 0, 0);
    g2->addWidget(checkboxBelegerteilungspflicht_, 1, 0);
    g2->addWidget(checkboxEFSTAStatusfenster_, 2, 0);
    g2->addWidget(checkQrcode_, 3, 0);
    g2->addWidget(checkboxSignaturTest_, 4, 0);
    g2->addWidget(checkboxAUT_, 5, 0);
    g2->addWidget(command4_, 0, 1);
    g2->addWidget(command5_, 1, 1);
    g2->addWidget(command2_, 2, 1);
    g2->setColumnStretch(0, 1);
    g2->setRowStretch(6, 1);

    auto* depRahmen = new QGroupBox(QStringLiteral("DEP-Export"), this);
    depRahmen->setObjectName(QStringLiteral("Frame3"));
    btnExportDEP_ =
        knopf("btn_exportDEP", QStringLiteral("Export Datenerfassungsprotokoll im JSON Format (DEP)"));
    auto* g3 = new QHBoxLayout(depRahmen);
    g3->addWidget(btnExportDEP_);
    g3->addStretch(1);

    command1_ = knopf("Command1", QStringLiteral("&Ok"));
    command1_->setMinimumWidth(120);
    auto* unten = new QHBoxLayout;
    unten->addStretch(1);
    unten->addWidget(command1_);

    auto* haupt = new QVBoxLayout(this);
    haupt->addWidget(grunddaten);
    haupt->addWidget(einstellungen);
    haupt->addWidget(depRahmen);
    haupt->addLayout(unten);
    resize(720, sizeHint().height());

    setTabOrder(textboxIp_, txtPortnummer_);
    setTabOrder(txtPortnummer_, textboxKassennummer_);
    setTabOrder(textboxKassennummer_, txtFirmierung_);
    setTabOrder(txtFirmierung_, lblWebservice_);

    // The three boxes are filtered for focus in and focus out, which run the checks in
    // eventFilter.
    for (QLineEdit* box : {textboxIp_, txtPortnummer_, textboxKassennummer_}) box->installEventFilter(this);
    // Editing the host marks a change that needs a restart and refreshes the shown address.
    // Editing the port only refreshes the address.
    connect(textboxIp_, &QLineEdit::textEdited, this, [this] {
        geaendert_ = true;
        aktualisiereWebservice();
    });
    connect(txtPortnummer_, &QLineEdit::textEdited, this, [this] { aktualisiereWebservice(); });
    connect(textboxKassennummer_, &QLineEdit::textEdited, this, [this] { geaendert_ = true; });
    // clicked fires only on user action, so setChecked in Form_Load and in the click handlers
    // marks no change.
    connect(checkboxEFSTAAktiv_, &QCheckBox::clicked, this, [this] { checkboxEFSTAAktiv_Click(); });
    connect(checkboxBelegerteilungspflicht_, &QCheckBox::clicked, this,
            [this] { checkboxBelegerteilungspflicht_Click(); });
    connect(checkboxEFSTAStatusfenster_, &QCheckBox::clicked, this, [this] { geaendert_ = true; });
    connect(checkQrcode_, &QCheckBox::clicked, this, [this] { geaendert_ = true; });
    connect(command1_, &QPushButton::clicked, this, [this] { Command1_Click(); });
    connect(command2_, &QPushButton::clicked, this, [this] { Command2_Click(); });
    connect(command3_, &QPushButton::clicked, this, [this] { Command3_Click(); });
    connect(command4_, &QPushButton::clicked, this, [this] { Command4_Click(); });
    connect(command5_, &QPushButton::clicked, this, [this] { Command5_Click(); });
    connect(command6_, &QPushButton::clicked, this, [this] { Command6_Click(); });
    connect(btnExportDEP_, &QPushButton::clicked, this, [this] { btn_exportDEP_Click(); });
    // The guard is given stand_, which merkeStand refills after loading and after every store.
    new Abbruchwaechter(this, stand_);
    // Escape and the close box with a change typed and not stored by "Ok" ask.
    new Schliessregel(this, [this] {
        // Ok's handler runs; closing goes ahead only if it hid the dialog, that is, when the
        // values passed and were stored.
        Command1_Click();
        return !isVisible();
    });
}

// Creates the fiscal database if it does not exist yet, then asks for a single receipt with a link
// and a label other than the failure label; such a row counts as a signed booking. A database
// failure is reported and counts as bookings present, so the switch stays on and the register
// number stays locked.
bool Zavevoz_EFSTA::PruefeObBereitsEFSTABuchungenVorhandenSind() {
    try {
        if (!IstDatenbankVorhanden(Dateien::Fiscal)) ErstelleFiscalDatenbank();
        datenbank::Verbindung v = OeffneDatenbank(Dateien::Fiscal);
        // A column without a value does not count (NULL compares as neither equal nor unequal).
        return v
            .einzelwert(
                u"SELECT EFSTA_Link FROM Kommunikation WHERE EFSTA_Link <> '' AND EFSTA_Label <> ? "
                u"LIMIT 1",
                {SicherheitseinrichtungAusgefallen})
            .has_value();
    } catch (const datenbank::Fehler& f) {
        MeldeDatenbankfehler(f);
        return true;
    }
}

void Zavevoz_EFSTA::Form_Load() {
    Programmzustand& z = zustand();
    geaendert_ = false;  // setting the controls raises nothing

    // Stored value first, then the value already in the program state, then the default host for
    // an empty one; the same order applies to the port below.
    z.EFSTAHost = konfiguration::lies(QStringLiteral("EFSTA_Host"), z.EFSTAHost);
    if (z.EFSTAHost.isEmpty()) z.EFSTAHost = konfiguration::Standardhost;
    textboxIp_->setText(z.EFSTAHost);
    z.EFSTAPort = konfiguration::lies(QStringLiteral("EFSTA_Port"), z.EFSTAPort);
    if (z.EFSTAPort.isEmpty()) z.EFSTAPort = konfiguration::Standardport;
    txtPortnummer_->setText(z.EFSTAPort);

    auto eins = [](const char* schluessel) {
        return konfiguration::lies(QString::fromLatin1(schluessel)) == QLatin1String("1");
    };
    // A switch is on only for a stored "1"; any other value, or a missing key, is off in both the
    // state and the box.
    z.EFSTAAktiv = eins("EFSTA") ? Wahr : Falsch;
    checkboxEFSTAAktiv_->setChecked(z.EFSTAAktiv != Falsch);
    z.EFSTAStartSignatur = eins("EFSTA_StartSignatur") ? Wahr : Falsch;
    checkboxSignaturTest_->setChecked(z.EFSTAStartSignatur != Falsch);
    checkboxAUT_->setChecked(eins("EFSTA_AUT"));
    checkboxBelegerteilungspflicht_->setChecked(eins("Belegerteilungspflicht"));
    checkboxEFSTAStatusfenster_->setChecked(eins("EFSTAStatusfenster"));
    // Ticked only for "1": a stored "0" or a missing key is shown as it is and saved back unchanged.
    checkQrcode_->setChecked(eins("EFSTA_QRCODE"));

    z.EFSTAKassennummer = konfiguration::lies(QStringLiteral("EFSTAKassennummer"), z.EFSTAKassennummer);
    // An empty or "0" register number becomes "1" in the state and in the box.
    if (z.EFSTAKassennummer.isEmpty() || z.EFSTAKassennummer == QLatin1String("0"))
        z.EFSTAKassennummer = QStringLiteral("1");
    textboxKassennummer_->setText(z.EFSTAKassennummer);

    // Runs after the host and port boxes are filled, so the link shows the loaded address.
    aktualisiereWebservice();
    z.EFSTAFirmierung = konfiguration::lies(QStringLiteral("EFSTA_Firmierung"), z.EFSTAFirmierung);
    // Shown with LF breaks. On saving, mitZeilenumbruechen turns them back into CR LF, so an
    // unchanged text compares equal to the loaded one.
    txtFirmierung_->setPlainText(
        QString(z.EFSTAFirmierung).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
    // Both buttons enabled means wartet reports no running request.
    command4_->setEnabled(true);
    command5_->setEnabled(true);
    // Both snapshots are taken only after the state and every control hold the loaded values;
    // taken earlier, they would compare against values the user never saw.
    merkeStand();
    einstellungenGeladen_ = einstellungswerte();
}

// Every stored key with its value in the stored form, with boxes trimmed. The write compares this
// list against einstellungenGeladen_ key by key.
Einstellungsgruppe Zavevoz_EFSTA::einstellungswerte() const {
    return {
        {QStringLiteral("EFSTA"), konfiguration::schalter(checkboxEFSTAAktiv_)},
        {QStringLiteral("Belegerteilungspflicht"), konfiguration::schalter(checkboxBelegerteilungspflicht_)},
        {QStringLiteral("EFSTAStatusfenster"), konfiguration::schalter(checkboxEFSTAStatusfenster_)},
        {QStringLiteral("EFSTAKassennummer"), textboxKassennummer_->text().trimmed()},
        {QStringLiteral("EFSTA_QRCODE"), konfiguration::schalter(checkQrcode_)},
        {QStringLiteral("EFSTA_Firmierung"),
         konfiguration::mitZeilenumbruechen(txtFirmierung_->toPlainText())},
        {QStringLiteral("EFSTA_Host"), textboxIp_->text().trimmed()},
        {QStringLiteral("EFSTA_Port"), txtPortnummer_->text().trimmed()},
        {QStringLiteral("EFSTA_StartSignatur"), konfiguration::schalter(checkboxSignaturTest_)},
        {QStringLiteral("EFSTA_AUT"), konfiguration::schalter(checkboxAUT_)}};
}

void Zavevoz_EFSTA::merkeStand() {
    // stand_ is refilled with nine state values, in this order, after loading and after every
    // store.
    Programmzustand& z = zustand();
    stand_.vergiss();
    stand_.merke(z.EFSTAHost);
    stand_.merke(z.EFSTAPort);
    stand_.merke(z.EFSTAKassennummer);
    stand_.merke(z.EFSTAFirmierung);
    stand_.merke(z.EFSTAAktiv);
    stand_.merke(z.EFSTAStartSignatur);
    stand_.merke(z.EFSTAQRCode);
    stand_.merke(z.Belegerteilungspflicht);
    stand_.merke(z.EFSTAStatusfenster);
}

void Zavevoz_EFSTA::aktualisiereWebservice() {
    lblWebservice_->setText(QStringLiteral("http://") + textboxIp_->text() + u':' + txtPortnummer_->text() +
                            QStringLiteral("/config"));
}

bool Zavevoz_EFSTA::eventFilter(QObject* objekt, QEvent* ereignis) {
    const QEvent::Type art = ereignis->type();
    // For the link label, a left-button release or Return, Enter or Space opens the page and is
    // consumed; other events pass on.
    if (objekt == lblWebservice_) {
        const bool klick = art == QEvent::MouseButtonRelease &&
                           static_cast<QMouseEvent*>(ereignis)->button() == Qt::LeftButton;
        const bool taste =
            art == QEvent::KeyPress && (static_cast<QKeyEvent*>(ereignis)->key() == Qt::Key_Return ||
                                        static_cast<QKeyEvent*>(ereignis)->key() == Qt::Key_Enter ||
                                        static_cast<QKeyEvent*>(ereignis)->key() == Qt::Key_Space);
        if (klick || taste) {
            oeffneSeite(QStringLiteral("/config"));
            return true;
        }
        return QDialog::eventFilter(objekt, ereignis);
    }
    // What is typed into the host or register-number box is a change (textEdited); a key that only passes
    // through the box (a Tab, an Enter that closed a message) is none.
    if (art == QEvent::FocusIn && objekt == textboxKassennummer_) {
        // Entering the register number box can move the focus out again at once while signed
        // bookings exist.
        textbox_Kassennummer_GotFocus();
    } else if (art == QEvent::FocusOut && !pruefungLaeuft_ && isVisible()) {
        const auto grund = static_cast<QFocusEvent*>(ereignis)->reason();
        // Another window taking the focus is no leaving of the box.
        if (grund != Qt::ActiveWindowFocusReason && grund != Qt::PopupFocusReason) {
            if (objekt == textboxIp_) Textbox_ip_LostFocus();
            if (objekt == txtPortnummer_) txt_portnummer_LostFocus();
            if (objekt == textboxKassennummer_) textbox_Kassennummer_LostFocus();
        }
    }
    return QDialog::eventFilter(objekt, ereignis);
}

// Turning the function off is undone while signed bookings exist, or when they cannot be checked.
// While the function is on, the receipt obligation is ticked as well.
void Zavevoz_EFSTA::checkboxEFSTAAktiv_Click() {
    geaendert_ = true;
    if (!checkboxEFSTAAktiv_->isChecked() && PruefeObBereitsEFSTABuchungenVorhandenSind()) {
        checkboxEFSTAAktiv_->setChecked(true);
        dialoge::meldung(
            QStringLiteral("Die technische Sicherheitseinrichtung kann nicht deaktiviert werden, da "
                           "bereits signierte Buchungen vorhanden sind!"));
    }
    if (checkboxEFSTAAktiv_->isChecked()) checkboxBelegerteilungspflicht_->setChecked(true);
}

void Zavevoz_EFSTA::checkboxBelegerteilungspflicht_Click() {
    geaendert_ = true;
    // The obligation stays on while the fiscal function is on.
    if (checkboxEFSTAAktiv_->isChecked()) checkboxBelegerteilungspflicht_->setChecked(true);
}

// Acts only while the fiscal function is ticked and signed bookings exist (or their check failed).
void Zavevoz_EFSTA::textbox_Kassennummer_GotFocus() {
    if (!checkboxEFSTAAktiv_->isChecked() || !PruefeObBereitsEFSTABuchungenVorhandenSind()) return;
    // The flag keeps the focus leaving the number box from running its LostFocus check on a number
    // that cannot be changed.
    pruefungLaeuft_ = true;
    txtFirmierung_->setFocus(Qt::OtherFocusReason);  // first, so that the box does not get it back
    pruefungLaeuft_ = false;
    dialoge::meldung(
        QStringLiteral("Die Kassennummer ist nicht mehr änderbar, da bereits Signaturen erstellt wurden!"),
        dialoge::Knoepfe::OK, dialoge::Symbol::Information, QStringLiteral("EFSTA Buchungen vorhanden"));
}

// An invalid host is reported and cleared. An empty host puts the default host into the state,
// while the box stays empty; the guard clears the flag on every path.
void Zavevoz_EFSTA::Textbox_ip_LostFocus() {
    pruefungLaeuft_ = true;
    const auto ende = qScopeGuard([this] { pruefungLaeuft_ = false; });
    QString host = textboxIp_->text().trimmed();
    if (!host.isEmpty() && !IstGueltigerEFSTAHost(host)) {
        dialoge::meldung(konfiguration::hostmeldung(host));
        textboxIp_->clear();
        host.clear();
    }
    aktualisiereWebservice();
    zustand().EFSTAHost = host.isEmpty() ? konfiguration::Standardhost : host;
}

// An invalid port is reported and replaced by the port in the state. A valid one stays only in the
// box; the state takes it when the settings are stored.
void Zavevoz_EFSTA::txt_portnummer_LostFocus() {
    pruefungLaeuft_ = true;
    const auto ende = qScopeGuard([this] { pruefungLaeuft_ = false; });
    const QString port = txtPortnummer_->text().trimmed();
    if (!port.isEmpty() && !konfiguration::istGueltigerPort(port)) {
        dialoge::meldung(konfiguration::portmeldung(port));
        txtPortnummer_->setText(zustand().EFSTAPort);
    }
    aktualisiereWebservice();
}

// An invalid number is replaced by the state's number. A valid one is put into the state, with
// empty or "0" becoming "1" there while the box keeps its text.
void Zavevoz_EFSTA::textbox_Kassennummer_LostFocus() {
    pruefungLaeuft_ = true;
    const auto ende = qScopeGuard([this] { pruefungLaeuft_ = false; });
    Programmzustand& z = zustand();
    const QString nummer = textboxKassennummer_->text().trimmed();
    if (!nummer.isEmpty() && !konfiguration::istGueltigeKassennummer(nummer)) {
        dialoge::meldung(konfiguration::kassennummermeldung(nummer));
        textboxKassennummer_->setText(z.EFSTAKassennummer);
        return;
    }
    z.EFSTAKassennummer = nummer.isEmpty() || nummer == QLatin1String("0") ? QStringLiteral("1") : nummer;
}

// Checks host, port and register number in that order, and stops at the first invalid one. The
// flag keeps the focus moved by verweigere from running the LostFocus check of the box being left.
bool Zavevoz_EFSTA::pruefeEingaben() {
    pruefungLaeuft_ = true;
    const auto ende = qScopeGuard([this] { pruefungLaeuft_ = false; });
    auto verweigere = [](QLineEdit* box, const QString& meldung) {
        box->setFocus(Qt::OtherFocusReason);
        box->selectAll();
        dialoge::meldung(meldung);
        return false;
    };
    const QString host = textboxIp_->text().trimmed();
    if (!host.isEmpty() && !IstGueltigerEFSTAHost(host))
        return verweigere(textboxIp_, konfiguration::hostmeldung(host));
    const QString port = txtPortnummer_->text().trimmed();
    if (!port.isEmpty() && !konfiguration::istGueltigerPort(port))
        return verweigere(txtPortnummer_, konfiguration::portmeldung(port));
    const QString nummer = textboxKassennummer_->text().trimmed();
    // A register number that can no longer be changed is saved as it stands.
    if (!nummer.isEmpty() && !konfiguration::istGueltigeKassennummer(nummer) &&
        !(checkboxEFSTAAktiv_->isChecked() && PruefeObBereitsEFSTABuchungenVorhandenSind()))
        return verweigere(textboxKassennummer_, konfiguration::kassennummermeldung(nummer));
    return true;
}

// Nothing is written when a value is invalid. After the write, the program settings are reloaded,
// and stand_ takes the stored state as its new base.
bool Zavevoz_EFSTA::SpeichereEFSTAEinstellungen() {
    if (!pruefeEingaben()) return false;
    // One write of what was changed here: a key another workstation or window stored meanwhile stays.
    SchreibeGeaenderteEinstellungen(AnwendungZavevoz, AbschnittDeduziz, einstellungswerte(),
                                    einstellungenGeladen_);
    // Host, port, register number and company text take effect at once.
    LadeEFSTAEinstellungen();
    merkeStand();
    return true;
}

// With the fiscal function on, fewer than 10 characters in the stored form count as missing.
// Example: lines "AB" and "CD" give "AB\r\nCD", 6 characters, which counts as missing.
bool Zavevoz_EFSTA::firmierungFehlt() const {
    return checkboxEFSTAAktiv_->isChecked() &&
           konfiguration::mitZeilenumbruechen(txtFirmierung_->toPlainText()).size() < 10;
}

void Zavevoz_EFSTA::meldeFirmierungFehlt() {
    txtFirmierung_->setFocus(Qt::OtherFocusReason);
    dialoge::meldung(QStringLiteral("Firmierung MUSS ausgefüllt sein. Firmenname, Adresse, UID-Nummer."),
                     dialoge::Knoepfe::OK, dialoge::Symbol::Kritisch,
                     QStringLiteral("Wichtige Daten fehlen!"));
}

void Zavevoz_EFSTA::meldeNichtAktiv() {
    dialoge::meldung(QStringLiteral("EFSTA Funktion nicht aktiv."), dialoge::Knoepfe::OK,
                     dialoge::Symbol::Keins, QStringLiteral("Nicht möglich"));
}

// Order: company text, then validation and store, then the restart when a change needs one.
// Nothing is stored while the company text is missing.
void Zavevoz_EFSTA::Command1_Click() {
    if (firmierungFehlt()) {
        meldeFirmierungFehlt();
        return;
    }
    if (!SpeichereEFSTAEinstellungen()) return;
    if (geaendert_) {
        dialoge::meldung(
            QStringLiteral("Das Programm wird zur Aktivierung der neuen Parameter beendet. Bitte "
                           "starten Sie es nun neu!"),
            dialoge::Knoepfe::OK, dialoge::Symbol::Keins, QStringLiteral("Neustart erforderlich"));
        // After a change that needs it, the program is ended once the settings are stored; accept
        // is reached only when no such change was made.
        BeendeProzess(0);
    }
    accept();
}

void Zavevoz_EFSTA::Command4_Click() {
    // The test uses the values on screen and stores nothing: only "Ok" stores (and restarts the program
    // when that needs it).
    if (!pruefeEingaben()) return;
    if (!checkboxEFSTAAktiv_->isChecked()) {
        meldeNichtAktiv();
        return;
    }
    QString host = textboxIp_->text().trimmed();
    if (host.isEmpty()) host = konfiguration::Standardhost;
    QString port = txtPortnummer_->text().trimmed();
    if (port.isEmpty()) port = konfiguration::Standardport;
    QString kasse = textboxKassennummer_->text().trimmed();
    // The same defaults as Form_Load: an empty host or port takes the default, and an empty or "0"
    // register number is sent as "1".
    if (kasse.isEmpty() || kasse == u"0") kasse = QStringLiteral("1");
    // The guard restores the button and the cursor on every path. While the button is disabled,
    // wartet is true and reject refuses to close.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    command4_->setEnabled(false);
    const auto ende = qScopeGuard([this] {
        command4_->setEnabled(true);
        QApplication::restoreOverrideCursor();
    });
    const QString nachricht = KonfigurationstestNachricht(DatumZeit::jetzt().alsQDateTime(), kasse);
    // A service that does not answer is reported; the program goes on, so that the address can be mended.
    const EFSTAAustausch austausch = SendeEFSTAAnfrage(nachricht, host, port);
    const QString crlf = QStringLiteral("\r\n");
    // The exchange is put at the top of the client window whatever its outcome; a message box
    // follows only when the service answered.
    frm_EFSTAClient::instanz()->FuegeObenEin(QStringLiteral("Empfangen:") + crlf + austausch.antwort + crlf +
                                             crlf + QStringLiteral("Gesendet:") + crlf + nachricht + crlf +
                                             crlf);
    if (austausch.ergebnis != EFSTAErgebnis::Antwort) return;
    dialoge::meldung(QStringLiteral("Gesendet:\n") + nachricht + QStringLiteral("\n\nEmpfangen:\n") +
                     austausch.antwort);
}

void Zavevoz_EFSTA::Command5_Click() {
    // After an unsaved change needing a restart, no receipt is made: the register would still use
    // the old parameters.
    if (geaendert_) {
        dialoge::meldung(QStringLiteral("Das Programm muss zur Aktivierung der neuen Parameter zuerst neu "
                                        "gestartet werden!"),
                         dialoge::Knoepfe::OK, dialoge::Symbol::Keins,
                         QStringLiteral("Neustart erforderlich"));
        return;
    }
    // Stores first, so the receipt is made with the values on screen; an invalid value stops here.
    if (!SpeichereEFSTAEinstellungen()) return;
    if (!checkboxEFSTAAktiv_->isChecked()) {
        meldeNichtAktiv();
        return;
    }
    if (firmierungFehlt()) {
        meldeFirmierungFehlt();
        return;
    }
    // A disabled button makes wartet true for as long as the receipt runs, and the guard enables
    // it again.
    command5_->setEnabled(false);
    const auto ende = qScopeGuard([this] { command5_->setEnabled(true); });
    barbeleg::BereiteNullbelegVor();
    OeffneBarbeleg()();
}

void Zavevoz_EFSTA::btn_exportDEP_Click() {
    // The export is offered only while the fiscal function is ticked on screen.
    if (!checkboxEFSTAAktiv_->isChecked()) {
        meldeNichtAktiv();
        return;
    }
    const QString ordner =
        BrowseForFolder(this, QStringLiteral("Bitte wählen Sie ein Verzeichnis für den Export des "
                                             "Datenerfassungsprotokolls:"))
            .trimmed();
    // A cancelled folder choice gives an empty text and ends here.
    if (ordner.isEmpty()) return;
    // "DEP.txt" is a name the user did not type: one that is there is replaced only when the user says so.
    if (!FrageVorDemErsetzen(QDir(ordner).filePath(QStringLiteral("DEP.txt")), QStringLiteral("DEP-Export")))
        return;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const bool geschrieben = ExportiereDEP(ordner);
    QApplication::restoreOverrideCursor();
    // No success message is shown when the export did not write.
    if (!geschrieben) return;
    dialoge::meldung(QStringLiteral("Der Datenerfassungsprotokoll-Export ist abgeschlossen!\n\n") + ordner,
                     dialoge::Knoepfe::OK, dialoge::Symbol::Information, QStringLiteral("DEP-Export"));
}

void Zavevoz_EFSTA::Command2_Click() {
    const QDateTime jetzt = DatumZeit::jetzt().alsQDateTime();
    const QDate tag = jetzt.date();
    // The QR text holds the current day, month name, year and time, so each test gives a new code.
    // The image is opened only when it was created.
    QString text = QStringLiteral("TovikZavevoz QR-Testcode ") + tag.toString(QStringLiteral("dd")) + u'.' +
                   Monatsname(tag.month()) + u'.' + tag.toString(QStringLiteral("yyyy")) + u' ' +
                   jetzt.time().toString(QStringLiteral("HH:mm:ss"));
    const QString datei = QDir(zustand().Datenpfad).filePath(QStringLiteral("QR_Test.jpg"));
    if (ErzeugeQRCode(text, datei)) OeffneDatei(datei, systemdienste::Oeffnungsziel::Dokument);
}

void Zavevoz_EFSTA::Command3_Click() {
    oeffneSeite(QStringLiteral("/state"));
}

void Zavevoz_EFSTA::Command6_Click() {
    oeffneSeite(QStringLiteral("/control/encryptkey"));
}

void Zavevoz_EFSTA::oeffneSeite(const QString& pfad) {
    // Uses the values on screen without storing them, with empty host or port replaced by the
    // defaults. For the key page, the trimmed register number is sent as the RN query item.
    if (!pruefeEingaben()) return;
    QString host = textboxIp_->text().trimmed();
    if (host.isEmpty()) host = konfiguration::Standardhost;
    QString port = txtPortnummer_->text().trimmed();
    if (port.isEmpty()) port = konfiguration::Standardport;
    QUrl url = EFSTAAdresse(host, port, pfad);
    if (pfad == QLatin1String("/control/encryptkey")) {
        QUrlQuery abfrage;
        abfrage.addQueryItem(QStringLiteral("RN"), textboxKassennummer_->text().trimmed());
        url.setQuery(abfrage);
    }
    OeffneDatei(url.toString(), systemdienste::Oeffnungsziel::Webseite);
}

// A disabled test or receipt button means a request is running.
bool Zavevoz_EFSTA::wartet() const {
    return !command4_->isEnabled() || !command5_->isEnabled();
}

// The close box and Escape close without saving, but not while a request runs.
void Zavevoz_EFSTA::reject() {
    // While a request runs, closing is refused with a message; otherwise the dialog closes without
    // storing.
    if (wartet()) {
        dialoge::meldung(QStringLiteral("Bitte warten Sie die Kommunikationsanfrage ab!"),
                         dialoge::Knoepfe::OK, dialoge::Symbol::Keins, QStringLiteral("Bitte warten!"));
        return;
    }
    QDialog::reject();
}
