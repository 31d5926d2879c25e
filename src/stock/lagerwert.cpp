#include "stock/lagerwert.h"

#include <QHash>

#include "core/zahlen.h"

Artikelfilter Lagerwertfilter() {
    Artikelfilter f;
    f.gleich(u"infowert2", 0).gleich(u"lagerartikel", 1).sortiere(u"warengruppe").sortiere(u"bezeichnung");
    return f;
}

std::vector<Lagerwertzeile> BaueLagerwertliste(const std::vector<ArtikelSatz>& artikel,
                                               const Satzliste<WarengruppeSatz, 501>& gruppen) {
    // Code → name of the first group with that code.
    QHash<QString, QString> namen;
    for (int g = 1; g <= 500; ++g) {
        const WarengruppeSatz& w = gruppen[g];
        if (!w.kuerzel.isEmpty() && !namen.contains(w.kuerzel.toCaseFolded()))
            namen.insert(w.kuerzel.toCaseFolded(), w.bezeichnung);
    }
    auto kopf = [&](const QString& code) {
        Lagerwertzeile z;
        z.art = Lagerwertzeile::Art::Kopf;
        z.gruppe = code.isEmpty() ? QString() : namen.value(code.toCaseFolded());
        return z;
    };
    auto summe = [](Lagerwertzeile::Art art, double wert) {
        Lagerwertzeile z;
        z.art = art;
        z.wert = wert;
        return z;
    };

    std::vector<Lagerwertzeile> zeilen;
    zeilen.reserve(artikel.size() + 64);
    zeilen.push_back(kopf(artikel.empty() ? QString() : artikel.front().warengruppe));
    double gruppensumme = 0, gesamt = 0;
    for (std::size_t i = 0; i < artikel.size(); ++i) {
        const ArtikelSatz& a = artikel[i];
        if (i > 0 && a.warengruppe.compare(artikel[i - 1].warengruppe, Qt::CaseInsensitive) != 0) {
            zeilen.push_back(summe(Lagerwertzeile::Art::Zwischensumme, gruppensumme));
            gruppensumme = 0;
            zeilen.push_back(kopf(a.warengruppe));
        }
        Lagerwertzeile z;
        z.art = Lagerwertzeile::Art::Artikel;
        z.element = int(i) + 1;
        zeilen.push_back(std::move(z));
        const double wert = a.bestand * a.ek;
        gesamt += wert;
        gruppensumme += wert;
    }
    if (!artikel.empty()) zeilen.push_back(summe(Lagerwertzeile::Art::Zwischensumme, gruppensumme));
    zeilen.push_back(summe(Lagerwertzeile::Art::Gesamt, gesamt));
    return zeilen;
}

double Lagerwertsumme(const std::vector<Lagerwertzeile>& zeilen) {
    for (auto z = zeilen.rbegin(); z != zeilen.rend(); ++z)
        if (z->art == Lagerwertzeile::Art::Gesamt) return z->wert;
    return 0;
}

namespace lagerwertliste {

Listenzelle textzelle(const QString& text, bool fett = false) {
    Listenzelle z;
    z.text = text;
    z.fett = fett;
    return z;
}

enum Wertspalte { ID, Nummer, Bezeichnung, Bestand, WG, EK, Lagerwert };

QString betrag(double wert) {
    return FormatZahl(wert, u"#,##0.00");
}

class Lagerwertliste : public Listeninhalt {
  public:
    Lagerwertliste(std::shared_ptr<const std::vector<ArtikelSatz>> artikel,
                   std::shared_ptr<const std::vector<Lagerwertzeile>> zeilen, bool mitEinkaufspreis)
        : artikel_(std::move(artikel)), zeilen_(std::move(zeilen)) {
        spalten_ = {{QStringLiteral("ID"), 1, Qt::AlignLeft},
                    {QStringLiteral("Artikelnummer"), 2000, Qt::AlignLeft},
                    {QStringLiteral("Bezeichnung"), 4300, Qt::AlignLeft, true},
                    {QStringLiteral("Bestand"), 900, Qt::AlignHCenter},
                    {QStringLiteral("WG"), 1000, Qt::AlignHCenter}};
        if (mitEinkaufspreis) {
            spalten_.push_back({QStringLiteral("EK"), 1100, Qt::AlignRight});
            spalten_.push_back({QStringLiteral("Lagerwert"), 1700, Qt::AlignRight});
        } else {
            // Without purchase prices only the group heads and the articles are left.
            auswahl_.emplace();
            for (std::size_t i = 0; i < zeilen_->size(); ++i) {
                const auto art = (*zeilen_)[i].art;
                if (art == Lagerwertzeile::Art::Kopf || art == Lagerwertzeile::Art::Artikel)
                    auswahl_->push_back(int(i));
            }
        }
    }
    const std::vector<Listenspalte>& spalten() const override { return spalten_; }
    int zeilen() const override { return auswahl_ ? int(auswahl_->size()) : int(zeilen_->size()); }
    Listenzelle zelle(int zeile, int spalte) const override {
        if (zeile < 0 || zeile >= zeilen() || spalte < 0 || spalte >= int(spalten_.size())) return {};
        const Lagerwertzeile& z = (*zeilen_)[std::size_t(auswahl_ ? (*auswahl_)[std::size_t(zeile)] : zeile)];
        switch (z.art) {
            case Lagerwertzeile::Art::Kopf:
                if (spalte == Nummer) return textzelle(z.gruppe, true);
                return {};
            case Lagerwertzeile::Art::Zwischensumme:
                if (spalte == Lagerwert) return textzelle(betrag(z.wert), true);
                return {};
            case Lagerwertzeile::Art::Gesamt:
                if (spalte == Nummer) return textzelle(QStringLiteral("Lagerwert aller Artikel"), true);
                if (spalte == Lagerwert) return textzelle(betrag(z.wert), true);
                return {};
            case Lagerwertzeile::Art::Artikel:
                break;
        }
        const ArtikelSatz& a = (*artikel_)[std::size_t(z.element - 1)];
        switch (Wertspalte(spalte)) {
            case ID:
                return textzelle(QString::number(z.element));
            case Nummer:
                return textzelle(a.artikelnummer);
            case Bezeichnung:
                return textzelle(a.bezeichnung);
            case Bestand:
                return textzelle(ZahlAlsText(a.bestand));
            case WG:
                return textzelle(a.warengruppe);
            case EK:
                return textzelle(betrag(a.ek));
            case Lagerwert:
                return textzelle(betrag(a.bestand * a.ek));
        }
        return {};
    }

  private:
    std::shared_ptr<const std::vector<ArtikelSatz>> artikel_;
    std::shared_ptr<const std::vector<Lagerwertzeile>> zeilen_;
    std::optional<std::vector<int>> auswahl_;  // employee mode: the rows shown
    std::vector<Listenspalte> spalten_;
};

}  // namespace lagerwertliste

std::shared_ptr<Listeninhalt> Lagerwertinhalt(std::shared_ptr<const std::vector<ArtikelSatz>> artikel,
                                              std::shared_ptr<const std::vector<Lagerwertzeile>> zeilen,
                                              bool mitEinkaufspreis) {
    return std::make_shared<lagerwertliste::Lagerwertliste>(std::move(artikel), std::move(zeilen),
                                                            mitEinkaufspreis);
}
