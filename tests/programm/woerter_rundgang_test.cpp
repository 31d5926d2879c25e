// Sweep over every number field of the records the files hold (the stored numbers, core/gespeichertezahl.h),
// each holding a word another program stored there (and, run again, infinity either way, "NaN", 1e300 or a
// number just beyond the bound of its field: no number either), through the whole walk (rundgang.h): every
// window, list and dialog of every step, with its buttons, prints, labels, exports, statistics and saves.
// Every number column of every record is named in the table with where its word must show as it stands (a
// window's box or list, or the message of a report, list footer, export note or refusal that names it); none
// is ever shown, summed, printed or stored as 0. After the walk every word still stands in its cell (a save
// keeps it as stored). A column the table does not name fails the sweep, as does a named place where the word
// did not show, and a step that stops otherwise than naming a stored word.
#include <QAbstractItemView>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextEdit>

#include <map>
#include <set>

#include "core/datensaetze.h"
#include "datastore/datenbankdateien.h"
#include "datastore/globaldaten.h"
#include "datastore/satzzugriff.h"
#include "datastore/schema.h"
#include "register/belegprotokoll.h"
#include "rundgang.h"

using namespace programmtest;

namespace woerterrundgang {

// A number column of a record's table.
struct Zahlenspalte {
    QString datei;
    QString tabelle;
    QString spalte;
};

template <class S>
void nimmSpalten(std::vector<Zahlenspalte>& r, const QString& datei, const QString& tabelle) {
    const Tabelle* t = Katalogdatei(datei).tabelle(tabelle);
    if (!t) return;
    for (const Satzfeld<S>& f : Satzfelder<S>())
        if (std::holds_alternative<GespeicherteZahl S::*>(f.zeiger) && t->spalte(QString::fromLatin1(f.name)))
            r.push_back({datei, tabelle, QString::fromLatin1(f.name)});
}

// Every stored number of every record type, found from the records' field tables.
std::vector<Zahlenspalte> AlleZahlenspalten() {
    std::vector<Zahlenspalte> r;
    nimmSpalten<ZavevozSatz>(r, Dateien::Zavevoz, QStringLiteral("zavevoz"));
    nimmSpalten<PositionSatz>(r, Dateien::Zavevoz, QStringLiteral("artikel"));
    nimmSpalten<KundeSatz>(r, Dateien::Kunden, QStringLiteral("kunden"));
    nimmSpalten<ArtikelSatz>(r, Dateien::Artikel, QStringLiteral("artikel"));
    nimmSpalten<WarengruppeSatz>(r, Dateien::Artikel, QStringLiteral("warengruppen"));
    nimmSpalten<BestellungSatz>(r, Dateien::Bestellung, QStringLiteral("bestellung"));
    nimmSpalten<NebenleistungSatz>(r, Dateien::Global, QStringLiteral("nebenleistungen"));
    nimmSpalten<ZahlungsbedingungSatz>(r, Dateien::Global, QStringLiteral("zahlungsbedingungen"));
    nimmSpalten<KassenbuchSatz>(r, Dateien::Kassenbuch, QStringLiteral("Kassenbuch"));
    nimmSpalten<KommunikationSatz>(r, Dateien::Fiscal, QStringLiteral("Kommunikation"));
    return r;
}

// Where the word of a column shows: the windows (space-separated names) whose boxes or lists show it, or
// "Meldung" for a message that names it (a report, list footer, export note, refusal); where it shows
// nowhere in the walk, why not (`grund`).
struct Wortstelle {
    const char* spalte;  // "datei tabelle.spalte" shortened: "tabelle.spalte" of its file
    const char* zu;      // the windows and "Meldung"
    const char* grund;   // why the walk shows it nowhere, when `zu` is empty
};

const char* const NurRechnung =
    "reckoned only: no window shows it, every use is the type's (a list or print of it is covered by "
    "its subsystem's test with words)";

const Wortstelle Wortstellen[] = {
    // Documents: the main list (gross, net, discount, paid, revenue) and the editor's boxes.
    {"zavevoz.bruttobetrag", "Zavevoz_Hauptform", ""},
    {"zavevoz.nettobetrag", "Zavevoz_Hauptform", ""},
    {"zavevoz.erloes", "Zavevoz_Hauptform", ""},
    {"zavevoz.abschlag", "Zavevoz_Hauptform Zavevoz_Zavevozform", ""},
    {"zavevoz.rabatt", "Zavevoz_Hauptform Zavevoz_Zavevozform", ""},
    {"zavevoz.kundenrabatt", "Zavevoz_Zavevozform", ""},
    {"zavevoz.skonto", "",
     "the cash-discount term a document was issued with, printed only: a word takes today's term "
     "(SkontobedingungDesBelegs)"},
    // Positions: the editor's list; the list price, purchase price and rate only reckon (the print refuses a
    // word there, Gespeichert.WortImPositionspreisUndInDerMengeBleibtBeimSpeichern).
    {"artikel.menge", "Zavevoz_Zavevozform", ""},
    {"artikel.preis", "Zavevoz_Zavevozform", ""},
    {"artikel.normalpreis", "", NurRechnung},
    {"artikel.einkaufspreis", "", NurRechnung},
    {"artikel.steuer", "", NurRechnung},
    // Customers: the main list's turnover, the editor's terms.
    {"kunden.gesamtumsatz", "Zavevoz_Hauptform", ""},
    {"kunden.rabatt", "Zavevoz_Kundenform", ""},
    {"kunden.skonto", "Zavevoz_Kundenform", ""},
    {"kunden.kreditrahmen", "Zavevoz_Kundenform", ""},
    // Articles: the main list and the editor's price page and stock boxes.
    {"artikel.vk", "Zavevoz_Hauptform Zavevoz_Artikelform", ""},
    {"artikel.vk1", "Zavevoz_Artikelform", ""},
    {"artikel.vk2", "Zavevoz_Artikelform", ""},
    {"artikel.vk3", "Zavevoz_Artikelform", ""},
    // The main list shows the gross price in place of the dealer's (the sweep shows gross prices).
    {"artikel.hek", "Zavevoz_Artikelform", ""},
    {"artikel.hek1", "Zavevoz_Artikelform", ""},
    {"artikel.hek2", "Zavevoz_Artikelform", ""},
    {"artikel.hek3", "Zavevoz_Artikelform", ""},
    {"artikel.ghek", "Zavevoz_Artikelform", ""},
    {"artikel.ghek1", "Zavevoz_Artikelform", ""},
    {"artikel.ghek2", "Zavevoz_Artikelform", ""},
    {"artikel.ghek3", "Zavevoz_Artikelform", ""},
    {"artikel.sek", "Zavevoz_Artikelform", ""},
    {"artikel.sek1", "Zavevoz_Artikelform", ""},
    {"artikel.sek2", "Zavevoz_Artikelform", ""},
    {"artikel.sek3", "Zavevoz_Artikelform", ""},
    {"artikel.ek", "Zavevoz_Hauptform Zavevoz_Artikelform", ""},
    {"artikel.steuersatz", "Zavevoz_Artikelform", ""},
    {"artikel.gewicht", "Zavevoz_Artikelform", ""},
    {"artikel.bestand", "Zavevoz_Hauptform Zavevoz_Artikelform", ""},
    {"artikel.mindestbestand", "Zavevoz_Artikelform", ""},
    {"artikel.webbestand", "", "the web stock follows the minimum stock at every save; shown nowhere"},
    {"artikel.lieferantbestellmenge", "Zavevoz_Artikelform", ""},
    {"warengruppen.mwst", "Zavevoz_Warengruppen", ""},
    // Goods receipts: the article's purchases.
    {"bestellung.menge", "Zavevoz_Artikelform", ""},
    {"bestellung.ek", "Zavevoz_Artikelform", ""},
    // Basic settings.
    {"nebenleistungen.preis", "Zavevoz_Grundeinstellungen", ""},
    {"nebenleistungen.steuer", "Zavevoz_Grundeinstellungen", ""},
    {"zahlungsbedingungen.skonto", "Zavevoz_Grundeinstellungen Zavevoz_Kundenform", ""},
    // Cash book and receipts.
    {"Kassenbuch.Zugang", "Zavevoz_Kassenbuch", ""},
    {"Kassenbuch.Abgang", "Zavevoz_Kassenbuch", ""},
    {"Kassenbuch.Saldo", "Zavevoz_Kassenbuch", ""},
    {"Kommunikation.betrag", "Zavevoz_Belegnachdruck", ""},
};

// The word a column holds in the sweep: unique, short, no number to any reader.
QString wort(std::size_t i) {
    return QStringLiteral("§%1").arg(i + 10);
}

QString name(const Zahlenspalte& s) {
    return s.tabelle + u'.' + s.spalte;
}

// The article's marks stored in number columns (the list's mark, the foreign article of an import
// template): a word there is no mark, read by the one reading of marks (zahl() in a statement); they hold no
// amount and keep their numbers in the sweep.
bool istMarke(const Zahlenspalte& s) {
    return s.datei == Dateien::Artikel && (s.spalte == u"infowert1" || s.spalte == u"infowert2");
}

// What another program stored in every number column: a word, or a value that is no number to a field.
enum class Wertart { Wort, Unendlich, MinusUnendlich, KeineZahlNaN, Riesig, JenseitsDerGrenze };

// The SQL value of column i of that kind; the word of a column, 1e300 and the values beyond the bound differ
// per column (so that where each shows is told apart), infinity and "NaN" are one for all.
QString wertSql(Wertart art, std::size_t i, const Zahlenspalte& s) {
    switch (art) {
        case Wertart::Wort:
            return u'\'' + wort(i) + u'\'';
        case Wertart::Unendlich:
            return QStringLiteral("9e999");
        case Wertart::MinusUnendlich:
            return QStringLiteral("-9e999");
        case Wertart::KeineZahlNaN:
            return QStringLiteral("'NaN'");
        case Wertart::Riesig:
            return QStringLiteral("%1e299").arg(i + 10);
        case Wertart::JenseitsDerGrenze:
            return QString::number(qint64(satzzugriff::Zahlgrenze(s.spalte)) + 1 + qint64(i));
    }
    return {};
}

bool eindeutig(Wertart art) {
    return art == Wertart::Wort || art == Wertart::Riesig || art == Wertart::JenseitsDerGrenze;
}

std::string wertartname(const ::testing::TestParamInfo<Wertart>& i) {
    static const char* const namen[] = {"MitEinemWort", "Unendlich", "MinusUnendlich",
                                        "NaN",          "Riesig",    "JenseitsDerGrenze"};
    return namen[int(i.param)];
}

class Zahlenrundgang : public Rundgang, public ::testing::WithParamInterface<Wertart> {
  protected:
    void gehe(Wertart art);
};

}  // namespace woerterrundgang

using namespace woerterrundgang;

TEST_P(Zahlenrundgang, JedesZahlenfeld) {
    gehe(GetParam());
}

INSTANTIATE_TEST_SUITE_P(Werte, Zahlenrundgang,
                         ::testing::Values(Wertart::Wort, Wertart::Unendlich, Wertart::MinusUnendlich,
                                           Wertart::KeineZahlNaN, Wertart::Riesig,
                                           Wertart::JenseitsDerGrenze),
                         wertartname);

void Zahlenrundgang::gehe(Wertart art) {
    const std::vector<Zahlenspalte> spalten = AlleZahlenspalten();
    ASSERT_GT(spalten.size(), 40u);
    // One row at least in every table (a goods receipt, a cash-book entry, a receipt, a secondary service and
    // a payment term besides the walk's documents, customers and articles), then every number of every row
    // a word of its column.
    const std::pair<QString, const char*> zeilen[] = {
        {Dateien::Bestellung,
         "INSERT INTO bestellung (bestellnummer, artikelnummer, artikelbezeichnung, lieferantennummer) "
         "VALUES ('AN-1', 'A-100', 'Hammer 500 g', '70001')"},
        {Dateien::Kassenbuch,
         "INSERT INTO Kassenbuch (Zavevozsnummer, Belegdatum, Buchungstext) VALUES ('RE-1', "
         "strftime('%d.%m.%Y', 'now', 'localtime'), 'Bareinnahme')"},
        {Dateien::Fiscal,
         "INSERT INTO Kommunikation (barbelegnummer, auftragsnummer, datum, zahlart) VALUES (1, 'RE-1', "
         "strftime('%Y-%m-%dT%H:%M:%S', 'now', 'localtime'), 'Barzahlung')"},
        {Dateien::Global, "INSERT INTO nebenleistungen (bezeichnung, kuerzel) VALUES ('Versand', 'VS')"},
        {Dateien::Global,
         "INSERT INTO zahlungsbedingungen (bezeichnung, text) VALUES ('Skonto', '2% Skonto 10 Tage')"},
    };
    // The article editor shows its gross price: where the rate is a word, the gross box names it.
    setze(QStringLiteral("BruttoArtikelPreisZeigen"), QStringLiteral("1"));
    if (!IstDatenbankVorhanden(Dateien::Global)) ErstelleGlobalDatenbank();
    for (const auto& [datei, sql] : zeilen)
        OeffneOderErstelleDatenbank(datei).fuehreAus(QString::fromUtf8(sql));
    // Each column's value as stored (its text and its kind): what shows, and what stays after the walk.
    std::vector<std::pair<QString, QString>> gespeichert(spalten.size());
    for (std::size_t i = 0; i < spalten.size(); ++i) {
        const Zahlenspalte& s = spalten[i];
        if (istMarke(s)) continue;
        datenbank::Verbindung v = OeffneOderErstelleDatenbank(s.datei);
        v.fuehreAus(
            QStringLiteral("UPDATE \"%1\" SET \"%2\" = %3").arg(s.tabelle, s.spalte, wertSql(art, i, s)));
        datenbank::Abfrage a = v.bereite(
            QStringLiteral("SELECT \"%1\", typeof(\"%1\") FROM \"%2\" LIMIT 1").arg(s.spalte, s.tabelle));
        ASSERT_TRUE(a.schritt()) << name(s).toStdString();
        gespeichert[i] = {a.text(0), a.text(1)};
        if (art != Wertart::Wort) {
            ASSERT_FALSE(satzzugriff::Zahl(a, 0)) << name(s).toStdString();
        }
    }

    // What every window of the walk shows: its boxes, labels, lists and title; the main window after each
    // step.
    std::map<QString, QStringList> gezeigt;
    QWidget* haupt = nullptr;
    besucher = [&](QWidget* w, const QString&) {
        QStringList& t = gezeigt[fensterName(w)];
        t << w->windowTitle();
        for (auto* e : w->findChildren<QLineEdit*>()) t << e->text() << e->toolTip();
        for (auto* l : w->findChildren<QLabel*>()) t << l->text();
        for (auto* c : w->findChildren<QComboBox*>()) t << c->currentText();
        for (auto* e : w->findChildren<QTextEdit*>()) t << e->toPlainText();
        for (auto* e : w->findChildren<QPlainTextEdit*>()) t << e->toPlainText();
        for (auto* v : w->findChildren<QAbstractItemView*>()) {
            const QAbstractItemModel* m = v->model();
            if (!m) continue;
            for (int r = 0; r < std::min(m->rowCount(), 500); ++r)
                for (int c = 0; c < m->columnCount(); ++c) {
                    t << m->data(m->index(r, c)).toString();
                    t << m->data(m->index(r, c), Qt::ToolTipRole).toString();
                }
        }
    };
    hauptfenster = [&](Zavevoz_Hauptform& h) { haupt = &h; };
    nachSchritt = [&](const QString& schritt) {
        if (haupt) besucher(haupt, schritt);
    };
    mitWoertern = true;
    geheRundgang(Verlust::Keiner);
    const QString meldungen = weg().log.join(u'\n');

    QStringList fehler;
    std::set<QString> namen;
    for (const Zahlenspalte& s : spalten)
        if (!namen.insert(name(s)).second) fehler << QStringLiteral("%1 zweimal").arg(name(s));
    std::set<QString> genannt;
    for (const Wortstelle& w : Wortstellen) genannt.insert(QString::fromLatin1(w.spalte));
    for (std::size_t i = 0; i < spalten.size(); ++i) {
        const Zahlenspalte& s = spalten[i];
        const QString n = name(s);
        if (istMarke(s)) {
            genannt.erase(n);
            continue;
        }
        // A save keeps every value as stored (its text and its kind).
        const QString wert = gespeichert[i].first;
        datenbank::Verbindung v = OeffneDatenbank(s.datei);
        datenbank::Abfrage a =
            v.bereite(QStringLiteral("SELECT \"%1\", typeof(\"%1\") FROM \"%2\"").arg(s.spalte, s.tabelle));
        while (a.schritt())
            if (!a.istNull(0) && (a.text(0) != wert || a.text(1) != gespeichert[i].second))
                fehler << QStringLiteral("%1: „%2“ (%3) statt „%4“ (%5) gespeichert")
                              .arg(n, a.text(0), a.text(1), wert, gespeichert[i].second);
        // Infinity and "NaN" are one text for every column: where each shows is not told apart.
        if (!eindeutig(art)) continue;
        // Where it shows.
        const Wortstelle* stelle = nullptr;
        for (const Wortstelle& w : Wortstellen)
            if (n == QLatin1String(w.spalte)) stelle = &w;
        // Where the walk showed it.
        QStringList wo;
        for (const auto& [fenster, texte] : gezeigt)
            if (texte.join(u'\n').contains(wert)) wo << fenster;
        if (meldungen.contains(wert)) wo << QStringLiteral("Meldung");
        if (!stelle) {
            fehler << QStringLiteral("%1 fehlt in der Tabelle (gezeigt in: %2)").arg(n, wo.join(u' '));
            continue;
        }
        const QStringList zu = QString::fromLatin1(stelle->zu).split(u' ', Qt::SkipEmptyParts);
        if (zu.isEmpty() && QString::fromUtf8(stelle->grund).isEmpty())
            fehler << QStringLiteral("%1: weder Ort noch Grund").arg(n);
        for (const QString& ort : zu) {
            const bool da =
                ort == u"Meldung" ? meldungen.contains(wert) : gezeigt[ort].join(u'\n').contains(wert);
            if (!da)
                fehler << QStringLiteral("%1: „%2“ nicht in %3 (gezeigt in: %4)")
                              .arg(n, wert, ort, wo.join(u' '));
        }
    }
    // One value for all: it shows somewhere as stored (a box, a list or a message naming it).
    if (!eindeutig(art)) {
        const QString wert = gespeichert[0].first;
        bool gezeigtIrgendwo = meldungen.contains(wert);
        for (const auto& [fenster, texte] : gezeigt) gezeigtIrgendwo |= texte.join(u'\n').contains(wert);
        if (!gezeigtIrgendwo) fehler << QStringLiteral("„%1“ nirgends gezeigt").arg(wert);
    }
    for (const QString& g : genannt) {
        const bool gibt =
            std::any_of(spalten.begin(), spalten.end(), [&](const Zahlenspalte& s) { return name(s) == g; });
        if (!gibt) fehler << QStringLiteral("%1 der Tabelle ist keine Zahlenspalte").arg(g);
    }
    EXPECT_TRUE(fehler.isEmpty()) << fehler.join(u'\n').toStdString();
}
