#include "platform/system.h"

#include "platform/dateileser.h"
#include "platform/dateischreiber.h"
#include "platform/neustart.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QCryptographicHash>
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QSysInfo>
#include <QUrl>

#include <cstring>

#ifdef Q_OS_WIN
#include <windows.h>
#endif
#ifdef Q_OS_UNIX
#include <unistd.h>
#endif

#include <QCoreApplication>

#ifndef ZAVEVOZ_VERSION_TEXT
#define ZAVEVOZ_VERSION_TEXT "0.0.0.0"
#endif

namespace systemdienste {

namespace {

// --- Opener ---

class DesktopOeffner : public Oeffner {
  public:
    bool oeffne(const QString& pfadOderAdresse) override {
        const QString text = pfadOderAdresse.trimmed();
        if (text.isEmpty()) return false;
        QUrl url;
        static const QRegularExpression schema(QStringLiteral("^[A-Za-z][A-Za-z0-9+.-]+:"));
        if (QFileInfo::exists(text)) {
            url = QUrl::fromLocalFile(QFileInfo(text).absoluteFilePath());
        } else if (schema.match(text).hasMatch()) {
            url = QUrl(text, QUrl::TolerantMode);
        } else {
            url = QUrl::fromUserInput(text);
        }
        return url.isValid() && QDesktopServices::openUrl(url);
    }
};

std::unique_ptr<Oeffner>& ersatzOeffner() {
    static std::unique_ptr<Oeffner> e;
    return e;
}

// --- Version stamp ---

// Marker, version text, NUL. The reader takes its search pattern from this very object, so the program file
// holds the marker bytes only once.
#if defined(__GNUC__)
[[gnu::used]]
#endif
const char versionsstempel[] = "\x01ZVZ.Dateiversion:" ZAVEVOZ_VERSION_TEXT;
constexpr qsizetype markenLaenge = 18;  // "\x01ZVZ.Dateiversion:"
constexpr qsizetype hoechstensVersionsLaenge = 24;

QByteArray marke() {
    // Read through a volatile pointer so that the bytes are taken from the stamp at run time.
    const char* volatile quelle = versionsstempel;
    return QByteArray(quelle, markenLaenge);
}

// "a.b.c.d" with each part 0..65535, written as signed 16-bit numbers; "" when the bytes are no version.
QString pruefeVersion(QByteArrayView bytes) {
    const qsizetype ende = bytes.indexOf('\0');
    if (ende <= 0) return {};
    const QList<QByteArray> teile = bytes.first(ende).toByteArray().split('.');
    if (teile.size() != 4) return {};
    QStringList aus;
    for (const QByteArray& t : teile) {
        if (t.isEmpty() || t.size() > 5) return {};
        for (char c : t)
            if (c < '0' || c > '9') return {};
        const int n = t.toInt();
        if (n > 65535) return {};
        aus << QString::number(qint16(quint16(n)));
    }
    return aus.join(u'.');
}

}  // namespace

Oeffner& oeffner() {
    static DesktopOeffner desktop;
    if (auto& e = ersatzOeffner()) return *e;
    return desktop;
}

std::unique_ptr<Oeffner> setzeOeffner(std::unique_ptr<Oeffner> neu) {
    std::unique_ptr<Oeffner> alt = std::move(ersatzOeffner());
    ersatzOeffner() = std::move(neu);
    return alt;
}

bool oeffne(const QString& pfadOderAdresse) {
    return oeffner().oeffne(pfadOderAdresse);
}

// --- Single instance ---

EinzelInstanz::EinzelInstanz(const QString& name, const QString& ordner) {
    QString o = ordner;
    if (o.isEmpty()) o = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (o.isEmpty()) o = QDir::tempPath();
    QDir().mkpath(o);
    sperrdatei_ = QDir(o).filePath(name + QStringLiteral(".lock"));
    sperre_ = std::make_unique<QLockFile>(sperrdatei_);
    // A lock left by a process that no longer runs is removed by QLockFile itself; age alone never frees it.
    sperre_->setStaleLockTime(0);
    // A process started by the company switch waits until the process that started it has ended.
    const bool nachWechsel = qEnvironmentVariableIsSet(neustart::Umgebungsvariable);
    if (nachWechsel) qunsetenv(neustart::Umgebungsvariable);
    erhalten_ = sperre_->tryLock(nachWechsel ? neustart::SperrwarteMs : 0);
}

EinzelInstanz::~EinzelInstanz() = default;

// --- Identity ---

QString arbeitsplatzKennung() {
    static const QString kennung = [] {
        QCryptographicHash h(QCryptographicHash::Sha256);
        h.addData(QSysInfo::machineHostName().toUtf8());
        h.addData(QByteArrayView("\n"));
        h.addData(QSysInfo::machineUniqueId());
        return QString::fromLatin1(h.result().left(8).toHex());
    }();
    return kennung;
}

QString computername() {
    QString n = QSysInfo::machineHostName().trimmed();
    if (n.isEmpty()) n = qEnvironmentVariable("COMPUTERNAME").trimmed();
    if (n.isEmpty()) n = qEnvironmentVariable("HOSTNAME").trimmed();
    if (n.isEmpty()) n = QStringLiteral("localhost");
    return n;
}

// --- Command line ---

QString argumenteDerBefehlszeile(const QString& zeile) {
    qsizetype i = 0;
    if (zeile.startsWith(u'"')) {
        const qsizetype ende = zeile.indexOf(u'"', 1);
        i = ende < 0 ? zeile.size() : ende + 1;
    }
    while (i < zeile.size() && zeile[i] != u' ' && zeile[i] != u'\t') ++i;
    while (i < zeile.size() && (zeile[i] == u' ' || zeile[i] == u'\t')) ++i;
    return zeile.mid(i);
}

QString befehlszeile() {
#ifdef Q_OS_WIN
    return argumenteDerBefehlszeile(QString::fromWCharArray(GetCommandLineW()));
#else
    return QCoreApplication::arguments().mid(1).join(u' ');
#endif
}

// --- Version ---

QString eigeneVersion() {
    const char* volatile quelle = versionsstempel;
    return pruefeVersion(
        QByteArrayView(quelle + markenLaenge, qsizetype(std::strlen(quelle + markenLaenge)) + 1));
}

QString dateiVersion(const QString& pfad) {
    if (pfad.isEmpty()) return {};
    QFile f;
    if (!dateileser::oeffne(f, pfad).isEmpty()) return {};
    const QByteArray m = marke();
    const qsizetype ueberhang = markenLaenge + hoechstensVersionsLaenge;
    constexpr qint64 block = 1 << 20;
    QByteArray puffer;
    while (true) {
        const QByteArray neu = f.read(block);
        const bool amEnde = neu.isEmpty();
        puffer += neu;
        qsizetype pos = 0;
        while ((pos = puffer.indexOf(m, pos)) >= 0) {
            const qsizetype nach = pos + markenLaenge;
            if (!amEnde && puffer.size() - nach < hoechstensVersionsLaenge) break;  // read more first
            const QString v = pruefeVersion(QByteArrayView(puffer).sliced(
                nach, std::min<qsizetype>(hoechstensVersionsLaenge, puffer.size() - nach)));
            if (!v.isEmpty()) return v;
            ++pos;
        }
        if (amEnde) return {};
        // Keep a tail long enough for a stamp that straddles two blocks.
        const qsizetype behalten =
            pos >= 0 ? puffer.size() - pos : std::min<qsizetype>(ueberhang, puffer.size());
        puffer = puffer.right(behalten);
    }
}

namespace {

constexpr QFileDevice::Permissions NurBesitzerOrdner =
    QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner;

// Whether a file or folder belongs to the user running the program (where the system tells owners).
bool gehoertMir(const QFileInfo& f) {
#ifdef Q_OS_UNIX
    return f.ownerId() == static_cast<uint>(::getuid());
#else
    Q_UNUSED(f);
    return true;
#endif
}

}  // namespace

QString privaterOrdner(const QString& pfad) {
    const QString name = QDir::toNativeSeparators(pfad);
    QFileInfo info(pfad);
    if (!info.exists() && !info.isSymLink()) {
        const QFileInfo oben(info.absolutePath());
        if (!QDir().mkpath(oben.absoluteFilePath()) || !QDir().mkdir(pfad, NurBesitzerOrdner))
            return QStringLiteral("Der Ordner \"%1\" kann nicht angelegt werden.").arg(name);
        info.refresh();
    }
    if (info.isSymLink() || !info.isDir() || !gehoertMir(info))
        return QStringLiteral(
                   "Der Ordner \"%1\" gehört nicht Ihnen (ein anderer Benutzer oder eine Verknüpfung); dort "
                   "werden "
                   "keine Entwürfe mit Kundendaten abgelegt.")
            .arg(name);
    if (!QFile::setPermissions(pfad, NurBesitzerOrdner))
        return QStringLiteral(
                   "Die Rechte des Ordners \"%1\" können nicht auf den Benutzer beschränkt werden.")
            .arg(name);
    return {};
}

QString schreibePrivateDatei(const Dateiweg& weg, const QString& pfad, const QByteArray& daten) {
    // Made 0600 under a name of its own and renamed over the file or link of that name: a link is replaced,
    // its target never written.
    return dateischreiber::schreibe(weg, pfad, daten, dateischreiber::Rechte::NurBesitzer);
}

}  // namespace systemdienste
