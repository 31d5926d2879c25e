#pragma once
// Window and column geometry given in twips (1440 per inch) stays twips in settings and data; this is the one
// conversion to Qt's logical pixels (96 per inch, so 15 twips per pixel; Qt scales logical pixels on high-DPI
// screens by itself).

#include <QRect>

constexpr int TwipsJePixel = 15;

constexpr int TwipsZuPixel(int twips) {
    return twips >= 0 ? (twips + TwipsJePixel / 2) / TwipsJePixel
                      : -((-twips + TwipsJePixel / 2) / TwipsJePixel);
}

constexpr int PixelZuTwips(int pixel) {
    return pixel * TwipsJePixel;
}

// A control's place given in twips, in logical pixels.
inline QRect TwipsRechteck(int links, int oben, int breite, int hoehe) {
    return QRect(TwipsZuPixel(links), TwipsZuPixel(oben), TwipsZuPixel(breite), TwipsZuPixel(hoehe));
}
