#pragma once
// Describes the fields of a record type by name, so that loaders and savers map records to table columns
// from data (one table per record type) instead of code repeated per table.

#include <QString>
#include <QtGlobal>

#include <memory>
#include <utility>
#include <variant>
#include <vector>

#include "core/datumzeit.h"
#include "core/gespeichertezahl.h"
#include "core/schalter.h"

template <class S>
using Feldzeiger = std::variant<QString S::*, qint16 S::*, qint32 S::*, double S::*, float S::*,
                                DatumZeit S::*, bool S::*, Schalter S::*, GespeicherteZahl S::*>;

// The whole-number fields of a record that its reader found holding a text that is no number ("fünf" in a
// number column; a price, quantity, rate or amount holds its word itself: GespeicherteZahl): bit i stands for
// field i of Satzfelder<S>. Such a field holds 0; a road that books, numbers, counts or takes it over asks
// KeineZahlIn (datastore/satzzugriff.h) and tells the user instead of using 0, and a save never writes it
// back unless the user typed a value for it. The stored texts of those fields are kept beside the bits (field
// index, text), so that the user is told what stands there.
struct KeineZahl {
    quint64 felder = 0;
    std::shared_ptr<const std::vector<std::pair<int, QString>>> texte;
    bool leer() const { return felder == 0; }
    // The stored text of field i; "" when it is not marked.
    QString text(int i) const {
        if (texte)
            for (const auto& [feld, t] : *texte)
                if (feld == i) return t;
        return QString();
    }
    friend bool operator==(const KeineZahl& a, const KeineZahl& b) {
        if (a.felder != b.felder) return false;
        if (a.texte == b.texte) return true;
        const std::vector<std::pair<int, QString>> leer;
        return (a.texte ? *a.texte : leer) == (b.texte ? *b.texte : leer);
    }
};

template <class S>
struct Satzfeld {
    const char* name;  // the column name as created (the field has the same name)
    Feldzeiger<S> zeiger;
};

// Specialised for every record type that has a table; fields in declared order.
template <class S>
const std::vector<Satzfeld<S>>& Satzfelder();

// Whether the reader found one field of a record holding a text that is no number (its bit in keineZahl).
template <class S, class F>
bool OhneZahlGelesen(const S& s, F S::*feld) {
    if (s.keineZahl.leer()) return false;
    const auto& felder = Satzfelder<S>();
    for (std::size_t i = 0; i < felder.size() && i < 64; ++i) {
        const auto* z = std::get_if<F S::*>(&felder[i].zeiger);
        if (z && *z == feld) return (s.keineZahl.felder & (quint64(1) << i)) != 0;
    }
    return false;
}

// The column name of a field.
template <class S, class F>
QString Feldname(F S::*feld) {
    for (const Satzfeld<S>& f : Satzfelder<S>()) {
        const auto* z = std::get_if<F S::*>(&f.zeiger);
        if (z && *z == feld) return QString::fromLatin1(f.name);
    }
    return QString();
}
