/*
 * Gtest fixture and tests for saving a register sale: each test opens the register window, sells
 * articles, clicks "Command13" and then checks the stored invoice, the invoice counter, the print
 * and drawer records, the stock journal and the dialogs recorded. The fixture writes four articles
 * and one customer before each test. Its helpers read the counter, the preview number, the stored
 * invoice with its positions, the invoice count and the journal straight from the databases. Hooks
 * for stored steps, customer picks and write commits let tests inject failures or watch commits.
 * "Zavevoz_Kasse::entlade" closes the window between several sales in one test, so the next
 * "oeffne" starts fresh.
 */
#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

#include <atomic>
#include <thread>

#include "core/einstellungsspeicher.h"
#include "datastore/belege.h"
#include "datastore/kunden.h"
#include "datastore/nummernkreise.h"
#include "kassetest.h"
#include "support/mitternacht.h"
#include "support/sqlcipherschale.h"
#include "support/testdaten.h"

using dialoge::Antwort;

namespace {

// Fixture whose helpers read state back from the databases rather than from the window, so a test
// checks what was really stored.
class Kassenspeichern : public KasseTest {
  protected:
    void SetUp() override {
        // The base setup runs first; the article and customer writes below follow it.
        KasseTest::SetUp();
        ArtikelSatz knapp = artikel("K-1", "Knappware", 4, 10);
        // Stock 3 against a minimum of 2: selling all three leaves 0, which is below the minimum
        // and drives the stock warning in LagerbuchungNachEinstellung.
        knapp.bestand = 3;
        knapp.mindestbestand = 2;
        schreibeArtikel({artikel("A-1", "Apfel", 1.111), artikel("B-1", "Birne", 2.5),
                         artikel("C-1", "Quitte", 3), knapp});
        // K-100 is the customer that the searches for "zangl", "Zangl" and "K-100" in the tests
        // are expected to find.
        schreibeKunden({kunde("K-100", QStringLiteral("Zangl GmbH"), "Maria", QStringLiteral("Müller"))});
    }
    // Writes one setting as Latin-1 strings, always under the same application and section.
    void setze(const char* schluessel, const char* wert) {
        SchreibeEinstellung(AnwendungZavevoz, AbschnittDeduziz, QString::fromLatin1(schluessel),
                            QString::fromLatin1(wert));
    }
    // Reads the raw "Rechnung" counter from the global database; std::get throws
    // std::bad_variant_access if the value is not an integer.
    static qint32 zaehler() {
        datenbank::Verbindung v = OeffneDatenbank(Dateien::Global);
        return qint32(std::get<qint64>(
            *v.einzelwert(u"SELECT nummer FROM nummernkreise WHERE bezeichnung = 'Rechnung'")));
    }
    // Builds an invoice number as prefix, counter and suffix of the loaded range at index Rechnung
    // + 1; with prefix P, suffix S and counter 41 it gives P41S.
    static QString rechnungsnummer(qint32 zaehler) {
        const NummernkreisSatz& kreis = std::as_const(zustand().GeladeneNummernkreise)[Rechnung + 1];
        return kreis.prefix + QString::number(zaehler) + kreis.suffix;
    }
    // The stored invoice into the working document and its positions.
    static ZavevozSatz gespeichert(const QString& nummer) {
        // Loading also leaves the invoice's positions in zustand().Positionen and
        // AnzahlPositionen, which several tests inspect after this call.
        LadeAuftraege(Belegfilter(), nummer);
        LadeZavevozsPositionen(nummer);
        return std::as_const(zustand().GeladeneAuftraege)[Programmzustand::Arbeitsbeleg];
    }
    static int belegzahl() {
        // Returns 0 before the first save has created the database file, so tests can check
        // "nothing stored" without opening a file that does not exist.
        if (!IstDatenbankVorhanden(Dateien::Zavevoz)) return 0;
        datenbank::Verbindung v = OeffneDatenbank(Dateien::Zavevoz);
        return int(std::get<qint64>(*v.einzelwert(u"SELECT COUNT(*) FROM zavevoz")));
    }
    // The journal as "Art Artikelnummer Menge" per row.
    static std::vector<QString> journal() {
        std::vector<QString> r;
        // An absent journal file counts as an empty journal.
        if (!IstDatenbankVorhanden(Dateien::Lagerbewegungen)) return r;
        datenbank::Verbindung v = OeffneDatenbank(Dateien::Lagerbewegungen);
        datenbank::Abfrage a = v.bereite(u"SELECT Art, Artikelnummer, Menge FROM Buchungen ORDER BY ID");
        while (a.schritt()) r.push_back(a.text(0) + u' ' + a.text(1) + u' ' + QString::number(a.zahl(2)));
        return r;
    }
};

}  // namespace

TEST_F(Kassenspeichern, BarverkaufWirdBezahlteRechnung) {
    // Read before the window opens, so the save's increment of one can be checked.
    const qint32 vorher = zaehler();
    oeffne();
    // The preview equals rechnungsnummer(vorher): it shows the current counter value, which the
    // save then consumes.
    const QString vorschau = nummernvorschau();
    verkaufe("A-1");
    verkaufe("A-1");
    verkaufe("A-1");
    verkaufe("B-1");
    const DatumZeit start = DatumZeit::jetzt();
    klicke("Command13");
    // With no stock booking set up, the save asks nothing.
    EXPECT_TRUE(dlg().aufzeichnung().empty()) << "no stock rule, no question";
    EXPECT_EQ(zaehler(), vorher + 1);
    EXPECT_EQ(vorschau, rechnungsnummer(vorher));
    EXPECT_FALSE(k->isVisible());

    // The print dialog took the saved invoice at once; then the drawer opened.
    ASSERT_EQ(drucke.size(), 1u);
    // The print request takes the invoice at once and with no output mode; SofortDruckausgabe is
    // back to 0 afterwards.
    EXPECT_EQ(drucke[0].sofort, 1);
    EXPECT_EQ(drucke[0].nummer, vorschau);
    EXPECT_EQ(drucke[0].ausgabemodus, KeineAusgabe);
    EXPECT_EQ(drucke[0].beleg.auftragsnummer, vorschau);
    EXPECT_EQ(zustand().SofortDruckausgabe, 0);
    EXPECT_EQ(geldladen, 1);

    const ZavevozSatz b = gespeichert(vorschau);
    EXPECT_EQ(b.art, Rechnung);
    EXPECT_EQ(b.nachname, "Barverkauf");
    EXPECT_TRUE(b.kundennummer.isEmpty());
    EXPECT_TRUE(b.firma.isEmpty());
    EXPECT_EQ(b.bearbeiter, "Berta");
    EXPECT_EQ(b.zahlart, "Bar");
    EXPECT_EQ(b.aktiv, Abgeschlossen);
    // tage() counts in days, so 1.0 / 86400 allows one second of slack before the click.
    EXPECT_GE(b.zahldatum, DatumZeit(start.tage() - 1.0 / 86400));
    EXPECT_EQ(b.auftragsdatum, b.zahldatum);
    EXPECT_EQ(b.faelligkeitsdatum, b.zahldatum);
    EXPECT_EQ(b.lieferdatum, b.zahldatum);
    EXPECT_EQ(b.zahlungsbedingungen, "Sofort bei Rechnungserhalt");
    EXPECT_EQ(b.beleghistory, "Schnellbeleg / Kassenmodul");
    EXPECT_TRUE(b.steuerbar.ja());
    EXPECT_EQ(b.preisgruppe, 0);
    EXPECT_TRUE(b.mahndatum1.istNull());
    // 3 × 1,111 + 2,50 = 5,833 net, 6,9996 gross: stored as the boxes show them.
    EXPECT_DOUBLE_EQ(ZahlVon(b.nettobetrag), 5.83);
    EXPECT_DOUBLE_EQ(ZahlVon(b.bruttobetrag), 7.0);
    // The revenue less the purchase lines as a purchase order prints them: 3 × 0,5555 = 1,67, and 1,25.
    EXPECT_DOUBLE_EQ(ZahlVon(b.erloes), 5.83 - (1.67 + 1.25));
    // Positions are 1-based: the three A-1 sales merged into slot 1 with quantity 3.
    const auto& p = std::as_const(zustand().Positionen);
    EXPECT_EQ(zustand().AnzahlPositionen, 2);
    EXPECT_EQ(p[1].artikelnummer, "A-1");
    EXPECT_DOUBLE_EQ(ZahlVon(p[1].menge), 3);
    EXPECT_EQ(p[1].auftragsart, Rechnung);
    // Not booked to stock, which matches the empty journal below.
    EXPECT_FALSE(p[1].aktiv.ja());
    EXPECT_TRUE(journal().empty());
}

// Option 3 stores an unpaid invoice: no payment kind, aktiv 0 and a null payment date, while
// options 1 and 2 close it as paid.
TEST_F(Kassenspeichern, Zahlarten) {
    struct Fall {
        int option;
        const char* zahlart;
        qint16 aktiv;
    };
    const Fall faelle[] = {{1, "EC-Karte", 1}, {2, "Kreditkarte", 1}, {3, "", 0}};
    for (const Fall& f : faelle) {
        oeffne();
        verkaufe("B-1");
        klicke(QStringLiteral("Option1(%1)").arg(f.option));
        // Read after choosing the payment option and before the save, which consumes this number.
        const QString nummer = nummernvorschau();
        klicke("Command13");
        const ZavevozSatz b = gespeichert(nummer);
        EXPECT_EQ(b.zahlart, QString::fromLatin1(f.zahlart)) << f.option;
        EXPECT_EQ(b.aktiv, f.aktiv) << f.option;
        EXPECT_EQ(b.zahldatum.istNull(), f.aktiv == 0) << f.option;
        Zavevoz_Kasse::entlade();
    }
    // Three saves, three drawer openings, including the unpaid third case.
    EXPECT_EQ(geldladen, 3) << "the drawer opens for an unpaid sale too";
}

TEST_F(Kassenspeichern, KundeWirdKopiert) {
    oeffne();
    verkaufe("B-1");
    // The lower-case search text "zangl" still finds K-100 through its firm name; the address is
    // then copied into the invoice.
    gibEin(text("Text2"), "zangl");
    const QString nummer = nummernvorschau();
    klicke("Command13");
    const ZavevozSatz b = gespeichert(nummer);
    EXPECT_EQ(b.kundennummer, "K-100");
    EXPECT_EQ(b.firma, "Zangl GmbH");
    EXPECT_EQ(b.vorname, "Maria");
    EXPECT_EQ(b.nachname, QStringLiteral("Müller"));
    // Street and country come from the test customer record, not from the window.
    EXPECT_EQ(b.strasse, QStringLiteral("Hauptstraße 1"));
    EXPECT_EQ(b.land, QStringLiteral("Österreich"));
    EXPECT_TRUE(b.email.isEmpty());
}

TEST_F(Kassenspeichern, GetippterKundeOhneEnterWirdGesucht) {
    oeffne();
    verkaufe("B-1");
    // setText skips the input handling that gibEin goes through, so the save itself has to search
    // the typed text.
    text("Text2")->setText(QStringLiteral("Zangl"));
    const QString nummer = nummernvorschau();
    klicke("Command13");
    EXPECT_EQ(gespeichert(nummer).kundennummer, "K-100") << "never a typed text with another's address";

    oeffne();
    verkaufe("B-1");
    text("Text2")->setText(QStringLiteral("Niemand"));
    // No match: the save stops with this message, the window stays open, only the first invoice
    // exists and the field is cleared.
    dlg().erwarteMeldung(Antwort::OK, QStringLiteral("Zu \"Niemand\" wurde kein Kunde gefunden."));
    klicke("Command13");
    EXPECT_TRUE(k->isVisible());
    EXPECT_EQ(belegzahl(), 1);
    EXPECT_TRUE(text("Text2")->text().isEmpty());
}

// Several customers match and the pick is cancelled: the message says that none was chosen, not that none
// was found.
TEST_F(Kassenspeichern, AbgebrocheneWahlUnterMehrerenKunden) {
    // Two customers named Huber make the search ambiguous, so a pick is offered and, in this test,
    // cancelled.
    schreibeKunden({kunde("K-100", QStringLiteral("Zangl GmbH"), "Maria", QStringLiteral("Müller")),
                    kunde("K-201", QStringLiteral("Huber Bau"), "Franz", "Huber"),
                    kunde("K-202", QStringLiteral("Huber Holz"), "Anna", "Huber")});
    oeffne();
    verkaufe("B-1");
    text("Text2")->setText(QStringLiteral("Huber"));
    dlg().erwarteMeldung(Antwort::OK,
                         QStringLiteral("Zu \"Huber\" wurde kein Kunde gewählt. Der Schnellbeleg "
                                        "wurde nicht gespeichert."));
    klicke("Command13");
    // Exactly one message and one search for "Huber" are recorded, and nothing is stored.
    EXPECT_TRUE(dlg().alleVerbraucht()) << dlg().offeneErwartungen().toStdString();
    ASSERT_EQ(dlg().aufzeichnung().size(), 1u) << "one message";
    EXPECT_EQ(dlg().aufzeichnung().back().titel, QStringLiteral("Kein Kunde gewählt"));
    EXPECT_EQ(kundensuchtexte, std::vector<QString>{QStringLiteral("Huber")});
    EXPECT_TRUE(k->isVisible());
    EXPECT_EQ(belegzahl(), 0);
}

TEST_F(Kassenspeichern, AbgebrocheneKundenauswahlNimmtDenKundenWieGespeichert) {
    oeffne();
    verkaufe("B-1");
    gibEin(text("Text2"), "K-100");
    // In the pick dialog the customer editor gives the customer taken a new address; then the dialog is
    // left without a pick.
    waehrendKundenauswahl = [] {
        datenbank::Verbindung v = OeffneDatenbank(Dateien::Kunden);
        v.fuehreAus(u"UPDATE kunden SET strasse = 'Ringstraße 7', ort = 'Graz' WHERE kundennummer = 'K-100'");
    };
    klicke("Command1");
    EXPECT_EQ(text("Text2")->text(), "K-100");
    // The label shows firm, name, and street with postcode and city, already with the changed
    // address.
    EXPECT_EQ(kind<QLabel>("Label6")->text(),
              QStringLiteral("Zangl GmbH\nMaria Müller\nRingstraße 7 1010 Graz"));
    EXPECT_TRUE(dlg().aufzeichnung().empty()) << "the customer taken before: no second warning";
    const QString nummer = nummernvorschau();
    klicke("Command13");
    const ZavevozSatz b = gespeichert(nummer);
    // The invoice takes the address as stored at save time, not as first displayed.
    EXPECT_EQ(b.kundennummer, "K-100");
    EXPECT_EQ(b.strasse, QStringLiteral("Ringstraße 7"));
    EXPECT_EQ(b.ort, "Graz");
}

// With the cash-receipt obligation or the cash book on, a sale is never stored: its cash payment would get no
// receipt and no cash-book entry.
TEST_F(Kassenspeichern, KeinVerkaufBeiBelegpflichtOderKassenbuch) {
    struct Fall {
        const char* schluessel;  // a setting "1", or nullptr: the obligation in memory
        const char* grund;
    };
    const Fall faelle[] = {{nullptr, "Belegerteilungspflicht"},
                           {"Belegerteilungspflicht", "Belegerteilungspflicht"},
                           {"KassenbuchAktiv", "Kassenbuch"}};
    const qint32 vorher = zaehler();
    for (const Fall& f : faelle) {
        // The first case sets only the obligation in memory, with no setting written.
        if (f.schluessel)
            setze(f.schluessel, "1");
        else
            zustand().Belegerteilungspflicht = Wahr;
        // Sperrgrund names the active reason, so each case checks its own reason text.
        EXPECT_TRUE(kasse::Sperrgrund().contains(QString::fromLatin1(f.grund))) << f.grund;

        // The window sells nothing and keeps its save button off.
        oeffne();
        EXPECT_FALSE(kind<QPushButton>("Command13")->isEnabled());
        EXPECT_FALSE(text("Text1")->isEnabled());

        // Nor does the save itself: nothing stored, no number taken, the lines as they were.
        zustand().Positionen[1].artikelnummer = QStringLiteral("B-1");
        zustand().Positionen[1].menge = 1;
        kasse::Verkauf v;
        v.lagerBuchen = true;
        try {
            kasse::SpeichereVerkauf(v);
            // Reaching this line means the save returned without throwing.
            ADD_FAILURE() << "stored under " << f.grund;
        } catch (const kasse::Speicherfehler& e) {
            EXPECT_TRUE(e.text().contains(QString::fromLatin1(f.grund))) << e.text().toStdString();
        }
        EXPECT_FALSE(std::as_const(zustand().Positionen)[1].aktiv.ja());
        EXPECT_EQ(zaehler(), vorher);
        EXPECT_EQ(belegzahl(), 0);
        EXPECT_TRUE(journal().empty());

        // Both the flag and the setting are reset so the next case sees only its own reason.
        Zavevoz_Kasse::entlade();
        zustand().Belegerteilungspflicht = Falsch;
        if (f.schluessel) setze(f.schluessel, "0");
    }
    // Both off: the register sells and saves again.
    EXPECT_TRUE(kasse::Sperrgrund().isEmpty());
    oeffne();
    verkaufe("B-1");
    klicke("Command13");
    EXPECT_EQ(belegzahl(), 1);
    EXPECT_EQ(zaehler(), vorher + 1);
}

TEST_F(Kassenspeichern, LagerbuchungNachEinstellung) {
    auto& z = zustand();
    // WannLagerBuchung 1 books stock on invoices; the "keineNachfrage" setting of "1" skips the
    // booking question that LagerfrageUndKeineBuchung answers.
    z.WannLagerBuchung = 1;
    z.BestandsWarnung = 1;
    setze("keineNachfrage", "1");
    oeffne();
    for (const char* nummer : {"B-1", "B-1", "K-1", "K-1", "K-1", "A-1", "C-1"}) verkaufe(nummer);
    // A-1 at -1 (a return), C-1 at 0.
    for (int zeile : {2, 2, 3}) {
        klickeZeile(zeile);
        klicke("Command6");
    }
    ASSERT_EQ(zeilen(), (std::vector<QString>{"B-1 × 2", "K-1 × 3", "A-1 × -1", "C-1 × 0"}));
    const QString nummer = nummernvorschau();
    // K-1 goes from 3 to 0, below its minimum of 2, so the warning names Knappware.
    dlg().erwarteMeldung(Antwort::OK, QStringLiteral("Der Mindestlagerbestand bei\r\n\r\nKnappware\r\n"));
    klicke("Command13");
    EXPECT_EQ(dlg().aufzeichnung().back().titel, "Lagerwarnung");
    // Sales book negative, the return books +1, and the zero line books nothing; the stock becomes
    // 10 - 2 = 8, 3 - 3 = 0 and 10 + 1 = 11.
    EXPECT_EQ(journal(), (std::vector<QString>{"Verkauf B-1 -2", "Verkauf K-1 -3", "Verkauf A-1 1"}));
    EXPECT_DOUBLE_EQ(ZahlVon(gespeicherterArtikel("B-1").bestand), 8);
    EXPECT_DOUBLE_EQ(ZahlVon(gespeicherterArtikel("K-1").bestand), 0);
    EXPECT_DOUBLE_EQ(ZahlVon(gespeicherterArtikel("A-1").bestand), 11);
    gespeichert(nummer);
    // Four rows were shown, three positions are stored, each marked as booked.
    EXPECT_EQ(z.AnzahlPositionen, 3);
    for (int i = 1; i <= 3; ++i) EXPECT_TRUE(std::as_const(z.Positionen)[i].aktiv.ja()) << i;
}

// A sale saved while midnight passes between any two readings of the clock: the invoice's dates, its
// positions' and its stock journal rows are of one day.
TEST_F(Kassenspeichern, VerkaufUeberMitternachtIstEinTag) {
    zustand().WannLagerBuchung = 1;
    setze("keineNachfrage", "1");
    oeffne();
    for (const char* nummer : {"B-1", "C-1"}) verkaufe(nummer);
    // The data folder is listed before the save, so only the files the save wrote are checked for
    // their days.
    const QSet<QString> vorher = Datenbestand(datenordner());
    Mitternachtsuhr uhr;
    klicke("Command13");
    const QStringList geschrieben = Geschrieben(vorher, Datenbestand(datenordner()));
    const std::set<QDate> tage = uhr.tageAb(0, geschrieben);
    // On failure, the message lists the days found and the files written.
    EXPECT_EQ(tage.size(), 1u) << Tagestext(tage).toStdString() << "\n"
                               << geschrieben.join(u'\n').toStdString();
    const QString tag = uhr.tag(0).toString(Qt::ISODate);
    // DISTINCT gives one line only when every journal row has the same date prefix, and that line
    // must be the clock's first day.
    EXPECT_EQ(FuehreSqlcipherAus(datei(Dateien::Lagerbewegungen), {},
                                 "SELECT DISTINCT substr(Datum, 1, 10) FROM Buchungen;")
                  .ausgabe.trimmed(),
              tag);
    // The shell separates the columns with '|', so both invoice dates must equal that same day.
    EXPECT_EQ(
        FuehreSqlcipherAus(datei(Dateien::Zavevoz), Datenbankschluessel(Dateien::Zavevoz),
                           "SELECT substr(auftragsdatum, 1, 10), substr(zahldatum, 1, 10) FROM zavevoz;")
            .ausgabe.trimmed(),
        tag + u'|' + tag);
}

TEST_F(Kassenspeichern, LagerfrageUndKeineBuchung) {
    auto& z = zustand();
    z.WannLagerBuchung = 1;
    oeffne();
    verkaufe("B-1");
    const QString nummer = nummernvorschau();
    // Answering No stores the invoice without booking stock.
    dlg().erwarteMeldung(Antwort::Nein, QStringLiteral("Möchten Sie die Lagerbuchung durchführen?"));
    klicke("Command13");
    EXPECT_EQ(dlg().aufzeichnung().back().titel, "Lagerbuchung");
    EXPECT_TRUE(journal().empty());
    gespeichert(nummer);
    EXPECT_FALSE(std::as_const(z.Positionen)[1].aktiv.ja()) << "stored unbooked";

    // Only invoices with WannLagerBuchung 1 book: 0 and 2 ask nothing.
    for (qint16 wann : {qint16(0), qint16(2)}) {
        z.WannLagerBuchung = wann;
        oeffne();
        verkaufe("B-1");
        klicke("Command13");
        EXPECT_FALSE(k->isVisible());
    }
    // Only the first sale asked; the settings 0 and 2 saved without a question, three invoices in
    // all.
    EXPECT_EQ(dlg().aufzeichnung().size(), 1u);
    EXPECT_TRUE(journal().empty());
    EXPECT_EQ(belegzahl(), 3);
}

TEST_F(Kassenspeichern, VerkaufOhneZeilen) {
    const qint32 vorher = zaehler();
    oeffne();
    // Answering No keeps the window open and uses no number, stores nothing and leaves the drawer
    // shut.
    dlg().erwarteMeldung(
        Antwort::Nein,
        QStringLiteral("Der Deduziz enthält keine Artikelpositionen. Möchten Sie trotzdem speichern?"));
    klicke("Command13");
    EXPECT_EQ(dlg().aufzeichnung().back().titel, "Keine Artikelpositionen");
    EXPECT_TRUE(k->isVisible());
    EXPECT_EQ(zaehler(), vorher) << "no number used";
    EXPECT_EQ(belegzahl(), 0);
    EXPECT_EQ(geldladen, 0);

    const QString nummer = nummernvorschau();
    // Only part of the text is given here; answering Yes stores an invoice with no positions and a
    // gross of 0.
    dlg().erwarteMeldung(Antwort::Ja, QStringLiteral("keine Artikelpositionen"));
    klicke("Command13");
    const ZavevozSatz b = gespeichert(nummer);
    EXPECT_EQ(b.auftragsnummer, nummer);
    EXPECT_EQ(ZahlVon(b.bruttobetrag), 0);
    EXPECT_EQ(zustand().AnzahlPositionen, 0);

    // Lines only in later slots: no question.
    oeffne();
    verkaufe("A-1");
    verkaufe("B-1");
    // Removing row 0 leaves slot 1 empty with a line in slot 2, and the save still counts it as
    // having lines.
    klickeZeile(0);
    klicke("Command3");
    klicke("Command13");
    // The two messages are those from the first two saves, so the third save asked nothing.
    EXPECT_EQ(dlg().aufzeichnung().size(), 2u);
    EXPECT_EQ(belegzahl(), 2);
}

TEST_F(Kassenspeichern, DruckUndBondruck) {
    auto& z = zustand();
    // DruckFrage 1 turns the print question off: no print dialog, but the drawer opens and the
    // window closes.
    z.DruckFrage = 1;
    oeffne();
    verkaufe("B-1");
    klicke("Command13");
    EXPECT_TRUE(drucke.empty()) << "print question switched off: no print dialog";
    EXPECT_EQ(geldladen, 1);
    EXPECT_FALSE(k->isVisible());

    z.DruckFrage = 0;
    z.SchnellbelegBondruck = 1;
    z.NurBondruck = 0;
    oeffne();
    verkaufe("B-1");
    klicke("Command13");
    ASSERT_EQ(drucke.size(), 1u);
    EXPECT_EQ(drucke[0].nurBondruck, 1) << "the register's print uses the receipt layout";
    // NurBondruck is forced to 1 only for the register's print and then read back from the
    // setting; empty gives 0, "1" gives 1.
    EXPECT_EQ(z.NurBondruck, 0) << "back to the setting (empty gives 0)";
    setze("NurBondruck", "1");
    oeffne();
    verkaufe("B-1");
    klicke("Command13");
    EXPECT_EQ(z.NurBondruck, 1);
}

TEST_F(Kassenspeichern, ZweiArbeitsplaetzeZiehenFortlaufend) {
    const qint32 vorher = zaehler();
    oeffne();
    verkaufe("B-1");
    // The other workstation showed the same preview and saved first.
    const GezogeneNummer anderer = ZieheBelegnummer(zustand().Datenpfad, QStringLiteral("Rechnung"));
    ASSERT_EQ(anderer.belegnummer(), nummernvorschau());
    klicke("Command13");
    EXPECT_EQ(drucke.back().nummer, rechnungsnummer(vorher + 1));
    EXPECT_EQ(zaehler(), vorher + 2);

    // Both at once: every number once.
    oeffne();
    verkaufe("B-1");
    std::vector<QString> nummern;
    std::atomic<bool> los{false};
    const QString datenpfad = zustand().Datenpfad;
    // Draws 20 numbers while the save runs; the atomic flag starts both together, and nummern is
    // read only after join.
    std::thread zweiter([&] {
        while (!los) std::this_thread::yield();
        for (int i = 0; i < 20; ++i) nummern.push_back(ZieheBelegnummer(datenpfad, "Rechnung").belegnummer());
    });
    los = true;
    klicke("Command13");
    zweiter.join();
    const QString eigene = drucke.back().nummer;
    EXPECT_EQ(std::count(nummern.begin(), nummern.end(), eigene), 0);
    // One earlier draw, the first save, 20 thread draws and this save: vorher + 23.
    EXPECT_EQ(zaehler(), vorher + 23);
    EXPECT_EQ(gespeichert(eigene).auftragsnummer, eigene);
}

TEST_F(Kassenspeichern, VergebeneNummerWirdUebersprungen) {
    // A counter set back in the settings: the invoice of the next number exists already.
    oeffne();
    verkaufe("A-1");
    const QString erste = nummernvorschau();
    klicke("Command13");
    {
        datenbank::Verbindung v = OeffneDatenbank(Dateien::Global);
        // Setting the counter back by one makes the next draw yield the first invoice's number
        // again.
        v.fuehreAus(u"UPDATE nummernkreise SET nummer = nummer - 1 WHERE bezeichnung = 'Rechnung'");
    }
    oeffne();
    verkaufe("B-1");
    klicke("Command13");
    // The save skips the taken number instead of overwriting the first invoice, whose single A-1
    // line stays stored.
    EXPECT_NE(drucke.back().nummer, erste);
    EXPECT_EQ(gespeichert(erste).nachname, "Barverkauf");
    EXPECT_EQ(zustand().AnzahlPositionen, 1);
    EXPECT_EQ(std::as_const(zustand().Positionen)[1].artikelnummer, "A-1") << "the first invoice stays whole";
}

TEST_F(Kassenspeichern, FehlschlagLaesstAllesUnveraendert) {
    auto& z = zustand();
    z.WannLagerBuchung = 1;
    setze("keineNachfrage", "1");
    const qint32 vorher = zaehler();
    oeffne();
    verkaufe("B-1");
    const QString vorschau = nummernvorschau();
    // Throws a disk-full error once the old positions are deleted, in the middle of the store.
    belegspeicher::setzeHaken([](belegspeicher::Schritt s) {
        if (s == belegspeicher::Schritt::AltePositionenGeloescht)
            throw datenbank::Fehler(datenbank::Fehlerart::Voll, "Zavevoz_Zavevoz.mdb",
                                    QStringLiteral("Der Datenträger ist voll."));
    });
    dlg().erwarteMeldung(Antwort::OK, QStringLiteral("Der Datenträger ist voll."));
    klicke("Command13");
    // Cleared right after the click so that the retry below is not hit.
    belegspeicher::setzeHaken({});
    EXPECT_EQ(dlg().aufzeichnung().back().titel, "Schnellbeleg nicht gespeichert");
    EXPECT_TRUE(k->isVisible()) << "the sale stays open";
    // Everything rolls back: counter, journal, B-1 stock of 10, invoice count, booking flag and
    // preview, with no print and no drawer.
    EXPECT_EQ(zaehler(), vorher);
    EXPECT_TRUE(journal().empty());
    EXPECT_DOUBLE_EQ(ZahlVon(gespeicherterArtikel("B-1").bestand), 10);
    EXPECT_EQ(belegzahl(), 0);
    EXPECT_FALSE(std::as_const(z.Positionen)[1].aktiv.ja());
    EXPECT_EQ(nummernvorschau(), vorschau);
    EXPECT_TRUE(drucke.empty());
    EXPECT_EQ(geldladen, 0);
    // Saved again, it goes through.
    klicke("Command13");
    // The retry takes the same previewed number and books one journal row.
    EXPECT_EQ(drucke.back().nummer, vorschau);
    EXPECT_EQ(journal().size(), 1u);

    // Without an invoice range nothing is numbered.
    {
        datenbank::Verbindung v = OeffneDatenbank(Dateien::Global);
        // Renaming the range leaves no "Rechnung" range; the save shows a message naming it and
        // stores nothing more.
        v.fuehreAus(u"UPDATE nummernkreise SET bezeichnung = 'Faktura' WHERE bezeichnung = 'Rechnung'");
    }
    oeffne();
    verkaufe("B-1");
    dlg().erwarteMeldung(Antwort::OK, QStringLiteral("Rechnung"));
    klicke("Command13");
    EXPECT_TRUE(k->isVisible());
    EXPECT_EQ(belegzahl(), 1);
}

// A sale to K-100 (turnover 100,00 from his one invoice) sets his turnover from his invoices in the sale's
// own commit: 100,00 and the sale's net amount. Read back with the stock shell.
TEST_F(Kassenspeichern, VerkaufAnEinenKundenSetztSeinenUmsatz) {
    ZavevozSatz alt;
    alt.auftragsnummer = QStringLiteral("RE-ALT");
    alt.art = Rechnung;
    alt.kundennummer = QStringLiteral("K-100");
    alt.nettobetrag = 100;
    alt.bruttobetrag = 120;
    // An older K-100 invoice of net 100 with a matching turnover of 100, so the expected turnover
    // is the sum of both invoices.
    testdaten::speichereBelege({alt});
    SetzeKundenumsatz(QStringLiteral("K-100"), 100);
    oeffne();
    verkaufe("B-1");
    gibEin(text("Text2"), "zangl");
    const QString nummer = nummernvorschau();
    QStringList commits;
    // Records the name of each write commit; exactly one, "SpeichereVerkauf", shows the turnover
    // is written in the sale's own commit.
    datenbank::setzeSchreibbeobachter([&](const datenbank::Schreibvorgang& s) { commits << s.vorgang; });
    klicke("Command13");
    datenbank::setzeSchreibbeobachter({});
    EXPECT_EQ(commits.join(u','), QStringLiteral("SpeichereVerkauf"));
    // Runs the SQLCipher shell with the file's key, fails the test on a shell error and returns
    // the trimmed output.
    auto schale = [this](const QString& d, const QString& sql) {
        const Schalenergebnis r = FuehreSqlcipherAus(datei(d), Datenbankschluessel(d), sql);
        EXPECT_TRUE(r.ok()) << r.fehler.toStdString();
        return r.ausgabe.trimmed();
    };
    const QString netto =
        schale(Dateien::Zavevoz, QStringLiteral("SELECT printf('%.2f', nettobetrag) FROM zavevoz WHERE "
                                                "auftragsnummer = '%1';")
                                     .arg(nummer));
    ASSERT_FALSE(netto.isEmpty());
    EXPECT_NE(netto, "0.00");
    // B-1 at 2.50 net gives an expected turnover of 100 + 2.50, shown as "102.50".
    EXPECT_EQ(schale(Dateien::Kunden,
                     QStringLiteral(
                         "SELECT printf('%.2f', gesamtumsatz) FROM kunden WHERE kundennummer = 'K-100';")),
              QString::asprintf("%.2f", 100 + netto.toDouble()));
}
