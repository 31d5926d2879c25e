/*
 * Ends the process through a replaceable handler held in a function-local static.
 */
#include "core/prozessende.h"

#include <cstdio>
#include <cstdlib>
#include <utility>

namespace {

Prozessendebehandler& behandler() {
    static Prozessendebehandler b;
    return b;
}

}  // namespace

void BeendeProzess(int code) {
    // Calling a copy keeps the handler alive even if it installs another while running.
    if (const Prozessendebehandler b = behandler()) b(code);
    std::fflush(nullptr);
    // _Exit skips static destructors and exit handlers, hence the flush first.
    std::_Exit(code);
}

Prozessendebehandler SetzeProzessende(Prozessendebehandler neu) {
    return std::exchange(behandler(), std::move(neu));
}
