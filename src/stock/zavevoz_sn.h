#pragma once
// Zavevoz_SN ("Seriennummen- und Lieferscheine Suche"), the modal serial-number and delivery-note search: one
// text searched in the positions of all documents and in the goods-receipt journal
// (stock/seriennummernsuche.h); for the chosen row its serial numbers and the scanned pages of its delivery
// note; a double-click opens the document in the order editor, a double-click on a page prints it; the result
// list prints as a report.
//
// Opened from the main window's stock menu; nothing is handed over. The results live in Positionen and
// GeladeneBestellungen until the window closes, which erases both.

#include <QDialog>

class QCheckBox;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QPushButton;
class Listenfeld;

class Zavevoz_SN : public QDialog {
    Q_OBJECT
  public:
    static Zavevoz_SN* instanz();
    static void entlade();
    // The opener: the shared instance modally, unloaded when it closes.
    static void Oeffne();

    // Runs the search with the current text and boxes and fills the result list.
    void SN_Ergebnis_Liste();
    // The scan list's pattern (as the file list box has one).
    const QString& muster() const { return muster_; }

    void reject() override;

  protected:
    bool eventFilter(QObject* objekt, QEvent* ereignis) override;

  private:
    explicit Zavevoz_SN(QWidget* eltern = nullptr);

    void Form_Load();
    void Command1_Click();
    void Command3_Click();
    void Command20_Click();
    void ListView2_ItemClick(int zeile);
    void ListView2_DblClick();
    void File1_DblClick();
    void setzeMuster(const QString& muster);
    void leereListe();

    QLineEdit* text2_ = nullptr;
    QCheckBox* check1Auftraege_ = nullptr;      // Check1(1)
    QCheckBox* check1Lagerzugaenge_ = nullptr;  // Check1(0)
    QPushButton* command1_ = nullptr;
    Listenfeld* listView2_ = nullptr;
    QPlainTextEdit* richTextBox1_ = nullptr;
    QListWidget* file1_ = nullptr;
    QPushButton* command20_ = nullptr;
    QPushButton* command3_ = nullptr;

    QString muster_;
};
