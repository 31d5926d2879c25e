// Replay of page lists: drawing a page, PDF files, ".vpe" files, printing.
#include <QDataStream>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QPageLayout>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>
#include <QPrinterInfo>
#include <QStandardPaths>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <optional>

#include "platform/dateileser.h"
#include "platform/dateischreiber.h"
#include "platform/dialoge.h"
#include "platform/druck.h"
#include "platform/druckintern.h"
#include "platform/eingabesperre.h"

namespace druck {

using intern::EinheitenProCm;

namespace intern {

// Pages up to 500 cm high keep their height. For a taller page the clamp keeps the result between
// 1 cm and the page's own height. For example, an 800 cm page whose used height is 42 cm is
// written 43 cm high, and a used height of -5 cm still gives 1 cm.
double ausgabehoehe(const Seite& seite) {
    if (seite.hoehe <= 500.0) return seite.hoehe;
    return std::clamp(seite.belegteHoehe() + 1.0, 1.0, seite.hoehe);
}

namespace {

// Multiplies every coordinate and size by the design units per cm (1440 / 2.54, about 566.93). A 2
// × 3 cm box at (1, 1) becomes about (567, 567) with a size of 1134 × 1701 units.
QRectF einheiten(const QRectF& cm) {
    return QRectF(cm.x() * EinheitenProCm, cm.y() * EinheitenProCm, cm.width() * EinheitenProCm,
                  cm.height() * EinheitenProCm);
}

}  // namespace

namespace {

// Cuts the line a–b to the rectangle (Liang–Barsky); false when no part of it lies inside.
bool schneideAuf(const QRectF& r, QPointF& a, QPointF& b) {
    // The segment is taken as a + t·(b − a) with t from 0 to 1. t0 and t1 narrow to the part of it
    // inside the rectangle.
    const double dx = b.x() - a.x(), dy = b.y() - a.y();
    double t0 = 0, t1 = 1;
    // Each of the four edges (left, right, top, bottom) gets a direction term p and a distance q
    // from a to that edge. A point is inside when t·p ≤ q holds for all four.
    const double p[4] = {-dx, dx, -dy, dy};
    const double q[4] = {a.x() - r.left(), r.right() - a.x(), a.y() - r.top(), r.bottom() - a.y()};
    for (int i = 0; i < 4; ++i) {
        // A segment parallel to an edge lies wholly outside when q is negative; otherwise that
        // edge sets no limit on t.
        if (p[i] == 0) {
            if (q[i] < 0) return false;
            continue;
        }
        const double t = q[i] / p[i];
        // A negative p means the segment enters through this edge, so t may only raise the start;
        // a positive p means it leaves, so t may only lower the end. Example: a segment from x =
        // -5 to x = 5 against a left edge at 0 gives p = -10, q = -5 and t = 0.5, so the start
        // moves to x = 0.
        if (p[i] < 0)
            t0 = std::max(t0, t);
        else
            t1 = std::min(t1, t);
        // Once the start passes the end, no part of the segment lies inside.
        if (t0 > t1) return false;
    }
    // Both new ends are computed from the old start, so a is copied before it is overwritten.
    const QPointF start = a;
    a = QPointF(start.x() + t0 * dx, start.y() + t0 * dy);
    b = QPointF(start.x() + t1 * dx, start.y() + t1 * dy);
    // Ends that come out non-finite from non-finite input are refused, so the painter never
    // receives them.
    return std::isfinite(a.x()) && std::isfinite(a.y()) && std::isfinite(b.x()) && std::isfinite(b.y());
}

}  // namespace

// The tests are written with ! around the comparisons so that NaN, which fails every comparison,
// also ends the call without drawing.
void zeichneSeite(QPainter& p, const Seite& seite, const QRectF& ziel) {
    if (!(seite.breite > 0) || !(seite.hoehe > 0) || !std::isfinite(seite.breite) ||
        !std::isfinite(seite.hoehe))
        return;
    // The work of a page is bounded by the page: what lies outside it is not drawn, frames and pictures are
    // cut to it (a box may claim any size), and pens are no wider than the page.
    const QRectF blatt(-1.0, -1.0, seite.breite + 2.0, seite.hoehe + 2.0);
    // Pen widths are capped at the larger page side. On a 21 × 29.7 cm page, a frame claiming 1000
    // cm is stroked 29.7 cm wide.
    const double hoechsterStift = std::max(seite.breite, seite.hoehe);
    // An object counts as visible only when all its edges are finite and it touches the page grown
    // by 1 cm on each side. normalized() lets a box with negative width or height count by the
    // area it covers.
    const auto sichtbar = [&](const QRectF& r) {
        return std::isfinite(r.left()) && std::isfinite(r.top()) && std::isfinite(r.right()) &&
               std::isfinite(r.bottom()) && r.normalized().intersects(blatt);
    };
    // A zero or negative width is raised to 0.001 cm, so the painter never gets a width of 0. The
    // result is then converted to design units.
    const auto stiftbreite = [&](double cm) {
        return std::clamp(cm, 0.001, hoechsterStift) * EinheitenProCm;
    };
    // Everything changed below is undone by the matching restore() at the end, so the caller's
    // painter settings survive.
    p.save();
    p.translate(ziel.topLeft());
    // After translate and scale, one design unit lands inside ziel. For example, a 21 cm page is
    // about 11906 units wide; drawn into a 595-wide rectangle, it is scaled by about 0.05.
    p.scale(ziel.width() / (seite.breite * EinheitenProCm), ziel.height() / (seite.hoehe * EinheitenProCm));
    // Drawing is clipped to the page, intersected with any clip the caller already set.
    p.setClipRect(einheiten(QRectF(0, 0, seite.breite, seite.hoehe)), Qt::IntersectClip);
    p.setRenderHint(QPainter::Antialiasing, true);
    p.setRenderHint(QPainter::TextAntialiasing, true);
    p.setRenderHint(QPainter::SmoothPixmapTransform, true);
    // Fonts built during this call are cached under a key of name, size and the three style flags,
    // so each style is built once per page.
    QHash<QString, QFont> schriften;
    Schrift letzteSchrift;
    bool schriftGesetzt = false;
    const auto setzeSchrift = [&](const Schrift& s) {
        // setFont is skipped when the style equals the last one set. schriftGesetzt is cleared
        // wherever a restore or another drawer may have changed the painter's font, which forces
        // the next text to set it again.
        if (schriftGesetzt && s == letzteSchrift) return;
        QString schluessel = s.name;
        schluessel += QLatin1Char('|') + QString::number(s.groesse) + (s.fett ? u'F' : u'-') +
                      (s.kursiv ? u'K' : u'-') + (s.unterstrichen ? u'U' : u'-');
        auto it = schriften.find(schluessel);
        if (it == schriften.end()) it = schriften.insert(schluessel, qtSchrift(s));
        p.setFont(*it);
        letzteSchrift = s;
        schriftGesetzt = true;
    };
    QRgb letzteFarbe = 0;
    bool farbeGesetzt = false;
    // Works the same way for the pen colour. Each object that installs its own pen clears
    // farbeGesetzt.
    const auto setzeFarbe = [&](QRgb farbe) {
        if (farbeGesetzt && farbe == letzteFarbe) return;
        p.setPen(QColor::fromRgba(farbe));
        letzteFarbe = farbe;
        farbeGesetzt = true;
    };
    for (const Objekt& o : seite.objekte) {
        if (const auto* t = std::get_if<Textobjekt>(&o)) {
            // Lines are drawn only when there are some and, for a clipped box, only when the box
            // is visible. The frame below is decided on its own.
            if (!t->zeilen.empty() && (!t->beschnitten || sichtbar(t->box))) {
                if (t->beschnitten) {
                    p.save();
                    // A clipped box narrows the clip to the box, cut to the page area, inside a
                    // save/restore of its own.
                    p.setClipRect(einheiten(t->box.normalized().intersected(blatt)), Qt::IntersectClip);
                }
                setzeSchrift(t->schrift);
                setzeFarbe(t->farbe);
                // An upper bound on the text height in cm: twice the point size turned into cm. 12
                // pt gives 12 / 72 · 2.54 · 2 ≈ 0.85 cm. It serves only to skip lines whose text
                // lies wholly below the page.
                const double hoehe = t->schrift.groesse / 72.0 * 2.54 * 2;
                for (const Zeile& z : t->zeilen) {
                    // A line that cannot reach the page is left out.
                    if (!std::isfinite(z.x) || !std::isfinite(z.grundlinie) || z.x > blatt.right() ||
                        z.grundlinie < blatt.top() || z.grundlinie - hoehe > blatt.bottom())
                        continue;
                    p.drawText(QPointF(z.x * EinheitenProCm, z.grundlinie * EinheitenProCm), z.text);
                }
                if (t->beschnitten) {
                    // restore() also brings back the font and pen from before save(), so the
                    // cached last font and colour no longer match the painter.
                    p.restore();
                    schriftGesetzt = farbeGesetzt = false;
                }
            }
            // The frame is drawn when its width is positive and its box visible, even if no text
            // line was drawn.
            if (t->rahmen > 0 && sichtbar(t->box)) {
                QPen stift(QColor::fromRgba(t->rahmenfarbe), stiftbreite(t->rahmen));
                stift.setJoinStyle(Qt::MiterJoin);
                p.setPen(stift);
                p.setBrush(Qt::NoBrush);
                // The frame is cut to the page grown by 2 cm on each side. A huge box thus keeps
                // its edges just outside the page instead of far away.
                p.drawRect(einheiten(t->box.normalized().intersected(blatt.adjusted(-1, -1, 1, 1))));
                // The frame pen replaced the text colour, so the next text must set its colour
                // again.
                farbeGesetzt = false;
            }
        } else if (const auto* l = std::get_if<Linienobjekt>(&o)) {
            // The line's bounding box must touch the page. Widening it by 0.01 cm gives horizontal
            // and vertical lines an area.
            if (!sichtbar(QRectF(l->von, l->bis).normalized().adjusted(-0.01, -0.01, 0.01, 0.01))) continue;
            // A line is cut to the page (its ends may lie anywhere).
            QPointF a = l->von, b = l->bis;
            // The line is cut to the page grown by 2 cm; a line that misses that area is skipped.
            if (!schneideAuf(blatt.adjusted(-1, -1, 1, 1), a, b)) continue;
            QPen stift(QColor::fromRgba(l->farbe), stiftbreite(l->staerke));
            // Flat caps end the stroke exactly at the cut ends.
            stift.setCapStyle(Qt::FlatCap);
            p.setPen(stift);
            farbeGesetzt = false;
            p.drawLine(QPointF(a.x() * EinheitenProCm, a.y() * EinheitenProCm),
                       QPointF(b.x() * EinheitenProCm, b.y() * EinheitenProCm));
        } else if (const auto* b = std::get_if<Bildobjekt>(&o)) {
            if (!sichtbar(b->box)) continue;
            // A picture far larger than the page (a damaged file) is not scaled up to it.
            const QRectF box = b->box.normalized();
            // A box more than 100 times the grown page is skipped. On a 21 cm wide page, grown to
            // 23 cm, that means anything wider than 2300 cm.
            if (box.width() > 100 * blatt.width() || box.height() > 100 * blatt.height()) continue;
            const QRectF ziel = einheiten(box);
            // Decoded for this drawing only: the page list holds no decoded pictures.
            if (const QImage bild = b->bild(); !bild.isNull()) p.drawImage(ziel, bild);
            // The picture frame is drawn on the picture's own box, without cutting it to the page.
            if (b->rahmen > 0) {
                p.setPen(QPen(QColor::fromRgba(b->rahmenfarbe), stiftbreite(b->rahmen)));
                p.setBrush(Qt::NoBrush);
                p.drawRect(ziel);
                farbeGesetzt = false;
            }
        } else if (const auto* c = std::get_if<Strichcodeobjekt>(&o)) {
            if (!sichtbar(c->box)) continue;
            const QRectF box = c->box.normalized();
            // Barcodes get the same size limit as pictures.
            if (box.width() > 100 * blatt.width() || box.height() > 100 * blatt.height()) continue;
            barcode::zeichne(p, c->bild, einheiten(box), QColor::fromRgba(c->farbe));
            // After barcode::zeichne, the painter's font and pen are no longer known, so both
            // caches are cleared.
            schriftGesetzt = farbeGesetzt = false;
        }
    }
    // Matches the save() at the start.
    p.restore();
}

namespace {

// The size is given with the shorter side first, and the orientation is landscape when the width
// is larger. For example, 29.7 × 21 cm becomes a 210 × 297 mm page in landscape; equal sides stay
// portrait. ExactMatch keeps the custom size instead of replacing it with a nearby standard size.
QPageLayout seitenlayout(double breiteCm, double hoeheCm) {
    const bool quer = breiteCm > hoeheCm;
    const QSizeF mm =
        quer ? QSizeF(hoeheCm * 10.0, breiteCm * 10.0) : QSizeF(breiteCm * 10.0, hoeheCm * 10.0);
    const QPageSize groesse(mm, QPageSize::Millimeter, QString(), QPageSize::ExactMatch);
    return QPageLayout(groesse, quer ? QPageLayout::Landscape : QPageLayout::Portrait, QMarginsF(0, 0, 0, 0),
                       QPageLayout::Millimeter);
}

// Draws all pages on a device that starts pages by `neueSeite` with the given layout.
template <class Geraet>
void zeichneAlle(QPainter& p, Geraet& geraet, const Seitenliste& seiten, double einheitenProCm) {
    // The caller sets the first page's layout before the painter begins.
    for (std::size_t i = 0; i < seiten.seiten.size(); ++i) {
        const Seite& s = seiten.seiten[i];
        // Each later page sets its own layout before newPage(), so the new page gets that page's
        // size.
        if (i > 0) {
            geraet.setPageLayout(seitenlayout(s.breite, ausgabehoehe(s)));
            geraet.newPage();
        }
        // The target rectangle spans the full page height in the device's units per cm.
        intern::zeichneSeite(p, s, QRectF(0, 0, s.breite * einheitenProCm, s.hoehe * einheitenProCm));
    }
}

}  // namespace

// Goes through Drucke, so printing without a dialog also holds the Sperre and uses the active
// print service.
bool drucke(const Seitenliste& seiten, const Druckauftrag& auftrag, QString& fehler) {
    return Drucke(seiten, auftrag, fehler);
}

// vorgabe is taken by value, so the dialog's choices are written into a copy and the caller's job
// stays as it was.
bool druckeMitDialog(const Seitenliste& seiten, Druckauftrag vorgabe, QWidget* eltern) {
    dialoge::Druckerwahl w;
    w.titel = QStringLiteral("Drucken");
    w.drucker = vorgabe.drucker;
    // A copy count below one is offered as one.
    w.kopien = vorgabe.kopien < 1 ? 1 : vorgabe.kopien;
    w.eltern = eltern;
    const auto wahl = dialoge::aktiv().druckerWaehlen(w);
    // A cancelled dialog prints nothing and shows no message.
    if (!wahl) return false;
    vorgabe.drucker = wahl->drucker;
    vorgabe.kopien = wahl->kopien;
    // With the built-in service, a non-empty output file makes the job write a PDF instead of
    // printing.
    vorgabe.ausgabedatei = wahl->ausgabedatei;
    QString fehler;
    if (drucke(seiten, vorgabe, fehler)) return true;
    dialoge::Meldung m;
    // The failure reason from the print service is appended on a line of its own.
    m.text = QStringLiteral("Der Druck ist fehlgeschlagen.\n%1").arg(fehler);
    m.symbol = dialoge::Symbol::Kritisch;
    m.titel = QStringLiteral("Drucken");
    m.eltern = eltern;
    dialoge::aktiv().meldung(m);
    return false;
}

// An exporttyp of 1 puts the .vpe filter first and makes .vpe the default extension; any other
// value prefers PDF.
bool speichereMitDialog(const Seitenliste& seiten, const QString& vorschlag, int exporttyp, QWidget* eltern) {
    const QString pdf = QStringLiteral("PDF-Dokument (*.pdf)");
    const QString vpe = QStringLiteral("Druckdokument (*.vpe)");
    dialoge::Dateiwahl w;
    w.titel = QStringLiteral("Dokument speichern");
    w.weg = &dateiweg::DokumentSpeichern;
    w.dateiname = vorschlag;
    // A relative suggestion is offered in the user's documents folder; an absolute one keeps its
    // own folder.
    if (QFileInfo(vorschlag).isRelative())
        w.ordner = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    w.filter = exporttyp == 1 ? vpe + QStringLiteral(";;") + pdf : pdf + QStringLiteral(";;") + vpe;
    w.eltern = eltern;
    QString pfad = dialoge::aktiv().dateiSpeichern(w);
    // An empty path means the dialog was cancelled.
    if (pfad.isEmpty()) return false;
    const QString endung = QFileInfo(pfad).suffix().toLower();
    // Any name not ending in .pdf or .vpe, in any letter case, gets the preferred extension
    // appended. With exporttyp 0, "Bericht.txt" becomes "Bericht.txt.pdf", while "Bericht.VPE"
    // stays as it is and is written as .vpe.
    if (endung != QLatin1String("pdf") && endung != QLatin1String("vpe"))
        pfad += exporttyp == 1 ? QStringLiteral(".vpe") : QStringLiteral(".pdf");
    QString fehler;
    // SchreibeDatei picks the writer by the final extension.
    if (SchreibeDatei(seiten, pfad, fehler, dateiweg::DokumentSpeichern)) return true;
    dialoge::Meldung m;
    m.text = QStringLiteral("Das Dokument konnte nicht gespeichert werden.\n%1").arg(fehler);
    m.symbol = dialoge::Symbol::Kritisch;
    m.titel = QStringLiteral("Dokument speichern");
    m.eltern = eltern;
    dialoge::aktiv().meldung(m);
    return false;
}

}  // namespace intern

// --- PDF ---

bool SchreibePdf(const Seitenliste& seiten, const QString& datei, QString& fehler, const Dateiweg& weg) {
    // The target is opened first, so an unusable path is reported before any PDF is built.
    dateischreiber::Ganzdatei ziel(weg, datei);
    if (!ziel.oeffne()) {
        fehler = ziel.fehler();
        return false;
    }
    QByteArray eigenes;
    // The built-in writer is tried first. It builds the whole document in memory and hands it over
    // in one write.
    if (intern::schreibeEigenesPdf(seiten, eigenes)) {
        ziel.write(eigenes);
    } else {
        // Text our writer cannot embed: Qt's writer falls back to other fonts; its writes go through the
        // same file, which counts every byte.
        QPdfWriter pdf(&ziel);
        // A resolution of 1440 dpi equals the design units. zeichneAlle can therefore pass
        // EinheitenProCm, and each page fills exactly its own size.
        pdf.setResolution(static_cast<int>(intern::Aufloesung));
        pdf.setTitle(seiten.titel);
        pdf.setCreator(seiten.autor.isEmpty() ? QStringLiteral("Deduziz") : seiten.autor);
        const Seite leer;
        // Without pages, a default-constructed page still gives the writer a layout.
        const Seite& erste = seiten.seiten.empty() ? leer : seiten.seiten.front();
        pdf.setPageLayout(intern::seitenlayout(erste.breite, intern::ausgabehoehe(erste)));
        QPainter p;
        if (!p.begin(&pdf)) {
            // The error is recorded on the target instead of returning here, so the file still
            // goes through fertig() below.
            ziel.scheitere(QStringLiteral("Die PDF-Ausgabe kann nicht beginnen."));
        } else {
            intern::zeichneAlle(p, pdf, seiten, EinheitenProCm);
            p.end();
        }
    }
    // Success is decided only here, after either branch.
    if (!ziel.fertig()) {
        fehler = ziel.fehler();
        return false;
    }
    return true;
}

bool SchreibeDatei(const Seitenliste& seiten, const QString& datei, QString& fehler, const Dateiweg& weg) {
    // The extension is compared in lower case; the error message shows it as it was written.
    const QString endung = QFileInfo(datei).suffix().toLower();
    if (endung == QLatin1String("pdf")) return SchreibePdf(seiten, datei, fehler, weg);
    if (endung == QLatin1String("vpe")) return SchreibeVpe(seiten, datei, fehler, weg);
    fehler = QStringLiteral("Unbekannte Dateiart \"%1\": nur .pdf und .vpe können geschrieben werden.")
                 .arg(QFileInfo(datei).suffix());
    return false;
}

// --- ".vpe" ---

namespace {

// Every .vpe file starts with these 8 bytes (the trailing zero is not written), followed by a
// 16-bit version. The reader refuses any other identifier or version.
constexpr char VpeKennung[] = "ZVPEDOK1";
constexpr quint16 VpeVersion = 1;
// A tag byte written before each object. A reader meeting any other value refuses the file.
enum : quint8 { TypText = 1, TypLinie = 2, TypBild = 3, TypStrichcode = 4 };

// Writes x, y, width and height in whatever float precision the stream has at that moment.
void schreibe(QDataStream& s, const QRectF& r) {
    s << r.x() << r.y() << r.width() << r.height();
}
void lies(QDataStream& s, QRectF& r) {
    // Starting from zeros keeps the result defined when the stream runs short.
    double x = 0, y = 0, w = 0, h = 0;
    s >> x >> y >> w >> h;
    r = QRectF(x, y, w, h);
}
void schreibe(QDataStream& s, const QPointF& p) {
    s << p.x() << p.y();
}
void lies(QDataStream& s, QPointF& p) {
    double x = 0, y = 0;
    s >> x >> y;
    p = QPointF(x, y);
}

// Each list is preceded by its 32-bit count, which the reader checks before resizing. The values
// use the precision the caller set, which is single precision in .vpe.
void schreibe(QDataStream& s, const barcode::Vektorbild& b) {
    s << b.breite << b.hoehe << b.quadratisch;
    s << static_cast<quint32>(b.balken.size());
    for (const auto& x : b.balken) s << x.x << x.y << x.breite << x.hoehe;
    s << static_cast<quint32>(b.sechsecke.size());
    for (const auto& x : b.sechsecke) s << x.x << x.y << x.durchmesser << x.drehung;
    s << static_cast<quint32>(b.kreise.size());
    for (const auto& x : b.kreise) s << x.x << x.y << x.durchmesser << x.strich << x.hintergrund;
    s << static_cast<quint32>(b.texte.size());
    for (const auto& x : b.texte) s << x.x << x.y << x.groesse << x.breite << x.ausrichtung << x.text;
}

// Reads a count and checks that the rest of the data can hold that many entries of at least `mindestens`
// bytes each, so that a damaged count cannot ask for huge memory.
bool liesAnzahl(QDataStream& s, quint32& n, qint64 mindestens) {
    s >> n;
    if (s.status() != QDataStream::Ok) return false;
    // Both callers build the stream over a QByteArray, so a device is present.
    const QIODevice* d = s.device();
    // The product is taken in 64 bits, so it cannot overflow. Example: a claimed 1,000,000 entries
    // at 16 bytes each need 16,000,000 bytes left; with only 200 bytes left, the count is refused.
    return static_cast<qint64>(n) * mindestens <= d->bytesAvailable();
}

bool lies(QDataStream& s, barcode::Vektorbild& b) {
    // The size fields come before the first count. A refused count stops reading before any
    // resize.
    s >> b.breite >> b.hoehe >> b.quadratisch;
    quint32 n = 0;
    // The second argument is the least number of bytes one entry is taken to occupy.
    if (!liesAnzahl(s, n, 16)) return false;
    b.balken.resize(n);
    for (auto& x : b.balken) s >> x.x >> x.y >> x.breite >> x.hoehe;
    if (!liesAnzahl(s, n, 16)) return false;
    b.sechsecke.resize(n);
    for (auto& x : b.sechsecke) s >> x.x >> x.y >> x.durchmesser >> x.drehung;
    if (!liesAnzahl(s, n, 16)) return false;
    b.kreise.resize(n);
    for (auto& x : b.kreise) s >> x.x >> x.y >> x.durchmesser >> x.strich >> x.hintergrund;
    if (!liesAnzahl(s, n, 20)) return false;
    b.texte.resize(n);
    for (auto& x : b.texte) s >> x.x >> x.y >> x.groesse >> x.breite >> x.ausrichtung >> x.text;
    // Errors inside entries surface only through this final status check.
    return s.status() == QDataStream::Ok;
}

// A number a file can hold for a page: finite, and no further from the page than a page can be large.
constexpr double Reichweite = 1.0e6;  // cm

bool endlich(double v) {
    return std::isfinite(v);
}
// Clamps to ±1e6 cm, so an edge at 5e9 becomes 1e6. NaN passes through std::clamp unchanged, which
// is why endlich is checked before begrenzt.
double begrenzt(double v) {
    return std::clamp(v, -Reichweite, Reichweite);
}
// Clamping the corners, not x and width, keeps a box's near edge where it was. A box from -1e9 to
// 10 becomes -1e6 to 10.
QRectF begrenzt(const QRectF& r) {
    return QRectF(QPointF(begrenzt(r.left()), begrenzt(r.top())),
                  QPointF(begrenzt(r.right()), begrenzt(r.bottom())));
}
// Right and bottom are tested too, because two finite values such as x = 1e308 and width = 1e308
// add up to infinity.
bool endlich(const QRectF& r) {
    return endlich(r.x()) && endlich(r.y()) && endlich(r.width()) && endlich(r.height()) &&
           endlich(r.right()) && endlich(r.bottom());
}

// What a damaged file may claim: a number that is no number (NaN, infinity) refuses the file; sizes far
// beyond any page are brought back to the page's reach, so drawing a page stays the work of a page.
bool pruefe(Seite& seite) {
    // A page side that is not positive or exceeds 10000 cm refuses the whole file; NaN fails the
    // finiteness test first.
    if (!endlich(seite.breite) || !endlich(seite.hoehe) || seite.breite <= 0 || seite.hoehe <= 0 ||
        seite.breite > 10000 || seite.hoehe > 10000)
        return false;
    for (Objekt& o : seite.objekte) {
        if (auto* t = std::get_if<Textobjekt>(&o)) {
            // Each object is checked before it is clamped, so a single non-finite number anywhere
            // refuses the page.
            if (!endlich(t->box) || !endlich(t->schrift.groesse) || !endlich(t->rahmen)) return false;
            t->box = begrenzt(t->box);
            // Font sizes are kept between 1 and 1000 points, and frame widths between 0 and 100
            // cm.
            t->schrift.groesse = std::clamp(t->schrift.groesse, 1.0, 1000.0);
            t->rahmen = std::clamp(t->rahmen, 0.0, 100.0);
            for (Zeile& z : t->zeilen) {
                if (!endlich(z.x) || !endlich(z.grundlinie) || !endlich(z.breite)) return false;
                z.x = begrenzt(z.x);
                z.grundlinie = begrenzt(z.grundlinie);
                z.breite = begrenzt(z.breite);
            }
        } else if (auto* l = std::get_if<Linienobjekt>(&o)) {
            if (!endlich(l->von.x()) || !endlich(l->von.y()) || !endlich(l->bis.x()) ||
                !endlich(l->bis.y()) || !endlich(l->staerke))
                return false;
            l->von = QPointF(begrenzt(l->von.x()), begrenzt(l->von.y()));
            l->bis = QPointF(begrenzt(l->bis.x()), begrenzt(l->bis.y()));
            // Line thickness has the same 0 to 100 cm range as frames.
            l->staerke = std::clamp(l->staerke, 0.0, 100.0);
        } else if (auto* b = std::get_if<Bildobjekt>(&o)) {
            if (!endlich(b->box) || !endlich(b->rahmen)) return false;
            b->box = begrenzt(b->box);
            b->rahmen = std::clamp(b->rahmen, 0.0, 100.0);
        } else if (auto* c = std::get_if<Strichcodeobjekt>(&o)) {
            // Only the barcode's box is clamped; the parts of its drawing are checked for
            // finiteness alone.
            if (!endlich(c->box) || !endlich(c->bild.breite) || !endlich(c->bild.hoehe)) return false;
            c->box = begrenzt(c->box);
            for (const auto& x : c->bild.balken)
                if (!endlich(x.x) || !endlich(x.y) || !endlich(x.breite) || !endlich(x.hoehe)) return false;
            for (const auto& x : c->bild.sechsecke)
                if (!endlich(x.x) || !endlich(x.y) || !endlich(x.durchmesser) || !endlich(x.drehung))
                    return false;
            for (const auto& x : c->bild.kreise)
                if (!endlich(x.x) || !endlich(x.y) || !endlich(x.durchmesser) || !endlich(x.strich))
                    return false;
            for (const auto& x : c->bild.texte)
                if (!endlich(x.x) || !endlich(x.y) || !endlich(x.groesse) || !endlich(x.breite)) return false;
        }
    }
    return true;
}

// Writer and reader must set up their streams identically: fixed stream version, little-endian,
// and single-precision floats as the starting precision. The page and object code switches to
// double precision where doubles are written.
void einrichten(QDataStream& s) {
    s.setVersion(QDataStream::Qt_6_4);
    s.setByteOrder(QDataStream::LittleEndian);
    s.setFloatingPointPrecision(QDataStream::SinglePrecision);
}

}  // namespace

QByteArray VpeDaten(const Seitenliste& seiten) {
    QByteArray daten;
    QDataStream s(&daten, QIODevice::WriteOnly);
    einrichten(s);
    // writeRawData writes the bytes without the length prefix that << adds to a character string.
    s.writeRawData(VpeKennung, 8);
    s << VpeVersion << seiten.titel << seiten.autor;
    // Doubles go as doubles; the barcode drawing's floats as floats.
    s << static_cast<quint32>(seiten.seiten.size());
    for (const Seite& seite : seiten.seiten) {
        // Precision goes back to double for each page and each object, because a barcode before it
        // left the stream in single precision. The reader makes the same switches at the same
        // points.
        s.setFloatingPointPrecision(QDataStream::DoublePrecision);
        s << seite.breite << seite.hoehe << static_cast<quint32>(seite.objekte.size());
        for (const Objekt& o : seite.objekte) {
            s.setFloatingPointPrecision(QDataStream::DoublePrecision);
            if (const auto* t = std::get_if<Textobjekt>(&o)) {
                s << quint8(TypText);
                schreibe(s, t->box);
                // The field order must match LeseVpeDaten exactly, because the format carries no
                // field tags.
                s << t->schrift.name << t->schrift.groesse << t->schrift.fett << t->schrift.kursiv
                  << t->schrift.unterstrichen << t->farbe << t->rahmen << t->rahmenfarbe << t->beschnitten;
                s << static_cast<quint32>(t->zeilen.size());
                for (const Zeile& z : t->zeilen) s << z.text << z.x << z.grundlinie << z.breite;
            } else if (const auto* l = std::get_if<Linienobjekt>(&o)) {
                s << quint8(TypLinie);
                schreibe(s, l->von);
                schreibe(s, l->bis);
                s << l->staerke << l->farbe;
            } else if (const auto* b = std::get_if<Bildobjekt>(&o)) {
                s << quint8(TypBild);
                schreibe(s, b->box);
                // A picture is stored as its kept bytes and its source, not as decoded pixels.
                s << b->daten << b->quelle << b->rahmen << b->rahmenfarbe;
            } else if (const auto* c = std::get_if<Strichcodeobjekt>(&o)) {
                s << quint8(TypStrichcode);
                schreibe(s, c->box);
                s << c->farbe;
                s.setFloatingPointPrecision(QDataStream::SinglePrecision);
                schreibe(s, c->bild);
            }
        }
    }
    return daten;
}

// Everything is read into a local list and moved into ergebnis only at the end, so on any failure
// the caller's list is left unchanged.
bool LeseVpeDaten(const QByteArray& daten, Seitenliste& ergebnis, QString& fehler) {
    QDataStream s(daten);
    einrichten(s);
    char kennung[8] = {};
    if (s.readRawData(kennung, 8) != 8 || std::memcmp(kennung, VpeKennung, 8) != 0) {
        fehler = QStringLiteral("Die Datei ist kein Druckdokument dieses Programms.");
        return false;
    }
    quint16 version = 0;
    Seitenliste liste;
    s >> version;
    // Only version 1 is read; any other number appears in the message.
    if (version != VpeVersion) {
        fehler = QStringLiteral("Das Druckdokument hat ein unbekanntes Format (Version %1).").arg(version);
        return false;
    }
    s >> liste.titel >> liste.autor;
    const QString beschaedigt = QStringLiteral("Das Druckdokument ist beschädigt.");
    quint32 seitenzahl = 0;
    // Each page takes at least 20 bytes: two doubles and a 32-bit count. So at most one page per
    // 20 remaining bytes can be claimed.
    if (!liesAnzahl(s, seitenzahl, 20)) {
        fehler = beschaedigt;
        return false;
    }
    liste.seiten.resize(seitenzahl);
    for (Seite& seite : liste.seiten) {
        s.setFloatingPointPrecision(QDataStream::DoublePrecision);
        quint32 anzahl = 0;
        s >> seite.breite >> seite.hoehe;
        // Each object takes at least its tag byte, so reserve is bounded by the remaining data.
        if (!liesAnzahl(s, anzahl, 1)) {
            fehler = beschaedigt;
            return false;
        }
        seite.objekte.reserve(anzahl);
        for (quint32 i = 0; i < anzahl; ++i) {
            s.setFloatingPointPrecision(QDataStream::DoublePrecision);
            quint8 typ = 0;
            s >> typ;
            if (typ == TypText) {
                Textobjekt t;
                lies(s, t.box);
                s >> t.schrift.name >> t.schrift.groesse >> t.schrift.fett >> t.schrift.kursiv >>
                    t.schrift.unterstrichen >> t.farbe >> t.rahmen >> t.rahmenfarbe >> t.beschnitten;
                quint32 n = 0;
                // Each line takes at least 28 bytes: a 4-byte string length and three 8-byte
                // doubles.
                if (!liesAnzahl(s, n, 28)) {
                    fehler = beschaedigt;
                    return false;
                }
                t.zeilen.resize(n);
                for (Zeile& z : t.zeilen) s >> z.text >> z.x >> z.grundlinie >> z.breite;
                seite.objekte.emplace_back(std::move(t));
            } else if (typ == TypLinie) {
                Linienobjekt l;
                lies(s, l.von);
                lies(s, l.bis);
                s >> l.staerke >> l.farbe;
                seite.objekte.emplace_back(l);
            } else if (typ == TypBild) {
                Bildobjekt b;
                lies(s, b.box);
                s >> b.daten >> b.quelle >> b.rahmen >> b.rahmenfarbe;
                seite.objekte.emplace_back(std::move(b));
            } else if (typ == TypStrichcode) {
                Strichcodeobjekt c;
                lies(s, c.box);
                s >> c.farbe;
                s.setFloatingPointPrecision(QDataStream::SinglePrecision);
                if (!lies(s, c.bild)) {
                    fehler = beschaedigt;
                    return false;
                }
                seite.objekte.emplace_back(std::move(c));
            } else {
                fehler = beschaedigt;
                return false;
            }
            // A short read inside an object sets the stream status, which is checked after each
            // object.
            if (s.status() != QDataStream::Ok) {
                fehler = beschaedigt;
                return false;
            }
        }
        // pruefe runs once per page, after all its objects are read. It refuses non-finite numbers
        // and clamps oversized values in place.
        if (!pruefe(seite)) {
            fehler = beschaedigt;
            return false;
        }
    }
    // Bytes left over after the last page also count as damage.
    if (s.status() != QDataStream::Ok || !s.atEnd()) {
        fehler = beschaedigt;
        return false;
    }
    ergebnis = std::move(liste);
    return true;
}

bool SchreibeVpe(const Seitenliste& seiten, const QString& datei, QString& fehler, const Dateiweg& weg) {
    // An empty error text from dateischreiber::schreibe means success.
    fehler = dateischreiber::schreibe(weg, datei, VpeDaten(seiten));
    return fehler.isEmpty();
}

bool LadeVpe(const QString& datei, Seitenliste& seiten, QString& fehler) {
    // Only a regular file: a pipe or a folder chosen in the dialog is refused at once.
    const std::optional<QByteArray> daten = dateileser::lies(datei, &fehler);
    // On a failed read, fehler has already been filled through the pointer passed to
    // dateileser::lies.
    if (!daten) return false;
    return LeseVpeDaten(*daten, seiten, fehler);
}

// --- Printing ---

namespace {

// The print service returned by druckdienst() while no replacement is installed.
class QtDruckdienst final : public Druckdienst {
  public:
    bool drucke(const Seitenliste& seiten, const Druckauftrag& auftrag, QString& fehler) override {
        // An empty list is refused before any printer or file is touched.
        if (seiten.seiten.empty()) {
            fehler = QStringLiteral("Das Dokument hat keine Seiten.");
            return false;
        }
        // Printing into a file writes the PDF through the one writer: whole or not at all.
        if (!auftrag.ausgabedatei.isEmpty())
            return SchreibePdf(seiten, auftrag.ausgabedatei, fehler, dateiweg::DruckInDatei);
        // HighResolution uses the printer's own resolution, which is read back below to turn cm
        // into device units.
        QPrinter drucker(QPrinter::HighResolution);
        if (!auftrag.drucker.isEmpty()) {
            // A named printer must exist. Without a name, the system default is used, and having
            // no default is an error.
            if (QPrinterInfo::printerInfo(auftrag.drucker).isNull()) {
                fehler = QStringLiteral("Der Drucker \"%1\" ist nicht vorhanden.").arg(auftrag.drucker);
                return false;
            }
            drucker.setPrinterName(auftrag.drucker);
        } else if (QPrinterInfo::defaultPrinter().isNull()) {
            fehler = QStringLiteral("Es ist kein Drucker eingerichtet.");
            return false;
        }
        // Copy counts below 1 become 1.
        drucker.setCopyCount(std::max<int>(1, auftrag.kopien));
        drucker.setDocName(auftrag.dokumentname.isEmpty() ? seiten.titel : auftrag.dokumentname);
        // With a full page, coordinates start at the paper's corner rather than at the printable
        // area, which matches the zero margins of seitenlayout.
        drucker.setFullPage(true);
        const Seite& erste = seiten.seiten.front();
        drucker.setPageLayout(intern::seitenlayout(erste.breite, intern::ausgabehoehe(erste)));
        QPainter p;
        if (!p.begin(&drucker)) {
            fehler = QStringLiteral("Der Drucker \"%1\" kann nicht angesprochen werden.")
                         .arg(auftrag.drucker.isEmpty() ? drucker.printerName() : auftrag.drucker);
            return false;
        }
        // Device units per cm come from the printer's dots per inch. At 600 dpi that is about
        // 236.2, so a 21 cm page is drawn about 4961 units wide.
        intern::zeichneAlle(p, drucker, seiten, drucker.resolution() / 2.54);
        // end() completes the job; a failure at that point is reported instead of success.
        if (!p.end()) {
            fehler = QStringLiteral("Der Druckauftrag konnte nicht abgeschlossen werden.");
            return false;
        }
        return true;
    }
};

// Holds the replacement service, if any. An empty pointer means the built-in service is used.
std::unique_ptr<Druckdienst>& ersatzDienst() {
    static std::unique_ptr<Druckdienst> d;
    return d;
}

}  // namespace

// A replacement, when set, takes precedence. The built-in service is created on the first call and
// lives until the program ends.
Druckdienst& druckdienst() {
    static QtDruckdienst qt;
    if (ersatzDienst()) return *ersatzDienst();
    return qt;
}

// Installs the new service, or clears the replacement when given an empty pointer. The previous
// one is handed back so the caller can put it in place again later.
std::unique_ptr<Druckdienst> setzeDruckdienst(std::unique_ptr<Druckdienst> neu) {
    return std::exchange(ersatzDienst(), std::move(neu));
}

bool Drucke(const Seitenliste& seiten, const Druckauftrag& auftrag, QString& fehler) {
    // The Sperre lives for the whole print call, including any dialog the service shows, and ends
    // when it leaves scope.
    const eingabesperre::Sperre sperre;
    return druckdienst().drucke(seiten, auftrag, fehler);
}

}  // namespace druck
