/*
 * Works out the template variables from the working document record and draws the active elements
 * of the loaded template onto a print document. variablen is the one ordered table of names and
 * value functions; Formularvariablen and the hash lookup are built from it once, on first use.
 * ZeichneFormularElemente walks elements 1 to 100 and applies each element's font, colours and
 * alignment to the document before its page check. It then draws text, pictures, variables, lines,
 * an EPC payment QR code or a FIS barcode. Text that overflows a box drawn only on the first or
 * last page is collected in a static list, which NimmTextueberlauf hands over and empties.
 * Late-payment interest is reckoned in whole cents with a single rounding.
 */
#include "output/formularelemente.h"

#include <QColor>
#include <QFileInfo>
#include <QHash>

#include <algorithm>
#include <cmath>
#include <functional>
#include <utility>

#include "core/belegbetraege.h"
#include "core/datumzeit.h"
#include "core/einstellungsspeicher.h"
#include "core/exaktebetraege.h"
#include "core/formulardokument.h"
#include "core/programmzustand.h"
#include "core/zahlen.h"
#include "core/zahlenfeld.h"
#include "output/ausgabehilfen.h"
#include "platform/dialoge.h"
#include "platform/druck.h"

namespace {

// The gross amount a FIS code carries: a word another program stored refuses the code, naming it.
double fisBetrag(const ZavevozSatz& d) {
    return ZahlFuer(d.bruttobetrag, QStringLiteral("bruttobetrag"),
                    QStringLiteral("von Beleg ") + d.auftragsnummer,
                    QStringLiteral("der FIS-Code wird nicht gedruckt."));
}

// Default text of a date: "dd.MM.yyyy" (and the time when there is one); nothing for the zero date.
QString datumText(const DatumZeit& d) {
    // The zero date gives an empty text, so the variable prints nothing instead of a placeholder
    // date.
    return d.istNull() ? QString() : d.deutsch();
}

QString datumLang(const DatumZeit& d) {
    return d.istNull() ? QString() : DatumLang(d.datum());
}

QString name(const QString& vorname, const QString& nachname) {
    // Trimming drops the blank when either part is empty, for example "" + " " + "Berg" gives
    // "Berg".
    return (vorname + QLatin1Char(' ') + nachname).trimmed();
}

QString anschrift(const QString& firma, const QString& vorname, const QString& nachname,
                  const QString& zusatz, const QString& strasse, const QString& plz, const QString& ort,
                  const QString& land, bool zusatzZuerst) {
    const QString zeilenende = QStringLiteral("\r\n");
    const QString n = name(vorname, nachname);
    // The company is always the first line, even when empty. Name and addition lines are added
    // only when not empty. Street, postcode with town, and country always follow, each on a line
    // ended by CR LF.
    QString text = firma;
    const auto haenge = [&](const QString& zeile) {
        if (!zeile.isEmpty()) text += zeilenende + zeile;
    };
    if (zusatzZuerst) {
        haenge(zusatz);
        haenge(n);
    } else {
        haenge(n);
        haenge(zusatz);
    }
    text += zeilenende + strasse + zeilenende + plz + QLatin1Char(' ') + ort + zeilenende + land;
    return text;
}

using Wertquelle = std::function<QString(const ZavevozSatz&)>;

// The variables in the designer's order, with their values.
const std::vector<std::pair<QString, Wertquelle>>& variablen() {
    static const std::vector<std::pair<QString, Wertquelle>> liste = [] {
        std::vector<std::pair<QString, Wertquelle>> v;
        const auto feld = [&](const char16_t* n, Wertquelle f) {
            v.emplace_back(QString::fromUtf16(n), std::move(f));
        };
        feld(u"Kundennummer", [](const ZavevozSatz& d) { return d.kundennummer; });
        feld(u"Rechnung Vorname", [](const ZavevozSatz& d) { return d.vorname; });
        feld(u"Rechnung Nachname", [](const ZavevozSatz& d) { return d.nachname; });
        feld(u"Rechnung Vorname+Nachname", [](const ZavevozSatz& d) { return name(d.vorname, d.nachname); });
        feld(u"Rechnung Firma", [](const ZavevozSatz& d) { return d.firma; });
        feld(u"Rechnung Zusatz", [](const ZavevozSatz& d) { return d.zusatz; });
        feld(u"Rechnung PLZ", [](const ZavevozSatz& d) { return d.postleitzahl; });
        feld(u"Rechnung Ort", [](const ZavevozSatz& d) { return d.ort; });
        feld(u"Rechnung Strasse", [](const ZavevozSatz& d) { return d.strasse; });
        feld(u"Rechnung Land", [](const ZavevozSatz& d) { return d.land; });
        feld(u"Rechnung Anschrift komplett",
             [](const ZavevozSatz& d) { return RechnungsAnschrift(d, false); });
        feld(u"Rechnung Anschrift komplett 1",
             [](const ZavevozSatz& d) { return RechnungsAnschrift(d, true); });
        feld(u"Lieferung Vorname", [](const ZavevozSatz& d) { return d.liefervorname; });
        feld(u"Lieferung Nachname", [](const ZavevozSatz& d) { return d.liefernachname; });
        feld(u"Lieferung Firma", [](const ZavevozSatz& d) { return d.Lieferfirma; });
        feld(u"Lieferung Zusatz", [](const ZavevozSatz& d) { return d.lieferzusatz; });
        feld(u"Lieferung PLZ", [](const ZavevozSatz& d) { return d.Lieferpostleitzahl; });
        feld(u"Lieferung Ort", [](const ZavevozSatz& d) { return d.lieferort; });
        feld(u"Lieferung Strasse", [](const ZavevozSatz& d) { return d.lieferstrasse; });
        feld(u"Lieferung Land", [](const ZavevozSatz& d) { return d.lieferland; });
        feld(u"Lieferung Anschrift komplett", [](const ZavevozSatz& d) { return LieferAnschrift(d); });
        feld(u"Dokument Seitennummer",
             [](const ZavevozSatz&) { return QString::number(zustand().Seitennummer); });
        feld(u"Dokument Druckdatum",
             [](const ZavevozSatz&) { return DatumLang(DatumZeit::heute().datum()); });
        feld(u"Zavevozsnummer", [](const ZavevozSatz& d) { return d.auftragsnummer; });
        feld(u"Zavevozsart", [](const ZavevozSatz& d) {
            // The document kind is shifted by one to index the number ranges; anything outside 0
            // to 100 gives an empty name.
            const int i = d.art + 1;
            return i >= 0 && i <= 100 ? std::as_const(zustand().GeladeneNummernkreise)[i].bezeichnung
                                      : QString();
        });
        feld(u"Bearbeiter", [](const ZavevozSatz& d) { return d.bearbeiter; });
        feld(u"Zavevozsdatum", [](const ZavevozSatz& d) { return datumLang(d.auftragsdatum); });
        feld(u"Zahldatum", [](const ZavevozSatz& d) { return datumText(d.zahldatum); });
        feld(u"Faelligkeitsdatum", [](const ZavevozSatz& d) { return datumLang(d.faelligkeitsdatum); });
        feld(u"Mahndatum1", [](const ZavevozSatz& d) { return datumText(d.mahndatum1); });
        feld(u"Mahndatum2", [](const ZavevozSatz& d) { return datumText(d.mahndatum2); });
        feld(u"Mahndatum3", [](const ZavevozSatz& d) { return datumText(d.mahndatum3); });
        feld(u"Lieferdatum", [](const ZavevozSatz& d) { return datumLang(d.lieferdatum); });
        feld(u"Verzugszinsen", [](const ZavevozSatz& d) {
            const auto zins =
                Verzugszinsen(d, DatumZeit::heute().datum(), Verzugszinssatz(), ZinsbasisBrutto() == 1);
            return zins ? FormatZahl(*zins, u"#,##0.00") : QString();
        });
        feld(u"Mahnstatus (0-3)", [](const ZavevozSatz& d) { return QString::number(d.mahnstatus); });
        // Amounts as stored: a word another program stored prints as it stands.
        feld(u"Bruttobetrag", [](const ZavevozSatz& d) { return d.bruttobetrag.alsText(); });
        feld(u"Nettobetrag", [](const ZavevozSatz& d) { return d.nettobetrag.alsText(); });
        feld(u"Abschlag", [](const ZavevozSatz& d) { return d.abschlag.alsText(); });
        feld(u"Rabatt", [](const ZavevozSatz& d) { return d.rabatt.alsText(); });
        feld(u"Artikelbezogener Rabatt", [](const ZavevozSatz&) {
            const auto& z = zustand();
            // A discount stored as a non-numeric text prints that text; otherwise the granted
            // position discount is formatted as a number.
            return z.PositionsrabattKeineZahl ? z.PositionsrabattKeineZahl->wert
                                              : ZahlAlsText(z.GewaehrterPositionsrabatt);
        });
        feld(u"Bestellreferenz", [](const ZavevozSatz& d) { return d.bestellreferenz; });
        feld(u"Header", [](const ZavevozSatz& d) { return d.header; });
        feld(u"Footer", [](const ZavevozSatz& d) { return d.footer; });
        feld(u"Freifeld1", [](const ZavevozSatz& d) { return d.freifeld1; });
        feld(u"Freifeld2", [](const ZavevozSatz& d) { return d.freifeld2; });
        feld(u"Telefon", [](const ZavevozSatz& d) { return d.freifeld3; });
        feld(u"Zahlungsbedingungen", [](const ZavevozSatz& d) { return d.zahlungsbedingungen; });
        feld(u"Lieferart", [](const ZavevozSatz& d) { return d.lieferart; });
        feld(u"Zahlart", [](const ZavevozSatz& d) { return d.zahlart; });
        feld(u"Preisgruppe", [](const ZavevozSatz& d) { return QString::number(d.preisgruppe); });
        feld(u"UID", [](const ZavevozSatz& d) { return d.uid; });
        feld(u"Email", [](const ZavevozSatz& d) { return d.email; });
        feld(u"Aktuelles Datum", [](const ZavevozSatz&) { return DatumLang(DatumZeit::heute().datum()); });
        feld(u"FIS", [](const ZavevozSatz& d) { return FisCode(fisBetrag(d), d.auftragsnummer); });
        feld(u"Zahlcode", [](const ZavevozSatz& d) {
            return EpcZahlcodeText(d, ausgabe::einstellung(QStringLiteral("BC_IBAN")),
                                   ausgabe::einstellung(QStringLiteral("BC_BIC")),
                                   ausgabe::einstellung(QStringLiteral("BC_Empfaenger")),
                                   DatumZeit::heute().datum());
        });
        return v;
    }();
    return liste;
}

const QHash<QString, Wertquelle>& variablenNachName() {
    static const QHash<QString, Wertquelle> tabelle = [] {
        QHash<QString, Wertquelle> t;
        // Built from the same ordered table, so lookup names and the designer's list cannot
        // diverge; insert keeps the last entry for a repeated name.
        for (const auto& [n, f] : variablen()) t.insert(n, f);
        return t;
    }();
    return tabelle;
}

// A picture path as stored: absolute, or relative to the data folder; a path of another system (a Windows
// drive path on Linux) falls back to its file name in the data folder.
QString bildpfad(const QString& inhalt) {
    if (inhalt.trimmed().isEmpty()) return {};
    QString pfad = inhalt.trimmed();
    // A relative path without a drive colon is taken from the data folder.
    if (QFileInfo(pfad).isRelative() && !pfad.contains(QLatin1Char(':'))) pfad = zustand().Datenpfad + pfad;
    if (QFileInfo(pfad).isFile()) return pfad;
    QString name = inhalt.trimmed();
    // Keeps what follows the last "/" or "\"; with neither, lastIndexOf gives -1 and the whole
    // name stays. For example "C:\Bilder\logo.png" becomes "logo.png" in the data folder.
    name = name.mid(std::max(name.lastIndexOf(QLatin1Char('/')), name.lastIndexOf(QLatin1Char('\\'))) + 1);
    const QString imOrdner = zustand().Datenpfad + name;
    // When neither file exists, the first path is returned anyway and the picture call leaves it
    // out.
    return QFileInfo(imOrdner).isFile() ? imOrdner : pfad;
}

// Font size of an element: the text as a number with the German decimal comma, rounded half to even; nothing
// when it is not a number.
std::optional<double> schriftgroesse(const QString& text) {
    const auto zahl = DeutscheZahl(text);
    if (!zahl || *zahl <= 0) return std::nullopt;
    // Rounds to nearest with ties to even in the default rounding mode: 10.5 becomes 10, 11.5
    // becomes 12. A size of zero or below returns nothing, so the previous element's size stays on
    // the document.
    return std::nearbyint(*zahl);
}

std::vector<Textueberlauf>& ueberlauf() {
    static std::vector<Textueberlauf> liste;
    return liste;
}

void zeichneText(druck::Dokument& doc, const FormularelementSatz& e, const QString& text) {
    // Without an end corner the text is printed from its start point with no box.
    if (e.x1 == 0 || e.y1 == 0) {
        doc.PrintBox(e.x, e.y, text);
        return;
    }
    // A box drawn once (first or last page) that cannot hold its text keeps the lines that fit; the rest goes
    // to the layout, which prints it where the document goes on. A box of every page stays as it is.
    if (e.seiten != Seitenregel::JedeSeite) {
        // A negative end value is a width or height measured from the start: x = 2, x1 = -5 gives
        // a right edge of 7.
        const double rechts = e.x1 < 0 ? e.x - e.x1 : e.x1;
        const double unten = e.y1 < 0 ? e.y - e.y1 : e.y1;
        const double links = std::min<double>(e.x, rechts), breite = std::abs(rechts - e.x);
        const double oben = std::min<double>(e.y, unten), hoehe = std::abs(unten - e.y);
        // Measures the text with a free bottom edge; a bottom below the box, beyond a small
        // tolerance, means it does not fit.
        if (doc.RenderWriteBox(links, oben, links + breite, druck::VFREE, text) > oben + hoehe + 1e-6) {
            // Whole lines that fit: a height of 2 with a line height of 0.5 gives 4; the epsilon
            // keeps 3.9999… from dropping to 3.
            const int passen = static_cast<int>(std::floor(hoehe / doc.Zeilenhoehe() + 1e-9));
            const qsizetype schnitt = druck::TextAbZeile(doc.AktuelleSchrift(), text, breite, passen);
            // The shortened text is still drawn with the element's own coordinates, so negative
            // end values keep their meaning.
            doc.WriteBox(e.x, e.y, e.x1, e.y1, text.left(schnitt));
            const QString rest = text.mid(schnitt);
            // A rest of only blanks or line breaks is dropped instead of being queued.
            if (!rest.trimmed().isEmpty())
                ueberlauf().push_back({rest, doc.AktuelleSchrift(), doc.TextColor(), doc.TextAlignment(),
                                       links, links + breite});
            return;
        }
    }
    doc.WriteBox(e.x, e.y, e.x1, e.y1, text);
}

void zeichneZahlcode(druck::Dokument& doc, FormularelementSatz& e, const ZavevozSatz& d) {
    const QString iban = ausgabe::einstellung(QStringLiteral("BC_IBAN"));
    const QString bic = ausgabe::einstellung(QStringLiteral("BC_BIC"));
    const QString empfaenger = ausgabe::einstellung(QStringLiteral("BC_Empfaenger"));
    const QString text = EpcZahlcodeText(d, iban, bic, empfaenger, DatumZeit::heute().datum());
    // An empty payload means the open amount is zero or below.
    if (text.isEmpty()) return;  // nothing to be paid
    const double x = e.x, y = e.y, x1 = e.x1;
    if (x1 <= x) return;                      // no width given: nothing to draw the code into
    // The element in memory is changed: its height becomes its width, so the code is drawn as a
    // square.
    e.y1 = static_cast<float>(y + (x1 - x));  // square
    const double y1 = e.y1;
    // The frame reaches 0.3 below the square to enclose the caption written under the code.
    doc.Line(x, y, x1, y);
    doc.Line(x, y1 + 0.3, x1, y1 + 0.3);
    doc.Line(x, y, x, y1 + 0.3);
    doc.Line(x1, y, x1, y1 + 0.3);
    doc.FontName(QStringLiteral("Tahoma"));
    doc.FontSize(6);
    doc.TextBold(false);
    doc.TextItalic(false);
    doc.TextAlignment(Textausrichtung::Zentriert);
    QString beschriftung = QStringLiteral("Zahlen mit Code");
    // With any bank setting missing, a message is shown at every drawing, and the caption warns on
    // the printout too; the code is still drawn.
    if (iban.isEmpty() || bic.isEmpty() || empfaenger.isEmpty()) {
        dialoge::meldung(
            QStringLiteral("Sie sind dabei einen Zahlcode auf die Rechnung zu drucken, haben aber noch "
                           "keine Bankverbindung für den Bezahlcode in den Grundeinstellungen "
                           "definiert!"),
            dialoge::Knoepfe::OK, dialoge::Symbol::Kritisch, QStringLiteral("Einstellungen erforderlich"));
        beschriftung = QStringLiteral("DATEN FEHLEN !!");
    }
    doc.WriteBox(x, y1 - 0.1, x1, y1 + 0.5, beschriftung);
    // Written in the character set the payload declares (third line: "2" ISO 8859-1, "1" UTF-8).
    const bool latin1 = text.section(QLatin1Char('\n'), 2, 2) == u"2";
    doc.QRCode(x + 0.1, y + 0.1, x1 - 0.1, y1 - 0.1, text,
               latin1 ? barcode::Zeichensatz::Latin1 : barcode::Zeichensatz::Utf8);
}

}  // namespace

double ZinsbasisBrutto() {
    // A value that is neither 0 nor 1 is told once, and the interest is reckoned on the net amount.
    return LeseZahleinstellung(QStringLiteral("ZinsBrutto"), 0, Ganzzahlbereich(0, 1),
                               QStringLiteral("Zinsen vom Nettobetrag"));
}

const QStringList& Formularvariablen() {
    static const QStringList namen = [] {
        QStringList l;
        for (const auto& [n, f] : variablen()) l << n;
        return l;
    }();
    return namen;
}

std::optional<QString> FormularVariable(const QString& name) {
    const auto& tabelle = variablenNachName();
    const auto it = tabelle.constFind(name);
    if (it == tabelle.constEnd()) return std::nullopt;
    // Evaluated against the working document current at the time of the call; an unknown name
    // returns nothing instead of an empty text.
    return (*it)(ausgabe::arbeitsbeleg());
}

QString RechnungsAnschrift(const ZavevozSatz& d, bool zusatzZuerst) {
    return anschrift(d.firma, d.vorname, d.nachname, d.zusatz, d.strasse, d.postleitzahl, d.ort, d.land,
                     zusatzZuerst);
}

QString LieferAnschrift(const ZavevozSatz& d) {
    return anschrift(d.Lieferfirma, d.liefervorname, d.liefernachname, d.lieferzusatz, d.lieferstrasse,
                     d.Lieferpostleitzahl, d.lieferort, d.lieferland, false);
}

std::optional<double> Verzugszinsen(const ZavevozSatz& d, const QDate& heute, double zinssatz, bool brutto) {
    if (d.faelligkeitsdatum.istNull()) return std::nullopt;
    // Counts the due day itself: due yesterday gives 2 days.
    const qint64 tage = d.faelligkeitsdatum.datum().daysTo(heute) + 1;
    // A rate of 0, which is the setting's default, falls back to 8.12 %.
    const double satz = zinssatz == 0 ? 8.12 : zinssatz;
    // The basis is what is still open: the net part of the open amount, or the open gross amount.
    const double basis = brutto ? OffenerBetrag(d) : OffenerNettobetrag(d);
    // basis × rate × days / 36500, exact before its one rounding to the cent: the amount in cents, the rate
    // in 1/10000 %.
    const qint64 basisCent = std::llround(basis * 100);
    // Clamping keeps the scaled rate inside the range llround can return.
    const qint64 satzTeile = std::llround(std::clamp(satz, -1e6, 1e6) * 10000);
    // The divisor 365,000,000 is 36500 times the rate scale of 10000. For example 1000.00 at 8.12
    // % for 30 days: 100000 × 81200 × 30 / 365000000 = 667.4, which gives 667 cents, so 6.67.
    return double(GeteiltGerundet(basisCent, satzTeile * tage, 365'000'000)) / 100;
}

QString EpcZahlcodeText(const ZavevozSatz& d, const QString& iban, const QString& bic,
                        const QString& empfaenger, const QDate& heute) {
    // The code asks for what is open; where nothing is to be paid (a credit note, a paid invoice) there is
    // none.
    const double offen = OffenerBetrag(d);
    if (offen <= 0) return {};
    const QString lf = QStringLiteral("\n");
    QString betrag = FormatZahl(offen, u"###0.00");
    // The code needs a decimal point: an open amount of 1234.5 becomes "1234.50".
    betrag.replace(QLatin1Char(','), QLatin1Char('.'));
    // After the amount come an empty purpose line and an empty reference line, then the remittance
    // text with order number, date and customer number.
    const QString rest = QStringLiteral("SCT") + lf + bic + lf + empfaenger + lf + iban + lf +
                         QStringLiteral("EUR") + betrag + lf + lf + lf + d.auftragsnummer +
                         QStringLiteral(" vom ") + heute.toString(QStringLiteral("dd.MM.yyyy")) +
                         QStringLiteral(" KdNr: ") + d.kundennummer + lf;
    // Character set "2" (ISO 8859-1) while the text fits it, else "1" (UTF-8), as the code is then written.
    const bool latin1 = std::all_of(rest.begin(), rest.end(), [](QChar c) { return c.unicode() <= 0xFF; });
    return QStringLiteral("BCD") + lf + QStringLiteral("002") + lf +
           (latin1 ? QStringLiteral("2") : QStringLiteral("1")) + lf + rest;
}

QString FisCode(double bruttobetrag, const QString& auftragsnummer) {
    QString betrag = FormatZahl(bruttobetrag, u"0000.00");
    // The fixed four integer and two decimal digits lose their separator: 12.5 becomes "001250",
    // so the code reads "FIS001250R" followed by the order number.
    betrag.remove(QLatin1Char(','));
    return QStringLiteral("FIS") + betrag + QLatin1Char('R') + auftragsnummer;
}

void ZeichneFormularElemente(qint16 letzteSeite) {
    ZeichneFormularElemente(FormularDokument(), letzteSeite);
}

std::vector<Textueberlauf> NimmTextueberlauf() {
    // Hands over the collected overflow and leaves an empty list, so the next drawing pass starts
    // fresh.
    return std::exchange(ueberlauf(), {});
}

void ZeichneFormularElemente(druck::Dokument& doc, qint16 letzteSeite) {
    auto& elemente = zustand().GeladeneFormularelemente;
    const ZavevozSatz& d = ausgabe::arbeitsbeleg();
    const QColor knopffarbe = druck::OleFarbe(static_cast<qint32>(0x8000000F));
    for (int k = 1; k <= 100; ++k) {
        FormularelementSatz& e = elemente[static_cast<std::size_t>(k)];
        // Only elements marked active with 1 are handled; any other value skips the element
        // entirely.
        if (e.aktiv != 1) continue;
        // Settings of the element; they stay on the document for what is drawn after it.
        if (!e.schriftart.trimmed().isEmpty()) doc.FontName(e.schriftart);
        if (const auto groesse = schriftgroesse(e.schriftgroesse)) doc.FontSize(*groesse);
        // Helper frames are drawn with a thin pen only while the Objekthilfsrahmen setting is 1.
        doc.PenSize(zustand().Objekthilfsrahmen == 1 ? 0.01 : 0);
        doc.PenColor(knopffarbe);
        doc.TextBold(e.schriftstil == Schriftstil::Fett || e.schriftstil == Schriftstil::FettKursiv);
        doc.TextItalic(e.schriftstil == Schriftstil::Kursiv || e.schriftstil == Schriftstil::FettKursiv);
        doc.TextUnderline(false);
        doc.TextAlignment(e.ausrichtung);
        doc.TextColor(druck::OleFarbe(e.farbe));

        // On the last-page pass only last-page elements are drawn, not every-page ones. On other
        // passes every-page elements are drawn, and first-page elements only while the page number
        // is 1.
        const bool passt = letzteSeite == 1
                               ? e.seiten == Seitenregel::LetzteSeite
                               : (e.seiten == Seitenregel::JedeSeite ||
                                  (e.seiten == Seitenregel::ErsteSeite && zustand().Seitennummer == 1));
        if (!passt) continue;

        switch (e.art) {
            case Formularelementart::Text:
                zeichneText(doc, e, e.inhalt);
                break;
            case Formularelementart::Bild: {
                // A picture that is missing or is not a picture is left out.
                doc.Picture(e.x, e.y, e.x1 != 0 ? e.x1 : druck::VFREE, e.y1 != 0 ? e.y1 : druck::VFREE,
                            bildpfad(e.inhalt));
                break;
            }
            case Formularelementart::Variable: {
                if (e.inhalt == QLatin1String("Zahlcode")) {
                    zeichneZahlcode(doc, e, d);
                } else if (e.inhalt == QLatin1String("FIS")) {
                    // The barcode height is passed as y minus y1.
                    doc.Barcode(e.x, e.y, e.x1, e.y - e.y1, 26, FisCode(fisBetrag(d), d.auftragsnummer),
                                QString());
                } else {
                    const auto wert = FormularVariable(e.inhalt);
                    // A variable that is unknown or empty draws nothing; the font settings applied
                    // above stay on the document.
                    if (wert && !wert->isEmpty()) zeichneText(doc, e, *wert);
                }
                break;
            }
            case Formularelementart::Linie:
                // A line takes the element's colour as its pen; other kinds keep the fixed pen
                // colour set above.
                doc.PenColor(druck::OleFarbe(e.farbe));
                doc.VpeLine(e.x, e.y, e.x1, e.y1);
                break;
            default:
                break;
        }
    }
}

double Verzugszinssatz() {
    // Reads 0 by default, which Verzugszinsen turns into 8.12 %.
    return LeseZahleinstellung(QStringLiteral("VerzugsZinsSatz"), 0, Prozentbereich());
}
