/*
 * Runs the goods-receipt dialog: the user picks an open purchase order, its positions become the
 * lines of the receipt, and each line's purchase price, delivered quantity and serial numbers can
 * be edited before "Lagerzugang zubuchen" books them. Lines can also be added one at a time
 * through the article selection, which hides the order list. The lines themselves live in the
 * shared program state (GeladeneBestellungen, slots 1 to lagerzugang::Zeilen), and each listing is
 * rebuilt from those slots. The constructor clears that state. Activation fills the suppliers and
 * open orders once per opening, guarded by LagerzugangGefuellt, and Form_Unload resets the guard
 * and closes the dialog. A double-click edits the column found by mapping the click's x position
 * back to the designed twips layout.
 */
#include "stock/zavevoz_lagerzugang.h"

#include <QApplication>
#include <QCheckBox>
#include <QFocusEvent>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QScrollBar>
#include <QStyledItemDelegate>
#include <QVBoxLayout>

#include <algorithm>
#include <optional>

#include "core/aufzaehlungen.h"
#include "core/datumsfeld.h"
#include "core/eingaberegel.h"
#include "core/fenster.h"
#include "core/inzwischengeloescht.h"
#include "core/listenfeld.h"
#include "core/listenwahl.h"
#include "core/module1.h"
#include "core/programmzustand.h"
#include "core/steuerelemente.h"
#include "core/twips.h"
#include "core/wertgrenzen.h"
#include "core/zahlen.h"
#include "core/zahlenfeld.h"
#include "core/zugaenglichkeit.h"
#include "datastore/aktion.h"
#include "datastore/artikel.h"
#include "datastore/belege.h"
#include "datastore/belegvermerke.h"
#include "datastore/bestellungen.h"
#include "datastore/datenbankdateien.h"
#include "datastore/kunden.h"
#include "datastore/satzzugriff.h"
#include "platform/dialoge.h"
#include "platform/druck.h"
#include "platform/eingabesperre.h"
#include "stock/lagerzugang.h"

namespace {

const QString Hinweis = QStringLiteral("Hinweis");
// This question is shared by the booking path (Command2_Click) and the plain archive button
// (Command7_Click).
const QString Archivfrage = QStringLiteral(
    "Soll die Bestellung archiviert werden?\r\n\r\nDas sollten Sie nur mit ja beantworten, wenn alle Artikel "
    "der "
    "Bestellung zugebucht wurden!");
const QString Archivtitel = QStringLiteral("Beleg drucken?");
// Cells the user cannot change (article, ordered, booked) are drawn in this grey.
const QColor Grau(128, 128, 128);

// Columns of the line list; the cells the user changes are 3, 5 and 6.
enum Zugangsspalte {
    // The enumerators double as column indices for listView2_->text(row, column), so they must
    // follow the column order built in ListeArtikelzugang.
    Id,
    ArtikelNr,
    ArtikelBezeichnung,
    Einkaufspreis,
    Bestellt,
    Zugang,
    Seriennummer,
    Verbucht
};

// The line list draws grid lines between its cells.
class Gitterdarstellung : public Listenzellendarstellung {
  public:
    using Listenzellendarstellung::Listenzellendarstellung;
    // The base cell is painted first, then a light grey line along its right and bottom edges;
    // save and restore keep the pen change from affecting later painting.
    void paint(QPainter* maler, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        Listenzellendarstellung::paint(maler, option, index);
        maler->save();
        maler->setPen(QColor(0xd4, 0xd4, 0xd4));
        maler->drawLine(option.rect.topRight(), option.rect.bottomRight());
        maler->drawLine(option.rect.bottomLeft(), option.rect.bottomRight());
        maler->restore();
    }
};

Listenzelle zelle(const QString& text, const QColor& farbe = QColor()) {
    Listenzelle z;
    z.text = text;
    z.farbe = farbe;
    return z;
}

QPushButton* knopf(const char* name, const QString& text, QWidget* eltern) {
    auto* k = new QPushButton(text, eltern);
    k->setObjectName(QString::fromLatin1(name));
    k->setAutoDefault(false);
    return k;
}

QLabel* beschriftung(const QString& text, QWidget* buddy, QWidget* eltern) {
    auto* l = new QLabel(text, eltern);
    l->setBuddy(buddy);
    return l;
}

// A number of a list cell; anything that is not one counts as 0.
double eingegebeneZahl(const QString& text) {
    return DeutscheZahl(text).value_or(0);
}

// A number typed into an input box (empty: 0); a text that is no number, or one outside `bereich`, is told,
// naming the box and what it takes, and gives nothing.
std::optional<double> eingabezahl(const QString& text, const QString& feld, const Zahlbereich& bereich = {}) {
    // A blank or whitespace-only entry counts as 0 and gives no message, so an emptied quantity
    // dialog still yields a value.
    if (text.trimmed().isEmpty()) return 0.0;
    const std::optional<double> z = ZahlImBereich(text, bereich);
    // The choice of message tells two cases apart: a text that parses as a German number but fails
    // the range gets the range message, while one that does not parse at all gets the
    // invalid-number message. Either way the result is empty.
    if (!z)
        dialoge::meldung(
            DeutscheZahl(text) ? Bereichsmeldung(feld, text, bereich) : KeineGueltigeZahl(feld, text),
            dialoge::Knoepfe::OK, dialoge::Symbol::Ausruf, Hinweis);
    return z;
}

// This message is shown when an optional module (the article selection or the document scanner) is
// not installed.
void nichtVerfuegbar(const QString& was) {
    dialoge::meldung(was + QStringLiteral(" ist in dieser Programmversion noch nicht verfügbar."),
                     dialoge::Knoepfe::OK, dialoge::Symbol::Information, Hinweis);
}

bool ja(const QString& text, const QString& titel, dialoge::Symbol symbol = dialoge::Symbol::Keins) {
    // Only the Ja answer counts as yes; any other answer is taken as no.
    return dialoge::meldung(text, dialoge::Knoepfe::JaNein, symbol, titel) == dialoge::Antwort::Ja;
}

// The same lazy single-instance pattern as the other stock dialogs: instanz creates the dialog,
// and entlade deletes it and nulls the pointer.
Zavevoz_Lagerzugang*& gemeinsam() {
    static Zavevoz_Lagerzugang* fenster = nullptr;
    return fenster;
}

}  // namespace

Zavevoz_Lagerzugang* Zavevoz_Lagerzugang::instanz() {
    if (!gemeinsam()) gemeinsam() = new Zavevoz_Lagerzugang();
    return gemeinsam();
}

void Zavevoz_Lagerzugang::entlade() {
    delete gemeinsam();
    gemeinsam() = nullptr;
}

// The constructor has already run Form_Load. After exec returns, the dialog is deleted, so every
// opening starts from a new dialog.
void Zavevoz_Lagerzugang::Oeffne() {
    instanz()->exec();
    entlade();
}

Zavevoz_Lagerzugang::Zavevoz_Lagerzugang(QWidget* eltern) : QDialog(eltern) {
    setObjectName(QStringLiteral("Zavevoz_Lagerzugang"));
    setWindowTitle(QStringLiteral("Lagerzugang"));
    setModal(true);
    resize(1024, TwipsZuPixel(9900));  // the designed 15600 twips less what a 1024×768 screen lacks

    ssTab1_ = new QWidget(this);
    ssTab1_->setObjectName(QStringLiteral("SSTab1"));
    auto* aussen = new QVBoxLayout(this);
    aussen->setContentsMargins(0, 0, 0, 0);
    aussen->addWidget(ssTab1_);
    auto* spalte = new QVBoxLayout(ssTab1_);

    listView1_ = new Listenfeld(ssTab1_);
    listView1_->setObjectName(QStringLiteral("ListView1"));
    label1_ = beschriftung(QStringLiteral("Offene Bestellungen:"), listView1_, ssTab1_);
    QFont fett = label1_->font();
    fett.setBold(true);
    label1_->setFont(fett);
    listView1_->setMinimumHeight(TwipsZuPixel(1900));
    listView1_->setzeEinpassen(true);
    spalte->addWidget(label1_);
    // The order list gets a stretch factor of 1 and the line area 3, so most of any extra height
    // goes to the lines.
    spalte->addWidget(listView1_, 1);

    text1_ = new QLineEdit(ssTab1_);
    text1_->setObjectName(QStringLiteral("Text1"));
    text2_ = new QLineEdit(ssTab1_);
    text2_->setObjectName(QStringLiteral("Text2"));
    dtPicker1_ = new Datumsfeld(ssTab1_);
    dtPicker1_->setObjectName(QStringLiteral("DTPicker1"));
    combo1_ = new Kombinationsfeld(ssTab1_);
    combo1_->setObjectName(QStringLiteral("Combo1"));
    command1_ = knopf("Command1", QStringLiteral("Artikel der Bestellung anzeigen"), ssTab1_);
    // The load button is enabled only when an order row is chosen, and it is disabled again as
    // soon as the number is typed by hand.
    command1_->setEnabled(false);
    command8_ = knopf("Command8", QStringLiteral("Lieferschein scannen"), ssTab1_);

    auto* felder = new QGridLayout;
    felder->addWidget(beschriftung(QStringLiteral("Bestellnummer"), text1_, ssTab1_), 0, 0);
    felder->addWidget(text1_, 0, 1);
    felder->addWidget(command1_, 0, 2);
    felder->addWidget(beschriftung(QStringLiteral("Lieferant"), combo1_, ssTab1_), 0, 3);
    felder->addWidget(combo1_, 0, 4);
    felder->addWidget(beschriftung(QStringLiteral("Lieferscheinnummer"), text2_, ssTab1_), 1, 0);
    felder->addWidget(text2_, 1, 1);
    felder->addWidget(beschriftung(QStringLiteral("Lieferscheindatum"), dtPicker1_, ssTab1_), 1, 3);
    auto* datumzeile = new QHBoxLayout;
    datumzeile->addWidget(dtPicker1_);
    datumzeile->addStretch(1);
    datumzeile->addWidget(command8_);
    felder->addLayout(datumzeile, 1, 4);
    felder->setColumnStretch(1, 2);
    felder->setColumnStretch(4, 3);
    felder->setColumnMinimumWidth(2, TwipsZuPixel(3000));
    spalte->addSpacing(TwipsZuPixel(60));
    spalte->addLayout(felder);
    spalte->addSpacing(TwipsZuPixel(60));

    listView2_ = new Listenfeld(ssTab1_);
    listView2_->setObjectName(QStringLiteral("ListView2"));
    listView2_->setItemDelegate(new Gitterdarstellung(listView2_));
    listView2_->setAlternatingRowColors(false);
    listView2_->setContextMenuPolicy(Qt::CustomContextMenu);
    // The viewport filter catches mouse releases to record the clicked column; the filter on the
    // list itself catches Return and Enter.
    listView2_->viewport()->installEventFilter(this);
    listView2_->installEventFilter(this);
    auto* label2 = beschriftung(QStringLiteral("Artikel zubuchen"), listView2_, ssTab1_);
    label2->setFont(fett);
    spalte->addWidget(label2);

    frame2_ = new QFrame(ssTab1_);
    frame2_->setObjectName(QStringLiteral("Frame2"));
    frame2_->setFrameShape(QFrame::StyledPanel);
    frame2_->setAutoFillBackground(true);
    frame2_->setFixedSize(TwipsZuPixel(4800), TwipsZuPixel(3300));
    richTextBox1_ = new QPlainTextEdit(frame2_);
    richTextBox1_->setObjectName(QStringLiteral("RichTextBox1"));
    richTextBox1_->setTabChangesFocus(true);
    // The filter on the text box ends the serial entry when focus leaves it; see eventFilter.
    richTextBox1_->installEventFilter(this);
    command6_ = knopf("Command6", QStringLiteral("Schließen"), frame2_);
    auto* rahmen = new QVBoxLayout(frame2_);
    rahmen->addWidget(beschriftung(QStringLiteral("Seriennummern (eine je Zeile):"), richTextBox1_, frame2_));
    rahmen->addWidget(richTextBox1_, 1);
    auto* rahmenknoepfe = new QHBoxLayout;
    rahmenknoepfe->addStretch(1);
    rahmenknoepfe->addWidget(command6_);
    rahmen->addLayout(rahmenknoepfe);
    frame2_->hide();

    // The serial entry lies over the line list.
    auto* listenbereich = new QGridLayout;
    listenbereich->addWidget(listView2_, 0, 0);
    // The frame shares grid cell 0,0 with the line list and is centred in it, so when shown it
    // covers the middle of the list.
    listenbereich->addWidget(frame2_, 0, 0, Qt::AlignCenter);
    spalte->addLayout(listenbereich, 3);

    command3_ = knopf("Command3", QStringLiteral("Neue Artikelposition"), ssTab1_);
    command5_ = knopf("Command5", QStringLiteral("Alle Artikel wurden geliefert"), ssTab1_);
    // The "all delivered" and "archive" buttons stay hidden until an order has been loaded
    // (Command1_Click shows them).
    command5_->hide();
    command7_ = knopf("Command7", QStringLiteral("Bestellung archivieren"), ssTab1_);
    command7_->hide();
    check1_ = new QCheckBox(QStringLiteral("kein Druck"), ssTab1_);
    check1_->setObjectName(QStringLiteral("Check1"));
    command2_ = knopf("Command2", QStringLiteral("Lagerstand zubuchen"), ssTab1_);
    // Booking stays disabled until there are lines, either from a loaded order or from a line
    // added by hand.
    command2_->setEnabled(false);
    QFont knopfschrift = command2_->font();
    knopfschrift.setBold(true);
    command2_->setFont(knopfschrift);
    command4_ = knopf("Command4", QStringLiteral("Schließen"), ssTab1_);
    auto* knoepfe = new QHBoxLayout;
    knoepfe->addWidget(command3_);
    knoepfe->addWidget(command5_);
    knoepfe->addWidget(command7_);
    knoepfe->addStretch(1);
    knoepfe->addWidget(check1_);
    knoepfe->addSpacing(TwipsZuPixel(120));
    knoepfe->addWidget(command2_);
    knoepfe->addWidget(command4_);
    spalte->addSpacing(TwipsZuPixel(60));
    spalte->addLayout(knoepfe);

    // The order shown and booked is the one of the row the list shows chosen, however it got there (a click,
    // the keys, type-ahead); a double-click loads it again.
    FolgeListenwahl(
        listView1_, this,
        [this](int zeile) {
            // A negative row means nothing is chosen (for example, after the list was refilled),
            // and it is ignored.
            if (zeile >= 0) ListView1_ItemClick(zeile);
        },
        [this](int) { Command1_Click(); });
    listView1_->installEventFilter(this);
    // The line the entries act on is the one the list shows chosen (none after the lines were rebuilt).
    FolgeListenwahl(listView2_, this, [this](int zeile) { ListView2_ItemClick(zeile); });
    // The column edited is the one recorded at the release of the first click, so the double-click
    // acts on the cell under the mouse.
    connect(listView2_, &QAbstractItemView::doubleClicked, this, [this] { ListView2_DblClick(); });
    connect(listView2_, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& p) { ZeigeZeilenmenue(p); });
    // A number typed by hand cannot be loaded: only a chosen order can (a key that only passes through the
    // box changes nothing).
    BeiEingabe(text1_, [this] {
        command1_->setEnabled(false);
        ListeArtikelzugang();
    });
    connect(combo1_, &Kombinationsfeld::geklickt, this, [this] {
        // While an order is locked, picking another supplier is undone and the order's supplier is
        // put back.
        if (lieferantGesperrt_) combo1_->setzeText(gesperrterLieferant_);
        ListeArtikelzugang();
    });
    connect(combo1_, &Kombinationsfeld::bearbeitet, this, [this] { ListeArtikelzugang(); });
    connect(dtPicker1_, &Datumsfeld::datumBearbeitet, this, [this](const QDate& d) {
        // The box shows the date; the value keeps its time of day.
        lieferscheindatum_ = DatumZeit::aus(d, lieferscheindatum_.zeit());
        ListeArtikelzugang();
    });
    connect(command1_, &QPushButton::clicked, this, [this] { Command1_Click(); });
    connect(command2_, &QPushButton::clicked, this, [this] { Command2_Click(); });
    connect(command3_, &QPushButton::clicked, this, [this] { Command3_Click(); });
    connect(command4_, &QPushButton::clicked, this, [this] { Command4_Click(); });
    connect(command5_, &QPushButton::clicked, this, [this] { Command5_Click(); });
    connect(command6_, &QPushButton::clicked, this, [this] { BeendeSeriennummern(); });
    connect(command7_, &QPushButton::clicked, this, [this] { Command7_Click(); });
    connect(command8_, &QPushButton::clicked, this, [this] { Command8_Click(); });

    const auto& z = zustand();
    listView1_->setzeSchrift(z.ListenSchriftart, z.ListenSchriftgroesse);
    listView2_->setzeSchrift(z.ListenSchriftart, z.ListenSchriftgroesse);
    // Form_Load runs once per dialog, here; it clears the shared line slots so nothing left from
    // an earlier receipt appears.
    Form_Load();
}

// ---------------------------------------------------------------- Load, activation, unload

void Zavevoz_Lagerzugang::Form_Load() {
    auto& z = zustand();
    z.Positionen.leeren();
    z.GeladeneBestellungen.leeren();
    ListeArtikelzugang();
}

void Zavevoz_Lagerzugang::showEvent(QShowEvent* ereignis) {
    QDialog::showEvent(ereignis);
    // Both showing and regaining activation call Form_Activate; its guard keeps the supplier and
    // order lists from reloading each time the dialog is reactivated.
    Form_Activate();
}

void Zavevoz_Lagerzugang::changeEvent(QEvent* ereignis) {
    QDialog::changeEvent(ereignis);
    if (ereignis->type() == QEvent::ActivationChange && isActiveWindow()) Form_Activate();
}

void Zavevoz_Lagerzugang::Form_Activate() {
    auto& z = zustand();
    // LagerzugangGefuellt is set only by a successful ListeOffeneBestellungen. After a load error
    // it stays 0, so the next activation tries again, while meldeLadefehler keeps the error from
    // being reported twice.
    if (z.LagerzugangGefuellt == 1 || entladen_) return;
    // Every supplier, read from the customer file past the shared array and its capacity.
    QStringList lieferanten{QString()};
    try {
        LiesKunden(Kundenfilter().gleich(u"istlieferant", 1).sortiere(u"firma"),
                   [&](const KundeSatz& k) { lieferanten << k.firma; });
    } catch (const datenbank::Fehler& f) {
        meldeLadefehler(f);
        return;
    }
    combo1_->clear();
    // The empty first entry lets the supplier be left blank.
    combo1_->addItems(lieferanten);
    combo1_->setzeText(QString());
    ListeOffeneBestellungen();
    setzeLieferscheindatum(DatumZeit::jetzt());
    // The opening date is remembered in the shared state. Command2_Click compares the
    // delivery-note date against it to warn when the date was not changed, even if choosing an
    // order has replaced the date in the box in the meantime.
    z.LieferscheindatumBeimOeffnen = lieferscheindatum_;
}

void Zavevoz_Lagerzugang::Form_Unload() {
    // Resetting the fill flag makes the next opening load the lists again. entladen_ turns
    // Form_Activate, Command2_Click and Command4_Click into no-ops from here on.
    zustand().LagerzugangGefuellt = 0;
    entladen_ = true;
    frame2_->hide();
    // This calls the base reject directly; the overridden reject would route through
    // Command4_Click and ask again.
    QDialog::reject();
}

void Zavevoz_Lagerzugang::reject() {
    // Escape or closing the window is ignored while a booking runs, so the dialog cannot go away
    // in the middle of one.
    if (buchungLaeuft_) return;
    // Escape in the serial entry ends the entry, not the goods receipt.
    if (!frame2_->isHidden()) return BeendeSeriennummern();
    Command4_Click();
}

void Zavevoz_Lagerzugang::setzeLieferscheindatum(const DatumZeit& datum) {
    lieferscheindatum_ = datum;
    // The signal blocker keeps datumBearbeitet from firing; otherwise that handler would rebuild
    // lieferscheindatum_ from the box date and relist the lines.
    const QSignalBlocker sperre(dtPicker1_);
    dtPicker1_->setDate(datum.datum());
}

// ---------------------------------------------------------------- Open orders

void Zavevoz_Lagerzugang::ListeOffeneBestellungen() {
    auto& z = zustand();
    auto inhalt = std::make_shared<Tabelleninhalt>(std::vector<Listenspalte>{
        {QStringLiteral("id"), 300},
        {QStringLiteral("Datum"), 1100},
        {QStringLiteral("Belegnr."), 1500},
        {QStringLiteral("Lieferant"), 5000, Qt::AlignLeft, true, 1},
        {QStringLiteral("Teilzugebucht"), 2200},
        {QStringLiteral("Bearbeiter"), 2700, Qt::AlignLeft, false, 2},
    });
    // Every open purchase order, read from the documents file past the shared array and its capacity.
    std::vector<DatumZeit> daten;
    try {
        // i is a running row number shown in the id column, not a stored record id.
        int i = 0;
        LiesAuftraege(
            Belegfilter().gleich(u"art", Bestellung).gleich(u"aktiv", 0), [&](const ZavevozSatz& a) {
                // The supplier text joins company, last name and first name with spaces and trims
                // the ends; for example, an empty company yields just "last first".
                const QString lieferant = (a.firma + u' ' + a.nachname + u' ' + a.vorname).trimmed();
                // daten runs parallel to the rows: the row at index k has its order date at
                // daten[k], which ListView1_ItemClick reads.
                daten.push_back(a.auftragsdatum);
                inhalt->fuegeHinzu({zelle(QString::number(++i)), zelle(Datumstext(a.auftragsdatum)),
                                    zelle(a.auftragsnummer), zelle(lieferant), zelle(QString()),
                                    zelle(a.bearbeiter)});
            });
    } catch (const datenbank::Fehler& f) {
        meldeLadefehler(f);
        return;
    }
    // Numbers and dates whole: the supplier and the clerk give way.
    inhalt->nimmMusterAus({0, 1, 2});
    // The dates are replaced only after a read succeeds, so after an error the old rows and their
    // dates still match.
    bestelldaten_ = std::move(daten);
    listView1_->setzeInhalt(inhalt);
    z.LagerzugangGefuellt = 1;
    ladefehlerGemeldet_ = false;
}

void Zavevoz_Lagerzugang::meldeLadefehler(const datenbank::Fehler& f) {
    // At most one load error is reported until a later load succeeds and clears the flag.
    if (ladefehlerGemeldet_) return;
    ladefehlerGemeldet_ = true;
    MeldeDatenbankfehler(f);
}

void Zavevoz_Lagerzugang::ListView1_ItemClick(int zeile) {
    if (zeile < 0 || zeile >= listView1_->zeilen()) return;
    // The order's date; an order without one leaves today, never the zero date that would be booked.
    const DatumZeit bestellt =
        std::size_t(zeile) < bestelldaten_.size() ? bestelldaten_[std::size_t(zeile)] : DatumZeit();
    setzeLieferscheindatum(bestellt.istNull() ? DatumZeit::jetzt() : bestellt);
    text1_->setText(listView1_->text(zeile, QStringLiteral("Belegnr.")));
    gesperrterLieferant_ = listView1_->text(zeile, QStringLiteral("Lieferant"));
    combo1_->setzeText(gesperrterLieferant_);
    command1_->setEnabled(true);
    // The order number and supplier are made read-only, so the lines loaded next match what the
    // boxes show.
    SperreBestellung(true);
    Command1_Click();
}

void Zavevoz_Lagerzugang::SperreBestellung(bool gesperrt) {
    lieferantGesperrt_ = gesperrt;
    text1_->setReadOnly(gesperrt);
    combo1_->lineEdit()->setReadOnly(gesperrt);
}

void Zavevoz_Lagerzugang::Command1_Click() {
    const QString nummer = text1_->text();
    if (nummer.isEmpty()) return;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // The scope guard restores the cursor on every way out, including the early returns after a
    // caught exception.
    const auto zeiger = qScopeGuard([] { QApplication::restoreOverrideCursor(); });
    // The list keeps the focus it had, so that the keys go on choosing in it.
    const bool listenfokus = listView1_->hasFocus();
    listView1_->setEnabled(false);
    command1_->setEnabled(false);
    // The list and the load button stay disabled while eingabesperre::verarbeite and the loading
    // run; the guard enables them again on every exit.
    const auto freigeben = qScopeGuard([this, listenfokus] {
        listView1_->setEnabled(true);
        command1_->setEnabled(true);
        if (listenfokus) listView1_->setFocus();
    });
    eingabesperre::verarbeite();

    auto& z = zustand();
    int uebrig = 0;
    // Clearing the loaded receipts first means a failed load leaves none behind to pass to the
    // booking.
    geladeneZugaenge_.reset();
    try {
        // The sequence is: empty the line slots, load the order document, load its positions, take
        // them into the slots, then load the receipts already booked against this order number.
        z.GeladeneBestellungen.leeren();
        LadeAuftraege(Belegfilter(), nummer);
        const Listenumfang positionen = LadeZavevozsPositionen(nummer);
        // Positions beyond a document's slots count among those the receipt does not take.
        uebrig = lagerzugang::UebernimmBestellpositionen(
                     std::as_const(z.GeladeneAuftraege)[Programmzustand::Arbeitsbeleg]) +
                 int(positionen.gefunden - positionen.geladen);
        LadeZugaenge(nummer);
        geladeneZugaenge_ = lagerzugang::GeladeneZugaenge();
        // Booked quantities are worked out only when AnzahlBestellungen is above 0.
        if (z.AnzahlBestellungen > 0) lagerzugang::RechneVerbuchteZugaenge();
    } catch (const datenbank::Fehler& f) {
        // On failure the slots are emptied and relisted before the message, so no half-loaded
        // order stays on screen, and the book button is not enabled.
        geladeneZugaenge_.reset();
        z.GeladeneBestellungen.leeren();
        ListeArtikelzugang();
        MeldeDatenbankfehler(f);
        return;
    } catch (const satzzugriff::KeineZahlGespeichert& k) {
        geladeneZugaenge_.reset();
        z.GeladeneBestellungen.leeren();
        ListeArtikelzugang();
        dialoge::meldung(k.text(), dialoge::Knoepfe::OK, dialoge::Symbol::Ausruf, Hinweis);
        return;
    }
    command2_->setEnabled(true);
    ListeArtikelzugang();
    // Once an order is loaded, no lines can be added by hand; instead the buttons that act on the
    // whole order appear.
    command3_->setEnabled(false);
    command5_->show();
    command7_->show();
    if (uebrig > 0)
        dialoge::meldung(
            QStringLiteral("Die Bestellung hat %1 Positionen mehr, als ein Lagerzugang aufnehmen "
                           "kann. Angezeigt werden die ersten %2 Positionen; buchen Sie die "
                           "übrigen Artikel mit einem weiteren Lagerzugang.")
                .arg(uebrig)
                .arg(lagerzugang::Zeilen),
            dialoge::Knoepfe::OK, dialoge::Symbol::Information, Hinweis);
}

// ---------------------------------------------------------------- Lines

void Zavevoz_Lagerzugang::ListeArtikelzugang() {
    const auto& z = std::as_const(zustand());
    // In any employee mode other than 0, the price cell stays blank, although the value stays in
    // the slot.
    const bool ekVerborgen = z.Mitarbeitermodus != 0;
    const std::vector<Listenspalte> spalten = {
        {QStringLiteral("id"), 0},
        {QStringLiteral("ArtikelNr"), 2000},
        {QStringLiteral("ArtikelBezeichnung"), 3100, Qt::AlignLeft, true},
        {QStringLiteral("Einkaufspreis"), 1200, Qt::AlignHCenter},
        {QStringLiteral("Bestellt"), 1200, Qt::AlignHCenter},
        {QStringLiteral("Zugang"), 1200, Qt::AlignHCenter},
        {QStringLiteral("Seriennummer"), 3000, Qt::AlignLeft, true},
        {QStringLiteral("verbucht"), 1350, Qt::AlignHCenter},
    };
    auto inhalt = std::make_shared<Tabelleninhalt>(spalten);
    // Only slots with an article number become rows. The slot number goes into the zero-width id
    // column, so a row finds its slot even after gaps; for example, with slots 1 and 3 filled,
    // rows 0 and 1 carry ids 1 and 3.
    for (int i = 1; i <= lagerzugang::Zeilen; ++i) {
        const BestellungSatz& b = z.GeladeneBestellungen[i];
        if (b.artikelnummer.isEmpty()) continue;
        inhalt->fuegeHinzu(
            {zelle(QString::number(i)), zelle(b.artikelnummer, Grau), zelle(b.artikelbezeichnung, Grau),
             zelle(ekVerborgen ? QString() : b.ek.alsText()), zelle(b.bestellt.alsText(), Grau),
             zelle(b.menge.alsText()), zelle(b.seriennummer), zelle(b.verbucht.alsText(), Grau)});
    }
    listView2_->setzeInhalt(inhalt);

    // The column positions are recorded after each fill, because filling lays the columns out
    // again.
    merkeSpaltenlage();
}

void Zavevoz_Lagerzugang::merkeSpaltenlage() {
    // The list lays its columns out from their designed widths when it is filled and when its width changes;
    // a column the user widens afterwards does not move the ranges of a click.
    spaltenlage_.clear();
    // The viewport width is remembered so that ListView2_MouseUp can tell when the layout must be
    // recorded again.
    spaltenlageBreite_ = listView2_->viewport()->width();
    const Listeninhalt* inhalt = listView2_->inhalt();
    if (!inhalt) return;
    // twipsLinks adds up the designed widths: with widths 0, 2000 and 3100, column 2 starts at
    // 2000 twips and column 3 at 5100.
    int twips = 0;
    for (int s = 0; s < int(inhalt->spalten().size()); ++s) {
        Spaltenlage l;
        l.links = listView2_->header()->sectionPosition(s);
        l.breite = listView2_->header()->isSectionHidden(s) ? 0 : listView2_->header()->sectionSize(s);
        l.twipsLinks = twips;
        l.twipsBreite = inhalt->spalten()[std::size_t(s)].breiteTwips;
        twips += l.twipsBreite;
        spaltenlage_.push_back(l);
    }
}

// The pixel x is shifted by the horizontal scroll, the first visible column whose right edge lies
// beyond it is found, and the position within that column is scaled linearly into its designed
// twips, with integer division. Example: a column at pixel 100 that is 200 pixels wide and
// designed as 3100 twips from 2000 maps x = 200 to 15 + 2000 + 100 * 3100 / 200 = 3565.
int Zavevoz_Lagerzugang::twipsBei(int x) const {
    // The list's border, as the designed ranges count from the outer edge.
    constexpr int Rand = 15;
    const int inhaltX = x + listView2_->horizontalScrollBar()->value();
    const Spaltenlage* letzte = nullptr;
    for (const Spaltenlage& l : spaltenlage_) {
        // Hidden or zero-width columns are skipped, which also keeps the division below from using
        // a width of 0.
        if (l.breite <= 0) continue;
        letzte = &l;
        if (inhaltX < l.links + l.breite)
            return Rand + l.twipsLinks + (inhaltX - l.links) * l.twipsBreite / l.breite;
    }
    // With no visible column, the position is simply converted to twips; a click past the last
    // column is extrapolated from that column's scale.
    if (!letzte) return Rand + PixelZuTwips(inhaltX);
    return Rand + letzte->twipsLinks + (inhaltX - letzte->links) * letzte->twipsBreite / letzte->breite;
}

void Zavevoz_Lagerzugang::ListView2_ItemClick(int zeile) {
    auto& z = zustand();
    if (zeile < 0 || zeile >= listView2_->zeilen()) {
        // No line chosen: the entries find none.
        z.GewaehlteZugangszeile = 0;
        zelleEinkaufspreis_.clear();
        zelleBestellt_.clear();
        zelleZugang_.clear();
        zelleSeriennummer_.clear();
        zelleVerbucht_.clear();
        return;
    }
    // The hidden id column gives the slot number in the shared line array.
    z.GewaehlteZugangszeile = qint16(listView2_->text(zeile, Id).toInt());
    const BestellungSatz& b = std::as_const(z.GeladeneBestellungen)[z.GewaehlteZugangszeile];
    // The cached texts serve as the defaults and bases for the input dialogs in BearbeiteZelle;
    // the price is given in its input form.
    zelleEinkaufspreis_ = b.ek.zeige([](double ek) { return ZahlAlsEingabe(ek); });
    zelleBestellt_ = listView2_->text(zeile, Bestellt);
    zelleZugang_ = listView2_->text(zeile, Zugang);
    zelleSeriennummer_ = listView2_->text(zeile, Seriennummer);
    zelleVerbucht_ = listView2_->text(zeile, Verbucht);
}

void Zavevoz_Lagerzugang::ListView2_MouseUp(const QPoint& stelle) {
    if (listView2_->viewport()->width() != spaltenlageBreite_) merkeSpaltenlage();
    // SpalteBeiTwips turns the designed position into the column number that a double-click hands
    // to BearbeiteZelle, where 1, 2 and 3 mean price, quantity and serial numbers.
    zustand().GeklickteZugangsspalte = qint16(lagerzugang::SpalteBeiTwips(twipsBei(stelle.x())));
}

void Zavevoz_Lagerzugang::ListView2_DblClick() {
    BearbeiteZelle(zustand().GeklickteZugangsspalte);
}

void Zavevoz_Lagerzugang::ZeigeZeilenmenue(const QPoint& stelle) {
    const QModelIndex index = listView2_->indexAt(stelle);
    // The menu acts on the row under the mouse, or on the current row when the click hit no row.
    // Choosing the row first makes the edit act on that row.
    const int zeile = index.isValid() ? index.row() : listView2_->currentIndex().row();
    if (zeile < 0) return;
    listView2_->waehleZeile(zeile);
    ListView2_ItemClick(zeile);
    QMenu menue(this);
    menue.setAccessibleName(QStringLiteral("Artikelzeile"));
    if (zustand().Mitarbeitermodus == 0)
        menue.addAction(QStringLiteral("Einkaufspreis ändern ..."), this, [this] { BearbeiteZelle(1); });
    menue.addAction(QStringLiteral("Liefermenge eingeben ..."), this, [this] { BearbeiteZelle(2); });
    menue.addAction(QStringLiteral("Seriennummern erfassen ..."), this, [this] { BearbeiteZelle(3); });
    ZeigeMenueAngesagt(&menue, listView2_->viewport()->mapToGlobal(stelle));
}

void Zavevoz_Lagerzugang::BearbeiteZelle(int spalte) {
    auto& z = zustand();
    // The line of the row the list shows chosen.
    ListView2_ItemClick(GewaehlteZeile(listView2_));
    const int zeile = z.GewaehlteZugangszeile;
    // A slot outside 1 to Zeilen, or an empty one, is left alone.
    if (zeile < 1 || zeile > lagerzugang::Zeilen || z.GeladeneBestellungen[zeile].artikelnummer.isEmpty())
        return;
    BestellungSatz& b = z.GeladeneBestellungen[zeile];
    // The question names the line it changes.
    const QString welche =
        QStringLiteral("\r\n\r\n") + (b.artikelnummer + u' ' + b.artikelbezeichnung).trimmed();
    switch (spalte) {
        case 1: {
            if (z.Mitarbeitermodus != 0) return;  // purchase prices are hidden from employees
            const auto antwort =
                dialoge::eingabe(QStringLiteral("Bitte neuen Einkaufspreis eingeben!") + welche,
                                 QStringLiteral("Einkaufspreis"), zelleEinkaufspreis_);
            if (!antwort) return;  // cancelled: the price stays
            // A price per unit from 0 on: a negative one, a text that is no number is refused naming the box.
            const std::optional<double> ek =
                eingabezahl(*antwort, QStringLiteral("Einkaufspreis"),
                            Zahlbereich{0.0, HoechsterBetrag, 15, QStringLiteral("Beträge")});
            if (!ek) return;  // refused: the price stays
            b.ek = *ek;
            // Relisting rebuilds the rows, which leaves no line chosen until the list reports a
            // choice again.
            ListeArtikelzugang();
            return;
        }
        case 2: {
            // The suggestion is the quantity still open, never below 0. For example, ordered "10"
            // and booked "4" suggests 6, and ordered "3" and booked "5" suggests 0; a cell that is
            // not a number counts as 0.
            const double offen = std::max(
                0.0, lagerzugang::Menge(eingegebeneZahl(zelleBestellt_) - eingegebeneZahl(zelleVerbucht_)));
            const auto antwort = dialoge::eingabe(QStringLiteral("Bitte gelieferte Menge eingeben!") + welche,
                                                  QStringLiteral("Liefermenge"), ZahlAlsEingabe(offen));
            if (!antwort) return;  // cancelled: the quantity stays
            const std::optional<double> menge =
                eingabezahl(*antwort, QStringLiteral("Liefermenge"),
                            Zahlbereich{-HoechsteMenge, HoechsteMenge, 15, QStringLiteral("Mengen")});
            if (!menge) return;  // no number: the quantity stays
            b.menge = *menge;
            ListeArtikelzugang();
            return;
        }
        case 3:
            // The slot is remembered, because the list is disabled while the entry is open and a
            // later choice must not redirect where the text goes.
            seriennummernZeile_ = zeile;
            frame2_->show();
            frame2_->raise();
            richTextBox1_->setPlainText(b.seriennummer);
            richTextBox1_->moveCursor(QTextCursor::End);
            listView2_->setEnabled(false);
            richTextBox1_->setFocus();
            return;
        default:
            return;
    }
}

void Zavevoz_Lagerzugang::BeendeSeriennummern() {
    // When the entry is not open, nothing happens, which is why Command2_Click can call this
    // unconditionally.
    if (frame2_->isHidden()) return;
    auto& z = zustand();
    // The text is converted by SeriennummernAusEingabe and stored only for a valid slot; then the
    // slot is reset to 0.
    if (seriennummernZeile_ >= 1 && seriennummernZeile_ <= lagerzugang::Zeilen)
        z.GeladeneBestellungen[seriennummernZeile_].seriennummer =
            lagerzugang::SeriennummernAusEingabe(richTextBox1_->toPlainText());
    seriennummernZeile_ = 0;
    frame2_->hide();
    listView2_->setEnabled(true);
    ListeArtikelzugang();
    listView2_->setFocus();
}

bool Zavevoz_Lagerzugang::eventFilter(QObject* objekt, QEvent* ereignis) {
    const QEvent::Type art = ereignis->type();
    // Releases on the line viewport record the clicked column for the double-click that may
    // follow.
    if (objekt == listView2_->viewport() && art == QEvent::MouseButtonRelease) {
        ListView2_MouseUp(static_cast<QMouseEvent*>(ereignis)->position().toPoint());
    } else if (objekt == richTextBox1_ && art == QEvent::FocusOut) {
        const Qt::FocusReason grund = static_cast<QFocusEvent*>(ereignis)->reason();
        // Switching to another program or opening a menu leaves the entry open.
        if (grund != Qt::ActiveWindowFocusReason && grund != Qt::PopupFocusReason) BeendeSeriennummern();
    } else if (art == QEvent::KeyPress && (objekt == listView1_ || objekt == listView2_)) {
        const auto* e = static_cast<QKeyEvent*>(ereignis);
        if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) {
            auto* liste = static_cast<Listenfeld*>(objekt);
            const int zeile = GewaehlteZeile(liste);
            // Return and Enter are swallowed even with no row chosen, so they never reach the
            // dialog's own key handling.
            if (zeile < 0) return true;
            if (liste == listView1_) {
                ListView1_ItemClick(zeile);
            } else {
                // Enter takes the delivered quantity of the line.
                ListView2_ItemClick(zeile);
                BearbeiteZelle(2);
            }
            return true;
        }
    }
    return QDialog::eventFilter(objekt, ereignis);
}

// ---------------------------------------------------------------- Buttons

void Zavevoz_Lagerzugang::Command3_Click() {
    auto& z = zustand();
    // A result of 0 means every slot already holds an article.
    const int frei = lagerzugang::ErsteFreieZeile();
    if (frei == 0) {
        dialoge::meldung(
            QStringLiteral("Ein Lagerzugang hat höchstens %1 Artikelpositionen. Buchen Sie diesen "
                           "Lagerzugang und erfassen Sie weitere Artikel in einem neuen.")
                .arg(lagerzugang::Zeilen),
            dialoge::Knoepfe::OK, dialoge::Symbol::Information, Hinweis);
        return;
    }
    if (!OeffneArtikelauswahl().installiert()) {
        nichtVerfuegbar(QStringLiteral("Die Artikelauswahl"));
        return;
    }
    z.GewaehlteArtikelnummer.clear();
    // The article selection is told to offer only stock articles and reports its pick through
    // GewaehlteArtikelnummer; an empty number afterwards means nothing was picked.
    z.NurLagerartikelZeigen = 1;
    OeffneArtikelauswahl()();
    z.NurLagerartikelZeigen = 0;
    const QString nummer = z.GewaehlteArtikelnummer;
    if (nummer.isEmpty()) return;
    try {
        LadeArtikelNachNummer(nummer);
    } catch (const datenbank::Fehler& f) {
        MeldeDatenbankfehler(f);
        return;
    }
    const ArtikelSatz artikel = std::as_const(z.GeladeneArtikel)[Programmzustand::Arbeitsartikel];
    // Deleted by another workstation since it was picked: told, no line.
    if (artikel.artikelnummer.isEmpty()) return MeldeArtikelGeloescht(nummer);
    const auto antwort = dialoge::eingabe(QStringLiteral("Bitte gelieferte Menge eingeben!"),
                                          QStringLiteral("Liefermenge"), QStringLiteral("1"));
    if (!antwort) return;  // cancelled: no line
    // No range is given here, and a blank answer yields a line with quantity 0.
    const std::optional<double> menge = eingabezahl(*antwort, QStringLiteral("Liefermenge"));
    if (!menge) return;  // no number: no line
    lagerzugang::FuelleZusatzzeile(frei, artikel, *menge);
    ListeArtikelzugang();
    // A line added by hand means the receipt belongs to no order. With the order list hidden, the
    // booking passes no loaded receipts and skips the archive question.
    label1_->hide();
    listView1_->hide();
    command1_->hide();
    command2_->setEnabled(true);
    z.Ladefilter.clear();
}

void Zavevoz_Lagerzugang::Command5_Click() {
    // lagerzugang::AlleArtikelGeliefert changes the slots, and the list is rebuilt to show the
    // result.
    lagerzugang::AlleArtikelGeliefert();
    ListeArtikelzugang();
}

void Zavevoz_Lagerzugang::Command4_Click() {
    if (entladen_) return;
    // The cancel question is asked only when there are lines to lose.
    if (listView2_->zeilen() > 0 &&
        !ja(QStringLiteral("Möchten Sie den Lagerzugang wirklich abbrechen?"), Hinweis))
        return;
    auto& z = zustand();
    z.Positionen.leeren();
    z.GeladeneBestellungen.leeren();
    Form_Unload();
}

void Zavevoz_Lagerzugang::Command2_Click() {
    if (buchungLaeuft_ || entladen_) return;
    // One action: the order's history entry, the stock journal, the archive mark and the printed note carry
    // one reading of the clock.
    const Handlung handlung;
    // Closing any open serial entry first stores its text in the slot before it is booked.
    BeendeSeriennummern();
    // The delivery-note date as the box shows it: a text that is no date is refused, naming the box.
    if (!dtPicker1_->pruefe()) return;
    const QString weiter = QStringLiteral("\r\nMöchten Sie trotzdem fortsetzen?");
    // The date is compared with the value remembered at activation. Each of the three warnings can
    // stop the booking before anything is stored.
    if (lieferscheindatum_ == zustand().LieferscheindatumBeimOeffnen &&
        !ja(QStringLiteral("Sie haben das Lieferscheindatum nicht gändert.") + weiter, Hinweis,
            dialoge::Symbol::Kritisch))
        return;
    if (text2_->text().isEmpty() &&
        !ja(QStringLiteral("Sie haben keine Lieferscheinnummer angegeben.") + weiter, Hinweis,
            dialoge::Symbol::Kritisch))
        return;
    if (combo1_->text().isEmpty() && !ja(QStringLiteral("Sie haben keinen Lieferanten angegeben.") + weiter,
                                         Hinweis, dialoge::Symbol::Kritisch))
        return;

    const QString bestellnummer = text1_->text();
    lagerzugang::SetzeBuchungsfelder(
        {bestellnummer, combo1_->text(), text2_->text(), lieferscheindatum_, zustand().GlobalUser});
    // Everything ordered has come: the archive question comes before anything is stored, so that the mark is
    // stored with the booking (and not at all when the booking stops).
    const bool archivieren =
        !lagerzugang::IstUnvollstaendig() && !listView1_->isHidden() && ja(Archivfrage, Archivtitel);

    // buchungLaeuft_ makes reject ignore Escape, and the disabled tab blocks all input until the
    // booking returns.
    buchungLaeuft_ = true;
    ssTab1_->setEnabled(false);
    std::optional<datenbank::Fehler> fehler;
    std::optional<QString> inzwischen;
    {
        QApplication::setOverrideCursor(Qt::WaitCursor);
        const auto zeiger = qScopeGuard([] { QApplication::restoreOverrideCursor(); });
        try {
            // The booking date is today. The receipts loaded with the order are passed only for an
            // order-based receipt.
            lagerzugang::BucheLagerzugang(bestellnummer, DatumZeit::heute().datum(),
                                          listView1_->isHidden() ? std::nullopt : geladeneZugaenge_,
                                          archivieren);
        } catch (const datenbank::Fehler& f) {
            fehler = f;
        } catch (const Inzwischengeaendert& g) {
            inzwischen = g.text();
        }
    }
    // Both exceptions are only captured inside the block, so the wait cursor is back and the input
    // enabled before any message is shown.
    ssTab1_->setEnabled(true);
    buchungLaeuft_ = false;
    if (fehler) {
        // Nothing was booked: the lines stay for another try.
        MeldeDatenbankfehler(*fehler);
        return;
    }
    if (inzwischen) {
        // Nothing was booked; the lines are reckoned again from what is stored, with nothing delivered now.
        dialoge::meldung(
            *inzwischen + QStringLiteral("\r\n\r\nDieser Lagerzugang wurde nicht gebucht. Die Artikel der "
                                         "Bestellung zeigen nun, was bereits zugebucht ist; prüfen Sie die "
                                         "Liefermengen und buchen Sie nur, was noch nicht zugebucht ist."),
            dialoge::Knoepfe::OK, dialoge::Symbol::Ausruf, QStringLiteral("Inzwischen zugebucht"));
        // Loading the order again rebuilds the lines from what is now stored.
        Command1_Click();
        return;
    }
    // The note is printed unless "kein Druck" is ticked; the dialog closes either way.
    if (!check1_->isChecked()) DruckeSchein();
    Form_Unload();
}

void Zavevoz_Lagerzugang::DruckeSchein() {
    dialoge::Druckerwahl vorgabe;
    vorgabe.titel = QStringLiteral("Lagerzugang drucken");
    vorgabe.drucker = HoleStandarddrucker();
    vorgabe.eltern = this;
    const auto wahl = dialoge::aktiv().druckerWaehlen(vorgabe);
    // Cancelling the printer choice skips the note, while the booking stands.
    if (!wahl) return;  // cancelled: no note
    druck::Dokument doc;
    lagerzugang::ZeichneSchein(doc, {combo1_->text(), text2_->text(), lieferscheindatum_, text1_->text(),
                                     zustand().GlobalUser, DatumZeit::jetzt()});
    // The note goes to the printer chosen for it; the program's default printer stays as it was.
    doc.Device = wahl->drucker;
    doc.DevCopies = wahl->kopien;
    doc.Druckdatei = wahl->ausgabedatei;
    // A print failure is reported as such, and the message states that the booking itself went
    // through.
    if (!doc.PrintDoc(false))
        dialoge::meldung(
            QStringLiteral("Der Lagerzugang ist gebucht, der Lagerzugangsschein konnte aber nicht "
                           "gedruckt werden:\r\n") +
                doc.letzterFehler(),
            dialoge::Knoepfe::OK, dialoge::Symbol::Ausruf, Hinweis);
}

void Zavevoz_Lagerzugang::Command7_Click() {
    if (ja(Archivfrage, Archivtitel)) {
        try {
            // Archiving stores the given note with the order number; an error is reported.
            ArchiviereZavevoz(text1_->text(), 1,
                              QStringLiteral("'Bestellung archiviert' in Lagerzugangsmodul ausgewählt."));
        } catch (const datenbank::Fehler& f) {
            MeldeDatenbankfehler(f);
        }
    }
    // The dialog closes whether the answer was yes or no and whether archiving succeeded.
    Form_Unload();
}

void Zavevoz_Lagerzugang::Command8_Click() {
    if (!OeffneDokumentenscan().installiert()) {
        nichtVerfuegbar(QStringLiteral("Das Scannen von Lieferscheinen"));
        return;
    }
    if (text2_->text().isEmpty() &&
        !ja(QStringLiteral("Möchen Sie ohne Eingabe der Lieferscheinnummer fortsetzen?"),
            QStringLiteral("Noch keine Lieferscheinnummer eingegeben!"), dialoge::Symbol::Information))
        return;
    // The delivery-note number reaches the scan module through the shared state, and may be empty
    // if the user chose to go on.
    zustand().ScanBelegnummer = text2_->text();
    OeffneDokumentenscan()();
}
