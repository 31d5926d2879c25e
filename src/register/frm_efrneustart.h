#pragma once
// The window that restarts the fiscal register's service at program start ("EFSTA_AUT" = "1"): it stops the
// service, waits until it has stopped, starts it again, waits until it runs, shows the progress or a failure
// in Label4, and closes itself in every case.

#include <QDialog>

class QLabel;

class frm_EFRNeustart : public QDialog {
    Q_OBJECT
  public:
    // Pauses of the run in Warte units (a third of a second each); changeable for tests.
    struct Pausen {
        double vorAktion = 0.2;
        double abfrage = 1;
        double nachFehler = 5;
    };
    static Pausen& pausen();

    // The one shared instance, created on first use.
    static frm_EFRNeustart* instanz();

    // Shows the window modally; the restart runs as soon as it is shown, then the window closes.
    int exec() override;

    QLabel* Label4() const { return label4_; }

  private:
    explicit frm_EFRNeustart(QWidget* eltern = nullptr);
    void StarteNeu();

    QLabel* label4_ = nullptr;
};
