/*
 * Supplies the template designer with its fixed lists and the text forms of element fields, and
 * turns edit-box texts back into field values, clamping or defaulting what lies out of range. It
 * also holds the receipt print settings and copies template files. Typed numbers always go through
 * DeutscheZahl; shown numbers go through single, Feldzahl or mitKomma. LeseBondruckeinstellungen
 * runs each stored receipt text through PruefeBondruckfeld and writes the accepted numbers into
 * the shared program state. MerkeFormularstand records the template in memory as both "read" and
 * "unchanged", and the designer's save later merges against that.
 */
#include "output/formulardesigner.h"

#include <QFile>
#include <QFileInfo>

#include <cmath>
#include <optional>

#include "core/dateinamen.h"
#include "core/dateiwege.h"
#include "core/einstellungsspeicher.h"
#include "core/module1.h"
#include "core/programmzustand.h"
#include "core/zahlen.h"
#include "output/formulardatei.h"
#include "output/formularelemente.h"
#include "platform/dateileser.h"
#include "platform/dateischreiber.h"
#include "platform/dateisperre.h"

namespace {

// Shared by Koordinatenbereich and Positionszahl, so the box limits and the clamp on save agree.
constexpr double GroessteKoordinate = 6000.0;  // cm: the receipt's endless page
constexpr double KleinsteBreite = 4, GroessteBreite = 30, StandardBreite = 8;
constexpr double GroessterAbstandOben = 1000;
// What a receipt uses while a box's setting is empty (the start's load, the page start).
constexpr double StandardRand = 1, StandardAbstandOben = 3;

// A single-precision value with up to 7 significant digits (as it was typed), "." as decimal point.
QString single(float wert) {
    // Negative zero compares equal to 0, so it also shows as "0" instead of "-0".
    if (wert == 0) return QStringLiteral("0");
    // Going through double with 7 significant digits drops float noise: 2.3f is 2.2999999523… as a
    // double but prints as "2.3".
    return QString::number(static_cast<double>(wert), 'g', 7);
}

QString mitKomma(double wert) {
    // Fifteen significant digits keep a typed value such as 10.5 exact; only the decimal point is
    // swapped, giving "10,5".
    QString t = QString::number(wert, 'g', 15);
    t.replace(QLatin1Char('.'), QLatin1Char(','));
    return t;
}

}  // namespace

const QStringList& Formularnamen() {
    static const QStringList namen = [] {
        const QStringList arten = {QStringLiteral("Angebot"), QStringLiteral("Rechnung"),
                                   QStringLiteral("Lieferschein"), QStringLiteral("Gutschrift"),
                                   QString::fromUtf16(u"Zavevozsbestätigung")};
        QStringList l = arten;
        // The five kinds, then each kind numbered 1 to 3, then 8 fixed names: 5 + 15 + 8 = 28
        // entries, built once on first call.
        for (int i = 1; i <= 3; ++i)
            for (const QString& a : arten)
                l << a + QStringLiteral(" (") + QString::number(i) + QLatin1Char(')');
        l << QStringLiteral("Zahlungserinnerung") << QStringLiteral("Zahlungserinnerung (1)")
          << QStringLiteral("Zahlungserinnerung (2)") << QStringLiteral("Zahlungserinnerung (3)")
          << QStringLiteral("Bestellung") << QStringLiteral("Reparatur") << QStringLiteral("RechnungBondruck")
          << QStringLiteral("GutschriftBondruck");
        return l;
    }();
    return namen;
}

const QStringList& Variablenliste() {
    static const QStringList liste = [] {
        QStringList l;
        for (const QString& n : Formularvariablen()) {
            l << n;
            // An empty string after these three names gives the list an empty row; the check is by
            // exact name.
            if (n == QLatin1String("Rechnung Anschrift komplett 1") ||
                n == QLatin1String("Lieferung Anschrift komplett") ||
                n == QLatin1String("Dokument Druckdatum"))
                l << QString();
        }
        return l;
    }();
    return liste;
}

const QStringList& Schriftgroessen() {
    static const QStringList l = [] {
        QStringList g;
        // 6 to 18 gives 13 sizes, plus the 7 larger ones, so 20 entries.
        for (int i = 6; i <= 18; ++i) g << QString::number(i);
        for (int i : {20, 22, 24, 28, 30, 36, 72}) g << QString::number(i);
        return g;
    }();
    return l;
}

const QStringList& Elementarten() {
    static const QStringList l = {QStringLiteral("Text"), QStringLiteral("Bild"), QStringLiteral("Variable"),
                                  QStringLiteral("Linie")};
    return l;
}

const QStringList& Ausrichtungstexte() {
    static const QStringList l = {QStringLiteral("links"), QStringLiteral("rechts"),
                                  QStringLiteral("zentriert")};
    return l;
}

const QStringList& Seitenregeltexte() {
    static const QStringList l = {QStringLiteral("Auf jeder Seite"), QStringLiteral("Auf der ersten Seite"),
                                  QStringLiteral("Auf der letzten Seite")};
    return l;
}

std::optional<qint16> Listenwert(const QStringList& liste, const QString& text) {
    const qsizetype i = liste.indexOf(text);
    if (i < 0) return std::nullopt;
    // The first matching index is the stored value, so the order of the lists above is part of the
    // file format.
    return static_cast<qint16>(i);
}

QString Artkuerzel(qint16 art) {
    static const char* const k[] = {"Tex", "Pic", "Var", "Lin"};
    // The range check runs before indexing, so a damaged kind value yields "" instead of reading
    // past the table.
    return art >= 0 && art <= 3 ? QString::fromLatin1(k[art]) : QString();
}

QString Ausrichtungskuerzel(qint16 ausrichtung) {
    static const char* const k[] = {"li", "re", "ze"};
    return ausrichtung >= 0 && ausrichtung <= 2 ? QString::fromLatin1(k[ausrichtung]) : QString();
}

QString Positionsspalte(const FormularelementSatz& e) {
    QString t;
    for (float v : {e.x, e.y, e.x1, e.y1}) {
        // Any value that is not negative gets a leading blank, so positive and negative numbers
        // line up.
        if (!(v < 0)) t += QLatin1Char(' ');
        t += single(v);
    }
    return t;
}

void SetzeLeereSchriftgroessen(std::array<FormularelementSatz, 101>& elemente) {
    // Starts at 1: element 0 is never touched, matching the drawing loop that also skips it.
    for (std::size_t i = 1; i < elemente.size(); ++i) {
        FormularelementSatz& e = elemente[i];
        // Pictures (1) and lines (3) are left alone; an empty size only matters for elements that
        // print text.
        if (e.art != 1 && e.art != 3 && e.schriftgroesse.isEmpty()) e.schriftgroesse = QStringLiteral("9");
    }
}

void MerkeFormularstand(const QString& pfad) {
    auto& z = zustand();
    z.FormularWieGeladen.pfad = pfad;
    // Both copies are taken before the correction below, so only "unveraendert" carries the
    // filled-in sizes. The save then does not treat the listing's own "9" as a change by the user.
    z.FormularWieGeladen.geladen = z.GeladeneFormularelemente;
    z.FormularWieGeladen.unveraendert = z.GeladeneFormularelemente;
    SetzeLeereSchriftgroessen(z.FormularWieGeladen.unveraendert);
}

QString Schriftspalte(const FormularelementSatz& e) {
    const double groesse = ZahlAusText(e.schriftgroesse);
    // The blank is left out only when the number is negative; the size is printed with up to 15
    // significant digits.
    return e.schriftart + (groesse < 0 ? QString() : QStringLiteral(" ")) + QString::number(groesse, 'g', 15);
}

QString Feldzahl(float wert) {
    QString t = single(wert);
    t.replace(QLatin1Char('.'), QLatin1Char(','));
    return t;
}

Zahlbereich Koordinatenbereich() {
    return {-GroessteKoordinate, GroessteKoordinate, 15, QStringLiteral("Zentimeter")};
}

Zahlbereich Schriftgroessenbereich() {
    return {1, 1000, 15, QStringLiteral("Schriftgrößen")};
}

Zahlbereich Bondruckbereich(Bondruckfeld feld) {
    switch (feld) {
        case Bondruckfeld::Breite:
            return {4, 30, 15, QStringLiteral("Zentimeter")};
        case Bondruckfeld::Links:
            // The upper bound here is the widest paper; PruefeBondruckfeld also rejects a margin
            // at or beyond the current width.
            return {0, 30, 15, QStringLiteral("Zentimeter")};
        case Bondruckfeld::Oben:
            break;
    }
    return {0, 1000, 15, QStringLiteral("Zentimeter")};
}

std::optional<float> Positionszahl(const QString& text) {
    // An empty box counts as 0, not as an error.
    if (text.trimmed().isEmpty()) return 0.0f;
    const std::optional<double> wert = DeutscheZahl(text);
    if (!wert) return std::nullopt;
    // Out of range or infinite gives 0 instead of nothing: only a text that is no number at all
    // stops the save.
    if (!std::isfinite(*wert) || std::abs(*wert) > GroessteKoordinate) return 0.0f;
    return static_cast<float>(*wert);
}

std::optional<QString> Schriftgroessentext(const QString& box) {
    if (box.trimmed().isEmpty()) return QStringLiteral("9");
    const std::optional<double> wert = DeutscheZahl(box);
    if (!wert) return std::nullopt;
    // For example "0", "-3" or "1200" all store "9", while "abc" returns nothing.
    if (!std::isfinite(*wert) || *wert <= 0 || *wert > 1000) return QStringLiteral("9");
    return mitKomma(*wert);
}

qint16 Schriftstilwert(bool fett, bool kursiv) {
    if (fett && kursiv) return 3;
    if (fett) return 1;
    if (kursiv) return 2;
    return 0;
}

bool IstGueltigerFormularname(const QString& name) {
    bool nurPunkte = true;
    for (QChar c : name) {
        if (!IstDateinamenzeichen(c)) return false;
        // Whitespace counts like a dot here. An empty name never clears nurPunkte, so it is
        // rejected as well.
        if (c != QLatin1Char('.') && !c.isSpace()) nurPunkte = false;
    }
    return !nurPunkte;
}

QString Bondruckschluessel(Bondruckfeld feld) {
    switch (feld) {
        case Bondruckfeld::Breite:
            return QStringLiteral("Bondruckbreite");
        case Bondruckfeld::Links:
            return QStringLiteral("BondruckLinkerRand");
        case Bondruckfeld::Oben:
            break;
    }
    return QStringLiteral("AbstandOben");
}

QString Bondruckstandard(Bondruckfeld feld) {
    switch (feld) {
        case Bondruckfeld::Breite:
            return ZahlAlsText(StandardBreite);
        case Bondruckfeld::Links:
            return ZahlAlsText(StandardRand);
        case Bondruckfeld::Oben:
            break;
    }
    return ZahlAlsText(StandardAbstandOben);
}

Bondruckwert PruefeBondruckfeld(Bondruckfeld feld, const QString& text, double breite) {
    // The replacement for an out-of-range value. It differs from Bondruckstandard for the margin
    // and the top distance, so an empty box shows "1" and "3" while a bad one shows "0".
    const QString standard = feld == Bondruckfeld::Breite ? QStringLiteral("8") : QStringLiteral("0");
    if (text.trimmed().isEmpty()) {
        const QString leer = Bondruckstandard(feld);
        // An empty box is never an error: its default text is parsed, so zahl is set and hinweis
        // stays empty.
        return {leer, DeutscheZahl(leer), {}};
    }
    const auto zahl = DeutscheZahl(text);
    if (!zahl || !std::isfinite(*zahl))
        return {text, std::nullopt, QStringLiteral("Bitte geben Sie eine Zahl in cm ein, zum Beispiel 7,5.")};
    switch (feld) {
        case Bondruckfeld::Breite:
            if (*zahl < KleinsteBreite || *zahl > GroessteBreite)
                return {
                    standard, StandardBreite,
                    QStringLiteral("Die Breite muss zwischen 4 und 30 cm liegen; es gilt die Standardbreite "
                                   "von 8 cm.")};
            break;
        case Bondruckfeld::Links:
            // For example, with a width of 8, a margin of "8" or "9,5" falls back to "0"; "7,9" is
            // taken.
            if (*zahl < 0 || *zahl >= breite)
                return {
                    standard, 0.0,
                    QStringLiteral("Der linke Rand muss zwischen 0 cm und der Breite (%1 cm) liegen; es gilt "
                                   "0 cm.")
                        .arg(ZahlAlsText(breite))};
            break;
        case Bondruckfeld::Oben:
            if (*zahl < 0 || *zahl > GroessterAbstandOben)
                return {standard, 0.0,
                        QStringLiteral("Der Abstand oben muss zwischen 0 und 1000 cm liegen; es gilt 0 cm.")};
            break;
    }
    // An accepted value keeps the user's own text, for example "7,50" stays as typed.
    return {text, zahl, {}};
}

Bondruckeinstellungen LeseBondruckeinstellungen() {
    auto& z = zustand();
    const auto lies = [](const QString& schluessel) {
        return LeseEinstellung(AnwendungZavevoz, AbschnittDeduziz, schluessel, QString());
    };
    Bondruckeinstellungen b;
    // Only a leading number of exactly 1 switches on; an empty, missing or other value gives 0.
    b.schnellbeleg = FuehrendeZahl16(lies(QStringLiteral("SchnellbelegBondruck"))) == 1 ? 1 : 0;
    b.nurBondruck = FuehrendeZahl16(lies(QStringLiteral("NurBondruck"))) == 1 ? 1 : 0;
    z.SchnellbelegBondruck = b.schnellbeleg;
    z.NurBondruck = b.nurBondruck;

    // A stored text that is no number is not used: the box shows the value that is.
    const Bondruckwert breite =
        PruefeBondruckfeld(Bondruckfeld::Breite, lies(Bondruckschluessel(Bondruckfeld::Breite)), 0);
    if (breite.zahl) z.Bondruckbreite = *breite.zahl;
    const Bondruckwert links = PruefeBondruckfeld(
        Bondruckfeld::Links, lies(Bondruckschluessel(Bondruckfeld::Links)), z.Bondruckbreite);
    if (links.zahl) z.BondruckLinkerRand = *links.zahl;
    // The width argument is ignored for the top distance. Its number is not stored in the state
    // here; only its box text is returned.
    const Bondruckwert oben =
        PruefeBondruckfeld(Bondruckfeld::Oben, lies(Bondruckschluessel(Bondruckfeld::Oben)), 0);
    // A stored text that is no number leaves zahl empty, so the box shows the value actually in
    // use.
    b.breite = breite.zahl ? breite.text : ZahlAlsText(z.Bondruckbreite);
    b.links = links.zahl ? links.text : ZahlAlsText(z.BondruckLinkerRand);
    b.oben = oben.zahl ? oben.text : Bondruckstandard(Bondruckfeld::Oben);
    return b;
}

bool KopiereFormular(const QString& quelle, const QString& ziel, QString& fehler) {
    const QString von = Formularpfad(quelle);
    if (!QFileInfo::exists(von)) {
        fehler = QStringLiteral("Das Formular „%1“ ist nicht gespeichert.").arg(quelle);
        return false;
    }
    QString lesefehler;
    // Reads the whole file into memory first, so what is checked below is exactly what gets
    // written.
    const std::optional<QByteArray> gelesen = dateileser::lies(von, &lesefehler);
    if (!gelesen) {
        fehler = QStringLiteral("Das Formular „%1“ kann nicht gelesen werden: %2").arg(quelle, lesefehler);
        return false;
    }
    const QByteArray& daten = *gelesen;
    QString grund;
    // The bytes are only parsed to prove they hold a whole template. The copy writes the raw bytes
    // unchanged, including any bytes after element 100.
    if (!LeseFormularDaten(daten, &grund)) {
        fehler = QStringLiteral("Das Formular „%1“ ist beschädigt (%2).").arg(quelle, grund);
        return false;
    }
    // Under the target's lock: a save of the target at another workstation reads it after the copy or writes
    // before it, never between.
    const dateisperre::Sperre sperre(Formularpfad(ziel));
    const QString nichtGeschrieben =
        sperre.ok() ? dateischreiber::schreibe(dateiweg::Formularkopie, Formularpfad(ziel), daten)
                    : sperre.fehler();
    if (!nichtGeschrieben.isEmpty()) {
        fehler = QStringLiteral("Das Formular „%1“ kann nicht geschrieben werden.\n%2")
                     .arg(ziel, nichtGeschrieben);
        return false;
    }
    return true;
}
