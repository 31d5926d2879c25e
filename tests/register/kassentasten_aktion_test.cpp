// A key of the register is stored alone, when it is assigned or cleared: the article pick dialog, whose quick
// keys read keys 0 to 31 from the settings again, brings no cleared key back, and keys another workstation
// assigned meanwhile stay.
#include <QCheckBox>

#include "core/einstellungsspeicher.h"
#include "kassetest.h"
#include "masterdata/zavevoz_artikels.h"

namespace {

class KassentastenAktion : public KasseTest {
  protected:
    void SetUp() override {
        KasseTest::SetUp();
        schreibeArtikel({artikel("A-1", "Apfel", 1.5), artikel("B-1", "Birne", 2.5)});
        zustand().TouchTastenArtikelnummern[0] = "A-1";
        zustand().TouchTastenBezeichnungen[0] = "Apfel";
        kasse::SpeichereTasten();
        // The pick dialog shows its quick keys (read from the settings into the shared arrays), then the user
        // picks an article there or cancels.
        auswahl_ = std::make_unique<OeffnerErsatz<Oeffner<void()>>>(OeffneArtikelauswahl(), [this] {
            Zavevoz_ArtikelS::instanz()->ListeSchnellTouchTasten();
            zustand().GewaehlteArtikelnummer = gewaehlt_;
            zustand().GewaehlteArtikelbezeichnung = gewaehlt_.isEmpty() ? QString() : QStringLiteral("Apfel");
        });
    }
    void TearDown() override {
        auswahl_.reset();
        Zavevoz_ArtikelS::entlade();
        KasseTest::TearDown();
    }
    static QString einstellung(const QString& schluessel) {
        return LeseEinstellung(AnwendungZavevoz, AbschnittDeduziz, schluessel, QStringLiteral("(fehlt)"));
    }

    QString gewaehlt_;

  private:
    std::unique_ptr<OeffnerErsatz<Oeffner<void()>>> auswahl_;
};

}  // namespace

TEST_F(KassentastenAktion, GeleerteTasteKommtNichtWiederUndFremdeZuweisungBleibt) {
    zustand().TouchtastenBearbeiten = Wahr;
    oeffne();
    // Key 0 cleared: "Ja" to the question, stored at once.
    gewaehlt_.clear();
    dlg().erwarteMeldung(dialoge::Antwort::Ja, "Soll die Zuordnung der Taste");
    klicke("Command2(0)");
    EXPECT_EQ(einstellung("KasseTouchArtNr0"), "");
    // Another workstation assigns key 9 meanwhile.
    SchreibeEinstellung(AnwendungZavevoz, AbschnittDeduziz, "KasseTouchArtNr9", "B-1");
    SchreibeEinstellung(AnwendungZavevoz, AbschnittDeduziz, "KasseTouchArtBez9", "Birne");
    // Key 5 assigned through the pick dialog.
    gewaehlt_ = "A-1";
    klicke("Command2(5)");
    EXPECT_EQ(einstellung("KasseTouchArtNr5"), "A-1");
    EXPECT_EQ(einstellung("KasseTouchArtNr0"), "") << "the cleared key stays cleared";
    EXPECT_TRUE(zustand().TouchTastenArtikelnummern[0].isEmpty());
    EXPECT_EQ(einstellung("KasseTouchArtNr9"), "B-1") << "the other workstation's key stays";
    k->close();
    EXPECT_EQ(einstellung("KasseTouchArtNr0"), "");
    EXPECT_EQ(einstellung("KasseTouchArtNr9"), "B-1");
    EXPECT_EQ(einstellung("KasseTouchArtNr5"), "A-1");
}
