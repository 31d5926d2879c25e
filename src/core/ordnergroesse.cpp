/*
 * Computes folder totals with the platform's folder walk and formats them as short size text;
 * Unterordner looks up a subfolder without regard to case.
 */
#include "core/ordnergroesse.h"

#include <QDir>
#include <QFileInfo>

#include <filesystem>
#include <system_error>

#include "platform/ordnerlauf.h"

namespace fs = std::filesystem;

qint64 Ordnergroesse(const QString& ordner) {
    const fs::path wurzel = QFileInfo(ordner).filesystemAbsoluteFilePath();
    std::error_code f;
    // The error-code overload keeps a missing or unreadable folder from throwing; it yields 0.
    if (!fs::is_directory(fs::status(wurzel, f))) return 0;
    qint64 summe = 0;
    ordnerlauf::laufe(
        wurzel,
        [&summe](const ordnerlauf::Eintrag& e) {
            if (!e.datei) return;
            std::error_code g;
            const std::uintmax_t groesse = fs::file_size(e.pfad, g);
            // A file whose size cannot be read adds nothing.
            if (!g) summe += qint64(groesse);
        },
        true);
    return summe;
}

QString Groessentext(qint64 bytes) {
    constexpr qint64 kb = 1024;
    constexpr qint64 mb = 1024 * 1024;
    const bool inMb = bytes >= mb;
    // Example: 1572864 bytes is 1.5 MB and rounds to "2 MB"; 100 bytes gives (100 + 512) / 1024 =
    // 0, shown as " KB".
    const qint64 einheit = inMb ? mb : kb;
    // Whole units, halves rounded up (non-negative sizes only).
    const qint64 zahl = bytes <= 0 ? 0 : (bytes + einheit / 2) / einheit;
    return (zahl == 0 ? QString() : QString::number(zahl)) +
           (inMb ? QStringLiteral(" MB") : QStringLiteral(" KB"));
}

QString Unterordner(const QString& ordner, const QString& name) {
    const QDir d(ordner);
    if (d.exists(name)) return d.filePath(name);
    // Hidden folders are searched too; the first case-insensitive match wins.
    const QStringList namen = d.entryList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden);
    for (const QString& n : namen)
        if (n.compare(name, Qt::CaseInsensitive) == 0) return d.filePath(n);
    return d.filePath(name);
}
