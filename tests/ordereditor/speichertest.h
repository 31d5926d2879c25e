/*
 * Before each test, SetUp seeds one goods group, two stock articles and two customers on top of
 * the base editor fixture. neuerBeleg and bearbeite both set state fields first and then call
 * lade(), so the form opens either as a new document of the chosen kind or as a stored one. The
 * reading helpers open the database files themselves and compare with what the form wrote. They do
 * not go through the form. speichern returns the save button's own result, so a test can check it
 * before reading the files.
 */
#pragma once
// Fixture of the save and output tests: stock articles, a customer with VAT number, a document entered
// through the editor's real controls, and readers of what reached the files (document rows, counters, stock,
// journal, turnover).

#include <QMouseEvent>

#include <optional>

#include "datastore/nummernkreise.h"
#include "editortest.h"

class SpeicherTest : public EditorTest {
  protected:
    void SetUp() override {
        // The base fixture's setup runs before anything here is seeded on top of it.
        EditorTest::SetUp();
        auto& z = zustand();
        // Goods group key 1 carries the code HEIZ, which both articles name in their warengruppe.
        z.GeladeneWarengruppen[1] = {QStringLiteral("HEIZ"), QStringLiteral("Heizung"), 20};
        ArtikelSatz wp = artikel(QStringLiteral("WP-2201"), QStringLiteral("Wärmepumpe 8 kW"), 2100);
        wp.warengruppe = QStringLiteral("HEIZ");
        wp.lagerartikel = 1;
        wp.bestand = 4;
        // Stock 4 against a minimum of 3: the two heat pumps neuerBeleg enters leave 2, below the
        // minimum.
        wp.mindestbestand = 3;
        wp.ek = 1240;
        ArtikelSatz kabel = artikel(QStringLiteral("KAB-1"), QStringLiteral("Kabel 3x1,5"), 1.84);
        kabel.warengruppe = QStringLiteral("HEIZ");
        kabel.lagerartikel = 1;
        kabel.bestand = 500;
        kabel.ek = 0.9;
        testdaten::speichereArtikel({wp, kabel});
        ErstelleLagerbewegungenDatenbank();
        z.BestandsWarnung = 1;

        KundeSatz k = kunde(QStringLiteral("10001"), true);
        k.firma = QStringLiteral("Müller & Söhne GmbH");
        k.nachname = QStringLiteral("Müller");
        k.vorname = QStringLiteral("Anna");
        k.strasse = QStringLiteral("Hauptstraße 12");
        k.postleitzahl = QStringLiteral("1010");
        k.ort = QStringLiteral("Wien");
        k.land = QStringLiteral("Österreich");
        k.email = QStringLiteral("office@mueller.at");
        k.uid = QStringLiteral("ATU12345678");
        k.zahlungsbedingungen = QStringLiteral("Zahlbar innerhalb von 7 Tagen ohne Abzug");
        // A second customer, 20002, is stored with kunde's defaults next to the filled-in one.
        speichereKunden({k, kunde(QStringLiteral("20002"), true)});
    }

    // A new document of the kind for customer 10001, its positions entered through the controls: 2 heat
    // pumps and 25 m cable, and the first secondary service (4,21 shipping) when `dienst`.
    Zavevoz_Zavevozform& neuerBeleg(qint16 art = Rechnung, bool dienst = true) {
        // Set before lade() so the form opens as a document of this kind.
        zustand().NeueBelegart = art;
        Zavevoz_Zavevozform& f = lade();
        // Return in the customer field commits the number the way a keyboard user would.
        gibEin(f.text(QStringLiteral("Text8")), QStringLiteral("10001"), Qt::Key_Return);
        f.waehleReiter(Zavevoz_Zavevozform::Positionen);
        artikelposition(f, QStringLiteral("WP-2201"), QStringLiteral("2"));
        artikelposition(f, QStringLiteral("KAB-1"), QStringLiteral("25"));
        if (dienst) {
            Kombinationsfeld* art5 = f.combo(QStringLiteral("Combo5"));
            // setCurrentIndex alone does not emit Qt's activated signal, so it is emitted by hand
            // to run the form's handler.
            art5->setCurrentIndex(Nebenleistung);
            emit art5->activated(Nebenleistung);
            Kombinationsfeld* dienste = f.combo(QStringLiteral("Combo8"));
            dienste->setCurrentIndex(0);
            emit dienste->activated(0);
            // The same add button as for articles turns the chosen service into a position.
            klicke(f, "Command15");
        }
        return f;
    }
    static void artikelposition(Zavevoz_Zavevozform& f, const QString& nummer, const QString& menge) {
        // Return after the article number in Text34, then the quantity in Text38 without Return,
        // then Command15 adds the row.
        gibEin(f.text(QStringLiteral("Text34")), nummer, Qt::Key_Return);
        gibEin(f.text(QStringLiteral("Text38")), menge);
        klicke(f, "Command15");
    }
    // A stored document opened for editing.
    Zavevoz_Zavevozform& bearbeite(const QString& nummer) {
        auto& z = zustand();
        // Editing flag and chosen number must both be set before lade() for the stored document to
        // be opened.
        z.DatensatzBearbeiten = 1;
        z.GewaehlteZavevozsnummer = nummer;
        return lade();
    }
    static void klicke(Zavevoz_Zavevozform& f, const char* knopf) {
        f.el<QAbstractButton>(QString::fromLatin1(knopf))->click();
    }
    static bool speichern(Zavevoz_Zavevozform& f) { return f.Command1_Click(); }
    static QString feld(Zavevoz_Zavevozform& f, const char* name) {
        return f.text(QString::fromLatin1(name))->text();
    }

    // --- What the files hold ---
    static std::optional<ZavevozSatz> gespeichert(const QString& nummer) {
        // A missing file counts as no document, so the file is not opened.
        if (!IstDatenbankVorhanden(Dateien::Zavevoz)) return std::nullopt;
        datenbank::Verbindung v = OeffneDatenbank(Dateien::Zavevoz);
        datenbank::Abfrage a = v.bereite(u"SELECT * FROM zavevoz WHERE auftragsnummer = ?");
        a.binde(1, nummer);
        // No matching row gives nullopt. Only the first matching row is read.
        if (!a.schritt()) return std::nullopt;
        ZavevozSatz b;
        // The reader maps the query's result columns onto the record's fields.
        satzzugriff::Satzleser<ZavevozSatz>(a).lies(a, b);
        return b;
    }
    static int belegzeilen() {
        if (!IstDatenbankVorhanden(Dateien::Zavevoz)) return 0;
        datenbank::Verbindung v = OeffneDatenbank(Dateien::Zavevoz);
        // COUNT(*) yields one integer row, so the value is read as qint64 directly.
        return int(std::get<qint64>(*v.einzelwert(u"SELECT COUNT(*) FROM zavevoz")));
    }
    static std::vector<PositionSatz> positionen(const QString& nummer) {
        datenbank::Verbindung v = OeffneDatenbank(Dateien::Zavevoz);
        datenbank::Abfrage a =
            v.bereite(u"SELECT * FROM artikel WHERE auftragsnummer = ? ORDER BY dbPosition");
        a.binde(1, nummer);
        std::vector<PositionSatz> r;
        const satzzugriff::Satzleser<PositionSatz> leser(a);
        while (a.schritt()) leser.lies(a, r.emplace_back());
        return r;
    }
    // The counter of a number range in the global settings file.
    static qint64 zaehlerDatei(const QString& kreis) {
        datenbank::Verbindung v = OeffneDatenbank(Dateien::Global);
        return std::get<qint64>(
            *v.einzelwert(u"SELECT nummer FROM nummernkreise WHERE bezeichnung = ?", {kreis}));
    }
    static double umsatz(const QString& kunde) {
        datenbank::Verbindung v = OeffneDatenbank(Dateien::Kunden);
        const auto w = v.einzelwert(u"SELECT gesamtumsatz FROM kunden WHERE kundennummer = ?", {kunde});
        // A missing customer and a NULL turnover both read as 0. A stored double is returned as
        // is, an integer is converted.
        if (!w || std::holds_alternative<datenbank::Null>(*w)) return 0;
        if (const auto* d = std::get_if<double>(&*w)) return *d;
        return double(std::get<qint64>(*w));
    }
    // The number the first document of the kind gets: prefix and the counter as seeded.
    static QString ersteNummer(qint16 art) {
        // Number ranges are keyed one above the document kind, e.g. kind 0 reads entry 1. Prefix
        // "RE", counter 5 and an empty suffix give "RE5".
        const NummernkreisSatz& n = zustand().GeladeneNummernkreise[art + 1];
        return n.prefix + QString::number(n.nummer) + n.suffix;
    }
};
