#include "masterdata/stueckliste.h"

#include <QRegularExpression>
#include <QStringList>

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>
#include <vector>

#include "core/module1.h"
#include "core/programmzustand.h"
#include "core/zahlen.h"
#include "platform/dialoge.h"

namespace {

// Widths of the fields in record order.
constexpr int BreiteNummer = 50;
constexpr int BreiteBezeichnung = 150;
constexpr int BreiteZahl = 9;
constexpr int BreiteSteuersatz = 5;
constexpr int BreiteEinheit = 20;
// A record is read while at least this many characters remain.
constexpr int Mindestrest = BreiteNummer + BreiteBezeichnung + 1;

// Limits of the number fields (after rounding to the digits the field shows).
constexpr double MengeMin = -99999.99;
constexpr double MengeMax = 999999.99;
constexpr double BetragMax = 999999.99;
constexpr double SteuersatzMax = 9999;

QString feld(const QString& text, int breite) {
    return text.leftJustified(breite, u' ', true);
}

double begrenzt(double wert, qint16 stellen, double min, double max) {
    if (!std::isfinite(wert)) return 0;
    return std::clamp(RundeKaufmaennisch(wert, stellen), min, max);
}

QString mengenfeld(double menge) {
    const QString t = u'0' + FormatZahl(begrenzt(menge, 2, MengeMin, MengeMax), u"00000.00");
    return t.right(BreiteZahl);
}

QString betragsfeld(double wert) {
    return FormatZahl(begrenzt(wert, 2, 0, BetragMax), u"000000.00");
}

QString steuersatzfeld(double satz) {
    return FormatZahl(begrenzt(satz, 0, 0, SteuersatzMax), u"0,000");
}

// A number field as stored, read as a typed number is read ("000002,50", "000002.50", blanks around it);
// nothing for a field that is no number.
std::optional<double> liesZahlfeld(QStringView feld) {
    return DeutscheZahl(feld);
}

// The rate field: "0.020" groups thousands after its first digit (20, as the record writes a rate); any other
// text as liesZahlfeld.
std::optional<double> liesSteuersatzfeld(QStringView feld) {
    static const QRegularExpression tausender(QStringLiteral("^\\s*-?\\d\\.\\d{3}\\s*$"));
    if (tausender.match(feld).hasMatch()) return DeutscheZahl(feld.toString().remove(u'.'));
    return liesZahlfeld(feld);
}

// A text field loses what lies beyond its width; blanks after the text are only filling.
int textlaenge(const QString& text) {
    qsizetype n = text.size();
    while (n > 0 && text.at(n - 1) == u' ') --n;
    return int(n);
}

// A number the field holds as it is: inside the range, with no more decimals than the field keeps.
bool passt(double wert, const Zahlbereich& b) {
    if (!std::isfinite(wert) || wert < b.von || wert > b.bis) return false;
    const double r = RundeKaufmaennisch(wert, qint16(b.stellen));
    return std::abs(r - wert) <= 1e-9 * std::max(1.0, std::abs(wert));
}

QString zahltext(double wert) {
    return std::isfinite(wert) ? ZahlAlsEingabe(wert) : QStringLiteral("keine Zahl");
}

}  // namespace

namespace stueckliste {

const std::vector<Feld>& Felder() {
    static const std::vector<Feld> felder = {
        {QStringLiteral("Artikelnummer"), BreiteNummer, std::nullopt},
        {QStringLiteral("Bezeichnung"), BreiteBezeichnung, std::nullopt},
        {QStringLiteral("Menge"), BreiteZahl, Zahlbereich{MengeMin, MengeMax, 2, QStringLiteral("Mengen")}},
        {QStringLiteral("Einkaufspreis"), BreiteZahl, Zahlbereich{0, BetragMax, 2, QStringLiteral("Preise")}},
        {QStringLiteral("Steuersatz"), BreiteSteuersatz,
         Zahlbereich{0, SteuersatzMax, 0, QStringLiteral("ganze Steuersätze")}},
        {QStringLiteral("Einheit"), BreiteEinheit, std::nullopt},
        {QStringLiteral("Gewicht"), BreiteZahl, Zahlbereich{0, BetragMax, 2, QStringLiteral("Gewichte")}},
    };
    return felder;
}

Zahlbereich Mengenbereich() {
    return {0, MengeMax, 2, QStringLiteral("Mengen")};
}

std::optional<QString> Satzfehler(const StuecklistenpositionSatz& p) {
    const std::vector<Feld>& f = Felder();
    const QString* texte[] = {&p.artikelnummer, &p.bezeichnung, nullptr, nullptr,
                              nullptr,          &p.einheit,     nullptr};
    const double zahlen[] = {0, 0, p.menge, p.ek, p.steuersatz, 0, p.gewicht};
    for (std::size_t i = 0; i < f.size(); ++i) {
        if (texte[i]) {
            const int n = textlaenge(*texte[i]);
            if (n > f[i].breite)
                return QStringLiteral("„%1“ hat %2 Zeichen; die Stückliste hält dort höchstens %3 Zeichen.")
                    .arg(f[i].name)
                    .arg(n)
                    .arg(f[i].breite);
            continue;
        }
        if (!passt(zahlen[i], *f[i].bereich))
            return QStringLiteral("„%1“ ist %2; die Stückliste hält dort %3.")
                .arg(f[i].name, zahltext(zahlen[i]), Bereichstext(*f[i].bereich));
    }
    return std::nullopt;
}

bool PasstInSatz(const StuecklistenpositionSatz& p) {
    return !Satzfehler(p);
}

QString Satz(const StuecklistenpositionSatz& p) {
    QString s;
    s.reserve(Satzlaenge);
    s += feld(p.artikelnummer, BreiteNummer);
    s += feld(p.bezeichnung, BreiteBezeichnung);
    s += mengenfeld(p.menge);
    s += betragsfeld(p.ek);
    s += steuersatzfeld(p.steuersatz);
    s += feld(p.einheit, BreiteEinheit);
    s += betragsfeld(p.gewicht);
    return s;
}

QString Text() {
    return Text(Benutzte());
}

namespace {
bool wieGespeichert(const StuecklistenpositionSatz& p);
}  // namespace

QString Text(const std::vector<StuecklistenpositionSatz>& positionen) {
    QString t;
    for (const StuecklistenpositionSatz& p : positionen) {
        if (!IstBelegt(p)) continue;
        // A position read from a stored text and unchanged keeps its record as it is stored (blanks, a
        // decimal point, a field that is no number).
        t += wieGespeichert(p) ? p.gespeichert : Satz(p);
    }
    return t;
}

std::vector<StuecklistenpositionSatz> Benutzte() {
    const auto& liste = std::as_const(zustand().Stuecklistenpositionen);
    std::vector<StuecklistenpositionSatz> r;
    for (int i = 1; i <= Positionen; ++i)
        if (IstBelegt(liste[i])) r.push_back(liste[i]);
    return r;
}

QString KeineZahlText(const StuecklistenpositionSatz& p) {
    QStringList felder;
    for (const auto& [name, text] : p.keineZahl)
        felder << QStringLiteral("%1 „%2“").arg(name, text.trimmed());
    return felder.join(QStringLiteral(", "));
}

namespace {

// Reads records from offset o on, at most `hoechstens`; o stands after the last record read. A number field
// that is no number holds 0 and is named in the record's keineZahl; a field beyond the end of a record cut
// short holds 0.
std::vector<StuecklistenpositionSatz> liesAb(QStringView t, qsizetype& o, std::size_t hoechstens) {
    std::vector<StuecklistenpositionSatz> liste;
    const qsizetype n = t.size();
    const std::vector<Feld>& felder = Felder();
    while (n - o >= Mindestrest && liste.size() < hoechstens) {
        StuecklistenpositionSatz& p = liste.emplace_back();
        const qsizetype anfang = o;
        const auto zahl = [&](std::size_t feld, int breite, double& ziel, auto lies) {
            const QStringView text = t.mid(o, breite);
            o += breite;
            if (text.isEmpty()) return;
            const std::optional<double> w = lies(text);
            ziel = w.value_or(0);
            if (!w) p.keineZahl.emplace_back(felder[feld].name, text.toString());
        };
        p.artikelnummer = t.mid(o, BreiteNummer).toString();
        o += BreiteNummer;
        p.bezeichnung = t.mid(o, BreiteBezeichnung).toString();
        o += BreiteBezeichnung;
        zahl(2, BreiteZahl, p.menge, liesZahlfeld);
        zahl(3, BreiteZahl, p.ek, liesZahlfeld);
        zahl(4, BreiteSteuersatz, p.steuersatz, liesSteuersatzfeld);
        p.einheit = t.mid(o, BreiteEinheit).toString();
        o += BreiteEinheit;
        const qsizetype gewicht = o;
        zahl(6, BreiteZahl, p.gewicht, liesZahlfeld);
        o = n - gewicht <= BreiteZahl ? n : gewicht + BreiteZahl;
        p.gespeichert = t.sliced(anfang, std::min(o, n) - anfang).toString();
    }
    return liste;
}

// Whether a position holds the values its stored record reads as (unchanged since it was read).
bool wieGespeichert(const StuecklistenpositionSatz& p) {
    if (p.gespeichert.isEmpty()) return false;
    qsizetype o = 0;
    const std::vector<StuecklistenpositionSatz> gelesen = liesAb(p.gespeichert, o, 1);
    return gelesen.size() == 1 && gelesen.front() == p;
}

}  // namespace

std::vector<StuecklistenpositionSatz> Lies(QStringView t) {
    qsizetype o = 0;
    return liesAb(t, o, std::numeric_limits<std::size_t>::max());
}

int LiesText(QStringView t, QString* rest, int* weitere) {
    auto& liste = zustand().Stuecklistenpositionen;
    liste.leeren();
    qsizetype o = 0;
    int slot = 0;
    for (StuecklistenpositionSatz& p : liesAb(t, o, Positionen)) liste[++slot] = std::move(p);
    if (rest) rest->clear();
    if (weitere) *weitere = 0;
    if (t.size() - o >= Mindestrest) {
        // The records beyond the slots: kept as they are, and counted.
        if (rest) *rest = t.mid(o).toString();
        if (weitere) {
            qsizetype ab = o;
            *weitere = int(liesAb(t, ab, std::numeric_limits<std::size_t>::max()).size());
        }
    }
    return slot;
}

std::vector<Zeile> Zeilen() {
    const auto& liste = std::as_const(zustand().Stuecklistenpositionen);
    std::vector<Zeile> zeilen;
    // A field that is no number shows what is stored there.
    const auto zahl = [](const StuecklistenpositionSatz& p, QStringView feld, double wert) {
        if (const std::optional<QString> text = KeineZahlImFeld(p, feld)) return text->trimmed();
        return FormatZahl(wert, u"#,##0.00");
    };
    for (int i = 1; i <= Positionen; ++i) {
        const StuecklistenpositionSatz& p = liste[i];
        if (!IstBelegt(p)) continue;
        // Decoded texts keep the blanks that fill their fields; the list shows the texts themselves.
        zeilen.push_back({i, p.artikelnummer.trimmed(), p.bezeichnung.trimmed(), zahl(p, u"Menge", p.menge),
                          zahl(p, u"Gewicht", p.gewicht)});
    }
    return zeilen;
}

double Gewichtssumme() {
    const auto& liste = std::as_const(zustand().Stuecklistenpositionen);
    double summe = 0;
    for (int i = 1; i <= Positionen; ++i)
        if (liste[i].menge != 0) summe += liste[i].menge * liste[i].gewicht;
    return summe;
}

}  // namespace stueckliste

namespace artikelform {

namespace {

// The records of the last decoded text beyond the slots: written back after the slots, as they were.
QString& ungelesenerRest() {
    static QString rest;
    return rest;
}

// The last decoded text and the slots it gave: while the slots hold them unchanged, the text is written back
// as it was stored (blanks after the last record included).
struct Gelesen {
    QString text;
    std::vector<StuecklistenpositionSatz> positionen;
};
Gelesen& gelesen() {
    static Gelesen g;
    return g;
}

}  // namespace

void StueckListeCodieren(bool stuecklisteAngelegt) {
    ArtikelSatz& artikel = zustand().GeladeneArtikel[Programmzustand::Arbeitsartikel];
    artikel.stueckliste = stuecklisteAngelegt ? StuecklistenText() : QString();
}

QString StuecklistenText() {
    const std::vector<StuecklistenpositionSatz> jetzt = stueckliste::Benutzte();
    if (!gelesen().text.isEmpty() && jetzt == gelesen().positionen) return gelesen().text;
    return stueckliste::Text(jetzt) + ungelesenerRest();
}

void StueckListeEnCodieren() {
    ArtikelSatz& artikel = zustand().GeladeneArtikel[Programmzustand::Arbeitsartikel];
    const QString text = artikel.stueckliste;
    int weitere = 0;
    const int anzahl = stueckliste::LiesText(text, &ungelesenerRest(), &weitere);
    gelesen() = {text, stueckliste::Benutzte()};
    if (text.size() >= Mindestrest) artikel.stueckliste.clear();
    // Values that are no number are kept as stored and named.
    QStringList keineZahl;
    const auto& liste = std::as_const(zustand().Stuecklistenpositionen);
    for (int i = 1; i <= anzahl; ++i)
        if (!liste[i].keineZahl.empty())
            keineZahl << QStringLiteral("Position %1 (%2): %3")
                             .arg(i)
                             .arg(liste[i].artikelnummer.trimmed(), stueckliste::KeineZahlText(liste[i]));
    if (!keineZahl.isEmpty())
        dialoge::meldung(
            QStringLiteral("In der Stückliste des Artikels %1 steht keine Zahl:\n%2\nDie Positionen bleiben "
                           "gespeichert, wie sie sind; montiert und zerlegt wird erst, wenn dort eine Zahl "
                           "steht.")
                .arg(artikel.artikelnummer, keineZahl.join(u'\n')),
            dialoge::Knoepfe::OK, dialoge::Symbol::Ausruf, QStringLiteral("Stückliste"));
    if (weitere > 0)
        dialoge::meldung(
            QStringLiteral("Die Stückliste des Artikels %1 hat %2 Positionen; gezeigt, bearbeitet und in "
                           "Belege übernommen werden die ersten %3. Die übrigen bleiben in der "
                           "Stückliste, wie sie sind.")
                .arg(artikel.artikelnummer)
                .arg(anzahl + weitere)
                .arg(anzahl),
            dialoge::Knoepfe::OK, dialoge::Symbol::Ausruf, QStringLiteral("Stückliste"));
}

}  // namespace artikelform
