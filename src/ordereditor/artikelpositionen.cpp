/*
 * Implements the order editor's article functions on the shared program state: the lookup fills
 * the working article in GeladeneArtikel, and Warengruppenindex reads GeladeneWarengruppen. A
 * price is found in steps. familienfelder picks a group's four columns, Staffel picks the tier,
 * and keineZahl intercepts a column holding a non-numeric value. Staffelpreise repeats that
 * pricing for each quantity from abMengen, so the tier list uses the same rules as the price box.
 */
#include "ordereditor/artikelpositionen.h"

#include "core/programmzustand.h"
#include "core/zahlen.h"
#include "datastore/artikel.h"
#include "datastore/satzzugriff.h"
#include "ordereditor/editorhilfen.h"
#include "ordereditor/positionsregeln.h"
#include "platform/deutschertext.h"
#include "platform/textschnitt.h"

namespace {

// The working article counts as loaded once its article number is non-empty; it is read through a
// const view only.
bool artikelGeladen() {
    return !std::as_const(zustand().GeladeneArtikel)[Programmzustand::Arbeitsartikel].artikelnummer.isEmpty();
}

}  // namespace

void SucheArtikel(const QString& text, bool ausAuswahl) {
    LadeArtikelNachNummer(text);
    // The contains-search runs only for typed text and only when the exact-number lookup left the
    // working article without a number.
    if (ausAuswahl || artikelGeladen()) return;
    LadeArtikel(Artikelfilter().enthaelt({u"artikelnummer", u"bezeichnung", u"ean"}, text),
                Programmzustand::Arbeitsartikel);
}

std::optional<std::array<GespeicherteZahl, 4>> Familienpreise(const ArtikelSatz& a, int preisgruppe) {
    switch (preisgruppe) {
        case 0:
            return std::array{a.vk, a.vk1, a.vk2, a.vk3};
        case 1:
            return std::array{a.hek, a.hek1, a.hek2, a.hek3};
        case 2:
            return std::array{a.ghek, a.ghek1, a.ghek2, a.ghek3};
        case 3:
            return std::array{a.sek, a.sek1, a.sek2, a.sek3};
        default:
            return std::nullopt;
    }
}

// Element 0 is never read. With thresholds 10/50/100, quantity 49 gives tier 1 and quantity 100
// gives tier 3. If the thresholds are out of order, the first one the quantity falls below wins.
int Staffel(double menge, const std::array<qint32, 4>& staffelmengen) {
    if (menge < staffelmengen[1]) return 0;
    if (menge < staffelmengen[2]) return 1;
    if (menge < staffelmengen[3]) return 2;
    return 3;
}

namespace {

// The columns of a price family (base, tier 1..3).
std::optional<std::array<GespeicherteZahl ArtikelSatz::*, 4>> familienfelder(int preisgruppe) {
    switch (preisgruppe) {
        case 0:
            return std::array{&ArtikelSatz::vk, &ArtikelSatz::vk1, &ArtikelSatz::vk2, &ArtikelSatz::vk3};
        case 1:
            return std::array{&ArtikelSatz::hek, &ArtikelSatz::hek1, &ArtikelSatz::hek2, &ArtikelSatz::hek3};
        case 2:
            return std::array{&ArtikelSatz::ghek, &ArtikelSatz::ghek1, &ArtikelSatz::ghek2,
                              &ArtikelSatz::ghek3};
        case 3:
            return std::array{&ArtikelSatz::sek, &ArtikelSatz::sek1, &ArtikelSatz::sek2, &ArtikelSatz::sek3};
        default:
            return std::nullopt;
    }
}

// A price column that holds no number: its name and what it stores.
bool keineZahl(const ArtikelSatz& a, GespeicherteZahl ArtikelSatz::*feld, Staffelpreis& p) {
    // If the column holds a number, p is left untouched and false is returned. Otherwise the price
    // becomes 0 with empty text, and the column name and stored text are recorded.
    const std::optional<QString> wert = satzzugriff::KeineZahlWert(a, feld);
    if (!wert) return false;
    p.preis = 0;
    p.text.clear();
    p.keineZahl = std::pair(satzzugriff::Feldname(feld), *wert);
    return true;
}

}  // namespace

std::optional<Staffelpreis> PreisFuerMenge(const ArtikelSatz& a, int preisgruppe, double menge,
                                           const std::array<qint32, 4>& staffelmengen) {
    const auto felder = familienfelder(preisgruppe);
    if (!felder) return std::nullopt;
    const int stufe = Staffel(menge, staffelmengen);
    Staffelpreis p;
    const auto feld = (*felder)[std::size_t(stufe)];
    if (keineZahl(a, feld, p)) return p;
    // keineZahl returned false here, so the column is taken to hold a number.
    p.preis = *(a.*feld).zahl();
    p.text = preisgruppe == 2 && stufe == 3 ? FormatZahl(p.preis, u"#,##0.000") : PreisText(p.preis);
    // The fallback tests the shown text, not the value. For example, 0.00004 formats as 0 at four
    // decimals and so falls back to vk, as does text that does not parse. The vk column is checked
    // for a non-number too.
    if (Eingabezahl(p.text).value_or(0) == 0) {
        if (keineZahl(a, &ArtikelSatz::vk, p)) return p;
        p.preis = *a.vk.zahl();
        p.text = PreisText(p.preis);
    }
    return p;
}

namespace {

// The quantities of the list: 1 and the thresholds.
std::array<qint32, 4> abMengen(const std::array<qint32, 4>& staffelmengen) {
    // The list starts at 1 rather than at element 0 of the thresholds.
    return {1, staffelmengen[1], staffelmengen[2], staffelmengen[3]};
}

}  // namespace

QStringList Staffelbeschriftungen(const QString& einheit, const std::array<qint32, 4>& staffelmengen) {
    QStringList l;
    // With unit "Stk" and T1 = 10, the second label is "ab 10 Stk".
    for (qint32 ab : abMengen(staffelmengen)) l << QStringLiteral("ab %1 ").arg(ab) + einheit;
    return l;
}

QStringList Staffelpreise(const ArtikelSatz& a, int preisgruppe, const std::array<qint32, 4>& staffelmengen,
                          double kundenrabatt, std::optional<double> bruttosatz) {
    QStringList l;
    for (qint32 ab : abMengen(staffelmengen)) {
        const auto preis = PreisFuerMenge(a, preisgruppe, ab, staffelmengen);
        // If the group is invalid, the whole list is empty; no partial list is returned.
        if (!preis) return {};
        const bool mitRabatt = kundenrabatt != 0 && !a.keinrabatt.ja();
        // A price that is no number shows what is stored.
        if (preis->keineZahl)
            l << preis->keineZahl->second;
        else if (bruttosatz)
            l << Preisfeldtext(mitRabatt ? PreisFuerRabatt(preis->preis, kundenrabatt) : preis->preis,
                               bruttosatz);
        else if (!mitRabatt)
            l << preis->text;
        else
            l << PreisText(PreisFuerRabatt(preis->preis, kundenrabatt));
    }
    return l;
}

QString Settext(const Satzliste<StuecklistenpositionSatz, 100>& komponenten, const QString& zusatztext) {
    QString zeilen;
    // Slots 1..100 are read and unoccupied ones are skipped. A component with quantity 2 gives a
    // line such as "2x 4711 Schraube".
    for (int i = 1; i <= 100; ++i) {
        const StuecklistenpositionSatz& k = komponenten[i];
        if (!IstBelegt(k)) continue;
        // A quantity that is no number shows what is stored there.
        const std::optional<QString> keineZahl = KeineZahlImFeld(k, u"Menge");
        zeilen += (keineZahl ? keineZahl->trimmed() : ZahlAlsText(k.menge)) + QStringLiteral("x ") +
                  k.artikelnummer.trimmed() + u' ' + k.bezeichnung.trimmed() + CrLf;
    }
    return QStringLiteral("Set bestehend aus:") + CrLf + zeilen + CrLf + zusatztext;
}

QString MitLieferantenzeilen(const QString& text, const ArtikelSatz& a, bool preiseBeiBestellung,
                             const QString& waehrung) {
    const QString nummer = QStringLiteral("Art.Nr. Lieferant: ") + a.lieferantartikelnummer;
    const QString ek = QStringLiteral("Lieferanten-EK: ") + waehrung + u' ' + a.ek.alsText(u"#,##0.00");
    // If there is existing text, both supplier lines are appended. Otherwise the price line is
    // left out when prices are printed on purchase orders.
    if (!text.isEmpty()) return text + CrLf + nummer + CrLf + ek;
    if (preiseBeiBestellung) return nummer;
    return nummer + CrLf + ek;
}

int Warengruppenindex(const QString& warengruppe) {
    // For example, "ELEK Elektro" is matched as "ELEK". The loop starts at 1 and stops before
    // belegt(), so 0 can mean "no group". Groups without a name are skipped.
    const QString kuerzel = SchneideText(warengruppe, 4).trimmed();
    const auto& gruppen = std::as_const(zustand().GeladeneWarengruppen);
    for (int i = 1; i < gruppen.belegt(); ++i)
        if (!gruppen[i].bezeichnung.isEmpty() && deutschertext::gleich(gruppen[i].kuerzel, kuerzel)) return i;
    return 0;
}
