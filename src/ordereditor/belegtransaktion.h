#pragma once
// One write transaction over every file a save of the working document changes: the number drawn from the
// kind's range (global settings file), the stock movements (article file and stock journal), the document
// row with its positions (document file), the customer's turnover (customer file) and the cash-book entry of
// a cash payment (cash book). The files are attached
// to one connection, so the commit stores all of it or, after any failure, none of it: counter, stock,
// journal, document and turnover stay as they were.
//
// Use: construct with the files the save needs, run the steps, bestaetige(); destroying it unconfirmed rolls
// everything back. Each step throws datenbank::Fehler (a file failed) or Belegfehler (the save is refused).

#include <QString>

#include <memory>
#include <optional>
#include <stdexcept>
#include <vector>

#include "datastore/belege.h"
#include "datastore/lager.h"
#include "datastore/nummernkreise.h"

// A save refused for a reason of its own (no number range, every number taken, a number of another
// document); the German text says why.
class Belegfehler : public std::runtime_error {
  public:
    explicit Belegfehler(const QString& text) : std::runtime_error(text.toStdString()), text_(text) {}
    const QString& text() const { return text_; }

  private:
    QString text_;
};

class Belegtransaktion {
  public:
    struct Dateien {
        bool nummernkreise = false;  // a number is drawn
        bool lager = false;          // stock is booked
        bool kunden = false;         // the customer's turnover is written (ignored while the file is missing)
        bool kassenbuch = false;     // a cash payment enters the cash book
    };
    // Opens the document file (created when missing), attaches the others and takes the write lock of all.
    explicit Belegtransaktion(const Dateien& dateien);
    ~Belegtransaktion();
    Belegtransaktion(const Belegtransaktion&) = delete;
    Belegtransaktion& operator=(const Belegtransaktion&) = delete;

    // Draws the number of a new document from the range `name`: prefix & counter & suffix as stored. A number
    // that another document carries already is skipped (drawn again).
    QString zieheNummer(const QString& name);
    // A document number kept by the save must be the opened document's own or a free one: a number that
    // another document carries is refused, so no save overwrites a document the editor did not open.
    void pruefeNummer(const QString& nummer, const QString& geoeffneteNummer);
    // Books the movements in order; returns the low-stock names (each followed by CR LF).
    QString buche(const std::vector<Lagerbuchung>& buchungen);
    // The document as stored now under the number: its row and its positions; nothing when no row has it.
    struct GespeicherterBeleg {
        ZavevozSatz kopf;
        std::vector<PositionSatz> positionen;
    };
    std::optional<GespeicherterBeleg> liesBeleg(const QString& nummer);
    // The working document's row and its positions under the number.
    void schreibeBeleg(const QString& nummer);
    // The customer's turnover from his stored invoices and credit notes (this save's row included).
    void setzeKundenumsatz(const QString& kundennummer);
    // The cash-book entry of a cash payment on the newest balance (KassenbuchEintragen); false when the cash
    // book is not available.
    bool bucheKassenbuch(const QString& nummer, double zugang, double abgang, const QString& text,
                         const QString& benutzer);

    // Commits; then the copy of the number range in memory and the position sums follow.
    void bestaetige();

  private:
    struct Innen;
    std::unique_ptr<Innen> d_;
};
