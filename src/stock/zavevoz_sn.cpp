/*
 * Searches stock receipts and orders for a serial number, delivery-note number or order number,
 * and shows the scanned delivery-note pages that belong to it. A single shared window is built on
 * demand, run modally by Oeffne and deleted once it closes. Command1_Click fills the result list
 * through seriennummernsuche::Suche and the scan list through dokumentenscan. Choosing a row shows
 * its serial numbers and either lists the pages of its delivery note or records the row's number
 * in the program state for the double-click. Closing empties the program state's Positionen and
 * GeladeneBestellungen.
 */
#include "stock/zavevoz_sn.h"

#include <QApplication>
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QStyledItemDelegate>
#include <QVBoxLayout>

#include "core/dateiwege.h"
#include "core/eingaberegel.h"
#include "core/fenster.h"
#include "core/listenfeld.h"
#include "core/listentabelle.h"
#include "core/listenwahl.h"
#include "core/programmzustand.h"
#include "core/twips.h"
#include "datastore/datenbankdateien.h"
#include "platform/dialoge.h"
#include "stock/dokumentenscan.h"
#include "stock/seriennummernsuche.h"

namespace {

// Columns of the result list.
enum Snspalte { SnId, SnVorgang, SnDatum, SnArtikel, SnNummer, SnMenge, SnSeriennummern, SnLieferant };

// Built once. The order must match Snspalte, because the rows are read back by those indices (for
// example SnSeriennummern or SnNummer).
const std::vector<Listenspalte>& snSpalten() {
    static const std::vector<Listenspalte> spalten = {
        {QStringLiteral("id"), 0},
        {QStringLiteral("Vorgang"), 1200},
        {QStringLiteral("Datum"), 1150},  // a German date fits
        {QStringLiteral("Artikel"), 2300, Qt::AlignLeft, true},
        {QStringLiteral("ZavevozsNr."), 2400, Qt::AlignLeft, true},  // order and delivery-note number fit
        {QStringLiteral("Menge"), 700, Qt::AlignHCenter},
        {QStringLiteral("Seriennummer(n)"), 2900, Qt::AlignLeft, true},
        {QStringLiteral("Lieferant"), 1400, Qt::AlignLeft, true},
    };
    return spalten;
}

// The result list draws grid lines between its cells.
class SnGitter : public Listenzellendarstellung {
  public:
    using Listenzellendarstellung::Listenzellendarstellung;
    // Draws the normal cell first, then a light line on its right and bottom edges. save/restore
    // keeps the grey pen from carrying into the next cell's painting.
    void paint(QPainter* maler, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        Listenzellendarstellung::paint(maler, option, index);
        maler->save();
        maler->setPen(QColor(0xd4, 0xd4, 0xd4));
        maler->drawLine(option.rect.topRight(), option.rect.bottomRight());
        maler->drawLine(option.rect.bottomLeft(), option.rect.bottomRight());
        maler->restore();
    }
};

// autoDefault is off, so a focused button never becomes the dialog's default. Enter then reaches
// the key handlers on Text2 and the lists instead of pressing a button.
QPushButton* snKnopf(const char* name, const QString& text, QWidget* eltern) {
    auto* k = new QPushButton(text, eltern);
    k->setObjectName(QString::fromLatin1(name));
    k->setAutoDefault(false);
    return k;
}

void snHinweis(const QString& text, const QString& titel) {
    dialoge::meldung(text, dialoge::Knoepfe::OK, dialoge::Symbol::Information, titel);
}

// A function-local static holds the one shared window. Returning the pointer by reference lets
// instanz and entlade both set it.
Zavevoz_SN*& gemeinsamesSn() {
    static Zavevoz_SN* fenster = nullptr;
    return fenster;
}

}  // namespace

Zavevoz_SN* Zavevoz_SN::instanz() {
    // Created lazily and without a parent, so only entlade destroys it.
    if (!gemeinsamesSn()) gemeinsamesSn() = new Zavevoz_SN();
    return gemeinsamesSn();
}

void Zavevoz_SN::entlade() {
    // Deleting a null pointer does nothing. Resetting the pointer makes the next instanz build a
    // fresh window.
    delete gemeinsamesSn();
    gemeinsamesSn() = nullptr;
}

void Zavevoz_SN::Oeffne() {
    // A nested opening (the window is open) changes nothing.
    if (gemeinsamesSn() && gemeinsamesSn()->isVisible()) return;
    // exec blocks until the window closes. The window is then deleted, so every opening starts
    // again from Form_Load with empty lists.
    instanz()->exec();
    entlade();
}

Zavevoz_SN::Zavevoz_SN(QWidget* eltern) : QDialog(eltern) {
    setObjectName(QStringLiteral("Zavevoz_SN"));
    setWindowTitle(QStringLiteral("Seriennummen- und Lieferscheine Suche"));
    setModal(true);
    resize(FenstergroesseTwips(15600, 9300));

    auto* ueberschrift = new QLabel(QStringLiteral("Seriennummern- und Lieferschein Suche"), this);
    ueberschrift->setObjectName(QStringLiteral("Label1"));
    QFont gross = ueberschrift->font();
    // The heading is drawn at 1.6 times the dialog's font size and in bold.
    gross.setPointSizeF(gross.pointSizeF() * 1.6);
    gross.setBold(true);
    ueberschrift->setFont(gross);

    auto* frame1 = new QGroupBox(QStringLiteral("Suchoptionen"), this);
    frame1->setObjectName(QStringLiteral("Frame1"));
    text2_ = new QLineEdit(frame1);
    text2_->setObjectName(QStringLiteral("Text2"));
    // Enter pressed in the box searches; the Enter that closed a message ("Keine Übereinstimmung gefunden!")
    // does not search again.
    BeiTaste(text2_, eingaberegel::Enter, [this](int) {
        if (!text2_->text().isEmpty()) Command1_Click();
    });
    auto* label2 = new QLabel(
        QStringLiteral("&Seriennummer, Lieferscheinnummer, Bestellnummer oder Zavevozsnummer"), frame1);
    label2->setBuddy(text2_);
    // Both kinds of record are searched by default. Their checked state is passed straight to
    // Suche.
    check1Auftraege_ =
        new QCheckBox(QStringLiteral("&Aufträge (Rechnungen, Lieferscheine, Gutschriften)"), frame1);
    check1Auftraege_->setObjectName(QStringLiteral("Check1(1)"));
    check1Auftraege_->setChecked(true);
    check1Lagerzugaenge_ = new QCheckBox(QStringLiteral("&Lagerzugänge"), frame1);
    check1Lagerzugaenge_->setObjectName(QStringLiteral("Check1(0)"));
    check1Lagerzugaenge_->setChecked(true);
    command1_ = snKnopf("Command1", QStringLiteral("Suche s&tarten"), frame1);
    QFont fett = command1_->font();
    fett.setBold(true);
    command1_->setFont(fett);
    auto* optionen = new QGridLayout(frame1);
    optionen->addWidget(label2, 0, 0, 1, 3);
    optionen->addWidget(text2_, 1, 0, 1, 2);
    optionen->addWidget(command1_, 1, 2);
    optionen->addWidget(check1Auftraege_, 2, 0);
    optionen->addWidget(check1Lagerzugaenge_, 2, 1);
    optionen->setColumnStretch(1, 1);

    listView2_ = new Listenfeld(this);
    listView2_->setObjectName(QStringLiteral("ListView2"));
    listView2_->setAccessibleName(QStringLiteral("Suchergebnis"));
    listView2_->setItemDelegate(new SnGitter(listView2_));
    listView2_->setAlternatingRowColors(false);
    listView2_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // The filter turns Enter on the result list into the double-click action.
    listView2_->installEventFilter(this);

    richTextBox1_ = new QPlainTextEdit(this);
    richTextBox1_->setObjectName(QStringLiteral("RichTextBox1"));
    richTextBox1_->setReadOnly(true);
    richTextBox1_->setTabChangesFocus(true);
    auto* label3 =
        new QLabel(QStringLiteral("Seriennummern im gewählten Vorgang (im SN-Feld gefunden):"), this);
    label3->setBuddy(richTextBox1_);
    label3->setWordWrap(true);
    file1_ = new QListWidget(this);
    file1_->setObjectName(QStringLiteral("File1"));
    file1_->installEventFilter(this);
    auto* label4 = new QLabel(QStringLiteral("Lieferscheins&cans:"), this);
    label4->setBuddy(file1_);
    file1_->setAccessibleName(QStringLiteral("Lieferscheinscans"));  // a list takes no name from its label

    command20_ = snKnopf("Command20", QStringLiteral("Ansicht &drucken"), this);
    command3_ = snKnopf("Command3", QStringLiteral("Schließen"), this);

    auto* unten = new QGridLayout;
    unten->addWidget(label3, 0, 0);
    unten->addWidget(label4, 0, 1);
    unten->addWidget(richTextBox1_, 1, 0);
    unten->addWidget(file1_, 1, 1);
    unten->setColumnStretch(0, 3);
    unten->setColumnStretch(1, 2);
    // Both lower boxes are fixed at 1800 twips high, so only the result list grows with the
    // window.
    richTextBox1_->setFixedHeight(TwipsZuPixel(1800));
    file1_->setFixedHeight(TwipsZuPixel(1800));

    auto* knoepfe = new QHBoxLayout;
    knoepfe->addWidget(command20_);
    knoepfe->addStretch(1);
    knoepfe->addWidget(command3_);

    auto* spalte = new QVBoxLayout(this);
    spalte->addWidget(ueberschrift);
    spalte->addWidget(frame1);
    spalte->addWidget(listView2_, 1);
    spalte->addLayout(unten);
    spalte->addLayout(knoepfe);

    connect(command1_, &QPushButton::clicked, this, [this] { Command1_Click(); });
    connect(command3_, &QPushButton::clicked, this, [this] { Command3_Click(); });
    connect(command20_, &QPushButton::clicked, this, [this] { Command20_Click(); });
    // The result and the scan acted on are the rows the lists show chosen, however they got there (a click,
    // the keys, type-ahead); a double-click opens or prints them.
    FolgeListenwahl(
        listView2_, this, [this](int zeile) { ListView2_ItemClick(zeile); },
        [this](int) { ListView2_DblClick(); });
    FolgeListenwahl(file1_, this, {}, [this](int) { File1_DblClick(); });

    const auto& z = zustand();
    listView2_->setzeSchrift(z.ListenSchriftart, z.ListenSchriftgroesse);
    // Form_Load runs last because setzeMuster fills file1_, which must already exist.
    Form_Load();
}

// ---------------------------------------------------------------- Load and close

void Zavevoz_SN::Form_Load() {
    leereListe();
    // No page is listed before the first search.
    setzeMuster(QStringLiteral("xy.bmp"));
}

// An empty table with the columns keeps the header visible while there are no results.
void Zavevoz_SN::leereListe() {
    listView2_->setzeInhalt(std::make_shared<Tabelleninhalt>(snSpalten()));
}

void Zavevoz_SN::Command3_Click() {
    reject();
}

// Schließen, the close box and Escape all go through here. The shared line and order buffers and
// their counts are emptied before the dialog closes.
void Zavevoz_SN::reject() {
    auto& z = zustand();
    z.Positionen.leeren();
    z.AnzahlPositionen = 0;
    z.GeladeneBestellungen.leeren();
    z.AnzahlBestellungen = 0;
    QDialog::reject();
}

// ---------------------------------------------------------------- Search

void Zavevoz_SN::Command1_Click() {
    const QString text = text2_->text();
    if (text.isEmpty()) {
        snHinweis(QStringLiteral("Bitte zuerst Suchbegriff eingeben!"), QStringLiteral("Suchbegriff fehlt"));
    } else {
        // The wait cursor and the disabled button stop a second search from starting while one
        // runs. The scope guard undoes both however SN_Ergebnis_Liste leaves.
        QApplication::setOverrideCursor(Qt::WaitCursor);
        command1_->setEnabled(false);
        {
            const auto ende = qScopeGuard([this] {
                command1_->setEnabled(true);
                QApplication::restoreOverrideCursor();
            });
            SN_Ergebnis_Liste();
        }
        // No matching row found gives the hint only; the scan list below is still refreshed from
        // the same text.
        if (listView2_->zeilen() == 0)
            snHinweis(QStringLiteral("Keine Übereinstimmung gefunden!"), QStringLiteral("Kein Treffer"));
    }
    // Pages are named after the number as a file name (and by earlier versions after the cleaned number).
    const QString nummer = dokumentenscan::Scanname(text);
    // The first search is made with the flag set and keeps the starts-with pattern. If it finds no
    // page, the search is repeated with the flag cleared, and the contains pattern replaces the
    // kept one.
    QStringList seiten = dokumentenscan::SeitenMitText(text, true);
    muster_ = seriennummernsuche::ScanmusterBeginnt(nummer);
    if (seiten.isEmpty()) {
        seiten = dokumentenscan::SeitenMitText(text, false);
        muster_ = seriennummernsuche::ScanmusterEnthaelt(nummer);
    }
    file1_->clear();
    file1_->addItems(seiten);
}

void Zavevoz_SN::SN_Ergebnis_Liste() {
    // The list is emptied first, so a database error leaves an empty list rather than the previous
    // results.
    leereListe();
    std::vector<seriennummernsuche::Trefferzeile> zeilen;
    bool gekuerzt = false;
    try {
        zeilen = seriennummernsuche::Suche(text2_->text(), check1Auftraege_->isChecked(),
                                           check1Lagerzugaenge_->isChecked(), &gekuerzt);
    } catch (const datenbank::Fehler& f) {
        MeldeDatenbankfehler(f);
        return;
    }
    auto inhalt = std::make_shared<Tabelleninhalt>(snSpalten());
    for (const auto& zeile : zeilen) {
        std::vector<Listenzelle> zellen;
        // Each text of a hit becomes one cell in column order; the other cell fields keep their
        // defaults.
        for (const QString& t : zeile) zellen.push_back({t, {}, false, 0, {}});
        inhalt->fuegeHinzu(std::move(zellen));
    }
    listView2_->setzeInhalt(inhalt);
    // A list that shows fewer rows than match says so and how to narrow it.
    if (gekuerzt)
        snHinweis(Listengrenzentext(listengrenze::Seriennummernsuche, seriennummernsuche::HoechsteTreffer()),
                  QStringLiteral("Zu viele Treffer"));
}

// ---------------------------------------------------------------- Result rows

void Zavevoz_SN::ListView2_ItemClick(int zeile) {
    auto& z = zustand();
    // A row of -1, or one past the end, clears both the chosen number and the serial-number box.
    if (zeile < 0 || zeile >= listView2_->zeilen()) {
        // No result chosen (a new search): no document to open.
        z.GewaehlteZavevozsnummer.clear();
        richTextBox1_->clear();
        return;
    }
    richTextBox1_->setPlainText(listView2_->text(zeile, SnSeriennummern));
    // For an order row, the delivery-note number is derived from the number cell. The chosen
    // number is cleared so that a double-click shows the hint instead of opening a form. Other
    // rows keep their number for OeffneZavevozform.
    if (listView2_->text(zeile, SnVorgang) == u"Bestellung") {
        const QString lieferschein =
            seriennummernsuche::Lieferscheinnummer(listView2_->text(zeile, SnNummer));
        // The pages of this delivery note only, not those of a number that starts alike.
        muster_ = dokumentenscan::Seitenmuster(lieferschein);
        file1_->clear();
        file1_->addItems(dokumentenscan::SeitenVon(lieferschein));
        z.GewaehlteZavevozsnummer.clear();
    } else {
        z.GewaehlteZavevozsnummer = listView2_->text(zeile, SnNummer);
    }
}

void Zavevoz_SN::ListView2_DblClick() {
    auto& z = zustand();
    // The document of the row the list shows chosen.
    ListView2_ItemClick(GewaehlteZeile(listView2_));
    // Only a non-empty number that does not start with a space opens the form. Order rows, whose
    // number was cleared, fall through to the hint.
    if (!z.GewaehlteZavevozsnummer.isEmpty() && !z.GewaehlteZavevozsnummer.startsWith(u' ')) {
        // DatensatzBearbeiten is 1 only for the duration of the form call and is reset to 0
        // afterwards.
        z.DatensatzBearbeiten = 1;
        OeffneZavevozform()();
        z.DatensatzBearbeiten = 0;
        return;
    }
    snHinweis(QStringLiteral("Bei Lagerzugängen ist keine direkte Beleganzeige möglich!\r\nVerwenden Sie die "
                             "Zavevozsansicht (alle Aufträge) um Details zu dieser Bestellung zu finden."),
              QStringLiteral("Hinweis"));
}

void Zavevoz_SN::Command20_Click() {
    // Prints the result list as shown, using the view's header for the column layout.
    ListeDrucken()(ListentabelleAus(*listView2_->model(), listView2_->header()),
                   QStringLiteral("Seriennummern- und Lieferscheinsuche"), false, QString());
}

// ---------------------------------------------------------------- Scans

void Zavevoz_SN::setzeMuster(const QString& muster) {
    // Changes the pattern and refills the scan list from the files that match it.
    muster_ = muster;
    file1_->clear();
    file1_->addItems(dokumentenscan::Dateien(muster_));
}

void Zavevoz_SN::File1_DblClick() {
    // QListWidget::item returns null for row -1, so with no scan chosen nothing is printed.
    const QListWidgetItem* eintrag = file1_->item(GewaehlteZeile(file1_));
    // The page's path is the scan folder followed by the listed file name.
    if (eintrag) dokumentenscan::DruckeSeite(dokumentenscan::Scanordner() + eintrag->text(), this);
}

bool Zavevoz_SN::eventFilter(QObject* objekt, QEvent* ereignis) {
    const QEvent::Type art = ereignis->type();
    // Only Enter on the two lists is intercepted; all other keys and objects go on to QDialog.
    if (art == QEvent::KeyPress && (objekt == listView2_ || objekt == file1_)) {
        const int taste = static_cast<QKeyEvent*>(ereignis)->key();
        if (taste == Qt::Key_Return || taste == Qt::Key_Enter) {
            // Enter does what a double-click does.
            if (objekt == file1_)
                File1_DblClick();
            else if (GewaehlteZeile(listView2_) >= 0)
                ListView2_DblClick();
            // Enter is consumed even when no result row is chosen, so it never reaches the
            // dialog's own Enter handling.
            return true;
        }
    }
    return QDialog::eventFilter(objekt, ereignis);
}
