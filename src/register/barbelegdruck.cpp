/*
 * Lays out the payment receipt on a print document in centimetres, prints it with the configured
 * number of copies, and writes QR code pictures. DruckeBarbeleg draws through ZeichneBarbeleg,
 * which moves a running y down with zeile and darunter so that no row is drawn over the one before
 * it. The company text, register number and the signature link, code and label all come from the
 * shared program state, so they must be set before drawing. Drawing writes its end position back
 * into that state, and it may also replace an empty company text there.
 */
#include "register/barbelegdruck.h"

#include <QDir>
#include <QFile>
#include <QImage>

#include <algorithm>

#include "core/dateiwege.h"
#include "core/datumzeit.h"
#include "core/einstellungsspeicher.h"
#include "core/formulardokument.h"
#include "core/programmzustand.h"
#include "core/zahlen.h"
#include "datastore/datenbankdateien.h"
#include "platform/barcode.h"
#include "platform/dateischreiber.h"
#include "platform/dialoge.h"
#include "platform/druck.h"
#include "register/registerhilfen.h"

namespace {

// Used only for the roll; on A4 the document keeps its own page size.
constexpr double Rollenbreite = 8.0;   // cm: the 7.8 cm barcode fits
constexpr double Rollenlaenge = 6000;  // an endless page; the output is cut after the receipt

// A row of label and value: the label box over the whole width, the value from x + 3 cm. Returns where the
// lower of the two ended (a long value takes several lines).
double zeile(druck::Dokument& doc, double x, double y, const QString& beschriftung, const QString& wert,
             bool wertFett = false) {
    doc.TextBold(false);
    doc.WriteBox(x, y, x + 7, druck::VFREE, beschriftung);
    // nBottom reflects only the last box written, so the label's bottom must be taken before the
    // value box replaces it.
    const double unten = doc.nBottom();
    doc.TextBold(wertFett);
    doc.WriteBox(x + 3, y, x + 7, druck::VFREE, wert);
    // Bold is reset so that the next row starts plain whatever wertFett was.
    doc.TextBold(false);
    return std::max(unten, doc.nBottom());
}

// The next row: the design's step below `y`, further down when what was drawn reaches lower (a company text
// of eight lines, a long remark): never over it.
double darunter(double y, double schritt, double unten, double abstand = 0.25) {
    // For example, with y 5, step 1.0 and unten 6.3, the next row is at 6.55; with unten 5.2 it is
    // at 6.0.
    return std::max(y + schritt, unten + abstand);
}

}  // namespace

QString Barbelegfusszeile(const QString& label, const QString& link, bool qrVariante) {
    if (label.isEmpty()) return qrVariante ? link : QString();
    // right(10) of a shorter label is the whole label, so only labels of at least ten characters
    // can match either ending.
    const QString ende = label.right(10);
    if (ende != QLatin1String("BELEGKOPIE") && ende != QLatin1String("usgefallen")) return label;
    // A line of its own, so that neither the link nor the state is broken inside a word.
    if (link.isEmpty() || label.startsWith(u'\r') || label.startsWith(u'\n')) return link + label;
    // Example: link "x.at/abc" and label "Sicherheitseinrichtung ausgefallen" give "x.at/abc", CR
    // LF, then the label.
    return link + kasse::crlf + label;
}

double Barbelegkopienzahl() {
    // Missing or invalid values fall back to 1; the range is 1 to 10.
    return LeseZahleinstellung(QStringLiteral("AnzahlBarBelegkopien"), 1, Ganzzahlbereich(1, 10));
}

int Barbelegkopien(const QString& info) {
    // Only an exact "BELEGKOPIE" counts as a reprint; any other info gets the configured count.
    if (info == QLatin1String("BELEGKOPIE")) return 1;
    return int(Barbelegkopienzahl());
}

void ZeichneBarbeleg(druck::Dokument& doc, const Barbelegdaten& d) {
    Programmzustand& z = zustand();
    // The same offset is used as the starting y (see y = x below), so on A4 the column starts 2 cm
    // right and 2 cm down.
    const double x = d.a4 ? 2.0 : 0.0;
    // Closing first ensures a receipt never continues earlier output on the shared document.
    if (doc.IsOpen()) {
        doc.ClosePreview();
        doc.CloseDoc();
    }
    doc.OpenDoc();
    doc.AutoBreakMode(2);
    if (!d.a4) {
        doc.PageWidth(Rollenbreite);
        doc.PageHeight(Rollenlaenge);
    }

    double y = x;
    doc.FontSize(14);
    doc.TextBold(true);
    doc.TextAlignment(2);
    doc.PenSize(0.02);
    doc.WriteBox(x, y, x + 7, druck::VFREE,
                 QStringLiteral("ZAHLUNGSBELEG ") + QString::number(d.barbelegnummer));
    // The 14-point title takes at least 1.5 cm, or 0.4 cm below its last line when it wraps.
    y = darunter(y, 1.5, doc.nBottom(), 0.4);

    doc.PenSize(0);
    doc.TextBold(false);
    doc.FontSize(10);
    // This is written into the shared state, so every later receipt and any other reader of the
    // company text sees the hint.
    if (z.EFSTAFirmierung.isEmpty())
        z.EFSTAFirmierung =
            QStringLiteral("Sie müssen noch die Firmendaten in den EFSTA-Einstellungen eingeben!");
    doc.WriteBox(x, y, x + 7, druck::VFREE, z.EFSTAFirmierung);
    y = darunter(y, 3.0, doc.nBottom(), 0.4);

    doc.TextAlignment(0);
    double unten =
        zeile(doc, x, y, QStringLiteral("Datum/Uhrzeit:"),
              DatumLang(d.datum.date()) + u' ' + d.datum.time().toString(QStringLiteral("HH:mm:ss")));
    y = darunter(y, 1.0, unten);
    doc.FontSize(14);
    unten = zeile(doc, x, y, QStringLiteral("Zahlbetrag:"),
                  QStringLiteral("€ ") + FormatZahl(d.betrag, u"#,##0.00"), true);
    y = darunter(y, 1.0, unten);
    doc.FontSize(10);
    unten = zeile(doc, x, y, QStringLiteral("Bareingang zu:"), d.auftragsnummer);
    y = darunter(y, 0.8, unten);
    unten = zeile(doc, x, y, QStringLiteral("Zahlart:"), d.zahlart);
    y = darunter(y, 0.8, unten);
    unten = zeile(doc, x, y, QStringLiteral("Kassen-ID:"), z.EFSTAKassennummer);
    y = darunter(y, 1.0, unten);
    doc.WriteBox(x, y, x + 7, druck::VFREE, QStringLiteral("Referenz: ") + d.info + kasse::crlf + d.referenz);
    y = darunter(y, 2.5, doc.nBottom(), 0.4);

    // With the fiscal function off, no signature, link or footer is drawn. Only a single dot 2 cm
    // lower follows, and the end position is left there.
    if (z.EFSTAAktiv == Falsch) {
        y += 2.0;
        doc.WriteBox(x, y, x + 7, druck::VFREE, QStringLiteral("."));
        z.SchreibpositionY = y;
        return;
    }

    // Any value other than Falsch selects the QR variant.
    const bool qr = z.EFSTAQRCode != Falsch;
    if (qr) {
        // Drawn from memory, not through a shared picture file: two workstations printing at once cannot
        // swap their signatures.
        const QString code = z.BarbelegCode.isEmpty() ? QStringLiteral("keine Daten") : z.BarbelegCode;
        // A 4 cm square centred in the 7 cm column, from x + 1.5 to x + 5.5.
        doc.QRCode(x + 1.5, y, x + 5.5, y + 4.0, code);
        y += 4.0;
    } else {
        doc.FontSize(7);
        doc.TextAlignment(2);
        // On A4 the barcode runs to 18 cm (16 cm wide from x = 2); on the roll it is 7.8 cm wide
        // from 0.
        doc.Barcode(x, y, d.a4 ? 18.0 : x + 7.8, y + 2.0, 26, z.BarbelegLink);
        y += 2.5;
        doc.FontSize(10);
        doc.TextAlignment(0);
        // A link that brings its own scheme is printed as it is.
        const QString adresse = z.BarbelegLink.contains(QLatin1String("://"))
                                    ? z.BarbelegLink
                                    : QStringLiteral("http://") + z.BarbelegLink;
        doc.WriteBox(x, y, x + 7, druck::VFREE, adresse);
        y = darunter(y, 1.0, doc.nBottom());
    }
    doc.FontSize(10);
    doc.TextAlignment(2);
    const QString fuss = Barbelegfusszeile(z.BarbelegLabel, z.BarbelegLink, qr);
    if (!fuss.isEmpty()) {
        doc.WriteBox(x, y, x + 7, druck::VFREE, fuss);
        y = darunter(y, 1.0, doc.nBottom());
    } else {
        // Even without a footer, 1 cm is left below the code.
        y += 1.0;
    }
    doc.TextAlignment(0);
    // Callers read this to know where the receipt ended, for example to cut the roll.
    z.SchreibpositionY = y;
}

bool DruckeBarbeleg(const Barbelegdaten& d, const QString& drucker, QString* fehler) {
    druck::Dokument& doc = FormularDokument();
    ZeichneBarbeleg(doc, d);
    doc.Caption = QStringLiteral("ZAHLUNGSBELEG ") + QString::number(d.barbelegnummer);
    doc.Device = drucker;
    doc.DevCopies = qint16(Barbelegkopien(d.info));
    // An empty printer name shows the printer dialog.
    const bool gedruckt = doc.PrintDoc(drucker.isEmpty());
    if (fehler)
        *fehler = gedruckt || doc.letzterFehler() == QLatin1String("Der Druck wurde abgebrochen.")
                      ? QString()
                      : doc.letzterFehler();
    return gedruckt;
}

bool DruckeBarbeleg(const QDateTime& datum, qint32 barbelegnummer, const QString& auftragsnummer,
                    const QString& info, const QString& referenz, double betrag, const QString& zahlart,
                    int a4, const QString& drucker) {
    Barbelegdaten d;
    d.datum = datum;
    d.barbelegnummer = barbelegnummer;
    d.auftragsnummer = auftragsnummer;
    d.info = info;
    d.referenz = referenz;
    d.betrag = betrag;
    d.zahlart = zahlart;
    // Only 1 selects A4; any other value prints on the roll.
    d.a4 = a4 == 1;
    // The error text is not passed back to the caller of this overload.
    return DruckeBarbeleg(d, drucker);
}

bool ErzeugeQRCode(QString& text, const QString& datei) {
    // The caller's variable is changed too.
    if (text.isEmpty()) text = QStringLiteral("keine Daten");
    const barcode::Ergebnis code = barcode::erzeuge(barcode::Art::QRCode, text);
    if (code.ok()) {
        const QString fehler =
            dateischreiber::schreibeBild(dateiweg::QrCodeBild, datei, barcode::alsBild(code.bild, 8, 4));
        if (fehler.isEmpty()) return true;
        // The code was made: the picture's folder is the cause, not the library.
        const QString titel = QStringLiteral("QR-Code");
        // When MeldeUnerreichbarenDatenordner returns false, the writer's own error text is
        // reported under the same title.
        if (!MeldeUnerreichbarenDatenordner(titel)) dateischreiber::melde(fehler, titel);
        return false;
    }
    // Any encoding failure is reported as a missing library, whatever its cause.
    dialoge::meldung(
        QStringLiteral("Die separat erhältliche QR-Code Bibliothek ist noch nicht installiert oder "
                       "registriert!\nKonsultieren Sie das Handbuch oder kontaktieren Sie den "
                       "Support für weitere Informationen."),
        dialoge::Knoepfe::OK, dialoge::Symbol::Kritisch,
        QStringLiteral("QR-Code Bibliothek nicht registriert!"));
    return false;
}
