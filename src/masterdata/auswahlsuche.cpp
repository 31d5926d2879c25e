/*
 * Builds the selections of the article and customer pick dialogs from their choices, maps the
 * captions of the shared sort state to table columns, lists the product groups and lays out the
 * article rows with their group header rows. Each filter collects its conditions one by one on an
 * Artikelfilter or Kundenfilter, and the shared sortiere helper adds the sort last, after asking
 * the filter whether the field is a sort column. The group functions and Zeilen read the shared
 * program state (GeladeneWarengruppen, GeladeneArtikel) as it is loaded, starting at element 1.
 */
#include "masterdata/auswahlsuche.h"

#include <utility>

#include "core/einstellungsspeicher.h"
#include "core/programmzustand.h"
#include "core/zahlen.h"
#include "masterdata/artikelbilder.h"
#include "platform/deutschertext.h"
#include "platform/textschnitt.h"

namespace {

// With one or two characters typed, no text condition is added at all, so the search is not
// narrowed by text.
constexpr int Mindestsuchlaenge = 3;
// The entry that stands for no sort column; sortiere treats it like an empty field.
const QString SortiertNach = QStringLiteral("sortiert nach");

// A sort column typed or mapped: a column of the table, else none (never text in the statement).
template <class Filter>
void sortiere(Filter& f, const QString& feld, bool absteigend) {
    if (feld.isEmpty() || feld == SortiertNach) return;
    // A field the filter does not know as a sort column leaves the rows in load order.
    if (!f.sortierspalte(feld)) return;
    f.sortiere(feld, absteigend);
}

}  // namespace

namespace artikelsuche {

Artikelfilter Filter(const Suche& s) {
    Artikelfilter f;
    // All conditions apply: the cheap comparisons first, so that the text is searched in fewer rows, and the
    // columns that hold the text most often first.
    if (!s.fremdeZeigen) f.gleich(u"infowert2", 0.0);
    if (s.nurLagerartikel) f.gleich(u"lagerartikel", qint64(1));
    // The group code is matched as contained text in warengruppe, not as an equal value.
    if (!s.warengruppe.isEmpty()) f.enthaelt({u"warengruppe"}, s.warengruppe);
    if (s.text.size() >= Mindestsuchlaenge)
        f.enthaelt({u"bezeichnung", u"artikelnummer", u"lieferantartikelnummer", u"herstellerbezeichnung",
                    u"ean", u"zusatztext", u"webtext"},
                   s.text);
    // The sort is added after all conditions.
    sortiere(f, s.sortierfeld, s.absteigend);
    return f;
}

const QStringList& Listenspalten() {
    static const QStringList spalten{
        QStringLiteral("artikelnummer"), QStringLiteral("bezeichnung"), QStringLiteral("bestand"),
        QStringLiteral("lieferant"),     QStringLiteral("infowert2"),   QStringLiteral("web"),
        QStringLiteral("warengruppe"),   QStringLiteral("gewicht"),     QStringLiteral("ek"),
        QStringLiteral("hek"),           QStringLiteral("vk")};
    return spalten;
}

// The captions are compared exactly, and the caption itself is returned as the column name (for
// example "EK" gives "EK"); only "WG" is renamed.
std::optional<QString> Sortierfeld(QStringView s) {
    for (const char16_t* spalte :
         {u"Artikelnummer", u"Bezeichnung", u"Bestand", u"Web", u"Gewicht", u"EK", u"HEK", u"VK"})
        if (s == QStringView(spalte)) return s.toString();
    if (s == u"WG") return QStringLiteral("Warengruppe");
    return std::nullopt;
}

QStringList Warengruppeneintraege(bool fremdeZeigen) {
    const auto& gruppen = std::as_const(zustand().GeladeneWarengruppen);
    // The empty first entry stands for all groups.
    QStringList eintraege{QString()};
    // Element 0 is skipped; the loop covers elements 1 to belegt() - 1.
    for (int j = 1; j < gruppen.belegt(); ++j) {
        const WarengruppeSatz& g = gruppen[j];
        if (g.bezeichnung.isEmpty()) continue;
        if (!fremdeZeigen && g.bezeichnung.startsWith(u"FREMD")) continue;
        eintraege << g.bezeichnung + QString(60, u' ') + g.kuerzel;
    }
    return eintraege;
}

QString WarengruppeAusEintrag(QStringView eintrag) {
    // For example, "Schrauben" + 60 blanks + "SCH" ends in " SCH", which trims to "SCH"; the 60
    // blanks of Warengruppeneintraege put the code at the end.
    return TextEnde(eintrag, 4).trimmed();
}

QString Warengruppenname(QStringView code) {
    const auto& gruppen = std::as_const(zustand().GeladeneWarengruppen);
    // The first group whose code matches wins; groups without a name are passed over.
    for (int j = 1; j < gruppen.belegt(); ++j)
        if (!gruppen[j].bezeichnung.isEmpty() && deutschertext::gleich(gruppen[j].kuerzel, code))
            return gruppen[j].bezeichnung;
    return {};
}

std::vector<qint32> Zeilen(bool mitGruppenkoepfen) {
    const Programmzustand& z = zustand();
    const auto& artikel = z.GeladeneArtikel;
    std::vector<qint32> zeilen;
    // 64 extra places are reserved for header rows; more headers just grow the vector.
    zeilen.reserve(std::size_t(z.AnzahlArtikel) + (mitGruppenkoepfen ? 64 : 0));
    // Because vorige starts empty, the first article gets a header only when its group is not
    // empty.
    QString vorige;  // element 0: an article without group
    for (qint32 i = 1; i <= z.AnzahlArtikel; ++i) {
        if (mitGruppenkoepfen) {
            const QString& gruppe = std::as_const(artikel)[i].warengruppe;
            // A header row is pushed whenever the group changes. For example, groups A, A, B at
            // elements 1..3 give -1, 1, 2, -3, 3; a group that returns after another gets a second
            // header.
            if (gruppe != vorige) zeilen.push_back(-i);
            vorige = gruppe;
        }
        zeilen.push_back(i);
    }
    return zeilen;
}

}  // namespace artikelsuche

namespace kundensuche {

const QStringList& Suchspalten() {
    static const QStringList spalten{QStringLiteral("firma"),        QStringLiteral("nachname"),
                                     QStringLiteral("vorname"),      QStringLiteral("postleitzahl"),
                                     QStringLiteral("ort"),          QStringLiteral("zusatz"),
                                     QStringLiteral("telefon"),      QStringLiteral("email"),
                                     QStringLiteral("Kundennummer"), QStringLiteral("strasse")};
    return spalten;
}

Kundenfilter Filter(const QString& text, bool nurLieferanten, const QString& sortierfeld, bool absteigend) {
    Kundenfilter f;
    // Each column of Suchspalten is searched for the text.
    if (text.size() >= Mindestsuchlaenge) f.enthaelt(Suchspalten(), text);
    if (nurLieferanten) f.gleich(u"istlieferant", qint64(1));
    sortiere(f, sortierfeld, absteigend);
    return f;
}

std::optional<QString> Sortierfeld(QStringView s) {
    // An empty caption gives nothing, and an unknown one gives "" (at the end), which sortiere
    // takes as no sort.
    if (s.isEmpty()) return std::nullopt;
    static const std::pair<const char16_t*, const char16_t*> karte[] = {
        {u"Firma", u"Firma"},         {u"Name", u"Nachname"},    {u"Vorname", u"Vorname"},
        {u"Zusatz", u"Zusatz"},       {u"PLZ", u"Postleitzahl"}, {u"Ort", u"Ort"},
        {u"Strasse", u"Strasse"},     {u"Email", u"Email"},      {u"PG", u"Preisgruppe"},
        {u"KdNr.", u"Kundennummer"},  {u"UID", u"UID"},          {u"Telefon", u"Telefon"},
        {u"Umsatz", u"Gesamtumsatz"}, {u"Zahlart", u"Zahlart"},
    };
    for (const auto& [beschriftung, spalte] : karte)
        if (s == QStringView(beschriftung)) return QString::fromUtf16(spalte);
    return QString();
}

}  // namespace kundensuche

bool EinkaufspreiseAusgeblendet() {
    // Any employee mode other than 0 hides the prices without reading the setting.
    if (zustand().Mitarbeitermodus != 0) return true;
    const QString wert =
        LeseEinstellung(AnwendungZavevoz, AbschnittDeduziz, QStringLiteral("stealth"), QString());
    // A missing setting reads as the empty default, and only a value that ZahlAusText reads as 1
    // hides the prices.
    return ZahlAusText(wert) == 1;
}

QString Artikelbild(const QString& artikelnummer, int n) {
    return artikelbild::Webordner() + artikelbild::Bildname(artikelnummer, n);
}
