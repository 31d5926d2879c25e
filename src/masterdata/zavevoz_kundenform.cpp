/*
 * Runs the modal customer editor behind one shared, on-demand instance, and works through the
 * shared program state (zustand()). exec runs Form_Load first, which fills the lists, loads the
 * chosen customer or prepares a new one with a proposed number, and then takes snapshots of the
 * record (geladenerSatz_, arbeitskunde_) and of the boxes as shown (geladeneMaske_). Handlers
 * couple boxes to each other, build the address preview and show the postcode hits. Saving goes
 * from Command1_Click to JetztKundeSpeichern, which builds the record from the boxes and stores
 * it; it retries when the number was taken or the row was deleted elsewhere. reject and a
 * successful save report back through GespeicherteKundennummer, StammdatenGeaendert and
 * GewaehlteKundennummer.
 */
#include "masterdata/zavevoz_kundenform.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFocusEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QTabWidget>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include <utility>
#include <variant>

#include "core/datumzeit.h"
#include "core/eingabeabschluss.h"
#include "core/eingaberegel.h"
#include "core/inzwischengeloescht.h"
#include "core/module1.h"
#include "core/programmzustand.h"
#include "core/satzabgleich.h"
#include "core/steuerelemente.h"
#include "core/symbole.h"
#include "core/twips.h"
#include "core/zahlen.h"
#include "datastore/datenbankdateien.h"
#include "datastore/kunden.h"
#include "platform/datenbank.h"
#include "platform/dialoge.h"

namespace {

// Shown by the leave check of the number box (Text2_LostFocus) and by the save when a taken number
// cannot be replaced.
const QString Doppelt =
    QStringLiteral("Diese Kundennummer existiert bereits - doppelte Kundennummern nicht möglich!");
const QString DoppeltTitel = QStringLiteral("Doppelte Kundennummer");

// A QPointer, so it turns null once the dialog object is destroyed; instanz, entlade and istOffen
// all test this one slot.
QPointer<Zavevoz_Kundenform>& geteilteKundenform() {
    static QPointer<Zavevoz_Kundenform> fenster;
    return fenster;
}

// The working customer in the shared state at index Arbeitskunde: LadeKunden fills it, and
// Form_Load reads its number to tell an existing customer from a new one.
KundeSatz& arbeitssatz() {
    return zustand().GeladeneKunden[Programmzustand::Arbeitskunde];
}

}  // namespace

// Made without a parent on the first call; later calls return the same object until entlade
// deletes it.
Zavevoz_Kundenform* Zavevoz_Kundenform::instanz() {
    if (!geteilteKundenform()) geteilteKundenform() = new Zavevoz_Kundenform();
    return geteilteKundenform();
}

// Deleting a null pointer does nothing, so unloading twice or before any use is harmless.
void Zavevoz_Kundenform::entlade() {
    delete geteilteKundenform().data();
    geteilteKundenform() = nullptr;
}

// The delete after exec means every opening builds the dialog anew, so nothing from the previous
// customer survives.
void Zavevoz_Kundenform::Oeffne() {
    if (istOffen()) return dialoge::meldeFensterOffen(QStringLiteral("Kundendaten bearbeiten"));
    instanz()->exec();
    entlade();
}

// An instance that exists but is hidden does not count as open; only a shown one blocks a nested
// opening.
bool Zavevoz_Kundenform::istOffen() {
    return geteilteKundenform() && geteilteKundenform()->isVisible();
}

Zavevoz_Kundenform::~Zavevoz_Kundenform() = default;

Zavevoz_Kundenform::Zavevoz_Kundenform(QWidget* eltern) : QDialog(eltern) {
    setObjectName(QStringLiteral("Zavevoz_Kundenform"));
    setWindowTitle(QStringLiteral("Kunde  bearbeiten ..."));
    setModal(true);

    // Title with its picture.
    image8_ = new QLabel(this);
    image8_->setObjectName(QStringLiteral("Image8"));
    image8_->setPixmap(KnopfSymbol(Knopfbild::Kunden).pixmap(32, 32));
    // Presses on the picture and on the title are caught in eventFilter, where they show the
    // address preview richTextBox2_.
    image8_->installEventFilter(this);
    label1_ = new QLabel(QStringLiteral("Kundendaten bearbeiten"), this);
    label1_->setObjectName(QStringLiteral("Label1"));
    QFont titel = label1_->font();
    // The title font is 1.5 times the default size and bold.
    titel.setPointSizeF(titel.pointSizeF() * 1.5);
    titel.setBold(true);
    label1_->setFont(titel);
    label1_->installEventFilter(this);
    auto* kopf = new QHBoxLayout;
    kopf->addWidget(image8_);
    kopf->addWidget(label1_, 1);

    sstab1_ = new QTabWidget(this);
    sstab1_->setObjectName(QStringLiteral("SSTab1"));
    sstab1_->addTab(baueAnschrift(), QStringLiteral("Rechnungs- /  Lieferanschrift"));
    sstab1_->addTab(baueKonditionen(), QStringLiteral("Preise und Konditionen"));
    sstab1_->addTab(baueFreifelder(), QStringLiteral("Freifelder / Infos"));
    sstab1_->addTab(baueHistorie(), QStringLiteral("Verkaufshistory"));
    baueTrefferlisten();

    command4_ = new QPushButton(QStringLiteral("< Zurück"), this);
    command4_->setObjectName(QStringLiteral("Command4"));
    command2_ = new QPushButton(QStringLiteral("Weiter >"), this);
    command2_->setObjectName(QStringLiteral("Command2"));
    command1_ = new QPushButton(QStringLiteral("Speichern"), this);
    command1_->setObjectName(QStringLiteral("Command1"));
    command3_ = new QPushButton(QStringLiteral("Abbrechen"), this);
    command3_->setObjectName(QStringLiteral("Command3"));
    // autoDefault off, so Enter presses no button; keyPressEvent also swallows Enter, so Enter
    // never closes the form.
    for (QPushButton* k : {command4_, command2_, command1_, command3_}) {
        k->setAutoDefault(false);
        k->setMinimumWidth(110);
    }
    auto* knoepfe = new QHBoxLayout;
    knoepfe->addWidget(command4_);
    knoepfe->addWidget(command2_);
    knoepfe->addStretch(1);
    knoepfe->addWidget(command1_);
    knoepfe->addWidget(command3_);

    auto* l = new QVBoxLayout(this);
    l->setContentsMargins(10, 8, 10, 10);
    l->addLayout(kopf);
    l->addWidget(sstab1_, 1);
    l->addLayout(knoepfe);

    // These connections need the widgets that the page builders and baueTrefferlisten above have
    // made, so they must stay after those calls.
    connect(sstab1_, &QTabWidget::currentChanged, this, [this](int seite) { SSTab1_Click(seite); });
    connect(command1_, &QPushButton::clicked, this, [this] { Command1_Click(); });
    connect(command2_, &QPushButton::clicked, this, [this] { Command2_Click(); });
    connect(command4_, &QPushButton::clicked, this, [this] { Command4_Click(); });
    connect(command5_, &QPushButton::clicked, this, [this] { Command5_Click(); });
    connect(command6_, &QToolButton::clicked, this, [this] { Command6_Click(); });
    connect(command7_, &QToolButton::clicked, this, [this] { Command7_Click(); });
    connect(command8_, &QToolButton::clicked, this, [this] { Command8_Click(); });
    connect(btnUidinfoausblenden_, &QPushButton::clicked, this, [this] { btn_uidinfoausblenden_Click(); });
    connect(command9_, &QPushButton::clicked, this, [this] { Command9_Click(); });
    connect(command10_, &QPushButton::clicked, this, [this] { Command10_Click(); });
    connect(command20_, &QPushButton::clicked, this, [this] { Command20_Click(); });
    connect(command42_, &QPushButton::clicked, this, [this] { Command42_Click(); });
    connect(combo1_, &Kombinationsfeld::geklickt, this, [this] { Combo1_Click(); });
    // Bound to currentIndexChanged, so any index change runs the coupling; Form_Load blocks the
    // signal while it refills the list.
    connect(combo2_, &QComboBox::currentIndexChanged, this, [this] { Combo2_Click(); });
    connect(combo3_, &Kombinationsfeld::geklickt, this, [this] { Combo3_Click(); });
    connect(combo4_, &Kombinationsfeld::geklickt, this, [this] { Combo4_Click(); });
    // toggled fires only on a real change, which is why zeigeMaske also calls Check5_Click
    // directly.
    connect(check5_, &QCheckBox::toggled, this, [this] { Check5_Click(); });
    // The address preview is rebuilt on every change in these six boxes.
    for (QLineEdit* f : {text4_, text5_, text6_, text7_, text9_, text12_})
        connect(f, &QLineEdit::textChanged, this, [this] { ErstelleAdressFeld(); });
    // The filter handles double clicks, presses and focus changes on these boxes (see
    // eventFilter).
    for (QLineEdit* f : {text2_, text9_, text10_, text11_, text16_, text17_, text3_})
        f->installEventFilter(this);
    frame1_->installEventFilter(this);
    frame2_->installEventFilter(this);
    // The postcode lookup follows what is typed; Enter shows the hits and Escape hides them, neither changes
    // the box (a stored "D-80331" stays as it is).
    for (QLineEdit* f : {text10_, text11_, text17_, text3_}) {
        // Typing runs the lookup with key 0; Enter runs it with its key. Neither path changes the
        // text in the box.
        BeiEingabe(f, [this, f] { PlzTaste(f, 0); });
        // Escape goes up to the window, which closes the hits shown before it cancels.
        BeiTaste(f, eingaberegel::Enter, [this, f](int taste) { PlzTaste(f, taste); });
    }

    // Width from GroessteFenstergroesse, height 700 pixels.
    resize(GroessteFenstergroesse.width(), 700);
    // The first page is current, so "< Zurück" starts disabled and "Weiter >" enabled.
    zeigeNavigation();
    // Escape, the close box and "Abbrechen" with a change typed and not saved ask. Escape with the postcode
    // hits shown closes only them.
    auto* regel = new Schliessregel(this, [this] {
        Command1_Click();
        return !isVisible();
    });
    regel->schliesstMit(command3_);
    // Escape leaves the dialog open while the first list of any hit pair is visible, matching
    // keyPressEvent.
    regel->setzeEscapeBleibt([this] {
        for (const auto& listen : trefferlisten_)
            if (listen[0]->isVisible()) return true;
        return false;
    });
}

// --- Load ---

bool Zavevoz_Kundenform::Form_Load() {
    // Returns false only when the chosen customer was deleted meanwhile; exec then rejects without
    // showing the form. The reset fields clear what the previous opening left.
    Programmzustand& z = zustand();
    historie_ = {};
    historienummer_.clear();
    historienfehlerGemeldet_ = false;
    schliesst_ = false;

    // 1. - 7. Number box, captions and lists.
    text2_->setEnabled(z.DatensatzBearbeiten != 1);
    // Captions come from FreifeldNamen indices 1 to 8 and go to labels 0 to 7.
    for (std::size_t i = 0; i < 8; ++i) freifeldnamen_[i]->setText(z.FreifeldNamen[i + 1]);
    {
        // Blocked so that the refill and the index of -1 do not run Combo2_Click before a customer
        // is shown.
        const QSignalBlocker stumm(combo2_);
        combo2_->clear();
        // Items at indices 0 to 3 are PreisgruppenNamen[1] to [4]; Combo2_Click treats index 0 and
        // -1 as "no group".
        for (std::size_t i = 1; i <= 4; ++i) combo2_->addItem(z.PreisgruppenNamen[i]);
        combo2_->setCurrentIndex(-1);
    }
    combo1_->clear();
    // The empty first entry stands for no shipping choice.
    combo1_->addItems({QString(), QStringLiteral("Lieferung frei Haus"),
                       QStringLiteral("Lieferung per Postversand"), QStringLiteral("Lieferung per Spedition"),
                       QStringLiteral("Nachnahme"), QStringLiteral("Selbstabholung"),
                       QStringLiteral("Lieferung von Drittfirma")});
    combo3_->clear();
    combo5_->clear();
    combo6_->clear();
    combo7_->clear();
    // The four lists are filled in step from the same entries; Combo3_Click reads combo5_ to
    // combo7_ at combo3_'s index, so they must keep the same order and count.
    for (const kundenmaske::Zahlungsbedingungseintrag& e : kundenmaske::Zahlungsbedingungseintraege()) {
        combo3_->addItem(e.text);
        combo5_->addItem(e.nettotage);
        combo6_->addItem(e.skontotage);
        combo7_->addItem(e.skonto);
    }
    combo4_->clear();
    combo4_->addItems({QString(), QStringLiteral("Barzahlung"), QStringLiteral("Nachnahme"),
                       QStringLiteral("Banküberweisung"), QStringLiteral("PayPal"),
                       QStringLiteral("EC-Karte"), QStringLiteral("Kreditkarte")});
    // The title carries the chosen number, for example "Kunde 10045 bearbeiten ...".
    setWindowTitle(QStringLiteral("Kunde ") + z.GewaehlteKundennummer + QStringLiteral(" bearbeiten ..."));

    // 8. The customer: one by its number, or every customer for a new one.
    bool gelesen = true;
    try {
        const QString nummer = z.GewaehlteKundennummer;
        if (nummer == KundenFilterModus)
            LadeKunden(Kundenfilter().gleich(u"kundennummer", nummer), nummer);
        else
            LadeKunden(Kundenfilter(), nummer);
    } catch (const datenbank::Fehler& f) {
        MeldeDatenbankfehler(f);
        gelesen = false;
    }

    // A customer chosen from a list that no row holds any more was deleted meanwhile: nothing opens for it.
    if (const QString nummer = z.GewaehlteKundennummer;
        gelesen && !nummer.isEmpty() && nummer != KundenFilterModus && arbeitssatz().kundennummer.isEmpty()) {
        // The check applies only when a number was chosen, the read succeeded, the number is not
        // KundenFilterModus, and the working record came back without a number.
        MeldeKundeGeloescht(nummer);
        return false;
    }

    // 9. A new customer gets the proposed number.
    bestehend_ = !arbeitssatz().kundennummer.isEmpty();
    // New customer: the record is cleared and gets a number built from the proposal and the number
    // circle. A failed lookup is reported and leaves the proposal empty.
    if (!bestehend_) {
        QString vorschlag;
        try {
            vorschlag = HoleNaechsteKundennummer();
        } catch (const datenbank::Fehler& f) {
            MeldeDatenbankfehler(f);
        }
        KundeSatz& k = arbeitssatz();
        k = KundeSatz{};
        k.kundennummer = kundenmaske::NeueKundennummer(vorschlag, z.NummernkreisKunden);
        // New customers start with steuerbareumsaetze set.
        k.steuerbareumsaetze = true;
    }
    // geladenerSatz_ keeps the record as loaded and arbeitskunde_ is the working copy. The save
    // and its merge need both, and a replaced proposal number is written into both.
    geladenerSatz_ = arbeitssatz();
    arbeitskunde_ = geladenerSatz_;

    // 10. - 12. The boxes, the preview, the collapsed check panel.
    zeigeMaske(kundenmaske::MaskeAus(geladenerSatz_));
    // The preview is built once from the boxes just filled, because the text signals ran before
    // the boxes were complete.
    ErstelleAdressFeld();
    zeigeUidPanel(false);
    btnUidinfoausblenden_->hide();
    lblUidHinweis_->hide();
    versteckeAlleTrefferlisten();
    listView3_->leeren();
    listView1_->leeren();
    Command10_Click();
    {
        // Blocked so SSTab1_Click does not move the focus or hide hits during the load;
        // zeigeNavigation then sets the buttons by hand.
        const QSignalBlocker stumm(sstab1_);
        sstab1_->setCurrentIndex(Anschrift);
    }
    zeigeNavigation();
    // Read after every coupling has run, for example Combo2_Click forcing "0,00". The baseline
    // therefore matches what the form shows, and only what the user types counts as a change.
    geladeneMaske_ = leseMaske();
    text4_->setFocus();
    // The firm's name selected as the focus selects it, but shown from its start (the cursor at the start).
    text4_->setSelection(int(text4_->text().size()), -int(text4_->text().size()));
    return true;
}

// Fills every box from the mask. The order matters where couplings overwrite other boxes.
void Zavevoz_Kundenform::zeigeMaske(const kundenmaske::Maske& m) {
    text2_->setText(m.Text2);
    text4_->setText(m.Text4);
    text5_->setText(m.Text5);
    text6_->setText(m.Text6);
    text7_->setText(m.Text7);
    text8_->setText(m.Text8);
    text9_->setText(m.Text9);
    text10_->setText(m.Text10);
    text11_->setText(m.Text11);
    text12_->setText(m.Text12);
    text13_->setText(m.Text13);
    text14_->setText(m.Text14);
    text15_->setText(m.Text15);
    text16_->setText(m.Text16);
    text25_->setText(m.Text25);
    check1_->setChecked(m.Check1);
    text23_->setText(m.Text23);
    text22_->setText(m.Text22);
    text21_->setText(m.Text21);
    text20_->setText(m.Text20);
    text19_->setText(m.Text19);
    text18_->setText(m.Text18);
    text17_->setText(m.Text17);
    text3_->setText(m.Text3);
    text1_->setText(m.Text1);
    text24_->setText(m.Text24);
    combo1_->setzeText(m.Combo1);
    check3_->setChecked(m.Check3);
    check2_->setChecked(m.Check2);
    // The price group first: its coupling empties the discount, which is then filled with the stored one.
    combo2_->setCurrentIndex(m.Combo2);
    // Called directly because setting an unchanged index emits no signal, so the discount's
    // enabled state would otherwise stay as it was.
    Combo2_Click();
    text26_->setText(m.Text26);
    text27_->setText(m.Text27);
    check4_->setChecked(m.Check4);
    combo3_->setzeText(m.Combo3);
    text29_->setText(m.Text29);
    text30_->setText(m.Text30);
    text31_->setText(m.Text31);
    check5_->setChecked(m.Check5);
    // Same reason for the surcharge box text28_: the coupling must run before the stored value is
    // set.
    Check5_Click();
    text28_->setText(m.Text28);
    combo4_->setzeText(m.Combo4);
    text32_->setText(m.Text32);
    text33_->setText(m.Text33);
    text34_->setText(m.Text34);
    text35_->setText(m.Text35);
    text36_->setText(m.Text36);
    check6_->setChecked(m.Check6);
    for (std::size_t i = 0; i < 8; ++i) freifelder_[i]->setText(m.Freifelder[i]);
    richTextBox1_->setPlainText(m.RichTextBox1);
    // A text longer than its field shows from its start (the field the user is in stays as it is).
    for (QLineEdit* f : findChildren<QLineEdit*>())
        if (!f->hasFocus()) f->setCursorPosition(0);
}

// Mirror of zeigeMaske: every box goes back into a mask, so the mask can be compared with
// geladeneMaske_ and turned into a record.
kundenmaske::Maske Zavevoz_Kundenform::leseMaske() const {
    kundenmaske::Maske m;
    m.Text2 = text2_->text();
    m.Check1 = check1_->isChecked();
    m.Text4 = text4_->text();
    m.Text5 = text5_->text();
    m.Text6 = text6_->text();
    m.Text7 = text7_->text();
    m.Text8 = text8_->text();
    m.Text9 = text9_->text();
    m.Text10 = text10_->text();
    m.Text11 = text11_->text();
    m.Text12 = text12_->text();
    m.Text13 = text13_->text();
    m.Text14 = text14_->text();
    m.Text15 = text15_->text();
    m.Text16 = text16_->text();
    m.Text25 = text25_->text();
    m.Text23 = text23_->text();
    m.Text22 = text22_->text();
    m.Text21 = text21_->text();
    m.Text20 = text20_->text();
    m.Text19 = text19_->text();
    m.Text18 = text18_->text();
    m.Text17 = text17_->text();
    m.Text3 = text3_->text();
    m.Text1 = text1_->text();
    m.Text24 = text24_->text();
    m.Combo1 = combo1_->text();
    m.Check3 = check3_->isChecked();
    m.Check2 = check2_->isChecked();
    // The price group is kept as an index; -1 means none chosen.
    m.Combo2 = combo2_->currentIndex();
    m.Text26 = text26_->text();
    m.Text27 = text27_->text();
    m.Check4 = check4_->isChecked();
    m.Combo3 = combo3_->text();
    m.Text29 = text29_->text();
    m.Text30 = text30_->text();
    m.Text31 = text31_->text();
    m.Check5 = check5_->isChecked();
    m.Text28 = text28_->text();
    m.Combo4 = combo4_->text();
    m.Text32 = text32_->text();
    m.Text33 = text33_->text();
    m.Text34 = text34_->text();
    m.Text35 = text35_->text();
    m.Text36 = text36_->text();
    m.Check6 = check6_->isChecked();
    for (std::size_t i = 0; i < 8; ++i) m.Freifelder[i] = freifelder_[i]->text();
    m.RichTextBox1 = richTextBox1_->toPlainText();
    return m;
}

// The working number changes when the save replaces a proposal that another workstation took.
QString Zavevoz_Kundenform::arbeitsnummer() const {
    return arbeitskunde_.kundennummer;
}

// --- Activation, pages, keys ---

bool Zavevoz_Kundenform::event(QEvent* e) {
    // Every activation of the window runs ZeigeAuftraegeDesKundenInKundenForm again, including the
    // return from a message box.
    if (e->type() == QEvent::WindowActivate) ZeigeAuftraegeDesKundenInKundenForm();
    return QDialog::event(e);
}

void Zavevoz_Kundenform::showEvent(QShowEvent* e) {
    QDialog::showEvent(e);
    // Windows that are never made active (no window system) still run the activation once.
    if (!isActiveWindow()) ZeigeAuftraegeDesKundenInKundenForm();
}

// Anschrift is the first page and Historie the last; the buttons are disabled at those ends.
void Zavevoz_Kundenform::zeigeNavigation() {
    const int seite = sstab1_->currentIndex();
    command4_->setEnabled(seite > Anschrift);
    command2_->setEnabled(seite < Historie);
}

void Zavevoz_Kundenform::Command2_Click() {
    // The bound check keeps "Weiter >" from going past the last page; the buttons are set again
    // afterwards.
    if (sstab1_->currentIndex() < Historie) sstab1_->setCurrentIndex(sstab1_->currentIndex() + 1);
    zeigeNavigation();
}

void Zavevoz_Kundenform::Command4_Click() {
    if (sstab1_->currentIndex() > Anschrift) sstab1_->setCurrentIndex(sstab1_->currentIndex() - 1);
    zeigeNavigation();
}

// Any page change hides the postcode hits and moves the focus to that page's first field; every
// other page falls to the history list.
void Zavevoz_Kundenform::SSTab1_Click(int seite) {
    versteckeAlleTrefferlisten();
    QWidget* erstes = nullptr;
    switch (seite) {
        case Anschrift:
            erstes = text4_;
            break;
        case Konditionen:
            erstes = combo2_;
            break;
        case Freifelder:
            erstes = freifelder_[0];
            break;
        default:
            erstes = listView3_;
            break;
    }
    erstes->setFocus();
}

void Zavevoz_Kundenform::keyPressEvent(QKeyEvent* e) {
    // Enter closes nothing; Escape cancels as "Abbrechen" does, unless it closes the postcode hits shown.
    switch (e->key()) {
        case Qt::Key_Escape: {
            e->accept();
            // Only the first list of each pair is tested. If any is visible, Escape hides them all
            // and keeps the form open.
            for (const auto& listen : trefferlisten_)
                if (listen[0]->isVisible()) {
                    versteckeAlleTrefferlisten();
                    return;
                }
            reject();
            return;
        }
        // Swallowed so that Enter neither triggers a default button nor closes the dialog.
        case Qt::Key_Return:
        case Qt::Key_Enter:
            e->accept();
            return;
        default:
            QDialog::keyPressEvent(e);
    }
}

// Returns true only for the handled double clicks, which are consumed; every other event is passed
// on after its side effect.
bool Zavevoz_Kundenform::eventFilter(QObject* objekt, QEvent* ereignis) {
    const QEvent::Type art = ereignis->type();
    switch (art) {
        case QEvent::MouseButtonDblClick:
            if (istPlzFeld(objekt)) {
                PlzDoppelklick(static_cast<QLineEdit*>(objekt));
                return true;
            }
            if (objekt == text16_) {
                Text16_DblClick();
                return true;
            }
            break;
        case QEvent::MouseButtonPress:
            // A press on these boxes or frames hides all postcode hits.
            if (objekt == text9_ || objekt == frame1_ || objekt == frame2_) versteckeAlleTrefferlisten();
            if (objekt == image8_ || objekt == label1_) richTextBox2_->setVisible(true);
            break;
        case QEvent::FocusIn:
            // Entering the postcode or city box of one address shows that address's hits; the
            // second argument is false here.
            if (objekt == text10_ || objekt == text11_) {
                zeigeTrefferlisten(Lieferanschrift, false);
            } else if (objekt == text17_) {
                zeigeTrefferlisten(Rechnungsanschrift, false);
            } else if (objekt == text3_) {
                versteckeAlleTrefferlisten();
            }
            break;
        case QEvent::FocusOut: {
            const Qt::FocusReason grund = static_cast<QFocusEvent*>(ereignis)->reason();
            // The delivery boxes hide their hits through the timer plzAusblenden_ rather than at
            // once. The number box's leave check skips losses of focus to another window or a
            // popup.
            if (objekt == text10_ || objekt == text11_) plzAusblenden_->start();
            // Another window taking the focus (a message, another program) is no leaving of the box.
            if (objekt == text2_ && grund != Qt::ActiveWindowFocusReason && grund != Qt::PopupFocusReason)
                Text2_LostFocus();
            break;
        }
        default:
            break;
    }
    return QDialog::eventFilter(objekt, ereignis);
}

// --- Couplings ---

void Zavevoz_Kundenform::Combo1_Click() {
    // Choosing cash-on-delivery shipping sets the payment to "Nachnahme".
    const QString versand = combo1_->text();
    if (versand == u"Nachnahmeversand" || versand == u"Nachnahme")
        combo4_->setzeText(QStringLiteral("Nachnahme"));
}

void Zavevoz_Kundenform::Combo2_Click() {
    // Any index from 1 up is a price group: the discount is forced to "0,00" and locked. Index 0
    // or -1 leaves the discount box editable with its text.
    const bool gruppe = combo2_->currentIndex() >= 1;
    if (gruppe) text26_->setText(QStringLiteral("0,00"));
    text26_->setEnabled(!gruppe);
}

void Zavevoz_Kundenform::Combo3_Click() {
    // Guards against no selection (-1) and an index past the parallel lists.
    const int i = combo3_->currentIndex();
    if (i < 0 || i >= combo5_->count()) return;
    text29_->setText(combo5_->itemText(i));
    text30_->setText(combo6_->itemText(i));
    // The discount is parsed as a German number, becomes 0 when unparsable, and is shown with two
    // decimals.
    text31_->setText(FormatZahl(DeutscheZahl(combo7_->itemText(i)).value_or(0), u"#0.00"));
}

void Zavevoz_Kundenform::Combo4_Click() {
    // Paying "Nachnahme" sets the shipping text to "Nachnahmeversand"; Combo1_Click accepts that
    // text as well.
    if (combo4_->text() == u"Nachnahme") combo1_->setzeText(QStringLiteral("Nachnahmeversand"));
}

void Zavevoz_Kundenform::Check5_Click() {
    // Unchecking disables the box and resets it to "0,00"; checking enables it and keeps its text.
    const bool an = check5_->isChecked();
    text28_->setEnabled(an);
    if (!an) text28_->setText(QStringLiteral("0,00"));
}

// --- Address preview and contact buttons ---

void Zavevoz_Kundenform::ErstelleAdressFeld() {
    // The boxes go in the order ErstelleAdressFeld expects, which is not their numbering (text6_
    // before text5_).
    const QString vorschau =
        kundenmaske::ErstelleAdressFeld({text4_->text(), text6_->text(), text5_->text(), text7_->text(),
                                         text9_->text(), text10_->text(), text11_->text(), text12_->text()});
    // The preview is built with CRLF line ends; these become LF for the plain text box.
    richTextBox2_->setPlainText(QString(vorschau).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
}

// Copies ten boxes of the first address pairwise into the second address's boxes, overwriting
// them.
void Zavevoz_Kundenform::Command5_Click() {
    text23_->setText(text4_->text());
    text22_->setText(text5_->text());
    text21_->setText(text6_->text());
    text20_->setText(text7_->text());
    text19_->setText(text8_->text());
    text18_->setText(text9_->text());
    text17_->setText(text10_->text());
    text3_->setText(text11_->text());
    text1_->setText(text12_->text());
    text24_->setText(text13_->text());
}

void Zavevoz_Kundenform::Command6_Click() {
    // An empty address from Webadresse opens nothing.
    const QString adresse = kundenmaske::Webadresse(text25_->text());
    if (!adresse.isEmpty()) OeffneDatei(adresse, systemdienste::Oeffnungsziel::Webseite);
}

void Zavevoz_Kundenform::Command7_Click() {
    const QString adresse = kundenmaske::Mailadresse(text16_->text());
    if (!adresse.isEmpty()) OeffneDatei(adresse, systemdienste::Oeffnungsziel::Webseite);
}

// --- Number check, save and cancel ---

void Zavevoz_Kundenform::Text2_LostFocus() {
    // warnungLaeuft_ blocks a nested check while the warning and the focus reset run. schliesst_
    // stops the check while the form closes. A disabled box (DatensatzBearbeiten 1) is never
    // checked.
    if (warnungLaeuft_ || schliesst_ || !text2_->isEnabled()) return;
    const QString nummer = text2_->text();
    const QString eigene = arbeitsnummer();
    // An empty box or the working number itself needs no lookup.
    if (nummer.isEmpty() || nummer == eigene) return;
    bool vergeben = false;
    try {
        // For an existing customer its own stored number is excluded, so keeping it is not a
        // duplicate.
        vergeben = IstKundennummerVergeben(nummer, bestehend_ ? geladenerSatz_.kundennummer : QString());
    } catch (const datenbank::Fehler&) {
        return;  // the save reports what is wrong with the file
    }
    if (!vergeben) return;
    warnungLaeuft_ = true;
    dialoge::meldung(Doppelt, dialoge::Knoepfe::OK, dialoge::Symbol::Kritisch, DoppeltTitel);
    // The typed duplicate is replaced by the working number and the focus returns to the box.
    text2_->setText(eigene);
    text2_->setFocus();
    warnungLaeuft_ = false;
}

// The number is stored before the checks. The form is refused only when firm, street and postcode
// are all empty.
void Zavevoz_Kundenform::Command1_Click() {
    Programmzustand& z = zustand();
    z.GespeicherteKundennummer = text2_->text();
    if (text4_->text().isEmpty() && text9_->text().isEmpty() && text10_->text().isEmpty()) {
        dialoge::meldung(
            QStringLiteral("Bitte füllen Sie die wichtigsten Daten aus!\n(z.B. Firma, Strasse, PLZ,)"),
            dialoge::Knoepfe::OK, dialoge::Symbol::Information, QStringLiteral("Unvollständige Adresse"));
        return;
    }
    if (!JetztKundeSpeichern()) return;
    // The number saved (a proposal another workstation took meanwhile was replaced).
    z.GespeicherteKundennummer = text2_->text();
    z.StammdatenGeaendert = 1;
    z.GewaehlteKundennummer = text2_->text();
    // schliesst_ keeps the number box's leave check from running as the focus leaves during the
    // close.
    schliesst_ = true;
    accept();
}

bool Zavevoz_Kundenform::JetztKundeSpeichern() {
    // One action: the row's times carry one reading of the clock.
    const Handlung handlung;
    // KundeAusMaske yields either an input error or the record to store.
    const kundenmaske::Maske jetzt = leseMaske();
    const auto ergebnis = kundenmaske::KundeAusMaske(jetzt, geladeneMaske_, geladenerSatz_, arbeitskunde_,
                                                     DatumZeit::jetzt().deutschLang());
    if (const auto* fehler = std::get_if<kundenmaske::Eingabefehler>(&ergebnis)) {
        zeigeFehler(*fehler);
        return false;
    }
    KundeSatz satz = std::get<KundeSatz>(ergebnis);
    // A loaded customer is merged with its row as stored now: what the window left as loaded keeps what
    // others stored meanwhile.
    Kundenladestand stand;
    stand.gespeichert = geladenerSatz_;
    // The loaded mask run against itself gives the record the window would store with nothing
    // typed; if that fails, the loaded record is used. SpeichereKunde merges against this
    // baseline.
    const auto unveraendert =
        kundenmaske::KundeAusMaske(geladeneMaske_, geladeneMaske_, geladenerSatz_, geladenerSatz_, QString());
    stand.fenster =
        std::holds_alternative<KundeSatz>(unveraendert) ? std::get<KundeSatz>(unveraendert) : geladenerSatz_;
    // A new customer that still carries the proposed number: a number another workstation took meanwhile
    // is replaced by the next free one.
    const bool vorschlag = !bestehend_ && satz.kundennummer == geladenerSatz_.kundennummer;
    bool bestehend = bestehend_;
    try {
        // Each turn tries the save once. Gespeichert ends the loop, Geloescht asks, and any other
        // result is treated as a taken number.
        for (int versuch = 0;; ++versuch) {
            const Kundenspeicherung ergebnis =
                SpeichereKunde(satz, geladenerSatz_.kundennummer, bestehend, stand);
            if (ergebnis == Kundenspeicherung::Gespeichert) break;
            if (ergebnis == Kundenspeicherung::Geloescht) {
                // Deleted elsewhere meanwhile: stored again only when the user chooses it, as a new customer.
                if (dialoge::meldung(
                        QStringLiteral(
                            "Der Kunde %1 wurde inzwischen an einem anderen Arbeitsplatz gelöscht.\n\n"
                            "Soll er mit Ihren Angaben als neuer Kunde gespeichert werden? Mit "
                            "\"Nein\" wird nichts gespeichert.")
                            .arg(geladenerSatz_.kundennummer),
                        dialoge::Knoepfe::JaNein, dialoge::Symbol::Frage,
                        QStringLiteral("Inzwischen gelöscht")) != dialoge::Antwort::Ja)
                    return false;
                // After a "Ja" the next attempt stores the data as a new customer.
                bestehend = false;
                continue;
            }
            // A typed number, or a proposal still taken on the sixth attempt (versuch 0 to 5), is
            // refused. The box is reset only when it is editable.
            if (!vorschlag || versuch == 5) {
                dialoge::meldung(Doppelt, dialoge::Knoepfe::OK, dialoge::Symbol::Kritisch, DoppeltTitel);
                if (text2_->isEnabled()) {
                    text2_->setText(arbeitsnummer());
                    sstab1_->setCurrentIndex(Anschrift);
                    text2_->setFocus();
                }
                return false;
            }
            const QString vergeben = satz.kundennummer;
            // If the next proposal equals the taken number, the number is raised by one: "10045"
            // becomes "10046". A number that is not numeric converts to 0 and becomes "1".
            satz.kundennummer =
                kundenmaske::NeueKundennummer(HoleNaechsteKundennummer(), zustand().NummernkreisKunden);
            if (satz.kundennummer == vergeben) satz.kundennummer = QString::number(vergeben.toLongLong() + 1);
            dialoge::meldung(
                QStringLiteral("Die Kundennummer %1 wurde inzwischen an einem anderen Arbeitsplatz "
                               "vergeben.\nDer Kunde erhält die Nummer %2.")
                    .arg(vergeben, satz.kundennummer),
                dialoge::Knoepfe::OK, dialoge::Symbol::Information, DoppeltTitel);
            // Both copies take the new number, so the next SpeichereKunde call passes it as the
            // loaded number and arbeitsnummer returns it.
            arbeitskunde_.kundennummer = satz.kundennummer;
            geladenerSatz_.kundennummer = satz.kundennummer;
            text2_->setText(satz.kundennummer);
        }
    } catch (const Abgleichkonflikt& k) {
        // On a conflict the user may reload. The form then loads the stored row in edit mode
        // (number box disabled), the typed data is lost, and the save still reports failure.
        if (FrageNeuLaden(k, this)) {
            // The customer as stored now; what was typed is dropped.
            Programmzustand& z = zustand();
            z.GewaehlteKundennummer = geladenerSatz_.kundennummer;
            z.DatensatzBearbeiten = 1;
            Form_Load();
        }
        return false;
    } catch (const datenbank::Fehler& f) {
        // The cause is told here: the history's reload when the window is active again does not tell it
        // twice.
        historienfehlerGemeldet_ = true;
        MeldeDatenbankfehler(f);
        return false;
    }
    return true;
}

// After the message the offending widget is found by its object name; its tab is made current and
// its text is selected. An unknown name ends after the message.
void Zavevoz_Kundenform::zeigeFehler(const kundenmaske::Eingabefehler& f) {
    dialoge::meldung(f.meldung, dialoge::Knoepfe::OK, dialoge::Symbol::Ausruf,
                     QStringLiteral("Ungültige Eingabe"));
    auto* feld = findChild<QWidget*>(f.steuerelement);
    if (!feld) return;
    for (int s = 0; s < sstab1_->count(); ++s) {
        if (sstab1_->widget(s)->isAncestorOf(feld)) {
            sstab1_->setCurrentIndex(s);
            break;
        }
    }
    feld->setFocus();
    if (auto* zeile = qobject_cast<QLineEdit*>(feld)) zeile->selectAll();
}

// Cancelling reports nothing saved: the saved number is cleared, the changed flag is reset and the
// hide timer is stopped, so it cannot fire after the close.
void Zavevoz_Kundenform::reject() {
    Programmzustand& z = zustand();
    z.GespeicherteKundennummer.clear();
    z.StammdatenGeaendert = 0;
    plzAusblenden_->stop();
    schliesst_ = true;
    QDialog::reject();
}

// When Form_Load refuses (the customer was deleted meanwhile), the dialog returns Rejected without
// being shown.
int Zavevoz_Kundenform::exec() {
    if (!Form_Load()) return QDialog::Rejected;
    return QDialog::exec();
}
