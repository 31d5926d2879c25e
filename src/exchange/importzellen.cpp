#include "exchange/importzellen.h"

#include <QByteArray>

#include <algorithm>
#include <cstring>

#include "core/windows1252.h"

namespace {

constexpr qsizetype Blockgroesse = qsizetype(1) << 20;

}  // namespace

void Importzellen::leeren() {
    zeilen_ = {};
    zellen_ = {};
    bloecke_.clear();
    frei_ = nullptr;
    rest_ = 0;
}

void Importzellen::leereZeile(int zeile) {
    if (zeile >= 0 && zeile < int(zeilen_.size())) zeilen_[std::size_t(zeile)] = Zeile{};
}

void Importzellen::reserviere(int n, int spalten) {
    zeilen_.reserve(std::size_t(std::max(n, 0)));
    zellen_.reserve(std::size_t(std::max(n, 0)) * std::size_t(std::max(spalten, 1)));
}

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

QByteArrayView Importzellen::roh(int spalte, int zeile) const {
    const Zelle* c = finde(spalte, zeile);
    return c ? QByteArrayView(c->daten, c->laenge) : QByteArrayView();
}

QString Importzellen::text(int spalte, int zeile) const {
    const Zelle* c = finde(spalte, zeile);
    if (!c || c->laenge == 0) return QString();
    return AusWindows1252(QByteArray::fromRawData(c->daten, c->laenge));
}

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
        z.erste = neu;
        z.anzahl = hoechste + 1;
    }
    for (const Schnitt& n : schnitte) {
        if (n.laenge < 0 || n.spalte < 1 || n.spalte > LetzteSpalte) continue;
        zellen_[z.erste + std::size_t(n.spalte)] = {basis + n.von, n.laenge};
    }
}

Importzellen& Feld() {
    static Importzellen feld;
    return feld;
}

namespace {

// A blank around a field: blanks, tabs and the line breaks a repaired file leaves at a line's end.
bool leerzeichen(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

// Splits the line into the row. Each field goes, without the blanks around it, into `aus`, and its cell
// points there: a quoted field loses its quotes (a doubled quote inside it is one), an unquoted one every
// double quote.
void zerlegeBytes(QByteArrayView q, int zeilennummer) {
    thread_local QByteArray aus;
    thread_local std::vector<Importzellen::Schnitt> schnitte;
    aus.resize(0);
    aus.reserve(q.size());
    schnitte.clear();
    const qsizetype n = q.size();
    qsizetype i = 0;
    int spalte = 1;
    for (;;) {
        while (i < n && leerzeichen(q[i])) ++i;
        // Blanks after the last ";" are no field.
        if (i >= n) break;
        const qsizetype anfang = aus.size();
        bool zitiert = false;
        if (q[i] == '"') {
            // A quoted field ends at a quote that blanks and then a ";" or the line's end follow; without
            // such a quote the field is not quoted.
            for (qsizetype j = i + 1; j < n && !zitiert; ++j) {
                if (q[j] != '"') {
                    aus.append(q[j]);
                } else if (j + 1 < n && q[j + 1] == '"') {
                    aus.append('"');
                    ++j;
                } else {
                    qsizetype k = j + 1;
                    while (k < n && leerzeichen(q[k])) ++k;
                    if (k >= n || q[k] == ';') {
                        zitiert = true;
                        i = k;
                    } else {
                        aus.append('"');
                    }
                }
            }
            if (!zitiert) aus.resize(anfang);
        }
        if (!zitiert) {
            qsizetype p = q.sliced(i).indexOf(';');
            p = p < 0 ? n : i + p;
            qsizetype e = p;
            while (e > i && leerzeichen(q[e - 1])) --e;
            for (qsizetype k = i; k < e; ++k)
                if (q[k] != '"') aus.append(q[k]);
            i = p;
        }
        schnitte.push_back({spalte, qint32(anfang), qint32(aus.size() - anfang)});
        ++spalte;
        if (i >= n) break;
        ++i;  // the ";"
    }
    Feld().schreibe(zeilennummer, aus, schnitte);
}

}  // namespace

void ZerlegeZeile(Zerlegeart, QByteArrayView zeile, int zeilennummer) {
    zerlegeBytes(zeile, zeilennummer);
}

void ZerlegeZeile(Zerlegeart art, QString& zeile, int zeilennummer) {
    ZerlegeZeile(art, QByteArrayView(NachWindows1252(zeile)), zeilennummer);
    zeile.clear();
}

void ZerlegeZeileVURARE(QString& zeile, int zeilennummer) {
    ZerlegeZeile(Zerlegeart::Artikel, zeile, zeilennummer);
}
