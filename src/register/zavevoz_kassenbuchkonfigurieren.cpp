/*
 * Builds and runs the modal cash book configuration window as one shared instance, which
 * ZeigeKonfiguration creates, runs and deletes again. Form_Load reads the switch, the receipt rule
 * and the company text from the settings and the balance from the cash book, and decides once
 * whether the switch is locked. Ticking the box writes "KassenbuchAktiv" at once. Unticking goes
 * through schalteAus, which checks the balance as it is stored now. The company text is compared
 * with the copy taken at the opening and written on "Schließen"; the two option buttons only
 * mirror the setting "Belegerteilungspflicht".
 */
#include "register/zavevoz_kassenbuchkonfigurieren.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStyleOptionButton>
#include <QStylePainter>

#include "core/eingabeabschluss.h"
#include "core/einstellungsgeltung.h"
#include "core/einstellungsspeicher.h"
#include "core/programmzustand.h"
#include "core/steuerelemente.h"
#include "core/twips.h"
#include "datastore/datenbankdateien.h"
#include "platform/datenbank.h"
#include "platform/dialoge.h"
#include "register/kassenbuch.h"
#include "register/kassenbuchansicht.h"

namespace kbkonfig {

// Window size in twips, converted by TwipsZuPixel; the controls below are placed in the same unit
// through TwipsRechteck.
constexpr int Breite = 9600, Hoehe = 6360;
// The two colours handed to the header band below.
const QColor Kopf1(250, 251, 253), Kopf2(226, 233, 241);

// Returns a reference to the one pointer that instanz fills and entlade deletes and clears, so
// both work on the same window.
Zavevoz_KassenbuchKonfigurieren*& gemeinsam() {
    static Zavevoz_KassenbuchKonfigurieren* fenster = nullptr;
    return fenster;
}

// Reads one key of AbschnittDeduziz under AnwendungZavevoz; vorgabe, empty unless given, is what
// the read falls back to.
QString einstellung(const QString& schluessel, const QString& vorgabe = {}) {
    return LeseEinstellung(AnwendungZavevoz, AbschnittDeduziz, schluessel, vorgabe);
}

// An option button whose caption wraps; a click on the caption selects it too.
class Umbruchoption : public QRadioButton {
  public:
    Umbruchoption(const QString& text, QWidget* eltern) : QRadioButton(text, eltern) {}

  protected:
    // Draws the indicator and the caption itself. The text is taken out of the option so the style
    // paints only the circle, which is pinned at the top left to sit beside the first line. The
    // caption then fills the rest of the width, wrapped.
    void paintEvent(QPaintEvent*) override {
        QStylePainter p(this);
        QStyleOptionButton opt;
        initStyleOption(&opt);
        const QString text = opt.text;
        opt.text.clear();
        const int kreis = style()->pixelMetric(QStyle::PM_ExclusiveIndicatorWidth, &opt, this);
        const int abstand = style()->pixelMetric(QStyle::PM_RadioButtonLabelSpacing, &opt, this);
        QStyleOptionButton anzeiger = opt;
        anzeiger.rect =
            QRect(0, 1, kreis, style()->pixelMetric(QStyle::PM_ExclusiveIndicatorHeight, &opt, this));
        p.drawPrimitive(QStyle::PE_IndicatorRadioButton, anzeiger);
        const QRect textfeld = rect().adjusted(kreis + abstand, 0, 0, 0);
        p.setPen(palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::WindowText));
        p.drawText(textfeld, Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, text);
        // The focus frame follows the wrapped text rather than the whole widget.
        if (hasFocus()) {
            QStyleOptionFocusRect fokus;
            fokus.initFrom(this);
            fokus.rect = p.boundingRect(textfeld, Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, text);
            p.drawPrimitive(QStyle::PE_FrameFocusRect, fokus);
        }
    }
    // Any point of the widget counts as a hit, so a click on the second line of the caption also
    // selects the option.
    bool hitButton(const QPoint& punkt) const override { return rect().contains(punkt); }
};

}  // namespace kbkonfig

Zavevoz_KassenbuchKonfigurieren* Zavevoz_KassenbuchKonfigurieren::instanz() {
    // Created on the first call; after entlade the next call builds a fresh window with fresh
    // controls.
    if (!kbkonfig::gemeinsam()) kbkonfig::gemeinsam() = new Zavevoz_KassenbuchKonfigurieren();
    return kbkonfig::gemeinsam();
}

void Zavevoz_KassenbuchKonfigurieren::entlade() {
    delete kbkonfig::gemeinsam();
    kbkonfig::gemeinsam() = nullptr;
}

void Zavevoz_KassenbuchKonfigurieren::ZeigeKonfiguration() {
    // exec runs Form_Load first; the window is deleted right after it closes, however it closed.
    instanz()->exec();
    entlade();
}

Zavevoz_KassenbuchKonfigurieren::Zavevoz_KassenbuchKonfigurieren(QWidget* eltern) : QDialog(eltern) {
    setObjectName(QStringLiteral("Zavevoz_KassenbuchKonfigurieren"));
    setWindowTitle(QStringLiteral("Tovik Deduziz Kassenbuch konfigurieren"));
    setModal(true);
    // What it stores is in force when it closes.
    GiltBeimSchliessen(this);
    setFixedSize(TwipsZuPixel(kbkonfig::Breite), TwipsZuPixel(kbkonfig::Hoehe));

    auto* kopf = new Band(Band::Art::Verlauf, kbkonfig::Kopf1, kbkonfig::Kopf2, this);
    kopf->setObjectName(QStringLiteral("Shape1"));
    kopf->setGeometry(TwipsRechteck(0, 0, kbkonfig::Breite, 690));
    auto* label1 = new QLabel(QStringLiteral("Kassenbuch konfigurieren"), kopf);
    label1->setObjectName(QStringLiteral("Label1"));
    QFont titel = font();
    titel.setPointSizeF(font().pointSizeF() * 1.6);
    titel.setBold(true);
    label1->setFont(titel);
    label1->setStyleSheet(QStringLiteral("color: rgb(40,60,90);"));
    label1->setGeometry(TwipsRechteck(240, 0, 8000, 690));

    check_ = new QCheckBox(QStringLiteral("Kassenbuchfunktion aktivieren"), this);
    check_->setObjectName(QStringLiteral("check_kassenbuchaktivieren"));
    QFont fett = check_->font();
    fett.setBold(true);
    check_->setFont(fett);
    check_->setGeometry(TwipsRechteck(360, 870, 6000, 390));
    // clicked fires only on a user click, not on setChecked, so Form_Load and schalteAus can set
    // the box without this handler running again.
    connect(check_, &QCheckBox::clicked, this, [this] { Schalter_Click(); });

    frame2_ = new QGroupBox(QStringLiteral("Firmeninfo (identisch mit Fiskal-Konfiguration)"), this);
    frame2_->setObjectName(QStringLiteral("Frame2"));
    frame2_->setGeometry(TwipsRechteck(240, 1380, 9120, 2340));
    // Both frames start disabled; only Schalter_Click enables them, and only while the box is
    // ticked.
    frame2_->setEnabled(false);
    txtFirmierung_ = new QPlainTextEdit(frame2_);
    txtFirmierung_->setObjectName(QStringLiteral("txt_firmierung"));
    // Tab moves the focus on instead of entering a tab character in the company text.
    txtFirmierung_->setTabChangesFocus(true);
    txtFirmierung_->setGeometry(TwipsRechteck(180, 630, 8760, 1530));
    auto* label6 = new QLabel(QStringLiteral("Firmierung (max. 5 Zeilen):"), frame2_);
    label6->setObjectName(QStringLiteral("Label6"));
    label6->setGeometry(TwipsRechteck(180, 300, 6000, 300));
    label6->setBuddy(txtFirmierung_);

    frame1_ =
        new QGroupBox(QStringLiteral("Konfiguration (abhängig von aktivierer Belegerteilungspflicht)"), this);
    frame1_->setObjectName(QStringLiteral("Frame1"));
    frame1_->setGeometry(TwipsRechteck(240, 3840, 9120, 1560));
    frame1_->setEnabled(false);
    option1_ =
        new kbkonfig::Umbruchoption(QStringLiteral("archivierte BAR Rechnungen automatisch in das Kassenbuch "
                                                   "übernehmen (keine gemischten Zahlungen möglich)"),
                                    frame1_);
    option1_->setObjectName(QStringLiteral("Option1"));
    option1_->setGeometry(TwipsRechteck(180, 330, 8760, 540));
    option2_ =
        new kbkonfig::Umbruchoption(QStringLiteral("Belegerteilungspflicht: mit der Funktion \"Barbeleg\" "
                                                   "gebuchte BAR Einnahmen automatisch  in das Kassenbuch "
                                                   "übernehmen"),
                                    frame1_);
    option2_->setObjectName(QStringLiteral("Option2"));
    option2_->setGeometry(TwipsRechteck(180, 930, 8760, 540));
    // A click re-reads the setting and sets both buttons from it, so the user's choice is undone
    // at once and the options always show the stored rule.
    connect(option1_, &QRadioButton::clicked, this, [this] { ZeigeBelegregel(); });
    connect(option2_, &QRadioButton::clicked, this, [this] { ZeigeBelegregel(); });

    auto* label2 =
        new QLabel(QStringLiteral("Schnellbeleg ist bei aktiviertem Kassenbuch nicht verfügbar!"), this);
    label2->setObjectName(QStringLiteral("Label2"));
    label2->setWordWrap(true);
    label2->setGeometry(TwipsRechteck(360, 5520, 6900, 600));

    auto* schliessen = new QPushButton(QStringLiteral("Schließen"), this);
    schliessen->setObjectName(QStringLiteral("cmd_schliessen"));
    schliessen->setAutoDefault(false);
    schliessen->setGeometry(TwipsRechteck(7560, 5640, 1800, 480));
    connect(schliessen, &QPushButton::clicked, this, [this] { Schliessen_Click(); });
    // Escape and the close box with the company text changed ask whether to store it.
    new Schliessregel(
        this,
        [this] {
            Schliessen_Click();
            return true;
        },
        [this] { return firmierung() != zustand().EFSTAFirmierung; });
}

QString Zavevoz_KassenbuchKonfigurieren::firmierung() const {
    // Lines are stored as CR LF, as the readers of the company text expect.
    QString text = txtFirmierung_->toPlainText();
    // Example: "A" and "B" typed on two lines come out as "A\r\nB". Form_Load does the reverse
    // before showing the text, so an unchanged text compares equal to the stored one.
    text.replace(QStringLiteral("\n"), QStringLiteral("\r\n"));
    return text;
}

int Zavevoz_KassenbuchKonfigurieren::exec() {
    Form_Load();
    return QDialog::exec();
}

void Zavevoz_KassenbuchKonfigurieren::Form_Load() {
    Programmzustand& z = zustand();
    // A stored "1" ticks the box and runs the click path, which enables both frames, writes "1"
    // again and shows the notice before the window appears. Any other value leaves both frames
    // disabled.
    if (kbkonfig::einstellung(QStringLiteral("KassenbuchAktiv")) == u"1") {
        check_->setChecked(true);
        Schalter_Click();
    } else {
        check_->setChecked(false);
        frame1_->setEnabled(false);
        frame2_->setEnabled(false);
    }

    // The lock is decided once, from the balance now; a book that cannot be read, or whose newest balance is
    // no number or none, keeps the switch as it is.
    bool gesperrt = true;
    try {
        const std::optional<double> saldo = BekannterKassenbestand();
        // No balance counts as locked too, and gesperrt stays true when the read fails, so after a
        // database error a ticked box is disabled as well.
        gesperrt = !saldo || KassenbuchSchalterGesperrt(*saldo);
    } catch (const datenbank::Fehler& f) {
        MeldeDatenbankfehler(f);
    }
    // Only a ticked box is locked; an unticked one stays usable, since ticking is allowed at any
    // balance.
    check_->setEnabled(!(gesperrt && check_->isChecked()));

    // The stored setting wins; the value already in the program state serves only as the default
    // when the key is missing.
    z.EFSTAFirmierung = kbkonfig::einstellung(QStringLiteral("EFSTA_Firmierung"), z.EFSTAFirmierung);
    QString text = z.EFSTAFirmierung;
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    txtFirmierung_->setPlainText(text);
    // Taken through firmierung() after filling the editor, so this copy has the same CR LF form as
    // the text Schliessen_Click hands over.
    firmierungGeladen_ = {{QStringLiteral("EFSTA_Firmierung"), firmierung()}};
    ZeigeBelegregel();
}

void Zavevoz_KassenbuchKonfigurieren::Schalter_Click() {
    const bool an = check_->isChecked();
    // Unticking is not written here: schalteAus decides whether the book may be switched off.
    if (!an) {
        schalteAus();
        return;
    }
    frame1_->setEnabled(an);
    frame2_->setEnabled(an);
    // Written at once, not on closing; past the early return this runs only for a ticked box.
    SchreibeEinstellung(AnwendungZavevoz, AbschnittDeduziz, QStringLiteral("KassenbuchAktiv"),
                        an ? QStringLiteral("1") : QStringLiteral("0"));
    if (an)
        dialoge::meldung(
            QStringLiteral("Zur Information:\n\nSolange ein Saldo ungleich Null im Kassenbuch existiert, "
                           "lässt sich diese Funktion nicht mehr deaktivieren!"),
            dialoge::Knoepfe::OK, dialoge::Symbol::Information, QStringLiteral("Wichtiger Hinweis"));
}

void Zavevoz_KassenbuchKonfigurieren::schalteAus() {
    // Decided on the balance as stored now, not on the one of the opening: another workstation may have
    // booked since. The switch is written off while no entry can be committed.
    bool abgeschaltet = false;
    try {
        EntscheideAufKassenbestand([&](std::optional<double> saldo) {
            // A missing balance, or one that KassenbuchSchalterGesperrt locks, leaves the setting
            // unchanged and abgeschaltet false.
            if (!saldo || KassenbuchSchalterGesperrt(*saldo)) return;
            SchreibeEinstellung(AnwendungZavevoz, AbschnittDeduziz, QStringLiteral("KassenbuchAktiv"),
                                QStringLiteral("0"));
            abgeschaltet = true;
        });
    } catch (const datenbank::Fehler& f) {
        MeldeDatenbankfehler(f);
        // The box is ticked again but stays enabled, so the user can try again once the database
        // answers.
        check_->setChecked(true);
        return;
    }
    if (abgeschaltet) {
        frame1_->setEnabled(false);
        frame2_->setEnabled(false);
        return;
    }
    // Refused: the box is ticked again and locked for the rest of this opening.
    check_->setChecked(true);
    check_->setEnabled(false);
    QString saldo;
    try {
        // A failed read leaves the amount out of the message instead of stopping it.
        saldo = KassenbestandText();
    } catch (const datenbank::Fehler&) {
    }
    dialoge::meldung(QStringLiteral("Das Kassenbuch kann nicht deaktiviert werden: sein Saldo ist jetzt "
                                    "%1.\n\nSolange ein Saldo ungleich Null im Kassenbuch "
                                    "existiert, lässt sich diese Funktion nicht deaktivieren.")
                         .arg(saldo),
                     dialoge::Knoepfe::OK, dialoge::Symbol::Ausruf, QStringLiteral("Wichtiger Hinweis"));
}

void Zavevoz_KassenbuchKonfigurieren::ZeigeBelegregel() {
    // Only a stored "1" means the obligation; any other or missing value selects Option1.
    const bool pflicht = kbkonfig::einstellung(QStringLiteral("Belegerteilungspflicht")) == u"1";
    option1_->setChecked(!pflicht);
    option2_->setChecked(pflicht);
}

void Zavevoz_KassenbuchKonfigurieren::Schliessen_Click() {
    const QString text = firmierung();
    // Written when the user changed it here: a text another workstation stored meanwhile stays.
    SchreibeGeaenderteEinstellungen(AnwendungZavevoz, AbschnittDeduziz,
                                    {{QStringLiteral("EFSTA_Firmierung"), text}}, firmierungGeladen_);
    // In force at once: the next cash receipt and the signed lists of this run print the stored text.
    zustand().EFSTAFirmierung = text;
    // accept closes the window; ZeigeKonfiguration then deletes it.
    accept();
}
