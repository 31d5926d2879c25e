#pragma once
// A printing service for tests: records each job (a copy of the pages, printer, copies) instead of printing.
// Installed for the life of the object.

#include <memory>
#include <vector>

#include "platform/druck.h"

class Druckaufzeichnung {
  public:
    struct Auftrag {
        druck::Seitenliste seiten;
        druck::Druckauftrag auftrag;
    };

    // gelingt false: every job fails with the text "Drucker nicht bereit".
    explicit Druckaufzeichnung(bool gelingt = true);
    ~Druckaufzeichnung();
    Druckaufzeichnung(const Druckaufzeichnung&) = delete;
    Druckaufzeichnung& operator=(const Druckaufzeichnung&) = delete;

    const std::vector<Auftrag>& auftraege() const { return *auftraege_; }

  private:
    std::shared_ptr<std::vector<Auftrag>> auftraege_;
    std::unique_ptr<druck::Druckdienst> vorher_;
};
