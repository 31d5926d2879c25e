/*
 * Prepares and runs the EU VAT-number check. ZerlegeUid splits the box text and checks the length
 * for AT and DE, and Ergebnisseite builds the query address from the configured start page. Pruefe
 * fetches that address, decodes the page and cuts out the result block, which Anzeigeseite wraps
 * for display. Every failure comes back as an Ergebnis without a page and with a reason beginning
 * "keine Antwort: ".
 */
#include "masterdata/uidpruefung.h"

#include <QStringDecoder>

#include "core/dienstwege.h"
#include "core/einstellungsspeicher.h"
#include "platform/austausch.h"
#include "platform/netz.h"
#include "platform/textschnitt.h"

namespace uidpruefung {

Anfrage ZerlegeUid(const QString& boxtext) {
    Anfrage a;
    a.box = boxtext.trimmed();
    const QString laendercode = SchneideText(a.box, 2);
    a.land = laendercode.toUpper();
    // Only the number loses its spaces, and only the code is uppercased.
    a.nummer = a.box.mid(laendercode.size());
    a.nummer.remove(u' ');
    a.imEditor = a.land == u"AT" || a.land == u"DE";
    constexpr qsizetype Stellen = 9;
    // Other countries pass unchecked. A wrong length only sets fehler, and the parts are still
    // returned. For AT the nine characters include the U of ATU.
    if (a.imEditor && a.nummer.size() != Stellen) {
        const bool at = a.land == u"AT";
        a.fehler =
            QStringLiteral(
                "Die UID-Nummer „%1“ hat nach „%2“ %3 Zeichen; eine %4 UID-Nummer hat %5 (%6). "
                "Bitte prüfen Sie die Eingabe im Feld „USt.-ID“; es wurde nichts abgefragt.")
                .arg(a.box, SchneideText(a.box, 2))
                .arg(a.nummer.size())
                .arg(at ? QStringLiteral("österreichische") : QStringLiteral("deutsche"))
                .arg(Stellen)
                .arg(at ? QStringLiteral("ATU und acht Ziffern") : QStringLiteral("DE und neun Ziffern"));
    }
    return a;
}

QString Startseite() {
    QString seite = LeseEinstellung(AnwendungZavevoz, AbschnittDeduziz, Einstellung, Standardseite).trimmed();
    if (seite.isEmpty()) seite = Standardseite;
    while (seite.endsWith(u'/')) seite.chop(1);
    return seite;
}

QUrl Ergebnisseite(const QString& land, const QString& nummer) {
    QUrl url(Startseite() + QStringLiteral("/vatResponse.html"), QUrl::StrictMode);
    const QString schema = url.scheme().toLower();
    // A non-http(s) address or one without a host yields an empty QUrl, which Pruefe reports as an
    // invalid setting.
    if (!url.isValid() || url.host().isEmpty() || (schema != u"http" && schema != u"https")) return {};
    const QByteArray abfrage =
        "memberStateCode=" + QUrl::toPercentEncoding(land) + "&number=" + QUrl::toPercentEncoding(nummer);
    url.setQuery(QString::fromLatin1(abfrage), QUrl::StrictMode);
    return url;
}

std::optional<QString> Ergebnisblock(const QString& seite) {
    static const QString anfang = QStringLiteral("<FIELDSET>");
    static const QString ende = QStringLiteral("</FIELDSET>");
    // The search is case-sensitive and runs from the first opening tag to the next closing one,
    // with both tags excluded.
    const qsizetype a = seite.indexOf(anfang);
    if (a < 0) return std::nullopt;
    const qsizetype inhalt = a + anfang.size();
    const qsizetype e = seite.indexOf(ende, inhalt);
    if (e < 0) return std::nullopt;
    return seite.mid(inhalt, e - inhalt);
}

QString Anzeigeseite(const QString& block) {
    QString b = block;
    for (const char* weg :
         {" class=labelStyle", " class=errorFormStyle", " class=validStyle", " class=labelLeft", "Back"})
        b.remove(QString::fromLatin1(weg));
    return QStringLiteral("<html><body><basefont face='Tahoma'>") + b + QStringLiteral("</body></html>");
}

int& Wartezeit() {
    // One value for the whole program, changeable through the returned reference. In integer
    // arithmetic it is 1333 ms, shown as "1,3" in the timeout message.
    static int ms = 20 * 200 / 3;
    return ms;
}

Ergebnis Pruefe(const QString& land, const QString& nummer) {
    const auto keineAntwort = [](const QString& grund) {
        return Ergebnis{std::nullopt, QStringLiteral("keine Antwort: ") + grund};
    };
    const QUrl adresse = Ergebnisseite(land, nummer);
    if (!adresse.isValid())
        return keineAntwort(
            QStringLiteral("die Adresse der Prüfseite (Einstellung \"%1\") ist ungültig.").arg(Einstellung));
    netz::Anfrageoptionen optionen;
    optionen.zeitlimitMs = Wartezeit();
    optionen.hoechstgroesse = 4 * 1024 * 1024;
    optionen.weiterleitungen = 5;
    netz::Antwort antwort;
    // Asking for the page again asks the same: a try broken off before or in the answer may be repeated once.
    austausch::Regel regel;
    regel.hoechstens = 2;
    austausch::tausche(dienstweg::Uidpruefung, regel, [&](int) -> austausch::Versuch {
        // Each try overwrites antwort, so the switch below sees the last try.
        antwort = netz::get(adresse, optionen);
        return {antwort.stand, antwort.fehler == netz::Fehlerart::Unterbrochen};
    });
    switch (antwort.fehler) {
        case netz::Fehlerart::Keiner:
            break;
        case netz::Fehlerart::Zeitueberschreitung: {
            QString sekunden = QString::number(Wartezeit() / 1000.0, 'f', 1);
            sekunden.replace(u'.', u',');
            return keineAntwort(
                QStringLiteral("der Prüfdienst hat nicht innerhalb von %1 Sekunden geantwortet.")
                    .arg(sekunden));
        }
        case netz::Fehlerart::Unterbrochen:
            return keineAntwort(
                QStringLiteral("die Verbindung zum Prüfdienst ist abgebrochen, bevor seine "
                               "Antwort ganz da war."));
        case netz::Fehlerart::Unerreichbar:
            return keineAntwort(QStringLiteral("der Prüfdienst ist nicht erreichbar."));
        default:
            return keineAntwort(antwort.fehlertext);
    }
    QStringDecoder utf8(QStringDecoder::Utf8);
    QString seite = utf8(antwort.inhalt);
    // A body that is not valid UTF-8 is read again as Latin-1, which accepts any byte.
    if (utf8.hasError()) seite = QString::fromLatin1(antwort.inhalt);
    const std::optional<QString> block = Ergebnisblock(seite);
    // A result block is shown even under an error status; the status becomes the reason only when
    // the page has no block.
    if (!block && antwort.status >= 400) {
        // The service refused: its own words are the reason.
        const QString grund = netz::Antworttext(antwort.inhalt);
        return keineAntwort(
            QStringLiteral("der Prüfdienst hat mit Status %1 geantwortet").arg(antwort.status) +
            (grund.isEmpty() ? QStringLiteral(".") : QStringLiteral(": ") + grund));
    }
    if (!block) return keineAntwort(QStringLiteral("die Seite des Prüfdienstes enthält kein Ergebnis."));
    return Ergebnis{Anzeigeseite(*block), QString()};
}

}  // namespace uidpruefung
