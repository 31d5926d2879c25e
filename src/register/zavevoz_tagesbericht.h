#pragma once
// Zavevoz_Tagesbericht, the daily and monthly payments report: the invoices and credit notes paid on the
// calendar's day (or in its month with "ganzen Monat zeigen"), one row per payment kind with the number of
// documents and the gross and net sums, and a bold total row. Its print is a signed list report: with the
// fiscal function on, the list printer registers one zero transaction named after the report and prints its
// signature below it.

#include <QDate>
#include <QDialog>

class QCalendarWidget;
class QCheckBox;
class QLabel;
class QPushButton;
class Listenfeld;

class Zavevoz_Tagesbericht : public QDialog {
    Q_OBJECT
  public:
    static Zavevoz_Tagesbericht* instanz();
    static void entlade();
    // The opener: today's report, shown modally; unloaded when it closes.
    static void ZeigeTagesbericht();

    // Rebuilds heading, period, count and list from the documents paid in the period. Runs on every change of
    // the chosen day (keys, typing, click) and of the month box.
    void ZeigeBericht();
    // The title of the printed report, for the period of the rows shown: "Tagesbericht vom 05. März 2024" /
    // "Monatsbericht vom März 2024".
    QString Drucktitel() const;
    // "Tagesbericht drucken" / "Monatsbericht drucken": prints the signed report; the window closes when it
    // was printed.
    void Command1_Click();

  private:
    explicit Zavevoz_Tagesbericht(QWidget* eltern = nullptr);

    QCalendarWidget* monthView1_ = nullptr;
    QCheckBox* checkMonat_ = nullptr;
    Listenfeld* listView1_ = nullptr;
    QLabel* label1_ = nullptr;
    QLabel* label9_ = nullptr;
    QLabel* label2_ = nullptr;
    QPushButton* command1_ = nullptr;
    QPushButton* command2_ = nullptr;
    // The period of the rows shown.
    QDate gezeigterTag_;
    bool gezeigterMonat_ = false;
};
