/*
 * A modal dialog for importing and exporting customer data, reached only through Oeffne, which
 * loads the shared instance, runs it and deletes it afterwards. On the import tab the analysis
 * view reads a CSV file. A click on one of its columns, and then on an entry of the assignment
 * menu, ties that column to one of the fourteen customer fields. These assignments are kept in
 * template 0 of the global program state, and "Import starten" hands them to ImportiereKunden. The
 * export tab writes all customers to a CSV file and imports customers from a foreign program's
 * export; a further panel for importing orders stays hidden until the access code is typed. Each
 * run goes through Laufsperre with the counter lauf_, which the close paths check.
 */
#include "exchange/zavevoz_kundenimport.h"

#include <QCheckBox>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QStyle>
#include <QTabWidget>
#include <QVBoxLayout>

#include "core/einstellungsspeicher.h"
#include "core/listenwahl.h"
#include "core/module1.h"
#include "core/programmzustand.h"
#include "core/twips.h"
#include "datastore/datenbankdateien.h"
#include "exchange/csvexport.h"
#include "exchange/importdatei.h"
#include "exchange/importzellen.h"
#include "exchange/kundenaustausch.h"
#include "platform/datenbank.h"
#include "platform/dialoge.h"

namespace {

// A function-local static guarded pointer: it reads as null once the dialog is deleted, which is
// what lets instanz build a fresh one.
QPointer<Zavevoz_Kundenimport>& geteilterKundenimport() {
    static QPointer<Zavevoz_Kundenimport> fenster;
    return fenster;
}

// The access code of the hidden document import (a setting; its default is the code the tool always had).
QString auftragsimportCode() {
    // Read from the settings store, with the built-in code as the fallback when no value is
    // stored.
    return LeseEinstellung(AnwendungZavevoz, AbschnittDeduziz, QStringLiteral("AuftragsimportZugangscode"),
                           QStringLiteral("63027518"));
}

// Word wrap keeps the long instruction texts inside their frames. A buddy, where given, lets the
// label's mnemonic focus that widget.
QLabel* kundenBeschriftung(const QString& text, QWidget* eltern, QWidget* buddy = nullptr) {
    auto* l = new QLabel(text, eltern);
    l->setWordWrap(true);
    if (buddy) l->setBuddy(buddy);
    return l;
}

// A frame placed in twips on the export tab (its frames overlap: the hidden panel lies behind the lower part
// of the Lexware panel).
QGroupBox* kundenRahmen(const char* name, const QString& titel, int oben, int hoehe, QWidget* eltern) {
    // Left edge 120 and width 11175 twips are the same for every frame; only top and height vary.
    // For example, Frame1 (top 2760, height 3855) reaches down to 6615, so Frame2, starting at
    // 5040, lies inside its lower part.
    auto* g = new QGroupBox(titel, eltern);
    g->setObjectName(QString::fromLatin1(name));
    g->setGeometry(TwipsZuPixel(120), TwipsZuPixel(oben), TwipsZuPixel(11175), TwipsZuPixel(hoehe));
    return g;
}

}  // namespace

// The dialog is built lazily on first use and reused while it exists.
Zavevoz_Kundenimport* Zavevoz_Kundenimport::instanz() {
    if (!geteilterKundenimport()) geteilterKundenimport() = new Zavevoz_Kundenimport();
    return geteilterKundenimport();
}

// Deleting a null pointer does nothing, so an unload without a prior instanz is harmless. The
// pointer is cleared explicitly as well.
void Zavevoz_Kundenimport::entlade() {
    delete geteilterKundenimport().data();
    geteilterKundenimport() = nullptr;
}

// Form_Load runs before every exec. Unloading afterwards means the next opening starts with new
// widgets rather than the last one's lists and unlocked panel.
void Zavevoz_Kundenimport::Oeffne() {
    Zavevoz_Kundenimport* f = instanz();
    f->Form_Load();
    f->exec();
    entlade();
}

Zavevoz_Kundenimport::Zavevoz_Kundenimport(QWidget* eltern) : QDialog(eltern) {
    setObjectName(QStringLiteral("Zavevoz_Kundenimport"));
    setWindowTitle(QStringLiteral("Kunden importieren / exportieren"));
    setModal(true);

    auto* titel = new QLabel(QStringLiteral("Kunden Import / Export"), this);
    titel->setObjectName(QStringLiteral("Label1"));
    QFont f = titel->font();
    f.setPointSizeF(f.pointSizeF() * 1.5);
    f.setBold(true);
    titel->setFont(f);

    sstab1_ = new QTabWidget(this);
    sstab1_->setObjectName(QStringLiteral("SSTab1"));
    sstab1_->addTab(baueImportseite(), QStringLiteral("Importieren aus .csv Datei"));
    sstab1_->addTab(baueExportseite(), QStringLiteral("Export && Sonderfunktionen"));

    command3_ = new QPushButton(QStringLiteral("Schließen"), this);
    command3_->setObjectName(QStringLiteral("Command3"));
    // Without auto-default, Return in a field such as the access code box does not press
    // "Schließen".
    command3_->setAutoDefault(false);
    command3_->setMinimumWidth(120);
    // While a run is active the button does nothing, so the dialog cannot be accepted in the
    // middle of an import or export.
    connect(command3_, &QPushButton::clicked, this, [this] {
        if (!laeuft()) accept();
    });

    auto* unten = new QHBoxLayout;
    unten->addStretch(1);
    unten->addWidget(command3_);
    auto* l = new QVBoxLayout(this);
    l->setContentsMargins(12, 10, 12, 10);
    l->addWidget(titel);
    l->addWidget(sstab1_, 1);
    l->addLayout(unten);
    resize(TwipsZuPixel(11700), TwipsZuPixel(10300));
}

// The analysis view is built into Frame4. The delete option and the start row are then appended to
// the view's own layout, so they sit below the file lists.
QWidget* Zavevoz_Kundenimport::baueImportseite() {
    auto* seite = new QWidget;
    auto* frame4 = new QGroupBox(QStringLiteral("Kundendaten importieren"), seite);
    frame4->setObjectName(QStringLiteral("Frame4"));
    ansicht_ = BaueAnalyseansicht(frame4);

    check1_ = new QCheckBox(
        QStringLiteral("Vorhandene Kundendaten vor dem Import löschen (Alle Daten gehen verloren)"), frame4);
    check1_->setObjectName(QStringLiteral("Check1"));
    command2_ = new QPushButton(QStringLiteral("Import starten"), frame4);
    command2_->setObjectName(QStringLiteral("Command2"));
    command2_->setMinimumWidth(140);
    progressBar4_ = new QProgressBar(frame4);
    progressBar4_->setObjectName(QStringLiteral("ProgressBar4"));
    progressBar4_->setTextVisible(false);
    progressBar4_->setVisible(false);
    auto* start = new QHBoxLayout;
    start->addWidget(progressBar4_, 1);
    start->addStretch(0);
    start->addWidget(command2_);
    ansicht_.layout->addWidget(check1_);
    ansicht_.layout->addLayout(start);

    auto* l = new QVBoxLayout(seite);
    l->addWidget(frame4);

    // The assignment menu lists the customer fields, and its callback receives the position of the
    // chosen entry, which kundenimportmenue_Click maps to a field number.
    dummy1_ = BaueZuweisungsmenue(this, QStringLiteral("Kundenimport"), QStringLiteral("kundenimportmenue"),
                                  Kundenimportfelder(), [this](int i) { kundenimportmenue_Click(i); });

    connect(ansicht_.command10, &QPushButton::clicked, this,
            [this] { ansicht_.waehleDatei(this, dateiweg::Kundenimport); });
    connect(ansicht_.command11, &QPushButton::clicked, this, [this] { Command11_Click(); });
    // Back and forward re-run the analysis only when the sample row actually moved, which avoids a
    // re-read at the first or last sample.
    connect(ansicht_.command14, &QPushButton::clicked, this, [this] {
        if (ansicht_.musterZurueck()) Command11_Click();
    });
    connect(ansicht_.command6, &QPushButton::clicked, this, [this] {
        if (ansicht_.musterVor()) Command11_Click();
    });
    connect(ansicht_.command4, &QPushButton::clicked, this, [this] { Command4_Click(); });
    connect(command2_, &QPushButton::clicked, this, [this] { Command2_Click(); });
    // The analysis view has two column lists and two assignment lists. Every handler gets its
    // list's index i, so one code path serves both.
    for (int i = 0; i < 2; ++i) {
        connect(ansicht_.list1[std::size_t(i)], &QListWidget::itemClicked, this,
                [this, i] { List1_Click(i, true); });
        // The column the menu assigns is the row the list shows chosen; a list filled anew has none.
        FolgeListenwahl(ansicht_.list1[std::size_t(i)], this, [this, i](int) { List1_Click(i, false); });
        // The filter lets eventFilter open the menu from the keyboard for this list.
        ansicht_.list1[std::size_t(i)]->installEventFilter(this);
        connect(ansicht_.list3[std::size_t(i)], &QListWidget::itemClicked, this,
                [this, i] { List3_Click(i); });
        // The other list and "Zuweisung löschen" follow the row the list shows chosen (the keys, Tab into
        // it, a Ctrl-click that takes its mark).
        FolgeListenwahl(ansicht_.list3[std::size_t(i)], this, [this, i](int) { List3_Click(i); });
    }
    // The import stays off until a column has been assigned through the menu;
    // kundenimportmenue_Click is where it is switched on.
    command2_->setEnabled(false);
    return seite;
}

QWidget* Zavevoz_Kundenimport::baueExportseite() {
    auto* seite = new QWidget;
    seite->setMinimumSize(TwipsZuPixel(11415), TwipsZuPixel(6735));

    auto* frame3 = kundenRahmen("Frame3", QStringLiteral("Kundenexport"), 120, 2520, seite);
    auto* text = kundenBeschriftung(
        QStringLiteral("Alle Kundendaten werden als .csv Datei exportiert. Die Datensätze werden "
                       "mit \"Semikolon\" getrennt und mit \"Anführungszeichen doppelt\" und "
                       "mit dem Feldnamen im ersten Datensatz exportiert."),
        frame3);
    auto* endung = kundenBeschriftung(
        QStringLiteral(
            "Wenn Sie keine Dateiendung angeben, so wird der Export automatisch in eine .csv Datei "
            "gemacht. Sie können jedoch auch selbst eigene Endungen wie z.B. .txt oder .dat wählen."),
        frame3);
    auto* command15 = new QPushButton(QStringLiteral("Kundendaten exportieren"), frame3);
    command15->setObjectName(QStringLiteral("Command15"));
    progressBar1_ = new QProgressBar(frame3);
    progressBar1_->setObjectName(QStringLiteral("ProgressBar1"));
    progressBar1_->setTextVisible(false);
    progressBar1_->setVisible(false);
    auto* f3 = new QGridLayout(frame3);
    f3->addWidget(text, 0, 0, 1, 2);
    f3->addWidget(endung, 1, 0, 1, 2);
    f3->addWidget(progressBar1_, 2, 0);
    f3->addWidget(command15, 2, 1);
    f3->setColumnStretch(0, 1);

    // Frame1 spans 2760 to 6615 twips and is shrunk by Text2_KeyDown once the code is accepted.
    frame1_ = kundenRahmen("Frame1", QStringLiteral("Kundenimport aus Lexware Deduziz"), 2760, 3855, seite);
    auto* anleitung = kundenBeschriftung(
        QStringLiteral(
            "Exportieren Sie in Lexware Deduziz mit \"Datei>Exportieren\" die Kunden (Debitoren) im "
            "Format \"ANSI (Windows)\" in eine Datei Ihrer Wahl. Quelle, Ziel und Auswahlkriterium "
            "bleiben unverändert; als Exportoptionen wählen Sie \"Semikolon\", \"Anführungszeichen "
            "doppelt\" und \"Feldnamen in den ersten Datensatz\"."),
        frame1_);
    auto* garantie =
        kundenBeschriftung(QStringLiteral("Diese Importroutine importiert mehr Daten als die universelle "
                                          "Routine in der vorigen Karteikarte. Jedoch ohne Garantie!"),
                           frame1_);
    QFont gf = garantie->font();
    gf.setBold(true);
    garantie->setFont(gf);
    auto* command12 = new QPushButton(QStringLiteral("Kunden aus Lexware Deduziz importieren"), frame1_);
    command12->setObjectName(QStringLiteral("Command12"));
    text2_ = new QLineEdit(frame1_);
    text2_->setObjectName(QStringLiteral("Text2"));
    text2_->setAccessibleName(QStringLiteral("Zugangscode"));
    // Password echo keeps the typed code hidden. The event filter installed below feeds every key
    // press to Text2_KeyDown.
    text2_->setEchoMode(QLineEdit::Password);
    text2_->setFixedWidth(TwipsZuPixel(1000));
    text2_->installEventFilter(this);
    // The box says what it takes.
    auto* code = new QLabel(QStringLiteral("Zugangscode:"), frame1_);
    code->setObjectName(QStringLiteral("LabelZugangscode"));
    code->setBuddy(text2_);
    auto* codezeile = new QHBoxLayout;
    codezeile->addWidget(code);
    codezeile->addWidget(text2_);
    auto* f1 = new QGridLayout(frame1_);
    f1->addWidget(anleitung, 0, 0, 1, 3);
    f1->addWidget(garantie, 1, 0, 1, 3);
    f1->addLayout(codezeile, 2, 0, Qt::AlignLeft | Qt::AlignBottom);
    f1->addWidget(command12, 2, 2, Qt::AlignBottom);
    f1->setColumnStretch(1, 1);
    f1->setRowStretch(2, 1);

    frame2_ = kundenRahmen("Frame2", QStringLiteral("Zavevozsimport aus Lexware Deduziz"), 5040, 1575, seite);
    auto* vorbehalt = kundenBeschriftung(
        QStringLiteral("Diese Funktion ist ausschließlich für Tovik Software selbst vorbehalten "
                       "und wird daher nicht näher dokumentiert."),
        frame2_);
    auto* command1 = new QPushButton(QStringLiteral("Aufträge importieren"), frame2_);
    command1->setObjectName(QStringLiteral("Command1"));
    progressBar5_ = new QProgressBar(frame2_);
    progressBar5_->setObjectName(QStringLiteral("ProgressBar5"));
    progressBar5_->setTextVisible(false);
    progressBar5_->setVisible(false);
    auto* f2 = new QGridLayout(frame2_);
    f2->addWidget(vorbehalt, 0, 0, 1, 2);
    f2->addWidget(progressBar5_, 1, 0);
    f2->addWidget(command1, 1, 1);
    f2->setColumnStretch(0, 1);
    // The panel lies behind the Lexware panel until the access code is typed.
    frame2_->setVisible(false);
    // Raising Frame1 stacks it above Frame2 where the two overlap, so a shown Frame2 only becomes
    // visible where Frame1 no longer covers it.
    frame1_->raise();

    connect(command15, &QPushButton::clicked, this, [this] { Command15_Click(); });
    connect(command12, &QPushButton::clicked, this, [this] { Command12_Click(); });
    connect(command1, &QPushButton::clicked, this, [this] { Command1_Click(); });
    return seite;
}

// These are the widgets handed to the run lock: the whole tab area and "Schließen".
std::vector<QWidget*> Zavevoz_Kundenimport::sperrbar() const {
    return {sstab1_, command3_};
}

void Zavevoz_Kundenimport::reject() {
    // Escape and the close box end up here. During a run they are ignored, in the same way as
    // "Schließen".
    if (!laeuft()) QDialog::reject();
}

void Zavevoz_Kundenimport::Form_Load() {
    Programmzustand& z = zustand();
    // Every opening starts again at the first sample row of the analysis.
    z.Musterzeile = 1;
    const auto& felder = Kundenimportfelder();
    // Field names are copied into slots 1 to 14; slot 0 is not filled here.
    for (int k = 1; k <= 14; ++k) z.Importfeldnamen[std::size_t(k)] = felder[std::size_t(k)];
    ListeImportErfolg();
}

void Zavevoz_Kundenimport::Command11_Click() {
    if (ansicht_.analysiere(Zerlegeart::Kunde)) ListeImportErfolg();
}

// The names are copied again because the global name table may have been filled for another kind
// of import meanwhile. The assignments are read through a const view, so showing them does not go
// through non-const access to the loaded templates.
void Zavevoz_Kundenimport::ListeImportErfolg() {
    Programmzustand& z = zustand();
    const auto& felder = Kundenimportfelder();
    for (int k = 1; k <= 14; ++k) z.Importfeldnamen[std::size_t(k)] = felder[std::size_t(k)];
    ansicht_.zeigeZuweisungen(std::as_const(z.GeladeneImportvorlagen)[0].zuweisungen);
}

void Zavevoz_Kundenimport::List1_Click(int index, bool popup) {
    // A value of 0 means the click hit no column. The menu is enabled only for a real column.
    zustand().GeklickteImportspalte = qint16(ansicht_.geklickteSpalte(index));
    dummy1_->setEnabled(zustand().GeklickteImportspalte != 0);
    // Only a click or a key (popup true) opens the menu. A mere change of the selection just
    // records the column.
    if (popup && zustand().GeklickteImportspalte != 0) ansicht_.zeigeMenue(index, dummy1_);
}

void Zavevoz_Kundenimport::kundenimportmenue_Click(int index) {
    Programmzustand& z = zustand();
    // This guards against a menu entry reached after the column was cleared or the menu was
    // disabled.
    if (!dummy1_->isEnabled() || z.GeklickteImportspalte == 0) return;
    // Menu positions 0 to 13 map to fields 1 to 14; for example, position 0 writes zuweisungen[1]
    // with the clicked column number.
    if (index <= 13)
        z.GeladeneImportvorlagen[0].zuweisungen[std::size_t(index) + 1] = z.GeklickteImportspalte;
    ListeImportErfolg();
    // Each menu pick uses up the clicked column; a new click on a column is needed before the next
    // assignment.
    dummy1_->setEnabled(false);
    command2_->setEnabled(true);
}

void Zavevoz_Kundenimport::List3_Click(int index) {
    // Both assignment lists are brought to the same row before the delete button's state is read.
    ListenBeiClickEreignisAngleichen(ansicht_.list3, index);
    ansicht_.command4->setEnabled(GewaehlteZeile(ansicht_.list3[std::size_t(index)]) >= 0);
}

void Zavevoz_Kundenimport::Command4_Click() {
    // The assignment of the row the list shows chosen.
    const int zeile = GewaehlteZeile(ansicht_.list3[0]);
    // Rows 0 to 13 correspond to fields 1 to 14. Anything else, including no chosen row (-1), does
    // nothing.
    if (zeile < 0 || zeile >= 14) return;
    Programmzustand& z = zustand();
    if (dialoge::meldung(QStringLiteral("Möchten Sie die Importzuweisung für %1 wirklich löschen?")
                             .arg(z.Importfeldnamen[std::size_t(zeile) + 1]),
                         dialoge::Knoepfe::JaNein, dialoge::Symbol::Frage,
                         QStringLiteral("Zuweisung löschen")) == dialoge::Antwort::Nein)
        return;
    // Zero marks the field as unassigned; for example, row 2 clears field 3.
    z.GeladeneImportvorlagen[0].zuweisungen[std::size_t(zeile) + 1] = 0;
    ListeImportErfolg();
}

void Zavevoz_Kundenimport::Command2_Click() {
    Feld().leeren();
    // Deleting first needs both the checked box and a "Ja". Answering "Nein" does not cancel the
    // import; it runs without deleting.
    const bool loeschen =
        check1_->isChecked() &&
        dialoge::meldung(
            QStringLiteral("Alle vorhandenen Kunden werden überschrieben.\r\nMöchten Sie dies wirklich "
                           "machen?"),
            dialoge::Knoepfe::JaNein, dialoge::Symbol::Keins,
            QStringLiteral("Hinweis")) == dialoge::Antwort::Ja;
    const QString pfad = ansicht_.text1->text();
    // A file that is gone is missing; a folder or a pipe in its place is told by the reader.
    if (pfad.isEmpty() || !QFileInfo::exists(pfad)) {
        MeldeFehlendeImportdatei();
        return;
    }
    std::optional<int> anzahl;
    try {
        // The lock and the progress bar are scoped to the try block. Both are gone before any
        // error or result message is shown.
        Laufsperre sperre(sperrbar(), &lauf_);
        Zeilenfortschritt fortschritt(progressBar4_, 1000);
        anzahl = ImportiereKunden(pfad, zustand().GeladeneImportvorlagen[0].zuweisungen, loeschen,
                                  [&] { fortschritt(); });
    } catch (const datenbank::Fehler& f) {
        MeldeDatenbankfehler(f);
        return;
    }
    // An empty result ends here without a further message from this dialog.
    if (!anzahl) return;
    // A file without a record changed nothing: no new start is needed.
    if (*anzahl == 0) {
        MeldeLeereImportdatei(pfad);
        return;
    }
    // Only an import of at least one record reaches the closing message.
    MeldeImportUndBeende();
}

void Zavevoz_Kundenimport::Command12_Click() {
    Feld().leeren();
    // The overwrite warning comes before the file choice; anything but "Ja" stops before a file is
    // asked for.
    if (dialoge::meldung(
            QStringLiteral("Alle vorhandenen Kunden werden überschrieben.\r\nMöchten Sie dies wirklich "
                           "machen?"),
            dialoge::Knoepfe::JaNein, dialoge::Symbol::Keins,
            QStringLiteral("Hinweis")) != dialoge::Antwort::Ja)
        return;
    dialoge::Dateiwahl w;
    w.titel = QStringLiteral("Lexware Kundenexport wählen");
    w.weg = &dateiweg::LexwareKunden;
    w.ordner = zustand().Datenpfad;
    w.eltern = this;
    const QString pfad = dialoge::aktiv().dateiOeffnen(w);
    if (pfad.isEmpty()) return;
    Fremdimport e;
    try {
        Laufsperre sperre(sperrbar(), &lauf_);
        e = ImportiereLexwareKunden(pfad);
    } catch (const datenbank::Fehler& f) {
        MeldeDatenbankfehler(f);
        return;
    }
    // MeldeFremdimportFehler gets the message for a file of the wrong kind. The closing message
    // follows only when it returns false.
    if (!MeldeFremdimportFehler(e, pfad, QStringLiteral("Das ist keine Lexware Kundenexport-Datei!")))
        MeldeImportUndBeende();
}

void Zavevoz_Kundenimport::Command15_Click() {
    dialoge::Dateiwahl w;
    w.titel = QStringLiteral("Kundendaten exportieren");
    w.weg = &dateiweg::Kundenexport;
    w.ordner = zustand().Datenpfad;
    w.filter = QStringLiteral("CSV-Dateien (*.csv);;Textdateien (*.txt);;Alle Dateien (*)");
    w.eltern = this;
    QString pfad = dialoge::aktiv().dateiSpeichern(w);
    if (pfad.isEmpty()) return;
    // MitExportendung is applied to the chosen name before the export, and the adjusted path is
    // also the one opened at the end.
    pfad = MitExportendung(pfad);
    std::optional<int> anzahl;
    // Characters lost in writing are collected during the run and reported only after the count
    // message.
    Zeichenverluste verluste;
    try {
        Laufsperre sperre(sperrbar(), &lauf_);
        Zeilenfortschritt fortschritt(progressBar1_, 1000);
        anzahl = ExportiereKunden(
            pfad, [&] { fortschritt(); }, &verluste);
    } catch (const datenbank::Fehler& f) {
        MeldeDatenbankfehler(f);
        return;
    }
    if (!anzahl) return;
    dialoge::meldung(QString::number(*anzahl) + QStringLiteral(" Kunden wurden erfolgreich exportiert!"),
                     dialoge::Knoepfe::OK, dialoge::Symbol::Information,
                     QStringLiteral("Export abgeschlossen"));
    MeldeZeichenverluste(verluste);
    // The written file is opened as a document once both messages are closed.
    OeffneDatei(pfad, systemdienste::Oeffnungsziel::Dokument);
}

bool Zavevoz_Kundenimport::eventFilter(QObject* objekt, QEvent* ereignis) {
    // This does not consume the event. The filter sees the press before the box inserts the
    // character, so the text checked is the one typed before this key.
    if (objekt == text2_ && ereignis->type() == QEvent::KeyPress) Text2_KeyDown();
    // From the keyboard: Return, Space or the menu key on a line of the file's lists opens the assignment
    // menu.
    for (int i = 0; i < 2; ++i) {
        if (objekt == ansicht_.list1[std::size_t(i)] && ereignis->type() == QEvent::KeyPress &&
            IstMenuetaste(static_cast<QKeyEvent*>(ereignis)) &&
            GewaehlteZeile(ansicht_.list1[std::size_t(i)]) >= 0) {
            // The key is consumed so it does not also act on the list. The check on a chosen row
            // keeps an empty list from opening the menu.
            List1_Click(i, true);
            return true;
        }
    }
    return QDialog::eventFilter(objekt, ereignis);
}

void Zavevoz_Kundenimport::Text2_KeyDown() {
    // The key pressed after the complete code uncovers the panel.
    if (text2_->text() != auftragsimportCode()) return;
    // The new height of 2175 twips ends Frame1 at 4935 (2760 + 2175), above Frame2's top of 5040,
    // so the uncovered panel is fully visible.
    frame1_->resize(frame1_->width(), TwipsZuPixel(2175));
    frame2_->setVisible(true);
}

void Zavevoz_Kundenimport::Command1_Click() {
    Feld().leeren();
    // The same overwrite warning as the customer import, here for orders; only "Ja" leads on to
    // the file choice.
    if (dialoge::meldung(QStringLiteral("Alle vorhandenen Aufträge werden überschrieben.\r\nMöchten Sie dies "
                                        "wirklich machen?"),
                         dialoge::Knoepfe::JaNein, dialoge::Symbol::Keins,
                         QStringLiteral("Hinweis")) != dialoge::Antwort::Ja)
        return;
    dialoge::Dateiwahl w;
    w.titel = QStringLiteral("Lexware Zavevozsexport wählen");
    w.weg = &dateiweg::LexwareAuftraege;
    w.ordner = zustand().Datenpfad;
    w.eltern = this;
    const QString pfad = dialoge::aktiv().dateiOeffnen(w);
    if (pfad.isEmpty()) return;
    Fremdimport e;
    try {
        Laufsperre sperre(sperrbar(), &lauf_);
        // The order import passes 5000 to its progress bar where the customer runs pass 1000.
        Zeilenfortschritt fortschritt(progressBar5_, 5000);
        e = ImportiereLexwareAuftraege(pfad, [&] { fortschritt(); });
    } catch (const datenbank::Fehler& f) {
        MeldeDatenbankfehler(f);
        return;
    }
    if (!MeldeFremdimportFehler(e, pfad, QStringLiteral("Das ist keine Lexware Zavevozs-Export-Datei!")))
        MeldeImportUndBeende();
}
