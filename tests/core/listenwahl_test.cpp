#include <gtest/gtest.h>

#include <QApplication>
#include <QListWidget>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <functional>
#include <memory>
#include <vector>

#include "core/listenfeld.h"
#include "core/listenwahl.h"
#include "support/listenbedienung.h"

using namespace listenbedienung;

namespace {

const QStringList Namen = {QStringLiteral("Alpenhof"), QStringLiteral("Berger"), QStringLiteral("Moserbräu"),
                           QStringLiteral("Zauner")};

std::shared_ptr<Tabelleninhalt> inhalt(const QStringList& namen) {
    auto i = std::make_shared<Tabelleninhalt>(std::vector<Listenspalte>{{QStringLiteral("Kunde"), 2000}});
    for (const QString& n : namen) {
        Listenzelle c;
        c.text = n;
        i->fuegeHinzu({c});
    }
    return i;
}

// The three kinds of list the windows use, each holding `Namen`, with a way to rebuild it and to take one
// row.
struct Art {
    const char* name;
    std::function<QAbstractItemView*(QWidget*)> mache;
    std::function<void(QAbstractItemView*, const QStringList&)> fuelle;
    std::function<void(QAbstractItemView*, int)> nimmWeg;
};

const std::vector<Art>& arten() {
    static const std::vector<Art> a = {
        {"Listenfeld",
         [](QWidget* e) -> QAbstractItemView* { return new Listenfeld(e); },
         [](QAbstractItemView* l, const QStringList& n) {
             static_cast<Listenfeld*>(l)->setzeInhalt(inhalt(n));
         },
         {}},
        {"QListWidget", [](QWidget* e) -> QAbstractItemView* { return new QListWidget(e); },
         [](QAbstractItemView* l, const QStringList& n) {
             auto* w = static_cast<QListWidget*>(l);
             w->clear();
             w->addItems(n);
         },
         [](QAbstractItemView* l, int zeile) { delete static_cast<QListWidget*>(l)->takeItem(zeile); }},
        {"QTreeWidget",
         [](QWidget* e) -> QAbstractItemView* {
             auto* t = new QTreeWidget(e);
             t->setRootIsDecorated(false);
             return t;
         },
         [](QAbstractItemView* l, const QStringList& n) {
             auto* t = static_cast<QTreeWidget*>(l);
             t->clear();
             for (const QString& s : n) t->addTopLevelItem(new QTreeWidgetItem({s}));
         },
         [](QAbstractItemView* l, int zeile) {
             delete static_cast<QTreeWidget*>(l)->takeTopLevelItem(zeile);
         }},
    };
    return a;
}

class Listenwahltest : public ::testing::TestWithParam<int> {
  protected:
    void SetUp() override {
        const Art& a = arten()[std::size_t(GetParam())];
        auto* layout = new QVBoxLayout(&fenster_);
        // The focus starts on a button, as in a window whose list is not its first control.
        layout->addWidget(new QPushButton(QStringLiteral("Suchen"), &fenster_));
        liste_ = a.mache(&fenster_);
        layout->addWidget(liste_);
        a.fuelle(liste_, Namen);
        wahl_ = FolgeListenwahl(
            liste_, &fenster_, [this](int z) { gemeldet_.push_back(z); },
            [this](int z) { ausgeloest_.push_back(z); });
        fenster_.resize(300, 300);
        fenster_.show();
        fenster_.activateWindow();
        for (int i = 0; i < 3; ++i) QApplication::processEvents();
        ASSERT_TRUE(fenster_.isActiveWindow());
    }
    const Art& art() const { return arten()[std::size_t(GetParam())]; }

    std::vector<int> gemeldet_, ausgeloest_;  // outlive the list, which tells its end
    QWidget fenster_;
    QAbstractItemView* liste_ = nullptr;
    Listenwahl* wahl_ = nullptr;
};

}  // namespace

// However the highlight moves, the chosen row is the row it stands on, told once per change: a click, the
// arrow keys, type-ahead, the program.
TEST_P(Listenwahltest, DerMarkierteBalkenIstDieGewaehlteZeile) {
    EXPECT_EQ(wahl_->zeile(), -1) << "nothing chosen before the user chose";
    klicke(liste_, 0);
    EXPECT_EQ(GewaehlteZeile(liste_), 0);
    taste(liste_, Qt::Key_Down);
    EXPECT_EQ(GewaehlteZeile(liste_), 1);
    tippe(liste_, QStringLiteral("m"));
    EXPECT_EQ(GewaehlteZeile(liste_), 2);
    taste(liste_, Qt::Key_End);
    EXPECT_EQ(GewaehlteZeile(liste_), 3);
    wahl_->waehle(1);
    EXPECT_EQ(GewaehlteZeile(liste_), 1);
    klicke(liste_, 1);  // the row already chosen: no change
    EXPECT_EQ(gemeldet_, (std::vector<int>{0, 1, 2, 3, 1}));
}

// Tab into a list without a current row makes its first row current: that row is shown and chosen. Enter and
// a double-click come for the chosen row.
TEST_P(Listenwahltest, TabInDieListeWaehltDieZeileDieDerBenutzerSieht) {
    tabHinein(liste_);
    EXPECT_EQ(GewaehlteZeile(liste_), 0);
    EXPECT_TRUE(liste_->selectionModel()->isRowSelected(0, {})) << "the chosen row is highlighted";
    taste(liste_, Qt::Key_Return);
    doppelklicke(liste_, 2);
    EXPECT_EQ(ausgeloest_, (std::vector<int>{0, 2}));
}

// A Ctrl-click takes the highlight away: nothing is chosen, and Enter acts on nothing.
TEST_P(Listenwahltest, OhneMarkierungIstNichtsGewaehlt) {
    klicke(liste_, 2);
    klicke(liste_, 2, Qt::ControlModifier);
    EXPECT_EQ(GewaehlteZeile(liste_), -1);
    EXPECT_NE(liste_->currentIndex().row(), -1) << "the row stays current";
    taste(liste_, Qt::Key_Return);
    EXPECT_TRUE(ausgeloest_.empty());
    EXPECT_EQ(gemeldet_, (std::vector<int>{2, -1}));
}

// A list rebuilt (the same rows, other rows, refiltered) has nothing chosen; a row taken out above the chosen
// one leaves it chosen under its new number.
TEST_P(Listenwahltest, NeuaufbauUndVerloreneZeileWaehlenNichts) {
    klicke(liste_, 1);
    art().fuelle(liste_, Namen);
    EXPECT_EQ(GewaehlteZeile(liste_), -1) << "rebuilt with the same rows";
    klicke(liste_, 2);
    art().fuelle(liste_, {QStringLiteral("Zauner")});
    EXPECT_EQ(GewaehlteZeile(liste_), -1) << "refiltered";
    EXPECT_EQ(gemeldet_, (std::vector<int>{1, -1, 2, -1}));
    if (!art().nimmWeg) return;
    // A row above the chosen one goes: the chosen row keeps its record under its new number.
    art().fuelle(liste_, Namen);
    klicke(liste_, 2);
    art().nimmWeg(liste_, 0);
    EXPECT_EQ(GewaehlteZeile(liste_), 1);
    EXPECT_EQ(gemeldet_.back(), 1);
}

// In a list that marks several rows, the chosen row is the current one while it is marked, else the one
// chosen before while it is marked, else the first marked.
TEST_P(Listenwahltest, MehrfachauswahlBehaeltDieGewaehlteZeile) {
    liste_->setSelectionMode(QAbstractItemView::ExtendedSelection);
    klicke(liste_, 1);
    klicke(liste_, 3, Qt::ControlModifier);
    EXPECT_EQ(wahl_->zeile(), 3);
    EXPECT_EQ(wahl_->zeilen(), (std::vector<int>{1, 3}));
    klicke(liste_, 3, Qt::ControlModifier);  // its mark taken away
    EXPECT_EQ(wahl_->zeile(), 1);
    klicke(liste_, 0, Qt::ControlModifier);
    klicke(liste_, 0, Qt::ControlModifier);
    EXPECT_EQ(wahl_->zeile(), 1) << "the row chosen before";
}

INSTANTIATE_TEST_SUITE_P(Listen, Listenwahltest, ::testing::Range(0, 3),
                         [](const ::testing::TestParamInfo<int>& i) {
                             return std::string(arten()[std::size_t(i.param)].name);
                         });

// A window whose first control is its list gives the list the focus as it opens: that chooses no row (Tab
// into it later does).
TEST(Listenwahl, DerFokusBeimOeffnenWaehltNichts) {
    std::vector<int> gemeldet;
    QWidget fenster;
    auto* layout = new QVBoxLayout(&fenster);
    auto* liste = new QListWidget(&fenster);
    liste->addItems(Namen);
    layout->addWidget(liste);
    layout->addWidget(new QPushButton(QStringLiteral("Ok"), &fenster));
    FolgeListenwahl(liste, &fenster, [&gemeldet](int z) { gemeldet.push_back(z); });
    fenster.show();
    fenster.activateWindow();
    for (int i = 0; i < 3; ++i) QApplication::processEvents();
    EXPECT_TRUE(liste->hasFocus());
    EXPECT_EQ(GewaehlteZeile(liste), -1);
    EXPECT_TRUE(gemeldet.empty());
    liste->clearFocus();
    tabHinein(liste);
    EXPECT_EQ(GewaehlteZeile(liste), liste->currentIndex().row()) << "the row Tab meets is chosen";
    EXPECT_GE(GewaehlteZeile(liste), 0);
}

// A list that goes with its window tells nothing as it goes (its handlers would meet half a window).
TEST(Listenwahl, EineListeDieGehtMeldetNichts) {
    int gemeldet = 0;
    {
        QWidget fenster;
        auto* liste = new QListWidget(&fenster);
        liste->addItems(Namen);
        FolgeListenwahl(liste, &fenster, [&gemeldet](int) { ++gemeldet; });
        liste->setCurrentRow(1);
        ASSERT_EQ(gemeldet, 1);
    }
    EXPECT_EQ(gemeldet, 1);
}
