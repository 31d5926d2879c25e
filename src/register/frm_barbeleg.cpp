#include "register/frm_barbeleg.h"

#include <QApplication>
#include <QCheckBox>
#include <QDateTime>
#include <QEvent>
#include <QFocusEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScopeGuard>

#include "core/aufzaehlungen.h"
#include "core/einstellungsspeicher.h"
#include "core/fenster.h"
#include "core/module1.h"
#include "core/programmzustand.h"
#include "core/steuerelemente.h"
#include "core/twips.h"
#include "core/wertgrenzen.h"
#include "core/zahlen.h"
#include "core/zahlenfeld.h"
#include "datastore/aktion.h"
#include "datastore/belege.h"
#include "datastore/datenbankdateien.h"
#include "datastore/lager.h"
#include "datastore/satzzugriff.h"
#include "platform/datenbank.h"
#include "platform/dialoge.h"
#include "register/barbeleg.h"
#include "register/barbelegdruck.h"
#include "register/belegprotokoll.h"
#include "register/efsta.h"
#include "register/registerhilfen.h"

namespace {

// The issuing buttons in their normal place; the zero layout widens the main button over all four.
constexpr int KnopfOben = 4440, KnopfHoehe = 1215, KnopfBreite = 2295;
constexpr int Fensterbreite = 11520, Fensterhoehe = 6540;

QString einstellung(const QString& schluessel, const QString& vorgabe = {}) {
    return LeseEinstellung(AnwendungZavevoz, AbschnittDeduziz, schluessel, vorgabe);
}

QString mitTausendern(double wert) {
    return FormatZahl(wert, u"#,##0.00");
}

// A label left of its input; a caption longer than the column wraps onto a second line.
QLabel* beschriftung(const QString& text, QWidget* eltern, const QRect& lage, QWidget* buddy) {
    auto* l = new QLabel(text, eltern);
    l->setGeometry(lage);
    l->setWordWrap(true);
    l->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    l->setBuddy(buddy);
    return l;
}

frm_Barbeleg*& gemeinsam() {
    static frm_Barbeleg* fenster = nullptr;
    return fenster;
}

}  // namespace

frm_Barbeleg* frm_Barbeleg::instanz() {
    if (!gemeinsam()) gemeinsam() = new frm_Barbeleg();
    return gemeinsam();
}

void frm_Barbeleg::entlade() {
    delete gemeinsam();
    gemeinsam() = nullptr;
}

void frm_Barbeleg::ZeigeBarbeleg() {
    instanz()->exec();
    entlade();
}

frm_Barbeleg::frm_Barbeleg(QWidget* eltern) : QDialog(eltern) {
    setObjectName(QStringLiteral("frm_Barbeleg"));
    setModal(true);
    setFixedSize(TwipsZuPixel(Fensterbreite), TwipsZuPixel(Fensterhoehe));

    ueberschrift_ = new QLabel(QStringLiteral("Barbeleg erstellen"), this);
    ueberschrift_->setObjectName(QStringLiteral("Label1"));
    QFont gross = ueberschrift_->font();
    gross.setPointSizeF(14);
    gross.setBold(true);
    ueberschrift_->setFont(gross);
    ueberschrift_->setGeometry(kasse::rechteck(120, 120, 11100, 420));

    txtBelegnummer_ = new QLineEdit(this);
    txtBelegnummer_->setObjectName(QStringLiteral("txt_Belegnummer"));
    txtBelegnummer_->setReadOnly(true);
    txtBelegnummer_->setGeometry(kasse::rechteck(1800, 660, 4695, 360));
    beschriftung(QStringLiteral("Bareingang zu Deduziz:"), this, kasse::rechteck(120, 600, 1650, 480),
                 txtBelegnummer_);

    lblBarbeleginfo_ = new Kurzzeile(this);  // a long reference (firm and names) ends in "…"
    lblBarbeleginfo_->setObjectName(QStringLiteral("lbl_barbeleginfo"));
    lblBarbeleginfo_->setGeometry(kasse::rechteck(1800, 1080, 9495, 300));
    lblBarbeleginfo_->setTextFormat(Qt::PlainText);

    textboxBetrag_ = new QLineEdit(this);
    textboxBetrag_->setObjectName(QStringLiteral("Textbox_betrag"));
    // Whole cents of the sign of what is open, at most that (PruefeBetrag names what it refuses).
    SetzeZahlbereich(textboxBetrag_, Betragsbereich(-HoechsterBetrag));
    QFont betragsschrift = textboxBetrag_->font();
    betragsschrift.setPointSizeF(13);
    betragsschrift.setBold(true);
    textboxBetrag_->setFont(betragsschrift);
    textboxBetrag_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    textboxBetrag_->setGeometry(kasse::rechteck(1800, 1470, KnopfBreite, 450));
    textboxBetrag_->installEventFilter(this);
    beschriftung(QStringLiteral("Betrag / Zahlart:"), this, kasse::rechteck(120, 1455, 1650, 480),
                 textboxBetrag_);

    comboboxZahlart_ = new Kombinationsfeld(this);
    comboboxZahlart_->setObjectName(QStringLiteral("Combobox_Zahlart"));
    comboboxZahlart_->addItems(BarbelegZahlarten());
    comboboxZahlart_->setzeNurAuswahl(true);  // kinds are chosen from the list, never typed
    comboboxZahlart_->setAccessibleName(QStringLiteral("Zahlart"));
    comboboxZahlart_->setGeometry(kasse::rechteck(4200, 1500, KnopfBreite, 390));
    connect(comboboxZahlart_, &Kombinationsfeld::geklickt, this, [this] { Zahlart_Click(); });

    txtReferenz_ = new QLineEdit(this);
    txtReferenz_->setObjectName(QStringLiteral("txt_referenz"));
    txtReferenz_->setGeometry(kasse::rechteck(1800, 2100, 9495, 360));
    beschriftung(QStringLiteral("Referenz / Bemerkung:"), this, kasse::rechteck(120, 2040, 1650, 480),
                 txtReferenz_);

    comboboxDruckername_ = new Kombinationsfeld(this);
    comboboxDruckername_->setObjectName(QStringLiteral("Combobox_druckername"));
    comboboxDruckername_->setGeometry(kasse::rechteck(1800, 2640, 4695, 360));
    beschriftung(QStringLiteral("Belegdrucker:"), this, kasse::rechteck(120, 2580, 1650, 480),
                 comboboxDruckername_);

    checkboxA4_ = new QCheckBox(QStringLiteral("A4-Beleg"), this);
    checkboxA4_->setObjectName(QStringLiteral("checkbox_a4"));
    checkboxA4_->setGeometry(kasse::rechteck(6720, 2670, 1500, 300));

    comboBelegkopie_ = new Kombinationsfeld(this);
    comboBelegkopie_->setObjectName(QStringLiteral("Combo_Belegkopie"));
    SetzeZahlbereich(comboBelegkopie_, Ganzzahlbereich(1, 10));
    comboBelegkopie_->setAccessibleName(QStringLiteral("Belegkopien"));
    comboBelegkopie_->addItems({"1", "2", "3", "4", "5"});
    comboBelegkopie_->setGeometry(kasse::rechteck(10080, 2640, 1215, 360));
    beschriftung(QStringLiteral("Belegkopien:"), this, kasse::rechteck(8760, 2580, 1290, 480),
                 comboBelegkopie_);

    lblOffen_ = new QLabel(this);
    lblOffen_->setObjectName(QStringLiteral("lbl_offen"));
    lblOffen_->setGeometry(kasse::rechteck(1800, 3240, 9495, 900));
    lblOffen_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    lblOffen_->setTextFormat(Qt::PlainText);
    QFont offenSchrift = lblOffen_->font();
    offenSchrift.setPointSizeF(18);
    offenSchrift.setBold(true);
    lblOffen_->setFont(offenSchrift);
    lblOffen_->setStyleSheet(QStringLiteral(
        "QLabel { background: #f3f7fc; border: 1px solid #b9c9dd; border-radius: 4px; padding: 0 12px; }"));

    auto knopf = [this](const char* name, const QString& text, int links) {
        auto* k = new QPushButton(text, this);
        k->setObjectName(QString::fromLatin1(name));
        k->setAutoDefault(false);
        QFont f = k->font();
        f.setPointSizeF(12);
        f.setBold(true);
        k->setFont(f);
        k->setGeometry(kasse::rechteck(links, KnopfOben, KnopfBreite, KnopfHoehe));
        return k;
    };
    cmdBarbelegerstellen_ = knopf("cmd_Barbelegerstellen", QStringLiteral("Barzahlung"), 1800);
    cmdEC_ = knopf("cmd_EC", QStringLiteral("EC-Karte"), 4200);
    cmdKredit_ = knopf("cmd_kredit", QStringLiteral("Kreditkarte"), 6600);
    cmdPayPal_ = knopf("cmd_PayPal", QStringLiteral("PayPal"), 9000);
    connect(cmdBarbelegerstellen_, &QPushButton::clicked, this,
            [this] { ErstelleBarBelegNachZahlungsart(zahlartDesHauptknopfs()); });
    connect(cmdEC_, &QPushButton::clicked, this, [this] { Knopf_Click(QStringLiteral("EC-Karte")); });
    connect(cmdKredit_, &QPushButton::clicked, this, [this] { Knopf_Click(QStringLiteral("Kreditkarte")); });
    connect(cmdPayPal_, &QPushButton::clicked, this, [this] { Knopf_Click(QStringLiteral("PayPal")); });

    cmdAbbrechen_ = new QPushButton(QStringLiteral("&Vorgang abbrechen"), this);
    cmdAbbrechen_->setObjectName(QStringLiteral("cmd_abbrechen"));
    cmdAbbrechen_->setAutoDefault(false);
    cmdAbbrechen_->setGeometry(kasse::rechteck(8760, 5850, 2535, 480));
    connect(cmdAbbrechen_, &QPushButton::clicked, this, [this] { reject(); });

    setTabOrder(textboxBetrag_, comboboxZahlart_);
    setTabOrder(comboboxZahlart_, txtReferenz_);
    setTabOrder(txtReferenz_, cmdBarbelegerstellen_);
}

int frm_Barbeleg::exec() {
    if (!Form_Load()) {
        zustand().BarbelegAbgebrochen = Wahr;
        return Rejected;
    }
    return QDialog::exec();
}

void frm_Barbeleg::reject() {
    if (ausgabeLaeuft_ || ausgegeben_) return;
    zustand().BarbelegAbgebrochen = Wahr;
    QDialog::reject();
}

bool frm_Barbeleg::Form_Load() {
    Programmzustand& z = zustand();
    ausgabeLaeuft_ = false;
    ausgegeben_ = false;
    try {
        if (z.GewaehlteZavevozsnummer.isEmpty()) {
            z.GeladeneAuftraege[Programmzustand::Arbeitsbeleg] = ZavevozSatz{};
        } else {
            LadeAuftraege(Belegfilter{}, z.GewaehlteZavevozsnummer);
        }
    } catch (const datenbank::Fehler& f) {
        MeldeDatenbankfehler(f);
        return false;
    }
    const ZavevozSatz& beleg = std::as_const(z.GeladeneAuftraege)[Programmzustand::Arbeitsbeleg];
    nummer_ = beleg.auftragsnummer;
    art_ = beleg.art;
    aktiv_ = beleg.aktiv;
    // The receipt takes the document's amounts: a word another program stored there is named, no receipt.
    barbeleg::Belegstand stand;
    try {
        stand = barbeleg::BelegstandAus(beleg);
    } catch (const KeineZahlGespeichert& k) {
        dialoge::meldung(k.text(), dialoge::Knoepfe::OK, dialoge::Symbol::Ausruf,
                         QStringLiteral("Barbeleg nicht erstellt"));
        return false;
    }
    // A document paid meanwhile (another workstation, another road) takes no receipt: told as such, never as
    // a box of 0,00 that the receipt refuses.
    if (!beleg.auftragsnummer.isEmpty() && z.BarbelegReferenz != barbeleg::Nullbelegreferenz)
        if (const QString bezahlt = barbeleg::BereitsBezahlt(beleg.auftragsnummer, stand);
            !bezahlt.isEmpty()) {
            dialoge::meldung(bezahlt + QStringLiteral("\n\nEs wurde kein Barbeleg erstellt."),
                             dialoge::Knoepfe::OK, dialoge::Symbol::Information,
                             QStringLiteral("Barbeleg nicht erstellt"));
            return false;
        }
    // The document's amount to the cent, as it is printed.
    brutto_ = RundeKaufmaennisch(stand.bruttobetrag, 2);
    abschlag_ = stand.abschlag;
    offen_ = brutto_ - abschlag_;
    z.BarbelegBetrag = offen_;
    z.BarbelegAbgebrochen = Falsch;

    lblBarbeleginfo_->setText(z.BarbelegReferenz);
    setzeBetragsfeld();
    txtBelegnummer_->setText(z.BarbelegZavevozsnummer);
    // The main button names the kind it issues: the kind handed over when it is one of the list ("EC-Karte"
    // for a card payment of the order editor), else "Barzahlung"; in the zero layout the kind handed over.
    nulllayout_ = z.BarbelegReferenz == barbeleg::Nullbelegreferenz;
    zahlartBeimLaden_ = z.BarbelegZahlart;
    const QString zahlart = nulllayout_ || BarbelegZahlarten().contains(z.BarbelegZahlart)
                                ? z.BarbelegZahlart
                                : QStringLiteral("Barzahlung");
    comboboxZahlart_->setzeText(zahlart);
    txtReferenz_->clear();

    comboboxDruckername_->clear();
    comboboxDruckername_->addItems(dialoge::aktiv().drucker());
    comboboxDruckername_->setzeText(einstellung(QStringLiteral("Belegdrucker")));
    QString a4 = einstellung(QStringLiteral("BelegdruckerIstA4"));
    if (a4.isEmpty()) a4 = QStringLiteral("0");
    checkboxA4_->setChecked(a4 == QLatin1String("1"));
    comboBelegkopie_->setzeText(ZahlAlsText(Barbelegkopienzahl()));
    druckwahlGeladen_ = druckwahl();

    if (nulllayout_) {
        cmdBarbelegerstellen_->setText(QStringLiteral("Nullbeleg"));
        cmdBarbelegerstellen_->setGeometry(kasse::rechteck(1800, KnopfOben, 9495, KnopfHoehe));
    } else {
        cmdBarbelegerstellen_->setText(zahlart);
        cmdBarbelegerstellen_->setGeometry(kasse::rechteck(1800, KnopfOben, KnopfBreite, KnopfHoehe));
    }
    zeigeOffenenBetrag();
    cmdEC_->setVisible(!nulllayout_);
    cmdKredit_->setVisible(!nulllayout_);
    cmdPayPal_->setVisible(!nulllayout_);
    comboboxZahlart_->setVisible(!nulllayout_);
    textboxBetrag_->setEnabled(!nulllayout_);
    setzeKnoepfe(true);
    cmdAbbrechen_->setEnabled(true);
    return true;
}

void frm_Barbeleg::zeigeOffenenBetrag() {
    setWindowTitle(QStringLiteral("Tovik Deduziz Bareingang zu Beleg ") + zustand().BarbelegZavevozsnummer +
                   QStringLiteral(" (") + mitTausendern(offen_) + u')');
    if (nulllayout_)
        lblOffen_->setText(QStringLiteral("Nullbeleg / Monatsbeleg / Jahresbeleg"));
    else
        lblOffen_->setText((offen_ < 0 ? QStringLiteral("Auszuzahlen:  € ") : QStringLiteral("Offen:  € ")) +
                           mitTausendern(offen_));
}

void frm_Barbeleg::meldeAenderung(const QString& aenderung) {
    dialoge::meldung(aenderung + QStringLiteral("\n\nEs wurde kein Barbeleg erstellt."), dialoge::Knoepfe::OK,
                     dialoge::Symbol::Information, QStringLiteral("Barbeleg nicht erstellt"));
    std::optional<barbeleg::Belegstand> jetzt;
    try {
        jetzt = barbeleg::GespeicherterBelegstand(nummer_);
    } catch (const datenbank::Fehler&) {
        // Read again at the next opening.
    }
    Programmzustand& z = zustand();
    const double offen = jetzt ? RundeKaufmaennisch(jetzt->bruttobetrag, 2) - jetzt->abschlag : 0;
    if (!jetzt || jetzt->aktiv != 0 || RundeKaufmaennisch(offen, 2) == 0) {
        // Nothing left to take a payment for.
        ausgabeLaeuft_ = false;
        reject();
        return;
    }
    // The dialog goes on with the document as it is stored now.
    art_ = jetzt->art;
    aktiv_ = jetzt->aktiv;
    brutto_ = RundeKaufmaennisch(jetzt->bruttobetrag, 2);
    abschlag_ = jetzt->abschlag;
    offen_ = brutto_ - abschlag_;
    z.BarbelegBetrag = offen_;
    if (ZavevozSatz& beleg = z.GeladeneAuftraege[Programmzustand::Arbeitsbeleg];
        beleg.auftragsnummer == nummer_) {
        beleg.abschlag = abschlag_;
        beleg.bruttobetrag = jetzt->bruttobetrag;
        beleg.aktiv = aktiv_;
    }
    setzeBetragsfeld();
    zeigeOffenenBetrag();
}

void frm_Barbeleg::setzeBetragsfeld() {
    textboxBetrag_->setText(barbeleg::BetragImFeld(offen_));
}

void frm_Barbeleg::fokussiereBetrag() {
    if (!textboxBetrag_->isEnabled()) return;
    textboxBetrag_->setFocus(Qt::OtherFocusReason);
    textboxBetrag_->selectAll();
}

void frm_Barbeleg::showEvent(QShowEvent* ereignis) {
    QDialog::showEvent(ereignis);
    fokussiereBetrag();
}

void frm_Barbeleg::changeEvent(QEvent* ereignis) {
    QDialog::changeEvent(ereignis);
    if (ereignis->type() == QEvent::ActivationChange && isActiveWindow() && !ausgabeLaeuft_)
        fokussiereBetrag();
}

bool frm_Barbeleg::eventFilter(QObject* objekt, QEvent* ereignis) {
    if (objekt == textboxBetrag_ && ereignis->type() == QEvent::FocusOut && !ausgabeLaeuft_ && isVisible()) {
        const auto grund = static_cast<QFocusEvent*>(ereignis)->reason();
        const QWidget* neu = QApplication::focusWidget();
        // Another window taking the focus is no leaving of the box; the buttons check the amount themselves.
        const bool zuKnopf = neu == cmdBarbelegerstellen_ || neu == cmdEC_ || neu == cmdKredit_ ||
                             neu == cmdPayPal_ || neu == cmdAbbrechen_;
        if (grund != Qt::ActiveWindowFocusReason && grund != Qt::PopupFocusReason && !zuKnopf)
            PruefeBetragsfeld();
    }
    return QDialog::eventFilter(objekt, ereignis);
}

bool frm_Barbeleg::PruefeBetragsfeld() {
    if (pruefungLaeuft_) return true;
    pruefungLaeuft_ = true;
    const auto ende = qScopeGuard([this] { pruefungLaeuft_ = false; });
    const barbeleg::Betragspruefung p = barbeleg::PruefeBetrag(textboxBetrag_->text(), offen_, nulllayout_);
    if (p.fehler == barbeleg::Betragsfehler::Keiner) {
        textboxBetrag_->setText(p.text);
        return true;
    }
    dialoge::meldung(barbeleg::Betragsmeldung(p, offen_));
    setzeBetragsfeld();
    return false;
}

void frm_Barbeleg::setzeKnoepfe(bool an) {
    cmdBarbelegerstellen_->setEnabled(an);
    cmdEC_->setEnabled(an);
    cmdKredit_->setEnabled(an);
    cmdPayPal_->setEnabled(an);
}

void frm_Barbeleg::Zahlart_Click() {
    cmdBarbelegerstellen_->setText(comboboxZahlart_->text());
}

void frm_Barbeleg::Knopf_Click(const QString& zahlart) {
    ErstelleBarBelegNachZahlungsart(zahlart);
}

QList<std::pair<QString, QString>> frm_Barbeleg::druckwahl() const {
    return {{QStringLiteral("Belegdrucker"), comboboxDruckername_->text()},
            {QStringLiteral("BelegdruckerIstA4"),
             checkboxA4_->isChecked() ? QStringLiteral("1") : QStringLiteral("0")},
            {QStringLiteral("AnzahlBarBelegkopien"), comboBelegkopie_->text().trimmed()}};
}

QString frm_Barbeleg::zahlartDesHauptknopfs() const {
    return nulllayout_ ? zahlartBeimLaden_ : cmdBarbelegerstellen_->text();
}

void frm_Barbeleg::ErstelleBarBelegNachZahlungsart(const QString& zahlart) {
    if (ausgabeLaeuft_ || ausgegeben_) return;
    ausgabeLaeuft_ = true;
    setzeKnoepfe(false);
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const auto ende = qScopeGuard([this] {
        QApplication::restoreOverrideCursor();
        ausgabeLaeuft_ = false;
        // One receipt per opening: once one is stored, the buttons stay off.
        if (!ausgegeben_) setzeKnoepfe(true);
    });
    Programmzustand& z = zustand();

    // 1. The printer, sheet and copies are kept for the next receipt: those the user changed here (a choice
    // stored meanwhile elsewhere stays). The copies are whole, 1 to 10 (as the next opening takes them): any
    // other text is refused naming the box, never printed as another number of copies.
    if (!LiesZahlfeld(comboBelegkopie_)) {
        comboBelegkopie_->setFocus();
        return;
    }
    SchreibeGeaenderteEinstellungen(AnwendungZavevoz, AbschnittDeduziz, druckwahl(), druckwahlGeladen_);

    // 2. The amount as it stands in the box.
    if (!PruefeBetragsfeld()) return;
    // The receipt is stored in the data folder: one that cannot be reached is told before any question.
    if (!IstDatenordnerErreichbar(z.Datenpfad)) {
        dialoge::meldung(
            DatenordnerNichtErreichbar().meldung() + QStringLiteral("\n\nDer Barbeleg wurde nicht erstellt."),
            dialoge::Knoepfe::OK, dialoge::Symbol::Kritisch, QStringLiteral("Barbeleg nicht erstellt"));
        return;
    }
    // Receipts are cents: the receipt log, the document, the cash book and the fiscal service get the same
    // amount.
    const double betrag =
        RundeKaufmaennisch(barbeleg::PruefeBetrag(textboxBetrag_->text(), offen_, nulllayout_).betrag, 2);

    // The document as stored now decides: one paid or changed meanwhile is told before any question.
    const QString bemerkungVorher = txtReferenz_->text();
    const bool mitBeleg = !nummer_.isEmpty() && z.BarbelegZavevozsnummer != QLatin1String("-");
    const barbeleg::Belegstand geladen{art_, aktiv_, brutto_, abschlag_};
    if (mitBeleg) {
        try {
            const QString aenderung =
                barbeleg::AenderungSeitDemLaden(nummer_, geladen, barbeleg::GespeicherterBelegstand(nummer_));
            if (!aenderung.isEmpty()) {
                txtReferenz_->setText(bemerkungVorher);
                meldeAenderung(aenderung);
                return;
            }
        } catch (const datenbank::Fehler& f) {
            txtReferenz_->setText(bemerkungVorher);
            dialoge::meldung(f.meldung() + QStringLiteral("\n\nDer Barbeleg wurde nicht erstellt."),
                             dialoge::Knoepfe::OK, dialoge::Symbol::Kritisch,
                             QStringLiteral("Barbeleg nicht erstellt"));
            return;
        } catch (const satzzugriff::KeineZahlGespeichert& k) {
            txtReferenz_->setText(bemerkungVorher);
            dialoge::meldung(k.text() + QStringLiteral("\n\nDer Barbeleg wurde nicht erstellt."),
                             dialoge::Knoepfe::OK, dialoge::Symbol::Ausruf,
                             QStringLiteral("Barbeleg nicht erstellt"));
            return;
        }
    }

    // 3. A partial payment only when the user confirms it.
    if (barbeleg::IstTeilbetrag(betrag, offen_)) {
        const dialoge::Antwort a =
            dialoge::meldung(QStringLiteral("Möchten Sie wirklich nur eine Teilsumme per '") + zahlart +
                                 QStringLiteral("' bezahlen?"),
                             dialoge::Knoepfe::JaNein, dialoge::Symbol::Frage, QStringLiteral("Teilsumme?"));
        if (a != dialoge::Antwort::Ja) return;
        txtReferenz_->setText(barbeleg::MitTeilbetragsvermerk(txtReferenz_->text(), offen_));
    }

    // 4. The answers.
    z.BarbelegAbgebrochen = Falsch;
    z.BarbelegBetrag = betrag;
    z.BarbelegZahlart = zahlart;
    z.BarbelegReferenz = txtReferenz_->text();
    z.RechnungArchivieren = Falsch;
    z.BarbelegLink.clear();
    z.BarbelegCode.clear();
    z.BarbelegLabel.clear();
    z.BarbelegResult.clear();
    z.BarbelegWarning.clear();
    z.BarbelegSendestring.clear();
    z.BarbelegRegister.clear();

    // 5. Fully paid with this receipt: the archive question comes before anything is stored, so that the paid
    // mark is stored with the receipt.
    bool archivieren = false;
    if (barbeleg::IstVollstaendigBezahlt(brutto_, abschlag_ + betrag) &&
        z.BarbelegZavevozsnummer != QLatin1String("-")) {
        archivieren =
            dialoge::meldung(
                QStringLiteral(
                    "Diese Rechnung ist nun vollständig bezahlt. Soll die Rechnung archiviert werden?"),
                dialoge::Knoepfe::JaNein, dialoge::Symbol::Frage,
                QStringLiteral("Rechnung archivieren?")) == dialoge::Antwort::Ja;
    }
    // The final stock booking of an archived invoice, stored with the receipt: only the positions still
    // unbooked when it is stored.
    const bool lagerbuchung = mitBeleg && archivieren && BuchtBelegLager(art_);
    if (lagerbuchung && LeseEinstellung(AnwendungZavevoz, AbschnittDeduziz, QStringLiteral("keineNachfrage"),
                                        QString()) != QLatin1String("1")) {
        bool ungebucht = false;
        try {
            ungebucht = HatUngebuchtePositionen(nummer_);
        } catch (const datenbank::Fehler&) {
            // The receipt's action reports what is wrong with the file.
        }
        if (ungebucht)
            dialoge::meldung(QStringLiteral("Die endgültige Lagerbuchung wird nun durchgeführt!"),
                             dialoge::Knoepfe::OK, dialoge::Symbol::Keins, QStringLiteral("Lagerbuchung"));
    }

    // 6. One action stores the receipt: the receipt log gives the number; the payment (and the paid mark with
    // the stock booking) goes onto the stored document and a cash payment into the cash book, all in one
    // commit before anything is registered or printed. Nothing is registered unless the receipt is stored.
    barbeleg::Barbelegangaben angaben;
    angaben.auftragsnummer = z.BarbelegZavevozsnummer;
    angaben.zahlart = zahlart;
    angaben.betrag = betrag;
    angaben.referenz = z.BarbelegReferenz;
    angaben.benutzer = z.GlobalUser;
    angaben.archivieren = archivieren;
    angaben.lagerbuchung = lagerbuchung;
    if (mitBeleg) angaben.geladen = geladen;
    angaben.fiskal = z.EFSTAAktiv != Falsch;
    angaben.fiskalRegister = z.EFSTAHost;
    barbeleg::GespeicherterBarbeleg gespeichert;
    try {
        gespeichert = barbeleg::SpeichereBarbeleg(angaben);
    } catch (const Inzwischengeaendert& g) {
        txtReferenz_->setText(bemerkungVorher);
        meldeAenderung(g.text());
        return;
    } catch (const satzzugriff::KeineZahlGespeichert& k) {
        txtReferenz_->setText(bemerkungVorher);
        dialoge::meldung(k.text() + QStringLiteral("\n\nDer Barbeleg wurde nicht erstellt."),
                         dialoge::Knoepfe::OK, dialoge::Symbol::Ausruf,
                         QStringLiteral("Barbeleg nicht erstellt"));
        return;
    } catch (const datenbank::Fehler& f) {
        txtReferenz_->setText(bemerkungVorher);
        dialoge::meldung(f.meldung() + QStringLiteral("\n\nDer Barbeleg wurde nicht erstellt."),
                         dialoge::Knoepfe::OK, dialoge::Symbol::Kritisch,
                         QStringLiteral("Barbeleg nicht erstellt"));
        return;
    }
    ausgegeben_ = true;
    cmdAbbrechen_->setEnabled(false);
    // The kind box shows the kind issued.
    comboboxZahlart_->setzeText(zahlart);
    const qint32 nummer = gespeichert.barbelegnummer;
    z.LetzteBarbelegnummer = QString::number(nummer);
    z.LetzteBarbelegzeit = gespeichert.datum;
    abschlag_ += betrag;
    if (ZavevozSatz& beleg = z.GeladeneAuftraege[Programmzustand::Arbeitsbeleg];
        !nummer_.isEmpty() && beleg.auftragsnummer == nummer_)
        beleg.abschlag = abschlag_;
    if (archivieren) z.RechnungArchivieren = Wahr;
    if (!gespeichert.lagerwarnung.isEmpty()) z.Mindestbestandswarnung += gespeichert.lagerwarnung;

    // 7. Registration with the fiscal service, with the time stored, and its reply in the receipt log (over
    // the mark of a failed signature device the receipt was stored with).
    const QDateTime zeit = gespeichert.datum.alsQDateTime();
    if (z.EFSTAAktiv != Falsch) {
        registriere(nummer, betrag, zeit);
        try {
            SpeichereFiskalAntwort(nummer);
        } catch (const datenbank::Fehler& f) {
            MeldeDatenbankfehler(f);
        }
    }

    // 8. The payment receipt with the time stored and signed. One that is not printed can be printed again
    // from the receipt list.
    Barbelegdaten d;
    d.datum = zeit;
    d.barbelegnummer = nummer;
    d.auftragsnummer = z.BarbelegZavevozsnummer;
    d.info = lblBarbeleginfo_->text();
    d.referenz = txtReferenz_->text();
    d.betrag = betrag;
    d.zahlart = zahlart;
    d.a4 = checkboxA4_->isChecked();
    QString druckfehler;
    if (!DruckeBarbeleg(d, comboboxDruckername_->text(), &druckfehler))
        dialoge::meldung(
            Nachdruckhinweis(nummer, druckfehler), dialoge::Knoepfe::OK, dialoge::Symbol::Ausruf,
            druckfehler.isEmpty() ? QStringLiteral("Nicht gedruckt") : QStringLiteral("Druckfehler"));

    ausgabeLaeuft_ = false;
    accept();
}

void frm_Barbeleg::registriere(qint32 nummer, double betrag, const QDateTime& zeit) {
    Programmzustand& z = zustand();
    EFSTAErgebnis ergebnis = EFSTAErgebnis::Uebertragungsfehler;
    const bool beantwortet = RegistriereBarbeleg(QString::number(nummer), betrag, &ergebnis, zeit);
    // Refused because another registration runs: the fiscal values are that one's, none of them is taken.
    if (ergebnis != EFSTAErgebnis::Belegt) z.BarbelegSendestring = z.FiskalSendestring;
    if (beantwortet) {
        z.BarbelegWarning = z.FiskalWarning;
        z.BarbelegResult = z.FiskalResult;
        z.BarbelegLink = z.FiskalLink;
        z.BarbelegCode = z.FiskalCode;
        z.BarbelegLabel = z.FiskalLabel;
    }
    z.BarbelegRegister = z.EFSTAHost;
    // Not signed (no reply, a reply that may be lost, or a reply without signature): stored and printed as
    // with a failed device.
    if (!IstSigniert(z.BarbelegLink, z.BarbelegLabel)) z.BarbelegLabel = SicherheitseinrichtungAusgefallen;
}

QString frm_Barbeleg::Nachdruckhinweis(qint32 nummer, const QString& druckfehler) {
    QString text =
        druckfehler.isEmpty()
            ? QStringLiteral("Der Zahlungsbeleg Nr. %1 wurde nicht gedruckt.").arg(nummer)
            : QStringLiteral("Der Zahlungsbeleg Nr. %1 konnte nicht gedruckt werden:\n").arg(nummer) +
                  druckfehler;
    return text + QStringLiteral(
                      "\n\nDer Barbeleg ist gespeichert. Sie können ihn unter \"Sonderfunktionen\" / "
                      "\"Zahlungsbelege nachdrucken, Belegexport und Beleglisten\" mit der "
                      "Belegnummer %1 drucken.")
                      .arg(nummer);
}
