/*
 * Turns numbers into text and back: ZahlAusText reads a leading number with a decimal point (and
 * &H/&O integers), FormatZahl fills a format pattern with German separators, and ZahlAlsText and
 * ZahlAlsEingabe write a double with a decimal comma. Every written number starts from zerlege,
 * which fixes a value at 15 significant digits. runde then rounds those decimal digits half away
 * from zero, so a double's binary error does not show.
 */
#include "core/zahlen.h"

#include <QList>

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <string>
#include <vector>

#include "platform/zahltext.h"

namespace {

bool ziffer(QChar c) {
    return c >= u'0' && c <= u'9';
}

// Only a string that from_chars consumes whole and that gives a finite value counts; an exponent
// past the double range reads as nothing.
std::optional<double> lies(const std::string& c) {
    double d = 0.0;
    const auto r = std::from_chars(c.data(), c.data() + c.size(), d);
    if (r.ec != std::errc() || r.ptr != c.data() + c.size() || !std::isfinite(d)) return std::nullopt;
    return d;
}

// 15 significant digits of |wert| and the exponent of the first one.
void zerlege(double wert, std::string& m, int& e) {
    char puffer[48];
    const auto r =
        std::to_chars(puffer, puffer + sizeof puffer, std::fabs(wert), std::chars_format::scientific, 14);
    const std::string text(puffer, r.ptr);
    // The scientific text has the form d.dddddddddddddde±XX: the digit before the point and the 14
    // after it make m. 1234.5 gives m = 123450000000000 and e = 3.
    m = text.substr(0, 1) + text.substr(2, 14);
    e = std::atoi(text.c_str() + text.find('e') + 1);
}

// |wert| rounded half away from zero to `stellen` decimals, as integer digits (no leading zeros, "" for 0)
// and exactly `stellen` fraction digits.
void runde(double wert, int stellen, std::string& ganz, std::string& bruch) {
    std::string m;
    int e = 0;
    zerlege(wert, m, e);
    std::string s;  // digits of |wert| * 10^stellen
    // behalten is how many digits |wert| * 10^stellen has before its point: 1234.5 with two
    // decimals gives 3 + 1 + 2 = 6, so s = 123450 and no digit is rounded away.
    const int behalten = e + 1 + stellen;
    if (wert == 0.0 || behalten < 0) {
        s = "0";
    } else if (behalten >= 15) {
        s = m + std::string(size_t(behalten - 15), '0');
    } else {
        // With behalten 0 the value is below one unit of the last decimal and only m's first digit
        // decides: 0.005 with two decimals starts with 5 and becomes s = 1, that is 0,01.
        s = behalten == 0 ? "0" : m.substr(0, size_t(behalten));
        // Rounding works on the 15-digit decimal form, not the binary value: 9.995 has m =
        // 999500…, so with two decimals 999 carries through its nines to 1000, that is 10,00.
        if (m[size_t(behalten)] >= '5') {
            int i = int(s.size()) - 1;
            while (i >= 0 && s[size_t(i)] == '9') s[size_t(i--)] = '0';
            if (i < 0)
                s.insert(s.begin(), '1');
            else
                ++s[size_t(i)];
        }
    }
    if (s.size() < size_t(stellen) + 1) s.insert(0, size_t(stellen) + 1 - s.size(), '0');
    ganz = s.substr(0, s.size() - size_t(stellen));
    bruch = s.substr(s.size() - size_t(stellen));
    const size_t erste = ganz.find_first_not_of('0');
    ganz = erste == std::string::npos ? std::string() : ganz.substr(erste);
}

struct Zeichen {
    enum Art { Literal, Null, Raute, Punkt, Komma } art;
    QString text;
};

// A quoted text (running to the end if its closing quote is missing) and a backslash-escaped
// character are literal. 0 and # are digit places. Only the first point is the decimal point, and
// later ones are literal. Every comma is a grouping mark.
std::vector<Zeichen> zerlegeMuster(QStringView muster) {
    std::vector<Zeichen> z;
    bool punktGesehen = false;
    for (qsizetype i = 0; i < muster.size(); ++i) {
        const QChar c = muster[i];
        if (c == u'"') {
            const qsizetype ende = muster.indexOf(u'"', i + 1);
            const qsizetype bis = ende < 0 ? muster.size() : ende;
            z.push_back({Zeichen::Literal, muster.sliced(i + 1, bis - i - 1).toString()});
            i = bis;
        } else if (c == u'\\' && i + 1 < muster.size()) {
            z.push_back({Zeichen::Literal, QString(muster[++i])});
        } else if (c == u'0') {
            z.push_back({Zeichen::Null, {}});
        } else if (c == u'#') {
            z.push_back({Zeichen::Raute, {}});
        } else if (c == u'.' && !punktGesehen) {
            punktGesehen = true;
            z.push_back({Zeichen::Punkt, {}});
        } else if (c == u',') {
            z.push_back({Zeichen::Komma, {}});
        } else {
            z.push_back({Zeichen::Literal, QString(c)});
        }
    }
    return z;
}

// The pattern's point and comma stand for the decimal and grouping marks, and the text gets the
// German ones: "#,##0.00" with 1234.5 gives 1.234,50.
QString formatiereAbschnitt(double betrag, QStringView muster, bool minus) {
    const std::vector<Zeichen> z = zerlegeMuster(muster);
    size_t punkt = z.size();
    for (size_t i = 0; i < z.size(); ++i)
        if (z[i].art == Zeichen::Punkt) punkt = i;
    bool gruppieren = false;
    bool platzGesehen = false;
    bool nullGesehen = false;
    int mindestens = 0;  // integer placeholders from the leftmost "0" on
    int dezimalen = 0;
    for (size_t i = 0; i < z.size(); ++i) {
        const bool platz = z[i].art == Zeichen::Null || z[i].art == Zeichen::Raute;
        if (i < punkt) {
            if (platz) {
                platzGesehen = true;
                if (z[i].art == Zeichen::Null) nullGesehen = true;
                if (nullGesehen) ++mindestens;
            } else if (z[i].art == Zeichen::Komma && platzGesehen) {
                gruppieren = true;
            }
        } else if (i > punkt && platz) {
            ++dezimalen;
        }
    }

    std::string ganz, bruch;
    runde(betrag, dezimalen, ganz, bruch);
    const bool null = ganz.empty() && bruch.find_first_not_of('0') == std::string::npos;

    QString ganzText = QString::fromLatin1(ganz);
    if (ganzText.size() < mindestens) ganzText.prepend(QString(mindestens - ganzText.size(), u'0'));
    if (gruppieren)
        for (qsizetype p = ganzText.size() - 3; p > 0; p -= 3) ganzText.insert(p, u'.');

    // Fraction digits behind "#" at the right end are left out when they are zeros.
    std::vector<bool> zeigen(size_t(dezimalen), true);
    {
        int stelle = dezimalen - 1;
        // Walks the fraction places from the right, passing over literals and commas: a # on a
        // zero digit is hidden, and a 0 place or a nonzero digit ends the walk. "0.##" with 1.5
        // gives 1,5.
        for (size_t i = z.size(); punkt < z.size() && i-- > punkt + 1;) {
            if (z[i].art == Zeichen::Literal || z[i].art == Zeichen::Komma) continue;
            if (z[i].art == Zeichen::Raute && bruch[size_t(stelle)] == '0') {
                zeigen[size_t(stelle--)] = false;
                continue;
            }
            break;
        }
    }

    QString aus;
    // A value that rounds to zero gets no minus: -0.004 with "0.00" gives 0,00.
    if (minus && !null) aus += u'-';
    bool ganzGeschrieben = false;
    int stelle = 0;
    for (size_t i = 0; i < z.size(); ++i) {
        const Zeichen& t = z[i];
        const bool platz = t.art == Zeichen::Null || t.art == Zeichen::Raute;
        if (i < punkt) {
            if (platz && !ganzGeschrieben) {
                aus += ganzText;
                ganzGeschrieben = true;
            } else if (t.art == Zeichen::Literal || (t.art == Zeichen::Komma && !platzGesehen)) {
                aus += t.art == Zeichen::Literal ? t.text : QStringLiteral(",");
            }
        } else if (i == punkt) {
            if (!ganzGeschrieben) {
                aus += ganzText;
                ganzGeschrieben = true;
            }
            aus += u',';
        } else if (platz) {
            if (zeigen[size_t(stelle)]) aus += QChar(u'0' + (bruch[size_t(stelle)] - '0'));
            ++stelle;
        } else {
            aus += t.art == Zeichen::Literal ? t.text : QStringLiteral(",");
        }
    }
    return aus;
}

QList<QStringView> abschnitte(QStringView muster) {
    QList<QStringView> teile;
    qsizetype anfang = 0;
    bool zitat = false;
    for (qsizetype i = 0; i < muster.size(); ++i) {
        const QChar c = muster[i];
        if (c == u'"') {
            zitat = !zitat;
        } else if (!zitat && c == u'\\') {
            ++i;
        } else if (!zitat && c == u';') {
            teile << muster.sliced(anfang, i - anfang);
            anfang = i + 1;
        }
    }
    teile << muster.sliced(anfang);
    return teile;
}

}  // namespace

// std::nearbyint follows the current rounding mode, ties to even by default (2.5 gives 2). A
// result outside -32768..32767, or NaN, which fails both comparisons, gives 0.
qint16 Gerundet16(double zahl) {
    const double d = std::nearbyint(zahl);
    if (!(d >= std::numeric_limits<qint16>::min() && d <= std::numeric_limits<qint16>::max())) return 0;
    return qint16(d);
}

qint16 FuehrendeZahl16(QStringView text) {
    return Gerundet16(ZahlAusText(text));
}

double ZahlAusText(QStringView text) {
    auto leer = [](QChar c) { return c == u' ' || c == u'\t' || c == u'\n' || c == u'\r'; };
    // Strip the blanks first: they may stand anywhere.
    QString t;
    t.reserve(text.size());
    for (QChar c : text)
        if (!leer(c)) t += c;

    // &H and &O read a hex or octal integer up to the first digit foreign to the base, and more
    // than 32 bits gives 0. Up to 0xFFFF the digits are a signed 16-bit number, so &HFFFF is -1
    // while &H10000 is 65536; above that, they are a signed 32-bit one.
    if (t.size() >= 2 && t[0] == u'&') {
        const QChar art = t[1].toUpper();
        const int basis = art == u'H' ? 16 : art == u'O' ? 8 : 0;
        if (basis != 0) {
            quint64 v = 0;
            for (qsizetype i = 2; i < t.size(); ++i) {
                const char16_t k = t[i].toLower().unicode();
                int wertZiffer = -1;
                if (k >= u'0' && k <= u'9')
                    wertZiffer = k - u'0';
                else if (k >= u'a' && k <= u'f')
                    wertZiffer = 10 + (k - u'a');
                if (wertZiffer < 0 || wertZiffer >= basis) break;
                v = v * quint64(basis) + quint64(wertZiffer);
                if (v > 0xFFFFFFFFull) return 0.0;
            }
            if (v <= 0xFFFF) return double(qint16(quint16(v)));
            return double(qint32(quint32(v)));
        }
    }

    // Otherwise a decimal number with a point is read: optional sign, digits, optional point and
    // digits, at least one digit in all. The rest is ignored, so 12.5kg reads 12.5 and a text
    // without digits reads 0.
    std::string c;
    qsizetype i = 0;
    if (i < t.size() && (t[i] == u'-' || t[i] == u'+')) c += char(t[i++].unicode());
    bool ziffern = false;
    while (i < t.size() && ziffer(t[i])) {
        c += char(t[i++].unicode());
        ziffern = true;
    }
    if (i < t.size() && t[i] == u'.') {
        c += '.';
        ++i;
        while (i < t.size() && ziffer(t[i])) {
            c += char(t[i++].unicode());
            ziffern = true;
        }
    }
    if (!ziffern) return 0.0;
    if (i < t.size() && (t[i].toUpper() == u'E' || t[i].toUpper() == u'D')) {
        qsizetype j = i + 1;
        std::string exp = "e";
        if (j < t.size() && (t[j] == u'-' || t[j] == u'+')) exp += char(t[j++].unicode());
        bool expZiffern = false;
        while (j < t.size() && ziffer(t[j])) {
            exp += char(t[j++].unicode());
            expZiffern = true;
        }
        if (expZiffern) c += exp;
    }
    if (c[0] == '+') c.erase(0, 1);
    return lies(c).value_or(0.0);
}

std::optional<double> DeutscheZahl(QStringView text) {
    return zahltext::Deutsch(text);
}

QString FormatZahl(double wert, QStringView muster) {
    if (muster.isEmpty() || !std::isfinite(wert)) return ZahlAlsText(wert);
    const QList<QStringView> teile = abschnitte(muster);
    // A second section formats a negative value without the minus, which that section must supply,
    // and a third formats exactly 0.0. An empty section falls back to the first, which adds the
    // minus itself.
    if (wert == 0.0 && teile.size() >= 3 && !teile[2].isEmpty())
        return formatiereAbschnitt(0.0, teile[2], false);
    if (wert < 0.0 && teile.size() >= 2 && !teile[1].isEmpty())
        return formatiereAbschnitt(-wert, teile[1], false);
    return formatiereAbschnitt(std::fabs(wert), teile[0], wert < 0.0);
}

QString VbStr(qint32 wert) {
    return wert < 0 ? QString::number(wert) : QStringLiteral(" ") + QString::number(wert);
}

double FuehrendeDeutscheZahl(QStringView text) {
    const QStringView t = text.trimmed();
    qsizetype i = 0;
    if (i < t.size() && (t[i] == u'-' || t[i] == u'+')) ++i;
    while (i < t.size() && (ziffer(t[i]) || t[i] == u'.' || t[i] == u',')) ++i;
    return DeutscheZahl(t.first(i)).value_or(0.0);
}

QString MitDezimalkomma(const QString& text) {
    // The comma form is returned only when the original reads as a German number and the comma
    // form reads as the same one; otherwise the text stays as given.
    if (!text.contains(u'.')) return text;
    QString komma = text;
    komma.replace(u'.', u',');
    const std::optional<double> z = DeutscheZahl(text);
    return z && DeutscheZahl(komma) == z ? komma : text;
}

bool KannZahlWerden(QStringView text) {
    const QString t = text.trimmed().toString();
    // Otherwise the text counts when it reads as a German number as it is, or with up to three
    // digits added, or with digits and a comma and one more digit added.
    if (t.isEmpty()) return true;
    // A group of thousands wants at most three more digits, the decimals one.
    for (const char16_t* rest : {u"", u"0", u"00", u"000", u",0", u"0,0", u"00,0", u"000,0"})
        if (DeutscheZahl(t + QString::fromUtf16(rest))) return true;
    return false;
}

QString KeineGueltigeZahl(const QString& feld, const QString& text) {
    return QStringLiteral("Im Feld „%1“ steht keine gültige Zahl: „%2“.").arg(feld, text);
}

namespace {

QString zahlAlsText(double wert, bool exponent) {
    if (std::isnan(wert)) return QStringLiteral("NaN");
    if (std::isinf(wert)) return wert < 0 ? QStringLiteral("-Inf") : QStringLiteral("Inf");
    if (wert == 0.0) return QStringLiteral("0");
    std::string m;
    int e = 0;
    zerlege(wert, m, e);
    const size_t letzte = m.find_last_not_of('0');
    m.erase(letzte + 1);
    QString aus = wert < 0 ? QStringLiteral("-") : QString();
    // Magnitudes below 10^-4 or from 10^15 on take the exponent form, with at least two exponent
    // digits: 1.5e-7 gives 1,5E-07 and 1e20 gives 1E+20.
    if (exponent && (e < -4 || e >= 15)) {
        aus += QChar(u'0' + (m[0] - '0'));
        if (m.size() > 1) aus += u',' + QString::fromLatin1(m.substr(1));
        aus += QStringLiteral("E") + (e < 0 ? u'-' : u'+') +
               QStringLiteral("%1").arg(std::abs(e), 2, 10, QChar(u'0'));
        return aus;
    }
    if (e < 0) {
        // Below 1, -e - 1 zeros follow the comma: 0.00012 has e = -4 and gives 0,00012.
        aus += QStringLiteral("0,") + QString(-e - 1, u'0') + QString::fromLatin1(m);
        return aus;
    }
    const size_t ganz = size_t(e) + 1;
    // When m has no more digits than the integer part, zeros fill it up (1e20 without exponent is
    // 1 with twenty zeros); otherwise the comma goes after e + 1 digits, so 1234.5 gives 1234,5.
    if (m.size() <= ganz) return aus + QString::fromLatin1(m) + QString(qsizetype(ganz - m.size()), u'0');
    return aus + QString::fromLatin1(m.substr(0, ganz)) + u',' + QString::fromLatin1(m.substr(ganz));
}

}  // namespace

QString ZahlAlsText(double wert) {
    return zahlAlsText(wert, true);
}

QString ZahlAlsEingabe(double wert) {
    return zahlAlsText(wert, false);
}
