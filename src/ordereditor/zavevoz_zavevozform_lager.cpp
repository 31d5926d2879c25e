// The order editor's stock booking: the final booking (MacheLagerFuehrung), the stock step of the save and
// "Position löschen" with the book-back of a booked position, which waits for the save.
#include <QLineEdit>
#include <QPushButton>

#include <algorithm>

#include "core/einstellungsspeicher.h"
#include "core/programmzustand.h"
#include "datastore/belege.h"
#include "datastore/datenbankdateien.h"
#include "datastore/lager.h"
#include "ordereditor/editorhilfen.h"
#include "ordereditor/lagerbuchung.h"
#include "ordereditor/positionsregeln.h"
#include "ordereditor/zavevoz_zavevozform.h"
#include "platform/datenbank.h"
#include "platform/dialoge.h"

namespace {

bool ohneNachfrage() {
    return LeseEinstellung(AnwendungZavevoz, AbschnittDeduziz, QStringLiteral("keineNachfrage"), QString()) ==
           u"1";
}

}  // namespace

void Zavevoz_Zavevozform::verbindeLager() {
    connect(el<QPushButton>(QStringLiteral("Command10")), &QPushButton::clicked, this,
            [this] { Command10_Click(); });
}

bool Zavevoz_Zavevozform::MacheLagerFuehrung() {
    auto& z = zustand();
    const qint16 art = arbeitsbeleg().art;
    if (!BuchtLager(art)) return true;
    if (HatBuchbarePosition(z.Positionen) && !ohneNachfrage())
        dialoge::meldung(QStringLiteral("Die endgültige Lagerbuchung wird nun durchgeführt!"),
                         dialoge::Knoepfe::OK, dialoge::Symbol::Keins, QStringLiteral("Lagerbuchung"));
    try {
        BuchePositionen(z.Positionen, art);
    } catch (const datenbank::Fehler& f) {
        MeldeDatenbankfehler(f);
        return false;
    }
    return true;
}

Zavevoz_Zavevozform::Lagerplan Zavevoz_Zavevozform::PlaneLagerbuchung() {
    const auto& z = zustand();
    Lagerplan plan;
    const qint16 art = arbeitsbeleg().art;
    if (!BuchtLager(art) || !HatBuchbarePosition(z.Positionen)) return plan;
    // Positions the user left as loaded are saved as they are stored: booked elsewhere meanwhile (a cash
    // receipt's final booking), they leave nothing to ask or book.
    if (ladestand_ && GleichePositionen(GefuelltePositionen(z.Positionen), ladestand_->fensterPositionen)) {
        try {
            const std::vector<PositionSatz> gespeichert = LiesZavevozsPositionen(eigeneNummer_);
            if (!GleichePositionen(gespeichert, ladestand_->positionen) &&
                std::none_of(gespeichert.begin(), gespeichert.end(),
                             [](const PositionSatz& p) { return IstBuchbar(p); }))
                return plan;
        } catch (const datenbank::Fehler&) {
            // The save reports what is wrong with the file.
        }
    }
    if (endgueltigeLagerbuchung_) {
        // A paid or archived mark books its positions with this save, without asking.
        if (!ohneNachfrage())
            dialoge::meldung(QStringLiteral("Die endgültige Lagerbuchung wird nun durchgeführt!"),
                             dialoge::Knoepfe::OK, dialoge::Symbol::Keins, QStringLiteral("Lagerbuchung"));
    } else if (!ohneNachfrage()) {
        dialoge::Meldung frage;
        frage.text = QStringLiteral("Möchten Sie die Lagerbuchung durchführen?");
        frage.titel = QStringLiteral("Lagerbuchung");
        frage.knoepfe = dialoge::Knoepfe::JaNein;
        frage.eltern = this;
        if (dialoge::aktiv().meldung(frage) != dialoge::Antwort::Ja) return plan;
    }
    plan.buchen = true;
    const int belegt = std::min(z.Positionen.belegt() - 1, Positionsliste::obergrenze);
    for (int i = 1; i <= belegt; ++i) {
        const PositionSatz& p = std::as_const(z.Positionen)[i];
        if (!IstBuchbar(p)) continue;
        plan.buchungen.push_back(Buchung(p, art));
        plan.plaetze.push_back(i);
    }
    return plan;
}

void Zavevoz_Zavevozform::ZeigeLagerwarnung() {
    const QString& namen = zustand().Mindestbestandswarnung;
    if (namen.isEmpty() || namen == CrLf) return;
    dialoge::Meldung warnung;
    warnung.text = QStringLiteral("Der Mindestlagerbestand bei") + CrLf + namen + CrLf +
                   QStringLiteral("wurde bereits unterschritten!") + CrLf +
                   QStringLiteral("Beachten Sie dies bei Ihrer nächsten Bestellung!");
    warnung.titel = QStringLiteral("Lagerwarnung");
    warnung.eltern = this;
    dialoge::aktiv().meldung(warnung);
}

std::vector<Lagerbuchung> Zavevoz_Zavevozform::Buchungsliste(const std::vector<Lagerbewegung>& bewegungen) {
    std::vector<Lagerbuchung> liste;
    liste.reserve(bewegungen.size());
    for (const Lagerbewegung& b : bewegungen)
        liste.push_back({b.artikelnummer, b.bezeichnung, b.menge, b.art});
    return liste;
}

void Zavevoz_Zavevozform::LagerschrittBeimSpeichern() {
    auto& z = zustand();
    BucheRueckbuchungen();
    const Lagerplan plan = PlaneLagerbuchung();
    if (!plan.buchen) return;
    z.Mindestbestandswarnung = CrLf;
    BucheLagerbewegungen(Buchungsliste(plan.buchungen));
    for (int i : plan.plaetze) z.Positionen[i].aktiv = 1;
    ZeigeLagerwarnung();
}

void Zavevoz_Zavevozform::BucheRueckbuchungen() {
    // All or none, then they leave the list: nothing is booked twice.
    BucheLagerbewegungen(Buchungsliste(rueckbuchungen_));
    rueckbuchungen_.clear();
}

void Zavevoz_Zavevozform::Command10_Click() {
    auto& z = zustand();
    // The position of the row the list shows chosen, never one clicked before.
    if (!nimmPositionswahl()) return;
    if (const int i = markierterPlatz()) {
        PositionSatz& p = z.Positionen[i];
        if (p.aktiv.ja()) {
            dialoge::Meldung m;
            m.text = QStringLiteral("Lagerbuchung wird rückgängig gemacht! ") + CrLf + p.artikelbezeichnung;
            m.titel = QStringLiteral("Debug");
            m.eltern = this;
            dialoge::aktiv().meldung(m);
            rueckbuchungen_.push_back(Rueckbuchung(p, arbeitsbeleg().art));
        }
        // The slot is free again; its kinds stay.
        const qint16 positionsart = p.art;
        const qint16 auftragsart = p.auftragsart;
        p = PositionSatz{};
        p.art = positionsart;
        p.auftragsart = auftragsart;
    }
    ZeigeArtikelPos();
    z.BelegGeaendert = 1;
    if (text(QStringLiteral("Text34"))->isEnabled()) text(QStringLiteral("Text34"))->setFocus();
}
