#include <QFileInfo>

#include <gtest/gtest.h>

#include "core/einstellungsspeicher.h"
#include "core/programmzustand.h"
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
