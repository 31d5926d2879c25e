// The editor's save of a stored document keeps what others stored while it was open: a cash receipt (with its
// archiving and final stock booking), a second editor's removed position and its book-back, reminders, print
// and mail marks, a goods receipt's archive mark and every history line. The other side runs the data-store
// calls its window makes on a program state of its own (a second workstation on the same data folder); what
// was stored is read back with the sqlcipher shell.
#include <QTextCursor>

#include "datastore/belege.h"
#include "datastore/belegvermerke.h"
#include "datastore/lager.h"
#include "ordereditor/belegtransaktion.h"
#include "ordereditor/lagerbuchung.h"
#include "register/barbeleg.h"
#include "speichertest.h"
#include "support/arbeitsplatz.h"
#include "support/sqlcipherschale.h"

namespace {

using dialoge::Antwort;

class Abgleich : public SpeicherTest {
  protected:
    // A document of 100,00 net (120,00 gross) for customer 10001: 2 heat pumps at 50,00 (stock booked when
    // `gebucht`), and `kabel` metres of cable at 1,84.
    void stelleBereit(const QString& nummer, qint16 art = Rechnung, bool gebucht = false, double kabel = 0) {
        ZavevozSatz b = beleg(nummer, art);
        b.nettobetrag = 100 + kabel * 1.84;
        b.bruttobetrag = ZahlVon(b.nettobetrag) * 1.2;
        std::vector<PositionSatz> p = {position(nummer, 1, QStringLiteral("WP-2201"), 2, 50, 20)};
        if (kabel != 0) p.push_back(position(nummer, 2, QStringLiteral("KAB-1"), kabel, 1.84, 20));
        for (PositionSatz& q : p) q.aktiv = gebucht ? 1 : 0;
        speichere({b}, p);
        if (!gebucht) return;
        std::vector<Lagerbuchung> verkauf;
        for (const PositionSatz& q : p)
            verkauf.push_back(
                {q.artikelnummer, q.artikelbezeichnung, -ZahlVon(q.menge), QStringLiteral("Verkauf")});
        BucheLagerbewegungen(verkauf);
    }

    // What the sqlcipher shell reads from a file.
    QString schale(const QString& name, const QString& sql) const {
        const Schalenergebnis e = FuehreSqlcipherAus(Datenbankpfad(name), Datenbankschluessel(name), sql);
        EXPECT_TRUE(e.ok()) << e.fehler.toStdString();
        return e.ausgabe.trimmed();
    }
    QString belegzeile(const QString& nummer, const QString& spalten) const {
        return schale(
            Dateien::Zavevoz,
            QStringLiteral("SELECT %1 FROM zavevoz WHERE auftragsnummer = '%2';").arg(spalten, nummer));
    }
    QString bestaende() const {
        return schale(Dateien::Artikel,
                      "SELECT group_concat(artikelnummer || '=' || printf('%g', bestand), ' ') FROM "
                      "(SELECT * FROM artikel ORDER BY artikelnummer);");
    }
    QString gespeichertePositionen(const QString& nummer) const {
        return schale(Dateien::Zavevoz,
                      QStringLiteral("SELECT group_concat(artikelnummer || ':' || aktiv, ' ') "
                                     "FROM artikel WHERE auftragsnummer = '%1';")
                          .arg(nummer));
    }

    // A cash receipt taken on another workstation (the register's dialog): the payment on the document and,
    // archived, the final stock booking of its positions.
    static void barbelegAnderswo(const QString& nummer, double betrag, bool archivieren) {
        AndererArbeitsplatz([&] {
            barbeleg::Barbelegangaben a;
            a.auftragsnummer = nummer;
            a.zahlart = QStringLiteral("Barzahlung");
            a.betrag = betrag;
            a.benutzer = QStringLiteral("Flandrik");
            a.archivieren = archivieren;
            barbeleg::SpeichereBarbeleg(a);
            if (!archivieren) return;
            LadeZavevozsPositionen(nummer);
            BuchePositionen(zustand().Positionen, Rechnung);
            SpeichereZavevozsPositionen(nummer);
        });
    }

    // A second editor on another workstation removes the heat pumps (booked back) and saves.
    static void positionEntferntAnderswo(const QString& nummer) {
        AndererArbeitsplatz([&] {
            auto& z = zustand();
            LadeAuftraege(Belegfilter(), nummer);
            LadeZavevozsPositionen(nummer);
            std::vector<Lagerbewegung> rueck;
            for (int i = 1; i <= z.AnzahlPositionen; ++i) {
                if (z.Positionen[i].artikelnummer != u"WP-2201") continue;
                rueck.push_back(Rueckbuchung(z.Positionen[i], Rechnung));
                z.Positionen[i] = PositionSatz{};
            }
            Belegtransaktion t({false, true, true});
            t.buche(Zavevoz_Zavevozform::Buchungsliste(rueck));
            t.schreibeBeleg(nummer);
            t.setzeKundenumsatz(QStringLiteral("10001"));
            t.bestaetige();
        });
    }

    // A small edit of the user that has nothing to do with what the other side changed.
    static void kleineAenderung(Zavevoz_Zavevozform& f) {
        gibEin(f.text(QStringLiteral("Text2")), QStringLiteral("Projekt Süd"));
    }
};

}  // namespace

// Case 1: a receipt taken elsewhere while the invoice is open: paid in full (archived) or in part.
TEST_F(Abgleich, EinBarbelegVonAnderswoBleibtBezahlt) {
    struct Fall {
        const char* nummer;
        double betrag;
        bool archiviert;
        const char* zeile;       // aktiv | abschlag | paid date set | freifeld1
        const char* belegzeile;  // the receipt's history line
    };
    const Fall faelle[] = {
        {"RE-50", 120, true, "1|120.00|1|Projekt Süd", "Barbeleg erstellen: Barzahlung 120,00 BelegNr.: 1"},
        {"RE-51", 50, false, "0|50.00|0|Projekt Süd", "Barbeleg erstellen: Barzahlung 50,00 BelegNr.: 2"},
    };
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.nummer);
        const QString nummer = QString::fromLatin1(fall.nummer);
        stelleBereit(nummer);
        Zavevoz_Zavevozform& f = bearbeite(nummer);
        barbelegAnderswo(nummer, fall.betrag, fall.archiviert);

        kleineAenderung(f);
        klicke(f, "Command1");
        EXPECT_FALSE(f.isVisible()) << "saved and closed";
        Zavevoz_Zavevozform::entlade();

        EXPECT_EQ(belegzeile(nummer,
                             "aktiv, printf('%.2f', abschlag), zahldatum <> '1899-12-30T00:00:00', "
                             "freifeld1"),
                  QString::fromUtf8(fall.zeile));
        const QString historie = belegzeile(nummer, "beleghistory");
        EXPECT_TRUE(historie.startsWith("Deduziz erstellt am 03.03.2025 09:30:00")) << historie.toStdString();
        EXPECT_EQ(historie.count(QString::fromLatin1(fall.belegzeile)), 1) << historie.toStdString();
        EXPECT_EQ(historie.contains("autom. archiviert"), fall.archiviert);
    }
}

// Case 2: the receipt elsewhere archived the invoice and booked its stock: the editor's save books nothing.
TEST_F(Abgleich, DieEndgueltigeLagerbuchungVonAnderswoWirdNichtWiederholt) {
    zustand().WannLagerBuchung = BeiRechnung;
    stelleBereit(QStringLiteral("RE-60"));
    Zavevoz_Zavevozform& f = bearbeite(QStringLiteral("RE-60"));
    barbelegAnderswo(QStringLiteral("RE-60"), 120, true);
    ASSERT_EQ(bestaende(), "KAB-1=500 WP-2201=2");

    kleineAenderung(f);
    klicke(f, "Command1");  // nothing left to book: no question
    EXPECT_FALSE(f.isVisible());

    EXPECT_EQ(bestaende(), "KAB-1=500 WP-2201=2") << "one sale of 2, booked once";
    EXPECT_EQ(schale(Dateien::Lagerbewegungen,
                     "SELECT group_concat(Art || ':' || printf('%g', Menge)) FROM "
                     "Buchungen;"),
              "Verkauf:-2");
    EXPECT_EQ(gespeichertePositionen(QStringLiteral("RE-60")), "WP-2201:1");
    EXPECT_EQ(belegzeile(QStringLiteral("RE-60"), "aktiv, printf('%.2f', abschlag), freifeld1"),
              "1|120.00|Projekt Süd");
}

// Case 3: two editors on one invoice; the other removes the heat pumps and books them back.
TEST_F(Abgleich, EineAnderswoEntferntePositionKommtNichtZurueck) {
    zustand().WannLagerBuchung = BeiRechnung;
    stelleBereit(QStringLiteral("RE-70"), Rechnung, true, 25);
    ASSERT_EQ(bestaende(), "KAB-1=475 WP-2201=2");
    Zavevoz_Zavevozform& f = bearbeite(QStringLiteral("RE-70"));
    positionEntferntAnderswo(QStringLiteral("RE-70"));
    ASSERT_EQ(bestaende(), "KAB-1=475 WP-2201=4");

    kleineAenderung(f);
    klicke(f, "Command1");
    EXPECT_FALSE(f.isVisible());

    EXPECT_EQ(gespeichertePositionen(QStringLiteral("RE-70")), "KAB-1:1");
    EXPECT_EQ(bestaende(), "KAB-1=475 WP-2201=4");
    EXPECT_EQ(belegzeile(QStringLiteral("RE-70"), "freifeld1"), "Projekt Süd");
    EXPECT_EQ(schale(Dateien::Lagerbewegungen, "SELECT count(*) FROM Buchungen;"), "3");
}

// Both editors change the positions: the second is told, nothing of it is written, and "Ja" loads the
// document as the other stored it; no book-back of the second is booked.
TEST_F(Abgleich, BeideAendernDiePositionenDerZweiteWirdGefragt) {
    zustand().WannLagerBuchung = BeiRechnung;
    stelleBereit(QStringLiteral("RE-71"), Rechnung, true, 25);
    Zavevoz_Zavevozform& f = bearbeite(QStringLiteral("RE-71"));
    positionEntferntAnderswo(QStringLiteral("RE-71"));

    f.waehleReiter(Zavevoz_Zavevozform::Positionen);
    f.ListView1()->waehleZeile(1);  // the cable, chosen
    ASSERT_EQ(zustand().MarkierteArtikelnummer, "KAB-1");
    dlg().erwarteMeldung(Antwort::OK, QStringLiteral("Lagerbuchung wird rückgängig gemacht!"));
    klicke(f, "Command10");
    kleineAenderung(f);
    dlg().erwarteMeldung(Antwort::Nein, QStringLiteral("wurde inzwischen an einem anderen Arbeitsplatz"));
    klicke(f, "Command1");
    EXPECT_TRUE(dlg().aufzeichnung().back().text.contains("Positionen"));
    EXPECT_TRUE(f.isVisible()) << "\"Nein\": the editing stays, not saved";
    EXPECT_EQ(f.ListView1()->zeilen(), 1);
    EXPECT_EQ(f.ListView1()->text(0, QStringLiteral("ArtikelNr.")), "WP-2201");

    dlg().erwarteMeldung(Antwort::Ja, QStringLiteral("Möchten Sie den gespeicherten Stand neu laden?"));
    klicke(f, "Command1");
    EXPECT_TRUE(f.isVisible());
    ASSERT_EQ(f.ListView1()->zeilen(), 1);
    EXPECT_EQ(f.ListView1()->text(0, QStringLiteral("ArtikelNr.")), "KAB-1") << "as the other stored it";
    EXPECT_EQ(feld(f, "Text2"), "Projekt Nord") << "the typed edit is dropped";

    EXPECT_EQ(gespeichertePositionen(QStringLiteral("RE-71")), "KAB-1:1");
    EXPECT_EQ(bestaende(), "KAB-1=475 WP-2201=4");
    EXPECT_EQ(belegzeile(QStringLiteral("RE-71"), "freifeld1"), "Projekt Nord");

    // Saved after the reload, the cable stays booked and in the document.
    klicke(f, "Command1");
    EXPECT_FALSE(f.isVisible());
    EXPECT_EQ(gespeichertePositionen(QStringLiteral("RE-71")), "KAB-1:1");
    EXPECT_EQ(bestaende(), "KAB-1=475 WP-2201=4");
}

// Case 4: reminders, print and mail marks and their history lines written elsewhere stay; the editor's own
// history line is appended after them.
TEST_F(Abgleich, MahnungDruckUndMailVonAnderswoBleiben) {
    stelleBereit(QStringLiteral("RE-80"));
    Zavevoz_Zavevozform& f = bearbeite(QStringLiteral("RE-80"));
    AndererArbeitsplatz([] {
        VermerkeMahnung(QStringLiteral("RE-80"), 2);
        LadeAuftraege(Belegfilter(), QStringLiteral("RE-80"));
        VermerkeDruckUndEmail(1, 1, QStringLiteral("Rechnung RE-80"));
    });

    QTextEdit* historie = f.textbox(QStringLiteral("RichTextBox2"));
    historie->setFocus();
    historie->moveCursor(QTextCursor::End);
    taste(historie, Qt::Key_Return, QStringLiteral("\r"));
    tippe(historie, QStringLiteral("Rückruf am Montag"));
    klicke(f, "Command1");
    EXPECT_FALSE(f.isVisible());

    EXPECT_EQ(
        belegzeile(QStringLiteral("RE-80"),
                   "mahnstatus, substr(mahndatum2, 1, 10) = date('now', 'localtime'), gedruckt, geemailt"),
        "2|1|1|1");
    const QStringList zeilen = belegzeile(QStringLiteral("RE-80"), "beleghistory").split("\r\n");
    ASSERT_EQ(zeilen.size(), 5) << zeilen.join(" / ").toStdString();
    EXPECT_EQ(zeilen[0], "Deduziz erstellt am 03.03.2025 09:30:00");
    EXPECT_TRUE(zeilen[1].startsWith("Mahnung mit Mahnstufe 2 am "));
    EXPECT_TRUE(zeilen[2].startsWith("gedruckt am "));
    EXPECT_TRUE(zeilen[3].startsWith("gemailt am ") && zeilen[3].endsWith("Betreff: Rechnung RE-80"));
    EXPECT_EQ(zeilen[4], "Rückruf am Montag");
}

// A purchase order archived by the goods receipt while it is open stays archived.
TEST_F(Abgleich, DasArchivDesWareneingangsBleibt) {
    stelleBereit(QStringLiteral("BE-1"), Bestellung);
    Zavevoz_Zavevozform& f = bearbeite(QStringLiteral("BE-1"));
    AndererArbeitsplatz([] { ArchiviereZavevoz(QStringLiteral("BE-1"), 1, QString()); });
    kleineAenderung(f);
    klicke(f, "Command1");
    EXPECT_FALSE(f.isVisible());
    EXPECT_EQ(belegzeile(QStringLiteral("BE-1"), "aktiv, freifeld1, beleghistory LIKE '%archiviert am %'"),
              "1|Projekt Süd|1");
}

// The same field changed here and elsewhere: told, nothing written; "Ja" shows what is stored.
TEST_F(Abgleich, DieselbeAngabeHierUndAnderswoGeaendert) {
    stelleBereit(QStringLiteral("RE-90"));
    Zavevoz_Zavevozform& f = bearbeite(QStringLiteral("RE-90"));
    f.waehleReiter(Zavevoz_Zavevozform::Info);
    f.check(QStringLiteral("Check4"))->click();
    klicke(f, "Command33");  // reminder 1 today
    kleineAenderung(f);
    AndererArbeitsplatz([] { VermerkeMahnung(QStringLiteral("RE-90"), 2); });

    dlg().erwarteMeldung(Antwort::Ja, QStringLiteral("Mahnstufe"));
    klicke(f, "Command1");
    EXPECT_EQ(dlg().aufzeichnung().back().titel, "Inzwischen geändert");
    EXPECT_TRUE(f.isVisible());
    EXPECT_EQ(
        belegzeile(QStringLiteral("RE-90"), "mahnstatus, mahndatum1 = '1899-12-30T00:00:00', freifeld1"),
        "2|1|Projekt Nord");
    EXPECT_TRUE(f.check(QStringLiteral("Check4"))->isChecked());
    EXPECT_TRUE(feld(f, "Text19").isEmpty());
    EXPECT_FALSE(feld(f, "Text24").isEmpty()) << "the reminder stored elsewhere";
}

// What the opening only shows in a field stored empty (today for a date never set, the user as clerk) is no
// change: a save with nothing typed writes nothing new, and keeps what another stored meanwhile.
TEST_F(Abgleich, WasDasOeffnenNurZeigtBleibtWieGespeichert) {
    ZavevozSatz b = beleg(QStringLiteral("RE-95"), Rechnung);
    b.auftragsdatum = DatumZeit();
    b.bearbeiter.clear();
    speichere({b}, {position(QStringLiteral("RE-95"), 1, QStringLiteral("KAB-1"), 10, 2, 20)});
    Zavevoz_Zavevozform& f = bearbeite(QStringLiteral("RE-95"));
    AndererArbeitsplatz([] { VermerkeMahnung(QStringLiteral("RE-95"), 1); });
    klicke(f, "Command1");
    EXPECT_FALSE(f.isVisible());
    EXPECT_EQ(belegzeile(QStringLiteral("RE-95"),
                         "substr(auftragsdatum, 1, 10), bearbeiter, mahnstatus, substr(lieferdatum, 1, 10), "
                         "druckvorlage"),
              "1899-12-30||1|2025-03-04|");
}
