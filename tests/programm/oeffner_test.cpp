// The program's own installation (app/fensterinstallation.cpp) leaves no opener of core/fenster.h empty and
// none with the "nicht verfügbar" stand-in: every menu entry and button reaches a window that is built.
#include <QStringList>

#include <set>
#include <string>

#include "core/fenster.h"
#include "core/verfuegbarkeit.h"
#include "fensterinstallation.h"
#include "support/fixture.h"

TEST(Programminstallation, JederOeffnerHatSeinFenster) {
    InstalliereFenster();
    const auto& oeffner = AlleOeffner();
    // The directory holds every opener once (it fills itself from the definitions of core/fenster.cpp).
    std::set<std::string> namen;
    for (const OeffnerEintrag& e : oeffner) EXPECT_TRUE(namen.insert(e.name).second) << e.name;
    for (const char* bekannt :
         {"OeffneHauptform", "OeffneKasse", "OeffneLagerzugang", "ErstelleFirmenuebersicht",
          "OeffneArtikelimport", "OeffneWebshop", "BereinigeTelefonnummern"})
        EXPECT_TRUE(namen.count(bekannt)) << bekannt;

    QStringList leer, ersatz;
    for (const OeffnerEintrag& e : oeffner) {
        const QString text =
            QStringLiteral("%1 (%2)").arg(QString::fromLatin1(e.name), QString::fromUtf8(e.fenster));
        if (!e.installiert())
            leer << text;
        else if (!e.verfuegbar())
            ersatz << text;
    }
    EXPECT_TRUE(leer.isEmpty()) << "not installed: " << leer.join(u", ").toStdString();
    EXPECT_TRUE(ersatz.isEmpty()) << "only the stand-in: " << ersatz.join(u", ").toStdString();
}

TEST(Programminstallation, DasVerzeichnisErkenntLeereUndErsetzteOeffner) {
    InstalliereFenster();
    auto finde = [](const char* name) -> const OeffnerEintrag* {
        for (const OeffnerEintrag& e : AlleOeffner())
            if (std::string(e.name) == name) return &e;
        return nullptr;
    };
    const OeffnerEintrag* geldlade = finde("OeffneGeldlade");
    ASSERT_TRUE(geldlade);
    EXPECT_STREQ(geldlade->fenster, "OeffneGeldlade");
    ASSERT_TRUE(geldlade->verfuegbar());
    {
        // Emptied, then given the stand-in: the directory tells both apart from a window.
        OeffnerErsatz leer(OeffneGeldlade(), nullptr);
        EXPECT_FALSE(geldlade->installiert());
        EXPECT_FALSE(geldlade->verfuegbar());
        InstalliereNichtVerfuegbareFenster();
        EXPECT_TRUE(geldlade->installiert());
        EXPECT_FALSE(geldlade->verfuegbar());
    }
    EXPECT_TRUE(geldlade->verfuegbar()) << "the window's entry is back";
}
