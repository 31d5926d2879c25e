#pragma once
// The date box of every window: a text box that shows the date it will store ("dd.MM.yyyy") and a calendar
// button. Typed text is read by the one date reader (core/datumseingabe.h) when the editing ends (Enter,
// leaving the box): "1.1.27", "01.01.2027", "2027-01-01" are all 1 January 2027 and the box then shows
// "01.01.2027"; a text that is no date ("31.2.") is refused with a message naming the box, and the box shows
// its date again. While the user types, date() is the typed date as soon as the text reads as one; a use of
// the date (a save, a step, a calculation) reads it with pruefe(), which never falls back to the date taken
// before for a text it cannot read. The calendar (the button, F4 or Alt+Down) picks a date; Up and Down step
// a day (in a box that shows no date the first takes today); Alt+F4 is the window's, never the calendar's.
// The box takes the dates of the one date bound (core/wertgrenzen.h): a typed date, a step of Up or Down, a
// day of the calendar and a date the program computes for it (nimmtDatum) beyond it are refused, naming the
// box.

#include <QDate>
#include <QDateTime>
#include <QLineEdit>

#include <optional>

class QCalendarWidget;
class QFrame;

class Datumsfeld : public QLineEdit {
    Q_OBJECT
  public:
    explicit Datumsfeld(QWidget* eltern = nullptr);

    // The date the box shows: the typed text while it reads as a date, else the date last taken (for showing;
    // a use reads pruefe()).
    QDate date() const;
    // The date of the text the box shows, taken as the end of the editing takes it: a text that is no date is
    // refused with the message naming the box, which shows its date again; then nothing. A box that shows no
    // date gives its empty value (setzeLeerwert).
    std::optional<QDate> pruefe();
    // That date with the time of day last set by the program (a record's date keeps its time).
    QDateTime dateTime() const;
    // The program's writes: no datumBearbeitet.
    void setDate(const QDate& datum);
    void setDateTime(const QDateTime& wert);
    // The date for which the box shows nothing (the zero date of a position without a delivery date).
    void setzeLeerwert(const QDate& leer) {
        leer_ = leer;
        zeige();
    }
    // Whether the box takes a date the program computed or stepped for it: a date beyond the date bound is
    // refused with the message naming the box (the box keeps its date).
    bool nimmtDatum(const QDate& datum);
    // The calendar of the popup.
    QCalendarWidget* calendarWidget();
    void zeigeKalender();

  signals:
    // The user changed the date: typed it (read at the end of the editing), picked it or stepped it.
    void datumBearbeitet(const QDate& datum);

  protected:
    void keyPressEvent(QKeyEvent* ereignis) override;
    void focusInEvent(QFocusEvent* ereignis) override;
    void focusOutEvent(QFocusEvent* ereignis) override;
    bool eventFilter(QObject* objekt, QEvent* ereignis) override;
    // A click that brings the focus selects the whole date, so that what is typed replaces it.
    void mousePressEvent(QMouseEvent* ereignis) override;
    void mouseReleaseEvent(QMouseEvent* ereignis) override;

  private:
    // Takes the typed text at the end of the editing; false when it was refused.
    bool uebernimm();
    void zeige();
    int bezugsjahr() const;
    void nimm(const QDate& datum);

    QDateTime wert_;
    QDate leer_;
    QFrame* kalenderrahmen_ = nullptr;
    QCalendarWidget* kalender_ = nullptr;
    bool prueft_ = false;
    bool ganzGewaehlt_ = false;
    bool mausfokus_ = false;
};
