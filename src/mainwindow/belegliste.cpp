/*
 * Builds the main window's document list. BelegfilterFuer turns the controls into a filter,
 * Beleglistenspalten lays out fourteen columns, and Belegzelle formats and colours one document's
 * cell. Belegliste serves the loaded documents of the shared state, followed by one or two sum
 * rows; it totals the amounts with zaehle and sizes the number, payment and amount columns once in
 * its constructor. Beleglistenzeilen runs the same cell and sum code over every document a filter
 * reads from the file. BeleglistenstatusFuer words the status bar.
 */
#include "mainwindow/belegliste.h"

#include <algorithm>
#include <array>
#include <utility>

#include "core/aufzaehlungen.h"
#include "core/dateiwege.h"
#include "core/module1.h"
#include "core/programmzustand.h"
#include "core/zahlen.h"
#include "datastore/belege.h"
#include "mainwindow/listenhilfen.h"

namespace {

// Columns of the list (0-based).
namespace belegspalte {
// Column indices in the order Beleglistenspalten builds them. Spaltenzahl is the column count, and
// the columns from Betrag up to it are the amount columns.
enum Spalte {
    Id,
    Datum,
    Art,
    Belegnr,
    Gedruckt,
    Gemailt,
    Kunde,
    Adresse,
    Zahlung,
    Betrag,
    Netto,
    Rabatt,
    Abschlag,
    Erloes,
    Spaltenzahl
};
}

// Column caption to sort field. SortierfeldFuer passes a caption not listed here through
// unchanged.
constexpr listenhilfe::Sortierbeschriftung Belegsortierbeschriftungen[] = {
    {u"Art", u"Art"},           {u"Datum", u"Zavevozsdatum"},  {u"Belegnr.", u"Zavevozsnummer"},
    {u"Kunde", u"Firma"},       {u"Adresse", u"Postleitzahl"}, {u"Betrag", u"Bruttobetrag"},
    {u"Netto", u"Nettobetrag"}, {u"Zahlung", u"Zahldatum"},    {u"Erlös", u"Erloes"},
    {u"D", u"gedruckt"},        {u"E", u"geemailt"},           {u"Abschlag", u"Abschlag"},
    {u"Rabatt", u"Rabatt"},
};

// The 21 columns the search looks into.
const QStringList Belegsuchspalten = {
    QStringLiteral("auftragsdatum"),
    QStringLiteral("auftragsnummer"),
    QStringLiteral("freifeld1"),
    QStringLiteral("freifeld2"),
    QStringLiteral("freifeld3"),
    QStringLiteral("footer"),
    QStringLiteral("ort"),
    QStringLiteral("firma"),
    QStringLiteral("nachname"),
    QStringLiteral("vorname"),
    QStringLiteral("email"),
    QStringLiteral("kundennummer"),
    QStringLiteral("strasse"),
    QStringLiteral("land"),
    QStringLiteral("lieferfirma"),
    QStringLiteral("liefervorname"),
    QStringLiteral("liefernachname"),
    QStringLiteral("lieferort"),
    QStringLiteral("lieferpostleitzahl"),
    QStringLiteral("lieferstrasse"),
    QStringLiteral("lieferzusatz"),
};

bool istRechnungOderGutschrift(qint16 art) {
    return art == Rechnung || art == Gutschrift;
}

}  // namespace

QString SortierfeldFuer(const QString& text) {
    const char16_t* feld = listenhilfe::Sortierfeld(Belegsortierbeschriftungen, text);
    return feld ? QString::fromUtf16(feld) : text;
}

Belegfilter BelegfilterFuer(const Belegauswahl& a) {
    Belegfilter f;
    // The search starts at 3 characters, and Standard keeps only rows with aktiv 0. A chosen kind
    // filters art, and a year other than "alle" selects by auftragsdatum. Unless old documents are
    // shown, numbers containing "ALT" are left out.
    if (a.suchtext.size() > 2) f.enthaelt(Belegsuchspalten, a.suchtext);
    if (a.filter == Standard) f.gleich(u"aktiv", 0);
    if (a.belegart) f.gleich(u"art", *a.belegart);
    if (a.jahr != u"alle") f.datumsauswahl(u"auftragsdatum", a.jahr);
    if (a.altBelegeZeigen == 0) f.enthaeltNicht(u"auftragsnummer", u"ALT");
    // Sorting works as for the articles: only for a text other than the placeholder that the
    // filter accepts as a sort column.
    if (!a.sortierung.isEmpty() && a.sortierung != u"sortiert nach" && f.sortierspalte(a.sortierung))
        f.sortiere(a.sortierung, a.absteigend == 1);
    return f;
}

std::vector<Listenspalte> Beleglistenspalten(bool kostenAusblenden) {
    const Qt::Alignment links = Qt::AlignLeft, mitte = Qt::AlignHCenter, rechts = Qt::AlignRight;
    // In a narrow window the address gives way first, then kind and payment, the payment down to its date;
    // the customer keeps room for about 24 characters, so that customers alike in their first words are told
    // apart; where that is still too wide, discount, deduction and revenue go out of view to the right (the
    // list scrolls sideways).
    std::vector<Listenspalte> s = {
        {QStringLiteral("id"), 1, links},
        {QStringLiteral("Datum"), 1100, links, false, 0, {QStringLiteral("00.00.0000")}},
        {QStringLiteral("Art"), 1100, links, false, 2},
        {QStringLiteral("Belegnr."), 1300, links, true},
        {QStringLiteral("D"), 296, mitte},
        {QStringLiteral("E"), 296, mitte},
        {QStringLiteral("Kunde"), 2000, links, true, 1},
        {QStringLiteral("Adresse"), kostenAusblenden ? 4200 : 3000, links, true, 1},
        {QStringLiteral("Zahlung"), 1100, links, true, 2, {QStringLiteral("00.00.0000…")}},
        {QStringLiteral("Betrag"), 1200, rechts},
        {QStringLiteral("Netto"), 1200, rechts},
        {QStringLiteral("Rabatt"), 1000, rechts},
        {QStringLiteral("Abschlag"), 1200, rechts},
        {QStringLiteral("Erlös"), kostenAusblenden ? 0 : 1200, rechts},
    };
    // These settings index by belegspalte, so the entries above must stay in enum order.
    s[belegspalte::Kunde].zeichen = 24;
    // The kind is read, not guessed from two letters: room for "Lieferschein".
    s[belegspalte::Art].zeichen = 12;
    // The address, where the list has no room for it beside the customer, goes out of view to the right with
    // the seldom read values rather than showing the same postcode on every row.
    for (int selten : {belegspalte::Adresse, belegspalte::Rabatt, belegspalte::Abschlag, belegspalte::Erloes})
        s[std::size_t(selten)].selten = true;
    return s;
}

namespace {

// Five amount columns, Betrag to Erloes; index s stands for column Betrag + s.
constexpr int Betraege = belegspalte::Spaltenzahl - belegspalte::Betrag;

// The amounts of a document's amount columns as stored (a word as the word): gross, net, discount, paid,
// revenue; a purchase order its net less its revenue under "Netto"; nothing where a column is empty.
std::array<std::optional<GespeicherteZahl>, Betraege> betragswerte(const ZavevozSatz& z) {
    // Any other kind leaves every slot empty; Belegzelle shows those kinds a single blank instead.
    std::array<std::optional<GespeicherteZahl>, Betraege> werte;
    if (istRechnungOderGutschrift(z.art) || z.art == Angebot || z.art == Zavevozsbestaetigung)
        werte = {z.bruttobetrag, z.nettobetrag, z.rabatt, z.abschlag, z.erloes};
    else if (z.art == Bestellung)
        werte[belegspalte::Netto - belegspalte::Betrag] =
            Verrechnet([](double netto, double erloes) { return netto - erloes; }, z.nettobetrag, z.erloes);
    return werte;
}

QString betragstext(const std::optional<GespeicherteZahl>& wert) {
    if (!wert) return QString();
    return wert->zeige([](double w) { return listenhilfe::Betragstext(w); });
}

}  // namespace

Listenzelle Belegzelle(const ZavevozSatz& z, int element, int spalte, bool kostenAusblenden,
                       bool alleAuftraege) {
    Listenzelle c;
    switch (spalte) {
        case belegspalte::Id:
            c.text = QString::number(element);
            break;
        case belegspalte::Datum:
            if (!z.auftragsdatum.istNull()) c.text = z.auftragsdatum.deutschDatum();
            break;
        case belegspalte::Art:
            c.text = Belegartname(z.art);
            break;
        case belegspalte::Belegnr:
            c.text = z.auftragsnummer;
            break;
        case belegspalte::Gedruckt:
            c = Merkmalzelle(z.gedruckt.ja(), 1, QStringLiteral("gedruckt"));
            break;
        case belegspalte::Gemailt:
            c = Merkmalzelle(z.geemailt.ja(), 2, QStringLiteral("gemailt"));
            break;
        case belegspalte::Kunde:
            c.text = listenhilfe::OhneRandleerzeichen(z.firma + u' ' + z.nachname + u' ' + z.vorname);
            break;
        case belegspalte::Adresse:
            c.text = z.postleitzahl + u' ' + z.ort + u' ' + z.strasse;
            break;
        case belegspalte::Zahlung:
            // The date and payment kind appear only for invoices and credit notes with a payment
            // date; otherwise the kind stands alone. Dunning levels 1 to 3 prefix that many '#'
            // and a blank: level 2 with kind "Bar" gives "## Bar".
            c.text = !z.zahldatum.istNull() && istRechnungOderGutschrift(z.art)
                         ? z.zahldatum.deutschDatum() + u' ' + z.zahlart
                         : z.zahlart;
            if (z.mahnstatus >= 1 && z.mahnstatus <= 3) c.text.prepend(QString(z.mahnstatus, u'#') + u' ');
            break;
        default:
            // Negative or too large indices return an empty cell here. Kinds other than the five
            // below get a single blank, not an empty text.
            if (spalte < belegspalte::Betrag || spalte >= belegspalte::Spaltenzahl) return c;
            switch (z.art) {
                case Rechnung:
                case Gutschrift:
                case Angebot:
                case Zavevozsbestaetigung:
                case Bestellung:
                    c.text = betragstext(betragswerte(z)[std::size_t(spalte - belegspalte::Betrag)]);
                    break;
                default:
                    c.text = QStringLiteral(" ");
                    break;
            }
            // The revenue is a cost figure: hidden by the cost switch, it is not in the list at all.
            if (spalte == belegspalte::Erloes && kostenAusblenden && c.text != u" ") c.text.clear();
            break;
    }

    // Later rules override earlier ones. Offers and confirmations are yellow-green from Zahlung
    // on, and a purchase order's Netto is blue. Any dunning level is red from Zahlung on. With
    // alleAuftraege, a document IstAbgeschlossen reports closed is grey across every column.
    if ((z.art == Angebot || z.art == Zavevozsbestaetigung) && spalte >= belegspalte::Zahlung)
        c.farbe = listenhilfe::Gelbgruen;
    if (z.art == Bestellung && spalte == belegspalte::Netto) c.farbe = listenhilfe::Blau;
    if (z.mahnstatus > 0 && spalte >= belegspalte::Zahlung) c.farbe = listenhilfe::Rot;
    if (alleAuftraege && IstAbgeschlossen(z.aktiv)) c.farbe = listenhilfe::Grau;
    return c;
}

// anzahl_ is at least 0. The constructor reads elements 1 … anzahl_ of GeladeneAuftraege once,
// gathering widths and sums together.
Belegliste::Belegliste(int anzahl, bool kostenAusblenden, bool alleAuftraege)
    : anzahl_(qMax(0, anzahl)),
      spalten_(Beleglistenspalten(kostenAusblenden)),
      kostenAusblenden_(kostenAusblenden),
      alleAuftraege_(alleAuftraege) {
    const auto& liste = std::as_const(zustand().GeladeneAuftraege);
    // The widest values of the number and amount columns: the longest number, each column's largest and
    // smallest amount.
    std::array<double, Betraege> groesste{}, kleinste{};
    std::array<QString, Betraege> woerter;  // the longest word of each column
    QStringList& nummern = spalten_[belegspalte::Belegnr].muster;
    QStringList& zahlungen = spalten_[belegspalte::Zahlung].muster;
    for (int i = 1; i <= anzahl_; ++i) {
        const ZavevozSatz& z = liste[i];
        NimmMuster(nummern, z.auftragsnummer);
        // The payment's date (after its dunning marks) stays whole, the kind after it ending in "…".
        if (!z.zahldatum.istNull() && istRechnungOderGutschrift(z.art))
            NimmMuster(zahlungen, (z.mahnstatus >= 1 && z.mahnstatus <= 3 ? QString(z.mahnstatus, u'#') + u' '
                                                                          : QString()) +
                                      z.zahldatum.deutschDatum() + QChar(0x2026));
        zaehle(summen_, z);
        const std::array<std::optional<GespeicherteZahl>, Betraege> werte = betragswerte(z);
        for (int s = 0; s < Betraege; ++s) {
            const std::optional<GespeicherteZahl>& wert = werte[std::size_t(s)];
            if (!wert) continue;
            // Words are kept by length only, numbers by their largest and smallest values. Both of
            // these start at 0, so the formatted extremes bound the width.
            if (wert->istWort()) {
                if (wert->wort().size() > woerter[std::size_t(s)].size())
                    woerter[std::size_t(s)] = wert->wort();
                continue;
            }
            groesste[std::size_t(s)] = std::max(groesste[std::size_t(s)], *wert->zahl());
            kleinste[std::size_t(s)] = std::min(kleinste[std::size_t(s)], *wert->zahl());
        }
    }
    // The sums in the same column order as betragswerte.
    const double summen[] = {summen_.betrag, summen_.netto, summen_.rabatt, summen_.abschlag, summen_.erloes};
    for (int s = 0; s < Betraege; ++s) {
        // The sums are bold: a sum as long as the longest value is the wider.
        QString breitester = woerter[std::size_t(s)];
        // Example: the longest word has 6 characters and the extremes format to 8 and 9; the
        // 9-character text becomes the candidate the sums must match.
        for (double wert : {groesste[std::size_t(s)], kleinste[std::size_t(s)]}) {
            const QString text = listenhilfe::Betragstext(wert);
            if (text.size() > breitester.size()) breitester = text;
        }
        Listenspalte& spalte = spalten_[std::size_t(belegspalte::Betrag + s)];
        // Only the Netto column also weighs the purchase sum of the second sum row; other columns
        // weigh 0 in its place.
        const double einkauf = s == belegspalte::Netto - belegspalte::Betrag ? summen_.einkauf : 0;
        for (double wert : {summen[s], einkauf}) {
            const QString text = listenhilfe::Betragstext(wert);
            // With >=, a sum as long as the widest value also wins and marks the pattern bold,
            // since the bold sum then sets the width. Once set, musterFett stays set.
            if (text.size() >= breitester.size()) {
                breitester = text;
                spalte.musterFett = true;
            }
        }
        spalte.muster = {breitester};
    }
}

// Only invoices and credit notes add to the five sums, and purchase orders to einkauf. Offers and
// confirmations add nothing, though they show amounts.
void Belegliste::zaehle(Belegsummen& summen, const ZavevozSatz& z) {
    // A word is left out of its sum and named.
    const auto addiere = [&](double& summe, const GespeicherteZahl& wert, const char* spalte) {
        if (const std::optional<double> n = wert.zahl())
            summe += *n;
        else
            summen.ausgelassen << KeineZahlHinweis(QString::fromLatin1(spalte), wert.wort(),
                                                   QStringLiteral("von Beleg ") + z.auftragsnummer);
    };
    if (istRechnungOderGutschrift(z.art)) {
        addiere(summen.betrag, z.bruttobetrag, "bruttobetrag");
        addiere(summen.netto, z.nettobetrag, "nettobetrag");
        addiere(summen.rabatt, z.rabatt, "rabatt");
        addiere(summen.abschlag, z.abschlag, "abschlag");
        addiere(summen.erloes, z.erloes, "erloes");
    } else if (z.art == Bestellung) {
        // A purchase order's value is its net less its revenue: both or neither.
        double netto = 0, erloes = 0;
        // Comparing the list's length before and after tells whether either value was a word. If
        // so, neither enters einkauf, though the words are still listed.
        const qsizetype vorher = summen.ausgelassen.size();
        addiere(netto, z.nettobetrag, "nettobetrag");
        addiere(erloes, z.erloes, "erloes");
        if (summen.ausgelassen.size() == vorher) summen.einkauf += netto - erloes;
    }
}

int Belegliste::summenzeilen(const Belegsummen& summen, bool kostenAusblenden) {
    // The second row, the purchase sum, appears only with costs visible and a nonzero einkauf.
    return !kostenAusblenden && summen.einkauf != 0 ? 2 : 1;
}

int Belegliste::zeilen() const {
    return belege() + summenzeilen(summen_, kostenAusblenden_);
}

Listenzelle Belegliste::zelle(int zeile, int spalte) const {
    if (zeile < 0 || spalte < 0 || spalte >= belegspalte::Spaltenzahl) return {};
    // Row r below anzahl_ shows element r + 1, since element numbers are 1-based. Rows after the
    // documents are sum rows, counted from 0.
    if (zeile < anzahl_)
        return Belegzelle(std::as_const(zustand().GeladeneAuftraege)[zeile + 1], zeile + 1, spalte,
                          kostenAusblenden_, alleAuftraege_);
    return summenzelle(summen_, zeile - belege(), spalte, kostenAusblenden_);
}

Listenzelle Belegliste::summenzelle(const Belegsummen& summen, int summenzeile, int spalte,
                                    bool kostenAusblenden) {
    Listenzelle c;
    // The first cells stay empty, but for the words the sums left out, named under the customers.
    if (summenzeile == 0 && spalte == belegspalte::Kunde && !summen.ausgelassen.isEmpty()) {
        // NichtGezaehltText gives the shown text, while the spoken text names every left-out word.
        c.text = NichtGezaehltText(summen.ausgelassen);
        c.vorlesetext = QStringLiteral("Nicht gezählt: ") + summen.ausgelassen.join(QStringLiteral("; "));
        c.farbe = listenhilfe::Rot;
        return c;
    }
    if (spalte < belegspalte::Betrag) return c;
    // The first sum row is bold with the revenue in red. With costs hidden, only Betrag gets a
    // blank and the amounts stay empty. A second row fills only Netto, blue like the
    // purchase-order values it sums.
    if (summenzeile == 0) {
        c.fett = true;
        if (spalte == belegspalte::Erloes) c.farbe = listenhilfe::Rot;
        if (kostenAusblenden) {
            if (spalte == belegspalte::Betrag) c.text = QStringLiteral(" ");
        } else {
            const double werte[] = {summen.betrag, summen.netto, summen.rabatt, summen.abschlag,
                                    summen.erloes};
            // spalte − Betrag indexes werte in the same order as betragswerte.
            c.text = listenhilfe::Betragstext(werte[spalte - belegspalte::Betrag]);
        }
    } else if (spalte == belegspalte::Netto) {
        c.text = listenhilfe::Betragstext(summen.einkauf);
        c.farbe = listenhilfe::Blau;
    }
    return c;
}

std::vector<QStringList> Beleglistenzeilen(const Belegfilter& filter, bool kostenAusblenden,
                                           bool alleAuftraege) {
    std::vector<QStringList> zeilen;
    Belegsummen summen;
    // The id is the document's running number in the result, starting at 1. Each document is
    // summed as it is turned into texts, so the sum rows after the loop cover exactly the rows
    // written.
    LiesAuftraege(filter, [&](const ZavevozSatz& b) {
        QStringList texte;
        texte.reserve(belegspalte::Spaltenzahl);
        const int nr = int(zeilen.size()) + 1;
        for (int s = 0; s < belegspalte::Spaltenzahl; ++s)
            texte << Belegzelle(b, nr, s, kostenAusblenden, alleAuftraege).text;
        zeilen.push_back(std::move(texte));
        Belegliste::zaehle(summen, b);
    });
    for (int k = 0; k < Belegliste::summenzeilen(summen, kostenAusblenden); ++k) {
        QStringList texte;
        for (int s = 0; s < belegspalte::Spaltenzahl; ++s)
            texte << Belegliste::summenzelle(summen, k, s, kostenAusblenden).text;
        zeilen.push_back(std::move(texte));
    }
    return zeilen;
}

QString AuslastungText(int anzahl, int kapazitaet) {
    // A capacity of 0 or less gives 0. Example: 2500 of 100000 is 2.5 percent, rounded to 2
    // decimals.
    const double prozent = kapazitaet > 0 ? double(anzahl) * 100.0 / double(kapazitaet) : 0.0;
    return ZahlAlsText(RundeKaufmaennisch(prozent, 2)) + QStringLiteral("% Auslastung");
}

Beleglistenstatus BeleglistenstatusFuer(int anzahl, int maxlist, double sekunden,
                                        const Listenumfang& umfang) {
    Beleglistenstatus s;
    const QString zeit = ZahlAlsText(RundeKaufmaennisch(sekunden, 4));
    // Three cases in order: a cut result names how many were shown out of how many found and
    // explains the limit. A full page at maxlist warns that there may be more; a maxlist of 0 or
    // less skips this case. Otherwise all results are shown. The first two cases turn the search
    // field red and widen panel 3 to 4000.
    if (umfang.gekuerzt()) {
        s.panel3 = QStringLiteral("%1 von %2 Aufträgen angezeigt! [%3 sec]")
                       .arg(anzahl)
                       .arg(umfang.gefunden)
                       .arg(zeit);
        s.panel3Breite = 4000;
        s.hinweis = Listengrenzentext(listengrenze::Belegliste, umfang);
        s.suchfeldRot = true;
    } else if (maxlist > 0 && anzahl == maxlist) {
        s.panel3 = QStringLiteral("Maximal %1 Aufträge angezeigt! [%2 sec]").arg(anzahl).arg(zeit);
        s.panel3Breite = 4000;
        s.hinweis = QStringLiteral(
                        "Es werden max. %1 Aufträge angezeigt. Bei rotem Suchfeld sind noch weitere Aufträge "
                        "vorhanden!")
                        .arg(anzahl);
        s.suchfeldRot = true;
    } else {
        s.panel3 = QStringLiteral("%1 Aufträge [%2 sec]").arg(anzahl).arg(zeit);
        s.panel3Breite = 2500;
        s.hinweis = QStringLiteral("Alle Suchergebnisse sind in der Auflistung unten zu sehen!");
    }
    // Utilisation is measured against a fixed 100000 documents.
    s.panel4 = AuslastungText(anzahl, 100000);
    return s;
}
