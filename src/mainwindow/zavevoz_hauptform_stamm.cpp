// Zavevoz_Hauptform: the customer, stock, repair and company menus and the merge of marked documents.
#include <QAction>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>

#include "core/fenster.h"
#include "core/mandanten.h"
#include "core/programmzustand.h"
#include "core/steuerelemente.h"
#include "datastore/datenbankdateien.h"
#include "mainwindow/hauptformrahmen.h"
#include "mainwindow/zavevoz_hauptform.h"
#include "mainwindow/zusammenfuehrung.h"
#include "platform/dialoge.h"

// ---------------------------------------------------------------- Kundenmenü

void Zavevoz_Hauptform::kundenansichtVorbereiten() {
    auto& z = zustand();
    AlleButtonsEin();
    knopf(QStringLiteral("Command12"))->setEnabled(false);
    combo3_->setzeText(QString());
    z.AktuelleListenansicht = Kundenliste;
    z.GewaehlteZavevozsnummer.clear();
}

void Zavevoz_Hauptform::kundenmenu_Click(int index) {
    auto& z = zustand();
    kundenansichtVorbereiten();
    switch (index) {
        case 0:
            z.GewaehlteKundennummer.clear();
            OeffneKundenform()();
            break;
        case 1:
            z.DatensatzBearbeiten = 1;
            OeffneKundenform()();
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
    if (index == 2) {
        // "Lieferscheine und Dokumentenscan": the scanning window without a number.
        zustand().ScanBelegnummer.clear();
        OeffneDokumentenscan()();
        return;
    }
    if (index != 0) return;
    const QString hinweis = QStringLiteral("Hinweis");
    if (dialoge::meldung(QStringLiteral("Möchten Sie diese Funktion wirklich starten?\nDies kann je nach "
                                        "Kunden- und Zavevozsanzahl mehrere Minuten in Anspruch nehmen!\n\n"
                                        "Diese Berechnung ist nur ein einziges Mal für die vor der Software "
                                        "Release 1.0377 angelegten Daten notwendig."),
                         dialoge::Knoepfe::JaNein, dialoge::Symbol::Frage) == dialoge::Antwort::Nein)
        return;
    dialoge::meldung(QStringLiteral("Der Vorgang wird jetzt gestartet. Sie können mit der Software so lange "
                                    "nicht weiterarbeiten, bis Sie den Hinweis auf das Ende dieser Operation "
                                    "erhalten haben!"),
                     dialoge::Knoepfe::OK, dialoge::Symbol::Keins, hinweis);
    auto* info = static_cast<QLabel*>(element(QStringLiteral("Label9")));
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
                     dialoge::Symbol::Keins, hinweis);
}

// ---------------------------------------------------------------- Lager- und Reparaturmenü

// A new purchase order or repair in the order editor; the documents view is shown on return.
void Zavevoz_Hauptform::belegErfassen(qint16 belegart) {
    auto& z = zustand();
    z.DatensatzBearbeiten = 0;
    zeigeDokumentansicht(false);
    combo3_->setzeText(QString());
    z.GewaehlteZavevozsnummer.clear();
    z.NeueBelegart = belegart;
    OeffneZavevozform()();
    z.GewaehlteZavevozsnummer.clear();
    z.DatensatzBearbeiten = 0;
}

void Zavevoz_Hauptform::lagermenue_Click(int index) {
    // The next activation shows the documents view.
    zustand().AktuelleListenansicht = KeineListe;
    switch (index) {
        case 0:
            belegErfassen(Bestellung);
            break;
        case 1:
            OeffneLagerbestand()();
            break;
        case 2:
            OeffneLagerzugang()();
            break;
        case 3:
            OeffneSeriennummernsuche()();
            break;
        case 4:
            OeffneLagerwert()();
            break;
        case 5:
            OeffneInventur()();
            break;
        default:
            break;
    }
}

void Zavevoz_Hauptform::reparaturmenue_Click(int index) {
    if (index != 0) return;
    zustand().AktuelleListenansicht = KeineListe;
    belegErfassen(Reparatur);
}

// ---------------------------------------------------------------- Zusammenführen

void Zavevoz_Hauptform::AuftraegeZusammenfuehren() {
    auto& z = zustand();
    Zusammenfuehrung r;
    try {
        r = SammleZusammenfuehrung();
    } catch (const datenbank::Fehler& f) {
        MeldeDatenbankfehler(f);
        return;
    }
    const QString nichtMoeglich = QStringLiteral("Nicht möglich");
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
    z.GewaehlteZavevozsnummer.clear();
    z.NeueBelegart = Rechnung;
    OeffneZavevozform()();
    z.ZusammenfuehrungPositionszaehler = 0;
}

// ---------------------------------------------------------------- Mandant

void Zavevoz_Hauptform::MandantMenue_Click(int index) {
    if (index >= 0 && index < AnzahlMandanten) {
        if (mandantMarkiert_[std::size_t(index)]) return;
        // Starts the program again for that company and ends this process; returns only when it failed.
        AktiviereMandant(index);
        return;
    }
    if (index != 9) return;
    OeffneMandanten()();
    const auto mandanten = LadeMandantenmenue();
    for (int i = 0; i < AnzahlMandanten; ++i) {
        QAction* a = menueeintrag(QStringLiteral("MandantMenue"), i);
        const Mandanteneintrag& e = mandanten[std::size_t(i)];
        a->setVisible(e.sichtbar);
        if (e.sichtbar)
            a->setText(
                QString(zustand().GeladeneMandanten[i].Bezeichnung).replace(u'&', QStringLiteral("&&")));
    }
}
