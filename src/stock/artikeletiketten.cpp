/*
 * Holds the rules for article labels with seven configurable rows. Each row stores a content
 * choice, a size and a height as the settings EtikettVar, EtikettVarFontSize and EtikettVarZeichen
 * numbered 0 to 6. Rows are loaded with defaults and written only where they changed from a loaded
 * snapshot. Typed sizes and heights replace stored ones only when they are in range. To print, the
 * article is loaded by number and ZeichneEtikettAuf lays the rows onto a freshly opened page as
 * text, barcode or picture. Barcode failures come back as a list that Barcodefehlermeldung turns
 * into text, and the first price stored as a word is reported through keineZahl.
 */
#include "stock/artikeletiketten.h"

#include <QDir>
#include <QFileInfo>

#include <cmath>

#include "core/einstellungsspeicher.h"
#include "core/exaktebetraege.h"
#include "core/ordnergroesse.h"
#include "core/programmzustand.h"
#include "core/zahlen.h"
#include "datastore/artikel.h"
#include "datastore/datenbankdateien.h"
#include "datastore/satzzugriff.h"
#include "platform/barcode.h"
#include "platform/deutschertext.h"
#include "platform/druck.h"

namespace etikettenregeln {

// A number typed into a box, read by the one reader of typed numbers; nothing for any other text.
std::optional<double> feldzahl(const QString& text) {
    const std::optional<double> wert = DeutscheZahl(text);
    // Infinity and NaN are rejected, so every accepted value can be rounded and compared.
    if (!wert || !std::isfinite(*wert)) return std::nullopt;
    return wert;
}

// Rounded half to even, as the label's whole numbers are; nothing outside von..32767.
std::optional<qint32> ganzzahl(const QString& text, int von) {
    const auto wert = feldzahl(text);
    if (!wert) return std::nullopt;
    // nearbyint rounds to the nearest even number under the default rounding mode: 2.5 gives 2 and
    // 3.5 gives 4. With von = 1, "0,4" rounds to 0 and is refused.
    const double gerundet = std::nearbyint(*wert);
    if (gerundet < von || gerundet > 32767) return std::nullopt;
    return qint32(gerundet);
}

enum class Zeilenart { Text, Barcode, Bild, Leer };

// Matching is exact. Any content other than the barcode and picture names is a text row, and an
// unknown text is printed as it stands.
Zeilenart art(const QString& inhalt) {
    if (inhalt.isEmpty()) return Zeilenart::Leer;
    if (inhalt == QLatin1String("EAN") || inhalt == QLatin1String("EAN aus Artikelnummer"))
        return Zeilenart::Barcode;
    if (inhalt == QLatin1String("Produktbild")) return Zeilenart::Bild;
    return Zeilenart::Text;
}

QString gruppenzeile(const ArtikelSatz& a) {
    if (a.warengruppe.isEmpty()) return {};
    const auto& gruppen = zustand().GeladeneWarengruppen;
    // Index 0 is skipped, and so are groups with no name. The first group whose kuerzel matches
    // gives the line "bezeichnung [kuerzel | rate%]".
    for (int g = 1; g < gruppen.belegt(); ++g) {
        const WarengruppeSatz& w = gruppen[g];
        if (!w.bezeichnung.isEmpty() && deutschertext::gleich(w.kuerzel, a.warengruppe))
            return w.bezeichnung + QStringLiteral(" [") + w.kuerzel + QStringLiteral(" | ") +
                   w.mwst.alsText(u"##.00") + QStringLiteral("%]");
    }
    return {};
}

// The picture file of the article in the "web" folder; the stored name stays inside it.
QString bilddatei(const ArtikelSatz& a) {
    QString name = a.bild1;
    // Backslashes become slashes so that fileName() also strips folder parts written in Windows
    // style. For example, "bilder\a.jpg" gives "a.jpg", which is then looked up in the web folder.
    name.replace(u'\\', u'/');
    name = QFileInfo(name).fileName();
    // A name that is empty or that ends in a separator gives no picture.
    if (name.isEmpty()) return {};
    return QDir(Unterordner(zustand().Datenpfad, QStringLiteral("web"))).filePath(name);
}

}  // namespace etikettenregeln

// The order of these texts is the order offered for a row. art and Etikettentext compare against
// these exact texts.
const QStringList& Etiketteninhalte() {
    static const QStringList l = {QStringLiteral("Artikelnummer"),
                                  QStringLiteral("Warengruppe"),
                                  QStringLiteral("Artikelbezeichnung"),
                                  QStringLiteral("Preis"),
                                  QStringLiteral("Herstellerbezeichnung"),
                                  QStringLiteral("Lieferantartikelnummer"),
                                  QStringLiteral("EAN"),
                                  QStringLiteral("EAN aus Artikelnummer"),
                                  QStringLiteral("Zusatztext"),
                                  QStringLiteral("Produktbild")};
    return l;
}

// Sizes start at 1 and heights at 0, the same lower bounds that ganzzahl uses when drawing.
Zahlbereich Etikettengroessenbereich() {
    return {1, 32767, 15, QStringLiteral("Größen")};
}

Zahlbereich Etikettenhoehenbereich() {
    return {0, 32767, 15, QStringLiteral("Höhen in mm")};
}

const QStringList& Etikettengroessen() {
    static const QStringList l = {QStringLiteral("6"),  QStringLiteral("8"),  QStringLiteral("10"),
                                  QStringLiteral("12"), QStringLiteral("14"), QStringLiteral("16"),
                                  QStringLiteral("18")};
    return l;
}

const QStringList& Etikettenbarcodearten() {
    static const QStringList l = {QStringLiteral("EAN13"),     QStringLiteral("EAN8"),
                                  QStringLiteral("CODABAR"),   QStringLiteral("CODE93"),
                                  QStringLiteral("CODE93EXT"), QStringLiteral("CODE11"),
                                  QStringLiteral("CODE128")};
    return l;
}

const QStringList& Etikettenformate() {
    static const QStringList l = {QStringLiteral("Brother QL-xxx Etiketten 62 mm x 29 mm (quer)"),
                                  QStringLiteral("Brother QL-xxx Etiketten 29 mm x 62 mm (hoch)"),
                                  QStringLiteral("Brother QL-xxx Etiketten 29 mm x 29 mm")};
    return l;
}

int BarcodeTypnummer(const QString& barcodeart) {
    // Parallel to Etikettenbarcodearten, so "CODE128" at index 6 gives 26. An unknown name gives
    // 21, the number CODE93 also gets.
    static const int typen[] = {1, 2, 5, 21, 31, 39, 26};
    const int i = int(Etikettenbarcodearten().indexOf(barcodeart));
    return i >= 0 ? typen[i] : 21;
}

// Missing settings give an empty row content, size "8" and height "6".
Etikettenzeilen LadeArtikelEtiketteRegistry() {
    Etikettenzeilen zeilen;
    for (int n = 0; n < 7; ++n) {
        const QString nr = QString::number(n);
        Etikettenzeile& z = zeilen[std::size_t(n)];
        z.inhalt =
            LeseEinstellung(AnwendungZavevoz, AbschnittDeduziz, QStringLiteral("EtikettVar") + nr, QString());
        z.groesse = LeseEinstellung(AnwendungZavevoz, AbschnittDeduziz,
                                    QStringLiteral("EtikettVarFontSize") + nr, QStringLiteral("8"));
        z.hoehe = LeseEinstellung(AnwendungZavevoz, AbschnittDeduziz,
                                  QStringLiteral("EtikettVarZeichen") + nr, QStringLiteral("6"));
    }
    return zeilen;
}

// Gives 21 key-value pairs, three per row in row order, under the keys LadeArtikelEtiketteRegistry
// reads.
Einstellungsgruppe Etikettenwerte(const Etikettenzeilen& zeilen) {
    Einstellungsgruppe werte;
    for (int n = 0; n < 7; ++n) {
        const QString nr = QString::number(n);
        const Etikettenzeile& z = zeilen[std::size_t(n)];
        werte.append({QStringLiteral("EtikettVar") + nr, z.inhalt});
        werte.append({QStringLiteral("EtikettVarFontSize") + nr, z.groesse});
        werte.append({QStringLiteral("EtikettVarZeichen") + nr, z.hoehe});
    }
    return werte;
}

void SchreibeArtikelEtiketteRegistry(const Etikettenzeilen& zeilen, Einstellungsgruppe& geladen) {
    // Values equal to those in geladen are not written, so settings changed elsewhere in the
    // meantime are kept.
    SchreibeGeaenderteEinstellungen(AnwendungZavevoz, AbschnittDeduziz, Etikettenwerte(zeilen), geladen);
}

// The content is always taken from the boxes. Size and height replace the stored value only when
// they are in range, trimmed. For example, a typed size of "abc" keeps the stored "8".
Etikettenzeilen GetippteEtikettenzeilen(const Etikettenzeilen& gespeichert, const Etikettenzeilen& boxen) {
    Etikettenzeilen r = gespeichert;
    for (std::size_t n = 0; n < r.size(); ++n) {
        r[n].inhalt = boxen[n].inhalt;
        if (ZahlImBereich(boxen[n].groesse, Etikettengroessenbereich()))
            r[n].groesse = boxen[n].groesse.trimmed();
        if (ZahlImBereich(boxen[n].hoehe, Etikettenhoehenbereich())) r[n].hoehe = boxen[n].hoehe.trimmed();
    }
    return r;
}

QString LeseBarcodeart() {
    // With no stored choice, CODE93 is used.
    return LeseEinstellung(AnwendungZavevoz, AbschnittDeduziz, QStringLiteral("EANCode"),
                           QStringLiteral("CODE93"));
}

ArtikelSatz LadeEtikettenartikel(const QString& artikelnummer) {
    ArtikelSatz artikel;
    // An empty number or a missing article database gives an empty record, which prints no
    // barcode, picture or article fields.
    if (artikelnummer.isEmpty() || !IstDatenbankVorhanden(Dateien::Artikel)) return artikel;
    Artikelfilter f;
    f.gleich(u"artikelnummer", artikelnummer);
    datenbank::Verbindung v = OeffneDatenbank(Dateien::Artikel);
    datenbank::Abfrage a = v.bereite(f.selectSql());
    f.binde(a);
    const satzzugriff::Satzleser<ArtikelSatz> leser(a);
    // Every matching row is read and the last one wins. The record is cleared before each read so
    // that no field of an earlier row survives.
    while (a.schritt()) {
        artikel = ArtikelSatz{};
        leser.lies(a, artikel);
    }
    return artikel;
}

QString Etikettentext(const QString& inhalt, const QString& artikelnummer, const ArtikelSatz& a) {
    // Barcode, picture and empty rows give no text.
    if (etikettenregeln::art(inhalt) != etikettenregeln::Zeilenart::Text) return {};
    if (inhalt == QLatin1String("Artikelnummer")) return artikelnummer;
    if (inhalt == QLatin1String("Artikelbezeichnung")) return a.bezeichnung;
    if (inhalt == QLatin1String("Warengruppe")) return etikettenregeln::gruppenzeile(a);
    if (inhalt == QLatin1String("Lieferantartikelnummer")) return a.lieferantartikelnummer;
    if (inhalt == QLatin1String("Herstellerbezeichnung")) return a.herstellerbezeichnung;
    if (inhalt == QLatin1String("Zusatztext")) return a.zusatztext;
    if (inhalt == QLatin1String("Preis")) {
        // A price or rate stored as a word prints no price: refused, naming it.
        const Programmzustand& z = zustand();
        const QString wessen = QStringLiteral("von Artikel ") + artikelnummer;
        const QString was = QStringLiteral("das Etikett wird nicht gedruckt.");
        // ZahlFuer can throw KeineZahlGespeichert; ZeichneEtikettAuf catches it and leaves the row
        // empty.
        const double vk = ZahlFuer(a.vk, QStringLiteral("vk"), wessen, was);
        // When BruttoArtikelPreisZeigen is 1, the gross price is derived from vk and the stored
        // rate to 2 decimals; otherwise vk is printed as it stands.
        const double preis =
            z.BruttoArtikelPreisZeigen == 1
                ? Bruttoeinzelpreis(vk, ZahlFuer(a.steuersatz, QStringLiteral("steuersatz"), wessen, was), 2)
                : vk;
        return z.WaehrungsSymbol + u' ' + FormatZahl(preis, u"##,##0.00");
    }
    return inhalt;
}

std::vector<Etikettenbarcodefehler> ZeichneEtikettAuf(druck::Dokument& doc, Etikettenzeilen& zeilen,
                                                      const QString& artikelnummer,
                                                      const ArtikelSatz& artikel, const QString& barcodeart,
                                                      QString* keineZahl) {
    std::vector<Etikettenbarcodefehler> fehler;
    // An open document is closed first, so each call starts a new page. The page is set up even
    // for an empty article number, which returns a blank page and no errors.
    if (doc.IsOpen()) doc.CloseDoc();
    doc.OpenDoc();
    doc.DevCopies = 1;
    doc.Caption = QStringLiteral("Artikeletikette");
    doc.PictureEmbedInDoc = true;
    doc.AutoBreakMode(2);
    doc.PageHeight(2.9);
    doc.PageWidth(6.2);
    doc.ScalePercent = 160;
    doc.TextAlignment(0);
    doc.TextBold(false);
    doc.FontName(QStringLiteral("Arial"));
    doc.PenSize(0);
    if (artikelnummer.isEmpty()) return fehler;

    const int typ = BarcodeTypnummer(barcodeart);
    for (int n = 0; n < 7; ++n) {
        Etikettenzeile& z = zeilen[std::size_t(n)];
        // Rows are 0.35 page units apart, from 0.3 for row 0 down to 2.4 for row 6.
        const double y = 0.3 + 0.35 * n;
        // An invalid size is replaced by "8" and an invalid height by "12", both written back into
        // zeilen so the caller sees the values used.
        auto groesse = etikettenregeln::ganzzahl(z.groesse, 1);
        if (!groesse) {
            z.groesse = QStringLiteral("8");
            groesse = 8;
        }
        auto hoehe = etikettenregeln::ganzzahl(z.hoehe, 0);
        if (!hoehe) {
            z.hoehe = QStringLiteral("12");
            hoehe = 12;
        }
        switch (etikettenregeln::art(z.inhalt)) {
            case etikettenregeln::Zeilenart::Leer:
                break;
            case etikettenregeln::Zeilenart::Text: {
                // An empty field (no group found, no maker's name …) leaves its row empty.
                QString text;
                try {
                    text = Etikettentext(z.inhalt, artikelnummer, artikel);
                } catch (const KeineZahlGespeichert& k) {
                    // Only the first unreadable price is kept, and only when the caller passed
                    // keineZahl.
                    if (keineZahl && keineZahl->isEmpty()) *keineZahl = k.text();
                    break;
                }
                if (text.isEmpty()) break;
                doc.FontSize(*groesse);
                // The box spans from 0.3 to the page width, with height hoehe/10; a height of 6
                // gives a box 0.6 units tall.
                doc.WriteBox(0.3, y, doc.PageWidth(), y + *hoehe / 10.0, text);
                break;
            }
            case etikettenregeln::Zeilenart::Barcode: {
                doc.FontSize(*groesse);
                // "EAN aus Artikelnummer" uses the loaded record's number, not the parameter. An
                // article that was not found therefore prints no barcode.
                const QString code = z.inhalt == QLatin1String("EAN") ? artikel.ean : artikel.artikelnummer;
                if (code.isEmpty()) break;
                // A failed barcode is recorded with its row, its code and, when the type number
                // maps to a known kind, the reason barcode::erzeuge gives.
                if (!doc.Barcode(0.3, y, -5.5, -1.3, typ, code, QString())) {
                    const auto art = barcode::artAusTypnummer(typ);
                    const QString grund = art ? barcode::erzeuge(*art, code).fehler : QString();
                    fehler.push_back({n, code, grund});
                }
                break;
            }
            case etikettenregeln::Zeilenart::Bild: {
                const QString datei = etikettenregeln::bilddatei(artikel);
                // Both values parse here, because the checks above either accepted them as whole
                // numbers or replaced them with "8" and "12".
                if (!datei.isEmpty())
                    doc.Picture(*etikettenregeln::feldzahl(z.groesse), 0.2, druck::VFREE,
                                *etikettenregeln::feldzahl(z.hoehe), datei);
                break;
            }
        }
    }
    return fehler;
}

// Gives one sentence per failure, with the reason in parentheses when known, joined by line
// breaks; an empty list gives an empty text.
QString Barcodefehlermeldung(const std::vector<Etikettenbarcodefehler>& fehler, const QString& barcodeart) {
    if (fehler.empty()) return {};
    QStringList zeilen;
    for (const Etikettenbarcodefehler& f : fehler) {
        QString zeile =
            QStringLiteral("„%1“ kann nicht als Barcode %2 gedruckt werden").arg(f.code, barcodeart);
        if (!f.grund.isEmpty()) zeile += QStringLiteral(" (%1)").arg(f.grund);
        zeilen << zeile + u'.';
    }
    return zeilen.join(u'\n');
}

// No answer, a blank answer, unreadable text or a value above 32767 gives 1. A value below -32768
// gives -1. Anything else is rounded half to even, so 2.5 gives 2, and 0 or a negative number
// passes through.
qint16 Etikettenanzahl(const std::optional<QString>& antwort) {
    if (!antwort || antwort->trimmed().isEmpty()) return 1;
    const auto wert = etikettenregeln::feldzahl(*antwort);
    if (!wert) return 1;
    const double gerundet = std::nearbyint(*wert);
    if (gerundet > 32767) return 1;
    if (gerundet < -32768) return -1;
    return qint16(gerundet);
}
