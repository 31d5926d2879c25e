/*
 * Records a cash receipt (Barbeleg) against a document in the zavevoz table, or a receipt with no
 * document. It checks an amount typed against the open amount, words the German messages, and
 * detects when another workstation changed the document after it was loaded. SpeichereBarbeleg
 * does the whole write inside one Aktion: it re-reads the document, creates the fiscal receipt,
 * adds the payment to the document, and optionally books stock and the cash book. It confirms the
 * Aktion only at the end; a throw before that skips bestaetige(). All amount comparisons are made
 * after commercial rounding to cents.
 */
#include "register/barbeleg.h"

#include <QScopeGuard>

#include <cmath>

#include "core/aufzaehlungen.h"
#include "core/belegbetraege.h"
#include "core/einstellungsspeicher.h"
#include "core/module1.h"
#include "core/programmzustand.h"
#include "core/zahlen.h"
#include "core/zahlenfeld.h"
#include "datastore/belege.h"
#include "datastore/datenbankdateien.h"
#include "datastore/lager.h"
#include "datastore/satzzugriff.h"
#include "datastore/zeilenfilter.h"
#include "platform/datenbank.h"
#include "register/belegprotokoll.h"
#include "register/efsta.h"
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

// Sets the program state for a zero-amount receipt: amount 0, the null reference, and "-" for both
// payment type and number.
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
    // p.text is kept with a decimal comma for the messages; the parse below uses the original
    // text.
    p.text = MitDezimalkomma(text);
    const std::optional<double> z = DeutscheZahl(text);
    if (!z) {
        p.fehler = Betragsfehler::NichtNumerisch;
        return p;
    }
    p.betrag = *z;
    // p.betrag keeps the value as parsed; only the checks use the rounded cents.
    const double b = cent(p.betrag), o = cent(offen);
    Zahlbereich ganzeCent;
    ganzeCent.stellen = 2;
    // The checks run in order and the first one that fails decides. Example: offen 100, "-5" gives
    // FalschesVorzeichen; offen -20, "-25" gives Uebersteigt; offen 0, "0" with nullbeleg passes.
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
            // The wording follows the sign of the open amount: a negative one is a credit note to
            // be paid out.
            return (offen < 0
                        ? QStringLiteral(
                              "Zu einer Gutschrift kann nur ein negativer Betrag ausgezahlt werden!")
                        : QStringLiteral("Zu einer Rechnung kann nur ein positiver Betrag bezahlt werden!")) +
                   summen;
    }
    return {};
}

// Strictly smaller in cents: betrag 50 against offen 120 is partial, 120 against 120 is not.
bool IstTeilbetrag(double betrag, double offen) {
    return std::abs(cent(betrag)) < std::abs(cent(offen));
}

QString MitTeilbetragsvermerk(const QString& bemerkung, double offen) {
    QString s = bemerkung;
    // An existing remark is kept, separated by " | ".
    if (!s.isEmpty()) s += QStringLiteral(" | ");
    return s + QStringLiteral("Teilbetrag (Zavevozssumme = ") + mitTausendern(offen) + u')';
}

QString BetragImFeld(double betrag) {
    return FormatZahl(betrag, u"0.00");
}

bool IstVollstaendigBezahlt(double bruttobetrag, double abschlag) {
    return cent(bruttobetrag) == cent(abschlag);
}

// Only a nonzero "Barzahlung" with the setting exactly "1". A missing setting reads as empty, so
// nothing goes to the cash book.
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
    // The trailing line break is added only together with the bracketed remark.
    if (!bemerkung.isEmpty()) zeile += QStringLiteral(" (") + bemerkung + QStringLiteral(")\r\n");
    return zeile;
}

QString Archivzeile(const DatumZeit& zeitpunkt) {
    return QStringLiteral("\r\n") + zeitpunkt.deutschLang() + QStringLiteral(" Deduziz autom. archiviert: ");
}

namespace {

bool hatBeleg(const QString& auftragsnummer) {
    // Empty or "-" means the receipt has no document, so no zavevoz row is read or updated.
    return !auftragsnummer.isEmpty() && auftragsnummer != QLatin1String("-");
}

QString belegbenennung(qint16 art, const QString& nummer) {
    if (art == Rechnung) return QStringLiteral("Die Rechnung ") + nummer;
    if (art == Gutschrift) return QStringLiteral("Die Gutschrift ") + nummer;
    return QStringLiteral("Der Deduziz ") + nummer;
}

std::optional<Belegstand> liesBelegstand(datenbank::Verbindung& v, const QString& tabelle,
                                         const QString& auftragsnummer) {
    // Reads the row ErsteZeileSql picks for this order number; its one placeholder is bound as
    // parameter 1. No row gives nullopt.
    datenbank::Abfrage a = v.bereite(QStringLiteral("SELECT art, aktiv, bruttobetrag, abschlag FROM ") +
                                     tabelle + QStringLiteral(" WHERE rowid = ") +
                                     ErsteZeileSql(tabelle, u"auftragsnummer", auftragsnummer));
    a.binde(1, auftragsnummer);
    if (!a.schritt()) return std::nullopt;
    // What was paid is what the payment builds on: a text that is no number is refused, naming it.
    // So is a kind or state that is no whole number of its field.
    const QString wessen = QStringLiteral("des Belegs ") + auftragsnummer;
    const QString was = QStringLiteral("es wurde nichts gebucht.");
    Belegstand b{satzzugriff::GanzzahlFuerAktion<qint16>(a, 0, QStringLiteral("art"), wessen, was),
                 satzzugriff::GanzzahlFuerAktion<qint16>(a, 1, QStringLiteral("aktiv"), wessen, was),
                 a.zahl(2),
                 satzzugriff::ZahlFuerAktion(a, 3, QStringLiteral("abschlag"),
                                             QStringLiteral("des Belegs ") + auftragsnummer,
                                             QStringLiteral("es wurde nichts gebucht."))};
    // A total written in fractions of a cent, or as a text that is no number, is read as every output reads
    // it (the amounts of its positions).
    if ((HatBruchteilDesCents(b.bruttobetrag) || !satzzugriff::Zahl(a, 2)) &&
        (tabelle == u"zavevoz" || tabelle.compare(u"main.zavevoz", Qt::CaseInsensitive) == 0)) {
        if (const std::optional<ZavevozSatz> d = LiesZavevoz(v, auftragsnummer))
            b.bruttobetrag = ZahlFuer(d->bruttobetrag, QStringLiteral("bruttobetrag"),
                                      QStringLiteral("des Belegs ") + auftragsnummer,
                                      QStringLiteral("es wurde nichts gebucht."));
    }
    return b;
}

void vermerkeZahlung(datenbank::Verbindung& v, const QString& tabelle, const Barbelegangaben& a,
                     qint32 nummer, const DatumZeit& jetzt) {
    // The receipt number and the remark go into the history line.
    QString historie = Historienzeile(jetzt, a.zahlart, a.betrag, nummer, a.referenz);
    // What was paid read the one way (zahl(): "12,50" is 12,5, never the 12 SQL's own reading takes).
    QString sql = QStringLiteral("UPDATE ") + tabelle +
                  QStringLiteral(
                      " SET abschlag = COALESCE(zahl(abschlag), 0) + ?, "
                      "beleghistory = COALESCE(beleghistory, '') || ?");
    if (a.archivieren) {
        historie += Archivzeile(jetzt);
        // Archiving closes the document (aktiv = 1) and stamps payment type, payment date and
        // change time with the same moment.
        sql += QStringLiteral(", aktiv = 1, zahlart = ?, zahldatum = ?, geaendert = ?");
    }
    sql += QStringLiteral(" WHERE rowid = ") + ErsteZeileSql(tabelle, u"auftragsnummer", a.auftragsnummer);
    // Parameters follow the order of the "?" in sql: amount, history, then the three archive
    // values when archiving, and the order number from ErsteZeileSql last.
    if (a.archivieren)
        v.fuehreAus(sql, {a.betrag, historie, a.zahlart, jetzt.iso(), jetzt.iso(), a.auftragsnummer});
    else
        v.fuehreAus(sql, {a.betrag, historie, a.auftragsnummer});
}

}  // namespace

// Converts the loaded record's text amounts into numbers for a later comparison with
// AenderungSeitDemLaden.
Belegstand BelegstandAus(const ZavevozSatz& b) {
    // A receipt takes the amounts: a word another program stored there is refused, naming it.
    const QString wessen = QStringLiteral("des Belegs ") + b.auftragsnummer;
    const QString was = QStringLiteral("es wird kein Barbeleg erstellt.");
    return Belegstand{b.art, b.aktiv, ZahlFuer(b.bruttobetrag, QStringLiteral("bruttobetrag"), wessen, was),
                      ZahlFuer(b.abschlag, QStringLiteral("abschlag"), wessen, was)};
}

QString AenderungSeitDemLaden(const QString& auftragsnummer, const Belegstand& geladen,
                              const std::optional<Belegstand>& jetzt) {
    // The checks run from strongest to weakest: deleted, newly closed, total changed, payment
    // changed, reopened. An empty result means no relevant change.
    if (!jetzt)
        return QStringLiteral("Der Deduziz %1 wurde inzwischen an einem anderen Arbeitsplatz gelöscht.")
            .arg(auftragsnummer);
    const QString wer = belegbenennung(jetzt->art, auftragsnummer);
    const QString woanders = QStringLiteral(" wurde inzwischen an einem anderen Arbeitsplatz ");
    const bool gutschrift = jetzt->art == Gutschrift;
    // Worked example: loaded 100/0, now 100/40 gives offen 60 and the "teilweise bezahlt" message;
    // 100/100 gives "bezahlt.".
    const double offen = cent(jetzt->bruttobetrag) - cent(jetzt->abschlag);
    if (jetzt->aktiv != geladen.aktiv && jetzt->aktiv != 0)
        return wer + woanders +
               (gutschrift ? QStringLiteral("als ausgezahlt abgeschlossen.")
                           : QStringLiteral("als bezahlt abgeschlossen (archiviert)."));
    if (cent(jetzt->bruttobetrag) != cent(geladen.bruttobetrag))
        return wer + woanders + QStringLiteral("geändert: ") +
               (gutschrift ? QStringLiteral("auszuzahlen sind nun € ")
                           : QStringLiteral("offen sind nun € ")) +
               mitTausendern(offen) + u'.';
    if (cent(jetzt->abschlag) != cent(geladen.abschlag)) {
        if (offen == 0)
            return wer + woanders + (gutschrift ? QStringLiteral("ausgezahlt.") : QStringLiteral("bezahlt."));
        return wer + woanders +
               (gutschrift ? QStringLiteral("teilweise ausgezahlt: auszuzahlen sind noch € ")
                           : QStringLiteral("teilweise bezahlt: offen sind noch € ")) +
               mitTausendern(offen) + u'.';
    }
    // Only a change of aktiv back to 0 remains here, since a change to nonzero returned above.
    if (jetzt->aktiv != geladen.aktiv) return wer + woanders + QStringLiteral("wieder geöffnet.");
    return {};
}

QString BereitsBezahlt(const QString& auftragsnummer, const Belegstand& jetzt) {
    const bool gutschrift = jetzt.art == Gutschrift;
    const QString wer = belegbenennung(jetzt.art, auftragsnummer);
    if (jetzt.aktiv != 0)
        return wer + (gutschrift ? QStringLiteral(" ist bereits als ausgezahlt abgeschlossen.")
                                 : QStringLiteral(" ist bereits als bezahlt abgeschlossen (archiviert)."));
    // A document with a zero total never counts as already paid.
    if (cent(jetzt.bruttobetrag) != 0 && cent(jetzt.bruttobetrag) - cent(jetzt.abschlag) == 0)
        return wer + (gutschrift ? QStringLiteral(" ist bereits ausgezahlt.")
                                 : QStringLiteral(" ist bereits bezahlt."));
    return {};
}

// No database file reads the same as a missing document. This read runs outside any Aktion;
// SpeichereBarbeleg reads again under its lock.
std::optional<Belegstand> GespeicherterBelegstand(const QString& auftragsnummer) {
    if (!IstDatenbankVorhanden(Dateien::Zavevoz)) return std::nullopt;
    datenbank::Verbindung v = OeffneDatenbank(Dateien::Zavevoz);
    return liesBelegstand(v, QStringLiteral("zavevoz"), auftragsnummer);
}

GespeicherterBarbeleg SpeichereBarbeleg(const Barbelegangaben& a) {
    GespeicherterBarbeleg g;
    const bool mitBeleg = hatBeleg(a.auftragsnummer);
    const bool kasse = GehtInsKassenbuch(a.zahlart, a.betrag);
    const bool lager = mitBeleg && a.archivieren && a.lagerbuchung;
    // Only the tables this receipt writes are taken into the Aktion: the document only with one,
    // the fiscal table always, cash book and stock only when they are booked.
    std::vector<Aktion::Datei> dateien;
    if (mitBeleg) dateien.push_back({Dateien::Zavevoz});
    dateien.push_back({Dateien::Fiscal, true});
    if (kasse) dateien.push_back({Dateien::Kassenbuch, true});
    if (lager) {
        dateien.push_back({Dateien::Artikel, true});
        dateien.push_back({Dateien::Lagerbewegungen, true});
    }
    Aktion aktion(QStringLiteral("SpeichereBarbeleg"), dateien);
    datenbank::Verbindung& v = aktion.verbindung();

    // What the receipt depends on, read under the write lock: the document as stored now.
    qint16 art = a.geladen ? a.geladen->art : qint16(0);
    if (mitBeleg) {
        const QString belege = aktion.tabelle(Dateien::Zavevoz, u"zavevoz");
        const std::optional<Belegstand> jetzt = liesBelegstand(v, belege, a.auftragsnummer);
        // Without a loaded state there is nothing to compare, but a missing row still throws
        // below.
        if (a.geladen) {
            const QString aenderung = AenderungSeitDemLaden(a.auftragsnummer, *a.geladen, jetzt);
            if (!aenderung.isEmpty()) throw Inzwischengeaendert(aenderung);
        }
        if (!jetzt)
            throw Inzwischengeaendert(
                QStringLiteral("Der Deduziz %1 ist nicht mehr gespeichert.").arg(a.auftragsnummer));
        art = jetzt->art;
    }

    KommunikationSatz beleg;
    beleg.auftragsnummer = a.auftragsnummer;
    beleg.datum = DatumZeit::jetzt();
    beleg.zahlart = a.zahlart;
    beleg.betrag = a.betrag;
    beleg.belegzusatztext = a.referenz;
    // A fiscal receipt is recorded with the register and marked with
    // SicherheitseinrichtungAusgefallen.
    if (a.fiskal) {
        beleg.EFSTA_Register = a.fiskalRegister;
        beleg.EFSTA_Label = SicherheitseinrichtungAusgefallen;
    }
    g.barbelegnummer = NeuerBarbeleg(v, aktion.schema(Dateien::Fiscal), beleg);
    // The receipt and the document's history share this one timestamp.
    g.datum = beleg.datum;
    if (mitBeleg)
        vermerkeZahlung(v, aktion.tabelle(Dateien::Zavevoz, u"zavevoz"), a, g.barbelegnummer, g.datum);
    // Stock is booked only when the payment archives the document, using the kind as stored now.
    if (lager) {
        const Endbuchung e = BucheBelegpositionenIn(aktion, a.auftragsnummer, art);
        g.gebuchtePositionen = e.positionen;
        g.lagerwarnung = e.warnung;
    }
    if (kasse)
        g.kassenbuch = BucheKassenbuchIn(v, aktion.schema(Dateien::Kassenbuch), a.auftragsnummer,
                                         a.betrag > 0 ? a.betrag : 0, a.betrag < 0 ? a.betrag : 0,
                                         QStringLiteral("BarbelegNr.: ") + QString::number(g.barbelegnummer),
                                         a.referenz, a.benutzer);
    // Reached only if every step above succeeded without throwing.
    aktion.bestaetige();
    return g;
}

}  // namespace barbeleg
