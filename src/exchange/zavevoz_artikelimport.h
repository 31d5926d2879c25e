#pragma once
// Zavevoz_Artikelimport ("Artikeldaten Import / Export"), modal, three tabs. "Importieren aus .csv Datei":
// the twenty import templates of supplier article lists, the run of the chosen template and the deletion of
// foreign articles. "Importregeln bearbeiten" (only with a template chosen): the template's file, its
// analysis and the assignment of file columns to the fourteen article fields, kept in memory only when
// "Vorlage speichern" stores them. "Export && Sonderfunktionen":
// the import of a Lexware Deduziz article export, the article CSV export and the markup key of the template
// runs.

#include <QDialog>

#include "core/abbruchstand.h"
#include "exchange/importfenster.h"

class Listenfeld;
class QCheckBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QMenu;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;
class QTabWidget;

class Zavevoz_Artikelimport : public QDialog {
    Q_OBJECT
  public:
    static Zavevoz_Artikelimport* instanz();
    static void entlade();
    // The opener: shows the shared instance modally and unloads it when it closes.
    static void Oeffne();

    void Form_Load();
    // The list of the twenty templates.
    void ZeigeImportListe();
    // Lists the fourteen fields of the chosen template with their sample values; assigned ones carry "---> ".
    void ListeImportErfolg();
    // The analysis ("Datei analysieren").
    void Command11_Click();
    // Opens the chosen template in the editor tab.
    void Command5_Click();

    Listenfeld* ListView1() const { return listView1_; }
    QMenu* dummy1() const { return dummy1_; }

  protected:
    bool eventFilter(QObject* objekt, QEvent* ereignis) override;
    void reject() override;

  private:
    explicit Zavevoz_Artikelimport(QWidget* eltern = nullptr);
    QWidget* baueVorlagenseite();
    QWidget* baueEditorseite();
    QWidget* baueExportseite();

    void ListView1_ItemClick(int zeile);
    // No template selected: none is chosen, its buttons are off.
    void keineVorlage();
    void SSTab1_Click(int reiter);
    void Command3_Click();
    void List1_Click(int index, bool popup);
    void List3_Click(int index);
    void importmenue_Click(int index);
    void Command4_Click();
    void Command12_Click();
    void Command9_Click();
    void Command1_Click();
    void Command8_Click();
    void Command7_Click();
    void Command2_Click();
    void Command15_Click();
    void zeigeErgebnis(const QString& text);
    void vorlagenknoepfe(bool an);
    bool speichereGlobal();
    bool laeuft() const { return lauf_ > 0; }
    std::vector<QWidget*> sperrbar() const;

    QTabWidget* sstab1_ = nullptr;
    Listenfeld* listView1_ = nullptr;
    Analyseansicht ansicht_;
    QLineEdit* text2_ = nullptr;
    QPushButton* command1_ = nullptr;
    QPushButton* command3_ = nullptr;
    QPushButton* command5_ = nullptr;
    QPushButton* command7_ = nullptr;
    QPushButton* command8_ = nullptr;
    QPushButton* command9_ = nullptr;
    QPushButton* command12_ = nullptr;
    QCheckBox* check1_ = nullptr;
    QLabel* label13_ = nullptr;
    QProgressBar* progressBar1_ = nullptr;
    QProgressBar* progressBar2_ = nullptr;
    QProgressBar* progressBar3_ = nullptr;
    QMenu* dummy1_ = nullptr;
    int lauf_ = 0;
    // The template being edited as loaded: leaving the editor tab without "Vorlage speichern" (the list tab,
    // "Schließen", Escape, the close box) puts it back, so no later save of the global data writes the edit.
    Abbruchstand vorlageBeimBearbeiten_;
};
