// The order editor's "Druck / Email" and "Instant Lieferschein" through the real print dialog and output:
// with no printer stored for the template the printer set-up asks, and "In PDF-Datei drucken" writes the
// document into the chosen file.
#include <QFile>
#include <QPushButton>

#include <memory>

#include "output/formulardatei.h"
#include "output/zavevoz_druckform.h"
#include "output/zavevoz_formulare.h"
#include "speichertest.h"
#include "support/fiskaldienst.h"
#include "support/pdfwerkzeuge.h"

namespace {

// Runs the editor's output actions through the real print form and output code with no printer
// installed. Each test queues a PDF file as the printer choice before clicking, and counts how
// often the print form was shown.
class EditorDruckereinrichtung : public SpeicherTest {
  protected:
    using Ausgabe = Oeffner<void(NummernkreisSatz&, QString&, qint16&, qint16&)>;

    void SetUp() override {
        SpeicherTest::SetUp();
        zustand().ArbeitsplatzKennung = QStringLiteral("PC1");
        // Templates start with no elements. The Rechnung and Lieferschein template files are
        // written from that empty list, and a failed save stops SetUp.
        zustand().GeladeneFormularelemente = {};
        for (const char* name : {"Rechnung", "Lieferschein"})
            ASSERT_TRUE(SpeichereFormular(Formularpfad(QString::fromLatin1(name))));
        dlg().setzeDrucker({}, QString());  // no printer installed
        // For the fixture's lifetime the output opener points at the real
        // Zavevoz_Formulare::GibZavevozAus, so a print click produces the PDF file the tests read
        // back.
        ausgabe_ =
            std::make_unique<OeffnerErsatz<Ausgabe>>(GibZavevozAus(), &Zavevoz_Formulare::GibZavevozAus);
        // The print dialog as the user answers it: "Druckausgabe" with the destination "Drucker".
        druckform_ = std::make_unique<OeffnerErsatz<Oeffner<void()>>>(OeffneDruckform(), [this] {
            // Each call of the bediener adds one to druckdialoge and clicks Command3 on the print
            // form, giving the answer the comment above describes.
            Fensterbediener bediener(Zavevoz_Druckform::instanz(), [this](int) {
                ++druckdialoge;
                Zavevoz_Druckform::instanz()->findChild<QPushButton*>(QStringLiteral("Command3"))->click();
            });
            Zavevoz_Druckform::Zeige();
        });
    }
    void TearDown() override {
        // Both replacements are dropped first, then the print form is unloaded, and only then does
        // SpeicherTest::TearDown run.
        druckform_.reset();
        ausgabe_.reset();
        Zavevoz_Druckform::entlade();
        SpeicherTest::TearDown();
    }
    // Queues one printer choice whose output file is `name` in the data folder. The tests queue
    // one before each print click.
    void waehlePdfDatei(const QString& name) {
        dialoge::Druckerwahl wahl;
        wahl.ausgabedatei = datei(name);
        dlg().erwarteDruckerwahl(wahl);
    }

    // Only the print form's bediener raises this count. It adds up over the whole test, so two
    // outputs leave it at 2.
    int druckdialoge = 0;

  private:
    std::unique_ptr<OeffnerErsatz<Ausgabe>> ausgabe_;
    std::unique_ptr<OeffnerErsatz<Oeffner<void()>>> druckform_;
};

}  // namespace

// Command20 prints a new invoice into rechnung.pdf. The editor is then unloaded, and a second new
// invoice goes through Command25 into lieferschein.pdf.
TEST_F(EditorDruckereinrichtung, DruckUndInstantLieferscheinInPdfDateien) {
    const QString nummer = ersteNummer(Rechnung);
    Zavevoz_Zavevozform& f = neuerBeleg(Rechnung, false);
    waehlePdfDatei(QStringLiteral("rechnung.pdf"));
    klicke(f, "Command20");
    ASSERT_EQ(druckdialoge, 1);
    // The first recorded printer call is the printer set-up, titled Druckereinrichtung, which is
    // asked because the template has no stored printer.
    EXPECT_EQ(dlg().aufrufe(SkriptDialoge::Art::Drucker).at(0).druckerwahl.titel, "Druckereinrichtung");
    const QString rechnung = PdfText(datei(QStringLiteral("rechnung.pdf")));
    EXPECT_TRUE(rechnung.contains(QStringLiteral("Wärmepumpe 8 kW"))) << rechnung.toStdString();
    EXPECT_TRUE(rechnung.contains(QStringLiteral("5.095,20 €"))) << rechnung.toStdString();
    EXPECT_TRUE(gespeichert(nummer)->gedruckt.ja());
    // Choosing a PDF file writes no printer set-up file.
    EXPECT_FALSE(QFile::exists(Druckereinrichtungsdatei()));
    Zavevoz_Zavevozform::entlade();
    zustand().DatensatzBearbeiten = 0;

    Zavevoz_Zavevozform& g = neuerBeleg(Rechnung, false);
    waehlePdfDatei(QStringLiteral("lieferschein.pdf"));
    klicke(g, "Command25");
    ASSERT_EQ(druckdialoge, 2);
    const QString lieferschein = PdfText(datei(QStringLiteral("lieferschein.pdf")));
    EXPECT_TRUE(lieferschein.contains(QStringLiteral("Kabel 3x1,5"))) << lieferschein.toStdString();
    // Over both outputs no message was recorded.
    EXPECT_TRUE(dlg().aufrufe(SkriptDialoge::Art::Meldung).empty()) << "no failure message";
}

TEST_F(EditorDruckereinrichtung, InstantLieferscheinDruecktDieGetippteLieferanschrift) {
    // The delivery note's template prints the delivery address.
    FormularelementSatz& e = zustand().GeladeneFormularelemente[1];
    e.art = Formularelementart::Variable;
    e.inhalt = QStringLiteral("Lieferung Anschrift komplett");
    e.x = 11;
    e.y = 5;
    e.x1 = 19;
    e.y1 = 9;
    e.schriftart = QStringLiteral("Arial");
    e.schriftgroesse = QStringLiteral("10");
    e.aktiv = 1;
    ASSERT_TRUE(SpeichereFormular(Formularpfad(QStringLiteral("Lieferschein"))));

    const QString nummer = ersteNummer(Rechnung);
    Zavevoz_Zavevozform& f = neuerBeleg(Rechnung, false);
    // As the expected PDF lines show, Text23, Text18, Text17 and Text3 take the delivery name,
    // street, postcode and city.
    gibEin(f.text(QStringLiteral("Text23")), QStringLiteral("Baustelle Nord"));
    gibEin(f.text(QStringLiteral("Text18")), QStringLiteral("Industriestraße 99"));
    gibEin(f.text(QStringLiteral("Text17")), QStringLiteral("4020"));
    gibEin(f.text(QStringLiteral("Text3")), QStringLiteral("Linz"));
    waehlePdfDatei(QStringLiteral("lieferschein.pdf"));
    klicke(f, "Command25");
    ASSERT_EQ(druckdialoge, 1);
    const QString pdf = PdfText(datei(QStringLiteral("lieferschein.pdf")));
    for (const char* zeile : {"Baustelle Nord", "Industriestraße 99", "4020 Linz"})
        EXPECT_TRUE(pdf.contains(QString::fromUtf8(zeile))) << zeile << "\n" << pdf.toStdString();
    // No line may read 1010 Wien, so the delivery block is not filled from that address.
    EXPECT_FALSE(pdf.contains(QStringLiteral("1010 Wien"))) << pdf.toStdString();
    // The typed street is also stored with the invoice by the time the output is done.
    EXPECT_EQ(gespeichert(nummer)->lieferstrasse, "Industriestraße 99");
}
