/*
 * Turns what the main list shows or has selected into plain results the window can use. These are
 * the marked-document arrays in the shared program state, an XML address block, info box texts,
 * the conversion targets for a document kind and the next step of the search box. The functions do
 * not call one another, except that the address block escapes each value through xmlWert. Only
 * MarkiereBelege writes state, and it rewrites both marked arrays whole on every call.
 */
#include "mainwindow/listenauswahl.h"

#include "core/aufzaehlungen.h"
#include "core/datensaetze.h"
#include "core/programmzustand.h"
#include "mainwindow/hauptformhilfen.h"
#include "mainwindow/listenhilfen.h"

namespace {

// Escapes the five XML special characters one by one, so "A&B" becomes "A&amp;B"; every other
// character is copied as it is.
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

}  // namespace

int MarkiereBelege(const QStringList& nummern, const QStringList& arten) {
    auto& z = zustand();
    // Both arrays are cleared first, so marks from an earlier call never survive past the new
    // count.
    z.MarkierteZavevozsnummern.fill(QString());
    z.MarkierteBelegarten.fill(QString());
    int n = 0;
    // n is raised before it is used, so element 0 stays empty: with three numbers and two kinds,
    // elements 1 to 3 get the numbers, element 3 gets an empty kind, and 3 is returned.
    for (int i = 0; i < nummern.size() && n < MaxMarkierteBelege; ++i) {
        ++n;
        z.MarkierteZavevozsnummern[std::size_t(n)] = nummern[i];
        z.MarkierteBelegarten[std::size_t(n)] = i < arten.size() ? arten[i] : QString();
    }
    return n;
}

QString AdressblockXmlFuer(const ZavevozSatz& b) {
    // The array order is the element order of the block; the telefon element takes freifeld3 and
    // bemerkung takes bestellreferenz.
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
    // Only the company, name and phone/e-mail lines are trimmed; the street line is joined as it
    // stands, so empty fields leave ", " there.
    return listenhilfe::OhneRandleerzeichen(b.firma + u' ' + b.zusatz) + hauptform::Zeilenumbruch +
           listenhilfe::OhneRandleerzeichen(b.vorname + u' ' + b.nachname) + hauptform::Zeilenumbruch +
           b.strasse + QStringLiteral(", ") + b.postleitzahl + u' ' + b.ort + hauptform::Zeilenumbruch +
           listenhilfe::OhneRandleerzeichen(b.freifeld3 + QStringLiteral("  ") + b.email);
}

QString KundenInfotext(const Kundenzeileninhalt& k) {
    QString t;
    const QString firma = k.firma + u' ' + k.zusatz;
    // A line is left out only when it holds blanks alone; when kept, it is added untrimmed.
    if (!listenhilfe::OhneRandleerzeichen(firma).isEmpty()) t += firma + hauptform::Zeilenumbruch;
    const QString name = k.name + u' ' + k.vorname;
    if (!listenhilfe::OhneRandleerzeichen(name).isEmpty()) t += name + hauptform::Zeilenumbruch;
    t += k.strasse + hauptform::Zeilenumbruch;
    t += k.plz + u' ' + k.ort + hauptform::Zeilenumbruch;
    t += listenhilfe::OhneRandleerzeichen(k.telefon + u' ' + k.email);
    return t;
}

std::optional<std::array<bool, 5>> Weiterfuehrungsziele(const QString& art) {
    using Z = std::array<bool, 5>;
    //                                 Rechnung Gutschrift Lieferschein Bestätigung Bestellung
    if (art == Belegartname(Rechnung)) return Z{false, true, true, false, true};
    // Comparisons run in order and the first match wins; for example, a Lieferschein may go into
    // Rechnung, Bestätigung and Bestellung.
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
    // Esc wins whatever the text; an empty box rebuilds the list only when the last build used a
    // search, so repeated keys on an empty box do nothing; Enter with "ab" also does nothing.
    if (taste == Qt::Key_Escape) return Suchschritt::LeerenUndNeuaufbau;
    if (!listeOhneSuche && text.isEmpty()) return Suchschritt::NeuaufbauOhneSuche;
    if ((taste == Qt::Key_Return || taste == Qt::Key_Enter) && text.size() > 2) return Suchschritt::Suchen;
    return Suchschritt::Nichts;
}
