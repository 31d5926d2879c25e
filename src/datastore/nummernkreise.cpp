/*
 * Draws document numbers against the global settings file and keeps the copy of the ranges in
 * memory (GeladeneNummernkreise) in step with it. A draw reads the first row of a name inside a
 * write transaction. It checks that the counter is a whole number that can still be raised within
 * 32 bits, then raises it by one; only a committed draw is mirrored into memory, through the row
 * id recorded at the load. Loading records each element's row and counter in
 * GeladeneNummernkreisHerkunft. Saving and GesenkteNummernkreise both compare against that record
 * to tell a counter the user edited from one another workstation raised.
 */
#include "datastore/nummernkreise.h"

#include <QHash>
#include <QSet>

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>
#include <utility>

#include "core/programmzustand.h"
#include "datastore/datenbankdateien.h"
#include "datastore/satzzugriff.h"
#include "datastore/schema.h"
#include "datastore/zeilenfilter.h"
#include "platform/datenbank.h"

// The number of the document is the counter before the raise: prefix "RE-", naechste 1001 and
// suffix "" give "RE-1000".
QString GezogeneNummer::belegnummer() const {
    return prefix + QString::number(qint64(naechste) - 1) + suffix;
}

GezogeneNummer ZieheBelegnummer(const QString& datenpfad, const QString& name) {
    if (name.isEmpty()) return {};  // a range without a name is a free slot, never a range to number from
    // Its own connection on the folder given (it may run on another thread): one action under its name.
    datenbank::Verbindung v(Datenbankpfad(datenpfad, Dateien::Global));
    v.setzeVorgang(QStringLiteral("ZieheBelegnummer"));
    datenbank::Transaktion t(v);
    GezogeneNummer g = ZieheBelegnummer(v, u"main", name);
    // Only a drawn number is committed; for every other result nothing was written, and the
    // transaction ends without bestaetige.
    if (g.ergebnis == Nummernziehung::Gezogen) t.bestaetige();
    return g;
}

GezogeneNummer ZieheBelegnummer(datenbank::Verbindung& v, QStringView globaldatei, const QString& name) {
    GezogeneNummer g;
    if (name.isEmpty()) return g;
    const QString tabelle = globaldatei.toString() + QStringLiteral(".nummernkreise");
    qint64 zeile = 0, nummer = 0;
    {
        datenbank::Abfrage a =
            v.bereite(QStringLiteral("SELECT rowid, nummer, prefix, suffix FROM ") + tabelle +
                      QStringLiteral(" WHERE ") + TextGleichSql(u"bezeichnung", name) +
                      QStringLiteral(" ORDER BY rowid LIMIT 1"));
        a.binde(1, name);
        // No row of that name: g keeps its default result Unbekannt and nothing is written.
        if (!a.schritt()) return g;
        zeile = a.ganz(0);
        g.prefix = a.text(2);
        g.suffix = a.text(3);
        // A counter that is no whole number numbers nothing: no document gets a number made up from it. One
        // beyond the range (40 digits, 1e19, infinity) is exhausted: it never starts again.
        const datenbank::Wert gespeichert = a.wert(1);
        // Only a value stored as a real is checked here; std::isfinite also rejects NaN, so a
        // stored infinity or NaN counts as exhausted before zahlwert sees it.
        const double* unendlich = std::get_if<double>(&gespeichert);
        if (unendlich && !std::isfinite(*unendlich)) {
            g.ergebnis = Nummernziehung::Erschoepft;
            return g;
        }
        const std::optional<double> zaehler = a.zahlwert(1);
        // A fractional counter differs from its rounded value (12.5 against 12), so it is reported
        // as KeineZahl together with its stored text.
        if (a.istNull(1) || !zaehler || *zaehler != std::nearbyint(*zaehler)) {
            g.ergebnis = Nummernziehung::KeineZahl;
            g.zaehler = a.text(1);
            return g;
        }
        // The upper bound is inclusive so that nummer + 1 still fits in qint32: 2147483646 is
        // drawn and becomes 2147483647, while 2147483647 itself is exhausted.
        if (*zaehler >= double(std::numeric_limits<qint32>::max()) ||
            *zaehler < double(std::numeric_limits<qint32>::min())) {
            g.ergebnis = Nummernziehung::Erschoepft;
            return g;
        }
        nummer = qint64(*zaehler);
    }
    // Written by rowid in the same transaction as the read, so the row raised is exactly the one
    // whose counter was checked.
    v.fuehreAus(QStringLiteral("UPDATE ") + tabelle + QStringLiteral(" SET nummer = ? WHERE rowid = ?"),
                {qint64(nummer + 1), zeile});
    g.ergebnis = Nummernziehung::Gezogen;
    g.zeile = zeile;
    g.naechste = qint32(nummer + 1);
    return g;
}

void FolgeGezogenerNummer(const GezogeneNummer& g) {
    if (g.ergebnis != Nummernziehung::Gezogen) return;
    Programmzustand& z = zustand();
    // The element is found by the row it was read from, not by its name. Both the counter in
    // memory and its recorded origin take the new value, so the element still counts as unedited,
    // and neither a later save nor GesenkteNummernkreise treats the draw as a user change. When no
    // element was read from that row, memory stays as it is.
    for (int i = 1; i <= Nummernkreisliste::obergrenze; ++i) {
        NummernkreisHerkunft& h = z.GeladeneNummernkreisHerkunft[std::size_t(i)];
        if (h.zeile == g.zeile) {
            z.GeladeneNummernkreise[i].nummer = g.naechste;
            h.nummer = g.naechste;
            break;
        }
    }
}

QString Nummernfehler(const QString& name, const GezogeneNummer& g) {
    return Nummernfehler(name, g.ergebnis, g.zaehler);
}

QString Nummernfehler(const QString& name, Nummernziehung ergebnis, const QString& zaehler) {
    switch (ergebnis) {
        case Nummernziehung::KeineZahl:
            return QStringLiteral(
                       "Der Zähler des Nummernkreises \"%1\" ist keine ganze Zahl: „%2“. Der Beleg kann "
                       "nicht "
                       "nummeriert werden; tragen Sie in den Grundeinstellungen die nächste Nummer ein.")
                .arg(name, zaehler);
        case Nummernziehung::Unbekannt:
            return QStringLiteral(
                       "Für \"%1\" ist kein Nummernkreis angelegt. Der Beleg kann nicht nummeriert werden.")
                .arg(name);
        case Nummernziehung::Erschoepft:
            return QStringLiteral(
                       "Der Nummernkreis \"%1\" ist ausgeschöpft. Der Beleg kann nicht nummeriert werden.")
                .arg(name);
        case Nummernziehung::Gezogen:
            break;
    }
    return {};
}

namespace {

// Draws and keeps the copy in memory of the range in step with the file.
GezogeneNummer zieheUndFolge(const QString& name) {
    GezogeneNummer g = ZieheBelegnummer(zustand().Datenpfad, name);
    FolgeGezogenerNummer(g);
    return g;
}

}  // namespace

qint32 HoleNaechsteBelegnummer(const QString& name, const QString& nummerntext) {
    Q_UNUSED(nummerntext);
    const GezogeneNummer g = zieheUndFolge(name);
    return g.ergebnis == Nummernziehung::Gezogen ? g.naechste : 0;
}

std::optional<QString> VergibBelegnummer(const QString& name, QString* fehler) {
    const GezogeneNummer g = zieheUndFolge(name);
    if (g.ergebnis == Nummernziehung::Gezogen) return g.belegnummer();
    if (fehler) *fehler = Nummernfehler(name, g);
    return std::nullopt;
}

GeleseneNummernkreise LiesNummernkreise(datenbank::Verbindung& v) {
    GeleseneNummernkreise g;
    // Sorted by type and then by rowid, so elements follow the type order and rows of equal type
    // keep their file order.
    datenbank::Abfrage a = v.bereite(u"SELECT rowid, * FROM nummernkreise ORDER BY type, rowid");
    const satzzugriff::Satzleser<NummernkreisSatz> leser(a);
    int i = 1;
    // Reading stops once element obergrenze is filled; rows beyond it are not loaded.
    while (i <= Nummernkreisliste::obergrenze && a.schritt()) {
        NummernkreisSatz satz;
        leser.lies(a, satz);
        // A row without a name takes no element.
        if (satz.bezeichnung.isEmpty()) continue;
        // Each element records its rowid (column 0 of "rowid, *") and its counter as read; i
        // advances only here, so nameless rows leave no gap.
        g.herkunft[std::size_t(i)] = {a.ganz(0), satz.nummer};
        g.liste[i++] = std::move(satz);
    }
    return g;
}

void UebernimmNummernkreise(GeleseneNummernkreise gelesen) {
    Programmzustand& z = zustand();
    z.GeladeneNummernkreise = std::move(gelesen.liste);
    z.GeladeneNummernkreisHerkunft = gelesen.herkunft;
    // As read: the base of the next save of the global data (prefix and suffix).
    z.GlobaldatenWieGeladen.nummernkreise = z.GeladeneNummernkreise;
}

std::array<NummernkreisHerkunft, Nummernkreisliste::obergrenze + 1> SchreibeNummernkreise(
    datenbank::Verbindung& v) {
    return SchreibeNummernkreise(v, zustand().GeladeneNummernkreise);
}

std::array<NummernkreisHerkunft, Nummernkreisliste::obergrenze + 1> SchreibeNummernkreise(
    datenbank::Verbindung& v, const Nummernkreisliste& kreise) {
    const Programmzustand& z = zustand();
    const Tabelle& t = *Katalogdatei(Dateien::Global).tabelle(u"nummernkreise");
    // Every row as read now, by rowid: a range memory holds changes only the columns that differ (its counter
    // as stored unless memory changed it), so a save with nothing changed writes nothing and a counter that
    // is no number stays as it is; a row memory held and no longer holds is deleted; rows memory never held
    // stay.
    QHash<qint64, NummernkreisSatz> imFile;
    for (auto& [zeile, satz] :
         satzzugriff::LiesZeilen<NummernkreisSatz>(v, t, QStringLiteral("rowid"), false, 0))
        imFile.insert(zeile, std::move(satz));
    // gehalten: rows some element was read from. vergeben: rows already written for an element in
    // this call, so two elements with the same origin never update one row; the second one is
    // appended.
    QSet<qint64> gehalten, vergeben;
    for (int i = 1; i <= Nummernkreisliste::obergrenze; ++i)
        if (const qint64 zeile = z.GeladeneNummernkreisHerkunft[std::size_t(i)].zeile; zeile != 0)
            gehalten.insert(zeile);
    std::array<NummernkreisHerkunft, Nummernkreisliste::obergrenze + 1> geschrieben{};
    std::optional<satzzugriff::Satzschreiber<NummernkreisSatz>> anfuegen;
    for (int i = 1; i <= Nummernkreisliste::obergrenze; ++i) {
        NummernkreisSatz satz = kreise[i];
        if (satz.bezeichnung.isEmpty()) continue;
        const NummernkreisHerkunft& h = z.GeladeneNummernkreisHerkunft[std::size_t(i)];
        const auto datei = imFile.constFind(h.zeile);
        // The origin row is reused only if it still exists and no earlier element took it;
        // otherwise the element is appended. Example: loaded at 5, another workstation drew up to
        // 8, and the user left it at 5. Then satz.nummer equals h.nummer, 8 is taken, and the
        // counter column is not changed; had the user typed 20, 20 would be written.
        if (h.zeile != 0 && datei != imFile.constEnd() && !vergeben.contains(h.zeile)) {
            if (satz.nummer == h.nummer) satz.nummer = datei->nummer;
            satzzugriff::AendereZeile(v, t, h.zeile, *datei, satz);
            vergeben.insert(h.zeile);
            geschrieben[std::size_t(i)] = {h.zeile, satz.nummer};
            continue;
        }
        // The append writer is built only when a first element needs a new row; each new row's id
        // is read right after its write.
        if (!anfuegen) anfuegen.emplace(v, t);
        anfuegen->schreibe(satz);
        geschrieben[std::size_t(i)] = {v.letzteZeilennummer(), satz.nummer};
    }
    // A row is deleted only when an element held it at the load, nothing was written to it now,
    // and it still exists; rows added by others since the load are untouched.
    for (const qint64 zeile : std::as_const(gehalten))
        if (!vergeben.contains(zeile) && imFile.contains(zeile))
            v.fuehreAus(u"DELETE FROM nummernkreise WHERE rowid = ?", {zeile});
    return geschrieben;
}

void UebernimmGeschriebeneNummernkreise(
    const std::array<NummernkreisHerkunft, Nummernkreisliste::obergrenze + 1>& geschrieben) {
    Programmzustand& z = zustand();
    for (int i = 1; i <= Nummernkreisliste::obergrenze; ++i) {
        // Only named elements of GeladeneNummernkreise take the written row and counter; unnamed
        // ones keep what they had.
        if (std::as_const(z.GeladeneNummernkreise)[i].bezeichnung.isEmpty()) continue;
        z.GeladeneNummernkreise[i].nummer = geschrieben[std::size_t(i)].nummer;
        z.GeladeneNummernkreisHerkunft[std::size_t(i)] = geschrieben[std::size_t(i)];
    }
}

void LadeNummernkreise() {
    datenbank::Verbindung v = OeffneDatenbank(Dateien::Global);
    UebernimmNummernkreise(LiesNummernkreise(v));
}

std::vector<GesenkterNummernkreis> GesenkteNummernkreise() {
    const Programmzustand& z = zustand();
    QHash<qint64, qint32> imFile;
    // A datenbank::Fehler while reading empties imFile, so every element falls back to the counter
    // recorded at the load; a missing file leads to the same result without an error.
    try {
        if (IstDatenbankVorhanden(Dateien::Global)) {
            datenbank::Verbindung v = OeffneDatenbank(Dateien::Global);
            datenbank::Abfrage a = v.bereite(u"SELECT rowid, nummer FROM nummernkreise");
            // A counter beyond the range (infinity included) stands at its end, as the draw finds it.
            while (a.schritt()) {
                const datenbank::Wert w = a.wert(1);
                const double* d = std::get_if<double>(&w);
                // An infinity is kept as such so that clamp maps it to the qint32 end it points to
                // (+infinity gives 2147483647); other values go through zahlwert, and values it
                // cannot read are skipped.
                const std::optional<double> z =
                    d && std::isinf(*d) ? std::optional<double>(*d) : a.zahlwert(1);
                if (!z) continue;
                imFile.insert(a.ganz(0), qint32(std::clamp(std::nearbyint(*z),
                                                           double(std::numeric_limits<qint32>::min()),
                                                           double(std::numeric_limits<qint32>::max()))));
            }
        }
    } catch (const datenbank::Fehler&) {
        imFile.clear();
    }
    std::vector<GesenkterNummernkreis> gesenkt;
    const Nummernkreisliste& kreise = z.GeladeneNummernkreise;
    for (int i = 1; i <= Nummernkreisliste::obergrenze; ++i) {
        const NummernkreisSatz& satz = kreise[i];
        const NummernkreisHerkunft& h = z.GeladeneNummernkreisHerkunft[std::size_t(i)];
        // Only named elements with a known row whose counter differs from the one recorded at the
        // load are compared. Example: loaded at 100, the file now at 120, edited to 110: reported
        // with neu 110 and bisher 120.
        if (satz.bezeichnung.isEmpty() || h.zeile == 0 || satz.nummer == h.nummer) continue;
        const qint32 bisher = imFile.value(h.zeile, h.nummer);
        if (satz.nummer < bisher) gesenkt.push_back({i, satz.bezeichnung, satz.nummer, bisher});
    }
    return gesenkt;
}
