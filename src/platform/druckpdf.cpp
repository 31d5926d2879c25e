// PDF of a page list written directly: one text operator per line, fonts embedded as TrueType subsets
// (CIDFontType2, Identity-H, with a ToUnicode map so that the text can be searched and copied), pictures as
// image objects (JPEG bytes kept as they are), lines, frames and barcodes as vector paths.
//
// The widths a viewer takes from the embedded font are the ones the text was measured with, so lines end
// where the layout put them. Text a font has no glyph for (and fonts without TrueType outlines) is left to
// QPdfWriter, which falls back to other fonts: schreibeEigenesPdf() then answers false.
#include <QBuffer>
#include <QDateTime>
#include <QHash>
#include <QImage>
#include <QImageReader>
#include <QRawFont>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <map>
#include <memory>
#include <optional>

#include "platform/druck.h"
#include "platform/druckintern.h"

namespace druck::intern {
namespace {

// Points per cm, at 72 points per inch. PDF y grows upward, so every y below is written as (page
// height − y) · PunkteProCm.
constexpr double PunkteProCm = 72.0 / 2.54;

// --- Numbers and bytes ---

void zahl(QByteArray& b, double v) {
    // Writes a number with at most three decimals and no trailing zeros, followed by a space. For
    // example, 12.3456 gives "12.346 ", 2.5 gives "2.5 ", and -0.0004 rounds to 0 and gives "0 ".
    // Non-finite values are written as 0.
    if (!std::isfinite(v)) v = 0;
    long long n = std::llround(v * 1000.0);
    if (n < 0) {
        b += '-';
        n = -n;
    }
    char puffer[32];
    int i = 0;
    long long ganz = n / 1000;
    int rest = static_cast<int>(n % 1000);
    // The whole part's digits are collected backwards and then appended in reverse. The do-while
    // makes 0 produce one digit.
    do {
        puffer[i++] = static_cast<char>('0' + ganz % 10);
        ganz /= 10;
    } while (ganz > 0);
    while (i > 0) b += puffer[--i];
    // The thousandths are written as three digits with trailing zeros removed, so a remainder of
    // 500 gives ".5".
    if (rest != 0) {
        b += '.';
        char nach[3] = {static_cast<char>('0' + rest / 100), static_cast<char>('0' + rest / 10 % 10),
                        static_cast<char>('0' + rest % 10)};
        int laenge = 3;
        while (laenge > 0 && nach[laenge - 1] == '0') --laenge;
        b.append(nach, laenge);
    }
    b += ' ';
}

// Each channel is written as a fraction from 0 to 1 and alpha is ignored. For example, 255, 128, 0
// with "rg" gives "1 0.502 0 rg".
void farbe(QByteArray& b, QRgb c, const char* op) {
    zahl(b, qRed(c) / 255.0);
    zahl(b, qGreen(c) / 255.0);
    zahl(b, qBlue(c) / 255.0);
    b += op;
    b += '\n';
}

const char Hex[] = "0123456789ABCDEF";

// The low 16 bits as four upper-case hex digits, so 0x41 gives "0041".
void hex4(QByteArray& b, quint32 v) {
    b += Hex[(v >> 12) & 0xF];
    b += Hex[(v >> 8) & 0xF];
    b += Hex[(v >> 4) & 0xF];
    b += Hex[v & 0xF];
}

// A text string for the document information: UTF-16BE in hex.
QByteArray textstring(const QString& s) {
    // Starts with the byte-order mark FEFF, then each UTF-16 code unit as four hex digits, so "Ab"
    // becomes <FEFF00410062>.
    QByteArray b = "<FEFF";
    for (QChar c : s) hex4(b, c.unicode());
    b += '>';
    return b;
}

// Keeps only ASCII letters, digits and hyphens so the result is a valid PDF name; "My Font 2"
// gives "MyFont2". An empty result falls back to a fixed name.
QByteArray name(const QString& s) {
    QByteArray b;
    for (QChar c : s)
        if ((c >= QLatin1Char('A') && c <= QLatin1Char('Z')) ||
            (c >= QLatin1Char('a') && c <= QLatin1Char('z')) ||
            (c >= QLatin1Char('0') && c <= QLatin1Char('9')) || c == QLatin1Char('-'))
            b += static_cast<char>(c.unicode());
    return b.isEmpty() ? QByteArray("Schrift") : b;
}

// Big-endian access, as the font tables use it. A read past the end gives 0, so short tables yield
// zeros instead of failing.
quint16 u16(const QByteArray& t, qsizetype o) {
    if (o + 2 > t.size()) return 0;
    return static_cast<quint16>((static_cast<unsigned char>(t[o]) << 8) |
                                static_cast<unsigned char>(t[o + 1]));
}
qint16 i16(const QByteArray& t, qsizetype o) {
    return static_cast<qint16>(u16(t, o));
}
quint32 u32(const QByteArray& t, qsizetype o) {
    return (static_cast<quint32>(u16(t, o)) << 16) | u16(t, o + 2);
}
void setze16(QByteArray& t, qsizetype o, quint16 v) {
    t[o] = static_cast<char>(v >> 8);
    t[o + 1] = static_cast<char>(v & 0xFF);
}
void haenge16(QByteArray& t, quint16 v) {
    t += static_cast<char>(v >> 8);
    t += static_cast<char>(v & 0xFF);
}
void haenge32(QByteArray& t, quint32 v) {
    haenge16(t, static_cast<quint16>(v >> 16));
    haenge16(t, static_cast<quint16>(v & 0xFFFF));
}

// Level 6 by default. Removing the 4-byte prefix leaves the zlib stream that FlateDecode expects.
QByteArray komprimiert(const QByteArray& daten, int stufe = 6) {
    QByteArray z = qCompress(daten, stufe);
    return z.mid(4);  // qCompress puts the length in front of the zlib stream
}

// --- Fonts ---

struct Schriftdatei {
    // Kept for glyph lookups and for the family and style names.
    QRawFont roh;
    // Copies of the font's tables. The subset reuses them unchanged, except that loca and glyf are
    // rebuilt and head is patched.
    QByteArray head, hhea, maxp, hmtx, loca, glyf, cvt, fpgm, prep, os2, post;
    int einheitenProEm = 1000;
    int glyphenzahl = 0;
    int metriken = 0;
    bool langeLoca = false;
    // One flag per glyph, marking those that go into the subset and get a width. Glyph 0 is set
    // from the start.
    std::vector<bool> benutzt;
    std::map<quint32, QString> unicode;  // glyph → the text it stands for (first seen)
    std::vector<quint32> zeichenGlyphe;  // per UTF-16 code unit below 0x3000; 0xFFFFFFFF = not yet looked up
    int objekt = 0;                      // the Type0 font
    QByteArray ressource;                // "/F1"

    // Fails when a required table is missing or too short for the fields read, and the text then
    // falls back to QPdfWriter. cvt, fpgm, prep, OS/2 and post are optional.
    bool lade(const QRawFont& r) {
        roh = r;
        head = r.fontTable("head");
        hhea = r.fontTable("hhea");
        maxp = r.fontTable("maxp");
        hmtx = r.fontTable("hmtx");
        loca = r.fontTable("loca");
        glyf = r.fontTable("glyf");
        cvt = r.fontTable("cvt ");
        fpgm = r.fontTable("fpgm");
        prep = r.fontTable("prep");
        os2 = r.fontTable("OS/2");
        post = r.fontTable("post");
        if (head.size() < 54 || hhea.size() < 36 || maxp.size() < 6 || hmtx.isEmpty() || loca.isEmpty() ||
            glyf.isEmpty())
            return false;
        // The floors of 16 units per em and 1 metric keep later divisions and the metric index
        // from reaching zero or below.
        einheitenProEm = std::max<int>(16, u16(head, 18));
        glyphenzahl = u16(maxp, 4);
        metriken = std::max<int>(1, u16(hhea, 34));
        langeLoca = i16(head, 50) == 1;
        // loca needs one entry more than there are glyphs, each of 2 or 4 bytes, and hmtx needs 4
        // bytes per metric. For example, 100 glyphs with short entries need 202 bytes.
        if (loca.size() < (glyphenzahl + 1) * (langeLoca ? 4 : 2) || hmtx.size() < metriken * 4) return false;
        benutzt.assign(static_cast<std::size_t>(glyphenzahl), false);
        benutzt[0] = true;
        // The cache covers code units below 0x3000, all marked as not yet looked up.
        zeichenGlyphe.assign(0x3000, 0xFFFFFFFFu);
        return true;
    }

    quint32 glyphAnfang(int g) const {
        // Short entries store half the byte offset, hence the doubling: a stored 50 means byte 100
        // of glyf.
        return langeLoca ? u32(loca, g * 4) : static_cast<quint32>(u16(loca, g * 2)) * 2;
    }
    int vorschub(quint32 g) const {
        // Glyphs past the last metric entry take its advance, so the index is capped at metriken −
        // 1.
        const int i = std::min<int>(static_cast<int>(g), metriken - 1);
        return u16(hmtx, i * 4);
    }
    // Font units to thousandths of an em. For example, 1024 units at 2048 per em give 500.
    double tausendstel(double einheiten) const { return einheiten * 1000.0 / einheitenProEm; }

    // The glyph of a character (or surrogate pair); 0 when the font has none.
    quint32 glyphe(const QChar* z, int n) {
        // Single code units below 0x3000 are looked up once and then cached. Surrogate pairs and
        // higher characters ask the raw font each time.
        if (n == 1 && z[0].unicode() < zeichenGlyphe.size()) {
            quint32& g = zeichenGlyphe[z[0].unicode()];
            if (g == 0xFFFFFFFFu) {
                quint32 gefunden = 0;
                int anzahl = 1;
                roh.glyphIndexesForChars(z, 1, &gefunden, &anzahl);
                g = gefunden;
            }
            return g;
        }
        const QList<quint32> g = roh.glyphIndexesForString(QString(z, n));
        return g.isEmpty() ? 0 : g.front();
    }

    // Components of composite glyphs are used too.
    void ergaenzeZusammengesetzte() {
        // A work list: first all marked glyphs, then each newly found component, so components of
        // components are followed too. Marking before pushing keeps a glyph from being queued
        // twice.
        std::vector<int> offen;
        for (int g = 0; g < glyphenzahl; ++g)
            if (benutzt[static_cast<std::size_t>(g)]) offen.push_back(g);
        while (!offen.empty()) {
            const int g = offen.back();
            offen.pop_back();
            const quint32 a = glyphAnfang(g), e = glyphAnfang(g + 1);
            // Only glyph data lying inside glyf, at least 10 bytes long and starting with a
            // negative number is read as composite. Everything else is skipped.
            if (e <= a || e > static_cast<quint32>(glyf.size()) || e - a < 10 || i16(glyf, a) >= 0) continue;
            // Component records start after the 10-byte header.
            qsizetype o = a + 10;
            for (;;) {
                if (o + 4 > e) break;
                const quint16 flags = u16(glyf, o);
                const quint16 teil = u16(glyf, o + 2);
                o += 4;
                // Each record has 4 bytes of flags and glyph number, then 2 or 4 bytes of
                // arguments, then 0, 2, 4 or 8 bytes chosen by flag bits. The loop ends when the
                // bit for a further component is clear or the data runs out.
                o += (flags & 0x0001) ? 4 : 2;
                if (flags & 0x0008)
                    o += 2;
                else if (flags & 0x0040)
                    o += 4;
                else if (flags & 0x0080)
                    o += 8;
                // Component numbers outside the font are ignored.
                if (teil < glyphenzahl && !benutzt[teil]) {
                    benutzt[teil] = true;
                    offen.push_back(teil);
                }
                if (!(flags & 0x0020)) break;
            }
        }
    }

    // A TrueType file with the used glyphs' outlines (the others empty, numbers kept).
    QByteArray teilmenge() {
        // Components are marked first, so that composite glyphs keep their parts' outlines.
        ergaenzeZusammengesetzte();
        QByteArray neuGlyf;
        QByteArray neuLoca;
        for (int g = 0; g < glyphenzahl; ++g) {
            // loca is written with 4-byte offsets, one entry per glyph plus a final one. Unused
            // glyphs get zero-length entries and keep their numbers.
            haenge32(neuLoca, static_cast<quint32>(neuGlyf.size()));
            if (!benutzt[static_cast<std::size_t>(g)]) continue;
            const quint32 a = glyphAnfang(g), e = glyphAnfang(g + 1);
            // Each kept outline is copied whole and padded to a multiple of 4 bytes.
            if (e > a && e <= static_cast<quint32>(glyf.size())) neuGlyf.append(glyf.constData() + a, e - a);
            while (neuGlyf.size() % 4) neuGlyf += '\0';
        }
        haenge32(neuLoca, static_cast<quint32>(neuGlyf.size()));
        QByteArray neuHead = head;
        setze16(neuHead, 8, 0);  // checkSumAdjustment: not needed inside a PDF
        setze16(neuHead, 10, 0);
        setze16(neuHead, 50, 1);  // long offsets
        // std::map orders the table directory by tag bytes.
        std::map<QByteArray, QByteArray> tabellen{{"head", neuHead}, {"hhea", hhea},    {"maxp", maxp},
                                                  {"hmtx", hmtx},    {"loca", neuLoca}, {"glyf", neuGlyf}};
        if (!cvt.isEmpty()) tabellen["cvt "] = cvt;
        if (!fpgm.isEmpty()) tabellen["fpgm"] = fpgm;
        if (!prep.isEmpty()) tabellen["prep"] = prep;
        const auto anzahl = static_cast<quint16>(tabellen.size());
        quint16 potenz = 1, stufe = 0;
        // potenz is the largest power of two not above the table count. With all nine tables,
        // potenz is 8 and stufe 3, so the header holds 9, 128, 3 and 16.
        while (potenz * 2 <= anzahl) {
            potenz = static_cast<quint16>(potenz * 2);
            ++stufe;
        }
        QByteArray datei;
        haenge32(datei, 0x00010000);
        haenge16(datei, anzahl);
        haenge16(datei, static_cast<quint16>(potenz * 16));
        haenge16(datei, stufe);
        haenge16(datei, static_cast<quint16>(anzahl * 16 - potenz * 16));
        // Table data begins after the 12-byte header and 16 bytes per directory entry.
        quint32 versatz = 12 + 16u * anzahl;
        QByteArray rumpf;
        for (const auto& [tag, daten] : tabellen) {
            QByteArray t = daten;
            while (t.size() % 4) t += '\0';
            // The checksum adds the padded table as big-endian 32-bit words, wrapping on overflow.
            // The recorded length is the unpadded size.
            quint32 summe = 0;
            for (qsizetype i = 0; i < t.size(); i += 4) summe += u32(t, i);
            datei += tag;
            haenge32(datei, summe);
            haenge32(datei, versatz + static_cast<quint32>(rumpf.size()));
            haenge32(datei, static_cast<quint32>(daten.size()));
            rumpf += t;
        }
        return datei + rumpf;
    }
};

// A font as a text is drawn with it: the embedded file and what must be synthesised.
struct Schriftwahl {
    Schriftdatei* datei = nullptr;
    bool schraeg = false;  // italic asked for, the face is upright
    bool fett = false;     // bold asked for, the face is regular
    // Size in points, rounded to 1/20 point.
    double punkte = 10;
};

// --- The document ---

class Schreiber {
  public:
    // Builds the whole PDF into ergebnis. It returns false as soon as some text cannot be written
    // with an embedded font.
    bool schreibe(const Seitenliste& liste, QByteArray& ergebnis);

  private:
    // Reserves an empty slot and returns its 1-based object number. Objects can thus be referred
    // to before their content exists and be filled later through setze.
    int neuesObjekt() {
        objekte_.emplace_back();
        return static_cast<int>(objekte_.size());
    }
    void setze(int nr, QByteArray inhalt) { objekte_[static_cast<std::size_t>(nr - 1)] = std::move(inhalt); }
    // Wraps the data as a stream object with its exact byte length.
    static QByteArray strom(const QByteArray& woerterbuch, const QByteArray& daten) {
        QByteArray o = "<< " + woerterbuch + " /Length " + QByteArray::number(daten.size()) + " >>\nstream\n";
        o += daten;
        o += "\nendstream";
        return o;
    }
    std::optional<Schriftwahl> schrift(const Schrift& s);
    int bild(const Bildobjekt& b);
    bool text(QByteArray& c, const Textobjekt& t, double hoehe);
    bool beschriftungen(QByteArray& c, const Strichcodeobjekt& s, double hoehe);
    void strichcode(QByteArray& c, const Strichcodeobjekt& s, double hoehe);
    void schreibeSchriften();

    // Object n sits at index n − 1; the objects are written out in this order at the end.
    std::vector<QByteArray> objekte_;
    // Owns the embedded fonts; their order gives the resource names /F1, /F2, and so on.
    std::vector<std::unique_ptr<Schriftdatei>> schriften_;
    // Keyed by the family and style of the face actually found, so two requested styles that
    // resolve to one face share one embedded file.
    QHash<QString, Schriftdatei*> schriftNachFlaeche_;
    // Keyed by requested style, failures included (an entry without datei), so a font that cannot
    // be embedded is not tried again.
    QHash<QString, Schriftwahl> wahlNachStil_;
    // Keyed by the stored bytes, so identical pictures are embedded once.
    QHash<QByteArray, int> bilder_;
    std::vector<std::pair<QByteArray, int>> bildRessourcen_;
};

std::optional<Schriftwahl> Schreiber::schrift(const Schrift& s) {
    QString stil = s.name;
    // The key rounds the size to 1/20 point, so 10.01 and 10.02 pt both give 200 and share one
    // choice. Underlining is left out of the key because it does not change the font.
    stil += QLatin1Char('|') + QString::number(std::lround(s.groesse * 20.0)) + (s.fett ? u'F' : u'-') +
            (s.kursiv ? u'K' : u'-');
    const auto gefunden = wahlNachStil_.constFind(stil);
    if (gefunden != wahlNachStil_.constEnd()) {
        if (!gefunden->datei) return std::nullopt;
        return *gefunden;
    }
    const QRawFont roh = QRawFont::fromFont(qtSchrift(s));
    Schriftwahl w;
    // Never below 1/20 point.
    w.punkte = std::max(1L, std::lround(s.groesse * 20.0)) / 20.0;
    if (roh.isValid()) {
        const QString flaeche = roh.familyName() + QLatin1Char('|') + roh.styleName();
        // The reference inserts an empty entry for a new face. If lade fails, the entry stays null
        // and the face is not loaded again.
        Schriftdatei*& datei = schriftNachFlaeche_[flaeche];
        if (!datei) {
            auto neu = std::make_unique<Schriftdatei>();
            if (neu->lade(roh)) {
                neu->ressource = "/F" + QByteArray::number(static_cast<int>(schriften_.size()) + 1);
                datei = neu.get();
                schriften_.push_back(std::move(neu));
            }
        }
        w.datei = datei;
        // Slant and weight are faked only when the face found lacks them: italic is requested but
        // the face is upright, or bold is requested but the weight is below DemiBold.
        w.schraeg = s.kursiv && roh.style() == QFont::StyleNormal;
        w.fett = s.fett && roh.weight() < QFont::DemiBold;
    }
    wahlNachStil_.insert(stil, w);
    if (!w.datei) return std::nullopt;
    return w;
}

bool Schreiber::text(QByteArray& c, const Textobjekt& t, double hoehe) {
    // On the first character without a glyph, text() returns false and leaves part of the text in
    // c. The caller then gives up the whole document.
    const auto wahl = schrift(t.schrift);
    if (!wahl) return false;
    Schriftdatei& f = *wahl->datei;
    if (t.beschnitten) {
        c += "q ";
        zahl(c, t.box.left() * PunkteProCm);
        // The PDF y axis runs from the bottom, so the box's bottom edge gives its lower-left
        // corner. On a 29.7 cm page, a bottom at 5 cm gives 24.7 · 28.35 ≈ 700.2 pt.
        zahl(c, (hoehe - t.box.bottom()) * PunkteProCm);
        zahl(c, t.box.width() * PunkteProCm);
        zahl(c, t.box.height() * PunkteProCm);
        c += "re W n\n";
    }
    farbe(c, t.farbe, "rg");
    // Bold is faked by filling and stroking the glyphs (render mode 2) with an outline 3% of the
    // size, so 10 pt gives 0.3 pt.
    if (wahl->fett) {
        farbe(c, t.farbe, "RG");
        zahl(c, wahl->punkte * 0.03);
        c += "w 2 Tr\n";
    }
    c += "BT ";
    c += f.ressource;
    c += ' ';
    zahl(c, wahl->punkte);
    c += "Tf\n";
    for (const Zeile& z : t.zeilen) {
        // Each line gets its own text matrix. The 0.2 in the third place shears the glyphs for
        // faked italic.
        c += wahl->schraeg ? "1 0 0.2 1 " : "1 0 0 1 ";
        zahl(c, z.x * PunkteProCm);
        zahl(c, (hoehe - z.grundlinie) * PunkteProCm);
        c += "Tm <";
        const QChar* p = z.text.constData();
        const qsizetype n = z.text.size();
        for (qsizetype i = 0; i < n; ++i) {
            // A surrogate pair is looked up as one character and written as one glyph.
            const int laenge = (p[i].isHighSurrogate() && i + 1 < n && p[i + 1].isLowSurrogate()) ? 2 : 1;
            const quint32 g = f.glyphe(p + i, laenge);
            if (g == 0 || g >= static_cast<quint32>(f.glyphenzahl)) return false;  // no glyph: leave it to Qt
            // Marks the glyph for the subset and keeps the first text seen for it in the ToUnicode
            // map.
            f.benutzt[g] = true;
            auto& u = f.unicode[g];
            if (u.isEmpty()) u = QString(p + i, laenge);
            // With Identity-H, the glyph number itself is the 2-byte code.
            hex4(c, g);
            i += laenge - 1;
        }
        c += "> Tj\n";
    }
    c += "ET\n";
    // Resets the render mode so later text is filled only.
    if (wahl->fett) c += "0 Tr\n";
    if (t.schrift.unterstrichen) {
        farbe(c, t.farbe, "RG");
        const double dicke = wahl->punkte * 0.05;
        zahl(c, dicke);
        c += "w 0 J\n";
        for (const Zeile& z : t.zeilen) {
            const double y = (hoehe - z.grundlinie) * PunkteProCm - wahl->punkte * 0.12;
            zahl(c, z.x * PunkteProCm);
            zahl(c, y);
            c += "m ";
            zahl(c, (z.x + z.breite) * PunkteProCm);
            zahl(c, y);
            c += "l S\n";
        }
    }
    if (t.beschnitten) c += "Q\n";
    return true;
}

// Returns the image's object number, or 0 when the picture cannot be decoded, in which case only
// its frame is drawn.
int Schreiber::bild(const Bildobjekt& b) {
    const auto it = bilder_.constFind(b.daten);
    if (it != bilder_.constEnd()) return *it;
    // A colour JPEG goes in as it is (only its size is read); everything else as compressed RGB (with its
    // transparency as a mask).
    bool jpeg = false;
    if (b.daten.startsWith("\xFF\xD8\xFF")) {
        // Walks the markers from byte 2, skipping each segment by its length, until a frame
        // marker. The byte at i + 9 then decides: only 3 keeps the JPEG as it is. A non-marker
        // byte or the end of data stops the walk.
        for (qsizetype i = 2; i + 9 < b.daten.size();) {
            if (static_cast<unsigned char>(b.daten[i]) != 0xFF) break;
            const unsigned char marke = static_cast<unsigned char>(b.daten[i + 1]);
            const int laenge = u16(b.daten, i + 2);
            if (marke == 0xC0 || marke == 0xC1 || marke == 0xC2) {
                jpeg = static_cast<unsigned char>(b.daten[i + 9]) == 3;
                break;
            }
            i += 2 + laenge;
        }
    }
    QImage img;
    QSize groesse;
    if (jpeg) {
        QBuffer puffer;
        puffer.setData(b.daten);
        puffer.open(QIODevice::ReadOnly);
        // Only the size is read, without decoding. An invalid size makes the picture go the
        // decoded way below.
        groesse = QImageReader(&puffer, "jpeg").size();
    }
    if (!groesse.isValid()) {
        jpeg = false;
        img = b.bild();
        if (img.isNull()) return 0;
        groesse = img.size();
    }
    const int nr = neuesObjekt();
    QByteArray wb = "/Type /XObject /Subtype /Image /Width " + QByteArray::number(groesse.width()) +
                    " /Height " + QByteArray::number(groesse.height()) +
                    " /BitsPerComponent 8 /ColorSpace /DeviceRGB";
    if (jpeg) {
        // DCTDecode lets the JPEG bytes go in unchanged.
        setze(nr, strom(wb + " /Filter /DCTDecode", b.daten));
    } else {
        const bool alpha = img.hasAlphaChannel();
        const QImage rgb = img.convertToFormat(QImage::Format_RGB888);
        QByteArray roh;
        roh.reserve(static_cast<qsizetype>(rgb.width()) * rgb.height() * 3);
        // Rows are copied one by one because QImage scanlines may be padded to 4 bytes.
        for (int y = 0; y < rgb.height(); ++y)
            roh.append(reinterpret_cast<const char*>(rgb.constScanLine(y)),
                       static_cast<qsizetype>(rgb.width()) * 3);
        if (alpha) {
            // The alpha channel becomes an 8-bit gray soft mask. Its object is created first so
            // the image dictionary can refer to it.
            const QImage a = img.convertToFormat(QImage::Format_Alpha8);
            QByteArray maske;
            for (int y = 0; y < a.height(); ++y)
                maske.append(reinterpret_cast<const char*>(a.constScanLine(y)), a.width());
            const int m = neuesObjekt();
            setze(m, strom("/Type /XObject /Subtype /Image /Width " + QByteArray::number(a.width()) +
                               " /Height " + QByteArray::number(a.height()) +
                               " /BitsPerComponent 8 /ColorSpace /DeviceGray /Filter /FlateDecode",
                           komprimiert(maske)));
            wb += " /SMask " + QByteArray::number(m) + " 0 R";
        }
        setze(nr, strom(wb + " /Filter /FlateDecode", komprimiert(roh)));
    }
    bilder_.insert(b.daten, nr);
    // Resource names /Im1, /Im2 and so on follow the order in which pictures are first met.
    bildRessourcen_.emplace_back("/Im" + QByteArray::number(static_cast<int>(bildRessourcen_.size()) + 1),
                                 nr);
    return nr;
}

void Schreiber::strichcode(QByteArray& c, const Strichcodeobjekt& s, double hoehe) {
    const barcode::Vektorbild& b = s.bild;
    if (b.breite <= 0 || b.hoehe <= 0) return;
    // Scales the barcode drawing's own units to the box. A 50 × 20 drawing in a 5 × 4 cm box gives
    // sx = 0.1 and sy = 0.2.
    double sx = s.box.width() / b.breite, sy = s.box.height() / b.hoehe;
    double x0 = s.box.left(), y0 = s.box.top();
    // For quadratisch, both factors take the smaller value and the drawing is centred. In the
    // example, y0 moves down by (4 − 20 · 0.1) / 2 = 1 cm.
    if (b.quadratisch) {
        const double m = std::min(sx, sy);
        x0 += (s.box.width() - b.breite * m) / 2;
        y0 += (s.box.height() - b.hoehe * m) / 2;
        sx = sy = m;
    }
    const auto px = [&](double x) { return (x0 + x * sx) * PunkteProCm; };
    const auto py = [&](double y) { return (hoehe - (y0 + y * sy)) * PunkteProCm; };
    farbe(c, s.farbe, "rg");
    for (const barcode::Balken& r : b.balken) {
        zahl(c, px(r.x));
        // Uses the bar's lower edge because PDF rectangles grow upward from their corner.
        zahl(c, py(r.y + r.hoehe));
        zahl(c, r.breite * sx * PunkteProCm);
        zahl(c, r.hoehe * sy * PunkteProCm);
        c += "re\n";
    }
    // All bars form one path filled once.
    if (!b.balken.empty()) c += "f\n";
    for (const barcode::Sechseck& h : b.sechsecke) {
        const double r = h.durchmesser / 2;
        const double drehung = h.drehung * M_PI / 180.0;
        for (int i = 0; i < 6; ++i) {
            // Six corners at 60° steps, starting 30° past the rotation, at half the diameter from
            // the centre.
            const double w = drehung + i * M_PI / 3 + M_PI / 6;
            zahl(c, px(h.x + r * std::cos(w)));
            zahl(c, py(h.y + r * std::sin(w)));
            c += i == 0 ? "m " : "l ";
        }
        c += "h f\n";
    }
    for (const barcode::Kreis& k : b.kreise) {
        const double rx = k.durchmesser / 2 * sx * PunkteProCm, ry = k.durchmesser / 2 * sy * PunkteProCm;
        // Each circle is four cubic curves through its right, top, left and bottom points, with
        // control points 0.5523 of the radius along the tangents.
        const double mx = px(k.x), my = py(k.y), kx = rx * 0.5523, ky = ry * 0.5523;
        // Background circles are white. A circle with a stroke width is outlined instead of
        // filled, and the fill colour is set back after each circle.
        const QRgb f = k.hintergrund ? qRgb(255, 255, 255) : s.farbe;
        farbe(c, f, k.strich > 0 ? "RG" : "rg");
        if (k.strich > 0) {
            zahl(c, k.strich * sx * PunkteProCm);
            c += "w\n";
        }
        const double punkte[] = {mx + rx, my,      mx + rx, my + ky, mx + kx, my + ry, mx,
                                 my + ry, mx - kx, my + ry, mx - rx, my + ky, mx - rx, my,
                                 mx - rx, my - ky, mx - kx, my - ry, mx,      my - ry, mx + kx,
                                 my - ry, mx + rx, my - ky, mx + rx, my};
        zahl(c, punkte[0]);
        zahl(c, punkte[1]);
        c += "m\n";
        for (int i = 2; i < 26; i += 6) {
            for (int j = 0; j < 6; ++j) zahl(c, punkte[i + j]);
            c += "c\n";
        }
        c += k.strich > 0 ? "h S\n" : "h f\n";
        farbe(c, s.farbe, "rg");
    }
}

// Labels are written as ordinary text objects in a fixed font. They share the font embedding, and
// they fail like text() when a glyph is missing.
bool Schreiber::beschriftungen(QByteArray& c, const Strichcodeobjekt& s, double hoehe) {
    const barcode::Vektorbild& b = s.bild;
    if (b.texte.empty() || b.breite <= 0 || b.hoehe <= 0) return true;
    double sx = s.box.width() / b.breite, sy = s.box.height() / b.hoehe;
    double x0 = s.box.left(), y0 = s.box.top();
    if (b.quadratisch) {
        const double m = std::min(sx, sy);
        x0 += (s.box.width() - b.breite * m) / 2;
        y0 += (s.box.height() - b.hoehe * m) / 2;
        sx = sy = m;
    }
    for (const barcode::Beschriftung& t : b.texte) {
        // Sizes scale by the smaller factor: 2 units at 0.1 cm per unit give 0.2 cm, about 5.67
        // pt.
        const double groesseCm = t.groesse * std::min(sx, sy);
        if (groesseCm <= 0) continue;
        Textobjekt o;
        o.schrift.name = QStringLiteral("Arial");
        o.schrift.groesse = groesseCm * 72.0 / 2.54;
        o.farbe = s.farbe;
        const double breite = Textbreite(o.schrift, t.text);
        double x = x0 + t.x * sx;
        // An ausrichtung of 0 centres the text on x, 2 ends it there, and any other value starts
        // it there. For example, a 3 cm wide text centred at 10 cm starts at 8.5 cm.
        if (t.ausrichtung == 0)
            x -= breite / 2;
        else if (t.ausrichtung == 2)
            x -= breite;
        o.zeilen.push_back({t.text, x, y0 + t.y * sy, breite});
        if (!text(c, o, hoehe)) return false;
    }
    return true;
}

// Writes each font as four new objects (compressed subset, descriptor, CID font with widths,
// ToUnicode map) and fills the Type0 object reserved earlier.
void Schreiber::schreibeSchriften() {
    int zaehler = 0;
    for (const auto& f : schriften_) {
        QByteArray kennung = "ZV";
        int n = zaehler++;
        // The subset prefix is two fixed letters followed by four letters from the font's index in
        // base 26, lowest digit first. The first font gets AAAA, the second BAAA.
        for (int i = 0; i < 4; ++i) {
            kennung += static_cast<char>('A' + n % 26);
            n /= 26;
        }
        const QByteArray grundname =
            kennung + '+' + name(f->roh.familyName()) + '-' + name(f->roh.styleName());
        // Built only now, after all pages, because only then is every used glyph marked.
        const QByteArray datei = f->teilmenge();
        const int dateiNr = neuesObjekt();
        // /Length1 gives the uncompressed size of the font file.
        setze(dateiNr, strom("/Length1 " + QByteArray::number(datei.size()) + " /Filter /FlateDecode",
                             komprimiert(datei)));

        const bool kursiv = f->roh.style() != QFont::StyleNormal;
        double winkel = kursiv ? -12 : 0;
        // An angle from post, when post is long enough, replaces the default of -12 for italic
        // faces.
        if (f->post.size() >= 8) winkel = static_cast<qint32>(u32(f->post, 4)) / 65536.0;
        const double aufstieg = f->tausendstel(i16(f->hhea, 4));
        const double abstieg = f->tausendstel(i16(f->hhea, 6));
        const double versal =
            f->os2.size() >= 90 && u16(f->os2, 0) >= 2 ? f->tausendstel(i16(f->os2, 88)) : aufstieg * 0.7;
        QByteArray beschreibung = "<< /Type /FontDescriptor /FontName /" + grundname + " /Flags " +
                                  QByteArray::number(kursiv ? 32 + 64 : 32) + " /FontBBox [";
        for (int o : {36, 38, 40, 42}) zahl(beschreibung, f->tausendstel(i16(f->head, o)));
        beschreibung += "] /ItalicAngle ";
        zahl(beschreibung, winkel);
        beschreibung += "/Ascent ";
        zahl(beschreibung, aufstieg);
        beschreibung += "/Descent ";
        zahl(beschreibung, abstieg);
        beschreibung += "/CapHeight ";
        zahl(beschreibung, versal);
        beschreibung += "/StemV 80 /FontFile2 " + QByteArray::number(dateiNr) + " 0 R >>";
        const int beschreibungNr = neuesObjekt();
        setze(beschreibungNr, beschreibung);

        // Widths are listed only for used glyphs, each in its own bracket and in thousandths of an
        // em. An advance of 1139 at 2048 per em gives 556.152.
        QByteArray breiten = "[";
        for (int g = 0; g < f->glyphenzahl; ++g) {
            if (!f->benutzt[static_cast<std::size_t>(g)]) continue;
            breiten += QByteArray::number(g) + " [";
            zahl(breiten, f->tausendstel(f->vorschub(static_cast<quint32>(g))));
            breiten += "] ";
        }
        breiten += "]";
        const int cidNr = neuesObjekt();
        setze(cidNr, "<< /Type /Font /Subtype /CIDFontType2 /BaseFont /" + grundname +
                         " /CIDSystemInfo << /Registry (Adobe) /Ordering (Identity) /Supplement 0 >> "
                         "/FontDescriptor " +
                         QByteArray::number(beschreibungNr) + " 0 R /DW 1000 /W " + breiten +
                         " /CIDToGIDMap /Identity >>");

        QByteArray karte =
            "/CIDInit /ProcSet findresource begin\n12 dict begin\nbegincmap\n/CIDSystemInfo << /Registry "
            "(Adobe) "
            "/Ordering (UCS) /Supplement 0 >> def\n/CMapName /Adobe-Identity-UCS def\n/CMapType 2 def\n"
            "1 begincodespacerange\n<0000> <FFFF>\nendcodespacerange\n";
        std::vector<std::pair<quint32, QString>> paare(f->unicode.begin(), f->unicode.end());
        // Entries go in blocks of at most 100 per beginbfchar, so 250 glyphs give blocks of 100,
        // 100 and 50.
        for (std::size_t i = 0; i < paare.size(); i += 100) {
            const std::size_t n2 = std::min<std::size_t>(100, paare.size() - i);
            karte += QByteArray::number(static_cast<qulonglong>(n2)) + " beginbfchar\n";
            for (std::size_t j = i; j < i + n2; ++j) {
                karte += '<';
                hex4(karte, paare[j].first);
                karte += "> <";
                for (QChar ch : paare[j].second) hex4(karte, ch.unicode());
                karte += ">\n";
            }
            karte += "endbfchar\n";
        }
        karte += "endcmap\nCMapName currentdict /CMap defineresource pop\nend\nend\n";
        const int karteNr = neuesObjekt();
        setze(karteNr, strom("/Filter /FlateDecode", komprimiert(karte)));

        // Fills the slot reserved for this font after the pages.
        setze(f->objekt, "<< /Type /Font /Subtype /Type0 /BaseFont /" + grundname +
                             " /Encoding /Identity-H /DescendantFonts [" + QByteArray::number(cidNr) +
                             " 0 R] /ToUnicode " + QByteArray::number(karteNr) + " 0 R >>");
    }
}

bool Schreiber::schreibe(const Seitenliste& liste, QByteArray& ergebnis) {
    // Catalog, page tree and one shared resource dictionary are reserved first as objects 1 to 3,
    // so pages can refer to them before they are written.
    const int katalog = neuesObjekt();
    const int seitenbaum = neuesObjekt();
    const int ressourcen = neuesObjekt();
    std::vector<int> seiten;
    const Seite leer;
    const std::vector<Seite> nurLeer{leer};
    // An empty list still gets one default page, so the document has a page.
    for (const Seite& s : liste.seiten.empty() ? nurLeer : liste.seiten) {
        // The output height, not the page height, is the MediaBox height and the origin for every
        // y.
        const double hoehe = ausgabehoehe(s);
        QByteArray c;
        c.reserve(4096);
        for (const Objekt& o : s.objekte) {
            if (const auto* t = std::get_if<Textobjekt>(&o)) {
                // Any text that cannot be embedded gives up the whole document, so the caller
                // falls back to QPdfWriter.
                if (!t->zeilen.empty() && !text(c, *t, hoehe)) return false;
                if (t->rahmen > 0) {
                    farbe(c, t->rahmenfarbe, "RG");
                    zahl(c, t->rahmen * PunkteProCm);
                    c += "w 0 j ";
                    zahl(c, t->box.left() * PunkteProCm);
                    zahl(c, (hoehe - t->box.bottom()) * PunkteProCm);
                    zahl(c, t->box.width() * PunkteProCm);
                    zahl(c, t->box.height() * PunkteProCm);
                    c += "re S\n";
                }
            } else if (const auto* l = std::get_if<Linienobjekt>(&o)) {
                farbe(c, l->farbe, "RG");
                // A zero or negative thickness is written as 0.001 cm.
                zahl(c, std::max(l->staerke, 0.001) * PunkteProCm);
                c += "w 0 J ";
                zahl(c, l->von.x() * PunkteProCm);
                zahl(c, (hoehe - l->von.y()) * PunkteProCm);
                c += "m ";
                zahl(c, l->bis.x() * PunkteProCm);
                zahl(c, (hoehe - l->bis.y()) * PunkteProCm);
                c += "l S\n";
            } else if (const auto* b = std::get_if<Bildobjekt>(&o)) {
                const int nr = bild(*b);
                if (nr != 0) {
                    QByteArray ressource;
                    // Looks up the resource name of the image object returned by bild().
                    for (const auto& [n, objekt] : bildRessourcen_)
                        if (objekt == nr) ressource = n;
                    c += "q ";
                    // The cm operator maps the unit square onto the box: it scales by width and
                    // height, then moves to the box's lower-left corner.
                    zahl(c, b->box.width() * PunkteProCm);
                    c += "0 0 ";
                    zahl(c, b->box.height() * PunkteProCm);
                    zahl(c, b->box.left() * PunkteProCm);
                    zahl(c, (hoehe - b->box.bottom()) * PunkteProCm);
                    c += "cm " + ressource + " Do Q\n";
                }
                if (b->rahmen > 0) {
                    farbe(c, b->rahmenfarbe, "RG");
                    zahl(c, b->rahmen * PunkteProCm);
                    c += "w ";
                    zahl(c, b->box.left() * PunkteProCm);
                    zahl(c, (hoehe - b->box.bottom()) * PunkteProCm);
                    zahl(c, b->box.width() * PunkteProCm);
                    zahl(c, b->box.height() * PunkteProCm);
                    c += "re S\n";
                }
            } else if (const auto* sc = std::get_if<Strichcodeobjekt>(&o)) {
                strichcode(c, *sc, hoehe);
                if (!beschriftungen(c, *sc, hoehe)) return false;
            }
        }
        const int inhalt = neuesObjekt();
        // Each page's drawing operators are one compressed content stream.
        setze(inhalt, strom("/Filter /FlateDecode", komprimiert(c, 6)));
        const int seite = neuesObjekt();
        QByteArray sb = "<< /Type /Page /Parent " + QByteArray::number(seitenbaum) + " 0 R /MediaBox [0 0 ";
        zahl(sb, s.breite * PunkteProCm);
        zahl(sb, hoehe * PunkteProCm);
        sb += "] /Resources " + QByteArray::number(ressourcen) + " 0 R /Contents " +
              QByteArray::number(inhalt) + " 0 R >>";
        setze(seite, sb);
        seiten.push_back(seite);
    }
    // Font objects are numbered only now, because fonts first met on later pages also join the
    // list.
    for (const auto& f : schriften_) f->objekt = neuesObjekt();
    schreibeSchriften();

    QByteArray r = "<< /ProcSet [/PDF /Text /ImageB /ImageC] /Font << ";
    for (const auto& f : schriften_) r += f->ressource + ' ' + QByteArray::number(f->objekt) + " 0 R ";
    r += ">> /XObject << ";
    for (const auto& [n, objekt] : bildRessourcen_) r += n + ' ' + QByteArray::number(objekt) + " 0 R ";
    r += ">> >>";
    // Every page shares this one dictionary, which lists all fonts and pictures of the document.
    setze(ressourcen, r);
    QByteArray kinder;
    for (int s : seiten) kinder += QByteArray::number(s) + " 0 R ";
    setze(seitenbaum, "<< /Type /Pages /Kids [" + kinder + "] /Count " +
                          QByteArray::number(static_cast<int>(seiten.size())) + " >>");
    setze(katalog, "<< /Type /Catalog /Pages " + QByteArray::number(seitenbaum) + " 0 R >>");
    const int info = neuesObjekt();
    setze(info, "<< /Title " + textstring(liste.titel) + " /Author " + textstring(liste.autor) +
                    " /Creator " + textstring(QStringLiteral("Deduziz")) + " /Producer " +
                    textstring(QStringLiteral("Deduziz")) + " /CreationDate (D:" +
                    QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMddHHmmss")).toLatin1() +
                    ") >>");

    // The second line holds bytes above 127, marking the file as binary.
    QByteArray d = "%PDF-1.4\n%\xE2\xE3\xCF\xD3\n";
    std::vector<qsizetype> versaetze;
    versaetze.reserve(objekte_.size());
    for (std::size_t i = 0; i < objekte_.size(); ++i) {
        // Records each object's byte offset for the cross-reference table.
        versaetze.push_back(d.size());
        d += QByteArray::number(static_cast<qulonglong>(i + 1)) + " 0 obj\n";
        d += objekte_[i];
        d += "\nendobj\n";
    }
    const qsizetype xref = d.size();
    // Entry 0 is the head of the free list. Each entry is a 10-digit offset plus generation and
    // flag, 20 bytes per line.
    d += "xref\n0 " + QByteArray::number(static_cast<qulonglong>(objekte_.size() + 1)) +
         "\n0000000000 65535 f \n";
    for (qsizetype v : versaetze) {
        QByteArray zeile = QByteArray::number(v).rightJustified(10, '0');
        d += zeile + " 00000 n \n";
    }
    // The trailer names the catalog and the info object; startxref points at the table.
    d += "trailer\n<< /Size " + QByteArray::number(static_cast<qulonglong>(objekte_.size() + 1)) + " /Root " +
         QByteArray::number(katalog) + " 0 R /Info " + QByteArray::number(info) + " 0 R >>\nstartxref\n" +
         QByteArray::number(xref) + "\n%%EOF\n";
    ergebnis = std::move(d);
    return true;
}

}  // namespace

bool schreibeEigenesPdf(const Seitenliste& seiten, QByteArray& ergebnis) {
    // A new writer on each call, because it holds the objects, fonts and pictures of one document.
    Schreiber s;
    return s.schreibe(seiten, ergebnis);
}

}  // namespace druck::intern
