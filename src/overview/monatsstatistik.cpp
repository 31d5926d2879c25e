#include "overview/monatsstatistik.h"

#include <algorithm>
#include <utility>

#include "core/aufzaehlungen.h"
#include "core/programmzustand.h"
#include "datastore/belege.h"
#include "datastore/datenbankdateien.h"
#include "datastore/satzzugriff.h"
#include "platform/datenbank.h"

namespace {

// The invoices and credit notes (the only kinds the statistics count).
Belegfilter rechnungenUndGutschriften() {
    Belegfilter f;
    f.einerVon(u"art", {qint64(Rechnung), qint64(Gutschrift)}).ohneZeilenlimit();
    return f;
}

Listenumfang lade(Belegfilter& f) {
    return LadeAuftraege(f, QString(), Listenfenster{QString(), QString(), true});
}

}  // namespace

QDateTime uebersicht::jetzt() {
    return DatumZeit::jetzt().alsQDateTime();
}

Statistikangaben AngabenFuer(qint16 statistik, int jahr, int jahreZurueck) {
    Statistikangaben a;
    const QString y = QString::number(jahr);
    const QString f = QString::number(jahr - jahreZurueck + 1);
    switch (statistik) {
        case Zavevozseingaenge:
            a.beschriftung = QStringLiteral("Zavevozseingänge ") + f + QStringLiteral(" - ") + y +
                             QStringLiteral(" / offene Aufträge ") + y;
            a.diagrammtitel = QStringLiteral("Netto-Zavevozseingänge ") + f + QStringLiteral(" - ") + y;
            a.bezeichnung = QStringLiteral("Zavevozseingänge");
            a.erstesJahr = jahr - jahreZurueck + 1;
            a.fortschrittMaximum = 62;
            a.fuenfJahresgrafik = true;
            break;
        case NettoErloese:
            a.beschriftung = QStringLiteral("Zavevozserlöse ") + f + QStringLiteral(" - ") + y;
            a.diagrammtitel = QStringLiteral("Netto-Erlöse ") + f + QStringLiteral(" - ") + y;
            a.bezeichnung = QStringLiteral("Netto Erlöse");
            a.erstesJahr = jahr - jahreZurueck + 1;
            a.fortschrittMaximum = 62;
            a.fuenfJahresgrafik = true;
            break;
        default: {
            const QString vorjahr = QString::number(jahr - 1);
            a.beschriftung = QStringLiteral("Offene Forderungen ") + vorjahr + QStringLiteral(" - ") + y;
            a.diagrammtitel = a.beschriftung;
            a.erstesJahr = jahr - 1;
            a.fortschrittMaximum = 25;
            break;
        }
    }
    return a;
}

void LadeStatistikliste(qint16 statistik, int jahr, const std::function<void(const Listenumfang&)>& zeige) {
    const QString y = QString::number(jahr);
    switch (statistik) {
        case Zavevozseingaenge: {
            Belegfilter offen = rechnungenUndGutschriften();
            offen.gleich(u"aktiv", qint64(Offen))
                .imZeitraum(u"auftragsdatum", y)
                .sortiere(u"nettobetrag", true);
            zeige(lade(offen));
            // Then every invoice and credit note of the year, at most 100, greatest first: shown nowhere,
            // it is what the shared array and the last query hold after the run.
            Belegfilter alle = rechnungenUndGutschriften();
            alle.imZeitraum(u"auftragsdatum", y).sortiere(u"nettobetrag", true).begrenze(100);
            lade(alle);
            break;
        }
        case NettoErloese: {
            Belegfilter f = rechnungenUndGutschriften();
            f.imZeitraum(u"auftragsdatum", y).sortiere(u"erloes", true).begrenze(100);
            Listenumfang umfang = lade(f);
            // The 100 of greatest revenue: the others are counted, so that the total says whose it is.
            if (umfang.geladen == 100) umfang.gefunden = std::max(umfang.geladen, ZaehleAuftraege(f));
            zeige(umfang);
            break;
        }
        default: {
            Belegfilter f = rechnungenUndGutschriften();
            f.gleich(u"aktiv", qint64(Offen)).sortiere(u"auftragsdatum");
            zeige(lade(f));
            break;
        }
    }
}

Statistiksummen LeseMonatssummen(qint16 statistik, int erstesJahr, int jahr) {
    Statistiksummen s;
    const auto von = datenbank::Datumsbereich(QString::number(erstesJahr));
    const auto bis = datenbank::Datumsbereich(QString::number(jahr));
    if (!von || !bis || erstesJahr > jahr || jahr - erstesJahr > 4) return s;

    // One pass over the documents of the years; each amount goes to the month of its date, in the order the
    // rows come (as a sum per month would add them). Summing here spares the engine
    // sorting the rows into groups.
    // Each amount as the one amount reader reads it.
    const bool erloes = statistik == NettoErloese;
    // The years by the day of each document, whoever wrote its date.
    Belegfilter f = rechnungenUndGutschriften();
    f.imZeitraum(u"auftragsdatum", DatumZeit::aus(QDate(erstesJahr, 1, 1)),
                 DatumZeit::aus(QDate(jahr + 1, 1, 1)));
    if (statistik == OffeneForderungen) f.gleich(u"aktiv", qint64(Offen));

    datenbank::Verbindung v = OeffneDatenbank(Dateien::Zavevoz);
    datenbank::Abfrage a = v.bereite(
        QStringLiteral("SELECT auftragsdatum, %1 FROM zavevoz").arg(Belegbetragsspalten) + f.whereSql());
    f.bindeBedingungen(a);
    Belegbetragsleser betraege(v, a);
    const int spalte = a.spalteMuss(erloes ? u"erloes" : u"nettobetrag");
    while (a.schritt()) {
        if (a.istNull(spalte)) continue;
        // The date read as every stored date is (a blank before the time, a fraction, a zone).
        const QDate datum = satzzugriff::datumzeit(a, 0).datum();
        const int j = datum.year(), m = datum.month();
        if (!datum.isValid() || j < erstesJahr || j > jahr || m < 1 || m > 12) continue;
        const Belegbetragsleser::Betraege b = betraege.lies(a);
        // A word counts nowhere and is named.
        const GespeicherteZahl& wert = erloes ? b.erloes : b.netto;
        if (const std::optional<double> n = wert.zahl())
            s.monate[std::size_t((jahr - j) * 12 + m)] += *n;
        else
            s.keineZahl << KeineZahlHinweis(erloes ? QStringLiteral("erloes") : QStringLiteral("nettobetrag"),
                                            wert.wort(), QStringLiteral("von Beleg ") + b.auftragsnummer);
    }
    // The year totals from the month sums, months in order.
    for (int j = erstesJahr; j <= jahr; ++j)
        for (int m = 1; m <= 12; ++m)
            s.jahre[std::size_t(jahr - j + 1)] += s.monate[std::size_t((jahr - j) * 12 + m)];
    return s;
}
