// The order editor's payment and archive marks: the seven payment buttons, the date dialog inside the
// window, the cash-receipt rule and the cash receipts made from the editor, the cash-book entry of a cash
// payment, and the small buttons of the window (DEP, info link, e-mail log, clearing Freifeld 2).
#include <QCalendarWidget>
#include <QCheckBox>
#include <QGraphicsDropShadowEffect>
#include <QGroupBox>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QUrl>

#include "core/aufzaehlungen.h"
#include "core/datumsfeld.h"
#include "core/einstellungsspeicher.h"
#include "core/fenster.h"
#include "core/module1.h"
#include "core/programmzustand.h"
#include "core/schnelllinks.h"
#include "core/steuerelemente.h"
#include "core/zahlen.h"
#include "datastore/belege.h"
#include "datastore/datenbankdateien.h"
#include "datastore/lager.h"
#include "ordereditor/editorhilfen.h"
#include "ordereditor/statusmarken.h"
#include "ordereditor/zavevoz_zavevozform.h"
#include "platform/datenbank.h"
#include "platform/dialoge.h"
#include "platform/eingabesperre.h"
#include "platform/textdokument.h"

namespace {

bool barbelegePflicht() {
    return zustand().Belegerteilungspflicht != Falsch;
}

bool istRechnungOderGutschrift(qint16 art) {
    return art == Rechnung || art == Gutschrift;
}

const char* const Zahlknoepfe[] = {"Command26", "Command27", "Command28", "Command29",
                                   "Command30", "Command31", "Command32"};

}  // namespace

void Zavevoz_Zavevozform::verbindeZahlung() {
    const std::pair<const char*, void (Zavevoz_Zavevozform::*)()> knoepfe[] = {
        {"Command26", &Zavevoz_Zavevozform::Command26_Click},
        {"Command27", &Zavevoz_Zavevozform::Command27_Click},
        {"Command28", &Zavevoz_Zavevozform::Command28_Click},
        {"Command29", &Zavevoz_Zavevozform::Command29_Click},
        {"Command30", &Zavevoz_Zavevozform::Command30_Click},
        {"Command31", &Zavevoz_Zavevozform::Command31_Click},
        {"Command32", &Zavevoz_Zavevozform::Command32_Click},
        {"Command40", &Zavevoz_Zavevozform::Command40_Click},
        {"Command41", &Zavevoz_Zavevozform::Command41_Click},
        {"cmd_DEP", &Zavevoz_Zavevozform::cmd_DEP_Click},
        {"Command39", &Zavevoz_Zavevozform::Command39_Click},
        {"Command42", &Zavevoz_Zavevozform::Command42_Click},
    };
    for (const auto& [name, handler] : knoepfe)
        connect(el<QAbstractButton>(QString::fromLatin1(name)), &QAbstractButton::clicked, this,
                [this, h = handler] { (this->*h)(); });
    connect(el<QAbstractButton>(QStringLiteral("Command44")), &QAbstractButton::clicked, this,
            [this] { Command44_Click(); });

    // A day clicked moves on to "Ok"; a double click (or Enter) confirms it.
    auto* kalender = el<QCalendarWidget>(QStringLiteral("MonthView1"));
    connect(kalender, &QCalendarWidget::clicked, this,
            [this] { el<QPushButton>(QStringLiteral("Command41"))->setFocus(); });
    connect(kalender, &QCalendarWidget::activated, this, [this] {
        if (datumsdialogWartet_) zustand().DatumsdialogAntwort = 2;
    });
    // The heading is the payment kind that will be recorded; the user may write another one.
    QLineEdit* text50 = text(QStringLiteral("Text50"));
    text50->setReadOnly(false);
    text50->setPlaceholderText(QStringLiteral("ohne Zahlart"));
    // A small dialog over the tab: framed, lifted off the controls below it, German calendar.
    auto* frame5 = el<QGroupBox>(QStringLiteral("Frame5"));
    frame5->setTitle(QStringLiteral("Zahlungsdatum"));
    frame5->setAutoFillBackground(true);
    frame5->setStyleSheet(
        QStringLiteral("QGroupBox#Frame5 { background: palette(window); border: 1px solid #8ea3bb; "
                       "border-radius: 4px; margin-top: 0px; padding-top: 26px; }"
                       "QGroupBox#Frame5::title { subcontrol-origin: padding; subcontrol-position: top left; "
                       "left: 10px; top: 6px; font-weight: bold; color: #2c3e57; }"));
    auto* schatten = new QGraphicsDropShadowEffect(frame5);
    schatten->setBlurRadius(18);
    schatten->setOffset(2, 3);
    schatten->setColor(QColor(0, 0, 0, 90));
    frame5->setGraphicsEffect(schatten);
}

// ------------------------------------------------------------------------------------------ date dialog

bool Zavevoz_Zavevozform::DatumFuerAbrechnung() {
    auto& z = zustand();
    QPointer<Zavevoz_Zavevozform> selbst(this);
    // Saving and cancelling wait; so do the payment buttons and the paid box, so no second wait starts
    // inside this one.
    std::vector<std::pair<QPointer<QWidget>, bool>> gesperrt;
    for (const char* name : {"Command1", "Command3", "Check1", "Command26", "Command27", "Command28",
                             "Command29", "Command30", "Command31", "Command32"}) {
        QWidget* w = element(QString::fromLatin1(name));
        gesperrt.emplace_back(w, w->isEnabled());
        w->setEnabled(false);
    }
    auto* kalender = el<QCalendarWidget>(QStringLiteral("MonthView1"));
    kalender->setSelectedDate(DatumZeit::heute().datum());
    auto* frame5 = el<QGroupBox>(QStringLiteral("Frame5"));
    QWidget* rahmen = frame5->parentWidget();
    const QSize groesse = frame5->sizeHint().expandedTo(QSize(320, 300));
    frame5->setGeometry(QRect(QPoint(std::max(0, rahmen->width() - groesse.width() - 24),
                                     std::max(0, (rahmen->height() - groesse.height()) / 2)),
                              groesse));
    frame5->show();
    frame5->raise();
    kalender->setFocus();

    datumsdialogWartet_ = true;
    z.DatumsdialogAntwort = 0;
    {
        // The window waits for the dialog: only the dialog takes the user's input meanwhile. The window
        // closed by the program ends the wait too (as cancelled).
        const eingabesperre::Durchlass dialog(frame5);
        eingabesperre::warteBis(
            [&z, &selbst] { return z.DatumsdialogAntwort != 0 || !selbst || !selbst->isVisible(); });
    }
    const bool bestaetigt = z.DatumsdialogAntwort == 2;
    if (!selbst) return false;
    datumsdialogWartet_ = false;
    frame5->hide();
    for (const auto& [w, an] : gesperrt)
        if (w) w->setEnabled(an);
    return bestaetigt;
}

void Zavevoz_Zavevozform::Command41_Click() {
    zustand().DatumsdialogAntwort = 2;
}

void Zavevoz_Zavevozform::Command40_Click() {
    zustand().DatumsdialogAntwort = 1;
}

// ------------------------------------------------------------------------------------------ marks

bool Zavevoz_Zavevozform::speichereWieKlick() {
    // As a click on "Speichern", also while an entry keeps the button disabled.
    emit el<QPushButton>(QStringLiteral("Command1"))->clicked(false);
    return schliesst_;
}

void Zavevoz_Zavevozform::haengeHistorieAn(const QString& zeile) {
    htmltext::Reichtextfeld* historie = textbox(QStringLiteral("RichTextBox2"));
    setzeFeldtext(historie, MitHistorienzeile(feldtext(historie), zeile));
    zustand().BelegGeaendert = 1;
}

bool Zavevoz_Zavevozform::setzeBezahltmarke(const QString& historienzeile) {
    {
        const QSignalBlocker sperre(check(QStringLiteral("Check1")));
        check(QStringLiteral("Check1"))->setChecked(true);
    }
    Datumsfeld* dt4 = datum(QStringLiteral("DTPicker4"));
    setzeDatum(dt4, DatumZeit::aus(el<QCalendarWidget>(QStringLiteral("MonthView1"))->selectedDate()));
    dt4->show();
    combo(QStringLiteral("Combo6"))->setzeText(text(QStringLiteral("Text50"))->text());
    haengeHistorieAn(historienzeile);
    return speichereWieKlick();
}

void Zavevoz_Zavevozform::setzeZahlknoepfe(bool an) {
    const bool alle = istRechnungOderGutschrift(arbeitsbeleg().art);
    for (const char* name : Zahlknoepfe) {
        const bool knopf30 = qstrcmp(name, "Command30") == 0;
        element(QString::fromLatin1(name))->setEnabled(an && (alle || knopf30));
    }
}

QString Zavevoz_Zavevozform::gespeicherteNummer() const {
    // The document opened for editing, or the one an output action or a save of this editing has stored;
    // "" for a copy, conversion, merge or new document not stored yet.
    return eigeneNummer_;
}

// ------------------------------------------------------------------------------------------ cash receipts

bool Zavevoz_Zavevozform::pruefeBarbelegpflicht(const QString& zahlart, bool nullVerweigern,
                                                bool barbelegAnbieten) {
    const QString nummer = gespeicherteNummer();
    GespeicherteBetraege gespeichert;
    try {
        gespeichert = LeseGespeicherteBetraege(nummer);
    } catch (const datenbank::Fehler& f) {
        MeldeDatenbankfehler(f);
        return false;
    } catch (const KeineZahlGespeichert& k) {
        meldeKeineZahl(k, QStringLiteral("Nicht möglich!"));
        return false;
    }
    const double imFenster = GespeichertesBrutto(arbeitsbeleg().art, summen_.brutto);
    const Barbelegpruefung p = PruefeBarbelege(gespeichert, imFenster, nullVerweigern);
    if (p == Barbelegpruefung::Erlaubt) return true;
    if (p == Barbelegpruefung::Offen && barbelegAnbieten) {
        stelleBarbelegAus(zahlart, nummer);
        return false;
    }
    dialoge::Meldung m;
    m.text = Barbelegmeldung(p);
    m.titel = QStringLiteral("Nicht möglich!");
    m.symbol = dialoge::Symbol::Information;
    m.eltern = this;
    dialoge::aktiv().meldung(m);
    return false;
}

void Zavevoz_Zavevozform::stelleBarbelegAus(const QString& zahlart, const QString& nummer) {
    auto& z = zustand();
    // The dialog loads the stored document (and, when it archives it, its stored positions) into the working
    // records; the editor keeps its own and takes only the payment over.
    const ZavevozSatz beleg = arbeitsbeleg();
    const Positionsliste positionen = z.Positionen;
    const qint32 anzahlPositionen = z.AnzahlPositionen;
    const QString name =
        beleg.firma.isEmpty() ? (beleg.vorname + u' ' + beleg.nachname).trimmed() : beleg.firma;
    z.GewaehlteZavevozsnummer = nummer;
    z.BarbelegZavevozsnummer = nummer;
    z.BarbelegZahlart = zahlart;
    z.BarbelegReferenz = Belegartname(beleg.art) + u' ' + nummer + (name.isEmpty() ? QString() : u' ' + name);
    z.BarbelegBetrag = 0;
    z.RechnungArchivieren = Falsch;
    // A dialog that never opens makes no receipt. The receipt stores the payment and, for an invoice paid in
    // full and archived, the archive mark and the final stock booking of its stored positions in one commit,
    // as from the main window: no later step of this window can leave the invoice archived and unbooked.
    z.BarbelegAbgebrochen = Wahr;
    OeffneBarbeleg()();
    arbeitsbeleg() = beleg;
    z.Positionen = positionen;
    z.AnzahlPositionen = anzahlPositionen;
    if (z.BarbelegAbgebrochen != Falsch) return;
    // The payments as stored with the receipt, read back: not from the shared working slot, which the dialog
    // and the windows it opened may have loaded anew.
    // (The receipt refused a payment stored as a word: what was paid is a number here.)
    GespeicherteZahl abschlag =
        Verrechnet([&](double bezahlt) { return bezahlt + z.BarbelegBetrag; }, beleg.abschlag);
    try {
        const GespeicherteBetraege gespeichert = LeseGespeicherteBetraege(nummer);
        if (gespeichert.vorhanden) abschlag = gespeichert.abschlag;
        // What the receipt stored counts as loaded: the editor's save keeps it and writes it no second time.
        if (const std::optional<ZavevozSatz> zeile = LiesZavevoz(nummer); zeile && ladestand_) {
            ZavevozSatz& g = ladestand_->gespeichert;
            g.abschlag = zeile->abschlag;
            g.beleghistory = zeile->beleghistory;
            g.aktiv = zeile->aktiv;
            g.zahlart = zeile->zahlart;
            g.zahldatum = zeile->zahldatum;
            g.geaendert = zeile->geaendert;
        }
    } catch (const datenbank::Fehler& f) {
        MeldeDatenbankfehler(f);
    } catch (const KeineZahlGespeichert&) {
        // Stored as a word meanwhile: the window keeps what it reckoned.
    }

    // The dialog stored the receipt on the document already (with the receipt, whatever becomes of this
    // editing); the window takes it over, with the receipt's time: what follows is of the receipt's day.
    const Handlung handlung(z.LetzteBarbelegzeit);
    const QString zeile = BarbelegZeile(DatumZeit::jetzt(), z.BarbelegZahlart, z.BarbelegBetrag,
                                        z.LetzteBarbelegnummer, z.BarbelegReferenz);
    arbeitsbeleg().abschlag = abschlag;
    text(QStringLiteral("Text49"))->setText(abschlag.alsText());
    haengeHistorieAn(zeile);
    if (ladestand_) {
        const ZavevozSatz fenster = fensterkopf();
        ladestand_->fenster.abschlag = fenster.abschlag;
        ladestand_->fenster.beleghistory = fenster.beleghistory;
    }
    const bool archiviert = z.RechnungArchivieren != Falsch;
    schonGespeichert_ =
        QStringLiteral("Bereits vorher gespeichert ist der Barbeleg Nr. %1 über € %2: ")
            .arg(z.LetzteBarbelegnummer, FormatZahl(z.BarbelegBetrag, u"#,##0.00")) +
        (archiviert
             ? QStringLiteral("der Deduziz %1 ist damit bezahlt und archiviert").arg(nummer) +
                   (BuchtBelegLager(beleg.art)
                        ? QStringLiteral(", die endgültige Lagerbuchung seiner Positionen ist durchgeführt.")
                        : QStringLiteral("."))
             : QStringLiteral("die Zahlung ist beim Deduziz %1 vermerkt.").arg(nummer));
    if (!archiviert) return;

    // Fully paid and archived with the receipt (its positions booked in the same commit): the window shows it
    // paid today with the receipt's kind, and its save stores the rest of the window.
    text(QStringLiteral("Text50"))->setText(z.BarbelegZahlart);
    el<QCalendarWidget>(QStringLiteral("MonthView1"))->setSelectedDate(DatumZeit::heute().datum());
    endgueltigeLagerbuchung_ = true;
    const QString kind = z.BarbelegZahlart;
    setzeBezahltmarke(kind == u"Barzahlung" ? KomplettBezahltZeile(heute(), kind)
                                            : BezahltZeile(heute(), kind));
}

// ------------------------------------------------------------------------------------------ buttons

void Zavevoz_Zavevozform::Command26_Click() {
    // One action: the history line, the paid date and the save's rows carry one reading of the clock.
    const Handlung handlung;
    text(QStringLiteral("Text50"))->setText(QStringLiteral("PayPal"));
    if (DatumFuerAbrechnung())
        setzeBezahltmarke(BezahltZeile(heute(), text(QStringLiteral("Text50"))->text()));
}

void Zavevoz_Zavevozform::Command27_Click() {
    const Handlung handlung;
    text(QStringLiteral("Text50"))->setText(QStringLiteral("Banküberweisung"));
    if (DatumFuerAbrechnung())
        setzeBezahltmarke(BezahltZeile(heute(), text(QStringLiteral("Text50"))->text()));
}

void Zavevoz_Zavevozform::Command28_Click() {
    const Handlung handlung;
    text(QStringLiteral("Text50"))->setText(QStringLiteral("Nachnahme"));
    if (DatumFuerAbrechnung())
        setzeBezahltmarke(BezahltZeile(heute(), text(QStringLiteral("Text50"))->text()));
}

void Zavevoz_Zavevozform::Command29_Click() {
    const Handlung handlung;
    const QString barzahlung = QStringLiteral("Barzahlung");
    const bool pflicht = barbelegePflicht();
    // With receipts obliged, the cash is taken with its receipt (which also enters the cash book).
    if (pflicht && !pruefeBarbelegpflicht(barzahlung, true, true)) return;
    text(QStringLiteral("Text50"))->setText(barzahlung);
    if (!DatumFuerAbrechnung()) return;
    // Without receipts the cash book receives the payment with the document stored as paid: the save that
    // stores the paid mark (this one, or the next when a check stops it) writes both in one commit, with the
    // gross amount it stores.
    if (!pflicht && LeseEinstellung(AnwendungZavevoz, AbschnittDeduziz, QStringLiteral("KassenbuchAktiv"),
                                    QString()) == u"1")
        kassenbuchBeimSpeichern_ = true;
    setzeBezahltmarke(KomplettBezahltZeile(heute(), text(QStringLiteral("Text50"))->text()));
}

void Zavevoz_Zavevozform::Command30_Click() {
    const Handlung handlung;
    if (istRechnungOderGutschrift(arbeitsbeleg().art)) {
        if (barbelegePflicht() && !pruefeBarbelegpflicht(QString(), false, false)) return;
        // Paid with the document's payment kind (the heading can be changed) on the date picked.
        text(QStringLiteral("Text50"))->setText(combo(QStringLiteral("Combo6"))->text());
        if (DatumFuerAbrechnung())
            setzeBezahltmarke(BezahltZeile(heute(), text(QStringLiteral("Text50"))->text()));
        return;
    }
    text(QStringLiteral("Text50"))->clear();
    if (DatumFuerAbrechnung()) setzeBezahltmarke(ArchiviertZeile(heute()));
}

void Zavevoz_Zavevozform::kartenzahlung(const QString& zahlart) {
    const Handlung handlung;
    // With receipts obliged, the card payment is taken with its receipt; without, it is only recorded.
    if (barbelegePflicht() && !pruefeBarbelegpflicht(zahlart, true, true)) return;
    text(QStringLiteral("Text50"))->setText(zahlart);
    if (DatumFuerAbrechnung())
        setzeBezahltmarke(BezahltZeile(heute(), text(QStringLiteral("Text50"))->text()));
}

void Zavevoz_Zavevozform::Command31_Click() {
    kartenzahlung(QStringLiteral("EC-Karte"));
}

void Zavevoz_Zavevozform::Command32_Click() {
    kartenzahlung(QStringLiteral("Kreditkarte"));
}

void Zavevoz_Zavevozform::cmd_DEP_Click() {
    dialoge::Meldung m;
    m.text = QStringLiteral("Hier kommt der Auszug aus dem Datenerfassungsprotokoll (DEP).");
    m.eltern = this;
    dialoge::aktiv().meldung(m);
}

void Zavevoz_Zavevozform::Command39_Click() {
    const QString link = zustand().IndividuelleLinks[5];
    if (link.isEmpty()) {
        dialoge::Meldung m;
        m.text = QStringLiteral("Definieren Sie URL und Button-Icon in den Grundeinstellungen!") + CrLf +
                 QStringLiteral(
                     "Hier können Sie z.B. eine Internetseite oder ein PDF-, Word- oder Excel "
                     "Dokument mit Ihren Versandtarifen öffnen lassen.");
        m.titel = QStringLiteral("Noch kein Link definiert");
        m.symbol = dialoge::Symbol::Information;
        m.eltern = this;
        dialoge::aktiv().meldung(m);
        return;
    }
    QWidget* command9 = element(QStringLiteral("Command9"));
    const bool vorher = command9->isEnabled();
    command9->setEnabled(false);
    // A web page ("www.post.at/tarife" is one) or a document with the shipping rates, never a program: what
    // the basic settings let this quick link hold.
    OeffneDatei(SchnelllinkAdresse(link), SchnelllinkZiele(5));
    command9->setEnabled(vorher);
}

void Zavevoz_Zavevozform::Command42_Click() {
    auto& z = zustand();
    z.EmaillogZavevozsnummer = text(QStringLiteral("Text15"))->text();
    z.EmaillogKundennummer.clear();
    z.EmaillogSuchtext.clear();
    OeffneEmaillog()();
}

void Zavevoz_Zavevozform::Command44_Click() {
    text(QStringLiteral("Text14"))->setText(QStringLiteral(" "));
}
