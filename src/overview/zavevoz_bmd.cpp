/*
 * A modal dialog that lists either the bookings of a period or all customers as BMD rows in
 * ListView1 and writes the shown list to a CSV file. One instance lives behind a function-local
 * static pointer: instanz creates it on demand, Oeffne runs it and entlade deletes it. Each show
 * reads under an hourglass and remembers in gezeigt_ which set, which period and which write state
 * of the file it shows. An export first calls the same show with neuAufbauen false, so the list is
 * read again only when set, period or file changed, and then writes the model of ListView1.
 */
#include "overview/zavevoz_bmd.h"

#include <QDate>
#include <QDateTime>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/aufzaehlungen.h"
#include "core/fenster.h"
#include "core/listenfeld.h"
#include "core/listentabelle.h"
#include "core/programmzustand.h"
#include "core/twips.h"
#include "datastore/belege.h"
#include "datastore/datenbankdateien.h"
#include "datastore/kunden.h"
#include "overview/bmdexport.h"
#include "overview/monatsstatistik.h"
#include "overview/werkzeugrahmen.h"
#include "platform/datenbank.h"
#include "platform/dialoge.h"

namespace {

// instanz and entlade are the only writers of this pointer.
Zavevoz_BMD*& bmdFenster() {
    static Zavevoz_BMD* fenster = nullptr;
    return fenster;
}

}  // namespace

Zavevoz_BMD* Zavevoz_BMD::instanz() {
    if (!bmdFenster()) bmdFenster() = new Zavevoz_BMD();
    return bmdFenster();
}

void Zavevoz_BMD::entlade() {
    delete bmdFenster();
    bmdFenster() = nullptr;
}

// exec blocks until the dialog closes; entlade then deletes it, so the next call builds a fresh
// dialog with the current month in Text1.
void Zavevoz_BMD::Oeffne() {
    instanz()->exec();
    entlade();
}

Zavevoz_BMD::Zavevoz_BMD(QWidget* eltern) : QDialog(eltern) {
    setObjectName(QStringLiteral("Zavevoz_BMD"));
    setWindowTitle(QStringLiteral("BMD Export"));
    setModal(true);
    resize(FenstergroesseTwips(17400, 7800));

    // Auto-default is off so that no button becomes the dialog's default for Enter; Enter in Text1
    // is left to the returnPressed connection below.
    auto knopf = [this](const char* name, const QString& text) {
        auto* k = new QPushButton(text, this);
        k->setObjectName(QString::fromLatin1(name));
        k->setAutoDefault(false);
        return k;
    };
    auto* spalte = new QVBoxLayout(this);
    auto* oben = new QHBoxLayout;
    auto* zeitraum = new QLabel(QStringLiteral("&Zeitraum (MM.JJJJ oder JJJJ):"), this);
    text1_ = new QLineEdit(this);
    text1_->setObjectName(QStringLiteral("Text1"));
    text1_->setFixedWidth(TwipsZuPixel(1300));
    zeitraum->setBuddy(text1_);
    oben->addWidget(zeitraum);
    oben->addWidget(text1_);
    auto* anzeigen = knopf("cmd_auftraganzeigen", QStringLiteral("Aufträge anzeigen"));
    auto* exportieren = knopf("cmd_auftragexport", QStringLiteral("Aufträge exportieren"));
    oben->addWidget(anzeigen);
    oben->addWidget(exportieren);
    oben->addSpacing(TwipsZuPixel(600));
    auto* kunden = knopf("cmd_kundenanzeigen", QStringLiteral("Kunden anzeigen"));
    auto* kundenExport = knopf("cmd_kundenexportieren", QStringLiteral("Kunden exportieren"));
    oben->addWidget(kunden);
    oben->addWidget(kundenExport);
    oben->addStretch();
    spalte->addLayout(oben);

    // Hidden until a list brings a warning; zeigeWarnung shows it.
    lblAchtung_ = new QLabel(QStringLiteral("ACHTUNG Eingriff erforderlich"), this);
    lblAchtung_->setObjectName(QStringLiteral("lbl_achtung"));
    QFont fett = lblAchtung_->font();
    fett.setBold(true);
    lblAchtung_->setFont(fett);
    lblAchtung_->setStyleSheet(QStringLiteral("color: rgb(192, 0, 0);"));
    lblAchtung_->hide();
    spalte->addWidget(lblAchtung_);

    listView1_ = new Listenfeld(this);
    listView1_->setObjectName(QStringLiteral("ListView1"));
    listView1_->setAccessibleName(QStringLiteral("BMD-Zeilen"));
    listView1_->setzeMehrfachauswahl(false);
    listView1_->setzeEinpassen(true);
    spalte->addWidget(listView1_, 1);

    auto* unten = new QHBoxLayout;
    unten->addStretch();
    auto* schliessen = knopf("Command4", QStringLiteral("Schließen"));
    unten->addWidget(schliessen);
    spalte->addLayout(unten);

    connect(anzeigen, &QPushButton::clicked, this, &Zavevoz_BMD::cmd_auftraganzeigen_Click);
    connect(exportieren, &QPushButton::clicked, this, &Zavevoz_BMD::cmd_auftragexport_Click);
    connect(kunden, &QPushButton::clicked, this, &Zavevoz_BMD::cmd_kundenanzeigen_Click);
    connect(kundenExport, &QPushButton::clicked, this, &Zavevoz_BMD::cmd_kundenexportieren_Click);
    connect(schliessen, &QPushButton::clicked, this, &Zavevoz_BMD::Command4_Click);
    // Enter in the period field shows the bookings as the button does, always read again.
    connect(text1_, &QLineEdit::returnPressed, this, &Zavevoz_BMD::cmd_auftraganzeigen_Click);

    Form_Load();
}

void Zavevoz_BMD::Form_Load() {
    // Preset to the current month in the MM.yyyy form the period expects, e.g. 01.2017.
    text1_->setText(uebersicht::jetzt().date().toString(QStringLiteral("MM.yyyy")));
}

void Zavevoz_BMD::zeigeWarnung(const QString& text) {
    // An empty warning leaves the label as it is, so a label hidden before stays hidden.
    if (text.isEmpty()) return;
    lblAchtung_->setText(text);
    lblAchtung_->show();
}

void Zavevoz_BMD::cmd_auftraganzeigen_Click() {
    zeigeBuchungen(true);
}

bool Zavevoz_BMD::zeigeBuchungen(bool neuAufbauen) {
    auto& z = zustand();
    // Reset before the period check, so even a rejected period leaves no list view marked as
    // current.
    z.AktuelleListenansicht = KeineListe;
    lblAchtung_->hide();
    const QString zeitraum = text1_->text();
    // Only the length is checked: 2017 passes, 17 is rejected with a message and the shown list
    // and gezeigt_ stay; the content is left to BmdBelegfilter.
    if (zeitraum.size() < 4) {
        dialoge::meldung(
            QStringLiteral("Mindestens das Jahr (z.B. 2017) oder Monat und Jahr (z.B. 01.2017) angeben"));
        return false;
    }
    // The list shows the bookings of this period as the file holds them now: nothing to build again.
    const QString datei = Datenbankpfad(Dateien::Zavevoz);
    if (!neuAufbauen && zeigtUnveraendert(Gezeigt::Buchungen, zeitraum, datei)) return true;
    // Every document of the period, read from the file: the list is what the export writes.
    Bmdliste liste;
    QByteArray stand;
    try {
        Sanduhrlauf lauf;
        lauf.sanduhr(true);
        // The write state is taken before the list is read: a commit in between makes the
        // remembered state older than the data, so the next export reads again instead of skipping
        // a change.
        stand = datenbank::Schreibstand(datei);
        liste = BmdBuchungsliste(BmdBelegfilter(zeitraum));
    } catch (const datenbank::Fehler& f) {
        MeldeDatenbankfehler(f);
        return false;
    }
    zeigeWarnung(liste.warnung);
    listView1_->setzeSchrift(z.ListenSchriftart, z.ListenSchriftgroesse);
    listView1_->setzeInhalt(std::make_shared<Bmdinhalt>(std::move(liste)));
    // Set only after a successful read; on a database error the previous list and record stay.
    gezeigt_ = {Gezeigt::Buchungen, zeitraum, stand};
    return true;
}

bool Zavevoz_BMD::zeigtUnveraendert(Gezeigt::Satz satz, const QString& zeitraum, const QString& datei) const {
    // An empty write state counts as never shown, so nothing is taken as unchanged before a first
    // successful read. Customers pass an empty period, so for them only the file state decides.
    if (gezeigt_.satz != satz || gezeigt_.zeitraum != zeitraum || gezeigt_.stand.isEmpty()) return false;
    return datenbank::Schreibstand(datei) == gezeigt_.stand;
}

void Zavevoz_BMD::cmd_kundenanzeigen_Click() {
    zeigeKunden(true);
}

bool Zavevoz_BMD::zeigeKunden(bool neuAufbauen) {
    auto& z = zustand();
    const QString datei = Datenbankpfad(Dateien::Kunden);
    if (!neuAufbauen && zeigtUnveraendert(Gezeigt::Kunden, {}, datei)) return true;
    Kundenfilter f;
    // The customers come in the order of their customer number.
    f.sortiere(u"kundennummer");
    // Every customer, read from the file: the list is what the export writes.
    Bmdliste liste;
    QByteArray stand;
    try {
        Sanduhrlauf lauf;
        lauf.sanduhr(true);
        stand = datenbank::Schreibstand(datei);
        liste = BmdKundenliste(f);
    } catch (const datenbank::Fehler& e) {
        // The list shown stays as it was.
        MeldeDatenbankfehler(e);
        return false;
    }
    zeigeWarnung(liste.warnung);
    listView1_->setzeSchrift(z.ListenSchriftart, z.ListenSchriftgroesse);
    listView1_->setzeInhalt(std::make_shared<Bmdinhalt>(std::move(liste)));
    gezeigt_ = {Gezeigt::Kunden, {}, stand};
    return true;
}

void Zavevoz_BMD::exportiere(const QString& vorschlag) {
    // The file name is proposal, period text and extension, e.g. c:\AuftraegeTovikBMD_ + 01.2017 +
    // .csv; the customer export appends Text1 too.
    QString name = vorschlag + text1_->text() + QStringLiteral(".csv");
    // Checked before anything is taken from the list: without an installed exporter only a notice
    // appears.
    if (!ListeExportieren().installiert()) {
        dialoge::meldung(QStringLiteral("Der CSV-Export ist in dieser Programmversion noch nicht verfügbar."),
                         dialoge::Knoepfe::OK, dialoge::Symbol::Information,
                         QStringLiteral("Nicht verfügbar"));
        return;
    }
    // The file goes to the accounting program's import, not to a spreadsheet: no formula guard, no quoting.
    Listentabelle liste = ListentabelleAus(*listView1_->model(), listView1_->header());
    liste.form = Csvform::Fremdprogramm;
    ListeExportieren()(liste, name);
}

// Each export writes what its name says, as the files hold it now: the bookings of the period in Text1, or
// the customers; never whatever set the list showed before. The list then shows what was written. A list that
// shows that very set built from the file as it still is (nothing committed since) is written as it is.
void Zavevoz_BMD::cmd_auftragexport_Click() {
    // Writes only when the show succeeded; a rejected period or a database error writes nothing.
    if (zeigeBuchungen(false)) exportiere(QStringLiteral("c:\\AuftraegeTovikBMD_"));
}

void Zavevoz_BMD::cmd_kundenexportieren_Click() {
    if (zeigeKunden(false)) exportiere(QStringLiteral("c:\\KundenTovikBMD_"));
}

// Closing ends the exec in Oeffne, which then deletes the dialog.
void Zavevoz_BMD::Command4_Click() {
    close();
}
