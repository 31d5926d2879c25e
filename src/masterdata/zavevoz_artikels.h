#pragma once
// Zavevoz_ArtikelS, the modal article pick dialog ("Artikelsuche"). Contract (ArtikelAuswahl): the caller may
// set NurLagerartikelZeigen = 1 (stock articles only) or ArtikelauswahlOffen = 1 and resets the flag after
// the dialog; the answer is GewaehlteArtikelnummer (with GewaehlteArtikelbezeichnung): "" after "&Abbrechen",
// Escape or the close box and after a quick key whose article the list does not hold, otherwise the row or
// quick key chosen last, or the value from before the dialog.
//
// Each search replaces GeladeneArtikel / AnzahlArtikel with the list's columns of the articles found
// (LadeArtikelauszug); when the dialog closes with an answer from the list, that article's element is loaded
// whole. A click on a column caption changes the sort state
// shared with the main window (Sortierspalte, SortierungAbsteigend). "Artikel neu ..." and "Artikel
// bearbeiten ..." open the article editor through its opener.

#include <QDialog>

#include <array>

class QAction;
class QCheckBox;
class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QListWidget;
class QMenu;
class QPushButton;
class QStackedLayout;
class QToolButton;
class Artikelauswahlmodell;
class Auswahlliste;

class Zavevoz_ArtikelS : public QDialog {
    Q_OBJECT
  public:
    static constexpr int Schnelltasten = 32;

    // The shared instance, created on first use.
    static Zavevoz_ArtikelS* instanz();
    // Unloads the shared instance (each opening starts from the load again).
    static void entlade();
    // ArtikelAuswahl: shows the shared instance modally and unloads it when it closes; while it is open, a
    // nested opening is refused with a message and changes nothing.
    static void ArtikelAuswahl();
    // Whether the shared instance is open (shown); a nested opening is then refused.
    static bool istOffen();

    // Runs the load, then shows the dialog modally.
    int exec() override;
    // Closes the dialog; an answer from the list is loaded whole first. An article chosen that another
    // workstation deleted since the list showed it is no answer: the user is told, the list is searched anew
    // and the dialog stays open.
    void done(int ergebnis) override;
    // "Abbrechen", Escape and the close box: the dialog answers empty.
    void reject() override;

    // The form's procedures.
    void Form_Load();
    void Show_Artikel_S();
    void ZeigeWGListe_S();
    void ListeSchnellTouchTasten();

    Artikelauswahlmodell* modell() const { return modell_; }

  private:
    explicit Zavevoz_ArtikelS(QWidget* eltern = nullptr);
    QWidget* baueSuchseite();
    QFrame* baueSchnelltasten();

    void Text1_KeyUp(int taste);
    void Command17_Click();
    void List3_Click();
    void Check1_Click();
    void Spaltenkopf_Click(int spalte);
    void ListView1_Click(int zeile);
    void ListView1_DblClick(int zeile);
    // Chooses the row of that article as the program does (after the editor saved it).
    void waehleArtikel(const QString& nummer);
    void ZeigeMenue(const QPoint& stelle);
    void ArtikelNeu();
    void ArtikelBearbeiten();
    void Command1_Click();
    void Command5_Click();
    void Command9_Click();
    void Command4_Click();
    void Command2_Click(int taste);
    void ZeigeSortierung();
    void LadeAntwortGanz();
    // True when the article chosen is no longer stored (told) or cannot be looked up now (told).
    bool antwortGeloescht();

    QLabel* label1_ = nullptr;
    QLineEdit* text1_ = nullptr;
    QToolButton* command17_ = nullptr;
    QListWidget* list3_ = nullptr;
    bool list3Fuellen_ = false;  // the group list is being filled: the articles follow after
    QCheckBox* check1_ = nullptr;
    QCheckBox* check2_ = nullptr;
    QComboBox* combo3_ = nullptr;
    Auswahlliste* listView1_ = nullptr;
    Artikelauswahlmodell* modell_ = nullptr;
    QLabel* grenzhinweis_ = nullptr;  // the notice of a list cut at the capacity of the articles
    QPushButton* command9_ = nullptr;
    QPushButton* command4_ = nullptr;
    QPushButton* command1_ = nullptr;
    QStackedLayout* seiten_ = nullptr;
    QWidget* suchseite_ = nullptr;
    QFrame* frame1_ = nullptr;
    std::array<QToolButton*, Schnelltasten> command2_{};
    QPushButton* command5_ = nullptr;
    QPushButton* command6_ = nullptr;
    QMenu* artikelMen_ = nullptr;
    QAction* artikelNeu_ = nullptr;
    QAction* artikelBearbeiten_ = nullptr;
    bool ohneEinkauf_ = false;
    qint32 gewaehltesElement_ = 0;  // element of the row or quick key chosen last in the current list
};
