/*
 * Lists stock articles, optionally limited to one supplier and to one of three stock filters, lets
 * the user tick rows, and prints the ticked rows as an order suggestion list; it also prints the
 * list as shown or exports it as CSV. Each non-spontaneous show runs Form_Activate, which refills
 * the two parallel supplier boxes and shows all articles. Every filter or supplier change goes
 * through filtere and Show_Artikel_S, which reload artikel_ and the list content. The ticks live
 * in the Haekchenmodell proxy and are cleared whenever the list's model is reset, so a reload
 * drops all ticks.
 */
#include "stock/zavevoz_lagerbestand.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCursor>
#include <QGuiApplication>
#include <QHeaderView>
#include <QIdentityProxyModel>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QScopeGuard>
#include <QShowEvent>

#include "core/fenster.h"
#include "core/listenfeld.h"
#include "core/listentabelle.h"
#include "core/listenwahl.h"
#include "core/module1.h"
#include "core/programmzustand.h"
#include "core/steuerelemente.h"
#include "core/twips.h"
#include "datastore/datenbankdateien.h"
#include "platform/datenbank.h"
#include "platform/dialoge.h"
#include "platform/druck.h"

namespace lagerbestandfenster {

// The list's rows with a check box in front: the ticks live here, the texts in the list's own model. The
// first column shows only the box; its text (the element number) stays in the list for print and export.
class Haekchenmodell : public QIdentityProxyModel {
  public:
    // The proxy passes on source resets, so each new list content resizes haken_ to the new row
    // count and clears every tick.
    explicit Haekchenmodell(QObject* eltern) : QIdentityProxyModel(eltern) {
        connect(this, &QAbstractItemModel::modelReset, this,
                [this] { haken_.assign(std::size_t(rowCount()), 0); });
    }
    // Rows outside the range count as unticked, for example -1 when no row is chosen.
    bool angehakt(int zeile) const {
        return zeile >= 0 && zeile < int(haken_.size()) && haken_[std::size_t(zeile)];
    }
    // Only the first column's check state is reported as changed, because that is the only cell
    // that shows a tick.
    void setze(int zeile, bool an) {
        if (zeile < 0 || zeile >= int(haken_.size())) return;
        haken_[std::size_t(zeile)] = an;
        const QModelIndex i = index(zeile, 0);
        emit dataChanged(i, i, {Qt::CheckStateRole});
    }
    void setzeAlle(bool an) {
        std::fill(haken_.begin(), haken_.end(), char(an));
        // Skipped for an empty list, because index(-1, 0) would be an invalid end index.
        if (!haken_.empty()) emit dataChanged(index(0, 0), index(rowCount() - 1, 0), {Qt::CheckStateRole});
    }

    QVariant data(const QModelIndex& index, int rolle) const override {
        if (index.column() == 0) {
            if (rolle == Qt::CheckStateRole) return angehakt(index.row()) ? Qt::Checked : Qt::Unchecked;
            // Hides the element number in the first column while the source model still holds it
            // for angehakteElemente, printing and export.
            if (rolle == Qt::DisplayRole) return {};
        }
        return QIdentityProxyModel::data(index, rolle);
    }
    bool setData(const QModelIndex& index, const QVariant& wert, int rolle) override {
        // Only ticks are editable; every other edit is refused so the list texts stay unchanged.
        if (index.column() != 0 || rolle != Qt::CheckStateRole) return false;
        setze(index.row(), wert.value<Qt::CheckState>() == Qt::Checked);
        return true;
    }
    Qt::ItemFlags flags(const QModelIndex& index) const override {
        Qt::ItemFlags f = QIdentityProxyModel::flags(index) | Qt::ItemIsEnabled | Qt::ItemIsSelectable;
        // Adds the check box to the first column only.
        if (index.column() == 0) f |= Qt::ItemIsUserCheckable;
        return f;
    }

  private:
    // One entry per row, nonzero when ticked, indexed by row.
    std::vector<char> haken_;
};

constexpr int Breite = 13560, Hoehe = 8280;

Zavevoz_Lagerbestand*& gemeinsam() {
    static Zavevoz_Lagerbestand* fenster = nullptr;
    return fenster;
}

}  // namespace lagerbestandfenster

Zavevoz_Lagerbestand* Zavevoz_Lagerbestand::instanz() {
    if (!lagerbestandfenster::gemeinsam()) lagerbestandfenster::gemeinsam() = new Zavevoz_Lagerbestand();
    return lagerbestandfenster::gemeinsam();
}

void Zavevoz_Lagerbestand::entlade() {
    delete lagerbestandfenster::gemeinsam();
    lagerbestandfenster::gemeinsam() = nullptr;
}

void Zavevoz_Lagerbestand::ZeigeLagerbestand() {
    instanz()->exec();
    entlade();
}

Zavevoz_Lagerbestand::Zavevoz_Lagerbestand(QWidget* eltern)
    : QDialog(eltern), artikel_(std::make_shared<std::vector<Lagerartikel>>()) {
    setObjectName(QStringLiteral("Zavevoz_Lagerbestand"));
    setWindowTitle(QStringLiteral("Lagerbestand / Bestellvorschläge"));
    setModal(true);
    setFixedSize(TwipsZuPixel(lagerbestandfenster::Breite), TwipsZuPixel(lagerbestandfenster::Hoehe));
    baue();
}

void Zavevoz_Lagerbestand::baue() {
    // Supplier choice: number and firm name name the same supplier.
    auto* lieferantText = new QLabel(QStringLiteral("von Lieferant:"), this);
    lieferantText->setGeometry(TwipsRechteck(240, 180, 1300, 360));
    combo1_ = new Kombinationsfeld(this);
    combo1_->setObjectName(QStringLiteral("Combo1"));
    combo1_->setzeNurAuswahl(true);
    combo1_->setAccessibleName(QStringLiteral("Lieferantennummer"));
    combo1_->setGeometry(TwipsRechteck(1560, 150, 1800, 390));
    combo2_ = new Kombinationsfeld(this);
    combo2_->setObjectName(QStringLiteral("Combo2"));
    combo2_->setzeNurAuswahl(true);
    combo2_->setGeometry(TwipsRechteck(3420, 150, 4200, 390));
    lieferantText->setBuddy(combo2_);
    // Both boxes are filled in the same order (see Form_Activate), so each click handler copies
    // its index to the other box to keep number and firm name in step.
    connect(combo1_, &Kombinationsfeld::geklickt, this, [this] { Combo1_Click(); });
    connect(combo2_, &Kombinationsfeld::geklickt, this, [this] { Combo2_Click(); });

    check1_ = new QCheckBox(QStringLiteral("alles markieren"), this);
    check1_->setObjectName(QStringLiteral("Check1"));
    check1_->setGeometry(TwipsRechteck(8100, 180, 2200, 360));
    // The two check boxes act as buttons: their handlers untick them again and then set or clear
    // all ticks.
    connect(check1_, &QCheckBox::clicked, this, [this] { Check1_Click(); });
    check2_ = new QCheckBox(QStringLiteral("Markierungen aufheben"), this);
    check2_->setObjectName(QStringLiteral("Check2"));
    check2_->setGeometry(TwipsRechteck(10380, 180, 2960, 360));
    connect(check2_, &QCheckBox::clicked, this, [this] { Check2_Click(); });

    listView1_ = new Listenfeld(this);
    listView1_->setObjectName(QStringLiteral("ListView1"));
    listView1_->setAccessibleName(QStringLiteral("Lagerartikel"));
    // The proxy is parented to the list and wraps the list's own model; the list then shows the
    // proxy.
    haekchen_ = new lagerbestandfenster::Haekchenmodell(listView1_);
    haekchen_->setSourceModel(listView1_->modell());
    listView1_->setModel(haekchen_);
    listView1_->installEventFilter(this);
    listView1_->setzeEinpassen(true);
    listView1_->setGeometry(TwipsRechteck(240, 690, lagerbestandfenster::Breite - 480, 6150));

    auto knopf = [this](const char* name, const QString& text, const QRect& r) {
        auto* k = new QPushButton(text, this);
        k->setObjectName(QString::fromLatin1(name));
        // Turned off so that no button becomes the dialog's default button on focus, and Enter
        // does not trigger it.
        k->setAutoDefault(false);
        k->setGeometry(r);
        return k;
    };
    const int zeile1 = 6990, zeile2 = 7590, hoch = 480;
    auto* command2 = knopf("Command2", QStringLiteral("Lagerartikel mit  weniger als 3 Stück"),
                           TwipsRechteck(240, zeile1, 3600, hoch));
    auto* command3 = knopf("Command3", QStringLiteral("Lagerartikel kleiner als Bestellvorschlag"),
                           TwipsRechteck(3960, zeile1, 3900, hoch));
    auto* command5 = knopf("Command5", QStringLiteral("Alle Lagerartikel anzeigen"),
                           TwipsRechteck(7980, zeile1, 2900, hoch));
    auto* command1 =
        knopf("Command1", QStringLiteral("Markierte drucken"), TwipsRechteck(240, zeile2, 2400, hoch));
    auto* command20 =
        knopf("Command20", QStringLiteral("Ansicht drucken"), TwipsRechteck(2760, zeile2, 2400, hoch));
    auto* command6 = knopf("Command6", QStringLiteral("CSV Export"), TwipsRechteck(5280, zeile2, 2400, hoch));
    auto* command4 = knopf("Command4", QStringLiteral("&Abbrechen"),
                           TwipsRechteck(lagerbestandfenster::Breite - 2640, zeile2, 2400, hoch));
    connect(command2, &QPushButton::clicked, this, [this] { Command2_Click(); });
    connect(command3, &QPushButton::clicked, this, [this] { Command3_Click(); });
    connect(command5, &QPushButton::clicked, this, [this] { Command5_Click(); });
    connect(command1, &QPushButton::clicked, this, [this] { Command1_Click(); });
    connect(command20, &QPushButton::clicked, this, [this] { Command20_Click(); });
    connect(command6, &QPushButton::clicked, this, [this] { Command6_Click(); });
    connect(command4, &QPushButton::clicked, this, [this] { close(); });
}

void Zavevoz_Lagerbestand::showEvent(QShowEvent* ereignis) {
    QDialog::showEvent(ereignis);
    // Spontaneous show events come from the window system, such as a restore after minimizing.
    // Only shows requested by the program reload, so a restore keeps the filter and the ticks.
    if (!ereignis->spontaneous()) Form_Activate();
}

bool Zavevoz_Lagerbestand::eventFilter(QObject* objekt, QEvent* ereignis) {
    if (objekt == listView1_ && ereignis->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent*>(ereignis)->key() == Qt::Key_Space) {
        // The row the list shows chosen.
        const int zeile = GewaehlteZeile(listView1_);
        // Space toggles the tick of the chosen row. The key is consumed even when no row is
        // chosen, so the list never handles it itself.
        if (zeile >= 0) setzeHaken(zeile, !istAngehakt(zeile));
        return true;
    }
    return QDialog::eventFilter(objekt, ereignis);
}

void Zavevoz_Lagerbestand::Form_Activate() {
    std::vector<Lieferant> lieferanten;
    try {
        lieferanten = LadeLieferanten();
    } catch (const datenbank::Fehler& f) {
        // After a database error the boxes hold only their empty entry.
        MeldeDatenbankfehler(f);
    }
    combo1_->clear();
    combo2_->clear();
    // An empty entry at index 0 in both boxes stands for "no supplier", so supplier i sits at
    // index i+1 in each box.
    combo1_->addItem(QString());
    combo2_->addItem(QString());
    for (const Lieferant& l : lieferanten) {
        combo1_->addItem(l.kundennummer);
        combo2_->addItem(l.firma);
    }
    // Nothing is shown as chosen, so currentText is empty when Command5_Click filters.
    combo1_->setCurrentIndex(-1);
    combo2_->setCurrentIndex(-1);
    // Every activation resets the filter to all articles.
    Command5_Click();
}

void Zavevoz_Lagerbestand::Show_Artikel_S(const Artikelfilter& filter) {
    const Programmzustand& z = zustand();
    listView1_->leeren();
    // Loaded into a new vector that stays empty when the load fails. artikel_ is replaced even
    // then, so Command1_Click works from what the list shows.
    auto artikel = std::make_shared<std::vector<Lagerartikel>>();
    try {
        *artikel = LadeLagerartikel(filter);
    } catch (const datenbank::Fehler& f) {
        MeldeDatenbankfehler(f);
    }
    artikel_ = artikel;
    listView1_->setzeSchrift(z.ListenSchriftart, z.ListenSchriftgroesse);
    // The second argument is true only when Mitarbeitermodus is 0.
    listView1_->setzeInhalt(Lagerbestandsinhalt(artikel, z.Mitarbeitermodus == 0));
}

void Zavevoz_Lagerbestand::filtere(Bestandsfilter filter) {
    // Remembered so that a supplier change reapplies the last stock filter. The supplier is given
    // by the number box's text, which is empty for no supplier.
    bestandsfilter_ = filter;
    Show_Artikel_S(Lagerbestandsfilter(filter, combo1_->currentText()));
}

void Zavevoz_Lagerbestand::Command2_Click() {
    filtere(Bestandsfilter::UnterDrei);
}

void Zavevoz_Lagerbestand::Command3_Click() {
    filtere(Bestandsfilter::UnterMindestbestand);
}

void Zavevoz_Lagerbestand::Command5_Click() {
    filtere(Bestandsfilter::Alle);
}

void Zavevoz_Lagerbestand::Combo1_Click() {
    combo2_->setCurrentIndex(combo1_->currentIndex());
    filtere(bestandsfilter_);
}

void Zavevoz_Lagerbestand::Combo2_Click() {
    combo1_->setCurrentIndex(combo2_->currentIndex());
    filtere(bestandsfilter_);
}

void Zavevoz_Lagerbestand::alleHaken(bool an) {
    haekchen_->setzeAlle(an);
}

void Zavevoz_Lagerbestand::Check1_Click() {
    // Unticks the box again so it can be clicked once more.
    check1_->setChecked(false);
    alleHaken(true);
}

void Zavevoz_Lagerbestand::Check2_Click() {
    check2_->setChecked(false);
    alleHaken(false);
}

bool Zavevoz_Lagerbestand::istAngehakt(int zeile) const {
    return haekchen_->angehakt(zeile);
}

void Zavevoz_Lagerbestand::setzeHaken(int zeile, bool an) {
    haekchen_->setze(zeile, an);
}

std::vector<int> Zavevoz_Lagerbestand::angehakteElemente() const {
    std::vector<int> elemente;
    for (int zeile = 0; zeile < listView1_->zeilen(); ++zeile)
        if (haekchen_->angehakt(zeile)) elemente.push_back(listView1_->text(zeile).toInt());
    return elemente;
}

void Zavevoz_Lagerbestand::Command1_Click() {
    // The printer is chosen in a dialog, and cancelling prints nothing. The guard restores the
    // wait cursor on every return path.
    dialoge::Druckerwahl vorgabe;
    vorgabe.titel = QStringLiteral("Drucken");
    vorgabe.drucker = HoleStandarddrucker();
    vorgabe.eltern = this;
    const auto wahl = dialoge::aktiv().druckerWaehlen(vorgabe);
    if (!wahl) return;
    QGuiApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
    auto zeiger = qScopeGuard([] { QGuiApplication::restoreOverrideCursor(); });
    druck::Dokument doc;
    // Builds the list from the loaded articles, the ticked element numbers and the firm name shown
    // in the second box.
    ErstelleBestellvorschlagsliste(doc, *artikel_, angehakteElemente(), combo2_->currentText());
    druck::Druckauftrag auftrag;
    auftrag.drucker = wahl->drucker;
    auftrag.kopien = wahl->kopien;
    auftrag.ausgabedatei = wahl->ausgabedatei;
    auftrag.dokumentname = QStringLiteral("Lagerstands- und Bestellvorschlagsliste");
    QString fehler;
    if (druck::Drucke(doc.Seiten(), auftrag, fehler)) return;
    // On failure the guard is dismissed and the cursor restored first, so the error message
    // appears with the normal cursor and the cursor is not restored twice.
    zeiger.dismiss();
    QGuiApplication::restoreOverrideCursor();
    dialoge::Meldung m;
    m.text = QStringLiteral("Die Liste konnte nicht gedruckt werden.\n%1").arg(fehler);
    m.symbol = dialoge::Symbol::Kritisch;
    m.titel = QStringLiteral("Drucken");
    m.eltern = this;
    dialoge::aktiv().meldung(m);
}

void Zavevoz_Lagerbestand::Command20_Click() {
    // Prints the list's own model, not the proxy, so the first column keeps its element numbers;
    // the header view is passed along with the model.
    ListeDrucken()(ListentabelleAus(*listView1_->modell(), listView1_->header()),
                   QStringLiteral("Lagerliste / Bestellvorschläge"), false, QString());
}

void Zavevoz_Lagerbestand::Command6_Click() {
    // The export always goes to this fixed file path.
    QString datei = QStringLiteral("c:\\LagerListeBestellVorschlag.csv");
    ListeExportieren()(ListentabelleAus(*listView1_->modell(), listView1_->header()), datei);
}
