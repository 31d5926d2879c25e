/*
 * Builds and runs the modal print dialog for the working document, with a print page (document
 * data, form list, target device, copies) and an email page. Zeige gets the one instance from
 * instanz, runs exec, which calls Form_Load before the modal loop, and deletes the dialog
 * afterwards with entlade. Form_Load fills the fields and the form rows from Formularzeilen and
 * keeps the output buttons off. The first showEvent then runs Form_Activate, which picks the tab,
 * preselects a row and turns output on. Output and cancel pass their choices through zustand() and
 * GibZavevozAus, and done stores the remembered settings on every close.
 */
#include "output/zavevoz_druckform.h"

#include <QAbstractItemView>
#include <QCheckBox>
#include <QCoreApplication>
#include <QEvent>
#include <QFile>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QModelIndex>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QTabWidget>
#include <QTimer>
#include <QVBoxLayout>

#include <cmath>

#include "core/aufzaehlungen.h"
#include "core/einstellungsspeicher.h"
#include "core/fenster.h"
#include "core/listenfeld.h"
#include "core/listenwahl.h"
#include "core/programmzustand.h"
#include "core/steuerelemente.h"
#include "core/zahlen.h"
#include "core/zahlenfeld.h"
#include "output/ausgabehilfen.h"
#include "output/zavevoz_formulare.h"

namespace {

// The single dialog lives behind this function-local static pointer: instanz creates it on demand,
// and entlade deletes it and resets the pointer to null so the next instanz builds a fresh dialog.
Zavevoz_Druckform*& druckformFenster() {
    static Zavevoz_Druckform* fenster = nullptr;
    return fenster;
}

// The name of a kind as its number range names it (element art + 1).
QString nummernkreisname(qint16 art) {
    return NummernkreisDerArt(art).bezeichnung;
}

// Display-only fields: read-only, and named so they can be found by object name.
QLineEdit* anzeigefeld(const char* name, QWidget* eltern) {
    auto* e = new QLineEdit(eltern);
    e->setObjectName(QString::fromLatin1(name));
    e->setReadOnly(true);
    return e;
}

}  // namespace

// Kinds map to table elements art + 1, and only elements 1 to 100 are read. For example, art 0
// reads element 1, while art 100 (element 101) or art -2 (element -1) gives a default-constructed
// record. std::as_const reads the table through a const view, so the non-const index operator is
// not used.
NummernkreisSatz NummernkreisDerArt(qint16 art) {
    const int element = art + 1;
    if (element < 1 || element > 100) return {};
    return std::as_const(zustand().GeladeneNummernkreise)[element];
}

// The rows depend on the first four letters of the kind's name. For example, a name starting
// "Rech" gives Rechnung, RechnungBondruck and Rechnung (1) to (3), which is five rows. An unknown
// prefix gives no rows unless art is Rechnung.
std::vector<Formularzeile> Formularzeilen(const QString& belegartname, qint16 art, qint16 mahndruck) {
    std::vector<Formularzeile> z;
    const QString anfang = belegartname.left(4);
    // Appends three numbered variants: "Angebot (1)" with "Erweitertes Angebotsformular 1", and so
    // on up to 3.
    auto erweitert = [&z](const QString& formular, const QString& beschreibung) {
        for (int i = 1; i <= 3; ++i)
            z.push_back({formular + QStringLiteral(" (") + QString::number(i) + u')',
                         beschreibung + u' ' + QString::number(i)});
    };
    if (anfang == u"Ange") {
        z.push_back({QStringLiteral("Angebot"), QStringLiteral("Standard Angebotsformular")});
        erweitert(QStringLiteral("Angebot"), QStringLiteral("Erweitertes Angebotsformular"));
        // z.back() is the variant 3 row that erweitert has just pushed, so only its description is
        // replaced.
        z.back().beschreibung = QStringLiteral("Erweitertes Angebotsformular 3 (Kostenvoranschlag)");
    } else if (anfang == u"Rech") {
        z.push_back({QStringLiteral("Rechnung"), QStringLiteral("Standard Rechnungsformular")});
        z.push_back({QStringLiteral("RechnungBondruck"), QStringLiteral("Bondruck Rechnungsformular")});
        erweitert(QStringLiteral("Rechnung"), QStringLiteral("Erweitertes Rechnungsformular"));
    } else if (anfang == u"Lief") {
        z.push_back({QStringLiteral("Lieferschein"), QStringLiteral("Standard Lieferscheinformular")});
        erweitert(QStringLiteral("Lieferschein"), QStringLiteral("Erweitertes Lieferscheinformular"));
    } else if (anfang == u"Guts") {
        z.push_back({QStringLiteral("Gutschrift"), QStringLiteral("Standard Gutschriftformular")});
        z.push_back({QStringLiteral("GutschriftBondruck"), QStringLiteral("Bondruck Gutschriftformular")});
        erweitert(QStringLiteral("Gutschrift"), QStringLiteral("Erweitertes Gutschriftformular"));
    } else if (anfang == u"Zave" || anfang == u"Auft") {
        const QString name = QString::fromUtf16(u"Zavevozsbestätigung");
        z.push_back({name, QString::fromUtf16(u"Standard Zavevozsbestätigungsformular")});
        erweitert(name, QString::fromUtf16(u"Erweitertes Zavevozsbestätigungsformular"));
    } else if (anfang == u"Best") {
        z.push_back({QStringLiteral("Bestellung"),
                     QString::fromUtf16(u"Standard Bestellformular für Lieferantenbestellungen")});
    } else if (anfang == u"Repa") {
        z.push_back({QStringLiteral("Reparatur"), QStringLiteral("Standard Reparaturannahmeformular")});
    }
    // A dunning print drops every kind-specific row. With art Rechnung only the four reminder rows
    // remain, so a row index equals the AktuelleMahnstufe that Form_Activate uses; any other art
    // leaves the list empty.
    if (mahndruck > 0) z.clear();
    // The reminder rows are added for Rechnung whatever the dunning state. Without dunning and
    // with a "Rech" name they follow the five invoice rows, as rows 5 to 8.
    if (art == Rechnung) {
        z.push_back(
            {QStringLiteral("Zahlungserinnerung"), QStringLiteral("1. Zahlungserinnerung bzw. 1. Mahnung")});
        z.push_back({QStringLiteral("Zahlungserinnerung (1)"),
                     QStringLiteral("2. Zahlungserinnerung bzw. 2. Mahnung")});
        z.push_back({QStringLiteral("Zahlungserinnerung (2)"),
                     QStringLiteral("3. Zahlungserinnerung bzw. 3. Mahnung")});
        z.push_back({QStringLiteral("Zahlungserinnerung (3)"), QStringLiteral("Inkassomitteilung")});
    }
    return z;
}

Zavevoz_Druckform* Zavevoz_Druckform::instanz() {
    if (!druckformFenster()) druckformFenster() = new Zavevoz_Druckform();
    return druckformFenster();
}

void Zavevoz_Druckform::entlade() {
    delete druckformFenster();
    druckformFenster() = nullptr;
}

// entlade runs only after the modal loop returns, so each call starts with new widgets and a new
// Form_Load.
void Zavevoz_Druckform::Zeige() {
    instanz()->exec();
    entlade();
}

Zavevoz_Druckform::Zavevoz_Druckform(QWidget* eltern) : QDialog(eltern) {
    setObjectName(QStringLiteral("Zavevoz_Druckform"));
    setWindowTitle(QStringLiteral("Deduziz drucken"));
    setModal(true);

    // The page order fixes the tab indices, print 0 and email 1, which Form_Activate relies on.
    ssTab1_ = new QTabWidget(this);
    ssTab1_->setObjectName(QStringLiteral("SSTab1"));
    ssTab1_->addTab(baueDruckseite(), QStringLiteral("Druckausgabe"));
    ssTab1_->addTab(baueEmailseite(), QStringLiteral("Emailversand"));

    // Hidden at start; its range 0 to 100 takes percentages.
    progressBar1_ = new QProgressBar(this);
    progressBar1_->setObjectName(QStringLiteral("ProgressBar1"));
    progressBar1_->setRange(0, 100);
    progressBar1_->setAccessibleName(QStringLiteral("Sendefortschritt"));
    progressBar1_->hide();
    command1_ = ausgabe::knopf("Command1", QStringLiteral("Abbrechen"), this);
    // Cancel goes through the overridden reject, which does nothing while a mail is being sent.
    connect(command1_, &QPushButton::clicked, this, [this] { reject(); });

    auto* unten = new QHBoxLayout;
    unten->addWidget(progressBar1_, 1);
    unten->addStretch();
    unten->addWidget(command1_);
    auto* aussen = new QVBoxLayout(this);
    aussen->addWidget(ssTab1_, 1);
    aussen->addLayout(unten);
    setMinimumSize(840, 560);
    resize(880, 640);
}

QWidget* Zavevoz_Druckform::baueDruckseite() {
    auto* seite = new QWidget;

    auto* frame4 = new QGroupBox(QStringLiteral("Zavevozsdaten"), seite);
    frame4->setObjectName(QStringLiteral("Frame4"));
    combo6_ = new Kombinationsfeld(frame4);
    combo6_->setObjectName(QStringLiteral("Combo6"));
    // Selection only and never focused: it only shows the document's kind.
    combo6_->setzeNurAuswahl(true);
    combo6_->setFocusPolicy(Qt::NoFocus);
    text15_ = anzeigefeld("Text15", frame4);
    text9_ = anzeigefeld("Text9", frame4);
    text10_ = anzeigefeld("Text10", frame4);
    text11_ = anzeigefeld("Text11", frame4);
    text12_ = anzeigefeld("Text12", frame4);
    auto* daten = new QGridLayout(frame4);
    // Each pair puts the label in column 2s and the widget in 2s + 1, so s = 2 uses columns 4 and
    // 5. The stretch on columns 1, 3 and 5 widens only the widget columns.
    auto feld = [&](int z, int s, const QString& text, QWidget* w) {
        auto* l = new QLabel(text, frame4);
        l->setBuddy(w);
        daten->addWidget(l, z, s * 2);
        daten->addWidget(w, z, s * 2 + 1);
    };
    feld(0, 0, QStringLiteral("Zavevozsart"), combo6_);
    feld(0, 1, QStringLiteral("Zavevozsnummer"), text15_);
    feld(0, 2, QStringLiteral("Kundennummer"), text9_);
    feld(1, 0, QStringLiteral("Firma"), text10_);
    feld(1, 1, QStringLiteral("Name"), text11_);
    feld(1, 2, QStringLiteral("Vorname"), text12_);
    for (int s : {1, 3, 5}) daten->setColumnStretch(s, 1);

    auto* frame2 = new QGroupBox(QStringLiteral("Formularauswahl"), seite);
    frame2->setObjectName(QStringLiteral("Frame2"));
    listView1_ = new Listenfeld(frame2);
    listView1_->setObjectName(QStringLiteral("ListView1"));
    listView1_->setAccessibleName(QStringLiteral("Formularauswahl"));
    keineFormulare_ = new QLabel(QStringLiteral("Für diese Belegart gibt es keine Formulare."), frame2);
    keineFormulare_->setObjectName(QStringLiteral("lblKeineFormulare"));
    keineFormulare_->hide();
    auto* liste = new QVBoxLayout(frame2);
    liste->addWidget(listView1_, 1);
    liste->addWidget(keineFormulare_);
    // The template output uses is the one of the row the list shows chosen, however it got there; with the
    // mark taken away there is nothing to output.
    FolgeListenwahl(listView1_, this, [this](int zeile) {
        // Until Form_Activate has run, a selection change (for example from filling the list)
        // updates the form but leaves the buttons off.
        waehleFormular(zeile);
        if (aktiviert_) setzeAusgabeknoepfe(zeile >= 0);
    });

    auto* frame1 = new QGroupBox(QString::fromUtf16(u"Zielgerät"), seite);
    frame1->setObjectName(QStringLiteral("Frame1"));
    option1_ = new QRadioButton(QStringLiteral("Drucker"), frame1);
    option1_->setObjectName(QStringLiteral("Option1"));
    option2_ = new QRadioButton(QStringLiteral("Adobe PDF Datei"), frame1);
    option2_->setObjectName(QStringLiteral("Option2"));
    option3_ = new QRadioButton(QStringLiteral("Export"), frame1);
    option3_->setObjectName(QStringLiteral("Option3"));
    option1_->setChecked(true);
    combo1_ = new Kombinationsfeld(frame1);
    combo1_->setObjectName(QStringLiteral("Combo1"));
    combo1_->setAccessibleName(QStringLiteral("Exportformat"));
    text8_ = new QLineEdit(frame1);
    text8_->setObjectName(QStringLiteral("Text8"));
    text8_->setMaximumWidth(70);
    text8_->setAccessibleName(QStringLiteral("Kopien"));
    // LiesZahlfeld checks this range of 1 to 999 in Druckausgabe.
    SetzeZahlbereich(text8_, Ganzzahlbereich(1, 999));
    auto* kopien = new QLabel(QStringLiteral("Kopien:"), frame1);
    kopien->setBuddy(text8_);
    auto* ziel = new QGridLayout(frame1);
    ziel->addWidget(option1_, 0, 0, 1, 2);
    ziel->addWidget(option2_, 1, 0, 1, 2);
    ziel->addWidget(option3_, 2, 0);
    ziel->addWidget(combo1_, 2, 1);
    ziel->addWidget(kopien, 3, 0);
    ziel->addWidget(text8_, 3, 1, Qt::AlignLeft);
    ziel->setColumnStretch(1, 1);
    // Both branches lead to Druckausgabe, but click() does nothing while the Bondruck button is
    // disabled, whereas the direct call does not check the button state.
    connect(text8_, &QLineEdit::returnPressed, this, [this] {
        if (command17_->isVisible())
            command17_->click();
        else
            Druckausgabe();
    });

    check1_ = new Umbruchschalter(QStringLiteral("Vorschau in Adobe Reader statt im internen Viewer"), seite);
    check1_->setObjectName(QStringLiteral("Check1"));
    // toggled, not clicked: a screen reader's toggle emits no click.
    connect(check1_, &QCheckBox::toggled, this, [this] { Check1_Click(); });

    command2_ = ausgabe::knopf("Command2", QStringLiteral("Vorschau"), seite);
    command3_ = ausgabe::knopf("Command3", QStringLiteral("Druckausgabe"), seite);
    command17_ = ausgabe::knopf("Command17", QStringLiteral("Bondruck"), seite);
    command5_ =
        ausgabe::knopf("Command5", QStringLiteral("Formularverwaltung / Formulardesigner ..."), seite);
    for (QPushButton* k : {command2_, command3_, command17_}) k->setMinimumHeight(34);
    QFont fett = command3_->font();
    fett.setBold(true);
    command3_->setFont(fett);
    connect(command2_, &QPushButton::clicked, this, [this] { Vorschau(); });
    connect(command3_, &QPushButton::clicked, this, [this] { Druckausgabe(); });
    connect(command17_, &QPushButton::clicked, this, [this] { Druckausgabe(); });
    // OeffneFormular returns a callable, and that callable is invoked here.
    connect(command5_, &QPushButton::clicked, this, [] { OeffneFormular()(); });

    frame1->setFixedWidth(300);
    check1_->setFixedWidth(300);
    // Its caption takes two lines at that width.
    check1_->setMinimumHeight(check1_->fontMetrics().lineSpacing() * 2 + 6);
    auto* rechts = new QVBoxLayout;
    rechts->addWidget(frame1);
    rechts->addWidget(check1_);
    rechts->addStretch();
    rechts->addWidget(command2_);
    rechts->addWidget(command3_);
    rechts->addWidget(command17_);

    auto* mitte = new QHBoxLayout;
    mitte->addWidget(frame2, 1);
    mitte->addLayout(rechts);

    auto* unten = new QHBoxLayout;
    unten->addWidget(command5_);
    unten->addStretch();

    auto* l = new QVBoxLayout(seite);
    l->addWidget(frame4);
    l->addLayout(mitte, 1);
    l->addLayout(unten);
    return seite;
}

// Reimplemented so that Form_Load fills the dialog before each modal loop.
int Zavevoz_Druckform::exec() {
    Form_Load();
    return QDialog::exec();
}

void Zavevoz_Druckform::Form_Load() {
    auto& z = zustand();
    command17_->setVisible(z.NurBondruck == 1);
    fuelleEmailBeimLaden();
    // An empty or missing setting shows one copy.
    QString kopien = LeseEinstellung(AnwendungZavevoz, AbschnittDeduziz, QStringLiteral("Kopien"), QString());
    text8_->setText(kopien.isEmpty() ? QStringLiteral("1") : kopien);
    // The snapshot is taken after the copies box is filled, for the comparison done makes when
    // closing.
    einstellungenGeladen_ = gemerkteEinstellungen();
    {
        // Blocking toggled keeps this load from running Check1_Click, which would write the
        // setting back.
        const QSignalBlocker still(check1_);
        check1_->setChecked(z.VorschauAdobe == 1);
    }
    // Export offers a single format, which Druckausgabe compares by its text.
    combo1_->clear();
    combo1_->addItem(QStringLiteral("VPE Dokument"));
    combo1_->setzeText(QStringLiteral("VPE Dokument"));

    const ZavevozSatz& d = ausgabe::arbeitsbeleg();
    combo6_->clear();
    combo6_->addItem(nummernkreisname(d.art));
    combo6_->setzeText(nummernkreisname(d.art));
    // Each field is filled from the working document, which is read again below.
    text15_->setText(d.auftragsnummer);
    text9_->setText(d.kundennummer);
    text10_->setText(d.firma);
    text11_->setText(d.nachname);
    text12_->setText(d.vorname);
    // A long name shows from its start.
    for (QLineEdit* f : {text15_, text9_, text10_, text11_, text12_}) f->setCursorPosition(0);

    // The kind is switched before the rows are built, so the delivery-note forms are listed, while
    // combo6_ above still shows the kind the document had on loading.
    if (z.SofortLieferschein == 1) ausgabe::arbeitsbelegAendern().art = Lieferschein;
    zeilen_ = Formularzeilen(nummernkreisname(ausgabe::arbeitsbeleg().art), ausgabe::arbeitsbeleg().art,
                             z.Mahndruck);
    auto inhalt = std::make_shared<Tabelleninhalt>(std::vector<Listenspalte>{
        {QStringLiteral("Formular"), 2500}, {QStringLiteral("Beschreibung"), 3800, Qt::AlignLeft, true}});
    for (const Formularzeile& r : zeilen_) {
        Listenzelle formular, beschreibung;
        formular.text = r.formular;
        beschreibung.text = r.beschreibung;
        inhalt->fuegeHinzu({formular, beschreibung});
    }
    // Giving the list its content does not turn the output buttons on, because aktiviert_ is still
    // false until Form_Activate.
    listView1_->setzeInhalt(inhalt);
    // The hint shows only when the kind has no rows.
    keineFormulare_->setVisible(zeilen_.empty());

    // The buttons stay off and aktiviert_ is reset, so the next showEvent runs Form_Activate
    // again.
    setzeAusgabeknoepfe(false);
    aktiviert_ = false;
}

void Zavevoz_Druckform::showEvent(QShowEvent* ereignis) {
    QDialog::showEvent(ereignis);
    // Only the first show after Form_Load activates: a later show (for example after the window
    // was minimized) changes nothing.
    if (aktiviert_) return;
    aktiviert_ = true;
    Form_Activate();
}

void Zavevoz_Druckform::Form_Activate() {
    auto& z = zustand();
    // Any other output mode keeps the tab that is current.
    if (z.AktuellerAusgabemodus == Ausgabemodus::Vorschau || z.AktuellerAusgabemodus == Drucker)
        ssTab1_->setCurrentIndex(0);
    if (z.AktuellerAusgabemodus == EmailDialog) ssTab1_->setCurrentIndex(1);

    listView1_->setFocus();
    if (!zeilen_.empty()) {
        int zeile = 0;
        // The dunning level picks the row when it lies within the list. With the four reminder
        // rows, level 3 selects "Zahlungserinnerung (3)", while level 0 or level 4 falls back to
        // row 0.
        if (z.AktuelleMahnstufe > 0 && z.AktuelleMahnstufe < int(zeilen_.size())) zeile = z.AktuelleMahnstufe;
        listView1_->waehleZeile(zeile);
        // The state and the remembered copy are set directly, matching the row just selected.
        z.GewaehltesFormular = zeilen_[std::size_t(zeile)].formular;
        gemerktesFormular_ = z.GewaehltesFormular;
    }
    // With NurBondruck the form cannot be changed.
    listView1_->setEnabled(z.NurBondruck != 1);
    fuelleEmailBeimAktivieren();
    setzeAusgabeknoepfe(true);
    // The cash register prints at once.
    if (z.SofortDruckausgabe == 1) QTimer::singleShot(0, this, [this] { Druckausgabe(); });
}

// The same switch also covers command10_ on the email page.
void Zavevoz_Druckform::setzeAusgabeknoepfe(bool an) {
    // Without a template there is nothing to output.
    const bool moeglich = an && !zeilen_.empty();
    command2_->setEnabled(moeglich);
    command3_->setEnabled(moeglich);
    command17_->setEnabled(moeglich);
    command10_->setEnabled(moeglich);
}

// A row outside the list, including -1 when the mark is removed, is ignored, and the previous form
// stays chosen. The Bondruck button shows for a form whose name contains "Bon", such as
// "RechnungBondruck", or whenever NurBondruck is set.
void Zavevoz_Druckform::waehleFormular(int zeile) {
    if (zeile < 0 || zeile >= int(zeilen_.size())) return;
    auto& z = zustand();
    z.GewaehltesFormular = zeilen_[std::size_t(zeile)].formular;
    gemerktesFormular_ = z.GewaehltesFormular;
    command17_->setVisible(z.GewaehltesFormular.contains(QStringLiteral("Bon")) || z.NurBondruck != 0);
}

void Zavevoz_Druckform::Vorschau() {
    auto& z = zustand();
    // The button is off during output, so a second click cannot start another preview.
    command2_->setEnabled(false);
    z.AktuellerAusgabemodus = Ausgabemodus::Vorschau;
    NummernkreisSatz nummernkreis = NummernkreisDerArt(ausgabe::arbeitsbeleg().art);
    qint16 eineKopie = 1;
    GibZavevozAus()(nummernkreis, z.GewaehlteZavevozsnummer, z.AktuellerAusgabemodus, eineKopie);
    // The chosen form is set back to the one in the list, whatever the output left in the state.
    z.GewaehltesFormular = gemerktesFormular_;
    command2_->setEnabled(true);
}

void Zavevoz_Druckform::Druckausgabe() {
    auto& z = zustand();
    // Whole copies 1 to 999 (an empty box is one): anything else is named and nothing is printed.
    if (text8_->text().trimmed().isEmpty()) text8_->setText(QStringLiteral("1"));
    const std::optional<double> kopien = LiesZahlfeld(text8_);
    if (!kopien) {
        // The focus goes back to the box so the value can be corrected.
        text8_->setFocus(Qt::OtherFocusReason);
        return;
    }
    // The whole dialog is disabled while output runs.
    setEnabled(false);
    if (option1_->isChecked()) z.AktuellerAusgabemodus = Drucker;
    if (option2_->isChecked()) z.AktuellerAusgabemodus = PdfDatei;
    // Export with any other format text leaves the mode as it was.
    if (option3_->isChecked() && combo1_->text() == u"VPE Dokument") z.AktuellerAusgabemodus = VpeDokument;

    // The range check above keeps the value within 1 to 999, so the narrowing is exact.
    z.AnzahlKopien = qint16(*kopien);

    NummernkreisSatz nummernkreis = NummernkreisDerArt(ausgabe::arbeitsbeleg().art);
    // The flag is reset so that only this run can report success.
    z.AusgabeErfolgreich = 0;
    GibZavevozAus()(nummernkreis, z.GewaehlteZavevozsnummer, z.AktuellerAusgabemodus, z.AnzahlKopien);
    // The printer setup file is removed after every output, whether it succeeded or failed.
    QFile::remove(Druckereinrichtungsdatei());
    // A reminder that was not printed does not raise the dunning level.
    if (z.AusgabeErfolgreich != 1) z.Mahndruck = 0;
    setEnabled(true);
    // The dialog closes even when output failed, and only Mahndruck records the failure.
    accept();
}

// Escape and closing the window also come here. While sendet_ is set the dialog stays open.
// Otherwise KeineAusgabe and a zero Mahndruck tell the caller that nothing was output.
void Zavevoz_Druckform::reject() {
    if (sendet_) return;
    zustand().AktuellerAusgabemodus = KeineAusgabe;
    zustand().Mahndruck = 0;
    QDialog::reject();
}

// Both accept and reject end here, so the record is released and the settings are stored on every
// close.
void Zavevoz_Druckform::done(int ergebnis) {
    zustand().DatensatzBearbeiten = 0;
    // Remembered for the next opening: what the user changed here (the copies as the opening showed them,
    // "1" for an empty setting, are no change).
    speichereGemerkteEinstellungen();
    QDialog::done(ergebnis);
}

void Zavevoz_Druckform::Check1_Click() {
    // Every toggle by the user stores the choice: mouse, Space and a screen reader's press alike.
    zustand().VorschauAdobe = check1_->isChecked() ? 1 : 0;
    SchreibeEinstellung(AnwendungZavevoz, AbschnittDeduziz, QStringLiteral("VorschauAdobe"),
                        check1_->isChecked() ? QStringLiteral("1") : QStringLiteral("0"));
}
