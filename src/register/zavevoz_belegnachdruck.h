#pragma once
// Zavevoz_Belegnachdruck, the receipt list and reprint: the cash receipts of the receipt log for a day, a
// month, a year or all of them (newest first) with the fiscal reply stored for each; a copy of one receipt
// marked "BELEGKOPIE" (nothing is registered); the list as a report and as a CSV file.

#include <QDate>
#include <QDialog>
#include <QList>
#include <QString>

#include <utility>
#include <vector>

class QCalendarWidget;
class QCheckBox;
class QLineEdit;
class QPushButton;
class QRadioButton;
class Kombinationsfeld;
class Listenfeld;
struct KommunikationSatz;
struct Listentabelle;

class Zavevoz_Belegnachdruck : public QDialog {
    Q_OBJECT
  public:
    static Zavevoz_Belegnachdruck* instanz();
    static void entlade();
    // The opener: loads and shows the window modally; unloaded when it closes.
    static void ZeigeBelegnachdruck();

    // Printer settings, today in the calendar, the day's receipts.
    void Form_Load();
    // Rebuilds the list for the period chosen (Option1 … Option4) around the calendar's day. Runs on every
    // change of the period or of the day (keys, typing, click).
    void ListeAlleBelege();

    // The period chosen, as the receipt log selects it: "dd.MM.yyyy", "MM.yyyy", "yyyy" or "" (all).
    QString zeitraum() const;
    // The title of the printed list, for the period of the rows shown.
    QString listentitel() const;
    Listentabelle tabelle() const;

    void cmd_Barbelegerstellen_Click();  // "Belegkopie drucken"
    void Command1_Click();               // "Liste drucken"
    void Command2_Click();               // "Liste CSV Export"

  private:
    explicit Zavevoz_Belegnachdruck(QWidget* eltern = nullptr);

    QRadioButton* option_[4] = {};
    QCalendarWidget* monthView1_ = nullptr;
    Listenfeld* listView1_ = nullptr;
    QLineEdit* txtBelegnummer_ = nullptr;
    Kombinationsfeld* comboboxDruckername_ = nullptr;
    QCheckBox* checkboxA4_ = nullptr;
    QPushButton* cmdBarbelegerstellen_ = nullptr;
    QPushButton* command1_ = nullptr;
    QPushButton* command2_ = nullptr;
    QPushButton* command3_ = nullptr;
    // The period of the rows shown: the option (0 … 3) and the day.
    int gezeigteOption_ = 0;
    // Printer and sheet as the boxes show them, and as the opening showed them: a reprint writes those the
    // user changed since.
    QList<std::pair<QString, QString>> druckwahl() const;
    QList<std::pair<QString, QString>> druckwahlGeladen_;
    QDate gezeigterTag_;
};
