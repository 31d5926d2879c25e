#pragma once
// A walk through a folder and all its subfolders, hidden ones included, as the backup packs it and the size
// panels count it. A link to a folder is followed: its files are the folder's. Every folder is walked once: a
// link that leads back to a folder the walk is inside or to one that holds it (a loop) is not followed, nor
// is one to a folder inside the start or inside a folder walked through another link (walked under that
// name); a folder met again below a followed link, that an earlier link walked already, is passed over. A
// link that leads nowhere (a disk not mounted, a share gone) has nothing to follow. Links not followed are
// named, so that no caller takes the walk for whole without saying so.

#include <filesystem>
#include <functional>
#include <optional>
#include <system_error>
#include <vector>

namespace ordnerlauf {

struct Eintrag {
    std::filesystem::path pfad;     // as walked (through the links followed)
    std::filesystem::path relativ;  // below the start
    bool ordner = false;            // a folder (or a link to one): its content follows
    bool datei = false;             // a regular file (or a link to one); neither: a socket, a pipe, a device
};

enum class Verweisart {
    Schleife,     // leads to a folder the link lies in (one the walk is inside) or one that holds it
    Innen,        // leads to a folder walked under another name: inside the start or a followed link
    Fehlt,        // leads nowhere: whatever it stood for is not walked
    Ausgelassen,  // a folder the caller leaves out (met through a link: the link itself or a folder below)
};

struct Verweis {
    std::filesystem::path relativ;  // the link below the start
    std::filesystem::path ziel;     // what it points to, as it stands in the link
    Verweisart art = Verweisart::Fehlt;
    std::filesystem::path gegangenAls = {};  // Innen: the name below the start it is walked under
};

struct Lesefehler {
    std::filesystem::path ordner;  // the folder that could not be read
    std::error_code fehler;
};

struct Ergebnis {
    std::optional<Lesefehler> fehler;  // the walk ended at a folder it could not read
    std::vector<Verweis> verweise;     // links not followed, in the order met
};

// Calls `nimm` for every entry below `start` (a folder before its content), in the order the file system
// lists them; `start` may itself be a link to a folder. `unlesbareUeberspringen`: a folder that cannot be
// read is passed over, else the walk ends there. The folders `auslassen` (canonical paths) are not walked
// where the walk meets them (named as Ausgelassen).
Ergebnis laufe(const std::filesystem::path& start, const std::function<void(const Eintrag&)>& nimm,
               bool unlesbareUeberspringen, const std::vector<std::filesystem::path>& auslassen = {});

}  // namespace ordnerlauf
