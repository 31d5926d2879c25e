/*
 * Shows the payments received on a day or in a month, grouped by kind of payment, in a modal
 * window with a calendar, and prints the list shown. ZeigeTagesbericht sets today without signals,
 * builds the rows once, runs the window and deletes it. Each later change of the day or the month
 * box rebuilds the rows through ZeigeBericht. ZeigeBericht reads the paid documents and cash
 * receipts of the period, lets Zahlungseingaenge combine them, and hands the sums to
 * bericht::inhalt for the list. The period and kind of report shown are kept so the print title
 * matches the rows.
 */
#include "register/zavevoz_tagesbericht.h"

#include <QCalendarWidget>
#include <QCheckBox>
#include <QHBoxLayout>
#include <QHash>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include <optional>

#include "core/aufzaehlungen.h"
#include "core/datumzeit.h"
#include "core/fenster.h"
#include "core/listenfeld.h"
#include "core/listentabelle.h"
#include "core/programmzustand.h"
#include "core/wertgrenzen.h"
#include "core/zahlen.h"
#include "core/zugaenglichkeit.h"
#include "datastore/belege.h"
#include "datastore/datenbankdateien.h"
#include "platform/deutschertext.h"
#include "register/belegprotokoll.h"
#include "register/tagesbericht.h"

namespace {
namespace bericht {

// Formats an amount with the pattern "#,##0.00": two decimals, with thousands grouped.
QString betrag(double wert) {
    return FormatZahl(wert, u"#,##0.00");
}

// The report's rows: a hidden key (the row's number, "100" the blank row, "101" the total row), the kind,
// the count and the two sums.
std::shared_ptr<Tabelleninhalt> inhalt(const std::vector<Tagesberichtzeile>& zeilen,
                                       const std::vector<Zahlungseingang>& zahlungen) {
    const auto rechts = Qt::AlignRight;
    auto t = std::make_shared<Tabelleninhalt>(std::vector<Listenspalte>{
        {QStringLiteral("id"), 0, Qt::AlignLeft, false},
        {QStringLiteral("Zahlart"), 1500, Qt::AlignLeft, true},
        {QStringLiteral("Rechnungen"), 1000, rechts, false},
        {QStringLiteral("Brutto"), 1400, rechts, false},  // the sums, bold, in the millions
        {QStringLiteral("Netto"), 1400, rechts, false},
    });
    // Makes one cell; fett is set only for the total row.
    auto zelle = [](const QString& text, bool fett = false) {
        Listenzelle c;
        c.text = text;
        c.fett = fett;
        return c;
    };
    int nr = 0;
    // The count of invoices is a whole number; the amounts stay whole (their columns as wide as the widest).
    for (const Tagesberichtzeile& z : zeilen) {
        // Keys count from 1 in the order of zeilen, so with three kinds of payment the keys are 1,
        // 2, 3, then 100 for the blank row and 101 for the total.
        t->fuegeHinzu({zelle(QString::number(++nr)), zelle(Zahlartbezeichnung(z.zahlart)),
                       zelle(QString::number(z.anzahl)), zelle(betrag(z.bruttobetrag)),
                       zelle(betrag(z.nettobetrag))});
    }
    const QString leer = QStringLiteral(" ");
    t->fuegeHinzu({zelle(QStringLiteral("100")), zelle(leer), zelle(leer), zelle(leer), zelle(leer)});
    // The total is summed from the same rows listed above it.
    const Tagesberichtzeile s = Tagesberichtsumme(zeilen);
    t->fuegeHinzu({zelle(QStringLiteral("101"), true), zelle(leer, true),
                   zelle(QString::number(s.anzahl), true), zelle(betrag(s.bruttobetrag), true),
                   zelle(betrag(s.nettobetrag), true)});
    // Payments whose amount is no number: counted nowhere, named below the total with what is stored.
    for (const Zahlungseingang& z : zahlungen)
        if (!z.keineZahl.isEmpty())
            t->fuegeHinzu({zelle(QStringLiteral("102")), zelle(z.beleg + QStringLiteral(": keine Zahl")),
                           zelle(leer), zelle(z.keineZahl), zelle(leer)});
    t->nimmMusterAus({2, 3, 4});
    return t;
}

// Reference to the one pointer shared by instanz, entlade and ZeigeTagesbericht.
Zavevoz_Tagesbericht*& gemeinsam() {
    static Zavevoz_Tagesbericht* fenster = nullptr;
    return fenster;
}

}  // namespace bericht
}  // namespace

Zavevoz_Tagesbericht* Zavevoz_Tagesbericht::instanz() {
    if (!bericht::gemeinsam()) bericht::gemeinsam() = new Zavevoz_Tagesbericht();
    return bericht::gemeinsam();
}

void Zavevoz_Tagesbericht::entlade() {
    delete bericht::gemeinsam();
    bericht::gemeinsam() = nullptr;
}

void Zavevoz_Tagesbericht::ZeigeTagesbericht() {
    // A call while the window is already shown does nothing, so the open report keeps its day.
    if (bericht::gemeinsam() && bericht::gemeinsam()->isVisible()) return;
    Zavevoz_Tagesbericht* fenster = instanz();
    {
        // The blockers keep the two setters from each running ZeigeBericht; the single call after
        // the block builds the rows once.
        const QSignalBlocker a(fenster->monthView1_), b(fenster->checkMonat_);
        // Every opening starts at today with the day report, whatever the last opening showed.
        fenster->monthView1_->setSelectedDate(DatumZeit::heute().datum());
        fenster->checkMonat_->setChecked(false);
    }
    fenster->ZeigeBericht();
    fenster->exec();
    // Deleted after closing, so the next opening builds a new window.
    entlade();
}

Zavevoz_Tagesbericht::Zavevoz_Tagesbericht(QWidget* eltern) : QDialog(eltern) {
    setObjectName(QStringLiteral("Zavevoz_Tagesbericht"));
    setWindowTitle(QStringLiteral("Tagesbericht"));
    setModal(true);

    monthView1_ = new QCalendarWidget(this);
    monthView1_->setObjectName(QStringLiteral("MonthView1"));
    DeutscherKalender(monthView1_);
    monthView1_->setGridVisible(true);
    monthView1_->setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);
    // The calendar offers only days from FruehestesDatum to SpaetestesDatum.
    monthView1_->setDateRange(FruehestesDatum(), SpaetestesDatum());
    monthView1_->setAccessibleName(QStringLiteral("Tag"));
    // Its own size hint leaves the first day name too little room ("…").
    monthView1_->setMinimumWidth(monthView1_->sizeHint().width() + 28);
    checkMonat_ = new QCheckBox(QStringLiteral("ganzen Monat zeigen"), this);
    checkMonat_->setObjectName(QStringLiteral("Check_monat"));
    // The picture control the list printer once held the QR code in; the report shows nothing there.
    auto* bild = new QLabel(this);
    bild->setObjectName(QStringLiteral("Image2"));
    bild->hide();

    label1_ = new QLabel(this);
    label1_->setObjectName(QStringLiteral("Label1"));
    QFont gross = label1_->font();
    gross.setPointSizeF(16);
    gross.setBold(true);
    label1_->setFont(gross);
    label9_ = new QLabel(this);
    label9_->setObjectName(QStringLiteral("Label9"));
    label2_ = new QLabel(this);
    label2_->setObjectName(QStringLiteral("Label2"));

    const Programmzustand& z = zustand();
    listView1_ = new Listenfeld(this);
    listView1_->setObjectName(QStringLiteral("ListView1"));
    listView1_->setAccessibleName(QStringLiteral("Zahlungseingänge nach Zahlart"));
    // The list takes the font the program state sets for lists.
    listView1_->setzeSchrift(z.ListenSchriftart, z.ListenSchriftgroesse);
    listView1_->setAlternatingRowColors(false);

    // No text here; ZeigeBericht names the button after the kind of report before the window
    // shows.
    command1_ = new QPushButton(this);
    command1_->setObjectName(QStringLiteral("Command1"));
    command2_ = new QPushButton(QStringLiteral("&Schließen"), this);
    command2_->setObjectName(QStringLiteral("Command2"));
    for (QPushButton* k : {command1_, command2_}) {
        k->setAutoDefault(false);
        k->setMinimumWidth(160);
    }

    auto* links = new QVBoxLayout;
    links->addWidget(monthView1_);
    links->addWidget(checkMonat_);
    links->addStretch(1);
    auto* rechts = new QVBoxLayout;
    rechts->addWidget(label1_);
    rechts->addWidget(label9_);
    rechts->addWidget(listView1_, 1);
    rechts->addWidget(label2_);
    auto* mitte = new QHBoxLayout;
    mitte->addLayout(links);
    mitte->addLayout(rechts, 1);
    auto* unten = new QHBoxLayout;
    unten->addStretch(1);
    unten->addWidget(command1_);
    unten->addWidget(command2_);
    auto* haupt = new QVBoxLayout(this);
    haupt->addLayout(mitte, 1);
    haupt->addLayout(unten);
    resize(900, 440);

    // Every change of the day (arrow keys, a typed date, a click) rebuilds the rows.
    connect(monthView1_, &QCalendarWidget::selectionChanged, this, [this] { ZeigeBericht(); });
    // Toggling the month box rebuilds the rows as well. toggled, unlike clicked, also fires on
    // setChecked, which is why ZeigeTagesbericht blocks it.
    connect(checkMonat_, &QCheckBox::toggled, this, [this] { ZeigeBericht(); });
    connect(command1_, &QPushButton::clicked, this, [this] { Command1_Click(); });
    // Closing rejects; only a print that succeeded accepts.
    connect(command2_, &QPushButton::clicked, this, [this] { reject(); });
}

void Zavevoz_Tagesbericht::ZeigeBericht() {
    const QDate tag = monthView1_->selectedDate();
    const bool monat = checkMonat_->isChecked();
    const QString p = Berichtszeitraum(tag, monat);
    label1_->setText((monat ? QStringLiteral("Monatsbericht ") : QStringLiteral("Tagesbericht ")) + p);
    command1_->setText(monat ? QStringLiteral("Monatsbericht drucken")
                             : QStringLiteral("Tagesbericht drucken"));
    label9_->setText(QStringLiteral("Zahlungseingänge vom ") + p);

    // The period as the filter and LadeBarbelege take it: "dd.MM.yyyy" for a day, "MM.yyyy" for
    // the whole month.
    const QString zeitraum = tag.toString(monat ? QStringLiteral("MM.yyyy") : QStringLiteral("dd.MM.yyyy"));
    std::vector<Zahlungseingang> zahlungen;
    try {
        // The invoices and credit notes paid in the period, for the part their receipts did not take: every
        // one, read from the file past the shared array.
        std::vector<ZavevozSatz> bezahlt;
        LiesAuftraege(Belegfilter()
                          .imZeitraum(u"zahldatum", zeitraum)
                          .einerVon(u"art", {qint64(Rechnung), qint64(Gutschrift)})
                          .sortiere(u"zahlart")
                          .ohneZeilenlimit(),
                      [&](const ZavevozSatz& b) { bezahlt.push_back(b); });
        // The cash receipts of the period: what was taken on its days, part payments included.
        const std::vector<KommunikationSatz> barbelege = LadeBarbelege(zeitraum);
        std::optional<datenbank::Verbindung> belegdatei;
        // Opens the Zavevoz file on the first lookup only and keeps it for the rest of this call;
        // when the file does not exist, every lookup returns nothing.
        const auto beleg = [&](const QString& nummer) -> std::optional<ZavevozSatz> {
            if (!belegdatei) {
                if (!IstDatenbankVorhanden(Dateien::Zavevoz)) return std::nullopt;
                belegdatei.emplace(OeffneDatenbank(Dateien::Zavevoz));
            }
            return LiesZavevoz(*belegdatei, nummer);
        };
        // Every receipt of a document, of any day: what was paid of it before, read once.
        std::optional<QHash<QString, std::vector<KommunikationSatz>>> nachBeleg;
        const auto barbelegeDes = [&](const QString& nummer) {
            if (!nachBeleg) {
                // Built on the first call: all receipt amounts, grouped by the key
                // deutschertext::schluessel makes of their order number. value() gives an empty
                // list for a number with no receipts.
                nachBeleg.emplace();
                for (KommunikationSatz& k : LadeBarbelegbetraege())
                    (*nachBeleg)[deutschertext::schluessel(k.auftragsnummer)].push_back(std::move(k));
            }
            return nachBeleg->value(deutschertext::schluessel(nummer));
        };
        // zahlungen is assigned only here, so a database error anywhere above leaves it empty: the
        // label shows 0 and the list holds only the blank and total rows.
        zahlungen = Zahlungseingaenge(barbelege, bezahlt, beleg, barbelegeDes);
    } catch (const datenbank::Fehler& f) {
        MeldeDatenbankfehler(f);
    }
    label2_->setText(QString::number(AnzahlBelege(zahlungen)) + QStringLiteral(" Aufträge"));
    listView1_->setzeInhalt(bericht::inhalt(SummiereZahlungen(zahlungen), zahlungen));
    // Stored last, together, so Drucktitel names the period whose rows the list holds.
    gezeigterTag_ = tag;
    gezeigterMonat_ = monat;
}

QString Zavevoz_Tagesbericht::Drucktitel() const {
    return (gezeigterMonat_ ? QStringLiteral("Monatsbericht vom ") : QStringLiteral("Tagesbericht vom ")) +
           Berichtszeitraum(gezeigterTag_, gezeigterMonat_);
}

void Zavevoz_Tagesbericht::Command1_Click() {
    // The print takes the rows from the list's model and header as shown, not from the database
    // again.
    const Listentabelle tabelle = ListentabelleAus(*listView1_->model(), listView1_->header());
    // The window closes only when the print reports success; otherwise it stays open on the same
    // report.
    if (ListeDrucken()(tabelle, Drucktitel(), true, QString())) accept();
}
