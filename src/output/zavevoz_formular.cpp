// The designer window: construction, load, activation, layout and the right-hand panel (template, printer,
// test print, copying, receipt settings). The element editing is in zavevoz_formular_element.cpp.
#include "output/zavevoz_formular.h"

#include <QApplication>
#include <QCheckBox>
#include <QFocusEvent>
#include <QFontDatabase>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QResizeEvent>
#include <QStyle>
#include <QToolButton>
#include <QTreeView>

#include <exception>

#include "core/datumzeit.h"
#include "core/eingabeabschluss.h"
#include "core/eingaberegel.h"
#include "core/einstellungsspeicher.h"
#include "core/formulardokument.h"
#include "core/listenwahl.h"
#include "core/module1.h"
#include "core/platzhalterbeleg.h"
#include "core/programmzustand.h"
#include "core/steuerelemente.h"
#include "core/twips.h"
#include "core/zahlen.h"
#include "core/zahlenfeld.h"
#include "output/ausgabehilfen.h"
#include "output/formulardatei.h"
#include "output/formularelementliste.h"
#include "output/zavevoz_formulare.h"
#include "output/zavevozsdokument.h"
#include "platform/dialoge.h"
#include "platform/druck.h"
#include "platform/druckvorschau.h"

namespace {

constexpr int Mindestbreite = 12000, Mindesthoehe = 7000;  // twips
constexpr int Panelbreite = 6000;
// Height of the lower panel (element fields and receipt settings): what its rows need.
constexpr int Frame3Hoehe = 4200;
// Size when no main window is there to take it from.
constexpr int Standardbreite = 16500, Standardhoehe = 11250;

Zavevoz_Formular*& formularFenster() {
    static Zavevoz_Formular* fenster = nullptr;
    return fenster;
}

QPushButton* knopfMitLage(const QString& name, const QString& text, QWidget* eltern, const QRect& lage) {
    QPushButton* k = ausgabe::knopf(name, text, eltern);
    k->setGeometry(lage);
    return k;
}

}  // namespace

Zavevoz_Formular* Zavevoz_Formular::instanz() {
    if (!formularFenster()) formularFenster() = new Zavevoz_Formular();
    return formularFenster();
}

bool Zavevoz_Formular::geladen() {
    return formularFenster() != nullptr;
}

void Zavevoz_Formular::entlade() {
    Zavevoz_Formular* f = formularFenster();
    formularFenster() = nullptr;
    auto& doc = FormularDokument();
    doc.setzeVorschau(nullptr);
    doc.ExternalWindow = true;
    // The embedded test print switched the close button off: previews get their whole toolbar back.
    doc.Werkzeuge = druck::Werkzeugleiste{};
    zustand().Objekthilfsrahmen = 0;
    delete f;
}

void Zavevoz_Formular::ZeigeFormular() {
    instanz()->exec();
    entlade();
}

Zavevoz_Formular::Zavevoz_Formular(QWidget* eltern) : QDialog(eltern) {
    setObjectName(QStringLiteral("Zavevoz_Formular"));
    setWindowTitle(QStringLiteral("Formulardesigner"));
    setModal(true);
    setMinimumSize(TwipsZuPixel(Mindestbreite), TwipsZuPixel(Mindesthoehe));

    doc_ = new druck::Vorschau(this);
    doc_->setObjectName(QStringLiteral("doc"));
    doc_->setAccessibleName(QStringLiteral("Druckvorschau"));

    frame1_ = new QGroupBox(this);
    frame1_->setObjectName(QStringLiteral("Frame1"));

    combo1_ = new Kombinationsfeld(frame1_);
    combo1_->setObjectName(QStringLiteral("Combo1"));
    combo1_->setGeometry(ausgabe::rechteck(1020, 240, 2700, 345));
    ausgabe::beschriftung(QStringLiteral("Formular:"), frame1_, ausgabe::rechteck(120, 240, 900, 345),
                          combo1_);
    connect(combo1_, &Kombinationsfeld::geklickt, this, [this] { Formular_Click(); });

    text1_ = new QLineEdit(frame1_);
    text1_->setObjectName(QStringLiteral("Text1"));
    text1_->setReadOnly(true);
    text1_->setAccessibleName(QStringLiteral("Formulardatei"));
    text1_->setGeometry(ausgabe::rechteck(3840, 240, 2040, 345));

    comboDrucker_ = new Kombinationsfeld(frame1_);
    comboDrucker_->setObjectName(QStringLiteral("Combo_drucker"));
    comboDrucker_->setGeometry(ausgabe::rechteck(1020, 660, 4860, 345));
    ausgabe::beschriftung(QStringLiteral("Drucker:"), frame1_, ausgabe::rechteck(120, 660, 900, 345),
                          comboDrucker_);
    connect(comboDrucker_, &Kombinationsfeld::geklickt, this, [this] { Drucker_Click(); });
    // A typed printer counts with Enter or when the box is left (the stored one shown changes nothing).
    BeiTaste(comboDrucker_, eingaberegel::Enter, [this](int) { Drucker_Click(); });
    connect(comboDrucker_->lineEdit(), &QLineEdit::editingFinished, this, [this] {
        if (!comboDrucker_->lineEdit()->isModified()) return;
        comboDrucker_->lineEdit()->setModified(false);
        Drucker_Click();
    });

    command1_ = knopfMitLage(QStringLiteral("Command1"), QStringLiteral("Teste Formular"), frame1_,
                             ausgabe::rechteck(120, 1080, 1395, 375));
    command2_ = knopfMitLage(QStringLiteral("Command2"), QStringLiteral("PDF anzeigen"), frame1_,
                             ausgabe::rechteck(1575, 1080, 1395, 375));
    command3_ = knopfMitLage(QStringLiteral("Command3"), QStringLiteral("Inhalt kopieren"), frame1_,
                             ausgabe::rechteck(3030, 1080, 1395, 375));
    command4_ = knopfMitLage(QStringLiteral("Command4"), QString::fromUtf16(u"Inhalt einfügen"), frame1_,
                             ausgabe::rechteck(4485, 1080, 1395, 375));
    connect(command1_, &QPushButton::clicked, this, [this] {
        Testdruck();
        // The preview shows the drawing; a working file that could not be written is told.
        if (FormularDokument().IsOpen()) ArbeitsdateiGeschrieben(Arbeitsdatei());
    });
    connect(command2_, &QPushButton::clicked, this, [this] { PdfAnzeigen_Click(); });
    connect(command3_, &QPushButton::clicked, this, [this] { InhaltKopieren_Click(); });
    connect(command4_, &QPushButton::clicked, this, [this] { InhaltEinfuegen_Click(); });

    modell_ = new Elementlistenmodell(this);
    listView5_ = new QTreeView(frame1_);
    listView5_->setObjectName(QStringLiteral("ListView5"));
    listView5_->setAccessibleName(QStringLiteral("Formularelemente"));
    listView5_->setRootIsDecorated(false);
    listView5_->setUniformRowHeights(true);
    listView5_->setAllColumnsShowFocus(true);
    listView5_->setSelectionMode(QAbstractItemView::SingleSelection);
    listView5_->setSelectionBehavior(QAbstractItemView::SelectRows);
    listView5_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    listView5_->header()->setStretchLastSection(true);
    listView5_->setModel(modell_);
    connect(modell_, &Elementlistenmodell::haken, this, [this](int nummer) { Element_Haken(nummer); });
    // The fields edit the element of the row the list shows chosen (a click, the keys, type-ahead); with the
    // mark taken away, none. The list redrawn keeps the element being edited chosen.
    FolgeListenwahl(listView5_, this, [this](int zeile) {
        if (neuaufbau_) return;
        if (zeile < 0)
            keinElement();
        else if (zeile + 1 != zustand().AktuellesFormularelement)
            Element_Click(zeile + 1);
    });
    connect(Listenwahl::von(listView5_), &Listenwahl::angeklickt, this, [this](int zeile) {
        if (zeile + 1 != zustand().AktuellesFormularelement) Element_Click(zeile + 1);
    });

    frame3_ = new QGroupBox(QStringLiteral("Element bearbeiten"), this);
    frame3_->setObjectName(QStringLiteral("Frame3"));
    baueElementteil();
    baueBondruckteil();
    // An element typed and not saved is asked for when the window closes; the template chosen, the receipt
    // settings (stored when left or clicked), the printer (stored when left) and the preview are no such
    // change.
    new Schliessregel(this, [this] { return Speichern_Click(); },
                      {QStringLiteral("Combo1"), QStringLiteral("Combo_drucker"), QStringLiteral("ListView5"),
                       QStringLiteral("doc"), QStringLiteral("Check2"), QStringLiteral("Check3"),
                       QStringLiteral("Text9"), QStringLiteral("Text10"), QStringLiteral("Text11")});

    Form_Load();
}

void Zavevoz_Formular::baueBondruckteil() {
    auto* linie = new QFrame(frame3_);
    linie->setFrameShape(QFrame::HLine);
    linie->setFrameShadow(QFrame::Sunken);
    linie->setGeometry(ausgabe::rechteck(120, 3315, 5760, 30));

    check3_ = new QCheckBox(QStringLiteral("nur Bondruck"), frame3_);
    check3_->setObjectName(QStringLiteral("Check3"));
    check3_->setGeometry(ausgabe::rechteck(120, 3390, 1800, 330));
    check2_ = new QCheckBox(QStringLiteral("Bondruck bei Schnellbeleg"), frame3_);
    check2_->setObjectName(QStringLiteral("Check2"));
    check2_->setGeometry(ausgabe::rechteck(2040, 3390, 3840, 330));
    connect(check2_, &QCheckBox::clicked, this, [this] { Schnellbeleg_Click(); });
    connect(check3_, &QCheckBox::clicked, this, [this] { NurBondruck_Click(); });

    const auto box = [&](const char* name, const QString& label, int x) {
        auto* t = new QLineEdit(frame3_);
        t->setObjectName(QString::fromLatin1(name));
        t->setGeometry(ausgabe::rechteck(x + 720, 3765, 900, 345));
        t->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        ausgabe::beschriftung(label, frame3_, ausgabe::rechteck(x, 3765, 720, 345), t);
        t->installEventFilter(this);
        // Decimal comma while typing (the box stays marked as typed: only a typed value is stored).
        connect(t, &QLineEdit::textEdited, t, [t](const QString& text) {
            if (!text.contains(QLatin1Char('.'))) return;
            const int stelle = t->cursorPosition();
            QString neu = text;
            neu.replace(QLatin1Char('.'), QLatin1Char(','));
            t->setText(neu);
            t->setModified(true);
            t->setCursorPosition(stelle);
        });
        return t;
    };
    text11_ = box("Text11", QStringLiteral("Links:"), 120);
    text9_ = box("Text9", QStringLiteral("Breite:"), 2040);
    text10_ = box("Text10", QStringLiteral("Oben"), 3960);
    // What the receipt takes (PruefeBondruckfeld puts a value outside back to the value in use and says so).
    SetzeZahlbereich(text9_, Bondruckbereich(Bondruckfeld::Breite));
    SetzeZahlbereich(text11_, Bondruckbereich(Bondruckfeld::Links));
    SetzeZahlbereich(text10_, Bondruckbereich(Bondruckfeld::Oben));
    text11_->setToolTip(QStringLiteral("Linker Rand des Bondrucks in cm"));
    text9_->setToolTip(QStringLiteral("Rechter Rand des Bondrucks (Papierbreite) in cm"));
    text10_->setToolTip(QStringLiteral("Abstand vom oberen Rand bis zur ersten Position in cm"));
}

void Zavevoz_Formular::Form_Load() {
    auto& z = zustand();
    combo1_->addItems(Formularnamen());
    combo1_->setzeText(QStringLiteral("Angebot"));
    combo5_->addItems(Variablenliste());
    combo5_->setzeText(QString());
    combo4_->addItems(Schriftgroessen());
    combo2_->addItems(Elementarten());
    combo7_->addItems(Ausrichtungstexte());
    combo6_->addItems(Seitenregeltexte());
    z.Objekthilfsrahmen = 0;

    // Receipt settings into the boxes and the shared values, as stored: opening writes nothing.
    const Bondruckeinstellungen b = LeseBondruckeinstellungen();
    check2_->setChecked(b.schnellbeleg == 1);
    check3_->setChecked(b.nurBondruck == 1);
    text9_->setText(b.breite);
    text11_->setText(b.links);
    text10_->setText(b.oben);
    bondrucktext_[0] = b.breite;
    bondrucktext_[1] = b.links;
    bondrucktext_[2] = b.oben;

    comboDrucker_->clear();
    comboDrucker_->setzeText(QString());
    comboDrucker_->addItems(dialoge::aktiv().drucker());
    zeigeDrucker();

    // The size of the main window.
    QSize groesse(TwipsZuPixel(Standardbreite), TwipsZuPixel(Standardhoehe));
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w != this && w->objectName() == QLatin1String("Zavevoz_Hauptform") && w->isVisible())
            groesse = w->size();
    resize(groesse);
    ordneAn();
}

void Zavevoz_Formular::showEvent(QShowEvent* ereignis) {
    QDialog::showEvent(ereignis);
    if (!aktiviert_) {
        aktiviert_ = true;
        Form_Activate();
    }
}

void Zavevoz_Formular::Form_Activate() {
    auto& z = zustand();
    z.BondruckAusgabe = 0;
    ladeFormular(combo1_->text());
    zeigeDateiname(combo1_->text());
    Formularanzeigen();
    Testdruck();

    QStringList schriften = QFontDatabase::families();
    schriften.removeAll(QString());
    if (ZahlAusText(ausgabe::einstellung(QStringLiteral("100Fonts"))) == 1 && schriften.size() > 101)
        schriften = schriften.mid(0, 101);
    const QString vorher = combo3_->text();
    combo3_->clear();
    combo3_->addItems(schriften);
    combo3_->setzeText(vorher);
    z.KopierquelleFormular.clear();
}

void Zavevoz_Formular::resizeEvent(QResizeEvent* ereignis) {
    QDialog::resizeEvent(ereignis);
    ordneAn();
}

void Zavevoz_Formular::ordneAn() {
    if (isMinimized()) return;
    const int breite = std::max(PixelZuTwips(width()), Mindestbreite);
    const int hoehe = std::max(PixelZuTwips(height()), Mindesthoehe);
    const int W = breite - 200;
    const int H = hoehe - 300;
    const int docHoehe = H - 480;
    const int docBreite = W - 6300;
    doc_->setGeometry(ausgabe::rechteck(60, 120, docBreite, docHoehe));
    const int links = docBreite + 120;
    const int frame1Hoehe = std::max(docHoehe - Frame3Hoehe, 2000);
    frame1_->setGeometry(ausgabe::rechteck(links, 60, Panelbreite, frame1Hoehe));
    frame3_->setGeometry(ausgabe::rechteck(links, 60 + frame1Hoehe + 60, Panelbreite, Frame3Hoehe));
    listView5_->setGeometry(ausgabe::rechteck(120, 1560, 5760, frame1Hoehe - 1600));
    for (int i = 0; i < 6; ++i)
        listView5_->setColumnWidth(i, TwipsZuPixel(Elementlistenmodell::Spaltenbreiten[i]));
    // The check box needs room beside the number.
    listView5_->setColumnWidth(0, TwipsZuPixel(Elementlistenmodell::Spaltenbreiten[0] + 300));
    // Every caption shows whole within the list: "Ausrichtung" over the last column, the font column down to
    // a font name and size; the content column has the rest, its texts ending in "…" with their tool tips.
    const QHeaderView* kopf = listView5_->header();
    const QFontMetrics kopfschrift(kopf->font());
    const int rand = 2 * (kopf->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, kopf) + 1);
    auto beschriftung = [&](const char* text) {
        return kopfschrift.horizontalAdvance(QLatin1String(text)) + rand;
    };
    const int sicht = listView5_->width() - 2 * listView5_->frameWidth() -
                      listView5_->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, listView5_);
    const int schrift = std::max(
        beschriftung("Font"), listView5_->fontMetrics().horizontalAdvance(QStringLiteral("Arial 10")) + rand);
    listView5_->setColumnWidth(2, TwipsZuPixel(1300));
    listView5_->setColumnWidth(4, schrift);
    listView5_->setColumnWidth(5, beschriftung("Ausrichtung"));
    int rest = sicht;
    for (int i : {0, 1, 2, 4, 5}) rest -= listView5_->columnWidth(i);
    listView5_->setColumnWidth(3, std::max(rest, beschriftung("Inhalt")));
}

void Zavevoz_Formular::Formularanzeigen() {
    SetzeLeereSchriftgroessen(zustand().GeladeneFormularelemente);
    neuaufbau_ = true;
    modell_->neuAufbauen();
    if (const int element = zustand().AktuellesFormularelement; element >= 1 && element <= 100)
        Listenwahl::von(listView5_)->waehle(element - 1);
    neuaufbau_ = false;
    ordneAn();
}

void Zavevoz_Formular::Testdruck() {
    auto& z = zustand();
    if (z.SchnellbelegBondruck == 1)
        z.BondruckAusgabe = combo1_->text().contains(QStringLiteral("Bondruck"), Qt::CaseSensitive) ? 1 : 0;
    auto& doc = FormularDokument();
    if (doc.IsOpen()) {
        doc.ClosePreview();
        doc.CloseDoc();
    }
    doc.setzeVorschau(doc_);
    doc.ExternalWindow = false;
    doc.Werkzeuge.tbOpen = false;
    doc.Werkzeuge.tbSave = false;
    doc.Werkzeuge.tbAbout = false;
    doc.Werkzeuge.tbPrint = true;
    doc.Werkzeuge.tbClose = false;
    // One drawing, one day: the sample document's dates stand for the day of its print.
    const Handlung handlung;
    DatierePlatzhalterbeleg(DatumZeit::heute());
    ZeichneZavevozsdokument();
    doc_->setVisible(true);
    if (doc.IsOpen()) doc.Preview();
}

// The template file of the name into memory, noted as the base of the next save.
void Zavevoz_Formular::ladeFormular(const QString& name) {
    const QString pfad = Formularpfad(name);
    LadeFormular(pfad);
    MerkeFormularstand(pfad);
}

// A long name does not fit the box: its start is shown, the whole name as the tooltip.
void Zavevoz_Formular::zeigeDateiname(const QString& name) {
    text1_->setText(name + QStringLiteral(".formular"));
    text1_->setCursorPosition(0);
    text1_->setToolTip(text1_->text());
}

void Zavevoz_Formular::PdfAnzeigen_Click() {
    if (ArbeitsdateiGeschrieben(Arbeitsdatei()))
        OeffneDatei(Arbeitsdatei(), systemdienste::Oeffnungsziel::Dokument);
}

bool Zavevoz_Formular::pruefeName(const QString& name) {
    if (IstGueltigerFormularname(name)) return true;
    dialoge::meldung(
        QStringLiteral("Der Formularname „%1“ ist ungültig.\nEr darf nicht leer sein und keines der "
                       "Zeichen \\ / : * ? \" < > | enthalten.")
            .arg(name),
        dialoge::Knoepfe::OK, dialoge::Symbol::Ausruf, QStringLiteral("Formularname"));
    return false;
}

bool Zavevoz_Formular::schreibe(const QString& schluessel, const QString& wert) {
    try {
        SchreibeEinstellung(AnwendungZavevoz, AbschnittDeduziz, schluessel, wert);
        return true;
    } catch (const std::exception& e) {
        dialoge::meldung(QStringLiteral("Die Einstellung „%1“ konnte nicht gespeichert werden.\n%2")
                             .arg(schluessel, QString::fromUtf8(e.what())),
                         dialoge::Knoepfe::OK, dialoge::Symbol::Kritisch, QStringLiteral("Einstellungen"));
        return false;
    }
}

void Zavevoz_Formular::Formular_Click() {
    const QString name = combo1_->text();
    // The element chosen belongs to the template left: its fields go with it.
    keinElement();
    ladeFormular(name);
    zeigeDateiname(name);
    zeigeDrucker();
    Formularanzeigen();
    Testdruck();
}

// The printer stored for the template in the template box (none: empty).
void Zavevoz_Formular::zeigeDrucker() {
    const QString name = combo1_->text();
    comboDrucker_->setzeText(IstGueltigerFormularname(name) ? ausgabe::einstellung(name) : QString());
    druckerGezeigt_ = {name, comboDrucker_->text()};
}

void Zavevoz_Formular::Drucker_Click() {
    const QString name = combo1_->text();
    // Enter on the printer as it was shown changes nothing: a printer another workstation stored for the
    // template meanwhile stays.
    if (name == druckerGezeigt_.first && comboDrucker_->text() == druckerGezeigt_.second) return;
    if (!pruefeName(name)) return;
    if (schreibe(name, comboDrucker_->text())) druckerGezeigt_ = {name, comboDrucker_->text()};
}

void Zavevoz_Formular::InhaltKopieren_Click() {
    zustand().KopierquelleFormular = combo1_->text();
}

void Zavevoz_Formular::InhaltEinfuegen_Click() {
    auto& z = zustand();
    const QString quelle = z.KopierquelleFormular;
    const QString ziel = combo1_->text();
    if (quelle.isEmpty() || quelle == ziel) return;
    if (!pruefeName(ziel)) return;
    const auto antwort = dialoge::meldung(
        QStringLiteral("Kopiere ") + quelle + QStringLiteral(" nach ") + ziel +
            QStringLiteral("\nMöchten Sie das Zielformular wirklich überschreiben?"),
        dialoge::Knoepfe::JaNein, dialoge::Symbol::Kritisch, QStringLiteral("Formular kopieren"));
    if (antwort != dialoge::Antwort::Ja) return;
    QString fehler;
    if (!KopiereFormular(quelle, ziel, fehler)) {
        dialoge::meldung(fehler + QStringLiteral("\nDas Zielformular bleibt unverändert."),
                         dialoge::Knoepfe::OK, dialoge::Symbol::Kritisch,
                         QStringLiteral("Formular kopieren"));
        return;
    }
    keinElement();
    ladeFormular(ziel);
    Formularanzeigen();
    Testdruck();
}

void Zavevoz_Formular::Schnellbeleg_Click() {
    const qint16 wert = check2_->isChecked() ? 1 : 0;
    schreibe(QStringLiteral("SchnellbelegBondruck"), QString::number(wert));
    zustand().SchnellbelegBondruck = wert;
}

void Zavevoz_Formular::NurBondruck_Click() {
    const qint16 wert = check3_->isChecked() ? 1 : 0;
    schreibe(QStringLiteral("NurBondruck"), QString::number(wert));
    zustand().NurBondruck = wert;
}

QLineEdit* Zavevoz_Formular::bondruckbox(Bondruckfeld feld) const {
    switch (feld) {
        case Bondruckfeld::Breite:
            return text9_;
        case Bondruckfeld::Links:
            return text11_;
        case Bondruckfeld::Oben:
            break;
    }
    return text10_;
}

void Zavevoz_Formular::Bondruckfeld_Verlassen(Bondruckfeld feld) {
    if (verlaesst_) return;
    verlaesst_ = true;
    auto& z = zustand();
    QLineEdit* box = bondruckbox(feld);
    // Only a typed value is stored: tabbing through changes nothing.
    if (!box->isModified()) {
        verlaesst_ = false;
        return;
    }
    QString& bisher = bondrucktext_[static_cast<int>(feld)];
    const Bondruckwert w = PruefeBondruckfeld(feld, box->text(), z.Bondruckbreite);
    if (!w.zahl) {
        // Not a number: the box gets its last value back, nothing is stored.
        dialoge::meldung(w.hinweis, dialoge::Knoepfe::OK, dialoge::Symbol::Ausruf,
                         QStringLiteral("Bondruck"));
        box->setText(bisher);
        verlaesst_ = false;
        return;
    }
    if (!w.hinweis.isEmpty())
        dialoge::meldung(w.hinweis, dialoge::Knoepfe::OK, dialoge::Symbol::Ausruf,
                         QStringLiteral("Bondruck"));
    box->setText(w.text);
    if (feld == Bondruckfeld::Breite) z.Bondruckbreite = *w.zahl;
    if (feld == Bondruckfeld::Links) z.BondruckLinkerRand = *w.zahl;
    if (schreibe(Bondruckschluessel(feld), w.text)) bisher = w.text;
    verlaesst_ = false;
    Testdruck();
}

bool Zavevoz_Formular::eventFilter(QObject* objekt, QEvent* ereignis) {
    if (ereignis->type() == QEvent::FocusOut) {
        const auto grund = static_cast<QFocusEvent*>(ereignis)->reason();
        // Only a move to another control of the window leaves a box, not a dialog or another window.
        if (grund != Qt::ActiveWindowFocusReason && grund != Qt::PopupFocusReason) {
            if (objekt == text9_) Bondruckfeld_Verlassen(Bondruckfeld::Breite);
            if (objekt == text11_) Bondruckfeld_Verlassen(Bondruckfeld::Links);
            if (objekt == text10_) Bondruckfeld_Verlassen(Bondruckfeld::Oben);
        }
    }
    return QDialog::eventFilter(objekt, ereignis);
}
