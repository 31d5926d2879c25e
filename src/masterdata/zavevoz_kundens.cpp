/*
 * The customer pick dialog: one shared instance that KundenAuswahl loads, shows modally and
 * deletes again. Kunden_Suche refills the shared customer array from the file, using a filter
 * built from the search box, the supplier box, the sort box and the sort direction, and then
 * refreshes the list model. The answer is held in the program state's GewaehlteKundennummer.
 * ListView1_Click sets it from the chosen row, reject clears it, and done checks it against the
 * file before an accept may close. The context menu opens the customer editor for a new or chosen
 * customer, then searches for that customer and chooses its row.
 */
#include "masterdata/zavevoz_kundens.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QPointer>
#include <QPushButton>
#include <QStyle>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include "core/dateiwege.h"
#include "core/eingaberegel.h"
#include "core/fenster.h"
#include "core/inzwischengeloescht.h"
#include "core/listenumfang.h"
#include "core/listenwahl.h"
#include "core/programmzustand.h"
#include "core/twips.h"
#include "datastore/datenbankdateien.h"
#include "datastore/kunden.h"
#include "masterdata/auswahlliste.h"
#include "masterdata/auswahlsuche.h"
#include "masterdata/zavevoz_kundenform.h"
#include "platform/dialoge.h"

namespace {

// A QPointer turns null when its dialog is destroyed, so instanz and istOffen never see a dangling
// pointer.
QPointer<Zavevoz_KundenS>& geteilteKundensuche() {
    static QPointer<Zavevoz_KundenS> fenster;
    return fenster;
}

}  // namespace

Zavevoz_KundenS* Zavevoz_KundenS::instanz() {
    if (!geteilteKundensuche()) geteilteKundensuche() = new Zavevoz_KundenS();
    return geteilteKundensuche();
}

void Zavevoz_KundenS::entlade() {
    // Deleting the null data() of an absent instance does nothing, so unloading twice is harmless.
    delete geteilteKundensuche().data();
    geteilteKundensuche() = nullptr;
}

void Zavevoz_KundenS::KundenAuswahl() {
    // The refusal returns before instanz(), so a nested call neither runs Form_Load nor touches
    // the shared state.
    if (istOffen()) return dialoge::meldeFensterOffen(QStringLiteral("Kundensuche"));
    instanz()->exec();
    // exec blocks until the dialog closes; deleting it afterwards means the next opening starts
    // from the constructor with default boxes.
    entlade();
}

bool Zavevoz_KundenS::istOffen() {
    return geteilteKundensuche() && geteilteKundensuche()->isVisible();
}

Zavevoz_KundenS::Zavevoz_KundenS(QWidget* eltern) : QDialog(eltern) {
    setObjectName(QStringLiteral("Zavevoz_KundenS"));
    setWindowTitle(QStringLiteral("Kundensuche"));
    setModal(true);

    label1_ = Auswahlueberschrift(QStringLiteral("Kundensuche"), this);
    label1_->setObjectName(QStringLiteral("Label1"));

    text1_ = new QLineEdit(this);
    text1_->setObjectName(QStringLiteral("Text1"));
    text1_->setAccessibleName(QStringLiteral("Suche"));
    text1_->setToolTip(
        QStringLiteral("Suchbegriff (ab 3 Zeichen); gesucht wird nach einer Sekunde oder mit Enter"));
    // Enter and Escape pressed in the search box search or empty it (neither closes the dialog); a key that
    // only passes through the box (the Enter that closed a message) does nothing.
    BeiEingabe(text1_, [this] { Text1_KeyUp(0); });
    BeiTaste(
        text1_, eingaberegel::EnterEscape, [this](int taste) { Text1_KeyUp(taste); }, true);

    command17_ = new QToolButton(this);
    command17_->setObjectName(QStringLiteral("Command17"));
    command17_->setIcon(style()->standardIcon(QStyle::SP_LineEditClearButton));
    command17_->setAccessibleName(QStringLiteral("Suche leeren"));
    command17_->setToolTip(QStringLiteral("Suche leeren"));
    connect(command17_, &QToolButton::clicked, this, [this] { Command17_Click(); });

    label2_ = new QLabel(QStringLiteral("Spaltensortierung:"), this);
    label2_->setObjectName(QStringLiteral("Label2"));
    combo3_ = new QComboBox(this);
    combo3_->setObjectName(QStringLiteral("Combo3"));
    combo3_->setEditable(true);
    combo3_->setInsertPolicy(QComboBox::NoInsert);
    combo3_->setMinimumWidth(150);
    label2_->setBuddy(combo3_);
    // Enter in the editable sort box searches by the field name typed there.
    connect(combo3_->lineEdit(), &QLineEdit::returnPressed, this, [this] { Kunden_Suche(); });

    check1_ = new QCheckBox(this);
    check1_->setObjectName(QStringLiteral("Check1"));
    check1_->setAccessibleName(QStringLiteral("nur Lieferanten zeigen"));
    connect(check1_, &QCheckBox::clicked, this, [this] { Kunden_Suche(); });
    label3_ = new QLabel(QStringLiteral("nur Lieferanten zeigen"), this);
    label3_->setObjectName(QStringLiteral("Label3"));
    label3_->setCursor(Qt::PointingHandCursor);
    label3_->installEventFilter(this);

    listView1_ = new Auswahlliste(this);
    listView1_->setObjectName(QStringLiteral("ListView1"));
    listView1_->setAccessibleName(QStringLiteral("Kunden"));
    modell_ = new Kundenauswahlmodell(listView1_);
    listView1_->setModel(modell_);
    connect(listView1_->header(), &QHeaderView::sectionClicked, this,
            [this](int spalte) { Spaltenkopf_Click(spalte); });
    // The answer is the customer of the row the list shows chosen (a click, the keys, type-ahead, Tab into
    // the list); a list searched anew has none. Enter and a double-click answer it and close.
    FolgeListenwahl(
        listView1_, this, [this](int zeile) { ListView1_Click(zeile); },
        [this](int zeile) {
            // The answer is set before accept, so done checks this row's customer.
            ListView1_Click(zeile);
            accept();
        });
    connect(listView1_, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& p) { ZeigeMenue(p); });

    grenzhinweis_ = NeuerListengrenzhinweis(this);

    command9_ = Auswahlknopf(QStringLiteral("&Ok"), "Command9", this);
    connect(command9_, &QPushButton::clicked, this, [this] {
        // GewaehlteZeile gives -1 with no row chosen, which empties the answer; an empty answer
        // passes done, because antwortGeloescht returns false for it.
        ListView1_Click(GewaehlteZeile(listView1_));
        accept();
    });
    command4_ = Auswahlknopf(QStringLiteral("&Abbrechen"), "Command4", this);
    connect(command4_, &QPushButton::clicked, this, [this] { reject(); });

    timer1_ = new QTimer(this);
    timer1_->setObjectName(QStringLiteral("Timer1"));
    // Tipppause is 1000 ms, so the search runs one second after the last key.
    timer1_->setInterval(Tipppause);
    connect(timer1_, &QTimer::timeout, this, [this] { Timer1_Timer(); });

    kundenMen_ = new QMenu(QStringLiteral("Kunde"), this);
    kundenMen_->setObjectName(QStringLiteral("KundenMen"));
    kundeNeu_ = kundenMen_->addAction(QStringLiteral("Kunde neu ..."));
    kundeNeu_->setObjectName(QStringLiteral("kundenmenue(0)"));
    kundeBearbeiten_ = kundenMen_->addAction(QStringLiteral("Kunde bearbeiten ..."));
    kundeBearbeiten_->setObjectName(QStringLiteral("kundenmenue(1)"));
    connect(kundeNeu_, &QAction::triggered, this, [this] { KundeNeu(); });
    connect(kundeBearbeiten_, &QAction::triggered, this, [this] { KundeBearbeiten(); });

    auto* suchzeile = new QHBoxLayout;
    suchzeile->addWidget(text1_, 1);
    suchzeile->addWidget(command17_);
    suchzeile->addSpacing(16);
    suchzeile->addWidget(label2_);
    suchzeile->addWidget(combo3_);
    suchzeile->addSpacing(16);
    suchzeile->addWidget(check1_);
    suchzeile->addSpacing(2);
    suchzeile->addWidget(label3_);

    auto* unten = new QHBoxLayout;
    unten->addStretch(1);
    unten->addWidget(command9_);
    unten->addWidget(command4_);

    auto* inhalt = new QVBoxLayout;
    inhalt->setContentsMargins(10, 10, 10, 10);
    inhalt->addLayout(suchzeile);
    inhalt->addWidget(listView1_, 1);
    inhalt->addWidget(grenzhinweis_);
    inhalt->addLayout(unten);

    auto* aussen = new QVBoxLayout(this);
    aussen->setContentsMargins(0, 0, 0, 0);
    aussen->setSpacing(0);
    aussen->addWidget(label1_);
    aussen->addLayout(inhalt, 1);

    setTabOrder(text1_, command17_);
    resize(GroessteFenstergroesse.width(), 620);
}

int Zavevoz_KundenS::exec() {
    Form_Load();
    return QDialog::exec();
}

void Zavevoz_KundenS::done(int ergebnis) {
    // Only an accept is checked. A refused accept returns before timer1_ stops, so typing still
    // searches; reject and every other result always close.
    if (ergebnis == QDialog::Accepted && antwortGeloescht()) return;
    timer1_->stop();
    QDialog::done(ergebnis);
}

bool Zavevoz_KundenS::antwortGeloescht() {
    Programmzustand& z = zustand();
    const QString nummer = z.GewaehlteKundennummer;
    // An empty answer has nothing to check.
    if (nummer.isEmpty()) return false;
    try {
        // Still stored under that number: the answer stands.
        if (IstKundennummerVergeben(nummer, QString())) return false;
    } catch (const datenbank::Fehler& f) {
        MeldeDatenbankfehler(f);
        // A lookup that failed counts as no answer: the user sees the database error and the
        // dialog stays open.
        return true;
    }
    MeldeKundeGeloescht(nummer);
    // The vanished customer is dropped from the answer, and the new search removes his row from
    // the list.
    z.GewaehlteKundennummer.clear();
    Kunden_Suche();
    return true;
}

void Zavevoz_KundenS::reject() {
    // No row clicked, reached with the keys or picked before is handed back.
    zustand().GewaehlteKundennummer.clear();
    QDialog::reject();
}

void Zavevoz_KundenS::Form_Load() {
    Programmzustand& z = zustand();
    z.LetzterKundensuchtext.clear();
    // Element 100000 is the working document. For a purchase order the supplier filter starts
    // ticked and visible; otherwise it is unticked and hidden, so the search lists everyone.
    const bool bestellung = std::as_const(z.GeladeneAuftraege)[100000].art == Bestellung;
    check1_->setChecked(bestellung);
    check1_->setVisible(bestellung);
    label3_->setVisible(bestellung);
    combo3_->setEditText(QString());
    text1_->setText(z.KundensucheText);
    // The first tick does not repeat this search (its text is the one searched): a row chosen meanwhile
    // stays chosen.
    Kunden_Suche();
    text1_->setFocus();
    // Kunden_Suche has just recorded this text, so the first tick finds nothing new and searches
    // nothing.
    timer1_->start();
}

bool Zavevoz_KundenS::Kunden_Suche() {
    Programmzustand& z = zustand();
    // The type-ahead timer searches only for a text typed since: no search without typing.
    z.LetzterKundensuchtext = text1_->text();
    // When the shared sort caption maps to a field, the sort box shows it; otherwise the box keeps
    // its text, which is empty after Form_Load.
    if (const auto feld = kundensuche::Sortierfeld(z.Sortierspalte)) combo3_->setEditText(*feld);
    const Sanduhr sanduhr;
    const Arbeitselementsicherung arbeitskunde(zustand().GeladeneKunden);
    try {
        const Listenumfang umfang =
            LadeKunden(kundensuche::Filter(text1_->text(), check1_->isChecked(), combo3_->currentText(),
                                           z.SortierungAbsteigend == 1),
                       QString());
        // Shows the limit notice from the loaded extent when the customer list was cut at its
        // capacity.
        ZeigeListengrenze(grenzhinweis_, listengrenze::Kundenauswahl, umfang);
    } catch (const datenbank::Fehler& f) {
        // A file that cannot be opened leaves the loaded customers as they were; the list shows what the
        // array holds.
        modell_->neuGeladen();
        MeldeDatenbankfehler(f);
        return false;
    }
    // The columns are set up only after a load that succeeded.
    listView1_->richteSpaltenEin(Kundenauswahlmodell::spalten());
    modell_->neuGeladen();
    ZeigeSortierung();
    return true;
}

void Zavevoz_KundenS::ZeigeSortierung() {
    // The caption whose column Combo3 names (the reverse of the caption map).
    const QString feld = combo3_->currentText();
    QHeaderView* kopf = listView1_->header();
    // Each caption is mapped to its field and compared with the sort box, ignoring case. The first
    // match gets the indicator, with its direction taken from SortierungAbsteigend. An empty box,
    // or no caption that maps to its text, hides the indicator.
    for (int s = 0; s < modell_->columnCount(); ++s) {
        const QString beschriftung = modell_->headerData(s, Qt::Horizontal, Qt::DisplayRole).toString();
        const auto spalte = kundensuche::Sortierfeld(beschriftung);
        if (!feld.isEmpty() && spalte && spalte->compare(feld, Qt::CaseInsensitive) == 0) {
            kopf->setSortIndicatorShown(true);
            kopf->setSortIndicator(
                s, zustand().SortierungAbsteigend == 1 ? Qt::DescendingOrder : Qt::AscendingOrder);
            return;
        }
    }
    kopf->setSortIndicatorShown(false);
}

bool Zavevoz_KundenS::eventFilter(QObject* objekt, QEvent* ereignis) {
    if (objekt == label3_ && ereignis->type() == QEvent::MouseButtonRelease &&
        static_cast<QMouseEvent*>(ereignis)->button() == Qt::LeftButton) {
        Label3_Click();
        // Consuming the release stops the label from handling it as well; the toggle itself is
        // done by Label3_Click.
        return true;
    }
    return QDialog::eventFilter(objekt, ereignis);
}

void Zavevoz_KundenS::Text1_KeyUp(int taste) {
    // A typed key arrives as 0; start() restarts a running timer, so each key pushes the search a
    // full pause further.
    timer1_->start();  // restarted: fires a pause after the last key
    if (taste == Qt::Key_Escape) {
        // Escape empties the box and lists everything at once, without waiting for the timer.
        timer1_->stop();
        text1_->clear();
        Kunden_Suche();
    } else if (taste == Qt::Key_Return || taste == Qt::Key_Enter) {
        // Enter searches at once; the stopped timer cannot repeat it.
        timer1_->stop();
        Kunden_Suche();
    }
}

void Zavevoz_KundenS::Timer1_Timer() {
    // Stopping here makes each start good for one tick. A key that leaves the text as it was last
    // searched (a letter typed, then deleted) searches nothing.
    timer1_->stop();
    Programmzustand& z = zustand();
    if (text1_->text() != z.LetzterKundensuchtext) Kunden_Suche();
}

void Zavevoz_KundenS::Command17_Click() {
    timer1_->stop();
    zustand().LetzterKundensuchtext.clear();
    text1_->clear();
    Kunden_Suche();
    text1_->setFocus();
}

void Zavevoz_KundenS::Label3_Click() {
    // setChecked does not emit clicked, so the search the checkbox would start is called here.
    check1_->setChecked(!check1_->isChecked());
    Kunden_Suche();
}

void Zavevoz_KundenS::Spaltenkopf_Click(int spalte) {
    Programmzustand& z = zustand();
    // Each caption click flips the direction, even on another column: after an ascending sort on
    // one column, a click on a second column sorts it descending. The caption text is stored, and
    // Kunden_Suche maps it into the sort box.
    z.SortierungAbsteigend = z.SortierungAbsteigend == 1 ? 0 : 1;
    z.Sortierspalte = modell_->headerData(spalte, Qt::Horizontal, Qt::DisplayRole).toString();
    Kunden_Suche();
    text1_->setFocus();
}

void Zavevoz_KundenS::ListView1_Click(int zeile) {
    // No row chosen (none clicked, the list searched anew): no answer.
    zustand().GewaehlteKundennummer = zeile >= 0 && zeile < zustand().AnzahlKunden
                                          ? std::as_const(zustand().GeladeneKunden)[zeile + 1].kundennummer
                                          : QString();
}

void Zavevoz_KundenS::waehleKunde(const QString& nummer) {
    if (nummer.isEmpty()) return;
    const auto& kunden = std::as_const(zustand().GeladeneKunden);
    // The first match chooses its row i-1. An empty or unknown number leaves the list as the
    // search left it, with no row chosen.
    for (int i = 1; i <= zustand().AnzahlKunden; ++i)
        if (kunden[i].kundennummer == nummer) return Listenwahl::von(listView1_)->waehle(i - 1);
}

void Zavevoz_KundenS::ZeigeMenue(const QPoint& stelle) {
    // Opened from the customer editor (its e-mail log), the dialog cannot open the editor again.
    const bool editorFrei = !Zavevoz_Kundenform::istOffen();
    kundeNeu_->setEnabled(editorFrei);
    // Editing needs a chosen row; a new customer needs none.
    kundeBearbeiten_->setEnabled(editorFrei && GewaehlteZeile(listView1_) >= 0);
    kundenMen_->popup(listView1_->viewport()->mapToGlobal(stelle));
}

void Zavevoz_KundenS::KundeNeu() {
    // Checked again when the entry fires, after the menu was built.
    if (Zavevoz_Kundenform::istOffen())
        return dialoge::meldeFensterOffen(QStringLiteral("Kundendaten bearbeiten"));
    Programmzustand& z = zustand();
    z.DatensatzBearbeitenGesichert = z.DatensatzBearbeiten;
    // 0 leaves the number box open for a new customer, and the empty number asks the editor for a
    // new one.
    z.DatensatzBearbeiten = 0;
    z.GewaehlteKundennummer.clear();
    // The editor sets it when it saves or cancels; an editor closed otherwise leaves no stale number behind.
    z.GespeicherteKundennummer.clear();
    OeffneKundenform()();
    Programmzustand& n = zustand();
    const QString nummer = n.GespeicherteKundennummer;
    // The caller's DatensatzBearbeiten is put back whatever the editor did.
    n.DatensatzBearbeiten = n.DatensatzBearbeitenGesichert;
    // Searching for the saved number shows its row. A cancelled editor leaves the number empty, so
    // the full list is shown and no row is chosen.
    text1_->setText(nummer);
    Kunden_Suche();
    // The new customer is the row chosen, so that "&Ok" answers it.
    waehleKunde(nummer);
}

void Zavevoz_KundenS::KundeBearbeiten() {
    if (Zavevoz_Kundenform::istOffen())
        return dialoge::meldeFensterOffen(QStringLiteral("Kundendaten bearbeiten"));
    Programmzustand& z = zustand();
    // The customer of the row the list shows chosen; none chosen: nothing to edit.
    ListView1_Click(GewaehlteZeile(listView1_));
    if (z.GewaehlteKundennummer.isEmpty()) return;
    z.DatensatzBearbeitenGesichert = z.DatensatzBearbeiten;
    // 1 locks the number box in the editor.
    z.DatensatzBearbeiten = 1;
    OeffneKundenform()();
    Programmzustand& n = zustand();
    n.DatensatzBearbeiten = n.DatensatzBearbeitenGesichert;
    // Read after the editor ran, because the editor may have changed the number.
    const QString nummer = n.GewaehlteKundennummer;
    text1_->setText(nummer);
    Kunden_Suche();
    waehleKunde(nummer);
}
