// Zavevoz_Kundenform: the sales history (documents, positions, printing, e-mail log).

#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QStackedLayout>

#include "core/fenster.h"
#include "core/listenfeld.h"
#include "core/listentabelle.h"
#include "core/programmzustand.h"
#include "datastore/datenbankdateien.h"
#include "masterdata/auswahlsuche.h"
#include "masterdata/verkaufshistorie.h"
#include "masterdata/zavevoz_kundenform.h"
#include "platform/datenbank.h"

// Loads the sales history of the customer chosen in the program state and fills the document list
// with it. With no chosen customer nothing changes.
void Zavevoz_Kundenform::ZeigeAuftraegeDesKundenInKundenForm() {
    Programmzustand& z = zustand();
    const QString nummer = z.GewaehlteKundennummer;
    if (nummer.isEmpty()) return;
    try {
        historie_ = verkaufshistorie::LadeHistorie(nummer);
    } catch (const datenbank::Fehler& f) {
        // Told once per opening: every activation would tell it again.
        if (!historienfehlerGemeldet_) {
            historienfehlerGemeldet_ = true;
            MeldeDatenbankfehler(f);
        }
        return;
    }
    // Set only after a load succeeds, so Command9_Click later loads the positions of the customer
    // whose documents are shown.
    historienummer_ = nummer;
    listView3_->setzeSchrift(z.ListenSchriftart, z.ListenSchriftgroesse);
    // The first flag follows the alternative list filter, the second whether purchase prices are
    // hidden.
    listView3_->setzeInhalt(verkaufshistorie::Belegliste(historie_, z.AktuellerListenfilter == Alternativ,
                                                         EinkaufspreiseAusgeblendet()));
    arbeitskunde_.gesamtumsatz = historie_.summen.netto;
    // The net total goes into both the working customer and its slot among the loaded customers,
    // so the two copies agree.
    z.GeladeneKunden[Programmzustand::Arbeitskunde].gesamtumsatz = historie_.summen.netto;
}

void Zavevoz_Kundenform::Command9_Click() {
    verkaufshistorie::Positionen positionen;
    // Without a loaded history the detail list is still shown, built with no positions.
    if (!historienummer_.isEmpty()) {
        try {
            positionen = verkaufshistorie::LadePositionen(historienummer_);
        } catch (const datenbank::Fehler& f) {
            MeldeDatenbankfehler(f);
            return;
        }
    }
    const Programmzustand& z = zustand();
    listView1_->setzeSchrift(z.ListenSchriftart, z.ListenSchriftgroesse);
    listView1_->setzeInhalt(verkaufshistorie::Positionsliste(historie_, positionen));
    // The list stack and the button stack switch together, so the shown button always offers the
    // view that is not shown.
    listenstapel_->setCurrentWidget(listView1_);
    knopfstapel_->setCurrentWidget(command10_);
}

void Zavevoz_Kundenform::Command10_Click() {
    listenstapel_->setCurrentWidget(listView3_);
    knopfstapel_->setCurrentWidget(command9_);
}

void Zavevoz_Kundenform::Command20_Click() {
    // Prints whichever list is visible. The title names that view, followed by the texts of the
    // customer number and company boxes joined by a space.
    const bool details = listView1_->isVisible();
    Listenfeld* liste = details ? listView1_ : listView3_;
    const QString titel = (details ? QStringLiteral("Artikel- und Zavevozsdetails von ")
                                   : QStringLiteral("Verkaufshistory von ")) +
                          text2_->text() + u' ' + text4_->text();
    ListeDrucken()(ListentabelleAus(*liste->model(), liste->header()), titel, false, QString());
}

void Zavevoz_Kundenform::Command42_Click() {
    Programmzustand& z = zustand();
    // Each opener of the e-mail log sets all three filters first, so no criterion from an earlier
    // call stays; here only the customer number is kept.
    z.EmaillogZavevozsnummer.clear();
    z.EmaillogSuchtext.clear();
    z.EmaillogKundennummer = text2_->text();
    OeffneEmaillog()();
}

void Zavevoz_Kundenform::Text16_DblClick() {
    Programmzustand& z = zustand();
    z.EmaillogZavevozsnummer.clear();
    // Filters by the e-mail address in the box and clears both numbers.
    z.EmaillogKundennummer.clear();
    z.EmaillogSuchtext = text16_->text();
    OeffneEmaillog()();
}
