/*
 * Reads a ";"-separated file with Python's csv module in a child process and returns its records
 * as lists of strings, from the JSON the script prints. The gtest checks are non-fatal: a timeout
 * or a nonzero exit is reported, and whatever parsed is still returned.
 */
#include "support/pythoncsv.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QProcess>

#include <gtest/gtest.h>

std::vector<QStringList> PythonCsv(const QString& pfad, const char* kodierung) {
    static const char* const skript =
        "import csv, json, sys\n"
        "with open(sys.argv[1], encoding=sys.argv[2], newline='') as f:\n"
        "    print(json.dumps(list(csv.reader(f, delimiter=';'))))\n";
    QProcess p;
    p.start(QStringLiteral("/usr/bin/python3"),
            {QStringLiteral("-c"), QString::fromLatin1(skript), pfad, QString::fromLatin1(kodierung)});
    EXPECT_TRUE(p.waitForFinished(30000));
    EXPECT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
    std::vector<QStringList> r;
    // Output that is not a JSON array gives an empty vector.
    for (const QJsonValue& zeile : QJsonDocument::fromJson(p.readAllStandardOutput()).array()) {
        QStringList felder;
        for (const QJsonValue& f : zeile.toArray()) felder << f.toString();
        r.push_back(felder);
    }
    return r;
}
