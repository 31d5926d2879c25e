/*
 * Shows the warning that the fiscal signature device failed, with a link to the service's
 * configuration page, and records the user's choice in the program state before closing. The one
 * instance lives for the rest of the program, and each exec lays it out anew through Form_Load
 * from the current fiscal values. When EFSTAStartSignatur is not Falsch, the window is taller and
 * offers the retry beside a continue without signature. Otherwise only the warning, the link and a
 * short continue button show.
 */
#include "register/zavevoz_sicherheitseinrichtungausgefallen.h"

#include <QEvent>
#include <QFont>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>

#include "core/module1.h"
#include "core/programmzustand.h"
#include "core/twips.h"
#include "register/efsta.h"
#include "register/registerhilfen.h"

namespace {

// Width in twips, the same for both layouts.
constexpr int fensterbreite = 10095;
// Window heights count the title bar and the frame; the client area is that much lower.
constexpr int rahmenhoehe = 450;

}  // namespace

Zavevoz_Sicherheitseinrichtungausgefallen* Zavevoz_Sicherheitseinrichtungausgefallen::instanz() {
    // Built on the first call and never deleted. Later calls reuse the controls, which is why
    // Form_Load sets every size, text and visibility that differs between the layouts.
    static auto* fenster = new Zavevoz_Sicherheitseinrichtungausgefallen();
    return fenster;
}

Zavevoz_Sicherheitseinrichtungausgefallen::Zavevoz_Sicherheitseinrichtungausgefallen(QWidget* eltern)
    : QDialog(eltern) {
    setObjectName(QStringLiteral("Zavevoz_Sicherheitseinrichtungausgefallen"));
    setModal(true);

    label1_ = new QLabel(QStringLiteral("Sicherheitseinrichtung ausgefallen!"), this);
    label1_->setObjectName(QStringLiteral("Label1"));
    QFont fett = label1_->font();
    fett.setBold(true);
    fett.setPointSizeF(fett.pointSizeF() * 1.4);
    label1_->setFont(fett);
    label1_->setStyleSheet(QStringLiteral("color: #c00000;"));
    label1_->setGeometry(kasse::rechteck(120, 120, 7800, 420));

    label2_ = new QLabel(
        QStringLiteral("Überprüfen Sie das Fiskalmodul. Bei Ausfall länger als 48 Stunden ist dies "
                       "in Finanzonline zu melden."),
        this);
    label2_->setObjectName(QStringLiteral("Label2"));
    label2_->setWordWrap(true);
    label2_->setGeometry(kasse::rechteck(120, 600, 9855, 480));

    label5_ = new QLabel(QStringLiteral("EFR Webservice:"), this);
    label5_->setObjectName(QStringLiteral("Label5"));
    label5_->setGeometry(kasse::rechteck(120, 1140, 1800, 285));

    lblWebservice_ = new QLabel(this);
    lblWebservice_->setObjectName(QStringLiteral("lbl_Webservice"));
    lblWebservice_->setStyleSheet(QStringLiteral("color: #0000c0; text-decoration: underline;"));
    lblWebservice_->setCursor(Qt::PointingHandCursor);
    lblWebservice_->setGeometry(kasse::rechteck(1920, 1140, 8055, 285));
    // The filter below turns a left click on this label into opening the configuration page.
    lblWebservice_->installEventFilter(this);

    label3_ = new QLabel(
        QStringLiteral(
            "Bitte stecken Sie den Smartcard-Reader erneut an und klicken auf \"Signaturkarte erneut "
            "prüfen\". Erhalten Sie diese Fehlermeldung weiterhin, dann starten Sie Windows bitte neu."),
        this);
    label3_->setObjectName(QStringLiteral("Label3"));
    label3_->setWordWrap(true);
    label3_->setGeometry(kasse::rechteck(120, 1560, 9855, 600));

    command1_ = new QPushButton(QStringLiteral("Signaturkarte erneut prüfen"), this);
    command1_->setObjectName(QStringLiteral("Command1"));
    command1_->setAutoDefault(false);
    connect(command1_, &QPushButton::clicked, this, [this] { Command1_Click(); });

    command3_ = new QPushButton(QStringLiteral("weiter"), this);
    command3_->setObjectName(QStringLiteral("Command3"));
    command3_->setAutoDefault(false);
    connect(command3_, &QPushButton::clicked, this, [this] { Command3_Click(); });
}

int Zavevoz_Sicherheitseinrichtungausgefallen::exec() {
    Form_Load();
    return QDialog::exec();
}

QString Zavevoz_Sicherheitseinrichtungausgefallen::Konfigurationsadresse() const {
    return lblWebservice_->text();
}

void Zavevoz_Sicherheitseinrichtungausgefallen::Form_Load() {
    const Programmzustand& z = zustand();
    lblWebservice_->setText(EFSTAAdresstext(z.EFSTAHost, z.EFSTAPort, QStringLiteral("/config")));
    // The title is the fiscal warning text from the program state followed by a space.
    setWindowTitle(z.FiskalWarning + u' ');
    if (z.EFSTAStartSignatur != Falsch) {
        // Example: the tall layout's client area is 3510 − 450 = 3060 twips high, the short one's
        // 2040 − 450 = 1590 twips.
        setFixedSize(TwipsZuPixel(fensterbreite), TwipsZuPixel(3510 - rahmenhoehe));
        command3_->setGeometry(kasse::rechteck(120, 2280, 4815, 675));
        command3_->setText(QStringLiteral("weiter ohne Signatur"));
        command1_->setGeometry(kasse::rechteck(5040, 2280, 4815, 675));
        command1_->show();
        label3_->show();
    } else {
        // Only the upper part: the retry and its hint stay out of sight.
        setFixedSize(TwipsZuPixel(fensterbreite), TwipsZuPixel(2040 - rahmenhoehe));
        command3_->setGeometry(kasse::rechteck(8400, 600, 1575, 555));
        command3_->setText(QStringLiteral("weiter"));
        // The retry button is still placed while hidden, so the next opening in the tall layout
        // finds it in position.
        command1_->setGeometry(kasse::rechteck(5040, 2280, 4815, 675));
        command1_->hide();
        label3_->hide();
    }
    // In the short layout the warning text is narrowed so it ends before the continue button
    // placed at its right.
    label2_->setGeometry(z.EFSTAStartSignatur != Falsch ? kasse::rechteck(120, 600, 9855, 480)
                                                        : kasse::rechteck(120, 600, 8160, 480));
    // The address ends before the button beside it.
    lblWebservice_->setGeometry(z.EFSTAStartSignatur != Falsch ? kasse::rechteck(1920, 1140, 8055, 285)
                                                               : kasse::rechteck(1920, 1170, 6360, 285));
}

void Zavevoz_Sicherheitseinrichtungausgefallen::Command1_Click() {
    // Both buttons set the flag and accept, so exec returns Accepted either way; only the flag
    // tells them apart.
    zustand().SignaturkarteErneutPruefen = Wahr;
    accept();
}

void Zavevoz_Sicherheitseinrichtungausgefallen::Command3_Click() {
    zustand().SignaturkarteErneutPruefen = Falsch;
    accept();
}

bool Zavevoz_Sicherheitseinrichtungausgefallen::eventFilter(QObject* objekt, QEvent* ereignis) {
    if (objekt == lblWebservice_ && ereignis->type() == QEvent::MouseButtonRelease) {
        const auto* maus = static_cast<QMouseEvent*>(ereignis);
        if (maus->button() == Qt::LeftButton) {
            const Programmzustand& z = zustand();
            const QUrl adresse = EFSTAAdresse(z.EFSTAHost, z.EFSTAPort, QStringLiteral("/config"));
            // The address is built again from host and port rather than taken from the label; an
            // invalid one opens nothing.
            if (adresse.isValid()) OeffneDatei(adresse.toString(), systemdienste::Oeffnungsziel::Webseite);
            // The left release is consumed even when nothing opened; other buttons and events go
            // on to the base filter.
            return true;
        }
    }
    return QDialog::eventFilter(objekt, ereignis);
}
