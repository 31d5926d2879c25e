/*
 * A modal dialog with three tabs: a list of import templates for choosing, editing, deleting and
 * running imports of foreign articles; an editor that assigns columns of a sample import file to
 * the import fields; and a tab for the Lexware import and the CSV export. One shared instance is
 * kept by a guarded pointer; Oeffne builds it, loads it, runs it modally and destroys it. The
 * chosen template lives in the program state as GewaehlteImportvorlage, where 0 means none, and
 * the list selection, the buttons and the editor all follow it. Editor changes go straight into
 * GeladeneImportvorlagen; vorlageBeimBearbeiten_ returns them when the editor is left and forgets
 * them once the template is saved. Long runs hold a Laufsperre over sperrbar() and lauf_, and the
 * dialog will not close while laeuft().
 */
#include "exchange/zavevoz_artikelimport.h"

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
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include "core/listenfeld.h"
#include "core/listenwahl.h"
#include "core/module1.h"
#include "core/programmzustand.h"
#include "core/satzabgleich.h"
#include "core/twips.h"
#include "datastore/datenbankdateien.h"
#include "datastore/globaldaten.h"
#include "exchange/artikelaustausch.h"
#include "exchange/csvexport.h"
#include "exchange/importdatei.h"
#include "exchange/importzellen.h"
#include "platform/datenbank.h"
#include "platform/dialoge.h"

namespace {

// The QPointer becomes null once the dialog is deleted, so instanz then builds a new one.
QPointer<Zavevoz_Artikelimport>& geteilterArtikelimport() {
    static QPointer<Zavevoz_Artikelimport> fenster;
    return fenster;
}

// The indexes follow the order of the addTab calls; the export tab is index 2 and needs no
// constant.
constexpr int VorlagenReiter = 0, EditorReiter = 1;

QLabel* artikelBeschriftung(const QString& text, QWidget* eltern, const char* name = nullptr) {
    auto* l = new QLabel(text, eltern);
    l->setWordWrap(true);
    // An object name is set only when one is given.
    if (name) l->setObjectName(QString::fromLatin1(name));
    return l;
}

QPushButton* artikelKnopf(const char* name, const QString& text, QWidget* eltern) {
    auto* k = new QPushButton(text, eltern);
    k->setObjectName(QString::fromLatin1(name));
    // With auto-default off, a focused button does not become the dialog's default, so Enter is
    // not taken by whichever button last had the focus.
    k->setAutoDefault(false);
    return k;
}

QProgressBar* artikelBalken(const char* name, QWidget* eltern) {
    auto* b = new QProgressBar(eltern);
    b->setObjectName(QString::fromLatin1(name));
    b->setTextVisible(false);
    // Each bar starts hidden.
    b->setVisible(false);
    return b;
}

// The rows of the template list.
std::shared_ptr<Tabelleninhalt> Vorlagenliste() {
    auto inhalt = std::make_shared<Tabelleninhalt>(std::vector<Listenspalte>{
        {QStringLiteral("Pos"), 700},
        {QStringLiteral("Lieferant / Importbezeichnung"), 5000, Qt::AlignLeft, true},
        {QStringLiteral("Aktion vor Import"), 1500, Qt::AlignHCenter},
        {QStringLiteral("Artikelanzahl"), 1300, Qt::AlignHCenter},
        {QStringLiteral("letzter Import"), 1900},
    });
    const auto& vorlagen = std::as_const(zustand().GeladeneImportvorlagen);
    // The list always has exactly 20 rows, templates 1 to 20 in order, empty ones included;
    // Command1_Click relies on that order.
    for (int i = 1; i <= 20; ++i) {
        const ImportvorlageSatz& v = vorlagen[i];
        QString aktion;
        // Values other than 1 and 2 leave the action column blank.
        if (v.loeschen == 2) aktion = QStringLiteral("löschen");
        if (v.loeschen == 1) aktion = QStringLiteral("beibehalten");
        std::vector<Listenzelle> zeile(5);
        zeile[0].text = QString::number(v.posit);
        zeile[1].text = v.bezeichnung;
        zeile[2].text = aktion;
        // A count below 1 shows as blank.
        zeile[3].text = v.importanzahl >= 1 ? QString::number(v.importanzahl) : QString();
        zeile[4].text = v.letzterimport.istNull() ? QString() : v.letzterimport.deutsch();
        inhalt->fuegeHinzu(std::move(zeile));
    }
    return inhalt;
}

}  // namespace

Zavevoz_Artikelimport* Zavevoz_Artikelimport::instanz() {
    if (!geteilterArtikelimport()) geteilterArtikelimport() = new Zavevoz_Artikelimport();
    return geteilterArtikelimport();
}

void Zavevoz_Artikelimport::entlade() {
    // Deleting a null pointer does nothing, so unloading twice is harmless.
    delete geteilterArtikelimport().data();
    geteilterArtikelimport() = nullptr;
}

// Each opening starts from a freshly built window, and it is destroyed once the modal run returns.
void Zavevoz_Artikelimport::Oeffne() {
    Zavevoz_Artikelimport* f = instanz();
    f->Form_Load();
    f->exec();
    entlade();
}

Zavevoz_Artikelimport::Zavevoz_Artikelimport(QWidget* eltern) : QDialog(eltern) {
    setObjectName(QStringLiteral("Zavevoz_Artikelimport"));
    setWindowTitle(QStringLiteral("Artikeldaten importieren / exportieren"));
    setModal(true);

    auto* titel = new QLabel(QStringLiteral("Artikeldaten Import / Export"), this);
    titel->setObjectName(QStringLiteral("Label1"));
    QFont f = titel->font();
    f.setPointSizeF(f.pointSizeF() * 1.5);
    f.setBold(true);
    titel->setFont(f);

    sstab1_ = new QTabWidget(this);
    sstab1_->setObjectName(QStringLiteral("SSTab1"));
    sstab1_->addTab(baueVorlagenseite(), QStringLiteral("Importieren aus .csv Datei"));
    sstab1_->addTab(baueEditorseite(), QStringLiteral("Importregeln bearbeiten"));
    sstab1_->addTab(baueExportseite(), QStringLiteral("Export && Sonderfunktionen"));
    // Every tab change goes through SSTab1_Click, which may send the tab widget straight back to
    // the template tab.
    connect(sstab1_, &QTabWidget::currentChanged, this, [this](int reiter) { SSTab1_Click(reiter); });
    new Abbruchwaechter(this, vorlageBeimBearbeiten_);

    command3_ = artikelKnopf("Command3", QStringLiteral("Schließen"), this);
    command3_->setMinimumWidth(120);
    connect(command3_, &QPushButton::clicked, this, [this] { Command3_Click(); });

    auto* unten = new QHBoxLayout;
    unten->addStretch(1);
    unten->addWidget(command3_);
    auto* l = new QVBoxLayout(this);
    l->setContentsMargins(12, 10, 12, 10);
    l->addWidget(titel);
    l->addWidget(sstab1_, 1);
    l->addLayout(unten);

    // The members set inside the three bauen calls above must exist before this loop runs; these
    // buttons stay disabled until a template is chosen or a file analysed.
    for (QPushButton* k :
         {command1_, ansicht_.command4, command5_, command8_, command9_, command12_, ansicht_.command14})
        k->setEnabled(false);
    // The size is given in twips and converted for the screen.
    resize(TwipsZuPixel(11700), TwipsZuPixel(10300));
}

QWidget* Zavevoz_Artikelimport::baueVorlagenseite() {
    auto* seite = new QWidget;
    auto* frame2 = new QGroupBox(QStringLiteral("Artikelimport"), seite);
    frame2->setObjectName(QStringLiteral("Frame2"));
    listView1_ = new Listenfeld(frame2);
    listView1_->setObjectName(QStringLiteral("ListView1"));
    listView1_->setAccessibleName(QStringLiteral("Importvorlagen"));
    command5_ = artikelKnopf("Command5", QStringLiteral("Importregel bearbeiten"), frame2);
    command9_ = artikelKnopf("Command9", QStringLiteral("Importregel löschen"), frame2);
    command8_ = artikelKnopf("Command8", QStringLiteral("Artikel des gewählten Imports löschen"), frame2);
    command7_ = artikelKnopf("Command7", QStringLiteral("Alle Fremdartikel löschen"), frame2);
    command1_ = artikelKnopf("Command1", QStringLiteral("Artikelimport starten"), frame2);
    QFont fett = command1_->font();
    fett.setBold(true);
    command1_->setFont(fett);
    progressBar3_ = artikelBalken("ProgressBar3", frame2);
    label13_ = artikelBeschriftung(QString(), frame2, "Label13");
    label13_->setVisible(false);
    label13_->setStyleSheet(QStringLiteral("color: #1d6b2f; font-weight: bold;"));

    auto* knoepfe = new QHBoxLayout;
    for (QPushButton* k : {command5_, command9_, command8_, command7_}) knoepfe->addWidget(k);
    knoepfe->addStretch(1);
    knoepfe->addWidget(command1_);
    auto* fuss = new QHBoxLayout;
    fuss->addWidget(progressBar3_, 1);
    fuss->addWidget(label13_, 1);
    auto* fl = new QVBoxLayout(frame2);
    fl->addWidget(listView1_, 1);
    fl->addLayout(knoepfe);
    fl->addLayout(fuss);
    auto* l = new QVBoxLayout(seite);
    l->addWidget(frame2);

    // A template is chosen by the row the list shows chosen (a click, the keys, type-ahead, Tab into the
    // list); Enter and a double-click on it open it.
    connect(FolgeListenwahl(
                listView1_, this,
                [this](int zeile) {
                    // A row of -1 means the list shows none chosen, so the template choice and its
                    // buttons are cleared.
                    if (zeile < 0)
                        keineVorlage();
                    else
                        ListView1_ItemClick(zeile);
                },
                [this](int zeile) {
                    // Enter or a double-click first chooses the row and then opens the template in
                    // the editor.
                    ListView1_ItemClick(zeile);
                    Command5_Click();
                }),
            &Listenwahl::angeklickt, this, [this](int zeile) { ListView1_ItemClick(zeile); });
    connect(command5_, &QPushButton::clicked, this, [this] { Command5_Click(); });
    connect(command9_, &QPushButton::clicked, this, [this] { Command9_Click(); });
    connect(command8_, &QPushButton::clicked, this, [this] { Command8_Click(); });
    connect(command7_, &QPushButton::clicked, this, [this] { Command7_Click(); });
    connect(command1_, &QPushButton::clicked, this, [this] { Command1_Click(); });
    return seite;
}

QWidget* Zavevoz_Artikelimport::baueEditorseite() {
    auto* seite = new QWidget;
    auto* frame4 = new QGroupBox(QStringLiteral("Importregel bearbeiten"), seite);
    frame4->setObjectName(QStringLiteral("Frame4"));
    // The analysis view builds its widgets inside frame4; the name row is added to its layout
    // below.
    ansicht_ = BaueAnalyseansicht(frame4);

    text2_ = new QLineEdit(frame4);
    text2_->setObjectName(QStringLiteral("Text2"));
    auto* label2 = artikelBeschriftung(QStringLiteral("Name für Importvorlage:"), frame4);
    label2->setWordWrap(false);
    label2->setBuddy(text2_);
    command12_ = artikelKnopf("Command12", QStringLiteral("Vorlage speichern"), frame4);
    command12_->setMinimumWidth(140);
    auto* name = new QHBoxLayout;
    name->addWidget(label2);
    name->addWidget(text2_, 1);
    name->addWidget(command12_);
    ansicht_.layout->addLayout(name);
    auto* l = new QVBoxLayout(seite);
    l->addWidget(frame4);

    // The assignment menu stays disabled until a column of the sample has been clicked.
    dummy1_ = BaueZuweisungsmenue(this, QStringLiteral("Import"), QStringLiteral("importmenue"),
                                  Artikelimportmenue(), [this](int i) { importmenue_Click(i); });
    dummy1_->setEnabled(false);

    connect(ansicht_.command10, &QPushButton::clicked, this,
            [this] { ansicht_.waehleDatei(this, dateiweg::Vorlagenimport); });
    connect(ansicht_.command11, &QPushButton::clicked, this, [this] { Command11_Click(); });
    connect(ansicht_.command14, &QPushButton::clicked, this, [this] {
        // The sample is analysed again only when the step back actually moved; the forward button
        // below works the same way.
        if (ansicht_.musterZurueck()) Command11_Click();
    });
    connect(ansicht_.command6, &QPushButton::clicked, this, [this] {
        if (ansicht_.musterVor()) Command11_Click();
    });
    connect(ansicht_.command4, &QPushButton::clicked, this, [this] { Command4_Click(); });
    connect(command12_, &QPushButton::clicked, this, [this] { Command12_Click(); });
    for (int i = 0; i < 2; ++i) {
        // A mouse click opens the assignment menu; a selection made with the keys only records the
        // column.
        connect(ansicht_.list1[std::size_t(i)], &QListWidget::itemClicked, this,
                [this, i] { List1_Click(i, true); });
        // The column the menu assigns is the row the list shows chosen; a list filled anew has none.
        FolgeListenwahl(ansicht_.list1[std::size_t(i)], this, [this, i](int) { List1_Click(i, false); });
        // The event filter lets the menu key open the assignment menu as well.
        ansicht_.list1[std::size_t(i)]->installEventFilter(this);
        connect(ansicht_.list3[std::size_t(i)], &QListWidget::itemClicked, this,
                [this, i] { List3_Click(i); });
        // The other list and "Zuweisung löschen" follow the row the list shows chosen (the keys, Tab into
        // it, a Ctrl-click that takes its mark).
        FolgeListenwahl(ansicht_.list3[std::size_t(i)], this, [this, i](int) { List3_Click(i); });
    }
    return seite;
}

QWidget* Zavevoz_Artikelimport::baueExportseite() {
    auto* seite = new QWidget;

    auto* frame1 = new QGroupBox(
        QStringLiteral("Import der Grunddaten aus Lexware Deduziz (Überschreibt alle Artikel)"), seite);
    frame1->setObjectName(QStringLiteral("Frame1"));
    auto* command2 =
        artikelKnopf("Command2", QStringLiteral("Artikel aus Lexware Deduziz importieren"), frame1);
    progressBar2_ = artikelBalken("ProgressBar2", frame1);
    auto* f1 = new QGridLayout(frame1);
    f1->addWidget(
        artikelBeschriftung(QStringLiteral("Exportieren Sie in Lexware Deduziz mit \"Datei>Exportieren\" "
                                           "die Artikel im Format \"ANSI (Windows)\" in eine Datei Ihrer "
                                           "Wahl."),
                            frame1, "Label9"),
        0, 0, 1, 2);
    f1->addWidget(
        artikelBeschriftung(QStringLiteral("Als Exportoptionen wählen Sie \"Semikolon\", "
                                           "\"Anführungszeichen doppelt\" und \"Feldnamen in den ersten "
                                           "Datensatz\"."),
                            frame1, "Label10"),
        1, 0, 1, 2);
    f1->addWidget(
        artikelBeschriftung(QStringLiteral("Quelle, Ziel und Auswahl bleiben unverändert. Achtung: alle "
                                           "vorhandenen Artikel werden durch die importierten ersetzt!"),
                            frame1, "Label11"),
        2, 0, 1, 2);
    f1->addWidget(progressBar2_, 3, 0);
    f1->addWidget(command2, 3, 1);
    f1->setColumnStretch(0, 1);

    auto* frame3 = new QGroupBox(QStringLiteral("Artikelexport"), seite);
    frame3->setObjectName(QStringLiteral("Frame3"));
    auto* command15 = artikelKnopf("Command15", QStringLiteral("Artikeldaten Exportieren"), frame3);
    check1_ = new QCheckBox(QStringLiteral("Fremdartikel auch exportieren"), frame3);
    check1_->setObjectName(QStringLiteral("Check1"));
    progressBar1_ = artikelBalken("ProgressBar1", frame3);
    auto* f3 = new QGridLayout(frame3);
    f3->addWidget(
        artikelBeschriftung(QStringLiteral("Alle Eigenartikel (nicht Fremdartikel) werden als .csv Datei "
                                           "exportiert. Die Datensätze werden mit \"Semikolon\" getrennt "
                                           "und mit \"Anführungszeichen doppelt\" und mit dem Feldnamen im "
                                           "ersten Datensatz exportiert."),
                            frame3, "Label12"),
        0, 0, 1, 3);
    f3->addWidget(check1_, 1, 0);
    f3->addWidget(progressBar1_, 1, 1);
    f3->addWidget(command15, 1, 2);
    f3->setColumnStretch(1, 1);

    // The markup key of template runs without a sales price.
    auto* schluessel = new QWidget(seite);
    auto* sl = new QGridLayout(schluessel);
    sl->setContentsMargins(12, 0, 0, 0);
    sl->setHorizontalSpacing(48);
    const auto& texte = Aufschlagstexte();
    sl->addWidget(artikelBeschriftung(texte[0], schluessel, "Label16"), 0, 0, 1, 4);
    for (int i = 1; i <= 7; ++i) {
        auto* z = artikelBeschriftung(texte[std::size_t(i)], schluessel);
        z->setObjectName(QStringLiteral("Label%1").arg(16 + i));
        z->setWordWrap(false);
        // Labels 1 to 4 fill rows 1 to 4 of column 0 and labels 5 to 7 rows 1 to 3 of column 1,
        // named Label17 to Label23.
        sl->addWidget(z, 1 + (i - 1) % 4, (i - 1) / 4);
    }
    sl->setColumnStretch(3, 1);

    auto* l = new QVBoxLayout(seite);
    l->addWidget(frame1);
    l->addWidget(frame3);
    l->addSpacing(8);
    l->addWidget(schluessel);
    l->addStretch(1);

    connect(command2, &QPushButton::clicked, this, [this] { Command2_Click(); });
    connect(command15, &QPushButton::clicked, this, [this] { Command15_Click(); });
    return seite;
}

std::vector<QWidget*> Zavevoz_Artikelimport::sperrbar() const {
    // Locking the tab widget locks all three pages; the close button is locked with it.
    return {sstab1_, command3_};
}

void Zavevoz_Artikelimport::reject() {
    // Escape and the window's close button are ignored while a run is going on.
    if (!laeuft()) QDialog::reject();
}

void Zavevoz_Artikelimport::Form_Load() {
    Programmzustand& z = zustand();
    const auto& felder = Artikelimportfelder();
    // Field names 1 to 14 are copied into the shared state, where the editor and the delete
    // question read them.
    for (int k = 1; k <= 14; ++k) z.Importfeldnamen[std::size_t(k)] = felder[std::size_t(k)];
    // The sample starts at row 1.
    z.Musterzeile = 1;
    // The window opens with no template selected: none is chosen.
    z.GewaehlteImportvorlage = 0;
    ZeigeImportListe();
}

void Zavevoz_Artikelimport::ZeigeImportListe() {
    // The chosen template stays chosen in the new list (the rebuild itself chooses none).
    const qint16 gewaehlt = zustand().GewaehlteImportvorlage;
    listView1_->setzeInhalt(Vorlagenliste());
    // Rows are matched by the number in their Pos column; with nothing chosen the loop does not
    // run.
    for (int zeile = 0; gewaehlt != 0 && zeile < listView1_->zeilen(); ++zeile)
        if (listView1_->text(zeile).toInt() == gewaehlt) listView1_->waehleZeile(zeile);
}

void Zavevoz_Artikelimport::keineVorlage() {
    zustand().GewaehlteImportvorlage = 0;
    vorlagenknoepfe(false);
}

void Zavevoz_Artikelimport::vorlagenknoepfe(bool an) {
    for (QPushButton* k : {command5_, command9_, command8_, command1_}) k->setEnabled(an);
}

void Zavevoz_Artikelimport::ListView1_ItemClick(int zeile) {
    // Rows outside the list are ignored.
    if (zeile < 0 || zeile >= listView1_->zeilen()) return;
    const qint16 posit = qint16(listView1_->text(zeile).toInt());
    // A Pos of 1 to 20 names the template; otherwise the row counts, so row 3 with a blank Pos
    // chooses template 4.
    zustand().GewaehlteImportvorlage = posit >= 1 && posit <= 20 ? posit : qint16(zeile + 1);
    vorlagenknoepfe(true);
    // A result line from an earlier run disappears once another row is chosen.
    label13_->setVisible(false);
}

void Zavevoz_Artikelimport::SSTab1_Click(int reiter) {
    Programmzustand& z = zustand();
    ansicht_.musterAnfang();
    dummy1_->setEnabled(false);
    // Setting the index fires currentChanged again, so this call returns at once and the nested
    // call with VorlagenReiter restores the edits and clears the choice.
    if (reiter == EditorReiter && z.GewaehlteImportvorlage == 0) {
        sstab1_->setCurrentIndex(VorlagenReiter);
        return;
    }
    if (reiter == VorlagenReiter) {
        // Leaving the editor without saving returns the template to its state before editing.
        vorlageBeimBearbeiten_.stelleWiederHer();
        vorlagenknoepfe(false);
        z.GewaehlteImportvorlage = 0;
        listView1_->clearSelection();
    }
    label13_->setVisible(false);
    ansicht_.command4->setEnabled(false);
}

void Zavevoz_Artikelimport::Command3_Click() {
    if (laeuft()) return;
    // On the editor tab, closing means going back to the list, which drops unsaved edits through
    // SSTab1_Click.
    if (sstab1_->currentIndex() == EditorReiter)
        sstab1_->setCurrentIndex(VorlagenReiter);
    else
        accept();
}

void Zavevoz_Artikelimport::Command5_Click() {
    Programmzustand& z = zustand();
    if (z.GewaehlteImportvorlage == 0) return;
    // Earlier unsaved edits are returned first, then this template is remembered before the editor
    // changes it.
    vorlageBeimBearbeiten_.stelleWiederHer();
    vorlageBeimBearbeiten_.merkeElement(z.GeladeneImportvorlagen, z.GewaehlteImportvorlage);
    const ImportvorlageSatz& v = std::as_const(z.GeladeneImportvorlagen)[z.GewaehlteImportvorlage];
    ansicht_.text1->setText(v.dateiname);
    text2_->setText(v.bezeichnung);
    // The file is analysed before the tab changes; with a template chosen, SSTab1_Click accepts
    // the editor tab.
    Command11_Click();
    sstab1_->setCurrentIndex(EditorReiter);
}

void Zavevoz_Artikelimport::Command11_Click() {
    const bool gelesen = ansicht_.analysiere(Zerlegeart::Artikel);
    // Saving needs a file that could be read and a file name in the field.
    command12_->setEnabled(gelesen && !ansicht_.text1->text().isEmpty());
    if (gelesen) ListeImportErfolg();
}

void Zavevoz_Artikelimport::ListeImportErfolg() {
    const Programmzustand& z = zustand();
    ansicht_.zeigeZuweisungen(z.GeladeneImportvorlagen[z.GewaehlteImportvorlage].zuweisungen);
}

void Zavevoz_Artikelimport::List1_Click(int index, bool popup) {
    // Column 0 means no column, which keeps the menu disabled.
    zustand().GeklickteImportspalte = qint16(ansicht_.geklickteSpalte(index));
    dummy1_->setEnabled(zustand().GeklickteImportspalte != 0);
    if (popup && zustand().GeklickteImportspalte != 0) ansicht_.zeigeMenue(index, dummy1_);
}

void Zavevoz_Artikelimport::importmenue_Click(int index) {
    Programmzustand& z = zustand();
    if (!dummy1_->isEnabled() || z.GeklickteImportspalte == 0) return;
    // Menu items 0 to 13 assign fields 1 to 14, so item 0 sets field 1; higher items change
    // nothing but still refresh the assignments.
    if (index <= 13 && z.GewaehlteImportvorlage != 0)
        z.GeladeneImportvorlagen[z.GewaehlteImportvorlage].zuweisungen[std::size_t(index) + 1] =
            z.GeklickteImportspalte;
    ListeImportErfolg();
    dummy1_->setEnabled(false);
}

void Zavevoz_Artikelimport::List3_Click(int index) {
    ListenBeiClickEreignisAngleichen(ansicht_.list3, index);
    ansicht_.command4->setEnabled(GewaehlteZeile(ansicht_.list3[std::size_t(index)]) >= 0);
}

void Zavevoz_Artikelimport::Command4_Click() {
    Programmzustand& z = zustand();
    // The assignment of the row the list shows chosen.
    const int zeile = GewaehlteZeile(ansicht_.list3[0]);
    // Rows 0 to 13 stand for fields 1 to 14; any other row, or no template, does nothing.
    if (zeile < 0 || zeile >= 14 || z.GewaehlteImportvorlage == 0) return;
    if (dialoge::meldung(QStringLiteral("Möchten Sie die Importzuweisung für %1 wirklich löschen?")
                             .arg(z.Importfeldnamen[std::size_t(zeile) + 1]),
                         dialoge::Knoepfe::JaNein, dialoge::Symbol::Frage,
                         QStringLiteral("Zuweisung löschen")) == dialoge::Antwort::Nein)
        return;
    z.GeladeneImportvorlagen[z.GewaehlteImportvorlage].zuweisungen[std::size_t(zeile) + 1] = 0;
    ListeImportErfolg();
}

bool Zavevoz_Artikelimport::speichereGlobal() {
    try {
        SpeichereGlobaleDaten();
        return true;
    } catch (const Abgleichkonflikt& k) {
        // A conflict with changes stored elsewhere offers a reload; a failed reload is reported,
        // and the save still counts as failed.
        if (FrageNeuLaden(k, this)) {
            try {
                LadeGlobaleDaten();
            } catch (const datenbank::Fehler& f) {
                MeldeDatenbankfehler(f);
            }
        }
        return false;
    } catch (const datenbank::Fehler& f) {
        MeldeDatenbankfehler(f);
        return false;
    } catch (const std::exception& e) {
        // The settings after the tables (what was stored is told) or their file held elsewhere.
        dialoge::meldung(QString::fromUtf8(e.what()), dialoge::Knoepfe::OK, dialoge::Symbol::Kritisch,
                         QStringLiteral("Artikelimport"));
        // Every failure caught here returns false, which tells the caller that nothing was stored.
        return false;
    }
}

void Zavevoz_Artikelimport::Command12_Click() {
    Programmzustand& z = zustand();
    if (text2_->text().isEmpty() || ansicht_.text1->text().isEmpty()) {
        dialoge::meldung(QStringLiteral("Ein Dateiname und eine Bezeichnung muss angegeben werden!"));
        return;
    }
    const qint16 vorlage = z.GewaehlteImportvorlage;
    // With no template chosen nothing is stored.
    if (vorlage == 0) return;
    ImportvorlageSatz& v = z.GeladeneImportvorlagen[vorlage];
    const QString alterName = v.bezeichnung, alteDatei = v.dateiname;
    // The template's articles go with its name (template 1 finds its articles by name).
    try {
        // The articles are renamed first; if that fails, the template itself is left unchanged.
        BenenneVorlagenartikelUm(vorlage, alterName, text2_->text());
    } catch (const datenbank::Fehler& f) {
        MeldeDatenbankfehler(f);
        return;
    }
    v.bezeichnung = text2_->text();
    v.dateiname = ansicht_.text1->text();
    if (!speichereGlobal()) {
        // The stored template keeps its name: so do its articles.
        v.bezeichnung = alterName;
        v.dateiname = alteDatei;
        try {
            // With an empty old name there is nothing to rename back.
            if (!alterName.isEmpty()) BenenneVorlagenartikelUm(vorlage, text2_->text(), alterName);
        } catch (const datenbank::Fehler& f) {
            MeldeDatenbankfehler(f);
        }
        return;
    }
    // After a successful save the edits are kept and no longer returned on leaving the editor.
    vorlageBeimBearbeiten_.vergiss();
    vorlagenknoepfe(false);
    ZeigeImportListe();
    // Switching back to the list fires SSTab1_Click, which clears the choice and the selection
    // that ZeigeImportListe had just restored.
    sstab1_->setCurrentIndex(VorlagenReiter);
}

void Zavevoz_Artikelimport::Command9_Click() {
    Programmzustand& z = zustand();
    const qint16 vorlage = z.GewaehlteImportvorlage;
    if (vorlage == 0) return;
    const QString name = std::as_const(z.GeladeneImportvorlagen)[vorlage].bezeichnung;
    // A template without a name is named by its position alone.
    const QString welche = name.isEmpty() ? QStringLiteral("an Position %1").arg(vorlage)
                                          : QStringLiteral("„%1“ (Position %2)").arg(name).arg(vorlage);
    dialoge::Meldung frage;
    frage.text = QStringLiteral(
                     "Möchten Sie die Importregel %1 wirklich löschen?\r\nDateiname, Bezeichnung und "
                     "alle Zuweisungen gehen verloren; die bereits importierten Artikel bleiben "
                     "erhalten.")
                     .arg(welche);
    frage.knoepfe = dialoge::Knoepfe::JaNein;
    frage.symbol = dialoge::Symbol::Frage;
    frage.titel = QStringLiteral("Importregel löschen");
    frage.standardKnopf = 1;
    frage.eltern = this;
    if (dialoge::aktiv().meldung(frage) != dialoge::Antwort::Ja) return;
    {
        Laufsperre sperre({});
        ImportvorlageSatz& v = z.GeladeneImportvorlagen[vorlage];
        v.dateiname.clear();
        v.bezeichnung.clear();
        v.importanzahl = 0;
        v.letzterimport = DatumZeit();
        v.zuweisungen.fill(0);
        // The template is emptied in place; the list is rebuilt whether or not storing succeeded.
        speichereGlobal();
    }
    ZeigeImportListe();
}

void Zavevoz_Artikelimport::zeigeErgebnis(const QString& text) {
    label13_->setText(text);
    label13_->setVisible(true);
}

void Zavevoz_Artikelimport::Command1_Click() {
    Programmzustand& z = zustand();
    const qint16 vorlage = z.GewaehlteImportvorlage;
    if (vorlage == 0) return;
    // A file that is gone is looked for again; a folder or a pipe in its place is told by the reader.
    if (!QFileInfo::exists(std::as_const(z.GeladeneImportvorlagen)[vorlage].dateiname)) {
        Command5_Click();
        return;
    }
    Vorlagenlauf e;
    try {
        // The lock ends with this block, so the widgets are free again before any message below is
        // shown.
        Laufsperre sperre(sperrbar(), &lauf_);
        Zeilenfortschritt fortschritt(progressBar3_, 1000);
        e = ImportiereFremdartikel(vorlage, [&] { fortschritt(); });
    } catch (const datenbank::Fehler& f) {
        MeldeDatenbankfehler(f);
        return;
    }
    switch (e.ergebnis) {
        case Vorlagenlauf::Ergebnis::DateiFehlt:
            Command5_Click();
            return;
        case Vorlagenlauf::Ergebnis::Unlesbar:
            // The three outcomes other than Importiert end without refreshing the list.
            MeldeUnlesbareImportdatei(std::as_const(z.GeladeneImportvorlagen)[vorlage].dateiname);
            return;
        case Vorlagenlauf::Ergebnis::KeineDaten:
            MeldeLeereImportdatei(std::as_const(z.GeladeneImportvorlagen)[vorlage].dateiname);
            return;
        case Vorlagenlauf::Ergebnis::Importiert:
            break;
    }
    // The list is rebuilt to show the new count and date.
    ZeigeImportListe();
    // Row index is template number minus 1, because the list always shows templates 1 to 20 in
    // order.
    listView1_->waehleZeile(vorlage - 1);
    z.GewaehlteImportvorlage = vorlage;
    vorlagenknoepfe(true);
    zeigeErgebnis(QStringLiteral("Importvorgang erfolgreich abgeschlossen!"));
}

void Zavevoz_Artikelimport::Command8_Click() {
    const qint16 vorlage = zustand().GewaehlteImportvorlage;
    if (vorlage == 0) return;
    // Only the answer Nein cancels.
    if (dialoge::meldung(
            QStringLiteral("Möchten Sie wirklich alle Fremdartikel des gewählten Lieferanten löschen!"),
            dialoge::Knoepfe::JaNein, dialoge::Symbol::Frage,
            QStringLiteral("Sicherheitsabfrage")) == dialoge::Antwort::Nein)
        return;
    try {
        // Deletes only the articles of the chosen template.
        LoescheFremdartikel(vorlage);
    } catch (const datenbank::Fehler& f) {
        MeldeDatenbankfehler(f);
        return;
    }
    zeigeErgebnis(QStringLiteral("Alle Fremdartikel des Lieferanten wurden gelöscht!"));
}

void Zavevoz_Artikelimport::Command7_Click() {
    if (dialoge::meldung(QStringLiteral("Möchten Sie wirklich alle Fremdartikel löschen!"),
                         dialoge::Knoepfe::JaNein, dialoge::Symbol::Frage,
                         QStringLiteral("Sicherheitsabfrage")) == dialoge::Antwort::Nein)
        return;
    try {
        LoescheAlleFremdartikel();
    } catch (const datenbank::Fehler& f) {
        MeldeDatenbankfehler(f);
        return;
    }
    zeigeErgebnis(QStringLiteral("Alle Fremdartikel wurden gelöscht!"));
}

void Zavevoz_Artikelimport::Command2_Click() {
    Feld().leeren();
    if (dialoge::meldung(
            QStringLiteral("Alle vorhandenen Artikeldaten werden überschrieben.\r\nMöchten Sie dies "
                           "wirklich machen?"),
            dialoge::Knoepfe::JaNein, dialoge::Symbol::Keins,
            QStringLiteral("Hinweis")) != dialoge::Antwort::Ja)
        return;
    dialoge::Dateiwahl w;
    w.titel = QStringLiteral("Lexware Artikelexport wählen");
    w.weg = &dateiweg::LexwareArtikel;
    w.ordner = zustand().Datenpfad;
    w.eltern = this;
    const QString pfad = dialoge::aktiv().dateiOeffnen(w);
    if (pfad.isEmpty()) return;
    Fremdimport e;
    try {
        Laufsperre sperre(sperrbar(), &lauf_);
        Zeilenfortschritt fortschritt(progressBar2_, 1000);
        e = ImportiereLexwareArtikel(pfad, [&] { fortschritt(); });
    } catch (const datenbank::Fehler& f) {
        MeldeDatenbankfehler(f);
        return;
    }
    // Once an error has been told, the dialog stays open.
    if (MeldeFremdimportFehler(e, pfad, QStringLiteral("Das ist keine Lexware Artikelexport-Datei!"))) return;
    dialoge::meldung(QStringLiteral("Importvorgang erfolgreich abgeschlossen"), dialoge::Knoepfe::OK,
                     dialoge::Symbol::Information, QStringLiteral("Import abgeschlossen ..."));
    // After a successful Lexware import the dialog closes.
    accept();
}

void Zavevoz_Artikelimport::Command15_Click() {
    dialoge::Dateiwahl w;
    w.titel = QStringLiteral("Artikeldaten exportieren");
    w.weg = &dateiweg::Artikelexport;
    w.ordner = zustand().Datenpfad;
    w.filter = QStringLiteral("CSV-Dateien (*.csv);;Textdateien (*.txt);;Alle Dateien (*)");
    w.eltern = this;
    QString pfad = dialoge::aktiv().dateiSpeichern(w);
    if (pfad.isEmpty()) return;
    // The chosen path gets the export extension before writing.
    pfad = MitExportendung(pfad);
    std::optional<int> anzahl;
    Zeichenverluste verluste;
    try {
        Laufsperre sperre(sperrbar(), &lauf_);
        Zeilenfortschritt fortschritt(progressBar1_, 1000);
        anzahl = ExportiereArtikel(
            pfad, check1_->isChecked(), [&] { fortschritt(); }, &verluste);
    } catch (const datenbank::Fehler& f) {
        MeldeDatenbankfehler(f);
        return;
    }
    // With no count returned, no success message is shown and the file is not opened.
    if (!anzahl) return;
    dialoge::meldung(QString::number(*anzahl) + QStringLiteral(" Artikel wurden erfolgreich exportiert!"),
                     dialoge::Knoepfe::OK, dialoge::Symbol::Information,
                     QStringLiteral("Export abgeschlossen"));
    // Characters the export file could not hold are reported after the count.
    MeldeZeichenverluste(verluste);
    OeffneDatei(pfad, systemdienste::Oeffnungsziel::Dokument);
}

bool Zavevoz_Artikelimport::eventFilter(QObject* objekt, QEvent* ereignis) {
    for (int i = 0; i < 2; ++i) {
        if (objekt == ansicht_.list1[std::size_t(i)] && ereignis->type() == QEvent::KeyPress &&
            IstMenuetaste(static_cast<QKeyEvent*>(ereignis)) &&
            GewaehlteZeile(ansicht_.list1[std::size_t(i)]) >= 0) {
            List1_Click(i, true);
            return true;
        }
    }
    return QDialog::eventFilter(objekt, ereignis);
}
