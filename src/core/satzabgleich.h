#pragma once
// Saves that never undo another's work (DECISIONS 38): a window that loaded a record or a table writes only
// what it changed, merged with what is stored at the moment of the save. The merge is three-way, field by
// field:
//   - basis: the row as stored when the window loaded it;
//   - fensterBasis: what the window would have written had the user changed nothing (the load's values as the
//     window reads them back, so that a value the window shows rounded or reformatted is no change);
//   - eigen: what the window would write now;
//   - jetzt: the row as stored now, read inside the save's transaction.
// A field the window left as it was takes the stored value; a field the window changed takes the window's
// value, unless it was changed elsewhere too, to another value: that is a conflict, the save writes nothing
// and the user is asked whether to load the stored state again (FrageNeuLaden).
//
// Tables (product groups, payment terms, text blocks …) merge by key: the window's rows are compared with the
// rows it loaded, slot by slot; each added, changed or deleted row is applied to the rows stored now, found
// by the key it had when it was loaded (the n-th row of a key matches the n-th stored row of that key); rows
// the window did not touch stay as they are stored, also rows added elsewhere.

#include <QString>
#include <QStringList>

#include <algorithm>
#include <functional>
#include <optional>
#include <stdexcept>
#include <type_traits>
#include <vector>

#include "core/satzfelder.h"

class QWidget;

// A save refused because the user's edit meets a change made elsewhere; nothing of it was written. `was` is
// the subject with its verb ("Der Deduziz RE1001 wurde", "Die Warengruppen wurden"), `angaben` names what
// both changed (German words for the user). `schonGespeichert`: what an earlier step of the same save stored
// already ("Bereits gespeichert …"); the message then says that these items were not stored, never that
// nothing was.
class Abgleichkonflikt : public std::runtime_error {
  public:
    Abgleichkonflikt(const QString& was, const QStringList& angaben, const QString& schonGespeichert = {});
    const QString& was() const { return was_; }
    const QStringList& angaben() const { return angaben_; }
    const QString& schonGespeichert() const { return schonGespeichert_; }
    // "Der Deduziz RE1001 wurde inzwischen … geändert …: Positionen, bezahlt/archiviert. …"
    QString meldung() const;

  private:
    QString was_;
    QStringList angaben_;
    QString schonGespeichert_;
};

// A save that stored a part before a later step of it failed: what() says what was stored and what was not.
class Teilgespeichert : public std::runtime_error {
  public:
    explicit Teilgespeichert(const QString& text) : std::runtime_error(text.toStdString()) {}
};

// "Bereits gespeichert …" texts of several steps, as one.
QString Gespeichertes(const QString& a, const QString& b);

// Tells the conflict and asks whether to load the stored state again (the user's changes not stored are then
// lost); true for "Ja". "Nein" goes back to the window with the user's input in it. `schonGespeichert`: what
// an earlier step of the same user action stored already (told after the conflict, with the conflict's own).
bool FrageNeuLaden(const Abgleichkonflikt& k, QWidget* eltern = nullptr,
                   const QString& schonGespeichert = {});

namespace abgleich {

template <class S>
bool gleichesFeld(const Satzfeld<S>& f, const S& a, const S& b) {
    return std::visit([&](auto zeiger) { return a.*zeiger == b.*zeiger; }, f.zeiger);
}

template <class S>
void uebernimmFeld(const Satzfeld<S>& f, S& ziel, const S& quelle) {
    std::visit([&](auto zeiger) { ziel.*zeiger = quelle.*zeiger; }, f.zeiger);
}

template <class S>
struct Ergebnis {
    S satz;
    QStringList konflikte;  // column names changed here and elsewhere to different values
};

// The three-way merge of one record over its fields (Satzfelder<S>). `immerGespeichert`: columns other
// windows keep, always as stored now; `immerEigen`: columns this save always sets itself (a change time).
template <class S>
Ergebnis<S> Satz(const S& basis, const S& fensterBasis, const S& eigen, const S& jetzt,
                 const QStringList& immerGespeichert = {}, const QStringList& immerEigen = {}) {
    Ergebnis<S> e{jetzt, {}};
    for (const Satzfeld<S>& f : Satzfelder<S>()) {
        const QString name = QString::fromLatin1(f.name);
        if (immerGespeichert.contains(name, Qt::CaseInsensitive)) continue;
        if (immerEigen.contains(name, Qt::CaseInsensitive)) {
            uebernimmFeld(f, e.satz, eigen);
            continue;
        }
        if (gleichesFeld(f, eigen, fensterBasis)) continue;  // untouched here: as stored now
        if (gleichesFeld(f, jetzt, basis) || gleichesFeld(f, jetzt, eigen)) {
            uebernimmFeld(f, e.satz, eigen);
            continue;
        }
        e.konflikte << name;
    }
    return e;
}

// A history text that only grows: the lines the window added after what it loaded are appended to the text
// stored now. Nothing when the window changed the loaded text otherwise and it was changed elsewhere too.
std::optional<QString> Historie(const QString& basis, const QString& fensterBasis, const QString& eigen,
                                const QString& jetzt);

template <class S>
struct Listenergebnis {
    std::vector<S> zeilen;   // the rows to store, in the stored order, rows added here at the end
    std::vector<int> herkunft;  // for each of them its index in `jetzt`, -1 for a row added here
    QStringList konflikte;   // keys of rows changed here and elsewhere (the stored row stays)
    bool geaendert = false;  // the window changed a row at all
};

// The merge of a table: `basis` as loaded and `eigen` as in memory, slot by slot (index i of both is the same
// row; a slot whose key is empty is free), with `jetzt`, the rows stored now. `schluessel` gives a row's key
// ("" for a free slot).
template <class S>
Listenergebnis<S> Liste(const std::vector<S>& basis, const std::vector<S>& eigen, const std::vector<S>& jetzt,
                        const std::function<QString(const S&)>& schluessel) {
    Listenergebnis<S> e;
    std::vector<S> zeilen = jetzt;
    std::vector<char> geloescht(zeilen.size(), 0);
    std::vector<S> neu;
    auto finde = [&](const QString& k, int vorkommen) -> int {
        int n = 0;
        for (std::size_t j = 0; j < zeilen.size(); ++j)
            if (schluessel(jetzt[j]) == k && n++ == vorkommen) return int(j);
        return -1;
    };
    auto anzahl = [&](const std::vector<S>& l, const QString& k) {
        return int(std::count_if(l.begin(), l.end(), [&](const S& s) { return schluessel(s) == k; }));
    };
    const std::size_t n = std::max(basis.size(), eigen.size());
    for (std::size_t i = 0; i < n; ++i) {
        const S b = i < basis.size() ? basis[i] : S{};
        const S m = i < eigen.size() ? eigen[i] : S{};
        const QString kb = schluessel(b), km = schluessel(m);
        if (kb.isEmpty() && km.isEmpty()) continue;
        if (!kb.isEmpty() && b == m) continue;
        e.geaendert = true;
        if (!kb.isEmpty()) {
            int vorkommen = 0;
            for (std::size_t j = 0; j < i; ++j)
                if (schluessel(basis[j]) == kb) ++vorkommen;
            const int t = finde(kb, vorkommen);
            if (km.isEmpty()) {
                // Deleted here: gone unless it was changed elsewhere meanwhile.
                if (t < 0) continue;
                if (zeilen[std::size_t(t)] == b)
                    geloescht[std::size_t(t)] = 1;
                else
                    e.konflikte << kb;
                continue;
            }
            if (t < 0) {
                e.konflikte << kb;  // changed here, deleted elsewhere
                continue;
            }
            const Ergebnis<S> r = Satz(b, b, m, zeilen[std::size_t(t)]);
            if (r.konflikte.isEmpty())
                zeilen[std::size_t(t)] = r.satz;
            else
                e.konflikte << kb;
            continue;
        }
        // Added here: one added elsewhere under the same key meanwhile is kept; an equal one is not doubled.
        const int mehr = anzahl(jetzt, km) - anzahl(basis, km);
        bool gleicherDa = false;
        if (mehr > 0)
            for (const S& s : jetzt)
                if (schluessel(s) == km && s == m) gleicherDa = true;
        if (gleicherDa) continue;
        if (mehr > 0) {
            e.konflikte << km;
            continue;
        }
        neu.push_back(m);
    }
    for (std::size_t j = 0; j < zeilen.size(); ++j)
        if (!geloescht[j]) {
            e.zeilen.push_back(zeilen[j]);
            e.herkunft.push_back(int(j));
        }
    for (S& s : neu) {
        e.zeilen.push_back(std::move(s));
        e.herkunft.push_back(-1);
    }
    return e;
}

}  // namespace abgleich
