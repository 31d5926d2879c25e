/*
 * Reads import files for the customer and template imports. AnalysiereImportdatei reads the header
 * and one sample line into row 0 of the shared cell table Feld() for the analysis view.
 * LiesInZellen reads a whole file into that table, with the header in row 0 and each data line in
 * its own row. Both clear Feld() first, so nothing from an earlier read survives. A header longer
 * than 2000 characters can lead to RepariereZeilenumbrueche, which rewrites lone LFs as CR LF
 * before the file is read again; the Melde… functions show the dialogs for missing, unreadable and
 * empty files.
 */
#include "exchange/importdatei.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cstring>
#include <memory>
#include <optional>
#include <vector>

#include "platform/dateileser.h"
#include "platform/dateischreiber.h"
#include "platform/dialoge.h"

// Example in UTF-16LE: the bytes FF FE 61 00 0A 00 62 00 hold "a", LF, "b". The LF has no CR on
// either side, so 0D 00 is inserted before it, giving FF FE 61 00 0D 00 0A 00 62 00. The same text
// in UTF-8 goes from "a\nb" to "a\r\nb".
bool RepariereZeilenumbrueche(const QString& pfad, QString* fehler) {
    QString grund;
    const std::optional<QByteArray> gelesen = dateileser::lies(pfad, &grund);
    if (!gelesen) {
        if (fehler) *fehler = grund;
        return false;
    }
    const QByteArray& alt = *gelesen;
    // Only a text file is rewritten.
    if (const csv::Dateiart art = csv::ArtDerBytes(alt); art != csv::Dateiart::Text) {
        if (fehler) *fehler = csv::Dateiartmeldung(pfad, art);
        return false;
    }
    // The text is repaired in its own encoding, character by character: a character of UTF-16 is two bytes
    // (behind the byte-order mark, in the mark's order), of UTF-8 and Windows-1252 one byte for every line
    // end.
    const csv::Kodierung kodierung = csv::ErkenneKodierung(alt);
    const bool utf16 = kodierung == csv::Kodierung::Utf16LE || kodierung == csv::Kodierung::Utf16BE;
    const qsizetype breite = utf16 ? 2 : 1;
    const qsizetype anfang = utf16 ? 2 : 0;
    const qsizetype einheiten = (alt.size() - anfang) / breite;
    // Gives character i of the text. A UTF-8 or Windows-1252 byte is returned as it is. This is
    // enough because only CR and LF are compared, and bytes inside a UTF-8 multi-byte sequence are
    // all at least 0x80, so they never match.
    const auto zeichen = [&](qsizetype i) -> char16_t {
        const uchar* p = reinterpret_cast<const uchar*>(alt.constData() + anfang + i * breite);
        if (!utf16) return p[0];
        return kodierung == csv::Kodierung::Utf16LE ? char16_t(p[0] | p[1] << 8) : char16_t(p[0] << 8 | p[1]);
    };
    QByteArray cr(breite, '\0');
    // The CR in the file's byte order: 0D in one-byte encodings, 0D 00 in UTF-16LE, 00 0D in
    // UTF-16BE.
    cr[kodierung == csv::Kodierung::Utf16BE ? breite - 1 : 0] = '\r';
    QByteArray neu;
    // The reserve is only a first size guess; append grows the array beyond it when there are many
    // lone LFs.
    neu.reserve(alt.size() + alt.size() / 16 + 2);
    neu.append(alt.constData(), anfang);
    bool geaendert = false;
    for (qsizetype i = 0; i < einheiten; ++i) {
        // A CR after the LF counts as well, so "\n\r" line ends are also left alone; only an LF
        // with no CR on either side gets one.
        const bool crDavor = i > 0 && zeichen(i - 1) == u'\r';
        const bool crDanach = i + 1 < einheiten && zeichen(i + 1) == u'\r';
        if (zeichen(i) == u'\n' && !crDavor && !crDanach) {
            neu.append(cr);
            geaendert = true;
        }
        neu.append(alt.constData() + anfang + i * breite, breite);
    }
    // A byte that makes no character (an odd end of UTF-16) stays as it was.
    neu.append(alt.constData() + anfang + einheiten * breite, alt.size() - anfang - einheiten * breite);
    // Line ends that need nothing leave the file as it is.
    if (!geaendert) {
        if (fehler) fehler->clear();
        return true;
    }
    // The writer returns an empty text on success, so the same string serves as both the result
    // and the reason.
    grund = dateischreiber::schreibe(dateiweg::Zeilenumbrueche, pfad, neu);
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
    // A file that changed while it was being read is reported as such first, before its kind is
    // checked.
    if (csv::WurdeBeimLesenGeaendert(pfad))
        return csv::GeaendertMeldung(pfad) +
               QStringLiteral("\r\nEs wurde nichts gelöscht und nichts importiert.");
    const csv::Dateiart art = csv::PruefeDateiart(pfad);
    // A file that looks like text but could not be read is reported as unreadable rather than as
    // text. Only the other kinds (not text and not unreadable) also get the hint to save the table
    // as CSV with ";".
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

// Header length in characters above which the analysis offers the line-break repair.
constexpr int LangeKopfzeile = 2000;

}  // namespace

Dateianalyse AnalysiereImportdatei(const QString& pfad, int musterzeile, Zerlegeart art) {
    Dateianalyse a;
    // Feld() is cleared even for an empty path, so an earlier analysis never shows through.
    Feld().leeren();
    if (pfad.isEmpty()) return a;
    // A file that is gone is missing; a folder or a pipe in its place is told by the reader below.
    if (!QFileInfo::exists(pfad)) {
        a.ergebnis = Dateianalyse::Ergebnis::DateiFehlt;
        return a;
    }
    // The Dateiweg chosen here is the one the reader and the repair are told about: the customer
    // import or the template import.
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
        // The reader is dropped before the file is rewritten, and a new reader then starts on the
        // rewritten file from its first line.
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
        // The header's field count is taken from the CSV splitter on a UTF-8 copy, apart from the
        // cell table. That way a header wider than the table's LetzteSpalte columns still gives
        // its real count.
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
    // The warning appears only when the names really fill every column of the table and the header
    // has more fields than that.
    if (a.kopfspalten > Importzellen::LetzteSpalte && a.namen.size() == Importzellen::LetzteSpalte)
        dialoge::meldung(
            QStringLiteral("Die Kopfzeile der Datei hat %1 Spalten; zugeordnet werden können die "
                           "ersten %2. Die übrigen Spalten werden nicht importiert.")
                .arg(a.kopfspalten)
                .arg(Importzellen::LetzteSpalte),
            dialoge::Knoepfe::OK, dialoge::Symbol::Ausruf, QStringLiteral("Import"));
    // The sample: data line `musterzeile` of those that yield a field (the last one when there are fewer).
    int gezaehlt = 0;
    // Counts only lines that yield a field, and keeps the last one found. Example: with
    // musterzeile 3 and data lines "x", "", "y", the empty line is skipped, the file ends at a
    // count of 2, and "y" becomes the sample. A musterzeile of 0 or below is treated as 1.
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
        // Without a sample, the header is split back into row 0, so the row holds the header names
        // again.
        zerlegt = kopf;
        ZerlegeZeile(art, zerlegt, 0);
        return a;
    }
    zerlegt = a.musterzeile;
    ZerlegeZeile(art, zerlegt, 0);
    // One value per listed name, taken from the sample's cells in the same columns 1 to
    // namen.size().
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
    // One row per remaining line plus the header row, reserved ahead so the table grows once.
    Feld().reserviere(leser.restzeilen() + 1);
    int r = 0;
    while (!leser.ende()) {
        const QByteArrayView zeile = leser.zeileRoh();
        // r counts every data line, including skipped and empty ones, so row r always belongs to
        // data line r and the returned count includes them.
        ++r;
        if (!auslassen || !auslassen(zeile)) {
            ZerlegeZeile(art, zeile, r);
            // A line that splits into no field leaves its row fully cleared, which makes
            // Feld().leer(r) tell it apart from a stored record.
            if (Feld().leer(r)) Feld().leereZeile(r);
        }
        if (meldung) meldung();
    }
    // The reader is checked again after the last line, so a read that fails partway gives nothing
    // instead of a partial count.
    if (!leser.lesbar()) return std::nullopt;
    return r;
}
