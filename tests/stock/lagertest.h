/*
 * Test fixture for the stock tests, built on ZavevozTest, with static helpers only. The record
 * builders fill articles, suppliers, orders and positions in memory, and the caller stores them.
 * speichereZugang writes a goods-receipt row straight into the order database. The read-backs open
 * a new connection on each call, so they see whatever the code under test has stored by then.
 * klicke and klickeBei send mouse events straight to a tree view's viewport, so the list reacts
 * before the call returns.
 */
#pragma once
// Fixture of the stock tests: articles, suppliers, purchase orders with their positions and goods-receipt
// journal rows in the data folder, read-backs of stock, stock journal and journal, and the mouse on a list.

#include <QAbstractItemView>
#include <QApplication>
#include <QHeaderView>
#include <QMouseEvent>
#include <QTreeView>

#include <vector>

#include "core/aufzaehlungen.h"
#include "core/datensaetze.h"
#include "core/programmzustand.h"
#include "datastore/artikel.h"
#include "datastore/datenbankdateien.h"
#include "datastore/kunden.h"
#include "datastore/satzzugriff.h"
#include "support/fixture.h"
#include "support/testdaten.h"

class LagerTest : public ZavevozTest {
  protected:
    // Every article built here is a stock article whose supplier is "70001", the same customer
    // number that bestellung gives its orders. The purchase price defaults to 4.2, as it does in
    // position.
    static ArtikelSatz artikel(const QString& nummer, const QString& name, double bestand, double ek = 4.2) {
        ArtikelSatz a;
        a.artikelnummer = nummer;
        a.bezeichnung = name;
        a.lagerartikel = 1;
        a.bestand = bestand;
        a.ek = ek;
        a.lieferant = QStringLiteral("70001");
        return a;
    }
    // Only builds the record; unlike the other fixture's helper, it stores nothing.
    static KundeSatz lieferant(const QString& nummer, const QString& firma) {
        KundeSatz k;
        k.kundennummer = nummer;
        k.firma = firma;
        k.istlieferant = 1;
        return k;
    }
    // The type defaults to Bestellung and the archive flag aktiv to 0. The order date and the
    // history text "erstellt" are fixed, so later history entries are appended to a known start.
    static ZavevozSatz bestellung(const QString& nummer, const QString& firma, qint16 art = Bestellung,
                                  qint16 aktiv = 0) {
        ZavevozSatz b;
        b.auftragsnummer = nummer;
        b.art = art;
        b.aktiv = aktiv;
        b.firma = firma;
        b.kundennummer = QStringLiteral("70001");
        b.bearbeiter = QStringLiteral("Huber");
        b.auftragsdatum = DatumZeit::aus(QDate(2026, 2, 17));
        b.beleghistory = QStringLiteral("erstellt");
        return b;
    }
    // dbPosition is the position number within the order that auftragsnummer names.
    static PositionSatz position(const QString& nummer, qint16 pos, const QString& artikelnummer,
                                 const QString& name, double menge, double ek = 4.2) {
        PositionSatz p;
        p.auftragsnummer = nummer;
        p.dbPosition = pos;
        p.artikelnummer = artikelnummer;
        p.artikelbezeichnung = name;
        p.menge = menge;
        p.einkaufspreis = ek;
        p.auftragsdatum = DatumZeit::aus(QDate(2026, 2, 17));
        return p;
    }
    // An earlier receipt of the order: one journal row.
    static void speichereZugang(const QString& bestellnummer, const QString& artikelnummer, double menge) {
        // Creates the order database when it is missing, so a test can store an earlier receipt
        // before any booking has made the file.
        if (!IstDatenbankVorhanden(Dateien::Bestellung)) ErstelleBestellungDatenbank();
        datenbank::Verbindung v = OeffneDatenbank(Dateien::Bestellung);
        v.fuehreAus(u"INSERT INTO bestellung (bestellnummer, artikelnummer, menge) VALUES (?, ?, ?)",
                    {bestellnummer, artikelnummer, menge});
    }

    static double bestand(const QString& nummer) {
        datenbank::Verbindung v = OeffneDatenbank(Dateien::Artikel);
        // Expects the article to exist with a numeric stock; std::get throws
        // std::bad_variant_access when the stored value has another type, such as text.
        return std::get<double>(
            *v.einzelwert(u"SELECT bestand FROM artikel WHERE artikelnummer = ?", {nummer}));
    }
    // Rows of a query as "a|b|c" lines (NULL empty; numbers as the query prints them).
    static QStringList zeilen(const QString& datei, const QString& sql) {
        // When the file is missing, this returns an empty list rather than creating the file, so
        // "nothing written" reads as no rows.
        if (!IstDatenbankVorhanden(datei)) return {};
        datenbank::Verbindung v = OeffneDatenbank(datei);
        datenbank::Abfrage a = v.bereite(sql);
        QStringList r;
        while (a.schritt()) {
            QStringList felder;
            // Every column is read as text, so the SQL decides the format; for example
            // printf('%g', 6.0) gives "6".
            for (int i = 0; i < a.spaltenanzahl(); ++i) felder << a.text(i);
            r << felder.join(u'|');
        }
        return r;
    }
    static QStringList lagerjournal() {
        // No ORDER BY here, unlike zugangsjournal, which orders by rowid, the insertion order.
        return zeilen(Dateien::Lagerbewegungen,
                      QStringLiteral("SELECT Art, Artikelnummer, printf('%g', Menge) FROM Buchungen"));
    }
    static QStringList zugangsjournal() {
        return zeilen(
            Dateien::Bestellung,
            QStringLiteral(
                "SELECT bestellnummer, artikelnummer, printf('%g', menge) FROM bestellung ORDER BY rowid"));
    }
    static QString historie(const QString& nummer) {
        datenbank::Verbindung v = OeffneDatenbank(Dateien::Zavevoz);
        return std::get<QString>(
            *v.einzelwert(u"SELECT beleghistory FROM zavevoz WHERE auftragsnummer = ?", {nummer}));
    }
    static qint64 aktiv(const QString& nummer) {
        datenbank::Verbindung v = OeffneDatenbank(Dateien::Zavevoz);
        // The archive flag is read as an integer; std::get throws if the column holds another
        // type.
        return std::get<qint64>(
            *v.einzelwert(u"SELECT aktiv FROM zavevoz WHERE auftragsnummer = ?", {nummer}));
    }

    // The mouse on a cell of a shown list: press and release, optionally a double-click after them.
    static void klicke(QTreeView* liste, int zeile, int spalte, bool doppelt = false) {
        // x is the middle of the column's header section, in viewport coordinates; y is the middle
        // of the cell's visual rectangle. The row must be visible, or the point falls outside the
        // viewport.
        const QPoint p(
            liste->header()->sectionViewportPosition(spalte) + liste->header()->sectionSize(spalte) / 2,
            liste->visualRect(liste->model()->index(zeile, spalte)).center().y());
        klickeBei(liste, p, doppelt);
    }
    static void klickeBei(QTreeView* liste, const QPoint& p, bool doppelt = false) {
        QWidget* v = liste->viewport();
        // Each event names the left button as the one acting, and knoepfe as the buttons still
        // held after it: held on press and double-click, none on release.
        const auto senden = [v, p](QEvent::Type art, Qt::MouseButtons knoepfe) {
            QMouseEvent e(art, p, v->mapToGlobal(p), Qt::LeftButton, knoepfe, Qt::NoModifier);
            QApplication::sendEvent(v, &e);
        };
        senden(QEvent::MouseButtonPress, Qt::LeftButton);
        senden(QEvent::MouseButtonRelease, Qt::NoButton);
        // A double-click follows the first press and release with a double-click event and a
        // second release, the order in which Qt delivers a real double-click.
        if (!doppelt) return;
        senden(QEvent::MouseButtonDblClick, Qt::LeftButton);
        senden(QEvent::MouseButtonRelease, Qt::NoButton);
    }
};
