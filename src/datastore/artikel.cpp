#include "datastore/artikel.h"

#include <QSet>

#include <algorithm>
#include <utility>

#include "core/datensaetze.h"
#include "core/programmzustand.h"
#include "datastore/datenbankdateien.h"
#include "datastore/satzzugriff.h"

namespace {

constexpr int Arbeitselement = 50000;
constexpr int Kapazitaet = Arbeitselement - 1;  // list elements 1..49999

// The first row of a number (rows in the order they were written).
QString ersteZeile() {
    return QStringLiteral("(SELECT rowid FROM artikel WHERE artikelnummer = ? ORDER BY rowid LIMIT 1)");
}

void ladeListe(datenbank::Verbindung& v, const Artikelfilter& filter) {
    Programmzustand& z = zustand();
    auto& artikel = z.GeladeneArtikel;
    // The smallest positive limit; the capacity stops the load too but is only reported when a row is left.
    int kappe = Kapazitaet;
    bool durchLimit = false;
    for (const qint32 l : {z.ArtikelLadeLimit, filter.limit()}) {
        if (l > 0 && l <= kappe) {
            kappe = l;
            durchLimit = true;
        }
    }
    datenbank::Abfrage a = v.bereite(QStringLiteral("SELECT * FROM artikel") + filter.whereSql() +
                                     filter.orderSql() + QStringLiteral(" LIMIT ?"));
    const int nr = filter.bindeBedingungen(a);
    a.binde(nr, qint64(durchLimit ? kappe : kappe + 1));
    const satzzugriff::Satzleser<ArtikelSatz> leser(a);
    int i = 1;
    while (a.schritt()) {
        if (i > kappe) {
            z.ArtikelLadeLimitErreicht = 1;
            break;
        }
        leser.lies(a, artikel[i]);
        if (durchLimit && i == kappe) z.ArtikelLadeLimitErreicht = 1;
        ++i;
    }
    z.AnzahlArtikel = i - 1;
    z.ArtikelVollstaendigGeladen = !filter.hatBedingungen() && z.ArtikelLadeLimitErreicht == 0 ? 1 : 0;
}

void ladeInElement(datenbank::Verbindung& v, const Artikelfilter& filter, qint32 slot) {
    Programmzustand& z = zustand();
    ArtikelSatz& ziel = z.GeladeneArtikel[slot];
    datenbank::Abfrage a = v.bereite(filter.selectSql());
    filter.binde(a);
    const satzzugriff::Satzleser<ArtikelSatz> leser(a);
    while (a.schritt()) {
        ziel = ArtikelSatz{};
        leser.lies(a, ziel);
        if (z.ArtikelLadeLimit > 0 && slot == z.ArtikelLadeLimit) {
            z.ArtikelLadeLimitErreicht = 1;
            break;
        }
    }
    z.AnzahlArtikel = slot - 1;
}

}  // namespace

const Tabelle& ArtikelTabelle::tabelle() {
    static const Tabelle& t = *Katalogdatei(Dateien::Artikel).tabelle(u"artikel");
    return t;
}

void LadeArtikel(const Artikelfilter& filter, qint32 slot) {
    Programmzustand& z = zustand();
    if (!IstDatenbankVorhanden(Dateien::Artikel)) ErstelleArtikelDatenbank();
    datenbank::Verbindung v = OeffneDatenbank(Dateien::Artikel);
    z.GeladeneArtikel.leeren();
    z.ArtikelLadeLimitErreicht = 0;
    z.ArtikelVollstaendigGeladen = 0;
    try {
        if (slot == 0)
            ladeListe(v, filter);
        else
            ladeInElement(v, filter, slot);
    } catch (...) {
        // No half list, and a count that matches the empty array.
        z.GeladeneArtikel.leeren();
        z.AnzahlArtikel = 0;
        z.ArtikelVollstaendigGeladen = 0;
        throw;
    }
}

void LadeArtikelNachNummer(const QString& artikelnummer) {
    LadeArtikel(Artikelfilter().gleich(u"artikelnummer", artikelnummer), Arbeitselement);
}

void SpeichereAlleArtikel() {
    const Programmzustand& z = zustand();
    if (!IstDatenbankVorhanden(Dateien::Artikel)) ErstelleArtikelDatenbank();
    datenbank::Verbindung v = OeffneDatenbank(Dateien::Artikel);
    const auto& artikel = std::as_const(z.GeladeneArtikel);
    const int letztes = std::min(artikel.belegt() - 1, Kapazitaet);
    auto fuerJedes = [&](auto&& tu) {
        for (int i = 1; i <= letztes; ++i)
            if (!artikel[i].artikelnummer.isEmpty()) tu(artikel[i]);
        if (!artikel[Arbeitselement].artikelnummer.isEmpty()) tu(artikel[Arbeitselement]);
    };

    datenbank::Transaktion t(v);
    if (z.ArtikelVollstaendigGeladen == 1) {
        v.fuehreAus(u"DELETE FROM artikel");
    } else {
        datenbank::Abfrage loesche = v.bereite(u"DELETE FROM artikel WHERE artikelnummer = ?");
        QSet<QString> erledigt;
        fuerJedes([&](const ArtikelSatz& a) {
            if (erledigt.contains(a.artikelnummer)) return;
            erledigt.insert(a.artikelnummer);
            loesche.binde(1, a.artikelnummer);
            loesche.ausfuehren();
        });
    }
    satzzugriff::Satzschreiber<ArtikelSatz> schreiber(v, ArtikelTabelle::tabelle());
    fuerJedes([&](const ArtikelSatz& a) { schreiber.schreibe(a); });
    t.bestaetige();
}

void LoescheArtikel(const QString& artikelnummer) {
    if (!IstDatenbankVorhanden(Dateien::Artikel)) return;
    datenbank::Verbindung v = OeffneDatenbank(Dateien::Artikel);
    v.fuehreAus(QStringLiteral("DELETE FROM artikel WHERE rowid = ") + ersteZeile(), {artikelnummer});
}

void UebernehmeFremdartikel(const QString& artikelnummer) {
    datenbank::Verbindung v = OeffneDatenbank(Dateien::Artikel);
    v.fuehreAus(QStringLiteral("UPDATE artikel SET infowert2 = 0 WHERE rowid = ") + ersteZeile(),
                {artikelnummer});
}

void LoescheArtikelDerImportvorlage(qint16 vorlage) {
    datenbank::Verbindung v = OeffneDatenbank(Dateien::Artikel);
    v.fuehreAus(u"DELETE FROM artikel WHERE infowert2 = ?", {qint64(vorlage)});
}

void WechsleArtikelmarkierung(const QString& artikelnummer) {
    datenbank::Verbindung v = OeffneDatenbank(Dateien::Artikel);
    datenbank::Transaktion t(v);
    qint64 zeile = 0, markierung = 0;
    {
        datenbank::Abfrage a =
            v.bereite(QStringLiteral("SELECT rowid, infowert1 FROM artikel WHERE rowid = ") + ersteZeile());
        a.binde(1, artikelnummer);
        if (!a.schritt()) return;
        zeile = a.ganz(0);
        markierung = satzzugriff::ganzzahl(a, 1);  // as a 16-bit whole number: 0.5 is 0, 1.4 is 1
    }
    v.fuehreAus(u"UPDATE artikel SET infowert1 = ? WHERE rowid = ?", {markierung == 1 ? 0.0 : 1.0, zeile});
    t.bestaetige();
}
