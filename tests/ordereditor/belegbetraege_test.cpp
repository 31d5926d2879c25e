// One document's amounts wherever they appear: the editor's total, the stored row (read with the stock
// SQLCipher shell), the A4 document and the roll receipt (their PDFs read with pdftotext), the lists that
// read the stored row and, paid in cash, the payment receipt, the registration as the local fiscal service
// double received it and the cash-book row; for chosen documents and for random ones in every display mode.
#include <QXmlStreamReader>

#include <cmath>
#include <functional>
#include <memory>
#include <random>

#include "core/formulardokument.h"
#include "core/prozessende.h"
#include "core/zahlen.h"
#include "datastore/belege.h"
#include "mainwindow/belegliste.h"
#include "mainwindow/detailbereich.h"
#include "output/bondruck.h"
#include "output/fenster_installieren.h"
#include "output/formularelemente.h"
#include "output/zavevozsdokument.h"
#include "overview/bmdexport.h"
#include "overview/statistikliste.h"
#include "register/efsta.h"
#include "register/fenster_installieren.h"
#include "register/frm_barbeleg.h"
#include "speichertest.h"
#include "support/belegreferenz.h"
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
        // Stored with the amounts of its stored positions (speichere); what is typed gets them by its save.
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

namespace {

// What the test reckons on its own: an amount to the cent, half away from zero (6 decimals first, so that
// 2,125 × 93,70 is 199,1125 and not a hair below it).
qint64 aufCent(double euro) {
    return std::llround(std::round(euro * 1e6) / 1e4);
}

// An amount as printed ("1.234,56", "-0,50") in cents.
qint64 centAus(QString text) {
    text.remove(u'.').replace(u',', u'.');
    return std::llround(text.toDouble() * 100);
}

// A quantity as stored, printed with two to four decimals.
QString mengeGedruckt(double menge) {
    QString t = QString::number(menge, 'f', 4);
    while (t.endsWith(u'0') && t.indexOf(u'.') < t.size() - 3) t.chop(1);
    return t.replace(u'.', u',');
}

std::optional<qint64> gesamtbetrag(const QString& druck) {
    static const QRegularExpression r(QStringLiteral("GESAMTBETRAG\\s+(-?[\\d.]+,\\d\\d) €"));
    const QRegularExpressionMatch m = r.match(druck);
    if (!m.hasMatch()) return std::nullopt;
    return centAus(m.captured(1));
}

}  // namespace

TEST_F(Betragsweg, ZufaelligeBelegeInJederAnzeigeUndAufJedemWeg) {
    // Random documents in three roads: entered earlier and re-edited unchanged in the editor (net display),
    // the same with gross display (BruttoNetto = 1), and stored before the amounts came from one function
    // (totals in fractions of a cent) and then only shown and paid. Every output takes one amount: the
    // editor's total, the stored row (read with the stock SQLCipher shell), the A4 document and the receipt
    // (pdftotext), the cash discount, the template variable, the payment code, the customer's detail pane,
    // the BMD line, the overview list, the cash receipt, the registration at the fiscal double and the cash
    // book.
    enum Weg { NettoBearbeitet, BruttoBearbeitet, FrueherGespeichert };
    std::mt19937 zufall(6969);
    const auto wuerfel = [&](int von, int bis) {
        return std::uniform_int_distribution<int>(von, bis)(zufall);
    };
    const double mengen[] = {1, 2, 3, 0.5, 2.125, 0.333, 1.2345, 12, 4.25, 0.0004};
    const double saetze[] = {0, 10, 20};
    auto& z = zustand();
    int nr = 0;
    for (const Weg weg : {NettoBearbeitet, BruttoBearbeitet, FrueherGespeichert}) {
        z.BruttoNetto = weg == BruttoBearbeitet ? 1 : 0;
        for (int d = 0; d < 12; ++d) {
            const QString nummer = QStringLiteral("ZB-%1").arg(++nr);
            SCOPED_TRACE(nummer.toStdString() + " Weg " + std::to_string(int(weg)));
            const qint16 art = wuerfel(0, 5) == 0 ? Gutschrift : Rechnung;
            const bool negativ = wuerfel(0, 5) == 0;  // main services below zero
            std::vector<PositionSatz> positionen;
            qint64 bruttozeilen = 0, nettozeilen = 0;
            double alteSumme = 0;  // the total as the program stored it before: unrounded
            const int n = wuerfel(1, 5);
            for (int i = 0; i < n; ++i) {
                const int w = wuerfel(0, 9);
                const qint16 pa = i == 0 || w < 7 ? Stammartikel : w < 9 ? Nebenleistung : Textposition;
                const double steuer = pa == Textposition ? 0 : saetze[wuerfel(0, 2)];
                double menge = pa == Textposition ? 1 : mengen[wuerfel(0, 9)];
                if (pa == Nebenleistung) menge = 1;
                double preis = pa == Textposition ? 0 : wuerfel(1, 99'999'999) / 10000.0;
                if (negativ && pa == Stammartikel) preis = -preis;
                PositionSatz p = position(QString(), 0,
                                          pa == Nebenleistung  ? QStringLiteral("SPED")
                                          : pa == Textposition ? QStringLiteral("TEXT")
                                                               : QStringLiteral("Z-%1").arg(i),
                                          menge, preis, steuer, pa);
                if (pa == Stammartikel && wuerfel(0, 3) == 0) p.normalpreis = preis * 1.1;
                positionen.push_back(p);
                nettozeilen += aufCent(preis * menge);
                bruttozeilen += aufCent(preis * menge * (100 + steuer) / 100);
                alteSumme += preis * menge * (100 + steuer) / 100;
            }
            ZavevozSatz b = beleg(nummer, art);
            b.uid = QStringLiteral("ATU12345678");  // made with the customer's VAT number
            b.zahlungsbedingungen = Skontobedingung;
            b.faelligkeitsdatum = DatumZeit::aus(QDate(2025, 4, 2));
            b.rabatt = wuerfel(0, 3) == 0 && !negativ ? aufCent(std::abs(nettozeilen) / 300.0) / 100.0 : 0;
            if (negativ && wuerfel(0, 1) == 0) b.rabatt = 1.5;  // a discount on a negative net
            if (weg == FrueherGespeichert) {
                if (std::abs(alteSumme * 100 - std::round(alteSumme * 100)) < 1e-6) alteSumme += 0.004;
                b.bruttobetrag = art == Gutschrift ? -alteSumme : alteSumme;
                b.nettobetrag = ZahlVon(b.bruttobetrag) / 1.2;
            } else {
                b.bruttobetrag = 0;  // stale: the save stores the document's own
            }
            for (std::size_t i = 0; i < positionen.size(); ++i) {
                positionen[i].auftragsnummer = nummer;
                positionen[i].dbPosition = qint16(i + 1);
            }
            speichere({b}, positionen);

            // The editor: the first article taken out and back unchanged, then saved; a document stored
            // earlier with totals in fractions of a cent is shown with the amounts its positions reckon to,
            // and its row stays as it is (opening writes nothing).
            qint64 editor = 0;
            qint64 rabatt = aufCent(ZahlVon(b.rabatt));  // the order discount the document is saved with
            const QString roh =
                schale(Dateien::Zavevoz,
                       QStringLiteral("SELECT bruttobetrag, nettobetrag, bruttoanzeige FROM zavevoz WHERE "
                                      "auftragsnummer = '%1';")
                           .arg(nummer));
            if (weg == FrueherGespeichert) {
                Zavevoz_Zavevozform& f = bearbeite(nummer);
                editor = centAus(feld(f, "Text32").chopped(2));
                Zavevoz_Zavevozform::entlade();
                EXPECT_EQ(
                    schale(Dateien::Zavevoz,
                           QStringLiteral("SELECT bruttobetrag, nettobetrag, bruttoanzeige FROM zavevoz "
                                          "WHERE auftragsnummer = '%1';")
                               .arg(nummer)),
                    roh);
                EXPECT_EQ(std::llround(ZahlVon(LiesZavevoz(nummer)->bruttobetrag) * 100),
                          (art == Gutschrift ? -1 : 1) * editor);
            } else {
                Zavevoz_Zavevozform& f = bearbeite(nummer);
                f.waehleReiter(Zavevoz_Zavevozform::Positionen);
                f.ListView1_ItemClick(0);
                klicke(f, "Command14");
                klicke(f, "Command15");
                ASSERT_FALSE(f.el<QPushButton>(QStringLiteral("Command15"))->isEnabled()) << "taken over";
                // The rows and the boxes are one reckoning: the rows' line totals add up to "Gesamtbetrag",
                // in net display to the nets of main and secondary services, in gross display without a
                // discount to the total (below).
                const Listeninhalt* zeilen = f.ListView1()->inhalt();
                qint64 zeilensumme = 0;
                for (int i = 0; i < zeilen->zeilen(); ++i) zeilensumme += centAus(zeilen->zelle(i, 7).text);
                EXPECT_EQ(zeilensumme, centAus(feld(f, "Text45").chopped(2)));
                EXPECT_EQ(zeilensumme, weg == BruttoBearbeitet ? bruttozeilen : nettozeilen);
                if (weg == NettoBearbeitet) {
                    EXPECT_EQ(zeilensumme,
                              centAus(feld(f, "Text28").chopped(2)) + centAus(feld(f, "Text30").chopped(2)));
                }
                // An order discount typed in percent, now and then 100 %: the amount to the cent of the
                // main services' net, rounded once.
                const qint64 basis = centAus(feld(f, "Text28").chopped(2));
                if (!negativ && basis != 0 && d % 3 != 0) {
                    const int zaehler = d % 3 == 2 ? 10000 : wuerfel(1, 9999);
                    f.waehleReiter(Zavevoz_Zavevozform::Gesamtbetrag);
                    gibEin(f.text(QStringLiteral("Text27")),
                           QStringLiteral("%1,%2")
                               .arg(zaehler / 100)
                               .arg(zaehler % 100, 2, 10, QLatin1Char('0')));
                    verlasse(f.text(QStringLiteral("Text27")));
                    rabatt = belegreferenz::prozentVon(basis, zaehler, 100);
                    EXPECT_EQ(centAus(feld(f, "Text29").chopped(2)), rabatt) << zaehler << " % of " << basis;
                    if (zaehler == 10000) {
                        EXPECT_EQ(feld(f, "Text33"), "0,0000");
                    }
                }
                editor = centAus(feld(f, "Text32").chopped(2));
                ASSERT_TRUE(speichern(f));
                Zavevoz_Zavevozform::entlade();
                // The quantity kept exactly (Text38 shows it with three decimals).
                EXPECT_EQ(schale(Dateien::Zavevoz, QStringLiteral("SELECT printf('%.6f', menge) FROM artikel "
                                                                  "WHERE auftragsnummer = '%1' AND "
                                                                  "artikelnummer = 'Z-0';")
                                                       .arg(nummer)),
                          QString::number(ZahlVon(positionen[0].menge), 'f', 6));
            }
            const qint64 vorzeichen = art == Gutschrift ? -1 : 1;
            if (weg == BruttoBearbeitet && rabatt == 0) {
                EXPECT_EQ(editor, std::abs(bruttozeilen)) << "the total is the sum of the gross lines";
            }
            if (weg != FrueherGespeichert) {
                EXPECT_EQ(
                    centAus(schale(Dateien::Zavevoz,
                                   QStringLiteral("SELECT printf('%.4f', bruttobetrag) FROM zavevoz WHERE "
                                                  "auftragsnummer = '%1';")
                                       .arg(nummer))
                                .replace(u'.', u',')),
                    vorzeichen * editor);
            }
            if (weg == NettoBearbeitet) {
                EXPECT_EQ(
                    centAus(schale(Dateien::Zavevoz,
                                   QStringLiteral("SELECT printf('%.4f', nettobetrag) FROM zavevoz WHERE "
                                                  "auftragsnummer = '%1';")
                                       .arg(nummer))
                                .replace(u'.', u',')),
                    vorzeichen * (nettozeilen - rabatt));
            }

            // The A4 document and the receipt: the total, the quantities as stored, one sign.
            const QString a4 = druck(nummer, false);
            EXPECT_EQ(gesamtbetrag(a4), editor) << a4.toStdString();
            // Cash discount, template variable and payment code take the amount the document prints.
            if (art == Rechnung) {
                static const QRegularExpression skonto(
                    QStringLiteral("Skonto \\((-?[\\d.]+,\\d\\d) €\\) = (-?[\\d.]+,\\d\\d) €"));
                const QRegularExpressionMatch m = skonto.match(a4);
                ASSERT_TRUE(m.hasMatch()) << a4.toStdString();
                EXPECT_EQ(centAus(m.captured(1)) + centAus(m.captured(2)), editor);
            }
            EXPECT_EQ(
                std::llround(DeutscheZahl(*FormularVariable(QStringLiteral("Bruttobetrag"))).value() * 100),
                vorzeichen * editor);
            if (art == Rechnung && editor > 0) {
                EXPECT_TRUE(EpcZahlcodeText(std::as_const(z.GeladeneAuftraege)[100000],
                                            "AT611904300234573201", "BKAUATWW", "Firma", QDate(2025, 3, 3))
                                .contains(QStringLiteral("\nEUR%1.%2\n")
                                              .arg(editor / 100)
                                              .arg(editor % 100, 2, 10, QLatin1Char('0'))));
            }
            const QString bon = druck(nummer, true);
            EXPECT_EQ(gesamtbetrag(bon), editor) << bon.toStdString();
            for (const PositionSatz& p : positionen)
                if (p.art == Stammartikel) {
                    EXPECT_TRUE(a4.contains(mengeGedruckt(ZahlVon(p.menge))))
                        << mengeGedruckt(ZahlVon(p.menge)).toStdString();
                    EXPECT_TRUE(bon.contains(mengeGedruckt(ZahlVon(p.menge)) + u' '))
                        << mengeGedruckt(ZahlVon(p.menge)).toStdString();
                }
            EXPECT_FALSE(a4.contains(QStringLiteral("- -")));
            EXPECT_FALSE(bon.contains(QStringLiteral("- -")));

            // The lists read the stored row: the customer's documents, the BMD line, the overview.
            LadeAuftraege(Belegfilter().gleich(u"auftragsnummer", nummer), QString());
            ASSERT_EQ(z.AnzahlAuftraege, 1);
            EXPECT_EQ(centAus(Kundenbelegdetails(false, false)->zelle(0, 7).text), vorzeichen * editor);
            EXPECT_EQ(
                centAus(Statistikliste(1, false, QDate(2025, 3, 3)).zelle(0, statistikliste::Betrag).text),
                vorzeichen * editor);
            EXPECT_EQ(centAus(BmdBuchungszeile(std::as_const(z.GeladeneAuftraege)[1])[9]),
                      vorzeichen * editor);

            // Paid (refunded) in cash: the receipt, the registration and the cash book take the amount.
            if (editor == 0) continue;
            barzahlung(nummer);
            const qint64 bar = vorzeichen * editor;
            const QString barText = FormatZahl(double(bar) / 100, u"#,##0.00");
            ASSERT_FALSE(drucke().empty());
            EXPECT_TRUE(drucke().back().seiten.texte(0).join(u'\n').contains(QStringLiteral("€ ") + barText))
                << barText.toStdString();
            const QString fiskal = QString::number(double(bar) / 100, 'f', 2);
            EXPECT_EQ(registriert(), std::pair(fiskal, fiskal));
            EXPECT_EQ(schale(Dateien::Kassenbuch,
                             QStringLiteral("SELECT printf('%.2f', Zugang + Abgang) FROM Kassenbuch WHERE "
                                            "Zavevozsnummer = '%1';")
                                 .arg(nummer)),
                      fiskal);
        }
    }
}

TEST_F(Betragsweg, EckenDerRechnungVomEditorBisZumDruck) {
    // Where the reckoning turns a corner, the editor, the stored row, the A4 document and the lists take one
    // amount, rounded once from whole cents.
    auto& z = zustand();
    const auto pos = [](const char* nummer, double menge, double preis, double steuer) {
        return position(QString(), 0, QString::fromLatin1(nummer), menge, preis, steuer);
    };
    int nr = 0;
    const auto gespeichert = [&](qint16 art, std::vector<PositionSatz> positionen, qint16 anzeige) {
        const QString nummer = QStringLiteral("EC-%1").arg(++nr);
        ZavevozSatz b = beleg(nummer, art);
        b.bruttoanzeige = anzeige;
        for (std::size_t i = 0; i < positionen.size(); ++i) {
            positionen[i].auftragsnummer = nummer;
            positionen[i].dbPosition = qint16(i + 1);
        }
        z.BruttoNetto = anzeige;
        speichere({b}, positionen);
        return nummer;
    };
    const auto a4enthaelt = [&](const QString& nummer, const QStringList& muster) {
        const QString a4 = druck(nummer, false);
        for (const QString& m : muster)
            EXPECT_TRUE(QRegularExpression(m).match(a4).hasMatch()) << m.toStdString() << "\n"
                                                                    << a4.toStdString();
        return a4;
    };
    const auto prozent = [](Zavevoz_Zavevozform& f, const QString& wert) {
        f.waehleReiter(Zavevoz_Zavevozform::Gesamtbetrag);
        gibEin(f.text(QStringLiteral("Text27")), wert);
        verlasse(f.text(QStringLiteral("Text27")));
    };

    // An order discount typed in percent is the amount to the cent, rounded once: 15,5 % of 100,29 is
    // 15,54 (15,54495), 3,33 % of 100,15 is 3,33 (3,334995), in the editor, the row and the print.
    struct Prozent {
        double preis;
        const char *prozent, *rabatt, *gesamt;
    };
    for (const Prozent& p :
         {Prozent{100.29, "15,5", "15,5400", "101,7000"}, Prozent{100.15, "3,33", "3,3300", "116,1800"}}) {
        SCOPED_TRACE(p.prozent);
        const QString nummer = gespeichert(Rechnung, {pos("A-100", 1, p.preis, 20)}, 0);
        Zavevoz_Zavevozform& f = bearbeite(nummer);
        prozent(f, QString::fromLatin1(p.prozent));
        EXPECT_EQ(feld(f, "Text29"), p.rabatt);
        EXPECT_EQ(feld(f, "Text32"), p.gesamt);
        ASSERT_TRUE(speichern(f));
        Zavevoz_Zavevozform::entlade();
        const QString rabatt = QString::fromLatin1(p.rabatt).chopped(2);
        EXPECT_EQ(schale(Dateien::Zavevoz,
                         QStringLiteral("SELECT printf('%.4f;%.4f', rabatt, bruttobetrag) FROM zavevoz WHERE "
                                        "auftragsnummer = '%1';")
                             .arg(nummer)),
                  QString::fromLatin1(p.rabatt).replace(u',', u'.') + u';' +
                      QString::fromLatin1(p.gesamt).replace(u',', u'.'));
        a4enthaelt(nummer, {QStringLiteral("Rabatt +- ") + rabatt + QStringLiteral(" €"),
                            QStringLiteral("GESAMTBETRAG +") + QString::fromLatin1(p.gesamt).chopped(2) +
                                QStringLiteral(" €")});
    }

    // 100 % in gross display: a line of 0,03 / 0,09 / 1,23 / 10,05 gross at 20 % leaves nothing, no VAT on a
    // base of 0.
    for (const double brutto : {0.03, 0.09, 1.23, 10.05}) {
        SCOPED_TRACE(brutto);
        const QString nummer = gespeichert(Rechnung, {pos("A-100", 1, brutto / 1.2, 20)}, 1);
        Zavevoz_Zavevozform& f = bearbeite(nummer);
        EXPECT_EQ(feld(f, "Text32"), FormatZahl(brutto, u"#,##0.0000"));
        prozent(f, QStringLiteral("100"));
        EXPECT_EQ(feld(f, "Text33"), "0,0000");
        EXPECT_EQ(feld(f, "Text31"), "0,0000");
        EXPECT_EQ(feld(f, "Text32"), "0,0000");
        ASSERT_TRUE(speichern(f));
        Zavevoz_Zavevozform::entlade();
        const QString a4 = a4enthaelt(
            nummer, {QStringLiteral("Rechnungssumme netto +0,00 €"), QStringLiteral("GESAMTBETRAG +0,00 €")});
        EXPECT_FALSE(a4.contains(QStringLiteral("MwSt. auf"))) << a4.toStdString();
    }

    // Gross display: the rows show the gross lines the boxes add up, as the print does (3 × 1,01 at 20 %:
    // 1,21 each, 3,63; not rows of 1,01 and a total of 3,63); net display the net lines.
    for (const qint16 anzeige : {qint16(0), qint16(1)}) {
        SCOPED_TRACE(anzeige);
        const QString nummer = gespeichert(
            Rechnung, {pos("A-1", 1, 1.01, 20), pos("A-2", 1, 1.01, 20), pos("A-3", 1, 1.01, 20)}, anzeige);
        Zavevoz_Zavevozform& f = bearbeite(nummer);
        const Listeninhalt* zeilen = f.ListView1()->inhalt();
        ASSERT_EQ(zeilen->zeilen(), 3);
        for (int i = 0; i < 3; ++i) {
            EXPECT_EQ(zeilen->zelle(i, 5).text, anzeige == 1 ? "1,2120" : "1,0100");
            EXPECT_EQ(zeilen->zelle(i, 7).text, anzeige == 1 ? "1,21" : "1,01");
        }
        EXPECT_EQ(feld(f, "Text45"), anzeige == 1 ? "3,6300" : "3,0300");
        EXPECT_EQ(feld(f, "Text32"), anzeige == 1 ? "3,6300" : "3,6400");
        Zavevoz_Zavevozform::entlade();
        a4enthaelt(nummer, {anzeige == 1 ? QStringLiteral("% +1,21 €") : QStringLiteral("% +1,01 €"),
                            anzeige == 1 ? QStringLiteral("GESAMTBETRAG +3,63 €")
                                         : QStringLiteral("GESAMTBETRAG +3,64 €")});
    }

    // A position the article lookup does not find: a discount typed after its price is taken off that
    // price, and shows as its discount in the list and on the print.
    {
        const QString nummer = gespeichert(Rechnung, {pos("A-100", 1, 10, 20)}, 0);
        Zavevoz_Zavevozform& f = bearbeite(nummer);
        f.waehleReiter(Zavevoz_Zavevozform::Positionen);
        gibEin(f.text(QStringLiteral("Text34")), QStringLiteral("XYZ"), Qt::Key_Return);
        f.text(QStringLiteral("Text35"))->setText(QStringLiteral("Montage"));
        gibEin(f.text(QStringLiteral("Text36")), QStringLiteral("20,00"));
        gibEin(f.text(QStringLiteral("Text38")), QStringLiteral("1"));
        gibEin(f.text(QStringLiteral("Text41")), QStringLiteral("100"));
        gibEin(f.text(QStringLiteral("Text42")), QStringLiteral("10"));
        EXPECT_EQ(feld(f, "Text41"), "90,0000");
        gibEin(f.text(QStringLiteral("Text42")), QStringLiteral("12,5"));
        EXPECT_EQ(feld(f, "Text41"), "87,5000") << "off the typed price, not off the discounted one";
        klicke(f, "Command15");
        const Listeninhalt* zeilen = f.ListView1()->inhalt();
        ASSERT_EQ(zeilen->zeilen(), 2);
        EXPECT_EQ(zeilen->zelle(1, 7).text, "87,50");
        EXPECT_EQ(zeilen->zelle(1, 6).text, "12,500 %");
        EXPECT_EQ(feld(f, "Text32"), "117,0000");
        // A price typed again is its own base: no discount on it.
        gibEin(f.text(QStringLiteral("Text34")), QStringLiteral("XYZ"), Qt::Key_Return);
        gibEin(f.text(QStringLiteral("Text41")), QStringLiteral("50"));
        gibEin(f.text(QStringLiteral("Text42")), QStringLiteral("20"));
        gibEin(f.text(QStringLiteral("Text41")), QStringLiteral("60"));
        EXPECT_EQ(feld(f, "Text42"), "0,00");
        klicke(f, "Command16");
        ASSERT_TRUE(speichern(f));
        Zavevoz_Zavevozform::entlade();
        a4enthaelt(nummer, {QStringLiteral("Montage"), QStringLiteral("12,50 % \\*"),
                            QStringLiteral("% +87,50 €"), QStringLiteral("GESAMTBETRAG +117,00 €")});
    }

    // A purchase order of three lines at 0,335: its purchase value is the sum of the lines as printed,
    // 1,02, in the print and in the document list.
    {
        z.PreiseBeiBestellung = 1;
        std::vector<PositionSatz> linien;
        for (const char* nummer : {"E-1", "E-2", "E-3"}) {
            PositionSatz p = pos(nummer, 1, 0.5, 20);
            p.einkaufspreis = 0.335;
            linien.push_back(p);
        }
        const QString nummer = gespeichert(Bestellung, linien, 0);
        Zavevoz_Zavevozform& f = bearbeite(nummer);
        f.waehleReiter(Zavevoz_Zavevozform::Positionen);
        f.ListView1_ItemClick(0);
        klicke(f, "Command14");
        klicke(f, "Command15");
        ASSERT_TRUE(speichern(f));
        Zavevoz_Zavevozform::entlade();
        a4enthaelt(nummer, {QStringLiteral("Summe Bestellung netto +1,02 €")});
        LadeAuftraege(Belegfilter().gleich(u"auftragsnummer", nummer), QString());
        ASSERT_EQ(z.AnzahlAuftraege, 1);
        EXPECT_EQ(Belegliste(1, false, false).zelle(0, 10).text, "1,02");
        z.PreiseBeiBestellung = 0;
    }
    z.BruttoNetto = 0;
}

TEST_F(Betragsweg, AlteZeileOhneAnzeigeInBruttoanzeige) {
    // A gross-display document stored without its display mode: both modes reckon its net and total, the
    // lines a cent apart. It shows and prints the gross display's lines (15.062,16 and 777,65; VAT bases
    // 4.185,57 at 13 % and 777,65 at 10 %), also once the setting is net display.
    auto& z = zustand();
    z.MwStSaetze = {0, 20, 10, 0};
    const std::vector<std::tuple<const char*, double, double, double, double, qint16>> zeilen = {
        {"B-13", 6.793, 676.9270, 676.9270, 13, Stammartikel},
        {"B-0A", 3.375, 811.0784, 811.3689, 0, Stammartikel},
        {"B-20", 2, 260.2870, 260.2870, 20, Stammartikel},
        {"B-0B", 15.810, 455.7772, 456.1870, 0, Stammartikel},
        {"SPED", 1, 777.6422, 777.6422, 10, Nebenleistung}};
    std::vector<PositionSatz> positionen;
    for (const auto& [nummer, menge, preis, liste, steuer, art] : zeilen) {
        PositionSatz p = position(QStringLiteral("AB-1"), qint16(positionen.size() + 1),
                                  QString::fromLatin1(nummer), menge, preis, steuer, art);
        p.normalpreis = liste;
        positionen.push_back(p);
    }
    ZavevozSatz b = beleg(QStringLiteral("AB-1"), Rechnung);
    b.rabatt = 1352.12;
    b.bruttoanzeige = -1;
    z.BruttoNetto = 1;
    speichere({b}, positionen);
    for (const qint16 einstellung : {qint16(1), qint16(0)}) {
        SCOPED_TRACE(einstellung);
        z.BruttoNetto = einstellung;
        Zavevoz_Zavevozform& f = bearbeite(QStringLiteral("AB-1"));
        EXPECT_EQ(feld(f, "Text28"), "15.062,1600");
        EXPECT_EQ(feld(f, "Text30"), "777,6500");
        Zavevoz_Zavevozform::entlade();
        const QString a4 = druck(QStringLiteral("AB-1"), false);
        for (const char* m :
             {"Summe Leistungen netto +\\(\\* Gesamtrabatt der Positionen ohne MwSt.: [\\d,]+ "
              "€\\)\\s+15.062,16 €",
              "Summe Nebenleistungen netto +777,65 €", "13% MwSt. auf Hauptleistungen 4.185,57 €",
              "10% MwSt. auf Nebenleistungen 777,65 €"})
            EXPECT_TRUE(QRegularExpression(QString::fromUtf8(m)).match(a4).hasMatch()) << m << "\n"
                                                                                       << a4.toStdString();
    }
    z.BruttoNetto = 0;
}
