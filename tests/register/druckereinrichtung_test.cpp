// A register sale printed through the real print dialog and output: with no printer stored for the template
// the printer set-up asks, and "In PDF-Datei drucken" writes the invoice into the chosen file.
#include <QFile>

#include <memory>

#include "datastore/belege.h"
#include "kassetest.h"
#include "output/formulardatei.h"
#include "output/zavevoz_druckform.h"
#include "output/zavevoz_formulare.h"
#include "support/pdfwerkzeuge.h"

namespace {

class KassenDruckereinrichtung : public KasseTest {
  protected:
    void SetUp() override {
        KasseTest::SetUp();
        schreibeArtikel({artikel("A-1", "Apfel", 1.5), artikel("B-1", "Birne", 2.5)});
        zustand().ArbeitsplatzKennung = QStringLiteral("PC1");
        // The invoice template exists, and no printer is stored for it.
        zustand().GeladeneFormularelemente = {};
        ASSERT_TRUE(SpeichereFormular(Formularpfad(QStringLiteral("Rechnung"))));
        dlg().setzeDrucker({}, QString());  // no printer installed
        druckform_ =
            std::make_unique<OeffnerErsatz<Oeffner<void()>>>(OeffneDruckform(), &Zavevoz_Druckform::Zeige);
        ausgabe_ =
            std::make_unique<OeffnerErsatz<Ausgabe>>(GibZavevozAus(), &Zavevoz_Formulare::GibZavevozAus);
    }
    void TearDown() override {
        ausgabe_.reset();
        druckform_.reset();
        Zavevoz_Druckform::entlade();
        KasseTest::TearDown();
    }

  private:
    using Ausgabe = Oeffner<void(NummernkreisSatz&, QString&, qint16&, qint16&)>;
    std::unique_ptr<OeffnerErsatz<Oeffner<void()>>> druckform_;
    std::unique_ptr<OeffnerErsatz<Ausgabe>> ausgabe_;
};

}  // namespace

TEST_F(KassenDruckereinrichtung, VerkaufInPdfDateiGedruckt) {
    oeffne();
    const QString nummer = nummernvorschau();
    verkaufe("A-1");
    verkaufe("B-1");
    const QString ziel = datei(QStringLiteral("Verkauf.pdf"));
    dialoge::Druckerwahl wahl;
    wahl.ausgabedatei = ziel;
    dlg().erwarteDruckerwahl(wahl);
    klicke("Command13");  // save; the print dialog prints at once

    ASSERT_EQ(dlg().aufrufe(SkriptDialoge::Art::Drucker).size(), 1u);
    EXPECT_EQ(dlg().aufrufe(SkriptDialoge::Art::Drucker)[0].druckerwahl.titel, "Druckereinrichtung");
    EXPECT_TRUE(dlg().aufrufe(SkriptDialoge::Art::Meldung).empty()) << "no failure message";
    ASSERT_EQ(PdfSeitenzahl(ziel), 1);
    const QString text = PdfText(ziel);
    for (const QString& t : {QStringLiteral("Apfel"), QStringLiteral("Birne"), QStringLiteral("4,80 €")})
        EXPECT_TRUE(text.contains(t)) << t.toStdString() << " in:\n" << text.toStdString();
    // The choice lived for this output only; the sale is noted as printed.
    EXPECT_FALSE(QFile::exists(Druckereinrichtungsdatei()));
    LadeAuftraege(Belegfilter(), nummer);
    const ZavevozSatz& b = std::as_const(zustand().GeladeneAuftraege)[Programmzustand::Arbeitsbeleg];
    EXPECT_TRUE(b.gedruckt.ja());
    EXPECT_TRUE(b.beleghistory.contains(QStringLiteral("gedruckt am ")));
    EXPECT_EQ(geldladen, 1);
}
