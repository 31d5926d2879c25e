/*
 * Reads the three quantity tiers from an article's tier text and copies them into the program
 * state's Staffelmengen, elements 1 to 3. Any text that fails a check is replaced by the default.
 */
#include "core/staffelmengen.h"

#include <QStringView>

#include <optional>

#include "core/programmzustand.h"

namespace staffel {

namespace {

constexpr int Stellen = 6;

// Six digits that make a 16-bit number.
std::optional<qint16> sechsStellen(QStringView t) {
    int wert = 0;
    for (QChar c : t) {
        // Any character other than a digit, including a sign or a blank, rejects the whole text.
        if (c < u'0' || c > u'9') return std::nullopt;
        wert = wert * 10 + (c.unicode() - u'0');
    }
    // Six digits reach at most 999999, which fits in an int, so only the range check is needed
    // before narrowing.
    if (wert > HoechsteStaffelmenge) return std::nullopt;
    return qint16(wert);
}

}  // namespace

std::array<qint16, 3> LiesStaffelmengen(QString& infotext1) {
    std::array<qint16, 3> mengen{};
    // The length is checked first, so each of the three slices below holds exactly six characters.
    if (infotext1.size() == 3 * Stellen) {
        bool gueltig = true;
        for (int k = 0; k < 3 && gueltig; ++k) {
            const auto m = sechsStellen(QStringView(infotext1).mid(k * Stellen, Stellen));
            gueltig = m.has_value();
            if (gueltig) mengen[std::size_t(k)] = *m;
        }
        if (gueltig) return mengen;
    }
    // Reached on a wrong length or on the first bad slice. The caller's text is overwritten, and
    // {5, 10, 20} are the numbers the default text stands for.
    infotext1 = StandardStaffelmengen;
    return {5, 10, 20};
}

}  // namespace staffel

void LeseStaffelmengen(int artikelindex) {
    auto& z = zustand();
    z.Staffelmengen = {};
    // Read from a copy: the loaded article stays as stored.
    QString infotext = std::as_const(z.GeladeneArtikel)[artikelindex].infotext1;
    const auto mengen = staffel::LiesStaffelmengen(infotext);
    // Element 0 stays zero: mengen[0] goes to element 1.
    for (std::size_t k = 0; k < 3; ++k) z.Staffelmengen[k + 1] = mengen[k];
}
