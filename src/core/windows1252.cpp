/*
 * Forwards each conversion unchanged to the Windows-1252 code of platform/textzeilen, adding
 * nothing of its own.
 */
#include "core/windows1252.h"

#include "platform/textzeilen.h"

QByteArray NachWindows1252(QStringView text, char ersatz) {
    return textzeilen::nachWindows1252(text, ersatz);
}

bool PasstInWindows1252(QStringView text) {
    return textzeilen::passtInWindows1252(text);
}

QString AusWindows1252(const QByteArray& bytes) {
    return textzeilen::ausWindows1252(bytes);
}
