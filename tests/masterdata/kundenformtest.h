/*
 * Builds on StammdatenTest. SetUp puts a customer number base, price group names, free field names
 * and three payment terms into the program state, and sends every address the system opener gets
 * into geoeffnet; TearDown unloads the form and removes that opener. A test writes rows, calls
 * oeffne to set the edit mode and chosen number and to load and show the single form, then reaches
 * its controls through kind and the typed helpers. ersetze, waehle and klicke change controls
 * through real key, signal and mouse input, and zeilen, zeile and unterschiede read back what a
 * save wrote.
 */
#pragma once
// Fixture of the customer editor tests: sample customers, documents and postcodes, opening and closing
// Zavevoz_Kundenform, its controls by name and the user's ways of changing them.

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QListView>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>

#include <variant>

#include "core/fenster.h"
#include "core/listenfeld.h"
#include "core/programmzustand.h"
#include "core/steuerelemente.h"
#include "datastore/belege.h"
#include "masterdata/zavevoz_kundenform.h"
#include "platform/system.h"
#include "stammdatentest.h"

class Kundenform : public StammdatenTest {
  protected:
    // Addresses opened with their program, recorded.
    class Oeffnungen final : public systemdienste::Oeffner {
      public:
        // Holds a reference to the fixture's geoeffnet, so the list must live as long as this
        // opener is installed; TearDown resets the opener before the fixture goes away.
        explicit Oeffnungen(QStringList& ziel) : ziel_(ziel) {}
        // Always reports success, so the code under test never takes its failed-open path here.
        bool oeffne(const QString& adresse) override {
            ziel_ << adresse;
            return true;
        }

      private:
        QStringList& ziel_;
    };

    void SetUp() override {
        StammdatenTest::SetUp();
        Programmzustand& z = zustand();
        z.NummernkreisKunden = 10000;
        // The first entry is left empty, so the four named groups take indexes 1 to 4.
        z.PreisgruppenNamen = {QString(), QStringLiteral("Kundenpreis"), QStringLiteral("Händlerpreis"),
                               QStringLiteral("Großhandelspreis"), QStringLiteral("Spezialpreis")};
        // Only slots 1 to 8 are named; slot 0 is left as it was.
        for (int i = 1; i <= 8; ++i) z.FreifeldNamen[std::size_t(i)] = QStringLiteral("Freifeld %1").arg(i);
        auto& b = z.GeladeneZahlungsbedingungen;
        b[1] = {QStringLiteral("14T"), QStringLiteral("14 Tage netto"), 0, 0, 14};
        b[2] = {QStringLiteral("leer"), QString(), 3, 5, 60};  // no text: no entry
        // Its text, skonto, skonto days and term are the same as in voll(), so a full customer's
        // payment terms match a loaded entry.
        b[3] = {QStringLiteral("Skonto"), QStringLiteral("10 Tage 2,5 % Skonto, 30 Tage netto"), 2.5, 10, 30};
        // Installed after the base SetUp, so every open the form does during the test is recorded
        // instead of starting a program.
        systemdienste::setzeOeffner(std::make_unique<Oeffnungen>(geoeffnet));
    }
    void TearDown() override {
        // The form is unloaded before the opener and the base state go, so no window from this
        // test is still bound to them.
        Zavevoz_Kundenform::entlade();
        systemdienste::setzeOeffner(nullptr);
        StammdatenTest::TearDown();
    }

    // A customer with every column filled.
    static KundeSatz voll() {
        // Every column differs from a default KundeSatz, so unterschiede against a saved row names
        // any column a save lost or changed.
        KundeSatz k;
        k.anrede = QStringLiteral("Frau");
        k.kundennummer = QStringLiteral("10042");
        k.vorname = QStringLiteral("Maria");
        k.nachname = QStringLiteral("Huber-Schönberger");
        k.firma = QStringLiteral("Huber & Söhne Elektrotechnik GmbH");
        k.matchcode = QStringLiteral("HUBER");
        k.ansprechpartner = QStringLiteral("Ing. Franz Huber");
        k.zusatz = QStringLiteral("Abteilung Einkauf");
        k.postleitzahl = QStringLiteral("1010");
        k.ort = QStringLiteral("Wien");
        k.strasse = QStringLiteral("Mariahilfer Straße 123/4/12");
        k.land = QStringLiteral("Österreich");
        k.telefon = QStringLiteral("+43 1 5123456");
        k.telefon2 = QStringLiteral("+43 664 1234567");
        k.telefax = QStringLiteral("+43 1 5123456-99");
        k.email = QStringLiteral("office@huber-elektro.at");
        k.internet = QStringLiteral("www.huber-elektro.at");
        k.Freifeld1 = QStringLiteral("Stammkunde seit 2009");
        k.Freifeld2 = QStringLiteral("Lieferung nur vormittags");
        k.Freifeld3 = QStringLiteral("F3");
        k.Freifeld4 = QStringLiteral("F4");
        k.Freifeld5 = QStringLiteral("F5");
        k.Freifeld6 = QStringLiteral("F6");
        k.Freifeld7 = QStringLiteral("F7");
        k.Freifeld8 = QStringLiteral("F8");
        k.gesamtumsatz = 70;
        k.anlagedatum = QStringLiteral("15.03.2011 10:20:30");
        k.letzteaenderung = QStringLiteral("01.02.2020 08:00:00");
        k.istlieferant = 1;
        k.liefervorname = QStringLiteral("Josef");
        k.liefernachname = QStringLiteral("Huber");
        k.Lieferfirma = QStringLiteral("Huber Lager");
        k.Lieferansprechpartner = QStringLiteral("Lagerleitung");
        k.lieferzusatz = QStringLiteral("Tor 3");
        k.lieferstrasse = QStringLiteral("Industriestraße 7");
        k.Lieferpostleitzahl = QStringLiteral("2351");
        k.lieferort = QStringLiteral("Wiener Neudorf");
        k.lieferland = QStringLiteral("Österreich");
        k.liefertelefon = QStringLiteral("+43 2236 12345");
        k.versandart = QStringLiteral("Lieferung per Spedition");
        k.lieferstopp = 1;
        k.gesperrt = 1;
        k.preisgruppe = 2;
        k.uid = QStringLiteral("ATU12345678");
        // Three decimals, while the form shows two ("12,35"), so a test can tell whether an
        // untouched box keeps the stored value; kreditrahmen below does the same.
        k.rabatt = 12.345;
        k.steuerbareumsaetze = false;
        k.zahlungsbedingungen = QStringLiteral("10 Tage 2,5 % Skonto, 30 Tage netto");
        k.skontotage = 10;
        k.zahlungsziel = 30;
        k.skonto = 2.5;
        k.kreditrahmen = 15000.555;
        k.Kontonummer = QStringLiteral("123456789");
        k.Bankleitzahl = QStringLiteral("12000");
        k.Bank = QStringLiteral("Erste Bank");
        k.IBAN = QStringLiteral("AT611904300234573201");
        k.BIC = QStringLiteral("GIBAATWWXXX");
        k.Einzugsermaechtigung = 1;
        k.zahlart = QStringLiteral("Banküberweisung");
        // CRLF line breaks with an empty line between, to check that the remark box's line ends
        // come back as stored.
        k.bemerkung = QStringLiteral("Zeile 1\r\nZeile 2\r\n\r\nZeile 4");
        k.derzeitinarbeit = false;
        return k;
    }

    // The rows of a number, in the order written.
    static std::vector<KundeSatz> zeilen(const QString& nummer) {
        datenbank::Verbindung v = OeffneDatenbank(Dateien::Kunden);
        // ORDER BY rowid gives the rows in insertion order; all rows with the number are returned,
        // so a second row for one number shows up.
        datenbank::Abfrage a = v.bereite(u"SELECT * FROM kunden WHERE kundennummer = ? ORDER BY rowid");
        a.binde(1, nummer);
        // The reader is built once from the prepared query and then fills one record per step.
        const satzzugriff::Satzleser<KundeSatz> leser(a);
        std::vector<KundeSatz> r;
        while (a.schritt()) {
            r.emplace_back();
            leser.lies(a, r.back());
        }
        return r;
    }
    static KundeSatz zeile(const QString& nummer) {
        // Exactly one row is expected; with none the failure is recorded and a default record
        // returned, with several the first one.
        const auto r = zeilen(nummer);
        EXPECT_EQ(r.size(), 1u) << nummer.toStdString();
        return r.empty() ? KundeSatz{} : r.front();
    }
    static qint64 anzahlZeilen() {
        datenbank::Verbindung v = OeffneDatenbank(Dateien::Kunden);
        // The step's result is not checked; COUNT(*) always yields one row.
        datenbank::Abfrage a = v.bereite(u"SELECT COUNT(*) FROM kunden");
        a.schritt();
        return a.ganz(0);
    }
    // The columns in which two rows differ.
    static QStringList unterschiede(const KundeSatz& x, const KundeSatz& y) {
        QStringList r;
        // Each field holds a member pointer in a variant; std::visit compares that member of both
        // records with ==, and the names come out in Satzfelder order.
        for (const Satzfeld<KundeSatz>& f : Satzfelder<KundeSatz>()) {
            const bool gleich = std::visit([&](auto z) { return x.*z == y.*z; }, f.zeiger);
            if (!gleich) r << QString::fromLatin1(f.name);
        }
        return r;
    }

    // Documents of the documents file.
    static ZavevozSatz beleg(const QString& nummer, qint16 art, const QString& kunde, double netto) {
        ZavevozSatz b;
        b.auftragsnummer = nummer;
        b.art = art;
        b.kundennummer = kunde;
        b.nettobetrag = netto;
        // Gross is net times 1.2: a net of 100 gives 120, shown as "120,00" in the history.
        b.bruttobetrag = netto * 1.2;
        // A fixed order date and time for every document, so the expected date texts in the
        // history tests hold.
        b.auftragsdatum = DatumZeit::aus(QDate(2024, 3, 5), QTime(9, 30));
        return b;
    }

    // A small postcode file keyed like the supplied one.
    void legePlzDateiAn() {
        // The file is created new with the program's postcode key, so the form opens it as it
        // opens the supplied one.
        datenbank::Verbindung v(datei(Dateien::Plz), zustand().PlzSchluessel, datenbank::Zugriff::Neu);
        v.fuehreAus(u"CREATE TABLE plz (plz TEXT, ort TEXT, bundesland TEXT, land TEXT)");
        // Postcode 1230 stands in two countries and Graz has two postcodes, so a lookup by code
        // and one by town each have more than one hit.
        const char* zeilen[][4] = {
            {"1010", "Wien", "Wien", "A"},           {"1230", "Wien", "Wien", "A"},
            {"8010", "Graz", "Steiermark", "A"},     {"8020", "Graz", "Steiermark", "A"},
            {"1230", "Berlin", "Berlin", "D"},       {"8001", "Zürich", "Zürich", "CH"},
            {"4010", "Linz", "Oberösterreich", "A"},
        };
        for (const auto& z : zeilen)
            v.fuehreAus(u"INSERT INTO plz VALUES (?, ?, ?, ?)", {z[0], z[1], z[2], z[3]});
    }

    void oeffne(const QString& nummer = {}, qint16 bearbeiten = -1) {
        Programmzustand& z = zustand();
        // With the default -1 the mode follows the number: an empty number opens in mode 0, any
        // other in mode 1.
        z.DatensatzBearbeiten = bearbeiten >= 0 ? bearbeiten : (nummer.isEmpty() ? 0 : 1);
        z.GewaehlteKundennummer = nummer;
        f = Zavevoz_Kundenform::instanz();
        f->Form_Load();
        f->show();
        f->activateWindow();
        // Lets the show and activate events run, so the tests see the form as it is after it
        // opened.
        QApplication::processEvents();
    }
    void schliesse() {
        Zavevoz_Kundenform::entlade();
        // After this offen() is false and the control helpers must not be called until the next
        // oeffne.
        f = nullptr;
    }
    template <class T>
    T* kind(const char* name) {
        // Searches all descendants by object name; a missing name records a failure and returns
        // nullptr.
        T* w = f->findChild<T*>(QString::fromLatin1(name));
        EXPECT_NE(w, nullptr) << name;
        return w;
    }
    QLineEdit* text(const char* name) { return kind<QLineEdit>(name); }
    QCheckBox* check(const char* name) { return kind<QCheckBox>(name); }
    Kombinationsfeld* combo(const char* name) { return kind<Kombinationsfeld>(name); }
    QPushButton* knopf(const char* name) { return kind<QPushButton>(name); }
    QListView* liste(const char* name) { return kind<QListView>(name); }
    Listenfeld* listenfeld(const char* name) { return kind<Listenfeld>(name); }
    QTabWidget* tabs() { return kind<QTabWidget>("SSTab1"); }
    // A click on an entry of a combo box's list.
    static void waehle(QComboBox* k, int eintrag) {
        // setCurrentIndex does not emit activated, which Qt emits only on user choice, so it is
        // emitted by hand to reach the form's handlers for a click.
        k->setCurrentIndex(eintrag);
        emit k->activated(eintrag);
    }
    // Replaces a box's text as a user does: its tab shown, select all, then one key pressed and released in the
    // box types the new text over it (Delete for an empty one).
    void ersetze(QLineEdit* feld, const QString& neu) {
        // Shows the tab that holds the box first, because a box on a hidden tab cannot take the
        // focus the key event needs.
        for (int i = 0; i < tabs()->count(); ++i)
            if (tabs()->widget(i)->isAncestorOf(feld)) tabs()->setCurrentIndex(i);
        feld->setFocus();
        feld->selectAll();
        // With all text selected the key's text replaces it in one step; Delete clears the
        // selection when the new text is empty.
        taste(feld, neu.isEmpty() ? Qt::Key_Delete : Qt::Key_A, neu);
    }
    // The texts shown by a hit list.
    static QStringList eintraege(QListView* l) {
        QStringList r;
        // Reads the display text of column 0 of each model row.
        for (int i = 0; i < l->model()->rowCount(); ++i) r << l->model()->index(i, 0).data().toString();
        return r;
    }
    using StammdatenTest::klicke;
    // A click on a row of a shown hit list.
    static void klicke(QListView* l, int zeile) {
        // The row's centre in viewport coordinates; the row must be laid out, or its rect is
        // empty.
        const QPoint p = l->visualRect(l->model()->index(zeile, 0)).center();
        for (QEvent::Type art : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
            // The press carries LeftButton as a held button, the release none, as for a real
            // click; both go to the viewport, where the list view handles mouse input.
            QMouseEvent e(art, p, l->viewport()->mapToGlobal(p), Qt::LeftButton,
                          art == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton, Qt::NoModifier);
            QApplication::sendEvent(l->viewport(), &e);
        }
    }
    void speichern() { knopf("Command1")->click(); }
    // False after schliesse, where f is reset, and after the form hid itself.
    bool offen() const { return f && f->isVisible(); }

    QStringList geoeffnet;
    Zavevoz_Kundenform* f = nullptr;
};
