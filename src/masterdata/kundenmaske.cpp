/*
 * Converts between a customer row and the customer editor's box texts and switches, and supplies
 * small helpers for that editor. MaskeAus fills a mask from a row. KundeAusMaske builds the row to
 * save from four inputs: the mask now, the mask as opened, the stored row and the working row. It
 * reads changed number boxes through the local Leser, which records only the first error and
 * limits each box with the two range functions. ErstelleAdressFeld and Zahlungsbedingungseintraege
 * work on the shared program state through zustand().
 */
#include "masterdata/kundenmaske.h"

#include <QRegularExpression>
#include <QUrl>

#include <cmath>

#include "core/programmzustand.h"
#include "core/wertgrenzen.h"
#include "core/zahlen.h"
#include "core/zahlenfeld.h"

namespace kundenmaske {

namespace {

// A stored number in its box: a word another program stored shows as it stands (and stays while the box
// shows it).
QString zweiStellen(const GespeicherteZahl& wert) {
    return wert.alsText(u"#0.00");
}

// Reads the changed number boxes; the first box that cannot be stored ends the reading with its message.
class Leser {
  public:
    // Set by melde only on the first failure. Once it is set, zahl returns the stored value for
    // every later box, so the message always names the first bad box in reading order.
    std::optional<Eingabefehler> fehler;

    // A German number within the box's range; an unchanged box keeps the stored value (a word too).
    template <class Z>
    Z zahl(const QString& jetzt, const QString& geladen, const Z& gespeichert, const char* steuerelement,
           const QString& beschriftung, const Zahlbereich& bereich = {}) {
        // After a first error, every further box returns its stored value unread; KundeAusMaske
        // then returns the error and discards the row it built.
        if (jetzt == geladen || fehler) return gespeichert;
        const std::optional<double> z = lies(jetzt, steuerelement, beschriftung);
        if (!z) return gespeichert;
        // An empty box skips the range check and becomes Z(0.0), so an empty box is stored as 0
        // whatever its range.
        if (!jetzt.trimmed().isEmpty() && !ZahlImBereich(jetzt, bereich)) {
            melde(steuerelement, beschriftung, Bereichsmeldung(beschriftung, jetzt, bereich));
            return gespeichert;
        }
        // Z is the column's type; in tage it is double, and the cast to qint16 there happens only
        // after the range check has held the value to 0..32767.
        return Z(*z);
    }
    // Whole days 0 to 32767 (Zahlungstagebereich): a fraction, a negative number or one beyond is refused.
    qint16 tage(const QString& jetzt, const QString& geladen, qint16 gespeichert, const char* steuerelement,
                const QString& beschriftung) {
        return qint16(
            zahl(jetzt, geladen, double(gespeichert), steuerelement, beschriftung, Zahlungstagebereich()));
    }

  private:
    std::optional<double> lies(const QString& jetzt, const char* steuerelement, const QString& beschriftung) {
        // An empty or all-blank box counts as 0, not as an error.
        if (jetzt.trimmed().isEmpty()) return 0.0;
        const std::optional<double> z = DeutscheZahl(jetzt);
        // A non-finite result is refused like text that is no number.
        if (!z || !std::isfinite(*z)) {
            melde(steuerelement, beschriftung,
                  QStringLiteral("Im Feld „%1“ steht keine gültige Zahl: „%2“.").arg(beschriftung, jetzt));
            return std::nullopt;
        }
        return z;
    }
    void melde(const char* steuerelement, const QString& beschriftung, const QString& meldung) {
        // A later failure leaves the first message in place.
        if (!fehler) fehler = Eingabefehler{QString::fromLatin1(steuerelement), beschriftung, meldung};
    }
};

}  // namespace

Zahlbereich Zahlungstagebereich() {
    // Zero decimals, so a typed fraction is out of range; the upper bound is the largest qint16,
    // the type tage casts to.
    return {0, 32767, 0, QStringLiteral("ganze Tage")};
}

Zahlbereich Kreditrahmenbereich() {
    // Symmetric around zero with 15 decimals, so nearly any amount within HoechsterBetrag is taken
    // as typed.
    return {-HoechsterBetrag, HoechsterBetrag, 15, QStringLiteral("Beträge")};
}

Maske MaskeAus(const KundeSatz& k) {
    Maske m;
    m.Text2 = k.kundennummer;
    m.Check1 = k.istlieferant.ja();
    m.Text4 = k.firma;
    m.Text5 = k.nachname;
    m.Text6 = k.vorname;
    m.Text7 = k.zusatz;
    m.Text8 = k.ansprechpartner;
    m.Text9 = k.strasse;
    m.Text10 = k.postleitzahl;
    m.Text11 = k.ort;
    m.Text12 = k.land;
    m.Text13 = k.telefon;
    m.Text14 = k.telefon2;
    m.Text15 = k.telefax;
    m.Text16 = k.email;
    m.Text25 = k.internet;
    m.Text23 = k.Lieferfirma;
    m.Text22 = k.liefernachname;
    m.Text21 = k.liefervorname;
    m.Text20 = k.lieferzusatz;
    m.Text19 = k.Lieferansprechpartner;
    m.Text18 = k.lieferstrasse;
    m.Text17 = k.Lieferpostleitzahl;
    m.Text3 = k.lieferort;
    m.Text1 = k.lieferland;
    m.Text24 = k.liefertelefon;
    m.Combo1 = k.versandart;
    m.Check3 = k.lieferstopp.ja();
    m.Check2 = k.gesperrt.ja();
    // Only groups 0 to 3 have an entry; any other stored group shows no selection (-1), which
    // KundeAusMaske stores back as 0.
    m.Combo2 = k.preisgruppe >= 0 && k.preisgruppe <= 3 ? k.preisgruppe : -1;
    m.Text26 = zweiStellen(k.rabatt);
    m.Text27 = k.uid;
    m.Check4 = k.steuerbareumsaetze;
    m.Combo3 = k.zahlungsbedingungen;
    m.Text29 = QString::number(k.zahlungsziel);
    m.Text30 = QString::number(k.skontotage);
    m.Text31 = k.skonto.alsText();
    // The tick is on for a positive limit or a stored word; a stored -50 shows unticked with
    // "0,00", and an unchanged box then saves 0 through the Verrechnet clamp in KundeAusMaske.
    m.Check5 = k.kreditrahmen.istWort() || k.kreditrahmen.zahl() > 0.0;
    m.Text28 = m.Check5 ? zweiStellen(k.kreditrahmen) : QStringLiteral("0,00");
    m.Combo4 = k.zahlart;
    m.Text32 = k.Kontonummer;
    m.Text33 = k.Bankleitzahl;
    m.Text34 = k.Bank;
    m.Text35 = k.IBAN;
    m.Text36 = k.BIC;
    m.Check6 = k.Einzugsermaechtigung.ja();
    m.Freifelder = {k.Freifeld1, k.Freifeld2, k.Freifeld3, k.Freifeld4,
                    k.Freifeld5, k.Freifeld6, k.Freifeld7, k.Freifeld8};
    m.RichTextBox1 = k.bemerkung;
    return m;
}

std::variant<KundeSatz, Eingabefehler> KundeAusMaske(const Maske& jetzt, const Maske& geladen,
                                                     const KundeSatz& gespeichert,
                                                     const KundeSatz& arbeitssatz, const QString& zeit) {
    Leser l;
    const KundeSatz& g = gespeichert;
    KundeSatz k;
    k.kundennummer = jetzt.Text2;
    k.anrede = arbeitssatz.anrede;
    k.vorname = jetzt.Text6;
    k.nachname = jetzt.Text5;
    k.firma = jetzt.Text4;
    k.matchcode = arbeitssatz.matchcode;
    k.zusatz = jetzt.Text7;
    k.ansprechpartner = jetzt.Text8;
    k.strasse = jetzt.Text9;
    k.postleitzahl = jetzt.Text10;
    k.ort = jetzt.Text11;
    k.land = jetzt.Text12;
    k.telefon = jetzt.Text13;
    k.telefon2 = jetzt.Text14;
    k.telefax = jetzt.Text15;
    k.email = jetzt.Text16;
    k.internet = jetzt.Text25;
    k.Freifeld1 = jetzt.Freifelder[0];
    k.Freifeld2 = jetzt.Freifelder[1];
    k.Freifeld3 = jetzt.Freifelder[2];
    k.Freifeld4 = jetzt.Freifelder[3];
    k.Freifeld5 = jetzt.Freifelder[4];
    k.Freifeld6 = jetzt.Freifelder[5];
    k.Freifeld7 = jetzt.Freifelder[6];
    k.Freifeld8 = jetzt.Freifelder[7];
    k.gesamtumsatz = arbeitssatz.gesamtumsatz;
    k.anlagedatum = arbeitssatz.anlagedatum;
    k.letzteaenderung = zeit;
    k.istlieferant = SchalterAusKaestchen(jetzt.Check1, geladen.Check1, g.istlieferant);
    k.liefervorname = jetzt.Text21;
    k.liefernachname = jetzt.Text22;
    k.Lieferfirma = jetzt.Text23;
    k.Lieferansprechpartner = jetzt.Text19;
    k.lieferzusatz = jetzt.Text20;
    k.lieferstrasse = jetzt.Text18;
    k.Lieferpostleitzahl = jetzt.Text17;
    k.lieferort = jetzt.Text3;
    k.lieferland = jetzt.Text1;
    k.liefertelefon = jetzt.Text24;
    k.versandart = jetzt.Combo1;
    k.lieferstopp = SchalterAusKaestchen(jetzt.Check3, geladen.Check3, g.lieferstopp);
    k.gesperrt = SchalterAusKaestchen(jetzt.Check2, geladen.Check2, g.gesperrt);
    // No selection (-1) and entry 0 both give group 0.
    k.preisgruppe = qint16(jetzt.Combo2 < 1 ? 0 : jetzt.Combo2);
    k.uid = jetzt.Text27;
    k.rabatt =
        l.zahl(jetzt.Text26, geladen.Text26, g.rabatt, "Text26", QStringLiteral("Rabatt"), Prozentbereich());
    // An unchanged tick keeps the stored value rather than the shown one.
    k.steuerbareumsaetze = jetzt.Check4 == geladen.Check4 ? g.steuerbareumsaetze : jetzt.Check4;
    k.zahlungsbedingungen = jetzt.Combo3;
    // Days "mit Abzug" are read before "ohne Abzug", so when both boxes are wrong the message
    // names "mit Abzug".
    k.skontotage = l.tage(jetzt.Text30, geladen.Text30, g.skontotage, "Text30", QStringLiteral("mit Abzug"));
    k.zahlungsziel =
        l.tage(jetzt.Text29, geladen.Text29, g.zahlungsziel, "Text29", QStringLiteral("ohne Abzug"));
    k.skonto =
        l.zahl(jetzt.Text31, geladen.Text31, g.skonto, "Text31", QStringLiteral("Skonto"), Prozentbereich());
    // A limit of 0 or less was shown as "0,00" with the box unticked: it is stored as 0.
    k.kreditrahmen = l.zahl(jetzt.Text28, geladen.Text28,
                            Verrechnet([](double r) { return r > 0 ? r : 0.0; }, g.kreditrahmen), "Text28",
                            QStringLiteral("Kreditrahmen"), Kreditrahmenbereich());
    k.Kontonummer = jetzt.Text32;
    k.Bankleitzahl = jetzt.Text33;
    k.Bank = jetzt.Text34;
    k.IBAN = jetzt.Text35;
    k.BIC = jetzt.Text36;
    k.Einzugsermaechtigung = SchalterAusKaestchen(jetzt.Check6, geladen.Check6, g.Einzugsermaechtigung);
    k.zahlart = jetzt.Combo4;
    // The box shows the memo's line breaks as its own; unchanged, the stored text stays as it was.
    k.bemerkung = jetzt.RichTextBox1 == geladen.RichTextBox1 ? g.bemerkung : jetzt.RichTextBox1;
    k.derzeitinarbeit = false;
    // Every field has been filled by now; on an error, only the first box's error goes back to the
    // caller.
    if (l.fehler) return *l.fehler;
    return k;
}

QString NeueKundennummer(const QString& vorschlag, qint32 nummernkreis) {
    bool ganz = false;
    // toLongLong fails on empty text or "12a" and gives 0. With nummernkreis 10000, proposal "42"
    // becomes "10000" and "10517" stays "10517"; qint64 takes proposals beyond the qint32 range.
    qint64 nummer = vorschlag.trimmed().toLongLong(&ganz);
    if (!ganz) nummer = 0;
    if (nummer < nummernkreis) nummer = nummernkreis;
    return QString::number(nummer);
}

QString ErstelleAdressFeld(const Adresse& a) {
    Programmzustand& z = zustand();
    const QString umbruch = QStringLiteral("\r\n");
    const QString name = (a.vorname + u' ' + a.nachname).trimmed();
    // An empty part leaves its member empty, so no blank line appears: firma "Muster GmbH" with no
    // name and no Zusatz gives "Muster GmbH", CR LF, Straße, CR LF, PLZ Ort, CR LF, Land.
    z.AdressblockNamenszeile = name.isEmpty() ? QString() : umbruch + name;
    z.AdressblockZusatzzeile = a.zusatz.isEmpty() ? QString() : umbruch + a.zusatz;
    return a.firma + z.AdressblockNamenszeile + z.AdressblockZusatzzeile + umbruch + a.strasse + umbruch +
           a.plz + u' ' + a.ort + umbruch + a.land;
}

std::vector<Zahlungsbedingungseintrag> Zahlungsbedingungseintraege() {
    std::vector<Zahlungsbedingungseintrag> r;
    const auto& bedingungen = std::as_const(zustand().GeladeneZahlungsbedingungen);
    // Slots from 1 up to below belegt() are read; slot 0 is never listed.
    for (int i = 1; i < bedingungen.belegt(); ++i) {
        const ZahlungsbedingungSatz& b = bedingungen[i];
        // Skipped terms leave no gap, so an entry's position in the result need not match its slot
        // number.
        if (b.text.isEmpty()) continue;
        r.push_back(
            {b.text, QString::number(b.nettotage), QString::number(b.skontotage), b.skonto.alsText()});
    }
    return r;
}

// Only ASCII digits are kept: "A-1010" gives "1010".
QString NurZiffern(const QString& text) {
    QString r;
    r.reserve(text.size());
    for (QChar c : text)
        if (c >= u'0' && c <= u'9') r += c;
    return r;
}

QString LandAusKuerzel(const QString& kuerzel) {
    // The match is exact and case-sensitive: "a" comes back as "a".
    if (kuerzel == u"A") return QStringLiteral("Österreich");
    if (kuerzel == u"D") return QStringLiteral("Deutschland");
    return kuerzel;
}

QString Webadresse(const QString& text) {
    // The length is checked before trimming, so blanks around the text count toward the 5.
    if (text.size() < 5) return {};
    const QString t = text.trimmed();
    // "name:" before anything else names a scheme ("www.firma.at:8080" does not).
    static const QRegularExpression schemaVorne(QStringLiteral("^[A-Za-z][A-Za-z0-9+-]*:"));
    const QUrl url(schemaVorne.match(t).hasMatch() ? t : QStringLiteral("http://") + t, QUrl::TolerantMode);
    const QString schema = url.scheme().toLower();
    if (!url.isValid() || url.host().isEmpty() || !url.userInfo().isEmpty() ||
        (schema != u"http" && schema != u"https"))
        return {};
    return url.toString(QUrl::FullyEncoded);
}

QString Mailadresse(const QString& text) {
    if (text.size() < 7) return {};
    return QStringLiteral("mailto:") + QString::fromLatin1(QUrl::toPercentEncoding(text.trimmed(), "@"));
}

}  // namespace kundenmaske
