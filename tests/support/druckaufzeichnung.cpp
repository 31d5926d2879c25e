/*
 * Installs a print service that, instead of printing, either fails or appends each job to a list
 * it shares with its Druckaufzeichnung. On destruction it reinstalls whatever setzeDruckdienst
 * handed back.
 */
#include "support/druckaufzeichnung.h"

namespace {

class Aufzeichner final : public druck::Druckdienst {
  public:
    Aufzeichner(std::shared_ptr<std::vector<Druckaufzeichnung::Auftrag>> liste, bool gelingt)
        : liste_(std::move(liste)), gelingt_(gelingt) {}
    bool drucke(const druck::Seitenliste& seiten, const druck::Druckauftrag& auftrag,
                QString& fehler) override {
        if (!gelingt_) {
            fehler = QStringLiteral("Drucker nicht bereit");
            return false;
        }
        liste_->push_back({seiten, auftrag});
        return true;
    }

  private:
    std::shared_ptr<std::vector<Druckaufzeichnung::Auftrag>> liste_;
    bool gelingt_;
};

}  // namespace

// auftraege_ is declared before vorher_, so the list already exists when the recorder is given it.
Druckaufzeichnung::Druckaufzeichnung(bool gelingt)
    : auftraege_(std::make_shared<std::vector<Auftrag>>()),
      vorher_(druck::setzeDruckdienst(std::make_unique<Aufzeichner>(auftraege_, gelingt))) {}

Druckaufzeichnung::~Druckaufzeichnung() {
    druck::setzeDruckdienst(std::move(vorher_));
}
