#include "masterdata/uidpruefung.h"

#include <QStringDecoder>

#include "core/einstellungsspeicher.h"
#include "platform/netz.h"

namespace uidpruefung {

Anfrage ZerlegeUid(const QString& boxtext) {
    Anfrage a;
    a.box = boxtext.trimmed();
    a.land = a.box.left(2).toUpper();
    QString kompakt = a.box;
    kompakt.remove(u' ');
    a.nummer = kompakt.right(9);
    a.imEditor = a.land == u"AT" || a.land == u"DE";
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
    if (!url.isValid() || url.host().isEmpty() || (schema != u"http" && schema != u"https")) return {};
    const QByteArray abfrage =
        "memberStateCode=" + QUrl::toPercentEncoding(land) + "&number=" + QUrl::toPercentEncoding(nummer);
    url.setQuery(QString::fromLatin1(abfrage), QUrl::StrictMode);
    return url;
}

std::optional<QString> Ergebnisblock(const QString& seite) {
    static const QString anfang = QStringLiteral("<FIELDSET>");
    static const QString ende = QStringLiteral("</FIELDSET>");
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
    static int ms = 20 * 200 / 3;
    return ms;
}

std::optional<QString> Pruefe(const QString& land, const QString& nummer) {
    const QUrl adresse = Ergebnisseite(land, nummer);
    if (!adresse.isValid()) return std::nullopt;
    netz::Anfrageoptionen optionen;
    optionen.zeitlimitMs = Wartezeit();
    optionen.hoechstgroesse = 4 * 1024 * 1024;
    optionen.weiterleitungen = 5;
    const netz::Antwort antwort = netz::get(adresse, optionen);
    if (!antwort.ok()) return std::nullopt;
    QStringDecoder utf8(QStringDecoder::Utf8);
    QString seite = utf8(antwort.inhalt);
    if (utf8.hasError()) seite = QString::fromLatin1(antwort.inhalt);
    const std::optional<QString> block = Ergebnisblock(seite);
    if (!block) return std::nullopt;
    return Anzeigeseite(*block);
}

}  // namespace uidpruefung
