#pragma once
// Zavevoz_Warengruppen ("Warengruppen bearbeiten"), the modal product-group editor. It loads the groups into
// GeladeneWarengruppen and edits that array directly, one field per typed key; "Speichern und  Schließen"
// writes the table back. Escape and the close box save nothing and put the array back as loaded, so that no
// later save of the groups (the article import) and no document priced meanwhile uses a cancelled edit. The
// code box turns light red while the typed code is contained in another group's code.

#include <QDialog>

#include "core/abbruchstand.h"

class QLabel;
class QLineEdit;
class QPushButton;
class Listenfeld;

class Zavevoz_Warengruppen : public QDialog {
    Q_OBJECT
  public:
    static Zavevoz_Warengruppen* instanz();
    static void entlade();
    // The opener: shows the shared instance modally and unloads it when it closes; while it is open, a nested
    // opening is refused with a message and changes nothing.
    static void Oeffne();
    // Whether the shared instance is open (shown); a nested opening is then refused.
    static bool istOffen();

    int exec() override;

    void Form_Load();
    // Rebuilds the group list (the groups with a code, then the row of the first free element).
    void WGListReload();

    Listenfeld* ListView1() const { return listView1_; }

  private:
    explicit Zavevoz_Warengruppen(QWidget* eltern = nullptr);

    void ListView1_Click(int zeile);
    // The boxes take the group of the row chosen (-1: none; they empty and wait); a click also puts the
    // focus into the code box.
    void waehleGruppe(int zeile, bool fokus);
    void Text1_KeyUp();
    void Text2_KeyUp();
    void Text3_KeyUp();
    void Text3_Verlassen();
    void Command1_Click();
    void Command3_Click();
    void setzeBoxenAktiv(bool aktiv);
    void waehleNeueGruppe();
    void zeigeKonflikt(bool konflikt);

    Listenfeld* listView1_ = nullptr;
    QLineEdit* text1_ = nullptr;
    QLineEdit* text2_ = nullptr;
    QLineEdit* text3_ = nullptr;
    QPushButton* command1_ = nullptr;
    QPushButton* command3_ = nullptr;
    bool neuaufbau_ = false;  // WGListReload is rebuilding the list
    Abbruchstand stand_;      // the groups as loaded, put back by every way out but the save
};
