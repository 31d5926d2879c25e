#pragma once
// Services of the operating system: opening a file or address with its program, the single-instance lock, the
// workstation identifier, the computer name and the version stamp of program files.

#include <QString>

#include <memory>

struct Dateiweg;
class QLockFile;

namespace systemdienste {

// Opens files and addresses with the program the desktop associates with them. Replaceable for tests
// (headless, nothing can be opened).
class Oeffner {
  public:
    virtual ~Oeffner() = default;
    // True when the desktop accepted the request.
    virtual bool oeffne(const QString& pfadOderAdresse) = 0;
};

// The active opener (the desktop one unless replaced).
Oeffner& oeffner();
// Replaces the active opener; nullptr restores the desktop one. Returns the previous replacement.
std::unique_ptr<Oeffner> setzeOeffner(std::unique_ptr<Oeffner> neu);
// Short form: oeffner().oeffne(...).
bool oeffne(const QString& pfadOderAdresse);

// Holds the lock "<name>.lock" in the user's runtime folder (or in the given folder) for the life of the
// object.
class EinzelInstanz {
  public:
    explicit EinzelInstanz(const QString& name = QStringLiteral("zavevoz"), const QString& ordner = {});
    ~EinzelInstanz();
    EinzelInstanz(const EinzelInstanz&) = delete;
    EinzelInstanz& operator=(const EinzelInstanz&) = delete;

    // True when this process holds the lock (no other running instance).
    bool erhalten() const { return erhalten_; }
    const QString& sperrdatei() const { return sperrdatei_; }

  private:
    QString sperrdatei_;
    std::unique_ptr<QLockFile> sperre_;
    bool erhalten_ = false;
};

// 16 lower-case hex digits: the same on every start on this machine, different between machines that share a
// data folder; usable as the start of a file name.
QString arbeitsplatzKennung();

// The computer's network name; never empty.
QString computername();

// The program's command line behind the program name, as the caller gave it. On Windows the process's own
// command line text, unchanged (quotes and repeated blanks kept). Elsewhere the system hands a program only
// its separate arguments: a single argument is taken whole, several are joined with one blank.
QString befehlszeile();
// The part of a Windows command line text behind the program name (plain, or in double quotes when it holds
// blanks) and the blanks that follow it; the rest stays as it is.
QString argumenteDerBefehlszeile(const QString& zeile);

// The version "a.b.c.d" compiled into this program.
QString eigeneVersion();
// The version stamp found in a file's bytes, as "a.b.c.d" (each part a signed 16-bit number); "" when the
// file cannot be read or carries no stamp.
QString dateiVersion(const QString& pfad);

// A folder for files with customer data that only this user may read (drafts in the shared temporary folder):
// created with the rights of its owner alone (0700); an existing one is taken only when it is this user's own
// folder and not a link, and its rights are set to 0700. Returns "" when it can be used, else the reason (a
// German sentence naming the folder).
QString privaterOrdner(const QString& pfad);
// Writes a file that only this user may read (0600) into such a folder through the one writer
// (platform/dateischreiber.h) under the file way `weg`: whole or not at all; a file or link of that name is
// replaced (a link itself, never its target). Returns "" or the writer's message naming the file.
QString schreibePrivateDatei(const Dateiweg& weg, const QString& pfad, const QByteArray& daten);

}  // namespace systemdienste
