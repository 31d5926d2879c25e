#pragma once
// Barcodes and QR codes through zint 2.11, as vector drawings: bars, QR modules and the human-readable text
// in the symbol's own units. The print layer (druck.h) keeps such a drawing in its page list and scales it
// into the rectangle of the Barcode / QRCode call; alsBild() rasters one for a picture file.
//
// Codes:
// - 1D codes take their text as it stands; EAN-13 and EAN-8 take 12 / 7 digits (the check digit is added) or
//   13 / 8 digits with a correct check digit (a wrong one is refused: "Prüfziffer 7 falsch, richtig wäre 5"),
//   and an add-on of 2 or 5 digits. Codabar gets the start and stop character "A" when the text brings none
//   of its own (A, B, C or D at both ends).
// - QR: text as UTF-8; text with characters beyond ASCII carries ECI 26 (UTF-8), so readers show "€" and
//   umlauts as typed. Zeichensatz::Latin1 writes ISO 8859-1 bytes without ECI instead (for payloads that
//   declare that character set themselves, such as the EPC payment code with character set "2").
//
// Type numbers of the print kit's Barcode call (labels, the "FIS" code): 1 EAN-13, 2 EAN-8, 5 Codabar,
// 21 Code 93, 26 Code 128, 31 Code 93 extended, 39 Code 11; see artAusTypnummer().

#include <QColor>
#include <QImage>
#include <QRectF>
#include <QString>

#include <optional>
#include <vector>

class QPainter;

namespace barcode {

enum class Art { Code128, EAN13, EAN8, Codabar, Code93, Code93Erweitert, Code11, Code39, QRCode };

// The print kit's type number → kind; nothing for numbers without a kind.
std::optional<Art> artAusTypnummer(int typ);

enum class Zeichensatz { Utf8, Latin1 };
// Error correction of QR codes: L 7 %, M 15 %, Q 25 %, H 30 %.
enum class Fehlerkorrektur { L = 1, M = 2, Q = 3, H = 4 };

struct Optionen {
    bool klartext = true;  // human-readable text under 1D codes
    QString zusatz;        // EAN add-on (2 or 5 digits)
    Zeichensatz zeichensatz = Zeichensatz::Utf8;
    Fehlerkorrektur fehlerkorrektur = Fehlerkorrektur::M;
    bool ruhezone = true;  // QR codes: the quiet zone of 4 modules around the symbol belongs to the drawing
};

// The drawing in symbol units (origin top left, y downwards). Colours: bars and hexagons are drawn in the
// foreground colour; a circle with hintergrund in the background colour.
struct Balken {
    float x = 0, y = 0, breite = 0, hoehe = 0;
    friend bool operator==(const Balken&, const Balken&) = default;
};
struct Sechseck {
    float x = 0, y = 0, durchmesser = 0;
    qint32 drehung = 0;
    friend bool operator==(const Sechseck&, const Sechseck&) = default;
};
struct Kreis {
    float x = 0, y = 0, durchmesser = 0, strich = 0;  // strich 0: filled disc
    bool hintergrund = false;
    friend bool operator==(const Kreis&, const Kreis&) = default;
};
struct Beschriftung {
    float x = 0, y = 0;      // x by ausrichtung, y = baseline
    float groesse = 0;       // font size in symbol units
    float breite = 0;        // suggested width, 0 = none
    qint32 ausrichtung = 0;  // 0 centred, 1 left, 2 right
    QString text;
    friend bool operator==(const Beschriftung&, const Beschriftung&) = default;
};

struct Vektorbild {
    float breite = 0, hoehe = 0;  // whole symbol, text included
    bool quadratisch = false;     // 2D symbol: keeps its proportions when scaled
    std::vector<Balken> balken;
    std::vector<Sechseck> sechsecke;
    std::vector<Kreis> kreise;
    std::vector<Beschriftung> texte;
    bool leer() const { return balken.empty() && sechsecke.empty() && kreise.empty(); }
    friend bool operator==(const Vektorbild&, const Vektorbild&) = default;
};

struct Ergebnis {
    Vektorbild bild;
    QString fehler;  // zint's message when the code cannot be encoded; empty on success
    bool ok() const { return fehler.isEmpty(); }
};

// Encodes a code. Empty text, text the kind cannot hold and a wrong check digit give an error.
Ergebnis erzeuge(Art art, const QString& code, const Optionen& optionen = {});

// Draws into the rectangle (painter units): 1D codes fill it, 2D codes keep their proportions and sit centred
// in it. schrift: family of the human-readable text.
void zeichne(QPainter& painter, const Vektorbild& bild, const QRectF& ziel, const QColor& farbe = Qt::black,
             const QString& schrift = QStringLiteral("Arial"));

// A raster picture with `punkteProEinheit` pixels per symbol unit (QR: one unit is one module) and a quiet
// zone of `rand` units on each side, black on white.
QImage alsBild(const Vektorbild& bild, int punkteProEinheit = 8, int rand = 4);

}  // namespace barcode
