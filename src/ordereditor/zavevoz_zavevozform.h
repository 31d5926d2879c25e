#pragma once
// Zavevoz_Zavevozform, the modal editor of one document of any kind ("Deduziz bearbeiten"): four tabs
// ("Allgemein", "Positionen", "Gesamtbetrag", "Info") in SSTab1 and the buttons below them. One shared
// instance; every opening loads it anew from the hand-over values of the shared state (Form_Load), and every
// close unloads it and clears those values (Form_Unload). Other subsystems open it through the opener
// OeffneZavevozform (core/fenster.h).
//
// Each control's objectName is its name in the program (Text8, Combo1, Command15 …); the window's rules live
// in plain modules of this folder: oeffnungsmodus (how it opens), belegsummen (totals and position list),
// positionsregeln (price, discount, number and serial rules), editorlisten (the selection lists). Handlers
// are named control_Event as the program's events.
//
// The handlers are split by concern over several source files, each with its own verbinde…() that the
// constructor calls:
//   zavevoz_zavevozform.cpp            instance, load, activation, unload, navigation, kind list
//   zavevoz_zavevozform_aufbau.cpp     the controls of the four tabs, tab order
//   zavevoz_zavevozform_positionen.cpp position fields and discounts, totals (ZeigeArtikelPos)
// Later concerns add their own file and verbinde…() in the same way: customer take-over, article lookup,
// secondary services and position list editing, stock booking, saving, output, addresses, header fields,
// text blocks, payment and dunning marks, crematorium link.

#include <QDialog>
#include <QHash>
#include <QString>

#include <functional>

#include "core/datumzeit.h"
#include "ordereditor/belegsummen.h"
#include "ordereditor/oeffnungsmodus.h"
#include "ordereditor/positionsregeln.h"

class QCheckBox;
class QDateTimeEdit;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;
class QTextEdit;
class QToolButton;
class Kombinationsfeld;
class Listenfeld;

class Zavevoz_Zavevozform : public QDialog {
    Q_OBJECT
  public:
    // The tabs of SSTab1.
    enum Reiter { Allgemein = 0, Positionen = 1, Gesamtbetrag = 2, Info = 3 };

    // The shared instance, created (not loaded) on first use.
    static Zavevoz_Zavevozform* instanz();
    static bool hatInstanz();
    // Unloads the shared instance: its closing steps run, then it is deleted.
    static void entlade();
    // The opener: loads the shared instance for the hand-over values, shows it modally when the load
    // succeeded, and unloads it when it is closed.
    static void Zeige();

    ~Zavevoz_Zavevozform() override;

    // --- Opening and closing ---
    // Loads the window for the hand-over values. False when the document cannot be opened (a message said
    // why); the window is then not to be shown.
    bool Form_Load();
    // Each time the window becomes the active window: the customer preset of a new document, once.
    void Form_Activate();
    // Each unload: clears the hand-over values (GewaehlteZavevozsnummer, WeiterfuehrenVon, NeueBelegart,
    // BelegGeaendert, BelegKopieren).
    void Form_Unload();
    // Ends the modal run without a question (after saving, or when the user confirmed the cancel); the
    // opener then unloads the window.
    void schliesseFenster();
    // How the last load opened the document.
    const Eroeffnung& eroeffnung() const { return eroeffnung_; }

    // --- Navigation and small handlers ---
    void Command2_Click();  // "Weiter >"
    void Command4_Click();  // "< Zurück"
    void SSTab1_Click();    // after each change of the shown tab
    void Command3_Click();  // "Abbrechen"
    void Combo1_Click();    // kind list: kind and number preview
    void Combo1_KeyUp();
    void Frame_Click();  // click into Frame1 or Frame2
    void DTPicker5_Change();
    void DTPicker3_MouseUp();
    void waehleReiter(int reiter);
    int reiter() const;

    // --- Position fields and discounts ---
    void BerechneRabatt();
    void BerechneRabatt1();
    void SetPosCount();
    void Text37_LostFocus();
    void Text41_KeyUp(int taste);
    void Text42_KeyUp(int taste);
    void Text47_KeyUp(int taste);
    void Text47_LostFocus();
    void Text49_Change();
    void Combo7_Click();

    // --- Totals: rebuilds the position list and the total boxes from the slots ---
    void ZeigeArtikelPos();
    const Editorsummen& summen() const { return summen_; }

    // --- Tax status of the document (opening and customer take-over): steuerbar, Check6, the VAT box or
    // the tax-exempt label and text ---
    void ZeigeSteuerstatus(bool steuerbar);

    // --- Entries of later concerns that this part already calls ---
    // The customer take-over for the number or search text in Text8.
    void KundeUebernehmen();
    // "Übernehmen": takes the position in the entry area over into the slots.
    void Command15_Click();
    // "gemahnt": shows or hides the reminder dates.
    void Check4_Click();

    // --- Controls, found by their names ---
    QWidget* element(const QString& name) const { return elemente_.value(name); }
    template <class T>
    T* el(const QString& name) const {
        return qobject_cast<T*>(element(name));
    }
    QLineEdit* text(const QString& name) const;
    Kombinationsfeld* combo(const QString& name) const;
    QTextEdit* textbox(const QString& name) const;
    QDateTimeEdit* datum(const QString& name) const;
    QCheckBox* check(const QString& name) const;
    Listenfeld* ListView1() const { return listView1_; }
    QTabWidget* SSTab1() const { return ssTab1_; }

    // A text box's content with line breaks as CR LF, and its content set from such a text (the change is
    // not the user's).
    static QString feldtext(const QTextEdit* box);
    void setzeFeldtext(QTextEdit* box, const QString& text);
    // A date picker's value as a date-time, and set from one.
    static DatumZeit datumswert(const QDateTimeEdit* picker);
    static void setzeDatum(QDateTimeEdit* picker, const DatumZeit& wert);
    // The background colour of the discount box Text42.
    QColor rabattfarbe() const;

  protected:
    bool event(QEvent* ereignis) override;
    void showEvent(QShowEvent* ereignis) override;
    bool eventFilter(QObject* objekt, QEvent* ereignis) override;
    void closeEvent(QCloseEvent* ereignis) override;
    void keyPressEvent(QKeyEvent* ereignis) override;
    void reject() override;

    // Handlers of key releases, focus changes and mouse releases by control (registered by the
    // verbinde…() of each concern; a control may have one of each).
    void beiTasteLos(const QString& name, std::function<void(int)> f);
    void beiVerlassen(const QString& name, std::function<void()> f);
    void beiFokus(const QString& name, std::function<void()> f);
    void beiMausLos(const QString& name, std::function<void(Qt::MouseButton, Qt::KeyboardModifiers)> f);
    void beiDoppelklick(const QString& name, std::function<void()> f);

  private:
    explicit Zavevoz_Zavevozform(QWidget* eltern = nullptr);

    // zavevoz_zavevozform_aufbau.cpp
    void baueFenster();
    QWidget* baueAllgemein();
    QWidget* bauePositionen();
    QWidget* baueGesamtbetrag();
    QWidget* baueInfo();
    void setzeReihenfolge();
    template <class T>
    T* neu(const QString& name, QWidget* eltern);

    // zavevoz_zavevozform.cpp
    void verbindeNavigation();
    void fuelleListen();
    void zeigeBeleg();
    void sperreAbgeschlossenenBeleg();
    void setzeSchrittknoepfe();
    void setzeRabattfarbe(Rabattfarbe art);

    // zavevoz_zavevozform_positionen.cpp
    void verbindePositionsfelder();

    QHash<QString, QWidget*> elemente_;
    QTabWidget* ssTab1_ = nullptr;
    Listenfeld* listView1_ = nullptr;
    Eroeffnung eroeffnung_;
    Editorsummen summen_;
    Rabattfarbe rabattfarbe_ = Rabattfarbe::Normal;
    bool geladen_ = false;
    bool entladen_ = false;
    bool schliesst_ = false;
    bool programmSchreibt_ = false;  // a text box is written by the program, not typed

    QHash<QObject*, std::function<void(int)>> tastenLos_;
    QHash<QObject*, std::function<void()>> verlassen_;
    QHash<QObject*, std::function<void()>> fokus_;
    QHash<QObject*, std::function<void(Qt::MouseButton, Qt::KeyboardModifiers)>> mausLos_;
    QHash<QObject*, std::function<void()>> doppelklick_;
};
