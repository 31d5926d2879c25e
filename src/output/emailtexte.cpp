/*
 * Fills the placeholders of the document mail from the working document and keeps the e-mail
 * templates in GeladeneEmailvorlagen. EmailPlatzhalterwert reads ausgabe::arbeitsbeleg() and
 * zustand(). ErsetzeEmailPlatzhalter asks it once for each placeholder of EmailPlatzhalter and
 * reuses those values in every pass. The template functions search elements from 1 on by name and
 * change memory only; an element with an empty name counts as free.
 */
#include "output/emailtexte.h"

#include <algorithm>

#include "core/datensaetze.h"
#include "core/programmzustand.h"
#include "core/zahlen.h"
#include "output/ausgabehilfen.h"

namespace {

// A date as the mail texts show it: "dd.MM.yyyy"; the zero date as "00:00:00".
QString datumstext(const DatumZeit& d) {
    return d.istNull() ? QStringLiteral("00:00:00") : d.deutschDatum().left(10);
}

}  // namespace

// This order is the order of replacement in ErsetzeEmailPlatzhalter. A placeholder added here
// becomes empty text unless EmailPlatzhalterwert also answers it.
const QStringList& EmailPlatzhalter() {
    static const QStringList l{
        QStringLiteral("<[Zavevozsnummer]>"),    QStringLiteral("<[Bearbeiter]>"),
        QStringLiteral("<[Zavevozsart]>"),       QStringLiteral("<[Zavevozsdatum]>"),
        QStringLiteral("<[Versandart]>"),        QStringLiteral("<[Firma]>"),
        QStringLiteral("<[Nachname]>"),          QStringLiteral("<[Vorname]>"),
        QStringLiteral("<[Freifeld 1]>"),        QStringLiteral("<[Freifeld 2]>"),
        QStringLiteral("<[Telefon]>"),           QStringLiteral("<[Gesamtsumme]>"),
        QStringLiteral("<[Faelligkeitsdatum]>"), QStringLiteral("<[Lieferart]>"),
        QStringLiteral("<[Zahlart]>"),           QStringLiteral("<[Mahndatum 1]>"),
        QStringLiteral("<[Mahndatum 2]>"),       QStringLiteral("<[Mahndatum 3]>"),
        QStringLiteral("<[TrackingNr]>"),        QStringLiteral("<[PayPalLink]>"),
    };
    return l;
}

// This order is only what the user sees; replacement follows EmailPlatzhalter.
const QStringList& EmailPlatzhalterAuswahl() {
    static const QStringList l{
        QStringLiteral("<[Zavevozsnummer]>"), QStringLiteral("<[Zavevozsart]>"),
        QStringLiteral("<[Zavevozsdatum]>"),  QStringLiteral("<[Bearbeiter]>"),
        QStringLiteral("<[Firma]>"),          QStringLiteral("<[Nachname]>"),
        QStringLiteral("<[Vorname]>"),        QStringLiteral("<[Freifeld 1]>"),
        QStringLiteral("<[Freifeld 2]>"),     QStringLiteral("<[Telefon]>"),
        QStringLiteral("<[Gesamtsumme]>"),    QStringLiteral("<[Faelligkeitsdatum]>"),
        QStringLiteral("<[Lieferart]>"),      QStringLiteral("<[Zahlart]>"),
        QStringLiteral("<[Mahndatum 1]>"),    QStringLiteral("<[Mahndatum 2]>"),
        QStringLiteral("<[Mahndatum 3]>"),    QStringLiteral("<[PayPalLink]>"),
        QStringLiteral("<[TrackingNr]>"),
    };
    return l;
}

QString EmailPlatzhalterwert(const QString& p) {
    const ZavevozSatz& d = ausgabe::arbeitsbeleg();
    const auto& z = zustand();
    if (p == u"<[Zavevozsnummer]>") return d.auftragsnummer;
    if (p == u"<[Bearbeiter]>") return d.bearbeiter;
    if (p == u"<[Zavevozsart]>") {
        // art counts from 0, while GeladeneNummernkreise is read from element 1. So art 0 shows
        // the bezeichnung of element 1, and an art below 0 or above 99 gives empty text.
        const int element = d.art + 1;
        return element >= 1 && element <= 100 ? z.GeladeneNummernkreise[element].bezeichnung : QString();
    }
    if (p == u"<[Zavevozsdatum]>") return datumstext(d.auftragsdatum);
    if (p == u"<[Versandart]>" || p == u"<[Lieferart]>") return d.lieferart;
    if (p == u"<[Firma]>") return d.firma;
    if (p == u"<[Nachname]>") return d.nachname;
    if (p == u"<[Vorname]>") return d.vorname;
    if (p == u"<[Freifeld 1]>") return d.freifeld1;
    // Some placeholders share a field: "<[TrackingNr]>" shows freifeld2 just like "<[Freifeld
    // 2]>", and "<[Telefon]>" shows freifeld3.
    if (p == u"<[Freifeld 2]>" || p == u"<[TrackingNr]>") return d.freifeld2;
    if (p == u"<[Telefon]>") return d.freifeld3;
    if (p == u"<[Gesamtsumme]>") return d.bruttobetrag.alsText(u"#,##0.00");
    if (p == u"<[Faelligkeitsdatum]>") return datumstext(d.faelligkeitsdatum);
    if (p == u"<[Zahlart]>") return d.zahlart;
    if (p == u"<[Mahndatum 1]>") return datumstext(d.mahndatum1);
    if (p == u"<[Mahndatum 2]>") return datumstext(d.mahndatum2);
    if (p == u"<[Mahndatum 3]>") return datumstext(d.mahndatum3);
    if (p == u"<[PayPalLink]>") return QStringLiteral("PayPalLink");
    return {};
}

QString ErsetzeEmailPlatzhalter(const QString& html) {
    QString text = html;
    // The values of one document do not change between passes.
    QStringList gesucht, werte;
    for (const QString& p : EmailPlatzhalter()) {
        gesucht << p.toHtmlEscaped();
        // Values are escaped like the placeholders because the text is HTML source. A firm "A & B"
        // enters as "A &amp; B".
        werte << EmailPlatzhalterwert(p).toHtmlEscaped();
    }
    // Each pass replaces only the first occurrence of each placeholder, so at most three
    // occurrences are replaced. A fourth occurrence stays in the text as typed.
    for (int durchgang = 0; durchgang < 3; ++durchgang) {
        for (int i = 0; i < gesucht.size(); ++i) {
            const qsizetype stelle = text.indexOf(gesucht[i]);
            if (stelle >= 0) text.replace(stelle, gesucht[i].size(), werte[i]);
        }
    }
    return text;
}

QString Mahnbetreff(const QString& betreff, qint16 mahnstufe) {
    // Levels 0 and below get no number. From level 1 on, the number is one higher: level 1 gives
    // "2. Zahlungserinnerung: …" and level 2 gives "3. Zahlungserinnerung: …".
    if (mahnstufe < 1) return QStringLiteral("Zahlungserinnerung: ") + betreff;
    return QString::number(mahnstufe + 1) + QStringLiteral(". Zahlungserinnerung: ") + betreff;
}

Emailvorlagenliste LeseEmailvorlagen() {
    const auto& v = std::as_const(zustand().GeladeneEmailvorlagen);
    Emailvorlagenliste l;
    // Element 0 is never read. When several elements carry the default mark, a later one
    // overwrites standard and standardText.
    for (int i = 1; i < v.belegt(); ++i) {
        const EmailvorlageSatz& s = v[i];
        if (s.bezeichnung.isEmpty()) continue;
        l.namen << s.bezeichnung;
        if (s.alsStandard.ja()) {
            l.standard = s.bezeichnung;
            l.standardText = s.text;
        }
    }
    return l;
}

std::optional<QString> EmailvorlagenText(const QString& name) {
    const auto& v = std::as_const(zustand().GeladeneEmailvorlagen);
    for (int i = 1; i < v.belegt(); ++i)
        if (!v[i].bezeichnung.isEmpty() && v[i].bezeichnung == name) return v[i].text;
    return std::nullopt;
}

int SpeichereEmailvorlage(QString name, const QString& text) {
    auto& v = zustand().GeladeneEmailvorlagen;
    // Every element, then a new one after the last.
    const int neu = std::max(std::as_const(v).belegt(), 1);
    for (int i = 1; i <= neu; ++i) {
        const QString& vorhanden = std::as_const(v)[i].bezeichnung;
        if (vorhanden != name && !vorhanden.isEmpty()) continue;
        // The number is the element taken: saving "Neue Vorlage" into element 3 names it "Neue
        // Vorlage 3". An existing template called "Neue Vorlage" is matched by name first and is
        // then renamed the same way.
        if (name.isEmpty() || name == u"Neue Vorlage")
            name = QStringLiteral("Neue Vorlage ") + QString::number(i);
        v[i].bezeichnung = name;
        v[i].text = text;
        return i;
    }
    return 0;
}

bool LoescheEmailvorlage(const QString& name) {
    auto& v = zustand().GeladeneEmailvorlagen;
    for (int i = 1; i < std::as_const(v).belegt(); ++i) {
        if (std::as_const(v)[i].bezeichnung.isEmpty() || std::as_const(v)[i].bezeichnung != name) continue;
        // The whole record is reset, default mark included. The element becomes free, and the next
        // SpeichereEmailvorlage can reuse it.
        v[i] = EmailvorlageSatz{};
        return true;
    }
    return false;
}

void SetzeStandardEmailvorlage(const QString& name) {
    auto& v = zustand().GeladeneEmailvorlagen;
    for (int i = 1; i < std::as_const(v).belegt(); ++i) {
        const bool standard =
            !std::as_const(v)[i].bezeichnung.isEmpty() && std::as_const(v)[i].bezeichnung == name;
        // Only elements whose mark differs are written. An element with an empty name never gets
        // the mark.
        if (std::as_const(v)[i].alsStandard.ja() != standard) v[i].alsStandard = standard;
    }
}

bool PayPalDatenVollstaendig() {
    return !zustand().PayPalEmail.isEmpty() && !zustand().PayPalBackLink.isEmpty();
}
