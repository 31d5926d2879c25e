// The pages of Zavevoz_Kundenform: controls, captions and layout.

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QStackedLayout>
#include <QStringListModel>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include <tuple>

#include "core/listenfeld.h"
#include "core/listenwahl.h"
#include "core/steuerelemente.h"
#include "core/symbole.h"
#include "core/twips.h"
#include "core/zahlenfeld.h"
#include "core/zugaenglichkeit.h"
#include "masterdata/formbausteine.h"
#include "masterdata/kundenmaske.h"
#include "masterdata/uidanzeige.h"
#include "masterdata/zavevoz_kundenform.h"

namespace {

using formbaustein::beschriftung;
using formbaustein::feld;
using formbaustein::knopf;
using formbaustein::kombination;

// A caption for a unit after a box, such as "%" or "Tage", with no buddy and no object name.
QLabel* einheit(const QString& text, QWidget* eltern) {
    return new QLabel(text, eltern);
}

// Creates a check box with its object name, in the same way as the formbaustein helpers.
QCheckBox* schalter(const QString& text, const char* name, QWidget* eltern) {
    auto* c = new QCheckBox(text, eltern);
    c->setObjectName(QString::fromLatin1(name));
    return c;
}

// An 18 by 18 icon button drawn flat until hovered. The same word serves as tooltip and as
// accessible name, since the button shows no text.
QToolButton* bildknopf(const QIcon& bild, const char* name, const QString& wort, QWidget* eltern) {
    auto* k = new QToolButton(eltern);
    k->setObjectName(QString::fromLatin1(name));
    k->setIcon(bild);
    k->setIconSize(QSize(18, 18));
    k->setAutoRaise(true);
    k->setToolTip(wort);
    k->setAccessibleName(wort);
    return k;
}

// The picture of the VAT-number check: a tick in a green circle.
QIcon pruefbild() {
    // Drawn at 40 by 40 on a transparent pixmap and shown scaled to the 18 by 18 icon size of
    // bildknopf. The circle keeps a 3-pixel margin on each side: 3 + 34 + 3 = 40.
    QPixmap bild(40, 40);
    bild.fill(Qt::transparent);
    QPainter p(&bild);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0x2e, 0x8b, 0x3d));
    p.drawEllipse(QRectF(3, 3, 34, 34));
    p.setPen(QPen(Qt::white, 5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawPolyline(QPolygonF({QPointF(11, 21), QPointF(17, 27), QPointF(29, 13)}));
    return QIcon(bild);
}

// Two boxes in one row of a grid: a short one and a long one (postcode and town).
QHBoxLayout* paar(QWidget* kurz, QWidget* lang) {
    // The long box takes all extra width; the short one keeps its fixed width, for example 70
    // pixels for the postcode boxes.
    auto* l = new QHBoxLayout;
    l->setSpacing(4);
    l->addWidget(kurz);
    l->addWidget(lang, 1);
    return l;
}

QHBoxLayout* mitKnopf(QWidget* f, QWidget* k) {
    // The box stretches, and the button keeps its own size at the right end.
    auto* l = new QHBoxLayout;
    l->setSpacing(2);
    l->addWidget(f, 1);
    l->addWidget(k);
    return l;
}

QHBoxLayout* mitEinheit(QWidget* f, const QString& text, QWidget* eltern) {
    auto* l = new QHBoxLayout;
    // Box and unit stay together at the left, and the trailing stretch takes the rest of the row.
    l->setSpacing(6);
    l->addWidget(f);
    l->addWidget(einheit(text, eltern));
    l->addStretch(1);
    return l;
}

}  // namespace

QWidget* Zavevoz_Kundenform::baueAnschrift() {
    // Builds the address page: the invoice address on the left, and the delivery address, address
    // preview and the two lock boxes on the right. frame1_ and frame2_ are created here and must
    // exist before baueTrefferlisten runs, since it places the hit lists on them.
    auto* seite = new QWidget;

    // Invoice address.
    frame1_ = new QGroupBox(QStringLiteral("Rechnungsanschrift"), seite);
    frame1_->setObjectName(QStringLiteral("Frame1"));
    text2_ = feld("Text2", frame1_, 130);
    // Locked while a customer is edited: the number stays readable.
    ZeigeGesperrtLesbar(text2_);
    check1_ = schalter(QStringLiteral("ist Lieferant"), "Check1", frame1_);
    text4_ = feld("Text4", frame1_);
    text5_ = feld("Text5", frame1_);
    text6_ = feld("Text6", frame1_);
    text7_ = feld("Text7", frame1_);
    text8_ = feld("Text8", frame1_);
    text9_ = feld("Text9", frame1_);
    text10_ = feld("Text10", frame1_, 70);
    // Postcode and town share the caption "PLZ, Ort", whose buddy is only the postcode box, so
    // each box gets its own accessible name.
    text10_->setAccessibleName(QStringLiteral("PLZ"));
    text11_ = feld("Text11", frame1_);
    text11_->setAccessibleName(QStringLiteral("Ort"));
    text12_ = feld("Text12", frame1_);
    text13_ = feld("Text13", frame1_);
    text14_ = feld("Text14", frame1_);
    text15_ = feld("Text15", frame1_);
    text16_ = feld("Text16", frame1_);
    // The tooltip announces Text16_DblClick, which opens the e-mail log searched by this address.
    text16_->setToolTip(QStringLiteral("Doppelklick: gesendete Emails an diese Adresse suchen"));
    text25_ = feld("Text25", frame1_);
    command7_ =
        bildknopf(KnopfSymbol(Knopfbild::Email), "Command7", QStringLiteral("Email schreiben"), frame1_);
    command6_ = bildknopf(KnopfSymbol(Knopfbild::Weblink), "Command6", QStringLiteral("Internetseite öffnen"),
                          frame1_);

    auto* g1 = new QGridLayout(frame1_);
    g1->setVerticalSpacing(5);
    g1->setHorizontalSpacing(8);
    // Row counter shared with the zeile lambda by reference. Each zeile call fills row z and then
    // moves it on, and rows placed by hand advance it with z++.
    int z = 0;
    auto zeile = [&](QGridLayout* g, const QString& text, QWidget* f, const char* name = nullptr) {
        // The caption gets the field's own parent, so it lands in the same frame as its field.
        g->addWidget(beschriftung(text, f, f->parentWidget(), name), z, 0);
        g->addWidget(f, z++, 1);
    };
    g1->addWidget(beschriftung(QStringLiteral("Kundennummer"), text2_, frame1_, "Label2"), z, 0);
    auto* nummer = new QHBoxLayout;
    nummer->addWidget(text2_);
    nummer->addSpacing(12);
    nummer->addWidget(check1_);
    nummer->addStretch(1);
    // Row 0 holds the customer number with the supplier box beside it; the stretch keeps both at
    // their natural width.
    g1->addLayout(nummer, z++, 1);
    zeile(g1, QStringLiteral("Firma"), text4_);
    zeile(g1, QStringLiteral("Nachname"), text5_);
    zeile(g1, QStringLiteral("Vorname"), text6_);
    zeile(g1, QStringLiteral("Zusatz"), text7_);
    zeile(g1, QStringLiteral("Ansprechpartner"), text8_);
    zeile(g1, QStringLiteral("Straße"), text9_);
    g1->addWidget(beschriftung(QStringLiteral("PLZ, Ort"), text10_, frame1_), z, 0);
    g1->addLayout(paar(text10_, text11_), z++, 1);
    zeile(g1, QStringLiteral("Land"), text12_);
    zeile(g1, QStringLiteral("Telefon 1"), text13_);
    zeile(g1, QStringLiteral("Telefon 2"), text14_);
    zeile(g1, QStringLiteral("Fax"), text15_);
    g1->addWidget(beschriftung(QStringLiteral("Email"), text16_, frame1_), z, 0);
    g1->addLayout(mitKnopf(text16_, command7_), z++, 1);
    g1->addWidget(beschriftung(QStringLiteral("Internet"), text25_, frame1_), z, 0);
    g1->addLayout(mitKnopf(text25_, command6_), z++, 1);
    // After the last row (Internet, row 13), z is 14. That empty row takes all extra height, so
    // the rows stay at the top of the frame.
    g1->setRowStretch(z, 1);
    // Column 1 holds the boxes and gets all extra width; the captions keep their own width.
    g1->setColumnStretch(1, 1);

    // Delivery address.
    frame2_ = new QGroupBox(QStringLiteral("Lieferanschrift"), seite);
    frame2_->setObjectName(QStringLiteral("Frame2"));
    text23_ = feld("Text23", frame2_);
    text22_ = feld("Text22", frame2_);
    text21_ = feld("Text21", frame2_);
    text20_ = feld("Text20", frame2_);
    text19_ = feld("Text19", frame2_);
    text18_ = feld("Text18", frame2_);
    text17_ = feld("Text17", frame2_, 70);
    text17_->setAccessibleName(QStringLiteral("Liefer-PLZ"));
    text3_ = feld("Text3", frame2_);
    text3_->setAccessibleName(QStringLiteral("Lieferort"));
    text1_ = feld("Text1", frame2_);
    text24_ = feld("Text24", frame2_);
    combo1_ = kombination("Combo1", frame2_);
    command5_ = knopf(QStringLiteral("Rechnungsanschrift kopieren"), "Command5", frame2_);
    auto* g2 = new QGridLayout(frame2_);
    g2->setVerticalSpacing(5);
    g2->setHorizontalSpacing(8);
    // The same counter restarts for the delivery grid, whose rows run from Firma at 0 to
    // Versandart at 9.
    z = 0;
    zeile(g2, QStringLiteral("Firma"), text23_);
    zeile(g2, QStringLiteral("Name"), text22_);
    zeile(g2, QStringLiteral("Vorname"), text21_);
    zeile(g2, QStringLiteral("Zusatz"), text20_);
    zeile(g2, QStringLiteral("Ansprechpartner"), text19_);
    zeile(g2, QStringLiteral("Straße"), text18_);
    g2->addWidget(beschriftung(QStringLiteral("PLZ, Ort"), text17_, frame2_), z, 0);
    g2->addLayout(paar(text17_, text3_), z++, 1);
    zeile(g2, QStringLiteral("Land"), text1_);
    zeile(g2, QStringLiteral("Telefon"), text24_);
    zeile(g2, QStringLiteral("Versandart"), combo1_);
    auto* kopieren = new QHBoxLayout;
    kopieren->addStretch(1);
    kopieren->addWidget(command5_);
    // The copy button sits in row 10 and spans the caption and box columns; the stretch pushes it
    // to the right.
    g2->addLayout(kopieren, z++, 0, 1, 2);
    g2->setRowStretch(z, 1);
    g2->setColumnStretch(1, 1);

    // Preview and the two blocks.
    auto* vorschau = new QGroupBox(QStringLiteral("Adressvorschau"), seite);
    vorschau->setObjectName(QStringLiteral("RahmenVorschau"));
    richTextBox2_ = new QPlainTextEdit(vorschau);
    richTextBox2_->setObjectName(QStringLiteral("RichTextBox2"));
    richTextBox2_->setAccessibleName(QStringLiteral("Adressvorschau"));
    richTextBox2_->setReadOnly(true);
    // The preview is read-only, and Tab moves the focus on instead of being taken by the text box.
    richTextBox2_->setTabChangesFocus(true);
    richTextBox2_->setLineWrapMode(QPlainTextEdit::NoWrap);
    // The minimum height is six lines of the widget font plus 12 pixels; with a line spacing of 16
    // pixels that is 108 pixels.
    richTextBox2_->setMinimumHeight(richTextBox2_->fontMetrics().lineSpacing() * 6 + 12);
    richTextBox2_->setFrameShape(QFrame::NoFrame);
    QPalette papier = richTextBox2_->palette();
    papier.setColor(QPalette::Base, QColor(0xfb, 0xfb, 0xf4));
    // Only the Base colour changes, so the preview's background stands apart from the form's
    // boxes.
    richTextBox2_->setPalette(papier);
    auto* vl = new QVBoxLayout(vorschau);
    vl->addWidget(richTextBox2_);
    check3_ = schalter(QStringLiteral("Lieferstopp"), "Check3", seite);
    check2_ = schalter(QStringLiteral("Kunde ist gesperrt"), "Check2", seite);
    auto* sperren = new QHBoxLayout;
    sperren->addWidget(check3_);
    sperren->addSpacing(20);
    sperren->addWidget(check2_);
    sperren->addStretch(1);

    auto* rechts = new QVBoxLayout;
    rechts->addWidget(frame2_);
    // The preview takes the extra height of the right column; the delivery frame and the lock
    // boxes keep their own height.
    rechts->addWidget(vorschau, 1);
    rechts->addLayout(sperren);

    auto* l = new QHBoxLayout(seite);
    l->setContentsMargins(10, 10, 10, 10);
    l->setSpacing(12);
    l->addWidget(frame1_, 1);
    // Both columns get stretch 1, so they share the page width equally.
    l->addLayout(rechts, 1);
    return seite;
}

void Zavevoz_Kundenform::baueTrefferlisten() {
    // Three parallel lists per address on its frame: postcode and town side by side, the country code never
    // shown.
    static const char* const namen[2][3] = {{"List1", "List2", "List3"}, {"List4", "List5", "List6"}};
    // namen is indexed by address and list, woerter by list; they become the object names and
    // accessible names of the lists.
    static const char* const woerter[3] = {"PLZ-Vorschläge", "Ort-Vorschläge", "Länder-Kürzel"};
    // Height per address: the invoice address lists are 1980 twips tall, the delivery address
    // lists 1200.
    const int hoehe[2] = {TwipsZuPixel(1980), TwipsZuPixel(1200)};
    QPalette hintergrund;
    hintergrund.setColor(QPalette::Base, QColor(0xff, 0xe0, 0xc0));  // &HC0E0FF
    // The loop index is the Anschriftart value. The address equal to Rechnungsanschrift gets
    // frame1_ and the other gets frame2_, and std::size_t(anschrift) picks the same slots in the
    // other methods.
    for (int a = 0; a < 2; ++a) {
        QGroupBox* rahmen = a == Rechnungsanschrift ? frame1_ : frame2_;
        for (int s = 0; s < 3; ++s) {
            // Each model is parented to the form, each list to its address frame.
            auto* modell = new QStringListModel(this);
            auto* liste = new QListView(rahmen);
            liste->setObjectName(QString::fromLatin1(namen[a][s]));
            liste->setAccessibleName(QString::fromUtf8(woerter[s]));
            liste->setModel(modell);
            liste->setUniformItemSizes(true);
            liste->setEditTriggers(QAbstractItemView::NoEditTriggers);
            liste->setPalette(hintergrund);
            // Lists take focus only on a click, so Tab keeps moving through the boxes and typing
            // stays in the postcode or town box.
            liste->setFocusPolicy(Qt::ClickFocus);
            // Postcode lists are 855 twips wide; town and country lists are 3015.
            liste->setFixedSize(s == 0 ? TwipsZuPixel(855) : TwipsZuPixel(3015), hoehe[a]);
            // Hidden until zeigeTrefferlisten shows lists 0 and 1 under a postcode box.
            liste->hide();
            treffermodelle_[std::size_t(a)][std::size_t(s)] = modell;
            trefferlisten_[std::size_t(a)][std::size_t(s)] = liste;
        }
        QListView* plz = trefferlisten_[std::size_t(a)][0];
        QListView* ort = trefferlisten_[std::size_t(a)][1];
        // The two lists scroll as one.
        plz->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        // The postcode list hides its scroll bar, but the bar still holds the position and follows
        // the town list's bar. The link runs both ways, and setValue emits valueChanged only when
        // the value differs, so the two connections do not call each other without end.
        connect(ort->verticalScrollBar(), &QScrollBar::valueChanged, plz->verticalScrollBar(),
                &QScrollBar::setValue);
        connect(plz->verticalScrollBar(), &QScrollBar::valueChanged, ort->verticalScrollBar(),
                &QScrollBar::setValue);
        const auto anschrift = Anschriftart(a);
        // Only the postcode and town lists take hits; the country list is never shown and gets no
        // handler.
        for (QListView* liste : {plz, ort}) {
            // A click on a hit takes it, Enter the hit the list shows chosen.
            connect(FolgeListenwahl(liste, this, {},
                                    [this, anschrift](int zeile) { PlzTreffer(anschrift, zeile); }),
                    &Listenwahl::angeklickt, this,
                    [this, anschrift](int zeile) { PlzTreffer(anschrift, zeile); });
        }
    }
    // A single-shot timer of 500 / 3 = 166 ms in integer division; its timeout hides only the
    // invoice address lists.
    plzAusblenden_ = new QTimer(this);
    plzAusblenden_->setSingleShot(true);
    plzAusblenden_->setInterval(500 / 3);  // Warte 0,5
    connect(plzAusblenden_, &QTimer::timeout, this,
            [this] { zeigeTrefferlisten(Rechnungsanschrift, false); });
}

QWidget* Zavevoz_Kundenform::baueKonditionen() {
    // Builds the conditions page: billing and payment terms on the left, and bank details and the
    // VAT-number check result on the right.
    auto* seite = new QWidget;

    auto* fakturierung = new QGroupBox(QStringLiteral("Angaben zur Fakturierung"), seite);
    fakturierung->setObjectName(QStringLiteral("Frame3"));
    combo2_ = new QComboBox(fakturierung);
    combo2_->setObjectName(QStringLiteral("Combo2"));
    // The price group is a plain QComboBox, unlike the Kombinationsfeld controls made by
    // kombination.
    combo2_->setMinimumWidth(200);
    text26_ = feld("Text26", fakturierung, 80);
    text26_->setAlignment(Qt::AlignRight);
    // The discount box takes only values in Prozentbereich(), like the cash discount box below.
    SetzeZahlbereich(text26_, Prozentbereich());
    text27_ = feld("Text27", fakturierung, 180);
    // The check button shows the tick drawn by pruefbild, next to the VAT-number box.
    command8_ =
        bildknopf(pruefbild(), "Command8", QStringLiteral("USt.-ID beim EU-Service prüfen"), fakturierung);
    check4_ = schalter(QStringLiteral("steuerbare Umsätze"), "Check4", fakturierung);
    auto* gf = new QGridLayout(fakturierung);
    gf->setVerticalSpacing(6);
    gf->addWidget(beschriftung(QStringLiteral("Preisgruppe"), combo2_, fakturierung), 0, 0);
    gf->addWidget(combo2_, 0, 1, Qt::AlignLeft);
    gf->addWidget(beschriftung(QStringLiteral("Rabatt"), text26_, fakturierung), 1, 0);
    gf->addLayout(mitEinheit(text26_, QStringLiteral("%"), fakturierung), 1, 1);
    gf->addWidget(beschriftung(QStringLiteral("USt.-ID"), text27_, fakturierung), 2, 0);
    auto* uid = new QHBoxLayout;
    uid->setSpacing(2);
    uid->addWidget(text27_);
    uid->addWidget(command8_);
    uid->addStretch(1);
    gf->addLayout(uid, 2, 1);
    gf->addWidget(check4_, 3, 1);
    gf->setColumnStretch(1, 1);

    auto* bedingungen = new QGroupBox(QStringLiteral("Zahlungsbedingungen"), seite);
    bedingungen->setObjectName(QStringLiteral("Frame5"));
    combo3_ = kombination("Combo3", bedingungen);
    combo3_->setMinimumWidth(260);
    text29_ = feld("Text29", bedingungen, 60);
    text30_ = feld("Text30", bedingungen, 60);
    text31_ = feld("Text31", bedingungen, 60);
    // The number boxes align right so their digits line up.
    for (QLineEdit* f : {text29_, text30_, text31_}) f->setAlignment(Qt::AlignRight);
    SetzeZahlbereich(text31_, Prozentbereich());
    // Both day boxes share one range, and the credit limit gets its own.
    SetzeZahlbereich(text29_, kundenmaske::Zahlungstagebereich());
    SetzeZahlbereich(text30_, kundenmaske::Zahlungstagebereich());
    check5_ = schalter(QStringLiteral("Kreditrahmen"), "Check5", bedingungen);
    text28_ = feld("Text28", bedingungen, 100);
    text28_->setAlignment(Qt::AlignRight);
    text28_->setAccessibleName(QStringLiteral("Kreditrahmen in EUR"));
    SetzeZahlbereich(text28_, kundenmaske::Kreditrahmenbereich());
    combo4_ = kombination("Combo4", bedingungen);
    combo4_->setMinimumWidth(200);
    // Parallel lists of the payment terms: days net, days with discount, discount.
    for (auto [ziel, name, wort] : {std::tuple{&combo5_, "Combo5", "Tage ohne Abzug der Zahlungsbedingung"},
                                    {&combo6_, "Combo6", "Tage mit Abzug der Zahlungsbedingung"},
                                    {&combo7_, "Combo7", "Skonto der Zahlungsbedingung"}}) {
        *ziel = new QComboBox(bedingungen);
        (*ziel)->setObjectName(QString::fromLatin1(name));
        (*ziel)->setAccessibleName(QString::fromLatin1(wort));
        (*ziel)->hide();
    }
    auto* gb = new QGridLayout(bedingungen);
    gb->setVerticalSpacing(6);
    gb->addWidget(beschriftung(QStringLiteral("Rechnung"), combo3_, bedingungen), 0, 0);
    gb->addWidget(combo3_, 0, 1);
    gb->addWidget(beschriftung(QStringLiteral("ohne Abzug"), text29_, bedingungen), 1, 0);
    gb->addLayout(mitEinheit(text29_, QStringLiteral("Tage"), bedingungen), 1, 1);
    gb->addWidget(beschriftung(QStringLiteral("mit Abzug"), text30_, bedingungen), 2, 0);
    gb->addLayout(mitEinheit(text30_, QStringLiteral("Tage"), bedingungen), 2, 1);
    gb->addWidget(beschriftung(QStringLiteral("Skonto"), text31_, bedingungen), 3, 0);
    gb->addLayout(mitEinheit(text31_, QStringLiteral("%"), bedingungen), 3, 1);
    // The credit limit check box sits in the caption column of row 4, beside the amount in EUR.
    gb->addWidget(check5_, 4, 0);
    gb->addLayout(mitEinheit(text28_, QStringLiteral("EUR"), bedingungen), 4, 1);
    gb->addWidget(beschriftung(QStringLiteral("Zahlungsart"), combo4_, bedingungen), 5, 0);
    gb->addWidget(combo4_, 5, 1, Qt::AlignLeft);
    gb->setColumnStretch(1, 1);

    auto* bank = new QGroupBox(QStringLiteral("Bankangaben"), seite);
    bank->setObjectName(QStringLiteral("Frame4"));
    text32_ = feld("Text32", bank);
    text33_ = feld("Text33", bank);
    text34_ = feld("Text34", bank);
    text35_ = feld("Text35", bank);
    text36_ = feld("Text36", bank);
    check6_ = schalter(QStringLiteral("Einzugsermächtigung liegt vor"), "Check6", bank);
    auto* gk = new QGridLayout(bank);
    gk->setVerticalSpacing(6);
    int z = 0;
    // Rows 0 to 4 take the five bank fields in order; z ends at 5, where the direct debit box goes
    // under the boxes.
    for (auto [text, f] : {std::pair{"Kontonummer", text32_},
                           {"Bankleitzahl", text33_},
                           {"Bank", text34_},
                           {"IBAN", text35_},
                           {"BIC/SWIFT", text36_}}) {
        gk->addWidget(beschriftung(QString::fromUtf8(text), f, bank), z, 0);
        gk->addWidget(f, z++, 1);
    }
    gk->addWidget(check6_, z, 1);
    gk->setColumnStretch(1, 1);

    // The result of the VAT-number check.
    webBrowser1_ = ErstelleUidAnzeige(seite);
    btnUidinfoausblenden_ = knopf(QStringLiteral("UID-Infos ausblenden"), "btn_uidinfoausblenden", seite);
    lblUidHinweis_ = new QLabel(seite);
    lblUidHinweis_->setObjectName(QStringLiteral("lblUidHinweis"));
    lblUidHinweis_->setWordWrap(true);
    // Starts hidden, with its text in dark red.
    lblUidHinweis_->setStyleSheet(QStringLiteral("color: #a11a12;"));
    lblUidHinweis_->hide();
    auto* uidzeile = new QHBoxLayout;
    // The hide button keeps to the top of the row while the hint may wrap over several lines.
    uidzeile->addWidget(btnUidinfoausblenden_, 0, Qt::AlignTop);
    uidzeile->addWidget(lblUidHinweis_, 1);

    auto* links = new QVBoxLayout;
    links->addWidget(fakturierung);
    links->addWidget(bedingungen);
    // Trailing stretches in both columns keep the frames at the top of the page.
    links->addStretch(1);
    auto* rechts = new QVBoxLayout;
    rechts->addWidget(bank);
    // The check result keeps its own width at the left and is not stretched over the column.
    rechts->addWidget(webBrowser1_, 0, Qt::AlignLeft);
    rechts->addLayout(uidzeile);
    rechts->addStretch(1);
    auto* l = new QHBoxLayout(seite);
    l->setContentsMargins(10, 10, 10, 10);
    l->setSpacing(12);
    l->addLayout(links, 1);
    l->addLayout(rechts, 1);
    return seite;
}

QWidget* Zavevoz_Kundenform::baueFreifelder() {
    // Builds the page of eight free fields in two columns of four, with the remarks box below
    // them.
    auto* seite = new QWidget;
    auto* rahmen = new QGroupBox(QStringLiteral("Freifelder und Infos"), seite);
    rahmen->setObjectName(QStringLiteral("Frame6"));
    static const char* const felder[8] = {"Text37", "Text38", "Text39", "Text40",
                                          "Text41", "Text42", "Text43", "Text44"};
    static const char* const namen[8] = {"Label45", "Label46", "Label47", "Label48",
                                         "Label53", "Label54", "Label55", "Label56"};
    auto* g = new QGridLayout;
    g->setVerticalSpacing(6);
    g->setHorizontalSpacing(8);
    // Fields 1 to 4 go in columns 0 and 1, and fields 5 to 8 in columns 2 and 3, in row i % 4. For
    // example, i = 5 gives row 1, columns 2 and 3, the caption "Freifeld 6" and the object name
    // Label54.
    for (int i = 0; i < 8; ++i) {
        freifelder_[std::size_t(i)] = feld(felder[i], rahmen);
        freifeldnamen_[std::size_t(i)] = beschriftung(QStringLiteral("Freifeld %1").arg(i + 1),
                                                      freifelder_[std::size_t(i)], rahmen, namen[i]);
        const int spalte = i < 4 ? 0 : 2;
        g->addWidget(freifeldnamen_[std::size_t(i)], i % 4, spalte);
        g->addWidget(freifelder_[std::size_t(i)], i % 4, spalte + 1);
    }
    // Box columns 1 and 3 share the extra width, and column 2 is at least 110 pixels wide, so its
    // captions keep a gap from the first column's boxes.
    g->setColumnStretch(1, 1);
    g->setColumnStretch(3, 1);
    g->setColumnMinimumWidth(2, 110);
    auto* hinweis =
        new QLabel(QStringLiteral("Freifelder 1-2 werden automatisch auf jeden Deduziz übernommen!"), rahmen);
    hinweis->setObjectName(QStringLiteral("Label57"));
    QFont kursiv = hinweis->font();
    kursiv.setItalic(true);
    hinweis->setFont(kursiv);
    richTextBox1_ = new QPlainTextEdit(rahmen);
    richTextBox1_->setObjectName(QStringLiteral("RichTextBox1"));
    // Tab moves the focus out of the remarks box instead of inserting a tab character.
    richTextBox1_->setTabChangesFocus(true);
    auto* bemerkung = beschriftung(QStringLiteral("Bemerkungen / Infos"), richTextBox1_, rahmen, "Label58");

    auto* l = new QVBoxLayout(rahmen);
    l->addLayout(g);
    l->addWidget(hinweis);
    l->addSpacing(8);
    l->addWidget(bemerkung);
    // The remarks box takes all extra height of the frame.
    l->addWidget(richTextBox1_, 1);
    auto* s = new QVBoxLayout(seite);
    s->setContentsMargins(10, 10, 10, 10);
    s->addWidget(rahmen);
    return seite;
}

QWidget* Zavevoz_Kundenform::baueHistorie() {
    // Builds the history page: the document list and the position list in one stack, and below
    // them the button that switches between them, plus the e-mail log and print buttons.
    auto* seite = new QWidget;
    frame7_ = new QGroupBox(QStringLiteral("Verkaufshistory"), seite);
    frame7_->setObjectName(QStringLiteral("Frame7"));
    listView3_ = new Listenfeld(frame7_);
    listView3_->setObjectName(QStringLiteral("ListView3"));
    listView3_->setAccessibleName(QStringLiteral("Aufträge des Kunden"));
    listView1_ = new Listenfeld(frame7_);
    listView1_->setObjectName(QStringLiteral("ListView1"));
    listView1_->setAccessibleName(QStringLiteral("Artikel- und Auftragsdetails"));
    auto* listen = new QWidget(frame7_);
    listenstapel_ = new QStackedLayout(listen);
    listenstapel_->setContentsMargins(0, 0, 0, 0);
    // listView3_ is added first, so the document list shows at the start; Command9_Click and
    // Command10_Click switch the stack.
    listenstapel_->addWidget(listView3_);
    listenstapel_->addWidget(listView1_);

    command9_ = knopf(QStringLiteral("Detaillierte Artikelliste anzeigen"), "Command9", frame7_);
    command10_ = knopf(QStringLiteral("Zavevozsübersicht anzeigen"), "Command10", frame7_);
    auto* wechsel = new QWidget(frame7_);
    knopfstapel_ = new QStackedLayout(wechsel);
    knopfstapel_->setContentsMargins(0, 0, 0, 0);
    // command9_ comes first, matching listView3_, so the shown button always offers the other
    // list.
    knopfstapel_->addWidget(command9_);
    knopfstapel_->addWidget(command10_);
    // The switch holder keeps one fixed width, 3015 twips plus 40 pixels, so the other buttons do
    // not move when the shown button changes.
    wechsel->setFixedWidth(TwipsZuPixel(3015) + 40);
    command20_ = knopf(QStringLiteral("Ansicht drucken"), "Command20", frame7_);
    command42_ = knopf(QStringLiteral("Email-Log"), "Command42", frame7_);
    auto* knoepfe = new QHBoxLayout;
    knoepfe->addWidget(wechsel);
    knoepfe->addStretch(1);
    // The stretch pushes the e-mail log and print buttons to the right end.
    knoepfe->addWidget(command42_);
    knoepfe->addWidget(command20_);

    auto* fl = new QVBoxLayout(frame7_);
    // The list holder takes all extra height, and the button row keeps its own.
    fl->addWidget(listen, 1);
    fl->addLayout(knoepfe);
    auto* l = new QVBoxLayout(seite);
    l->setContentsMargins(10, 10, 10, 10);
    l->addWidget(frame7_);
    return seite;
}
