/*
 * Reads the fiscal settings into the shared program state and, when the fiscal function is on,
 * sets up the fiscal client's status window and its log and creates the fiscal database if it is
 * missing. The monthly zero-receipt check reads the receipt log of that same fiscal database, and
 * when a reminder is due it presets the cash-receipt values in the shared state.
 */
#include "register/efstaeinstellungen.h"

#include <QApplication>
#include <QTime>
#include <QWidget>

#include "core/aufzaehlungen.h"
#include "core/datumzeit.h"
#include "core/einstellungsspeicher.h"
#include "core/fensterlage.h"
#include "core/programmzustand.h"
#include "core/twips.h"
#include "datastore/datenbankdateien.h"
#include "datastore/satzzugriff.h"
#include "platform/datenbank.h"
#include "platform/dialoge.h"
#include "register/frm_efstaclient.h"

namespace {

// Only the exact text "1" counts as set; a missing key reads as the empty default and so as not
// set.
bool istEins(const QString& schluessel) {
    return LeseEinstellung(AnwendungZavevoz, AbschnittDeduziz, schluessel, QString()) == QLatin1String("1");
}

void lies(const QString& schluessel, QString& ziel) {
    LeseEinstellung(AnwendungZavevoz, AbschnittDeduziz, schluessel, ziel);
}

// Only a visible top-level widget counts, matched either by class or by object name Zavevoz_EFSTA.
bool konfigurationSichtbar() {
    const auto fenster = QApplication::topLevelWidgets();
    for (const QWidget* w : fenster)
        if ((w->inherits("Zavevoz_EFSTA") || w->objectName() == QLatin1String("Zavevoz_EFSTA")) &&
            w->isVisible())
            return true;
    return false;
}

void platziereStatusfenster(frm_EFSTAClient* fenster, bool sichtbar) {
    if (!sichtbar) {
        // Exists and logs, but is not shown.
        fenster->hide();
        return;
    }
    // The size is set first because the position below is computed from the frame size.
    fenster->resize(TwipsZuPixel(9720), TwipsZuPixel(9510));
    // In the bottom right corner of the available screen, its frame whole on it, 800 twips above its bottom.
    const auto platziere = [fenster] {
        const QRect flaeche = VerfuegbareFlaeche(fenster);
        const QSize rahmen = Rahmengroesse(fenster);
        // For example, an available area whose right edge is at x = 1919 and a frame 650 px wide
        // give x = 1919 + 1 − 650 = 1270.
        PlatziereFenster(fenster, QPoint(flaeche.right() + 1 - rahmen.width(),
                                         flaeche.bottom() + 1 - TwipsZuPixel(800) - rahmen.height()));
    };
    platziere();
    fenster->setWindowOpacity(254.0 / 255.0);
    fenster->show();
    // The frame as the window system drew it once shown.
    platziere();
}

}  // namespace

void LadeEFSTAEinstellungen() {
    Programmzustand& z = zustand();
    if (istEins(QStringLiteral("EFSTA"))) z.EFSTAAktiv = Wahr;
    if (istEins(QStringLiteral("EFSTA_QRCODE"))) z.EFSTAQRCode = Wahr;
    lies(QStringLiteral("EFSTA_Host"), z.EFSTAHost);
    if (istEins(QStringLiteral("Belegerteilungspflicht"))) z.Belegerteilungspflicht = Wahr;
    if (istEins(QStringLiteral("EFSTAStatusfenster"))) z.EFSTAStatusfenster = Wahr;
    if (istEins(QStringLiteral("EFSTA_StartSignatur"))) z.EFSTAStartSignatur = Wahr;
    lies(QStringLiteral("EFSTAKassennummer"), z.EFSTAKassennummer);
    // An empty number and "0" both become "1".
    if (z.EFSTAKassennummer.isEmpty() || z.EFSTAKassennummer == QLatin1String("0"))
        z.EFSTAKassennummer = QStringLiteral("1");
    lies(QStringLiteral("EFSTA_Firmierung"), z.EFSTAFirmierung);
    // The port is read here too, so that a port saved in the configuration window takes effect at once.
    lies(QStringLiteral("EFSTA_Port"), z.EFSTAPort);
    // The defaults apply after reading, so a stored empty host or port falls back as well.
    if (z.EFSTAHost.isEmpty()) z.EFSTAHost = QStringLiteral("127.0.0.1");
    if (z.EFSTAPort.isEmpty()) z.EFSTAPort = QStringLiteral("5618");

    // While the configuration window is open, only the values are refreshed: no status window is
    // set up, no log line is written and no database is created.
    if (konfigurationSichtbar() || z.EFSTAAktiv == Falsch) return;

    frm_EFSTAClient* fenster = frm_EFSTAClient::instanz();
    platziereStatusfenster(fenster, z.EFSTAStatusfenster != Falsch);
    fenster->SetzeLog(DatumZeit::jetzt().zeit().toString(QStringLiteral("HH:mm:ss")) +
                      QStringLiteral(": EFSTA Register: http://") + z.EFSTAHost + u':' + z.EFSTAPort +
                      QStringLiteral("\r\n\r\n"));
    if (!IstDatenbankVorhanden(Dateien::Fiscal)) ErstelleFiscalDatenbank();
}

void PruefeNullbeleg() {
    PruefeNullbeleg(DatumZeit::heute().datum());
}

void PruefeNullbeleg(const QDate& heute) {
    datenbank::Verbindung v = OeffneDatenbank(Dateien::Fiscal);
    {
        // The date of the last zero receipt, read as every stored date is.
        datenbank::Abfrage a = v.bereite(
            u"SELECT datum FROM Kommunikation WHERE zahl(betrag) = 0 ORDER BY barbelegnummer DESC LIMIT 1");
        // If the log holds no zero receipt at all, the check ends without a reminder.
        if (!a.schritt()) return;
        const QDate nulldatum = satzzugriff::datumzeit(a, 0).datum();
        // A zero receipt made earlier this month ends the check. One from the same month of
        // another year does not, because the year must match as well.
        if (nulldatum.isValid() && nulldatum.year() == heute.year() && nulldatum.month() == heute.month())
            return;
    }

    const QDate vormonat = heute.addMonths(-1);
    // Datumsbereich turns the previous month into a half-open range [first, second) for the query
    // below; if it yields nothing, the check ends.
    const auto bereich = datenbank::Datumsbereich(vormonat.toString(QStringLiteral("MM.yyyy")));
    if (!bereich) return;
    datenbank::Abfrage a = v.bereite(
        u"SELECT betrag FROM Kommunikation WHERE isodatum(datum) >= ? AND isodatum(datum) < ? ORDER BY "
        u"barbelegnummer DESC LIMIT 1");
    a.bindeAlle({bereich->first, bereich->second});
    // A previous month without any receipt does not trigger a reminder.
    if (!a.schritt()) return;
    // An amount that is no number is no zero receipt: the reminder comes.
    const satzzugriff::Zahlwert betrag = satzzugriff::LiesZahl(a, 0);
    if (betrag.zahl && *betrag.zahl == 0) return;

    dialoge::meldung(
        QStringLiteral("Es wurde noch kein Nullbeleg erstellt!\n\nBitte vor dem nächsten Barbeleg "
                       "einen Nullbeleg erstellen!"),
        dialoge::Knoepfe::OK, dialoge::Symbol::Information, QStringLiteral("Nullbeleg noch nicht erstellt"));
    // The order number "-" marks a receipt without a document, so the cash-receipt dialog stores
    // no payment on a document and asks no archive question.
    Programmzustand& z = zustand();
    z.BarbelegBetrag = 0;
    z.BarbelegZavevozsnummer = QStringLiteral("-");
    z.BarbelegZahlart = QStringLiteral("-");
    z.BarbelegReferenz = QStringLiteral("Nullbeleg/Monatsbeleg/Jahresbeleg");
}
