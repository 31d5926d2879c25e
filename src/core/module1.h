#pragma once
// Small procedures every subsystem calls: opening files, waiting with the window responsive, commercial
// rounding, number-text conversions, file and version tests, timestamp, computer name, printer and window
// style. All run on the user-interface thread.

#include <QString>
#include <QtGlobal>

#include <source_location>

#include "platform/system.h"

class QWidget;

// Opens a file, folder or address with its associated program, after the one check of everything the program
// opens (systemdienste::oeffnenVerweigert): `erlaubt` names what this road may open. A refused one is told,
// naming it and why; a desktop that does not take it is not reported.
void OeffneDatei(const QString& pfad, systemdienste::Oeffnungsziel erlaubt);

// Waits n / 3 seconds in the one wait of the program (platform/eingabesperre.h): pending events are processed
// and the windows painted, and what the user does meanwhile (keys, mouse, closing a window) belongs to the
// wait and is dropped. n <= 0 returns at once without processing events.
void WarteOhneEingaben(double n, std::source_location ort = std::source_location::current());

// Commercial rounding in decimal arithmetic on the value's first 15 significant digits, halves away from
// zero; `stellen` may be negative (-2 rounds to hundreds). Digits outside -28..28, values beyond the decimal
// range, NaN and infinities come back unchanged.
double RundeKaufmaennisch(double wert, qint16 stellen);

// Replace the first "," by "." (respectively the first "." by ","); further occurrences stay.
QString WandleKommaInPunkt(const QString& text);
QString WandlePunktInKomma(const QString& text);

// True when the path exists and is not a folder.
bool IstDateiVorhanden(const QString& pfad);

// The program file's name on this platform: "zavevoz" ("zavevoz.exe" on Windows).
QString Programmdateiname();
// Whether a data folder is reachable: the program file lies in it (the start's own test; a share that
// dropped, a folder renamed or deleted fail it). A separator is added when the folder lacks one.
bool IstDatenordnerErreichbar(const QString& datenpfad);

// The version stamp of a program file as "a.b.c.d"; "" when the file carries none or cannot be read.
QString HoleDateiVersion(const QString& pfad);
// True only when both files carry a version and the texts differ.
bool SindVersionenVerschieden(const QString& pfad1, const QString& pfad2);

// Seconds of a monotonic clock, rounded to four decimals; only differences are meaningful.
double HoleZeitstempel();

// The computer's network name (never empty).
QString HoleComputername();

// Makes the installed printer of that name (matched without regard to case) the program's own default printer
// for later print jobs; the system's default stays untouched. True when no error occurred, also when no
// printer matched (the remembered printer then stays as it was).
bool SetzeStandarddrucker(const QString& druckername);
// The program's own default printer; "" when none was set (the system's default applies).
QString HoleStandarddrucker();
// Forgets the program's own default printer.
void VergissStandarddrucker();

// Gives a window its own taskbar button (zeigen) or takes it away; sets `TaskleisteUmgestellt`.
void SetzeTaskleistenEintrag(QWidget* fenster, bool zeigen);

// Window opacity alpha / 255 (0 fully transparent, 255 opaque).
void SetzeFensterTransparenz(QWidget* fenster, quint8 alpha);
