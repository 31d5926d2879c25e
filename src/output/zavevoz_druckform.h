#pragma once
// Zavevoz_Druckform, the modal print and e-mail dialog "Deduziz drucken" for the working document
// (GeladeneAuftraege[100000] with its Positionen). Page "Druckausgabe": the templates of the document's kind
// (or the reminder templates), preview, printout with copies, PDF or ".vpe" export. Page "Emailversand": the
// e-mail with recipients, copies, subject, a formatted text from e-mail templates with placeholders, further
// attachments and the choice of the mail program; "Email senden" renders and sends the document, notes it in
// the document's history and writes the e-mail log. Every output is one call of the opener GibZavevozAus.
//
// Contract: the caller loads the document, sets GewaehlteZavevozsnummer, AktuellerAusgabemodus (-1, 1 print,
// 2 e-mail) and as needed Mahndruck with AktuelleMahnstufe, SofortLieferschein or SofortDruckausgabe, then
// shows the dialog. "Abbrechen" and every other close without output answer AktuellerAusgabemodus -1 and
// Mahndruck 0; so does a printout or mail that failed.

#include <QDialog>
#include <QString>

#include <vector>

#include "core/datensaetze.h"
#include "core/einstellungsspeicher.h"

class Kombinationsfeld;
class Listenfeld;
class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QRadioButton;
class QTabWidget;
namespace htmltext {
class Reichtextfeld;
}
class QTextCharFormat;
namespace dialoge {
class Farbfeld;
}

// One row of the template list: the template's name and its description.
struct Formularzeile {
    QString formular;
    QString beschreibung;
    friend bool operator==(const Formularzeile&, const Formularzeile&) = default;
};
// The template rows for a kind by the first four characters of its name (the kind's number range), then
// the reminder rows of an invoice; a reminder print lists only those.
std::vector<Formularzeile> Formularzeilen(const QString& belegartname, qint16 art, qint16 mahndruck);

// The number range of a kind (element art + 1 of GeladeneNummernkreise); an empty one for a kind outside the
// elements 1 to 100.
NummernkreisSatz NummernkreisDerArt(qint16 art);

class Zavevoz_Druckform : public QDialog {
    Q_OBJECT
  public:
    static Zavevoz_Druckform* instanz();
    static void entlade();
    // The opener: the shared instance modally, unloaded when it closes.
    static void Zeige();

    // Opening steps, then modal.
    int exec() override;
    // "Abbrechen": no output (also the window's close command).
    void reject() override;
    // Closing steps: copies, attachments, blind copy and mail program choice into the settings.
    void done(int ergebnis) override;

    // The body with its placeholders replaced, as the body of AusgehendeEmail.
    void GenerateEmailText();

    // The actions of the buttons.
    void Vorschau();
    void Druckausgabe();
    void EmailSenden();

    QString gemerktesFormular() const { return gemerktesFormular_; }

  protected:
    void showEvent(QShowEvent* ereignis) override;

  private:
    explicit Zavevoz_Druckform(QWidget* eltern = nullptr);
    QWidget* baueDruckseite();
    QWidget* baueEmailseite();

    void Form_Load();
    void Form_Activate();
    void waehleFormular(int zeile);
    void setzeAusgabeknoepfe(bool an);
    void Check1_Click();

    // Page "Emailversand" (zavevoz_druckform_email.cpp).
    void fuelleEmailBeimLaden();
    void fuelleEmailBeimAktivieren();
    void fuelleVorlagen();
    void fuelleSchriften();
    // The settings the dialog remembers when it closes (copies, attachments, blind copy, mail program), as
    // its boxes show them, and their write: those changed since the opening.
    Einstellungsgruppe gemerkteEinstellungen() const;
    void speichereGemerkteEinstellungen();
    void setzeKoerper(const QString& text);
    void Combo3_Click();
    void Combo5_Click();
    void VorlageSpeichern();
    void VorlageLoeschen();
    void AlsStandardvorlage();
    void PayPalTest();
    void Check6_Click();
    void zeigeMailprogramm();
    void waehleAnlage(QLineEdit* feld);
    void waehleFarbe();
    void schalteStil(int art);
    void setzeZeichenformat(const QTextCharFormat& format);
    void zeigeAuswahlformat();
    void koerperGeaendert();
    bool globaleDatenGespeichert();

    // Frame and page "Druckausgabe".
    QTabWidget* ssTab1_ = nullptr;
    Kombinationsfeld* combo6_ = nullptr;
    QLineEdit* text15_ = nullptr;
    QLineEdit* text9_ = nullptr;
    QLineEdit* text10_ = nullptr;
    QLineEdit* text11_ = nullptr;
    QLineEdit* text12_ = nullptr;
    Listenfeld* listView1_ = nullptr;
    QLabel* keineFormulare_ = nullptr;
    QPushButton* command2_ = nullptr;
    QPushButton* command3_ = nullptr;
    QPushButton* command17_ = nullptr;
    QPushButton* command5_ = nullptr;
    QCheckBox* check1_ = nullptr;
    QRadioButton* option1_ = nullptr;
    QRadioButton* option2_ = nullptr;
    QRadioButton* option3_ = nullptr;
    Kombinationsfeld* combo1_ = nullptr;
    QLineEdit* text8_ = nullptr;
    QPushButton* command1_ = nullptr;
    QProgressBar* progressBar1_ = nullptr;

    // Page "Emailversand".
    QGroupBox* frame3_ = nullptr;
    QLineEdit* text4_ = nullptr;
    QLineEdit* text1_ = nullptr;
    QLineEdit* text2_ = nullptr;
    QCheckBox* check2_ = nullptr;
    QLineEdit* text3_ = nullptr;
    Kombinationsfeld* combo3_ = nullptr;
    QPushButton* command14_ = nullptr;
    QPushButton* command9_ = nullptr;
    QPushButton* command16_ = nullptr;
    htmltext::Reichtextfeld* richTextBox1_ = nullptr;
    Kombinationsfeld* combo2_ = nullptr;
    Kombinationsfeld* combo4_ = nullptr;
    QPushButton* command6_ = nullptr;
    QPushButton* command7_ = nullptr;
    QPushButton* command8_ = nullptr;
    dialoge::Farbfeld* label10_ = nullptr;
    Kombinationsfeld* combo5_ = nullptr;
    QPushButton* command15_ = nullptr;
    QCheckBox* check3_ = nullptr;
    QCheckBox* check4_ = nullptr;
    QCheckBox* check5_ = nullptr;
    QLineEdit* text5_ = nullptr;
    QLineEdit* text6_ = nullptr;
    QLineEdit* text7_ = nullptr;
    QPushButton* command11_ = nullptr;
    QPushButton* command12_ = nullptr;
    QPushButton* command13_ = nullptr;
    QPushButton* command4_ = nullptr;
    QCheckBox* check6_ = nullptr;
    QPushButton* command10_ = nullptr;

    std::vector<Formularzeile> zeilen_;
    QString gemerktesFormular_;
    bool aktiviert_ = false;
    bool sendet_ = false;
    // The remembered settings as the opening showed them: a close writes only those the user changed since,
    // whatever another workstation stored meanwhile.
    Einstellungsgruppe einstellungenGeladen_;
};
