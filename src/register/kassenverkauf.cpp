/*
 * Keeps the touch register's sale in slots 1..Zeilen of the shared Positionen array of zustand()
 * and works on it in place. BucheArtikel fills a slot from an Artikel and the line actions change
 * or clear one. The sums, the limit check and the line list read every slot, skipping those whose
 * artikelnummer is empty. Artikelliste holds the sellable articles apart from the shared arrays.
 * The searches leave their result in the working elements of GeladeneArtikel and GeladeneKunden,
 * and prices shown follow IstBruttoanzeige(true).
 */
#include "register/kassenverkauf.h"

#include <QList>
#include <QStringList>

#include <cmath>
#include <utility>

#include "core/belegbetraege.h"
#include "core/einstellungsspeicher.h"
#include "core/exaktebetraege.h"
#include "core/listenfeld.h"
#include "core/programmzustand.h"
#include "core/wertgrenzen.h"
#include "core/zahlen.h"
#include "datastore/artikel.h"
#include "datastore/kunden.h"
#include "datastore/satzzugriff.h"
#include "platform/deutschertext.h"

namespace kasse {

namespace {

PositionSatz& platz(int i) {
    return zustand().Positionen[i];
}
const PositionSatz& platzLesen(int i) {
    return std::as_const(zustand().Positionen)[i];
}
bool gueltig(int i) {
    return i >= 1 && i <= Zeilen;
}
// Every lookup and insert of Artikelliste goes through this key, so finde, fuegeHinzu and lade
// agree on which numbers are the same.
QString schluessel(const QString& artikelnummer) {
    return deutschertext::schluessel(artikelnummer);
}

}  // namespace

Artikel Artikel::aus(const ArtikelSatz& a) {
    // A price, purchase price or rate stored as a word: the article is not sold (BucheArtikel), named.
    Artikel k{a.artikelnummer, a.bezeichnung, 0, 0, 0, {}};
    // Each pair maps a stored field to its target. A field holding a number is copied. Only the
    // first field holding a word is named in keineZahl, and its target stays 0. Example: vk stored
    // as a word and ek 2.5 give vk 0, ek 2.5 and a keineZahl that names the vk field.
    const std::pair<GespeicherteZahl ArtikelSatz::*, double Artikel::*> felder[] = {
        {&ArtikelSatz::vk, &Artikel::vk},
        {&ArtikelSatz::ek, &Artikel::ek},
        {&ArtikelSatz::steuersatz, &Artikel::steuersatz}};
    for (const auto& [feld, ziel] : felder) {
        if (const std::optional<double> zahl = (a.*feld).zahl()) {
            k.*ziel = *zahl;
        } else if (k.keineZahl.isEmpty()) {
            k.keineZahl = satzzugriff::KeineZahlText(satzzugriff::Feldname(feld), (a.*feld).wort(),
                                                     QStringLiteral("von Artikel ") + a.artikelnummer,
                                                     QStringLiteral("der Artikel wurde nicht hinzugefügt."));
        }
    }
    return k;
}

void Artikelliste::lade() {
    // Every own article, read from the file past the shared array and its capacity: a key sells any of them.
    QHash<QString, Artikel> artikel;
    // The rows are gathered in a local hash and moved into artikel_ only after LiesArtikel
    // returns, so a throw while reading leaves the loaded list untouched.
    LiesArtikel(Artikelfilter().gleich(u"infowert2", 0),
                {QStringLiteral("artikelnummer"), QStringLiteral("bezeichnung"), QStringLiteral("vk"),
                 QStringLiteral("ek"), QStringLiteral("steuersatz")},
                [&](const ArtikelSatz& a) {
                    // Rows without a number are skipped, and the contains check makes a later row
                    // with an already seen key count for nothing.
                    if (!a.artikelnummer.isEmpty() && !artikel.contains(schluessel(a.artikelnummer)))
                        artikel.insert(schluessel(a.artikelnummer), Artikel::aus(a));
                });
    artikel_ = std::move(artikel);
}

const Artikel* Artikelliste::finde(const QString& artikelnummer) const {
    if (artikelnummer.isEmpty()) return nullptr;
    const auto it = artikel_.constFind(schluessel(artikelnummer));
    return it == artikel_.cend() ? nullptr : &it.value();
}

void Artikelliste::fuegeHinzu(const Artikel& a) {
    // An empty number is ignored, and an article whose number is present is kept, so this never
    // overwrites a loaded article.
    if (!a.artikelnummer.isEmpty() && !finde(a.artikelnummer))
        artikel_.insert(schluessel(a.artikelnummer), a);
}

Buchung BucheArtikel(const Artikel& a, qint16 menge, int* gebucht) {
    // *gebucht is set to 0 before any early return, so KeineZahl and Voll report slot 0 and leave
    // every slot as it was.
    if (menge == 0) menge = 1;
    if (gebucht) *gebucht = 0;
    if (!a.keineZahl.isEmpty()) return Buchung::KeineZahl;
    int frei = 0;
    // One pass finds both the line of the same number and the first free slot, and the matching
    // line wins even when a free slot comes before it. Example: with slot 1 empty and slot 2
    // holding "A", adding "A" raises slot 2 and slot 1 stays free. Numbers are compared exactly
    // here, not through the list's key.
    for (int i = 1; i <= Zeilen; ++i) {
        const PositionSatz& p = platzLesen(i);
        if (p.artikelnummer.isEmpty()) {
            if (frei == 0) frei = i;
            continue;
        }
        if (p.artikelnummer == a.artikelnummer) {
            platz(i).menge = Verrechnet([&](double m) { return m + menge; }, p.menge);
            if (gebucht) *gebucht = i;
            return Buchung::Erhoeht;
        }
    }
    if (frei == 0) return Buchung::Voll;
    PositionSatz& p = platz(frei);
    // Resetting the whole record drops what a deleted line left, since LoescheZeile clears only
    // some fields. dbPosition then becomes the slot number, which is what PlatzDerZeile searches
    // for.
    p = PositionSatz{};
    p.dbPosition = qint16(frei);
    p.menge = menge;
    p.artikelnummer = a.artikelnummer;
    p.artikelbezeichnung = a.bezeichnung;
    p.preis = a.vk;
    p.normalpreis = a.vk;
    p.einkaufspreis = a.ek;
    p.steuer = a.steuersatz;
    if (gebucht) *gebucht = frei;
    return Buchung::NeueZeile;
}

Summen BerechneSummen() {
    // The amounts of the invoice the sale becomes, as it is stored and printed.
    const Programmzustand& z = zustand();
    const Belegbetraege b =
        BerechneBelegbetraege(z.Positionen, z.MwStSaetze, 0, true, IstBruttoanzeige(true));
    return Summen{b.netto, b.brutto, b.umsatzsteuer, b.einkaufswert};
}

std::optional<QString> Grenzueberschreitung() {
    // Lines are checked first, in slot order, and the first offending line returns its message;
    // the totals are computed only when every line passes. A quantity stored as a word skips the
    // quantity check but still goes through PositionInGrenzen.
    for (int i = 1; i <= Zeilen; ++i) {
        const PositionSatz& p = platzLesen(i);
        if (p.artikelnummer.isEmpty()) continue;
        const std::optional<double> menge = p.menge.zahl();
        if (menge && std::abs(*menge) > HoechsteMenge)
            return QStringLiteral(
                       "In der Zeile „%1“ ergäbe sich die Menge „%2“. Eine Zeile nimmt Mengen von %3 bis %4.")
                .arg(p.artikelnummer, ZahlAlsText(*menge), ZahlAlsText(-HoechsteMenge),
                     ZahlAlsText(HoechsteMenge));
        if (!PositionInGrenzen(p))
            return Betragsgrenzmeldung(QStringLiteral("Gesamt"), Grenzpositionsbetrag(p));
    }
    const Programmzustand& z = zustand();
    const Belegbetraege b =
        BerechneBelegbetraege(z.Positionen, z.MwStSaetze, 0, true, IstBruttoanzeige(true));
    if (!BetraegeInGrenzen(b)) return Betragsgrenzmeldung(QStringLiteral("Summe"), b.brutto);
    return std::nullopt;
}

Zahlbereich Verkaufspreisbereich() {
    return {-HoechsterBetrag, HoechsterBetrag, 15, QStringLiteral("Beträge")};
}

QString Betragstext(double betrag) {
    return FormatZahl(betrag, u"#,##0.00");
}

std::shared_ptr<Tabelleninhalt> Zeilenliste() {
    auto liste = std::make_shared<Tabelleninhalt>(std::vector<Listenspalte>{
        {QStringLiteral("id"), 0},
        {QStringLiteral("Artikelnr."), 1000, Qt::AlignLeft, true},
        {QStringLiteral("Artikel"), 2100, Qt::AlignLeft, true},
        {QStringLiteral("Menge"), 800, Qt::AlignRight, true},
        {QStringLiteral("Einzel"), 950, Qt::AlignRight, true},
        {QStringLiteral("Gesamt"), 950, Qt::AlignRight, true},
    });
    // The amounts the receipt of the sale prints: in gross display the gross unit price and the gross line
    // total, which sum to the total.
    const bool brutto = IstBruttoanzeige(true);
    for (int i = 1; i <= Zeilen; ++i) {
        const PositionSatz& p = platzLesen(i);
        if (p.artikelnummer.isEmpty()) continue;
        // One cell per column; cell 0 carries the slot number for the hidden "id" column.
        std::vector<Listenzelle> zeile(6);
        zeile[0].text = QString::number(i);
        zeile[1].text = p.artikelnummer;
        zeile[2].text = p.artikelbezeichnung;
        zeile[3].text = p.menge.alsText();
        zeile[4].text = Einzelpreis(i).zeige(Betragstext);
        const std::optional<double> gesamt = brutto ? Bruttopositionsbetrag(p) : Positionsbetrag(p);
        zeile[5].text = gesamt ? Betragstext(*gesamt) : QString();
        liste->fuegeHinzu(std::move(zeile));
    }
    return liste;
}

int PlatzDerZeile(qint16 gewaehltePosition) {
    if (gewaehltePosition == 0) return 0;
    for (int i = 1; i <= Zeilen; ++i)
        if (platzLesen(i).dbPosition == gewaehltePosition) return i;
    return 0;
}

void LoescheZeile(int i) {
    // Emptying artikelnummer is what frees the slot. Fields not reset here, dbPosition among them,
    // stay until BucheArtikel reuses the slot.
    if (!gueltig(i)) return;
    PositionSatz& p = platz(i);
    p.menge = 0;
    p.preis = 0;
    p.einkaufspreis = 0;
    p.steuer = 0;
    p.artikelnummer.clear();
    p.artikelbezeichnung.clear();
}

void AendereMenge(int i, double schritt) {
    if (gueltig(i)) platz(i).menge = Verrechnet([&](double m) { return m + schritt; }, platz(i).menge);
}

GespeicherteZahl Einzelpreis(int i) {
    if (!gueltig(i)) return 0;
    const PositionSatz& p = platzLesen(i);
    if (!IstBruttoanzeige(true)) return p.preis;
    // The gross price is derived from the stored net price and the rate on every call; only the
    // net price is stored.
    return Verrechnet([](double preis, double satz) { return Bruttoeinzelpreis(preis, satz); }, p.preis,
                      p.steuer);
}

void SetzePreis(int i, double preis) {
    if (!gueltig(i)) return;
    PositionSatz& p = platz(i);
    if (!IstBruttoanzeige(true)) {
        p.preis = preis;
        return;
    }
    // The gross price typed, converted once: the line's gross unit price is the price typed.
    const std::optional<double> satz = p.steuer.zahl();
    if (const std::optional<double> netto = satz ? NettopreisZumBruttopreis(preis, *satz) : std::nullopt)
        p.preis = *netto;
}

bool HatZeilen() {
    for (int i = 1; i <= Zeilen; ++i)
        if (!platzLesen(i).artikelnummer.isEmpty()) return true;
    return false;
}

Zahlbereich Tastenmengenbereich() {
    return {-32768, 32767, 0, QStringLiteral("als Menge einer Schnelltaste ganze Zahlen")};
}

std::optional<qint16> Tastenmenge(const QString& text) {
    const double menge = FuehrendeDeutscheZahl(text);
    if (menge == 0) return qint16(1);
    const Zahlbereich b = Tastenmengenbereich();
    if (menge != std::floor(menge) || menge < b.von || menge > b.bis) return std::nullopt;
    return qint16(menge);
}

QRect TastenLage(int taste, int seitenanfang, bool grosseTasten) {
    static constexpr int Links[4] = {6240, 8040, 9840, 11640};
    const int k = taste - seitenanfang;
    int zeile = 0, spalte = 0;
    // Page 1 counts row by row. Key 5 gives k 5, row 1 and column 1, so left 8040 and top 1440. On
    // the page from 32, key 33 gives k 1, row 7 and column 3, so left 11640 and top 6480. There
    // key 36 gives row 6, column 3, and key 39 gives row 6, column 0.
    if (seitenanfang == 0) {
        zeile = k / 4;
        spalte = k % 4;
    } else if (k < 4) {
        static constexpr int UntersteZeile[4] = {0, 3, 2, 1};
        zeile = 7;
        spalte = UntersteZeile[k];
    } else {
        zeile = 6 - (k - 4) / 4;
        spalte = 3 - (k - 4) % 4;
    }
    return QRect(Links[spalte], 600 + 840 * zeile, 1695, grosseTasten ? 1600 : 795);
}

QString Kundenanzeige(const KundeSatz& k) {
    QStringList zeilen;
    // The name line and the address line are always added, blank or not; only the firm line is
    // left out when empty.
    const QString firma = (k.firma + u' ' + k.zusatz).trimmed();
    if (!firma.isEmpty()) zeilen << firma;
    zeilen << (k.vorname + u' ' + k.nachname).trimmed();
    zeilen << (k.strasse + u' ' + k.postleitzahl + u' ' + k.ort).trimmed();
    return zeilen.join(u'\n');
}

bool SucheArtikel(const QString& text, bool ausAuswahl) {
    constexpr int Arbeit = Programmzustand::Arbeitsartikel;
    // The working element is read anew after each load, since every loader refills it. Each later
    // search runs only when the earlier one left it empty, and with ausAuswahl only the number
    // lookup counts.
    auto gefunden = [] { return !std::as_const(zustand().GeladeneArtikel)[Arbeit].artikelnummer.isEmpty(); };
    LadeArtikelNachNummer(text);
    if (ausAuswahl || gefunden()) return gefunden();
    LadeArtikel(Artikelfilter().gleich(u"ean", text), Arbeit);
    if (gefunden()) return true;
    LadeArtikel(Artikelfilter().enthaelt({u"artikelnummer", u"bezeichnung", u"ean"}, text), Arbeit);
    return gefunden();
}

Kundensuche SucheKunde(const QString& text) {
    Programmzustand& z = zustand();
    constexpr int Arbeit = Programmzustand::Arbeitskunde;
    LadeKunden(Kundenfilter().gleich(u"kundennummer", text), KundenFilterModus);
    if (!std::as_const(z.GeladeneKunden)[Arbeit].kundennummer.isEmpty()) return Kundensuche::Gefunden;
    // Two rows tell whether the search is unique.
    LadeKunden(Kundenfilter()
                   .enthaelt({u"firma", u"nachname", u"vorname", u"postleitzahl", u"ort", u"zusatz",
                              u"telefon", u"email", u"kundennummer", u"strasse"},
                             text)
                   .begrenze(2),
               QString());
    const int treffer = z.AnzahlKunden;
    // The single match is copied out of element 1 before leeren clears the loaded customers, then
    // becomes the working customer. With 0 or 2 rows the working customer is an empty record.
    KundeSatz kunde = treffer == 1 ? std::as_const(z.GeladeneKunden)[1] : KundeSatz{};
    z.GeladeneKunden.leeren();
    z.GeladeneKunden[Arbeit] = std::move(kunde);
    return treffer == 1 ? Kundensuche::Gefunden : treffer == 0 ? Kundensuche::Keiner : Kundensuche::Mehrere;
}

void LeseTasten() {
    Programmzustand& z = zustand();
    for (int i = 0; i < Tasten; ++i) {
        const QString n = QString::number(i);
        LeseEinstellung(AnwendungZavevoz, AbschnittDeduziz, QStringLiteral("KasseTouchArtNr") + n,
                        z.TouchTastenArtikelnummern[std::size_t(i)]);
        LeseEinstellung(AnwendungZavevoz, AbschnittDeduziz, QStringLiteral("KasseTouchArtBez") + n,
                        z.TouchTastenBezeichnungen[std::size_t(i)]);
    }
}

void SpeichereTasten() {
    const Programmzustand& z = zustand();
    QList<std::pair<QString, QString>> werte;
    // All 2 × Tasten pairs are gathered first and written in a single SchreibeEinstellungen call
    // rather than one write per key.
    werte.reserve(2 * Tasten);
    for (int i = 0; i < Tasten; ++i) {
        const QString n = QString::number(i);
        werte.append({QStringLiteral("KasseTouchArtNr") + n, z.TouchTastenArtikelnummern[std::size_t(i)]});
        werte.append({QStringLiteral("KasseTouchArtBez") + n, z.TouchTastenBezeichnungen[std::size_t(i)]});
    }
    SchreibeEinstellungen(AnwendungZavevoz, AbschnittDeduziz, werte);
}

void SpeichereTaste(int i) {
    const Programmzustand& z = zustand();
    const QString n = QString::number(i);
    SchreibeEinstellungen(
        AnwendungZavevoz, AbschnittDeduziz,
        {{QStringLiteral("KasseTouchArtNr") + n, z.TouchTastenArtikelnummern[std::size_t(i)]},
         {QStringLiteral("KasseTouchArtBez") + n, z.TouchTastenBezeichnungen[std::size_t(i)]}});
}

Tastenstand AktuelleTasten() {
    const Programmzustand& z = zustand();
    // The arrays are copied by value, so a snapshot taken before editing can be compared with one
    // taken after through the defaulted operator==.
    Tastenstand t;
    for (int i = 0; i < Tasten; ++i) {
        t.artikelnummern[std::size_t(i)] = z.TouchTastenArtikelnummern[std::size_t(i)];
        t.bezeichnungen[std::size_t(i)] = z.TouchTastenBezeichnungen[std::size_t(i)];
    }
    return t;
}

}  // namespace kasse
