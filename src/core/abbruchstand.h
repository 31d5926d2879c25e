#pragma once
// The one rule for what a window changes before its save, kept by every window that edits stored data or
// shared arrays: the window keeps the values and files as it loaded them, and every way out but its save
// ("Abbrechen", Escape, the close box, a "Schließen" that saves nothing) puts them back, so that no later
// save of any window writes a cancelled edit and no file keeps what was cancelled.

#include <QByteArray>
#include <QObject>
#include <QString>

#include <functional>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

struct Dateiweg;
class QWidget;

class Abbruchstand {
  public:
    // Keeps a copy of the value as it is now; stelleWiederHer() writes the copy back. The value must outlive
    // the stand (shared program state, a member of the window).
    template <class T>
    void merke(T& wert) {
        rueckgaben_->push_back([&wert, kopie = wert]() mutable { wert = std::move(kopie); });
    }
    // Keeps a copy of element i of a record array (core/satzliste.h), written back into the same element.
    template <class Liste>
    void merkeElement(Liste& liste, int i) {
        rueckgaben_->push_back([&liste, i, kopie = std::as_const(liste)[i]] { liste[i] = kopie; });
    }
    // Runs `zurueck` when the stand is put back (what a copy cannot put back).
    void beimZuruecksetzen(std::function<void()> zurueck) { rueckgaben_->push_back(std::move(zurueck)); }
    // Keeps a file's bytes, or that it is missing; put back the same way (a file made meanwhile goes again),
    // through the one writer under the file's way (whole or not at all).
    void merkeDatei(const QString& pfad, const Dateiweg& weg);
    // Puts back everything kept, the latest first, then keeps nothing.
    void stelleWiederHer();
    // Keeps nothing more: what memory and the files hold now is stored (after a save).
    void vergiss() { rueckgaben_->clear(); }
    bool leer() const { return rueckgaben_->empty(); }

  private:
    friend class Abbruchwaechter;
    using Rueckgaben = std::vector<std::function<void()>>;
    static void stelleWiederHer(Rueckgaben& rueckgaben);
    std::shared_ptr<Rueckgaben> rueckgaben_ = std::make_shared<Rueckgaben>();
};

// Ties a stand to a window: when the window goes (hidden by "Abbrechen", Escape, the close box or any other
// way), the stand is put back. A save calls vergiss() before the window closes. The watcher is a child of the
// window and does nothing once the stand is gone (a window being destroyed).
class Abbruchwaechter : public QObject {
  public:
    Abbruchwaechter(QWidget* fenster, const Abbruchstand& stand);
    bool eventFilter(QObject* objekt, QEvent* ereignis) override;

  private:
    QWidget* fenster_;
    std::weak_ptr<Abbruchstand::Rueckgaben> rueckgaben_;
};
