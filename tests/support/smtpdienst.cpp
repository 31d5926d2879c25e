/*
 * Drives the local SMTP server process for one test and reads back what it stored. The constructor
 * builds the command line from Optionen, fetching the once-made certificate when TLS is wanted,
 * and reads the server's output until a "BEREIT <port>" line; the destructor ends the process. The
 * test and the server share only the temporary folder. The server writes numbered .json and .eml
 * files and anmeldungen.txt there for nachrichten and anmeldungen to read, and the test steers it
 * by replacing stoerung.txt.
 */
#include "support/smtpdienst.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>

#include <algorithm>
#include <filesystem>
#include <mutex>
#include <system_error>

#include <gtest/gtest.h>

namespace {

// The folder keeps key and certificate for the life of the test program; fehler is empty on
// success and otherwise keeps the openssl error for every later caller.
struct Zertifikat {
    QTemporaryDir ordner;
    QString pem, schluessel, fehler;
};

// Made once per test program.
const Zertifikat& throwaway() {
    static Zertifikat z;
    static std::once_flag einmal;
    // call_once makes the certificate at most once per program; a failure is not retried, so every
    // later TLS server reports the same fehler.
    std::call_once(einmal, [] {
        z.pem = z.ordner.filePath(QStringLiteral("cert.pem"));
        z.schluessel = z.ordner.filePath(QStringLiteral("key.pem"));
        QProcess p;
        p.start(QStringLiteral("openssl"),
                {"req", "-x509", "-newkey", "ec", "-pkeyopt", "ec_paramgen_curve:prime256v1", "-nodes",
                 "-keyout", z.schluessel, "-out", z.pem, "-days", "2", "-subj", "/CN=localhost", "-addext",
                 "subjectAltName=DNS:localhost,IP:127.0.0.1"});
        // waitForFinished(-1) waits without a limit; it also returns false when openssl cannot be
        // started, so a missing program ends here with whatever stderr holds.
        if (!p.waitForFinished(-1) || p.exitCode() != 0)
            z.fehler = QStringLiteral("openssl: ") + QString::fromLocal8Bit(p.readAllStandardError());
    });
    return z;
}

QString text(const QJsonObject& o, const char* name) {
    return o.value(QLatin1String(name)).toString();
}

}  // namespace

QString Smtpdienst::zertifikat() {
    return throwaway().pem;
}

Smtpdienst::Smtpdienst(const Optionen& o) : ordner_(std::make_unique<QTemporaryDir>()) {
    QStringList args{QStringLiteral("-u"),
                     QStringLiteral(ZAVEVOZ_TEST_SUPPORT_DIR "/smtpdienst.py"),
                     QStringLiteral("--ordner"),
                     ordner_->path(),
                     QStringLiteral("--lebensdauer"),
                     QStringLiteral("600"),
                     QStringLiteral("--steuerdatei"),
                     ordner_->filePath(QStringLiteral("stoerung.txt"))};
    // Indexed by int(o.art): the strings must keep the order of the enumerators Klartext,
    // StarttlsAngebot, Starttls, Ssl, Stumm.
    static const char* arten[] = {"plain", "angebot", "starttls", "ssl", "stumm"};
    args << QStringLiteral("--art") << QString::fromLatin1(arten[int(o.art)]);
    if (o.art == Art::StarttlsAngebot || o.art == Art::Starttls || o.art == Art::Ssl) {
        const Zertifikat& z = throwaway();
        // Without a certificate the server is not started: prozess_ stays null, so the destructor
        // has nothing to stop, and port_ stays 0, so laeuft() is false.
        if (!z.fehler.isEmpty()) {
            fehler_ = z.fehler;
            return;
        }
        args << QStringLiteral("--zertifikat") << z.pem << QStringLiteral("--schluessel") << z.schluessel;
    }
    if (!o.benutzer.isEmpty())
        args << QStringLiteral("--benutzer") << o.benutzer << QStringLiteral("--kennwort") << o.kennwort;
    if (o.ablehnenDaten > 0) args << QStringLiteral("--ablehnen-daten") << QString::number(o.ablehnenDaten);
    if (!o.ablehnenEmpfaenger.isEmpty())
        args << QStringLiteral("--ablehnen-empfaenger") << o.ablehnenEmpfaenger;
    if (o.abbruchBeiEmpfaenger) args << QStringLiteral("--abbruch-bei-empfaenger");

    prozess_ = std::make_unique<QProcess>();
    prozess_->setProcessChannelMode(QProcess::SeparateChannels);
    // Debian's interpreter: another python3 first on PATH may lack aiosmtpd.
    prozess_->start(QStringLiteral("/usr/bin/python3"), args);
    // Awaited without a limit of time: the start ends with the port, or with the server's end (a busy machine
    // may take its time to start the interpreter).
    QByteArray ausgabe;
    while (true) {
        // waitForReadyRead returns false once the process has ended or failed; the output read so
        // far is still searched once more before the loop gives up.
        const bool gelesen = prozess_->waitForReadyRead(-1);
        ausgabe += prozess_->readAllStandardOutput();
        const qsizetype i = ausgabe.indexOf("BEREIT ");
        // The port counts only once its line is complete. With "BEREIT 2525\n" in the output, the
        // text from i + 7 up to the newline is "2525", read as the port; a half-received line
        // waits for the next read.
        if (i >= 0 && ausgabe.indexOf('\n', i) > i) {
            port_ = quint16(ausgabe.mid(i + 7, ausgabe.indexOf('\n', i) - i - 7).trimmed().toUInt());
            return;
        }
        if (!gelesen) break;
    }
    fehler_ = QStringLiteral("SMTP-Testserver startet nicht: ") +
              QString::fromLocal8Bit(prozess_->readAllStandardError());
}

Smtpdienst::Smtpdienst(Art art)
    : Smtpdienst([art] {
          Optionen o;
          o.art = art;
          return o;
      }()) {}

Smtpdienst::~Smtpdienst() {
    if (!prozess_) return;
    // Closing its input ends the server; the process is ended by its id when it does not.
    prozess_->closeWriteChannel();
    // Each stronger step follows only when the previous one has not ended the process in time: 3 s
    // after closing input, then 2 s each after terminate and after kill.
    if (!prozess_->waitForFinished(3000)) {
        prozess_->terminate();
        if (!prozess_->waitForFinished(2000)) {
            prozess_->kill();
            prozess_->waitForFinished(2000);
        }
    }
}

std::vector<Smtpdienst::Nachricht> Smtpdienst::nachrichten() const {
    std::vector<Nachricht> v;
    // Reads 1.json, 2.json and so on in order, and stops at the first number whose file cannot be
    // opened.
    for (int n = 1;; ++n) {
        QFile json(ordner_->filePath(QString::number(n) + QStringLiteral(".json")));
        if (!json.open(QIODevice::ReadOnly)) break;
        const QJsonObject o = QJsonDocument::fromJson(json.readAll()).object();
        Nachricht m;
        m.absender = text(o, "absender");
        for (const QJsonValue& e : o.value(QLatin1String("empfaenger")).toArray())
            m.empfaenger << e.toString();
        m.tls = o.value(QLatin1String("tls")).toBool();
        m.angemeldet = text(o, "angemeldet");
        m.von = text(o, "von");
        m.an = text(o, "an");
        m.cc = text(o, "cc");
        m.bcc = text(o, "bcc");
        m.hatBcc = !o.value(QLatin1String("bcc")).isNull();
        m.antwortAn = text(o, "antwortAn");
        m.betreff = text(o, "betreff");
        m.entwurf = text(o, "entwurf");
        for (const QJsonValue& k : o.value(QLatin1String("kopfnamen")).toArray()) m.kopfnamen << k.toString();
        m.text = text(o, "text");
        m.html = text(o, "html");
        for (const QJsonValue& a : o.value(QLatin1String("anhaenge")).toArray()) {
            const QJsonObject ao = a.toObject();
            m.anhaenge.push_back({text(ao, "name"), text(ao, "typ"),
                                  qint64(ao.value(QLatin1String("groesse")).toDouble()),
                                  text(ao, "sha256").toLatin1()});
        }
        QFile roh(ordner_->filePath(QString::number(n) + QStringLiteral(".eml")));
        if (roh.open(QIODevice::ReadOnly)) m.roh = roh.readAll();
        v.push_back(std::move(m));
    }
    return v;
}

QStringList Smtpdienst::anmeldungen() const {
    QFile f(ordner_->filePath(QStringLiteral("anmeldungen.txt")));
    if (!f.open(QIODevice::ReadOnly)) return {};
    return QString::fromUtf8(f.readAll()).split(u'\n', Qt::SkipEmptyParts);
}

namespace {
// Incremented by every fehlform and stoere line that carries a command, so two equal commands in a
// row still write different lines; one counter serves all servers of the test program.
int smtpSteuerfolge = 0;
}  // namespace

void Smtpdienst::fehlform(Fehlform art, const QString& schritt, int mal, int spaetMs) {
    schreibeSteuerzeile(QStringLiteral("fehlform ") + fehlformText(art, spaetMs) + u' ' + schritt +
                        QStringLiteral(" %1 %2").arg(mal).arg(++smtpSteuerfolge));
}

void Smtpdienst::stoere(Stoerung stoerung, int mal) {
    // Indexed by int(stoerung) in the order of the Stoerung enumerators. Keine maps to the empty
    // string, which is written without count or number to end any disturbance.
    static const char* momente[] = {"", "vor", "mitten", "nach", "schweigen-nach"};
    QString zeile = QString::fromLatin1(momente[int(stoerung)]);
    if (!zeile.isEmpty()) zeile += QStringLiteral(" %1 %2").arg(mal).arg(++smtpSteuerfolge);
    schreibeSteuerzeile(zeile);
}

void Smtpdienst::schreibeSteuerzeile(const QString& zeile) {
    // Written beside and renamed: the server never reads half a line.
    const QString ziel = ordner_->filePath(QStringLiteral("stoerung.txt"));
    QFile f(ziel + QStringLiteral(".neu"));
    // ASSERT_TRUE returns from this function on failure, so a line that could not be written is
    // never renamed into place.
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(zeile.toUtf8());
    f.close();
    std::error_code fehler;
    std::filesystem::rename((ziel + QStringLiteral(".neu")).toStdString(), ziel.toStdString(), fehler);
    ASSERT_FALSE(fehler) << fehler.message();
}
