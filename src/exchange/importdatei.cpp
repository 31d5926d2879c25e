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
    abgelegt_ += pos_;
    pos_ = 0;
    const qsizetype alt = bytes_.size();
    bytes_.resize(alt + Leseportion);
    const qint64 gelesen = datei_->read(bytes_.data() + alt, Leseportion);
    bytes_.resize(alt + std::max<qint64>(gelesen, 0));
    if (gelesen < 0) fehler_ = true;
    return gelesen > 0;
}

bool Zeilenleser::sichere(qsizetype stelle) {
    while (pos_ + stelle >= bytes_.size())
        if (!nachladen()) return false;
    return true;
}

QByteArrayView Zeilenleser::zeileRoh() {
    // A line ends at CR LF, CR or LF outside a quoted field. A field is quoted when its first character
    // (after blanks) is a double quote; it ends at a quote that blanks and then a ";", a line end or the end
    // of the file follow ("" inside it is a quote). A quote that nothing closes up to the end of the file
    // quotes nothing: its line ends at the next line end, and so does every later line.
    if (!sichere(0)) return {};
    enum class Stand { Feldanfang, Feld, Zitat };
    Stand stand = Stand::Feldanfang;
    qsizetype o = 0;          // offset from pos_
    qsizetype oeffnung = -1;  // offset of the quote that opened the field being read
    qsizetype ende = -1;      // offset of the line end
    const auto da = [this](qsizetype stelle) { return pos_ + stelle < bytes_.size() || sichere(stelle); };
    const auto zeichen = [this](qsizetype stelle) { return bytes_.constData()[pos_ + stelle]; };
    const auto zeilenende = [](char c) { return c == '\r' || c == '\n'; };
    while (ende < 0) {
        if (!da(o)) {
            if (stand == Stand::Zitat) {
                ohneSchlussAb_ = abgelegt_ + pos_ + oeffnung;
                for (o = oeffnung; o < bytes_.size() - pos_ && !zeilenende(zeichen(o)); ++o) {
                }
            }
            ende = o;
            break;
        }
        const char c = zeichen(o);
        const char* const anfang = bytes_.constData() + pos_;
        const qsizetype gepuffert = bytes_.size() - pos_;
        if (stand == Stand::Zitat) {
            if (c != '"') {
                // On to the next quote of what is read.
                const void* q = std::memchr(anfang + o, '"', std::size_t(gepuffert - o));
                o = q ? static_cast<const char*>(q) - anfang : gepuffert;
                continue;
            }
            if (da(o + 1) && zeichen(o + 1) == '"') {
                o += 2;
                continue;
            }
            qsizetype n = o + 1;
            while (da(n) && (zeichen(n) == ' ' || zeichen(n) == '\t')) ++n;
            if (!da(n) || zeichen(n) == ';' || zeilenende(zeichen(n))) stand = Stand::Feld;
            ++o;
            continue;
        }
        if (stand == Stand::Feldanfang) {
            if (c == ' ' || c == '\t') {
                ++o;
                continue;
            }
            stand = Stand::Feld;
            if (c == '"' && (ohneSchlussAb_ < 0 || abgelegt_ + pos_ + o < ohneSchlussAb_)) {
                stand = Stand::Zitat;
                oeffnung = o++;
                continue;
            }
        }
        if (c == ';') {
            stand = Stand::Feldanfang;
            ++o;
        } else if (zeilenende(c)) {
            ende = o;
        } else {
            // On to the next ";" or line end of what is read.
            do ++o;
            while (o < gepuffert && anfang[o] != ';' && !zeilenende(anfang[o]));
        }
    }
    // The line end (CR LF as one), before the view: a piece read moves the bytes.
    qsizetype weiter = ende;
    if (da(weiter)) {
        const char c = zeichen(weiter);
        ++weiter;
        if (c == '\r' && da(weiter) && zeichen(weiter) == '\n') ++weiter;
    }
    const QByteArrayView z(bytes_.constData() + pos_, ende);
    pos_ += weiter;
    return z;
}

QString Zeilenleser::zeile() {
    return AusWindows1252(zeileRoh().toByteArray());
}

int Zeilenleser::restzeilen() const {
    qint64 n = 1;
    const char* const anfang = bytes_.constData() + pos_;
    const char* const ende = bytes_.constData() + bytes_.size();
    for (const char* p = anfang; p < ende; ++p)
        if (*p == '\n' || (*p == '\r' && (p + 1 == ende || p[1] != '\n'))) ++n;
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
    neu.reserve(alt.size() + alt.size() / 16 + 2);
    for (qsizetype i = 0; i < alt.size(); ++i) {
        const char c = alt[i];
        const bool crDavor = i > 0 && alt[i - 1] == '\r';
        const bool crDanach = i + 1 < alt.size() && alt[i + 1] == '\r';
        if (c == '\n' && !crDavor && !crDanach) neu.append('\r');
        neu.append(c);
    }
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

void MeldeLeereImportdatei(const QString& pfad) {
    dialoge::meldung(QStringLiteral("Die Datei \"%1\" enthält keine Datensätze, die importiert werden "
                                    "können.\r\nEs wurde nichts gelöscht und nichts importiert.")
                         .arg(QDir::toNativeSeparators(pfad)),
                     dialoge::Knoepfe::OK, dialoge::Symbol::Ausruf, QStringLiteral("Import"));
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
    // The sample: data line `musterzeile` of those that yield a field (the last one when there are fewer).
    int gezaehlt = 0;
    while (gezaehlt < std::max(musterzeile, 1) && !leser->ende()) {
        const QString zeile = leser->zeile();
        Feld().leereZeile(0);
        ZerlegeZeile(art, NachWindows1252(zeile), 0);
        if (Feld().leer(0)) continue;
        a.musterzeile = zeile;
        a.hatMuster = true;
        ++gezaehlt;
    }
    // The sample takes row 0 alone: no header name is shown as a value.
    Feld().leereZeile(0);
    if (!a.hatMuster) {
        zerlegt = kopf;
        ZerlegeZeile(art, zerlegt, 0);
        return a;
    }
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
        if (!auslassen || !auslassen(zeile)) {
            ZerlegeZeile(art, zeile, r);
            if (Feld().leer(r)) Feld().leereZeile(r);
        }
        if (meldung) meldung();
    }
    if (!leser.lesbar()) return std::nullopt;
    return r;
}
