// The rules behind the basic settings window: typed numbers, the rows of its lists, counters set below
// numbers already given, the administrator password, the data reset and the web-address check.
#include <QDir>
#include <QFile>

#include "core/einstellungsspeicher.h"
#include "core/programmzustand.h"
#include "core/webadresse.h"
#include "datastore/datenbankdateien.h"
#include "datastore/globaldaten.h"
#include "datastore/nummernkreise.h"
#include "startup/grundeinstellungen.h"
#include "support/fixture.h"
#include "testhilfen.h"

namespace {

using Grundeinstellungsregeln = ZavevozTest;

TEST_F(Grundeinstellungsregeln, ZahlenUndTexteDerEingabefelder) {
    // Every character in "/\,;&*%" is dropped, while letters, digits, "-" and "." stay in the
    // number part.
    EXPECT_EQ(BereinigeNummernteil("RE/2024"), "RE2024");
    EXPECT_EQ(BereinigeNummernteil("a/b\\c,d;e&f*g%h-i.j"), "abcdefgh-i.j");

    struct Fall {
        QString text;
        std::optional<qint32> zahl;
    };
    // A comma is a decimal mark and halves go to the even neighbour: 12,5 gives 12 and 13,5 gives
    // 14. "1.000" and "12.000" are read as grouped thousands, while "12.5" gives 12 and "0.125"
    // gives 0. Values past 2147483647, exponents and stray letters give no number.
    for (const Fall& f :
         {Fall{"12,5", 12}, Fall{"13,5", 14}, Fall{"12,6", 13}, Fall{" 2024001 ", 2024001},
          Fall{"1.000", 1000}, Fall{"-3", -3}, Fall{"12a", std::nullopt}, Fall{"", std::nullopt},
          Fall{"12.5", 12}, Fall{"12.000", 12000}, Fall{"2147483647", 2147483647},
          Fall{"2147483648", std::nullopt}, Fall{"1E3", std::nullopt}, Fall{"0.125", 0}})
        EXPECT_EQ(GanzeZahl32(f.text), f.zahl) << f.text.toStdString();
    // The 16-bit reader stops at 32767, and 30,5 rounds to the even 30 just as the 32-bit reader
    // does.
    EXPECT_EQ(GanzeZahl16(u"32767"), qint16(32767));
    EXPECT_EQ(GanzeZahl16(u"32768"), std::nullopt);
    EXPECT_EQ(GanzeZahl16(u"30,5"), qint16(30));

    // A tax rate takes a German decimal between 0 and 100 inclusive. Words, 101 and negative rates
    // give no value.
    EXPECT_EQ(Steuersatz(u"20,00"), 20.0);
    EXPECT_EQ(Steuersatz(u"7,6"), 7.6);
    EXPECT_EQ(Steuersatz(u"0"), 0.0);
    EXPECT_EQ(Steuersatz(u"zwanzig"), std::nullopt);
    EXPECT_EQ(Steuersatz(u"101"), std::nullopt);
    EXPECT_EQ(Steuersatz(u"-10"), std::nullopt);

    // Only a positive whole number that fits the range survives, and it comes back without
    // grouping ("5.000" gives "5000"). Zero, negatives, fractions and overflow all give an empty
    // text.
    for (const auto& [ein, aus] : std::vector<std::pair<QString, QString>>{{"5000", "5000"},
                                                                           {"5.000", "5000"},
                                                                           {" 3000 ", "3000"},
                                                                           {"abc", ""},
                                                                           {"", ""},
                                                                           {"0", ""},
                                                                           {"-5", ""},
                                                                           {"12,5", ""},
                                                                           {"99999999999", ""}})
        EXPECT_EQ(MaxlistText(ein), aus) << ein.toStdString();
}

TEST_F(Grundeinstellungsregeln, NeueZeileNimmtDasErsteFreieElement) {
    auto& z = zustand();
    for (int i = 1; i <= 4; ++i)
        z.GeladeneNebenleistungen[i] = {QStringLiteral("L%1").arg(i), {}, 1.5 * i, 20, 0};
    z.GeladeneNebenleistungen[2].bezeichnung.clear();  // a name emptied while the window is open
    Listenzeilen n = Nebenleistungszeilen();
    // Named elements come first in element order, and the blank new row takes element 2, the first
    // one without a name.
    ASSERT_EQ(n.ids, (std::vector<int>{1, 3, 4, 2}));
    // Row 1 is element 3, so its price 1.5 * 3 = 4.5 shows as "4,50".
    EXPECT_EQ(n.inhalt->zelle(1, 3).text, "4,50");
    EXPECT_EQ(n.inhalt->zelle(1, 4).text, "20,00 %");
    // The new row is blank.
    for (int s = 1; s <= 4; ++s) EXPECT_EQ(n.inhalt->zelle(3, s).text, "") << s;

    // A table of more than the original's 100 elements lists them all, then the new row after the last.
    for (int i = 1; i <= 150; ++i)
        z.GeladeneTextbausteine[i] = {QStringLiteral("T%1").arg(i), QStringLiteral("a\r\nb")};
    const Listenzeilen t = Textbausteinzeilen();
    // 150 named text blocks plus one new row give 151 rows, and the new row uses element 151.
    EXPECT_EQ(t.ids.size(), 151u);
    EXPECT_EQ(t.ids[149], 150);
    EXPECT_EQ(t.ids.back(), 151);
    EXPECT_EQ(t.inhalt->zelle(0, 2).text, "a b") << "a text of several lines shows on one row";

    const Listenzeilen leer = Zahlungsbedingungszeilen();
    // An empty table still gets its one new row, on element 1.
    ASSERT_EQ(leer.ids, std::vector<int>{1});
    for (int s = 1; s <= 5; ++s) EXPECT_EQ(leer.inhalt->zelle(0, s).text, "") << s;
    // Number ranges are neither added nor removed in the window: no new row.
    const Listenzeilen kreise = Nummernkreiszeilen();
    // Every number range row shown carries a name.
    for (int id : kreise.ids)
        EXPECT_FALSE(std::as_const(zustand().GeladeneNummernkreise)[id].bezeichnung.isEmpty());
    const auto& spalten = kreise.inhalt->spalten();
    ASSERT_EQ(spalten.size(), 6u);
    // The first column is one twip wide, which hides it.
    EXPECT_EQ(spalten[0].breiteTwips, 1);
    EXPECT_EQ(spalten[3].beschriftung, "Aktuelle Nummer");
    EXPECT_EQ(spalten[3].ausrichtung, Qt::AlignRight);
}

TEST_F(Grundeinstellungsregeln, GesenkterZaehlerNurWennVonHandUnterDieDatei) {
    LadeGlobaleDaten();
    auto& z = zustand();
    // Element 2 of the loaded global data is the invoice range, and its counter is the starting
    // point.
    const qint32 start = z.GeladeneNummernkreise[2].nummer;  // "Rechnung"
    ASSERT_EQ(z.GeladeneNummernkreise[2].bezeichnung, "Rechnung");
    EXPECT_TRUE(GesenkteNummernkreise().empty());

    // Another workstation draws three numbers: the copy in memory is behind, but nobody lowered it.
    for (int i = 0; i < 3; ++i) ZieheBelegnummer(z.Datenpfad, QStringLiteral("Rechnung"));
    EXPECT_TRUE(GesenkteNummernkreise().empty());

    // Raised by hand, or lowered to a number not yet given: nothing to ask.
    z.GeladeneNummernkreise[2].nummer = start + 3;
    EXPECT_TRUE(GesenkteNummernkreise().empty());
    // start + 2 is below the file's start + 3, so the range is reported with the new value and the
    // file's value.
    z.GeladeneNummernkreise[2].nummer = start + 2;
    const auto g = GesenkteNummernkreise();
    ASSERT_EQ(g.size(), 1u);
    EXPECT_EQ(g[0].element, 2);
    EXPECT_EQ(g[0].bezeichnung, "Rechnung");
    EXPECT_EQ(g[0].neu, start + 2);
    EXPECT_EQ(g[0].bisher, start + 3);
}

TEST_F(Grundeinstellungsregeln, AdminpasswortAlsHash) {
    EXPECT_FALSE(IstAdminpasswortGesetzt());
    EXPECT_FALSE(PasstAdminpasswort(""));
    SetzeAdminpasswort("Chef#1");
    const QString gespeichert = LeseEinstellung(AnwendungZavevoz, AbschnittDeduziz, "pwd", QString());
    // The stored value carries a pbkdf2-sha256 prefix and never the password itself.
    EXPECT_TRUE(gespeichert.startsWith("pbkdf2-sha256$"));
    EXPECT_FALSE(gespeichert.contains("Chef#1"));
    EXPECT_TRUE(IstAdminpasswortGesetzt());
    EXPECT_TRUE(PasstAdminpasswort("Chef#1"));
    // Matching is case-sensitive.
    EXPECT_FALSE(PasstAdminpasswort("chef#1"));
    SetzeAdminpasswort("");
    // Setting an empty password writes an empty value rather than removing the key, so the default
    // "<fehlt>" does not come back.
    EXPECT_EQ(LeseEinstellung(AnwendungZavevoz, AbschnittDeduziz, "pwd", "<fehlt>"), "");
    // A password of an older version, kept as plain text, still matches exactly.
    SchreibeEinstellung(AnwendungZavevoz, AbschnittDeduziz, "pwd", "alt");
    EXPECT_TRUE(PasstAdminpasswort("alt"));
    EXPECT_FALSE(PasstAdminpasswort("Alt"));
}

TEST_F(Grundeinstellungsregeln, DatenresetNenntJedeDateiDieBleibt) {
    // Each file gets a single byte, so deleting it can be checked with QFile::exists.
    const auto lege = [this](const QString& name) {
        QFile f(datei(name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("x");
    };
    lege(Dateien::Zavevoz);
    lege(Dateien::Zavevoz + "-journal");
    lege(Dateien::Artikel);
    lege(Dateien::Global);
    lege(Dateien::Kassenbuch);
    // A folder in the place of the customer file cannot be deleted like a file.
    ASSERT_TRUE(QDir(datenordner()).mkpath(Dateien::Kunden + "/inhalt"));
    auto& z = zustand();
    z.GeladeneKunden[1].kundennummer = "10001";
    z.AnzahlKunden = 1;
    z.GeladeneArtikel[1].artikelnummer = "A-1";
    z.AnzahlArtikel = 1;
    z.GeladeneAuftraege[Programmzustand::Arbeitsbeleg].auftragsnummer = "RE1";

    // A bookings-only reset deletes the booking database and its journal and clears the work
    // document. Articles and customers stay, and the empty list means every file went.
    EXPECT_EQ(LoescheDatenbestand(Datenreset::NurBuchungen), QStringList{});
    EXPECT_FALSE(QFile::exists(datei(Dateien::Zavevoz)));
    EXPECT_FALSE(QFile::exists(datei(Dateien::Zavevoz + "-journal")));
    EXPECT_TRUE(QFile::exists(datei(Dateien::Artikel)));
    EXPECT_EQ(z.GeladeneAuftraege[Programmzustand::Arbeitsbeleg].auftragsnummer, "");
    EXPECT_EQ(z.AnzahlKunden, 1);

    // A full reset lists only the files that could not be deleted, here the customer folder. The
    // global file and the cash book are left untouched and are not listed.
    EXPECT_EQ(LoescheDatenbestand(Datenreset::Komplett), QStringList{Dateien::Kunden});
    EXPECT_FALSE(QFile::exists(datei(Dateien::Artikel)));
    EXPECT_EQ(z.AnzahlArtikel, 0);
    EXPECT_EQ(z.GeladeneArtikel[1].artikelnummer, "");
    EXPECT_EQ(z.AnzahlKunden, 1) << "the customers still in their file stay loaded";
    EXPECT_TRUE(QFile::exists(datei(Dateien::Global)));
    EXPECT_TRUE(QFile::exists(datei(Dateien::Kassenbuch)));
}

TEST_F(Grundeinstellungsregeln, NurWebUndMailadressen) {
    // Only http and https with a host, or mailto with an address, are accepted. The scheme is
    // matched without regard to case, and outer or inner spaces are tolerated.
    for (const char* gut : {"https://www.wko.at", "http://intranet.firma.local:8080/start",
                            " https://x.at/a b ", "mailto:office@firma.at", "HTTPS://WWW.ORF.AT"})
        EXPECT_TRUE(IstErlaubteWebadresse(QString::fromUtf8(gut))) << gut;
    // Bare hosts, local paths, other schemes, and a scheme with nothing after it are all refused.
    for (const char* schlecht :
         {"", "www.wko.at", "file:///etc/passwd", "/usr/bin/xterm", "C:\\Windows\\calc.exe",
          "javascript:alert(1)", "ftp://server/datei", "mailto:", "https://", "smb://nas/daten"})
        EXPECT_FALSE(IstErlaubteWebadresse(QString::fromUtf8(schlecht))) << schlecht;
}

}  // namespace
