#include "datastore/belegvermerke.h"

#include "core/datumzeit.h"
#include "core/programmzustand.h"
#include "datastore/datenbankdateien.h"
#include "datastore/zeilenfilter.h"

namespace {

const QString Zeilenumbruch = QStringLiteral("\r\n");

QString zeitpunkt() {
    return DatumZeit::jetzt().deutschLang();
}

// A stored history without a value counts as empty.
const QString HistorieAnhaengen = QStringLiteral("beleghistory = COALESCE(beleghistory, '') || ?");

}  // namespace

void VermerkeDruckUndEmail(qint16 gedruckt, qint16 geemailt, const QString& betreff) {
    ZavevozSatz& beleg = zustand().GeladeneAuftraege[Programmzustand::Arbeitsbeleg];
    datenbank::Verbindung v = OeffneDatenbank(Dateien::Zavevoz);
    const QString zeit = zeitpunkt();
    QString zeilen;
    if (gedruckt == 1) zeilen += Zeilenumbruch + QStringLiteral("gedruckt am ") + zeit;
    if (geemailt == 1)
        zeilen += Zeilenumbruch + QStringLiteral("gemailt am ") + zeit + QStringLiteral(" an ") +
                  beleg.email + QStringLiteral(" Betreff: ") + betreff;
    if (zeilen.isEmpty()) return;
    v.fuehreAus(QStringLiteral("UPDATE zavevoz SET gedruckt = CASE WHEN ? THEN 1 ELSE gedruckt END, "
                               "geemailt = CASE WHEN ? THEN 1 ELSE geemailt END, ") +
                    HistorieAnhaengen + QStringLiteral(" WHERE rowid = ") +
                    ErsteZeileSql(u"zavevoz", u"auftragsnummer", beleg.auftragsnummer),
                {qint64(gedruckt == 1), qint64(geemailt == 1), zeilen, beleg.auftragsnummer});
    if (v.geaenderteZeilen() == 0) return;
    if (gedruckt == 1) beleg.gedruckt = 1;
    if (geemailt == 1) beleg.geemailt = 1;
    beleg.beleghistory += zeilen;
}

void VermerkeMahnung(const QString& auftragsnummer, qint16 mahnstufe) {
    const QString spalte = mahnstufe == 1   ? QStringLiteral("mahndatum1")
                           : mahnstufe == 2 ? QStringLiteral("mahndatum2")
                                            : QStringLiteral("mahndatum3");
    const QString zeile = Zeilenumbruch + QStringLiteral("Mahnung mit Mahnstufe ") +
                          QString::number(mahnstufe) + QStringLiteral(" am ") + zeitpunkt();
    datenbank::Verbindung v = OeffneDatenbank(Dateien::Zavevoz);
    v.fuehreAus(QStringLiteral("UPDATE zavevoz SET %1 = ?, mahnstatus = ?, ").arg(spalte) +
                    HistorieAnhaengen + QStringLiteral(" WHERE rowid = ") +
                    ErsteZeileSql(u"zavevoz", u"auftragsnummer", auftragsnummer),
                {DatumZeit::heute().iso(), qint64(mahnstufe), zeile, auftragsnummer});
}

void ArchiviereZavevoz(const QString& auftragsnummer, qint16 aktiv, const QString& text) {
    const QString zeile =
        Zeilenumbruch + (text.isEmpty() ? QStringLiteral("archiviert am ") + zeitpunkt() : text);
    datenbank::Verbindung v = OeffneDatenbank(Dateien::Zavevoz);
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
}

void SetzeZavevozAktiv(const QString& auftragsnummer) {
    datenbank::Verbindung v = OeffneDatenbank(Dateien::Zavevoz);
    v.fuehreAus(QStringLiteral("UPDATE zavevoz SET aktiv = 0 WHERE rowid = ") +
                    ErsteZeileSql(u"zavevoz", u"auftragsnummer", auftragsnummer),
                {auftragsnummer});
}

bool SetzeVersandinfo(const QString& auftragsnummer, const QString& versandinfo) {
    if (!IstDatenbankVorhanden(Dateien::Zavevoz)) return false;
    datenbank::Verbindung v = OeffneDatenbank(Dateien::Zavevoz);
    v.fuehreAus(QStringLiteral("UPDATE zavevoz SET freifeld2 = ? WHERE rowid = ") +
                    ErsteZeileSql(u"zavevoz", u"auftragsnummer", auftragsnummer),
                {versandinfo, auftragsnummer});
    return v.geaenderteZeilen() > 0;
}
