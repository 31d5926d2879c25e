#pragma once
// Fixture of the stock list, stock value and label tests: articles and suppliers written into a fresh data
// folder, and the texts and bold marks of a recorded page.

#include <QString>
#include <QStringList>

#include <variant>

#include "core/datensaetze.h"
#include "core/programmzustand.h"
#include "datastore/artikel.h"
#include "datastore/datenbankdateien.h"
#include "datastore/kunden.h"
#include "datastore/satzzugriff.h"
#include "platform/druck.h"
#include "support/fixture.h"
#include "support/testdaten.h"

class LagerlistenTest : public ZavevozTest {
  public:
    // A stock article of its own (lagerartikel 1, infowert2 0) unless changed afterwards.
    static ArtikelSatz lagerartikel(const QString& nummer, const QString& bezeichnung, double bestand,
                                    double mindestbestand = 0, double ek = 0, const QString& lieferant = {}) {
        ArtikelSatz a;
        a.artikelnummer = nummer;
        a.bezeichnung = bezeichnung;
        a.bestand = bestand;
        a.mindestbestand = mindestbestand;
        a.ek = ek;
        a.lieferant = lieferant;
        a.lagerartikel = 1;
        return a;
    }
    static void speichere(const ArtikelSatz& a) {
        ASSERT_TRUE(SpeichereArtikel(a, false)) << a.artikelnummer.toStdString();
    }
    static void lieferant(const QString& nummer, const QString& firma, qint16 istLieferant = 1) {
        KundeSatz k;
        k.kundennummer = nummer;
        k.firma = firma;
        k.istlieferant = istLieferant;
        ASSERT_EQ(SpeichereKunde(k, QString(), false), Kundenspeicherung::Gespeichert);
    }

    // The text objects of a page: their first line's text, in drawing order.
    static std::vector<const druck::Textobjekt*> texte(const druck::Seite& seite) {
        std::vector<const druck::Textobjekt*> t;
        for (const druck::Objekt& o : seite.objekte)
            if (const auto* text = std::get_if<druck::Textobjekt>(&o)) t.push_back(text);
        return t;
    }
    static QString text(const druck::Textobjekt& t) {
        QStringList zeilen;
        for (const druck::Zeile& z : t.zeilen) zeilen << z.text;
        return zeilen.join(u' ');
    }
    // The text object whose text is `gesucht` (nullptr when none is).
    static const druck::Textobjekt* finde(const druck::Seite& seite, const QString& gesucht) {
        for (const druck::Textobjekt* t : texte(seite))
            if (text(*t) == gesucht) return t;
        return nullptr;
    }
};
