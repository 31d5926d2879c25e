/*
 * Draws document numbers from the number ranges of the global settings file and keeps the
 * program's copy in memory, GeladeneNummernkreise and GeladeneNummernkreiszaehler, in step with
 * it. ZieheBelegnummer reads and raises a counter in one transaction on its own connection.
 * zieheUndFolge wraps it and updates the shared state, and HoleNaechsteBelegnummer and
 * VergibBelegnummer hand the result out as a number or as text. LiesNummernkreise and
 * UebernimmNummernkreise load the table into a list and record each name's counter, keyed by the
 * case-folded name.
 */
#include "startup/nummernkreise.h"

#include <limits>
#include <utility>

#include "core/programmzustand.h"
#include "datastore/datenbankdateien.h"
#include "datastore/satzzugriff.h"
#include "platform/datenbank.h"

namespace {

// A '/' is added unless the path already ends in a separator. An empty data path yields the bare
// file name.
QString globaldateiIn(const QString& datenpfad) {
    QString pfad = datenpfad;
    if (!pfad.isEmpty() && !pfad.endsWith(u'/') && !pfad.endsWith(u'\\')) pfad += u'/';
    return pfad + Dateien::Global;
}

}  // namespace

QString GezogeneNummer::belegnummer() const {
    // naechste is the raised counter, so the drawn number is one less, worked in 64 bits: prefix
    // "RE-", naechste 1001 and an empty suffix give "RE-1000".
    return prefix + QString::number(qint64(naechste) - 1) + suffix;
}

QString NummernkreisSchluessel(const QString& name) {
    // Case folding gives "Rechnung" and "RECHNUNG" the same key.
    return name.toCaseFolded();
}

GezogeneNummer ZieheBelegnummer(const QString& datenpfad, const QString& name) {
    GezogeneNummer g;
    if (name.isEmpty()) return g;  // a range without a name is a free slot, never a range to number from
    datenbank::Verbindung v(globaldateiIn(datenpfad));
    // The read and the update below run within one transaction on this connection.
    datenbank::Transaktion t(v);
    qint64 zeile = 0, nummer = 0;
    {
        // With several rows of one name, the one with the lowest rowid is used.
        datenbank::Abfrage a = v.bereite(
            u"SELECT rowid, nummer, prefix, suffix FROM nummernkreise WHERE bezeichnung = ? ORDER BY rowid "
            u"LIMIT 1");
        a.binde(1, name);
        // No row leaves the result at Unbekannt, and nothing is written.
        if (!a.schritt()) return g;
        zeile = a.ganz(0);
        nummer = satzzugriff::ganzzahl(a, 1);
        g.prefix = a.text(2);
        g.suffix = a.text(3);
    }
    // A counter at 2147483647 cannot be raised without leaving the 32-bit range, so it yields
    // Erschoepft; a counter below the 32-bit minimum is refused too.
    if (nummer >= std::numeric_limits<qint32>::max() || nummer < std::numeric_limits<qint32>::min()) {
        g.ergebnis = Nummernziehung::Erschoepft;
        return g;
    }
    v.fuehreAus(u"UPDATE nummernkreise SET nummer = ? WHERE rowid = ?", {qint64(nummer + 1), zeile});
    t.bestaetige();
    g.ergebnis = Nummernziehung::Gezogen;
    g.naechste = qint32(nummer + 1);
    return g;
}

namespace {

// Draws and keeps the copy in memory of the range in step with the file.
GezogeneNummer zieheUndFolge(const QString& name) {
    GezogeneNummer g = ZieheBelegnummer(zustand().Datenpfad, name);
    if (g.ergebnis != Nummernziehung::Gezogen) return g;
    const QString schluessel = NummernkreisSchluessel(name);
    auto& kreise = zustand().GeladeneNummernkreise;
    // Elements start at index 1. Only the first element whose name matches is updated, the same
    // range UebernimmNummernkreise counts as the one to draw from.
    for (int i = 1; i <= Nummernkreisliste::obergrenze; ++i) {
        if (i >= kreise.belegt()) break;
        if (NummernkreisSchluessel(std::as_const(kreise)[i].bezeichnung) == schluessel) {
            kreise[i].nummer = g.naechste;
            break;
        }
    }
    // Stores the drawn counter as the loaded value, so a later save does not take it for a user
    // edit.
    zustand().GeladeneNummernkreiszaehler.insert(schluessel, g.naechste);
    return g;
}

}  // namespace

qint32 HoleNaechsteBelegnummer(const QString& name, const QString& nummerntext) {
    Q_UNUSED(nummerntext);
    const GezogeneNummer g = zieheUndFolge(name);
    // 0 stands for both an unknown and an exhausted range.
    return g.ergebnis == Nummernziehung::Gezogen ? g.naechste : 0;
}

std::optional<QString> VergibBelegnummer(const QString& name, QString* fehler) {
    const GezogeneNummer g = zieheUndFolge(name);
    switch (g.ergebnis) {
        case Nummernziehung::Gezogen:
            return g.belegnummer();
        case Nummernziehung::Unbekannt:
            if (fehler)
                *fehler = QStringLiteral(
                              "Für \"%1\" ist kein Nummernkreis angelegt. Der Beleg kann nicht "
                              "nummeriert werden.")
                              .arg(name);
            break;
        case Nummernziehung::Erschoepft:
            if (fehler)
                *fehler = QStringLiteral(
                              "Der Nummernkreis \"%1\" ist ausgeschöpft. Der Beleg kann nicht nummeriert "
                              "werden.")
                              .arg(name);
            break;
    }
    return std::nullopt;
}

Nummernkreisliste LiesNummernkreise(datenbank::Verbindung& v) {
    Nummernkreisliste liste;
    datenbank::Abfrage a = v.bereite(u"SELECT * FROM nummernkreise ORDER BY type, rowid");
    const satzzugriff::Satzleser<NummernkreisSatz> leser(a);
    int i = 1;
    // At most obergrenze named rows are kept, and later rows are dropped. A nameless row neither
    // advances i nor counts toward the limit.
    while (i <= Nummernkreisliste::obergrenze && a.schritt()) {
        NummernkreisSatz satz;
        leser.lies(a, satz);
        // A row without a name takes no element.
        if (satz.bezeichnung.isEmpty()) continue;
        liste[i++] = std::move(satz);
    }
    return liste;
}

void UebernimmNummernkreise(Nummernkreisliste liste) {
    auto& zaehler = zustand().GeladeneNummernkreiszaehler;
    // Cleared first, so counters of an earlier load do not survive.
    zaehler.clear();
    const Nummernkreisliste& l = liste;
    // The first range of a name is the one numbers are drawn from.
    for (int i = 1; i < l.belegt(); ++i) {
        const QString schluessel = NummernkreisSchluessel(l[i].bezeichnung);
        if (!l[i].bezeichnung.isEmpty() && !zaehler.contains(schluessel))
            zaehler.insert(schluessel, l[i].nummer);
    }
    zustand().GeladeneNummernkreise = std::move(liste);
}

void LadeNummernkreise() {
    datenbank::Verbindung v = OeffneDatenbank(Dateien::Global);
    UebernimmNummernkreise(LiesNummernkreise(v));
}
