#pragma once
// Numbers for imported customers and articles: a number that is empty or already in use gets digits of a
// random number appended, drawn again until the result is unused, so that no two rows share a key.

#include <QSet>
#include <QString>

#include <functional>

// A random number of single precision (0 up to but not including 1) as the program shows it: up to seven
// significant digits with the decimal comma, "0,1234567"; a value below 0,1 that needs all seven digits in
// exponent form, "1,234567E-02". 0 gives "0".
QString Zufallstext(float zahl);
// The digits a duplicate number gets: Zufallstext without a final "-02" and without its first two
// characters ("0,1234567" gives "1234567", "1,234567E-02" gives "234567E").
QString Zufallsanhang(float zahl);

class Nummernvergabe {
  public:
    // zufall: the generator (0 up to but not including 1); empty: a generator seeded at random.
    explicit Nummernvergabe(std::function<float()> zufall = {});

    // Room for n numbers.
    void reserviere(int n) { vergeben_.reserve(n); }
    // A number in use (compared without regard to case).
    void belege(const QString& nummer);
    bool istVergeben(const QString& nummer) const;
    // The number itself when it is not empty and unused, else the number followed by Zufallsanhang of new
    // draws until the result is unused; the result is in use afterwards.
    QString vergib(const QString& nummer);
    // The text of the last number drawn ("" before the first; the caller keeps it as zustand().Zufallstext).
    const QString& zufallstext() const { return zufallstext_; }

  private:
    std::function<float()> zufall_;
    QSet<QString> vergeben_;
    QString zufallstext_;
};
