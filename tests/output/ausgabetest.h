#pragma once
// Fixture of the document-output tests: the rates 0/10/20 %, "€", the number ranges of every kind, a working
// invoice RE1001 for a customer in Vienna without positions and without template elements, and helpers that
// read the drawn page list.

#include <QDate>
#include <QRegularExpression>

#include <gtest/gtest.h>

#include <optional>

#include "core/aufzaehlungen.h"
#include "core/formulardokument.h"
#include "core/programmzustand.h"
#include "platform/druck.h"
#include "support/fixture.h"

class AusgabeTest : public ZavevozTest {
  protected:
    void SetUp() override {
        ZavevozTest::SetUp();
        auto& z = zustand();
        z.MwStSaetze = {0, 0, 10, 20};
        z.WaehrungsSymbol = QStringLiteral("€");
        z.ArbeitsplatzKennung = QStringLiteral("PC1");
        for (qint16 art = 0; art < BelegartAnzahl; ++art) {
            z.GeladeneNummernkreise[art + 1].bezeichnung = Belegartname(art);
            z.GeladeneNummernkreise[art + 1].type = art;
        }
        ZavevozSatz& d = beleg();
        d.auftragsnummer = QStringLiteral("RE1001");
        d.art = Rechnung;
        d.kundennummer = QStringLiteral("10001");
        d.firma = QStringLiteral("Muster GmbH");
        d.vorname = QStringLiteral("Anna");
        d.nachname = QStringLiteral("Huber");
        d.strasse = QStringLiteral("Hauptstraße 1");
        d.postleitzahl = QStringLiteral("1010");
        d.ort = QStringLiteral("Wien");
        d.land = QString::fromUtf16(u"Österreich");
        d.bearbeiter = QStringLiteral("Tessmoor");
        d.auftragsdatum = DatumZeit::aus(QDate(2024, 3, 1));
        d.steuerbar = 1;
        FormularDokument().CloseDoc();
    }
    void TearDown() override {
        FormularDokument().CloseDoc();
        ZavevozTest::TearDown();
    }

    static ZavevozSatz& beleg() { return zustand().GeladeneAuftraege[Programmzustand::Arbeitsbeleg]; }
    static druck::Dokument& doc() { return FormularDokument(); }

    // Fills slot `slot` (dbPosition = slot); normalpreis = preis unless given.
    static PositionSatz& position(int slot, qint16 art, const QString& nummer, const QString& bezeichnung,
                                  double menge, double preis, double steuer,
                                  std::optional<double> normalpreis = std::nullopt) {
        PositionSatz& p = zustand().Positionen[slot];
        p = PositionSatz{};
        p.auftragsnummer = beleg().auftragsnummer;
        p.dbPosition = static_cast<qint16>(slot);
        p.art = art;
        p.artikelnummer = nummer;
        p.artikelbezeichnung = bezeichnung;
        p.menge = menge;
        p.preis = preis;
        p.normalpreis = normalpreis.value_or(preis);
        p.steuer = steuer;
        p.einheit = art == Nebenleistung ? QString() : QStringLiteral("Stk");
        p.lieferdatum = beleg().auftragsdatum;
        zustand().AnzahlPositionen = std::max(zustand().AnzahlPositionen, slot);
        return p;
    }
    // The example invoice: 2 × 50,00 at 20 %, 1 × 30,00 at 10 %, shipping 2 × 5,90 at 20 %.
    static void beispielrechnung() {
        position(1, Stammartikel, QStringLiteral("A-100"), QStringLiteral("Bürostuhl Ergo"), 2, 50, 20);
        position(2, Stammartikel, QStringLiteral("B-200"), QStringLiteral("Fachbuch Buchhaltung"), 1, 30, 10);
        position(3, Nebenleistung, QStringLiteral("SPED"), QStringLiteral("Versand"), 2, 5.9, 20);
    }

    static const druck::Seitenliste& seiten() { return doc().Seiten(); }
    static int seitenzahl() { return static_cast<int>(seiten().seiten.size()); }
    // The texts of page `seite` (1-based), one line each.
    static QStringList texte(int seite) { return seiten().texte(seite - 1); }
    static QStringList alleTexte() {
        QStringList l;
        for (int s = 1; s <= seitenzahl(); ++s) l += texte(s);
        return l;
    }
    static bool hatText(const QString& t) { return alleTexte().contains(t); }
    static bool hatTextBeginnend(const QString& t) {
        for (const QString& s : alleTexte())
            if (s.startsWith(t)) return true;
        return false;
    }

    // Text objects of a page whose first line is `text` (trailing blanks ignored).
    static std::vector<const druck::Textobjekt*> textobjekte(int seite, const QString& text) {
        std::vector<const druck::Textobjekt*> v;
        for (const druck::Objekt& o : seiten().seiten.at(static_cast<std::size_t>(seite - 1)).objekte)
            if (const auto* t = std::get_if<druck::Textobjekt>(&o))
                if (!t->zeilen.empty() && t->zeilen.front().text.trimmed() == text.trimmed()) v.push_back(t);
        return v;
    }
    // The amount drawn in the totals column (16.0 to 19.4) level with the label `label`, on any page; "" when
    // there is no such label.
    static QString betragZu(const QString& label) {
        for (int s = 1; s <= seitenzahl(); ++s) {
            for (const druck::Textobjekt* l : textobjekte(s, label)) {
                for (const druck::Objekt& o : seiten().seiten.at(static_cast<std::size_t>(s - 1)).objekte) {
                    const auto* t = std::get_if<druck::Textobjekt>(&o);
                    if (t && t != l && std::abs(t->box.left() - 16.0) < 1e-6 &&
                        std::abs(t->box.top() - l->box.top()) < 1e-6 && !t->zeilen.empty())
                        return t->zeilen.front().text;
                }
            }
        }
        return {};
    }
    // Top edges of the position numbers (column 2.3) of a page.
    static std::vector<double> zeilenOben(int seite) {
        std::vector<double> v;
        for (const druck::Objekt& o : seiten().seiten.at(static_cast<std::size_t>(seite - 1)).objekte)
            if (const auto* t = std::get_if<druck::Textobjekt>(&o))
                if (std::abs(t->box.left() - 2.3) < 1e-6) v.push_back(t->box.top());
        return v;
    }
};
