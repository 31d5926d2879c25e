// The main window's "Drucken" of the marked documents through the real print dialog and output: with no
// printer stored for the template the printer set-up asks, and "In PDF-Datei drucken" writes each document
// into the chosen file.
#include <QFile>

#include <memory>

#include "core/fenster.h"
#include "datastore/belege.h"
#include "hauptformfixture.h"
#include "output/formulardatei.h"
#include "output/zavevoz_druckform.h"
#include "output/zavevoz_formulare.h"
#include "support/fiskaldienst.h"
#include "support/pdfwerkzeuge.h"

using namespace hauptformtest;

namespace {

// Two documents, RE-1 and AN-2, with one position each and stored forms, but no printer installed.
// Printing therefore has to go through the printer set-up dialog.
class HauptformDruckereinrichtung : public HauptformFixture {
  protected:
    // Names the numbering range of each kind at element art + 1, saves the Rechnung and Angebot
    // forms and replaces the output opener with Zavevoz_Formulare::GibZavevozAus. A failed form
    // save ends SetUp through ASSERT_TRUE.
    void SetUp() override {
        HauptformFixture::SetUp();
        auto& z = zustand();
        z.ArbeitsplatzKennung = QStringLiteral("PC1");
        for (qint16 art = 0; art < BelegartAnzahl; ++art)
            z.GeladeneNummernkreise[art + 1].bezeichnung = Belegartname(art);
        z.GeladeneFormularelemente = {};
        for (const char* name : {"Rechnung", "Angebot"})
            ASSERT_TRUE(SpeichereFormular(Formularpfad(QString::fromLatin1(name))));
        speichereBelege({beleg("RE-1", Rechnung, 1), beleg("AN-2", Angebot, 2)},
                        {position("RE-1", 1, "Tisch"), position("AN-2", 1, "Sessel")});
        dlg().setzeDrucker({}, QString());  // no printer installed
        ausgabe_ =
            std::make_unique<OeffnerErsatz<Ausgabe>>(GibZavevozAus(), &Zavevoz_Formulare::GibZavevozAus);
        fenster().AktualisiereListe();
    }
    // The output replacement is released first, then the print form is unloaded, and only then
    // does the base fixture tear down.
    void TearDown() override {
        ausgabe_.reset();
        Zavevoz_Druckform::entlade();
        HauptformFixture::TearDown();
    }

  private:
    using Ausgabe = Oeffner<void(NummernkreisSatz&, QString&, qint16&, qint16&)>;
    // Holds the output replacement for the whole test, until TearDown resets it.
    std::unique_ptr<OeffnerErsatz<Ausgabe>> ausgabe_;
};

}  // namespace

TEST_F(HauptformDruckereinrichtung, MarkierteBelegeInPdfDateienGedruckt) {
    markiereBelege({"RE-1", "AN-2"});
    // Queues one printer choice per document, in print order, each writing into its own PDF file.
    for (const char* name : {"re1.pdf", "an2.pdf"}) {
        dialoge::Druckerwahl wahl;
        wahl.ausgabedatei = datei(QString::fromLatin1(name));
        dlg().erwarteDruckerwahl(wahl);
    }
    // Each print dialog: "Druckausgabe" with the destination "Drucker" it opens with.
    int dialoge = 0;
    std::unique_ptr<Fensterbediener> bediener;
    // Attaches an operator to the print form that counts each showing and clicks Command3.
    const auto bediene = [&] {
        bediener = std::make_unique<Fensterbediener>(Zavevoz_Druckform::instanz(), [&](int) {
            ++dialoge;
            Zavevoz_Druckform::instanz()->findChild<QPushButton*>(QStringLiteral("Command3"))->click();
        });
    };
    // The operator is created before Zeige, so it is in place when the form appears.
    OeffnerErsatz<Oeffner<void()>> druckform(OeffneDruckform(), [&] {
        bediene();
        Zavevoz_Druckform::Zeige();
    });
    // Releasing Command13 prints the marked documents.
    loslassen(element("Command13"));

    // Each document needs one print dialog and one printer choice. The first choice carries the
    // title "Druckereinrichtung", and no message appears.
    EXPECT_EQ(dialoge, 2);
    ASSERT_EQ(dlg().aufrufe(SkriptDialoge::Art::Drucker).size(), 2u);
    EXPECT_EQ(dlg().aufrufe(SkriptDialoge::Art::Drucker)[0].druckerwahl.titel, "Druckereinrichtung");
    EXPECT_TRUE(dlg().aufrufe(SkriptDialoge::Art::Meldung).empty()) << "no failure message";
    const QString rechnung = PdfText(datei(QStringLiteral("re1.pdf")));
    EXPECT_TRUE(rechnung.contains(QStringLiteral("Tisch"))) << rechnung.toStdString();
    const QString angebot = PdfText(datei(QStringLiteral("an2.pdf")));
    EXPECT_TRUE(angebot.contains(QStringLiteral("Sessel"))) << angebot.toStdString();
    // Printing into PDF files leaves no printer set-up file behind.
    EXPECT_FALSE(QFile::exists(Druckereinrichtungsdatei()));
    // RE-1 is reloaded as the working document to check that printing stored its printed flag. The
    // as_const makes the check read it through the const operator[].
    LadeAuftraege(Belegfilter(), QStringLiteral("RE-1"));
    EXPECT_TRUE(std::as_const(zustand().GeladeneAuftraege)[Programmzustand::Arbeitsbeleg].gedruckt.ja());
}
