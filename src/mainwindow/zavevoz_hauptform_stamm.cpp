// Zavevoz_Hauptform: the customer, stock, repair and company menus and the merge of marked documents.
#include <QAbstractButton>
#include <QAction>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>

#include "core/fenster.h"
#include "core/mandanten.h"
#include "core/programmzustand.h"
#include "core/steuerelemente.h"
#include "core/systempasswort.h"
#include "core/verfuegbarkeit.h"
#include "datastore/datenbankdateien.h"
#include "mainwindow/editoraufruf.h"
#include "mainwindow/hauptformrahmen.h"
#include "mainwindow/zavevoz_hauptform.h"
#include "mainwindow/zusammenfuehrung.h"
#include "platform/dialoge.h"

// ---------------------------------------------------------------- Kundenmenü

void Zavevoz_Hauptform::kundenansichtVorbereiten() {
    // Shared by every customer-menu entry. It re-enables the buttons, then disables Command12
    // again, empties the third combo's text, switches the list view to customers and drops any
    // selected document number, so a document picked earlier does not carry into the customer
    // action.
    auto& z = zustand();
    AlleButtonsEin();
    knopf(QStringLiteral("Command12"))->setEnabled(false);
    combo3_->setzeText(QString());
    z.AktuelleListenansicht = Kundenliste;
    z.GewaehlteZavevozsnummer.clear();
}

// Index 0 adds, 1 edits and 2 deletes a customer; any other index returns after the view has
// already been reset. Only entries that go through clear the chosen customer and run Command12's
// handler, which a direct call reaches even though the button was just disabled.
void Zavevoz_Hauptform::kundenmenu_Click(int index) {
    auto& z = zustand();
    // Runs before the checks below, which read GewaehlteKundennummer.
    nimmWahlDerListen();
    kundenansichtVorbereiten();
    switch (index) {
        case 0:
            // Case 0 clears both the number and the edit flag before the form opens, unlike case
            // 1, which needs a number and sets the flag to 1.
            z.GewaehlteKundennummer.clear();
            z.DatensatzBearbeiten = 0;
            OeffneKundenform()();
            break;
        case 1:
            if (z.GewaehlteKundennummer.isEmpty()) return;  // no customer chosen: nothing to edit
            z.DatensatzBearbeiten = 1;
            OeffneKundenform()();
            // The flag goes back to 0 once the form call returns, so a form opened later from
            // another entry does not start in edit mode.
            z.DatensatzBearbeiten = 0;
            break;
        case 2:
            // No keeps everything as it was, the customer selected included.
            if (z.GewaehlteKundennummer.isEmpty() || !loescheKunde(false)) return;
            break;
        default:
            return;
    }
    z.GewaehlteKundennummer.clear();
    Command12_Click();
}

// ---------------------------------------------------------------- Sonderfunktionen

void Zavevoz_Hauptform::sonderfunktionsmenue_Click(int index) {
    auto& z = zustand();
    // A null entry or a separator means there is nothing to act on. Every case below also needs
    // the entry's text for its availability check.
    const QAction* eintrag = menueeintrag(QStringLiteral("sonderfunktionsmenue"), index);
    if (!eintrag || eintrag->isSeparator()) return;
    // A window opened from here: the main window shows its documents when it is next activated.
    auto oeffne = [&](Oeffner<void()>& oeffner) {
        if (!Verfuegbar(eintrag->text(), oeffner)) return;
        z.AktuelleListenansicht = KeineListe;
        oeffner();
    };
    switch (index) {
        case 1:
            return oeffne(OeffneNewsletter());
        case 2:
            // Cases 2 and 3 check availability before they clear their state, so an unavailable
            // window leaves the previous scan number or e-mail log filters in place; oeffne then
            // checks again before it opens.
            if (!Verfuegbar(eintrag->text(), OeffneDokumentenscan())) return;
            z.ScanBelegnummer.clear();
            return oeffne(OeffneDokumentenscan());
        case 3:
            if (!Verfuegbar(eintrag->text(), OeffneEmaillog())) return;
            z.EmaillogZavevozsnummer.clear();
            z.EmaillogKundennummer.clear();
            z.EmaillogSuchtext.clear();
            return oeffne(OeffneEmaillog());
        case 4: {
            if (!Verfuegbar(eintrag->text(), BereinigeTelefonnummern())) return;
            z.AktuelleListenansicht = KeineListe;
            // No runs Command1's handler and stops. Yes refreshes through Command12 both before
            // and after the cleanup.
            if (dialoge::meldung(
                    QStringLiteral("Das Entfernen von Sonderzeichen und Leerzeichen aus den "
                                   "Telefonnummern kann ein paar Minuten in Anspruch nehmen. Möchten "
                                   "Sie die Bereinigung durchführen?"),
                    dialoge::Knoepfe::JaNein, dialoge::Symbol::Keins,
                    QStringLiteral("Hinweis")) != dialoge::Antwort::Ja) {
                Command1_Click();
                return;
            }
            Command12_Click();
            auto* info = static_cast<QLabel*>(element(QStringLiteral("Label9")));
            // The whole window is disabled for the run, and the callback writes each progress text
            // into Label9. On a database error the window is enabled again before the error is
            // reported; without that step it would stay locked.
            setEnabled(false);
            try {
                BereinigeTelefonnummern()([info](const QString& text) { info->setText(text); });
            } catch (const datenbank::Fehler& f) {
                setEnabled(true);
                MeldeDatenbankfehler(f);
                return;
            }
            setEnabled(true);
            Command12_Click();
            return;
        }
        case 5:
            return oeffne(OeffneTagesbericht());
        case 6:
            // Does the same as oeffne, written out.
            if (!Verfuegbar(eintrag->text(), OeffneGeldlade())) return;
            z.AktuelleListenansicht = KeineListe;
            OeffneGeldlade()();
            return;
        case 8:
            return oeffne(OeffneEFSTAKonfiguration());
        case 9:
            return oeffne(OeffneBelegnachdruck());
        case 10:
            return oeffne(FuehreFinanzexportDurch());
        case 11:
            // The fiscal zero, monthly or annual receipt through the cash-receipt dialog.
            if (!Verfuegbar(eintrag->text(), ErstelleNullbeleg())) return;
            z.AktuelleListenansicht = KeineListe;
            ErstelleNullbeleg()();
            // Command1's handler runs afterwards only when EFSTAAktiv equals Falsch.
            if (z.EFSTAAktiv == Falsch) Command1_Click();
            return;
        case 13:
            return oeffne(OeffneBMD());
        // Indexes without a case, such as 7 and 12, break here and are then dropped by the index
        // check below, so only 0 goes on to the turnover calculation.
        default:
            break;
    }
    if (index != 0) return;
    if (!Verfuegbar(eintrag->text(), BerechneKundenUmsaetze())) return;
    z.AktuelleListenansicht = KeineListe;
    const QString hinweis = QStringLiteral("Hinweis");
    // Confirmation with the critical symbol; No runs Command1's handler and ends before anything
    // is computed.
    if (dialoge::meldung(
            QStringLiteral("Möchten Sie diese Funktion wirklich starten?\r\nDies kann je nach "
                           "Kunden- und Zavevozsanzahl mehrere Minuten in Anspruch nehmen!\r\n\r\n"
                           "Diese Berechnung ist nur ein einziges Mal für die vor der Software "
                           "Release 1.0377 angelegten Daten notwendig."),
            dialoge::Knoepfe::JaNein, dialoge::Symbol::Kritisch, hinweis) != dialoge::Antwort::Ja) {
        Command1_Click();
        return;
    }
    dialoge::meldung(QStringLiteral("Der Vorgang wird jetzt gestartet. Sie können mit der Software so lange "
                                    "nicht weiterarbeiten, bis Sie den Hinweis auf das Ende dieser Operation "
                                    "erhalten haben!"),
                     dialoge::Knoepfe::OK, dialoge::Symbol::Information, hinweis);
    auto* info = static_cast<QLabel*>(element(QStringLiteral("Label9")));
    // Same locking as in case 4: the window is disabled while the calculation runs and enabled
    // again on both the error and the success path before any message appears.
    setEnabled(false);
    try {
        BerechneKundenUmsaetze()([info](const QString& text) { info->setText(text); });
    } catch (const datenbank::Fehler& f) {
        setEnabled(true);
        MeldeDatenbankfehler(f);
        return;
    }
    setEnabled(true);
    dialoge::meldung(QStringLiteral("Umsatzermittlung erfolgreich abgeschlossen!"), dialoge::Knoepfe::OK,
                     dialoge::Symbol::Information, hinweis);
    // The customer list with the new turnovers.
    knopf(QStringLiteral("Command12"))->setEnabled(true);
    Command12_Click();
}

// ---------------------------------------------------------------- Datei

void Zavevoz_Hauptform::datei_Click(int index) {
    // Null and separator entries are ignored. Indexes 3, 5 and any other index without a case
    // reach default and do nothing here.
    const QAction* eintrag = menueeintrag(QStringLiteral("datei"), index);
    if (!eintrag || eintrag->isSeparator()) return;
    switch (index) {
        case 0:
            if (!Verfuegbar(eintrag->text(), OeffneArtikelimport())) return;
            // The next article list is not cut at 1000 rows.
            static_cast<QAbstractButton*>(element(QStringLiteral("Check3")))->setChecked(false);
            OeffneArtikelimport()();
            return;
        case 1:
            if (Verfuegbar(eintrag->text(), OeffneKundenimport())) OeffneKundenimport()();
            return;
        case 2:
            if (Verfuegbar(eintrag->text(), ExportiereZavevozsdaten())) ExportiereZavevozsdaten()();
            return;
        case 4:
            if (Verfuegbar(eintrag->text(), FuehreDatensicherungDurch())) FuehreDatensicherungDurch()();
            return;
        case 6:
            // The system password needs no availability check, unlike the other entries.
            SetzeSystempasswort();
            return;
        default:  // "Beenden" closes the window
            return;
    }
}

// ---------------------------------------------------------------- Lager- und Reparaturmenü

// A new purchase order or repair in the order editor; the documents view is shown on return.
void Zavevoz_Hauptform::belegErfassen(qint16 belegart) {
    zeigeDokumentansicht(false);
    combo3_->setzeText(QString());
    OeffneNeuenBeleg(belegart);
    zustand().GewaehlteZavevozsnummer.clear();
}

void Zavevoz_Hauptform::lagermenue_Click(int index) {
    // Index 0 sets the view first and then opens the editor with the purchase-order type through
    // belegErfassen.
    if (index == 0) {
        // The next activation shows the documents view.
        zustand().AktuelleListenansicht = KeineListe;
        belegErfassen(Bestellung);
        return;
    }
    // Holds the chosen opener so that one availability check and one call serve cases 1 to 5. Any
    // other index returns before the check.
    Oeffner<void()>* fenster = nullptr;
    switch (index) {
        case 1:
            fenster = &OeffneLagerbestand();
            break;
        case 2:
            fenster = &OeffneLagerzugang();
            break;
        case 3:
            fenster = &OeffneSeriennummernsuche();
            break;
        case 4:
            fenster = &OeffneLagerwert();
            break;
        case 5:
            fenster = &OeffneInventur();
            break;
        default:
            return;
    }
    // A window that is not built leaves the view as it is.
    if (!Verfuegbar(menueeintrag(QStringLiteral("lagermenue"), index)->text(), *fenster)) return;
    zustand().AktuelleListenansicht = KeineListe;
    (*fenster)();
}

void Zavevoz_Hauptform::reparaturmenue_Click(int index) {
    // Only index 0 acts here; it does what lagermenue index 0 does, but with the repair type.
    if (index != 0) return;
    zustand().AktuelleListenansicht = KeineListe;
    belegErfassen(Reparatur);
}

// ---------------------------------------------------------------- Zusammenführen

void Zavevoz_Hauptform::AuftraegeZusammenfuehren() {
    // Default-constructed so that it exists outside the try. A database error while collecting is
    // reported, and nothing opens.
    Zusammenfuehrung r;
    try {
        r = SammleZusammenfuehrung();
    } catch (const datenbank::Fehler& f) {
        MeldeDatenbankfehler(f);
        return;
    }
    const QString nichtMoeglich = QStringLiteral("Nicht möglich");
    // Only Bereit reaches the merge window; every other result shows its message and returns. For
    // example, with 60 marked positions and MaxZusammenfuehrungspositionen at 50, the text reads
    // "haben zusammen 60 Positionen … höchstens 50 Positionen" and the merge stops.
    switch (r.ergebnis) {
        case Zusammenfuehrung::Ergebnis::NichtsMarkiert:
            dialoge::meldung(QStringLiteral("Kein Deduziz ausgewählt!"), dialoge::Knoepfe::OK,
                             dialoge::Symbol::Keins, QStringLiteral("Hinweis"));
            return;
        case Zusammenfuehrung::Ergebnis::VerschiedeneArten:
            dialoge::meldung(QStringLiteral("Es können nur gleiche Zavevozstypen zusammengeführt werden!"),
                             dialoge::Knoepfe::OK, dialoge::Symbol::Kritisch, nichtMoeglich);
            return;
        case Zusammenfuehrung::Ergebnis::ZuVielePositionen:
            dialoge::meldung(
                QStringLiteral("Die markierten Aufträge haben zusammen %1 Positionen. Ein Deduziz kann "
                               "höchstens %2 Positionen aufnehmen.")
                    .arg(r.positionen)
                    .arg(MaxZusammenfuehrungspositionen),
                dialoge::Knoepfe::OK, dialoge::Symbol::Kritisch, nichtMoeglich);
            return;
        case Zusammenfuehrung::Ergebnis::Bereit:
            break;
    }
    OeffneZusammenfuehrung();
}

// ---------------------------------------------------------------- Mandant

void Zavevoz_Hauptform::MandantMenue_Click(int index) {
    // Indexes from 0 to AnzahlMandanten minus 1 select a company, and choosing the one already
    // marked does nothing. Outside that range, only index 9 acts, by opening the company window;
    // any other index is ignored.
    if (index >= 0 && index < AnzahlMandanten) {
        if (mandantMarkiert_[std::size_t(index)]) return;
        // Starts the program again for that company and ends this process; returns only when it failed.
        AktiviereMandant(index);
        return;
    }
    // The company window's saves show in the menu and the title when it closes (ZeigeEinstellungen).
    if (index == 9) OeffneMandanten()();
}
