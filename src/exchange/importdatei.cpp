#include "exchange/importdatei.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <cstring>
#include <memory>

#include "core/windows1252.h"
#include "platform/dialoge.h"

namespace {

constexpr qint64 Leseportion = 256 * 1024;

}  // namespace

Zeilenleser::Zeilenleser(QByteArray bytes) : bytes_(std::move(bytes)) {}

Zeilenleser::Zeilenleser(const QString& pfad) : datei_(std::make_unique<QFile>(pfad)) {
    fehler_ = !datei_->open(QIODevice::ReadOnly);
    if (!fehler_) nachladen();
}

Zeilenleser::~Zeilenleser() = default;

bool Zeilenleser::ende() const {
    return pos_ >= bytes_.size() && (!datei_ || fehler_ || datei_->atEnd());
}

bool Zeilenleser::nachladen() {
    if (!datei_ || fehler_ || datei_->atEnd()) return false;
    bytes_.remove(0, pos_);
    pos_ = 0;
    const qsizetype alt = bytes_.size();
    bytes_.resize(alt + Leseportion);
    const qint64 gelesen = datei_->read(bytes_.data() + alt, Leseportion);
    bytes_.resize(alt + std::max<qint64>(gelesen, 0));
    if (gelesen < 0) fehler_ = true;
    return gelesen > 0;
}

QByteArrayView Zeilenleser::zeileRoh() {
    qsizetype cr = bytes_.indexOf('\r', pos_);
    // A line end may lie in the next piece, and the LF of a CR LF too.
    while ((cr < 0 || cr + 1 == bytes_.size()) && nachladen()) cr = bytes_.indexOf('\r', pos_);
    if (pos_ >= bytes_.size()) return {};
    const qsizetype bis = cr < 0 ? bytes_.size() : cr;
    const QByteArrayView z(bytes_.constData() + pos_, bis - pos_);
    pos_ = bis;
    if (cr >= 0) {
        ++pos_;
        if (pos_ < bytes_.size() && bytes_[pos_] == '\n') ++pos_;
    }
    return z;
}

QString Zeilenleser::zeile() {
    return AusWindows1252(zeileRoh().toByteArray());
}

int Zeilenleser::restzeilen() const {
    qint64 n = 1;
    const char* p = bytes_.constData() + pos_;
    const char* const ende = bytes_.constData() + bytes_.size();
    while ((p = static_cast<const char*>(std::memchr(p, '\r', std::size_t(ende - p))))) {
        ++n;
        ++p;
    }
    // What is not read yet: as many lines per byte as in what is.
    const qint64 gepuffert = bytes_.size() - pos_;
    if (datei_ && !fehler_ && gepuffert > 0) n += n * (datei_->size() - datei_->pos()) / gepuffert;
    return int(std::min<qint64>(n, 100000000));
}

bool RepariereZeilenumbrueche(const QString& pfad, QString* fehler) {
    QFile ein(pfad);
    if (!ein.open(QIODevice::ReadOnly)) {
        if (fehler) *fehler = ein.errorString();
        return false;
    }
    const QByteArray alt = ein.readAll();
    ein.close();
    QByteArray neu;
    neu.reserve(alt.size() + alt.size() / 16 + 4);
    neu.append('"');
    for (qsizetype i = 0; i < alt.size(); ++i) {
        const char c = alt[i];
        neu.append(c);
        if (c != '\n') continue;
        const bool crDavor = i > 0 && alt[i - 1] == '\r';
        const bool crDanach = i + 1 < alt.size() && alt[i + 1] == '\r';
        if (!crDavor && !crDanach) neu.append('\r');
    }
    neu.append("\"\r\n");
    QSaveFile aus(pfad);
    if (!aus.open(QIODevice::WriteOnly) || aus.write(neu) != neu.size() || !aus.commit()) {
        if (fehler) *fehler = aus.errorString();
        return false;
    }
    return true;
}

void MeldeFehlendeImportdatei() {
    dialoge::meldung(
        QStringLiteral(
            "Vordefinierte Import-Datei nicht gefunden!\r\nWählen Sie erneut eine Datei für den Import "
            "und klicken anschließend auf 'Datei analysieren' und dann auf 'Volage speichern'!"),
        dialoge::Knoepfe::OK, dialoge::Symbol::Keins, QStringLiteral("Hinweis"));
}

void MeldeUnlesbareImportdatei(const QString& pfad) {
    dialoge::meldung(
        QStringLiteral("Die Datei \"%1\" kann nicht gelesen werden.").arg(QDir::toNativeSeparators(pfad)),
        dialoge::Knoepfe::OK, dialoge::Symbol::Kritisch, QStringLiteral("Import"));
}

namespace {

constexpr int LangeKopfzeile = 2000;
constexpr int KopfnamenHoechstens = 50;

}  // namespace

Dateianalyse AnalysiereImportdatei(const QString& pfad, int musterzeile, Zerlegeart art) {
    Dateianalyse a;
    Feld().leeren();
    if (pfad.isEmpty()) return a;
    if (!QFileInfo(pfad).isFile()) {
        a.ergebnis = Dateianalyse::Ergebnis::DateiFehlt;
        return a;
    }
    auto leser = std::make_unique<Zeilenleser>(pfad);
    if (!leser->lesbar()) {
        a.ergebnis = Dateianalyse::Ergebnis::Unlesbar;
        MeldeUnlesbareImportdatei(pfad);
        return a;
    }
    QString kopf = leser->zeile();
    if (kopf.size() > LangeKopfzeile &&
        dialoge::meldung(
            QStringLiteral("Achtung Header ist größer als 2000 Zeichen - möglicher Weise ist die "
                           "Importdatei nicht kompatibel oder nicht mit Zeilenumbrüchen versehen.!"
                           "\r\nSoll versucht werden automatische Zeilenumbrüche in die Datei zu "
                           "programmieren?"),
            dialoge::Knoepfe::JaNein, dialoge::Symbol::Keins,
            QStringLiteral("Import")) == dialoge::Antwort::Ja) {
        leser.reset();
        if (RepariereZeilenumbrueche(pfad)) leser = std::make_unique<Zeilenleser>(pfad);
        if (!leser || !leser->lesbar()) {
            a.ergebnis = Dateianalyse::Ergebnis::Unlesbar;
            MeldeUnlesbareImportdatei(pfad);
            return a;
        }
        kopf = leser->zeile();
    }
    a.ergebnis = Dateianalyse::Ergebnis::Gelesen;
    a.kopfzeile = kopf;
    QString zerlegt = kopf;
    ZerlegeZeile(art, zerlegt, 0);
    for (int s = 1; s <= KopfnamenHoechstens; ++s) {
        const QString name = Feld().text(s, 0);
        if (name.isEmpty()) break;
        a.namen << name;
    }
    if (leser->ende()) return a;
    for (int k = 0; k < std::max(musterzeile, 1) && !leser->ende(); ++k) a.musterzeile = leser->zeile();
    a.hatMuster = true;
    // The sample takes row 0 alone: no header name is shown as a value.
    Feld().leereZeile(0);
    zerlegt = a.musterzeile;
    ZerlegeZeile(art, zerlegt, 0);
    for (int s = 1; s <= int(a.namen.size()); ++s) a.werte << Feld().text(s, 0);
    return a;
}

std::optional<int> LiesInZellen(const QString& pfad, Zerlegeart art, QString* kopfzeile,
                                const Zeilenmeldung& meldung,
                                const std::function<bool(QByteArrayView)>& auslassen) {
    Feld().leeren();
    Zeilenleser leser(pfad);
    if (!leser.lesbar()) return std::nullopt;
    const QByteArrayView kopf = leser.zeileRoh();
    if (kopfzeile) *kopfzeile = AusWindows1252(kopf.toByteArray());
    ZerlegeZeile(art, kopf, 0);
    Feld().reserviere(leser.restzeilen() + 1);
    int r = 0;
    while (!leser.ende()) {
        const QByteArrayView zeile = leser.zeileRoh();
        ++r;
        if (!auslassen || !auslassen(zeile)) ZerlegeZeile(art, zeile, r);
        if (meldung) meldung();
    }
    if (!leser.lesbar()) return std::nullopt;
    return r;
}
