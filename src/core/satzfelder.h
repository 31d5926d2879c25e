#pragma once
// Describes the fields of a record type by name, so that loaders and savers map records to table columns
// from data (one table per record type) instead of code repeated per table.

#include <QString>
#include <QtGlobal>

#include <variant>
#include <vector>

#include "core/datumzeit.h"
#include "core/schalter.h"

template <class S>
using Feldzeiger = std::variant<QString S::*, qint16 S::*, qint32 S::*, double S::*, float S::*,
                                DatumZeit S::*, bool S::*, Schalter S::*>;

// The fields of a record that its reader found holding a text that is no number ("fünf" in a number column):
// bit i stands for field i of Satzfelder<S>. Such a field holds 0; a road that books, numbers, counts or
// takes it over asks KeineZahlIn (datastore/satzzugriff.h) and tells the user instead of using 0, and a save
// never writes it back unless the user typed a value for it.
struct KeineZahl {
    quint64 felder = 0;
    bool leer() const { return felder == 0; }
    friend bool operator==(const KeineZahl&, const KeineZahl&) = default;
};

template <class S>
struct Satzfeld {
    const char* name;  // the column name as created (the field has the same name)
    Feldzeiger<S> zeiger;
};

// Specialised for every record type that has a table; fields in declared order.
template <class S>
const std::vector<Satzfeld<S>>& Satzfelder();
