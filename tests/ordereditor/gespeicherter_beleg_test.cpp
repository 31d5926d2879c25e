// A stored document stays as it was stored: its display mode, tax status, VAT number and date are its own,
// whatever the settings, the customer record or the article prices say later; opened and saved with nothing
// typed it stays as it is, and every output and payment takes its stored amount. Prices follow the stored
// values: a customer discount never raises a price, the tier list shows what is charged. Rows are read with
// the stock SQLCipher shell, prints with pdftotext, the registration where the fiscal double received it.
#include <QDir>
#include <QDirIterator>
#include <QListWidget>
#include <QXmlStreamReader>

#include <functional>
#include <map>
#include <memory>
#include <random>
#include <tuple>

#include "core/formulardokument.h"
#include "core/prozessende.h"
#include "core/zahlen.h"
#include "datastore/belege.h"
#include "datastore/belegvermerke.h"
#include "datastore/kunden.h"
#include "exchange/kundenaustausch.h"
#include "masterdata/kundenumsaetze.h"
#include "output/fenster_installieren.h"
#include "output/formularelemente.h"
#include "output/zavevozsdokument.h"
#include "overview/bmdexport.h"
#include "overview/finanzexport.h"
#include "overview/monatsstatistik.h"
#include "overview/statistikliste.h"
#include "overview/umsatzrangliste.h"
#include "register/barbeleg.h"
#include "register/efsta.h"
#include "register/fenster_installieren.h"
#include "register/frm_barbeleg.h"
#include "register/kassenspeicherung.h"
#include "register/kassenverkauf.h"
#include "speichertest.h"
#include "support/belegreferenz.h"
#include "support/druckaufzeichnung.h"
#include "support/fiskaldienst.h"
#include "support/pdfwerkzeuge.h"
#include "support/sqlcipherschale.h"

namespace wiegespeichert {

// Whole cents of a quotient, half away from zero: the reference of the tests, in integers.
qint64 teileGerundet(qint64 zaehler, qint64 nenner) {
    const qint64 q = zaehler / nenner;
    const qint64 r = zaehler % nenner;
    if (2 * (r < 0 ? -r : r) >= nenner) return q + (zaehler < 0 ? -1 : 1);
    return q;
}

// An amount as printed ("1.234,56") in cents.
qint64 cent(QString text) {
    text.remove(u'.').replace(u',', u'.');
    return std::llround(text.toDouble() * 100);
}

// The total a print shows, in cents; nothing when it shows none.
std::optional<qint64> gedruckterGesamtbetrag(const QString& druck) {
    static const QRegularExpression r(QStringLiteral("GESAMTBETRAG\\s+(-?[\\d.]+,\\d\\d) €"));
    const QRegularExpressionMatch m = r.match(druck);
    if (!m.hasMatch()) return std::nullopt;
    return cent(m.captured(1));
}

class Gespeichert : public SpeicherTest {
  protected:
    void SetUp() override {
        SpeicherTest::SetUp();
        auto& z = zustand();
        z.ArbeitsplatzKennung = QStringLiteral("PC1");
        z.WaehrungsSymbol = QStringLiteral("€");
        z.MwStSaetze = {0, 0, 10, 20};
        z.Bondruckbreite = 8;
        z.BondruckLinkerRand = 0.5;
        z.DruckFrage = 1;
        z.GeladeneWarengruppen[2] = {QStringLiteral("BUCH"), QStringLiteral("Bücher"), 10};
        z.GeladeneWarengruppen[3] = {QStringLiteral("BLUM"), QStringLiteral("Blumen"), 13};
        z.GeladeneWarengruppen[4] = {QStringLiteral("EXPO"), QStringLiteral("Ausfuhr"), 0};
        std::vector<ArtikelSatz> artikelliste;
        for (const auto& [nummer, gruppe, vk] :
             {std::tuple{"C-1", "HEIZ", 1.01}, std::tuple{"C-2", "HEIZ", 1.01},
              std::tuple{"C-3", "HEIZ", 1.01}, std::tuple{"R-20", "HEIZ", 10.03},
              std::tuple{"R-10", "BUCH", 10.05}, std::tuple{"Z-20", "HEIZ", 50.0},
              std::tuple{"Z-10", "BUCH", 50.0}, std::tuple{"Z-13", "BLUM", 50.0},
              std::tuple{"Z-0", "EXPO", 50.0}}) {
            ArtikelSatz a = artikel(QString::fromLatin1(nummer), QStringLiteral("Artikel ") + nummer, vk);
            a.warengruppe = QString::fromLatin1(gruppe);
            artikelliste.push_back(a);
        }
        testdaten::speichereArtikel(artikelliste);
        KundeSatz k3 = kunde(QStringLiteral("30003"), true);
        k3.uid = QStringLiteral("ATU33333333");
        KundeSatz k4 = kunde(QStringLiteral("40004"), true);
        k4.uid = QStringLiteral("ATU44444444");
        KundeSatz k5 = kunde(QStringLiteral("50005"), false);
        k5.uid = QStringLiteral("DE555555555");
        speichereKunden({k3, k4, k5});
        ZahlungsbedingungSatz& b = z.GeladeneZahlungsbedingungen[1];
        b.bezeichnung = QStringLiteral("Skonto");
        b.text = Skonto;
        b.skonto = 2;
        b.skontotage = 10;
        b.nettotage = 30;
        z.GeladeneNebenleistungen[1] = {QStringLiteral("Versand"), QStringLiteral("VS"), 4.21, 20, 0};
        z.GeladeneNebenleistungen[2] = {QStringLiteral("Bindegrün"), QStringLiteral("BG"), 2.35, 13, 0};
        InstalliereAusgabeFenster();
        FormularDokument().CloseDoc();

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

    // A new document of the kind for the customer, taken over by Enter in its number.
    Zavevoz_Zavevozform& neu(qint16 art, const QString& kunde) {
        zustand().NeueBelegart = art;
        Zavevoz_Zavevozform& f = lade();
        gibEin(f.text(QStringLiteral("Text8")), kunde, Qt::Key_Return);
        f.waehleReiter(Zavevoz_Zavevozform::Positionen);
        return f;
    }
    // An article position: looked up by its number, the quantity and (when given) the price typed.
    static void artikelzeile(Zavevoz_Zavevozform& f, const QString& nummer, const QString& menge,
                             const QString& preis = {}) {
        gibEin(f.text(QStringLiteral("Text34")), nummer, Qt::Key_Return);
        gibEin(f.text(QStringLiteral("Text38")), menge);
        if (!preis.isEmpty()) gibEin(f.text(QStringLiteral("Text41")), preis);
        klicke(f, "Command15");
    }
    // A secondary service of the list (0-based entry).
    static void nebenleistung(Zavevoz_Zavevozform& f, int eintrag) {
        Kombinationsfeld* art = f.combo(QStringLiteral("Combo5"));
        art->setCurrentIndex(Nebenleistung);
        emit art->activated(Nebenleistung);
        Kombinationsfeld* dienste = f.combo(QStringLiteral("Combo8"));
        dienste->setCurrentIndex(eintrag);
        emit dienste->activated(eintrag);
        klicke(f, "Command15");
        art->setCurrentIndex(Stammartikel);
        emit art->activated(Stammartikel);
    }
    // "Speichern"; the number the document got.
    QString speichereNeu(Zavevoz_Zavevozform& f) {
        EXPECT_TRUE(speichern(f));
        const QString nummer = feld(f, "Text15");
        Zavevoz_Zavevozform::entlade();
        return nummer;
    }
    // A stored document opened and saved with nothing typed.
    void oeffneUndSpeichere(const QString& nummer) {
        Zavevoz_Zavevozform& f = bearbeite(nummer);
        EXPECT_TRUE(speichern(f)) << nummer.toStdString();
        Zavevoz_Zavevozform::entlade();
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
    QString belegzeile(const QString& nummer, const QString& spalten) const {
        return schale(
            Dateien::Zavevoz,
            QStringLiteral("SELECT %1 FROM zavevoz WHERE auftragsnummer = '%2';").arg(spalten, nummer));
    }
    // The open amount paid in cash with the cash-receipt dialog; the amount its box offered.
    QString barzahlung(const QString& nummer) {
        auto& z = zustand();
        z.GewaehlteZavevozsnummer = nummer;
        z.BarbelegZavevozsnummer = nummer;
        z.BarbelegZahlart = QStringLiteral("Barzahlung");
        z.BarbelegReferenz = QStringLiteral("Beleg ") + nummer;
        frm_Barbeleg* d = frm_Barbeleg::instanz();
        EXPECT_TRUE(d->Form_Load());
        d->show();
        const QString angeboten = d->findChild<QLineEdit*>(QStringLiteral("Textbox_betrag"))->text();
        dlg().erwarteMeldung(dialoge::Antwort::Nein, QStringLiteral("vollständig bezahlt"));
        d->findChild<QPushButton*>(QStringLiteral("cmd_Barbelegerstellen"))->click();
        frm_Barbeleg::entlade();
        return angeboten;
    }
    // T of the last transaction as the service received it.
    QString registriert() const {
        const auto anfragen = dienst_->anfragen();
        if (anfragen.empty()) return {};
        QXmlStreamReader xml(anfragen.back().inhalt);
        while (!xml.atEnd())
            if (xml.readNext() == QXmlStreamReader::StartElement && xml.name() == u"ESR")
                return xml.attributes().value(QLatin1String("T")).toString();
        return {};
    }
    QString kassenbuch(const QString& nummer) const {
        return schale(Dateien::Kassenbuch,
                      QStringLiteral("SELECT printf('%.2f', Zugang + Abgang) FROM Kassenbuch WHERE "
                                     "Zavevozsnummer = '%1';")
                          .arg(nummer));
    }

    static inline const QString Skonto = QStringLiteral("2% Skonto 10 Tage, 30 Tage netto");

  private:
    EFSTAZeiten vorigeZeiten_;
    Prozessendebehandler vorigesEnde_;
    std::unique_ptr<Fiskaldienst> dienst_;
    std::unique_ptr<Druckaufzeichnung> druck_;
};

}  // namespace wiegespeichert

using wiegespeichert::Gespeichert;

TEST_F(Gespeichert, AnzeigeartDesGespeichertenBelegsGiltFuerEditorDruckUndZahlung) {
    // 3 × 1,01 net at 20 %: 3,64 in net display (VAT of 3,03), 3,63 in gross display (three lines of 1,21).
    auto& z = zustand();
    struct Fall {
        qint16 gespeichertIn, gezeigtIn;
        const char* summe;
        const char* zeile;  // a line total as printed
    };
    for (const Fall& fall : {Fall{0, 1, "3,64", "1,01"}, Fall{1, 0, "3,63", "1,21"}}) {
        SCOPED_TRACE(fall.summe);
        z.BruttoNetto = fall.gespeichertIn;
        Zavevoz_Zavevozform& f = neu(Rechnung, QStringLiteral("10001"));
        for (const char* nummer : {"C-1", "C-2", "C-3"})
            artikelzeile(f, QString::fromLatin1(nummer), QStringLiteral("1"));
        const QString nummer = speichereNeu(f);
        EXPECT_EQ(
            belegzeile(nummer, QStringLiteral("printf('%.2f;%d', bruttobetrag, bruttoanzeige)")),
            QString::fromLatin1(fall.summe).replace(u',', u'.') + u';' + QString::number(fall.gespeichertIn));

        // Displayed, printed and paid the other way round: still the stored amount.
        z.BruttoNetto = fall.gezeigtIn;
        Zavevoz_Zavevozform& g = bearbeite(nummer);
        EXPECT_EQ(feld(g, "Text32"), QString::fromLatin1(fall.summe) + QStringLiteral("00"));
        Zavevoz_Zavevozform::entlade();
        for (const bool bon : {false, true}) {
            const QString text = druck(nummer, bon);
            EXPECT_EQ(wiegespeichert::gedruckterGesamtbetrag(text), wiegespeichert::cent(fall.summe))
                << text.toStdString();
            EXPECT_TRUE(text.contains(QString::fromLatin1(fall.zeile) + QStringLiteral(" €")))
                << text.toStdString();
        }
        EXPECT_EQ(barzahlung(nummer), QString::fromLatin1(fall.summe));
        EXPECT_EQ(registriert(), QString::fromLatin1(fall.summe).replace(u',', u'.'));
        EXPECT_EQ(kassenbuch(nummer), QString::fromLatin1(fall.summe).replace(u',', u'.'));
        oeffneUndSpeichere(nummer);
        EXPECT_EQ(
            belegzeile(nummer, QStringLiteral("printf('%.2f;%d', bruttobetrag, bruttoanzeige)")),
            QString::fromLatin1(fall.summe).replace(u',', u'.') + u';' + QString::number(fall.gespeichertIn));
    }

    // Rows stored before the mode was kept: the mode whose total is the stored one, whatever the setting.
    std::vector<PositionSatz> positionen;
    for (const char* beleg : {"ALT-N", "ALT-B"})
        for (qint16 i = 1; i <= 3; ++i)
            positionen.push_back(
                position(QString::fromLatin1(beleg), i, QStringLiteral("C-%1").arg(i), 1, 1.01, 20));
    ZavevozSatz netto = beleg(QStringLiteral("ALT-N"), Rechnung);
    netto.bruttobetrag = 3.64;
    netto.nettobetrag = 3.03;
    ZavevozSatz brutto = beleg(QStringLiteral("ALT-B"), Rechnung);
    brutto.bruttobetrag = 3.63;
    brutto.nettobetrag = 3.02;
    speichere({netto, brutto}, positionen);
    EXPECT_EQ(
        schale(Dateien::Zavevoz, QStringLiteral("SELECT count(*) FROM zavevoz WHERE bruttoanzeige = -1;")),
        "2");
    for (const auto& [nummer, einstellung, summe] :
         {std::tuple{"ALT-N", 1, 364}, std::tuple{"ALT-B", 0, 363}}) {
        z.BruttoNetto = qint16(einstellung);
        EXPECT_EQ(wiegespeichert::gedruckterGesamtbetrag(druck(QString::fromLatin1(nummer), false)), summe)
            << nummer;
        Zavevoz_Zavevozform& f = bearbeite(QString::fromLatin1(nummer));
        EXPECT_EQ(wiegespeichert::cent(feld(f, "Text32")), summe) << nummer;
        Zavevoz_Zavevozform::entlade();
    }
}

TEST_F(Gespeichert, SteuerstatusUndUidBleibenWieGespeichert) {
    // 100,00 net at 20 %, stored as 120,00 for two customers with VAT numbers.
    QStringList nummern;
    for (const char* kunde : {"30003", "40004"}) {
        Zavevoz_Zavevozform& f = neu(Rechnung, QString::fromLatin1(kunde));
        artikelzeile(f, QStringLiteral("Z-20"), QStringLiteral("1"), QStringLiteral("100"));
        nummern << speichereNeu(f);
    }
    const QString spalten =
        QStringLiteral("printf('%.2f;%.2f;%d;', bruttobetrag, nettobetrag, steuerbar) || uid");
    EXPECT_EQ(belegzeile(nummern[0], spalten), "120.00;100.00;1;ATU33333333");
    EXPECT_EQ(belegzeile(nummern[1], spalten), "120.00;100.00;1;ATU44444444");

    // The first customer is deleted, the second becomes tax-exempt with another VAT number.
    EXPECT_TRUE(LoescheKunde(QStringLiteral("30003")));
    schale(Dateien::Kunden,
           QStringLiteral("UPDATE kunden SET steuerbareumsaetze = 0, uid = 'DE999999999' WHERE "
                          "kundennummer = '40004';"));
    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE(nummern[i].toStdString());
        Zavevoz_Zavevozform& f = bearbeite(nummern[i]);
        EXPECT_TRUE(f.check(QStringLiteral("Check6"))->isChecked());
        EXPECT_EQ(feld(f, "Text32"), "120,0000");
        EXPECT_TRUE(speichern(f));
        Zavevoz_Zavevozform::entlade();
        EXPECT_EQ(belegzeile(nummern[i], spalten),
                  QStringLiteral("120.00;100.00;1;") + (i == 0 ? "ATU33333333" : "ATU44444444"));
        const QString a4 = druck(nummern[i], false);
        EXPECT_EQ(wiegespeichert::gedruckterGesamtbetrag(a4), 12000) << a4.toStdString();
        EXPECT_FALSE(a4.contains(QStringLiteral("steuerfreie"))) << a4.toStdString();
        EXPECT_TRUE(a4.contains(QStringLiteral("zzgl. 20% MwSt."))) << a4.toStdString();
    }

    // Taking the customer over again applies what his record says now.
    Zavevoz_Zavevozform& f = bearbeite(nummern[1]);
    f.text(QStringLiteral("Text8"))->setFocus();
    taste(f.text(QStringLiteral("Text8")), Qt::Key_Return);
    EXPECT_FALSE(f.check(QStringLiteral("Check6"))->isChecked());
    EXPECT_EQ(feld(f, "Text32"), "100,0000");
    EXPECT_TRUE(speichern(f));
    Zavevoz_Zavevozform::entlade();
    EXPECT_EQ(belegzeile(nummern[1], spalten), "100.00;100.00;0;DE999999999");
    const QString a4 = druck(nummern[1], false);
    EXPECT_TRUE(a4.contains(QStringLiteral("steuerfreie IG-Lieferung / Ausfuhrlieferung DE999999999")))
        << a4.toStdString();
}

TEST_F(Gespeichert, PositionenTragenDasDatumIhresBelegs) {
    // A new invoice dated 31.12.2024: its positions carry that date, so the year's article turnover counts
    // them.
    Zavevoz_Zavevozform& f = neu(Rechnung, QStringLiteral("10001"));
    artikelzeile(f, QStringLiteral("Z-20"), QStringLiteral("3"), QStringLiteral("10"));
    f.waehleReiter(Zavevoz_Zavevozform::Allgemein);
    f.datum(QStringLiteral("DTPicker1"))->setDate(QDate(2024, 12, 31));
    const QString nummer = speichereNeu(f);
    EXPECT_EQ(schale(Dateien::Zavevoz,
                     QStringLiteral(
                         "SELECT substr(a.auftragsdatum, 1, 10) || ';' || substr(z.auftragsdatum, 1, 10) "
                         "FROM artikel a JOIN zavevoz z ON z.auftragsnummer = a.auftragsnummer WHERE "
                         "a.auftragsnummer = '%1';")
                         .arg(nummer)),
              "2024-12-31;2024-12-31");
    const std::vector<Artikelumsatz> umsatz = SummiereArtikelumsaetze(2024);
    ASSERT_GE(umsatz.size(), 2u);
    EXPECT_EQ(umsatz[0].artikelnummer, "Z-20");
    EXPECT_DOUBLE_EQ(ZahlVon(umsatz[0].menge), 3);

    // A copy is a document of today: its positions carry today's date; the source's keep theirs.
    auto& z = zustand();
    z.BelegKopieren = 1;
    z.GewaehlteZavevozsnummer = nummer;
    const QString vorher = QDate::currentDate().toString(Qt::ISODate);
    Zavevoz_Zavevozform& kopie = lade();
    const QString kopiennummer = speichereNeu(kopie);
    ASSERT_NE(kopiennummer, nummer);
    const QString datum = schale(Dateien::Zavevoz, QStringLiteral("SELECT substr(auftragsdatum, 1, 10) FROM "
                                                                  "artikel WHERE auftragsnummer = '%1';")
                                                       .arg(kopiennummer));
    EXPECT_TRUE(datum == vorher || datum == QDate::currentDate().toString(Qt::ISODate))
        << datum.toStdString();
    EXPECT_EQ(
        schale(Dateien::Zavevoz,
               QStringLiteral("SELECT substr(auftragsdatum, 1, 10) FROM artikel WHERE auftragsnummer = '%1';")
                   .arg(nummer)),
        "2024-12-31");
}

TEST_F(Gespeichert, KundenrabattVomPreisDerGruppeUndStaffel) {
    // vk 100, customer tier 3 price 70, dealer price 80, dealer tier 3 price 60; customer discount 5 %.
    ArtikelSatz a = artikel(QStringLiteral("RB-1"), QStringLiteral("Rabattartikel"), 100);
    a.warengruppe = QStringLiteral("HEIZ");
    a.vk3 = 70;
    a.hek = 80;
    a.hek3 = 60;
    testdaten::speichereArtikel({a});
    struct Fall {
        int gruppe;
        const char* menge;
        const char* preis;
    };
    Zavevoz_Zavevozform& f = neu(Rechnung, QStringLiteral("10001"));
    f.waehleReiter(Zavevoz_Zavevozform::Allgemein);
    f.text(QStringLiteral("Text46"))->setText(QStringLiteral("5,00"));
    f.waehleReiter(Zavevoz_Zavevozform::Positionen);
    int uebernommen = 0;
    for (const Fall& fall : {Fall{Kundenpreis, "1", "95,0000"}, Fall{Kundenpreis, "20", "66,5000"},
                             Fall{Haendlerpreis, "1", "76,0000"}, Fall{Haendlerpreis, "20", "57,0000"}}) {
        SCOPED_TRACE(std::to_string(fall.gruppe) + " × " + fall.menge);
        Kombinationsfeld* gruppe = f.combo(QStringLiteral("Combo7"));
        gruppe->setCurrentIndex(fall.gruppe);
        emit gruppe->activated(fall.gruppe);
        gibEin(f.text(QStringLiteral("Text34")), QStringLiteral("RB-1"), Qt::Key_Return);
        gibEin(f.text(QStringLiteral("Text38")), QString::fromLatin1(fall.menge));
        EXPECT_EQ(feld(f, "Text41"), QString::fromLatin1(fall.preis));
        // The shown discount, typed again, gives the same price.
        gibEin(f.text(QStringLiteral("Text42")), feld(f, "Text42"));
        EXPECT_EQ(feld(f, "Text41"), QString::fromLatin1(fall.preis));
        klicke(f, "Command15");
        ++uebernommen;
    }
    const QString nummer = speichereNeu(f);
    EXPECT_EQ(
        schale(Dateien::Zavevoz, QStringLiteral("SELECT group_concat(printf('%.4f', preis), ';') FROM "
                                                "(SELECT preis FROM artikel WHERE auftragsnummer = '%1' "
                                                "ORDER BY dbPosition);")
                                     .arg(nummer)),
        "95.0000;66.5000;76.0000;57.0000");
    EXPECT_EQ(uebernommen, 4);
}

TEST_F(Gespeichert, StaffellisteNenntDieEigenenStaffelnUndDieBerechnetenPreise) {
    ArtikelSatz a = artikel(QStringLiteral("ST-8"), QStringLiteral("Staffelartikel"), 10);
    a.warengruppe = QStringLiteral("HEIZ");
    a.vk1 = 9;
    a.vk2 = 8.5;
    a.vk3 = 0;  // none: the list price
    a.infotext1 = QStringLiteral("000008000016000032");
    testdaten::speichereArtikel({a});
    Zavevoz_Zavevozform& f = neu(Rechnung, QStringLiteral("10001"));
    gibEin(f.text(QStringLiteral("Text34")), QStringLiteral("ST-8"), Qt::Key_Return);
    QMouseEvent doppel(QEvent::MouseButtonDblClick, QPointF(3, 3), QPointF(3, 3), Qt::LeftButton,
                       Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(f.text(QStringLiteral("Text38")), &doppel);
    auto* mengen = f.el<QListWidget>(QStringLiteral("List2"));
    auto* preise = f.el<QListWidget>(QStringLiteral("List1"));
    ASSERT_EQ(mengen->count(), 4);
    ASSERT_EQ(preise->count(), 4);
    const char* ab[] = {"1", "8", "16", "32"};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(mengen->item(i)->text(), QStringLiteral("ab %1 Stk").arg(QString::fromLatin1(ab[i])));
        // The price a position of that quantity is charged.
        gibEin(f.text(QStringLiteral("Text38")), QString::fromLatin1(ab[i]));
        EXPECT_EQ(preise->item(i)->text(), feld(f, "Text41")) << ab[i];
    }
    EXPECT_EQ(preise->item(3)->text(), "10,0000");
}

TEST_F(Gespeichert, GesamtbetragMitBruchteilEinesCentsGeschriebenWaehrendDasProgrammLaeuft) {
    // 10,03 at 20 % and 10,05 at 10 %: 23,10; then another program writes the unrounded 23,091.
    Zavevoz_Zavevozform& f = neu(Rechnung, QStringLiteral("10001"));
    artikelzeile(f, QStringLiteral("R-20"), QStringLiteral("1"));
    artikelzeile(f, QStringLiteral("R-10"), QStringLiteral("1"));
    f.waehleReiter(Zavevoz_Zavevozform::Allgemein);
    f.combo(QStringLiteral("Combo3"))->setzeText(Skonto);
    const QString nummer = speichereNeu(f);
    EXPECT_EQ(belegzeile(nummer, QStringLiteral("printf('%.4f', bruttobetrag)")), "23.1000");
    schale(
        Dateien::Zavevoz,
        QStringLiteral("UPDATE zavevoz SET bruttobetrag = 23.091 WHERE auftragsnummer = '%1';").arg(nummer));

    // Every output and the payment take one amount: 23,10.
    const QString a4 = druck(nummer, false);
    EXPECT_EQ(wiegespeichert::gedruckterGesamtbetrag(a4), 2310) << a4.toStdString();
    EXPECT_TRUE(a4.contains(QStringLiteral("2,0% Skonto (0,46 €) = 22,64 €"))) << a4.toStdString();
    EXPECT_TRUE(EpcZahlcodeText(std::as_const(zustand().GeladeneAuftraege)[100000], "AT611904300234573201",
                                "BKAUATWW", "Firma", QDate(2025, 3, 3))
                    .contains(QStringLiteral("\nEUR23.10\n")));
    EXPECT_EQ(wiegespeichert::gedruckterGesamtbetrag(druck(nummer, true)), 2310);
    EXPECT_EQ(barzahlung(nummer), "23,10");
    EXPECT_EQ(registriert(), "23.10");
    EXPECT_EQ(kassenbuch(nummer), "23.10");
}

TEST_F(Gespeichert, ZufaelligeBelegeBleibenWieGespeichert) {
    // Documents of every kind entered through the editor, in net and gross display and for a tax-exempt
    // customer, with rates of 0, 10, 13 (a rate of its own) and 20 %, articles and secondary services; their
    // totals reckoned here in whole cents from what was typed. Then the display mode changes, a customer is
    // deleted, another becomes tax-exempt with another VAT number, the article prices change; every document
    // opened and saved with nothing typed stays as stored, and prints its stored total.
    using wiegespeichert::teileGerundet;
    auto& z = zustand();
    z.UIDZehntausend = 1;
    std::mt19937 zufall(4177);
    const auto wuerfel = [&](int von, int bis) {
        return std::uniform_int_distribution<int>(von, bis)(zufall);
    };
    const std::pair<const char*, int> artikelsaetze[] = {
        {"Z-20", 20}, {"Z-10", 10}, {"Z-13", 13}, {"Z-0", 0}};
    const std::pair<qint64, int> dienste[] = {{42100, 20}, {23500, 13}};   // price in 1/10000 €, rate
    const int mengen[] = {1000, 2000, 3000, 500, 2125, 333, 12000, 4250};  // in 1/1000
    struct Beleg {
        QString nummer;
        qint16 art = 0;
        qint16 modus = 0;   // display mode it was entered in
        qint64 brutto = 0;  // cents, as stored (negative for a credit note)
        QString zeile, positionen;
    };
    std::vector<Beleg> belege;
    for (int d = 0; d < 28; ++d) {
        Beleg b;
        b.art = qint16(d % 7);
        const int weg = (d / 7) % 3;  // 0 net, 1 gross, 2 tax-exempt
        b.modus = qint16(weg == 1 ? 1 : weg == 2 ? wuerfel(0, 1) : 0);
        const QString kunde = weg == 2 ? QStringLiteral("50005")
                                       : QStringList{"10001", "20002", "30003", "40004"}[wuerfel(0, 3)];
        SCOPED_TRACE(std::to_string(d) + " kind " + std::to_string(b.art) + " way " + std::to_string(weg));
        z.BruttoNetto = b.modus;
        Zavevoz_Zavevozform& f = neu(b.art, kunde);
        std::map<int, std::pair<qint64, qint64>> netto;  // per rate: main and secondary services, cents
        qint64 bruttozeilen = 0;
        const int n = wuerfel(1, 4);
        for (int i = 0; i < n; ++i) {
            qint64 preis, menge;
            int satz;
            bool dienst = i > 0 && wuerfel(0, 4) == 0;
            if (dienst) {
                const auto [p, s] = dienste[wuerfel(0, 1)];
                preis = p;
                satz = s;
                menge = 1000;
                nebenleistung(f, satz == 20 ? 0 : 1);
            } else {
                const auto [nummer, s] = artikelsaetze[wuerfel(0, 3)];
                satz = s;
                preis = wuerfel(1, 9'999'999);
                menge = mengen[wuerfel(0, 7)];
                artikelzeile(
                    f, QString::fromLatin1(nummer),
                    QStringLiteral("%1,%2").arg(menge / 1000).arg(menge % 1000, 3, 10, QLatin1Char('0')),
                    QStringLiteral("%1,%2").arg(preis / 10000).arg(preis % 10000, 4, 10, QLatin1Char('0')));
            }
            // Price × quantity in 1/10^7 €: the line total in cents, net and with its VAT; in gross display
            // the price typed is the gross unit price the row shows.
            const qint64 roh = preis * menge;
            (dienst ? netto[satz].second : netto[satz].first) += teileGerundet(roh, 100'000);
            bruttozeilen += weg == 1 && !dienst ? teileGerundet(roh, 100'000)
                                                : teileGerundet(roh * (100 + satz), 10'000'000);
        }
        qint64 summe = 0;
        for (const auto& [satz, betrag] : netto) {
            summe += betrag.first + betrag.second;
            if (weg != 2)
                summe += teileGerundet(betrag.first * satz, 100) + teileGerundet(betrag.second * satz, 100);
        }
        if (weg == 1) summe = bruttozeilen;
        b.brutto = b.art == Gutschrift ? -summe : summe;
        if (b.art == Lieferschein)
            dlg().erwarteMeldung(dialoge::Antwort::Nein, QStringLiteral("keine Lieferadresse"));
        b.nummer = speichereNeu(f);
        ASSERT_FALSE(b.nummer.isEmpty());
        EXPECT_EQ(belegzeile(b.nummer,
                             QStringLiteral("printf('%.2f;%d;%d', bruttobetrag, steuerbar, bruttoanzeige)")),
                  QString::number(double(b.brutto) / 100, 'f', 2) + (weg == 2 ? ";0;" : ";1;") +
                      QString::number(b.modus));
        b.zeile = belegzeile(b.nummer, QStringLiteral("*"));
        b.positionen =
            schale(Dateien::Zavevoz, QStringLiteral("SELECT * FROM artikel WHERE auftragsnummer = '%1' "
                                                    "ORDER BY dbPosition;")
                                         .arg(b.nummer));
        belege.push_back(b);
    }
    EXPECT_TRUE(dlg().alleVerbraucht()) << dlg().offeneErwartungen().toStdString();

    // What changes meanwhile.
    EXPECT_TRUE(LoescheKunde(QStringLiteral("30003")));
    schale(Dateien::Kunden,
           QStringLiteral("UPDATE kunden SET steuerbareumsaetze = 0, uid = 'DE999999999' WHERE "
                          "kundennummer = '40004';"));
    schale(Dateien::Artikel, QStringLiteral("UPDATE artikel SET vk = vk * 2 + 1, vk1 = 1, hek = 2;"));

    for (const Beleg& b : belege) {
        SCOPED_TRACE(b.nummer.toStdString() + " kind " + std::to_string(b.art));
        z.BruttoNetto = qint16(1 - b.modus);
        Zavevoz_Zavevozform& f = bearbeite(b.nummer);
        EXPECT_EQ(wiegespeichert::cent(feld(f, "Text32")), b.brutto < 0 ? -b.brutto : b.brutto);
        if (b.art == Lieferschein)
            dlg().erwarteMeldung(dialoge::Antwort::Nein, QStringLiteral("keine Lieferadresse"));
        EXPECT_TRUE(speichern(f));
        Zavevoz_Zavevozform::entlade();
        EXPECT_EQ(belegzeile(b.nummer, QStringLiteral("*")), b.zeile);
        EXPECT_EQ(schale(Dateien::Zavevoz,
                         QStringLiteral("SELECT * FROM artikel WHERE auftragsnummer = '%1' ORDER BY "
                                        "dbPosition;")
                             .arg(b.nummer)),
                  b.positionen);
        const bool mitSummen = b.art != Lieferschein && b.art != Bestellung && b.art != Reparatur;
        for (const bool bon : {false, true}) {
            const QString text = druck(b.nummer, bon);
            const auto gedruckt = wiegespeichert::gedruckterGesamtbetrag(text);
            if (mitSummen) {
                EXPECT_EQ(gedruckt, b.brutto < 0 ? -b.brutto : b.brutto) << text.toStdString();
                EXPECT_EQ(std::llround(
                              DeutscheZahl(*FormularVariable(QStringLiteral("Bruttobetrag"))).value() * 100),
                          b.brutto);
            } else {
                EXPECT_FALSE(gedruckt) << text.toStdString();
            }
        }
    }
    EXPECT_TRUE(dlg().alleVerbraucht()) << dlg().offeneErwartungen().toStdString();
}

TEST_F(Gespeichert, RundungsrestFolgtNichtDerReihenfolgeDerSteuersaetze) {
    // 10,03 at 10 % and 10,03 at 20 % with an order discount of 0,01: 23,05. Then the configured rates become
    // 0/13/20: the editor, both prints, the cash receipt and a save with nothing typed still take 23,05.
    auto& z = zustand();
    Zavevoz_Zavevozform& f = neu(Rechnung, QStringLiteral("10001"));
    artikelzeile(f, QStringLiteral("Z-10"), QStringLiteral("1"), QStringLiteral("10,03"));
    artikelzeile(f, QStringLiteral("Z-20"), QStringLiteral("1"), QStringLiteral("10,03"));
    f.waehleReiter(Zavevoz_Zavevozform::Gesamtbetrag);
    gibEin(f.text(QStringLiteral("Text29")), QStringLiteral("0,01"));
    verlasse(f.text(QStringLiteral("Text29")));
    EXPECT_EQ(feld(f, "Text32"), "23,0500");
    const QString nummer = speichereNeu(f);
    EXPECT_EQ(belegzeile(nummer, QStringLiteral("printf('%.4f;%.4f', bruttobetrag, nettobetrag)")),
              "23.0500;20.0500");
    const QString zeile = belegzeile(nummer, QStringLiteral("*"));

    for (const std::array<double, 4>& saetze :
         {std::array<double, 4>{0, 0, 13, 20}, std::array<double, 4>{0, 20, 10, 0}}) {
        z.MwStSaetze = saetze;
        for (const bool bon : {false, true}) {
            const QString text = druck(nummer, bon);
            EXPECT_EQ(wiegespeichert::gedruckterGesamtbetrag(text), 2305) << text.toStdString();
        }
        Zavevoz_Zavevozform& g = bearbeite(nummer);
        EXPECT_EQ(feld(g, "Text32"), "23,0500");
        Zavevoz_Zavevozform::entlade();
        oeffneUndSpeichere(nummer);
        EXPECT_EQ(belegzeile(nummer, QStringLiteral("*")), zeile);
    }
    EXPECT_EQ(barzahlung(nummer), "23,05");
    EXPECT_EQ(registriert(), "23.05");
    EXPECT_EQ(kassenbuch(nummer), "23.05");
}

TEST_F(Gespeichert, SkontozeileDrucktDieBedingungDerAusstellung) {
    // An invoice of 23,10 issued with "2% Skonto 10 Tage, 30 Tage netto".
    auto& z = zustand();
    Zavevoz_Zavevozform& f = neu(Rechnung, QStringLiteral("10001"));
    artikelzeile(f, QStringLiteral("R-20"), QStringLiteral("1"));
    artikelzeile(f, QStringLiteral("R-10"), QStringLiteral("1"));
    f.waehleReiter(Zavevoz_Zavevozform::Allgemein);
    f.combo(QStringLiteral("Combo3"))->setzeText(Skonto);
    const QString nummer = speichereNeu(f);
    const QString spalten = QStringLiteral("printf('%g;%d;%d', skonto, skontotage, nettotage)");
    EXPECT_EQ(belegzeile(nummer, spalten), "2;10;30");
    const QString zwei = QStringLiteral("2,0% Skonto (0,46 €) = 22,64 €");
    const QString drei = QStringLiteral("3,0% Skonto (0,69 €) = 22,41 €");
    const auto druckt = [&](const QString& zeile, const QString& tage) {
        for (const bool bon : {false, true}) {
            const QString text = druck(nummer, bon);
            EXPECT_TRUE(text.contains(zeile)) << zeile.toStdString() << "\n" << text.toStdString();
            EXPECT_TRUE(text.contains(QStringLiteral("innerhalb %1 Tage bis").arg(tage)))
                << text.toStdString();
        }
    };
    druckt(zwei, QStringLiteral("10"));

    // The term of that text becomes 3 % in 14 days: the reprint keeps the term it was issued with, also after
    // a save with nothing typed.
    ZahlungsbedingungSatz& b = z.GeladeneZahlungsbedingungen[1];
    b.skonto = 3;
    b.skontotage = 14;
    b.nettotage = 20;
    druckt(zwei, QStringLiteral("10"));
    oeffneUndSpeichere(nummer);
    EXPECT_EQ(belegzeile(nummer, spalten), "2;10;30");
    druckt(zwei, QStringLiteral("10"));

    // A copy is issued today: today's term.
    z.BelegKopieren = 1;
    z.GewaehlteZavevozsnummer = nummer;
    const QString kopie = speichereNeu(lade());
    EXPECT_EQ(belegzeile(kopie, spalten), "3;14;20");

    // The text changed in the editor: the term it stands for today, none for a text without a cash discount.
    Zavevoz_Zavevozform& g = bearbeite(nummer);
    g.combo(QStringLiteral("Combo3"))->setzeText(QStringLiteral("Sofort ohne Abzug"));
    EXPECT_TRUE(speichern(g));
    Zavevoz_Zavevozform::entlade();
    EXPECT_EQ(belegzeile(nummer, spalten), "0;0;0");
    b.text = QStringLiteral("Sofort ohne Abzug");  // a cash discount for that text later changes nothing
    for (const bool bon : {false, true}) {
        const QString text = druck(nummer, bon);
        EXPECT_FALSE(text.contains(QStringLiteral("Skonto ("))) << text.toStdString();
        EXPECT_TRUE(text.contains(QStringLiteral("Sofort ohne Abzug"))) << text.toStdString();
    }
    b.text = Skonto;
    Zavevoz_Zavevozform& h = bearbeite(nummer);
    h.combo(QStringLiteral("Combo3"))->setzeText(Skonto);
    EXPECT_TRUE(speichern(h));
    Zavevoz_Zavevozform::entlade();
    EXPECT_EQ(belegzeile(nummer, spalten), "3;14;20");
    druckt(drei, QStringLiteral("14"));

    // A row stored before the terms were kept has no other record than today's list.
    b.skonto = 2;
    b.skontotage = 10;
    schale(Dateien::Zavevoz,
           QStringLiteral("UPDATE zavevoz SET skonto = -1 WHERE auftragsnummer = '%1';").arg(nummer));
    druckt(zwei, QStringLiteral("10"));
    // Nor has a row whose percent another program wrote as a word: it is no "none".
    schale(Dateien::Zavevoz,
           QStringLiteral("UPDATE zavevoz SET skonto = 'zwei' WHERE auftragsnummer = '%1';").arg(nummer));
    druckt(zwei, QStringLiteral("10"));
}

TEST_F(Gespeichert, RohbetraegeEinesAnderenProgrammsInStatistikUndUmsatz) {
    // 10,03 at 20 %: 12,04. Another program writes 10,0249 net and 12,0351 gross.
    Zavevoz_Zavevozform& f = neu(Rechnung, QStringLiteral("10001"));
    artikelzeile(f, QStringLiteral("R-20"), QStringLiteral("1"));
    const QString nummer = speichereNeu(f);
    schale(Dateien::Zavevoz,
           QStringLiteral("UPDATE zavevoz SET nettobetrag = 10.0249, bruttobetrag = 12.0351 "
                          "WHERE auftragsnummer = '%1';")
               .arg(nummer));
    EXPECT_EQ(wiegespeichert::gedruckterGesamtbetrag(druck(nummer, false)), 1204);
    LadeAuftraege(Belegfilter().gleich(u"auftragsnummer", nummer), QString());
    EXPECT_EQ(BmdBuchungszeile(std::as_const(zustand().GeladeneAuftraege)[1])[9], "12,04");

    // The statistic of the month and the customer's turnover take 10,03.
    const QDate heute = QDate::currentDate();
    const Statistiksummen s = LeseMonatssummen(Zavevozseingaenge, heute.year(), heute.year());
    EXPECT_EQ(std::llround(s.monate[std::size_t(heute.month())] * 100), 1003);
    EXPECT_EQ(std::llround(s.jahre[1] * 100), 1003);
    Zavevoz_Zavevozform& g = neu(Rechnung, QStringLiteral("10001"));
    artikelzeile(g, QStringLiteral("R-20"), QStringLiteral("1"));
    speichereNeu(g);
    const QString umsatz = QStringLiteral(
        "SELECT printf('%.4f', gesamtumsatz) FROM kunden WHERE kundennummer "
        "= '10001';");
    EXPECT_EQ(schale(Dateien::Kunden, umsatz), "20.0600");
    schale(Dateien::Kunden, QStringLiteral("UPDATE kunden SET gesamtumsatz = 0;"));
    kundenumsatz::BerechneKundenUmsaetze();
    EXPECT_EQ(schale(Dateien::Kunden, umsatz), "20.0600");
}

TEST_F(Gespeichert, ZinsenUndZahlcodeFragenNachDemOffenen) {
    // 1.000,00 net, 1.200,00 gross, 600,00 paid, due 10 days ago, "ZinsBrutto" 0, 8,12 %; a credit note of
    // 120,00 and a paid invoice. The payment code asks for the 600,00 open, the interest is on the open net
    // (500,00: 1,22); the credit note and the paid invoice get no code.
    auto& z = zustand();
    const QDate heute = QDate::currentDate();
    ZavevozSatz offen = beleg(QStringLiteral("ZO-1"), Rechnung);
    offen.nettobetrag = 1000;
    offen.bruttobetrag = 1200;
    offen.abschlag = 600;
    offen.faelligkeitsdatum = DatumZeit::aus(heute.addDays(-10));
    ZavevozSatz gutschrift = beleg(QStringLiteral("ZO-2"), Gutschrift);
    gutschrift.nettobetrag = -100;
    gutschrift.bruttobetrag = -120;
    ZavevozSatz bezahlt = beleg(QStringLiteral("ZO-3"), Rechnung);
    bezahlt.nettobetrag = 100;
    bezahlt.bruttobetrag = 120;
    bezahlt.abschlag = 120;
    bezahlt.aktiv = 1;
    speichere({offen, gutschrift, bezahlt},
              {position(QStringLiteral("ZO-1"), 1, QStringLiteral("Z-20"), 1, 1000, 20),
               position(QStringLiteral("ZO-2"), 1, QStringLiteral("Z-20"), 1, 100, 20),
               position(QStringLiteral("ZO-3"), 1, QStringLiteral("Z-20"), 1, 100, 20)});
    for (const auto& [schluessel, wert] :
         {std::pair{"VerzugsZinsSatz", "8,12"}, std::pair{"ZinsBrutto", "0"},
          std::pair{"BC_IBAN", "AT611904300234573201"}, std::pair{"BC_BIC", "BKAUATWW"},
          std::pair{"BC_Empfaenger", "Firma"}})
        SchreibeEinstellung(AnwendungZavevoz, AbschnittDeduziz, QString::fromLatin1(schluessel),
                            QString::fromLatin1(wert));
    FormularelementSatz& code = z.GeladeneFormularelemente[1];
    code.art = Formularelementart::Variable;
    code.inhalt = QStringLiteral("Zahlcode");
    code.x = 15;
    code.y = 22;
    code.x1 = 18;
    code.schriftart = QStringLiteral("Arial");
    code.schriftgroesse = QStringLiteral("8");
    code.seiten = Seitenregel::LetzteSeite;
    code.aktiv = 1;
    for (const auto& [nummer, betrag] :
         {std::pair{"ZO-1", "EUR600.00"}, std::pair{"ZO-2", ""}, std::pair{"ZO-3", ""}}) {
        SCOPED_TRACE(nummer);
        code.y1 = 0;
        const QString text = druck(QString::fromLatin1(nummer), false);
        const QString epc = *FormularVariable(QStringLiteral("Zahlcode"));
        if (*betrag) {
            EXPECT_TRUE(
                epc.contains(QStringLiteral("\n") + QString::fromLatin1(betrag) + QStringLiteral("\n")))
                << epc.toStdString();
            EXPECT_TRUE(text.contains(QStringLiteral("Zahlen mit Code"))) << text.toStdString();
        } else {
            EXPECT_EQ(epc, QString());
            EXPECT_FALSE(text.contains(QStringLiteral("Zahlen mit Code"))) << text.toStdString();
            EXPECT_FALSE(text.contains(QStringLiteral("DATEN FEHLEN"))) << text.toStdString();
        }
    }
    druck(QStringLiteral("ZO-1"), false);
    EXPECT_EQ(FormularVariable(QStringLiteral("Verzugszinsen")), QStringLiteral("1,22"));
}

TEST_F(Gespeichert, KassenverkaufUnveraendertGespeichertBleibtWieEr) {
    // A register sale for a customer, opened in the editor and saved with nothing typed: the row and its
    // positions stay byte for byte (no tax-exemption text for the taxable sale).
    SchreibeEinstellung(AnwendungZavevoz, AbschnittDeduziz, QStringLiteral("KassenbuchAktiv"),
                        QStringLiteral("0"));
    for (const qint16 anzeige : {qint16(0), qint16(1)}) {
        zustand().BruttoNetto = anzeige;
        zustand().Positionen.leeren();
        kasse::BucheArtikel(
            kasse::Artikel{QStringLiteral("C-1"), QStringLiteral("Artikel C-1"), 1.01, 0.5, 20}, 3);
        kasse::BucheArtikel(
            kasse::Artikel{QStringLiteral("R-10"), QStringLiteral("Artikel R-10"), 10.05, 7, 10}, 1);
        kasse::Verkauf v;
        v.benutzer = QStringLiteral("Kasse");
        v.kundennummer = QStringLiteral("10001");  // the editor saves no document without a customer
        LadeKunden(Kundenfilter(), v.kundennummer);
        const QString nummer = kasse::SpeichereVerkauf(v).nummer;
        const QString zeile = belegzeile(nummer, QStringLiteral("*"));
        const QString positionen =
            schale(Dateien::Zavevoz,
                   QStringLiteral("SELECT * FROM artikel WHERE auftragsnummer = '%1' ORDER BY dbPosition;")
                       .arg(nummer));
        EXPECT_EQ(belegzeile(nummer, QStringLiteral("'[' || druckvorlage || ']'")), "[]");
        zustand().BruttoNetto = qint16(1 - anzeige);
        oeffneUndSpeichere(nummer);
        EXPECT_EQ(belegzeile(nummer, QStringLiteral("*")), zeile);
        EXPECT_EQ(
            schale(Dateien::Zavevoz,
                   QStringLiteral("SELECT * FROM artikel WHERE auftragsnummer = '%1' ORDER BY dbPosition;")
                       .arg(nummer)),
            positionen);
    }
}

namespace wiegespeichert {

using belegreferenz::Eingabe;
using belegreferenz::geteilt;

// A document's net and gross amount in whole cents, reckoned from what was typed (support/belegreferenz.h).
struct Betrag {
    qint64 netto = 0, brutto = 0;
};
Betrag referenzbetrag(const std::vector<Eingabe>& zeilen, qint64 rabatt, bool steuerbar, bool bruttoanzeige) {
    const belegreferenz::Zeilen z = belegreferenz::referenz(zeilen, rabatt, steuerbar, bruttoanzeige);
    return {z.netto, z.brutto};
}

// "1.234,56" of cents.
QString euro(qint64 cent) {
    return FormatZahl(double(cent) / 100, u"#,##0.00");
}

// A stored document of the sweep and what the reference says of it.
struct Gespeicherter {
    QString nummer, schreiber;
    qint16 art = Rechnung;
    QString kunde;
    Betrag betrag;              // positive; a credit note stores it negative
    qint64 bezahlt = 0;         // abschlag, cents as stored
    bool skonto = false;        // issued with the 2 % term
    bool roh = false;           // totals written by another program in fractions of a cent
    QString zeile, positionen;  // as stored
    qint64 vorzeichen() const { return art == Gutschrift ? -1 : 1; }
    bool rechnungOderGutschrift() const { return art == Rechnung || art == Gutschrift; }
    bool mitSummen() const { return art != Lieferschein && art != Bestellung && art != Reparatur; }
    qint64 offen() const { return vorzeichen() * betrag.brutto - bezahlt; }
};

}  // namespace wiegespeichert

TEST_F(Gespeichert, BelegeJedesSchreibersUnterJederEinstellung) {
    // Documents of every writer: the Lexware import (headers alone), the editor (every kind, net, gross and
    // tax-exempt, random positions at 0, 10, 13 (a rate of its own) and 20 %, secondary services, order
    // discounts, among them equal nets at two and three rates whose discount shares leave a cent), the
    // register, conversions and copies, another program writing totals in fractions of a cent, dunning and a
    // partial payment. Their amounts are reckoned here in whole cents from what was typed. Then every setting
    // an output reads changes: the VAT-rate list (other order, 10 % gone, 13 % configured), the payment term
    // of the same text, the interest settings, the display mode and the template. Under each: the editor's
    // total and a save with nothing typed (row and positions byte for byte), the A4 document and the receipt
    // (pdftotext: total, cash-discount line of the term issued with, the payment code drawn only where
    // something is open), the payment code and the interest, the statistics (month sums, open receivables,
    // the overview list), the turnover (editor, recompute, ranking), the BMD line and the finance export;
    // finally each open document paid in cash: the amount offered, registered and in the cash book.
    using namespace wiegespeichert;
    auto& z = zustand();
    z.UIDZehntausend = 1;
    const QDate heute = QDate::currentDate();
    std::vector<Gespeicherter> belege;
    const auto merke = [&](Gespeicherter b) {
        b.zeile = belegzeile(b.nummer, QStringLiteral("*"));
        b.positionen =
            schale(Dateien::Zavevoz,
                   QStringLiteral("SELECT * FROM artikel WHERE auftragsnummer = '%1' ORDER BY dbPosition;")
                       .arg(b.nummer));
        belege.push_back(std::move(b));
    };

    // 1. The Lexware import replaces every document: first.
    {
        const QString datum = heute.toString(QStringLiteral("dd.MM.yyyy"));
        QString text =
            QStringLiteral("\"Belegdatum\";\"Belegnummer\";\"Art und Name\";\"Betrag\";\"Währung\"\r\n");
        const std::tuple<const char*, const char*, qint64> zeilen[] = {
            {"9001", "RG 12345678Huber GmbH", 12345},
            {"9002", "GS 12345678Maier", 4050},
            {"9003", "RG 12345678Gruber", 99}};
        for (const auto& [nummer, artUndName, cent] : zeilen)
            text += QStringLiteral("\"%1\";\"%2\";\"%3\";\"%4\";\"EUR\"\r\n")
                        .arg(datum, QString::fromLatin1(nummer), QString::fromLatin1(artUndName), euro(cent));
        const QString pfad = datei(QStringLiteral("lexware.csv"));
        QFile f(pfad);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(text.toUtf8());
        f.close();
        ASSERT_EQ(ImportiereLexwareAuftraege(pfad).ergebnis, Fremdimport::Ergebnis::Importiert);
        for (const auto& [nummer, artUndName, cent] : zeilen) {
            Gespeicherter b;
            b.nummer = QStringLiteral("ALT-") + QString::fromLatin1(nummer);
            b.schreiber = QStringLiteral("Import");
            b.art = artUndName[0] == 'G' ? Gutschrift : Rechnung;
            b.betrag = {cent, cent};
            merke(b);
        }
    }

    // 2. The editor.
    std::mt19937 zufall(8585);
    const auto wuerfel = [&](int von, int bis) {
        return std::uniform_int_distribution<int>(von, bis)(zufall);
    };
    const std::pair<const char*, int> artikelsaetze[] = {
        {"Z-20", 20}, {"Z-10", 10}, {"Z-13", 13}, {"Z-0", 0}};
    const std::pair<qint64, int> dienste[] = {{42100, 20}, {23500, 13}};
    const int mengen[] = {1000, 2000, 3000, 500, 2125, 333, 4250};
    const auto text = [](qint64 wert, int stellen) {
        const qint64 teiler = stellen == 4 ? 10000 : 1000;
        return QStringLiteral("%1%2,%3")
            .arg(wert < 0 ? QStringLiteral("-") : QString())
            .arg(std::llabs(wert) / teiler)
            .arg(std::llabs(wert) % teiler, stellen, 10, QLatin1Char('0'));
    };
    // A document typed in the editor; the positions given, or random ones. In gross display the prices typed
    // are the gross unit prices the rows show.
    const auto imEditor = [&](qint16 art, const QString& kunde, qint16 anzeige, std::vector<Eingabe> zeilen,
                              qint64 rabatt, bool skonto) {
        for (Eingabe& e : zeilen) e.brutto = anzeige == 1 && kunde != u"50005" && !e.neben;
        z.BruttoNetto = anzeige;
        Zavevoz_Zavevozform& f = neu(art, kunde);
        for (const Eingabe& e : zeilen) {
            if (e.neben) {
                nebenleistung(f, e.satz == 20 ? 0 : 1);
                continue;
            }
            const char* nummer = e.satz == 20   ? "Z-20"
                                 : e.satz == 10 ? "Z-10"
                                 : e.satz == 13 ? "Z-13"
                                                : "Z-0";
            artikelzeile(f, QString::fromLatin1(nummer), text(e.menge, 3), text(e.preis, 4));
        }
        if (rabatt != 0) {
            f.waehleReiter(Zavevoz_Zavevozform::Gesamtbetrag);
            gibEin(f.text(QStringLiteral("Text29")), euro(rabatt));
            verlasse(f.text(QStringLiteral("Text29")));
        }
        f.waehleReiter(Zavevoz_Zavevozform::Allgemein);
        if (skonto) f.combo(QStringLiteral("Combo3"))->setzeText(Skonto);
        f.datum(QStringLiteral("DTPicker3"))->setDate(heute.addDays(-10));
        if (art == Lieferschein)
            dlg().erwarteMeldung(dialoge::Antwort::Nein, QStringLiteral("keine Lieferadresse"));
        Gespeicherter b;
        b.nummer = speichereNeu(f);
        b.schreiber = QStringLiteral("Editor");
        b.art = art;
        b.kunde = kunde;
        b.betrag = referenzbetrag(zeilen, rabatt, kunde != u"50005", anzeige == 1);
        b.skonto = skonto && art != Gutschrift;
        EXPECT_EQ(belegzeile(b.nummer, QStringLiteral("printf('%.2f', bruttobetrag)")),
                  QString::number(double(b.vorzeichen() * b.betrag.brutto) / 100, 'f', 2))
            << b.nummer.toStdString();
        // The hidden tax-exemption text is no text of a taxable document.
        EXPECT_EQ(belegzeile(b.nummer, QStringLiteral("'[' || druckvorlage || ']'")),
                  kunde == u"50005" ? QStringLiteral("[steuerfreie IG-Lieferung / Ausfuhrlieferung]")
                                    : QStringLiteral("[]"));
        merke(b);
        return b.nummer;
    };
    // Equal nets at two and three rates, discounts whose shares leave a cent (in gross display the gross
    // prices of 10,03 at 13 and 20 %).
    imEditor(Rechnung, QStringLiteral("10001"), 0, {{100300, 1000, 10}, {100300, 1000, 20}}, 1, true);
    imEditor(Rechnung, QStringLiteral("20002"), 1, {{113339, 1000, 13}, {120360, 1000, 20}}, 123, true);
    imEditor(Rechnung, QStringLiteral("10001"), 0,
             {{100000, 1000, 0}, {100000, 1000, 10}, {100000, 1000, 20}}, 100, false);
    imEditor(Gutschrift, QStringLiteral("20002"), 0, {{250100, 2000, 20}, {500200, 1000, 10}}, 7, true);
    // 1.200,00 net, 1.440,00 gross: 600,00 are paid below.
    const QString teilbezahlt =
        imEditor(Rechnung, QStringLiteral("10001"), 0, {{6'000'000, 2000, 20}}, 0, true);
    const QString angebot =
        imEditor(Angebot, QStringLiteral("10001"), 1,
                 {{33300, 3000, 10}, {99900, 1000, 20}, {42100, 1000, 20, true}}, 5, true);
    // Random documents of every kind.
    for (int d = 0; d < 14; ++d) {
        const qint16 art = qint16(d % 7);
        const int weg = (d / 7 + d) % 3;  // 0 net, 1 gross, 2 tax-exempt
        const QString kunde =
            weg == 2 ? QStringLiteral("50005") : QStringList{"10001", "20002", "40004"}[wuerfel(0, 2)];
        std::vector<Eingabe> zeilen;
        const int n = wuerfel(1, 4);
        for (int i = 0; i < n; ++i) {
            if (i > 0 && wuerfel(0, 4) == 0) {
                const auto [preis, satz] = dienste[wuerfel(0, 1)];
                zeilen.push_back({preis, 1000, satz, true});
            } else {
                zeilen.push_back(
                    {wuerfel(1, 9'999'999), mengen[wuerfel(0, 6)], artikelsaetze[wuerfel(0, 3)].second});
            }
        }
        const qint64 rabatt = wuerfel(0, 2) == 0 ? wuerfel(1, 999) : 0;
        imEditor(art, kunde, qint16(weg == 1 ? 1 : 0), zeilen, rabatt, art == Rechnung || art == Gutschrift);
    }

    // 3. The register, in net and gross display.
    SchreibeEinstellung(AnwendungZavevoz, AbschnittDeduziz, QStringLiteral("KassenbuchAktiv"),
                        QStringLiteral("0"));
    for (const qint16 anzeige : {qint16(0), qint16(1)}) {
        z.BruttoNetto = anzeige;
        z.Positionen.leeren();
        kasse::BucheArtikel(kasse::Artikel{QStringLiteral("C-1"), QStringLiteral("Artikel C-1"), 1.01, 0, 20},
                            3);
        kasse::BucheArtikel(
            kasse::Artikel{QStringLiteral("R-10"), QStringLiteral("Artikel R-10"), 10.05, 0, 10}, 1);
        kasse::Verkauf v;
        v.benutzer = QStringLiteral("Kasse");
        v.kundennummer = QStringLiteral("40004");
        v.zahlung = anzeige == 0 ? kasse::Zahlung::Bar : kasse::Zahlung::Unbezahlt;
        LadeKunden(Kundenfilter(), v.kundennummer);
        Gespeicherter b;
        b.nummer = kasse::SpeichereVerkauf(v).nummer;
        b.schreiber = QStringLiteral("Kasse");
        b.kunde = v.kundennummer;
        b.betrag = referenzbetrag({{10100, 3000, 20}, {100500, 1000, 10}}, 0, true, anzeige == 1);
        merke(b);
    }
    SchreibeEinstellung(AnwendungZavevoz, AbschnittDeduziz, QStringLiteral("KassenbuchAktiv"),
                        QStringLiteral("1"));

    // 4. A conversion of the offer into an invoice, and a copy of the first invoice: the same positions,
    // discount and display mode; issued today.
    const auto uebernimm = [&](const QString& quelle, qint16 ziel) {
        const Gespeicherter vorlage = *std::find_if(
            belege.begin(), belege.end(), [&](const Gespeicherter& b) { return b.nummer == quelle; });
        z.BelegKopieren = 1;
        z.GewaehlteZavevozsnummer = quelle;
        z.WeiterfuehrenVon = ziel == vorlage.art ? QString() : quelle;
        z.WeiterfuehrenZuBelegart = ziel;
        Gespeicherter b = vorlage;
        b.nummer = speichereNeu(lade());
        b.schreiber = ziel == vorlage.art ? QStringLiteral("Kopie") : QStringLiteral("Weiterführung");
        b.art = ziel;
        b.skonto = ziel == Rechnung;
        merke(b);
        return b.nummer;
    };
    uebernimm(angebot, Rechnung);
    const QString kopie = uebernimm(belege[3].nummer, Rechnung);

    // 5. Another program writes the copy's totals in fractions of a cent, more than half a cent off its
    // amounts: every reader takes its positions' amounts.
    {
        auto& b = belege.back();
        ASSERT_EQ(b.nummer, kopie);
        schale(Dateien::Zavevoz,
               QStringLiteral("UPDATE zavevoz SET nettobetrag = nettobetrag - 0.0051, "
                              "bruttobetrag = bruttobetrag + 0.0051 WHERE auftragsnummer = '%1';")
                   .arg(kopie));
        b.roh = true;
        b.schreiber = QStringLiteral("Fremd");
        b.zeile = belegzeile(kopie, QStringLiteral("*"));
    }
    // Another program's total in whole cents, a cent below what the positions reckon (its VAT rounded
    // otherwise: 10,03 at 20 % and 10,05 at 10 % as 23,09): the amount the document was issued with, for
    // every output, payment, list and sum.
    {
        const QString nummer =
            imEditor(Rechnung, QStringLiteral("10001"), 0, {{100300, 1000, 20}, {100500, 1000, 10}}, 0, true);
        auto& b = belege.back();
        ASSERT_EQ(b.betrag.brutto, 2310);
        schale(Dateien::Zavevoz,
               QStringLiteral("UPDATE zavevoz SET bruttobetrag = 23.09 WHERE auftragsnummer = '%1';")
                   .arg(nummer));
        b.betrag.brutto = 2309;
        b.schreiber = QStringLiteral("Fremd Cent");
        b.zeile = belegzeile(nummer, QStringLiteral("*"));
    }
    // Another program's gross-display invoice (3 × 1,01 at 20 %, typed as 1,212 gross each: 3,63) without a
    // display mode, taxable as -1, its totals as German text.
    {
        const QString nummer = imEditor(Rechnung, QStringLiteral("10001"), 1,
                                        {{12120, 1000, 20}, {12120, 1000, 20}, {12120, 1000, 20}}, 0, true);
        auto& b = belege.back();
        ASSERT_EQ(b.betrag.brutto, 363);
        schale(Dateien::Zavevoz,
               QStringLiteral("UPDATE zavevoz SET bruttoanzeige = NULL, steuerbar = -1, nettobetrag = "
                              "replace(printf('%.2f', nettobetrag), '.', ','), bruttobetrag = "
                              "replace(printf('%.2f', bruttobetrag), '.', ',') WHERE auftragsnummer = '%1';")
                   .arg(nummer));
        EXPECT_EQ(belegzeile(nummer, QStringLiteral("typeof(bruttobetrag) || typeof(bruttoanzeige)")),
                  "textnull");
        b.schreiber = QStringLiteral("Fremd Text");
        b.zeile = belegzeile(nummer, QStringLiteral("*"));
    }

    // 6. Dunning and a partial payment.
    for (Gespeicherter& b : belege) {
        if (b.schreiber != u"Editor" || b.art != Rechnung) continue;
        if (b.nummer == teilbezahlt) {
            barbeleg::Barbelegangaben a;
            a.auftragsnummer = b.nummer;
            a.zahlart = QStringLiteral("Barzahlung");
            a.betrag = 600;
            a.benutzer = QStringLiteral("Flandrik");
            barbeleg::SpeichereBarbeleg(a);
            b.bezahlt = 60000;
        } else {
            VermerkeMahnung(b.nummer, 1);
        }
        b.zeile = belegzeile(b.nummer, QStringLiteral("*"));
    }
    EXPECT_TRUE(dlg().alleVerbraucht()) << dlg().offeneErwartungen().toStdString();

    // The template: the payment code and the interest on the last page.
    const auto vorlage = [&](bool jedeSeite) {
        z.GeladeneFormularelemente.fill(FormularelementSatz{});
        FormularelementSatz& e = z.GeladeneFormularelemente[1];
        e.art = Formularelementart::Variable;
        e.inhalt = QStringLiteral("Zahlcode");
        e.x = jedeSeite ? 2 : 15;
        e.y = 22;
        e.x1 = e.x + 3;
        e.schriftart = QStringLiteral("Arial");
        e.schriftgroesse = QStringLiteral("8");
        e.seiten = jedeSeite ? Seitenregel::JedeSeite : Seitenregel::LetzteSeite;
        e.aktiv = 1;
        FormularelementSatz& zins = z.GeladeneFormularelemente[2];
        zins = e;
        zins.inhalt = QStringLiteral("Verzugszinsen");
        zins.y = 27;
        zins.x1 = 0;
    };
    for (const auto& [schluessel, wert] :
         {std::pair{"BC_IBAN", "AT611904300234573201"}, std::pair{"BC_BIC", "BKAUATWW"},
          std::pair{"BC_Empfaenger", "Firma"}, std::pair{"VerzugsZinsSatz", ""},
          std::pair{"ZinsBrutto", "0"}})
        SchreibeEinstellung(AnwendungZavevoz, AbschnittDeduziz, QString::fromLatin1(schluessel),
                            QString::fromLatin1(wert));

    // The readers of the stored amounts: the overview list, the BMD line, the statistics of the month (every
    // invoice and credit note, the open ones), the turnover (as the editor's saves left it, recomputed, and
    // the ranking of the year) and the finance export. `editorUmsatz`: the editor's saves set the turnover.
    const auto pruefeLeser = [&](int durchgang, bool editorUmsatz) {
        SCOPED_TRACE("Leser " + std::to_string(durchgang) + (editorUmsatz ? " nach dem Editor" : ""));
        std::map<QString, qint64> umsatz;
        qint64 monat = 0, offeneForderungen = 0;
        for (const Gespeicherter& b : belege) {
            SCOPED_TRACE(b.nummer.toStdString() + " " + b.schreiber.toStdString());
            const qint64 netto = b.vorzeichen() * b.betrag.netto, brutto = b.vorzeichen() * b.betrag.brutto;
            if (b.rechnungOderGutschrift()) {
                monat += netto;
                if (belegzeile(b.nummer, QStringLiteral("aktiv")) == u"0") offeneForderungen += netto;
                if (!b.kunde.isEmpty()) umsatz[b.kunde] += netto;
            }
            // The overview list and the BMD line of the document, read as stored.
            LadeAuftraege(Belegfilter().gleich(u"auftragsnummer", b.nummer), QString());
            ASSERT_EQ(z.AnzahlAuftraege, 1);
            EXPECT_EQ(cent(Statistikliste(1, false, heute).zelle(0, statistikliste::Betrag).text), brutto);
            EXPECT_EQ(cent(Statistikliste(1, false, heute).zelle(0, statistikliste::Netto).text), netto);
            const QStringList bmd = BmdBuchungszeile(std::as_const(z.GeladeneAuftraege)[1]);
            EXPECT_EQ(cent(bmd[9]), brutto);
            EXPECT_EQ(cent(bmd[10]), netto - brutto);
        }

        // The statistics of the month: every invoice and credit note, the open ones.
        const Statistiksummen eingaenge = LeseMonatssummen(Zavevozseingaenge, heute.year(), heute.year());
        EXPECT_EQ(std::llround(eingaenge.monate[std::size_t(heute.month())] * 100), monat);
        const Statistiksummen forderungen =
            LeseMonatssummen(OffeneForderungen, heute.year() - 1, heute.year());
        EXPECT_EQ(std::llround(forderungen.monate[std::size_t(heute.month())] * 100), offeneForderungen);

        // The turnover: as the editor's saves left it, as a save reckons it, recomputed, and the ranking of
        // the year.
        const auto gesamtumsatz = [&](const QString& kunde) {
            return cent(
                schale(Dateien::Kunden, QStringLiteral("SELECT printf('%.2f', gesamtumsatz) FROM kunden "
                                                       "WHERE kundennummer = '%1';")
                                            .arg(kunde))
                    .replace(u'.', u','));
        };
        if (editorUmsatz) {
            for (const auto& [kunde, summe] : umsatz)
                EXPECT_EQ(gesamtumsatz(kunde), summe) << kunde.toStdString();
        }
        {
            datenbank::Verbindung v = OeffneDatenbank(Dateien::Zavevoz);
            for (const auto& [kunde, summe] : umsatz)
                EXPECT_EQ(std::llround(Kundenumsatz(v, kunde).value() * 100), summe) << kunde.toStdString();
        }
        kundenumsatz::BerechneKundenUmsaetze();
        for (const auto& [kunde, summe] : umsatz)
            EXPECT_EQ(gesamtumsatz(kunde), summe) << kunde.toStdString();
        ASSERT_FALSE(LadeKundenumsatzbelege(heute.year()));
        FalteKundenumsaetze();
        std::map<QString, qint64> rangliste;
        for (int i = 1; i <= z.AnzahlAuftraege; ++i) {
            const ZavevozSatz& b = std::as_const(z.GeladeneAuftraege)[i];
            if (!b.kundennummer.isEmpty())
                rangliste[b.kundennummer] = std::llround(ZahlVon(b.nettobetrag) * 100);
        }
        EXPECT_EQ(rangliste, umsatz);

        // The finance export of the documents: each table as stored, every value at its stored precision (a
        // dump for the tax adviser, no document amount): the reference for what our writers stored, the
        // fractions of a cent as another program wrote them.
        const QString ziel = datei(QStringLiteral("finanz%1").arg(durchgang));
        ASSERT_EQ(ExportXLS(Finanzexporttabellen()[1], ziel), QString());
        QFile csv(ziel + QStringLiteral(".csv"));
        ASSERT_TRUE(csv.open(QIODevice::ReadOnly));
        const QStringList zeilen =
            QString::fromLatin1(csv.readAll()).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
        ASSERT_FALSE(zeilen.isEmpty());
        const QStringList kopf = zeilen[0].split(u';');
        const qsizetype nNummer = kopf.indexOf(QStringLiteral("AUFTRAGSNUMMER")),
                        nNetto = kopf.indexOf(QStringLiteral("NETTOBETRAG")),
                        nBrutto = kopf.indexOf(QStringLiteral("BRUTTOBETRAG"));
        ASSERT_GE(std::min({nNummer, nNetto, nBrutto}), 0);
        int gefunden = 0;
        for (const QString& zeile : zeilen.mid(1)) {
            const QStringList w = zeile.split(u';');
            for (const Gespeicherter& b : belege)
                if (b.nummer == w.value(nNummer)) {
                    ++gefunden;
                    const auto zehntausendstel = [](const QString& t) {
                        return std::llround(DeutscheZahl(t).value_or(-1e9) * 10000);
                    };
                    const QStringList gespeichert =
                        belegzeile(b.nummer, QStringLiteral("printf('%.4f;%.4f', nettobetrag, bruttobetrag)"))
                            .replace(u'.', u',')
                            .split(u';');
                    EXPECT_EQ(zehntausendstel(w.value(nNetto)),
                              b.roh ? zehntausendstel(gespeichert[0]) : b.vorzeichen() * b.betrag.netto * 100)
                        << b.nummer.toStdString();
                    EXPECT_EQ(zehntausendstel(w.value(nBrutto)), b.roh
                                                                     ? zehntausendstel(gespeichert[1])
                                                                     : b.vorzeichen() * b.betrag.brutto * 100)
                        << b.nummer.toStdString();
                }
        }
        EXPECT_EQ(gefunden, int(belege.size()));
    };

    // Each document in the editor (its total; a save with nothing typed writes nothing: a header without
    // customer is not saved at all, totals in fractions of a cent stay as they are), printed in
    // A4 and as a receipt (total, cash-discount line, payment code drawn where something is open), with the
    // payment code's amount and the interest of the rate and basis set.
    const auto pruefeBelege = [&](int durchgang, qint64 zinssatz, bool zinsBrutto) {
        SCOPED_TRACE("Belege " + std::to_string(durchgang));
        for (Gespeicherter& b : belege) {
            SCOPED_TRACE(b.nummer.toStdString() + " " + b.schreiber.toStdString() + " kind " +
                         std::to_string(b.art));
            const qint64 netto = b.vorzeichen() * b.betrag.netto, brutto = b.vorzeichen() * b.betrag.brutto;
            Zavevoz_Zavevozform& f = bearbeite(b.nummer);
            EXPECT_EQ(cent(feld(f, "Text32").chopped(2)), b.betrag.brutto);
            if (b.kunde.isEmpty() && b.schreiber == u"Import")
                dlg().erwarteMeldung(dialoge::Antwort::OK, QStringLiteral("Aufträge ohne Kundennummer"));
            if (b.art == Lieferschein)
                dlg().erwarteMeldung(dialoge::Antwort::Nein, QStringLiteral("keine Lieferadresse"));
            EXPECT_EQ(speichern(f), b.schreiber != u"Import");
            Zavevoz_Zavevozform::entlade();
            // Totals in fractions of a cent too stay as another program wrote them: every reader takes the
            // amounts of their positions.
            EXPECT_EQ(belegzeile(b.nummer, QStringLiteral("*")), b.zeile);
            EXPECT_EQ(
                schale(Dateien::Zavevoz, QStringLiteral("SELECT * FROM artikel WHERE auftragsnummer = '%1' "
                                                        "ORDER BY dbPosition;")
                                             .arg(b.nummer)),
                b.positionen);

            // The A4 document and the receipt.
            const qint64 sk = geteilt(brutto * 2, 100);
            for (const bool bon : {false, true}) {
                const QDate vorher = QDate::currentDate();
                const QString druckText = druck(b.nummer, bon);
                const auto gedruckt = gedruckterGesamtbetrag(druckText);
                if (b.mitSummen()) {
                    EXPECT_EQ(gedruckt, b.betrag.brutto) << druckText.toStdString();
                } else {
                    EXPECT_FALSE(gedruckt) << druckText.toStdString();
                }
                if (b.skonto) {
                    const QString zeile =
                        QStringLiteral("2,0% Skonto (%1 €) = %2 €").arg(euro(sk), euro(brutto - sk));
                    EXPECT_TRUE(druckText.contains(zeile)) << zeile.toStdString() << "\n"
                                                           << druckText.toStdString();
                }
                EXPECT_FALSE(druckText.contains(QStringLiteral("3,0% Skonto"))) << druckText.toStdString();
                EXPECT_EQ(druckText.contains(QStringLiteral("Zahlen mit Code")), b.offen() > 0)
                    << druckText.toStdString();
                // The payment code asks for what is open; the interest is on what is open.
                const QString epc = *FormularVariable(QStringLiteral("Zahlcode"));
                if (b.offen() > 0)
                    EXPECT_TRUE(epc.contains(QStringLiteral("\nEUR%1.%2\n")
                                                 .arg(b.offen() / 100)
                                                 .arg(b.offen() % 100, 2, 10, QLatin1Char('0'))))
                        << epc.toStdString();
                else
                    EXPECT_EQ(epc, QString());
                const QString faellig =
                    belegzeile(b.nummer, QStringLiteral("substr(faelligkeitsdatum, 1, 10)"));
                const QDate tag = QDate::fromString(faellig, Qt::ISODate);
                const QString zinsen = *FormularVariable(QStringLiteral("Verzugszinsen"));
                if (tag.isValid() && tag.year() > 1900 && vorher == QDate::currentDate()) {
                    const qint64 offenNetto = brutto == 0 ? b.offen() : geteilt(netto * b.offen(), brutto);
                    const qint64 zaehler =
                        (zinsBrutto ? b.offen() : offenNetto) * zinssatz * (tag.daysTo(vorher) + 1);
                    const qint64 rest = std::llabs(zaehler) % 3'650'000;
                    const qint64 erwartet = geteilt(zaehler, 3'650'000);
                    if (2 * rest == 3'650'000)  // exactly half a cent: either way of the double's last digit
                        EXPECT_LE(std::llabs(cent(zinsen) - erwartet), 1) << zinsen.toStdString();
                    else
                        EXPECT_EQ(cent(zinsen), erwartet) << zinsen.toStdString();
                }
            }
        }
        EXPECT_TRUE(dlg().alleVerbraucht()) << dlg().offeneErwartungen().toStdString();
    };

    // As issued.
    z.BruttoNetto = 0;
    vorlage(false);
    pruefeLeser(0, false);
    pruefeBelege(0, 812, false);
    pruefeLeser(0, true);

    // Every setting an output reads changes.
    z.MwStSaetze = {0, 20, 13, 0};
    ZahlungsbedingungSatz& term = z.GeladeneZahlungsbedingungen[1];
    term.skonto = 3;
    term.skontotage = 14;
    term.nettotage = 20;
    SchreibeEinstellung(AnwendungZavevoz, AbschnittDeduziz, QStringLiteral("VerzugsZinsSatz"),
                        QStringLiteral("4,5"));
    SchreibeEinstellung(AnwendungZavevoz, AbschnittDeduziz, QStringLiteral("ZinsBrutto"),
                        QStringLiteral("1"));
    z.BruttoNetto = 1;
    vorlage(true);
    pruefeLeser(1, true);
    pruefeBelege(1, 450, true);
    pruefeLeser(1, true);

    // Each document with something open paid in cash: offered, registered and booked as open.
    for (const Gespeicherter& b : belege) {
        if (b.offen() == 0 || belegzeile(b.nummer, QStringLiteral("aktiv")) != u"0") continue;
        SCOPED_TRACE(b.nummer.toStdString());
        const QString offen = FormatZahl(double(b.offen()) / 100, u"0.00");
        EXPECT_EQ(barzahlung(b.nummer), offen);
        EXPECT_EQ(registriert(), QString(offen).replace(u',', u'.'));
        EXPECT_EQ(schale(Dateien::Kassenbuch,
                         QStringLiteral("SELECT printf('%.2f', Zugang + Abgang) FROM Kassenbuch WHERE "
                                        "Zavevozsnummer = '%1' ORDER BY Belegnummer DESC LIMIT 1;")
                             .arg(b.nummer)),
                  QString(offen).replace(u',', u'.'));
    }
}

namespace wiegespeichert {

// Every place of the sources that reads or writes the stored amounts (the columns nettobetrag and
// bruttobetrag), selects from the documents table or reads whole document rows, with what it does: every
// reader takes the one amount (LadeAuftraege, LiesZavevoz, Belegbetragsleser; a total in fractions of a cent
// is read with its positions' amounts), or works on a record one of them read. A line of the sources that no
// entry names fails the test, as does an entry that names no line: a new reader is named here once it is
// known to take the one amount.
struct Betragsstelle {
    const char* datei;   // below src/
    const char* muster;  // the lines (a regular expression over the line without its comment)
    const char* wie;
};
const Betragsstelle Betragsstellen[] = {
    // The one amount and the records.
    {"core/datensaetze.h", R"~(^(double|GespeicherteZahl) (netto|brutto)betrag = 0;$)~",
     "fields of ZavevozSatz (a stored number: the number or the word stored) and TagesberichtSatz"},
    {"core/datensaetze.cpp", R"~(^FELD\((netto|brutto)betrag\),$)~", "the columns of ZavevozSatz"},
    {"datastore/schema.cpp", R"~(D\("bruttobetrag"\),\s+D\("nettobetrag"\),)~",
     "the columns of the documents table"},
    {"core/belegbetraege.cpp",
     R"~(nettobetrag = d\.nettobetrag\.zahl\(\), bruttobetrag = d\.bruttobetrag\.zahl\(\)|^(if \()?!?\(?(nettobetrag|!nettobetrag) (&&|\|\|) !?bruttobetrag|HatBruchteilDesCents\(\*(netto|brutto)betrag\)|passeAnGespeicherteBetraege\(b, d, \*nettobetrag|nettobetrag \? (d\.bruttobetrag|QStringLiteral)|cent\((vorzeichen \* )?\*?(netto|brutto)betrag\)|double (netto|brutto)betrag|zahlungsbetrag\(d, d\.(netto|brutto)betrag)~",
     "a record as read: the display mode, a header's stored amounts (a word: no amount), the open amount "
     "and its net (a word refuses)"},
    {"core/belegbetraege.cpp",
     R"~(^d\.(netto|brutto)betrag = vorzeichen \* b\.|d\.(netto|brutto)betrag\.zahl\(\)\) d\.\2betrag = RundeKaufmaennisch)~",
     "the one amount written into a record (UebernimmBelegbetraege, SetzeBetraegeDesArbeitsbelegs; a "
     "stored word stays)"},
    {"core/platzhalterbeleg.cpp", R"~(^b\.(netto|brutto)betrag = [0-9.]+;$)~",
     "the template designer's sample document"},
    // The readers of rows: LadeAuftraege, LiesZavevoz, Kundenumsatz, Belegbetragsleser.
    {"datastore/belege.h",
     R"~(^"auftragsnummer, art, rabatt, steuerbar, nettobetrag, bruttobetrag, erloes, bruttoanzeige"\);$)~",
     "Belegbetragsspalten: what the one amount reader of a hand-written statement needs"},
    {"datastore/belege.cpp", R"~(netto = b\.nettobetrag\.zahl\(\), brutto = b\.bruttobetrag\.zahl\(\))~",
     "a total in fractions of a cent, or a word, is read with its positions' amounts"},
    {"datastore/belege.cpp", R"~(b\.(netto|brutto)betrag\.zahl\(\)\) b\.\1betrag = RundeKaufmaennisch)~",
     "a header alone (or positions that hold a word) to the cent, a word stays"},
    {"datastore/belege.cpp", R"~(\{&ZavevozSatz::nettobetrag, &ZavevozSatz::bruttobetrag\})~",
     "SchreibeZavevoz writes what differs from the row as read, to the cent"},
    {"datastore/bestellungen.cpp", R"~(SELECT DISTINCT auftragsnummer FROM zavevoz WHERE)~",
     "the document numbers that claim a scan page, no amount"},
    {"datastore/belege.h", R"~(std::unique_ptr<satzzugriff::Satzleser<ZavevozSatz>> leser_;)~",
     "Belegbetragsleser reads the row as every reader does"},
    {"datastore/belege.cpp", R"~(SELECT \* FROM (\(SELECT \* FROM )?zavevoz)~", "LadeAuftraege, LiesZavevoz"},
    {"datastore/belege.cpp", R"~(Satzleser<ZavevozSatz>)~",
     "LadeAuftraege, LiesZavevoz (then the one amount)"},
    {"datastore/belege.cpp", R"~(Satzschreiber<ZavevozSatz>)~", "SchreibeZavevoz"},
    {"datastore/belege.cpp", R"~("SELECT COUNT\(\*\) FROM zavevoz"\))~", "ZaehleAuftraege, no amount"},
    {"datastore/wareneingang.cpp", R"~("SELECT 1 FROM zavevoz WHERE zahl\(aktiv\) = 0 AND rowid = "\))~",
     "the goods receipt's check that an order is open, no amount"},
    {"datastore/belege.cpp",
     R"~(QStringLiteral\("SELECT "\) \+ Belegbetragsspalten \+ QStringLiteral\(" FROM zavevoz)~",
     "Kundenumsatz through Belegbetragsleser"},
    {"datastore/belege.cpp", R"~(^return \{std::move\(b\.nettobetrag\), std::move\(b\.bruttobetrag\))~",
     "Belegbetragsleser"},
    {"datastore/kunden.cpp", R"~(KeineZahlHinweis\(QStringLiteral\("nettobetrag"\), b\.netto\.wort\(\))~",
     "the turnover recompute names a net stored as a word, through Belegbetragsleser"},
    // Hand-written statements.
    {"overview/monatsstatistik.cpp", R"~("SELECT auftragsdatum, %1 FROM zavevoz")~",
     "month sums of the statistics through Belegbetragsleser"},
    {"overview/umsatzrangliste.cpp", R"~("SELECT %1, %2 FROM zavevoz")~",
     "the customer ranking's documents through Belegbetragsleser"},
    {"overview/monatsstatistik.cpp",
     R"~(a\.spalteMuss\(erloes \? u"erloes" : u"nettobetrag"\)|QStringLiteral\("erloes"\) : QStringLiteral\("nettobetrag"\))~",
     "month sums: a row without an amount adds nothing, a word is named"},
    {"overview/monatsstatistik.cpp", R"~(\.sortiere\(u"nettobetrag", true\))~",
     "the sort of the statistic lists, loaded by LadeAuftraege"},
    {"masterdata/verkaufshistorie.cpp", R"~(IN \(SELECT auftragsnummer FROM zavevoz WHERE )~",
     "the numbers of a customer's documents, no amount"},
    {"masterdata/verkaufshistorie.cpp", R"~(b\.(netto|brutto)betrag)~",
     "the sales history, loaded by LadeAuftraege"},
    {"datastore/belegvermerke.cpp",
     R"~("SELECT art, aktiv, mahnstatus, bruttobetrag, abschlag FROM zavevoz WHERE ")~",
     "dunning and archive read the total; a fraction of a cent through LiesZavevoz"},
    {"datastore/belegvermerke.cpp",
     R"~(HatBruchteilDesCents\(s\.bruttobetrag\)|s\.bruttobetrag = ZahlFuer\(d->bruttobetrag)~",
     "a fraction of a cent through LiesZavevoz; a word refuses"},
    {"datastore/belegvermerke.cpp",
     R"~(IstBezahlterBeleg\((qint16 aktiv, double bruttobetrag|jetzt->aktiv, jetzt->bruttobetrag)|RundeKaufmaennisch\((bruttobetrag|jetzt->bruttobetrag), 2\)|^double bruttobetrag = 0;$)~",
     "the paid state of the total so read"},
    {"datastore/belegvermerke.h", R"~(IstBezahlterBeleg\(qint16 aktiv, double bruttobetrag)~",
     "the paid state"},
    {"register/barbeleg.cpp", R"~("SELECT art, aktiv, bruttobetrag, abschlag FROM "\))~",
     "the cash receipt reads the total; a fraction of a cent through LiesZavevoz"},
    {"register/barbeleg.cpp",
     R"~(HatBruchteilDesCents\(b\.bruttobetrag\)|b\.bruttobetrag = ZahlFuer\(d->bruttobetrag|cent\((jetzt->|jetzt\.|geladen\.)?bruttobetrag\)|IstVollstaendigBezahlt\(double bruttobetrag|Belegstand\{b\.art, b\.aktiv, ZahlFuer\(b\.bruttobetrag)~",
     "the open amount of the total so read"},
    {"register/barbeleg.h", R"~(double bruttobetrag)~", "the document as the cash receipt loaded it"},
    {"register/frm_barbeleg.cpp", R"~((beleg\.|jetzt->|stand\.)bruttobetrag)~",
     "the cash-receipt dialog: the state so read"},
    {"register/tagesbericht.cpp",
     R"~((b|z|beleg|summe)\.(netto|brutto)betrag|std::pair\(u"(netto|brutto)betrag")~",
     "the daily report: documents loaded by LadeAuftraege and LiesZavevoz"},
    {"register/tagesbericht.h", R"~(^double (netto|brutto)betrag = 0;$)~", "the daily report's sums"},
    {"register/zavevoz_tagesbericht.cpp", R"~(betrag\((s|z)\.(netto|brutto)betrag\))~",
     "the daily report's sums"},
    {"register/kassenspeicherung.cpp",
     R"~(b\.(netto|brutto)betrag = summen\.\1;|b\.erloes = b\.nettobetrag)~",
     "the register writes the one amount of its sale"},
    {"exchange/kundenaustausch.cpp",
     R"~(b\.nettobetrag = art == "GS" \? -cent : cent;|b\.bruttobetrag = b\.nettobetrag;|DELETE FROM zavevoz|Satzschreiber<ZavevozSatz>)~",
     "the Lexware import writes the amount to the cent"},
    // Records read by those readers.
    {"mainwindow/belegliste.cpp", R"~(z\.(netto|brutto)betrag)~", "the main list, loaded by LadeAuftraege"},
    {"mainwindow/belegliste.cpp", R"~(\{u"(Betrag|Netto)", u"(Brutto|Netto)betrag"\})~",
     "sort captions of the main list, loaded by LadeAuftraege"},
    {"mainwindow/zavevoz_hauptform.cpp", R"~(QStringLiteral\("(Brutto|Netto)betrag"\))~",
     "the sort box of the main list, loaded by LadeAuftraege"},
    {"mainwindow/detailbereich.cpp", R"~(b\.(netto|brutto)betrag|\{"bruttobetrag", "nettobetrag")~",
     "the customer's documents, LadeAuftraege"},
    {"mainwindow/zavevoz_hauptform_aktionen.cpp", R"~(geladen\.bruttobetrag)~",
     "archiving a paid invoice: the document as LiesZavevoz read it"},
    {"overview/statistikliste.cpp", R"~((b|z)\.(netto|brutto)betrag)~", "the statistic lists, LadeAuftraege"},
    {"overview/umsatzrangliste.cpp",
     R"~((b|t|ziel)\.nettobetrag|GespeicherteZahl nettobetrag, erloes;|std::pair\(&ZavevozSatz::nettobetrag, "nettobetrag"\))~",
     "the customer ranking, its documents read through Belegbetragsleser"},
    {"overview/bmdexport.cpp",
     R"~(b\.(netto|brutto)betrag|QStringLiteral\("bruttobetrag"\) : QStringLiteral\("nettobetrag"\))~",
     "the BMD export, LadeAuftraege; a word is written as it stands and named"},
    {"overview/firmenuebersicht_mahnwesen.cpp", R"~(beleg\.bruttobetrag)~", "dunning, LadeAuftraege"},
    {"ordereditor/statusmarken.cpp", R"~(b->bruttobetrag)~", "the editor's status marks, LiesZavevoz"},
    {"ordereditor/belegabgleich.cpp",
     R"~(\{"(netto|brutto)betrag", "Beträge"\}|QStringLiteral\("bruttobetrag"\) << QStringLiteral\("nettobetrag"\)|aufDenCent\((a\.kopf|jetzt)\.(netto|brutto)betrag\))~",
     "the editor's save merges its amounts with the row as stored now"},
    {"ordereditor/zavevoz_zavevozform_speichern.cpp",
     R"~(^b\.(netto|brutto)betrag( =$| = vorzeichen \* zahl\(text\(QStringLiteral\("Text3[023]"\)\)))~",
     "the editor's amounts, from its totals (the one function); amounts not known stay as stored"},
    {"ordereditor/zavevoz_zavevozform_positionen.cpp",
     R"~(eroeffnung_\.gespeichert->(netto|brutto)betrag\.zahl\(\))~",
     "the editor shows the stored totals while they are numbers and a word keeps its amounts from being "
     "reckoned"},
    {"ordereditor/zavevoz_zavevozform_speichern.cpp", R"~(arbeitsbeleg\(\)\.bruttobetrag)~",
     "the editor's cash payment in the save's commit, the saved document"},
    {"ordereditor/krematorium.cpp", R"~(bruttobetrag|FROM zavevoz)~",
     "the crematorium file's jobs (another program's table), no document amount"},
    {"ordereditor/krematorium.h", R"~(double bruttobetrag = 0;)~", "a crematorium job"},
    {"output/ausgabehilfen.cpp", R"~(ZahlFuer\(d\.bruttobetrag, QStringLiteral\("bruttobetrag"\))~",
     "the cash discount, of the working document after SetzeBetraegeDesArbeitsbelegs; a word refuses"},
    {"output/emailtexte.cpp", R"~(d\.bruttobetrag)~", "the mail text's total, of the working document"},
    {"output/formularelemente.cpp",
     R"~(d\.(netto|brutto)betrag|FisCode\(double bruttobetrag|FormatZahl\(bruttobetrag)~",
     "the template variables of the working document"},
    {"output/formularelemente.h", R"~(FisCode\(double bruttobetrag)~", "the FIS code"},
};

}  // namespace wiegespeichert

TEST(Betragsleser, JedeStelleDerGespeichertenBetraegeIstBenannt) {
    using wiegespeichert::Betragsstellen;
    const QString quellen = QDir(QStringLiteral(ZAVEVOZ_TEST_SUPPORT_DIR "/../../src")).absolutePath();
    ASSERT_TRUE(QFileInfo(quellen + QStringLiteral("/core/belegbetraege.cpp")).isFile())
        << quellen.toStdString();
    static const QRegularExpression spalte(QStringLiteral(
        R"(\b(nettobetrag|bruttobetrag)\b|"(Netto|Brutto)betrag"|FROM zavevoz\b|Satz(leser|schreiber)<ZavevozSatz>)"));
    std::vector<int> benannt(std::size(Betragsstellen), 0);
    std::vector<QRegularExpression> muster;
    for (const auto& s : Betragsstellen) muster.emplace_back(QString::fromUtf8(s.muster));
    int zeilen = 0;
    QDirIterator it(quellen, {QStringLiteral("*.cpp"), QStringLiteral("*.h")}, QDir::Files,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString pfad = it.next();
        const QString datei = QDir(quellen).relativeFilePath(pfad);
        QFile f(pfad);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << pfad.toStdString();
        int nr = 0;
        for (const QString& roh : QString::fromUtf8(f.readAll()).split(u'\n')) {
            ++nr;
            QString zeile = roh.trimmed();
            if (zeile.startsWith(QStringLiteral("//"))) continue;
            if (const qsizetype kommentar = zeile.indexOf(QStringLiteral(" // ")); kommentar >= 0)
                zeile.truncate(kommentar);
            if (!spalte.match(zeile).hasMatch()) continue;
            ++zeilen;
            bool gefunden = false;
            for (std::size_t i = 0; i < std::size(Betragsstellen); ++i)
                if (datei == QLatin1String(Betragsstellen[i].datei) && muster[i].match(zeile).hasMatch()) {
                    ++benannt[i];
                    gefunden = true;
                }
            EXPECT_TRUE(gefunden) << "a reader of the stored amounts the table does not name: "
                                  << datei.toStdString() << ":" << nr << ": " << zeile.toStdString();
        }
    }
    for (std::size_t i = 0; i < std::size(Betragsstellen); ++i)
        EXPECT_GT(benannt[i], 0) << "named, but no such line: " << Betragsstellen[i].datei << " "
                                 << Betragsstellen[i].muster;
    EXPECT_GT(zeilen, 100);
}

TEST_F(Gespeichert, BelegOhneDatumUndBearbeiter) {
    // A stored invoice without dates and clerk (written by another program): opened, its boxes are empty;
    // saved unchanged it stays as it is; printed, no day counted from the zero date; a term chosen counts
    // from today; a date stepped in is stored.
    Zavevoz_Zavevozform& f = neu(Rechnung, QStringLiteral("30003"));
    artikelzeile(f, QStringLiteral("C-1"), QStringLiteral("1"));
    const QString nummer = speichereNeu(f);
    schale(
        Dateien::Zavevoz,
        QStringLiteral("UPDATE zavevoz SET auftragsdatum = '1899-12-30T00:00:00', lieferdatum = "
                       "'1899-12-30T00:00:00', faelligkeitsdatum = '1899-12-30T00:00:00', bearbeiter = '', "
                       "zahlungsbedingungen = '%1' WHERE auftragsnummer = '%2';")
            .arg(Skonto, nummer));
    const QString zeile = belegzeile(nummer, QStringLiteral("*"));
    oeffneUndSpeichere(nummer);
    EXPECT_EQ(belegzeile(nummer, QStringLiteral("*")), zeile);

    const QString gedruckt = druck(nummer, false);
    EXPECT_FALSE(gedruckt.contains(QStringLiteral("1899"))) << gedruckt.toStdString();
    EXPECT_FALSE(gedruckt.contains(QStringLiteral("1900"))) << gedruckt.toStdString();

    Zavevoz_Zavevozform& g = bearbeite(nummer);
    for (const char* name : {"DTPicker1", "DTPicker2", "DTPicker3"})
        EXPECT_EQ(g.datum(QString::fromLatin1(name))->text(), "") << name;
    EXPECT_EQ(g.combo(QStringLiteral("Combo2"))->text(), "");
    Kombinationsfeld* bedingung = g.combo(QStringLiteral("Combo3"));
    const int i = bedingung->findText(Skonto);
    ASSERT_GE(i, 0);
    bedingung->setCurrentIndex(i);
    emit bedingung->activated(i);
    const QDate heute = QDate::currentDate();
    EXPECT_EQ(g.datum(QStringLiteral("DTPicker3"))->date(), heute.addDays(30));
    Datumsfeld* belegdatum = g.datum(QStringLiteral("DTPicker1"));
    g.activateWindow();
    belegdatum->setFocus();
    taste(belegdatum, Qt::Key_Up);
    EXPECT_EQ(belegdatum->date(), heute);
    EXPECT_TRUE(speichern(g));
    Zavevoz_Zavevozform::entlade();
    EXPECT_EQ(
        belegzeile(nummer, QStringLiteral("substr(auftragsdatum, 1, 10) || '|' || substr(faelligkeitsdatum, "
                                          "1, 10) || '|' || substr(lieferdatum, 1, 10)")),
        heute.toString(Qt::ISODate) + u'|' + heute.addDays(30).toString(Qt::ISODate) +
            QStringLiteral("|1899-12-30"));
}

namespace {

QByteArray dateibytes(const QString& pfad) {
    QFile f(pfad);
    EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << pfad.toStdString();
    return f.readAll();
}

}  // namespace

TEST_F(Gespeichert, FremderBruttobelegOhneAnzeigeUndSkontospaltenOderSteuerbarMinusEins) {
    // A gross-display invoice of 3,63 (3 × 1,01 at 20 %) issued with 2 % cash discount, rewritten by another
    // program: display mode and terms NULL; then taxable stored as -1. Printed (A4 and receipt), shown, paid
    // and saved with nothing typed, it is 3,63 with its cash-discount line, and the save writes nothing.
    auto& z = zustand();
    z.BruttoNetto = 1;
    Zavevoz_Zavevozform& f = neu(Rechnung, QStringLiteral("10001"));
    for (const char* nummer : {"C-1", "C-2", "C-3"})
        artikelzeile(f, QString::fromLatin1(nummer), QStringLiteral("1"));
    f.waehleReiter(Zavevoz_Zavevozform::Allgemein);
    f.combo(QStringLiteral("Combo3"))->setzeText(Skonto);
    const QString nummer = speichereNeu(f);
    z.BruttoNetto = 0;  // the setting says net now: the row is read, not the setting
    for (const char* aenderung : {"bruttoanzeige = NULL, skonto = NULL, skontotage = NULL, nettotage = NULL",
                                  "bruttoanzeige = 1, steuerbar = -1"}) {
        SCOPED_TRACE(aenderung);
        schale(Dateien::Zavevoz, QStringLiteral("UPDATE zavevoz SET %1 WHERE auftragsnummer = '%2';")
                                     .arg(QString::fromLatin1(aenderung), nummer));
        for (const bool bon : {false, true}) {
            const QString text = druck(nummer, bon);
            EXPECT_EQ(wiegespeichert::gedruckterGesamtbetrag(text), 363) << text.toStdString();
            EXPECT_TRUE(text.contains(QStringLiteral("2,0% Skonto (0,07 €) = 3,56 €"))) << text.toStdString();
        }
        Zavevoz_Zavevozform& g = bearbeite(nummer);
        EXPECT_EQ(feld(g, "Text32"), "3,6300");
        Zavevoz_Zavevozform::entlade();
        const QByteArray vorher = dateibytes(datei(Dateien::Zavevoz));
        oeffneUndSpeichere(nummer);
        EXPECT_EQ(dateibytes(datei(Dateien::Zavevoz)), vorher) << "a save with nothing typed writes nothing";
    }
    EXPECT_EQ(barzahlung(nummer), "3,63");
}

TEST_F(Gespeichert, FremderGesamtbetragEinenCentNebenDenPositionen) {
    // Another program stored 23,09 for 10,03 at 20 % and 10,05 at 10 % (its VAT of 10 % rounded to 1,00):
    // the amount the invoice was issued with, in the editor, the list, both prints (their VAT lines add up to
    // it), a save with nothing typed (which writes nothing) and the cash payment.
    Zavevoz_Zavevozform& f = neu(Rechnung, QStringLiteral("10001"));
    artikelzeile(f, QStringLiteral("R-20"), QStringLiteral("1"));
    artikelzeile(f, QStringLiteral("R-10"), QStringLiteral("1"));
    const QString nummer = speichereNeu(f);
    EXPECT_EQ(belegzeile(nummer, QStringLiteral("printf('%.2f', bruttobetrag)")), "23.10");
    schale(
        Dateien::Zavevoz,
        QStringLiteral("UPDATE zavevoz SET bruttobetrag = 23.09 WHERE auftragsnummer = '%1';").arg(nummer));

    Zavevoz_Zavevozform& g = bearbeite(nummer);
    EXPECT_EQ(feld(g, "Text32"), "23,0900");
    Zavevoz_Zavevozform::entlade();
    LadeAuftraege(Belegfilter().gleich(u"auftragsnummer", nummer), QString());
    EXPECT_EQ(ZahlVon(std::as_const(zustand().GeladeneAuftraege)[1].bruttobetrag), 23.09);
    const QString a4 = druck(nummer, false);
    EXPECT_EQ(wiegespeichert::gedruckterGesamtbetrag(a4), 2309) << a4.toStdString();
    for (const char* zeile :
         {"Rechnungssumme netto\\s+20,08 €", "10% MwSt\\. auf Hauptleistungen 10,05 €\\s+1,00 €",
          "20% MwSt\\. auf Hauptleistungen 10,03 €\\s+2,01 €"})
        EXPECT_TRUE(QRegularExpression(QString::fromUtf8(zeile)).match(a4).hasMatch()) << zeile << "\n"
                                                                                       << a4.toStdString();
    EXPECT_EQ(wiegespeichert::gedruckterGesamtbetrag(druck(nummer, true)), 2309);
    const QByteArray vorher = dateibytes(datei(Dateien::Zavevoz));
    oeffneUndSpeichere(nummer);
    EXPECT_EQ(dateibytes(datei(Dateien::Zavevoz)), vorher) << "a save with nothing typed writes nothing";
    EXPECT_EQ(barzahlung(nummer), "23,09");
    EXPECT_EQ(registriert(), "23.09");
}

TEST_F(Gespeichert, PositionspreisAlsTextBleibtBeimSpeichernOhneEingabe) {
    // A position price stored as "12,50" (and its quantity "2") is 12,50: the editor reckons 25,00 net, and a
    // save with nothing typed leaves the row as it was written.
    Zavevoz_Zavevozform& f = neu(Rechnung, QStringLiteral("10001"));
    artikelzeile(f, QStringLiteral("R-20"), QStringLiteral("2"), QStringLiteral("12,50"));
    const QString nummer = speichereNeu(f);
    schale(Dateien::Zavevoz, QStringLiteral("UPDATE artikel SET preis = '12,50', menge = '2,0' WHERE "
                                            "auftragsnummer = '%1';")
                                 .arg(nummer));
    Zavevoz_Zavevozform& g = bearbeite(nummer);
    EXPECT_EQ(feld(g, "Text28"), "25,0000");
    Zavevoz_Zavevozform::entlade();
    const QByteArray vorher = dateibytes(datei(Dateien::Zavevoz));
    oeffneUndSpeichere(nummer);
    EXPECT_EQ(dateibytes(datei(Dateien::Zavevoz)), vorher);
    EXPECT_EQ(schale(Dateien::Zavevoz,
                     QStringLiteral(
                         "SELECT typeof(preis) || ' ' || preis FROM artikel WHERE auftragsnummer = '%1';")
                         .arg(nummer)),
              "text 12,50");
}

namespace {

// Every file of the data folder with its bytes.
std::map<QString, QByteArray> ordnerbytes(const QString& ordner) {
    std::map<QString, QByteArray> r;
    QDirIterator it(ordner, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString pfad = it.next();
        r[pfad] = dateibytes(pfad);
    }
    return r;
}

}  // namespace

TEST_F(Gespeichert, JedeArtMitFremdenWertenUnveraendertGespeichertSchreibtKeineDatei) {
    // A document of every kind, its row and positions rewritten by another program with NULL in the display
    // mode and terms, -1 for yes, dates left out and numbers as text: opened and saved with nothing typed,
    // every file of the data folder stays byte for byte.
    for (qint16 art = 0; art < BelegartAnzahl; ++art) {
        SCOPED_TRACE(art);
        Zavevoz_Zavevozform& f = neu(art, QStringLiteral("10001"));
        artikelzeile(f, QStringLiteral("R-20"), QStringLiteral("2"), QStringLiteral("12,50"));
        artikelzeile(f, QStringLiteral("R-10"), QStringLiteral("1"));
        // A delivery note without a delivery address asks at each save; no keeps it without one.
        const auto lieferadresse = [&] {
            if (art == Lieferschein)
                dlg().erwarteMeldung(dialoge::Antwort::Nein, QStringLiteral("Lieferadresse"));
        };
        lieferadresse();
        const QString nummer = speichereNeu(f);
        ASSERT_FALSE(nummer.isEmpty());
        schale(
            Dateien::Zavevoz,
            QStringLiteral("UPDATE zavevoz SET bruttoanzeige = NULL, skonto = NULL, skontotage = NULL, "
                           "nettotage = NULL, steuerbar = -1, gedruckt = -1, geemailt = NULL, "
                           "zahldatum = NULL, lieferdatum = NULL, rabatt = '0,0' WHERE auftragsnummer = '%1';"
                           "UPDATE artikel SET preis = '12,50', menge = '2,0', lieferdatum = NULL "
                           "WHERE auftragsnummer = '%1' AND preis = 12.5;")
                .arg(nummer));
        const auto vorher = ordnerbytes(zustand().Datenpfad);
        lieferadresse();
        oeffneUndSpeichere(nummer);
        const auto nachher = ordnerbytes(zustand().Datenpfad);
        for (const auto& [pfad, bytes] : nachher) {
            const auto v = vorher.find(pfad);
            EXPECT_TRUE(v != vorher.end() && v->second == bytes) << "written: " << pfad.toStdString();
        }
        EXPECT_EQ(vorher.size(), nachher.size());
    }
}

namespace zeilenweise {

// The lines of a document's totals block in whole cents, reckoned from what was typed
// (support/belegreferenz.h).
using belegreferenz::referenz;
using belegreferenz::text;
using belegreferenz::Zeilen;

// The lines a print shows (pdftotext of the A4 document or the receipt); a receipt's VAT lines do not tell
// main from secondary services: they are read as main services.
Zeilen gedruckt(const QString& text, bool bon) {
    using wiegespeichert::cent;
    static const QString betrag = QStringLiteral("(-?[\\d.]+,\\d\\d) €");
    const auto eins = [&](const QString& muster) -> qint64 {
        const QRegularExpressionMatch m = QRegularExpression(muster).match(text);
        return m.hasMatch() ? cent(m.captured(m.lastCapturedIndex())) : 0;
    };
    Zeilen z;
    z.haupt = eins((bon ? QStringLiteral("(?<!Neben)Leistungen netto\\s+")
                        : QStringLiteral("Summe Leistungen netto\\s+")) +
                   betrag);
    z.rabatt = eins(QStringLiteral("% Rabatt\\s+- ") + betrag);
    z.neben = eins((bon ? QStringLiteral("Nebenleistungen netto\\s+")
                        : QStringLiteral("Summe Nebenleistungen netto\\s+")) +
                   betrag);
    z.netto = eins((bon ? QStringLiteral("Rechnung netto\\s+") : QStringLiteral("Rechnungssumme netto\\s+")) +
                   betrag);
    z.brutto = eins(QStringLiteral("GESAMTBETRAG\\s+") + betrag);
    const QRegularExpression mwst(
        bon ? QStringLiteral("zzgl\\. (\\d+)% MwSt\\. von ") + betrag + QStringLiteral("\\s+") + betrag
            : QStringLiteral("zzgl\\. (\\d+)% MwSt\\. auf (Haupt|Neben)leistungen ") + betrag +
                  QStringLiteral("\\s+") + betrag);
    for (auto it = mwst.globalMatch(text); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        const bool neben = !bon && m.captured(2) == u"Neben";
        const int n = m.lastCapturedIndex();
        z.steuer[{neben, m.captured(1).toInt()}] = {cent(m.captured(n - 1)), cent(m.captured(n))};
    }
    return z;
}

// What a receipt shows of the reference: its VAT lines without the kind (a rate of main and secondary
// services gives two lines; the test's documents have them apart).
Zeilen ohneArt(Zeilen z) {
    decltype(z.steuer) s;
    for (const auto& [schluessel, werte] : z.steuer) s[{false, std::get<1>(schluessel)}] = werte;
    z.steuer = s;
    return z;
}

}  // namespace zeilenweise

namespace wiegespeichert {

// A document typed in gross or net display through the editor, its row then stored without a display mode
// (as an older version kept it), opened with a position taken out and back, saved and printed: the editor,
// the stored row, the A4 document, the receipt and the BMD line show the lines its positions give in the
// mode it was typed in, the discount as typed. The reference is reckoned in integers from what was typed.
class Zeilenweise : public Gespeichert {
  protected:
    void SetUp() override {
        Gespeichert::SetUp();
        zustand().KeineProzenteAufRechnung = 1;  // no note of the list-price discount between the lines
        zustand().GeladeneNebenleistungen[3] = {QStringLiteral("Montage"), QStringLiteral("MO"), 26.5261, 10,
                                                0};
    }

    // A text line with the description.
    static void textzeile(Zavevoz_Zavevozform& f, const QString& bezeichnung) {
        Kombinationsfeld* art = f.combo(QStringLiteral("Combo5"));
        art->setCurrentIndex(Textposition);
        emit art->activated(Textposition);
        gibEin(f.text(QStringLiteral("Text35")), bezeichnung);
        klicke(f, "Command15");
        art->setCurrentIndex(Stammartikel);
        emit art->activated(Stammartikel);
    }
    static QString menge(qint64 m) {
        return QStringLiteral("%1%2,%3")
            .arg(m < 0 ? QStringLiteral("-") : QString())
            .arg(std::llabs(m) / 1000)
            .arg(std::llabs(m) % 1000, 3, 10, QLatin1Char('0'));
    }
    static QString preis(qint64 p) {
        return QStringLiteral("%1,%2").arg(p / 10000).arg(p % 10000, 4, 10, QLatin1Char('0'));
    }

    // Typed in the display mode (a price typed in gross display is the gross unit price: Eingabe::brutto), or
    // with each article's list price set to the position's price first and no price typed; with a text line
    // after the first position; the number.
    QString tippe(const std::vector<Eingabe>& zeilen, qint64 rabatt, qint16 anzeige,
                  bool listenpreise = false) {
        zustand().BruttoNetto = anzeige;
        Zavevoz_Zavevozform& f = neu(Rechnung, QStringLiteral("10001"));
        bool text = false;
        for (const Eingabe& e : zeilen) {
            if (e.neben) {
                nebenleistung(f, e.satz == 20 ? 0 : e.satz == 13 ? 1 : 2);
            } else {
                const char* nummer = e.satz == 20   ? "Z-20"
                                     : e.satz == 10 ? "Z-10"
                                     : e.satz == 13 ? "Z-13"
                                                    : "Z-0";
                if (listenpreise)
                    schale(Dateien::Artikel,
                           QStringLiteral("UPDATE artikel SET vk = %1 WHERE artikelnummer = '%2';")
                               .arg(QString::number(double(e.preis) / 10000, 'f', 4),
                                    QString::fromLatin1(nummer)));
                artikelzeile(f, QString::fromLatin1(nummer), menge(e.menge),
                             listenpreise ? QString() : preis(e.preis));
            }
            if (!text) textzeile(f, QStringLiteral("Hinweis"));
            text = true;
        }
        if (rabatt != 0) {
            f.waehleReiter(Zavevoz_Zavevozform::Gesamtbetrag);
            gibEin(f.text(QStringLiteral("Text29")), euro(rabatt));
            verlasse(f.text(QStringLiteral("Text29")));
        }
        return speichereNeu(f);
    }

    // Opened, the first position taken out and back, saved; the editor's boxes before the save (cents).
    zeilenweise::Zeilen bearbeiteUndSpeichere(const QString& nummer) {
        Zavevoz_Zavevozform& f = bearbeite(nummer);
        f.waehleReiter(Zavevoz_Zavevozform::Positionen);
        f.ListView1_ItemClick(0);
        klicke(f, "Command14");
        klicke(f, "Command15");
        EXPECT_FALSE(f.el<QPushButton>(QStringLiteral("Command15"))->isEnabled()) << "taken over";
        zeilenweise::Zeilen e;
        e.haupt = cent(feld(f, "Text28"));
        e.rabatt = e.haupt - cent(feld(f, "Text33"));
        e.neben = cent(feld(f, "Text30"));
        e.netto = cent(feld(f, "Text33")) + e.neben;
        e.brutto = cent(feld(f, "Text32"));
        EXPECT_EQ(cent(feld(f, "Text31")), e.brutto - e.netto);
        EXPECT_TRUE(speichern(f));
        Zavevoz_Zavevozform::entlade();
        return e;
    }

    // Every road of one document against the reference.
    QString pruefe(const QString& nummer, const zeilenweise::Zeilen& r) {
        using zeilenweise::text;
        const zeilenweise::Zeilen editor = bearbeiteUndSpeichere(nummer);
        EXPECT_EQ(editor.haupt, r.haupt);
        EXPECT_EQ(ZahlVon(editor.rabatt), ZahlVon(r.rabatt));
        EXPECT_EQ(editor.neben, r.neben);
        EXPECT_EQ(editor.netto, r.netto);
        EXPECT_EQ(editor.brutto, r.brutto);
        EXPECT_EQ(
            belegzeile(nummer, QStringLiteral("printf('%.2f;%.2f;%.2f', nettobetrag, bruttobetrag, rabatt)")),
            QStringLiteral("%1;%2;%3")
                .arg(double(r.netto) / 100, 0, 'f', 2)
                .arg(double(r.brutto) / 100, 0, 'f', 2)
                .arg(double(r.rabatt) / 100, 0, 'f', 2));
        const QString a4 = druck(nummer, false);
        EXPECT_EQ(text(zeilenweise::gedruckt(a4, false)), text(r)) << a4.toStdString();
        const QString bon = druck(nummer, true);
        EXPECT_EQ(text(zeilenweise::gedruckt(bon, true)), text(zeilenweise::ohneArt(r))) << bon.toStdString();
        auto& z = zustand();
        LadeAuftraege(Belegfilter().gleich(u"auftragsnummer", nummer), QString());
        EXPECT_EQ(z.AnzahlAuftraege, 1);
        const QStringList bmd = BmdBuchungszeile(std::as_const(z.GeladeneAuftraege)[1]);
        EXPECT_EQ(cent(bmd[9]), r.brutto);
        EXPECT_EQ(cent(bmd[10]), r.netto - r.brutto);
        return a4;
    }
};

}  // namespace wiegespeichert

using wiegespeichert::Zeilenweise;

TEST_F(Zeilenweise, BruttobelegOhneGespeicherteAnzeigeDrucktDenRabattWieGetippt) {
    // Two gross-display invoices whose positions reckon the same total in net display, but a net a cent
    // apart: stored without their display mode (an older version's row), they are read in the mode of both
    // their totals. With an order discount of 2.230,85: 9.113,04 before it, the discount as typed, VAT
    // -478,97 / -47,89 at 10 %, 7.348,61 / 955,32 at 13 % and 12,55 / 2,51 at 20 %, 6.882,19 net and
    // 7.792,13 in total. Without a discount, with a secondary service and a text line: the net of the
    // positions. Whatever the setting says now.
    using wiegespeichert::Eingabe;
    const std::vector<Eingabe> mitRabatt = {
        {3171116, -2000, 10}, {44754, 3714, 20}, {6207400, 15156, 13}, {421570, 7655, 13}};
    const std::vector<Eingabe> ohneRabatt = {{5632494, 21590, 13},
                                             {7929200, 8000, 13},
                                             {6903500, 14655, 10},
                                             {4790700, 15047, 10},
                                             {265261, 1000, 10, true}};
    const zeilenweise::Zeilen r1 = zeilenweise::referenz(mitRabatt, 223085, true, true);
    EXPECT_EQ(zeilenweise::text(r1),
              "haupt 911304 rabatt 223085 neben 0 netto 688219 brutto 779213 H10:-47897/-4789 "
              "H13:734861/95532 H20:1255/251");
    // Net display would reckon other lines to the same total.
    const zeilenweise::Zeilen n1 = zeilenweise::referenz(mitRabatt, 223085, true, false);
    EXPECT_EQ(n1.brutto, r1.brutto);
    EXPECT_NE(n1.netto, r1.netto);
    const zeilenweise::Zeilen r2 = zeilenweise::referenz(ohneRabatt, 0, true, true);
    const zeilenweise::Zeilen n2 = zeilenweise::referenz(ohneRabatt, 0, true, false);
    EXPECT_EQ(n2.brutto, r2.brutto);
    EXPECT_NE(n2.haupt, r2.haupt);

    for (const qint16 jetzt : {qint16(0), qint16(1)}) {
        for (const auto& [zeilen, rabatt, r] :
             {std::tuple{mitRabatt, qint64(223085), r1}, std::tuple{ohneRabatt, qint64(0), r2}}) {
            const QString nummer = tippe(zeilen, rabatt, 1, true);
            SCOPED_TRACE(nummer.toStdString() + " setting " + std::to_string(jetzt));
            schale(Dateien::Zavevoz,
                   QStringLiteral("UPDATE zavevoz SET bruttoanzeige = NULL WHERE auftragsnummer = '%1';")
                       .arg(nummer));
            zustand().BruttoNetto = jetzt;
            const QString zeile = belegzeile(nummer, QStringLiteral("*"));
            oeffneUndSpeichere(nummer);
            EXPECT_EQ(belegzeile(nummer, QStringLiteral("*")), zeile)
                << "a save with nothing typed writes nothing";
            const QString a4 = pruefe(nummer, r);
            if (rabatt != 0) {
                EXPECT_TRUE(a4.contains(QStringLiteral("- 2.230,85 €"))) << a4.toStdString();
            }
        }
    }
}

TEST_F(Zeilenweise, AnzeigeAlsWortOderTextEinesAnderenProgramms) {
    // The gross-display invoice whose net display reckons the same total with a net a cent apart, its display
    // mode stored by another program as a word, a number as text or a number that is no mode: read in the
    // mode of its totals, never as net for a word; opened and saved unchanged it stays as it is.
    using wiegespeichert::Eingabe;
    const std::vector<Eingabe> zeilen = {
        {3171116, -2000, 10}, {44754, 3714, 20}, {6207400, 15156, 13}, {421570, 7655, 13}};
    const zeilenweise::Zeilen r = zeilenweise::referenz(zeilen, 223085, true, true);
    for (const char* wert : {"'ja'", "'1,0'", "2"}) {
        SCOPED_TRACE(wert);
        const QString nummer = tippe(zeilen, 223085, 1, true);
        schale(Dateien::Zavevoz,
               QStringLiteral("UPDATE zavevoz SET bruttoanzeige = %2 WHERE auftragsnummer = '%1';")
                   .arg(nummer, QString::fromLatin1(wert)));
        zustand().BruttoNetto = 0;
        const QString zeile = belegzeile(nummer, QStringLiteral("*"));
        oeffneUndSpeichere(nummer);
        EXPECT_EQ(belegzeile(nummer, QStringLiteral("*")), zeile)
            << "a save with nothing typed writes nothing";
        pruefe(nummer, r);
    }
}

TEST_F(Zeilenweise, ZufaelligeBelegeInBeidenAnzeigenMitUndOhneGespeicherteAnzeige) {
    // Random invoices typed in net and gross display: positions at 0, 10, 13 and 20 %, negative quantities,
    // secondary services, a text line, order discounts. Half of them keep their display mode, the others
    // are stored without it (an older version's row); the setting says the other mode now. Each is checked
    // line by line through the editor, its stored row, the A4 document, the receipt and the BMD line.
    using wiegespeichert::Eingabe;
    std::mt19937 zufall(9797);
    const auto wuerfel = [&](int von, int bis) {
        return std::uniform_int_distribution<int>(von, bis)(zufall);
    };
    const int saetze[] = {0, 10, 13, 20};
    const int mengen[] = {1000, 2000, 3714, 15156, 7655, 500, 2125, 333, -2000, 21590};
    for (int d = 0; d < 32; ++d) {
        const qint16 anzeige = qint16(d % 2);
        const bool ohneAnzeige = (d / 2) % 2 == 1;
        std::vector<Eingabe> zeilen;
        const int n = wuerfel(1, 5);
        for (int i = 0; i < n; ++i) {
            if (i > 0 && wuerfel(0, 4) == 0) {
                const int dienst = wuerfel(0, 2);
                zeilen.push_back({dienst == 0   ? 42100
                                  : dienst == 1 ? 23500
                                                : 265261,
                                  1000,
                                  dienst == 0   ? 20
                                  : dienst == 1 ? 13
                                                : 10,
                                  true});
            } else {
                // In gross display the price typed is the gross unit price.
                zeilen.push_back({wuerfel(1, 9'999'999), mengen[wuerfel(0, 9)], saetze[wuerfel(0, 3)], false,
                                  0, anzeige == 1});
            }
        }
        // A discount below the main services' net (the box takes no more than 100 %).
        const qint64 basis = zeilenweise::referenz(zeilen, 0, true, anzeige == 1).haupt;
        const qint64 rabatt =
            wuerfel(0, 2) == 0 && basis > 1 ? wuerfel(1, int(std::min<qint64>(basis - 1, 99'999))) : 0;
        const QString nummer = tippe(zeilen, rabatt, anzeige);
        SCOPED_TRACE(nummer.toStdString() + " display " + std::to_string(anzeige) +
                     (ohneAnzeige ? " not stored" : " stored"));
        if (ohneAnzeige)
            schale(Dateien::Zavevoz,
                   QStringLiteral("UPDATE zavevoz SET bruttoanzeige = NULL WHERE auftragsnummer = '%1';")
                       .arg(nummer));
        zustand().BruttoNetto = qint16(1 - anzeige);
        pruefe(nummer, zeilenweise::referenz(zeilen, rabatt, true, anzeige == 1));
    }
    EXPECT_TRUE(dlg().alleVerbraucht()) << dlg().offeneErwartungen().toStdString();
}

TEST_F(Gespeichert, MehrPositionenAlsPlaetzeZaehlenMitDemGespeichertenBetrag) {
    // Another program's invoice of 5.000 positions of 1,00 at 20 % with totals in fractions of a cent
    // (5.000,004 net, 6.000,0049 gross): the slots hold 2.000 of them, which are not its amount. Read alone,
    // listed, in the statistics and offered for a cash payment it is 5.000,00 / 6.000,00.
    const QString heute = QDate::currentDate().toString(Qt::ISODate);
    ErstelleZavevozDatenbank();
    schale(Dateien::Zavevoz,
           QStringLiteral(
               "INSERT INTO zavevoz (auftragsnummer, art, kundennummer, auftragsdatum, nettobetrag, "
               "bruttobetrag, steuerbar, zahlart) VALUES ('FR-5000', 1, '10001', '%1T10:00:00', "
               "5000.004, 6000.0049, 1, 'Barzahlung'); WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL "
               "SELECT i + 1 FROM n WHERE i < 5000) INSERT INTO artikel (auftragsnummer, dbPosition, "
               "menge, preis, normalpreis, steuer, art, artikelnummer, auftragsart) SELECT 'FR-5000', "
               "i, 1, 1, 1, 20, 0, 'C-1', 1 FROM n;")
               .arg(heute));
    const QString zeile = belegzeile(QStringLiteral("FR-5000"), QStringLiteral("*"));
    const std::optional<ZavevozSatz> b = LiesZavevoz(QStringLiteral("FR-5000"));
    ASSERT_TRUE(b);
    EXPECT_EQ(ZahlVon(b->nettobetrag), 5000);
    EXPECT_EQ(ZahlVon(b->bruttobetrag), 6000);
    auto& z = zustand();
    LadeAuftraege(Belegfilter().gleich(u"auftragsnummer", QStringLiteral("FR-5000")), QString());
    ASSERT_EQ(z.AnzahlAuftraege, 1);
    EXPECT_EQ(ZahlVon(std::as_const(z.GeladeneAuftraege)[1].bruttobetrag), 6000);
    EXPECT_EQ(Statistikliste(1, false, QDate::currentDate()).zelle(0, statistikliste::Betrag).text,
              "6.000,00");
    EXPECT_EQ(Statistikliste(1, false, QDate::currentDate()).zelle(0, statistikliste::Netto).text,
              "5.000,00");
    EXPECT_EQ(wiegespeichert::cent(BmdBuchungszeile(std::as_const(z.GeladeneAuftraege)[1])[9]), 600000);
    EXPECT_EQ(belegzeile(QStringLiteral("FR-5000"), QStringLiteral("*")), zeile) << "a read writes nothing";
    EXPECT_EQ(barzahlung(QStringLiteral("FR-5000")), "6000,00");
}

TEST_F(Gespeichert, WortImPositionspreisUndInDerMengeBleibtBeimSpeichern) {
    // Another program stored "zwölf" as the first position's price and "zwei" as the second's quantity. The
    // editor lists both positions with their words and shows the stored totals; the date changed and saved
    // writes the positions anew with the words as they stand (nothing dropped, no 0); saved again with
    // nothing typed nothing changes (no conflict with "another workstation"); a position added needs the
    // amounts reckoned anew: the save is refused naming the word, nothing is written. A print refuses it.
    Zavevoz_Zavevozform& f = neu(Rechnung, QStringLiteral("10001"));
    artikelzeile(f, QStringLiteral("Z-20"), QStringLiteral("2"), QStringLiteral("12,50"));
    artikelzeile(f, QStringLiteral("Z-20"), QStringLiteral("3"), QStringLiteral("10"));
    artikelzeile(f, QStringLiteral("C-1"), QStringLiteral("1"));
    const QString nummer = speichereNeu(f);
    schale(Dateien::Zavevoz,
           QStringLiteral("UPDATE artikel SET preis = 'zwölf' WHERE auftragsnummer = '%1' AND "
                          "dbPosition = 1; UPDATE artikel SET menge = 'zwei' WHERE "
                          "auftragsnummer = '%1' AND dbPosition = 2;")
               .arg(nummer));
    const QString summen = belegzeile(nummer, QStringLiteral("nettobetrag || ' ' || bruttobetrag"));
    const auto positionen = [&] {
        return schale(Dateien::Zavevoz,
                      QStringLiteral("SELECT dbPosition || ' ' || menge || ' ' || preis || ' ' "
                                     "|| substr(auftragsdatum, 1, 10) FROM artikel WHERE "
                                     "auftragsnummer = '%1' ORDER BY dbPosition;")
                          .arg(nummer));
    };

    Zavevoz_Zavevozform& g = bearbeite(nummer);
    ASSERT_EQ(g.ListView1()->zeilen(), 3);
    EXPECT_EQ(g.ListView1()->text(0, QStringLiteral("Preis")), "zwölf");
    EXPECT_EQ(g.ListView1()->text(0, QStringLiteral("Gesamt")), "");
    EXPECT_TRUE(g.ListView1()->text(1, QStringLiteral("Menge")).startsWith(QStringLiteral("zwei")));
    EXPECT_EQ(feld(g, "Text32"), "67,2100") << "the stored total, 56,01 net";
    g.waehleReiter(Zavevoz_Zavevozform::Allgemein);
    g.datum(QStringLiteral("DTPicker1"))->setDate(QDate(2024, 6, 3));
    EXPECT_TRUE(speichern(g));
    Zavevoz_Zavevozform::entlade();
    EXPECT_EQ(positionen(), "1 2.0 zwölf 2024-06-03\n2 zwei 10.0 2024-06-03\n3 1.0 1.01 2024-06-03");
    EXPECT_EQ(belegzeile(nummer, QStringLiteral("nettobetrag || ' ' || bruttobetrag")), summen);

    const QByteArray vorher = dateibytes(datei(Dateien::Zavevoz));
    oeffneUndSpeichere(nummer);
    EXPECT_EQ(dateibytes(datei(Dateien::Zavevoz)), vorher);

    Zavevoz_Zavevozform& h = bearbeite(nummer);
    artikelzeile(h, QStringLiteral("C-2"), QStringLiteral("1"));
    EXPECT_EQ(feld(h, "Text32"), "zwölf") << "no total made up";
    dlg().erwarteMeldung(
        dialoge::Antwort::OK,
        QStringLiteral("Der Wert „zwölf“ in „preis“ von Position 1 ist keine Zahl; der Deduziz "
                       "wird nicht gespeichert."));
    EXPECT_FALSE(speichern(h));
    EXPECT_TRUE(dlg().alleVerbraucht()) << dlg().offeneErwartungen().toStdString();
    Zavevoz_Zavevozform::entlade();
    EXPECT_EQ(dateibytes(datei(Dateien::Zavevoz)), vorher);

    auto& z = zustand();
    LadeAuftraege(Belegfilter(), nummer);
    LadeZavevozsPositionen(nummer);
    z.BondruckAusgabe = 0;
    dlg().erwarteMeldung(dialoge::Antwort::OK,
                         QStringLiteral("„zwölf“ in „preis“ von Position 1 ist keine Zahl; "
                                        "der Beleg wird nicht ausgegeben."));
    EXPECT_FALSE(ZeichneZavevozsdokument());
    EXPECT_TRUE(dlg().alleVerbraucht()) << dlg().offeneErwartungen().toStdString();
}

TEST_F(Gespeichert, RabattUndAbschlagAlsWortWerdenGezeigtUndVerweigert) {
    // 10 × 10,00 net with a discount of 10,00 (90,00 net stored); another program stored the discount as
    // "zehn" and what was paid as "zwanzig". The editor shows both words and the stored 90,00, never 100;
    // saved unchanged nothing changes. The print's variable "Abschlag" shows the word; the payment code and
    // the interest, which need what is open, refuse naming it; so does a print of the discount line.
    Zavevoz_Zavevozform& f = neu(Rechnung, QStringLiteral("10001"));
    artikelzeile(f, QStringLiteral("Z-20"), QStringLiteral("10"), QStringLiteral("10"));
    f.waehleReiter(Zavevoz_Zavevozform::Gesamtbetrag);
    gibEin(f.text(QStringLiteral("Text29")), QStringLiteral("10"));
    verlasse(f.text(QStringLiteral("Text29")));
    const QString nummer = speichereNeu(f);
    EXPECT_EQ(belegzeile(nummer, QStringLiteral("nettobetrag")), "90.0");
    schale(Dateien::Zavevoz, QStringLiteral("UPDATE zavevoz SET rabatt = 'zehn', abschlag = 'zwanzig' WHERE "
                                            "auftragsnummer = '%1';")
                                 .arg(nummer));

    Zavevoz_Zavevozform& g = bearbeite(nummer);
    EXPECT_EQ(feld(g, "Text29"), "zehn");
    EXPECT_EQ(feld(g, "Text49"), "zwanzig");
    EXPECT_EQ(feld(g, "Text33"), "90,0000");
    Zavevoz_Zavevozform::entlade();
    const QByteArray vorher = dateibytes(datei(Dateien::Zavevoz));
    oeffneUndSpeichere(nummer);
    EXPECT_EQ(dateibytes(datei(Dateien::Zavevoz)), vorher);

    LadeAuftraege(Belegfilter(), nummer);
    EXPECT_EQ(FormularVariable(QStringLiteral("Abschlag")), QStringLiteral("zwanzig"));
    const ZavevozSatz& d = std::as_const(zustand().GeladeneAuftraege)[Programmzustand::Arbeitsbeleg];
    for (const auto& frage : std::initializer_list<std::function<void()>>{
             [&] {
                 EpcZahlcodeText(d, QStringLiteral("AT61"), QStringLiteral("BIC"), QStringLiteral("F"),
                                 QDate());
             },
             [&] { Verzugszinsen(d, QDate::currentDate(), 8.12, true); }}) {
        try {
            frage();
            ADD_FAILURE() << "a payment asked for from a word";
        } catch (const KeineZahlGespeichert& k) {
            EXPECT_TRUE(k.text().contains(QStringLiteral("„zwanzig“ in „abschlag“")))
                << k.text().toStdString();
        }
    }
    LadeZavevozsPositionen(nummer);
    zustand().BondruckAusgabe = 0;
    dlg().erwarteMeldung(dialoge::Antwort::OK, QStringLiteral("„zehn“ in „rabatt“"));
    EXPECT_FALSE(ZeichneZavevozsdokument());
    EXPECT_TRUE(dlg().alleVerbraucht()) << dlg().offeneErwartungen().toStdString();
}
