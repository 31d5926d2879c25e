#pragma once
// Starting another program (the mail program of the main window) from a stored command line, without a
// shell: the program and its arguments go to the system as separate values, so nothing in the text is run
// as a command of its own.

#include <QString>
#include <QStringList>

#include <functional>

namespace programmstart {

struct Aufruf {
    QString programm;
    QStringList argumente;
    friend bool operator==(const Aufruf&, const Aufruf&) = default;
};

// A stored command line as program and arguments: a text that names an existing file is the program alone
// (blanks in its path included); any other text is split as a command line (quotes group blanks).
Aufruf ZerlegeBefehlszeile(const QString& befehlszeile);

// Starts the program detached from this process. True when it runs; false when the text is empty, the
// program is missing or the system refuses to start it.
bool starte(const QString& befehlszeile);

// What actually starts a program (QProcess::startDetached unless replaced; an empty one restores it). For
// tests. Returns the previous replacement.
using Starter = std::function<bool(const Aufruf& aufruf)>;
Starter setzeStarter(Starter neu);

}  // namespace programmstart
