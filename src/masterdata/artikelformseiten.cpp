// The pages of Zavevoz_Artikelform: controls, captions and layout.

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPainterPath>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

#include "core/listenfeld.h"
#include "core/steuerelemente.h"
#include "core/zugaenglichkeit.h"
#include "masterdata/artikelpreisseite.h"
#include "masterdata/artikelstuecklistenseite.h"
#include "masterdata/bildfeld.h"
#include "masterdata/formbausteine.h"
#include "masterdata/zavevoz_artikelform.h"
#include "platform/farbfeld.h"
#include "platform/textdokument.h"

namespace {

using formbaustein::beschriftung;
using formbaustein::feld;
using formbaustein::knopf;
using formbaustein::kombination;

// The pictures of the two buttons beside the article number: a padlock and a label.
QIcon schlossbild() {
    // Drawn on a transparent 40×40 pixmap so only the painted strokes show; the buttons set an
    // icon size of 20×20, so the icon is scaled down to half.
    QPixmap bild(40, 40);
    bild.fill(Qt::transparent);
    QPainter p(&bild);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(0x55, 0x5d, 0x66), 4));
    // Arc angles are in sixteenths of a degree: 0 to 180×16 sweeps the upper half of the 18×22
    // rectangle, which gives the curved shackle.
    p.drawArc(QRectF(11, 4, 18, 22), 0, 180 * 16);
    // Only the left end of the arc is carried down to the body; the right end stops where the arc
    // ends at y = 15.
    p.drawLine(QPointF(11, 15), QPointF(11, 20));
    // With no pen the filled body and keyhole get no outline.
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0xd9, 0xa4, 0x1b));
    p.drawRoundedRect(QRectF(6, 18, 28, 19), 3, 3);
    p.setBrush(QColor(0x55, 0x5d, 0x66));
    // The keyhole is a small circle with a narrow 2×6 rectangle below it.
    p.drawEllipse(QPointF(20, 26), 3, 3);
    p.drawRect(QRectF(19, 27, 2, 6));
    return QIcon(bild);
}

QIcon etikettbild() {
    QPixmap bild(40, 40);
    bild.fill(Qt::transparent);
    QPainter p(&bild);
    p.setRenderHint(QPainter::Antialiasing);
    // The outline is a rectangle from x = 4 to 26 whose right side runs to a point at (36, 20), so
    // the shape reads as a tag.
    QPainterPath form;
    form.moveTo(4, 10);
    form.lineTo(26, 10);
    form.lineTo(36, 20);
    form.lineTo(26, 30);
    form.lineTo(4, 30);
    form.closeSubpath();
    p.setPen(QPen(QColor(0x3a, 0x6e, 0xa5), 2));
    p.setBrush(QColor(0xe8, 0xf0, 0xfa));
    p.drawPath(form);
    p.setBrush(Qt::white);
    // The pen from the outline is still set, so the white hole gets the same border.
    p.drawEllipse(QPointF(27, 20), 2.5, 2.5);
    p.setPen(QPen(QColor(0x33, 0x33, 0x33), 1.5));
    // x takes 8, 11, 14, 17 and 20, so five vertical bars are drawn between y = 15 and 25.
    for (int x = 8; x <= 20; x += 3) p.drawLine(QPointF(x, 15), QPointF(x, 25));
    return QIcon(bild);
}

// The picture of the remove buttons of the picture slots: a cross.
QIcon entfernenbild() {
    QPixmap bild(40, 40);
    bild.fill(Qt::transparent);
    QPainter p(&bild);
    p.setRenderHint(QPainter::Antialiasing);
    // A 6-pixel pen with round caps gives the two diagonals rounded ends; the cross fills the
    // square from 11 to 29.
    p.setPen(QPen(QColor(0xb3, 0x26, 0x1e), 6, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(11, 11), QPointF(29, 29));
    p.drawLine(QPointF(29, 11), QPointF(11, 29));
    return QIcon(bild);
}

// A small tool button of the web text showing its letter in its own style.
QToolButton* schriftknopf(const QString& buchstabe, const char* name, const QString& wort, QWidget* eltern,
                          void (QFont::*stil)(bool)) {
    // The button is parented to eltern, so it is deleted with it.
    auto* k = new QToolButton(eltern);
    k->setObjectName(QString::fromLatin1(name));
    k->setText(buchstabe);
    QFont f = k->font();
    (f.*stil)(true);
    k->setFont(f);
    k->setFixedSize(26, 24);
    k->setToolTip(wort);
    // The single letter alone says little, so the spoken name is the full word, the same as the
    // tooltip.
    k->setAccessibleName(wort);
    return k;
}

}  // namespace

// Builds the general page and returns it. The page widget is created without a parent, so whoever
// takes it must give it one or delete it; every control below is parented to it or to one of its
// group boxes.
QWidget* Zavevoz_Artikelform::baueAllgemein() {
    auto* seite = new QWidget;

    text2_ = feld("Text2", seite);
    // Locked while an article is edited: its number stays readable.
    ZeigeGesperrtLesbar(text2_);
    // Events of this box reach this form's eventFilter before the box itself sees them.
    text2_->installEventFilter(this);
    // The two tool buttons sit right of the article number in one row.
    command24_ = new QToolButton(seite);
    command24_->setObjectName(QStringLiteral("Command24"));
    command24_->setIcon(schlossbild());
    command24_->setIconSize(QSize(20, 20));
    command24_->setAutoRaise(true);
    command24_->setToolTip(QStringLiteral("Artikelnummer zum Ändern freigeben / sperren"));
    command24_->setAccessibleName(QStringLiteral("Artikelnummer freigeben"));
    command25_ = new QToolButton(seite);
    command25_->setObjectName(QStringLiteral("Command25"));
    command25_->setIcon(etikettbild());
    command25_->setIconSize(QSize(20, 20));
    command25_->setAutoRaise(true);
    command25_->setToolTip(QStringLiteral("Label / Etikette drucken"));
    command25_->setAccessibleName(QStringLiteral("Label / Etikette drucken"));
    // The number box gets stretch 1 in this row, so it takes the free width while the two buttons
    // keep their size.
    auto* nummer = new QHBoxLayout;
    nummer->setSpacing(2);
    nummer->addWidget(text2_, 1);
    nummer->addWidget(command24_);
    nummer->addWidget(command25_);

    text4_ = feld("Text4", seite);
    text4_->installEventFilter(this);
    text8_ = feld("Text8", seite);
    richTextBox2_ = new QPlainTextEdit(seite);
    richTextBox2_->setObjectName(QStringLiteral("RichTextBox2"));
    richTextBox2_->setTabChangesFocus(true);
    combo1_ = kombination("Combo1", seite);
    text3_ = feld("Text3", seite, 90);
    text3_->setAlignment(Qt::AlignRight);
    text3_->installEventFilter(this);
    text9_ = feld("Text9", seite);
    text19_ = feld("Text19", seite, 90);
    text19_->setAlignment(Qt::AlignRight);
    text22_ = feld("Text22", seite);

    auto* links = new QGridLayout;
    links->setVerticalSpacing(7);
    // z is the grid row: each caption goes in column 0 of row z, and the control beside it
    // post-increments z, so caption and control always share a row.
    int z = 0;
    links->addWidget(beschriftung(QStringLiteral("Artikelnummer"), text2_, seite, "Label1"), z, 0);
    // Spanning columns 1 to 3 gives full-width controls the whole right part of the grid.
    links->addLayout(nummer, z++, 1, 1, 3);
    links->addWidget(beschriftung(QStringLiteral("Bezeichnung"), text4_, seite, "Label3"), z, 0);
    links->addWidget(text4_, z++, 1, 1, 3);
    links->addWidget(beschriftung(QStringLiteral("Herstellerbezeichnung"), text8_, seite, "Label8"), z, 0);
    links->addWidget(text8_, z++, 1, 1, 3);
    auto* zusatz = beschriftung(QStringLiteral("Zusatztext / Etikettentext"), richTextBox2_, seite, "Label4");
    zusatz->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    zusatz->setWordWrap(true);
    links->addWidget(zusatz, z, 0);
    richTextBox2_->setMinimumHeight(110);
    richTextBox2_->setMaximumHeight(190);
    links->addWidget(richTextBox2_, z++, 1, 1, 3);
    links->addWidget(beschriftung(QStringLiteral("Einheit"), combo1_, seite, "Label5"), z, 0);
    // Unit and weight share one row: the combo in column 1, the right-aligned caption in column 2
    // and the 90-wide box in column 3; the EAN row below uses the same split.
    links->addWidget(combo1_, z, 1);
    links->addWidget(beschriftung(QStringLiteral("Gewicht in kg"), text3_, seite, "Label6"), z, 2,
                     Qt::AlignRight);
    links->addWidget(text3_, z++, 3);
    links->addWidget(beschriftung(QStringLiteral("EAN"), text9_, seite, "Label9"), z, 0);
    links->addWidget(text9_, z, 1);
    links->addWidget(beschriftung(QStringLiteral("Garantie in Monaten"), text19_, seite, "Label19"), z, 2,
                     Qt::AlignRight);
    links->addWidget(text19_, z++, 3);
    links->addWidget(beschriftung(QStringLiteral("Infotext"), text22_, seite, "Label38"), z, 0);
    links->addWidget(text22_, z++, 1, 1, 3);
    // The stretch goes on the empty row after the last control, so extra height collects below the
    // fields instead of spreading the rows apart.
    links->setRowStretch(z, 1);
    // Only column 1 stretches, so the weight and warranty boxes in column 3 keep their width.
    links->setColumnStretch(1, 1);

    combo6_ = kombination("Combo6", seite);
    combo6_->setzeNurAuswahl(true);
    combo6_->setMinimumWidth(230);
    // The label starts with this fixed text.
    label27_ = new QLabel(QStringLiteral("Steuersatz 20,00%"), seite);
    label27_->setObjectName(QStringLiteral("Label27"));
    auto* gruppe = new QGroupBox(QStringLiteral("Warengruppe"), seite);
    gruppe->setObjectName(QStringLiteral("RahmenWarengruppe"));
    auto* gl = new QGridLayout(gruppe);
    gl->addWidget(beschriftung(QStringLiteral("Warengruppe 1"), combo6_, gruppe, "Label30"), 0, 0);
    gl->addWidget(combo6_, 0, 1);
    gl->addWidget(label27_, 1, 1);
    gl->setColumnStretch(1, 1);

    auto* lager = new QGroupBox(QStringLiteral("Lager"), seite);
    lager->setObjectName(QStringLiteral("RahmenLager"));
    check3_ = new QCheckBox(QStringLiteral("Lagerartikel"), lager);
    check3_->setObjectName(QStringLiteral("Check3"));
    text13_ = feld("Text13", lager, 90);
    text13_->setAlignment(Qt::AlignRight);
    text1_ = feld("Text1", lager, 90);
    text1_->setAlignment(Qt::AlignRight);
    text1_->installEventFilter(this);
    // Unlike the other captions, these two are kept as members, so the form can reach them after
    // the page is built.
    label15_ = beschriftung(QStringLiteral("Bestand"), text13_, lager, "Label15");
    label2_ = beschriftung(QStringLiteral("Mindestbestand oder Zulauf"), text1_, lager, "Label2");
    auto* ll = new QGridLayout(lager);
    // The check box spans both columns above the two stock rows.
    ll->addWidget(check3_, 0, 0, 1, 2);
    ll->addWidget(label15_, 1, 0);
    // Left alignment keeps the 90-wide box at its width instead of letting it fill the stretching
    // column 1.
    ll->addWidget(text13_, 1, 1, Qt::AlignLeft);
    ll->addWidget(label2_, 2, 0);
    ll->addWidget(text1_, 2, 1, Qt::AlignLeft);
    ll->setColumnStretch(1, 1);

    auto* sperre = new QGroupBox(QStringLiteral("Sperre"), seite);
    sperre->setObjectName(QStringLiteral("RahmenSperre"));
    check2_ = new QCheckBox(QStringLiteral("gesperrt"), sperre);
    check2_->setObjectName(QStringLiteral("Check2"));
    text25_ = feld("Text25", sperre);
    label25_ = beschriftung(QStringLiteral("Grund"), text25_, sperre, "Label25");
    check6_ = new QCheckBox(QStringLiteral("Artikel ist ein Lieferanten-Artikel"), sperre);
    check6_->setObjectName(QStringLiteral("Check6"));
    auto* sl = new QGridLayout(sperre);
    sl->addWidget(check2_, 0, 0, 1, 2);
    sl->addWidget(label25_, 1, 0);
    sl->addWidget(text25_, 1, 1);
    sl->addWidget(check6_, 2, 0, 1, 2);
    sl->setColumnStretch(1, 1);

    auto* rechts = new QVBoxLayout;
    rechts->addWidget(gruppe);
    rechts->addWidget(lager);
    rechts->addWidget(sperre);
    // The stretch below the three group boxes keeps them together at the top of the right column.
    rechts->addStretch(1);

    auto* l = new QHBoxLayout(seite);
    l->setContentsMargins(12, 12, 12, 12);
    // The left and right parts share the width 3:2, with 16 pixels between them.
    l->addLayout(links, 3);
    l->addSpacing(16);
    l->addLayout(rechts, 2);
    return seite;
}

// Builds the price page: the price part on top, and below it the supplier and last-purchases boxes
// side by side. Like the other pages, it is returned without a parent.
QWidget* Zavevoz_Artikelform::bauePreise() {
    auto* seite = new QWidget;
    preisseite_ = new Artikelpreisseite(seite);
    // findChild searches the price page's children by object name; if none is named "Label13",
    // label13_ is null.
    label13_ = preisseite_->findChild<QLabel*>(QStringLiteral("Label13"));

    auto* lieferant = new QGroupBox(QStringLiteral("Lieferant"), seite);
    lieferant->setObjectName(QStringLiteral("RahmenLieferant"));
    combo3_ = kombination("Combo3", lieferant);
    combo3_->setzeNurAuswahl(true);
    combo3_->setAccessibleName(QStringLiteral("Lieferantennummer"));
    // The supplier number combo keeps a fixed 130 width; combo2_ takes the rest of the row with
    // stretch 1.
    combo3_->setFixedWidth(130);
    combo2_ = kombination("Combo2", lieferant);
    combo2_->setzeNurAuswahl(true);
    combo2_->setAccessibleName(QStringLiteral("Lieferant"));
    text7_ = feld("Text7", lieferant);
    text10_ = feld("Text10", lieferant, 60);
    text10_->setAlignment(Qt::AlignRight);
    text12_ = feld("Text12", lieferant, 60);
    text12_->setAlignment(Qt::AlignRight);
    auto* ll = new QGridLayout(lieferant);
    auto* lname = new QLabel(QStringLiteral("Lieferant"), lieferant);
    lname->setObjectName(QStringLiteral("Label10"));
    // The buddy ties the caption to the supplier name combo, so focus and accessibility go to that
    // combo.
    lname->setBuddy(combo2_);
    ll->addWidget(lname, 0, 0);
    auto* wahl = new QHBoxLayout;
    wahl->addWidget(combo3_);
    wahl->addWidget(combo2_, 1);
    // One row spans columns 1 to 4 with both supplier combos, so they line up with the order
    // number box below.
    ll->addLayout(wahl, 0, 1, 1, 4);
    ll->addWidget(beschriftung(QStringLiteral("Bestellnummer"), text7_, lieferant, "Label11"), 1, 0);
    ll->addWidget(text7_, 1, 1, 1, 4);
    ll->addWidget(beschriftung(QStringLiteral("Lieferzeit"), text10_, lieferant, "Label12"), 2, 0);
    // Delivery time, its "Tage" unit and the order quantity share one row; the trailing stretch
    // keeps the two 60-wide boxes at their width.
    auto* zeit = new QHBoxLayout;
    zeit->addWidget(text10_);
    zeit->addWidget(new QLabel(QStringLiteral("Tage"), lieferant));
    zeit->addSpacing(24);
    zeit->addWidget(beschriftung(QStringLiteral("Bestellmenge"), text12_, lieferant, "Label16"));
    zeit->addWidget(text12_);
    zeit->addStretch(1);
    ll->addLayout(zeit, 2, 1, 1, 4);
    // Row 3 is left empty and takes the extra height, so the three rows stay at the top of the
    // box.
    ll->setRowStretch(3, 1);
    ll->setColumnStretch(1, 1);

    einkaufsrahmen_ = new QGroupBox(QStringLiteral("Letzte Einkäufe"), seite);
    einkaufsrahmen_->setObjectName(QStringLiteral("RahmenEinkauf"));
    listView1_ = new Listenfeld(einkaufsrahmen_);
    listView1_->setObjectName(QStringLiteral("ListView1"));
    listView1_->setAccessibleName(QStringLiteral("Letzte Einkäufe"));
    command6_ =
        knopf(QStringLiteral("EK aus den letzten Bestellungen ermitteln"), "Command6", einkaufsrahmen_);
    auto* el = new QVBoxLayout(einkaufsrahmen_);
    el->addWidget(listView1_, 1);
    el->addWidget(command6_);

    auto* unten = new QHBoxLayout;
    // The supplier box and the last-purchases box share the width 3:2.
    unten->addWidget(lieferant, 3);
    unten->addWidget(einkaufsrahmen_, 2);

    auto* l = new QVBoxLayout(seite);
    l->setContentsMargins(12, 12, 12, 12);
    l->addWidget(preisseite_);
    // Only the lower row has stretch, so the price part keeps its natural height and any extra
    // height goes to the supplier and purchase boxes.
    l->addLayout(unten, 1);
    return seite;
}

// Builds the bill-of-materials page: the list part takes the height, and a row beneath it shows
// the set's stock and the check box. The action buttons are added into this page afterwards.
QWidget* Zavevoz_Artikelform::baueStueckliste() {
    auto* seite = new QWidget;
    stuecklistenseite_ = new Artikelstuecklistenseite(seite);
    text20_ = feld("Text20", seite, 90);
    // Read-only: the set's stock is shown here, not typed.
    text20_->setReadOnly(true);
    text20_->setAlignment(Qt::AlignRight);
    check7_ = new QCheckBox(QStringLiteral("keine Nachfrage beim Montieren/Zerlegen"), seite);
    check7_->setObjectName(QStringLiteral("Check7"));
    auto* zeile = new QHBoxLayout;
    zeile->addWidget(beschriftung(QStringLiteral("Lagerbestand des Sets"), text20_, seite, "Label20"));
    zeile->addWidget(text20_);
    zeile->addSpacing(24);
    zeile->addWidget(check7_);
    zeile->addStretch(1);
    auto* l = new QVBoxLayout(seite);
    l->setContentsMargins(12, 12, 12, 12);
    l->addWidget(stuecklistenseite_, 1);
    l->addLayout(zeile);
    return seite;
}

// Builds the web shop page: the check box above the web data box, which holds the text column with
// its tools, four picture slots, the upload row and a hidden log.
QWidget* Zavevoz_Artikelform::baueWebshop() {
    auto* seite = new QWidget;
    check1_ = new QCheckBox(QStringLiteral("Im Webshop anzeigen"), seite);
    check1_->setObjectName(QStringLiteral("Check1"));

    frame7_ = new QGroupBox(QStringLiteral("Webshop Daten"), seite);
    frame7_->setObjectName(QStringLiteral("Frame7"));

    // Web text with its tool row.
    richTextBox1_ = new htmltext::Reichtextfeld(frame7_);
    richTextBox1_->setObjectName(QStringLiteral("RichTextBox1"));
    // Rich text is accepted, so pasted formatting is kept in the web text.
    richTextBox1_->setAcceptRichText(true);
    richTextBox1_->setTabChangesFocus(true);
    combo5_ = kombination("Combo5", frame7_);
    combo5_->setAccessibleName(QStringLiteral("Schriftart"));
    combo5_->setFixedWidth(140);
    combo4_ = kombination("Combo4", frame7_);
    combo4_->setAccessibleName(QStringLiteral("Schriftgröße"));
    combo4_->setFixedWidth(56);
    // The colour field sits in the tool row, between the font size combo and the style buttons.
    label35_ = new dialoge::Farbfeld(frame7_);
    label35_->setObjectName(QStringLiteral("Label35"));
    label35_->setFixedSize(22, 22);
    label35_->setToolTip(QStringLiteral("Textfarbe wählen"));
    label35_->setAccessibleName(QStringLiteral("Textfarbe"));
    // The tool row is kept as a member, unlike most layouts here, so the form can reach it after
    // building.
    webtextwerkzeuge_ = new QHBoxLayout;
    webtextwerkzeuge_->setSpacing(4);
    webtextwerkzeuge_->addWidget(combo5_);
    webtextwerkzeuge_->addWidget(combo4_);
    webtextwerkzeuge_->addWidget(label35_);
    // Each style button is given the QFont setter that its letter previews.
    command19_ =
        schriftknopf(QStringLiteral("b"), "Command19", QStringLiteral("Fett"), frame7_, &QFont::setBold);
    command18_ =
        schriftknopf(QStringLiteral("i"), "Command18", QStringLiteral("Kursiv"), frame7_, &QFont::setItalic);
    command17_ = schriftknopf(QStringLiteral("u"), "Command17", QStringLiteral("Unterstrichen"), frame7_,
                              &QFont::setUnderline);
    webtextwerkzeuge_->addSpacing(6);
    webtextwerkzeuge_->addWidget(command19_);
    webtextwerkzeuge_->addWidget(command18_);
    webtextwerkzeuge_->addWidget(command17_);
    webtextwerkzeuge_->addStretch(1);
    command22_ = knopf(QStringLiteral("RTF Formatierung löschen"), "Command22", frame7_);
    command23_ = knopf(QStringLiteral("Aufzählungsliste"), "Command23", frame7_);
    command23_->setToolTip(QStringLiteral("Aufzählungsliste einfügen"));
    command14_ = knopf(QStringLiteral("Haupt-Artikeltext übernehmen"), "Command14", frame7_);
    auto* textknoepfe = new QHBoxLayout;
    textknoepfe->setSpacing(4);
    textknoepfe->addWidget(command22_);
    textknoepfe->addWidget(command23_);
    textknoepfe->addWidget(command14_);
    textknoepfe->addStretch(1);
    // The description caption is the buddy of the web text and heads the text column.
    auto* beschreibung =
        beschriftung(QStringLiteral("Artikelbeschreibung"), richTextBox1_, frame7_, "Label34");

    text6_ = feld("Text6", frame7_, 60);
    text6_->setAlignment(Qt::AlignRight);
    text21_ = feld("Text21", frame7_);
    text21_->installEventFilter(this);
    auto* unten = new QGridLayout;
    unten->addWidget(beschriftung(QStringLiteral("Web-Reihung (1-999)"), text6_, frame7_, "Label36"), 0, 0);
    unten->addWidget(text6_, 0, 1, Qt::AlignLeft);
    unten->addWidget(beschriftung(QStringLiteral("Bilder - Wasserzeichen"), text21_, frame7_, "Label37"), 1,
                     0);
    unten->addWidget(text21_, 1, 1);
    unten->setColumnStretch(1, 1);

    auto* textspalte = new QVBoxLayout;
    textspalte->addWidget(beschreibung);
    textspalte->addLayout(webtextwerkzeuge_);
    textspalte->addWidget(richTextBox1_, 1);
    textspalte->addLayout(textknoepfe);
    textspalte->addLayout(unten);

    // Four picture slots.
    static const char* const titel[4] = {"Vorschaubild", "Bild 2", "Bild 3", "Bild 4"};
    // These captions contain "ä", so they are read with fromUtf8, while the plain ASCII titles are
    // read with fromLatin1.
    static const char* const waehlen[4] = {"Vorschaubild wählen", "Bild 2 wählen", "Bild 3 wählen",
                                           "Bild 4 wählen"};
    auto* bilder = new QGridLayout;
    bilder->setSpacing(8);
    // The four slots fill a 2×2 grid with row i/2 and column i%2: slot 0 at (0,0), 1 at (0,1), 2
    // at (1,0) and 3 at (1,1).
    for (int i = 0; i < 4; ++i) {
        auto* slot = new QWidget(frame7_);
        auto* sl = new QVBoxLayout(slot);
        sl->setContentsMargins(0, 0, 0, 0);
        sl->setSpacing(3);
        image1_[std::size_t(i)] = new Bildfeld(slot);
        // Each object name carries the slot index, e.g. "Image1(2)" for the third picture.
        image1_[std::size_t(i)]->setObjectName(QStringLiteral("Image1(%1)").arg(i));
        image1_[std::size_t(i)]->setAccessibleName(QString::fromLatin1(titel[i]));
        text5_[std::size_t(i)] = new QLineEdit(slot);
        text5_[std::size_t(i)]->setObjectName(QStringLiteral("Text5(%1)").arg(i));
        text5_[std::size_t(i)]->setAccessibleName(QString::fromLatin1(titel[i]) +
                                                  QStringLiteral(", Dateiname"));
        auto* kopf = new QLabel(QString::fromLatin1(titel[i]), slot);
        // The bold title is the buddy of the picture field, so the title names that field.
        kopf->setBuddy(image1_[std::size_t(i)]);
        QFont f = kopf->font();
        f.setBold(true);
        kopf->setFont(f);
        bildknoepfe_[std::size_t(i)] = new QHBoxLayout;
        bildknoepfe_[std::size_t(i)]->setSpacing(3);
        command15_[std::size_t(i)] = new QPushButton(QString::fromUtf8(waehlen[i]), slot);
        command15_[std::size_t(i)]->setObjectName(QStringLiteral("Command15(%1)").arg(i));
        // With autoDefault off, pressing Enter does not press the focused choose button.
        command15_[std::size_t(i)]->setAutoDefault(false);
        command16_[std::size_t(i)] = new QToolButton(slot);
        command16_[std::size_t(i)]->setObjectName(QStringLiteral("Command16(%1)").arg(i));
        command16_[std::size_t(i)]->setIcon(entfernenbild());
        command16_[std::size_t(i)]->setIconSize(QSize(16, 16));
        command16_[std::size_t(i)]->setToolTip(QStringLiteral("Bild entfernen"));
        command16_[std::size_t(i)]->setAccessibleName(QString::fromLatin1(titel[i]) +
                                                      QStringLiteral(" entfernen"));
        // The choose button takes the row's width; the remove button keeps its icon size.
        bildknoepfe_[std::size_t(i)]->addWidget(command15_[std::size_t(i)], 1);
        bildknoepfe_[std::size_t(i)]->addWidget(command16_[std::size_t(i)]);
        sl->addWidget(kopf);
        sl->addWidget(image1_[std::size_t(i)], 1);
        sl->addWidget(text5_[std::size_t(i)]);
        sl->addLayout(bildknoepfe_[std::size_t(i)]);
        bilder->addWidget(slot, i / 2, i % 2);
        // i is captured by value, so each slot's handlers pass their own index: a file dropped on
        // picture 2 calls UebernimmBild(2, pfad).
        connect(image1_[std::size_t(i)], &Bildfeld::dateiAbgelegt, this,
                [this, i](const QString& pfad) { UebernimmBild(i, pfad); });
        connect(image1_[std::size_t(i)], &Bildfeld::doppelklick, this, [this, i] { Image1_DblClick(i); });
    }

    // The transfer log is read-only and starts hidden, at most 80 pixels high.
    richTextBox3_ = new htmltext::Reichtextfeld(frame7_);
    richTextBox3_->setObjectName(QStringLiteral("RichTextBox3"));
    richTextBox3_->setAccessibleName(QStringLiteral("Übertragungsprotokoll"));
    richTextBox3_->setReadOnly(true);
    richTextBox3_->setMaximumHeight(80);
    richTextBox3_->hide();
    // Any change of selection in the log, including a click into it, hides the log again.
    connect(richTextBox3_, &QTextEdit::selectionChanged, richTextBox3_, &QWidget::hide);
    uploadzeile_ = new QHBoxLayout;
    command11_ =
        knopf(QStringLiteral("Alle Bilder dieses Artikels zum Shop Server hochladen"), "Command11", frame7_);
    progressBar1_ = new QProgressBar(frame7_);
    progressBar1_->setObjectName(QStringLiteral("ProgressBar1"));
    progressBar1_->setAccessibleName(QStringLiteral("Fortschritt des Hochladens"));
    // The progress bar counts from 0 to 5, shows no text and stays hidden until it is used.
    progressBar1_->setRange(0, 5);
    progressBar1_->setTextVisible(false);
    progressBar1_->setFixedWidth(220);
    progressBar1_->hide();
    uploadzeile_->addWidget(command11_);
    uploadzeile_->addWidget(progressBar1_);
    uploadzeile_->addStretch(1);

    auto* inhalt = new QHBoxLayout;
    // The text column and the picture grid share the width 5:4, with 12 pixels between them.
    inhalt->addLayout(textspalte, 5);
    inhalt->addSpacing(12);
    inhalt->addLayout(bilder, 4);
    auto* fl = new QVBoxLayout(frame7_);
    // The content row takes the frame's extra height, with the upload row and the log below it.
    fl->addLayout(inhalt, 1);
    fl->addLayout(uploadzeile_);
    fl->addWidget(richTextBox3_);

    auto* l = new QVBoxLayout(seite);
    l->setContentsMargins(12, 12, 12, 12);
    l->addWidget(check1_);
    l->addWidget(frame7_, 1);
    // While the web data are hidden the check box stays at the top: the room below stays empty.
    l->addStretch(0);
    return seite;
}

// Builds the movement page: one group box holding the movement list, with the show-all button on
// the left of a row below it and the print button on the right.
QWidget* Zavevoz_Artikelform::baueBewegung() {
    auto* seite = new QWidget;
    frame8_ = new QGroupBox(QStringLiteral("Artikelbewegung (Verkaufsprotokoll)"), seite);
    frame8_->setObjectName(QStringLiteral("Frame8"));
    listView4_ = new Listenfeld(frame8_);
    listView4_->setObjectName(QStringLiteral("ListView4"));
    listView4_->setAccessibleName(QStringLiteral("Artikelbewegungen"));
    command10_ = knopf(QStringLiteral("Alle Artikelbewegungen anzeigen"), "Command10", frame8_);
    command20_ = knopf(QStringLiteral("Ansicht drucken"), "Command20", frame8_);
    auto* knoepfe = new QHBoxLayout;
    knoepfe->addWidget(command10_);
    knoepfe->addStretch(1);
    knoepfe->addWidget(command20_);
    auto* fl = new QVBoxLayout(frame8_);
    // The list takes all the box's extra height; the button row keeps its natural height.
    fl->addWidget(listView4_, 1);
    fl->addLayout(knoepfe);
    auto* l = new QVBoxLayout(seite);
    l->setContentsMargins(12, 12, 12, 12);
    l->addWidget(frame8_);
    return seite;
}
