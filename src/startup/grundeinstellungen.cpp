#include "startup/grundeinstellungen.h"

#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>
#include <vector>

#include "core/aufzaehlungen.h"
#include "core/einstellungsspeicher.h"
#include "core/passwort.h"
#include "core/programmzustand.h"
#include "core/zahlen.h"
#include "datastore/aktion.h"
#include "datastore/datenbankdateien.h"
#include "datastore/schema.h"
#include "platform/datenbank.h"
#include "startup/programmeinstellung.h"

namespace {

template <class T>
std::optional<T> ganzeZahl(QStringView text) {
    const std::optional<double> z = DeutscheZahl(text);
    if (!z || !std::isfinite(*z)) return std::nullopt;
    const double d = std::nearbyint(*z);  // halves to the even number
    if (d < double(std::numeric_limits<T>::min()) || d > double(std::numeric_limits<T>::max()))
        return std::nullopt;
    return T(d);
}

Listenzelle zelle(const QString& text) {
    Listenzelle c;
    c.text = text;
    return c;
}

// A text of several lines on one row of a list.
QString einzeilig(QString text) {
    text.replace(QStringLiteral("\r\n"), QStringLiteral(" "));
    text.replace(u'\n', u' ');
    text.replace(u'\r', u' ');
    return text;
}

// Walks the elements of a table: one row per named element, then (where the list takes new entries) the new
// row at the first free element, blank; the element after the last one stored is free while the list has room
// (a table of the number ranges' 100 named elements gets none).
template <class Liste, class Zeile>
Listenzeilen zeilen(const Liste& liste, std::vector<Listenspalte> spalten, Zeile zeile,
                    bool neueZeile = true) {
    Listenzeilen z;
    auto inhalt = std::make_shared<Tabelleninhalt>(std::move(spalten));
    int frei = 0;
    const int bis = std::min(Liste::obergrenze, std::max(liste.belegt(), 1));
    for (int i = 1; i <= bis; ++i) {
        const auto& satz = std::as_const(liste)[i];
        if (satz.bezeichnung.isEmpty()) {
            if (frei == 0) frei = i;
            continue;
        }
        std::vector<Listenzelle> r{zelle(QString::number(i))};
        for (const QString& t : zeile(satz)) r.push_back(zelle(t));
        inhalt->fuegeHinzu(std::move(r));
        z.ids.push_back(i);
    }
    if (frei != 0 && neueZeile) {
        std::vector<Listenzelle> r(inhalt->spalten().size());
        r[0] = zelle(QString::number(frei));
        inhalt->fuegeHinzu(std::move(r));
        z.ids.push_back(frei);
    }
    z.inhalt = std::move(inhalt);
    return z;
}

// The copies in memory of a deleted file: nothing loaded from it may be written back.
void vergiss(const QString& datei) {
    Programmzustand& z = zustand();
    if (datei == Dateien::Zavevoz) {
        z.GeladeneAuftraege.leeren();
        z.AnzahlAuftraege = 0;
        z.Positionen.leeren();
        z.AnzahlPositionen = 0;
    } else if (datei == Dateien::Bestellung) {
        z.GeladeneBestellungen.leeren();
        z.AnzahlBestellungen = 0;
    } else if (datei == Dateien::Kunden) {
        z.GeladeneKunden.leeren();
        z.AnzahlKunden = 0;
    } else if (datei == Dateien::Artikel) {
        z.GeladeneArtikel.leeren();
        z.AnzahlArtikel = 0;
    }
}

}  // namespace

QString BereinigeNummernteil(const QString& text) {
    QString t = text;
    t.remove(QRegularExpression(QStringLiteral("[/\\\\,;&*%]")));
    return t;
}

std::optional<qint32> GanzeZahl32(QStringView text) {
    return ganzeZahl<qint32>(text);
}

std::optional<qint16> GanzeZahl16(QStringView text) {
    return ganzeZahl<qint16>(text);
}

std::optional<double> Steuersatz(QStringView text) {
    const std::optional<double> z = DeutscheZahl(text);
    if (!z || !std::isfinite(*z) || *z < 0 || *z > 100) return std::nullopt;
    return z;
}

QString MaxlistText(const QString& eingabe) {
    const std::optional<double> z = DeutscheZahl(eingabe);
    if (!z || !std::isfinite(*z) || *z < 1 || *z > std::numeric_limits<qint32>::max() || std::trunc(*z) != *z)
        return {};
    return QString::number(qint64(*z));
}

Listenzeilen Nummernkreiszeilen() {
    return zeilen(
        zustand().GeladeneNummernkreise,
        {{QStringLiteral("id"), 1},
         {QStringLiteral("Bezeichnung"), 5800, Qt::AlignLeft, true},
         {QStringLiteral("Prefix"), 1500},
         {QStringLiteral("Aktuelle Nummer"), 2000, Qt::AlignRight},
         {QStringLiteral("Suffix"), 1500},
         {QStringLiteral("Type"), 1}},
        [](const NummernkreisSatz& s) {
            return QStringList{s.bezeichnung, s.prefix, QString::number(s.nummer), s.suffix,
                               QString::number(s.type)};
        },
        // Number ranges are neither added nor removed here (their names are the kinds').
        false);
}

Listenzeilen Nebenleistungszeilen() {
    return zeilen(zustand().GeladeneNebenleistungen,
                  {{QStringLiteral("id"), 1},
                   {QStringLiteral("Bezeichnung"), 6300, Qt::AlignLeft, true},
                   {QStringLiteral("Kürzel"), 1500},
                   {QStringLiteral("Preis"), 1500, Qt::AlignRight},
                   {QStringLiteral("Steuer"), 1300, Qt::AlignRight}},
                  [](const NebenleistungSatz& s) {
                      return QStringList{s.bezeichnung, s.kuerzel, s.preis.alsText(u"#0.00"),
                                         s.steuer.alsText(u"#0.00") + QStringLiteral(" %")};
                  });
}

Listenzeilen Zahlungsbedingungszeilen() {
    return zeilen(zustand().GeladeneZahlungsbedingungen,
                  {{QStringLiteral("id"), 1},
                   {QStringLiteral("Kurzbezeichnung"), 2300},
                   {QStringLiteral("Auf dem Deduziz angedruckter Text"), 5000, Qt::AlignLeft, true},
                   {QStringLiteral("Skonto (%)"), 1100, Qt::AlignRight},
                   {QStringLiteral("Skontotage"), 1100, Qt::AlignRight},
                   {QStringLiteral("Nettotage"), 1100, Qt::AlignRight}},
                  [](const ZahlungsbedingungSatz& s) {
                      return QStringList{s.bezeichnung, einzeilig(s.text), s.skonto.alsText(u"#0.00"),
                                         QString::number(s.skontotage), QString::number(s.nettotage)};
                  });
}

Listenzeilen Textbausteinzeilen() {
    return zeilen(zustand().GeladeneTextbausteine,
                  {{QStringLiteral("id"), 1},
                   {QStringLiteral("Kurzbezeichnung"), 2600},
                   {QStringLiteral("Text"), 8000, Qt::AlignLeft, true}},
                  [](const TextbausteinSatz& s) {
                      return QStringList{s.bezeichnung, einzeilig(s.text)};
                  });
}

bool IstAdminpasswortGesetzt() {
    return !startup::liesEinstellung(QStringLiteral("pwd")).isEmpty();
}

bool PasstAdminpasswort(const QString& eingabe) {
    return PasswortPasst(eingabe, startup::liesEinstellung(QStringLiteral("pwd")));
}

void SetzeAdminpasswort(const QString& passwort) {
    SchreibeEinstellung(AnwendungZavevoz, AbschnittDeduziz, QStringLiteral("pwd"),
                        passwort.isEmpty() ? QString() : PasswortHash(passwort));
}

QStringList LoescheDatenbestand(Datenreset art) {
    QStringList dateien = {Dateien::Zavevoz, Dateien::Bestellung};
    if (art == Datenreset::Komplett) dateien << Dateien::Kunden << Dateien::Artikel;
    QStringList geblieben, leeren, beschaedigt, belegt;
    for (const QString& name : std::as_const(dateien)) {
        const QString pfad = Datenbankpfad(name);
        if (!QFileInfo::exists(pfad)) continue;
        try {
            // A file that opens but lacks a table of its kind is no database of this program either.
            datenbank::Verbindung v = OeffneDatenbank(name);
            bool ganz = true;
            for (const Tabelle& t : Katalogdatei(name).tabellen)
                ganz = ganz && v.einzelwert(
                                    u"SELECT 1 FROM sqlite_master WHERE type = 'table' AND name = ? "
                                    u"COLLATE NOCASE",
                                    {t.name})
                                   .has_value();
            (ganz ? leeren : beschaedigt) << name;
        } catch (const datenbank::Fehler& f) {
            if (f.art() == datenbank::Fehlerart::KeineDatenbank && QFileInfo(pfad).isFile())
                beschaedigt << name;
            else if (f.art() == datenbank::Fehlerart::KeineDatenbank)
                geblieben << name;  // a folder in its place
            else if (f.art() == datenbank::Fehlerart::Gesperrt)
                belegt << name;
            else
                throw;
        }
    }
    // In place, one transaction over every file: a workstation that works on a file meanwhile finds it
    // emptied and whole, and its connection stays on the file under that name. One file held elsewhere
    // keeps them all.
    if (!belegt.isEmpty()) {
        geblieben << belegt << leeren;
        leeren.clear();
    } else if (!leeren.isEmpty()) {
        try {
            std::vector<Aktion::Datei> teile(leeren.cbegin(), leeren.cend());
            Aktion aktion(QStringLiteral("LoescheDatenbestand"), teile);
            datenbank::Verbindung& v = aktion.verbindung();
            // What is deleted is not left readable in the files' free pages.
            v.fuehreAus(u"PRAGMA secure_delete = ON");
            for (const QString& name : std::as_const(leeren))
                for (const Tabelle& t : Katalogdatei(name).tabellen)
                    if (!(name == Dateien::Artikel && t.name == u"warengruppen"))
                        v.fuehreAus(QStringLiteral("DELETE FROM %1.\"%2\"").arg(aktion.schema(name), t.name));
            aktion.bestaetige();
        } catch (const datenbank::Fehler& f) {
            if (f.art() != datenbank::Fehlerart::Gesperrt) throw;
            geblieben << leeren;
            leeren.clear();
        }
    }
    // A damaged file is no database any workstation works on: it is deleted, and made anew on first use.
    for (const QString& name : std::as_const(beschaedigt)) {
        const QString pfad = Datenbankpfad(name);
        if (!QFile::remove(pfad) || QFileInfo::exists(pfad)) {
            geblieben << name;
            continue;
        }
        // A journal left beside the deleted file would be played into the next file of that name.
        const QString journal = pfad + QStringLiteral("-journal");
        if (QFileInfo::exists(journal)) QFile::remove(journal);
        VergissDatenbank(name);
        leeren << name;
    }
    for (const QString& name : std::as_const(leeren)) vergiss(name);
    QStringList reihenfolge;
    for (const QString& name : std::as_const(dateien))
        if (geblieben.contains(name)) reihenfolge << name;
    return reihenfolge;
}

void MerkeGrundeinstellungen(Abbruchstand& stand, bool mitKonto) {
    Programmzustand& z = zustand();
    stand.merke(z.GeladeneNummernkreise);
    stand.merke(z.GeladeneNummernkreisHerkunft);
    stand.merke(z.GeladeneNebenleistungen);
    stand.merke(z.GeladeneZahlungsbedingungen);
    stand.merke(z.GeladeneTextbausteine);
    stand.merke(z.NummernkreisArtikel);
    stand.merke(z.NummernkreisKunden);
    stand.merke(z.StandardKopftext);
    stand.merke(z.StandardFusstext);
    stand.merke(z.BearbeiterNamen);
    stand.merke(z.WannLagerBuchung);
    stand.merke(z.LagerBuchungBeiGutschrift);
    stand.merke(z.BestandsWarnung);
    stand.merke(z.IndividuelleLinks);
    stand.merke(z.IndividuelleIcons);
    if (mitKonto) stand.merke(z.Emailkonto);
}
