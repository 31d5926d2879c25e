#pragma once
// The records of a ";" file as Python's csv module reads them (Debian's /usr/bin/python3, ";" between fields,
// nothing else set): the independent reader of every file the program writes for a spreadsheet or another
// program.

#include <QString>
#include <QStringList>

#include <vector>

// `kodierung`: Python's name of the file's encoding ("cp1252", "utf-8-sig", "utf-16").
std::vector<QStringList> PythonCsv(const QString& pfad, const char* kodierung = "cp1252");
