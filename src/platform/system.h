#pragma once
// Services of the operating system: opening a file or address with its program, the single-instance lock, the
// workstation identifier, the computer name and the version stamp of program files.

#include <QString>

#include <memory>

struct Dateiweg;
class QLockFile;

namespace systemdienste {

// What a road may open (combined with |). Every address, file and folder the program hands to the desktop
// passes one check (oeffnenVerweigert), whatever road leads there.
enum class Oeffnungsziel : unsigned {
    // An http or https address with a host; a mailto address with a recipient (before the fields, or in to,
    // cc or bcc) that gives the mail program nothing but the fields to, cc, bcc, subject and body (no
    // attachment, no other field).
    Webseite = 1,
    // An existing regular file (a link: its target) of a document kind (PDF, text, CSV, mail, Word, Excel,
    // OpenDocument, RTF, pictures) whose bytes are no program.
    Dokument = 2,
    // An existing folder.
    Ordner = 4,
};
constexpr Oeffnungsziel operator|(Oeffnungsziel a, Oeffnungsziel b) {
    return Oeffnungsziel(unsigned(a) | unsigned(b));
}

// The one check: "" when `text` is one of `erlaubt`, else the reason (a German sentence naming it). A local
// file or folder is named by its absolute path or a file: address.
QString oeffnenVerweigert(const QString& text, Oeffnungsziel erlaubt);

// Opens files and addresses with the program the desktop associates with them. Replaceable for tests
// (headless, nothing can be opened); it is handed only what the check let through.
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
// Checks `text` (oeffnenVerweigert) and hands it to the active opener. False when it is refused (the reason
// in `grund`) or the desktop did not take it (`grund` stays empty).
bool oeffne(const QString& text, Oeffnungsziel erlaubt, QString* grund = nullptr);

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

// The workstation: this user on this computer. 16 lower-case hex digits: the same on every start of this user
// on this machine, different between machines that share a data folder and between two users of one computer
// (a terminal server); usable as the start of a file name.
QString arbeitsplatzKennung();
// The identifier of a computer (host name, machine id) and a user.
QString arbeitsplatzKennung(const QString& rechner, const QByteArray& maschine, const QString& benutzer);
// The user running the program, as the system knows it (on Unix the user id, on Windows domain and name).
QString benutzerkennung();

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

// The folder `name` in this user's own temporary area, which no other user of the computer can enter: on Unix
// the session's runtime folder (XDG_RUNTIME_DIR, when it is this user's), else the temporary folder with the
// user id added to the name; on Windows the user's own temporary folder. For drafts with customer data, made
// and checked with privaterOrdner.
QString eigenerTemporaererOrdner(const QString& name);

// A folder for files with customer data that only this user may read (drafts in a temporary folder):
// created with the rights of its owner alone (0700); an existing one is taken only when it is this user's own
// folder and not a link, and its rights are set to 0700. Returns "" when it can be used, else the reason (a
// German sentence naming the folder).
QString privaterOrdner(const QString& pfad);
// Writes a file that only this user may read (0600) into such a folder through the one writer
// (platform/dateischreiber.h) under the file way `weg`: whole or not at all; a file or link of that name is
// replaced (a link itself, never its target). Returns "" or the writer's message naming the file.
QString schreibePrivateDatei(const Dateiweg& weg, const QString& pfad, const QByteArray& daten);

}  // namespace systemdienste
