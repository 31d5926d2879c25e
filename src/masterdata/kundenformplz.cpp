// Zavevoz_Kundenform: the postcode and town lookup of both addresses.

#include <QGroupBox>
#include <QLineEdit>
#include <QListView>
#include <QStringListModel>
#include <QTimer>

#include "core/programmzustand.h"
#include "datastore/plz.h"
#include "masterdata/kundenmaske.h"
#include "masterdata/zavevoz_kundenform.h"
#include "platform/datenbank.h"

namespace {

// Postcode and town searches start at three characters: "12" hides the hits, while "123" searches.
constexpr int MindestLaenge = 3;

}  // namespace

bool Zavevoz_Kundenform::istPlzFeld(QObject* objekt) const {
    // Both postcode boxes and both town boxes count.
    return objekt == text10_ || objekt == text11_ || objekt == text17_ || objekt == text3_;
}

void Zavevoz_Kundenform::zeigeTrefferlisten(Anschriftart anschrift, bool zeigen) {
    // Index 0 holds the postcode list and 1 the town list; the country list at 2 is never shown.
    auto& listen = trefferlisten_[std::size_t(anschrift)];
    if (zeigen) {
        // Below the postcode box of the address, the town list right beside the postcode list.
        QLineEdit* plz = anschrift == Rechnungsanschrift ? text10_ : text17_;
        QWidget* rahmen = listen[0]->parentWidget();
        // The lower-left corner of the postcode box, one pixel below it, is mapped into the frame
        // the lists sit on. raise then puts both lists above the frame's other controls.
        const QPoint links = plz->mapTo(rahmen, QPoint(0, plz->height() + 1));
        listen[0]->move(links);
        listen[1]->move(links + QPoint(listen[0]->width(), 0));
        listen[0]->raise();
        listen[1]->raise();
    }
    listen[0]->setVisible(zeigen);
    listen[1]->setVisible(zeigen);
}

void Zavevoz_Kundenform::versteckeAlleTrefferlisten() {
    zeigeTrefferlisten(Rechnungsanschrift, false);
    zeigeTrefferlisten(Lieferanschrift, false);
}

bool Zavevoz_Kundenform::suchePlz(QLineEdit* feld, const QString& suchtext) {
    // A postcode box searches by postcode with an empty town, and a town box the other way round.
    const bool plzFeld = feld == text10_ || feld == text17_;
    try {
        SuchePLZ(plzFeld ? suchtext : QString(), plzFeld ? QString() : suchtext);
    } catch (const datenbank::Fehler&) {
        // Without the postcode file (or with a damaged one) there are no suggestions.
        zustand().PlzTreffer.leeren();
        // The count is zeroed together with the list, so fuelleTrefferlisten then builds empty
        // lists; false reports the failure.
        zustand().AnzahlPlzTreffer = 0;
        return false;
    }
    return true;
}

void Zavevoz_Kundenform::fuelleTrefferlisten(Anschriftart anschrift) {
    const Programmzustand& z = zustand();
    QStringList plz, ort, land;
    plz.reserve(z.AnzahlPlzTreffer);
    ort.reserve(z.AnzahlPlzTreffer);
    land.reserve(z.AnzahlPlzTreffer);
    const auto& treffer = std::as_const(z.PlzTreffer);
    // Hits are read from index 1 through AnzahlPlzTreffer. With a count of 3, treffer[1..3] become
    // rows 0 to 2 of the three models, which stay parallel so that one row holds one hit.
    for (int k = 1; k <= z.AnzahlPlzTreffer; ++k) {
        plz << treffer[k].plz;
        ort << treffer[k].ort;
        land << treffer[k].land;
    }
    auto& modelle = treffermodelle_[std::size_t(anschrift)];
    modelle[0]->setStringList(plz);
    modelle[1]->setStringList(ort);
    modelle[2]->setStringList(land);
}

void Zavevoz_Kundenform::PlzTaste(QLineEdit* feld, int taste) {
    const bool plzFeld = feld == text10_ || feld == text17_;
    // Boxes text10_ and text11_ belong to the invoice address; every other box belongs to the
    // delivery address.
    const Anschriftart anschrift = feld == text10_ || feld == text11_ ? Rechnungsanschrift : Lieferanschrift;
    // Escape hides the hits; it changes nothing in the box.
    if (taste == Qt::Key_Escape) {
        zeigeTrefferlisten(anschrift, false);
        return;
    }
    const bool enter = taste == Qt::Key_Return || taste == Qt::Key_Enter;

    // 1. Clean what was typed (Enter searches with the text as it stands and leaves the box as it is).
    QString suchtext = feld->text();
    if (plzFeld) {
        suchtext = kundenmaske::NurZiffern(suchtext);
        // Typing "12a3" leaves "123" in the box and searches with it. On Enter the box keeps what
        // it had, and only the search uses the cleaned text.
        if (!enter && suchtext != feld->text()) feld->setText(suchtext);
    } else if (suchtext.contains(u'\'')) {
        // A town text containing an apostrophe is cleared and not searched.
        if (!enter) feld->clear();
        suchtext.clear();
    }
    // 2. Too short for a search.
    if (suchtext.size() < MindestLaenge) {
        zeigeTrefferlisten(anschrift, false);
        return;
    }
    // 3. Search and fill.
    if (anschrift == Rechnungsanschrift) ErstelleAdressFeld();
    // Enter shows the lists before the search. Of the other keys, only those in the delivery
    // postcode box show them; in other boxes the lists keep their current visibility while being
    // refilled.
    if (enter) zeigeTrefferlisten(anschrift, true);
    suchePlz(feld, suchtext);
    // Empties all three models before they are refilled from the search.
    for (QStringListModel* m : treffermodelle_[std::size_t(anschrift)]) m->setStringList({});
    if (feld == text17_) zeigeTrefferlisten(anschrift, true);
    fuelleTrefferlisten(anschrift);
}

void Zavevoz_Kundenform::PlzDoppelklick(QLineEdit* feld) {
    const Anschriftart anschrift = feld == text10_ || feld == text11_ ? Rechnungsanschrift : Lieferanschrift;
    // A double click toggles. Visible hits are hidden; otherwise the box text is searched as
    // typed, without digit cleaning, and the hits are shown.
    if (trefferlisten_[std::size_t(anschrift)][0]->isVisible()) {
        zeigeTrefferlisten(anschrift, false);
        return;
    }
    if (feld->text().size() < MindestLaenge) return;
    suchePlz(feld, feld->text());
    zeigeTrefferlisten(anschrift, true);
    fuelleTrefferlisten(anschrift);
}

void Zavevoz_Kundenform::PlzTreffer(Anschriftart anschrift, int zeile) {
    const auto& modelle = treffermodelle_[std::size_t(anschrift)];
    // Rows outside the postcode model are ignored.
    if (zeile < 0 || zeile >= modelle[0]->rowCount()) return;
    auto wert = [&](int liste) { return modelle[std::size_t(liste)]->index(zeile).data().toString(); };
    QLineEdit* plz = anschrift == Rechnungsanschrift ? text10_ : text17_;
    QLineEdit* ort = anschrift == Rechnungsanschrift ? text11_ : text3_;
    QLineEdit* land = anschrift == Rechnungsanschrift ? text12_ : text1_;
    plz->setText(wert(0));
    ort->setText(wert(1));
    // The third list holds a country code, which LandAusKuerzel turns into a country name before
    // it goes into the box.
    land->setText(kundenmaske::LandAusKuerzel(wert(2)));
    zeigeTrefferlisten(anschrift, false);
    // Taking a hit hides the lists; for the invoice address ErstelleAdressFeld runs again after
    // its boxes change.
    if (anschrift == Rechnungsanschrift) ErstelleAdressFeld();
}
