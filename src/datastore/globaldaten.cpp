#include "datastore/globaldaten.h"

#include <QDate>
#include <QStringList>

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <optional>
#include <type_traits>
#include <utility>
#include <vector>

#include "core/datumzeit.h"
#include "core/einstellungsspeicher.h"
#include "core/programmzustand.h"
#include "core/satzabgleich.h"
#include "core/zahlen.h"
#include "datastore/aktion.h"
#include "datastore/datenbankdateien.h"
#include "datastore/emailkonto.h"
#include "datastore/nummernkreise.h"
#include "datastore/satzzugriff.h"
#include "datastore/schema.h"
#include "platform/datenbank.h"
#include "platform/dialoge.h"

namespace {

using Nebenleistungen = decltype(Programmzustand::GeladeneNebenleistungen);
using Zahlungsbedingungen = decltype(Programmzustand::GeladeneZahlungsbedingungen);
using Textbausteine = decltype(Programmzustand::GeladeneTextbausteine);
using Emailvorlagen = decltype(Programmzustand::GeladeneEmailvorlagen);
using Importvorlagen = decltype(Programmzustand::GeladeneImportvorlagen);

constexpr int Importslots = Importvorlagen::obergrenze;  // 20

struct Globalzeile {
    qint32 NummernkreisArtikel = 0;
    qint32 NummernkreisKunden = 0;
    QString auftragsheader;
    QString auftragsfooter;
    std::array<QString, 6> bearbeiter;
};

// Everything of the file, read before any copy in memory is replaced.
struct Dateiinhalt {
    GeleseneNummernkreise nummernkreise;
    Nebenleistungen nebenleistungen;
    Zahlungsbedingungen zahlungsbedingungen;
    std::optional<Globalzeile> global;
    Textbausteine textbausteine;
    Emailvorlagen emailvorlagen;
    Importvorlagen importvorlagen;
    // The lists whose table holds more rows than memory does: "150 Textbausteine (100 geladen)".
    QStringList gekuerzt;
};

// A table's rows in the order of the load, by their place among the rows the load takes (named ones, or all):
// memory holds the first `platz`; the others are what a save keeps as it finds them. The lists that hold
// every row (core/programmzustand.h) have room for all of them: their loads are never cut.
struct Tabellenordnung {
    const char16_t* tabelle;
    const char16_t* ordnung;
    int platz;
    bool nurBenannte;  // rows without a name take no place (and are not kept)
    const char* mehrzahl;
};
constexpr Tabellenordnung Nebenleistungsordnung{u"nebenleistungen", u"rowid", Nebenleistungen::obergrenze,
                                                true, "Nebenleistungen"};
constexpr Tabellenordnung Zahlungsbedingungsordnung{
    u"zahlungsbedingungen", u"rowid", Zahlungsbedingungen::obergrenze, true, "Zahlungsbedingungen"};
constexpr Tabellenordnung Textbausteinordnung{u"textbausteine", u"bezeichnung COLLATE DE, rowid",
                                              Textbausteine::obergrenze, true, "Textbausteine"};
constexpr Tabellenordnung Emailvorlagenordnung{u"emailvorlagen", u"bezeichnung COLLATE DE, rowid",
                                               Emailvorlagen::obergrenze, true, "E-Mail-Vorlagen"};
constexpr Tabellenordnung Nummernkreisordnung{u"nummernkreise", u"type, rowid", 100, true, "Nummernkreise"};
// The import templates in the order of their posit read as a number ("1,0" is 1), those whose posit is no
// number after them.
constexpr const char16_t* ImportvorlagenReihenfolge = u"zahl(posit) IS NULL, zahl(posit), rowid";
constexpr Tabellenordnung Importvorlagenordnung{u"importvorlagen", ImportvorlagenReihenfolge, 20, false,
                                                "Importvorlagen"};

// The rows beyond memory's places (a save leaves them as they are; the notice of a cut list counts them).
struct Restzeilen {
    QString tabelle;
    QStringList spalten;
    std::vector<std::vector<datenbank::Wert>> zeilen;
};

Restzeilen liesRest(datenbank::Verbindung& v, const Tabellenordnung& o) {
    Restzeilen r;
    r.tabelle = QString::fromUtf16(o.tabelle);
    datenbank::Abfrage a = v.bereite(
        QStringLiteral("SELECT * FROM \"%1\" ORDER BY %2").arg(r.tabelle, QString::fromUtf16(o.ordnung)));
    for (int s = 0; s < a.spaltenanzahl(); ++s) r.spalten << a.spaltenname(s);
    const int name = a.spalte(u"bezeichnung");
    int platz = 0;
    while (a.schritt()) {
        const bool benannt = name < 0 || !a.text(name).isEmpty();
        if (o.nurBenannte && !benannt) continue;
        if (++platz <= o.platz) continue;
        std::vector<datenbank::Wert> werte;
        for (int s = 0; s < a.spaltenanzahl(); ++s) werte.push_back(a.wert(s));
        r.zeilen.push_back(std::move(werte));
    }
    return r;
}

// "150 Textbausteine (100 geladen)" when the table holds more than memory: the words of the notice.
void merkeKuerzung(QStringList& gekuerzt, datenbank::Verbindung& v, const Tabellenordnung& o) {
    const std::size_t rest = liesRest(v, o).zeilen.size();
    if (rest > 0)
        gekuerzt << QStringLiteral("%1 %2 (%3 geladen)")
                        .arg(qint64(rest) + o.platz)
                        .arg(QString::fromUtf8(o.mehrzahl))
                        .arg(o.platz);
}

const Tabelle& tabelle(QStringView name) {
    return *Katalogdatei(Dateien::Global).tabelle(name);
}

QString zuweisungsspalte(int j) {
    return QStringLiteral("zuweisungen") + QString::number(j);
}

template <class T>
T klemme(qint64 x) {
    return T(std::clamp<qint64>(x, std::numeric_limits<T>::min(), std::numeric_limits<T>::max()));
}

// Elements from 1 in the order of the query; a row without a name takes no element.
template <class Liste>
Liste liesListe(datenbank::Verbindung& v, QStringView sql) {
    using S = std::remove_cvref_t<decltype(std::declval<Liste&>()[1])>;
    Liste liste;
    datenbank::Abfrage a = v.bereite(sql);
    const satzzugriff::Satzleser<S> leser(a);
    int i = 1;
    while (i <= Liste::obergrenze && a.schritt()) {
        S satz;
        leser.lies(a, satz);
        if (satz.bezeichnung.isEmpty()) continue;
        liste[i++] = std::move(satz);
    }
    return liste;
}

std::optional<Globalzeile> liesGlobalzeile(datenbank::Verbindung& v) {
    datenbank::Abfrage a = v.bereite(u"SELECT * FROM globaldaten ORDER BY rowid LIMIT 1");
    if (!a.schritt()) return std::nullopt;
    Globalzeile g;
    g.NummernkreisArtikel = klemme<qint32>(satzzugriff::ganzzahl(a, a.spalteMuss(u"NummernkreisArtikel")));
    g.NummernkreisKunden = klemme<qint32>(satzzugriff::ganzzahl(a, a.spalteMuss(u"NummernkreisKunden")));
    g.auftragsheader = a.text(u"auftragsheader");
    g.auftragsfooter = a.text(u"auftragsfooter");
    for (int k = 1; k <= 6; ++k)
        g.bearbeiter[std::size_t(k - 1)] = a.text(QStringLiteral("bearbeiter%1").arg(k));
    return g;
}

// The rows in posit order fill the slots 1 to 20; slots without a row stay empty.
Importvorlagen liesImportvorlagen(datenbank::Verbindung& v) {
    Importvorlagen liste;
    datenbank::Abfrage a = v.bereite(QStringLiteral("SELECT * FROM importvorlagen ORDER BY ") +
                                     QString::fromUtf16(ImportvorlagenReihenfolge));
    const satzzugriff::Satzleser<ImportvorlageSatz> leser(a);
    std::array<int, 21> spalten{};
    for (int j = 1; j <= 20; ++j) spalten[std::size_t(j)] = a.spalte(zuweisungsspalte(j));
    for (int i = 1; i <= Importslots && a.schritt(); ++i) {
        ImportvorlageSatz& s = liste[i];
        leser.lies(a, s);
        for (int j = 1; j <= 20; ++j)
            if (spalten[std::size_t(j)] >= 0)
                s.zuweisungen[std::size_t(j)] =
                    klemme<qint16>(satzzugriff::ganzzahl(a, spalten[std::size_t(j)]));
    }
    return liste;
}

Dateiinhalt liesDatei(datenbank::Verbindung& v) {
    Dateiinhalt d;
    d.nummernkreise = LiesNummernkreise(v);
    d.nebenleistungen = liesListe<Nebenleistungen>(v, u"SELECT * FROM nebenleistungen ORDER BY rowid");
    d.zahlungsbedingungen =
        liesListe<Zahlungsbedingungen>(v, u"SELECT * FROM zahlungsbedingungen ORDER BY rowid");
    d.global = liesGlobalzeile(v);
    d.textbausteine =
        liesListe<Textbausteine>(v, u"SELECT * FROM textbausteine ORDER BY bezeichnung COLLATE DE, rowid");
    d.emailvorlagen =
        liesListe<Emailvorlagen>(v, u"SELECT * FROM emailvorlagen ORDER BY bezeichnung COLLATE DE, rowid");
    d.importvorlagen = liesImportvorlagen(v);
    for (const Tabellenordnung* o : {&Nummernkreisordnung, &Nebenleistungsordnung, &Zahlungsbedingungsordnung,
                                     &Textbausteinordnung, &Emailvorlagenordnung, &Importvorlagenordnung})
        merkeKuerzung(d.gekuerzt, v, *o);
    return d;
}

Dateiinhalt liesDatei() {
    datenbank::Verbindung v = OeffneDatenbank(Dateien::Global);
    return liesDatei(v);
}

// What memory now holds becomes the base of the next save.
void merkeStand() {
    Programmzustand& z = zustand();
    GlobaldatenStand& s = z.GlobaldatenWieGeladen;
    s.gelesen = true;
    s.nummernkreise = z.GeladeneNummernkreise;
    s.nebenleistungen = z.GeladeneNebenleistungen;
    s.zahlungsbedingungen = z.GeladeneZahlungsbedingungen;
    s.textbausteine = z.GeladeneTextbausteine;
    s.emailvorlagen = z.GeladeneEmailvorlagen;
    s.importvorlagen = z.GeladeneImportvorlagen;
    s.kopftext = z.StandardKopftext;
    s.fusstext = z.StandardFusstext;
    s.nummernkreisArtikel = z.NummernkreisArtikel;
    s.nummernkreisKunden = z.NummernkreisKunden;
    s.bearbeiter = z.BearbeiterNamen;
}

void uebernimm(Dateiinhalt d) {
    Programmzustand& z = zustand();
    UebernimmNummernkreise(std::move(d.nummernkreise));
    z.GeladeneNebenleistungen = std::move(d.nebenleistungen);
    z.GeladeneZahlungsbedingungen = std::move(d.zahlungsbedingungen);
    if (d.global) {
        z.NummernkreisArtikel = d.global->NummernkreisArtikel;
        z.NummernkreisKunden = d.global->NummernkreisKunden;
        z.StandardKopftext = d.global->auftragsheader;
        z.StandardFusstext = d.global->auftragsfooter;
        for (std::size_t k = 0; k < 6; ++k) z.BearbeiterNamen[k] = d.global->bearbeiter[k];
    }
    z.GeladeneTextbausteine = std::move(d.textbausteine);
    z.GeladeneEmailvorlagen = std::move(d.emailvorlagen);
    z.GeladeneImportvorlagen = std::move(d.importvorlagen);
    merkeStand();
}

// ---------------------------------------------------------------- program settings

QString lies(const QString& schluessel, const QString& vorgabe = {}) {
    return LeseEinstellung(AnwendungZavevoz, AbschnittDeduziz, schluessel, vorgabe);
}

void liesInto(const QString& schluessel, QString& ziel) {
    LeseEinstellung(AnwendungZavevoz, AbschnittDeduziz, schluessel, ziel);
}

qint16 schalter(const QString& schluessel) {
    return FuehrendeZahl16(lies(schluessel));
}

// The five web buttons' icons and links, in the order icon 1, link 1, icon 2 …; a missing key keeps the
// value.
void liesWebknoepfe() {
    Programmzustand& z = zustand();
    for (int i = 1; i <= 5; ++i) {
        liesInto(QStringLiteral("IndividuelleIcons") + QString::number(i),
                 z.IndividuelleIcons[std::size_t(i)]);
        liesInto(QStringLiteral("IndividuelleLinks") + QString::number(i),
                 z.IndividuelleLinks[std::size_t(i)]);
    }
}

// The list font size of "FontSize" (rounded half to the even size); `vorgabe` when it is missing or empty,
// and when it is no size, told.
qint16 listenSchriftgroesse(qint16 vorgabe) {
    return qint16(std::nearbyint(LeseZahleinstellung(
        QStringLiteral("FontSize"), vorgabe, Zahlbereich{1, 999, 15, QStringLiteral("Schriftgrößen")})));
}

// The settings the save of the global data writes, as it writes them.
Einstellungsgruppe einstellungswerte() {
    const Programmzustand& z = zustand();
    Einstellungsgruppe werte;
    werte.append({QStringLiteral("Font"), z.ListenSchriftart});
    werte.append({QStringLiteral("FontSize"), QString::number(z.ListenSchriftgroesse)});
    werte.append({QStringLiteral("WannLagerBuchung"), QString::number(z.WannLagerBuchung)});
    werte.append({QStringLiteral("LagerBuchungBeiGutschrift"), QString::number(z.LagerBuchungBeiGutschrift)});
    werte.append({QStringLiteral("BestandsWarnung"), QString::number(z.BestandsWarnung)});
    for (int i = 1; i <= 5; ++i) {
        werte.append(
            {QStringLiteral("IndividuelleIcons") + QString::number(i), z.IndividuelleIcons[std::size_t(i)]});
        werte.append(
            {QStringLiteral("IndividuelleLinks") + QString::number(i), z.IndividuelleLinks[std::size_t(i)]});
    }
    return werte;
}

const QString GlobaleGruppe = QStringLiteral("Globaldaten");

void liesEinstellungen() {
    Programmzustand& z = zustand();
    z.ListenSchriftart = lies(QStringLiteral("Font"), QStringLiteral("MS Sans Serif"));
    z.ListenSchriftgroesse = listenSchriftgroesse(9);

    // Rates as typed: "13,00" is 13; a rate below 0 or above 100 is told and the default counts.
    z.MwStSaetze = {0, 0, 10, 20};
    for (int k = 1; k <= 3; ++k)
        z.MwStSaetze[std::size_t(k)] = LeseZahleinstellung(QStringLiteral("MWST") + QString::number(k),
                                                           z.MwStSaetze[std::size_t(k)], Prozentbereich());

    z.PayPalEmail = lies(QStringLiteral("PayPalEmail"));
    z.PayPalBackLink = lies(QStringLiteral("PayPalBackLink"));
    z.WannLagerBuchung = schalter(QStringLiteral("WannLagerBuchung"));
    z.LagerBuchungBeiGutschrift = schalter(QStringLiteral("LagerBuchungBeiGutschrift"));
    z.BestandsWarnung = schalter(QStringLiteral("BestandsWarnung"));
    liesWebknoepfe();
    liesInto(QStringLiteral("GlobalUser"), z.GlobalUser);
    z.VorschauAdobe = schalter(QStringLiteral("VorschauAdobe"));
    z.SNZwang = schalter(QStringLiteral("SNZwang"));
    z.UIDZehntausend = schalter(QStringLiteral("UIDZehntausend"));
    z.ShowSpanne = schalter(QStringLiteral("ShowSpanne"));
    z.ShowZulauf = schalter(QStringLiteral("ShowZulauf"));
    z.BruttoNetto = schalter(QStringLiteral("BruttoNetto"));
    z.BruttoArtikelPreisZeigen = schalter(QStringLiteral("BruttoArtikelPreisZeigen"));
    z.PreiseBeiBestellung = schalter(QStringLiteral("PreiseBeiBestellung"));
    z.PreiseAufLieferschein = schalter(QStringLiteral("PreiseAufLieferschein"));
    z.NurBondruck = schalter(QStringLiteral("NurBondruck"));
    z.SchnellbelegBondruck = schalter(QStringLiteral("SchnellbelegBondruck"));
    // The receipt layout in cm, as its designer box takes it: a margin of 0 to 30, a width of 4 to 30.
    z.BondruckLinkerRand = LeseZahleinstellung(QStringLiteral("BondruckLinkerRand"), 1,
                                               Zahlbereich{0, 30, 15, QStringLiteral("Zentimeter")});
    z.Bondruckbreite = LeseZahleinstellung(QStringLiteral("Bondruckbreite"), 8,
                                           Zahlbereich{4, 30, 15, QStringLiteral("Zentimeter")});
    z.WaehrungsSymbol = lies(QStringLiteral("WaehrungsSymbol"), QStringLiteral("€"));
    if (z.WaehrungsSymbol.isEmpty()) z.WaehrungsSymbol = QStringLiteral("€");
    z.KeineProzenteAufRechnung = schalter(QStringLiteral("KeineProzenteAufRechnung"));
    // Stored by the basic settings window; without this the "don't ask" choice is lost at every start.
    z.DruckFrage = schalter(QStringLiteral("DruckFrage"));
    MerkeEinstellungen(GlobaleGruppe, einstellungswerte());
}

// The settings the save writes, read into memory as far as they are stored, so that the seed of a new file
// writes back what a company already has (a new data folder, a lost file) and its defaults only where no
// value is stored. Each takes the value the load would give it.
void uebernimmGespeicherteEinstellungen() {
    Programmzustand& z = zustand();
    liesInto(QStringLiteral("Font"), z.ListenSchriftart);
    // A missing key keeps the value in memory: its text is the preset.
    // A missing key keeps the value in memory; an empty one reads as 9.
    if (lies(QStringLiteral("FontSize"), QStringLiteral("\x01")) != u"\x01")
        z.ListenSchriftgroesse = listenSchriftgroesse(9);
    for (auto [schluessel, ziel] :
         {std::pair{QStringLiteral("WannLagerBuchung"), &z.WannLagerBuchung},
          std::pair{QStringLiteral("LagerBuchungBeiGutschrift"), &z.LagerBuchungBeiGutschrift},
          std::pair{QStringLiteral("BestandsWarnung"), &z.BestandsWarnung}})
        *ziel = FuehrendeZahl16(lies(schluessel, QString::number(*ziel)));
    liesWebknoepfe();
}

// `ganz`: every key (a new file's seed); otherwise only those memory changed since they were read, so that a
// list font saved here keeps the web buttons another workstation stored meanwhile, and the other way round.
void schreibeEinstellungen(bool ganz) {
    const Einstellungsgruppe werte = einstellungswerte();
    if (ganz) {
        SchreibeEinstellungen(AnwendungZavevoz, AbschnittDeduziz, werte);
        MerkeEinstellungen(GlobaleGruppe, werte);
    } else {
        SchreibeGeaenderteEinstellungen(GlobaleGruppe, werte);
    }
}

// ---------------------------------------------------------------- saving the tables

// A list table as it is stored now (the rows memory holds: named ones in the load's order, its places) and
// what memory stores of it: only rows and columns that differ are written (satzzugriff::SchreibeListe).
template <class S>
std::vector<std::pair<qint64, S>> liesGespeichert(datenbank::Verbindung& v, const Tabellenordnung& o) {
    return satzzugriff::LiesZeilen<S>(v, tabelle(o.tabelle), QString::fromUtf16(o.ordnung), o.nurBenannte,
                                      o.platz);
}

template <class S>
void schreibeListe(datenbank::Verbindung& v, const Tabellenordnung& o,
                   const std::vector<std::pair<qint64, S>>& gelesen, const abgleich::Listenergebnis<S>& e) {
    satzzugriff::SchreibeListe(v, tabelle(o.tabelle), gelesen, e.zeilen, e.herkunft);
}

// Memory replaces the rows it holds (a file not read yet): each slot with a name, in order.
template <class S>
abgleich::Listenergebnis<S> ersetzend(const std::vector<S>& liste) {
    abgleich::Listenergebnis<S> e;
    for (const S& satz : liste)
        if (!satz.bezeichnung.isEmpty()) {
            e.zeilen.push_back(satz);
            e.herkunft.push_back(-1);
        }
    return e;
}

// Elements 1 to the last one memory holds.
template <class Liste>
auto elemente(const Liste& liste) {
    using S = std::remove_cvref_t<decltype(liste[1])>;
    std::vector<S> v;
    for (int i = 1; i < liste.belegt(); ++i) v.push_back(liste[i]);
    return v;
}

// What a save writes: the tables and the global row of memory, merged with the file's where memory keeps the
// base of the last read.
struct Schreibstand {
    Nummernkreisliste nummernkreise;
    abgleich::Listenergebnis<NebenleistungSatz> nebenleistungen;
    abgleich::Listenergebnis<ZahlungsbedingungSatz> zahlungsbedingungen;
    abgleich::Listenergebnis<TextbausteinSatz> textbausteine;
    abgleich::Listenergebnis<EmailvorlageSatz> emailvorlagen;
    Importvorlagen importvorlagen;
    Globalzeile global;
    QStringList konflikte;
};

// The rows of the list tables as they are stored now, with their rowids.
struct GespeicherteListen {
    std::vector<std::pair<qint64, NebenleistungSatz>> nebenleistungen;
    std::vector<std::pair<qint64, ZahlungsbedingungSatz>> zahlungsbedingungen;
    std::vector<std::pair<qint64, TextbausteinSatz>> textbausteine;
    std::vector<std::pair<qint64, EmailvorlageSatz>> emailvorlagen;
};

GespeicherteListen liesGespeicherteListen(datenbank::Verbindung& v) {
    return {liesGespeichert<NebenleistungSatz>(v, Nebenleistungsordnung),
            liesGespeichert<ZahlungsbedingungSatz>(v, Zahlungsbedingungsordnung),
            liesGespeichert<TextbausteinSatz>(v, Textbausteinordnung),
            liesGespeichert<EmailvorlageSatz>(v, Emailvorlagenordnung)};
}

Schreibstand ausSpeicher() {
    const Programmzustand& z = zustand();
    Schreibstand s;
    s.nummernkreise = z.GeladeneNummernkreise;
    s.nebenleistungen = ersetzend(elemente(z.GeladeneNebenleistungen));
    s.zahlungsbedingungen = ersetzend(elemente(z.GeladeneZahlungsbedingungen));
    s.textbausteine = ersetzend(elemente(z.GeladeneTextbausteine));
    s.emailvorlagen = ersetzend(elemente(z.GeladeneEmailvorlagen));
    s.importvorlagen = z.GeladeneImportvorlagen;
    s.global.NummernkreisArtikel = z.NummernkreisArtikel;
    s.global.NummernkreisKunden = z.NummernkreisKunden;
    s.global.auftragsheader = z.StandardKopftext;
    s.global.auftragsfooter = z.StandardFusstext;
    for (std::size_t k = 0; k < 6; ++k) s.global.bearbeiter[k] = z.BearbeiterNamen[k];
    return s;
}

// One value: memory's when it changed it, else the file's; both changed to different values is a conflict.
template <class T>
T wert(const T& basis, const T& eigen, const T& jetzt, const QString& angabe, QStringList& konflikte) {
    if (eigen == basis) return jetzt;
    if (jetzt == basis || jetzt == eigen) return eigen;
    konflikte << angabe;
    return jetzt;
}

template <class Liste, class S>
abgleich::Listenergebnis<S> gleicheAb(const Liste& basis, const Liste& eigen,
                                      const std::vector<std::pair<qint64, S>>& jetzt, const QString& art,
                                      QStringList& konflikte) {
    std::vector<S> gespeichert;
    for (const auto& [zeile, satz] : jetzt) gespeichert.push_back(satz);
    abgleich::Listenergebnis<S> e = abgleich::Liste<S>(elemente(basis), elemente(eigen), gespeichert,
                                                       [](const S& s) { return s.bezeichnung; });
    for (const QString& k : std::as_const(e.konflikte)) konflikte << QStringLiteral("%1 \"%2\"").arg(art, k);
    return e;
}

// Memory merged with the file as it is now (read inside the save's transaction): a row, field or counter that
// memory did not change since the last read keeps the file's value.
Schreibstand fuehreZusammen(datenbank::Verbindung& v, const GespeicherteListen& listen) {
    const Programmzustand& z = zustand();
    const GlobaldatenStand& b = z.GlobaldatenWieGeladen;
    const Dateiinhalt jetzt = liesDatei(v);
    Schreibstand s = ausSpeicher();
    QStringList& k = s.konflikte;

    // Number ranges: prefix and suffix by the row each element was read from (the counters keep their own
    // rule, SchreibeNummernkreise).
    for (int i = 1; i <= Nummernkreisliste::obergrenze; ++i) {
        NummernkreisSatz& n = s.nummernkreise[i];
        const qint64 zeile = z.GeladeneNummernkreisHerkunft[std::size_t(i)].zeile;
        if (n.bezeichnung.isEmpty() || zeile == 0) continue;
        for (int j = 1; j <= Nummernkreisliste::obergrenze; ++j) {
            if (jetzt.nummernkreise.herkunft[std::size_t(j)].zeile != zeile) continue;
            const NummernkreisSatz& d = jetzt.nummernkreise.liste[j];
            const NummernkreisSatz& alt = b.nummernkreise[i];
            const QString angabe = QStringLiteral("Nummernkreis \"%1\"").arg(n.bezeichnung);
            n.prefix = wert(alt.prefix, n.prefix, d.prefix, angabe, k);
            n.suffix = wert(alt.suffix, n.suffix, d.suffix, angabe, k);
            break;
        }
    }
    s.nebenleistungen = gleicheAb<Nebenleistungen, NebenleistungSatz>(
        b.nebenleistungen, z.GeladeneNebenleistungen, listen.nebenleistungen, QStringLiteral("Nebenleistung"),
        k);
    s.zahlungsbedingungen = gleicheAb<Zahlungsbedingungen, ZahlungsbedingungSatz>(
        b.zahlungsbedingungen, z.GeladeneZahlungsbedingungen, listen.zahlungsbedingungen,
        QStringLiteral("Zahlungsbedingung"), k);
    s.textbausteine = gleicheAb<Textbausteine, TextbausteinSatz>(
        b.textbausteine, z.GeladeneTextbausteine, listen.textbausteine, QStringLiteral("Textbaustein"), k);
    s.emailvorlagen = gleicheAb<Emailvorlagen, EmailvorlageSatz>(
        b.emailvorlagen, z.GeladeneEmailvorlagen, listen.emailvorlagen, QStringLiteral("E-Mail-Vorlage"), k);

    // Import templates: slot by slot.
    for (int i = 1; i <= Importslots; ++i) {
        const ImportvorlageSatz& alt = b.importvorlagen[i];
        const ImportvorlageSatz& eigen = z.GeladeneImportvorlagen[i];
        const ImportvorlageSatz& datei = jetzt.importvorlagen[i];
        if (eigen == alt) {
            s.importvorlagen[i] = datei;
            continue;
        }
        const abgleich::Ergebnis<ImportvorlageSatz> e = abgleich::Satz(alt, alt, eigen, datei);
        ImportvorlageSatz r = e.satz;
        QStringList felder = e.konflikte;
        r.zuweisungen =
            wert(alt.zuweisungen, eigen.zuweisungen, datei.zuweisungen, QStringLiteral("z"), felder);
        if (!felder.isEmpty())
            k << QStringLiteral("Importvorlage %1").arg(i);
        else
            s.importvorlagen[i] = r;
    }

    // The global row.
    if (jetzt.global) {
        const Globalzeile& d = *jetzt.global;
        Globalzeile& g = s.global;
        g.NummernkreisArtikel = wert(b.nummernkreisArtikel, g.NummernkreisArtikel, d.NummernkreisArtikel,
                                     QStringLiteral("Nummernkreis Artikel"), k);
        g.NummernkreisKunden = wert(b.nummernkreisKunden, g.NummernkreisKunden, d.NummernkreisKunden,
                                    QStringLiteral("Nummernkreis Kunden"), k);
        g.auftragsheader =
            wert(b.kopftext, g.auftragsheader, d.auftragsheader, QStringLiteral("Standardkopftext"), k);
        g.auftragsfooter =
            wert(b.fusstext, g.auftragsfooter, d.auftragsfooter, QStringLiteral("Standardfußtext"), k);
        for (std::size_t j = 0; j < 6; ++j)
            g.bearbeiter[j] = wert(b.bearbeiter[j], g.bearbeiter[j], d.bearbeiter[j],
                                   QStringLiteral("Bearbeiter %1").arg(j + 1), k);
    }
    return s;
}

// The global row: the columns that differ from the row as read now (a new row when there is none).
void schreibeGlobalzeile(datenbank::Verbindung& v, const Globalzeile& g) {
    const std::optional<datenbank::Wert> zeile =
        v.einzelwert(u"SELECT rowid FROM globaldaten ORDER BY rowid LIMIT 1");
    QStringList spalten = {QStringLiteral("NummernkreisArtikel"), QStringLiteral("NummernkreisKunden"),
                           QStringLiteral("auftragsheader"), QStringLiteral("auftragsfooter")};
    for (int k = 1; k <= 6; ++k) spalten << QStringLiteral("bearbeiter%1").arg(k);
    std::vector<datenbank::Wert> werte = {qint64(g.NummernkreisArtikel), qint64(g.NummernkreisKunden),
                                          g.auftragsheader, g.auftragsfooter};
    for (int k = 0; k < 6; ++k) werte.push_back(g.bearbeiter[std::size_t(k)]);
    if (!zeile) {
        datenbank::Abfrage a =
            v.bereite(QStringLiteral("INSERT INTO globaldaten (%1) VALUES (?, ?, ?, ?, ?, ?, "
                                     "?, ?, ?, ?)")
                          .arg(spalten.join(u", ")));
        for (std::size_t i = 0; i < werte.size(); ++i) a.binde(int(i) + 1, werte[i]);
        a.ausfuehren();
        return;
    }
    const Globalzeile gelesen = *liesGlobalzeile(v);
    std::vector<datenbank::Wert> alt = {qint64(gelesen.NummernkreisArtikel),
                                        qint64(gelesen.NummernkreisKunden), gelesen.auftragsheader,
                                        gelesen.auftragsfooter};
    for (int k = 0; k < 6; ++k) alt.push_back(gelesen.bearbeiter[std::size_t(k)]);
    QStringList zuweisungen;
    std::vector<datenbank::Wert> geaendert;
    for (std::size_t i = 0; i < werte.size(); ++i) {
        const bool gleich = werte[i].index() == alt[i].index() &&
                            (std::holds_alternative<qint64>(werte[i])
                                 ? std::get<qint64>(werte[i]) == std::get<qint64>(alt[i])
                                 : std::get<QString>(werte[i]) == std::get<QString>(alt[i]));
        if (gleich) continue;
        zuweisungen << spalten[qsizetype(i)] + QStringLiteral(" = ?");
        geaendert.push_back(werte[i]);
    }
    if (zuweisungen.isEmpty()) return;
    datenbank::Abfrage a =
        v.bereite(QStringLiteral("UPDATE globaldaten SET %1 WHERE rowid = ?").arg(zuweisungen.join(u", ")));
    int nr = 1;
    for (const datenbank::Wert& w : geaendert) a.binde(nr++, w);
    a.binde(nr, *zeile);
    a.ausfuehren();
}

// The import templates: slot i is the i-th row in posit order; a slot changes the columns of its row that
// differ. The slots without a row get theirs (all up to the last, so that each stays in its place) when one
// of them holds a template or the file is new (`ganz`). Rows beyond the slots stay as they are.
void schreibeImportvorlagen(datenbank::Verbindung& v, const Importvorlagen& vorlagen, bool ganz) {
    std::vector<std::pair<qint64, ImportvorlageSatz>> gelesen;
    {
        datenbank::Abfrage a = v.bereite(QStringLiteral("SELECT rowid, * FROM importvorlagen ORDER BY ") +
                                         QString::fromUtf16(ImportvorlagenReihenfolge));
        const satzzugriff::Satzleser<ImportvorlageSatz> leser(a);
        std::array<int, 21> spalten{};
        for (int j = 1; j <= 20; ++j) spalten[std::size_t(j)] = a.spalte(zuweisungsspalte(j));
        while (int(gelesen.size()) < Importslots && a.schritt()) {
            ImportvorlageSatz s;
            leser.lies(a, s);
            for (int j = 1; j <= 20; ++j)
                if (spalten[std::size_t(j)] >= 0)
                    s.zuweisungen[std::size_t(j)] =
                        klemme<qint16>(satzzugriff::ganzzahl(a, spalten[std::size_t(j)]));
            gelesen.emplace_back(a.ganz(0), std::move(s));
        }
    }
    const Tabelle& t = tabelle(u"importvorlagen");
    bool anlegen = ganz;
    for (int i = int(gelesen.size()) + 1; i <= Importslots; ++i)
        if (!(vorlagen[i] == ImportvorlageSatz{})) anlegen = true;
    for (int i = 1; i <= Importslots; ++i) {
        const ImportvorlageSatz& s = vorlagen[i];
        if (std::size_t(i) <= gelesen.size()) {
            const auto& [zeile, alt] = gelesen[std::size_t(i - 1)];
            satzzugriff::AendereZeile(v, t, zeile, alt, s);
            QStringList zuweisungen;
            std::vector<qint64> werte;
            for (int j = 1; j <= 20; ++j) {
                if (s.zuweisungen[std::size_t(j)] == alt.zuweisungen[std::size_t(j)]) continue;
                zuweisungen << zuweisungsspalte(j) + QStringLiteral(" = ?");
                werte.push_back(s.zuweisungen[std::size_t(j)]);
            }
            if (zuweisungen.isEmpty()) continue;
            datenbank::Abfrage a = v.bereite(
                QStringLiteral("UPDATE importvorlagen SET %1 WHERE rowid = ?").arg(zuweisungen.join(u", ")));
            int nr = 1;
            for (qint64 w : werte) a.binde(nr++, w);
            a.binde(nr, zeile);
            a.ausfuehren();
            continue;
        }
        if (!anlegen) break;
        QStringList spalten = {QStringLiteral("posit"),         QStringLiteral("bezeichnung"),
                               QStringLiteral("loeschen"),      QStringLiteral("importanzahl"),
                               QStringLiteral("letzterimport"), QStringLiteral("dateiname")};
        for (int j = 1; j <= 20; ++j) spalten << zuweisungsspalte(j);
        QStringList fragen;
        for (qsizetype k = 0; k < spalten.size(); ++k) fragen << QStringLiteral("?");
        datenbank::Abfrage a = v.bereite(QStringLiteral("INSERT INTO importvorlagen (%1) VALUES (%2)")
                                             .arg(spalten.join(u", "), fragen.join(u", ")));
        a.binde(1, qint64(s.posit));
        a.binde(2, s.bezeichnung);
        a.binde(3, qint64(s.loeschen));
        a.binde(4, qint64(s.importanzahl));
        a.binde(5, s.letzterimport.iso());
        a.binde(6, s.dateiname);
        for (int j = 1; j <= 20; ++j) a.binde(6 + j, qint64(s.zuweisungen[std::size_t(j)]));
        a.ausfuehren();
    }
}

using Geschriebene = std::array<NummernkreisHerkunft, Nummernkreisliste::obergrenze + 1>;

// Writes memory into the tables of the global settings file open on `v` (main), inside the caller's
// transaction. `ganz`: memory replaces the tables (a new file); otherwise memory's changes since the last
// read are merged with the file. After the commit UebernimmGeschriebeneNummernkreise and merkeStand.
Geschriebene schreibeTabellenIn(datenbank::Verbindung& v, bool ganz) {
    const bool abgleichen = !ganz && zustand().GlobaldatenWieGeladen.gelesen;
    // Each table is written where memory's rows differ from its rows as read now: a save of unchanged
    // settings writes nothing, and a value this program reads otherwise than it is stored (NULL, "2,5", a
    // word, -1 for yes) stays as it is unless it was changed. The rows beyond what memory holds stay too.
    const GespeicherteListen listen = liesGespeicherteListen(v);
    const Schreibstand s = abgleichen ? fuehreZusammen(v, listen) : ausSpeicher();
    if (!s.konflikte.isEmpty())
        throw Abgleichkonflikt(QStringLiteral("Die Grundeinstellungen wurden"), s.konflikte);
    const Geschriebene zaehler = SchreibeNummernkreise(v, s.nummernkreise);
    schreibeListe(v, Zahlungsbedingungsordnung, listen.zahlungsbedingungen, s.zahlungsbedingungen);
    schreibeListe(v, Nebenleistungsordnung, listen.nebenleistungen, s.nebenleistungen);
    schreibeGlobalzeile(v, s.global);
    schreibeListe(v, Textbausteinordnung, listen.textbausteine, s.textbausteine);
    schreibeListe(v, Emailvorlagenordnung, listen.emailvorlagen, s.emailvorlagen);
    schreibeImportvorlagen(v, s.importvorlagen, !abgleichen);
    return zaehler;
}

// Memory keeps its elements where they are (windows and templates hold their indices) and becomes the base of
// the next save: what it did not change since keeps the file's rows then too.
void schreibeTabellen() {
    Aktion aktion(QStringLiteral("SpeichereGlobaleDaten"), {{Dateien::Global}});
    const Geschriebene zaehler = schreibeTabellenIn(aktion.verbindung(), false);
    aktion.bestaetige();
    // The copy in memory now follows the counters as stored.
    UebernimmGeschriebeneNummernkreise(zaehler);
    merkeStand();
}

// A missing file made with memory's tables in it before anyone can open it; true when this call made it.
bool erstelleAusSpeicher() {
    Geschriebene zaehler{};
    const bool erstellt = ErstelleDatenbank(
        Dateien::Global, [&](datenbank::Verbindung& v) { zaehler = schreibeTabellenIn(v, true); });
    if (erstellt) {
        UebernimmGeschriebeneNummernkreise(zaehler);
        merkeStand();
    }
    return erstellt;
}

}  // namespace

bool ErstelleGlobalDatenbank() {
    if (IstDatenbankVorhanden(Dateien::Global)) return false;
    ErstelleStandarddaten();
    if (erstelleAusSpeicher()) return true;
    // Another workstation made the file meanwhile: its content is the one.
    uebernimm(liesDatei());
    return false;
}

void LadeGlobaleDaten() {
    if (!IstDatenbankVorhanden(Dateien::Global)) ErstelleGlobalDatenbank();
    Dateiinhalt d = liesDatei();
    const QStringList gekuerzt = d.gekuerzt;
    uebernimm(std::move(d));
    if (!gekuerzt.isEmpty())
        dialoge::meldung(
            QStringLiteral("Die Datei \"%1\" hält mehr Einträge, als das Programm zeigt: %2. Gezeigt "
                           "und bearbeitet werden die ersten; die übrigen bleiben in der Datei, "
                           "wie sie sind.")
                .arg(Dateien::Global, gekuerzt.join(QStringLiteral(", "))),
            dialoge::Knoepfe::OK, dialoge::Symbol::Ausruf, QStringLiteral("Grundeinstellungen"));
    LadeProgrammeinstellungen();
}

void LadeProgrammeinstellungen() {
    liesEinstellungen();
    LadeEmailKonto();
    LadeFTPEinstellungen();
}

void SpeichereGlobaleDaten() {
    // A file never made (the start makes it) receives what is in memory, not the default content; one that
    // has disappeared while the program runs is reported (IstDatenbankVorhanden), never made anew. One that
    // another workstation made meanwhile receives memory's changes like any file.
    if (IstDatenbankVorhanden(Dateien::Global) || !erstelleAusSpeicher()) schreibeTabellen();
    // The tables are committed: a failure of the settings after them says so, never that nothing was saved.
    try {
        schreibeEinstellungen(false);
    } catch (const Abgleichkonflikt& k) {
        throw Abgleichkonflikt(k.was(), k.angaben(),
                               Gespeichertes(GlobaleTabellenGespeichert(), k.schonGespeichert()));
    } catch (const std::exception& e) {
        throw Teilgespeichert(
            QString::fromUtf8(e.what()) +
            QStringLiteral("\n\nDie Listenschrift, die Lagerbuchung und die Web-Schaltflächen "
                           "wurden nicht gespeichert. ") +
            GlobaleTabellenGespeichert());
    }
}

QString GlobaleTabellenGespeichert() {
    return QStringLiteral(
        "Bereits gespeichert sind die Nummernkreise, Zahlungsbedingungen, Nebenleistungen, Textbausteine, "
        "E-Mail-Vorlagen, Importvorlagen und Bearbeiter.");
}

void LadeFTPEinstellungen() {
    FtpZugangSatz& f = zustand().FtpZugang;
    liesInto(QStringLiteral("FTP_Server"), f.FTP_Server);
    liesInto(QStringLiteral("FTP_HostOrdner"), f.FTP_HostOrdner);
    liesInto(QStringLiteral("FTP_login"), f.FTP_login);
    liesInto(QStringLiteral("FTP_password"), f.FTP_password);
}

void ErstelleStandarddaten() {
    Programmzustand& z = zustand();

    struct Kreis {
        const char* bezeichnung;
        const char* prefix;
    };
    static const Kreis kreise[] = {
        {"Angebot", "AN"},
        {"Rechnung", "RE"},
        {"Lieferschein", "LI"},
        {"Gutschrift", "GU"},
        {"Zavevozsbestätigung", "AB"},
        {"Bestellung", "BE"},
        {"Reparatur", "REP"},
    };
    // One year for every range, however the clock moves meanwhile.
    const QString jahr = QString::number(DatumZeit::heute().datum().year());
    for (int k = 0; k < 7; ++k) {
        NummernkreisSatz& n = z.GeladeneNummernkreise[k + 1];
        n.type = qint16(k);
        n.bezeichnung = QString::fromUtf8(kreise[k].bezeichnung);
        n.prefix = QString::fromUtf8(kreise[k].prefix);
        n.suffix.clear();
        n.nummer = (jahr + QStringLiteral("00001")).toInt();
    }

    struct Leistung {
        const char* bezeichnung;
        const char* kuerzel;
        double preis;
        double steuer;
    };
    static const Leistung leistungen[] = {
        {"Post Paket Inland bis 2 kg", "PPI2", 4.21, 20},
        {"Post Paket Inland bis 4 kg", "PPI4", 5.21, 20},
        {"Post Paket Inland bis 8 kg", "PPI8", 6.31, 20},
        {"Post Paket Inland bis 12 kg", "PPI12", 7.91, 20},
        {"Post Paket Inland bis 20 kg", "PPI20", 10.01, 20},
        {"Post Paket Inland bis 31,5 kg", "PPI315", 13.21, 20},
        {" ", " ", 0, 0},
        {"DPD Versand Inland bis 3 kg", "DPDi3", 9.26, 20},
        {"DPD Versand Inland bis 5 kg", "DPDi5", 10.47, 20},
        {"DPD Versand Inland bis 10 kg", "DPDi10", 12.64, 20},
        {"DPD Versand Inland bis 15 kg", "DPDi15", 14.36, 20},
        {"DPD Versand Inland bis 20 kg", "DPDi20", 16.13, 20},
        {"DPD Versand Inland bis 25 kg", "DPDi25", 18.52, 20},
        {"DPD Versand Inland bis 31,5 kg", "DPDi315", 20.13, 20},
        {" ", " ", 0, 0},
        {"DPD Versand Europa bis 3 kg", "DPDe3", 10.50, 20},
        {"DPD Versand Europa bis 5 kg", "DPDe5", 12.14, 20},
        {"DPD Versand Europa bis 10 kg", "DPDe10", 13.80, 20},
        {"DPD Versand Europa bis 15 kg", "DPDe15", 14.53, 20},
        {"DPD Versand Europa bis 31,5 kg", "DPDe315", 18.58, 20},
        {"DPD Nachnahmegebühr Europa", "DPDNNe", 10.45, 20},
        {"Speditionskosten (sonstige)", "SPEDKO", 0, 20},
        {" ", " ", 0, 0},
        {"Einschreibgebühr", "PPEIN", 2.10, 20},
        {"Porto Brief", "PPB", 0, 20},
    };
    int i = 1;
    for (const Leistung& l : leistungen)
        z.GeladeneNebenleistungen[i++] = {QString::fromUtf8(l.bezeichnung), QString::fromUtf8(l.kuerzel),
                                          l.preis, l.steuer, 0};

    struct Bedingung {
        const char* bezeichnung;
        const char* text;
        double skonto;
        qint16 skontotage;
        qint16 nettotage;
    };
    static const Bedingung bedingungen[] = {
        {"Rechnung sofort", "Sofort nach Rechnungserhalt ohne Abzug", 0, 0, 0},
        {"7 Tage Rechnung", "Zahlbar innerhalb von 7 Tagen ohne Abzug", 0, 0, 7},
        {"30 Tage netto - 7 Tage 2%", "Zahlungsziel 30 Tage netto oder 7 Tage 2% Skonto ab Rechnungsdatum", 2,
         7, 30},
        {"Nachnahme", "Bezahlung per Nachnahme", 0, 0, 0},
        {"Übergabe", "Zahlung spätestens am Tag der Übergabe/Lieferung ohne Abzug.", 0, 0, 0},
        {"Übergabe 2% Skonto", "Zahlung bei Übergabe in Bar mit 2% Skonto", 2, 0, 0},
    };
    i = 1;
    for (const Bedingung& b : bedingungen)
        z.GeladeneZahlungsbedingungen[i++] = {QString::fromUtf8(b.bezeichnung), QString::fromUtf8(b.text),
                                              b.skonto, b.skontotage, b.nettotage};

    z.GeladeneTextbausteine[1] = {
        QStringLiteral("Eigentumsvorbehalt"),
        QStringLiteral("Ware bleibt bis zur vollständigen Bezahlung Eigentum der Liefernden Firma.")};
    z.GeladeneTextbausteine[2] = {
        QStringLiteral("Einwände"),
        QStringLiteral("Einwände gegen die Rechnung sind innerhalb von 7 Tagen nach Erhalt schriftlich zu "
                       "erheben, andernfalls gilt die Forderung als anerkannt.")};
    z.GeladeneTextbausteine[3] = {QStringLiteral("Erfüllungsort"),
                                  QStringLiteral("Erfüllungsort und Gerichtstand ist Musterstadt.")};

    const auto vorlage = [](const QString& vierteZeile) {
        return QStringList{QStringLiteral("Sehr geehrte Damen und Herren!"),
                           QString(),
                           QStringLiteral("Vielen Dank für Ihre Bestellung mit der Zavevozsnummer "
                                          "<[Zavevozsnummer]>."),
                           vierteZeile,
                           QString(),
                           QStringLiteral("Mit freundlichen Grüßen"),
                           QStringLiteral("Ihr Shop-Team")}
            .join(QStringLiteral("\r\n"));
    };
    z.GeladeneEmailvorlagen[1] = {
        QStringLiteral("Shop Vorkasse"),
        vorlage(
            QStringLiteral("In der Anlage finden Sie die Rechnung mit unserer Bankverbindung. Sofort nach "
                           "Zahlungseingang versenden wir die Waren per <[Versandart]> an Sie.")),
        1};
    z.GeladeneEmailvorlagen[2] = {
        QStringLiteral("Shop Nachnahme"),
        vorlage(
            QStringLiteral("In der Anlage finden Sie die Rechnung zur Kontrolle. Wie gewünscht erhalten Sie "
                           "die Lieferung per Nachnahme.")),
        0};

    z.ListenSchriftart = QStringLiteral("MS Sans Serif");
    z.ListenSchriftgroesse = 8;
    z.NummernkreisArtikel = 10000;
    z.NummernkreisKunden = 10000;
    z.StandardKopftext.clear();
    z.StandardFusstext.clear();
    z.BearbeiterNamen[0] = QStringLiteral("Tessmoor");
    z.BearbeiterNamen[1] = QStringLiteral("Flandrik");

    for (int slot = 1; slot <= Importslots; ++slot) z.GeladeneImportvorlagen[slot].posit = qint16(slot);

    // The settings first: when they cannot be written, no file is made that would never be seeded.
    uebernimmGespeicherteEinstellungen();
    schreibeEinstellungen(true);
}
