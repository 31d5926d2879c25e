/*
 * Tests how the global data and its settings move between the database file, the settings store
 * and the in-memory program state returned by zustand(). LadeGlobaleDaten reads the settings and
 * the global database into that state, and creates and seeds the file when none exists.
 * SpeichereGlobaleDaten writes the state back: only what changed since the last load, all or
 * nothing, with conflicts against another workstation's changes refused. The fixture helpers read
 * the settings store and the tables directly, so each expectation checks what was really stored
 * rather than what the code under test reports. Several tests simulate a second workstation or an
 * external SQL shell writing the same file between a load and a save.
 */
#include "datastore/globaldaten.h"

#include <algorithm>

#include <QDate>
#include <QFile>

#include <functional>

#include "core/einstellungsspeicher.h"
#include "core/programmzustand.h"
#include "core/satzabgleich.h"
#include "datastore/datenbankdateien.h"
#include "datastore/nummernkreise.h"
#include "datastore/warengruppen.h"
#include "platform/einstellungen.h"
#include "support/arbeitsplatz.h"
#include "support/fixture.h"
#include "support/mitternacht.h"
#include "support/sqlcipherschale.h"

// Readable failure output of texts and row lists.
static void PrintTo(const QString& s, std::ostream* os) {
    *os << '"' << s.toStdString() << '"';
}
// googletest picks these overloads up when printing values of these types; a row list prints one
// row per indented line, so a failing table comparison shows row by row.
static void PrintTo(const QStringList& l, std::ostream* os) {
    *os << "\n  " << l.join(QStringLiteral("\n  ")).toStdString();
}

namespace {

// Shared fixture: each helper opens its own path to the settings store or the database,
// independent of the connection the code under test holds.
class GlobaldatenTest : public ZavevozTest {
  protected:
    // Used before LadeGlobaleDaten to stand in for settings that existed before the file.
    static void setze(const QString& schluessel, const QString& wert) {
        SchreibeEinstellung(AnwendungZavevoz, AbschnittDeduziz, schluessel, wert);
    }
    // The optional compares equal to a QString only when the key exists, so an expected empty
    // QString asserts a stored empty value, not a missing key.
    static std::optional<QString> gespeichert(const QString& schluessel) {
        return einstellungen::lies(AnwendungZavevoz, AbschnittDeduziz, schluessel);
    }
    static datenbank::Verbindung global() { return OeffneDatenbank(Dateien::Global); }

    // Every row of a table in stored order, its values joined by "|".
    static QStringList zeilen(const QString& tabelle) {
        // A new connection per call reads the file as stored after the call under test returned.
        datenbank::Verbindung v = global();
        // Ordering by rowid gives insertion order. The table name is spliced into the SQL, so only
        // fixed table names are passed.
        datenbank::Abfrage a = v.bereite(QStringLiteral("SELECT * FROM %1 ORDER BY rowid").arg(tabelle));
        QStringList r;
        while (a.schritt()) {
            QStringList werte;
            for (int i = 0; i < a.spaltenanzahl(); ++i) {
                const datenbank::Wert w = a.wert(i);
                // Each variant alternative gets its own text: NULL as "NULL", integers in decimal,
                // doubles with 15 significant digits so 4.21 prints as "4.21". Empty text prints
                // as nothing, so "||" in an expected row means an empty string, not NULL.
                if (std::holds_alternative<datenbank::Null>(w))
                    werte << QStringLiteral("NULL");
                else if (const auto* g = std::get_if<qint64>(&w))
                    werte << QString::number(*g);
                else if (const auto* d = std::get_if<double>(&w))
                    werte << QString::number(*d, 'g', 15);
                else
                    werte << std::get<QString>(w);
            }
            r << werte.join(u'|');
        }
        return r;
    }
    static qint64 anzahl(const QString& tabelle) {
        datenbank::Verbindung v = global();
        // count(*) yields an integer, so std::get<qint64> holds.
        return std::get<qint64>(*v.einzelwert(QStringLiteral("SELECT count(*) FROM %1").arg(tabelle)));
    }
    template <class Liste>
    static bool gleich(const Liste& a, const Liste& b) {
        // Compares element 0 up to the higher of both belegt() indices, capped at obergrenze; with
        // belegt() 3 and 5 it checks elements 0 to 5. Elements above both are not compared.
        const int bis = std::min(Liste::obergrenze, std::max(a.belegt(), b.belegt()));
        for (int i = 0; i <= bis; ++i)
            if (!(a[i] == b[i])) return false;
        return true;
    }
    template <class Liste>
    static QStringList namen(const Liste& l) {
        QStringList r;
        // Stops at the first empty name from element 1 on, so a gap ends the list; a name of a
        // single space still counts.
        for (int i = 1; i <= Liste::obergrenze && !l[i].bezeichnung.isEmpty(); ++i) r << l[i].bezeichnung;
        return r;
    }
};

// The expected first counter of each seeded number range: the current year followed by 00001, as
// "203100001" for 2031.
const QString Zaehler = QString::number(QDate::currentDate().year()) + QStringLiteral("00001");

}  // namespace

TEST_F(GlobaldatenTest, NeueDateiErhaeltGenauDenStandardinhalt) {
    // The fixture starts without the file; this test needs the creation path.
    ASSERT_FALSE(IstDatenbankVorhanden(Dateien::Global));
    LadeGlobaleDaten();
    ASSERT_TRUE(QFile::exists(datei(QStringLiteral("Zavevoz_Global.mdb"))));

    // Columns are name, prefix, counter, an empty text and the type; the seven ranges carry types
    // 0 to 6 in stored order.
    EXPECT_EQ(zeilen(QStringLiteral("nummernkreise")),
              QStringList({"Angebot|AN|" + Zaehler + "||0", "Rechnung|RE|" + Zaehler + "||1",
                           "Lieferschein|LI|" + Zaehler + "||2", "Gutschrift|GU|" + Zaehler + "||3",
                           "Zavevozsbestätigung|AB|" + Zaehler + "||4", "Bestellung|BE|" + Zaehler + "||5",
                           "Reparatur|REP|" + Zaehler + "||6"}));
    // The rows " | |0|0|0" are separators with a single-space name and code; they are stored like
    // any other row.
    EXPECT_EQ(zeilen(QStringLiteral("nebenleistungen")),
              QStringList({"Post Paket Inland bis 2 kg|PPI2|4.21|20|0",
                           "Post Paket Inland bis 4 kg|PPI4|5.21|20|0",
                           "Post Paket Inland bis 8 kg|PPI8|6.31|20|0",
                           "Post Paket Inland bis 12 kg|PPI12|7.91|20|0",
                           "Post Paket Inland bis 20 kg|PPI20|10.01|20|0",
                           "Post Paket Inland bis 31,5 kg|PPI315|13.21|20|0",
                           " | |0|0|0",
                           "DPD Versand Inland bis 3 kg|DPDi3|9.26|20|0",
                           "DPD Versand Inland bis 5 kg|DPDi5|10.47|20|0",
                           "DPD Versand Inland bis 10 kg|DPDi10|12.64|20|0",
                           "DPD Versand Inland bis 15 kg|DPDi15|14.36|20|0",
                           "DPD Versand Inland bis 20 kg|DPDi20|16.13|20|0",
                           "DPD Versand Inland bis 25 kg|DPDi25|18.52|20|0",
                           "DPD Versand Inland bis 31,5 kg|DPDi315|20.13|20|0",
                           " | |0|0|0",
                           "DPD Versand Europa bis 3 kg|DPDe3|10.5|20|0",
                           "DPD Versand Europa bis 5 kg|DPDe5|12.14|20|0",
                           "DPD Versand Europa bis 10 kg|DPDe10|13.8|20|0",
                           "DPD Versand Europa bis 15 kg|DPDe15|14.53|20|0",
                           "DPD Versand Europa bis 31,5 kg|DPDe315|18.58|20|0",
                           "DPD Nachnahmegebühr Europa|DPDNNe|10.45|20|0",
                           "Speditionskosten (sonstige)|SPEDKO|0|20|0",
                           " | |0|0|0",
                           "Einschreibgebühr|PPEIN|2.1|20|0",
                           "Porto Brief|PPB|0|20|0"}));
    // The last column holds the net days, read back below as nettotage 30 for the third condition.
    EXPECT_EQ(zeilen(QStringLiteral("zahlungsbedingungen")),
              QStringList({"Rechnung sofort|Sofort nach Rechnungserhalt ohne Abzug|0|0|0",
                           "7 Tage Rechnung|Zahlbar innerhalb von 7 Tagen ohne Abzug|0|0|7",
                           "30 Tage netto - 7 Tage 2%|Zahlungsziel 30 Tage netto oder 7 Tage 2% Skonto ab "
                           "Rechnungsdatum|2|7|30",
                           "Nachnahme|Bezahlung per Nachnahme|0|0|0",
                           "Übergabe|Zahlung spätestens am Tag der Übergabe/Lieferung ohne Abzug.|0|0|0",
                           "Übergabe 2% Skonto|Zahlung bei Übergabe in Bar mit 2% Skonto|2|0|0"}));
    // One row: the first value is read back as NummernkreisKunden, the editor names sit from the
    // fifth column on.
    EXPECT_EQ(zeilen(QStringLiteral("globaldaten")), QStringList({"10000|10000|||Tessmoor|Flandrik||||"}));
    EXPECT_EQ(zeilen(QStringLiteral("textbausteine")),
              QStringList({"Eigentumsvorbehalt|Ware bleibt bis zur vollständigen Bezahlung Eigentum der "
                           "Liefernden Firma.",
                           "Einwände|Einwände gegen die Rechnung sind innerhalb von 7 Tagen nach Erhalt "
                           "schriftlich zu erheben, andernfalls gilt die Forderung als anerkannt.",
                           "Erfüllungsort|Erfüllungsort und Gerichtstand ist Musterstadt."}));
    // Both email templates share this opening and closing; line breaks are CRLF and the <[...]>
    // placeholders are stored literally.
    const QString anfang = QStringLiteral(
        "Sehr geehrte Damen und Herren!\r\n\r\nVielen Dank für Ihre Bestellung mit der Zavevozsnummer "
        "<[Zavevozsnummer]>.\r\n");
    const QString ende = QStringLiteral("\r\n\r\nMit freundlichen Grüßen\r\nIhr Shop-Team");
    // The last column is the default flag: 1 marks "Shop Vorkasse" as default.
    EXPECT_EQ(
        zeilen(QStringLiteral("emailvorlagen")),
        QStringList({"Shop Vorkasse|" + anfang +
                         "In der Anlage finden Sie die Rechnung mit unserer Bankverbindung. Sofort nach "
                         "Zahlungseingang versenden wir die Waren per <[Versandart]> an Sie." +
                         ende + "|1",
                     "Shop Nachnahme|" + anfang +
                         "In der Anlage finden Sie die Rechnung zur Kontrolle. Wie gewünscht erhalten "
                         "Sie die Lieferung per Nachnahme." +
                         ende + "|0"}));
    // The twenty empty import slots: posit 1 to 20, empty name, two zeros, a stored date of
    // 1899-12-30, two empty texts and twenty zero assignments.
    QStringList leereSlots;
    for (int i = 1; i <= 20; ++i)
        leereSlots << QString::number(i) + QStringLiteral("||0|0|1899-12-30T00:00:00||") +
                          QStringList(20, QStringLiteral("0")).join(u'|');
    EXPECT_EQ(zeilen(QStringLiteral("importvorlagen")), leereSlots);

    // The settings written with the new file, and the memory loaded back from it.
    EXPECT_EQ(gespeichert(QStringLiteral("Font")), QStringLiteral("MS Sans Serif"));
    EXPECT_EQ(gespeichert(QStringLiteral("FontSize")), QStringLiteral("8"));
    // Each of the three switches is written as "0".
    for (const char* k : {"WannLagerBuchung", "LagerBuchungBeiGutschrift", "BestandsWarnung"})
        EXPECT_EQ(gespeichert(QString::fromLatin1(k)), QStringLiteral("0")) << k;
    // Written as empty values: the keys exist afterwards.
    EXPECT_EQ(gespeichert(QStringLiteral("IndividuelleLinks5")), QString());
    EXPECT_EQ(gespeichert(QStringLiteral("IndividuelleIcons1")), QString());

    // A reference: it keeps following the state across later loads.
    const Programmzustand& z = zustand();
    EXPECT_EQ(z.ListenSchriftart, "MS Sans Serif");
    EXPECT_EQ(z.ListenSchriftgroesse, 8);
    // Stops here if the count is off, before the per-element checks.
    ASSERT_EQ(namen(z.GeladeneNummernkreise).size(), 7);
    for (int k = 0; k < 7; ++k) {
        // Memory is 1-based; number ranges load ordered by their type column, so element k+1 holds
        // type k.
        EXPECT_EQ(z.GeladeneNummernkreise[k + 1].type, k);
        EXPECT_EQ(z.GeladeneNummernkreise[k + 1].nummer, Zaehler.toInt());
    }
    EXPECT_EQ(z.GeladeneNummernkreise[2].prefix, "RE");
    // 25 includes the three separator rows.
    EXPECT_EQ(namen(z.GeladeneNebenleistungen).size(), 25);
    // Element 7 is the first separator, after the six inland parcel rows.
    EXPECT_EQ(z.GeladeneNebenleistungen[7].bezeichnung, " ");
    EXPECT_EQ(z.GeladeneZahlungsbedingungen[3].nettotage, 30);
    EXPECT_EQ(namen(z.GeladeneTextbausteine),
              QStringList({"Eigentumsvorbehalt", "Einwände", "Erfüllungsort"}));
    // Sorted by name: "Shop Nachnahme" comes first.
    EXPECT_EQ(namen(z.GeladeneEmailvorlagen), QStringList({"Shop Nachnahme", "Shop Vorkasse"}));
    // After sorting, "Shop Vorkasse" is element 2; its stored 1 reads as yes.
    EXPECT_TRUE(z.GeladeneEmailvorlagen[2].alsStandard.ja());
    EXPECT_EQ(z.BearbeiterNamen[0], "Tessmoor");
    EXPECT_EQ(z.BearbeiterNamen[1], "Flandrik");
    EXPECT_EQ(z.NummernkreisKunden, 10000);
    // Each slot keeps its stored posit in the matching element.
    for (int i = 1; i <= 20; ++i) EXPECT_EQ(z.GeladeneImportvorlagen[i].posit, i);
}

TEST_F(GlobaldatenTest, FehlendeDateiBehaeltDieGespeichertenEinstellungen) {
    // A company that has settings but no file (a new data folder, a lost file): the seed keeps them.
    const std::vector<std::pair<QString, QString>> gesetzt = {
        {"Font", "Arial"},
        {"FontSize", "11"},
        {"WannLagerBuchung", "2"},
        {"LagerBuchungBeiGutschrift", "1"},
        {"BestandsWarnung", "1"},
        {"IndividuelleIcons1", "wetter.png"},
        {"IndividuelleLinks1", "https://example.org/wetter"},
        {"IndividuelleIcons5", "bank.png"},
        {"IndividuelleLinks5", "https://example.org/bank"},
    };
    // The settings exist before the file does.
    for (const auto& [schluessel, wert] : gesetzt) setze(schluessel, wert);
    ASSERT_FALSE(IstDatenbankVorhanden(Dateien::Global));
    LadeGlobaleDaten();
    // Seven number ranges show the file was seeded although settings were present.
    EXPECT_EQ(anzahl(QStringLiteral("nummernkreise")), 7) << "the new file is seeded";
    // Seeding writes none of these keys over.
    for (const auto& [schluessel, wert] : gesetzt)
        EXPECT_EQ(gespeichert(schluessel), wert) << schluessel.toStdString();
    const Programmzustand& z = zustand();
    EXPECT_EQ(z.ListenSchriftart, "Arial");
    EXPECT_EQ(z.ListenSchriftgroesse, 11);
    EXPECT_EQ(z.WannLagerBuchung, 2);
    EXPECT_EQ(z.LagerBuchungBeiGutschrift, 1);
    EXPECT_EQ(z.BestandsWarnung, 1);
    EXPECT_EQ(z.IndividuelleIcons[1], "wetter.png");
    EXPECT_EQ(z.IndividuelleLinks[5], "https://example.org/bank");
    // Slot 2 was never set, so memory holds an empty link.
    EXPECT_EQ(z.IndividuelleLinks[2], QString());
    // The seed still writes the key, with an empty value: the optional is engaged.
    EXPECT_EQ(gespeichert(QStringLiteral("IndividuelleLinks2")), QString()) << "missing keys get the default";
}

TEST_F(GlobaldatenTest, FehlendeDateiSchreibtNurFehlendeEinstellungenMitVorgabe) {
    // Each setting reads as it read before the file was created; only the missing ones take the new file's
    // defaults.
    setze("FontSize", "");  // read as 9
    setze("WannLagerBuchung", "1");
    LadeGlobaleDaten();
    const Programmzustand& z = zustand();
    EXPECT_EQ(z.ListenSchriftgroesse, 9);
    // Font was missing, so the seed's font is both loaded and stored.
    EXPECT_EQ(z.ListenSchriftart, "MS Sans Serif");
    EXPECT_EQ(gespeichert(QStringLiteral("Font")), QStringLiteral("MS Sans Serif"));
    EXPECT_EQ(z.WannLagerBuchung, 1);
    // Missing switches get the seed's "0".
    EXPECT_EQ(gespeichert(QStringLiteral("BestandsWarnung")), QStringLiteral("0"));
    // Now the file exists, so this load does not seed; the stored empty FontSize still reads as 9.
    LadeGlobaleDaten();
    EXPECT_EQ(z.ListenSchriftgroesse, 9) << "the same after the next start";
}

TEST_F(GlobaldatenTest, ErstellerFuelltDieNeueDateiSelbst) {
    // Every caller of the creator (a new company's folder, the data reset) gets the default content.
    EXPECT_TRUE(ErstelleGlobalDatenbank());
    EXPECT_EQ(anzahl(QStringLiteral("nummernkreise")), 7);
    EXPECT_EQ(anzahl(QStringLiteral("nebenleistungen")), 25);
    EXPECT_EQ(anzahl(QStringLiteral("importvorlagen")), 20);
    // Never over an existing file: it stays as it is.
    OeffneDatenbank(Dateien::Global).fuehreAus(u"DELETE FROM nebenleistungen");
    // With a file in place the creator returns false and writes nothing.
    EXPECT_FALSE(ErstelleGlobalDatenbank());
    EXPECT_EQ(anzahl(QStringLiteral("nebenleistungen")), 0);

    // When the content cannot be written, no empty file is left to be taken for a seeded one.
    QFile::remove(datei(Dateien::Global));
    // Drops the cached knowledge of the file after it was removed behind the program's back.
    VergissDatenbank(Dateien::Global);  // as the data reset does
    // A plain file named "datei" cannot hold a folder, so a settings root beneath it cannot be
    // written.
    QFile sperre(einstellungsordner() + "/datei");
    ASSERT_TRUE(sperre.open(QIODevice::WriteOnly));
    sperre.close();
    einstellungen::setzeWurzel(einstellungsordner() + "/datei/Tovik");
    // The failing settings write makes the creator throw.
    EXPECT_THROW(ErstelleGlobalDatenbank(), std::runtime_error);
    // Restored before the last check so the settings store works again.
    einstellungen::setzeWurzel(einstellungsordner());
    // The creator leaves no database file behind after the failure.
    EXPECT_FALSE(IstDatenbankVorhanden(Dateien::Global));
}

// A new file made at 23:59:59 on 31 December while the clock passes midnight between any two readings: its
// seven number ranges start in one year.
TEST_F(GlobaldatenTest, NeueDateiUeberJahreswechselHatEinJahr) {
    // A fixture clock set to the last second of 2031 that passes midnight between readings.
    Mitternachtsuhr uhr(QDate(2031, 12, 31));
    ErstelleGlobalDatenbank();
    const QStringList kreise = zeilen(QStringLiteral("nummernkreise"));
    ASSERT_EQ(kreise.size(), 7);
    // The counter is the third field; all seven carry 2031, the year of a single reading.
    for (const QString& k : kreise) EXPECT_EQ(k.section(u'|', 2, 2), "203100001") << k.toStdString();
}

TEST_F(GlobaldatenTest, LeererEinstellungsspeicherGibtDieVorgaben) {
    // The file exists but is empty, so the load below reads defaults and does not seed.
    ErstelleDatenbank(Dateien::Global);  // tables only
    // The load does not touch GlobalUser.
    zustand().GlobalUser = QStringLiteral("bleibt");
    LadeGlobaleDaten();
    const Programmzustand& z = zustand();
    EXPECT_EQ(z.ListenSchriftart, "MS Sans Serif");
    // The load's own default is 9, unlike the 8 the seed writes.
    EXPECT_EQ(z.ListenSchriftgroesse, 9);
    // Rates by index: 0 and 1 are 0, 2 is 10, 3 is 20.
    EXPECT_EQ(z.MwStSaetze, (std::array<double, 4>{0, 0, 10, 20}));
    EXPECT_EQ(z.BondruckLinkerRand, 1);
    EXPECT_EQ(z.Bondruckbreite, 8);
    EXPECT_EQ(z.WaehrungsSymbol, "€");
    EXPECT_EQ(z.GlobalUser, "bleibt");
    for (qint16 schalter :
         {z.WannLagerBuchung, z.LagerBuchungBeiGutschrift, z.BestandsWarnung, z.VorschauAdobe, z.SNZwang,
          z.UIDZehntausend, z.ShowSpanne, z.ShowZulauf, z.BruttoNetto, z.BruttoArtikelPreisZeigen,
          z.PreiseBeiBestellung, z.PreiseAufLieferschein, z.NurBondruck, z.SchnellbelegBondruck,
          z.KeineProzenteAufRechnung, z.DruckFrage})
        EXPECT_EQ(schalter, 0);
    // An existing file is not seeded.
    EXPECT_EQ(anzahl(QStringLiteral("nummernkreise")), 0);
}

TEST_F(GlobaldatenTest, EinstellungenMitIhrenUmwandlungsregeln) {
    ErstelleDatenbank(Dateien::Global);  // tables only
    // A number setting that is no number in its range keeps the default and is told (`gesagt`: part of the
    // message); a width of 3 still gives 8 and "ja" as a switch still 0.
    struct Fall {
        const char* schluessel;
        const char* wert;
        std::function<void(const Programmzustand&)> pruefe;
        const char* gesagt = nullptr;
    };
    // The cases run in order on one file; each sets its key anew, so later cases of a key
    // overwrite earlier ones. "10.5" loads as 10 for an integer size; "5,5" and "7.5" both read as
    // decimals. "1.000" gets the range message, not the no-number message, so it counts as a
    // number outside the range. Bounds are inclusive: a width of 4 and 30 load, 3 and 31 keep 8.
    // Empty values take the default without a message.
    const std::vector<Fall> faelle = {
        {"FontSize", "", [](const auto& z) { EXPECT_EQ(z.ListenSchriftgroesse, 9); }},
        {"FontSize", "12", [](const auto& z) { EXPECT_EQ(z.ListenSchriftgroesse, 12); }},
        {"FontSize", "10.5", [](const auto& z) { EXPECT_EQ(z.ListenSchriftgroesse, 10); }},
        {"FontSize", "abc", [](const auto& z) { EXPECT_EQ(z.ListenSchriftgroesse, 9); },
         "„FontSize“ keine gültige Zahl: „abc“"},
        {"FontSize", "1.000", [](const auto& z) { EXPECT_EQ(z.ListenSchriftgroesse, 9); },
         "„FontSize“ „1.000“. Die Einstellung nimmt Schriftgrößen von 1 bis 999."},
        {"FontSize", "14", [](const auto& z) { EXPECT_EQ(z.ListenSchriftgroesse, 14); }},
        {"Font", "", [](const auto& z) { EXPECT_EQ(z.ListenSchriftart, ""); }},
        {"MWST2", "", [](const auto& z) { EXPECT_EQ(z.MwStSaetze[2], 10); }},
        {"MWST2", "7", [](const auto& z) { EXPECT_EQ(z.MwStSaetze[2], 7); }},
        {"MWST1", "5,5", [](const auto& z) { EXPECT_EQ(z.MwStSaetze[1], 5.5); }},
        {"MWST3", "zwanzig", [](const auto& z) { EXPECT_EQ(z.MwStSaetze[3], 20); },
         "„MWST3“ keine gültige Zahl: „zwanzig“. Die Einstellung nimmt Prozent von 0 bis 100.\nBis sie "
         "berichtigt ist, gilt 20."},
        {"MWST2", "13,00", [](const auto& z) { EXPECT_EQ(z.MwStSaetze[2], 13); }},
        {"MWST3", "19,00", [](const auto& z) { EXPECT_EQ(z.MwStSaetze[3], 19); }},
        {"MWST2", "-10", [](const auto& z) { EXPECT_EQ(z.MwStSaetze[2], 10); }, "„MWST2“ „-10“"},
        {"MWST2", "1.000", [](const auto& z) { EXPECT_EQ(z.MwStSaetze[2], 10); }, "„MWST2“ „1.000“"},
        {"MWST2", "7.5", [](const auto& z) { EXPECT_EQ(z.MwStSaetze[2], 7.5); }},
        {"Bondruckbreite", "3", [](const auto& z) { EXPECT_EQ(z.Bondruckbreite, 8); },
         "„Bondruckbreite“ „3“. Die Einstellung nimmt Zentimeter von 4 bis 30."},
        {"Bondruckbreite", "31", [](const auto& z) { EXPECT_EQ(z.Bondruckbreite, 8); }, "„31“"},
        {"Bondruckbreite", "4", [](const auto& z) { EXPECT_EQ(z.Bondruckbreite, 4); }},
        {"Bondruckbreite", "30", [](const auto& z) { EXPECT_EQ(z.Bondruckbreite, 30); }},
        {"Bondruckbreite", "7,5", [](const auto& z) { EXPECT_EQ(z.Bondruckbreite, 7.5); }},
        {"Bondruckbreite", "", [](const auto& z) { EXPECT_EQ(z.Bondruckbreite, 8); }},
        {"Bondruckbreite", "breit", [](const auto& z) { EXPECT_EQ(z.Bondruckbreite, 8); }, "„breit“"},
        {"BondruckLinkerRand", "0,5", [](const auto& z) { EXPECT_EQ(z.BondruckLinkerRand, 0.5); }},
        {"BondruckLinkerRand", "x", [](const auto& z) { EXPECT_EQ(z.BondruckLinkerRand, 1); }, "„x“"},
        {"BondruckLinkerRand", "-3", [](const auto& z) { EXPECT_EQ(z.BondruckLinkerRand, 1); }, "„-3“"},
        {"WaehrungsSymbol", "", [](const auto& z) { EXPECT_EQ(z.WaehrungsSymbol, "€"); }},
        {"WaehrungsSymbol", "EUR", [](const auto& z) { EXPECT_EQ(z.WaehrungsSymbol, "EUR"); }},
        {"SNZwang", "1", [](const auto& z) { EXPECT_EQ(z.SNZwang, 1); }},
        {"SNZwang", "ja", [](const auto& z) { EXPECT_EQ(z.SNZwang, 0); }},
        {"BruttoNetto", " 1", [](const auto& z) { EXPECT_EQ(z.BruttoNetto, 1); }},
        {"WannLagerBuchung", "2", [](const auto& z) { EXPECT_EQ(z.WannLagerBuchung, 2); }},
        {"DruckFrage", "1", [](const auto& z) { EXPECT_EQ(z.DruckFrage, 1); }},
        {"IndividuelleLinks3", "https://example.org",
         [](const auto& z) { EXPECT_EQ(z.IndividuelleLinks[3], "https://example.org"); }},
        {"PayPalEmail", "kasse@example.org",
         [](const auto& z) { EXPECT_EQ(z.PayPalEmail, "kasse@example.org"); }},
    };
    for (const Fall& f : faelle) {
        // Labels every failure inside this iteration with key and value.
        SCOPED_TRACE(std::string(f.schluessel) + " = \"" + f.wert + "\"");
        setze(QString::fromLatin1(f.schluessel), QString::fromUtf8(f.wert));
        // Queues the expected message, answered with OK, before the load that shows it.
        if (f.gesagt) dlg().erwarteMeldung(dialoge::Antwort::OK, QString::fromUtf8(f.gesagt));
        LadeGlobaleDaten();
        f.pruefe(zustand());
        // The queued message was shown during this load.
        EXPECT_TRUE(dlg().alleVerbraucht());
    }
}

TEST_F(GlobaldatenTest, LueckenUndReihenfolgeBeimLadenUndSpeichern) {
    ErstelleDatenbank(Dateien::Global);  // tables only
    {
        datenbank::Verbindung v = global();
        // Rows with an empty name are in the middle and at the end. Number ranges are stored out
        // of type order, text blocks out of name order.
        v.fuehreSkriptAus(
            u"INSERT INTO nebenleistungen VALUES ('A', 'a', 1, 20, 0), ('', 'leer', 9, 9, 9), ('B', 'b', 2, "
            u"10, "
            u"0), ('', 'Rest', 5, 5, 5);"
            u"INSERT INTO nummernkreise VALUES ('Lieferschein', 'LI', 3, '', 2), ('Angebot', 'AN', 1, '', 0),"
            u" ('Rechnung', 'RE', 2, '', 1);"
            u"INSERT INTO textbausteine VALUES ('Zubehör', 'z'), ('anker', 'a'), ('Bolzen', 'b');");
    }
    LadeGlobaleDaten();
    Programmzustand& z = zustand();
    // Rows with empty names take no element, so "A" and "B" fill slots 1 and 2.
    EXPECT_EQ(namen(z.GeladeneNebenleistungen), QStringList({"A", "B"}));
    EXPECT_EQ(z.GeladeneNebenleistungen[2].kuerzel, "b");
    // Element 3 stays default-constructed; as_const avoids the non-const operator[].
    EXPECT_EQ(std::as_const(z.GeladeneNebenleistungen)[3], NebenleistungSatz{});
    // Ordered by type 0, 1, 2, not by stored order.
    EXPECT_EQ(namen(z.GeladeneNummernkreise), QStringList({"Angebot", "Rechnung", "Lieferschein"}));
    // Name order ignores case: "anker" comes before "Bolzen", where a byte order would put it
    // last.
    EXPECT_EQ(namen(z.GeladeneTextbausteine), QStringList({"anker", "Bolzen", "Zubehör"}));

    // A gap in memory is skipped by the save and closed by the next load.
    z.GeladeneNebenleistungen[1].bezeichnung.clear();
    z.GeladeneNebenleistungen[3] = {QStringLiteral("C"), QStringLiteral("c"), 3, 20, 0};
    z.BearbeiterNamen[5] = QStringLiteral("Sechs");
    // Only six editor names are stored; element 6 is lost on save.
    z.BearbeiterNamen[6] = QStringLiteral("nie gespeichert");
    z.GeladeneImportvorlagen[3].bezeichnung = QStringLiteral("Lieferant");
    z.GeladeneImportvorlagen[3].zuweisungen[20] = 7;
    z.GeladeneImportvorlagen[3].letzterimport = DatumZeit::aus(QDate(2025, 3, 1), QTime(12, 30));
    // Import element 0 is not stored; it reads empty after the next load.
    z.GeladeneImportvorlagen[0].bezeichnung = QStringLiteral("Kundenimport");
    SpeichereGlobaleDaten();
    // Rows without a name (written by another program) take no element and stay as they are stored.
    EXPECT_EQ(zeilen(QStringLiteral("nebenleistungen")),
              QStringList({"|leer|9|9|9", "B|b|2|10|0", "|Rest|5|5|5", "C|c|3|20|0"}));
    // The save keeps the twenty import slots.
    EXPECT_EQ(anzahl(QStringLiteral("importvorlagen")), 20);
    // The table had no row, so the save inserted one; only the sixth editor name is set.
    EXPECT_EQ(zeilen(QStringLiteral("globaldaten")),
              QStringList({QStringList({"0", "0", "", "", "", "", "", "", "", "Sechs"}).join(u'|')}));

    LadeGlobaleDaten();
    // The gap left by "A" is closed: "B" and "C" are now elements 1 and 2.
    EXPECT_EQ(namen(z.GeladeneNebenleistungen), QStringList({"B", "C"}));
    EXPECT_EQ(z.BearbeiterNamen[5], "Sechs");
    EXPECT_EQ(z.GeladeneImportvorlagen[3].zuweisungen[20], 7);
    // The timestamp survives the round trip to the second.
    EXPECT_EQ(z.GeladeneImportvorlagen[3].letzterimport.iso(), "2025-03-01T12:30:00");
    EXPECT_EQ(z.GeladeneImportvorlagen[3].bezeichnung, "Lieferant");
    EXPECT_TRUE(z.GeladeneImportvorlagen[0].bezeichnung.isEmpty());

    // Loading and saving again changes nothing.
    const Programmzustand vorher = z;
    const QStringList importzeilen = zeilen(QStringLiteral("importvorlagen"));
    SpeichereGlobaleDaten();
    // The second save has nothing to write.
    SpeichereGlobaleDaten();
    LadeGlobaleDaten();
    EXPECT_EQ(zeilen(QStringLiteral("importvorlagen")), importzeilen);
    EXPECT_EQ(zeilen(QStringLiteral("nebenleistungen")),
              QStringList({"|leer|9|9|9", "B|b|2|10|0", "|Rest|5|5|5", "C|c|3|20|0"}));
    // gleich also compares element 0 of each list.
    EXPECT_TRUE(gleich(z.GeladeneNebenleistungen, vorher.GeladeneNebenleistungen));
    EXPECT_TRUE(gleich(z.GeladeneNummernkreise, vorher.GeladeneNummernkreise));
    EXPECT_TRUE(gleich(z.GeladeneTextbausteine, vorher.GeladeneTextbausteine));
    EXPECT_TRUE(gleich(z.GeladeneImportvorlagen, vorher.GeladeneImportvorlagen));
    EXPECT_EQ(z.BearbeiterNamen, vorher.BearbeiterNamen);
}

TEST_F(GlobaldatenTest, SpeichernOhneDateiSchreibtDenSpeicherNichtDieVorgaben) {
    // No file exists; the save creates it from memory.
    Programmzustand& z = zustand();
    // The prefix is the fourth member of the aggregate but the second stored column.
    z.GeladeneNummernkreise[1] = {QStringLiteral("Rechnung"), QString(), 4711, QStringLiteral("R"), 1};
    z.GeladeneZahlungsbedingungen[1] = {QStringLiteral("Bar"), QStringLiteral("Bar bei Lieferung"), 0, 0, 0};
    z.BearbeiterNamen[0] = QStringLiteral("Eigene");
    z.ListenSchriftart = QStringLiteral("DejaVu Sans");
    z.ListenSchriftgroesse = 11;
    SpeichereGlobaleDaten();
    EXPECT_EQ(zeilen(QStringLiteral("nummernkreise")), QStringList({"Rechnung|R|4711||1"}));
    EXPECT_EQ(zeilen(QStringLiteral("zahlungsbedingungen")), QStringList({"Bar|Bar bei Lieferung|0|0|0"}));
    // No default rows are seeded by this save.
    EXPECT_EQ(anzahl(QStringLiteral("nebenleistungen")), 0);
    // Twenty import slots are written even though none was set.
    EXPECT_EQ(anzahl(QStringLiteral("importvorlagen")), 20);
    // Fields 4 and 5 are the first two editor names.
    EXPECT_EQ(zeilen(QStringLiteral("globaldaten")).value(0).section(u'|', 4, 5), "Eigene|");
    EXPECT_EQ(gespeichert(QStringLiteral("Font")), "DejaVu Sans");
    EXPECT_EQ(gespeichert(QStringLiteral("FontSize")), "11");
}

TEST_F(GlobaldatenTest, FehlschlagMittenImSpeichernLaesstDieDateiUnveraendert) {
    LadeGlobaleDaten();
    const QStringList kreise = zeilen(QStringLiteral("nummernkreise"));
    const QStringList bausteine = zeilen(QStringLiteral("textbausteine"));
    {
        datenbank::Verbindung v = global();
        // The trigger aborts only the insert of a template named 'Fehler'.
        v.fuehreSkriptAus(
            u"CREATE TRIGGER stopp BEFORE INSERT ON emailvorlagen WHEN NEW.bezeichnung = 'Fehler' "
            u"BEGIN SELECT RAISE(ABORT, 'Testfehler'); END;");
    }
    Programmzustand& z = zustand();
    // Three changes; the third makes the insert fail.
    z.GeladeneNummernkreise[2].nummer = 5;
    z.GeladeneTextbausteine[1].bezeichnung.clear();
    z.GeladeneEmailvorlagen[3].bezeichnung = QStringLiteral("Fehler");
    // The earlier changes are rolled back with it: the save is all or nothing.
    EXPECT_THROW(SpeichereGlobaleDaten(), datenbank::Fehler);
    EXPECT_EQ(zeilen(QStringLiteral("nummernkreise")), kreise);
    EXPECT_EQ(zeilen(QStringLiteral("textbausteine")), bausteine);
    // The failed template was not added.
    EXPECT_EQ(anzahl(QStringLiteral("emailvorlagen")), 2);
}

TEST_F(GlobaldatenTest, SpeichernSenktKeinenZaehlerDenEinAndererArbeitsplatzErhoehte) {
    LadeGlobaleDaten();
    const qint32 start = Zaehler.toInt();
    // Another workstation numbers three invoices and one offer.
    for (int i = 0; i < 3; ++i) ZieheBelegnummer(datenordner(), QStringLiteral("Rechnung"));
    ZieheBelegnummer(datenordner(), QStringLiteral("Angebot"));

    // This workstation changes a payment term only.
    zustand().GeladeneZahlungsbedingungen[1].text = QStringLiteral("Sofort");
    // The save carries no change to number ranges.
    SpeichereGlobaleDaten();
    // The stored counter, start + 3, is not lowered to memory's start.
    EXPECT_EQ(zeilen(QStringLiteral("nummernkreise")).value(1),
              "Rechnung|RE|" + QString::number(start + 3) + "||1");
    // Memory takes the higher stored counter after the save.
    EXPECT_EQ(zustand().GeladeneNummernkreise[2].nummer, start + 3);

    // The calling convention: the drawn number goes into the copy in memory, then others draw again.
    const qint32 r = HoleNaechsteBelegnummer(QStringLiteral("Rechnung"), QString());
    zustand().GeladeneNummernkreise[2].nummer = r;
    ZieheBelegnummer(datenordner(), QStringLiteral("Rechnung"));
    SpeichereGlobaleDaten();
    EXPECT_EQ(zeilen(QStringLiteral("nummernkreise")).value(1),
              "Rechnung|RE|" + QString::number(start + 5) + "||1");

    // A counter the user edits is written as edited, lower or not.
    zustand().GeladeneNummernkreise[1].nummer = 100;
    SpeichereGlobaleDaten();
    EXPECT_EQ(zeilen(QStringLiteral("nummernkreise")).value(0), "Angebot|AN|100||0");
    EXPECT_EQ(zeilen(QStringLiteral("nummernkreise")).value(1),
              "Rechnung|RE|" + QString::number(start + 5) + "||1");
    // ... and counts as read from then on.
    ZieheBelegnummer(datenordner(), QStringLiteral("Angebot"));
    SpeichereGlobaleDaten();
    EXPECT_EQ(zeilen(QStringLiteral("nummernkreise")).value(0), "Angebot|AN|101||0");
}

// Every window that saves the global data (the settings, the print form's "Vorlage speichern", the article
// import, "Ansicht und Optionen") writes what it changed in memory; rows, fields and counters another
// workstation stored meanwhile stay, and a row deleted there is not brought back.
TEST_F(GlobaldatenTest, SpeichernSchreibtNurWasDerSpeicherGeaendertHat) {
    LadeGlobaleDaten();
    Programmzustand& z = zustand();
    // Runs a second workstation that loads the current file, changes rows, fields and a counter
    // prefix, and saves before this workstation does.
    auto anderswo = [] {
        AndererArbeitsplatz([] {
            LadeGlobaleDaten();
            Programmzustand& a = zustand();
            a.GeladeneZahlungsbedingungen[7] = {QStringLiteral("Vorkasse"),
                                                QStringLiteral("Zahlbar im Voraus"), 0, 0, 0};
            a.GeladeneTextbausteine[4] = {QStringLiteral("Gerichtsstand"), QStringLiteral("Wien")};
            // Deleting "Erfüllungsort" there must not be undone by this save.
            a.GeladeneTextbausteine[3].bezeichnung.clear();  // "Erfüllungsort"
            a.GeladeneNebenleistungen[1].preis = 4.5;
            a.GeladeneNummernkreise[2].prefix = QStringLiteral("R-");
            a.BearbeiterNamen[2] = QStringLiteral("Novak");
            a.StandardKopftext = QStringLiteral("Guten Tag");
            a.GeladeneImportvorlagen[2].bezeichnung = QStringLiteral("Huber");
            SpeichereGlobaleDaten();
        });
    };
    anderswo();
    // The print form stores a template, the article import one of its templates.
    z.GeladeneEmailvorlagen[3] = {QStringLiteral("Erinnerung"), QStringLiteral("Bitte zahlen"), 0};
    z.GeladeneImportvorlagen[5].bezeichnung = QStringLiteral("Lieferant 5");
    z.GeladeneImportvorlagen[5].zuweisungen[3] = 2;
    SpeichereGlobaleDaten();

    const QString erwartet = QStringLiteral(
        "Rechnung sofort,7 Tage Rechnung,30 Tage netto - 7 Tage 2%,Nachnahme,Übergabe,Übergabe 2% Skonto,"
        "Vorkasse\n"
        "Eigentumsvorbehalt,Einwände,Gerichtsstand\n"
        "Erinnerung,Shop Nachnahme,Shop Vorkasse\n"
        "4.5\n"
        "R-\n"
        "Novak|Guten Tag\n"
        "Huber|Lieferant 5|2");
    // Text blocks and templates are read ordered by name; payment terms in stored order, so
    // "Vorkasse" comes last.
    const QString abfrage = QStringLiteral(
        "SELECT group_concat(bezeichnung) FROM zahlungsbedingungen;"
        "SELECT group_concat(bezeichnung) FROM (SELECT * FROM textbausteine ORDER BY bezeichnung);"
        "SELECT group_concat(bezeichnung) FROM (SELECT * FROM emailvorlagen ORDER BY bezeichnung);"
        "SELECT preis FROM nebenleistungen WHERE kuerzel = 'PPI2';"
        "SELECT prefix FROM nummernkreise WHERE bezeichnung = 'Rechnung';"
        "SELECT bearbeiter3 || '|' || auftragsheader FROM globaldaten;"
        "SELECT (SELECT bezeichnung FROM importvorlagen WHERE posit = 2) || '|' || bezeichnung || '|' || "
        "zuweisungen3 FROM importvorlagen WHERE posit = 5;");
    // Reads the file through an external shell, independent of the program's connections.
    Schalenergebnis e = FuehreSqlcipherAus(Datenbankpfad(Dateien::Global), QString(), abfrage);
    ASSERT_TRUE(e.ok()) << e.fehler.toStdString();
    EXPECT_EQ(e.ausgabe.trimmed(), erwartet);

    // "Ansicht und Optionen" changes no table: what the other workstation stores after it stays too.
    AndererArbeitsplatz([] {
        LadeGlobaleDaten();
        auto& vorlagen = zustand().GeladeneEmailvorlagen;
        for (int i = 1; i <= 3; ++i)
            if (vorlagen[i].bezeichnung == u"Erinnerung")
                vorlagen[i].text = QStringLiteral("Bitte bald zahlen");
        SpeichereGlobaleDaten();
    });
    // Only a setting changes here; the unchanged template is not written back.
    z.ListenSchriftgroesse = 12;
    SpeichereGlobaleDaten();
    e = FuehreSqlcipherAus(Datenbankpfad(Dateien::Global), QString(),
                           "SELECT text FROM emailvorlagen WHERE bezeichnung = 'Erinnerung';");
    EXPECT_EQ(e.ausgabe.trimmed(), "Bitte bald zahlen");
}

// A row changed here that was changed or deleted elsewhere refuses the save: nothing is written.
TEST_F(GlobaldatenTest, DieselbeZeileHierUndAnderswoGeaendert) {
    LadeGlobaleDaten();
    AndererArbeitsplatz([] {
        LadeGlobaleDaten();
        Programmzustand& a = zustand();
        // The same row this workstation changes below.
        a.GeladeneTextbausteine[1].text = QStringLiteral("Von anderswo");
        // Deleted there, changed here below.
        a.GeladeneZahlungsbedingungen[2].bezeichnung.clear();  // "7 Tage Rechnung"
        SpeichereGlobaleDaten();
    });
    const QStringList bausteine = zeilen(QStringLiteral("textbausteine"));
    const QStringList bedingungen = zeilen(QStringLiteral("zahlungsbedingungen"));
    Programmzustand& z = zustand();
    z.GeladeneTextbausteine[1].text = QStringLiteral("Von hier");
    z.GeladeneZahlungsbedingungen[2].nettotage = 8;
    // A change without conflict, which must not be written either.
    z.GeladeneEmailvorlagen[3] = {QStringLiteral("Neu"), QStringLiteral("neu"), 0};
    try {
        SpeichereGlobaleDaten();
        ADD_FAILURE() << "saved over a change made elsewhere";
    } catch (const Abgleichkonflikt& k) {
        // Both conflicting rows are named, payment terms before text blocks.
        EXPECT_EQ(k.angaben(), (QStringList{"Zahlungsbedingung \"7 Tage Rechnung\"",
                                            "Textbaustein \"Eigentumsvorbehalt\""}));
    }
    EXPECT_EQ(zeilen(QStringLiteral("textbausteine")), bausteine);
    EXPECT_EQ(zeilen(QStringLiteral("zahlungsbedingungen")), bedingungen);
    // The new template was not added.
    EXPECT_EQ(anzahl(QStringLiteral("emailvorlagen")), 2);
}

TEST_F(GlobaldatenTest, DateiInFremderFormWirdOhneUeberlaufGeladen) {
    ErstelleDatenbank(Dateien::Global);  // tables only
    {
        datenbank::Verbindung v = global();
        datenbank::Transaktion t(v);
        // 105 text blocks; zero-padded names make name order equal to number order.
        for (int i = 1; i <= 105; ++i)
            v.fuehreAus(u"INSERT INTO textbausteine VALUES (?, ?)",
                        {QStringLiteral("T%1").arg(i, 3, 10, QChar(u'0')), QStringLiteral("x")});
        // The other columns stay NULL; the text loads as empty.
        v.fuehreAus(u"INSERT INTO zahlungsbedingungen (bezeichnung) VALUES ('nur Name')");
        // A single slot at posit 7 and no row for the others.
        v.fuehreAus(u"INSERT INTO importvorlagen (posit, bezeichnung) VALUES (7, 'einzige')");
        t.bestaetige();
    }
    // The table globaldaten has no row, so this value must survive the load.
    zustand().NummernkreisKunden = 555;
    // More text blocks than the original's 100: memory holds every one, and a save keeps them all.
    LadeGlobaleDaten();
    // No message was shown for the overflow or the NULLs.
    EXPECT_TRUE(dlg().aufzeichnung().empty());
    const Programmzustand& z = zustand();
    EXPECT_EQ(namen(z.GeladeneTextbausteine).size(), 105);
    EXPECT_EQ(z.GeladeneTextbausteine[105].bezeichnung, "T105");
    EXPECT_EQ(z.GeladeneZahlungsbedingungen[1].text, "");
    // The only template takes element 1 and keeps its posit 7.
    EXPECT_EQ(z.GeladeneImportvorlagen[1].bezeichnung, "einzige");
    EXPECT_EQ(z.GeladeneImportvorlagen[1].posit, 7);
    EXPECT_EQ(z.GeladeneImportvorlagen[2], ImportvorlageSatz{});
    EXPECT_EQ(z.NummernkreisKunden, 555);  // no row in globaldaten: the values stay

    zustand().GeladeneTextbausteine[1].text = QStringLiteral("geändert");
    SpeichereGlobaleDaten();
    datenbank::Verbindung v = global();
    // First column of the first row as text, empty if there is none.
    auto text = [&](const char16_t* sql) {
        datenbank::Abfrage a = v.bereite(sql);
        return a.schritt() ? a.text(0) : QString();
    };
    // The count reads back as text, "105".
    EXPECT_EQ(text(u"SELECT count(*) FROM textbausteine"), "105");
    EXPECT_EQ(text(u"SELECT text FROM textbausteine WHERE bezeichnung = 'T105'"), "x");
    EXPECT_EQ(text(u"SELECT text FROM textbausteine WHERE bezeichnung = 'T001'"), "geändert");
}

TEST_F(GlobaldatenTest, UnlesbareDateiLaesstDenSpeicherUnveraendert) {
    LadeGlobaleDaten();
    const Programmzustand vorher = zustand();
    {
        QFile f(datei(Dateien::Global));
        // Overwrites the database with 8192 bytes of 'x'.
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(QByteArray(8192, 'x'));
    }
    // The load throws before any list in memory is replaced.
    EXPECT_THROW(LadeGlobaleDaten(), datenbank::Fehler);
    EXPECT_TRUE(gleich(zustand().GeladeneNebenleistungen, vorher.GeladeneNebenleistungen));
    EXPECT_TRUE(gleich(zustand().GeladeneNummernkreise, vorher.GeladeneNummernkreise));
    EXPECT_TRUE(gleich(zustand().GeladeneImportvorlagen, vorher.GeladeneImportvorlagen));
}

TEST_F(GlobaldatenTest, LaedtMailkontoUndFtpZugang) {
    ErstelleDatenbank(Dateien::Global);  // tables only
    setze(QStringLiteral("FTP_Server"), QStringLiteral("ftp.example.org"));
    setze(QStringLiteral("FTP_login"), QStringLiteral("shop"));
    setze(QStringLiteral("smtp"), QStringLiteral("mail.example.org"));
    // No setting holds this field; the loaded record keeps the earlier value.
    zustand().FtpZugang.FTP_HostOrdner = QStringLiteral("/vorher");
    LadeGlobaleDaten();
    // The fourth field has no setting and reads empty.
    EXPECT_EQ(zustand().FtpZugang,
              (FtpZugangSatz{QStringLiteral("ftp.example.org"), QStringLiteral("/vorher"),
                             QStringLiteral("shop"), QString()}));
    EXPECT_EQ(zustand().Emailkonto.smtp, "mail.example.org");
}

namespace {
// A plain fixture for the article groups stored in the article file.
class WarengruppenSpeichernTest : public ZavevozTest {};
}  // namespace

TEST_F(WarengruppenSpeichernTest, FehlschlagMittenImSpeichernBehaeltDieGruppen) {
    zustand().GeladeneWarengruppen[1] = {QStringLiteral("A"), QStringLiteral("Alt"), 20};
    // No article file exists yet.
    LadeWarengruppen();  // creates the file with the groups held
    {
        datenbank::Verbindung v = OeffneDatenbank(Dateien::Artikel);
        // The trigger aborts only the insert of a group named 'Fehler'.
        v.fuehreSkriptAus(
            u"CREATE TRIGGER stopp BEFORE INSERT ON warengruppen WHEN NEW.bezeichnung = 'Fehler' "
            u"BEGIN SELECT RAISE(ABORT, 'Testfehler'); END;");
    }
    zustand().GeladeneWarengruppen[1] = {QStringLiteral("N"), QStringLiteral("Neu"), 20};
    zustand().GeladeneWarengruppen[2] = {QStringLiteral("F"), QStringLiteral("Fehler"), 20};
    // The second group's insert fails, and the first group's change goes with it.
    EXPECT_THROW(SpeichereWarengruppen(), datenbank::Fehler);
    LadeWarengruppen();
    // Reloaded from the file: the old group is back and no second one exists.
    EXPECT_EQ(zustand().GeladeneWarengruppen[1].bezeichnung, "Alt");
    EXPECT_TRUE(zustand().GeladeneWarengruppen[2].bezeichnung.isEmpty());
}

// Rows another program wrote with the stock shell: a default template flagged -1 is the default, a cash
// discount and a price stored as text are read as typed numbers, and saving with nothing changed leaves the
// file byte for byte.
TEST_F(GlobaldatenTest, FremdeWerteGelesenUndUnveraendertNichtGeschrieben) {
    LadeGlobaleDaten();  // a new file with its default content
    // Rewrites three tables through the external shell: one template flagged -1, every nonzero
    // discount as the text '2,5', one price as the text '4,21'.
    const Schalenergebnis e =
        FuehreSqlcipherAus(Datenbankpfad(Dateien::Global), QString(),
                           "UPDATE emailvorlagen SET alsStandard = 0;"
                           "UPDATE emailvorlagen SET alsStandard = -1 WHERE bezeichnung = 'Shop Vorkasse';"
                           "UPDATE zahlungsbedingungen SET skonto = '2,5' WHERE skonto <> 0;"
                           "UPDATE nebenleistungen SET preis = '4,21' WHERE kuerzel = 'PPI2';");
    ASSERT_TRUE(e.ok()) << e.fehler.toStdString();
    // The file's raw bytes, to detect any write.
    const auto inhalt = [] {
        QFile f(Datenbankpfad(Dateien::Global));
        EXPECT_TRUE(f.open(QIODevice::ReadOnly));
        return f.readAll();
    };
    const QByteArray vorher = inhalt();

    LadeGlobaleDaten();
    const Programmzustand& z = std::as_const(zustand());
    QStringList standard;
    // Of all 100 slots, only the -1 template counts as default; the one set to 0 does not.
    for (int i = 1; i <= 100; ++i)
        if (z.GeladeneEmailvorlagen[i].alsStandard.ja()) standard << z.GeladeneEmailvorlagen[i].bezeichnung;
    EXPECT_EQ(standard, QStringList{"Shop Vorkasse"});
    int mitSkonto = 0;
    for (int i = 1; i <= 100; ++i)
        if (z.GeladeneZahlungsbedingungen[i].skonto != GespeicherteZahl(0.0)) {
            EXPECT_EQ(ZahlVon(z.GeladeneZahlungsbedingungen[i].skonto), 2.5) << i;
            ++mitSkonto;
        }
    EXPECT_GT(mitSkonto, 0);
    bool preis = false;
    for (int i = 1; i <= 100; ++i)
        if (z.GeladeneNebenleistungen[i].kuerzel == u"PPI2") {
            // The price text '4,21' reads as 4.21.
            EXPECT_EQ(ZahlVon(z.GeladeneNebenleistungen[i].preis), 4.21);
            preis = true;
        }
    EXPECT_TRUE(preis);

    SpeichereGlobaleDaten();
    // Text values read as numbers are not written back as numbers.
    EXPECT_TRUE(inhalt() == vorher) << "an unchanged save wrote to the file";
}

TEST_F(GlobaldatenTest, ImportvorlagenNachIhrerPositGelesenWieEineZahl) {
    // Another program's templates with posit "1,0", 2 and "1.5" and one whose posit is no number: the number
    // text sorts as its number, the word after every number.
    LadeGlobaleDaten();
    // Replaces all import slots with these four, in an order that differs from their posit order.
    const Schalenergebnis e = FuehreSqlcipherAus(Datenbankpfad(Dateien::Global), QString(),
                                                 "DELETE FROM importvorlagen;"
                                                 "INSERT INTO importvorlagen (posit, bezeichnung) VALUES "
                                                 "('zwei', 'Wort'), (2, 'Zwei'), ('1,0', 'Eins'), "
                                                 "('1.5', 'Eineinhalb');");
    ASSERT_TRUE(e.ok()) << e.fehler.toStdString();
    LadeGlobaleDaten();
    const Programmzustand& z = std::as_const(zustand());
    QStringList namen;
    for (int i = 1; i <= 4; ++i) namen << z.GeladeneImportvorlagen[i].bezeichnung;
    // '1,0' sorts as 1, '1.5' as 1.5, 2 as 2, and 'zwei' after every number.
    EXPECT_EQ(namen, (QStringList{"Eins", "Eineinhalb", "Zwei", "Wort"}));
}
