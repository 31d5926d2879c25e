#pragma once
// Zavevoz_InsertTextBausteine, the text-block picker of the order editor: lists the stored text blocks
// (GeladeneTextbausteine) and answers in GewaehlterTextbaustein with the text of the block the user clicked
// last ("" for none or "Abbrechen"). Created for each showing and unloaded when it closes (opener
// OeffneTextbausteinauswahl).

#include <QDialog>
#include <QString>

#include <vector>

class Listenfeld;
class QLabel;
class QPushButton;

// The texts of the stored text blocks in element order; a block without text is left out.
std::vector<QString> Textbausteinliste();
// A text box's text with a block appended: the block alone into an empty box, otherwise after CR LF.
QString MitTextbaustein(const QString& text, const QString& baustein);

class Zavevoz_InsertTextBausteine : public QDialog {
    Q_OBJECT
  public:
    // The opener: creates the window, shows it modally and unloads it.
    static void Zeige();

    explicit Zavevoz_InsertTextBausteine(QWidget* eltern = nullptr);

    // Fills the list from GeladeneTextbausteine.
    void Form_Load();
    void ListView1_Click(int zeile);  // the answer := the clicked block's text
    void ListView1_DblClick();        // closes (the click before it chose)
    void Command9_Click();            // "&Ok": closes with the answer of the last click
    void Command4_Click();            // "&Abbrechen": no answer, closes

    Listenfeld* ListView1() const { return liste_; }
    QPushButton* Command9() const { return ok_; }
    QPushButton* Command4() const { return abbrechen_; }
    // The block text of each list row.
    const std::vector<QString>& bausteine() const { return bausteine_; }

  protected:
    void reject() override;  // Esc or closing the window: as "&Abbrechen"

  private:
    QLabel* titel_;
    Listenfeld* liste_;
    QPushButton* ok_;
    QPushButton* abbrechen_;
    std::vector<QString> bausteine_;
};
