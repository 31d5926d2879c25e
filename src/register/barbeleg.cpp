#include "register/barbeleg.h"

#include <QScopeGuard>

#include <cmath>

#include "core/einstellungsspeicher.h"
#include "core/module1.h"
#include "core/programmzustand.h"
#include "core/zahlen.h"
#include "core/zahlenfeld.h"
#include "datastore/datenbankdateien.h"
#include "datastore/zeilenfilter.h"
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

void BereiteNullbelegVor() {
    Programmzustand& z = zustand();
    z.GewaehlteZavevozsnummer.clear();
    z.BarbelegBetrag = 0;
    z.BarbelegReferenz = Nullbelegreferenz;
    z.BarbelegZahlart = QStringLiteral("-");
    z.BarbelegZavevozsnummer = QStringLiteral("-");
}

Betragspruefung PruefeBetrag(const QString& text, double offen, bool nullbeleg) {
    Betragspruefung p;
    p.text = MitDezimalkomma(text);
    const std::optional<double> z = DeutscheZahl(text);
    if (!z) {
        p.fehler = Betragsfehler::NichtNumerisch;
        return p;
    }
    p.betrag = *z;
    const double b = cent(p.betrag), o = cent(offen);
    Zahlbereich ganzeCent;
    ganzeCent.stellen = 2;
    if (!ZahlImBereich(text, ganzeCent))
        p.fehler = Betragsfehler::Bruchteil;
    else if (b == 0 && !nullbeleg)
        p.fehler = Betragsfehler::KeinBetrag;
    else if (b != 0 && ((b > 0 && o < 0) || (b < 0 && o >= 0)))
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
        case Betragsfehler::Bruchteil:
            return QStringLiteral(
                       "Im Feld „Betrag“ steht „%1“. Ein Barbeleg nimmt Beträge in ganzen Cent, mit "
                       "höchstens 2 Nachkommastellen.")
                .arg(p.text);
        case Betragsfehler::KeinBetrag:
            return QStringLiteral("Im Feld „Betrag“ steht „%1“. Ein Barbeleg nimmt Beträge ab 0,01.")
                .arg(p.text);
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

QString Historienzeile(const DatumZeit& zeitpunkt, const QString& zahlart, double betrag,
                       qint32 barbelegnummer, const QString& bemerkung) {
    QString zeile = QStringLiteral("\r\n") + zeitpunkt.deutschLang() +
                    QStringLiteral(" Barbeleg erstellen: ") + zahlart + u' ' + mitTausendern(betrag) +
                    QStringLiteral(" BelegNr.: ") + QString::number(barbelegnummer);
    if (!bemerkung.isEmpty()) zeile += QStringLiteral(" (") + bemerkung + QStringLiteral(")\r\n");
    return zeile;
}

QString Archivzeile(const DatumZeit& zeitpunkt) {
    return QStringLiteral("\r\n") + zeitpunkt.deutschLang() + QStringLiteral(" Deduziz autom. archiviert: ");
}

namespace {

bool hatBeleg(const QString& auftragsnummer) {
    return !auftragsnummer.isEmpty() && auftragsnummer != QLatin1String("-");
}

// The documents file on the receipt log's connection, so that one commit stores receipt and payment.
void haengeBelegdateiAn(datenbank::Verbindung& v) {
    const bool verschluesselt = OeffneDatenbank(Dateien::Zavevoz).verschluesselt();  // throws when missing
    if (!verschluesselt) {
        v.fuehreAus(u"ATTACH DATABASE ? AS belegdatei KEY ''", {Datenbankpfad(Dateien::Zavevoz)});
        return;
    }
    // The page size of a keyed file must be known when it is attached: the default for files attached from
    // now on, set back at once.
    const datenbank::Wert vorher = v.einzelwert(u"PRAGMA cipher_default_page_size").value_or(qint64(1024));
    const qint64 seitengroesse = std::holds_alternative<qint64>(vorher) ? std::get<qint64>(vorher) : 1024;
    v.fuehreAus(u"PRAGMA cipher_default_page_size = 4096");
    const auto zurueck = qScopeGuard([&v, seitengroesse] {
        try {
            v.fuehreAus(QStringLiteral("PRAGMA cipher_default_page_size = %1").arg(seitengroesse));
        } catch (const datenbank::Fehler&) {
            // only the default of later attachments, none of which is made
        }
    });
    v.fuehreAus(u"ATTACH DATABASE ? AS belegdatei KEY ?",
                {Datenbankpfad(Dateien::Zavevoz), Datenbankschluessel(Dateien::Zavevoz)});
}

void vermerkeZahlung(datenbank::Verbindung& v, const Barbelegangaben& a, qint32 nummer) {
    const DatumZeit jetzt = DatumZeit::jetzt();
    QString historie = Historienzeile(jetzt, a.zahlart, a.betrag, nummer, a.referenz);
    QString sql = QStringLiteral(
        "UPDATE zavevoz SET abschlag = COALESCE(abschlag, 0) + ?, "
        "beleghistory = COALESCE(beleghistory, '') || ?");
    if (a.archivieren) {
        historie += Archivzeile(jetzt);
        sql += QStringLiteral(", aktiv = 1, zahlart = ?, zahldatum = ?, geaendert = ?");
    }
    sql += QStringLiteral(" WHERE rowid = ") + ErsteZeileSql(u"zavevoz", u"auftragsnummer", a.auftragsnummer);
    if (a.archivieren)
        v.fuehreAus(sql, {a.betrag, historie, a.zahlart, jetzt.iso(), jetzt.iso(), a.auftragsnummer});
    else
        v.fuehreAus(sql, {a.betrag, historie, a.auftragsnummer});
    if (v.geaenderteZeilen() == 0)
        throw datenbank::Fehler(
            datenbank::Fehlerart::Allgemein, Datenbankpfad(Dateien::Zavevoz),
            QStringLiteral("Der Deduziz %1 ist nicht mehr gespeichert.").arg(a.auftragsnummer));
}

}  // namespace

GespeicherterBarbeleg SpeichereBarbeleg(const Barbelegangaben& a) {
    GespeicherterBarbeleg g;
    std::optional<Kassenbuchbuchung> kasse;
    if (GehtInsKassenbuch(a.zahlart, a.betrag)) kasse.emplace();  // the lock first
    datenbank::Verbindung v = OeffneOderErstelleDatenbank(Dateien::Fiscal);
    const bool mitBeleg = hatBeleg(a.auftragsnummer);
    if (mitBeleg) haengeBelegdateiAn(v);
    datenbank::Transaktion t(v);
    g.barbelegnummer = NeuerBarbeleg(v, a.auftragsnummer, a.zahlart, a.betrag, a.referenz);
    if (mitBeleg) vermerkeZahlung(v, a, g.barbelegnummer);
    if (kasse)
        g.kassenbuch = kasse->buche(
            a.auftragsnummer, a.betrag > 0 ? a.betrag : 0, a.betrag < 0 ? a.betrag : 0,
            QStringLiteral("BarbelegNr.: ") + QString::number(g.barbelegnummer), a.referenz, a.benutzer);
    t.bestaetige();
    if (kasse) {
        try {
            kasse->bestaetige();
        } catch (const datenbank::Fehler& f) {
            g.kassenbuch.reset();
            g.kassenbuchfehler = f.meldung();
        }
    }
    return g;
}

}  // namespace barbeleg
