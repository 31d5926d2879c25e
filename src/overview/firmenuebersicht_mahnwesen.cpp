// The company overview's list actions and the dunning: the "Mahnwesen" preset, row click, double click and
// document menu, the reminder print with its dunning step, and the printout of the list.
#include <QApplication>
#include <QCheckBox>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>

#include "core/aufzaehlungen.h"
#include "core/einstellungsspeicher.h"
#include "core/fenster.h"
#include "core/inzwischengeloescht.h"
#include "core/listenfeld.h"
#include "core/listentabelle.h"
#include "core/listenwahl.h"
#include "core/programmzustand.h"
#include "core/steuerelemente.h"
#include "core/zahlen.h"
#include "datastore/aktion.h"
#include "datastore/belege.h"
#include "datastore/belegvermerke.h"
#include "datastore/datenbankdateien.h"
#include "overview/firmenuebersicht.h"
#include "overview/mahnwesen.h"
#include "overview/monatsstatistik.h"
#include "overview/statistikliste.h"
#include "platform/dialoge.h"

void Firmenuebersicht::Command8_Click() {
    auto& z = zustand();
    // 1.-2.
    if (dienste_.leereSortierbox) dienste_.leereSortierbox();
    command31_->setEnabled(false);
    z.AktuelleListenansicht = Zavevozsliste;
    if (dienste_.alleButtonsEin) dienste_.alleButtonsEin();
    if (dienste_.aktiviereKnopf) dienste_.aktiviereKnopf(QStringLiteral("Command11"), false);
    // 3.-6. The current year and the four before it.
    zeigeAktuellesJahr(5);
    // 7.-8.
    zeigeOffeneForderungenOhneGrafik();
}

void Firmenuebersicht::zeigeOffeneForderungenOhneGrafik() {
    check2_->setChecked(true);
    Command28_Click();
    check2_->setChecked(false);
    const QString wert =
        LeseEinstellung(AnwendungZavevoz, AbschnittDeduziz, QStringLiteral("ShowGraph"), QString());
    if (ZahlAusText(wert) == 1) check2_->setChecked(true);
}

Belegwahl Firmenuebersicht::gewaehlterBeleg() const {
    if (zustand().AktuelleStatistik > OffeneForderungen) return {};
    const int zeile = GewaehlteZeile(listView2_);
    if (zeile < 0) return {};
    return {listView2_->text(zeile, statistikliste::Belegnr), listView2_->text(zeile, statistikliste::Art)};
}

void Firmenuebersicht::ListView2_ItemClick() {
    auto& z = zustand();
    if (z.AktuelleStatistik > OffeneForderungen) return;
    const int zeile = GewaehlteZeile(listView2_);
    if (zeile < 0) {
        // A rebuilt list has no document chosen: nothing to dun and no document for the menu.
        z.AktuelleMahnstufe = 0;
        command31_->setEnabled(false);
        if (dienste_.aktiviereBelegmenue) dienste_.aktiviereBelegmenue(false);
        return;
    }
    z.GewaehlteZavevozsnummer = listView2_->text(zeile, statistikliste::Belegnr);
    z.AktuelleMahnstufe = MahnstufeAus(listView2_->text(zeile, statistikliste::Mahnstufe));
    command31_->setEnabled(true);
    if (dienste_.aktiviereBelegmenue) dienste_.aktiviereBelegmenue(!z.GewaehlteZavevozsnummer.isEmpty());
}

void Firmenuebersicht::ListView2_DblClick() {
    auto& z = zustand();
    if (z.AktuelleStatistik > OffeneForderungen) return;
    // The row the list shows chosen, whatever another window left in the shared number; without one nothing
    // opens (a new document is made through its own entry).
    const Belegwahl beleg = gewaehlterBeleg();
    if (beleg.nummer.isEmpty()) return;
    z.GewaehlteZavevozsnummer = beleg.nummer;
    // The selected document for editing. No copy, conversion or merge.
    z.DatensatzBearbeiten = 1;
    z.BelegKopieren = 0;
    z.WeiterfuehrenVon.clear();
    z.ZusammenfuehrungPositionszaehler = 0;
    OeffneZavevozform()();
    z.DatensatzBearbeiten = 0;
    // The main window shows its document list again; it rebuilds it when it is next activated.
    if (dienste_.alleButtonsEin) dienste_.alleButtonsEin();
    if (dienste_.aktiviereKnopf) dienste_.aktiviereKnopf(QStringLiteral("Command1"), false);
    if (dienste_.leereSortierbox) dienste_.leereSortierbox();
    z.AktuelleListenansicht = Zavevozsliste;
    hide();
}

void Firmenuebersicht::ListView2_MouseUp(Qt::MouseButton knopf, const QPoint& global) {
    if (zustand().AktuelleStatistik > OffeneForderungen || knopf != Qt::RightButton) return;
    if (dienste_.zeigeBelegmenue) dienste_.zeigeBelegmenue(global);
}

void Firmenuebersicht::Command31_Click() {
    auto& z = zustand();
    // The document and its level are those of the row the list shows chosen when the button is pressed.
    const int zeile = z.AktuelleStatistik > OffeneForderungen ? -1 : GewaehlteZeile(listView2_);
    if (zeile < 0) return;
    z.GewaehlteZavevozsnummer = listView2_->text(zeile, statistikliste::Belegnr);
    z.AktuelleMahnstufe = MahnstufeAus(listView2_->text(zeile, statistikliste::Mahnstufe));
    if (z.GewaehlteZavevozsnummer.isEmpty()) return;
    const QString benennung = listView2_->text(zeile, statistikliste::Art) + u' ' +
                              z.GewaehlteZavevozsnummer + QStringLiteral(" – ") +
                              listView2_->text(zeile, statistikliste::Kunde);
    // Without the print dialog nothing is printed, so no dunning level may follow.
    if (!OeffneDruckform().installiert()) {
        dialoge::meldung(QStringLiteral("Der Druckdialog ist in dieser Programmversion nicht verfügbar."));
        return;
    }
    const QString nummer = z.GewaehlteZavevozsnummer;

    // 1.-2. The document and its positions as the working document.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    Listenumfang positionen;
    try {
        LadeAuftraege(Belegfilter{}, nummer);
        if (z.AnzahlAuftraege == Programmzustand::Arbeitsbeleg) positionen = LadeZavevozsPositionen(nummer);
    } catch (const datenbank::Fehler& f) {
        QApplication::restoreOverrideCursor();
        MeldeDatenbankfehler(f);
        return;
    }
    if (positionen.gekuerzt()) {
        // A reminder prints the document whole or not at all.
        QApplication::restoreOverrideCursor();
        dialoge::meldung(PositionsgrenzeText(nummer, positionen), dialoge::Knoepfe::OK,
                         dialoge::Symbol::Ausruf, QStringLiteral("Zu viele Positionen"));
        return;
    }
    if (z.AnzahlAuftraege != Programmzustand::Arbeitsbeleg) {
        // Deleted meanwhile (another workstation): told, no reminder for it; the list loses its row.
        QApplication::restoreOverrideCursor();
        MeldeBelegGeloescht(nummer);
        zeigeOffeneForderungenOhneGrafik();
        return;
    }
    // The level and the open state are the document's as stored now, not the list's as it was built: a
    // document paid meanwhile is not dunned, and the template is the one of its stored level.
    const ZavevozSatz& beleg = std::as_const(z.GeladeneAuftraege)[Programmzustand::Arbeitsbeleg];
    // What was billed and paid decides: a word there is no amount to dun (named, nothing done).
    double brutto = 0, bezahlt = 0;
    try {
        const QString wessen = QStringLiteral("des Belegs ") + nummer;
        const QString was = QStringLiteral("es wird nicht gemahnt.");
        brutto = ZahlFuer(beleg.bruttobetrag, QStringLiteral("bruttobetrag"), wessen, was);
        bezahlt = ZahlFuer(beleg.abschlag, QStringLiteral("abschlag"), wessen, was);
    } catch (const KeineZahlGespeichert& k) {
        QApplication::restoreOverrideCursor();
        dialoge::meldung(k.text(), dialoge::Knoepfe::OK, dialoge::Symbol::Ausruf, QStringLiteral("Mahnen"));
        zeigeOffeneForderungenOhneGrafik();
        return;
    }
    if (IstBezahlterBeleg(beleg.aktiv, brutto, bezahlt)) {
        QApplication::restoreOverrideCursor();
        dialoge::meldung(
            benennung + QStringLiteral("\n\nDer Deduziz %1 wurde inzwischen bezahlt und wird nicht "
                                       "gemahnt.")
                            .arg(nummer),
            dialoge::Knoepfe::OK, dialoge::Symbol::Information, QStringLiteral("Mahnen"));
        zeigeOffeneForderungenOhneGrafik();
        return;
    }
    const qint16 stufe = beleg.mahnstatus;
    z.AktuelleMahnstufe = stufe;

    // 3.-4.
    z.AktuellerAusgabemodus = Drucker;
    z.Mahndruck = 1;
    z.MahndruckLaeuft = 1;
    z.SofortLieferschein = 0;
    z.SofortDruckausgabe = 0;
    struct Laufende {
        ~Laufende() { zustand().MahndruckLaeuft = 0; }
    } laufende;
    QApplication::restoreOverrideCursor();
    OeffneDruckform()();

    // 5. Printed: offer the next level.
    if (z.Mahndruck != 1) return;
    if (stufe < Mahnung3 &&
        dialoge::meldung(Mahnstatusfrage(stufe, benennung), dialoge::Knoepfe::JaNein, dialoge::Symbol::Keins,
                         QStringLiteral("Mahnstatus ändern")) == dialoge::Antwort::Ja) {
        try {
            // Stored only while the document is still open at a lower level.
            VermerkeMahnung(nummer, qint16(stufe + 1));
        } catch (const Inzwischengeaendert& g) {
            dialoge::meldung(g.text(), dialoge::Knoepfe::OK, dialoge::Symbol::Information,
                             QStringLiteral("Mahnstatus ändern"));
        } catch (const datenbank::Fehler& f) {
            MeldeDatenbankfehler(f);
        }
        zeigeOffeneForderungenOhneGrafik();
    }
    z.AktuelleMahnstufe = 0;
    z.Mahndruck = 0;
    command31_->setEnabled(false);
}

void Firmenuebersicht::Command32_Click() {
    ListeDrucken()(ListentabelleAus(*listView2_->model(), listView2_->header()), label4_->text(), false,
                   QString());
}
