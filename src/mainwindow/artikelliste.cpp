/*
 * Builds the main window's article list from the shared program state. The controls become a
 * filter, and the settings and cost switch become columns. Artikellisteninhalt maps each row to an
 * article element of GeladeneArtikel or to a product-group header, and sizes the number and price
 * columns once from all loaded articles. artikelzelle formats and colours one cell; it also serves
 * Artikellistenzeilen, which turns every filtered article read from the file into texts.
 * preiswerte yields the five price values in column order from Ek on.
 */
#include "mainwindow/artikelliste.h"

#include <algorithm>
#include <array>
#include <cmath>

#include <QColor>

#include "core/exaktebetraege.h"
#include "core/programmzustand.h"
#include "core/zahlen.h"
#include "mainwindow/listenhilfen.h"
#include "platform/deutschertext.h"
#include "platform/textschnitt.h"

namespace {

namespace artikelspalte {
// Column indices in the order Artikellistenspalten builds them. Spanne and SpanneHek exist only
// while margins are shown, so indexing past NettoVk checks the column count first.
enum Spalte { Id, Artikelnummer, Bezeichnung, Bestand, Web, Wg, Ek, Hek, NettoVk, Spanne, SpanneHek };
}

// Caption of a clicked column to sort-box text. Both VK captions sort by the same field; captions
// not listed find nothing.
constexpr listenhilfe::Sortierbeschriftung Artikelsortierbeschriftungen[] = {
    {u"Artikelnummer", u"Artikelnummer"},
    {u"Bezeichnung", u"Bezeichnung"},
    {u"Bestand", u"Bestand"},
    {u"I", u"Webwert"},
    {u"WG", u"Warengruppe"},
    {u"EK", u"EK"},
    {u"HEK", u"HEK"},
    {u"brutto VK", u"VK"},
    {u"netto VK", u"VK"},
};

const QStringList Artikelsuchspalten = {QStringLiteral("lieferantartikelnummer"),
                                        QStringLiteral("ean"),
                                        QStringLiteral("herstellerbezeichnung"),
                                        QStringLiteral("artikelnummer"),
                                        QStringLiteral("bezeichnung"),
                                        QStringLiteral("zusatztext")};

constexpr int Abstand = 60;  // blanks between a group's name and its code in the side list

// Prices with "." between thousands, as the document list shows its amounts; a word as stored.
QString preis(double wert) {
    return listenhilfe::Betragstext(wert);
}
QString preis(const GespeicherteZahl& wert) {
    return wert.zeige([](double w) { return listenhilfe::Betragstext(w); });
}

// The values of the price columns Ek, Hek (or the gross price), NettoVk, Spanne, SpanneHek.
constexpr int Preise = 5;
// Entry p belongs to column Ek + p, tied to the enum by the constructor's static_assert. With
// brutto, the second entry is the gross unit price from vk and the tax rate with 2 decimals
// instead of hek. The last two entries are vk less ek and hek less ek, combined through
// Verrechnet.
std::array<GespeicherteZahl, Preise> preiswerte(const ArtikelSatz& a, bool brutto) {
    const auto minus = [](double x, double y) { return x - y; };
    return {a.ek,
            brutto ? Verrechnet([](double vk, double satz) { return Bruttoeinzelpreis(vk, satz, 2); }, a.vk,
                                a.steuersatz)
                   : a.hek,
            a.vk, Verrechnet(minus, a.vk, a.ek), Verrechnet(minus, a.hek, a.ek)};
}

}  // namespace

QStringList Artikelsortierung() {
    return {QStringLiteral("Warengruppe"), QStringLiteral("Artikelnummer"), QStringLiteral("Bezeichnung"),
            QStringLiteral("Bestand"),     QStringLiteral("Web"),           QString()};
}

QString ArtikelsortierfeldFuer(const QString& beschriftung) {
    const char16_t* feld = listenhilfe::Sortierfeld(Artikelsortierbeschriftungen, beschriftung);
    return feld ? QString::fromUtf16(feld) : QString();
}

QString Warengruppeneintrag(const WarengruppeSatz& g) {
    return g.bezeichnung + QString(Abstand, u' ') + g.kuerzel;
}

QString WarengruppeAusEintrag(const QString& eintrag) {
    // Example: "Obst", 60 blanks and "OB" ends in "  OB", which trims to "OB". The blanks push the
    // code out of view in the side list, while the entry still carries it.
    return TextEnde(eintrag, 4).trimmed();
}

QStringList Warengruppeneintraege(bool fremdeZeigen) {
    QStringList r{QStringLiteral("Alle Artikel")};
    const auto& gruppen = std::as_const(zustand().GeladeneWarengruppen);
    // Element 0 is never listed. Nameless groups are skipped, and a name beginning with FREMD
    // passes only when fremdeZeigen is set.
    for (int i = 1; i < gruppen.belegt(); ++i) {
        const WarengruppeSatz& g = gruppen[i];
        if (g.bezeichnung.isEmpty()) continue;
        if (fremdeZeigen || !g.bezeichnung.startsWith(u"FREMD")) r << Warengruppeneintrag(g);
    }
    return r;
}

Artikelfilter ArtikelfilterFuer(const Artikelauswahl& a) {
    Artikelfilter f;
    if (a.suchtext.size() >= 3) f.enthaelt(Artikelsuchspalten, a.suchtext);
    if (!a.warengruppe.isEmpty())
        f.enthaelt({u"warengruppe", u"infotext2"}, WarengruppeAusEintrag(a.warengruppe));
    if (a.filter == Alternativ) f.vergleiche(u"bestand", Zeilenfilter::Vergleich::Ungleich, 0.0);
    if (!a.fremdartikelZeigen) f.gleich(u"infowert2", 0.0);
    // Sorts only for a nonempty text that is not the box's placeholder and that the filter accepts
    // as a sort column; absteigend 1 sorts descending.
    if (!a.sortierung.isEmpty() && a.sortierung != u"sortiert nach" && f.sortierspalte(a.sortierung))
        f.sortiere(a.sortierung, a.absteigend == 1);
    return f;
}

Artikellistenform ArtikellistenformAusZustand(int listenbreite, bool kostenAusblenden,
                                              const QString& sortierung) {
    const Programmzustand& z = zustand();
    Artikellistenform f;
    f.listenbreite = listenbreite;
    f.kostenAusblenden = kostenAusblenden;
    f.spanneZeigen = z.ShowSpanne == 1;
    f.bruttoZeigen = z.BruttoArtikelPreisZeigen != 0;
    f.zulaufZeigen = z.ShowZulauf == 1;
    f.sortierung = sortierung;
    return f;
}

std::vector<Listenspalte> Artikellistenspalten(const Artikellistenform& f) {
    const Qt::Alignment links = Qt::AlignLeft, mitte = Qt::AlignHCenter, rechts = Qt::AlignRight;
    // Widths are in twips: above list width t the name column stretches, taking all but d.
    // Example: margins shown, costs visible, width 15000: 15000 > 12060, so the name gets 15000 −
    // 10360 = 4640. At width 10000 without margins it keeps the fixed 4900.
    const int t = f.spanneZeigen ? 12060 : 10860;
    const int d = f.kostenAusblenden ? 6760 : f.spanneZeigen ? 10360 : 7960;
    const int kosten = f.kostenAusblenden ? 0 : 1200;
    std::vector<Listenspalte> s = {
        {QStringLiteral("id"), 1, links},
        {QStringLiteral("Artikelnummer"), 2000, links},
        // In a narrow window the name gives way, down to room for about 24 characters; numbers and prices
        // stay whole.
        {QStringLiteral("Bezeichnung"), f.listenbreite - t > 0 ? f.listenbreite - d : 4900, links, true, 1},
        {QStringLiteral("Bestand"), 900, mitte},
        {QStringLiteral("I"), f.sortierung == u"Webwert" ? 700 : 300, mitte},
        {QStringLiteral("WG"), 800, mitte},
        {QStringLiteral("EK"), kosten, rechts},
        {f.bruttoZeigen ? QStringLiteral("brutto VK") : QStringLiteral("HEK"), 1200, rechts},
        {QStringLiteral("netto VK"), 1200, rechts},
    };
    s[2].zeichen = 24;
    // The margins go last, giving 11 columns with them and 9 without.
    if (f.spanneZeigen) {
        s.push_back({QStringLiteral("Spanne"), kosten, rechts});
        s.push_back({QStringLiteral("Spanne HEK"), kosten, rechts});
    }
    return s;
}

Artikellisteninhalt::Artikellisteninhalt(const Artikellistenform& form)
    : form_(form), spalten_(Artikellistenspalten(form)) {
    const Programmzustand& z = zustand();
    const auto& artikel = z.GeladeneArtikel;
    // Clamped to 0 … Arbeitsartikel − 1, so the loops below read elements 1 … artikel_ within that
    // bound whatever AnzahlArtikel holds.
    artikel_ = qBound(0, z.AnzahlArtikel, Programmzustand::Arbeitsartikel - 1);
    const bool gruppiert = form.sortierung == u"Warengruppe";
    zeilen_.reserve(std::size_t(artikel_) + (gruppiert ? 64 : 0));
    for (int i = 1; i <= artikel_; ++i) {
        const QString& wg = artikel[i].warengruppe;
        // A header goes before each article whose group differs from the element before it; for
        // the first article that is element 0. The header keeps the article's element, so zelle
        // can show the group code from it.
        if (gruppiert && wg != artikel[i - 1].warengruppe) {
            zeilen_.push_back({i, int(kopfnamen_.size())});
            kopfnamen_.push_back(gruppenname(wg));
        }
        zeilen_.push_back({i, -1});
    }
    // The columns of numbers and prices are as wide as their longest value.
    static_assert(Preise == artikelspalte::SpanneHek - artikelspalte::Ek + 1);
    // Both start at 0, so groesste is at least 0 and kleinste at most 0. Example: prices 12.5, 3
    // and −40 give 12.5 and −40; all-positive prices give their largest and 0.
    std::array<double, Preise> groesste{}, kleinste{};
    double bestand = 0;
    QStringList bestandswoerter;
    for (int i = 1; i <= artikel_; ++i) {
        const ArtikelSatz& a = artikel[i];
        NimmMuster(spalten_[artikelspalte::Artikelnummer].muster, a.artikelnummer);
        const std::array<GespeicherteZahl, Preise> werte = preiswerte(a, form.bruttoZeigen);
        for (int p = 0; p < Preise; ++p) {
            // A word is as wide as it is.
            const std::optional<double> wert = werte[std::size_t(p)].zahl();
            if (!wert) {
                // Words go to the pattern directly, but only for columns that exist: without
                // margins the list ends at NettoVk.
                if (artikelspalte::Ek + p < int(spalten_.size()))
                    NimmMuster(spalten_[std::size_t(artikelspalte::Ek + p)].muster,
                               werte[std::size_t(p)].wort());
                continue;
            }
            groesste[std::size_t(p)] = std::max(groesste[std::size_t(p)], *wert);
            kleinste[std::size_t(p)] = std::min(kleinste[std::size_t(p)], *wert);
        }
        // Stock width comes only from stock articles, since the others show "-". The largest
        // magnitude is kept with its sign: 5, −120 and 30 keep −120.
        if (!a.lagerartikel.ja()) continue;
        if (const std::optional<double> b = a.bestand.zahl()) {
            if (std::abs(*b) > std::abs(bestand)) bestand = *b;
        } else {
            bestandswoerter << a.bestand.wort();
        }
    }
    // The pattern is replaced, not added to, and only without minimum stock, whose bracketed
    // suffix makes the texts vary. Words are offered after it, so a longer word still widens the
    // column.
    if (bestand != 0 && !form.zulaufZeigen) spalten_[artikelspalte::Bestand].muster = {ZahlAlsText(bestand)};
    if (!form.zulaufZeigen)
        for (const QString& wort : bestandswoerter) NimmMuster(spalten_[artikelspalte::Bestand].muster, wort);
    for (int p = 0; p < Preise && artikelspalte::Ek + p < int(spalten_.size()); ++p)
        for (double wert : {groesste[std::size_t(p)], kleinste[std::size_t(p)]})
            NimmMuster(spalten_[std::size_t(artikelspalte::Ek + p)].muster, preis(wert));
}

Listenzelle Artikellisteninhalt::zelle(int zeile, int spalte) const {
    if (zeile < 0 || zeile >= zeilen() || spalte < 0 || spalte >= int(spalten_.size())) return {};
    const Zeile& z = zeilen_[std::size_t(zeile)];
    if (z.kopf < 0)
        return artikelzelle(std::as_const(zustand().GeladeneArtikel)[z.element], z.element, spalte, form_);
    // A header row shows "0" as id, the group code of its first article bold in the number column
    // and the group name bold in the name column; every other cell is empty.
    Listenzelle c;
    switch (spalte) {
        case artikelspalte::Id:
            c.text = QStringLiteral("0");
            break;
        case artikelspalte::Artikelnummer:
            c.text = std::as_const(zustand().GeladeneArtikel)[z.element].warengruppe;
            c.fett = true;
            break;
        case artikelspalte::Bezeichnung:
            c.text = kopfnamen_[std::size_t(z.kopf)];
            c.fett = true;
            break;
        default:
            break;
    }
    return c;
}

QString Artikellisteninhalt::gruppenname(const QString& kuerzel) {
    const auto& gruppen = std::as_const(zustand().GeladeneWarengruppen);
    for (int j = 1; j < gruppen.belegt(); ++j)
        if (!gruppen[j].bezeichnung.isEmpty() && deutschertext::gleich(gruppen[j].kuerzel, kuerzel))
            return gruppen[j].bezeichnung;
    return {};
}

std::vector<QStringList> Artikellistenzeilen(const Artikelfilter& filter, const Artikellistenform& form) {
    const int spalten = int(Artikellistenspalten(form).size());
    const bool gruppiert = form.sortierung == u"Warengruppe";
    std::vector<QStringList> zeilen;
    int element = 0;
    QString gruppe;
    // element counts articles only, so headers don't shift the ids. gruppe starts empty, so a
    // first article without a group gets no header; each change after that does, padded to the
    // column count.
    LiesArtikel(filter, {}, [&](const ArtikelSatz& a) {
        ++element;
        if (gruppiert && a.warengruppe != gruppe) {
            QStringList kopf{QStringLiteral("0"), a.warengruppe,
                             Artikellisteninhalt::gruppenname(a.warengruppe)};
            while (kopf.size() < spalten) kopf << QString();
            zeilen.push_back(std::move(kopf));
        }
        gruppe = a.warengruppe;
        QStringList texte;
        texte.reserve(spalten);
        for (int s = 0; s < spalten; ++s)
            texte << Artikellisteninhalt::artikelzelle(a, element, s, form).text;
        zeilen.push_back(std::move(texte));
    });
    return zeilen;
}

Listenzelle Artikellisteninhalt::artikelzelle(const ArtikelSatz& a, int element, int spalte,
                                              const Artikellistenform& form) {
    // A foreign article (the import's mark); a word is no mark.
    const bool fremd = a.infowert2.zahl().value_or(0) != 0;
    Listenzelle c;
    switch (spalte) {
        case artikelspalte::Id:
            c.text = QString::number(element);
            break;
        case artikelspalte::Artikelnummer:
            c.text = a.artikelnummer;
            break;
        case artikelspalte::Bezeichnung:
            c.text = a.bezeichnung;
            if (a.infowert1.zahl() == 1.0) {
                c.fett = true;
                c.farbe = listenhilfe::Rot;
            }
            break;
        case artikelspalte::Bestand:
            // Foreign articles show their supplier cut to 7 characters instead of stock; non-stock
            // articles show "-".
            if (fremd) {
                c.text = SchneideText(a.lieferant, 7);
            } else {
                c.text = !a.lagerartikel.ja() ? QStringLiteral("-") : a.bestand.alsText();
                // A word or a positive minimum is appended in brackets: stock 12 with minimum 5
                // gives "12 [5]".
                if (form.zulaufZeigen && (a.mindestbestand.istWort() || a.mindestbestand.zahl() > 0.0))
                    c.text += QStringLiteral(" [") + a.mindestbestand.alsText() + u']';
            }
            break;
        case artikelspalte::Web:
            // The web value shows only while sorted by it, which is when the column is 700 wide. A
            // blocked article's symbol 4 replaces the web symbol 3.
            if (form.sortierung == u"Webwert" && a.web.ja()) c.text = QString::number(a.webwert);
            if (a.web.ja()) c.symbol = 3;
            if (a.gesperrt.ja()) c.symbol = 4;
            break;
        case artikelspalte::Wg:
            c.text = a.warengruppe;
            break;
        case artikelspalte::Ek:
            if (!form.kostenAusblenden) c.text = preis(a.ek);
            break;
        case artikelspalte::Hek:
            c.text = preis(preiswerte(a, form.bruttoZeigen)[1]);
            break;
        case artikelspalte::NettoVk:
            c.text = preis(a.vk);
            break;
        case artikelspalte::Spanne:
            // The margin and default cases return at once, so they are never greyed.
            if (!form.kostenAusblenden) c.text = preis(preiswerte(a, false)[3]);
            return c;
        case artikelspalte::SpanneHek:
            if (!form.kostenAusblenden) c.text = preis(preiswerte(a, false)[4]);
            return c;
        default:
            return c;
    }
    // Foreign articles grey the columns from number to stock, except a name already red. A blocked
    // article then turns every remaining column from the number on light grey, over red and grey
    // alike. The id column stays uncoloured.
    if (fremd && spalte >= artikelspalte::Artikelnummer && spalte <= artikelspalte::Bestand &&
        !(spalte == artikelspalte::Bezeichnung && c.farbe.isValid()))
        c.farbe = listenhilfe::Grau;
    if (a.gesperrt.ja() && spalte >= artikelspalte::Artikelnummer) c.farbe = listenhilfe::Hellgrau;
    return c;
}
