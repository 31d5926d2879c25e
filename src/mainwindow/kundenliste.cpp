/*
 * Builds the customer view of the main list from the program state and the customer store.
 * KundenfilterFuer turns the controls' state into a Kundenfilter. Kundenlisteninhalt copies the
 * customers already loaded in zustand() into rows and sizes the number columns from their values,
 * while Kundenlistenzeilen reads every selected customer straight from the file. Both paths go
 * through zeileAus and the static zelle, so a cell reads the same in the window, the print and the
 * export.
 */
#include "mainwindow/kundenliste.h"

#include <algorithm>
#include <utility>

#include "core/programmzustand.h"
#include "core/zahlen.h"
#include "mainwindow/listenhilfen.h"

namespace {

// Indices of the 14 list columns; the constructor indexes spalten_ by them, so their order must
// match the vector of Kundenlistenspalten, and Kundenspaltenzahl bounds zelle.
enum Kundenspalte {
    SpKdNr,
    SpFirma,
    SpZusatz,
    SpName,
    SpVorname,
    SpPlz,
    SpOrt,
    SpStrasse,
    SpUid,
    SpTelefon,
    SpEmail,
    SpZahlart,
    SpPg,
    SpUmsatz,
    Kundenspaltenzahl
};

// Each pair is a column caption of Kundenlistenspalten and the sort text it stands for;
// KundensortierfeldFuer looks a clicked caption up here.
constexpr listenhilfe::Sortierbeschriftung Kundensortierbeschriftungen[] = {
    {u"KdNr.", u"Kundennummer"},
    {u"Firma", u"Firma"},
    {u"Zusatz", u"Zusatz"},
    {u"Name", u"Nachname"},
    {u"Vorname", u"Vorname"},
    {u"PLZ", u"Postleitzahl"},
    {u"Ort", u"Ort"},
    {u"Strasse", u"Strasse"},
    {u"UID", u"UID"},
    {u"Telefon", u"Telefon"},
    {u"Email", u"Email"},
    {u"Zahlart", u"Zahlart"},
    {u"PG", u"Preisgruppe"},
    {u"Umsatz", u"Gesamtumsatz"},
};

// The columns the search looks into, invoice and delivery address.
const QStringList Kundensuchspalten = {
    QStringLiteral("firma"),
    QStringLiteral("nachname"),
    QStringLiteral("internet"),
    QStringLiteral("ansprechpartner"),
    QStringLiteral("vorname"),
    QStringLiteral("postleitzahl"),
    QStringLiteral("ort"),
    QStringLiteral("land"),
    QStringLiteral("zusatz"),
    QStringLiteral("telefon"),
    QStringLiteral("telefon2"),
    QStringLiteral("email"),
    QStringLiteral("Kundennummer"),
    QStringLiteral("strasse"),
    QStringLiteral("lieferfirma"),
    QStringLiteral("liefervorname"),
    QStringLiteral("liefernachname"),
    QStringLiteral("lieferort"),
    QStringLiteral("lieferpostleitzahl"),
    QStringLiteral("lieferstrasse"),
    QStringLiteral("lieferzusatz"),
};

}  // namespace

// The empty first entry sorts nothing, since KundenfilterFuer skips an empty sort text.
QStringList Kundensortierung() {
    return {QString(),
            QStringLiteral("Kundennummer"),
            QStringLiteral("Firma"),
            QStringLiteral("Zusatz"),
            QStringLiteral("Nachname"),
            QStringLiteral("Vorname"),
            QStringLiteral("Postleitzahl"),
            QStringLiteral("Ort"),
            QStringLiteral("Strasse"),
            QStringLiteral("Email"),
            QStringLiteral("Preisgruppe"),
            QStringLiteral("Gesamtumsatz")};
}

QString KundensortierfeldFuer(const QString& beschriftung) {
    const char16_t* feld = listenhilfe::Sortierfeld(Kundensortierbeschriftungen, beschriftung);
    // A caption missing from the table gives a null pointer and so an empty text.
    return feld ? QString::fromUtf16(feld) : QString();
}

Kundenfilter KundenfilterFuer(const Kundenauswahl& a) {
    Kundenfilter f;
    // Texts of 0 to 2 characters add no search condition, so the search does not narrow the list.
    if (a.suchtext.size() >= 3) f.enthaelt(Kundensuchspalten, a.suchtext);
    if (a.filter == Alternativ) f.gleich(u"istlieferant", 1);
    // The placeholder "sortiert nach" and any text sortierspalte rejects leave the order unset;
    // only absteigend == 1 sorts descending, any other value ascending.
    if (!a.sortierung.isEmpty() && a.sortierung != u"sortiert nach" && f.sortierspalte(a.sortierung))
        f.sortiere(a.sortierung, a.absteigend == 1);
    return f;
}

// Columns come in enum order. The firm column takes the width left beyond 14400 twips, or 2500
// when that rest is 1200 or less: W 17000 gives 2600, W 15000 gives 2500.
std::vector<Listenspalte> Kundenlistenspalten(int W, bool kostenAusblenden) {
    const Qt::Alignment links = Qt::AlignLeft, mitte = Qt::AlignHCenter, rechts = Qt::AlignRight;
    // In a narrow window the columns a clerk tells customers apart by keep their room: the firm about 24
    // characters, name and town about 12; addition, street and first name give way first. Numbers and codes
    // stay whole; UID, telephone, e-mail and turnover, seldom read here, go out of view to the right (the
    // list scrolls sideways) where the names would have to give way more.
    std::vector<Listenspalte> s = {
        {QStringLiteral("KdNr."), 1000, links},
        {QStringLiteral("Firma"), W - 14400 > 1200 ? W - 14400 : 2500, links, true, 2},
        {QStringLiteral("Zusatz"), 1200, links, false, 1},
        {QStringLiteral("Name"), 1200, links, false, 2},
        {QStringLiteral("Vorname"), 1200, links, false, 2},
        {QStringLiteral("PLZ"), 800, links},
        {QStringLiteral("Ort"), 1200, links, false, 2},
        {QStringLiteral("Strasse"), 1800, links, false, 1},
        {QStringLiteral("UID"), 1200, links},
        {QStringLiteral("Telefon"), 1200, links},
        {QStringLiteral("Email"), 1200, links, false, 1},
        {QStringLiteral("Zahlart"), 800, links, false, 2},
        {QStringLiteral("PG"), 400, mitte},
        {QStringLiteral("Umsatz"), kostenAusblenden ? 0 : 800, rechts},
    };
    s[1].zeichen = 24;
    s[3].zeichen = 12;
    s[6].zeichen = 12;
    s[7].zeichen = 16;  // the street with its number, as customers of one town are told apart
    // Indices 8 to 13 are UID through Umsatz in the enum, marked as the columns that go out of
    // view to the right.
    for (const std::size_t selten : {8u, 9u, 10u, 11u, 12u, 13u}) s[selten].selten = true;
    return s;
}

Kundenlisteninhalt::Kundenlisteninhalt(int listenbreite, bool kostenAusblenden)
    : spalten_(Kundenlistenspalten(listenbreite, kostenAusblenden)), kostenAusblenden_(kostenAusblenden) {
    const Programmzustand& z = zustand();
    // Rows start at element 1 and the count is capped at Arbeitskunde - 1, so the loop stays below
    // that slot; a negative count gives no rows.
    const int anzahl = qBound(0, z.AnzahlKunden, Programmzustand::Arbeitskunde - 1);
    zeilen_.reserve(std::size_t(anzahl));
    for (int i = 1; i <= anzahl; ++i) zeilen_.push_back(zeileAus(z.GeladeneKunden[i]));
    // Numbers, codes and the turnover are never cut: their columns are as wide as their longest value.
    double groesster = 0, kleinster = 0;
    // Only the highest price group is measured: with groups 3, 7 and 12 the column sizes for "12".
    qint16 gruppe = 0;
    for (const Zeile& k : zeilen_) {
        NimmMuster(spalten_[SpKdNr].muster, k.kundennummer);
        NimmMuster(spalten_[SpPlz].muster, k.postleitzahl);
        NimmMuster(spalten_[SpUid].muster, k.uid);
        NimmMuster(spalten_[SpTelefon].muster, k.telefon);
        // Numeric turnovers are not measured one by one; only the extremes are, after the loop,
        // and since both start at 0, "0" is measured too. A turnover held as a word is measured as
        // that word unless costs are hidden.
        if (const std::optional<double> umsatz = k.umsatz.zahl()) {
            groesster = std::max(groesster, *umsatz);
            kleinster = std::min(kleinster, *umsatz);
        } else if (!kostenAusblenden) {
            NimmMuster(spalten_[SpUmsatz].muster, k.umsatz.wort());
        }
        gruppe = std::max(gruppe, k.preisgruppe);
    }
    spalten_[SpPg].muster = {QString::number(gruppe)};
    // With costs hidden nothing is measured, matching the zero width of the Umsatz column.
    if (!kostenAusblenden)
        for (double wert : {groesster, kleinster}) NimmMuster(spalten_[SpUmsatz].muster, ZahlAlsText(wert));
}

Kundenlisteninhalt::Zeile Kundenlisteninhalt::zeileAus(const KundeSatz& k) {
    return {k.kundennummer, k.firma, k.zusatz,  k.nachname, k.vorname, k.postleitzahl, k.ort,
            k.strasse,      k.uid,   k.telefon, k.email,    k.zahlart, k.preisgruppe,  k.gesamtumsatz};
}

Listenzelle Kundenlisteninhalt::zelle(int zeile, int spalte) const {
    // A row outside the list gives an empty cell instead of reading past zeilen_; the column is
    // checked in the static overload.
    if (zeile < 0 || zeile >= zeilen()) return {};
    return zelle(zeilen_[std::size_t(zeile)], spalte, kostenAusblenden_);
}

std::vector<QStringList> Kundenlistenzeilen(const Kundenfilter& filter, bool kostenAusblenden) {
    std::vector<QStringList> zeilen;
    // LiesKunden calls back once per selected customer; each row goes through zeileAus and zelle
    // as in the window, so the turnover stays empty under the cost switch here too.
    LiesKunden(filter, [&](const KundeSatz& k) {
        const Kundenlisteninhalt::Zeile z = Kundenlisteninhalt::zeileAus(k);
        QStringList texte;
        texte.reserve(Kundenspaltenzahl);
        for (int s = 0; s < Kundenspaltenzahl; ++s)
            texte << Kundenlisteninhalt::zelle(z, s, kostenAusblenden).text;
        zeilen.push_back(std::move(texte));
    });
    return zeilen;
}

Listenzelle Kundenlisteninhalt::zelle(const Zeile& k, int spalte, bool kostenAusblenden) {
    Listenzelle c;
    // Any index outside the enum gives an empty cell.
    if (spalte < 0 || spalte >= Kundenspaltenzahl) return c;
    switch (spalte) {
        case SpKdNr:
            c.text = k.kundennummer;
            break;
        case SpFirma:
            c.text = k.firma;
            break;
        case SpZusatz:
            c.text = k.zusatz;
            break;
        case SpName:
            c.text = k.nachname;
            break;
        case SpVorname:
            c.text = k.vorname;
            break;
        case SpPlz:
            c.text = k.postleitzahl;
            break;
        case SpOrt:
            c.text = k.ort;
            break;
        case SpStrasse:
            c.text = k.strasse;
            break;
        case SpUid:
            c.text = k.uid;
            break;
        case SpTelefon:
            c.text = k.telefon;
            break;
        case SpEmail:
            c.text = k.email;
            break;
        case SpZahlart:
            c.text = k.zahlart;
            break;
        case SpPg:
            // Formatted here, so this cell is never empty: group 0 shows "0".
            c.text = QString::number(k.preisgruppe);
            break;
        case SpUmsatz:
            // The turnover is a cost figure: hidden by the cost switch, it is not in the list at all.
            if (!kostenAusblenden) c.text = k.umsatz.alsText();
            break;
        default:
            break;
    }
    return c;
}

std::vector<Listenspalte> Kundenbelegspalten(bool kostenAusblenden) {
    const Qt::Alignment links = Qt::AlignLeft, mitte = Qt::AlignHCenter, rechts = Qt::AlignRight;
    // The "id" column is 1 twip wide and so as good as invisible; "Erlös" drops to 0 with the cost
    // switch.
    return {
        {QStringLiteral("id"), 1, links},
        {QStringLiteral("Datum"), 1100, links},
        {QStringLiteral("Art"), 1100, links},
        {QStringLiteral("Belegnr."), 1300, links, true},
        {QStringLiteral("D"), 296, mitte},
        {QStringLiteral("E"), 296, mitte},
        {QStringLiteral("Zahldatum"), 1100, links},
        {QStringLiteral("Betrag"), 1100, rechts},
        {QStringLiteral("Netto"), 1100, rechts},
        {QStringLiteral("Rabatt"), 1000, rechts},
        {QStringLiteral("Abschlag"), 1100, rechts},
        {QStringLiteral("Erlös"), kostenAusblenden ? 0 : 1100, rechts},
    };
}
