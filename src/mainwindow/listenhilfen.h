#pragma once
// Colours, sort captions and texts the main window's lists share.

#include <QColor>
#include <QString>
#include <QStringView>

#include <span>

#include "core/zahlen.h"

namespace listenhilfe {

// Colours of cells.
inline const QColor Grau(128, 128, 128);
inline const QColor Hellgrau(192, 192, 192);
inline const QColor Rot(255, 0, 0);
inline const QColor Blau(0, 0, 255);
inline const QColor Gelbgruen(150, 192, 13);

// A column caption and the field the list sorts by when it is clicked.
struct Sortierbeschriftung {
    const char16_t* beschriftung;
    const char16_t* feld;
};

// The field of a caption; nullptr when the table has no such caption.
inline const char16_t* Sortierfeld(std::span<const Sortierbeschriftung> tabelle, QStringView beschriftung) {
    for (const Sortierbeschriftung& b : tabelle)
        if (beschriftung == QStringView(b.beschriftung)) return b.feld;
    return nullptr;
}

// An amount with "." between thousands and two decimals.
inline QString Betragstext(double wert) {
    return FormatZahl(wert, u"#,##0.00");
}

// Blanks at both ends removed (only blanks, as the program's Trim).
inline QString OhneRandleerzeichen(const QString& text) {
    qsizetype a = 0, e = text.size();
    while (a < e && text[a] == u' ') ++a;
    while (e > a && text[e - 1] == u' ') --e;
    return text.mid(a, e - a);
}

}  // namespace listenhilfe
