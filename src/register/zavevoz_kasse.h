#pragma once
// Zavevoz_Kasse, the touch register "Schnellbeleg / Kassenmodul": a sale of up to 99 article lines, collected
// by article number, EAN or search text, through the article pick dialog or with 96 touch keys on three
// pages; an optional customer; the payment kind; saved as an invoice (number, stock, print, cash drawer).
// Every opening starts a new sale; the window closes after a saved sale or when the user leaves it, and each
// close stores the touch keys. Opened with TouchtastenBearbeiten Wahr it starts in key editing. While a sale
// may not be saved (kasse::Sperrgrund: cash-receipt obligation or cash book) it edits its keys only and says
// why.
//
// The keys sell from the register's own list of own articles (infowert2 = 0), so that the searches and pick
// dialogs may use the shared article array.

#include <QDialog>
#include <QPixmap>
#include <QToolButton>

#include <array>
#include <optional>

#include "register/kassenspeicherung.h"
#include "register/kassenverkauf.h"

class QButtonGroup;
class QCheckBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTabWidget;
namespace kasseui {
class Anschriftanzeige;
class Kassenliste;
class Summenanzeige;
}  // namespace kasseui

// One touch key: its article's picture beside (large keys: above) the caption, which wraps.
class Touchtaste : public QToolButton {
    Q_OBJECT
  public:
    explicit Touchtaste(QWidget* eltern = nullptr);
    // The key's article number (the tag).
    const QString& artikelnummer() const { return artikelnummer_; }
    void setzeArtikelnummer(const QString& nummer) { artikelnummer_ = nummer; }
    void setzeBild(const QPixmap& bild);
    void entferneBild() { setzeBild({}); }
    bool hatBild() const { return !bild_.isNull(); }
    void setzeHintergrund(const QColor& farbe);
    QColor hintergrund() const { return hintergrund_; }
    // The caption as drawn, line by line (three at most); the last line ends in "…" where it does not fit.
    QString gezeigteBeschriftung() const;
    // The font the caption is drawn in: the key's font at the size set for all keys.
    QFont beschriftungsschrift() const;
    void setzeSchriftgroesse(double punkte);
    // Whether the caption alone shows whole in the key at that size (and with no word broken inside).
    bool zeigtGanz(double punkte, bool ungetrennt) const;
    // Whether the picture is drawn: only where the caption still shows whole beside it.
    bool zeigtBild() const;

  protected:
    void paintEvent(QPaintEvent*) override;

  private:
    struct Aufteilung;
    Aufteilung teileAuf() const;
    QString artikelnummer_;
    QPixmap bild_;
    QColor hintergrund_;
    double punkte_ = 0;  // 0: the key's font size
};

class Zavevoz_Kasse : public QDialog {
    Q_OBJECT
  public:
    // The shared instance, created on first use.
    static Zavevoz_Kasse* instanz();
    static void entlade();
    // The opener: the shared instance modally, unloaded when it closes. An opening while it is open is
    // refused.
    static void ZeigeKasse();
    // The first key of the page shown (0, 32, 64); kept for the life of the process.
    static qint16& TouchSeitenAnfang();

    // Runs the load, then shows the window modally.
    int exec() override;
    void Form_Load();

    // The window's procedures.
    void ListeKassenPositionen();
    void ListeKassenTouchTasten();
    // Adds the article with the quantity (0 counts as 1); a full sale refuses a new article with a message.
    // Nothing while the register edits its keys only.
    void BucheKassenArtikel(const kasse::Artikel& artikel, qint16 menge);
    // The save of "Drucken und Buchung speichern/schließen" after its questions: number, stock, document.
    // False (with a message; nothing stored, the sale kept) when it failed.
    bool JetztZavevozSpeichernSchnellKasse(bool lagerBuchen);
    // Writes the settings of key i as the arrays hold it, and no other key: a key that another window or
    // workstation changed meanwhile keeps its change.
    void SpeichereTouchTastenAb(int i);

    const kasse::Summen& summen() const { return summen_; }
    qint16 GewaehltePosition() const { return gewaehltePosition_; }
    const kasse::Artikelliste& eigeneArtikel() const { return eigeneArtikel_; }
    Touchtaste* taste(int i) const { return command2_[std::size_t(i)]; }
    // The article number of a sale line as the list shows it ("…" where it is cut).
    QString gezeigteArtikelnummer(int zeile) const;

  protected:
    bool eventFilter(QObject* objekt, QEvent* ereignis) override;
    bool event(QEvent* ereignis) override;
    void reject() override;
    void done(int ergebnis) override;

  private:
    explicit Zavevoz_Kasse(QWidget* eltern = nullptr);
    QWidget* baueVerkauf();
    void baueTasten();
    void baueUnten();
    void baueRechts();

    void Text1_Enter();
    void Command9_Click();
    void Text2_Change();
    // The customer search of the box: Gefunden when a customer was taken, Mehrere when several matched and
    // none was chosen, Keiner otherwise; nothing when the search failed (after its message).
    std::optional<kasse::Kundensuche> Text2_Enter();
    void Command1_Click();
    void nimmKunde();
    void ListView1_Click(int zeile);
    void ListView1_DblClick();
    void Zeilenaktion(int aktion);
    void Command13_Click();
    void Command4_Click();
    void Command12_Click();
    void Command2_Click(int i);
    void zeigeSeite(qint16 anfang);
    void Check1_Click();
    void Check2_Click();
    void Check3_Click();
    void schreibeSchalter(const QString& schluessel, bool an);
    void ladeEigeneArtikel();
    void setzeZeilenknoepfe(bool an);
    bool bearbeitung() const;
    // The customer box holds a text that is not the taken customer: the search runs on it as Enter would.
    // False when no customer was taken from it (the save stops).
    bool kundeBestaetigt();
    kasse::Zahlung zahlung() const;

    kasse::Summen summen_;
    qint16 gewaehltePosition_ = 0;
    kasse::Artikelliste eigeneArtikel_;
    bool verlassen_ = false;  // the window may close
    QString sperrgrund_;      // why no sale may be saved ("" = it may): keys only

    QTabWidget* ssTab1_ = nullptr;
    QLineEdit* text1_ = nullptr;
    QPushButton* command9_ = nullptr;
    QLineEdit* text2_ = nullptr;
    QPushButton* command1_ = nullptr;
    kasseui::Anschriftanzeige* label6_ = nullptr;
    QLabel* sperrhinweis_ = nullptr;
    kasseui::Kassenliste* listView1_ = nullptr;
    QPushButton* command3_ = nullptr;
    QPushButton* command5_ = nullptr;
    QPushButton* command6_ = nullptr;
    QPushButton* command7_ = nullptr;
    kasseui::Summenanzeige* text4_ = nullptr;
    kasseui::Summenanzeige* text5_ = nullptr;
    kasseui::Summenanzeige* text3_ = nullptr;
    std::array<QRadioButton*, 4> option1_{};
    QButtonGroup* zahlungsgruppe_ = nullptr;
    QPushButton* command13_ = nullptr;
    QPushButton* command4_ = nullptr;
    QPushButton* command12_ = nullptr;
    std::array<Touchtaste*, kasse::Tasten> command2_{};
    QPushButton* command8_ = nullptr;
    QPushButton* command10_ = nullptr;
    QPushButton* command11_ = nullptr;
    QCheckBox* check1_ = nullptr;
    QCheckBox* check2_ = nullptr;
    QCheckBox* check3_ = nullptr;
    QFrame* frame1_ = nullptr;
};
