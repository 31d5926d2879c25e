// The output entry GibZavevozAus: template choice, delivery by mode, history note, resets.
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <memory>

#include "core/einstellungsspeicher.h"
#include "core/fenster.h"
#include "datastore/belege.h"
#include "output/ausgabetest.h"
#include "output/belegmail.h"
#include "output/fenster_installieren.h"
#include "output/formulardatei.h"
#include "output/zavevoz_formulare.h"
#include "output/zavevozsdokument.h"
#include "platform/system.h"
#include "support/druckaufzeichnung.h"
#include "support/mitternacht.h"
#include "support/pdfwerkzeuge.h"

namespace {

// Records each path passed to oeffne instead of opening anything, and always reports success. A
// test can then compare the list with the working file it expects to be shown.
class Oeffnungen final : public systemdienste::Oeffner {
  public:
    // The list is not owned; it must outlive the opener, which is why the fixture passes its own
    // member geoeffnet_.
    explicit Oeffnungen(QStringList* liste) : liste_(liste) {}
    bool oeffne(const QString& pfad) override {
        liste_->append(pfad);
        return true;
    }

  private:
    QStringList* liste_;
};

// Each test starts from the sample invoice of beispielrechnung with the system opener replaced by
// Oeffnungen, so shown files land in geoeffnet_.
class GibZavevozAusTest : public AusgabeTest {
  protected:
    void SetUp() override {
        AusgabeTest::SetUp();
        beispielrechnung();
        // setzeOeffner hands back the opener that was installed before; it is kept in vorher_ so
        // TearDown can put it back. Otherwise the installed Oeffnungen would still point at
        // geoeffnet_ after this fixture object is gone.
        vorher_ = systemdienste::setzeOeffner(std::make_unique<Oeffnungen>(&geoeffnet_));
    }
    void TearDown() override {
        // The opener is restored before the base TearDown runs, which undoes SetUp in reverse
        // order.
        systemdienste::setzeOeffner(std::move(vorher_));
        AusgabeTest::TearDown();
    }
    // The template file exists (empty), so no question is asked.
    void vorlage(const QString& name) {
        // Clearing the loaded elements first makes the saved template an element-free form, unless
        // a test fills the elements itself as the midnight test does.
        zustand().GeladeneFormularelemente = {};
        ASSERT_TRUE(SpeichereFormular(Formularpfad(name)));
    }
    // Saves the working document, so that its history can be noted.
    static void speichern() { SpeichereZavevoz(beleg().auftragsnummer); }
    // LadeAuftraege overwrites beleg() with the stored row, so the working copy is saved first and
    // put back afterwards. The caller gets the stored state, such as beleghistory, without losing
    // unsaved changes. It only finds a row after speichern().
    static ZavevozSatz gespeichert() {
        const ZavevozSatz arbeit = beleg();
        LadeAuftraege(Belegfilter{}, arbeit.auftragsnummer);
        ZavevozSatz zeile = beleg();
        beleg() = arbeit;
        return zeile;
    }
    // The number range is looked up at index art + 1, so Rechnung and Gutschrift reach different
    // ranges. Afterwards normalesEnde reads the mode back from zustand.
    void ausgabe(qint16 modus, qint16 art = Rechnung) {
        auto& z = zustand();
        z.AktuellerAusgabemodus = modus;
        beleg().art = art;
        QString nummer = beleg().auftragsnummer;
        qint16 kopien = z.AnzahlKopien;
        GibZavevozAus()(z.GeladeneNummernkreise[art + 1], nummer, z.AktuellerAusgabemodus, kopien);
    }
    // After any finished output, success or not, the mode must be back at KeineAusgabe and the
    // chosen template cleared. OpenPreviewKeepsModeAndTemplate is the one case where both stay.
    void normalesEnde() {
        EXPECT_EQ(zustand().AktuellerAusgabemodus, KeineAusgabe);
        EXPECT_TRUE(zustand().GewaehltesFormular.isEmpty());
    }

    QStringList geoeffnet_;
    std::unique_ptr<systemdienste::Oeffner> vorher_;
};

}  // namespace

// Installing the output windows must register GibZavevozAus before any mode can be used.
TEST_F(GibZavevozAusTest, OpenerIsInstalled) {
    InstalliereAusgabeFenster();
    EXPECT_TRUE(GibZavevozAus().installiert());
}

TEST_F(GibZavevozAusTest, PreviewModes) {
    InstalliereAusgabeFenster();
    vorlage(QStringLiteral("Rechnung"));
    ausgabe(Vorschau);
    // Without VorschauAdobe the preview opens inside the application and nothing goes through the
    // opener.
    EXPECT_TRUE(doc().VorschauOffen());
    EXPECT_EQ(zustand().AusgabeErfolgreich, 1);
    normalesEnde();
    // Closed here so the next preview is not refused as an already open one.
    doc().ClosePreview();

    // Through the PDF program: only the working file when NurPdfErzeugen.
    zustand().VorschauAdobe = 1;
    zustand().NurPdfErzeugen = 1;
    ausgabe(Vorschau);
    EXPECT_TRUE(QFile::exists(Arbeitsdatei()));
    EXPECT_TRUE(geoeffnet_.isEmpty());
    EXPECT_FALSE(doc().VorschauOffen());
    zustand().NurPdfErzeugen = 0;
    // With NurPdfErzeugen off, the same working file is handed to the opener exactly once, and it
    // holds the rendered total.
    ausgabe(Vorschau);
    EXPECT_EQ(geoeffnet_, QStringList{Arbeitsdatei()});
    EXPECT_TRUE(PdfText(Arbeitsdatei()).contains(QStringLiteral("GESAMTBETRAG")));
    normalesEnde();
}

TEST_F(GibZavevozAusTest, TemplateChoiceByKindAndReceiptSwitches) {
    InstalliereAusgabeFenster();
    QStringList gezeichnet;
    // BondruckZeichner is replaced for this scope. The lambda logs the receipt flag at draw time,
    // then resets it to 0, so a "1" in each entry proves every output set the flag anew.
    OeffnerErsatz bon(BondruckZeichner(), [&] {
        gezeichnet << QString::number(zustand().BondruckAusgabe);
        zustand().BondruckAusgabe = 0;
        return true;
    });
    zustand().NurBondruck = 1;
    // A missing template is asked for: "Nein" starts it empty.
    dlg().erwarteMeldung(dialoge::Antwort::Nein, QStringLiteral("Dieses Formular existiert noch nicht"));
    ausgabe(Vorschau, Rechnung);
    // Answering "Nein" creates the missing template under the kind name with the Bondruck suffix.
    EXPECT_TRUE(QFile::exists(datei(QStringLiteral("RechnungBondruck.formular"))));
    vorlage(QStringLiteral("GutschriftBondruck"));
    ausgabe(Vorschau, Gutschrift);
    vorlage(QStringLiteral("Lieferschein"));
    ausgabe(Vorschau, Lieferschein);  // keeps its name, still drawn as a receipt
    EXPECT_FALSE(QFile::exists(datei(QStringLiteral("LieferscheinBondruck.formular"))));
    // Three kinds, three drawings, each with the flag set to 1.
    EXPECT_EQ(gezeichnet, (QStringList{"1", "1", "1"}));
    normalesEnde();

    // Quick receipts: the template name decides, in any letter case.
    zustand().NurBondruck = 0;
    zustand().SchnellbelegBondruck = 1;
    // The suffix is matched without regard to letter case, so this upper-case name still counts as
    // a receipt and the count rises from 3 to 4.
    vorlage(QStringLiteral("RechnungBONDRUCK"));
    zustand().GewaehltesFormular = QStringLiteral("RechnungBONDRUCK");
    ausgabe(Vorschau);
    EXPECT_EQ(gezeichnet.size(), 4);
    // The flag is set by hand while the template name has no suffix. No receipt is drawn, the
    // count stays at 4, the output clears the flag, and the normal form is rendered instead.
    zustand().BondruckAusgabe = 1;
    vorlage(QStringLiteral("Rechnung"));
    ausgabe(Vorschau);
    EXPECT_EQ(gezeichnet.size(), 4);
    EXPECT_EQ(zustand().BondruckAusgabe, 0);
    EXPECT_TRUE(hatText(QStringLiteral("GESAMTBETRAG")));
}

TEST_F(GibZavevozAusTest, MissingTemplateFromTheStockTemplate) {
    InstalliereAusgabeFenster();
    // "Ja" copies the stock template, so number, label and sample company appear without the test
    // writing any template.
    dlg().erwarteMeldung(dialoge::Antwort::Ja, QStringLiteral("Standard-Formular"));
    ausgabe(Vorschau);
    EXPECT_TRUE(QFile::exists(datei(QStringLiteral("Rechnung.formular"))));
    EXPECT_TRUE(hatText(QStringLiteral("Nummer:")));
    EXPECT_TRUE(hatText(QStringLiteral("RE1001")));
    EXPECT_TRUE(hatText(QStringLiteral("Muster GmbH")));
}

// The save dialog proposes "<kind>_<number>.<ext>". Here kind Rechnung and number RE1001 give
// Rechnung_RE1001.pdf, and .vpe for the page file.
TEST_F(GibZavevozAusTest, PdfAndVpeExportProposeKindAndNumber) {
    InstalliereAusgabeFenster();
    vorlage(QStringLiteral("Rechnung"));
    const QString pdf = datei(QStringLiteral("export.pdf"));
    dlg().erwarteDateiSpeichern(pdf);
    ausgabe(PdfDatei);
    auto aufrufe = dlg().aufrufe(SkriptDialoge::Art::DateiSpeichern);
    ASSERT_EQ(aufrufe.size(), 1u);
    EXPECT_EQ(aufrufe[0].vorgabe, QStringLiteral("Rechnung_RE1001.pdf"));
    // The pattern allows any run of spaces between the label and the total of 160,08 €.
    EXPECT_TRUE(
        QRegularExpression(QStringLiteral("GESAMTBETRAG +160,08 €")).match(PdfText(pdf, 0, true)).hasMatch());
    EXPECT_EQ(zustand().AusgabeErfolgreich, 1);
    normalesEnde();

    const QString vpe = datei(QStringLiteral("export.vpe"));
    dlg().erwarteDateiSpeichern(vpe);
    ausgabe(VpeDokument);
    aufrufe = dlg().aufrufe(SkriptDialoge::Art::DateiSpeichern);
    EXPECT_EQ(aufrufe.back().vorgabe, QStringLiteral("Rechnung_RE1001.vpe"));
    druck::Seitenliste gelesen;
    QString fehler;
    ASSERT_TRUE(druck::LadeVpe(vpe, gelesen, fehler)) << fehler.toStdString();
    // Reading the VPE file back must give exactly the pages that were rendered.
    EXPECT_EQ(gelesen, seiten());

    // A number with a separator stays one file name.
    beleg().auftragsnummer = QStringLiteral("RE/2024/7");
    // An empty path answers the save dialog as a cancel. The expected proposal shows each slash of
    // the number replaced by an escape, so no folder is implied.
    dlg().erwarteDateiSpeichern(QString());
    ausgabe(PdfDatei);
    EXPECT_EQ(dlg().aufrufe(SkriptDialoge::Art::DateiSpeichern).back().vorgabe,
              QStringLiteral("Rechnung_RE~2F2024~2F7.pdf"));
    EXPECT_EQ(zustand().AusgabeErfolgreich, 0);  // cancelled
    normalesEnde();
}

TEST_F(GibZavevozAusTest, ExportThatCannotBeWrittenIsReported) {
    InstalliereAusgabeFenster();
    vorlage(QStringLiteral("Rechnung"));
    // The target lies in folders that do not exist, so the write fails and a message is expected
    // instead of success.
    dlg().erwarteDateiSpeichern(datei(QStringLiteral("fehlt/ordner/x.pdf")));
    dlg().erwarteMeldung(dialoge::Antwort::OK, QStringLiteral("konnte nicht gespeichert werden"));
    ausgabe(PdfDatei);
    EXPECT_EQ(zustand().AusgabeErfolgreich, 0);
    normalesEnde();
}

TEST_F(GibZavevozAusTest, PrintOnTheTemplatesPrinterWithCopiesAndHistoryNote) {
    InstalliereAusgabeFenster();
    speichern();
    vorlage(QStringLiteral("Rechnung"));
    // The printer is stored under the kind's name in the settings section, so Rechnung goes to
    // "Buero" without a dialog.
    SchreibeEinstellung(AnwendungZavevoz, AbschnittDeduziz, QStringLiteral("Rechnung"),
                        QStringLiteral("Buero"));
    Druckaufzeichnung druck;
    zustand().AnzahlKopien = 3;
    ausgabe(Drucker);
    ASSERT_EQ(druck.auftraege().size(), 1u);
    EXPECT_EQ(druck.auftraege()[0].auftrag.drucker, QStringLiteral("Buero"));
    EXPECT_EQ(druck.auftraege()[0].auftrag.kopien, 3);
    EXPECT_EQ(druck.auftraege()[0].seiten, seiten());
    // A successful print sets the gedruckt flag and saves a "gedruckt am" note in the stored
    // history.
    EXPECT_TRUE(beleg().gedruckt.ja());
    EXPECT_TRUE(gespeichert().beleghistory.contains(QStringLiteral("gedruckt am ")));
    EXPECT_EQ(zustand().AusgabeErfolgreich, 1);
    normalesEnde();
}

TEST_F(GibZavevozAusTest, PrintWithoutStoredPrinterAsksOnceAndCancelNotesNothing) {
    InstalliereAusgabeFenster();
    speichern();
    vorlage(QStringLiteral("Rechnung"));
    Druckaufzeichnung druck;
    // Two printers with "Buero" as default; answering the choice with nullopt acts as a cancel.
    dlg().setzeDrucker({QStringLiteral("Lager"), QStringLiteral("Buero")}, QStringLiteral("Buero"));
    dlg().erwarteDruckerwahl(std::nullopt);
    ausgabe(Drucker);
    EXPECT_TRUE(druck.auftraege().empty());
    // A cancelled choice prints nothing and adds no history note.
    EXPECT_FALSE(gespeichert().beleghistory.contains(QStringLiteral("gedruckt am")));
    EXPECT_EQ(zustand().AusgabeErfolgreich, 0);
    normalesEnde();

    dialoge::Druckerwahl wahl;
    wahl.drucker = QStringLiteral("Lager");
    wahl.kopien = 1;
    dlg().erwarteDruckerwahl(wahl);
    ausgabe(Drucker);
    ASSERT_EQ(druck.auftraege().size(), 1u);
    EXPECT_EQ(druck.auftraege()[0].auftrag.drucker, QStringLiteral("Lager"));
    // A chosen printer is remembered in a set-up file; its path ends with the suffix checked next.
    EXPECT_TRUE(QFile::exists(Druckereinrichtungsdatei()));
    EXPECT_TRUE(Druckereinrichtungsdatei().endsWith(QStringLiteral("PC1xyz")));
    // The set-up file is used without asking again.
    ausgabe(Drucker);
    EXPECT_EQ(druck.auftraege().size(), 2u);
    // One note per successful print: two prints, two notes, none for the earlier cancel.
    EXPECT_EQ(gespeichert().beleghistory.count(QStringLiteral("gedruckt am")), 2);
}

TEST_F(GibZavevozAusTest, PrintToAFilePrinter) {
    InstalliereAusgabeFenster();
    speichern();
    vorlage(QStringLiteral("Rechnung"));
    // The stored printer "PDF" makes the print go to the file named by doc().Druckdatei.
    SchreibeEinstellung(AnwendungZavevoz, AbschnittDeduziz, QStringLiteral("Rechnung"),
                        QStringLiteral("PDF"));
    const QString ziel = datei(QStringLiteral("gedruckt.pdf"));
    doc().Druckdatei = ziel;
    ausgabe(Drucker);
    EXPECT_TRUE(PdfText(ziel).contains(QStringLiteral("GESAMTBETRAG")));
    EXPECT_TRUE(gespeichert().beleghistory.contains(QStringLiteral("gedruckt am ")));

    // A target that cannot be written: said so, not noted as printed.
    doc().Druckdatei = datei(QStringLiteral("fehlt/ordner/gedruckt.pdf"));
    // Reset so the failed print can be seen not to set the flag again.
    beleg().gedruckt = 0;
    dlg().erwarteMeldung(dialoge::Antwort::OK, QStringLiteral("Der Druck ist fehlgeschlagen"));
    ausgabe(Drucker);
    // Cleared so later outputs in this fixture are not sent to a file target.
    doc().Druckdatei.clear();
    EXPECT_FALSE(beleg().gedruckt.ja());
    // Still one note, from the first print only.
    EXPECT_EQ(gespeichert().beleghistory.count(QStringLiteral("gedruckt am")), 1);
    EXPECT_EQ(zustand().AusgabeErfolgreich, 0);
    normalesEnde();
}

TEST_F(GibZavevozAusTest, InstantDeliveryNoteIsNotNotedAsPrintedInvoice) {
    InstalliereAusgabeFenster();
    speichern();
    vorlage(QStringLiteral("Lieferschein"));
    SchreibeEinstellung(AnwendungZavevoz, AbschnittDeduziz, QStringLiteral("Lieferschein"),
                        QStringLiteral("Lager"));
    Druckaufzeichnung druck;
    // With SofortLieferschein the delivery note is printed once but adds no "gedruckt am" line to
    // the history.
    zustand().SofortLieferschein = 1;
    zustand().GewaehltesFormular = QStringLiteral("Lieferschein");
    ausgabe(Drucker, Lieferschein);
    EXPECT_EQ(druck.auftraege().size(), 1u);
    EXPECT_FALSE(gespeichert().beleghistory.contains(QStringLiteral("gedruckt am")));
}

TEST_F(GibZavevozAusTest, OpenPreviewKeepsModeAndTemplate) {
    InstalliereAusgabeFenster();
    // A working file that cannot be removed (here: a folder of that name).
    ASSERT_TRUE(QDir().mkpath(Arbeitsdatei() + QStringLiteral("/offen")));
    zustand().GewaehltesFormular = QStringLiteral("Rechnung");
    dlg().erwarteMeldung(dialoge::Antwort::OK, QStringLiteral("Eine Druckvorschau ist bereits geöffnet."));
    ausgabe(Drucker);
    EXPECT_EQ(zustand().AktuellerAusgabemodus, Drucker);
    EXPECT_EQ(zustand().GewaehltesFormular, QStringLiteral("Rechnung"));
    // The last message carries this title, which tells the user what to do.
    EXPECT_EQ(dlg().aufrufe(SkriptDialoge::Art::Meldung).back().titel,
              QString::fromUtf16(u"Druckvorschau schließen"));
    // No output document was opened.
    EXPECT_FALSE(doc().IsOpen());
}

TEST_F(GibZavevozAusTest, MailModesHandOverToTheMailRoads) {
    InstalliereAusgabeFenster();
    vorlage(QStringLiteral("Rechnung"));
    auto& z = zustand();
    // "paypallink" in the mail body is the placeholder that the SMTP road replaces with the
    // generated link.
    z.AusgehendeEmail.inhalt = QStringLiteral("<p>Bitte zahlen Sie hier: paypallink. Danke.</p>");
    z.PayPalEmail = QStringLiteral("shop@firma.at");
    z.PayPalBackLink = QStringLiteral("https://firma.at/danke");
    beleg().bruttobetrag = 160.08;

    // No mail road: nothing sent, nothing pretended.
    {
        // An empty function stands for no mail road; the output must then report failure rather
        // than success.
        OeffnerErsatz keine(SendeBelegmail(), {});
        ausgabe(EmailSmtp);
        EXPECT_EQ(z.AusgabeErfolgreich, 0);
        normalesEnde();
    }

    std::vector<Belegmail> gesendet;
    OeffnerErsatz mail(SendeBelegmail(), [&](const Belegmail& m) {
        gesendet.push_back(m);
        // The working file must still exist while the mail is being sent.
        EXPECT_TRUE(QFile::exists(m.arbeitsdatei));
        return Mailzustellung::Gesendet;
    });
    ausgabe(EmailSmtp);
    ASSERT_EQ(gesendet.size(), 1u);
    EXPECT_EQ(gesendet[0].modus, EmailSmtp);
    EXPECT_EQ(gesendet[0].dateiname, QStringLiteral("Rechnung_RE1001.pdf"));
    // A copy is kept under PDF/ in the test folder with the proposed export name.
    EXPECT_EQ(gesendet[0].kopie, datei(QStringLiteral("PDF/Rechnung_RE1001.pdf")));
    EXPECT_EQ(gesendet[0].arbeitsdatei, Arbeitsdatei());
    // The placeholder is replaced by the link the output stores in PayPalZahlungslink, so the
    // surrounding text stays intact.
    EXPECT_TRUE(gesendet[0].html.contains(z.PayPalZahlungslink + QStringLiteral(". Danke.")));
    EXPECT_FALSE(gesendet[0].html.contains(QStringLiteral("paypallink")));
    EXPECT_EQ(z.AusgabeErfolgreich, 1);
    normalesEnde();

    // The mail program instead when "ExternEmail" is 1; no payment link on that road.
    SchreibeEinstellung(AnwendungZavevoz, AbschnittDeduziz, QStringLiteral("ExternEmail"),
                        QStringLiteral("1"));
    ausgabe(EmailSmtp);
    ASSERT_EQ(gesendet.size(), 2u);
    // EmailSmtp was asked for, yet the road is EmailMapi, and the placeholder is left as written.
    EXPECT_EQ(gesendet[1].modus, EmailMapi);
    EXPECT_TRUE(gesendet[1].html.contains(QStringLiteral("paypallink")));
    normalesEnde();

    // An account road that does not exist delivers nothing; mode 2 only draws.
    SchreibeEinstellung(AnwendungZavevoz, AbschnittDeduziz, QStringLiteral("ExternEmail"),
                        QStringLiteral("0"));
    // A value of 2 names no existing account road, so EmailSmtp ends with this message and sends
    // nothing.
    z.Emailkonto.Bee_ativiert = 2;
    dlg().erwarteMeldung(dialoge::Antwort::OK, QStringLiteral("kein Versandweg gewählt"));
    ausgabe(EmailSmtp);
    EXPECT_EQ(z.AusgabeErfolgreich, 0);
    // EmailDialog only renders the working file; the send function is not called, so the count
    // stays at 2.
    ausgabe(EmailDialog);
    EXPECT_EQ(gesendet.size(), 2u);
    EXPECT_TRUE(QFile::exists(Arbeitsdatei()));
    normalesEnde();
}

// Every output renders into the working file of the data folder: with the folder gone that is the one cause
// told, whatever the mode; nothing is drawn, shown, printed, sent or made.
TEST_F(GibZavevozAusTest, WithoutTheDataFolderTheCauseIsToldOnce) {
    InstalliereAusgabeFenster();
    vorlage(QStringLiteral("Rechnung"));
    int gesendet = 0;
    OeffnerErsatz mail(SendeBelegmail(), [&](const Belegmail&) {
        ++gesendet;
        return Mailzustellung::Gesendet;
    });
    // The path points to a folder that does not exist and ends with a separator; the expected
    // message shows it in native form.
    zustand().Datenpfad = datei(QStringLiteral("weg")) + QDir::separator();
    zustand().VorschauAdobe = 1;
    // Each mode must stop at the same message; the trace names the failing mode.
    for (qint16 modus : {Vorschau, Drucker, EmailSmtp, EmailMapi}) {
        SCOPED_TRACE(modus);
        dlg().erwarteMeldung(dialoge::Antwort::OK, QStringLiteral("Kein Zugriff auf den Datenordner ") +
                                                       QDir::toNativeSeparators(zustand().Datenpfad));
        ausgabe(modus);
        EXPECT_EQ(zustand().AusgabeErfolgreich, 0);
        normalesEnde();
    }
    // Exactly one message per mode: four modes, four messages, and no other dialog.
    EXPECT_EQ(dlg().aufzeichnung().size(), 4u);
    EXPECT_TRUE(geoeffnet_.isEmpty());
    EXPECT_EQ(gesendet, 0);
    EXPECT_FALSE(doc().VorschauOffen());
    // The output must not create the missing folder.
    EXPECT_FALSE(QFileInfo::exists(zustand().Datenpfad));
}

TEST_F(GibZavevozAusTest, PayPalLinkEncodesItsValues) {
    auto& z = zustand();
    // Quote and angle brackets must not survive into the HTML of the link.
    z.PayPalEmail = QStringLiteral("shop@firma.at\"><script>");
    z.PayPalBackLink = QStringLiteral("https://firma.at/danke?a=1&b=2");
    beleg().bruttobetrag = 1234.5;
    const QString link = ErstellePayPalZahlungslink();
    EXPECT_TRUE(link.contains(QStringLiteral("&amount=1234.50&item_name=RE1001&currency_code=EUR")));
    EXPECT_TRUE(link.startsWith(QStringLiteral("<a href=\"https://")));
    EXPECT_TRUE(link.endsWith(QStringLiteral("\">Jetzt mit PayPal bezahlen</a>")));
    // Only the two quotes around the href value remain.
    EXPECT_EQ(link.count(QLatin1Char('"')), 2);
    EXPECT_FALSE(link.contains(QStringLiteral("<script>")));
    // The back link is percent-encoded as one query value, so its own ? and & do not split the
    // link.
    EXPECT_TRUE(link.contains(QStringLiteral("&return=https%3A%2F%2Ffirma.at%2Fdanke%3Fa%3D1%26b%3D2&")));
    EXPECT_EQ(z.PayPalZahlungslink, link);
    beleg().bruttobetrag = 0.5;
    // An amount below one euro is written without a leading zero, as ".50".
    EXPECT_TRUE(ErstellePayPalZahlungslink().contains(QStringLiteral("&amount=.50&")));

    // It asks for what is open; none where nothing is to be paid.
    beleg().bruttobetrag = 1200;
    beleg().abschlag = 600;
    // The link asks for the open amount: 1200 brutto minus 600 abschlag gives 600.00, in both the
    // link and the plain address.
    EXPECT_TRUE(ErstellePayPalZahlungslink().contains(QStringLiteral("&amount=600.00&")));
    EXPECT_TRUE(PayPalZahlungsadresse().contains(QStringLiteral("&amount=600.00&")));
    beleg().abschlag = 1200;
    // Fully paid, 1200 − 1200 = 0: no link, and the stored link is cleared as well.
    EXPECT_EQ(ErstellePayPalZahlungslink(), QString());
    EXPECT_EQ(z.PayPalZahlungslink, QString());
    beleg().art = Gutschrift;
    beleg().bruttobetrag = -120;
    beleg().abschlag = 0;
    // A credit note with a negative total also yields no link.
    EXPECT_EQ(ErstellePayPalZahlungslink(), QString());
}

// A print of seven pages while midnight passes between any two readings of the clock: every page shows one
// print date, one current date and one interest amount, and the history notes the print on that day.
TEST_F(GibZavevozAusTest, SiebenSeitenUeberMitternachtSindEinTag) {
    InstalliereAusgabeFenster();
    // Positions 4 to 60 add 57 lines, enough for the seven pages asserted below.
    for (int i = 4; i <= 60; ++i)
        position(i, Stammartikel, QStringLiteral("A-%1").arg(i), QStringLiteral("Artikel %1").arg(i), 1, 10,
                 20);
    beleg().nettobetrag = 1000;
    beleg().bruttobetrag = 1200;
    beleg().faelligkeitsdatum = DatumZeit::aus(QDate(2031, 1, 2));
    speichern();
    zustand().GeladeneFormularelemente = {};
    // The template is filled with the clock-dependent fields whose texts are collected from every
    // page below.
    SetzeUhrvariablen(zustand().GeladeneFormularelemente, 1);
    ASSERT_TRUE(SpeichereFormular(Formularpfad(QStringLiteral("Rechnung"))));
    SchreibeEinstellung(AnwendungZavevoz, AbschnittDeduziz, QStringLiteral("Rechnung"),
                        QStringLiteral("Buero"));
    Druckaufzeichnung druck;
    // While it lives, Mitternachtsuhr lets midnight pass between readings of the clock, so dates
    // could differ unless the output reads the day once.
    Mitternachtsuhr uhr;
    ausgabe(Drucker);
    ASSERT_EQ(druck.auftraege().size(), 1u);
    ASSERT_GE(seitenzahl(), 7);
    QStringList gedruckt, zinsen;
    for (int s = 1; s <= seitenzahl(); ++s)
        for (const druck::Objekt& o : seiten().seiten.at(static_cast<std::size_t>(s - 1)).objekte)
            if (const auto* t = std::get_if<druck::Textobjekt>(&o);
                t && std::abs(t->box.top() - 27.5) < 1e-6 && !t->zeilen.empty()) {
                gedruckt << t->zeilen.front().text;
                if (std::abs(t->box.left() - 15.0) < 1e-6) zinsen << t->zeilen.front().text;
            }
    // Three fields per page, so seven pages give 21 texts.
    EXPECT_EQ(gedruckt.size(), 3 * seitenzahl()) << gedruckt.join(u'|').toStdString();
    zinsen.removeDuplicates();
    // After removing duplicates a single interest amount must remain, so every page used the same
    // day.
    EXPECT_EQ(zinsen.size(), 1) << zinsen.join(u'|').toStdString();
    const QString historie = gespeichert().beleghistory;
    EXPECT_TRUE(historie.contains(QStringLiteral("gedruckt am "))) << historie.toStdString();
    // All printed dates plus the history note must resolve to one day.
    const std::set<QDate> tage = uhr.tageAb(0, gedruckt + QStringList{historie});
    EXPECT_EQ(tage.size(), 1u) << Tagestext(tage).toStdString() << "\n" << gedruckt.join(u'\n').toStdString();
}
