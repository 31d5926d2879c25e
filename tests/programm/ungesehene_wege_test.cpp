// Roads of the lists that the sweeps do not drive on their own, kept as cases through the running program:
// positions told apart by their row when number and article are alike, a right-click that chooses the row it
// hits, the customer pick that keeps the row clicked, and a double-click below the rows (or Enter with no row
// chosen) that opens nothing. What an action stored is read back with the stock SQLCipher shell.
#include <QDateTimeEdit>
#include <QElapsedTimer>
#include <QMenu>

#include "core/datumsfeld.h"
#include "core/listenwahl.h"
#include "datastore/datenbankdateien.h"
#include "ordereditor/zavevoz_zavevozform.h"
#include "rundgang.h"
#include "support/listenbedienung.h"
#include "support/sqlcipherschale.h"

namespace ungesehen {

using namespace programmtest;
using namespace listenbedienung;

QString schale(const QString& datei, const QString& sql) {
    const Schalenergebnis e =
        FuehreSqlcipherAus(Datenbankpfad(datei), Datenbankschluessel(datei), sql + QStringLiteral(";"));
    EXPECT_TRUE(e.ok()) << e.fehler.toStdString();
    return e.ausgabe.trimmed();
}

void warte(int runden = 4) {
    for (int i = 0; i < runden; ++i) QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
}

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

int zeileMit(QAbstractItemView* liste, const QString& spalte, const QString& text) {
    const QAbstractItemModel* m = liste->model();
    for (int s = 0; s < m->columnCount(); ++s)
        if (m->headerData(s, Qt::Horizontal).toString() == spalte)
            for (int r = 0; r < m->rowCount(); ++r)
                if (m->index(r, s).data().toString() == text) return r;
    ADD_FAILURE() << "keine Zeile " << text.toStdString() << " in " << spalte.toStdString();
    return -1;
}

QAbstractButton* knopf(QWidget* fenster, const char* name) {
    auto* k = fenster->findChild<QAbstractButton*>(QString::fromLatin1(name));
    EXPECT_NE(k, nullptr) << name;
    return k;
}
QAbstractButton* hauptknopf(Zavevoz_Hauptform& h, const char* name) {
    auto* k = qobject_cast<QAbstractButton*>(h.element(QString::fromLatin1(name)));
    EXPECT_NE(k, nullptr) << name;
    return k;
}

// A point of the list below its last row.
QPoint unterDenZeilen(QAbstractItemView* liste) {
    const QPoint p(20, liste->viewport()->height() - 4);
    EXPECT_FALSE(liste->indexAt(p).isValid()) << "the list has no room below its rows";
    return p;
}
void rechtsklicke(QAbstractItemView* liste, const QPoint& p) {
    maus(liste, QEvent::MouseButtonPress, p, Qt::RightButton, Qt::NoModifier);
    maus(liste, QEvent::MouseButtonRelease, p, Qt::RightButton, Qt::NoModifier);
}
void doppelklicke(QAbstractItemView* liste, const QPoint& p) {
    maus(liste, QEvent::MouseButtonPress, p, Qt::LeftButton, Qt::NoModifier);
    maus(liste, QEvent::MouseButtonRelease, p, Qt::LeftButton, Qt::NoModifier);
    maus(liste, QEvent::MouseButtonDblClick, p, Qt::LeftButton, Qt::NoModifier);
    maus(liste, QEvent::MouseButtonRelease, p, Qt::LeftButton, Qt::NoModifier);
}

// The dunning list of the company overview, as it shows.
Listenfeld* mahnliste(Zavevoz_Hauptform& h) {
    hauptknopf(h, "Command8")->click();
    warte();
    for (auto* v : h.findChildren<Listenfeld*>(QStringLiteral("ListView2")))
        if (v->isVisible()) return v;
    ADD_FAILURE() << "no dunning list";
    return nullptr;
}

// The walk's data with the customers of the cases: 10001 Bauer GmbH, 10002 Moser KG, 10003 Huber Haustechnik
// GmbH, 10004 Hubert Schlosserei; RE-300 with A-100 twice (10 Stk Pos 1, 5 Stk Pos 2).
class UngeseheneWege : public Rundgang {
  protected:
    void SetUp() override {
        Rundgang::SetUp();
        OeffneDatenbank(Dateien::Kunden)
            .fuehreAus(
                u"UPDATE kunden SET firma = 'Bauer GmbH', nachname = 'Bauer', email = "
                u"'office@bauer.example' WHERE kundennummer = '10001'");
        std::vector<KundeSatz> kunden;
        for (auto [nummer, firma] : {std::pair{"10002", "Moser KG"},
                                     {"10003", "Huber Haustechnik GmbH"},
                                     {"10004", "Hubert Schlosserei"}}) {
            KundeSatz k;
            k.kundennummer = QString::fromLatin1(nummer);
            k.firma = QString::fromUtf8(firma);
            k.ort = QStringLiteral("Graz");
            kunden.push_back(k);
        }
        speichereKunden(kunden);
        ZavevozSatz b;
        b.auftragsnummer = QStringLiteral("RE-300");
        b.art = Rechnung;
        b.kundennummer = QStringLiteral("10002");
        b.firma = QStringLiteral("Moser KG");
        b.auftragsdatum = DatumZeit::aus(QDate::currentDate().addDays(-1), QTime(9, 0));
        b.nettobetrag = 300;
        b.bruttobetrag = 360;
        b.steuerbar = 1;
        std::vector<PositionSatz> positionen;
        for (auto [menge, nummer, lieferung] :
             {std::tuple{10.0, 1, QDate(2025, 4, 1)}, std::tuple{5.0, 2, QDate(2025, 5, 2)}}) {
            PositionSatz p;
            p.auftragsnummer = b.auftragsnummer;
            p.auftragsart = Rechnung;
            p.dbPosition = qint16(nummer);
            p.artikelnummer = QStringLiteral("A-100");
            p.artikelbezeichnung = QStringLiteral("Hammer 500 g");
            p.menge = menge;
            p.preis = 20;
            p.steuer = 20;
            p.lieferdatum = DatumZeit::aus(lieferung);
            positionen.push_back(p);
        }
        speichereBelege({b}, positionen);
    }

    // The context menus of the main window are not shown: `menueeintrag` is triggered when the menu pops up
    // (and noted), as the user chooses it.
    void nimmMenueeintrag(const QString& menueeintrag) {
        vorigesMenue_ = Zavevoz_Hauptform::setzeKontextmenue([this, menueeintrag](QMenu* m, const QPoint&) {
            gezeigt_ << m->objectName();
            for (QAction* a : m->actions())
                if (a->objectName() == menueeintrag && a->isEnabled()) {
                    QTimer::singleShot(0, a, &QAction::trigger);
                    return;
                }
            gezeigt_ << QStringLiteral("%1 gesperrt").arg(menueeintrag);
        });
    }
    void TearDown() override {
        if (vorigesMenue_) Zavevoz_Hauptform::setzeKontextmenue(std::move(vorigesMenue_));
        Rundgang::TearDown();
    }

    QStringList gezeigt_;

  private:
    Zavevoz_Hauptform::Kontextmenue vorigesMenue_;
};

}  // namespace ungesehen

using ungesehen::UngeseheneWege;

// 1. RE-300 holds A-100 twice, 10 Stk Pos 1 and 5 Stk Pos 2: a click on the 5 Stk row and "Pos -" (both are
// Pos 1 now); a click on the 5 Stk row shows its delivery date, "Position bearbeiten" takes the 5 Stk, and
// "Position löschen", "Speichern" delete it: 10 Stk stays stored. A position is its row.
TEST_F(UngeseheneWege, Fall1_PositionenGleicherNummerUndArtikelSindIhreZeilen) {
    namespace u = ungesehen;
    starte([&](Zavevoz_Hauptform& h) {
        u::hauptknopf(h, "Command3")->click();
        u::hauptknopf(h, "Command1")->click();
        ASSERT_TRUE(
            programmtest::klickeZeile(h.ListView1(), QStringLiteral("Belegnr."), QStringLiteral("RE-300")));
        u::imFenster(
            h, "Zavevoz_Zavevozform",
            [&] { h.findChild<QAction*>(QStringLiteral("auftragmenue(1)"))->trigger(); },
            [&](QWidget* w) {
                auto* f = static_cast<Zavevoz_Zavevozform*>(w);
                f->waehleReiter(Zavevoz_Zavevozform::Positionen);
                Listenfeld* liste = f->ListView1();
                ASSERT_EQ(liste->zeilen(), 2);
                const int fuenf = 1;
                ASSERT_EQ(liste->text(fuenf, QStringLiteral("Menge")).left(1), "5");
                listenbedienung::klicke(liste, fuenf);
                u::knopf(f, "Command13")->click();  // Pos -
                ASSERT_EQ(liste->text(0, QStringLiteral("Pos.")), "1");
                ASSERT_EQ(liste->text(fuenf, QStringLiteral("Pos.")), "1");
                // "Pos +" raises the row clicked, not the first of the pair; "Pos -" takes it back.
                listenbedienung::klicke(liste, fuenf);
                u::knopf(f, "Command12")->click();
                EXPECT_EQ(liste->text(0, QStringLiteral("Pos.")), "1");
                EXPECT_EQ(liste->text(fuenf, QStringLiteral("Pos.")), "2");
                listenbedienung::klicke(liste, fuenf);
                u::knopf(f, "Command13")->click();
                ASSERT_EQ(liste->text(fuenf, QStringLiteral("Pos.")), "1");

                listenbedienung::klicke(liste, fuenf);
                EXPECT_EQ(f->datum(QStringLiteral("DTPicker5"))->date(), QDate(2025, 5, 2));
                u::knopf(f, "Command14")->click();  // Position bearbeiten
                EXPECT_EQ(f->text(QStringLiteral("Text38"))->text(), "5,000");
                u::knopf(f, "Command15")->click();  // Übernehmen: back as a new row
                ASSERT_EQ(liste->zeilen(), 2);
                const int wieder = liste->text(0, QStringLiteral("Menge")).startsWith(u'5') ? 0 : 1;
                listenbedienung::klicke(liste, wieder);
                u::knopf(f, "Command10")->click();  // Position löschen
                ASSERT_EQ(liste->zeilen(), 1);
                u::knopf(f, "Command1")->click();
                u::warte();
            });
    });
    EXPECT_EQ(
        u::schale(Dateien::Zavevoz,
                  QStringLiteral("SELECT menge || '|' || dbPosition FROM artikel WHERE auftragsnummer = "
                                 "'RE-300'")),
        "10.0|1");
}

// 2. A right-click acts on the row it hits: in the customer view a click on Bauer (10001), a right-click on
// Moser, "Kunde bearbeiten ...": the editor opens for Moser; a click on Bauer, a right-click on Huber, "Kunde
// löschen ...": the question names Huber and "Ja" deletes Huber. The article and document views and the
// overview's dunning list do the same; a right-click below the rows chooses nothing and the menu acts on
// nothing.
TEST_F(UngeseheneWege, Fall2_RechtsklickWaehltDieZeileDieErTrifft) {
    namespace u = ungesehen;
    QStringList geoeffnet;
    OeffnerErsatz kunde(OeffneKundenform(),
                        [&] { geoeffnet << QStringLiteral("Kunde ") + zustand().GewaehlteKundennummer; });
    OeffnerErsatz artikel(OeffneArtikelform(), [&] {
        geoeffnet << QStringLiteral("Artikel ") + zustand().GewaehlteArtikelnummer;
    });
    OeffnerErsatz beleg(OeffneZavevozform(),
                        [&] { geoeffnet << QStringLiteral("Beleg ") + zustand().GewaehlteZavevozsnummer; });
    weg().regel(QStringLiteral("wirklich löschen"), dialoge::Antwort::Ja);
    starte([&](Zavevoz_Hauptform& h) {
        struct Ansicht {
            const char* knopf;
            const char* spalte;
            const char* a;
            const char* b;
            const char* eintrag;
            const char* erwartet;
        };
        const Ansicht ansichten[] = {
            {"Command12", "KdNr.", "10001", "10002", "kundenmenu(1)", "Kunde 10002"},
            {"Command3", "Artikelnummer", "A-100", "A-200", "artikelmenu(1)", "Artikel A-200"},
            {"Command1", "Belegnr.", "RE-1", "RE-2", "auftragmenue(1)", "Beleg RE-2"},
        };
        zustand().Sortierspalte = QStringLiteral("Artikelnummer");
        for (const Ansicht& a : ansichten) {
            SCOPED_TRACE(a.erwartet);
            u::hauptknopf(h, "Command1")->click();
            u::hauptknopf(h, a.knopf)->click();
            Listenfeld* liste = h.ListView1();
            const QString spalte = QString::fromLatin1(a.spalte);
            listenbedienung::klicke(liste, u::zeileMit(liste, spalte, QString::fromLatin1(a.a)));
            nimmMenueeintrag(QString::fromLatin1(a.eintrag));
            geoeffnet.clear();
            listenbedienung::klicke(liste, u::zeileMit(liste, spalte, QString::fromLatin1(a.b)),
                                    Qt::NoModifier, Qt::RightButton);
            EXPECT_EQ(GewaehlteZeile(liste), u::zeileMit(liste, spalte, QString::fromLatin1(a.b)));
            u::warte();
            EXPECT_EQ(geoeffnet, QStringList{QString::fromLatin1(a.erwartet)});

            // Below the rows: nothing chosen, the menu's entry acts on nothing.
            listenbedienung::klicke(liste, u::zeileMit(liste, spalte, QString::fromLatin1(a.a)));
            geoeffnet.clear();
            u::rechtsklicke(liste, u::unterDenZeilen(liste));
            u::warte();
            EXPECT_EQ(GewaehlteZeile(liste), -1);
            EXPECT_TRUE(geoeffnet.isEmpty()) << geoeffnet.join(u", ").toStdString();
        }

        // "Kunde löschen ...": the question and the deletion name the customer right-clicked.
        u::hauptknopf(h, "Command1")->click();
        u::hauptknopf(h, "Command12")->click();
        Listenfeld* liste = h.ListView1();
        listenbedienung::klicke(liste, u::zeileMit(liste, QStringLiteral("KdNr."), QStringLiteral("10001")));
        nimmMenueeintrag(QStringLiteral("kundenmenu(2)"));
        listenbedienung::klicke(liste, u::zeileMit(liste, QStringLiteral("KdNr."), QStringLiteral("10003")),
                                Qt::NoModifier, Qt::RightButton);
        u::warte();

        // The overview's dunning list.
        Listenfeld* mahnung = u::mahnliste(h);
        ASSERT_NE(mahnung, nullptr);
        listenbedienung::klicke(mahnung,
                                u::zeileMit(mahnung, QStringLiteral("Belegnr."), QStringLiteral("RE-1")));
        nimmMenueeintrag(QStringLiteral("auftragmenue(1)"));
        geoeffnet.clear();
        listenbedienung::klicke(mahnung,
                                u::zeileMit(mahnung, QStringLiteral("Belegnr."), QStringLiteral("RE-2")),
                                Qt::NoModifier, Qt::RightButton);
        u::warte();
        EXPECT_EQ(geoeffnet, QStringList{"Beleg RE-2"});
    });
    ASSERT_EQ(weg().fragen.size(), 1);
    EXPECT_TRUE(weg().fragen[0].contains(QStringLiteral("10003 Huber Haustechnik GmbH")))
        << weg().fragen[0].toStdString();
    EXPECT_EQ(
        u::schale(Dateien::Kunden, QStringLiteral("SELECT kundennummer FROM kunden WHERE kundennummer LIKE "
                                                  "'1000%' ORDER BY 1")),
        "10001\n10002\n10004");
}

// 3. The customer pick opened from the editor with "Hub" (2 rows): a click on Hubert, 1.5 s later "&Ok":
// Hubert is answered. The type-ahead timer searches only for a text typed since the last search.
TEST_F(UngeseheneWege, Fall3_KundenauswahlBehaeltDieGewaehlteZeile) {
    namespace u = ungesehen;
    QString uebernommen;
    starte([&](Zavevoz_Hauptform& h) {
        u::imFenster(
            h, "Zavevoz_Zavevozform",
            [&] { h.findChild<QAction*>(QStringLiteral("auftragmenue(0)"))->trigger(); },
            [&](QWidget* w) {
                auto* f = static_cast<Zavevoz_Zavevozform*>(w);
                f->text(QStringLiteral("Text8"))->setText(QStringLiteral("Hub"));
                u::imFenster(
                    h, "Zavevoz_KundenS", [&] { u::knopf(f, "Command7")->click(); },
                    [&](QWidget* s) {
                        auto* liste = s->findChild<QAbstractItemView*>(QStringLiteral("ListView1"));
                        ASSERT_EQ(liste->model()->rowCount(), 2);
                        listenbedienung::klicke(
                            liste, u::zeileMit(liste, QStringLiteral("KdNr."), QStringLiteral("10004")));
                        QElapsedTimer t;
                        t.start();
                        while (t.elapsed() < 1500) QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
                        EXPECT_EQ(GewaehlteZeile(liste),
                                  u::zeileMit(liste, QStringLiteral("KdNr."), QStringLiteral("10004")));
                        u::knopf(s, "Command9")->click();
                    });
                uebernommen = f->text(QStringLiteral("Text8"))->text();
                weg().regel(QStringLiteral("wirklich abbrechen"), dialoge::Antwort::Ja);
                u::knopf(f, "Command3")->click();
                u::warte();
            });
    });
    EXPECT_EQ(uebernommen, "10004");
}

// 4. A double-click below the rows, or Enter with no row chosen, opens nothing: the customer view (no new
// customer), the article view (no new article), the dunning list (no new document). The row chosen before
// stays chosen.
TEST_F(UngeseheneWege, Fall4_DoppelklickUnterDenZeilenOeffnetNichts) {
    namespace u = ungesehen;
    QStringList geoeffnet;
    OeffnerErsatz kunde(OeffneKundenform(), [&] { geoeffnet << QStringLiteral("Kundenform"); });
    OeffnerErsatz artikel(OeffneArtikelform(), [&] { geoeffnet << QStringLiteral("Artikelform"); });
    OeffnerErsatz beleg(OeffneZavevozform(), [&] { geoeffnet << QStringLiteral("Zavevozform"); });
    OeffnerErsatz gruppen(OeffneWarengruppenform(), [&] { geoeffnet << QStringLiteral("Warengruppen"); });
    starte([&](Zavevoz_Hauptform& h) {
        auto pruefe = [&](Listenfeld* liste, const char* was) {
            SCOPED_TRACE(was);
            ASSERT_NE(liste, nullptr);
            // The first row of a record (not a group heading "0").
            int zeile = 0;
            while (zeile < liste->zeilen() && liste->text(zeile) == u"0") ++zeile;
            ASSERT_LT(zeile, liste->zeilen());
            listenbedienung::klicke(liste, zeile);
            geoeffnet.clear();
            u::doppelklicke(liste, u::unterDenZeilen(liste));
            u::warte();
            EXPECT_TRUE(geoeffnet.isEmpty()) << geoeffnet.join(u", ").toStdString();
            EXPECT_EQ(GewaehlteZeile(liste), zeile) << "the row chosen before stays chosen";
            // Enter with no row chosen (a Ctrl-click took the highlight).
            listenbedienung::klicke(liste, zeile, Qt::ControlModifier);
            ASSERT_EQ(GewaehlteZeile(liste), -1);
            listenbedienung::taste(liste, Qt::Key_Return, QStringLiteral("\r"));
            u::warte();
            EXPECT_TRUE(geoeffnet.isEmpty()) << geoeffnet.join(u", ").toStdString();
            // A double-click on a row still opens it.
            listenbedienung::doppelklicke(liste, zeile);
            u::warte();
            EXPECT_EQ(geoeffnet.size(), 1);
        };
        u::hauptknopf(h, "Command12")->click();
        pruefe(h.ListView1(), "Kunden");
        u::hauptknopf(h, "Command1")->click();
        zustand().Sortierspalte = QStringLiteral("Artikelnummer");
        u::hauptknopf(h, "Command3")->click();
        pruefe(h.ListView1(), "Artikel");
        pruefe(u::mahnliste(h), "Mahnwesen");
    });
}
