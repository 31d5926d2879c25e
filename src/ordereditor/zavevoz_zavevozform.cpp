/*
 * Runs the single modal document editor: it builds the instance, finds its controls by name,
 * routes their events, switches between the four tabs, loads a document into the controls and
 * unloads it again. Zeige drives one opening. It gets or creates the shared instance, runs
 * Form_Load (lists, settings, BereiteBelegVor, zeigeBeleg, the lock of a closed document), then
 * shows the window, runs Form_Activate and blocks in exec. When exec returns, entlade runs
 * Form_Unload and deletes the window. The handlers share the global zustand() flags
 * (BelegGeaendert, DatumsdialogAntwort, the hand-over values). Escape, reject and the close button
 * all lead to Command3_Click, and only schliesseFenster ends the modal run.
 */
#include "ordereditor/zavevoz_zavevozform.h"

#include <QApplication>
#include <QCalendarWidget>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QFileInfo>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QShortcut>
#include <QTabBar>
#include <QTabWidget>
#include <QTimer>

#include "core/aufzaehlungen.h"
#include "core/datumsfeld.h"
#include "core/eingabeabschluss.h"
#include "core/eingaberegel.h"
#include "core/einstellungsspeicher.h"
#include "core/listenfeld.h"
#include "core/programmzustand.h"
#include "core/steuerelemente.h"
#include "core/zahlen.h"
#include "datastore/satzzugriff.h"
#include "ordereditor/editorhilfen.h"
#include "ordereditor/editorlisten.h"
#include "ordereditor/kundenuebernahme.h"
#include "ordereditor/positionsregeln.h"
#include "platform/dialoge.h"
#include "platform/textdokument.h"

namespace {

// Holds the one instance in a function-local static QPointer. The pointer turns null by itself
// when the dialog is destroyed, so instanz and hatInstanz never see a deleted window as present.
QPointer<Zavevoz_Zavevozform>& geteilt() {
    static QPointer<Zavevoz_Zavevozform> fenster;
    return fenster;
}

// Controls disabled while the document is closed (paid or archived).
const char* const GesperrtBeiAbschluss[] = {
    "Text8",        "Combo7",    "Text46",       "Frame1",    "Frame2", "DTPicker1", "DTPicker2",
    "Combo2",       "Combo10",   "RichTextBox1", "Command5",  "Text2",  "Text14",    "Text13",
    "Command10",    "DTPicker5", "Command9",     "Text34",    "Combo5", "Combo8",    "Text35",
    "Text38",       "Text41",    "Text42",       "Text48",    "Text37", "Text39",    "Text40",
    "RichTextBox4", "Text44",    "Text36",       "DTPicker4", "Frame6"};

}  // namespace

// ------------------------------------------------------------------------------------------ instance

Zavevoz_Zavevozform* Zavevoz_Zavevozform::instanz() {
    // The window is created without a parent and without loading; loading is Form_Load's job.
    if (!geteilt()) geteilt() = new Zavevoz_Zavevozform();
    return geteilt();
}

bool Zavevoz_Zavevozform::hatInstanz() {
    return !geteilt().isNull();
}

void Zavevoz_Zavevozform::entlade() {
    Zavevoz_Zavevozform* f = geteilt();
    if (!f) return;
    // Form_Unload runs while the window still exists. The shared pointer is cleared before the
    // delete, so nothing reaches a half-destroyed window through geteilt(), and the destructor's
    // own check then finds nothing to clear.
    f->Form_Unload();
    geteilt() = nullptr;
    delete f;
}

void Zavevoz_Zavevozform::Zeige() {
    Zavevoz_Zavevozform* f = instanz();
    // A failed load skips showing entirely, but entlade still runs below, so the hand-over values
    // are cleared either way.
    if (f->Form_Load()) {
        // The first activation comes with the showing, whatever the platform reports and when.
        f->show();
        // Repeating Form_Activate is harmless: it clears KundennummerFuerNeuenBeleg after one
        // take-over, so the WindowActivate call from event() finds nothing left to do.
        f->Form_Activate();
        // exec blocks until schliesseFenster calls done().
        f->exec();
    }
    entlade();
}

Zavevoz_Zavevozform::Zavevoz_Zavevozform(QWidget* eltern) : QDialog(eltern) {
    setObjectName(QStringLiteral("Zavevoz_Zavevozform"));
    setModal(true);
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    baueFenster();
    // Push-button-like controls, but not check boxes, get this window's event filter. That is how
    // eventFilter turns Enter into a click and the menu key into the button's right-button action.
    for (QWidget* w : std::as_const(elemente_))
        if (qobject_cast<QAbstractButton*>(w) && !qobject_cast<QCheckBox*>(w)) w->installEventFilter(this);
    // Each verbinde…() registers its concern's handlers. The handler tables are QHash maps, and
    // insert replaces an existing entry, so a later registration for the same control and event
    // overrides an earlier one.
    verbindeNavigation();
    verbindePositionsfelder();
    verbindeKunde();
    verbindeArtikel();
    verbindePositionsliste();
    verbindeLager();
    verbindeZahlung();
    verbindeMarkierungen();
    verbindeKrematorium();
    verbindeSpeichern();
    verbindeAusgabe();
    verbindeAdressen();
    verbindeKopf();
    verbindeTextbausteine();
    verbindeAenderungen();
    // Further concerns connect their controls here.
}

Zavevoz_Zavevozform::~Zavevoz_Zavevozform() {
    // Clears the shared pointer only when it still refers to this window, so deleting some other
    // instance leaves the shared one alone.
    if (geteilt() == this) geteilt() = nullptr;
}

// ------------------------------------------------------------------------------------------ controls

QLineEdit* Zavevoz_Zavevozform::text(const QString& name) const {
    // Returns null when no control has that name or the control is of another type (qobject_cast);
    // the other typed lookups below behave the same.
    return el<QLineEdit>(name);
}
Kombinationsfeld* Zavevoz_Zavevozform::combo(const QString& name) const {
    return el<Kombinationsfeld>(name);
}
htmltext::Reichtextfeld* Zavevoz_Zavevozform::textbox(const QString& name) const {
    return el<htmltext::Reichtextfeld>(name);
}
Datumsfeld* Zavevoz_Zavevozform::datum(const QString& name) const {
    return el<Datumsfeld>(name);
}
QCheckBox* Zavevoz_Zavevozform::check(const QString& name) const {
    return el<QCheckBox>(name);
}

// Example: the box text "a\nb" comes back as "a", CrLf, "b".
QString Zavevoz_Zavevozform::feldtext(const htmltext::Reichtextfeld* box) {
    QString t = box->toPlainText();
    t.replace(u'\n', CrLf);
    return t;
}

// The order of the replacements matters. CR LF pairs are turned into "\n" first, then any lone
// "\r", so "a\r\nb\rc" becomes "a\nb\nc". Replacing "\r" first would split each CR LF into two
// breaks.
void Zavevoz_Zavevozform::setzeFeldtext(htmltext::Reichtextfeld* box, const QString& text) {
    QString t = text;
    t.replace(CrLf, QStringLiteral("\n"));
    t.replace(u'\r', u'\n');
    // programmSchreibt_ is saved and restored rather than reset to false, so a nested write keeps
    // the outer flag. The textChanged handlers of RichTextBox1 and RichTextBox3 read it to leave
    // BelegGeaendert alone for the program's own writes.
    const bool vorher = programmSchreibt_;
    programmSchreibt_ = true;
    box->setPlainText(t);
    programmSchreibt_ = vorher;
}

DatumZeit Zavevoz_Zavevozform::datumswert(const Datumsfeld* picker) {
    return DatumZeit::aus(picker->dateTime());
}

void Zavevoz_Zavevozform::setzeDatum(Datumsfeld* picker, const DatumZeit& wert) {
    picker->setDateTime(wert.alsQDateTime());
}

void Zavevoz_Zavevozform::setzeFaelligkeit(int nettotage) {
    DatumZeit ab = datumswert(datum(QStringLiteral("DTPicker1")));
    // The count starts from the document date (DTPicker1). Example: a document dated the 10th with
    // 14 net days gives a due date of the 24th.
    if (ab.istNull()) ab = DatumZeit::heute();
    const QDateTime faellig = ab.alsQDateTime().addDays(nettotage);
    Datumsfeld* box = datum(QStringLiteral("DTPicker3"));
    // A due date beyond the date bound is refused, naming the box; the box keeps its date.
    if (box->nimmtDatum(faellig.date())) setzeDatum(box, DatumZeit::aus(faellig));
}

void Zavevoz_Zavevozform::setzeFaelligkeitNachBedingung(const QString& zahlungsbedingung) {
    try {
        // A term whose Nettotage finds nothing leaves DTPicker3 unchanged. A stored value that is
        // no number throws KeineZahlGespeichert, which becomes a message titled
        // "Zahlungsbedingungen".
        if (const auto tage = Nettotage(zahlungsbedingung)) setzeFaelligkeit(*tage);
    } catch (const KeineZahlGespeichert& k) {
        meldeKeineZahl(k, QStringLiteral("Zahlungsbedingungen"));
    }
}

void Zavevoz_Zavevozform::meldeKeineZahl(const KeineZahlGespeichert& k, const QString& titel) {
    dialoge::Meldung m;
    m.text = k.text();
    m.titel = titel;
    m.symbol = dialoge::Symbol::Ausruf;
    m.eltern = this;
    dialoge::aktiv().meldung(m);
}

QColor Zavevoz_Zavevozform::rabattfarbe() const {
    // Reads the remembered kind, not the palette, so the getter matches the last setzeRabattfarbe
    // call.
    return Farbe(rabattfarbe_);
}

void Zavevoz_Zavevozform::setzeRabattfarbe(Rabattfarbe art) {
    rabattfarbe_ = art;
    QLineEdit* t = text(QStringLiteral("Text42"));
    QPalette p = t->palette();
    // Only the Base role of Text42's palette is changed; the other colours stay as they were.
    p.setColor(QPalette::Base, Farbe(art));
    t->setPalette(p);
}

// ------------------------------------------------------------------------------------------ events

void Zavevoz_Zavevozform::beiEingabe(const QString& name, std::function<void()> f) {
    QWidget* w = element(name);
    // The name must be registered in elemente_; Q_ASSERT checks this in debug builds only.
    Q_ASSERT(w);
    BeiEingabe(w, std::move(f));
}

void Zavevoz_Zavevozform::beiTaste(const QString& name, const std::vector<int>& tasten,
                                   std::function<void(int)> f) {
    QWidget* w = element(name);
    Q_ASSERT(w);
    BeiTaste(w, tasten, std::move(f));
}

void Zavevoz_Zavevozform::beiVerlassen(const QString& name, std::function<void()> f) {
    QWidget* w = element(name);
    Q_ASSERT(w);
    // The filter makes eventFilter see FocusOut for the control; verlassen_ holds one handler per
    // control.
    w->installEventFilter(this);
    verlassen_.insert(w, std::move(f));
}

void Zavevoz_Zavevozform::beiFokus(const QString& name, std::function<void()> f) {
    QWidget* w = element(name);
    Q_ASSERT(w);
    w->installEventFilter(this);
    fokus_.insert(w, std::move(f));
}

void Zavevoz_Zavevozform::beiMausLos(const QString& name,
                                     std::function<void(Qt::MouseButton, Qt::KeyboardModifiers)> f) {
    QWidget* w = element(name);
    Q_ASSERT(w);
    w->installEventFilter(this);
    // A date picker's text part takes the clicks on the text.
    if (qobject_cast<QAbstractSpinBox*>(w))
        if (auto* feld = w->findChild<QLineEdit*>()) {
            feld->installEventFilter(this);
            // The child gets a copy of f before f is moved into the picker's entry below; moving
            // first would leave the child with an empty function.
            mausLos_.insert(feld, f);
        }
    mausLos_.insert(w, std::move(f));
}

void Zavevoz_Zavevozform::beiDoppelklick(const QString& name, std::function<void()> f) {
    QWidget* w = element(name);
    Q_ASSERT(w);
    w->installEventFilter(this);
    doppelklick_.insert(w, std::move(f));
}

bool Zavevoz_Zavevozform::eventFilter(QObject* objekt, QEvent* ereignis) {
    switch (ereignis->type()) {
        case QEvent::KeyPress: {
            // Enter on a button presses it, as Space does.
            auto* e = static_cast<QKeyEvent*>(ereignis);
            // Only a plain Enter counts. The key is consumed even when the button is disabled, so
            // it never falls through to keyPressEvent.
            if ((e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) && e->modifiers() == Qt::NoModifier)
                if (auto* k = qobject_cast<QAbstractButton*>(objekt); k && !qobject_cast<QCheckBox*>(k)) {
                    if (k->isEnabled()) k->click();
                    return true;
                }
            // The context-menu key (or Shift+F10) on a button with a right-button action runs it, with the
            // Ctrl key as held.
            const bool menuetaste = e->key() == Qt::Key_Menu ||
                                    (e->key() == Qt::Key_F10 && e->modifiers().testFlag(Qt::ShiftModifier));
            // Auto-repeated presses are ignored, so holding the key runs the action once. Check1
            // is left out even when it has a mouse-release handler.
            if (menuetaste && !e->isAutoRepeat())
                if (auto* k = qobject_cast<QAbstractButton*>(objekt);
                    k && k->isEnabled() && mausLos_.contains(k) && k != element(QStringLiteral("Check1"))) {
                    // The keypad flag is dropped. For Shift+F10, Shift is dropped as well, because
                    // it is part of the key itself. Example: Ctrl+Shift+F10 reaches the handler as
                    // a right button with only Ctrl.
                    Qt::KeyboardModifiers umschalt = e->modifiers() & ~Qt::KeypadModifier;
                    if (e->key() == Qt::Key_F10) umschalt &= ~Qt::ShiftModifier;
                    mausLos_.value(k)(Qt::RightButton, umschalt);
                    return true;
                }
            break;
        }
        case QEvent::FocusOut:
            // value() returns an empty function for a control with no handler, and the if skips
            // it. These events are passed on below rather than consumed.
            if (auto f = verlassen_.value(objekt)) f();
            break;
        case QEvent::FocusIn:
            if (auto f = fokus_.value(objekt)) f();
            break;
        case QEvent::MouseButtonRelease: {
            auto* e = static_cast<QMouseEvent*>(ereignis);
            if (auto f = mausLos_.value(objekt)) f(e->button(), e->modifiers());
            break;
        }
        case QEvent::MouseButtonDblClick:
            if (auto f = doppelklick_.value(objekt)) f();
            break;
        default:
            break;
    }
    return QDialog::eventFilter(objekt, ereignis);
}

void Zavevoz_Zavevozform::showEvent(QShowEvent* ereignis) {
    QDialog::showEvent(ereignis);
    // The focus that comes with the showing selects nothing in the customer number.
    QTimer::singleShot(0, this, [this] {
        if (reiter() == Allgemein) text(QStringLiteral("Text8"))->deselect();
    });
}

bool Zavevoz_Zavevozform::event(QEvent* ereignis) {
    // geladen_ is false during Form_Load and after Form_Unload, so activations in those phases do
    // not run the customer preset.
    if (ereignis->type() == QEvent::WindowActivate && geladen_) Form_Activate();
    return QDialog::event(ereignis);
}

void Zavevoz_Zavevozform::keyPressEvent(QKeyEvent* ereignis) {
    // Escape is "Abbrechen", unless it closes the postcode hits shown; Enter presses
    // no button.
    if (ereignis->key() == Qt::Key_Escape) {
        ereignis->accept();
        bool trefferOffen = false;
        // The four postcode and town hit lists; if any is visible, Escape only closes both sets
        // and the editor stays open.
        for (const char* liste : {"List3", "List4", "List6", "List7"})
            trefferOffen = trefferOffen || element(QString::fromLatin1(liste))->isVisible();
        if (trefferOffen) {
            setzeTrefferlisten(true, false);
            setzeTrefferlisten(false, false);
            return;
        }
        Command3_Click();
        return;
    }
    // Enter is swallowed so QDialog's default-button handling never presses a button.
    if (ereignis->key() == Qt::Key_Return || ereignis->key() == Qt::Key_Enter) {
        ereignis->accept();
        return;
    }
    QDialog::keyPressEvent(ereignis);
}

void Zavevoz_Zavevozform::reject() {
    // Every other route to QDialog::reject also goes through the cancel question instead of
    // closing at once.
    Command3_Click();
}

void Zavevoz_Zavevozform::closeEvent(QCloseEvent* ereignis) {
    // schliesst_ is set only by schliesseFenster. Before that, the window's close button is turned
    // into Abbrechen, which keeps the window open when the user does not confirm.
    if (schliesst_) {
        ereignis->accept();
        return;
    }
    // Closing the window is "Abbrechen": it asks when something was changed.
    ereignis->ignore();
    Command3_Click();
}

void Zavevoz_Zavevozform::schliesseFenster() {
    // The flag is set before done() so any close that done() causes is accepted without asking
    // again.
    schliesst_ = true;
    done(QDialog::Rejected);
}

// ------------------------------------------------------------------------------------------ navigation

void Zavevoz_Zavevozform::verbindeNavigation() {
    connect(el<QPushButton>(QStringLiteral("Command2")), &QPushButton::clicked, this,
            [this] { Command2_Click(); });
    connect(el<QPushButton>(QStringLiteral("Command4")), &QPushButton::clicked, this,
            [this] { Command4_Click(); });
    connect(el<QPushButton>(QStringLiteral("Command3")), &QPushButton::clicked, this,
            [this] { Command3_Click(); });
    connect(ssTab1_, &QTabWidget::currentChanged, this, [this] { SSTab1_Click(); });
    // The index of Combo1 is the document kind, see Combo1_Click.
    connect(combo(QStringLiteral("Combo1")), &Kombinationsfeld::geklickt, this, [this] { Combo1_Click(); });
    // Typing in the kind's box puts it back to the first kind.
    connect(combo(QStringLiteral("Combo1")), &Kombinationsfeld::bearbeitet, this, [this] { Combo1_KeyUp(); });
    for (const QString& rahmen : {QStringLiteral("Frame1"), QStringLiteral("Frame2")})
        beiMausLos(rahmen, [this](Qt::MouseButton, Qt::KeyboardModifiers) { Frame_Click(); });
    // A date picked in the calendar or typed and confirmed (Enter, leaving the box), not every digit. Taken
    // at once, into the position chosen while it was typed: the box is left by a click on another row or on
    // "Speichern" before that click acts.
    connect(datum(QStringLiteral("DTPicker5")), &Datumsfeld::datumBearbeitet, this,
            [this] { DTPicker5_Change(); });
    // Any edit of the due date marks the document changed.
    beiEingabe(QStringLiteral("DTPicker3"), [this] { DTPicker3_MouseUp(); });
    // Typing in the header and footer texts (the program's own writes go through setzeFeldtext).
    for (const QString& name : {QStringLiteral("RichTextBox1"), QStringLiteral("RichTextBox3")})
        connect(textbox(name), &QTextEdit::textChanged, this, [this] {
            // Only the user's typing marks the document changed here; setzeFeldtext's writes are
            // skipped through programmSchreibt_.
            if (!programmSchreibt_) zustand().BelegGeaendert = 1;
        });
    connect(check(QStringLiteral("Check4")), &QCheckBox::clicked, this, [this] { Check4_Click(); });

    // QKeySequence::Save is the platform's save key, usually Ctrl+S.
    auto* sichern = new QShortcut(QKeySequence::Save, this);
    connect(sichern, &QShortcut::activated, this, [this] {
        auto* k = el<QPushButton>(QStringLiteral("Command1"));
        // A disabled Speichern button makes the shortcut do nothing, just as a click would.
        if (!k->isEnabled()) return;
        // As a click on the button: the box being edited is left first; one that refuses its text stops it.
        if (!VerlasseEingabe(this, k)) return;
        k->click();
    });
}

int Zavevoz_Zavevozform::reiter() const {
    return ssTab1_->currentIndex();
}

void Zavevoz_Zavevozform::waehleReiter(int reiter) {
    ssTab1_->setCurrentIndex(reiter);
}

void Zavevoz_Zavevozform::setzeSchrittknoepfe() {
    const int r = reiter();
    // Back is enabled everywhere except on the first tab, Next everywhere except on Info. Example:
    // on Gesamtbetrag (2) both are enabled.
    el<QPushButton>(QStringLiteral("Command4"))->setEnabled(r > Allgemein);
    el<QPushButton>(QStringLiteral("Command2"))->setEnabled(r < Info);
}

void Zavevoz_Zavevozform::Command2_Click() {
    // Sets DatumsdialogAntwort to 1 before acting, as the other navigation actions here do.
    zustand().DatumsdialogAntwort = 1;
    // Changing the index emits currentChanged, which runs SSTab1_Click, so the new tab's setup
    // follows from the signal.
    if (reiter() < Info) waehleReiter(reiter() + 1);
    setzeSchrittknoepfe();
}

void Zavevoz_Zavevozform::Command4_Click() {
    zustand().DatumsdialogAntwort = 1;
    if (reiter() > Allgemein) waehleReiter(reiter() - 1);
    setzeSchrittknoepfe();
}

void Zavevoz_Zavevozform::SSTab1_Click() {
    zustand().DatumsdialogAntwort = 1;
    // The hit lists are hidden on every tab change.
    for (const char* liste : {"List3", "List4", "List6", "List7"})
        element(QString::fromLatin1(liste))->hide();
    const ZavevozSatz& b = arbeitsbeleg();
    switch (reiter()) {
        case Info: {
            const QString beschriftung = BezahltBeschriftung(b.art);
            // An empty caption from BezahltBeschriftung leaves Check1's text as it is.
            if (!beschriftung.isEmpty()) check(QStringLiteral("Check1"))->setText(beschriftung);
            auto* command30 = el<QPushButton>(QStringLiteral("Command30"));
            if (b.art == Rechnung || b.art == Gutschrift) {
                // On an open invoice or credit note the payment buttons Command26 to Command32 are
                // enabled. For other kinds only Command30 is enabled, and only while aktiv is 0.
                // This handler enables buttons but never disables them.
                if (b.aktiv == 0)
                    for (int i = 26; i <= 32; ++i)
                        el<QPushButton>(QStringLiteral("Command%1").arg(i))->setEnabled(true);
                command30->setText(QStringLiteral("Rechnung wurde bezahlt"));
            } else {
                if (b.aktiv == 0) command30->setEnabled(true);
                command30->setText(QStringLiteral("Deduziz archivieren"));
            }
            break;
        }
        case Positionen:
            // Focus goes to the article box only when the entry frame is enabled.
            if (element(QStringLiteral("Frame3"))->isEnabled()) text(QStringLiteral("Text34"))->setFocus();
            break;
        case Gesamtbetrag: {
            // The page switch hands the focus to the first box of the tab, the order discount, where a
            // stray key would change it: the tab bar keeps it instead.
            QWidget* fokus = QApplication::focusWidget();
            // Text27 and Text29 are the order discount boxes; the focus is moved off them onto the
            // tab bar.
            if (fokus == element(QStringLiteral("Text27")) || fokus == element(QStringLiteral("Text29")))
                ssTab1_->tabBar()->setFocus(Qt::TabFocusReason);
            break;
        }
        case Allgemein:
            if (text(QStringLiteral("Text8"))->isEnabled()) text(QStringLiteral("Text8"))->setFocus();
            text(QStringLiteral("Text8"))->deselect();
            for (const char* name : {"Combo7", "Combo1"})
                if (QLineEdit* e = combo(QString::fromLatin1(name))->lineEdit()) e->deselect();
            break;
        default:
            break;
    }
}

void Zavevoz_Zavevozform::Command3_Click() {
    zustand().DatumsdialogAntwort = 1;
    // The question is asked only when BelegGeaendert is 1. Any answer other than Ja, including
    // closing the message, keeps the editor open.
    if (zustand().BelegGeaendert == 1 &&
        dialoge::meldung(QStringLiteral("Möchten Sie den Deduziz wirklich abbrechen?") + CrLf +
                             QStringLiteral("Alle Änderungen gehen damit verloren."),
                         dialoge::Knoepfe::JaNein, dialoge::Symbol::Information,
                         QStringLiteral("Bearbeiten abbrechen ...")) != dialoge::Antwort::Ja)
        return;
    schliesseFenster();
}

void Zavevoz_Zavevozform::Combo1_Click() {
    Kombinationsfeld* c = combo(QStringLiteral("Combo1"));
    // While Combo1 is disabled the handler does nothing. zeigeBeleg relies on this to set the
    // stored kind without running the kind rule and the number preview.
    if (!c->isEnabled() || c->currentIndex() < 0) return;
    auto& z = zustand();
    // The list position is taken as the kind number, so Belegartenliste must list the kinds in
    // kind order.
    const auto art = qint16(c->currentIndex());
    z.NeueBelegart = art;
    arbeitsbeleg().art = art;
    // The number preview for the new kind goes into the working document and into Text15.
    arbeitsbeleg().auftragsnummer = Nummernvorschau(art);
    text(QStringLiteral("Text15"))->setText(arbeitsbeleg().auftragsnummer);
}

void Zavevoz_Zavevozform::Combo1_KeyUp() {
    Kombinationsfeld* c = combo(QStringLiteral("Combo1"));
    // An empty list is left alone; otherwise any typing resets it to the first kind and runs the
    // click handler.
    if (c->count() == 0) return;
    c->setCurrentIndex(0);
    Combo1_Click();
}

void Zavevoz_Zavevozform::Frame_Click() {
    for (const char* liste : {"List3", "List4", "List6", "List7"})
        element(QString::fromLatin1(liste))->hide();
}

void Zavevoz_Zavevozform::DTPicker5_Change() {
    if (!datum(QStringLiteral("DTPicker5"))->isEnabled()) return;
    auto& z = zustand();
    // With no selected position (slot 0) no date is stored. The document is still marked changed,
    // the picker is still disabled, and the list is still redrawn.
    if (const int i = markierterPlatz())
        z.Positionen[i].lieferdatum = datumswert(datum(QStringLiteral("DTPicker5")));
    z.BelegGeaendert = 1;
    datum(QStringLiteral("DTPicker5"))->setEnabled(false);
    ZeigeArtikelPos();
}

void Zavevoz_Zavevozform::DTPicker3_MouseUp() {
    zustand().BelegGeaendert = 1;
}

// ------------------------------------------------------------------------------------------ load

void Zavevoz_Zavevozform::fuelleListen() {
    auto& z = zustand();
    // Signals are blocked while filling, so clearing and refilling fire no Click handlers. Every
    // list is left with no selection and an empty edit text until zeigeBeleg sets the stored
    // values.
    auto fuelle = [this](const char* name, const QStringList& eintraege) {
        Kombinationsfeld* c = combo(QString::fromLatin1(name));
        const QSignalBlocker sperre(c);
        c->clear();
        c->addItems(eintraege);
        c->setCurrentIndex(-1);
        c->setEditText(QString());
    };
    // With the crematorium link on, Combo10 gets no order sources.
    fuelle("Combo10", z.KrematoriumAnbindung == 1 ? QStringList() : Bestellquellen());
    fuelle("Combo9", Steuerfreitexte());
    fuelle("Combo1", Belegartenliste());
    fuelle("Combo3", Zahlungsbedingungstexte());
    fuelle("Combo7", Preisgruppenliste());
    fuelle("Combo4", Lieferarten());
    fuelle("Combo5", Positionsarten());
    fuelle("Combo6", Zahlartenliste());
    fuelle("Combo2", Bearbeiterliste());
    fuelle("Combo8", Nebenleistungsliste());
    // Position kind Stammartikel is preselected with signals blocked, so Combo5_Click's layout
    // change does not run here.
    const QSignalBlocker sperre(combo(QStringLiteral("Combo5")));
    combo(QStringLiteral("Combo5"))->setCurrentIndex(Stammartikel);
}

bool Zavevoz_Zavevozform::Form_Load() {
    auto& z = zustand();
    // The flags are reset first, so activations during the load are ignored and a previous unload
    // does not block this opening's unload.
    geladen_ = false;
    entladen_ = false;
    schliesst_ = false;

    // 1. Captions and what the settings show or hide.
    el<QLabel>(QStringLiteral("Label13"))
        ->setText(z.FreifeldNamen[1] + QStringLiteral(" aus Kundendatensatz"));
    el<QLabel>(QStringLiteral("Label15"))
        ->setText(z.FreifeldNamen[2] + QStringLiteral(" / Tracking Nr. / URL"));
    text(QStringLiteral("Text48"))->setVisible(z.Mitarbeitermodus == 0);
    if (z.KrematoriumAnbindung == 1) {
        el<QLabel>(QStringLiteral("Label26"))->setText(QStringLiteral("KrematorimZavevoz"));
        element(QStringLiteral("Command43"))->show();
    }
    // The lists are filled before zeigeBeleg, which picks its values by index from them.
    fuelleListen();

    // 3. Settings.
    QString exakt =
        LeseEinstellung(AnwendungZavevoz, AbschnittDeduziz, QStringLiteral("exaktesuche"), QString());
    check(QStringLiteral("check_exakteSuche"))->setChecked(FuehrendeZahl16(exakt) == 1);
    QString igText = LeseEinstellung(AnwendungZavevoz, AbschnittDeduziz, QStringLiteral("IGTEXT"), QString());
    // An empty "IGTEXT" setting falls back to StandardIgText; the result only fills Combo9 when it
    // is empty.
    if (igText.isEmpty()) igText = StandardIgText;
    if (combo(QStringLiteral("Combo9"))->text().isEmpty()) combo(QStringLiteral("Combo9"))->setzeText(igText);

    // 4. A picture of the user's own for the info link.
    auto* infolink = el<QPushButton>(QStringLiteral("Command39"));
    const QString bild = z.IndividuelleIcons[5];
    if (!bild.isEmpty()) {
        const QIcon icon(bild);
        // The picture replaces the caption only when the path is an existing file and renders at
        // 24×24; otherwise the button keeps its text.
        if (QFileInfo(bild).isFile() && !icon.pixmap(QSize(24, 24)).isNull()) {
            infolink->setIcon(icon);
            infolink->setText(QString());
            infolink->setToolTip(QStringLiteral("Infolink (konfigurierbar)"));
            infolink->setAccessibleName(QStringLiteral("Infolink (konfigurierbar)"));
        }
    }

    // The entry area starts empty, no row is selected, no book-back waits.
    rueckbuchungen_.clear();
    endgueltigeLagerbuchung_ = false;
    schonGespeichert_.clear();
    kassenbuchBeimSpeichern_ = false;
    z.Positionspreis = 0;
    z.Listenpreis = 0;
    preisOhneListenpreis_.reset();
    z.MarkiertePositionsnummer = 0;
    z.MarkierteArtikelnummer.clear();
    z.MarkierterPositionsplatz = 0;

    // 6.-11., 16. The working document, its positions and customer for the mode.
    eroeffnung_ = BereiteBelegVor(DatumZeit::jetzt());
    // When BereiteBelegVor fails, its message is shown and false is returned; Zeige then skips
    // showing and unloads.
    if (!eroeffnung_.ok()) {
        dialoge::Meldung m;
        m.text = eroeffnung_.fehler;
        m.titel = eroeffnung_.fehlertitel;
        m.symbol = dialoge::Symbol::Ausruf;
        m.eltern = this;
        dialoge::aktiv().meldung(m);
        return false;
    }

    kundeUebernommen_ = false;
    // The stored number and customer are kept only in Bearbeiten mode and are empty for a new
    // document.
    eigeneNummer_ = eroeffnung_.modus == Bearbeiten ? arbeitsbeleg().auftragsnummer : QString();
    gespeicherterKunde_ = eroeffnung_.modus == Bearbeiten ? arbeitsbeleg().kundennummer : QString();

    // 12.-15. The controls from the working document, the lock of a closed document, the tax status.
    zeigeBeleg();
    sperreAbgeschlossenenBeleg();
    ZeigeSteuerstatus(arbeitsbeleg().steuerbar.ja());
    // The user as clerk of a document he starts; a stored one shows the clerk it stores.
    if (eroeffnung_.modus != Bearbeiten && combo(QStringLiteral("Combo2"))->text().isEmpty())
        combo(QStringLiteral("Combo2"))->setzeText(z.GlobalUser);
    if (!arbeitsbeleg().druckvorlage.isEmpty())
        combo(QStringLiteral("Combo9"))->setzeText(arbeitsbeleg().druckvorlage);

    // 17. The status tab on request.
    waehleReiter(z.StatusReiterOeffnen == 1 ? Info : Allgemein);
    setzeSchrittknoepfe();
    if (reiter() == Allgemein) SSTab1_Click();

    // 18. Position list and totals.
    ZeigeArtikelPos();
    // A stored document: what it was as loaded and as this window reads it back, for the save's merge.
    ladestand_.reset();
    // The snapshot keeps both the stored row and positions and what fensterkopf and
    // GefuelltePositionen read back from the filled window. A new document gets none.
    if (eroeffnung_.modus == Bearbeiten && eroeffnung_.gespeichert) {
        Belegladestand stand;
        stand.gespeichert = *eroeffnung_.gespeichert;
        stand.positionen = eroeffnung_.gespeichertePositionen;
        stand.fenster = fensterkopf();
        stand.fensterPositionen = GefuelltePositionen(z.Positionen);
        ladestand_ = std::move(stand);
    }
    // Reset only after every programmatic write, so handlers fired while filling the controls
    // cannot leave the document marked changed.
    z.BelegGeaendert = 0;
    geladen_ = true;
    return true;
}

void Zavevoz_Zavevozform::zeigeBeleg() {
    const ZavevozSatz& b = arbeitsbeleg();
    Kombinationsfeld* combo1 = combo(QStringLiteral("Combo1"));
    // The kind is shown without the kind rule; only a document without number keeps the list enabled.
    combo1->setEnabled(false);
    // A kind outside the list's range shows no selection (-1); the same rule applies to the price
    // group below.
    combo1->setCurrentIndex(b.art >= 0 && b.art < combo1->count() ? b.art : -1);
    combo1->setEnabled(eroeffnung_.artWaehlbar);

    text(QStringLiteral("Text15"))->setText(b.auftragsnummer);
    text(QStringLiteral("Text8"))->setText(b.kundennummer);
    setzeDatum(datum(QStringLiteral("DTPicker1")), b.auftragsdatum);
    setzeDatum(datum(QStringLiteral("DTPicker2")), b.lieferdatum);
    setzeDatum(datum(QStringLiteral("DTPicker3")), b.faelligkeitsdatum);
    combo(QStringLiteral("Combo2"))->setzeText(b.bearbeiter);
    combo(QStringLiteral("Combo10"))->setzeText(b.bestellreferenz);

    Kombinationsfeld* combo7 = combo(QStringLiteral("Combo7"));
    combo7->setCurrentIndex(b.preisgruppe >= 0 && b.preisgruppe < combo7->count() ? b.preisgruppe : -1);
    // Runs the price-group handler for the stored group, since setting the index here is not the
    // user's click.
    Combo7_Click();
    const QString rabatt = b.kundenrabatt.alsText(u"#0.00");
    text(QStringLiteral("Text46"))->setText(rabatt);
    el<QLabel>(QStringLiteral("Label57"))->setText(QStringLiteral("Rabatt ") + rabatt + QStringLiteral(" %"));

    const std::pair<const char*, const QString*> felder[] = {
        {"Text4", &b.firma},          {"Text5", &b.nachname},
        {"Text6", &b.vorname},        {"Text7", &b.zusatz},
        {"Text9", &b.strasse},        {"Text10", &b.postleitzahl},
        {"Text11", &b.ort},           {"Text12", &b.land},
        {"Text23", &b.Lieferfirma},   {"Text22", &b.liefernachname},
        {"Text21", &b.liefervorname}, {"Text20", &b.lieferzusatz},
        {"Text18", &b.lieferstrasse}, {"Text17", &b.Lieferpostleitzahl},
        {"Text3", &b.lieferort},      {"Text1", &b.lieferland},
        {"Text2", &b.freifeld1},      {"Text14", &b.freifeld2},
        {"Text13", &b.freifeld3},     {"Text26", &b.email}};
    for (const auto& [name, wert] : felder) {
        QLineEdit* t = text(QString::fromLatin1(name));
        t->setText(*wert);
        t->setCursorPosition(0);  // a long address or link shows its beginning
    }

    setzeFeldtext(textbox(QStringLiteral("RichTextBox1")), b.header);
    setzeFeldtext(textbox(QStringLiteral("RichTextBox3")), b.footer);
    setzeFeldtext(textbox(QStringLiteral("RichTextBox2")), b.beleghistory);
    combo(QStringLiteral("Combo3"))->setzeText(b.zahlungsbedingungen);
    combo(QStringLiteral("Combo4"))->setzeText(b.lieferart);
    combo(QStringLiteral("Combo6"))->setzeText(b.zahlart);
    // A word another program stored shows as it stands (and stays while the box shows it).
    text(QStringLiteral("Text29"))->setText(b.rabatt.alsText(u"#,##0.000"));
    text(QStringLiteral("Text49"))->setText(b.abschlag.alsText());

    // A closed document shows Check1 checked and its payment date in DTPicker4.
    if (IstAbgeschlossen(b.aktiv)) {
        check(QStringLiteral("Check1"))->setChecked(true);
        setzeDatum(datum(QStringLiteral("DTPicker4")), b.zahldatum);
        datum(QStringLiteral("DTPicker4"))->show();
    }
    if (b.gedruckt.ja()) check(QStringLiteral("Check2"))->setChecked(true);
    if (b.geemailt.ja()) check(QStringLiteral("Check3"))->setChecked(true);
    // setChecked emits no clicked signal, so Check4_Click is called directly to show or hide the
    // reminder controls.
    check(QStringLiteral("Check4"))->setChecked(b.mahnstatus >= 1);
    Check4_Click();
    const std::pair<const char*, DatumZeit> mahnungen[] = {
        {"Text19", b.mahndatum1}, {"Text24", b.mahndatum2}, {"Text25", b.mahndatum3}};
    for (const auto& [name, wert] : mahnungen)
        text(QString::fromLatin1(name))->setText(wert.istNull() ? QString() : wert.deutsch());
}

void Zavevoz_Zavevozform::sperreAbgeschlossenenBeleg() {
    const ZavevozSatz& b = arbeitsbeleg();
    // An open document (aktiv 0) keeps every control enabled. A closed one disables the controls
    // of GesperrtBeiAbschluss, and Check1 as well for invoices and credit notes. Frame7 is
    // disabled only when aktiv is 2.
    if (b.aktiv == 0) return;
    for (const char* name : GesperrtBeiAbschluss) element(QString::fromLatin1(name))->setEnabled(false);
    if (b.art == Rechnung || b.art == Gutschrift) check(QStringLiteral("Check1"))->setEnabled(false);
    if (b.aktiv == 2) element(QStringLiteral("Frame7"))->setEnabled(false);
}

void Zavevoz_Zavevozform::ZeigeSteuerstatus(bool steuerbar) {
    // The document's flag is written only when it differs from the requested status.
    if (arbeitsbeleg().steuerbar.ja() != steuerbar) arbeitsbeleg().steuerbar = steuerbar;
    element(QStringLiteral("Label39"))->setEnabled(steuerbar);
    // Taxable shows the VAT box Text31; tax-exempt shows Label30 and the text list Combo9 instead.
    // Check5 and Check6 always show opposite states.
    element(QStringLiteral("Text31"))->setVisible(steuerbar);
    element(QStringLiteral("Label30"))->setVisible(!steuerbar);
    check(QStringLiteral("Check5"))->setChecked(!steuerbar);
    element(QStringLiteral("Combo9"))->setVisible(!steuerbar);
    check(QStringLiteral("Check6"))->setChecked(steuerbar);
}

void Zavevoz_Zavevozform::Form_Activate() {
    auto& z = zustand();
    // Acts only for a new document (DatensatzBearbeiten 0) that has a customer number handed over.
    // The number is cleared after the take-over, so the preset runs once.
    if (z.DatensatzBearbeiten != 0 || z.KundennummerFuerNeuenBeleg.isEmpty()) return;
    text(QStringLiteral("Text8"))->setText(z.KundennummerFuerNeuenBeleg);
    arbeitsbeleg().kundennummer = z.KundennummerFuerNeuenBeleg;
    KundeUebernehmen();
    z.KundennummerFuerNeuenBeleg.clear();
}

void Zavevoz_Zavevozform::Form_Unload() {
    // The entladen_ guard makes a second call do nothing, so the hand-over values are not cleared
    // twice in one opening.
    if (entladen_) return;
    entladen_ = true;
    // With geladen_ false, event() ignores any later activation of this window.
    geladen_ = false;
    auto& z = zustand();
    z.GewaehlteZavevozsnummer.clear();
    z.WeiterfuehrenVon.clear();
    z.NeueBelegart = 0;
    z.BelegGeaendert = 0;
    z.BelegKopieren = 0;
    // Nor do the other flags of the opening outlive it: the output actions turn a new document into a stored
    // one (DatensatzBearbeiten 1), and no caller's next opening may find that or a mode of this one. (The
    // customer preset of the main window's customer list stays until that list is rebuilt.)
    z.DatensatzBearbeiten = 0;
    z.StatusReiterOeffnen = 0;
    z.WeiterfuehrenZuBelegart = 0;
    z.ZusammenfuehrungPositionszaehler = 0;
    // Book-backs not saved are dropped with the editing they belong to.
    rueckbuchungen_.clear();
}

// ------------------------------------------------------------------------------------------ later concerns

void Zavevoz_Zavevozform::Check4_Click() {
    zustand().DatumsdialogAntwort = 1;
    // The reminder dates, their labels and their today and empty buttons are visible only while
    // "gemahnt" is checked.
    const bool an = check(QStringLiteral("Check4"))->isChecked();
    for (const char* name : {"Text19", "Text24", "Text25", "Label27", "Label28", "Label29", "Command33",
                             "Command34", "Command35", "Command36", "Command37", "Command38"})
        element(QString::fromLatin1(name))->setVisible(an);
}
