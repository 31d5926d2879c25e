#include "masterdata/stueckliste.h"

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

// A number field as stored: German number text whose "." only groups thousands (the rate "0.020" is 20);
// what does not read as a number counts 0.
double zahl(QStringView feld) {
    return DeutscheZahl(feld.toString().remove(u'.')).value_or(0);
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

QString Text(const std::vector<StuecklistenpositionSatz>& positionen) {
    QString t;
    for (const StuecklistenpositionSatz& p : positionen)
        if (p.menge != 0) t += Satz(p);
    return t;
}

std::vector<StuecklistenpositionSatz> Benutzte() {
    const auto& liste = std::as_const(zustand().Stuecklistenpositionen);
    std::vector<StuecklistenpositionSatz> r;
    for (int i = 1; i <= Positionen; ++i)
        if (liste[i].menge != 0) r.push_back(liste[i]);
    return r;
}

namespace {

// Reads records from offset o on, at most `hoechstens`; o stands after the last record read.
std::vector<StuecklistenpositionSatz> liesAb(QStringView t, qsizetype& o, std::size_t hoechstens) {
    std::vector<StuecklistenpositionSatz> liste;
    const qsizetype n = t.size();
    while (n - o >= Mindestrest && liste.size() < hoechstens) {
        StuecklistenpositionSatz& p = liste.emplace_back();
        p.artikelnummer = t.mid(o, BreiteNummer).toString();
        o += BreiteNummer;
        p.bezeichnung = t.mid(o, BreiteBezeichnung).toString();
        o += BreiteBezeichnung;
        p.menge = zahl(t.mid(o, BreiteZahl));
        o += BreiteZahl;
        p.ek = zahl(t.mid(o, BreiteZahl));
        o += BreiteZahl;
        p.steuersatz = zahl(t.mid(o, BreiteSteuersatz));
        o += BreiteSteuersatz;
        p.einheit = t.mid(o, BreiteEinheit).toString();
        o += BreiteEinheit;
        p.gewicht = zahl(t.mid(o, BreiteZahl));
        o = n - o <= BreiteZahl ? n : o + BreiteZahl;
    }
    return liste;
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
    for (int i = 1; i <= Positionen; ++i) {
        const StuecklistenpositionSatz& p = liste[i];
        if (p.menge == 0) continue;
        // Decoded texts keep the blanks that fill their fields; the list shows the texts themselves.
        zeilen.push_back({i, p.artikelnummer.trimmed(), p.bezeichnung.trimmed(),
                          FormatZahl(p.menge, u"#,##0.00"), FormatZahl(p.gewicht, u"#,##0.00")});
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

}  // namespace

void StueckListeCodieren(bool stuecklisteAngelegt) {
    ArtikelSatz& artikel = zustand().GeladeneArtikel[Programmzustand::Arbeitsartikel];
    artikel.stueckliste = stuecklisteAngelegt ? StuecklistenText() : QString();
}

QString StuecklistenText() {
    return stueckliste::Text() + ungelesenerRest();
}

void StueckListeEnCodieren() {
    ArtikelSatz& artikel = zustand().GeladeneArtikel[Programmzustand::Arbeitsartikel];
    const QString text = artikel.stueckliste;
    int weitere = 0;
    const int gelesen = stueckliste::LiesText(text, &ungelesenerRest(), &weitere);
    if (text.size() >= Mindestrest) artikel.stueckliste.clear();
    if (weitere > 0)
        dialoge::meldung(
            QStringLiteral("Die Stückliste des Artikels %1 hat %2 Positionen; gezeigt, bearbeitet und in "
                           "Belege übernommen werden die ersten %3. Die übrigen bleiben in der "
                           "Stückliste, wie sie sind.")
                .arg(artikel.artikelnummer)
                .arg(gelesen + weitere)
                .arg(gelesen),
            dialoge::Knoepfe::OK, dialoge::Symbol::Ausruf, QStringLiteral("Stückliste"));
}

}  // namespace artikelform
