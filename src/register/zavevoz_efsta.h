#pragma once
// Zavevoz_EFSTA, the fiscal configuration window: the fiscal settings of the active company ("EFSTA",
// "Belegerteilungspflicht", "EFSTAStatusfenster", "EFSTA_QRCODE", "EFSTA_StartSignatur", "EFSTA_AUT",
// "EFSTA_Host", "EFSTA_Port", "EFSTAKassennummer", "EFSTA_Firmierung"), the locks once signed receipts exist,
// and the register's actions: a test signature, the zero / monthly / annual receipt, the export of the data
// collection protocol, a QR-code test and the service's own pages.
//
// The change flag rises when the user changes the fiscal, obligation, status-window or QR box, or types in
// the host or register-number box; "&Ok" then saves and ends the program (the new parameters take effect at
// the next start), and the zero receipt waits for that restart. Other changes (port, AUT, start signature,
// company text) are saved and take effect at once. Host, port and register number are checked before
// anything is saved.

#include <QDialog>

#include "core/abbruchstand.h"
#include "core/einstellungsspeicher.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

class Zavevoz_EFSTA : public QDialog {
    Q_OBJECT
  public:
    static Zavevoz_EFSTA* instanz();
    static void entlade();
    // The opener: loads the stored settings and shows the window modally; unloaded when it closes.
    static void ZeigeKonfiguration();

    // True when the receipt log holds a signed receipt (a link, and a label other than the failed signature
    // device); creates a missing receipt log. A log that cannot be read is reported and counts as signed, so
    // the locks hold.
    static bool PruefeObBereitsEFSTABuchungenVorhandenSind();

    // The controls from the settings; sets EFSTAHost, EFSTAPort, EFSTAKassennummer, EFSTAFirmierung,
    // EFSTAAktiv and EFSTAStartSignatur; clears the change flag.
    void Form_Load();
    bool geaendert() const { return geaendert_; }

    // The buttons.
    void Command1_Click();       // "&Ok"
    void Command4_Click();       // test signature
    void Command5_Click();       // zero / monthly / annual receipt
    void btn_exportDEP_Click();  // DEP export
    void Command2_Click();       // QR test
    void Command3_Click();       // "/state"
    void Command6_Click();       // "EAS-256"

    // The close box and Escape: closes without saving (memory goes back to the stored settings), refused
    // while a request runs.
    void reject() override;

  protected:
    bool eventFilter(QObject* objekt, QEvent* ereignis) override;

  private:
    explicit Zavevoz_EFSTA(QWidget* eltern = nullptr);
    void checkboxEFSTAAktiv_Click();
    void checkboxBelegerteilungspflicht_Click();
    void Textbox_ip_LostFocus();
    void txt_portnummer_LostFocus();
    void textbox_Kassennummer_LostFocus();
    void textbox_Kassennummer_GotFocus();
    void aktualisiereWebservice();
    // Checks host, port and register number (the first one refused is reported and gets the focus); false
    // when one is refused.
    bool pruefeEingaben();
    // Checks, then writes the ten keys and reloads the fiscal settings; false (nothing written) when a value
    // is refused.
    bool SpeichereEFSTAEinstellungen();
    bool firmierungFehlt() const;
    void meldeFirmierungFehlt();
    void meldeNichtAktiv();
    bool wartet() const;
    void oeffneSeite(const QString& pfad);

    QCheckBox* checkboxEFSTAAktiv_ = nullptr;
    QCheckBox* checkboxBelegerteilungspflicht_ = nullptr;
    QCheckBox* checkboxEFSTAStatusfenster_ = nullptr;
    QCheckBox* checkQrcode_ = nullptr;
    QCheckBox* checkboxSignaturTest_ = nullptr;
    QCheckBox* checkboxAUT_ = nullptr;
    QLineEdit* textboxIp_ = nullptr;
    QLineEdit* txtPortnummer_ = nullptr;
    QLineEdit* textboxKassennummer_ = nullptr;
    QPlainTextEdit* txtFirmierung_ = nullptr;
    QLabel* lblWebservice_ = nullptr;
    QPushButton* command1_ = nullptr;
    QPushButton* command2_ = nullptr;
    QPushButton* command3_ = nullptr;
    QPushButton* command4_ = nullptr;
    QPushButton* command5_ = nullptr;
    QPushButton* command6_ = nullptr;
    QPushButton* btnExportDEP_ = nullptr;

    bool geaendert_ = false;
    bool pruefungLaeuft_ = false;
    // The fiscal settings in memory as stored: the boxes' values that take effect on leaving them (host,
    // register number) go back when the window closes without saving.
    Abbruchstand stand_;
    // The settings of the window's save as loaded: the save writes those changed since.
    Einstellungsgruppe einstellungenGeladen_;
    Einstellungsgruppe einstellungswerte() const;
    void merkeStand();
};
