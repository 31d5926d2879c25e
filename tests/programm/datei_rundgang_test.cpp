// Sweep over every file the program writes for others or reads from others, and every list that shows fewer
// rows than match (core/dateiwege.h). The table below names each, with the tests that prove it; the sweep
// fails on an export, an import or a list limit it does not name, and on a named one the program no longer
// has. For each export with an import it runs a round trip of nasty values (";", quotes, line breaks, blanks
// at both ends, an empty last field, umlauts, "ß", "€", characters Windows-1252 cannot hold, 255-character
// texts, three and four decimals, negative amounts and 1.234.567,89), read back by Python's csv module and by
// the import: every field comes back as it was, or the user was told which. Each import reads foreign files
// (a UTF-8 byte-order mark, UTF-8 without it, Windows-1252, CR LF, doubled quotes, an unclosed quote, fewer
// and more columns). Line ends of every kind: Zeilenenden.* (tests/exchange); texts of any length in print:
// LangeTexte.* (tests/output).
#include <QJsonArray>
#include <QJsonDocument>
#include <QProcess>

#include <map>
#include <set>

#include "core/csvdatei.h"
#include "core/dateiwege.h"
#include "core/zahlen.h"
#include "exchange/artikelaustausch.h"
#include "exchange/austauschtest.h"
#include "exchange/kundenaustausch.h"
#include "mainwindow/listenexport.h"
#include "rundgang.h"
#include "support/pythoncsv.h"

namespace dateirundgang {

struct Zeile {
    const char* name;
    // The tests that prove it: round trip, independent reader, foreign files, what the user is told.
    const char* beweis;
};

const Zeile Dateiwegtabelle[] = {
    {"Listenexport",
     "Dateirundgang.ListenexportLiestPythonGleich; ListenexportTest.*; ListenexportTest."
     "ZeichenOhneWindows1252WerdenGenannt (document, customer, article, stock and receipt lists); "
     "GanzeDateien.* (Listenexport; Kundenansicht under a file-size limit)"},
    {"BMD-Export",
     "Bmd.ZeichenOhneWindows1252StehenImHinweis (separators and characters replaced and told); "
     "Bmd.AnfuehrungszeichenAmAnfangVerschiebtKeinFeld (Python's csv); GanzeDateien.*"},
    {"Kundenexport",
     "Dateirundgang.KundenHinUndZurueck (guard and its removal); "
     "Dateifaelle.KundenexportZitiertUndVerdoppelt; "
     "Kundenimport.EigenerExportKommtGleichZurueck; GanzeDateien.*"},
    {"Artikelexport",
     "Dateirundgang.ArtikelHinUndZurueck; Dateifaelle.ArtikelexportMitGespeicherterGenauigkeit; "
     "GanzeDateien.*"},
    {"Finanzexport",
     "Finanzexport.*; Finanzexport.KeinFeldVerrutschtWomitEinTextAuchBeginnt (Python's csv); GanzeDateien.*"},
    {"Kundenimport",
     "Dateirundgang.FremdeDateien; Dateirundgang.KeineTextdateiLoeschtNichts; "
     "Dateifaelle.UngeschlossenesAnfuehrungszeichenVerschlucktKeineSaetze; "
     "Dateifaelle.Utf8MitByteOrderMarkWirdAlsUtf8Gelesen; Zeilenenden.KundenMitZuordnung; "
     "Kundenimport.ArbeitsmappeUndUnicodeTextImFenster"},
    {"Lexware-Kundenimport",
     "Dateirundgang.FremdeDateien; Dateirundgang.KeineTextdateiLoeschtNichts; Zeilenenden.LexwareKunden"},
    {"Lexware-Auftragsimport",
     "Dateirundgang.FremdeDateien; Dateirundgang.KeineTextdateiLoeschtNichts; Zeilenenden.LexwareBelege"},
    {"Vorlagenimport",
     "Dateirundgang.ArtikelHinUndZurueck; Dateirundgang.FremdeDateien; "
     "Dateirundgang.KeineTextdateiLoeschtNichts; "
     "Zeilenenden.VorlagenlaufUndLexwareArtikel"},
    {"Lexware-Artikelimport",
     "Dateirundgang.FremdeDateien; Dateirundgang.KeineTextdateiLoeschtNichts; "
     "Zeilenenden.VorlagenlaufUndLexwareArtikel"},
    {"Zeilenumbruchreparatur", "Importkern.*; GanzeDateien.*"},
    {"DEP-Export",
     "Datenerfassungsprotokoll.AntwortWirdByteFuerByteGeschrieben (Python's json reader); "
     "Datenerfassungsprotokoll.GrosseAntwortWirdGanzGeschrieben; "
     "Konfiguration.DatenerfassungsprotokollWirdAlsDEPtxtGeschrieben "
     "(the question before DEP.txt is replaced); GanzeDateien.*"},
    {"Newsletter-Entwurf",
     "Newsletterentwurf.OrdnerUndDateiGehoerenNurDemBenutzer; PrivateDateien.*; GanzeDateien.*"},
    {"Mailentwurf",
     "Mailentwurf.NurFuerDenBenutzer; Mailversand.MailprogrammBekommtEinenEntwurf; GanzeDateien.*"},
    {"Einstellungsexport",
     "EinstellungsexportTest.ImportAufEinemAnderenRechnerBringtDieEinstellungenZurueck; GanzeDateien.*"},
    {"Einstellungsimport",
     "EinstellungsexportTest.ImportAufEinemAnderenRechnerBringtDieEinstellungenZurueck; "
     "EinstellungsexportTest.SicherungsexportBehaeltWasDieFrageVerspricht (the backup's names, no text, "
     "UTF-16)"},
    {"Datensicherung", "Datensicherung.* (Python's zipfile reads the archive); GanzeDateien.*"},
    {"Zavevozsdaten exportieren",
     "Sonderfunktionen.DateimenueUndDokumentdateiOhnePasswort (another company's folder, the question); "
     "GanzeDateien.*"},
    {"Shopdatei", "Webshop.*; GanzeDateien.*"},
    {"Arbeitsdatei", "GibZavevozAusTest.*; GanzeDateien.* (nothing mailed from a cut document)"},
    {"Mailanhang", "Mailversand.*; GanzeDateien.* (nothing sent with a cut attachment)"},
    {"Herausziehen", "Herausziehen.*; GanzeDateien.*"},
    {"Katalog", "KatalogTest.*; GanzeDateien.* (the menu's catalogue under a file-size limit)"},
    {"Etikettenvorschau", "Artikeletiketten.*; GanzeDateien.*"},
    {"Artikelbild", "Produktbilder.*; GanzeDateien.*"},
    {"Webbildsicherung", "Webshop.*; GanzeDateien.*"},
    {"Scan als JPEG", "Dokumentenscan.*; GanzeDateien.*"},
    {"QR-Code-Bild",
     "Barbelegdruck.QRBildDatei; Barbelegdruck.NichtGespeichertesQRBildNenntDieUrsache; GanzeDateien.*"},
    {"Formular", "Formulardatei.*; GanzeDateien.* (a cut template is never loaded as damaged)"},
    {"Formularvorlage", "Formulardatei.*; GanzeDateien.*"},
    {"Formularkopie", "Formulardesigner.*; GanzeDateien.*"},
    {"Ordnermarke", "Dokumentenscan.*; Start.* (an empty file: nothing to cut)"},
    {"Mandantenanlage", "Mandantenanlage.*; GanzeDateien.*"},
    {"Bildauswahl", "Schreibwege.JederDateidialogImQuelltextIstGenannt (a picture chosen to be read)"},
    {"Formularbild", "Schreibwege.JederDateidialogImQuelltextIstGenannt (a picture chosen to be read)"},
    {"Iconauswahl", "Schreibwege.JederDateidialogImQuelltextIstGenannt (an icon chosen to be read)"},
    {"Anlagenauswahl",
     "Schreibwege.JederDateidialogImQuelltextIstGenannt (an attachment chosen to be mailed)"},
    {"Dokument speichern",
     "DruckTest.*; GibZavevozAusTest.PdfAndVpeExportProposeKindAndNumber; GanzeDateien.*"},
    {"Druckdokument öffnen", "DruckTest.* (a .vpe that is no print document refused)"},
    {"Druck in Datei", "DruckTest.PrintingToAFileWritesThePages; GanzeDateien.*"},
    {"Druckereinrichtung", "DruckTest.*; GanzeDateien.*"},
    {"Scanseite", "ScannerTest.*; GanzeDateien.*"},
    {"Ziparchiv", "ZipTest.*; Systemmodule.ZippeOrdner*; GanzeDateien.*"},
    {"Einstellungsdatei",
     "Einstellungen.* (every line but the key's byte for byte; a file cut under a file-size limit in a child "
     "keeps the old one); Einstellungswerte.JederSchluesselLiestJedenWertRichtigOderSagtEs"},
};

const Zeile Listengrenzentabelle[] = {
    {"Seriennummernsuche", "SeriennummernsucheTest.HoechstensZweihundertDieNeuestenMitHinweis"},
    {"Emaillog", "EmailTexte.*; Mailfenster.* (the newest 50, \"Zu viele Treffer\")"},
    {"Beleguebersicht",
     "ZeilenlimitTest.NeuesteZeilenAufsteigend; HauptformTest.MaxlistSuchfeldRotUndStatus"},
    {"Artikelliste",
     "ArtikelansichtTest.ObergrenzeTausendUndLagerfilter; ArtikelTest.LadelimitUndKapazitaet; "
     "Artikelgrenze.AnsichtAuswahlSchnelltasteUndWebshop"},
    {"Kundenliste", "Kundengrenze.AnsichtStatusDruckUndExport"},
    {"Kundenauswahl", "Kundengrenze.AuswahlBmdUndLieferantenlisten"},
    {"Artikelauswahl", "Artikelgrenze.AnsichtAuswahlSchnelltasteUndWebshop"},
    {"Belegliste", "Belegegrenze.AnsichtBereichUndAusgaben"},
    {"Statistikliste", "Belegegrenze.UebersichtRanglisteBmdUndTagesbericht"},
};

// The file and folder dialogs the walk of every window meets (by their titles), each with the file way it
// leads to, or why it leads to none of them.
const Zeile Dateidialogtabelle[] = {
    {"CSV-Export", "Listenexport"},
    {"Bitte wählen Sie ein Verzeichnis für den Finanzexport", "Finanzexport"},
    {"Bitte wählen Sie ein Verzeichnis für die Datensicherung", "Datensicherung"},
    {"Bitte wählen Sie ein Verzeichnis für den Export", "Zavevozsdaten exportieren"},
    {"Mailprogramm auswählen", "kein Dateiweg: the mail program to start, no file is written or read"},
};

// The records of a file as Python's csv module reads them (";" between fields, nothing else set).
std::vector<QStringList> pythonCsv(const QString& pfad, const char* kodierung = "cp1252") {
    return PythonCsv(pfad, kodierung);
}

// A text as a Windows-1252 file holds it ("?" for what it cannot).
QString imFile(const QString& text) {
    return AusWindows1252(NachWindows1252(text));
}

// The nasty texts, each with a name for failure messages.
struct Wert {
    const char* name;
    QString text;
};
std::vector<Wert> boeseTexte() {
    return {
        {"Semikolon", QStringLiteral("Müller; Söhne & Co KG")},
        {"Anführungszeichen", QStringLiteral("Gasthof \"Zur Post\" Inh. Huber")},
        {"Zeilenumbrüche", QStringLiteral("Zeile 1\r\nZeile 2\nZeile 3\rEnde")},
        {"Leerzeichen an den Enden", QStringLiteral("  Hauptstraße 1  ")},
        {"Umlaute, ß und €", QStringLiteral("Größe €uro Übermaß äöü")},
        {"ohne Windows-1252", QStringLiteral("Kovačič Őrs Bau — GmbH 😀")},
        {"255 Zeichen", QString(QStringLiteral("Ab;\"cd\" ")).repeated(32).left(255)},
        {"nur Anführungszeichen", QStringLiteral("\"\"\"")},
        {"Formel", QStringLiteral("=SUMME(A1:A2)")},
        {"Befehl", QStringLiteral("=cmd|' /C calc'!A0")},
        {"At", QStringLiteral("@SUMME(A1)")},
        {"Plus", QStringLiteral("+A1*2")},
        {"Minus", QStringLiteral("-A1")},
        {"Apostroph und Formel", QStringLiteral("'=A1")},
        {"Anführungszeichen am Anfang", QStringLiteral("\"Zur Post")},
        {"leer", QString()},
    };
}

// A text in UTF-16 with its byte-order mark, little- or big-endian.
QByteArray utf16(const QString& text, bool le) {
    QByteArray b = le ? QByteArray("\xFF\xFE", 2) : QByteArray("\xFE\xFF", 2);
    for (const QChar c : text) {
        const char hoch = char(c.unicode() >> 8), tief = char(c.unicode() & 0xFF);
        b.append(le ? tief : hoch);
        b.append(le ? hoch : tief);
    }
    return b;
}

// Files of other kinds that a user picks for an import by mistake.
struct Fremdart {
    const char* name;
    QByteArray bytes;
};
std::vector<Fremdart> keineTextdateien() {
    QByteArray xlsx("PK\x03\x04\x14\x00\x06\x00\x08\x00", 10);
    xlsx += "[Content_Types].xml";
    xlsx += QByteArray(400, '\x01');
    QByteArray nullen("K1;Muster\r\n", 12);
    nullen += QByteArray(300, '\0');
    return {{"mappe.xlsx", xlsx},
            {"rechnung.pdf", "%PDF-1.4\n1 0 obj\n<< /Type /Catalog >>\nendobj\n"},
            {"nullbytes.csv", nullen},
            {"unicode.txt", utf16(QStringLiteral("K") + QChar(0) + QStringLiteral("9|Muster"), true)}};
}

class Dateirundgang : public AustauschTest {};

}  // namespace dateirundgang

using namespace dateirundgang;
using programmtest::Rundgang;

TEST(Dateiwegtabelle, JederDateiwegUndJedeListengrenzeIstGenannt) {
    QStringList fehler;
    std::set<QString> genannt;
    for (const Zeile& z : Dateiwegtabelle) {
        genannt.insert(QString::fromUtf8(z.name));
        if (QString::fromUtf8(z.beweis).trimmed().isEmpty())
            fehler << QStringLiteral("%1 ohne Beweis").arg(z.name);
    }
    std::set<QString> imProgramm;
    for (const Dateiweg* w : AlleDateiwege()) {
        imProgramm.insert(QString::fromUtf8(w->name));
        if (!genannt.count(QString::fromUtf8(w->name)))
            fehler << QStringLiteral("Dateiweg %1 fehlt in der Tabelle").arg(w->name);
        // An export's import is a file way of the program too.
        if (*w->gegenstueck && !AlleDateiwege().empty()) {
            bool da = false;
            for (const Dateiweg* x : AlleDateiwege()) da = da || QString::fromUtf8(x->name) == w->gegenstueck;
            if (!da)
                fehler << QStringLiteral("Gegenstück %1 von %2 gibt es nicht").arg(w->gegenstueck, w->name);
        }
    }
    for (const QString& n : genannt)
        if (!imProgramm.count(n))
            fehler << QStringLiteral("Zeile %1 nennt keinen Dateiweg des Programms").arg(n);

    std::set<QString> grenzen;
    for (const Zeile& z : Listengrenzentabelle) grenzen.insert(QString::fromUtf8(z.name));
    std::set<QString> grenzenImProgramm;
    for (const Listengrenze* g : AlleListengrenzen()) {
        grenzenImProgramm.insert(QString::fromUtf8(g->name));
        if (!grenzen.count(QString::fromUtf8(g->name)))
            fehler << QStringLiteral("Listengrenze %1 fehlt in der Tabelle").arg(g->name);
        if (QString::fromUtf8(g->hinweis).isEmpty())
            fehler << QStringLiteral("Listengrenze %1 sagt nicht, wie man eingrenzt").arg(g->name);
    }
    for (const QString& n : grenzen)
        if (!grenzenImProgramm.count(n)) fehler << QStringLiteral("Zeile %1 nennt keine Listengrenze").arg(n);
    EXPECT_TRUE(fehler.isEmpty()) << fehler.join(u'\n').toStdString();
}

// Every nasty text in every text column of the customer export, then the file read by Python and by the
// import; the numbers in the last column.
TEST_F(Dateirundgang, KundenHinUndZurueck) {
    const std::vector<Wert> werte = boeseTexte();
    std::vector<KundeSatz> kunden;
    int nr = 0;
    for (const Wert& w : werte) {
        KundeSatz k;
        k.kundennummer = QStringLiteral("K%1").arg(++nr);
        for (QString* t : {&k.firma, &k.vorname, &k.nachname, &k.zusatz, &k.strasse, &k.postleitzahl, &k.ort,
                           &k.land, &k.telefon, &k.telefax, &k.email, &k.uid})
            *t = w.text;
        k.istlieferant = nr % 2;
        kunden.push_back(k);
    }
    testdaten::speichereKunden(kunden);
    Zeichenverluste verluste;
    ASSERT_EQ(ExportiereKunden(datei("kunden.csv"), {}, &verluste), int(kunden.size()));
    EXPECT_TRUE(BenutzteDateiwege().contains(QStringLiteral("Kundenexport")));

    // Python: each record whole, each field as stored or, for characters Windows-1252 cannot hold, with "?";
    // a text a spreadsheet would run as a formula with the apostrophe in front that keeps it text.
    const auto python = pythonCsv(datei("kunden.csv"));
    ASSERT_EQ(python.size(), kunden.size() + 1);
    const auto feld = [](const QString& t) { return imFile(csv::MitFormelschutz(t)); };
    for (std::size_t i = 0; i < kunden.size(); ++i) {
        SCOPED_TRACE(werte[i].name);
        const KundeSatz& k = kunden[i];
        EXPECT_EQ(python[i + 1],
                  (QStringList{k.kundennummer, feld(k.firma), feld(k.vorname), feld(k.nachname),
                               feld(k.zusatz), feld(k.strasse), feld(k.postleitzahl), feld(k.ort),
                               feld(k.land), feld(k.telefon), feld(k.telefax), feld(k.email), feld(k.uid),
                               k.istlieferant ? QStringLiteral("1,00") : QString()}));
    }
    EXPECT_EQ(python[10][1], "'=cmd|' /C calc'!A0");
    EXPECT_EQ(python[11][1], "'@SUMME(A1)");
    EXPECT_EQ(python[14][1], "''=A1");
    EXPECT_EQ(python[15][1], "\"Zur Post");
    // The user was told which customer lost which characters.
    EXPECT_EQ(verluste.zeilen.size(), 12);
    EXPECT_TRUE(verluste.zeilen.front().startsWith(QStringLiteral("Kunde K6, Firma: č Ő 😀")))
        << verluste.zeilen.join(u'\n').toStdString();

    // The import: every field as it left, the guard taken away again.
    std::array<qint16, 21> z{};
    for (int s = 1; s <= 14; ++s) z[std::size_t(s)] = qint16(s);
    ASSERT_EQ(ImportiereKunden(datei("kunden.csv"), z, true), int(kunden.size()));
    const std::vector<KundeSatz> gelesen = AustauschTest::kunden();
    ASSERT_EQ(gelesen.size(), kunden.size());
    for (std::size_t i = 0; i < kunden.size(); ++i) {
        SCOPED_TRACE(werte[i].name);
        EXPECT_EQ(gelesen[i].kundennummer, kunden[i].kundennummer);
        EXPECT_EQ(gelesen[i].firma, imFile(kunden[i].firma));
        EXPECT_EQ(gelesen[i].strasse, imFile(kunden[i].strasse));
        EXPECT_EQ(gelesen[i].uid, imFile(kunden[i].uid));
        EXPECT_EQ(gelesen[i].istlieferant, kunden[i].istlieferant);
    }
}

// Nasty texts and numbers (three and four decimals, negative, 1.234.567,89, the largest a stock box takes)
// through the article export and back through a template import.
TEST_F(Dateirundgang, ArtikelHinUndZurueck) {
    const std::vector<Wert> werte = boeseTexte();
    const double zahlen[] = {0.0345, 0.125,  -12.345, 1234567.89, -1234567.89, 0.5,
                             7,      19.999, 0.0001,  9999999.99, 2.5};
    std::vector<ArtikelSatz> liste;
    for (std::size_t i = 0; i < werte.size(); ++i) {
        ArtikelSatz a;
        a.artikelnummer = QStringLiteral("A%1").arg(i + 1);
        a.bezeichnung = werte[i].text;
        a.einheit = werte[i].text;
        a.herstellerbezeichnung = werte[i].text;
        a.lieferantartikelnummer = werte[i].text;
        a.ean = werte[(i + 1) % werte.size()].text;
        a.warengruppe = QStringLiteral("WZ");
        a.ek = zahlen[i % std::size(zahlen)];
        a.vk = zahlen[(i + 3) % std::size(zahlen)];
        a.bestand = zahlen[(i + 5) % std::size(zahlen)];
        a.gewicht = std::abs(zahlen[(i + 7) % std::size(zahlen)]);
        a.steuersatz = 20;
        liste.push_back(a);
    }
    testdaten::speichereArtikel(liste);
    Zeichenverluste verluste;
    ASSERT_EQ(ExportiereArtikel(datei("artikel.csv"), true, {}, &verluste), int(liste.size()));
    EXPECT_TRUE(BenutzteDateiwege().contains(QStringLiteral("Artikelexport")));
    EXPECT_FALSE(verluste.zeilen.isEmpty());

    const auto python = pythonCsv(datei("artikel.csv"));
    ASSERT_EQ(python.size(), liste.size() + 1);
    for (std::size_t i = 0; i < liste.size(); ++i) {
        SCOPED_TRACE(werte[i].name);
        const ArtikelSatz& a = liste[i];
        const QStringList& f = python[i + 1];
        ASSERT_EQ(f.size(), 17);
        EXPECT_EQ(f[0], a.artikelnummer);
        EXPECT_EQ(f[1], imFile(csv::MitFormelschutz(a.bezeichnung)));
        EXPECT_EQ(f[3], csv::Zahlfeld(ZahlVon(a.ek)));
        EXPECT_EQ(DeutscheZahl(f[3]).value_or(0), ZahlVon(a.ek));
        EXPECT_EQ(DeutscheZahl(f[4]).value_or(0), ZahlVon(a.vk));
        EXPECT_EQ(DeutscheZahl(f[5]).value_or(0), ZahlVon(a.bestand));
        EXPECT_EQ(DeutscheZahl(f[8]).value_or(0), ZahlVon(a.gewicht));
        EXPECT_EQ(f[9], imFile(csv::MitFormelschutz(a.einheit)));
        EXPECT_EQ(f[11], imFile(csv::MitFormelschutz(a.ean)));
        EXPECT_EQ(f[14], imFile(csv::MitFormelschutz(a.herstellerbezeichnung)));
        EXPECT_EQ(f[15], imFile(csv::MitFormelschutz(a.lieferantartikelnummer)));
    }

    // Back through a template: number, description, prices, group, supplier number, weight, EAN, VAT, unit,
    // stock.
    testdaten::setzeWarengruppen({{QStringLiteral("WZ"), QStringLiteral("Werkzeug"), 20}});
    LadeGlobaleDaten();
    OeffneDatenbank(Dateien::Artikel).fuehreAus(u"DELETE FROM artikel");
    ImportvorlageSatz& v = zustand().GeladeneImportvorlagen[1];
    v.bezeichnung = QStringLiteral("Rundgang");
    v.dateiname = datei("artikel.csv");
    v.zuweisungen.fill(0);
    for (auto [feld, spalte] : {std::pair{1, 1},
                                {2, 2},
                                {4, 4},
                                {5, 5},
                                {6, 7},
                                {7, 16},
                                {9, 9},
                                {10, 12},
                                {11, 8},
                                {12, 10},
                                {14, 6}})
        v.zuweisungen[std::size_t(feld)] = qint16(spalte);
    ASSERT_EQ(ImportiereFremdartikel(1).anzahl, int(liste.size()));
    const std::vector<ArtikelSatz> gelesen = artikel();
    ASSERT_EQ(gelesen.size(), liste.size());
    for (std::size_t i = 0; i < liste.size(); ++i) {
        SCOPED_TRACE(werte[i].name);
        const ArtikelSatz& a = liste[i];
        const ArtikelSatz* b = finde(gelesen, a.artikelnummer);
        ASSERT_NE(b, nullptr);
        EXPECT_EQ(b->bezeichnung, imFile(a.bezeichnung));
        EXPECT_EQ(b->einheit, imFile(a.einheit));
        EXPECT_EQ(b->ean, imFile(a.ean));
        EXPECT_EQ(b->lieferantartikelnummer, imFile(a.lieferantartikelnummer));
        EXPECT_EQ(ZahlVon(b->ek), ZahlVon(a.ek));
        EXPECT_EQ(ZahlVon(b->vk), ZahlVon(a.vk));
        EXPECT_EQ(ZahlVon(b->bestand), ZahlVon(a.bestand));
        EXPECT_EQ(ZahlVon(b->gewicht), ZahlVon(a.gewicht));
        EXPECT_EQ(ZahlVon(b->steuersatz), 20);
    }
}

// A list for a spreadsheet: every nasty text in one column comes back through Python as the list shows it
// (a formula with its guarding apostrophe), the characters Windows-1252 cannot hold told.
TEST_F(Dateirundgang, ListenexportLiestPythonGleich) {
    Listentabelle l;
    l.spalten = {{QStringLiteral("Nr"), 1}, {QStringLiteral("Text"), 1}, {QStringLiteral("Betrag"), 1}};
    int nr = 0;
    for (const Wert& w : boeseTexte())
        l.zeilen.push_back({QString::number(++nr), w.text, QStringLiteral("-1.234.567,89")});
    const QByteArray bytes = ListenCsvDaten(l);
    EXPECT_TRUE(BenutzteDateiwege().contains(QStringLiteral("Listenexport")));
    QFile f(datei("liste.csv"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
    f.close();
    const auto python = pythonCsv(datei("liste.csv"));
    ASSERT_EQ(python.size(), l.zeilen.size() + 1);
    for (std::size_t i = 0; i < l.zeilen.size(); ++i) {
        SCOPED_TRACE(boeseTexte()[i].name);
        const QString text = l.zeilen[i][1];
        EXPECT_EQ(python[i + 1], (QStringList{l.zeilen[i][0], imFile(csv::MitFormelschutz(text)),
                                              QStringLiteral("-1.234.567,89")}));
    }
    Csvaenderungen geaendert;
    ListenCsvDaten(l, &geaendert);
    EXPECT_TRUE(geaendert.zeichen);
    EXPECT_EQ(geaendert.felder.size(), 1);
}

// Foreign files for every import: a byte-order mark, UTF-8 without it, Windows-1252, doubled quotes, an
// unclosed quote, lines with fewer and with more columns than the header. Every record lands, each field in
// its column.
TEST_F(Dateirundgang, FremdeDateien) {
    struct Kodierung {
        const char* name;
        std::function<QByteArray(const QString&)> bytes;
    };
    const Kodierung kodierungen[] = {
        {"UTF-8 mit BOM", [](const QString& t) { return QByteArray("\xEF\xBB\xBF") + t.toUtf8(); }},
        {"UTF-8", [](const QString& t) { return t.toUtf8(); }},
        {"Windows-1252", [](const QString& t) { return NachWindows1252(t); }},
        {"UTF-16 LE mit BOM", [](const QString& t) { return utf16(t, true); }},
        {"UTF-16 BE mit BOM", [](const QString& t) { return utf16(t, false); }},
    };
    // A name each encoding can hold whole, and one only UTF-8 and UTF-16 can.
    const QString name = QStringLiteral("Größe & \"Söhne\"; €uro");
    const QString nurUtf8 = QStringLiteral("Kovačič Őrs");
    for (const Kodierung& k : kodierungen) {
        SCOPED_TRACE(k.name);
        const bool utf8 = QString::fromUtf8(k.name).startsWith(u"UTF");
        const QString zweiter = utf8 ? nurUtf8 : QStringLiteral("Maier");
        const QString feld = QStringLiteral("\"Größe & \"\"Söhne\"\"; €uro\"");

        // Customers with a mapping: fewer and more columns, an unclosed quote on the last line.
        testdaten::speichereKunden({einKunde("K0", QStringLiteral("Alt"))});
        const QString kunden = schreibeBytes(
            "kunden.csv", k.bytes(QStringLiteral("Nr;Firma;Ort\r\nK1;%1;Wien;mehr;noch mehr\r\nK2;%2\r\n"
                                                 "K3;\"offen;Graz\r\n")
                                      .arg(feld, zweiter)));
        std::array<qint16, 21> z{};
        z[1] = 1;
        z[2] = 2;
        z[8] = 3;
        ASSERT_EQ(ImportiereKunden(kunden, z, true), 3);
        std::vector<KundeSatz> g = AustauschTest::kunden();
        ASSERT_EQ(g.size(), 3u);
        EXPECT_EQ(g[0].firma, name);
        EXPECT_EQ(g[0].ort, "Wien");
        EXPECT_EQ(g[1].firma, zweiter);
        EXPECT_EQ(g[1].ort, "");
        EXPECT_EQ(g[2].firma, "\"offen");
        EXPECT_EQ(g[2].ort, "Graz");

        // A Lexware customer export: every field quoted, column 33 "N".
        QStringList lex(34);
        lex[0] = QStringLiteral("10001");
        lex[2] = name;
        lex[10] = QStringLiteral("Wien");
        lex[32] = QStringLiteral("N");
        QStringList lex2 = lex;
        lex2[0] = QStringLiteral("10002");
        lex2[2] = zweiter;
        const auto zitiert = [](const QStringList& felder) {
            QStringList q;
            for (const QString& f : felder) q << (f.isEmpty() ? QStringLiteral("\"\"") : csv::Textfeld(f));
            return q.join(u';');
        };
        const QString lexware = schreibeBytes(
            "lexkunden.csv", k.bytes(QStringLiteral("\"Kundennummer\";\"Anrede\"\r\n") + zitiert(lex) +
                                     QStringLiteral("\r\n") + zitiert(lex2) + QStringLiteral("\r\n")));
        const Fremdimport r = ImportiereLexwareKunden(lexware);
        ASSERT_EQ(r.ergebnis, Fremdimport::Ergebnis::Importiert);
        g = AustauschTest::kunden();
        ASSERT_EQ(g.size(), 2u);
        EXPECT_EQ(g[0].nachname, name);
        EXPECT_EQ(g[0].ort, "Wien");
        EXPECT_FALSE(g[0].steuerbareumsaetze);
        EXPECT_EQ(g[1].nachname, zweiter);

        // A Lexware document export: the customer's name in "Art und Name".
        const QString belege = schreibeBytes(
            "lexbelege.csv",
            k.bytes(QStringLiteral("\"Belegdatum\";\"Belegnummer\";\"Art und Name\";\"Betrag\"\r\n"
                                   "\"05.03.2024\";\"1001\";\"RG 12345678%1\";\"1.234.567,89\"\r\n"
                                   "\"06.03.2024\";\"1002\";\"GS 12345678%2\";\"-40,5\";\"EUR\";\"mehr\"\r\n")
                        .arg(QString(name).replace(u'"', QStringLiteral("\"\"")), zweiter)));
        ASSERT_EQ(ImportiereLexwareAuftraege(belege).ergebnis, Fremdimport::Ergebnis::Importiert);
        const auto b = zeilen<ZavevozSatz>(Dateien::Zavevoz, QStringLiteral("zavevoz"));
        ASSERT_EQ(b.size(), 2u);
        EXPECT_EQ(b[0].firma, name);
        EXPECT_EQ(ZahlVon(b[0].nettobetrag), 1234567.89);
        EXPECT_EQ(b[1].firma, zweiter);

        // A supplier's article list through a template, and a Lexware article export.
        testdaten::setzeWarengruppen({{QStringLiteral("WERK"), QStringLiteral("Werkzeug"), 20}});
        LadeGlobaleDaten();
        if (IstDatenbankVorhanden(Dateien::Artikel))
            OeffneDatenbank(Dateien::Artikel).fuehreAus(u"DELETE FROM artikel");
        ImportvorlageSatz& v = zustand().GeladeneImportvorlagen[2];
        v.bezeichnung = QStringLiteral("Huber");
        v.zuweisungen.fill(0);
        v.zuweisungen[1] = 1;
        v.zuweisungen[2] = 2;
        v.zuweisungen[4] = 3;
        v.dateiname = schreibeBytes(
            "huber.csv",
            k.bytes(QStringLiteral("Nr;Bezeichnung;EK\r\nH-1;%1;7,0345;mehr\r\nH-2;%2\r\nH-3;\"offen;3\r\n")
                        .arg(feld, zweiter)));
        ASSERT_EQ(ImportiereFremdartikel(2).anzahl, 3);
        const std::vector<ArtikelSatz> a = artikel();
        ASSERT_NE(finde(a, "H-1"), nullptr);
        EXPECT_EQ(finde(a, "H-1")->bezeichnung, name);
        EXPECT_EQ(ZahlVon(finde(a, "H-1")->ek), 7.0345);
        ASSERT_NE(finde(a, "H-2"), nullptr);
        EXPECT_EQ(finde(a, "H-2")->bezeichnung, zweiter);
        ASSERT_NE(finde(a, "H-3"), nullptr);
        EXPECT_EQ(finde(a, "H-3")->bezeichnung, "\"offen");
        EXPECT_EQ(ZahlVon(finde(a, "H-3")->ek), 3);

        QStringList art(51);
        art[0] = QStringLiteral("L-1");
        art[1] = name;
        art[7] = QStringLiteral("WERK");
        art[12] = QStringLiteral("9,90");
        QStringList art2 = art;
        art2[0] = QStringLiteral("L-2");
        art2[1] = zweiter;
        const QString lexartikel = schreibeBytes(
            "lexartikel.csv", k.bytes(QStringLiteral("\"Artikelnummer\";\"Bezeichnung\"\r\n") + zitiert(art) +
                                      QStringLiteral("\r\n") + zitiert(art2) + QStringLiteral("\r\n")));
        const Fremdimport la = ImportiereLexwareArtikel(lexartikel);
        ASSERT_EQ(la.ergebnis, Fremdimport::Ergebnis::Importiert) << la.meldung.toStdString();
        const std::vector<ArtikelSatz> l = artikel();
        ASSERT_NE(finde(l, "L-1"), nullptr);
        EXPECT_EQ(finde(l, "L-1")->bezeichnung, name);
        ASSERT_NE(finde(l, "L-2"), nullptr);
        EXPECT_EQ(finde(l, "L-2")->bezeichnung, zweiter);
    }
    for (const char* weg : {"Kundenimport", "Lexware-Kundenimport", "Lexware-Auftragsimport",
                            "Vorlagenimport", "Lexware-Artikelimport"})
        EXPECT_TRUE(BenutzteDateiwege().contains(QString::fromUtf8(weg))) << weg;
}

// Every import of a file that is no text (a workbook, a PDF, NUL bytes, UTF-16 with a NUL character), "delete
// first" wherever the import offers it: nothing deleted, nothing imported; the imports with a message of
// their own name the file and what it is.
TEST_F(Dateirundgang, KeineTextdateiLoeschtNichts) {
    testdaten::speichereKunden(
        {einKunde("K1", QStringLiteral("Erster")), einKunde("K2", QStringLiteral("Zweiter"))});
    ZavevozSatz re;
    re.auftragsnummer = QStringLiteral("RE-1");
    testdaten::speichereBelege({re});
    testdaten::setzeWarengruppen({{QStringLiteral("WZ"), QStringLiteral("Werkzeug"), 20}});
    LadeGlobaleDaten();
    ArtikelSatz a;
    a.artikelnummer = QStringLiteral("A-1");
    a.warengruppe = QStringLiteral("WZ");
    a.infowert2 = 3;
    a.lieferant = QStringLiteral("Huber");
    testdaten::speichereArtikel({a});
    const auto bestand = [] {
        return std::tuple{AustauschTest::kunden().size(),
                          zeilen<ZavevozSatz>(Dateien::Zavevoz, QStringLiteral("zavevoz")).size(),
                          artikel().size()};
    };
    const auto vorher = bestand();
    ASSERT_EQ(std::get<0>(vorher), 2u);
    ASSERT_EQ(std::get<2>(vorher), 1u);
    for (const Fremdart& f : keineTextdateien()) {
        SCOPED_TRACE(f.name);
        const QString pfad = schreibeBytes(QString::fromLatin1(f.name), f.bytes);
        const QString benannt =
            QStringLiteral("Die Datei \"%1\" ist keine Textdatei").arg(QDir::toNativeSeparators(pfad));

        std::array<qint16, 21> z{};
        z[1] = 1;
        z[2] = 2;
        dlg().erwarteMeldung(dialoge::Antwort::OK, benannt);
        EXPECT_FALSE(ImportiereKunden(pfad, z, true));
        EXPECT_TRUE(
            dlg().aufzeichnung().back().text.endsWith(u"Es wurde nichts gelöscht und nichts importiert."));
        dlg().erwarteMeldung(dialoge::Antwort::OK, benannt);
        EXPECT_EQ(AnalysiereImportdatei(pfad, 1, Zerlegeart::Kunde).ergebnis,
                  Dateianalyse::Ergebnis::Unlesbar);
        EXPECT_EQ(ImportiereLexwareKunden(pfad).ergebnis, Fremdimport::Ergebnis::Unlesbar);
        EXPECT_EQ(ImportiereLexwareAuftraege(pfad).ergebnis, Fremdimport::Ergebnis::Unlesbar);
        EXPECT_EQ(ImportiereLexwareArtikel(pfad).ergebnis, Fremdimport::Ergebnis::Unlesbar);
        ImportvorlageSatz& v = zustand().GeladeneImportvorlagen[3];
        v.bezeichnung = QStringLiteral("Huber");
        v.dateiname = pfad;
        v.zuweisungen.fill(0);
        v.zuweisungen[1] = 1;
        v.zuweisungen[2] = 2;
        EXPECT_EQ(ImportiereFremdartikel(3).ergebnis, Vorlagenlauf::Ergebnis::Unlesbar);
        EXPECT_EQ(bestand(), vorher);
        EXPECT_TRUE(dlg().alleVerbraucht());
    }
}

// The walk through every window: each file or folder dialog it meets is named above, and each one named is
// met.
TEST_F(Rundgang, JederDateidialogIstGenannt) {
    std::set<QString> getroffen;
    nachSchritt = [&](const QString&) {
        for (const QString& zeile : weg().log) {
            for (const char* art : {"Datei Speichern [", "Datei Öffnen [", "Ordner ["}) {
                const QString anfang = QString::fromUtf8(art);
                if (zeile.startsWith(anfang)) getroffen.insert(zeile.mid(anfang.size()).chopped(1));
            }
        }
    };
    geheRundgang(programmtest::Verlust::Keiner);
    std::map<QString, QString> tabelle;
    for (const Zeile& z : Dateidialogtabelle)
        tabelle[QString::fromUtf8(z.name)] = QString::fromUtf8(z.beweis);
    QStringList fehler;
    for (const QString& t : getroffen)
        if (!tabelle.count(t)) fehler << QStringLiteral("Dateidialog \"%1\" fehlt in der Tabelle").arg(t);
    for (const auto& [t, weg] : tabelle) {
        if (!getroffen.count(t))
            fehler << QStringLiteral("Dateidialog \"%1\" kommt im Rundgang nicht vor").arg(t);
        bool bekannt = weg.startsWith(u"kein Dateiweg");
        for (const Dateiweg* w : AlleDateiwege()) bekannt = bekannt || weg == QString::fromUtf8(w->name);
        if (!bekannt) fehler << QStringLiteral("Dateidialog \"%1\": %2 ist kein Dateiweg").arg(t, weg);
    }
    EXPECT_TRUE(fehler.isEmpty()) << fehler.join(u'\n').toStdString();
}
