#include "register/barbeleg.h"

#include <QRegularExpression>

#include <cmath>

#include "core/einstellungsspeicher.h"
#include "core/module1.h"
#include "core/zahlen.h"
#include "platform/datenbank.h"
#include "register/belegprotokoll.h"
#include "register/kassenbuch.h"

namespace barbeleg {

namespace {

double cent(double wert) {
    return RundeKaufmaennisch(wert, 2);
}

QString mitTausendern(double wert) {
    return FormatZahl(wert, u"#,##0.00");
}

}  // namespace

Betragspruefung PruefeBetrag(const QString& text, double offen) {
    Betragspruefung p;
    p.text = QString(text).replace(u'.', u',');
    static const QRegularExpression muster(QStringLiteral("^\\s*([+-]?)\\s*(\\d+(,\\d*)?|,\\d+)\\s*$"));
    const QRegularExpressionMatch m = muster.match(p.text);
    bool ok = false;
    if (m.hasMatch()) {
        QString zahl = m.captured(2).replace(u',', u'.');
        if (zahl.startsWith(u'.')) zahl.prepend(u'0');
        p.betrag = zahl.toDouble(&ok);
        if (m.captured(1) == QLatin1String("-")) p.betrag = -p.betrag;
    }
    if (!ok || !std::isfinite(p.betrag)) {
        p.fehler = Betragsfehler::NichtNumerisch;
        p.betrag = 0;
        return p;
    }
    const double b = cent(p.betrag), o = cent(offen);
    if (b != 0 && ((b > 0 && o < 0) || (b < 0 && o >= 0)))
        p.fehler = Betragsfehler::FalschesVorzeichen;
    else if (std::abs(b) > std::abs(o))
        p.fehler = Betragsfehler::Uebersteigt;
    return p;
}

QString Betragsmeldung(const Betragspruefung& p, double offen) {
    const QString summen = QStringLiteral("\nBelegsumme: ") + mitTausendern(offen) +
                           QStringLiteral("\nEingegebene Summe: ") + mitTausendern(p.betrag);
    switch (p.fehler) {
        case Betragsfehler::Keiner:
            return {};
        case Betragsfehler::NichtNumerisch:
            return QStringLiteral("Summe nicht numerisch!");
        case Betragsfehler::Uebersteigt:
            return QStringLiteral("Summe übersteigt noch offenen Betrag!") + summen;
        case Betragsfehler::FalschesVorzeichen:
            return (offen < 0
                        ? QStringLiteral(
                              "Zu einer Gutschrift kann nur ein negativer Betrag ausgezahlt werden!")
                        : QStringLiteral("Zu einer Rechnung kann nur ein positiver Betrag bezahlt werden!")) +
                   summen;
    }
    return {};
}

bool IstTeilbetrag(double betrag, double offen) {
    return std::abs(cent(betrag)) < std::abs(cent(offen));
}

QString MitTeilbetragsvermerk(const QString& bemerkung, double offen) {
    QString s = bemerkung;
    if (!s.isEmpty()) s += QStringLiteral(" | ");
    return s + QStringLiteral("Teilbetrag (Zavevozssumme = ") + mitTausendern(offen) + u')';
}

QString BetragImFeld(double betrag) {
    return FormatZahl(betrag, u"0.00");
}

bool IstVollstaendigBezahlt(double bruttobetrag, double abschlag) {
    return cent(bruttobetrag) == cent(abschlag);
}

bool GehtInsKassenbuch(const QString& zahlart, double betrag) {
    return betrag != 0 && zahlart == QLatin1String("Barzahlung") &&
           LeseEinstellung(AnwendungZavevoz, AbschnittDeduziz, QStringLiteral("KassenbuchAktiv"),
                           QString()) == QLatin1String("1");
}

GespeicherterBarbeleg SpeichereBarbeleg(const QString& auftragsnummer, const QString& zahlart, double betrag,
                                        const QString& referenz, const QString& benutzer) {
    GespeicherterBarbeleg g;
    if (!GehtInsKassenbuch(zahlart, betrag)) {
        g.barbelegnummer = NeuerBarbeleg(auftragsnummer, zahlart, betrag, referenz);
        return g;
    }
    Kassenbuchbuchung kasse;  // the lock first: a locked cash book leaves no receipt behind
    g.barbelegnummer = NeuerBarbeleg(auftragsnummer, zahlart, betrag, referenz);
    try {
        g.kassenbuch = kasse.buche(auftragsnummer, betrag > 0 ? betrag : 0, betrag < 0 ? betrag : 0,
                                   QStringLiteral("BarbelegNr.: ") + QString::number(g.barbelegnummer),
                                   referenz, benutzer);
        kasse.bestaetige();
    } catch (const datenbank::Fehler& f) {
        g.kassenbuch.reset();
        g.kassenbuchfehler = f.meldung();
    }
    return g;
}

}  // namespace barbeleg
