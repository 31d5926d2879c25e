#pragma once
// A record array with index bounds 0..Obergrenze, filled from element 1 with a count kept beside it.
// Storage grows with the highest element written, not with the capacity; a working element (for example
// document 100000) is held apart and reached through the same index. A list without a working element whose
// bound was only room (the cash book, the goods-receipt journal, the postcode hits) is declared with the
// bound SatzlisteWaechst: it holds every row its loader reads.

#include <limits>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/speicher.h"

inline constexpr int SatzlisteWaechst = std::numeric_limits<int>::max() - 1;

template <typename T, int Obergrenze, int Arbeitselement = -1>
class Satzliste {
  public:
    static constexpr int obergrenze = Obergrenze;
    static constexpr int arbeitselement = Arbeitselement;

    T& operator[](int i) {
        pruefe(i);
        if (i == Arbeitselement) return arbeit_;
        if (i >= int(daten_.size())) daten_.resize(std::size_t(i) + 1);
        return daten_[std::size_t(i)];
    }
    const T& operator[](int i) const {
        pruefe(i);
        if (i == Arbeitselement) return arbeit_;
        if (i >= int(daten_.size())) return leer();
        return daten_[std::size_t(i)];
    }
    T& operator()(int i) { return (*this)[i]; }
    const T& operator()(int i) const { return (*this)[i]; }

    // Every element back to its zero value, the working element included. The room stays reserved for the
    // next load of the list (lists are loaded again and again while the program runs).
    void leeren() {
        daten_.clear();
        arbeit_ = T{};
    }
    // Reserves room for n elements from index 0 (a loader that knows its row count).
    void reserviere(int n) { daten_.reserve(std::size_t(n) + 1); }
    // Number of stored elements (indices 0..belegt()-1 may hold data; the rest are zero).
    int belegt() const { return int(daten_.size()); }

  private:
    static void pruefe(int i) {
        if (i < 0 || i > Obergrenze)
            throw std::out_of_range("Index " + std::to_string(i) + " außerhalb 0.." +
                                    std::to_string(Obergrenze));
    }
    static const T& leer() {
        static const T z{};
        return z;
    }
    std::vector<T, speicher::Grossblock<T>> daten_;
    T arbeit_{};
};
