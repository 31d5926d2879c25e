#pragma once
// Fixture of the scanning and serial-search tests: SANE's "test" device in a private SANE folder (one per
// test program, as SANE reads it once), the scans folder of the data folder with page files, and the windows'
// controls by name.

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QListWidget>
#include <QTemporaryDir>
#include <QTimer>

#include "lagertest.h"
#include "stock/dokumentenscan.h"
#include "support/sanetestgeraet.h"

class DokumentenscanTest : public LagerTest {
  protected:
    void SetUp() override {
        LagerTest::SetUp();
        richteSaneEin({});
    }

    // The test device: two scanners, a colour pattern; `zusatz` adds settings (a later line of a key wins).
    static void richteSaneEin(const QByteArray& zusatz) {
        static QTemporaryDir ordner;
        static const bool gesetzt = [] {
            qputenv("SANE_CONFIG_DIR", QFile::encodeName(ordner.path()));
            HalteSaneTestgeraetGeladen();
            return true;
        }();
        (void)gesetzt;
        schreibeDatei(ordner.filePath("dll.conf"), "test\n");
        schreibeDatei(ordner.filePath("test.conf"),
                      "number_of_devices 2\nmode Gray\ndepth 8\nresolution 50.0\n"
                      "resolution_min 1.0\nresolution_max 1200.0\nresolution_quant 1.0\n"
                      "test-picture \"Color pattern\"\nread-status-code \"Default\"\n"
                      "geometry_min 0.0\ngeometry_max 200.0\ngeometry_quant 1.0\n"
                      "tl_x 0.0\ntl_y 0.0\nbr_x 40.0\nbr_y 50.0\n" +
                          zusatz);
    }

    static void schreibeDatei(const QString& pfad, const QByteArray& inhalt) {
        QFile f(pfad);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate)) << pfad.toStdString();
        f.write(inhalt);
    }
    static QByteArray inhalt(const QString& pfad) {
        QFile f(pfad);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    // The scans folder, created.
    static QString scans() {
        QDir().mkpath(dokumentenscan::Scanordner());
        return dokumentenscan::Scanordner();
    }
    // A page bitmap of one colour in the scans folder.
    static void legeBitmapAn(const QString& name, const QColor& farbe = Qt::darkCyan) {
        QImage bild(60, 80, QImage::Format_RGB888);
        bild.fill(farbe);
        ASSERT_TRUE(bild.save(scans() + name, "BMP"));
    }
    static void legeJpegAn(const QString& name, const QColor& farbe = Qt::darkYellow) {
        QImage bild(60, 80, QImage::Format_RGB888);
        bild.fill(farbe);
        ASSERT_TRUE(bild.save(scans() + name, "JPEG"));
    }
    // The files of the scans folder, by name (the marker file left out).
    static QStringList scandateien() {
        QStringList namen = QDir(dokumentenscan::Scanordner()).entryList(QDir::Files, QDir::Name);
        namen.removeAll(dokumentenscan::Markerdatei);
        return namen;
    }
    static QStringList eintraege(const QListWidget* liste) {
        QStringList namen;
        for (int i = 0; i < liste->count(); ++i) namen << liste->item(i)->text();
        return namen;
    }
    // Runs `tun` once the modal window of that name is open (a dialog of our own, not a scripted one); while
    // the scanner layer waits for SANE, events run before that window exists.
    static void beiModalemFenster(const QString& name, std::function<void(QWidget*)> tun) {
        auto* wecker = new QTimer;
        auto versuche = std::make_shared<int>(0);
        QObject::connect(wecker, &QTimer::timeout, [wecker, name, versuche, tun = std::move(tun)] {
            QWidget* w = QApplication::activeModalWidget();
            if (w && w->objectName() == name) {
                wecker->stop();
                wecker->deleteLater();
                tun(w);
            } else if (++*versuche > 5000) {
                wecker->stop();
                wecker->deleteLater();
                ADD_FAILURE() << "no window " << name.toStdString();
            }
        });
        wecker->start(1);
    }
};
