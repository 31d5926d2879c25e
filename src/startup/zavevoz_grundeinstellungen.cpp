/*
 * A single modal window edits the program's basic settings on six tabs: number ranges and clerks,
 * secondary services, payment terms, text blocks and two further tabs built by their own methods.
 * The first four tabs each pair a list with edit boxes. Choosing a row records its id in listen_,
 * and typing writes straight into that record in zustand() and rebuilds the list. The laedt_ flag
 * keeps programmatic fills from feeding back into memory. Each show from the program runs
 * Form_Load, which loads the stored state and takes a snapshot (geoeffnet_) that every way out
 * except a finished "Speichern" restores. Command1_Click first checks everything, then stores in
 * stages and tells the user what was already saved if a later stage fails.
 */
#include "startup/zavevoz_grundeinstellungen.h"

#include <QAbstractItemView>
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QShowEvent>
#include <QTabWidget>
#include <QVBoxLayout>

#include <exception>
#include <optional>
#include <utility>

#include "core/eingabeabschluss.h"
#include "core/einstellungsgeltung.h"
#include "core/einstellungsspeicher.h"
#include "core/listenfeld.h"
#include "core/listenwahl.h"
#include "core/programmzustand.h"
#include "core/satzabgleich.h"
#include "core/schnelllinks.h"
#include "core/steuerelemente.h"
#include "core/twips.h"
#include "core/wertgrenzen.h"
#include "core/zahlen.h"
#include "core/zahlenfeld.h"
#include "datastore/datenbankdateien.h"
#include "datastore/emailkonto.h"
#include "datastore/globaldaten.h"
#include "datastore/nummernkreise.h"
#include "platform/dialoge.h"
#include "startup/grundeinstellungen_bausteine.h"
#include "startup/programmeinstellung.h"

namespace {

// A stored number in its box: a word another program stored as it stands.
QString eingabe(const GespeicherteZahl& wert) {
    // The lambda formats only the numeric case. Text7_KeyUp, Text14_KeyUp and the tax-rate box use
    // the result as the text to show again when typed input is refused.
    return wert.zeige([](double w) { return ZahlAlsEingabe(w); });
}

// Title of the warnings that pruefeEingaben and Command1_Click show when they refuse a save.
const QString titelHinweis = QStringLiteral("Hinweis");

// The counters of the number ranges and where customer and article numbers start: whole numbers.
Zahlbereich Zaehlerbereich() {
    // 2147483647 is the largest qint32. The counters that Text2_KeyUp, Text5_KeyUp and Text4_KeyUp
    // take from these boxes are cast to qint32, so every accepted value fits.
    return Ganzzahlbereich(0, 2147483647);
}

// The net price of a secondary service: a price as a position's, to a hundredth of a cent, also negative.
Zahlbereich Nebenleistungspreisbereich() {
    // The range is symmetric around zero, so a negative net price passes the same limit as a
    // positive one. The 4 matches the hundredth of a cent in the comment above: 0.0001 needs four
    // decimals.
    return {-HoechsterBetrag, HoechsterBetrag, 4, QStringLiteral("Beträge")};
}

// Defaults of price groups 1 to 4, at indexes 0 to 3. PreisgruppenNamen counts from 1, so box i
// pairs with PreisgruppenNamen[i + 1]. Used by Command10_Click, einstellungswerte and
// Command1_Click for captions left blank.
const QString standardPreisgruppen[4] = {QStringLiteral("Kundenpreis"), QStringLiteral("Händlerpreis"),
                                         QStringLiteral("Großhandelspreis"), QStringLiteral("Spezialpreis")};

// `gespeichert`: what the same save stored before the failure (told after it).
void meldeFehler(const std::exception& e, const QString& gespeichert = {}) {
    // A database error carries its own text in meldung(); any other exception gives what(). The
    // cast also picks the dialog title, "Datenbankfehler" or "Grundeinstellungen".
    const auto* d = dynamic_cast<const datenbank::Fehler*>(&e);
    QString text = d ? d->meldung() : QString::fromUtf8(e.what());
    // After a blank line, so the user reads the failure first and then what the same save already
    // wrote.
    if (!gespeichert.isEmpty()) text += QStringLiteral("\n\n") + gespeichert;
    dialoge::meldung(text, dialoge::Knoepfe::OK, dialoge::Symbol::Kritisch,
                     d ? QStringLiteral("Datenbankfehler") : QStringLiteral("Grundeinstellungen"));
}

}  // namespace

// Created on the first call and kept for the whole process, without a parent. Every opening reuses
// the same object, so members such as listen_, benutzerFeld_ and geoeffnet_ survive between
// openings; Form_Load resets them.
Zavevoz_Grundeinstellungen* Zavevoz_Grundeinstellungen::instanz() {
    static auto* fenster = new Zavevoz_Grundeinstellungen();
    return fenster;
}

// Builds the whole window once. Loading its values is left to Form_Load, which runs on every show.
Zavevoz_Grundeinstellungen::Zavevoz_Grundeinstellungen(QWidget* eltern) : QDialog(eltern) {
    setObjectName(QStringLiteral("Zavevoz_Grundeinstellungen"));
    setWindowTitle(QStringLiteral("Grundeinstellungen"));
    setModal(true);
    // What it stores is in force when it closes.
    GiltBeimSchliessen(this);
    // The close box of a window shown without its own loop and any other way out put the loaded state back.
    new Abbruchwaechter(this, geoeffnet_);

    auto* spalte = new QVBoxLayout(this);
    spalte->setContentsMargins(12, 10, 12, 12);
    spalte->setSpacing(8);
    auto* kopf = new QLabel(QStringLiteral("Grundeinstellungen bearbeiten"), this);
    kopf->setObjectName(QStringLiteral("Label_Kopf"));
    QFont f = kopf->font();
    f.setBold(true);
    f.setPointSizeF(f.pointSizeF() * 1.3);
    kopf->setFont(f);
    spalte->addWidget(kopf);

    // Tab order matters. Form_Load and pruefeEingaben select tabs by index: 0 for number ranges, 4
    // for VAT rates and maxlist, 5 for quick links. Moving a tab sends the user to the wrong page.
    reiter_ = new QTabWidget(this);
    reiter_->setObjectName(QStringLiteral("SSTab1"));
    reiter_->setAccessibleName(QStringLiteral("Bereiche"));
    reiter_->addTab(baueNummernkreise(), QStringLiteral("Nummernkreise"));
    reiter_->addTab(baueNebenleistungen(), QStringLiteral("Nebenleistungen"));
    reiter_->addTab(baueZahlungsbedingungen(), QStringLiteral("Zahlungsbedingungen"));
    reiter_->addTab(baueTextbausteine(), QStringLiteral("Textbausteine"));
    reiter_->addTab(baueLagerUndSonstiges(), QStringLiteral("Lager && Sonstiges"));
    reiter_->addTab(baueFormularEmail(), QStringLiteral("Formular/Email"));
    spalte->addWidget(reiter_, 1);
    // QTabWidget emits currentChanged only when the index really changes. Form_Load's
    // setCurrentIndex(0) therefore runs SSTab1_Click only if another tab was current.
    connect(reiter_, &QTabWidget::currentChanged, this, [this] { SSTab1_Click(); });

    auto* unten = new QHBoxLayout();
    unten->addStretch(1);
    auto* command1 = grundeinstellungen::knopf(QStringLiteral("Command1"), QStringLiteral("Speichern"), this);
    auto* command3 = grundeinstellungen::knopf(QStringLiteral("Command3"), QStringLiteral("Abbrechen"), this);
    command1->setMinimumWidth(110);
    command3->setMinimumWidth(110);
    unten->addWidget(command1);
    unten->addWidget(command3);
    spalte->addLayout(unten);
    // Only "Speichern" is wired here. "Abbrechen" goes to the close rule below, so it asks about
    // unsaved changes just as Escape and the close box do.
    connect(command1, &QPushButton::clicked, this, [this] { Command1_Click(); });
    // Escape, the close box and "Abbrechen" with a change typed and not saved ask; the options, the interest,
    // the label printer, the drawer port, the payee data, "Embedded" and the employee mode are stored at once
    // (or when their box is left, which the close does first).
    auto* regel =
        new Schliessregel(this,
                          [this] {
                              // Runs when the user agrees to save on closing. Command1_Click hides
                              // the window through accept() only after every stage has stored, so
                              // a window still visible means the save was refused or failed, and
                              // the close is stopped.
                              Command1_Click();
                              return !isVisible();
                          },
                          {QStringLiteral("Check_Nachfrage"), QStringLiteral("Check9"),
                           QStringLiteral("Check10"),         QStringLiteral("Check6"),
                           QStringLiteral("Check4"),          QStringLiteral("Check14"),
                           QStringLiteral("Check15"),         QStringLiteral("Check16"),
                           QStringLiteral("Check17"),         QStringLiteral("Check18"),
                           QStringLiteral("Check19"),         QStringLiteral("Check7"),
                           QStringLiteral("Text21"),          QStringLiteral("Option1(0)"),
                           QStringLiteral("Option1(1)"),      QStringLiteral("Combo2"),
                           QStringLiteral("Text34"),          QStringLiteral("textbox_empfaenger"),
                           QStringLiteral("textbox_bic"),     QStringLiteral("textbox_iban"),
                           QStringLiteral("Check8"),          QStringLiteral("checkbox_Mitarbeitermodus")});
    // "Abbrechen" closes through the rule: with an unsaved typed change it asks first, and it ends
    // in reject(), which puts the loaded state back.
    regel->schliesstMit(command3);

    // A little more than the designed 15000 × 10200 twips, so that each option's caption takes one line and
    // the port hint its three lines; still within a 1024×768 screen with title and task bar.
    resize(1016, 710);
}

// Creates one of the four lists and files it under its enum value in listen_. Every handler later
// finds the list's ids and chosen record through that same index.
Listenfeld* Zavevoz_Grundeinstellungen::baueListe(Liste liste, const char* name, const QString& zugang) {
    auto* feld = new Listenfeld(this);
    feld->setObjectName(QString::fromLatin1(name));
    feld->setAccessibleName(zugang);
    listen_[std::size_t(liste)].feld = feld;
    // A click fills the edit fields and puts the caret into the first; choosing the row otherwise (the keys,
    // type-ahead) fills them only. The fields edit the row the list shows chosen: with none, none.
    connect(Listenwahl::von(feld), &Listenwahl::angeklickt, this,
            [this, liste](int zeile) { zeileGewaehlt(liste, zeile, true); });
    // A choice by keys or type-ahead is ignored while laedt_ is set. zeigeListe re-selects the
    // edited row on every reload; without the check, that selection would refill the boxes from
    // the list while the user is still typing in one of them.
    FolgeListenwahl(feld, this, [this, liste](int zeile) {
        if (!laedt_) zeileGewaehlt(liste, zeile, false);
    });
    return feld;
}

// ---------------------------------------------------------------- tab "Nummernkreise"

QWidget* Zavevoz_Grundeinstellungen::baueNummernkreise() {
    using namespace grundeinstellungen;
    auto* seite = new QWidget(this);
    auto* raster = new QGridLayout(seite);
    raster->setSpacing(8);

    auto* frame1 =
        rahmen(QStringLiteral("Frame1"), QStringLiteral("Rechnungen, Angebote, Aufträge ..."), seite);
    auto* f1 = new QGridLayout(frame1);
    // The list spans the four edit columns below it; row stretch 0 later gives it the spare
    // height.
    f1->addWidget(baueListe(ListeNummernkreise, "ListView1", QStringLiteral("Nummernkreise")), 0, 0, 1, 4);
    // Name of the number range. zeileGewaehlt fills it but leaves it disabled, so a range cannot
    // be renamed here.
    text8_ = textfeld(QStringLiteral("Text8"), frame1);
    text1_ = textfeld(QStringLiteral("Text1"), frame1);
    text2_ = textfeld(QStringLiteral("Text2"), frame1);
    text3_ = textfeld(QStringLiteral("Text3"), frame1);
    text2_->setAlignment(Qt::AlignRight);
    // Text2_KeyUp casts the accepted value to qint32, which Zaehlerbereich keeps within range.
    SetzeZahlbereich(text2_, Zaehlerbereich());
    f1->addWidget(beschriftung(QStringLiteral("Bezeichnung"), text8_, frame1), 1, 0);
    f1->addWidget(beschriftung(QStringLiteral("Prefix"), text1_, frame1), 1, 1);
    f1->addWidget(beschriftung(QStringLiteral("Aktuelle Nummer"), text2_, frame1), 1, 2);
    f1->addWidget(beschriftung(QStringLiteral("Suffix"), text3_, frame1), 1, 3);
    f1->addWidget(text8_, 2, 0);
    f1->addWidget(text1_, 2, 1);
    f1->addWidget(text2_, 2, 2);
    f1->addWidget(text3_, 2, 3);
    f1->setColumnStretch(0, 5);
    f1->setColumnStretch(1, 2);
    f1->setColumnStretch(2, 2);
    f1->setColumnStretch(3, 2);
    f1->setRowStretch(0, 1);
    // textEdited fires only on typing, never on setText. Filling the boxes in zeileGewaehlt or
    // Form_Load therefore writes nothing back to memory.
    connect(text1_, &QLineEdit::textEdited, this, [this] { Text1_KeyUp(); });
    connect(text2_, &QLineEdit::textEdited, this, [this] { Text2_KeyUp(); });
    // Reads the counter stored in the chosen record. std::as_const selects the const operator[],
    // so this read-only lookup does not use the mutable access of the KeyUp handlers.
    ZeigeGespeichertBeimVerlassen(text2_, [this] {
        return QString::number(
            std::as_const(zustand().GeladeneNummernkreise)[listen_[ListeNummernkreise].gewaehlt].nummer);
    });
    connect(text3_, &QLineEdit::textEdited, this, [this] { Text3_KeyUp(); });
    raster->addWidget(frame1, 0, 0, 1, 3);

    auto* frame7 = rahmen(QStringLiteral("Frame7"), QStringLiteral("Bearbeiter / User anlegen"), seite);
    auto* f7 = new QGridLayout(frame7);
    f7->setVerticalSpacing(4);
    // Six clerk boxes, each with a toggle. Box i shows BearbeiterNamen[i], counted from 0, unlike
    // the price-group and free-field names.
    for (int i = 0; i < 6; ++i) {
        text17_[std::size_t(i)] = textfeld(QStringLiteral("Text17(%1)").arg(i), frame7);
        text17_[std::size_t(i)]->setAccessibleName(QStringLiteral("Bearbeiter %1").arg(i + 1));
        auto* k = knopf(QStringLiteral("Command5(%1)").arg(i), QStringLiteral("Benutzer"), frame7);
        // Checkable only so the button can look pressed. A click toggles it, but Command5_Click
        // calls zeigeBenutzer, which sets every button's state again. Clicking the pressed button
        // therefore leaves it pressed.
        k->setCheckable(true);
        k->setToolTip(QStringLiteral("Als Benutzer dieser Station festlegen"));
        k->setAccessibleName(QStringLiteral("Bearbeiter %1 als Benutzer dieser Station").arg(i + 1));
        command5_[std::size_t(i)] = k;
        f7->addWidget(text17_[std::size_t(i)], i, 0);
        f7->addWidget(k, i, 1);
        // Leaving any of the six boxes copies all six names into memory, so the handler needs no
        // index.
        connect(text17_[std::size_t(i)], &QLineEdit::editingFinished, this, [this] { Text17_LostFocus(); });
        // i is captured by value, so each button reports its own box.
        connect(k, &QPushButton::clicked, this, [this, i] { Command5_Click(i); });
    }
    f7->setRowStretch(6, 1);
    raster->addWidget(frame7, 1, 0);

    auto* mitte = new QVBoxLayout();
    auto* frame17 =
        rahmen(QStringLiteral("Frame17"), QStringLiteral("Beschriftung für die Preisstaffelung"), seite);
    auto* f17 = new QGridLayout(frame17);
    f17->setVerticalSpacing(4);
    // Four captions for the price tiers; Form_Load fills box i from PreisgruppenNamen[i + 1].
    for (int i = 0; i < 4; ++i) {
        text22_[std::size_t(i)] = textfeld(QStringLiteral("Text22(%1)").arg(i), frame17);
        text22_[std::size_t(i)]->setAccessibleName(QStringLiteral("Preisgruppe %1").arg(i + 1));
        f17->addWidget(beschriftung(QStringLiteral("%1.").arg(i + 1), text22_[std::size_t(i)], frame17), i,
                       0);
        f17->addWidget(text22_[std::size_t(i)], i, 1);
    }
    // Puts the four default captions into the boxes; see Command10_Click.
    auto* command10 = knopf(QStringLiteral("Command10"), QStringLiteral("Standardwerte"), frame17);
    f17->addWidget(command10, 4, 1, Qt::AlignRight);
    connect(command10, &QPushButton::clicked, this, [this] { Command10_Click(); });
    mitte->addWidget(frame17);

    auto* frame2 = rahmen(QStringLiteral("Frame2"), QStringLiteral("Sonstige Nummernkreise"), seite);
    auto* f2 = new QGridLayout(frame2);
    // Start of the customer numbers. It is not tied to a list row, so Text5_KeyUp needs no row
    // guard.
    text5_ = textfeld(QStringLiteral("Text5"), frame2);
    text5_->setAlignment(Qt::AlignRight);
    SetzeZahlbereich(text5_, Zaehlerbereich());
    text5_->setMaximumWidth(120);
    f2->addWidget(beschriftung(QStringLiteral("Kundennummern beginnen ab"), text5_, frame2), 0, 0);
    f2->addWidget(text5_, 0, 1);
    f2->addWidget(
        hinweis(QStringLiteral("Die Kundennummern sind zwingend fortlaufend numerisch ..."), frame2), 1, 0, 1,
        2);
    text4_ = textfeld(QStringLiteral("Text4"), frame2);
    text4_->setAccessibleName(QStringLiteral("Artikelnummern beginnen ab"));
    text4_->hide();
    SetzeZahlbereich(text4_, Zaehlerbereich());
    connect(text5_, &QLineEdit::textEdited, this, [this] { Text5_KeyUp(); });
    // On leaving, the box can show the customer counter again as memory holds it.
    ZeigeGespeichertBeimVerlassen(text5_, [] { return QString::number(zustand().NummernkreisKunden); });
    connect(text4_, &QLineEdit::textEdited, this, [this] { Text4_KeyUp(); });
    mitte->addWidget(frame2);
    mitte->addStretch(1);
    raster->addLayout(mitte, 1, 1);

    auto* frame21 = rahmen(QStringLiteral("Frame21"),
                           QStringLiteral("Beschriftung für Freifelder bei den Kunden"), seite);
    auto* f21 = new QGridLayout(frame21);
    f21->setVerticalSpacing(4);
    // Indexed 1 to 8 like FreifeldNamen; slot 0 of freifeld_ is not filled here. Rows are (i − 1)
    // % 4 and columns (i − 1) / 4 × 2, giving two label-and-box pairs per row. For example, i = 6
    // lands in row 1, label in column 2 and box in column 3.
    for (int i = 1; i <= 8; ++i) {
        auto* t = textfeld(QStringLiteral("txt_freifeld%1").arg(i), frame21);
        t->setAccessibleName(QStringLiteral("Beschriftung Freifeld %1").arg(i));
        freifeld_[std::size_t(i)] = t;
        f21->addWidget(beschriftung(QStringLiteral("%1.").arg(i), t, frame21), (i - 1) % 4, (i - 1) / 4 * 2);
        f21->addWidget(t, (i - 1) % 4, (i - 1) / 4 * 2 + 1);
    }
    // Resets the eight captions and stores them at once; see Command12_Click.
    auto* command12 = knopf(QStringLiteral("Command12"), QStringLiteral("Standardwerte"), frame21);
    f21->addWidget(command12, 4, 0, 1, 4, Qt::AlignRight);
    f21->setRowStretch(5, 1);
    connect(command12, &QPushButton::clicked, this, [this] { Command12_Click(); });
    raster->addWidget(frame21, 1, 2);

    raster->setRowStretch(0, 1);
    raster->setColumnStretch(0, 3);
    raster->setColumnStretch(1, 3);
    raster->setColumnStretch(2, 4);
    return seite;
}

// ---------------------------------------------------------------- tab "Nebenleistungen"

QWidget* Zavevoz_Grundeinstellungen::baueNebenleistungen() {
    using namespace grundeinstellungen;
    auto* seite = new QWidget(this);
    auto* spalte = new QVBoxLayout(seite);
    auto* frame3 = rahmen(QStringLiteral("Frame3"),
                          QStringLiteral("Post, Porto, Versand, Versicherung, Verpackung ..."), seite);
    auto* f3 = new QGridLayout(frame3);
    f3->addWidget(baueListe(ListeNebenleistungen, "ListView2", QStringLiteral("Nebenleistungen")), 0, 0, 1,
                  4);
    text10_ = textfeld(QStringLiteral("Text10"), frame3);
    text9_ = textfeld(QStringLiteral("Text9"), frame3);
    text7_ = textfeld(QStringLiteral("Text7"), frame3);
    text7_->setAlignment(Qt::AlignRight);
    SetzeZahlbereich(text7_, Nebenleistungspreisbereich());
    // An editable drop-down for the VAT rate of the chosen service, limited to Steuersatzbereich.
    // Unlike the other boxes, it reacts both to a pick from its list and to typing.
    combo1_ = new Kombinationsfeld(frame3);
    combo1_->setObjectName(QStringLiteral("Combo1"));
    SetzeZahlbereich(combo1_, Steuersatzbereich());
    f3->addWidget(beschriftung(QStringLiteral("Bezeichnung"), text10_, frame3), 1, 0);
    f3->addWidget(beschriftung(QStringLiteral("Kürzel"), text9_, frame3), 1, 1);
    f3->addWidget(beschriftung(QStringLiteral("Preis (netto)"), text7_, frame3), 1, 2);
    f3->addWidget(beschriftung(QStringLiteral("Steuer (%)"), combo1_, frame3), 1, 3);
    f3->addWidget(text10_, 2, 0);
    f3->addWidget(text9_, 2, 1);
    f3->addWidget(text7_, 2, 2);
    f3->addWidget(combo1_, 2, 3);
    f3->setColumnStretch(0, 6);
    f3->setColumnStretch(1, 2);
    f3->setColumnStretch(2, 2);
    f3->setColumnStretch(3, 2);
    f3->setRowStretch(0, 1);
    connect(text10_, &QLineEdit::textEdited, this, [this] { Text10_KeyUp(); });
    connect(text9_, &QLineEdit::textEdited, this, [this] { Text9_KeyUp(); });
    connect(text7_, &QLineEdit::textEdited, this, [this] { Text7_KeyUp(); });
    // A refused or emptied price box shows the chosen service's stored price again, formatted
    // through eingabe.
    ZeigeGespeichertBeimVerlassen(text7_, [this] {
        return eingabe(
            std::as_const(zustand().GeladeneNebenleistungen)[listen_[ListeNebenleistungen].gewaehlt].preis);
    });
    // geklickt is a pick from the drop list; bearbeitet is typing. They go to separate handlers
    // because a half-typed rate needs the extra checks of Combo1_KeyUp.
    connect(combo1_, &Kombinationsfeld::geklickt, this, [this] { Combo1_Click(); });
    connect(combo1_, &Kombinationsfeld::bearbeitet, this, [this] { Combo1_KeyUp(); });
    // Left with a text that is not the stored rate: told when it is no rate, and the box shows the rate.
    connect(combo1_->lineEdit(), &QLineEdit::editingFinished, this, [this] { Combo1_Verlassen(); });
    spalte->addWidget(frame3);
    return seite;
}

// ---------------------------------------------------------------- tab "Zahlungsbedingungen"

QWidget* Zavevoz_Grundeinstellungen::baueZahlungsbedingungen() {
    using namespace grundeinstellungen;
    auto* seite = new QWidget(this);
    auto* spalte = new QVBoxLayout(seite);
    auto* frame4 = rahmen(QStringLiteral("Frame4"), QStringLiteral("Zahlungsbedingungen"), seite);
    auto* f4 = new QGridLayout(frame4);
    f4->addWidget(baueListe(ListeZahlungsbedingungen, "ListView3", QStringLiteral("Zahlungsbedingungen")), 0,
                  0, 1, 4);
    text6_ = textfeld(QStringLiteral("Text6"), frame4);
    text11_ = textfeld(QStringLiteral("Text11"), frame4);
    text14_ = textfeld(QStringLiteral("Text14"), frame4);
    text12_ = textfeld(QStringLiteral("Text12"), frame4);
    text13_ = textfeld(QStringLiteral("Text13"), frame4);
    // Discount as a percentage, 0 to 100.
    SetzeZahlbereich(text14_, Prozentbereich());
    // 32767 is the largest qint16, the type Text12_KeyUp and Text13_KeyUp cast the days to.
    SetzeZahlbereich(text12_, Ganzzahlbereich(0, 32767));
    SetzeZahlbereich(text13_, Ganzzahlbereich(0, 32767));
    for (QLineEdit* t : {text14_, text12_, text13_}) t->setAlignment(Qt::AlignRight);
    // An emptied box, or one left with a text that stays no number, shows the stored value again.
    const auto bedingung = [this]() -> const ZahlungsbedingungSatz& {
        return std::as_const(
            zustand().GeladeneZahlungsbedingungen)[listen_[ListeZahlungsbedingungen].gewaehlt];
    };
    // Each number box gets its own recovery text from the chosen payment term: the discount
    // through eingabe, the two day counts as plain integers.
    ZeigeGespeichertBeimVerlassen(text14_, [bedingung] { return eingabe(bedingung().skonto); });
    ZeigeGespeichertBeimVerlassen(text12_, [bedingung] { return QString::number(bedingung().skontotage); });
    ZeigeGespeichertBeimVerlassen(text13_, [bedingung] { return QString::number(bedingung().nettotage); });
    f4->addWidget(beschriftung(QStringLiteral("Kurzbezeichnung"), text6_, frame4), 1, 0);
    f4->addWidget(beschriftung(QStringLiteral("Skonto (%)"), text14_, frame4), 1, 1);
    f4->addWidget(beschriftung(QStringLiteral("Skontotage"), text12_, frame4), 1, 2);
    f4->addWidget(beschriftung(QStringLiteral("Nettotage"), text13_, frame4), 1, 3);
    f4->addWidget(text6_, 2, 0);
    f4->addWidget(text14_, 2, 1);
    f4->addWidget(text12_, 2, 2);
    f4->addWidget(text13_, 2, 3);
    f4->addWidget(beschriftung(QStringLiteral("Auf dem Deduziz angedruckter Text"), text11_, frame4), 3, 0, 1,
                  4);
    // The printed text takes a full row. The list shows it on one line; zeileGewaehlt fills it
    // from the record instead of the list.
    f4->addWidget(text11_, 4, 0, 1, 4);
    f4->setColumnStretch(0, 6);
    for (int s = 1; s <= 3; ++s) f4->setColumnStretch(s, 2);
    f4->setRowStretch(0, 1);
    connect(text6_, &QLineEdit::textEdited, this, [this] { Text6_KeyUp(); });
    connect(text11_, &QLineEdit::textEdited, this, [this] { Text11_KeyUp(); });
    connect(text14_, &QLineEdit::textEdited, this, [this] { Text14_KeyUp(); });
    connect(text12_, &QLineEdit::textEdited, this, [this] { Text12_KeyUp(); });
    connect(text13_, &QLineEdit::textEdited, this, [this] { Text13_KeyUp(); });
    spalte->addWidget(frame4, 1);

    auto* frame20 = rahmen(
        QStringLiteral("Frame20"),
        QStringLiteral("Informationen für PayPal Zahlungen per automatischem Email-Versand (L)"), seite);
    auto* f20 = new QGridLayout(frame20);
    // PayPal recipient and return address have no KeyUp handler. einstellungswerte and
    // Command1_Click read them straight from the boxes when saving.
    text32_ = textfeld(QStringLiteral("Text32"), frame20);
    text33_ = textfeld(QStringLiteral("Text33"), frame20);
    // Placeholders only show in an empty box and are never saved.
    text32_->setPlaceholderText(QStringLiteral("zahlungen@firma.at"));
    text33_->setPlaceholderText(QStringLiteral("https://www.firma.at/danke"));
    auto* l33 = beschriftung(
        QStringLiteral(
            "Nach der erfolgten oder abgebrochenen Zahlung soll folgende Adresse aufgerufen werden:"),
        text33_, frame20);
    l33->setWordWrap(true);
    f20->addWidget(beschriftung(QStringLiteral("PayPal Email (Zahlungsempfänger):"), text32_, frame20), 0, 0);
    f20->addWidget(text32_, 0, 1);
    f20->addWidget(l33, 1, 0);
    f20->addWidget(text33_, 1, 1);
    f20->setColumnStretch(0, 2);
    f20->setColumnStretch(1, 3);
    spalte->addWidget(frame20);
    return seite;
}

// ---------------------------------------------------------------- tab "Textbausteine"

QWidget* Zavevoz_Grundeinstellungen::baueTextbausteine() {
    using namespace grundeinstellungen;
    auto* seite = new QWidget(this);
    auto* spalte = new QVBoxLayout(seite);
    auto* frame5 = rahmen(QStringLiteral("Frame5"), QStringLiteral("Textbausteine"), seite);
    auto* f5 = new QGridLayout(frame5);
    f5->addWidget(baueListe(ListeTextbausteine, "ListView4", QStringLiteral("Textbausteine")), 0, 0, 1, 3);
    text19_ = textfeld(QStringLiteral("Text19"), frame5);
    richTextBox1_ = new QPlainTextEdit(frame5);
    richTextBox1_->setObjectName(QStringLiteral("RichTextBox1"));
    // Tab moves the focus instead of inserting a tab character, so the keyboard can leave the box.
    richTextBox1_->setTabChangesFocus(true);
    // The height is given in twips and converted to pixels, like the window's other designed
    // sizes.
    richTextBox1_->setFixedHeight(TwipsZuPixel(1300));
    auto* l19 = beschriftung(QStringLiteral("Kurzbezeichnung"), text19_, frame5);
    auto* lText = beschriftung(QStringLiteral("Text"), richTextBox1_, frame5);
    f5->addWidget(l19, 1, 0);
    f5->addWidget(text19_, 1, 1, 1, 2);
    f5->addWidget(lText, 2, 0, Qt::AlignTop);
    f5->addWidget(richTextBox1_, 2, 1, 1, 2);
    // The two buttons copy the chosen block's text into the default header or closing text below;
    // see Command2_Click and Command4_Click.
    auto* command2 = knopf(QStringLiteral("Command2"), QStringLiteral("als Header verwenden"), frame5);
    auto* command4 = knopf(QStringLiteral("Command4"), QStringLiteral("als Schlusstext"), frame5);
    auto* knoepfe = new QHBoxLayout();
    knoepfe->addWidget(command2);
    knoepfe->addWidget(command4);
    auto* label19 =
        hinweis(QStringLiteral("Textbausteine, deren Kurzbezeichnung mit \"AL_\" beginnt, werden bei "
                               "Auslandslieferungen als Zusatztext angeboten (z. B. steuerfreie "
                               "IG-Lieferung / Ausfuhrlieferung)."),
                frame5);
    label19->setObjectName(QStringLiteral("Label19"));
    knoepfe->addWidget(label19, 1);
    f5->addLayout(knoepfe, 3, 1, 1, 2);
    f5->setColumnStretch(2, 1);
    f5->setRowStretch(0, 1);
    connect(text19_, &QLineEdit::textEdited, this, [this] { Text19_KeyUp(); });
    // Unlike textEdited, textChanged also fires on setPlainText and clear. This is why
    // RichTextBox1_Change checks laedt_.
    connect(richTextBox1_, &QPlainTextEdit::textChanged, this, [this] { RichTextBox1_Change(); });
    connect(command2, &QPushButton::clicked, this, [this] { Command2_Click(); });
    connect(command4, &QPushButton::clicked, this, [this] { Command4_Click(); });
    spalte->addWidget(frame5, 1);

    auto* frame6 =
        rahmen(QStringLiteral("Frame6"), QStringLiteral("Standardtextvorgaben bei neuem Deduziz"), seite);
    auto* f6 = new QGridLayout(frame6);
    text15_ = new QPlainTextEdit(frame6);
    text15_->setObjectName(QStringLiteral("Text15"));
    text16_ = new QPlainTextEdit(frame6);
    text16_->setObjectName(QStringLiteral("Text16"));
    // Defaults for a new document's header and closing text.
    for (QPlainTextEdit* t : {text15_, text16_}) {
        t->setTabChangesFocus(true);
        t->setFixedHeight(TwipsZuPixel(1150));
    }
    f6->addWidget(beschriftung(QStringLiteral("Zavevozsbeschreibung (Header)"), text15_, frame6), 0, 0);
    f6->addWidget(beschriftung(QStringLiteral("Schlusstexte"), text16_, frame6), 0, 1);
    f6->addWidget(text15_, 1, 0);
    f6->addWidget(text16_, 1, 1);
    // Every change, typed or set, goes straight into memory. Form_Load's setPlainText only writes
    // back the same value, while Command2_Click and Command4_Click update memory through this
    // connection.
    connect(text15_, &QPlainTextEdit::textChanged, this,
            [this] { zustand().StandardKopftext = text15_->toPlainText(); });
    connect(text16_, &QPlainTextEdit::textChanged, this,
            [this] { zustand().StandardFusstext = text16_->toPlainText(); });
    spalte->addWidget(frame6);
    return seite;
}

// ---------------------------------------------------------------- opening

void Zavevoz_Grundeinstellungen::showEvent(QShowEvent* ereignis) {
    // Spontaneous show events come from the window system, for example when the window is restored
    // from minimized. Only a show by the program reloads, so un-minimizing keeps typed edits.
    if (!ereignis->spontaneous()) Form_Load();
    QDialog::showEvent(ereignis);
}

void Zavevoz_Grundeinstellungen::Form_Load() {
    Programmzustand& z = zustand();
    // Set for the whole load. List reloads and selections then do not fill the edit boxes, and the
    // text-block handler does not write into memory.
    laedt_ = true;
    reiter_->setCurrentIndex(0);

    // Loads the free-field names into memory, then shows them in the boxes.
    LadeFreifeldNamen();
    ZeigeFreifeldNamen();
    text34_->setText(startup::liesEinstellung(QStringLiteral("KassenLadenComPort")));
    // Defaults first; a non-empty stored MWST1, MWST2 or MWST3 replaces them. For example, k = 2
    // reads "MWST2" into mwst[1], combo4_, the reduced rate in pruefeEingaben.
    combo5_->setzeText(QStringLiteral("0,00"));
    combo4_->setzeText(QStringLiteral("10,00"));
    combo3_->setzeText(QStringLiteral("20,00"));
    const std::array<Kombinationsfeld*, 3> mwst = {combo5_, combo4_, combo3_};
    for (int k = 1; k <= 3; ++k) {
        const QString satz = startup::liesEinstellung(QStringLiteral("MWST") + QString::number(k));
        if (!satz.isEmpty()) mwst[std::size_t(k - 1)]->setzeText(satz);
    }
    // Box i shows PreisgruppenNamen[i + 1].
    for (int i = 0; i < 4; ++i) text22_[std::size_t(i)]->setText(z.PreisgruppenNamen[std::size_t(i + 1)]);

    // The window starts from the stored state; a file that cannot be read leaves what is in memory.
    try {
        LadeGlobaleDaten();
    } catch (const datenbank::Fehler& f) {
        MeldeDatenbankfehler(f);
    }

    // The PayPal values are read from the settings into memory and into the boxes, so both start
    // out equal.
    z.PayPalEmail = startup::liesEinstellung(QStringLiteral("PayPalEmail"));
    text32_->setText(z.PayPalEmail);
    z.PayPalBackLink = startup::liesEinstellung(QStringLiteral("PayPalBackLink"));
    text33_->setText(z.PayPalBackLink);

    LadeOptionen();

    text5_->setText(QString::number(z.NummernkreisKunden));
    text4_->setText(QString::number(z.NummernkreisArtikel));
    // The choices offered for a service's rate. The box can still take any rate inside
    // Steuersatzbereich.
    combo1_->clear();
    combo1_->addItems(
        {QStringLiteral("20,00"), QStringLiteral("10,00"), QStringLiteral("19,00"), QStringLiteral("7,00")});
    combo1_->setzeText(QStringLiteral("20,00"));
    // Set before the reloads: zeigeListe re-selects only a non-zero id, so all four lists open
    // with no row chosen.
    for (Listenstand& l : listen_) l.gewaehlt = 0;
    NKListReload();
    NebenLeistungenListReload();
    ZahlungsBedingungenListReload();
    TextBausteineListReload();
    // The text-block list is not in this loop; its boxes are disabled just below.
    for (Liste l : {ListeNummernkreise, ListeNebenleistungen, ListeZahlungsbedingungen}) sperreBearbeitung(l);
    // clear() emits no textEdited, so the records in memory keep their values.
    for (QLineEdit* t : {text8_, text1_, text2_, text3_, text10_, text9_, text7_, text6_, text11_, text14_,
                         text12_, text13_, text19_})
        t->clear();
    combo1_->setzeText(QStringLiteral("20,00"));
    text8_->setEnabled(false);
    text19_->setEnabled(false);
    richTextBox1_->clear();
    richTextBox1_->setEnabled(false);

    for (int i = 0; i < 6; ++i) text17_[std::size_t(i)]->setText(z.BearbeiterNamen[std::size_t(i)]);
    // A clerk chosen at the last opening but not saved is dropped. zeigeBenutzer then presses the
    // button whose name equals the stored GlobalUser.
    benutzerFeld_.reset();
    zeigeBenutzer();
    text15_->setPlainText(z.StandardKopftext);
    text16_->setPlainText(z.StandardFusstext);

    LadeLager();
    LadeQuicklinks();
    LadeEmailkonto();
    LadeMeldungsschalter();

    text20_->clear();
    command7_->setEnabled(false);
    command8_->setEnabled(false);
    // From here on, selections and typing change memory again.
    laedt_ = false;
    // The stored state, which every way out but "Speichern" puts back.
    geoeffnet_.vergiss();
    // Must come after every box is filled. The snapshot, the loaded account and the settings
    // baseline all describe the state this opening began with.
    MerkeGrundeinstellungen(geoeffnet_);
    kontoGeladen_ = z.Emailkonto;
    // The baseline Command1_Click compares against, so only settings changed in this window are
    // written.
    einstellungenGeladen_ = einstellungswerte();
}

// The name–value pairs of the window's settings, read from the boxes. Form_Load takes them as the
// baseline and Command1_Click as the new values. A blank or whitespace-only caption becomes its
// default: box 2 left empty gives Kundengruppe2 = "Händlerpreis". A non-blank caption is kept
// untrimmed.
Einstellungsgruppe Zavevoz_Grundeinstellungen::einstellungswerte() const {
    Einstellungsgruppe werte;
    for (std::size_t i = 1; i <= 4; ++i) {
        const QString name = text22_[i - 1]->text();
        werte.append({QStringLiteral("Kundengruppe") + QString::number(i),
                      name.trimmed().isEmpty() ? standardPreisgruppen[i - 1] : name});
    }
    const std::array<Kombinationsfeld*, 3> mwst = {combo5_, combo4_, combo3_};
    for (std::size_t k = 1; k <= 3; ++k)
        werte.append({QStringLiteral("MWST") + QString::number(k), mwst[k - 1]->text()});
    // Passed through MaxlistText here and in Command1_Click's box update, so the baseline and the
    // save compare the same form of the text.
    werte.append({QStringLiteral("maxlist"), MaxlistText(maxlist_->text())});
    werte.append({QStringLiteral("PayPalEmail"), text32_->text()});
    werte.append({QStringLiteral("PayPalBackLink"), text33_->text()});
    werte.append({QStringLiteral("WaehrungsSymbol"), waehrung_->text()});
    // Present only after a clerk button was clicked in this opening. Form_Load resets
    // benutzerFeld_, so the baseline never holds GlobalUser, and a save writes it only when a
    // clerk was chosen.
    if (benutzerFeld_)
        werte.append({QStringLiteral("GlobalUser"), text17_[std::size_t(*benutzerFeld_)]->text()});
    return werte;
}

// ---------------------------------------------------------------- lists

void Zavevoz_Grundeinstellungen::zeigeListe(Liste liste, Listenzeilen zeilen) {
    // Replaces a list's rows: row r shows the record whose id is ids[r].
    Listenstand& l = listen_[std::size_t(liste)];
    // The previous value is restored rather than cleared. During Form_Load laedt_ must stay set
    // after each reload; during typing it must be cleared again.
    const bool vorher = laedt_;
    laedt_ = true;
    l.ids = std::move(zeilen.ids);
    l.feld->setzeInhalt(std::move(zeilen.inhalt));
    // The row being edited stays selected.
    for (int r = 0; r < int(l.ids.size()); ++r)
        if (l.gewaehlt != 0 && l.ids[std::size_t(r)] == l.gewaehlt) l.feld->waehleZeile(r);
    laedt_ = vorher;
}

// Rebuilds the rows from the records in memory, so a typed prefix, counter or suffix shows in the
// list at once.
void Zavevoz_Grundeinstellungen::NKListReload() {
    zeigeListe(ListeNummernkreise, Nummernkreiszeilen());
}

// Rebuilds the services list from memory after a change to name, short code, price or rate.
void Zavevoz_Grundeinstellungen::NebenLeistungenListReload() {
    zeigeListe(ListeNebenleistungen, Nebenleistungszeilen());
}

// Rebuilds the payment terms list from memory after each typed change.
void Zavevoz_Grundeinstellungen::ZahlungsBedingungenListReload() {
    zeigeListe(ListeZahlungsbedingungen, Zahlungsbedingungszeilen());
}

// Rebuilds the text-block list from memory after a change to a name or text.
void Zavevoz_Grundeinstellungen::TextBausteineListReload() {
    zeigeListe(ListeTextbausteine, Textbausteinzeilen());
}

// Disables the edit boxes of one list without clearing them. The text-block case does nothing;
// Form_Load and zeileGewaehlt disable those boxes themselves.
void Zavevoz_Grundeinstellungen::sperreBearbeitung(Liste liste) {
    switch (liste) {
        case ListeNummernkreise:
            for (QLineEdit* t : {text1_, text2_, text3_, text8_}) t->setEnabled(false);
            break;
        case ListeNebenleistungen:
            for (QWidget* t : std::initializer_list<QWidget*>{text10_, text9_, text7_, combo1_})
                t->setEnabled(false);
            break;
        case ListeZahlungsbedingungen:
            for (QLineEdit* t : {text6_, text11_, text14_, text12_, text13_}) t->setEnabled(false);
            break;
        case ListeTextbausteine:
            break;
    }
}

void Zavevoz_Grundeinstellungen::SSTab1_Click() {
    // The fields of the number ranges, services and payment terms wait for a row to be clicked again, and
    // no row of their lists shows chosen meanwhile; the text-block fields stay as they are.
    for (Liste l : {ListeNummernkreise, ListeNebenleistungen, ListeZahlungsbedingungen}) {
        // No row shows chosen, and gewaehlt 0 makes every KeyUp handler of these lists return at
        // once. The boxes keep their last texts but are disabled.
        Listenwahl::von(listen_[std::size_t(l)].feld)->waehle(-1);
        listen_[std::size_t(l)].gewaehlt = 0;
        sperreBearbeitung(l);
    }
}

// Called for a click with fokus true, and for a choice by keys with fokus false. A row outside the
// ids, such as -1 for a removed mark, disables the boxes.
void Zavevoz_Grundeinstellungen::zeileGewaehlt(Liste liste, int zeile, bool fokus) {
    Listenstand& l = listen_[std::size_t(liste)];
    if (zeile < 0 || zeile >= int(l.ids.size())) {
        // No row chosen (its mark taken away): the fields edit nothing.
        l.gewaehlt = 0;
        sperreBearbeitung(liste);
        if (liste == ListeTextbausteine)
            for (QWidget* t : std::initializer_list<QWidget*>{text19_, richTextBox1_}) t->setEnabled(false);
        return;
    }
    // Row to record: the id, not the row number, addresses the record, because reloads can change
    // row positions.
    const int id = l.ids[std::size_t(zeile)];
    // The chosen record's id is also put into the shared program state.
    zustand().GewaehlterListenindex = id;
    l.gewaehlt = id;
    const Listenfeld* feld = l.feld;
    const auto spalte = [&](int s) { return feld->text(zeile, s); };
    QLineEdit* erstes = nullptr;
    // Set while filling. The QLineEdit handlers are on textEdited and stay silent anyway;
    // RichTextBox1_Change listens to textChanged and would otherwise write the block back.
    laedt_ = true;
    switch (liste) {
        case ListeNummernkreise:
            for (QLineEdit* t : {text1_, text2_, text3_}) t->setEnabled(true);
            text8_->setEnabled(false);
            // Columns 1 to 4 of the row as the list shows them fill the boxes.
            text8_->setText(spalte(1));
            text1_->setText(spalte(2));
            text2_->setText(spalte(3));
            text3_->setText(spalte(4));
            erstes = text1_;
            break;
        case ListeNebenleistungen: {
            for (QWidget* t : std::initializer_list<QWidget*>{text10_, text9_, text7_, combo1_})
                t->setEnabled(true);
            text10_->setText(spalte(1));
            text9_->setText(spalte(2));
            text7_->setText(spalte(3));
            // The rate comes from the record, not the list. A rate stored as a word shows as that
            // word, which Combo1_Verlassen then leaves alone.
            combo1_->setzeText(std::as_const(zustand().GeladeneNebenleistungen)[id].steuer.alsText());
            erstes = text10_;
            break;
        }
        case ListeZahlungsbedingungen:
            for (QLineEdit* t : {text6_, text11_, text14_, text12_, text13_}) t->setEnabled(true);
            text6_->setText(spalte(1));
            // The printed text whole, line breaks included (the list shows it on one line).
            text11_->setText(std::as_const(zustand().GeladeneZahlungsbedingungen)[id].text);
            text14_->setText(spalte(3));
            text12_->setText(spalte(4));
            text13_->setText(spalte(5));
            erstes = text6_;
            break;
        case ListeTextbausteine: {
            text19_->setEnabled(true);
            richTextBox1_->setEnabled(true);
            const TextbausteinSatz& t = std::as_const(zustand().GeladeneTextbausteine)[id];
            text19_->setText(t.bezeichnung);
            richTextBox1_->setPlainText(t.text);
            erstes = text19_;
            break;
        }
    }
    laedt_ = false;
    // Only a click moves the focus. The caret goes to the end of the first box, so typing appends.
    if (fokus && erstes) {
        erstes->setFocus(Qt::MouseFocusReason);
        erstes->setCursorPosition(int(erstes->text().size()));
    }
}

// ---------------------------------------------------------------- number ranges, clerks, captions

void Zavevoz_Grundeinstellungen::Text1_KeyUp() {
    // Nothing chosen means there is no record to change.
    if (listen_[ListeNummernkreise].gewaehlt == 0) return;
    // The box is rewritten only when cleaning changed the text, so ordinary typing is left as
    // typed. Memory always gets the cleaned text.
    const QString sauber = BereinigeNummernteil(text1_->text());
    if (sauber != text1_->text()) grundeinstellungen::setzeText(text1_, sauber);
    zustand().GeladeneNummernkreise[listen_[ListeNummernkreise].gewaehlt].prefix = sauber;
    NKListReload();
}

void Zavevoz_Grundeinstellungen::Text3_KeyUp() {
    if (listen_[ListeNummernkreise].gewaehlt == 0) return;
    const QString sauber = BereinigeNummernteil(text3_->text());
    if (sauber != text3_->text()) grundeinstellungen::setzeText(text3_, sauber);
    zustand().GeladeneNummernkreise[listen_[ListeNummernkreise].gewaehlt].suffix = sauber;
    NKListReload();
}

// Text2_KeyUp: with row 5 chosen and "120" typed, record 5's counter becomes 120. Text refused by
// the box's range leaves the counter as it was and restores its text.
void Zavevoz_Grundeinstellungen::Text2_KeyUp() {
    if (listen_[ListeNummernkreise].gewaehlt == 0) return;
    NummernkreisSatz& n = zustand().GeladeneNummernkreise[listen_[ListeNummernkreise].gewaehlt];
    // A whole counter: "202600012,6" is named with what the box takes, never stored as another number.
    if (const std::optional<double> wert = NimmZahlfeldEingabe(text2_, QString::number(n.nummer)))
        n.nummer = qint32(*wert);
    NKListReload();
}

void Zavevoz_Grundeinstellungen::Text5_KeyUp() {
    qint32& n = zustand().NummernkreisKunden;
    // Same handling for the customer counter, which belongs to no list row.
    if (const std::optional<double> wert = NimmZahlfeldEingabe(text5_, QString::number(n))) n = qint32(*wert);
}

void Zavevoz_Grundeinstellungen::Text4_KeyUp() {
    qint32& n = zustand().NummernkreisArtikel;
    if (const std::optional<double> wert = NimmZahlfeldEingabe(text4_, QString::number(n))) n = qint32(*wert);
}

// Copies all six boxes into memory. uebernimmFokusfelder also calls it, so a name still being
// typed is saved.
void Zavevoz_Grundeinstellungen::Text17_LostFocus() {
    for (std::size_t i = 0; i < 6; ++i) zustand().BearbeiterNamen[i] = text17_[i]->text();
}

// The clerk of that box becomes this workstation's user with "Speichern" (with the clerks' names), in force
// at once from then; a way out without saving keeps the stored user.
void Zavevoz_Grundeinstellungen::Command5_Click(int i) {
    // Only remembered here. Command1_Click writes the user when benutzerFeld_ is set, and
    // einstellungswerte includes it.
    benutzerFeld_ = i;
    zeigeBenutzer();
}

// The button of the clerk chosen as this workstation's user stays pressed: the one chosen in the window, else
// the one whose name is the stored user.
void Zavevoz_Grundeinstellungen::zeigeBenutzer() {
    // The stored user is read again on each call. If two boxes hold the same name as the stored
    // user and no clerk was clicked, both buttons show pressed; an empty stored user presses none.
    const QString benutzer = startup::liesEinstellung(QStringLiteral("GlobalUser"));
    for (std::size_t i = 0; i < 6; ++i) {
        const bool aktiv =
            benutzerFeld_ ? *benutzerFeld_ == int(i) : !benutzer.isEmpty() && text17_[i]->text() == benutzer;
        command5_[i]->setChecked(aktiv);
        command5_[i]->setText(aktiv ? QStringLiteral("✓ Benutzer") : QStringLiteral("Benutzer"));
    }
}

// Changes only the boxes. PreisgruppenNamen follows on "Speichern".
void Zavevoz_Grundeinstellungen::Command10_Click() {
    for (std::size_t i = 0; i < 4; ++i) text22_[i]->setText(standardPreisgruppen[i]);
    // Stored by "Speichern": a change a close asks for.
    Schliessregel::von(this)->geaendert();
}

void Zavevoz_Grundeinstellungen::ZeigeFreifeldNamen() {
    for (std::size_t i = 1; i <= 8; ++i) freifeld_[i]->setText(zustand().FreifeldNamen[i]);
}

// Unlike the price captions, the free-field defaults go into memory and are stored at once. The
// boxes are refreshed from memory whether the store succeeded or not.
void Zavevoz_Grundeinstellungen::Command12_Click() {
    for (int i = 1; i <= 8; ++i)
        zustand().FreifeldNamen[std::size_t(i)] = QStringLiteral("Freifeld %1").arg(i);
    try {
        SpeichereFreifeldNamen();
    } catch (const std::exception& e) {
        meldeFehler(e);
    }
    ZeigeFreifeldNamen();
}

// ---------------------------------------------------------------- secondary services

void Zavevoz_Grundeinstellungen::Text10_KeyUp() {
    // Each typed change goes straight into the chosen service and into the list.
    if (listen_[ListeNebenleistungen].gewaehlt == 0) return;
    zustand().GeladeneNebenleistungen[listen_[ListeNebenleistungen].gewaehlt].bezeichnung = text10_->text();
    NebenLeistungenListReload();
}

void Zavevoz_Grundeinstellungen::Text9_KeyUp() {
    if (listen_[ListeNebenleistungen].gewaehlt == 0) return;
    zustand().GeladeneNebenleistungen[listen_[ListeNebenleistungen].gewaehlt].kuerzel = text9_->text();
    NebenLeistungenListReload();
}

void Zavevoz_Grundeinstellungen::Text7_KeyUp() {
    if (listen_[ListeNebenleistungen].gewaehlt == 0) return;
    NebenleistungSatz& n = zustand().GeladeneNebenleistungen[listen_[ListeNebenleistungen].gewaehlt];
    // A price the box refuses leaves the record unchanged, and the box shows the stored price
    // again.
    if (const std::optional<double> wert = NimmZahlfeldEingabe(text7_, eingabe(n.preis))) n.preis = *wert;
    NebenLeistungenListReload();
}

// A pick from the drop list is stored only if ZahlfeldWert accepts it; the list is rebuilt either
// way.
void Zavevoz_Grundeinstellungen::Combo1_Click() {
    if (listen_[ListeNebenleistungen].gewaehlt == 0) return;
    if (const std::optional<double> wert = ZahlfeldWert(combo1_))
        zustand().GeladeneNebenleistungen[listen_[ListeNebenleistungen].gewaehlt].steuer = *wert;
    NebenLeistungenListReload();
}

// Three outcomes. A valid rate is stored. A finished number outside the range, or text that cannot
// become a rate, is reset and reported. Anything else, text still on its way to a rate, stays in
// the box without being stored.
void Zavevoz_Grundeinstellungen::Combo1_KeyUp() {
    if (listen_[ListeNebenleistungen].gewaehlt == 0) return;
    NebenleistungSatz& n = zustand().GeladeneNebenleistungen[listen_[ListeNebenleistungen].gewaehlt];
    const QString getippt = combo1_->text();
    if (const std::optional<double> wert = ZahlfeldWert(combo1_)) {
        n.steuer = *wert;
    } else if (DeutscheZahl(getippt) || !KannZahlWerden(getippt)) {
        // A rate outside 0 to 100, or a text that cannot become a rate by typing on: named with what the box
        // takes; the box shows the stored rate again.
        combo1_->setzeText(eingabe(n.steuer));
        // After the reset the caret goes to the end, so the user types on from the restored rate.
        combo1_->lineEdit()->setCursorPosition(int(combo1_->text().size()));
        MeldeZahlfeld(combo1_, getippt);
    }
    NebenLeistungenListReload();
}

// Runs when the rate box loses the focus or Return is pressed.
void Zavevoz_Grundeinstellungen::Combo1_Verlassen() {
    // Only a box the user edited (the program's texts stand as they are); an emptied one shows the rate.
    if (listen_[ListeNebenleistungen].gewaehlt == 0 || !combo1_->lineEdit()->isModified()) return;
    // Cleared first, so a second editingFinished for the same edit finds the box unmodified and
    // reports nothing twice.
    combo1_->lineEdit()->setModified(false);
    // A rate stored as a word stays while the box shows it.
    const GespeicherteZahl steuer =
        std::as_const(zustand().GeladeneNebenleistungen)[listen_[ListeNebenleistungen].gewaehlt].steuer;
    const QString getippt = combo1_->text();
    // Matching the stored value ends here. With a stored 20, typing "20,00" gives the same number,
    // so nothing happens. A word must match as text, and text that gives no number never equals a
    // stored number.
    if (steuer.istWort() ? getippt == steuer.wort() : ZahlfeldWert(combo1_) == steuer.zahl()) return;
    combo1_->setzeText(eingabe(steuer));
    // An emptied box just shows the rate again; only real text is reported.
    if (!getippt.trimmed().isEmpty()) MeldeZahlfeld(combo1_, getippt);
}

// ---------------------------------------------------------------- payment terms

void Zavevoz_Grundeinstellungen::Text6_KeyUp() {
    // Name of the chosen payment term, copied on each keystroke.
    if (listen_[ListeZahlungsbedingungen].gewaehlt == 0) return;
    zustand().GeladeneZahlungsbedingungen[listen_[ListeZahlungsbedingungen].gewaehlt].bezeichnung =
        text6_->text();
    ZahlungsBedingungenListReload();
}

void Zavevoz_Grundeinstellungen::Text11_KeyUp() {
    if (listen_[ListeZahlungsbedingungen].gewaehlt == 0) return;
    // The printed text of the chosen term, copied as typed.
    zustand().GeladeneZahlungsbedingungen[listen_[ListeZahlungsbedingungen].gewaehlt].text = text11_->text();
    ZahlungsBedingungenListReload();
}

void Zavevoz_Grundeinstellungen::Text14_KeyUp() {
    if (listen_[ListeZahlungsbedingungen].gewaehlt == 0) return;
    ZahlungsbedingungSatz& b =
        zustand().GeladeneZahlungsbedingungen[listen_[ListeZahlungsbedingungen].gewaehlt];
    // 0 to 100 %: anything else is named with what the box takes, and the box shows the stored discount.
    if (const std::optional<double> wert = NimmZahlfeldEingabe(text14_, eingabe(b.skonto))) b.skonto = *wert;
    ZahlungsBedingungenListReload();
}

void Zavevoz_Grundeinstellungen::Text12_KeyUp() {
    if (listen_[ListeZahlungsbedingungen].gewaehlt == 0) return;
    ZahlungsbedingungSatz& b =
        zustand().GeladeneZahlungsbedingungen[listen_[ListeZahlungsbedingungen].gewaehlt];
    // Whole days 0 to 32767: half a day or a number beyond is named, never stored as another.
    if (const std::optional<double> wert = NimmZahlfeldEingabe(text12_, QString::number(b.skontotage)))
        b.skontotage = qint16(*wert);
    ZahlungsBedingungenListReload();
}

void Zavevoz_Grundeinstellungen::Text13_KeyUp() {
    if (listen_[ListeZahlungsbedingungen].gewaehlt == 0) return;
    ZahlungsbedingungSatz& b =
        zustand().GeladeneZahlungsbedingungen[listen_[ListeZahlungsbedingungen].gewaehlt];
    // Net days, handled like the discount days.
    if (const std::optional<double> wert = NimmZahlfeldEingabe(text13_, QString::number(b.nettotage)))
        b.nettotage = qint16(*wert);
    ZahlungsBedingungenListReload();
}

// ---------------------------------------------------------------- text blocks

void Zavevoz_Grundeinstellungen::Text19_KeyUp() {
    // Name of the chosen text block; "AL_" at its start decides where the block is offered, as the
    // hint on this tab says.
    if (listen_[ListeTextbausteine].gewaehlt == 0) return;
    zustand().GeladeneTextbausteine[listen_[ListeTextbausteine].gewaehlt].bezeichnung = text19_->text();
    TextBausteineListReload();
}

void Zavevoz_Grundeinstellungen::RichTextBox1_Change() {
    // The laedt_ check skips the setPlainText in zeileGewaehlt and the clear in Form_Load, which
    // would otherwise write into a record.
    if (laedt_ || listen_[ListeTextbausteine].gewaehlt == 0) return;
    zustand().GeladeneTextbausteine[listen_[ListeTextbausteine].gewaehlt].text = richTextBox1_->toPlainText();
    TextBausteineListReload();
}

void Zavevoz_Grundeinstellungen::Command2_Click() {
    // Through the box's textChanged connection, StandardKopftext in memory changes at once. The
    // call below makes a close ask about it.
    text15_->setPlainText(richTextBox1_->toPlainText());
    Schliessregel::von(this)->geaendert();
}

void Zavevoz_Grundeinstellungen::Command4_Click() {
    // Same for the closing text: StandardFusstext follows the box, and a close asks about it.
    text16_->setPlainText(richTextBox1_->toPlainText());
    Schliessregel::von(this)->geaendert();
}

// ---------------------------------------------------------------- "Speichern" and "Abbrechen"

// Values that the window takes when a box loses the focus: a click on "Speichern" or "Testmail" takes them
// too.
bool Zavevoz_Grundeinstellungen::uebernimmFokusfelder() {
    // Order: clerk names and connection data first, then the box being edited, then the port. A
    // refusal stops before anything is checked or stored.
    Text17_LostFocus();
    uebernimmVerbindung();
    // The box still being edited is left: a number box shows what stays stored, one that refuses its text
    // stops the save.
    if (!VerlasseEingabe(this)) return false;
    // The port box's own check decides the rest.
    return Text_portnummer_LostFocus();
}

// Refuses what cannot be stored: a VAT rate that is no number, a quick link that is no web or mail address,
// and (after asking) a counter set below numbers already given.
bool Zavevoz_Grundeinstellungen::pruefeEingaben() {
    // Each rate box with the word the message names it by.
    const std::pair<Kombinationsfeld*, QString> saetze[] = {{combo5_, QStringLiteral("Sonder")},
                                                            {combo4_, QStringLiteral("ermäßigt")},
                                                            {combo3_, QStringLiteral("normal")}};
    for (const auto& [box, name] : saetze) {
        const QString text = box->text().trimmed();
        // An empty rate passes. Only non-empty text that Steuersatz refuses stops the save.
        if (text.isEmpty() || Steuersatz(text)) continue;
        reiter_->setCurrentIndex(4);
        dialoge::meldung(
            QStringLiteral("Der Steuersatz \"%1\" (%2) ist keine gültige Zahl.\nBitte geben Sie den "
                           "Steuersatz in Prozent mit Dezimalkomma ein, zum Beispiel 20,00.")
                .arg(text, name),
            dialoge::Knoepfe::OK, dialoge::Symbol::Ausruf, titelHinweis);
        box->setFocus();
        return false;
    }
    // Each quick link the user changed, as its road opens it: the web buttons a web page or mail link, the
    // shipping information a web page or a document.
    for (int k = 1; k <= 5; ++k) {
        // IndividuelleLinks counts from 1 and the boxes text18_ from 0, hence k − 1 below. A link
        // unchanged since loading is not checked again, so an earlier stored link does not block
        // the save.
        const QString adresse = zustand().IndividuelleLinks[std::size_t(k)].trimmed();
        if (adresse.isEmpty() || adresse == linksGeladen_[std::size_t(k)].trimmed()) continue;
        // An empty reason means the link is accepted for its slot.
        const QString grund = SchnelllinkVerweigert(k, adresse);
        if (grund.isEmpty()) continue;
        reiter_->setCurrentIndex(5);
        dialoge::meldung(
            QStringLiteral("Die Adresse \"%1\" kann nicht als Quicklink verwendet werden.\n").arg(adresse) +
                (k == 5
                     ? QStringLiteral("Erlaubt sind Internetadressen (zum Beispiel www.post.at/tarife) und "
                                      "Dokumente wie PDF-, Word- oder Excel-Dateien.")
                     : QStringLiteral("Erlaubt sind Adressen, die mit http://, https:// oder mailto: "
                                      "beginnen, zum Beispiel https://www.firma.at.")) +
                u'\n' + grund,
            dialoge::Knoepfe::OK, dialoge::Symbol::Ausruf, titelHinweis);
        text18_[std::size_t(k - 1)]->setFocus();
        return false;
    }
    // An empty maxlist passes. Any other text must be a number the box takes.
    if (!maxlist_->text().trimmed().isEmpty() && !ZahlfeldWert(maxlist_)) {
        reiter_->setCurrentIndex(4);
        MeldeZahlfeld(maxlist_, maxlist_->text());
        maxlist_->setFocus();
        return false;
    }
    // Counters set below numbers already issued. Each one is listed with its new and previous
    // value, and only "Ja" lets the save go on.
    const std::vector<GesenkterNummernkreis> gesenkt = GesenkteNummernkreise();
    if (!gesenkt.empty()) {
        QStringList zeilen;
        for (const GesenkterNummernkreis& g : gesenkt)
            zeilen << QStringLiteral("%1: neuer Zähler %2, bisher %3")
                          .arg(g.bezeichnung)
                          .arg(g.neu)
                          .arg(g.bisher);
        const dialoge::Antwort a = dialoge::aktiv().meldung(
            {QStringLiteral(
                 "Folgende Nummernkreise werden unter bereits vergebene Nummern zurückgesetzt:\n\n") +
                 zeilen.join(u'\n') +
                 QStringLiteral(
                     "\n\nBelegnummern können dadurch doppelt vergeben werden. Trotzdem speichern?"),
             dialoge::Knoepfe::JaNein, dialoge::Symbol::Frage, QStringLiteral("Nummernkreise"), 1, this});
        if (a != dialoge::Antwort::Ja) {
            // On any other answer the user is sent to the number ranges to correct the counters.
            reiter_->setCurrentIndex(0);
            return false;
        }
    }
    return true;
}

void Zavevoz_Grundeinstellungen::Command1_Click() {
    Programmzustand& z = zustand();
    // Values still in boxes are taken over first, so the checks below see what the user sees.
    if (!uebernimmFokusfelder()) return;

    // Check first, write after: a refused save stores nothing, not even the captions.
    if (checkSsl_->isChecked() && port_->text().isEmpty()) {
        dialoge::meldung(QStringLiteral("Secure Versand SSL benötigt eine Portnummer"), dialoge::Knoepfe::OK,
                         dialoge::Symbol::Ausruf, titelHinweis);
        return;
    }
    if (!pruefeEingaben()) return;

    // What this save stored so far: a later step that fails tells it, never that nothing was saved.
    QString gespeichert;
    // A copy to put back if storing fails, so memory never holds free-field names that were not
    // stored.
    const auto freifelder = z.FreifeldNamen;
    for (std::size_t i = 1; i <= 8; ++i) z.FreifeldNamen[i] = freifeld_[i]->text();
    try {
        // A non-empty result counts as stored and is named in any later failure message.
        if (!SpeichereFreifeldNamen().isEmpty())
            gespeichert = QStringLiteral("Bereits gespeichert sind die Namen der Freifelder.");
    } catch (const std::exception& e) {
        z.FreifeldNamen = freifelder;
        meldeFehler(e);
        return;
    }

    // The tables are stored: "Abbrechen" after a later failure keeps them; the account is stored last.
    const auto tabellenGespeichert = [this] {
        geoeffnet_.vergiss();
        MerkeGrundeinstellungen(geoeffnet_, false);
        geoeffnet_.beimZuruecksetzen([konto = kontoGeladen_] { zustand().Emailkonto = konto; });
    };
    try {
        SpeichereGlobaleDaten();
    } catch (const Abgleichkonflikt& k) {
        // If part of the tables was already stored, the snapshot follows. On "Ja" the window
        // reloads what is stored now.
        if (!k.schonGespeichert().isEmpty()) tabellenGespeichert();
        // The settings as stored now on "Ja" (the window loads them again); the window keeps what was typed
        // on "Nein".
        if (FrageNeuLaden(k, this, gespeichert)) Form_Load();
        return;
    } catch (const Teilgespeichert& t) {
        // Part of the data was stored: the snapshot is updated before the message, which names
        // what was saved.
        tabellenGespeichert();
        meldeFehler(t, gespeichert);
        return;
    } catch (const std::exception& e) {
        meldeFehler(e, gespeichert);
        return;
    }
    tabellenGespeichert();
    gespeichert = Gespeichertes(gespeichert, GlobaleTabellenGespeichert());

    // A blank caption gets its default in the box and in memory. For example, box 3 blank becomes
    // "Großhandelspreis".
    for (std::size_t i = 1; i <= 4; ++i) {
        QLineEdit* box = text22_[i - 1];
        if (box->text().trimmed().isEmpty()) box->setText(standardPreisgruppen[i - 1]);
        z.PreisgruppenNamen[i] = box->text();
    }
    const std::array<Kombinationsfeld*, 3> mwst = {combo5_, combo4_, combo3_};
    // Normalised in the box first, so einstellungswerte reads the same text that the window then
    // shows.
    maxlist_->setzeText(MaxlistText(maxlist_->text()));
    try {
        // Only what was changed here: a rate or name another workstation stored meanwhile stays.
        SchreibeGeaenderteEinstellungen(AnwendungZavevoz, AbschnittDeduziz, einstellungswerte(),
                                        einstellungenGeladen_);
        gespeichert = Gespeichertes(
            gespeichert,
            QStringLiteral("Bereits gespeichert sind auch die Einstellungen dieses Fensters außer "
                           "dem E-Mail-Konto."));
        // Memory follows only after the settings were written. An empty or invalid rate leaves
        // MwStSaetze[k] as it was; MwStSaetze counts from 1.
        for (std::size_t k = 1; k <= 3; ++k)
            if (const std::optional<double> satz = Steuersatz(mwst[k - 1]->text().trimmed()))
                z.MwStSaetze[k] = *satz;
        z.PayPalEmail = text32_->text();
        z.PayPalBackLink = text33_->text();
        // An empty symbol is stored empty and loaded as "€": memory agrees with the next load.
        z.WaehrungsSymbol = waehrung_->text().isEmpty() ? QStringLiteral("€") : waehrung_->text();
        if (benutzerFeld_) z.GlobalUser = text17_[std::size_t(*benutzerFeld_)]->text();
        // The account is stored last. If it fails, the snapshot still restores the loaded account
        // on "Abbrechen".
        SpeichereEmailKonto();
    } catch (const Abgleichkonflikt& k) {
        if (FrageNeuLaden(k, this, gespeichert)) Form_Load();
        return;
    } catch (const std::exception& e) {
        meldeFehler(e, gespeichert);
        return;
    }
    // Emptied before accept, so the watcher of ways out has nothing to put back after a complete
    // save.
    geoeffnet_.vergiss();
    accept();
}

// The end of every way out except a complete save: Escape, the close box and "Abbrechen" once the
// close rule has allowed it.
void Zavevoz_Grundeinstellungen::reject() {
    // Nothing is written, and memory holds the stored state again: no later save of the global data writes
    // a cancelled edit, no mail uses a cancelled account.
    geoeffnet_.stelleWiederHer();
    QDialog::reject();
}
