#pragma once
// Zavevoz_Kundenimport ("Kunden importieren / exportieren"), modal. First tab: the import of a ";" file with
// a column mapping (analysis of the file, sample lines, assignment of file columns to the fourteen customer
// fields by a pop-up menu). Second tab: the customer CSV export, the import of a Lexware Deduziz customer
// export and, shown only after its access code was typed into the small box of that panel, the import of a
// Lexware Deduziz document export. Every import ends the program after its success message; the next start
// loads the new data.

#include <QDialog>

#include "exchange/importfenster.h"

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QMenu;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;
class QTabWidget;

class Zavevoz_Kundenimport : public QDialog {
    Q_OBJECT
  public:
    static Zavevoz_Kundenimport* instanz();
    static void entlade();
    // The opener: shows the shared instance modally and unloads it when it closes.
    static void Oeffne();

    void Form_Load();
    // The analysis ("Datei analysieren"); the sample buttons run it too.
    void Command11_Click();
    // Lists the fourteen fields with their sample values; assigned ones carry "---> ".
    void ListeImportErfolg();
    // The three imports ("Import starten", "Kunden aus Lexware Deduziz importieren", "Aufträge importieren");
    // each ends the program after its success message.
    void Command2_Click();
    void Command12_Click();
    void Command1_Click();

    QMenu* dummy1() const { return dummy1_; }

  protected:
    bool eventFilter(QObject* objekt, QEvent* ereignis) override;
    void reject() override;

  private:
    explicit Zavevoz_Kundenimport(QWidget* eltern = nullptr);
    QWidget* baueImportseite();
    QWidget* baueExportseite();

    void List1_Click(int index, bool popup);
    void List3_Click(int index);
    void kundenimportmenue_Click(int index);
    void Command4_Click();
    void Command15_Click();
    void Text2_KeyDown();
    bool laeuft() const { return lauf_ > 0; }
    std::vector<QWidget*> sperrbar() const;

    QTabWidget* sstab1_ = nullptr;
    Analyseansicht ansicht_;
    QLineEdit* text2_ = nullptr;
    QPushButton* command2_ = nullptr;
    QPushButton* command3_ = nullptr;
    QCheckBox* check1_ = nullptr;
    QProgressBar* progressBar1_ = nullptr;
    QProgressBar* progressBar4_ = nullptr;
    QProgressBar* progressBar5_ = nullptr;
    QGroupBox* frame1_ = nullptr;
    QGroupBox* frame2_ = nullptr;
    QMenu* dummy1_ = nullptr;
    int lauf_ = 0;
};
