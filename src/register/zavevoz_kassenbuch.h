#pragma once
// Zavevoz_Kassenbuch, the modal cash book: the entries of a day, month or year with the current balance,
// manual cash income and outgoings, and the print of the list shown. Every opening starts at today's month in
// the income direction. Entries are final: the window neither changes nor deletes one.

#include <QDate>
#include <QDialog>

#include <functional>
#include <optional>

#include "register/kassenbuchansicht.h"

class Datumsfeld;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QToolButton;
class Kombinationsfeld;
class Listenfeld;

class Zavevoz_Kassenbuch : public QDialog {
    Q_OBJECT
  public:
    static Zavevoz_Kassenbuch* instanz();
    static void entlade();
    // The opener: the shared instance modally, unloaded when it closes.
    static void ZeigeKassenbuch_Modal();

    // Today's date for the opening and "reset" (tests fix it).
    void setzeHeute(std::function<QDate()> heute) { heute_ = std::move(heute); }

    // Opening: today's month view, the list and balance, the income direction.
    void Form_Load();
    int exec() override;

    // Refreshes period label, list and balance from the reference date and the view.
    void ZeigeKassenbuch();
    // Fills Listview1 from GeladeneKassenbuchEintraege.
    void ListeKassenbuchEintraege();

    Kassenbuchansicht ansicht() const;
    // The balance the window shows; nothing when the newest balance is no number (the window names it).
    std::optional<double> angezeigterBestand() const { return bestand_; }

  private:
    explicit Zavevoz_Kassenbuch(QWidget* eltern = nullptr);
    void baue();
    void setzeRichtung(Kassenrichtung richtung);
    // True when the entry was stored.
    bool Speichern_Click();
    void Blaettern(int schritte);
    void Reset_Click();
    void Drucken_Click();
    void fokussiereGrund();

    std::function<QDate()> heute_;
    std::optional<double> bestand_ = 0.0;

    QRadioButton* option1_ = nullptr;
    QRadioButton* option2_ = nullptr;
    QRadioButton* option3_ = nullptr;
    Datumsfeld* dtPicker1_ = nullptr;
    QLabel* lblZeitraum_ = nullptr;
    QLabel* label6_ = nullptr;
    Listenfeld* listview1_ = nullptr;
    QPushButton* btnEingang_ = nullptr;
    QPushButton* btnAusgang_ = nullptr;
    QLabel* label8_ = nullptr;
    QLabel* label2_ = nullptr;
    Kombinationsfeld* comboGrund_ = nullptr;
    QLineEdit* txtZusatzinfos_ = nullptr;
    QLineEdit* txtSumme_ = nullptr;
    QPushButton* btnSpeichern_ = nullptr;
};
