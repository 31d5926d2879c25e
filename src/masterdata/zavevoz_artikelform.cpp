#include "masterdata/zavevoz_artikelform.h"

#include <QCheckBox>
#include <QContextMenuEvent>
#include <QDateTime>
#include <QFocusEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QTabWidget>
#include <QTextDocument>
#include <QToolButton>
#include <QVBoxLayout>

#include <optional>
#include <utility>
#include <variant>

#include "core/datumzeit.h"
#include "core/eingabeabschluss.h"
#include "core/eingaberegel.h"
#include "core/einstellungsspeicher.h"
#include "core/fenster.h"
#include "core/inzwischengeloescht.h"
#include "core/listenfeld.h"
#include "core/listentabelle.h"
#include "core/programmzustand.h"
#include "core/satzabgleich.h"
#include "core/staffelmengen.h"
#include "core/steuerelemente.h"
#include "core/zahlen.h"
#include "core/zahlenfeld.h"
#include "datastore/aktion.h"
#include "datastore/artikel.h"
#include "datastore/datenbankdateien.h"
#include "datastore/globaldaten.h"
#include "datastore/kunden.h"
#include "masterdata/artikelbilder.h"
#include "masterdata/artikelmaske.h"
#include "masterdata/artikelpreisseite.h"
#include "masterdata/artikelstuecklistenseite.h"
#include "masterdata/auswahlliste.h"
#include "masterdata/bildfeld.h"
#include "masterdata/staffelpreise.h"
#include "masterdata/stueckliste.h"
#include "platform/dateileser.h"
#include "platform/datenbank.h"
#include "platform/deutschertext.h"
#include "platform/dialoge.h"
#include "platform/farbfeld.h"
#include "platform/textdokument.h"

namespace {

const QString Caption = QStringLiteral("Artikel bearbeiten: ");

QPointer<Zavevoz_Artikelform>& geteilteArtikelform() {
    static QPointer<Zavevoz_Artikelform> fenster;
    return fenster;
}

// A box that "falls back to 0": an emptied box becomes "0"; a text that is no number stays as typed, so that
// the save names its box.
bool faelltAufNull(QLineEdit* feld) {
    if (!feld->text().trimmed().isEmpty()) return false;
    feld->setText(QStringLiteral("0"));
    return true;
}

void schreibeEinstellung(const QString& schluessel, const QString& wert) {
    try {
        SchreibeEinstellung(AnwendungZavevoz, AbschnittDeduziz, schluessel, wert);
    } catch (const std::exception& f) {
        dialoge::meldung(QStringLiteral("Die Einstellung konnte nicht gespeichert werden.\n") +
                             QString::fromUtf8(f.what()),
                         dialoge::Knoepfe::OK, dialoge::Symbol::Kritisch);
    }
}

// The OLE colour value (0x00BBGGRR) of a colour, as the shared colour value holds it.
qint32 oleFarbe(const QColor& f) {
    return qint32(f.red() | (f.green() << 8) | (f.blue() << 16));
}

}  // namespace

ArtikelSatz& Zavevoz_Artikelform::arbeitssatz() {
    return zustand().GeladeneArtikel[Programmzustand::Arbeitsartikel];
}

Zavevoz_Artikelform* Zavevoz_Artikelform::instanz() {
    if (!geteilteArtikelform()) geteilteArtikelform() = new Zavevoz_Artikelform();
    return geteilteArtikelform();
}

void Zavevoz_Artikelform::entlade() {
    delete geteilteArtikelform().data();
    geteilteArtikelform() = nullptr;
    zustand().Stuecklistenpositionen.leeren();
}

void Zavevoz_Artikelform::Oeffne() {
    if (istOffen()) return dialoge::meldeFensterOffen(QStringLiteral("Artikel bearbeiten"));
    instanz()->exec();
    entlade();
}

bool Zavevoz_Artikelform::istOffen() {
    return geteilteArtikelform() && geteilteArtikelform()->isVisible();
}

Zavevoz_Artikelform::~Zavevoz_Artikelform() {
    zustand().Stuecklistenpositionen.leeren();
}

Zavevoz_Artikelform::Zavevoz_Artikelform(QWidget* eltern) : QDialog(eltern) {
    setObjectName(QStringLiteral("Zavevoz_Artikelform"));
    setWindowTitle(Caption);
    setModal(true);

    sstab1_ = new QTabWidget(this);
    sstab1_->setObjectName(QStringLiteral("SSTab1"));
    sstab1_->addTab(baueAllgemein(), QStringLiteral("Allgemein"));
    sstab1_->addTab(bauePreise(), QStringLiteral("Preise && Lieferanten"));
    sstab1_->addTab(baueStueckliste(), QStringLiteral("Stückliste"));
    sstab1_->addTab(baueWebshop(), QStringLiteral("Webshop Daten"));
    sstab1_->addTab(baueBewegung(), QStringLiteral("Artikelbewegung"));
    // Every number box names what it takes, as the save reads it.
    for (QLineEdit* f : findChildren<QLineEdit*>())
        if (const std::optional<Zahlbereich> b = artikelmaske::Feldbereich(f->objectName()))
            SetzeZahlbereich(f, *b);

    command4_ = new QPushButton(QStringLiteral("< Zurück"), this);
    command4_->setObjectName(QStringLiteral("Command4"));
    command2_ = new QPushButton(QStringLiteral("Weiter >"), this);
    command2_->setObjectName(QStringLiteral("Command2"));
    command1_ = new QPushButton(QStringLiteral("Speichern"), this);
    command1_->setObjectName(QStringLiteral("Command1"));
    command3_ = new QPushButton(QStringLiteral("Abbrechen"), this);
    command3_->setObjectName(QStringLiteral("Command3"));
    for (QPushButton* k : {command4_, command2_, command1_, command3_}) {
        k->setAutoDefault(false);
        k->setMinimumWidth(110);
    }
    auto* knoepfe = new QHBoxLayout;
    knoepfe->addWidget(command4_);
    knoepfe->addWidget(command2_);
    knoepfe->addStretch(1);
    knoepfe->addWidget(command1_);
    knoepfe->addWidget(command3_);

    auto* l = new QVBoxLayout(this);
    l->setContentsMargins(10, 10, 10, 10);
    l->addWidget(sstab1_, 1);
    l->addLayout(knoepfe);

    connect(sstab1_, &QTabWidget::currentChanged, this, [this](int seite) { SSTab1_Click(seite); });
    connect(command1_, &QPushButton::clicked, this, [this] { Command1_Click(); });
    connect(command2_, &QPushButton::clicked, this, [this] { Command2_Click(); });
    connect(command4_, &QPushButton::clicked, this, [this] { Command4_Click(); });
    connect(command24_, &QToolButton::clicked, this, [this] { Command24_Click(); });
    connect(command25_, &QToolButton::clicked, this, [this] { Command25_Click(); });
    connect(command6_, &QPushButton::clicked, this, [this] { Command6_Click(); });
    connect(command10_, &QPushButton::clicked, this, [this] { Command10_Click(); });
    connect(command20_, &QPushButton::clicked, this, [this] { Command20_Click(); });
    connect(label35_, &QToolButton::clicked, this, [this] { Label35_Click(); });
    connect(combo6_, &Kombinationsfeld::geklickt, this, [this] { Combo6_Click(); });
    connect(combo2_, &Kombinationsfeld::geklickt, this, [this] { Combo2_Click(); });
    connect(combo3_, &Kombinationsfeld::geklickt, this, [this] { Combo3_Click(); });
    // The supplier is chosen, never typed: an edit shows the chosen one again.
    connect(combo2_, &Kombinationsfeld::bearbeitet, this, [this] {
        combo2_->setzeText(
            std::as_const(zustand().GeladeneArtikel)[Programmzustand::Arbeitsartikel].lieferantenname);
    });
    connect(combo3_, &Kombinationsfeld::bearbeitet, this, [this] {
        combo3_->setzeText(
            std::as_const(zustand().GeladeneArtikel)[Programmzustand::Arbeitsartikel].lieferant);
    });
    connect(check1_, &QCheckBox::toggled, this, [this] { Check1_Click(); });
    connect(check2_, &QCheckBox::toggled, this, [this] { Check2_Click(); });
    connect(check3_, &QCheckBox::toggled, this, [this] { Check3_Click(); });
    connect(check7_, &QCheckBox::clicked, this, [this] { Check7_Click(); });
    connect(text13_, &QLineEdit::textChanged, this, [this] { Text13_Change(); });
    connect(text6_, &QLineEdit::textChanged, this, [this] { faelltAufNull(text6_); });
    for (QLineEdit* t : {text2_, text4_})
        BeiEingabe(t, [this] { setzeCaption(text2_->text(), text4_->text()); });
    BeiEingabe(text21_, [this] { Text21_KeyUp(); });
    baueStuecklistenaktionen();
    baueWebshopaktionen();

    resize(1000, 660);
    zeigeNavigation();
    // Escape, the close box and "Abbrechen" with a change typed and not saved ask. The watermark text and the
    // assembly switch are settings of their own, stored at once.
    auto* regel = new Schliessregel(this,
                                    [this] {
                                        Command1_Click();
                                        return !isVisible();
                                    },
                                    {QStringLiteral("Text21"), QStringLiteral("Check7")});
    regel->schliesstMit(command3_);
}

// --- Load ---

bool Zavevoz_Artikelform::Form_Load() {
    Programmzustand& z = zustand();
    bewegungenGeladen_ = false;
    einkaeufe_.clear();
    wartendeBilder_.fill(std::nullopt);
    command10_->setEnabled(true);
    listView4_->leeren();

    // 1. Employee mode: no purchase data (nor a printout of the movements with their purchase prices).
    const bool mitarbeiter = z.Mitarbeitermodus != 0;
    for (QWidget* w : std::initializer_list<QWidget*>{preisseite_->Text11(), label13_, preisseite_->Frame4(),
                                                      listView1_, command6_, listView4_, command20_})
        if (w) w->setVisible(!mitarbeiter);
    einkaufsrahmen_->setVisible(!mitarbeiter);

    // 2. - 6. Captions and lists.
    preisseite_->ZeigePreisgruppen();
    text21_->setText(
        LeseEinstellung(AnwendungZavevoz, AbschnittDeduziz, QStringLiteral("Wasserzeichen"), QString()));
    combo4_->clear();
    combo4_->addItems({"6", "7", "8", "9", "10", "11", "12", "14", "16", "18"});
    combo4_->setzeText(QStringLiteral("9"));
    combo5_->clear();
    combo5_->addItems({"Verdana", "Arial", "Times New Roman", "Courier New"});
    combo5_->setzeText(QStringLiteral("Verdana"));
    ladeLieferanten();
    combo1_->clear();
    combo1_->addItems({QStringLiteral("Stück"), "Karton", "kg", "Stunde", "Tonne", "Set", "Einheit"});
    combo1_->setzeText(QString());

    // 7. - 8. Global data and the product groups.
    try {
        LadeGlobaleDaten();
    } catch (const datenbank::Fehler& f) {
        MeldeDatenbankfehler(f);
    }
    combo6_->clear();
    const auto& gruppen = std::as_const(z.GeladeneWarengruppen);
    for (int i = 1; i < gruppen.belegt(); ++i)
        if (!gruppen[i].kuerzel.isEmpty()) combo6_->addItem(artikelmaske::Warengruppeneintrag(gruppen[i]));
    combo6_->setzeText(QString());
    label27_->setText(QStringLiteral("Steuersatz 20,00%"));
    label27_->setStyleSheet(QString());

    // 9. Tier thresholds until the activation reads them.
    preisseite_->Text15(4)->setText(QStringLiteral("5"));
    preisseite_->Text16(4)->setText(QStringLiteral("10"));
    preisseite_->Text17(4)->setText(QStringLiteral("20"));

    // 10. The article.
    if (z.DatensatzBearbeiten == 1) {
        text2_->setEnabled(false);
        bool gelesen = true;
        try {
            LadeArtikelNachNummer(z.GewaehlteArtikelnummer);
        } catch (const datenbank::Fehler& f) {
            MeldeDatenbankfehler(f);
            gelesen = false;
        }
        // An article chosen in a list that no row holds any more was deleted meanwhile: nothing opens for it.
        if (gelesen && !z.GewaehlteArtikelnummer.isEmpty() && arbeitssatz().artikelnummer.isEmpty()) {
            MeldeArtikelGeloescht(z.GewaehlteArtikelnummer);
            return false;
        }
    } else {
        text2_->setEnabled(true);
        z.GeladeneArtikel.leeren();
        z.AnzahlArtikel = 0;
    }
    geladenerSatz_ = arbeitssatz();
    const ArtikelSatz& a = geladenerSatz_;

    // 11. - 22. The boxes.
    zeigeMaske(artikelmaske::MaskeAus(a));
    zeigeWarengruppe(artikelmaske::FindeWarengruppe(a.warengruppe));
    preisseite_->BerechneAufschlag();

    // 23. - 26. Bill of materials.
    if (!a.stueckliste.isEmpty()) stuecklistenseite_->Check4()->setChecked(true);
    artikelform::StueckListeEnCodieren();
    check7_->setChecked(
        LeseEinstellung(AnwendungZavevoz, AbschnittDeduziz, QStringLiteral("KNBMZ"), QString()) == u"1");
    stuecklistenseite_->ZeigeStueckliste();

    // 27. Gross customer price.
    const bool brutto = z.BruttoArtikelPreisZeigen == 1;
    preisseite_->Frame5()->setVisible(brutto);
    if (brutto) preisseite_->ZeigeBrutto();

    geladeneMaske_ = leseMaske();
    sstab1_->setCurrentIndex(Allgemein);
    zeigeNavigation();
    // The box a user begins in, typing at once: the number of a new article, the description of a stored
    // one (selected, shown from its start).
    QLineEdit* erstes = text2_->isEnabled() ? text2_ : text4_;
    erstes->setFocus();
    erstes->setSelection(int(erstes->text().size()), -int(erstes->text().size()));
    return true;
}

void Zavevoz_Artikelform::ladeLieferanten() {
    QStringList firmen, nummern;
    // Every supplier, read from the customer file: the customer array keeps what its owner loaded. A file
    // that cannot be read leaves the supplier lists empty, and the user is told.
    try {
        LiesKunden(Kundenfilter().gleich(u"istlieferant", 1), [&](const KundeSatz& k) {
            firmen << k.firma;
            nummern << k.kundennummer;
        });
    } catch (const datenbank::Fehler& f) {
        firmen.clear();
        nummern.clear();
        MeldeDatenbankfehler(f);
    }
    combo2_->clear();
    combo2_->addItems(firmen);
    combo3_->clear();
    combo3_->addItems(nummern);
}

void Zavevoz_Artikelform::zeigeMaske(const artikelmaske::Maske& m) {
    text2_->setText(m.Text2);
    text4_->setText(m.Text4);
    text8_->setText(m.Text8);
    richTextBox2_->setPlainText(m.RichTextBox2);
    combo1_->setzeText(m.Combo1);
    text3_->setText(m.Text3);
    text9_->setText(m.Text9);
    check3_->setChecked(m.Check3);
    Check3_Click();
    text13_->setText(m.Text13);
    text1_->setText(m.Text1);
    combo6_->setzeText(m.Combo6);
    text22_->setText(m.Text22);
    text25_->setText(m.Text25);
    check2_->setChecked(m.Check2);
    Check2_Click();
    combo3_->setzeText(m.Combo3);
    combo2_->setzeText(m.Combo2);
    text7_->setText(m.Text7);
    text10_->setText(m.Text10);
    text12_->setText(m.Text12);
    preisseite_->VergissGenau();
    preisseite_->Text11()->setText(m.Text11);
    preisseite_->Check5()->setChecked(m.Check5);
    for (int g = 0; g < 4; ++g) {
        preisseite_->Text14(g)->setText(m.preise[std::size_t(g)][0]);
        preisseite_->Text15(g)->setText(m.preise[std::size_t(g)][1]);
        preisseite_->Text16(g)->setText(m.preise[std::size_t(g)][2]);
        preisseite_->Text17(g)->setText(m.preise[std::size_t(g)][3]);
    }
    check1_->setChecked(m.Check1);
    Check1_Click();
    QFont schrift(QStringLiteral("Verdana"));
    schrift.setPointSize(9);
    richTextBox1_->document()->setDefaultFont(schrift);
    richTextBox1_->zeigeText(m.RichTextBox1);
    for (std::size_t i = 0; i < 4; ++i) {
        text5_[i]->setText(m.Text5[i]);
        image1_[i]->zeigeBild({});
    }
    text6_->setText(m.Text6);
    text19_->setText(m.Text19);
    check6_->setChecked(m.Check6);
}

artikelmaske::Maske Zavevoz_Artikelform::leseMaske() const {
    artikelmaske::Maske m;
    m.Text2 = text2_->text();
    m.Text4 = text4_->text();
    m.RichTextBox2 = richTextBox2_->toPlainText();
    m.Text8 = text8_->text();
    m.Combo1 = combo1_->text();
    m.Text3 = text3_->text();
    m.Text9 = text9_->text();
    m.Text19 = text19_->text();
    m.Combo6 = combo6_->text();
    m.Check3 = check3_->isChecked();
    m.Text13 = text13_->text();
    m.Text1 = text1_->text();
    m.Check2 = check2_->isChecked();
    m.Text25 = text25_->text();
    m.Check6 = check6_->isChecked();
    m.Text22 = text22_->text();
    for (int g = 0; g < 4; ++g) {
        m.preise[std::size_t(g)] = {preisseite_->Text14(g)->text(), preisseite_->Text15(g)->text(),
                                    preisseite_->Text16(g)->text(), preisseite_->Text17(g)->text()};
    }
    m.Text11 = preisseite_->Text11()->text();
    m.Combo3 = combo3_->text();
    m.Combo2 = combo2_->text();
    m.Text7 = text7_->text();
    m.Text10 = text10_->text();
    m.Text12 = text12_->text();
    m.Check5 = preisseite_->Check5()->isChecked();
    m.Check1 = check1_->isChecked();
    m.RichTextBox1 = richTextBox1_->toHtml();
    for (std::size_t i = 0; i < 4; ++i) m.Text5[i] = text5_[i]->text();
    m.Text6 = text6_->text();
    return m;
}

void Zavevoz_Artikelform::zeigeWarengruppe(const WarengruppeSatz* g) {
    if (!g) return;
    // A rate stored as a word shows as it stands, in red as a rate of 0.
    label27_->setText(g->mwst.zeige([](double m) { return artikelmaske::Steuersatztext(m); }));
    label27_->setStyleSheet(
        g->mwst.istWort() || g->mwst.zahl() == 0.0 ? QStringLiteral("color: rgb(255, 0, 0);") : QString());
    combo6_->setzeText(artikelmaske::Warengruppeneintrag(*g));
}

// --- Activation, caption, pages ---

bool Zavevoz_Artikelform::event(QEvent* e) {
    if (e->type() == QEvent::WindowActivate) Form_Activate();
    return QDialog::event(e);
}

void Zavevoz_Artikelform::showEvent(QShowEvent* e) {
    QDialog::showEvent(e);
    // Windows that are never made active (no window system) still run the activation once.
    if (!isActiveWindow()) Form_Activate();
}

void Zavevoz_Artikelform::Form_Activate() {
    EKListReload();
    GetCalcInfoText();
    // Number and description as the boxes show them (opening filled them from the working article): a new
    // article keeps the number and description typed so far, also after a list or a message was used.
    setzeCaption(text2_->text(), text4_->text());
    if (zustand().ArtikelhistorieZeigen == 1) {
        zustand().ArtikelhistorieZeigen = 0;
        sstab1_->setCurrentIndex(Bewegung);
    }
}

void Zavevoz_Artikelform::setzeCaption(const QString& nummer, const QString& bezeichnung) {
    setWindowTitle(Caption + nummer + u' ' + bezeichnung);
}

void Zavevoz_Artikelform::GetCalcInfoText() {
    preisseite_->GetCalcInfoText();
}

void Zavevoz_Artikelform::BerechneAufschlag() {
    preisseite_->BerechneAufschlag();
}

void Zavevoz_Artikelform::ZeigeStueckliste() {
    stuecklistenseite_->ZeigeStueckliste();
}

void Zavevoz_Artikelform::EKListReload() {
    const std::vector<BestellungSatz> zeilen = bewegungenGeladen_
                                                   ? artikelbewegung::ErsteEinkaeufe(einkaeufe_)
                                                   : artikelbewegung::GeladeneEinkaeufe();
    listView1_->setzeSchrift(zustand().ListenSchriftart, zustand().ListenSchriftgroesse);
    listView1_->setzeInhalt(artikelbewegung::Einkaufsliste(zeilen));
    einkaufszeilen_ = zeilen;
}

void Zavevoz_Artikelform::SSTab1_Click(int seite) {
    if (seite == Preise || seite == Bewegung) Command10_Click();
    if (seite == Webshop) ZeigeBilder();
    zeigeNavigation();
}

void Zavevoz_Artikelform::zeigeNavigation() {
    const int seite = sstab1_->currentIndex();
    command4_->setEnabled(seite > Allgemein);
    command2_->setEnabled(seite < Bewegung);
}

void Zavevoz_Artikelform::Command2_Click() {
    if (sstab1_->currentIndex() < Bewegung) sstab1_->setCurrentIndex(sstab1_->currentIndex() + 1);
    zeigeNavigation();
}

void Zavevoz_Artikelform::Command4_Click() {
    if (sstab1_->currentIndex() >= Preise) sstab1_->setCurrentIndex(sstab1_->currentIndex() - 1);
    zeigeNavigation();
}

// --- Keys and small handlers ---

void Zavevoz_Artikelform::keyPressEvent(QKeyEvent* e) {
    // Enter closes nothing; Escape cancels as "Abbrechen" does.
    switch (e->key()) {
        case Qt::Key_Escape:
            e->accept();
            reject();
            return;
        case Qt::Key_Return:
        case Qt::Key_Enter:
            e->accept();
            return;
        default:
            QDialog::keyPressEvent(e);
    }
}

bool Zavevoz_Artikelform::eventFilter(QObject* objekt, QEvent* ereignis) {
    const QEvent::Type art = ereignis->type();
    if (art == QEvent::FocusOut && objekt == text2_) {
        // Another window taking the focus (a message, another program) is no leaving of the box.
        const Qt::FocusReason grund = static_cast<QFocusEvent*>(ereignis)->reason();
        if (grund != Qt::ActiveWindowFocusReason && grund != Qt::PopupFocusReason) Text2_LostFocus();
    } else if ((objekt == command5_ || objekt == command7_) && static_cast<QWidget*>(objekt)->isEnabled()) {
        // The right button books several sets; a click (or Space) books one. The menu key does what the right
        // button does.
        auto* knopf = static_cast<QPushButton*>(objekt);
        if (art == QEvent::MouseButtonRelease) {
            auto* maus = static_cast<QMouseEvent*>(ereignis);
            if (maus->button() == Qt::RightButton && knopf->rect().contains(maus->position().toPoint())) {
                if (knopf == command5_)
                    Command5_MouseUp(Qt::RightButton);
                else
                    Command7_MouseUp(Qt::RightButton);
                return true;
            }
        } else if (art == QEvent::ContextMenu) {
            if (static_cast<QContextMenuEvent*>(ereignis)->reason() == QContextMenuEvent::Keyboard) {
                if (knopf == command5_)
                    Command5_MouseUp(Qt::RightButton);
                else
                    Command7_MouseUp(Qt::RightButton);
            }
            return true;
        }
    }
    return QDialog::eventFilter(objekt, ereignis);
}

void Zavevoz_Artikelform::Text2_LostFocus() {
    if (warnungLaeuft_) return;
    const QString nummer = text2_->text().trimmed();
    if (nummer != text2_->text()) text2_->setText(nummer);
    if (nummer.isEmpty() || nummerWirdGesperrt_) return;
    // The article being edited is not a duplicate of itself.
    if (zustand().DatensatzBearbeiten == 1 && deutschertext::gleich(nummer, geladenerSatz_.artikelnummer))
        return;
    bool vorhanden = false;
    try {
        vorhanden = IstArtikelnummerVorhanden(nummer);
    } catch (const datenbank::Fehler&) {
        return;  // the save reports what is wrong with the file
    }
    if (!vorhanden) return;
    warnungLaeuft_ = true;
    // The save refuses a taken number: nothing of another article is overwritten.
    dialoge::meldung(QStringLiteral("Diese Artikelnummer existiert bereits - der Artikel '") + nummer +
                         QStringLiteral("' wird nicht überschrieben. Bitte wählen Sie eine andere "
                                        "Artikelnummer."),
                     dialoge::Knoepfe::OK, dialoge::Symbol::Kritisch,
                     QStringLiteral("Doppelte Artikelnummer"));
    warnungLaeuft_ = false;
}

void Zavevoz_Artikelform::Text13_Change() {
    // The stock shown beside the bill of materials follows a number; a text that is no number stays as typed
    // and the save names its box.
    if (text13_->text().trimmed().isEmpty()) {
        text20_->setText(QStringLiteral("0"));
        return;
    }
    if (!DeutscheZahl(text13_->text())) return;
    text20_->setText(text13_->text());
}

void Zavevoz_Artikelform::Text21_KeyUp() {
    schreibeEinstellung(QStringLiteral("Wasserzeichen"), text21_->text());
}

void Zavevoz_Artikelform::Check1_Click() {
    frame7_->setVisible(check1_->isChecked());
}

void Zavevoz_Artikelform::Check2_Click() {
    const bool an = check2_->isChecked();
    text25_->setVisible(an);
    label25_->setVisible(an);
}

void Zavevoz_Artikelform::Check3_Click() {
    const bool an = check3_->isChecked();
    for (QWidget* w : std::initializer_list<QWidget*>{text13_, text1_, label15_, label2_}) w->setVisible(an);
}

void Zavevoz_Artikelform::Check7_Click() {
    schreibeEinstellung(QStringLiteral("KNBMZ"),
                        check7_->isChecked() ? QStringLiteral("1") : QStringLiteral("0"));
}

void Zavevoz_Artikelform::Label35_Click() {
    const QColor vorher = label35_->farbe();
    const std::optional<QColor> farbe = dialoge::aktiv().farbeWaehlen(vorher, QStringLiteral("Textfarbe"));
    if (!farbe) return;
    zustand().GewaehlteFarbe = oleFarbe(*farbe);
    label35_->setzeFarbe(*farbe);
    richTextBox1_->setTextColor(*farbe);
    richTextBox1_->viewport()->update();
}

// --- Product group, suppliers, number ---

void Zavevoz_Artikelform::Combo6_Click() {
    const WarengruppeSatz* g =
        artikelmaske::FindeWarengruppe(artikelmaske::WarengruppeAusEintrag(combo6_->text()));
    if (!g) return;
    zeigeWarengruppe(g);
    arbeitssatz().steuersatz = g->mwst;
    preisseite_->SteuersatzGeaendert();
    if (text2_->text().isEmpty()) {
        text2_->setText(g->kuerzel +
                        DatumZeit::jetzt().alsQDateTime().toString(QStringLiteral("yyMMddHHmmss")));
        setzeCaption(text2_->text(), text4_->text());
    }
}

void Zavevoz_Artikelform::Combo2_Click() {
    const int i = combo2_->currentIndex();
    if (i >= 0 && i < combo3_->count()) combo3_->setzeText(combo3_->itemText(i));
}

void Zavevoz_Artikelform::Combo3_Click() {
    const int i = combo3_->currentIndex();
    if (i >= 0 && i < combo2_->count()) combo2_->setzeText(combo2_->itemText(i));
}

void Zavevoz_Artikelform::Command24_Click() {
    if (!text2_->isEnabled()) {
        const dialoge::Antwort a = dialoge::meldung(
            QStringLiteral(
                "Mit 'Ja' geben Sie die Artikelnummer zum ändern frei.\r\n"
                "Bitte beachten Sie, dass Sie mit der Änderung der Artikelnummer einen neuen Artikel "
                "anlegen.\r\n\r\n"
                "Bitte sperren Sie die Artikelnummer gleich nach dem Ändern der Nummer und\r\n"
                "rufen den neu erstellten Artikel danach erneut zur Bearbeitung auf.\r\n\r\n"
                "Möchten Sie diese Artikelnummer wirklich zum Ändern freigeben?"),
            dialoge::Knoepfe::JaNein, dialoge::Symbol::Frage, QStringLiteral("Artikelnummer ändern"));
        if (a == dialoge::Antwort::Ja) {
            text2_->setEnabled(true);
            text2_->setFocus();
        }
        return;
    }
    // The save says whether the number is taken; the box losing the focus as it is locked does not say it
    // first.
    nummerWirdGesperrt_ = true;
    text2_->setEnabled(false);
    nummerWirdGesperrt_ = false;
    // The number stays free for a correction when the article was not saved.
    if (!speichere()) text2_->setEnabled(true);
}

void Zavevoz_Artikelform::Command25_Click() {
    OeffneArtikeletiketten()();
}

// --- Save and cancel ---

void Zavevoz_Artikelform::Command1_Click() {
    speichere();
}

bool Zavevoz_Artikelform::speichere() {
    stuecklistenseite_->StueckListeCodieren();
    if (text2_->text().trimmed().isEmpty() || text4_->text().trimmed().isEmpty()) {
        dialoge::meldung(QStringLiteral("Bitte füllen Sie die wichtigsten Daten aus!\r\n(z.B. Artikelnummer, "
                                        "Artikelbezeichnung ...)"),
                         dialoge::Knoepfe::OK, dialoge::Symbol::Information,
                         QStringLiteral("Unvollständige Artikeldaten"));
        return false;
    }
    if (combo6_->text().isEmpty()) {
        dialoge::meldung(QStringLiteral("Bitte geben Sie eine Warengruppe an!"), dialoge::Knoepfe::OK,
                         dialoge::Symbol::Information, QStringLiteral("Unvollständige Artikeldaten"));
        return false;
    }
    if (!JetztArtikelSpeichern()) return false;
    zustand().StammdatenGeaendert = 1;
    accept();
    return true;
}

bool Zavevoz_Artikelform::JetztArtikelSpeichern() {
    // One action: the row's time and the stock journal of a typed stock carry one reading of the clock.
    const Handlung handlung;
    Programmzustand& z = zustand();
    // A threshold refused in its box (red) is said, not dropped silently.
    if (const auto fehler = preisseite_->UebernimmStaffelmengen()) {
        zeigeFehler(*fehler);
        return false;
    }
    // A new article stores its tiers in the one form (a stored one keeps its text while the tiers are as
    // shown).
    if (z.DatensatzBearbeiten == 0) {
        QString& infotext = z.GeladeneArtikel[Programmzustand::Arbeitsartikel].infotext1;
        QString gelesen = infotext;
        staffel::LiesStaffelmengen(gelesen);
        if (gelesen != infotext) infotext = gelesen;
    }
    artikelmaske::Maske jetzt = leseMaske();
    const std::array<QString, 4> kundenpreise = jetzt.preise[0];
    artikelmaske::FuelleKundenstaffeln(jetzt.preise[0]);
    if (jetzt.Text1.isEmpty()) jetzt.Text1 = QStringLiteral("0");
    const auto ergebnis = artikelmaske::ArtikelAusMaske(
        jetzt, geladeneMaske_, geladenerSatz_,
        std::as_const(z.GeladeneArtikel)[Programmzustand::Arbeitsartikel], DatumZeit::jetzt());
    if (const auto* fehler = std::get_if<artikelmaske::Eingabefehler>(&ergebnis)) {
        zeigeFehler(*fehler);
        return false;
    }
    ArtikelSatz artikel = std::get<ArtikelSatz>(ergebnis);
    // A price the box shows rounded is stored with the digits it was derived from: the net of a typed gross
    // price reproduces that gross at any quantity (and so do the tiers that take it over), an averaged
    // purchase price is the average.
    if (const auto vk = preisseite_->GenauerWert(preisseite_->Text14(0))) {
        artikel.vk = *vk;
        GespeicherteZahl* staffeln[] = {&artikel.vk1, &artikel.vk2, &artikel.vk3};
        for (std::size_t s = 1; s < 4; ++s)
            if (kundenpreise[s] != jetzt.preise[0][s] && jetzt.preise[0][s] == jetzt.preise[0][0])
                *staffeln[s - 1] = *vk;
    }
    if (const auto ek = preisseite_->GenauerWert(preisseite_->Text11())) artikel.ek = *ek;
    // The article's own row is merged with the row as stored now: what the window left as loaded keeps what
    // others stored meanwhile, and the stock is booked as the difference typed.
    Artikelladestand stand;
    stand.gespeichert = geladenerSatz_;
    // What the window writes had nothing been typed: the customer prices' empty tiers filled as the save
    // fills them (no change of the user), and the supplier mark as stored (the box shows only "1"; a mark of
    // another template that the box writes as 0 is the save's own change).
    artikelmaske::Maske ungetippt = geladeneMaske_;
    artikelmaske::FuelleKundenstaffeln(ungetippt.preise[0]);
    if (ungetippt.Text1.isEmpty()) ungetippt.Text1 = QStringLiteral("0");
    const auto unveraendert = artikelmaske::ArtikelAusMaske(ungetippt, geladeneMaske_, geladenerSatz_,
                                                            geladenerSatz_, DatumZeit::jetzt());
    stand.fenster = std::holds_alternative<ArtikelSatz>(unveraendert) ? std::get<ArtikelSatz>(unveraendert)
                                                                      : geladenerSatz_;
    stand.fenster.infowert2 = geladenerSatz_.infowert2;
    bool gespeichert = false;
    const QString bisherigeNummer = z.DatensatzBearbeiten != 0 ? geladenerSatz_.artikelnummer : QString();
    try {
        // An unlocked number changed to one another article holds is refused as for a new article.
        try {
            gespeichert = SpeichereBearbeitetenArtikel(artikel, bisherigeNummer, stand);
        } catch (const Inzwischengeloescht& g) {
            // Deleted elsewhere meanwhile: stored again only when the user chooses it, as a new article whose
            // stock comes in as a movement of the journal.
            QString frage = g.text() + QStringLiteral("\n\nSoll er mit Ihren Angaben neu angelegt werden?");
            if (artikel.lagerartikel.ja() && artikel.bestand.zahl().value_or(0) != 0)
                frage += QStringLiteral(" Sein Bestand von %1 wird dabei als Bestandskorrektur gebucht.")
                             .arg(artikel.bestand.alsText());
            frage += QStringLiteral(" Mit \"Nein\" wird nichts gespeichert.");
            if (dialoge::meldung(frage, dialoge::Knoepfe::JaNein, dialoge::Symbol::Frage,
                                 QStringLiteral("Inzwischen gelöscht")) != dialoge::Antwort::Ja)
                return false;
            gespeichert = SpeichereBearbeitetenArtikel(artikel, bisherigeNummer, stand, true);
        }
    } catch (const Abgleichkonflikt& k) {
        if (FrageNeuLaden(k, this)) {
            // The article as stored now; what was typed is dropped.
            z.GewaehlteArtikelnummer = geladenerSatz_.artikelnummer;
            z.DatensatzBearbeiten = 1;
            Form_Load();
        }
        return false;
    } catch (const datenbank::Fehler& f) {
        MeldeDatenbankfehler(f);
        return false;
    }
    if (!gespeichert) {
        dialoge::meldung(
            QStringLiteral("Diese Artikelnummer wurde bereits vergeben!\r\nWählen Sie eine andere "
                           "Artikelnummer!"),
            dialoge::Knoepfe::OK, dialoge::Symbol::Information,
            QStringLiteral("Artikelnummer bereits vorhanden!"));
        return false;
    }
    schreibeWartendeBilder();
    // A stock typed over a word another program stored: taken as it is, no movement could be reckoned.
    if (geladenerSatz_.bestand.istWort() && artikel.bestand != geladenerSatz_.bestand)
        dialoge::meldung(
            QStringLiteral("Der bisherige Bestand „%1“ war keine Zahl; der Bestand %2 wurde ohne "
                           "Lagerbewegung gespeichert.")
                .arg(geladenerSatz_.bestand.wort(), artikel.bestand.alsText()),
            dialoge::Knoepfe::OK, dialoge::Symbol::Information, QStringLiteral("Bestand"));
    // The boxes show what was written.
    preisseite_->Text15(0)->setText(jetzt.preise[0][1]);
    preisseite_->Text16(0)->setText(jetzt.preise[0][2]);
    preisseite_->Text17(0)->setText(jetzt.preise[0][3]);
    text1_->setText(jetzt.Text1);
    return true;
}

void Zavevoz_Artikelform::zeigeFehler(const artikelmaske::Eingabefehler& f) {
    dialoge::meldung(f.meldung, dialoge::Knoepfe::OK, dialoge::Symbol::Ausruf,
                     QStringLiteral("Ungültige Eingabe"));
    auto* feld = findChild<QWidget*>(f.steuerelement);
    if (!feld) return;
    for (int s = 0; s < sstab1_->count(); ++s) {
        if (sstab1_->widget(s)->isAncestorOf(feld)) {
            sstab1_->setCurrentIndex(s);
            break;
        }
    }
    feld->setFocus();
    if (auto* zeile = qobject_cast<QLineEdit*>(feld)) zeile->selectAll();
}

void Zavevoz_Artikelform::reject() {
    zustand().StammdatenGeaendert = 0;
    QDialog::reject();
}

int Zavevoz_Artikelform::exec() {
    if (!Form_Load()) return QDialog::Rejected;
    return QDialog::exec();
}

// --- Movements and purchase price ---

void Zavevoz_Artikelform::Command10_Click() {
    if (!command10_->isEnabled()) return;
    const Programmzustand& z = zustand();
    artikelbewegung::Bewegungen b;
    {
        const Sanduhr sanduhr;
        try {
            b = artikelbewegung::LadeBewegungen(text2_->text(), z.ArtikelauswahlOffen == 0);
        } catch (const datenbank::Fehler& f) {
            MeldeDatenbankfehler(f);
            return;
        }
    }
    listView4_->setzeSchrift(z.ListenSchriftart, z.ListenSchriftgroesse);
    listView4_->setzeInhalt(artikelbewegung::Bewegungsliste(b));
    einkaeufe_ = std::move(b.zugaenge);
    bewegungenGeladen_ = true;
    EKListReload();
    command10_->setEnabled(false);
}

void Zavevoz_Artikelform::Command6_Click() {
    // The average of the purchase prices the list shows, as stored (not the cells rounded to the cent).
    QStringList ausgelassen;
    if (const auto mittel = artikelbewegung::DurchschnittEinkauf(einkaufszeilen_, &ausgelassen))
        preisseite_->SetzeGenau(preisseite_->Text11(), *mittel, FormatZahl(*mittel, u"#0.000"));
    preisseite_->BerechneAufschlag();
    // Purchase prices stored as a word are left out of the average, named.
    if (!ausgelassen.isEmpty())
        dialoge::meldung(
            QStringLiteral("Nicht im Durchschnitt, weil dort keine Zahl steht:\n") + ausgelassen.join(u'\n'),
            dialoge::Knoepfe::OK, dialoge::Symbol::Ausruf, QStringLiteral("Keine Zahl"));
}

void Zavevoz_Artikelform::Command20_Click() {
    ListeDrucken()(ListentabelleAus(*listView4_->model(), listView4_->header()),
                   QStringLiteral("Artikelstatistik zu ") + text4_->text(), false, QString());
}

// --- Pictures ---

void Zavevoz_Artikelform::UebernimmBild(int index, const QString& pfad, bool ausDateiauswahl) {
    using E = artikelbild::Uebernahme::Ergebnis;
    artikelbild::Bildauftrag auftrag;
    auftrag.quelle = pfad;
    auftrag.slot = index + 1;
    auftrag.artikelnummer = text2_->text().trimmed();
    auftrag.wasserzeichen = text21_->text();
    auftrag.nameAlsBildPruefen = !ausDateiauswahl;
    auftrag.aufHoechstbreite = artikelbild::FrageHoechstbreite;
    const artikelbild::Uebernahme u = artikelbild::BereiteBildVor(auftrag);
    const QString hinweis = QStringLiteral("Hinweis");
    switch (u.ergebnis) {
        case E::KeinBildname:
            return;
        case E::KeineNummer:
            dialoge::meldung(
                QStringLiteral("Bitte geben Sie zuerst eine Artikelnummer ein: das Bild wird unter "
                               "der Artikelnummer gespeichert."),
                dialoge::Knoepfe::OK, dialoge::Symbol::Information, hinweis);
            return;
        case E::NichtLesbar:
            dialoge::meldung(QStringLiteral("Bildformat wurde nicht erkannt!"), dialoge::Knoepfe::OK,
                             dialoge::Symbol::Kritisch, hinweis);
            return;
        case E::Fehlgeschlagen:
            dialoge::meldung(u.fehler, dialoge::Knoepfe::OK, dialoge::Symbol::Kritisch, hinweis);
            return;
        case E::Uebernommen:
            // The file is written by the save.
            wartendeBilder_[std::size_t(index)] = WartendesBild{u.bild, u.name};
            text5_[std::size_t(index)]->setText(u.name);
            image1_[std::size_t(index)]->zeigeBild(u.bild);
            return;
    }
}

void Zavevoz_Artikelform::schreibeWartendeBilder() {
    QStringList fehler;
    for (std::size_t i = 0; i < wartendeBilder_.size(); ++i) {
        if (!wartendeBilder_[i]) continue;
        if (const auto f =
                artikelbild::SchreibeBild(wartendeBilder_[i]->bild, wartendeBilder_[i]->name, int(i) + 1))
            fehler << wartendeBilder_[i]->name + QStringLiteral(": ") + *f;
        wartendeBilder_[i].reset();
    }
    if (!fehler.isEmpty())
        dialoge::meldung(
            QStringLiteral("Der Artikel ist gespeichert, aber diese Bilder konnten nicht geschrieben "
                           "werden:\r\n") +
                fehler.join(QStringLiteral("\r\n")),
            dialoge::Knoepfe::OK, dialoge::Symbol::Kritisch, QStringLiteral("Hinweis"));
}

void Zavevoz_Artikelform::ZeigeBilder() {
    for (std::size_t i = 0; i < 4; ++i) {
        if (wartendeBilder_[i]) continue;  // shown as taken, written by the save
        const QString pfad = artikelbild::Bildpfad(text5_[i]->text());
        if (pfad.isEmpty()) continue;
        const QSize platz = image1_[i]->contentsRect().size().expandedTo(QSize(160, 120));
        const QImage bild = dateileser::liesBild(pfad, nullptr, platz);
        if (!bild.isNull()) image1_[i]->zeigeBild(bild);
    }
}

void Zavevoz_Artikelform::Image1_DblClick(int index) {
    const QString name = text5_[std::size_t(index)]->text();
    if (name.isEmpty()) return;
    // What the box shows: a picture taken and not saved yet is the one the save writes, never the older file
    // of that name.
    QImage bild;
    if (const auto& wartend = wartendeBilder_[std::size_t(index)]; wartend && wartend->name == name) {
        bild = wartend->bild;
    } else {
        const QString pfad = artikelbild::Bildpfad(name);
        if (pfad.isEmpty()) return;
        bild = dateileser::liesBild(pfad);
    }
    if (bild.isNull()) return;
    // The picture in a window of the program's own: nothing from the data folder is handed to another
    // program.
    auto* fenster = new QDialog(this);
    fenster->setObjectName(QStringLiteral("Bildanzeige"));
    fenster->setAttribute(Qt::WA_DeleteOnClose);
    fenster->setWindowTitle(name);
    auto* flaeche = new QScrollArea(fenster);
    auto* anzeige = new QLabel;
    anzeige->setPixmap(QPixmap::fromImage(bild));
    flaeche->setWidget(anzeige);
    flaeche->setAlignment(Qt::AlignCenter);
    auto* l = new QVBoxLayout(fenster);
    l->setContentsMargins(0, 0, 0, 0);
    l->addWidget(flaeche);
    fenster->resize(std::min(bild.width() + 24, 1000), std::min(bild.height() + 24, 800));
    fenster->show();
}
