/*
 * Shows fixed instructions for taking an inventory in a modal, read-only rich-text window with a
 * single close button. instanz builds the one shared window lazily, and ZeigeInventur runs it
 * modally and then deletes it through entlade, so every opening builds a fresh window. All sizes
 * are given in twips and converted to pixels, and the text box and button are placed relative to
 * the window size.
 */
#include "stock/zavevoz_inventur.h"

#include <QLabel>
#include <QPushButton>

#include "core/twips.h"
#include "platform/textdokument.h"

namespace inventurfenster {

// Window size in twips. The text box and button positions below are derived from it, so changing
// these two values moves and resizes both.
constexpr int Breite = 9600, Hoehe = 6900;

// Returned by reference so that instanz and entlade can both set the one pointer that the
// function-local static holds.
Zavevoz_Inventur*& gemeinsam() {
    static Zavevoz_Inventur* fenster = nullptr;
    return fenster;
}

}  // namespace inventurfenster

Zavevoz_Inventur* Zavevoz_Inventur::instanz() {
    if (!inventurfenster::gemeinsam()) inventurfenster::gemeinsam() = new Zavevoz_Inventur();
    return inventurfenster::gemeinsam();
}

void Zavevoz_Inventur::entlade() {
    // Deleting a null pointer does nothing, so this is harmless when no window exists. Resetting
    // the pointer makes the next instanz build a new window.
    delete inventurfenster::gemeinsam();
    inventurfenster::gemeinsam() = nullptr;
}

void Zavevoz_Inventur::ZeigeInventur() {
    // exec blocks until the window closes, and the window is then deleted right away.
    instanz()->exec();
    entlade();
}

QString Zavevoz_Inventur::Anleitungstext() {
    return QStringLiteral(
        "<h3>Anleitung zur Durchführung einer Inventur</h3>"
        "<p><b>1. Artikel auswählen</b><br>"
        "Wählen Sie im Hauptfenster die Artikelliste und grenzen Sie die zu zählenden Artikel mit den "
        "gewohnten Filtern ein, zum Beispiel nach Warengruppe oder mit der Suche.</p>"
        "<p><b>2. Nicht benötigte Spalten ausblenden</b><br>"
        "Blenden Sie Spalten, die Sie für die Zählung nicht brauchen, aus, indem Sie ihre Spaltenköpfe "
        "schmäler ziehen oder ganz zusammenschieben.</p>"
        "<p><b>3. Inventurliste drucken und Inventur durchführen</b><br>"
        "Drucken Sie die Liste mit &bdquo;Ansicht drucken&ldquo; aus und zählen Sie den Bestand anhand "
        "dieser "
        "Liste. Tragen Sie die gezählten Mengen auf dem Ausdruck ein.</p>"
        "<p><b>4. Lagerstände korrigieren</b><br>"
        "Um Inventurdifferenzen zu korrigieren, haben Sie drei Möglichkeiten:</p>"
        "<ul>"
        "<li>Überschreiben Sie den Lagerstand direkt im Artikelstamm (Artikel bearbeiten).</li>"
        "<li>Verkaufen oder kaufen Sie die Differenz mit einer Korrekturrechnung zurück und legen Sie diese "
        "ab.</li>"
        "<li>Buchen Sie einen Lagerzugang mit positiven und negativen Mengen und legen Sie den Ausdruck "
        "ab.</li>"
        "</ul>");
}

Zavevoz_Inventur::Zavevoz_Inventur(QWidget* eltern) : QDialog(eltern) {
    setObjectName(QStringLiteral("Zavevoz_Inventur"));
    setWindowTitle(QStringLiteral("Inventuranleitung"));
    setModal(true);
    setFixedSize(TwipsZuPixel(inventurfenster::Breite), TwipsZuPixel(inventurfenster::Hoehe));

    auto* text = new htmltext::Reichtextfeld(this);
    text->setObjectName(QStringLiteral("Text1"));
    text->setAccessibleName(QStringLiteral("Inventuranleitung"));
    text->setReadOnly(true);
    // The text stays read-only but can be selected with mouse or keyboard, so it can be copied.
    text->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    text->zeigeHtml(Anleitungstext());
    // A 240-twip margin on the left, top and right gives 9600-480 = 9120 wide. The height is
    // 6900-1200 = 5700, ending at 5940 and leaving the bottom strip for the button.
    text->setGeometry(TwipsRechteck(240, 240, inventurfenster::Breite - 480, inventurfenster::Hoehe - 1200));

    auto* command1 = new QPushButton(QStringLiteral("Schließen"), this);
    command1->setObjectName(QStringLiteral("Command1"));
    // Right-aligned: x = 9600-2340 = 7260, and width 2100 ends at 9360, 240 from the edge. y =
    // 6900-810 = 6090, and height 450 ends at 6540.
    command1->setGeometry(
        TwipsRechteck(inventurfenster::Breite - 2340, inventurfenster::Hoehe - 810, 2100, 450));
    // Closing the modal dialog ends the exec in ZeigeInventur.
    connect(command1, &QPushButton::clicked, this, [this] { close(); });
}
