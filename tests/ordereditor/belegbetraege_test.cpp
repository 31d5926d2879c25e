// One document's amounts wherever they appear: the editor's total, the stored row (read with the stock
// SQLCipher shell), the A4 document and the roll receipt (their PDFs read with pdftotext) and, paid in cash,
// the payment receipt, the registration as the local fiscal service double received it and the cash-book row.
#include <QXmlStreamReader>

#include <functional>
#include <memory>

#include "core/formulardokument.h"
#include "core/prozessende.h"
#include "datastore/belege.h"
#include "output/bondruck.h"
#include "output/fenster_installieren.h"
#include "output/zavevozsdokument.h"
#include "register/efsta.h"
#include "register/fenster_installieren.h"
#include "register/frm_barbeleg.h"
#include "speichertest.h"
#include "support/druckaufzeichnung.h"
#include "support/fiskaldienst.h"
#include "support/pdfwerkzeuge.h"
#include "support/sqlcipherschale.h"

namespace {

const QString Skontobedingung = QStringLiteral("2% Skonto 10 Tage, 30 Tage netto");

class Betragsweg : public SpeicherTest {
  protected:
    void SetUp() override {
        SpeicherTest::SetUp();
        auto& z = zustand();
        z.ArbeitsplatzKennung = QStringLiteral("PC1");
        z.WaehrungsSymbol = QStringLiteral("€");
        z.MwStSaetze = {0, 0, 10, 20};
        z.Bondruckbreite = 8;
        z.BondruckLinkerRand = 0.5;
        z.GeladeneWarengruppen[2] = {QStringLiteral("BUCH"), QStringLiteral("Bücher"), 10};
        ArtikelSatz r20 = artikel(QStringLiteral("R-20"), QStringLiteral("Thermostat"), 10.03);
        r20.warengruppe = QStringLiteral("HEIZ");
        ArtikelSatz r10 = artikel(QStringLiteral("R-10"), QStringLiteral("Handbuch Heizung"), 10.05);
        r10.warengruppe = QStringLiteral("BUCH");
        testdaten::speichereArtikel({r20, r10});
        ZahlungsbedingungSatz& b = z.GeladeneZahlungsbedingungen[1];
        b.bezeichnung = QStringLiteral("Skonto");
        b.text = Skontobedingung;
        b.skonto = 2;
        b.skontotage = 10;
        b.nettotage = 30;
        InstalliereAusgabeFenster();
        FormularDokument().CloseDoc();

        // Cash receipts: registered with the local double, printed on the receipt printer, into the cash
        // book.
        vorigeZeiten_ = efstaZeiten();
        efstaZeiten().wartenZwischenVersuchen = 0.003;
        efstaZeiten().antwortZeitlimitMs = 30000;  // only a dead service misses it
        vorigesEnde_ = SetzeProzessende([](int code) { throw Prozessende{code}; });
        dienst_ = std::make_unique<Fiskaldienst>();
        druck_ = std::make_unique<Druckaufzeichnung>();
        z.EFSTAAktiv = Wahr;
        z.EFSTAHost = QStringLiteral("127.0.0.1");
        z.EFSTAPort = dienst_->portText();
        z.EFSTAKassennummer = QStringLiteral("1");
        dlg().setzeDrucker({QStringLiteral("Bondrucker")}, QStringLiteral("Bondrucker"));
        for (const auto& [schluessel, wert] :
             {std::pair{"Belegdrucker", "Bondrucker"}, std::pair{"KassenbuchAktiv", "1"}})
            SchreibeEinstellung(AnwendungZavevoz, AbschnittDeduziz, QString::fromLatin1(schluessel),
                                QString::fromLatin1(wert));
        InstalliereKassenFenster();
    }
    void TearDown() override {
        frm_Barbeleg::entlade();
        OeffneBarbeleg().installiere({});
        KassenbuchEintragen().installiere({});
        FormularDokument().CloseDoc();
        druck_.reset();
        dienst_.reset();
        SetzeProzessende(vorigesEnde_);
        efstaZeiten() = vorigeZeiten_;
        SpeicherTest::TearDown();
    }

    // The stored document loaded as an output caller loads it, drawn in A4 or as a receipt; the PDF's text.
    static QString druck(const QString& nummer, bool bon) {
        auto& z = zustand();
        LadeAuftraege(Belegfilter(), nummer);
        LadeZavevozsPositionen(nummer);
        z.BondruckAusgabe = bon ? 1 : 0;
        EXPECT_TRUE(ZeichneZavevozsdokument());
        return PdfText(Arbeitsdatei(), 0, true);
    }
    QString schale(const QString& name, const QString& sql) const {
        const Schalenergebnis e = FuehreSqlcipherAus(datei(name), Datenbankschluessel(name), sql);
        EXPECT_TRUE(e.ok()) << e.fehler.toStdString();
        return e.ausgabe.trimmed();
    }
    // The open amount paid in cash with the cash-receipt dialog (the document stays open).
    void barzahlung(const QString& nummer) {
        auto& z = zustand();
        z.GewaehlteZavevozsnummer = nummer;
        z.BarbelegZavevozsnummer = nummer;
        z.BarbelegZahlart = QStringLiteral("Barzahlung");
        z.BarbelegReferenz = QStringLiteral("Beleg ") + nummer;
        frm_Barbeleg* d = frm_Barbeleg::instanz();
        ASSERT_TRUE(d->Form_Load());
        d->show();
        dlg().erwarteMeldung(dialoge::Antwort::Nein, QStringLiteral("vollständig bezahlt"));
        d->findChild<QPushButton*>(QStringLiteral("cmd_Barbelegerstellen"))->click();
        frm_Barbeleg::entlade();
    }
    // T of the transaction and Amt of its tax line, as the service received them.
    std::pair<QString, QString> registriert() const {
        const auto anfragen = dienst_->anfragen();
        if (anfragen.empty()) return {};
        QXmlStreamReader xml(anfragen.back().inhalt);
        std::pair<QString, QString> r;
        while (!xml.atEnd()) {
            if (xml.readNext() != QXmlStreamReader::StartElement) continue;
            if (xml.name() == u"ESR") r.first = xml.attributes().value(QLatin1String("T")).toString();
            if (xml.name() == u"Tax") r.second = xml.attributes().value(QLatin1String("Amt")).toString();
        }
        return r;
    }
    // Types a position the article lookup does not find: description, VAT, quantity, price; "Übernehmen".
    static void freiePosition(Zavevoz_Zavevozform& f, const QString& steuer,
                              const QString& bezeichnung = {}) {
        gibEin(f.text(QStringLiteral("Text34")), QStringLiteral("XYZ"), Qt::Key_Return);
        EXPECT_EQ(f.text(QStringLiteral("Text34"))->text(), "");
        f.text(QStringLiteral("Text35"))->setText(bezeichnung);
        gibEin(f.text(QStringLiteral("Text36")), steuer);
        gibEin(f.text(QStringLiteral("Text38")), QStringLiteral("1"));
        gibEin(f.text(QStringLiteral("Text41")), QStringLiteral("50"));
        klicke(f, "Command15");
    }
    std::vector<Druckaufzeichnung::Auftrag> drucke() const { return druck_->auftraege(); }

  private:
    EFSTAZeiten vorigeZeiten_;
    Prozessendebehandler vorigesEnde_;
    std::unique_ptr<Fiskaldienst> dienst_;
    std::unique_ptr<Druckaufzeichnung> druck_;
};

}  // namespace

TEST_F(Betragsweg, EinBetragVomEditorBisZumKassenbuch) {
    struct Fall {
        const char* name;
        qint16 art;
        std::vector<PositionSatz> gespeichert;              // the document as stored before
        std::function<void(Zavevoz_Zavevozform&)> eingabe;  // then entered in the editor
        QString editor;                                     // Text32 "Rechnungsbetrag"
        QString zeile;                                      // bruttobetrag;nettobetrag as stored
        QStringList a4, bon;                                // lines of the printed documents
        QStringList nicht;                                  // in neither
        QString bar, barText;  // the amount paid in cash, for the service and printed
    };
    const auto pos = [](const char* nummer, double menge, double preis, double steuer, qint16 art = 0) {
        return position(QString(), 0, QString::fromLatin1(nummer), menge, preis, steuer, art);
    };
    const std::vector<Fall> faelle = {
        {"Freie Position",
         Rechnung,
         {pos("A-100", 1, 100, 20)},
         [](Zavevoz_Zavevozform& f) {
             f.waehleReiter(Zavevoz_Zavevozform::Positionen);
             freiePosition(f, QStringLiteral("20,00"), QStringLiteral("Montage vor Ort"));
         },
         "180,0000",
         "180.0000;150.0000",
         {"Montage vor Ort", "50,00 € +20,00 % +50,00 €", "Rechnungssumme netto +150,00 €",
          "GESAMTBETRAG +180,00 €"},
         {"Montage vor Ort", "50,00 €", "GESAMTBETRAG +180,00 €"},
         {"120,00"},
         "180.00",
         "180,00"},
        {"20,004 %",
         Rechnung,
         {pos("A-100", 1, 1000, 20.004)},
         [this](Zavevoz_Zavevozform& f) {
             // The take-over refuses a rate with more than two decimals.
             f.waehleReiter(Zavevoz_Zavevozform::Positionen);
             dlg().erwarteMeldung(dialoge::Antwort::OK, QStringLiteral("steuer falsch"));
             freiePosition(f, QStringLiteral("20,004"));
             EXPECT_EQ(f.ListView1()->zeilen(), 1);
             klicke(f, "Command16");  // "Verwerfen"
         },
         "1.200,0000",
         "1200.0000;1000.0000",
         {"zzgl. 20% MwSt. auf Hauptleistungen 1.000,00 € +200,00 €", "GESAMTBETRAG +1.200,00 €"},
         {"zzgl. 20% MwSt. von 1.000,00 € +200,00 €", "GESAMTBETRAG +1.200,00 €"},
         {"20,004", "1.200,04"},
         "1200.00",
         "1.200,00"},
        {"Versand × 2",
         Rechnung,
         {pos("A-100", 2, 50, 20), pos("B-200", 1, 30, 10), pos("SPED", 2, 5.9, 20, Nebenleistung)},
         {},
         "160,0800",
         "160.0800;135.9000",
         {"Artikel SPED +20,00 % +5,90 €", "Summe Leistungen netto +130,00 €",
          "Summe Nebenleistungen netto +5,90 €", "Rechnungssumme netto +135,90 €",
          "zzgl. 20% MwSt. auf Nebenleistungen 5,90 € +1,18 €", "GESAMTBETRAG +160,08 €",
          "innerhalb 10 Tage bis .* 2,0% Skonto \\(3,20 €\\) = 156,88 €"},
         {"Artikel SPED\\n +5,90 €", "Rechnung netto +135,90 €", "GESAMTBETRAG +160,08 €"},
         {"11,80", "141,80"},
         "160.08",
         "160,08"},
        {"Gutschrift mit Skonto",
         Gutschrift,
         {pos("A-100", 1, 100, 20)},
         {},
         "120,0000",
         "-120.0000;-100.0000",
         {"GESAMTBETRAG +120,00 €", "innerhalb 30 Tage bis .* ohne Abzug"},
         {"GESAMTBETRAG +120,00 €", "innerhalb 30 Tage bis .* ohne Abzug"},
         {"Skonto", "117,60"},
         "-120.00",
         "-120,00"},
        {"Zwei Sätze",
         Rechnung,
         {},
         [](Zavevoz_Zavevozform& f) {
             f.waehleReiter(Zavevoz_Zavevozform::Positionen);
             artikelposition(f, QStringLiteral("R-20"), QStringLiteral("1"));
             artikelposition(f, QStringLiteral("R-10"), QStringLiteral("1"));
         },
         "23,1000",
         "23.1000;20.0800",
         {"Rechnungssumme netto +20,08 €", "zzgl. 10% MwSt. auf Hauptleistungen 10,05 € +1,01 €",
          "zzgl. 20% MwSt. auf Hauptleistungen 10,03 € +2,01 €", "GESAMTBETRAG +23,10 €",
          "2,0% Skonto \\(0,46 €\\) = 22,64 €"},
         {"zzgl. 10% MwSt. von 10,05 € +1,01 €", "GESAMTBETRAG +23,10 €"},
         {"23,09"},
         "23.10",
         "23,10"},
    };

    int nr = 0;
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.name);
        const QString nummer = QStringLiteral("BT-%1").arg(++nr);
        ZavevozSatz b = beleg(nummer, fall.art);
        b.zahlungsbedingungen = Skontobedingung;
        b.faelligkeitsdatum = DatumZeit::aus(QDate(2025, 4, 2));
        b.bruttobetrag = 99.99;  // stale: the save stores the document's own
        std::vector<PositionSatz> positionen = fall.gespeichert;
        for (std::size_t i = 0; i < positionen.size(); ++i) {
            positionen[i].auftragsnummer = nummer;
            positionen[i].dbPosition = qint16(i + 1);
        }
        speichere({b}, positionen);

        // The editor: its total, then "Speichern".
        Zavevoz_Zavevozform& f = bearbeite(nummer);
        if (fall.eingabe) fall.eingabe(f);
        EXPECT_EQ(feld(f, "Text32"), fall.editor);
        ASSERT_TRUE(speichern(f));
        Zavevoz_Zavevozform::entlade();
        EXPECT_EQ(schale(Dateien::Zavevoz,
                         QStringLiteral("SELECT printf('%.4f;%.4f', bruttobetrag, nettobetrag) FROM zavevoz "
                                        "WHERE auftragsnummer = '%1';")
                             .arg(nummer)),
                  fall.zeile);

        // The A4 document and the roll receipt.
        const QString a4 = druck(nummer, false);
        const QString bon = druck(nummer, true);
        for (const QString& z : fall.a4)
            EXPECT_TRUE(QRegularExpression(z).match(a4).hasMatch()) << z.toStdString() << "\n"
                                                                    << a4.toStdString();
        for (const QString& z : fall.bon)
            EXPECT_TRUE(QRegularExpression(z).match(bon).hasMatch()) << z.toStdString() << "\n"
                                                                     << bon.toStdString();
        for (const QString& z : fall.nicht) {
            EXPECT_FALSE(a4.contains(z)) << z.toStdString() << "\n" << a4.toStdString();
            EXPECT_FALSE(bon.contains(z)) << z.toStdString() << "\n" << bon.toStdString();
        }

        // Paid (refunded) in cash: the payment receipt, the registration and the cash book take the amount.
        barzahlung(nummer);
        ASSERT_FALSE(drucke().empty());
        EXPECT_TRUE(drucke().back().seiten.texte(0).join(u'\n').contains(QStringLiteral("€ ") + fall.barText))
            << drucke().back().seiten.texte(0).join(u'\n').toStdString();
        EXPECT_EQ(registriert(), std::pair(fall.bar, fall.bar));
        EXPECT_EQ(schale(Dateien::Kassenbuch,
                         QStringLiteral("SELECT printf('%.2f', Zugang + Abgang) FROM Kassenbuch WHERE "
                                        "Zavevozsnummer = '%1';")
                             .arg(nummer)),
                  fall.bar);
    }
}
