/*
 * Builds the company overview panel, lays out its controls, runs its monthly statistics and
 * handles the choosers and the list. Every control gets an objectName through neu or band, and
 * later code finds it by that name: klick, legeAus, passeSchriftEin and Hochrechnungsfunktion all
 * use findChild, so a name must match wherever it appears. The program state from zustand()
 * carries the chosen year, the years back, the current statistic and the monthly and yearly sums
 * between the handlers. A run (monatsstatistik) fills the list, reads the sums, draws the chart
 * and fills the forecast. It ends with legeAus, which places every control in twips and then lets
 * ordneAn give an empty chart's room to the list.
 */
#include "overview/firmenuebersicht.h"

#include <QApplication>
#include <QCheckBox>
#include <QDate>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QProgressBar>
#include <QPushButton>

#include <algorithm>
#include <tuple>
#include <utility>
#include <vector>

#include "core/aufzaehlungen.h"
#include "core/eingaberegel.h"
#include "core/einstellungsspeicher.h"
#include "core/listenfeld.h"
#include "core/listenwahl.h"
#include "core/programmzustand.h"
#include "core/steuerelemente.h"
#include "core/twips.h"
#include "core/zahlen.h"
#include "datastore/datenbankdateien.h"
#include "overview/diagramm.h"
#include "overview/hochrechnung.h"
#include "overview/monatsgrafik.h"
#include "overview/monatsstatistik.h"
#include "overview/statistikliste.h"
#include "platform/dialoge.h"

namespace {

// Linie is the same rgb(184,196,210) that Frame4's style sheet uses for its border, so the panel
// frame and the forecast box match.
const QColor Linie(184, 196, 210);
const QColor Band1(243, 246, 250), Band2(228, 234, 241);

// The hourglass while a statistic runs.
class Sanduhr {
  public:
    // The override cursor is restored when the object leaves scope, on every return of
    // monatsstatistik and on a thrown exception alike. Copying is deleted so that one override is
    // never restored twice.
    Sanduhr() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~Sanduhr() { QApplication::restoreOverrideCursor(); }
    Sanduhr(const Sanduhr&) = delete;
    Sanduhr& operator=(const Sanduhr&) = delete;
};

// Turns a rectangle given in twips into pixels. A negative width or height becomes 0, so a panel
// narrower than the fixed offsets gives empty controls rather than negative sizes. For example,
// Label4's width b - 9680 on a panel 8000 twips wide is -1680, which becomes 0.
QRect twips(int x, int y, int b, int h) {
    return QRect(TwipsZuPixel(x), TwipsZuPixel(y), TwipsZuPixel(qMax(0, b)), TwipsZuPixel(qMax(0, h)));
}

int aktuellesJahr() {
    return uebersicht::jetzt().date().year();
}

// Empty when the setting was never written. Command11_Click only ticks the box when this reads as
// the number 1.
QString showGraph() {
    return LeseEinstellung(AnwendungZavevoz, AbschnittDeduziz, QStringLiteral("ShowGraph"), QString());
}

void schreibeShowGraph(const QString& wert) {
    try {
        SchreibeEinstellung(AnwendungZavevoz, AbschnittDeduziz, QStringLiteral("ShowGraph"), wert);
    } catch (const std::exception&) {
        // The choice then holds for this session only.
    }
}

}  // namespace

// The child belongs to eltern, or to the panel when none is given, through Qt's parent ownership.
// The objectName set here is what every later findChild looks for.
template <class T>
T* Firmenuebersicht::neu(const char* name, QWidget* eltern) {
    T* w = new T(eltern ? eltern : this);
    w->setObjectName(QString::fromLatin1(name));
    return w;
}

// The panel is built complete and then hidden; zeigeAktuellesJahr shows it.
Firmenuebersicht::Firmenuebersicht(QWidget* eltern, Hauptformdienste dienste)
    : Uebersichtsbereich(eltern), dienste_(std::move(dienste)) {
    setObjectName(QStringLiteral("Frame1"));
    baueSteuerelemente();
    hide();
}

void Firmenuebersicht::baueSteuerelemente() {
    auto band = [this](const char* name, Band::Art art, QColor a, QColor b, QWidget* eltern = nullptr) {
        auto* w = new Band(art, a, b, eltern ? eltern : this);
        w->setObjectName(QString::fromLatin1(name));
        return w;
    };
    auto knopf = [this](const char* name, const QString& text, QWidget* eltern = nullptr) {
        auto* k = neu<QPushButton>(name, eltern);
        k->setText(text);
        return k;
    };
    auto beschriftung = [this](const char* name, const QString& text, QWidget* eltern = nullptr) {
        auto* l = neu<QLabel>(name, eltern);
        l->setText(text);
        return l;
    };
    auto fett = [](QWidget* w) {
        QFont f = w->font();
        f.setBold(true);
        w->setFont(f);
    };

    // The bands are created first, so the controls created after them lie above them in the
    // stacking order.
    band("Shape7", Band::Art::Rahmen, Linie, Band1);
    band("Image18", Band::Art::Verlauf, Band2, Band1);
    band("Image17", Band::Art::Verlauf, Band1, Band2);

    // Top band: title, the choosers, the statistics, the progress of a run.
    fett(beschriftung("Label10", QStringLiteral("Firmenübersicht")));
    auto* jahrText = beschriftung("LabelJahr", QStringLiteral("Jahr:"));
    combo2_ = neu<Kombinationsfeld>("Combo2");
    jahrText->setBuddy(combo2_);
    auto* jahreText = beschriftung("LabelJahre", QStringLiteral("Jahre:"));
    combo4_ = neu<Kombinationsfeld>("Combo4");
    combo4_->setzeNurAuswahl(true);
    combo4_->setToolTip(QStringLiteral("Wählen Sie wieviele Jahre rückwirkend angezeigt werden sollen"));
    jahreText->setBuddy(combo4_);
    // These buttons are kept only by their names. klick below and legeAus find them through those
    // names.
    knopf("Command26", QStringLiteral("Zavevozseingänge"));
    knopf("Command27", QStringLiteral("Netto Erlöse"));
    knopf("Command28", QStringLiteral("offene Forderungen"));
    // The bar stays hidden between runs; monatsstatistik sets its range and shows it.
    progressBar1_ = neu<QProgressBar>("ProgressBar1");
    progressBar1_->setTextVisible(false);
    progressBar1_->setAccessibleName(QStringLiteral("Fortschritt"));
    progressBar1_->hide();

    // The chart with the forecast box over its upper right corner.
    graph1_ = neu<Diagramm>("Graph1");
    // The #Frame4 selector keeps the white background and border on the frame itself and off its
    // child labels.
    frame4_ = neu<QFrame>("Frame4");
    frame4_->setStyleSheet(
        QStringLiteral("#Frame4 { background: white; border: 1px solid rgb(184,196,210); }"));
    fett(beschriftung("Label5", QStringLiteral("Hochrechnung"), frame4_));
    label16_ = beschriftung("Label16", QString(), frame4_);
    label16_->setStyleSheet(QStringLiteral("color: rgb(95,105,120);"));
    // Hochrechnungsfunktion fills Label14 and Label15 with the two year captions, and Label18 and
    // Label19 with the amounts, right aligned.
    for (const char* name : {"Label14", "Label15"}) beschriftung(name, QString(), frame4_);
    for (const char* name : {"Label18", "Label19"})
        beschriftung(name, QString(), frame4_)->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // The bars in the colours of the chart's series: the year before grey, the current year blue.
    const std::pair<const char*, int> balken[] = {{"Shape11", 10}, {"Shape12", 5}};
    for (const auto& [name, stil] : balken) {
        auto* b = neu<QFrame>(name, frame4_);
        b->setAutoFillBackground(true);
        QPalette p = b->palette();
        p.setColor(QPalette::Window, Diagramm::farbeFuer(stil));
        b->setPalette(p);
    }
    frame4_->hide();

    // The row above the list.
    knopf("Command25", QStringLiteral("Grafik Modus ändern"));
    knopf("Command29", QStringLiteral("Artikelumsätze"));
    knopf("Command30", QStringLiteral("Kundenumsätze"));
    check2_ = neu<QCheckBox>("Check2");
    check2_->setText(QStringLiteral("Grafik nicht anzeigen"));
    label4_ = beschriftung("Label4", QString());
    auto* c32 = knopf("Command32", QStringLiteral("Listeninhalt drucken"));
    c32->setToolTip(QStringLiteral("Ansicht drucken (A4 quer)"));
    // Stays hidden until an open receivables list has loaded (monatsstatistik). Every other
    // statistic hides it again.
    command31_ = knopf("Command31", QStringLiteral("Mahnen"));
    command31_->setEnabled(false);
    command31_->hide();

    listView2_ = neu<Listenfeld>("ListView2");
    listView2_->setAccessibleName(QStringLiteral("Statistik"));
    listView2_->setzeMehrfachauswahl(false);
    listView2_->setzeEinpassen(true);  // customer and address give way before the amounts scroll away
    // Lets eventFilter see the double-clicks and right-button releases on the rows.
    listView2_->viewport()->installEventFilter(this);
    // Enter opens the chosen document, the menu key shows the row's menu, each by its press in the list (the
    // release of the Enter that closed a message does nothing).
    BeiTaste(listView2_, {Qt::Key_Return, Qt::Key_Enter, Qt::Key_Menu}, [this](int taste) {
        switch (taste) {
            case Qt::Key_Return:
            case Qt::Key_Enter:
                ListView2_DblClick();
                break;
            case Qt::Key_Menu:
                // The menu opens at the centre of the current row, where a right-click on that row
                // would open it.
                ListView2_MouseUp(Qt::RightButton,
                                  listView2_->viewport()->mapToGlobal(
                                      listView2_->visualRect(listView2_->currentIndex()).center()));
                break;
            default:
                break;
        }
    });

    // Connects a button found by its objectName to a member handler.
    auto klick = [this](const char* name, void (Firmenuebersicht::*handler)()) {
        connect(findChild<QPushButton*>(QString::fromLatin1(name)), &QPushButton::clicked, this, handler);
    };
    klick("Command25", &Firmenuebersicht::Command25_Click);
    klick("Command26", &Firmenuebersicht::Command26_Click);
    klick("Command27", &Firmenuebersicht::Command27_Click);
    klick("Command28", &Firmenuebersicht::Command28_Click);
    klick("Command29", &Firmenuebersicht::Command29_Click);
    klick("Command30", &Firmenuebersicht::Command30_Click);
    klick("Command31", &Firmenuebersicht::Command31_Click);
    klick("Command32", &Firmenuebersicht::Command32_Click);
    connect(combo2_, &Kombinationsfeld::geklickt, this, &Firmenuebersicht::Combo2_Click);
    BeiTaste(combo2_, eingaberegel::Enter, [this](int taste) { Combo2_KeyUp(taste); });
    connect(combo4_, &Kombinationsfeld::geklickt, this, &Firmenuebersicht::Combo4_Click);
    // The program sets the box too: only the user's click counts.
    connect(check2_, &QCheckBox::clicked, this, &Firmenuebersicht::Check2_MouseUp);
    connect(graph1_, &Diagramm::geklickt, this, &Firmenuebersicht::Graph1_Click);
    // The chosen document follows the row the list shows chosen, however it got there.
    FolgeListenwahl(listView2_, this, [this](int) { ListView2_ItemClick(); });
    // A click on the row already chosen chooses it again ("Mahnen" after a finished run).
    connect(Listenwahl::von(listView2_), &Listenwahl::angeklickt, this,
            [this](int) { ListView2_ItemClick(); });
}

void Firmenuebersicht::resizeEvent(QResizeEvent* ereignis) {
    Uebersichtsbereich::resizeEvent(ereignis);
    legeAus();
}

// All values below are in twips; b and h are the panel's own size. With h = 9000, liste is 5145,
// the list runs from 5145 to 8545, and the buttons above it sit at 4785.
void Firmenuebersicht::legeAus() {
    // Inside the main window its layout places the panel and the controls it names (Shape7, Image18,
    // Image17, Graph1, ListView2, Command25, Command29, Command30, Check2, Label4, Command31) by these same
    // rules; the panel places them too, for a panel on its own, and everything else.
    const int b = PixelZuTwips(width()), h = PixelZuTwips(height());
    auto setze = [this](const char* name, int x, int y, int breite, int hoehe) {
        if (auto* w = findChild<QWidget*>(QString::fromLatin1(name)))
            w->setGeometry(twips(x, y, breite, hoehe));
    };
    setze("Shape7", 0, 0, b, h);
    setze("Image18", 10, 0, b - 20, 360);
    setze("Image17", 10, h - 355, b - 20, 300);
    const int liste = h - 3855;
    // The title band and the chart keep right of the carrier's column; the list and its row span the panel.
    const int x0 = dienste_.linkeSpalte > 0 ? dienste_.linkeSpalte + 120 : 240;
    setze("Graph1", x0, 480, b - x0 - 240, liste - 1030);
    setze("ListView2", 240, liste, b - 480, 3400);
    for (const auto& [name, links, breite] :
         {std::tuple{"Command25", 240, 1800}, std::tuple{"Command29", 2100, 1500},
          std::tuple{"Command30", 3660, 1500}})
        setze(name, links, liste - 360, breite, 315);
    setze("Check2", 240, liste - 720, 2600, 300);
    // The statistic's caption reaches to the list's print button (Command32), in the panel's font.
    setze("Label4", 5400, liste - 400, b - 9680, 300);
    setze("Command31", b - 2060, liste - 360, 1800, 315);

    // The choosers and statistics in the band at the top, the list's printout beside "Mahnen", the forecast
    // box in the chart's upper right corner.
    const int oben = 40, zeile = 375;
    setze("Label10", x0, oben, 1800, zeile);
    setze("LabelJahr", x0 + 1860, oben, 450, zeile);
    setze("Combo2", x0 + 2320, oben, 1050, zeile);
    setze("LabelJahre", x0 + 3510, oben, 600, zeile);
    setze("Combo4", x0 + 4120, oben, 700, zeile);
    setze("Command26", x0 + 5040, oben, 1800, zeile);
    setze("Command27", x0 + 6900, oben, 1500, zeile);
    setze("Command28", x0 + 8460, oben, 1900, zeile);
    // At the band's right end, shorter where the band leaves less room.
    const int fortschritt = qMax(x0 + 10480, b - 240 - 2400);
    setze("ProgressBar1", fortschritt, oben + 90, b - 240 - fortschritt, zeile - 180);
    setze("Command32", b - 2060 - 60 - 2100, liste - 360, 2100, 315);
    // The box's right edge is b - 390, 150 twips inside the chart's right edge. Its top is 420
    // twips below the chart's top.
    setze("Frame4", b - 240 - 7700 - 150, 480 + 420, 7700, 1320);

    // Only names created in baueSteuerelemente with frame4_ as their parent are looked up here.
    auto imKasten = [this](const char* name, const QRect& r) {
        frame4_->findChild<QWidget*>(QString::fromLatin1(name))->setGeometry(r);
    };
    imKasten("Label5", twips(150, 90, 2400, 270));
    imKasten("Label16", twips(2600, 90, 4950, 270));
    imKasten("Label14", twips(150, 480, 700, 270));
    imKasten("Label15", twips(150, 870, 700, 270));
    imKasten("Label18", twips(6080, 480, 1500, 270));
    imKasten("Label19", twips(6080, 870, 1500, 270));
    for (const auto& [name, y] : {std::pair{"Shape11", 510}, std::pair{"Shape12", 900}}) {
        // The bar width comes from the "twips" property that Hochrechnungsfunktion sets. Before
        // that the property is unset, toInt gives 0, and the bar has no width.
        const int balken = frame4_->findChild<QWidget*>(QString::fromLatin1(name))->property("twips").toInt();
        imKasten(name, twips(900, y, balken, 210));
    }

    // Captions longer than their controls take a smaller font, alike for the controls of one row.
    passeSchriftEin({"Command26", "Command27", "Command28"});
    passeSchriftEin({"Command25", "Command29", "Command30", "Command31", "Command32"});
    passeSchriftEin({"Label4"});
    // ordneAn must come after the full layout, because it moves controls from the positions set
    // here. Called a second time without legeAus, it finds the offset already 0 and does nothing.
    ordneAn();
}

void Firmenuebersicht::ordneAn() {
    // A chart without data is hidden, and the row and the list move up. A chart with data keeps
    // the positions legeAus gave it.
    const bool leer = !graph1_->zeigtDaten();
    graph1_->setVisible(!leer);
    if (!leer) return;
    // The row keeps below the view buttons that stay over the panel's left column.
    const int oben =
        std::max(graph1_->y(), dienste_.linkeSpalte > 0 ? TwipsZuPixel(dienste_.linkeSpalteHoehe + 90) : 0);
    const int versatz = check2_->y() - oben;
    // When the row is already at or above that top, nothing moves.
    if (versatz <= 0) return;
    for (const char* name :
         {"Check2", "Command25", "Command29", "Command30", "Label4", "Command31", "Command32"})
        if (auto* w = findChild<QWidget*>(QString::fromLatin1(name))) w->move(w->x(), w->y() - versatz);
    listView2_->setGeometry(listView2_->x(), listView2_->y() - versatz, listView2_->width(),
                            listView2_->height() + versatz);
}

// Each call starts again from the panel's own font, so a grown panel gets the larger size back.
// One size serves the whole group, so the controls of a row stay alike.
void Firmenuebersicht::passeSchriftEin(std::initializer_list<const char*> namen) {
    std::vector<QWidget*> elemente;
    for (const char* name : namen) elemente.push_back(findChild<QWidget*>(QString::fromLatin1(name)));
    QFont f = font();
    auto passt = [&f, &elemente] {
        for (QWidget* w : elemente) {
            const auto* k = qobject_cast<QAbstractButton*>(w);
            const QString text = k ? k->text() : static_cast<QLabel*>(w)->text();
            // Buttons keep 10 pixels for their frame, labels 2. Any control that is not a button
            // is read as a QLabel.
            if (QFontMetrics(f).horizontalAdvance(text) > w->width() - (k ? 10 : 2)) return false;
        }
        return true;
    };
    while (f.pointSizeF() > 6.5 && !passt()) f.setPointSizeF(f.pointSizeF() - 0.5);
    for (QWidget* w : elemente) w->setFont(f);
}

// ---------------------------------------------------------------- Öffnen und Auswahl

void Firmenuebersicht::Command11_Click() {
    // Opens the panel only outside employee mode. Each main-window service is optional and is
    // called only when it is set. setChecked does not emit clicked, so restoring the stored chart
    // choice does not write it back. The panel always opens on the incoming orders.
    auto& z = zustand();
    if (z.Mitarbeitermodus != Falsch) return;
    if (dienste_.setzeMehrfachauswahl) dienste_.setzeMehrfachauswahl(false);
    if (dienste_.alleButtonsEin) dienste_.alleButtonsEin();
    if (dienste_.aktiviereKnopf) dienste_.aktiviereKnopf(QStringLiteral("Command11"), false);
    command31_->setEnabled(false);
    zeigeAktuellesJahr(16);
    if (ZahlAusText(showGraph()) == 1) check2_->setChecked(true);
    Command26_Click();
}

// For year J the year box lists J down to J - jahreImAuswahlfeld + 1, newest first. The years back
// are reset to 2 in both the state and combo4_.
void Firmenuebersicht::zeigeAktuellesJahr(int jahreImAuswahlfeld) {
    auto& z = zustand();
    show();
    if (parentWidget()) raise();  // over the main window's list
    const int jahr = aktuellesJahr();
    z.StatistikJahr = qint16(jahr);
    z.StatistikJahreZurueck = 2;
    combo2_->clear();
    for (int j = jahr; j > jahr - jahreImAuswahlfeld; --j) combo2_->addItem(QString::number(j));
    combo2_->setzeText(QString::number(jahr));
    combo4_->clear();
    combo4_->addItems({QStringLiteral("2"), QStringLiteral("3"), QStringLiteral("4"), QStringLiteral("5")});
    combo4_->setzeText(QStringLiteral("2"));
    label4_->clear();
}

// The year is taken only from a text that reads as 1 to 9999. Any other text ("abc", "0", "") puts
// the previous StatistikJahr back into the box, and no run follows.
void Firmenuebersicht::Combo2_Click() {
    auto& z = zustand();
    const QString text = combo2_->text().trimmed();
    bool ok = false;
    const int jahr = text.toInt(&ok);
    // A year the box offers, or one typed as a whole number of the calendar (1 to 9999).
    if (!ok || jahr < 1 || jahr > 9999) {
        combo2_->setzeText(QString::number(z.StatistikJahr));
        return;
    }
    z.StatistikJahr = qint16(jahr);
    FuehreAktuelleStatistikAus();
}

void Firmenuebersicht::Combo2_KeyUp(int taste) {
    if (taste == Qt::Key_Return || taste == Qt::Key_Enter) Combo2_Click();
}

void Firmenuebersicht::Combo4_Click() {
    auto& z = zustand();
    // The value is clamped to 2..5, so "7" gives 5 and "1" gives 2.
    z.StatistikJahreZurueck = qint16(qBound(2, int(ZahlAusText(combo4_->text())), 5));
    // The box shows the years the statistic sums.
    combo4_->setzeText(QString::number(z.StatistikJahreZurueck));
    // Only the three monthly statistics are run again. The rankings keep their list until they are
    // run again.
    if (z.AktuelleStatistik >= Zavevozseingaenge && z.AktuelleStatistik <= OffeneForderungen)
        FuehreAktuelleStatistikAus();
}

// When no statistic has run yet, the default branch does nothing.
void Firmenuebersicht::FuehreAktuelleStatistikAus() {
    switch (zustand().AktuelleStatistik) {
        case Zavevozseingaenge:
            Command26_Click();
            break;
        case NettoErloese:
            Command27_Click();
            break;
        case OffeneForderungen:
            Command28_Click();
            break;
        case Artikelumsaetze:
            Command29_Click();
            break;
        case Kundenumsaetze:
            Command30_Click();
            break;
        default:
            break;
    }
}

// While the box is ticked, monatsstatistik reads no sums. Unticking therefore runs the statistic
// again to fill the chart, and legeAus then shows or hides the chart through ordneAn.
void Firmenuebersicht::Check2_MouseUp() {
    if (check2_->isChecked()) {
        schreibeShowGraph(QStringLiteral("1"));
        graph1_->leeren();
        graph1_->setzeAnzeige(0);
    } else {
        schreibeShowGraph(QStringLiteral("0"));
        FuehreAktuelleStatistikAus();
    }
    legeAus();
}

void Firmenuebersicht::Command25_Click() {
    // Cycles the chart mode 0, 1, 2, 0.
    graph1_->setzeModus(graph1_->modus() == 2 ? 0 : graph1_->modus() + 1);
}

// ---------------------------------------------------------------- Statistiken

void Firmenuebersicht::Command26_Click() {
    monatsstatistik(Zavevozseingaenge);
}

void Firmenuebersicht::Command27_Click() {
    monatsstatistik(NettoErloese);
}

void Firmenuebersicht::Command28_Click() {
    monatsstatistik(OffeneForderungen);
}

// The order is fixed. First the list is shown, then the sums are read unless the chart is off,
// then the chart and the forecast are drawn. The panel stays disabled from setEnabled(false) to
// the end, and the hourglass shows for the whole run.
void Firmenuebersicht::monatsstatistik(qint16 statistik) {
    auto& z = zustand();
    const int jahr = z.StatistikJahr;
    const Statistikangaben a = AngabenFuer(statistik, jahr, z.StatistikJahreZurueck);
    Sanduhr sanduhr;

    // 1.-7. (The year box shows the year of the run, also after a typed text that was not confirmed.)
    setEnabled(false);
    combo2_->setzeText(QString::number(jahr));
    // The years-back box shows the years the run sums: always two for the open claims, the chosen number for
    // the others.
    if (statistik == OffeneForderungen) {
        combo4_->setzeText(QStringLiteral("2"));
    } else {
        combo4_->setzeText(QString::number(z.StatistikJahreZurueck));
        command31_->hide();
    }
    z.AktuelleStatistik = statistik;
    graph1_->leeren();
    graph1_->setzeAnzeige(0);
    progressBar1_->setRange(0, a.fortschrittMaximum);
    progressBar1_->setValue(1);
    progressBar1_->show();
    label4_->setText(a.beschriftung);
    passeSchriftEin({"Label4"});
    // Undoes the run's start. Each early return below calls it; the normal path does the same
    // steps in sequence further down.
    auto ende = [this] {
        progressBar1_->setValue(0);
        progressBar1_->hide();
        setEnabled(true);
        legeAus();
    };

    // 8. The list.
    bool gezeigt = false;
    try {
        // gezeigt records whether the list was already shown before a failure. A list that was
        // shown then keeps its rows.
        LadeStatistikliste(statistik, jahr, [this, &gezeigt](const Listenumfang& umfang) {
            ZeigeListView2(umfang);
            gezeigt = true;
        });
    } catch (const datenbank::Fehler& f) {
        // The list shows nothing of a load that failed; a list already shown keeps its rows.
        z.AnzahlAuftraege = 0;
        if (!gezeigt) ZeigeListView2();
        ende();
        meldeFehler(f);
        return;
    }
    if (statistik == OffeneForderungen) command31_->show();

    // 9. Without the chart no sums.
    if (check2_->isChecked()) {
        ende();
        return;
    }

    // 10.-12. The sums, month by month, from one read of the documents.
    z.Monatssummen.fill(0);
    z.Jahressummen.fill(0);
    QStringList keineZahl;
    try {
        const Statistiksummen s = LeseMonatssummen(statistik, a.erstesJahr, jahr);
        z.Monatssummen = s.monate;
        z.Jahressummen = s.jahre;
        keineZahl = s.keineZahl;
    } catch (const datenbank::Fehler& f) {
        ende();
        meldeFehler(f);
        return;
    }
    // The bar is set to its end before it hides. For an earliest year of J - 1 and a run of year
    // J, the value is 1 + 2 * 12 = 25.
    progressBar1_->setValue(1 + (jahr - a.erstesJahr + 1) * 12);
    progressBar1_->setValue(0);
    progressBar1_->hide();

    // 13.-15.
    if (a.fuenfJahresgrafik)
        MonatsGrafikAnzeigen5(*graph1_, a.diagrammtitel, QString());
    else
        MonatsGrafikAnzeigen(*graph1_, a.diagrammtitel, QString());
    setEnabled(true);
    legeAus();
    // The forecast is filled only for statistics whose details name it.
    if (!a.bezeichnung.isEmpty()) {
        label16_->setText(a.bezeichnung);
        Hochrechnungsfunktion();
    }
    // This message comes last, after the chart is drawn and the panel is enabled again.
    if (!keineZahl.isEmpty()) meldeNichtGezaehlt(keineZahl);
}

// A locked database gets the statistic's own message; every other kind of failure goes to the
// general database message.
void Firmenuebersicht::meldeFehler(const datenbank::Fehler& f) {
    if (f.art() == datenbank::Fehlerart::Gesperrt)
        dialoge::meldung(StatistikGesperrtText, dialoge::Knoepfe::OK, dialoge::Symbol::Keins,
                         StatistikGesperrtTitel);
    else
        MeldeDatenbankfehler(f);
}

// For 23 hints the message lists the first 20 and then "… und 3 weitere".
void Firmenuebersicht::meldeNichtGezaehlt(const QStringList& hinweise) {
    QStringList zeilen = hinweise.mid(0, 20);
    if (hinweise.size() > 20) zeilen << QStringLiteral("… und %1 weitere").arg(hinweise.size() - 20);
    dialoge::meldung(QStringLiteral("Nicht gezählt, weil dort keine Zahl steht:\n") + zeilen.join(u'\n') +
                         QStringLiteral("\nTragen Sie dort eine Zahl ein."),
                     dialoge::Knoepfe::OK, dialoge::Symbol::Ausruf, QStringLiteral("Keine Zahl"));
}

void Firmenuebersicht::ZeigeListView2(const Listenumfang& umfang) {
    const auto& z = zustand();
    listView2_->setzeSchrift(z.ListenSchriftart, z.ListenSchriftgroesse);
    // The list receives the count of loaded documents, whether they are open receivables, today's
    // date and the range. The list field holds it through shared_ptr.
    listView2_->setzeInhalt(std::make_shared<Statistikliste>(
        z.AnzahlAuftraege, z.AktuelleStatistik == OffeneForderungen, uebersicht::jetzt().date(), umfang));
}

// ---------------------------------------------------------------- Hochrechnung

void Firmenuebersicht::Hochrechnungsfunktion() {
    // The fourth argument tells the calculation whether the statistic's year is the current year.
    // Nichts leaves the box as it was, and Verbergen hides it. Fuellen sets the texts and the bar
    // widths but does not show the box; Graph1_Click does that.
    const auto& z = zustand();
    const QDate heute = uebersicht::jetzt().date();
    const Hochrechnung h = BerechneHochrechnung(z.Jahressummen[1], z.Jahressummen[2], z.StatistikJahr,
                                                z.StatistikJahr == heute.year(), heute);
    switch (h.schritt) {
        case Hochrechnung::Schritt::Nichts:
            return;
        case Hochrechnung::Schritt::Verbergen:
            frame4_->hide();
            return;
        case Hochrechnung::Schritt::Fuellen:
            break;
    }
    auto text = [this](const char* name, const QString& t) {
        frame4_->findChild<QLabel*>(QString::fromLatin1(name))->setText(t);
    };
    text("Label14", h.vorjahr);
    text("Label15", h.jahr);
    text("Label18", h.vorjahressumme);
    text("Label19", h.prognosetext);
    frame4_->findChild<QWidget*>(QStringLiteral("Shape11"))->setProperty("twips", h.balkenVorjahr);
    frame4_->findChild<QWidget*>(QStringLiteral("Shape12"))->setProperty("twips", h.balkenPrognose);
    // legeAus reads the new "twips" widths of the two bars.
    legeAus();
}

void Firmenuebersicht::Graph1_Click() {
    // Only in the current year does a click on the chart show or hide the box. raise keeps the
    // shown box above the chart.
    if (zustand().StatistikJahr != aktuellesJahr()) return;
    frame4_->setVisible(frame4_->isHidden());
    if (frame4_->isVisible()) frame4_->raise();
}

// ---------------------------------------------------------------- Ereignisse der Liste

bool Firmenuebersicht::eventFilter(QObject* objekt, QEvent* ereignis) {
    // The double-click is queued, so the document opens after the view has finished with the
    // event. Only a left double-click on a row counts. A right-button release is consumed here and
    // opens the row's menu; every other event goes on to the base class.
    if (objekt == listView2_->viewport()) {
        switch (ereignis->type()) {
            case QEvent::MouseButtonDblClick: {
                // A double-click opens the document of its row; below the rows nothing happens. (A
                // right-click chooses the row it hits, core/listenwahl.)
                auto* maus = static_cast<QMouseEvent*>(ereignis);
                if (maus->button() == Qt::LeftButton &&
                    listView2_->indexAt(maus->position().toPoint()).isValid())
                    QMetaObject::invokeMethod(this, &Firmenuebersicht::ListView2_DblClick,
                                              Qt::QueuedConnection);
                break;
            }
            case QEvent::MouseButtonRelease: {
                auto* maus = static_cast<QMouseEvent*>(ereignis);
                if (maus->button() == Qt::RightButton) {
                    ListView2_MouseUp(maus->button(), maus->globalPosition().toPoint());
                    return true;
                }
                break;
            }
            default:
                break;
        }
    }
    return Uebersichtsbereich::eventFilter(objekt, ereignis);
}
