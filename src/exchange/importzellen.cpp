/*
 * Holds the import cell table. Each row is a Zeile that indexes a run of Zelle entries in one flat
 * vector, and each written cell points into byte blocks that lege fills one after another, 1 MiB
 * at a time. schreibe copies a split line's bytes once and points the row's cells at slices of
 * that copy. All readers go through finde, which turns out-of-range rows or columns and
 * never-written cells into null. Feld is the one shared table, and the ZerlegeZeile splitters feed
 * it through csv::ZerlegeSatz; blocks are freed only by leeren.
 */
#include "exchange/importzellen.h"

#include <QByteArray>

#include <algorithm>
#include <cstring>

#include "core/csvdatei.h"

namespace {

// Size of a fresh byte block, 1,048,576 bytes; a line longer than that gets a block of exactly its
// own size.
constexpr qsizetype Blockgroesse = qsizetype(1) << 20;

}  // namespace

// frei_ and rest_ must be reset together with the blocks, or the next lege would write into freed
// memory; every view handed out by roh ends here.
void Importzellen::leeren() {
    zeilen_ = {};
    zellen_ = {};
    bloecke_.clear();
    frei_ = nullptr;
    rest_ = 0;
}

// Out-of-range rows are ignored. The row's old cells stay in zellen_ but can no longer be reached,
// and because anzahl is back to 0 the next schreibe on this row appends a fresh run.
void Importzellen::leereZeile(int zeile) {
    if (zeile >= 0 && zeile < int(zeilen_.size())) zeilen_[std::size_t(zeile)] = Zeile{};
}

// Negative counts are clamped to 0 and columns to at least 1, so reserve never gets a
// wrapped-around size.
void Importzellen::reserviere(int n, int spalten) {
    zeilen_.reserve(std::size_t(std::max(n, 0)));
    zellen_.reserve(std::size_t(std::max(n, 0)) * std::size_t(std::max(spalten, 1)));
}

// The column is the offset into the row's run, so slot 0 exists but schreibe never fills it; a
// slot still at laenge -1 counts as never written.
const Importzellen::Zelle* Importzellen::finde(int spalte, int zeile) const {
    if (zeile < 0 || zeile >= int(zeilen_.size()) || spalte < 0) return nullptr;
    const Zeile& z = zeilen_[std::size_t(zeile)];
    if (spalte >= z.anzahl) return nullptr;
    const Zelle& c = zellen_[z.erste + std::size_t(spalte)];
    return c.laenge >= 0 ? &c : nullptr;
}

bool Importzellen::geschrieben(int spalte, int zeile) const {
    return finde(spalte, zeile) != nullptr;
}

// Starts at column 1 because column 0 is never written; unwritten slots have laenge -1, so the
// inner loop skips them. A line ";;;" writes empty cells and so still reads as leer.
bool Importzellen::leer(int zeile) const {
    if (zeile < 0 || zeile >= int(zeilen_.size())) return true;
    const Zeile& z = zeilen_[std::size_t(zeile)];
    for (qint32 s = 1; s < z.anzahl; ++s) {
        const Zelle& c = zellen_[z.erste + std::size_t(s)];
        for (qint32 i = 0; i < c.laenge; ++i)
            if (c.daten[i] != ' ' && c.daten[i] != '\t' && c.daten[i] != '\r' && c.daten[i] != '\n')
                return false;
    }
    return true;
}

// The view points into a block, not into a copy.
QByteArrayView Importzellen::roh(int spalte, int zeile) const {
    const Zelle* c = finde(spalte, zeile);
    return c ? QByteArrayView(c->daten, c->laenge) : QByteArrayView();
}

// A never-written cell and a written empty text both give a null QString.
QString Importzellen::text(int spalte, int zeile) const {
    const Zelle* c = finde(spalte, zeile);
    if (!c || c->laenge == 0) return QString();
    return QString::fromUtf8(c->daten, c->laenge);
}

// Pure ASCII bytes are widened one by one into puffer, with no UTF-8 decode; any byte from 0x80 up
// falls back to text(). "Graz" takes the fast path, while "Söhne" goes through fromUtf8. The
// returned view borrows puffer and holds only until puffer changes.
QStringView Importzellen::zelle(int spalte, int zeile, QString& puffer) const {
    const QByteArrayView b = roh(spalte, zeile);
    const bool ascii = std::all_of(b.begin(), b.end(), [](char c) { return uchar(c) < 0x80; });
    if (!ascii) {
        puffer = text(spalte, zeile);
        return puffer;
    }
    puffer.resize(b.size());
    QChar* z = puffer.data();
    for (qsizetype i = 0; i < b.size(); ++i) z[i] = QChar(uchar(b[i]));
    return QStringView(puffer.constData(), b.size());
}

// When the current block lacks room, the rest of it is abandoned and a new block of max(1 MiB,
// size) opens. Earlier pointers stay valid because blocks never move. Empty input returns the
// current free pointer and copies nothing.
const char* Importzellen::lege(QByteArrayView bytes) {
    if (bytes.size() > rest_) {
        const qsizetype groesse = std::max(Blockgroesse, bytes.size());
        bloecke_.push_back(std::make_unique<char[]>(std::size_t(groesse)));
        frei_ = bloecke_.back().get();
        rest_ = groesse;
    }
    char* ziel = frei_;
    if (!bytes.isEmpty()) std::memcpy(ziel, bytes.data(), std::size_t(bytes.size()));
    frei_ += bytes.size();
    rest_ -= bytes.size();
    return ziel;
}

// First finds the highest usable column. A line with no usable cut writes nothing and does not
// even extend zeilen_. Otherwise the whole text is copied once and each cell points at basis +
// von.
void Importzellen::schreibe(int zeile, QByteArrayView text, const std::vector<Schnitt>& schnitte) {
    if (zeile < 0) return;
    int hoechste = 0;
    for (const Schnitt& n : schnitte)
        if (n.laenge >= 0 && n.spalte >= 1 && n.spalte <= LetzteSpalte)
            hoechste = std::max(hoechste, n.spalte);
    if (hoechste == 0) return;
    const char* basis = lege(text);
    if (zeile >= int(zeilen_.size())) zeilen_.resize(std::size_t(zeile) + 1);
    Zeile& z = zeilen_[std::size_t(zeile)];
    if (hoechste >= z.anzahl) {
        // A row without cells, or one that grows: its cells move to the end (the old ones that stay are
        // copied).
        const std::size_t neu = zellen_.size();
        zellen_.resize(neu + std::size_t(hoechste) + 1);
        std::copy_n(zellen_.begin() + std::ptrdiff_t(z.erste), z.anzahl,
                    zellen_.begin() + std::ptrdiff_t(neu));
        // The old run stays behind in zellen_ as unreachable entries.
        z.erste = neu;
        z.anzahl = hoechste + 1;
    }
    for (const Schnitt& n : schnitte) {
        // The same filter as the scan above, so every column written lies inside the run just
        // sized.
        if (n.laenge < 0 || n.spalte < 1 || n.spalte > LetzteSpalte) continue;
        zellen_[z.erste + std::size_t(n.spalte)] = {basis + n.von, n.laenge};
    }
}

// A function-local static, built on first use: one table for the process.
Importzellen& Feld() {
    static Importzellen feld;
    return feld;
}

namespace {

// Splits the line into the row by the one reader's rules; each cell points at its field.
void zerlegeBytes(QByteArrayView q, int zeilennummer) {
    // thread_local buffers keep their capacity from line to line, so splitting many lines does not
    // reallocate each time. aus receives the field bytes that the cuts point into.
    thread_local QByteArray aus;
    thread_local std::vector<csv::Feldstelle> felder;
    thread_local std::vector<Importzellen::Schnitt> schnitte;
    csv::ZerlegeSatz(q, aus, felder);
    schnitte.clear();
    // Fields are numbered from 1 in the order the reader gives them; schreibe drops fields past
    // column 300.
    int spalte = 1;
    for (const csv::Feldstelle& f : felder) schnitte.push_back({spalte++, f.von, f.laenge});
    Feld().schreibe(zeilennummer, aus, schnitte);
}

}  // namespace

// The Zerlegeart is not used: both kinds split alike.
void ZerlegeZeile(Zerlegeart, QByteArrayView zeile, int zeilennummer) {
    zerlegeBytes(zeile, zeilennummer);
}

void ZerlegeZeile(Zerlegeart art, QString& zeile, int zeilennummer) {
    // The UTF-8 copy lives only until the end of this statement, but schreibe has already copied
    // its bytes into a block by then.
    ZerlegeZeile(art, QByteArrayView(zeile.toUtf8()), zeilennummer);
    zeile.clear();
}

// A template run splits exactly as the article window does.
void ZerlegeZeileVURARE(QString& zeile, int zeilennummer) {
    ZerlegeZeile(Zerlegeart::Artikel, zeile, zeilennummer);
}
