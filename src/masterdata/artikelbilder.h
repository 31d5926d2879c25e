#pragma once
// The article's web-shop pictures: four slots, each a JPEG file in the folder "web" of the data folder, the
// article row keeping only the file names (bild1..bild4). One preparation takes a picture file into a slot,
// whether it was dropped onto the slot or chosen in the file dialog:
//
//   load -> measure -> target size (slot 1 at most 150 pixels wide without asking; the others keep their
//   size, and a picture wider than 800 pixels is scaled to 800 when the user agrees) -> compose on a white
//   surface -> watermark (slots 2..4, when a text is set) -> JPEG (slot 1 at the writer's highest quality,
//   the others at 70) as "<number>_<slot>.jpg".
//
// Sizes follow the screen measure of 15 twips per pixel. Names built from article numbers and names read from
// the article row never leave the web folder.

#include <QImage>
#include <QSize>
#include <QString>
#include <QtGlobal>

#include <functional>
#include <optional>

namespace artikelbild {

inline constexpr int Slots = 4;
inline constexpr int VorschauBreiteTwips = 2250;  // slot 1: 150 pixels
inline constexpr int HoechstbreitePixel = 800;
inline constexpr quint8 QualitaetVorschau = 254;  // the JPEG writer takes it as its highest quality
inline constexpr quint8 QualitaetBild = 70;
inline constexpr int WasserzeichenLinksTwips = 100;
inline constexpr int WasserzeichenUntenTwips = 300;  // top of the text line above the bottom edge

// A dropped file counts as a picture by its last three characters, upper-cased: "BMP", "GIF" or "JPG".
bool IstBilddateiname(const QString& pfad);

// The web folder of the data folder ("web", found without regard to case), ending in the separator.
QString Webordner();
// The stored name of slot n of an article: number + "_" + n + ".jpg", the number as a file name
// (core/dateinamen.h: a number with characters no file name holds is escaped, so that no two articles share a
// picture: "12_34" gives 12_34_2.jpg, "12/34" gives 12~2F34_2.jpg).
QString Bildname(const QString& artikelnummer, int slot);
// The file of a stored name (bild1..bild4, a name box) inside the web folder; "" when the name is empty,
// would lead outside the folder or is no picture file (".jpg", ".jpeg", ".bmp", ".gif", ".png").
QString Bildpfad(const QString& name);

// The size a picture of that natural size (pixels) is saved at in the slot. zuBreit: the picture is wider
// than 800 pixels and not the preview, so the user is asked; anpassen: the answer (true: scale to 800).
bool IstZuBreit(QSize natuerlich, int slot);
QSize Zielgroesse(QSize natuerlich, int slot, bool anpassen);

// The picture as it is saved: drawn scaled to the target size on a white surface, with the watermark text
// (font "Small Fonts" or the nearest, 7 pt, light grey) on slots 2..4 when the text is not empty.
QImage Zusammensetzen(const QImage& bild, QSize ziel, int slot, const QString& wasserzeichen);

// The outcome of taking a picture into a slot.
struct Uebernahme {
    enum class Ergebnis {
        Uebernommen,     // the file is written; name holds the slot's new name
        KeinBildname,    // a dropped file whose name is no picture name: nothing happens
        KeineNummer,     // the article has no number yet: nothing is written
        NichtLesbar,     // the file is no readable picture
        Fehlgeschlagen,  // the JPEG could not be written (or the data folder not reached); fehler says why
    };
    Ergebnis ergebnis = Ergebnis::NichtLesbar;
    QString name;    // the slot's name after a take-over
    QImage bild;     // the picture as saved
    QString fehler;  // message of a failed save
};

struct Bildauftrag {
    QString quelle;  // the picture file
    int slot = 1;    // 1..4
    QString artikelnummer;
    QString wasserzeichen;
    bool nameAlsBildPruefen = true;  // a dropped file: its name must end in BMP, GIF or JPG
    // Asked when the picture is wider than 800 pixels (slots 2..4): true scales it to 800.
    std::function<bool()> aufHoechstbreite;
};

// Prepares a picture file for a slot: loads (a large picture is decoded directly at its target size), scales
// and marks it; writes nothing (Uebernommen: bild and name are ready for SchreibeBild).
Uebernahme BereiteBildVor(const Bildauftrag& auftrag);
// Writes a prepared picture as "<web folder>/<name>" with the slot's JPEG quality, replacing that file; the
// failure's text when it could not be written (or the data folder not reached).
std::optional<QString> SchreibeBild(const QImage& bild, const QString& name, int slot);
// Both at once: the picture written as "<web folder>/<number>_<slot>.jpg".
Uebernahme UebernimmBild(const Bildauftrag& auftrag);

// Removing the picture of a slot replaces its file by a minimal placeholder (the top left corner of the empty
// slot's picture on 10 x 10 twips, at least one pixel) instead of deleting it, with the slot's JPEG quality.
// Nothing is written without an article number; false when the file could not be written.
inline constexpr int PlatzhalterTwips = 10;
QImage Platzhalterbild();
bool SchreibePlatzhalter(const QString& artikelnummer, int slot);

// The question before a picture wider than 800 pixels is scaled (Yes/No, critical icon, title "Bild zu
// groß!"); true for Yes.
bool FrageHoechstbreite();

}  // namespace artikelbild
