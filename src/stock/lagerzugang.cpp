#include "stock/lagerzugang.h"

#include <QHash>
#include <QRegularExpression>

#include <algorithm>

#include "core/module1.h"
#include "core/programmzustand.h"
#include "core/zahlen.h"
#include "datastore/satzzugriff.h"
#include "datastore/wareneingang.h"
#include "platform/deutschertext.h"
#include "platform/druck.h"

namespace lagerzugang {

namespace {

BestellungSatz& zeile(int i) {
    return zustand().GeladeneBestellungen[i];
}

bool inGebrauch(int i) {
    return !std::as_const(zustand().GeladeneBestellungen)[i].artikelnummer.isEmpty();
}

// The page of the platform's printer object: positions in twips from the page's top-left corner, a print
// position that a text leaves where it ends or, when its line ends, at the start of the next text line.
class Druckerseite {
  public:
    explicit Druckerseite(druck::Dokument& doc) : doc_(doc) {}

    double y = 0;  // twips

    void schriftgroesse(double punkte) { doc_.FontSize(punkte); }
    // One line of text at x; it is broken into lines only at `rechts` (twips; 0 = never).
    void drucke(double x, const QString& text, double rechts = 0) {
        doc_.WriteBox(cm(x), cm(y), rechts > 0 ? cm(rechts) : druck::VFREE, druck::VFREE, text);
        tiefe_ = std::max(tiefe_, twips(doc_.nBottom()) - y);
    }
    // The line ends: the print position moves below the deepest text of the line (at least one line).
    void zeilenende() {
        y += std::max(tiefe_, zeilenhoehe());
        tiefe_ = 0;
    }
    double zeilenhoehe() const { return twips(doc_.Zeilenhoehe()); }
    void linie(double x1, double x2) { doc_.VpeLine(cm(x1), cm(y), cm(x2), cm(y)); }
    // A new page when `hoehe` twips no longer fit above the bottom margin; the text goes on at the top.
    void platzFuer(double hoehe) {
        if (y + hoehe <= Unterkante) return;
        doc_.PageBreak();
        y = Oben;
    }

    static constexpr double Oben = 1000;
    static constexpr double Unterkante = 16838 - 720;  // A4 height less half an inch

  private:
    static double cm(double twips) { return twips * 2.54 / 1440; }
    static double twips(double cm) { return cm * 1440 / 2.54; }
    druck::Dokument& doc_;
    double tiefe_ = 0;
};

// A quantity as the printer object prints a number: a blank in front of one that is not negative; a word
// another program stored as it stands.
QString druckzahl(const GespeicherteZahl& wert) {
    return wert.zeige([](double w) { return w < 0 ? ZahlAlsText(w) : QStringLiteral(" ") + ZahlAlsText(w); });
}

// What was received in earlier receipts: reckoned by RechneVerbuchteZugaenge, always a number.
double verbucht(const BestellungSatz& b) {
    return b.verbucht.zahl().value();
}

// The ordered quantity a line's open quantity is told from: a word refuses, naming the order's line.
double bestellt(const BestellungSatz& b, const QString& was) {
    return ZahlFuer(b.bestellt, QStringLiteral("menge"),
                    QStringLiteral("der Bestellung von Artikel %1").arg(b.artikelnummer), was);
}

}  // namespace

double Menge(double wert) {
    return RundeKaufmaennisch(wert, 10);
}

int UebernimmBestellpositionen(const ZavevozSatz& bestellung) {
    auto& z = zustand();
    z.GeladeneBestellungen.leeren();
    const auto& positionen = std::as_const(z.Positionen);
    for (int i = 1; i <= Zeilen; ++i) {
        const PositionSatz& p = positionen[i];
        if (p.artikelnummer.isEmpty()) continue;
        BestellungSatz& b = zeile(i);
        b.bestelldatum = p.auftragsdatum;
        b.bestellt = p.menge;
        b.ek = p.einkaufspreis;
        b.artikelnummer = p.artikelnummer;
        b.artikelbezeichnung = p.artikelbezeichnung;
        b.seriennummer = p.seriennummer;
        b.lieferantennummer = bestellung.kundennummer;
    }
    int uebrig = 0;
    for (int i = Zeilen + 1; i <= std::min<int>(z.AnzahlPositionen, decltype(z.Positionen)::obergrenze); ++i)
        if (!positionen[i].artikelnummer.isEmpty()) ++uebrig;
    return uebrig;
}

void RechneVerbuchteZugaenge() {
    const auto& z = std::as_const(zustand());
    // Per article (its key: numbers compare as the program compares them everywhere): earlier receipts not
    // yet given to a line.
    QHash<QString, double> rest;
    for (int j = 1; j <= z.AnzahlBestellungen; ++j) {
        const BestellungSatz& b = z.GeladeneZugaenge[j];
        // A received quantity that is no number: what is open cannot be told.
        rest[deutschertext::schluessel(b.artikelnummer)] +=
            ZahlFuer(b.menge, QStringLiteral("menge"),
                     QStringLiteral("eines Lagerzugangs von Artikel %1 zur Bestellung %2")
                         .arg(b.artikelnummer, b.bestellnummer),
                     QStringLiteral("die offene Menge der Bestellung kann nicht bestimmt werden."));
    }
    QHash<QString, int> letzteZeile;
    for (int i = 1; i <= Zeilen; ++i)
        if (inGebrauch(i))
            letzteZeile[deutschertext::schluessel(z.GeladeneBestellungen[i].artikelnummer)] = i;
    for (int i = 1; i <= Zeilen; ++i) {
        if (!inGebrauch(i)) continue;
        const QString nummer = deutschertext::schluessel(z.GeladeneBestellungen[i].artikelnummer);
        const auto r = rest.find(nummer);
        if (r == rest.end()) continue;
        // Each line takes up to what it ordered, the article's last line the rest (an over-receipt too).
        const double anteil =
            i == letzteZeile.value(nummer)
                ? *r
                : std::clamp(
                      *r, 0.0,
                      std::max(0.0, bestellt(z.GeladeneBestellungen[i],
                                             QStringLiteral("die offene Menge der Bestellung kann nicht "
                                                            "bestimmt werden."))));
        zeile(i).verbucht = Menge(verbucht(zeile(i)) + anteil);
        *r = Menge(*r - anteil);
    }
}

int ErsteFreieZeile() {
    for (int i = 1; i <= Zeilen; ++i)
        if (!inGebrauch(i)) return i;
    return 0;
}

void FuelleZusatzzeile(int i, const ArtikelSatz& artikel, double menge) {
    BestellungSatz& b = zeile(i);
    b = BestellungSatz{};
    b.bestelldatum = DatumZeit::jetzt();
    b.menge = menge;
    b.ek = artikel.ek;
    b.artikelnummer = artikel.artikelnummer;
    b.artikelbezeichnung = artikel.bezeichnung;
    b.lieferantennummer = artikel.lieferant;
}

void AlleArtikelGeliefert() {
    // Every line's ordered quantity first: a word refuses the whole, nothing is changed.
    const QString was = QStringLiteral("es wurde nichts als geliefert eingetragen.");
    for (int i = 1; i <= Zeilen; ++i)
        if (inGebrauch(i)) bestellt(zeile(i), was);
    for (int i = 1; i <= Zeilen; ++i)
        if (inGebrauch(i))
            zeile(i).menge = std::max(0.0, Menge(bestellt(zeile(i), was) - verbucht(zeile(i))));
}

int SpalteBeiTwips(int x) {
    if (x > 5100 && x < 6315) return 1;
    if (x > 7500 && x < 8715) return 2;
    if (x > 8715 && x < 11700) return 3;
    return 0;
}

QString SeriennummernAusEingabe(const QString& text) {
    static const QRegularExpression zeilenumbruch(QStringLiteral("\r\n|\n|\r"));
    return QString(text).replace(zeilenumbruch, QStringLiteral(", "));
}

void SetzeBuchungsfelder(const Buchungskopf& kopf) {
    for (int i = 1; i <= Zeilen; ++i) {
        if (!inGebrauch(i)) continue;
        BestellungSatz& b = zeile(i);
        b.bestellnummer = kopf.bestellnummer;
        b.bearbeiter = kopf.bearbeiter;
        b.lieferantenname = kopf.lieferant;
        b.lieferscheindatum = kopf.lieferscheindatum;
        b.lieferscheinnummer = kopf.lieferscheinnummer;
    }
}

bool IstUnvollstaendig() {
    // Per article, so that an article on several lines is complete however its units fall on them.
    QHash<QString, std::pair<double, double>> summen;  // received (earlier and now), ordered
    for (int i = 1; i <= Zeilen; ++i) {
        if (!inGebrauch(i)) continue;
        // A quantity stored as a word: the line cannot be told complete.
        const std::optional<double> menge = zeile(i).menge.zahl(), bestellt = zeile(i).bestellt.zahl();
        if (!menge || !bestellt) return true;
        auto& s = summen[deutschertext::schluessel(zeile(i).artikelnummer)];
        s.first += *menge + verbucht(zeile(i));
        s.second += *bestellt;
    }
    for (const auto& s : std::as_const(summen))
        if (Menge(s.first) != Menge(s.second)) return true;
    return false;
}

QString Historie(const QDate& heute) {
    const QString umbruch = QStringLiteral("\r\n");
    QString text =
        umbruch + QStringLiteral("Lagerzugang am ") + heute.toString(QStringLiteral("dd.MM.yyyy")) + umbruch;
    for (int i = 1; i <= Zeilen; ++i)
        if (inGebrauch(i))
            text += zeile(i).menge.alsText() + QStringLiteral("x ") + zeile(i).artikelbezeichnung + umbruch;
    return text;
}

std::vector<Lagerbuchung> Lagerbuchungen() {
    std::vector<Lagerbuchung> r;
    const auto& liste = std::as_const(zustand().GeladeneBestellungen);
    for (int i = 1; i <= Zeilen; ++i) {
        // A received quantity that is a word books nothing: refused, naming it.
        const GespeicherteZahl& menge = liste[i].menge;
        if (!menge.istWort() && menge.zahl() == 0.0) continue;
        r.push_back(
            {liste[i].artikelnummer, liste[i].artikelbezeichnung,
             ZahlFuer(menge, QStringLiteral("menge"), QStringLiteral("von Artikel ") + liste[i].artikelnummer,
                      QStringLiteral("es wurde nichts gebucht.")),
             QStringLiteral("Lagerzugang")});
    }
    return r;
}

std::vector<BestellungSatz> GeladeneZugaenge() {
    const auto& z = std::as_const(zustand());
    std::vector<BestellungSatz> r;
    for (int j = 1; j <= z.AnzahlBestellungen; ++j) r.push_back(z.GeladeneZugaenge[j]);
    return r;
}

void BucheLagerzugang(const QString& bestellnummer, const QDate& heute,
                      const std::optional<std::vector<BestellungSatz>>& bekannteZugaenge, bool archivieren) {
    BucheWareneingang(Lagerbuchungen(), bestellnummer, Historie(heute), bekannteZugaenge, archivieren);
}

void ZeichneSchein(druck::Dokument& doc, const Schein& schein) {
    doc.OpenDoc();
    doc.Caption = QStringLiteral("Lagerzugang");
    doc.AutoBreakMode(2);
    doc.FontName(QStringLiteral("Arial"));
    Druckerseite s(doc);

    s.y = Druckerseite::Oben;
    s.schriftgroesse(14);
    s.drucke(1000, QStringLiteral("Lagerzugang"));
    s.zeilenende();
    s.schriftgroesse(9);
    s.y += 200;
    if (!schein.lieferant.isEmpty()) s.drucke(1000, QStringLiteral("Lieferant: ") + schein.lieferant, 7700);
    s.drucke(7800, QStringLiteral("zugebucht am: ") +
                       schein.zugebuchtAm.alsQDateTime().toString(QStringLiteral("dd.MM.yyyy - HH:mm")));
    s.zeilenende();
    if (!schein.lieferscheinnummer.isEmpty()) {
        s.drucke(1000, QStringLiteral("Lieferscheinnummer: ") + schein.lieferscheinnummer);
        s.zeilenende();
    }
    s.drucke(1000, QStringLiteral("Lieferscheindatum: ") + schein.lieferscheindatum.deutsch());
    s.zeilenende();
    if (!schein.bestellnummer.isEmpty()) {
        s.drucke(1000, QStringLiteral("Interne Bestellnummer: ") + schein.bestellnummer);
        s.zeilenende();
    }
    s.drucke(1000, QStringLiteral("Bearbeiter: ") + schein.bearbeiter);
    s.zeilenende();
    s.y += 200;
    s.drucke(1000, QStringLiteral("Artikelnummer"));
    s.drucke(3000, QStringLiteral("Artikelbezeichnung"));
    s.drucke(7800, QStringLiteral("bestellt"));
    s.drucke(8600, QStringLiteral("zugebucht"));
    s.drucke(9600, QStringLiteral("offen"));
    s.zeilenende();
    s.y += 100;
    s.linie(1000, 11000);
    s.y += 100;

    const auto& liste = std::as_const(zustand().GeladeneBestellungen);
    for (int i = 1; i <= Zeilen; ++i) {
        const BestellungSatz& b = liste[i];
        if (b.artikelnummer.isEmpty()) continue;
        s.platzFuer(2 * s.zeilenhoehe() + 400);
        // Number and name keep to their columns: a long one continues on the next line.
        s.drucke(1000, b.artikelnummer, 2950);
        s.drucke(3000, b.artikelbezeichnung, 7750);
        s.drucke(8000, druckzahl(b.bestellt));
        s.drucke(8900, druckzahl(b.menge));
        const GespeicherteZahl offen = Verrechnet(
            [](double bestellt, double verbucht, double menge) { return Menge(bestellt - verbucht - menge); },
            b.bestellt, b.verbucht, b.menge);
        if (offen.istWort() || offen.zahl() > 0.0) s.drucke(9800, offen.alsText());
        s.zeilenende();
        s.y += 200;
        if (!b.seriennummer.isEmpty()) {
            s.schriftgroesse(7);
            s.drucke(1000, QStringLiteral("SN: ") + SeriennummernAusEingabe(b.seriennummer), 11000);
        }
        s.zeilenende();
        s.y += 200;
        s.schriftgroesse(9);
    }
}

}  // namespace lagerzugang
