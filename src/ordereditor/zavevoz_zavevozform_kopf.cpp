// Zavevoz_Zavevozform: the fields of the totals tab that close a document: the order discount in percent or
// as an amount, the payment term with its due date, delivery and payment kind, the tax-exempt text and the
// delivery-and-payment template.
#include <QLineEdit>
#include <QPushButton>

#include "core/belegbetraege.h"
#include "core/datumsfeld.h"
#include "core/einstellungsspeicher.h"
#include "core/programmzustand.h"
#include "core/steuerelemente.h"
#include "core/zahlen.h"
#include "core/zahlenfeld.h"
#include "core/zugaenglichkeit.h"
#include "ordereditor/editorhilfen.h"
#include "ordereditor/kundenuebernahme.h"
#include "ordereditor/positionsregeln.h"
#include "ordereditor/zavevoz_zavevozform.h"
#include "platform/dialoge.h"

namespace {

const QString Null4 = QStringLiteral("0,0000");

QString einstellung(const char* schluessel) {
    return LeseEinstellung(AnwendungZavevoz, AbschnittDeduziz, QString::fromLatin1(schluessel), QString());
}

void speichere(const char* schluessel, const QString& wert) {
    SchreibeEinstellung(AnwendungZavevoz, AbschnittDeduziz, QString::fromLatin1(schluessel), wert);
}

}  // namespace

void Zavevoz_Zavevozform::verbindeKopf() {
    beiVerlassen(QStringLiteral("Text27"), [this] { Text27_LostFocus(); });
    beiVerlassen(QStringLiteral("Text29"), [this] { Text29_LostFocus(); });
    // The customer discount (0 to 100 %, empty for none): a typed text the box does not take is told,
    // naming the box, and the box shows the discount it had before.
    beiFokus(QStringLiteral("Text46"), [this] {
        QLineEdit* rabatt = text(QStringLiteral("Text46"));
        if (!rabatt->isModified()) kundenrabattVorher_ = rabatt->text();
    });
    beiVerlassen(QStringLiteral("Text46"), [this] {
        QLineEdit* rabatt = text(QStringLiteral("Text46"));
        if (!rabatt->isModified()) return;
        rabatt->setModified(false);
        if (rabatt->text().trimmed().isEmpty() || LiesZahlfeld(rabatt)) {
            kundenrabattVorher_ = rabatt->text();
            return;
        }
        rabatt->setText(kundenrabattVorher_);
    });
    // The total boxes never keep the focus; the Tab key passes them by.
    for (const char* name : {"Text28", "Text30", "Text31", "Text32", "Text33"}) {
        QLineEdit* box = text(QString::fromLatin1(name));
        box->setFocusPolicy(Qt::ClickFocus);
        beiFokus(box->objectName(),
                 [this] { text(QStringLiteral("Text29"))->setFocus(Qt::OtherFocusReason); });
    }
    connect(combo(QStringLiteral("Combo3")), &Kombinationsfeld::geklickt, this, [this] { Combo3_Click(); });
    for (const char* name : {"Combo4", "Combo6"})
        beiVerlassen(QString::fromLatin1(name), [] { zustand().BelegGeaendert = 1; });
    connect(combo(QStringLiteral("Combo9")), &Kombinationsfeld::geklickt, this, [this] { Combo9_Click(); });
    connect(combo(QStringLiteral("Combo9")), &Kombinationsfeld::bearbeitet, this, [this] { Combo9_KeyUp(); });
    beiMausLos(QStringLiteral("cmd_Liefermerken"),
               [this](Qt::MouseButton knopf, Qt::KeyboardModifiers) { cmd_Liefermerken_MouseUp(knopf); });
    // From the keyboard the button recalls the template.
    connect(el<QPushButton>(QStringLiteral("cmd_Liefermerken")), &QPushButton::clicked, this,
            [this] { cmd_Liefermerken_MouseUp(Qt::NoButton); });
}

void Zavevoz_Zavevozform::Text27_LostFocus() {
    QLineEdit* prozent = text(QStringLiteral("Text27"));
    QLineEdit* betrag = text(QStringLiteral("Text29"));
    // Only what the user typed counts: a box the focus merely passed keeps the discount as it is.
    if (!prozent->isModified()) return;
    prozent->setModified(false);
    // A percentage outside 0 to 100 (or no number) is refused, naming the box; the boxes show the stored
    // discount again.
    const auto p = LiesZahlfeld(prozent);
    if (!p) {
        zeigeAuftragsrabatt();
        return;
    }
    const double wert = *p;
    const double basis = DeutscheZahl(text(QStringLiteral("Text28"))->text()).value_or(0.0);
    if (basis == 0) {
        ohneHauptleistungen(wert != 0);
        return;
    }
    // The amount to the cent, rounded once from the base and the percentage as typed.
    const double rabatt = Prozentbetrag(basis, wert);
    betrag->setText(rabatt == 0 ? Null4 : FormatZahl(rabatt, u"#,##0.0000"));
    arbeitsbeleg().rabatt = rabatt;
    ZeigeArtikelPos();
    zustand().BelegGeaendert = 1;
}

void Zavevoz_Zavevozform::Text29_LostFocus() {
    QLineEdit* prozent = text(QStringLiteral("Text27"));
    QLineEdit* betrag = text(QStringLiteral("Text29"));
    if (!betrag->isModified()) return;
    betrag->setModified(false);
    // An amount that is no amount to the cent or lies outside 0 to the net of the main services (a discount
    // over 100 %; on a negative net, as a credit note's, the discount is negative) is refused, naming the box
    // and what it takes; the boxes show the stored discount again.
    const double basis = DeutscheZahl(text(QStringLiteral("Text28"))->text()).value_or(0.0);
    if (basis == 0) {
        const auto a = LiesZahlfeld(betrag);
        if (!a) {
            zeigeAuftragsrabatt();
            return;
        }
        ohneHauptleistungen(*a != 0);
        return;
    }
    const Zahlbereich bereich = Rabattbetragsbereich(basis);
    SetzeZahlbereich(betrag, bereich);
    const auto a = ZahlImBereich(betrag->text(), bereich);
    if (!a) {
        meldeRabattbetrag(betrag, betrag->text(), bereich, basis);
        zeigeAuftragsrabatt();
        return;
    }
    prozent->setText(*a != 0 ? FormatZahl(100 / basis * *a, u"#0.0000") : Null4);
    arbeitsbeleg().rabatt = *a;
    ZeigeArtikelPos();
    zustand().BelegGeaendert = 1;
}

void Zavevoz_Zavevozform::meldeRabattbetrag(QLineEdit* betrag, const QString& getippt,
                                            const Zahlbereich& bereich, double basis) {
    dialoge::Meldung m;
    m.text = Bereichsmeldung(Bedienelementname(betrag), getippt, bereich) +
             (basis > 0 ? QStringLiteral(" Der Rabatt ist höchstens der Nettobetrag der Hauptleistungen.")
                        : QStringLiteral(" Der Rabatt ist höchstens der Nettobetrag der Hauptleistungen; "
                                         "bei einem negativen Nettobetrag ist er negativ."));
    m.symbol = dialoge::Symbol::Ausruf;
    m.eltern = this;
    dialoge::aktiv().meldung(m);
}

bool Zavevoz_Zavevozform::pruefeRabattbetrag() {
    // Without main services no discount is taken (and the box shows none).
    if (summen_.hauptNetto == 0) return true;
    QLineEdit* betrag = text(QStringLiteral("Text29"));
    const Zahlbereich bereich = Rabattbetragsbereich(summen_.hauptNetto);
    if (ZahlImBereich(betrag->text(), bereich)) return true;
    waehleReiter(Gesamtbetrag);
    meldeRabattbetrag(betrag, betrag->text(), bereich, summen_.hauptNetto);
    betrag->setFocus();
    return false;
}

void Zavevoz_Zavevozform::zeigeAuftragsrabatt() {
    QLineEdit* betrag = text(QStringLiteral("Text29"));
    const GespeicherteZahl& rabatt = arbeitsbeleg().rabatt;
    if (rabatt.istWort() ? betrag->text() != rabatt.wort() : DeutscheZahl(betrag->text()) != rabatt.zahl())
        betrag->setText(rabatt.alsText(u"#,##0.0000"));
    ZeigeArtikelPos();
}

void Zavevoz_Zavevozform::ohneHauptleistungen(bool rabattGetippt) {
    // The order discount is taken off the main services only: without them there is none, and the document
    // stores and prints none.
    text(QStringLiteral("Text29"))->setText(Null4);
    text(QStringLiteral("Text27"))->setText(Null4);
    if (arbeitsbeleg().rabatt != GespeicherteZahl(0.0)) {
        arbeitsbeleg().rabatt = 0;
        ZeigeArtikelPos();
        zustand().BelegGeaendert = 1;
    }
    if (!rabattGetippt) return;
    dialoge::Meldung m;
    m.text = QStringLiteral(
        "Der Rabatt wird vom Nettobetrag der Hauptleistungen abgezogen. Dieser Deduziz hat keine "
        "Hauptleistungen mit einem Betrag, daher ist kein Rabatt möglich.");
    m.titel = QStringLiteral("Kein Rabatt möglich");
    m.symbol = dialoge::Symbol::Information;
    m.eltern = this;
    dialoge::aktiv().meldung(m);
}

void Zavevoz_Zavevozform::Combo3_Click() {
    setzeFaelligkeitNachBedingung(combo(QStringLiteral("Combo3"))->text());
    zustand().BelegGeaendert = 1;
}

void Zavevoz_Zavevozform::Combo9_Click() {
    const QString t = combo(QStringLiteral("Combo9"))->text();
    speichere("IGTEXT", t);
    arbeitsbeleg().druckvorlage = t;
}

void Zavevoz_Zavevozform::Combo9_KeyUp() {
    Kombinationsfeld* c = combo(QStringLiteral("Combo9"));
    if (c->text().isEmpty()) c->setzeText(QStringLiteral("steuerfreie IG-Lieferung"));
    Combo9_Click();
}

void Zavevoz_Zavevozform::cmd_Liefermerken_MouseUp(Qt::MouseButton knopf) {
    Kombinationsfeld* bedingung = combo(QStringLiteral("Combo3"));
    Kombinationsfeld* lieferart = combo(QStringLiteral("Combo4"));
    Kombinationsfeld* zahlart = combo(QStringLiteral("Combo6"));
    if (knopf == Qt::RightButton) {
        speichere("ZZ_1", bedingung->text());
        speichere("ZZ_2", lieferart->text());
        speichere("ZZ_3", zahlart->text());
        dialoge::Meldung m;
        m.text =
            QStringLiteral("Die neue Versand- und Zahlungsvorlage für den Schnellaufruf wurde gespeichert!");
        m.titel = QStringLiteral("Vorlage gespeichert");
        m.symbol = dialoge::Symbol::Information;
        m.eltern = this;
        dialoge::aktiv().meldung(m);
        return;
    }
    bedingung->setzeText(einstellung("ZZ_1"));
    lieferart->setzeText(einstellung("ZZ_2"));
    zahlart->setzeText(einstellung("ZZ_3"));
}
