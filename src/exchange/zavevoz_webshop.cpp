/*
 * Runs the "Webshop Administration" window as one shared instance: `gemeinsam` holds the only
 * pointer, `ZeigeWebshop` shows it modally and deletes it after it closes, and each `exec` first
 * refills the boxes from the stored settings. Every account edit and the HTML tick are written to
 * the settings at once, so the FTP test and the uploads reload `zustand().FtpZugang` rather than
 * reading the boxes. The database upload and the picture upload are wrapped in
 * `laufBeginnt`/`laufEndet`, and `laeuft_` blocks closing between them. `ablauf` hands the webshop
 * routines callbacks into the log box, the progress bar, the counter label and the event loop.
 */
#include "exchange/zavevoz_webshop.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QDir>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollBar>
#include <QTextCursor>
#include <QVBoxLayout>

#include <utility>

#include "core/dienstwege.h"
#include "core/eingaberegel.h"
#include "core/einstellungsspeicher.h"
#include "core/module1.h"
#include "core/programmzustand.h"
#include "core/steuerelemente.h"
#include "core/webadresse.h"
#include "core/zahlen.h"
#include "datastore/artikel.h"
#include "datastore/datenbankdateien.h"
#include "datastore/globaldaten.h"
#include "datastore/onlineshop.h"
#include "exchange/webshop.h"
#include "platform/browser.h"
#include "platform/dialoge.h"
#include "platform/system.h"

namespace webshopfenster {

// Returns a reference to one function-local static pointer, so `instanz`, `entlade` and
// `ZeigeWebshop` read and reset the same window; it starts null and `entlade` sets it back to
// null.
Zavevoz_Webshop*& gemeinsam() {
    static Zavevoz_Webshop* fenster = nullptr;
    return fenster;
}

// The two colours of the header band's gradient, passed in this order to `Band`.
const QColor Kopf1(250, 251, 253), Kopf2(226, 233, 241);

// Every key of this window is written under the same application and section, the ones `lies`
// reads from.
void schreibe(const QString& schluessel, const QString& wert) {
    SchreibeEinstellung(AnwendungZavevoz, AbschnittDeduziz, schluessel, wert);
}

// A missing key comes back as a null `QString`; `Form_Load` relies on this to fall back to
// `Standardadresse` for "ShopURL".
QString lies(const QString& schluessel) {
    return LeseEinstellung(AnwendungZavevoz, AbschnittDeduziz, schluessel, QString());
}

// Shared by the FTP test and both uploads when `webshop::IstVollstaendig` rejects the loaded
// account; no answer is read.
void meldeUnvollstaendig(QWidget* eltern) {
    dialoge::Meldung m;
    m.text = QStringLiteral("FTP-Zugangsdaten nicht vollständig!");
    m.symbol = dialoge::Symbol::Kritisch;
    m.titel = QStringLiteral("FTP Zugang");
    m.eltern = eltern;
    dialoge::aktiv().meldung(m);
}

// Builds one message box; the answer is written only when `antwort` is non-null, so callers that
// ask Ja/Nein preset it to Nein and compare against Ja.
void meldung(QWidget* eltern, const QString& text, dialoge::Symbol symbol, const QString& titel,
             dialoge::Knoepfe knoepfe = dialoge::Knoepfe::OK, dialoge::Antwort* antwort = nullptr) {
    dialoge::Meldung m;
    m.text = text;
    m.knoepfe = knoepfe;
    m.symbol = symbol;
    m.titel = titel;
    m.eltern = eltern;
    const dialoge::Antwort a = dialoge::aktiv().meldung(m);
    if (antwort) *antwort = a;
}

// The whole article file, whatever limit the main window's list set; the limit is restored afterwards.
class OhneLadelimit {
  public:
    // `std::exchange` keeps the old limit and sets 0 in one step. The destructor puts the old
    // value back on every exit, including when `LadeArtikel` throws, because stack unwinding
    // destroys the guard before the catch block runs.
    OhneLadelimit() : vorher_(std::exchange(zustand().ArtikelLadeLimit, 0)) {}
    ~OhneLadelimit() { zustand().ArtikelLadeLimit = vorher_; }
    // Copying is deleted so the old limit is restored exactly once.
    OhneLadelimit(const OhneLadelimit&) = delete;
    OhneLadelimit& operator=(const OhneLadelimit&) = delete;

  private:
    qint32 vorher_;
};

// The German reason of a failed connection, on a line of its own ("" when there is none).
QString grund(const netz::FtpErgebnis& e) {
    // For example, a `fehlertext` of "Zeitüberschreitung" becomes "\nZeitüberschreitung" under the
    // headline; an empty `fehlertext` leaves the headline alone.
    return e.fehlertext.isEmpty() ? QString() : QStringLiteral("\n") + e.fehlertext;
}

}  // namespace webshopfenster

// Creates the window lazily and without a parent, so it lives until `entlade` deletes it.
Zavevoz_Webshop* Zavevoz_Webshop::instanz() {
    if (!webshopfenster::gemeinsam()) webshopfenster::gemeinsam() = new Zavevoz_Webshop();
    return webshopfenster::gemeinsam();
}

// Calling this when no window exists does nothing, because `delete` of a null pointer is a no-op.
void Zavevoz_Webshop::entlade() {
    delete webshopfenster::gemeinsam();
    webshopfenster::gemeinsam() = nullptr;
}

// If the window is already open, a second `exec` would nest a modal loop, so the open window is
// raised instead. Otherwise `exec` blocks until it closes, and the following `entlade` makes the
// next call build a fresh window.
void Zavevoz_Webshop::ZeigeWebshop() {
    // Opened from inside itself (never from its own controls): the open window keeps its state.
    if (webshopfenster::gemeinsam() && webshopfenster::gemeinsam()->isVisible()) {
        webshopfenster::gemeinsam()->raise();
        return;
    }
    instanz()->exec();
    entlade();
}

QString Zavevoz_Webshop::Standardadresse() {
    return QStringLiteral("https://");
}

// Built once per `instanz` creation; the settings are not read here but in `Form_Load` at each
// `exec`.
Zavevoz_Webshop::Zavevoz_Webshop(QWidget* eltern) : QDialog(eltern) {
    setObjectName(QStringLiteral("Zavevoz_Webshop"));
    setWindowTitle(QStringLiteral("Webshop Administration"));
    setModal(true);
    baueOberflaeche();
}

// Builds the header, the account group on the left, and the shop, upload and log column on the
// right. The slots are connected last, after every widget they use exists.
void Zavevoz_Webshop::baueOberflaeche() {
    auto* aussen = new QVBoxLayout(this);
    aussen->setContentsMargins(0, 0, 0, 10);
    aussen->setSpacing(8);

    auto* kopf = new Band(Band::Art::Verlauf, webshopfenster::Kopf1, webshopfenster::Kopf2, this);
    kopf->setObjectName(QStringLiteral("Shape1"));
    kopf->setFixedHeight(46);
    auto* kopfzeile = new QHBoxLayout(kopf);
    kopfzeile->setContentsMargins(16, 0, 16, 0);
    auto* titel = new QLabel(QStringLiteral("Webshop Administration"), kopf);
    titel->setObjectName(QStringLiteral("Label1"));
    QFont gross = font();
    // The title is 1.6 times the window font, for example 9 pt becomes 14.4 pt, in bold.
    gross.setPointSizeF(font().pointSizeF() * 1.6);
    gross.setBold(true);
    titel->setFont(gross);
    titel->setStyleSheet(QStringLiteral("color: rgb(40,60,90);"));
    kopfzeile->addWidget(titel);
    aussen->addWidget(kopf);

    auto* mitte = new QHBoxLayout;
    mitte->setContentsMargins(12, 0, 12, 0);
    mitte->setSpacing(12);
    aussen->addLayout(mitte, 1);

    // Left: the account and the help texts.
    frame1_ = new QGroupBox(QStringLiteral("Anmeldeinformationen"), this);
    frame1_->setObjectName(QStringLiteral("Frame1"));
    auto* konto = new QGridLayout(frame1_);
    konto->setHorizontalSpacing(8);
    // Makes one edit box and its label in a grid row and returns the box. The "&" in the label
    // gives it a shortcut, and `setBuddy` sends the focus to the box.
    const auto feld = [&](const char* name, const QString& beschriftung, int zeile) {
        auto* e = new QLineEdit(frame1_);
        e->setObjectName(QString::fromLatin1(name));
        auto* l = new QLabel(beschriftung, frame1_);
        l->setBuddy(e);
        konto->addWidget(l, zeile, 0);
        konto->addWidget(e, zeile, 1);
        return e;
    };
    text2_ = feld("Text2", QStringLiteral("FTP-&Host:"), 0);
    text1_ = feld("Text1", QStringLiteral("Host-&Ordner:"), 1);
    text28_ = feld("Text28", QStringLiteral("Ben&utzername:"), 2);
    text29_ = feld("Text29", QStringLiteral("&Kennwort:"), 3);
    text29_->setEchoMode(QLineEdit::Password);
    command5_ = new QPushButton(QStringLiteral("FTP &Test"), frame1_);
    command5_->setObjectName(QStringLiteral("Command5"));
    command5_->setAutoDefault(false);
    konto->addWidget(command5_, 4, 1, Qt::AlignRight);
    auto* weiter = new QLabel(QStringLiteral("Weiterführende Informationen:"), frame1_);
    weiter->setObjectName(QStringLiteral("Label5"));
    QFont fett = weiter->font();
    fett.setBold(true);
    weiter->setFont(fett);
    konto->addWidget(weiter, 5, 0, 1, 2);
    auto* hilfe1 = new QLabel(
        QStringLiteral("Der Host-Ordner ist der Ordner auf dem Server, der alle Daten des Webshops enthält "
                       "(zum Beispiel \"html\"), angegeben vom Anmeldeordner aus."),
        frame1_);
    hilfe1->setObjectName(QStringLiteral("Label6"));
    hilfe1->setWordWrap(true);
    konto->addWidget(hilfe1, 6, 0, 1, 2);
    auto* hilfe2 = new QLabel(
        QStringLiteral("Darunter liegen die Produktfotos im Ordner \"produktfotos\", alle anderen Bilder in "
                       "\"images\", die Seiten des Shops in \"asp\" und die Artikeldatenbank in "
                       "\"database\"."),
        frame1_);
    hilfe2->setObjectName(QStringLiteral("Label7"));
    hilfe2->setWordWrap(true);
    konto->addWidget(hilfe2, 7, 0, 1, 2);
    // The empty stretch row below the help texts keeps the rows above packed at the top.
    konto->setRowStretch(8, 1);
    frame1_->setMinimumWidth(330);
    // Stretch 5 against the right column's 6 shares the extra width between the two sides.
    mitte->addWidget(frame1_, 5);

    // Right: the shop, the uploads and the log.
    auto* rechts = new QVBoxLayout;
    rechts->setSpacing(6);
    mitte->addLayout(rechts, 6);

    auto* shop = new QHBoxLayout;
    auto* shopLabel = new QLabel(QStringLiteral("&Shop-Adresse:"), this);
    text3_ = new QLineEdit(this);
    text3_->setObjectName(QStringLiteral("Text3"));
    // Each edit stores the box's whole text at once (a key that types nothing stores nothing).
    const std::pair<QLineEdit*, const char*> konten[] = {{text1_, "FTP_HostOrdner"},
                                                         {text2_, "FTP_Server"},
                                                         {text28_, "FTP_login"},
                                                         {text29_, "FTP_password"},
                                                         {text3_, "ShopURL"}};
    // Must follow the creation of `text3_` at the line above, because the array includes it; each
    // box writes its own settings key.
    for (const auto& [e, schluessel] : konten)
        BeiEingabe(e,
                   [e, schluessel] { webshopfenster::schreibe(QString::fromLatin1(schluessel), e->text()); });
    shopLabel->setBuddy(text3_);
    command19_ = new QPushButton(QStringLiteral("Shop a&ufrufen"), this);
    command19_->setObjectName(QStringLiteral("Command19"));
    command19_->setAutoDefault(false);
    shop->addWidget(shopLabel);
    shop->addWidget(text3_, 1);
    shop->addWidget(command19_);
    rechts->addLayout(shop);

    check1_ = new QCheckBox(QStringLiteral("Artikelbeschreibung in &HTML hochladen"), this);
    check1_->setObjectName(QStringLiteral("Check1"));
    command1_ = new QPushButton(QStringLiteral("&Datenbank hochladen"), this);
    command1_->setObjectName(QStringLiteral("Command1"));
    command1_->setAutoDefault(false);
    auto* datenbank = new QHBoxLayout;
    datenbank->addWidget(check1_, 1);
    datenbank->addWidget(command1_);
    rechts->addLayout(datenbank);

    check2_ = new QCheckBox(QStringLiteral("Bilder mit Änderungsdatum von h&eute"), this);
    check2_->setObjectName(QStringLiteral("Check2"));
    command4_ = new QPushButton(QStringLiteral("&Bilder hochladen"), this);
    command4_->setObjectName(QStringLiteral("Command4"));
    command4_->setAutoDefault(false);
    auto* bilder = new QHBoxLayout;
    bilder->addWidget(check2_, 1);
    bilder->addWidget(command4_);
    rechts->addLayout(bilder);

    command2_ = new QPushButton(QStringLiteral("&verwaiste Bilder löschen"), this);
    command2_->setObjectName(QStringLiteral("Command2"));
    command2_->setAutoDefault(false);
    label8_ = new QLabel(this);
    label8_->setObjectName(QStringLiteral("Label8"));
    auto* aufraeumen = new QHBoxLayout;
    aufraeumen->addWidget(label8_, 1);
    aufraeumen->addWidget(command2_);
    rechts->addLayout(aufraeumen);

    // One width for the three runs (also while "Bilder hochladen" reads "Upload abbrechen").
    int breite = command4_->fontMetrics().horizontalAdvance(QStringLiteral("Upload abbrechen")) + 32;
    for (QPushButton* k : {command1_, command2_, command4_}) breite = std::max(breite, k->sizeHint().width());
    for (QPushButton* k : {command1_, command2_, command4_}) k->setMinimumWidth(breite);

    auto* logLabel = new QLabel(QStringLiteral("Vorgang / &Log:"), this);
    richTextBox1_ = new QPlainTextEdit(this);
    richTextBox1_->setObjectName(QStringLiteral("RichTextBox1"));
    richTextBox1_->setReadOnly(true);
    richTextBox1_->setTabChangesFocus(true);
    logLabel->setBuddy(richTextBox1_);
    rechts->addWidget(logLabel);
    rechts->addWidget(richTextBox1_, 1);
    progressBar2_ = new QProgressBar(this);
    progressBar2_->setObjectName(QStringLiteral("ProgressBar2"));
    progressBar2_->setAccessibleName(QStringLiteral("Fortschritt"));
    progressBar2_->setTextVisible(false);
    progressBar2_->setFixedHeight(14);
    // Hidden until a run shows it; `laufEndet` hides it again.
    progressBar2_->hide();
    rechts->addWidget(progressBar2_);

    auto* unten = new QHBoxLayout;
    unten->setContentsMargins(12, 0, 12, 0);
    unten->addStretch(1);
    command3_ = new QPushButton(QStringLiteral("S&chließen"), this);
    command3_->setObjectName(QStringLiteral("Command3"));
    command3_->setAutoDefault(false);
    command3_->setMinimumWidth(110);
    unten->addWidget(command3_);
    aussen->addLayout(unten);

    // The starting size; the layouts above still apply their own minimum widths.
    resize(820, 520);

    connect(command1_, &QPushButton::clicked, this, [this] { Command1_Click(); });
    connect(command2_, &QPushButton::clicked, this, [this] { Command2_Click(); });
    // "Schließen" closes through `accept`, which is not overridden; `laufBeginnt` disables this
    // button instead, so it cannot be used during a run.
    connect(command3_, &QPushButton::clicked, this, [this] { accept(); });
    connect(command4_, &QPushButton::clicked, this, [this] { Command4_Click(); });
    connect(command5_, &QPushButton::clicked, this, [this] { Command5_Click(); });
    connect(command19_, &QPushButton::clicked, this, [this] { Command19_Click(); });
    connect(check1_, &QCheckBox::clicked, this, [this] { Check1_Click(); });
}

// Refills the boxes before every modal show, so the window shows the settings as they are when it
// opens.
int Zavevoz_Webshop::exec() {
    Form_Load();
    return QDialog::exec();
}

// `LadeFTPEinstellungen` refreshes `zustand().FtpZugang` before the four account boxes copy it. A
// stored "HTML" of "1" ticks `check1_`; "0", as written by `Check1_Click`, leaves it clear.
void Zavevoz_Webshop::Form_Load() {
    LadeFTPEinstellungen();
    const FtpZugangSatz& f = zustand().FtpZugang;
    text2_->setText(f.FTP_Server);
    text1_->setText(f.FTP_HostOrdner);
    text28_->setText(f.FTP_login);
    text29_->setText(f.FTP_password);
    check1_->setChecked(Gerundet16(ZahlAusText(webshopfenster::lies(QStringLiteral("HTML")))) == 1);
    const QString adresse = webshopfenster::lies(QStringLiteral("ShopURL"));
    text3_->setText(adresse.isEmpty() ? Standardadresse() : adresse);
}

void Zavevoz_Webshop::closeEvent(QCloseEvent* ereignis) {
    if (laeuft_) {
        ereignis->ignore();
        return;
    }
    QDialog::closeEvent(ereignis);
}

void Zavevoz_Webshop::reject() {
    // Escape and the window's close button wait for the end of a run.
    if (!laeuft_) QDialog::reject();
}

// Stores "1" or "0", the two values `Form_Load` reads back for the tick.
void Zavevoz_Webshop::Check1_Click() {
    webshopfenster::schreibe(QStringLiteral("HTML"),
                             check1_->isChecked() ? QStringLiteral("1") : QStringLiteral("0"));
}

// The trimmed text is turned into a URL by `browser::Webadresse`. It is refused if the URL is
// invalid, if `IstErlaubteWebadresse` rejects it, or if its scheme starts with "mailto". The
// message quotes the trimmed text, and only an accepted address is passed to `OeffneDatei` as a
// web page.
void Zavevoz_Webshop::Command19_Click() {
    const QString text = text3_->text().trimmed();
    const QUrl adresse = browser::Webadresse(text);
    if (!adresse.isValid() || !IstErlaubteWebadresse(adresse.toString()) ||
        adresse.scheme().startsWith(QLatin1String("mailto"))) {
        webshopfenster::meldung(
            this,
            QStringLiteral("Die Adresse \"%1\" wird nicht geöffnet: Als Shop-Adresse sind nur "
                           "Adressen mit http:// oder https:// erlaubt.")
                .arg(text),
            dialoge::Symbol::Ausruf, QStringLiteral("Shop aufrufen"));
        return;
    }
    OeffneDatei(adresse.toString(), systemdienste::Oeffnungsziel::Webseite);
}

// Tests the account as `LadeFTPEinstellungen` loads it, not the boxes directly. While the test
// runs, the wait cursor is shown and the account group is disabled; both are undone before the
// result message.
void Zavevoz_Webshop::Command5_Click() {
    LadeFTPEinstellungen();
    const FtpZugangSatz zugang = zustand().FtpZugang;
    if (!webshop::IstVollstaendig(zugang)) {
        webshopfenster::meldeUnvollstaendig(this);
        return;
    }
    // A test that passes has logged in and reached the pictures folder.
    netz::FtpErgebnis e;
    {
        setCursor(Qt::WaitCursor);
        frame1_->setEnabled(false);
        // The session lives only in this block, so it is destroyed before the message box opens.
        netz::FtpSitzung sitzung(webshop::Konto(zugang), webshop::FtpZeiten());
        // The attempt's index is not used; `e` captures each attempt's result by reference, so
        // after `tausche` it holds the result of the last call. A reachable pictures folder
        // reports Beantwortet, anything else NichtGesendet.
        austausch::tausche(dienstweg::FtpVerbindungstest, {}, [&](int) -> austausch::Versuch {
            e = sitzung.wechsleOrdner(webshop::Bilderordner(zugang));
            return {e.ok() ? austausch::Sendestand::Beantwortet : austausch::Sendestand::NichtGesendet,
                    false};
        });
        sitzung.schliesse();
        frame1_->setEnabled(true);
        unsetCursor();
    }
    if (e.ok())
        webshopfenster::meldung(this, QStringLiteral("Verbindungstest erfolgreich!"),
                                dialoge::Symbol::Information, QStringLiteral("FTP-Test"));
    else
        webshopfenster::meldung(this,
                                QStringLiteral("Verbindungstest fehlgeschlagen!") + webshopfenster::grund(e),
                                dialoge::Symbol::Kritisch, QStringLiteral("FTP-Test"));
}

// ---------------------------------------------------------------- Runs

webshop::Ablauf Zavevoz_Webshop::ablauf() {
    // A fresh callback set per run: the webshop routines write to the log, progress bar and
    // counter only through these.
    webshop::Ablauf a;
    a.leereProtokoll = [this] { richTextBox1_->clear(); };
    a.haengeAn = [this](const QString& text) { haengeAn(text); };
    a.stelleVoran = [this](const QString& text) { stelleVoran(text); };
    // The maximum is set before the value, because `QProgressBar` ignores a value outside its
    // current range. For example, 250 of 400 after a maximum of 100 would otherwise be dropped.
    a.fortschritt = [this](int wert, int maximum) {
        progressBar2_->setMaximum(maximum);
        progressBar2_->setValue(wert);
    };
    a.zaehler = [this](const QString& text) { label8_->setText(text); };
    // Lets the window repaint during a run and lets a click on "Upload abbrechen" reach
    // `Command4_Click` while `laeuft_` is still true; that is the only way a cancel gets in.
    a.ereignisse = [] { QApplication::processEvents(); };
    return a;
}

// Uses its own cursor on the document, so text always lands at the end whatever the user selected,
// then scrolls to the bottom. No newline is added; callers include "\n" themselves.
void Zavevoz_Webshop::haengeAn(const QString& text) {
    QTextCursor c(richTextBox1_->document());
    c.movePosition(QTextCursor::End);
    c.insertText(text);
    richTextBox1_->verticalScrollBar()->setValue(richTextBox1_->verticalScrollBar()->maximum());
}

// Inserts before everything already logged and scrolls to the top, so the newest line is the one
// in view.
void Zavevoz_Webshop::stelleVoran(const QString& text) {
    QTextCursor c(richTextBox1_->document());
    c.movePosition(QTextCursor::Start);
    c.insertText(text);
    richTextBox1_->verticalScrollBar()->setValue(0);
}

// `command4_` stays enabled so it can act as the cancel button; `Command1_Click` disables it
// separately for the database run.
void Zavevoz_Webshop::laufBeginnt() {
    laeuft_ = true;
    frame1_->setEnabled(false);
    command1_->setEnabled(false);
    command3_->setEnabled(false);
    // The clean-up would move files under a running upload and empty its log.
    command2_->setEnabled(false);
    setCursor(Qt::WaitCursor);
}

// Re-enables every control `laufBeginnt` or `Command1_Click` disabled, including `command4_`.
// `laeuft_` is cleared last, so closing is allowed only once the window is usable again.
void Zavevoz_Webshop::laufEndet() {
    frame1_->setEnabled(true);
    command1_->setEnabled(true);
    command3_->setEnabled(true);
    command4_->setEnabled(true);
    command2_->setEnabled(true);
    progressBar2_->hide();
    unsetCursor();
    laeuft_ = false;
}

// Checks the account, writes the shop database of the articles with `web` 1 and `gesperrt` 0, then
// uploads it. The bar shows 1, 3 and 5 before `LadeDatenbankHoch` drives it further through
// `ablauf`. Every exit after `laufBeginnt` calls `laufEndet`.
void Zavevoz_Webshop::Command1_Click() {
    Programmzustand& z = zustand();
    LadeFTPEinstellungen();
    const FtpZugangSatz zugang = z.FtpZugang;
    if (!webshop::IstVollstaendig(zugang)) {
        webshopfenster::meldeUnvollstaendig(this);
        return;
    }
    laufBeginnt();
    // The cancel flag only applies to the picture upload, so the picture button stays off for the
    // whole database run.
    command4_->setEnabled(false);
    progressBar2_->setMaximum(100);
    progressBar2_->setValue(1);
    progressBar2_->show();

    try {
        Artikelfilter filter;
        filter.gleich(u"web", 1).gleich(u"gesperrt", 0);
        progressBar2_->setValue(3);
        // Every article to publish, read from the article file however many there are, its web text as the
        // shop shows it.
        const bool alsHtml = check1_->isChecked();
        ExportiereOnlineshopDatenbank(filter,
                                      [alsHtml](ArtikelSatz& a) { webshop::WandleWebtext(a, alsHtml); });
        progressBar2_->setValue(5);
    } catch (const datenbank::Fehler& f) {
        laufEndet();
        MeldeDatenbankfehler(f);
        return;
    }

    const webshop::Datenbankupload e = webshop::LadeDatenbankHoch(zugang, ablauf());
    if (!e.verbindung.ok()) {
        laufEndet();
        webshopfenster::meldung(this,
                                QStringLiteral("FTP Verbindung konnte nicht hergestellt werden") +
                                    webshopfenster::grund(e.verbindung),
                                dialoge::Symbol::Kritisch, QStringLiteral("FTP"));
        return;
    }
    laufEndet();
}

// Serves two roles. During a run, a click arrives through the event processing in `ablauf`, and it
// only sets `BilderUploadAbbrechen` when the caption is the cancel text set below. So a click
// during the database run does nothing.
void Zavevoz_Webshop::Command4_Click() {
    Programmzustand& z = zustand();
    if (laeuft_) {
        if (command4_->text() == u"Upload abbrechen") z.BilderUploadAbbrechen = 1;
        return;
    }
    const QStringList dateien = webshop::Bilddateien();
    const bool nurHeute = check2_->isChecked();
    // For example, 51 files with `check2_` clear ask first, while 51 with it ticked, or exactly
    // 50, start at once.
    if (!nurHeute && dateien.size() > 50) {
        dialoge::Antwort antwort = dialoge::Antwort::Nein;
        webshopfenster::meldung(this,
                                QStringLiteral("Achtung, Sie haben mehr als 50 Dateien zum Upload gewählt.\n"
                                               "Die Übertragung kann mehrere Minuten dauern!\n"
                                               "Möchten Sie den Upload wirklich starten?"),
                                dialoge::Symbol::Keins, QStringLiteral("Hinweis"), dialoge::Knoepfe::JaNein,
                                &antwort);
        if (antwort != dialoge::Antwort::Ja) return;
    }
    LadeFTPEinstellungen();
    const FtpZugangSatz zugang = z.FtpZugang;
    if (!webshop::IstVollstaendig(zugang)) {
        webshopfenster::meldeUnvollstaendig(this);
        return;
    }

    // Cleared before the run, so a cancel left over from an earlier upload does not stop this one.
    z.BilderUploadAbbrechen = 0;
    laufBeginnt();
    // The caption is kept so it can be restored after the upload, whatever its text was.
    const QString caption = command4_->text();
    command4_->setText(QStringLiteral("Upload abbrechen"));
    // The callbacks are built by a lambda called in place. They differ from `ablauf` only in
    // showing the bar, because this run does not show it beforehand as `Command1_Click` does.
    const webshop::Bilderupload e = webshop::LadeBilderHoch(zugang, dateien, nurHeute, [this] {
        webshop::Ablauf a = ablauf();
        a.fortschritt = [this](int wert, int maximum) {
            progressBar2_->setMaximum(maximum);
            progressBar2_->setValue(wert);
            progressBar2_->show();
        };
        return a;
    }());
    // Caption and counter are reset before `laufEndet`, so the window returns to its idle look all
    // at once.
    command4_->setText(caption);
    label8_->clear();
    laufEndet();
    // A failed connection and a connection dropped partway are reported separately; after a drop,
    // the pictures already sent stay on the server.
    if (!e.verbindung.ok()) {
        progressBar2_->setValue(0);
        webshopfenster::meldung(
            this,
            QStringLiteral("Die Verbindung zum FTP-Server konnte nicht hergestellt werden") +
                webshopfenster::grund(e.verbindung),
            dialoge::Symbol::Kritisch, QStringLiteral("FTP-Server nicht erreichbar"));
        return;
    }
    if (!e.unterbrochen.ok())
        webshopfenster::meldung(
            this,
            QStringLiteral("Die Verbindung zum FTP-Server wurde unterbrochen; die übrigen "
                           "Bilder wurden nicht hochgeladen.") +
                webshopfenster::grund(e.unterbrochen),
            dialoge::Symbol::Kritisch, QStringLiteral("Bilder hochladen"));
}

// Loads every article, then looks for pictures no article uses. It moves them only after a Ja,
// logging one line per file.
void Zavevoz_Webshop::Command2_Click() {
    Programmzustand& z = zustand();
    try {
        // All articles: a picture of an article left out would count as orphaned.
        const webshopfenster::OhneLadelimit ohneLimit;
        // The guard is destroyed at the end of this block, so the old limit is back before
        // `ArtikelLadeLimitErreicht` is checked.
        LadeArtikel(Artikelfilter(), 0);
    } catch (const datenbank::Fehler& f) {
        MeldeDatenbankfehler(f);
        return;
    }
    richTextBox1_->clear();
    // If the load still hit the limit, the list of used pictures would be incomplete, so nothing
    // is checked or moved.
    if (z.ArtikelLadeLimitErreicht == 1) {
        webshopfenster::meldung(
            this,
            QStringLiteral("Es sind mehr Artikel vorhanden, als auf einmal geladen werden "
                           "können. Die Bilder werden nicht geprüft."),
            dialoge::Symbol::Kritisch, QStringLiteral("Bilder löschen?"));
        return;
    }
    // This first pass only supplies the counts for the question. For example, 120 used and 8
    // orphaned gives "Von insgesamt 128 Bildern werden 120 verwendet und 8".
    const webshop::Bildbestand b = webshop::PruefeBilder();
    if (b.verwaist.isEmpty()) {
        haengeAn(QStringLiteral("Es sind keine verwaisten Bilder vorhanden!\n"));
        return;
    }
    dialoge::Antwort antwort = dialoge::Antwort::Nein;
    webshopfenster::meldung(this,
                            QStringLiteral("Von insgesamt %1 Bildern werden %2 verwendet und %3 werden nicht "
                                           "verwendet.\n\nSollen die verwaisten Bilder gelöscht werden?")
                                .arg(b.verwendet.size() + b.verwaist.size())
                                .arg(b.verwendet.size())
                                .arg(b.verwaist.size()),
                            dialoge::Symbol::Frage, QStringLiteral("Bilder löschen?"),
                            dialoge::Knoepfe::JaNein, &antwort);
    if (antwort != dialoge::Antwort::Ja) return;

    // The second pass sees the folder as it is now.
    const webshop::Bildbestand jetzt = webshop::PruefeBilder();
    const QString ordner = QDir::toNativeSeparators(webshop::Webordner());
    // Each orphan is handed to `VerschiebeInSicherung`; an empty return counts as success. The
    // first failure stops the loop, and the remaining files stay where they are.
    for (const QString& name : jetzt.verwaist) {
        haengeAn(ordner + name);
        const QString fehler = webshop::VerschiebeInSicherung(name);
        if (!fehler.isEmpty()) {
            haengeAn(QStringLiteral(" .. nicht gelöscht\n"));
            webshopfenster::meldung(this,
                                    fehler + QStringLiteral("\nDie übrigen Bilder bleiben, wo sie sind."),
                                    dialoge::Symbol::Kritisch, QStringLiteral("Bilder löschen"));
            return;
        }
        haengeAn(QStringLiteral(" .. gelöscht\n"));
    }
    // A line of 40 dashes separates the per-file lines from the summary.
    haengeAn(QString(40, u'-') + u'\n');
    haengeAn(QStringLiteral("Verblieben: %1  gelöscht: %2\n").arg(b.verwendet.size()).arg(b.verwaist.size()));
}
