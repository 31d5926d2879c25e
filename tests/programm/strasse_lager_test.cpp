// The road of a delivery through the whole program: a purchase order written in the order editor ("Bestellung
// erfassen"), then received in two deliveries through "Lagerzugang buchen": the first with a delivery-note
// number, serial numbers and a printed goods-receipt note, part of one article still open; the second the
// rest, after which the order is archived and leaves the open orders. Each delivery raises the stock, writes
// the stock journal and the goods-receipt journal, and notes itself in the order's history.
#include <QAbstractButton>
#include <QAction>
#include <QCheckBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QTabWidget>
#include <QTreeView>

#include "core/aufzaehlungen.h"
#include "core/steuerelemente.h"
#include "datastore/globaldaten.h"
#include "programmtest.h"
#include "support/pdfwerkzeuge.h"
#include "support/tastatur.h"

using namespace programmtest;
using dialoge::Antwort;

namespace {

// Keys as the user types them into a box (its text replaced), then Enter when asked.
void lagerTippe(QLineEdit* feld, const QString& text, bool enter = false) {
    // The key events go straight to the box through sendEvent, but focusing it first lets it
    // behave as a focused box would; select-all plus delete empties it through its own editing, so
    // an already empty box simply stays empty.
    feld->setFocus();
    feld->selectAll();
    feld->del();
    auto taste = [feld](int key, const QString& zeichen) {
        QKeyEvent druecken(QEvent::KeyPress, key, Qt::NoModifier, zeichen);
        QApplication::sendEvent(feld, &druecken);
        QKeyEvent los(QEvent::KeyRelease, key, Qt::NoModifier, zeichen);
        QApplication::sendEvent(feld, &los);
    };
    // The box inserts the event's text, so only the character matters for what appears; the key
    // code is just a letter or digit class, so "A-100" is sent as Key_A for "A" and Key_1 for "-",
    // "1", "0" and "0".
    for (QChar c : text) taste(c.isLetter() ? Qt::Key_A : Qt::Key_1, QString(c));
    // Enter goes out as a real Return press with "\r" text, so boxes that act on Enter, such as
    // the supplier and article number lookups, react as they do for a user.
    if (enter) taste(Qt::Key_Return, QStringLiteral("\r"));
}

// The mouse on the cell of a shown list (row showing `text` in column `spalte`, the column by its caption):
// press and release, a double-click when asked.
void lagerKlicke(QTreeView* liste, const QString& spalte, const QString& text, const QString& zielspalte,
                 bool doppelt = false) {
    // Columns are found by their header caption, not by position; if two columns share a caption,
    // the last one wins.
    auto* m = liste->model();
    int s = -1, z = -1, ziel = -1;
    for (int i = 0; i < m->columnCount(); ++i) {
        const QString kopf = m->headerData(i, Qt::Horizontal).toString();
        if (kopf == spalte) s = i;
        if (kopf == zielspalte) ziel = i;
    }
    // The ASSERTs return from this helper only, and the failure message names the missing caption
    // or row text.
    ASSERT_GE(s, 0) << spalte.toStdString();
    ASSERT_GE(ziel, 0) << zielspalte.toStdString();
    // If several rows show `text`, the last matching row is clicked.
    for (int r = 0; r < m->rowCount(); ++r)
        if (m->index(r, s).data().toString() == text) z = r;
    ASSERT_GE(z, 0) << text.toStdString();
    // Viewport coordinates: x is the middle of the target column's header section and y is the
    // vertical centre of the matched row's cell in that column.
    const QPoint p(liste->header()->sectionViewportPosition(ziel) + liste->header()->sectionSize(ziel) / 2,
                   liste->visualRect(m->index(z, ziel)).center().y());
    QWidget* v = liste->viewport();
    const auto senden = [v, p](QEvent::Type art, Qt::MouseButtons knoepfe) {
        // The button causing the event is always the left one, while `knoepfe` is the held state:
        // LeftButton on press and double-click, NoButton on release.
        QMouseEvent e(art, p, v->mapToGlobal(p), Qt::LeftButton, knoepfe, Qt::NoModifier);
        QApplication::sendEvent(v, &e);
    };
    senden(QEvent::MouseButtonPress, Qt::LeftButton);
    senden(QEvent::MouseButtonRelease, Qt::NoButton);
    // A double-click repeats what a real one delivers: press, release, then double-click and a
    // second release, so views that open an editor on double-click see a complete sequence.
    if (!doppelt) return;
    senden(QEvent::MouseButtonDblClick, Qt::LeftButton);
    senden(QEvent::MouseButtonRelease, Qt::NoButton);
}

// A cell of the row showing the article number, by the column's caption.
std::string lagerZelle(QTreeView* liste, const QString& artikelnummer, const QString& spalte) {
    auto* m = liste->model();
    int s = -1;
    for (int i = 0; i < m->columnCount(); ++i)
        if (m->headerData(i, Qt::Horizontal).toString() == spalte) s = i;
    // The article number is always looked up in column 1, whatever its caption; only the column
    // that is read is found by caption.
    for (int r = 0; r < m->rowCount(); ++r)
        if (m->index(r, 1).data().toString() == artikelnummer)
            return m->index(r, s).data().toString().toStdString();
    // The marker text shows up in the failed EXPECT_EQ, which tells an absent row apart from an
    // empty cell.
    return "<keine Zeile>";
}

class StrasseLager : public ProgrammTest {
  protected:
    void SetUp() override {
        ProgrammTest::SetUp();
        // The temporary folder takes the printed goods-receipt PDF, so the test stops at once if
        // it could not be created.
        ASSERT_TRUE(ablage_.isValid());
        KundeSatz lieferant;
        lieferant.kundennummer = QStringLiteral("70001");
        lieferant.firma = QStringLiteral("Großhandel Berger");
        lieferant.strasse = QStringLiteral("Industriestraße 4");
        lieferant.postleitzahl = QStringLiteral("4020");
        lieferant.ort = QStringLiteral("Linz");
        // Marked as a supplier; the order editor finds him by number 70001, and his company name
        // later appears as the delivery's supplier.
        lieferant.istlieferant = 1;
        speichereKunden({lieferant});
        speichereWarengruppen({{QStringLiteral("WZ"), QStringLiteral("Werkzeug")}});
        std::vector<ArtikelSatz> artikel;
        // Purchase prices are 8.0 and 5.5, and selling prices twice those (16 and 11); both
        // articles start with stock 12, which the stock checks build on: 12+6=18, 12+4=16, then
        // 18+4=22.
        for (auto [nummer, name, ek] :
             {std::tuple{"A-100", "Hammer 500 g", 8.0}, {"A-200", "Zange 180 mm", 5.5}}) {
            ArtikelSatz a;
            a.artikelnummer = QString::fromLatin1(nummer);
            a.bezeichnung = QString::fromUtf8(name);
            a.warengruppe = QStringLiteral("WZ");
            a.vk = ek * 2;
            a.ek = ek;
            a.steuersatz = 20;
            a.lagerartikel = 1;
            a.bestand = 12;
            a.lieferant = QStringLiteral("70001");
            artikel.push_back(a);
        }
        speichereArtikel(artikel);
        // The global data are loaded after the rows are written, so the program sees the supplier,
        // the group and the articles.
        LadeGlobaleDaten();
        // "Gruber" is the editor expected in the bestellung rows and on the printed note.
        setze(QStringLiteral("GlobalUser"), QStringLiteral("Gruber"));
    }

    QString ablage(const QString& name) const { return ablage_.path() + u'/' + name; }

  private:
    QTemporaryDir ablage_;
};

}  // namespace

TEST_F(StrasseLager, BestellungZweiLieferungenBestandJournaleUndSchein) {
    QString bestellnummer;
    // Written as dd.MM.yyyy because the order history notes each delivery in that form.
    const QString heute = QDate::currentDate().toString(QStringLiteral("dd.MM.yyyy"));
    // printf('%g') writes a whole stock as "18", not "18.0", so the stock can be compared as text.
    const char* lager = "SELECT printf('%g', bestand) FROM artikel WHERE artikelnummer = ?";
    // Ordered by ID, the journal lists bookings in the order they were made.
    const char* lagerjournal = "SELECT Art, Artikelnummer, printf('%g', Menge) FROM Buchungen ORDER BY ID";
    // starte runs the lambda inside the running program and returns its exit code; the checks
    // after it read the files once the program has ended.
    const int code = starte([&](Zavevoz_Hauptform& h) {
        // --- The purchase order, written in the order editor. ---
        Fensterarbeit editor(&h, QStringLiteral("Zavevoz_Zavevozform"), [&](QWidget* f) {
            // The order number is read as the editor shows it before saving, and the later windows
            // and queries look the order up by it.
            bestellnummer = kindVon<QLineEdit>(f, "Text15")->text();
            lagerTippe(kindVon<QLineEdit>(f, "Text8"), QStringLiteral("70001"), true);
            // Positions are typed on the second tab; each pair is article number with Enter,
            // quantity, then Command15 to add the position.
            kindVon<QTabWidget>(f, "SSTab1")->setCurrentIndex(1);
            for (auto [nummer, menge] : {std::pair{"A-100", "10"}, {"A-200", "4"}}) {
                lagerTippe(kindVon<QLineEdit>(f, "Text34"), QString::fromLatin1(nummer), true);
                lagerTippe(kindVon<QLineEdit>(f, "Text38"), QString::fromLatin1(menge));
                kindVon<QAbstractButton>(f, "Command15")->click();
            }
            kindVon<QAbstractButton>(f, "Command1")->click();
        });
        // The answer and the window work are registered before the menu action fires, so both wait
        // for the editor to open and save.
        dlg().erwarteMeldung(Antwort::Nein, QStringLiteral("Soll der Deduziz gedruckt werden?"));
        h.findChild<QAction*>(QStringLiteral("lagermenue(0)"))->trigger();
        ASSERT_TRUE(editor.getan());
        EXPECT_TRUE(dlg().alleVerbraucht()) << dlg().offeneErwartungen().toStdString();
        ASSERT_FALSE(bestellnummer.isEmpty());

        // --- First delivery: part of the hammers, all pliers with their serial numbers; the note printed.
        // ---
        Fensterarbeit zugang1(&h, QStringLiteral("Zavevoz_Lagerzugang"), [&](QWidget* f) {
            auto* bestellungen = kindVon<QTreeView>(f, "ListView1");
            // Choosing the order in the upper list fills the lower list with its positions.
            lagerKlicke(bestellungen, QStringLiteral("Belegnr."), bestellnummer, QStringLiteral("Belegnr."));
            auto* zeilen = kindVon<QTreeView>(f, "ListView2");
            EXPECT_EQ(lagerZelle(zeilen, QStringLiteral("A-100"), QStringLiteral("Bestellt")), "10");
            EXPECT_EQ(kindVon<Kombinationsfeld>(f, "Combo1")->text().toStdString(), "Großhandel Berger");
            // Command5 sets every receipt to the open quantity; the double-click on the hammer's
            // Zugang cell then asks for a quantity, answered "6" by the input expectation
            // registered below.
            kindVon<QAbstractButton>(f, "Command5")->click();  // all delivered ...
            lagerKlicke(zeilen, QStringLiteral("ArtikelNr"), QStringLiteral("A-100"),
                        QStringLiteral("Zugang"),
                        true);  // ... but only 6 hammers
            lagerKlicke(zeilen, QStringLiteral("ArtikelNr"), QStringLiteral("A-200"),
                        QStringLiteral("Seriennummer"), true);
            // One serial number per line; they are stored joined with ", " as the bestellung check
            // shows.
            kindVon<QPlainTextEdit>(f, "RichTextBox1")
                ->setPlainText(QStringLiteral("Z-01\nZ-02\nZ-03\nZ-04"));
            kindVon<QAbstractButton>(f, "Command6")->click();
            EXPECT_EQ(lagerZelle(zeilen, QStringLiteral("A-100"), QStringLiteral("Zugang")), "6");
            EXPECT_EQ(lagerZelle(zeilen, QStringLiteral("A-200"), QStringLiteral("Zugang")), "4");
            lagerTippe(kindVon<QLineEdit>(f, "Text2"), QStringLiteral("LS-778"));
            // Yesterday as delivery-note date, which is expected as lieferscheindatum in both
            // bestellung rows.
            tastatur::waehleImKalender(kindVon<Datumsfeld>(f, "DTPicker1"), QDate::currentDate().addDays(-1));
            kindVon<QAbstractButton>(f, "Command2")->click();
        });
        dlg().erwarteEingabe(QStringLiteral("6"), QStringLiteral("Bitte gelieferte Menge eingeben!"));
        // The printer choice is answered with an output file, so the note lands as a PDF in the
        // temporary folder.
        dialoge::Druckerwahl datei;
        datei.drucker = QStringLiteral("Büro");
        datei.ausgabedatei = ablage(QStringLiteral("zugang.pdf"));
        dlg().erwarteDruckerwahl(datei);
        h.findChild<QAction*>(QStringLiteral("lagermenue(2)"))->trigger();
        ASSERT_TRUE(zugang1.getan());
        EXPECT_TRUE(dlg().alleVerbraucht()) << dlg().offeneErwartungen().toStdString();

        EXPECT_EQ(satz(Dateien::Artikel, lager, QStringLiteral("A-100")), "18");
        EXPECT_EQ(satz(Dateien::Artikel, lager, QStringLiteral("A-200")), "16");
        // Only the two received quantities are booked, 6 and 4, not the ordered 10.
        EXPECT_EQ(saetze(Dateien::Lagerbewegungen, lagerjournal),
                  std::vector<std::string>({"Lagerzugang|A-100|6", "Lagerzugang|A-200|4"}));
        // One bestellung row per article received, holding the received quantity and the purchase
        // price, not the order's quantity.
        EXPECT_EQ(saetze(Dateien::Bestellung,
                         "SELECT bestellnummer, artikelnummer, printf('%g|%g', menge, ek), seriennummer, "
                         "bearbeiter, lieferantennummer, lieferantenname, lieferscheinnummer, "
                         "substr(lieferscheindatum, 1, 10) FROM bestellung ORDER BY rowid"),
                  std::vector<std::string>(
                      {bestellnummer.toStdString() + "|A-100|6|8||Gruber|70001|Großhandel Berger|LS-778|" +
                           QDate::currentDate().addDays(-1).toString(Qt::ISODate).toStdString(),
                       bestellnummer.toStdString() +
                           "|A-200|4|5.5|Z-01, Z-02, Z-03, Z-04|Gruber|70001|Großhandel Berger|LS-778|" +
                           QDate::currentDate().addDays(-1).toString(Qt::ISODate).toStdString()}));
        const std::string historie1 =
            satz(Dateien::Zavevoz, "SELECT aktiv, beleghistory FROM zavevoz WHERE auftragsnummer = ?",
                 bestellnummer);
        EXPECT_NE(historie1.find("\r\nLagerzugang am " + heute.toStdString() +
                                 "\r\n6x Hammer 500 g\r\n4x Zange 180 mm\r\n"),
                  std::string::npos)
            << historie1;
        // aktiv 0 means the order is still open.
        EXPECT_EQ(historie1.rfind("0|", 0), 0u) << "still open: 4 hammers to come";

        // The note: header, the lines with what is still open, the serial numbers.
        const QString schein = PdfText(ablage(QStringLiteral("zugang.pdf")));
        for (const QString& t :
             {QStringLiteral("Lagerzugang"), QStringLiteral("Lieferant: Großhandel Berger"),
              QStringLiteral("Lieferscheinnummer: LS-778"),
              QStringLiteral("Interne Bestellnummer: ") + bestellnummer, QStringLiteral("Bearbeiter: Gruber"),
              QStringLiteral("Hammer 500 g"), QStringLiteral("SN: Z-01, Z-02, Z-03, Z-04")})
            EXPECT_TRUE(schein.contains(t)) << t.toStdString() << "\n" << schein.toStdString();
        // The hammer's line on the first page, whitespace collapsed: ordered 10, received 6, still
        // open 4.
        const QString hammerzeile = PdfText(ablage(QStringLiteral("zugang.pdf")), 1, true)
                                        .split(u'\n')
                                        .filter(QStringLiteral("Hammer 500 g"))
                                        .value(0)
                                        .simplified();
        EXPECT_EQ(hammerzeile.toStdString(), "A-100 Hammer 500 g 10 6 4");

        // --- Second delivery: the rest; the order is complete and archived. ---
        Fensterarbeit zugang2(&h, QStringLiteral("Zavevoz_Lagerzugang"), [&](QWidget* f) {
            lagerKlicke(kindVon<QTreeView>(f, "ListView1"), QStringLiteral("Belegnr."), bestellnummer,
                        QStringLiteral("Belegnr."));
            auto* zeilen = kindVon<QTreeView>(f, "ListView2");
            // The first delivery is now shown as already booked.
            EXPECT_EQ(lagerZelle(zeilen, QStringLiteral("A-100"), QStringLiteral("verbucht")), "6");
            EXPECT_EQ(lagerZelle(zeilen, QStringLiteral("A-200"), QStringLiteral("verbucht")), "4");
            // Command5 now fills only what is open: 10-6=4 hammers and 4-4=0 pliers.
            kindVon<QAbstractButton>(f, "Command5")->click();
            EXPECT_EQ(lagerZelle(zeilen, QStringLiteral("A-100"), QStringLiteral("Zugang")), "4");
            EXPECT_EQ(lagerZelle(zeilen, QStringLiteral("A-200"), QStringLiteral("Zugang")), "0");
            lagerTippe(kindVon<QLineEdit>(f, "Text2"), QStringLiteral("LS-781"));
            // A day other than the order's (today): the same day is no change of the date when the order was
            // written in the second this window opened.
            tastatur::waehleImKalender(kindVon<Datumsfeld>(f, "DTPicker1"), QDate::currentDate().addDays(-2));
            kindVon<QCheckBox>(f, "Check1")->setChecked(true);  // "kein Druck"
            kindVon<QAbstractButton>(f, "Command2")->click();
        });
        // Answering yes archives the order, which sets its aktiv to 1 and notes "archiviert am" in
        // the history.
        dlg().erwarteMeldung(Antwort::Ja, QStringLiteral("Soll die Bestellung archiviert werden?"));
        h.findChild<QAction*>(QStringLiteral("lagermenue(2)"))->trigger();
        ASSERT_TRUE(zugang2.getan());
        EXPECT_TRUE(dlg().alleVerbraucht()) << dlg().offeneErwartungen().toStdString();

        // The order has left the open orders.
        Fensterarbeit zugang3(&h, QStringLiteral("Zavevoz_Lagerzugang"), [&](QWidget* f) {
            // An archived order no longer appears in the list of open orders.
            EXPECT_EQ(kindVon<QTreeView>(f, "ListView1")->model()->rowCount(), 0);
            kindVon<QAbstractButton>(f, "Command4")->click();
        });
        h.findChild<QAction*>(QStringLiteral("lagermenue(2)"))->trigger();
        ASSERT_TRUE(zugang3.getan());
    });
    EXPECT_EQ(code, 0);

    // 18+4=22 hammers; the pliers stay at 16 because the second delivery received 0 of them.
    EXPECT_EQ(satz(Dateien::Artikel, lager, QStringLiteral("A-100")), "22");
    EXPECT_EQ(satz(Dateien::Artikel, lager, QStringLiteral("A-200")), "16");
    // The 0 pliers make no journal row and no bestellung row, yet the history below still lists
    // "0x Zange".
    EXPECT_EQ(
        saetze(Dateien::Lagerbewegungen, lagerjournal),
        std::vector<std::string>({"Lagerzugang|A-100|6", "Lagerzugang|A-200|4", "Lagerzugang|A-100|4"}));
    EXPECT_EQ(
        saetze(
            Dateien::Bestellung,
            "SELECT artikelnummer, printf('%g', menge), lieferscheinnummer FROM bestellung ORDER BY rowid"),
        std::vector<std::string>({"A-100|6|LS-778", "A-200|4|LS-778", "A-100|4|LS-781"}));
    const std::string historie = satz(
        Dateien::Zavevoz, "SELECT aktiv, beleghistory FROM zavevoz WHERE auftragsnummer = ?", bestellnummer);
    // "1|" at the start is aktiv set by the archiving.
    EXPECT_EQ(historie.rfind("1|", 0), 0u) << historie;
    EXPECT_NE(historie.find("\r\n4x Hammer 500 g\r\n0x Zange 180 mm\r\n"), std::string::npos) << historie;
    EXPECT_NE(historie.find("archiviert am "), std::string::npos) << historie;
}
