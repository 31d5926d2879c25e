/*
 * Base fixture for the order editor tests. SetUp loads the global data, sets the price-group names
 * and the user, then installs the order window. Helpers build document, position, customer and
 * article records with fixed sample values, store them, and read stock and the stock journal back.
 * Others drive the editor with synthesized key and focus events. lade() shows the editor
 * non-modally for handler tests, while oeffne() runs the real opener and inspects the modal editor
 * from a zero-delay timer.
 */
#pragma once
// Fixture of the order editor's tests: a data folder with the seeded global settings file, sample documents
// with positions and customers, and the editor driven through its real controls.

#include <QApplication>
#include <QCheckBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTextEdit>
#include <QTimer>

#include <functional>
#include <vector>

#include "core/belegbetraege.h"
#include "core/datensaetze.h"
#include "core/datumsfeld.h"
#include "core/einstellungsspeicher.h"
#include "core/fenster.h"
#include "core/listenfeld.h"
#include "core/programmzustand.h"
#include "core/steuerelemente.h"
#include "datastore/artikel.h"
#include "datastore/datenbankdateien.h"
#include "datastore/globaldaten.h"
#include "datastore/kunden.h"
#include "datastore/satzzugriff.h"
#include "ordereditor/fenster_installieren.h"
#include "ordereditor/zavevoz_zavevozform.h"
#include "platform/system.h"
#include "support/fixture.h"
#include "support/testdaten.h"

class EditorTest : public ZavevozTest {
  protected:
    // The price-group names and user are set after the global data is loaded, with slot 0 left
    // empty, and the window is installed last, after these values.
    void SetUp() override {
        ZavevozTest::SetUp();
        LadeGlobaleDaten();
        auto& z = zustand();
        z.PreisgruppenNamen = {QString(), QStringLiteral("Kundenpreis"), QStringLiteral("Händlerpreis"),
                               QStringLiteral("Großhandelspreis"), QStringLiteral("Spezialpreis")};
        LadeFreifeldNamen();
        z.GlobalUser = QStringLiteral("Tessmoor");
        InstalliereAuftragsFenster();
    }
    void TearDown() override {
        // The editor instance is unloaded before the base teardown, so none carries over into the
        // next test.
        Zavevoz_Zavevozform::entlade();
        ZavevozTest::TearDown();
    }

    // The counter of a number range as loaded (the preview shows it).
    static qint32 zaehler(qint16 art) { return zustand().GeladeneNummernkreise[art + 1].nummer; }

    // Net and gross are not set here. When both compare equal to 0, speichere() computes them from
    // the document's positions.
    static ZavevozSatz beleg(const QString& nummer, qint16 art,
                             const QString& kunde = QStringLiteral("10001")) {
        ZavevozSatz b;
        b.auftragsnummer = nummer;
        b.art = art;
        b.kundennummer = kunde;
        b.bearbeiter = QStringLiteral("Flandrik");
        b.auftragsdatum = DatumZeit::aus(QDate(2025, 3, 3), QTime(9, 30));
        b.lieferdatum = DatumZeit::aus(QDate(2025, 3, 4));
        b.faelligkeitsdatum = DatumZeit::aus(QDate(2025, 3, 17));
        b.firma = QStringLiteral("Müller & Söhne GmbH");
        b.nachname = QStringLiteral("Müller");
        b.vorname = QStringLiteral("Anna");
        b.strasse = QStringLiteral("Hauptstraße 12");
        b.postleitzahl = QStringLiteral("1010");
        b.ort = QStringLiteral("Wien");
        b.land = QStringLiteral("Österreich");
        b.liefernachname = QStringLiteral("Lager Süd");
        b.lieferort = QStringLiteral("Graz");
        b.header = QStringLiteral("Vielen Dank für Ihren Auftrag.\r\nWir liefern wie folgt:");
        b.footer = QStringLiteral("Zahlbar binnen 14 Tagen.");
        b.zahlungsbedingungen = QStringLiteral("Zahlbar innerhalb von 7 Tagen ohne Abzug");
        b.lieferart = QStringLiteral("DHL");
        b.zahlart = QStringLiteral("Banküberweisung");
        b.email = QStringLiteral("office@mueller.at");
        b.freifeld1 = QStringLiteral("Projekt Nord");
        b.freifeld3 = QStringLiteral("+43 1 234567");
        b.beleghistory = QStringLiteral("Deduziz erstellt am 03.03.2025 09:30:00");
        b.steuerbar = 1;
        return b;
    }

    // The normal price is set equal to the price, and art defaults to 0.
    static PositionSatz position(const QString& nummer, qint16 pos, const QString& artikel, double menge,
                                 double preis, double steuer, qint16 art = 0) {
        PositionSatz p;
        p.auftragsnummer = nummer;
        p.dbPosition = pos;
        p.artikelnummer = artikel;
        // An article number of TEXT names the position Hinweis; any other number becomes "Artikel
        // " followed by the number.
        p.artikelbezeichnung =
            artikel == u"TEXT" ? QStringLiteral("Hinweis") : QStringLiteral("Artikel ") + artikel;
        p.menge = menge;
        p.einheit = QStringLiteral("Stk");
        p.preis = preis;
        p.normalpreis = preis;
        p.steuer = steuer;
        p.art = art;
        p.lieferdatum = DatumZeit::aus(QDate(2025, 3, 4));
        return p;
    }

    // Documents as the program stores them: a document given no totals (both 0) gets those of its positions.
    static void speichere(const std::vector<ZavevozSatz>& belege,
                          const std::vector<PositionSatz>& positionen = {}) {
        // The loop works on a copy, so the caller's records keep their given totals.
        std::vector<ZavevozSatz> mitBetraegen = belege;
        for (ZavevozSatz& b : mitBetraegen) {
            // A document with either total already set is stored as given.
            if (b.nettobetrag != GespeicherteZahl(0.0) || b.bruttobetrag != GespeicherteZahl(0.0)) continue;
            // Matching positions fill slots 1 upward of a fixed list of 2000, and any beyond 2000
            // are left out of the totals. For example, two positions for RE-1 fill slots 1 and 2,
            // and i ends at 2.
            Satzliste<PositionSatz, 2000> liste;
            int i = 0;
            for (const PositionSatz& p : positionen)
                if (p.auftragsnummer == b.auftragsnummer && i < 2000) liste[++i] = p;
            // With no positions the totals stay 0.
            if (i == 0) continue;
            const Belegbetraege betraege = BetraegeDerPositionen(b, liste, zustand().MwStSaetze);
            // Totals are taken over only when at least one position counted as listed.
            if (betraege.gelistet > 0) UebernimmBelegbetraege(b, betraege);
        }
        testdaten::speichereBelege(mitBetraegen, positionen);
    }

    static KundeSatz kunde(const QString& nummer, bool steuerbar) {
        KundeSatz k;
        k.kundennummer = nummer;
        k.firma = QStringLiteral("Kunde ") + nummer;
        k.steuerbareumsaetze = steuerbar;
        return k;
    }
    static void speichereKunden(const std::vector<KundeSatz>& kunden) { testdaten::speichereKunden(kunden); }

    static ArtikelSatz artikel(const QString& nummer, const QString& bezeichnung, double vk) {
        ArtikelSatz a;
        a.artikelnummer = nummer;
        a.bezeichnung = bezeichnung;
        a.vk = vk;
        a.einheit = QStringLiteral("Stk");
        a.infotext1 = QStringLiteral("000005000010000020");
        return a;
    }
    static double bestand(const QString& nummer) {
        // Reads the bestand column for that article number. std::get throws bad_variant_access if
        // the value is not a double.
        datenbank::Verbindung v = OeffneDatenbank(Dateien::Artikel);
        return std::get<double>(
            *v.einzelwert(u"SELECT bestand FROM artikel WHERE artikelnummer = ?", {nummer}));
    }
    // The stock journal as "Art|Artikelnummer|Menge" lines.
    static QStringList journal() {
        // If no stock-movements database exists yet, the result is an empty list and no database
        // is opened.
        if (!IstDatenbankVorhanden(Dateien::Lagerbewegungen)) return {};
        datenbank::Verbindung v = OeffneDatenbank(Dateien::Lagerbewegungen);
        datenbank::Abfrage a = v.bereite(u"SELECT Art, Artikelnummer, Menge FROM Buchungen ORDER BY ID");
        QStringList r;
        while (a.schritt()) r << a.text(0) + u'|' + a.text(1) + u'|' + QString::number(a.zahl(2));
        return r;
    }

    // The editor loaded for the hand-over values and shown (not modal), for tests of its handlers.
    Zavevoz_Zavevozform& lade() {
        // A failing Form_Load is recorded as a test failure, but the form is still shown and
        // returned. processEvents lets the show and any queued events run before the test acts.
        Zavevoz_Zavevozform* f = Zavevoz_Zavevozform::instanz();
        EXPECT_TRUE(f->Form_Load());
        f->show();
        QApplication::processEvents();
        return *f;
    }

    // Runs the opener as a caller does; `pruefe` sees the modal editor once it is shown, then it is closed
    // without saving. Returns whether the editor was shown.
    bool oeffne(const std::function<void(Zavevoz_Zavevozform&)>& pruefe) {
        // The zero-delay single-shot timer first fires inside the modal loop that the opener call
        // starts. If the editor is missing or hidden at that moment, the callback returns without
        // retrying and gezeigt stays false. done(Rejected) ends the modal loop, so the opener call
        // returns.
        bool gezeigt = false;
        QTimer zeitgeber;
        zeitgeber.setSingleShot(true);
        QObject::connect(&zeitgeber, &QTimer::timeout, [&] {
            if (!Zavevoz_Zavevozform::hatInstanz()) return;
            Zavevoz_Zavevozform* f = Zavevoz_Zavevozform::instanz();
            if (!f->isVisible()) return;
            gezeigt = true;
            pruefe(*f);
            f->done(QDialog::Rejected);
        });
        zeitgeber.start(0);
        OeffneZavevozform()();
        return gezeigt;
    }

    // Keys as the user types them: press and release, with the character for printable ones.
    static void taste(QWidget* w, int key, const QString& text = {}) {
        QKeyEvent druecken(QEvent::KeyPress, key, Qt::NoModifier, text);
        QApplication::sendEvent(w, &druecken);
        QKeyEvent los(QEvent::KeyRelease, key, Qt::NoModifier, text);
        QApplication::sendEvent(w, &los);
    }
    // A key with modifiers (Ctrl with the context-menu key …), pressed and released.
    static void tasteMit(QWidget* w, int key, Qt::KeyboardModifiers umschalt) {
        // No text is passed, so these events carry no character.
        QKeyEvent druecken(QEvent::KeyPress, key, umschalt);
        QApplication::sendEvent(w, &druecken);
        QKeyEvent los(QEvent::KeyRelease, key, umschalt);
        QApplication::sendEvent(w, &los);
    }
    static void tippe(QWidget* w, const QString& text) {
        // Letters go out as Key_A and every other character as Key_1, each carrying the character
        // as its text. For example, "1,5" becomes three Key_1 events with the texts 1, comma and
        // 5.
        for (QChar c : text) taste(w, c.isLetter() ? Qt::Key_A : Qt::Key_1, QString(c));
    }
    // Replaces a box's text as typing would, then releases a key in it.
    static void gibEin(QLineEdit* w, const QString& text, int key = Qt::Key_1) {
        // Focusing, selecting all and del empty the box, so the typed text replaces the old one.
        // Key_1 is the marker for no extra key; any other key, such as Return, is pressed after
        // the text.
        w->setFocus();
        w->selectAll();
        w->del();
        tippe(w, text);
        if (key != Qt::Key_1) taste(w, key);
    }
    static void verlasse(QWidget* w) {
        // Only the focus-out event is sent, with a Tab reason. Focus does not actually move, so
        // the box's leave handling runs while it keeps focus.
        QFocusEvent aus(QEvent::FocusOut, Qt::TabFocusReason);
        QApplication::sendEvent(w, &aus);
    }

    static QStringList eintraege(const Kombinationsfeld* c) {
        QStringList l;
        for (int i = 0; i < c->count(); ++i) l << c->itemText(i);
        return l;
    }
};

// Records what the editor asks the desktop to open; `gelingt` is what the desktop answers.
class Oeffnungsaufzeichnung final : public systemdienste::Oeffner {
  public:
    // Keeps a reference to the caller's list, which must outlive the recorder.
    Oeffnungsaufzeichnung(QStringList& liste, bool gelingt) : liste_(liste), gelingt_(gelingt) {}
    bool oeffne(const QString& pfad) override {
        liste_ << pfad;
        // Every path is recorded, even when the answer is false.
        return gelingt_;
    }

  private:
    QStringList& liste_;
    bool gelingt_;
};
