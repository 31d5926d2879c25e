#pragma once
// Zavevoz_Twain ("Dokument scannen"), the modal scanning window: scans paper documents, above all suppliers'
// delivery notes, page by page into the scans folder under the document number, converts the pages to JPEG,
// shows and prints them (stock/dokumentenscan.h does the work).
//
// Opened by the goods receipt for the delivery note it books and by the main window's special-functions menu
// without a number: the caller sets ScanBelegnummer ("" for none); it is empty again when the window closes.
// The scanner chosen with "Quelle" is kept in the setting "Scannerquelle".

#include <QDialog>
#include <QImage>
#include <QSet>

class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

class Zavevoz_Twain : public QDialog {
    Q_OBJECT
  public:
    static Zavevoz_Twain* instanz();
    static void entlade();
    // The opener: the shared instance modally, unloaded when it closes.
    static void Oeffne();

    // The file list's pattern (as the file list box has one).
    const QString& muster() const { return muster_; }
    // The picture the preview shows (null when none).
    const QImage& vorschau() const { return bild_; }

    void reject() override;

  protected:
    bool eventFilter(QObject* objekt, QEvent* ereignis) override;
    void resizeEvent(QResizeEvent* ereignis) override;

  private:
    explicit Zavevoz_Twain(QWidget* eltern = nullptr);

    void Form_Load();
    void Form_Unload();
    void Command1_Click();
    void Command2_Click();
    void Command3_Click();
    void Command4_Click();
    void Command5_Click();
    void Command6_Click();
    void Command11_Click();
    void File1_Click();
    void File1_DblClick();

    void setzeMuster(const QString& muster);
    void zeigeSeitenDerNummer();
    void zeigeDateiliste();
    void zeigeBild(const QString& pfad);
    void passeVorschauAn();
    void zeigeQuelle();
    // The selected file of the list with its folder ("" when none).
    QString gewaehlteDatei() const;
    // Converts every bitmap; a JPEG named in zustimmung_ is replaced without asking.
    void WandleUm();

    QLineEdit* text1_ = nullptr;
    QComboBox* combo1_ = nullptr;
    QPushButton* command1_ = nullptr;
    QPushButton* command2_ = nullptr;
    QPushButton* command3_ = nullptr;
    QPushButton* command4_ = nullptr;
    QPushButton* command5_ = nullptr;
    QPushButton* command6_ = nullptr;
    QPushButton* command11_ = nullptr;
    QListWidget* file1_ = nullptr;
    QLabel* image1_ = nullptr;
    QLabel* quelle_ = nullptr;

    QString muster_;
    bool seitenDerNummer_ = true;  // the list shows the number's pages (Scanliste), else muster_'s files
    QImage bild_;
    // JPEG names whose replacement the user agreed to while scanning.
    QSet<QString> zustimmung_;
    bool entladen_ = false;
    bool scanLaeuft_ = false;
};
