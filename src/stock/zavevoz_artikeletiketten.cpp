/*
 * A modal label designer: a label printer, seven rows of content, size and height, a format, a
 * barcode type and a test article, with a preview of the label as it prints. One instance lives
 * behind a file-scoped pointer. ZeigeArtikeletiketten creates it and runs Form_Load, then either
 * prints directly through Form_Activate (EtikettendruckDirekt == 1) or runs the dialog modally,
 * and deletes it afterwards. Row edits redraw the preview through ZeichneEtikette and write the
 * rows back to the stored settings. Printing redraws first and refuses while the drawing left
 * hints. schliesse resets the shared flags once and restores the article number that was chosen
 * before the dialog.
 */
#include "stock/zavevoz_artikeletiketten.h"

#include <QCursor>
#include <QFileInfo>
#include <QGroupBox>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShowEvent>
#include <QStandardPaths>
#include <QToolButton>

#include "core/dateinamen.h"
#include "core/dateiwege.h"
#include "core/einstellungsspeicher.h"
#include "core/fenster.h"
#include "core/module1.h"
#include "core/programmzustand.h"
#include "core/steuerelemente.h"
#include "core/symbole.h"
#include "core/twips.h"
#include "core/zahlen.h"
#include "core/zahlenfeld.h"
#include "datastore/datenbankdateien.h"
#include "platform/datenbank.h"
#include "platform/dialoge.h"
#include "platform/druckvorschau.h"

namespace etikettenfenster {

// Dialog width and height in twips. setFixedSize converts them to pixels, and the bottom buttons
// and right column are measured from them.
constexpr int Breite = 14160, Hoehe = 8520;

// The single dialog instance: instanz creates it on first use, and entlade deletes it and clears
// the pointer.
Zavevoz_Artikeletiketten*& gemeinsam() {
    static Zavevoz_Artikeletiketten* fenster = nullptr;
    return fenster;
}

// The installed printer of that name (exactly, else without regard to case); "" when none is installed.
QString installierterDrucker(const QString& name) {
    // An empty name returns "" before the printer list is asked.
    if (name.isEmpty()) return {};
    const QStringList drucker = dialoge::aktiv().drucker();
    // An exact match wins. Otherwise the first name equal without regard to case is returned in
    // the list's own spelling, e.g. "label a" finds "Label A".
    if (drucker.contains(name)) return name;
    for (const QString& d : drucker)
        if (d.compare(name, Qt::CaseInsensitive) == 0) return d;
    return {};
}

// The PDF file a label is printed into, asked for with the article number as the proposed name; "" when
// cancelled.
QString waehlePdfDatei(QWidget* eltern, const QString& artikelnummer) {
    // The text is trimmed before Dateinamensteil, so an empty article number leaves no trailing
    // blank in the proposed name.
    const QString name =
        Dateinamensteil(QStringLiteral("Etikett %1").arg(artikelnummer).trimmed()) + QStringLiteral(".pdf");
    dialoge::Dateiwahl w;
    w.titel = druck::PdfDrucker();
    w.weg = &dateiweg::DruckInDatei;
    w.ordner = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    w.dateiname = name;
    w.filter = QStringLiteral("PDF-Dokument (*.pdf)");
    w.eltern = eltern;
    QString datei = dialoge::aktiv().dateiSpeichern(w);
    // A chosen name without a ".pdf" suffix (in any case) gets one: "x" becomes "x.pdf", "x.PDF"
    // stays, "x.txt" becomes "x.txt.pdf". A cancelled dialog stays "".
    if (!datei.isEmpty() && QFileInfo(datei).suffix().compare(QLatin1String("pdf"), Qt::CaseInsensitive) != 0)
        datei += QStringLiteral(".pdf");
    return datei;
}

// A critical message box with the given title, owned by `eltern`.
void meldeStopp(QWidget* eltern, const QString& text, const QString& titel) {
    dialoge::Meldung m;
    m.text = text;
    m.symbol = dialoge::Symbol::Kritisch;
    m.titel = titel;
    m.eltern = eltern;
    dialoge::aktiv().meldung(m);
}

// While a label prints: the printer frame disabled, the busy pointer shown.
class Beschaeftigt {
  public:
    explicit Beschaeftigt(QWidget* rahmen) : rahmen_(rahmen) {
        rahmen_->setEnabled(false);
        // The wait cursor is set only when the application is a QGuiApplication, and the
        // destructor restores it under the same test, so set and restore stay paired.
        if (zeiger()) QGuiApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
    }
    ~Beschaeftigt() {
        rahmen_->setEnabled(true);
        if (zeiger()) QGuiApplication::restoreOverrideCursor();
    }
    Beschaeftigt(const Beschaeftigt&) = delete;
    Beschaeftigt& operator=(const Beschaeftigt&) = delete;

  private:
    // qobject_cast yields null when there is no application object or it is not a GUI application.
    static bool zeiger() { return qobject_cast<QGuiApplication*>(QCoreApplication::instance()) != nullptr; }
    QWidget* rahmen_;
};

}  // namespace etikettenfenster

Zavevoz_Artikeletiketten* Zavevoz_Artikeletiketten::instanz() {
    // Created without a parent, so the instance lives until entlade deletes it.
    if (!etikettenfenster::gemeinsam()) etikettenfenster::gemeinsam() = new Zavevoz_Artikeletiketten();
    return etikettenfenster::gemeinsam();
}

void Zavevoz_Artikeletiketten::entlade() {
    // Deleting a null pointer does nothing, so entlade may run when no instance exists.
    delete etikettenfenster::gemeinsam();
    etikettenfenster::gemeinsam() = nullptr;
}

void Zavevoz_Artikeletiketten::ZeigeArtikeletiketten() {
    Zavevoz_Artikeletiketten* f = instanz();
    // Form_Load comes first on both paths. It may reset EtikettendruckDirekt to 0 when every
    // stored row is empty, so an empty design is shown instead of printed directly.
    f->Form_Load();
    if (zustand().EtikettendruckDirekt == 1)
        f->Form_Activate();
    else
        f->exec();
    // The instance is deleted after either path, so the next call starts with new widgets.
    entlade();
}

Zavevoz_Artikeletiketten::Zavevoz_Artikeletiketten(QWidget* eltern) : QDialog(eltern) {
    setObjectName(QStringLiteral("Zavevoz_Artikeletiketten"));
    setWindowTitle(QStringLiteral("Artikeletiketten Designer"));
    setModal(true);
    // The size is fixed, because every widget below is placed at absolute twip positions.
    setFixedSize(TwipsZuPixel(etikettenfenster::Breite), TwipsZuPixel(etikettenfenster::Hoehe));
    baue();
}

void Zavevoz_Artikeletiketten::baue() {
    auto* ueberschrift = new QLabel(QStringLiteral("Artikeletiketten - Designer"), this);
    ueberschrift->setObjectName(QStringLiteral("Label1"));
    QFont gross = ueberschrift->font();
    // The heading uses 1.5 times the inherited point size, in bold.
    gross.setPointSizeF(gross.pointSizeF() * 1.5);
    gross.setBold(true);
    ueberschrift->setFont(gross);
    ueberschrift->setGeometry(TwipsRechteck(240, 120, 7000, 480));

    // Label printer.
    frame14_ = new QGroupBox(QStringLiteral("Etikettendrucker"), this);
    frame14_->setObjectName(QStringLiteral("Frame14"));
    frame14_->setGeometry(TwipsRechteck(240, 720, 6240, 1560));
    auto* druckertext =
        new QLabel(QStringLiteral("Wählen Sie hier den Etikettendrucker aus. Unterstützt werden "
                                  "Endlosetiketten mit einer Druckbreite von bis zu 62 mm."),
                   frame14_);
    druckertext->setWordWrap(true);
    druckertext->setGeometry(TwipsRechteck(180, 300, 5880, 600));
    combo4_ = new Kombinationsfeld(frame14_);
    combo4_->setObjectName(QStringLiteral("Combo4"));
    combo4_->setzeNurAuswahl(true);
    combo4_->setGeometry(TwipsRechteck(180, 960, 5880, 390));
    druckertext->setBuddy(combo4_);
    combo4_->setAccessibleName(QStringLiteral("Etikettendrucker"));
    // Choosing a printer stores it at once (Combo4_Click).
    connect(combo4_, &Kombinationsfeld::geklickt, this, [this] { Combo4_Click(); });

    // The seven rows.
    auto* frame1 = new QGroupBox(QStringLiteral("Inhalt der Artikeletiketten"), this);
    frame1->setObjectName(QStringLiteral("Frame1"));
    frame1->setGeometry(TwipsRechteck(240, 2400, 6240, 4320));
    auto spaltenkopf = [frame1](const QString& text, int links, int breite) {
        auto* l = new QLabel(text, frame1);
        QFont f = l->font();
        f.setBold(true);
        l->setFont(f);
        l->setGeometry(TwipsRechteck(links, 300, breite, 330));
        return l;
    };
    spaltenkopf(QStringLiteral("Zeile"), 180, 600);
    spaltenkopf(QStringLiteral("Inhalt / Variable"), 780, 2700);
    spaltenkopf(QStringLiteral("Größe"), 3600, 1000);
    spaltenkopf(QStringLiteral("Höhe in mm"), 4680, 1440);
    // Seven rows, 510 twips apart from a top of 690: row n's top is 690 + n*510, so the seventh
    // row (n = 6) starts at 3750. Object names count from 0, while the visible row number counts
    // from 1.
    for (int n = 0; n < 7; ++n) {
        const int oben = 690 + n * 510;
        const QString nr = QString::number(n);
        auto* zeile = new QLabel(QString::number(n + 1), frame1);
        zeile->setAlignment(Qt::AlignCenter);
        zeile->setGeometry(TwipsRechteck(180, oben, 480, 390));

        auto* inhalt = new Kombinationsfeld(frame1);
        inhalt->setObjectName(QStringLiteral("Combo2(%1)").arg(n));
        inhalt->setAccessibleName(QStringLiteral("Inhalt Zeile %1").arg(n + 1));
        inhalt->addItems(Etiketteninhalte());
        inhalt->setGeometry(TwipsRechteck(780, oben, 2700, 390));
        auto* groesse = new Kombinationsfeld(frame1);
        groesse->setObjectName(QStringLiteral("Combo3(%1)").arg(n));
        groesse->setAccessibleName(QStringLiteral("Größe Zeile %1").arg(n + 1));
        groesse->addItems(Etikettengroessen());
        groesse->setGeometry(TwipsRechteck(3600, oben, 960, 390));
        auto* hoehe = new QLineEdit(frame1);
        hoehe->setObjectName(QStringLiteral("Text2(%1)").arg(n));
        hoehe->setAccessibleName(QStringLiteral("Höhe in mm Zeile %1").arg(n + 1));
        hoehe->setGeometry(TwipsRechteck(4680, oben, 960, 390));
        SetzeZahlbereich(groesse, Etikettengroessenbereich());
        SetzeZahlbereich(hoehe, Etikettenhoehenbereich());
        // Row n's three boxes are kept at index n, which zeilen(), setzeZeilen() and
        // ZahlBearbeitet address.
        combo2_[std::size_t(n)] = inhalt;
        combo3_[std::size_t(n)] = groesse;
        text2_[std::size_t(n)] = hoehe;
        // A content change redraws the label and stores the rows (ZeileBearbeitet).
        connect(inhalt, &Kombinationsfeld::geklickt, this, [this] { ZeileBearbeitet(); });
        connect(inhalt, &Kombinationsfeld::bearbeitet, this, [this] { ZeileBearbeitet(); });
        // The row index is captured by value, so each lambda addresses its own row.
        const auto z = std::size_t(n);
        connect(groesse, &Kombinationsfeld::geklickt, this, [this, z] { ZahlBearbeitet(z, false); });
        connect(groesse, &Kombinationsfeld::bearbeitet, this, [this, z] { ZahlBearbeitet(z, false); });
        // The height reacts only to textEdited, which typing emits and setText does not.
        connect(hoehe, &QLineEdit::textEdited, this, [this, z] { ZahlBearbeitet(z, true); });
        // Left empty (or with a text that stays no number): the box shows the stored value again.
        ZeigeGespeichertBeimVerlassen(groesse, [this, z] { return gespeicherteZeile(z).groesse; });
        ZeigeGespeichertBeimVerlassen(hoehe, [this, z] { return gespeicherteZeile(z).hoehe; });
    }

    // Format, barcode type and the test article.
    const int rechts = 6720, rechtsBreite = etikettenfenster::Breite - rechts - 240;
    auto* formatText = new QLabel(QStringLiteral("Etikettenformat:"), this);
    formatText->setGeometry(TwipsRechteck(rechts, 780, 1700, 390));
    combo1_ = new Kombinationsfeld(this);
    combo1_->setObjectName(QStringLiteral("Combo1"));
    combo1_->setzeNurAuswahl(true);
    combo1_->setGeometry(TwipsRechteck(rechts + 1740, 780, rechtsBreite - 1740, 390));
    formatText->setBuddy(combo1_);
    // Choosing a format only shows a notice (Combo1_Click). Nothing is stored.
    connect(combo1_, &Kombinationsfeld::geklickt, this, [this] { Combo1_Click(); });

    auto* barcodeText = new QLabel(QStringLiteral("Barcode:"), this);
    barcodeText->setGeometry(TwipsRechteck(rechts, 1260, 1700, 390));
    combo5_ = new Kombinationsfeld(this);
    combo5_->setObjectName(QStringLiteral("Combo5"));
    combo5_->setGeometry(TwipsRechteck(rechts + 1740, 1260, 2400, 390));
    barcodeText->setBuddy(combo5_);
    connect(combo5_, &Kombinationsfeld::geklickt, this, [this] { Combo5_Click(); });

    auto* artikelText = new QLabel(QStringLiteral("Artikelnummer zum Testen der Etikette"), this);
    artikelText->setGeometry(TwipsRechteck(rechts, 1800, rechtsBreite, 330));
    text34_ = new QLineEdit(this);
    text34_->setObjectName(QStringLiteral("Text34"));
    text34_->setGeometry(TwipsRechteck(rechts, 2160, rechtsBreite - 600, 390));
    artikelText->setBuddy(text34_);
    // Enter takes the trimmed number as the chosen article in the shared state and redraws.
    connect(text34_, &QLineEdit::returnPressed, this, [this] {
        zustand().GewaehlteArtikelnummer = text34_->text().trimmed();
        ZeichneEtikette();
    });
    auto* command9 = new QToolButton(this);
    command9->setObjectName(QStringLiteral("Command9"));
    command9->setIcon(KnopfSymbol(Knopfbild::Artikel));
    command9->setToolTip(QStringLiteral("Artikel auswählen"));
    command9->setAccessibleName(QStringLiteral("Artikel auswählen"));
    // The article button sits flush with the right edge of the column, beside the shortened entry
    // box.
    command9->setGeometry(TwipsRechteck(rechts + rechtsBreite - 510, 2145, 510, 420));
    connect(command9, &QToolButton::clicked, this, [this] { Command9_Click(); });

    // The label as it prints.
    vorschau_ = new druck::Vorschau(this);
    vorschau_->setObjectName(QStringLiteral("ArtDoc"));
    vorschau_->setAccessibleName(QStringLiteral("Etikettenvorschau"));
    vorschau_->setGeometry(TwipsRechteck(rechts, 2760, rechtsBreite, 4260));
    // The document draws into the embedded preview. Of the listed toolbar buttons only printing is
    // on.
    artDoc_.setzeVorschau(vorschau_);
    artDoc_.ExternalWindow = false;
    artDoc_.Werkzeuge.tbOpen = false;
    artDoc_.Werkzeuge.tbSave = false;
    artDoc_.Werkzeuge.tbAbout = false;
    artDoc_.Werkzeuge.tbClose = false;
    artDoc_.Werkzeuge.tbPrint = true;
    artDoc_.Author = QStringLiteral("Tovik Software - Tovik Deduziz Rozodovuzudev");

    hinweis_ = new QLabel(this);
    hinweis_->setObjectName(QStringLiteral("LabelHinweis"));
    hinweis_->setWordWrap(true);
    // Hints are shown in red below the preview. ZeichneEtikette sets them, and druckeEtikett
    // refuses to print while they are not empty.
    hinweis_->setStyleSheet(QStringLiteral("color: rgb(190,0,0);"));
    hinweis_->setGeometry(TwipsRechteck(rechts, 7050, rechtsBreite, 600));

    auto knopf = [this](const char* name, const QString& text, const QRect& r) {
        auto* k = new QPushButton(text, this);
        k->setObjectName(QString::fromLatin1(name));
        // No button becomes the default on focus, so Enter in a box does not press one.
        k->setAutoDefault(false);
        k->setGeometry(r);
        return k;
    };
    // The button row sits 690 twips above the bottom edge.
    const int unten = etikettenfenster::Hoehe - 690;
    auto* command2 = knopf("Command2", QStringLiteral("Vorschau"), TwipsRechteck(240, unten, 1900, 450));
    auto* command3 = knopf("Command3", QStringLiteral("Druckausgabe"), TwipsRechteck(2260, unten, 1900, 450));
    auto* command1 = knopf("Command1", QStringLiteral("Schließen"),
                           TwipsRechteck(etikettenfenster::Breite - 2140, unten, 1900, 450));
    connect(command2, &QPushButton::clicked, this, [this] { Command2_Click(); });
    connect(command3, &QPushButton::clicked, this, [this] { Command3_Click(); });
    // close() ends in done(), where schliesse runs.
    connect(command1, &QPushButton::clicked, this, [this] { close(); });
}

// Fills the printer list (installed printers plus the PDF printer), loads the stored label printer
// into the shared state and selects it. The current article number is kept in vorigeArtikelnummer_
// so that schliesse can restore it. geladen_ lets showEvent run Form_Activate.
void Zavevoz_Artikeletiketten::Form_Load() {
    Programmzustand& z = zustand();
    geladen_ = true;
    entladen_ = false;
    combo4_->clear();
    combo4_->addItems(dialoge::aktiv().drucker());
    combo4_->addItem(druck::PdfDrucker());
    LeseEinstellung(AnwendungZavevoz, AbschnittDeduziz, QStringLiteral("Labeldrucker"), z.Labeldrucker);
    combo4_->setzeText(z.Labeldrucker);
    vorigeArtikelnummer_ = z.GewaehlteArtikelnummer;
    text34_->setText(z.GewaehlteArtikelnummer);
    combo1_->clear();
    combo1_->addItems(Etikettenformate());
    // The first format is always selected, whatever was chosen before.
    combo1_->setCurrentIndex(0);
    combo5_->clear();
    combo5_->addItems(Etikettenbarcodearten());
    combo5_->setzeText(LeseBarcodeart());
    LadeArtikelEtiketteRegistry();
}

void Zavevoz_Artikeletiketten::LadeArtikelEtiketteRegistry() {
    // The leading :: calls the free loader of the same name, not this member.
    const Etikettenzeilen zeilen = ::LadeArtikelEtiketteRegistry();
    setzeZeilen(zeilen);
    // The values as loaded are kept for the write, which compares against them.
    etikettenGeladen_ = Etikettenwerte(zeilen);
    const bool ohneInhalt =
        std::all_of(zeilen.begin(), zeilen.end(), [](const Etikettenzeile& z) { return z.inhalt.isEmpty(); });
    // With no content in any row there is nothing to print directly, so the direct-print request
    // is dropped.
    if (ohneInhalt) zustand().EtikettendruckDirekt = 0;
}

// Redraws first, then stores. A storing error is reported after the preview already shows the
// edit.
void Zavevoz_Artikeletiketten::ZeileBearbeitet() {
    ZeichneEtikette();
    SchreibeArtikelEtiketteRegistry();
}

// Reads the stored rows anew on each call. Any runtime_error yields an empty row.
Etikettenzeile Zavevoz_Artikeletiketten::gespeicherteZeile(std::size_t zeile) const {
    try {
        return ::LadeArtikelEtiketteRegistry()[zeile];
    } catch (const std::runtime_error&) {
        return {};
    }
}

void Zavevoz_Artikeletiketten::ZahlBearbeitet(std::size_t zeile, bool hoehe) {
    // A size or height outside its range, or a text that cannot become a number by typing on, is refused
    // naming the box and what it takes; the box shows the stored value again. The label draws what is stored.
    QWidget* box = hoehe ? static_cast<QWidget*>(text2_[zeile]) : combo3_[zeile];
    const Etikettenzeile gespeichert = gespeicherteZeile(zeile);
    NimmZahlfeldEingabe(box, hoehe ? gespeichert.hoehe : gespeichert.groesse);
    ZeileBearbeitet();
}

void Zavevoz_Artikeletiketten::SchreibeArtikelEtiketteRegistry() {
    try {
        // The stored rows are read fresh just before the write, so the merge uses what is stored
        // now.
        const Etikettenzeilen gespeichert = ::LadeArtikelEtiketteRegistry();
        // The rows edited here: a row another workstation stored meanwhile stays.
        ::SchreibeArtikelEtiketteRegistry(GetippteEtikettenzeilen(gespeichert, zeilen()), etikettenGeladen_);
    } catch (const std::runtime_error& f) {
        etikettenfenster::meldeStopp(
            this,
            QStringLiteral("Die Etiketteneinstellungen konnten nicht gespeichert werden.\n%1")
                .arg(QString::fromUtf8(f.what())),
            QStringLiteral("Artikeletiketten"));
    }
}

Etikettenzeilen Zavevoz_Artikeletiketten::zeilen() const {
    Etikettenzeilen z;
    // Reads the current box texts in the order inhalt, groesse, hoehe. The row count comes from
    // the Etikettenzeilen type.
    for (std::size_t n = 0; n < z.size(); ++n)
        z[n] = {combo2_[n]->text(), combo3_[n]->text(), text2_[n]->text()};
    return z;
}

void Zavevoz_Artikeletiketten::setzeZeilen(const Etikettenzeilen& zeilen) {
    for (std::size_t n = 0; n < zeilen.size(); ++n) {
        // A box is set only when its text differs, so boxes that already show the value are left
        // untouched.
        if (combo2_[n]->text() != zeilen[n].inhalt) combo2_[n]->setzeText(zeilen[n].inhalt);
        if (combo3_[n]->text() != zeilen[n].groesse) combo3_[n]->setzeText(zeilen[n].groesse);
        if (text2_[n]->text() != zeilen[n].hoehe) text2_[n]->setText(zeilen[n].hoehe);
    }
}

bool Zavevoz_Artikeletiketten::druckt() const {
    // True while a Beschaeftigt guard has the printer frame disabled.
    return !frame14_->isEnabled();
}

void Zavevoz_Artikeletiketten::showEvent(QShowEvent* ereignis) {
    QDialog::showEvent(ereignis);
    // Spontaneous show events (from the window system) do not run Form_Activate. Only the show
    // from exec does, and only after Form_Load.
    if (!ereignis->spontaneous() && geladen_) Form_Activate();
}

void Zavevoz_Artikeletiketten::Form_Activate() {
    Programmzustand& z = zustand();
    if (z.EtikettendruckDirekt == 1) {
        qint16 anzahl = 1;
        // The count is asked only when EtikettenanzahlFragen is not 0. An answer that
        // Etikettenanzahl turns into 0 prints one label, an answer that gives 3 prints three, and
        // the result is kept in EtikettenanzahlFragen.
        if (z.EtikettenanzahlFragen != 0) {
            dialoge::Eingabe e;
            e.aufforderung = QStringLiteral("Anzahl der Etiketten angeben:");
            e.titel = QStringLiteral("Etikettenanzahl");
            e.vorgabe = QStringLiteral("1");
            e.eltern = this;
            const std::optional<QString> antwort = dialoge::aktiv().eingabe(e);
            // "Abbrechen" prints nothing.
            z.EtikettenanzahlFragen = antwort ? Etikettenanzahl(antwort) : qint16(0);
            anzahl = !antwort                       ? qint16(0)
                     : z.EtikettenanzahlFragen != 0 ? z.EtikettenanzahlFragen
                                                    : qint16(1);
        }
        // A label that cannot be printed is reported once, not once per copy.
        for (int i = 0; i < anzahl; ++i)
            if (!druckeEtikett()) break;
        // After direct printing the flag is cleared and the dialog closes through schliesse. It
        // was never shown, so QDialog::done is not called.
        z.EtikettendruckDirekt = 0;
        schliesse();
        return;
    }
    // Without direct printing the activation only redraws the preview.
    ZeichneEtikette();
}

void Zavevoz_Artikeletiketten::ZeichneEtikette() {
    const Programmzustand& z = zustand();
    Etikettenzeilen zeilen = this->zeilen();
    ArtikelSatz artikel;
    try {
        // On a database error the error is reported and the label is drawn with an empty article.
        artikel = LadeEtikettenartikel(z.GewaehlteArtikelnummer);
    } catch (const datenbank::Fehler& f) {
        MeldeDatenbankfehler(f);
    }
    // The open preview is closed before drawing anew into the document.
    artDoc_.ClosePreview();
    // The document's file is a per-workstation "tmp.pdf" in the data path.
    artDoc_.SaveFileName = z.Datenpfad + z.ArbeitsplatzKennung + QStringLiteral("tmp.pdf");
    // The device is "" when no installed printer matches the stored name.
    artDoc_.Device = etikettenfenster::installierterDrucker(z.Labeldrucker);
    // An empty or partial size or height is drawn with its default and stays in its box as typed.
    QString keineZahl;
    const auto fehler =
        ZeichneEtikettAuf(artDoc_, zeilen, z.GewaehlteArtikelnummer, artikel, combo5_->text(), &keineZahl);
    // What keeps the label from being printed: barcodes its type cannot hold, a price stored as a word.
    QStringList hinweise;
    // Barcode and number hints are joined line by line, and an empty result clears the hint label.
    if (const QString b = Barcodefehlermeldung(fehler, combo5_->text()); !b.isEmpty()) hinweise << b;
    if (!keineZahl.isEmpty()) hinweise << keineZahl;
    hinweis_->setText(hinweise.join(u'\n'));
    artDoc_.Refresh();
    artDoc_.Preview();
}

void Zavevoz_Artikeletiketten::nimmArtikelnummer() {
    // Output uses the number the box shows, also one typed without Enter.
    Programmzustand& z = zustand();
    const QString nummer = text34_->text().trimmed();
    // An unchanged number skips the redraw.
    if (nummer == z.GewaehlteArtikelnummer) return;
    z.GewaehlteArtikelnummer = nummer;
    ZeichneEtikette();
}

bool Zavevoz_Artikeletiketten::druckeEtikett() {
    Programmzustand& z = zustand();
    // Without an article number nothing is drawn or printed.
    if (text34_->text().isEmpty()) {
        etikettenfenster::meldeStopp(this, QStringLiteral("Kein Artikel ausgewählt!"),
                                     QStringLiteral("Kein Artikel"));
        return false;
    }
    QString meldung, titel = QStringLiteral("Etikettendruck");
    {
        // The first guard covers only rereading the printer and redrawing. It ends before any
        // message box or file dialog, so the frame is enabled and the cursor normal while they
        // show.
        const etikettenfenster::Beschaeftigt beschaeftigt(frame14_);
        // The printer is read from the stored setting anew, so a choice stored by Combo4_Click
        // since Form_Load is used.
        LeseEinstellung(AnwendungZavevoz, AbschnittDeduziz, QStringLiteral("Labeldrucker"), z.Labeldrucker);
        if (z.Labeldrucker.isEmpty()) {
            meldung =
                QStringLiteral("Bitte definieren Sie zuerst den Labeldrucker in den Grundeinstellungen!");
            titel = QStringLiteral("Labeldrucker");
        } else {
            // Redraws with the number the box shows, and any hint the drawing leaves blocks the
            // print.
            z.GewaehlteArtikelnummer = text34_->text().trimmed();
            ZeichneEtikette();
            if (!hinweis_->text().isEmpty())
                meldung = QStringLiteral("Das Etikett wurde nicht gedruckt.\n") + hinweis_->text();
        }
    }
    if (meldung.isEmpty()) {
        // The PDF printer writes the label into a file the user names; cancelling prints nothing.
        QString datei;
        if (z.Labeldrucker == druck::PdfDrucker()) {
            datei = etikettenfenster::waehlePdfDatei(this, z.GewaehlteArtikelnummer);
            // A cancelled file dialog returns false without a message, which also stops
            // Form_Activate's remaining copies.
            if (datei.isEmpty()) return false;
        }
        const etikettenfenster::Beschaeftigt beschaeftigt(frame14_);
        artDoc_.Druckdatei = datei;
        // The second guard covers the print itself.
        if (!artDoc_.PrintDoc(false))
            meldung = QStringLiteral("Das Etikett konnte nicht gedruckt werden.\n") + artDoc_.letzterFehler();
        // The file name is cleared after each print, so it does not carry over to a later print.
        artDoc_.Druckdatei.clear();
    }
    // True only when nothing was reported, and Form_Activate stops its copies on false.
    if (meldung.isEmpty()) return true;
    etikettenfenster::meldeStopp(this, meldung, titel);
    return false;
}

void Zavevoz_Artikeletiketten::Command3_Click() {
    // The result is not needed here, because druckeEtikett reports its own failures.
    druckeEtikett();
}

void Zavevoz_Artikeletiketten::Command2_Click() {
    const Programmzustand& z = zustand();
    if (text34_->text().isEmpty()) {
        etikettenfenster::meldeStopp(this, QStringLiteral("Kein Artikel ausgewählt!"),
                                     QStringLiteral("Kein Artikel"));
        return;
    }
    // Takes a number typed without Enter, so the preview shows what the box shows.
    nimmArtikelnummer();
    // With VorschauAdobe == 1 the label is written to the per-workstation tmp.pdf and opened in
    // the system viewer. A write failure is reported with the document's last error.
    if (z.VorschauAdobe == 1) {
        const QString pdf = z.Datenpfad + z.ArbeitsplatzKennung + QStringLiteral("tmp.pdf");
        artDoc_.SaveFileName = pdf;
        if (artDoc_.WriteDoc(pdf, dateiweg::Etikettenvorschau))
            OeffneDatei(pdf, systemdienste::Oeffnungsziel::Dokument);
        else
            etikettenfenster::meldeStopp(this,
                                         QStringLiteral("Die Vorschau konnte nicht geschrieben werden.\n%1")
                                             .arg(artDoc_.letzterFehler()),
                                         QStringLiteral("Vorschau"));
        return;
    }
    // Otherwise the embedded preview is refreshed.
    artDoc_.Refresh();
    artDoc_.Preview();
}

void Zavevoz_Artikeletiketten::Command9_Click() {
    Programmzustand& z = zustand();
    // ArtikelauswahlOffen is 1 only while the article selection runs.
    z.ArtikelauswahlOffen = 1;
    // OeffneArtikelauswahl() returns a callable, which is invoked at once.
    OeffneArtikelauswahl()();
    z.ArtikelauswahlOffen = 0;
    text34_->setText(z.GewaehlteArtikelnummer);
    // Form_Activate prints and closes when direct printing is requested, and otherwise redraws
    // with the chosen article.
    Form_Activate();
}

void Zavevoz_Artikeletiketten::Combo1_Click() {
    dialoge::Meldung m;
    m.text = QStringLiteral(
        "Das richtige Etikettenformat müssen Sie im Druckertreiber bereits vorher als Standardeinstellung "
        "speichern!");
    m.symbol = dialoge::Symbol::Information;
    m.titel = QStringLiteral("Etikettenformat");
    m.eltern = this;
    // Only a notice is shown. The format chosen here is neither stored nor used in drawing.
    dialoge::aktiv().meldung(m);
}

void Zavevoz_Artikeletiketten::Combo4_Click() {
    try {
        // The printer is stored at once. The shared Labeldrucker is not updated here, and
        // druckeEtikett reads the setting anew.
        SchreibeEinstellung(AnwendungZavevoz, AbschnittDeduziz, QStringLiteral("Labeldrucker"),
                            combo4_->text());
    } catch (const std::runtime_error& f) {
        etikettenfenster::meldeStopp(this, QString::fromUtf8(f.what()), QStringLiteral("Etikettendrucker"));
    }
}

void Zavevoz_Artikeletiketten::Combo5_Click() {
    try {
        // The barcode type is stored, and the label is redrawn even when storing failed.
        SchreibeEinstellung(AnwendungZavevoz, AbschnittDeduziz, QStringLiteral("EANCode"), combo5_->text());
    } catch (const std::runtime_error& f) {
        etikettenfenster::meldeStopp(this, QString::fromUtf8(f.what()), QStringLiteral("Barcode"));
    }
    ZeichneEtikette();
}

void Zavevoz_Artikeletiketten::schliesse() {
    // entladen_ makes schliesse run once per Form_Load, whether it is reached through done, close
    // or direct printing.
    if (entladen_) return;
    entladen_ = true;
    Programmzustand& z = zustand();
    artDoc_.ClosePreview();
    artDoc_.CloseDoc();
    z.EtikettenanzahlFragen = 0;
    z.EtikettendruckDirekt = 0;
    // The article number chosen in this dialog is not kept. The one from before Form_Load comes
    // back.
    z.GewaehlteArtikelnummer = vorigeArtikelnummer_;
    // QDialog::done is called directly, not this class's done, so the override is not re-entered.
    // It is called only when the dialog is shown.
    if (isVisible()) QDialog::done(QDialog::Rejected);
}

void Zavevoz_Artikeletiketten::done(int ergebnis) {
    // The first call goes through schliesse, which ends the dialog with Rejected, so `ergebnis` is
    // dropped then. Later calls pass on to QDialog::done.
    if (!entladen_) {
        schliesse();
        return;
    }
    QDialog::done(ergebnis);
}
