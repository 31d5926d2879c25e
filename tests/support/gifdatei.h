#pragma once
// GIF files for tests (Qt reads GIF but writes none): the picture in four greys, its data as an LZW stream
// that never grows its table (a clear code before every second pixel), so that any reader decodes it.

#include <QByteArray>
#include <QImage>

QByteArray GifDatei(const QImage& bild);
