// A reminder of the dunning printed through the real print dialog and output: with no printer stored for the
// template the printer set-up asks, and "In PDF-Datei drucken" writes the reminder into the chosen file.
#include <QDate>
#include <QFile>

#include "core/fenster.h"
#include "output/formulardatei.h"
#include "output/zavevoz_druckform.h"
#include "output/zavevoz_formulare.h"
#include "support/fiskaldienst.h"
#include "support/pdfwerkzeuge.h"
#include "uebersichttest.h"

namespace {

// Fixture that prints a reminder through the real print form and counts how often that form is
// shown.
class MahnungDruckereinrichtung : public UebersichtTest {
  protected:
    using Ausgabe = Oeffner<void(NummernkreisSatz&, QString&, qint16&, qint16&)>;

    void SetUp() override {
        UebersichtTest::SetUp();
        auto& z = zustand();
        z.ArbeitsplatzKennung = QStringLiteral("PC1");
        // Number-range slots are filled from index 1 up, one per document type, so type 0 lands in
        // slot 1.
        for (qint16 art = 0; art < BelegartAnzahl; ++art) {
            z.GeladeneNummernkreise[art + 1].bezeichnung = Belegartname(art);
            z.GeladeneNummernkreise[art + 1].type = art;
        }
        z.GeladeneFormularelemente = {};
        // If the template cannot be saved, SetUp stops here and the test fails without printing.
        ASSERT_TRUE(SpeichereFormular(Formularpfad(QStringLiteral("Zahlungserinnerung"))));
        PositionSatz p;
        p.auftragsnummer = QStringLiteral("RE-1");
        p.dbPosition = 1;
        p.menge = 2;
        p.preis = 50;
        p.steuer = 20;
        p.artikelnummer = QStringLiteral("ZI-2");
        p.artikelbezeichnung = QStringLiteral("Doppelzimmer");
        // One invoice, RE-1, with a total of 100 and one position of 2 × 50. Its article text
        // "Doppelzimmer" is what the PDF check looks for.
        testdaten::speichereBelege({beleg("RE-1", Rechnung, QDate(2025, 1, 2), 100)}, {p});
        dlg().setzeDrucker({}, QString());  // no printer installed
        // Routes the output opener to Zavevoz_Formulare::GibZavevozAus. The replacement is held
        // until TearDown resets it.
        ausgabe_ =
            std::make_unique<OeffnerErsatz<Ausgabe>>(GibZavevozAus(), &Zavevoz_Formulare::GibZavevozAus);
        // The print-form opener shows the real Zavevoz_Druckform. The Fensterbediener callback
        // counts each display and clicks Command3 on the form.
        druckform_ = std::make_unique<OeffnerErsatz<Oeffner<void()>>>(OeffneDruckform(), [this] {
            Fensterbediener bediener(Zavevoz_Druckform::instanz(), [this](int) {
                ++druckdialoge;
                Zavevoz_Druckform::instanz()->findChild<QPushButton*>(QStringLiteral("Command3"))->click();
            });
            Zavevoz_Druckform::Zeige();
        });
    }
    void TearDown() override {
        // Both openers are reset before the print form is unloaded and the base fixture is torn
        // down.
        druckform_.reset();
        ausgabe_.reset();
        Zavevoz_Druckform::entlade();
        UebersichtTest::TearDown();
    }

    // Number of times the print form was shown; the test expects exactly one.
    int druckdialoge = 0;

  private:
    std::unique_ptr<OeffnerErsatz<Ausgabe>> ausgabe_;
    std::unique_ptr<OeffnerErsatz<Oeffner<void()>>> druckform_;
};

}  // namespace

TEST_F(MahnungDruckereinrichtung, ZahlungserinnerungInPdfDateiGedruckt) {
    panel().Command8_Click();  // the open receivables
    klickeZeile(int(spalte("Belegnr.").indexOf("RE-1")));
    const QString ziel = datei(QStringLiteral("mahnung.pdf"));
    dialoge::Druckerwahl wahl;
    wahl.ausgabedatei = ziel;
    dlg().erwarteDruckerwahl(wahl);
    // The question about raising the dunning level from 0 to 1 is answered Yes, so mahnstatus
    // becomes Mahnung1.
    dlg().erwarteMeldung(dialoge::Antwort::Ja, QStringLiteral("Soll der Mahnstatus von Stufe 0 auf Stufe 1"));
    knopf("Command31")->click();

    EXPECT_EQ(druckdialoge, 1);
    EXPECT_EQ(dlg().aufrufe(SkriptDialoge::Art::Drucker).at(0).druckerwahl.titel, "Druckereinrichtung");
    const QString text = PdfText(ziel);
    EXPECT_TRUE(text.contains(QStringLiteral("Doppelzimmer"))) << text.toStdString();
    // Printing to a PDF file leaves no printer set-up file behind.
    EXPECT_FALSE(QFile::exists(Druckereinrichtungsdatei()));
    // Printed, so the dunning went on to the next level.
    EXPECT_EQ(gespeichert("RE-1").mahnstatus, Mahnung1);
}
