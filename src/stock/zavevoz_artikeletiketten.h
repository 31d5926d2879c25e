#pragma once
// Zavevoz_Artikeletiketten, the "Artikeletiketten Designer": designs the seven rows of an article label,
// previews the label inside the window and prints it on the label printer. With EtikettendruckDirekt 1 it
// prints the label of GewaehlteArtikelnummer at once (EtikettenanzahlFragen: the number of labels is asked)
// and closes; when no row has a content it opens as designer instead.
//
// Each label prints as its own job on the label printer of the settings ("Labeldrucker", read anew for every
// print, so a printer chosen in the list is used at once); a label printer that is not installed prints on
// the default printer. The list of label printers ends with the PDF printer ("In PDF-Datei drucken"): each
// label printed there is written into a PDF file the user names. The system's default printer is never
// changed. The caller's GewaehlteArtikelnummer is
// given back when the window closes.

#include <QDialog>

#include <array>
#include <memory>
#include <vector>

#include "core/datensaetze.h"
#include "platform/druck.h"
#include "stock/artikeletiketten.h"

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QToolButton;
class Kombinationsfeld;

namespace druck {
class Vorschau;
}

class Zavevoz_Artikeletiketten : public QDialog {
    Q_OBJECT
  public:
    static Zavevoz_Artikeletiketten* instanz();
    static void entlade();
    // The opener: load; direct printing runs without showing the window, the designer is shown modally.
    static void ZeigeArtikeletiketten();

    // Printers, test article, lists and the rows from the settings; direct printing is turned off when no
    // row has a content.
    void Form_Load();
    // Activation: the count question, then direct printing (and closing) or drawing the label.
    void Form_Activate();

    // Draws the label of GewaehlteArtikelnummer and shows it; an empty or partial size or height is drawn
    // with its default and left in its box as typed.
    void ZeichneEtikette();
    // Stores the rows as typed: a size or height only when its box holds a number (opening, drawing and
    // tabbing store nothing).
    void SchreibeArtikelEtiketteRegistry();
    void LadeArtikelEtiketteRegistry();

    void Command2_Click();  // "Vorschau"
    void Command3_Click();  // "Druckausgabe"
    void Command9_Click();  // pick the test article
    void Combo1_Click();    // label format
    void Combo4_Click();    // label printer
    void Combo5_Click();    // barcode type chosen

    // The rows as the boxes show them.
    Etikettenzeilen zeilen() const;
    // The label as drawn last.
    const druck::Dokument& dokument() const { return artDoc_; }
    // True while the window is busy printing (the printer frame is disabled).
    bool druckt() const;

  protected:
    void showEvent(QShowEvent* ereignis) override;
    void done(int ergebnis) override;

  private:
    explicit Zavevoz_Artikeletiketten(QWidget* eltern = nullptr);
    void baue();
    void setzeZeilen(const Etikettenzeilen& zeilen);
    // A row edited by the user: drawn again and stored as typed.
    void ZeileBearbeitet();
    // A size or height box edited: a text that can no longer become a number is told, naming the box, and
    // the box shows the stored value again.
    // The row as the settings hold it (an empty row when they cannot be read).
    Etikettenzeile gespeicherteZeile(std::size_t zeile) const;
    void ZahlBearbeitet(std::size_t zeile, bool hoehe);
    // "Vorschau" and "Druckausgabe" use the article number the box shows.
    void nimmArtikelnummer();
    // One label to the label printer; false when nothing was printed.
    bool druckeEtikett();
    void schliesse();

    druck::Dokument artDoc_;
    QString vorigeArtikelnummer_;  // the caller's GewaehlteArtikelnummer
    bool geladen_ = false;
    bool entladen_ = false;

    QGroupBox* frame14_ = nullptr;
    Kombinationsfeld* combo4_ = nullptr;
    std::array<Kombinationsfeld*, 7> combo2_{};
    std::array<Kombinationsfeld*, 7> combo3_{};
    std::array<QLineEdit*, 7> text2_{};
    Kombinationsfeld* combo1_ = nullptr;
    Kombinationsfeld* combo5_ = nullptr;
    QLineEdit* text34_ = nullptr;
    QLabel* hinweis_ = nullptr;
    druck::Vorschau* vorschau_ = nullptr;
    // The rows' settings as loaded into the boxes: a save writes those changed since.
    Einstellungsgruppe etikettenGeladen_;
};
