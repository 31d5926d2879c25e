// Lists that act on the row they show chosen, through the windows' own controls of the running program: a
// click on one row, then the keys (type-ahead, Down, Tab, Enter), a search or another window move the
// highlight, and each action acts on the row the list shows chosen, or on nothing. What an action stored is
// read back with the stock SQLCipher shell.
#include <QElapsedTimer>
#include <QTreeWidget>

#include "core/listenwahl.h"
#include "datastore/datenbankdateien.h"
#include "masterdata/stueckliste.h"
#include "ordereditor/zavevoz_zavevozform.h"
#include "platform/textdokument.h"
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

// The walk's data, two more customers each with an open invoice, a second position on RE-1, two open purchase
// orders, a second product group with a cable, and A-100 a set of the pliers and the cable.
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
        // Two open purchase orders at the supplier: BE-1001 the hammer, BE-1003 the cable.
        for (auto [nummer, artikel, menge] :
             {std::tuple{"BE-1001", "A-100", 4.0}, {"BE-1003", "E-300", 6.0}}) {
            ZavevozSatz b;
            b.auftragsnummer = QString::fromLatin1(nummer);
            b.art = Bestellung;
            b.aktiv = 0;
            b.kundennummer = QStringLiteral("70001");
            b.firma = QStringLiteral("Großhandel Berger");
            b.auftragsdatum = DatumZeit::aus(QDate::currentDate().addDays(-2), QTime(10, 0));
            belege.push_back(b);
            PositionSatz q;
            q.auftragsnummer = b.auftragsnummer;
            q.auftragsart = Bestellung;
            q.dbPosition = 1;
            q.artikelnummer = QString::fromLatin1(artikel);
            q.menge = menge;
            q.preis = 8;
            q.steuer = 20;
            positionen.push_back(q);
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
        // A second product group with the cable; the hammer A-100 is a set of the pliers and the cable.
        speichereWarengruppen({{QStringLiteral("WZ"), QStringLiteral("Werkzeug")},
                               {QStringLiteral("EL"), QStringLiteral("Elektro")}});
        ArtikelSatz kabel;
        kabel.artikelnummer = QStringLiteral("E-300");
        kabel.bezeichnung = QStringLiteral("Kabel 3 x 1,5");
        kabel.warengruppe = QStringLiteral("EL");
        kabel.vk = 5;
        kabel.ek = 2;
        kabel.steuersatz = 20;
        kabel.lagerartikel = 1;
        kabel.bestand = 100;
        kabel.lieferant = QStringLiteral("70001");
        speichereArtikel({kabel});
        const StuecklistenpositionSatz zange{
            QStringLiteral("A-200"), QStringLiteral("Zange 180 mm"), 8, 20, QStringLiteral("Stk"), 0.3, 1};
        const StuecklistenpositionSatz kabelteil{
            QStringLiteral("E-300"), QStringLiteral("Kabel 3 x 1,5"), 2, 20, QStringLiteral("m"), 0.1, 2};
        datenbank::Verbindung v = OeffneDatenbank(Dateien::Artikel);
        v.fuehreAus(u"UPDATE artikel SET stueckliste = ? WHERE artikelnummer = 'A-100'",
                    {stueckliste::Satz(zange) + stueckliste::Satz(kabelteil)});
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
        klickeZelle(liste, zeileMit(liste, QStringLiteral("Belegnr."), QStringLiteral("RE-10")),
                    QStringLiteral("Kunde"));
        tippe(liste, QStringLiteral("m"));
        ASSERT_EQ(GewaehlteZeile(liste),
                  zeileMit(liste, QStringLiteral("Belegnr."), QStringLiteral("RE-11")));
        knopf(&h, "Command31")->click();
        warte();
    });
    EXPECT_EQ(gedruckt, QStringList{"RE-11"});
    ASSERT_EQ(weg().fragen.size(), 1);
    EXPECT_TRUE(weg().fragen[0].contains(QStringLiteral("RE-11 – Moserbräu")))
        << weg().fragen[0].toStdString();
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
    EXPECT_EQ(
        schale(Dateien::Zavevoz,
               QStringLiteral("SELECT artikelnummer FROM artikel WHERE auftragsnummer = 'RE-1' ORDER BY 1")),
        "A-100");
}

namespace listenfaelle {

// Presses the button of the pick dialog that shows while `ausloesen` runs, after `arbeit` in it.
void imAuswahlfenster(Zavevoz_Hauptform& h, const char* name, const std::function<void()>& ausloesen,
                      const std::function<void(QWidget*)>& arbeit) {
    imFenster(h, name, ausloesen, arbeit);
}

// A search typed into the box of a pick dialog and Enter.
void suche(QWidget* fenster, const QString& text) {
    auto* box = kind<QLineEdit>(fenster, "Text1");
    box->setFocus();
    box->setText(text);
    QKeyEvent druck(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
    QApplication::sendEvent(box, &druck);
    QKeyEvent los(QEvent::KeyRelease, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
    QApplication::sendEvent(box, &los);
    warte();
}

// The order editor on RE-1, opened from the main list; `arbeit` runs in it, then "Speichern".
void imEditorAufRe1(Zavevoz_Hauptform& h, const std::function<void(Zavevoz_Zavevozform*)>& arbeit) {
    hauptknopf(h, "Command3")->click();
    hauptknopf(h, "Command1")->click();
    ASSERT_TRUE(klickeZeile(h.ListView1(), QStringLiteral("Belegnr."), QStringLiteral("RE-1")));
    imFenster(
        h, "Zavevoz_Zavevozform",
        [&] { h.findChild<QAction*>(QStringLiteral("auftragmenue(1)"))->trigger(); },
        [&](QWidget* w) {
            auto* f = static_cast<Zavevoz_Zavevozform*>(w);
            arbeit(f);
            knopf(f, "Command1")->click();
            warte();
        });
}

}  // namespace listenfaelle

// 3. The bill of materials: a click on A-200, Down to E-300, "Position löschen", "Speichern": E-300 is gone,
// A-200 stays. "Neue Position hinzufügen" and "&Ok" in the pick without a row chosen add nothing (the edited
// article is never its own component).
TEST_F(Listenfaelle, Fall3_StuecklistePositionLoeschenUndOkOhneZeile) {
    using namespace listenfaelle;
    weg().regel(QStringLiteral("gespeichert"), dialoge::Antwort::Ja);
    starte([&](Zavevoz_Hauptform& h) {
        hauptknopf(h, "Command1")->click();
        hauptknopf(h, "Command3")->click();
        ASSERT_TRUE(klickeZeile(h.ListView1(), 1, QStringLiteral("A-100")));
        imFenster(
            h, "Zavevoz_Artikelform",
            [&] { h.findChild<QAction*>(QStringLiteral("artikelmenu(1)"))->trigger(); },
            [&](QWidget* f) {
                kind<QTabWidget>(f, "SSTab1")->setCurrentIndex(2);
                auto* liste = kind<QTreeWidget>(f, "ListView2");
                ASSERT_EQ(liste->topLevelItemCount(), 2);
                ASSERT_EQ(liste->topLevelItem(0)->text(1), "A-200");
                klicke(liste, 0);
                taste(liste, Qt::Key_Down);
                ASSERT_EQ(GewaehlteZeile(liste), 1);
                knopf(f, "Command9")->click();
                imAuswahlfenster(
                    h, "Zavevoz_ArtikelS", [&] { knopf(f, "Command8")->click(); },
                    [&](QWidget* s) {
                        EXPECT_EQ(GewaehlteZeile(kind<QAbstractItemView>(s, "ListView1")), -1);
                        knopf(s, "Command9")->click();
                    });
                knopf(f, "Command1")->click();
                warte();
            });
    });
    const QString bom = schale(
        Dateien::Artikel, QStringLiteral("SELECT stueckliste FROM artikel WHERE artikelnummer = 'A-100'"));
    EXPECT_TRUE(bom.contains(QStringLiteral("A-200"))) << bom.toStdString();
    EXPECT_FALSE(bom.contains(QStringLiteral("E-300"))) << bom.toStdString();
    EXPECT_FALSE(bom.contains(QStringLiteral("A-100"))) << bom.toStdString();
}

// 4. The register's sale: a click on A-100, then Down or type-ahead to A-200: "+1" and "Position löschen"
// change A-200, not the line clicked. (The register stores a sale only when it is paid: the lines are read
// from the sale.)
TEST_F(Listenfaelle, Fall4_KasseHandeltAufDerMarkiertenZeile) {
    using namespace listenfaelle;
    starte([&](Zavevoz_Hauptform& h) {
        imFenster(
            h, "Zavevoz_Kasse", [&] { h.findChild<QAction*>(QStringLiteral("artikelstamm(8)"))->trigger(); },
            [&](QWidget* k) {
                for (const char* nummer : {"A-100", "A-200"}) suche(k, QString::fromLatin1(nummer));
                auto* liste = kind<QAbstractItemView>(k, "ListView1");
                ASSERT_EQ(liste->model()->rowCount(), 2);
                auto menge = [&](const char* nummer) {
                    const int z = zeileMit(liste, QStringLiteral("Artikelnr."), QString::fromLatin1(nummer));
                    if (z < 0) return QStringLiteral("<keine Zeile>");
                    for (int s = 0; s < liste->model()->columnCount(); ++s)
                        if (liste->model()->headerData(s, Qt::Horizontal).toString() == u"Menge")
                            return liste->model()->index(z, s).data().toString();
                    return QString();
                };
                klicke(liste, zeileMit(liste, QStringLiteral("Artikelnr."), QStringLiteral("A-100")));
                EXPECT_FALSE(
                    tippeZu(liste, zeileMit(liste, QStringLiteral("Artikelnr."), QStringLiteral("A-200")))
                        .isEmpty());
                knopf(k, "Command5")->click();
                warte();
                EXPECT_EQ(menge("A-100"), "1");
                EXPECT_EQ(menge("A-200"), "2");
                klicke(liste, zeileMit(liste, QStringLiteral("Artikelnr."), QStringLiteral("A-100")));
                taste(liste, Qt::Key_Down);
                knopf(k, "Command3")->click();
                warte();
                ASSERT_EQ(liste->model()->rowCount(), 1);
                EXPECT_EQ(menge("A-100"), "1");
                // Leave the register empty.
                klicke(liste, 0);
                knopf(k, "Command3")->click();
                warte();
                static_cast<QDialog*>(k)->reject();
            });
    });
}

// 5. The customer pick: a click on 20001, then a search that lists only 20002 (no row chosen): "&Ok" answers
// nothing and the invoice keeps 10001. Tab into the list and Enter pick the row Tab meets: 20002 is stored.
TEST_F(Listenfaelle, Fall5_KundenauswahlAntwortetDieGewaehlteZeileOderNichts) {
    using namespace listenfaelle;
    starte([&](Zavevoz_Hauptform& h) {
        imEditorAufRe1(h, [&](Zavevoz_Zavevozform* f) {
            imAuswahlfenster(
                h, "Zavevoz_KundenS", [&] { knopf(f, "Command7")->click(); },
                [&](QWidget* s) {
                    auto* liste = kind<QAbstractItemView>(s, "ListView1");
                    suche(s, QStringLiteral("Alpenhof"));
                    klicke(liste, zeileMit(liste, QStringLiteral("KdNr."), QStringLiteral("20001")));
                    suche(s, QStringLiteral("20002"));
                    ASSERT_EQ(liste->model()->rowCount(), 1);
                    EXPECT_EQ(GewaehlteZeile(liste), -1);
                    knopf(s, "Command9")->click();
                });
            EXPECT_EQ(f->text(QStringLiteral("Text8"))->text(), "10001");
            imAuswahlfenster(
                h, "Zavevoz_KundenS", [&] { knopf(f, "Command7")->click(); },
                [&](QWidget* s) {
                    auto* liste = kind<QAbstractItemView>(s, "ListView1");
                    suche(s, QStringLiteral("20002"));
                    tabHinein(liste);
                    taste(liste, Qt::Key_Return, QStringLiteral("\r"));
                });
            EXPECT_EQ(f->text(QStringLiteral("Text8"))->text(), "20002");
        });
    });
    EXPECT_EQ(schale(Dateien::Zavevoz,
                     QStringLiteral("SELECT kundennummer, firma FROM zavevoz WHERE auftragsnummer = 'RE-1'")),
              "20002|Moserbräu");
}

// 6. The text-block picker: a click on the first block, Down: "&Ok" inserts the second, which is stored in
// the header text.
TEST_F(Listenfaelle, Fall6_TextbausteinNachRunterIstDerMarkierte) {
    using namespace listenfaelle;
    QString erster, zweiter;
    starte([&](Zavevoz_Hauptform& h) {
        imEditorAufRe1(h, [&](Zavevoz_Zavevozform* f) {
            f->textbox(QStringLiteral("RichTextBox1"))->clear();
            imAuswahlfenster(
                h, "Zavevoz_InsertTextBausteine", [&] { knopf(f, "Command5")->click(); },
                [&](QWidget* s) {
                    auto* liste = kind<QAbstractItemView>(s, "ListView1");
                    ASSERT_GE(liste->model()->rowCount(), 2);
                    EXPECT_EQ(GewaehlteZeile(liste), -1) << "opens with none";
                    klicke(liste, 0);
                    taste(liste, Qt::Key_Down);
                    erster = liste->model()->index(0, 0).data().toString();
                    zweiter = liste->model()->index(1, 0).data().toString();
                    knopf(s, "Command9")->click();
                });
        });
    });
    ASSERT_FALSE(zweiter.isEmpty());
    const QString kopf =
        schale(Dateien::Zavevoz, QStringLiteral("SELECT header FROM zavevoz WHERE auftragsnummer = 'RE-1'"));
    EXPECT_TRUE(kopf.contains(zweiter.left(20))) << kopf.toStdString();
    EXPECT_FALSE(kopf.contains(erster.left(20))) << kopf.toStdString();
}

// 7. The product groups: a click on WZ, Down to EL: the boxes show EL, "Eintrag löschen" asks about EL and
// deletes it; after "Speichern und  Schließen" WZ is stored alone.
TEST_F(Listenfaelle, Fall7_WarengruppeNachRunterIstDieMarkierte) {
    using namespace listenfaelle;
    weg().regel(QStringLiteral("wirklich gelöscht"), dialoge::Antwort::Ja);
    starte([&](Zavevoz_Hauptform& h) {
        imFenster(
            h, "Zavevoz_Warengruppen",
            [&] { h.findChild<QAction*>(QStringLiteral("artikelstamm(0)"))->trigger(); },
            [&](QWidget* w) {
                auto* liste = kind<Listenfeld>(w, "ListView1");
                const int wz = zeileMit(liste, QStringLiteral("Kürzel"), QStringLiteral("WZ"));
                const int el = zeileMit(liste, QStringLiteral("Kürzel"), QStringLiteral("EL"));
                ASSERT_GE(wz, 0);
                ASSERT_EQ(el, wz == 0 ? 1 : 0) << "the two groups next to each other";
                klicke(liste, wz);
                taste(liste, wz < el ? Qt::Key_Down : Qt::Key_Up);
                EXPECT_EQ(kind<QLineEdit>(w, "Text1")->text(), "EL");
                knopf(w, "Command1")->click();
                knopf(w, "Command3")->click();
                warte();
            });
    });
    ASSERT_EQ(weg().fragen.size(), 1);
    EXPECT_TRUE(weg().fragen[0].contains(QStringLiteral("'EL Elektro'"))) << weg().fragen[0].toStdString();
    EXPECT_EQ(schale(Dateien::Artikel, QStringLiteral("SELECT kuerzel FROM warengruppen ORDER BY 1")), "WZ");
}

// 8, 9, 12. A document chosen in another list or window is not acted on by the main window's actions once
// that list no longer shows it: "Deduziz bearbeiten ...", "Deduziz anzeigen" and dragging the row out act on
// nothing (no editor, no preview, no file, no "not found").
TEST_F(Listenfaelle, Fall8_9_12_HauptfensterHandeltNurAufSeinerGewaehltenZeile) {
    using namespace listenfaelle;
    struct Fall {
        const char* name;
        std::function<void(Zavevoz_Hauptform&)> vorher;
    };
    const Fall faelle[] = {
        // 8. Customer A's invoice clicked in the detail list, then customer B clicked.
        {"Kundenansicht, anderer Kunde",
         [](Zavevoz_Hauptform& h) {
             hauptknopf(h, "Command1")->click();
             hauptknopf(h, "Command12")->click();
             ASSERT_TRUE(klickeZeile(h.ListView1(), 0, QStringLiteral("10001")));
             klicke(h.ListView3(),
                    zeileMit(h.ListView3(), QStringLiteral("Belegnr."), QStringLiteral("RE-1")));
             ASSERT_EQ(zustand().GewaehlteZavevozsnummer, "RE-1");
             ASSERT_TRUE(klickeZeile(h.ListView1(), 0, QStringLiteral("20001")));
         }},
        // 9. The template designer started from the basic settings and left.
        {"Formulardesigner abgebrochen",
         [](Zavevoz_Hauptform& h) {
             hauptknopf(h, "Command3")->click();
             hauptknopf(h, "Command1")->click();
             imFenster(
                 h, "Zavevoz_Grundeinstellungen",
                 [&] { h.findChild<QAction*>(QStringLiteral("artikelstamm(5)"))->trigger(); },
                 [&](QWidget* g) {
                     imFenster(
                         h, "Zavevoz_Formular", [&] { knopf(g, "Command6")->click(); },
                         [&](QWidget* f) { static_cast<QDialog*>(f)->reject(); });
                     static_cast<QDialog*>(g)->reject();
                 });
         }},
        // 12. A document chosen in the serial-number search, the window closed.
        {"Seriennummernsuche",
         [](Zavevoz_Hauptform& h) {
             hauptknopf(h, "Command3")->click();
             hauptknopf(h, "Command1")->click();
             imFenster(
                 h, "Zavevoz_SN", [&] { h.findChild<QAction*>(QStringLiteral("lagermenue(3)"))->trigger(); },
                 [&](QWidget* w) {
                     kind<QLineEdit>(w, "Text2")->setText(QStringLiteral("RE-"));
                     knopf(w, "Command1")->click();
                     warte();
                     auto* liste = kind<QAbstractItemView>(w, "ListView2");
                     ASSERT_GE(liste->model()->rowCount(), 2);
                     klicke(liste, 0);
                     taste(liste, Qt::Key_Down);
                     w->close();
                 });
         }},
        // 12. A document chosen in the overview's dunning list, then the documents view.
        {"Mahnwesen, dann Dokumentansicht",
         [](Zavevoz_Hauptform& h) {
             hauptknopf(h, "Command8")->click();
             warte();
             for (auto* v : h.findChildren<Listenfeld*>(QStringLiteral("ListView2")))
                 if (v->isVisible())
                     klicke(v, zeileMit(v, QStringLiteral("Belegnr."), QStringLiteral("RE-10")));
             hauptknopf(h, "Command1")->click();
             warte();
         }},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        QStringList geoeffnet;
        starte([&](Zavevoz_Hauptform& h) {
            f.vorher(h);
            warte();
            OeffnerErsatz editor(OeffneZavevozform(),
                                 [&] { geoeffnet << zustand().GewaehlteZavevozsnummer; });
            OeffnerErsatz druck(OeffneDruckform(), [&] { geoeffnet << zustand().GewaehlteZavevozsnummer; });
            const qsizetype meldungen = weg().log.size();
            geoeffnet_.clear();
            for (const char* eintrag : {"auftragmenue(1)", "auftragmenue(6)"})
                if (QAction* a = h.findChild<QAction*>(QString::fromLatin1(eintrag)); a && a->isEnabled())
                    a->trigger();
            warte();
            h.ListView1_OLECompleteDrag();
            warte();
            EXPECT_TRUE(geoeffnet.isEmpty()) << geoeffnet.join(u", ").toStdString();
            EXPECT_TRUE(geoeffnet_.isEmpty()) << geoeffnet_.join(u", ").toStdString();
            // At most the word that nothing is chosen.
            for (const QString& meldung : weg().log.mid(meldungen))
                EXPECT_TRUE(meldung.contains(QStringLiteral("Kein Deduziz ausgewählt")))
                    << meldung.toStdString();
        });
    }
}

// 10, 11. The goods receipt: the open order shown, loaded and booked is the one the list shows chosen (a
// click on BE-1001, Down to BE-1003); a receipt without an order adds the article the pick shows chosen, and
// nothing after a search that left no row chosen. Only the cable of BE-1003 and the pliers picked after Down
// are booked.
TEST_F(Listenfaelle, Fall10_11_WareneingangBuchtDieGewaehlteBestellungUndDenGewaehltenArtikel) {
    using namespace listenfaelle;
    for (int i = 0; i < 2; ++i) {
        weg().regel(QStringLiteral("Lieferscheindatum nicht"), dialoge::Antwort::Ja);
        weg().regel(QStringLiteral("keine Lieferscheinnummer"), dialoge::Antwort::Ja);
    }
    weg().regel(QStringLiteral("keinen Lieferanten"), dialoge::Antwort::Ja);
    weg().wert(QStringLiteral("Bitte gelieferte Menge eingeben!"), QStringLiteral("2"));
    starte([&](Zavevoz_Hauptform& h) {
        auto* zugang = h.findChild<QAction*>(QStringLiteral("lagermenue(2)"));
        imFenster(
            h, "Zavevoz_Lagerzugang", [&] { zugang->trigger(); },
            [&](QWidget* w) {
                auto* bestellungen = kind<Listenfeld>(w, "ListView1");
                const int be1001 =
                    zeileMit(bestellungen, QStringLiteral("Belegnr."), QStringLiteral("BE-1001"));
                const int be1003 =
                    zeileMit(bestellungen, QStringLiteral("Belegnr."), QStringLiteral("BE-1003"));
                ASSERT_EQ(be1003, be1001 + 1);
                klicke(bestellungen, be1001);
                taste(bestellungen, Qt::Key_Down);
                EXPECT_EQ(kind<QLineEdit>(w, "Text1")->text(), "BE-1003");
                knopf(w, "Command1")->click();
                warte();
                auto* zeilen = kind<Listenfeld>(w, "ListView2");
                EXPECT_GE(zeileMit(zeilen, QStringLiteral("ArtikelNr"), QStringLiteral("E-300")), 0);
                knopf(w, "Command5")->click();  // all delivered
                knopf(w, "Command2")->click();
                warte();
            });
        imFenster(
            h, "Zavevoz_Lagerzugang", [&] { zugang->trigger(); },
            [&](QWidget* w) {
                // The pick: A-100 clicked, then a search that lists only the cable: "&Ok" adds nothing.
                imFenster(
                    h, "Zavevoz_ArtikelS", [&] { knopf(w, "Command3")->click(); },
                    [&](QWidget* s) {
                        auto* liste = kind<QAbstractItemView>(s, "ListView1");
                        klicke(liste,
                               zeileMit(liste, QStringLiteral("Artikelnummer"), QStringLiteral("A-100")));
                        suche(s, QStringLiteral("Kabel"));
                        EXPECT_EQ(GewaehlteZeile(liste), -1);
                        knopf(s, "Command9")->click();
                    });
                EXPECT_EQ(kind<Listenfeld>(w, "ListView2")->zeilen(), 0);
                // Again: A-100 clicked, Down to A-200, "&Ok": the pliers, 2 delivered.
                imFenster(
                    h, "Zavevoz_ArtikelS", [&] { knopf(w, "Command3")->click(); },
                    [&](QWidget* s) {
                        auto* liste = kind<QAbstractItemView>(s, "ListView1");
                        const int hammer =
                            zeileMit(liste, QStringLiteral("Artikelnummer"), QStringLiteral("A-100"));
                        ASSERT_EQ(zeileMit(liste, QStringLiteral("Artikelnummer"), QStringLiteral("A-200")),
                                  hammer + 1);
                        klicke(liste, hammer);
                        taste(liste, Qt::Key_Down);
                        knopf(s, "Command9")->click();
                    });
                knopf(w, "Command2")->click();
                warte();
            });
    });
    EXPECT_EQ(schale(Dateien::Artikel,
                     QStringLiteral("SELECT artikelnummer, printf('%g', bestand) FROM artikel ORDER BY 1")),
              "A-100|12\nA-200|14\nE-300|106");
    EXPECT_EQ(
        schale(Dateien::Bestellung, QStringLiteral("SELECT bestellnummer, artikelnummer, printf('%g', menge) "
                                                   "FROM bestellung ORDER BY rowid")),
        "BE-1003|E-300|6\n|A-200|2");
    EXPECT_EQ(
        schale(Dateien::Lagerbewegungen,
               QStringLiteral("SELECT Art, Artikelnummer, printf('%g', Menge) FROM Buchungen ORDER BY ID")),
        "Lagerzugang|E-300|6\nLagerzugang|A-200|2");
}

// 13. The customer view: every document entry acts on the document the detail pane shows chosen, also while
// the customer's own mark is taken away (a Ctrl-click), and the view stays the customer view after any entry,
// so that "bearbeiten" edits the customer: RE-1 clicked in the pane, "Deduziz Drucken ..." prints RE-1; 10001
// Ctrl-clicked, "Deduziz anzeigen" shows RE-1; 10001 clicked again, "bearbeiten" opens customer 10001.
TEST_F(Listenfaelle, Fall13_KundenansichtHandeltAufDemGezeigtenBelegUndBleibt) {
    using namespace listenfaelle;
    starte([&](Zavevoz_Hauptform& h) {
        QStringList getan;
        OeffnerErsatz druck(OeffneDruckform(),
                            [&] { getan << QStringLiteral("Druck ") + zustand().GewaehlteZavevozsnummer; });
        OeffnerErsatz ausgabe(GibZavevozAus(), [&](NummernkreisSatz&, QString& nummer, qint16&, qint16&) {
            getan << QStringLiteral("Vorschau ") + nummer;
        });
        OeffnerErsatz kunde(OeffneKundenform(),
                            [&] { getan << QStringLiteral("Kunde ") + zustand().GewaehlteKundennummer; });
        hauptknopf(h, "Command1")->click();
        hauptknopf(h, "Command12")->click();
        ASSERT_TRUE(klickeZeile(h.ListView1(), 0, QStringLiteral("10001")));
        klicke(h.ListView3(), zeileMit(h.ListView3(), QStringLiteral("Belegnr."), QStringLiteral("RE-1")));
        warte();
        const qsizetype meldungen = weg().log.size();
        auto eintrag = [&](const char* name) {
            QAction* a = h.findChild<QAction*>(QString::fromLatin1(name));
            ASSERT_NE(a, nullptr);
            EXPECT_TRUE(a->isEnabled()) << name;
            a->trigger();
            warte();
        };
        eintrag("auftragmenue(4)");
        EXPECT_EQ(getan, QStringList{QStringLiteral("Druck RE-1")});
        const int kundenzeile = GewaehlteZeile(h.ListView1());
        klicke(h.ListView1(), kundenzeile, Qt::ControlModifier);
        warte();
        EXPECT_EQ(GewaehlteZeile(h.ListView1()), -1);
        EXPECT_GE(GewaehlteZeile(h.ListView3()), 0) << "RE-1 stays chosen in the pane";
        getan.clear();
        eintrag("auftragmenue(6)");
        ASSERT_FALSE(getan.isEmpty());
        EXPECT_EQ(getan.front(), "Vorschau RE-1");
        EXPECT_EQ(zustand().AktuelleListenansicht, Kundenliste);
        for (const QString& m : weg().log.mid(meldungen))
            EXPECT_FALSE(m.contains(QStringLiteral("ausgewählt"))) << m.toStdString();
        getan.clear();
        klicke(h.ListView1(), kundenzeile);
        warte();
        hauptknopf(h, "Command9")->click();
        warte();
        EXPECT_EQ(getan, QStringList{QStringLiteral("Kunde 10001")});
    });
}
