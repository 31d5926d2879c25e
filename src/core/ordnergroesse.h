#pragma once
// Folder sizes for the size panels of the company window and the backup: 64-bit byte totals and their short
// text ("512 KB", "5 MB").

#include <QString>
#include <QtGlobal>

// The bytes of every file in the folder and all its subfolders, as the backup packs them: a link to a folder
// is followed (a loop is not), unreadable parts are skipped. A missing folder has 0 bytes. Safe to call from
// a worker thread.
qint64 Ordnergroesse(const QString& ordner);

// Below 1048576 bytes the size in KB, else in MB, as a whole number (halves rounded up) without leading
// zeros, followed by " KB" or " MB": 524288 → "512 KB", 1048576 → "1 MB"; a size that rounds to 0 shows no
// digits
// (" KB").
QString Groessentext(qint64 bytes);

// The path of the subfolder whose name matches without regard to case ("web" finds "WEB"), the exact name
// first; the path with the name as given when there is none.
QString Unterordner(const QString& ordner, const QString& name);
