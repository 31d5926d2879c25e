#pragma once
// frm_Barbeleg, the modal cash-receipt dialog: takes a payment of an invoice (or a refund of a credit note)
// as a numbered cash receipt, and issues the zero, monthly and annual receipts.
//
// Contract: the caller sets GewaehlteZavevozsnummer (the document; "" for a zero receipt),
// BarbelegZavevozsnummer ("-" for a zero receipt), BarbelegZahlart and BarbelegReferenz (the reference
// "Nullbeleg/Monatsbeleg/Jahresbeleg" selects the zero layout), shows the dialog and reads
// BarbelegAbgebrochen first. Wahr: nothing was issued (also when the window was closed by its close box).
// Falsch: BarbelegBetrag, BarbelegZahlart, BarbelegReferenz (the remark), LetzteBarbelegnummer,
// RechnungArchivieren and the receipt's fiscal values (BarbelegLink …) describe the receipt; a working
// document that still holds the paid document carries the new abschlag. A caller that keeps the document
// reads the stored amounts back, never the shared working slot.
//
// One click issues a receipt: after the archive question of a fully paid invoice, one action stores it whole
// (barbeleg::SpeichereBarbeleg): the receipt log gives its number and, in the same commit, the stored
// document gets the payment (abschlag, the history line and, when archived, the paid mark: aktiv, zahlart,
// zahldatum, with the final stock booking of its positions still unbooked) and a cash payment its cash-book
// entry, all before the registration and the print, so that a program ended at the print dialog leaves
// nothing to be paid twice. The open amount and the paid mark are read in that transaction: a document paid,
// archived, changed or deleted since the dialog loaded it is told ("… wurde inzwischen an einem anderen
// Arbeitsplatz bezahlt.") and nothing is stored, registered or printed. With the fiscal function on, the
// receipt is stored as one of a failed signature device until the service's reply overwrites that mark; it is
// registered and printed with the time stored. A caller that saves the working document afterwards stores the
// same abschlag (a sum, not an addition); nobody adds the payment to the stored row a second time. A receipt
// log, cash book or document that cannot be written stops it before anything is stored or registered; a
// receipt the service did not sign is stored and printed as one whose signature device failed; a receipt that
// is not printed says so and points to the reprint.

#include <QDateTime>
#include <QDialog>
#include <QList>
#include <QString>

#include <utility>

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
    // Issues the receipt with the kind the pressed button names; the kind box shows it once the receipt is
    // issued, a refused click changes no kind.
    void ErstelleBarBelegNachZahlungsart(const QString& zahlart);
    // The kind the main button issues: the one it reads ("Barzahlung" or the kind chosen in the list), in the
    // zero layout the kind handed over ("-").
    QString zahlartDesHauptknopfs() const;
    // The check of the amount box when it loses the focus; false when it was set back.
    bool PruefeBetragsfeld();

    double offenerBetrag() const { return offen_; }

    // The message of a receipt that was stored but not printed (cancelled printer choice, or the failure);
    // it names the window in which the receipt is printed again.
    static QString Nachdruckhinweis(qint32 nummer, const QString& druckfehler);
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
    void registriere(qint32 nummer, double betrag, const QDateTime& zeit);
    // Tells what changed since the load (nothing stored); a document that can take no payment now closes the
    // dialog as cancelled, one with another open amount stays open with it.
    void meldeAenderung(const QString& aenderung);
    void zeigeOffenenBetrag();

    QString zahlartBeimLaden_;
    // Printer, sheet and copies as the boxes show them, and as the opening showed them: issuing a receipt
    // writes those the user changed since.
    QList<std::pair<QString, QString>> druckwahl() const;
    QList<std::pair<QString, QString>> druckwahlGeladen_;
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

    // The document as the dialog loaded it: whatever happens to the shared working slot meanwhile, the
    // receipt and the "fully paid" question are decided from these.
    QString nummer_;
    qint16 art_ = 0;
    qint16 aktiv_ = 0;
    double brutto_ = 0;
    double abschlag_ = 0;
    double offen_ = 0;
    bool nulllayout_ = false;
    bool ausgabeLaeuft_ = false;
    // A receipt is stored: the dialog is done (its buttons stay off; a cancel changes nothing).
    bool ausgegeben_ = false;
    bool pruefungLaeuft_ = false;
};
