// The whole road as a user takes it: a new invoice from the main window, a customer, two articles and a
// service, "Speichern" (number, stock, turnover), the document in the main window's list, opened again and
// shown with "Vorschau" (the rendered PDF carries the total).
#include <QTimer>
#include <QToolButton>

#include <memory>

#include "core/formulardokument.h"
#include "mainwindow/zavevoz_hauptform.h"
#include "output/fenster_installieren.h"
#include "output/formulardatei.h"
#include "output/zavevozsdokument.h"
#include "speichertest.h"
#include "support/pdfwerkzeuge.h"

namespace {

class GanzerWeg : public SpeicherTest {
  protected:
    void SetUp() override {
        SpeicherTest::SetUp();
        auto& z = zustand();
        z.ArbeitsplatzKennung = QStringLiteral("PC1");
        z.WaehrungsSymbol = QStringLiteral("€");
        z.WannLagerBuchung = BeiRechnung;
        z.ListenSchriftart = QStringLiteral("DejaVu Sans");
        z.ListenSchriftgroesse = 9;
        InstalliereAusgabeFenster();
        // The invoice template exists (no elements of its own): the stock layout draws the document.
        z.GeladeneFormularelemente = {};
        ASSERT_TRUE(SpeichereFormular(Formularpfad(QStringLiteral("Rechnung"))));
        warten_ = Zavevoz_Hauptform::setzeWarten([](double) {});
    }
    void TearDown() override {
        FormularDokument().ClosePreview();
        FormularDokument().CloseDoc();
        haupt_.reset();
        Zavevoz_Hauptform::setzeWarten(warten_);
        SpeicherTest::TearDown();
    }

    // Runs `schritt` on the editor once the main window's action has shown it.
    static void imEditor(const std::function<void(Zavevoz_Zavevozform&)>& schritt, bool& gezeigt) {
        QTimer::singleShot(0, [&gezeigt, schritt] {
            ASSERT_TRUE(Zavevoz_Zavevozform::hatInstanz());
            Zavevoz_Zavevozform* f = Zavevoz_Zavevozform::instanz();
            ASSERT_TRUE(f->isVisible());
            gezeigt = true;
            schritt(*f);
        });
    }
    // Selects the row of the main list showing the number, with what a click on it leaves behind.
    void waehleBeleg(const QString& nummer) {
        Listenfeld* l = haupt_->ListView1();
        int zeile = -1;
        for (int i = 0; i < l->zeilen(); ++i)
            if (l->text(i, QStringLiteral("Belegnr.")) == nummer) zeile = i;
        ASSERT_GE(zeile, 0) << nummer.toStdString();
        l->waehleZeile(zeile);
        zustand().GewaehlteZavevozsnummer = l->text(zeile, QStringLiteral("Belegnr."));
        haupt_->knopf(QStringLiteral("Command9"))->setEnabled(true);
    }

    std::unique_ptr<Zavevoz_Hauptform> haupt_;
    std::function<void(double)> warten_;
};

}  // namespace

TEST_F(GanzerWeg, NeueRechnungBisZurVorschau) {
    const QString nummer = ersteNummer(Rechnung);
    const qint64 zaehler = zaehlerDatei(QStringLiteral("Rechnung"));
    haupt_ = std::make_unique<Zavevoz_Hauptform>();
    haupt_->show();
    haupt_->Command1_Click();

    // "Rechnung erstellen": customer, two articles, a service, "Speichern".
    bool gezeigt = false;
    imEditor(
        [](Zavevoz_Zavevozform& f) {
            EXPECT_EQ(f.combo(QStringLiteral("Combo1"))->text(), "Rechnung");
            gibEin(f.text(QStringLiteral("Text8")), QStringLiteral("10001"), Qt::Key_Return);
            f.waehleReiter(Zavevoz_Zavevozform::Positionen);
            artikelposition(f, QStringLiteral("WP-2201"), QStringLiteral("2"));
            artikelposition(f, QStringLiteral("KAB-1"), QStringLiteral("25"));
            Kombinationsfeld* art = f.combo(QStringLiteral("Combo5"));
            art->setCurrentIndex(Nebenleistung);
            emit art->activated(Nebenleistung);
            Kombinationsfeld* dienste = f.combo(QStringLiteral("Combo8"));
            dienste->setCurrentIndex(0);
            emit dienste->activated(0);
            klicke(f, "Command15");
            EXPECT_EQ(f.ListView1()->zeilen(), 3);
            EXPECT_EQ(f.text(QStringLiteral("Text32"))->text(), "5.100,2500");
            klicke(f, "Command1");
        },
        gezeigt);
    dlg().erwarteMeldung(dialoge::Antwort::Ja, QStringLiteral("Möchten Sie die Lagerbuchung durchführen?"));
    dlg().erwarteMeldung(dialoge::Antwort::OK, QStringLiteral("Der Mindestlagerbestand bei"));
    dlg().erwarteMeldung(dialoge::Antwort::Nein, QStringLiteral("Soll der Deduziz gedruckt werden?"));
    static_cast<QToolButton*>(haupt_->element(QStringLiteral("Command5")))->click();
    ASSERT_TRUE(gezeigt);
    EXPECT_FALSE(Zavevoz_Zavevozform::hatInstanz()) << "the editor closed after saving";

    // Number, stock, turnover.
    EXPECT_TRUE(nummer.startsWith(QStringLiteral("RE")));
    const auto b = gespeichert(nummer);
    ASSERT_TRUE(b);
    EXPECT_EQ(b->kundennummer, "10001");
    EXPECT_DOUBLE_EQ(ZahlVon(b->bruttobetrag), 5100.25);
    EXPECT_EQ(zaehlerDatei(QStringLiteral("Rechnung")), zaehler + 1);
    EXPECT_DOUBLE_EQ(bestand(QStringLiteral("WP-2201")), 2);
    EXPECT_DOUBLE_EQ(bestand(QStringLiteral("KAB-1")), 475);
    EXPECT_NEAR(umsatz(QStringLiteral("10001")), 4250.21, 1e-9);

    // The main window's list, rebuilt on its activation, shows the document.
    haupt_->AktualisiereListe();
    Listenfeld* liste = haupt_->ListView1();
    QStringList nummern;
    for (int i = 0; i < liste->zeilen(); ++i) nummern << liste->text(i, QStringLiteral("Belegnr."));
    EXPECT_TRUE(nummern.contains(nummer)) << nummern.join(u',').toStdString();

    // Opened from the list and shown with "Vorschau": the rendered PDF carries positions and total.
    waehleBeleg(nummer);
    gezeigt = false;
    imEditor(
        [](Zavevoz_Zavevozform& f) {
            klicke(f, "Command21");
            EXPECT_TRUE(FormularDokument().VorschauOffen());
            f.done(QDialog::Rejected);
        },
        gezeigt);
    haupt_->knopf(QStringLiteral("Command9"))->click();
    ASSERT_TRUE(gezeigt);
    const QString pdf = PdfText(Arbeitsdatei());
    EXPECT_TRUE(pdf.contains(QStringLiteral("5.100,25"))) << pdf.toStdString();
    EXPECT_TRUE(pdf.contains(QStringLiteral("Wärmepumpe 8 kW")));
    EXPECT_TRUE(gespeichert(nummer)->beleghistory.contains(QStringLiteral("Deduziz gedruckt am ")));
    EXPECT_EQ(zaehlerDatei(QStringLiteral("Rechnung")), zaehler + 1) << "no second number";
}

TEST_F(GanzerWeg, NachVorschauUndSpeichernWiederEineNeueRechnung) {
    haupt_ = std::make_unique<Zavevoz_Hauptform>();
    haupt_->show();
    haupt_->Command1_Click();
    auto* rechnungErstellen = static_cast<QToolButton*>(haupt_->element(QStringLiteral("Command5")));

    // "Rechnung erstellen", an article, "Vorschau" (stores it), then "Speichern" (keeps its number).
    bool gezeigt = false;
    QString nummer;
    imEditor(
        [&nummer](Zavevoz_Zavevozform& f) {
            gibEin(f.text(QStringLiteral("Text8")), QStringLiteral("10001"), Qt::Key_Return);
            f.waehleReiter(Zavevoz_Zavevozform::Positionen);
            artikelposition(f, QStringLiteral("KAB-1"), QStringLiteral("5"));
            klicke(f, "Command21");
            nummer = f.text(QStringLiteral("Text15"))->text();
            klicke(f, "Command1");
        },
        gezeigt);
    dlg().erwarteMeldung(dialoge::Antwort::Ja, QStringLiteral("Möchten Sie die Lagerbuchung durchführen?"));
    rechnungErstellen->click();
    ASSERT_TRUE(gezeigt);
    ASSERT_TRUE(gespeichert(nummer));

    // "Rechnung erstellen" again opens a new invoice, not the stored one (nor "nicht gefunden").
    gezeigt = false;
    imEditor(
        [&nummer](Zavevoz_Zavevozform& f) {
            EXPECT_EQ(f.eroeffnung().modus, Neu);
            EXPECT_TRUE(f.combo(QStringLiteral("Combo1"))->isEnabled());
            EXPECT_EQ(f.combo(QStringLiteral("Combo1"))->text(), "Rechnung");
            EXPECT_NE(f.text(QStringLiteral("Text15"))->text(), nummer);
            EXPECT_EQ(f.ListView1()->zeilen(), 0);
            f.done(QDialog::Rejected);
        },
        gezeigt);
    rechnungErstellen->click();
    EXPECT_TRUE(gezeigt);
    EXPECT_TRUE(dlg().alleVerbraucht());
}
