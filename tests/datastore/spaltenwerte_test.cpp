// Every column of every table of the data files read the one way, whoever wrote the row: rows written with
// the stock sqlcipher shell hold NULL, -1, 1, a text, a value with fractions of a cent and a word in every
// column, and the program's reader of the table (the record reader, or the database layer's reading where a
// table has no record) reads each as its kind says: NULL as a row written before the column was kept (-1 "not
// known" for a document's display mode and cash discount), a yes/no column yes when it is not 0, a number
// stored as text as a typed number, a word in a number column 0 and marked as no number. SQL (zahl(), ja())
// reads the same. The table of kinds is checked against the schema: a column it does not name fails the
// sweep.

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QTimeZone>

#include <limits>
#include <map>
#include <optional>
#include <type_traits>
#include <variant>

#include "core/datensaetze.h"
#include "datastore/datenbankdateien.h"
#include "datastore/emaillog.h"
#include "datastore/satzzugriff.h"
#include "datastore/schema.h"
#include "register/belegprotokoll.h"
#include "support/fixture.h"
#include "support/sqlcipherschale.h"

namespace {

enum class Art {
    Text,       // Text and Memo columns
    Zahl,       // a number (Double, or a Long column held as a double)
    Ganzzahl,   // a whole number (Integer, Long)
    Unbekannt,  // a number whose NULL is -1 "not known"
    Schalter,   // yes/no
    Datum,      // a date (Date/Time, or a Text column a record holds as a date)
};

// Every column that is no plain text, by file and table; every other column must be Text or Memo. A column
// added to the schema without a line here fails the sweep.
struct Benannt {
    const char* datei;
    const char* tabelle;
    Art art;
    const char* spalten;
};
const Benannt Spaltenarten[] = {
    {"Zavevoz_Artikel.mdb", "warengruppen", Art::Zahl, "mwst"},
    {"Zavevoz_Artikel.mdb", "artikel", Art::Zahl,
     "vk vk1 vk2 vk3 hek hek1 hek2 hek3 ghek ghek1 ghek2 ghek3 sek sek1 sek2 sek3 ek steuersatz gewicht "
     "bestand mindestbestand webbestand infowert1 infowert2 lieferantbestellmenge"},
    {"Zavevoz_Artikel.mdb", "artikel", Art::Ganzzahl, "webwert lieferzeit garantiemonate"},
    {"Zavevoz_Artikel.mdb", "artikel", Art::Schalter, "lagerartikel aktiv web gesperrt keinrabatt"},
    {"Zavevoz_Artikel.mdb", "artikel", Art::Datum, "letzteaenderung"},
    {"onlineshop.mdb", "warengruppen", Art::Zahl, "mwst"},
    {"onlineshop.mdb", "artikel", Art::Zahl,
     "vk vk1 vk2 vk3 hek hek1 hek2 hek3 ghek ghek1 ghek2 ghek3 sek sek1 sek2 sek3 ek steuersatz gewicht "
     "bestand mindestbestand webbestand infowert1 infowert2 lieferantbestellmenge"},
    {"onlineshop.mdb", "artikel", Art::Ganzzahl, "webwert lieferzeit garantiemonate"},
    {"onlineshop.mdb", "artikel", Art::Schalter, "lagerartikel aktiv web gesperrt keinrabatt"},
    {"onlineshop.mdb", "artikel", Art::Datum, "letzteaenderung"},
    {"Zavevoz_Kunden.mdb", "kunden", Art::Zahl, "gesamtumsatz rabatt skonto kreditrahmen"},
    {"Zavevoz_Kunden.mdb", "kunden", Art::Ganzzahl, "preisgruppe skontotage zahlungsziel"},
    {"Zavevoz_Kunden.mdb", "kunden", Art::Schalter,
     "istlieferant Einzugsermaechtigung lieferstopp gesperrt steuerbareumsaetze derzeitinarbeit"},
    {"Zavevoz_Zavevoz.mdb", "zavevoz", Art::Zahl,
     "bruttobetrag nettobetrag erloes abschlag rabatt kundenrabatt"},
    {"Zavevoz_Zavevoz.mdb", "zavevoz", Art::Ganzzahl,
     "art mahnstatus aktiv preisgruppe skontotage nettotage"},
    {"Zavevoz_Zavevoz.mdb", "zavevoz", Art::Unbekannt, "bruttoanzeige skonto"},
    {"Zavevoz_Zavevoz.mdb", "zavevoz", Art::Schalter, "gedruckt geemailt steuerbar"},
    {"Zavevoz_Zavevoz.mdb", "zavevoz", Art::Datum,
     "auftragsdatum zahldatum faelligkeitsdatum mahndatum1 mahndatum2 mahndatum3 lieferdatum erstellt "
     "geaendert"},
    {"Zavevoz_Zavevoz.mdb", "artikel", Art::Zahl, "menge preis normalpreis einkaufspreis steuer"},
    {"Zavevoz_Zavevoz.mdb", "artikel", Art::Ganzzahl, "dbPosition art auftragsart"},
    {"Zavevoz_Zavevoz.mdb", "artikel", Art::Schalter, "aktiv"},
    {"Zavevoz_Zavevoz.mdb", "artikel", Art::Datum, "lieferdatum auftragsdatum"},
    {"Zavevoz_Bestellung.mdb", "bestellung", Art::Zahl, "menge ek"},
    {"Zavevoz_Bestellung.mdb", "bestellung", Art::Datum, "bestelldatum lieferscheindatum"},
    {"Zavevoz_Global.mdb", "nebenleistungen", Art::Zahl, "preis steuer"},
    {"Zavevoz_Global.mdb", "nebenleistungen", Art::Schalter, "flag"},
    {"Zavevoz_Global.mdb", "nummernkreise", Art::Ganzzahl, "nummer type"},
    {"Zavevoz_Global.mdb", "zahlungsbedingungen", Art::Zahl, "skonto"},
    {"Zavevoz_Global.mdb", "zahlungsbedingungen", Art::Ganzzahl, "skontotage nettotage"},
    {"Zavevoz_Global.mdb", "globaldaten", Art::Ganzzahl, "NummernkreisArtikel NummernkreisKunden"},
    {"Zavevoz_Global.mdb", "emailvorlagen", Art::Schalter, "alsStandard"},
    {"Zavevoz_Global.mdb", "importvorlagen", Art::Ganzzahl,
     "posit loeschen importanzahl zuweisungen1 zuweisungen2 zuweisungen3 zuweisungen4 zuweisungen5 "
     "zuweisungen6 zuweisungen7 zuweisungen8 zuweisungen9 zuweisungen10 zuweisungen11 zuweisungen12 "
     "zuweisungen13 zuweisungen14 zuweisungen15 zuweisungen16 zuweisungen17 zuweisungen18 zuweisungen19 "
     "zuweisungen20"},
    {"Zavevoz_Global.mdb", "importvorlagen", Art::Datum, "letzterimport"},
    {"Zavevoz_Fiscal.mdb", "Kommunikation", Art::Zahl, "betrag"},
    {"Zavevoz_Fiscal.mdb", "Kommunikation", Art::Datum, "datum"},
    {"Zavevoz_Kassenbuch.mdb", "Kassenbuch", Art::Zahl, "Zugang Abgang Saldo"},
    {"Zavevoz_Lagerbewegungen.mdb", "Buchungen", Art::Zahl, "Menge"},
    {"Zavevoz_Lagerbewegungen.mdb", "Buchungen", Art::Datum, "Datum"},
    {"Zavevoz_EmailLog.mdb", "Email", Art::Ganzzahl, "ReserveInt"},
    {"Zavevoz_EmailLog.mdb", "Email", Art::Datum, "datum"},
};

// The values written: NULL, -1, 1, a text, fractions of a cent, a word, a number with a decimal point (in a
// date column a date with a blank and a fraction of a second), a date with a zone.
enum Wert { Null, MinusEins, Eins, Text, Bruchteil, Wort, Punkt, Zone };
constexpr int Werte = 8;

// The zoned date in local time, as every reader reads it.
QString zoneLokal() {
    return QDateTime(QDate(2025, 3, 4), QTime(9, 30), QTimeZone::utc())
        .toLocalTime()
        .toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss"));
}

QString literal(Art art, int wert) {
    switch (wert) {
        case Null:
            return QStringLiteral("NULL");
        case MinusEins:
            return QStringLiteral("-1");
        case Eins:
            return QStringLiteral("1");
        case Text:
            switch (art) {
                case Art::Text:
                    return QStringLiteral("'Wort'");
                case Art::Schalter:
                    return QStringLiteral("'nein'");
                case Art::Datum:
                    return QStringLiteral("'03.03.2025'");
                default:
                    return QStringLiteral("'12,50'");
            }
        case Bruchteil:
            return QStringLiteral("23.091");
        case Punkt:
            return art == Art::Datum ? QStringLiteral("'2025-03-03 14:05:00.123'")
                                     : QStringLiteral("'12.50'");
        case Zone:
            return QStringLiteral("'2025-03-04T09:30:00.5Z'");
        default:
            return art == Art::Schalter ? QStringLiteral("'0,0'") : QStringLiteral("'fünf'");
    }
}

// What a reader gave for a value, as comparable text: numbers with their digits, "ja"/"nein", ISO dates, a
// word marked "keine Zahl".
QString erwartet(Art art, bool ganzeZahl, int wert) {
    const auto zahl = [&](double d) { return QString::number(ganzeZahl ? std::nearbyint(d) : d, 'g', 15); };
    switch (art) {
        case Art::Text: {
            const char* t[] = {"", "-1", "1", "Wort", "23.091", "fünf", "12.50", "2025-03-04T09:30:00.5Z"};
            return QString::fromUtf8(t[wert]);
        }
        case Art::Zahl:
        case Art::Ganzzahl:
        case Art::Unbekannt: {
            if (wert == Null) return art == Art::Unbekannt ? QStringLiteral("-1") : QStringLiteral("0");
            if (wert == Wort || wert == Zone) return QStringLiteral("0 keine Zahl");
            const double w[] = {0, -1, 1, 12.5, 23.091, 0, 12.5};
            return zahl(w[wert]);
        }
        case Art::Schalter:
            return wert == MinusEins || wert == Eins || wert == Bruchteil || wert == Punkt || wert == Zone
                       ? QStringLiteral("ja")
                       : QStringLiteral("nein");
        case Art::Datum:
            if (wert == Punkt) return QStringLiteral("2025-03-03T14:05:00");
            if (wert == Zone) return zoneLokal();
            return wert == Text ? QStringLiteral("2025-03-03T00:00:00") : QStringLiteral("-");
    }
    return {};
}

QString datumstext(const DatumZeit& d) {
    return d.istNull() ? QStringLiteral("-") : d.iso();
}

// A column read through the database layer (a table without a record, a column without a field).
QString liesSpalte(const datenbank::Abfrage& a, int i, Art art) {
    switch (art) {
        case Art::Text:
            return a.text(i);
        case Art::Schalter:
            return a.ja(i) ? QStringLiteral("ja") : QStringLiteral("nein");
        case Art::Datum:
            return datumstext(satzzugriff::datumzeit(a, i));
        default: {
            const std::optional<double> z = a.zahlwert(i);
            if (!z) return QStringLiteral("0 keine Zahl");
            return QString::number(art == Art::Zahl ? *z : double(a.ganz(i)), 'g', 15);
        }
    }
}

// A field of a record as read.
template <class S>
QString feldtext(const S& s, const Satzfeld<S>& f, std::size_t index) {
    bool keineZahl = false;
    if constexpr (requires { s.keineZahl; }) keineZahl = index < 64 && (s.keineZahl.felder >> index) & 1;
    return std::visit(
        [&](auto zeiger) -> QString {
            using Feld = std::remove_cvref_t<decltype(s.*zeiger)>;
            const Feld& w = s.*zeiger;
            if constexpr (std::is_same_v<Feld, QString>)
                return w;
            else if constexpr (std::is_same_v<Feld, DatumZeit>)
                return datumstext(w);
            else if constexpr (std::is_same_v<Feld, bool>)
                return w ? QStringLiteral("ja") : QStringLiteral("nein");
            else if constexpr (std::is_same_v<Feld, Schalter>)
                return w.ja() ? QStringLiteral("ja") : QStringLiteral("nein");
            else if constexpr (IstGespeicherterWert<Feld>)
                return w.istWort() ? QStringLiteral("0 keine Zahl") : QString::number(*w.zahl(), 'g', 15);
            else
                return QString::number(double(w), 'g', 15) +
                       (keineZahl ? QStringLiteral(" keine Zahl") : QString());
        },
        f.zeiger);
}

// Each row of the table as its reader reads it: column name (lower case) → text per row.
using Gelesen = std::map<QString, QStringList>;

template <class S>
Gelesen liesMitSatz(datenbank::Verbindung& v, const Tabelle& t, const std::map<QString, Art>& arten) {
    Gelesen g;
    datenbank::Abfrage a = v.bereite(QStringLiteral("SELECT * FROM \"%1\" ORDER BY rowid").arg(t.name));
    const satzzugriff::Satzleser<S> leser(a);
    const auto& felder = Satzfelder<S>();
    while (a.schritt()) {
        S s;
        leser.lies(a, s);
        for (const Spalte& sp : t.spalten) {
            if (sp.typ == Spaltentyp::AutoNummer) continue;
            std::size_t n = 0;
            while (n < felder.size() &&
                   sp.name.compare(QLatin1String(felder[n].name), Qt::CaseInsensitive) != 0)
                ++n;
            g[sp.name.toLower()] << (n < felder.size()
                                         ? feldtext(s, felder[n], n)
                                         : liesSpalte(a, a.spalteMuss(sp.name), arten.at(sp.name)));
        }
    }
    return g;
}

Gelesen liesOhneSatz(datenbank::Verbindung& v, const Tabelle& t, const std::map<QString, Art>& arten) {
    Gelesen g;
    datenbank::Abfrage a = v.bereite(QStringLiteral("SELECT * FROM \"%1\" ORDER BY rowid").arg(t.name));
    while (a.schritt())
        for (const Spalte& sp : t.spalten)
            if (sp.typ != Spaltentyp::AutoNummer)
                g[sp.name.toLower()] << liesSpalte(a, a.spalteMuss(sp.name), arten.at(sp.name));
    return g;
}

// The reader of each table: its record through Satzleser, or the database layer.
Gelesen lies(datenbank::Verbindung& v, const QString& datei, const Tabelle& t,
             const std::map<QString, Art>& arten) {
    const QString n = t.name.toLower();
    if (n == u"warengruppen") return liesMitSatz<WarengruppeSatz>(v, t, arten);
    if (n == u"artikel" && datei == Dateien::Zavevoz) return liesMitSatz<PositionSatz>(v, t, arten);
    if (n == u"artikel") return liesMitSatz<ArtikelSatz>(v, t, arten);
    if (n == u"kunden") return liesMitSatz<KundeSatz>(v, t, arten);
    if (n == u"zavevoz") return liesMitSatz<ZavevozSatz>(v, t, arten);
    if (n == u"bestellung") return liesMitSatz<BestellungSatz>(v, t, arten);
    if (n == u"nebenleistungen") return liesMitSatz<NebenleistungSatz>(v, t, arten);
    if (n == u"nummernkreise") return liesMitSatz<NummernkreisSatz>(v, t, arten);
    if (n == u"zahlungsbedingungen") return liesMitSatz<ZahlungsbedingungSatz>(v, t, arten);
    if (n == u"textbausteine") return liesMitSatz<TextbausteinSatz>(v, t, arten);
    if (n == u"emailvorlagen") return liesMitSatz<EmailvorlageSatz>(v, t, arten);
    if (n == u"importvorlagen") return liesMitSatz<ImportvorlageSatz>(v, t, arten);
    if (n == u"kommunikation") return liesMitSatz<KommunikationSatz>(v, t, arten);
    if (n == u"kassenbuch") return liesMitSatz<KassenbuchSatz>(v, t, arten);
    if (n == u"email") return liesMitSatz<EmailLogSatz>(v, t, arten);
    if (n == u"plz") return liesMitSatz<PlzSatz>(v, t, arten);
    return liesOhneSatz(v, t, arten);  // globaldaten, Buchungen
}

class Spaltenwerte : public ZavevozTest {};

TEST_F(Spaltenwerte, JedeSpalteJederTabelleWirdGelesenWieIhreArtSagt) {
    // The named kinds, checked against the schema.
    std::map<QString, std::map<QString, Art>> arten;  // "datei/tabelle" → column → kind
    int benannt = 0;
    for (const Benannt& b : Spaltenarten) {
        const QString schluessel = QString::fromLatin1(b.datei) + u'/' + QString::fromLatin1(b.tabelle);
        for (const QString& s : QString::fromLatin1(b.spalten).split(u' ', Qt::SkipEmptyParts)) {
            EXPECT_FALSE(arten[schluessel].contains(s)) << "named twice: " << s.toStdString();
            arten[schluessel][s] = b.art;
            ++benannt;
        }
    }
    int spalten = 0;
    for (const Datenbankdatei& d : Dateikatalog()) {
        for (const Tabelle& t : d.tabellen) {
            std::map<QString, Art>& a = arten[d.name + u'/' + t.name];
            for (const Spalte& s : t.spalten) {
                if (s.typ == Spaltentyp::AutoNummer) continue;
                ++spalten;
                const bool text = s.typ == Spaltentyp::Text || s.typ == Spaltentyp::Memo;
                const auto genannt = a.find(s.name);
                if (genannt == a.end()) {
                    EXPECT_TRUE(text) << "a column the sweep does not name: " << d.name.toStdString() << " "
                                      << t.name.toStdString() << "." << s.name.toStdString();
                    a[s.name] = Art::Text;
                    continue;
                }
                // The kind agrees with the schema: a yes/no column is one there, "not known" has its -1.
                EXPECT_EQ(genannt->second == Art::Schalter, IstSchalterspalte(s)) << s.name.toStdString();
                EXPECT_EQ(genannt->second == Art::Unbekannt, s.vorgabe == -1) << s.name.toStdString();
                if (genannt->second != Art::Datum) {
                    EXPECT_FALSE(text) << s.name.toStdString();
                }
            }
        }
    }
    EXPECT_GT(spalten, 300);
    EXPECT_GT(benannt, 150);

    for (const Datenbankdatei& d : Dateikatalog()) {
        SCOPED_TRACE(d.name.toStdString());
        // Each file made whole by the stock shell (the supplied postcode file too), six rows per table.
        const QString pfad = Datenbankpfad(d.name);
        QString sql;
        for (const Tabelle& t : d.tabellen) {
            sql += ErstellungsSql(t) + u'\n';
            const std::map<QString, Art>& a = arten[d.name + u'/' + t.name];
            for (int w = 0; w < Werte; ++w) {
                QStringList namen, werte;
                for (const Spalte& s : t.spalten) {
                    if (s.typ == Spaltentyp::AutoNummer) continue;
                    namen << u'"' + s.name + u'"';
                    werte << literal(a.at(s.name), w);
                }
                // The cash book's date is never empty.
                sql += QStringLiteral("INSERT INTO \"%1\" (%2) VALUES (%3);\n")
                           .arg(t.name, namen.join(u", "), werte.join(u", "));
            }
        }
        const Schalenergebnis e = FuehreSqlcipherAus(pfad, Datenbankschluessel(d.name), sql);
        ASSERT_TRUE(e.ok()) << e.fehler.toStdString();

        datenbank::Verbindung v(pfad, Datenbankschluessel(d.name));
        for (const Tabelle& t : d.tabellen) {
            SCOPED_TRACE(t.name.toStdString());
            const std::map<QString, Art>& a = arten[d.name + u'/' + t.name];
            const Gelesen g = lies(v, d.name, t, a);
            for (const Spalte& s : t.spalten) {
                if (s.typ == Spaltentyp::AutoNummer) continue;
                const Art art = a.at(s.name);
                const bool ganz = s.typ == Spaltentyp::Integer || s.typ == Spaltentyp::Long;
                // A Long column the record holds as a double keeps the number as read.
                const bool feldGanz = ganz && s.name != u"lieferantbestellmenge";
                QStringList soll;
                for (int w = 0; w < Werte; ++w) soll << erwartet(art, feldGanz && art != Art::Zahl, w);
                EXPECT_EQ(g.at(s.name.toLower()), soll) << s.name.toStdString();

                // SQL reads the same: zahl() of a number, ja() of a yes/no column.
                if (art == Art::Text || art == Art::Datum) continue;
                datenbank::Abfrage q =
                    v.bereite(QStringLiteral("SELECT zahl(\"%1\"), ja(\"%1\") FROM \"%2\" ORDER BY rowid")
                                  .arg(s.name, t.name));
                QStringList sqlSoll, sqlIst;
                for (int w = 0; w < Werte && q.schritt(); ++w) {
                    if (art == Art::Schalter) {
                        sqlIst << (q.ganz(1) != 0 ? QStringLiteral("ja") : QStringLiteral("nein"));
                        sqlSoll << erwartet(art, false, w);
                    } else {
                        sqlIst << (q.istNull(0) ? QStringLiteral("keine Zahl")
                                                : QString::number(q.zahl(0), 'g', 15));
                        sqlSoll << (w == Wort || w == Zone
                                        ? QStringLiteral("keine Zahl")
                                        : QString::number(w == Null
                                                              ? 0.0
                                                              : std::vector<double>{0, -1, 1, 12.5, 23.091, 0,
                                                                                    12.5}[std::size_t(w)],
                                                          'g', 15));
                    }
                }
                EXPECT_EQ(sqlIst, sqlSoll) << s.name.toStdString();
            }
        }
    }
}

// Every yes/no column is held by a field that asks ja() (Schalter, or bool for a Yes/No column): a test
// against one number of yes (== 1) does not compile.
template <class S>
void pruefeSchalterfelder(const QString& datei, QStringView tabelle) {
    const Tabelle& t = *Katalogdatei(datei).tabelle(tabelle);
    for (const Satzfeld<S>& f : Satzfelder<S>()) {
        const Spalte* s = t.spalte(QString::fromLatin1(f.name));
        if (!s || !IstSchalterspalte(*s)) continue;
        EXPECT_TRUE(std::holds_alternative<Schalter S::*>(f.zeiger) ||
                    std::holds_alternative<bool S::*>(f.zeiger))
            << t.name.toStdString() << "." << f.name;
    }
}

TEST_F(Spaltenwerte, JedeJaNeinSpalteIstEinFeldDasNurJaFragt) {
    pruefeSchalterfelder<ZavevozSatz>(Dateien::Zavevoz, u"zavevoz");
    pruefeSchalterfelder<PositionSatz>(Dateien::Zavevoz, u"artikel");
    pruefeSchalterfelder<ArtikelSatz>(Dateien::Artikel, u"artikel");
    pruefeSchalterfelder<KundeSatz>(Dateien::Kunden, u"kunden");
    pruefeSchalterfelder<NebenleistungSatz>(Dateien::Global, u"nebenleistungen");
    pruefeSchalterfelder<EmailvorlageSatz>(Dateien::Global, u"emailvorlagen");
}

}  // namespace

namespace {

// The bounds of the field a column is read into: a whole number its type's, any other number its column's
// (Zahlgrenze); nothing for a column that holds no number.
template <class S>
std::optional<std::pair<double, double>> feldgrenzen(const Satzfeld<S>& f) {
    return std::visit(
        [&](auto zeiger) -> std::optional<std::pair<double, double>> {
            using Feld = std::remove_cvref_t<decltype(std::declval<S&>().*zeiger)>;
            if constexpr (std::is_same_v<Feld, qint16> || std::is_same_v<Feld, qint32>)
                return std::pair(double(std::numeric_limits<Feld>::min()),
                                 double(std::numeric_limits<Feld>::max()));
            else if constexpr (IstGespeicherterWert<Feld> || std::is_same_v<Feld, double>)
                return std::pair(-satzzugriff::Zahlgrenze(f.name), satzzugriff::Zahlgrenze(f.name));
            else
                return std::nullopt;
        },
        f.zeiger);
}

// The values written beyond and at the bounds, by row: what another program may store in any number column.
enum Grenzwert {
    Unendlich,
    MinusUnendlich,
    Riesig,
    VierzigStellen,
    Hoechster,
    Darueber,
    Kleinster,
    Darunter
};
constexpr int Grenzwerte = 8;

QString grenzliteral(int w, double von, double bis, bool ganz) {
    const auto zahl = [&](double d) { return QString::number(d, 'f', ganz ? 0 : 3); };
    const double schritt = ganz ? 1 : 0.01;
    switch (w) {
        case Unendlich:
            return QStringLiteral("9e999");
        case MinusUnendlich:
            return QStringLiteral("-9e999");
        case Riesig:
            return QStringLiteral("1e300");
        case VierzigStellen:
            return QStringLiteral("'1234567890123456789012345678901234567890'");
        case Hoechster:
            return zahl(bis);
        case Darueber:
            return zahl(bis + schritt);
        case Kleinster:
            return zahl(von);
        default:
            return zahl(von - schritt);
    }
}

// Every number field of the record S in table t: written beyond and at its bounds by the stock shell, read by
// the record reader. The bound itself is the number; beyond it, infinity and 40 digits are no number, kept
// with the text as stored (a price keeps it as its word, a whole number is marked with it).
template <class S>
void pruefeGrenzen(const QString& dateiname, QStringView tabelle) {
    SCOPED_TRACE(tabelle.toString().toStdString());
    const Tabelle& t = *Katalogdatei(dateiname).tabelle(tabelle);
    const auto& felder = Satzfelder<S>();
    struct Feld {
        std::size_t index;
        QString spalte;
        double von, bis;
        bool ganz;
    };
    std::vector<Feld> zahlfelder;
    for (std::size_t n = 0; n < felder.size(); ++n) {
        const Spalte* sp = t.spalte(QString::fromLatin1(felder[n].name));
        if (!sp || sp->typ == Spaltentyp::AutoNummer || IstSchalterspalte(*sp)) continue;
        if (const auto g = feldgrenzen(felder[n]))
            zahlfelder.push_back({n, sp->name, g->first, g->second,
                                  !std::holds_alternative<GespeicherteZahl S::*>(felder[n].zeiger) &&
                                      !std::holds_alternative<double S::*>(felder[n].zeiger)});
    }
    ASSERT_FALSE(zahlfelder.empty());
    QString sql = ErstellungsSql(t) + u'\n';
    for (int w = 0; w < Grenzwerte; ++w) {
        QStringList namen, werte;
        for (const Feld& f : zahlfelder) {
            namen << u'"' + f.spalte + u'"';
            werte << grenzliteral(w, f.von, f.bis, f.ganz);
        }
        sql += QStringLiteral("INSERT INTO \"%1\" (%2) VALUES (%3);\n")
                   .arg(t.name, namen.join(u", "), werte.join(u", "));
    }
    const QString pfad = Datenbankpfad(dateiname);
    QFile::remove(pfad);
    const Schalenergebnis e = FuehreSqlcipherAus(pfad, Datenbankschluessel(dateiname), sql);
    ASSERT_TRUE(e.ok()) << e.fehler.toStdString();

    datenbank::Verbindung v(pfad, Datenbankschluessel(dateiname));
    datenbank::Abfrage a = v.bereite(QStringLiteral("SELECT * FROM \"%1\" ORDER BY rowid").arg(t.name));
    const satzzugriff::Satzleser<S> leser(a);
    for (int w = 0; w < Grenzwerte && a.schritt(); ++w) {
        S s;
        leser.lies(a, s);
        for (const Feld& f : zahlfelder) {
            const std::optional<QString> keine = satzzugriff::KeineZahlImFeld(s, f.index);
            const QString gespeichert = a.text(a.spalteMuss(f.spalte));
            if (w == Hoechster || w == Kleinster) {
                EXPECT_FALSE(keine) << f.spalte.toStdString() << " " << gespeichert.toStdString();
                const QString ist = feldtext(s, felder[f.index], f.index);
                EXPECT_EQ(ist.toDouble(), w == Hoechster ? f.bis : f.von) << f.spalte.toStdString();
            } else {
                EXPECT_EQ(keine.value_or(QStringLiteral("(eine Zahl)")), gespeichert)
                    << f.spalte.toStdString() << " row " << w;
            }
        }
    }
    // SQL's zahl() takes no infinity either.
    datenbank::Abfrage q =
        v.bereite(QStringLiteral("SELECT zahl(\"%1\") IS NULL FROM \"%2\" ORDER BY rowid LIMIT 2")
                      .arg(zahlfelder[0].spalte, t.name));
    while (q.schritt()) EXPECT_EQ(q.ganz(0), 1) << zahlfelder[0].spalte.toStdString();
}

}  // namespace

TEST_F(Spaltenwerte, JenseitsDerGrenzeUndUnendlichIstKeineZahl) {
    pruefeGrenzen<ZavevozSatz>(Dateien::Zavevoz, u"zavevoz");
    pruefeGrenzen<PositionSatz>(Dateien::Zavevoz, u"artikel");
    pruefeGrenzen<KundeSatz>(Dateien::Kunden, u"kunden");
    pruefeGrenzen<ArtikelSatz>(Dateien::Artikel, u"artikel");
    pruefeGrenzen<WarengruppeSatz>(Dateien::Artikel, u"warengruppen");
    pruefeGrenzen<BestellungSatz>(Dateien::Bestellung, u"bestellung");
    pruefeGrenzen<NebenleistungSatz>(Dateien::Global, u"nebenleistungen");
    pruefeGrenzen<NummernkreisSatz>(Dateien::Global, u"nummernkreise");
    pruefeGrenzen<ZahlungsbedingungSatz>(Dateien::Global, u"zahlungsbedingungen");
    pruefeGrenzen<ImportvorlageSatz>(Dateien::Global, u"importvorlagen");
    pruefeGrenzen<KassenbuchSatz>(Dateien::Kassenbuch, u"Kassenbuch");
    pruefeGrenzen<KommunikationSatz>(Dateien::Fiscal, u"Kommunikation");
    pruefeGrenzen<EmailLogSatz>(Dateien::EmailLog, u"Email");
}
