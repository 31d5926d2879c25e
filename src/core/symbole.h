#pragma once
// Pictures drawn by the program: the icon list of the lists (ImageList1) and the pictures of the main
// window's buttons. Drawn once per process, sharp at any screen scale.

#include <QIcon>
#include <QPixmap>

// Icon n of the lists' icon list: 1 printed, 2 e-mailed, 3 web article, 4 blocked article; others none.
QIcon ListenSymbol(int nummer);

enum class Knopfbild {
    Rechnung,
    Angebot,
    Lieferschein,
    Drucken,
    Email,
    Instant,
    Barbeleg,
    Mailprogramm,
    Schnellbeleg,
    Mahnwesen,
    Webshop,
    Belege,
    Kunden,
    Artikel,
    Firmenuebersicht,
    Weblink,
    Zuruecksetzen,
    Zurueck,
    Vor,
    Minimieren,
    Laden,
};
QIcon KnopfSymbol(Knopfbild bild);

// The program's name as a picture for the header (width x height in pixels).
QPixmap Schriftzug(int breite, int hoehe);
