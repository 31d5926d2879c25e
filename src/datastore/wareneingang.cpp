#include "datastore/wareneingang.h"

#include "core/programmzustand.h"
#include "datastore/bestellungen.h"
#include "datastore/datenbankdateien.h"
#include "datastore/zeilenfilter.h"

namespace {

// Attaches a plain file of the data folder, created first when missing.
void haengeWareneingangsdateiAn(datenbank::Verbindung& v, const QString& datei, const QString& schema) {
    if (!IstDatenbankVorhanden(datei)) OeffneOderErstelleDatenbank(datei);
    v.fuehreAus(QStringLiteral("ATTACH DATABASE ? AS %1 KEY ''").arg(schema), {Datenbankpfad(datei)});
}

}  // namespace

void BucheWareneingang(const std::vector<Lagerbuchung>& buchungen, const QString& bestellnummer,
                       const QString& historie) {
    // The documents file is the main one: it is the protected file, opened with its key as every open does.
    if (!IstDatenbankVorhanden(Dateien::Zavevoz)) ErstelleZavevozDatenbank();
    datenbank::Verbindung v = OeffneDatenbank(Dateien::Zavevoz);
    haengeWareneingangsdateiAn(v, Dateien::Bestellung, QStringLiteral("wareneingang"));
    haengeWareneingangsdateiAn(v, Dateien::Artikel, QStringLiteral("artikeldatei"));
    haengeWareneingangsdateiAn(v, Dateien::Lagerbewegungen, QStringLiteral("journal"));

    QString warnung;
    {
        // BEGIN IMMEDIATE takes the write lock of all four files at once.
        datenbank::Transaktion t(v);
        warnung = BucheLagerbewegungenIn(v, u"artikeldatei", u"journal", buchungen);
        SchreibeBestellungenIn(v);
        if (!bestellnummer.isEmpty())
            v.fuehreAus(QStringLiteral("UPDATE zavevoz SET beleghistory = COALESCE(beleghistory, '') || ? "
                                       "WHERE rowid = ") +
                            ErsteZeileSql(u"zavevoz", u"auftragsnummer", bestellnummer),
                        {QStringLiteral("\r\n") + historie, bestellnummer});
        t.bestaetige();
    }
    if (!warnung.isEmpty()) zustand().Mindestbestandswarnung += warnung;
}
