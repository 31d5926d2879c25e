#include "core/ordnergroesse.h"

#include <QDir>
#include <QFileInfo>

#include <filesystem>
#include <system_error>

namespace fs = std::filesystem;

qint64 Ordnergroesse(const QString& ordner) {
    const fs::path wurzel = QFileInfo(ordner).filesystemAbsoluteFilePath();
    std::error_code f;
    if (!fs::is_directory(fs::symlink_status(wurzel, f))) return 0;
    qint64 summe = 0;
    fs::recursive_directory_iterator it(wurzel, fs::directory_options::skip_permission_denied, f);
    for (const fs::recursive_directory_iterator ende; !f && it != ende; it.increment(f)) {
        std::error_code g;
        if (it->is_symlink(g)) {
            it.disable_recursion_pending();
            continue;
        }
        if (it->is_regular_file(g)) {
            const std::uintmax_t groesse = it->file_size(g);
            if (!g) summe += qint64(groesse);
        }
    }
    return summe;
}

QString Groessentext(qint64 bytes) {
    constexpr qint64 kb = 1024;
    constexpr qint64 mb = 1024 * 1024;
    const bool inMb = bytes >= mb;
    const qint64 einheit = inMb ? mb : kb;
    // Whole units, halves rounded up (non-negative sizes only).
    const qint64 zahl = bytes <= 0 ? 0 : (bytes + einheit / 2) / einheit;
    return (zahl == 0 ? QString() : QString::number(zahl)) +
           (inMb ? QStringLiteral(" MB") : QStringLiteral(" KB"));
}

QString Unterordner(const QString& ordner, const QString& name) {
    const QDir d(ordner);
    if (d.exists(name)) return d.filePath(name);
    const QStringList namen = d.entryList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden);
    for (const QString& n : namen)
        if (n.compare(name, Qt::CaseInsensitive) == 0) return d.filePath(n);
    return d.filePath(name);
}
