#pragma once
// frm_Barbeleg, the modal cash-receipt dialog: takes a payment of an invoice (or a refund of a credit note)
// as a numbered cash receipt, and issues the zero, monthly and annual receipts.
//
// Contract: the caller sets GewaehlteZavevozsnummer (the document; "" for a zero receipt),
// BarbelegZavevozsnummer ("-" for a zero receipt), BarbelegZahlart and BarbelegReferenz (the reference
// "Nullbeleg/Monatsbeleg/Jahresbeleg" selects the zero layout), shows the dialog and reads
// BarbelegAbgebrochen first. Wahr: nothing was issued (also when the window was closed by its close box).
// Falsch: BarbelegBetrag, BarbelegZahlart, BarbelegReferenz (the remark), LetzteBarbelegnummer,
// RechnungArchivieren and the receipt's fiscal values (BarbelegLink …) describe the receipt, and abschlag of
// the working document has grown by the amount; the caller saves the document.
//
// One click issues a receipt: the receipt log gives its number, a cash payment enters the cash book, the
// payment is added to the document, a fully paid invoice may be archived (the order editor's final stock
// booking, MacheLagerFuehrung), the receipt is registered with the fiscal service (when the fiscal function
// is on), its reply stored, and the payment receipt printed. A receipt log or cash book that cannot be
// written stops it before anything is stored or registered; a receipt the service did not sign is stored and
// printed as one whose signature device failed.

#include <QDialog>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class Kombinationsfeld;

class frm_Barbeleg : public QDialog {
    Q_OBJECT
  public:
    static frm_Barbeleg* instanz();
    static void entlade();
    // The opener: the shared instance modally, unloaded when it closes.
    static void ZeigeBarbeleg();

    // Load, then modal. A document that cannot be loaded is reported and answers "cancelled".
    int exec() override;
    // Every close other than issuing answers "cancelled"; ignored while a receipt is being issued.
    void reject() override;

    // Loads the document and lays the dialog out; false (after the message) when the document file cannot be
    // read.
    bool Form_Load();
    // Issues the receipt with the kind in the kind box.
    void ErstelleBarBelegNachZahlungsart();
    // The check of the amount box when it loses the focus; false when it was set back.
    bool PruefeBetragsfeld();

    double offenerBetrag() const { return offen_; }
    bool istNulllayout() const { return nulllayout_; }

  protected:
    bool eventFilter(QObject* objekt, QEvent* ereignis) override;
    void changeEvent(QEvent* ereignis) override;
    void showEvent(QShowEvent* ereignis) override;

  private:
    explicit frm_Barbeleg(QWidget* eltern = nullptr);
    void setzeBetragsfeld();
    void fokussiereBetrag();
    void setzeKnoepfe(bool an);
    void Zahlart_Click();
    void Knopf_Click(const QString& zahlart);

    QLabel* ueberschrift_ = nullptr;
    QLineEdit* txtBelegnummer_ = nullptr;
    QLabel* lblBarbeleginfo_ = nullptr;
    QLineEdit* textboxBetrag_ = nullptr;
    Kombinationsfeld* comboboxZahlart_ = nullptr;
    QLineEdit* txtReferenz_ = nullptr;
    Kombinationsfeld* comboboxDruckername_ = nullptr;
    QCheckBox* checkboxA4_ = nullptr;
    Kombinationsfeld* comboBelegkopie_ = nullptr;
    QLabel* lblOffen_ = nullptr;
    QPushButton* cmdBarbelegerstellen_ = nullptr;
    QPushButton* cmdEC_ = nullptr;
    QPushButton* cmdKredit_ = nullptr;
    QPushButton* cmdPayPal_ = nullptr;
    QPushButton* cmdAbbrechen_ = nullptr;

    double offen_ = 0;
    bool nulllayout_ = false;
    bool ausgabeLaeuft_ = false;
    bool pruefungLaeuft_ = false;
};
