#include "core/csvdatei.h"

#include <QDir>
#include <QSaveFile>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <utility>

#include "core/windows1252.h"
#include "core/zahlen.h"

namespace csv {

// ---------------------------------------------------------------- Writing

namespace {

bool leer(QChar c) {
    return c == u' ' || c == u'\t';
}

}  // namespace

QString Feld(const QString& text) {
    const bool zitieren = text.contains(u';') || text.contains(u'"') || text.contains(u'\r') ||
                          text.contains(u'\n') ||
                          (!text.isEmpty() && (leer(text.front()) || leer(text.back())));
    return zitieren ? Textfeld(text) : text;
}

QString Textfeld(const QString& text) {
    if (text.isEmpty()) return {};
    QString t = text;
    t.replace(u'"', QStringLiteral("\"\""));
    return u'"' + t + u'"';
}

QString Zahl(double wert) {
    if (!std::isfinite(wert)) return {};
    QString t = ZahlAlsEingabe(wert == 0 ? 0.0 : wert);
    const qsizetype komma = t.indexOf(u',');
    if (komma < 0)
        t += QStringLiteral(",00");
    else if (t.size() - komma - 1 < 2)
        t += QString(2 - (t.size() - komma - 1), u'0');
    return t;
}

QString Zahlfeld(double wert) {
    return wert == 0 ? QString() : Zahl(wert);
}

QStringList FremdeZeichen(const QString& text) {
    QStringList zeichen;
    for (qsizetype k = 0; k < text.size(); ++k) {
        // A character outside the basic plane is one character of two halves.
        const qsizetype laenge = text[k].isHighSurrogate() && k + 1 < text.size() ? 2 : 1;
        const QString z = text.mid(k, laenge);
        k += laenge - 1;
        if (!PasstInWindows1252(z) && !zeichen.contains(z)) zeichen << z;
    }
    return zeichen;
}

Schreiber::Schreiber(const Dateiweg& weg, QString trenner) : weg_(weg), trenner_(std::move(trenner)) {
    MerkeDateiweg(weg_);
}

void Schreiber::zeile(const QStringList& felder, const QString& satz) {
    const QString text = felder.join(trenner_) + QStringLiteral("\r\n");
    if (!PasstInWindows1252(text)) {
        for (qsizetype i = 0; i < felder.size(); ++i) {
            const QStringList fremd = FremdeZeichen(felder[i]);
            if (fremd.isEmpty()) continue;
            QString inhalt = felder[i];
            if (inhalt.size() >= 2 && inhalt.startsWith(u'"') && inhalt.endsWith(u'"'))
                inhalt =
                    inhalt.mid(1, inhalt.size() - 2).replace(QStringLiteral("\"\""), QStringLiteral("\""));
            const auto kurz = [](const QString& t) { return t.size() > 60 ? t.left(59) + u'…' : t; };
            const QString wo = satz.isEmpty() ? QStringLiteral("Zeile %1").arg(zeilen_ + 1) : satz;
            const QString spalte = spalten_.value(i);
            verluste_ << QStringLiteral("%1, %2: %3 (%4 → %5)")
                             .arg(wo, spalte.isEmpty() ? QStringLiteral("Spalte %1").arg(i + 1) : spalte,
                                  fremd.join(u' '), kurz(inhalt),
                                  kurz(AusWindows1252(NachWindows1252(inhalt))));
        }
    }
    bytes_ += NachWindows1252(text);
    ++zeilen_;
}

QByteArray Schreiber::nimm() {
    return std::exchange(bytes_, {});
}

bool Schreiber::schreibe(const QString& pfad, QString* fehler) {
    QSaveFile datei(pfad);
    if (!datei.open(QIODevice::WriteOnly) || datei.write(bytes_) != bytes_.size() || !datei.commit()) {
        if (fehler) *fehler = datei.errorString();
        return false;
    }
    return true;
}

QString Verlusttext(const QStringList& verluste) {
    if (verluste.isEmpty()) return {};
    constexpr qsizetype gezeigt = 10;
    QString liste = verluste.mid(0, gezeigt).join(u'\n');
    if (verluste.size() > gezeigt)
        liste += QStringLiteral("\n… und %1 weitere").arg(verluste.size() - gezeigt);
    return QStringLiteral(
               "Zeichen, die der Zeichensatz der Datei (Windows-1252) nicht kennt, stehen in der "
               "Datei als \"?\":\n\n") +
           liste;
}

// ---------------------------------------------------------------- Encoding

namespace {

// Checks bytes piece by piece for valid UTF-8 (a sequence may run over a piece's end).
class Utf8Pruefung {
  public:
    void pruefe(QByteArrayView b) {
        const char* p = b.data();
        const char* const ende = p + b.size();
        while (p < ende) {
            // Runs of plain ASCII eight bytes at a time.
            if (offen_ == 0) {
                while (ende - p >= 8) {
                    quint64 w;
                    std::memcpy(&w, p, 8);
                    if (w & 0x8080808080808080ULL) break;
                    p += 8;
                }
                if (p >= ende) break;
            }
            const auto c = static_cast<unsigned char>(*p++);
            if (!gueltig_) return;
            if (offen_ > 0) {
                if ((c & 0xC0) != 0x80 || c < unten_ || c > oben_) {
                    gueltig_ = false;
                    return;
                }
                unten_ = 0x80;
                oben_ = 0xBF;
                --offen_;
                continue;
            }
            if (c < 0x80) continue;
            nichtAscii_ = true;
            unten_ = 0x80;
            oben_ = 0xBF;
            if (c >= 0xC2 && c <= 0xDF) {
                offen_ = 1;
            } else if (c >= 0xE0 && c <= 0xEF) {
                offen_ = 2;
                if (c == 0xE0) unten_ = 0xA0;
                if (c == 0xED) oben_ = 0x9F;  // no surrogates
            } else if (c >= 0xF0 && c <= 0xF4) {
                offen_ = 3;
                if (c == 0xF0) unten_ = 0x90;
                if (c == 0xF4) oben_ = 0x8F;
            } else {
                gueltig_ = false;
            }
        }
    }
    bool utf8() const { return gueltig_ && offen_ == 0 && nichtAscii_; }
    // No more bytes can make it UTF-8.
    bool keinUtf8() const { return !gueltig_; }

  private:
    bool gueltig_ = true;
    bool nichtAscii_ = false;
    int offen_ = 0;
    unsigned char unten_ = 0x80, oben_ = 0xBF;
};

bool mitBom(QByteArrayView b) {
    return b.size() >= 3 && b[0] == '\xEF' && b[1] == '\xBB' && b[2] == '\xBF';
}

constexpr qint64 Leseportion = 256 * 1024;

bool zeilenende(char c) {
    return c == '\r' || c == '\n';
}
bool blank(char c) {
    return c == ' ' || c == '\t';
}

// A Windows-1252 record as UTF-8 (plain ASCII stays as it is).
void alsUtf8(QByteArrayView b, QByteArray& aus) {
    // The UTF-8 bytes of 0x80..0xFF, up to three each (0 ends a shorter one).
    static const std::array<std::array<char, 4>, 128> oben = [] {
        std::array<std::array<char, 4>, 128> t{};
        for (int i = 0; i < 128; ++i) {
            const QByteArray u = AusWindows1252(QByteArray(1, char(0x80 + i))).toUtf8();
            for (qsizetype k = 0; k < u.size() && k < 3; ++k) t[std::size_t(i)][std::size_t(k)] = u[k];
        }
        return t;
    }();
    aus.resize(0);
    aus.reserve(b.size() + b.size() / 8);
    qsizetype von = 0;
    for (qsizetype i = 0; i < b.size(); ++i) {
        const auto c = static_cast<unsigned char>(b[i]);
        if (c < 0x80) continue;
        aus.append(b.sliced(von, i - von));
        const auto& u = oben[c - 0x80];
        aus.append(u.data(), u[2] ? 3 : u[1] ? 2 : 1);
        von = i + 1;
    }
    aus.append(b.sliced(von));
}

}  // namespace

Kodierung ErkenneKodierung(QByteArrayView bytes) {
    if (mitBom(bytes)) return Kodierung::Utf8;
    Utf8Pruefung p;
    p.pruefe(bytes);
    return p.utf8() ? Kodierung::Utf8 : Kodierung::Windows1252;
}

// ---------------------------------------------------------------- Reading

Leser::Leser(QByteArray bytes, const Dateiweg* weg) : bytes_(std::move(bytes)) {
    if (weg) MerkeDateiweg(*weg);
    kodierung_ = ErkenneKodierung(bytes_);
    if (mitBom(bytes_)) pos_ = 3;
}

Leser::Leser(const QString& pfad, const Dateiweg* weg) : datei_(std::make_unique<QFile>(pfad)) {
    if (weg) MerkeDateiweg(*weg);
    fehler_ = !datei_->open(QIODevice::ReadOnly);
    if (fehler_) return;
    // The encoding is the whole file's: checked in pieces before the first record is read.
    QByteArray anfang;
    Utf8Pruefung p;
    bool erstes = true;
    bool bom = false;
    while (!datei_->atEnd()) {
        const QByteArray stueck = datei_->read(Leseportion * 4);
        if (stueck.isEmpty()) {
            fehler_ = true;
            return;
        }
        if (erstes) bom = mitBom(stueck);
        erstes = false;
        if (bom) break;
        p.pruefe(stueck);
        // A byte that is no UTF-8: Windows-1252, whatever follows.
        if (p.keinUtf8()) break;
    }
    kodierung_ = bom || p.utf8() ? Kodierung::Utf8 : Kodierung::Windows1252;
    if (!datei_->seek(0)) {
        fehler_ = true;
        return;
    }
    nachladen();
    if (bom && bytes_.size() >= 3) pos_ = 3;
}

Leser::~Leser() = default;

bool Leser::ende() const {
    return pos_ >= bytes_.size() && (!datei_ || fehler_ || datei_->atEnd());
}

bool Leser::nachladen() {
    if (!datei_ || fehler_ || datei_->atEnd()) return false;
    bytes_.remove(0, pos_);
    abgelegt_ += pos_;
    pos_ = 0;
    const qsizetype alt = bytes_.size();
    bytes_.resize(alt + Leseportion);
    const qint64 gelesen = datei_->read(bytes_.data() + alt, Leseportion);
    bytes_.resize(alt + std::max<qint64>(gelesen, 0));
    if (gelesen < 0) fehler_ = true;
    return gelesen > 0;
}

bool Leser::sichere(qsizetype stelle) {
    while (pos_ + stelle >= bytes_.size())
        if (!nachladen()) return false;
    return true;
}

qsizetype Leser::schliessendesZitat(qsizetype von, bool& zeilenwechsel) {
    zeilenwechsel = false;
    if (keinZitatAb_ >= 0 && abgelegt_ + pos_ + von >= keinZitatAb_) return -1;
    const qint64 suchbeginn = abgelegt_ + pos_ + von;
    qsizetype o = von;
    for (;;) {
        if (!sichere(o)) {
            keinZitatAb_ = suchbeginn;
            return -1;
        }
        const char* const anfang = bytes_.constData() + pos_;
        const qsizetype gepuffert = bytes_.size() - pos_;
        const void* q = std::memchr(anfang + o, '"', std::size_t(gepuffert - o));
        const qsizetype bis = q ? static_cast<const char*>(q) - anfang : gepuffert;
        if (!zeilenwechsel)
            for (qsizetype k = o; k < bis; ++k)
                if (zeilenende(anfang[k])) {
                    zeilenwechsel = true;
                    break;
                }
        if (!q) {
            o = gepuffert;
            continue;
        }
        // A doubled quote is one quote of the text.
        if (sichere(bis + 1) && bytes_.constData()[pos_ + bis + 1] == '"') {
            o = bis + 2;
            continue;
        }
        return bis;
    }
}

QByteArrayView Leser::zeileRoh() {
    satz_.resize(0);
    if (!sichere(0)) return {};
    zeilennummer_ = naechsteZeile_;
    const auto da = [this](qsizetype stelle) { return pos_ + stelle < bytes_.size() || sichere(stelle); };
    const auto zeichen = [this](qsizetype stelle) { return bytes_.constData()[pos_ + stelle]; };
    // The offset of the next ";" or line end (or the end of the file) from `o` on.
    const auto feldende = [&](qsizetype o) {
        while (da(o) && zeichen(o) != ';' && !zeilenende(zeichen(o))) ++o;
        return o;
    };
    qsizetype o = 0;
    qint64 umbrueche = 0;  // line ends inside quoted fields
    for (;;) {
        // A field's start.
        while (da(o) && blank(zeichen(o))) ++o;
        if (da(o) && zeichen(o) == '"') {
            bool zeilenwechsel = false;
            const qsizetype q = schliessendesZitat(o + 1, zeilenwechsel);
            qsizetype n = q + 1;
            if (q >= 0)
                while (da(n) && blank(zeichen(n))) ++n;
            if (q >= 0 && (!da(n) || zeichen(n) == ';' || zeilenende(zeichen(n)))) {
                // Quoted: its line ends are the field's.
                for (qsizetype k = o; k < q; ++k)
                    if (zeichen(k) == '\n' || (zeichen(k) == '\r' && !(k + 1 < q && zeichen(k + 1) == '\n')))
                        ++umbrueche;
                o = n;
            } else if (q >= 0 && !zeilenwechsel) {
                o = feldende(q + 1);
            } else {
                o = feldende(o + 1);
            }
        } else {
            o = feldende(o);
        }
        if (da(o) && zeichen(o) == ';') {
            ++o;
            continue;
        }
        break;
    }
    const qsizetype ende = o;
    qsizetype weiter = ende;
    if (da(weiter)) {
        const char c = zeichen(weiter);
        ++weiter;
        if (c == '\r' && da(weiter) && zeichen(weiter) == '\n') ++weiter;
    }
    naechsteZeile_ += 1 + umbrueche;
    const QByteArrayView roh(bytes_.constData() + pos_, ende);
    if (kodierung_ == Kodierung::Utf8)
        satz_.append(roh);
    else
        alsUtf8(roh, satz_);
    pos_ += weiter;
    return satz_;
}

QString Leser::zeile() {
    return QString::fromUtf8(zeileRoh());
}

int Leser::restzeilen() const {
    qint64 n = 1;
    const char* const anfang = bytes_.constData() + pos_;
    const char* const ende = bytes_.constData() + bytes_.size();
    for (const char* p = anfang; p < ende; ++p)
        if (*p == '\n' || (*p == '\r' && (p + 1 == ende || p[1] != '\n'))) ++n;
    // What is not read yet: as many lines per byte as in what is.
    const qint64 gepuffert = bytes_.size() - pos_;
    if (datei_ && !fehler_ && gepuffert > 0) n += n * (datei_->size() - datei_->pos()) / gepuffert;
    return int(std::min<qint64>(n, 100000000));
}

// ---------------------------------------------------------------- Splitting

namespace {

// A blank around a field: blanks, tabs and the line breaks a repaired file leaves at a line's end.
bool leerzeichen(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

}  // namespace

void ZerlegeSatz(QByteArrayView q, QByteArray& aus, std::vector<Feldstelle>& felder) {
    aus.resize(0);
    aus.reserve(q.size());
    felder.clear();
    const qsizetype n = q.size();
    // The next ";" from i on (n when none).
    const auto naechstesTrennzeichen = [&](qsizetype i) {
        const qsizetype p = q.sliced(i).indexOf(';');
        return p < 0 ? n : i + p;
    };
    // Appends q[von, bis) without the blanks at its end.
    const auto haenge = [&](qsizetype von, qsizetype bis) {
        while (bis > von && leerzeichen(q[bis - 1])) --bis;
        aus.append(q.sliced(von, bis - von));
    };
    qsizetype i = 0;
    for (;;) {
        while (i < n && leerzeichen(q[i])) ++i;
        // Blanks after the last ";" are no field.
        if (i >= n) break;
        const qsizetype anfang = aus.size();
        if (q[i] == '"') {
            // The first quote that is not doubled, and whether a line end lies before it.
            qsizetype s = -1;
            bool zeilenwechsel = false;
            for (qsizetype j = i + 1; j < n; ++j) {
                if (q[j] == '\r' || q[j] == '\n') zeilenwechsel = true;
                if (q[j] != '"') continue;
                if (j + 1 < n && q[j + 1] == '"') {
                    ++j;
                    continue;
                }
                s = j;
                break;
            }
            qsizetype k = s + 1;
            if (s >= 0)
                while (k < n && (q[k] == ' ' || q[k] == '\t')) ++k;
            const auto innen = [&] {
                for (qsizetype j = i + 1; j < s; ++j) {
                    aus.append(q[j]);
                    if (q[j] == '"') ++j;
                }
            };
            if (s >= 0 && (k >= n || q[k] == ';' || q[k] == '\r' || q[k] == '\n')) {
                innen();
                i = k < n && q[k] != ';' ? naechstesTrennzeichen(k) : k;
            } else if (s >= 0 && !zeilenwechsel) {
                innen();
                const qsizetype p = naechstesTrennzeichen(s + 1);
                haenge(s + 1, p);
                i = p;
            } else {
                const qsizetype p = naechstesTrennzeichen(i);
                haenge(i, p);
                i = p;
            }
        } else {
            const qsizetype p = naechstesTrennzeichen(i);
            haenge(i, p);
            i = p;
        }
        felder.push_back({qint32(anfang), qint32(aus.size() - anfang)});
        if (i >= n) break;
        ++i;  // the ";"
    }
}

QStringList Felder(const QString& satz) {
    QByteArray aus;
    std::vector<Feldstelle> stellen;
    const QByteArray utf8 = satz.toUtf8();
    ZerlegeSatz(utf8, aus, stellen);
    QStringList r;
    for (const Feldstelle& f : stellen) r << QString::fromUtf8(aus.constData() + f.von, f.laenge);
    return r;
}

}  // namespace csv
