/*
 * Helpers the subsystems share, each standing alone; most forward to the platform layer (system
 * services, dialogs, printing, input lock) and add only the checks around it. The one shared state
 * is the remembered default printer, a function-local static that SetzeStandarddrucker sets,
 * HoleStandarddrucker reads and VergissStandarddrucker clears. RundeKaufmaennisch rounds on
 * decimal digit text, with zuGross checking the range.
 */
#include "core/module1.h"

#include <QDir>
#include <QFileInfo>
#include <QWidget>

#include <algorithm>
#include <charconv>
#include <chrono>
#include <cmath>
#include <cstring>
#include <string>

#include "core/aufzaehlungen.h"
#include "core/programmzustand.h"
#include "platform/dialoge.h"
#include "platform/druck.h"
#include "platform/eingabesperre.h"
#include "platform/system.h"

void OeffneDatei(const QString& pfad, systemdienste::Oeffnungsziel erlaubt) {
    QString grund;
    // Only a refusal that comes with a reason reaches the user.
    if (!systemdienste::oeffne(pfad, erlaubt, &grund) && !grund.isEmpty())
        dialoge::meldung(grund, dialoge::Knoepfe::OK, dialoge::Symbol::Ausruf,
                         QStringLiteral("Nicht geöffnet"));
}

void WarteOhneEingaben(double n, std::source_location ort) {
    // Written as !(n > 0) so that NaN returns at once too.
    if (!(n > 0)) return;
    // n counts thirds of a second, capped: n = 6 pauses 2 seconds.
    eingabesperre::pausiere(std::min(n / 3.0, 1.0e6), ort);
}

namespace {

// Leading 15 significant digits of the largest decimal number 79228162514264337593543950335.
constexpr const char* dezimalGrenze = "79228162514264337593543950335";

// True when digits d (no leading zero) times 10^(leading exponent e) exceed the decimal range.
bool zuGross(const std::string& d, int e) {
    // Other exponents decide alone; at 28 the digits are compared as text with the limit's prefix
    // of equal length.
    if (e != 28) return e > 28;
    const std::string grenze(dezimalGrenze, std::min<size_t>(d.size(), std::strlen(dezimalGrenze)));
    return d.substr(0, grenze.size()) > grenze;
}

}  // namespace

double RundeKaufmaennisch(double wert, qint16 stellen) {
    if (!std::isfinite(wert) || stellen < -28 || stellen > 28) return wert;
    if (wert == 0.0) return 0.0;
    const bool negativ = wert < 0.0;

    // The value as a decimal: 15 significant digits M and the exponent E of the first one.
    char puffer[48];
    // Precision 14 yields 15 significant digits: 2.345 becomes "2.34500000000000e+00".
    const auto [ende, fehler] =
        std::to_chars(puffer, puffer + sizeof puffer, std::fabs(wert), std::chars_format::scientific, 14);
    if (fehler != std::errc()) return wert;
    const std::string text(puffer, ende);  // "d.ddddddddddddddde+XX"
    const std::string m = text.substr(0, 1) + text.substr(2, 14);
    const int e = std::atoi(text.c_str() + text.find('e') + 1);
    if (zuGross(m, e) || zuGross(m, e + stellen)) return wert;

    // Product M * 10^(E - 14 + stellen); k of its digits lie after the decimal point.
    const int k = 14 - e - stellen;
    unsigned long long n = 0;
    int exponent = 0;  // result = n * 10^exponent
    // Example 2.345 with stellen 2: e = 0 and k = 12. The first 3 digits give n = 234, and the
    // next digit '5' lifts it to 235. With exponent -2 the result is 2.35. With k <= 0 all 15
    // digits are kept.
    if (k <= 0) {
        n = std::stoull(m);
        exponent = e - 14;
    } else {
        if (k < 15) n = std::stoull(m.substr(0, size_t(15 - k)));
        // At k = 15 only the first digit decides: 600 to -3 places gives n = 1, that is 1000; 400
        // gives 0, returned as plain 0.0 even when negative.
        if (k <= 15 && m[size_t(15 - k)] >= '5') ++n;  // add 0.5 and cut
        exponent = -stellen;
    }
    if (n == 0) return 0.0;
    const std::string nText = std::to_string(n);
    // A carry can add a digit (999.5 to 0 places gives 1000), so the range is checked again.
    if (zuGross(nText, int(nText.size()) - 1 + exponent)) return wert;
    const std::string ergebnisText = nText + "e" + std::to_string(exponent);
    double ergebnis = 0.0;
    const auto r = std::from_chars(ergebnisText.data(), ergebnisText.data() + ergebnisText.size(), ergebnis);
    if (r.ec != std::errc()) return wert;
    return negativ ? -ergebnis : ergebnis;
}

QString WandleKommaInPunkt(const QString& text) {
    QString t = text;
    const qsizetype i = t.indexOf(u',');
    if (i >= 0) t[i] = u'.';
    return t;
}

QString WandlePunktInKomma(const QString& text) {
    QString t = text;
    const qsizetype i = t.indexOf(u'.');
    if (i >= 0) t[i] = u',';
    return t;
}

bool IstDateiVorhanden(const QString& pfad) {
    if (pfad.isEmpty()) return false;
    const QFileInfo fi(pfad);
    return fi.exists() && !fi.isDir();
}

QString Programmdateiname() {
#ifdef Q_OS_WIN
    return QStringLiteral("zavevoz.exe");
#else
    return QStringLiteral("zavevoz");
#endif
}

bool IstDatenordnerErreichbar(const QString& datenpfad) {
    if (datenpfad.isEmpty()) return false;
    // A separator is added only when missing, so "D:\daten" and "D:\daten\" test the same file.
    const bool mitTrenner = datenpfad.endsWith(u'/') || datenpfad.endsWith(QDir::separator());
    return IstDateiVorhanden(datenpfad + (mitTrenner ? QString() : QString(QDir::separator())) +
                             Programmdateiname());
}

QString HoleDateiVersion(const QString& pfad) {
    return systemdienste::dateiVersion(pfad);
}

bool SindVersionenVerschieden(const QString& pfad1, const QString& pfad2) {
    const QString v1 = HoleDateiVersion(pfad1);
    const QString v2 = HoleDateiVersion(pfad2);
    return !v1.isEmpty() && !v2.isEmpty() && v1 != v2;
}

double HoleZeitstempel() {
    const auto ns = std::chrono::duration_cast<std::chrono::nanoseconds>(
        std::chrono::steady_clock::now().time_since_epoch());
    // Rounded to tenths of a millisecond first: 1,234,567,890 ns gives 12346, that is 1.2346 s.
    return std::round(double(ns.count()) / 1.0e5) / 1.0e4;
}

QString HoleComputername() {
    return systemdienste::computername();
}

namespace {
QString& programmStandarddrucker() {
    static QString name;
    return name;
}
}  // namespace

bool SetzeStandarddrucker(const QString& druckername) {
    const QStringList installiert = dialoge::aktiv().drucker();
    for (const QString& d : installiert) {
        // The first match wins and is kept in its installed spelling; no match leaves everything
        // as it was and still returns true.
        if (d.compare(druckername, Qt::CaseInsensitive) == 0) {
            programmStandarddrucker() = d;
            druck::setzeStandarddrucker(d);
            break;
        }
    }
    return true;
}

QString HoleStandarddrucker() {
    return programmStandarddrucker();
}

void VergissStandarddrucker() {
    programmStandarddrucker().clear();
    druck::setzeStandarddrucker(QString());
}

void SetzeTaskleistenEintrag(QWidget* fenster, bool zeigen) {
    if (fenster) {
        Qt::WindowFlags f = fenster->windowFlags();
        const Qt::WindowFlags art = f & Qt::WindowType_Mask;
        if (art != Qt::Widget) {  // child widgets have no taskbar button either way
            f &= ~Qt::WindowFlags(Qt::WindowType_Mask);
            // Hiding the entry makes the window a tool window; showing it makes a tool window a
            // plain window and keeps any other type.
            if (!zeigen)
                f |= Qt::Tool;  // tool windows have no taskbar button
            else
                f |= art == Qt::Tool ? Qt::WindowFlags(Qt::Window) : art;
        }
        // A window that has its entry already is left alone (no hiding and showing it again).
        if (f != fenster->windowFlags()) {
            const bool sichtbar = fenster->isVisible();
            // setWindowFlags hides a visible window, so it is shown again only when it was visible
            // before.
            fenster->hide();
            fenster->setWindowFlags(f);
            if (sichtbar) fenster->show();
        }
    }
    // Set even for a null window or unchanged flags.
    zustand().TaskleisteUmgestellt = Wahr;
}

void SetzeFensterTransparenz(QWidget* fenster, quint8 alpha) {
    if (fenster) fenster->setWindowOpacity(double(alpha) / 255.0);
}
