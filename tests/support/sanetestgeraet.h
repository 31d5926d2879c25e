#pragma once
// SANE unloads its backends at sane_exit(); what the test backend still holds in its own globals then looks
// leaked to LeakSanitizer ("unknown module"). Held loaded for the whole test program, it stays reachable.

#include <dlfcn.h>

#include <initializer_list>

inline void HalteSaneTestgeraetGeladen() {
    static const bool geladen = [] {
        for (const char* pfad : {"/usr/lib/x86_64-linux-gnu/sane/libsane-test.so.1",
                                 "/usr/lib/aarch64-linux-gnu/sane/libsane-test.so.1",
                                 "/usr/lib/sane/libsane-test.so.1", "/usr/local/lib/sane/libsane-test.so.1"})
            if (dlopen(pfad, RTLD_NOW | RTLD_NODELETE)) return true;
        return false;
    }();
    (void)geladen;
}
