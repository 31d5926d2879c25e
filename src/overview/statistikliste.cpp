#include "overview/statistikliste.h"

#include <algorithm>
#include <array>
#include <optional>
#include <tuple>
#include <utility>

#include <QColor>

#include "core/aufzaehlungen.h"
#include "core/dateiwege.h"
#include "core/programmzustand.h"
#include "core/zahlen.h"

namespace {

using namespace statistikliste;

const QColor Rot(255, 0, 0);

QString betrag(double wert) {
    return FormatZahl(wert, u"#,##0.00");
}
QString betrag(const GespeicherteZahl& wert) {
    return wert.alsText(u"#,##0.00");
}

QString datum(const DatumZeit& d) {
    return Datumstext(d);
}

// Blanks at both ends removed (only blanks).
QString ohneRandleerzeichen(const QString& text) {
    qsizetype a = 0, e = text.size();
    while (a < e && text[a] == u' ') ++a;
    while (e > a && text[e - 1] == u' ') --e;
    return text.mid(a, e - a);
}

// Only the fields the list shows: the rest of a document (texts, history) is not kept per row.
ZavevozSatz angezeigt(const ZavevozSatz& b) {
    ZavevozSatz z;
    z.auftragsdatum = b.auftragsdatum;
    z.art = b.art;
    z.auftragsnummer = b.auftragsnummer;
    z.gedruckt = b.gedruckt;
    z.geemailt = b.geemailt;
    z.firma = b.firma;
    z.nachname = b.nachname;
    z.vorname = b.vorname;
    z.postleitzahl = b.postleitzahl;
    z.ort = b.ort;
    z.strasse = b.strasse;
    z.mahnstatus = b.mahnstatus;
    z.mahndatum1 = b.mahndatum1;
    z.mahndatum2 = b.mahndatum2;
    z.mahndatum3 = b.mahndatum3;
    z.bruttobetrag = b.bruttobetrag;
    z.nettobetrag = b.nettobetrag;
    z.rabatt = b.rabatt;
    z.abschlag = b.abschlag;
    z.erloes = b.erloes;
    z.faelligkeitsdatum = b.faelligkeitsdatum;
    return z;
}

}  // namespace

std::vector<Listenspalte> Statistiklistenspalten() {
    const Qt::Alignment links = Qt::AlignLeft, mitte = Qt::AlignHCenter, rechts = Qt::AlignRight;
    const QStringList datum = {QStringLiteral("00.00.0000")};
    // In a narrow panel the address gives way first, then the kind; the customer keeps room for about 24
    // characters, amounts and the due date stay in view, discount, deduction and revenue go out of view to
    // the right (the list scrolls sideways).
    std::vector<Listenspalte> s = {
        {QStringLiteral("id"), 1, links},
        {QStringLiteral("Datum"), 1100, links, false, 0, datum},
        // Only invoices and credit notes are listed: their kind shows whole.
        {QStringLiteral("Art"),
         1100,
         links,
         false,
         2,
         {QStringLiteral("Rechnung"), QStringLiteral("Gutschrift")}},
        {QStringLiteral("Belegnr."), 1300, links},
        {QStringLiteral("D"), 296, mitte},
        {QStringLiteral("E"), 296, mitte},
        {QStringLiteral("Kunde"), 2000, links, true, 2},
        {QStringLiteral("Adresse"), 3000, links, true, 1},
        {QStringLiteral("Mahnstufe"), 1650, mitte},  // room for the level's date
        {QStringLiteral("Betrag"), 1200, rechts},
        {QStringLiteral("Netto"), 1200, rechts},
        {QStringLiteral("Rabatt"), 1000, rechts},
        {QStringLiteral("Abschlag"), 1200, rechts},
        {QStringLiteral("Erlös"), 1200, rechts},
        {QStringLiteral("fällig am"), 1200, mitte, false, 0, datum},
    };
    s[6].zeichen = 24;
    for (const std::size_t selten : {11u, 12u, 13u}) s[selten].selten = true;
    return s;
}

QString Mahnstufentext(const ZavevozSatz& b) {
    switch (b.mahnstatus) {
        case Mahnung1:
            return QStringLiteral("1 [") + datum(b.mahndatum1) + u']';
        case Mahnung2:
            return QStringLiteral("2 [") + datum(b.mahndatum2) + u']';
        case Mahnung3:
            return QStringLiteral("3 [") + datum(b.mahndatum3) + u']';
        default:
            return {};
    }
}

bool IstUeberfaellig(const ZavevozSatz& b, const QDate& heute) {
    DatumZeit faellig = b.faelligkeitsdatum;
    // No due date, or one nobody can read (both read as the zero date): nothing says it is due.
    if (faellig.istNull()) return false;
    if (faellig == b.auftragsdatum) faellig = DatumZeit(faellig.tage() + 7);
    return faellig < DatumZeit::aus(heute);
}

QString Summentext(const Listenumfang& umfang) {
    if (!umfang.gekuerzt()) return {};
    return QStringLiteral("Summe der gezeigten %1 von %2 Belegen").arg(umfang.geladen).arg(umfang.gefunden);
}

Statistikliste::Statistikliste(int anzahl, bool offeneForderungen, const QDate& heute,
                               const Listenumfang& umfang)
    : spalten_(Statistiklistenspalten()),
      summentext_(Summentext(umfang)),
      grenzhinweis_(Listengrenzentext(listengrenze::Statistikliste, umfang)) {
    auto& liste = zustand().GeladeneAuftraege;
    zeilen_.reserve(std::size_t(qMax(0, anzahl)));
    for (int i = 1; i <= anzahl; ++i) {
        ZavevozSatz& b = liste[i];
        Zeile z{i, angezeigt(b), false};
        if (offeneForderungen) {
            z.rot = IstUeberfaellig(b, heute);
            // A document without a date keeps its empty due date: never a day of 1900.
            if (!b.faelligkeitsdatum.istNull() && b.faelligkeitsdatum == b.auftragsdatum)
                b.faelligkeitsdatum = DatumZeit(b.faelligkeitsdatum.tage() + 7);
        }
        // A word is shown as stored and left out of its sum, named in the totals row.
        const QString wessen = QStringLiteral("von Beleg ") + b.auftragsnummer;
        for (const auto& [summe, wert, spalte] :
             {std::tuple(&summen_.betrag, &b.bruttobetrag, u"bruttobetrag"),
              std::tuple(&summen_.netto, &b.nettobetrag, u"nettobetrag"),
              std::tuple(&summen_.rabatt, &b.rabatt, u"rabatt"),
              std::tuple(&summen_.abschlag, &b.abschlag, u"abschlag"),
              std::tuple(&summen_.erloes, &b.erloes, u"erloes")})
            if (const std::optional<double> n = wert->zahl())
                *summe += *n;
            else
                summen_.ausgelassen << KeineZahlHinweis(QString::fromUtf16(spalte), wert->wort(), wessen);
        zeilen_.push_back(std::move(z));
    }
    // Numbers, reminder levels and amounts are as wide as their longest value; the reminder level's column
    // keeps only its caption's width while no document has a level.
    std::array<double, Erloes - Betrag + 1> groesste{}, kleinste{};
    std::array<QString, Erloes - Betrag + 1> woerter;  // the longest word of each column
    QStringList& stufen = spalten_[statistikliste::Mahnstufe].muster;
    stufen = {QString()};
    for (const Zeile& z : zeilen_) {
        const ZavevozSatz& b = z.beleg;
        NimmMuster(spalten_[Belegnr].muster, b.auftragsnummer);
        NimmMuster(stufen, Mahnstufentext(b));
        const GespeicherteZahl* werte[] = {&b.bruttobetrag, &b.nettobetrag, &b.rabatt, &b.abschlag,
                                           &b.erloes};
        for (std::size_t s = 0; s < groesste.size(); ++s) {
            const std::optional<double> wert = werte[s]->zahl();
            if (!wert) {
                if (werte[s]->wort().size() > woerter[s].size()) woerter[s] = werte[s]->wort();
                continue;
            }
            groesste[s] = std::max(groesste[s], *wert);
            kleinste[s] = std::min(kleinste[s], *wert);
        }
    }
    const double summen[] = {summen_.betrag, summen_.netto, summen_.rabatt, summen_.abschlag, summen_.erloes};
    for (std::size_t s = 0; s < groesste.size(); ++s) {
        Listenspalte& spalte = spalten_[Betrag + s];
        QString breitester = betrag(groesste[s]);
        if (betrag(kleinste[s]).size() > breitester.size()) breitester = betrag(kleinste[s]);
        if (woerter[s].size() > breitester.size()) breitester = woerter[s];
        if (betrag(summen[s]).size() >= breitester.size()) {
            breitester = betrag(summen[s]);
            spalte.musterFett = true;  // the totals row
        }
        spalte.muster = {breitester};
    }
}

Listenzelle Statistikliste::zelle(int zeile, int spalte) const {
    Listenzelle c;
    if (zeile < 0 || spalte < 0 || spalte >= Spaltenzahl) return c;
    if (zeile >= int(zeilen_.size())) {
        // Totals row: no document number, the five sums in bold, the revenue in red; of a cut list it says
        // whose total it is.
        if (spalte == Kunde && !summentext_.isEmpty()) {
            c.text = summentext_;
            c.fett = true;
            c.vorlesetext = summentext_ + QStringLiteral(". ") + grenzhinweis_;
            return c;
        }
        // The words the sums left out, named beside them.
        if (spalte == Adresse && !summen_.ausgelassen.isEmpty()) {
            c.text = NichtGezaehltText(summen_.ausgelassen);
            c.vorlesetext =
                QStringLiteral("Nicht gezählt: ") + summen_.ausgelassen.join(QStringLiteral("; "));
            c.farbe = Rot;
            return c;
        }
        if (spalte < Betrag || spalte > Erloes) return c;
        const double werte[] = {summen_.betrag, summen_.netto, summen_.rabatt, summen_.abschlag,
                                summen_.erloes};
        c.text = betrag(werte[spalte - Betrag]);
        c.fett = true;
        if (spalte == Erloes) c.farbe = Rot;
        return c;
    }
    const Zeile& z = zeilen_[std::size_t(zeile)];
    const ZavevozSatz& b = z.beleg;
    switch (spalte) {
        case Id:
            c.text = QString::number(z.element);
            break;
        case Datum:
            c.text = datum(b.auftragsdatum);
            break;
        case Art:
            if (b.art >= Angebot && b.art <= Zavevozsbestaetigung) c.text = Belegartname(b.art);
            break;
        case Belegnr:
            c.text = b.auftragsnummer;
            break;
        case Gedruckt:
            c.text = QStringLiteral("-");
            if (b.gedruckt.ja()) c.symbol = 1;
            break;
        case Gemailt:
            c.text = QStringLiteral("-");
            if (b.geemailt.ja()) c.symbol = 2;
            break;
        case Kunde:
            c.text = ohneRandleerzeichen(b.firma + u' ' + b.nachname + u' ' + b.vorname);
            break;
        case Adresse:
            c.text = b.postleitzahl + u' ' + b.ort + u' ' + b.strasse;
            break;
        case statistikliste::Mahnstufe:
            c.text = Mahnstufentext(b);
            break;
        case Betrag:
            c.text = betrag(b.bruttobetrag);
            break;
        case Netto:
            c.text = betrag(b.nettobetrag);
            break;
        case Rabatt:
            c.text = betrag(b.rabatt);
            break;
        case Abschlag:
            c.text = betrag(b.abschlag);
            break;
        case Erloes:
            c.text = betrag(b.erloes);
            break;
        case Faellig:
            c.text = datum(b.faelligkeitsdatum);
            break;
        default:
            break;
    }
    if (z.rot) c.farbe = Rot;
    return c;
}
