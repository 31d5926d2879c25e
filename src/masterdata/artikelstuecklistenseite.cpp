/*
 * Builds the bill-of-materials page: a check box that shows or hides a frame holding the position
 * list, the components' total weight and a row for buttons placed there by another part of the
 * editor. ZeigeStueckliste refills the list from stueckliste::Zeilen and reports the row count
 * through positionenGezeigt. Choosing a row writes that row's Pos number into
 * GewaehlteStuecklistenposition and emits positionGewaehlt, with 0 when no row is chosen.
 */
#include "masterdata/artikelstuecklistenseite.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "core/listenwahl.h"
#include "core/programmzustand.h"
#include "core/twips.h"
#include "core/zahlen.h"
#include "masterdata/stueckliste.h"

Artikelstuecklistenseite::Artikelstuecklistenseite(QWidget* eltern) : QWidget(eltern) {
    setObjectName(QStringLiteral("Artikelstuecklistenseite"));

    check4_ = new QCheckBox(QStringLiteral("Stückliste anlegen (Setkomponenten definiern)"), this);
    check4_->setObjectName(QStringLiteral("Check4"));
    // The frame's visibility follows the check box; it starts hidden to match the unticked box.
    connect(check4_, &QCheckBox::toggled, this, [this](bool an) { frame6_->setVisible(an); });

    frame6_ = new QGroupBox(QStringLiteral("Stückliste für Lagerbuchungen"), this);
    frame6_->setObjectName(QStringLiteral("Frame6"));
    frame6_->hide();

    listView2_ = new QTreeWidget(frame6_);
    listView2_->setObjectName(QStringLiteral("ListView2"));
    listView2_->setAccessibleName(QStringLiteral("Stücklistenpositionen"));
    listView2_->setRootIsDecorated(false);
    listView2_->setUniformRowHeights(true);
    listView2_->setAllColumnsShowFocus(true);
    listView2_->setAlternatingRowColors(true);
    listView2_->setSelectionBehavior(QAbstractItemView::SelectRows);
    listView2_->header()->setStretchLastSection(false);
    // The selected position follows the row the list shows chosen (a click, the keys, type-ahead); a list
    // redrawn has none.
    FolgeListenwahl(listView2_, this, [this](int zeile) { ListView2_Click(zeile); });

    auto* label = new QLabel(QStringLiteral("Gewicht der Einzelteile in kg"), frame6_);
    label->setObjectName(QStringLiteral("Label31"));
    text18_ = new QLineEdit(frame6_);
    text18_->setObjectName(QStringLiteral("Text18"));
    text18_->setReadOnly(true);
    text18_->setAlignment(Qt::AlignRight);
    text18_->setFixedWidth(110);
    label->setBuddy(text18_);

    // Left empty here; other code fills it through knopfzeile().
    knopfzeile_ = new QHBoxLayout;
    auto* gewicht = new QHBoxLayout;
    gewicht->addStretch(1);
    gewicht->addWidget(label);
    gewicht->addWidget(text18_);

    auto* hinweis = new QLabel(
        QStringLiteral(
            "Die Einzelteile werden vom jeweiligen Lager abgebucht, der Stücklistenartikel zugebucht."),
        frame6_);
    hinweis->setObjectName(QStringLiteral("Label32"));
    hinweis->setWordWrap(true);

    auto* rahmen = new QVBoxLayout(frame6_);
    rahmen->addWidget(hinweis);
    rahmen->addWidget(listView2_, 1);
    rahmen->addLayout(gewicht);
    rahmen->addLayout(knopfzeile_);

    auto* l = new QVBoxLayout(this);
    l->addWidget(check4_);
    l->addWidget(frame6_, 1);
    // While the bill of materials is hidden the check box stays at the top: the room below stays empty.
    l->addStretch(0);
    // Fills the list and weight once at construction, which also emits positionenGezeigt for the
    // starting content.
    ZeigeStueckliste();
}

void Artikelstuecklistenseite::ZeigeStueckliste() {
    // clear() removes all rows, so a redraw leaves no row chosen, and column count, headers and
    // widths are set again on every call.
    listView2_->clear();
    listView2_->setColumnCount(5);
    listView2_->setHeaderLabels({QStringLiteral("Pos"), QStringLiteral("Artikel"),
                                 QStringLiteral("Bezeichnung"), QStringLiteral("Menge"),
                                 QStringLiteral("Gewicht")});
    // Widths are given in twips and converted per column by TwipsZuPixel.
    const int breiten[] = {900, 3000, 5000, 900, 900};
    for (int s = 0; s < 5; ++s) listView2_->setColumnWidth(s, TwipsZuPixel(breiten[s]));
    listView2_->headerItem()->setTextAlignment(3, Qt::AlignCenter);
    listView2_->headerItem()->setTextAlignment(4, Qt::AlignCenter);

    const std::vector<stueckliste::Zeile> zeilen = stueckliste::Zeilen();
    for (const stueckliste::Zeile& z : zeilen) {
        auto* e = new QTreeWidgetItem(listView2_,
                                      {QString::number(z.pos), z.artikel, z.bezeichnung, z.menge, z.gewicht});
        e->setTextAlignment(3, Qt::AlignCenter);
        e->setTextAlignment(4, Qt::AlignCenter);
    }
    // Shows the total of stueckliste::Gewichtssumme with three decimals.
    text18_->setText(FormatZahl(stueckliste::Gewichtssumme(), u"#,##0.000"));
    emit positionenGezeigt(int(zeilen.size()));
}

void Artikelstuecklistenseite::StueckListeCodieren() {
    artikelform::StueckListeCodieren(check4_->isChecked());
}

void Artikelstuecklistenseite::ListView2_Click(int zeile) {
    // A negative row or a row with no item gives slot 0, meaning no position; otherwise the slot
    // is the number in the Pos column.
    const QTreeWidgetItem* e = zeile >= 0 ? listView2_->topLevelItem(zeile) : nullptr;
    const auto slot = e ? qint16(e->text(0).toInt()) : qint16(0);
    zustand().GewaehlteStuecklistenposition = slot;
    emit positionGewaehlt(slot);
}

int Artikelstuecklistenseite::gewaehlterPlatz() {
    // Reads the list's current row again before answering, so the state and the signal match what
    // the list shows at the moment a button acts.
    ListView2_Click(GewaehlteZeile(listView2_));
    return zustand().GewaehlteStuecklistenposition;
}
