/*
 * Checks and adjusts a code text, encodes it with zint and copies zint's linked lists of
 * rectangles, hexagons, circles and strings into the plain drawing structs. erzeuge picks the
 * symbology and input mode before encoding. zeichne scales a drawing into a rectangle with
 * QPainter, and alsBild sizes a white image from the drawing and a margin and hands it to zeichne.
 */
#include "platform/barcode.h"

#include <QFont>
#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>

#include <zint.h>

#include <cmath>
#include <cstring>
#include <memory>

namespace barcode {
namespace {

// Lets Symbol free the zint structure with ZBarcode_Delete on every return from erzeuge, the early
// error returns included.
struct SymbolLoescher {
    void operator()(zint_symbol* s) const { ZBarcode_Delete(s); }
};
using Symbol = std::unique_ptr<zint_symbol, SymbolLoescher>;

// EAN-13 and EAN-8 share BARCODE_EANX, which tells them apart by digit count; the return after the
// switch covers values outside the enumeration.
int zintArt(Art art) {
    switch (art) {
        case Art::Code128:
            return BARCODE_CODE128;
        case Art::EAN13:
        case Art::EAN8:
            return BARCODE_EANX;
        case Art::Codabar:
            return BARCODE_CODABAR;
        case Art::Code93:
        case Art::Code93Erweitert:
            return BARCODE_CODE93;  // zint's Code 93 covers full ASCII through its shift characters
        case Art::Code11:
            return BARCODE_CODE11;
        case Art::Code39:
            return BARCODE_CODE39;
        case Art::QRCode:
            return BARCODE_QRCODE;
    }
    return BARCODE_CODE128;
}

bool istCodabarRand(QChar c) {
    const char16_t u = c.toUpper().unicode();
    return u >= u'A' && u <= u'D';
}

bool nurZiffern(const QString& t) {
    for (QChar c : t)
        if (c < u'0' || c > u'9') return false;
    return true;
}

// The EAN check digit of the digits before it: weights 3 and 1 alternating from the right.
QChar pruefziffer(const QString& ziffern) {
    // Example for 400638133393: from the right the digits 3,9,3,3,3,1,8,3,6,0,0,4 are weighted
    // 3,1,3,1…, so summe = 9+9+9+3+9+1+24+3+18+0+0+4 = 89, and (10 − 89 % 10) % 10 gives 1; the
    // outer % 10 turns a sum ending in 0 into check digit 0 rather than 10.
    int summe = 0;
    for (qsizetype i = 0; i < ziffern.size(); ++i) {
        const int ziffer = ziffern[ziffern.size() - 1 - i].unicode() - u'0';
        summe += i % 2 == 0 ? 3 * ziffer : ziffer;
    }
    return QChar(u'0' + (10 - summe % 10) % 10);
}

QString fehlertext(int rc, const zint_symbol& s) {
    QString t = QString::fromUtf8(s.errtxt).trimmed();
    if (t.isEmpty()) t = QStringLiteral("Fehler %1").arg(rc);
    return t;
}

}  // namespace

std::optional<Art> artAusTypnummer(int typ) {
    switch (typ) {
        case 1:
            return Art::EAN13;
        case 2:
            return Art::EAN8;
        case 5:
            return Art::Codabar;
        case 21:
            return Art::Code93;
        case 26:
            return Art::Code128;
        case 31:
            return Art::Code93Erweitert;
        case 39:
            return Art::Code11;
        default:
            return std::nullopt;
    }
}

Ergebnis erzeuge(Art art, const QString& code, const Optionen& optionen) {
    Ergebnis e;
    // An empty code is refused before text.front() and text.back() below, which need at least one
    // character.
    if (code.isEmpty()) {
        e.fehler = QStringLiteral("Kein Code angegeben");
        return e;
    }
    QString text = code;
    // Ends that are already A–D in either case are kept; a single character is always wrapped, so
    // "B" becomes "ABA", because start and stop need two characters.
    if (art == Art::Codabar &&
        !(istCodabarRand(text.front()) && text.size() > 1 && istCodabarRand(text.back())))
        text = QLatin1Char('A') + text + QLatin1Char('A');
    // The add-on is joined with '+'; the digit checks below look only at the part before the first
    // '+', and the add-on digits are left to zint.
    if ((art == Art::EAN13 || art == Art::EAN8) && !optionen.zusatz.isEmpty())
        text += QLatin1Char('+') + optionen.zusatz;
    bool mitPruefziffer = false;
    if (art == Art::EAN13 || art == Art::EAN8) {
        const qsizetype plus = text.indexOf(QLatin1Char('+'));
        const QString ziffern = plus < 0 ? text : text.left(plus);
        const qsizetype ohne = art == Art::EAN13 ? 12 : 7;
        // For EAN-13, 12 digits pass and 13 pass only with the correct last digit; 11 or 14
        // digits, or any non-digit before '+', are refused.
        if ((ziffern.size() != ohne && ziffern.size() != ohne + 1) || !nurZiffern(ziffern)) {
            e.fehler = art == Art::EAN13 ? QStringLiteral("EAN-13 braucht 12 oder 13 Ziffern")
                                         : QStringLiteral("EAN-8 braucht 7 oder 8 Ziffern");
            return e;
        }
        mitPruefziffer = ziffern.size() == ohne + 1;
        if (mitPruefziffer) {
            const QChar richtig = pruefziffer(ziffern.left(ohne));
            if (ziffern.back() != richtig) {
                e.fehler =
                    QStringLiteral("Prüfziffer %1 falsch, richtig wäre %2").arg(ziffern.back(), richtig);
                return e;
            }
        }
    }

    Symbol s(ZBarcode_Create());
    if (!s) {
        e.fehler = QStringLiteral("Kein Speicher für den Barcode");
        return e;
    }
    // zint takes the kind of an EAN from its length: 8 and 13 digits only as digits with their check digit
    // (else 8 digits would become an EAN-13 with leading zeros).
    s->symbology = mitPruefziffer ? BARCODE_EANX_CHK : zintArt(art);
    s->show_hrt = optionen.klartext ? 1 : 0;
    s->scale = 1.0f;
    QByteArray daten;
    if (art == Art::QRCode) {
        s->option_1 = static_cast<int>(optionen.fehlerkorrektur);
        if (optionen.ruhezone) s->output_options |= BARCODE_QUIET_ZONES;
        bool nurAscii = true;
        for (QChar c : text)
            if (c.unicode() > 0x7F) nurAscii = false;
        // Both branches hand zint raw bytes in DATA_MODE; only the UTF-8 branch marks them with
        // ECI 26, and only when a character lies beyond ASCII, so plain ASCII codes carry no ECI.
        if (optionen.zeichensatz == Zeichensatz::Latin1) {
            s->input_mode = DATA_MODE;
            daten = text.toLatin1();  // characters beyond ISO 8859-1 become "?"
        } else {
            s->input_mode = DATA_MODE;
            daten = text.toUtf8();
            if (!nurAscii) s->eci = 26;
        }
    } else if (art == Art::EAN13 || art == Art::EAN8) {
        s->input_mode = DATA_MODE;
        daten = text.toLatin1();
    } else {
        // Other 1D codes get UTF-8 in UNICODE_MODE; a character the symbology cannot hold comes
        // back as an error code, which is handled below.
        s->input_mode = UNICODE_MODE;
        daten = text.toUtf8();
    }
    const int rc =
        ZBarcode_Encode_and_Buffer_Vector(s.get(), reinterpret_cast<const unsigned char*>(daten.constData()),
                                          static_cast<int>(daten.size()), 0);
    // Return codes below ZINT_ERROR are warnings and still give a drawing; an error or a missing
    // vector ends with zint's message.
    if (rc >= ZINT_ERROR || !s->vector) {
        e.fehler = fehlertext(rc, *s);
        return e;
    }
    Vektorbild& b = e.bild;
    b.breite = s->vector->width;
    b.hoehe = s->vector->height;
    b.quadratisch = art == Art::QRCode;
    for (const zint_vector_rect* r = s->vector->rectangles; r; r = r->next) {
        if (r->colour == 8) continue;  // white: background
        b.balken.push_back({r->x, r->y, r->width, r->height});
    }
    for (const zint_vector_hexagon* h = s->vector->hexagons; h; h = h->next)
        b.sechsecke.push_back({h->x, h->y, h->diameter, h->rotation});
    // A circle whose colour is 0 is drawn in the foreground; any other colour marks it as a
    // background circle.
    for (const zint_vector_circle* k = s->vector->circles; k; k = k->next)
        b.kreise.push_back({k->x, k->y, k->diameter, k->width, k->colour != 0});
    for (const zint_vector_string* t = s->vector->strings; t; t = t->next) {
        Beschriftung z;
        z.x = t->x;
        z.y = t->y;
        z.groesse = t->fsize;
        z.breite = t->width;
        z.ausrichtung = t->halign;
        z.text =
            QString::fromUtf8(reinterpret_cast<const char*>(t->text),
                              static_cast<qsizetype>(std::strlen(reinterpret_cast<const char*>(t->text))));
        b.texte.push_back(std::move(z));
    }
    return e;
}

void zeichne(QPainter& p, const Vektorbild& bild, const QRectF& ziel, const QColor& farbe,
             const QString& schrift) {
    // An empty drawing or target draws nothing, which also keeps the divisions below away from
    // zero.
    if (bild.breite <= 0 || bild.hoehe <= 0 || ziel.width() <= 0 || ziel.height() <= 0) return;
    double sx = ziel.width() / bild.breite;
    double sy = ziel.height() / bild.hoehe;
    QPointF ursprung = ziel.topLeft();
    // Example: a 21×21 symbol in a 100×50 rectangle gets min(100/21, 50/21) ≈ 2.38 on both axes,
    // about 50×50, and is moved right by (100 − 50)/2 = 25 to sit centred; 1D codes keep separate
    // scales and are stretched.
    if (bild.quadratisch) {
        const double s = std::min(sx, sy);
        sx = sy = s;
        ursprung += QPointF((ziel.width() - bild.breite * s) / 2, (ziel.height() - bild.hoehe * s) / 2);
    }
    p.save();
    p.setPen(Qt::NoPen);
    p.setBrush(farbe);
    const auto punkt = [&](double x, double y) {
        return QPointF(ursprung.x() + x * sx, ursprung.y() + y * sy);
    };
    if (!bild.balken.empty()) {
        // One path for all bars: one fill operation in the output, no hairline gaps between modules.
        QPainterPath pfad;
        pfad.setFillRule(Qt::WindingFill);
        for (const Balken& b : bild.balken)
            pfad.addRect(QRectF(punkt(b.x, b.y), QSizeF(b.breite * sx, b.hoehe * sy)));
        p.drawPath(pfad);
    }
    for (const Sechseck& h : bild.sechsecke) {
        QPolygonF ecken;
        const double r = h.durchmesser / 2;
        const double drehung = h.drehung * M_PI / 180.0;
        // The corners lie at 30°, 90° … 330° plus the hexagon's rotation, on a circle of half its
        // diameter around its centre.
        for (int i = 0; i < 6; ++i) {
            const double w = drehung + i * M_PI / 3 + M_PI / 6;
            ecken << punkt(h.x + r * std::cos(w), h.y + r * std::sin(w));
        }
        p.drawPolygon(ecken);
    }
    for (const Kreis& k : bild.kreise) {
        const QPointF m = punkt(k.x, k.y);
        const double rx = k.durchmesser / 2 * sx, ry = k.durchmesser / 2 * sy;
        // A circle with a stroke width is a ring drawn by the pen, whose width is scaled by the x
        // scale; without one it is a filled disc.
        if (k.strich > 0) {
            p.setBrush(Qt::NoBrush);
            p.setPen(QPen(k.hintergrund ? QColor(Qt::white) : farbe, k.strich * sx));
        } else {
            p.setPen(Qt::NoPen);
            p.setBrush(k.hintergrund ? QColor(Qt::white) : farbe);
        }
        p.drawEllipse(m, rx, ry);
    }
    if (!bild.texte.empty()) {
        p.setPen(farbe);
        for (const Beschriftung& t : bild.texte) {
            QFont f(schrift);
            // The font size follows the smaller scale, so the text does not stretch with a
            // stretched 1D code; a size that rounds below one pixel becomes one.
            const double groesse = t.groesse * std::min(sx, sy);
            if (groesse <= 0) continue;
            f.setPixelSize(std::max(1, static_cast<int>(std::lround(groesse))));
            f.setKerning(false);
            p.setFont(f);
            const QFontMetricsF fm(f);
            const double w = fm.horizontalAdvance(t.text);
            const QPointF a = punkt(t.x, t.y);
            double x = a.x();
            // The anchor x is the centre for alignment 0 and the right end for 2, so the measured
            // width moves the start left; alignment 1 starts at the anchor.
            if (t.ausrichtung == 0)
                x -= w / 2;
            else if (t.ausrichtung == 2)
                x -= w;
            p.drawText(QPointF(x, a.y()), t.text);
        }
    }
    p.restore();
}

QImage alsBild(const Vektorbild& bild, int punkteProEinheit, int rand) {
    const int einheit = std::max(1, punkteProEinheit);
    // Example: a 100×50 drawing at 8 pixels per unit with margin 4 gives (100 + 8)·8 = 864 by (50
    // + 8)·8 = 464 pixels, with the drawing 32 pixels in from each edge.
    const int b = static_cast<int>(std::ceil((bild.breite + 2 * rand) * einheit));
    const int h = static_cast<int>(std::ceil((bild.hoehe + 2 * rand) * einheit));
    QImage img(std::max(1, b), std::max(1, h), QImage::Format_RGB32);
    img.fill(Qt::white);
    if (bild.breite <= 0 || bild.hoehe <= 0) return img;
    QPainter p(&img);
    zeichne(p, bild, QRectF(rand * einheit, rand * einheit, bild.breite * einheit, bild.hoehe * einheit));
    return img;
}

}  // namespace barcode
