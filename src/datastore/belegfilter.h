#pragma once
// The selection the document loader takes instead of an SQL tail; the position loader and the goods-receipt
// journal use it as well. A Zeilenfilter over the documents table that also sorts by the captions of the
// document list:
//
//   Belegfilter f;
//   f.enthaelt({u"firma", u"nachname"}, suchtext).gleich(u"aktiv", 0).sortiere(u"Zavevozsdatum");

#include "datastore/zeilenfilter.h"

class Belegfilter : public Tabellenfilter<Belegfilter> {
  public:
    // Over the documents table `zavevoz`; sort captions "Zavevozsdatum" = auftragsdatum, "Zavevozsnummer" =
    // auftragsnummer. Empty, it selects every document.
    Belegfilter();
    // Over the positions table `artikel` of the documents file.
    static Belegfilter fuerPositionen();
    // Over the goods-receipt journal `bestellung`.
    static Belegfilter fuerBestellungen();

  private:
    Belegfilter(const QString& datei, QStringView tabelle);
};
