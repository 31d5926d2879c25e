#include "support/gifdatei.h"

namespace {

void le16(QByteArray& d, int wert) {
    d.append(char(wert & 0xff));
    d.append(char((wert >> 8) & 0xff));
}

}  // namespace

QByteArray GifDatei(const QImage& bild) {
    const int breite = bild.width(), hoehe = bild.height();
    QByteArray d("GIF89a");
    le16(d, breite);
    le16(d, hoehe);
    d.append(char(0xF1));  // a global table of 4 colours
    d.append(char(0));
    d.append(char(0));
    for (int i = 0; i < 4; ++i) d.append(QByteArray(3, char(i * 85)));
    d.append(char(0x2C));
    le16(d, 0);
    le16(d, 0);
    le16(d, breite);
    le16(d, hoehe);
    d.append(char(0));
    // Codes of 3 bits: 0..3 the colours, 4 clear, 5 end. After a clear the table takes one entry per code
    // from the second on; two pixels per clear keep it below 8 entries, so the width stays 3 bits.
    constexpr int MindestBreite = 2, Loeschen = 4, Ende = 5;
    d.append(char(MindestBreite));
    QByteArray daten;
    quint32 puffer = 0;
    int bits = 0;
    const auto schreibe = [&](int code) {
        puffer |= quint32(code) << bits;
        bits += 3;
        while (bits >= 8) {
            daten.append(char(puffer & 0xff));
            puffer >>= 8;
            bits -= 8;
        }
    };
    int imPaar = 0;
    for (int y = 0; y < hoehe; ++y)
        for (int x = 0; x < breite; ++x) {
            if (imPaar == 0) schreibe(Loeschen);
            schreibe(qGray(bild.pixel(x, y)) / 64);
            imPaar = (imPaar + 1) % 2;
        }
    schreibe(Ende);
    if (bits > 0) daten.append(char(puffer & 0xff));
    for (qsizetype i = 0; i < daten.size(); i += 255) {
        const QByteArray block = daten.mid(i, 255);
        d.append(char(block.size()));
        d.append(block);
    }
    d.append(char(0));
    d.append(char(0x3B));
    return d;
}
