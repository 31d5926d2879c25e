#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <stdexcept>
#include <vector>

#include <sys/stat.h>

#include "platform/einstellungen.h"
#include "support/fixture.h"
#include "support/kindprozess.h"

namespace es = einstellungen;

// Owner, group and other bits only (Qt adds the current user's bits).
QFileDevice::Permissions rechte(const QString& pfad) {
    constexpr auto maske = QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner |
                           QFileDevice::ReadGroup | QFileDevice::WriteGroup | QFileDevice::ExeGroup |
                           QFileDevice::ReadOther | QFileDevice::WriteOther | QFileDevice::ExeOther;
    return QFile::permissions(pfad) & maske;
}

class Einstellungen : public ZavevozTest {
  protected:
    QByteArray dateiInhalt(const QString& anwendung) {
        QFile f(es::dateipfad(anwendung));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
};

TEST_F(Einstellungen, TexteKommenUnveraendertZurueck) {
    EXPECT_EQ(es::lies("App", "Deduziz", "Fehlt"), std::nullopt);
    const QString werte[] = {"",
                             " 0",
                             "-1",
                             "Bäckerei Müller & Söhne",
                             "a, b",
                             "@Invalid()",
                             "x=y;z",
                             "€",
                             "C:\\Daten\\Firma\\",
                             "Zeile 1\nZeile 2",
                             "\"zitiert\"",
                             "  Rand  "};
    int i = 0;
    for (const QString& w : werte) es::schreibe("App", "Deduziz", QStringLiteral("K%1").arg(i++), w);
    es::setzeWurzel(einstellungsordner());  // drops the cache: read from disk
    i = 0;
    for (const QString& w : werte) {
        const auto gelesen = es::lies("App", "Deduziz", QStringLiteral("K%1").arg(i++));
        ASSERT_TRUE(gelesen.has_value()) << w.toStdString();
        EXPECT_EQ(*gelesen, w);
    }
}

TEST_F(Einstellungen, NamenOhneRuecksichtAufGrossKleinschreibung) {
    es::schreibe("TovikZavevoz", "Deduziz", "ZavevozsVorschau", "1");
    EXPECT_EQ(es::lies("tovikzavevoz", "DEDUZIZ", "Zavevozsvorschau"), "1");
    // Another spelling writes the same key, which keeps its first spelling.
    es::schreibe("TOVIKZAVEVOZ", "deduziz", "zavevozsvorschau", "0");
    EXPECT_EQ(es::lies("TovikZavevoz", "Deduziz", "ZavevozsVorschau"), "0");
    EXPECT_EQ(es::schluessel("TovikZavevoz", "Deduziz"), QStringList{"ZavevozsVorschau"});
    EXPECT_EQ(es::abschnitte("TovikZavevoz"), QStringList{"Deduziz"});
    EXPECT_EQ(es::dateipfad("TovikZavevoz"), es::dateipfad("tovikZAVEVOZ"));
    EXPECT_EQ(QFileInfo(es::dateipfad("TovikZavevoz")).fileName(), "tovikzavevoz.ini");

    // Non-ASCII key names are folded as well.
    es::schreibe("App", "Deduziz", "Währung", "EUR");
    EXPECT_EQ(es::lies("App", "deduziz", "WÄHRUNG"), "EUR");
}

TEST_F(Einstellungen, AbschnittZavevozIstDeduziz) {
    es::schreibe("TovikZavevoz", "zavevoz", "Programmverzeichnis", "/daten/");
    EXPECT_EQ(es::lies("TovikZavevoz", "Deduziz", "programmverzeichnis"), "/daten/");
    es::schreibe("TovikZavevoz", "Deduziz", "programmverzeichnis", "/neu/");
    EXPECT_EQ(es::lies("TovikZavevoz", "ZAVEVOZ", "PROGRAMMVERZEICHNIS"), "/neu/");
    EXPECT_EQ(es::abschnitte("TovikZavevoz"), QStringList{"Deduziz"});
    EXPECT_EQ(es::schluessel("TovikZavevoz", "zavevoz"), QStringList{"Programmverzeichnis"});
}

TEST_F(Einstellungen, SchreibtSofortNurFuerDenBenutzerLesbar) {
    const QString ordner = einstellungsordner() + "/neu/Tovik";
    es::setzeWurzel(ordner);
    es::schreibe("TovikZavevozM1", "Deduziz", "Font", "Arial");
    // On disk at once, without the cached settings object being released.
    EXPECT_TRUE(dateiInhalt("TovikZavevozM1").contains("Font=Arial"));
    EXPECT_EQ(rechte(es::dateipfad("TovikZavevozM1")), QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    EXPECT_EQ(rechte(ordner), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    es::schreibe("TovikZavevozM1", "Deduziz", "FontSize", "10");
    EXPECT_EQ(rechte(es::dateipfad("TovikZavevozM1")), QFileDevice::ReadOwner | QFileDevice::WriteOwner);
}

TEST_F(Einstellungen, EntfernenUndAuflisten) {
    es::schreibe("App", "Mandanten", "MandantKuerzel0", "");
    es::schreibe("App", "Mandanten", "MandantKuerzel1", "M1");
    es::schreibe("App", "Deduziz", "X", "1");
    EXPECT_EQ(es::abschnitte("App"), (QStringList{"Deduziz", "Mandanten"}));
    EXPECT_EQ(es::schluessel("App", "mandanten"), (QStringList{"MandantKuerzel0", "MandantKuerzel1"}));
    EXPECT_TRUE(es::schluessel("App", "Fehlt").isEmpty());
    EXPECT_TRUE(es::abschnitte("Fehlt").isEmpty());

    es::entferne("APP", "MANDANTEN", "mandantkuerzel1");
    es::entferne("App", "Mandanten", "GibtEsNicht");
    EXPECT_EQ(es::lies("App", "Mandanten", "MandantKuerzel1"), std::nullopt);
    EXPECT_EQ(es::lies("App", "Mandanten", "MandantKuerzel0"), "");
    EXPECT_FALSE(dateiInhalt("App").contains("MandantKuerzel1"));
}

TEST_F(Einstellungen, AenderungEinesAnderenProgrammsWirdGelesen) {
    es::schreibe("TovikKrematorium", "Krematorium", "programmverzeichnis", "/alt/");
    EXPECT_EQ(es::lies("TovikKrematorium", "Krematorium", "programmverzeichnis"), "/alt/");
    // The crematorium program rewrites its file with its own spelling.
    QFile f(es::dateipfad("TovikKrematorium"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write("[KREMATORIUM]\nProgrammVerzeichnis=/opt/krematorium/\n");
    f.close();
    EXPECT_EQ(es::lies("TovikKrematorium", "Krematorium", "programmverzeichnis"), "/opt/krematorium/");
}

TEST_F(Einstellungen, WurzelwechselVerwirftZwischenspeicher) {
    es::schreibe("App", "Deduziz", "K", "1");
    EXPECT_EQ(es::lies("App", "Deduziz", "K"), "1");
    QTemporaryDir anderer;
    es::setzeWurzel(anderer.path());
    EXPECT_EQ(es::wurzel(), anderer.path());
    EXPECT_EQ(es::lies("App", "Deduziz", "K"), std::nullopt);
    es::setzeWurzel(einstellungsordner());
    EXPECT_EQ(es::lies("App", "Deduziz", "K"), "1");
}

TEST_F(Einstellungen, VerweigertesSchreibenWirftUndAendertNichts) {
    QFile sperre(einstellungsordner() + "/datei");
    ASSERT_TRUE(sperre.open(QIODevice::WriteOnly));
    sperre.close();
    es::setzeWurzel(einstellungsordner() + "/datei/Tovik");  // below a file: no folder can be made
    try {
        es::schreibe("App", "Deduziz", "K", "1");
        FAIL() << "keine Ausnahme";
    } catch (const std::runtime_error& e) {
        EXPECT_TRUE(QString::fromUtf8(e.what()).contains("konnte nicht")) << e.what();
    }
    EXPECT_EQ(es::lies("App", "Deduziz", "K"), std::nullopt);

    // Once the folder can be made, writing works again.
    ASSERT_TRUE(QFile::remove(einstellungsordner() + "/datei"));
    es::schreibe("App", "Deduziz", "K", "2");
    es::setzeWurzel(einstellungsordner() + "/datei/Tovik");
    EXPECT_EQ(es::lies("App", "Deduziz", "K"), "2");
}

TEST_F(Einstellungen, VerweigerteAenderungBleibtNichtImSpeicher) {
    const QString ordner = einstellungsordner() + "/Tovik";
    es::setzeWurzel(ordner);
    es::schreibe("App", "Deduziz", "K", "1");
    // The folder goes away and a file takes its place: the next write is refused.
    ASSERT_TRUE(QDir().rename(ordner, ordner + "2"));
    QFile sperre(ordner);
    ASSERT_TRUE(sperre.open(QIODevice::WriteOnly));
    sperre.close();
    EXPECT_THROW(es::schreibe("App", "Deduziz", "K", "2"), std::runtime_error);
    ASSERT_TRUE(QFile::remove(ordner));
    ASSERT_TRUE(QDir().rename(ordner + "2", ordner));
    EXPECT_EQ(es::lies("App", "Deduziz", "K"), "1");
    es::schreibe("App", "Deduziz", "L", "3");  // a later write does not bring the refused value back
    es::setzeWurzel(ordner);
    EXPECT_EQ(es::lies("App", "Deduziz", "K"), "1");
}

TEST_F(Einstellungen, GruppeGanzOderGarNicht) {
    const QString ordner = einstellungsordner() + "/Tovik";
    es::setzeWurzel(ordner);
    es::schreibe("App", "Deduziz",
                 {{"Kennwort", "geheim"}, {"smtp", "mail.example.org"}, {"Bee_Port", "465"}});
    EXPECT_EQ(es::lies("App", "Deduziz", "kennwort"), "geheim");
    EXPECT_EQ(es::lies("App", "Deduziz", "Bee_Port"), "465");
    // Readable for its user only from the first write on; no temporary file stays behind.
    EXPECT_EQ(rechte(es::dateipfad("App")), QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    EXPECT_EQ(QDir(ordner).entryList(QDir::Files), QStringList{"app.ini"});

    // A refused group leaves every value as it was, in the file and in memory.
    ASSERT_TRUE(QDir().rename(ordner, ordner + "2"));
    QFile sperre(ordner);
    ASSERT_TRUE(sperre.open(QIODevice::WriteOnly));
    sperre.close();
    EXPECT_THROW(es::schreibe("App", "Deduziz", {{"smtp", "neu.example.org"}, {"Neu", "1"}}),
                 std::runtime_error);
    ASSERT_TRUE(QFile::remove(ordner));
    ASSERT_TRUE(QDir().rename(ordner + "2", ordner));
    EXPECT_EQ(es::lies("App", "Deduziz", "smtp"), "mail.example.org");
    EXPECT_EQ(es::lies("App", "Deduziz", "Neu"), std::nullopt);
    es::setzeWurzel(ordner);
    EXPECT_EQ(es::lies("App", "Deduziz", "smtp"), "mail.example.org");
    EXPECT_EQ(es::lies("App", "Deduziz", "Neu"), std::nullopt);
}

TEST_F(Einstellungen, UnlesbareDateiWirdEinmalGemeldetAufbewahrtUndErsetzt) {
    const QString ordner = einstellungsordner() + "/Tovik";
    es::setzeWurzel(ordner);
    QDir().mkpath(ordner);
    std::vector<es::UnlesbareDatei> meldungen;
    es::setzeMeldeweg([&](const es::UnlesbareDatei& u) { meldungen.push_back(u); });
    const auto schreibeRoh = [](const QString& pfad, const QByteArray& inhalt) {
        QFile f(pfad);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(inhalt);
    };
    QByteArray muell;
    for (int i = 0; i < 300; ++i) muell.append(char((i * 7919 + 13) % 256));
    struct Fall {
        const char* anwendung;
        QByteArray inhalt;
        QString grund;  // "": readable, nothing is told
    };
    const Fall faelle[] = {
        {"Muell", muell, "die Datei ist beschädigt, sie enthält keinen lesbaren Text"},
        {"Nullbytes", QByteArray("[Deduziz]\nK=1\n") + QByteArray(40, '\0'),
         "die Datei ist beschädigt, sie enthält keinen lesbaren Text"},
        {"Aufbau", "[Deduziz\nK=1\n", "die Datei ist beschädigt, ihr Aufbau ist fehlerhaft"},
        {"Handarbeit", "; von Hand\n[Deduziz]\nK=1\nirgendwas\n", ""},
    };
    for (const Fall& fall : faelle) {
        const QString anwendung = QString::fromLatin1(fall.anwendung);
        const QString pfad = es::dateipfad(anwendung);
        schreibeRoh(pfad, fall.inhalt);
        meldungen.clear();
        const std::optional<QString> gelesen = es::lies(anwendung, "Deduziz", "K");
        if (fall.grund.isEmpty()) {
            EXPECT_EQ(gelesen, "1") << fall.anwendung;
            EXPECT_TRUE(meldungen.empty()) << fall.anwendung;
            continue;
        }
        EXPECT_EQ(gelesen, std::nullopt) << fall.anwendung;
        EXPECT_TRUE(es::abschnitte(anwendung).isEmpty()) << fall.anwendung;
        ASSERT_EQ(meldungen.size(), 1u) << fall.anwendung;
        const es::UnlesbareDatei& u = meldungen.front();
        EXPECT_EQ(u.datei, QDir::toNativeSeparators(pfad));
        EXPECT_EQ(u.kopie, QDir::toNativeSeparators(pfad + ".defekt"));
        EXPECT_EQ(u.grund, fall.grund);
        EXPECT_TRUE(u.meldung().startsWith(
            "Die Einstellungsdatei \"" + u.datei + "\" kann nicht gelesen werden: " + fall.grund +
            ".\nEine Kopie der Datei wurde als \"" + u.kopie + "\" aufbewahrt."))
            << u.meldung().toStdString();
        EXPECT_EQ(dateiInhalt(anwendung), fall.inhalt) << "a read changes nothing";
        QFile kopie(pfad + ".defekt");
        ASSERT_TRUE(kopie.open(QIODevice::ReadOnly));
        EXPECT_EQ(kopie.readAll(), fall.inhalt);
        EXPECT_EQ(rechte(pfad + ".defekt"), QFileDevice::ReadOwner | QFileDevice::WriteOwner);

        // Told once: neither a second read nor a new start (the cache dropped) tells it again.
        es::lies(anwendung, "Deduziz", "K");
        es::setzeWurzel(ordner);
        EXPECT_EQ(es::lies(anwendung, "Deduziz", "K"), std::nullopt);
        EXPECT_EQ(meldungen.size(), 1u) << fall.anwendung;

        // The first write makes a new file with only what was written; the copy stays.
        es::schreibe(anwendung, "Deduziz", "L", "2");
        EXPECT_EQ(es::lies(anwendung, "Deduziz", "L"), "2");
        EXPECT_EQ(es::lies(anwendung, "Deduziz", "K"), std::nullopt);
        es::setzeWurzel(ordner);
        EXPECT_EQ(es::schluessel(anwendung, "Deduziz"), QStringList{"L"});
        EXPECT_TRUE(QFile::exists(pfad + ".defekt"));
        EXPECT_EQ(meldungen.size(), 1u);
    }

    // A copy of other content under the name is kept; the new one takes the next name.
    const QString pfad = es::dateipfad("Muell");
    schreibeRoh(pfad, muell.left(100));
    meldungen.clear();
    EXPECT_EQ(es::lies("Muell", "Deduziz", "L"), std::nullopt);
    ASSERT_EQ(meldungen.size(), 1u);
    EXPECT_EQ(meldungen.front().kopie, QDir::toNativeSeparators(pfad + ".2.defekt"));
    EXPECT_EQ(dateiInhalt("Muell"), muell.left(100));

    // A missing file is no fault.
    meldungen.clear();
    EXPECT_EQ(es::lies("Fehlt", "Deduziz", "K"), std::nullopt);
    EXPECT_TRUE(meldungen.empty());
    es::setzeMeldeweg({});
}

// The child writes one key under a file-size limit; the parent checks the file from outside the limit.
TEST(EinstellungenKind, DISABLED_SchreibtUnterDerGrenze) {
    const QString ordner = Kindwert("ZAVEVOZ_ORDNER");
    ASSERT_FALSE(ordner.isEmpty());
    es::setzeWurzel(ordner);
    QString meldung;
    {
        const Dateigroessengrenze limit(Kindwert("ZAVEVOZ_GRENZE").toLongLong());
        try {
            es::schreibe("App", "Deduziz", "Neu", QString(3000, u'n'));
        } catch (const std::runtime_error& e) {
            meldung = QString::fromStdString(e.what());
        }
    }
    EXPECT_TRUE(meldung.contains(es::dateipfad("App"))) << meldung.toStdString();
    // The cause is the limit, named as such.
    EXPECT_TRUE(meldung.contains("Die Datei wäre größer, als das System einer Datei erlaubt."))
        << meldung.toStdString();
    // Memory holds what the disk holds.
    EXPECT_EQ(es::lies("App", "Deduziz", "Neu"), std::nullopt);
    EXPECT_EQ(es::lies("App", "Deduziz", "K7"), QString(100, u'a'));
}

TEST_F(Einstellungen, EinKurzerSchreibvorgangLaesstDieAlteDateiByteFuerByte) {
    for (int k = 0; k < 40; ++k)
        es::schreibe("App", "Deduziz", QStringLiteral("K%1").arg(k), QString(100, u'a'));
    const QByteArray vorher = dateiInhalt("App");
    ASSERT_GT(vorher.size(), 4000);
    for (const qint64 grenze : {qint64(0), qint64(100), qint64(4096), qint64(vorher.size() + 100)}) {
        SCOPED_TRACE(grenze);
        const Kindlauf k =
            FuehreKindtestAus(QStringLiteral("EinstellungenKind.DISABLED_SchreibtUnterDerGrenze"),
                              {{QStringLiteral("ZAVEVOZ_ORDNER"), einstellungsordner()},
                               {QStringLiteral("ZAVEVOZ_GRENZE"), QString::number(grenze)}});
        EXPECT_EQ(k.code, 0) << k.ausgabe.toStdString();
        EXPECT_EQ(dateiInhalt("App"), vorher);
        EXPECT_EQ(QDir(einstellungsordner()).entryList(QDir::Files | QDir::Hidden),
                  QStringList{QFileInfo(es::dateipfad("App")).fileName()})
            << "no second name or temporary file left";
    }
}

// --- The file as a person writes it ---

namespace {

void schreibeDatei(const QString& pfad, const QByteArray& inhalt) {
    QFile f(pfad);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(inhalt);
}

QList<QByteArray> zeilenMitEnde(const QByteArray& inhalt) {
    QList<QByteArray> zeilen;
    qsizetype anfang = 0;
    for (qsizetype i = 0; i < inhalt.size(); ++i)
        if (inhalt[i] == '\n') {
            zeilen << inhalt.mid(anfang, i + 1 - anfang);
            anfang = i + 1;
        }
    if (anfang < inhalt.size()) zeilen << inhalt.mid(anfang);
    return zeilen;
}

}  // namespace

// A value is the text after the first "=", blanks around it removed: a ";", "," or "=" in it is kept, a
// backslash stays a backslash, quotes inside stay, a text in quotes is taken from them.
TEST_F(Einstellungen, WertIstDerTextNachDemGleichheitszeichen) {
    const QString lang(200000, u'x');
    schreibeDatei(es::dateipfad("TovikZavevoz"),
                  "[Deduziz]\r\n"
                  "MWST1=5,5\r\n"
                  "MWST2 = 13,00\r\n"
                  "  MWST3\t=\t19,00  \r\n"
                  "VerzugsZinsSatz=9,58\r\n"
                  "Bondruckbreite=7,5\r\n"
                  "IGTEXT=Steuerfrei nach Art. 6; innergemeinschaftliche Lieferung\r\n"
                  "EFSTA_Firmierung=Huber & Co; Wien\r\n"
                  "BC_Empfaenger=Huber,Wien GmbH\r\n"
                  "smtpKennwort=ab,cd\r\n"
                  "KasseTouchArtNr1=SCH,M6\r\n"
                  "KasseTouchArtBez2=Kaffee; gross\r\n"
                  "Formel=a=b;c\r\n"
                  "programmverzeichnis=C:\\Daten\\Firma\\\r\n"
                  "Zitat=Er sagte \"ja\"\r\n"
                  "Umschlossen=\"Huber & Co\"\r\n"
                  "Pfad=\"C:\\Neu\\\"\r\n"
                  "Ohne=\r\n"
                  "Doppelt=alt\r\n"
                  "doppelt=neu\r\n"
                  "Lang=" +
                      lang.toLatin1() + "\r\n");
    const std::pair<const char*, QString> erwartet[] = {
        {"MWST1", "5,5"},
        {"MWST2", "13,00"},
        {"MWST3", "19,00"},
        {"VerzugsZinsSatz", "9,58"},
        {"Bondruckbreite", "7,5"},
        {"IGTEXT", "Steuerfrei nach Art. 6; innergemeinschaftliche Lieferung"},
        {"EFSTA_Firmierung", "Huber & Co; Wien"},
        {"BC_Empfaenger", "Huber,Wien GmbH"},
        {"smtpKennwort", "ab,cd"},
        {"KasseTouchArtNr1", "SCH,M6"},
        {"KasseTouchArtBez2", "Kaffee; gross"},
        {"Formel", "a=b;c"},
        {"programmverzeichnis", "C:\\Daten\\Firma\\"},
        {"Zitat", "Er sagte \"ja\""},
        {"Umschlossen", "Huber & Co"},
        {"Pfad", "C:\\Neu\\"},
        {"Ohne", ""},
        {"DOPPELT", "neu"},
        {"Lang", lang},
    };
    for (const auto& [schluessel, wert] : erwartet)
        EXPECT_EQ(es::lies("TovikZavevoz", "Deduziz", schluessel), wert) << schluessel;
}

// A file a Windows editor saved: byte-order mark, CR LF, a line in Windows-1252, comments. It reads right, a
// write changes only the line of its key (or adds one), and every other line stays byte for byte.
TEST_F(Einstellungen, SchreibenAendertNurDieZeilenSeinerSchluessel) {
    const QString pfad = es::dateipfad("TovikZavevoz");
    const QByteArray vorher =
        "\xef\xbb\xbf; Notiz\r\n"
        "[Deduziz]\r\n"
        "# noch eine Notiz\r\n"
        "Firma=gem\xe4\xdf Vertrag\r\n"
        "MWST2 = 13,00\r\n"
        "Unbekannt=bleibt; so\r\n"
        "\r\n"
        "[Mandanten]\r\n"
        "MandantKuerzel1=M1\r\n";
    schreibeDatei(pfad, vorher);
    EXPECT_EQ(es::lies("TovikZavevoz", "Deduziz", "Firma"), "gemäß Vertrag");
    EXPECT_EQ(es::lies("TovikZavevoz", "Deduziz", "MWST2"), "13,00");

    es::schreibe("TovikZavevoz", "Deduziz", "mwst2", "20,00");
    QList<QByteArray> zeilen = zeilenMitEnde(vorher);
    zeilen[4] = "MWST2 = 20,00\r\n";
    EXPECT_EQ(dateiInhalt("TovikZavevoz"), zeilen.join());

    // A new key after the section's last value, in the file's code page and line end; a text the code
    // page cannot hold goes in UTF-8, which reads back as well.
    es::schreibe("TovikZavevoz", "Deduziz", {{"Ort", "Wörgl"}, {"Zeichen", "ő €"}});
    zeilen.insert(6, "Ort=W\xf6rgl\r\n");
    zeilen.insert(7, "Zeichen=\xc5\x91 \xe2\x82\xac\r\n");
    EXPECT_EQ(dateiInhalt("TovikZavevoz"), zeilen.join());
    es::setzeWurzel(einstellungsordner());
    EXPECT_EQ(es::lies("TovikZavevoz", "Deduziz", "Ort"), "Wörgl");
    EXPECT_EQ(es::lies("TovikZavevoz", "Deduziz", "Zeichen"), "ő €");
    EXPECT_EQ(es::lies("TovikZavevoz", "Deduziz", "Firma"), "gemäß Vertrag");

    // A new section at the end; a removed key takes its line and nothing else.
    es::schreibe("TovikZavevoz", "Krematorium", "programmverzeichnis", "/opt/k/");
    zeilen << "\r\n"
           << "[Krematorium]\r\n"
           << "programmverzeichnis=/opt/k/\r\n";
    EXPECT_EQ(dateiInhalt("TovikZavevoz"), zeilen.join());
    es::entferne("TovikZavevoz", "Deduziz", "Unbekannt");
    zeilen.removeAt(5);
    EXPECT_EQ(dateiInhalt("TovikZavevoz"), zeilen.join());
}

// Values that would not read back as they are written go in quotes with their escapes; everything else as it
// is. A file of an earlier version (its "[General]", percent-encoded names, quoted values with escapes) reads
// right.
TEST_F(Einstellungen, SchreibformUndDateienFruehererVersionen) {
    const std::pair<QString, QByteArray> formen[] = {
        {"13,00", "13,00"},
        {"a;b=c,d", "a;b=c,d"},
        {"C:\\Daten\\", "C:\\Daten\\"},
        {"sagte \"ja\"", "sagte \"ja\""},
        {"\"zitiert\"", "\"\\\"zitiert\\\"\""},
        {" Rand ", "\" Rand \""},
        {"Zeile 1\r\nZeile 2", "\"Zeile 1\\r\\nZeile 2\""},
        {"", ""},
    };
    for (const auto& [wert, text] : formen) {
        EXPECT_EQ(es::textFuerWert(wert).toUtf8(), text) << wert.toStdString();
        EXPECT_EQ(es::wertAusText(QString::fromUtf8(text)), wert) << wert.toStdString();
    }
    schreibeDatei(es::dateipfad("Alt"),
                  "[General]\n"
                  "Wurzel=1\n\n"
                  "[Deduziz]\n"
                  "BC_Empfaenger=\"Huber, Wien GmbH\"\n"
                  "Fusstext=\"Zeile 1\\nZeile \\\"2\\\"\"\n"
                  "W%E4hrung=EUR\n");
    EXPECT_EQ(es::lies("Alt", "", "Wurzel"), "1");
    EXPECT_EQ(es::lies("Alt", "Deduziz", "BC_Empfaenger"), "Huber, Wien GmbH");
    EXPECT_EQ(es::lies("Alt", "Deduziz", "Fusstext"), "Zeile 1\nZeile \"2\"");
    EXPECT_EQ(es::lies("Alt", "Deduziz", "Währung"), "EUR");
    EXPECT_EQ(es::abschnitte("Alt"), QStringList{"Deduziz"});
    es::schreibe("Alt", "", "Wurzel", "2");
    EXPECT_TRUE(dateiInhalt("Alt").startsWith("[General]\nWurzel=2\n\n[Deduziz]\n"));

    // UTF-16 as Windows' editor saves "Unicode": read, and written back in UTF-16.
    QByteArray utf16("\xff\xfe", 2);
    for (const QChar c : QStringLiteral("[Deduziz]\r\nFirma=Bäckerei\r\n")) {
        utf16.append(char(c.unicode() & 0xff));
        utf16.append(char(c.unicode() >> 8));
    }
    schreibeDatei(es::dateipfad("Breit"), utf16);
    EXPECT_EQ(es::lies("Breit", "Deduziz", "Firma"), "Bäckerei");
    es::schreibe("Breit", "Deduziz", "Ort", "Graz");
    QByteArray neu = utf16;
    for (const QChar c : QStringLiteral("Ort=Graz\r\n")) {
        neu.append(char(c.unicode() & 0xff));
        neu.append(char(c.unicode() >> 8));
    }
    EXPECT_EQ(dateiInhalt("Breit"), neu);

    // Names a line cannot hold are refused naming them; nothing is written.
    EXPECT_THROW(es::schreibe("Breit", "Deduziz", "a=b", "1"), std::runtime_error);
    EXPECT_THROW(es::schreibe("Breit", "Sek]tion", "a", "1"), std::runtime_error);
    EXPECT_EQ(dateiInhalt("Breit"), neu);
}

// A text cut inside a character pair (half an emoji) is no full disk: the writer stores it whole, in quotes
// with the half as an escape, and it reads back as it was.
TEST_F(Einstellungen, HalbesZeichenWirdGespeichertStattAbgelehnt) {
    const QString ganz = QStringLiteral("Kaffee ") + QString::fromUtf8("\xF0\x9F\x98\x80");
    const QString halb = ganz.left(ganz.size() - 1);
    ASSERT_TRUE(halb.back().isHighSurrogate());
    EXPECT_NO_THROW(
        es::schreibe("App", "Deduziz", {{"KasseTouchArtBez1", halb}, {"KasseTouchArtBez2", ganz}}));
    es::setzeWurzel(einstellungsordner());
    EXPECT_EQ(es::lies("App", "Deduziz", "KasseTouchArtBez1"), halb);
    EXPECT_EQ(es::lies("App", "Deduziz", "KasseTouchArtBez2"), ganz);
    EXPECT_TRUE(dateiInhalt("App").contains("KasseTouchArtBez1=\"Kaffee \\xd83d\"\n"));
    EXPECT_TRUE(dateiInhalt("App").contains("KasseTouchArtBez2=Kaffee \xF0\x9F\x98\x80\n"));
}

namespace {

QByteArray alsUtf16(const QString& text, bool le) {
    QByteArray aus;
    for (const QChar c : text) {
        const char niedrig = char(c.unicode() & 0xff), hoch = char(c.unicode() >> 8);
        aus.append(le ? niedrig : hoch);
        aus.append(le ? hoch : niedrig);
    }
    return aus;
}

}  // namespace

// Files edited by hand: UTF-16 with and without its mark, a 100,000-character value, a line without "=", a
// key in two spellings, a section name in blanks, values in quotes or with blanks after them. Each reads
// right; a write of the values they hold changes no byte, and a new key comes in the file's own coding.
TEST_F(Einstellungen, VonHandBearbeiteteDateien) {
    std::vector<es::UnlesbareDatei> meldungen;
    es::setzeMeldeweg([&](const es::UnlesbareDatei& u) { meldungen.push_back(u); });
    const QString lang(100000, u'ä');
    const QString text =
        "; Notiz\r\n[ Deduziz ]\r\nohne Gleichheitszeichen\r\nFirma = Bäckerei € \r\nLang=" + lang +
        "\r\nmwst2=10\r\nMWST2=13,00\r\nBC=\"Huber, Wien\"\r\n";
    struct Fall {
        const char* name;
        QByteArray inhalt;
        std::function<QByteArray(const QString&)> kodiere;
    };
    const Fall faelle[] = {
        {"utf16le", alsUtf16(text, true), [](const QString& t) { return alsUtf16(t, true); }},
        {"utf16be", alsUtf16(text, false), [](const QString& t) { return alsUtf16(t, false); }},
        {"utf16marke", QByteArray("\xfe\xff", 2) + alsUtf16(text, false),
         [](const QString& t) { return alsUtf16(t, false); }},
        {"utf8", text.toUtf8(), [](const QString& t) { return t.toUtf8(); }},
    };
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.name);
        const QString pfad = es::dateipfad(fall.name);
        schreibeDatei(pfad, fall.inhalt);
        EXPECT_EQ(es::lies(fall.name, "Deduziz", "Firma"), "Bäckerei €");
        EXPECT_EQ(es::lies(fall.name, "Deduziz", "Lang"), lang);
        EXPECT_EQ(es::lies(fall.name, "Deduziz", "MWST2"), "13,00");
        EXPECT_EQ(es::lies(fall.name, "Deduziz", "bc"), "Huber, Wien");
        es::schreibe(fall.name, "Deduziz",
                     {{"Firma", "Bäckerei €"}, {"Lang", lang}, {"MWST2", "13,00"}, {"BC", "Huber, Wien"}});
        EXPECT_EQ(dateiInhalt(fall.name), fall.inhalt) << "no value changed: no byte changed";
        es::schreibe(fall.name, "Deduziz", "Ort", "Graz");
        EXPECT_EQ(dateiInhalt(fall.name), fall.inhalt + fall.kodiere("Ort=Graz\r\n"));
    }
    EXPECT_TRUE(meldungen.empty());
    es::setzeMeldeweg({});
}

// Another workstation writes between our read and our write, the second time with a value of the same
// length within the same modification time (a share's clock counts seconds): its change stays.
TEST_F(Einstellungen, SchreibenBehaeltWasEinAndererArbeitsplatzSchrieb) {
    const QString pfad = es::dateipfad("App");
    schreibeDatei(pfad, "[Deduziz]\nNr=1234\nA=1\n");
    EXPECT_EQ(es::lies("App", "Deduziz", "A"), "1");
    schreibeDatei(pfad, "[Deduziz]\nNr=1234\nA=1\nB=fremd\n");
    es::schreibe("App", "Deduziz", "A", "2");
    EXPECT_EQ(dateiInhalt("App"), "[Deduziz]\nNr=1234\nA=2\nB=fremd\n");

    const QDateTime zeit = QFileInfo(pfad).lastModified();
    schreibeDatei(pfad, "[Deduziz]\nNr=1235\nA=2\nB=fremd\n");
    {
        QFile f(pfad);
        ASSERT_TRUE(f.open(QIODevice::ReadWrite));
        ASSERT_TRUE(f.setFileTime(zeit, QFileDevice::FileModificationTime));
    }
    es::schreibe("App", "Deduziz", "A", "3");
    EXPECT_EQ(dateiInhalt("App"), "[Deduziz]\nNr=1235\nA=3\nB=fremd\n");

    // A read too: the other replaces the file by a new one of the same size and time, as a write does.
    EXPECT_EQ(es::lies("App", "Deduziz", "Nr"), "1235");
    const QDateTime jetzt = QFileInfo(pfad).lastModified();
    schreibeDatei(pfad + ".neu", "[Deduziz]\nNr=1236\nA=3\nB=fremd\n");
    {
        QFile f(pfad + ".neu");
        ASSERT_TRUE(f.open(QIODevice::ReadWrite));
        ASSERT_TRUE(f.setFileTime(jetzt, QFileDevice::FileModificationTime));
    }
    ASSERT_EQ(::rename(QFile::encodeName(pfad + ".neu").constData(), QFile::encodeName(pfad).constData()), 0);
    EXPECT_EQ(es::lies("App", "Deduziz", "Nr"), "1236");
}

// A pipe in place of the file: told once, read as empty without waiting, and no write replaces it.
TEST_F(Einstellungen, PipeStattDatei) {
    std::vector<es::UnlesbareDatei> meldungen;
    es::setzeMeldeweg([&](const es::UnlesbareDatei& u) { meldungen.push_back(u); });
    const QString pfad = es::dateipfad("Pipe");
    QDir().mkpath(es::wurzel());
    ASSERT_EQ(::mkfifo(QFile::encodeName(pfad).constData(), 0600), 0);
    EXPECT_EQ(es::lies("Pipe", "Deduziz", "A"), std::nullopt);
    EXPECT_THROW(es::schreibe("Pipe", "Deduziz", "A", "1"), std::runtime_error);
    EXPECT_EQ(es::lies("Pipe", "Deduziz", "A"), std::nullopt);
    ASSERT_EQ(meldungen.size(), 1u);
    EXPECT_EQ(meldungen.front().grund, "an ihrer Stelle liegt keine gewöhnliche Datei");
    EXPECT_EQ(meldungen.front().kopie, "");
    EXPECT_FALSE(QFileInfo(pfad).isFile());
    es::setzeMeldeweg({});
}
