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
#include <QUrlQuery>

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

// "name:" before anything else names a scheme; one letter and ":" is a Windows drive.
const QRegularExpression& schemaVorne() {
    static const QRegularExpression r(QStringLiteral("^[A-Za-z][A-Za-z0-9+.-]+:"));
    return r;
}

class DesktopOeffner : public Oeffner {
  public:
    bool oeffne(const QString& pfadOderAdresse) override {
        // Read as the check reads it: an address with a scheme, else an absolute path.
        const QString text = pfadOderAdresse.trimmed();
        const QUrl url =
            schemaVorne().match(text).hasMatch() ? QUrl(text, QUrl::TolerantMode) : QUrl::fromLocalFile(text);
        return url.isValid() && QDesktopServices::openUrl(url);
    }
};

// The kinds of file opened as documents (by the name of the file, or of the file a link leads to).
bool istDokumentart(const QString& endung) {
    static const QStringList arten = {QStringLiteral("pdf"),  QStringLiteral("txt"), QStringLiteral("csv"),
                                      QStringLiteral("eml"),  QStringLiteral("rtf"), QStringLiteral("doc"),
                                      QStringLiteral("docx"), QStringLiteral("xls"), QStringLiteral("xlsx"),
                                      QStringLiteral("odt"),  QStringLiteral("ods"), QStringLiteral("jpg"),
                                      QStringLiteral("jpeg"), QStringLiteral("png"), QStringLiteral("gif"),
                                      QStringLiteral("bmp"),  QStringLiteral("tif"), QStringLiteral("tiff")};
    return arten.contains(endung.toLower());
}

// A file whose first bytes are a program's (Windows, Linux, macOS) or a script's, whatever its name says.
bool istProgramm(const QString& pfad) {
    QFile f;
    if (!dateileser::oeffne(f, pfad).isEmpty()) return true;  // what cannot be checked is not opened
    const QByteArray k = f.read(4);
    for (const char* marke :
         {"MZ", "\177ELF", "#!", "\xcf\xfa\xed\xfe", "\xfe\xed\xfa\xcf", "\xca\xfe\xba\xbe"})
        if (k.startsWith(marke)) return true;
    return false;
}

bool zielErlaubt(Oeffnungsziel erlaubt, Oeffnungsziel ziel) {
    return (unsigned(erlaubt) & unsigned(ziel)) != 0;
}

// "… wird nicht geöffnet: hier werden nur … geöffnet."
QString nurErlaubt(const QString& anzeige, Oeffnungsziel erlaubt) {
    QStringList was;
    if (zielErlaubt(erlaubt, Oeffnungsziel::Webseite))
        was << QStringLiteral("Internetadressen (http://, https://) und E-Mail-Adressen (mailto:)");
    if (zielErlaubt(erlaubt, Oeffnungsziel::Dokument))
        was << QStringLiteral("Dokumente (PDF, Text, CSV, E-Mail, Word, Excel, OpenDocument, Bilder)");
    if (zielErlaubt(erlaubt, Oeffnungsziel::Ordner)) was << QStringLiteral("Ordner");
    if (was.isEmpty()) return QStringLiteral("\"%1\" wird nicht geöffnet.").arg(anzeige);
    const QString letztes = was.takeLast();
    const QString liste =
        was.isEmpty() ? letztes : was.join(QStringLiteral(", ")) + QStringLiteral(" oder ") + letztes;
    return QStringLiteral("\"%1\" wird nicht geöffnet: Hier werden nur %2 geöffnet.").arg(anzeige, liste);
}

QString lokalVerweigert(const QString& pfad, const QString& anzeige, Oeffnungsziel erlaubt) {
    if (!zielErlaubt(erlaubt, Oeffnungsziel::Dokument) && !zielErlaubt(erlaubt, Oeffnungsziel::Ordner))
        return nurErlaubt(anzeige, erlaubt);
    const QFileInfo info(pfad);
    if (!info.isAbsolute()) return nurErlaubt(anzeige, erlaubt);
    if (!info.exists())
        return QStringLiteral("\"%1\" wird nicht geöffnet: Die Datei gibt es nicht.").arg(anzeige);
    // A link is what it leads to.
    const QFileInfo ziel(info.canonicalFilePath());
    if (ziel.isDir())
        return zielErlaubt(erlaubt, Oeffnungsziel::Ordner) ? QString() : nurErlaubt(anzeige, erlaubt);
    if (!zielErlaubt(erlaubt, Oeffnungsziel::Dokument) || !ziel.isFile() || !istDokumentart(ziel.suffix()))
        return nurErlaubt(anzeige, erlaubt);
    if (istProgramm(ziel.absoluteFilePath()))
        return QStringLiteral("\"%1\" wird nicht geöffnet: Die Datei ist ein Programm.").arg(anzeige);
    return {};
}

QString webVerweigert(const QUrl& url, const QString& anzeige, Oeffnungsziel erlaubt) {
    const QString schema = url.scheme().toLower();
    if (!zielErlaubt(erlaubt, Oeffnungsziel::Webseite) || !url.isValid()) return nurErlaubt(anzeige, erlaubt);
    if (schema == u"http" || schema == u"https")
        return url.host().isEmpty() ? nurErlaubt(anzeige, erlaubt) : QString();
    if (schema != u"mailto") return nurErlaubt(anzeige, erlaubt);
    // The fields of a mail link that only fill in a new mail; any other (an attachment) is refused. The
    // recipient may stand before the fields or in one of them ("mailto:?cc=…": a copy only).
    static const QStringList felder = {QStringLiteral("to"), QStringLiteral("cc"), QStringLiteral("bcc"),
                                       QStringLiteral("subject"), QStringLiteral("body")};
    bool empfaenger = !url.path().trimmed().isEmpty();
    for (const auto& [feld, wert] : QUrlQuery(url).queryItems(QUrl::FullyDecoded)) {
        const QString name = feld.trimmed().toLower();
        if (!felder.contains(name))
            return QStringLiteral(
                       "\"%1\" wird nicht geöffnet: Eine E-Mail-Adresse gibt dem E-Mail-Programm nur "
                       "Empfänger, Kopie, Blindkopie, Betreff und Text mit, nicht \"%2\".")
                .arg(anzeige, feld);
        if (felder.indexOf(name) < 3 && !wert.trimmed().isEmpty()) empfaenger = true;
    }
    if (!empfaenger) return nurErlaubt(anzeige, erlaubt);
    return {};
}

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

QString oeffnenVerweigert(const QString& text, Oeffnungsziel erlaubt) {
    const QString t = text.trimmed();
    const QString anzeige = QDir::toNativeSeparators(t);
    if (t.isEmpty()) return QStringLiteral("Es ist keine Adresse angegeben.");
    if (!schemaVorne().match(t).hasMatch()) return lokalVerweigert(t, anzeige, erlaubt);
    const QUrl url(t, QUrl::TolerantMode);
    if (url.isLocalFile()) return lokalVerweigert(url.toLocalFile(), anzeige, erlaubt);
    return webVerweigert(url, anzeige, erlaubt);
}

bool oeffne(const QString& text, Oeffnungsziel erlaubt, QString* grund) {
    const QString nein = oeffnenVerweigert(text, erlaubt);
    if (grund) *grund = nein;
    if (!nein.isEmpty()) return false;
    const QString t = text.trimmed();
    const QUrl url(t, QUrl::TolerantMode);
    // A file: address goes on as the path it names.
    return oeffner().oeffne(schemaVorne().match(t).hasMatch() && url.isLocalFile() ? url.toLocalFile() : t);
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

QString arbeitsplatzKennung(const QString& rechner, const QByteArray& maschine, const QString& benutzer) {
    QCryptographicHash h(QCryptographicHash::Sha256);
    h.addData(rechner.toUtf8());
    h.addData(QByteArrayView("\n"));
    h.addData(maschine);
    h.addData(QByteArrayView("\n"));
    h.addData(benutzer.toUtf8());
    return QString::fromLatin1(h.result().left(8).toHex());
}

QString arbeitsplatzKennung() {
    static const QString kennung =
        arbeitsplatzKennung(QSysInfo::machineHostName(), QSysInfo::machineUniqueId(), benutzerkennung());
    return kennung;
}

QString benutzerkennung() {
#ifdef Q_OS_UNIX
    return QStringLiteral("uid:") + QString::number(::getuid());
#else
    return qEnvironmentVariable("USERDOMAIN") + u'\\' + qEnvironmentVariable("USERNAME");
#endif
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

QString eigenerTemporaererOrdner(const QString& name) {
#ifdef Q_OS_UNIX
    const QString laufzeit = qEnvironmentVariable("XDG_RUNTIME_DIR");
    if (!laufzeit.isEmpty()) {
        const QFileInfo info(laufzeit);
        if (info.isAbsolute() && info.isDir() && gehoertMir(info)) return QDir(laufzeit).filePath(name);
    }
#endif
    QString t = QStandardPaths::writableLocation(QStandardPaths::TempLocation);
    if (t.isEmpty()) t = QDir::tempPath();
#ifdef Q_OS_UNIX
    // The temporary folder is every user's: the name is this user's alone.
    return QDir(t).filePath(name + u'-' + QString::number(::getuid()));
#else
    return QDir(t).filePath(name);
#endif
}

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
