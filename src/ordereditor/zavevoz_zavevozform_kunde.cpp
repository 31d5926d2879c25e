// The order editor's customer take-over: Enter in the customer number, the pick button, the exact-number
// option, copying and emptying the addresses.
#include <QCheckBox>
#include <QLineEdit>
#include <QToolButton>

#include "core/datumsfeld.h"
#include "core/eingaberegel.h"
#include "core/einstellungsspeicher.h"
#include "core/fenster.h"
#include "core/programmzustand.h"
#include "core/steuerelemente.h"
#include "core/zahlen.h"
#include "core/zahlenfeld.h"
#include "core/zugaenglichkeit.h"
#include "datastore/datenbankdateien.h"
#include "ordereditor/editorhilfen.h"
#include "ordereditor/kundenuebernahme.h"
#include "ordereditor/positionsregeln.h"
#include "ordereditor/zavevoz_zavevozform.h"
#include "platform/datenbank.h"
#include "platform/dialoge.h"

namespace {

// The invoice address boxes and, in the same order, those of the delivery address.
const char* const Rechnungsanschrift[] = {"Text4", "Text5",  "Text6",  "Text7",
                                          "Text9", "Text10", "Text11", "Text12"};
// Index i in both arrays names the same part of an address (company, surname, first name,
// addition, street, postcode, town, country), so zeigeKunde and Command6_Click rely on the two
// lists keeping one order and eight entries each.
const char* const Lieferanschrift[] = {"Text23", "Text22", "Text21", "Text20",
                                       "Text18", "Text17", "Text3",  "Text1"};

}  // namespace

// The pick button opens the customer selection in two ways: by a normal click (only while the
// document is open) and by releasing the right mouse button with Ctrl held (in any state).
void Zavevoz_Zavevozform::verbindeKunde() {
    beiTaste(QStringLiteral("Text8"), eingaberegel::Enter, [this](int taste) { Text8_KeyUp(taste); });
    connect(el<QToolButton>(QStringLiteral("Command7")), &QToolButton::clicked, this,
            [this] { Command7_Click(); });
    beiMausLos(QStringLiteral("Command7"), [this](Qt::MouseButton knopf, Qt::KeyboardModifiers umschalt) {
        Command7_MouseUp(knopf, umschalt);
    });
    connect(check(QStringLiteral("check_exakteSuche")), &QCheckBox::clicked, this,
            [this] { check_exakteSuche_Click(); });
    connect(el<QAbstractButton>(QStringLiteral("Command6")), &QAbstractButton::clicked, this,
            [this] { Command6_Click(); });
    connect(el<QAbstractButton>(QStringLiteral("Command18")), &QAbstractButton::clicked, this,
            [this] { Command18_Click(); });
    connect(el<QAbstractButton>(QStringLiteral("Command17")), &QAbstractButton::clicked, this,
            [this] { Command17_Click(); });
}

// Only Enter in the customer number box starts a take-over; other keys leave the header alone.
void Zavevoz_Zavevozform::Text8_KeyUp(int taste) {
    if (istEnter(taste)) KundeUebernehmen();
}

// Passing true means a text that matches several customers opens the selection dialog instead of
// failing.
void Zavevoz_Zavevozform::KundeUebernehmen() {
    uebernimmKunde(true);
}

// When called with false (from kundenauswahl after a pick), a number that still matches several
// customers ends in the "not found" message and does not reopen the dialog.
void Zavevoz_Zavevozform::uebernimmKunde(bool auswahlBeiMehreren) {
    auto& z = zustand();
    const QString suchtext = text(QStringLiteral("Text8"))->text();
    // An empty search returns before the document is marked changed.
    if (suchtext.isEmpty()) return;
    // The document counts as changed as soon as a search runs, even if nothing is found.
    z.BelegGeaendert = 1;
    // A text that finds no customer leaves the header and the working customer as they were.
    const KundeSatz vorher = arbeitskunde();
    Kundensuche ergebnis;
    try {
        ergebnis = SucheKunde(suchtext, check(QStringLiteral("check_exakteSuche"))->isChecked());
    } catch (const datenbank::Fehler& f) {
        // An unreadable or locked customer file: said so, the header stays as it is.
        arbeitskunde() = vorher;
        MeldeDatenbankfehler(f);
        return;
    }
    // Any result but Gefunden restores the earlier working customer, including Mehrere before the
    // dialog opens, so a cancelled pick still finds the old customer.
    if (ergebnis != Kundensuche::Gefunden) arbeitskunde() = vorher;
    if (ergebnis == Kundensuche::Mehrere && auswahlBeiMehreren) {
        kundenauswahl();
        return;
    }
    if (ergebnis != Kundensuche::Gefunden) {
        dialoge::Meldung m;
        m.text = QStringLiteral("Es wurde kein Kunde zu \"%1\" gefunden.").arg(suchtext);
        m.titel = QStringLiteral("Kunde nicht gefunden");
        m.symbol = dialoge::Symbol::Information;
        m.eltern = this;
        dialoge::aktiv().meldung(m);
        return;
    }

    const KundeSatz& k = arbeitskunde();
    dialoge::Meldung warnung;
    warnung.symbol = dialoge::Symbol::Kritisch;
    warnung.eltern = this;
    // A locked customer gets only the lock warning, even if delivery is also stopped. Neither
    // warning stops the take-over: the customer is still shown below.
    if (k.gesperrt.ja()) {
        warnung.text = QStringLiteral("Dieser Kunde ist für den Verkauf gesperrt!");
        warnung.titel = QStringLiteral("Kunde gesperrt");
        dialoge::aktiv().meldung(warnung);
    } else if (k.lieferstopp.ja()) {
        warnung.text = QStringLiteral("Bei diesem Kunden besteht Lieferstopp!");
        warnung.titel = QStringLiteral("Lieferstopp");
        dialoge::aktiv().meldung(warnung);
    }
    // Filling the header changes discount and tax status, so the position list is redrawn
    // afterwards.
    zeigeKunde(arbeitskunde());
    ZeigeArtikelPos();
}

// Every address box is overwritten, empty values included. Only the free fields and the telephone
// keep what the user typed.
void Zavevoz_Zavevozform::zeigeKunde(const KundeSatz& k) {
    auto setze = [this](const char* name, const QString& wert) {
        QLineEdit* t = text(QString::fromLatin1(name));
        t->setText(wert);
        t->setCursorPosition(0);  // a long address shows its beginning
    };
    setze("Text8", k.kundennummer);
    const QString* rechnung[] = {&k.firma,   &k.nachname,     &k.vorname, &k.zusatz,
                                 &k.strasse, &k.postleitzahl, &k.ort,     &k.land};
    for (int i = 0; i < 8; ++i) setze(Rechnungsanschrift[i], *rechnung[i]);
    setze("Text26", k.email);
    const QString* lieferung[] = {&k.Lieferfirma,   &k.liefernachname,     &k.liefervorname, &k.lieferzusatz,
                                  &k.lieferstrasse, &k.Lieferpostleitzahl, &k.lieferort,     &k.lieferland};
    for (int i = 0; i < 8; ++i) setze(Lieferanschrift[i], *lieferung[i]);

    // Payment terms and the due date of the term with that text.
    Kombinationsfeld* bedingung = combo(QStringLiteral("Combo3"));
    bedingung->setzeText(k.zahlungsbedingungen);
    // The due date follows the text the combo ends up showing, not the stored value. If the combo
    // does not take that text, the due date matches what is visible.
    setzeFaelligkeitNachBedingung(bedingung->text());
    // An empty shipping or payment kind leaves the current choice unchanged.
    if (!k.versandart.isEmpty()) combo(QStringLiteral("Combo4"))->setzeText(k.versandart);
    if (!k.zahlart.isEmpty()) combo(QStringLiteral("Combo6"))->setzeText(k.zahlart);

    Kombinationsfeld* gruppe = combo(QStringLiteral("Combo7"));
    // A price group outside 0..count-1 clears the selection. For example, with 5 groups, a stored
    // group of 7 sets index -1.
    gruppe->setCurrentIndex(k.preisgruppe >= 0 && k.preisgruppe < gruppe->count() ? k.preisgruppe : -1);
    // The handler is called by hand so that the price group just set is applied at once.
    Combo7_Click();
    // A discount another program stored as a word is shown and kept as it stands, and no discount is given.
    arbeitsbeleg().kundenrabatt = k.rabatt;
    if (const std::optional<double> rabatt = k.rabatt.zahl()) {
        // RabattText(0) is the fallback: a discount outside the allowed range leaves the box at
        // zero.
        nimmKundenrabatt(*rabatt, QStringLiteral("Der Kunde %1").arg(k.kundennummer), RabattText(0));
    } else {
        text(QStringLiteral("Text46"))->setText(k.rabatt.wort());
        dialoge::Meldung m;
        m.text = KeineZahlText(QStringLiteral("rabatt"), k.rabatt.wort(),
                               QStringLiteral("von Kunde ") + k.kundennummer,
                               QStringLiteral("es wird kein Kundenrabatt gewährt."));
        m.titel = QStringLiteral("Kundenrabatt");
        m.symbol = dialoge::Symbol::Ausruf;
        m.eltern = this;
        dialoge::aktiv().meldung(m);
    }

    // Free fields and telephone only into empty boxes.
    const std::pair<const char*, const QString*> frei[] = {
        {"Text2", &k.Freifeld1}, {"Text14", &k.Freifeld2}, {"Text13", &k.telefon}};
    for (const auto& [name, wert] : frei)
        if (text(QString::fromLatin1(name))->text().isEmpty()) setze(name, *wert);

    // Only a customer taken over gives the document his tax status and VAT number.
    kundeUebernommen_ = true;
    ZeigeSteuerstatus(k.steuerbareumsaetze);
}

// Returns true only when the box received the discount. The range is checked on the formatted
// text, so the value is judged as it would be displayed.
bool Zavevoz_Zavevozform::nimmKundenrabatt(double rabatt, const QString& herkunft,
                                           const std::optional<QString>& sonst) {
    QLineEdit* box = text(QStringLiteral("Text46"));
    const QString wert = RabattText(rabatt);
    const Zahlbereich bereich = Kundenrabattbereich();
    // NaN and infinity are refused before the range check, and the message then shows "?" instead
    // of a number.
    if (std::isfinite(rabatt) && ZahlImBereich(wert, bereich)) {
        box->setText(wert);
        return true;
    }
    // Without a fallback, the box keeps its previous text.
    if (sonst) box->setText(*sonst);
    dialoge::Meldung m;
    m.text =
        QStringLiteral("%1 hat den Rabatt %2 %. Das Feld „%3“ nimmt %4; der Rabatt wurde nicht übernommen.")
            .arg(herkunft, std::isfinite(rabatt) ? wert : QStringLiteral("?"), Bedienelementname(box),
                 Bereichstext(bereich));
    m.titel = QStringLiteral("Rabatt nicht übernommen");
    m.symbol = dialoge::Symbol::Ausruf;
    m.eltern = this;
    dialoge::aktiv().meldung(m);
    return false;
}

void Zavevoz_Zavevozform::kundenauswahl() {
    auto& z = zustand();
    // The typed text is handed to the dialog through the shared state and cleared again
    // afterwards.
    z.KundensucheText = text(QStringLiteral("Text8"))->text();
    // The dialog loads its list into the customer array: the working customer (and with it the VAT number the
    // save stores) is kept across a cancelled pick.
    const KundeSatz vorher = arbeitskunde();
    // Cleared so that an earlier pick is not taken again; an empty number after the dialog means
    // it was cancelled.
    z.GewaehlteKundennummer.clear();
    // OeffneKundenauswahl returns a callable, which is invoked at once to show the dialog.
    OeffneKundenauswahl()();
    if (!z.GewaehlteKundennummer.isEmpty()) {
        text(QStringLiteral("Text8"))->setText(z.GewaehlteKundennummer);
        uebernimmKunde(false);
    } else {
        arbeitskunde() = vorher;
    }
    z.KundensucheText.clear();
    // The document is marked changed even after a cancelled pick.
    z.BelegGeaendert = 1;
}

void Zavevoz_Zavevozform::Command7_Click() {
    if (arbeitsbeleg().aktiv == Offen) kundenauswahl();
}

void Zavevoz_Zavevozform::Command7_MouseUp(Qt::MouseButton knopf, Qt::KeyboardModifiers umschalt) {
    if (knopf == Qt::RightButton && umschalt == Qt::ControlModifier) kundenauswahl();
}

void Zavevoz_Zavevozform::check_exakteSuche_Click() {
    // The option is stored as "1" or "0".
    SchreibeEinstellung(
        AnwendungZavevoz, AbschnittDeduziz, QStringLiteral("exaktesuche"),
        check(QStringLiteral("check_exakteSuche"))->isChecked() ? QStringLiteral("1") : QStringLiteral("0"));
}

void Zavevoz_Zavevozform::Command6_Click() {
    // Each delivery box takes the invoice box at the same index. The cursor is moved to the start
    // so a long line shows its beginning.
    for (int i = 0; i < 8; ++i) {
        QLineEdit* ziel = text(QString::fromLatin1(Lieferanschrift[i]));
        ziel->setText(text(QString::fromLatin1(Rechnungsanschrift[i]))->text());
        ziel->setCursorPosition(0);
    }
    zustand().BelegGeaendert = 1;
}

void Zavevoz_Zavevozform::Command18_Click() {
    // Only the invoice boxes are emptied; the delivery address stays as it is.
    for (const char* name : Rechnungsanschrift) text(QString::fromLatin1(name))->clear();
}

void Zavevoz_Zavevozform::Command17_Click() {
    // Only the delivery boxes are emptied; the invoice address stays as it is.
    for (const char* name : Lieferanschrift) text(QString::fromLatin1(name))->clear();
}
