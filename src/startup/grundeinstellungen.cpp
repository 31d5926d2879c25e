#include "startup/grundeinstellungen.h"

#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include <cmath>
#include <limits>
#include <utility>

#include "core/aufzaehlungen.h"
#include "core/einstellungsspeicher.h"
#include "core/passwort.h"
#include "core/programmzustand.h"
#include "core/zahlen.h"
#include "datastore/datenbankdateien.h"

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
    return Listenzelle{text, {}, false, 0};
}

// A text of several lines on one row of a list.
QString einzeilig(QString text) {
    text.replace(QStringLiteral("\r\n"), QStringLiteral(" "));
    text.replace(u'\n', u' ');
    text.replace(u'\r', u' ');
    return text;
}

// Walks elements 1 to 100 of a table: one row per named element, then the new row at the first free
// element (none when every element has a name).
template <class Liste, class Zeile, class LeereZeile>
Listenzeilen zeilen(const Liste& liste, std::vector<Listenspalte> spalten, Zeile zeile, LeereZeile leer) {
    Listenzeilen z;
    auto inhalt = std::make_shared<Tabelleninhalt>(std::move(spalten));
    int frei = 0;
    for (int i = 1; i <= Liste::obergrenze; ++i) {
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
    if (frei != 0) {
        std::vector<Listenzelle> r{zelle(QString::number(frei))};
        for (const QString& t : leer()) r.push_back(zelle(t));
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

QString lies(const QString& schluessel) {
    return LeseEinstellung(AnwendungZavevoz, AbschnittDeduziz, schluessel, QString());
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
        [] {
            return QStringList{QString(), QString(), QStringLiteral("0"), QString(), QStringLiteral("0")};
        });
}

Listenzeilen Nebenleistungszeilen() {
    return zeilen(
        zustand().GeladeneNebenleistungen,
        {{QStringLiteral("id"), 1},
         {QStringLiteral("Bezeichnung"), 6300, Qt::AlignLeft, true},
         {QStringLiteral("Kürzel"), 1500},
         {QStringLiteral("Preis"), 1500, Qt::AlignRight},
         {QStringLiteral("Steuer"), 1300, Qt::AlignRight}},
        [](const NebenleistungSatz& s) {
            return QStringList{s.bezeichnung, s.kuerzel, FormatZahl(s.preis, u"#0.00"),
                               FormatZahl(s.steuer, u"#0.00") + QStringLiteral(" %")};
        },
        [] {
            return QStringList{QString(), QString(), QStringLiteral("0"), QString()};
        });
}

Listenzeilen Zahlungsbedingungszeilen() {
    return zeilen(
        zustand().GeladeneZahlungsbedingungen,
        {{QStringLiteral("id"), 1},
         {QStringLiteral("Kurzbezeichnung"), 2300},
         {QStringLiteral("Auf dem Deduziz angedruckter Text"), 5000, Qt::AlignLeft, true},
         {QStringLiteral("Skonto (%)"), 1100, Qt::AlignRight},
         {QStringLiteral("Skontotage"), 1100, Qt::AlignRight},
         {QStringLiteral("Nettotage"), 1100, Qt::AlignRight}},
        [](const ZahlungsbedingungSatz& s) {
            return QStringList{s.bezeichnung, einzeilig(s.text), FormatZahl(s.skonto, u"#0.00"),
                               QString::number(s.skontotage), QString::number(s.nettotage)};
        },
        [] {
            return QStringList{QString(), QString(), QStringLiteral("0"), QStringLiteral("0"),
                               QStringLiteral("0")};
        });
}

Listenzeilen Textbausteinzeilen() {
    return zeilen(
        zustand().GeladeneTextbausteine,
        {{QStringLiteral("id"), 1},
         {QStringLiteral("Kurzbezeichnung"), 2600},
         {QStringLiteral("Text"), 8000, Qt::AlignLeft, true}},
        [](const TextbausteinSatz& s) {
            return QStringList{s.bezeichnung, einzeilig(s.text)};
        },
        [] {
            return QStringList{QString(), QString()};
        });
}

void SetzePlatzhalterbeleg() {
    Programmzustand& z = zustand();
    z.GeladeneAuftraege.leeren();
    z.GewaehlteZavevozsnummer = QStringLiteral("<ZavevozsNr.>");
    ZavevozSatz& b = z.GeladeneAuftraege[Programmzustand::Arbeitsbeleg];
    const DatumZeit jetzt = DatumZeit::jetzt();
    b.auftragsnummer = QStringLiteral("<ZavevozsNr.>");
    b.art = Rechnung;
    b.bearbeiter = QStringLiteral("<Bearbeiter>");
    for (DatumZeit* d : {&b.auftragsdatum, &b.zahldatum, &b.faelligkeitsdatum, &b.mahndatum1, &b.mahndatum2,
                         &b.mahndatum3, &b.lieferdatum, &b.erstellt, &b.geaendert})
        *d = jetzt;
    b.gedruckt = 1;
    b.geemailt = 1;
    b.mahnstatus = 3;
    b.druckvorlage = QStringLiteral("<Druckvorlage>");
    b.bruttobetrag = 222.22;
    b.nettobetrag = 185.183;
    b.erloes = 170.12;
    b.abschlag = 0;
    b.rabatt = 0;
    b.kundenrabatt = 0;
    b.bestellreferenz = QStringLiteral("<Bestellreferenz>");
    b.header = QStringLiteral("<Header>");
    b.footer = QStringLiteral("<Footer>");
    b.freifeld1 = QStringLiteral("<Freifeld 1>");
    b.freifeld2 = QStringLiteral("<Freifeld 2>");
    b.freifeld3 = QStringLiteral("<Telefon>");
    b.zahlungsbedingungen = QStringLiteral("<Zahlungsbedingungen>");
    b.lieferart = QStringLiteral("0");
    b.zahlart = QStringLiteral("<Zahlart>");
    b.kundennummer = QStringLiteral("<Kund.Nr.>");
    b.preisgruppe = 1;
    b.uid = QStringLiteral("<UID-Nummer>");
    b.steuerbar = 1;
    b.aktiv = 0;
    b.beleghistory.clear();
    b.email = QStringLiteral("<Email>");
    b.vorname = QStringLiteral("<Vorname>");
    b.nachname = QStringLiteral("<Nachname>");
    b.firma = QStringLiteral("<Firma>");
    b.ansprechpartner = QStringLiteral("<Ansprechpartner>");
    b.zusatz = QStringLiteral("<Zusatz>");
    b.postleitzahl = QStringLiteral("<PLZ>");
    b.ort = QStringLiteral("<Ort>");
    b.strasse = QStringLiteral("<Strasse>");
    b.land = QStringLiteral("<Land>");
    b.liefervorname = QStringLiteral("<L.Vorname>");
    b.liefernachname = QStringLiteral("<L.Nachname>");
    b.Lieferfirma = QStringLiteral("<L.Firma>");
    b.Lieferansprechpartner = QStringLiteral("<L.Ansprechpartner>");
    b.lieferzusatz = QStringLiteral("<L.Zusatz>");
    b.Lieferpostleitzahl = QStringLiteral("<L.PLZ>");
    b.lieferort = QStringLiteral("<L.Ort>");
    b.lieferstrasse = QStringLiteral("<L.Strasse>");
    b.lieferland = QStringLiteral("<L.Land>");
}

bool IstAdminpasswortGesetzt() {
    return !lies(QStringLiteral("pwd")).isEmpty();
}

bool PasstAdminpasswort(const QString& eingabe) {
    return PasswortPasst(eingabe, lies(QStringLiteral("pwd")));
}

void SetzeAdminpasswort(const QString& passwort) {
    SchreibeEinstellung(AnwendungZavevoz, AbschnittDeduziz, QStringLiteral("pwd"),
                        passwort.isEmpty() ? QString() : PasswortHash(passwort));
}

QStringList LoescheDatenbestand(Datenreset art) {
    QStringList dateien = {Dateien::Zavevoz, Dateien::Bestellung};
    if (art == Datenreset::Komplett) dateien << Dateien::Kunden << Dateien::Artikel;
    QStringList geblieben;
    for (const QString& name : std::as_const(dateien)) {
        const QString pfad = Datenbankpfad(name);
        if (QFileInfo::exists(pfad) && (!QFile::remove(pfad) || QFileInfo::exists(pfad))) {
            geblieben << name;
            continue;
        }
        // A journal left beside the deleted file would be played into the next file of that name.
        const QString journal = pfad + QStringLiteral("-journal");
        if (QFileInfo::exists(journal)) QFile::remove(journal);
        vergiss(name);
    }
    return geblieben;
}
