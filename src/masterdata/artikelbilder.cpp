/*
 * Takes a picture file into one of an article's four web slots. BereiteBildVor checks the request,
 * measures the file from its header, may ask through the request's callback whether a wide picture
 * is scaled, and decodes it at the target size from Zielgroesse. It then composes the picture with
 * Zusammensetzen. SchreibeBild stores the result as a JPEG in the web folder, and UebernimmBild
 * chains both steps. Bildpfad maps stored names back to files without leaving that folder.
 */
#include "masterdata/artikelbilder.h"

#include <QDir>
#include <QFileInfo>
#include <QFont>
#include <QImageReader>
#include <QPainter>

#include <cmath>

#include "core/dateinamen.h"
#include "core/dateiwege.h"
#include "core/ordnergroesse.h"
#include "core/programmzustand.h"
#include "core/systemmodule.h"
#include "core/twips.h"
#include "datastore/datenbankdateien.h"
#include "platform/dateileser.h"
#include "platform/datenbank.h"
#include "platform/dialoge.h"

namespace artikelbild {

namespace {

// Dots per metre at 96 dots per inch, written into every picture this code produces.
constexpr int PunkteJeMeter96Dpi = 3780;

// Twips to whole pixels (at least one), halves to the even neighbour.
int zuPixel(double twips) {
    return std::max(1, int(std::nearbyint(twips / TwipsJePixel)));
}

}  // namespace

bool IstBilddateiname(const QString& pfad) {
    // Only the last three characters count, so "a.jpeg" is refused ("PEG") while a name ending in
    // "jpg" with no dot passes.
    const QString endung = pfad.right(3).toUpper();
    return endung == u"BMP" || endung == u"GIF" || endung == u"JPG";
}

QString Webordner() {
    return QDir::cleanPath(Unterordner(zustand().Datenpfad, QStringLiteral("web"))) + QDir::separator();
}

QString Bildname(const QString& artikelnummer, int slot) {
    return Artikelbildname(artikelnummer, slot);
}

QString Bildpfad(const QString& name) {
    // Empty names, "." and "..", and any name holding a character IstDateinamenzeichen refuses
    // give "".
    if (name.isEmpty() || name == u"." || name == u"..") return {};
    for (const QChar c : name)
        if (!IstDateinamenzeichen(c)) return {};
    static const QStringList endungen{QStringLiteral("jpg"), QStringLiteral("jpeg"), QStringLiteral("bmp"),
                                      QStringLiteral("gif"), QStringLiteral("png")};
    // The suffix is compared without regard to case.
    if (!endungen.contains(QFileInfo(name).suffix(), Qt::CaseInsensitive)) return {};
    const QDir ordner(Webordner());
    const QString pfad = ordner.filePath(name);
    if (QFileInfo::exists(pfad)) return pfad;
    // Names written on another system may differ in case from the file.
    static const QString platzhalter = QStringLiteral("*?[]");
    // A name holding a wildcard character would act as a pattern in entryList, so its exact path
    // is returned unmatched.
    for (const QChar c : platzhalter)
        if (name.contains(c)) return pfad;
    // The first entry matching the name is used. With none, the exact path is returned even though
    // it does not exist.
    const QStringList treffer = ordner.entryList({name}, QDir::Files);
    return treffer.isEmpty() ? pfad : ordner.filePath(treffer.first());
}

bool IstZuBreit(QSize natuerlich, int slot) {
    if (slot == 1) return false;  // the preview is at most 150 pixels wide
    return natuerlich.width() > HoechstbreitePixel;
}

// Works in twips, at 15 per pixel. Slot 1 at 300 x 200 pixels is wider than 150, so zielW is 2250
// and zielH 3000/4500 × 2250 = 1500, giving 150 x 100. Slot 2 at 1600 x 1200 with anpassen gives
// 12000 by 9000 twips, which is 800 x 600.
QSize Zielgroesse(QSize natuerlich, int slot, bool anpassen) {
    const double w = double(natuerlich.width()) * TwipsJePixel;
    const double h = double(natuerlich.height()) * TwipsJePixel;
    // A size with no positive width or height is returned as it is.
    if (w <= 0 || h <= 0) return natuerlich;
    double zielW = w;
    if (slot == 1 && natuerlich.width() > VorschauBreiteTwips / TwipsJePixel)
        zielW = VorschauBreiteTwips;
    else if (anpassen && IstZuBreit(natuerlich, slot))
        zielW = double(HoechstbreitePixel) * TwipsJePixel;
    // No scaling chosen: the natural size is returned exactly, without any rounding.
    if (zielW == w) return natuerlich;
    const double zielH = std::nearbyint(h / w * zielW);
    return {zuPixel(zielW), zuPixel(zielH)};
}

QImage Zusammensetzen(const QImage& bild, QSize ziel, int slot, const QString& wasserzeichen) {
    QImage flaeche(ziel, QImage::Format_RGB32);
    flaeche.setDotsPerMeterX(PunkteJeMeter96Dpi);
    flaeche.setDotsPerMeterY(PunkteJeMeter96Dpi);
    // The surface is filled white first, since the RGB32 format has no alpha, so transparent parts
    // come out white.
    flaeche.fill(Qt::white);
    QPainter p(&flaeche);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    // The picture is stretched to the whole target rectangle, and Zielgroesse has already kept its
    // proportions.
    p.drawImage(QRect(QPoint(0, 0), ziel), bild);
    if (slot >= 2 && !wasserzeichen.isEmpty()) {
        QFont schrift(QStringLiteral("Small Fonts"));
        schrift.setStyleHint(QFont::SansSerif);
        schrift.setPointSizeF(7);
        p.setFont(schrift);
        p.setPen(QColor(192, 192, 192));
        const int links = TwipsZuPixel(WasserzeichenLinksTwips);
        // The text box starts WasserzeichenUntenTwips above the bottom edge and reaches down to
        // it.
        const int oben = ziel.height() - TwipsZuPixel(WasserzeichenUntenTwips);
        p.drawText(
            QRect(links, oben, std::max(1, ziel.width() - links), TwipsZuPixel(WasserzeichenUntenTwips)),
            Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, wasserzeichen);
    }
    p.end();
    return flaeche;
}

Uebernahme BereiteBildVor(const Bildauftrag& auftrag) {
    using E = Uebernahme::Ergebnis;
    Uebernahme u;
    // The checks run in a fixed order: the name (for dropped files), then the article number, then
    // the file. A refusal at any step returns before the file is opened.
    if (auftrag.nameAlsBildPruefen && !IstBilddateiname(auftrag.quelle)) {
        u.ergebnis = E::KeinBildname;
        return u;
    }
    if (auftrag.artikelnummer.trimmed().isEmpty()) {
        u.ergebnis = E::KeineNummer;
        return u;
    }

    // Measure from the file's header, so that a large picture is decoded at its target size only. Only a
    // regular file is read: a pipe or a folder in its place is refused at once, naming it.
    dateileser::Bildleser datei(auftrag.quelle);
    if (!datei.fehler().isEmpty()) {
        u.ergebnis = E::Fehlgeschlagen;
        u.fehler = datei.fehler();
        return u;
    }
    QImageReader& leser = datei.leser();
    // With auto-transform the decoded image is already turned, but the header size is not, so a
    // 90-degree rotation swaps width and height.
    leser.setAutoTransform(true);
    QSize natuerlich = leser.size();
    const bool gedreht = leser.transformation().testFlag(QImageIOHandler::TransformationRotate90);
    if (gedreht) natuerlich.transpose();
    if (!leser.canRead()) {
        u.ergebnis = E::NichtLesbar;
        return u;
    }
    // A picture the decoder reports damaged (cut short, corrupt) is no picture: refused before anything is
    // asked (whether a wide picture is brought to the slot's width), and the slot keeps its own. The probe
    // decodes at a small size; without a question the one read below finds the damage.
    if (natuerlich.isValid() && !natuerlich.isEmpty() && IstZuBreit(natuerlich, auftrag.slot) &&
        auftrag.aufHoechstbreite) {
        dateileser::Bildleser probe(auftrag.quelle);
        probe.leser().setScaledSize(natuerlich.scaled(QSize(64, 64), Qt::KeepAspectRatio).expandedTo({1, 1}));
        QString schaden;
        probe.lies(&schaden);
        if (!schaden.isEmpty()) {
            u.ergebnis = E::NichtLesbar;
            return u;
        }
    }
    QSize ziel;
    if (natuerlich.isValid() && !natuerlich.isEmpty()) {
        // The question is asked here, only for a wide picture and only when a callback is set.
        const bool anpassen =
            IstZuBreit(natuerlich, auftrag.slot) && auftrag.aufHoechstbreite && auftrag.aufHoechstbreite();
        ziel = Zielgroesse(natuerlich, auftrag.slot, anpassen);
        // Decoding is scaled only to shrink. A rotated picture's scaled size is given in the
        // file's orientation, hence the transposition.
        if (ziel.width() < natuerlich.width()) leser.setScaledSize(gedreht ? ziel.transposed() : ziel);
    }
    QString schaden;
    const QImage bild = datei.lies(&schaden);
    // A picture the decoder reports damaged (cut short, corrupt) is no picture: the slot keeps its own.
    if (!schaden.isEmpty()) {
        u.ergebnis = E::NichtLesbar;
        return u;
    }
    if (bild.isNull()) {
        // ziel is valid only when the header gave a size, which distinguishes a damaged body from
        // an unreadable file.
        if (ziel.isValid()) {
            // The header was readable: the picture itself is damaged or too large to decode.
            u.ergebnis = E::Fehlgeschlagen;
            u.fehler = QStringLiteral("Das Bild konnte nicht gelesen werden: ") + leser.errorString();
        } else {
            u.ergebnis = E::NichtLesbar;
        }
        return u;
    }
    // The header gave no size, so the decoded image decides the size, and the question may be
    // asked here instead.
    if (!ziel.isValid()) {
        const bool anpassen =
            IstZuBreit(bild.size(), auftrag.slot) && auftrag.aufHoechstbreite && auftrag.aufHoechstbreite();
        ziel = Zielgroesse(bild.size(), auftrag.slot, anpassen);
    }

    u.bild = Zusammensetzen(bild, ziel, auftrag.slot, auftrag.wasserzeichen);
    u.ergebnis = E::Uebernommen;
    u.name = Bildname(auftrag.artikelnummer, auftrag.slot);
    return u;
}

// Both error types become their message text. nullopt means the file was written.
std::optional<QString> SchreibeBild(const QImage& bild, const QString& name, int slot) {
    try {
        // The web folder is created before every write.
        ErstelleOrdnerImDatenordner(Webordner());
        SpeichereBildAlsJPG(bild, QDir(Webordner()).filePath(name),
                            slot == 1 ? QualitaetVorschau : QualitaetBild, dateiweg::Artikelbild);
    } catch (const Systemfehler& f) {
        return f.beschreibung();
    } catch (const datenbank::Fehler& f) {
        return f.meldung();
    }
    return std::nullopt;
}

// On a failed write the name is cleared but the prepared picture is kept.
Uebernahme UebernimmBild(const Bildauftrag& auftrag) {
    Uebernahme u = BereiteBildVor(auftrag);
    if (u.ergebnis != Uebernahme::Ergebnis::Uebernommen) return u;
    if (const auto fehler = SchreibeBild(u.bild, u.name, auftrag.slot)) {
        u.ergebnis = Uebernahme::Ergebnis::Fehlgeschlagen;
        u.fehler = *fehler;
        u.name.clear();
    }
    return u;
}

QImage Platzhalterbild() {
    // At 15 twips per pixel, 10 twips round to 0, so zuPixel's minimum gives a 1 x 1 picture.
    const int kante = zuPixel(PlatzhalterTwips);
    QImage platzhalter(kante, kante, QImage::Format_RGB32);
    platzhalter.setDotsPerMeterX(PunkteJeMeter96Dpi);
    platzhalter.setDotsPerMeterY(PunkteJeMeter96Dpi);
    platzhalter.fill(Qt::white);
    return platzhalter;
}

bool SchreibePlatzhalter(const QString& artikelnummer, int slot) {
    // A blank article number or a slot outside 1 to Slots writes nothing and gives false.
    if (artikelnummer.trimmed().isEmpty() || slot < 1 || slot > Slots) return false;
    // true exactly when SchreibeBild reported no failure.
    return !SchreibeBild(Platzhalterbild(), Bildname(artikelnummer, slot), slot);
}

bool FrageHoechstbreite() {
    // Only the Yes answer gives true.
    return dialoge::meldung(QStringLiteral("Achtung, das Bild ist breiter asl 800 Pixel.\nSoll das Bild "
                                           "automatisch auf 800 Pixel Breite angepasst werden?"),
                            dialoge::Knoepfe::JaNein, dialoge::Symbol::Kritisch,
                            QStringLiteral("Bild zu groß!")) == dialoge::Antwort::Ja;
}

}  // namespace artikelbild
