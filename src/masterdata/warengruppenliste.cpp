/*
 * Reads and changes the shared product-group array GeladeneWarengruppen in place; element 0 is
 * skipped by every loop, and an empty code marks a free element. Zeilen and ErsteFreie list the
 * groups and the next free slot, IstKonflikt checks a typed code against the others, and Loesche,
 * Trimme and OhneBezeichnung prepare the save.
 */
#include "masterdata/warengruppenliste.h"

#include <algorithm>
#include <cmath>

#include "core/datensaetze.h"
#include "core/programmzustand.h"
#include "core/zahlen.h"

namespace warengruppen {

std::vector<Zeile> Zeilen() {
    const auto& g = std::as_const(zustand().GeladeneWarengruppen);
    std::vector<Zeile> r;
    for (int i = 1; i < g.belegt(); ++i)
        if (!g[i].kuerzel.isEmpty()) r.push_back({i, g[i].kuerzel, g[i].bezeichnung, g[i].mwst.alsText()});
    if (const int frei = ErsteFreie()) r.push_back({frei, {}, {}, {}});
    return r;
}

int ErsteFreie() {
    const auto& g = std::as_const(zustand().GeladeneWarengruppen);
    for (int i = 1; i < g.belegt(); ++i)
        if (g[i].kuerzel.isEmpty()) return i;
    // With belegt() at 0 or 1 this gives element 1, so a new group never takes element 0.
    return std::max(g.belegt(), 1);
}

bool IstKonflikt(int i, const QString& kuerzel) {
    const auto& g = std::as_const(zustand().GeladeneWarengruppen);
    const QString gesucht = kuerzel.toUpper();
    for (int j = 1; j < g.belegt(); ++j) {
        if (j == i || g[j].kuerzel.trimmed().isEmpty()) continue;
        // Containment, not equality: typed "AB" conflicts with a stored "XABY", while typed "ABCD"
        // does not conflict with a stored "AB".
        if (g[j].kuerzel.toUpper().contains(gesucht)) return true;
    }
    return false;
}

std::optional<double> MwstAusText(const QString& text) {
    const std::optional<double> z = DeutscheZahl(text);
    if (!z || !std::isfinite(*z)) return std::nullopt;
    return z;
}

void Loesche(int i) {
    if (i < 1 || i >= std::as_const(zustand().GeladeneWarengruppen).belegt()) return;
    zustand().GeladeneWarengruppen[i] = WarengruppeSatz{};
}

void Trimme() {
    auto& g = zustand().GeladeneWarengruppen;
    for (int i = 1; i < std::as_const(g).belegt(); ++i) {
        if (std::as_const(g)[i] == WarengruppeSatz{}) continue;  // leaves unused elements unallocated
        g[i].kuerzel = g[i].kuerzel.trimmed();
        g[i].bezeichnung = g[i].bezeichnung.trimmed();
    }
}

QStringList OhneBezeichnung() {
    const auto& g = std::as_const(zustand().GeladeneWarengruppen);
    QStringList r;
    for (int i = 1; i < g.belegt(); ++i)
        if (!g[i].kuerzel.trimmed().isEmpty() && g[i].bezeichnung.trimmed().isEmpty())
            r << g[i].kuerzel.trimmed();
    return r;
}

}  // namespace warengruppen
