#pragma once
// Describes the fields of a record type by name, so that loaders and savers map records to table columns
// from data (one table per record type) instead of code repeated per table.

#include <QString>
#include <QtGlobal>

#include <variant>
#include <vector>

#include "core/datumzeit.h"

template <class S>
using Feldzeiger =
    std::variant<QString S::*, qint16 S::*, qint32 S::*, double S::*, float S::*, DatumZeit S::*, bool S::*>;

template <class S>
struct Satzfeld {
    const char* name;  // the column name as created (the field has the same name)
    Feldzeiger<S> zeiger;
};

// Specialised for every record type that has a table; fields in declared order.
template <class S>
const std::vector<Satzfeld<S>>& Satzfelder();
