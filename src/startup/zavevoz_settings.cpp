/*
 * Implements the program-settings window as one shared modal dialog that rereads its settings on
 * each show started by the program. The two performance switches are written as soon as they are
 * clicked. The data folder is written by "Speichern", and only when it differs from the value
 * taken when the window was filled; a different folder applies from the next start. Two buttons
 * export all settings to a Settings.reg in a chosen folder and import such a file. After an import
 * the global data are reloaded and the window is refilled. A Schliessregel routes Escape and the
 * close box through the same save path.
 */
#include "startup/zavevoz_settings.h"

#include <QCheckBox>
#include <QDir>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShowEvent>
#include <QTabWidget>
#include <QVBoxLayout>

#include <exception>

#include "core/dateiwege.h"
#include "core/eingabeabschluss.h"
#include "core/einstellungsexport.h"
#include "core/einstellungsgeltung.h"
#include "core/einstellungsspeicher.h"
#include "core/mandanten.h"
#include "core/ordnerauswahl.h"
#include "core/programmzustand.h"
#include "core/textfeld.h"
#include "core/zahlen.h"
#include "datastore/datenbankdateien.h"
#include "datastore/globaldaten.h"
#include "platform/dialoge.h"
#include "startup/programmeinstellung.h"

namespace {

// Title for the messages and the window; Command2_Click hides it behind its own local title.
const QString titel = QStringLiteral("Programmeinstellungen");

// Writes one setting; a refused write is reported. True when stored.
bool schreibe(const QString& schluessel, const QString& wert) {
    // Callers ignore the result, so after a refused write the check box still shows the state the
    // user clicked.
    try {
        SchreibeEinstellung(AnwendungZavevoz, AbschnittDeduziz, schluessel, wert);
        return true;
    } catch (const std::exception& e) {
        dialoge::meldung(QString::fromUtf8(e.what()), dialoge::Knoepfe::OK, dialoge::Symbol::Kritisch, titel);
        return false;
    }
}

QCheckBox* kontrollkaestchen(const char* name, const QString& text, QWidget* eltern) {
    auto* c = new QCheckBox(text, eltern);
    c->setObjectName(QString::fromLatin1(name));
    return c;
}

}  // namespace

Zavevoz_Settings* Zavevoz_Settings::instanz() {
    static auto* fenster = new Zavevoz_Settings();
    return fenster;
}

Zavevoz_Settings::Zavevoz_Settings(QWidget* eltern) : QDialog(eltern) {
    setObjectName(QStringLiteral("Zavevoz_Settings"));
    setWindowTitle(titel);
    setModal(true);
    // What it stores is in force when it closes.
    GiltBeimSchliessen(this);

    auto* spalte = new QVBoxLayout(this);
    spalte->setContentsMargins(12, 10, 12, 12);
    spalte->setSpacing(8);
    auto* kopf = new QLabel(QStringLiteral("Netzwerk und Performance"), this);
    kopf->setObjectName(QStringLiteral("Label1"));
    QFont f = kopf->font();
    f.setBold(true);
    f.setPointSizeF(f.pointSizeF() * 1.3);
    kopf->setFont(f);
    spalte->addWidget(kopf);

    auto* reiter = new QTabWidget(this);
    reiter->setObjectName(QStringLiteral("SSTab1"));
    auto* seite = new QWidget(reiter);
    reiter->addTab(seite, QStringLiteral("Datenbankpfad / Netzwerkpfad / Performance Einstellungen"));
    spalte->addWidget(reiter, 1);
    auto* seitenspalte = new QVBoxLayout(seite);
    seitenspalte->setSpacing(10);

    auto* frame1 = new QGroupBox(QStringLiteral("Programmpfad/Netzwerkpfad festlegen (L) "), seite);
    frame1->setObjectName(QStringLiteral("Frame1"));
    auto* pfad = new QGridLayout(frame1);
    // When unchecked, no folder is saved, whatever text1_ holds; gespeichertesVerzeichnis then
    // gives an empty string.
    check1_ = kontrollkaestchen("Check1", QStringLiteral("alternativen Datenbankpfad verwenden"), frame1);
    auto* label2 = new QLabel(QStringLiteral("Datenbankpfad"), frame1);
    label2->setObjectName(QStringLiteral("Label2"));
    text1_ = new QLineEdit(frame1);
    text1_->setObjectName(QStringLiteral("Text1"));
    label2->setBuddy(text1_);
    // A stored folder is shown and saved whole, however long.
    OhneLaengengrenze(text1_);
    pfad->addWidget(check1_, 0, 0, 1, 2);
    pfad->addWidget(label2, 1, 0);
    pfad->addWidget(text1_, 1, 1);
    seitenspalte->addWidget(frame1);

    auto* frame2 = new QGroupBox(QStringLiteral("Performance Einstellungen (L)"), seite);
    frame2->setObjectName(QStringLiteral("Frame2"));
    auto* leistung = new QVBoxLayout(frame2);
    check2_ = kontrollkaestchen(
        "Check2", QStringLiteral("Schriftarten auf maximal 100 beschränken (scheller beim Rechnungsdruck)"),
        frame2);
    check3_ = kontrollkaestchen(
        "Check3", QStringLiteral("Zavevozsvorschau bei Ansicht \"Kunden Verwaltung\" deaktivieren"), frame2);
    leistung->addWidget(check2_);
    leistung->addWidget(check3_);
    seitenspalte->addWidget(frame2);
    // clicked is not emitted by setChecked, so Form_Load can set the boxes without writing them
    // back.
    connect(check2_, &QCheckBox::clicked, this, [this] { Check2_Click(); });
    connect(check3_, &QCheckBox::clicked, this, [this] { Check3_Click(); });

    auto* frame3 = new QGroupBox(
        QStringLiteral("Lokale Einstellungen von und zu anderen Netzwerkrechnern übertragen"), seite);
    frame3->setObjectName(QStringLiteral("Frame3"));
    auto* export_ = new QHBoxLayout(frame3);
    command1_ = new QPushButton(QStringLiteral("Einstellungen speichern"), frame3);
    command1_->setObjectName(QStringLiteral("Command1"));
    command1_->setAutoDefault(false);
    // The way back: this program reads its settings from its own store, not from the registry, so the file is
    // taken over here, on the other workstation.
    command2_ = new QPushButton(QStringLiteral("Einstellungen laden ..."), frame3);
    command2_->setObjectName(QStringLiteral("Command2"));
    command2_->setAutoDefault(false);
    auto* label3 =
        new QLabel(QStringLiteral("Zum Wiederherstellen der Einstellungen auf einem anderen Rechner "
                                  "die Settings.reg mit \"Einstellungen laden ...\" wählen und "
                                  "mit 'Ja' bestätigen."),
                   frame3);
    label3->setObjectName(QStringLiteral("Label3"));
    label3->setWordWrap(true);
    auto* knoepfe = new QVBoxLayout;
    knoepfe->addWidget(command1_);
    knoepfe->addWidget(command2_);
    knoepfe->addStretch(1);
    export_->addLayout(knoepfe);
    export_->addWidget(label3, 1, Qt::AlignTop);
    seitenspalte->addWidget(frame3);
    seitenspalte->addStretch(1);
    connect(command1_, &QPushButton::clicked, this, [this] { Command1_Click(); });
    connect(command2_, &QPushButton::clicked, this, [this] { Command2_Click(); });

    auto* unten = new QHBoxLayout();
    unten->addStretch(1);
    command3_ = new QPushButton(QStringLiteral("Speichern"), this);
    command3_->setObjectName(QStringLiteral("Command3"));
    command3_->setAutoDefault(false);
    unten->addWidget(command3_);
    spalte->addLayout(unten);
    connect(command3_, &QPushButton::clicked, this, [this] { Command3_Click(); });
    // Escape and the close box with the data folder changed and not saved ask; the two performance switches
    // are stored at once.
    new Schliessregel(this,
                      [this] {
                          // A write error makes Command3_Click return before accept(), so the
                          // window stays visible and closing is refused. Success hides the window,
                          // and the close goes ahead.
                          Command3_Click();
                          return !isVisible();
                      },
                      {QStringLiteral("Check2"), QStringLiteral("Check3")});

    // The size is in pixels, unlike the twips used by the list-font window.
    resize(620, 440);
}

void Zavevoz_Settings::showEvent(QShowEvent* ereignis) {
    // Spontaneous shows, such as a restore by the window system, keep whatever is typed; shows
    // started by the program reload from the settings.
    if (!ereignis->spontaneous()) Form_Load();
    QDialog::showEvent(ereignis);
}

void Zavevoz_Settings::Form_Load() {
    const QString verzeichnis = startup::liesEinstellung(QStringLiteral("programmverzeichnis"));
    // The box is checked exactly when a folder is stored, so an empty stored value means the
    // program folder is used.
    check1_->setChecked(!verzeichnis.isEmpty());
    text1_->setText(verzeichnis);
    // A stored value that reads as any non-zero number checks the box; a missing or non-numeric
    // one is taken as off.
    check2_->setChecked(ZahlAusText(startup::liesEinstellung(QStringLiteral("100Fonts"))) != 0);
    check3_->setChecked(ZahlAusText(startup::liesEinstellung(QStringLiteral("Zavevozsvorschau"))) != 0);
    // The snapshot goes through gespeichertesVerzeichnis, the same form Command3_Click writes.
    // Opening and pressing "Speichern" without changes therefore finds nothing changed and writes
    // nothing.
    verzeichnisGeladen_ = {{QStringLiteral("programmverzeichnis"), gespeichertesVerzeichnis()}};
}

QString Zavevoz_Settings::gespeichertesVerzeichnis() const {
    // A checked box yields the typed folder passed through OrdnerMitTrenner. This is the form that
    // is stored, snapshotted and compared with the running Datenpfad.
    return check1_->isChecked() ? OrdnerMitTrenner(text1_->text()) : QString();
}

void Zavevoz_Settings::Check2_Click() {
    schreibe(QStringLiteral("100Fonts"), check2_->isChecked() ? QStringLiteral("1") : QStringLiteral("0"));
}

void Zavevoz_Settings::Check3_Click() {
    schreibe(QStringLiteral("ZavevozsVorschau"),
             check3_->isChecked() ? QStringLiteral("1") : QStringLiteral("0"));
}

void Zavevoz_Settings::Command3_Click() {
    const QString verzeichnis = gespeichertesVerzeichnis();
    // Written when the user changed it here: a data folder stored meanwhile elsewhere stays.
    QStringList geschrieben;
    try {
        // geschrieben lists the keys actually written. It stays empty when the folder equals the
        // snapshot, and then no notice is shown.
        geschrieben = SchreibeGeaenderteEinstellungen(AnwendungZavevoz, AbschnittDeduziz,
                                                      {{QStringLiteral("programmverzeichnis"), verzeichnis}},
                                                      verzeichnisGeladen_);
    } catch (const std::exception& e) {
        dialoge::meldung(QString::fromUtf8(e.what()), dialoge::Knoepfe::OK, dialoge::Symbol::Kritisch, titel);
        return;
    }
    // The running program keeps its data folder (its files stay open and its lists loaded); another one
    // stored applies from the next start, and the window says so.
    const QString& laufend = zustand().Datenpfad;
    if (!geschrieben.isEmpty() && OrdnerMitTrenner(verzeichnis) != laufend)
        dialoge::meldung(
            (verzeichnis.isEmpty()
                 ? QStringLiteral("Ab dem nächsten Start des Programms wird der Programmordner als "
                                  "Datenbankpfad verwendet.")
                 : QStringLiteral("Der Datenbankpfad %1 gilt ab dem nächsten Start des Programms.")
                       .arg(QDir::toNativeSeparators(verzeichnis))) +
                QStringLiteral("\nBis dahin arbeitet das Programm weiter mit %1.")
                    .arg(QDir::toNativeSeparators(laufend)),
            dialoge::Knoepfe::OK, dialoge::Symbol::Information, titel);
    accept();
}

// Import path: choose a .reg file, confirm, import, reload the global data, report the outcome and
// refill the window. The confirmation lists what the import leaves untouched on this workstation.
void Zavevoz_Settings::Command2_Click() {
    const QString titel = QStringLiteral("Einstellungen laden");
    dialoge::Dateiwahl wahl;
    wahl.titel = titel;
    wahl.weg = &dateiweg::Einstellungsimport;
    wahl.filter = QStringLiteral("Einstellungen (*.reg)");
    wahl.eltern = this;
    const QString datei = dialoge::aktiv().dateiOeffnen(wahl);
    // An empty name means the file dialog was cancelled.
    if (datei.isEmpty()) return;
    if (dialoge::meldung(QStringLiteral("Die Einstellungen aus %1 übernehmen?\nEinstellungen gleichen Namens "
                                        "werden überschrieben; Kennwörter und die Einstellungen dieses "
                                        "Rechners bleiben: Anlagen, der Datenbankpfad und andere Ordner, "
                                        "Drucker, Geräte und Anschlüsse, Befehle, die Registrierkasse "
                                        "(EFSTA, Kassennummer), die Fensterlage, der aktive Mandant und "
                                        "die Mandanten (Bezeichnung, Kürzel, Ordner).")
                             .arg(QDir::toNativeSeparators(datei)),
                         dialoge::Knoepfe::JaNein, dialoge::Symbol::Frage, titel) != dialoge::Antwort::Ja)
        return;
    // The reload runs before the import's error is checked. Memory therefore matches whatever the
    // import wrote, even when it reports an error.
    const Einstellungsimport ergebnis = ImportiereEinstellungen(datei);
    // Memory follows the imported settings, so that the next save of the global data (list font, stock
    // booking, quick links) writes them and not the values held before.
    try {
        LadeGlobaleDaten();
    } catch (const datenbank::Fehler& f) {
        // A database error while reloading is reported, and the import result is still shown.
        MeldeDatenbankfehler(f);
    }
    if (!ergebnis.fehler.isEmpty()) {
        dialoge::meldung(ergebnis.fehler, dialoge::Knoepfe::OK, dialoge::Symbol::Kritisch, titel);
        // The window is refilled on the error path as well, since some values may already have
        // been taken over.
        Form_Load();
        return;
    }
    // uebernommen counts settings taken over; ausgelassen counts settings skipped as local to this
    // workstation.
    dialoge::meldung(QStringLiteral("%1 Einstellungen wurden übernommen.\n%2 Einstellungen dieses Rechners, "
                                    "Kennwörter und unbekannte Einträge blieben unverändert.\nEinige gelten "
                                    "erst nach einem Neustart des Programms.")
                         .arg(ergebnis.uebernommen)
                         .arg(ergebnis.ausgelassen),
                     dialoge::Knoepfe::OK, dialoge::Symbol::Information, titel);
    Form_Load();
}

void Zavevoz_Settings::Command1_Click() {
    // An empty result means the folder dialog was cancelled, and nothing is written.
    const QString ordner = BrowseForFolder(this, QStringLiteral("Bitte wählen Sie ein Zielverzeichnis aus"));
    if (ordner.isEmpty()) return;
    // The file name is always Settings.reg inside the chosen folder, with native separators as
    // shown in the question and messages.
    const QString datei = QDir::toNativeSeparators(QDir(ordner).filePath(QStringLiteral("Settings.reg")));
    // A name the user did not type: one that is there is replaced only when the user says so.
    if (!FrageVorDemErsetzen(datei, QStringLiteral("Einstellungen speichern"))) return;
    // An empty error text means the export succeeded; there is no success message.
    const QString fehler = ExportiereEinstellungen(datei, Exportart::FuerAndereRechner);
    if (!fehler.isEmpty())
        dialoge::meldung(fehler, dialoge::Knoepfe::OK, dialoge::Symbol::Kritisch,
                         QStringLiteral("Einstellungen speichern"));
}
