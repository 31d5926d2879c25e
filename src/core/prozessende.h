#pragma once
// The end of the process. Every place that ends the program calls BeendeProzess, so that tests can replace
// the end by a handler of their own (for example one that throws Prozessende) and run every exit path in
// one test process.

#include <functional>

// Thrown by test handlers in place of ending the process; carries the exit code.
struct Prozessende {
    int code = 0;
};

using Prozessendebehandler = std::function<void(int code)>;

// Ends the process at once with the code: open windows are not asked, nothing is saved. Calls the installed
// handler; when none is installed, or the handler returns, the process ends.
[[noreturn]] void BeendeProzess(int code);

// Installs a handler (an empty one restores the default end). Returns the previous handler.
Prozessendebehandler SetzeProzessende(Prozessendebehandler behandler);
