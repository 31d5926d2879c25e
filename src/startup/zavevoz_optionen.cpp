/*
 * Implements the list-font window as one shared modal dialog. Each show started by the program
 * fills a five-row sample list and shows the stored face and size from the program state. Choosing
 * a font or resetting it writes the face and a whole-number size into the program state, applies
 * them to the sample list and saves the global data at once. If saving hits a conflict and the
 * user agrees, the data are reloaded and the window is refilled from them. "Speichern" then only
 * closes the window.
 */
#include "startup/zavevoz_optionen.h"

#include <QFontInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QShowEvent>
#include <QTabWidget>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>
#include <exception>
#include <optional>

#include "core/einstellungsgeltung.h"
#include "core/programmzustand.h"
#include "core/satzabgleich.h"
#include "core/twips.h"
#include "core/zahlen.h"
#include "datastore/globaldaten.h"
#include "platform/dialoge.h"

namespace {

// The reset button uses these defaults, and Listenschriftgroesse falls back to the size when given
// a non-finite value.
const QString standardSchrift = QStringLiteral("MS Sans Serif");
constexpr qint16 standardGroesse = 8;

QLabel* label(const char* name, const QString& text, QWidget* eltern) {
    auto* l = new QLabel(text, eltern);
    l->setObjectName(QString::fromLatin1(name));
    return l;
}

// With autoDefault off, a button does not become the default button when it gets focus, so Enter
// does not click it just because it was last focused.
QPushButton* knopf(const char* name, const QString& text, QWidget* eltern) {
    auto* k = new QPushButton(text, eltern);
    k->setObjectName(QString::fromLatin1(name));
    k->setAutoDefault(false);
    return k;
}

}  // namespace

// Rounds half to even by hand. For 10.5, floor gives 10 with rest 0.5; 10 is even, so the result
// is 10. For 11.5 the floor 11 is odd, so the result is 12. For 10.7 the rest is above 0.5, so the
// result is 11. For 0.3 the result 0 is raised to 1 by the clamp. NaN or infinity gives 8.
qint16 Listenschriftgroesse(double punkte) {
    if (!std::isfinite(punkte)) return standardGroesse;
    double ganz = std::floor(punkte);
    const double rest = punkte - ganz;
    if (rest > 0.5 || (rest == 0.5 && std::fmod(ganz, 2.0) != 0.0)) ganz += 1.0;
    return qint16(std::clamp(ganz, 1.0, 999.0));
}

// The window is created on the first call, has no parent and is never deleted, so every caller
// gets the same dialog and its state.
Zavevoz_Optionen* Zavevoz_Optionen::instanz() {
    static auto* fenster = new Zavevoz_Optionen();
    return fenster;
}

Zavevoz_Optionen::Zavevoz_Optionen(QWidget* eltern) : QDialog(eltern) {
    setObjectName(QStringLiteral("Zavevoz_Optionen"));
    setWindowTitle(QStringLiteral("Ansicht und Optionen"));
    setModal(true);
    // What it stores is in force when it closes.
    GiltBeimSchliessen(this);

    auto* spalte = new QVBoxLayout(this);
    spalte->setContentsMargins(12, 10, 12, 12);
    spalte->setSpacing(8);
    QLabel* kopf = label("Label1", QStringLiteral("Ansicht / Oberfläche konfigurieren"), this);
    QFont f = kopf->font();
    f.setBold(true);
    // The heading is 1.3 times the label's inherited point size.
    f.setPointSizeF(f.pointSizeF() * 1.3);
    kopf->setFont(f);
    spalte->addWidget(kopf);

    auto* reiter = new QTabWidget(this);
    reiter->setObjectName(QStringLiteral("SSTab1"));
    auto* seite = new QWidget(reiter);
    reiter->addTab(seite, QStringLiteral("Schriftarten für Listen ändern"));
    spalte->addWidget(reiter, 1);
    auto* seitenspalte = new QVBoxLayout(seite);

    auto* rahmen =
        new QGroupBox(QStringLiteral("Schriftart und Schriftgrösse für die Tabellenansichten"), seite);
    rahmen->setObjectName(QStringLiteral("Frame1"));
    seitenspalte->addWidget(rahmen, 1);
    auto* innen = new QVBoxLayout(rahmen);

    auto* werte = new QGridLayout();
    werte->setHorizontalSpacing(10);
    label4_ = label("Label4", QString(), rahmen);
    label4_->setAccessibleName(QStringLiteral("Schriftart"));
    label5_ = label("Label5", QString(), rahmen);
    label5_->setAccessibleName(QStringLiteral("Schriftgröße"));
    QFont fett = label4_->font();
    fett.setBold(true);
    label4_->setFont(fett);
    label5_->setFont(fett);
    werte->addWidget(label("Label2", QStringLiteral("Schriftart:"), rahmen), 0, 0);
    werte->addWidget(label4_, 0, 1);
    werte->addWidget(label("Label3", QStringLiteral("Schriftgröße:"), rahmen), 1, 0);
    werte->addWidget(label5_, 1, 1);
    werte->setColumnStretch(2, 1);
    command1_ = knopf("Command1", QStringLiteral("Schriftart ändern"), rahmen);
    command2_ = knopf("Command2", QStringLiteral("Zurücksetzen"), rahmen);
    werte->addWidget(command1_, 0, 3);
    werte->addWidget(command2_, 1, 3);
    innen->addLayout(werte);

    listView1_ = new QTreeWidget(rahmen);
    listView1_->setObjectName(QStringLiteral("ListView1"));
    listView1_->setAccessibleName(QStringLiteral("Beispielliste"));
    listView1_->setRootIsDecorated(false);
    listView1_->setUniformRowHeights(true);
    listView1_->setAllColumnsShowFocus(true);
    innen->addWidget(listView1_, 1);
    connect(command1_, &QPushButton::clicked, this, [this] { Command1_Click(); });
    connect(command2_, &QPushButton::clicked, this, [this] { Command2_Click(); });

    auto* unten = new QHBoxLayout();
    unten->addStretch(1);
    command3_ = knopf("Command3", QStringLiteral("Speichern"), this);
    unten->addWidget(command3_);
    spalte->addLayout(unten);
    connect(command3_, &QPushButton::clicked, this, [this] { Command3_Click(); });

    // The size is given in twips and converted, so the window is 8400 × 5400 twips on any screen.
    resize(TwipsZuPixel(8400), TwipsZuPixel(5400));
}

// Spontaneous show events come from the window system, for example when a minimized window is
// restored. Only shows started by the program reload, so such events do not reset the sample list.
void Zavevoz_Optionen::showEvent(QShowEvent* ereignis) {
    if (!ereignis->spontaneous()) Form_Load();
    QDialog::showEvent(ereignis);
}

// The sample list takes the window's own font here, not the stored list font. Until a font is
// chosen or reset, the labels can name a font that the sample does not show.
void Zavevoz_Optionen::Form_Load() {
    listView1_->setFont(font());
    ZeichneTabelle();
    const Programmzustand& z = zustand();
    label4_->setText(z.ListenSchriftart);
    label5_->setText(QString::number(z.ListenSchriftgroesse));
}

void Zavevoz_Optionen::ZeichneTabelle() {
    listView1_->clear();
    listView1_->setColumnCount(4);
    listView1_->setHeaderLabels({QStringLiteral("ID"), QStringLiteral("Spalte 1"), QStringLiteral("Spalte 2"),
                                 QStringLiteral("Spalte 3")});
    // Column widths in twips for ID and the three value columns.
    const int breiten[4] = {500, 1900, 2300, 2300};
    for (int s = 0; s < 4; ++s) listView1_->setColumnWidth(s, TwipsZuPixel(breiten[s]));
    for (int i = 1; i <= 5; ++i) {
        const QString wert = QStringLiteral("Wert ") + QString::number(i);
        new QTreeWidgetItem(listView1_, {QString::number(i), wert, wert, wert});
    }
}

// Shows the sample font's point size as chosen, which can be fractional. The stored size is
// rounded, so the label can show 10.5 while 10 is stored.
void Zavevoz_Optionen::ZeigeMusterschrift() {
    const QFont muster = listView1_->font();
    label4_->setText(muster.family());
    label5_->setText(ZahlAlsText(muster.pointSizeF()));
}

// After a save conflict, FrageNeuLaden asks whether to reload. If the user agrees, the window is
// refilled even when reloading failed, so it shows whatever memory now holds. Any other error is
// only reported, and the change stays in memory unsaved.
void Zavevoz_Optionen::Speichere() {
    try {
        SpeichereGlobaleDaten();
    } catch (const Abgleichkonflikt& k) {
        if (FrageNeuLaden(k, this)) {
            try {
                LadeGlobaleDaten();
            } catch (const std::exception& e) {
                dialoge::meldung(QString::fromUtf8(e.what()), dialoge::Knoepfe::OK, dialoge::Symbol::Kritisch,
                                 QStringLiteral("Ansicht und Optionen"));
            }
            Form_Load();
        }
    } catch (const std::exception& e) {
        dialoge::meldung(QString::fromUtf8(e.what()), dialoge::Knoepfe::OK, dialoge::Symbol::Kritisch,
                         QStringLiteral("Ansicht und Optionen"));
    }
}

void Zavevoz_Optionen::Command1_Click() {
    Programmzustand& z = zustand();
    QFont vorgabe(z.ListenSchriftart);
    // A stored size of 0 or less leaves the QFont default size, so the font dialog still opens
    // with a usable size.
    if (z.ListenSchriftgroesse > 0) vorgabe.setPointSize(z.ListenSchriftgroesse);
    const std::optional<QFont> gewaehlt =
        dialoge::aktiv().schriftWaehlen(vorgabe, QStringLiteral("Schriftart"));
    // A cancelled font dialog changes nothing and saves nothing.
    if (!gewaehlt) return;
    // Only face and size are used; style and effects are not.
    double groesse = gewaehlt->pointSizeF();
    // pointSizeF() returns -1 for a font sized in pixels; QFontInfo then supplies the point size
    // that actually resolves.
    if (groesse <= 0) groesse = QFontInfo(*gewaehlt).pointSizeF();
    QFont muster(gewaehlt->family());
    muster.setPointSizeF(groesse);
    listView1_->setFont(muster);
    ZeigeMusterschrift();
    z.ListenSchriftart = muster.family();
    // The stored size is rounded half to even, so 10.5 is stored as 10 while the sample list keeps
    // 10.5 until the next show.
    z.ListenSchriftgroesse = Listenschriftgroesse(muster.pointSizeF());
    Speichere();
}

// Writes the defaults into the program state, shows them on the sample list and labels, and saves
// them at once like a chosen font.
void Zavevoz_Optionen::Command2_Click() {
    Programmzustand& z = zustand();
    z.ListenSchriftart = standardSchrift;
    z.ListenSchriftgroesse = standardGroesse;
    QFont muster(standardSchrift);
    muster.setPointSize(standardGroesse);
    listView1_->setFont(muster);
    label4_->setText(z.ListenSchriftart);
    label5_->setText(QString::number(z.ListenSchriftgroesse));
    Speichere();
}

void Zavevoz_Optionen::Command3_Click() {
    // Every change was saved when it was made.
    accept();
}
