/*
 * A modal picker that lists the non-empty stored text blocks and leaves the chosen block's text in
 * the program state's GewaehlterTextbaustein for its caller. Zeige builds the dialog, fills it
 * through Form_Load and runs it. Form_Load must run before any choice, because it fills
 * bausteine_, which maps each list row back to its full text while the list shows every block on
 * one line. A chosen row, Ok, and Enter or a double-click take the current row as the answer,
 * while Abbrechen, Esc and closing the window clear it.
 */
#include "ordereditor/zavevoz_inserttextbausteine.h"

#include <QAbstractItemView>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QModelIndex>
#include <QPushButton>
#include <QScrollBar>
#include <QVBoxLayout>

#include <memory>

#include "core/listenfeld.h"
#include "core/listenwahl.h"
#include "core/programmzustand.h"
#include "core/steuerelemente.h"
#include "core/twips.h"

namespace {

// One row of the list: a block of several lines shows them joined, the answer keeps its line breaks.
QString einzeilig(const QString& text) {
    QString t = text;
    // CR LF is replaced first, then a lone CR, so every kind of line break becomes one LF:
    // "a\r\nb" shows as "a  ¶  b" and not as two breaks.
    t.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    t.replace(u'\r', u'\n');
    return t.split(u'\n').join(QStringLiteral("  ¶  "));
}

}  // namespace

std::vector<QString> Textbausteinliste() {
    std::vector<QString> liste;
    const auto& bausteine = std::as_const(zustand().GeladeneTextbausteine);
    // Elements 1 up to belegt() − 1 are read and empty texts are skipped, so a list row need not
    // equal its element index; bausteine_ keeps the row order.
    for (int i = 1; i < bausteine.belegt(); ++i)
        if (!bausteine[i].text.isEmpty()) liste.push_back(bausteine[i].text);
    return liste;
}

QString MitTextbaustein(const QString& text, const QString& baustein) {
    // Example: "Gruß" into an empty box gives "Gruß"; into "Text" it gives "Text\r\nGruß".
    return text.isEmpty() ? baustein : text + QStringLiteral("\r\n") + baustein;
}

void Zavevoz_InsertTextBausteine::Zeige() {
    // The unique_ptr destroys the dialog when Zeige returns, so each showing starts with a fresh
    // list and the answer outlives it only in zustand().
    auto fenster = std::make_unique<Zavevoz_InsertTextBausteine>();
    fenster->Form_Load();
    fenster->exec();
}

Zavevoz_InsertTextBausteine::Zavevoz_InsertTextBausteine(QWidget* eltern) : QDialog(eltern) {
    setObjectName(QStringLiteral("Zavevoz_InsertTextBausteine"));
    setWindowTitle(QStringLiteral("Textbausteine"));
    setModal(true);
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);

    auto* aussen = new QVBoxLayout(this);
    aussen->setContentsMargins(0, 0, 0, 0);
    aussen->setSpacing(0);
    auto* kopf = new Band(Band::Art::Verlauf, QColor(250, 251, 253), QColor(226, 233, 241), this);
    kopf->setFixedHeight(40);
    auto* kopfzeile = new QHBoxLayout(kopf);
    kopfzeile->setContentsMargins(14, 4, 14, 4);
    titel_ = new QLabel(QStringLiteral("Textbausteine"), kopf);
    titel_->setObjectName(QStringLiteral("Label1"));
    QFont f = titel_->font();
    f.setPointSizeF(f.pointSizeF() * 1.4);
    f.setBold(true);
    titel_->setFont(f);
    titel_->setStyleSheet(QStringLiteral("color: rgb(40,60,90);"));
    kopfzeile->addWidget(titel_);
    aussen->addWidget(kopf);

    auto* mitte = new QVBoxLayout;
    mitte->setContentsMargins(12, 10, 12, 10);
    mitte->setSpacing(8);
    liste_ = new Listenfeld(this);
    liste_->setObjectName(QStringLiteral("ListView1"));
    liste_->setAccessibleName(QStringLiteral("Textbausteine"));
    titel_->setBuddy(liste_);
    mitte->addWidget(liste_, 1);

    auto* knoepfe = new QHBoxLayout;
    knoepfe->addStretch(1);
    ok_ = new QPushButton(QStringLiteral("&Ok"), this);
    ok_->setObjectName(QStringLiteral("Command9"));
    abbrechen_ = new QPushButton(QStringLiteral("&Abbrechen"), this);
    abbrechen_->setObjectName(QStringLiteral("Command4"));
    for (QPushButton* k : {ok_, abbrechen_}) {
        k->setMinimumWidth(110);
        // With autoDefault off, no button becomes the dialog's default and presses on Enter; Enter
        // goes to the list's choice instead.
        k->setAutoDefault(false);
        knoepfe->addWidget(k);
    }
    mitte->addLayout(knoepfe);
    aussen->addLayout(mitte, 1);

    // The answer is the row the list shows chosen (a click, the keys, type-ahead); Enter and a double-click
    // on it choose and close.
    FolgeListenwahl(
        liste_, this, [this](int zeile) { ListView1_Click(zeile); },
        [this](int zeile) {
            ListView1_Click(zeile);
            ListView1_DblClick();
        });
    connect(ok_, &QPushButton::clicked, this, [this] { Command9_Click(); });
    connect(abbrechen_, &QPushButton::clicked, this, [this] { Command4_Click(); });

    // The width starts from the column's twips width plus a margin; Form_Load widens it further
    // when the list font needs more.
    resize(TwipsZuPixel(13500) + 60, 460);
}

void Zavevoz_InsertTextBausteine::Form_Load() {
    const auto& z = zustand();
    // The font is set before the contents and before the width is measured, so the column width
    // below is computed in the list font.
    liste_->setzeSchrift(z.ListenSchriftart, z.ListenSchriftgroesse);
    bausteine_ = Textbausteinliste();
    auto inhalt = std::make_shared<Tabelleninhalt>(
        std::vector<Listenspalte>{{QStringLiteral("Textbaustein"), 13500, Qt::AlignLeft, true}});
    for (const QString& b : bausteine_) {
        Listenzelle zelle;
        zelle.text = einzeilig(b);
        inhalt->fuegeHinzu({zelle});
    }
    liste_->setzeInhalt(inhalt);
    // Nothing is chosen until the user chooses: the list's focus at opening makes no row current.
    liste_->setCurrentIndex(QModelIndex());
    // Wide enough for the column in the list font, without a horizontal scroll bar.
    const int breite = liste_->spaltenbreitePixel(13500) + 2 * liste_->frameWidth() +
                       liste_->verticalScrollBar()->sizeHint().width() + 2 * 12 + 4;
    if (width() < breite) resize(breite, height());
}

// A row indexes bausteine_ directly; this holds because Form_Load adds one row per element in the
// same order.
void Zavevoz_InsertTextBausteine::ListView1_Click(int zeile) {
    // No row chosen: nothing to insert.
    zustand().GewaehlterTextbaustein =
        zeile >= 0 && zeile < int(bausteine_.size()) ? bausteine_[std::size_t(zeile)] : QString();
}

void Zavevoz_InsertTextBausteine::ListView1_DblClick() {
    accept();
}

void Zavevoz_InsertTextBausteine::Command9_Click() {
    // Ok reads the list's current row instead of relying on the last click, so a row reached by
    // the keys counts too; with no row the answer is cleared.
    ListView1_Click(GewaehlteZeile(liste_));
    accept();
}

void Zavevoz_InsertTextBausteine::Command4_Click() {
    // The answer is cleared before closing, so a block clicked earlier is not inserted after
    // Abbrechen.
    zustand().GewaehlterTextbaustein.clear();
    // The base reject is called directly, because the overriding reject calls back into this
    // method and would recurse.
    QDialog::reject();
}

void Zavevoz_InsertTextBausteine::reject() {
    Command4_Click();
}
