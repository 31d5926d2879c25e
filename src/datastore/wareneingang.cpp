#include "datastore/wareneingang.h"

#include "core/programmzustand.h"
#include "datastore/aktion.h"
#include "datastore/bestellungen.h"
#include "datastore/datenbankdateien.h"
#include "datastore/zeilenfilter.h"

void BucheWareneingang(const std::vector<Lagerbuchung>& buchungen, const QString& bestellnummer,
                       const QString& historie) {
    QString warnung;
    {
        // The write lock of all four files at once; a missing one is made on its first use.
        Aktion aktion(QStringLiteral("BucheWareneingang"), {{Dateien::Zavevoz, true},
                                                            {Dateien::Bestellung, true},
                                                            {Dateien::Artikel, true},
                                                            {Dateien::Lagerbewegungen, true}});
        datenbank::Verbindung& v = aktion.verbindung();
        warnung = BucheLagerbewegungenIn(v, aktion.schema(Dateien::Artikel),
                                         aktion.schema(Dateien::Lagerbewegungen), buchungen);
        SchreibeBestellungenIn(v);
        if (!bestellnummer.isEmpty())
            v.fuehreAus(QStringLiteral("UPDATE zavevoz SET beleghistory = COALESCE(beleghistory, '') || ? "
                                       "WHERE rowid = ") +
                            ErsteZeileSql(u"zavevoz", u"auftragsnummer", bestellnummer),
                        {QStringLiteral("\r\n") + historie, bestellnummer});
        aktion.bestaetige();
    }
    if (!warnung.isEmpty()) zustand().Mindestbestandswarnung += warnung;
}
