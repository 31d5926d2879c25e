#pragma once
// Zavevoz_Lagerzugang ("Lagerzugang"), the modal goods receipt: lists the open purchase orders, loads one
// into at most 200 lines with what earlier receipts of the order brought, takes per line the quantity
// delivered now, the purchase price and the serial numbers, adds articles that were not ordered (without an
// order: a free receipt of such lines only), and books the lines: stock, goods-receipt journal and the
// order's history in one transaction, the archive question, the printed goods-receipt note. Also archives an
// order without booking and hands the delivery-note number to the scanning window.
//
// Opened from the main window's stock menu; nothing is handed over and nothing returned. The lines live in
// GeladeneBestellungen 1..200 (stock/lagerzugang.h).

#include <QDialog>

#include <optional>
#include <vector>

#include "core/datensaetze.h"
#include "core/datumzeit.h"

class QCheckBox;
class Datumsfeld;
class QFrame;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class Kombinationsfeld;
class Listenfeld;
namespace datenbank {
class Fehler;
}

class Zavevoz_Lagerzugang : public QDialog {
    Q_OBJECT
  public:
    static Zavevoz_Lagerzugang* instanz();
    static void entlade();
    // The opener: the shared instance modally, unloaded when it closes.
    static void Oeffne();

    // First activation: suppliers, open orders, today as the delivery-note date. Later ones change nothing. A
    // file that cannot be read leaves the window as it was and is told once: the next activations (closing
    // the message is one) try again quietly until the lists are filled.
    void Form_Activate();
    void ListeOffeneBestellungen();
    void ListeArtikelzugang();

    // The window closed itself (close, booking, archiving) and waits to be unloaded.
    bool istEntladen() const { return entladen_; }
    // The delivery-note date as the date box holds it (date and time of day).
    DatumZeit lieferscheindatum() const { return lieferscheindatum_; }
    void setzeLieferscheindatum(const DatumZeit& datum);

    // The close box and Escape ask as "Schließen" does.
    void reject() override;

  protected:
    bool eventFilter(QObject* objekt, QEvent* ereignis) override;
    void showEvent(QShowEvent* ereignis) override;
    void changeEvent(QEvent* ereignis) override;

  private:
    explicit Zavevoz_Lagerzugang(QWidget* eltern = nullptr);

    void Form_Load();
    void Form_Unload();
    void meldeLadefehler(const datenbank::Fehler& f);
    void ListView1_ItemClick(int zeile);
    void ListView2_ItemClick(int zeile);
    void ListView2_MouseUp(const QPoint& stelle);
    void ListView2_DblClick();
    void ZeigeZeilenmenue(const QPoint& stelle);
    // Edits the cell of the line GewaehlteZugangszeile: 1 purchase price, 2 quantity, 3 serial numbers.
    void BearbeiteZelle(int spalte);
    void BeendeSeriennummern();
    void Command1_Click();
    void Command2_Click();
    void Command3_Click();
    void Command4_Click();
    void Command5_Click();
    void Command7_Click();
    void Command8_Click();
    void DruckeSchein();
    void SperreBestellung(bool gesperrt);
    void merkeSpaltenlage();
    // The pointer's x over the line list in twips of the designed columns (from the list's outer edge).
    int twipsBei(int x) const;

    QWidget* ssTab1_ = nullptr;
    QLabel* label1_ = nullptr;
    Listenfeld* listView1_ = nullptr;
    QLineEdit* text1_ = nullptr;
    QLineEdit* text2_ = nullptr;
    Datumsfeld* dtPicker1_ = nullptr;
    Kombinationsfeld* combo1_ = nullptr;
    Listenfeld* listView2_ = nullptr;
    QFrame* frame2_ = nullptr;
    QPlainTextEdit* richTextBox1_ = nullptr;
    QPushButton* command1_ = nullptr;
    QPushButton* command2_ = nullptr;
    QPushButton* command3_ = nullptr;
    QPushButton* command4_ = nullptr;
    QPushButton* command5_ = nullptr;
    QPushButton* command6_ = nullptr;
    QPushButton* command7_ = nullptr;
    QPushButton* command8_ = nullptr;
    QCheckBox* check1_ = nullptr;

    DatumZeit lieferscheindatum_;
    bool lieferantGesperrt_ = false;
    QString gesperrterLieferant_;
    // The date of each open order the list shows, by row (a row without one shows an empty cell).
    std::vector<DatumZeit> bestelldaten_;
    // The cells of the line clicked last, as the list showed them.
    QString zelleEinkaufspreis_, zelleBestellt_, zelleZugang_, zelleSeriennummer_, zelleVerbucht_;
    int seriennummernZeile_ = 0;  // line of the open serial entry
    // The designed columns of the line list: left edge in pixels as laid out, width in pixels and twips.
    struct Spaltenlage {
        int links = 0, breite = 0, twipsLinks = 0, twipsBreite = 0;
    };
    std::vector<Spaltenlage> spaltenlage_;
    int spaltenlageBreite_ = -1;  // width of the list when they were taken
    bool entladen_ = false;
    bool buchungLaeuft_ = false;
    bool ladefehlerGemeldet_ = false;  // a load of the activation failed and was told
    // The order's earlier receipts as loaded with its lines (none in a free receipt): the booking books only
    // while they are what is stored.
    std::optional<std::vector<BestellungSatz>> geladeneZugaenge_;
};
