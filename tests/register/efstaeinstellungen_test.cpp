#include <QApplication>
#include <QDate>
#include <QRegularExpression>
#include <QScreen>

#include "core/einstellungsspeicher.h"
#include "core/twips.h"
#include "datastore/datenbankdateien.h"
#include "register/efstaeinstellungen.h"
#include "registertest.h"

namespace {

void setze(const QString& schluessel, const QString& wert) {
    SchreibeEinstellung(AnwendungZavevoz, AbschnittDeduziz, schluessel, wert);
}

}  // namespace

using EFSTAEinstellungen = ZavevozTest;

TEST_F(EFSTAEinstellungen, OhneEinstellungenIstDieFiskalfunktionAus) {
    frm_EFSTAClient::instanz()->hide();
    LadeEFSTAEinstellungen();
    const Programmzustand& z = zustand();
    EXPECT_EQ(z.EFSTAAktiv, Falsch);
    EXPECT_EQ(z.EFSTAStartSignatur, Falsch);
    EXPECT_EQ(z.EFSTAKassennummer, "1");
    EXPECT_EQ(z.EFSTAHost, "127.0.0.1");
    EXPECT_EQ(z.EFSTAPort, "5618");
    EXPECT_FALSE(frm_EFSTAClient::instanz()->isVisible());
    EXPECT_FALSE(IstDatenbankVorhanden(Dateien::Fiscal));
}

TEST_F(EFSTAEinstellungen, EingeschalteteFiskalfunktion) {
    setze("EFSTA", "1");
    setze("EFSTA_QRCODE", "0");
    setze("EFSTA_Host", "10.1.2.3");
    setze("EFSTA_Port", "6000");
    setze("EFSTAKassennummer", "0");
    setze("EFSTA_StartSignatur", "1");
    setze("Belegerteilungspflicht", "1");
    setze("EFSTA_Firmierung", "Firma\nStraße 1");
    setze("EFSTAStatusfenster", "0");
    frm_EFSTAClient::instanz()->SetzeLog("alt");
    LadeEFSTAEinstellungen();
    const Programmzustand& z = zustand();
    EXPECT_EQ(z.EFSTAAktiv, Wahr);
    EXPECT_EQ(z.EFSTAQRCode, Falsch);
    EXPECT_EQ(z.EFSTAStartSignatur, Wahr);
    EXPECT_EQ(z.Belegerteilungspflicht, Wahr);
    EXPECT_EQ(z.EFSTAKassennummer, "1");
    EXPECT_EQ(z.EFSTAHost, "10.1.2.3");
    EXPECT_EQ(z.EFSTAPort, "6000");
    EXPECT_EQ(z.EFSTAFirmierung, "Firma\nStraße 1");
    // The status window logs, but stays out of sight.
    EXPECT_FALSE(frm_EFSTAClient::instanz()->isVisible());
    const QString log = frm_EFSTAClient::instanz()->LogText();
    EXPECT_TRUE(QRegularExpression("^\\d\\d:\\d\\d:\\d\\d: EFSTA Register: http://10.1.2.3:6000\n\n$")
                    .match(log)
                    .hasMatch())
        << log.toStdString();
    EXPECT_TRUE(IstDatenbankVorhanden(Dateien::Fiscal));

    setze("EFSTAStatusfenster", "1");
    LadeEFSTAEinstellungen();
    frm_EFSTAClient* status = frm_EFSTAClient::instanz();
    EXPECT_TRUE(status->isVisible());
    // In the bottom right corner, its frame whole on the available screen (the test's 800 × 800), 800 twips
    // above the screen's bottom.
    QApplication::processEvents();
    const QRect flaeche = status->screen()->availableGeometry();
    const QRect rahmen = status->frameGeometry();
    EXPECT_GT(rahmen.width(), status->width()) << "the window has a frame";
    EXPECT_TRUE(flaeche.contains(rahmen)) << rahmen.right() << " " << flaeche.right();
    EXPECT_EQ(rahmen.right(), flaeche.right());
    EXPECT_EQ(rahmen.bottom(), flaeche.bottom() - TwipsZuPixel(800));
    status->hide();

    // Flags are only ever switched on here.
    setze("EFSTA", "0");
    LadeEFSTAEinstellungen();
    EXPECT_EQ(zustand().EFSTAAktiv, Wahr);
}

class Nullbelegpruefung : public ZavevozTest {
  protected:
    void beleg(const QString& isoDatum, double betrag) {
        if (!IstDatenbankVorhanden(Dateien::Fiscal)) ErstelleFiscalDatenbank();
        datenbank::Verbindung v = OeffneDatenbank(Dateien::Fiscal);
        v.fuehreAus(u"INSERT INTO Kommunikation (auftragsnummer, datum, zahlart, betrag) VALUES (?, ?, ?, ?)",
                    {QStringLiteral("-"), isoDatum, QStringLiteral("Barzahlung"), betrag});
    }
    const QDate januar15{2025, 1, 15};
};

TEST_F(Nullbelegpruefung, ErinnertWennDerVormonatNichtMitNullbelegEndet) {
    beleg("2024-11-30T10:00:00", 0);
    beleg("2024-12-03T10:00:00", 0);
    beleg("2024-12-20T10:00:00", 12.5);
    dlg().erwarteMeldung(
        dialoge::Antwort::OK,
        "Es wurde noch kein Nullbeleg erstellt!\n\nBitte vor dem nächsten Barbeleg einen Nullbeleg "
        "erstellen!");
    PruefeNullbeleg(januar15);
    EXPECT_EQ(dlg().aufzeichnung().back().titel, "Nullbeleg noch nicht erstellt");
    EXPECT_EQ(dlg().aufzeichnung().back().symbol, dialoge::Symbol::Information);
    EXPECT_EQ(zustand().BarbelegReferenz, "Nullbeleg/Monatsbeleg/Jahresbeleg");
    EXPECT_EQ(zustand().BarbelegZahlart, "-");
    EXPECT_EQ(zustand().BarbelegZavevozsnummer, "-");
}

TEST_F(Nullbelegpruefung, SchweigtInDenUebrigenFaellen) {
    ErstelleFiscalDatenbank();
    PruefeNullbeleg(januar15);  // no receipt at all

    beleg("2024-12-20T10:00:00", 12.5);
    PruefeNullbeleg(januar15);  // no zero receipt ever

    beleg("2024-10-31T10:00:00", 0);
    beleg("2024-11-05T10:00:00", 3);
    PruefeNullbeleg(QDate(2025, 2, 10));  // nothing in January

    beleg("2024-12-31T23:59:59", 0);
    PruefeNullbeleg(januar15);  // December ends with a zero receipt

    beleg("2025-01-02T08:00:00", 7);
    beleg("2025-01-03T08:00:00", 0);
    beleg("2025-01-04T08:00:00", 7);
    PruefeNullbeleg(januar15);  // a zero receipt this month
    EXPECT_TRUE(dlg().aufzeichnung().empty());
}

TEST_F(Nullbelegpruefung, DatumUndBetragWieAndereProgrammeSieSchreiben) {
    // Another program's receipts: a last receipt of the month before with the amount "12,50" as text and its
    // date in German text reminds; a zero receipt with a blank and a fraction of a second in its date is of
    // its own month, and one of this month whose date carries a zone is read as this month's, and nothing
    // is said.
    const auto schreibe = [](const char* datum, const char* betrag) {
        if (!IstDatenbankVorhanden(Dateien::Fiscal)) ErstelleFiscalDatenbank();
        OeffneDatenbank(Dateien::Fiscal)
            .fuehreAus(
                u"INSERT INTO Kommunikation (auftragsnummer, datum, zahlart, betrag) VALUES ('-', ?, "
                u"'Barzahlung', ?)",
                {QString::fromLatin1(datum), QString::fromLatin1(betrag)});
    };
    schreibe("2024-11-30 10:00:00.5", "0");
    schreibe("20.12.24 10:00", "12,50");
    dlg().erwarteMeldung(dialoge::Antwort::OK, "Es wurde noch kein Nullbeleg erstellt!");
    PruefeNullbeleg(januar15);
    EXPECT_TRUE(dlg().alleVerbraucht()) << dlg().offeneErwartungen().toStdString();
    schreibe("2025-01-10T09:00:00+01:00", "0,00");
    PruefeNullbeleg(januar15);
    EXPECT_TRUE(dlg().alleVerbraucht());
    EXPECT_EQ(dlg().aufzeichnung().size(), 1u);
}
