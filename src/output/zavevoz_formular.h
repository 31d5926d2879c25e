#pragma once
// Zavevoz_Formular, the template designer ("Formulardesigner"): the user chooses a template of the data
// folder, sees its 100 elements in a list, switches them on and off, edits one at a time (kind, content,
// position and box in cm, font, size, bold, italic, colour, alignment, page rule) and saves the whole file
// with "Speichern". The left side shows the print document (FormularDokument()) with the working document
// drawn in the loaded template — the test print, run again after every change, unsaved changes included.
// The right-hand panel also holds the printer per template, the receipt settings (width, left margin, top
// distance, "nur Bondruck", "Bondruck bei Schnellbeleg") and copying one template over another.
//
// One shared instance, created on first use (the load reads the receipt settings into the shared values),
// shown modally by the opener OeffneFormular and unloaded when it closes. Every change lives in
// GeladeneFormularelemente until "Speichern" writes the fields the user changed onto the file as it is then
// (another workstation's changes of other elements stay); choosing another template or closing drops them.
// The rules of the boxes are plain functions of output/formulardesigner.h.

#include <QDialog>
#include <QString>

#include <utility>

#include "output/formulardesigner.h"

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QToolButton;
class QTreeView;
class Kombinationsfeld;
class Elementlistenmodell;
namespace druck {
class Vorschau;
}
namespace dialoge {
class Farbfeld;
}

class Zavevoz_Formular : public QDialog {
    Q_OBJECT
  public:
    static Zavevoz_Formular* instanz();
    static bool geladen();
    // Closes and deletes the shared instance; the print document shows its previews in a window of its own
    // again and the guide frames are off.
    static void entlade();
    // The opener: the shared instance modally, unloaded when it closes.
    static void ZeigeFormular();

    // Rebuilds the element list from GeladeneFormularelemente (an empty size of a text or variable becomes
    // "9" in memory); no row is selected afterwards.
    void Formularanzeigen();
    // Draws the working document with the template in memory into the preview on the left.
    void Testdruck();

    // Actions of the controls (the controls call them; tests may too).
    void Formular_Click();           // an entry of the template box was chosen
    void Element_Click(int nummer);  // a row of the element list was chosen
    void Element_Haken(int nummer);  // the check box of a row was clicked
    void Art_Click();                // an entry of the kind box was chosen
    void Schrift_Click();            // an entry of the font box was chosen
    void Farbe_Click();
    void BoxLoeschen_Click();  // "x"
    void BildWaehlen_Click();  // "Bild wählen"
    bool Speichern_Click();    // "Speichern": true when the element was stored
    void PdfAnzeigen_Click();  // "PDF anzeigen"
    void InhaltKopieren_Click();
    void InhaltEinfuegen_Click();
    void Drucker_Click();  // a printer chosen, or Enter in the printer box
    void Schnellbeleg_Click();
    void NurBondruck_Click();
    void Bondruckfeld_Verlassen(Bondruckfeld feld);

  protected:
    void showEvent(QShowEvent* ereignis) override;
    void resizeEvent(QResizeEvent* ereignis) override;
    bool eventFilter(QObject* objekt, QEvent* ereignis) override;

  private:
    // A number box whose text is no number, named in a message.
    void meldeKeineZahl(const QString& feld, const QString& text);
    explicit Zavevoz_Formular(QWidget* eltern = nullptr);
    void baueElementteil();
    void baueBondruckteil();
    void Form_Load();
    void Form_Activate();
    void ladeFormular(const QString& name);
    void ordneAn();
    void setzeArt(int art);
    // No element chosen: the edit fields empty and disabled, so "Speichern" cannot write into any element.
    void keinElement();
    void setzeFarbe(qint32 ole);
    void zeigeSchrift(const QString& name);
    void zeigeDateiname(const QString& name);
    void zeigeDrucker();
    bool pruefeName(const QString& name);
    bool schreibe(const QString& schluessel, const QString& wert);
    QLineEdit* bondruckbox(Bondruckfeld feld) const;

    druck::Vorschau* doc_ = nullptr;
    QGroupBox* frame1_ = nullptr;
    QGroupBox* frame3_ = nullptr;
    Kombinationsfeld* combo1_ = nullptr;  // template name
    QLineEdit* text1_ = nullptr;          // file name
    Kombinationsfeld* comboDrucker_ = nullptr;
    // The template and printer as zeigeDrucker showed them.
    std::pair<QString, QString> druckerGezeigt_;
    QPushButton* command1_ = nullptr;
    QPushButton* command2_ = nullptr;
    QPushButton* command3_ = nullptr;
    QPushButton* command4_ = nullptr;
    QTreeView* listView5_ = nullptr;
    bool neuaufbau_ = false;  // the element list is being redrawn
    Elementlistenmodell* modell_ = nullptr;

    Kombinationsfeld* combo2_ = nullptr;  // kind
    QLineEdit* text8_ = nullptr;          // content
    Kombinationsfeld* combo5_ = nullptr;  // variables
    QPushButton* command9_ = nullptr;     // "Bild wählen"
    QLineEdit* text2_ = nullptr;
    QLineEdit* text3_ = nullptr;
    QLineEdit* text4_ = nullptr;
    QLineEdit* text5_ = nullptr;
    QLineEdit* text6_ = nullptr;
    QLineEdit* text7_ = nullptr;
    QPushButton* command7_ = nullptr;  // "x"
    QLabel* label17_ = nullptr;        // "Schriftart:" in the chosen font
    Kombinationsfeld* combo3_ = nullptr;
    Kombinationsfeld* combo4_ = nullptr;
    QToolButton* label10_ = nullptr;       // "b" (checked: bold)
    QToolButton* label7_ = nullptr;        // "i" (checked: italic)
    dialoge::Farbfeld* label8_ = nullptr;  // colour swatch
    Kombinationsfeld* combo7_ = nullptr;
    Kombinationsfeld* combo6_ = nullptr;
    QPushButton* command8_ = nullptr;
    QCheckBox* check1_ = nullptr;  // guide frames

    QCheckBox* check2_ = nullptr;  // "Bondruck bei Schnellbeleg"
    QCheckBox* check3_ = nullptr;  // "nur Bondruck"
    QLineEdit* text9_ = nullptr;   // width
    QLineEdit* text10_ = nullptr;  // top distance
    QLineEdit* text11_ = nullptr;  // left margin

    qint32 farbe_ = 0;  // colour the swatch shows
    bool aktiviert_ = false;
    bool verlaesst_ = false;
    QString bondrucktext_[3];  // last accepted text of each receipt box
};
