/*
 * Finds SANE scanners and scans one page into a bitmap file. scanneSeite sets a process-wide flag,
 * then runs scanneMitSane through eingabesperre::imHintergrund and turns any exception into a
 * Scan. scanneMitSane opens a library session, picks the device (the first one found when none is
 * named) and opens it. It sets colour and resolution where the scanner's options allow, reads the
 * frames in liesSeite, joins them in bildAus and writes them in speichere. Every failing SANE
 * status becomes a German message through ausStatus. aktiv gives the replacement stored by
 * setzeScanner, else one static SaneScanner.
 */
#include "platform/scanner.h"

#include "platform/dateischreiber.h"
#include "platform/eingabesperre.h"

#include <QImage>

#include <sane/sane.h>
#include <sane/saneopts.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <climits>
#include <cmath>
#include <cstring>
#include <optional>
#include <thread>

namespace scanner {

namespace {

// Resolution asked for: delivery notes stay readable, a page stays small.
constexpr double ZielAufloesung = 200;
// A page larger than this is refused rather than filling the memory (a broken backend that never ends).
constexpr qsizetype HoechsteSeitengroesse = qsizetype(1) << 30;

// scanneSeite tests and sets this in one atomic exchange, so two overlapping calls cannot both
// find it false.
std::atomic<bool>& scanLaeuft() {
    static std::atomic<bool> laeuft{false};
    return laeuft;
}

// SANE may leave device fields null; these become an empty QString.
QString text(const char* s) {
    return s ? QString::fromUtf8(s) : QString();
}

// One use of the SANE library: sane_init … sane_exit.
class Sitzung {
  public:
    // ok_ stays false when sane_init fails, so the destructor calls sane_exit only after a
    // successful init; copying is deleted so that happens once.
    Sitzung() {
        SANE_Int version = 0;
        ok_ = sane_init(&version, nullptr) == SANE_STATUS_GOOD;
    }
    ~Sitzung() {
        if (ok_) sane_exit();
    }
    Sitzung(const Sitzung&) = delete;
    Sitzung& operator=(const Sitzung&) = delete;
    bool ok() const { return ok_; }

  private:
    bool ok_ = false;
};

// Closes the open device when scanneMitSane leaves by any return after sane_open; a null handle is
// not closed.
class Geoeffnet {
  public:
    explicit Geoeffnet(SANE_Handle h) : h_(h) {}
    ~Geoeffnet() {
        if (h_) sane_close(h_);
    }
    Geoeffnet(const Geoeffnet&) = delete;
    Geoeffnet& operator=(const Geoeffnet&) = delete;

  private:
    SANE_Handle h_;
};

// Needs a live Sitzung. The device array ends with a null entry, and its strings are copied into
// QStrings before the session ends.
std::vector<Geraet> gefundeneGeraete() {
    std::vector<Geraet> liste;
    const SANE_Device** geraete = nullptr;
    // Network scanners count too: many office scanners are reached over the network.
    if (sane_get_devices(&geraete, SANE_FALSE) != SANE_STATUS_GOOD || !geraete) return liste;
    for (int i = 0; geraete[i]; ++i) {
        const SANE_Device* g = geraete[i];
        Geraet e;
        e.name = text(g->name);
        // Trimmed so a missing maker or model leaves no stray blank: "" + ' ' + "X200" gives
        // "X200".
        e.bezeichnung = (text(g->vendor) + u' ' + text(g->model)).trimmed();
        liste.push_back(std::move(e));
    }
    return liste;
}

Scan gescheitert(Ergebnis e, const QString& meldung) {
    return {e, meldung};
}

// What a SANE status means for the user.
Scan ausStatus(SANE_Status status, const QString& geraet) {
    switch (status) {
        case SANE_STATUS_CANCELLED:
            return {Ergebnis::Abgebrochen, {}};
        case SANE_STATUS_DEVICE_BUSY:
            return gescheitert(
                Ergebnis::Belegt,
                QStringLiteral("Der Scanner \"%1\" ist gerade belegt. Versuchen Sie es in einem "
                               "Augenblick noch einmal.")
                    .arg(geraet));
        case SANE_STATUS_NO_DOCS:
            return gescheitert(Ergebnis::KeinPapier,
                               QStringLiteral("Im Scanner \"%1\" liegt kein Blatt.").arg(geraet));
        case SANE_STATUS_JAMMED:
            return gescheitert(Ergebnis::Fehler,
                               QStringLiteral("Im Scanner \"%1\" hat sich das Papier gestaut.").arg(geraet));
        case SANE_STATUS_COVER_OPEN:
            return gescheitert(Ergebnis::Fehler,
                               QStringLiteral("Der Deckel des Scanners \"%1\" ist offen.").arg(geraet));
        case SANE_STATUS_ACCESS_DENIED:
            return gescheitert(Ergebnis::Fehler,
                               QStringLiteral("Kein Zugriff auf den Scanner \"%1\".").arg(geraet));
        // scanneMitSane also maps "opened but no handle" to this status, so that case reads as a
        // scanner that is not connected.
        case SANE_STATUS_INVAL:
            return gescheitert(
                Ergebnis::KeinGeraet,
                QStringLiteral("Der Scanner \"%1\" ist nicht angeschlossen oder ausgeschaltet.").arg(geraet));
        default:
            return gescheitert(Ergebnis::Fehler, QStringLiteral("Der Scanner \"%1\" meldet einen Fehler: %2.")
                                                     .arg(geraet, text(sane_strstatus(status))));
    }
}

// Starts at 1 because SANE's option 0 holds the option count; the descriptor is null past the last
// option. Only an active, settable option counts, so otherwise the scanner's own default stays.
std::optional<SANE_Int> findeOption(SANE_Handle h, const char* name) {
    for (SANE_Int i = 1;; ++i) {
        const SANE_Option_Descriptor* o = sane_get_option_descriptor(h, i);
        if (!o) return std::nullopt;
        if (o->name && std::strcmp(o->name, name) == 0 && SANE_OPTION_IS_ACTIVE(o->cap) &&
            SANE_OPTION_IS_SETTABLE(o->cap))
            return i;
    }
}

void waehleFarbe(SANE_Handle h) {
    const auto i = findeOption(h, SANE_NAME_SCAN_MODE);
    if (!i) return;
    const SANE_Option_Descriptor* o = sane_get_option_descriptor(h, *i);
    if (o->type != SANE_TYPE_STRING || o->constraint_type != SANE_CONSTRAINT_STRING_LIST) return;
    for (const SANE_String_Const* s = o->constraint.string_list; *s; ++s) {
        if (std::strcmp(*s, SANE_VALUE_SCAN_MODE_COLOR) != 0) continue;
        // SANE wants a string value in a buffer of the option's size; zero-filled, so the text is
        // terminated. With size 32 and "Color", 32 bytes: "Color" then zeros. The returned status
        // is not checked; the scan goes on either way.
        std::vector<char> wert(std::size_t(std::max<SANE_Int>(o->size, SANE_Int(std::strlen(*s) + 1))), 0);
        std::memcpy(wert.data(), *s, std::strlen(*s));
        sane_control_option(h, *i, SANE_ACTION_SET_VALUE, wert.data(), nullptr);
        return;
    }
}

void waehleAufloesung(SANE_Handle h) {
    const auto i = findeOption(h, SANE_NAME_SCAN_RESOLUTION);
    if (!i) return;
    const SANE_Option_Descriptor* o = sane_get_option_descriptor(h, *i);
    // Only a single-word integer or fixed-point option is set; a value list of several words is
    // left as it is.
    if ((o->type != SANE_TYPE_INT && o->type != SANE_TYPE_FIXED) || o->size != SANE_Int(sizeof(SANE_Word)))
        return;
    const bool fest = o->type == SANE_TYPE_FIXED;
    const auto alsZahl = [fest](SANE_Word w) { return fest ? SANE_UNFIX(w) : double(w); };
    const auto alsWort = [fest](double d) { return fest ? SANE_FIX(d) : SANE_Word(std::lround(d)); };
    double wert = ZielAufloesung;
    if (o->constraint_type == SANE_CONSTRAINT_RANGE) {
        const SANE_Range* r = o->constraint.range;
        const double min = alsZahl(r->min), max = alsZahl(r->max), schritt = alsZahl(r->quant);
        // Clamped into the range, then snapped to the step counted from min: with 75..600 in steps
        // of 50, (200−75)/50 = 2.5 rounds to 3, giving 225.
        wert = std::clamp(wert, min, max);
        if (schritt > 0) wert = std::min(max, min + std::round((wert - min) / schritt) * schritt);
    } else if (o->constraint_type == SANE_CONSTRAINT_WORD_LIST) {
        const SANE_Word* liste = o->constraint.word_list;
        // liste[0] is the count and the values follow it; an empty list leaves the option unset.
        // The strict < keeps the first of two equally near values: {3, 150, 300, 600} gives 150.
        // Without a constraint, 200 is set as it stands.
        if (liste[0] < 1) return;
        double naechster = alsZahl(liste[1]);
        for (SANE_Word k = 1; k <= liste[0]; ++k)
            if (std::abs(alsZahl(liste[k]) - ZielAufloesung) < std::abs(naechster - ZielAufloesung))
                naechster = alsZahl(liste[k]);
        wert = naechster;
    }
    SANE_Word w = alsWort(wert);
    sane_control_option(h, *i, SANE_ACTION_SET_VALUE, &w, nullptr);
}

// One frame as SANE delivers it: its parameters and the raw line bytes.
struct Teilbild {
    SANE_Parameters p{};
    QByteArray daten;
};

// One sample of a line as 0..255: depth 1 (a set bit is full intensity), 8 or 16 (native byte order).
int probe(const uchar* zeile, int index, int tiefe) {
    switch (tiefe) {
        case 1:
            // Bits run from the highest down: sample 10 is bit 5 of byte 1. At depth 16 only the
            // high byte is kept, 0xABCD giving 0xAB.
            return (zeile[index / 8] >> (7 - index % 8)) & 1 ? 255 : 0;
        case 8:
            return zeile[index];
        default: {
            quint16 w;
            std::memcpy(&w, zeile + 2 * index, 2);
            return w >> 8;
        }
    }
}

// Lines of a frame: as announced, or as many whole lines as arrived (hand scanners announce none).
int zeilenVon(const Teilbild& t) {
    // A partial last line is dropped. Callers run tauglich first, so bytes_per_line is positive
    // here. Announced lines cap the count, so extra bytes are ignored.
    const int vorhanden = int(t.daten.size() / t.p.bytes_per_line);
    return t.p.lines > 0 ? std::min(t.p.lines, vorhanden) : vorhanden;
}

// True when `proben` samples per pixel at this depth fit in one line, so probe never reads past
// bytes_per_line. For 8-bit RGB at 100 pixels, 3·100·8 = 2400 bits needs at least 300 bytes a
// line. The depth test matches the cases probe reads.
bool tauglich(const Teilbild& t, int proben) {
    const int tiefe = t.p.depth;
    if (tiefe != 1 && tiefe != 8 && tiefe != 16) return false;
    if (t.p.pixels_per_line <= 0 || t.p.bytes_per_line <= 0) return false;
    return qint64(proben) * t.p.pixels_per_line * tiefe <= qint64(t.p.bytes_per_line) * 8;
}

QImage bildAus(const std::vector<Teilbild>& teile) {
    // liesSeite calls this only after storing at least one frame.
    const Teilbild& erstes = teile.front();
    const int breite = erstes.p.pixels_per_line;
    switch (erstes.p.format) {
        case SANE_FRAME_GRAY: {
            if (!tauglich(erstes, 1)) return {};
            const int hoehe = zeilenVon(erstes);
            if (hoehe <= 0) return {};
            QImage bild(breite, hoehe, QImage::Format_Grayscale8);
            // In line art a set bit is black.
            const bool strich = erstes.p.depth == 1;
            for (int y = 0; y < hoehe; ++y) {
                const auto* q = reinterpret_cast<const uchar*>(erstes.daten.constData()) +
                                qsizetype(y) * erstes.p.bytes_per_line;
                uchar* z = bild.scanLine(y);
                for (int x = 0; x < breite; ++x) {
                    const int v = probe(q, x, erstes.p.depth);
                    z[x] = uchar(strich ? 255 - v : v);
                }
            }
            return bild;
        }
        case SANE_FRAME_RGB: {
            if (!tauglich(erstes, 3)) return {};
            const int hoehe = zeilenVon(erstes);
            if (hoehe <= 0) return {};
            QImage bild(breite, hoehe, QImage::Format_RGB888);
            for (int y = 0; y < hoehe; ++y) {
                const auto* q = reinterpret_cast<const uchar*>(erstes.daten.constData()) +
                                qsizetype(y) * erstes.p.bytes_per_line;
                uchar* z = bild.scanLine(y);
                // RGB frames interleave the samples, so 3·breite samples copy straight into
                // RGB888.
                for (int i = 0; i < 3 * breite; ++i) z[i] = uchar(probe(q, i, erstes.p.depth));
            }
            return bild;
        }
        default: {
            // Three passes, one colour each.
            if (teile.size() != 3) return {};
            // The shortest of the three frames sets the height, so no frame is read past its own
            // lines.
            int hoehe = INT_MAX;
            for (const Teilbild& t : teile) {
                if (!tauglich(t, 1) || t.p.pixels_per_line != breite) return {};
                hoehe = std::min(hoehe, zeilenVon(t));
            }
            if (hoehe <= 0) return {};
            QImage bild(breite, hoehe, QImage::Format_RGB888);
            // A colour that no frame supplies stays 0.
            bild.fill(Qt::black);
            for (const Teilbild& t : teile) {
                // A frame that is neither red nor green fills the blue channel.
                const int kanal = t.p.format == SANE_FRAME_RED ? 0 : t.p.format == SANE_FRAME_GREEN ? 1 : 2;
                for (int y = 0; y < hoehe; ++y) {
                    const auto* q = reinterpret_cast<const uchar*>(t.daten.constData()) +
                                    qsizetype(y) * t.p.bytes_per_line;
                    uchar* z = bild.scanLine(y);
                    for (int x = 0; x < breite; ++x) z[3 * x + kanal] = uchar(probe(q, x, t.p.depth));
                }
            }
            return bild;
        }
    }
}

// Reads one page (one frame, or three in three-pass scanners) and ends the scan.
Scan liesSeite(SANE_Handle h, const QString& geraet, QImage& bild) {
    std::vector<Teilbild> teile;
    // One 64 KiB buffer is reused for every read of every frame.
    std::vector<SANE_Byte> puffer(64 * 1024);
    const auto abbruch = [&](SANE_Status s) {
        sane_cancel(h);
        return ausStatus(s, geraet);
    };
    // One pass per frame: each frame needs its own sane_start and parameters.
    for (;;) {
        SANE_Status s = sane_start(h);
        if (s != SANE_STATUS_GOOD) return abbruch(s);
        Teilbild t;
        s = sane_get_parameters(h, &t.p);
        if (s != SANE_STATUS_GOOD) return abbruch(s);
        // Reserved from the announced size but capped at the page limit, so an absurd line count
        // cannot reserve more than that.
        if (t.p.lines > 0 && t.p.bytes_per_line > 0)
            t.daten.reserve(
                std::min<qsizetype>(qsizetype(t.p.lines) * t.p.bytes_per_line, HoechsteSeitengroesse));
        for (;;) {
            SANE_Int gelesen = 0;
            s = sane_read(h, puffer.data(), SANE_Int(puffer.size()), &gelesen);
            if (s == SANE_STATUS_EOF) break;
            if (s != SANE_STATUS_GOOD) {
                // Backends that fill sane_read from a reader thread of their own (sanei_thread) end it on
                // cancel asynchronously; one ended while it still allocates leaves the allocator locked, and
                // the cancel never returns. It gets a moment to reach its blocking write first.
                std::this_thread::sleep_for(std::chrono::milliseconds(100));
                return abbruch(s);
            }
            t.daten.append(reinterpret_cast<const char*>(puffer.data()), gelesen);
            // Tested after each append, so a page is refused at most one buffer past the limit.
            if (t.daten.size() > HoechsteSeitengroesse) {
                sane_cancel(h);
                return gescheitert(
                    Ergebnis::Fehler,
                    QStringLiteral("Der Scanner \"%1\" liefert eine zu große Seite.").arg(geraet));
            }
        }
        const bool letztes = t.p.last_frame;
        teile.push_back(std::move(t));
        if (letztes) break;
        // At most three frames are read, one per colour of a three-pass scanner, even when
        // last_frame never comes.
        if (teile.size() >= 3) break;
    }
    // Ends the scan once the page is complete, before the device is closed.
    sane_cancel(h);
    bild = bildAus(teile);
    if (bild.isNull())
        return gescheitert(
            Ergebnis::Fehler,
            QStringLiteral("Der Scanner \"%1\" liefert ein Bildformat, das nicht gelesen werden "
                           "kann.")
                .arg(geraet));
    return {Ergebnis::Gescannt, {}};
}

// A failed write leaves fehler's text after a CRLF in the message.
Scan speichere(const QImage& bild, const QString& datei) {
    const QString fehler =
        dateischreiber::schreibeBild(dateiweg::Scanseite, datei, bild, QByteArrayLiteral("bmp"));
    if (!fehler.isEmpty())
        return gescheitert(Ergebnis::Fehler,
                           QStringLiteral("Die gescannte Seite kann nicht gespeichert werden:\r\n") + fehler);
    return {Ergebnis::Gescannt, {}};
}

Scan scanneMitSane(const QString& gewuenscht, const QString& datei) {
    // Declared before Geoeffnet, so the device is closed before sane_exit runs, in reverse order
    // of construction.
    Sitzung sitzung;
    if (!sitzung.ok())
        return gescheitert(Ergebnis::Fehler,
                           QStringLiteral("Die Scanner-Bibliothek kann nicht geladen werden."));
    QString geraet = gewuenscht;
    if (geraet.isEmpty()) {
        const auto liste = gefundeneGeraete();
        if (liste.empty())
            return gescheitert(
                Ergebnis::KeinGeraet,
                QStringLiteral("Es wurde kein Scanner gefunden. Schließen Sie den Scanner an und "
                               "schalten Sie ihn ein."));
        geraet = liste.front().name;
    }
    SANE_Handle h = nullptr;
    const SANE_Status s = sane_open(geraet.toUtf8().constData(), &h);
    // A good status without a handle counts as INVAL, which ausStatus reports as a scanner that is
    // not there.
    if (s != SANE_STATUS_GOOD || !h) return ausStatus(s == SANE_STATUS_GOOD ? SANE_STATUS_INVAL : s, geraet);
    Geoeffnet offen(h);
    waehleFarbe(h);
    waehleAufloesung(h);
    QImage bild;
    Scan ergebnis = liesSeite(h, geraet, bild);
    if (ergebnis.ergebnis != Ergebnis::Gescannt) return ergebnis;
    return speichere(bild, datei);
}

// The SANE access used by aktiv when no replacement is set.
class SaneScanner : public Scanner {
  public:
    bool verfuegbar() override {
        const Sitzung sitzung;
        // Opens and ends a whole library session just to see whether init succeeds.
        return sitzung.ok();
    }

    std::vector<Geraet> geraete() override {
        // Any exception while listing gives an empty list.
        return eingabesperre::imHintergrund([]() -> std::vector<Geraet> {
            try {
                const Sitzung sitzung;
                if (!sitzung.ok()) return {};
                return gefundeneGeraete();
            } catch (...) {
                return {};
            }
        });
    }

    Scan scanneSeite(const QString& geraet, const QString& datei) override {
        // A page is scanned at a time (a nested event loop must not start a second scan meanwhile).
        if (scanLaeuft().exchange(true))
            return gescheitert(Ergebnis::Belegt, QStringLiteral("Es wird bereits eine Seite gescannt."));
        // The lambda catches every exception from the scan, so a failing scan still reaches the
        // reset below.
        const Scan ergebnis = eingabesperre::imHintergrund([&]() -> Scan {
            try {
                return scanneMitSane(geraet, datei);
            } catch (const std::bad_alloc&) {
                return gescheitert(Ergebnis::Fehler,
                                   QStringLiteral("Für die gescannte Seite reicht der Speicher nicht."));
            } catch (...) {
                return gescheitert(Ergebnis::Fehler, QStringLiteral("Der Scan ist fehlgeschlagen."));
            }
        });
        scanLaeuft() = false;
        return ergebnis;
    }
};

// Owns the replacement that setzeScanner stores; aktiv prefers it while it is set.
std::unique_ptr<Scanner>& ersatz() {
    static std::unique_ptr<Scanner> s;
    return s;
}

}  // namespace

Scanner& aktiv() {
    if (ersatz()) return *ersatz();
    // Built on first use, and only when no replacement is set.
    static SaneScanner sane;
    return sane;
}

// Hands the previous replacement back to the caller; nullptr makes aktiv use SANE again.
std::unique_ptr<Scanner> setzeScanner(std::unique_ptr<Scanner> neu) {
    return std::exchange(ersatz(), std::move(neu));
}

}  // namespace scanner
