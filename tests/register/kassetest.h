/*
 * Runs the touch register against sample data, with its dialogs replaced by test doubles. SetUp
 * loads the global data and sets the user. It installs replacements for four openers: the article
 * and customer picks pop answers the test queued beforehand, and the print dialog and cash drawer
 * only record that they were called. A test writes articles and customers, calls oeffne, and
 * drives the window with gibEin, klicke and klickeZeile. It reads the result back through zeilen
 * and the recorded fields. TearDown unloads the register and removes the replacements in reverse
 * order of installation before the base teardown.
 */
#pragma once
// Fixture of the touch-register tests: the global settings file with its number ranges, sample articles and
// customers in the data folder, the register shown offscreen, and the openers it calls replaced: the pick
// dialogs answer what the test queues, the print dialog and the cash drawer record their calls.

#include <QAbstractButton>
#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QTabWidget>

#include <deque>
#include <functional>
#include <memory>
#include <ostream>
#include <vector>

#include "core/fenster.h"
#include "core/listenfeld.h"
#include "core/programmzustand.h"
#include "datastore/artikel.h"
#include "datastore/datenbankdateien.h"
#include "datastore/globaldaten.h"
#include "datastore/kunden.h"
#include "datastore/satzzugriff.h"
#include "register/zavevoz_kasse.h"
#include "support/fixture.h"

// Texts in failure messages as text.
static inline void PrintTo(const QString& s, std::ostream* os) {
    *os << '"' << s.toStdString() << '"';
}

class KasseTest : public ZavevozTest {
  protected:
    // What the print dialog saw when the register showed it.
    struct Druckaufruf {
        qint16 sofort = 0;
        QString nummer;
        qint16 ausgabemodus = 0;
        qint16 nurBondruck = 0;
        ZavevozSatz beleg;
    };

    void SetUp() override {
        ZavevozTest::SetUp();
        LadeGlobaleDaten();
        auto& z = zustand();
        z.GlobalUser = QStringLiteral("Berta");
        // The page start is set through a reference that outlives the window, so it is reset here
        // and again in TearDown; otherwise one test's paging would carry into the next.
        Zavevoz_Kasse::TouchSeitenAnfang() = 0;
        artikelErsatz_ = std::make_unique<OeffnerErsatz<Oeffner<void()>>>(OeffneArtikelauswahl(), [this] {
            ++artikelauswahlen;
            // An empty queue yields an empty QString, so a pick the test did not queue leaves an
            // empty number and name in the state.
            zustand().GewaehlteArtikelnummer = naechste(artikelantworten_);
            zustand().GewaehlteArtikelbezeichnung = naechste(bezeichnungsantworten_);
        });
        kundenErsatz_ = std::make_unique<OeffnerErsatz<Oeffner<void()>>>(OeffneKundenauswahl(), [this] {
            kundensuchtexte.push_back(zustand().KundensucheText);
            // The hook runs before the customers are cleared and the number is set, so it sees the
            // state as the open dialog would.
            if (waehrendKundenauswahl) waehrendKundenauswahl();
            // The dialog's searches replace the customer array.
            zustand().GeladeneKunden.leeren();
            zustand().GewaehlteKundennummer = naechste(kundenantworten_);
        });
        druckErsatz_ = std::make_unique<OeffnerErsatz<Oeffner<void()>>>(OeffneDruckform(), [this] {
            const auto& z = zustand();
            // Copies the state at the moment of the call, so later changes to the working document
            // do not alter the record; std::as_const selects the const index operator.
            drucke.push_back({z.SofortDruckausgabe, z.GewaehlteZavevozsnummer, z.AktuellerAusgabemodus,
                              z.NurBondruck,
                              std::as_const(z.GeladeneAuftraege)[Programmzustand::Arbeitsbeleg]});
        });
        ladeErsatz_ =
            std::make_unique<OeffnerErsatz<Oeffner<void()>>>(OeffneGeldlade(), [this] { ++geldladen; });
    }
    void TearDown() override {
        // The register is unloaded while the replacements are still installed, so anything it
        // opens on closing still reaches the doubles.
        Zavevoz_Kasse::entlade();
        Zavevoz_Kasse::TouchSeitenAnfang() = 0;
        ladeErsatz_.reset();
        druckErsatz_.reset();
        kundenErsatz_.reset();
        artikelErsatz_.reset();
        ZavevozTest::TearDown();
    }

    // --- data ---
    static ArtikelSatz artikel(const QString& nummer, const QString& name, double vk, double steuer = 20,
                               double fremd = 0) {
        ArtikelSatz a;
        a.artikelnummer = nummer;
        a.bezeichnung = name;
        a.vk = vk;
        // The purchase price is half the sale price, e.g. vk 10 gives ek 5; every sample article
        // is a stock article with 10 in stock.
        a.ek = vk / 2;
        a.steuersatz = steuer;
        a.infowert2 = fremd;
        a.lagerartikel = 1;
        a.bestand = 10;
        return a;
    }
    static void schreibeArtikel(const std::vector<ArtikelSatz>& saetze) {
        // The database is created only if missing, and all records go through one transaction that
        // is committed after the last write.
        if (!IstDatenbankVorhanden(Dateien::Artikel)) ErstelleArtikelDatenbank();
        datenbank::Verbindung v = OeffneDatenbank(Dateien::Artikel);
        datenbank::Transaktion t(v);
        satzzugriff::Satzschreiber<ArtikelSatz> s(v, ArtikelTabelle::tabelle());
        for (const ArtikelSatz& a : saetze) s.schreibe(a);
        t.bestaetige();
    }
    static KundeSatz kunde(const QString& nummer, const QString& firma, const QString& vorname,
                           const QString& nachname) {
        KundeSatz k;
        k.kundennummer = nummer;
        k.firma = firma;
        k.vorname = vorname;
        k.nachname = nachname;
        k.strasse = QStringLiteral("Hauptstraße 1");
        k.postleitzahl = QStringLiteral("1010");
        k.ort = QStringLiteral("Wien");
        k.land = QStringLiteral("Österreich");
        return k;
    }
    static void schreibeKunden(const std::vector<KundeSatz>& saetze) {
        if (!IstDatenbankVorhanden(Dateien::Kunden)) ErstelleKundenDatenbank();
        datenbank::Verbindung v = OeffneDatenbank(Dateien::Kunden);
        datenbank::Transaktion t(v);
        satzzugriff::Satzschreiber<KundeSatz> s(v, KundenTabelle::tabelle());
        for (const KundeSatz& k : saetze) s.schreibe(k);
        t.bestaetige();
    }
    // The stored article of a number (working article afterwards).
    static ArtikelSatz gespeicherterArtikel(const QString& nummer) {
        // Loads into the Arbeitsartikel slot of the shared state, replacing whatever the register
        // had there.
        LadeArtikelNachNummer(nummer);
        return std::as_const(zustand().GeladeneArtikel)[Programmzustand::Arbeitsartikel];
    }

    // --- the window ---
    Zavevoz_Kasse* oeffne() {
        k = Zavevoz_Kasse::instanz();
        // Form_Load runs before show; processEvents then lets the show and layout events finish
        // before the test reads any widget.
        k->Form_Load();
        k->show();
        QApplication::processEvents();
        return k;
    }
    template <class T>
    T* kind(const QString& name) const {
        T* w = k->findChild<T*>(name);
        // A missing child fails the test with its name as the message, but null is still returned
        // to the caller.
        EXPECT_NE(w, nullptr) << name.toStdString();
        return w;
    }
    QLineEdit* text(const char* name) const { return kind<QLineEdit>(QString::fromLatin1(name)); }
    Listenfeld* liste() const { return kind<Listenfeld>(QStringLiteral("ListView1")); }
    void klicke(const QString& name) const { kind<QAbstractButton>(name)->click(); }
    void klicke(const char* name) const { klicke(QString::fromLatin1(name)); }
    QString nummernvorschau() const { return kind<QTabWidget>(QStringLiteral("SSTab1"))->tabText(0); }

    // Text into a box, then Enter.
    static void gibEin(QLineEdit* feld, const QString& text) {
        feld->setText(text);
        // Return is sent with the text "\r", and sendEvent delivers it at once, so the box's
        // handling is done when this returns.
        QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
        QApplication::sendEvent(feld, &enter);
    }
    void verkaufe(const QString& text) const { gibEin(this->text("Text1"), text); }
    void klickeZeile(int zeile) const {
        Listenfeld* l = liste();
        // Aims at the centre of column 1 of the row; press and release go to the viewport, where
        // the view takes its mouse events.
        const QPoint p = l->visualRect(l->model()->index(zeile, 1)).center();
        QMouseEvent druecken(QEvent::MouseButtonPress, p, l->viewport()->mapToGlobal(p), Qt::LeftButton,
                             Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(l->viewport(), &druecken);
        QMouseEvent los(QEvent::MouseButtonRelease, p, l->viewport()->mapToGlobal(p), Qt::LeftButton,
                        Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(l->viewport(), &los);
    }
    // The list as "number × quantity" per row.
    std::vector<QString> zeilen() const {
        std::vector<QString> r;
        for (int i = 0; i < liste()->zeilen(); ++i)
            r.push_back(liste()->text(i, 1) + QStringLiteral(" × ") + liste()->text(i, 3));
        return r;
    }

    // --- the replaced openers ---
    void waehleArtikel(const QString& nummer, const QString& bezeichnung = {}) {
        // Both queues grow together, so the n-th article pick gets the n-th number paired with the
        // n-th name (empty by default).
        artikelantworten_.push_back(nummer);
        bezeichnungsantworten_.push_back(bezeichnung);
    }
    void waehleKunde(const QString& nummer) { kundenantworten_.push_back(nummer); }

    // Set by oeffne; null until a test opens the window.
    Zavevoz_Kasse* k = nullptr;
    int artikelauswahlen = 0;
    std::vector<QString> kundensuchtexte;
    // What happens while the customer pick dialog is open (its customer editor saving a customer …).
    std::function<void()> waehrendKundenauswahl;
    std::vector<Druckaufruf> drucke;
    int geldladen = 0;

  private:
    // Takes answers first in, first out; on an empty queue it returns an empty QString and leaves
    // the queue as is.
    static QString naechste(std::deque<QString>& antworten) {
        if (antworten.empty()) return {};
        QString a = antworten.front();
        antworten.pop_front();
        return a;
    }
    std::deque<QString> artikelantworten_, bezeichnungsantworten_, kundenantworten_;
    std::unique_ptr<OeffnerErsatz<Oeffner<void()>>> artikelErsatz_, kundenErsatz_, druckErsatz_, ladeErsatz_;
};
