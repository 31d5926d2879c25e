#include "exchange/importdatei.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cstring>
#include <memory>
#include <vector>

#include "platform/dateischreiber.h"
#include "platform/dialoge.h"

bool RepariereZeilenumbrueche(const QString& pfad, QString* fehler) {
    QFile ein(pfad);
    if (!ein.open(QIODevice::ReadOnly)) {
        if (fehler)
            *fehler = QStringLiteral("Die Datei \"%1\" kann nicht gelesen werden: %2")
                          .arg(QDir::toNativeSeparators(pfad), ein.errorString());
        return false;
    }
    const QByteArray alt = ein.readAll();
    ein.close();
    // Only a text file is rewritten.
    if (const csv::Dateiart art = csv::ArtDerBytes(alt); art != csv::Dateiart::Text) {
        if (fehler) *fehler = csv::Dateiartmeldung(pfad, art);
        return false;
    }
    QByteArray neu;
    neu.reserve(alt.size() + alt.size() / 16 + 2);
    for (qsizetype i = 0; i < alt.size(); ++i) {
        const char c = alt[i];
        const bool crDavor = i > 0 && alt[i - 1] == '\r';
        const bool crDanach = i + 1 < alt.size() && alt[i + 1] == '\r';
        if (c == '\n' && !crDavor && !crDanach) neu.append('\r');
        neu.append(c);
    }
    const QString grund = dateischreiber::schreibe(dateiweg::Zeilenumbrueche, pfad, neu);
    if (fehler) *fehler = grund;
    return grund.isEmpty();
}

void MeldeFehlendeImportdatei() {
    dialoge::meldung(
        QStringLiteral(
            "Vordefinierte Import-Datei nicht gefunden!\r\nWählen Sie erneut eine Datei für den Import "
            "und klicken anschließend auf 'Datei analysieren' und dann auf 'Volage speichern'!"),
        dialoge::Knoepfe::OK, dialoge::Symbol::Keins, QStringLiteral("Hinweis"));
}

QString Importdateimeldung(const QString& pfad) {
    const csv::Dateiart art = csv::PruefeDateiart(pfad);
    QString text = csv::Dateiartmeldung(pfad, art == csv::Dateiart::Text ? csv::Dateiart::Unlesbar : art);
    if (art != csv::Dateiart::Text && art != csv::Dateiart::Unlesbar)
        text += QStringLiteral(
            "\r\nImportiert werden Textdateien mit \";\" zwischen den Feldern; speichern Sie die Tabelle "
            "dazu "
            "als \"CSV (Trennzeichen-getrennt)\".");
    return text + QStringLiteral("\r\nEs wurde nichts gelöscht und nichts importiert.");
}

void MeldeUnlesbareImportdatei(const QString& pfad) {
    dialoge::meldung(Importdateimeldung(pfad), dialoge::Knoepfe::OK, dialoge::Symbol::Kritisch,
                     QStringLiteral("Import"));
}

void MeldeLeereImportdatei(const QString& pfad) {
    dialoge::meldung(QStringLiteral("Die Datei \"%1\" enthält keine Datensätze, die importiert werden "
                                    "können.\r\nEs wurde nichts gelöscht und nichts importiert.")
                         .arg(QDir::toNativeSeparators(pfad)),
                     dialoge::Knoepfe::OK, dialoge::Symbol::Ausruf, QStringLiteral("Import"));
}

namespace {

constexpr int LangeKopfzeile = 2000;

}  // namespace

Dateianalyse AnalysiereImportdatei(const QString& pfad, int musterzeile, Zerlegeart art) {
    Dateianalyse a;
    Feld().leeren();
    if (pfad.isEmpty()) return a;
    if (!QFileInfo(pfad).isFile()) {
        a.ergebnis = Dateianalyse::Ergebnis::DateiFehlt;
        return a;
    }
    const Dateiweg& weg = art == Zerlegeart::Kunde ? dateiweg::Kundenimport : dateiweg::Vorlagenimport;
    auto leser = std::make_unique<Zeilenleser>(pfad, &weg);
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
        QString fehler;
        if (!RepariereZeilenumbrueche(pfad, &fehler)) {
            // A file that could not be written whole stays as it was: the writer says why.
            a.ergebnis = Dateianalyse::Ergebnis::Unlesbar;
            dateischreiber::melde(fehler, QStringLiteral("Import"));
            return a;
        }
        leser = std::make_unique<Zeilenleser>(pfad, &weg);
        if (!leser->lesbar()) {
            a.ergebnis = Dateianalyse::Ergebnis::Unlesbar;
            MeldeUnlesbareImportdatei(pfad);
            return a;
        }
        kopf = leser->zeile();
    }
    a.ergebnis = Dateianalyse::Ergebnis::Gelesen;
    a.kopfzeile = kopf;
    QString zerlegt = kopf;
    {
        QByteArray aus;
        std::vector<csv::Feldstelle> felder;
        csv::ZerlegeSatz(kopf.toUtf8(), aus, felder);
        a.kopfspalten = int(felder.size());
    }
    ZerlegeZeile(art, zerlegt, 0);
    // Every column of the header up to its first empty name, as far as the cell table holds columns; a header
    // of more says so.
    for (int s = 1; s <= Importzellen::LetzteSpalte; ++s) {
        const QString name = Feld().text(s, 0);
        if (name.isEmpty()) break;
        a.namen << name;
    }
    if (a.kopfspalten > Importzellen::LetzteSpalte && a.namen.size() == Importzellen::LetzteSpalte)
        dialoge::meldung(
            QStringLiteral("Die Kopfzeile der Datei hat %1 Spalten; zugeordnet werden können die "
                           "ersten %2. Die übrigen Spalten werden nicht importiert.")
                .arg(a.kopfspalten)
                .arg(Importzellen::LetzteSpalte),
            dialoge::Knoepfe::OK, dialoge::Symbol::Ausruf, QStringLiteral("Import"));
    // The sample: data line `musterzeile` of those that yield a field (the last one when there are fewer).
    int gezaehlt = 0;
    while (gezaehlt < std::max(musterzeile, 1) && !leser->ende()) {
        const QString zeile = leser->zeile();
        Feld().leereZeile(0);
        ZerlegeZeile(art, QByteArrayView(zeile.toUtf8()), 0);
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

std::optional<int> LiesInZellen(const QString& pfad, Zerlegeart art, const Dateiweg& weg, QString* kopfzeile,
                                const Zeilenmeldung& meldung,
                                const std::function<bool(QByteArrayView)>& auslassen) {
    Feld().leeren();
    Zeilenleser leser(pfad, &weg);
    if (!leser.lesbar()) return std::nullopt;
    const QByteArrayView kopf = leser.zeileRoh();
    if (kopfzeile) *kopfzeile = QString::fromUtf8(kopf);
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
