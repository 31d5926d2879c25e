/*
 * Writes marks and history lines into one zavevoz row, each inside an Aktion whose changes count
 * only after bestaetige. Every statement binds the number last, for the row selection from
 * ErsteZeileSql. VermerkeMahnung and ArchiviereBezahlteRechnung first read the stored state
 * through liesStand and throw Inzwischengeaendert before any write. Only VermerkeDruckUndEmail
 * also updates the working document in memory.
 */
#include "datastore/belegvermerke.h"

#include <optional>

#include "core/aufzaehlungen.h"
#include "core/belegbetraege.h"
#include "core/datumzeit.h"
#include "core/module1.h"
#include "core/programmzustand.h"
#include "datastore/aktion.h"
#include "datastore/belege.h"
#include "datastore/datenbankdateien.h"
#include "datastore/satzzugriff.h"
#include "datastore/zeilenfilter.h"

namespace {

// Put in front of every history line, so each appended line starts on a line of its own.
const QString Zeilenumbruch = QStringLiteral("\r\n");

QString zeitpunkt() {
    return DatumZeit::jetzt().deutschLang();
}

// A stored history without a value counts as empty.
const QString HistorieAnhaengen = QStringLiteral("beleghistory = COALESCE(beleghistory, '') || ?");

}  // namespace

// With gedruckt 1 and geemailt 0, zeilen is CR LF plus "gedruckt am <zeit>". The bound flags are
// then 1 and 0, and the second CASE keeps geemailt as stored.
void VermerkeDruckUndEmail(qint16 gedruckt, qint16 geemailt, const QString& betreff) {
    ZavevozSatz& beleg = zustand().GeladeneAuftraege[Programmzustand::Arbeitsbeleg];
    Aktion aktion(QStringLiteral("VermerkeDruckUndEmail"), {{Dateien::Zavevoz}});
    datenbank::Verbindung& v = aktion.verbindung();
    const QString zeit = zeitpunkt();
    QString zeilen;
    if (gedruckt == 1) zeilen += Zeilenumbruch + QStringLiteral("gedruckt am ") + zeit;
    if (geemailt == 1)
        zeilen += Zeilenumbruch + QStringLiteral("gemailt am ") + zeit + QStringLiteral(" an ") +
                  beleg.email + QStringLiteral(" Betreff: ") + betreff;
    // Neither flag is 1, so no statement runs and the action stays unconfirmed.
    if (zeilen.isEmpty()) return;
    // A mark stored as yes (1, or -1 of another program) stays as it is.
    v.fuehreAus(
        QStringLiteral("UPDATE zavevoz SET gedruckt = CASE WHEN ? AND NOT ja(gedruckt) THEN 1 ELSE "
                       "gedruckt END, geemailt = CASE WHEN ? AND NOT ja(geemailt) THEN 1 ELSE geemailt "
                       "END, ") +
            HistorieAnhaengen + QStringLiteral(" WHERE rowid = ") +
            ErsteZeileSql(u"zavevoz", u"auftragsnummer", beleg.auftragsnummer),
        {qint64(gedruckt == 1), qint64(geemailt == 1), zeilen, beleg.auftragsnummer});
    // No row holds the number, so nothing is confirmed and the working document keeps its marks.
    if (v.geaenderteZeilen() == 0) return;
    aktion.bestaetige();
    // Memory changes only after bestaetige returns, so it mirrors what the row received.
    if (gedruckt == 1) beleg.gedruckt = 1;
    if (geemailt == 1) beleg.geemailt = 1;
    beleg.beleghistory += zeilen;
}

// A closed document counts as paid whatever its amounts. An open one compares cent-rounded values:
// brutto 119.00 with abschlag 119.00 is paid, with 118.99 it is not. An open brutto of 0 or below
// never counts as paid.
bool IstBezahlterBeleg(qint16 aktiv, double bruttobetrag, double abschlag) {
    if (aktiv != 0) return true;
    const double brutto = RundeKaufmaennisch(bruttobetrag, 2);
    return brutto > 0 && RundeKaufmaennisch(abschlag, 2) >= brutto;
}

namespace {

// Filled by liesStand in the order of its SELECT list.
struct Vermerkstand {
    qint16 art = 0;
    qint16 aktiv = 0;
    qint16 mahnstatus = 0;
    double bruttobetrag = 0;
    double abschlag = 0;
};

// Gives nothing when no row holds the number. The number is bound once, to the placeholder of the
// row selection.
std::optional<Vermerkstand> liesStand(datenbank::Verbindung& v, const QString& auftragsnummer) {
    datenbank::Abfrage a =
        v.bereite(QStringLiteral("SELECT art, aktiv, mahnstatus, bruttobetrag, abschlag FROM zavevoz WHERE "
                                 "rowid = ") +
                  ErsteZeileSql(u"zavevoz", u"auftragsnummer", auftragsnummer));
    a.binde(1, auftragsnummer);
    if (!a.schritt()) return std::nullopt;
    // What was paid decides the paid state: a text that is no number is refused, naming it, as is a kind,
    // state or dunning level that is no whole number of its field.
    const QString wessen = QStringLiteral("des Belegs ") + auftragsnummer;
    const QString was = QStringLiteral("es wurde nichts vermerkt.");
    // Columns 0 to 4 follow the SELECT list. bruttobetrag is taken raw here and replaced below
    // only when it needs to be.
    Vermerkstand s{satzzugriff::GanzzahlFuerAktion<qint16>(a, 0, QStringLiteral("art"), wessen, was),
                   satzzugriff::GanzzahlFuerAktion<qint16>(a, 1, QStringLiteral("aktiv"), wessen, was),
                   satzzugriff::GanzzahlFuerAktion<qint16>(a, 2, QStringLiteral("mahnstatus"), wessen, was),
                   a.zahl(3),
                   satzzugriff::ZahlFuerAktion(a, 4, QStringLiteral("abschlag"),
                                               QStringLiteral("des Belegs ") + auftragsnummer,
                                               QStringLiteral("es wurde nichts vermerkt."))};
    // A total written in fractions of a cent, or as a text that is no number, is read as every output reads
    // it (the amounts of its positions).
    if (HatBruchteilDesCents(s.bruttobetrag) || !satzzugriff::Zahl(a, 3))
        if (const std::optional<ZavevozSatz> d = LiesZavevoz(v, auftragsnummer))
            s.bruttobetrag = ZahlFuer(d->bruttobetrag, QStringLiteral("bruttobetrag"),
                                      QStringLiteral("des Belegs ") + auftragsnummer,
                                      QStringLiteral("es wurde nichts vermerkt."));
    // When LiesZavevoz finds no row, the raw total read above stays.
    return s;
}

// Every kind other than Rechnung and Gutschrift gets the general wording.
QString benennung(qint16 art, const QString& nummer) {
    if (art == Rechnung) return QStringLiteral("Die Rechnung ") + nummer;
    if (art == Gutschrift) return QStringLiteral("Die Gutschrift ") + nummer;
    return QStringLiteral("Der Deduziz ") + nummer;
}

Inzwischengeaendert geloescht(const QString& nummer) {
    return Inzwischengeaendert(
        QStringLiteral("Der Deduziz %1 wurde inzwischen an einem anderen Arbeitsplatz gelöscht.")
            .arg(nummer));
}

}  // namespace

// 1 gives mahndatum1 and 2 gives mahndatum2. Any other value, 0 or 5 included, gives mahndatum3,
// so only these three names ever reach the statement.
void VermerkeMahnung(const QString& auftragsnummer, qint16 mahnstufe) {
    const QString spalte = mahnstufe == 1   ? QStringLiteral("mahndatum1")
                           : mahnstufe == 2 ? QStringLiteral("mahndatum2")
                                            : QStringLiteral("mahndatum3");
    Aktion aktion(QStringLiteral("VermerkeMahnung"), {{Dateien::Zavevoz}});
    datenbank::Verbindung& v = aktion.verbindung();
    // The history line and the dunning date: one reading of the clock.
    const QString zeile = Zeilenumbruch + QStringLiteral("Mahnung mit Mahnstufe ") +
                          QString::number(mahnstufe) + QStringLiteral(" am ") + zeitpunkt();
    // The checks run in the order deleted, paid, level, and each throws before any write. With
    // mahnstatus 2 stored, a request for level 2 throws, while level 3 is written.
    const std::optional<Vermerkstand> jetzt = liesStand(v, auftragsnummer);
    if (!jetzt) throw geloescht(auftragsnummer);
    if (IstBezahlterBeleg(jetzt->aktiv, jetzt->bruttobetrag, jetzt->abschlag))
        throw Inzwischengeaendert(
            benennung(jetzt->art, auftragsnummer) +
            QStringLiteral(" wurde inzwischen bezahlt; die Mahnstufe bleibt %1.").arg(jetzt->mahnstatus));
    if (jetzt->mahnstatus >= mahnstufe)
        throw Inzwischengeaendert(benennung(jetzt->art, auftragsnummer) +
                                  QStringLiteral(" hat inzwischen bereits die Mahnstufe %1; sie bleibt so.")
                                      .arg(jetzt->mahnstatus));
    // Bound in this order: today's ISO date, the level, the history line, then the number.
    v.fuehreAus(QStringLiteral("UPDATE zavevoz SET %1 = ?, mahnstatus = ?, ").arg(spalte) +
                    HistorieAnhaengen + QStringLiteral(" WHERE rowid = ") +
                    ErsteZeileSql(u"zavevoz", u"auftragsnummer", auftragsnummer),
                {DatumZeit::heute().iso(), qint64(mahnstufe), zeile, auftragsnummer});
    aktion.bestaetige();
}

void ArchiviereBezahlteRechnung(const QString& auftragsnummer, const QString& zahlart, double geladenesBrutto,
                                double geladenerAbschlag) {
    Aktion aktion(QStringLiteral("ArchiviereBezahlteRechnung"), {{Dateien::Zavevoz}});
    datenbank::Verbindung& v = aktion.verbindung();
    const std::optional<Vermerkstand> jetzt = liesStand(v, auftragsnummer);
    if (!jetzt) throw geloescht(auftragsnummer);
    const QString wer = benennung(jetzt->art, auftragsnummer);
    if (jetzt->aktiv != 0)
        throw Inzwischengeaendert(
            wer + QStringLiteral(" wurde inzwischen an einem anderen Arbeitsplatz archiviert."));
    // Compared to the cent. A stored 50.004 against a loaded 50.00 passes, since both round to
    // 50.00; 50.01 against 50.00 throws.
    if (RundeKaufmaennisch(jetzt->bruttobetrag, 2) != RundeKaufmaennisch(geladenesBrutto, 2) ||
        RundeKaufmaennisch(jetzt->abschlag, 2) != RundeKaufmaennisch(geladenerAbschlag, 2))
        throw Inzwischengeaendert(wer +
                                  QStringLiteral(" wurde inzwischen an einem anderen Arbeitsplatz geändert "
                                                 "und wird nicht archiviert."));
    // One reading serves zahldatum, geaendert and the history line, so all three carry the same
    // moment.
    const DatumZeit jetztZeit = DatumZeit::jetzt();
    const QString zeile =
        Zeilenumbruch + jetztZeit.deutschLang() + QStringLiteral(" Deduziz autom. archiviert: ");
    // zahlart is kept when it holds text, and zahldatum when it holds a date other than the
    // literal in the statement. The bound values are zahlart, the time twice, the line and the
    // number.
    v.fuehreAus(
        QStringLiteral(
            "UPDATE zavevoz SET aktiv = 1, "
            "zahlart = CASE WHEN COALESCE(zahlart, '') = '' THEN ? ELSE zahlart END, "
            "zahldatum = CASE WHEN isodatum(zahldatum) IS NULL OR "
            "isodatum(zahldatum) = '1899-12-30T00:00:00' THEN ? ELSE zahldatum END, geaendert = ?, ") +
            HistorieAnhaengen + QStringLiteral(" WHERE rowid = ") +
            ErsteZeileSql(u"zavevoz", u"auftragsnummer", auftragsnummer),
        {zahlart, jetztZeit.iso(), jetztZeit.iso(), zeile, auftragsnummer});
    aktion.bestaetige();
}

QString ArchiviertAmZeile() {
    return Zeilenumbruch + QStringLiteral("archiviert am ") + zeitpunkt();
}

void ArchiviereZavevoz(const QString& auftragsnummer, qint16 aktiv, const QString& text) {
    Aktion aktion(QStringLiteral("ArchiviereZavevoz"), {{Dateien::Zavevoz}});
    datenbank::Verbindung& v = aktion.verbindung();
    // A non-empty text is stored as given, with only CR LF in front.
    const QString zeile = text.isEmpty() ? ArchiviertAmZeile() : Zeilenumbruch + text;
    // aktiv 2 leaves the stored aktiv alone and only appends the line; any other value, 0
    // included, is written. For example, aktiv 1 with an empty text sets aktiv 1 and appends
    // "archiviert am <date-time>".
    if (aktiv == 2)
        v.fuehreAus(QStringLiteral("UPDATE zavevoz SET ") + HistorieAnhaengen +
                        QStringLiteral(" WHERE rowid = ") +
                        ErsteZeileSql(u"zavevoz", u"auftragsnummer", auftragsnummer),
                    {zeile, auftragsnummer});
    else
        v.fuehreAus(QStringLiteral("UPDATE zavevoz SET aktiv = ?, ") + HistorieAnhaengen +
                        QStringLiteral(" WHERE rowid = ") +
                        ErsteZeileSql(u"zavevoz", u"auftragsnummer", auftragsnummer),
                    {qint64(aktiv), zeile, auftragsnummer});
    aktion.bestaetige();
}

void SetzeZavevozAktiv(const QString& auftragsnummer) {
    Aktion aktion(QStringLiteral("SetzeZavevozAktiv"), {{Dateien::Zavevoz}});
    // No history line is written and changed rows are not checked.
    aktion.verbindung().fuehreAus(QStringLiteral("UPDATE zavevoz SET aktiv = 0 WHERE rowid = ") +
                                      ErsteZeileSql(u"zavevoz", u"auftragsnummer", auftragsnummer),
                                  {auftragsnummer});
    aktion.bestaetige();
}

bool SetzeVersandinfo(const QString& auftragsnummer, const QString& versandinfo) {
    // A missing file gives false without opening an action. A master file seen earlier and gone
    // since makes IstDatenbankVorhanden throw instead.
    if (!IstDatenbankVorhanden(Dateien::Zavevoz)) return false;
    Aktion aktion(QStringLiteral("SetzeVersandinfo"), {{Dateien::Zavevoz}});
    datenbank::Verbindung& v = aktion.verbindung();
    v.fuehreAus(QStringLiteral("UPDATE zavevoz SET freifeld2 = ? WHERE rowid = ") +
                    ErsteZeileSql(u"zavevoz", u"auftragsnummer", auftragsnummer),
                {versandinfo, auftragsnummer});
    // Read from the UPDATE just run, before bestaetige. A number no row holds gives false.
    const bool geaendert = v.geaenderteZeilen() > 0;
    aktion.bestaetige();
    return geaendert;
}
