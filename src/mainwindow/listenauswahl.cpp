#include "mainwindow/listenauswahl.h"

#include "core/aufzaehlungen.h"
#include "core/datensaetze.h"
#include "core/programmzustand.h"

namespace {

const QString Zeilenumbruch = QStringLiteral("\r\n");

QString xmlWert(const QString& wert) {
    QString r;
    r.reserve(wert.size());
    for (const QChar c : wert) {
        switch (c.unicode()) {
            case u'&':
                r += QStringLiteral("&amp;");
                break;
            case u'<':
                r += QStringLiteral("&lt;");
                break;
            case u'>':
                r += QStringLiteral("&gt;");
                break;
            case u'"':
                r += QStringLiteral("&quot;");
                break;
            case u'\'':
                r += QStringLiteral("&apos;");
                break;
            default:
                r += c;
        }
    }
    return r;
}

// Blanks at both ends removed (only blanks, as the program's Trim).
QString ohneRandleerzeichen(const QString& text) {
    qsizetype a = 0, e = text.size();
    while (a < e && text[a] == u' ') ++a;
    while (e > a && text[e - 1] == u' ') --e;
    return text.mid(a, e - a);
}

}  // namespace

int MarkiereBelege(const QStringList& nummern, const QStringList& arten) {
    auto& z = zustand();
    z.MarkierteZavevozsnummern.fill(QString());
    z.MarkierteBelegarten.fill(QString());
    int n = 0;
    for (int i = 0; i < nummern.size() && n < MaxMarkierteBelege; ++i) {
        ++n;
        z.MarkierteZavevozsnummern[std::size_t(n)] = nummern[i];
        z.MarkierteBelegarten[std::size_t(n)] = i < arten.size() ? arten[i] : QString();
    }
    return n;
}

QString AdressblockXmlFuer(const ZavevozSatz& b) {
    const std::pair<const char*, const QString*> elemente[] = {
        {"firma", &b.firma},
        {"vorname", &b.vorname},
        {"nachname", &b.nachname},
        {"strasse", &b.strasse},
        {"plz", &b.postleitzahl},
        {"ort", &b.ort},
        {"land", &b.land},
        {"telefon", &b.freifeld3},
        {"email", &b.email},
        {"bemerkung", &b.bestellreferenz},
        {"auftragsnummer", &b.auftragsnummer},
    };
    QString xml = QStringLiteral("<xml>");
    for (const auto& [name, wert] : elemente) {
        const QString n = QString::fromLatin1(name);
        xml += u'<' + n + u'>' + xmlWert(*wert) + QStringLiteral("</") + n + u'>';
    }
    return xml + QStringLiteral("</xml>");
}

QString BelegInfotext(const ZavevozSatz& b) {
    return ohneRandleerzeichen(b.firma + u' ' + b.zusatz) + Zeilenumbruch +
           ohneRandleerzeichen(b.vorname + u' ' + b.nachname) + Zeilenumbruch + b.strasse +
           QStringLiteral(", ") + b.postleitzahl + u' ' + b.ort + Zeilenumbruch +
           ohneRandleerzeichen(b.freifeld3 + QStringLiteral("  ") + b.email);
}

QString KundenInfotext(const Kundenzeileninhalt& k) {
    QString t;
    const QString firma = k.firma + u' ' + k.zusatz;
    if (!ohneRandleerzeichen(firma).isEmpty()) t += firma + Zeilenumbruch;
    const QString name = k.name + u' ' + k.vorname;
    if (!ohneRandleerzeichen(name).isEmpty()) t += name + Zeilenumbruch;
    t += k.strasse + Zeilenumbruch;
    t += k.plz + u' ' + k.ort + Zeilenumbruch;
    t += ohneRandleerzeichen(k.telefon + u' ' + k.email);
    return t;
}

std::optional<std::array<bool, 5>> Weiterfuehrungsziele(const QString& art) {
    using Z = std::array<bool, 5>;
    //                                 Rechnung Gutschrift Lieferschein Bestätigung Bestellung
    if (art == Belegartname(Rechnung)) return Z{false, true, true, false, true};
    if (art == Belegartname(Gutschrift)) return Z{false, false, true, false, false};
    if (art == Belegartname(Lieferschein)) return Z{true, false, false, true, true};
    if (art == Belegartname(Angebot)) return Z{true, false, true, true, true};
    if (art == Belegartname(Zavevozsbestaetigung)) return Z{true, false, true, false, true};
    if (art == Belegartname(Bestellung)) return Z{false, false, true, false, false};
    if (art == Belegartname(Reparatur)) return Z{true, false, true, true, false};
    return std::nullopt;
}

QString OhneAnfuehrungszeichen(const QString& text) {
    QString t = text;
    t.remove(u'\'');
    t.remove(u'"');
    return t;
}

Suchschritt SuchschrittFuer(int taste, const QString& text, bool listeOhneSuche) {
    if (taste == Qt::Key_Escape) return Suchschritt::LeerenUndNeuaufbau;
    if (!listeOhneSuche && text.isEmpty()) return Suchschritt::NeuaufbauOhneSuche;
    if ((taste == Qt::Key_Return || taste == Qt::Key_Enter) && text.size() > 2) return Suchschritt::Suchen;
    return Suchschritt::Nichts;
}
