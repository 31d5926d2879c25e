#pragma once
// The basic settings window "Grundeinstellungen": number ranges, clerks and captions; secondary services;
// payment terms and PayPal data; text blocks and default texts; stock and other options; mail account, quick
// links, template designer and data reset. It edits the tables and mirrors of the shared program state in
// place; "Speichern" writes the global settings file, the mail account and the window's own settings, and
// most options on the stock tab are stored the moment they change. One shared instance, shown modally.

#include <QDialog>
#include <QTabWidget>

#include <array>
#include <optional>
#include <vector>

#include "core/einstellungsspeicher.h"
#include "startup/grundeinstellungen.h"

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTabWidget;
class QToolButton;
class Kombinationsfeld;
class Listenfeld;

class Zavevoz_Grundeinstellungen : public QDialog {
    Q_OBJECT
  public:
    static Zavevoz_Grundeinstellungen* instanz();

    // "Abbrechen", Escape and the window's close button: nothing is written, and what the window changed in
    // memory goes back to the state loaded at the opening.
    void reject() override;

  protected:
    // Each showing starts from the stored state, as a freshly loaded window.
    void showEvent(QShowEvent* ereignis) override;

  private:
    enum Liste { ListeNummernkreise, ListeNebenleistungen, ListeZahlungsbedingungen, ListeTextbausteine };
    struct Listenstand {
        Listenfeld* feld = nullptr;
        std::vector<int> ids;  // element index of each row
        int gewaehlt = 0;      // element the list's edit fields write into (0: none yet)
    };

    explicit Zavevoz_Grundeinstellungen(QWidget* eltern = nullptr);
    QWidget* baueNummernkreise();
    QWidget* baueNebenleistungen();
    QWidget* baueZahlungsbedingungen();
    QWidget* baueTextbausteine();
    QWidget* baueLagerUndSonstiges();
    QWidget* baueFormularEmail();
    Listenfeld* baueListe(Liste liste, const char* name, const QString& zugang);

    void Form_Load();
    void LadeOptionen();
    void LadeLager();
    void LadeEmailkonto();
    void LadeQuicklinks();
    void LadeMeldungsschalter();

    // Lists.
    void NKListReload();
    void NebenLeistungenListReload();
    void ZahlungsBedingungenListReload();
    void TextBausteineListReload();
    void zeigeListe(Liste liste, Listenzeilen zeilen);
    void zeileGewaehlt(Liste liste, int zeile, bool fokus);
    void ZeigeFreifeldNamen();
    void SSTab1_Click();
    void sperreBearbeitung(Liste liste);

    // Number ranges, clerks, captions.
    void Text1_KeyUp();
    void Text2_KeyUp();
    void Text3_KeyUp();
    void Text5_KeyUp();
    void Text4_KeyUp();
    void Text17_LostFocus();
    void Command5_Click(int i);
    void zeigeBenutzer();
    void Command10_Click();
    void Command12_Click();

    // Secondary services and payment terms.
    void Text10_KeyUp();
    void Text9_KeyUp();
    void Text7_KeyUp();
    void Combo1_Click();
    void Combo1_KeyUp();
    void Combo1_Verlassen();
    void Text6_KeyUp();
    void Text11_KeyUp();
    void Text14_KeyUp();
    void Text12_KeyUp();
    void Text13_KeyUp();

    // Text blocks.
    void Text19_KeyUp();
    void RichTextBox1_Change();
    void Command2_Click();
    void Command4_Click();

    // Stock and other options.
    void Check5_Click();
    void Check1_Click();
    void Check2_Click();
    void Check3_Click();
    void checkbox_Mitarbeitermodus_MouseUp();
    bool schreibe(const QString& schluessel, const QString& wert);
    void Command11_Click();

    // Mail account.
    void Text29_Change();
    void Text31_Change();
    void Check12_Click();
    void uebernimmVerbindung();
    void zeigeSslVersand();
    // False when the box held no port (told, the stored port shown again).
    bool Text_portnummer_LostFocus();
    void cmd_Test_Click();

    // Quick links, designer, reset.
    void Text18_KeyUp(int k);
    void Symbolknopf_Click(int i);
    void zeigeSymbol(int i);
    void Command6_Click();
    void Text20_KeyUp();
    void Command7_Click();
    void Command8_Click();
    void setzeZurueck(Datenreset art, const QString& ersteZeile);

    // "Speichern".
    void Command1_Click();
    bool uebernimmFokusfelder();
    bool pruefeEingaben();

    QTabWidget* reiter_ = nullptr;
    std::array<Listenstand, 4> listen_;
    bool laedt_ = false;           // fields are being filled by the window itself
    Abbruchstand geoeffnet_;       // the state loaded at the opening, put back by every way out but the save
    EmailkontoSatz kontoGeladen_;  // the mail account as loaded
    // The settings of this window's own save as loaded: the save writes those changed since.
    Einstellungsgruppe einstellungenGeladen_;
    Einstellungsgruppe einstellungswerte() const;
    std::optional<int> benutzerFeld_;  // the clerk box chosen as this workstation's user, stored by the save

    // Number ranges tab.
    QLineEdit* text8_ = nullptr;
    QLineEdit* text1_ = nullptr;
    QLineEdit* text2_ = nullptr;
    QLineEdit* text3_ = nullptr;
    QLineEdit* text5_ = nullptr;
    QLineEdit* text4_ = nullptr;
    std::array<QLineEdit*, 6> text17_{};
    std::array<QPushButton*, 6> command5_{};
    std::array<QLineEdit*, 4> text22_{};
    std::array<QLineEdit*, 9> freifeld_{};  // 1..8

    // Secondary services and payment terms.
    QLineEdit* text10_ = nullptr;
    QLineEdit* text9_ = nullptr;
    QLineEdit* text7_ = nullptr;
    Kombinationsfeld* combo1_ = nullptr;
    QLineEdit* text6_ = nullptr;
    QLineEdit* text11_ = nullptr;
    QLineEdit* text14_ = nullptr;
    QLineEdit* text12_ = nullptr;
    QLineEdit* text13_ = nullptr;
    QLineEdit* text32_ = nullptr;
    QLineEdit* text33_ = nullptr;

    // Text blocks.
    QLineEdit* text19_ = nullptr;
    QPlainTextEdit* richTextBox1_ = nullptr;
    QPlainTextEdit* text15_ = nullptr;
    QPlainTextEdit* text16_ = nullptr;

    // Stock and other options.
    QCheckBox* check5_ = nullptr;
    QCheckBox* check1_ = nullptr;
    QCheckBox* check2_ = nullptr;
    QCheckBox* check3_ = nullptr;
    QCheckBox* checkNachfrage_ = nullptr;
    QCheckBox* mitarbeitermodus_ = nullptr;
    QCheckBox* check9_ = nullptr;
    QCheckBox* check10_ = nullptr;
    QCheckBox* check6_ = nullptr;
    QCheckBox* check4_ = nullptr;
    std::vector<QCheckBox*> preisschalter_;  // Check19 .. Check14, Check7
    QLineEdit* text21_ = nullptr;
    std::array<QWidget*, 2> option1_{};
    QButtonGroup* zinsbasis_ = nullptr;
    Kombinationsfeld* combo2_ = nullptr;
    QLineEdit* text34_ = nullptr;
    QLineEdit* waehrung_ = nullptr;
    QLineEdit* iban_ = nullptr;
    QLineEdit* bic_ = nullptr;
    QLineEdit* empfaenger_ = nullptr;
    Kombinationsfeld* combo5_ = nullptr;
    Kombinationsfeld* combo4_ = nullptr;
    Kombinationsfeld* combo3_ = nullptr;
    Kombinationsfeld* maxlist_ = nullptr;

    // Mail account.
    QLineEdit* text23_ = nullptr;
    QLineEdit* text24_ = nullptr;
    QLineEdit* text25_ = nullptr;
    QLineEdit* text26_ = nullptr;
    QLineEdit* text27_ = nullptr;
    QLineEdit* text28_ = nullptr;
    QLineEdit* text29_ = nullptr;
    QLineEdit* text30_ = nullptr;
    QLineEdit* text31_ = nullptr;
    QCheckBox* check11_ = nullptr;
    QCheckBox* check12_ = nullptr;
    QCheckBox* check13_ = nullptr;
    QCheckBox* checkSsl_ = nullptr;
    QComboBox* ssl_ = nullptr;
    QComboBox* authmethod_ = nullptr;
    QLineEdit* port_ = nullptr;
    QLabel* porthinweis_ = nullptr;
    QLabel* testmailStand_ = nullptr;

    // Quick links, designer, reset.
    std::array<QLineEdit*, 5> text18_{};
    // The quick links as the opening showed them: the save checks those the user changed (a stored one left
    // as it is, a document on a share this computer does not reach, stops no save; its road checks it).
    std::array<QString, 6> linksGeladen_{};
    std::array<QToolButton*, 5> symbolknopf_{};  // Command19, Command20, Command23, Command24, Command9
    QCheckBox* check8_ = nullptr;
    QLineEdit* text20_ = nullptr;
    QPushButton* command7_ = nullptr;
    QPushButton* command8_ = nullptr;
};
