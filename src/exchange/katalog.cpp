/*
 * Draws the article catalogue into one shared print document. StarteKatalog resets the document,
 * the page number, the write position and the failure flag. Each zeichneBlock call loads one
 * article, reads its prices, draws a framed block at SchreibpositionY and moves that position
 * down. KatalogSeitenumbruch starts a new page when a block would begin below 26 cm, and
 * BeendeKatalog writes the PDF. State passes through the program state and the static failure
 * flag; once a database or price error has been reported, the flag turns every later block and the
 * final write into no-ops.
 */
#include "exchange/katalog.h"

#include <QDir>
#include <QImageReader>
#include <QRectF>

#include "core/aufzaehlungen.h"
#include "core/dateiwege.h"
#include "core/exaktebetraege.h"
#include "core/programmzustand.h"
#include "core/zahlen.h"
#include "datastore/artikel.h"
#include "datastore/datenbankdateien.h"
#include "exchange/webshop.h"
#include "platform/dateileser.h"
#include "platform/dialoge.h"
#include "platform/druck.h"
#include "platform/textschnitt.h"

namespace katalogmodul {

constexpr double ErsteZeile = 1.5;    // top of the first block of a page
// A detailed block with a 13.5 cm step fits twice on a page (tops at 1.5 and 15.0; a third would
// start at 28.5). Simple blocks with a 5.5 cm step fit five (1.5 to 23.5; a sixth at 29 breaks).
constexpr double LetzterBeginn = 26;  // a block starting lower goes to the next page
constexpr double Rand = 1.0;

// A database failure of this catalogue was reported: no further block, no file.
bool& gescheitert() {
    // Static so that the flag outlives each block; only StarteKatalog clears it.
    static bool g = false;
    return g;
}

// Falls back to the euro sign when no currency symbol is set.
QString waehrung() {
    const QString& w = zustand().WaehrungsSymbol;
    return w.isEmpty() ? QStringLiteral("€") : w;
}

// The largest rectangle of the picture's proportions inside the given one, centred in it.
QRectF eingepasst(const QString& datei, const QRectF& rechteck) {
    // With auto-transform on, a 90° rotation swaps width and height, so a picture stored sideways
    // is fitted as it will be shown. An unreadable file gives an empty size, and the whole
    // rectangle is returned unchanged.
    dateileser::Bildleser b(datei);
    b.leser().setAutoTransform(true);
    QSize s = b.fehler().isEmpty() ? b.leser().size() : QSize();
    if (b.leser().transformation().testFlag(QImageIOHandler::TransformationRotate90)) s.transpose();
    if (s.isEmpty()) return rechteck;
    // A 400×200 picture in a 4×3 cm box gives min(0.01, 0.015) = 0.01, so it is drawn 4×2 cm and
    // centred with 0.5 cm above and below.
    const double f = std::min(rechteck.width() / s.width(), rechteck.height() / s.height());
    QRectF r(0, 0, s.width() * f, s.height() * f);
    r.moveCenter(rechteck.center());
    return r;
}

// Drops one character at a time until the text plus an ellipsis fits the width, then trims blanks
// before the ellipsis. When nothing fits, only the ellipsis remains.
QString einzeilig(const druck::Dokument& doc, const QString& text, double breite) {
    if (doc.TextBreite(text) <= breite) return text;
    QString kurz = text;
    while (!kurz.isEmpty() && doc.TextBreite(kurz + QChar(0x2026)) > breite)
        kurz = SchneideText(kurz, kurz.size() - 1);
    return kurz.trimmed() + QChar(0x2026);
}

struct Blockmass {
    double hoehe;      // frame
    double textUnten;  // bottom of the text column, relative to the block's top
    double abstand;    // to the next block
};

void zeichneBlock(bool detailliert) {
    Programmzustand& z = zustand();
    if (gescheitert()) return;
    druck::Dokument& doc = KatalogModul::Katalogdokument();

    // The break comes before this block is drawn, so the last block of a catalogue never leaves an
    // empty page behind it.
    if (z.SchreibpositionY > LetzterBeginn) KatalogModul::KatalogSeitenumbruch();
    try {
        // Loads into the working slot. A database error is reported here once, and the flag then
        // stops every later block and the file.
        LadeArtikel(Artikelfilter().gleich(u"artikelnummer", z.KatalogArtikelnummer),
                    Programmzustand::Arbeitsartikel);
    } catch (const datenbank::Fehler& f) {
        gescheitert() = true;
        MeldeDatenbankfehler(f);
        return;
    }
    const ArtikelSatz& a = std::as_const(z.GeladeneArtikel)[Programmzustand::Arbeitsartikel];
    // The prices the block prints, before anything of it is drawn: one stored as a word stops the catalogue,
    // named.
    const qint16 art = z.AktuelleKatalogart;
    double preis = 0, hek = 0;
    try {
        const QString wessen = QStringLiteral("von Artikel ") + a.artikelnummer;
        const QString was = QStringLiteral("der Katalog wird nicht fertiggestellt.");
        // Without prices, neither vk nor the tax rate is read, so a word stored there does not
        // stop this variant.
        if (art != DetailliertOhnePreise) {
            preis = ZahlFuer(a.vk, QStringLiteral("vk"), wessen, was);
            if (z.BruttoArtikelPreisZeigen == 1)
                preis = Bruttoeinzelpreis(
                    preis, ZahlFuer(a.steuersatz, QStringLiteral("steuersatz"), wessen, was), 2);
        }
        // HEK is read only for the two dealer variants.
        if (art == DetailliertHaendler || art == EinfachHaendler)
            hek = ZahlFuer(a.hek, QStringLiteral("hek"), wessen, was);
    } catch (const KeineZahlGespeichert& k) {
        gescheitert() = true;
        dialoge::meldung(k.text(), dialoge::Knoepfe::OK, dialoge::Symbol::Ausruf, QStringLiteral("Katalog"));
        return;
    }
    // Frame height, bottom of the text column and step to the next block: a detailed block is 13
    // cm high with a 0.5 cm gap, a simple one 5 cm high with the same gap.
    const Blockmass m = detailliert ? Blockmass{13, 12.8, 13.5} : Blockmass{5, 4.8, 5.5};
    const double y = z.SchreibpositionY;
    const double l = z.KatalogRandLinks;

    // A thin pen for the frame only, then back to 0 so the texts draw no boxes.
    doc.PenSize(0.01);
    doc.WriteBox(l, y, doc.PageWidth() - l, y + m.hoehe, QString());
    doc.PenSize(0);

    doc.FontName(QStringLiteral("Arial"));
    doc.TextColor(Qt::black);
    doc.FontSize(11);
    doc.TextBold(true);
    // The name is one line: a long one ends with "…" before the price.
    const double bisPreis = art == DetailliertOhnePreise ? doc.PageWidth() - l - 0.2 : 14.0;
    doc.PrintBox(l + 0.2, y + 0.2, einzeilig(doc, a.bezeichnung, bisPreis - (l + 0.2)));

    if (art != DetailliertOhnePreise) {
        const bool brutto = z.BruttoArtikelPreisZeigen == 1;
        doc.TextAlignment(1);
        // The price is right-aligned across the price column, and its label is written small and
        // left-aligned in the same band.
        doc.WriteBox(14.2, y + 0.2, doc.PageWidth() - l - 0.2, y + 1.2,
                     KatalogModul::KatalogPreistext(preis));
        doc.TextAlignment(0);
        doc.TextBold(false);
        doc.FontSize(6);
        doc.WriteBox(14.2, y + 0.35, 18.0, y + 1.2,
                     brutto ? QStringLiteral("Preis inkl. MWST:") : QStringLiteral("Preis exkl. MWST:"));
    }
    if (art == DetailliertHaendler || art == EinfachHaendler) {
        doc.FontSize(6);
        doc.TextBold(false);
        doc.TextAlignment(1);
        doc.WriteBox(14.2, y + 0.7, doc.PageWidth() - l - 0.2, y + 1.2,
                     QStringLiteral("HEK exkl. MWST: ") + KatalogModul::KatalogPreistext(hek));
    }

    doc.FontSize(6);
    doc.TextBold(false);
    doc.TextAlignment(0);
    doc.PrintBox(l + 0.2, y + 0.7,
                 KatalogModul::KatalogNummernzeile(a.artikelnummer, a.herstellerbezeichnung,
                                                   a.lieferantartikelnummer));
    // The web text fills the left column from 1.2 cm down to textUnten and stops at 14 cm, where
    // the picture column begins.
    doc.WriteBox(l + 0.2, y + 1.2, 14.0, y + m.textUnten, webshop::WebtextAlsText(a.webtext));

    // Pictures keep their proportions; one that cannot be read leaves its rectangle empty.
    const QString ordner = webshop::Webordner();
    // The pictures share the right column, and empty names are skipped. A detailed block stacks
    // three slots of about 3.6 to 3.7 cm each; a simple block has one slot of 3.5 cm.
    const auto bild = [&](const QString& name, double oben, double unten) {
        if (name.isEmpty()) return;
        const QRectF r = eingepasst(
            ordner + name, QRectF(QPointF(14.2, y + oben), QPointF(doc.PageWidth() - l - 0.2, y + unten)));
        doc.Picture(r.left(), r.top(), r.right(), r.bottom(), ordner + name);
    };
    if (detailliert) {
        bild(a.bild2, 1.3, 5.0);
        bild(a.bild3, 5.2, 8.9);
        bild(a.bild4, 9.2, 12.8);
    } else {
        bild(a.bild2, 1.3, 4.8);
    }
    // Advances by the step, not the frame height, which leaves the gap to the next block.
    z.SchreibpositionY = y + m.abstand;
}

}  // namespace katalogmodul

namespace KatalogModul {

// Static, so one document lives between calls and from one catalogue to the next.
druck::Dokument& Katalogdokument() {
    static druck::Dokument doc;
    return doc;
}

// The currency symbol, a blank, then the amount in the pattern #0.00.
QString KatalogPreistext(double preis) {
    return katalogmodul::waehrung() + u' ' + FormatZahl(preis, u"#0.00");
}

QString KatalogNummernzeile(const QString& artikelnummer, const QString& hersteller,
                            const QString& lieferant) {
    return QStringLiteral("Art.Nr.: ") + artikelnummer + QStringLiteral(" | ") + hersteller +
           QStringLiteral(" | ") + lieferant;
}

// A document still open from an earlier catalogue is closed first, its preview included.
void StarteKatalog() {
    Programmzustand& z = zustand();
    druck::Dokument& doc = Katalogdokument();
    if (doc.IsOpen()) {
        doc.ClosePreview();
        doc.CloseDoc();
    }
    doc.Werkzeuge.tbMail = false;
    doc.Werkzeuge.tbOpen = false;
    doc.Werkzeuge.tbHelp = false;
    doc.Werkzeuge.tbAbout = false;
    doc.Werkzeuge.tbSave = true;
    doc.Caption = QStringLiteral("Katalogdruck");
    doc.OpenDoc();
    doc.DevCopies = 1;
    doc.SaveFileName = QStringLiteral("Katalog.pdf");
    doc.Author = QStringLiteral("Tovik Software - Tovik Deduziz Rozodovuzudev");
    doc.PictureEmbedInDoc = true;
    doc.AutoBreakMode(2);
    // Resets the shared state every block relies on; clearing the flag lets a new catalogue run
    // after a failed one.
    z.Seitennummer = 0;
    z.SchreibpositionY = katalogmodul::ErsteZeile;
    z.KatalogRandLinks = katalogmodul::Rand;
    katalogmodul::gescheitert() = false;
}

void KatalogSeitenumbruch() {
    Programmzustand& z = zustand();
    ++z.Seitennummer;
    z.SchreibpositionY = katalogmodul::ErsteZeile;
    Katalogdokument().PageBreak();
}

void ZeichneKatalogArtikelMitBildern() {
    // Kinds above DetailliertOhnePreise are the simple ones, so they take the simple block.
    if (zustand().AktuelleKatalogart > DetailliertOhnePreise) {
        ZeichneKatalogArtikel();
        return;
    }
    katalogmodul::zeichneBlock(true);
}

void ZeichneKatalogArtikel() {
    katalogmodul::zeichneBlock(false);
}

// After a reported failure nothing is written, and an earlier Katalog.pdf stays as it is. On a
// write failure, the path in native separators and the document's last error are shown.
bool BeendeKatalog() {
    if (katalogmodul::gescheitert()) return false;
    druck::Dokument& doc = Katalogdokument();
    const QString datei = zustand().Datenpfad + QStringLiteral("Katalog.pdf");
    if (doc.WriteDoc(datei, dateiweg::Katalog)) return true;
    dialoge::meldung(QStringLiteral("Der Katalog konnte nicht als \"%1\" gespeichert werden.\n%2")
                         .arg(QDir::toNativeSeparators(datei), doc.letzterFehler()),
                     dialoge::Knoepfe::OK, dialoge::Symbol::Kritisch, QStringLiteral("Katalogdruck"));
    return false;
}

}  // namespace KatalogModul
