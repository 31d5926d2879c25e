// Merging marked documents into a new one, and the customer, stock and repair menus, through the real main
// window with the windows they open replaced by recorders of the hand-over values.
#include <QLineEdit>

#include "core/fenster.h"
#include "datastore/belege.h"
#include "hauptformfixture.h"

using namespace hauptformtest;

namespace {

// Positions written in one transaction (many of them).
void speicherePositionen(const std::vector<PositionSatz>& positionen) {
    // All rows go through one writer on the artikel table of the Zavevoz catalogue, and bestaetige
    // at the end commits them together, so even 2000 positions take one transaction.
    datenbank::Verbindung v = OeffneDatenbank(Dateien::Zavevoz);
    datenbank::Transaktion t(v);
    satzzugriff::Satzschreiber<PositionSatz> s(v, *Katalogdatei(Dateien::Zavevoz).tabelle(u"artikel"));
    for (const PositionSatz& p : positionen) s.schreibe(p);
    t.bestaetige();
}

// What the order editor was handed by a merge.
struct Mergeuebergabe {
    // Copied from ZusammenfuehrungBelegart, ZusammengefuehrteBelegnummern and
    // GewaehlteZavevozsnummer at the moment the editor would have opened.
    QString art, nummern, gewaehlt;
    // zaehler is ZusammenfuehrungPositionszaehler, one past the last filled slot: six merged
    // positions give 7.
    qint16 neueArt = 0, zaehler = 0;
    std::vector<PositionSatz> positionen;
};

}  // namespace

// Replaces the order editor's opener with a recorder, so a merge or a menu entry can be checked by
// what the editor would have been handed, without the editor ever opening.
class ZusammenfuehrungTest : public HauptformFixture {
  protected:
    void SetUp() override {
        HauptformFixture::SetUp();
        // The state is read inside the opener because the merge clears its counter afterwards; the
        // tests expect ZusammenfuehrungPositionszaehler to be 0 once the call returns.
        editor_ = std::make_unique<OeffnerErsatz<Oeffner<void()>>>(OeffneZavevozform(), [this] {
            const auto& z = zustand();
            Mergeuebergabe m{z.ZusammenfuehrungBelegart,         z.ZusammengefuehrteBelegnummern,
                             z.GewaehlteZavevozsnummer,          z.NeueBelegart,
                             z.ZusammenfuehrungPositionszaehler, {}};
            // Slot 0 is not used: with zaehler 7 this copies slots 1 to 6, and with 0 or 1 it
            // copies nothing.
            for (int k = 1; k < z.ZusammenfuehrungPositionszaehler; ++k)
                m.positionen.push_back(z.Zusammenfuehrungspositionen[k]);
            // editor, ansicht, kundeFuerNeu and bearbeiten grow together, one entry per opening,
            // so index n of each belongs to the same call.
            editor.push_back(m);
            ansicht.push_back(z.AktuelleListenansicht);
            kundeFuerNeu.push_back(z.KundennummerFuerNeuenBeleg);
            bearbeiten.push_back(z.DatensatzBearbeiten);
        });
        fenster().resize(1400, 900);
    }
    void TearDown() override {
        // The replacement is dropped first, before the fixture's own teardown runs.
        editor_.reset();
        HauptformFixture::TearDown();
    }

    // Finds the row whose column 3 holds the document number; on a miss it records a test failure
    // and returns -1.
    int zeileVon(const QString& nummer) {
        for (int i = 0; i < liste()->zeilen(); ++i)
            if (liste()->text(i, 3) == nummer) return i;
        ADD_FAILURE() << "keine Zeile " << nummer.toStdString();
        return -1;
    }
    void klickeZeile(const QString& nummer, Qt::KeyboardModifiers tasten = Qt::NoModifier) {
        klickeZeile(zeileVon(nummer), tasten);
    }
    void klickeZeile(int zeile, Qt::KeyboardModifiers tasten = Qt::NoModifier) {
        // Column 1 of the row; scrollTo comes first so that its visual rectangle lies inside the
        // viewport when it is clicked.
        const QModelIndex i = liste()->model()->index(zeile, 1);
        liste()->scrollTo(i);
        klicke(liste()->viewport(), liste()->visualRect(i).center(), Qt::LeftButton, tasten);
    }
    // Marks the documents with the mouse (the first by a click, the others with Ctrl) and merges them.
    void fuehreZusammen(const QStringList& nummern) {
        // The first click replaces any earlier selection; Ctrl adds the following rows to it.
        for (int i = 0; i < nummern.size(); ++i)
            klickeZeile(nummern[i], i == 0 ? Qt::NoModifier : Qt::ControlModifier);
        // Entry 10 of the order menu starts the merge of the marked documents.
        eintrag("auftragmenue", 10)->trigger();
    }

    std::vector<Mergeuebergabe> editor;
    std::vector<qint16> ansicht, bearbeiten;
    QStringList kundeFuerNeu;
    std::unique_ptr<OeffnerErsatz<Oeffner<void()>>> editor_;
};

TEST_F(ZusammenfuehrungTest, LieferscheineWerdenEineUebergabeMitFortlaufendenPositionen) {
    std::vector<PositionSatz> p;
    // menge is set to the position's stored number, so the first merged position can later be
    // traced back to its source (A-1 has 3).
    auto pos = [&](const char* beleg, int nr, const char* artikel, qint16 gebucht = 0) {
        p.push_back(position(QString::fromLatin1(beleg), nr, QString::fromLatin1(artikel)));
        p.back().aktiv = gebucht;
        p.back().menge = nr;
    };
    // Stored out of order: each document's positions come in the order of their numbers.
    pos("LI-1", 7, "A-2");
    pos("LI-1", 3, "A-1", 1);
    pos("LI-2", 1, "B-1");
    pos("LI-2", 2, "B-2", 1);
    pos("LI-2", 4, "B-3");
    pos("LI-3", 1, "C-1");
    speichereBelege(
        {beleg("LI-1", Lieferschein, 1), beleg("LI-2", Lieferschein, 2), beleg("LI-3", Lieferschein, 3),
         beleg("LI-4", Lieferschein, 4), beleg("AN-5", Angebot, 5)},
        p);
    // Rebuilds the list so the stored documents appear as rows that can be clicked.
    fenster().AktualisiereListe();

    // Marked in list order, whatever the order of the clicks.
    fuehreZusammen({"LI-3", "LI-1", "LI-2", "LI-4"});
    ASSERT_EQ(editor.size(), 1u);
    const Mergeuebergabe& m = editor[0];
    QStringList reihenfolge;
    // The expected order is taken from the list itself, which shows LI-1 to LI-4 in this order
    // whatever the click order was.
    for (int i = 0; i < liste()->zeilen(); ++i)
        if (liste()->text(i, 3).startsWith(u"LI-")) reihenfolge << liste()->text(i, 3);
    ASSERT_EQ(reihenfolge, (QStringList{"LI-1", "LI-2", "LI-3", "LI-4"}));
    EXPECT_EQ(m.art, "Lieferschein");
    // Every number ends with CRLF, the last one included.
    EXPECT_EQ(m.nummern, "LI-1\r\nLI-2\r\nLI-3\r\nLI-4\r\n");  // LI-4 has no positions: its number only
    EXPECT_EQ(m.gewaehlt, "");
    EXPECT_EQ(m.neueArt, Rechnung);
    // Six positions from LI-1 to LI-3 plus one gives 7; LI-4 adds none.
    EXPECT_EQ(m.zaehler, 7);
    QStringList artikel, quellen, nummern;
    std::vector<qint16> gebucht;
    for (const PositionSatz& x : m.positionen) {
        artikel << x.artikelnummer;
        quellen << x.auftragsnummer;
        nummern << QString::number(x.dbPosition);
        gebucht.push_back(x.aktiv.roh());
    }
    EXPECT_EQ(artikel, (QStringList{"A-1", "A-2", "B-1", "B-2", "B-3", "C-1"}));
    // Renumbered across documents: LI-1's 3 and 7 become 1 and 2, and LI-2's 1, 2 and 4 become 3,
    // 4 and 5.
    EXPECT_EQ(nummern, (QStringList{"1", "2", "3", "4", "5", "6"}));
    EXPECT_EQ(quellen, (QStringList{"LI-1", "LI-1", "LI-2", "LI-2", "LI-2", "LI-3"}));
    // The booked flag travels with each position: A-1 and B-2 were stored with 1.
    EXPECT_EQ(gebucht, (std::vector<qint16>{1, 0, 0, 1, 0, 0}));
    EXPECT_EQ(ZahlVon(m.positionen[0].menge), 3);  // every other field kept

    // Afterwards: no merge pending, the sources as they were.
    EXPECT_EQ(zustand().ZusammenfuehrungPositionszaehler, 0);
    // Reloading LI-1 shows its own rows untouched: still two positions, the first with its stored
    // number 3.
    LadeZavevozsPositionen(QStringLiteral("LI-1"));
    EXPECT_EQ(zustand().AnzahlPositionen, 2);
    EXPECT_EQ(zustand().Positionen[1].dbPosition, 3);
}

TEST_F(ZusammenfuehrungTest, VerschiedeneArtenOderZuVielePositionenAendernNichts) {
    std::vector<PositionSatz> viele;
    // 1000 positions for each of RE-1 and RE-2 make 2000, which together exceed what one document
    // can hold.
    for (int i = 1; i <= 1000; ++i) {
        viele.push_back(position(QStringLiteral("RE-1"), i, QStringLiteral("X")));
        viele.push_back(position(QStringLiteral("RE-2"), i, QStringLiteral("Y")));
    }
    speichereBelege({beleg("LI-1", Lieferschein, 1), beleg("AN-2", Angebot, 2), beleg("RE-1", Rechnung, 3),
                     beleg("RE-2", Rechnung, 4)},
                    {position("LI-1", 1, "A")});
    speicherePositionen(viele);
    fenster().AktualisiereListe();
    auto& z = zustand();
    // Set beforehand so that any change made by a refused merge would show in the checks below.
    z.ZusammenfuehrungBelegart = QStringLiteral("vorher");
    z.ZusammengefuehrteBelegnummern = QStringLiteral("vorher");

    // The expected answer is queued before the action; the recorder replies to the dialog when it
    // appears.
    dlg().erwarteMeldung(dialoge::Antwort::OK, "Es können nur gleiche Zavevozstypen zusammengeführt werden!");
    fuehreZusammen({"LI-1", "AN-2"});
    EXPECT_EQ(dlg().aufzeichnung().back().titel, "Nicht möglich");
    EXPECT_EQ(dlg().aufzeichnung().back().symbol, dialoge::Symbol::Kritisch);

    // 2000 positions do not fit into one document (one slot stays free for the editor).
    dlg().erwarteMeldung(dialoge::Antwort::OK, "2000 Positionen");
    // Refused: the editor never opens and the state keeps its "vorher" values.
    fuehreZusammen({"RE-1", "RE-2"});
    EXPECT_TRUE(editor.empty());
    EXPECT_EQ(z.ZusammenfuehrungBelegart, "vorher");
    EXPECT_EQ(z.ZusammengefuehrteBelegnummern, "vorher");
    EXPECT_EQ(z.ZusammenfuehrungPositionszaehler, 0);

    // The 200th marked document is checked like the others.
    for (int i = 1; i <= 200; ++i) {
        // The marks are written straight into the state, bypassing the list, to reach a 200th
        // slot.
        z.MarkierteZavevozsnummern[std::size_t(i)] = QStringLiteral("LI-1");
        z.MarkierteBelegarten[std::size_t(i)] = QStringLiteral("Lieferschein");
    }
    // Only the last slot differs, so the refusal shows that the check runs up to slot 200.
    z.MarkierteBelegarten[200] = QStringLiteral("Angebot");
    dlg().erwarteMeldung(dialoge::Antwort::OK, "Es können nur gleiche Zavevozstypen zusammengeführt werden!");
    fenster().AuftraegeZusammenfuehren();
    z.MarkierteBelegarten[200] = QStringLiteral("Lieferschein");
    // With all 200 marks equal the merge goes ahead: each mark of LI-1 brings its single position,
    // so 200 positions give a counter of 201.
    fenster().AuftraegeZusammenfuehren();
    ASSERT_EQ(editor.size(), 1u);
    EXPECT_EQ(editor[0].zaehler, 201);
}

// ---------------------------------------------------------------- Kunde, Lager, Reparaturen

TEST_F(ZusammenfuehrungTest, KundenmenueNeuBearbeitenUndLoeschen) {
    auto& z = zustand();
    QStringList kundenform;
    // Records the number, edit flag and view that the customer form would get, and checks that
    // Command12 is disabled and no document is chosen while it is open.
    OeffnerErsatz<Oeffner<void()>> ersatz(OeffneKundenform(), [&] {
        kundenform << QStringLiteral("%1 %2 %3")
                          .arg(z.GewaehlteKundennummer)
                          .arg(z.DatensatzBearbeiten)
                          .arg(z.AktuelleListenansicht);
        EXPECT_FALSE(knopf("Command12")->isEnabled());
        EXPECT_EQ(z.GewaehlteZavevozsnummer, "");
    });
    speichereKunden({kunde("10001", "Bauer GmbH"), kunde("10002", "Huber KG")});
    z.GewaehlteZavevozsnummer = QStringLiteral("RE-1");
    fenster().Text1()->setText(QStringLiteral("Hub"));

    // "Neuer Kunde ...": the customer view, no customer; afterwards the whole list and an empty search box.
    z.GewaehlteKundennummer = QStringLiteral("10002");
    eintrag("kundenmenu", 0)->trigger();
    // No customer number, edit flag 0 and view 2; the customer preset beforehand was cleared.
    EXPECT_EQ(kundenform, QStringList{" 0 2"});
    EXPECT_EQ(fenster().Text1()->text(), "");
    EXPECT_EQ(spalte(0), (QStringList{"10001", "10002"}));

    // "Kunde bearbeiten ...": the customer clicked in the list, for editing.
    klickeZeile(1);
    eintrag("kundenmenu", 1)->trigger();
    ASSERT_EQ(kundenform.size(), 2);
    EXPECT_EQ(kundenform[1], "10002 1 2");
    // After the form returns, the edit flag and the chosen customer are reset.
    EXPECT_EQ(z.DatensatzBearbeiten, 0);
    EXPECT_EQ(z.GewaehlteKundennummer, "");

    // "Kunde löschen ...": No keeps the customer, the selection and the list.
    klickeZeile(1);
    // The build counter shows whether the answer No rebuilds the list; it must stay the same.
    const int aufbauten = fenster().listenaufbauten();
    dlg().erwarteMeldung(dialoge::Antwort::Nein,
                         "Möchten Sie folgenden Datensatz wirklich löschen?\r\n\r\n10002 Huber KG\r\n\r\nEin "
                         "gelöschter Datensatz kann nicht mehr wiederhergestellt werden!");
    eintrag("kundenmenu", 2)->trigger();
    ASSERT_FALSE(dlg().aufzeichnung().empty());
    EXPECT_EQ(dlg().aufzeichnung().back().titel, "Eintrag löschen");
    EXPECT_EQ(dlg().aufzeichnung().back().symbol, dialoge::Symbol::Frage);
    EXPECT_EQ(dlg().aufzeichnung().back().knoepfe, dialoge::Knoepfe::JaNein);
    EXPECT_EQ(fenster().listenaufbauten(), aufbauten);
    EXPECT_EQ(z.GewaehlteKundennummer, "10002");
    // With Ja the customer is deleted, the list is rebuilt without him and the selection is
    // cleared.
    dlg().erwarteMeldung(dialoge::Antwort::Ja, "10002 Huber KG");
    eintrag("kundenmenu", 2)->trigger();
    EXPECT_EQ(spalte(0), QStringList{"10001"});
    EXPECT_EQ(z.GewaehlteKundennummer, "");
}

TEST_F(ZusammenfuehrungTest, LagerUndReparaturmenue) {
    auto& z = zustand();
    speichereKunden({kunde("20001", "Lieferant GmbH", 1)});
    // Clicking the row in the customer view (Command12) sets the customer for a new document.
    knopf("Command12")->click();
    klickeZeile(0);
    ASSERT_EQ(z.KundennummerFuerNeuenBeleg, "20001");

    // "Bestellung erfassen" right after clicking a supplier: a new purchase order for him, documents view.
    z.GewaehlteZavevozsnummer = QStringLiteral("RE-9");
    // Preset, so the checks below show that the menu entry resets both values.
    z.DatensatzBearbeiten = 1;
    eintrag("lagermenue", 0)->trigger();
    ASSERT_EQ(editor.size(), 1u);
    EXPECT_EQ(editor[0].neueArt, Bestellung);
    EXPECT_EQ(editor[0].gewaehlt, "");
    EXPECT_EQ(bearbeiten[0], 0);
    EXPECT_EQ(ansicht[0], Zavevozsliste);
    EXPECT_EQ(kundeFuerNeu[0], "20001");
    EXPECT_FALSE(knopf("Command1")->isEnabled());
    EXPECT_TRUE(element("List3")->isHidden());
    EXPECT_EQ(z.GewaehlteZavevozsnummer, "");
    EXPECT_EQ(z.DatensatzBearbeiten, 0);

    eintrag("reparaturmenue", 0)->trigger();
    ASSERT_EQ(editor.size(), 2u);
    EXPECT_EQ(editor[1].neueArt, Reparatur);
    EXPECT_EQ(ansicht[1], Zavevozsliste);

    // The five stock windows: opened with nothing handed over; the next activation shows the documents.
    QStringList lagerfenster;
    std::vector<std::unique_ptr<OeffnerErsatz<Oeffner<void()>>>> ersatz;
    int i = 1;
    for (Oeffner<void()>* o : {&OeffneLagerbestand(), &OeffneLagerzugang(), &OeffneSeriennummernsuche(),
                               &OeffneLagerwert(), &OeffneInventur()}) {
        // i is captured by value, so each replacement records the position of its opener in this
        // list, 1 to 5.
        ersatz.push_back(std::make_unique<OeffnerErsatz<Oeffner<void()>>>(
            *o, [&lagerfenster, i] { lagerfenster << QString::number(i); }));
        ++i;
    }
    for (int e = 1; e <= 5; ++e) {
        // Command3 runs before each entry; the entry leaves no list shown until Form_Activate
        // brings back the documents view.
        knopf("Command3")->click();
        eintrag("lagermenue", e)->trigger();
        EXPECT_EQ(z.AktuelleListenansicht, KeineListe) << e;
        fenster().Form_Activate();
        EXPECT_EQ(z.AktuelleListenansicht, Zavevozsliste) << e;
    }
    EXPECT_EQ(lagerfenster, (QStringList{"1", "2", "3", "4", "5"}));
}
