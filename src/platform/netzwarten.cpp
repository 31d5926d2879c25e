// The one wait of every libcurl transfer and the reading of replies in step with their commands.
#include <QCoreApplication>
#include <QThread>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <exception>
#include <mutex>
#include <thread>

#include "platform/netz.h"
#include "platform/netzintern.h"
#include "platform/textschnitt.h"

namespace netz::intern {

namespace {

// What the waiting thread and the transfer's thread share.
struct Wartestelle {
    std::mutex sperre;
    std::condition_variable signal;
    bool fertig = false;
    const std::function<void()>* aufgabe = nullptr;  // waits to run on the waiting thread
    bool aufgabeErledigt = false;
    bool aufgabeGescheitert = false;
};

thread_local Wartestelle* laufendeWartestelle = nullptr;

Wartebeobachter& beobachter() {
    static Wartebeobachter b;
    return b;
}

int fortschritt(void* nutzer, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
    return static_cast<Frist*>(nutzer)->vorbei() ? 1 : 0;
}

}  // namespace

int warte(const std::function<void()>& arbeit) {
    QCoreApplication* app = QCoreApplication::instance();
    // Without events to keep running (no application, or another thread) the work runs here.
    if (!app || QThread::currentThread() != app->thread()) {
        arbeit();
        return 0;
    }
    Wartestelle w;
    std::exception_ptr fehler;
    std::thread faden([&] {
        laufendeWartestelle = &w;
        try {
            arbeit();
        } catch (...) {
            fehler = std::current_exception();
        }
        laufendeWartestelle = nullptr;
        {
            const std::lock_guard<std::mutex> l(w.sperre);
            w.fertig = true;
        }
        w.signal.notify_all();
    });
    int durchlaeufe = 0;
    std::unique_lock<std::mutex> l(w.sperre);
    // The loop runs at least once: what was posted before the wait is delivered, however soon the work ends.
    while (!w.fertig || durchlaeufe == 0) {
        if (w.aufgabe) {
            const std::function<void()>* aufgabe = w.aufgabe;
            l.unlock();
            bool gescheitert = false;
            try {
                (*aufgabe)();
            } catch (...) {
                gescheitert = true;
            }
            l.lock();
            w.aufgabe = nullptr;
            w.aufgabeErledigt = true;
            w.aufgabeGescheitert = gescheitert;
            w.signal.notify_all();
            continue;
        }
        l.unlock();
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        ++durchlaeufe;
        l.lock();
        if (!w.fertig && !w.aufgabe) w.signal.wait_for(l, std::chrono::milliseconds(5));
    }
    l.unlock();
    faden.join();
    if (fehler) std::rethrow_exception(fehler);
    return durchlaeufe;
}

void imWartendenFaden(const std::function<void()>& aufgabe) {
    Wartestelle* w = laufendeWartestelle;
    if (!w) {
        aufgabe();
        return;
    }
    std::unique_lock<std::mutex> l(w->sperre);
    w->aufgabe = &aufgabe;
    w->aufgabeErledigt = false;
    w->signal.notify_all();
    w->signal.wait(l, [w] { return w->aufgabeErledigt; });
    if (w->aufgabeGescheitert) throw std::runtime_error("Rückmeldung gescheitert");
}

// ---------------------------------------------------------------- Frist

void Frist::richteEin(CURL* easy) {
    easy_ = easy;
    curl_easy_setopt(easy, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(easy, CURLOPT_XFERINFOFUNCTION, &fortschritt);
    curl_easy_setopt(easy, CURLOPT_XFERINFODATA, this);
    // The library's connecting limit covers a protocol's handshake too: where each of its steps has the
    // silence limit instead, the connection alone is watched here (vorbei).
    if (grenzen_.verbindungMs > 0 && !grenzen_.schritteNachVerbindung)
        curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS, long(grenzen_.verbindungMs));
    // The library's own waits for a reply (FTP, SMTP) end at the limit, in whole seconds; the progress
    // callback ends them to the second before.
    const int antwort = std::max(grenzen_.stilleMs, grenzen_.gesamtMs);
    if (antwort > 0) curl_easy_setopt(easy, CURLOPT_SERVER_RESPONSE_TIMEOUT, long((antwort + 999) / 1000));
}

void Frist::beginne() {
    start_.start();
    ruhe_.start();
    verbunden_ = false;
    abbruch_ = false;
    abgelaufen_ = false;
    abgelaufeneGrenze_ = 0;
}

bool Frist::vorbei() {
    if (abbruch_ || abgelaufen_) return true;
    if (!verbunden_ && easy_) {
        curl_off_t verbindungszeit = 0;
        curl_easy_getinfo(easy_, CURLINFO_CONNECT_TIME_T, &verbindungszeit);
        if (verbindungszeit > 0) {
            verbunden_ = true;
            ruhe_.restart();
        }
    }
    int grenze = 0;
    if (grenzen_.gesamtMs > 0 && start_.elapsed() > grenzen_.gesamtMs) grenze = grenzen_.gesamtMs;
    if (verbunden_ && grenzen_.stilleMs > 0 && ruhe_.elapsed() > grenzen_.stilleMs)
        grenze = grenzen_.stilleMs;
    // The library watches the connecting itself (this is the backstop), unless the limit is the connection's
    // alone.
    const int spielraum = grenzen_.schritteNachVerbindung ? 0 : 1000;
    if (!verbunden_ && grenzen_.verbindungMs > 0 && start_.elapsed() > grenzen_.verbindungMs + spielraum)
        grenze = grenzen_.verbindungMs;
    if (grenze == 0) return false;
    abgelaufen_ = true;
    abgelaufeneGrenze_ = grenze;
    return true;
}

CURLcode fuehreAus(CURLM* multi, CURL* easy, Frist& frist) {
    CURLcode ergebnis = CURLE_FAILED_INIT;
    const Wartebeobachter b = beobachter();
    if (b.beginn) b.beginn();
    QElapsedTimer dauer;
    dauer.start();
    const int durchlaeufe = warte([&] {
        frist.beginne();
        curl_multi_add_handle(multi, easy);
        bool beendet = false;
        int laufend = 1;
        while (true) {
            if (curl_multi_perform(multi, &laufend) != CURLM_OK) break;
            if (!laufend) break;
            if (frist.vorbei()) {
                beendet = true;
                break;
            }
            curl_multi_poll(multi, nullptr, 0, 20, nullptr);
        }
        int offen = 0;
        while (CURLMsg* nachricht = curl_multi_info_read(multi, &offen))
            if (nachricht->msg == CURLMSG_DONE && nachricht->easy_handle == easy)
                ergebnis = nachricht->data.result;
        if (beendet) ergebnis = frist.abgelaufen() ? CURLE_OPERATION_TIMEDOUT : CURLE_ABORTED_BY_CALLBACK;
        curl_multi_remove_handle(multi, easy);
    });
    if (ergebnis == CURLE_ABORTED_BY_CALLBACK && frist.abgelaufen()) ergebnis = CURLE_OPERATION_TIMEDOUT;
    if (b.ende) {
        Wartebericht r;
        r.ms = dauer.elapsed();
        r.durchlaeufe = durchlaeufe;
        if (frist.abgelaufen() || ergebnis == CURLE_OPERATION_TIMEDOUT) {
            // The library's own limits (connecting, a reply) are the frist's limits in whole seconds.
            r.ende = Warteende::Grenze;
            r.grenzeMs = frist.abgelaufen() ? frist.abgelaufeneGrenze()
                                            : std::max({frist.grenzen().verbindungMs,
                                                        frist.grenzen().stilleMs, frist.grenzen().gesamtMs});
        } else if (ergebnis == CURLE_ABORTED_BY_CALLBACK) {
            r.ende = Warteende::Abbruch;
        }
        b.ende(r);
    }
    return ergebnis;
}

CurlAufraeumen::~CurlAufraeumen() {
    // Closing a connection may wait for the server's goodbye.
    warte([this] {
        if (multi && easy) curl_multi_remove_handle(multi, easy);
        if (easy) curl_easy_cleanup(easy);
        if (multi) curl_multi_cleanup(multi);
    });
    if (liste) curl_slist_free_all(liste);
}

// ---------------------------------------------------------------- Antwortfolge

void Antwortfolge::gesendet(const QByteArray& befehl) {
    befehl_ = befehl;
    offen_ = true;
    vorlaeufigeAntworten_ = 0;
}

bool Antwortfolge::gelesen(const QByteArray& roh) {
    const QByteArray z = roh.trimmed();
    if (z.isEmpty()) return false;
    const bool hatCode =
        z.size() >= 3 && std::all_of(z.begin(), z.begin() + 3, [](char c) { return c >= '0' && c <= '9'; });
    const int code = hatCode ? z.left(3).toInt() : 0;
    if (!zeilen_.isEmpty()) zeilen_ += ' ';
    zeilen_ += z;
    bool letzte = false;
    if (mehrzeilig_ != 0) {
        letzte = hatCode && code == mehrzeilig_ && (z.size() == 3 || z[3] == ' ');
    } else if (hatCode && z.size() > 3 && z[3] == '-') {
        mehrzeilig_ = code;
    } else {
        letzte = hatCode;
    }
    if (!letzte) {
        if (zeilen_.size() > 2000) zeilen_ = SchneideUtf8(zeilen_, 2000);
        return false;
    }
    mehrzeilig_ = 0;
    const QByteArray antwort = SchneideUtf8(zeilen_, 300);
    zeilen_.clear();
    // A reply while no command awaits one opens a connection: the greeting.
    if (!offen_) gesendet(QByteArray());
    bool passt = (code >= 400 && code < 600) || erwartung_(befehl_, code);
    if (code < 200) {
        // A preliminary reply: at most one, and the command still awaits its answer.
        passt = passt && code >= 100 && vorlaeufigeAntworten_++ == 0;
    } else {
        offen_ = false;
        beantwortet_ = befehl_;
        code_ = code;
        antwort_ = antwort;
    }
    if (!passt && !ausserTakt_) {
        ausserTakt_ = true;
        fremd_ = antwort;
        fremdBei_ = befehl_;
    }
    return code >= 200;
}

}  // namespace netz::intern

namespace netz {

void setzeWartebeobachter(Wartebeobachter b) {
    intern::beobachter() = std::move(b);
}

}  // namespace netz
