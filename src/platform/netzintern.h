#pragma once
// Internals shared by the libcurl transfers (netz.cpp, netz_ftp.cpp, netzmail.cpp): the one wait of every
// transfer and the reading of a command protocol's replies in step with its commands.

#include <QByteArray>
#include <QElapsedTimer>
#include <QString>

#include <functional>

#include <curl/curl.h>

namespace netz::intern {

// Initialises libcurl once per process.
void initialisiereCurl();

// `text`, followed by libcurl's error buffer in brackets when that holds anything.
QString mitTechnik(const QString& text, const char* puffer);

// --- The one wait ---
//
// Every call into libcurl that may wait on the other side (a transfer, the closing of a connection) runs on a
// thread of its own while the calling thread goes on processing events except user input, however the
// library waits inside (its FTP and SMTP code waits for some replies in one blocking call). `arbeit` runs
// there; the calling thread returns once it has ended. An exception of `arbeit` is thrown again here. The
// event loop runs at least once, however soon `arbeit` ends; returns how often it ran.
int warte(const std::function<void()>& arbeit);
// From inside `arbeit`: runs `aufgabe` on the waiting thread (a callback that reaches the windows) and
// returns once it ran. Outside a wait it runs at once.
void imWartendenFaden(const std::function<void()>& aufgabe);

// The limits of one transfer, watched on its thread: by the loop that drives it, by the library's progress
// callback (which the library calls also inside its blocking waits, at least once a second) and by the
// server's response time set from the limit, so that no wait outlasts the limit by more than a second.
struct Grenzen {
    int verbindungMs = 0;  // connecting (the login of FTP included); 0: the library's default
    int stilleMs = 0;      // longest silence of the other side once connected; 0: none
    int gesamtMs = 0;      // the whole transfer; 0: none
    // The protocol's steps after the connection stands (SMTP's greeting, EHLO, STARTTLS and login, which the
    // library counts as connecting) each have the silence limit; verbindungMs is the connection alone.
    bool schritteNachVerbindung = false;
};

class Frist {
  public:
    explicit Frist(Grenzen grenzen) : grenzen_(grenzen) {}
    Frist(const Frist&) = delete;
    Frist& operator=(const Frist&) = delete;

    // A sign of the other side, or of us (a command, data): the connection stands, its silence starts again.
    void regung() {
        verbunden_ = true;
        ruhe_.restart();
    }
    // Ends the transfer at the next look (the transfer's thread).
    void brichAb() { abbruch_ = true; }
    // The transfer was ended because a limit passed.
    bool abgelaufen() const { return abgelaufen_; }
    // The limit that passed (ms; 0 before one did).
    int abgelaufeneGrenze() const { return abgelaufeneGrenze_; }
    // The connection had stood.
    bool warVerbunden() const { return verbunden_; }
    const Grenzen& grenzen() const { return grenzen_; }

    // Sets the limits on the handle: connection and response time, the progress callback.
    void richteEin(CURL* easy);
    // True when the transfer must end now (a limit passed, or brichAb).
    bool vorbei();

  private:
    friend CURLcode fuehreAus(CURLM* multi, CURL* easy, Frist& frist);
    void beginne();

    Grenzen grenzen_;
    CURL* easy_ = nullptr;
    QElapsedTimer start_;
    QElapsedTimer ruhe_;
    bool verbunden_ = false;
    bool abbruch_ = false;
    bool abgelaufen_ = false;
    int abgelaufeneGrenze_ = 0;
};

// Runs the prepared handle on `multi` to its end through warte(), watched by `frist` (set up with
// richteEin before). The handle is removed from `multi` at the end. CURLE_OPERATION_TIMEDOUT or
// CURLE_ABORTED_BY_CALLBACK when the frist ended it (frist.abgelaufen() tells a limit from brichAb).
CURLcode fuehreAus(CURLM* multi, CURL* easy, Frist& frist);

// --- Replies in step with the commands (FTP, SMTP) ---
//
// Each command is answered by one final reply (a code of 200 or more, after preliminary 1xx replies where the
// command allows them). A reply that cannot be the answer to the command sent last (a reply of an earlier
// command sent twice, or one that came unasked) puts the exchange out of step: from then on no reply tells
// what the server did with a command, and the exchange ends.
class Antwortfolge {
  public:
    // The codes a command may be answered with (1xx: a preliminary reply before the final one); 4xx and 5xx
    // always may.
    using Erwartung = std::function<bool(const QByteArray& befehl, int code)>;
    explicit Antwortfolge(Erwartung erwartung) : erwartung_(std::move(erwartung)) {}

    // A command left (its verb in capitals; "" is the greeting awaited after connecting).
    void gesendet(const QByteArray& befehl);
    // A line the server sent. True when it ended a reply.
    bool gelesen(const QByteArray& zeile);

    bool ausserTakt() const { return ausserTakt_; }
    // The command sent last still awaits its answer.
    bool wartet() const { return offen_; }
    // The command the last final reply answered, its code and its lines (one line, 300 characters at most).
    const QByteArray& befehl() const { return befehl_; }
    const QByteArray& beantwortet() const { return beantwortet_; }
    int code() const { return code_; }
    const QByteArray& antwort() const { return antwort_; }
    // The reply that put the exchange out of step, and the command it came to.
    const QByteArray& fremdeAntwort() const { return fremd_; }
    const QByteArray& fremdBei() const { return fremdBei_; }

  private:
    Erwartung erwartung_;
    QByteArray befehl_;       // the command sent last
    QByteArray beantwortet_;  // the command of the last final reply
    bool offen_ = false;      // the command sent last awaits its final reply
    int vorlaeufigeAntworten_ = 0;
    int mehrzeilig_ = 0;  // code of a reply of several lines being read (0: none)
    QByteArray zeilen_;
    QByteArray antwort_;
    int code_ = 0;
    bool ausserTakt_ = false;
    QByteArray fremd_;
    QByteArray fremdBei_;
};

// Frees the handles of one transfer and its list (request headers, recipients) at the end of the scope; the
// closing of the connection runs through the one wait.
struct CurlAufraeumen {
    CURLM* multi = nullptr;
    CURL* easy = nullptr;
    curl_slist* liste = nullptr;
    CurlAufraeumen() = default;
    CurlAufraeumen(const CurlAufraeumen&) = delete;
    CurlAufraeumen& operator=(const CurlAufraeumen&) = delete;
    ~CurlAufraeumen();
};

}  // namespace netz::intern
