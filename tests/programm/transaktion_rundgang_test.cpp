// Sweep of the roads that write stored records: every commit of the program is made by an action of the data
// store (datastore/aktion.h) under a name of its own, and the table below names every such action with the
// windows' actions that call it and the tests that keep its cases: another workstation changing the record
// between load and action (paid, archived, booked, dunned, deleted), the user told what changed, nothing done
// twice. The walk through the whole program (rundgang.h) fails on a commit of no action or of an action the
// table does not name. Each action the table can run on its own is then run with a fault before each of its
// statements in turn: every file is afterwards as before (all or nothing), read with the stock shell.
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QKeyEvent>
#include <QLineEdit>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QTabWidget>

#include <sys/stat.h>

#include <map>
#include <set>

#include "datastore/aktion.h"
#include "datastore/artikel.h"
#include "datastore/belegvermerke.h"
#include "datastore/bestellungen.h"
#include "datastore/emaillog.h"
#include "datastore/globaldaten.h"
#include "datastore/komprimierung.h"
#include "datastore/kunden.h"
#include "datastore/lager.h"
#include "datastore/nummernkreise.h"
#include "datastore/onlineshop.h"
#include "datastore/wareneingang.h"
#include "datastore/warengruppen.h"
#include "exchange/kundenaustausch.h"
#include "masterdata/kundenumsaetze.h"
#include "masterdata/stueckliste.h"
#include "masterdata/stuecklistenaktionen.h"
#include "ordereditor/belegtransaktion.h"
#include "overview/datenwerkzeuge.h"
#include "register/barbeleg.h"
#include "register/belegprotokoll.h"
#include "register/kassenbuch.h"
#include "register/kassenspeicherung.h"
#include "rundgang.h"
#include "startup/grundeinstellungen.h"
#include "support/sqlcipherschale.h"
#include "support/testdaten.h"

using namespace programmtest;

namespace schreibwege {

struct Schreibweg {
    const char* vorgang;   // the action's name
    const char* aufrufer;  // the windows' actions that run it
    // The tests of what another workstation changes meanwhile, or why nothing can change meanwhile.
    const char* nachweis;
    // Runs the action on the data of the sweep (Grunddaten); nothing where it needs a file of another program
    // or another action's state: its tests named above run it.
    std::function<void()> lauf;
    // The record the action works on, "file|table|key column|key": deleted by another workstation at the
    // start of the action, it is never stored again by it (none: the action works on no record of its own,
    // or is a data-store service no window uses).
    const char* datensatz = nullptr;
};

const QString Kunde = QStringLiteral("10001");

ZavevozSatz& arbeitsbeleg() {
    return zustand().GeladeneAuftraege[Programmzustand::Arbeitsbeleg];
}

void ladeBeleg(const QString& nummer) {
    LadeAuftraege(Belegfilter{}, nummer);
    LadeZavevozsPositionen(nummer);
}

const std::vector<Schreibweg>& Schreibwege() {
    static const std::vector<Schreibweg> wege = {
        {"SpeichereBarbeleg",
         "Barbeleg-Dialog: Barzahlung, EC-Karte, Kreditkarte, PayPal, Nullbeleg (Hauptfenster \"Barbeleg "
         "erstellen\", Sonderfunktionen, Fiskal-Einstellungen, Editor-Zahlknöpfe)",
         "EineAktion.ZahlungWoandersWirdGemeldetUndNichtZweimalGebucht, "
         "EineAktion.ZahlungWaehrendDerArchivfrageWirdImSchreibvorgangErkannt, "
         "EineAktion.EndgueltigeLagerbuchungBuchtNurWasNochUngebuchtIst, "
         "EineAktion.ZweiterProzessZahltZuerst, "
         "EineAktion.AbgebrochenerBelegGiltAlsAusgefallen; from the editor with the archive mark and the "
         "final "
         "stock booking in the same commit: BarzahlungAktion.*",
         [] {
             barbeleg::Barbelegangaben a;
             a.auftragsnummer = "RE-1";
             a.zahlart = "Barzahlung";
             a.betrag = 48;
             a.archivieren = true;
             a.lagerbuchung = true;
             a.fiskal = true;
             a.geladen = barbeleg::GespeicherterBelegstand("RE-1");
             barbeleg::SpeichereBarbeleg(a);
         },
         "Zavevoz_Zavevoz.mdb|zavevoz|auftragsnummer|RE-1"},
        {"SpeichereFiskalAntwort", "Barbeleg-Dialog nach der Registrierung",
         "appends the reply to a receipt stored by this workstation a moment before (EineAktion.*)",
         [] {
             zustand().BarbelegLink = "https://beleg.example/1";
             SpeichereFiskalAntwort(1);
         }},
        {"NeuerBarbeleg", "Barbeleg-Dialog (Nullbeleg ohne Dokument)",
         "appends a receipt; nothing loaded before", [] { NeuerBarbeleg("-", "-", 0, QString()); }},
        {"NeueKassenbuchBuchung", "Kassenbuch: Einnahme / Ausgabe",
         "the balance is built on the newest entry inside the transaction "
         "(Kassenbuch.ZweiArbeitsplaetzeBauenAufEinanderAuf)",
         [] { NeueKassenbuchBuchung(QString(), 10, 0, "Einlage", QString(), "Anna"); }},
        {"JetztZavevozSpeichern",
         "Editor: Speichern, Druck / Email, Vorschau, Instant Lieferschein, Zahl- und Archivmarken "
         "(Barzahlung "
         "ohne Belegpflicht with its cash-book entry)",
         "Abgleich.* (ordereditor), AbgleichAktion.BetraegeFolgenDemRabattVonAnderswo, "
         "AbgleichAktion.UidDerNeuenUebernahmeBleibt, "
         "AbgleichAktion.GeloeschterBelegWirdNurAufWunschNeuGespeichert, "
         "Zahlungstest.GesperrtesKassenbuchSpeichertWederZahlungNochEintrag",
         [] {
             ladeBeleg("RE-1");
             Belegtransaktion t({true, true, true});
             const QString nummer = t.zieheNummer("Rechnung");
             arbeitsbeleg().auftragsnummer = nummer;
             t.buche({{"A-100", "Hammer", -1, "Verkauf"}});
             t.schreibeBeleg(nummer);
             t.setzeKundenumsatz(Kunde);
             t.bestaetige();
         }},
        {"SpeichereVerkauf", "Kasse: Drucken und Buchung speichern",
         "a new invoice with a new number (Kassenspeichern.*); nothing loaded before; the customer's "
         "turnover in "
         "the same commit (Kassenspeichern.VerkaufAnEinenKundenSetztSeinenUmsatz)",
         [] {
             Programmzustand& z = zustand();
             z.Positionen.leeren();
             z.Positionen[1].artikelnummer = "A-100";
             z.Positionen[1].artikelbezeichnung = "Hammer";
             z.Positionen[1].menge = 1;
             z.Positionen[1].preis = 20;
             z.Positionen[1].steuer = 20;
             z.Positionen[1].dbPosition = 1;
             // A register sells only without the cash book.
             SchreibeEinstellung(AnwendungZavevoz, AbschnittDeduziz, "KassenbuchAktiv", "0");
             kasse::Verkauf v;
             v.lagerBuchen = true;
             kasse::SpeichereVerkauf(v);
         }},
        {"VermerkeMahnung", "Firmenübersicht: Mahnen (Command31)",
         "MahnenAktion.StufeIstDieGespeicherteNichtDieDerListe, "
         "MahnenAktion.BezahlteRechnungWirdNichtGemahnt, "
         "MahnenAktion.AenderungWaehrendDesDrucksWirdNichtUeberschrieben, "
         "AktionTest.MahnstufeSteigtNurBeiOffenenBelegen",
         [] { VermerkeMahnung("RE-1", 1); }, "Zavevoz_Zavevoz.mdb|zavevoz|auftragsnummer|RE-1"},
        {"ArchiviereBezahlteRechnung", "Hauptfenster: Barbeleg erstellen für eine bezahlte Rechnung",
         "ArchivAktion.NurDieArchivmarkeKommtZuDemWasInzwischenGespeichertWurde, "
         "ArchivAktion.InzwischenArchiviertOderGeaendertWirdGemeldet",
         [] { ArchiviereBezahlteRechnung("RE-2", "Barzahlung", 48, 48); },
         "Zavevoz_Zavevoz.mdb|zavevoz|auftragsnummer|RE-2"},
        {"ArchiviereZavevoz", "Wareneingang: Bestellung archivieren",
         "marks one column and appends a history line on the row as stored (BelegvermerkeTest.*)",
         [] { ArchiviereZavevoz("RE-1", 1, QString()); }, "Zavevoz_Zavevoz.mdb|zavevoz|auftragsnummer|RE-1"},
        {"VermerkeDruckUndEmail", "Druckdialog: Drucken, Email senden",
         "sets two marks and appends a history line on the row as stored (BelegvermerkeTest.*)",
         [] {
             ladeBeleg("RE-1");
             VermerkeDruckUndEmail(1, 1, "Rechnung RE-1");
         },
         "Zavevoz_Zavevoz.mdb|zavevoz|auftragsnummer|RE-1"},
        {"SetzeZavevozAktiv", "Editor: Strg + Rechtsklick auf \"Deduziz gedruckt\" (wieder öffnen)",
         "one column of the row as stored", [] { SetzeZavevozAktiv("RE-2"); },
         "Zavevoz_Zavevoz.mdb|zavevoz|auftragsnummer|RE-2"},
        {"SetzeVersandinfo", "Hauptfenster: Tracking- und Versandinfo einfügen",
         "one column of the row as stored", [] { SetzeVersandinfo("RE-1", "DHL 123"); },
         "Zavevoz_Zavevoz.mdb|zavevoz|auftragsnummer|RE-1"},
        {"SpeichereZavevoz", "none of the windows (data-store service of the record types)",
         "writes the working document whole; the windows write through JetztZavevozSpeichern",
         [] {
             ladeBeleg("RE-1");
             SpeichereZavevoz("RE-1");
         }},
        {"SpeichereZavevozsPositionen", "none of the windows (data-store service)",
         "replaces the positions of one document in one transaction",
         [] {
             ladeBeleg("RE-1");
             SpeichereZavevozsPositionen("RE-1");
         }},
        {"BucheLagerbewegung",
         "Editor: Position löschen beim Speichern (data-store service; the editor books in its save's "
         "commit)",
         "stock is added by the database, never written as a total (LagerTest.*, Stuecklistenaktion.*)",
         [] {
             BucheLagerbewegungen({{"A-100", "Hammer", -1, "Verkauf"}, {"A-200", "Zange", 2, "Zugang"}});
         },
         "Zavevoz_Artikel.mdb|artikel|artikelnummer|A-100"},
        {"BucheWareneingang", "Wareneingang: Buchen (with the archive mark of a complete order)",
         "stock added by the database, journal rows appended (LagerzugangBuchung.*); the order's receipts "
         "read in "
         "the transaction, the same delivery booked meanwhile is told and not booked twice "
         "(LagerzugangAktion.*)",
         [] {
             zustand().GeladeneBestellungen.leeren();
             zustand().GeladeneBestellungen[1].bestellnummer = "BE-1";
             zustand().GeladeneBestellungen[1].artikelnummer = "A-100";
             zustand().GeladeneBestellungen[1].menge = 5;
             BucheWareneingang({{"A-100", "Hammer", 5, "Lagerzugang"}}, "RE-1", "Wareneingang");
         },
         "Zavevoz_Artikel.mdb|artikel|artikelnummer|A-100"},
        {"BucheGespeichertesSet",
         "Artikel-Editor: 1x montieren / 1x zerlegen (rechte Maustaste: mehrere Sets)",
         "the stored set with its stored bill of materials, read in the booking's transaction; refused while "
         "the "
         "window's number or bill is not saved (Stuecklistenaktion.GebuchtWirdNurDasGespeicherteSet)",
         [] { stuecklistenaktion::BucheGespeichertesSet("A-200", 1, true); },
         "Zavevoz_Artikel.mdb|artikel|artikelnummer|A-200"},
        {"SpeichereArtikel", "Artikel-Editor: Speichern",
         "ArtikelAbgleich.*, ArtikelAbgleichAktion.UebernahmeInDenEigenenStammBleibt, "
         "ArtikelAbgleichAktion.GefuellteStaffelnSindKeineEigeneAenderung, "
         "ArtikelInzwischenGeloescht.WirdNurAufWunschMitGebuchtemBestandNeuAngelegt",
         [] {
             LadeArtikelNachNummer("A-100");
             const ArtikelSatz geladen =
                 std::as_const(zustand().GeladeneArtikel)[Programmzustand::Arbeitsartikel];
             ArtikelSatz neu = geladen;
             neu.vk = 21;
             neu.bestand = 13;
             SpeichereBearbeitetenArtikel(neu, "A-100", Artikelladestand{geladen, geladen});
         },
         "Zavevoz_Artikel.mdb|artikel|artikelnummer|A-100"},
        {"SpeichereAlleArtikel", "none of the windows (data-store service)", "the array becomes the table",
         [] {
             LadeArtikel(Artikelfilter(), 0);
             SpeichereAlleArtikel();
         }},
        {"SpeichereGeladeneArtikel", "none of the windows (data-store service)",
         "writes back the loaded rows only",
         [] {
             LadeArtikel(Artikelfilter(), 0);
             SpeichereGeladeneArtikel();
         }},
        {"LoescheArtikel", "Hauptfenster: Artikel löschen", "deletes the first row of the chosen number",
         [] { LoescheArtikel("A-200"); }},
        {"UebernehmeFremdartikel", "Editor und Kasse: Fremdartikel in den internen Stamm übernehmen",
         "one column of the row as stored (ArtikelAbgleichAktion.UebernahmeInDenEigenenStammBleibt)",
         [] { UebernehmeFremdartikel("F-1"); }, "Zavevoz_Artikel.mdb|artikel|artikelnummer|F-1"},
        {"WechsleArtikelmarkierung", "Hauptfenster: Artikel markieren",
         "reads the mark in the transaction and turns it over", [] { WechsleArtikelmarkierung("A-100"); },
         "Zavevoz_Artikel.mdb|artikel|artikelnummer|A-100"},
        {"LoescheArtikelDerImportvorlage", "none of the windows (data-store service)",
         "deletes the rows of one template mark", [] { LoescheArtikelDerImportvorlage(1); }},
        {"SpeichereWarengruppen", "Warengruppen: Speichern", "WarengruppenAbgleich.*",
         [] {
             LadeWarengruppen();
             zustand().GeladeneWarengruppen[2].kuerzel = "ZB";
             zustand().GeladeneWarengruppen[2].bezeichnung = "Zubehör";
             SpeichereWarengruppen();
         }},
        {"SpeichereKunde", "Kunden-Editor: Speichern",
         "KundenAbgleich.*, KundeInzwischenGeloescht.WirdNurAufWunschNeuAngelegt",
         [] {
             LadeKunden(Kundenfilter(), Kunde);
             const KundeSatz geladen = std::as_const(zustand().GeladeneKunden)[Programmzustand::Arbeitskunde];
             KundeSatz neu = geladen;
             neu.ort = "Leoben";
             SpeichereKunde(neu, Kunde, true, Kundenladestand{geladen, geladen});
         },
         "Zavevoz_Kunden.mdb|kunden|kundennummer|10001"},
        {"SpeichereAlleKunden", "none of the windows (data-store service)", "appends the loaded customers",
         [] {
             LadeKunden(Kundenfilter(), Kunde);
             SpeichereAlleKunden();
         }},
        {"LoescheKunde", "Hauptfenster: Kunde löschen", "deletes the first row of the chosen number",
         [] { LoescheKunde("10002"); }},
        {"SetzeKundenumsatz", "none of the windows (the save's turnover runs in JetztZavevozSpeichern)",
         "one column", [] { SetzeKundenumsatz(Kunde, 5); }, "Zavevoz_Kunden.mdb|kunden|kundennummer|10001"},
        {"SetzeKundenTelefon", "none of the windows (data-store service)", "three columns",
         [] { SetzeKundenTelefon(Kunde, "1", "2", "3"); }, "Zavevoz_Kunden.mdb|kunden|kundennummer|10001"},
        {"BerechneKundenUmsaetze", "Hauptfenster: Kundenumsätze neu berechnen",
         "customers and invoices read inside the action, one commit "
         "(UmsatzAktion.RechnungVomBeginnDerAktionZaehlt)",
         [] { kundenumsatz::BerechneKundenUmsaetze({}); }, "Zavevoz_Kunden.mdb|kunden|kundennummer|10001"},
        {"BereinigeAlleTelefonnummern", "Sonderfunktionen: Telefonnummern bereinigen",
         "reads and writes every customer's numbers in one transaction",
         [] { BereinigeAlleTelefonnummern({}); }, "Zavevoz_Kunden.mdb|kunden|kundennummer|10001"},
        {"SpeichereGlobaleDaten",
         "Grundeinstellungen: Ok; Listenschrift; Email-Vorlagen; Artikelimport-Vorlagen; the first start",
         "Grundeinstellungen merge by key (GrundeinstellungenAbgleich.*)",
         [] {
             LadeGlobaleDaten();
             zustand().StandardKopftext = "Neuer Kopftext";
             SpeichereGlobaleDaten();
         }},
        {"ZieheBelegnummer", "none of the windows (numbering of its own folder)",
         "raises the counter as stored (NummernkreiseTest.*)",
         [] { ZieheBelegnummer(zustand().Datenpfad, "Rechnung"); }},
        {"SpeichereBestellungen", "none of the windows (data-store service)", "appends journal rows",
         [] {
             zustand().GeladeneBestellungen.leeren();
             zustand().GeladeneBestellungen[1].bestellnummer = "BE-2";
             zustand().GeladeneBestellungen[1].menge = 1;
             SpeichereBestellungen();
         }},
        {"SchreibeEmailLog", "Druckdialog: Email senden", "appends a row",
         [] {
             EmailLogSatz s;
             s.email = "office@huber.example";
             SchreibeEmailLog(s);
         }},
        {"ImportiereKunden", "Kundenimport: Importieren",
         "replaces or adds the imported customers in one commit",
         [] {
             const QString pfad = zustand().Datenpfad + "kunden.csv";
             QFile f(pfad);
             if (f.open(QIODevice::WriteOnly)) f.write("Nr;Firma\r\nK-5;Neu GmbH\r\n");
             f.close();
             std::array<qint16, 21> z{};
             z[1] = 1;
             z[2] = 2;
             ImportiereKunden(pfad, z, false);
         }},
        {"ImportiereLexwareKunden", "Kundenimport: Lexware-Kunden",
         "Kundenimport.* (a full disk keeps the table)", nullptr},
        {"ImportiereLexwareAuftraege", "Kundenimport: Lexware-Aufträge (verborgen)",
         "Kundenimport.*; every customer's turnover in the same commit "
         "(LexwareUmsatz.ImportDerBelegeSetztDieUmsaetze)",
         nullptr},
        {"ImportiereFremdartikel", "Artikelimport: Vorlage ausführen",
         "Artikelimport.* (the articles and the template's count in one commit)", nullptr},
        {"ImportiereLexwareArtikel", "Artikelimport: Lexware-Artikel", "Artikelimport.*", nullptr},
        {"LoescheFremdartikel", "Artikelimport: Vorlage löschen", "Artikelimport.*", nullptr},
        {"LoescheAlleFremdartikel", "Artikelimport: alle Fremdartikel löschen", "Artikelimport.*", nullptr},
        {"BenenneVorlagenartikelUm", "Artikelimport: Lieferant der Vorlage ändern", "Artikelimport.*",
         nullptr},
        {"VerknuepfeAuftrag", "Editor: Speichern mit Krematoriumsauftrag",
         "Krematoriumstest.* (relinks only while the link is still the one asked about)", nullptr},
        {"KomprimiereDatenbank", "Einstellungen: Datenbank optimieren und reparieren",
         "KomprimierungTest.EinArbeitsplatzDerWaehrenddessenLiestUndSchreibtFindetDieDateiGanz (in place)",
         [] { KomprimiereDatenbank(Datenbankpfad(Dateien::Artikel), QString()); }},
        {"KopiereDatenbank", "Datei: Kopie der Belegdatei ohne Kennwort; the start's password step",
         "a new file (or a keyed copy put in place whole)",
         [] {
             datenbank::KopiereDatenbank(Datenbankpfad(Dateien::Zavevoz),
                                         Datenbankschluessel(Dateien::Zavevoz),
                                         zustand().Datenpfad + "Kopie.mdb", QString());
         }},
        {"ExportiereOnlineshopDatenbank", "Webshop: Datenbank hochladen",
         "the export file for the shop, built anew and put in place whole (WebshopDatenbank.*)",
         [] {
             LadeArtikel(Artikelfilter(), 0);
             ExportiereOnlineshopDatenbank();
         }},
        {"ErstelleDatenbank",
         "the first use of a file (a new article file with the groups held in memory, a new "
         "global settings file with its default content)",
         "a new file built whole under a name of the process's own and put in place only when complete, "
         "never over one another workstation made meanwhile (Datenordner.*, ErsteNutzung.*)",
         nullptr},
        {"LoescheDatenbestand", "Grundeinstellungen: START INITIALISIERUNG, TOTALRESET (Command7, Command8)",
         "every record of the files deleted in place in one action under their write lock; a file another "
         "workstation holds keeps them all (DatenresetNebenan.*)",
         [] { LoescheDatenbestand(Datenreset::Komplett); }},
        {"ErgaenzeIndexe", "the first opening of a file in the process", "indexes only, no record", nullptr},
        {"ErgaenzeSpalten", "the first opening of a file made before a column",
         "columns with their default only, no record (AlteBelegdatei.*)", nullptr},
        {"GleicheBelegbetraegeAn", "the first opening of the documents file in the process",
         "BelegeTest.* (totals in fractions of a cent take their positions' amounts)", nullptr},
    };
    return wege;
}

}  // namespace schreibwege

using namespace schreibwege;

// Every commit of the walk comes from an action the table names.
TEST_F(Rundgang, JederSchreibwegIstGenannt) {
    std::set<QString> genannt;
    for (const Schreibweg& w : Schreibwege()) genannt.insert(QString::fromLatin1(w.vorgang));
    std::map<QString, int> getroffen;
    QStringList fehler;
    QString schritt = QStringLiteral("Start");
    datenbank::setzeSchreibbeobachter([&](const datenbank::Schreibvorgang& s) {
        ++getroffen[s.vorgang];
        if (s.vorgang.isEmpty())
            fehler << QStringLiteral("%1: ein Schreiben ohne Aktion in %2 (%3)")
                          .arg(schritt, s.pfad, s.anweisung);
        else if (!genannt.count(s.vorgang))
            fehler << QStringLiteral("%1: die Aktion %2 fehlt in der Tabelle der Schreibwege")
                          .arg(schritt, s.vorgang);
    });
    nachSchritt = [&](const QString& name) { schritt = name; };
    geheRundgang(Verlust::Keiner);
    datenbank::setzeSchreibbeobachter({});
    QStringList namen;
    for (const auto& [name, anzahl] : getroffen) namen << QStringLiteral("%1 ×%2").arg(name).arg(anzahl);
    std::cout << "Schreibwege des Rundgangs: " << namen.join(u", ").toStdString() << std::endl;
    EXPECT_GT(getroffen.size(), 3u) << "the walk writes";
    EXPECT_TRUE(fehler.isEmpty()) << fehler.join(u'\n').toStdString();
}

namespace {

// The data a sweep's action runs on: the global settings, two customers, articles (one foreign), two invoices
// (RE-1 open with an unbooked position, RE-2 paid), the journal, a receipt with its cash-book entry, the
// goods-receipt journal and the mail log.
class Schreibwegfall : public ZavevozTest, public ::testing::WithParamInterface<std::size_t> {
  protected:
    void SetUp() override {
        ZavevozTest::SetUp();
        LadeGlobaleDaten();
        testdaten::fuelleWarengruppen({{"WZ", "Werkzeug"}});
        ErstelleArtikelDatenbank();
        KundeSatz k;
        k.kundennummer = Kunde;
        k.firma = "Huber Haustechnik GmbH";
        k.telefon = "0316 / 12 34-5";
        KundeSatz l;
        l.kundennummer = "10002";
        l.firma = "Berger";
        testdaten::speichereKunden({k, l});
        std::vector<ArtikelSatz> artikel;
        for (const char* n : {"A-100", "A-200", "F-1"}) {
            ArtikelSatz a;
            a.artikelnummer = n;
            a.bezeichnung = n;
            a.warengruppe = "WZ";
            a.vk = 20;
            a.lagerartikel = 1;
            a.bestand = 12;
            a.infowert2 = QLatin1String(n) == "F-1" ? 1 : 0;
            if (QLatin1String(n) == "A-200") {
                // A set of one hammer.
                StuecklistenpositionSatz p;
                p.artikelnummer = "A-100";
                p.bezeichnung = "A-100";
                p.menge = 1;
                a.stueckliste = stueckliste::Text({p});
            }
            artikel.push_back(a);
        }
        testdaten::speichereArtikel(artikel);
        ZavevozSatz offen;
        offen.auftragsnummer = "RE-1";
        offen.art = Rechnung;
        offen.kundennummer = Kunde;
        offen.nettobetrag = 40;
        offen.bruttobetrag = 48;
        ZavevozSatz bezahlt = offen;
        bezahlt.auftragsnummer = "RE-2";
        bezahlt.abschlag = 48;
        bezahlt.aktiv = 0;
        PositionSatz p;
        p.auftragsnummer = "RE-1";
        p.dbPosition = 1;
        p.artikelnummer = "A-100";
        p.menge = 2;
        p.preis = 20;
        p.steuer = 20;
        testdaten::speichereBelege({offen, bezahlt}, {p});
        ErstelleLagerbewegungenDatenbank();
        ErstelleBestellungDatenbank();
        ErstelleEmailLogDatenbank();
        NeuerBarbeleg("RE-2", "Barzahlung", 48, QString());
        NeueKassenbuchBuchung("RE-2", 48, 0, "BarbelegNr.: 1", QString(), "Anna");
        SchreibeEinstellung(AnwendungZavevoz, AbschnittDeduziz, "KassenbuchAktiv", "1");
        zustand().WannLagerBuchung = BeiRechnung;
    }
    void TearDown() override {
        datenbank::setzeAnweisungsstoerung({});
        ZavevozTest::TearDown();
    }
    // Every database file of the data folder as the stock shell dumps it.
    QString abbild() const {
        QStringList teile;
        for (const QString& name : QDir(datenordner()).entryList({"*.mdb"}, QDir::Files, QDir::Name)) {
            const Schalenergebnis r = FuehreSqlcipherAus(datei(name), Datenbankschluessel(name), ".dump");
            teile << name + u'\n' + (r.ok() ? r.ausgabe : QStringLiteral("nicht lesbar: ") + r.fehler);
        }
        return teile.join(u'\n');
    }
};

std::vector<std::size_t> laufbareWege() {
    std::vector<std::size_t> r;
    for (std::size_t i = 0; i < Schreibwege().size(); ++i)
        if (Schreibwege()[i].lauf) r.push_back(i);
    return r;
}

}  // namespace

// A fault before each statement of the action in turn (and before its commit): every file is as before. The
// action run without a fault writes, under its own name.
TEST_P(Schreibwegfall, FehlerZwischenDenAnweisungenLaesstAllesWieVorher) {
    const Schreibweg& weg = Schreibwege()[GetParam()];
    const QString name = QString::fromLatin1(weg.vorgang);
    const QString vorher = abbild();
    const Programmzustand gesichert = zustand();
    // A failure is told by the road that calls the action; here every message is only noted.
    auto notiert = std::make_unique<Wegdialoge>();
    std::unique_ptr<dialoge::Dialoge> skript = dialoge::setzeDialoge(std::move(notiert));
    const auto zurueck = qScopeGuard([&] { dialoge::setzeDialoge(std::move(skript)); });
    int anweisungen = 0;
    for (int stelle = 1; stelle < 500; ++stelle) {
        int gezaehlt = 0;
        bool gestoert = false;
        datenbank::setzeAnweisungsstoerung([&](const QString& pfad, const QString& vorgang, int) {
            if (vorgang != name || ++gezaehlt != stelle) return;
            gestoert = true;
            throw datenbank::Fehler(datenbank::Fehlerart::Voll, pfad,
                                    QStringLiteral("Der Datenträger ist voll."));
        });
        zustand() = gesichert;
        try {
            weg.lauf();
        } catch (const std::exception&) {
            // the failure the fault made
        }
        datenbank::setzeAnweisungsstoerung({});
        if (!gestoert) {
            anweisungen = gezaehlt;
            break;
        }
        const QString nachher = abbild();
        EXPECT_EQ(nachher, vorher) << "fault before statement " << stelle;
        if (nachher != vorher) break;
    }
    EXPECT_GT(anweisungen, 0) << "the action writes under its own name";
}

// Another workstation deletes the action's record at the start of the action (before its first read): the
// action tells it or changes nothing, and never stores the record again.
class GeloeschterSatzfall : public Schreibwegfall {
  protected:
    void TearDown() override {
        setzeAktionsbeginn({});
        Schreibwegfall::TearDown();
    }
};

TEST_P(GeloeschterSatzfall, WirdNichtStillNeuAngelegt) {
    const Schreibweg& weg = Schreibwege()[GetParam()];
    const QStringList satz = QString::fromLatin1(weg.datensatz).split(u'|');
    ASSERT_EQ(satz.size(), 4);
    const QString zaehle =
        QStringLiteral("SELECT count(*) FROM %1 WHERE %2 = '%3';").arg(satz[1], satz[2], satz[3]);
    auto anzahl = [&] {
        const Schalenergebnis r = FuehreSqlcipherAus(datei(satz[0]), Datenbankschluessel(satz[0]), zaehle);
        EXPECT_TRUE(r.ok()) << r.fehler.toStdString();
        return r.ausgabe.trimmed();
    };
    ASSERT_EQ(anzahl(), "1");
    auto notiert = std::make_unique<Wegdialoge>();
    std::unique_ptr<dialoge::Dialoge> skript = dialoge::setzeDialoge(std::move(notiert));
    const auto zurueck = qScopeGuard([&] { dialoge::setzeDialoge(std::move(skript)); });
    bool geloescht = false;
    setzeAktionsbeginn([&](const QString& name) {
        if (name != QLatin1String(weg.vorgang) || geloescht) return;
        datenbank::Verbindung v(datei(satz[0]), Datenbankschluessel(satz[0]));
        v.fuehreAus(QStringLiteral("DELETE FROM %1 WHERE %2 = ?").arg(satz[1], satz[2]), {satz[3]});
        geloescht = true;
    });
    try {
        weg.lauf();
    } catch (const std::exception&) {
        // told by the road that calls the action
    }
    setzeAktionsbeginn({});
    EXPECT_TRUE(geloescht) << "the action started";
    EXPECT_EQ(anzahl(), "0") << "stored again";
}

std::vector<std::size_t> wegeMitSatz() {
    std::vector<std::size_t> r;
    for (std::size_t i = 0; i < Schreibwege().size(); ++i)
        if (Schreibwege()[i].lauf && Schreibwege()[i].datensatz) r.push_back(i);
    return r;
}

INSTANTIATE_TEST_SUITE_P(Schreibwege, GeloeschterSatzfall, ::testing::ValuesIn(wegeMitSatz()),
                         [](const ::testing::TestParamInfo<std::size_t>& info) {
                             return std::string(Schreibwege()[info.param].vorgang);
                         });

INSTANTIATE_TEST_SUITE_P(Schreibwege, Schreibwegfall, ::testing::ValuesIn(laufbareWege()),
                         [](const ::testing::TestParamInfo<std::size_t>& info) {
                             return std::string(Schreibwege()[info.param].vorgang);
                         });

// --- One user action, one transaction ---

namespace einetransaktion {

// Actions that make or complete a file (no records of a user's action).
bool istDateiarbeit(const QString& vorgang) {
    static const QStringList namen = {"ErstelleDatenbank", "ErgaenzeIndexe", "ErgaenzeSpalten",
                                      "GleicheBelegbetraegeAn", "KopiereDatenbank"};
    return namen.contains(vorgang);
}

// A user action (a menu entry or button of the walk, or a button inside a window) that commits more than once
// on dependent records: why, and the tests that run a fault, a real kill of a second process and another
// workstation's change between its commits (and read the commits in that order).
struct Mehrfachweg {
    const char* schritt;    // the walk's step, or the window's button
    bool imRundgang;        // the walk takes it (its commits are checked there)
    const char* vorgaenge;  // its commits in order, comma-separated
    const char* warum;
};

const std::vector<Mehrfachweg>& Mehrfachwege() {
    static const std::vector<Mehrfachweg> wege = {
        {"Editor: Barzahlung, EC-Karte, Kreditkarte mit Belegpflicht (frm_Barbeleg, dann Speichern)", false,
         "SpeichereBarbeleg,SpeichereFiskalAntwort,JetztZavevozSpeichern",
         "The receipt is stored whole with its payment, the archive mark and the final stock booking before "
         "it "
         "is registered (no lock of the data files is held over the fiscal service's wait); the service's "
         "reply "
         "overwrites only that receipt's mark of a failed device; the save then stores the window's other "
         "changes, merged with what is stored. A fault, a full disk or another workstation's change at the "
         "save "
         "leaves the invoice paid, archived and booked, and the message says so; a kill while the signature "
         "is "
         "pending leaves it so with the receipt marked failed: "
         "BarzahlungAktion.VeralteterSpeichervorgangLaesst"
         "NichtsUngebucht, BarzahlungAktion.FehlgeschlagenesSpeichernSagtWasGespeichertIst, BarzahlungAktion."
         "AbgebrochenWaehrendDerSignaturBleibtNichtsUngebucht, "
         "EineAktion.AbgebrochenerBelegGiltAlsAusgefallen"},
        {"Hauptfenster: Barbeleg erstellen mit Fiskaldienst (auftragmenue(12), Command34)", false,
         "SpeichereBarbeleg,SpeichereFiskalAntwort",
         "The receipt, payment, archive mark and final booking in one commit before the registration; the "
         "reply "
         "after it, on that receipt only: EineAktion.AbgebrochenerBelegGiltAlsAusgefallen (a kill while the "
         "signature is pending), EineAktion.ZweiterProzessZahltZuerst (a second process pays first), "
         "Schreibwegfall (a fault before each statement of each)"},
    };
    return wege;
}

// Writes of the walk outside the data store's actions: what they write, and the tests that keep them.
struct Aussenweg {
    const char* schritt;
    const char* muster;  // the file written or removed (a wildcard of its name)
    const char* nachweis;
};

const std::vector<Aussenweg>& Aussenwege() {
    static const std::vector<Aussenweg> wege = {
        // The backup: an archive in the chosen folder, the data files in it copied as one state of all of
        // them
        // inside one read transaction (SQLite's backup), never the raw bytes of a file in use.
        {"datei(4)", "* Deduziz Sicherung *.zip",
         "Datensicherungstest.EinVerkaufWaehrendDerSicherungIstGanzOderGarNichtImArchiv, "
         "Datensicherungstest.ArchivMitAllenDateienUndEinstellungen"},
        // A copy of the documents file without its password, in a folder the user chose (KopiereDatenbank:
        // one read transaction of the documents file).
        {"datei(2)", "Zavevoz_Zavevoz.mdb", "Rundgang.JederEintragUndJederKnopfTutSeineArbeit"},
        // Not in the walk: the data reset removes a data file only when it is no database (damaged: nobody
        // works on it; the records of the others are deleted in place by LoescheDatenbestand), and the shop
        // upload writes "onlineshop.mdb" anew under a temporary name and puts it in place whole.
        {"Grundeinstellungen: Daten zurücksetzen", "*.mdb",
         "Grundeinstellungsregeln.DatenresetNenntJedeDateiDieBleibt (startup)"},
        {"Webshop: Datenbank hochladen", "onlineshop.mdb", "WebshopDatenbank.*"},
    };
    return wege;
}

// The data files of the data folder by their identity on disk (a file removed or put in place of another has
// another), and the archives and database files written anywhere below the test's folders.
std::map<QString, quint64> Dateiidentitaeten(const QStringList& ordner) {
    std::map<QString, quint64> r;
    for (const QString& o : ordner) {
        QDirIterator i(o, {"*.mdb", "*.zip", "*.MDB", "*.ZIP"}, QDir::Files, QDirIterator::Subdirectories);
        while (i.hasNext()) {
            const QString pfad = i.next();
            struct stat s {};
            if (::stat(QFile::encodeName(pfad).constData(), &s) == 0)
                r[pfad] = (quint64(s.st_ino) << 1) ^ quint64(s.st_size == 0 ? 0 : 1);
        }
    }
    return r;
}

}  // namespace einetransaktion

// Every user action of the walk (menu entry, button, with what it does in the windows it opens) commits its
// records once, or the table names why not; another workstation commits at the start of each action, before
// the action's first read, and no step undoes that work; data files removed or replaced and archives written
// outside the data store's actions are in the table of such writes.
TEST_F(Rundgang, JedeBenutzeraktionIstEineTransaktion) {
    using namespace einetransaktion;
    // The records of the other workstation: an article, a supplier and an offer of its own, each with a
    // counter (stock, turnover, proceeds) it raises at the start of every action of the walk.
    {
        ArtikelSatz a;
        a.artikelnummer = "WS-2";
        a.bezeichnung = "Arbeitsplatz 2";
        a.lagerartikel = 1;
        speichereArtikel({a});
        KundeSatz k;
        k.kundennummer = "WS-2";
        k.firma = "Arbeitsplatz 2";
        k.istlieferant = 1;
        speichereKunden({k});
        ZavevozSatz b;
        b.auftragsnummer = "WS-2";
        b.art = Angebot;
        b.kundennummer = "WS-2";
        speichereBelege({b}, {});
    }
    struct Zaehler {
        QString datei, sql, lies;
        int gesetzt = 0;
    };
    std::vector<Zaehler> zaehler = {
        {Dateien::Artikel, "UPDATE artikel SET bestand = bestand + 1 WHERE artikelnummer = 'WS-2'",
         "SELECT bestand FROM artikel WHERE artikelnummer = 'WS-2'"},
        {Dateien::Kunden, "UPDATE kunden SET gesamtumsatz = gesamtumsatz + 1 WHERE kundennummer = 'WS-2'",
         "SELECT gesamtumsatz FROM kunden WHERE kundennummer = 'WS-2'"},
        {Dateien::Zavevoz, "UPDATE zavevoz SET erloes = erloes + 1 WHERE auftragsnummer = 'WS-2'",
         "SELECT erloes FROM zavevoz WHERE auftragsnummer = 'WS-2'"},
    };
    bool imHaken = false;
    QStringList hakenfehler;
    setzeAktionsbeginn([&](const QString& name) {
        imHaken = true;
        for (Zaehler& c : zaehler) {
            try {
                datenbank::Verbindung v(datei(c.datei), Datenbankschluessel(c.datei));
                datenbank::Transaktion t(v);
                v.fuehreAus(c.sql);
                if (v.geaenderteZeilen() == 1) {
                    t.bestaetige();
                    ++c.gesetzt;
                }
            } catch (const datenbank::Fehler& f) {
                hakenfehler << name + QStringLiteral(": ") + f.meldung();
            }
        }
        imHaken = false;
    });
    const auto ohneHaken = qScopeGuard([] {
        setzeAktionsbeginn({});
        datenbank::setzeSchreibbeobachter({});
    });

    QStringList commits;
    datenbank::setzeSchreibbeobachter([&](const datenbank::Schreibvorgang& s) {
        if (!imHaken && !istDateiarbeit(s.vorgang)) commits << s.vorgang;
    });
    std::map<QString, quint64> dateien = Dateiidentitaeten({datenordner(), ablage()});
    QStringList fehler;
    std::set<QString> mehrfachGesehen;
    nachSchritt = [&](const QString& schritt) {
        // The step's commits.
        if (commits.size() > 1) {
            mehrfachGesehen.insert(schritt);
            const QString folge = commits.join(u',');
            const auto w =
                std::find_if(Mehrfachwege().begin(), Mehrfachwege().end(), [&](const Mehrfachweg& m) {
                    return m.imRundgang && schritt == QString::fromUtf8(m.schritt) &&
                           folge == QLatin1String(m.vorgaenge);
                });
            if (w == Mehrfachwege().end())
                fehler << QStringLiteral("%1: %2 Commits (%3), die Tabelle nennt keinen Grund")
                              .arg(schritt)
                              .arg(commits.size())
                              .arg(folge);
        }
        commits.clear();
        // The other workstation's work is still there.
        for (Zaehler& c : zaehler) {
            if (!IstDatenbankVorhanden(c.datei)) continue;
            datenbank::Verbindung v(datei(c.datei), Datenbankschluessel(c.datei));
            const std::optional<datenbank::Wert> w = v.einzelwert(c.lies);
            const double stand = !w                                   ? -1
                                 : std::holds_alternative<double>(*w) ? std::get<double>(*w)
                                 : std::holds_alternative<qint64>(*w) ? double(std::get<qint64>(*w))
                                                                      : -1;
            if (stand != c.gesetzt)
                fehler << QStringLiteral(
                              "%1: die Arbeit des anderen Arbeitsplatzes in %2 ist verloren (%3 statt %4)")
                              .arg(schritt, c.datei)
                              .arg(stand)
                              .arg(c.gesetzt);
            c.gesetzt = int(stand);
        }
        // Data files removed or replaced, archives and database files written.
        const std::map<QString, quint64> jetzt = Dateiidentitaeten({datenordner(), ablage()});
        for (const auto& [pfad, id] : jetzt) {
            const auto vorher = dateien.find(pfad);
            if (vorher != dateien.end() && vorher->second == id) continue;
            // A data file made on its first use is the data store's own.
            if (vorher == dateien.end() && pfad.startsWith(datenordner()) &&
                !pfad.mid(datenordner().size()).contains(u'/') && pfad.endsWith(QLatin1String(".mdb")))
                continue;
            const QString name = QFileInfo(pfad).fileName();
            const bool genannt =
                std::any_of(Aussenwege().begin(), Aussenwege().end(), [&](const Aussenweg& a) {
                    return schritt == QString::fromUtf8(a.schritt) &&
                           QRegularExpression(
                               QRegularExpression::wildcardToRegularExpression(QLatin1String(a.muster)))
                               .match(name)
                               .hasMatch();
                });
            if (!genannt) fehler << QStringLiteral("%1: %2 geschrieben").arg(schritt, pfad);
        }
        for (const auto& [pfad, id] : dateien)
            if (!jetzt.count(pfad)) fehler << QStringLiteral("%1: %2 entfernt").arg(schritt, pfad);
        dateien = jetzt;
    };
    geheRundgang(Verlust::Keiner);
    nachSchritt = nullptr;
    EXPECT_TRUE(fehler.isEmpty()) << fehler.join(u'\n').toStdString();
    for (const Mehrfachweg& m : Mehrfachwege()) {
        if (m.imRundgang) {
            EXPECT_TRUE(mehrfachGesehen.count(QString::fromUtf8(m.schritt)))
                << m.schritt << ": not met in the walk";
        }
    }
    EXPECT_TRUE(hakenfehler.isEmpty()) << hakenfehler.join(u'\n').toStdString();
}

// --- Buttons that book or store at once ---

namespace sofortknoepfe {

// A button of an editing window that books or stores at once, without the window's save: what it works on.
struct Sofortknopf {
    const char* fenster;
    const char* knopf;
    const char* wirkt;     // what it books or stores
    const char* nachweis;  // the tests of its cases; the walk presses the ones of the article editor
};

const std::vector<Sofortknopf>& Sofortknoepfe() {
    static const std::vector<Sofortknopf> t = {
        {"Zavevoz_Artikelform", "Command5", "assembles the stored set (BucheGespeichertesSet)",
         "Rundgang.SofortknoepfeBuchenNurDenGespeichertenSatz*, "
         "Stuecklistenaktion.GebuchtWirdNurDasGespeicherteSet"},
        {"Zavevoz_Artikelform", "Command7", "dismantles the stored set (BucheGespeichertesSet)",
         "Rundgang.SofortknoepfeBuchenNurDenGespeichertenSatz*, "
         "Stuecklistenaktion.GebuchtWirdNurDasGespeicherteSet"},
        {"Zavevoz_Zavevozform", "Check2 (Strg + Rechtsklick)",
         "sets the stored document open (SetzeZavevozAktiv, one column of its row) and closes without saving",
         "Zahlungstest.Check2StrgRechtsklickStelltDenBelegOffen"},
        {"Zavevoz_Zavevozform", "Command29, Command31, Command32 with receipts obliged",
         "the cash receipt on the stored document (its stored amounts decide; a changed gross amount is "
         "refused)",
         "BarzahlungAktion.*, Zahlungstest.BelegpflichtVerweigertWasKeineBelegeDeckt"},
    };
    return t;
}

// Types into every box of the window that takes typing, page by page, as a user does (select all, a key).
void TippeInJedesFeld(QWidget* fenster) {
    auto tippe = [fenster] {
        for (QLineEdit* t : fenster->findChildren<QLineEdit*>()) {
            if (t->window() != fenster || !t->isVisible() || !t->isEnabled() || t->isReadOnly()) continue;
            if (qobject_cast<QComboBox*>(t->parentWidget()) ||
                qobject_cast<QAbstractSpinBox*>(t->parentWidget()))
                continue;
            t->setFocus(Qt::OtherFocusReason);
            t->selectAll();
            QKeyEvent druck(QEvent::KeyPress, Qt::Key_7, Qt::NoModifier, QStringLiteral("7"));
            QApplication::sendEvent(t, &druck);
            QKeyEvent los(QEvent::KeyRelease, Qt::Key_7, Qt::NoModifier, QStringLiteral("7"));
            QApplication::sendEvent(t, &los);
            QCoreApplication::processEvents();
            if (!fenster->isVisible()) return;
        }
    };
    tippe();
    for (QTabWidget* reiter : fenster->findChildren<QTabWidget*>()) {
        if (reiter->window() != fenster) continue;
        for (int i = 0; i < reiter->count() && fenster->isVisible(); ++i) {
            reiter->setCurrentIndex(i);
            QCoreApplication::processEvents();
            tippe();
        }
    }
}

}  // namespace sofortknoepfe

// A-100 is a set of A-200 × 1. The walk opens it in the article editor; every box is typed over (the number
// unlocked and typed over too, or left), "1x montieren" and "1x zerlegen" are pressed, then the window is
// cancelled: with the number typed over nothing is booked; with it left, the stored set is booked, under its
// stored number and name, and only the two articles' stock and the journal's rows changed.
class Sofortknopfrundgang : public Rundgang, public ::testing::WithParamInterface<bool> {};

TEST_P(Sofortknopfrundgang, SofortknoepfeBuchenNurDenGespeichertenSatz) {
    using namespace sofortknoepfe;
    const bool nummerGetippt = GetParam();
    {
        StuecklistenpositionSatz p;
        p.artikelnummer = "A-200";
        p.bezeichnung = "Zange 180 mm";
        p.menge = 1;
        datenbank::Verbindung v = OeffneDatenbank(Dateien::Artikel);
        v.fuehreAus(u"UPDATE artikel SET stueckliste = ? WHERE artikelnummer = 'A-100'",
                    {stueckliste::Text({p})});
    }
    auto schale = [this](const QString& d, const char* sql) {
        const Schalenergebnis r =
            FuehreSqlcipherAus(datei(d), Datenbankschluessel(d), QString::fromUtf8(sql));
        return r.ok() ? r.ausgabe.trimmed() : QStringLiteral("Fehler: ") + r.fehler;
    };
    const char* artikelzeilen =
        "SELECT * FROM artikel WHERE artikelnummer IN ('A-100', 'A-200') ORDER BY rowid;";
    const char* journalzeilen =
        "SELECT Art, Artikelnummer, Artikelbezeichnung, printf('%g', Menge) FROM Buchungen;";
    QString artikelVorher, journalVorher;
    bool gedrueckt = false;
    besucher = [&](QWidget* w, const QString& schritt) {
        if (schritt != u"artikelmenu(1)" || fensterName(w) != u"Zavevoz_Artikelform" || gedrueckt) return;
        gedrueckt = true;
        artikelVorher = schale(Dateien::Artikel, artikelzeilen);
        journalVorher = schale(Dateien::Lagerbewegungen, journalzeilen);
        auto knopf = [w](const char* name) {
            return w->findChild<QAbstractButton*>(QString::fromLatin1(name));
        };
        if (nummerGetippt) {
            weg().regel(QStringLiteral("wirklich zum Ändern freigeben"), dialoge::Antwort::Ja);
            knopf("Command24")->click();
        }
        TippeInJedesFeld(w);
        if (!nummerGetippt) {
            // The number as stored; everything else typed over.
            w->findChild<QLineEdit*>(QStringLiteral("Text2"))->setText(QStringLiteral("A-100"));
        }
        for (const Sofortknopf& k : Sofortknoepfe()) {
            if (QLatin1String(k.fenster) != u"Zavevoz_Artikelform") continue;
            weg().regel(QStringLiteral("Stücklistenartikel kombinieren"), dialoge::Antwort::Ja);
            weg().regel(QStringLiteral("in die Einzelteile rückbuchen"), dialoge::Antwort::Ja);
            knopf(k.knopf)->click();
            QCoreApplication::processEvents();
        }
        weg().vergissRegeln();
        knopf("Command3")->click();
    };
    // What the step left, read once its windows have gone.
    QString artikelNachher, journalNachher;
    nachSchritt = [&](const QString& schritt) {
        if (schritt != u"artikelmenu(1)" || !artikelNachher.isEmpty()) return;
        artikelNachher = schale(Dateien::Artikel, artikelzeilen);
        journalNachher = schale(Dateien::Lagerbewegungen, journalzeilen);
    };
    geheRundgang(Verlust::Keiner);
    besucher = nullptr;
    nachSchritt = nullptr;
    ASSERT_TRUE(gedrueckt) << "the walk opened the article editor";
    if (nummerGetippt) {
        EXPECT_EQ(artikelNachher, artikelVorher) << "nothing booked while the number box differs";
        EXPECT_EQ(journalNachher, journalVorher);
        return;
    }
    // Assembled and dismantled again: the rows as stored (the typed boxes were cancelled), two movements each
    // under the stored numbers and names.
    EXPECT_EQ(artikelNachher, artikelVorher);
    const QString neu = journalNachher.mid(journalVorher.size()).trimmed();
    EXPECT_EQ(neu.toStdString(),
              "Stückliste montieren|A-200|Zange 180 mm|-1\n"
              "Stückliste montieren|A-100|Hammer 500 g|1\n"
              "Stückliste zerlegen|A-200|Zange 180 mm|1\n"
              "Stückliste zerlegen|A-100|Hammer 500 g|-1");
}

INSTANTIATE_TEST_SUITE_P(Rundgang, Sofortknopfrundgang, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& info) {
                             return std::string(info.param ? "NummerGetippt" : "NummerGespeichert");
                         });
