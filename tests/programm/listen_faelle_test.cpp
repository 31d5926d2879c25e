// The twelve cases of issue 67, each as the issue reproduced it through the windows' own controls of the
// running program: a click on one row, the keys (type-ahead, Down, Tab, Enter) or a rebuild move the highlight,
// and the action acts on the row the list shows chosen, or on nothing. What an action stored is read back with
// the stock SQLCipher shell.
#include <QElapsedTimer>
#include <QTreeWidget>

#include "core/listenwahl.h"
#include "datastore/datenbankdateien.h"
#include "masterdata/stueckliste.h"
#include "ordereditor/zavevoz_zavevozform.h"
#include "rundgang.h"
#include "support/listenbedienung.h"
#include "support/sqlcipherschale.h"

namespace listenfaelle {

using namespace programmtest;
using namespace listenbedienung;

// The rows of a statement on a file of the data folder as the stock shell prints them ("a|b" per row).
QString schale(const QString& datei, const QString& sql) {
    const Schalenergebnis e =
        FuehreSqlcipherAus(Datenbankpfad(datei), Datenbankschluessel(datei), sql + QStringLiteral(";"));
    EXPECT_TRUE(e.ok()) << e.fehler.toStdString();
    return e.ausgabe.trimmed();
}

void warte(int runden = 4) {
    for (int i = 0; i < runden; ++i) QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
}

// Runs `arbeit` in the window of that name once `ausloesen` has shown it (from inside its own event loop);
// false when it did not show.
bool imFenster(Zavevoz_Hauptform& h, const char* name, const std::function<void()>& ausloesen,
               const std::function<void(QWidget*)>& arbeit) {
    Fensterarbeit a(&h, QString::fromLatin1(name), arbeit);
    ausloesen();
    QElapsedTimer t;
    t.start();
    while (!a.getan() && t.elapsed() < GrenzeMs) QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    warte();
    EXPECT_TRUE(a.getan()) << name << " did not show";
    return a.getan();
}

// A click on the cell of the row in the column of that caption.
void klickeZelle(QAbstractItemView* liste, int zeile, const QString& spalte) {
    const QAbstractItemModel* m = liste->model();
    for (int s = 0; s < m->columnCount(); ++s)
        if (m->headerData(s, Qt::Horizontal).toString() == spalte) {
            const QModelIndex i = m->index(zeile, s);
            liste->scrollTo(i);
            const QPoint p = liste->visualRect(i).center();
            maus(liste, QEvent::MouseButtonPress, p, Qt::LeftButton, Qt::NoModifier);
            maus(liste, QEvent::MouseButtonRelease, p, Qt::LeftButton, Qt::NoModifier);
            return;
        }
    ADD_FAILURE() << "keine Spalte " << spalte.toStdString();
}

// The row whose column of that caption shows the text; -1 when none.
int zeileMit(QAbstractItemView* liste, const QString& spalte, const QString& text) {
    const QAbstractItemModel* m = liste->model();
    for (int s = 0; s < m->columnCount(); ++s)
        if (m->headerData(s, Qt::Horizontal).toString() == spalte)
            for (int r = 0; r < m->rowCount(); ++r)
                if (m->index(r, s).data().toString() == text) return r;
    ADD_FAILURE() << "keine Zeile " << text.toStdString() << " in " << spalte.toStdString();
    return -1;
}

template <class T>
T* kind(QWidget* fenster, const char* name) {
    T* w = fenster->findChild<T*>(QString::fromLatin1(name));
    EXPECT_NE(w, nullptr) << name;
    return w;
}

QAbstractButton* knopf(QWidget* fenster, const char* name) {
    return kind<QAbstractButton>(fenster, name);
}
QAbstractButton* hauptknopf(Zavevoz_Hauptform& h, const char* name) {
    auto* k = qobject_cast<QAbstractButton*>(h.element(QString::fromLatin1(name)));
    EXPECT_NE(k, nullptr) << name;
    return k;
}

// The walk's data, and two more customers each with an open invoice, and a second position on RE-1.
class Listenfaelle : public Rundgang {
  protected:
    void SetUp() override {
        Rundgang::SetUp();
        KundeSatz alpenhof, moser;
        alpenhof.kundennummer = QStringLiteral("20001");
        alpenhof.firma = QStringLiteral("Alpenhof");
        moser.kundennummer = QStringLiteral("20002");
        moser.firma = QStringLiteral("Moserbräu");
        speichereKunden({alpenhof, moser});
        std::vector<ZavevozSatz> belege;
        std::vector<PositionSatz> positionen;
        for (const KundeSatz* k : {&alpenhof, &moser}) {
            ZavevozSatz b;
            b.auftragsnummer = k == &alpenhof ? QStringLiteral("RE-10") : QStringLiteral("RE-11");
            b.art = Rechnung;
            b.kundennummer = k->kundennummer;
            b.firma = k->firma;
            b.auftragsdatum = DatumZeit::aus(QDate::currentDate().addDays(-40), QTime(9, 0));
            b.nettobetrag = 100;
            b.bruttobetrag = 120;
            b.steuerbar = 1;
            belege.push_back(b);
        }
        PositionSatz p;
        p.auftragsnummer = QStringLiteral("RE-1");
        p.auftragsart = Rechnung;
        p.dbPosition = 2;
        p.artikelnummer = QStringLiteral("A-200");
        p.artikelbezeichnung = QStringLiteral("Zange 180 mm");
        p.menge = 1;
        p.preis = 20;
        p.steuer = 20;
        positionen.push_back(p);
        speichereBelege(belege, positionen);
    }

    // The main list's document view with the row of that number clicked.
    static void waehleBeleg(Zavevoz_Hauptform& h, const char* nummer) {
        hauptknopf(h, "Command3")->click();
        hauptknopf(h, "Command1")->click();
        ASSERT_TRUE(klickeZeile(h.ListView1(), QStringLiteral("Belegnr."), QString::fromLatin1(nummer)));
    }
    static void menue(Zavevoz_Hauptform& h, const char* eintrag) {
        QAction* a = h.findChild<QAction*>(QString::fromLatin1(eintrag));
        ASSERT_NE(a, nullptr) << eintrag;
        a->trigger();
    }
};

}  // namespace listenfaelle

using listenfaelle::Listenfaelle;

// 1. The dunning list: a click on RE-10's customer cell, "M" typed: RE-11 (Moserbräu) is chosen, and "Mahnen"
// prints RE-11, asks about RE-11 by name and raises RE-11; RE-10 stays at level 0.
TEST_F(Listenfaelle, Fall1_MahnenNachTippsucheMahntDieMarkierteRechnung) {
    using namespace listenfaelle;
    QStringList gedruckt;
    OeffnerErsatz druck(OeffneDruckform(), [&] { gedruckt << zustand().GewaehlteZavevozsnummer; });
    weg().regel(QStringLiteral("Mahnstatus"), dialoge::Antwort::Ja);
    starte([&](Zavevoz_Hauptform& h) {
        hauptknopf(h, "Command8")->click();
        warte();
        Listenfeld* liste = nullptr;
        for (auto* v : h.findChildren<Listenfeld*>(QStringLiteral("ListView2")))
            if (v->isVisible()) liste = v;
        ASSERT_NE(liste, nullptr);
        klickeZelle(liste, zeileMit(liste, QStringLiteral("Belegnr."), QStringLiteral("RE-10")), QStringLiteral("Kunde"));
        tippe(liste, QStringLiteral("m"));
        ASSERT_EQ(GewaehlteZeile(liste), zeileMit(liste, QStringLiteral("Belegnr."), QStringLiteral("RE-11")));
        knopf(&h, "Command31")->click();
        warte();
    });
    EXPECT_EQ(gedruckt, QStringList{"RE-11"});
    ASSERT_EQ(weg().fragen.size(), 1);
    EXPECT_TRUE(weg().fragen[0].contains(QStringLiteral("RE-11 – Moserbräu"))) << weg().fragen[0].toStdString();
    EXPECT_EQ(schale(Dateien::Zavevoz, QStringLiteral("SELECT auftragsnummer, mahnstatus FROM zavevoz WHERE "
                                                      "auftragsnummer IN ('RE-10', 'RE-11') ORDER BY 1")),
              "RE-10|0\nRE-11|1");
}

// 2. The editor's positions: a click on A-100, type-ahead to A-200 (its number typed), "Position löschen",
// "Speichern": the stored invoice keeps A-100 and lacks A-200.
TEST_F(Listenfaelle, Fall2_PositionLoeschenNachTippsucheLoeschtDieMarkiertePosition) {
    using namespace listenfaelle;
    starte([&](Zavevoz_Hauptform& h) {
        waehleBeleg(h, "RE-1");
        imFenster(
            h, "Zavevoz_Zavevozform", [&] { menue(h, "auftragmenue(1)"); },
            [&](QWidget* w) {
                auto* f = static_cast<Zavevoz_Zavevozform*>(w);
                f->waehleReiter(Zavevoz_Zavevozform::Positionen);
                Listenfeld* liste = f->ListView1();
                klicke(liste, zeileMit(liste, QStringLiteral("ArtikelNr."), QStringLiteral("A-100")));
                const int zange = zeileMit(liste, QStringLiteral("ArtikelNr."), QStringLiteral("A-200"));
                EXPECT_FALSE(tippeZu(liste, zange).isEmpty());
                ASSERT_EQ(GewaehlteZeile(liste), zange);
                knopf(f, "Command10")->click();
                knopf(f, "Command1")->click();
                warte();
            });
    });
    std::cout << weg().log.join(u'\n').toStdString() << "\n";
    EXPECT_EQ(schale(Dateien::Zavevoz,
                     QStringLiteral("SELECT artikelnummer FROM artikel WHERE auftragsnummer = 'RE-1' ORDER BY 1")),
              "A-100");
}
