// Zavevoz_Artikelform: the actions of the web-shop page (pictures, web text, upload).

#include <QApplication>
#include <QFileInfo>
#include <QGroupBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QToolButton>

#include "core/dateiwege.h"
#include "core/programmzustand.h"
#include "core/steuerelemente.h"
#include "datastore/globaldaten.h"
#include "masterdata/artikelbilder.h"
#include "masterdata/auswahlliste.h"
#include "masterdata/bildfeld.h"
#include "masterdata/bildupload.h"
#include "masterdata/webtext.h"
#include "masterdata/zavevoz_artikelform.h"
#include "platform/dialoge.h"
#include "platform/eingabesperre.h"
#include "platform/textdokument.h"

namespace {

// The folder of the picture chosen last, for the next file dialog of this run.
QString& letzterBildordner() {
    // A function-local static is created empty at the first call and kept for the rest of the run.
    // The returned reference lets Command15_Click read the start folder and also overwrite it.
    static QString ordner;
    return ordner;
}

}  // namespace

void Zavevoz_Artikelform::baueWebshopaktionen() {
    for (int i = 0; i < artikelbild::Slots; ++i) {
        // i is captured by value, so each slot's pair of lambdas keeps its own index after the
        // loop has ended.
        connect(command15_[std::size_t(i)], &QPushButton::clicked, this, [this, i] { Command15_Click(i); });
        connect(command16_[std::size_t(i)], &QToolButton::clicked, this, [this, i] { Command16_Click(i); });
    }
    connect(command19_, &QToolButton::clicked, this,
            [this] { webtext::Schalte(richTextBox1_, webtext::Auszeichnung::Fett); });
    connect(command18_, &QToolButton::clicked, this,
            [this] { webtext::Schalte(richTextBox1_, webtext::Auszeichnung::Kursiv); });
    connect(command17_, &QToolButton::clicked, this,
            [this] { webtext::Schalte(richTextBox1_, webtext::Auszeichnung::Unterstrichen); });
    // One lambda serves both the click signal and the edit signal, so a font picked from the list
    // and a font typed in both reach the web text. It reads combo5_'s text at the moment the
    // signal fires.
    const auto schriftart = [this] { webtext::SetzeSchriftart(richTextBox1_, combo5_->text()); };
    connect(combo5_, &Kombinationsfeld::geklickt, this, schriftart);
    connect(combo5_, &Kombinationsfeld::bearbeitet, this, schriftart);
    const auto groesse = [this] { webtext::SetzeSchriftgroesse(richTextBox1_, combo4_->text()); };
    connect(combo4_, &Kombinationsfeld::geklickt, this, groesse);
    connect(combo4_, &Kombinationsfeld::bearbeitet, this, groesse);
    connect(command22_, &QPushButton::clicked, this, [this] { Command22_Click(); });
    connect(command23_, &QPushButton::clicked, this, [this] { Command23_Click(); });
    connect(command14_, &QPushButton::clicked, this, [this] { Command14_Click(); });
    connect(command11_, &QPushButton::clicked, this, [this] { Command11_Click(); });
}

// Lets the user choose a picture file for slot index. The dialog opens on the name the slot shows
// now and on the folder of the picture chosen last. An accepted path goes to UebernimmBild with
// true.
void Zavevoz_Artikelform::Command15_Click(int index) {
    dialoge::Dateiwahl wahl;
    wahl.titel = QStringLiteral("Grafi auswählen");
    wahl.weg = &dateiweg::Bildauswahl;
    wahl.filter = QStringLiteral("JPEG  *.jpg (*.jpg *.jpeg);;BMP *.bmp (*.bmp)");
    wahl.dateiname = text5_[std::size_t(index)]->text();
    wahl.ordner = letzterBildordner();
    wahl.eltern = this;
    const QString pfad = dialoge::aktiv().dateiOeffnen(wahl);
    // Cancelled: the slot keeps its picture and its name.
    if (pfad.isEmpty()) return;
    // The folder is stored only after a pick, so a cancelled dialog keeps the earlier start
    // folder. For example, picking /bilder/a.jpg stores /bilder.
    letzterBildordner() = QFileInfo(pfad).absolutePath();
    UebernimmBild(index, pfad, true);
}

// Clears the slot's name and its shown picture at once; what happens to the stored file waits for
// the save.
void Zavevoz_Artikelform::Command16_Click(int index) {
    text5_[std::size_t(index)]->clear();
    image1_[std::size_t(index)]->zeigeBild({});
    // The save replaces the file by a minimal placeholder (a failing writer leaves the old file); until then
    // the stored picture stays.
    const QString nummer = text2_->text().trimmed();
    // Without an article number no file name can be built, so nothing is left pending for this
    // slot. With a number, slot index 0 is named as picture 1 (index + 1).
    if (nummer.isEmpty())
        wartendeBilder_[std::size_t(index)].reset();
    else
        wartendeBilder_[std::size_t(index)] =
            WartendesBild{artikelbild::Platzhalterbild(), artikelbild::Bildname(nummer, index + 1)};
}

// Copies the plain text of richTextBox2_ into the web text box through
// webtext::UebernimmArtikeltext.
void Zavevoz_Artikelform::Command14_Click() {
    webtext::UebernimmArtikeltext(richTextBox1_, richTextBox2_->toPlainText());
}

void Zavevoz_Artikelform::Command22_Click() {
    webtext::LoescheFormatierung(richTextBox1_);
}

void Zavevoz_Artikelform::Command23_Click() {
    webtext::FuegeAufzaehlungEin(richTextBox1_);
}

// Uploads the pictures named in the slots to the FTP access held in the program state and logs
// each step in richTextBox3_. frame7_ stays disabled while the upload runs. The callbacks in r
// update the button text, the log and the progress bar for each file.
void Zavevoz_Artikelform::Command11_Click() {
    Programmzustand& z = zustand();
    // Runs before the copy below, so zugang takes the settings just loaded into the state.
    LadeFTPEinstellungen();
    const FtpZugangSatz zugang = z.FtpZugang;
    if (!bildupload::IstVollstaendig(zugang)) {
        dialoge::meldung(QStringLiteral("FTP-Zugangsdaten nicht vollständig!"), dialoge::Knoepfe::OK,
                         dialoge::Symbol::Kritisch, QStringLiteral("FTP Zugang"));
        return;
    }

    QStringList namen;
    // Empty slots are skipped and names keep their slot order, so the list can be shorter than the
    // slots or even empty.
    for (QLineEdit* feld : text5_)
        if (!feld->text().isEmpty()) namen << feld->text();

    progressBar1_->setValue(1);
    progressBar1_->show();
    frame7_->setEnabled(false);
    richTextBox3_->setPlainText(bildupload::Protokollkopf(zugang).join(u'\n'));
    richTextBox3_->show();
    const auto protokolliere = [this](const QString& zeile) { richTextBox3_->haengeZeileAn(zeile); };

    bildupload::Rueckmeldungen r;
    r.verbunden = [this] {
        command11_->setText(QStringLiteral("Verbindung wurde aufgebaut"));
        eingabesperre::verarbeite();
    };
    r.starte = [this, protokolliere](const QString& name) {
        command11_->setText(QStringLiteral(" Starte Upload von ") + name);
        protokolliere(bildupload::PutZeile(name));
    };
    r.fertig = [this, protokolliere](const bildupload::Datei& d) {
        if (!d.ergebnis.ok())
            protokolliere(QStringLiteral("Fehler bei ") + d.name + QStringLiteral(": ") +
                          d.ergebnis.fehlertext);
        if (const QString kopien = netz::ZurueckgelasseneKopien(d.ergebnis); !kopien.isEmpty())
            protokolliere(kopien);
        // Each finished file adds one, and the value is capped at the bar's maximum, so extra
        // files leave the bar full.
        progressBar1_->setValue(std::min(progressBar1_->maximum(), progressBar1_->value() + 1));
        eingabesperre::verarbeite();
    };
    bildupload::Ergebnis e;
    {
        // The block limits the Sanduhr to the upload itself: it is destroyed before the form is
        // enabled again and before any message box opens.
        const Sanduhr sanduhr;
        e = bildupload::LadeHoch(zugang, namen, r);
    }
    // Runs on every outcome, before the connection check, so a failed connection also leaves the
    // form usable.
    frame7_->setEnabled(true);
    progressBar1_->hide();

    // On a connection failure the error goes to the log and to a message, and the method returns
    // before the button text is reset.
    if (!e.verbindung.ok()) {
        protokolliere(QStringLiteral("Fehler: ") + e.verbindung.fehlertext);
        dialoge::meldung(
            QStringLiteral("FTP Verbindung konnte nicht hergestellt werden\n") + e.verbindung.fehlertext,
            dialoge::Knoepfe::OK, dialoge::Symbol::Kritisch, QStringLiteral("FTP"));
        return;
    }
    command11_->setText(QStringLiteral("Bilder hochladen"));
    // Copies left behind are added after a blank line. With none, kopien stays empty and a full
    // success shows the information icon instead of the exclamation icon.
    const QString kopien = e.kopien().isEmpty() ? QString() : QStringLiteral("\n\n") + e.kopien();
    if (e.ok()) {
        dialoge::meldung(QStringLiteral("Bilder wurden erfolgreich hochgeladen!") + kopien,
                         dialoge::Knoepfe::OK,
                         kopien.isEmpty() ? dialoge::Symbol::Information : dialoge::Symbol::Ausruf,
                         QStringLiteral("Bilder hochgeladen"));
    } else {
        dialoge::meldung(
            QStringLiteral("Nicht alle Bilder wurden hochgeladen:\n") + e.fehlgeschlagene() + kopien,
            dialoge::Knoepfe::OK, dialoge::Symbol::Kritisch, QStringLiteral("Bilder hochladen"));
    }
}
