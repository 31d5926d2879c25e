#pragma once
// Window and column geometry given in twips (1440 per inch) stays twips in settings and data; this is the one
// conversion to Qt's logical pixels (96 per inch, so 15 twips per pixel; Qt scales logical pixels on high-DPI
// screens by itself).

#include <QRect>
#include <QSize>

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

// The largest window: with its frame, a title bar and a task bar it fits a screen of 1024 × 768.
inline constexpr QSize GroessteFenstergroesse{1000, 700};

// A window's size given in twips, in logical pixels, within GroessteFenstergroesse.
inline QSize FenstergroesseTwips(int breite, int hoehe) {
    return QSize(TwipsZuPixel(breite), TwipsZuPixel(hoehe)).boundedTo(GroessteFenstergroesse);
}
