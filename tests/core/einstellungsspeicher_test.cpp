#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

#include "core/einstellungsspeicher.h"
#include "core/programmzustand.h"
#include "core/satzabgleich.h"
#include "platform/einstellungen.h"
#include "support/fixture.h"

using Einstellungsspeicher = ZavevozTest;

TEST_F(Einstellungsspeicher, VorgabeBleibtNurBeiFehlendemSchluessel) {
    QString ziel = "Vorgabe";
    LeseEinstellung(AnwendungZavevoz, AbschnittDeduziz, "WaehrungsSymbol", ziel);
    EXPECT_EQ(ziel, "Vorgabe");
    EXPECT_EQ(LeseEinstellung(AnwendungZavevoz, AbschnittDeduziz, "WaehrungsSymbol", QString("€")), "€");

    SchreibeEinstellung(AnwendungZavevoz, AbschnittDeduziz, "WaehrungsSymbol", "");
    LeseEinstellung(AnwendungZavevoz, AbschnittDeduziz, "WaehrungsSymbol", ziel);
    EXPECT_EQ(ziel, "");
    EXPECT_EQ(LeseEinstellung(AnwendungZavevoz, AbschnittDeduziz, "WaehrungsSymbol", QString("€")), "");
}

TEST_F(Einstellungsspeicher, MandantenkuerzelOhneTrennzeichen) {
    SchreibeEinstellung(AnwendungZavevoz, AbschnittDeduziz, "WaehrungsSymbol", "EUR");  // main company
    zustand().MandantKuerzel = "M2";
    QString ziel = "vorher";
    LeseEinstellung(AnwendungZavevoz, AbschnittDeduziz, "WaehrungsSymbol", ziel);
    EXPECT_EQ(ziel, "vorher") << "the main company's value must not be consulted";

    SchreibeEinstellung(AnwendungZavevoz, "zavevoz", "WaehrungsSymbol", "CHF");
    EXPECT_EQ(einstellungen::lies("TovikZavevozM2", "Deduziz", "WaehrungsSymbol"), "CHF");
    EXPECT_EQ(LeseEinstellung(AnwendungZavevoz, AbschnittDeduziz, "waehrungssymbol", QString()), "CHF");
    EXPECT_EQ(einstellungen::lies("TovikZavevoz", "Deduziz", "WaehrungsSymbol"), "EUR");

    // The global pair ignores the company code.
    SchreibeGlobaleEinstellung(AnwendungZavevoz, AbschnittMandanten, "MandantKuerzelAktiv", "M2");
    EXPECT_EQ(LeseGlobaleEinstellung("TOVIKZAVEVOZ", "mandanten", "mandantkuerzelaktiv", QString()), "M2");
    EXPECT_EQ(einstellungen::lies("TovikZavevoz", "Mandanten", "MandantKuerzelAktiv"), "M2");
    EXPECT_EQ(einstellungen::lies("TovikZavevozM2", "Mandanten", "MandantKuerzelAktiv"), std::nullopt);
}

TEST_F(Einstellungsspeicher, NeuerMandantLegtAnwendungUndAbschnittAn) {
    zustand().MandantKuerzel = "M7";
    ASSERT_FALSE(QFileInfo::exists(einstellungen::dateipfad("TovikM7")));
    SchreibeEinstellung(AnwendungTovik, AbschnittDeduziz, "outlook", "1");
    EXPECT_TRUE(QFileInfo::exists(einstellungen::dateipfad("TovikM7")));
    EXPECT_EQ(einstellungen::abschnitte("TovikM7"), QStringList{"Deduziz"});
    EXPECT_EQ(LeseEinstellung(AnwendungTovik, AbschnittDeduziz, "Outlook", QString()), "1");
}

TEST_F(Einstellungsspeicher, GrossKleinschreibungGleicherSchluessel) {
    SchreibeEinstellung(AnwendungZavevoz, AbschnittDeduziz, "ZavevozsVorschau", "1");
    EXPECT_EQ(LeseEinstellung(AnwendungZavevoz, "DEDUZIZ", "Zavevozsvorschau", QString()), "1");
    zustand().MandantKuerzel = "M1";
    SchreibeEinstellung("tovikkrematorium", AbschnittKrematorium, "Programmverzeichnis", "/k/");
    EXPECT_EQ(LeseEinstellung(AnwendungKrematorium, "krematorium", "programmverzeichnis", QString()), "/k/");
    zustand().MandantKuerzel = "m1";  // the code is part of the name and matched the same way
    EXPECT_EQ(LeseEinstellung(AnwendungKrematorium, AbschnittKrematorium, "programmverzeichnis", QString()),
              "/k/");
}

TEST_F(Einstellungsspeicher, FreifeldNamen) {
    auto& namen = zustand().FreifeldNamen;
    LadeFreifeldNamen();
    for (int i = 1; i <= 8; ++i) EXPECT_EQ(namen[i], QStringLiteral("Freifeld %1").arg(i));
    EXPECT_EQ(namen[0], "");

    zustand().MandantKuerzel = "M3";
    namen[1] = "Geburtstag";
    namen[2] = "";
    namen[3] = "Branche";
    SpeichereFreifeldNamen();
    EXPECT_EQ(einstellungen::lies("TovikZavevozM3", "Deduziz", "Freifeld1"), "Geburtstag");
    EXPECT_EQ(einstellungen::lies("TovikZavevozM3", "Deduziz", "Freifeld2"), "")
        << "empty captions are written";
    EXPECT_EQ(einstellungen::lies("TovikZavevozM3", "Deduziz", "Freifeld8"), "Freifeld 8");

    // Reload: a stored "" gives the default; a vanished key keeps the caption held before.
    einstellungen::entferne("TovikZavevozM3", "Deduziz", "Freifeld3");
    namen[3] = "Vorher";
    namen[1] = "Wird überschrieben";
    LadeFreifeldNamen();
    EXPECT_EQ(namen[1], "Geburtstag");
    EXPECT_EQ(namen[2], "Freifeld 2");
    EXPECT_EQ(namen[3], "Vorher");
}

TEST_F(Einstellungsspeicher, RegistryIstHierNichtVerfuegbar) {
    QString text = "unverändert";
    qint32 zahl = 42;
    EXPECT_NE(LeseRegistryWert(nullptr, "zavevoz", text), 0);
    EXPECT_NE(LeseRegistryWert(nullptr, "zavevoz", zahl), 0);
    EXPECT_EQ(text, "unverändert");
    EXPECT_EQ(zahl, 42);
    EXPECT_NE(SchreibeRegistryWert(nullptr, "zavevoz", RegSz, QString("WIN7RTM")), 0);
    EXPECT_NE(SchreibeRegistryWert(nullptr, "zavevoz", RegDword, 1), 0);
}

// A group save writes the keys changed here onto the file as it is now, read under the file's lock: a key
// another workstation changed meanwhile to another value is told and nothing is written; a key changed
// elsewhere that was not changed here stays; a value stored in another form than the window shows it ("13,00"
// for 13) is no change elsewhere.
TEST_F(Einstellungsspeicher, GruppeMeldetDenSchluesselDenEinAndererAuchGeaendertHat) {
    const QString datei = einstellungen::dateipfad(AnwendungZavevoz);
    // Another workstation's write: the file's bytes replaced from outside this process.
    const auto anderswo = [&](const QByteArray& inhalt) {
        QFile f(datei + QStringLiteral(".fremd"));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(inhalt);
        f.close();
        ASSERT_TRUE(QFile::remove(datei) && QFile::rename(f.fileName(), datei));
    };
    const auto lade = [](Einstellungsgruppe& g) {
        g.clear();
        for (const char* k : {"A", "B", "Satz"})
            g.append(
                {QString::fromLatin1(k), LeseEinstellung(AnwendungZavevoz, AbschnittDeduziz, k, QString())});
        // The window shows the rate as a number.
        g.last().second = QStringLiteral("13");
    };
    SchreibeEinstellungen(AnwendungZavevoz, AbschnittDeduziz, {{"A", "1"}, {"B", "1"}, {"Satz", "13,00"}});
    Einstellungsgruppe geladen;
    lade(geladen);

    // A changed here and elsewhere to other values: told, nothing written (B changed here neither).
    anderswo("[Deduziz]\nA=fremd\nB=1\nSatz=13,00\n");
    Einstellungsgruppe werte = {{"A", "hier"}, {"B", "2"}, {"Satz", "13"}};
    try {
        SchreibeGeaenderteEinstellungen(AnwendungZavevoz, AbschnittDeduziz, werte, geladen);
        ADD_FAILURE() << "no conflict told";
    } catch (const Abgleichkonflikt& k) {
        EXPECT_EQ(k.angaben(), QStringList{"A"});
        EXPECT_TRUE(k.meldung().contains(u"Einstellungen")) << k.meldung().toStdString();
    }
    EXPECT_EQ(einstellungen::lies(AnwendungZavevoz, AbschnittDeduziz, "A"), "fremd");
    EXPECT_EQ(einstellungen::lies(AnwendungZavevoz, AbschnittDeduziz, "B"), "1");
    EXPECT_EQ(geladen[0].second, "1") << "the base stays that of the load";

    // Loaded again: B changed elsewhere, A and the rate here; B stays, the rate is no change elsewhere.
    lade(geladen);
    anderswo("[Deduziz]\nA=fremd\nB=fremd\nSatz=13,00\n");
    werte = {{"A", "hier"}, {"B", "1"}, {"Satz", "20"}};
    EXPECT_EQ(SchreibeGeaenderteEinstellungen(AnwendungZavevoz, AbschnittDeduziz, werte, geladen),
              (QStringList{"A", "Satz"}));
    EXPECT_EQ(einstellungen::lies(AnwendungZavevoz, AbschnittDeduziz, "A"), "hier");
    EXPECT_EQ(einstellungen::lies(AnwendungZavevoz, AbschnittDeduziz, "B"), "fremd");
    EXPECT_EQ(einstellungen::lies(AnwendungZavevoz, AbschnittDeduziz, "Satz"), "20");

    // The same value stored elsewhere meanwhile is no conflict.
    lade(geladen);
    anderswo("[Deduziz]\nA=gleich\nB=fremd\nSatz=20\n");
    werte = {{"A", "gleich"}, {"B", "fremd"}, {"Satz", "20"}};
    EXPECT_NO_THROW(SchreibeGeaenderteEinstellungen(AnwendungZavevoz, AbschnittDeduziz, werte, geladen));
}
