/*
 * Lists the cash receipts of the receipt log for a chosen period, reprints one of them as a copy,
 * and prints or exports the list. One dialog exists at a time, held by a static pointer:
 * ZeigeBelegnachdruck creates it through instanz, runs Form_Load, shows it modally and deletes it
 * through entlade once exec returns. Form_Load fills in the printer and sheet from the settings,
 * selects Tag and today with signals blocked, and builds the list once. After that, each period
 * toggle and each day change rebuilds the list through ListeAlleBelege, which also records the
 * period shown so the printed title matches the rows. The copy button reads its receipt again from
 * the log before it prints.
 */
#include "register/zavevoz_belegnachdruck.h"

#include <QCalendarWidget>
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include <algorithm>
#include <limits>
#include <optional>

#include "core/datumzeit.h"
#include "core/einstellungsspeicher.h"
#include "core/fenster.h"
#include "core/listenfeld.h"
#include "core/listentabelle.h"
#include "core/listenwahl.h"
#include "core/programmzustand.h"
#include "core/steuerelemente.h"
#include "core/wertgrenzen.h"
#include "core/zahlen.h"
#include "core/zugaenglichkeit.h"
#include "datastore/datenbankdateien.h"
#include "platform/dialoge.h"
#include "register/barbelegdruck.h"
#include "register/belegprotokoll.h"

namespace {
namespace nachdruck {

// Reads a key of the Deduziz section of the Zavevoz settings, with an empty text as the fallback,
// so a printer never stored leaves the printer box empty and the A4 box unticked.
QString lies(const QString& schluessel) {
    return LeseEinstellung(AnwendungZavevoz, AbschnittDeduziz, schluessel, QString());
}

// A cell that carries only its text; every other member of Listenzelle keeps its default value.
Listenzelle listenzelle(const QString& text) {
    Listenzelle c;
    c.text = text;
    return c;
}

// The receipts as the list shows them; a column without a stored value is empty.
class Belegliste : public Listeninhalt {
  public:
    // Takes the receipts over and feeds sample texts to the width patterns of the number, document
    // and amount columns. Of the numeric amounts, only the largest and the smallest are fed, after
    // the loop, because the amount with the most digits on either side of zero is always one of
    // these two.
    explicit Belegliste(std::vector<KommunikationSatz> belege) : belege_(std::move(belege)) {
        // Numbers and amounts are never cut: their columns are as wide as their longest value.
        double groesster = 0, kleinster = 0;
        for (const KommunikationSatz& b : belege_) {
            NimmMuster(spalten_[0].muster, QString::number(b.barbelegnummer));
            NimmMuster(spalten_[1].muster, b.auftragsnummer);
            // A word another program stored shows as it stands.
            if (const std::optional<double> betrag = b.betrag.zahl()) {
                groesster = std::max(groesster, *betrag);
                kleinster = std::min(kleinster, *betrag);
            } else {
                NimmMuster(spalten_[4].muster, b.betrag.wort());
            }
        }
        // Both limits start at 0, so without any numeric amount (or without receipts) the pattern
        // still gets 0 in the #,##0.00 form. Example: amounts 12.5 and -1234 feed 12.5 and -1234
        // formatted in that pattern, and the negative one sets the width.
        for (double wert : {groesster, kleinster})
            NimmMuster(spalten_[4].muster, FormatZahl(wert, u"#,##0.00"));
    }
    const std::vector<Listenspalte>& spalten() const override { return spalten_; }
    int zeilen() const override { return int(belege_.size()); }
    // Maps a column index to a field of the receipt of that row. The order of the cases must stay
    // the same as the order of spalten_, or headers and values no longer line up.
    Listenzelle zelle(int zeile, int spalte) const override {
        const KommunikationSatz& b = belege_[std::size_t(zeile)];
        switch (spalte) {
            case 0:
                return listenzelle(QString::number(b.barbelegnummer));
            case 1:
                return listenzelle(b.auftragsnummer);
            case 2:
                // A receipt without a stored date shows an empty cell instead of the text of a
                // null date.
                return listenzelle(b.datum.istNull() ? QString() : b.datum.deutsch());
            case 3:
                return listenzelle(b.zahlart);
            case 4:
                return listenzelle(b.betrag.alsText(u"#,##0.00"));
            case 5:
                // Each CR LF in the additional text becomes a space so the row stays on one line.
                // This works on a copy, so the stored text keeps its breaks; a lone LF or CR is
                // not replaced.
                return listenzelle(
                    QString(b.belegzusatztext).replace(QStringLiteral("\r\n"), QStringLiteral(" ")));
            case 6:
                return listenzelle(b.EFSTA_Link);
            case 7:
                return listenzelle(b.EFSTA_Code);
            case 8:
                return listenzelle(b.EFSTA_Label);
            case 9:
                return listenzelle(b.EFSTA_Warning);
            case 10:
                return listenzelle(b.EFSTA_Result);
            // Any column beyond the eleven defined yields an empty cell.
            default:
                return {};
        }
    }

  private:
    // The receipts in the order the log returned them; row i of the list is element i.
    std::vector<KommunikationSatz> belege_;
    // Wide enough for a date with its time and the failure label; the reply's columns follow the payment's
    // and are scrolled to.
    std::vector<Listenspalte> spalten_ = {
        {QStringLiteral("Belegnr."), 900, Qt::AlignLeft, false},
        {QStringLiteral("Zavevozsnr."), 1500, Qt::AlignLeft, false},
        {QStringLiteral("Datum"), 2100, Qt::AlignLeft, false},
        {QStringLiteral("Zahlart"), 1300, Qt::AlignLeft, false},
        {QStringLiteral("Betrag"), 1100, Qt::AlignRight, false},
        {QStringLiteral("Zusatz"), 2400, Qt::AlignLeft, true},
        {QStringLiteral("Link"), 1800, Qt::AlignLeft, true},
        {QStringLiteral("Code"), 2400, Qt::AlignLeft, true},
        {QStringLiteral("Label"), 3100, Qt::AlignLeft, false},
        {QStringLiteral("Warning"), 1400, Qt::AlignLeft, true},
        {QStringLiteral("Result"), 800, Qt::AlignLeft, false},
    };
};

// The one pointer to the dialog, shared by instanz, entlade and ZeigeBelegnachdruck. It is
// returned by reference so they can set it, and it is null while no dialog exists.
Zavevoz_Belegnachdruck*& gemeinsam() {
    static Zavevoz_Belegnachdruck* fenster = nullptr;
    return fenster;
}

}  // namespace nachdruck
}  // namespace

// Creates the dialog without a parent on the first call, and returns that same dialog until
// entlade deletes it.
Zavevoz_Belegnachdruck* Zavevoz_Belegnachdruck::instanz() {
    if (!nachdruck::gemeinsam()) nachdruck::gemeinsam() = new Zavevoz_Belegnachdruck();
    return nachdruck::gemeinsam();
}

// Deletes the dialog and resets the pointer, so the next instanz builds a fresh one and loads the
// settings anew.
void Zavevoz_Belegnachdruck::entlade() {
    delete nachdruck::gemeinsam();
    nachdruck::gemeinsam() = nullptr;
}

// A second opening while the dialog is visible only shows a message. exec blocks until the dialog
// closes, whether by a printed copy, by the close button or by Escape, and entlade then deletes
// it.
void Zavevoz_Belegnachdruck::ZeigeBelegnachdruck() {
    if (nachdruck::gemeinsam() && nachdruck::gemeinsam()->isVisible()) {
        dialoge::meldung(QStringLiteral("Der Belegnachdruck ist bereits geöffnet."));
        return;
    }
    Zavevoz_Belegnachdruck* fenster = instanz();
    fenster->Form_Load();
    fenster->exec();
    entlade();
}

// Builds and wires the widgets only; no data is loaded until Form_Load.
Zavevoz_Belegnachdruck::Zavevoz_Belegnachdruck(QWidget* eltern) : QDialog(eltern) {
    setObjectName(QStringLiteral("Zavevoz_Belegnachdruck"));
    setWindowTitle(QStringLiteral("Zahlungsbeleg nachdrucken"));
    setModal(true);

    auto* ueberschrift = new QLabel(QStringLiteral("Zahlungsbeleg Nachdruck, Listendruck und Export"), this);
    ueberschrift->setObjectName(QStringLiteral("Label1"));
    QFont gross = ueberschrift->font();
    gross.setPointSizeF(14);
    gross.setBold(true);
    ueberschrift->setFont(gross);

    // The period and its day.
    auto* zeitraumRahmen = new QGroupBox(QStringLiteral("Zeitraum"), this);
    auto* zeitraumKnoepfe = new QHBoxLayout;
    // A button's index is the period code used by zeitraum and gezeigteOption_: 0 for a day, 1 for
    // a month, 2 for a year, 3 for all.
    const char* texte[4] = {"Tag", "Monat", "Jahr", "Alle"};
    for (int i = 0; i < 4; ++i) {
        option_[i] = new QRadioButton(QString::fromUtf8(texte[i]), this);
        option_[i]->setObjectName(QStringLiteral("Option%1").arg(i + 1));
        zeitraumKnoepfe->addWidget(option_[i]);
        // Switching buttons emits toggled twice, once for the button turned off and once for the
        // one turned on. Only the one turned on rebuilds, so each change loads the list once.
        connect(option_[i], &QRadioButton::toggled, this, [this](bool an) {
            if (an) ListeAlleBelege();
        });
    }
    monthView1_ = new QCalendarWidget(this);
    monthView1_->setObjectName(QStringLiteral("MonthView1"));
    DeutscherKalender(monthView1_);
    monthView1_->setGridVisible(true);
    monthView1_->setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);
    // The calendar cannot select a day outside the range of dates the program handles.
    monthView1_->setDateRange(FruehestesDatum(), SpaetestesDatum());
    monthView1_->setAccessibleName(QStringLiteral("Tag"));
    // Every change of the day (arrow keys, a typed date, a click) rebuilds the list.
    connect(monthView1_, &QCalendarWidget::selectionChanged, this, [this] { ListeAlleBelege(); });
    auto* zeitraumLayout = new QVBoxLayout(zeitraumRahmen);
    zeitraumLayout->addLayout(zeitraumKnoepfe);
    zeitraumLayout->addWidget(monthView1_);
    zeitraumLayout->addStretch(1);

    // The copy of one receipt.
    auto* kopieRahmen = new QGroupBox(QStringLiteral("Belegkopie"), this);
    txtBelegnummer_ = new QLineEdit(this);
    txtBelegnummer_->setObjectName(QStringLiteral("txt_Belegnummer"));
    comboboxDruckername_ = new Kombinationsfeld(this);
    comboboxDruckername_->setObjectName(QStringLiteral("Combobox_druckername"));
    checkboxA4_ = new QCheckBox(QStringLiteral("A4-Beleg"), this);
    checkboxA4_->setObjectName(QStringLiteral("checkbox_a4"));
    cmdBarbelegerstellen_ = new QPushButton(QStringLiteral("Belegkopie drucken"), this);
    cmdBarbelegerstellen_->setObjectName(QStringLiteral("cmd_Barbelegerstellen"));
    auto* nummerLabel = new QLabel(QStringLiteral("Belegnummer:"), this);
    nummerLabel->setBuddy(txtBelegnummer_);
    auto* druckerLabel = new QLabel(QStringLiteral("Belegdrucker:"), this);
    druckerLabel->setBuddy(comboboxDruckername_);
    auto* kopie = new QGridLayout(kopieRahmen);
    kopie->addWidget(nummerLabel, 0, 0);
    kopie->addWidget(txtBelegnummer_, 0, 1);
    kopie->addWidget(druckerLabel, 1, 0);
    kopie->addWidget(comboboxDruckername_, 1, 1);
    kopie->addWidget(checkboxA4_, 2, 1);
    kopie->addWidget(cmdBarbelegerstellen_, 3, 0, 1, 2);
    kopie->setColumnStretch(1, 1);

    auto* links = new QVBoxLayout;
    links->addWidget(zeitraumRahmen);
    links->addWidget(kopieRahmen);
    links->addStretch(1);

    const Programmzustand& z = zustand();
    listView1_ = new Listenfeld(this);
    listView1_->setObjectName(QStringLiteral("ListView1"));
    listView1_->setAccessibleName(QStringLiteral("Zahlungsbelege"));
    // The list uses the font name and size kept in the program state.
    listView1_->setzeSchrift(z.ListenSchriftart, z.ListenSchriftgroesse);
    // The receipt number box takes the receipt of the row the list shows chosen, however it got there (a
    // click, the keys, type-ahead); a click on the row chosen takes it again after the box was typed into.
    FolgeListenwahl(listView1_, this, [this](int zeile) {
        if (zeile >= 0) txtBelegnummer_->setText(listView1_->text(zeile));
    });
    connect(Listenwahl::von(listView1_), &Listenwahl::angeklickt, this,
            [this](int zeile) { txtBelegnummer_->setText(listView1_->text(zeile)); });

    auto* mitte = new QHBoxLayout;
    mitte->addLayout(links);
    mitte->addWidget(listView1_, 1);

    command1_ = new QPushButton(QStringLiteral("Liste drucken"), this);
    command1_->setObjectName(QStringLiteral("Command1"));
    command2_ = new QPushButton(QStringLiteral("Liste CSV Export"), this);
    command2_->setObjectName(QStringLiteral("Command2"));
    command3_ = new QPushButton(QStringLiteral("schließen / abbrechen"), this);
    command3_->setObjectName(QStringLiteral("Command3"));
    // No button becomes the default, so Enter in the receipt number box neither prints a copy nor
    // closes the dialog.
    for (QPushButton* k : {cmdBarbelegerstellen_, command1_, command2_, command3_}) k->setAutoDefault(false);
    auto* unten = new QHBoxLayout;
    unten->addWidget(command1_);
    unten->addWidget(command2_);
    unten->addStretch(1);
    unten->addWidget(command3_);

    auto* haupt = new QVBoxLayout(this);
    haupt->addWidget(ueberschrift);
    haupt->addLayout(mitte, 1);
    haupt->addLayout(unten);
    resize(1024, 640);  // fits a 1024×768 screen; the reply's columns are scrolled to

    connect(cmdBarbelegerstellen_, &QPushButton::clicked, this, [this] { cmd_Barbelegerstellen_Click(); });
    connect(command1_, &QPushButton::clicked, this, [this] { Command1_Click(); });
    connect(command2_, &QPushButton::clicked, this, [this] { Command2_Click(); });
    connect(command3_, &QPushButton::clicked, this, [this] { reject(); });
}

// Printer and sheet as key/value pairs in their stored form, with A4 as "1" or "0". This is the
// form that is compared against druckwahlGeladen_ and written.
QList<std::pair<QString, QString>> Zavevoz_Belegnachdruck::druckwahl() const {
    return {{QStringLiteral("Belegdrucker"), comboboxDruckername_->text()},
            {QStringLiteral("BelegdruckerIstA4"),
             checkboxA4_->isChecked() ? QStringLiteral("1") : QStringLiteral("0")}};
}

void Zavevoz_Belegnachdruck::Form_Load() {
    // The printer list is refilled from the printers the platform reports, and then the stored
    // printer name is put into the box.
    comboboxDruckername_->clear();
    comboboxDruckername_->addItems(dialoge::aktiv().drucker());
    comboboxDruckername_->setzeText(nachdruck::lies(QStringLiteral("Belegdrucker")));
    checkboxA4_->setChecked(nachdruck::lies(QStringLiteral("BelegdruckerIstA4")) == QLatin1String("1"));
    // Snapshot of the choice as loaded; a reprint writes only the keys that differ from it.
    druckwahlGeladen_ = druckwahl();
    // Receipt number 1 stands in the box until a row is chosen or a number is typed.
    txtBelegnummer_->setText(QStringLiteral("1"));
    {
        // Signals are blocked so that selecting Tag and today does not rebuild the list, possibly
        // twice. The explicit ListeAlleBelege below builds it once.
        const QSignalBlocker a(option_[0]), b(monthView1_);
        option_[0]->setChecked(true);
        monthView1_->setSelectedDate(DatumZeit::heute().datum());
    }
    ListeAlleBelege();
}

// Formats the calendar's day according to the button checked. Example: 5 March 2024 gives
// "05.03.2024", "03.2024" or "2024"; with Alle checked the empty text selects every receipt.
QString Zavevoz_Belegnachdruck::zeitraum() const {
    const QDate tag = monthView1_->selectedDate();
    if (option_[0]->isChecked()) return tag.toString(QStringLiteral("dd.MM.yyyy"));
    if (option_[1]->isChecked()) return tag.toString(QStringLiteral("MM.yyyy"));
    if (option_[2]->isChecked()) return tag.toString(QStringLiteral("yyyy"));
    return {};
}

// Uses the period recorded when the rows were last built, not the controls. Example: option 1 with
// 5 March 2024 gives "Barbelege vom Monat 3. 2024" (the month without a leading zero).
QString Zavevoz_Belegnachdruck::listentitel() const {
    const QDate& tag = gezeigterTag_;
    switch (gezeigteOption_) {
        case 0:
            return QStringLiteral("Barbelege vom Tag ") + tag.toString(QStringLiteral("dd.MM.yyyy"));
        case 1:
            return QStringLiteral("Barbelege vom Monat ") + QString::number(tag.month()) +
                   QStringLiteral(". ") + tag.toString(QStringLiteral("yyyy"));
        case 2:
            return QStringLiteral("Barbelege vom Jahr ") + tag.toString(QStringLiteral("yyyy"));
        default:
            return QStringLiteral("Alle Barbelege ohne Zeiteingrenzung");
    }
}

void Zavevoz_Belegnachdruck::ListeAlleBelege() {
    std::vector<KommunikationSatz> belege;
    // If the log cannot be read, the failure is reported and the list is replaced by an empty one
    // instead of keeping the previous period's rows.
    try {
        belege = LadeBarbelege(zeitraum());
    } catch (const datenbank::Fehler& f) {
        MeldeDatenbankfehler(f);
    }
    listView1_->setzeInhalt(std::make_shared<nachdruck::Belegliste>(std::move(belege)));
    gezeigterTag_ = monthView1_->selectedDate();
    // Starts at 3 (all) and takes the index of whichever of the first three buttons is checked, so
    // the title follows the period actually loaded.
    gezeigteOption_ = 3;
    for (int i = 0; i < 3; ++i)
        if (option_[i]->isChecked()) gezeigteOption_ = i;
}

Listentabelle Zavevoz_Belegnachdruck::tabelle() const {
    // Built from the view's model and header, so printing and export show what the list view
    // holds.
    return ListentabelleAus(*listView1_->model(), listView1_->header());
}

void Zavevoz_Belegnachdruck::cmd_Barbelegerstellen_Click() {
    bool ok = false;
    // Accepts only a whole number from 1 to 2147483647 after trimming; anything else, an empty box
    // included, returns without a message.
    const qlonglong zahl = txtBelegnummer_->text().trimmed().toLongLong(&ok);
    if (!ok || zahl < 1 || zahl > std::numeric_limits<qint32>::max()) return;
    const auto nummer = qint32(zahl);
    // The printer and sheet the user changed here are kept for the next receipt; a choice stored meanwhile
    // elsewhere stays.
    SchreibeGeaenderteEinstellungen(AnwendungZavevoz, AbschnittDeduziz, druckwahl(), druckwahlGeladen_);
    // The receipt is read from the log again rather than taken from the list, so the copy shows
    // the values as currently stored.
    std::optional<KommunikationSatz> beleg;
    try {
        beleg = LeseBarbeleg(nummer);
    } catch (const datenbank::Fehler& f) {
        MeldeDatenbankfehler(f);
        return;
    }
    // A number that has no receipt in the log ends here without a message. The printer choice has
    // already been written at this point.
    if (!beleg) return;
    // A copy prints the amount: one stored as a word is named, nothing is printed.
    if (beleg->betrag.istWort()) {
        dialoge::meldung(KeineZahlText(QStringLiteral("betrag"), beleg->betrag.wort(),
                                       QStringLiteral("von Barbeleg %1").arg(nummer),
                                       QStringLiteral("die Belegkopie wird nicht gedruckt.")),
                         dialoge::Knoepfe::OK, dialoge::Symbol::Ausruf, QStringLiteral("Keine Zahl"));
        return;
    }
    const double betrag = *beleg->betrag.zahl();

    // The receipt's values are placed in the shared program state for the print run, with
    // "BELEGKOPIE" as an extra line under the stored fiscal label. They are reset below whether or
    // not the copy printed.
    Programmzustand& z = zustand();
    z.BarbelegZavevozsnummer = beleg->auftragsnummer;
    z.BarbelegZahlart = beleg->zahlart;
    z.BarbelegBetrag = betrag;
    z.BarbelegReferenz = beleg->belegzusatztext;
    z.BarbelegLink = beleg->EFSTA_Link;
    z.BarbelegCode = beleg->EFSTA_Code;
    z.BarbelegLabel = beleg->EFSTA_Label + QStringLiteral("\r\nBELEGKOPIE");

    // The print data carries the receipt's own stored date and number rather than the current
    // ones, marked BELEGKOPIE in its info.
    Barbelegdaten d;
    d.datum = beleg->datum.alsQDateTime();
    d.barbelegnummer = nummer;
    d.auftragsnummer = beleg->auftragsnummer;
    d.info = QStringLiteral("BELEGKOPIE");
    d.referenz = beleg->belegzusatztext;
    d.betrag = betrag;
    d.zahlart = beleg->zahlart;
    d.a4 = checkboxA4_->isChecked();
    QString fehler;
    // Returns false both on a cancelled printer choice, which leaves fehler empty, and on a
    // failure, which fills fehler.
    const bool gedruckt = DruckeBarbeleg(d, comboboxDruckername_->text(), &fehler);

    z.BarbelegBetrag = 0;
    z.BarbelegZavevozsnummer.clear();
    z.BarbelegZahlart.clear();
    z.BarbelegReferenz.clear();
    z.BarbelegLink.clear();
    z.BarbelegCode.clear();
    z.BarbelegLabel.clear();
    if (gedruckt) {
        // A printed copy closes the dialog, and ZeigeBelegnachdruck then unloads it.
        accept();
        return;
    }
    // A cancelled printer choice leaves the window open for another try; a failure says why.
    if (!fehler.isEmpty())
        dialoge::meldung(
            QStringLiteral("Die Belegkopie Nr. %1 konnte nicht gedruckt werden:\n").arg(nummer) + fehler,
            dialoge::Knoepfe::OK, dialoge::Symbol::Ausruf, QStringLiteral("Druckfehler"));
}

void Zavevoz_Belegnachdruck::Command1_Click() {
    // The list report leaves its first column out as a key: the receipt number gets an empty one before it.
    Listentabelle t = tabelle();
    // Amounts right-aligned and whole; additional text, link, the fiscal signature code and the service's
    // answers wrap onto further lines instead of being cut (a printed signature code must be whole).
    for (std::size_t s = 0; s < t.spalten.size(); ++s) {
        t.spalten[s].rechtsbuendig = s == 4;
        t.spalten[s].umbrechen = s >= 5 && s <= 9;
    }
    // An empty key column and an empty first cell in every row shift the real columns right by
    // one, so the receipt number is printed instead of being dropped as the key.
    t.spalten.insert(t.spalten.begin(), Tabellenspalte{});
    for (QStringList& zeile : t.zeilen) zeile.prepend(QString());
    // The report's table reaches 3 mm into the right page margin, where a text is wrapped onto a second line
    // ("Resul" / "t"): an empty last column of 4 mm (1/70 of the 280 mm) keeps "Result" clear of it.
    double summe = 0;
    // The sum includes the inserted key column. Example: columns summing to 276 give a last column
    // of 276 / 69 = 4.
    for (const Tabellenspalte& s : t.spalten) summe += s.breite;
    t.spalten.push_back({QString(), summe / 69});
    ListeDrucken()(t, listentitel(), false, QString());
}

void Zavevoz_Belegnachdruck::Command2_Click() {
    // Only the proposed file name; ListeExportieren may change it through its own file choice.
    QString datei = QStringLiteral("BarbelegeExport.csv");  // proposed in the documents folder
    ListeExportieren()(tabelle(), datei);
}
