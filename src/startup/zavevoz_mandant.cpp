/*
 * A modal dialog that lists the stored companies, lets the user rename a company or set its data
 * folder, saves it, and switches the program to it, creating the folder empty or as a copy of the
 * current data first. One instance is shared through instanz(). Each programmatic show resets the
 * boxes and reloads the list. Choosing a row fills the boxes through WaehleZeile. The hidden
 * text4_ holds the chosen record's index, and an enabled "speichern" button is the sign of unsaved
 * typing that the close rule and row changes ask about. Beschaeftigt locks the content and shows a
 * wait cursor while slow work runs.
 */
#include "startup/zavevoz_mandant.h"

#include <QApplication>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QShowEvent>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <exception>
#include <utility>

#include "core/eingabeabschluss.h"
#include "core/einstellungsgeltung.h"
#include "core/listenfeld.h"
#include "core/listenwahl.h"
#include "core/mandanten.h"
#include "core/ordnergroesse.h"
#include "core/programmzustand.h"
#include "core/textfeld.h"
#include "core/twips.h"
#include "platform/dialoge.h"
#include "platform/eingabesperre.h"
#include "startup/mandantenanlage.h"

namespace {

// The column order is fixed. SpalteID holds, as text, the record's index into GeladeneMandanten,
// so row 3 carries "3" and maps back to record 3.
enum Spalte { SpalteID, SpalteKuerzel, SpalteMandant, SpalteDatenpfad, SpalteVorhanden };

// Title shared by every message shown while a new company is being set up.
const QString titelNeu = QStringLiteral("Neuer Mandant");

// Makes a bold label whose point size is multiplied by faktor. For example, a 10 pt font with
// faktor 1.3 becomes 13 pt; a faktor of 1.0 leaves the size unchanged.
QLabel* fettesLabel(const QString& text, QWidget* eltern, double faktor = 1.0) {
    auto* l = new QLabel(text, eltern);
    QFont f = l->font();
    f.setBold(true);
    if (faktor != 1.0) f.setPointSizeF(f.pointSizeF() * faktor);
    l->setFont(f);
    return l;
}

}  // namespace

// Creates the one dialog on the first call, without a parent, and returns that same object on
// every later call. It is never deleted.
Zavevoz_Mandant* Zavevoz_Mandant::instanz() {
    static auto* fenster = new Zavevoz_Mandant();
    return fenster;
}

Zavevoz_Mandant::Zavevoz_Mandant(QWidget* eltern) : QDialog(eltern) {
    setObjectName(QStringLiteral("Zavevoz_Mandant"));
    setWindowTitle(QStringLiteral("Mandant konfigurieren / wechseln"));
    setModal(true);
    // What it stores is in force when it closes.
    GiltBeimSchliessen(this);

    // The outer layout has no margins, so inhalt_ fills the dialog. Beschaeftigt disables inhalt_
    // as a whole, while frame2_, which is not inside it, can still be shown.
    auto* aussen = new QVBoxLayout(this);
    aussen->setContentsMargins(0, 0, 0, 0);
    inhalt_ = new QWidget(this);
    aussen->addWidget(inhalt_);
    auto* spalte = new QVBoxLayout(inhalt_);
    spalte->setContentsMargins(12, 10, 12, 12);
    spalte->setSpacing(8);

    QLabel* kopf = fettesLabel(QStringLiteral("Mandant konfigurieren / wechseln"), inhalt_, 1.3);
    kopf->setObjectName(QStringLiteral("Label1"));
    spalte->addWidget(kopf);

    listView1_ = new Listenbaum(inhalt_);
    listView1_->setObjectName(QStringLiteral("ListView1"));
    listView1_->setAccessibleName(QStringLiteral("Mandanten"));
    listView1_->setRootIsDecorated(false);
    listView1_->setUniformRowHeights(true);
    listView1_->setAllColumnsShowFocus(true);
    listView1_->setSelectionMode(QAbstractItemView::SingleSelection);
    listView1_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    listView1_->setMinimumHeight(190);
    spalte->addWidget(listView1_, 1);
    // The boxes show the company of the row the list shows chosen, however it got there; a list filled anew
    // has none until the program chooses one.
    FolgeListenwahl(listView1_, this, [this](int zeile) { WaehleZeile(listView1_->topLevelItem(zeile)); });

    auto* felder = new QGridLayout();
    felder->setHorizontalSpacing(8);
    auto* labelName = new QLabel(QStringLiteral("&Bezeichnung:"), inhalt_);
    labelName->setObjectName(QStringLiteral("Label_Bezeichnung"));
    text2_ = new QLineEdit(inhalt_);
    text2_->setObjectName(QStringLiteral("Text2"));
    labelName->setBuddy(text2_);
    auto* labelPfad = new QLabel(QStringLiteral("&Datenpfad:"), inhalt_);
    labelPfad->setObjectName(QStringLiteral("Label_Datenpfad"));
    text3_ = new QLineEdit(inhalt_);
    text3_->setObjectName(QStringLiteral("Text3"));
    labelPfad->setBuddy(text3_);
    // A stored name or folder is shown and saved whole, however long.
    OhneLaengengrenze(text2_);
    OhneLaengengrenze(text3_);
    felder->addWidget(labelName, 0, 0);
    felder->addWidget(text2_, 0, 1);
    felder->addWidget(labelPfad, 1, 0);
    felder->addWidget(text3_, 1, 1);
    spalte->addLayout(felder);
    // textEdited fires only for typing by the user, not for setText. When WaehleZeile fills the
    // boxes, the edit handlers therefore do not mark them as changed.
    connect(text2_, &QLineEdit::textEdited, this, [this] { Text2_KeyUp(); });
    connect(text3_, &QLineEdit::textEdited, this, [this] { Text3_KeyUp(); });

    // Row number and code of the selected company: kept, never shown.
    text4_ = new QLineEdit(inhalt_);
    text4_->setObjectName(QStringLiteral("Text4"));
    text4_->setAccessibleName(QStringLiteral("Zeile"));
    text4_->hide();
    text1_ = new QLineEdit(inhalt_);
    text1_->setObjectName(QStringLiteral("Text1"));
    text1_->setAccessibleName(QStringLiteral("Kürzel"));
    text1_->hide();

    auto* knoepfe = new QHBoxLayout();
    command3_ = new QPushButton(QStringLiteral("speichern"), inhalt_);
    command3_->setObjectName(QStringLiteral("Command3"));
    command2_ = new QPushButton(QStringLiteral("Mandant aktivieren"), inhalt_);
    command2_->setObjectName(QStringLiteral("Command2"));
    command1_ = new QPushButton(QStringLiteral("Schließen"), inhalt_);
    command1_->setObjectName(QStringLiteral("Command1"));
    // With no button auto-default, pressing Return in a box does not press any of the three
    // buttons.
    for (QPushButton* k : {command3_, command2_, command1_}) k->setAutoDefault(false);
    knoepfe->addWidget(command3_);
    knoepfe->addWidget(command2_);
    knoepfe->addStretch(1);
    knoepfe->addWidget(command1_);
    spalte->addLayout(knoepfe);
    connect(command2_, &QPushButton::clicked, this, [this] { Command2_Click(); });
    connect(command3_, &QPushButton::clicked, this, [this] { Command3_Click(); });

    // Cover shown while a whole data folder is copied.
    frame2_ = new QFrame(this);
    frame2_->setObjectName(QStringLiteral("Frame2"));
    frame2_->setFrameShape(QFrame::Box);
    frame2_->setAutoFillBackground(true);
    auto* deckel = new QVBoxLayout(frame2_);
    deckel->setContentsMargins(32, 24, 32, 24);
    deckel->setSpacing(12);
    deckel->addStretch(1);
    QLabel* label2 = fettesLabel(QStringLiteral("Datenbestand wird übertragen ..."), frame2_, 1.3);
    label2->setObjectName(QStringLiteral("Label2"));
    deckel->addWidget(label2);
    auto* label3 = new QLabel(
        QStringLiteral("Dieser Vorgang kann einige Minuten dauern. Bitte brechen Sie den Vorgang nicht ab!"),
        frame2_);
    label3->setObjectName(QStringLiteral("Label3"));
    label3->setWordWrap(true);
    deckel->addWidget(label3);
    auto* groessen = new QGridLayout();
    groessen->setHorizontalSpacing(16);
    const QString beschriftungen[4] = {QStringLiteral("Kompletter Datenbestand:"),
                                       QStringLiteral("Onlineshop Bilderordner (Ordner WEB):"),
                                       QStringLiteral("PDF-Kopien aller Aufträge (Ordner PDF):"),
                                       QStringLiteral("Lieferscheine und Dokumente (Ordner SCANS):")};
    // Builds four label/size rows. groesse_[0] is the bold total, and groesse_[1..3] take the web,
    // PDF and scans sizes, in the order KopiereAlleDaten fills them.
    for (int i = 0; i < 4; ++i) {
        auto* beschriftung = new QLabel(beschriftungen[i], frame2_);
        beschriftung->setObjectName(QStringLiteral("Label21_") + QString::number(i));
        groesse_[i] = i == 0 ? fettesLabel(QString(), frame2_) : new QLabel(frame2_);
        groesse_[i]->setObjectName(QStringLiteral("Label") + QString::number(25 + i));
        groesse_[i]->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        groesse_[i]->setMinimumWidth(80);
        groessen->addWidget(beschriftung, i, 0);
        groessen->addWidget(groesse_[i], i, 1);
    }
    // The empty third column takes the spare width, so the labels and sizes stay together at the
    // left.
    groessen->setColumnStretch(2, 1);
    deckel->addLayout(groessen);
    deckel->addStretch(1);
    // Stays hidden until KopiereAlleDaten shows it over the whole dialog.
    frame2_->hide();

    resize(TwipsZuPixel(10200), TwipsZuPixel(5100));
    // Escape, the close box and "Schließen" with a name or folder typed and not saved (its "Speichern" on)
    // ask.
    auto* regel = new Schliessregel(
        this,
        [this] {
            Command3_Click();
            return !command3_->isEnabled();
        },
        [this] { return command3_->isEnabled(); });
    // "Schließen" has no click handler of its own; it closes through this rule.
    regel->schliesstMit(command1_);
}

// Only a show started by the program resets the window; a spontaneous show from the window system
// leaves what the user had.
void Zavevoz_Mandant::showEvent(QShowEvent* ereignis) {
    if (!ereignis->spontaneous()) Form_Load();
    QDialog::showEvent(ereignis);
}

void Zavevoz_Mandant::Form_Load() {
    Beschaeftigt(false);  // also after a switch that ended this window's work halfway
    inhalt_->setEnabled(true);
    frame2_->hide();
    // An empty text4_ makes gewaehlterIndex return -1. Until a row is chosen, typing and both
    // buttons therefore do nothing.
    for (QLineEdit* t : {text1_, text2_, text3_, text4_}) t->clear();
    text2_->setEnabled(false);
    text3_->setEnabled(false);
    command2_->setEnabled(false);
    command3_->setEnabled(false);
    ZeigeMandanten();
}

// Reads the companies from storage again, then rebuilds the list from them.
void Zavevoz_Mandant::ZeigeMandanten() {
    LadeMandanten();
    FuelleListe();
}

void Zavevoz_Mandant::FuelleListe() {
    // Keeps clear() and the new rows from reporting selection changes while the list is rebuilt.
    const QSignalBlocker sperre(listView1_);
    listView1_->clear();
    listView1_->setColumnCount(5);
    listView1_->setHeaderLabels({QStringLiteral("ID"), QStringLiteral("Kürzel"), QStringLiteral("Mandant"),
                                 QStringLiteral("Datenpfad"), QStringLiteral("vorhanden")});
    // ID and code are kept in the rows but are not for the eye.
    listView1_->setColumnHidden(SpalteID, true);
    listView1_->setColumnHidden(SpalteKuerzel, true);
    // The name takes the room the window has beyond the widths of the other columns.
    listView1_->header()->setStretchLastSection(false);
    listView1_->header()->setSectionResizeMode(SpalteMandant, QHeaderView::Stretch);
    listView1_->setColumnWidth(SpalteMandant, TwipsZuPixel(2600));
    listView1_->setColumnWidth(SpalteDatenpfad, TwipsZuPixel(4000));
    listView1_->setColumnWidth(SpalteVorhanden, TwipsZuPixel(1100));
    listView1_->headerItem()->setTextAlignment(SpalteVorhanden, Qt::AlignCenter);
    const Programmzustand& z = zustand();
    // Row i is built from record i, and SpalteID keeps that i for the later lookups.
    for (int i = 0; i < AnzahlMandanten; ++i) {
        const MandantSatz& m = z.GeladeneMandanten[i];
        auto* zeile = new QTreeWidgetItem(listView1_);
        zeile->setText(SpalteID, QString::number(i));
        zeile->setText(SpalteKuerzel, m.Kuerzel);
        zeile->setText(SpalteMandant, m.Bezeichnung);
        zeile->setText(SpalteDatenpfad, m.Pfad);
        // The folder check runs once per row each time the list is filled, so "ja" or "nein" is as
        // of that moment.
        zeile->setText(SpalteVorhanden,
                       IstMandantVorhanden(m.Pfad) ? QStringLiteral("ja") : QStringLiteral("nein"));
        zeile->setTextAlignment(SpalteVorhanden, Qt::AlignCenter);
        // The company currently in use is shown in bold.
        if (IstAktiverMandant(m)) {
            QFont fett = listView1_->font();
            fett.setBold(true);
            for (int s : {SpalteMandant, SpalteDatenpfad, SpalteVorhanden}) zeile->setFont(s, fett);
        }
    }
}

// Turns text4_ into a record index. Empty or non-numeric text, or a number outside
// 0..AnzahlMandanten-1, gives -1. For example, "7" with five companies gives -1.
int Zavevoz_Mandant::gewaehlterIndex() const {
    bool ok = false;
    const int i = text4_->text().toInt(&ok);
    return ok && i >= 0 && i < AnzahlMandanten ? i : -1;
}

void Zavevoz_Mandant::WaehleZeile(QTreeWidgetItem* zeile) {
    // Set while asking about unsaved typing. The selection changes made during that question come
    // back here and must leave the boxes as they are.
    if (wechselt_) return;
    // text4_ still names the row being left, because the boxes are not yet refilled.
    const int bisher = gewaehlterIndex();
    const int neu = zeile ? zeile->text(SpalteID).toInt() : -1;
    if (bisher >= 0 && neu != bisher && command3_->isEnabled()) {
        // A name or folder typed for the company left is asked for, as a close asks: saved ("Ja", the list is
        // loaded again), dropped ("Nein"), or the list stays on that company with what was typed.
        const QScopedValueRollback sperre(wechselt_, true);
        if (!Schliessregel::von(this)->darfHandeln({})) {
            // Puts the selection back on the old row. Because wechselt_ is set, that selection
            // change does not refill the boxes, so the typed text stays.
            Listenwahl::von(listView1_)->waehle(bisher);
            return;
        }
        // Answering "Ja" saves and rebuilds the list, which deletes the old items. The row is
        // therefore looked up again by its index.
        zeile = neu >= 0 ? listView1_->topLevelItem(neu) : nullptr;
        if (zeile) Listenwahl::von(listView1_)->waehle(neu);
    }
    // The boxes show the chosen company as stored: nothing typed for it yet.
    command3_->setEnabled(false);
    if (!zeile) {
        // No company chosen: nothing to name, save or switch to.
        for (QLineEdit* t : {text1_, text2_, text3_, text4_}) t->clear();
        text2_->setEnabled(false);
        text3_->setEnabled(false);
        command2_->setEnabled(false);
        return;
    }
    // The record is found through SpalteID, not through the row's place in the list.
    const int i = zeile->text(SpalteID).toInt();
    const MandantSatz& m = zustand().GeladeneMandanten[i];
    text4_->setText(QString::number(i));
    text1_->setText(m.Kuerzel);
    text2_->setText(m.Bezeichnung);
    text3_->setText(m.Pfad);
    text2_->setEnabled(true);
    // Switching is offered only to a company other than the active one.
    command2_->setEnabled(!IstAktiverMandant(m));
    // An existing company keeps its folder.
    text3_->setEnabled(zeile->text(SpalteVorhanden) != QLatin1String("ja"));
}

// A typed name or folder stays in its box until "speichern": memory keeps the companies as stored, so that no
// save of another company and no activation takes an edit that was not saved.
void Zavevoz_Mandant::Text2_KeyUp() {
    // Typing with no company chosen changes nothing.
    if (gewaehlterIndex() < 0) return;
    command3_->setEnabled(true);
}

void Zavevoz_Mandant::Text3_KeyUp() {
    if (gewaehlterIndex() < 0) return;
    // A changed folder blocks switching until it is saved. Command2_Click checks the folder in the
    // box, while the switch works on the stored record.
    command2_->setEnabled(false);
    command3_->setEnabled(true);
}

void Zavevoz_Mandant::Command3_Click() {
    const int i = gewaehlterIndex();
    if (i < 0) return;
    // The folder goes through OrdnerMitTrenner and the result is shown in the box before it is
    // stored.
    text3_->setText(OrdnerMitTrenner(text3_->text()));
    MandantSatz& m = zustand().GeladeneMandanten[i];
    // The old record is kept both for SpeichereMandant and to undo the in-memory change if saving
    // throws.
    const MandantSatz vorher = m;
    m.Bezeichnung = text2_->text();
    m.Pfad = text3_->text();
    try {
        SpeichereMandant(i, vorher);
    } catch (const std::exception& e) {
        // Memory goes back to the stored record, while the boxes keep what was typed and
        // "speichern" stays on, so the user can retry or drop the change.
        m = vorher;
        dialoge::meldung(QString::fromUtf8(e.what()), dialoge::Knoepfe::OK, dialoge::Symbol::Kritisch,
                         QStringLiteral("Mandanten speichern"));
        return;
    }
    command3_->setEnabled(false);
    // Rebuilding the list clears its selection, so the saved row is chosen again and WaehleZeile
    // refills the boxes from the stored record.
    ZeigeMandanten();
    // The saved company stays selected.
    listView1_->setCurrentItem(listView1_->topLevelItem(i));
    WaehleZeile(listView1_->topLevelItem(i));
}

void Zavevoz_Mandant::Command2_Click() {
    if (gewaehlterIndex() < 0) return;
    // A name typed and not saved is asked for first, as a close asks: saved, dropped, or the window stays.
    if (text2_->text() != std::as_const(zustand().GeladeneMandanten)[gewaehlterIndex()].Bezeichnung &&
        !Schliessregel::von(this)->darfHandeln(
            [this] { WaehleZeile(listView1_->topLevelItem(gewaehlterIndex())); }))
        return;
    // The index is read again after the question, and the method stops if it is no longer valid.
    const int i = gewaehlterIndex();
    if (i < 0) return;
    MandantSatz& m = zustand().GeladeneMandanten[i];
    // A folder that does not exist yet leads to creating the company there before switching.
    if (!IstMandantVorhanden(text3_->text())) {
        if (dialoge::meldung(QStringLiteral("Dieser Mandant existiert noch nicht!\n"
                                            "Soll der Mandant neu angelegt weren?"),
                             dialoge::Knoepfe::JaNein, dialoge::Symbol::Frage,
                             titelNeu) != dialoge::Antwort::Ja) {
            // Declining creation only explains what the user must do; no switch happens.
            dialoge::meldung(
                QStringLiteral("Um den neuen Mandanten nutzen zu können, müssen Sie den aktuellen "
                               "Datenordner an die Zieladresse kopieren."),
                dialoge::Knoepfe::OK, dialoge::Symbol::Information);
            return;
        }
        const bool kopie =
            dialoge::meldung(QStringLiteral("Möchten Sie alle Daten des aktuellen Mandanten übernehmen?\n"
                                            "Mit 'nein' wird ein leerer Mandant angelegt."),
                             dialoge::Knoepfe::JaNein, dialoge::Symbol::Frage,
                             titelNeu) == dialoge::Antwort::Ja;
        const QString& datenpfad = zustand().Datenpfad;
        // A copy from a network source is refused; creating an empty company from such a source is
        // still allowed.
        if (kopie && IstNetzwerkpfad(datenpfad)) {
            dialoge::meldung(
                QStringLiteral("Quellpfad ist ein Netzwerkpfad, daher können die Dateien nicht "
                               "automatisch kopiert werden.\nBitte Duplizieren Sie den Ordner manuell."),
                dialoge::Knoepfe::OK, dialoge::Symbol::Kritisch);
            return;
        }
        const QString ziel = OrdnerMitTrenner(text3_->text());
        // An empty text means the target passed the check; any other text is the message shown to
        // the user.
        const QString fehler = PruefeMandantenziel(ziel, datenpfad, kopie);
        if (!fehler.isEmpty()) {
            dialoge::meldung(fehler, dialoge::Knoepfe::OK, dialoge::Symbol::Kritisch, titelNeu);
            return;
        }
        text3_->setText(ziel);
        // On failure the helper has already shown its message and undone the busy state, and the
        // record's folder is left unchanged.
        if (!(kopie ? KopiereAlleDaten(ziel) : LegeLeerAn(ziel))) return;
        // Only the in-memory record gets the new folder here; it is not passed to
        // SpeichereMandant.
        m.Pfad = ziel;
    }
    // After a successful copy the dialog is already busy. This call then returns at once, and the
    // single Beschaeftigt(false) below ends that busy state.
    Beschaeftigt(true);
    AktiviereMandant(i);
    // Back here only when the switch failed (the user has been told): the window is usable again.
    frame2_->hide();
    Beschaeftigt(false);
    // After a failed switch the list is rebuilt and the same company chosen again, so the bold
    // marks and boxes match the state now in force.
    FuelleListe();
    listView1_->setCurrentItem(listView1_->topLevelItem(i));
    WaehleZeile(listView1_->topLevelItem(i));
}

// Creates an empty company at ziel while the window is busy, passing a callback that calls
// eingabesperre::verarbeite. It returns true on success; on failure it shows the error and returns
// false.
bool Zavevoz_Mandant::LegeLeerAn(const QString& ziel) {
    Beschaeftigt(true);
    const QString fehler =
        LegeLeerenMandantenAn(ziel, zustand().Datenpfad, [] { eingabesperre::verarbeite(); });
    Beschaeftigt(false);
    if (fehler.isEmpty()) return true;
    dialoge::meldung(fehler, dialoge::Knoepfe::OK, dialoge::Symbol::Kritisch, titelNeu);
    return false;
}

// Shows the cover with the sizes of the source, then copies the whole current data folder to ziel,
// running both steps through eingabesperre::imHintergrund. On success it returns true and leaves
// the window busy and covered for the switch that follows. On failure it removes both and shows
// the error.
bool Zavevoz_Mandant::KopiereAlleDaten(const QString& ziel) {
    Beschaeftigt(true);
    // Clears sizes left over from an earlier copy.
    for (QLabel* l : groesse_) l->clear();
    frame2_->setGeometry(rect());
    frame2_->show();
    frame2_->raise();
    // The source path is copied, and the background steps capture that copy by value.
    const QString quelle = zustand().Datenpfad;
    QString fehler;
    try {
        const Mandantengroessen g =
            eingabesperre::imHintergrund([quelle] { return ErmittleMandantengroessen(quelle); });
        groesse_[0]->setText(Groessentext(g.gesamt));
        groesse_[1]->setText(Groessentext(g.web));
        groesse_[2]->setText(Groessentext(g.pdf));
        groesse_[3]->setText(Groessentext(g.scans));
        eingabesperre::verarbeite();
        fehler = eingabesperre::imHintergrund([quelle, ziel] { return KopiereDatenbestand(quelle, ziel); });
    } catch (const std::exception& e) {
        // A thrown exception is reported the same way as an error text returned by the copy.
        fehler = QString::fromLocal8Bit(e.what());
    }
    if (fehler.isEmpty()) return true;
    frame2_->hide();
    Beschaeftigt(false);
    dialoge::meldung(fehler, dialoge::Knoepfe::OK, dialoge::Symbol::Kritisch, titelNeu);
    return false;
}

// Switches the busy state only when it actually changes. This keeps each pushed override cursor
// matched by exactly one restore, as QApplication stacks override cursors.
void Zavevoz_Mandant::Beschaeftigt(bool an) {
    if (an == beschaeftigt_) return;
    beschaeftigt_ = an;
    inhalt_->setEnabled(!an);
    if (an)
        QApplication::setOverrideCursor(Qt::WaitCursor);
    else
        QApplication::restoreOverrideCursor();
}

void Zavevoz_Mandant::reject() {
    // While busy, Escape and the close box are ignored, so a running copy or switch cannot be left
    // halfway.
    if (beschaeftigt_) return;
    QDialog::reject();
}

void Zavevoz_Mandant::resizeEvent(QResizeEvent* ereignis) {
    QDialog::resizeEvent(ereignis);
    // Keeps the cover the exact size of the dialog whenever the dialog is resized.
    frame2_->setGeometry(rect());
}
