/*
 * Shows the cash book entries of one day, month or year around a reference date, with the current
 * balance, and records new incoming or outgoing entries. One shared window is created by instanz
 * and deleted by entlade; ZeigeKassenbuch_Modal runs exec, which calls Form_Load (today, month
 * view, list, incoming direction) before the dialog shows. Every change of view, date step, reset
 * and successful save goes through ZeigeKassenbuch, which loads the period, refills the list and
 * reads the balance, and empties both on a database error. setzeRichtung marks the direction by
 * the buttons' bold font, and Speichern_Click reads that font back to pick the direction it
 * stores.
 */
#include "register/zavevoz_kassenbuch.h"

#include <QApplication>
#include <QButtonGroup>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScopeGuard>
#include <QStyle>
#include <QToolButton>

#include <cmath>

#include "core/datumsfeld.h"
#include "core/datumzeit.h"
#include "core/eingabeabschluss.h"
#include "core/einstellungsspeicher.h"
#include "core/fenster.h"
#include "core/listentabelle.h"
#include "core/programmzustand.h"
#include "core/steuerelemente.h"
#include "core/symbole.h"
#include "core/twips.h"
#include "core/zahlen.h"
#include "core/zahlenfeld.h"
#include "core/zugaenglichkeit.h"
#include "datastore/datenbankdateien.h"
#include "datastore/satzzugriff.h"
#include "platform/datenbank.h"
#include "platform/dialoge.h"
#include "register/kassenbuch.h"

namespace kbfenster {

// The window's size in twips, the same unit as every TwipsRechteck below; the constructor converts
// it to pixels for the fixed size.
constexpr int Breite = 14400, Hoehe = 8640;

// The direction colours: the entry boxes take the full colour, the direction buttons a light one.
const QColor Gruen(0, 255, 0), Rot(255, 0, 0);
const QColor HellGruen(200, 240, 200), HellRot(248, 206, 206);
// Heading text of the entry frame: the direction's colour, darkened enough to read on the window.
const QColor SchriftGruen(0, 115, 0), SchriftRot(190, 0, 0);  // 4.5:1 on the window
// The two ends of the heading band's gradient.
const QColor Kopf1(250, 251, 253), Kopf2(226, 233, 241);

// A function-local static holds the one shared window: instanz fills it on first use, and entlade
// deletes the window and sets it back to null so the next instanz builds a new one.
Zavevoz_Kassenbuch*& gemeinsam() {
    static Zavevoz_Kassenbuch* fenster = nullptr;
    return fenster;
}

// The buddy lets a mnemonic in the label's text move focus to its field.
QLabel* beschriftung(const QString& text, QWidget* eltern, const QRect& r, QWidget* buddy = nullptr) {
    auto* l = new QLabel(text, eltern);
    l->setGeometry(r);
    l->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    if (buddy) l->setBuddy(buddy);
    return l;
}

// The palette is copied, one role changed and set back, so every other role keeps its colour.
void faerbe(QWidget* w, QPalette::ColorRole rolle, const QColor& farbe) {
    QPalette p = w->palette();
    p.setColor(rolle, farbe);
    w->setPalette(p);
}

// Returns a bold copy of the base font at the given point size; the other font settings stay.
QFont fett(const QFont& basis, double punkte) {
    QFont f = basis;
    f.setPointSizeF(punkte);
    f.setBold(true);
    return f;
}

}  // namespace kbfenster

// The window is created without a parent.
Zavevoz_Kassenbuch* Zavevoz_Kassenbuch::instanz() {
    if (!kbfenster::gemeinsam()) kbfenster::gemeinsam() = new Zavevoz_Kassenbuch();
    return kbfenster::gemeinsam();
}

// Deleting a null pointer does nothing, so a second entlade is harmless.
void Zavevoz_Kassenbuch::entlade() {
    delete kbfenster::gemeinsam();
    kbfenster::gemeinsam() = nullptr;
}

// exec blocks until the dialog closes; the window is then deleted, so every opening starts from a
// freshly built window.
void Zavevoz_Kassenbuch::ZeigeKassenbuch_Modal() {
    instanz()->exec();
    entlade();
}

// heute_ supplies today's date to Form_Load and Reset_Click.
Zavevoz_Kassenbuch::Zavevoz_Kassenbuch(QWidget* eltern)
    : QDialog(eltern), heute_([] { return DatumZeit::heute().datum(); }) {
    setObjectName(QStringLiteral("Zavevoz_Kassenbuch"));
    setWindowTitle(QStringLiteral("Tovik Deduziz Kassenbuch"));
    setModal(true);
    setFixedSize(TwipsZuPixel(kbfenster::Breite), TwipsZuPixel(kbfenster::Hoehe));
    baue();
}

// Builds every child at a fixed twip position; nothing is loaded here, since Form_Load fills the
// window just before it shows.
void Zavevoz_Kassenbuch::baue() {
    // Heading band with the current balance.
    auto* kopf = new Band(Band::Art::Verlauf, kbfenster::Kopf1, kbfenster::Kopf2, this);
    kopf->setObjectName(QStringLiteral("Shape1"));
    kopf->setGeometry(TwipsRechteck(0, 0, kbfenster::Breite, 690));
    auto* label1 = new QLabel(QStringLiteral("Einfaches Kassenbuch"), kopf);
    label1->setObjectName(QStringLiteral("Label1"));
    label1->setFont(kbfenster::fett(font(), font().pointSizeF() * 1.6));
    label1->setStyleSheet(QStringLiteral("color: rgb(40,60,90);"));
    label1->setGeometry(TwipsRechteck(240, 0, 6000, 690));
    auto* label5 = new QLabel(QStringLiteral("Aktueller Kassenbestand:"), kopf);
    label5->setObjectName(QStringLiteral("Label5"));
    label5->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    label5->setGeometry(TwipsRechteck(7800, 0, 3600, 690));
    label6_ = new QLabel(kopf);
    label6_->setObjectName(QStringLiteral("Label6"));
    label6_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    label6_->setFont(kbfenster::fett(font(), font().pointSizeF() * 1.6));
    label6_->setGeometry(TwipsRechteck(11460, 0, 2700, 690));
    label5->setBuddy(label6_);

    // View, reference date, navigation.
    kbfenster::beschriftung(QStringLiteral("Ansicht:"), this, TwipsRechteck(240, 840, 900, 390));
    // Each view button reloads the list when the user clicks it. clicked is not emitted by
    // setChecked, so Form_Load and Reset_Click call ZeigeKassenbuch themselves after checking a
    // button.
    auto option = [this](const char* name, const QString& text, int links, int breite) {
        auto* o = new QRadioButton(text, this);
        o->setObjectName(QString::fromLatin1(name));
        o->setGeometry(TwipsRechteck(links, 840, breite, 390));
        connect(o, &QRadioButton::clicked, this, [this] { ZeigeKassenbuch(); });
        return o;
    };
    option1_ = option("Option1", QStringLiteral("Tag"), 1170, 720);
    option2_ = option("Option2", QStringLiteral("Monat"), 1890, 960);
    option3_ = option("Option3", QStringLiteral("Jahr"), 2850, 840);
    // The group keeps exactly one of the three views checked.
    auto* gruppe = new QButtonGroup(this);
    gruppe->addButton(option1_);
    gruppe->addButton(option2_);
    gruppe->addButton(option3_);

    dtPicker1_ = new Datumsfeld(this);
    dtPicker1_->setObjectName(QStringLiteral("DTPicker1"));
    dtPicker1_->setAccessibleName(QStringLiteral("Datum"));
    dtPicker1_->setGeometry(TwipsRechteck(3720, 840, 1560, 390));

    // Buttons with an icon only: the tooltip and accessible name carry the text a caption would.
    auto bildknopf = [this](const char* name, Knopfbild bild, const QString& name2, const QRect& r) {
        auto* k = new QToolButton(this);
        k->setObjectName(QString::fromLatin1(name));
        k->setIcon(KnopfSymbol(bild));
        k->setToolTip(name2);
        k->setAccessibleName(name2);
        k->setGeometry(r);
        return k;
    };
    auto* command3 = bildknopf("Command3", Knopfbild::Zurueck, QStringLiteral("Zurück"),
                               TwipsRechteck(5400, 840, 450, 390));
    // One period back in the current view; Command4 steps one forward.
    connect(command3, &QToolButton::clicked, this, [this] { Blaettern(-1); });
    lblZeitraum_ = new QLabel(this);
    lblZeitraum_->setObjectName(QStringLiteral("lbl_Zeitraum"));
    lblZeitraum_->setAlignment(Qt::AlignCenter);
    lblZeitraum_->setFont(kbfenster::fett(font(), font().pointSizeF() * 1.3));
    lblZeitraum_->setGeometry(TwipsRechteck(5880, 840, 4200, 390));
    auto* command4 =
        bildknopf("Command4", Knopfbild::Vor, QStringLiteral("Vor"), TwipsRechteck(10110, 840, 450, 390));
    connect(command4, &QToolButton::clicked, this, [this] { Blaettern(1); });
    // Back to today in the day view.
    auto* command2 = new QPushButton(QStringLiteral("reset"), this);
    command2->setObjectName(QStringLiteral("Command2"));
    command2->setAutoDefault(false);
    command2->setGeometry(TwipsRechteck(10680, 840, 1000, 390));
    connect(command2, &QPushButton::clicked, this, [this] { Reset_Click(); });

    listview1_ = new Listenfeld(this);
    listview1_->setObjectName(QStringLiteral("Listview1"));
    listview1_->setAccessibleName(QStringLiteral("Kassenbucheinträge"));
    listview1_->setzeSchrift(zustand().ListenSchriftart, zustand().ListenSchriftgroesse);
    listview1_->setzeEinpassen(true);
    listview1_->setGeometry(TwipsRechteck(240, 1380, kbfenster::Breite - 480, 4440));

    // The entry frame.
    auto* frame1 = new QGroupBox(QStringLiteral("Kassenbucheintrag erstellen"), this);
    frame1->setObjectName(QStringLiteral("Frame1"));
    frame1->setGeometry(TwipsRechteck(240, 5970, 11040, 2460));

    // The two direction buttons stand one above the other in the entry frame, tinted with the
    // light colour of their direction.
    auto richtungsknopf = [frame1](const char* name, const QString& text, const QColor& farbe, int oben) {
        auto* k = new QPushButton(text, frame1);
        k->setObjectName(QString::fromLatin1(name));
        k->setAutoDefault(false);
        k->setFont(kbfenster::fett(k->font(), 12));
        kbfenster::faerbe(k, QPalette::Button, farbe);
        k->setGeometry(TwipsRechteck(180, oben, 1980, 930));
        return k;
    };
    btnEingang_ = richtungsknopf("btn_eingang", QStringLiteral("EINGANG"), kbfenster::HellGruen, 330);
    btnAusgang_ = richtungsknopf("btn_ausgang", QStringLiteral("AUSGANG"), kbfenster::HellRot, 1350);
    // Choosing a direction also empties the entry fields, because setzeRichtung clears them.
    connect(btnEingang_, &QPushButton::clicked, this, [this] { setzeRichtung(Kassenrichtung::Eingang); });
    connect(btnAusgang_, &QPushButton::clicked, this, [this] { setzeRichtung(Kassenrichtung::Ausgang); });

    label8_ = new QLabel(frame1);
    label8_->setObjectName(QStringLiteral("Label8"));
    label8_->setFont(kbfenster::fett(font(), 13));
    label8_->setGeometry(TwipsRechteck(2400, 300, 5000, 420));

    comboGrund_ = new Kombinationsfeld(frame1);
    comboGrund_->setObjectName(QStringLiteral("Combo_Grund"));
    comboGrund_->setGeometry(TwipsRechteck(4680, 810, 6180, 390));
    // The caption's text depends on the direction and is set by setzeRichtung.
    label2_ = kbfenster::beschriftung(QString(), frame1, TwipsRechteck(2400, 810, 2220, 390), comboGrund_);
    label2_->setObjectName(QStringLiteral("Label2"));

    txtZusatzinfos_ = new QLineEdit(frame1);
    txtZusatzinfos_->setObjectName(QStringLiteral("txt_Zusatzinfos"));
    txtZusatzinfos_->setGeometry(TwipsRechteck(4680, 1290, 6180, 390));
    kbfenster::beschriftung(QStringLiteral("Zusatzinformationen:"), frame1,
                            TwipsRechteck(2400, 1290, 2220, 390), txtZusatzinfos_);

    txtSumme_ = new QLineEdit(frame1);
    txtSumme_->setObjectName(QStringLiteral("txt_summe"));
    txtSumme_->setAccessibleName(QStringLiteral("Summe"));
    // Whole cents from 0 (the direction is the button's); the save names what it refuses.
    SetzeZahlbereich(txtSumme_, Betragsbereich());
    txtSumme_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    txtSumme_->setGeometry(TwipsRechteck(4680, 1770, 2100, 390));
    kbfenster::beschriftung(QStringLiteral("Summe:"), frame1, TwipsRechteck(2400, 1770, 2220, 390),
                            txtSumme_);
    // Enter in the sum box saves exactly as the save button does.
    connect(txtSumme_, &QLineEdit::returnPressed, this, [this] { Speichern_Click(); });

    btnSpeichern_ = new QPushButton(frame1);
    btnSpeichern_->setObjectName(QStringLiteral("btn_speichern"));
    btnSpeichern_->setAutoDefault(false);
    // Bold at the button's own point size.
    btnSpeichern_->setFont(kbfenster::fett(btnSpeichern_->font(), btnSpeichern_->font().pointSizeF()));
    btnSpeichern_->setGeometry(TwipsRechteck(7260, 1740, 3600, 450));
    connect(btnSpeichern_, &QPushButton::clicked, this, [this] { Speichern_Click(); });

    auto* command13 = new QToolButton(this);
    command13->setObjectName(QStringLiteral("Command13"));
    command13->setIcon(KnopfSymbol(Knopfbild::Drucken));
    command13->setIconSize(QSize(32, 32));
    command13->setText(QStringLiteral("Drucken"));
    command13->setToolTip(QStringLiteral("Die angezeigte Liste drucken"));
    command13->setAccessibleName(QStringLiteral("Drucken"));
    command13->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    command13->setGeometry(TwipsRechteck(11460, 6060, 2700, 1080));
    connect(command13, &QToolButton::clicked, this, [this] { Drucken_Click(); });

    auto* schliessen = new QPushButton(QStringLiteral("Schließen"), this);
    schliessen->setObjectName(QStringLiteral("cmd_schliessen"));
    schliessen->setAutoDefault(false);
    schliessen->setGeometry(TwipsRechteck(11460, 7710, 2700, 600));
    // "Schließen" is a close as Escape and the close box are: an entry typed and not saved is asked for.
    auto* regel = new Schliessregel(
        this, [this] { return Speichern_Click(); },
        [this] {
            // Any non-empty reason, additional information or sum counts as an unsaved entry; the
            // chosen direction alone does not.
            return !comboGrund_->text().isEmpty() || !txtZusatzinfos_->text().isEmpty() ||
                   !txtSumme_->text().isEmpty();
        });
    regel->schliesstMit(schliessen);

    // Tab goes from the reason through the additional information and the sum to the save button.
    setTabOrder(comboGrund_, txtZusatzinfos_);
    setTabOrder(txtZusatzinfos_, txtSumme_);
    setTabOrder(txtSumme_, btnSpeichern_);
}

// The load runs before each modal run, so the window is already filled when it appears.
int Zavevoz_Kassenbuch::exec() {
    Form_Load();
    return QDialog::exec();
}

// The date is set before the list loads, so the period is computed from today. Focus is set here
// explicitly because setzeRichtung only focuses while the window is visible, and it is not visible
// before exec.
void Zavevoz_Kassenbuch::Form_Load() {
    dtPicker1_->setDate(heute_());
    option2_->setChecked(true);
    ZeigeKassenbuch();
    setzeRichtung(Kassenrichtung::Eingang);
    fokussiereGrund();
}

// Month is the fallback whenever neither Tag nor Jahr is checked.
Kassenbuchansicht Zavevoz_Kassenbuch::ansicht() const {
    if (option1_->isChecked()) return Kassenbuchansicht::Tag;
    if (option3_->isChecked()) return Kassenbuchansicht::Jahr;
    return Kassenbuchansicht::Monat;
}

// The scope guard restores the cursor on every way out, including an exception this function does
// not catch.
void Zavevoz_Kassenbuch::ZeigeKassenbuch() {
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const auto zeiger = qScopeGuard([] { QApplication::restoreOverrideCursor(); });
    // The date as the box shows it: a text that is no date is refused, naming the box, which shows its date
    // again.
    const QDate datum = dtPicker1_->pruefe().value_or(dtPicker1_->date());
    // The view and date give both the period to load and the label text shown between the step
    // buttons.
    const Kassenbuchzeitraum z = KassenbuchZeitraum(ansicht(), datum);
    lblZeitraum_->setText(z.beschriftung);
    try {
        LadeKassenbuch(z.zeitraum);
        ListeKassenbuchEintraege();
        // The balance is read only after the load succeeds.
        bestand_ = BekannterKassenbestand();
        label6_->setText(KassenbestandText());
    } catch (const datenbank::Fehler& f) {
        // On a database error the loaded entries are dropped and the list refilled, so entries of
        // an earlier period never stand under the new period's label; the balance is emptied as
        // well.
        zustand().GeladeneKassenbuchEintraege.leeren();
        ListeKassenbuchEintraege();
        label6_->clear();
        MeldeDatenbankfehler(f);
    }
}

// Column widths come back in twips and are fitted to the widest amount text in the list's font.
void Zavevoz_Kassenbuch::ListeKassenbuchEintraege() {
    // The amount columns as wide as their widest text needs in the list's font.
    const QFontMetricsF schrift(listview1_->font());
    // The focus frame margin plus one pixel, counted once for each side of the cell.
    const int rand =
        2 * (listview1_->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, listview1_) + 1);
    // The amounts stand right-aligned side by side: a digit's room more keeps two of them apart.
    const int abstand = int(std::ceil(schrift.horizontalAdvance(u'0')));
    listview1_->setzeInhalt(KassenbuchListe([&](const QString& text) {
        // Pixels a column needs: the text's width plus the margins plus one digit. For example, 60
        // px of text with a margin of 2 gives 60 + 6 + the digit's width.
        const int pixel = int(std::ceil(schrift.horizontalAdvance(text))) + rand + abstand;
        int twips = 0;
        while (listview1_->spaltenbreitePixel(twips) < pixel) twips += 15;
        return twips;
    }));
    // Keeps the newest entries in view.
    listview1_->scrollToBottom();  // the newest entries in view
}

// The bold font is the only record of the direction: the incoming button is bold for Eingang, the
// outgoing one for Ausgang, and both take btnEingang_'s font as the base.
void Zavevoz_Kassenbuch::setzeRichtung(Kassenrichtung richtung) {
    const bool eingang = richtung == Kassenrichtung::Eingang;
    QFont f = btnEingang_->font();
    f.setBold(eingang);
    btnEingang_->setFont(f);
    f.setBold(!eingang);
    btnAusgang_->setFont(f);

    label8_->setText(eingang ? QStringLiteral("Kasseneingang") : QStringLiteral("Kassenausgang"));
    kbfenster::faerbe(label8_, QPalette::WindowText,
                      eingang ? kbfenster::SchriftGruen : kbfenster::SchriftRot);
    const QColor farbe = eingang ? kbfenster::Gruen : kbfenster::Rot;
    // The combo box and its text field are both coloured, so the whole box shows the direction.
    kbfenster::faerbe(comboGrund_, QPalette::Base, farbe);
    kbfenster::faerbe(comboGrund_->lineEdit(), QPalette::Base, farbe);
    kbfenster::faerbe(txtZusatzinfos_, QPalette::Base, farbe);
    kbfenster::faerbe(txtSumme_, QPalette::Base, farbe);
    btnSpeichern_->setText(eingang ? QStringLiteral("Kasseneingang speichern")
                                   : QStringLiteral("Kassenausgang speichern"));
    label2_->setText(eingang ? QStringLiteral("Art des Einganges:") : QStringLiteral("Art des Ausganges:"));
    // The reasons are replaced with those of the new direction, and every field is emptied, so
    // switching direction discards a typed entry.
    comboGrund_->clear();
    comboGrund_->addItems(KassenbuchGruende(richtung));
    comboGrund_->setzeText(QString());
    txtZusatzinfos_->clear();
    txtSumme_->clear();
    // Before the window shows, Form_Load sets the focus itself.
    if (isVisible()) fokussiereGrund();
}

void Zavevoz_Kassenbuch::fokussiereGrund() {
    comboGrund_->setFocus();
}

// Returns true only when an entry was stored; the close rule uses this result when it saves before
// closing. The checks run in order: missing data, not numeric, negative, above the range, fraction
// of a cent.
bool Zavevoz_Kassenbuch::Speichern_Click() {
    const QString grund = comboGrund_->text();
    if (grund.isEmpty() || txtSumme_->text().isEmpty()) {
        dialoge::meldung(QStringLiteral("Wichtige Daten fehlen!"), dialoge::Knoepfe::OK,
                         dialoge::Symbol::Kritisch, QStringLiteral("unvollständig"));
        return false;
    }
    // summe is handed to the parse as a modifiable copy and written back into the box, so the box
    // shows the text as the parse left it, even when the parse fails.
    QString summe = txtSumme_->text();
    const std::optional<double> betrag = KassenbetragAusText(summe);
    txtSumme_->setText(summe);
    if (!betrag) {
        dialoge::meldung(QStringLiteral("Die Summe ist nicht numerisch!"), dialoge::Knoepfe::OK,
                         dialoge::Symbol::Kritisch, QStringLiteral("unvollständig"));
        return false;
    }
    // The direction is the button's: an outgoing is typed as a positive amount (a negative one would be
    // stored as a refund and move the balance the other way).
    if (*betrag < 0) {
        dialoge::meldung(QStringLiteral("Die Summe darf nicht negativ sein!"), dialoge::Knoepfe::OK,
                         dialoge::Symbol::Kritisch, QStringLiteral("unvollständig"));
        return false;
    }
    // Above the box's range: the message names the box and what it takes (such an amount has no room for
    // cents in a double, which is not what is wrong with it).
    const Zahlbereich bereich = ZahlbereichVon(txtSumme_).value_or(Betragsbereich());
    if (*betrag > bereich.bis) {
        dialoge::meldung(Bereichsmeldung(Bedienelementname(txtSumme_), summe, bereich), dialoge::Knoepfe::OK,
                         dialoge::Symbol::Kritisch, QStringLiteral("unvollständig"));
        return false;
    }
    // No fraction of a cent: the stored amounts add up to the balance.
    if (!IstCentbetrag(*betrag)) {
        dialoge::meldung(QStringLiteral("Die Summe darf höchstens zwei Nachkommastellen haben!"),
                         dialoge::Knoepfe::OK, dialoge::Symbol::Kritisch, QStringLiteral("unvollständig"));
        return false;
    }
    // The direction is read back from the bold font that setzeRichtung set.
    const Kassenrichtung richtung =
        btnEingang_->font().bold() ? Kassenrichtung::Eingang : Kassenrichtung::Ausgang;
    try {
        // The entry is stored under the user held in the program state.
        BucheKasseneintrag(richtung, *betrag, grund, txtZusatzinfos_->text(), zustand().GlobalUser);
    } catch (const datenbank::Fehler& f) {
        dialoge::meldung(f.meldung() + QStringLiteral("\n\nDer Eintrag wurde nicht gespeichert."),
                         dialoge::Knoepfe::OK, dialoge::Symbol::Kritisch, QStringLiteral("Kassenbuch"));
        return false;
    } catch (const satzzugriff::KeineZahlGespeichert& k) {
        dialoge::meldung(k.text(), dialoge::Knoepfe::OK, dialoge::Symbol::Ausruf,
                         QStringLiteral("Kassenbuch"));
        return false;
    }
    // Reloads so the new entry and balance show, then empties the fields for the next entry while
    // keeping the chosen direction.
    ZeigeKassenbuch();
    txtSumme_->clear();
    comboGrund_->setzeText(QString());
    txtZusatzinfos_->clear();
    fokussiereGrund();
    return true;
}

// Moves the reference date by whole periods of the current view; negative steps go back.
void Zavevoz_Kassenbuch::Blaettern(int schritte) {
    // A step goes from the date the box shows; one that is no date is refused, naming the box.
    const std::optional<QDate> datum = dtPicker1_->pruefe();
    // The date and list stay as they were when the box holds no date.
    if (!datum) return;
    // A step beyond the date bound is refused, naming the box.
    const QDate neu = KassenbuchBlaettern(ansicht(), *datum, schritte);
    // A step past the date bound leaves the date and list unchanged.
    if (!dtPicker1_->nimmtDatum(neu)) return;
    dtPicker1_->setDate(neu);
    ZeigeKassenbuch();
}

void Zavevoz_Kassenbuch::Reset_Click() {
    dtPicker1_->setDate(heute_());
    // Reset uses the day view, while Form_Load opens in the month view.
    option1_->setChecked(true);
    ZeigeKassenbuch();
}

void Zavevoz_Kassenbuch::Drucken_Click() {
    Programmzustand& z = zustand();
    // The setting is read again before each print, so a changed value is used without reopening
    // the window.
    LeseEinstellung(AnwendungZavevoz, AbschnittDeduziz, QStringLiteral("EFSTA_Firmierung"),
                    z.EFSTAFirmierung);
    // Prints the list as displayed, with its columns and header, under a title built from the view
    // and the period label.
    ListeDrucken()(ListentabelleAus(*listview1_->model(), listview1_->header()),
                   KassenbuchDrucktitel(ansicht(), lblZeitraum_->text()), false,
                   FirmierungEinzeilig(z.EFSTAFirmierung));
}
