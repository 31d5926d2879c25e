#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QTimer>
#include <QToolButton>
#include <QTreeView>

#include <algorithm>
#include <functional>

#include "core/fenster.h"
#include "datastore/kunden.h"
#include "masterdata/auswahlliste.h"
#include "masterdata/fenster_installieren.h"
#include "masterdata/zavevoz_kundens.h"
#include "platform/deutschertext.h"
#include "stammdatentest.h"
#include "support/arbeitsplatz.h"
#include "support/fiskaldienst.h"

namespace {

class Kundenauswahl : public StammdatenTest {
  protected:
    void SetUp() override {
        StammdatenTest::SetUp();
        KundeSatz oneil = kunde("10003", "", "O'Neil");
        oneil.vorname = "Sean";
        oneil.ort = "Graz";
        KundeSatz lieferant = kunde("70001", "Abc Großhandel KG", "Berger", 1);
        lieferant.ort = "Linz";
        schreibeKunden({
            kunde("10001", "Müller & Söhne GmbH", "Müller"),
            kunde("10002", "Tischlerei Abcd", "Huber"),
            oneil,
            lieferant,
            kunde("70002", "Elektro Zangl", "Zangl", 1),
        });
        d = Zavevoz_KundenS::instanz();
        QObject::connect(d->modell(), &QAbstractItemModel::modelReset, d, [this] { ++suchen; });
    }
    void TearDown() override {
        Zavevoz_KundenS::entlade();
        StammdatenTest::TearDown();
    }
    void oeffne() {
        d->Form_Load();
        d->show();
        QApplication::processEvents();
    }
    template <class T>
    T* kind(const char* name) {
        T* w = d->findChild<T*>(QString::fromLatin1(name));
        EXPECT_NE(w, nullptr) << name;
        return w;
    }
    QLineEdit* text1() { return kind<QLineEdit>("Text1"); }
    QTreeView* liste() { return kind<QTreeView>("ListView1"); }
    QTimer* timer1() { return kind<QTimer>("Timer1"); }
    QStringList nummern() {
        QStringList n = spalte(d->modell(), 0);
        n.sort();
        return n;
    }
    // The type-ahead pause made short; the timer is the dialog's own.
    void kurzePause() { timer1()->setInterval(20); }
    bool timerLaeuftAus() {
        return warteBis([this] { return !timer1()->isActive(); });
    }

    Zavevoz_KundenS* d = nullptr;
    int suchen = 0;
};

}  // namespace

TEST_F(Kundenauswahl, LieferantenBeiEinerBestellung) {
    zustand().GeladeneAuftraege[100000].art = Bestellung;
    oeffne();
    EXPECT_EQ(d->windowTitle(), "Kundensuche");
    EXPECT_TRUE(kind<QCheckBox>("Check1")->isChecked());
    EXPECT_FALSE(kind<QCheckBox>("Check1")->isHidden());
    EXPECT_FALSE(kind<QLabel>("Label3")->isHidden());
    EXPECT_EQ(nummern(), QStringList({"70001", "70002"}));

    // With a search text a customer who is no supplier is never listed, whichever column matched.
    tippe(text1(), "abc");
    taste(text1(), Qt::Key_Return);
    EXPECT_EQ(nummern(), QStringList({"70001"}));
    taste(text1(), Qt::Key_Escape);  // all suppliers
    EXPECT_EQ(nummern(), QStringList({"70001", "70002"}));

    // The label toggles the box and searches.
    QMouseEvent los(QEvent::MouseButtonRelease, QPointF(2, 2), QPointF(2, 2), Qt::LeftButton, Qt::NoButton,
                    Qt::NoModifier);
    QApplication::sendEvent(kind<QLabel>("Label3"), &los);
    EXPECT_FALSE(kind<QCheckBox>("Check1")->isChecked());
    EXPECT_EQ(nummern().size(), 5);

    zustand().GeladeneAuftraege[100000].art = Rechnung;
    oeffne();
    EXPECT_TRUE(kind<QCheckBox>("Check1")->isHidden());
    EXPECT_FALSE(kind<QCheckBox>("Check1")->isChecked());
    EXPECT_EQ(nummern().size(), 5);
}

TEST_F(Kundenauswahl, TippenSuchtNachDerPauseEinmal) {
    oeffne();
    EXPECT_EQ(timer1()->interval(), 1000);
    EXPECT_TRUE(timer1()->isActive()) << "running from the opening";
    kurzePause();
    ASSERT_TRUE(timerLaeuftAus());
    const int nachOeffnen = suchen;  // the empty box: no second search

    tippe(text1(), "ab");
    EXPECT_EQ(suchen, nachOeffnen) << "no search per key";
    ASSERT_TRUE(timerLaeuftAus());
    EXPECT_EQ(suchen, nachOeffnen + 1);
    EXPECT_EQ(nummern().size(), 5) << "two characters: every customer";

    tippe(text1(), "c");
    EXPECT_TRUE(timer1()->isActive());
    ASSERT_TRUE(timerLaeuftAus());
    EXPECT_EQ(nummern(), QStringList({"10002", "70001"})) << "\"abc\" in company, case ignored";
    EXPECT_EQ(zustand().LetzterKundensuchtext, "abc");

    // A key that does not change the text restarts the pause but does not search again.
    const int vorher = suchen;
    taste(text1(), Qt::Key_Shift);
    ASSERT_TRUE(timerLaeuftAus());
    EXPECT_EQ(suchen, vorher);

    // Enter searches at once and stops the pause.
    tippe(text1(), "d");
    taste(text1(), Qt::Key_Return);
    EXPECT_FALSE(timer1()->isActive());
    EXPECT_EQ(nummern(), QStringList({"10002"}));
    EXPECT_TRUE(d->isVisible());

    // The clear button empties box and last text and lists everybody.
    kind<QToolButton>("Command17")->click();
    EXPECT_EQ(text1()->text(), QString());
    EXPECT_EQ(zustand().LetzterKundensuchtext, QString());
    EXPECT_EQ(nummern().size(), 5);
}

// Customers that cannot be read, with a search text from the order editor: told at the opening, and not once
// more by the tick a pause later.
TEST_F(Kundenauswahl, UnlesbareKundenWerdenEinmalGemeldet) {
    zustand().KundensucheText = "Huber";
    QFile kunden(datei("Zavevoz_Kunden.mdb"));
    ASSERT_TRUE(kunden.open(QIODevice::WriteOnly));
    kunden.write(QByteArray(8192, 'x'));
    kunden.close();
    dlg().erwarteMeldung(dialoge::Antwort::OK, "\"Zavevoz_Kunden.mdb\"");
    oeffne();
    kurzePause();
    ASSERT_TRUE(timerLaeuftAus());
    EXPECT_EQ(dlg().aufzeichnung().size(), 1u);
    EXPECT_EQ(text1()->text(), "Huber");
}

TEST_F(Kundenauswahl, VorgabeUndSonderzeichen) {
    zustand().KundensucheText = "0";  // left by the order editor
    oeffne();
    EXPECT_EQ(text1()->text(), "0");
    EXPECT_EQ(nummern().size(), 5);
    const int nachOeffnen = suchen;
    kurzePause();
    ASSERT_TRUE(timerLaeuftAus());
    EXPECT_EQ(suchen, nachOeffnen) << "no search without typing: the tick does not repeat the opening's";
    EXPECT_EQ(zustand().KundensucheText, "0") << "never changed by the dialog";

    struct Fall {
        QString text;
        QStringList treffer;
    };
    const Fall faelle[] = {
        {"O'Neil", {"10003"}}, {QStringLiteral("MÜLLER"), {"10001"}},
        {"& S", {"10001"}},    {"100%", {}},
        {"1000_", {}},         {QString(300, u'z'), {}},
    };
    for (const Fall& f : faelle) {
        text1()->setText(f.text);
        taste(text1(), Qt::Key_Return);
        EXPECT_EQ(text1()->text(), f.text);
        EXPECT_EQ(nummern(), f.treffer) << f.text.left(20).toStdString();
    }
}

TEST_F(Kundenauswahl, SpaltenklickUndSortierfeld) {
    oeffne();
    klickeSpalte(liste(), 3);  // "Name"
    EXPECT_EQ(zustand().Sortierspalte, "Name");
    EXPECT_EQ(zustand().SortierungAbsteigend, 1);
    auto* combo3 = kind<QComboBox>("Combo3");
    EXPECT_EQ(combo3->currentText(), "Nachname");
    EXPECT_EQ(spalte(d->modell(), 3), QStringList({"Zangl", "O'Neil", "Müller", "Huber", "Berger"}));
    klickeSpalte(liste(), 3);
    EXPECT_EQ(zustand().SortierungAbsteigend, 0);
    EXPECT_EQ(spalte(d->modell(), 3), QStringList({"Berger", "Huber", "Müller", "O'Neil", "Zangl"}));

    // A caption of another list empties the sort column; an empty one keeps what the user typed.
    zustand().Sortierspalte = "Zavevozsdatum";
    d->Kunden_Suche();
    EXPECT_EQ(combo3->currentText(), QString());
    zustand().Sortierspalte.clear();
    combo3->setEditText("Ort");
    d->Kunden_Suche();
    EXPECT_EQ(combo3->currentText(), "Ort");
    EXPECT_EQ(spalte(d->modell(), 6).first(), "");  // ascending: customers without town first

    // A typed text that is no column sorts nothing and breaks nothing.
    combo3->setEditText("firma; DROP TABLE kunden");
    d->Kunden_Suche();
    EXPECT_EQ(nummern().size(), 5);
    EXPECT_EQ(d->modell()->index(0, 13).data().toString(), "0");
}

TEST_F(Kundenauswahl, AntwortenUndEditor) {
    zustand().GewaehlteKundennummer = "VORHER";
    oeffne();
    kind<QPushButton>("Command9")->click();
    EXPECT_FALSE(d->isVisible());
    EXPECT_FALSE(timer1()->isActive()) << "closing stops the timer";
    EXPECT_EQ(zustand().GewaehlteKundennummer, "") << "Ok without a row chosen: no answer";

    oeffne();
    klicke(liste(), 2);
    const QString geklickt = d->modell()->index(2, 0).data().toString();
    EXPECT_EQ(zustand().GewaehlteKundennummer, geklickt);
    doppelklicke(liste(), 2);
    EXPECT_FALSE(d->isVisible());
    EXPECT_EQ(zustand().GewaehlteKundennummer, geklickt);

    // "Kunde neu ...": the editor saves a new customer, the dialog lists it and answers with it.
    std::vector<std::pair<qint16, QString>> aufrufe;
    bool speichern = true;
    OeffnerErsatz ersatz(OeffneKundenform(), [&] {
        Programmzustand& z = zustand();
        aufrufe.emplace_back(z.DatensatzBearbeiten, z.GewaehlteKundennummer);
        if (!speichern) {
            z.GespeicherteKundennummer.clear();
            return;
        }
        const QString nummer = z.DatensatzBearbeiten ? z.GewaehlteKundennummer : QStringLiteral("10099");
        if (!z.DatensatzBearbeiten) schreibeKunden({kunde(nummer, "Neukunde AG", "Neu")});
        z.GespeicherteKundennummer = nummer;
        z.GewaehlteKundennummer = nummer;
    });
    zustand().DatensatzBearbeiten = 1;
    oeffne();
    kind<QAction>("kundenmenue(0)")->trigger();
    ASSERT_EQ(aufrufe.size(), 1u);
    EXPECT_EQ(aufrufe[0], std::make_pair(qint16(0), QString()));
    EXPECT_EQ(zustand().DatensatzBearbeiten, 1);
    EXPECT_EQ(zustand().GewaehlteKundennummer, "10099");
    EXPECT_EQ(text1()->text(), "10099");
    EXPECT_EQ(nummern(), QStringList({"10099"}));

    kind<QAction>("kundenmenue(1)")->trigger();
    ASSERT_EQ(aufrufe.size(), 2u);
    EXPECT_EQ(aufrufe[1], std::make_pair(qint16(1), QStringLiteral("10099")));
    EXPECT_EQ(zustand().DatensatzBearbeiten, 1);

    // Cancelled in the editor: box and answer empty, everybody listed.
    speichern = false;
    kind<QAction>("kundenmenue(0)")->trigger();
    EXPECT_EQ(zustand().GewaehlteKundennummer, QString());
    EXPECT_EQ(text1()->text(), QString());
    EXPECT_EQ(nummern().size(), 6);

    emit liste()->customContextMenuRequested(QPoint(4, 4));
    EXPECT_TRUE(kind<QMenu>("KundenMen")->isVisible());
    EXPECT_FALSE(kind<QAction>("kundenmenue(1)")->isEnabled()) << "nothing picked to edit";
    kind<QMenu>("KundenMen")->close();

    klicke(liste(), 0);
    kind<QPushButton>("Command4")->click();
    EXPECT_EQ(zustand().GewaehlteKundennummer, QString());

    // Escape and the close box are "&Abbrechen": no row clicked, reached with the keys or picked before is
    // handed back.
    const std::function<void()> schliessen[] = {[this] { taste(liste(), Qt::Key_Escape); },
                                                [this] { d->close(); }};
    for (const auto& schliesse : schliessen) {
        zustand().GewaehlteKundennummer = "VORHER";
        oeffne();
        klicke(liste(), 0);
        taste(liste(), Qt::Key_Down);
        ASSERT_EQ(zustand().GewaehlteKundennummer, d->modell()->index(1, 0).data().toString());
        schliesse();
        EXPECT_FALSE(d->isVisible());
        EXPECT_FALSE(timer1()->isActive());
        EXPECT_EQ(zustand().GewaehlteKundennummer, QString());
    }
}

TEST_F(Kundenauswahl, ModalUeberDenOeffner) {
    InstalliereStammdatenFenster();
    QPointer<Zavevoz_KundenS> fenster = d;
    Fensterbediener bediener(d, [&](int) {
        auto* t = d->findChild<QLineEdit*>("Text1");
        tippe(t, "zangl");
        taste(t, Qt::Key_Return);
        doppelklicke(d->findChild<QTreeView*>("ListView1"), 0);
    });
    OeffneKundenauswahl()();
    EXPECT_EQ(bediener.anzeigen(), 1);
    EXPECT_EQ(zustand().GewaehlteKundennummer, "70002");
    EXPECT_EQ(zustand().AnzahlKunden, 1) << "the dialog's last search stays loaded";
    EXPECT_TRUE(fenster.isNull());
    d = Zavevoz_KundenS::instanz();
}

// A customer chosen in the list that another workstation deleted since the list showed him is no answer,
// however the user answers (Ok, Enter, a double-click): the dialog says so, searches anew (his row is gone)
// and stays open; every caller (the order editor, the register, the mail log) gets a customer that is stored
// or none.
TEST_F(Kundenauswahl, InzwischenGeloeschterKundeIstKeineAntwort) {
    const std::pair<const char*, std::function<void(int)>> wege[] = {
        {"Ok", [this](int) { kind<QPushButton>("Command9")->click(); }},
        {"Enter", [this](int) { taste(liste(), Qt::Key_Return, QStringLiteral("\r")); }},
        {"Doppelklick", [this](int zeile) { doppelklicke(liste(), zeile); }},
    };
    for (const auto& [name, antworte] : wege) {
        SCOPED_TRACE(name);
        if (!IstKundennummerVergeben("10002", QString()))
            schreibeKunden({kunde("10002", "Tischlerei Abcd", "Huber")});
        oeffne();
        const int zeile = int(spalte(d->modell(), 0).indexOf("10002"));
        ASSERT_GE(zeile, 0);
        klicke(liste(), zeile);
        ASSERT_EQ(zustand().GewaehlteKundennummer, "10002");
        AndererArbeitsplatz([] { ASSERT_TRUE(LoescheKunde("10002")); });
        dlg().erwarteMeldung(dialoge::Antwort::OK,
                             "Der Kunde 10002 wurde inzwischen an einem anderen Arbeitsplatz gelöscht.");
        antworte(zeile);
        EXPECT_TRUE(dlg().alleVerbraucht()) << dlg().offeneErwartungen().toStdString();
        EXPECT_TRUE(d->isVisible());
        EXPECT_EQ(zustand().GewaehlteKundennummer, QString());
        EXPECT_FALSE(nummern().contains("10002"));
        EXPECT_EQ(nummern().size(), 4);
        // A stored customer then answers as ever.
        klicke(liste(), 0);
        kind<QPushButton>("Command9")->click();
        EXPECT_FALSE(d->isVisible());
        EXPECT_EQ(zustand().GewaehlteKundennummer, "10001");
    }
}
