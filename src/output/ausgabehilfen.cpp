#include "output/ausgabehilfen.h"

#include <QColor>
#include <QCoreApplication>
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

namespace ausgabe {

const ZavevozSatz& arbeitsbeleg() {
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

bool ohneSummen(qint16 art) {
    return art == Lieferschein || art == Bestellung || art == Reparatur;
}

std::optional<Skonto> Skontobetraege(const ZavevozSatz& d, double prozent) {
    if (d.art == Gutschrift) return std::nullopt;
    const double brutto = RundeKaufmaennisch(d.bruttobetrag, 2);
    Skonto s;
    s.abzug = Prozentbetrag(brutto, prozent);
    s.rest = RundeKaufmaennisch(brutto - s.abzug, 2);
    return s;
}

Termintage TermintageDerBedingung(const ZavevozSatz& d, const Skontobedingung& b) {
    Termintage t;
    const QDate ab = d.auftragsdatum.istNull() ? QDate() : d.auftragsdatum.datum();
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
    return qint32(c.red() | (c.green() << 8) | (c.blue() << 16));
}

void meldeKritisch(const QString& text, const QString& titel) {
    dialoge::meldung(text, dialoge::Knoepfe::OK, dialoge::Symbol::Kritisch, titel);
}

QRect rechteck(int links, int oben, int breite, int hoehe) {
    return TwipsRechteck(links, oben, breite, hoehe);
}

QLabel* beschriftung(const QString& text, QWidget* eltern, const QRect& lage, QWidget* buddy) {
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
    QGuiApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
    QCoreApplication::processEvents();
}

Wartezeiger::~Wartezeiger() {
    QGuiApplication::restoreOverrideCursor();
}

}  // namespace ausgabe
