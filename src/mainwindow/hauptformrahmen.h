#pragma once
// The main window's frame as plain functions: the company table and its menu, texts of the title and the
// status bar, the year box, the closing counter of the backup reminder and the stored window geometry.

#include <QList>
#include <QRect>
#include <QString>
#include <QStringList>

#include <array>
#include <optional>

inline const QString Programmtitel = QStringLiteral("Tovik Deduziz Rozodovuzudev");

// One entry of the company menu.
struct Mandanteneintrag {
    bool sichtbar = false;  // the company's folder holds the global settings file
    QString beschriftung;
    bool markiert = false;  // the active company (its folder is the data folder)
};
// Reads companies 0 … 7 into GeladeneMandanten (LadeMandanten, core/mandanten.h) and gives their menu
// entries: visible when the company exists (IstMandantVorhanden, the rule of the company window and the
// store), checked for the active company.
std::array<Mandanteneintrag, 8> LadeMandantenmenue();

// "Tovik Deduziz Rozodovuzudev", with " [name]" when a company name is given.
QString Fenstertitel(const QString& mandant);
// "Release " major.minor.revision of the program.
QString Releasetext();
// The notice of status panel 1 and the footer.
QString Urheberhinweis(int jahr);
// "alle", the year and the four before it.
QStringList Jahreseintraege(int jahr);

// The whole-number value of a settings text (0 when empty or no number).
int GanzzahlAus(const QString& text);

// The closing counter: the stored value + 1; from 10 on the backup question is asked and the counter starts
// again at 0.
struct Backupschritt {
    int zaehler = 0;
    bool fragen = false;
};
Backupschritt NaechsterBackupschritt(const QString& gespeichert);

// The stored window geometry (twips; settings "WindowsWidth" … "WindowsState").
struct Fensterlage {
    std::optional<int> breite, hoehe;  // nothing when not stored
    int links = 0, oben = 0;           // 0 when not stored
    std::optional<int> zustand;        // 0 normal, 1 minimised, 2 maximised
};
Fensterlage LeseFensterlage();
// The window's frame on the screens there are now: a place stored on a screen that is gone, or a size larger
// than a screen, is brought onto the screen it overlaps most (the first when it overlaps none), as large as
// fits, wholly inside its available area. `flaechen`: the available areas, the primary screen first; none:
// the frame as it is.
QRect SichtbareFensterlage(const QRect& rahmen, const QList<QRect>& flaechen);
// Closing: size and place only in the normal state, the state unless minimised.
void SpeichereFensterlage(bool minimiert, bool maximiert, const QRect& aussenTwips);
