// The crematorium job link of the order editor: the job list of the companion program's file, taking a job
// over into the document, the write-back of the document number, and files that are missing, locked or of
// another layout.
#include <QDir>
#include <QFile>
#include <QHeaderView>

#include "datastore/belege.h"
#include "datastore/satzzugriff.h"
#include "editortest.h"
#include "ordereditor/krematorium.h"
#include "support/gespeichertezahl_ausgabe.h"
#include "support/listenbedienung.h"

using dialoge::Antwort;

namespace {

// Gives each test its own companion-program folder under the test data folder and turns the job
// link on. Customer 10001 is stored with price group 0 and discount 0, so a group of 2 or a
// discount of 7,50 seen after a take-over can only have come from the job. The file itself is
// created only by legeDateiAn, so a test that never calls it meets a missing file.
class Krematoriumstest : public EditorTest {
  protected:
    void SetUp() override {
        EditorTest::SetUp();
        ordner_ = datenordner() + QStringLiteral("Krematorium/");
        QDir().mkpath(ordner_);
        auto& z = zustand();
        z.KrematoriumAnbindung = 1;
        z.KrematoriumPfad = ordner_;
        KundeSatz k = kunde(QStringLiteral("10001"), true);
        k.preisgruppe = 0;
        k.rabatt = 0;
        speichereKunden({k});
    }
    // Some tests lower the database wait to 50 so that a locked file is given up quickly. Putting
    // 5000 back here also covers a test that stopped at a failed ASSERT while the short wait was
    // set.
    void TearDown() override {
        datenbank::setzeWartezeit(5000);
        EditorTest::TearDown();
    }

    // The same fixed file name is what krematorium::Dateipfad appends to the configured folder, as
    // the PfadUndZellen test checks.
    QString pfad() const { return ordner_ + QStringLiteral("Krematorium_Zavevoz.mdb"); }

    // The companion program's file with its two tables (the jobs table without `ohne`).
    void legeDateiAn(const QString& ohne = {}) {
        // Each entry is a column definition, "name TYPE", in the layout the editor reads from the
        // companion program's jobs table.
        QStringList spalten = {"id INTEGER",
                               "auftragsnummer TEXT",
                               "kundennummer TEXT",
                               "kunde TEXT",
                               "tierarzt TEXT",
                               "tierart TEXT",
                               "namedestieres TEXT",
                               "gewicht DOUBLE",
                               "einzelsammel INTEGER",
                               "gewerblichprivat INTEGER",
                               "status INTEGER",
                               "bruttobetrag DOUBLE",
                               "Preisgruppe INTEGER",
                               "rabatt DOUBLE",
                               "auftragsnummer_tovikzavevoz TEXT",
                               "abgerechnettierarztprovision TEXT"};
        // The match is on the name plus a space. So ohne = "auftragsnummer" drops only
        // "auftragsnummer TEXT" and keeps "auftragsnummer_tovikzavevoz TEXT". An empty ohne drops
        // nothing.
        spalten.removeIf([&](const QString& s) { return !ohne.isEmpty() && s.startsWith(ohne + u' '); });
        datenbank::Verbindung v(pfad(), {}, datenbank::Zugriff::Neu);
        // The artikel table is built from the catalog's definition of the editor's own positions
        // table, so positions written with Satzschreiber<PositionSatz> fit it unchanged.
        v.fuehreSkriptAus(QStringLiteral("CREATE TABLE zavevoz (") + spalten.join(QStringLiteral(", ")) +
                          QStringLiteral(");") +
                          ErstellungsSql(*Katalogdatei(Dateien::Zavevoz).tabelle(u"artikel")));
    }

    // The defaults make an open job (status 0) of customer 10001 with weight 12,5, price group 2,
    // discount 7,5 and gross 1.234,50. Each test overrides only the field it checks.
    struct Job {
        int id;
        QString nummer;
        qint64 status = 0;
        // An empty string and std::nullopt are kept apart because the editor treats an empty link
        // and a NULL link as separate cases.
        std::optional<QString> link = QString();  // nothing: NULL
        QString kunde = QStringLiteral("Tierklinik Hietzing");
        QString kundennummer = QStringLiteral("10001");
        double gewicht = 12.5;
        int einzelsammel = 0, gewerblichprivat = 0;
        int preisgruppe = 2;
        double rabatt = 7.5;
        double brutto = 1234.5;
    };
    // All jobs and positions are written on one connection and committed only by the final
    // bestaetige.
    void schreibe(const std::vector<Job>& jobs, const std::vector<PositionSatz>& positionen = {}) {
        datenbank::Verbindung v(pfad());
        datenbank::Transaktion t(v);
        // The vet, species and animal name are literals in the statement, so every job lists the
        // same "species [name]" cell.
        datenbank::Abfrage a = v.bereite(
            u"INSERT INTO zavevoz (id, auftragsnummer, kundennummer, kunde, tierarzt, tierart, "
            u"namedestieres, "
            u"gewicht, einzelsammel, gewerblichprivat, status, bruttobetrag, Preisgruppe, rabatt, "
            u"auftragsnummer_tovikzavevoz) VALUES (?, ?, ?, ?, 'Dr. Wallner', 'Hund', 'Bello', ?, ?, ?, ?, "
            u"?, ?, "
            u"?, ?)");
        for (const Job& j : jobs) {
            // The values are bound in the order of the placeholders; a changed column list needs
            // the same order here.
            a.bindeAlle({j.id, j.nummer, j.kundennummer, j.kunde, j.gewicht, j.einzelsammel,
                         j.gewerblichprivat, j.status, j.brutto, j.preisgruppe, j.rabatt,
                         j.link ? datenbank::Wert(*j.link) : datenbank::Wert(datenbank::Null{})});
            a.ausfuehren();
        }
        // The positions go into the companion file's artikel table, where the editor's take-over
        // looks for a job's positions by their auftragsnummer.
        satzzugriff::Satzschreiber<PositionSatz> p(v, *Katalogdatei(Dateien::Zavevoz).tabelle(u"artikel"));
        for (const PositionSatz& s : positionen) p.schreibe(s);
        t.bestaetige();
    }
    // Reads back the link of the job with this number. When einzelwert yields no value the text
    // "<NULL>" is returned, so an assertion for "" tells an empty link from no value.
    QString link(const QString& nummer) {
        datenbank::Verbindung v(pfad());
        const auto w = v.einzelwert(
            u"SELECT auftragsnummer_tovikzavevoz FROM zavevoz WHERE auftragsnummer = ?", {nummer});
        return w ? std::get<QString>(*w) : QStringLiteral("<NULL>");
    }

    // A new invoice in the editor.
    Zavevoz_Zavevozform& neueRechnung() {
        // The document type must be set before lade(), which reads it from the program state.
        zustand().NeueBelegart = Rechnung;
        return lade();
    }
    // ListView2 is the job list that Command43 opens; a double click on a row starts the take-over
    // question.
    static void doppelklick(Zavevoz_Zavevozform& f, int zeile) {
        listenbedienung::doppelklicke(f.ListView2(), zeile);
    }

  private:
    // Has a trailing slash, so pfad() only needs to append the file name.
    QString ordner_;
};

}  // namespace

// These are pure helpers, tested without the editor or a file.
TEST(Krematoriumsdatei, PfadUndZellen) {
    // A trailing separator of either kind is kept as given. Only a folder without one gets
    // QDir::separator() added.
    EXPECT_EQ(krematorium::Dateipfad("C:/Krema/"), "C:/Krema/Krematorium_Zavevoz.mdb");
    EXPECT_EQ(krematorium::Dateipfad("C:\\Krema\\"), "C:\\Krema\\Krematorium_Zavevoz.mdb");
    EXPECT_EQ(krematorium::Dateipfad("/srv/krema"),
              "/srv/krema" + QString(QDir::separator()) + "Krematorium_Zavevoz.mdb");
    EXPECT_EQ(krematorium::Gewichtstext(12.5), "12,50 kg");
    EXPECT_EQ(krematorium::Gewichtstext(0), "0,00 kg");
    EXPECT_EQ(krematorium::ArtDerKremierung(0, 0), "privat/einzel");
    EXPECT_EQ(krematorium::ArtDerKremierung(1, 1), "gew./sammel");
    // A -1 in the first argument gives "gew.", so any non-zero value there counts, not just 1.
    EXPECT_EQ(krematorium::ArtDerKremierung(-1, 0), "gew./einzel");
    const QStringList namen = {"neu",         "gewogen",    "wartend",  "kremiert",
                               "abholbereit", "archiviert", "storniert"};
    // Status values 0 to 6 map to the seven names; 7 and -1 fall outside and give an empty text.
    for (int i = 0; i < 7; ++i) EXPECT_EQ(krematorium::Statusname(i), namen[i]);
    EXPECT_EQ(krematorium::Statusname(7), "");
    EXPECT_EQ(krematorium::Statusname(-1), "");
}

// Of the six jobs, only K-1 (status 4, empty link) and K-3 (status 0, empty link) are listed. They
// appear ordered by id, although K-3 was written first.
TEST_F(Krematoriumstest, ListeZeigtOffeneAuftraegeNachId) {
    legeDateiAn();
    Job privat{3, "K-3"};
    Job gewerblich{1, "K-1", 4};
    gewerblich.einzelsammel = 1;
    gewerblich.gewerblichprivat = 1;
    gewerblich.gewicht = 3;
    gewerblich.brutto = 89;
    schreibe({privat,
              gewerblich,
              {2, "K-2", 1, std::nullopt},
              {4, "K-4", 5},
              {5, "K-5", 6},
              {6, "K-6", 2, "RE-9"}});

    Zavevoz_Zavevozform& f = neueRechnung();
    // With the link on, the reference label is renamed and the Command43 button is shown. The list
    // stays closed until the button is clicked.
    EXPECT_EQ(f.el<QLabel>("Label26")->text(), "KrematorimZavevoz");
    ASSERT_FALSE(f.element("Command43")->isHidden());
    EXPECT_FALSE(f.ListView2()->isVisible());
    f.el<QPushButton>("Command43")->click();
    Listenfeld* l = f.ListView2();
    ASSERT_TRUE(l->isVisible());
    ASSERT_EQ(l->zeilen(), 2);
    // Column 0 holds the row's running number, not the job id: K-3 has id 3 but shows "2". The
    // weight 3 becomes "3,00 kg", and the gross 1234.5 becomes "1.234,50".
    const std::vector<QStringList> erwartet = {
        {"1", "K-1", "10001", "Tierklinik Hietzing", "Dr. Wallner", "Hund [Bello]", "3,00 kg", "gew./sammel",
         "abholbereit", "89,00"},
        {"2", "K-3", "10001", "Tierklinik Hietzing", "Dr. Wallner", "Hund [Bello]", "12,50 kg",
         "privat/einzel", "neu", "1.234,50"},
    };
    for (int z = 0; z < 2; ++z)
        for (int s = 0; s < 10; ++s) EXPECT_EQ(l->text(z, s), erwartet[std::size_t(z)][s]) << z << "/" << s;
    // The designed widths; a column is widened where a cell would be cut off.
    const auto& entwurf = krematorium::Auftragsliste::entwurf();
    const auto& spalten = l->inhalt()->spalten();
    QStringList titel;
    int breite = 0;
    for (std::size_t s = 0; s < entwurf.size(); ++s) {
        titel << spalten[s].beschriftung;
        breite += entwurf[s].breiteTwips;
        EXPECT_GE(spalten[s].breiteTwips, entwurf[s].breiteTwips);
        for (int z = 0; s > 0 && z < l->zeilen(); ++z) {
            EXPECT_GE(l->header()->sectionSize(int(s)),
                      l->fontMetrics().horizontalAdvance(l->text(z, int(s))))
                << s;
        }
    }
    EXPECT_EQ(titel.join('|'),
              "ID|Deduziz|KundenNr.|Kunde|Tierarzt|Tier [Name]|Gewicht|E/S   G/P|Status|Summe");
    // This is the sum of the designed widths, column 0's single twip included. The actual widths
    // may only be larger.
    EXPECT_EQ(breite, 11701);
    EXPECT_EQ(spalten[0].breiteTwips, 1);
    EXPECT_TRUE(l->header()->isSectionHidden(0));
    EXPECT_EQ(spalten[6].ausrichtung, Qt::AlignHCenter);
    // The same button closes the list again.
    f.el<QPushButton>("Command43")->click();
    EXPECT_FALSE(l->isVisible());
}

// Position 1 of K-3 (URNE-H) is written second but must come first, since positions are taken by
// number. It is marked active and of delivery-note type to show that those fields travel too.
// K-1's position ANDERS must not be taken.
TEST_F(Krematoriumstest, UebernahmeBringtKundePreisgruppeRabattUndPositionen) {
    legeDateiAn();
    std::vector<PositionSatz> p = {
        position("K-3", 2, "KREM-E", 1, 180, 20), position("K-3", 1, "URNE-H", 1, 65.9, 20),
        position("K-3", 3, "TEXT", 1, 0, 0, Textposition), position("K-1", 1, "ANDERS", 4, 1, 20)};
    p[1].aktiv = 1;
    p[1].auftragsart = Lieferschein;
    schreibe({{1, "K-1"}, {3, "K-3"}}, p);
    Zavevoz_Zavevozform& f = neueRechnung();
    // The preset "alt" shows that answering No leaves the reference untouched.
    f.combo("Combo10")->setzeText("alt");

    // No: nothing is taken over, the list closes.
    f.el<QPushButton>("Command43")->click();
    dlg().erwarteMeldung(Antwort::Nein,
                         "Sollen Zavevozspositionen und Kundeninformationen vom\r\n"
                         "Krematoriumsauftrag K-3 importiert werden?");
    // Row 1 is K-3, because K-1 with id 1 is row 0.
    doppelklick(f, 1);
    EXPECT_EQ(dlg().aufzeichnung().back().titel, "Krematorium Daten importieren");
    EXPECT_EQ(dlg().aufzeichnung().back().symbol, dialoge::Symbol::Keins);
    EXPECT_FALSE(f.ListView2()->isVisible());
    EXPECT_EQ(f.combo("Combo10")->text(), "alt");
    EXPECT_EQ(f.text("Text8")->text(), "");

    f.el<QPushButton>("Command43")->click();
    dlg().erwarteMeldung(Antwort::Ja, "Krematoriumsauftrag K-3");
    doppelklick(f, 1);
    const auto& z = zustand();
    // std::as_const selects the const operator[] for reading the working document.
    const ZavevozSatz& b = std::as_const(z.GeladeneAuftraege)[Programmzustand::Arbeitsbeleg];
    EXPECT_FALSE(f.ListView2()->isVisible());
    EXPECT_EQ(f.combo("Combo10")->text(), "K-3");
    EXPECT_EQ(f.text("Text8")->text(), "10001");
    EXPECT_EQ(f.text("Text4")->text(), "Kunde 10001");
    // The job's price group and discount replace the customer's.
    EXPECT_EQ(f.combo("Combo7")->currentIndex(), 2);
    EXPECT_EQ(f.text("Text46")->text(), "7,50");
    EXPECT_EQ(f.el<QLabel>("Label57")->text(), "Rabatt 7,50 %");
    EXPECT_EQ(b.preisgruppe, 2);
    EXPECT_EQ(ZahlVon(b.kundenrabatt), 7.5);
    EXPECT_EQ(b.bestellreferenz, "K-3");
    // The positions as stored in the job, by dbPosition.
    EXPECT_EQ(z.AnzahlPositionen, 3);
    EXPECT_EQ(z.Positionen[1].artikelnummer, "URNE-H");
    EXPECT_TRUE(z.Positionen[1].aktiv.ja());
    EXPECT_EQ(z.Positionen[1].auftragsart, Lieferschein);
    EXPECT_EQ(z.Positionen[1].auftragsnummer, "K-3");
    EXPECT_EQ(z.Positionen[2].artikelnummer, "KREM-E");
    EXPECT_EQ(z.Positionen[3].art, Textposition);
    EXPECT_EQ(f.ListView1()->zeilen(), 3);
    // 180 + 65,9 = 245,9; the text position adds 0, and K-1's position (4 × 1) is not included.
    EXPECT_EQ(f.summen().hauptNetto, 245.9);

    // A document that shows positions takes no further job.
    f.el<QPushButton>("Command43")->click();
    // Once positions are shown, a double click only warns with a critical icon and closes the
    // list; the reference stays K-3.
    dlg().erwarteMeldung(Antwort::OK,
                         "Entfernen Sie die gebuchten Artikel um einen neuen Deduziz zu übernehmen!");
    doppelklick(f, 0);
    EXPECT_EQ(dlg().aufzeichnung().back().titel, "Deduziz bereits zugeordnet");
    EXPECT_EQ(dlg().aufzeichnung().back().symbol, dialoge::Symbol::Kritisch);
    EXPECT_EQ(f.combo("Combo10")->text(), "K-3");
    EXPECT_FALSE(f.ListView2()->isVisible());
}

// 2001 positions are written in descending number. The take-over keeps the first 1999 by number:
// P1 in slot 1, P1999 in slot 1999. P2000 and P2001 are dropped, and slot 2000 stays empty with
// quantity 0.
TEST_F(Krematoriumstest, PositionenBis1999UndOhnePositionen) {
    legeDateiAn();
    std::vector<PositionSatz> p;
    for (int i = 2001; i >= 1; --i)
        p.push_back(position("K-7", qint16(i), "P" + QString::number(i), 1, 1, 20));
    schreibe({{7, "K-7"}, {8, "K-8"}}, p);
    Zavevoz_Zavevozform& f = neueRechnung();
    // More than a document takes: the first 1999, and the user is told.
    dlg().erwarteMeldung(dialoge::Antwort::OK,
                         "hat mehr als 1999 Positionen; übernommen wurden die ersten 1999");
    f.ImportZavevozPos("K-7");
    EXPECT_TRUE(dlg().alleVerbraucht());
    auto& z = zustand();
    EXPECT_EQ(z.AnzahlPositionen, 1999);
    EXPECT_EQ(z.Positionen[1].artikelnummer, "P1");
    EXPECT_EQ(z.Positionen[1999].artikelnummer, "P1999");
    EXPECT_EQ(ZahlVon(z.Positionen[2000].menge), 0);
    // A job without positions leaves none.
    f.ImportZavevozPos("K-8");
    EXPECT_EQ(z.AnzahlPositionen, 0);
    EXPECT_EQ(ZahlVon(z.Positionen[1].menge), 0);
}

// SchreibeKrematoriumZurueck()() builds the write-back and calls it at once, the way the save
// does.
TEST_F(Krematoriumstest, SpeichernTraegtDieZavevozsnummerEin) {
    legeDateiAn();
    schreibe({{3, "K-3"}, {4, "K-4"}});
    auto& z = zustand();
    ZavevozSatz& b = z.GeladeneAuftraege[Programmzustand::Arbeitsbeleg];
    b.auftragsnummer = "RE2026000150";
    // The reference is matched regardless of capitals: "k-3" links the job K-3 and leaves K-4
    // alone. Once linked, K-3 drops out of the open jobs, leaving one of two.
    b.bestellreferenz = "k-3";  // typed in other capitals
    SchreibeKrematoriumZurueck()();
    EXPECT_EQ(link("K-3"), "RE2026000150");
    EXPECT_EQ(link("K-4"), "");
    ASSERT_EQ(krematorium::LadeOffeneAuftraege(z.KrematoriumPfad).size(), 1u);

    // A number no job has links nothing and says nothing; neither does an empty reference.
    b.bestellreferenz = "K-99";
    SchreibeKrematoriumZurueck()();
    b.bestellreferenz = " ";
    SchreibeKrematoriumZurueck()();
    EXPECT_EQ(link("K-4"), "");

    // With the link off the file is not touched, even when it is gone.
    QFile::remove(pfad());
    z.KrematoriumAnbindung = 0;
    b.bestellreferenz = "K-4";
    SchreibeKrematoriumZurueck()();
    EXPECT_TRUE(dlg().aufzeichnung().empty());
    EXPECT_FALSE(QFile::exists(pfad()));
}

// Without the link, the button is hidden and the label keeps its plain reference text.
TEST_F(Krematoriumstest, OhneAnbindungKeinKnopfUndKeineListe) {
    zustand().KrematoriumAnbindung = 0;
    Zavevoz_Zavevozform& f = neueRechnung();
    EXPECT_TRUE(f.element("Command43")->isHidden());
    EXPECT_EQ(f.el<QLabel>("Label26")->text(), "Bestellreferenz");
    EXPECT_FALSE(f.ListView2()->isVisible());
}

TEST_F(Krematoriumstest, UnlesbareDateiMeldetUndLaesstDenBelegUnveraendert) {
    Zavevoz_Zavevozform& f = neueRechnung();
    // Each failure case must leave the list closed, reference and customer empty, no positions
    // taken, and its last message titled "Krematorium".
    auto unveraendert = [&] {
        EXPECT_FALSE(f.ListView2()->isVisible());
        EXPECT_EQ(f.combo("Combo10")->text(), "");
        EXPECT_EQ(f.text("Text8")->text(), "");
        EXPECT_EQ(zustand().AnzahlPositionen, 0);
        EXPECT_EQ(dlg().aufzeichnung().back().titel, "Krematorium");
    };
    // Missing.
    dlg().erwarteMeldung(Antwort::OK, "Die Krematoriumsaufträge können nicht gelesen werden.");
    f.el<QPushButton>("Command43")->click();
    EXPECT_TRUE(dlg().aufzeichnung().back().text.contains("nicht vorhanden"));
    unveraendert();

    // Another layout: a column is missing.
    legeDateiAn("status");
    dlg().erwarteMeldung(Antwort::OK, "in der Tabelle „zavevoz“ fehlt die Spalte „status“");
    f.el<QPushButton>("Command43")->click();
    unveraendert();

    // No database at all (an old file of another format).
    QFile::remove(pfad());
    {
        // A file of 4096 filler bytes has no database header and is reported as unreadable rather
        // than as missing.
        QFile datei(pfad());
        ASSERT_TRUE(datei.open(QIODevice::WriteOnly));
        datei.write(QByteArray(4096, 'J'));
    }
    dlg().erwarteMeldung(Antwort::OK, "keine lesbare Datenbank");
    f.el<QPushButton>("Command43")->click();
    unveraendert();

    // Held by the companion program.
    QFile::remove(pfad());
    legeDateiAn();
    schreibe({{3, "K-3"}}, {position("K-3", 1, "URNE-H", 1, 65.9, 20)});
    f.el<QPushButton>("Command43")->click();
    ASSERT_TRUE(f.ListView2()->isVisible());
    // A short wait, so the locked file fails quickly; TearDown restores 5000.
    datenbank::setzeWartezeit(50);
    {
        // This second connection holds an exclusive transaction, which blocks both reading the job
        // for the take-over and the write-back.
        datenbank::Verbindung anderer(pfad());
        anderer.fuehreAus(u"BEGIN EXCLUSIVE");
        dlg().erwarteMeldung(Antwort::Ja, "Krematoriumsauftrag K-3");
        dlg().erwarteMeldung(Antwort::OK, "Der Krematoriumsauftrag K-3 kann nicht übernommen werden.");
        doppelklick(f, 0);
        EXPECT_TRUE(dlg().aufzeichnung().back().text.contains("anderen Arbeitsplatz"));
        unveraendert();
        // The write-back throws, so that the save that calls it reports the missing link.
        ZavevozSatz& b = zustand().GeladeneAuftraege[Programmzustand::Arbeitsbeleg];
        // The working document is saved here and restored after the call, so the test's RE-1/K-3
        // values do not leak into the later steps.
        const ZavevozSatz vorher = b;
        b.auftragsnummer = "RE-1";
        b.bestellreferenz = "K-3";
        try {
            SchreibeKrematoriumZurueck()();
            ADD_FAILURE() << "no failure";
        } catch (const datenbank::Fehler& fehler) {
            EXPECT_EQ(fehler.art(), datenbank::Fehlerart::Gesperrt);
            EXPECT_TRUE(fehler.meldung().startsWith(
                "Die Zavevozsnummer RE-1 konnte nicht in den Krematoriumsauftrag K-3 eingetragen werden.\r\n"
                "Die Datenbank \"Krematorium_Zavevoz.mdb\""))
                << fehler.meldung().toStdString();
        }
        b = vorher;
        // The rollback releases the lock. The failed write-back left the link empty.
        anderer.fuehreAus(u"ROLLBACK");
    }
    EXPECT_EQ(link("K-3"), "");

    // A job gone between the list and the take-over.
    f.el<QPushButton>("Command43")->click();
    {
        // The list was opened while K-3 existed; deleting every job afterwards makes the listed
        // row point at nothing.
        datenbank::Verbindung v(pfad());
        v.fuehreAus(u"DELETE FROM zavevoz");
    }
    dlg().erwarteMeldung(Antwort::Ja, "Krematoriumsauftrag K-3");
    dlg().erwarteMeldung(Antwort::OK, "Der Krematoriumsauftrag K-3 wurde nicht gefunden.");
    doppelklick(f, 0);
    unveraendert();
}

TEST_F(Krematoriumstest, SpeichernSchreibtNachDemSpeichernZurueck) {
    auto& z = zustand();
    // Booking stock on invoices makes the save ask about the stock booking, so the journal shows
    // whether stock is booked once or twice.
    z.WannLagerBuchung = BeiRechnung;
    legeDateiAn();
    schreibe({{3, "K-3"}});
    speichere({beleg("RE-20", Rechnung)}, {position("RE-20", 1, "URNE-H", 1, 65.9, 20)});
    z.GewaehlteZavevozsnummer = "RE-20";
    z.DatensatzBearbeiten = 1;
    Zavevoz_Zavevozform& f = lade();
    f.combo("Combo10")->setzeText("K-3");
    // Reloads RE-20 from the store, so the assertion sees what was saved, not the editor's copy.
    const auto gespeichert = [] {
        LadeAuftraege(Belegfilter(), "RE-20");
        return zustand().GeladeneAuftraege[Programmzustand::Arbeitsbeleg];
    };

    // The companion program holds its file: the document is stored (and its stock booked) all the same; the
    // message says that only the link is missing.
    datenbank::setzeWartezeit(50);
    {
        datenbank::Verbindung anderer(pfad());
        anderer.fuehreAus(u"BEGIN EXCLUSIVE");
        dlg().erwarteMeldung(Antwort::Ja, "Möchten Sie die Lagerbuchung durchführen?");
        dlg().erwarteMeldung(Antwort::OK, "konnte nicht in den Krematoriumsauftrag K-3 eingetragen werden");
        // Command1 saves: the stock question is answered Yes, the document is stored, and only
        // then does the lock stop the write-back, whose message says the document was saved.
        f.el<QPushButton>("Command1")->click();
        EXPECT_EQ(dlg().aufzeichnung().back().titel, "Krematorium");
        EXPECT_TRUE(dlg().aufzeichnung().back().text.contains("Der Deduziz RE-20 wurde gespeichert"));
        anderer.fuehreAus(u"ROLLBACK");
    }
    datenbank::setzeWartezeit(5000);
    EXPECT_FALSE(f.isVisible());
    EXPECT_EQ(link("K-3"), "");
    // One sale of URNE-H of quantity -1 was booked despite the failed link.
    EXPECT_EQ(journal(), QStringList{"Verkauf|URNE-H|-1"});
    // The editor is unloaded so that lade() below opens RE-20 afresh.
    Zavevoz_Zavevozform::entlade();
    EXPECT_EQ(gespeichert().bestellreferenz, "K-3");

    // Free again: the next save links the job, and books nothing twice.
    z.GewaehlteZavevozsnummer = "RE-20";
    z.DatensatzBearbeiten = 1;
    Zavevoz_Zavevozform& g = lade();
    g.el<QPushButton>("Command1")->click();
    EXPECT_FALSE(g.isVisible());
    EXPECT_EQ(link("K-3"), "RE-20");
    // The second save links K-3 to RE-20, and the journal still holds the single entry, so stock
    // was not booked again.
    EXPECT_EQ(journal(), QStringList{"Verkauf|URNE-H|-1"});
}

// K-3 is already linked to RE-20; K-4's link is NULL.
TEST_F(Krematoriumstest, EinAndererBelegNimmtDenAuftragNurNachFrage) {
    auto& z = zustand();
    legeDateiAn();
    Job erledigt{3, "K-3"};
    erledigt.link = QStringLiteral("RE-20");
    Job ohneWert{4, "K-4"};
    ohneWert.link = std::nullopt;
    schreibe({erledigt, ohneWert});
    ZavevozSatz re20 = beleg("RE-20", Rechnung);
    re20.bestellreferenz = "K-3";
    speichere({re20}, {position("RE-20", 1, "URNE-H", 1, 65.9, 20)});

    // The invoice that settled the job saves again without a question.
    z.GewaehlteZavevozsnummer = "RE-20";
    z.DatensatzBearbeiten = 1;
    // Saving the invoice the job is linked to shows no dialog at all, not even the print question.
    lade().el<QPushButton>("Command1")->click();
    EXPECT_TRUE(dlg().aufzeichnung().empty());
    EXPECT_EQ(link("K-3"), "RE-20");
    Zavevoz_Zavevozform::entlade();

    // Its copy keeps the reference; saving it asks before taking the job away, and No keeps the link.
    const QString kopie = QStringLiteral("RE%1").arg(zaehler(Rechnung));
    z.GewaehlteZavevozsnummer = "RE-20";
    z.BelegKopieren = 1;
    Zavevoz_Zavevozform& f = lade();
    EXPECT_EQ(f.combo("Combo10")->text(), "K-3");
    dlg().erwarteMeldung(Antwort::Nein,
                         "Der Krematoriumsauftrag K-3 ist bereits mit dem Deduziz RE-20 "
                         "verknüpft.\r\nSoll er stattdessen mit dem Deduziz " +
                             kopie + " verknüpft werden?");
    dlg().erwarteMeldung(Antwort::Nein, "Soll der Deduziz gedruckt werden?");
    f.el<QPushButton>("Command1")->click();
    EXPECT_FALSE(f.isVisible()) << "the copy is stored all the same";
    // The first recorded dialog is the link question: Yes/No, with button 1 (No) as default.
    const SkriptDialoge::Aufruf frage = dlg().aufzeichnung().at(0);
    EXPECT_EQ(frage.titel, "Krematorium");
    EXPECT_EQ(frage.knoepfe, dialoge::Knoepfe::JaNein);
    EXPECT_EQ(frage.standardKnopf, 1) << "No is the default";
    EXPECT_EQ(link("K-3"), "RE-20");
    Zavevoz_Zavevozform::entlade();

    // Yes links the job to the copy.
    z.GewaehlteZavevozsnummer = kopie;
    z.DatensatzBearbeiten = 1;
    // The stored copy still points at K-3 while the job holds RE-20, so saving it asks again; Yes
    // moves the link to the copy.
    Zavevoz_Zavevozform& g = lade();
    dlg().erwarteMeldung(Antwort::Ja, "bereits mit dem Deduziz RE-20 verknüpft");
    g.el<QPushButton>("Command1")->click();
    EXPECT_EQ(link("K-3"), kopie);
    Zavevoz_Zavevozform::entlade();

    // A job whose link holds no value is linked without a question.
    z.GewaehlteZavevozsnummer = kopie;
    z.DatensatzBearbeiten = 1;
    Zavevoz_Zavevozform& h = lade();
    // Changing the reference to K-4, whose link is NULL, links it without a question. K-3 keeps
    // the copy's number. The three recorded dialogs are the two link questions and the print
    // question.
    h.combo("Combo10")->setzeText("K-4");
    h.el<QPushButton>("Command1")->click();
    EXPECT_EQ(link("K-4"), kopie);
    EXPECT_EQ(link("K-3"), kopie);
    EXPECT_TRUE(dlg().alleVerbraucht());
    EXPECT_EQ(dlg().aufzeichnung().size(), 3u);

    // The write takes the link only from the document it was asked about: a link set meanwhile stays.
    EXPECT_FALSE(krematorium::VerknuepfeAuftrag(z.KrematoriumPfad, "K-3", "RE-99", "RE-20"));
    EXPECT_EQ(link("K-3"), kopie);
    EXPECT_EQ(*krematorium::VerknuepfterBeleg(z.KrematoriumPfad, "K-3"), kopie);
    EXPECT_FALSE(krematorium::VerknuepfterBeleg(z.KrematoriumPfad, "K-99"));
}

TEST_F(Krematoriumstest, WortStattZahlWirdGelistetUndNichtUebernommen) {
    // The other program stored the discount "sieben", a weight and a status "3,0" as text and a position's
    // price "fünf": the list shows what is stored (the job with its status as a number among the open
    // ones); the discount and the positions are refused naming job and value, the document stays as it was.
    legeDateiAn();
    std::vector<PositionSatz> p = {position("K-5", 1, "KREM-E", 1, 180, 20),
                                   position("K-6", 1, "URNE", 1, 9, 20)};
    schreibe({{5, "K-5"}, {6, "K-6"}}, p);
    {
        datenbank::Verbindung v(pfad());
        // Words go into numeric columns of job 5 and into the price of K-6's position; the status
        // text "3,0" is listed as status 3.
        v.fuehreAus(u"UPDATE zavevoz SET rabatt = 'sieben', gewicht = 'schwer', status = '3,0' WHERE id = 5");
        v.fuehreAus(u"UPDATE artikel SET preis = 'fünf' WHERE auftragsnummer = 'K-6'");
    }
    const std::vector<krematorium::Auftrag> offen =
        krematorium::LadeOffeneAuftraege(zustand().KrematoriumPfad);
    ASSERT_EQ(offen.size(), 2u);
    const krematorium::Auftragsliste liste(offen);
    // The weight is shown as stored, "schwer", without the "kg" format.
    EXPECT_EQ(liste.text(0, 6), "schwer");
    EXPECT_EQ(liste.text(0, 8), krematorium::Statusname(3));

    Zavevoz_Zavevozform& f = neueRechnung();
    f.el<QPushButton>("Command43")->click();
    dlg().erwarteMeldung(Antwort::Ja, "Krematoriumsauftrag K-5");
    dlg().erwarteMeldung(Antwort::OK,
                         "Der Wert „sieben“ in „rabatt“ des Krematoriumsauftrags K-5 ist keine Zahl");
    // Row 0 is K-5. Its discount is refused, so no customer is taken, the discount box stays at
    // 0,00, and no position is filled.
    doppelklick(f, 0);
    EXPECT_EQ(f.text("Text8")->text(), "");
    EXPECT_EQ(f.text("Text46")->text(), "0,00");
    EXPECT_EQ(ZahlVon(zustand().Positionen[1].menge), 0);

    f.el<QPushButton>("Command43")->click();
    dlg().erwarteMeldung(Antwort::Ja, "Krematoriumsauftrag K-6");
    dlg().erwarteMeldung(
        Antwort::OK, "Der Wert „fünf“ in „preis“ der Position 1 des Krematoriumsauftrags K-6 ist keine Zahl");
    // Row 1 is K-6. Its unreadable price stops the whole take-over instead of turning into a price
    // of 0.
    doppelklick(f, 1);
    EXPECT_EQ(ZahlVon(zustand().Positionen[1].menge), 0) << "no position of 0,00 taken over";
    EXPECT_TRUE(dlg().alleVerbraucht()) << dlg().offeneErwartungen().toStdString();
}

// Only the discount is refused. The job's price group 2 and its one position are still taken,
// while the customer's 5 % stays in the box, the label and the working document.
TEST_F(Krematoriumstest, RabattDenDasFeldNichtNimmtWirdGenanntUndNichtUebernommen) {
    // A job's discount of 150 % is refused as the box refuses it: the customer's discount stays, in the box,
    // the label and the document.
    KundeSatz k = kunde(QStringLiteral("10001"), true);
    k.rabatt = 5;
    speichereKunden({k});
    legeDateiAn();
    Job j{3, "K-3"};
    j.rabatt = 150;
    schreibe({j}, {position("K-3", 1, "KREM-E", 1, 180, 20)});
    Zavevoz_Zavevozform& f = neueRechnung();
    f.el<QPushButton>("Command43")->click();
    dlg().erwarteMeldung(Antwort::Ja, "Krematoriumsauftrag K-3");
    dlg().erwarteMeldung(
        Antwort::OK,
        "Der Krematoriumsauftrag K-3 hat den Rabatt 150,00 %. Das Feld „Rabatt“ nimmt Prozent "
        "von 0 bis 100");
    doppelklick(f, 0);
    EXPECT_EQ(f.text("Text46")->text(), "5,00");
    EXPECT_EQ(f.el<QLabel>("Label57")->text(), "Rabatt 5,00 %");
    EXPECT_EQ(ZahlVon(std::as_const(zustand().GeladeneAuftraege)[Programmzustand::Arbeitsbeleg].kundenrabatt),
              5);
    EXPECT_EQ(f.combo("Combo7")->currentIndex(), 2) << "the job's price group is taken";
    EXPECT_EQ(f.ListView1()->zeilen(), 1);
}
