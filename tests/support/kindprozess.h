#pragma once
// A test that needs a process of its own (a file-size limit that must not reach the test program, a second
// workstation): the running test program started again with only that test, disabled tests allowed, the
// parent's shard variables removed and the given variables added. The child reads them with `Kindwert`.

#include <QMap>
#include <QString>
#include <QtGlobal>

struct Kindlauf {
    int code =
        -1;  // the child's exit code; -1 when it did not end within the limit, crashed or ran no such test
    QString ausgabe;  // what it printed (standard output and error)
};

Kindlauf FuehreKindtestAus(const QString& test, const QMap<QString, QString>& umgebung,
                           int zeitlimitMs = 180000);

// A variable the parent handed to the child ("" when the test runs on its own).
QString Kindwert(const char* name);

// A file-size limit for this process while the object lives (setrlimit RLIMIT_FSIZE, the soft limit only, so
// that it can be lifted again): every write that would take a file beyond `bytes` fails with EFBIG, as on a
// full disk, since SIGXFSZ is ignored meanwhile.
class Dateigroessengrenze {
  public:
    explicit Dateigroessengrenze(qint64 bytes);
    ~Dateigroessengrenze();
    Dateigroessengrenze(const Dateigroessengrenze&) = delete;
    Dateigroessengrenze& operator=(const Dateigroessengrenze&) = delete;

  private:
    unsigned long long vorher_ = 0;
    void (*signal_)(int) = nullptr;
};
