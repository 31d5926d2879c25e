#include "core/csvdatei.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSet>
#include <QStringDecoder>

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstring>
#include <optional>
#include <utility>

#include "core/windows1252.h"
#include "core/zahlen.h"
#include "platform/dateileser.h"
#include "platform/deutschertext.h"
#include "platform/textschnitt.h"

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

QString GenaueZahl(double wert) {
    if (!std::isfinite(wert)) return {};
    if (wert == 0) return QStringLiteral("0");
    // The shortest digits that read back as this double, in plain notation (at most 309 digits before the
    // point, 324 after it).
    std::array<char, 400> puffer{};
    const auto r =
        std::to_chars(puffer.data(), puffer.data() + puffer.size(), wert, std::chars_format::fixed);
    QString t = QString::fromLatin1(puffer.data(), r.ptr - puffer.data());
    t.replace(u'.', u',');
    return t;
}

QString Zahl(double wert) {
    if (!std::isfinite(wert)) return {};
    QString t = GenaueZahl(wert);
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

namespace {

// A number as lists show it: sign, digits with "." between thousands, decimal comma, optionally " %" or a
// currency after it.
bool istZahl(const QString& text) {
    static const QRegularExpression zahl(
        QStringLiteral("^[+-]?(\\d{1,3}(\\.\\d{3})+|\\d+)(,\\d+)?( ?(%|€|EUR))?$"));
    return zahl.match(text).hasMatch();
}

qsizetype fuehrendeApostrophe(const QString& text) {
    qsizetype n = 0;
    while (n < text.size() && text[n] == u'\'') ++n;
    return n;
}

}  // namespace

bool IstFormel(const QString& text) {
    // Blanks, tabs and line breaks in front are skipped by spreadsheets before they look for a formula.
    qsizetype i = 0;
    while (i < text.size() && (text[i] == u' ' || text[i] == u'\t' || text[i] == u'\r' || text[i] == u'\n'))
        ++i;
    if (i == text.size()) return false;
    const QChar erstes = text[i];
    if (erstes == u'=' || erstes == u'@') return true;
    if (erstes != u'+' && erstes != u'-') return false;
    // A sign before anything but a plain number starts a formula: a spreadsheet computes a phone number
    // "+43-664-1234567" or "-1+1", and turns "+43 664 1234567" into an error.
    return !istZahl(text.mid(i));
}

QString MitFormelschutz(const QString& text) {
    return IstFormel(text.mid(fuehrendeApostrophe(text))) ? u'\'' + text : text;
}

QString OhneFormelschutz(const QString& text) {
    const qsizetype n = fuehrendeApostrophe(text);
    return n > 0 && IstFormel(text.mid(n)) ? text.mid(1) : text;
}

QString Fremdfeld(const QString& text) {
    qsizetype i = 0;
    while (i < text.size() && leer(text[i])) ++i;
    return i < text.size() && text[i] == u'"' ? Textfeld(text) : text;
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
            const auto kurz = [](const QString& t) { return t.size() > 60 ? SchneideText(t, 59) + u'…' : t; };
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
    const QString grund = dateischreiber::schreibe(weg_, pfad, bytes_);
    if (fehler) *fehler = grund;
    return grund.isEmpty();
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

namespace {

// The UTF-16 byte-order mark a file starts with, if any.
std::optional<Kodierung> utf16Bom(QByteArrayView b) {
    if (b.size() >= 2 && b[0] == '\xFF' && b[1] == '\xFE') return Kodierung::Utf16LE;
    if (b.size() >= 2 && b[0] == '\xFE' && b[1] == '\xFF') return Kodierung::Utf16BE;
    return std::nullopt;
}

// Another format by the signature of the file's first bytes.
Dateiart signatur(QByteArrayView b) {
    if (b.startsWith("PK\x03\x04") || b.startsWith("PK\x05\x06") || b.startsWith("PK\x07\x08"))
        return Dateiart::Zip;
    if (b.startsWith("%PDF-")) return Dateiart::Pdf;
    if (b.startsWith("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1")) return Dateiart::Office;
    return Dateiart::Text;
}

// Excel's "Unicode-Text" separates its fields by tabs: a text whose first line holds a tab and no ";" becomes
// ";"-separated records, each field as the one writer writes it (quoted where needed), so that no field
// shifts. A field in double quotes ("" one quote) may hold tabs and line breaks. Any other text stays.
QString alsSemikolontext(const QString& text) {
    qsizetype ende = 0;
    while (ende < text.size() && text[ende] != u'\r' && text[ende] != u'\n') ++ende;
    const QStringView kopf = QStringView(text).first(ende);
    if (!kopf.contains(u'\t') || kopf.contains(u';')) return text;
    QString aus;
    aus.reserve(text.size() + text.size() / 8);
    QStringList felder;
    QString feld;
    bool offen = false;  // a record has begun
    const auto satzende = [&] {
        felder << feld;
        feld.clear();
        for (QString& f : felder) f = Feld(f);
        aus += felder.join(u';') + QStringLiteral("\r\n");
        felder.clear();
        offen = false;
    };
    qsizetype i = 0;
    while (i < text.size()) {
        const QChar c = text[i];
        if (feld.isEmpty() && c == u'"') {
            // A quoted field: up to the quote that is not doubled, then what follows up to the separator.
            for (++i; i < text.size(); ++i) {
                if (text[i] == u'"' && i + 1 < text.size() && text[i + 1] == u'"') {
                    feld += u'"';
                    ++i;
                } else if (text[i] == u'"') {
                    ++i;
                    break;
                } else {
                    feld += text[i];
                }
            }
            offen = true;
            continue;
        }
        if (c == u'\t') {
            felder << feld;
            feld.clear();
            offen = true;
        } else if (c == u'\r' || c == u'\n') {
            satzende();
            if (c == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n') ++i;
        } else {
            feld += c;
            offen = true;
        }
        ++i;
    }
    if (offen || !feld.isEmpty()) satzende();
    return aus;
}

bool hatNullbyte(QByteArrayView b) {
    return std::memchr(b.data(), 0, std::size_t(b.size())) != nullptr;
}

QStringDecoder utf16Dekoder(Kodierung k) {
    // Keeps its state between pieces: a character may run over a piece's end.
    return QStringDecoder(k == Kodierung::Utf16LE ? QStringDecoder::Utf16LE : QStringDecoder::Utf16BE);
}

}  // namespace

Kodierung ErkenneKodierung(QByteArrayView bytes) {
    if (const auto k = utf16Bom(bytes)) return *k;
    if (mitBom(bytes)) return Kodierung::Utf8;
    Utf8Pruefung p;
    p.pruefe(bytes);
    return p.utf8() ? Kodierung::Utf8 : Kodierung::Windows1252;
}

Dateiart ArtDerBytes(QByteArrayView bytes) {
    if (utf16Bom(bytes)) {
        // A NUL character of the text itself.
        QStringDecoder d = utf16Dekoder(*utf16Bom(bytes));
        return QString(d(bytes.sliced(2))).contains(QChar(0)) ? Dateiart::Nullbytes : Dateiart::Text;
    }
    const Dateiart art = signatur(bytes);
    if (art != Dateiart::Text) return art;
    return hatNullbyte(bytes) ? Dateiart::Nullbytes : Dateiart::Text;
}

Dateiart PruefeDateiart(const QString& pfad) {
    const Leser leser(pfad);
    return leser.lesbar() || leser.art() != Dateiart::Text ? leser.art() : Dateiart::Unlesbar;
}

QString Dateiartmeldung(const QString& pfad, Dateiart art) {
    const QString name = QDir::toNativeSeparators(pfad);
    switch (art) {
        case Dateiart::Text:
            return {};
        case Dateiart::Unlesbar: {
            // What the one reader says of it: gone, a folder, a pipe, no access.
            QFile datei;
            const QString grund = dateileser::oeffne(datei, pfad);
            if (!grund.isEmpty()) return grund;
            break;
        }
        case Dateiart::Zip:
            return QStringLiteral(
                       "Die Datei \"%1\" ist keine Textdatei, sondern ein ZIP-Archiv (etwa eine "
                       "Excel-Arbeitsmappe \".xlsx\").")
                .arg(name);
        case Dateiart::Pdf:
            return QStringLiteral("Die Datei \"%1\" ist keine Textdatei, sondern ein PDF-Dokument.")
                .arg(name);
        case Dateiart::Office:
            return QStringLiteral(
                       "Die Datei \"%1\" ist keine Textdatei, sondern eine Office-Datei (etwa eine "
                       "Excel-Arbeitsmappe \".xls\").")
                .arg(name);
        case Dateiart::Nullbytes:
            return QStringLiteral(
                       "Die Datei \"%1\" ist keine Textdatei: Sie enthält Nullbytes, wie sie nur "
                       "Programme, Bilder oder Arbeitsmappen enthalten.")
                .arg(name);
    }
    return QStringLiteral("Die Datei \"%1\" kann nicht gelesen werden.").arg(name);
}

// ---------------------------------------------------------------- Reading

namespace {

// A check sum of bytes read in pieces (the same bytes in other pieces give the same sum).
quint64 Pruefsumme(quint64 summe, QByteArrayView bytes) {
    for (const char c : bytes) summe = (summe ^ uchar(c)) * 0x100000001b3ULL;
    return summe;
}

QSet<QString>& geaenderteDateien() {
    static QSet<QString> s;
    return s;
}

}  // namespace

QString GeaendertMeldung(const QString& pfad) {
    return QStringLiteral(
               "Die Datei \"%1\" wurde geändert, während sie gelesen wurde: sie ist nicht mehr die Datei, "
               "die "
               "geprüft wurde. Lesen Sie sie erneut ein, wenn sie fertig geschrieben ist.")
        .arg(QDir::toNativeSeparators(pfad));
}

bool WurdeBeimLesenGeaendert(const QString& pfad) {
    return geaenderteDateien().contains(QFileInfo(pfad).absoluteFilePath());
}

Leser::Leser(QByteArray bytes, const Dateiweg* weg) : bytes_(std::move(bytes)) {
    if (weg) MerkeDateiweg(*weg);
    art_ = ArtDerBytes(bytes_);
    if (art_ != Dateiart::Text) {
        fehler_ = true;
        bytes_.clear();
        return;
    }
    kodierung_ = ErkenneKodierung(bytes_);
    if (kodierung_ == Kodierung::Utf16LE || kodierung_ == Kodierung::Utf16BE) {
        QStringDecoder d = utf16Dekoder(kodierung_);
        bytes_ = alsSemikolontext(d(QByteArrayView(bytes_).sliced(2))).toUtf8();
    } else if (mitBom(bytes_)) {
        pos_ = 3;
    }
}

Leser::Leser(const QString& pfad, const Dateiweg* weg) : datei_(std::make_unique<QFile>()), pfad_(pfad) {
    if (weg) MerkeDateiweg(*weg);
    geaenderteDateien().remove(QFileInfo(pfad).absoluteFilePath());
    // Only a regular file is read: a pipe or a folder in its place is refused at once.
    grund_ = dateileser::oeffne(*datei_, pfad);
    fehler_ = !grund_.isEmpty();
    if (fehler_) return;
    // The gate and the encoding are the whole file's: checked in pieces before the first record is read.
    const auto abgelehnt = [this](Dateiart art) {
        art_ = art;
        fehler_ = true;
    };
    Utf8Pruefung p;
    bool erstes = true;
    bool bom = false;
    while (!datei_->atEnd()) {
        const QByteArray stueck = datei_->read(Leseportion * 4);
        if (stueck.isEmpty()) {
            fehler_ = true;
            return;
        }
        if (erstes) {
            if (const auto k = utf16Bom(stueck)) {
                // Text in UTF-16 (Excel's "Unicode-Text", seldom large) is taken whole and handed on as
                // UTF-8; it is decoded piece by piece, so that a NUL character (a binary or sparse file
                // behind the mark) refuses it at its first piece, not after the whole file.
                kodierung_ = *k;
                if (!datei_->seek(2)) {
                    fehler_ = true;
                    return;
                }
                QStringDecoder d = utf16Dekoder(*k);
                QString text;
                while (!datei_->atEnd()) {
                    const QByteArray roh = datei_->read(Leseportion * 4);
                    if (roh.isEmpty()) {
                        fehler_ = true;
                        return;
                    }
                    const QString teil = d(roh);
                    if (teil.contains(QChar(0))) {
                        abgelehnt(Dateiart::Nullbytes);
                        return;
                    }
                    text += teil;
                }
                if (datei_->error() != QFileDevice::NoError) {
                    fehler_ = true;
                    return;
                }
                bytes_ = alsSemikolontext(text).toUtf8();
                return;
            }
            if (const Dateiart art = signatur(stueck); art != Dateiart::Text) {
                abgelehnt(art);
                return;
            }
            bom = mitBom(stueck);
        }
        erstes = false;
        if (hatNullbyte(stueck)) {
            abgelehnt(Dateiart::Nullbytes);
            return;
        }
        geprueft_ += stueck.size();
        pruefsumme_ = Pruefsumme(pruefsumme_, stueck);
        // A byte that is no UTF-8: Windows-1252, whatever follows.
        if (!bom && !p.keinUtf8()) p.pruefe(stueck);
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
    return pos_ >= bytes_.size() && (!datei_ || fehler_ || gelesen_ >= geprueft_);
}

bool Leser::nachladen() {
    // Only the bytes the gate checked are read, and only as they were when it checked them: a file changed
    // meanwhile (bytes added, overwritten, cut off) stops the reading and is told.
    if (!datei_ || fehler_ || gelesen_ >= geprueft_) return false;
    bytes_.remove(0, pos_);
    abgelegt_ += pos_;
    pos_ = 0;
    const qsizetype alt = bytes_.size();
    const qint64 portion = std::min<qint64>(Leseportion, geprueft_ - gelesen_);
    bytes_.resize(alt + qsizetype(portion));
    const qint64 gelesen = datei_->read(bytes_.data() + alt, portion);
    bytes_.resize(alt + qsizetype(std::max<qint64>(gelesen, 0)));
    if (gelesen < 0) {
        fehler_ = true;
        return false;
    }
    const QByteArrayView neu(bytes_.constData() + alt, qsizetype(gelesen));
    gelesenSumme_ = Pruefsumme(gelesenSumme_, neu);
    gelesen_ += gelesen;
    if (gelesen < portion || hatNullbyte(neu) || (gelesen_ == geprueft_ && gelesenSumme_ != pruefsumme_)) {
        // Nothing of the changed piece is handed on; the records read so far are worth nothing either.
        bytes_.resize(alt);
        geaendert();
        return false;
    }
    return gelesen > 0;
}

void Leser::geaendert() {
    fehler_ = true;
    grund_ = GeaendertMeldung(pfad_);
    geaenderteDateien().insert(QFileInfo(pfad_).absoluteFilePath());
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
    if (kodierung_ == Kodierung::Windows1252) {
        alsUtf8(roh, satz_);
    } else {
        satz_.append(roh);
        // Text enters in its composed form (NFC): "u" and a combining diaeresis, as macOS and web forms write
        // it, is "ü" (a Windows-1252 file holds composed letters only).
        if (deutschertext::vielleichtNichtZusammengesetzt(
                std::string_view(satz_.constData(), std::size_t(satz_.size()))))
            satz_ = QString::fromUtf8(satz_).normalized(QString::NormalizationForm_C).toUtf8();
    }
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
    if (datei_ && !fehler_ && gepuffert > 0) n += n * (geprueft_ - gelesen_) / gepuffert;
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
