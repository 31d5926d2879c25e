#pragma once
// Zavevoz_BMD, the modal export for the BMD accounting program (special-functions entry "Kundenspezifische
// Funktion I (VOZU)"): the booking lines of the invoices and credit notes of a month or a year, or the
// customer lines, in the list ListView1. Each export builds the set its button names (the bookings of the
// period in Text1, the customers), shows it and writes it through the list CSV export in its form for another
// program (texts as they are, no quoting; ";" and line breaks replaced and named to the user).
// Reads documents and customers only. The lines' rules live in bmdexport.

#include <QByteArray>
#include <QDialog>
#include <QString>

class Listenfeld;
class QLabel;
class QLineEdit;

class Zavevoz_BMD : public QDialog {
    Q_OBJECT
  public:
    static Zavevoz_BMD* instanz();
    static void entlade();
    // The opener: the shared instance modally, unloaded when it closes.
    static void Oeffne();

    // "Aufträge anzeigen" (also Enter in Text1), "Aufträge exportieren", "Kunden anzeigen", "Kunden
    // exportieren", "Schließen".
    void cmd_auftraganzeigen_Click();
    void cmd_auftragexport_Click();
    void cmd_kundenanzeigen_Click();
    void cmd_kundenexportieren_Click();
    void Command4_Click();

    Listenfeld* ListView1() const { return listView1_; }

  private:
    explicit Zavevoz_BMD(QWidget* eltern = nullptr);
    void Form_Load();
    void exportiere(const QString& vorschlag);
    // The booking lines of the period in Text1, or the customer lines, shown; false when nothing was built.
    // Without neuAufbauen a list that shows that set built from the file as it still is stays.
    bool zeigeBuchungen(bool neuAufbauen);
    bool zeigeKunden(bool neuAufbauen);
    void zeigeWarnung(const QString& text);

    // The set the list shows: which, of which period, and the write state of its file when it was read.
    struct Gezeigt {
        enum Satz { Keiner, Buchungen, Kunden } satz = Keiner;
        QString zeitraum;
        QByteArray stand;
    };
    bool zeigtUnveraendert(Gezeigt::Satz satz, const QString& zeitraum, const QString& datei) const;
    Gezeigt gezeigt_;

    QLineEdit* text1_ = nullptr;
    QLabel* lblAchtung_ = nullptr;
    Listenfeld* listView1_ = nullptr;
};
