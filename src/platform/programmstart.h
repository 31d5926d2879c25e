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

// The one check of every program started from a stored command line: "" when it may start, else the reason
// (a German sentence naming it). The program is an existing executable file, named by its full path or found
// in the search path, that lies outside `datenordner` (the data folder every workstation writes to: nothing
// is started from there).
QString startVerweigert(const Aufruf& aufruf, const QString& datenordner);

// Starts the program detached from this process after the check. True when it runs; false when the text is
// empty, the check refuses it (the reason in `grund`) or the system does not start it.
bool starte(const QString& befehlszeile, const QString& datenordner, QString* grund = nullptr);

// What actually starts a program that passed the check (QProcess::startDetached unless replaced; an empty one
// restores it). For tests. Returns the previous replacement.
using Starter = std::function<bool(const Aufruf& aufruf)>;
Starter setzeStarter(Starter neu);

}  // namespace programmstart
