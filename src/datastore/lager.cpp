#include "datastore/lager.h"

#include <map>

#include "core/aufzaehlungen.h"
#include "core/datumzeit.h"
#include "core/module1.h"
#include "core/programmzustand.h"
#include "datastore/aktion.h"
#include "datastore/datenbankdateien.h"
#include "datastore/satzzugriff.h"
#include "datastore/zeilenfilter.h"

void BucheLagerbewegung(const QString& artikelnummer, const QString& bezeichnung, double menge,
                        const QString& art) {
    BucheLagerbewegungen({Lagerbuchung{artikelnummer, bezeichnung, menge, art}});
}

void BucheLagerbewegungen(const std::vector<Lagerbuchung>& buchungen) {
    if (buchungen.empty()) return;
    QString warnung;
    {
        // The write lock of both files at once: the stock read for the warning is the one the update adds to.
        // A missing journal file is reported under its own name before anything is written.
        Aktion a(QStringLiteral("BucheLagerbewegung"), {{Dateien::Artikel}, {Dateien::Lagerbewegungen}});
        warnung = BucheLagerbewegungenIn(a.verbindung(), a.schema(Dateien::Artikel),
                                         a.schema(Dateien::Lagerbewegungen), buchungen);
        a.bestaetige();
    }
    if (!warnung.isEmpty()) zustand().Mindestbestandswarnung += warnung;
}

QString BucheLagerbewegungenIn(datenbank::Verbindung& v, QStringView artikeldatei, QStringView journal,
                               const std::vector<Lagerbuchung>& buchungen) {
    const QString artikel = artikeldatei.toString() + QStringLiteral(".artikel");
    // Each statement is prepared once for all bookings; the lookup has one form for ASCII numbers and one for
    // the others.
    std::map<QString, datenbank::Abfrage> suchen;
    datenbank::Abfrage erhoehen =
        v.bereite(QStringLiteral("UPDATE ") + artikel + QStringLiteral(" SET bestand = ? WHERE rowid = ?"));
    datenbank::Abfrage einfuegen = v.bereite(
        QStringLiteral("INSERT INTO %1.Buchungen (Datum, Art, Artikelnummer, Artikelbezeichnung, Menge) "
                       "VALUES (?, ?, ?, ?, ?)")
            .arg(journal));
    QString warnung;
    const QString jetzt = DatumZeit::jetzt().iso();
    for (const Lagerbuchung& b : buchungen) {
        const QString sql =
            QStringLiteral("SELECT rowid, lagerartikel, bestand, mindestbestand, bezeichnung FROM ") +
            artikel + QStringLiteral(" WHERE ") + TextGleichSql(u"artikelnummer", b.artikelnummer) +
            QStringLiteral(" ORDER BY rowid LIMIT 1");
        auto gefunden = suchen.find(sql);
        if (gefunden == suchen.end()) gefunden = suchen.emplace(sql, v.bereite(sql)).first;
        datenbank::Abfrage& a = gefunden->second;
        a.binde(1, b.artikelnummer);
        qint64 zeile = -1;
        double neu = 0;
        // A stock article (lagerartikel not 0) books its stock; a stock that is no number books nothing and
        // is told (the whole booking stops, nothing is written).
        if (a.schritt() && a.ja(1)) {
            zeile = a.ganz(0);
            const std::optional<double> bestand = satzzugriff::Zahl(a, 2);
            if (!bestand)
                throw satzzugriff::KeineZahlGespeichert(satzzugriff::KeineZahlText(
                    QStringLiteral("bestand"), a.text(2), QStringLiteral("von Artikel ") + b.artikelnummer,
                    QStringLiteral("der Lagerbestand wurde nicht gebucht.")));
            // Quantities have a few decimals at most: the sum is kept to six, so that bookings of 0,1 add up
            // to 0,3 and a typed stock booked as a difference is stored as typed.
            neu = RundeKaufmaennisch(*bestand + b.menge, 6);
            // The warning compares the stock as it is stored with the minimum as it is stored; a minimum that
            // is no number is named in the warning instead of compared as 0.
            if (zustand().BestandsWarnung == 1) {
                if (const std::optional<double> mindest = satzzugriff::Zahl(a, 3); !mindest)
                    warnung +=
                        satzzugriff::KeineZahlHinweis(QStringLiteral("mindestbestand"), a.text(3),
                                                      QStringLiteral("von Artikel ") + b.artikelnummer) +
                        QStringLiteral("\r\n");
                else if (neu < *mindest)
                    warnung += a.text(4) + QStringLiteral("\r\n");
            }
        }
        a.zuruecksetzen();
        if (zeile >= 0) erhoehen.bindeAlle({neu, zeile}).ausfuehren();
        einfuegen.bindeAlle({jetzt, b.art, b.artikelnummer, b.bezeichnung, b.menge}).ausfuehren();
    }
    return warnung;
}

bool BuchtBelegLager(qint16 belegart) {
    const auto& z = zustand();
    return (belegart == Rechnung && z.WannLagerBuchung == BeiRechnung) ||
           (belegart == Lieferschein && z.WannLagerBuchung == BeiLieferschein) ||
           (belegart == Gutschrift && z.LagerBuchungBeiGutschrift == 1);
}

namespace {

QString ungebuchteSql(const QString& positionen, const QString& auftragsnummer) {
    return QStringLiteral("SELECT rowid, artikelnummer, artikelbezeichnung, menge FROM ") + positionen +
           QStringLiteral(" WHERE ") + TextGleichSql(u"auftragsnummer", auftragsnummer) +
           QStringLiteral(" AND COALESCE(zahl(menge), 1) <> 0 AND NOT ja(aktiv)") +
           ZahlenfolgeSql(u"dbPosition");
}

}  // namespace

Endbuchung BucheBelegpositionenIn(Aktion& aktion, const QString& auftragsnummer, qint16 belegart) {
    datenbank::Verbindung& v = aktion.verbindung();
    const QString positionen = aktion.tabelle(Dateien::Zavevoz, u"artikel");
    std::vector<Lagerbuchung> buchungen;
    std::vector<qint64> zeilen;
    {
        datenbank::Abfrage a = v.bereite(ungebuchteSql(positionen, auftragsnummer));
        a.binde(1, auftragsnummer);
        while (a.schritt()) {
            zeilen.push_back(a.ganz(0));
            const std::optional<double> gelesen = satzzugriff::Zahl(a, 3);
            if (!gelesen)
                throw satzzugriff::KeineZahlGespeichert(
                    satzzugriff::KeineZahlText(QStringLiteral("menge"), a.text(3),
                                               QStringLiteral("einer Position des Belegs ") + auftragsnummer,
                                               QStringLiteral("der Lagerbestand wurde nicht gebucht.")));
            const double menge = *gelesen;
            buchungen.push_back(
                belegart == Gutschrift
                    ? Lagerbuchung{a.text(1), a.text(2), menge, QStringLiteral("Gutschrift")}
                    : Lagerbuchung{a.text(1), a.text(2), menge * -1, QStringLiteral("Verkauf")});
        }
    }
    Endbuchung e;
    if (buchungen.empty()) return e;
    e.warnung = BucheLagerbewegungenIn(v, aktion.schema(Dateien::Artikel),
                                       aktion.schema(Dateien::Lagerbewegungen), buchungen);
    datenbank::Abfrage markiere =
        v.bereite(QStringLiteral("UPDATE ") + positionen + QStringLiteral(" SET aktiv = 1 WHERE rowid = ?"));
    for (qint64 z : zeilen) markiere.bindeAlle({z}).ausfuehren();
    e.positionen = int(zeilen.size());
    return e;
}

bool HatUngebuchtePositionen(const QString& auftragsnummer) {
    if (!IstDatenbankVorhanden(Dateien::Zavevoz)) return false;
    datenbank::Verbindung v = OeffneDatenbank(Dateien::Zavevoz);
    datenbank::Abfrage a = v.bereite(ungebuchteSql(QStringLiteral("artikel"), auftragsnummer));
    a.binde(1, auftragsnummer);
    return a.schritt();
}
