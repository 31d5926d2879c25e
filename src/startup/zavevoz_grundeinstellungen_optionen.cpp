// Tab "Lager && Sonstiges" of the basic settings window: stock booking, options stored at once, the
// administrator password, VAT rates, currency, interest, label printer, cash drawer and payment-code data.
#include <QButtonGroup>
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include <exception>
#include <functional>
#include <optional>

#include "core/aufzaehlungen.h"
#include "core/einstellungsspeicher.h"
#include "core/fenster.h"
#include "core/programmzustand.h"
#include "core/steuerelemente.h"
#include "core/zahlen.h"
#include "core/zahlenfeld.h"
#include "platform/dialoge.h"
#include "startup/grundeinstellungen.h"
#include "startup/grundeinstellungen_bausteine.h"
#include "startup/programmeinstellung.h"
#include "startup/zavevoz_grundeinstellungen.h"

namespace {

// The "1"/"0" form used for every switch written through schreibe. The loaders read it back with
// FuehrendeZahl16(...) == 1.
QString alsText(bool an) {
    return an ? QStringLiteral("1") : QStringLiteral("0");
}

// The check boxes stored at once that mirror a switch of the shared state.
struct Preisschalter {
    const char* name;
    const char* text;
    const char* schluessel;
    qint16 Programmzustand::*spiegel;
};
// The order here is the display order and also the index into preisschalter_. LadeOptionen pairs
// preisschalter[i] with preisschalter_[i], so that vector must be filled from this table in this
// order exactly once.
const Preisschalter preisschalter[] = {
    {"Check19", "Mindestbestellmenge / Zulauf in der Artikelübersicht anzeigen", "ShowZulauf",
     &Programmzustand::ShowZulauf},
    {"Check18", "Handelsspanne in der Artikelliste zeigen", "ShowSpanne", &Programmzustand::ShowSpanne},
    {"Check17", "Bei Artikelliste den Brutto-Verkaufspreis zeigen (statt HEK)", "BruttoArtikelPreisZeigen",
     &Programmzustand::BruttoArtikelPreisZeigen},
    {"Check16", "Preise auf Lieferschein", "PreiseAufLieferschein", &Programmzustand::PreiseAufLieferschein},
    {"Check15", "Rabattierungen bei Einzelprodukten nicht andrucken", "KeineProzenteAufRechnung",
     &Programmzustand::KeineProzenteAufRechnung},
    {"Check14", "Bei Bestellungen Preisdetails andrucken", "PreiseBeiBestellung",
     &Programmzustand::PreiseBeiBestellung},
    {"Check7", "Einzel- und Gesamtpreise auf der Rechnung brutto (inkl. MwSt.) anzeigen", "BruttoNetto",
     &Programmzustand::BruttoNetto},
};

// Creates a named Kombinationsfeld owned by the parent and preloaded with the given entries.
Kombinationsfeld* kombinationsfeld(const QString& name, const QStringList& eintraege, QWidget* eltern) {
    auto* k = new Kombinationsfeld(eltern);
    k->setObjectName(name);
    k->addItems(eintraege);
    return k;
}

}  // namespace

// The top row holds two option columns, links and mitte. Below it is a row of small frames,
// rechts, and a final stretch keeps everything at the top. Each frame is built and then added to
// one of these three layouts.
QWidget* Zavevoz_Grundeinstellungen::baueLagerUndSonstiges() {
    using namespace grundeinstellungen;
    auto* seite = new QWidget(this);
    // Two columns of option boxes, wide enough for each caption on one line, over a row of the small frames.
    auto* raster = new QVBoxLayout(seite);
    raster->setSpacing(8);
    auto* oben = new QHBoxLayout();
    oben->setSpacing(8);
    auto* links = new QVBoxLayout();
    auto* mitte = new QVBoxLayout();
    auto* rechts = new QHBoxLayout();
    rechts->setSpacing(8);
    oben->addLayout(links);
    oben->addLayout(mitte);
    raster->addLayout(oben);
    raster->addLayout(rechts);
    raster->addStretch(1);

    // Stock booking.
    auto* frame8 = rahmen(QStringLiteral("Frame8"),
                          QStringLiteral("Artikel und Lagerbuchung (Lokale Einstellung)"), seite);
    auto* f8 = new QGridLayout(frame8);
    f8->setVerticalSpacing(3);
    check5_ = new Mehrzeilenschalter(QStringLiteral("Check5"),
                                     QStringLiteral("Lagerstandsfunktionen aktivieren"), frame8);
    check1_ = new Mehrzeilenschalter(
        QStringLiteral("Check1"), QStringLiteral("Lagerbuchung bei Rechnung statt bei Lieferschein"), frame8);
    check2_ = new Mehrzeilenschalter(QStringLiteral("Check2"), QStringLiteral("Lagerbuchung bei Gutschrift"),
                                     frame8);
    check3_ = new Mehrzeilenschalter(QStringLiteral("Check3"),
                                     QStringLiteral("Warnung bei Unterschreiten des Mindestlagerbestandes"),
                                     frame8);
    checkNachfrage_ = new Mehrzeilenschalter(QStringLiteral("Check_Nachfrage"),
                                             QStringLiteral("Nachfrage unterdrücken"), frame8);
    // The three stock sub-switches sit in column 1, indented by the 14-pixel column 0, because
    // they only apply while check5_ is on.
    f8->addWidget(check5_, 0, 0, 1, 2);
    f8->addWidget(check1_, 1, 1);
    f8->addWidget(check2_, 2, 1);
    f8->addWidget(check3_, 3, 1);
    f8->addWidget(checkNachfrage_, 4, 0, 1, 2);
    f8->setColumnMinimumWidth(0, 14);
    f8->setColumnStretch(1, 1);
    // These four handlers change only zustand(), not the settings store. LadeLager reads the
    // stored values on opening.
    connect(check5_, &QCheckBox::toggled, this, [this] { Check5_Click(); });
    connect(check1_, &QCheckBox::toggled, this, [this] { Check1_Click(); });
    connect(check2_, &QCheckBox::toggled, this, [this] { Check2_Click(); });
    connect(check3_, &QCheckBox::toggled, this, [this] { Check3_Click(); });
    connect(checkNachfrage_, &QCheckBox::toggled, this,
            [this](bool an) { schreibe(QStringLiteral("keineNachfrage"), alsText(an)); });
    links->addWidget(frame8);

    // Messages of this workstation.
    auto* frame10 = rahmen(QStringLiteral("Frame10"),
                           QStringLiteral("Systemmeldungen / Einstellungen  (Lokale Einstellung)"), seite);
    auto* f10 = new QVBoxLayout(frame10);
    f10->setSpacing(3);
    mitarbeitermodus_ = new Mehrzeilenschalter(
        QStringLiteral("checkbox_Mitarbeitermodus"),
        QStringLiteral("Mitarbeitermodus auf dieser Station aktivieren (Adminrechte)"), frame10);
    check9_ =
        new Mehrzeilenschalter(QStringLiteral("Check9"),
                               QStringLiteral("Zwingende Seriennummerneingabe bei Belegerstellung"), frame10);
    check10_ = new Mehrzeilenschalter(
        QStringLiteral("Check10"),
        QStringLiteral("BMP und PDF Dateien aus Datensicherung entfernen (kleineres Archiv)"), frame10);
    check6_ = new Mehrzeilenschalter(QStringLiteral("Check6"),
                                     QStringLiteral("Frage 'Soll der Deduziz gedruckt werden' deaktivieren"),
                                     frame10);
    check4_ = new Mehrzeilenschalter(
        QStringLiteral("Check4"),
        QStringLiteral("Keine Meldung für UID-Nummer bei Rechnungen über 10.000 Euro"), frame10);
    for (QCheckBox* c : {mitarbeitermodus_, check9_, check10_, check6_, check4_}) f10->addWidget(c);
    // clicked, not toggled: clicked fires only on a user click, so LadeOptionen's setChecked never
    // opens the password dialogs.
    connect(mitarbeitermodus_, &QCheckBox::clicked, this, [this] { checkbox_Mitarbeitermodus_MouseUp(); });
    connect(check9_, &QCheckBox::toggled, this, [this](bool an) {
        // The mirror in zustand() is changed only when the store took the value, so the two agree.
        if (schreibe(QStringLiteral("SNZwang"), alsText(an))) zustand().SNZwang = an ? 1 : 0;
    });
    connect(check10_, &QCheckBox::toggled, this,
            [this](bool an) { schreibe(QStringLiteral("BMPPDFnichtsichern"), alsText(an)); });
    connect(check6_, &QCheckBox::toggled, this, [this](bool an) {
        if (schreibe(QStringLiteral("DruckFrage"), alsText(an))) zustand().DruckFrage = an ? 1 : 0;
    });
    connect(check4_, &QCheckBox::toggled, this, [this](bool an) {
        if (schreibe(QStringLiteral("UIDZehntausend"), alsText(an))) zustand().UIDZehntausend = an ? 1 : 0;
    });
    links->addWidget(frame10);

    // Label printer.
    auto* frame14 = rahmen(QStringLiteral("Frame14"),
                           QStringLiteral("Etikettendrucker 62mm Papierbreite (lokale Einstellung)"), seite);
    auto* f14 = new QVBoxLayout(frame14);
    // The printers are filled in by LadeOptionen.
    combo2_ = kombinationsfeld(QStringLiteral("Combo2"), {}, frame14);
    combo2_->setzeNurAuswahl(true);
    combo2_->setAccessibleName(QStringLiteral("Etikettendrucker"));
    f14->addWidget(combo2_);
    // The state takes the printer name only if writing "Labeldrucker" succeeded.
    connect(combo2_, &Kombinationsfeld::geklickt, this, [this] {
        if (schreibe(QStringLiteral("Labeldrucker"), combo2_->text()))
            zustand().Labeldrucker = combo2_->text();
    });

    // Prices on documents and lists.
    auto* frame16 =
        rahmen(QStringLiteral("Frame16"), QStringLiteral("Brutto / Netto / Preise bei Bestellungen"), seite);
    auto* f16 = new QVBoxLayout(frame16);
    f16->setSpacing(3);
    // One box per table row. Each box's handler writes its own key and, on success, sets its own
    // mirror through the member pointer.
    for (const Preisschalter& p : preisschalter) {
        auto* c = new Mehrzeilenschalter(QString::fromLatin1(p.name), QString::fromUtf8(p.text), frame16);
        preisschalter_.push_back(c);
        f16->addWidget(c);
        const QString schluessel = QString::fromLatin1(p.schluessel);
        const auto spiegel = p.spiegel;
        connect(c, &QCheckBox::toggled, this, [this, schluessel, spiegel](bool an) {
            if (schreibe(schluessel, alsText(an))) zustand().*spiegel = an ? 1 : 0;
        });
    }
    mitte->addWidget(frame16);

    // Late-payment interest.
    auto* frame15 =
        rahmen(QStringLiteral("Frame15"), QStringLiteral("Verzugszinsen für Mahnschreiben"), seite);
    auto* f15 = new QGridLayout(frame15);
    f15->setVerticalSpacing(3);
    text21_ = textfeld(QStringLiteral("Text21"), frame15);
    text21_->setAlignment(Qt::AlignRight);
    text21_->setMaximumWidth(70);
    auto* l21 = beschriftung(QStringLiteral("Höhe des Zinssatzes bei Zahlungsverzug:"), text21_, frame15);
    l21->setWordWrap(true);
    f15->addWidget(l21, 0, 0);
    f15->addWidget(text21_, 0, 1);
    f15->addWidget(new QLabel(QStringLiteral("%"), frame15), 0, 2);
    // The button ids 0 and 1 are the stored "ZinsBrutto" values: 0 is the net-based Ist option and
    // 1 the gross-based Soll option.
    zinsbasis_ = new QButtonGroup(frame15);
    const QString optionen[2] = {QStringLiteral("Ist-Besteuerung (Berechnung vom Netto-Betrag)"),
                                 QStringLiteral("Soll-Besteuerung (Berechnung vom Brutto-Betrag)")};
    for (int i = 0; i < 2; ++i) {
        auto* o = new QRadioButton(optionen[i], frame15);
        o->setObjectName(QStringLiteral("Option1(%1)").arg(i));
        option1_[std::size_t(i)] = o;
        zinsbasis_->addButton(o, i);
        f15->addWidget(o, 1 + i, 0, 1, 3);
        // Only the button that becomes checked writes. So a switch writes one value even though
        // the other button also emits toggled(false).
        connect(o, &QRadioButton::toggled, this, [this, i](bool an) {
            if (an) schreibe(QStringLiteral("ZinsBrutto"), QString::number(i));
        });
    }
    f15->addWidget(
        hinweis(QStringLiteral("Handelsgeschäfte 8% über Basis. Verbraucher 4%/6% über Basis."), frame15), 3,
        0, 1, 3);
    f15->setColumnStretch(0, 1);
    // A rate of 0 to 100 % is stored as typed (an emptied box stores none); a text that cannot become one by
    // typing on, a rate outside too, is told naming the box and what it takes, and the stored rate shows
    // again.
    SetzeZahlbereich(text21_, Prozentbereich());
    text21_->setAccessibleName(QStringLiteral("Höhe des Zinssatzes bei Zahlungsverzug"));
    // A non-empty text is written only if NimmZahlfeldEingabe accepts it, with the stored rate
    // handed in as the value to fall back on. What is written is the raw typed text, e.g. "8,5" as
    // "8,5", not the parsed number. An empty box writes an empty rate.
    connect(text21_, &QLineEdit::textEdited, this, [this] {
        const QString getippt = text21_->text();
        if (!getippt.trimmed().isEmpty()) {
            const std::optional<double> zins =
                NimmZahlfeldEingabe(text21_, startup::liesEinstellung(QStringLiteral("VerzugsZinsSatz")));
            if (!zins) return;
        }
        schreibe(QStringLiteral("VerzugsZinsSatz"), getippt);
    });
    // Left with a text that is no rate ("-", ","): the stored rate shows again, and the box says why.
    ZeigeGespeichertBeimVerlassen(text21_,
                                  [] { return startup::liesEinstellung(QStringLiteral("VerzugsZinsSatz")); });
    mitte->addWidget(frame15);
    mitte->addWidget(frame14);
    mitte->addStretch(1);

    // VAT rates.
    auto* frame19 = rahmen(QStringLiteral("Frame19"), QStringLiteral("Steuersätze"), seite);
    auto* f19 = new QGridLayout(frame19);
    f19->setVerticalSpacing(3);
    // Preset rates for the special, reduced and normal VAT. The boxes have no handler here and
    // stay editable.
    combo5_ = kombinationsfeld(QStringLiteral("Combo5"), {QStringLiteral("0,00")}, frame19);
    combo4_ =
        kombinationsfeld(QStringLiteral("Combo4"),
                         {QStringLiteral("10,00"), QStringLiteral("7,00"), QStringLiteral("2,5")}, frame19);
    combo3_ =
        kombinationsfeld(QStringLiteral("Combo3"),
                         {QStringLiteral("20,00"), QStringLiteral("19,00"), QStringLiteral("7,60")}, frame19);
    const std::pair<Kombinationsfeld*, QString> saetze[] = {{combo5_, QStringLiteral("Sonder:")},
                                                            {combo4_, QStringLiteral("ermäßigt:")},
                                                            {combo3_, QStringLiteral("normal")}};
    int zeile = 0;
    // Each rate takes one row: label, box, "%" sign. zeile advances once per rate.
    for (const auto& [box, text] : saetze) {
        box->setMaximumWidth(110);
        // Checked by the save (pruefeEingaben).
        SetzeZahlbereich(box, Prozentbereich());
        f19->addWidget(beschriftung(text, box, frame19), zeile, 0);
        f19->addWidget(box, zeile, 1);
        f19->addWidget(new QLabel(QStringLiteral("%"), frame19), zeile++, 2);
    }
    f19->setColumnStretch(3, 1);
    rechts->addWidget(frame19, 2);

    // Other settings.
    auto* frame9 = rahmen(QStringLiteral("Frame9"), QStringLiteral("Sonstiges"), seite);
    auto* f9 = new QGridLayout(frame9);
    f9->setVerticalSpacing(3);
    waehrung_ = textfeld(QStringLiteral("textbox_Waehrungssymbol"), frame9);
    waehrung_->setMaximumWidth(60);
    text34_ = textfeld(QStringLiteral("Text34"), frame9);
    text34_->setMaximumWidth(60);
    auto* command11 = knopf(QStringLiteral("Command11"), QStringLiteral("Test"), frame9);
    auto* l34 = beschriftung(QStringLiteral("COM-Port für Kassenladenöffner DT105U:"), text34_, frame9);
    l34->setWordWrap(true);
    f9->addWidget(beschriftung(QStringLiteral("Währungs Symbol:"), waehrung_, frame9), 0, 0);
    f9->addWidget(waehrung_, 0, 1);
    f9->addWidget(l34, 1, 0);
    f9->addWidget(text34_, 1, 1);
    f9->addWidget(command11, 1, 2);
    f9->addWidget(hinweis(QStringLiteral("(Port 0 = keine Kassenladenöffner)"), frame9), 2, 0, 1, 3);
    f9->setColumnStretch(0, 1);
    // The COM port is written as typed on each keystroke, with no number check in this handler;
    // the hint gives 0 as "no cash drawer".
    connect(text34_, &QLineEdit::textEdited, this,
            [this] { schreibe(QStringLiteral("KassenLadenComPort"), text34_->text()); });
    connect(command11, &QPushButton::clicked, this, [this] { Command11_Click(); });
    rechts->addWidget(frame9, 3);

    // Document list limit.
    auto* frame22 = rahmen(QStringLiteral("Frame22"), QStringLiteral("Performance-Einstellungen"), seite);
    auto* f22 = new QGridLayout(frame22);
    // Preset list sizes. Any whole number from 1 to 2147483647 passes the range, and the save
    // checks it.
    maxlist_ = kombinationsfeld(
        QStringLiteral("Combo_maxlist"),
        {QStringLiteral("1000"), QStringLiteral("3000"), QStringLiteral("5000"), QStringLiteral("10000")},
        frame22);
    maxlist_->setMaximumWidth(110);
    // An empty box sets no limit; the save refuses any other text that is not a whole number from 1.
    SetzeZahlbereich(maxlist_, Ganzzahlbereich(1, 2147483647));
    maxlist_->setAccessibleName(QStringLiteral("Maximale Zavevozsanzahl in der Übersicht"));
    auto* lmax = beschriftung(QStringLiteral("Maximale Zavevozsanzahl in der Übersicht:"), maxlist_, frame22);
    lmax->setWordWrap(true);
    f22->addWidget(lmax, 0, 0);
    f22->addWidget(maxlist_, 0, 1);
    f22->setColumnStretch(0, 1);
    links->addWidget(frame22);

    // Payee of the payment QR code.
    auto* frame23 = rahmen(QStringLiteral("Frame23"), QStringLiteral("Bezahlcode Informationen"), seite);
    auto* f23 = new QGridLayout(frame23);
    f23->setVerticalSpacing(3);
    empfaenger_ = textfeld(QStringLiteral("textbox_empfaenger"), frame23);
    iban_ = textfeld(QStringLiteral("textbox_iban"), frame23);
    bic_ = textfeld(QStringLiteral("textbox_bic"), frame23);
    f23->addWidget(beschriftung(QStringLiteral("Empfänger:"), empfaenger_, frame23), 0, 0);
    f23->addWidget(empfaenger_, 0, 1);
    f23->addWidget(beschriftung(QStringLiteral("IBAN:"), iban_, frame23), 1, 0);
    f23->addWidget(iban_, 1, 1);
    f23->addWidget(beschriftung(QStringLiteral("BIC:"), bic_, frame23), 2, 0);
    f23->addWidget(bic_, 2, 1);
    // Stored when the box is left after the user edited it (a focus passing through writes nothing).
    const auto beimVerlassen = [this](QLineEdit* box, std::function<void()> speichere) {
        connect(box, &QLineEdit::editingFinished, this, [box, speichere = std::move(speichere)] {
            if (!box->isModified()) return;
            box->setModified(false);
            speichere();
        });
    };
    beimVerlassen(empfaenger_, [this] { schreibe(QStringLiteral("BC_Empfaenger"), empfaenger_->text()); });
    beimVerlassen(bic_, [this] { schreibe(QStringLiteral("BC_BIC"), bic_->text()); });
    // Only outer spaces are cut, e.g. " AT12 3456 " is stored as "AT12 3456". The box is updated
    // only when trimming changed it.
    beimVerlassen(iban_, [this] {
        const QString iban = iban_->text().trimmed();
        if (iban != iban_->text()) iban_->setText(iban);
        schreibe(QStringLiteral("BC_IBAN"), iban);
    });
    // Although built last, the payment frame is inserted at the front of the lower row, left of
    // the VAT and "Sonstiges" frames.
    rechts->insertWidget(0, frame23, 3);
    links->addStretch(1);
    return seite;
}

// Writes one setting at once; a write the store refuses is reported. True when stored.
bool Zavevoz_Grundeinstellungen::schreibe(const QString& schluessel, const QString& wert) {
    // A value stored already is not written again (the opening shows every option and so stores it).
    if (LeseEinstellung(AnwendungZavevoz, AbschnittDeduziz, schluessel, QStringLiteral("\x01")) == wert)
        return true;
    try {
        SchreibeEinstellung(AnwendungZavevoz, AbschnittDeduziz, schluessel, wert);
        return true;
    } catch (const std::exception& e) {
        // While the window opens, a refusing store is not told once for every option.
        if (laedt_) return false;
        dialoge::meldung(QString::fromUtf8(e.what()), dialoge::Knoepfe::OK, dialoge::Symbol::Kritisch,
                         QStringLiteral("Grundeinstellungen"));
        return false;
    }
}

// Step 7 of the opening: the options stored at once, shown from their settings (showing a value stores it, as
// the change of a box does).
void Zavevoz_Grundeinstellungen::LadeOptionen() {
    // The steps depend on order. First every check box of the whole window, those on other tabs
    // included, is unticked with signals blocked. Later setChecked(true) calls then emit toggled
    // and store their value through schreibe, which skips equal values. LadeEmailkonto sets the
    // mail boxes again at step 11.
    Programmzustand& z = zustand();
    // The boxes start unticked, as in a window that was just loaded.
    for (QCheckBox* c : findChildren<QCheckBox*>()) {
        const QSignalBlocker sperre(c);
        c->setChecked(false);
    }
    // The stock sub-switches start disabled; LadeLager enables them by ticking check5_.
    for (QCheckBox* c : {check1_, check2_, check3_}) c->setEnabled(false);

    const auto zahl = [](const QString& schluessel) {
        return FuehrendeZahl16(startup::liesEinstellung(schluessel));
    };
    // Each stored price switch is copied into its mirror, then shown. Ticking emits toggled, which
    // writes back the same "1" and is skipped as already stored.
    for (std::size_t i = 0; i < std::size(preisschalter); ++i) {
        const qint16 n = zahl(QString::fromLatin1(preisschalter[i].schluessel));
        z.*(preisschalter[i].spiegel) = n;
        preisschalter_[i]->setChecked(n == 1);
    }
    // Employee mode shows as on when a "pwd" setting exists. This setChecked does not start the
    // password dialog, since that handler listens to clicked.
    mitarbeitermodus_->setChecked(!startup::liesEinstellung(QStringLiteral("pwd")).isEmpty());
    check10_->setChecked(zahl(QStringLiteral("BMPPDFnichtsichern")) == 1);
    check8_->setChecked(zahl(QStringLiteral("Embedded")) == 1);
    text21_->setText(startup::liesEinstellung(QStringLiteral("VerzugsZinsSatz")));
    {
        // Any stored value other than 1 counts as 0; for example, "2" shows the Ist option. It is
        // written back explicitly, because the blocked button emits nothing, so the store
        // afterwards holds "0" or "1".
        const int basis = zahl(QStringLiteral("ZinsBrutto")) == 1 ? 1 : 0;
        auto* o = static_cast<QRadioButton*>(option1_[std::size_t(basis)]);
        const QSignalBlocker sperre(o);
        o->setChecked(true);
        schreibe(QStringLiteral("ZinsBrutto"), QString::number(basis));
    }
    maxlist_->setzeText(startup::liesEinstellung(QStringLiteral("maxlist")));

    // The stored printer name wins, with the current state as fall-back; the list is refilled from
    // the printers the dialog layer reports before the name is set.
    z.Labeldrucker = startup::liesEinstellung(QStringLiteral("Labeldrucker"), z.Labeldrucker);
    combo2_->clear();
    combo2_->addItems(dialoge::aktiv().drucker());
    combo2_->setzeText(z.Labeldrucker);

    // Filled by setText, so isModified stays false and the leave handlers write nothing until the
    // user edits.
    iban_->setText(startup::liesEinstellung(QStringLiteral("BC_IBAN")));
    bic_->setText(startup::liesEinstellung(QStringLiteral("BC_BIC")));
    empfaenger_->setText(startup::liesEinstellung(QStringLiteral("BC_Empfaenger")));
}

// Step 10 of the opening: stock settings and currency.
void Zavevoz_Grundeinstellungen::LadeLager() {
    Programmzustand& z = zustand();
    // The three stock values are read into the state first, because the check box handlers below
    // use and overwrite them.
    z.WannLagerBuchung = FuehrendeZahl16(startup::liesEinstellung(QStringLiteral("WannLagerBuchung")));
    z.LagerBuchungBeiGutschrift =
        FuehrendeZahl16(startup::liesEinstellung(QStringLiteral("LagerBuchungBeiGutschrift")));
    z.BestandsWarnung = FuehrendeZahl16(startup::liesEinstellung(QStringLiteral("BestandsWarnung")));
    z.WaehrungsSymbol = startup::liesEinstellung(QStringLiteral("WaehrungsSymbol"), QStringLiteral("€"));
    // An empty stored symbol also falls back to "€", not only a missing one.
    if (z.WaehrungsSymbol.isEmpty()) z.WaehrungsSymbol = QStringLiteral("€");
    waehrung_->setText(z.WaehrungsSymbol);

    // Ticking check5_ runs Check5_Click, which enables the sub-switches and resets
    // WannLagerBuchung, so the stored mode is read again. Then ticking check1_ runs Check1_Click
    // and, for a stored 1, sets BeiRechnung. A stored 0 leaves all four boxes unticked and the
    // sub-switches disabled.
    if (z.WannLagerBuchung > 0) {
        check5_->setChecked(true);  // sets the mode to 2
        z.WannLagerBuchung = FuehrendeZahl16(startup::liesEinstellung(QStringLiteral("WannLagerBuchung")));
        check1_->setChecked(z.WannLagerBuchung == 1);
        check2_->setChecked(z.LagerBuchungBeiGutschrift == 1);
        check3_->setChecked(z.BestandsWarnung == 1);
    }
}

// Step 11 of the opening: the message switches from their mirrors, then "keineNachfrage".
void Zavevoz_Grundeinstellungen::LadeMeldungsschalter() {
    // The switches are shown from the mirrors set earlier. Each resulting toggled writes through
    // schreibe, which skips values already stored.
    const Programmzustand& z = zustand();
    check9_->setChecked(z.SNZwang == 1);
    check4_->setChecked(z.UIDZehntausend == 1);
    check6_->setChecked(z.DruckFrage == 1);
    checkNachfrage_->setChecked(startup::liesEinstellung(QStringLiteral("keineNachfrage")) == u"1");
}

void Zavevoz_Grundeinstellungen::Check5_Click() {
    Programmzustand& z = zustand();
    // Ticking chooses booking at the delivery note and enables the three sub-switches.
    if (check5_->isChecked()) {
        z.WannLagerBuchung = BeiLieferschein;
        for (QCheckBox* c : {check1_, check2_, check3_}) c->setEnabled(true);
        return;
    }
    // Unticking the sub-switches runs their handlers, and Check1_Click sets BeiLieferschein.
    // WannLagerBuchung = Nie is assigned afterwards so that it is the value left.
    for (QCheckBox* c : {check1_, check2_, check3_}) {
        c->setChecked(false);
        c->setEnabled(false);
    }
    z.WannLagerBuchung = Nie;
}

void Zavevoz_Grundeinstellungen::Check1_Click() {
    // Ticked means booking at the invoice; unticked falls back to the delivery note.
    zustand().WannLagerBuchung = check1_->isChecked() ? BeiRechnung : BeiLieferschein;
}

void Zavevoz_Grundeinstellungen::Check2_Click() {
    zustand().LagerBuchungBeiGutschrift = check2_->isChecked() ? 1 : 0;
}

void Zavevoz_Grundeinstellungen::Check3_Click() {
    zustand().BestandsWarnung = check3_->isChecked() ? 1 : 0;
}

// The administrator password: ticking defines it, unticking asks for it. It is typed hidden and stored as a
// hash; a cancelled or empty answer, or a repetition that differs, leaves the mode off.
void Zavevoz_Grundeinstellungen::checkbox_Mitarbeitermodus_MouseUp() {
    Programmzustand& z = zustand();
    // The click has already changed the box before this runs; setze puts it back with signals
    // blocked whenever the dialogs end without a change.
    const auto setze = [this](bool an) {
        const QSignalBlocker sperre(mitarbeitermodus_);
        mitarbeitermodus_->setChecked(an);
    };
    if (mitarbeitermodus_->isChecked()) {
        const QString titel = QStringLiteral("Passwort vergeben");
        const std::optional<QString> neu = dialoge::eingabe(
            QStringLiteral("Bitte Adminpasswort zur Aktivierung definieren:"), titel, {}, true);
        // Cancel or an empty first entry leaves the mode off; a cancelled repetition does too, and
        // a differing one is reported first.
        if (!neu || neu->isEmpty()) {
            setze(false);
            return;
        }
        const std::optional<QString> wiederholt = dialoge::eingabe(
            QStringLiteral("Bitte Adminpasswort zur Bestätigung wiederholen:"), titel, {}, true);
        if (!wiederholt) {
            setze(false);
            return;
        }
        if (*wiederholt != *neu) {
            dialoge::meldung(QStringLiteral("Die beiden Eingaben stimmen nicht überein.\n"
                                            "Der Mitarbeitermodus wurde nicht aktiviert."),
                             dialoge::Knoepfe::OK, dialoge::Symbol::Ausruf, titel);
            setze(false);
            return;
        }
        // A password that cannot be stored is reported and leaves the mode off; only success sets
        // the mirror to Wahr.
        try {
            SetzeAdminpasswort(*neu);
        } catch (const std::exception& e) {
            dialoge::meldung(QString::fromUtf8(e.what()), dialoge::Knoepfe::OK, dialoge::Symbol::Kritisch,
                             titel);
            setze(false);
            return;
        }
        z.Mitarbeitermodus = Wahr;
        return;
    }
    const std::optional<QString> eingabe =
        dialoge::eingabe(QStringLiteral("Bitte Adminpasswort zur Deaktivierung eingeben:"),
                         QStringLiteral("Admin-Passwort erforderlich"), {}, true);
    // Cancel or a wrong password keeps the box ticked and the password in place.
    if (!eingabe || !PasstAdminpasswort(*eingabe)) {
        setze(true);
        return;
    }
    try {
        // Employee mode is switched off by storing an empty password; a failure there is reported
        // and keeps the mode on.
        SetzeAdminpasswort(QString());
    } catch (const std::exception& e) {
        dialoge::meldung(QString::fromUtf8(e.what()), dialoge::Knoepfe::OK, dialoge::Symbol::Kritisch,
                         QStringLiteral("Admin-Passwort erforderlich"));
        setze(true);
        return;
    }
    // Off at once, as it went on at once: the main window shows costs and dunning again when this closes.
    z.Mitarbeitermodus = Falsch;
}

// The "Test" button next to the COM port runs the cash drawer opener.
void Zavevoz_Grundeinstellungen::Command11_Click() {
    OeffneGeldlade()();
}
