#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDate>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QRegularExpression>
#include <QToolButton>

#include <cmath>
#include <cstdio>
#include <functional>
#include <vector>

#include <unistd.h>

#include "core/einstellungsspeicher.h"
#include "core/fenster.h"
#include "core/listenfeld.h"
#include "core/twips.h"
#include "core/zahlenfeld.h"
#include "datastore/belege.h"
#include "datastore/datenbankdateien.h"
#include "mainwindow/zavevoz_hauptform.h"
#include "platform/eingabesperre.h"
#include "register/barbeleg.h"
#include "register/belegprotokoll.h"
#include "register/fenster_installieren.h"
#include "register/frm_barbeleg.h"
#include "register/kassenbuch.h"
#include "register/zavevoz_belegnachdruck.h"
#include "register/zavevoz_sicherheitseinrichtungausgefallen.h"
#include "registertest.h"
#include "support/druckaufzeichnung.h"
#include "support/fenstersystem.h"
#include "support/sqlcipherschale.h"
#include "support/zahleneingaben.h"

using dialoge::Antwort;

TEST(Barbelegbetrag, PruefungGegenDenOffenenBetrag) {
    using F = barbeleg::Betragsfehler;
    struct Fall {
        QString text;
        double offen;
        F fehler;
        double betrag;
    };
    const std::vector<Fall> faelle = {
        {"40", 100, F::Keiner, 40},
        {"12.5", 100, F::Keiner, 12.5},
        {" 100,00 ", 100, F::Keiner, 100},
        {",5", 100, F::Keiner, 0.5},
        {"0", 100, F::KeinBetrag, 0},
        {"100,30", 100.3, F::Keiner, 100.3},
        {"100,40", 100.3, F::Uebersteigt, 100.4},  // compared to the cent
        {"100,001", 100, F::Bruchteil, 100.001},
        {"12a", 100, F::NichtNumerisch, 0},
        {"1,2,3", 100, F::NichtNumerisch, 0},
        {"1.234,50", 2000, F::Keiner, 1234.5},  // "." between thousands
        {"1.000", 1500, F::Keiner, 1000},
        {"1.000", 500, F::Uebersteigt, 1000},
        {"0.125", 100, F::Bruchteil, 0.125},
        {"0,004", 100, F::Bruchteil, 0.004},
        {"0", 100, F::KeinBetrag, 0},
        {"-0,00", -50, F::KeinBetrag, 0},
        {"", 100, F::NichtNumerisch, 0},
        {"1e3", 2000, F::NichtNumerisch, 0},
        {"-5", 100, F::FalschesVorzeichen, -5},
        {"-20", -50, F::Keiner, -20},  // a partial refund of a credit note
        {"-50", -50, F::Keiner, -50},
        {"-60", -50, F::Uebersteigt, -60},
        {"20", -50, F::FalschesVorzeichen, 20},
        {"0,00", 0, F::KeinBetrag, 0},
        {"1", 0, F::Uebersteigt, 1},
    };
    for (const Fall& f : faelle) {
        const barbeleg::Betragspruefung p = barbeleg::PruefeBetrag(f.text, f.offen);
        EXPECT_EQ(p.fehler, f.fehler) << f.text.toStdString();
        EXPECT_DOUBLE_EQ(ZahlVon(p.betrag), ZahlVon(f.betrag)) << f.text.toStdString();
    }
    EXPECT_EQ(barbeleg::PruefeBetrag("0,00", 0, true).fehler, F::Keiner) << "the zero receipt";
    EXPECT_EQ(barbeleg::Betragsmeldung(barbeleg::PruefeBetrag("0,004", 100), 100),
              "Im Feld „Betrag“ steht „0,004“. Ein Barbeleg nimmt Beträge in ganzen Cent, mit höchstens 2 "
              "Nachkommastellen.");
    EXPECT_EQ(barbeleg::PruefeBetrag("12.5", 100).text, "12,5");
    EXPECT_EQ(barbeleg::PruefeBetrag("1.000", 1500).text, "1.000");
    EXPECT_EQ(barbeleg::Betragsmeldung(barbeleg::PruefeBetrag("2000", 1234.5), 1234.5),
              "Summe übersteigt noch offenen Betrag!\nBelegsumme: 1.234,50\nEingegebene Summe: 2.000,00");
    EXPECT_TRUE(barbeleg::IstTeilbetrag(-20, -50));
    EXPECT_FALSE(barbeleg::IstTeilbetrag(100.001, 100));
    EXPECT_EQ(barbeleg::MitTeilbetragsvermerk("", 1234.5), "Teilbetrag (Zavevozssumme = 1.234,50)");
    EXPECT_EQ(barbeleg::MitTeilbetragsvermerk("bar", 100), "bar | Teilbetrag (Zavevozssumme = 100,00)");
}

namespace {

// The row of the document in the main window's list chosen, as a click chooses it: the window's actions act
// on the row its list has chosen.
void waehleImHauptfenster(Zavevoz_Hauptform& haupt, const QString& nummer) {
    Listenfeld* liste = haupt.ListView1();
    for (int r = 0; r < liste->zeilen(); ++r)
        if (liste->text(r, QStringLiteral("Belegnr.")) == nummer) return liste->waehleZeile(r);
    ADD_FAILURE() << "keine Zeile " << nummer.toStdString();
}

class Barbelegdialog : public RegisterTest {
  protected:
    void SetUp() override {
        RegisterTest::SetUp();
        druck_ = std::make_unique<Druckaufzeichnung>();
        dlg().setzeDrucker({"Bondrucker", "Laser"}, "Laser");
        einstellung("Belegdrucker", "Bondrucker");
        einstellung("KassenbuchAktiv", "1");
        Programmzustand& z = zustand();
        z.EFSTAAktiv = Wahr;
        z.EFSTAQRCode = Wahr;
        z.EFSTAFirmierung = "Tischlerei Huber";
        z.GlobalUser = "Anna";
    }
    void TearDown() override {
        frm_Barbeleg::entlade();
        druck_.reset();
        RegisterTest::TearDown();
    }

    static void einstellung(const QString& schluessel, const QString& wert) {
        SchreibeEinstellung(AnwendungZavevoz, AbschnittDeduziz, schluessel, wert);
    }

    // A stored document with one position, prepared as the main window opens the dialog.
    void beleg(const QString& nummer, double brutto, double abschlag = 0, qint16 art = Rechnung,
               const QString& kunde = {}) {
        Programmzustand& z = zustand();
        ZavevozSatz b;
        b.auftragsnummer = nummer;
        b.kundennummer = kunde;
        b.art = art;
        b.bruttobetrag = brutto;
        b.abschlag = abschlag;
        b.firma = "Müller GmbH";
        z.GeladeneAuftraege[Programmzustand::Arbeitsbeleg] = b;
        z.Positionen.leeren();
        z.Positionen[1].menge = 2;
        z.Positionen[1].artikelnummer = "A1";
        SpeichereZavevoz(nummer);
        z.Positionen.leeren();
        z.AnzahlPositionen = 0;
        z.GewaehlteZavevozsnummer = nummer;
        z.BarbelegZavevozsnummer = nummer;
        z.BarbelegZahlart = "Barzahlung";
        z.BarbelegReferenz = "Rechnung " + nummer + " Müller GmbH";
        z.BarbelegBetrag = 0;
        z.RechnungArchivieren = Falsch;
    }
    static void nullbeleg() {
        Programmzustand& z = zustand();
        z.GewaehlteZavevozsnummer.clear();
        z.BarbelegBetrag = 0;
        z.BarbelegReferenz = barbeleg::Nullbelegreferenz;
        z.BarbelegZahlart = "-";
        z.BarbelegZavevozsnummer = "-";
    }

    frm_Barbeleg* oeffne() {
        frm_Barbeleg* d = frm_Barbeleg::instanz();
        EXPECT_TRUE(d->Form_Load());
        d->show();
        d->activateWindow();
        QApplication::processEvents();
        return d;
    }
    template <class T>
    T* kind(const char* name) {
        T* w = frm_Barbeleg::instanz()->findChild<T*>(QString::fromLatin1(name));
        EXPECT_NE(w, nullptr) << name;
        return w;
    }
    QLineEdit* betrag() { return kind<QLineEdit>("Textbox_betrag"); }
    void klick(const char* knopf) { kind<QPushButton>(knopf)->click(); }

    static std::optional<KassenbuchSatz> kassenbucheintrag(int nummer) {
        datenbank::Verbindung v = OeffneOderErstelleDatenbank(Dateien::Kassenbuch);
        auto a = v.bereite(u"SELECT * FROM Kassenbuch WHERE Belegnummer = ?");
        a.binde(1, nummer);
        if (!a.schritt()) return std::nullopt;
        KassenbuchSatz s;
        s.Zugang = a.zahl(u"Zugang");
        s.Abgang = a.zahl(u"Abgang");
        s.Saldo = a.zahl(u"Saldo");
        s.Zavevozsnummer = a.text(u"Zavevozsnummer");
        s.Buchungstext = a.text(u"Buchungstext");
        s.Buchungstext_Zusatz = a.text(u"Buchungstext_Zusatz");
        s.Benutzer = a.text(u"Benutzer");
        return s;
    }
    static qint64 belegzahl() {
        if (!IstDatenbankVorhanden(Dateien::Fiscal)) return 0;
        datenbank::Verbindung v = OeffneDatenbank(Dateien::Fiscal);
        return std::get<qint64>(*v.einzelwert(u"SELECT count(*) FROM Kommunikation"));
    }
    const std::vector<Druckaufzeichnung::Auftrag>& drucke() const { return druck_->auftraege(); }
    // The document as stored (the working document is left as it was).
    static ZavevozSatz gespeicherterBeleg(const QString& nummer) {
        Programmzustand& z = zustand();
        const ZavevozSatz vorher = z.GeladeneAuftraege[Programmzustand::Arbeitsbeleg];
        LadeAuftraege(Belegfilter(), nummer);
        ZavevozSatz b = z.GeladeneAuftraege[Programmzustand::Arbeitsbeleg];
        z.GeladeneAuftraege[Programmzustand::Arbeitsbeleg] = vorher;
        return b;
    }
    static double abschlag() {
        return ZahlVon(std::as_const(zustand().GeladeneAuftraege)[Programmzustand::Arbeitsbeleg].abschlag);
    }

  private:
    std::unique_ptr<Druckaufzeichnung> druck_;
};

}  // namespace

TEST_F(Barbelegdialog, LadenZeigtOffenenBetragUndEinstellungen) {
    beleg("RE-100", 1234.5, 200);
    einstellung("AnzahlBarBelegkopien", "12");
    einstellung("BelegdruckerIstA4", "1");
    dlg().erwarteMeldung(dialoge::Antwort::OK, "„AnzahlBarBelegkopien“ „12“");
    frm_Barbeleg* d = oeffne();
    EXPECT_EQ(d->windowTitle(), "Tovik Deduziz Bareingang zu Beleg RE-100 (1.034,50)");
    EXPECT_EQ(betrag()->text(), "1034,50");
    EXPECT_EQ(d->focusWidget(), betrag());
    EXPECT_EQ(betrag()->selectedText(), "1034,50");
    EXPECT_EQ(zustand().BarbelegBetrag, 1034.5);
    EXPECT_EQ(kind<QLineEdit>("txt_Belegnummer")->text(), "RE-100");
    EXPECT_EQ(kind<QLabel>("lbl_barbeleginfo")->text(), "Rechnung RE-100 Müller GmbH");
    EXPECT_EQ(kind<QComboBox>("Combobox_Zahlart")->currentText(), "Barzahlung");
    EXPECT_EQ(kind<QComboBox>("Combobox_druckername")->currentText(), "Bondrucker");
    EXPECT_EQ(kind<QComboBox>("Combobox_druckername")->count(), 2);
    EXPECT_TRUE(kind<QCheckBox>("checkbox_a4")->isChecked());
    EXPECT_EQ(kind<QComboBox>("Combo_Belegkopie")->currentText(), "1") << "12 copies are refused";
    EXPECT_EQ(betrag()->accessibleName(), "");  // the label is its buddy
    EXPECT_TRUE(kind<QPushButton>("cmd_EC")->isVisible());
    EXPECT_EQ(kind<QPushButton>("cmd_Barbelegerstellen")->text(), "Barzahlung");

    // Choosing a kind from the list puts it on the main button.
    auto* art = kind<QComboBox>("Combobox_Zahlart");
    art->setCurrentIndex(2);
    emit art->activated(2);
    EXPECT_EQ(kind<QPushButton>("cmd_Barbelegerstellen")->text(), "Kreditkarte");
}

// The copies are whole, 1 to 10, as the next opening takes them: any other text is refused naming the box
// before anything is stored (the setting too); a number of them is stored as typed.
TEST_F(Barbelegdialog, KopienSindGanzVonEinsBisZehn) {
    beleg("RE-101", 100);
    einstellung("AnzahlBarBelegkopien", "2");
    frm_Barbeleg* d = oeffne();
    auto* kopien = kind<QComboBox>("Combo_Belegkopie");
    for (const Zahleneingabe& e : Zahleneingaben()) {
        const QString t = QString::fromUtf8(e.text);
        const bool gilt = e.zahl && *e.zahl == std::trunc(*e.zahl) && *e.zahl >= 1 && *e.zahl <= 10;
        if (gilt) continue;
        SCOPED_TRACE(e.text);
        kopien->setEditText(t);
        dlg().erwarteMeldung(Antwort::OK,
                             Bereichsmeldung(QStringLiteral("Belegkopien"), t, Ganzzahlbereich(1, 10)));
        klick("cmd_Barbelegerstellen");
        EXPECT_TRUE(dlg().alleVerbraucht()) << dlg().offeneErwartungen().toStdString();
        EXPECT_TRUE(d->isVisible());
        EXPECT_EQ(belegzahl(), 0);
        EXPECT_EQ(LeseEinstellung(AnwendungZavevoz, AbschnittDeduziz, "AnzahlBarBelegkopien", QString()),
                  "2");
    }
    kopien->setEditText(QStringLiteral("3"));
    dlg().erwarteMeldung(Antwort::Nein, "Soll die Rechnung archiviert werden?");
    klick("cmd_Barbelegerstellen");
    EXPECT_EQ(belegzahl(), 1);
    EXPECT_EQ(LeseEinstellung(AnwendungZavevoz, AbschnittDeduziz, "AnzahlBarBelegkopien", QString()), "3");
}

TEST_F(Barbelegdialog, TeilzahlungMitVermerkKassenbuchRegistrierungUndDruck) {
    beleg("RE-100", 100);
    NeueKassenbuchBuchung("", 80, 0, "Wechselgeld", "", "Anna");
    frm_Barbeleg* d = oeffne();
    betrag()->setText("40");
    kind<QLineEdit>("txt_referenz")->setText("Anzahlung");

    // Declined: nothing happens, the dialog stays open for another try.
    dlg().erwarteMeldung(Antwort::Nein, "Möchten Sie wirklich nur eine Teilsumme per 'Barzahlung' bezahlen?");
    klick("cmd_Barbelegerstellen");
    EXPECT_TRUE(d->isVisible());
    EXPECT_TRUE(kind<QPushButton>("cmd_Barbelegerstellen")->isEnabled());
    EXPECT_EQ(belegzahl(), 0);
    EXPECT_TRUE(dienst().anfragen().empty());
    EXPECT_EQ(dlg().aufzeichnung().back().titel, "Teilsumme?");

    dlg().erwarteMeldung(Antwort::Ja, "Teilsumme");
    klick("cmd_Barbelegerstellen");
    EXPECT_FALSE(d->isVisible());

    const Programmzustand& z = zustand();
    const QString vermerk = "Anzahlung | Teilbetrag (Zavevozssumme = 100,00)";
    EXPECT_EQ(z.BarbelegAbgebrochen, Falsch);
    EXPECT_EQ(z.BarbelegBetrag, 40);
    EXPECT_EQ(z.BarbelegZahlart, "Barzahlung");
    EXPECT_EQ(z.BarbelegReferenz, vermerk);
    EXPECT_EQ(z.LetzteBarbelegnummer, "1");
    EXPECT_EQ(z.RechnungArchivieren, Falsch);
    EXPECT_EQ(abschlag(), 40);
    // The payment is on the stored document already, with its history line.
    const ZavevozSatz b = gespeicherterBeleg("RE-100");
    EXPECT_EQ(ZahlVon(b.abschlag), 40);
    EXPECT_EQ(b.aktiv, 0);
    EXPECT_TRUE(
        QRegularExpression(R"(^\r\n\d\d\.\d\d\.\d{4} \d\d:\d\d:\d\d Barbeleg erstellen: Barzahlung 40,00 )"
                           R"(BelegNr\.: 1 \(Anzahlung \| Teilbetrag \(Zavevozssumme = 100,00\)\)\r\n$)")
            .match(b.beleghistory)
            .hasMatch())
        << b.beleghistory.toStdString();

    const KommunikationSatz s = *LeseBarbeleg(1);
    EXPECT_EQ(s.auftragsnummer, "RE-100");
    EXPECT_EQ(ZahlVon(s.betrag), 40);
    EXPECT_EQ(s.belegzusatztext, vermerk);
    EXPECT_EQ(s.EFSTA_Code, "STANDARDCODE");
    EXPECT_EQ(s.EFSTA_Link, "https://beleg.example/standard");
    EXPECT_EQ(s.EFSTA_Register, "127.0.0.1");
    EXPECT_EQ(s.EFSTA_Label, "");
    EXPECT_TRUE(s.EFSTA_Sendstring.contains("TN='1' T='40.00'"));
    ASSERT_EQ(dienst().anfragen().size(), 1u);
    EXPECT_EQ(QString::fromUtf8(dienst().anfragen()[0].inhalt), s.EFSTA_Sendstring);

    const KassenbuchSatz k = *kassenbucheintrag(2);
    EXPECT_EQ(ZahlVon(k.Zugang), 40);
    EXPECT_EQ(ZahlVon(k.Abgang), 0);
    EXPECT_EQ(ZahlVon(k.Saldo), 120);
    EXPECT_EQ(k.Zavevozsnummer, "RE-100");
    EXPECT_EQ(k.Buchungstext, "BarbelegNr.: 1");
    EXPECT_EQ(k.Buchungstext_Zusatz, vermerk);
    EXPECT_EQ(k.Benutzer, "Anna");

    ASSERT_EQ(drucke().size(), 1u);
    EXPECT_EQ(drucke()[0].auftrag.drucker, "Bondrucker");
    const QString text = drucke()[0].seiten.texte(0).join(' ');  // wrapped lines joined
    EXPECT_TRUE(text.contains("ZAHLUNGSBELEG 1"));
    EXPECT_TRUE(text.contains("€ 40,00"));
    EXPECT_TRUE(text.contains("Referenz: Rechnung RE-100 Müller GmbH"));
    EXPECT_TRUE(text.contains(vermerk));
    EXPECT_TRUE(text.contains("https://beleg.example/standard"));
    // The printer, sheet and copies stay as they were: nothing was changed in the dialog, so nothing is
    // written (the next opening shows the same).
    EXPECT_EQ(LeseEinstellung(AnwendungZavevoz, AbschnittDeduziz, "Belegdrucker", "?"), "Bondrucker");
    EXPECT_EQ(LeseEinstellung(AnwendungZavevoz, AbschnittDeduziz, "BelegdruckerIstA4", "?"), "?");
    EXPECT_EQ(LeseEinstellung(AnwendungZavevoz, AbschnittDeduziz, "AnzahlBarBelegkopien", "?"), "?");
}

// A receipt keeps the printer, sheet and copies the user changed in the dialog; those another workstation
// stored while the dialog was open and the user left as shown stay as it stored them.
TEST_F(Barbelegdialog, DruckwahlNurWasHierGeaendertWurde) {
    beleg("RE-101", 25);
    einstellung("BelegdruckerIstA4", "0");
    einstellung("AnzahlBarBelegkopien", "1");
    frm_Barbeleg* d = oeffne();
    // Another workstation, while the dialog is open.
    einstellung("Belegdrucker", "Laser");
    einstellung("BelegdruckerIstA4", "1");
    einstellung("AnzahlBarBelegkopien", "2");
    kind<QComboBox>("Combo_Belegkopie")->setEditText(QStringLiteral("3"));
    dlg().erwarteMeldung(Antwort::Nein, "Soll die Rechnung archiviert werden?");
    klick("cmd_Barbelegerstellen");
    EXPECT_FALSE(d->isVisible());
    EXPECT_EQ(belegzahl(), 1);
    EXPECT_EQ(LeseEinstellung(AnwendungZavevoz, AbschnittDeduziz, "Belegdrucker", "?"), "Laser");
    EXPECT_EQ(LeseEinstellung(AnwendungZavevoz, AbschnittDeduziz, "BelegdruckerIstA4", "?"), "1");
    EXPECT_EQ(LeseEinstellung(AnwendungZavevoz, AbschnittDeduziz, "AnzahlBarBelegkopien", "?"), "3");
}

TEST_F(Barbelegdialog, VolleZahlungFragtNachArchivUndBuchtLager) {
    // The final stock booking of the archived invoice is stored with the receipt, on its stored positions.
    zustand().WannLagerBuchung = BeiRechnung;
    for (const Antwort antwort : {Antwort::Nein, Antwort::Ja}) {
        beleg("RE-7", 100.3, 0.3);
        oeffne();
        dlg().erwarteMeldung(antwort,
                             "Diese Rechnung ist nun vollständig bezahlt. Soll die Rechnung archiviert");
        if (antwort == Antwort::Ja)
            dlg().erwarteMeldung(Antwort::OK, "Die endgültige Lagerbuchung wird nun durchgeführt!");
        klick("cmd_Barbelegerstellen");
        EXPECT_EQ(abschlag(), 100.3);
        EXPECT_EQ(zustand().RechnungArchivieren, antwort == Antwort::Ja ? Wahr : Falsch);
    }
    // The paid mark is stored with the receipt: archived, paid today in cash; the booked positions too.
    const ZavevozSatz b = gespeicherterBeleg("RE-7");
    EXPECT_EQ(ZahlVon(b.abschlag), 100.3);
    EXPECT_EQ(b.aktiv, 1);
    EXPECT_EQ(b.zahlart, "Barzahlung");
    EXPECT_EQ(b.zahldatum.datum(), QDate::currentDate());
    EXPECT_TRUE(b.beleghistory.endsWith(" Deduziz autom. archiviert: "));
    EXPECT_EQ(b.beleghistory.count("Barbeleg erstellen: Barzahlung 100,00 BelegNr.: 2"), 1);
    const Schalenergebnis positionen = FuehreSqlcipherAus(
        datei(Dateien::Zavevoz), zustand().Datenbankschluessel,
        QStringLiteral("SELECT artikelnummer, aktiv FROM artikel WHERE auftragsnummer = 'RE-7';"));
    EXPECT_EQ(positionen.ausgabe.trimmed(), "A1|1");
    const Schalenergebnis journal =
        FuehreSqlcipherAus(datei(Dateien::Lagerbewegungen), QString(),
                           QStringLiteral("SELECT Art, Artikelnummer, Menge FROM Buchungen;"));
    EXPECT_EQ(journal.ausgabe.trimmed(), "Verkauf|A1|-2.0");
}

// A typed fraction of a cent, or 0: a receipt is whole cents and never 0, so the box is named and nothing is
// stored, booked or signed; the box shows the open amount again. Whole cents make the receipt.
TEST_F(Barbelegdialog, BetragMitBruchteilEinesCentsOderNullWirdAbgelehnt) {
    beleg("RE-30", 100);
    frm_Barbeleg* d = oeffne();
    for (const char* text : {"100,004", "0,004", "0", "0,00"}) {
        SCOPED_TRACE(text);
        betrag()->setText(QString::fromLatin1(text));
        dlg().erwarteMeldung(Antwort::OK, QStringLiteral("Im Feld „Betrag“ steht „%1“.").arg(text));
        klick("cmd_Barbelegerstellen");
        EXPECT_TRUE(dlg().alleVerbraucht()) << dlg().offeneErwartungen().toStdString();
        EXPECT_TRUE(d->isVisible());
        EXPECT_EQ(betrag()->text(), "100,00");
    }
    EXPECT_EQ(belegzahl(), 0);
    EXPECT_FALSE(kassenbucheintrag(1));
    EXPECT_EQ(ZahlVon(gespeicherterBeleg("RE-30").abschlag), 0);
    EXPECT_TRUE(dienst().anfragen().empty());

    betrag()->setText("100,00");
    dlg().erwarteMeldung(Antwort::Nein, "vollständig bezahlt");
    klick("cmd_Barbelegerstellen");
    ASSERT_EQ(belegzahl(), 1);
    EXPECT_EQ(ZahlVon(LeseBarbeleg(1)->betrag), 100);
    EXPECT_EQ(ZahlVon(kassenbucheintrag(1)->Zugang), 100);
    ASSERT_EQ(dienst().anfragen().size(), 1u);
    EXPECT_TRUE(QString::fromUtf8(dienst().anfragen()[0].inhalt).contains("T='100.00'"));
}

TEST_F(Barbelegdialog, FalscheBetraegeWerdenZurueckgesetzt) {
    beleg("RE-1", 100.3);
    frm_Barbeleg* d = oeffne();
    auto* referenz = kind<QLineEdit>("txt_referenz");
    struct Fall {
        QString text, meldung;
    };
    const std::vector<Fall> faelle = {
        {"12a", "Summe nicht numerisch!"},
        {"1,2,3", "Summe nicht numerisch!"},
        {"100,40", "Summe übersteigt noch offenen Betrag!\nBelegsumme: 100,30\nEingegebene Summe: 100,40"},
        {"-5", "Zu einer Rechnung kann nur ein positiver Betrag bezahlt werden!"},
    };
    for (const Fall& f : faelle) {
        betrag()->setFocus();
        betrag()->setText(f.text);
        dlg().erwarteMeldung(Antwort::OK, f.meldung);
        referenz->setFocus();  // leaving the box checks it
        EXPECT_EQ(betrag()->text(), "100,30") << f.text.toStdString();
    }
    betrag()->setFocus();
    betrag()->setText("12.5");
    referenz->setFocus();
    EXPECT_EQ(betrag()->text(), "12,5");

    // Clicking a button checks the box too, and a refused amount issues nothing.
    betrag()->setText("abc");
    dlg().erwarteMeldung(Antwort::OK, "Summe nicht numerisch!");
    klick("cmd_EC");
    EXPECT_TRUE(d->isVisible());
    EXPECT_EQ(belegzahl(), 0);
    EXPECT_EQ(betrag()->text(), "100,30");
}

TEST_F(Barbelegdialog, ZahlartIstDieDesGedruecktenKnopfs) {
    beleg("RE-5", 1500);
    NeueKassenbuchBuchung("", 80, 0, "Wechselgeld", "", "Anna");
    frm_Barbeleg* d = oeffne();
    auto* art = kind<QComboBox>("Combobox_Zahlart");
    // A card button refused for its amount, or declined at the partial-payment question, changes no kind.
    betrag()->setText("abc");
    dlg().erwarteMeldung(Antwort::OK, "Summe nicht numerisch!");
    klick("cmd_EC");
    EXPECT_EQ(betrag()->text(), "1500,00");
    betrag()->setText("1.000");
    dlg().erwarteMeldung(Antwort::Nein, "Teilsumme per 'Kreditkarte'");
    klick("cmd_kredit");
    EXPECT_TRUE(d->isVisible());
    EXPECT_EQ(art->currentText(), "Barzahlung");
    EXPECT_EQ(kind<QPushButton>("cmd_Barbelegerstellen")->text(), "Barzahlung");

    // The main button issues the kind it names: a cash receipt of 1.000,00 in the cash book.
    dlg().erwarteMeldung(Antwort::Ja, "Teilsumme per 'Barzahlung'");
    klick("cmd_Barbelegerstellen");
    EXPECT_FALSE(d->isVisible());
    ASSERT_EQ(belegzahl(), 1);
    EXPECT_EQ(LeseBarbeleg(1)->zahlart, "Barzahlung");
    EXPECT_EQ(ZahlVon(LeseBarbeleg(1)->betrag), 1000);
    EXPECT_EQ(ZahlVon(kassenbucheintrag(2)->Zugang), 1000);
    EXPECT_EQ(zustand().BarbelegZahlart, "Barzahlung");
    EXPECT_EQ(ZahlVon(gespeicherterBeleg("RE-5").abschlag), 1000);
    ASSERT_EQ(dienst().anfragen().size(), 1u);
    EXPECT_TRUE(QString::fromUtf8(dienst().anfragen()[0].inhalt).contains("T='1000.00'"));
    EXPECT_TRUE(dlg().alleVerbraucht());

    // A kind handed over from the list is the main button's: the order editor's card payment.
    frm_Barbeleg::entlade();
    beleg("RE-6", 30);
    zustand().BarbelegZahlart = "EC-Karte";
    oeffne();
    EXPECT_EQ(kind<QPushButton>("cmd_Barbelegerstellen")->text(), "EC-Karte");
    dlg().erwarteMeldung(Antwort::Nein, "vollständig bezahlt");
    klick("cmd_Barbelegerstellen");
    EXPECT_EQ(LeseBarbeleg(2)->zahlart, "EC-Karte");
    EXPECT_FALSE(kassenbucheintrag(3));
}

TEST_F(Barbelegdialog, BetragLiestJedenTextWieJedesZahlenfeld) {
    // The amount box reads as every box of a typed amount (tests/support/zahleneingaben.h); a receipt is in
    // whole cents, never 0. Each text against an open 5.000,00: a partial payment in cash, or the box named
    // and set back.
    int belege = 0;
    for (const Zahleneingabe& e : Zahleneingaben()) {
        SCOPED_TRACE(e.text);
        const QString nummer = QStringLiteral("RE-T%1").arg(++belege);
        beleg(nummer, 5000);
        frm_Barbeleg* d = oeffne();
        betrag()->setText(QString::fromUtf8(e.text));
        const bool cent = e.zahl && std::abs(*e.zahl * 100 - std::round(*e.zahl * 100)) < 1e-9;
        const bool genommen = cent && *e.zahl > 0 && *e.zahl <= 5000;
        if (genommen) {
            dlg().erwarteMeldung(Antwort::Ja, "Teilsumme per 'Barzahlung'");
        } else if (!e.zahl) {
            dlg().erwarteMeldung(Antwort::OK, "Summe nicht numerisch!");
        } else if (cent && *e.zahl < 0) {
            dlg().erwarteMeldung(Antwort::OK, "nur ein positiver Betrag");
        } else if (cent && *e.zahl > 5000) {
            dlg().erwarteMeldung(Antwort::OK, "Summe übersteigt noch offenen Betrag!");
        } else {
            dlg().erwarteMeldung(Antwort::OK, QStringLiteral("Im Feld „Betrag“ steht"));
        }
        klick("cmd_Barbelegerstellen");
        EXPECT_TRUE(dlg().alleVerbraucht()) << dlg().offeneErwartungen().toStdString();
        EXPECT_EQ(d->isVisible(), !genommen);
        if (genommen) {
            const double cent = std::round(*e.zahl * 100) / 100;
            const QString gespeichert =
                FuehreSqlcipherAus(Datenbankpfad(Dateien::Zavevoz), Datenbankschluessel(Dateien::Zavevoz),
                                   QStringLiteral("SELECT printf('%.4f', abschlag) FROM zavevoz WHERE "
                                                  "auftragsnummer = '%1';")
                                       .arg(nummer))
                    .ausgabe.trimmed();
            EXPECT_EQ(gespeichert, QString::number(cent, 'f', 4));
            EXPECT_TRUE(QString::fromUtf8(dienst().anfragen().back().inhalt)
                            .contains(QStringLiteral("T='%1'").arg(QString::number(cent, 'f', 2))));
        } else {
            EXPECT_EQ(betrag()->text(), "5000,00");
        }
        frm_Barbeleg::entlade();
    }
}

TEST_F(Barbelegdialog, GutschriftWirdBarAusgezahlt) {
    beleg("GS-3", -50, 0, Gutschrift);
    NeueKassenbuchBuchung("", 80, 0, "Wechselgeld", "", "Anna");
    oeffne();
    betrag()->setText("-20");
    dlg().erwarteMeldung(Antwort::Nein, "Teilsumme");  // a partial refund is asked about, not refused
    klick("cmd_Barbelegerstellen");
    betrag()->setText("-50");
    dlg().erwarteMeldung(Antwort::Nein, "vollständig bezahlt");
    klick("cmd_Barbelegerstellen");
    const KassenbuchSatz k = *kassenbucheintrag(2);
    EXPECT_EQ(ZahlVon(k.Zugang), 0);
    EXPECT_EQ(ZahlVon(k.Abgang), -50);
    EXPECT_EQ(ZahlVon(k.Saldo), 30);
    EXPECT_EQ(ZahlVon(LeseBarbeleg(1)->betrag), -50);
    EXPECT_TRUE(LeseBarbeleg(1)->EFSTA_Sendstring.contains("T='-50.00'"));
}

TEST_F(Barbelegdialog, KartenzahlungOhneKassenbuch) {
    beleg("RE-2", 30);
    frm_Barbeleg* d = oeffne();
    dlg().erwarteMeldung(Antwort::Nein, "vollständig bezahlt");
    klick("cmd_EC");
    EXPECT_FALSE(d->isVisible());
    EXPECT_EQ(zustand().BarbelegZahlart, "EC-Karte");
    EXPECT_EQ(LeseBarbeleg(1)->zahlart, "EC-Karte");
    EXPECT_EQ(BekannterKassenbestand(), 0);
    EXPECT_FALSE(kassenbucheintrag(1));
}

TEST_F(Barbelegdialog, NullbelegNurMitSeinemKnopf) {
    nullbeleg();
    NeueKassenbuchBuchung("", 80, 0, "Wechselgeld", "", "Anna");
    frm_Barbeleg* d = oeffne();
    auto* haupt = kind<QPushButton>("cmd_Barbelegerstellen");
    EXPECT_EQ(haupt->text(), "Nullbeleg");
    EXPECT_EQ(haupt->width(), TwipsZuPixel(9495));
    for (const char* weg : {"cmd_EC", "cmd_kredit", "cmd_PayPal", "Combobox_Zahlart"})
        EXPECT_FALSE(kind<QWidget>(weg)->isVisible()) << weg;
    EXPECT_TRUE(kind<QPushButton>("cmd_abbrechen")->isVisible());
    EXPECT_EQ(betrag()->text(), "0,00");
    EXPECT_FALSE(betrag()->isEnabled());
    klick("cmd_Barbelegerstellen");  // no question at all
    EXPECT_FALSE(d->isVisible());
    const KommunikationSatz s = *LeseBarbeleg(1);
    EXPECT_EQ(s.auftragsnummer, "-");
    EXPECT_EQ(s.zahlart, "-");
    EXPECT_EQ(ZahlVon(s.betrag), 0);
    EXPECT_TRUE(s.EFSTA_Sendstring.contains(
        "TN='1' T='0.00'><TaxA><Tax Prc='0.00' Net='0.00' TAmt='0.00' Amt='0.00'/></TaxA>"));
    EXPECT_FALSE(kassenbucheintrag(2));
    EXPECT_EQ(drucke().size(), 1u);
}

TEST_F(Barbelegdialog, SchliessenIstAbbrechen) {
    beleg("RE-3", 10);
    for (const bool knopf : {true, false}) {
        zustand().LetzteBarbelegnummer = "7";
        frm_Barbeleg* d = oeffne();
        EXPECT_EQ(zustand().BarbelegAbgebrochen, Falsch);
        if (knopf)
            klick("cmd_abbrechen");
        else
            d->close();
        EXPECT_FALSE(d->isVisible());
        EXPECT_EQ(zustand().BarbelegAbgebrochen, Wahr);
        EXPECT_EQ(zustand().LetzteBarbelegnummer, "7");
    }
    EXPECT_EQ(belegzahl(), 0);
    EXPECT_TRUE(drucke().empty());
}

TEST_F(Barbelegdialog, UnerreichbarerDienstEndetNichtUndBelegBleibtUnsigniert) {
    zustand().EFSTAPort = QString::number(Fiskaldienst::geschlossenerPort());
    beleg("RE-4", 25);
    frm_Barbeleg* d = oeffne();
    dlg().erwarteMeldung(Antwort::Ja, "vollständig bezahlt");
    dlg().erwarteMeldung(Antwort::OK, "ist nicht erreichbar!");
    klick("cmd_Barbelegerstellen");  // Prozessende would throw here
    EXPECT_FALSE(d->isVisible());
    EXPECT_EQ(zustand().BarbelegAbgebrochen, Falsch);
    EXPECT_EQ(zustand().RechnungArchivieren, Wahr);
    EXPECT_EQ(abschlag(), 25);
    const KommunikationSatz s = *LeseBarbeleg(1);
    EXPECT_EQ(s.EFSTA_Label, "Sicherheitseinrichtung ausgefallen");
    EXPECT_FALSE(IstSignierterBarbeleg(s));
    EXPECT_EQ(ZahlVon(kassenbucheintrag(1)->Zugang), 25);
    ASSERT_EQ(drucke().size(), 1u);
    EXPECT_TRUE(drucke()[0].seiten.texte(0).contains("Sicherheitseinrichtung ausgefallen"));
}

// The service reads the whole receipt, then the line drops (no answer, half an answer, or before it read
// anything): receipt 17 is never sent a second time; it stays stored and printed as not signed, and the user
// is told that the service may hold it.
TEST_F(Barbelegdialog, AbgebrochenerDienstSigniertKeinenBelegZweimal) {
    struct Fall {
        const char* name;
        std::function<void()> stoere;
    };
    const std::vector<Fall> faelle = {
        {"nach der Anfrage", [&] { dienst().antworte(Fiskaldienst::abbrechen()); }},
        {"mitten in der Antwort", [&] { dienst().antworte(Fiskaldienst::abbrechenMitten()); }},
        {"vor der Anfrage", [&] { dienst().trenneVorAnfrage(); }},
    };
    qint32 nummer = 0;
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        const size_t vorher = dienst().anfragen().size();
        const int getrennt = dienst().getrennteVerbindungen();
        f.stoere();
        nullbeleg();
        oeffne();
        dlg().erwarteMeldung(Antwort::OK, "hat die Anfrage womöglich erhalten und registriert");
        klick("cmd_Barbelegerstellen");
        ++nummer;
        // One connection for the receipt: a second one would have been signed ("STANDARDCODE").
        EXPECT_EQ(dienst().anfragen().size() - vorher + size_t(dienst().getrennteVerbindungen() - getrennt),
                  1u);
        const KommunikationSatz s = *LeseBarbeleg(nummer);
        EXPECT_EQ(s.EFSTA_Label, "Sicherheitseinrichtung ausgefallen");
        EXPECT_FALSE(IstSignierterBarbeleg(s));
        EXPECT_EQ(s.EFSTA_Code, "");
        EXPECT_TRUE(s.EFSTA_Sendstring.contains(QStringLiteral("TN='%1'").arg(nummer)));
        ASSERT_EQ(drucke().size(), size_t(nummer));
        const QString gedruckt = drucke().back().seiten.texte(0).join('\n');
        EXPECT_TRUE(gedruckt.contains("Sicherheitseinrichtung ausgefallen"));
        EXPECT_FALSE(gedruckt.contains("CODE-DER-HAELFTE"));
    }
}

TEST_F(Barbelegdialog, AusgefalleneSignatureinrichtungWirdGespeichertUndGedruckt) {
    dienst().antworte(Fiskaldienst::ausgefallen());
    auto bediener = klicke(Zavevoz_Sicherheitseinrichtungausgefallen::instanz(), "Command3");
    nullbeleg();
    oeffne();
    klick("cmd_Barbelegerstellen");
    EXPECT_EQ(bediener->anzeigen(), 1);
    EXPECT_EQ(LeseBarbeleg(1)->EFSTA_Label, "Sicherheitseinrichtung ausgefallen");
    EXPECT_EQ(zustand().BarbelegLabel, "Sicherheitseinrichtung ausgefallen");
    ASSERT_EQ(drucke().size(), 1u);
    EXPECT_TRUE(drucke()[0].seiten.texte(0).join('\n').contains("Sicherheitseinrichtung ausgefallen"));
}

TEST_F(Barbelegdialog, GesperrteDateienHaltenDenBelegAuf) {
    beleg("RE-5", 60);
    NeueKassenbuchBuchung("", 80, 0, "Wechselgeld", "", "Anna");
    ErstelleFiscalDatenbank();
    datenbank::setzeWartezeit(50);
    for (const QString& datei : {Dateien::Kassenbuch, Dateien::Fiscal, Dateien::Zavevoz}) {
        frm_Barbeleg* d = oeffne();
        datenbank::Verbindung anderer = OeffneDatenbank(datei);
        datenbank::Transaktion sperre(anderer);
        dlg().erwarteMeldung(Antwort::Ja, "vollständig bezahlt");  // asked before anything is stored
        dlg().erwarteMeldung(Antwort::OK, "wird gerade an einem anderen Arbeitsplatz benutzt");
        klick("cmd_Barbelegerstellen");
        EXPECT_EQ(dlg().aufzeichnung().back().titel, "Barbeleg nicht erstellt");
        EXPECT_TRUE(d->isVisible()) << datei.toStdString();
        EXPECT_TRUE(kind<QPushButton>("cmd_Barbelegerstellen")->isEnabled());
        d->hide();
    }
    datenbank::setzeWartezeit(5000);
    EXPECT_EQ(belegzahl(), 0);
    EXPECT_EQ(BekannterKassenbestand(), 80);
    EXPECT_TRUE(dienst().anfragen().empty());
    EXPECT_EQ(abschlag(), 0);
    EXPECT_EQ(zustand().RechnungArchivieren, Falsch);
    LadeAuftraege(Belegfilter(), "RE-5");
    EXPECT_EQ(abschlag(), 0);
    EXPECT_EQ(std::as_const(zustand().GeladeneAuftraege)[Programmzustand::Arbeitsbeleg].aktiv, 0);
    EXPECT_TRUE(drucke().empty());
}

// The data folder gone while the dialog is open: that is told before the question whether the invoice now
// paid in full is to be archived; nothing is stored, registered or printed.
TEST_F(Barbelegdialog, OhneDatenordnerKeineFrageUndKeinBeleg) {
    beleg("RE-7", 100.3, 0.3);
    frm_Barbeleg* d = oeffne();
    const QString datenpfad = zustand().Datenpfad;
    zustand().Datenpfad = datei("weg") + QDir::separator();
    dlg().erwarteMeldung(Antwort::OK, "Kein Zugriff auf den Datenordner " +
                                          QDir::toNativeSeparators(zustand().Datenpfad) +
                                          " möglich!\nÜberprüfen Sie Ihre VPN- oder Netzwerkverbindung.\n\n"
                                          "Der Barbeleg wurde nicht erstellt.");
    klick("cmd_Barbelegerstellen");
    EXPECT_EQ(dlg().aufzeichnung().size(), 1u) << "no question before";
    EXPECT_TRUE(d->isVisible());
    EXPECT_TRUE(kind<QPushButton>("cmd_Barbelegerstellen")->isEnabled());
    EXPECT_FALSE(QFileInfo::exists(zustand().Datenpfad));
    zustand().Datenpfad = datenpfad;
    EXPECT_EQ(belegzahl(), 0);
    EXPECT_EQ(abschlag(), 0.3) << "what was paid before";
    EXPECT_TRUE(dienst().anfragen().empty());
    EXPECT_TRUE(drucke().empty());
}

TEST_F(Barbelegdialog, OeffnerZeigtDenDialogModal) {
    InstalliereKassenFenster();
    EXPECT_TRUE(OeffneBarbeleg().installiert());
    beleg("RE-6", 15);
    zustand().EFSTAAktiv = Falsch;
    dlg().erwarteMeldung(Antwort::Nein, "vollständig bezahlt");
    bool gezeigt = false;
    Fensterbediener bediener(frm_Barbeleg::instanz(), [&](int) {
        gezeigt = true;
        frm_Barbeleg::instanz()->findChild<QPushButton*>("cmd_PayPal")->click();
    });
    OeffneBarbeleg()();
    EXPECT_TRUE(gezeigt);
    EXPECT_EQ(zustand().BarbelegAbgebrochen, Falsch);
    EXPECT_EQ(zustand().BarbelegZahlart, "PayPal");
    EXPECT_EQ(zustand().LetzteBarbelegnummer, "1");
    EXPECT_TRUE(dienst().anfragen().empty()) << "fiscal function off";
    datenbank::Verbindung v = OeffneDatenbank(Dateien::Fiscal);
    EXPECT_FALSE(v.einzelwert(u"SELECT EFSTA_Link FROM Kommunikation"));
    ASSERT_EQ(drucke().size(), 1u);
    EXPECT_EQ(drucke()[0].seiten.texte(0).back(), ".");
    OeffneBarbeleg().installiere({});
}

namespace {

// The scripted dialogs, but the program ends at once where the printer dialog would show: what it stored
// until then is all that is left. The child tells the parent what it saw, and ends with an error when an
// expectation failed or a scripted answer was never asked for.
class EndeAmDruckdialog : public SkriptDialoge {
  public:
    std::optional<dialoge::Druckerwahl> druckerWaehlen(const dialoge::Druckerwahl&) override {
        const bool fehler = ::testing::Test::HasFailure() || !alleVerbraucht();
        std::printf("Dialoge bis zum Druckdialog:\n");
        for (const Aufruf& a : aufzeichnung())
            std::printf("  %s \"%s\": %s\n", qPrintable(artName(a.art)), qPrintable(a.titel),
                        qPrintable(a.text));
        if (!alleVerbraucht()) std::printf("Nicht verwendet:\n%s\n", qPrintable(offeneErwartungen()));
        std::fflush(stdout);
        std::fflush(stderr);
        _exit(fehler ? 1 : 0);
    }
};

}  // namespace

// Run by the test below as a process of its own (with the parent's data folder and fiscal service): the road
// of a new user, "Barbeleg erstellen" in the main window for the selected invoice, paid in cash and archived,
// until the printer dialog, where the program ends.
TEST_F(Barbelegdialog, DISABLED_KindprozessEndetAmDruckdialog) {
    const QString daten = qEnvironmentVariable("ZAVEVOZ_KIND_DATENPFAD");
    if (daten.isEmpty())
        GTEST_SKIP() << "only as the child of ProgrammendeAmDruckdialogLaesstNichtsZweimalBezahlen";
    Programmzustand& z = zustand();
    z.Datenpfad = daten;
    z.EFSTAPort = qEnvironmentVariable("ZAVEVOZ_KIND_PORT");
    z.Belegerteilungspflicht = Wahr;
    einstellung("Belegdrucker", "");  // the printer dialog asks
    InstalliereKassenFenster();
    auto* skript = new EndeAmDruckdialog;
    skript->erwarteMeldung(Antwort::Ja, "Diese Rechnung ist nun vollständig bezahlt");
    dialoge::setzeDialoge(std::unique_ptr<dialoge::Dialoge>(skript));
    Zavevoz_Hauptform::setzeWarten([](double) {});
    Zavevoz_Hauptform haupt;
    haupt.show();
    haupt.AktualisiereListe();
    waehleImHauptfenster(haupt, "RE-9");
    Fensterbediener bediener(frm_Barbeleg::instanz(), [&haupt](int) {
        // The main window becomes active while the dialog runs (a click on it, another window closing).
        QEvent aktiv(QEvent::WindowActivate);
        QApplication::sendEvent(&haupt, &aktiv);
        frm_Barbeleg::instanz()->findChild<QPushButton*>("cmd_Barbelegerstellen")->click();
    });
    auto* knopf = static_cast<QToolButton*>(haupt.element("Command22"));
    if (knopf->text() != u"Barbeleg erstellen") _exit(2);
    knopf->click();
    _exit(3);  // the printer dialog was never reached
}

TEST_F(Barbelegdialog, ProgrammendeAmDruckdialogLaesstNichtsZweimalBezahlen) {
    beleg("RE-9", 100);
    QProcess kind;
    QProcessEnvironment umgebung = QProcessEnvironment::systemEnvironment();
    umgebung.insert("ZAVEVOZ_KIND_DATENPFAD", datenordner());
    umgebung.insert("ZAVEVOZ_KIND_PORT", dienst().portText());
    umgebung.insert("QT_QPA_PLATFORM", "offscreen");
    // The child runs its one test whatever part of the program this process is.
    umgebung.remove("GTEST_TOTAL_SHARDS");
    umgebung.remove("GTEST_SHARD_INDEX");
    kind.setProcessEnvironment(umgebung);
    kind.setProcessChannelMode(QProcess::MergedChannels);
    kind.start(QCoreApplication::applicationFilePath(),
               {"--gtest_also_run_disabled_tests",
                "--gtest_filter=Barbelegdialog.DISABLED_KindprozessEndetAmDruckdialog"});
    ASSERT_TRUE(kind.waitForFinished(120000));
    ASSERT_EQ(kind.exitStatus(), QProcess::NormalExit);
    ASSERT_EQ(kind.exitCode(), 0) << kind.readAll().toStdString();

    // One receipt, registered and signed, one cash-book entry, and the invoice paid and archived with it.
    EXPECT_EQ(belegzahl(), 1);
    const KommunikationSatz s = *LeseBarbeleg(1);
    EXPECT_EQ(s.auftragsnummer, "RE-9");
    EXPECT_EQ(ZahlVon(s.betrag), 100);
    EXPECT_TRUE(IstSignierterBarbeleg(s));
    EXPECT_EQ(dienst().anfragen().size(), 1u);
    EXPECT_EQ(ZahlVon(kassenbucheintrag(1)->Zugang), 100);
    const ZavevozSatz b = gespeicherterBeleg("RE-9");
    EXPECT_EQ(ZahlVon(b.abschlag), 100);
    EXPECT_EQ(b.aktiv, 1);
    EXPECT_EQ(b.zahlart, "Barzahlung");
    EXPECT_EQ(b.zahldatum.datum(), QDate::currentDate());
    EXPECT_EQ(b.beleghistory.count("Barbeleg erstellen: Barzahlung 100,00 BelegNr.: 1"), 1);

    // Nothing is open any more: the dialog says so and opens not, never a box of 0,00 that it refuses.
    zustand().GewaehlteZavevozsnummer = "RE-9";
    zustand().BarbelegZavevozsnummer = "RE-9";
    dlg().erwarteMeldung(Antwort::OK,
                         "Die Rechnung RE-9 ist bereits als bezahlt abgeschlossen (archiviert).");
    EXPECT_FALSE(frm_Barbeleg::instanz()->Form_Load());
    EXPECT_TRUE(dlg().alleVerbraucht()) << dlg().offeneErwartungen().toStdString();
}

// A receipt started from an editor on an invoice paid in full meanwhile (or a credit note paid out): the
// dialog says that it is paid and makes no receipt; a document of 0,00 and the zero receipt open as before.
TEST_F(Barbelegdialog, BezahlterBelegSagtDassErBezahltIst) {
    Programmzustand& z = zustand();
    beleg("RE-31", 120, 120);
    dlg().erwarteMeldung(Antwort::OK,
                         "Die Rechnung RE-31 ist bereits bezahlt.\n\nEs wurde kein Barbeleg erstellt.");
    EXPECT_EQ(frm_Barbeleg::instanz()->exec(), QDialog::Rejected);
    EXPECT_TRUE(dlg().alleVerbraucht()) << dlg().offeneErwartungen().toStdString();
    EXPECT_EQ(dlg().aufzeichnung().back().titel, "Barbeleg nicht erstellt");
    EXPECT_EQ(z.BarbelegAbgebrochen, Wahr);
    EXPECT_EQ(belegzahl(), 0);

    beleg("GU-31", -50, -50, Gutschrift);
    dlg().erwarteMeldung(Antwort::OK, "Die Gutschrift GU-31 ist bereits ausgezahlt.");
    EXPECT_FALSE(frm_Barbeleg::instanz()->Form_Load());

    beleg("RE-32", 0, 0);
    EXPECT_TRUE(frm_Barbeleg::instanz()->Form_Load());
    nullbeleg();
    EXPECT_TRUE(frm_Barbeleg::instanz()->Form_Load());
    EXPECT_TRUE(dlg().alleVerbraucht()) << dlg().offeneErwartungen().toStdString();
}

// The whole road in one process: "Barbeleg erstellen" in the main window for the selected invoice, and the
// main window activated while the dialog runs. The list waits for the dialog; the paid invoice keeps its
// number, amount and customer and is archived with payment kind and date.
TEST_F(Barbelegdialog, AktivierungDesHauptfenstersLeertDenBelegUnterDemDialogNicht) {
    Programmzustand& z = zustand();
    beleg("RE-21", 100, 0, Rechnung, "K-7");
    beleg("RE-22", 40);
    z.Belegerteilungspflicht = Wahr;
    InstalliereKassenFenster();
    Zavevoz_Hauptform::setzeWarten([](double) {});
    Zavevoz_Hauptform haupt;
    haupt.show();
    haupt.AktualisiereListe();
    waehleImHauptfenster(haupt, "RE-21");
    int aufbautenUnterDemDialog = -1;
    bool faelligUnterDemDialog = false;
    Fensterbediener bediener(frm_Barbeleg::instanz(), [&](int) {
        const int vorher = haupt.listenaufbauten();
        QEvent aktiv(QEvent::WindowActivate);
        QApplication::sendEvent(&haupt, &aktiv);
        haupt.AktualisiereListe();  // any other road to a rebuild waits as well
        aufbautenUnterDemDialog = haupt.listenaufbauten() - vorher;
        faelligUnterDemDialog = haupt.listeFaellig();
        frm_Barbeleg::instanz()->findChild<QPushButton*>("cmd_Barbelegerstellen")->click();
    });
    dlg().erwarteMeldung(Antwort::Ja, "Diese Rechnung ist nun vollständig bezahlt");
    auto* knopf = static_cast<QToolButton*>(haupt.element("Command22"));
    ASSERT_EQ(knopf->text(), "Barbeleg erstellen");
    knopf->click();
    ASSERT_EQ(bediener.anzeigen(), 1);
    EXPECT_EQ(aufbautenUnterDemDialog, 0) << "no list was loaded under the dialog";
    EXPECT_TRUE(faelligUnterDemDialog);

    const ZavevozSatz b = gespeicherterBeleg("RE-21");
    EXPECT_EQ(b.auftragsnummer, "RE-21");
    EXPECT_EQ(ZahlVon(b.bruttobetrag), 100);
    EXPECT_EQ(b.kundennummer, "K-7");
    EXPECT_EQ(b.firma, "Müller GmbH");
    EXPECT_EQ(ZahlVon(b.abschlag), 100);
    EXPECT_EQ(b.aktiv, 1);
    EXPECT_EQ(b.zahlart, "Barzahlung");
    EXPECT_EQ(b.zahldatum.datum(), QDate::currentDate());
    EXPECT_EQ(b.beleghistory.count("Barbeleg erstellen: Barzahlung 100,00 BelegNr.: 1"), 1);
    EXPECT_EQ(b.beleghistory.count("autom. archiviert"), 1);
    EXPECT_EQ(belegzahl(), 1);
    EXPECT_EQ(ZahlVon(kassenbucheintrag(1)->Zugang), 100);
    EXPECT_EQ(drucke().size(), 1u);
    // The other document is untouched, and no empty row came in.
    EXPECT_EQ(ZahlVon(gespeicherterBeleg("RE-22").bruttobetrag), 40);
    {
        datenbank::Verbindung v = OeffneDatenbank(Dateien::Zavevoz);
        EXPECT_EQ(std::get<qint64>(*v.einzelwert(u"SELECT count(*) FROM zavevoz")), 2);
    }

    // Once the dialog has closed, the waiting rebuild runs.
    QApplication::processEvents();
    EXPECT_FALSE(haupt.listeFaellig());
    EXPECT_GE(zustand().AnzahlAuftraege, 2);
    haupt.close();
}

// A fully paid invoice is archived on the document as stored after the question, not on what the working
// slot held before it: a rebuild or another workstation meanwhile changes nothing of its number or amount.
TEST_F(Barbelegdialog, BereitsBezahlteRechnungWirdNachDerFrageNeuGeladenArchiviert) {
    Programmzustand& z = zustand();
    beleg("RE-23", 80, 80, Rechnung, "K-8");
    z.Belegerteilungspflicht = Wahr;
    InstalliereKassenFenster();
    Zavevoz_Hauptform::setzeWarten([](double) {});
    Zavevoz_Hauptform haupt;
    haupt.show();
    haupt.AktualisiereListe();
    waehleImHauptfenster(haupt, "RE-23");
    auto* knopf = static_cast<QToolButton*>(haupt.element("Command22"));
    // While the question waits, the working slot is emptied (as a list load did).
    struct Leerend : SkriptDialoge {
        explicit Leerend(SkriptDialoge& z) : ziel(z) {}
        dialoge::Antwort meldung(const dialoge::Meldung& m) override {
            zustand().GeladeneAuftraege.leeren();
            return ziel.meldung(m);
        }
        SkriptDialoge& ziel;
    };
    std::unique_ptr<dialoge::Dialoge> skript = dialoge::setzeDialoge(std::make_unique<Leerend>(dlg()));
    dlg().erwarteMeldung(Antwort::Ja, "bereits vollständig bezahlt");
    knopf->click();
    dialoge::setzeDialoge(std::move(skript));
    const ZavevozSatz b = gespeicherterBeleg("RE-23");
    EXPECT_EQ(ZahlVon(b.bruttobetrag), 80);
    EXPECT_EQ(b.kundennummer, "K-8");
    EXPECT_EQ(ZahlVon(b.abschlag), 80);
    EXPECT_EQ(b.aktiv, 1);
    EXPECT_EQ(b.zahlart, "Barzahlung");
    EXPECT_EQ(b.beleghistory.count("autom. archiviert"), 1);
    EXPECT_EQ(belegzahl(), 0) << "no receipt for a paid invoice";
    haupt.close();
}

TEST_F(Barbelegdialog, NichtGedruckterBelegVerweistAufDenNachdruck) {
    beleg("RE-10", 80);
    einstellung("Belegdrucker", "");
    oeffne();
    dlg().erwarteMeldung(Antwort::Nein, "vollständig bezahlt");
    dlg().erwarteDruckerwahl(std::nullopt);  // the printer choice cancelled
    dlg().erwarteMeldung(Antwort::OK,
                         "Der Zahlungsbeleg Nr. 1 wurde nicht gedruckt.\n\nDer Barbeleg ist gespeichert. "
                         "Sie können ihn unter \"Sonderfunktionen\" / \"Zahlungsbelege nachdrucken, "
                         "Belegexport und Beleglisten\" mit der Belegnummer 1 drucken.");
    klick("cmd_Barbelegerstellen");
    EXPECT_EQ(dlg().aufzeichnung().back().titel, "Nicht gedruckt");
    EXPECT_EQ(zustand().BarbelegAbgebrochen, Falsch) << "the receipt exists";
    EXPECT_TRUE(drucke().empty());

    // A printer that fails says why.
    beleg("RE-11", 20);
    einstellung("Belegdrucker", "Bondrucker");
    {
        Druckaufzeichnung kaputt(false);
        oeffne();
        dlg().erwarteMeldung(Antwort::Nein, "vollständig bezahlt");
        dlg().erwarteMeldung(Antwort::OK,
                             "Der Zahlungsbeleg Nr. 2 konnte nicht gedruckt werden:\nDrucker nicht "
                             "bereit\n\nDer Barbeleg ist gespeichert.");
        klick("cmd_Barbelegerstellen");
        EXPECT_EQ(dlg().aufzeichnung().back().titel, "Druckfehler");
    }

    // The reprint prints the first one with its signature and the copy mark.
    Zavevoz_Belegnachdruck* n = Zavevoz_Belegnachdruck::instanz();
    n->Form_Load();
    n->findChild<QLineEdit*>("txt_Belegnummer")->setText("1");
    n->findChild<QPushButton*>("cmd_Barbelegerstellen")->click();
    ASSERT_EQ(drucke().size(), 1u);
    const QString text = drucke()[0].seiten.texte(0).join(' ');
    EXPECT_TRUE(text.contains("ZAHLUNGSBELEG 1"));
    EXPECT_TRUE(text.contains("€ 80,00"));
    EXPECT_TRUE(text.endsWith("https://beleg.example/standard BELEGKOPIE"));
    Zavevoz_Belegnachdruck::entlade();
}

TEST_F(Barbelegdialog, BelegWaehrendEinerAnderenRegistrierungNimmtDerenWerteNicht) {
    // A zero transaction whose device failed shows the failure dialog inside its registration; a receipt
    // issued from there cannot be registered and must not take the other transaction's values.
    dienst().antworte(Fiskaldienst::ausgefallen());
    beleg("RE-12", 30);
    bool registriert = true;
    Fensterbediener ausfall(Zavevoz_Sicherheitseinrichtungausgefallen::instanz(), [&](int) {
        frm_Barbeleg* d = oeffne();
        dlg().erwarteMeldung(Antwort::Nein, "vollständig bezahlt");
        d->findChild<QPushButton*>("cmd_EC")->click();
        registriert = zustand().BarbelegSendestring.contains("TN='1'");
        Zavevoz_Sicherheitseinrichtungausgefallen::instanz()->findChild<QPushButton*>("Command3")->click();
    });
    RegistriereNullbeleg("Tagesbericht vom 05. März 2024");
    EXPECT_EQ(ausfall.anzeigen(), 1);
    EXPECT_EQ(dienst().anfragen().size(), 1u) << "only the zero transaction was sent";
    EXPECT_FALSE(registriert);
    const KommunikationSatz s = *LeseBarbeleg(1);
    EXPECT_EQ(s.EFSTA_Sendstring, "") << "not the zero transaction's";
    EXPECT_EQ(s.EFSTA_Warning, "");
    EXPECT_EQ(s.EFSTA_Result, "");
    EXPECT_EQ(s.EFSTA_Label, "Sicherheitseinrichtung ausgefallen") << "stored and printed as not signed";
    EXPECT_FALSE(IstSignierterBarbeleg(s));
    EXPECT_EQ(zustand().FiskalLabel, "Sicherheitseinrichtung ausgefallen") << "the zero transaction's own";
}

// What was paid stored by another program as a text with a decimal comma or point, or as NULL: a partial
// payment adds to it as it reads, never to the digits before the comma.
TEST_F(Barbelegdialog, BezahltesAlsTextWirdZumGezahlten) {
    int n = 0;
    for (const char* bezahlt : {"'12,50'", "'12.50'", "' 12,5 '", "NULL"}) {
        SCOPED_TRACE(bezahlt);
        const QString nummer = QStringLiteral("RE-A%1").arg(++n);
        beleg(nummer, 100);
        const Schalenergebnis e =
            FuehreSqlcipherAus(Datenbankpfad(Dateien::Zavevoz), Datenbankschluessel(Dateien::Zavevoz),
                               QStringLiteral("UPDATE zavevoz SET abschlag = %1 WHERE auftragsnummer = '%2';")
                                   .arg(QString::fromLatin1(bezahlt), nummer));
        ASSERT_TRUE(e.ok()) << e.fehler.toStdString();
        oeffne();
        betrag()->setText("20");
        dlg().erwarteMeldung(Antwort::Ja, "Teilsumme per 'Barzahlung'");
        klick("cmd_Barbelegerstellen");
        EXPECT_TRUE(dlg().alleVerbraucht()) << dlg().offeneErwartungen().toStdString();
        const QString gespeichert =
            FuehreSqlcipherAus(Datenbankpfad(Dateien::Zavevoz), Datenbankschluessel(Dateien::Zavevoz),
                               QStringLiteral("SELECT printf('%.2f', abschlag) FROM zavevoz WHERE "
                                              "auftragsnummer = '%1';")
                                   .arg(nummer))
                .ausgabe.trimmed();
        EXPECT_EQ(gespeichert, QByteArray(bezahlt) == "NULL" ? "20.00" : "32.50");
        frm_Barbeleg::entlade();
    }
}

TEST_F(Barbelegdialog, BezahltesUndSaldoOhneZahlHaltenDenBelegAuf) {
    // What was paid stored as "siehe Beleg", then a cash balance without a value: the receipt is refused
    // naming the value (the dialog does not open: it takes the document's amounts), nothing is stored,
    // registered or booked; once a number stands there the dialog opens and refuses the balance.
    beleg("RE-W", 100);
    datenbank::Verbindung(OeffneDatenbank(Dateien::Zavevoz))
        .fuehreAus(u"UPDATE zavevoz SET abschlag = 'siehe Beleg' WHERE auftragsnummer = 'RE-W'");
    dlg().erwarteMeldung(Antwort::OK, "Der Wert „siehe Beleg“ in „abschlag“ des Belegs RE-W ist keine Zahl");
    EXPECT_FALSE(frm_Barbeleg::instanz()->Form_Load());
    EXPECT_TRUE(dlg().alleVerbraucht()) << dlg().offeneErwartungen().toStdString();
    EXPECT_EQ(belegzahl(), 0);
    EXPECT_TRUE(dienst().anfragen().empty());
    EXPECT_EQ(gespeicherterBeleg("RE-W").abschlag, GespeicherteZahl::Wort(QStringLiteral("siehe Beleg")));

    datenbank::Verbindung(OeffneDatenbank(Dateien::Zavevoz))
        .fuehreAus(u"UPDATE zavevoz SET abschlag = 0 WHERE auftragsnummer = 'RE-W'");
    frm_Barbeleg* d = oeffne();
    betrag()->setText("100");
    NeueKassenbuchBuchung("", 80, 0, "Wechselgeld", "", "Anna");
    OeffneOderErstelleDatenbank(Dateien::Kassenbuch).fuehreAus(u"UPDATE Kassenbuch SET Saldo = NULL");
    dlg().erwarteMeldung(Antwort::Nein, "Soll die Rechnung archiviert werden?");
    dlg().erwarteMeldung(Antwort::OK,
                         "In „Saldo“ der letzten Buchung (Nr. 1) des Kassenbuchs steht kein Wert");
    klick("cmd_Barbelegerstellen");
    EXPECT_TRUE(dlg().alleVerbraucht()) << dlg().offeneErwartungen().toStdString();
    EXPECT_EQ(belegzahl(), 0);
    EXPECT_EQ(ZahlVon(gespeicherterBeleg("RE-W").abschlag), 0);
    EXPECT_FALSE(kassenbucheintrag(2));
    EXPECT_TRUE(d->isVisible());
}

// A cashier's hand while the fiscal service is slow: a second click on the issuing button, a click on another
// kind's button, "Vorgang abbrechen", Escape and the close box, each queued through the window system when a
// wait of the receipt begins (its registration, its print) and when it ends, so that the window system hands
// it on during the wait or only after it. A zero receipt and an invoice of 100,00 paid in cash: one receipt,
// one registration, one print, one payment and one cash-book entry, and the dialog tells its caller the
// receipt it issued.
TEST_F(Barbelegdialog, EingabenWaehrendDesWartensGehoerenDemWarten) {
    struct Hand {
        const char* name;
        std::function<void(frm_Barbeleg*)> tue;
    };
    const std::vector<Hand> haende = {
        {"zweiter Klick",
         [](frm_Barbeleg* d) { fenstersystem::klicke(d->findChild<QPushButton*>("cmd_Barbelegerstellen")); }},
        {"andere Zahlart",
         [](frm_Barbeleg* d) { fenstersystem::klicke(d->findChild<QPushButton*>("cmd_EC")); }},
        {"Vorgang abbrechen",
         [](frm_Barbeleg* d) { fenstersystem::klicke(d->findChild<QPushButton*>("cmd_abbrechen")); }},
        {"Escape", [](frm_Barbeleg* d) { fenstersystem::taste(d, Qt::Key_Escape); }},
        {"Schließfeld", [](frm_Barbeleg* d) { fenstersystem::schliessfeld(d); }},
    };
    auto kassenbuchzeilen = [](const QString& nummer) {
        datenbank::Verbindung v = OeffneOderErstelleDatenbank(Dateien::Kassenbuch);
        auto a = v.bereite(u"SELECT count(*) FROM Kassenbuch WHERE Zavevozsnummer = ?");
        a.binde(1, nummer);
        return a.schritt() ? a.zahl(0) : -1.0;
    };
    int lauf = 0;
    for (const bool nullbelegLauf : {true, false}) {
        for (const Hand& hand : haende) {
            SCOPED_TRACE(std::string(nullbelegLauf ? "Nullbeleg, " : "RE-7 bar, ") + hand.name);
            const QString nummer = QStringLiteral("RE-7%1").arg(++lauf);
            if (nullbelegLauf)
                nullbeleg();
            else
                beleg(nummer, 100);
            const qint64 belegeVorher = belegzahl();
            const std::size_t anfragenVorher = dienst().anfragen().size();
            const std::size_t druckeVorher = drucke().size();
            Fiskaldienst::Antwort spaet = Fiskaldienst::signiert("SPAET", "https://beleg.example/spaet");
            spaet.verzoegerungMs = 300;
            dienst().antworte(spaet);
            if (!nullbelegLauf) dlg().erwarteMeldung(Antwort::Nein, "vollständig bezahlt");
            frm_Barbeleg* d = oeffne();
            fenstersystem::ImWarten imWarten([&] { hand.tue(d); });
            fenstersystem::klicke(kind<QPushButton>("cmd_Barbelegerstellen"));
            fenstersystem::liefere();
            QApplication::processEvents();
            EXPECT_FALSE(eingabesperre::aktiv());
            EXPECT_GE(imWarten.warten(), 2) << "the registration and the print";
            EXPECT_TRUE(dlg().alleVerbraucht()) << dlg().offeneErwartungen().toStdString();

            EXPECT_EQ(belegzahl(), belegeVorher + 1) << "one receipt";
            EXPECT_EQ(dienst().anfragen().size(), anfragenVorher + 1) << "one registration";
            EXPECT_EQ(drucke().size(), druckeVorher + 1) << "one print";
            EXPECT_FALSE(d->isVisible());
            EXPECT_EQ(d->result(), QDialog::Accepted);
            const Programmzustand& z = zustand();
            EXPECT_EQ(z.BarbelegAbgebrochen, Falsch) << "the receipt was issued";
            EXPECT_EQ(z.LetzteBarbelegnummer, QString::number(belegeVorher + 1));
            const KommunikationSatz s = *LeseBarbeleg(qint32(belegeVorher + 1));
            EXPECT_EQ(s.EFSTA_Code, "SPAET");
            if (!nullbelegLauf) {
                EXPECT_EQ(z.BarbelegZahlart, "Barzahlung");
                EXPECT_EQ(ZahlVon(gespeicherterBeleg(nummer).abschlag), 100) << "paid once";
                EXPECT_EQ(kassenbuchzeilen(nummer), 1) << "one cash-book entry";
            }
        }
    }
}

// A receipt issued is done: a cancel afterwards (the program's own, or a click that came late) changes
// neither the answer nor the stored receipt, and the buttons stay off.
TEST_F(Barbelegdialog, AusgestellterBelegIstErledigt) {
    beleg("RE-80", 50);
    frm_Barbeleg* d = oeffne();
    dlg().erwarteMeldung(Antwort::Nein, "vollständig bezahlt");
    klick("cmd_Barbelegerstellen");
    EXPECT_EQ(zustand().BarbelegAbgebrochen, Falsch);
    d->reject();
    klick("cmd_abbrechen");
    klick("cmd_Barbelegerstellen");
    EXPECT_EQ(zustand().BarbelegAbgebrochen, Falsch);
    EXPECT_EQ(belegzahl(), 1);
    for (const char* knopf : {"cmd_Barbelegerstellen", "cmd_EC", "cmd_kredit", "cmd_PayPal", "cmd_abbrechen"})
        EXPECT_FALSE(kind<QPushButton>(knopf)->isEnabled()) << knopf;
    // The next opening takes a receipt again.
    beleg("RE-81", 20);
    oeffne();
    EXPECT_TRUE(kind<QPushButton>("cmd_Barbelegerstellen")->isEnabled());
    klick("cmd_abbrechen");
    EXPECT_EQ(zustand().BarbelegAbgebrochen, Wahr);
}
