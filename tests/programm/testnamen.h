#pragma once
// The tests a sweep's table names ("Suite.Name", as gtest prints them): those that no test file below tests/
// defines, so that a table never names a test that is gone.

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>
#include <QString>
#include <QStringList>

namespace programmtest {

inline QStringList UnbekannteTests(const QString& text) {
    static const QString alle = [] {
        QString t;
        QDirIterator it(QDir::cleanPath(QStringLiteral(ZAVEVOZ_TEST_SUPPORT_DIR "/..")),
                        {QStringLiteral("*.cpp")}, QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            QFile f(it.next());
            if (f.open(QIODevice::ReadOnly)) t += QString::fromUtf8(f.readAll());
        }
        return t.remove(u' ').remove(u'\n');
    }();
    static const QRegularExpression name(QStringLiteral(R"(\b([A-Z]\w+)\.([A-Z]\w+)\b)"));
    QStringList fehlend;
    for (auto i = name.globalMatch(text); i.hasNext();) {
        const auto m = i.next();
        if (!alle.contains(QStringLiteral("(%1,%2)").arg(m.captured(1), m.captured(2))))
            fehlend << QStringLiteral("%1: kein Test dieses Namens").arg(m.captured(0));
    }
    return fehlend;
}

}  // namespace programmtest
