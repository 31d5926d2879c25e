#include "ordereditor/artikelpositionen.h"

#include "core/programmzustand.h"
#include "core/zahlen.h"
#include "datastore/artikel.h"
#include "ordereditor/editorhilfen.h"
#include "ordereditor/positionsregeln.h"
#include "platform/deutschertext.h"

namespace {

bool artikelGeladen() {
    return !std::as_const(zustand().GeladeneArtikel)[Programmzustand::Arbeitsartikel].artikelnummer.isEmpty();
}

}  // namespace

void SucheArtikel(const QString& text, bool ausAuswahl) {
    LadeArtikelNachNummer(text);
    if (ausAuswahl || artikelGeladen()) return;
    LadeArtikel(Artikelfilter().enthaelt({u"artikelnummer", u"bezeichnung", u"ean"}, text),
                Programmzustand::Arbeitsartikel);
}

std::optional<std::array<double, 4>> Familienpreise(const ArtikelSatz& a, int preisgruppe) {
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

int Staffel(double menge, const std::array<qint32, 4>& staffelmengen) {
    if (menge < staffelmengen[1]) return 0;
    if (menge < staffelmengen[2]) return 1;
    if (menge < staffelmengen[3]) return 2;
    return 3;
}

std::optional<Staffelpreis> PreisFuerMenge(const ArtikelSatz& a, int preisgruppe, double menge,
                                           const std::array<qint32, 4>& staffelmengen) {
    const auto preise = Familienpreise(a, preisgruppe);
    if (!preise) return std::nullopt;
    const int stufe = Staffel(menge, staffelmengen);
    Staffelpreis p;
    p.preis = (*preise)[std::size_t(stufe)];
    p.text = preisgruppe == 2 && stufe == 3 ? FormatZahl(p.preis, u"#,##0.000") : PreisText(p.preis);
    if (Eingabezahl(p.text).value_or(0) == 0) {
        p.preis = a.vk;
        p.text = PreisText(a.vk);
    }
    return p;
}

namespace {

// The quantities of the list: 1 and the thresholds.
std::array<qint32, 4> abMengen(const std::array<qint32, 4>& staffelmengen) {
    return {1, staffelmengen[1], staffelmengen[2], staffelmengen[3]};
}

}  // namespace

QStringList Staffelbeschriftungen(const QString& einheit, const std::array<qint32, 4>& staffelmengen) {
    QStringList l;
    for (qint32 ab : abMengen(staffelmengen)) l << QStringLiteral("ab %1 ").arg(ab) + einheit;
    return l;
}

QStringList Staffelpreise(const ArtikelSatz& a, int preisgruppe, const std::array<qint32, 4>& staffelmengen,
                          double kundenrabatt) {
    QStringList l;
    for (qint32 ab : abMengen(staffelmengen)) {
        const auto preis = PreisFuerMenge(a, preisgruppe, ab, staffelmengen);
        if (!preis) return {};
        if (kundenrabatt == 0 || a.keinrabatt.ja())
            l << preis->text;
        else
            l << PreisText(PreisFuerRabatt(preis->preis, kundenrabatt));
    }
    return l;
}

QString Settext(const Satzliste<StuecklistenpositionSatz, 100>& komponenten, const QString& zusatztext) {
    QString zeilen;
    for (int i = 1; i <= 100; ++i) {
        const StuecklistenpositionSatz& k = komponenten[i];
        if (k.menge == 0) continue;
        zeilen += ZahlAlsText(k.menge) + QStringLiteral("x ") + k.artikelnummer.trimmed() + u' ' +
                  k.bezeichnung.trimmed() + CrLf;
    }
    return QStringLiteral("Set bestehend aus:") + CrLf + zeilen + CrLf + zusatztext;
}

QString MitLieferantenzeilen(const QString& text, const ArtikelSatz& a, bool preiseBeiBestellung,
                             const QString& waehrung) {
    const QString nummer = QStringLiteral("Art.Nr. Lieferant: ") + a.lieferantartikelnummer;
    const QString ek = QStringLiteral("Lieferanten-EK: ") + waehrung + u' ' + FormatZahl(a.ek, u"#,##0.00");
    if (!text.isEmpty()) return text + CrLf + nummer + CrLf + ek;
    if (preiseBeiBestellung) return nummer;
    return nummer + CrLf + ek;
}

int Warengruppenindex(const QString& warengruppe) {
    const QString kuerzel = warengruppe.left(4).trimmed();
    const auto& gruppen = std::as_const(zustand().GeladeneWarengruppen);
    for (int i = 1; i < gruppen.belegt(); ++i)
        if (!gruppen[i].bezeichnung.isEmpty() && deutschertext::gleich(gruppen[i].kuerzel, kuerzel)) return i;
    return 0;
}
