/*
 * Builds the modal stock-value dialog around one shared instance, which is created on demand,
 * filled by Form_Load, shown with exec and deleted once it closes. Form_Load reads the stock
 * articles and builds the grouped value rows from them and the product groups held in the program
 * state. It hands both vectors to a list content object, together with a function that sizes the
 * bold captions in twips. Purchase prices show only while the employee mode is 0; otherwise a hint
 * to the right of the heading says why they are missing. Printing takes the table as the list view
 * shows it.
 */
#include "stock/zavevoz_lagerwert.h"

#include <QCursor>
#include <QGuiApplication>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QScopeGuard>
#include <QStyle>

#include <cmath>

#include "core/fenster.h"
#include "core/listenfeld.h"
#include "core/listentabelle.h"
#include "core/programmzustand.h"
#include "core/twips.h"
#include "datastore/datenbankdateien.h"
#include "platform/datenbank.h"
#include "stock/lagerbestand.h"

namespace lagerwertfenster {

// The fixed dialog size in twips, converted to pixels by the constructor; baue also places the
// hint, the list and the close button against this width.
constexpr int Breite = 12120, Hoehe = 8400;

// A function-local static holds the one instance: instanz creates it when the pointer is null, and
// entlade deletes it and nulls the pointer so the next instanz builds a fresh dialog.
Zavevoz_Lagerwert*& gemeinsam() {
    static Zavevoz_Lagerwert* fenster = nullptr;
    return fenster;
}

}  // namespace lagerwertfenster

Zavevoz_Lagerwert* Zavevoz_Lagerwert::instanz() {
    if (!lagerwertfenster::gemeinsam()) lagerwertfenster::gemeinsam() = new Zavevoz_Lagerwert();
    return lagerwertfenster::gemeinsam();
}

void Zavevoz_Lagerwert::entlade() {
    delete lagerwertfenster::gemeinsam();
    lagerwertfenster::gemeinsam() = nullptr;
}

// Form_Load runs before exec, so the list is filled by the time the dialog appears; entlade after
// exec returns means every opening reads the data anew.
void Zavevoz_Lagerwert::ZeigeLagerwert() {
    Zavevoz_Lagerwert* f = instanz();
    f->Form_Load();
    f->exec();
    entlade();
}

// Both vectors start empty, so artikel() and zeilen() can be dereferenced even before Form_Load
// has run.
Zavevoz_Lagerwert::Zavevoz_Lagerwert(QWidget* eltern)
    : QDialog(eltern),
      artikel_(std::make_shared<std::vector<Lagerartikel>>()),
      zeilen_(std::make_shared<std::vector<Lagerwertzeile>>()) {
    setObjectName(QStringLiteral("Zavevoz_Lagerwert"));
    setWindowTitle(QStringLiteral("Lagerwerte (EK*Lagerstand)"));
    setModal(true);
    setFixedSize(TwipsZuPixel(lagerwertfenster::Breite), TwipsZuPixel(lagerwertfenster::Hoehe));
    baue();
}

void Zavevoz_Lagerwert::baue() {
    auto* ueberschrift = new QLabel(QStringLiteral("Lagerwertermittlung (EK*Lagerstand)"), this);
    ueberschrift->setObjectName(QStringLiteral("Label1"));
    QFont f = ueberschrift->font();
    f.setPointSizeF(f.pointSizeF() * 1.5);
    f.setBold(true);
    ueberschrift->setFont(f);
    // It ends where the hint of the employee mode begins.
    ueberschrift->setGeometry(TwipsRechteck(240, 120, 7200 - 240 - 120, 480));

    hinweis_ = new QLabel(this);
    hinweis_->setObjectName(QStringLiteral("LabelHinweis"));
    hinweis_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    hinweis_->setWordWrap(true);
    // The hint starts at 7200 twips and is Breite - 7440 = 4680 twips wide, so it ends at 11880,
    // leaving the same 240-twip margin on the right that the heading keeps on the left.
    hinweis_->setGeometry(TwipsRechteck(7200, 120, lagerwertfenster::Breite - 7440, 480));

    listView1_ = new Listenfeld(this);
    listView1_->setObjectName(QStringLiteral("ListView1"));
    listView1_->setAccessibleName(QStringLiteral("Lagerwerte"));
    listView1_->setzeEinpassen(true);
    // A width of Breite - 480 leaves 240 twips of margin on each side of the list.
    listView1_->setGeometry(TwipsRechteck(240, 720, lagerwertfenster::Breite - 480, 6900));

    auto knopf = [this](const char* name, const QString& text, const QRect& r) {
        auto* k = new QPushButton(text, this);
        k->setObjectName(QString::fromLatin1(name));
        // Without autoDefault a focused button does not become the dialog's default, so Return
        // does not press it by that route.
        k->setAutoDefault(false);
        k->setGeometry(r);
        return k;
    };
    auto* command3 =
        knopf("Command3", QStringLiteral("Lagerwerte drucken"), TwipsRechteck(240, 7770, 2700, 450));
    auto* command1 = knopf("Command1", QStringLiteral("Schließen"),
                           TwipsRechteck(lagerwertfenster::Breite - 2340, 7770, 2100, 450));
    connect(command3, &QPushButton::clicked, this, [this] { Command3_Click(); });
    connect(command1, &QPushButton::clicked, this, [this] { close(); });
}

void Zavevoz_Lagerwert::Form_Load() {
    const Programmzustand& z = zustand();
    listView1_->leeren();
    // The articles are read into a new vector. On a database error the error is reported and the
    // list is built from the empty vector, so the dialog still opens, just with no rows.
    auto artikel = std::make_shared<std::vector<Lagerartikel>>();
    try {
        *artikel = LadeLagerwertartikel();
    } catch (const datenbank::Fehler& f) {
        MeldeDatenbankfehler(f);
    }
    artikel_ = artikel;
    zeilen_ =
        std::make_shared<std::vector<Lagerwertzeile>>(BaueLagerwertliste(*artikel_, z.GeladeneWarengruppen));
    // Only an employee mode of exactly 0 shows purchase prices; any other value hides them and
    // shows the hint.
    const bool mitEinkaufspreis = z.Mitarbeitermodus == 0;
    hinweis_->setText(mitEinkaufspreis ? QString()
                                       : QStringLiteral("Im Mitarbeitermodus sind Einkaufspreise und "
                                                        "Lagerwerte ausgeblendet."));
    listView1_->setzeSchrift(z.ListenSchriftart, z.ListenSchriftgroesse);
    // Bold captions of the number column ("Lagerwert aller Artikel", group names) show whole.
    QFont fett = listView1_->font();
    fett.setBold(true);
    const QFontMetricsF schrift(fett);
    // The padding is two focus-frame margins plus one pixel on each side; for example, a margin of
    // 2 pixels gives 2 * (2 + 1) = 6 pixels.
    const int rand =
        2 * (listView1_->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, listView1_) + 1);
    // The sizing function measures the bold caption, adds the padding, and steps up in 15-twip
    // units until the list's twips-to-pixel conversion covers it. The result is the smallest such
    // multiple of 15; for example, if every 15 twips gave one pixel, a caption of 50 pixels would
    // get 750 twips.
    listView1_->setzeInhalt(Lagerwertinhalt(artikel_, zeilen_, mitEinkaufspreis, [&](const QString& text) {
        const int pixel = int(std::ceil(schrift.horizontalAdvance(text))) + rand;
        int twips = 0;
        while (listView1_->spaltenbreitePixel(twips) < pixel) twips += 15;
        return twips;
    }));
}

void Zavevoz_Lagerwert::Command3_Click() {
    // The table printed is the one built from the list's model and header as they are displayed,
    // so it matches what the user sees, employee-mode gaps included.
    ListeDrucken()(ListentabelleAus(*listView1_->modell(), listView1_->header()),
                   QStringLiteral("Lagerwerte (EK * Lagerbestand)"), false, QString());
}
