#pragma once
// A named pipe that tells whether anything opened it to read. A reader that opens a pipe waits for a writer:
// the watch opens the other end as soon as a reader is there (the reader then reads the end of it and goes
// on, so a test never hangs) and notes that it was read.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QString>

#include <atomic>
#include <chrono>
#include <thread>

class Rohrwache {
  public:
    explicit Rohrwache(const QString& ordner, const QString& name = QStringLiteral("rohr"))
        : pfad_(QDir(ordner).filePath(name)), roh_(QFile::encodeName(pfad_)) {
        angelegt_ = ::mkfifo(roh_.constData(), 0600) == 0;
        faden_ = std::thread([this] {
            while (!ende_) {
                const int fd = ::open(roh_.constData(), O_WRONLY | O_NONBLOCK);
                if (fd >= 0) {
                    gelesen_ = true;
                    ::close(fd);
                }
                std::this_thread::sleep_for(std::chrono::milliseconds(2));
            }
        });
    }
    ~Rohrwache() {
        ende_ = true;
        faden_.join();
        ::unlink(roh_.constData());
    }
    Rohrwache(const Rohrwache&) = delete;
    Rohrwache& operator=(const Rohrwache&) = delete;

    const QString& pfad() const { return pfad_; }
    bool angelegt() const { return angelegt_; }
    // Whether anything opened the pipe to read since the watch began.
    bool gelesen() const { return gelesen_; }

  private:
    QString pfad_;
    QByteArray roh_;
    bool angelegt_ = false;
    std::atomic<bool> ende_{false};
    std::atomic<bool> gelesen_{false};
    std::thread faden_;
};
