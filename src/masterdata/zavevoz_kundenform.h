#pragma once
// Zavevoz_Kundenform, the modal editor of one customer or supplier ("Kundendaten bearbeiten"), on the working
// customer, element 50000 of GeladeneKunden. Contract: the caller sets GewaehlteKundennummer (the number, or
// "" for a new customer) and DatensatzBearbeiten (1 locks the number box), shows the window and reads
// StammdatenGeaendert (1 saved, 0 cancelled), GewaehlteKundennummer and GespeicherteKundennummer afterwards.
//
// Pages of SSTab1: 0 "Rechnungs- /  Lieferanschrift" (both addresses, the address preview, the postcode and
// town lookup), 1 "Preise und Konditionen" (price group, discount, the EU VAT-number check, payment terms,
// bank data), 2 "Freifelder / Infos" (eight free fields, remark), 3 "Verkaufshistory" (the customer's
// documents and positions).
//
// The actions live in their own files: the postcode lookup (kundenformplz.cpp), the VAT-number check
// (kundenformuid.cpp) and the sales history (kundenformhistorie.cpp); the pages are built in
// kundenformseiten.cpp.

#include <QDialog>
#include <QString>
#include <QTabWidget>

#include <array>

#include "core/datensaetze.h"
#include "masterdata/kundenmaske.h"
#include "masterdata/verkaufshistorie.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListView;
class QPlainTextEdit;
class QPushButton;
class QStackedLayout;
class QStringListModel;
class QTabWidget;
class QTimer;
class QToolButton;
class Kombinationsfeld;
class Listenfeld;

class Zavevoz_Kundenform : public QDialog {
    Q_OBJECT
  public:
    enum Seite { Anschrift = 0, Konditionen = 1, Freifelder = 2, Historie = 3 };
    // The postcode and town lookup of one address.
    enum Anschriftart { Rechnungsanschrift = 0, Lieferanschrift = 1 };

    // The shared instance, created on first use.
    static Zavevoz_Kundenform* instanz();
    // Unloads the shared instance.
    static void entlade();
    // The opener: shows the shared instance modally and unloads it when it closes; while it is open, a nested
    // opening is refused with a message and changes nothing.
    static void Oeffne();
    // Whether the shared instance is open (shown); a nested opening is then refused.
    static bool istOffen();

    ~Zavevoz_Kundenform() override;

    // Runs the load, then shows the window modally.
    int exec() override;
    // Every way of closing without "Speichern" (the title bar, Escape in the number box or on "Abbrechen")
    // is the cancel road.
    void reject() override;

    // The form's procedures. False when the customer chosen to be edited is no longer stored (another
    // workstation deleted it): the user is told, and the window is not shown.
    bool Form_Load();
    // Writes the customer; false when the boxes cannot be stored, the number is taken or the file refused the
    // write (the user was told; the window stays open).
    bool JetztKundeSpeichern();
    void ZeigeAuftraegeDesKundenInKundenForm();
    void ErstelleAdressFeld();

  protected:
    bool event(QEvent* e) override;
    bool eventFilter(QObject* objekt, QEvent* ereignis) override;
    void keyPressEvent(QKeyEvent* e) override;
    void showEvent(QShowEvent* e) override;

  private:
    explicit Zavevoz_Kundenform(QWidget* eltern = nullptr);
    QWidget* baueAnschrift();
    QWidget* baueKonditionen();
    QWidget* baueFreifelder();
    QWidget* baueHistorie();
    void baueTrefferlisten();

    kundenmaske::Maske leseMaske() const;
    void zeigeMaske(const kundenmaske::Maske& m);
    void zeigeFehler(const kundenmaske::Eingabefehler& f);
    QString arbeitsnummer() const;

    // Handlers.
    void Command1_Click();
    void Command2_Click();
    void Command4_Click();
    void Command5_Click();
    void Command6_Click();
    void Command7_Click();
    void Combo1_Click();
    void Combo2_Click();
    void Combo3_Click();
    void Combo4_Click();
    void Check5_Click();
    void SSTab1_Click(int seite);
    void Text2_LostFocus();
    void zeigeNavigation();

    // Postcode and town lookup (kundenformplz.cpp).
    void PlzTaste(QLineEdit* feld, int taste);
    void PlzDoppelklick(QLineEdit* feld);
    void PlzTreffer(Anschriftart anschrift, int zeile);
    void zeigeTrefferlisten(Anschriftart anschrift, bool zeigen);
    void versteckeAlleTrefferlisten();
    void fuelleTrefferlisten(Anschriftart anschrift);
    bool suchePlz(QLineEdit* feld, const QString& suchtext);
    bool istPlzFeld(QObject* objekt) const;

    // VAT-number check (kundenformuid.cpp).
    void Command8_Click();
    void btn_uidinfoausblenden_Click();
    void zeigeUidPanel(bool zeigen);

    // Sales history (kundenformhistorie.cpp).
    void Command9_Click();
    void Command10_Click();
    void Command20_Click();
    void Command42_Click();
    void Text16_DblClick();

    QLabel* label1_ = nullptr;
    QLabel* image8_ = nullptr;
    QTabWidget* sstab1_ = nullptr;

    // Page 0.
    QGroupBox* frame1_ = nullptr;
    QGroupBox* frame2_ = nullptr;
    QLineEdit* text2_ = nullptr;
    QCheckBox* check1_ = nullptr;
    QLineEdit* text4_ = nullptr;
    QLineEdit* text5_ = nullptr;
    QLineEdit* text6_ = nullptr;
    QLineEdit* text7_ = nullptr;
    QLineEdit* text8_ = nullptr;
    QLineEdit* text9_ = nullptr;
    QLineEdit* text10_ = nullptr;
    QLineEdit* text11_ = nullptr;
    QLineEdit* text12_ = nullptr;
    QLineEdit* text13_ = nullptr;
    QLineEdit* text14_ = nullptr;
    QLineEdit* text15_ = nullptr;
    QLineEdit* text16_ = nullptr;
    QLineEdit* text25_ = nullptr;
    QToolButton* command6_ = nullptr;
    QToolButton* command7_ = nullptr;
    QLineEdit* text23_ = nullptr;
    QLineEdit* text22_ = nullptr;
    QLineEdit* text21_ = nullptr;
    QLineEdit* text20_ = nullptr;
    QLineEdit* text19_ = nullptr;
    QLineEdit* text18_ = nullptr;
    QLineEdit* text17_ = nullptr;
    QLineEdit* text3_ = nullptr;
    QLineEdit* text1_ = nullptr;
    QLineEdit* text24_ = nullptr;
    Kombinationsfeld* combo1_ = nullptr;
    QPushButton* command5_ = nullptr;
    QPlainTextEdit* richTextBox2_ = nullptr;
    QCheckBox* check3_ = nullptr;
    QCheckBox* check2_ = nullptr;
    // Hit lists: [address][0 postcode, 1 town, 2 country code] = List1..List3, List4..List6.
    std::array<std::array<QListView*, 3>, 2> trefferlisten_{};
    std::array<std::array<QStringListModel*, 3>, 2> treffermodelle_{};
    QTimer* plzAusblenden_ = nullptr;

    // Page 1.
    QComboBox* combo2_ = nullptr;
    QLineEdit* text26_ = nullptr;
    QLineEdit* text27_ = nullptr;
    QToolButton* command8_ = nullptr;
    QCheckBox* check4_ = nullptr;
    Kombinationsfeld* combo3_ = nullptr;
    QComboBox* combo5_ = nullptr;
    QComboBox* combo6_ = nullptr;
    QComboBox* combo7_ = nullptr;
    QLineEdit* text29_ = nullptr;
    QLineEdit* text30_ = nullptr;
    QLineEdit* text31_ = nullptr;
    QCheckBox* check5_ = nullptr;
    QLineEdit* text28_ = nullptr;
    Kombinationsfeld* combo4_ = nullptr;
    QLineEdit* text32_ = nullptr;
    QLineEdit* text33_ = nullptr;
    QLineEdit* text34_ = nullptr;
    QLineEdit* text35_ = nullptr;
    QLineEdit* text36_ = nullptr;
    QCheckBox* check6_ = nullptr;
    QWidget* webBrowser1_ = nullptr;
    QPushButton* btnUidinfoausblenden_ = nullptr;
    QLabel* lblUidHinweis_ = nullptr;  // why a check shows no result ("keine Antwort …")

    // Page 2.
    std::array<QLineEdit*, 8> freifelder_{};  // Text37..Text44
    std::array<QLabel*, 8> freifeldnamen_{};  // Label45..Label48, Label53..Label56
    QPlainTextEdit* richTextBox1_ = nullptr;

    // Page 3.
    QGroupBox* frame7_ = nullptr;
    Listenfeld* listView3_ = nullptr;
    Listenfeld* listView1_ = nullptr;
    QStackedLayout* listenstapel_ = nullptr;
    QPushButton* command9_ = nullptr;
    QPushButton* command10_ = nullptr;
    QStackedLayout* knopfstapel_ = nullptr;
    QPushButton* command20_ = nullptr;
    QPushButton* command42_ = nullptr;

    // Buttons.
    QPushButton* command1_ = nullptr;
    QPushButton* command3_ = nullptr;
    QPushButton* command2_ = nullptr;
    QPushButton* command4_ = nullptr;

    // State of one opening.
    kundenmaske::Maske geladeneMaske_;
    KundeSatz geladenerSatz_;
    // The working customer: element 50000 as the opening left it, kept here so that a window opened from
    // this one (a customer search loads the customer array) cannot empty it.
    KundeSatz arbeitskunde_;
    bool bestehend_ = false;  // the customer was loaded from the file
    verkaufshistorie::Historie historie_;
    QString historienummer_;
    bool historienfehlerGemeldet_ = false;
    bool warnungLaeuft_ = false;
    bool schliesst_ = false;  // the number box losing the focus while the window closes checks nothing
};
