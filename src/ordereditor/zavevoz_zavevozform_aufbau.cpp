// The controls of the order editor: the header, the four tabs of SSTab1 and the buttons below them, with
// their captions, accessible names and tab order.
#include <QCalendarWidget>
#include <QCheckBox>
#include <QComboBox>
#include <QFontMetrics>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QPainterPath>
#include <QProgressBar>
#include <QPushButton>
#include <QStyle>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include "core/datumsfeld.h"
#include "core/datumzeit.h"
#include "core/listenfeld.h"
#include "core/steuerelemente.h"
#include "core/symbole.h"
#include "core/wertgrenzen.h"
#include "core/zahlenfeld.h"
#include "core/zugaenglichkeit.h"
#include "ordereditor/positionsregeln.h"
#include "ordereditor/zavevoz_zavevozform.h"
#include "platform/textdokument.h"

namespace {

// Kopf1 and Kopf2 are the two ends of the gradient bands. The header runs from Kopf1 to Kopf2 and
// the footer runs from Kopf2 to Kopf1, so the two bands mirror each other around the tabs.
const QColor Kopf1(250, 251, 253), Kopf2(226, 233, 241);
// Linie fills the one-pixel line under the header and the three hidden bands created after it.
const QColor Linie(184, 196, 210);
// Akzent is the second ink of the pictures: the plus sign of the text-block picture and the arrow
// of the open picture. All other strokes use the darker ink set inside symbol().
const QColor Akzent(37, 99, 178);

// Selects which picture symbol() draws. Each value has exactly one case in its switch.
enum class Bild { Lupe, Leeren, Textbaustein, Oeffnen, Heute };

// The small pictures of the picture buttons, drawn for any screen scale.
QIcon symbol(Bild art) {
    // The pixmap is 40×40, but the drawing below is laid out in a 20×20 space, and scale(2, 2)
    // maps one onto the other. The picture therefore has twice the detail of the 18×18 icon size
    // the buttons ask for, and Qt scales it down rather than up. For example, the magnifier circle
    // at (3, 3, 10, 10) covers pixels 6 to 26 of the pixmap.
    QPixmap bild(QSize(40, 40));
    // A new QPixmap's content is undefined. Filling it with transparency first means only the
    // strokes below show over the button face.
    bild.fill(Qt::transparent);
    QPainter p(&bild);
    // Antialiasing smooths the circle and the diagonal strokes, which would otherwise show steps
    // at this small size.
    p.setRenderHint(QPainter::Antialiasing);
    p.scale(2, 2);
    const QColor tinte(60, 72, 88);
    switch (art) {
        // A ring with a round-capped handle that starts at its lower right edge and ends at (17,
        // 17), near the corner of the 20-unit space.
        case Bild::Lupe:
            p.setPen(QPen(tinte, 2.2));
            p.drawEllipse(QRectF(3, 3, 10, 10));
            p.setPen(QPen(tinte, 3, Qt::SolidLine, Qt::RoundCap));
            p.drawLine(QPointF(12, 12), QPointF(17, 17));
            break;
        // Two crossing red strokes from corner to corner of a 10-unit square, drawn with round
        // caps.
        case Bild::Leeren:
            p.setPen(QPen(QColor(180, 50, 50), 2.4, Qt::SolidLine, Qt::RoundCap));
            p.drawLine(QPointF(5, 5), QPointF(15, 15));
            p.drawLine(QPointF(15, 5), QPointF(5, 15));
            break;
        // A white sheet with three text lines, plus a plus sign in Akzent over its lower right
        // corner. The plus sign is drawn after the sheet, so it lies on top.
        case Bild::Textbaustein: {
            p.setPen(QPen(tinte, 1.4));
            p.setBrush(Qt::white);
            p.drawRect(QRectF(3, 2, 11, 15));
            for (double y : {6.0, 9.0, 12.0}) p.drawLine(QPointF(5.5, y), QPointF(11.5, y));
            p.setPen(QPen(Akzent, 2.4, Qt::SolidLine, Qt::RoundCap));
            p.drawLine(QPointF(15, 11), QPointF(15, 18));
            p.drawLine(QPointF(11.5, 14.5), QPointF(18.5, 14.5));
            break;
        }
        // An arrow pointing up and right out of a square. The arrow is drawn first in Akzent, and
        // the square is drawn over it in the dark ink.
        case Bild::Oeffnen: {
            p.setPen(QPen(Akzent, 2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
            p.drawLine(QPointF(6, 14), QPointF(15, 5));
            p.drawLine(QPointF(9, 5), QPointF(15, 5));
            p.drawLine(QPointF(15, 5), QPointF(15, 11));
            p.setPen(QPen(tinte, 1.4));
            p.drawRect(QRectF(3, 6, 11, 11));
            break;
        }
        // A left-pointing chevron made of two round-capped strokes meeting at (6, 10).
        case Bild::Heute:
            p.setPen(QPen(tinte, 2, Qt::SolidLine, Qt::RoundCap));
            p.drawLine(QPointF(13, 4), QPointF(6, 10));
            p.drawLine(QPointF(6, 10), QPointF(13, 16));
            break;
    }
    // The icon holds only the 40-pixel pixmap, and Qt scales it to whatever icon size the button
    // sets.
    return QIcon(bild);
}

// Makes only the weight bold. Family and size stay those of the widget's own font, so the text
// keeps following the window's font. It is used for key fields, the save button and the total
// captions.
void fett(QWidget* w) {
    QFont f = w->font();
    f.setBold(true);
    w->setFont(f);
}

}  // namespace

// Creates every named control. The widget gets its parent, so Qt's parent tree owns and deletes
// it. It also gets its object name and is registered in elemente_ under that name. Every lookup by
// name (el, element, text, combo, and the loops in verbindeAenderungen and setzeReihenfolge) finds
// a control only through this registration. A widget created with plain new and not inserted
// cannot be reached by name.
template <class T>
T* Zavevoz_Zavevozform::neu(const QString& name, QWidget* eltern) {
    T* w = new T(eltern);
    w->setObjectName(name);
    elemente_.insert(name, w);
    return w;
}

// Builds the whole window in one pass. The four tab pages must exist before the two findChildren
// loops and setzeReihenfolge at the end, because those walk every control on every page.
void Zavevoz_Zavevozform::baueFenster() {
    setWindowTitle(QStringLiteral("Deduziz bearbeiten"));

    // The outer layout has no margins or spacing, so the header and footer bands reach the window
    // edges and touch the tab area.
    auto* aussen = new QVBoxLayout(this);
    aussen->setContentsMargins(0, 0, 0, 0);
    aussen->setSpacing(0);

    // Header band with the title.
    auto* kopf = new Band(Band::Art::Verlauf, Kopf1, Kopf2, this);
    // Bands take extra constructor arguments that neu cannot pass, so each one gets its name and
    // its elemente_ entry by hand here.
    kopf->setObjectName(QStringLiteral("Shape1"));
    elemente_.insert(kopf->objectName(), kopf);
    kopf->setFixedHeight(46);
    auto* kopfzeile = new QHBoxLayout(kopf);
    kopfzeile->setContentsMargins(14, 4, 14, 4);
    auto* label1 = neu<QLabel>(QStringLiteral("Label1"), kopf);
    label1->setText(QStringLiteral("Deduziz bearbeiten"));
    QFont titel(QStringLiteral("Arial"));
    // The title size follows the window's own font rather than a fixed size. For example, a
    // 9-point window font gives a 14.4-point bold title.
    titel.setPointSizeF(font().pointSizeF() * 1.6);
    titel.setBold(true);
    label1->setFont(titel);
    label1->setStyleSheet(QStringLiteral("color: rgb(40,60,90);"));
    kopfzeile->addWidget(label1);
    kopfzeile->addStretch(1);
    // The logo band is pinned to 150×36, the same size as the lettering picture it is given, so
    // the picture is neither stretched nor cropped.
    auto* logo = new Band(Band::Art::Bild, {}, {}, kopf);
    logo->setObjectName(QStringLiteral("Image8"));
    elemente_.insert(logo->objectName(), logo);
    logo->setFixedSize(150, 36);
    logo->setzeBild(Schriftzug(150, 36));
    kopfzeile->addWidget(logo);
    aussen->addWidget(kopf);
    // A fixed one-pixel band separates the header from the tabs.
    auto* linie = new Band(Band::Art::Flaeche, Linie, {}, this);
    linie->setObjectName(QStringLiteral("Image3"));
    elemente_.insert(linie->objectName(), linie);
    linie->setFixedHeight(1);
    aussen->addWidget(linie);
    // Decoration of the original design that has no place here.
    for (const char* name : {"Image9", "Image11", "Shape2"}) {
        // These bands are created, registered under their names and hidden at once. They exist in
        // elemente_ but take no room in any layout.
        auto* w = new Band(Band::Art::Flaeche, Linie, {}, this);
        w->setObjectName(QString::fromLatin1(name));
        elemente_.insert(w->objectName(), w);
        w->hide();
    }

    // Page indexes follow the order of addTab: Allgemein is 0, Positionen 1, Gesamtbetrag 2 and
    // Info 3.
    ssTab1_ = neu<QTabWidget>(QStringLiteral("SSTab1"), this);
    ssTab1_->setAccessibleName(QStringLiteral("Registerkarten"));
    ssTab1_->setDocumentMode(false);
    ssTab1_->addTab(baueAllgemein(), QStringLiteral("Allgemein"));
    ssTab1_->addTab(bauePositionen(), QStringLiteral("Positionen"));
    ssTab1_->addTab(baueGesamtbetrag(), QStringLiteral("Gesamtbetrag"));
    ssTab1_->addTab(baueInfo(), QStringLiteral("Info"));
    // Stretch factor 1 gives all the spare height of the window to the tab area. Header and footer
    // keep their natural heights.
    auto* mitte = new QVBoxLayout;
    mitte->setContentsMargins(10, 8, 10, 6);
    mitte->addWidget(ssTab1_);
    aussen->addLayout(mitte, 1);

    // Buttons below the tabs.
    auto* fuss = new Band(Band::Art::Verlauf, Kopf2, Kopf1, this);
    fuss->setObjectName(QStringLiteral("Shape4"));
    elemente_.insert(fuss->objectName(), fuss);
    auto* knoepfe = new QHBoxLayout(fuss);
    knoepfe->setContentsMargins(10, 8, 10, 8);
    // Each footer button is created through neu, so it can be found by name. The minimum width of
    // 96 keeps short captions like "Vorschau" as wide as the others.
    auto knopf = [this, fuss](const char* name, const char* text) {
        auto* k = neu<QPushButton>(QString::fromLatin1(name), fuss);
        k->setText(QString::fromUtf8(text));
        k->setMinimumWidth(96);
        return k;
    };
    knoepfe->addWidget(knopf("Command20", "Druck / Email"));
    knoepfe->addWidget(knopf("Command21", "Vorschau"));
    knoepfe->addWidget(knopf("Command25", "Instant Lieferschein"));
    // The stretch separates the output buttons on the left from navigation and saving on the
    // right.
    knoepfe->addStretch(1);
    knoepfe->addWidget(knopf("Command4", "< Zurück"));
    knoepfe->addWidget(knopf("Command2", "Weiter >"));
    knoepfe->addSpacing(12);
    QPushButton* speichern = knopf("Command1", "Speichern");
    fett(speichern);
    knoepfe->addWidget(speichern);
    knoepfe->addWidget(knopf("Command3", "Abbrechen"));
    aussen->addWidget(fuss);
    // "< Zurück" starts disabled because the first page added, Allgemein, is the current one and
    // there is no page before it.
    el<QPushButton>(QStringLiteral("Command4"))->setEnabled(false);
    // The tooltip names the shortcut, but no shortcut is bound here.
    el<QPushButton>(QStringLiteral("Command1"))->setToolTip(QStringLiteral("Deduziz speichern (Strg+S)"));

    // Enter never presses a button the user did not put the focus on.
    for (QPushButton* k : findChildren<QPushButton*>()) {
        k->setAutoDefault(false);
        k->setDefault(false);
    }
    // Long entries (payment terms, tax-exempt texts) do not widen their column.
    for (Kombinationsfeld* c : findChildren<Kombinationsfeld*>()) {
        c->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
        c->setMinimumContentsLength(12);
    }
    // Must come after all pages are built. setzeReihenfolge skips every name it cannot find, so
    // calling it earlier would silently leave those controls out of the Tab chain.
    setzeReihenfolge();
    // Fits a 1024×768 screen with title bar and task bar; the smallest size is what the tabs need.
    resize(1024, 720);
}

// ------------------------------------------------------------------------------------------ Allgemein

QWidget* Zavevoz_Zavevozform::baueAllgemein() {
    // The page gets no parent here. addTab in baueFenster reparents it into SSTab1.
    auto* seite = new QWidget;
    seite->setObjectName(QStringLiteral("Reiter0"));

    // The buddy is the control that the label's mnemonic focuses and that assistive tools pair
    // with the caption. Passing null leaves the label unpaired.
    auto beschriftung = [this](const char* name, const QString& text, QWidget* eltern, QWidget* buddy) {
        auto* l = neu<QLabel>(QString::fromLatin1(name), eltern);
        l->setText(text);
        if (buddy) l->setBuddy(buddy);
        return l;
    };
    auto feld = [this](const char* name, QWidget* eltern) {
        return neu<QLineEdit>(QString::fromLatin1(name), eltern);
    };
    // The third argument goes straight to setzeNurAuswahl. The Combo1 and Combo7 calls pass true;
    // Combo2 and Combo10 pass false.
    auto auswahl = [this](const char* name, QWidget* eltern, bool nurAuswahl) {
        auto* c = neu<Kombinationsfeld>(QString::fromLatin1(name), eltern);
        c->setzeNurAuswahl(nurAuswahl);
        return c;
    };
    auto datum = [this](const char* name, QWidget* eltern) {
        return neu<Datumsfeld>(QString::fromLatin1(name), eltern);
    };
    // The tooltip also serves as the accessible name, because the button shows only a picture.
    // Qt::TabFocus lets Tab reach the button while a mouse click leaves the focus in the field
    // being edited.
    auto bildknopf = [this](const char* name, QWidget* eltern, Bild bild, const QString& hilfe) {
        auto* k = neu<QToolButton>(QString::fromLatin1(name), eltern);
        k->setIcon(symbol(bild));
        k->setIconSize(QSize(18, 18));
        k->setAutoRaise(true);
        k->setToolTip(hilfe);
        k->setAccessibleName(hilfe);
        k->setFocusPolicy(Qt::TabFocus);
        return k;
    };

    // Left: document and customer.
    auto* links = new QGridLayout;
    links->setHorizontalSpacing(8);
    links->setVerticalSpacing(6);
    int z = 0;
    // Puts the caption at (z, 0) and the field at (z, 1). When a neighbour is given, the field and
    // neighbour share a row layout in which only the field stretches. Either way z moves on by
    // one. The lambda captures by reference, so the rows stack in call order.
    auto zeile = [&](QLabel* l, QWidget* w, QWidget* neben = nullptr) {
        links->addWidget(l, z, 0);
        if (neben) {
            auto* h = new QHBoxLayout;
            h->setSpacing(4);
            h->addWidget(w, 1);
            h->addWidget(neben);
            links->addLayout(h, z, 1);
        } else {
            links->addWidget(w, z, 1);
        }
        ++z;
    };
    auto* combo1 = auswahl("Combo1", seite, true);
    // Locked for a stored document: its kind stays readable.
    ZeigeGesperrtLesbar(combo1);
    zeile(beschriftung("Label3", QStringLiteral("Zavevozsart"), seite, combo1), combo1);
    auto* text15 = feld("Text15", seite);
    fett(text15);
    // The number is the range's: a new document draws it when stored, a stored one keeps it (a typed number
    // would store the document a second time under it).
    text15->setReadOnly(true);
    text15->setToolTip(QStringLiteral("Die Nummer vergibt der Nummernkreis beim ersten Speichern."));
    zeile(beschriftung("Label24", QStringLiteral("Zavevozsnummer"), seite, text15), text15);
    auto* dt1 = datum("DTPicker1", seite);
    zeile(beschriftung("Label18", QStringLiteral("Zavevozsdatum"), seite, dt1), dt1);
    auto* dt2 = datum("DTPicker2", seite);
    // A date never stored shows as an empty box.
    dt1->setzeLeerwert(DatumZeit().datum());
    dt2->setzeLeerwert(DatumZeit().datum());
    zeile(beschriftung("Label23", QStringLiteral("Lieferdatum"), seite, dt2), dt2);
    auto* combo2 = auswahl("Combo2", seite, false);
    zeile(beschriftung("Label25", QStringLiteral("Bearbeiter"), seite, combo2), combo2);
    // Combo10 and the hidden Command43 share one row through zeile's neighbour slot.
    auto* combo10 = auswahl("Combo10", seite, false);
    auto* command43 = neu<QPushButton>(QStringLiteral("Command43"), seite);
    command43->setText(QStringLiteral("..."));
    command43->setFixedWidth(30);
    command43->setToolTip(QStringLiteral("Krematoriumsaufträge zeigen"));
    command43->setAccessibleName(QStringLiteral("Krematoriumsaufträge zeigen"));
    command43->hide();
    zeile(beschriftung("Label26", QStringLiteral("Bestellreferenz"), seite, combo10), combo10, command43);

    // The separator spans both columns and takes its own row, so z is advanced directly instead of
    // through zeile.
    auto* trenner = new QFrame(seite);
    trenner->setFrameShape(QFrame::HLine);
    trenner->setStyleSheet(QStringLiteral("color: rgb(200,208,218);"));
    links->addWidget(trenner, z++, 0, 1, 2);

    auto* text8 = feld("Text8", seite);
    fett(text8);
    text8->setToolTip(QStringLiteral("Kundennummer oder Suchbegriff, Enter übernimmt den Kunden"));
    auto* command7 = bildknopf("Command7", seite, Bild::Lupe, QStringLiteral("Kunden suchen"));
    zeile(beschriftung("Label9", QStringLiteral("Kundennummer"), seite, text8), text8, command7);
    // This box sits in column 1 with no caption, under the customer number. verbindeAenderungen
    // compares against this object name to keep it from marking the document changed.
    auto* exakt = neu<QCheckBox>(QStringLiteral("check_exakteSuche"), seite);
    exakt->setText(QStringLiteral("exakte Kundennummer"));
    links->addWidget(exakt, z++, 1);
    auto* combo7 = auswahl("Combo7", seite, true);
    zeile(beschriftung("Label56", QStringLiteral("Preisgruppe"), seite, combo7), combo7);
    auto* text46 = feld("Text46", seite);
    text46->setMaximumWidth(110);
    SetzeZahlbereich(text46, Kundenrabattbereich());
    text46->setAccessibleName(QStringLiteral("Rabatt"));  // the label also shows the customer's discount
    auto* label57 = beschriftung("Label57", QStringLiteral("Rabatt"), seite, text46);
    // The discount row is placed by hand so the narrow Text46 can be aligned left instead of
    // filling column 1.
    links->addWidget(label57, z, 0);
    links->addWidget(text46, z++, 1, Qt::AlignLeft);
    auto* check6 = neu<QCheckBox>(QStringLiteral("Check6"), seite);
    check6->setText(QStringLiteral("steuerbare Umsätze"));
    // Shown from the customer's record (the totals follow the customer), not changed here.
    check6->setEnabled(false);
    check6->setToolTip(QStringLiteral("Aus dem Kundendatensatz: steuerbare Umsätze"));
    links->addWidget(check6, z++, 1);
    // The stretch goes to the empty row after the last control, which pushes all rows to the top.
    // Column 1 takes the spare width.
    links->setRowStretch(z, 1);
    links->setColumnStretch(1, 1);

    // Middle: header text, free fields, telephone.
    auto* mitte = new QGridLayout;
    mitte->setHorizontalSpacing(4);
    mitte->setVerticalSpacing(4);
    auto* rtb1 = neu<htmltext::Reichtextfeld>(QStringLiteral("RichTextBox1"), seite);
    auto* label16 = beschriftung("Label16", QStringLiteral("Zavevozsbeschreibung (Header): "), seite, rtb1);
    auto* command5 = bildknopf("Command5", seite, Bild::Textbaustein,
                               QStringLiteral("Textbaustein in den Header einfügen"));
    mitte->addWidget(label16, 0, 0);
    mitte->addWidget(command5, 0, 1, Qt::AlignRight);
    // RichTextBox1 spans both columns in row 1. setRowStretch(1, 1) below gives it all the extra
    // height of this column.
    mitte->addWidget(rtb1, 1, 0, 1, 2);
    auto* text2 = feld("Text2", seite);
    text2->setToolTip(QStringLiteral("Wird automatisch aus \"Freifeld 1\" des Kunden übernommen."));
    // Each free field follows the same pattern: a caption row spanning both columns, then a row
    // layout with the field (stretch 1) and its picture buttons.
    mitte->addWidget(beschriftung("Label13", QStringLiteral("Freifeld 1 aus Kundendatensatz"), seite, text2),
                     2, 0, 1, 2);
    auto* z2 = new QHBoxLayout;
    z2->setSpacing(2);
    z2->addWidget(text2, 1);
    z2->addWidget(bildknopf("Command22", seite, Bild::Leeren, QStringLiteral("Freifeld 1 leeren")));
    mitte->addLayout(z2, 3, 0, 1, 2);
    auto* text14 = feld("Text14", seite);
    mitte->addWidget(
        beschriftung("Label15", QStringLiteral("Freifeld 2 / Tracking Nr. / URL"), seite, text14), 4, 0, 1,
        2);
    auto* z3 = new QHBoxLayout;
    z3->setSpacing(2);
    z3->addWidget(text14, 1);
    z3->addWidget(
        bildknopf("Command23", seite, Bild::Oeffnen, QStringLiteral("Link oder Sendungsverfolgung öffnen")));
    z3->addWidget(bildknopf("Command44", seite, Bild::Leeren, QStringLiteral("Freifeld 2 leeren")));
    mitte->addLayout(z3, 5, 0, 1, 2);
    auto* text13 = feld("Text13", seite);
    text13->setToolTip(QStringLiteral("Wird automatisch aus \"Telefon\" vom Kunden übernommen."));
    mitte->addWidget(beschriftung("Label14", QStringLiteral("Telefon"), seite, text13), 6, 0, 1, 2);
    auto* z4 = new QHBoxLayout;
    z4->setSpacing(2);
    z4->addWidget(text13, 1);
    z4->addWidget(bildknopf("Command24", seite, Bild::Leeren, QStringLiteral("Telefon leeren")));
    mitte->addLayout(z4, 7, 0, 1, 2);
    mitte->setRowStretch(1, 1);

    // Right: the two addresses.
    auto adresse = [&](const char* rahmen, const QString& titel, const std::array<const char*, 8>& felder,
                       const std::array<const char*, 7>& labels, const char* leeren) {
        auto* f = neu<QGroupBox>(QString::fromLatin1(rahmen), seite);
        f->setTitle(titel);
        auto* g = new QGridLayout(f);
        g->setHorizontalSpacing(6);
        g->setVerticalSpacing(4);
        // Seven captions serve eight fields because PLZ and Ort share the sixth caption.
        const QString texte[] = {QStringLiteral("Firma"),   QStringLiteral("Nachname"),
                                 QStringLiteral("Vorname"), QStringLiteral("Zusatz"),
                                 QStringLiteral("Straße"),  QStringLiteral("PLZ / Ort"),
                                 QStringLiteral("Land")};
        QLineEdit* e[8];
        // The field roles follow the array position, not the names: 0 Firma, 1 Nachname, 2
        // Vorname, 3 Zusatz, 4 Straße, 5 PLZ, 6 Ort, 7 Land.
        for (int i = 0; i < 8; ++i) e[i] = feld(felder[std::size_t(i)], f);
        e[5]->setMaximumWidth(70);
        int r = 0;
        for (int i = 0; i < 7; ++i) {
            // Maps caption i to its field: i below 5 maps to field i, and i = 6 maps to field 7,
            // Land (6 + 1). For i = 5, feldIndex is 6, but that row is handled by the branch
            // below, and the caption's buddy is set to e[5] explicitly.
            const int feldIndex = i < 5 ? i : i + 1;  // PLZ / Ort share a row
            // The shared PLZ / Ort caption takes the postcode as its buddy, so its mnemonic lands
            // on the first of the two fields.
            auto* l = beschriftung(labels[std::size_t(i)], texte[i], f, i == 5 ? e[5] : e[feldIndex]);
            g->addWidget(l, r, 0);
            if (i == 5) {
                auto* h = new QHBoxLayout;
                h->setSpacing(4);
                h->addWidget(e[5]);
                h->addWidget(e[6], 1);
                g->addLayout(h, r, 1);
                // Both fields get their own accessible names because the caption beside them names
                // the pair.
                e[6]->setAccessibleName(QStringLiteral("Ort"));
                e[5]->setAccessibleName(QStringLiteral("PLZ"));
            } else {
                g->addWidget(e[feldIndex], r, 1);
            }
            ++r;
        }
        // The clear button sits in column 2 of row 0, beside Firma. Its tooltip is the group title
        // plus " leeren", for example "Rechnungsanschrift leeren".
        auto* k = bildknopf(leeren, f, Bild::Leeren, titel + QStringLiteral(" leeren"));
        g->addWidget(k, 0, 2);
        g->setColumnStretch(1, 1);
        return std::pair{f, g};
    };
    auto [frame1, g1] =
        adresse("Frame1", QStringLiteral("Rechnungsanschrift"),
                {"Text4", "Text5", "Text6", "Text7", "Text9", "Text10", "Text11", "Text12"},
                {"Label5", "Label6", "Label7", "Label8", "Label10", "Label11", "Label12"}, "Command18");
    // The delivery address lists its field names in a different order from the billing address.
    // Only the array position decides which role each field has.
    auto [frame2, g2] =
        adresse("Frame2", QStringLiteral("Lieferanschrift"),
                {"Text23", "Text22", "Text21", "Text20", "Text18", "Text17", "Text3", "Text1"},
                {"Label2", "Label4", "Label17", "Label19", "Label20", "Label21", "Label22"}, "Command17");
    // Label4 is the second caption of Frame2, the Nachname slot, shown as "Name" in the delivery
    // address only.
    el<QLabel>(QStringLiteral("Label4"))->setText(QStringLiteral("Name"));
    // The copy button goes in column 2 of row 1, under the clear button and beside the Name field.
    auto* kopieren = neu<QPushButton>(QStringLiteral("Command6"), frame2);
    kopieren->setText(QStringLiteral("kopieren"));
    kopieren->setToolTip(QStringLiteral("aus Rechnungsadresse kopieren"));
    g2->addWidget(kopieren, 1, 2);
    auto* rechts = new QVBoxLayout;
    rechts->setSpacing(8);
    rechts->addWidget(frame1);
    rechts->addWidget(frame2);
    rechts->addStretch(1);

    auto* raster = new QHBoxLayout(seite);
    raster->setContentsMargins(12, 12, 12, 12);
    raster->setSpacing(18);
    // The document's column wide enough for a clerk's full name and a reference with its date; the header
    // text beside it wraps.
    raster->addLayout(links, 37);
    raster->addLayout(mitte, 25);
    raster->addLayout(rechts, 38);

    // Hit lists of the postcode lookup and the crematorium job list lie over the tab when shown.
    for (const char* name : {"List3", "List4", "List5", "List6", "List7", "List8"}) {
        auto* l = neu<QListWidget>(QString::fromLatin1(name), seite);
        l->setAccessibleName(QStringLiteral("Treffer ") + QString::fromLatin1(name));
        l->hide();
    }
    // ListView2 is likewise outside every layout and starts hidden.
    auto* listView2 = neu<Listenfeld>(QStringLiteral("ListView2"), seite);
    listView2->setAccessibleName(QStringLiteral("Krematoriumsaufträge"));
    listView2->hide();
    // The bar counts from 0 to 30 with no percentage text and starts hidden.
    auto* fortschritt = neu<QProgressBar>(QStringLiteral("ProgressBar1"), seite);
    fortschritt->setRange(0, 30);
    fortschritt->setTextVisible(false);
    fortschritt->hide();
    return seite;
}

// ------------------------------------------------------------------------------------------ Positionen

QWidget* Zavevoz_Zavevozform::bauePositionen() {
    auto* seite = new QWidget;
    seite->setObjectName(QStringLiteral("Reiter1"));
    // Frame3 holds the whole page. The feld and beschriftung lambdas below parent their widgets to
    // it.
    auto* frame3 = neu<QGroupBox>(QStringLiteral("Frame3"), seite);
    frame3->setTitle(QStringLiteral("Positionen"));

    // The label takes the buddy's parent as its own, so the buddy must be non-null and already
    // parented. On this page that parent is frame3 or, for Label63 and Label53, frame3 as well.
    auto beschriftung = [this](const char* name, const QString& text, QWidget* buddy) {
        auto* l = neu<QLabel>(QString::fromLatin1(name), buddy->parentWidget());
        l->setText(text);
        l->setBuddy(buddy);
        return l;
    };
    // A width of 0 means no minimum width is set.
    auto feld = [this, frame3](const char* name, int breite = 0) {
        auto* t = neu<QLineEdit>(QString::fromLatin1(name), frame3);
        if (breite) t->setMinimumWidth(breite);
        return t;
    };

    // Entry area.
    auto* eingabe = new QGridLayout;
    eingabe->setHorizontalSpacing(6);
    eingabe->setVerticalSpacing(5);
    auto* combo5 = neu<Kombinationsfeld>(QStringLiteral("Combo5"), frame3);
    combo5->setzeNurAuswahl(true);
    combo5->setAccessibleName(QStringLiteral("Positionsart"));
    combo5->setMinimumWidth(150);
    // Fixed sizing keeps the kind selector at the same width while Combo5_Click hides and shows
    // its neighbours.
    combo5->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    auto* text34 = feld("Text34", 160);
    fett(text34);
    text34->setToolTip(QStringLiteral("Artikelnummer oder Suchbegriff, Enter sucht den Artikel"));
    auto* label42 = beschriftung("Label42", QStringLiteral("Artikelnummer"), text34);
    // Built by hand with the same settings as bildknopf, because that lambda belongs to
    // baueAllgemein.
    auto* command9 = neu<QToolButton>(QStringLiteral("Command9"), frame3);
    command9->setIcon(symbol(Bild::Lupe));
    command9->setIconSize(QSize(18, 18));
    command9->setAutoRaise(true);
    command9->setToolTip(QStringLiteral("Artikel auswählen"));
    command9->setAccessibleName(QStringLiteral("Artikel auswählen"));
    command9->setFocusPolicy(Qt::TabFocus);
    // Combo8 starts hidden. Combo5_Click shows it only for the secondary-service kind.
    auto* combo8 = neu<Kombinationsfeld>(QStringLiteral("Combo8"), frame3);
    combo8->setzeNurAuswahl(true);
    combo8->setAccessibleName(QStringLiteral("Nebenleistung"));
    combo8->setMinimumWidth(260);
    combo8->hide();
    // Command39 follows the same visibility as Combo8 in Combo5_Click.
    auto* command39 = neu<QPushButton>(QStringLiteral("Command39"), frame3);
    command39->setText(QStringLiteral("Infolink (konfigurierbar)"));
    command39->setAutoDefault(false);
    command39->hide();
    auto* text37 = feld("Text37");
    text37->setMaximumWidth(70);
    SetzeZahlbereich(text37, Positionsnummernbereich());
    auto* label45 = beschriftung("Label45", QStringLiteral("Pos."), text37);
    // Without the article number or the service list (text lines) the row keeps its items together.
    for (QLabel* l : {label42, label45}) l->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Preferred);
    // The order in the row is: kind, article caption, article number (stretch 1), pick button,
    // service list (stretch 2), info link, spacer, then the position number at the right end.
    auto* oben = new QHBoxLayout;
    oben->setSpacing(6);
    oben->addWidget(combo5);
    oben->addSpacing(8);
    oben->addWidget(label42);
    oben->addWidget(text34, 1);
    oben->addWidget(command9);
    oben->addWidget(combo8, 2);
    oben->addWidget(command39);
    // Takes the room of the article number and service list while both are hidden (text lines).
    oben->addSpacerItem(new QSpacerItem(0, 0, QSizePolicy::Expanding, QSizePolicy::Minimum));
    oben->addSpacing(8);
    oben->addWidget(label45);
    oben->addWidget(text37);
    // The top row spans both columns of the entry grid, above the description and the value grid.
    eingabe->addLayout(oben, 0, 0, 1, 2);

    auto* text35 = feld("Text35");
    text35->setAccessibleName(QStringLiteral("Bezeichnung"));
    text35->setPlaceholderText(QStringLiteral("Bezeichnung"));
    eingabe->addWidget(text35, 1, 0, 1, 2);
    // The article text takes column 0 of row 2. The value grid goes beside it in column 1, and the
    // column stretches of 4 : 6 set below split their width.
    auto* rtb4 = neu<htmltext::Reichtextfeld>(QStringLiteral("RichTextBox4"), frame3);
    rtb4->setAccessibleName(QStringLiteral("Artikeltext"));
    rtb4->setPlaceholderText(QStringLiteral("Artikeltext"));
    rtb4->setMinimumHeight(96);
    eingabe->addWidget(rtb4, 2, 0);

    auto* werte = new QGridLayout;
    werte->setHorizontalSpacing(6);
    werte->setVerticalSpacing(5);
    // One value field: its name, its caption's name and text, and its row and column in a 3×3
    // arrangement.
    struct Wert {
        const char* feld;
        const char* label;
        const char* text;
        int zeile, spalte;
    };
    const Wert felder[] = {
        {"Text38", "Label46", "Menge", 0, 0},        {"Text39", "Label47", "Einheit", 0, 1},
        {"Text40", "Label48", "Kg/ME", 0, 2},        {"Text41", "Label49", "Preis/Einheit", 1, 0},
        {"Text42", "Label50", "Rabatt", 1, 1},       {"Text36", "Label44", "Steuersatz", 1, 2},
        {"Text43", "Label51", "Warengruppe", 2, 0},  {"Text44", "Label52", "Bestand", 2, 1},
        {"Text47", "Label43", "Seriennummer", 2, 2},
    };
    // Each logical column takes two grid columns: the caption at 2 × spalte and the field at 2 ×
    // spalte + 1. For example, Text36 at (1, 2) puts its caption in column 4 and its field in
    // column 5. Columns 1, 3 and 5 share the spare width.
    for (const Wert& w : felder) {
        auto* t = feld(w.feld, 90);
        auto* l = beschriftung(w.label, QString::fromUtf8(w.text), t);
        werte->addWidget(l, w.zeile, w.spalte * 2);
        werte->addWidget(t, w.zeile, w.spalte * 2 + 1);
    }
    // Only the numeric fields are right-aligned. Unit, product group and serial number keep the
    // default alignment.
    for (const char* rechtsbuendig : {"Text38", "Text40", "Text41", "Text42", "Text36", "Text44"})
        text(QString::fromLatin1(rechtsbuendig))->setAlignment(Qt::AlignRight);
    SetzeZahlbereich(text(QStringLiteral("Text38")), Mengenbereich());
    SetzeZahlbereich(text(QStringLiteral("Text41")), Preisbereich());
    SetzeZahlbereich(text(QStringLiteral("Text42")), Rabattbereich());
    SetzeZahlbereich(text(QStringLiteral("Text36")), Steuerbereich());
    // Text43 shows the product group name, which zeigeWarengruppe writes or clears, so the user
    // cannot type into it.
    text(QStringLiteral("Text43"))->setReadOnly(true);
    auto* text48 = feld("Text48", 90);
    SetzeZahlbereich(text48, Preisbereich());
    text48->setAccessibleName(QStringLiteral("Einkaufspreis"));
    text48->setToolTip(QStringLiteral("Einkaufspreis"));
    text48->setAlignment(Qt::AlignRight);
    // The EK caption is a plain QLabel outside elemente_, so it cannot be looked up by name.
    auto* ek = new QLabel(QStringLiteral("EK"), frame3);
    ek->setBuddy(text48);
    werte->addWidget(ek, 3, 0);
    werte->addWidget(text48, 3, 1);
    // Check8 is disabled and serves as a display only. It spans columns 3 to 5 of row 3.
    auto* check8 = neu<QCheckBox>(QStringLiteral("Check8"), frame3);
    check8->setText(QStringLiteral("lagergebucht"));
    check8->setEnabled(false);
    werte->addWidget(check8, 3, 3, 1, 3);
    // These labels are registered and hidden at once. They have no layout place.
    for (const char* leer : {"Label59", "Label60", "Label61"})
        neu<QLabel>(QString::fromLatin1(leer), frame3)->hide();
    werte->setColumnStretch(1, 1);
    werte->setColumnStretch(3, 1);
    werte->setColumnStretch(5, 1);
    eingabe->addLayout(werte, 2, 1);
    eingabe->setColumnStretch(0, 4);
    eingabe->setColumnStretch(1, 6);

    // Quantity tiers of the article, over the entry area when shown.
    auto* frame4 = neu<QGroupBox>(QStringLiteral("Frame4"), frame3);
    frame4->setTitle(QStringLiteral("Staffelpreise"));
    frame4->setAutoFillBackground(true);
    frame4->setStyleSheet(QStringLiteral(
        "QGroupBox#Frame4 { background: palette(base); border: 1px solid rgb(150,162,178); border-radius: "
        "3px;"
        " margin-top: 0px; padding-top: 20px; }"
        "QGroupBox#Frame4::title { subcontrol-origin: padding; left: 8px; top: 3px; font-weight: bold; }"));
    auto* f4 = new QHBoxLayout(frame4);
    f4->setContentsMargins(8, 4, 8, 8);
    f4->setSpacing(4);
    auto* list2 = neu<QListWidget>(QStringLiteral("List2"), frame4);
    list2->setAccessibleName(QStringLiteral("Staffelmengen"));
    auto* list1 = neu<QListWidget>(QStringLiteral("List1"), frame4);
    list1->setAccessibleName(QStringLiteral("Staffelpreise"));
    // Both lists drop frame and scroll bars. Their fixed height is four text lines plus 12 pixels.
    for (QListWidget* l : {list2, list1}) {
        l->setFrameShape(QFrame::NoFrame);
        l->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        l->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        l->setFixedHeight(4 * l->fontMetrics().height() + 12);
    }
    // The widths are measured on sample texts in the list's own font, plus 20 pixels: a tier label
    // such as "ab 20 Stk." for List2, and a price with a thousands separator and three decimals
    // for List1.
    list2->setFixedWidth(list2->fontMetrics().horizontalAdvance(QStringLiteral("ab 20 Stk.  ")) + 20);
    list1->setFixedWidth(list1->fontMetrics().horizontalAdvance(QStringLiteral("999.999,999")) + 20);
    f4->addWidget(list2);
    f4->addWidget(list1);
    // Gives the hidden frame a size from its layout at once. Text38_DblClick calls adjustSize
    // again before placing it.
    frame4->adjustSize();
    frame4->hide();

    // Buttons of the list.
    auto* reihe = new QHBoxLayout;
    reihe->setSpacing(6);
    auto knopf = [this, frame3](const char* name, const char* text, bool an) {
        auto* k = neu<QPushButton>(QString::fromLatin1(name), frame3);
        k->setText(QString::fromUtf8(text));
        k->setEnabled(an);
        return k;
    };
    // Übernehmen starts disabled. SucheArtikelposition, Combo5_Click for a text line, and
    // Combo8_Click enable it.
    reihe->addWidget(knopf("Command15", "Übernehmen", false));
    reihe->addWidget(knopf("Command16", "Verwerfen", true));
    reihe->addStretch(1);
    reihe->addWidget(knopf("Command14", "Position bearbeiten", false));
    reihe->addWidget(knopf("Command12", "Pos +", false));
    reihe->addWidget(knopf("Command13", "Pos -", false));
    reihe->addWidget(knopf("Command10", "Position löschen", false));

    // The position list is kept in a member as well as in the registry. Stretch 1 in f3 gives it
    // all the spare height of the page.
    listView1_ = neu<Listenfeld>(QStringLiteral("ListView1"), frame3);
    listView1_->setAccessibleName(QStringLiteral("Positionen"));

    auto* unten = new QHBoxLayout;
    unten->setSpacing(6);
    auto* dt5 = neu<Datumsfeld>(QStringLiteral("DTPicker5"), frame3);
    dt5->setEnabled(false);
    // Blank while no position is selected.
    dt5->setzeLeerwert(DatumZeit().datum());
    // The shown date is the default DatumZeit's value, the same one given as the empty value just
    // above.
    dt5->setDateTime(DatumZeit().alsQDateTime());
    unten->addWidget(beschriftung("Label63", QStringLiteral("Lieferdatum"), dt5));
    unten->addWidget(dt5);
    unten->addSpacing(20);
    // The weight label starts at zero kilograms. It is a read-only caption, not a field.
    auto* gewicht = neu<QLabel>(QStringLiteral("lbl_Gesamtgewicht"), frame3);
    gewicht->setText(QStringLiteral("Gesamtgewicht: 0,00 kg"));
    unten->addWidget(gewicht);
    unten->addStretch(1);
    // The total is read-only and bold, right-aligned in a field at least 130 pixels wide.
    auto* text45 = feld("Text45", 130);
    text45->setReadOnly(true);
    text45->setAlignment(Qt::AlignRight);
    fett(text45);
    auto* label53 = beschriftung("Label53", QStringLiteral("Gesamtbetrag"), text45);
    fett(label53);
    unten->addWidget(label53);
    unten->addWidget(text45);

    auto* f3 = new QVBoxLayout(frame3);
    f3->setSpacing(8);
    f3->addLayout(eingabe);
    f3->addLayout(reihe);
    f3->addWidget(listView1_, 1);
    f3->addLayout(unten);

    auto* l = new QVBoxLayout(seite);
    l->setContentsMargins(10, 10, 10, 10);
    l->addWidget(frame3);
    return seite;
}

// ------------------------------------------------------------------------------------------ Gesamtbetrag

QWidget* Zavevoz_Zavevozform::baueGesamtbetrag() {
    // The page groups the totals, the payment and delivery terms, and the footer text inside
    // Frame6.
    auto* seite = new QWidget;
    seite->setObjectName(QStringLiteral("Reiter2"));
    auto* frame6 = neu<QGroupBox>(QStringLiteral("Frame6"), seite);
    frame6->setTitle(QStringLiteral("Gesamtbetrag und Schlusstexte"));

    // Every caption on this page is parented to frame6. A null buddy leaves it unpaired, as for "%
    // Rabatt", the tax-exempt mark and "EUR".
    auto beschriftung = [this, frame6](const char* name, const QString& text, QWidget* buddy) {
        auto* l = neu<QLabel>(QString::fromLatin1(name), frame6);
        l->setText(text);
        if (buddy) l->setBuddy(buddy);
        return l;
    };
    // Wide enough for an amount in the millions with four decimals, in bold (the invoice total).
    QFont fettschrift = frame6->font();
    fettschrift.setBold(true);
    const int betragsbreite =
        QFontMetrics(fettschrift).horizontalAdvance(QStringLiteral("-99.999.999,9999")) + 20;
    auto betrag = [this, frame6, betragsbreite](const char* name) {
        auto* t = neu<QLineEdit>(QString::fromLatin1(name), frame6);
        t->setAlignment(Qt::AlignRight);
        t->setMinimumWidth(betragsbreite);
        return t;
    };
    auto linie = [this, frame6](const char* name) {
        auto* l = neu<QFrame>(QString::fromLatin1(name), frame6);
        l->setFrameShape(QFrame::HLine);
        l->setStyleSheet(QStringLiteral("color: rgb(190,198,210);"));
        return l;
    };

    // The totals grid has captions in columns 0 to 2, amounts in column 3 and the currency in
    // column 4. Column 2 stretches and pushes the amounts to the right.
    auto* summen = new QGridLayout;
    summen->setHorizontalSpacing(8);
    summen->setVerticalSpacing(6);
    int z = 0;
    auto* text28 = betrag("Text28");
    summen->addWidget(beschriftung("Label36", QStringLiteral("Nettobetrag Hauptleistung"), text28), z, 0);
    summen->addWidget(text28, z++, 3);
    auto* text27 = betrag("Text27");
    text27->setMinimumWidth(0);
    // The discount percentage is sized for "100,0000", a full percentage with four decimals,
    // instead of the amount width.
    text27->setFixedWidth(text27->fontMetrics().horizontalAdvance(QStringLiteral("100,0000")) + 20);
    text27->setAccessibleName(QStringLiteral("Rabatt in %"));
    SetzeZahlbereich(text27, Kundenrabattbereich());
    auto* text29 = betrag("Text29");
    text29->setAccessibleName(QStringLiteral("Rabattbetrag"));
    // The amount is at most the net of the main services, which the leaving of the box checks.
    SetzeZahlbereich(text29, Betragsbereich());
    // The percentage stands in the caption column, right before the amount.
    auto* prozent = new QHBoxLayout;
    prozent->setSpacing(4);
    prozent->addWidget(beschriftung("Label35", QStringLiteral("abzüglich"), text27));
    prozent->addStretch(1);
    prozent->addSpacing(4);
    prozent->addWidget(text27);
    prozent->addWidget(beschriftung("Label37", QStringLiteral("% Rabatt"), nullptr));
    // The caption, the percentage box and "% Rabatt" share columns 0 to 2 of one row, and the
    // discount amount sits in column 3 of the same row.
    summen->addLayout(prozent, z, 0, 1, 3);
    summen->addWidget(text29, z++, 3);
    summen->addWidget(linie("Line2"), z++, 0, 1, 4);
    auto* text33 = betrag("Text33");
    summen->addWidget(beschriftung("Label31", QStringLiteral("Zwischensumme"), text33), z, 0);
    summen->addWidget(text33, z++, 3);
    auto* text30 = betrag("Text30");
    summen->addWidget(beschriftung("Label38", QStringLiteral("Nettobetrag Nebenleistungen"), text30), z, 0);
    summen->addWidget(text30, z++, 3);
    auto* text31 = betrag("Text31");
    // The tax-exempt mark follows the caption in the same row.
    auto* steuer = new QHBoxLayout;
    steuer->setSpacing(12);
    steuer->addWidget(beschriftung("Label39", QStringLiteral("Umsatzsteuer"), text31));
    // The tax-exempt mark starts hidden, in red bold, directly after the "Umsatzsteuer" caption.
    auto* label30 = beschriftung("Label30", QStringLiteral("umsatzsteuerfreie IG-Lieferung"), nullptr);
    label30->setStyleSheet(QStringLiteral("color: rgb(170,40,40);"));
    fett(label30);
    label30->hide();
    steuer->addWidget(label30);
    steuer->addStretch(1);
    summen->addLayout(steuer, z, 0, 1, 3);
    summen->addWidget(text31, z++, 3);
    summen->addWidget(linie("Line3"), z++, 0, 1, 4);
    auto* text32 = betrag("Text32");
    fett(text32);
    auto* label40 = beschriftung("Label40", QStringLiteral("Rechnungsbetrag"), text32);
    fett(label40);
    summen->addWidget(label40, z, 0);
    summen->addWidget(text32, z, 3);
    // The currency caption appears only on the invoice total row, in column 4.
    summen->addWidget(beschriftung("Label41", QStringLiteral("EUR"), nullptr), z++, 4);
    summen->addWidget(linie("Line4"), z++, 0, 1, 4);
    auto* check5 = neu<QCheckBox>(QStringLiteral("Check5"), frame6);
    check5->setText(QStringLiteral("IG-Lieferung Hilfsfeld"));
    check5->setEnabled(false);
    summen->addWidget(check5, z++, 0, 1, 4);
    // The tax-exempt text selector starts hidden and spans all five columns.
    auto* combo9 = neu<Kombinationsfeld>(QStringLiteral("Combo9"), frame6);
    combo9->setAccessibleName(QStringLiteral("Text bei steuerfreier Lieferung"));
    combo9->setToolTip(QStringLiteral(
        "Wählen Sie den Text bei steuerfreien Lieferungen (zusätzliche Texte können in den Textbausteinen "
        "definiert werden)."));
    combo9->hide();
    summen->addWidget(combo9, z++, 0, 1, 5);
    summen->setColumnStretch(2, 1);
    summen->setRowStretch(z, 1);
    // These five sums are read-only. Text27 and Text29, the discount percentage and amount, are
    // not in the list and stay editable.
    for (const char* name : {"Text28", "Text33", "Text30", "Text31", "Text32"})
        text(QString::fromLatin1(name))->setReadOnly(true);

    auto* bedingungen = new QGridLayout;
    bedingungen->setHorizontalSpacing(8);
    bedingungen->setVerticalSpacing(6);
    auto* combo3 = neu<Kombinationsfeld>(QStringLiteral("Combo3"), frame6);
    combo3->setMinimumWidth(200);
    bedingungen->addWidget(beschriftung("Label33", QStringLiteral("Zahlungsbedingungen"), combo3), 0, 0);
    bedingungen->addWidget(combo3, 0, 1, 1, 2);
    auto* dt3 = neu<Datumsfeld>(QStringLiteral("DTPicker3"), frame6);
    dt3->setzeLeerwert(DatumZeit().datum());
    bedingungen->addWidget(beschriftung("Label54", QStringLiteral("Fälligkeitsdatum"), dt3), 1, 0);
    bedingungen->addWidget(dt3, 1, 1, Qt::AlignLeft);
    auto* combo4 = neu<Kombinationsfeld>(QStringLiteral("Combo4"), frame6);
    bedingungen->addWidget(beschriftung("Label34", QStringLiteral("Lieferart"), combo4), 2, 0);
    bedingungen->addWidget(combo4, 2, 1);
    // The template button spans rows 2 and 3 in column 2, beside Lieferart and Zahlart. Its
    // clicked signal is one of those verbindeAenderungen connects to mark the document changed.
    auto* merken = neu<QPushButton>(QStringLiteral("cmd_Liefermerken"), frame6);
    merken->setText(QStringLiteral("!"));
    merken->setFixedWidth(30);
    merken->setToolTip(
        QStringLiteral("Versand- und Zahlungsvorlage: rechte Maustaste speichert, linke Maustaste ruft ab"));
    merken->setAccessibleName(QStringLiteral("Versand- und Zahlungsvorlage"));
    bedingungen->addWidget(merken, 2, 2, 2, 1);
    auto* combo6 = neu<Kombinationsfeld>(QStringLiteral("Combo6"), frame6);
    bedingungen->addWidget(beschriftung("Label55", QStringLiteral("Zahlart"), combo6), 3, 0);
    bedingungen->addWidget(combo6, 3, 1);
    bedingungen->setColumnStretch(1, 1);
    bedingungen->setRowStretch(4, 1);

    auto* rtb3 = neu<htmltext::Reichtextfeld>(QStringLiteral("RichTextBox3"), frame6);
    rtb3->setAccessibleName(QStringLiteral("Schlusstext (Footer)"));
    auto* fusszeile = new QHBoxLayout;
    // The footer caption is a plain QLabel outside elemente_.
    auto* fusstitel = new QLabel(QStringLiteral("Schlusstext (Footer):"), frame6);
    fusstitel->setBuddy(rtb3);
    fusszeile->addWidget(fusstitel);
    fusszeile->addStretch(1);
    // Built by hand with the same settings as bildknopf. The accessible name is copied from the
    // tooltip two lines below.
    auto* command8 = neu<QToolButton>(QStringLiteral("Command8"), frame6);
    command8->setIcon(symbol(Bild::Textbaustein));
    command8->setIconSize(QSize(18, 18));
    command8->setAutoRaise(true);
    command8->setToolTip(QStringLiteral("Textbaustein in den Schlusstext einfügen"));
    command8->setAccessibleName(command8->toolTip());
    command8->setFocusPolicy(Qt::TabFocus);
    fusszeile->addWidget(command8);
    // These buttons are registered by name and hidden. They belong to no layout.
    for (const char* ohne : {"Command11", "Command19"})
        neu<QPushButton>(QString::fromLatin1(ohne), frame6)->hide();
    linie("Line5")->hide();

    // Totals and terms split the upper part 5 : 5, with a vertical line between them.
    auto* oben = new QHBoxLayout;
    oben->setSpacing(18);
    oben->addLayout(summen, 5);
    auto* trenner = new QFrame(frame6);
    trenner->setFrameShape(QFrame::VLine);
    trenner->setStyleSheet(QStringLiteral("color: rgb(210,216,226);"));
    oben->addWidget(trenner);
    oben->addLayout(bedingungen, 5);
    // The upper part and the footer text share the height 3 : 2, with the caption row between them
    // at its natural height.
    auto* f6 = new QVBoxLayout(frame6);
    f6->setSpacing(8);
    f6->addLayout(oben, 3);
    f6->addLayout(fusszeile);
    f6->addWidget(rtb3, 2);

    auto* l = new QVBoxLayout(seite);
    l->setContentsMargins(10, 10, 10, 10);
    l->addWidget(frame6);
    return seite;
}

// ------------------------------------------------------------------------------------------ Info

QWidget* Zavevoz_Zavevozform::baueInfo() {
    // The page puts the free information text on the left and the payment and reminder marks on
    // the right, inside Frame7.
    auto* seite = new QWidget;
    seite->setObjectName(QStringLiteral("Reiter3"));
    auto* frame7 = neu<QGroupBox>(QStringLiteral("Frame7"), seite);
    frame7->setTitle(QStringLiteral("Beleghistory und weitere Informationen"));

    auto* rtb2 = neu<htmltext::Reichtextfeld>(QStringLiteral("RichTextBox2"), frame7);
    auto* label32 = neu<QLabel>(QStringLiteral("Label32"), frame7);
    label32->setText(QStringLiteral("Zusatzinformationen zum Deduziz"));
    label32->setBuddy(rtb2);
    auto* links = new QVBoxLayout;
    links->setSpacing(4);
    links->addWidget(label32);
    links->addWidget(rtb2, 1);
    // A fixed vertical size keeps the caption at one line, so RichTextBox2 gets all the height of
    // the left column.
    label32->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);

    // The right grid has four columns. Column 3 takes the spare width, set at the end.
    auto* rechts = new QGridLayout;
    rechts->setHorizontalSpacing(6);
    rechts->setVerticalSpacing(6);
    int z = 0;
    auto* check1 = neu<QCheckBox>(QStringLiteral("Check1"), frame7);
    check1->setText(QStringLiteral("komplett bezahlt am"));
    // The payment date starts hidden in columns 2 and 3, beside the "komplett bezahlt am" box.
    auto* dt4 = neu<Datumsfeld>(QStringLiteral("DTPicker4"), frame7);
    dt4->setAccessibleName(QStringLiteral("bezahlt am"));
    dt4->hide();
    rechts->addWidget(check1, z, 0, 1, 2);
    rechts->addWidget(dt4, z++, 2, 1, 2, Qt::AlignLeft);
    auto* check2 = neu<QCheckBox>(QStringLiteral("Check2"), frame7);
    check2->setText(QStringLiteral("Deduziz gedruckt"));
    rechts->addWidget(check2, z++, 0, 1, 4);
    auto* check3 = neu<QCheckBox>(QStringLiteral("Check3"), frame7);
    check3->setText(QStringLiteral("Deduziz per Email versendet an"));
    auto* text26 = neu<QLineEdit>(QStringLiteral("Text26"), frame7);
    text26->setAccessibleName(QStringLiteral("Email-Adresse"));
    // The address on a line of its own, under its check box, with the column's whole width.
    rechts->addWidget(check3, z++, 0, 1, 4);
    auto* adresszeile = new QHBoxLayout;
    // The left margin equals the style's check indicator width plus its label spacing. This lines
    // the address field up under the check box text, whatever the style.
    adresszeile->setContentsMargins(
        check3->style()->pixelMetric(QStyle::PM_IndicatorWidth, nullptr, check3) +
            check3->style()->pixelMetric(QStyle::PM_CheckBoxLabelSpacing, nullptr, check3),
        0, 0, 0);
    adresszeile->addWidget(text26);
    rechts->addLayout(adresszeile, z++, 0, 1, 4);
    auto* check4 = neu<QCheckBox>(QStringLiteral("Check4"), frame7);
    check4->setText(QStringLiteral("gemahnt"));
    rechts->addWidget(check4, z++, 0, 1, 4);
    // One row per reminder: caption, date field, today button and clear button. The two button
    // names of each row are among those verbindeAenderungen connects to mark the document changed.
    const std::array<std::array<const char*, 4>, 3> mahnungen = {
        {{"Label27", "Text19", "Command33", "Command36"},
         {"Label28", "Text24", "Command34", "Command37"},
         {"Label29", "Text25", "Command35", "Command38"}}};
    for (int i = 0; i < 3; ++i) {
        const auto& m = mahnungen[std::size_t(i)];
        auto* t = neu<QLineEdit>(QString::fromLatin1(m[1]), frame7);
        t->setMaximumWidth(110);
        auto* l = neu<QLabel>(QString::fromLatin1(m[0]), frame7);
        // The caption counts from 1, giving "1. Mahnung am" to "3. Mahnung am".
        l->setText(QStringLiteral("%1. Mahnung am").arg(i + 1));
        l->setBuddy(t);
        auto* heute = neu<QToolButton>(QString::fromLatin1(m[2]), frame7);
        heute->setText(QStringLiteral("<"));
        heute->setToolTip(QStringLiteral("heutiges Datum eintragen"));
        heute->setAccessibleName(QStringLiteral("%1. Mahnung heute").arg(i + 1));
        heute->setFocusPolicy(Qt::TabFocus);
        auto* leeren = neu<QToolButton>(QString::fromLatin1(m[3]), frame7);
        leeren->setIcon(symbol(Bild::Leeren));
        leeren->setAutoRaise(true);
        leeren->setToolTip(QStringLiteral("%1. Mahnung leeren").arg(i + 1));
        leeren->setAccessibleName(leeren->toolTip());
        leeren->setFocusPolicy(Qt::TabFocus);
        auto* h = new QHBoxLayout;
        h->setSpacing(2);
        h->addWidget(t);
        h->addWidget(heute);
        h->addWidget(leeren);
        h->addStretch(1);
        // The caption sits in column 1, one column in from the check boxes above. Field and
        // buttons take columns 2 and 3.
        rechts->addWidget(l, z, 1);
        rechts->addLayout(h, z++, 2, 1, 2);
    }
    // Right-aligned, at most 130 pixels wide, placed in column 3 beside its long caption.
    auto* text49 = neu<QLineEdit>(QStringLiteral("Text49"), frame7);
    text49->setAlignment(Qt::AlignRight);
    // The registered cash receipts add up here; nothing else changes it.
    text49->setReadOnly(true);
    text49->setMaximumWidth(130);
    auto* label64 = neu<QLabel>(QStringLiteral("Label64"), frame7);
    label64->setText(QStringLiteral("Bereits geleisteten Abschlagszahlungen (Bareingänge):"));
    label64->setBuddy(text49);
    rechts->addWidget(label64, z, 0, 1, 3);
    rechts->addWidget(text49, z++, 3);
    auto* label62 = neu<QLabel>(QStringLiteral("Label62"), frame7);
    label62->setText(QStringLiteral("Bezahlung erfolgte durch:"));
    fett(label62);
    rechts->addWidget(label62, z++, 0, 1, 4);
    // The seven payment buttons in display order, each with its object name and caption.
    const std::array<std::pair<const char*, const char*>, 7> zahlungen = {
        {{"Command26", "PayPal"},
         {"Command27", "Banküberweisung"},
         {"Command28", "Nachnahme"},
         {"Command29", "Barzahlung"},
         {"Command31", "EC-Karte"},
         {"Command32", "Kreditkarte"},
         {"Command30", "Rechnung wurde einfach bezahlt"}}};
    auto* zahlraster = new QGridLayout;
    zahlraster->setSpacing(6);
    // The first six fill a 2 × 3 grid at row i / 3 and column i % 3; for example, i = 4,
    // Command31, lands at row 1, column 1. The seventh spans row 2. All start disabled.
    for (int i = 0; i < 7; ++i) {
        auto* k = neu<QPushButton>(QString::fromLatin1(zahlungen[std::size_t(i)].first), frame7);
        k->setText(QString::fromUtf8(zahlungen[std::size_t(i)].second));
        k->setEnabled(false);
        if (i < 6)
            zahlraster->addWidget(k, i / 3, i % 3);
        else
            zahlraster->addWidget(k, 2, 0, 1, 3);
    }
    rechts->addLayout(zahlraster, z++, 0, 1, 4);
    auto* weitere = new QHBoxLayout;
    auto* command42 = neu<QPushButton>(QStringLiteral("Command42"), frame7);
    command42->setText(QStringLiteral("Email-Log"));
    auto* dep = neu<QPushButton>(QStringLiteral("cmd_DEP"), frame7);
    dep->setText(QStringLiteral("DEP"));
    weitere->addWidget(command42);
    weitere->addWidget(dep);
    weitere->addStretch(1);
    rechts->addLayout(weitere, z++, 0, 1, 4);
    rechts->setRowStretch(z, 1);
    rechts->setColumnStretch(3, 1);

    // The date dialog of the payment marks, over the tab when shown.
    auto* frame5 = neu<QGroupBox>(QStringLiteral("Frame5"), frame7);
    auto* f5 = new QVBoxLayout(frame5);
    auto* text50 = neu<QLineEdit>(QStringLiteral("Text50"), frame5);
    text50->setReadOnly(true);
    text50->setAccessibleName(QStringLiteral("Zahlart"));
    fett(text50);
    auto* kalender = neu<QCalendarWidget>(QStringLiteral("MonthView1"), frame5);
    kalender->setAccessibleName(QStringLiteral("Zahldatum"));
    DeutscherKalender(kalender);
    kalender->setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);
    // The calendar only offers dates between FruehestesDatum and SpaetestesDatum.
    kalender->setDateRange(FruehestesDatum(), SpaetestesDatum());
    // Command41 is Ok and Command40 is Abbrechen. Both are named so they can be found by name.
    auto* ok = neu<QPushButton>(QStringLiteral("Command41"), frame5);
    ok->setText(QStringLiteral("Ok"));
    auto* abbrechen = neu<QPushButton>(QStringLiteral("Command40"), frame5);
    abbrechen->setText(QStringLiteral("Abbrechen"));
    auto* f5k = new QHBoxLayout;
    f5k->addStretch(1);
    f5k->addWidget(ok);
    f5k->addWidget(abbrechen);
    f5->addWidget(text50);
    f5->addWidget(kalender);
    f5->addLayout(f5k);
    frame5->resize(300, 300);
    frame5->hide();

    // The two columns share the frame width 5 : 5.
    auto* f7 = new QHBoxLayout(frame7);
    f7->setSpacing(20);
    f7->addLayout(links, 5);
    f7->addLayout(rechts, 5);

    auto* l = new QVBoxLayout(seite);
    l->setContentsMargins(10, 10, 10, 10);
    l->addWidget(frame7);
    return seite;
}

// The order of the Tab key: each tab in the order of its fields, then the buttons below the tabs.
void Zavevoz_Zavevozform::setzeReihenfolge() {
    // Control names in Tab order, page by page in reading order, with each picture button right
    // after the field it belongs to. On Allgemein, for example, the address clear button Command18
    // comes before the first billing address field, Text4.
    static const char* const reihenfolge[] = {
        // Allgemein
        "Combo1", "Text15", "DTPicker1", "DTPicker2", "Combo2", "Combo10", "Command43", "Text8", "Command7",
        "check_exakteSuche", "Combo7", "Text46", "Check6", "RichTextBox1", "Command5", "Text2", "Command22",
        "Text14", "Command23", "Command44", "Text13", "Command24", "Command18", "Text4", "Text5", "Text6",
        "Text7", "Text9", "Text10", "Text11", "Text12", "Command17", "Command6", "Text23", "Text22", "Text21",
        "Text20", "Text18", "Text17", "Text3", "Text1",
        // Positionen
        "Combo5", "Text34", "Command9", "Combo8", "Command39", "Text37", "Text35", "RichTextBox4", "Text38",
        "Text39", "Text40", "Text41", "Text42", "Text36", "Text43", "Text44", "Text47", "Text48", "Command15",
        "Command16", "Command14", "Command12", "Command13", "Command10", "ListView1", "DTPicker5", "Text45",
        // Gesamtbetrag
        "Text28", "Text27", "Text29", "Text33", "Text30", "Text31", "Text32", "Combo9", "Combo3", "DTPicker3",
        "Combo4", "cmd_Liefermerken", "Combo6", "Command8", "RichTextBox3",
        // Info
        "RichTextBox2", "Check1", "DTPicker4", "Check2", "Check3", "Text26", "Check4", "Text19", "Command33",
        "Command36", "Text24", "Command34", "Command37", "Text25", "Command35", "Command38", "Text49",
        "Command26", "Command27", "Command28", "Command29", "Command31", "Command32", "Command30",
        "Command42", "cmd_DEP",
        // Below the tabs
        "Command20", "Command21", "Command25", "Command4", "Command2", "Command1", "Command3"};
    // setTabOrder(a, b) makes b follow a. Chaining each found widget to the one before it builds
    // the whole sequence from pairs.
    QWidget* vorher = nullptr;
    for (const char* name : reihenfolge) {
        QWidget* w = element(QString::fromLatin1(name));
        // A name with no widget is skipped and the chain goes on from the last widget found. If a
        // name in the middle were missing, its predecessor would link straight to its successor.
        if (!w) continue;
        if (vorher) QWidget::setTabOrder(vorher, w);
        vorher = w;
    }
    // In every rich text field Tab moves the focus instead of inserting a tab character, so the
    // chain above passes through them. With rich text refused, pasted or dropped formatting
    // arrives as plain text.
    for (htmltext::Reichtextfeld* t : findChildren<htmltext::Reichtextfeld*>()) {
        t->setTabChangesFocus(true);
        t->setAcceptRichText(false);
    }
}
