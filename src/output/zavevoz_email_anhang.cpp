/*
 * Builds a mailto link to the working customer's address, with optional copy and blind-copy
 * addresses, and offers a modal dialog to enter those two addresses. Zeige creates the shared
 * dialog and runs it; exec refills the fields through Form_Load before showing it, and the dialog
 * is deleted afterwards. The send button stores the link in the shared state's MailtoLink and
 * accepts. done is reached by every close: it empties that link unless gesendet_ was set, and
 * writes the blind copy back to the settings only when it differs from what Form_Load read.
 */
#include "output/zavevoz_email_anhang.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QUrl>
#include <QVBoxLayout>

#include "core/einstellungsspeicher.h"
#include "core/programmzustand.h"

namespace {

QString adresseKodiert(const QString& adresse) {
    QString a = adresse;
    a.remove(u'\r').remove(u'\n');
    return QString::fromLatin1(QUrl::toPercentEncoding(a.trimmed(), "@,;"));
}

// Function-local static holding the single dialog instance: instanz fills it, and entlade deletes
// the instance and sets the pointer back to null.
Zavevoz_Email_Anhang*& anhangFenster() {
    static Zavevoz_Email_Anhang* fenster = nullptr;
    return fenster;
}

}  // namespace

// The first extra field opens the query with "?" and a second one joins with "&". An empty cc with
// bcc "b@y" gives "mailto:a@x?bcc=b@y", while both filled give "mailto:a@x?cc=c@z&bcc=b@y". An
// empty address still yields plain "mailto:".
QString BaueMailtoLink(const QString& adresse, const QString& cc, const QString& bcc) {
    QString link = QStringLiteral("mailto:") + adresseKodiert(adresse);
    if (!cc.isEmpty()) link += QStringLiteral("?cc=") + adresseKodiert(cc);
    if (!bcc.isEmpty())
        link += (cc.isEmpty() ? QStringLiteral("?bcc=") : QStringLiteral("&bcc=")) + adresseKodiert(bcc);
    return link;
}

Zavevoz_Email_Anhang* Zavevoz_Email_Anhang::instanz() {
    if (!anhangFenster()) anhangFenster() = new Zavevoz_Email_Anhang();
    return anhangFenster();
}

void Zavevoz_Email_Anhang::entlade() {
    delete anhangFenster();
    anhangFenster() = nullptr;
}

// entlade runs as soon as exec returns, so each opening starts from a fresh instance and no typed
// values carry over.
void Zavevoz_Email_Anhang::Zeige() {
    instanz()->exec();
    entlade();
}

Zavevoz_Email_Anhang::Zavevoz_Email_Anhang(QWidget* eltern) : QDialog(eltern) {
    setObjectName(QStringLiteral("Zavevoz_Email_Anhang"));
    setWindowTitle(QStringLiteral("Email Anhang auswählen"));
    setModal(true);

    auto* ueberschrift = new QLabel(QStringLiteral("Email mit Outlook versenden"), this);
    ueberschrift->setObjectName(QStringLiteral("Label1"));
    QFont f = ueberschrift->font();
    f.setPointSizeF(f.pointSizeF() + 3);
    f.setBold(true);
    ueberschrift->setFont(f);

    text4_ = new QLineEdit(this);
    text4_->setObjectName(QStringLiteral("Text4"));
    // The recipient is only shown here; Command10_Click reads it again from the working customer
    // in the state, not from this box.
    text4_->setReadOnly(true);
    text1_ = new QLineEdit(this);
    text1_->setObjectName(QStringLiteral("Text1"));
    text2_ = new QLineEdit(this);
    text2_->setObjectName(QStringLiteral("Text2"));
    check2_ = new QCheckBox(QStringLiteral("merken"), this);
    check2_->setObjectName(QStringLiteral("Check2"));
    check2_->setAccessibleName(QStringLiteral("Bcc merken"));

    auto* raster = new QGridLayout;
    auto zeile = [&](int z, const QString& beschriftung, QLineEdit* feld) {
        auto* l = new QLabel(beschriftung, this);
        l->setBuddy(feld);
        raster->addWidget(l, z, 0);
        raster->addWidget(feld, z, 1);
    };
    zeile(0, QStringLiteral("Email"), text4_);
    zeile(1, QStringLiteral("Cc"), text1_);
    zeile(2, QStringLiteral("Bcc"), text2_);
    raster->addWidget(check2_, 2, 2);
    raster->setColumnStretch(1, 1);
    raster->setVerticalSpacing(8);

    command10_ = new QPushButton(QStringLiteral("Email senden"), this);
    command10_->setObjectName(QStringLiteral("Command10"));
    // Enter in a field triggers the default button and sends; Cancel is kept from becoming the
    // default.
    command10_->setDefault(true);
    command1_ = new QPushButton(QStringLiteral("Abbrechen"), this);
    command1_->setObjectName(QStringLiteral("Command1"));
    command1_->setAutoDefault(false);
    connect(command10_, &QPushButton::clicked, this, [this] { Command10_Click(); });
    // Cancel goes through reject into done, which empties MailtoLink.
    connect(command1_, &QPushButton::clicked, this, [this] { reject(); });

    auto* knoepfe = new QHBoxLayout;
    knoepfe->addStretch();
    knoepfe->addWidget(command10_);
    knoepfe->addWidget(command1_);

    auto* aussen = new QVBoxLayout(this);
    aussen->addWidget(ueberschrift);
    aussen->addSpacing(6);
    aussen->addLayout(raster);
    aussen->addSpacing(6);
    aussen->addLayout(knoepfe);
    setMinimumWidth(420);
    resize(500, sizeHint().height());
}

int Zavevoz_Email_Anhang::exec() {
    Form_Load();
    return QDialog::exec();
}

void Zavevoz_Email_Anhang::Form_Load() {
    // Cleared before each run, so done can tell a send apart from any other close.
    gesendet_ = false;
    const QString bcc = LeseEinstellung(AnwendungZavevoz, AbschnittDeduziz, QStringLiteral("Bcc"), QString());
    text2_->setText(bcc);
    // A stored blind copy ticks "merken"; unticking it makes done write an empty value instead.
    check2_->setChecked(!bcc.isEmpty());
    bccGeladen_ = {{QStringLiteral("Bcc"), bcc}};
    text4_->setText(std::as_const(zustand().GeladeneKunden)[Programmzustand::Arbeitskunde].email);
    text1_->setFocus();
}

void Zavevoz_Email_Anhang::Command10_Click() {
    const QString adresse = std::as_const(zustand().GeladeneKunden)[Programmzustand::Arbeitskunde].email;
    zustand().MailtoLink = BaueMailtoLink(adresse, text1_->text(), text2_->text());
    // Set before accept, because accept ends in done, and done clears MailtoLink while this flag
    // is false.
    gesendet_ = true;
    accept();
}

void Zavevoz_Email_Anhang::done(int ergebnis) {
    // Send, Cancel, Escape and the window's close button all pass through here, so only the send
    // path leaves a link behind.
    if (!gesendet_) zustand().MailtoLink.clear();
    // With "merken" unticked, the box is emptied so that an empty blind copy is what gets compared
    // and written.
    if (!check2_->isChecked()) text2_->clear();
    // Remembered for the next opening when the user changed it here: a blind copy another workstation stored
    // meanwhile stays.
    SchreibeGeaenderteEinstellungen(AnwendungZavevoz, AbschnittDeduziz,
                                    {{QStringLiteral("Bcc"), text2_->text()}}, bccGeladen_);
    QDialog::done(ergebnis);
}
