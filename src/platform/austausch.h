#pragma once
// The one exchange with the outside services (the fiscal service, mail servers, FTP servers, web pages).
// Every request is sent through `tausche`, which knows how far each try got and never sends a request again
// that may have reached the other side as a new one:
// - a try whose request never left (no connection, refused, nothing written) may be made again;
// - a try whose request may have reached the other side without a whole answer coming back ("ungewiss") is
// made
//   again only when the request carries an identity by which the other side recognises the repeat (a page
//   asked for again, a file stored again under the same temporary name); otherwise the exchange ends with the
//   state unknown, and the caller tells the user that the other side may have acted on it;
// - a whole answer ends the exchange, unless the answer itself asks for the same request again (a busy
//   service, a refused message).
//
// Every exchange is a service way (`Dienstweg`), named in the registry core/dienstwege.h, as the files of the
// program are file ways.

#include <QString>
#include <QStringList>

#include <functional>

namespace austausch {

// How far a request got.
enum class Sendestand {
    NichtGesendet,  // nothing of it reached the other side (or only a part the other side must discard)
    Ungewiss,       // it may have reached the other side, and no whole answer came back
    Beantwortet,    // a whole answer came back
};

// What a service way may send again after a try whose request may have reached the other side.
enum class Wiederholung {
    NurUngesendet,   // nothing: a repeat would be a new request (a fiscal registration, a mail)
    GleicheKennung,  // the same request again: the other side recognises it (a page, a file under its name)
};

struct Dienstweg {
    const char* name;
    Wiederholung wiederholung;
};

// What one try gave.
struct Versuch {
    Sendestand stand = Sendestand::NichtGesendet;
    // Another try is wanted: for a request that was not sent, worth trying again; for an answer, the answer
    // asks for the same request again (busy, refused). For an unknown state it counts only on a way whose
    // repeat the other side recognises.
    bool nochmal = false;
};

struct Verlauf {
    Sendestand stand = Sendestand::NichtGesendet;  // of the last try
    int versuche = 0;
    bool ungewiss() const { return stand == Sendestand::Ungewiss; }
};

struct Regel {
    int hoechstens = 1;  // tries in all
    // Before each try after the first (nr = 2, 3 …): a pause, a message. May be empty.
    std::function<void(int nr)> vorVersuch;
};

// Runs the tries of one exchange (nr = 1, 2 …) by the rules above.
Verlauf tausche(const Dienstweg& weg, const Regel& regel, const std::function<Versuch(int nr)>& versuch);

// The ways exchanged since the process started (names), for tests.
QStringList BenutzteDienstwege();

// Told after every try (tests): the way, the try's number and what it gave.
using Beobachter = std::function<void(const Dienstweg& weg, int nr, const Versuch& versuch)>;
void setzeBeobachter(Beobachter beobachter);

// The German words for a state that is not known, to follow a message about the broken exchange.
QString Ungewissheitstext();

}  // namespace austausch
