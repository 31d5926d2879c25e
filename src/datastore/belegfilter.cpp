/*
 * Constructors of Belegfilter. The public one binds the documents table and its list captions; the
 * factories reach the other tables through the private one, which takes no captions.
 */
#include "datastore/belegfilter.h"

namespace {

// Captions of the document list that are not column names.
constexpr Zeilenfilter::Sortierbeschriftung Listenbeschriftungen[] = {
    {u"Zavevozsdatum", u"auftragsdatum"},
    {u"Zavevozsnummer", u"auftragsnummer"},
};

}  // namespace

Belegfilter::Belegfilter() : Tabellenfilter(Dateien::Zavevoz, u"zavevoz", Listenbeschriftungen) {}

Belegfilter::Belegfilter(const QString& datei, QStringView tabelle) : Tabellenfilter(datei, tabelle) {}

Belegfilter Belegfilter::fuerPositionen() {
    return Belegfilter(Dateien::Zavevoz, u"artikel");
}

Belegfilter Belegfilter::fuerBestellungen() {
    return Belegfilter(Dateien::Bestellung, u"bestellung");
}
