#pragma once
// Scanners: the list of connected scanners and one page scanned into a bitmap file, without the scanner's own
// dialog. Backed by SANE (every backend the system's SANE configuration names, network scanners included);
// the scanning runs on a worker thread while the windows stay painted (user input waits). Replaceable for
// tests.
//
// A page file is written only when a whole page was read: a scan that fails or is cancelled leaves no file
// (and an existing file of that name as it was).

#include <QString>

#include <memory>
#include <vector>

namespace scanner {

struct Geraet {
    QString name;         // the name a scan is started with ("test:0", "escl:https://…")
    QString bezeichnung;  // maker and model, as the scanner tells them
};

enum class Ergebnis {
    Gescannt,     // the page file is written
    Abgebrochen,  // cancelled at the scanner: no file, nothing to tell
    KeinGeraet,   // no scanner connected, or the chosen one is gone
    Belegt,       // the scanner is in use (another program, another workstation)
    KeinPapier,   // the document feeder is empty
    Fehler        // any other failure, the page file not writable included
};

struct Scan {
    Ergebnis ergebnis = Ergebnis::Fehler;
    QString meldung;  // the German text for the user; empty for Gescannt and Abgebrochen
};

class Scanner {
  public:
    virtual ~Scanner() = default;
    // The scanner library can be used at all.
    virtual bool verfuegbar() = 0;
    // The scanners found now (may take a few seconds while network scanners answer).
    virtual std::vector<Geraet> geraete() = 0;
    // Scans one page from the scanner of that name (empty: the first one found) into `datei` as a Windows
    // bitmap, in colour at 200 dpi where the scanner offers it.
    virtual Scan scanneSeite(const QString& geraet, const QString& datei) = 0;
};

// The active scanner access (SANE unless replaced).
Scanner& aktiv();
// Replaces the active access; nullptr restores SANE. Returns the previous replacement.
std::unique_ptr<Scanner> setzeScanner(std::unique_ptr<Scanner> neu);

}  // namespace scanner
