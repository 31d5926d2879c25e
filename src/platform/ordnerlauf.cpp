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

// The part of `innen` below `aussen` (`innen` lies in `aussen`).
fs::path unterhalb(const fs::path& innen, const fs::path& aussen) {
    fs::path r;
    auto i = innen.begin();
    for (auto a = aussen.begin(); a != aussen.end(); ++a)
        if (!a->empty()) ++i;
    for (; i != innen.end(); ++i) r /= *i;
    return r;
}

// A folder walked whole under a name of its own: the start ("") and each followed link's target.
struct Wurzel {
    fs::path kanonisch;
    fs::path relativ;
};

struct Lauf {
    const std::function<void(const Eintrag&)>& nimm;
    bool ueberspringen;
    const std::vector<fs::path>& auslassen;
    Ergebnis ergebnis;
    std::vector<fs::path> kette;  // the canonical folders the walk is inside, the start first
    std::vector<Wurzel> wurzeln;  // the start, then every link's target followed, in the order met

    bool ausgelassen(const fs::path& kanonisch) const {
        return std::find(auslassen.begin(), auslassen.end(), kanonisch) != auslassen.end();
    }

    // The folder walked under its own name that holds `kanonisch`, if any.
    const Wurzel* wurzelVon(const fs::path& kanonisch) const {
        for (const Wurzel& w : wurzeln)
            if (liegtIn(kanonisch, w.kanonisch)) return &w;
        return nullptr;
    }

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
                    std::error_code l;
                    const fs::path ziel = fs::read_symlink(p, l);
                    if (h) {
                        ergebnis.verweise.push_back({r, ziel, Verweisart::Fehlt});
                        continue;
                    }
                    // A folder the link lies in, or one that holds it: following it would never end.
                    if (std::any_of(kette.begin(), kette.end(),
                                    [&](const fs::path& k) { return liegtIn(k, kanonisch); })) {
                        ergebnis.verweise.push_back({r, ziel, Verweisart::Schleife});
                        continue;
                    }
                    // A folder walked under its own name (inside the start or a followed link).
                    if (const Wurzel* w = wurzelVon(kanonisch)) {
                        // The followed link itself, or a folder below it ("Eins/" would name no folder).
                        const fs::path unter = unterhalb(kanonisch, w->kanonisch);
                        const fs::path als = unter.empty() ? w->relativ : w->relativ / unter;
                        ergebnis.verweise.push_back({r, ziel, Verweisart::Innen, als});
                        continue;
                    }
                    if (ausgelassen(kanonisch)) {
                        ergebnis.verweise.push_back({r, ziel, Verweisart::Ausgelassen});
                        continue;
                    }
                    wurzeln.push_back({kanonisch, r});
                } else if (std::any_of(wurzeln.begin() + 1, wurzeln.end(),
                                       [&](const Wurzel& w) { return w.kanonisch == kanonisch; })) {
                    // Below a followed link: a folder an earlier link walked already under its name.
                    continue;
                } else if (ausgelassen(kanonisch)) {
                    ergebnis.verweise.push_back({r, {}, Verweisart::Ausgelassen});
                    continue;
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
               bool unlesbareUeberspringen, const std::vector<fs::path>& auslassen) {
    Lauf lauf{nimm, unlesbareUeberspringen, auslassen, {}, {}, {}};
    std::error_code f;
    const fs::path wurzel = fs::canonical(start, f);
    if (f) {
        if (!unlesbareUeberspringen) lauf.ergebnis.fehler = Lesefehler{start, f};
        return lauf.ergebnis;
    }
    lauf.kette.push_back(wurzel);
    lauf.wurzeln.push_back({wurzel, {}});
    lauf.gehe(start, {});
    return lauf.ergebnis;
}

}  // namespace ordnerlauf
