#include "datastore/nummernkreise.h"

#include <QHash>
#include <QSet>

#include <algorithm>
#include <limits>
#include <utility>

#include "core/programmzustand.h"
#include "datastore/datenbankdateien.h"
#include "datastore/satzzugriff.h"
#include "datastore/zeilenfilter.h"
#include "platform/datenbank.h"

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
        if (!a.schritt()) return g;
        zeile = a.ganz(0);
        nummer = satzzugriff::ganzzahl(a, 1);
        g.prefix = a.text(2);
        g.suffix = a.text(3);
    }
    if (nummer >= std::numeric_limits<qint32>::max() || nummer < std::numeric_limits<qint32>::min()) {
        g.ergebnis = Nummernziehung::Erschoepft;
        return g;
    }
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
    for (int i = 1; i <= Nummernkreisliste::obergrenze; ++i) {
        NummernkreisHerkunft& h = z.GeladeneNummernkreisHerkunft[std::size_t(i)];
        if (h.zeile == g.zeile) {
            z.GeladeneNummernkreise[i].nummer = g.naechste;
            h.nummer = g.naechste;
            break;
        }
    }
}

QString Nummernfehler(const QString& name, Nummernziehung ergebnis) {
    switch (ergebnis) {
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
    if (fehler) *fehler = Nummernfehler(name, g.ergebnis);
    return std::nullopt;
}

GeleseneNummernkreise LiesNummernkreise(datenbank::Verbindung& v) {
    GeleseneNummernkreise g;
    datenbank::Abfrage a = v.bereite(u"SELECT rowid, * FROM nummernkreise ORDER BY type, rowid");
    const satzzugriff::Satzleser<NummernkreisSatz> leser(a);
    int i = 1;
    while (i <= Nummernkreisliste::obergrenze && a.schritt()) {
        NummernkreisSatz satz;
        leser.lies(a, satz);
        // A row without a name takes no element.
        if (satz.bezeichnung.isEmpty()) continue;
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
    QHash<qint64, qint32> imFile;  // counter by row
    {
        datenbank::Abfrage a = v.bereite(u"SELECT rowid, nummer FROM nummernkreise");
        while (a.schritt())
            imFile.insert(a.ganz(0), qint32(std::clamp<qint64>(satzzugriff::ganzzahl(a, 1),
                                                               std::numeric_limits<qint32>::min(),
                                                               std::numeric_limits<qint32>::max())));
    }
    v.fuehreAus(u"DELETE FROM nummernkreise");
    datenbank::Abfrage einfuegen = v.bereite(
        u"INSERT INTO nummernkreise (rowid, bezeichnung, prefix, nummer, suffix, type) VALUES (?, ?, ?, ?, "
        u"?, ?)");
    std::array<NummernkreisHerkunft, Nummernkreisliste::obergrenze + 1> geschrieben{};
    QSet<qint64> vergeben;
    for (int i = 1; i <= Nummernkreisliste::obergrenze; ++i) {
        const NummernkreisSatz& satz = kreise[i];
        if (satz.bezeichnung.isEmpty()) continue;
        const NummernkreisHerkunft& h = z.GeladeneNummernkreisHerkunft[std::size_t(i)];
        qint32 nummer = satz.nummer;
        const auto datei = imFile.constFind(h.zeile);
        if (h.zeile != 0 && datei != imFile.constEnd() && satz.nummer == h.nummer) nummer = *datei;
        if (h.zeile != 0 && !vergeben.contains(h.zeile)) {
            einfuegen.binde(1, h.zeile);
            vergeben.insert(h.zeile);
        } else {
            einfuegen.bindeNull(1);  // a new row
        }
        einfuegen.binde(2, satz.bezeichnung);
        einfuegen.binde(3, satz.prefix);
        einfuegen.binde(4, qint64(nummer));
        einfuegen.binde(5, satz.suffix);
        einfuegen.binde(6, qint64(satz.type));
        einfuegen.ausfuehren();
        geschrieben[std::size_t(i)] = {v.letzteZeilennummer(), nummer};
        vergeben.insert(v.letzteZeilennummer());
    }
    return geschrieben;
}

void UebernimmGeschriebeneNummernkreise(
    const std::array<NummernkreisHerkunft, Nummernkreisliste::obergrenze + 1>& geschrieben) {
    Programmzustand& z = zustand();
    for (int i = 1; i <= Nummernkreisliste::obergrenze; ++i) {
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
    try {
        if (IstDatenbankVorhanden(Dateien::Global)) {
            datenbank::Verbindung v = OeffneDatenbank(Dateien::Global);
            datenbank::Abfrage a = v.bereite(u"SELECT rowid, nummer FROM nummernkreise");
            while (a.schritt())
                imFile.insert(a.ganz(0), qint32(std::clamp<qint64>(satzzugriff::ganzzahl(a, 1),
                                                                   std::numeric_limits<qint32>::min(),
                                                                   std::numeric_limits<qint32>::max())));
        }
    } catch (const datenbank::Fehler&) {
        imFile.clear();
    }
    std::vector<GesenkterNummernkreis> gesenkt;
    const Nummernkreisliste& kreise = z.GeladeneNummernkreise;
    for (int i = 1; i <= Nummernkreisliste::obergrenze; ++i) {
        const NummernkreisSatz& satz = kreise[i];
        const NummernkreisHerkunft& h = z.GeladeneNummernkreisHerkunft[std::size_t(i)];
        if (satz.bezeichnung.isEmpty() || h.zeile == 0 || satz.nummer == h.nummer) continue;
        const qint32 bisher = imFile.value(h.zeile, h.nummer);
        if (satz.nummer < bisher) gesenkt.push_back({i, satz.bezeichnung, satz.nummer, bisher});
    }
    return gesenkt;
}
