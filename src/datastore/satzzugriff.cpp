#include "datastore/satzzugriff.h"

#include <sqlite3.h>

namespace satzzugriff {

std::pair<const char*, int> textbytes(const datenbank::Abfrage& a, int spalte) {
    const auto* t = reinterpret_cast<const char*>(sqlite3_column_text(a.handle(), spalte));
    return {t, t ? sqlite3_column_bytes(a.handle(), spalte) : 0};
}

qint64 ganzzahl(const datenbank::Abfrage& a, int spalte) {
    return a.ganz(spalte);
}

DatumZeit datumzeit(const datenbank::Abfrage& a, int spalte) {
    const auto [t, n] = textbytes(a, spalte);
    if (!t) return {};
    bool ok = false;
    const DatumZeit d = DatumZeit::ausIso(t, n, &ok);
    if (ok) return d;
    return DatumZeit::ausDeutsch(t, n);
}

QString KeinWertText(const QString& spalte, const QString& wessen, const QString& was) {
    return QStringLiteral("In „%1“ %2 steht kein Wert; %3 Tragen Sie dort eine Zahl ein.")
        .arg(spalte, wessen, was);
}

Zahlwert LiesZahl(const datenbank::Abfrage& a, int spalte) {
    return {a.zahlwert(spalte), a.istNull(spalte), a.text(spalte)};
}

double ZahlFuerAktion(const datenbank::Abfrage& a, int spalte, const QString& name, const QString& wessen,
                      const QString& was, bool nullVerweigern) {
    const Zahlwert w = LiesZahl(a, spalte);
    if (w.null && nullVerweigern) throw KeineZahlGespeichert(KeinWertText(name, wessen, was));
    if (!w.zahl) throw KeineZahlGespeichert(KeineZahlText(name, w.text, wessen, was));
    return *w.zahl;
}

}  // namespace satzzugriff
