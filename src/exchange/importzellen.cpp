#include "exchange/importzellen.h"

#include <algorithm>

void Importzellen::leeren() {
    zeilen_.clear();
}

void Importzellen::leereZeile(int zeile) {
    if (zeile >= 0 && zeile < int(zeilen_.size())) zeilen_[std::size_t(zeile)] = Zeile{};
}

bool Importzellen::geschrieben(int spalte, int zeile) const {
    if (zeile < 0 || zeile >= int(zeilen_.size()) || spalte < 0) return false;
    const Zeile& z = zeilen_[std::size_t(zeile)];
    return spalte < int(z.zellen.size()) && z.zellen[std::size_t(spalte)].quelle >= 0;
}

QStringView Importzellen::zelle(int spalte, int zeile) const {
    if (!geschrieben(spalte, zeile)) return {};
    const Zeile& z = zeilen_[std::size_t(zeile)];
    const Zelle& c = z.zellen[std::size_t(spalte)];
    return QStringView(z.quelle(c.quelle)).mid(c.von, c.laenge);
}

void Importzellen::schreibe(int zeile, const QString& quelle, const std::vector<Schnitt>& schnitte) {
    if (zeile < 0 || schnitte.empty()) return;
    if (zeile >= int(zeilen_.size())) zeilen_.resize(std::size_t(zeile) + 1);
    Zeile& z = zeilen_[std::size_t(zeile)];
    // When every cell of the row is written again, the row's old texts are dropped.
    auto wirdGeschrieben = [&](std::size_t spalte) {
        for (const Schnitt& n : schnitte)
            if (std::size_t(n.spalte) == spalte && n.laenge >= 0) return true;
        return false;
    };
    bool ueberdeckt = true;
    for (std::size_t s = 1; s < z.zellen.size() && ueberdeckt; ++s)
        if (z.zellen[s].quelle >= 0 && !wirdGeschrieben(s)) ueberdeckt = false;
    qint32 index = 0;
    if (ueberdeckt) {
        z.text = quelle;
        z.weitere.clear();
        z.zellen.clear();
    } else {
        z.weitere.push_back(quelle);
        index = qint32(z.weitere.size());
    }
    int hoechste = 0;
    for (const Schnitt& n : schnitte)
        if (n.laenge >= 0 && n.spalte <= LetzteSpalte) hoechste = std::max(hoechste, n.spalte);
    if (hoechste >= int(z.zellen.size())) z.zellen.resize(std::size_t(hoechste) + 1);
    for (const Schnitt& n : schnitte) {
        if (n.laenge < 0 || n.spalte < 1 || n.spalte > LetzteSpalte) continue;
        z.zellen[std::size_t(n.spalte)] = {index, n.von, n.laenge};
    }
}

Importzellen& Feld() {
    static Importzellen feld;
    return feld;
}

namespace {

void zerlege(Zerlegeart art, QString& zeile, int zeilennummer) {
    if (zeile.contains(u'"')) zeile.remove(u'"');
    const QString quelle = zeile;
    const QStringView q(quelle);
    thread_local std::vector<Importzellen::Schnitt> schnitte;
    schnitte.clear();
    qsizetype a = 0, e = q.size();
    int spalte = 1;
    while (e - a >= 3) {
        const qsizetype p = q.mid(a, e - a).indexOf(u';');
        if (p < 0) {
            if (art == Zerlegeart::Artikel)
                schnitte.push_back({spalte, qint32(a), qint32(e - a)});
            else if (art == Zerlegeart::Vurare)
                schnitte.push_back({13, qint32(a), qint32(e - a)});
            if (art != Zerlegeart::Kunde) a = e;
            break;
        }
        schnitte.push_back({spalte, qint32(a), qint32(p)});
        a += p + 1;
        while (a < e && q[a] == u' ') ++a;
        while (e > a && q[e - 1] == u' ') --e;
        ++spalte;
    }
    zeile = quelle.mid(a, e - a);
    Feld().schreibe(zeilennummer, quelle, schnitte);
}

}  // namespace

void ZerlegeZeile(Zerlegeart art, QString& zeile, int zeilennummer) {
    zerlege(art, zeile, zeilennummer);
}

void ZerlegeZeileVURARE(QString& zeile, int zeilennummer) {
    zerlege(Zerlegeart::Vurare, zeile, zeilennummer);
}
