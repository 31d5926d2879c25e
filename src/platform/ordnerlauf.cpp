#include "platform/ordnerlauf.h"

#include <algorithm>

namespace ordnerlauf {

namespace fs = std::filesystem;

namespace {

// `innen` is `aussen` or lies below it (both canonical).
bool liegtIn(const fs::path& innen, const fs::path& aussen) {
    auto i = innen.begin();
    for (auto a = aussen.begin(); a != aussen.end(); ++a, ++i) {
        if (a->empty()) continue;  // a trailing separator
        if (i == innen.end() || *i != *a) return false;
    }
    return true;
}

struct Lauf {
    const std::function<void(const Eintrag&)>& nimm;
    bool ueberspringen;
    Ergebnis ergebnis;
    std::vector<fs::path> kette;  // the canonical folders the walk is inside, the start first

    // Walks the folder `ordner` (`relativ` below the start); false when the walk ends.
    bool gehe(const fs::path& ordner, const fs::path& relativ) {
        std::error_code f;
        fs::directory_iterator it(ordner, f);
        if (f) return lesefehler(ordner, f);
        for (const fs::directory_iterator ende; it != ende; it.increment(f)) {
            if (f) return lesefehler(ordner, f);
            const fs::path p = it->path();
            const fs::path r = relativ.empty() ? p.filename() : relativ / p.filename();
            std::error_code g;
            const bool verweis = it->is_symlink(g);
            const fs::file_status art = it->status(g);  // through a link
            if (verweis && !fs::exists(art)) {
                std::error_code h;
                ergebnis.verweise.push_back({r, fs::read_symlink(p, h), Verweisart::Fehlt});
                continue;
            }
            if (fs::is_directory(art)) {
                fs::path kanonisch = kette.back() / p.filename();
                if (verweis) {
                    std::error_code h;
                    kanonisch = fs::canonical(p, h);
                    // Following it would walk a folder of the chain again, or one inside the start that the
                    // walk meets under its own name.
                    const Verweisart befund = h ? Verweisart::Fehlt : Verweisart::Schleife;
                    if (h || liegtIn(kanonisch, kette.front()) ||
                        std::any_of(kette.begin(), kette.end(),
                                    [&](const fs::path& k) { return liegtIn(k, kanonisch); })) {
                        std::error_code l;
                        ergebnis.verweise.push_back({r, fs::read_symlink(p, l), befund});
                        continue;
                    }
                }
                nimm({p, r, true, false});
                kette.push_back(kanonisch);
                const bool weiter = gehe(p, r);
                kette.pop_back();
                if (!weiter) return false;
            } else {
                nimm({p, r, false, fs::is_regular_file(art)});
            }
        }
        return true;
    }

    bool lesefehler(const fs::path& ordner, const std::error_code& f) {
        if (ueberspringen) return true;
        ergebnis.fehler = Lesefehler{ordner, f};
        return false;
    }
};

}  // namespace

Ergebnis laufe(const fs::path& start, const std::function<void(const Eintrag&)>& nimm,
               bool unlesbareUeberspringen) {
    Lauf lauf{nimm, unlesbareUeberspringen, {}, {}};
    std::error_code f;
    const fs::path wurzel = fs::canonical(start, f);
    if (f) {
        if (!unlesbareUeberspringen) lauf.ergebnis.fehler = Lesefehler{start, f};
        return lauf.ergebnis;
    }
    lauf.kette.push_back(wurzel);
    lauf.gehe(start, {});
    return lauf.ergebnis;
}

}  // namespace ordnerlauf
