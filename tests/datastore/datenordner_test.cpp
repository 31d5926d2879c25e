// A data folder that goes away is told from a file never made: a missing file is created only while the data
// folder is reachable (the program file in it); otherwise every road that asks for a file, creates one or a
// folder in it fails with the failure that names the data folder, and nothing is made.
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <functional>

#include "core/module1.h"
#include "core/programmzustand.h"
#include "datastore/datenbankdateien.h"
#include "datastore/kunden.h"
#include "support/fixture.h"

namespace {

class Datenordner : public ZavevozTest {
  protected:
    // Every road that would make something in the data folder, by name.
    static std::vector<std::pair<const char*, std::function<void()>>> anlegewege() {
        return {
            {"IstDatenbankVorhanden", [] { IstDatenbankVorhanden(Dateien::Kunden); }},
            {"ErstelleKundenDatenbank", [] { ErstelleKundenDatenbank(); }},
            {"OeffneOderErstelleDatenbank", [] { OeffneOderErstelleDatenbank(Dateien::EmailLog); }},
            {"OeffneDatenbank", [] { OeffneDatenbank(Dateien::Bestellung); }},
            {"LadeKunden", [] { LadeKunden(Kundenfilter(), QString()); }},
            {"ErstelleOrdnerImDatenordner",
             [] { ErstelleOrdnerImDatenordner(zustand().Datenpfad + QStringLiteral("scans")); }},
        };
    }
    static void erwarteOrdnerfehler(const std::function<void()>& weg, const QString& ordner) {
        try {
            weg();
            ADD_FAILURE() << "no failure";
        } catch (const datenbank::Fehler& f) {
            EXPECT_EQ(f.art(), datenbank::Fehlerart::NichtVorhanden);
            EXPECT_EQ(f.meldung(), "Kein Zugriff auf den Datenordner " + QDir::toNativeSeparators(ordner) +
                                       " möglich!\nÜberprüfen Sie Ihre VPN- oder Netzwerkverbindung.");
        }
    }
};

}  // namespace

TEST_F(Datenordner, FehlenderOrdnerOderFehlendeProgrammdateiLegenNichtsAn) {
    // The folder renamed away (a share that dropped): nothing is made in its place.
    const QString weg = QDir::cleanPath(datenordner()) + QStringLiteral("-weg");
    ASSERT_TRUE(QDir().rename(QDir::cleanPath(datenordner()), weg));
    for (const auto& [name, anlegen] : anlegewege()) {
        SCOPED_TRACE(name);
        erwarteOrdnerfehler(anlegen, datenordner());
        EXPECT_FALSE(QFileInfo::exists(datenordner()));
    }
    ASSERT_TRUE(QDir().rename(weg, QDir::cleanPath(datenordner())));

    // The folder is there, the program file is not: not reachable either; the files that are there open.
    ErstelleBestellungDatenbank();
    ASSERT_TRUE(QFile::remove(datei(Programmdateiname())));
    const QStringList vorher = QDir(datenordner()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot);
    for (const auto& [name, anlegen] : anlegewege()) {
        if (QLatin1String(name) == QLatin1String("OeffneDatenbank")) continue;
        SCOPED_TRACE(name);
        erwarteOrdnerfehler(anlegen, datenordner());
    }
    EXPECT_EQ(QDir(datenordner()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), vorher);
    EXPECT_TRUE(IstDatenbankVorhanden(Dateien::Bestellung));
    EXPECT_NO_THROW(OeffneDatenbank(Dateien::Bestellung));
}

TEST_F(Datenordner, FehlendeDateiImErreichbarenOrdnerEntstehtWieBisher) {
    EXPECT_FALSE(IstDatenbankVorhanden(Dateien::Kunden));
    LadeKunden(Kundenfilter(), QString());
    EXPECT_TRUE(QFileInfo(datei(Dateien::Kunden)).isFile());
    EXPECT_EQ(zustand().AnzahlKunden, 0);
    OeffneOderErstelleDatenbank(Dateien::EmailLog);
    EXPECT_TRUE(IstDatenbankVorhanden(Dateien::EmailLog));
    EXPECT_TRUE(ErstelleOrdnerImDatenordner(datei(QStringLiteral("scans/2026"))));
    EXPECT_TRUE(QFileInfo(datei(QStringLiteral("scans/2026"))).isDir());
    // A missing file in a reachable folder is only missing.
    EXPECT_THROW(OeffneDatenbank(Dateien::Bestellung), datenbank::Fehler);
    try {
        OeffneDatenbank(Dateien::Bestellung);
    } catch (const datenbank::Fehler& f) {
        EXPECT_TRUE(f.meldung().contains(QStringLiteral("Zavevoz_Bestellung.mdb")))
            << f.meldung().toStdString();
    }
}

TEST_F(Datenordner, UnlesbareDatenbankenWerdenGenannt) {
    ErstelleKundenDatenbank();
    ErstelleZavevozDatenbank();
    EXPECT_TRUE(UnlesbareDatenbanken().isEmpty());
    QFile f(datei(Dateien::Zavevoz));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(QByteArray(8192, '\x5a'));
    f.close();
    const QStringList unlesbar = UnlesbareDatenbanken();
    ASSERT_EQ(unlesbar.size(), 1) << unlesbar.join(u'\n').toStdString();
    EXPECT_TRUE(unlesbar.first().contains(QStringLiteral("\"Zavevoz_Zavevoz.mdb\"")))
        << unlesbar.first().toStdString();

    ASSERT_TRUE(QFile::remove(datei(Programmdateiname())));
    erwarteOrdnerfehler([] { UnlesbareDatenbanken(); }, datenordner());
}
