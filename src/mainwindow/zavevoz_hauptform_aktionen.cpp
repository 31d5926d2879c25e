// Zavevoz_Hauptform: the actions on documents and records (document menu, conversions, the buttons that
// create, edit, print and mail) and the cash-receipt and mail-program button.
#include <QApplication>
#include <QCheckBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>

#include <utility>

#include "core/aufzaehlungen.h"
#include "core/einstellungsspeicher.h"
#include "core/fenster.h"
#include "core/inzwischengeloescht.h"
#include "core/listenfeld.h"
#include "core/module1.h"
#include "core/programmzustand.h"
#include "core/steuerelemente.h"
#include "core/verfuegbarkeit.h"
#include "core/zahlen.h"
#include "datastore/aktion.h"
#include "datastore/belege.h"
#include "datastore/belegvermerke.h"
#include "datastore/datenbankdateien.h"
#include "datastore/kunden.h"
#include "mainwindow/belegliste.h"
#include "mainwindow/editoraufruf.h"
#include "mainwindow/hauptformhilfen.h"
#include "mainwindow/listenauswahl.h"
#include "mainwindow/listenwaechter.h"
#include "mainwindow/zavevoz_hauptform.h"
#include "platform/dialoge.h"
#include "platform/programmstart.h"

using hauptform::Sanduhr;

namespace {

const QString KeinBeleg = QStringLiteral("Kein Deduziz ausgewählt!");

std::function<void(double)>& warten() {
    static std::function<void(double)> w;
    return w;
}

void warte(double n) {
    if (warten())
        warten()(n);
    else
        Warte(n);
}

// The number range of a kind (element kind + 1); element 0 (empty) for a kind outside the table.
NummernkreisSatz& nummernkreis(qint16 art) {
    auto& kreise = zustand().GeladeneNummernkreise;
    return kreise[art >= 0 && art + 1 <= kreise.obergrenze ? art + 1 : 0];
}

// A document with more positions than a document holds is neither edited nor output: the user is told.
bool positionenGanz(const QString& nummer, const Listenumfang& umfang) {
    if (!umfang.gekuerzt()) return true;
    dialoge::meldung(PositionsgrenzeText(nummer, umfang), dialoge::Knoepfe::OK, dialoge::Symbol::Ausruf,
                     QStringLiteral("Zu viele Positionen"));
    return false;
}

void meldeNichtGefunden(const QString& nummer) {
    dialoge::meldung(QStringLiteral("Der Deduziz %1 wurde nicht gefunden. Ein anderer Arbeitsplatz hat ihn "
                                    "vielleicht inzwischen geändert.")
                         .arg(nummer),
                     dialoge::Knoepfe::OK, dialoge::Symbol::Information, QStringLiteral("Hinweis"));
}

// The document into the working document (with its positions when asked): true when it is an open invoice or
// credit note. Any other document is told why it takes no receipt; a file that cannot be read is reported.
bool ladeOffeneRechnung(const QString& nummer, bool mitPositionen) {
    auto& z = zustand();
    try {
        LadeAuftraege(Belegfilter(), nummer);
        const ZavevozSatz& b = std::as_const(z.GeladeneAuftraege)[Programmzustand::Arbeitsbeleg];
        if (z.AnzahlAuftraege != Programmzustand::Arbeitsbeleg) {
            meldeNichtGefunden(nummer);
            return false;
        }
        if (b.art != Rechnung && b.art != Gutschrift) {
            dialoge::meldung(
                QStringLiteral(
                    "Barbelege gibt es nur zu Rechnungen und Gutschriften, nicht zur Belegart „%1“ (%2).")
                    .arg(Belegartname(b.art), nummer),
                dialoge::Knoepfe::OK, dialoge::Symbol::Information, QStringLiteral("Barbeleg erstellen"));
            return false;
        }
        if (b.aktiv != Offen) {
            dialoge::meldung(
                QStringLiteral("%1 ist bereits als bezahlt abgeschlossen (archiviert): es ist nichts "
                               "mehr offen.")
                    .arg(nummer),
                dialoge::Knoepfe::OK, dialoge::Symbol::Information, QStringLiteral("Barbeleg erstellen"));
            return false;
        }
        if (mitPositionen && !positionenGanz(nummer, LadeZavevozsPositionen(nummer))) return false;
    } catch (const datenbank::Fehler& f) {
        MeldeDatenbankfehler(f);
        return false;
    }
    return true;
}

}  // namespace

std::function<void(double)> Zavevoz_Hauptform::setzeWarten(std::function<void(double)> w) {
    return std::exchange(warten(), std::move(w));
}

void Zavevoz_Hauptform::stelleBeleglisteWiederHer(const std::shared_ptr<const Belegfilter>& abfrage,
                                                  bool dokumentansichtBeiRot) {
    if (!dynamic_cast<const Belegliste*>(listView1_->inhalt())) return;
    if (listeWartetAufModalesFenster()) return;
    // A list cut to the newest documents cannot be loaded again from its selection alone.
    if (suchfeldIstRot()) {
        if (dokumentansichtBeiRot)
            Command1_Click();
        else
            AktualisiereListe();
        return;
    }
    auto& z = zustand();
    try {
        if (abfrage) {
            Belegfilter f = *abfrage;
            LadeAuftraege(f, QString());
        } else {
            z.GeladeneAuftraege.leeren();
            z.AnzahlAuftraege = 0;
        }
    } catch (const datenbank::Fehler& f) {
        MeldeDatenbankfehler(f);
    }
    z.LetzteZavevozsabfrage = abfrage;
    // The rows are the list's own again: it paints them, also while a window such as the preview stays open.
    if (!QApplication::activeModalWidget()) listView1_->viewport()->setUpdatesEnabled(true);
    listView1_->viewport()->update();
}

bool Zavevoz_Hauptform::belegGewaehlt(Sanduhr* sanduhr) {
    if (!zustand().GewaehlteZavevozsnummer.isEmpty()) return true;
    if (sanduhr) sanduhr->aus();
    dialoge::meldung(KeinBeleg, dialoge::Knoepfe::OK, dialoge::Symbol::Keins, QStringLiteral("Hinweis"));
    return false;
}

// Load: the selected document into the working document, with its positions. False (with a message) when it
// could not be read or is no longer stored.
bool Zavevoz_Hauptform::ladeGewaehltenBeleg(bool mitPositionen) {
    auto& z = zustand();
    const QString nummer = z.GewaehlteZavevozsnummer;
    try {
        LadeAuftraege(Belegfilter(), nummer);
        if (z.AnzahlAuftraege != Programmzustand::Arbeitsbeleg) {
            meldeNichtGefunden(nummer);
            return false;
        }
        if (mitPositionen && !positionenGanz(nummer, LadeZavevozsPositionen(nummer))) return false;
    } catch (const datenbank::Fehler& f) {
        MeldeDatenbankfehler(f);
        return false;
    }
    return true;
}

// ---------------------------------------------------------------- Dokumentmenü

void Zavevoz_Hauptform::auftragmenue_Click(int index) {
    auto& z = zustand();
    nimmWahlDerListen();
    Listenwaechter waechter(*this);
    const qint16 ansicht = z.AktuelleListenansicht;
    AlleButtonsEin();
    knopf(QStringLiteral("Command1"))->setEnabled(false);
    combo3_->setzeText(QString());
    z.AktuelleListenansicht = Zavevozsliste;
    frame1_->hide();
    Sanduhr sanduhr;

    // false: the action ended with "Kein Deduziz ausgewählt!".
    auto aktion = [&]() -> bool {
        switch (index) {
            case 0:
                // A new document of the kind the editor last left in NeueBelegart (Angebot after it closed).
                OeffneNeuenBeleg(z.NeueBelegart);
                return true;
            case 1:
                if (!belegGewaehlt(&sanduhr)) return false;
                OeffneBelegZumBearbeiten(z.GewaehlteZavevozsnummer);
                return true;
            case 2:
                if (!belegGewaehlt(&sanduhr)) return false;
                OeffneBelegkopie(z.GewaehlteZavevozsnummer);
                return true;
            case 4:
                druckeMarkierteBelege();
                return true;
            case 5:
                if (!belegGewaehlt(&sanduhr)) return false;
                if (ladeGewaehltenBeleg(true)) {
                    z.AktuellerAusgabemodus = EmailDialog;
                    OeffneDruckform()();
                }
                return true;
            case 6:
            case 7:
                if (!belegGewaehlt(&sanduhr)) return false;
                waechter.wieVorschau();
                return zeigeVorschau(index == 7);
            case 9:
                if (!belegGewaehlt(&sanduhr)) return false;
                OeffneBelegZumBearbeiten(z.GewaehlteZavevozsnummer, true);
                return true;
            case 10:
                AuftraegeZusammenfuehren();
                return true;
            case 11:
                return fuegeVersandinfoEin();
            case 12:
                // The entry makes the cash receipt also while Command22 reads "Outlook starten" (no receipt
                // obligation): its name promises a receipt, never the mail program.
                if (!z.GewaehlteZavevozsnummer.isEmpty()) erstelleBarbeleg();
                return true;
            default:  // 3 the separator, 8 the conversion submenu: only the common steps
                return true;
        }
    };
    // The view the entry was chosen in stays, also when the entry found nothing chosen.
    const bool getan = aktion();
    z.AktuelleListenansicht = ansicht;
    if (!getan) return;
    if (index != 8) z.GewaehlteZavevozsnummer.clear();
    sanduhr.aus();
}

void Zavevoz_Hauptform::druckeMarkierteBelege() {
    auto& z = zustand();
    for (int i = 1; i <= 200 && !z.MarkierteZavevozsnummern[std::size_t(i)].isEmpty(); ++i) {
        z.GewaehlteZavevozsnummer = z.MarkierteZavevozsnummern[std::size_t(i)];
        // A document that cannot be read is left out; the others are printed all the same.
        if (ladeGewaehltenBeleg(true)) {
            z.AktuellerAusgabemodus = Drucker;
            OeffneDruckform()();
            warte(2);
        }
        z.GewaehlteZavevozsnummer.clear();
    }
}

// The preview of the selected document, or (sofortLieferschein) the same document as a delivery note; nothing
// is saved.
bool Zavevoz_Hauptform::zeigeVorschau(bool sofortLieferschein) {
    auto& z = zustand();
    if (!ladeGewaehltenBeleg(true)) return true;
    ZavevozSatz& b = z.GeladeneAuftraege[Programmzustand::Arbeitsbeleg];
    z.AktuellerAusgabemodus = Vorschau;
    if (sofortLieferschein) {
        z.GewaehltesFormular = QStringLiteral("Lieferschein");
        b.art = Lieferschein;
        if (b.lieferort.isEmpty() && b.Lieferpostleitzahl.isEmpty()) {
            b.Lieferfirma = b.firma;
            b.lieferzusatz = b.zusatz;
            b.liefervorname = b.vorname;
            b.liefernachname = b.nachname;
            b.Lieferpostleitzahl = b.postleitzahl;
            b.lieferort = b.ort;
            b.lieferstrasse = b.strasse;
            b.lieferland = b.land;
        }
    } else {
        z.GewaehltesFormular = nummernkreis(b.art).bezeichnung;
    }
    QString nummer = z.GewaehlteZavevozsnummer;
    qint16 modus = z.AktuellerAusgabemodus;
    qint16 kopien = 1;
    GibZavevozAus()(nummernkreis(b.art), nummer, modus, kopien);
    z.GewaehltesFormular.clear();
    // The list is loaded again when the handler ends (Listenwaechter).
    return true;
}

// The tracking and shipping note: only the note changes; cancelling the box changes nothing.
bool Zavevoz_Hauptform::fuegeVersandinfoEin() {
    auto& z = zustand();
    if (!belegGewaehlt()) return false;
    const QString nummer = z.GewaehlteZavevozsnummer;
    if (!ladeGewaehltenBeleg(false)) return true;
    const QString bisher = std::as_const(z.GeladeneAuftraege)[Programmzustand::Arbeitsbeleg].freifeld2;
    const std::optional<QString> antwort =
        dialoge::eingabe(QStringLiteral("Bitte Versandinfo (Link, Trackingnummer) eingeben:"),
                         QStringLiteral("Tracking- und Versandinfo einfügen"), bisher);
    if (!antwort) return true;
    try {
        // Only the note is written, by number; the working document takes it when it still holds this one.
        if (SetzeVersandinfo(nummer, *antwort)) {
            ZavevozSatz& b = z.GeladeneAuftraege[Programmzustand::Arbeitsbeleg];
            if (b.auftragsnummer == nummer) b.freifeld2 = *antwort;
        } else {
            meldeNichtGefunden(nummer);
        }
    } catch (const datenbank::Fehler& f) {
        MeldeDatenbankfehler(f);
    }
    return true;
}

void Zavevoz_Hauptform::auftragsubmenue_Click(int index) {
    static constexpr qint16 ziele[] = {Rechnung, Gutschrift, Lieferschein, Zavevozsbestaetigung, Bestellung};
    if (index < 0 || index >= 5) return;
    auto& z = zustand();
    nimmWahlDerListen();
    if (!belegGewaehlt()) return;
    // The entry converts only what the chosen document's kind allows (an entry left on by another document, a
    // program's trigger).
    const QString nummer = z.GewaehlteZavevozsnummer;
    const QString art = gewaehlteBelegart();
    if (const auto erlaubt = Weiterfuehrungsziele(art); erlaubt && !(*erlaubt)[std::size_t(index)]) {
        dialoge::meldung(QStringLiteral("Der Deduziz %1 (%2) kann nicht in „%3“ weitergeführt werden.")
                             .arg(nummer, art, Belegartname(ziele[index])),
                         dialoge::Knoepfe::OK, dialoge::Symbol::Information, QStringLiteral("Hinweis"));
        return;
    }
    OeffneWeiterfuehrung(nummer, ziele[index]);
}

// ---------------------------------------------------------------- Knöpfe

void Zavevoz_Hauptform::Command4_Click() {
    auto& z = zustand();
    {
        Sanduhr sanduhr;
        switch (z.AktuelleListenansicht) {
            case Zavevozsliste:
                z.KundennummerFuerNeuenBeleg.clear();
                OeffneNeuenBeleg(z.NeueBelegart);
                break;
            case Kundenliste:
                z.GewaehlteKundennummer.clear();
                z.DatensatzBearbeiten = 0;
                OeffneKundenform()();
                break;
            default:
                z.GewaehlteArtikelnummer.clear();
                z.DatensatzBearbeiten = 0;
                z.ArtikelhistorieZeigen = 0;
                OeffneArtikelform()();
                break;
        }
        AktualisiereListe();
    }
    text1_->setFocus();
}

void Zavevoz_Hauptform::Command5_Click() {
    zeigeDokumentansicht(false);
    OeffneNeuenBeleg(Rechnung);
}

void Zavevoz_Hauptform::Command6_Click() {
    zeigeDokumentansicht(false);
    OeffneNeuenBeleg(Angebot);
}

void Zavevoz_Hauptform::Command7_Click() {
    zeigeDokumentansicht(false);
    OeffneNeuenBeleg(Lieferschein);
}

void Zavevoz_Hauptform::Command9_Click() {
    auto& z = zustand();
    nimmWahlDerListen();
    {
        Sanduhr sanduhr;
        switch (z.AktuelleListenansicht) {
            case Zavevozsliste:
                if (!belegGewaehlt(&sanduhr)) break;
                OeffneBelegZumBearbeiten(z.GewaehlteZavevozsnummer);
                AktualisiereListe();
                break;
            case Kundenliste:
                // The customer opens with its number box free, as it always has from this button.
                z.DatensatzBearbeiten = 0;
                OeffneKundenform()();
                if (z.StammdatenGeaendert == 1) AktualisiereListe();
                break;
            default:
                if (gewaehlterZeilentext() == u"0") {
                    OeffneWarengruppenform()();
                } else {
                    z.DatensatzBearbeiten = 1;
                    z.ArtikelhistorieZeigen = 0;
                    OeffneArtikelform()();
                    z.DatensatzBearbeiten = 0;
                }
                AktualisiereListe();
                break;
        }
    }
    text1_->setFocus();
}

void Zavevoz_Hauptform::Command10_MouseUp(Qt::MouseButton) {
    nimmWahlDerListen();
    if (!zustand().GewaehlteZavevozsnummer.isEmpty()) auftragmenue_Click(7);
    frame1_->hide();
    text1_->setFocus();
}

void Zavevoz_Hauptform::Command13_MouseUp(Qt::MouseButton) {
    auftragmenue_Click(4);
}

void Zavevoz_Hauptform::Command14_MouseUp(Qt::MouseButton) {
    auto& z = zustand();
    nimmWahlDerListen();
    frame1_->hide();
    auto nichtsGewaehlt = [] {
        dialoge::meldung(QStringLiteral("Wählen Sie zuerst einen Deduziz oder einen Kunden aus!"),
                         dialoge::Knoepfe::OK, dialoge::Symbol::Information,
                         QStringLiteral("Nichts ausgewählt"));
    };
    if (z.AktuelleListenansicht == Kundenliste) {
        if (z.GewaehlteKundennummer.isEmpty()) return nichtsGewaehlt();
        try {
            LadeKunden(Kundenfilter(), z.GewaehlteKundennummer);
        } catch (const datenbank::Fehler& f) {
            // The customer loaded before is not the selected one: no mail window for it.
            MeldeDatenbankfehler(f);
            return;
        }
        // Deleted by another workstation since the list was shown: told, and no mail window opens for it.
        if (std::as_const(z.GeladeneKunden)[Programmzustand::Arbeitskunde].kundennummer.isEmpty()) {
            MeldeKundeGeloescht(z.GewaehlteKundennummer);
            z.GewaehlteKundennummer.clear();
            text1_->setFocus();
            return;
        }
        z.MailtoLink.clear();
        OeffneMaillink()();
        if (!z.MailtoLink.isEmpty()) OeffneDatei(z.MailtoLink, systemdienste::Oeffnungsziel::Webseite);
    } else if (z.AktuelleListenansicht == Zavevozsliste) {
        if (z.GewaehlteZavevozsnummer.isEmpty()) return nichtsGewaehlt();
        Listenwaechter waechter(*this);
        Sanduhr sanduhr;
        if (ladeGewaehltenBeleg(true)) {
            z.AktuellerAusgabemodus = EmailDialog;
            OeffneDruckform()();
        }
        z.GewaehlteZavevozsnummer.clear();
    }
    z.GewaehlteZavevozsnummer.clear();
    z.GewaehlteKundennummer.clear();
    text1_->setFocus();
}

void Zavevoz_Hauptform::Command36_Click() {
    if (!Verfuegbar(QStringLiteral("Schnellbeleg"), OeffneKasse())) return;
    auto& z = zustand();
    z.GewaehlteZavevozsnummer.clear();
    z.NeueBelegart = Rechnung;
    z.TouchtastenBearbeiten = Falsch;
    OeffneKasse()();
}

// ---------------------------------------------------------------- Barbeleg und Mailprogramm

void Zavevoz_Hauptform::Command22_Click() {
    if (static_cast<QToolButton*>(element(QStringLiteral("Command22")))->text() == u"Barbeleg erstellen") {
        nimmWahlDerListen();
        if (!zustand().GewaehlteZavevozsnummer.isEmpty()) erstelleBarbeleg();
    } else {
        starteMailprogramm();
    }
}

void Zavevoz_Hauptform::Command22_MouseUp(Qt::MouseButton knopf) {
    if (knopf == Qt::RightButton) waehleMailprogramm();
}

void Zavevoz_Hauptform::erstelleBarbeleg() {
    auto& z = zustand();
    Listenwaechter waechter(*this);
    const QString nummer = z.GewaehlteZavevozsnummer;
    // 1./2. Only open invoices and credit notes, with their positions.
    if (!ladeOffeneRechnung(nummer, true)) return;
    const ZavevozSatz geladen = std::as_const(z.GeladeneAuftraege)[Programmzustand::Arbeitsbeleg];
    // 3.
    z.BarbelegBetrag = 0;
    z.BarbelegZavevozsnummer = nummer;
    z.BarbelegReferenz = static_cast<QLabel*>(element(QStringLiteral("Label9")))->text();
    z.BarbelegZahlart = QStringLiteral("Barzahlung");
    z.RechnungArchivieren = Falsch;
    // A total or payment that is a word (another program's) is no amount to take: named here (the refusal
    // never leaves the menu's handler), nothing done.
    double brutto = 0, bezahlt = 0;
    try {
        const QString wessen = QStringLiteral("der Rechnung ") + nummer;
        const QString was = QStringLiteral("es wird nichts kassiert oder archiviert.");
        brutto = ZahlFuer(geladen.bruttobetrag, QStringLiteral("bruttobetrag"), wessen, was);
        bezahlt = ZahlFuer(geladen.abschlag, QStringLiteral("abschlag"), wessen, was);
    } catch (const KeineZahlGespeichert& k) {
        dialoge::meldung(k.text(), dialoge::Knoepfe::OK, dialoge::Symbol::Ausruf,
                         QStringLiteral("Keine Zahl"));
        return;
    }
    if (RundeKaufmaennisch(brutto, 2) != RundeKaufmaennisch(bezahlt, 2)) {
        // 5./6. The receipt. The dialog stores the payment, its history line and (archived) the paid mark on
        // the document and books an archived invoice's stock, in the commit of the receipt: nothing is left
        // to write here. It clears the flag when it loads: a dialog that never opened made no receipt.
        z.BarbelegAbgebrochen = Wahr;
        OeffneBarbeleg()();
        if (z.BarbelegAbgebrochen != Falsch) return;
        Command1_Click();
        return;
    }
    // 4. Fully paid already: no receipt, only the question.
    if (dialoge::meldung(
            QStringLiteral(
                "Diese Rechnung ist bereits vollständig bezahlt. Soll die Rechnung archiviert werden?"),
            dialoge::Knoepfe::JaNein, dialoge::Symbol::Keins,
            QStringLiteral("archivieren?")) != dialoge::Antwort::Ja) {
        Command1_Click();
        return;
    }
    z.RechnungArchivieren = Wahr;
    // 7.-9. The archive mark alone, on the document as it is stored now (the question waited for the user): a
    // document archived, paid or changed meanwhile is told and left as it is. A document paid before keeps
    // its payment kind and date.
    try {
        ArchiviereBezahlteRechnung(nummer, z.BarbelegZahlart, brutto, bezahlt);
    } catch (const Inzwischengeaendert& g) {
        dialoge::meldung(g.text() + QStringLiteral("\n\nDie Rechnung wurde nicht archiviert."),
                         dialoge::Knoepfe::OK, dialoge::Symbol::Information, QStringLiteral("archivieren?"));
    } catch (const datenbank::Fehler& f) {
        MeldeDatenbankfehler(f);
    }
    Command1_Click();
}

void Zavevoz_Hauptform::starteMailprogramm() {
    Sanduhr sanduhr;
    const QString programm =
        LeseEinstellung(AnwendungTovik, AbschnittDeduziz, QStringLiteral("outlook"), QString());
    text1_->setFocus();
    if (programm.isEmpty()) {
        sanduhr.aus();
        waehleMailprogramm();
        return;
    }
    // A program that does not start is forgotten: the next click asks for it again. One the check refuses (a
    // program in the data folder) is told.
    QString grund;
    if (!programmstart::starte(programm, zustand().Datenpfad, &grund)) {
        SchreibeEinstellung(AnwendungTovik, AbschnittDeduziz, QStringLiteral("outlook"), QString());
        if (!grund.isEmpty())
            dialoge::meldung(grund, dialoge::Knoepfe::OK, dialoge::Symbol::Ausruf,
                             QStringLiteral("Mailprogramm"));
    }
}

void Zavevoz_Hauptform::waehleMailprogramm() {
    dialoge::meldung(
        QStringLiteral(
            "Geben Sie im folgenden Dialogfeld den Pfad zur Outlook.exe oder einer anderen Anwendung an!"),
        dialoge::Knoepfe::OK, dialoge::Symbol::Keins, QStringLiteral("Hinweis"));
    dialoge::Dateiwahl wahl;
    wahl.titel = QStringLiteral("Mailprogramm auswählen");
    wahl.ordner = zustand().Datenpfad;
    wahl.eltern = this;
    const QString pfad = dialoge::aktiv().dateiOeffnen(wahl);
    if (!pfad.isEmpty())
        SchreibeEinstellung(AnwendungTovik, AbschnittDeduziz, QStringLiteral("outlook"), pfad);
}
