/*
 * Converts between a date-time held as a count of days from 30.12.1899 (whole part the day,
 * fraction the time of day) and Qt dates, ISO text and German text. It also holds the program's
 * one replaceable clock and a per-thread action state. Each Handlung raises the thread's depth and
 * the last one to end clears the stored time. While the depth is above zero, jetzt() reads the
 * clock at its first call and returns that same value until the outermost Handlung ends.
 */
#include "core/datumzeit.h"

#include <cmath>
#include <optional>
#include <utility>

#include "platform/isozeit.h"

namespace {

const QDate& nullTag() {
    // Day number 0; every day number below is counted from here.
    static const QDate d(1899, 12, 30);
    return d;
}

void zweistellig(QChar* p, int v) {
    p[0] = QChar(u'0' + v / 10);
    p[1] = QChar(u'0' + v % 10);
}

// Writes only the last four decimal digits of v.
void vierstellig(QChar* p, int v) {
    p[0] = QChar(u'0' + (v / 1000) % 10);
    p[1] = QChar(u'0' + (v / 100) % 10);
    p[2] = QChar(u'0' + (v / 10) % 10);
    p[3] = QChar(u'0' + v % 10);
}

}  // namespace

// An invalid date gives the zero value and an invalid time counts as midnight; milliseconds are
// dropped. Example: 1.1.1900 12:00 is 2 days and 43200 seconds, so 2.5.
DatumZeit DatumZeit::aus(const QDate& d, const QTime& t) {
    if (!d.isValid()) return {};
    const qint64 tag = nullTag().daysTo(d);
    const int sek = t.isValid() ? t.msecsSinceStartOfDay() / 1000 : 0;
    return DatumZeit(double(tag) + sek / 86400.0);
}

DatumZeit DatumZeit::aus(const QDateTime& dt) {
    if (!dt.isValid()) return {};
    return aus(dt.date(), dt.time());
}

namespace {

Uhr& uhr() {
    static Uhr u;
    return u;
}

}  // namespace

// An empty clock makes liesUhr fall back to QDateTime::currentDateTime.
Uhr SetzeUhr(Uhr neu) {
    return std::exchange(uhr(), std::move(neu));
}

namespace {

// The running action of this thread: how many Handlungen are open, and the time read in it.
struct Handlungsstand {
    int tiefe = 0;
    std::optional<DatumZeit> zeit;
};

Handlungsstand& handlung() {
    thread_local Handlungsstand h;
    return h;
}

DatumZeit liesUhr() {
    return DatumZeit::aus(uhr() ? uhr()() : QDateTime::currentDateTime());
}

}  // namespace

Handlung::Handlung() {
    ++handlung().tiefe;
}

// Keeps a time the enclosing action already holds; a null time leaves the first jetzt() to read
// the clock.
Handlung::Handlung(const DatumZeit& zeit) : Handlung() {
    Handlungsstand& h = handlung();
    if (!h.zeit && !zeit.istNull()) h.zeit = zeit;
}

Handlung::~Handlung() {
    Handlungsstand& h = handlung();
    // Only the outermost action clears the time, so the next action reads the clock afresh.
    if (--h.tiefe == 0) h.zeit.reset();
}

DatumZeit DatumZeit::jetzt() {
    Handlungsstand& h = handlung();
    // Outside any action every call reads the clock.
    if (h.tiefe == 0) return liesUhr();
    if (!h.zeit) h.zeit = liesUhr();
    return *h.zeit;
}

DatumZeit DatumZeit::heute() {
    return aus(jetzt().datum());
}

namespace {
// Splits days into a day number and whole seconds of that day.
void zerlege(double tage, qint64& tag, int& sek) {
    // floor rather than truncation puts a value before the zero date on the earlier day with
    // positive seconds: -0.25 gives day -1 and 64800 seconds.
    tag = qint64(std::floor(tage));
    sek = int(std::llround((tage - double(tag)) * 86400.0));
    // Rounding a fraction just below 1 can give 86400 seconds, which belongs to the next day at
    // 00:00:00.
    if (sek >= 86400) {
        ++tag;
        sek -= 86400;
    }
}
}  // namespace

QDate DatumZeit::datum() const {
    qint64 tag;
    int sek;
    zerlege(tage_, tag, sek);
    return nullTag().addDays(tag);
}

QTime DatumZeit::zeit() const {
    qint64 tag;
    int sek;
    zerlege(tage_, tag, sek);
    return QTime(sek / 3600, (sek / 60) % 60, sek % 60);
}

QDateTime DatumZeit::alsQDateTime() const {
    return QDateTime(datum(), zeit());
}

QString DatumZeit::iso() const {
    qint64 tag;
    int sek;
    zerlege(tage_, tag, sek);
    const QDate d = nullTag().addDays(tag);
    QString s(19, Qt::Uninitialized);
    QChar* p = s.data();
    vierstellig(p, d.year());
    p[4] = u'-';
    zweistellig(p + 5, d.month());
    p[7] = u'-';
    zweistellig(p + 8, d.day());
    p[10] = u'T';
    zweistellig(p + 11, sek / 3600);
    p[13] = u':';
    zweistellig(p + 14, (sek / 60) % 60);
    p[16] = u':';
    zweistellig(p + 17, sek % 60);
    return s;
}

QString DatumZeit::deutschDatum() const {
    const QDate d = datum();
    QString s(10, Qt::Uninitialized);
    QChar* p = s.data();
    zweistellig(p, d.day());
    p[2] = u'.';
    zweistellig(p + 3, d.month());
    p[5] = u'.';
    vierstellig(p + 6, d.year());
    return s;
}

QString DatumZeit::deutschLang() const {
    return deutschDatum() + u' ' + zeit().toString(QStringLiteral("HH:mm:ss"));
}

QString Datumstext(const DatumZeit& d) {
    return d.istNull() ? QString() : d.deutschDatum();
}

QString Zeitpunkttext(const DatumZeit& d) {
    return d.istNull() ? QString() : d.deutsch();
}

QString DatumZeit::deutsch() const {
    const QTime t = zeit();
    // A time of exactly midnight is shown as the bare date.
    if (t == QTime(0, 0)) return deutschDatum();
    return deutschDatum() + u' ' + t.toString(QStringLiteral("HH:mm:ss"));
}

namespace {

// Days from 1970-01-01 of a civil date (proleptic Gregorian).
constexpr qint64 tageSeit1970(int j, int m, int t) {
    // The year is counted from March, so a leap day falls at its end; the result for 1970-01-01
    // traces to 719468 - 719468 = 0.
    j -= m <= 2;
    // Rounds down for negative years so that each 400-year era has 146097 days.
    const qint64 aera = (j >= 0 ? j : j - 399) / 400;
    const int jde = int(j - aera * 400);
    const int tdj = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + t - 1;
    const int tde = jde * 365 + jde / 4 - jde / 100 + tdj;
    return aera * 146097 + tde - 719468;
}

constexpr int tageImMonat(int j, int m) {
    constexpr int tage[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (m == 2 && ((j % 4 == 0 && j % 100 != 0) || j % 400 == 0)) return 29;
    return tage[m - 1];
}

DatumZeit ausZeitpunkt(const std::optional<isozeit::Zeitpunkt>& z, bool* ok) {
    if (!z) return {};
    if (ok) *ok = true;
    // The day of the zero date is computed at compile time; subtracting it turns days since 1970
    // into this type's day number.
    constexpr qint64 nullTag1970 = tageSeit1970(1899, 12, 30);
    return DatumZeit(double(tageSeit1970(z->jahr, z->monat, z->tag) - nullTag1970) +
                     (z->stunde * 3600 + z->minute * 60 + z->sekunde) / 86400.0);
}

template <typename Zeichen>
DatumZeit isoLesen(const Zeichen* s, qsizetype n, bool* ok) {
    // Set false first so every early return reports failure.
    if (ok) *ok = false;
    while (n > 0 && (s[0] == ' ')) ++s, --n;
    while (n > 0 && (s[n - 1] == ' ')) --n;
    auto zahl = [&](qsizetype pos, int stellen) {
        // -1 for a field past the end or containing a non-digit, which fails every range check
        // below.
        if (pos + stellen > n) return -1;
        int v = 0;
        for (int i = 0; i < stellen; ++i) {
            const auto c = s[pos + i];
            if (c < '0' || c > '9') return -1;
            v = v * 10 + int(c - '0');
        }
        return v;
    };
    const int j = zahl(0, 4), m = zahl(5, 2), t = zahl(8, 2);
    // t is checked before s[4] and s[7] are read; a valid t proves the text has at least 10
    // characters.
    if (j < 1 || m < 1 || m > 12 || t < 1 || s[4] != '-' || s[7] != '-' || t > tageImMonat(j, m)) return {};
    int hh = 0, mm = 0, ss = 0;
    // The time part is optional; "HH:mm" without seconds is accepted with the seconds set to 0.
    if (n > 10) {
        if (s[10] != 'T' && s[10] != ' ') return {};
        hh = zahl(11, 2);
        mm = zahl(14, 2);
        if (hh < 0 || mm < 0 || n < 16 || s[13] != ':' || hh > 23 || mm > 59) return {};
        if (n > 16) {
            ss = zahl(17, 2);
            // A fraction of a second or a zone, as other programs write them: the one reading of such text.
            if (ss < 0 || s[16] != ':' || n > 19) return ausZeitpunkt(isozeit::Lies(s, n), ok);
            if (ss > 59) return {};
        }
    }
    if (ok) *ok = true;
    constexpr qint64 nullTag1970 = tageSeit1970(1899, 12, 30);
    return DatumZeit(double(tageSeit1970(j, m, t) - nullTag1970) + (hh * 3600 + mm * 60 + ss) / 86400.0);
}

}  // namespace

DatumZeit DatumZeit::ausIso(QStringView s, bool* ok) {
    return isoLesen(s.utf16(), s.size(), ok);
}

DatumZeit DatumZeit::ausIso(const char* utf8, qsizetype laenge, bool* ok) {
    return isoLesen(utf8, laenge, ok);
}

DatumZeit DatumZeit::ausDeutsch(QStringView s, bool* ok) {
    if (ok) *ok = false;
    // Only this overload trims blanks; the UTF-8 one passes its bytes unchanged.
    s = s.trimmed();
    return ausZeitpunkt(isozeit::LiesDeutsch(s.utf16(), s.size()), ok);
}

DatumZeit DatumZeit::ausDeutsch(const char* utf8, qsizetype laenge, bool* ok) {
    if (ok) *ok = false;
    return ausZeitpunkt(isozeit::LiesDeutsch(utf8, laenge), ok);
}

QString Monatsname(int monat) {
    // January is named "Jänner", as on an Austrian system.
    static const char16_t* const namen[] = {u"Jänner",    u"Februar", u"März",     u"April",
                                            u"Mai",       u"Juni",    u"Juli",     u"August",
                                            u"September", u"Oktober", u"November", u"Dezember"};
    if (monat < 1 || monat > 12) return {};
    return QString::fromUtf16(namen[monat - 1]);
}

QString DatumLang(const QDate& datum) {
    if (!datum.isValid()) return {};
    // The day is padded to two digits and the year to four.
    return QStringLiteral("%1. %2 %3")
        .arg(datum.day(), 2, 10, QLatin1Char('0'))
        .arg(Monatsname(datum.month()))
        .arg(datum.year(), 4, 10, QLatin1Char('0'));
}

QString MonatLang(const QDate& datum) {
    if (!datum.isValid()) return {};
    return Monatsname(datum.month()) + QStringLiteral(" %1").arg(datum.year(), 4, 10, QLatin1Char('0'));
}
