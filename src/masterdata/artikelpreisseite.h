#pragma once
// The sales page of the article editor Zavevoz_Artikelform: the price grid (one row per price group: base
// price Text14(i) and three tier prices Text15(i)..Text17(i); the tier thresholds Text15(4)..Text17(4)), the
// purchase price Text11, the gross of the customer base price Text23, the markup line Label14 with its bar
// Shape3, the 0 % warning Label42 and Check5. It works on element 50000 of GeladeneArtikel: the thresholds
// are mirrored into its infotext1 at every key, its steuersatz is the rate of the gross price. The editor's
// load fills the boxes, its save reads them.

#include <QColor>
#include <QWidget>

#include <array>
#include <optional>
#include <vector>

#include "masterdata/artikelmaske.h"

class QCheckBox;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;

class Artikelpreisseite : public QWidget {
    Q_OBJECT
  public:
    explicit Artikelpreisseite(QWidget* eltern = nullptr);

    // Row captions Label21..Label24 from PreisgruppenNamen (elements 1..4).
    void ZeigePreisgruppen();
    // infotext1 of element 50000 := the three thresholds, when each is a whole number from 1 to 32767 (a
    // threshold box that holds anything else is marked and leaves infotext1 as it was).
    void CalcInfoText();
    // The threshold boxes from infotext1 of element 50000; a malformed text becomes "000005000010000020"
    // first.
    void GetCalcInfoText();
    // Markup line, bar and 0 % warning from Text11 and Text14(0).
    void BerechneAufschlag();
    // Text23 := the gross of Text14(0) at the rate of element 50000 (the load, a key in Text14(i)).
    void ZeigeBrutto();
    // The rate of element 50000 changed (another product group): the gross shown follows, the net stays.
    void SteuersatzGeaendert();
    // Before a save: the thresholds the boxes show into infotext1; the first box whose threshold cannot be
    // stored when the boxes show other thresholds than infotext1 holds (nothing when all is stored).
    std::optional<artikelmaske::Eingabefehler> UebernimmStaffelmengen();

    // Text14(i), Text15(i), Text16(i), Text17(i): i = price group 0..3; 4 = the thresholds (not for Text14).
    QLineEdit* Text14(int i) const { return text14_[std::size_t(i)]; }
    QLineEdit* Text15(int i) const { return text15_[std::size_t(i)]; }
    QLineEdit* Text16(int i) const { return text16_[std::size_t(i)]; }
    QLineEdit* Text17(int i) const { return text17_[std::size_t(i)]; }
    QLineEdit* Text11() const { return text11_; }
    QLineEdit* Text23() const { return text23_; }
    QLabel* Label14() const { return label14_; }
    QLabel* Label42() const { return label42_; }
    QFrame* Shape3() const { return shape3_; }
    QCheckBox* Check5() const { return check5_; }
    QGroupBox* Frame4() const { return frame4_; }
    QGroupBox* Frame5() const { return frame5_; }

    // A box filled from a value it shows rounded (the net of a typed gross price, an averaged purchase
    // price): the box shows `text`, and while it still does, the save stores `wert` with all its digits.
    void SetzeGenau(QLineEdit* feld, double wert, const QString& text);
    // The value behind a box's text as SetzeGenau left it; nothing once the text is another.
    std::optional<double> GenauerWert(const QLineEdit* feld) const;
    // The boxes show another article: no value is kept behind them.
    void VergissGenau() { genau_.clear(); }

    // The bar as the markup set it: width in twips and colour.
    int balkenTwips() const { return balkenTwips_; }
    QColor balkenFarbe() const { return balkenFarbe_; }

  protected:
    bool eventFilter(QObject* objekt, QEvent* ereignis) override;

  private:
    QLineEdit* preisfeld(const QString& name);
    void Preis_KeyUp(QLineEdit* feld);
    void Text23_LostFocus();
    void markiereStaffelmengen();
    // The working article's VAT rate; nothing when it is a word another program stored.
    std::optional<double> steuersatz() const;
    // Names a rate stored as a word (a gross price cannot be taken); false when it is a number.
    bool meldeSteuersatzOhneZahl() const;

    std::array<QLineEdit*, 4> text14_{};
    std::array<QLineEdit*, 5> text15_{}, text16_{}, text17_{};
    std::array<QLabel*, 4> zeilenbeschriftung_{};  // Label21..Label24
    QLineEdit* text11_ = nullptr;
    QLineEdit* text23_ = nullptr;
    QGroupBox* frame4_ = nullptr;
    QGroupBox* frame5_ = nullptr;
    QLabel* label14_ = nullptr;
    QLabel* label42_ = nullptr;
    QFrame* shape2_ = nullptr;
    QFrame* shape3_ = nullptr;
    QCheckBox* check5_ = nullptr;
    int balkenTwips_ = 0;
    QColor balkenFarbe_;
    // Text23 was typed in since it got the focus or its net was derived: only then is the net derived from it
    // (tabbing through it, or a gross shown at an older rate, changes no price).
    bool bruttoGetippt_ = false;
    struct Genau {
        const QLineEdit* feld;
        QString text;
        double wert;
    };
    std::vector<Genau> genau_;
};
