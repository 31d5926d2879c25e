/*
 * Gives the output code shared access to the working document, which is the entry
 * Programmzustand::Arbeitsbeleg of the state's loaded orders, plus its formatting, number checks,
 * payment-term arithmetic and small widget helpers. PruefeDruckzahlen runs DruckzahlenDer and the
 * document's amounts through ZahlFuer before drawing, so a stored word stops the output before
 * anything is drawn. The drawing code later calls DruckzahlenDer again on the same positions.
 * Wartezeiger pairs the override cursor with its own lifetime.
 */
#include "output/ausgabehilfen.h"

#include <QColor>
#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>
#include <QRect>

#include <utility>

#include "core/aufzaehlungen.h"
#include "core/belegbetraege.h"
#include "core/einstellungsspeicher.h"
#include "core/module1.h"
#include "core/programmzustand.h"
#include "core/twips.h"
#include "core/wertgrenzen.h"
#include "core/zahlen.h"
#include "core/zahlungsbedingung.h"
#include "platform/dialoge.h"
#include "platform/eingabesperre.h"

namespace ausgabe {

const ZavevozSatz& arbeitsbeleg() {
    // std::as_const selects the const subscript, so a read never goes through the mutable access
    // that arbeitsbelegAendern uses.
    return std::as_const(zustand().GeladeneAuftraege)[Programmzustand::Arbeitsbeleg];
}

ZavevozSatz& arbeitsbelegAendern() {
    return zustand().GeladeneAuftraege[Programmzustand::Arbeitsbeleg];
}

QString einstellung(const QString& schluessel) {
    return LeseEinstellung(AnwendungZavevoz, AbschnittDeduziz, schluessel, QString());
}

QString betragMitWaehrung(double wert) {
    return FormatZahl(wert, u"#,##0.00") + QLatin1Char(' ') + zustand().WaehrungsSymbol;
}

QString mengentext(double menge) {
    return FormatZahl(menge, u"#0.00##");
}

namespace {

// Purchase prices print on a purchase order that shows prices.
bool druckeEinkaufspreise() {
    const auto& z = zustand();
    return arbeitsbeleg().art == Bestellung && z.PreiseBeiBestellung == 1;
}

}  // namespace

Druckzahlen DruckzahlenDer(const PositionSatz& p) {
    const QString wessen = QStringLiteral("von Position %1").arg(p.dbPosition);
    const QString was = QStringLiteral("der Beleg wird nicht ausgegeben.");
    Druckzahlen d;
    // Each check gets the field's name, "von Position N" and the consequence, so a refusal names
    // the position, the value and what it stops.
    d.menge = ZahlFuer(p.menge, QStringLiteral("menge"), wessen, was);
    d.preis = ZahlFuer(p.preis, QStringLiteral("preis"), wessen, was);
    d.normalpreis = ZahlFuer(p.normalpreis, QStringLiteral("normalpreis"), wessen, was);
    d.steuer = ZahlFuer(p.steuer, QStringLiteral("steuer"), wessen, was);
    // Printed only on a purchase order with prices; elsewhere a word there prints nothing.
    if (druckeEinkaufspreise())
        d.einkaufspreis = ZahlFuer(p.einkaufspreis, QStringLiteral("einkaufspreis"), wessen, was);
    return d;
}

void PruefeDruckzahlen() {
    const auto& z = zustand();
    const auto& positionen = z.Positionen;
    // Index 0 is never visited; with five slots in use and an upper bound of 100 the loop covers 1
    // to 4.
    const int letzte = std::min(positionen.obergrenze, positionen.belegt() - 1);
    for (int i = 1; i <= letzte; ++i)
        if (IstGezaehltePosition(positionen[i])) DruckzahlenDer(positionen[i]);
    const QString was = QStringLiteral("der Beleg wird nicht ausgegeben.");
    // Documents without totals print no amounts, so their amounts are not checked.
    if (ohneSummen(arbeitsbeleg().art)) return;
    if (const std::optional<KeineZahlStelle> s = BetraegeDesArbeitsbelegs().keineZahl) s->verweigere(was);
    // The position discount is checked only when percentages are shown, which is the same
    // condition under which the receipt prints its discount note.
    if (z.PositionsrabattKeineZahl && z.KeineProzenteAufRechnung == 0)
        z.PositionsrabattKeineZahl->verweigere(was);
}

bool ohneSummen(qint16 art) {
    return art == Lieferschein || art == Bestellung || art == Reparatur;
}

std::optional<Skonto> Skontobetraege(const ZavevozSatz& d, double prozent) {
    // The caller then prints no discount line.
    if (d.art == Gutschrift) return std::nullopt;
    // The gross amount is rounded to cents before the discount, and the rest is rounded again. If
    // Prozentbetrag gives 2.38 on 119.00, the rest is 116.62.
    const double brutto = RundeKaufmaennisch(ZahlFuer(d.bruttobetrag, QStringLiteral("bruttobetrag"),
                                                      QStringLiteral("von Beleg ") + d.auftragsnummer,
                                                      QStringLiteral("die Skontozeile wird nicht gedruckt.")),
                                             2);
    Skonto s;
    s.abzug = Prozentbetrag(brutto, prozent);
    s.rest = RundeKaufmaennisch(brutto - s.abzug, 2);
    return s;
}

Termintage TermintageDerBedingung(const ZavevozSatz& d, const Skontobedingung& b) {
    Termintage t;
    // Without a document date both counted days stay invalid, and only a stored due date can still
    // be printed.
    const QDate ab = d.auftragsdatum.istNull() ? QDate() : d.auftragsdatum.datum();
    // A stored due date wins; otherwise day 1 plus 14 net days gives day 15.
    t.faellig = !d.faelligkeitsdatum.istNull() ? d.faelligkeitsdatum.datum()
                : ab.isValid()                 ? ab.addDays(b.nettotage)
                                               : QDate();
    t.skontoBis = ab.isValid() ? ab.addDays(b.skontotage) : QDate();
    // A day beyond the date bound is no day a document names: the line goes without its date.
    if (!DatumInGrenzen(t.faellig)) t.faellig = QDate();
    if (!DatumInGrenzen(t.skontoBis)) t.skontoBis = QDate();
    return t;
}

QString bisTag(const QDate& tag) {
    return tag.isValid() ? QStringLiteral(" bis ") + tag.toString(QStringLiteral("dd.MM.yyyy")) : QString();
}

qint32 alsOle(const QColor& c) {
    // Red goes in the low byte: pure red gives 255 and pure blue gives 16711680.
    return qint32(c.red() | (c.green() << 8) | (c.blue() << 16));
}

void meldeKritisch(const QString& text, const QString& titel) {
    dialoge::meldung(text, dialoge::Knoepfe::OK, dialoge::Symbol::Kritisch, titel);
}

QRect rechteck(int links, int oben, int breite, int hoehe) {
    return TwipsRechteck(links, oben, breite, hoehe);
}

QLabel* beschriftung(const QString& text, QWidget* eltern, const QRect& lage, QWidget* buddy) {
    // The label is parented to eltern, so Qt deletes it with its parent.
    auto* l = new QLabel(text, eltern);
    l->setGeometry(lage);
    l->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    if (buddy) l->setBuddy(buddy);
    return l;
}

QPushButton* knopf(const QString& name, const QString& text, QWidget* eltern) {
    auto* k = new QPushButton(text, eltern);
    k->setObjectName(name);
    k->setAutoDefault(false);
    return k;
}

Wartezeiger::Wartezeiger() {
    // Override cursors stack, so each constructor pushes one and each destructor pops it, and
    // nested instances restore the outer cursor.
    QGuiApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
    eingabesperre::verarbeite();
}

Wartezeiger::~Wartezeiger() {
    QGuiApplication::restoreOverrideCursor();
}

}  // namespace ausgabe
