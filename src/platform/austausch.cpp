/*
 * Runs the tries of one exchange in a loop that stops when the try wants no repeat, when the try
 * limit is reached, or when the state is unknown on a way whose repeat the other side would not
 * recognise. Each try is recorded in one process-wide book guarded by a mutex, which collects the
 * names of the ways used and holds the observer that tests set and read.
 */
#include "platform/austausch.h"

#include <algorithm>
#include <mutex>

namespace austausch {

namespace {

struct Buch {
    std::mutex sperre;
    QStringList benutzt;
    Beobachter beobachter;
};

Buch& buch() {
    static Buch b;
    return b;
}

// The observer is copied under the lock and called after the lock is released, so an observer that
// sets a new observer or reads the used ways does not block on the same mutex.
void merke(const Dienstweg& weg, int nr, const Versuch& v) {
    Beobachter beobachter;
    {
        Buch& b = buch();
        const std::lock_guard<std::mutex> l(b.sperre);
        const QString name = QString::fromUtf8(weg.name);
        if (!b.benutzt.contains(name)) b.benutzt << name;
        beobachter = b.beobachter;
    }
    if (beobachter) beobachter(weg, nr, v);
}

}  // namespace

Verlauf tausche(const Dienstweg& weg, const Regel& regel, const std::function<Versuch(int nr)>& versuch) {
    Verlauf verlauf;
    // A limit of 0 or below still allows exactly one try.
    const int hoechstens = std::max(1, regel.hoechstens);
    for (int nr = 1;; ++nr) {
        if (nr > 1 && regel.vorVersuch) regel.vorVersuch(nr);
        const Versuch v = versuch(nr);
        verlauf.stand = v.stand;
        verlauf.versuche = nr;
        merke(weg, nr, v);
        if (!v.nochmal || nr >= hoechstens) break;
        // A request that may have been taken is repeated only where the other side knows it again.
        if (v.stand == Sendestand::Ungewiss && weg.wiederholung != Wiederholung::GleicheKennung) break;
    }
    return verlauf;
}

QStringList BenutzteDienstwege() {
    Buch& b = buch();
    const std::lock_guard<std::mutex> l(b.sperre);
    return b.benutzt;
}

void setzeBeobachter(Beobachter beobachter) {
    Buch& b = buch();
    const std::lock_guard<std::mutex> l(b.sperre);
    b.beobachter = std::move(beobachter);
}

QString Ungewissheitstext() {
    return QStringLiteral(
        "Die Anfrage war schon gesendet, als die Verbindung abbrach; die Gegenstelle hat sie womöglich "
        "erhalten und ausgeführt. Sie wird nicht noch einmal gesendet, damit nichts doppelt geschieht.");
}

}  // namespace austausch
