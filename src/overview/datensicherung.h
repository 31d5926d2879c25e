#pragma once
// The backup of the data folder ("Datensicherung durchführen", and the main window's reminder every tenth
// closing): the whole data folder with the settings export "tovikzavevoz.reg" as one zip archive in a folder
// the user chooses, named after the computer, the company and the day; the progress frame Frame2 over the
// main window with the folder sizes, a status line and a bar.
//
// Settings (TovikZavevoz + company, "Deduziz"): "Sicherungspfad" (the folder of the last backup),
// "BMPPDFnichtsichern" ("1": PDF and BMP files are taken out of the archive), "Backup_Zaehler" ("0" after
// every backup that was written).

#include <QDate>
#include <QString>

#include <optional>

#include "overview/werkzeugrahmen.h"

class QLabel;
class QLineEdit;

// "<computer> <company> Deduziz Sicherung mm-dd-yyyy.zip": computer and company name joined by a blank with
// the outer blanks removed, as a file name (Dateinamensteil: a name with characters no file name holds is
// escaped), so the archive lies in the chosen folder and no other company's name gives the same archive.
QString Sicherungsdateiname(const QString& computer, const QString& mandant, const QDate& tag);

// The width of the bar Shape9 in twips for a progress figure written into Text5: (leading number − 5) × 49.3,
// rounded half to even; nothing when that is 0 or less (the bar stays as it is).
std::optional<int> Sicherungsbalkenbreite(const QString& text);

// Whether a folder is the data folder or lies inside it (an archive there would be packed into every later
// backup).
bool LiegtImDatenordner(const QString& ordner, const QString& datenpfad);

// Frame2 "Sicherungsfortschritt": Label11 (status), Shape8 (outline, 4935 × 375 twips), Shape9 (the bar),
// Label13 "0%", Label12 "100%", Label21(0..3) with the sizes Label25..Label28, the hint Label17, Line1(0, 1)
// and the hidden carrier Text5 of the progress figure (each change of its text redraws the bar).
class Sicherungsfortschritt : public Fortschrittsrahmen {
    Q_OBJECT
  public:
    explicit Sicherungsfortschritt(QWidget* besitzer);
    void setzeStatus(const QString& text);
    // Sizes of the data folder and of its folders web, pdf and scans in bytes.
    void setzeGroessen(qint64 gesamt, qint64 web, qint64 pdf, qint64 scans);
    // Writes a progress figure into Text5.
    void setzeFortschritt(const QString& figur);
    int balkenbreiteTwips() const { return balken_; }

  protected:
    void abbruchBeginnt() override;

  private:
    void Text5_Change();
    QLabel* label11_ = nullptr;
    QLineEdit* text5_ = nullptr;
    QWidget* shape9_ = nullptr;
    int balken_ = 15;
};

// The backup, step by step (FuehreDatensicherungDurch of core/fenster.h). Returns when it is done; every way
// out leaves the main window enabled, Frame2 gone and the arrow pointer. Frame2's close request stops the
// backup before its archive is written (nothing written, an earlier archive unchanged) or, once it is
// written, before the PDF and BMP files are taken out; the closing message tells which. A zip that fails is
// reported with the step that failed; it shows no success and leaves "Backup_Zaehler" as it was. A settings
// export that fails does not stop the backup: the data folder is zipped all the same, the closing message
// says that the settings are missing, and "Backup_Zaehler" becomes "0" as after any backup that was written.
void Datensicherung();

// The frame of the backup that runs (nullptr when none runs): for tests and pictures.
Sicherungsfortschritt* LaufendeDatensicherung();
