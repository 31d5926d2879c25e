#include "masterdata/kundenumsaetze.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QHash>

#include <vector>

#include "datastore/aktion.h"
#include "datastore/belege.h"
#include "datastore/datenbankdateien.h"
#include "masterdata/verkaufshistorie.h"
#include "platform/datenbank.h"

namespace kundenumsatz {

namespace {

struct Kunde {
    qint64 zeile = 0;
    QString nummer;
    QString name;  // "vorname nachname firma", trimmed
};

// The customer numbers compare as the key column does: without regard to case.
QString schluessel(const QString& nummer) {
    return nummer.toCaseFolded();
}

}  // namespace

void BerechneKundenUmsaetze(const std::function<void(const QString&)>& fortschritt) {
    if (!IstDatenbankVorhanden(Dateien::Kunden)) ErstelleKundenDatenbank();
    std::vector<Kunde> kunden;
    {
        datenbank::Verbindung v = OeffneDatenbank(Dateien::Kunden);
        datenbank::Abfrage a = v.bereite(
            u"SELECT rowid, kundennummer, vorname, nachname, firma FROM kunden WHERE istlieferant = 0 "
            u"ORDER BY rowid");
        while (a.schritt())
            kunden.push_back(
                {a.ganz(0), a.text(1), (a.text(2) + u' ' + a.text(3) + u' ' + a.text(4)).trimmed()});
    }
    if (kunden.empty()) return;

    // One pass over the documents.
    QHash<QString, double> summen;
    summen.reserve(qsizetype(kunden.size()));
    for (const Kunde& k : kunden) summen.insert(schluessel(k.nummer), 0.0);
    if (IstDatenbankVorhanden(Dateien::Zavevoz)) {
        datenbank::Verbindung v = OeffneDatenbank(Dateien::Zavevoz);
        datenbank::Abfrage a = v.bereite(QStringLiteral("SELECT kundennummer, ") + Belegbetragsspalten +
                                         QStringLiteral(" FROM zavevoz WHERE art IN (?, ?)"));
        a.binde(1, qint64(1)).binde(2, qint64(3));
        Belegbetragsleser betraege(v, a);  // each amount as every output takes it
        static_assert(verkaufshistorie::ZaehltZumUmsatz(1) && verkaufshistorie::ZaehltZumUmsatz(3));
        QString letzte;
        double* summe = nullptr;
        while (a.schritt()) {
            const QString nummer = a.text(0);
            if (!summe || nummer != letzte) {
                letzte = nummer;
                const auto it = summen.find(schluessel(nummer));
                summe = it == summen.end() ? nullptr : &it.value();
                if (!summe) continue;
            }
            *summe += betraege.lies(a).netto;
        }
    }

    Aktion aktion(QStringLiteral("BerechneKundenUmsaetze"), {{Dateien::Kunden}});
    datenbank::Verbindung& v = aktion.verbindung();
    datenbank::Abfrage setze = v.bereite(u"UPDATE kunden SET gesamtumsatz = ? WHERE rowid = ?");
    QElapsedTimer seitDemZeichnen;
    seitDemZeichnen.start();
    const QString von = QStringLiteral(" von ") + QString::number(kunden.size()) + QStringLiteral(": ");
    for (std::size_t i = 0; i < kunden.size(); ++i) {
        const Kunde& k = kunden[i];
        if (fortschritt) {
            fortschritt(QStringLiteral("Kunde ") + QString::number(i + 1) + von + k.name);
            if (QCoreApplication::instance() && (seitDemZeichnen.elapsed() >= 40 || i + 1 == kunden.size())) {
                QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
                seitDemZeichnen.restart();
            }
        }
        setze.binde(1, summen.value(schluessel(k.nummer))).binde(2, k.zeile);
        setze.ausfuehren();
    }
    aktion.bestaetige();
}

}  // namespace kundenumsatz
