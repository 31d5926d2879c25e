/*
 * Makes unique numbers for imported rows by appending digits taken from the text form of a random
 * float. Zufallstext formats a float with at most seven significant digits and a decimal comma;
 * Zufallsanhang cuts that text into an appendix. Nummernvergabe keeps the used numbers as
 * case-folded keys from deutschertext::schluessel and draws again until the result is unused.
 */
#include "exchange/nummernvergabe.h"
#include "platform/deutschertext.h"

#include <QRandomGenerator>

#include <cmath>
#include <cstdlib>

QString Zufallstext(float zahl) {
    if (zahl == 0.0f) return QStringLiteral("0");
    const bool negativ = zahl < 0;
    // Seven significant digits: "d.dddddde±xx".
    const QString e = QString::number(std::fabs(double(zahl)), 'e', 6);
    QString ziffern = e.left(1) + e.mid(2, 6);
    const int exponent = e.mid(e.indexOf(u'e') + 1).toInt();
    while (ziffern.size() > 1 && ziffern.endsWith(u'0')) ziffern.chop(1);
    const int stellen = int(ziffern.size());
    QString t;
    // Plain notation is used when the exponent is at least 0 or at most seven decimals are needed.
    // 0.1234567 needs 7-1+1=7 decimals and gives "0,1234567"; 0.01234567 needs 8 and takes the
    // exponent form "1,234567E-02".
    if (exponent >= 0 || stellen - 1 - exponent <= 7) {
        if (exponent >= 0) {
            const QString ganz = ziffern.left(exponent + 1).leftJustified(exponent + 1, u'0');
            const QString rest = ziffern.mid(exponent + 1);
            t = rest.isEmpty() ? ganz : ganz + u',' + rest;
        } else {
            t = QStringLiteral("0,") + QString(-exponent - 1, u'0') + ziffern;
        }
    } else {
        t = ziffern.left(1) + u',' + ziffern.mid(1) + u'E' + (exponent < 0 ? u'-' : u'+') +
            QStringLiteral("%1").arg(std::abs(exponent), 2, 10, QLatin1Char('0'));
    }
    return negativ ? u'-' + t : t;
}

QString Zufallsanhang(float zahl) {
    QString t = Zufallstext(zahl);
    if (t.endsWith(QStringLiteral("-02"))) t.chop(3);
    // The first two characters are cut, so "0,1234567" gives "1234567".
    return t.mid(2);
}

Nummernvergabe::Nummernvergabe(std::function<float()> zufall) : zufall_(std::move(zufall)) {
    if (!zufall_) {
        zufall_ = [g = QRandomGenerator::securelySeeded()]() mutable {
            const float r = float(g.generateDouble());
            // This clamps the value below 1, because converting a double close to 1 to float can
            // round up to exactly 1.
            return r < 1.0f ? r : std::nextafter(1.0f, 0.0f);
        };
    }
}

void Nummernvergabe::belege(const QString& nummer) {
    vergeben_.insert(deutschertext::schluessel(nummer));
}

bool Nummernvergabe::istVergeben(const QString& nummer) const {
    return vergeben_.contains(deutschertext::schluessel(nummer));
}

QString Nummernvergabe::vergib(const QString& nummer) {
    QString ergebnis = nummer;
    QString schluessel = deutschertext::schluessel(nummer);
    // The loop runs only when the number is empty or already in use; otherwise the number is kept
    // unchanged.
    for (int versuch = 0; ergebnis.isEmpty() || vergeben_.contains(schluessel); ++versuch) {
        const float r = zufall_();
        zufallstext_ = Zufallstext(r);
        ergebnis = nummer + Zufallsanhang(r);
        // A generator that keeps repeating itself still ends: a counter makes the number unique.
        if (versuch >= 1000) ergebnis = nummer + QString::number(versuch);
        schluessel = deutschertext::schluessel(ergebnis);
    }
    vergeben_.insert(schluessel);
    return ergebnis;
}
