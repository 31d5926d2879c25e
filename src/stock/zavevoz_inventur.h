#pragma once
// Zavevoz_Inventur, "Inventuranleitung": how to take an inventory with the program, as a fixed text. Modal;
// no other function.

#include <QDialog>

class Zavevoz_Inventur : public QDialog {
    Q_OBJECT
  public:
    static Zavevoz_Inventur* instanz();
    static void entlade();
    // The opener: the shared instance modally, unloaded when it closes.
    static void ZeigeInventur();

    // The instructions as rich text.
    static QString Anleitungstext();

  private:
    explicit Zavevoz_Inventur(QWidget* eltern = nullptr);
};
