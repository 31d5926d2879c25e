// Zavevoz_Artikelform: the actions of the bill-of-materials page.

#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>

#include "core/fenster.h"
#include "core/listentabelle.h"
#include "core/programmzustand.h"
#include "core/zahlen.h"
#include "core/zahlenfeld.h"
#include "datastore/aktion.h"
#include "datastore/artikel.h"
#include "datastore/datenbankdateien.h"
#include "datastore/lager.h"
#include "datastore/satzzugriff.h"
#include "masterdata/artikelstuecklistenseite.h"
#include "masterdata/formbausteine.h"
#include "masterdata/stueckliste.h"
#include "masterdata/stuecklistenaktionen.h"
#include "masterdata/zavevoz_artikelform.h"
#include "masterdata/zavevoz_artikels.h"
#include "platform/datenbank.h"
#include "platform/dialoge.h"

namespace {
using formbaustein::knopf;
}  // namespace

// Puts the bill-of-materials buttons into the page's Frame6 box and button row, connects them, and
// starts them disabled. It dereferences stuecklistenseite_, so it must run after baueStueckliste
// has created that page.
void Zavevoz_Artikelform::baueStuecklistenaktionen() {
    QGroupBox* rahmen = stuecklistenseite_->Frame6();
    command8_ = knopf(QStringLiteral("Neue Position hinzufügen"), "Command8", rahmen);
    command9_ = knopf(QStringLiteral("Position löschen"), "Command9", rahmen);
    command12_ = knopf(QStringLiteral("+"), "Command12", rahmen);
    command12_->setAccessibleName(QStringLiteral("Menge erhöhen"));
    command12_->setToolTip(QStringLiteral("Menge um 0,5 erhöhen"));
    command13_ = knopf(QStringLiteral("-"), "Command13", rahmen);
    command13_->setAccessibleName(QStringLiteral("Menge verringern"));
    command13_->setToolTip(QStringLiteral("Menge um 0,5 verringern"));
    // The plus and minus buttons hold one sign each, so they are fixed to 34 pixels wide.
    for (QPushButton* k : {command12_, command13_}) k->setFixedWidth(34);
    command5_ = knopf(QStringLiteral("Sücklistenartikel 1x montieren"), "Command5", rahmen);
    command5_->setToolTip(QStringLiteral("Rechte Maustaste: mehrere Sets montieren"));
    command7_ = knopf(QStringLiteral("Sücklistenartikel 1x zerlegen"), "Command7", rahmen);
    command7_->setToolTip(QStringLiteral("Rechte Maustaste: mehrere Sets zerlegen"));
    command21_ = knopf(QStringLiteral("Stückliste drucken"), "Command21", rahmen);

    QHBoxLayout* zeile = stuecklistenseite_->knopfzeile();
    zeile->setSpacing(6);
    zeile->addWidget(command8_);
    zeile->addWidget(command9_);
    zeile->addWidget(command12_);
    zeile->addWidget(command13_);
    zeile->addStretch(1);
    zeile->addWidget(command5_);
    zeile->addWidget(command7_);
    zeile->addSpacing(12);
    zeile->addWidget(command21_);

    connect(command8_, &QPushButton::clicked, this, [this] { Command8_Click(); });
    connect(command9_, &QPushButton::clicked, this, [this] { Command9_Click(); });
    connect(command12_, &QPushButton::clicked, this, [this] { Command12_Click(); });
    connect(command13_, &QPushButton::clicked, this, [this] { Command13_Click(); });
    // A click books with the left-button path; the installed event filters below let the form's
    // eventFilter see other mouse events on these two buttons.
    connect(command5_, &QPushButton::clicked, this, [this] { Command5_MouseUp(Qt::LeftButton); });
    connect(command7_, &QPushButton::clicked, this, [this] { Command7_MouseUp(Qt::LeftButton); });
    connect(command21_, &QPushButton::clicked, this, [this] { Command21_Click(); });
    command5_->installEventFilter(this);
    command7_->installEventFilter(this);
    // The delete, plus and minus buttons are enabled only while a position above 0 is chosen.
    connect(stuecklistenseite_, &Artikelstuecklistenseite::positionGewaehlt, this,
            [this](int slot) { zeigePositionsknoepfe(slot > 0); });
    // Assemble, dismantle and print are enabled only while the list shows at least one position.
    connect(stuecklistenseite_, &Artikelstuecklistenseite::positionenGezeigt, this, [this](int anzahl) {
        command5_->setEnabled(anzahl > 0);
        command7_->setEnabled(anzahl > 0);
        command21_->setEnabled(anzahl > 0);
    });
    // Until the page first signals, all six position and set buttons stay disabled.
    zeigePositionsknoepfe(false);
    for (QPushButton* k : {command5_, command7_, command21_}) k->setEnabled(false);
}

// Enables or disables the three buttons that act on the chosen position together.
void Zavevoz_Artikelform::zeigePositionsknoepfe(bool an) {
    for (QPushButton* k : {command9_, command12_, command13_}) k->setEnabled(an);
}

// Adds the article picked in the article search as a new bill-of-materials position, after asking
// for its quantity; it stops with a message at each check that fails, and nothing is stored until
// all have passed.
void Zavevoz_Artikelform::Command8_Click() {
    // The editor opened from the pick dialog ("Artikel bearbeiten ...") cannot open that dialog again.
    if (Zavevoz_ArtikelS::istOffen()) return dialoge::meldeFensterOffen(QStringLiteral("Artikelsuche"));
    Programmzustand& z = zustand();
    // The pick dialog writes its choice into GewaehlteArtikelnummer; the value from before is kept
    // so it can be put back after the choice is read.
    const QString kopie = z.GewaehlteArtikelnummer;
    // The pick dialog loads the article array, its working element included: the article being edited stays.
    const ArtikelSatz bearbeitet = arbeitssatz();
    OeffneArtikelauswahl()();
    const QString gewaehlt = z.GewaehlteArtikelnummer;
    // Both restores run before any early return, so every path leaves the working record and the
    // chosen number as they were.
    arbeitssatz() = bearbeitet;
    z.GewaehlteArtikelnummer = kopie;
    // An empty number means the dialog was closed without a choice.
    if (gewaehlt.isEmpty()) return;
    // An article is never a component of itself.
    if (gewaehlt == bearbeitet.artikelnummer || gewaehlt == text2_->text().trimmed()) {
        dialoge::meldung(QStringLiteral("Der Artikel '") + gewaehlt +
                             QStringLiteral("' ist der Artikel dieser Stückliste und kann nicht seine eigene "
                                            "Komponente sein."),
                         dialoge::Knoepfe::OK, dialoge::Symbol::Ausruf, QStringLiteral("Stückliste"));
        return;
    }

    // Slot 0 means no position is free; the action ends without a message.
    const int slot = stuecklistenaktion::ErsteFreiePosition();
    if (slot == 0) return;
    const std::optional<QString> antwort = dialoge::eingabe(QStringLiteral("Bitte geben Sie die Menge an:"),
                                                            QStringLiteral("Menge"), QStringLiteral("1"));
    // No answer means the input box was cancelled.
    if (!antwort) return;
    const std::optional<double> menge = stuecklistenaktion::MengeAusAntwort(*antwort);
    if (!menge) {
        // Named with what the record takes: nothing is rounded into it.
        dialoge::meldung(Bereichsmeldung(QStringLiteral("Menge"), *antwort, stueckliste::Mengenbereich()),
                         dialoge::Knoepfe::OK, dialoge::Symbol::Ausruf, QStringLiteral("Menge"));
        return;
    }
    std::optional<StuecklistenpositionSatz> position;
    try {
        // Either exception ends the action with its message, and no position is written.
        position = stuecklistenaktion::LiesKomponente(gewaehlt);
    } catch (const datenbank::Fehler& f) {
        MeldeDatenbankfehler(f);
        return;
    } catch (const satzzugriff::KeineZahlGespeichert& k) {
        dialoge::meldung(k.text(), dialoge::Knoepfe::OK, dialoge::Symbol::Ausruf,
                         QStringLiteral("Stückliste"));
        return;
    }
    // No record means the chosen article was not found.
    if (!position) {
        dialoge::meldung(QStringLiteral("Der Artikel '") + gewaehlt +
                             QStringLiteral("' ist nicht mehr vorhanden und wurde nicht in die Stückliste "
                                            "übernommen."),
                         dialoge::Knoepfe::OK, dialoge::Symbol::Ausruf, QStringLiteral("Stückliste"));
        return;
    }
    // The quantity is set first, so Satzfehler checks it along with the component's other values.
    position->menge = *menge;
    // A value of the component that its record cannot hold (a number or text too long, a price or weight of
    // more decimals) is named; the component is not taken rather than cut or rounded.
    if (const std::optional<QString> fehler = stueckliste::Satzfehler(*position)) {
        dialoge::meldung(QStringLiteral("Der Artikel '") + gewaehlt +
                             QStringLiteral("' wurde nicht in die Stückliste übernommen: ") + *fehler,
                         dialoge::Knoepfe::OK, dialoge::Symbol::Ausruf, QStringLiteral("Stückliste"));
        return;
    }
    // Only here, after every check, is the slot written; the list is then encoded and shown again,
    // and the weight box takes the page's Text18 text.
    z.Stuecklistenpositionen[slot] = *position;
    stuecklistenseite_->StueckListeCodieren();
    ZeigeStueckliste();
    text3_->setText(stuecklistenseite_->Text18()->text());
}

// Clears the position of the chosen row and shows the list again; with no row chosen afterwards,
// the position buttons are disabled.
void Zavevoz_Artikelform::Command9_Click() {
    Programmzustand& z = zustand();
    // The position of the row the list shows chosen.
    const int slot = stuecklistenseite_->gewaehlterPlatz();
    // Positions run from 1 to stueckliste::Positionen; any other value does nothing.
    if (slot < 1 || slot > stueckliste::Positionen) return;
    // A default-constructed record leaves the slot empty.
    z.Stuecklistenpositionen[slot] = StuecklistenpositionSatz{};
    ZeigeStueckliste();
    zeigePositionsknoepfe(false);
    text3_->setText(stuecklistenseite_->Text18()->text());
}

void Zavevoz_Artikelform::Command12_Click() {
    aendereMenge(stuecklistenaktion::Mengenschritt);
}

void Zavevoz_Artikelform::Command13_Click() {
    aendereMenge(-stuecklistenaktion::Mengenschritt);
}

// Changes the chosen position's quantity by schritt. A position whose stored quantity is no
// number, or whose new quantity its record cannot hold, is named and left unchanged. Otherwise the
// change goes to stuecklistenaktion::AendereMenge, and the list is shown again.
void Zavevoz_Artikelform::aendereMenge(double schritt) {
    // The position of the row the list shows chosen.
    const int slot = stuecklistenseite_->gewaehlterPlatz();
    if (slot >= 1 && slot <= stueckliste::Positionen) {
        // A quantity its record cannot hold is named; the position keeps the one it has.
        StuecklistenpositionSatz neu = std::as_const(zustand().Stuecklistenpositionen)[slot];
        // A quantity that is no number is named; it stays as stored.
        if (const std::optional<QString> menge = KeineZahlImFeld(neu, u"Menge")) {
            dialoge::meldung(
                QStringLiteral("Die Menge „%1“ der Komponente %2 ist keine Zahl; sie bleibt, wie "
                               "sie gespeichert ist. Löschen Sie die Position und fügen Sie die "
                               "Komponente mit ihrer Menge neu hinzu.")
                    .arg(menge->trimmed(), neu.artikelnummer.trimmed()),
                dialoge::Knoepfe::OK, dialoge::Symbol::Ausruf, QStringLiteral("Stückliste"));
            return;
        }
        neu.menge += schritt;
        // The record is checked only if the quantity stays above 1e-9: for 0.5 minus a 0.5 step
        // the result is 0, the check is skipped, and the step goes straight to AendereMenge.
        if (neu.menge > 1e-9) {
            if (const std::optional<QString> fehler = stueckliste::Satzfehler(neu)) {
                dialoge::meldung(*fehler, dialoge::Knoepfe::OK, dialoge::Symbol::Ausruf,
                                 QStringLiteral("Stückliste"));
                return;
            }
        }
    }
    // This runs even for a slot outside 1..Positionen; if it reports the slot as not filled, the
    // position buttons are disabled.
    const bool belegt = stuecklistenaktion::AendereMenge(slot, schritt);
    ZeigeStueckliste();
    if (!belegt) {
        zeigePositionsknoepfe(false);
        return;
    }
    // The position stays marked for the next step.
    QTreeWidget* liste = stuecklistenseite_->ListView2();
    // Rows are matched by the slot number in column 0, read as an integer.
    for (int z = 0; z < liste->topLevelItemCount(); ++z) {
        if (liste->topLevelItem(z)->text(0).toInt() == slot) {
            liste->setCurrentItem(liste->topLevelItem(z));
            break;
        }
    }
}

// Lets sets be assembled or dismantled only for an article that was opened as stored, with its
// number and bill of materials unchanged in the window; otherwise it names the reason and returns
// false.
bool Zavevoz_Artikelform::setIstGespeichert() {
    // An article opened as stored; whether it still is, the booking reads in its own action.
    const bool gespeichert = zustand().DatensatzBearbeiten == 1 && !geladenerSatz_.artikelnummer.isEmpty();
    if (!gespeichert) {
        dialoge::meldung(
            QStringLiteral("Der Stücklistenartikel ist noch nicht gespeichert.\nBitte speichern Sie "
                           "den Artikel, bevor Sie Sets montieren oder zerlegen."),
            dialoge::Knoepfe::OK, dialoge::Symbol::Ausruf, QStringLiteral("Stückliste"));
        return false;
    }
    // The set booked is the one stored: a number or bill of materials changed in the window and not saved
    // would book another article, or other components, than the user sees stored.
    QString ungespeichert;
    // The comparison is exact and not trimmed, so a trailing space typed into the number also
    // counts as an unsaved number.
    if (text2_->text() != geladenerSatz_.artikelnummer)
        ungespeichert = QStringLiteral(
                            "Die Artikelnummer \"%1\" ist nicht gespeichert; gespeichert ist der "
                            "Stücklistenartikel \"%2\".")
                            .arg(text2_->text(), geladenerSatz_.artikelnummer);
    else if (stueckliste::Text(stueckliste::Lies(geladenerSatz_.stueckliste)) !=
             stueckliste::Text(stueckliste::Lies(artikelform::StuecklistenText())))
        ungespeichert = QStringLiteral("Die Stückliste im Fenster ist geändert und nicht gespeichert.");
    if (ungespeichert.isEmpty()) return true;
    dialoge::meldung(
        ungespeichert + QStringLiteral("\nMontiert und zerlegt wird nur, was gespeichert ist: "
                                       "Bitte speichern Sie den Artikel oder stellen Sie die "
                                       "Änderung zurück, bevor Sie Sets montieren oder zerlegen."),
        dialoge::Knoepfe::OK, dialoge::Symbol::Ausruf, QStringLiteral("Stückliste"));
    return false;
}

// Assembles sets: a right click asks how many, while a left click books one set after a
// confirmation, unless check7_ turns that confirmation off.
void Zavevoz_Artikelform::Command5_MouseUp(Qt::MouseButton knopf) {
    if (!setIstGespeichert()) return;
    int saetze = 1;
    // The count box is filled in with a default that MontageVorgabe derives from the set's stock
    // text.
    if (knopf == Qt::RightButton) {
        const std::optional<QString> antwort = dialoge::eingabe(
            QStringLiteral("Bitte Stückzahl zum Montieren eingeben:"), QStringLiteral("Stückzahl eingeben"),
            stuecklistenaktion::MontageVorgabe(text20_->text()));
        const std::optional<int> n =
            antwort ? stuecklistenaktion::SatzzahlAusAntwort(*antwort) : std::nullopt;
        // A cancelled box and an answer SatzzahlAusAntwort rejects both end the action without
        // booking.
        if (!n) return;
        saetze = *n;
    } else if (!check7_->isChecked() &&
               dialoge::meldung(QStringLiteral("Möchten Sie die Einzelartikel wirklich in diesen "
                                               "Stücklistenartikel kombinieren?"),
                                dialoge::Knoepfe::JaNein, dialoge::Symbol::Frage,
                                QStringLiteral("Hinweis")) != dialoge::Antwort::Ja) {
        return;
    }
    bucheSaetze(saetze, true);
}

// Dismantles sets: a right click asks for a count with an empty default; a left click needs a
// stock of at least 1 and a confirmation unless check7_ is set.
void Zavevoz_Artikelform::Command7_MouseUp(Qt::MouseButton knopf) {
    if (!setIstGespeichert()) return;
    int saetze = 1;
    if (knopf == Qt::RightButton) {
        const std::optional<QString> antwort =
            dialoge::eingabe(QStringLiteral("Bitte Stückzahl zum Demontieren eingeben:"),
                             QStringLiteral("Stückzahl eingeben"), QString());
        const std::optional<int> n =
            antwort ? stuecklistenaktion::SatzzahlAusAntwort(*antwort) : std::nullopt;
        if (!n) return;
        saetze = *n;
    } else {
        // The stock is read from the shown box; below 1 the left click ends without a message.
        if (stuecklistenaktion::BestandFuerZerlegen(text20_->text()) < 1) return;
        if (!check7_->isChecked() &&
            dialoge::meldung(
                QStringLiteral("Möchten Sie den bereits montierten Artikel wirklich zerlegen und in "
                               "die Einzelteile rückbuchen?"),
                dialoge::Knoepfe::JaNein, dialoge::Symbol::Frage,
                QStringLiteral("Hinweis")) != dialoge::Antwort::Ja)
            return;
    }
    // One set is dismantled only from the stock: checked again inside the booking.
    bucheSaetze(saetze, false, knopf != Qt::RightButton);
}

// Books the stored set through stuecklistenaktion::BucheGespeichertesSet and then shows the set's
// new stock. Any of the three exceptions ends it with a message, and nothing on the form changes.
void Zavevoz_Artikelform::bucheSaetze(int saetze, bool montieren, bool nurAusBestand) {
    // Declared outside the try, so the result is still in scope after the catch blocks.
    satzzugriff::Zahlwert bestand;
    try {
        // The stored set with its stored components, read inside the booking.
        bestand = stuecklistenaktion::BucheGespeichertesSet(geladenerSatz_.artikelnummer, saetze, montieren,
                                                            nurAusBestand);
    } catch (const datenbank::Fehler& f) {
        dialoge::meldung(
            QStringLiteral("Die Lagerbuchung ist fehlgeschlagen, es wurde nichts gebucht.\n") + f.meldung(),
            dialoge::Knoepfe::OK, dialoge::Symbol::Kritisch, QStringLiteral("Stückliste"));
        return;
    } catch (const Inzwischengeaendert& g) {
        dialoge::meldung(g.text() + QStringLiteral("\nEs wurde nichts gebucht."), dialoge::Knoepfe::OK,
                         dialoge::Symbol::Ausruf, QStringLiteral("Stückliste"));
        return;
    } catch (const satzzugriff::KeineZahlGespeichert& k) {
        dialoge::meldung(k.text(), dialoge::Knoepfe::OK, dialoge::Symbol::Ausruf,
                         QStringLiteral("Stückliste"));
        return;
    }
    // The box shows the set's stock as stored after the booking (a stock that is no number as it is stored).
    ArtikelSatz& a = arbeitssatz();
    // A numeric result is stored as a number; otherwise the stored text is kept as a word, so the
    // box shows exactly what is stored.
    a.bestand = bestand.zahl ? GespeicherteZahl(*bestand.zahl) : GespeicherteZahl::Wort(bestand.text);
    text13_->setText(a.bestand.alsText());
    // The booking is stored: the save books only what is typed into the box after it.
    geladenerSatz_.bestand = a.bestand;
    // The mask copy gets the same text, so the stock box counts as unchanged from the loaded
    // state.
    geladeneMaske_.Text13 = text13_->text();
}

// Prints the list as shown: a table built from the list's model and header, titled with
// "Stückliste von " and the description box's text.
void Zavevoz_Artikelform::Command21_Click() {
    QTreeWidget* liste = stuecklistenseite_->ListView2();
    ListeDrucken()(ListentabelleAus(*liste->model(), liste->header()),
                   QStringLiteral("Stückliste von ") + text4_->text(), false, QString());
}
