/*
 * Exercises Zeilenfilter and its per-list subclasses, which build a SELECT over a catalogued table
 * from chained conditions, sorts and date ranges. A caller takes selectSql, prepares it, binds the
 * filter's values with binde and then steps through the rows. Files, tables, columns and
 * placeholder counts are checked as the filter is built, a rejection being a datenbank::Fehler of
 * art Anweisung. Text comparisons ignore case by German rules, and a rich-text column is searched
 * by its shown text.
 */
#include "datastore/zeilenfilter.h"

#include <QTextDocument>

#include <functional>

#include "datastore/artikel.h"
#include "datastore/belegfilter.h"
#include "datastore/datenbankdateien.h"
#include "datastore/kunden.h"
#include "support/fixture.h"

namespace {

class ZeilenfilterTest : public ZavevozTest {};

}  // namespace

TEST_F(ZeilenfilterTest, UeberEinerTabelleOhneEigeneKlasse) {
    ErstelleLagerbewegungenDatenbank();
    datenbank::Verbindung v = OeffneDatenbank(Dateien::Lagerbewegungen);
    v.fuehreAus(
        u"INSERT INTO Buchungen (Datum, Art, Artikelnummer, Menge) VALUES "
        u"('2026-02-28T23:59:59', 'Zugang', 'A', 5), ('2026-03-01T00:00:00', 'Zugang', 'A', 2), "
        u"('2026-03-15T12:00:00', 'Abgang', 'B', -1), ('2026-03-31T08:00:00', 'Zugang', 'c', 4), "
        u"('2026-04-01T00:00:00', 'Zugang', 'A', 9)");

    // Any capitals reach the catalogue's table and file; the auto number can be sorted by.
    Zeilenfilter f(QStringLiteral("zavevoz_lagerbewegungen.mdb"), u"buchungen");
    // '03.2026' takes all of March 2026: the rows at 23:59:59 on 28 February and at midnight on 1
    // April fall outside, and Menge > 0 drops the Abgang of -1.
    f.imZeitraum(u"datum", u"03.2026").bedingung(QStringLiteral("Menge > ?"), {0.0}).sortiere(u"id", true);
    EXPECT_EQ(f.datei(), Dateien::Lagerbewegungen);
    // hatGleichheit sees only equalities set with gleich, found whatever the capitals of the
    // column name.
    EXPECT_FALSE(f.hatGleichheit(u"art"));
    // The list matches ignoring case, so 'a' finds 'A' and 'C' finds 'c'.
    f.einerVon(u"artikelnummer", {QStringLiteral("a"), QStringLiteral("C")})
        .gleich(u"ART", QStringLiteral("zugang"));
    EXPECT_TRUE(f.hatGleichheit(u"art"));

    datenbank::Abfrage a = v.bereite(f.selectSql());
    f.binde(a);
    QStringList treffer;
    while (a.schritt()) treffer << a.text(u"artikelnummer");
    // Of ids 1 to 5 only id 2 ('A', 2) and id 4 ('c', 4) pass; sorting by id descending gives 'c'
    // then 'A'.
    EXPECT_EQ(treffer, QStringList({"c", "A"}));
}

TEST_F(ZeilenfilterTest, AllesAbgelehnteIstEineAbgelehnteAnweisung) {
    // Each case must be refused while the filter is built, before any statement runs; a case that
    // goes through fails under its name, and an exception of another type escapes the loop and
    // fails the test.
    const std::vector<std::pair<const char*, std::function<void()>>> faelle = {
        {"Datei", [] { Zeilenfilter(QStringLiteral("gibtsnicht.mdb"), u"artikel"); }},
        {"Tabelle", [] { Zeilenfilter(Dateien::Artikel, u"kunden"); }},
        {"Spalte", [] { Kundenfilter().gleich(u"firma = firma OR 1", 1); }},
        {"Suchspalte",
         [] {
             Artikelfilter().enthaelt({u"bezeichnung", u"preis"}, u"x");
         }},
        {"Beschriftung anderer Liste", [] { Kundenfilter().sortiere(u"Zavevozsdatum"); }},
        {"zu wenige Werte", [] { Kundenfilter().bedingung(QStringLiteral("umsatz > ? AND ort = ?"), {1}); }},
        {"zu viele Werte", [] { Belegfilter().bedingung(QStringLiteral("art = 1"), {1}); }},
        {"keine Datumsspalte", [] { Artikelfilter().imZeitraum(u"bezeichnung", u"2026"); }},
    };
    for (const auto& [name, tu] : faelle) {
        try {
            tu();
            ADD_FAILURE() << name << ": nicht abgelehnt";
        } catch (const datenbank::Fehler& f) {
            EXPECT_EQ(f.art(), datenbank::Fehlerart::Anweisung) << name;
        }
    }
}

TEST_F(ZeilenfilterTest, TexteVergleichenDeutschUndSchluesselBleibenIndiziert) {
    ErstelleKundenDatenbank();
    datenbank::Verbindung v = OeffneDatenbank(Dateien::Kunden);
    v.fuehreAus(
        u"INSERT INTO kunden (kundennummer, firma) VALUES ('k-1', 'Müller'), ('K-2', 'MÜLLER'), "
        u"('k-3', 'Muller'), ('k-4', 'Zander'), ('k-5', 'ärztehaus'), ('k-6', 'Apotheke'), ('k-7', 'Öko')");
    auto treffer = [&](const Kundenfilter& f) {
        datenbank::Abfrage a = v.bereite(f.selectSql());
        f.binde(a);
        QStringList r;
        while (a.schritt()) r << a.text(u"kundennummer");
        return r.join(u' ');
    };
    // Equality and order ignore case for every letter; umlauts are letters of their own.
    EXPECT_EQ(treffer(Kundenfilter().gleich(u"firma", QStringLiteral("müller"))), "k-1 K-2");
    // A key column compares ignoring case too: 'K-1' finds only 'k-1'.
    EXPECT_EQ(treffer(Kundenfilter().gleich(u"kundennummer", QStringLiteral("K-1"))), "k-1");
    EXPECT_EQ(
        treffer(Kundenfilter().einerVon(u"firma", {QStringLiteral("ÄRZTEHAUS"), QStringLiteral("öko")})),
        "k-5 k-7");
    EXPECT_EQ(
        treffer(Kundenfilter().vergleiche(u"firma", Zeilenfilter::Vergleich::Kleiner, QStringLiteral("b"))),
        "k-5 k-6");
    // By firma, ties by kundennummer descending, the order is Apotheke, ärztehaus, Muller, MÜLLER
    // (K-2), Müller (k-1), Öko, Zander: Ä sorts between A and B, and ü after u.
    EXPECT_EQ(treffer(Kundenfilter().sortiere(u"firma").sortiere(u"kundennummer", true)),
              "k-6 k-5 k-3 K-2 k-1 k-7 k-4");

    // A lookup by key uses the key index.
    datenbank::Abfrage erklaerung =
        v.bereite(QStringLiteral("EXPLAIN QUERY PLAN SELECT * FROM kunden WHERE ") +
                  TextGleichSql(u"kundennummer", QStringLiteral("K-3")));
    // The plan of the SQL TextGleichSql gives for the key column must still name the index
    // ix_kunden_kundennummer, so the case-blind match keeps the index usable.
    erklaerung.binde(1, QStringLiteral("K-3"));
    QString plan;
    while (erklaerung.schritt()) plan += erklaerung.text(u"detail");
    EXPECT_TRUE(plan.contains(u"ix_kunden_kundennummer")) << plan.toStdString();
    // ErsteZeileSql with its one bound value gives 3 for 'K-3', matching 'k-3', the third row
    // inserted.
    EXPECT_EQ(
        std::get<qint64>(*v.einzelwert(
            QStringLiteral("SELECT ") + ErsteZeileSql(u"kunden", u"kundennummer", QStringLiteral("K-3")),
            {QStringLiteral("K-3")})),
        3);
}

// A column that may hold rich text (an article's additional text) is searched as it shows: the article
// search finds "Müller & Söhne" and "< 5 mm" in a rich text, and not its markup; a plain text is searched as
// it is.
TEST_F(ZeilenfilterTest, ReichtextWirdAlsGezeigterTextDurchsucht) {
    ErstelleArtikelDatenbank();
    datenbank::Verbindung v = OeffneDatenbank(Dateien::Artikel);
    // Turns plain text into the HTML a QTextDocument writes, where '&' and '<' appear as entities.
    const auto reich = [](const QString& text) {
        QTextDocument d;
        d.setPlainText(text);
        return d.toHtml();
    };
    // A-1 is rich text, A-2 plain text holding a markup-like word, A-3 empty.
    const std::pair<const char*, QString> artikel[] = {
        {"A-1", reich(QStringLiteral("Lieferant Müller & Söhne, Spalt < 5 mm"))},
        {"A-2", QStringLiteral("font-family: Arial; Müller und Söhne")},
        {"A-3", QString()},
    };
    for (const auto& [nummer, zusatz] : artikel) {
        datenbank::Abfrage a =
            v.bereite(QStringLiteral("INSERT INTO artikel (artikelnummer, zusatztext) VALUES (?, ?)"));
        a.binde(1, QString::fromLatin1(nummer));
        a.binde(2, zusatz);
        a.ausfuehren();
    }
    const auto treffer = [&](const char* text) {
        const Artikelfilter f =
            Artikelfilter().enthaelt({u"artikelnummer", u"zusatztext"}, QString::fromUtf8(text));
        datenbank::Abfrage a = v.bereite(f.selectSql());
        f.binde(a);
        QStringList r;
        while (a.schritt()) r << a.text(u"artikelnummer");
        return r.join(u' ');
    };
    // The search ignores case and matches the '&' and '<' A-1 shows, though its markup holds them
    // as entities; '&amp;' itself matches nothing.
    EXPECT_EQ(treffer("müller & söhne"), "A-1");
    EXPECT_EQ(treffer("< 5 mm"), "A-1");
    // Only A-2 matches 'font-family', as its plain text holds it literally, while A-1's markup is
    // not searched.
    EXPECT_EQ(treffer("font-family"), "A-2");
    EXPECT_EQ(treffer("&amp;"), "");
    EXPECT_EQ(treffer("Söhne"), "A-1 A-2");
}
