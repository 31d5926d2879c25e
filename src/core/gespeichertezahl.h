#pragma once
// A number field of a record read from a file (a price, quantity, rate, amount): the number, or the text
// another program stored there that is no number ("zwölf"). It never turns into a number in silence: no
// conversion, no arithmetic, no comparison with a number compiles. Each use says what a word does:
// - an action or a print that needs the number takes zahlFuer() (satzzugriff::ZahlFuerAktion names the
//   column): a word throws KeineZahlGespeichert naming row and value, and nothing is done;
// - a list, a window's label or an export shows alsText(): the number formatted, or the word;
// - a sum takes zahl() (nothing for a word) and names what it left out (KeineZahlHinweis);
// - a save writes it back as stored (satzzugriff::bindeFeld binds a word as its text), so a record saved
//   unchanged stores the word it read.
// A typed or reckoned number is assigned as a number (p.menge = 2); NULL reads as the empty record holds it.

#include <QString>
#include <QStringList>
#include <QStringView>
#include <QtGlobal>

#include <concepts>
#include <memory>
#include <optional>
#include <stdexcept>
#include <type_traits>
#include <utility>

#include "core/zahlen.h"

template <class T>
class GespeicherterWert {
  public:
    GespeicherterWert() = default;
    // A typed or reckoned number.
    GespeicherterWert(T zahl) : zahl_(zahl) {}
    // A stored text that is no number.
    static GespeicherterWert Wort(const QString& text) {
        GespeicherterWert g;
        g.wort_ = std::make_unique<const QString>(text);
        return g;
    }

    GespeicherterWert(const GespeicherterWert& g)
        : zahl_(g.zahl_), wort_(g.wort_ ? std::make_unique<const QString>(*g.wort_) : nullptr) {}
    GespeicherterWert(GespeicherterWert&&) noexcept = default;
    GespeicherterWert& operator=(const GespeicherterWert& g) {
        if (this != &g) {
            zahl_ = g.zahl_;
            wort_ = g.wort_ ? std::make_unique<const QString>(*g.wort_) : nullptr;
        }
        return *this;
    }
    GespeicherterWert& operator=(GespeicherterWert&&) noexcept = default;
    // A number replaces what is stored (the reader's and the editor's road).
    GespeicherterWert& operator=(T zahl) {
        zahl_ = zahl;
        wort_.reset();
        return *this;
    }

    bool istWort() const { return bool(wort_); }
    // The number; nothing for a word.
    std::optional<T> zahl() const {
        if (wort_) return std::nullopt;
        return zahl_;
    }
    // The stored text of a word; "" for a number.
    QString wort() const { return wort_ ? *wort_ : QString(); }
    // As a list, a label or an export shows it: the number formatted by `zeige`, or the word.
    template <class F>
    requires std::is_invocable_r_v<QString, F, T> QString zeige(F&& zeige)
    const { return wort_ ? *wort_ : std::forward<F>(zeige)(zahl_); }
    // The number by a number pattern (FormatZahl), or the word.
    QString alsText(QStringView muster) const { return wort_ ? *wort_ : FormatZahl(double(zahl_), muster); }
    // The number as its shortest text (ZahlAlsText), or the word.
    QString alsText() const { return wort_ ? *wort_ : ZahlAlsText(double(zahl_)); }

    // Records compare what they store: a word equals only the same word, never a number.
    friend bool operator==(const GespeicherterWert& a, const GespeicherterWert& b) {
        if (a.wort_ || b.wort_) return a.wort_ && b.wort_ && *a.wort_ == *b.wort_;
        return a.zahl_ == b.zahl_;
    }
    // An order over what is stored, as the engine sorts a column: numbers rising, then words by their text.
    static int vergleiche(const GespeicherterWert& a, const GespeicherterWert& b) {
        if (a.wort_ || b.wort_) {
            if (!a.wort_) return -1;
            if (!b.wort_) return 1;
            return QString::compare(*a.wort_, *b.wort_);
        }
        return a.zahl_ < b.zahl_ ? -1 : b.zahl_ < a.zahl_ ? 1 : 0;
    }
    // No test against a number: ask zahl().
    template <class Z>
    requires std::is_arithmetic_v<Z>
    bool operator==(Z) const = delete;

  private:
    T zahl_{};
    std::unique_ptr<const QString> wort_;
};

// A price, quantity, rate or amount of a record.
using GespeicherteZahl = GespeicherterWert<double>;

// A value reckoned from stored numbers (a margin, a gross price, a line total) as a list shows it: f of the
// numbers, or the first word among them, so the list shows what is stored instead of a number made up.
template <class F, class... Z>
requires(std::is_same_v<Z, GespeicherteZahl>&&...) GespeicherteZahl Verrechnet(F&& f, const Z&... z) {
    const GespeicherteZahl* wort = nullptr;
    ((wort = !wort && z.istWort() ? &z : wort), ...);
    if (wort) return *wort;
    return GespeicherteZahl(std::forward<F>(f)(*z.zahl()...));
}

template <class F>
inline constexpr bool IstGespeicherterWert = false;
template <class T>
inline constexpr bool IstGespeicherterWert<GespeicherterWert<T>> = true;

// The message for a stored number that is no number, naming where it stands and what was not done with it:
// Der Wert „fünf“ in „bestand“ von Artikel 4711 ist keine Zahl; … (was). Without the value (a record keeps
// only that it was none): In „menge“ … steht keine Zahl; ….
QString KeineZahlText(const QString& spalte, const QString& wert, const QString& wessen, const QString& was);
// A short note for a report, a ranking or an export that leaves the value out of its sums and shows what is
// stored instead: „zwölf“ in „betrag“ von Barbeleg 7 ist keine Zahl.
QString KeineZahlHinweis(const QString& spalte, const QString& wert, const QString& wessen);

// A stored number that is no number, met where it would be booked, numbered, printed or counted: the road
// stops and writes nothing (thrown inside its transaction), and the user is told where it stands.
class KeineZahlGespeichert : public std::runtime_error {
  public:
    explicit KeineZahlGespeichert(const QString& text)
        : std::runtime_error(text.toStdString()), text_(text) {}
    const QString& text() const { return text_; }

  private:
    QString text_;
};

// What a list footer, report or export says of the words its sums left out: "Nicht gezählt: " and the first
// notes (KeineZahlHinweis), "und n weitere" after three; "" when none was left out.
QString NichtGezaehltText(const QStringList& hinweise);

// Where a stored number is a word: its column, the word, and whose it is ("von Position 2").
struct KeineZahlStelle {
    QString spalte;
    QString wert;
    QString wessen;
    // The note of a report, list footer or export that left it out.
    QString hinweis() const { return KeineZahlHinweis(spalte, wert, wessen); }
    // The message of an action or print that needs it; `was` says what was not done.
    QString text(const QString& was) const { return KeineZahlText(spalte, wert, wessen, was); }
    // Stops the action: throws KeineZahlGespeichert with text(was).
    [[noreturn]] void verweigere(const QString& was) const;
};
// The place of a word in a stored number; nothing for a number.
template <class T>
std::optional<KeineZahlStelle> KeineZahlStelleVon(const GespeicherterWert<T>& z, const QString& spalte,
                                                  const QString& wessen) {
    if (!z.istWort()) return std::nullopt;
    return KeineZahlStelle{spalte, z.wort(), wessen};
}

// The number an action or a print takes from a stored number: a word throws KeineZahlGespeichert naming the
// column, the value, whose it is and what was not done.
template <class T>
T ZahlFuer(const GespeicherterWert<T>& z, const QString& spalte, const QString& wessen, const QString& was) {
    if (const std::optional<T> n = z.zahl()) return *n;
    throw KeineZahlGespeichert(KeineZahlText(spalte, z.wort(), wessen, was));
}

// A sum of stored numbers that leaves a word out and names it.
struct Zahlsumme {
    double summe = 0;
    QStringList ausgelassen;  // KeineZahlHinweis of each word left out
    // Adds the number; a word is left out and named (column, whose). Returns whether it was added.
    bool addiere(const GespeicherteZahl& z, const QString& spalte, const QString& wessen);
};
