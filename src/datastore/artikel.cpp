#include "datastore/artikel.h"

#include <QSet>

#include <algorithm>
#include <utility>
#include <vector>

#include "core/datensaetze.h"
#include "core/programmzustand.h"
#include "datastore/datenbankdateien.h"
#include "datastore/satzzugriff.h"

namespace {

constexpr int Kapazitaet = Programmzustand::Arbeitsartikel - 1;  // list elements 1..49999

// The number each element held when the last load put it there: the rows SpeichereGeladeneArtikel
// replaces. Index = element; the working element is kept apart.
struct Ladestand {
    std::vector<QString> nummern;
    QString arbeitselement;
    void leeren() {
        nummern.clear();
        arbeitselement.clear();
    }
    void merke(int element, const QString& nummer) {
        if (element == Programmzustand::Arbeitsartikel) {
            arbeitselement = nummer;
            return;
        }
        if (element >= int(nummern.size())) nummern.resize(std::size_t(element) + 1);
        nummern[std::size_t(element)] = nummer;
    }
    QString nummer(int element) const {
        if (element == Programmzustand::Arbeitsartikel) return arbeitselement;
        return element < int(nummern.size()) ? nummern[std::size_t(element)] : QString();
    }
};

Ladestand& ladestand() {
    static Ladestand s;
    return s;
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
        ladestand().merke(i, artikel[i].artikelnummer);
        if (durchLimit && i == kappe) z.ArtikelLadeLimitErreicht = 1;
        ++i;
    }
    z.AnzahlArtikel = i - 1;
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
        ladestand().merke(slot, ziel.artikelnummer);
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
    ladestand().leeren();
    z.ArtikelLadeLimitErreicht = 0;
    try {
        if (slot == 0)
            ladeListe(v, filter);
        else
            ladeInElement(v, filter, slot);
    } catch (...) {
        // No half list, and a count that matches the empty array.
        z.GeladeneArtikel.leeren();
        ladestand().leeren();
        z.AnzahlArtikel = 0;
        throw;
    }
}

void LadeArtikelNachNummer(const QString& artikelnummer) {
    LadeArtikel(Artikelfilter().gleich(u"artikelnummer", artikelnummer), Programmzustand::Arbeitsartikel);
}

namespace {

enum class Speicherart { GanzeTabelle, GeladeneArtikel };

void speichere(Speicherart art) {
    const Programmzustand& z = zustand();
    if (!IstDatenbankVorhanden(Dateien::Artikel)) ErstelleArtikelDatenbank();
    datenbank::Verbindung v = OeffneDatenbank(Dateien::Artikel);
    const auto& artikel = std::as_const(z.GeladeneArtikel);
    std::vector<int> elemente;
    for (int i = 1; i <= std::min(artikel.belegt() - 1, Kapazitaet); ++i)
        if (!artikel[i].artikelnummer.isEmpty()) elemente.push_back(i);
    if (!artikel[Programmzustand::Arbeitsartikel].artikelnummer.isEmpty())
        elemente.push_back(Programmzustand::Arbeitsartikel);

    datenbank::Transaktion t(v);
    if (art == Speicherart::GanzeTabelle) {
        v.fuehreAus(u"DELETE FROM artikel");
    } else {
        // First every row that an element replaces, then the elements: an element never removes the row
        // another element has just written.
        QSet<QString> geloescht;
        auto loesche = [&](const QString& nummer) {
            if (nummer.isEmpty() || geloescht.contains(nummer)) return;
            geloescht.insert(nummer);
            v.fuehreAus(
                QStringLiteral("DELETE FROM artikel WHERE ") + TextGleichSql(u"artikelnummer", nummer),
                {nummer});
        };
        for (const int i : elemente) {
            loesche(ladestand().nummer(i));
            loesche(artikel[i].artikelnummer);
        }
    }
    satzzugriff::Satzschreiber<ArtikelSatz> schreiber(v, ArtikelTabelle::tabelle());
    for (const int i : elemente) schreiber.schreibe(artikel[i]);
    t.bestaetige();
}

}  // namespace

void SpeichereAlleArtikel() {
    speichere(Speicherart::GanzeTabelle);
}

void SpeichereGeladeneArtikel() {
    speichere(Speicherart::GeladeneArtikel);
}

bool SpeichereArtikel(const ArtikelSatz& artikel, bool ueberschreiben) {
    if (!IstDatenbankVorhanden(Dateien::Artikel)) ErstelleArtikelDatenbank();
    datenbank::Verbindung v = OeffneDatenbank(Dateien::Artikel);
    datenbank::Transaktion t(v);
    qint64 zeile = 0;
    {
        datenbank::Abfrage a = v.bereite(QStringLiteral("SELECT ") +
                                         ErsteZeileSql(u"artikel", u"artikelnummer", artikel.artikelnummer));
        a.binde(1, artikel.artikelnummer);
        if (a.schritt() && !a.istNull(0)) zeile = a.ganz(0);
    }
    if (zeile != 0 && !ueberschreiben) return false;
    if (zeile == 0) {
        satzzugriff::Satzschreiber<ArtikelSatz>(v, ArtikelTabelle::tabelle()).schreibe(artikel);
    } else {
        satzzugriff::Satzschreiber<ArtikelSatz>(v, ArtikelTabelle::tabelle(), QStringLiteral("rowid"), {})
            .aendere(artikel, zeile);
    }
    t.bestaetige();
    return true;
}

bool IstArtikelnummerVorhanden(const QString& artikelnummer) {
    if (!IstDatenbankVorhanden(Dateien::Artikel)) return false;
    datenbank::Verbindung v = OeffneDatenbank(Dateien::Artikel);
    datenbank::Abfrage a =
        v.bereite(QStringLiteral("SELECT ") + ErsteZeileSql(u"artikel", u"artikelnummer", artikelnummer));
    a.binde(1, artikelnummer);
    return a.schritt() && !a.istNull(0);
}

bool LoescheArtikel(const QString& artikelnummer) {
    if (!IstDatenbankVorhanden(Dateien::Artikel)) return false;
    datenbank::Verbindung v = OeffneDatenbank(Dateien::Artikel);
    v.fuehreAus(QStringLiteral("DELETE FROM artikel WHERE rowid = ") +
                    ErsteZeileSql(u"artikel", u"artikelnummer", artikelnummer),
                {artikelnummer});
    return v.geaenderteZeilen() > 0;
}

void UebernehmeFremdartikel(const QString& artikelnummer) {
    datenbank::Verbindung v = OeffneDatenbank(Dateien::Artikel);
    v.fuehreAus(QStringLiteral("UPDATE artikel SET infowert2 = 0 WHERE rowid = ") +
                    ErsteZeileSql(u"artikel", u"artikelnummer", artikelnummer),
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
            v.bereite(QStringLiteral("SELECT rowid, infowert1 FROM artikel WHERE rowid = ") +
                      ErsteZeileSql(u"artikel", u"artikelnummer", artikelnummer));
        a.binde(1, artikelnummer);
        if (!a.schritt()) return;
        zeile = a.ganz(0);
        markierung = satzzugriff::ganzzahl(a, 1);  // as a 16-bit whole number: 0.5 is 0, 1.4 is 1
    }
    v.fuehreAus(u"UPDATE artikel SET infowert1 = ? WHERE rowid = ?", {markierung == 1 ? 0.0 : 1.0, zeile});
    t.bestaetige();
}
