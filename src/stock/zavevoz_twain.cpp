/*
 * The modal scanning window: the number in text1_ and the page in combo1_ name the file each scan
 * writes, and the file list shows either that number's pages or the files of a pattern. Selecting
 * a page shows it scaled in the preview and enables printing. Command11_Click scans page after
 * page, stepping the page box between them, and then hands every bitmap to WandleUm for JPEG
 * conversion; overwrite consents given while scanning travel in zustimmung_. One instance at a
 * time lives behind gemeinsamesTwain; Oeffne runs it modally and deletes it afterwards, and
 * scanLaeuft_ blocks a second scan and closing while the scanner works.
 */
#include "stock/zavevoz_twain.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFileInfo>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScopeGuard>
#include <QVBoxLayout>

#include "core/einstellungsspeicher.h"
#include "core/listenwahl.h"
#include "core/programmzustand.h"
#include "core/twips.h"
#include "datastore/datenbankdateien.h"
#include "platform/dateileser.h"
#include "platform/datenbank.h"
#include "platform/dialoge.h"
#include "platform/scanner.h"
#include "stock/dokumentenscan.h"

namespace {

const QString TwainHinweis = QStringLiteral("Hinweis");
// Settings key under which Command1_Click stores the chosen scanner's name; gespeicherteQuelle
// reads it for the label and for every scan.
const QString QuellenSchluessel = QStringLiteral("Scannerquelle");
const QString KomponenteFehlt =
    QStringLiteral("Sie haben die Tovik Twain Komponente noch nicht installiert!");
// Largest preview, as designed (twips).
constexpr int VorschauBreite = 9600, VorschauHoehe = 12420;

// autoDefault is off so that Enter in the number or page box never presses one of these buttons on
// its own; Enter on the file list is handled in eventFilter instead.
QPushButton* twainKnopf(const char* name, const QString& text, QWidget* eltern) {
    auto* k = new QPushButton(text, eltern);
    k->setObjectName(QString::fromLatin1(name));
    k->setAutoDefault(false);
    return k;
}

// Only Ja counts as consent; Nein or closing the box counts as no.
bool twainJa(const QString& text, const QString& titel) {
    return dialoge::meldung(text, dialoge::Knoepfe::JaNein, dialoge::Symbol::Information, titel) ==
           dialoge::Antwort::Ja;
}

QString gespeicherteQuelle() {
    // quelle starts empty, so an empty result means no scanner name was read; zeigeQuelle then
    // shows the first scanner found.
    QString quelle;
    LeseEinstellung(AnwendungZavevoz, AbschnittDeduziz, QuellenSchluessel, quelle);
    return quelle;
}

// The scanner choice: the scanners found, the one in use selected; the chosen name, or nothing.
std::optional<QString> waehleScanner(const std::vector<scanner::Geraet>& geraete, const QString& aktuell,
                                     QWidget* eltern) {
    // Each row shows the description with the device name in parentheses, or only the name when
    // there is no description; Qt::UserRole keeps the bare name, which is what gets stored and
    // later passed to scanneSeite.
    QDialog wahl(eltern);
    wahl.setObjectName(QStringLiteral("Quellenwahl"));
    wahl.setWindowTitle(QStringLiteral("Quelle wählen"));
    auto* liste = new QListWidget(&wahl);
    liste->setObjectName(QStringLiteral("Quellenliste"));
    auto* beschriftung = new QLabel(QStringLiteral("&Scanner:"), &wahl);
    beschriftung->setBuddy(liste);
    liste->setAccessibleName(QStringLiteral("Scanner"));  // a list takes no name from its label
    for (const scanner::Geraet& g : geraete) {
        auto* eintrag = new QListWidgetItem(
            g.bezeichnung.isEmpty() ? g.name : g.bezeichnung + QStringLiteral("  (") + g.name + u')', liste);
        eintrag->setData(Qt::UserRole, g.name);
        eintrag->setToolTip(eintrag->text());  // a long name ends in "…" in the list
        if (g.name == aktuell) liste->setCurrentItem(eintrag);
    }
    // When the stored scanner is not among those found, or none is stored, the first row is
    // preselected, so OK answers a scanner.
    if (!liste->currentItem()) liste->setCurrentRow(0);
    auto* knoepfe = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &wahl);
    QObject::connect(knoepfe, &QDialogButtonBox::accepted, &wahl, &QDialog::accept);
    QObject::connect(knoepfe, &QDialogButtonBox::rejected, &wahl, &QDialog::reject);
    // The scanner answered is the one the list shows chosen; a double-click on it answers it.
    FolgeListenwahl(liste, &wahl, {}, [&wahl](int) { wahl.accept(); });
    auto* spalte = new QVBoxLayout(&wahl);
    spalte->addWidget(beschriftung);
    spalte->addWidget(liste);
    spalte->addWidget(knoepfe);
    wahl.resize(TwipsZuPixel(6000), TwipsZuPixel(3600));
    // item() of a row outside the list is null, so accepting with nothing chosen answers nothing,
    // just as Cancel does.
    const QListWidgetItem* gewaehlt =
        wahl.exec() == QDialog::Accepted ? liste->item(GewaehlteZeile(liste)) : nullptr;
    if (!gewaehlt) return std::nullopt;
    return gewaehlt->data(Qt::UserRole).toString();
}

// A function-local static, so instanz, entlade and Oeffne share one pointer; entlade resets it,
// and the next instanz builds a fresh window.
Zavevoz_Twain*& gemeinsamesTwain() {
    static Zavevoz_Twain* fenster = nullptr;
    return fenster;
}

}  // namespace

Zavevoz_Twain* Zavevoz_Twain::instanz() {
    if (!gemeinsamesTwain()) gemeinsamesTwain() = new Zavevoz_Twain();
    return gemeinsamesTwain();
}

void Zavevoz_Twain::entlade() {
    delete gemeinsamesTwain();
    gemeinsamesTwain() = nullptr;
}

void Zavevoz_Twain::Oeffne() {
    // A nested opening (the window is open) changes nothing.
    if (gemeinsamesTwain() && gemeinsamesTwain()->isVisible()) return;
    // exec blocks until the window closes; the window is deleted afterwards and the number is
    // cleared here too, so it is empty whichever way exec returned.
    instanz()->exec();
    entlade();
    zustand().ScanBelegnummer.clear();
}

Zavevoz_Twain::Zavevoz_Twain(QWidget* eltern) : QDialog(eltern) {
    setObjectName(QStringLiteral("Zavevoz_Twain"));
    setWindowTitle(QStringLiteral("Dokument scannen"));
    setModal(true);
    resize(TwipsZuPixel(13800), TwipsZuPixel(9600));

    auto* ueberschrift = new QLabel(QStringLiteral("Dokumentscan"), this);
    ueberschrift->setObjectName(QStringLiteral("Label1"));
    QFont gross = ueberschrift->font();
    gross.setPointSizeF(gross.pointSizeF() * 1.6);
    gross.setBold(true);
    ueberschrift->setFont(gross);

    text1_ = new QLineEdit(this);
    text1_->setObjectName(QStringLiteral("Text1"));
    auto* label2 = new QLabel(QStringLiteral("&Lieferschein:"), this);
    label2->setBuddy(text1_);
    combo1_ = new QComboBox(this);
    combo1_->setObjectName(QStringLiteral("Combo1"));
    // Editable without insertion: a typed page such as 12 is used as currentText but is not added
    // to the offered pages 1 to 10.
    combo1_->setEditable(true);
    combo1_->setInsertPolicy(QComboBox::NoInsert);
    combo1_->setMinimumContentsLength(4);
    auto* label3 = new QLabel(QStringLiteral("S&eite:"), this);
    label3->setBuddy(combo1_);
    combo1_->lineEdit()->setAccessibleName(QStringLiteral("Seite"));
    combo1_->view()->setAccessibleName(QStringLiteral("Seite"));
    command3_ = twainKnopf("Command3", QStringLiteral("-"), this);
    command3_->setAccessibleName(QStringLiteral("Seite zurück"));
    command4_ = twainKnopf("Command4", QStringLiteral("+"), this);
    command4_->setAccessibleName(QStringLiteral("Seite vor"));
    for (QPushButton* k : {command3_, command4_}) k->setFixedWidth(TwipsZuPixel(450));

    command1_ = twainKnopf("Command1", QStringLiteral("&Quelle"), this);
    command11_ = twainKnopf("Command11", QStringLiteral("Dokument &einlesen"), this);
    QFont fett = command11_->font();
    fett.setBold(true);
    command11_->setFont(fett);
    quelle_ = new QLabel(this);
    quelle_->setObjectName(QStringLiteral("Quellenanzeige"));
    quelle_->setWordWrap(true);
    QPalette grau = quelle_->palette();
    grau.setColor(QPalette::WindowText, grau.color(QPalette::Disabled, QPalette::WindowText));
    quelle_->setPalette(grau);

    file1_ = new QListWidget(this);
    file1_->setObjectName(QStringLiteral("File1"));
    file1_->setAccessibleName(QStringLiteral("Gescannte Dokumente"));
    auto* label4 = new QLabel(QStringLiteral("&Ablage:"), this);
    label4->setBuddy(file1_);

    command5_ = twainKnopf("Command5", QStringLiteral("Dokument &drucken"), this);
    // Printing stays off until File1_Click has shown a page.
    command5_->setEnabled(false);
    command6_ = twainKnopf("Command6", QStringLiteral("In &JPEG umwandeln"), this);
    command2_ = twainKnopf("Command2", QStringLiteral("Schließen"), this);

    auto* shape1 = new QFrame(this);
    shape1->setObjectName(QStringLiteral("Shape1"));
    shape1->setFrameShape(QFrame::Box);
    shape1->setFrameShadow(QFrame::Plain);
    // The frame may grow to the designed preview size plus 2 pixels for the 1-pixel margins its
    // layout puts around image1_.
    shape1->setMaximumSize(TwipsZuPixel(VorschauBreite) + 2, TwipsZuPixel(VorschauHoehe) + 2);
    image1_ = new QLabel(shape1);
    image1_->setObjectName(QStringLiteral("Image1"));
    image1_->setAccessibleName(QStringLiteral("Vorschau"));
    image1_->setAlignment(Qt::AlignCenter);
    image1_->setMinimumSize(TwipsZuPixel(1500), TwipsZuPixel(1500));
    // Ignored size policy keeps a large pixmap from growing the label or the dialog;
    // passeVorschauAn scales the picture to the label's size instead.
    image1_->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);
    auto* rahmen = new QVBoxLayout(shape1);
    rahmen->setContentsMargins(1, 1, 1, 1);
    rahmen->addWidget(image1_);

    auto* felder = new QGridLayout;
    felder->addWidget(label2, 0, 0);
    felder->addWidget(text1_, 0, 1, 1, 4);
    felder->addWidget(label3, 1, 0);
    felder->addWidget(combo1_, 1, 1);
    felder->addWidget(command3_, 1, 2);
    felder->addWidget(command4_, 1, 3);
    felder->setColumnStretch(4, 1);
    auto* scanknoepfe = new QHBoxLayout;
    scanknoepfe->addWidget(command1_);
    scanknoepfe->addWidget(command11_, 1);
    auto* seitenknoepfe = new QHBoxLayout;
    seitenknoepfe->addWidget(command5_);
    seitenknoepfe->addWidget(command6_);
    auto* schliessen = new QHBoxLayout;
    schliessen->addStretch(1);
    schliessen->addWidget(command2_);

    auto* links = new QVBoxLayout;
    links->addWidget(ueberschrift);
    links->addSpacing(TwipsZuPixel(120));
    links->addLayout(felder);
    links->addSpacing(TwipsZuPixel(60));
    links->addLayout(scanknoepfe);
    links->addWidget(quelle_);
    links->addSpacing(TwipsZuPixel(60));
    links->addWidget(label4);
    links->addWidget(file1_, 1);
    links->addLayout(seitenknoepfe);
    links->addSpacing(TwipsZuPixel(120));
    links->addLayout(schliessen);
    auto* linkerRand = new QWidget(this);
    linkerRand->setLayout(links);
    // The left column keeps a fixed width; the preview frame takes all the remaining width through
    // its stretch of 1.
    linkerRand->setFixedWidth(TwipsZuPixel(4200));
    links->setContentsMargins(0, 0, 0, 0);

    auto* aussen = new QHBoxLayout(this);
    aussen->addWidget(linkerRand);
    aussen->addWidget(shape1, 1);

    // Each edit of the number switches the list back to that number's pages.
    connect(text1_, &QLineEdit::textChanged, this, [this] { zeigeSeitenDerNummer(); });
    connect(command1_, &QPushButton::clicked, this, [this] { Command1_Click(); });
    connect(command2_, &QPushButton::clicked, this, [this] { Command2_Click(); });
    connect(command3_, &QPushButton::clicked, this, [this] { Command3_Click(); });
    connect(command4_, &QPushButton::clicked, this, [this] { Command4_Click(); });
    connect(command5_, &QPushButton::clicked, this, [this] { Command5_Click(); });
    connect(command6_, &QPushButton::clicked, this, [this] { Command6_Click(); });
    connect(command11_, &QPushButton::clicked, this, [this] { Command11_Click(); });
    // The page shown and printed is the one the list shows chosen (a click, the keys, type-ahead); Enter and
    // a double-click print it.
    FolgeListenwahl(
        file1_, this,
        [this](int zeile) {
            // A negative row (nothing chosen) leaves the preview and the print button as they are.
            if (zeile >= 0) File1_Click();
        },
        [this](int) { File1_DblClick(); });
    // Also reacts to a plain click, so clicking the row that is already chosen shows its picture
    // again.
    connect(file1_, &QListWidget::itemClicked, this, [this] { File1_Click(); });
    file1_->installEventFilter(this);

    // Runs last, since it fills widgets and triggers signals that the lines above create and
    // connect.
    Form_Load();
}

// ---------------------------------------------------------------- Load and unload

void Zavevoz_Twain::Form_Load() {
    // setText already relists through textChanged before the scans folder is prepared; the
    // zeigeSeitenDerNummer call below lists it again once the folder is ready.
    text1_->setText(zustand().ScanBelegnummer);
    try {
        dokumentenscan::BereiteScanordnerVor();
    } catch (const datenbank::Fehler& f) {
        // The window opens all the same: its list stays empty, and a scan writes no page.
        MeldeDatenbankfehler(f);
    }
    zeigeSeitenDerNummer();
    // Pages 1 to 10 are offered, and scanning starts at page 1.
    for (int i = 1; i <= 10; ++i) combo1_->addItem(QString::number(i));
    combo1_->setCurrentText(QStringLiteral("1"));
    zeigeQuelle();
    // Without the scanner component the window still opens after this warning; Command1_Click and
    // Command11_Click check it again and stop.
    if (!scanner::aktiv().verfuegbar())
        dialoge::meldung(QStringLiteral("Kopieren Sie die eztw32.dll in das Deduziz-Programmverzeichnis."),
                         dialoge::Knoepfe::OK, dialoge::Symbol::Kritisch,
                         QStringLiteral("wichtige DLL fehlt."));
}

void Zavevoz_Twain::Form_Unload() {
    entladen_ = true;
    zustand().ScanBelegnummer.clear();
    // Calls the base reject directly, because the override refuses to close during a scan.
    QDialog::reject();
}

void Zavevoz_Twain::reject() {
    // While a scan runs, Escape, the window's close button and "Schließen" are all ignored; the
    // window is also disabled then.
    if (scanLaeuft_) return;
    Form_Unload();
}

void Zavevoz_Twain::Command2_Click() {
    reject();
}

// ---------------------------------------------------------------- File list and preview

void Zavevoz_Twain::setzeMuster(const QString& muster) {
    muster_ = muster;
    // Pattern mode: the list is filled from Dateien(muster_) instead of from the number's pages.
    seitenDerNummer_ = false;
    zeigeDateiliste();
}

void Zavevoz_Twain::zeigeSeitenDerNummer() {
    // muster_ still gets the number's list pattern, so muster() tells which files are listed even
    // though the list itself comes from Scanliste.
    muster_ = dokumentenscan::Listenmuster(text1_->text());
    seitenDerNummer_ = true;
    zeigeDateiliste();
}

void Zavevoz_Twain::zeigeDateiliste() {
    // Remembers the chosen name; file1_'s signals stay blocked while the list is cleared and
    // refilled, and the same name is chosen again only if it is still listed, otherwise nothing is
    // chosen.
    const QString gewaehlt = file1_->currentItem() ? file1_->currentItem()->text() : QString();
    const QSignalBlocker sperre(file1_);
    file1_->clear();
    file1_->addItems(seitenDerNummer_ ? dokumentenscan::Scanliste(text1_->text())
                                      : dokumentenscan::Dateien(muster_));
    const auto treffer = file1_->findItems(gewaehlt, Qt::MatchExactly);
    if (!gewaehlt.isEmpty() && !treffer.isEmpty()) file1_->setCurrentItem(treffer.front());
}

QString Zavevoz_Twain::gewaehlteDatei() const {
    const QListWidgetItem* eintrag = file1_->item(GewaehlteZeile(file1_));
    // The folder is joined directly to the name the row shows.
    return eintrag ? dokumentenscan::Scanordner() + eintrag->text() : QString();
}

void Zavevoz_Twain::zeigeBild(const QString& pfad) {
    // An empty path gives a null picture, which passeVorschauAn shows as an empty preview.
    bild_ = pfad.isEmpty() ? QImage() : dateileser::liesBild(pfad);
    passeVorschauAn();
}

void Zavevoz_Twain::passeVorschauAn() {
    if (bild_.isNull()) {
        image1_->clear();
        return;
    }
    // Always scales from the full picture in bild_, so repeated resizes never scale an already
    // scaled copy; the aspect ratio is kept.
    image1_->setPixmap(
        QPixmap::fromImage(bild_.scaled(image1_->size(), Qt::KeepAspectRatio, Qt::SmoothTransformation)));
}

bool Zavevoz_Twain::eventFilter(QObject* objekt, QEvent* ereignis) {
    if (objekt == file1_ && ereignis->type() == QEvent::KeyPress) {
        const int taste = static_cast<QKeyEvent*>(ereignis)->key();
        // Enter on a page prints it as a double-click does.
        if ((taste == Qt::Key_Return || taste == Qt::Key_Enter) && GewaehlteZeile(file1_) >= 0) {
            File1_DblClick();
            // Consumed, so the list does not handle the key as well.
            return true;
        }
    }
    return QDialog::eventFilter(objekt, ereignis);
}

void Zavevoz_Twain::resizeEvent(QResizeEvent* ereignis) {
    QDialog::resizeEvent(ereignis);
    passeVorschauAn();
}

void Zavevoz_Twain::File1_Click() {
    const QString datei = gewaehlteDatei();
    // No row chosen: the preview and the buttons stay as they are.
    if (datei.isEmpty()) return;
    zeigeBild(datei);
    command5_->setEnabled(true);
    command6_->setEnabled(true);
}

void Zavevoz_Twain::Command5_Click() {
    const QString datei = gewaehlteDatei();
    if (!datei.isEmpty()) dokumentenscan::DruckeSeite(datei, this);
}

void Zavevoz_Twain::File1_DblClick() {
    Command5_Click();
}

// ---------------------------------------------------------------- Page and source

void Zavevoz_Twain::Command3_Click() {
    // The page box takes whatever SeiteZurueck derives from the current text; Command4_Click does
    // the same with SeiteVor.
    combo1_->setCurrentText(dokumentenscan::SeiteZurueck(combo1_->currentText()));
}

void Zavevoz_Twain::Command4_Click() {
    combo1_->setCurrentText(dokumentenscan::SeiteVor(combo1_->currentText()));
}

void Zavevoz_Twain::zeigeQuelle() {
    const QString quelle = gespeicherteQuelle();
    quelle_->setText(quelle.isEmpty() ? QStringLiteral("Scanner: der erste gefundene")
                                      : QStringLiteral("Scanner: ") + quelle);
}

void Zavevoz_Twain::Command1_Click() {
    if (!scanner::aktiv().verfuegbar()) {
        dialoge::meldung(KomponenteFehlt, dialoge::Knoepfe::OK, dialoge::Symbol::Keins, TwainHinweis);
        return;
    }
    std::vector<scanner::Geraet> geraete;
    {
        QApplication::setOverrideCursor(Qt::WaitCursor);
        // The scope guard restores the cursor even if listing the devices throws.
        const auto zeiger = qScopeGuard([] { QApplication::restoreOverrideCursor(); });
        geraete = scanner::aktiv().geraete();
    }
    if (geraete.empty()) {
        dialoge::meldung(QStringLiteral("Es wurde kein Scanner gefunden. Schließen Sie den Scanner an und "
                                        "schalten Sie ihn ein."),
                         dialoge::Knoepfe::OK, dialoge::Symbol::Information, TwainHinweis);
        return;
    }
    const auto wahl = waehleScanner(geraete, gespeicherteQuelle(), this);
    if (!wahl) return;
    // Stored only on OK; Cancel keeps the previous scanner.
    SchreibeEinstellung(AnwendungZavevoz, AbschnittDeduziz, QuellenSchluessel, *wahl);
    zeigeQuelle();
}

// ---------------------------------------------------------------- Scanning

void Zavevoz_Twain::Command11_Click() {
    // A second click during a scan does nothing. Each pass scans one page: for number 4711 and
    // page 1 it writes page 1's file, asks for another sheet, and on Ja steps the page box to the
    // next page and loops; a failed scan or Nein breaks out to the conversion.
    if (scanLaeuft_) return;
    for (;;) {
        if (text1_->text().isEmpty()) {
            dialoge::meldung(QStringLiteral("Bitte geben Sie eine Lieferschein- oder Dokumentennummer an."),
                             dialoge::Knoepfe::OK, dialoge::Symbol::Information,
                             QStringLiteral("Lieferscheinnummer"));
            return;
        }
        if (!scanner::aktiv().verfuegbar()) {
            dialoge::meldung(KomponenteFehlt, dialoge::Knoepfe::OK, dialoge::Symbol::Keins, TwainHinweis);
            return;
        }
        // The number stays as typed: its pages are named after it (escaped), so no other number shares them.
        const QString datei = dokumentenscan::Seitendatei(text1_->text(), combo1_->currentText());
        const QString jpeg = dokumentenscan::JpegName(datei);
        // A page stored earlier, as bitmap or already as JPEG, is replaced only with consent.
        if (QFileInfo(datei).isFile() || QFileInfo(jpeg).isFile()) {
            if (!twainJa(
                    QStringLiteral("Das Dokument existiert bereits in der Ablage.\r\nWählen Sie 'ja' um das "
                                   "Dokument zu überschreiben, oder 'nein' um abzubrechen."),
                    QStringLiteral("Dokument überschreiben?")))
                return;
            // Records the JPEG name so WandleUm replaces that page without asking a second time.
            zustimmung_.insert(QFileInfo(jpeg).fileName());
        }

        scanner::Scan scan;
        {
            // The flag, the disabled window and the wait cursor are all undone by the guard, even
            // if scanneSeite throws.
            scanLaeuft_ = true;
            setEnabled(false);
            QApplication::setOverrideCursor(Qt::WaitCursor);
            const auto ende = qScopeGuard([this] {
                QApplication::restoreOverrideCursor();
                setEnabled(true);
                scanLaeuft_ = false;
            });
            scan = scanner::aktiv().scanneSeite(gespeicherteQuelle(), datei);
        }
        // Shows the page file if one exists now; bild_ being non-null is part of what counts as a
        // successful scan below.
        zeigeBild(QFileInfo::exists(datei) ? datei : QString());
        zeigeDateiliste();
        const bool gescannt = scan.ergebnis == scanner::Ergebnis::Gescannt && !bild_.isNull();
        if (!gescannt) {
            // A failure without message text ends the loop silently.
            if (!scan.meldung.isEmpty())
                dialoge::meldung(scan.meldung, dialoge::Knoepfe::OK, dialoge::Symbol::Ausruf,
                                 QStringLiteral("Dokument scannen"));
            break;
        }
        if (!twainJa(QStringLiteral(
                         "Hat das Dokument eine weitere Seite?\r\nLegen Sie das Dokument in den Scanner "
                         "und wählen Sie 'ja' oder wählen Sie 'nein' um abzubrechen."),
                     QStringLiteral("Weiteres Blatt scannen?")))
            break;
        // Steps the page box to the next page for the next sheet.
        Command4_Click();
    }
    WandleUm();
}

// ---------------------------------------------------------------- Conversion

void Zavevoz_Twain::Command6_Click() {
    // Without the data folder the scans folder lists as empty: that is not "nothing to convert".
    if (MeldeUnerreichbarenDatenordner(TwainHinweis)) return;
    WandleUm();
}

void Zavevoz_Twain::WandleUm() {
    // Lists the bitmaps while they are converted.
    setzeMuster(QStringLiteral("*.bmp"));
    dokumentenscan::Umwandlung u;
    {
        QApplication::setOverrideCursor(Qt::WaitCursor);
        const auto zeiger = qScopeGuard([] { QApplication::restoreOverrideCursor(); });
        // Called for a JPEG that already exists: a consent from scanning answers yes at once;
        // otherwise the wait cursor is lifted for the question and put back by the guard once it
        // is answered.
        u = dokumentenscan::WandleBitmapsUm([this](const QString& jpeg) {
            if (zustimmung_.contains(jpeg)) return true;
            QApplication::restoreOverrideCursor();
            const auto zurueck = qScopeGuard([] { QApplication::setOverrideCursor(Qt::WaitCursor); });
            return twainJa(
                QStringLiteral("Die Seite \"%1\" liegt bereits in der Ablage.\r\nWählen Sie 'ja' um sie "
                               "durch den neuen Scan zu ersetzen, oder 'nein' um beide Dateien zu "
                               "behalten.")
                    .arg(jpeg),
                QStringLiteral("Dokument überschreiben?"));
        });
    }
    // Consents hold for this one conversion only.
    zustimmung_.clear();
    // Previews the last converted page, then shows the number's pages again.
    if (!u.letzteSeite.isEmpty()) zeigeBild(u.letzteSeite);
    zeigeSeitenDerNummer();
    // Failed pages stay as bitmaps and are listed one per line.
    if (!u.fehlgeschlagen.isEmpty())
        dialoge::meldung(
            QStringLiteral("Diese Seiten konnten nicht in JPEG umgewandelt werden und bleiben als "
                           "Bitmap in der Ablage:\r\n") +
                u.fehlgeschlagen.join(QStringLiteral("\r\n")),
            dialoge::Knoepfe::OK, dialoge::Symbol::Ausruf, TwainHinweis);
}
