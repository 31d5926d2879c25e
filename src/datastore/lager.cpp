#include "datastore/lager.h"

#include <map>

#include "core/datumzeit.h"
#include "core/programmzustand.h"
#include "datastore/datenbankdateien.h"
#include "datastore/zeilenfilter.h"

void BucheLagerbewegung(const QString& artikelnummer, const QString& bezeichnung, double menge,
                        const QString& art) {
    BucheLagerbewegungen({Lagerbuchung{artikelnummer, bezeichnung, menge, art}});
}

void BucheLagerbewegungen(const std::vector<Lagerbuchung>& buchungen) {
    if (buchungen.empty()) return;
    // A missing journal file is reported under its own name before anything is written.
    if (!IstDatenbankVorhanden(Dateien::Lagerbewegungen)) OeffneDatenbank(Dateien::Lagerbewegungen);
    datenbank::Verbindung v = OeffneDatenbank(Dateien::Artikel);
    v.fuehreAus(u"ATTACH DATABASE ? AS journal KEY ''", {Datenbankpfad(Dateien::Lagerbewegungen)});

    QString warnung;
    {
        // BEGIN IMMEDIATE takes the write lock of both files: the stock read for the warning is the one the
        // update adds to.
        datenbank::Transaktion t(v);
        warnung = BucheLagerbewegungenIn(v, u"main", u"journal", buchungen);
        t.bestaetige();
    }
    if (!warnung.isEmpty()) zustand().Mindestbestandswarnung += warnung;
}

QString BucheLagerbewegungenIn(datenbank::Verbindung& v, QStringView artikeldatei, QStringView journal,
                               const std::vector<Lagerbuchung>& buchungen) {
    const QString artikel = artikeldatei.toString() + QStringLiteral(".artikel");
    // Each statement is prepared once for all bookings; the lookup has one form for ASCII numbers and one for
    // the others.
    std::map<QString, datenbank::Abfrage> suchen;
    // Quantities have at most a few decimals: the sum is kept to six, so that bookings of 0,1 add up to 0,3
    // and a typed stock booked as a difference is stored as typed.
    datenbank::Abfrage erhoehen =
        v.bereite(QStringLiteral("UPDATE ") + artikel +
                  QStringLiteral(" SET bestand = round(COALESCE(bestand, 0) + ?, 6) WHERE rowid = ?"));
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
        if (a.schritt() && a.ganz(1) == 1) {
            zeile = a.ganz(0);
            if (zustand().BestandsWarnung == 1 && a.zahl(2) + b.menge < a.zahl(3))
                warnung += a.text(4) + QStringLiteral("\r\n");
        }
        a.zuruecksetzen();
        if (zeile >= 0) erhoehen.bindeAlle({b.menge, zeile}).ausfuehren();
        einfuegen.bindeAlle({jetzt, b.art, b.artikelnummer, b.bezeichnung, b.menge}).ausfuehren();
    }
    return warnung;
}
