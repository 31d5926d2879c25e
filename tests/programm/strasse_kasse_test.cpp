// The road of a counter sale through the whole program, as a shop takes it: a sale on the touch register
// (opened from the main window's "Schnellbeleg"), left open and printed as a numbered invoice with its stock
// booked; the cash book switched on in its configuration window. The fiscal registration and the receipt duty
// are then on (they take effect at the next start, as the fiscal configuration says); after the restart the
// main window offers "Barbeleg erstellen" instead of the register, and the invoice is paid in cash there: a
// receipt signed by the fiscal service (a local double), a cash-book row, the invoice paid and archived
// without a second stock booking, and the printed payment receipt with the signature's QR code.
#include <QAbstractButton>
#include <QAction>
#include <QCheckBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTabWidget>
#include <QToolButton>

#include "core/aufzaehlungen.h"
#include "datastore/globaldaten.h"
#include "platform/druck.h"
#include "programmtest.h"
#include "support/druckaufzeichnung.h"
#include "support/fiskaldienst.h"
#include "support/pdfwerkzeuge.h"

using namespace programmtest;
using dialoge::Antwort;

namespace {

// Text into a box, then Enter, as typed.
void kasseEingabe(QLineEdit* feld, const QString& text) {
    feld->setFocus();
    feld->setText(text);
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
    QApplication::sendEvent(feld, &enter);
    QKeyEvent los(QEvent::KeyRelease, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
    QApplication::sendEvent(feld, &los);
}

class StrasseKasse : public ProgrammTest {
  protected:
    void SetUp() override {
        ProgrammTest::SetUp();
        druck_ = std::make_unique<Druckaufzeichnung>();
        dlg().setzeDrucker({QStringLiteral("Bondrucker"), QStringLiteral("Büro")}, QStringLiteral("Büro"));
        speichereWarengruppen({{QStringLiteral("WZ"), QStringLiteral("Werkzeug")}});
        std::vector<ArtikelSatz> artikel;
        for (auto [nummer, name, vk] :
             {std::tuple{"A-100", "Hammer 500 g", 20.0}, {"A-200", "Zange 180 mm", 12.5}}) {
            ArtikelSatz a;
            a.artikelnummer = QString::fromLatin1(nummer);
            a.bezeichnung = QString::fromUtf8(name);
            a.warengruppe = QStringLiteral("WZ");
            a.vk = vk;
            a.ek = vk / 2;
            a.steuersatz = 20;
            a.lagerartikel = 1;
            a.bestand = 12;
            artikel.push_back(a);
        }
        speichereArtikel(artikel);
        // A shop that has run before: its global file is there (a new one is seeded with the default stock
        // mode), and it books stock on invoices.
        LadeGlobaleDaten();
        setze(QStringLiteral("WannLagerBuchung"), QStringLiteral("1"));
        setze(QStringLiteral("GlobalUser"), QStringLiteral("Gruber"));
    }
    void TearDown() override {
        druck_.reset();
        ProgrammTest::TearDown();
    }

    const std::vector<Druckaufzeichnung::Auftrag>& drucke() const { return druck_->auftraege(); }
    // The text of a recorded print job, through a PDF of its pages.
    QString drucktext(const Druckaufzeichnung::Auftrag& a, const QString& name) const {
        const QString pdf = datei(name);
        QString fehler;
        EXPECT_TRUE(druck::SchreibePdf(a.seiten, pdf, fehler)) << fehler.toStdString();
        return PdfText(pdf);
    }

    Fiskaldienst dienst_;

  private:
    std::unique_ptr<Druckaufzeichnung> druck_;
};

}  // namespace

TEST_F(StrasseKasse, VerkaufRechnungSigniertesBarbelegUndKassenbuch) {
    // --- First start: the register sells; the cash book is switched on. ---
    QString nummer;
    int code = starte([&](Zavevoz_Hauptform& h) {
        auto* schnellbeleg = static_cast<QAbstractButton*>(h.element(QStringLiteral("Command36")));
        ASSERT_TRUE(schnellbeleg->isVisibleTo(&h)) << "the register is offered while no cash book is kept";

        Fensterarbeit kasse(&h, QStringLiteral("Zavevoz_Kasse"), [&](QWidget* k) {
            nummer = kindVon<QTabWidget>(k, "SSTab1")->tabText(0);
            QLineEdit* artikel = kindVon<QLineEdit>(k, "Text1");
            kasseEingabe(artikel, QStringLiteral("A-100"));
            kasseEingabe(artikel, QStringLiteral("Zange"));  // by its name
            kasseEingabe(artikel, QStringLiteral("A-100"));
            EXPECT_EQ(kindVon<Listenfeld>(k, "ListView1")->zeilen(), 2);
            EXPECT_EQ(kindVon<QLineEdit>(k, "Text3")->text().toStdString(), "63,00");
            // Paid later, with a cash receipt.
            kindVon<QAbstractButton>(k, "Option1(3)")->click();
            kindVon<QAbstractButton>(k, "Command13")->click();
        });
        dlg().erwarteMeldung(Antwort::Ja, QStringLiteral("Möchten Sie die Lagerbuchung durchführen?"));
        // The first print of an invoice: the stock template, and the counter printer.
        dlg().erwarteMeldung(Antwort::Ja, QStringLiteral("Möchten Sie das Standard-Formular verwenden?"));
        dialoge::Druckerwahl kassendrucker;
        kassendrucker.drucker = QStringLiteral("Bondrucker");
        dlg().erwarteDruckerwahl(kassendrucker);
        schnellbeleg->click();
        ASSERT_TRUE(kasse.getan());
        EXPECT_TRUE(dlg().alleVerbraucht()) << dlg().offeneErwartungen().toStdString();

        // The owner switches the cash book on.
        Fensterarbeit konfiguration(&h, QStringLiteral("Zavevoz_KassenbuchKonfigurieren"), [](QWidget* f) {
            kindVon<QCheckBox>(f, "check_kassenbuchaktivieren")->click();
            kindVon<QAbstractButton>(f, "cmd_schliessen")->click();
        });
        dlg().erwarteMeldung(Antwort::OK,
                             QStringLiteral("lässt sich diese Funktion nicht mehr deaktivieren"));
        h.findChild<QAction*>(QStringLiteral("kbmenue(1)"))->trigger();
        ASSERT_TRUE(konfiguration.getan());
    });
    EXPECT_EQ(code, 0);
    ASSERT_FALSE(nummer.isEmpty());
    EXPECT_TRUE(nummer.startsWith(QStringLiteral("RE"))) << nummer.toStdString();

    // A numbered open invoice of the sale with its two lines, its stock booked once.
    const std::string rechnungssatz = satz(Dateien::Zavevoz,
                                           "SELECT art, aktiv, nachname, printf('%.2f|%.2f', nettobetrag, "
                                           "bruttobetrag), zahlart, beleghistory FROM zavevoz WHERE "
                                           "auftragsnummer = ?",
                                           nummer);
    EXPECT_EQ(
        rechnungssatz.rfind("1|0|Barverkauf|52.50|63.00||Schnellbeleg / Kassenmodul\r\ngedruckt am ", 0), 0u)
        << rechnungssatz;
    EXPECT_EQ(saetze(Dateien::Zavevoz,
                     "SELECT artikelnummer, artikelbezeichnung, printf('%g|%.2f', menge, preis), aktiv FROM "
                     "artikel WHERE auftragsnummer = ? ORDER BY dbPosition",
                     nummer),
              std::vector<std::string>({"A-100|Hammer 500 g|2|20.00|1", "A-200|Zange 180 mm|1|12.50|1"}));
    const char* lager = "SELECT printf('%g', bestand) FROM artikel WHERE artikelnummer = ?";
    EXPECT_EQ(satz(Dateien::Artikel, lager, QStringLiteral("A-100")), "10");
    EXPECT_EQ(satz(Dateien::Artikel, lager, QStringLiteral("A-200")), "11");
    const char* journal = "SELECT Art, Artikelnummer, printf('%g', Menge) FROM Buchungen";
    const std::vector<std::string> verkauf = {"Verkauf|A-100|-2", "Verkauf|A-200|-1"};
    EXPECT_EQ(saetze(Dateien::Lagerbewegungen, journal), verkauf);
    // Printed at once on the counter printer: the invoice with its number, lines and total.
    ASSERT_EQ(drucke().size(), 1u);
    EXPECT_EQ(drucke()[0].auftrag.drucker.toStdString(), "Bondrucker");
    const QString rechnung = drucktext(drucke()[0], QStringLiteral("rechnung.pdf"));
    for (const QString& t :
         {nummer, QStringLiteral("Hammer 500 g"), QStringLiteral("Zange 180 mm"), QStringLiteral("63,00")})
        EXPECT_TRUE(rechnung.contains(t)) << t.toStdString() << "\n" << rechnung.toStdString();

    // --- The fiscal registration with the receipt duty, as the fiscal configuration saves it. ---
    setze(QStringLiteral("EFSTA"), QStringLiteral("1"));
    setze(QStringLiteral("Belegerteilungspflicht"), QStringLiteral("1"));
    setze(QStringLiteral("EFSTA_QRCODE"), QStringLiteral("1"));
    setze(QStringLiteral("EFSTA_Host"), QStringLiteral("127.0.0.1"));
    setze(QStringLiteral("EFSTA_Port"), dienst_.portText());
    setze(QStringLiteral("EFSTAKassennummer"), QStringLiteral("2"));
    setze(QStringLiteral("EFSTA_Firmierung"), QStringLiteral("Eisenwaren Gruber KG\r\nATU12345678"));
    setze(QStringLiteral("Belegdrucker"), QStringLiteral("Bondrucker"));
    dienst_.antworte(Fiskaldienst::signiert("SIG-R1-4711", "https://beleg.example/r1"));

    // --- Second start: the invoice is paid in cash with a receipt. ---
    code = starte([&](Zavevoz_Hauptform& h) {
        auto* barbeleg = static_cast<QToolButton*>(h.element(QStringLiteral("Command22")));
        EXPECT_EQ(barbeleg->text().toStdString(), "Barbeleg erstellen");
        EXPECT_FALSE(h.element(QStringLiteral("Command36"))->isVisibleTo(&h))
            << "no register that does not register while receipts are due";
        static_cast<QAbstractButton*>(h.element(QStringLiteral("Command1")))->click();
        ASSERT_TRUE(klickeZeile(h.ListView1(), QStringLiteral("Belegnr."), nummer));

        Fensterarbeit dialog(&h, QStringLiteral("frm_Barbeleg"), [](QWidget* d) {
            EXPECT_EQ(kindVon<QLineEdit>(d, "Textbox_betrag")->text().toStdString(), "63,00");
            kindVon<QAbstractButton>(d, "cmd_Barbelegerstellen")->click();
        });
        dlg().erwarteMeldung(Antwort::Ja, QStringLiteral("Diese Rechnung ist nun vollständig bezahlt"));
        barbeleg->click();
        ASSERT_TRUE(dialog.getan());
        EXPECT_TRUE(dlg().alleVerbraucht()) << dlg().offeneErwartungen().toStdString();
    });
    EXPECT_EQ(code, 0);

    // The receipt: number 1, the payment, the service's signature as it answered.
    const auto anfragen = dienst_.anfragen();
    ASSERT_EQ(anfragen.size(), 1u);
    EXPECT_EQ(Fiskaldienst::pfadOhneAbfrage(anfragen[0].pfad), "/register");
    EXPECT_EQ(
        satz(Dateien::Fiscal,
             "SELECT barbelegnummer, auftragsnummer, printf('%.2f', betrag), zahlart, EFSTA_Code, "
             "EFSTA_Link, EFSTA_Label, EFSTA_Register FROM Kommunikation"),
        "1|" + nummer.toStdString() + "|63.00|Barzahlung|SIG-R1-4711|https://beleg.example/r1||127.0.0.1");
    const std::string gesendet = satz(Dateien::Fiscal, "SELECT EFSTA_Sendstring FROM Kommunikation");
    EXPECT_EQ(gesendet, anfragen[0].inhalt.toStdString());
    EXPECT_NE(gesendet.find("T='63.00'"), std::string::npos) << gesendet;
    EXPECT_NE(gesendet.find("TT='2'"), std::string::npos) << gesendet;

    // The cash book: one income row of the receipt.
    EXPECT_EQ(saetze(Dateien::Kassenbuch,
                     "SELECT Zavevozsnummer, Buchungstext, printf('%.2f|%.2f|%.2f', Zugang, Abgang, Saldo), "
                     "Benutzer FROM Kassenbuch"),
              std::vector<std::string>{nummer.toStdString() + "|BarbelegNr.: 1|63.00|0.00|63.00|Gruber"});

    // The invoice: paid in cash, archived, its history telling both; the stock was not booked again.
    const std::string b = satz(
        Dateien::Zavevoz,
        "SELECT aktiv, zahlart, printf('%.2f', abschlag), beleghistory FROM zavevoz WHERE auftragsnummer = ?",
        nummer);
    EXPECT_EQ(b.rfind("1|Barzahlung|63.00|Schnellbeleg / Kassenmodul", 0), 0u) << b;
    EXPECT_NE(b.find(" Barbeleg erstellen: Barzahlung 63,00 BelegNr.: 1"), std::string::npos) << b;
    EXPECT_NE(b.find(" Deduziz autom. archiviert: "), std::string::npos) << b;
    EXPECT_EQ(satz(Dateien::Artikel, lager, QStringLiteral("A-100")), "10");
    EXPECT_EQ(saetze(Dateien::Lagerbewegungen, journal), verkauf);

    // The payment receipt on the receipt printer, with the signature as QR code.
    ASSERT_EQ(drucke().size(), 2u);
    EXPECT_EQ(drucke()[1].auftrag.drucker.toStdString(), "Bondrucker");
    const QString beleg = drucktext(drucke()[1], QStringLiteral("barbeleg.pdf"));
    for (const QString& t : {QStringLiteral("ZAHLUNGSBELEG 1"), QStringLiteral("Eisenwaren Gruber KG"),
                             QStringLiteral("€ 63,00"), nummer, QStringLiteral("Barzahlung"),
                             QStringLiteral("https://beleg.example/r1")})
        EXPECT_TRUE(beleg.contains(t)) << t.toStdString() << "\n" << beleg.toStdString();
    const QStringList codes =
        LiesBarcodes(PdfAlsPng(datei(QStringLiteral("barbeleg.pdf")), 1, 300, QRectF(0, 0, 8, 25)));
    EXPECT_TRUE(codes.contains(QStringLiteral("QR-Code:SIG-R1-4711"))) << codes.join(u' ').toStdString();
}
