#pragma once
// The program's application object: a QApplication that is the last net under every event handler. A failure
// that a handler lets through (Qt cannot carry an exception through its event loop, and the process would end
// with what the user typed) is shown and the program goes on: a database failure in the program's database
// error form (MeldeDatenbankfehler), any other std::exception as a plain German message. Whatever else is
// thrown, and an exception on a thread other than the user interface's, passes on as before. An event handed
// over from the top of the event loop, and each press of a key or mouse button, begins a new action of the
// user for the message layer (one cause, one message). It keeps the rules of core/eingabeabschluss: a drop, a
// button pressed and a window closed take the text of the box being edited first.

#include <QApplication>

class Anwendung : public QApplication {
    Q_OBJECT

  public:
    Anwendung(int& argc, char** argv);

    bool notify(QObject* empfaenger, QEvent* ereignis) override;

    // The application object when it is an Anwendung, else nullptr.
    static Anwendung* instanz();
    // How many exceptions the net has caught since the start.
    int aufgefangen() const { return aufgefangen_; }

  private:
    int aufgefangen_ = 0;
    int tiefe_ = 0;  // events being handled, one inside the other
};
