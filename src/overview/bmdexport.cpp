/*
 * Builds the lines of the BMD export. A booking line is made from one document record by combining
 * the customer account, the counter account, the tax code, the VAT percent and the amounts, and a
 * customer line is made from one customer record. The two list builders read records through
 * LiesAuftraege or LiesKunden, turn each one into a line, and keep a red flag for each line next
 * to it. Bmdinhalt then gives those lines to a list view cell by cell. Warnings go through an
 * optional QString pointer, and each new warning overwrites the one before.
 */
#include "overview/bmdexport.h"

#include <QColor>

#include "core/aufzaehlungen.h"
#include "core/module1.h"
#include "core/programmzustand.h"
#include "core/zahlen.h"
#include "datastore/belege.h"
#include "platform/textschnitt.h"

namespace {

// Outer blanks off (blanks only, as the accounting program's fields keep tabs).
QString ohneRandblanks(const QString& text) {
    // Only spaces are cut from both ends, so "  a\tb " becomes "a\tb". An empty or all-blank text
    // gives an empty result.
    qsizetype a = 0, e = text.size();
    while (a < e && text[a] == u' ') ++a;
    while (e > a && text[e - 1] == u' ') --e;
    return text.mid(a, e - a);
}

// Upper case letter by letter, as the Windows function does ("ß" stays).
QString grossbuchstaben(const QString& text) {
    // Each QChar is mapped on its own, so a letter whose capital would be two letters (ß) keeps
    // its single character.
    QString g = text;
    for (QChar& c : g) c = c.toUpper();
    return g;
}

// With a null target the warning is dropped. Otherwise it overwrites the earlier one, which is why
// the caller sees only the last warning.
void warne(QString* ziel, const QString& warnung) {
    if (ziel) *ziel = warnung;
}

// Two decimals and no digit grouping: 1234.5 becomes "1234.50".
QString bmdBetrag(double wert) {
    return FormatZahl(wert, u"###0.00");
}

}  // namespace

QString BmdKonto(const QString& kundennummer, QString* warnung) {
    // Only the length picks the prefix, so one to six characters always give six: "42" becomes
    // "1000" + "42" = "100042". A number of seven or more characters is returned as it is,
    // together with the warning.
    switch (kundennummer.size()) {
        case 0:
            return {};
        case 1:
            return QStringLiteral("10000") + kundennummer;
        case 2:
            return QStringLiteral("1000") + kundennummer;
        case 3:
            return QStringLiteral("100") + kundennummer;
        case 4:
            return QStringLiteral("10") + kundennummer;
        case 5:
            return QStringLiteral("1") + kundennummer;
        case 6:
            return kundennummer;
        default:
            warne(warnung, BmdWarnungKundennummer);
            return kundennummer;
    }
}

QString BmdGegenkonto(const ZavevozSatz& beleg, QString* warnung) {
    // The country is upper-cased before the comparison, so "österreich" matches too. An empty
    // country counts as Austria.
    if (beleg.steuerbar.ja()) {
        const QString land = grossbuchstaben(beleg.land);
        if (land == u"ÖSTERREICH" || land.isEmpty()) return QStringLiteral("4000");
        if (land == u"DEUTSCHLAND") return QStringLiteral("4001");
        return QStringLiteral("4002");
    }
    const QString& v = beleg.druckvorlage;
    // These are case-sensitive substring tests on the template name. "everse" is written without
    // its first letter so that both "Reverse" and "reverse" match.
    auto enthaelt = [&v](std::initializer_list<const char16_t*> marken) {
        for (const char16_t* m : marken)
            if (v.contains(QStringView(m))) return true;
        return false;
    };
    // The order of these tests decides overlaps. A template name that contains both "IG-Lieferung"
    // and "Ausfuhrlieferung" gets 4300.
    if (enthaelt({u"4300", u"IG-Lieferung"})) return QStringLiteral("4300");
    if (enthaelt({u"4200", u"Ausfuhrlieferung"})) return QStringLiteral("4200");
    if (enthaelt({u"4301", u"Übergang der Steuerschuld", u"everse", u"Softwaredownload"}))
        return QStringLiteral("4301");
    warne(warnung, BmdWarnungGegenkonto);
    return QStringLiteral("????");
}

QString BmdSteuercode(const QString& gegenkonto) {
    if (gegenkonto == u"4000" || gegenkonto == u"4001" || gegenkonto == u"4002") return QStringLiteral("1");
    if (gegenkonto == u"4300") return QStringLiteral("7");
    if (gegenkonto == u"4301") return QStringLiteral("77");
    return {};
}

QString BmdProzent(double netto, double brutto, QString* warnung) {
    double p = 0;
    // Example: net 100 and gross 120 give 100 / 100 × 120 − 100 = 20. If either amount is zero,
    // the percent stays 0 and no division happens.
    if (netto != 0 && brutto != 0) p = 100 / netto * brutto - 100;
    double gerundet = RundeKaufmaennisch(p, 0);
    // -0 compares equal to 0, so assigning a plain 0 drops the sign before the number becomes
    // text.
    if (gerundet == 0) gerundet = 0;  // no "-0"
    // Any whole percent other than 0 or 20 raises the warning; for example 10 or 19 both do.
    if (gerundet != 0 && gerundet != 20) warne(warnung, BmdWarnungMwst);
    return ZahlAlsText(gerundet);
}

QString BmdLaendercode(const QString& land) {
    struct Land {
        std::initializer_list<const char16_t*> namen;
        const char* code;
    };
    // The empty name belongs to AT, so a customer with no country gets "AT". A name is matched
    // exactly after upper-casing, so "Deutschland " with a trailing blank is not found and is
    // returned as stored, in its own case.
    static const Land laender[] = {
        {{u"DEUTSCHLAND"}, "DE"},
        {{u"", u"ÖSTERREICH"}, "AT"},
        {{u"ITALIEN", u"ITALY"}, "IT"},
        {{u"SCHWEIZ"}, "CH"},
        {{u"LUXEMBURG", u"LUXENBURG", u"LUXEMBOURG"}, "LU"},
        {{u"UNGARN"}, "HU"},
        {{u"SPANIEN", u"SPAIN"}, "ES"},
        {{u"GROSSBRITANIEN", u"GROßBRITANIEN"}, "GB"},
        {{u"NIEDERLANDE"}, "NL"},
        {{u"SLOWENIEN", u"SLOVENIEN"}, "SI"},
        {{u"SLOWAKEI", u"SLOVAKEI", u"SLOVAKIA"}, "SK"},
        {{u"BELGIEN", u"BELGIQUE"}, "BE"},
        {{u"POLEN"}, "PL"},
        {{u"CHINA"}, "CN"},
        {{u"GRIECHENLAND"}, "GR"},
        {{u"LIECHTENSTEIN"}, "LI"},
        {{u"FRANCE", u"FRANKREICH"}, "FR"},
        {{u"LETTLAND", u"LATVIA"}, "LV"},
        {{u"FINLAND", u"FINNLAND"}, "FI"},
    };
    const QString gross = grossbuchstaben(land);
    for (const Land& l : laender)
        for (const char16_t* n : l.namen)
            if (gross == QStringView(n)) return QString::fromLatin1(l.code);
    return land;
}

Belegfilter BmdBelegfilter(const QString& zeitraum) {
    Belegfilter f;
    f.datumsauswahl(u"auftragsdatum", zeitraum);  // bound: any character is only searched for
    // Only the kinds Rechnung and Gutschrift are included, ordered by auftragsdatum.
    f.einerVon(u"art", {qint64(Rechnung), qint64(Gutschrift)}).sortiere(u"auftragsdatum").ohneZeilenlimit();
    return f;
}

QStringList BmdBuchungszeile(const ZavevozSatz& b, QString* warnung) {
    // In column order: a later warning of the line replaces an earlier one.
    QStringList z;
    // Column 0 ("satzart") is always "0".
    z << QStringLiteral("0") << BmdKonto(b.kundennummer, warnung);
    const QString gegenkonto = BmdGegenkonto(b, warnung);
    // An amount stored as a word is written as it stands (the columns reckoned from it too) and named.
    const std::optional<double> netto = b.nettobetrag.zahl(), brutto = b.bruttobetrag.zahl();
    // When net is not a number, this is the net field even if gross is not a number either.
    // Otherwise it is the gross field. It is used only when one amount is missing.
    const GespeicherteZahl& wort = netto ? b.bruttobetrag : b.nettobetrag;
    // The columns are: buchsymbol is the first two characters of the document number; steuer is
    // net minus gross, so net 100 and gross 120 give "-20.00". The text column is firma, nachname
    // and vorname joined by single blanks; an empty firma leaves no leading blank, but an empty
    // nachname leaves two blanks in the middle.
    z << gegenkonto << b.auftragsnummer << Datumstext(b.auftragsdatum) << SchneideText(b.auftragsnummer, 2)
      << QStringLiteral("1") << (netto && brutto ? BmdProzent(*netto, *brutto, warnung) : wort.wort())
      << BmdSteuercode(gegenkonto) << b.bruttobetrag.zeige(bmdBetrag)
      << (netto && brutto ? bmdBetrag(*netto - *brutto) : wort.wort())
      << ohneRandblanks(b.firma + u' ' + b.nachname + u' ' + b.vorname);
    // This warning is raised after the ones from the account, counter account and percent rules,
    // so it is the one the caller gets.
    if (!netto || !brutto)
        warne(warnung,
              KeineZahlHinweis(netto ? QStringLiteral("bruttobetrag") : QStringLiteral("nettobetrag"),
                               wort.wort(), QStringLiteral("von Beleg ") + b.auftragsnummer));
    return z;
}

QStringList BmdKundenzeile(const KundeSatz& k, QString* warnung) {
    // The trimmed surname is used, and the company name when the surname is blank.
    QString name = ohneRandblanks(k.nachname);
    if (name.isEmpty()) name = ohneRandblanks(k.firma);
    return {BmdKonto(k.kundennummer, warnung),
            name,
            k.strasse,
            k.postleitzahl,
            k.ort,
            k.uid,
            BmdLaendercode(k.land)};
}

// Document numbers and amounts (in the millions) show whole; the text column takes the rest.
std::vector<Listenspalte> BmdBuchungsspalten() {
    return {{QStringLiteral("satzart"), 800},
            {QStringLiteral("konto"), 1000},
            {QStringLiteral("gkonto"), 1000},
            {QStringLiteral("belegnr"), 1700},
            {QStringLiteral("belegdatum"), 1400},
            {QStringLiteral("buchsymbol"), 800},
            {QStringLiteral("buchcode"), 800},
            {QStringLiteral("prozent"), 1000},
            {QStringLiteral("steuercode"), 1000},
            {QStringLiteral("betrag"), 1300, Qt::AlignRight},
            {QStringLiteral("steuer"), 1300, Qt::AlignRight},
            {QStringLiteral("text"), 1000, Qt::AlignLeft, true}};
}

std::vector<Listenspalte> BmdKundenspalten() {
    return {{QStringLiteral("Konto-Nr"), 1000},
            {QStringLiteral("Nachname"), 2000, Qt::AlignLeft, true},
            {QStringLiteral("Straße"), 2000, Qt::AlignLeft, true},
            {QStringLiteral("Plz"), 1000},
            {QStringLiteral("Ort"), 2000, Qt::AlignLeft, true},
            {QStringLiteral("UST-Id-Nummer"), 1100},
            {QStringLiteral("Land-Nr"), 1100}};
}

Bmdliste BmdBuchungsliste(const Belegfilter& filter) {
    Bmdliste l;
    l.spalten = BmdBuchungsspalten();
    // rot is sticky. From the first line that has a warning, that line and every later line are
    // flagged. l.warnung ends up holding the last warning.
    bool rot = false;
    LiesAuftraege(filter, [&](const ZavevozSatz& beleg) {
        QString warnung;
        l.zeilen.push_back(BmdBuchungszeile(beleg, &warnung));
        if (!warnung.isEmpty()) {
            l.warnung = warnung;
            rot = true;
        }
        // There is one flag for each line, at the same index, which zelle relies on.
        l.rot.push_back(rot);
    });
    return l;
}

Bmdliste BmdKundenliste(const Kundenfilter& filter) {
    Bmdliste l;
    l.spalten = BmdKundenspalten();
    // The columns the lines show, only.
    static const QStringList spalten = {QStringLiteral("kundennummer"), QStringLiteral("nachname"),
                                        QStringLiteral("firma"),        QStringLiteral("strasse"),
                                        QStringLiteral("postleitzahl"), QStringLiteral("ort"),
                                        QStringLiteral("uid"),          QStringLiteral("land")};
    LiesKunden(filter, spalten, [&](const KundeSatz& kunde) {
        QString warnung;
        l.zeilen.push_back(BmdKundenzeile(kunde, &warnung));
        // A customer line can only warn about a too-long number. That warning is kept but never
        // colours the line.
        if (!warnung.isEmpty()) l.warnung = warnung;
        l.rot.push_back(false);
    });
    return l;
}

Listenzelle Bmdinhalt::zelle(int zeile, int spalte) const {
    // A row out of range gives an empty cell, and so does a column out of range, because
    // QStringList::value returns an empty string.
    if (zeile < 0 || zeile >= zeilen()) return {};
    Listenzelle c;
    c.text = liste_.zeilen[std::size_t(zeile)].value(spalte);
    if (spalte >= 1 && liste_.rot[std::size_t(zeile)]) c.farbe = QColor(255, 0, 0);
    return c;
}
