#include "core/datumzeit.h"

#include <cmath>

namespace {

const QDate& nullTag() {
    static const QDate d(1899, 12, 30);
    return d;
}

// Reads n decimal digits at pos; -1 when any is missing.
int ziffern(QStringView s, qsizetype pos, int n) {
    if (pos + n > s.size()) return -1;
    int v = 0;
    for (int i = 0; i < n; ++i) {
        const QChar c = s[pos + i];
        if (c < u'0' || c > u'9') return -1;
        v = v * 10 + (c.unicode() - u'0');
    }
    return v;
}

void zweistellig(QChar* p, int v) {
    p[0] = QChar(u'0' + v / 10);
    p[1] = QChar(u'0' + v % 10);
}

void vierstellig(QChar* p, int v) {
    p[0] = QChar(u'0' + (v / 1000) % 10);
    p[1] = QChar(u'0' + (v / 100) % 10);
    p[2] = QChar(u'0' + (v / 10) % 10);
    p[3] = QChar(u'0' + v % 10);
}

}  // namespace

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

DatumZeit DatumZeit::jetzt() { return aus(QDateTime::currentDateTime()); }

DatumZeit DatumZeit::heute() { return aus(QDate::currentDate()); }

namespace {
// Splits days into a day number and whole seconds of that day.
void zerlege(double tage, qint64& tag, int& sek) {
    tag = qint64(std::floor(tage));
    sek = int(std::llround((tage - double(tag)) * 86400.0));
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

QDateTime DatumZeit::alsQDateTime() const { return QDateTime(datum(), zeit()); }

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

QString DatumZeit::deutsch() const {
    const QTime t = zeit();
    if (t == QTime(0, 0)) return deutschDatum();
    return deutschDatum() + u' ' + t.toString(QStringLiteral("HH:mm:ss"));
}

DatumZeit DatumZeit::ausIso(QStringView s, bool* ok) {
    if (ok) *ok = false;
    s = s.trimmed();
    const int j = ziffern(s, 0, 4), m = ziffern(s, 5, 2), t = ziffern(s, 8, 2);
    if (j < 0 || m < 0 || t < 0 || s[4] != u'-' || s[7] != u'-') return {};
    const QDate d(j, m, t);
    if (!d.isValid()) return {};
    int hh = 0, mm = 0, ss = 0;
    if (s.size() > 10) {
        if (s[10] != u'T' && s[10] != u' ') return {};
        hh = ziffern(s, 11, 2);
        mm = ziffern(s, 14, 2);
        if (hh < 0 || mm < 0 || s[13] != u':' || hh > 23 || mm > 59) return {};
        if (s.size() > 16) {
            ss = ziffern(s, 17, 2);
            if (ss < 0 || s[16] != u':' || ss > 59) return {};
        }
    }
    if (ok) *ok = true;
    return aus(d, QTime(hh, mm, ss));
}

DatumZeit DatumZeit::ausDeutsch(QStringView s, bool* ok) {
    if (ok) *ok = false;
    s = s.trimmed();
    const QString text = s.toString();
    static const char* const formen[] = {"d.M.yyyy H:mm:ss", "d.M.yyyy H:mm", "d.M.yyyy"};
    for (const char* form : formen) {
        const QDateTime dt = QDateTime::fromString(text, QLatin1String(form));
        if (dt.isValid()) {
            if (ok) *ok = true;
            return aus(dt);
        }
    }
    return {};
}
