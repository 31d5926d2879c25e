#include "platform/deutschertext.h"

#include <QChar>
#include <QList>
#include <QString>

#include <algorithm>
#include <array>
#include <bit>
#include <bitset>
#include <cstdint>
#include <cstring>
#include <string_view>
#include <vector>

#if defined(__SSE2__) || defined(_M_X64)
#include <emmintrin.h>
#define ZAVEVOZ_SSE2 1
#else
#define ZAVEVOZ_SSE2 0
#endif

namespace deutschertext {
namespace {

// Decodes one UTF-8 code point at p (advancing it); malformed bytes are taken as Latin-1.
char32_t naechstes(const unsigned char*& p, const unsigned char* ende) {
    const unsigned char c = *p++;
    if (c < 0x80) return c;
    int folge = 0;
    char32_t cp = 0;
    if ((c & 0xE0) == 0xC0) {
        folge = 1;
        cp = c & 0x1F;
    } else if ((c & 0xF0) == 0xE0) {
        folge = 2;
        cp = c & 0x0F;
    } else if ((c & 0xF8) == 0xF0) {
        folge = 3;
        cp = c & 0x07;
    } else {
        return c;
    }
    if (ende - p < folge) return c;
    for (int i = 0; i < folge; ++i) {
        if ((p[i] & 0xC0) != 0x80) return c;
        cp = (cp << 6) | (p[i] & 0x3F);
    }
    p += folge;
    return cp;
}

// Case folding and base letter for the code points up to U+024F, computed once.
struct Tabellen {
    std::array<char32_t, 0x250> gefaltet{};
    std::array<char32_t, 0x250> basis{};
    Tabellen() {
        for (char32_t c = 0; c < 0x250; ++c) {
            const char32_t f = QChar::toCaseFolded(c);
            gefaltet[c] = f;
            char32_t b = f;
            const QString zerlegt = QChar::decomposition(f);
            if (!zerlegt.isEmpty() && QChar::decompositionTag(f) == QChar::Canonical)
                b = QChar::toCaseFolded(char32_t(zerlegt.at(0).unicode()));
            basis[c] = b;
        }
    }
};

const Tabellen& tabellen() {
    static const Tabellen t;
    return t;
}

inline char32_t falte(char32_t c) {
    if (c < 0x80) return (c >= 'A' && c <= 'Z') ? c + 32 : c;
    if (c < 0x250) return tabellen().gefaltet[c];
    return QChar::toCaseFolded(c);
}

// Primary units of one code point: base letter, "ß" as "ss". Returns the number of units (1 or 2).
inline int basis(char32_t c, char32_t out[2]) {
    if (c < 0x80) {
        out[0] = (c >= 'A' && c <= 'Z') ? c + 32 : c;
        return 1;
    }
    if (c == 0xDF || c == 0x1E9E) {
        out[0] = out[1] = 's';
        return 2;
    }
    out[0] = c < 0x250 ? tabellen().basis[c] : QChar::toCaseFolded(c);
    return 1;
}

// Walks a string unit by unit on the primary level.
class BasisLeser {
  public:
    BasisLeser(std::string_view s)
        : p_(reinterpret_cast<const unsigned char*>(s.data())), ende_(p_ + s.size()) {}
    bool ende() const { return n_ == i_ && p_ == ende_; }
    char32_t hole() {
        if (i_ == n_) {
            n_ = basis(naechstes(p_, ende_), puffer_);
            i_ = 0;
        }
        return puffer_[i_++];
    }

  private:
    const unsigned char* p_;
    const unsigned char* ende_;
    char32_t puffer_[2]{};
    int n_ = 0, i_ = 0;
};

bool nurAscii(std::string_view s) {
    for (unsigned char c : s)
        if (c >= 0x80) return false;
    return true;
}

inline unsigned char kleinAscii(unsigned char b) {
    return (b >= 'A' && b <= 'Z') ? b + 32 : b;
}

// Whether some non-ASCII bytes of the text may decode (as naechstes does) to a code point whose folding or
// composed form is ASCII: "ſ" (U+017F, folds to "s"), the Kelvin sign (U+212A, folds to "k"), the Greek
// question mark (U+037E, composes to ";"), the Greek varia (U+1FEF, composes to "`") and overlong forms of
// ASCII. These are the only ones (a test checks all code points). May say yes where the answer is no.
bool kannAsciiFalten(std::string_view s) {
    const auto* p = reinterpret_cast<const unsigned char*>(s.data());
    const auto* e = p + s.size();
    for (; p < e; ++p) {
        // Eight ASCII bytes at a time: most texts are mostly ASCII.
        while (e - p >= 8) {
            std::uint64_t wort;
            std::memcpy(&wort, p, 8);
            if (wort & 0x8080808080808080u) break;
            p += 8;
        }
        if (p == e) break;
        const unsigned char b = *p;
        if (b < 0xC0) continue;
        const int rest = int(e - p) - 1;
        switch (b) {
            case 0xC0:
            case 0xC1:
                return true;
            case 0xC5:
                if (rest >= 1 && p[1] == 0xBF) return true;
                break;
            case 0xCD:  // U+037E, composed ";"
                if (rest >= 1 && p[1] == 0xBE) return true;
                break;
            case 0xE1:  // U+1FEF, composed "`"
                if (rest >= 2 && p[1] == 0xBF && p[2] == 0xAF) return true;
                break;
            case 0xE0:
                if (rest >= 1 && (p[1] == 0x80 || p[1] == 0x81)) return true;
                break;
            case 0xE2:
                if (rest >= 2 && p[1] == 0x84 && p[2] == 0xAA) return true;
                break;
            case 0xF0:
                if (rest >= 1 && p[1] == 0x80) return true;
                break;
            default:
                break;
        }
    }
    return false;
}

// The code points of the Basic Multilingual Plane that the composed form (NFC) may change, alone or together
// with the one before them: combining marks, the second of a canonical pair (a Hangul vowel or final …) and
// the letters NFC replaces by another ("Å" U+212B, ";" U+037E …). Built once from Qt's Unicode tables. None
// lies below U+0300 (a test checks it), so texts of ASCII and of the Latin letters need no look.
struct Nfctabelle {
    std::bitset<0x10000> vielleicht;
    Nfctabelle() {
        for (char32_t c = 0; c < 0x10000; ++c) {
            if (c >= 0xD800 && c <= 0xDFFF) continue;
            if (QChar::combiningClass(c) != 0) vielleicht.set(c);
            if (QChar::decompositionTag(c) != QChar::Canonical) continue;
            const QString zerlegt = QChar::decomposition(c);
            if (zerlegt.size() == 2 && !zerlegt.at(1).isSurrogate()) vielleicht.set(zerlegt.at(1).unicode());
            const QString einzeln = QString::fromUcs4(&c, 1);
            if (einzeln.normalized(QString::NormalizationForm_C) != einzeln) vielleicht.set(c);
        }
    }
};

const Nfctabelle& nfctabelle() {
    static const Nfctabelle t;
    return t;
}

// The text in its composed form (NFC), in `puffer`; read code point by code point as the comparison reads it
// (a malformed byte is a Latin-1 letter).
std::string_view zusammengesetzt(std::string_view s, std::string& puffer) {
    thread_local std::u32string punkte;
    punkte.clear();
    const auto* p = reinterpret_cast<const unsigned char*>(s.data());
    const auto* e = p + s.size();
    while (p < e) punkte.push_back(naechstes(p, e));
    const QByteArray n = QString::fromUcs4(punkte.data(), qsizetype(punkte.size()))
                             .normalized(QString::NormalizationForm_C)
                             .toUtf8();
    puffer.assign(n.constData(), std::size_t(n.size()));
    return puffer;
}

}  // namespace

bool vielleichtNichtZusammengesetzt(std::string_view s) {
    const auto* p = reinterpret_cast<const unsigned char*>(s.data());
    const auto* e = p + s.size();
    while (p < e) {
        // Eight bytes below 0xCC at a time: ASCII and the letters up to U+02FF are composed. A byte is 0xCC
        // or more when its top bit is set and its low seven bits reach 0x4C (adding 0x34 carries into bit 7).
        if (e - p >= 8) {
            std::uint64_t wort;
            std::memcpy(&wort, p, 8);
            const std::uint64_t hoch =
                wort & ((wort & 0x7F7F7F7F7F7F7F7Fu) + 0x3434343434343434u) & 0x8080808080808080u;
            if (!hoch) {
                p += 8;
                continue;
            }
        }
        if (*p < 0xCC) {
            ++p;
            continue;
        }
        const char32_t c = naechstes(p, e);
        if (c >= 0x10000 || nfctabelle().vielleicht.test(c)) return true;
    }
    return false;
}

bool vielleichtNichtZusammengesetzt(char32_t c) {
    return c >= 0x10000 || (c >= 0x300 && nfctabelle().vielleicht.test(c));
}

int vergleiche(std::string_view a, std::string_view b) {
    // Both Unicode forms of a letter compare alike: a text that may be decomposed is composed first.
    thread_local std::string pufferA, pufferB;
    if (vielleichtNichtZusammengesetzt(a)) a = zusammengesetzt(a, pufferA);
    if (vielleichtNichtZusammengesetzt(b)) b = zusammengesetzt(b, pufferB);
    // Primary level: base letters without regard to case.
    {
        BasisLeser x(a), y(b);
        while (!x.ende() && !y.ende()) {
            const char32_t cx = x.hole(), cy = y.hole();
            if (cx != cy) return cx < cy ? -1 : 1;
        }
        if (!x.ende()) return 1;
        if (!y.ende()) return -1;
    }
    if (nurAscii(a) && nurAscii(b)) return 0;
    // Secondary level: letters with their accents, still without regard to case.
    const auto* pa = reinterpret_cast<const unsigned char*>(a.data());
    const auto* ea = pa + a.size();
    const auto* pb = reinterpret_cast<const unsigned char*>(b.data());
    const auto* eb = pb + b.size();
    while (pa < ea && pb < eb) {
        const char32_t cx = falte(naechstes(pa, ea)), cy = falte(naechstes(pb, eb));
        if (cx != cy) return cx < cy ? -1 : 1;
    }
    if (pa < ea) return 1;
    if (pb < eb) return -1;
    return 0;
}

int vergleiche(QStringView a, QStringView b) {
    const QByteArray x = a.toUtf8(), y = b.toUtf8();
    return vergleiche(std::string_view(x.constData(), x.size()), std::string_view(y.constData(), y.size()));
}

bool gleich(QStringView a, QStringView b) {
    if (a == b) return true;
    // ASCII on both sides (most keys): without regard to case, as the comparison folds ASCII.
    const auto ascii = [](QStringView t) {
        return std::all_of(t.begin(), t.end(), [](QChar c) { return c.unicode() < 0x80; });
    };
    if (ascii(a) && ascii(b)) return a.size() == b.size() && a.compare(b, Qt::CaseInsensitive) == 0;
    return vergleiche(a, b) == 0;
}

QString schluessel(QStringView text) {
    // Folded code point by code point, as the comparison folds ("ß" stays "ß").
    QList<uint> punkte = text.toString().normalized(QString::NormalizationForm_C).toUcs4();
    for (uint& c : punkte) c = uint(falte(char32_t(c)));
    return QString::fromUcs4(reinterpret_cast<const char32_t*>(punkte.constData()), punkte.size());
}

Muster::Muster(std::string_view utf8, char32_t escape) {
    std::string puffer;
    if (vielleichtNichtZusammengesetzt(utf8)) utf8 = zusammengesetzt(utf8, puffer);
    const auto* p = reinterpret_cast<const unsigned char*>(utf8.data());
    const auto* e = p + utf8.size();
    while (p < e) {
        char32_t c = naechstes(p, e);
        if (escape && c == escape && p < e) {
            zeichen_.push_back(falte(naechstes(p, e)));
            art_.push_back(0);
        } else if (c == '%') {
            if (!art_.empty() && art_.back() == 1) continue;
            zeichen_.push_back(0);
            art_.push_back(1);
        } else if (c == '_') {
            zeichen_.push_back(0);
            art_.push_back(2);
        } else {
            zeichen_.push_back(falte(c));
            art_.push_back(0);
        }
    }
    enthaelt_ = art_.size() >= 3 && art_.front() == 1 && art_.back() == 1 &&
                std::all_of(art_.begin() + 1, art_.end() - 1, [](char32_t a) { return a == 0; });
    // An ASCII literal is found byte by byte in the UTF-8 text: its bytes never match a byte of a multi-byte
    // sequence, and an ASCII byte always decodes to itself (Horspool's search, shifts by the folded byte).
    const std::size_t m = zeichen_.size() - 2;
    if (enthaelt_ && m <= 0xFFFF &&
        std::all_of(zeichen_.begin() + 1, zeichen_.end() - 1, [](char32_t c) { return c < 0x80; })) {
        ascii_.assign(zeichen_.begin() + 1, zeichen_.end() - 1);
        sprung_.fill(std::uint16_t(m));
        for (std::size_t j = 0; j + 1 < m; ++j) sprung_[std::size_t(ascii_[j])] = std::uint16_t(m - 1 - j);
    }
}

bool Muster::findeAscii(std::string_view utf8) const {
    const std::size_t m = ascii_.size(), n = utf8.size();
    if (m > n) return false;
    const auto* t = reinterpret_cast<const unsigned char*>(utf8.data());
    const auto* p = reinterpret_cast<const unsigned char*>(ascii_.data());
    std::size_t i = 0;
#if ZAVEVOZ_SSE2
    // Sixteen positions at a time: those whose first and last bytes fit are compared whole. A text byte fits
    // a small letter of the search text when it equals it with bit 0x20 set (only its capital does too).
    if (m >= 2) {
        auto gleich = [](unsigned char c) { return _mm_set1_epi8(char(c)); };
        auto oder = [](unsigned char c) { return _mm_set1_epi8(char(c >= 'a' && c <= 'z' ? 0x20 : 0)); };
        const __m128i erstes = gleich(p[0]), letztes = gleich(p[m - 1]);
        const __m128i oderErstes = oder(p[0]), oderLetztes = oder(p[m - 1]);
        for (; i + m - 1 + 16 <= n; i += 16) {
            const __m128i a =
                _mm_or_si128(_mm_loadu_si128(reinterpret_cast<const __m128i*>(t + i)), oderErstes);
            const __m128i b =
                _mm_or_si128(_mm_loadu_si128(reinterpret_cast<const __m128i*>(t + i + m - 1)), oderLetztes);
            auto treffer = unsigned(
                _mm_movemask_epi8(_mm_and_si128(_mm_cmpeq_epi8(a, erstes), _mm_cmpeq_epi8(b, letztes))));
            while (treffer) {
                const std::size_t k = i + std::size_t(std::countr_zero(treffer));
                std::size_t j = 1;
                while (j + 1 < m && kleinAscii(t[k + j]) == p[j]) ++j;
                if (j + 1 >= m) return true;
                treffer &= treffer - 1;
            }
        }
    }
#endif
    // The rest (or all) by Horspool's shifts.
    const unsigned char letztes = p[m - 1];
    while (i <= n - m) {
        const unsigned char b = kleinAscii(t[i + m - 1]);
        if (b == letztes) {
            std::size_t j = 0;
            while (j + 1 < m && kleinAscii(t[i + j]) == p[j]) ++j;
            if (j + 1 == m) return true;
        }
        i += b < 0x80 ? sprung_[b] : m;
    }
    return false;
}

bool Muster::passt(std::string_view utf8) const {
    // A decomposed text is matched in its composed form ("u" and a combining diaeresis is "ü", and holds no
    // "u"); composing never makes an ASCII letter but those kannAsciiFalten knows.
    thread_local std::string puffer;
    if (!ascii_.empty()) {
        if (findeAscii(utf8))
            return !vielleichtNichtZusammengesetzt(utf8) ||
                   passtZusammengesetzt(zusammengesetzt(utf8, puffer), false);
        if (!kannAsciiFalten(utf8)) return false;
    }
    return passtGefaltet(utf8);
}

bool Muster::passtGefaltet(std::string_view utf8) const {
    return passtZusammengesetzt(utf8, true);
}

bool Muster::passtZusammengesetzt(std::string_view utf8, bool pruefen) const {
    thread_local std::u32string text;
    text.resize(utf8.size());  // at most one code point per byte
    const auto* p = reinterpret_cast<const unsigned char*>(utf8.data());
    const auto* e = p + utf8.size();
    std::size_t nt = 0;
    while (p < e) {
        const unsigned char b = *p;
        if (b < 0x80) {
            text[nt++] = (b >= 'A' && b <= 'Z') ? char32_t(b + 32) : char32_t(b);
            ++p;
        } else {
            const char32_t c = naechstes(p, e);
            // A text that may be decomposed is matched in its composed form.
            if (pruefen && vielleichtNichtZusammengesetzt(c)) {
                thread_local std::string puffer;
                return passtZusammengesetzt(zusammengesetzt(utf8, puffer), false);
            }
            text[nt++] = falte(c);
        }
    }
    // "%text%": a plain search for the folded text.
    if (enthaelt_)
        return std::u32string_view(text.data(), nt)
                   .find(std::u32string_view(zeichen_).substr(1, zeichen_.size() - 2)) !=
               std::u32string_view::npos;

    // Greedy matching with one backtrack point for the last "%".
    std::size_t t = 0, m = 0, sternM = std::u32string::npos, sternT = 0;
    const std::size_t nm = art_.size();
    while (t < nt) {
        if (m < nm && art_[m] == 1) {
            sternM = m++;
            sternT = t;
        } else if (m < nm && (art_[m] == 2 || zeichen_[m] == text[t])) {
            ++m;
            ++t;
        } else if (sternM != std::u32string::npos) {
            m = sternM + 1;
            t = ++sternT;
        } else {
            return false;
        }
    }
    while (m < nm && art_[m] == 1) ++m;
    return m == nm;
}

bool like(QStringView muster, QStringView text, QChar escape) {
    const QByteArray m = muster.toUtf8(), t = text.toUtf8();
    return Muster(std::string_view(m.constData(), m.size()), escape.unicode())
        .passt(std::string_view(t.constData(), t.size()));
}

QString maskiereLike(QStringView text) {
    QString r;
    r.reserve(text.size() + 4);
    for (QChar c : text) {
        if (c == u'\\' || c == u'%' || c == u'_') r += u'\\';
        r += c;
    }
    return r;
}

}  // namespace deutschertext
