/*
 * Collects newsletter recipients from the customer data and opens them as mail drafts, in a modal
 * dialog kept as one shared instance that ZeigeNewsletter runs and then deletes. The user either
 * takes all customers (optionally only those with positive revenue) or only the buyers of one
 * article in a chosen year (optionally price group 1), and may split the addresses into groups of
 * a maximum size. Command3 builds the list through the newsletter collectors into the program
 * state and enables Command2. Edits of the group size, the grouping box, the year or the article
 * selection disable Command2 again until the list is built anew. Command2 then removes duplicates
 * and opens one draft per list or group.
 */
#include "exchange/zavevoz_newsletter.h"

#include <QApplication>
#include <QCheckBox>
#include <QDate>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

#include <cmath>
#include <optional>

#include "core/datumzeit.h"
#include "core/eingaberegel.h"
#include "core/fenster.h"
#include "core/module1.h"
#include "core/programmzustand.h"
#include "core/steuerelemente.h"
#include "core/symbole.h"
#include "core/zahlen.h"
#include "core/zahlenfeld.h"
#include "datastore/datenbankdateien.h"
#include "exchange/newsletter.h"
#include "platform/dialoge.h"
#include "platform/eingabesperre.h"

namespace newsletterfenster {

// A function-local static pointer handed out by reference, so instanz and entlade read and reset
// one slot; null means no window exists.
Zavevoz_Newsletter*& gemeinsam() {
    static Zavevoz_Newsletter* fenster = nullptr;
    return fenster;
}

const QColor Kopf1(250, 251, 253), Kopf2(226, 233, 241);

// Every error in this dialog goes through here as a critical message with the dialog as parent.
void meldung(QWidget* eltern, const QString& text, const QString& titel) {
    dialoge::Meldung m;
    m.text = text;
    m.symbol = dialoge::Symbol::Kritisch;
    m.titel = titel;
    m.eltern = eltern;
    dialoge::aktiv().meldung(m);
}

// The group size as a whole number (a sign allowed), read by the one reader of typed numbers ("1.000" is a
// thousand); nothing for any other text, a fraction among them.
// The recipients per mail: a whole number, 0 for all in one mail.
Zahlbereich gruppenbereich() {
    // The upper bound is the largest qint32, so any value inside this range fits the conversion in
    // gruppengroesse; the same range also feeds the input rule of the group size field.
    return Ganzzahlbereich(0, 2147483647);
}

std::optional<qint32> gruppengroesse(const QString& text) {
    // Callers that only need a number use value_or(0), so empty or rejected text counts as 0
    // there; Command3 checks it only while splitting is switched on.
    const std::optional<double> n = ZahlImBereich(text, gruppenbereich());
    if (!n) return std::nullopt;
    return qint32(*n);
}

// Keeps the window disabled for the life of the object.
class Gesperrt {
  public:
    // Disables in the constructor and re-enables in the destructor, so the window comes back even
    // when the guarded code leaves by an exception; copying is deleted so the re-enable happens
    // once.
    explicit Gesperrt(QWidget* w) : w_(w) { w_->setEnabled(false); }
    ~Gesperrt() { w_->setEnabled(true); }
    Gesperrt(const Gesperrt&) = delete;
    Gesperrt& operator=(const Gesperrt&) = delete;

  private:
    QWidget* w_;
};

}  // namespace newsletterfenster

// Created lazily without a parent; entlade is the only place that deletes it.
Zavevoz_Newsletter* Zavevoz_Newsletter::instanz() {
    if (!newsletterfenster::gemeinsam()) newsletterfenster::gemeinsam() = new Zavevoz_Newsletter();
    return newsletterfenster::gemeinsam();
}

void Zavevoz_Newsletter::entlade() {
    // Resetting the slot to null makes the next instanz build fresh widgets; deleting an already
    // null slot does nothing.
    delete newsletterfenster::gemeinsam();
    newsletterfenster::gemeinsam() = nullptr;
}

void Zavevoz_Newsletter::ZeigeNewsletter() {
    // A second call while the dialog is showing only brings it to the front instead of starting a
    // nested modal run.
    if (newsletterfenster::gemeinsam() && newsletterfenster::gemeinsam()->isVisible()) {
        newsletterfenster::gemeinsam()->raise();
        return;
    }
    // exec runs Form_Load first, and unloading afterwards means each opening starts from newly
    // built widgets.
    instanz()->exec();
    entlade();
}

Zavevoz_Newsletter::Zavevoz_Newsletter(QWidget* eltern) : QDialog(eltern) {
    setObjectName(QStringLiteral("Zavevoz_Newsletter"));
    setWindowTitle(QStringLiteral("Newsletter Versand"));
    setModal(true);

    auto* aussen = new QVBoxLayout(this);
    aussen->setContentsMargins(0, 0, 0, 10);
    aussen->setSpacing(8);
    auto* kopf = new Band(Band::Art::Verlauf, newsletterfenster::Kopf1, newsletterfenster::Kopf2, this);
    kopf->setObjectName(QStringLiteral("Shape1"));
    kopf->setFixedHeight(46);
    auto* kopfzeile = new QHBoxLayout(kopf);
    kopfzeile->setContentsMargins(16, 0, 16, 0);
    auto* titel = new QLabel(QStringLiteral("Newsletter Versand"), kopf);
    titel->setObjectName(QStringLiteral("Label1"));
    QFont gross = font();
    gross.setPointSizeF(font().pointSizeF() * 1.6);
    gross.setBold(true);
    titel->setFont(gross);
    titel->setStyleSheet(QStringLiteral("color: rgb(40,60,90);"));
    kopfzeile->addWidget(titel);
    aussen->addWidget(kopf);

    auto* inhalt = new QVBoxLayout;
    inhalt->setContentsMargins(14, 0, 14, 0);
    inhalt->setSpacing(6);
    aussen->addLayout(inhalt, 1);

    auto* auswahl = new QGroupBox(QStringLiteral("Empfänger"), this);
    auswahl->setObjectName(QStringLiteral("Frame1"));
    auto* raster = new QGridLayout(auswahl);
    // Column 0 is only an 18 px indent: the two main choices start in column 0, while their
    // sub-options and the article row start in column 1 and so appear beneath them.
    raster->setColumnMinimumWidth(0, 18);
    check5_ = new QCheckBox(QStringLiteral("Emails an alle &Kunden aus dem Kundenstamm"), auswahl);
    check5_->setObjectName(QStringLiteral("Check5"));
    raster->addWidget(check5_, 0, 0, 1, 6);
    check1_ = new QCheckBox(QStringLiteral("Emails nur an Kunden mit &positivem Umsatz"), auswahl);
    check1_->setObjectName(QStringLiteral("Check1"));
    raster->addWidget(check1_, 1, 1, 1, 5);
    check2_ = new QCheckBox(
        QStringLiteral("Emails nur an Kunden die folgenden &Artikel im Jahr 20XX gekauft haben:"), auswahl);
    check2_->setObjectName(QStringLiteral("Check2"));
    raster->addWidget(check2_, 2, 0, 1, 6);
    txtArtikel_ = new QLineEdit(auswahl);
    txtArtikel_->setObjectName(QStringLiteral("txt_artikel"));
    txtArtikel_->setAccessibleName(QStringLiteral("Artikelnummer"));
    txtArtikel_->setMinimumWidth(150);
    raster->addWidget(txtArtikel_, 3, 1);
    cmdDurchsuchen_ = new QPushButton(QStringLiteral("Artikel &wählen"), auswahl);
    cmdDurchsuchen_->setObjectName(QStringLiteral("cmd_durchsuchen"));
    cmdDurchsuchen_->setAutoDefault(false);
    raster->addWidget(cmdDurchsuchen_, 3, 2);
    auto* jahrLabel = new QLabel(QStringLiteral("&Jahr:"), auswahl);
    comboJahr_ = new Kombinationsfeld(auswahl);
    comboJahr_->setObjectName(QStringLiteral("Combo_Jahr"));
    comboJahr_->setMinimumWidth(90);
    jahrLabel->setBuddy(comboJahr_);
    raster->addWidget(jahrLabel, 3, 3, Qt::AlignRight);
    raster->addWidget(comboJahr_, 3, 4);
    cmdLoeschen_ = new QToolButton(auswahl);
    cmdLoeschen_->setObjectName(QStringLiteral("cmd_loeschen"));
    cmdLoeschen_->setIcon(KnopfSymbol(Knopfbild::Zuruecksetzen));
    cmdLoeschen_->setAccessibleName(QStringLiteral("Artikelauswahl zurücksetzen"));
    cmdLoeschen_->setToolTip(QStringLiteral("Artikelauswahl zurücksetzen"));
    raster->addWidget(cmdLoeschen_, 3, 5);
    check4_ = new QCheckBox(QStringLiteral("Nur Kunden mit P&reisgruppe 1"), auswahl);
    check4_->setObjectName(QStringLiteral("Check4"));
    raster->addWidget(check4_, 4, 1, 1, 5);
    // The empty stretching column 6 keeps the article row packed to the left.
    raster->setColumnStretch(6, 1);
    inhalt->addWidget(auswahl);

    auto* gruppen = new QHBoxLayout;
    check3_ = new QCheckBox(QStringLiteral("Auf &mehrere Emails mit jeweils maximal"), this);
    check3_->setObjectName(QStringLiteral("Check3"));
    text1_ = new QLineEdit(this);
    text1_->setObjectName(QStringLiteral("Text1"));
    text1_->setAccessibleName(QStringLiteral("Empfänger je Email"));
    // The same range as gruppengroesse, so the typing rule and the later parse agree on what is a
    // valid size.
    SetzeZahlbereich(text1_, newsletterfenster::gruppenbereich());
    text1_->setFixedWidth(60);
    // An edit of the group size disables the mail button until the list is made again.
    BeiEingabe(text1_, [this] { command2_->setEnabled(false); });
    auto* gruppenEnde = new QLabel(QStringLiteral("Empfänger aufteilen"), this);
    gruppen->addWidget(check3_);
    gruppen->addWidget(text1_);
    gruppen->addWidget(gruppenEnde);
    gruppen->addStretch(1);
    inhalt->addLayout(gruppen);

    auto* knoepfe = new QHBoxLayout;
    command3_ = new QPushButton(QStringLiteral("Email-&Liste generieren"), this);
    command3_->setObjectName(QStringLiteral("Command3"));
    command3_->setAutoDefault(false);
    command2_ = new QPushButton(QStringLiteral("&Newsletter (Emails BCC öffnen)"), this);
    command2_->setObjectName(QStringLiteral("Command2"));
    command2_->setAutoDefault(false);
    knoepfe->addWidget(command3_);
    knoepfe->addWidget(command2_);
    knoepfe->addStretch(1);
    inhalt->addLayout(knoepfe);

    label4_ = new QLabel(QStringLiteral("Berechnung"), this);
    label4_->setObjectName(QStringLiteral("Label4"));
    QFont fett = label4_->font();
    fett.setBold(true);
    label4_->setFont(fett);
    inhalt->addWidget(label4_);
    auto* infoLabel = new QLabel(QStringLiteral("&Infofeld:"), this);
    richTextBox1_ = new QPlainTextEdit(this);
    richTextBox1_->setObjectName(QStringLiteral("RichTextBox1"));
    richTextBox1_->setReadOnly(true);
    richTextBox1_->setTabChangesFocus(true);
    infoLabel->setBuddy(richTextBox1_);
    inhalt->addWidget(infoLabel);
    inhalt->addWidget(richTextBox1_, 1);

    auto* unten = new QHBoxLayout;
    label2_ = new QLabel(QStringLiteral("Anzahl an Adressen: 0"), this);
    label2_->setObjectName(QStringLiteral("Label2"));
    command1_ = new QPushButton(QStringLiteral("&Schließen"), this);
    command1_->setObjectName(QStringLiteral("Command1"));
    command1_->setAutoDefault(false);
    command1_->setMinimumWidth(110);
    unten->addWidget(label2_, 1);
    unten->addWidget(command1_);
    inhalt->addLayout(unten);

    resize(640, 560);

    // The two main check boxes work as a pair through waehleKaeuferliste: unchecking "alle Kunden"
    // (check5) calls it with true, which checks the buyer option and leaves check5 off.
    connect(check2_, &QCheckBox::clicked, this, [this] { waehleKaeuferliste(check2_->isChecked()); });
    connect(check5_, &QCheckBox::clicked, this, [this] { waehleKaeuferliste(!check5_->isChecked()); });
    // Switching grouping on or off, or choosing another year, invalidates a list already built.
    connect(check3_, &QCheckBox::clicked, this, [this] { command2_->setEnabled(false); });
    connect(comboJahr_, &Kombinationsfeld::geklickt, this, [this] { command2_->setEnabled(false); });
    connect(cmdDurchsuchen_, &QPushButton::clicked, this, [this] { cmd_durchsuchen_Click(); });
    connect(cmdLoeschen_, &QToolButton::clicked, this, [this] { cmd_loeschen_Click(); });
    connect(command1_, &QPushButton::clicked, this, [this] { accept(); });
    connect(command2_, &QPushButton::clicked, this, [this] { Command2_Click(); });
    connect(command3_, &QPushButton::clicked, this, [this] { Command3_Click(); });
}

// Overridden so every modal run starts from the defaults set by Form_Load.
int Zavevoz_Newsletter::exec() {
    Form_Load();
    return QDialog::exec();
}

void Zavevoz_Newsletter::Form_Load() {
    // The year box offers the current year and the ten before it, followed by "alle", which is
    // also the starting text.
    comboJahr_->clear();
    comboJahr_->setzeText(QStringLiteral("alle"));
    const int jahr = DatumZeit::heute().datum().year();
    for (int j = jahr - 10; j <= jahr; ++j) comboJahr_->addItem(QString::number(j));
    comboJahr_->addItem(QStringLiteral("alle"));
    comboJahr_->setzeText(QStringLiteral("alle"));
    txtArtikel_->clear();
    text1_->clear();
    check1_->setChecked(false);
    check3_->setChecked(false);
    check4_->setChecked(false);
    // Back to all customers, with the mail button off until a list has been generated.
    waehleKaeuferliste(false);
    command2_->setEnabled(false);
}

// Keeps exactly one of the two main choices checked.
void Zavevoz_Newsletter::waehleKaeuferliste(bool kaeufer) {
    check2_->setChecked(kaeufer);
    check5_->setChecked(!kaeufer);
}

void Zavevoz_Newsletter::cmd_durchsuchen_Click() {
    Programmzustand& z = zustand();
    // The selection flag in the shared program state is set only while the article picker runs;
    // afterwards the chosen number is read from the same state.
    z.ArtikelauswahlOffen = 1;
    OeffneArtikelauswahl()();
    z.ArtikelauswahlOffen = 0;
    // A chosen article switches to buyer mode; an empty result clears the field and returns to all
    // customers.
    if (!z.GewaehlteArtikelnummer.isEmpty()) {
        txtArtikel_->setText(z.GewaehlteArtikelnummer);
        waehleKaeuferliste(true);
    } else {
        txtArtikel_->clear();
        waehleKaeuferliste(false);
    }
    command2_->setEnabled(false);
}

void Zavevoz_Newsletter::cmd_loeschen_Click() {
    // Unlike Form_Load, resetting sets the year to the current one rather than "alle".
    comboJahr_->setzeText(QString::number(DatumZeit::heute().datum().year()));
    txtArtikel_->clear();
    waehleKaeuferliste(false);
    command2_->setEnabled(false);
}

void Zavevoz_Newsletter::Command3_Click() {
    // The size is checked only when splitting is on; a failed check returns before any query runs
    // or any state changes.
    if (check3_->isChecked() && !newsletterfenster::gruppengroesse(text1_->text())) {
        newsletterfenster::meldung(
            this,
            QStringLiteral("Bitte geben Sie die Anzahl der Empfänger je Email als ganze "
                           "Zahl ein."),
            QStringLiteral("Email-Liste generieren"));
        text1_->setFocus();
        return;
    }
    {
        // Scoped in its own block so the window is enabled again before the count is written
        // below.
        const newsletterfenster::Gesperrt gesperrt(this);
        label2_->setText(QStringLiteral("bitte warten ..."));
        // A short pause without user input gives the event loop room before the query starts.
        WarteOhneEingaben(0.2);
        if (check2_->isChecked())
            ErmittleNewsletterAusArtikelUmsatz();
        else
            ErmittleNewsletter();
    }
    // The count comes from the program state filled by the collectors; duplicates are still in it
    // because they are removed only when the drafts are opened.
    label2_->setText(QStringLiteral("Anzahl an Emails (inkl. Dubletten): %1").arg(zustand().AnzahlAdressen));
}

void Zavevoz_Newsletter::zeigeErgebnis(bool vollstaendig, const QString& anzeige, const QString& fehler) {
    if (!vollstaendig) {
        // With an incomplete collection the mail button, the address lists and the display are all
        // cleared, so nothing of a partial run can be mailed.
        command2_->setEnabled(false);
        // The groups ran out: nothing of the run is kept.
        newsletter::LeereAdresslisten();
        richTextBox1_->clear();
        newsletterfenster::meldung(
            this,
            QStringLiteral("Die Adressen passen nicht in 101 Emails mit jeweils maximal %1 "
                           "Empfängern. Bitte wählen Sie eine größere Anzahl.")
                .arg(text1_->text().trimmed()),
            QStringLiteral("Zu viele Emails"));
        return;
    }
    richTextBox1_->setPlainText(anzeige);
    if (!fehler.isEmpty())
        newsletterfenster::meldung(
            this, QStringLiteral("Folgende Email-Adressen sind nicht korrekt geschrieben:\n\n") + fehler,
            QStringLiteral("Fehler in Email-Adressen"));
    // Only a complete collection enables the mail button; wrongly written addresses are reported
    // but do not block it.
    command2_->setEnabled(true);
}

void Zavevoz_Newsletter::ErmittleNewsletter() {
    label4_->setText(QStringLiteral("Newsletter aus Kundenstamm ") +
                     (check1_->isChecked() ? QStringLiteral("(mit +Umsatz)") : QString()));
    // The collection is told whether to split and the group size, 0 when the field holds no valid
    // number.
    newsletter::Sammlung sammlung(check3_->isChecked(),
                                  newsletterfenster::gruppengroesse(text1_->text()).value_or(0));
    richTextBox1_->clear();
    bool vollstaendig = false;
    try {
        // Returns whether every address found a place; false only matters when splitting is on.
        vollstaendig = newsletter::SammleKunden(check1_->isChecked(), sammlung);
    } catch (const datenbank::Fehler& f) {
        // On a database error the lists are emptied and the mail button turned off, so addresses
        // from an earlier run cannot be sent under the new settings.
        newsletter::LeereAdresslisten();
        command2_->setEnabled(false);
        MeldeDatenbankfehler(f);
        return;
    }
    zeigeErgebnis(vollstaendig, sammlung.anzeige(), sammlung.fehlerliste());
}

void Zavevoz_Newsletter::ErmittleNewsletterAusArtikelUmsatz() {
    if (txtArtikel_->text().trimmed().isEmpty()) {
        newsletterfenster::meldung(this, QStringLiteral("Kein Artikel ausgewählt!"),
                                   QStringLiteral("Kein Artikel"));
        return;
    }
    // The wait cursor is removed on both the error path and the success path.
    setCursor(Qt::WaitCursor);
    newsletter::Sammlung sammlung(check3_->isChecked(),
                                  newsletterfenster::gruppengroesse(text1_->text()).value_or(0));
    richTextBox1_->clear();
    bool vollstaendig = false;
    try {
        vollstaendig = newsletter::SammleKaeufer(txtArtikel_->text(), comboJahr_->text(),
                                                 check4_->isChecked(), sammlung);
    } catch (const datenbank::Fehler& f) {
        newsletter::LeereAdresslisten();
        command2_->setEnabled(false);
        unsetCursor();
        MeldeDatenbankfehler(f);
        return;
    }
    // The heading changes only after a successful query, naming the article and the year text,
    // "alle" included.
    label4_->setText(QStringLiteral("Newsletter für ") + txtArtikel_->text() + QStringLiteral(" aus ") +
                     comboJahr_->text());
    zeigeErgebnis(vollstaendig, sammlung.anzeige(), sammlung.fehlerliste());
    unsetCursor();
}

// Sends each list to a draft; the deduplicated lists are written back to the state, so a second
// click works on lists already cleaned.
void Zavevoz_Newsletter::Command2_Click() {
    Programmzustand& z = zustand();
    // Progress text goes to the count label, and pending events are processed so it can show
    // during long runs.
    const auto fortschritt = [this](const QString& text) {
        label2_->setText(text);
        eingabesperre::verarbeite();
    };
    // One action: the drafts' names and subjects are of one day.
    const Handlung handlung;
    // The draft subject comes from today's date through newsletter::Betreff and is shared by all
    // groups.
    const QString name = newsletter::Betreff(DatumZeit::heute().datum());
    QString fehler;
    if (check3_->isChecked()) {
        // Empty groups are skipped but keep their number: with only groups 0 and 2 filled, the
        // drafts are named "(Gruppe 1)" and "(Gruppe 3)". The loop stops at the first error.
        for (std::size_t g = 0; g < z.Adressgruppen.size() && fehler.isEmpty(); ++g) {
            if (z.Adressgruppen[g].isEmpty()) continue;
            z.Adressgruppen[g] = newsletter::EntferneDubletten(z.Adressgruppen[g], fortschritt);
            fehler = newsletter::OeffneEntwurf(z.Adressgruppen[g],
                                               name + QStringLiteral(" (Gruppe %1)").arg(g + 1));
        }
    } else {
        z.Adressliste = newsletter::EntferneDubletten(z.Adressliste, fortschritt);
        fehler = newsletter::OeffneEntwurf(z.Adressliste, name);
    }
    // Only the first error met is reported, after which no further drafts are opened.
    if (!fehler.isEmpty()) newsletterfenster::meldung(this, fehler, QStringLiteral("Newsletter"));
}
