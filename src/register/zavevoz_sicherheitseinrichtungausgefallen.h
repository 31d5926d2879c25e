#pragma once
// Dialog shown when the fiscal register service answered without a signature because its signature device
// failed. Answer in SignaturkarteErneutPruefen: Wahr after "Signaturkarte erneut prüfen" (Command1), Falsch
// after the continue button (Command3); closing the window otherwise leaves the value as the caller set it.

#include <QDialog>
#include <QString>

class QLabel;
class QPushButton;

class Zavevoz_Sicherheitseinrichtungausgefallen : public QDialog {
    Q_OBJECT
  public:
    // The one shared instance, created on first use.
    static Zavevoz_Sicherheitseinrichtungausgefallen* instanz();

    // Lays the dialog out for the present fiscal values (title, link, buttons), then shows it modally.
    int exec() override;

    // The service's configuration page as shown in lbl_Webservice.
    QString Konfigurationsadresse() const;

  protected:
    bool eventFilter(QObject* objekt, QEvent* ereignis) override;

  private:
    explicit Zavevoz_Sicherheitseinrichtungausgefallen(QWidget* eltern = nullptr);
    void Form_Load();
    void Command1_Click();
    void Command3_Click();

    QLabel* label1_ = nullptr;
    QLabel* label2_ = nullptr;
    QLabel* label3_ = nullptr;
    QLabel* label5_ = nullptr;
    QLabel* lblWebservice_ = nullptr;
    QPushButton* command1_ = nullptr;
    QPushButton* command3_ = nullptr;
};
