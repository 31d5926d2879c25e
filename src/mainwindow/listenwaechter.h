#pragma once
// Zavevoz_Hauptform::Listenwaechter, shared by the window's source files.

#include <memory>

#include "core/programmzustand.h"
#include "mainwindow/zavevoz_hauptform.h"

// Loading one document empties the document array the list reads its rows from. Unless the list was rebuilt
// meanwhile, or a window of the program was shown (its closing rebuilds the list), the rows are loaded again
// with the selection the list was built with.
class Zavevoz_Hauptform::Listenwaechter {
  public:
    explicit Listenwaechter(Zavevoz_Hauptform& f)
        : f_(f), abfrage_(zustand().LetzteZavevozsabfrage), aufbauten_(f.listenaufbauten_) {}
    ~Listenwaechter() {
        if (f_.listenaufbauten_ != aufbauten_) return;
        if (!erzwungen_ && zustand().LetzteZavevozsabfrage == abfrage_) return;
        if (f_.anderesFensterAktiv_ && !immer_) return;
        f_.stelleBeleglisteWiederHer(abfrage_, dokumentansichtBeiRot_);
    }
    Listenwaechter(const Listenwaechter&) = delete;
    Listenwaechter& operator=(const Listenwaechter&) = delete;

    // The array was changed without a load (the template designer's sample document).
    void erzwinge() { erzwungen_ = true; }
    // The previews: the rows come back also after a window of the program, and a list that showed only the
    // newest documents (red search box) becomes the documents view anew.
    void wieVorschau() {
        immer_ = true;
        dokumentansichtBeiRot_ = true;
    }

  private:
    Zavevoz_Hauptform& f_;
    std::shared_ptr<const Belegfilter> abfrage_;
    int aufbauten_;
    bool erzwungen_ = false;
    bool immer_ = false;
    bool dokumentansichtBeiRot_ = false;
};
