/*
 * Reads typed values from an SQLite result row of datenbank::Abfrage. Dates are tried in ISO form
 * first and in German form second. The upper limit for a number depends on the column's name in
 * the result: quantities get one limit, amounts the other. ZahlFuerAktion turns a missing or
 * unreadable number into a KeineZahlGespeichert exception with a German message.
 */
#include "datastore/satzzugriff.h"

#include <QByteArray>

#include <sqlite3.h>

namespace satzzugriff {

std::pair<const char*, int> textbytes(const datenbank::Abfrage& a, int spalte) {
    // A NULL column gives a null pointer and length 0; otherwise the length is the byte count of
    // the column's UTF-8 text.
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

// Column names are compared without case: "Bestand" or "MENGE" get HoechsteMenge, while "vk" or a
// null name get HoechsterBetrag.
double Zahlgrenze(const char* spalte) {
    static constexpr const char* mengen[] = {"menge",    "bestand",  "mindestbestand",       "webbestand",
                                             "verbucht", "bestellt", "lieferantbestellmenge"};
    if (spalte)
        for (const char* m : mengen)
            if (qstricmp(spalte, m) == 0) return HoechsteMenge;
    return HoechsterBetrag;
}

double Zahlgrenze(QStringView spalte) {
    return Zahlgrenze(spalte.toLatin1().constData());
}

std::optional<double> Zahl(const datenbank::Abfrage& a, int spalte) {
    // The limit follows the column name in the result, so a column renamed with AS is judged by
    // its alias.
    return a.zahlwert(spalte, Zahlgrenze(sqlite3_column_name(a.handle(), spalte)));
}

Zahlwert LiesZahl(const datenbank::Abfrage& a, int spalte) {
    return {Zahl(a, spalte), a.istNull(spalte), a.text(spalte)};
}

double ZahlFuerAktion(const datenbank::Abfrage& a, int spalte, const QString& name, const QString& wessen,
                      const QString& was, bool nullVerweigern) {
    const Zahlwert w = LiesZahl(a, spalte);
    // NULL is refused only when nullVerweigern is set; any other value that zahlwert cannot read
    // is reported with its stored text.
    if (w.null && nullVerweigern) throw KeineZahlGespeichert(KeinWertText(name, wessen, was));
    if (!w.zahl) throw KeineZahlGespeichert(KeineZahlText(name, w.text, wessen, was));
    return *w.zahl;
}

}  // namespace satzzugriff
