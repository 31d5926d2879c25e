#pragma once
// Zavevoz_KundenS, the modal customer pick dialog ("Kundensuche"). Contract (KundenAuswahl): the caller may
// preset a search text in KundensucheText; the answer is GewaehlteKundennummer: "" after "&Abbrechen", Escape
// or the close box, otherwise the row chosen last, a customer created or edited from the dialog, or the value
// from before.
//
// Typing searches once, a second after the last key (Timer1), or at once on Enter; each search replaces
// GeladeneKunden / AnzahlKunden. With a purchase order as the working document only suppliers are listed
// at first. A click on a column caption changes the sort state shared with the main window.

#include <QDialog>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QTimer;
class QToolButton;
class Auswahlliste;
class Kundenauswahlmodell;

class Zavevoz_KundenS : public QDialog {
    Q_OBJECT
  public:
    // The pause after the last key before the typed text is searched.
    static constexpr int Tipppause = 1000;

    static Zavevoz_KundenS* instanz();
    static void entlade();
    // KundenAuswahl: shows the shared instance modally and unloads it when it closes; while it is open, a
    // nested opening is refused with a message and changes nothing.
    static void KundenAuswahl();
    // Whether the shared instance is open (shown); a nested opening is then refused.
    static bool istOffen();

    int exec() override;
    // Every way of closing stops Timer1. A customer chosen that another workstation deleted since the list
    // showed him is no answer: the user is told, the list is searched anew and the dialog stays open.
    void done(int ergebnis) override;
    // "&Abbrechen", Escape and the close box: the dialog answers empty.
    void reject() override;

    void Form_Load();
    // The search; false when the customers could not be read (the failure was shown).
    bool Kunden_Suche();

    Kundenauswahlmodell* modell() const { return modell_; }

  protected:
    bool eventFilter(QObject* objekt, QEvent* ereignis) override;

  private:
    explicit Zavevoz_KundenS(QWidget* eltern = nullptr);

    void Text1_KeyUp(int taste);
    void Timer1_Timer();
    void Command17_Click();
    void Label3_Click();
    void Spaltenkopf_Click(int spalte);
    // The answer follows the row the list shows chosen (-1: none, empty answer).
    void ListView1_Click(int zeile);
    // Chooses the row of that customer as the program does (after the editor saved it).
    void waehleKunde(const QString& nummer);
    void ZeigeMenue(const QPoint& stelle);
    void KundeNeu();
    void KundeBearbeiten();
    void ZeigeSortierung();
    // True when the customer chosen is no longer stored (told) or cannot be looked up now (told).
    bool antwortGeloescht();

    QLabel* label1_ = nullptr;
    QLineEdit* text1_ = nullptr;
    QToolButton* command17_ = nullptr;
    QLabel* label2_ = nullptr;
    QComboBox* combo3_ = nullptr;
    QCheckBox* check1_ = nullptr;
    QLabel* label3_ = nullptr;
    QLabel* grenzhinweis_ = nullptr;  // the notice of a list cut at the capacity of the customers
    Auswahlliste* listView1_ = nullptr;
    Kundenauswahlmodell* modell_ = nullptr;
    QPushButton* command9_ = nullptr;
    QPushButton* command4_ = nullptr;
    QTimer* timer1_ = nullptr;
    QMenu* kundenMen_ = nullptr;
    QAction* kundeNeu_ = nullptr;
    QAction* kundeBearbeiten_ = nullptr;
};
