#pragma once
// Zavevoz_Artikelform, the modal editor of one article ("Artikel bearbeiten: " + number + description), on
// the working record, element 50000 of GeladeneArtikel. Contract: the caller sets DatensatzBearbeiten = 1 and
// GewaehlteArtikelnummer to edit an article, or DatensatzBearbeiten = 0 for a new one (optionally
// ArtikelhistorieZeigen = 1 to open on the movements), shows the window and reads StammdatenGeaendert
// afterwards (1 saved, 0 cancelled).
//
// Pages of SSTab1: 0 "Allgemein", 1 "Preise && Lieferanten" (the price grid of Artikelpreisseite, suppliers,
// purchase history), 2 "Stückliste" (Artikelstuecklistenseite), 3 "Webshop Daten" (pictures, web text),
// 4 "Artikelbewegung" (goods receipts and documents of the article).
//
// The actions of the pages live in their own files: the bill of materials (artikelformstueckliste.cpp:
// adding, removing, quantities, assembling and dismantling sets, printing) and the web-shop data
// (artikelformwebshop.cpp: choosing and removing pictures, the web text's tools, the FTP upload). Pictures
// chosen in a file dialog go through UebernimmBild like dropped ones; a picture taken or removed is written
// to the web folder by "Speichern" only, so that "Abbrechen" leaves the stored pictures as they were.

#include <QDateTime>
#include <QDialog>
#include <QImage>
#include <QString>
#include <QTabWidget>

#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "core/datensaetze.h"
#include "masterdata/artikelbewegungen.h"
#include "masterdata/artikelmaske.h"

class QCheckBox;
class QGroupBox;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;
class QTabWidget;
namespace htmltext {
class Reichtextfeld;
}
class QToolButton;
class Artikelpreisseite;
class Artikelstuecklistenseite;
class Bildfeld;
class Kombinationsfeld;
class Listenfeld;
namespace dialoge {
class Farbfeld;
}

class Zavevoz_Artikelform : public QDialog {
    Q_OBJECT
  public:
    enum Seite { Allgemein = 0, Preise = 1, Stueckliste = 2, Webshop = 3, Bewegung = 4 };

    // The shared instance, created on first use.
    static Zavevoz_Artikelform* instanz();
    // Unloads the shared instance (the bill-of-materials positions are emptied).
    static void entlade();
    // The opener: shows the shared instance modally and unloads it when it closes; while it is open, a nested
    // opening is refused with a message and changes nothing.
    static void Oeffne();
    // Whether the shared instance is open (shown); a nested opening is then refused.
    static bool istOffen();

    ~Zavevoz_Artikelform() override;

    // Runs the load, then shows the window modally.
    int exec() override;

    // The form's procedures.
    // False when the article chosen to be edited is no longer stored (another workstation deleted it): the
    // user is told, and the window is not shown.
    bool Form_Load();
    void Form_Activate();
    void EKListReload();
    // Writes the article; false when a new article's number is taken (the message is shown) or the row could
    // not be written.
    bool JetztArtikelSpeichern();
    void GetCalcInfoText();
    void BerechneAufschlag();
    void ZeigeStueckliste();

    // Takes a picture file into slot index 0..3 (a drop; dialog = true for a file chosen in the file dialog,
    // whose name is not checked).
    void UebernimmBild(int index, const QString& pfad, bool ausDateiauswahl = false);
    // Shows the stored pictures of the four slots.
    void ZeigeBilder();

    // Controls the further actions work with.
    QTabWidget* SSTab1() const { return sstab1_; }
    Artikelpreisseite* preisseite() const { return preisseite_; }
    Artikelstuecklistenseite* stuecklistenseite() const { return stuecklistenseite_; }
    QLineEdit* Text2() const { return text2_; }
    QLineEdit* Text4() const { return text4_; }
    QLineEdit* Text5(int i) const { return text5_[std::size_t(i)]; }
    Bildfeld* Image1(int i) const { return image1_[std::size_t(i)]; }
    QLineEdit* Text21() const { return text21_; }
    htmltext::Reichtextfeld* RichTextBox1() const { return richTextBox1_; }
    QPlainTextEdit* RichTextBox2() const { return richTextBox2_; }
    htmltext::Reichtextfeld* RichTextBox3() const { return richTextBox3_; }
    QGroupBox* Frame7() const { return frame7_; }
    Kombinationsfeld* Combo4() const { return combo4_; }
    Kombinationsfeld* Combo5() const { return combo5_; }
    QHBoxLayout* bildknoepfe(int i) const { return bildknoepfe_[std::size_t(i)]; }
    QHBoxLayout* webtextwerkzeuge() const { return webtextwerkzeuge_; }
    QHBoxLayout* uploadzeile() const { return uploadzeile_; }
    Listenfeld* ListView1() const { return listView1_; }
    Listenfeld* ListView4() const { return listView4_; }

    // "Abbrechen", Escape and the close box (after the window's close rule): nothing saved.
    void reject() override;

  protected:
    bool event(QEvent* e) override;
    bool eventFilter(QObject* objekt, QEvent* ereignis) override;
    void keyPressEvent(QKeyEvent* e) override;
    void showEvent(QShowEvent* e) override;

  private:
    explicit Zavevoz_Artikelform(QWidget* eltern = nullptr);
    // The article being edited: the working element of the shared article array.
    static ArtikelSatz& arbeitssatz();
    QWidget* baueAllgemein();
    QWidget* bauePreise();
    QWidget* baueStueckliste();
    QWidget* baueWebshop();
    QWidget* baueBewegung();

    artikelmaske::Maske leseMaske() const;
    void zeigeMaske(const artikelmaske::Maske& m);
    void zeigeWarengruppe(const WarengruppeSatz* g);
    void ladeLieferanten();
    void setzeCaption(const QString& nummer, const QString& bezeichnung);
    void zeigeFehler(const artikelmaske::Eingabefehler& f);

    // Handlers.
    void Command1_Click();
    void Command2_Click();
    void Command4_Click();
    void Command24_Click();
    void Command25_Click();
    void Command6_Click();
    void Command10_Click();
    void Command20_Click();
    void Combo6_Click();
    void Combo2_Click();
    void Combo3_Click();
    void SSTab1_Click(int seite);
    void Check1_Click();
    void Check2_Click();
    void Check3_Click();
    void Check7_Click();
    void Text2_LostFocus();
    void Text13_Change();
    void Text21_KeyUp();
    void Label35_Click();
    void Image1_DblClick(int index);
    void zeigeNavigation();
    bool speichere();

    // Bill of materials (artikelformstueckliste.cpp).
    void baueStuecklistenaktionen();
    void Command8_Click();
    void Command9_Click();
    void Command12_Click();
    void Command13_Click();
    void Command5_MouseUp(Qt::MouseButton knopf);
    void Command7_MouseUp(Qt::MouseButton knopf);
    void Command21_Click();
    void aendereMenge(double schritt);
    void bucheSaetze(int saetze, bool montieren, bool nurAusBestand = false);
    // Whether the set is a stored article (assembling books its stock): a new article is refused with a
    // message until it is saved.
    bool setIstGespeichert();
    void zeigePositionsknoepfe(bool an);

    // Web-shop data (artikelformwebshop.cpp).
    void baueWebshopaktionen();
    void Command15_Click(int index);
    void Command16_Click(int index);
    void Command11_Click();
    void Command14_Click();
    void Command22_Click();
    void Command23_Click();

    QTabWidget* sstab1_ = nullptr;
    Artikelpreisseite* preisseite_ = nullptr;
    Artikelstuecklistenseite* stuecklistenseite_ = nullptr;

    // Page 0.
    QLineEdit* text2_ = nullptr;
    QToolButton* command24_ = nullptr;
    QToolButton* command25_ = nullptr;
    QLineEdit* text4_ = nullptr;
    QPlainTextEdit* richTextBox2_ = nullptr;
    QLineEdit* text8_ = nullptr;
    Kombinationsfeld* combo1_ = nullptr;
    QLineEdit* text3_ = nullptr;
    QLineEdit* text9_ = nullptr;
    QLineEdit* text19_ = nullptr;
    Kombinationsfeld* combo6_ = nullptr;
    QLabel* label27_ = nullptr;
    QCheckBox* check3_ = nullptr;
    QLineEdit* text13_ = nullptr;
    QLabel* label15_ = nullptr;
    QLineEdit* text1_ = nullptr;
    QLabel* label2_ = nullptr;
    QCheckBox* check2_ = nullptr;
    QLineEdit* text25_ = nullptr;
    QLabel* label25_ = nullptr;
    QCheckBox* check6_ = nullptr;
    QLineEdit* text22_ = nullptr;

    // Page 1 (besides the price grid).
    QLabel* label13_ = nullptr;  // caption of the purchase price
    Kombinationsfeld* combo3_ = nullptr;
    Kombinationsfeld* combo2_ = nullptr;
    QLineEdit* text7_ = nullptr;
    QLineEdit* text10_ = nullptr;
    QLineEdit* text12_ = nullptr;
    QGroupBox* einkaufsrahmen_ = nullptr;
    Listenfeld* listView1_ = nullptr;
    QPushButton* command6_ = nullptr;

    // Page 2 (besides the bill of materials).
    QLineEdit* text20_ = nullptr;
    QCheckBox* check7_ = nullptr;

    QPushButton* command5_ = nullptr;
    QPushButton* command7_ = nullptr;
    QPushButton* command8_ = nullptr;
    QPushButton* command9_ = nullptr;
    QPushButton* command12_ = nullptr;
    QPushButton* command13_ = nullptr;
    QPushButton* command21_ = nullptr;

    // Page 3.
    QCheckBox* check1_ = nullptr;
    QGroupBox* frame7_ = nullptr;
    htmltext::Reichtextfeld* richTextBox1_ = nullptr;
    Kombinationsfeld* combo5_ = nullptr;
    Kombinationsfeld* combo4_ = nullptr;
    dialoge::Farbfeld* label35_ = nullptr;
    QHBoxLayout* webtextwerkzeuge_ = nullptr;
    std::array<Bildfeld*, 4> image1_{};
    std::array<QLineEdit*, 4> text5_{};
    // Pictures taken or removed since the loading, written into the web folder by the save.
    struct WartendesBild {
        QImage bild;
        QString name;
    };
    std::array<std::optional<WartendesBild>, 4> wartendeBilder_{};
    void schreibeWartendeBilder();
    std::array<QHBoxLayout*, 4> bildknoepfe_{};
    QLineEdit* text6_ = nullptr;
    QLineEdit* text21_ = nullptr;
    htmltext::Reichtextfeld* richTextBox3_ = nullptr;
    QHBoxLayout* uploadzeile_ = nullptr;
    std::array<QPushButton*, 4> command15_{};
    std::array<QToolButton*, 4> command16_{};
    QToolButton* command17_ = nullptr;
    QToolButton* command18_ = nullptr;
    QToolButton* command19_ = nullptr;
    QPushButton* command14_ = nullptr;
    QPushButton* command22_ = nullptr;
    QPushButton* command23_ = nullptr;
    QPushButton* command11_ = nullptr;
    QProgressBar* progressBar1_ = nullptr;

    // Page 4.
    QGroupBox* frame8_ = nullptr;
    Listenfeld* listView4_ = nullptr;
    QPushButton* command10_ = nullptr;
    QPushButton* command20_ = nullptr;

    // Buttons.
    QPushButton* command1_ = nullptr;
    QPushButton* command3_ = nullptr;
    QPushButton* command2_ = nullptr;
    QPushButton* command4_ = nullptr;

    // State of one opening.
    artikelmaske::Maske geladeneMaske_;
    ArtikelSatz geladenerSatz_;
    std::vector<BestellungSatz> einkaeufe_;       // the article's purchase lines after the movement build
    std::vector<BestellungSatz> einkaufszeilen_;  // the purchase lines the purchase history shows
    bool bewegungenGeladen_ = false;
    bool warnungLaeuft_ = false;
    bool nummerWirdGesperrt_ = false;  // the lock button takes the focus from the number box and saves
};
