/*
 * Test fixture for the article editor, built on StammdatenTest. SetUp adds price-group names, four
 * product groups and three customers; TearDown unloads the form and resets the clock before the
 * base teardown. A test builds rows with voll(), writes them, then calls oeffne(), which sets the
 * program state that Form_Load reads and shows the form. kind() and its typed shortcuts find the
 * form's controls by object name, and ersetze(), waehle() and speichern() use them as a user
 * would. zeile() and zeilen() read the stored rows back from the article database, so a test can
 * check what a save wrote.
 */
#pragma once
// Fixture of the article editor tests: sample data, opening and closing Zavevoz_Artikelform, its controls by
// name and the user's ways of changing them.

#include <QApplication>
#include <QDateTime>
#include <QLineEdit>
#include <QPushButton>

#include <functional>
#include <variant>

#include "core/programmzustand.h"
#include "core/steuerelemente.h"
#include "masterdata/artikelpreisseite.h"
#include "masterdata/stueckliste.h"
#include "masterdata/zavevoz_artikelform.h"
#include "stammdatentest.h"

class Artikelform : public StammdatenTest {
  protected:
    void SetUp() override {
        StammdatenTest::SetUp();
        Programmzustand& z = zustand();
        // The first name is empty, so the four named groups take indices 1 to 4 of the list.
        z.PreisgruppenNamen = {QString(), QStringLiteral("Kundenpreis"), QStringLiteral("Händlerpreis"),
                               QStringLiteral("Großhandelspreis"), QStringLiteral("Spezialpreis")};
        testdaten::setzeWarengruppen({{"WZ", "Werkzeug", 20},
                                      {"AB", "Abgabenfrei", 0},
                                      {"ELEK", "Elektro", 20},
                                      {"BUCH", QStringLiteral("Bücher"), 10}});
        schreibeKunden({kunde("L-100", "Werkzeug Großhandel GmbH", "Huber", 1),
                        kunde("K-1", "Kunde", "Maier"), kunde("L-200", "Alu Import KG", "Novak", 1)});
    }
    void TearDown() override {
        // Unloading here also covers tests that never call schliesse(). The empty value given to
        // SetzeUhr resets the clock that a test may have set.
        Zavevoz_Artikelform::entlade();
        SetzeUhr({});
        StammdatenTest::TearDown();
    }

    // An article with every column filled.
    static ArtikelSatz voll() {
        ArtikelSatz a;
        a.artikelnummer = "WK-4711";
        a.bezeichnung = "Werkzeugkoffer Profi 120-teilig";
        a.zusatztext =
            QStringLiteral("Aluminiumkoffer mit Schaumstoffeinlage\nSchraubendreher, Zangen, Bits");
        a.herstellerbezeichnung = "ProTool PT-120 Alu";
        a.vk = 149.9, a.vk1 = 139.9, a.vk2 = 129.9, a.vk3 = 119.9;
        a.hek = 110.5, a.hek1 = 105, a.hek2 = 100, a.hek3 = 95.25;
        a.ghek = 99.1234, a.ghek1 = 95, a.ghek2 = 92.5, a.ghek3 = 90;
        a.sek = 89, a.sek1 = 0, a.sek2 = 0, a.sek3 = 0;
        a.ek = 72.3456;
        a.warengruppe = "WZ";
        a.steuersatz = 20;
        a.einheit = QStringLiteral("Stück");
        a.gewicht = 4.25;
        a.lagerartikel = 1;
        a.bestand = 17;
        a.mindestbestand = 5;
        a.webbestand = 5;
        a.webtext = "<p>Robuster <b>Alu-Koffer</b> f&uuml;r Werkstatt und Montage.</p>";
        a.webwert = 10;
        a.bild1 = "WK-4711_1.jpg";
        a.bild2 = "WK-4711_2.jpg";
        a.aktiv = 1;
        a.web = 1;
        a.lieferant = "L-100";
        a.lieferantenname = QStringLiteral("Werkzeug Großhandel GmbH");
        a.lieferantartikelnummer = "PT120-A";
        a.ean = "9001234567897";
        a.stueckliste = stueckliste(
            {{"SD-1", "Schraubendreher-Set 6-teilig", 12.9, 20, QStringLiteral("Stück"), 0.35, 2.5},
             {"ZA-2", "Kombizange 180 mm", 8.4, 20, QStringLiteral("Stück"), 0.3, 1}});
        a.lieferantbestellmenge = 10;
        a.lieferzeit = 14;
        a.infotext1 = "000003000012000100";
        a.infotext2 = "Regal B3";
        a.infowert1 = 1;
        a.letzteaenderung = DatumZeit::aus(QDate(2024, 1, 15), QTime(9, 30));
        a.gesperrt = 1;
        a.sperrgrund = "Nachfolgemodell ab Mai";
        a.keinrabatt = 1;
        a.garantiemonate = 24;
        a.infowert2 = 1;
        return a;
    }
    // Fills the shared Stuecklistenpositionen table under keys 1 to n and renders it with
    // stueckliste::Text(). The table is emptied before and after, so it holds no positions once
    // the text is returned. Two positions end up under keys 1 and 2.
    static QString stueckliste(const std::vector<StuecklistenpositionSatz>& positionen) {
        auto& s = zustand().Stuecklistenpositionen;
        s.leeren();
        for (std::size_t i = 0; i < positionen.size(); ++i) s[int(i) + 1] = positionen[i];
        const QString text = stueckliste::Text();
        s.leeren();
        return text;
    }

    // The rows of a number, in the order written.
    static std::vector<ArtikelSatz> zeilen(const QString& nummer) {
        datenbank::Verbindung v = OeffneDatenbank(Dateien::Artikel);
        datenbank::Abfrage a = v.bereite(u"SELECT * FROM artikel WHERE artikelnummer = ? ORDER BY rowid");
        a.binde(1, nummer);
        // The reader is built once from the prepared query and then fills one ArtikelSatz for each
        // row that schritt() steps to.
        const satzzugriff::Satzleser<ArtikelSatz> leser(a);
        std::vector<ArtikelSatz> r;
        while (a.schritt()) {
            r.emplace_back();
            leser.lies(a, r.back());
        }
        return r;
    }
    // Expects exactly one row. With none, it records the failure and returns a default ArtikelSatz
    // so the test can go on; with several, it returns the first.
    static ArtikelSatz zeile(const QString& nummer) {
        const auto r = zeilen(nummer);
        EXPECT_EQ(r.size(), 1u) << nummer.toStdString();
        return r.empty() ? ArtikelSatz{} : r.front();
    }
    // Counts every row of the table, whatever its article number.
    static qint64 anzahlZeilen() {
        datenbank::Verbindung v = OeffneDatenbank(Dateien::Artikel);
        datenbank::Abfrage a = v.bereite(u"SELECT COUNT(*) FROM artikel");
        a.schritt();
        return a.ganz(0);
    }
    // The columns in which two rows differ.
    static QStringList unterschiede(const ArtikelSatz& x, const ArtikelSatz& y) {
        QStringList r;
        for (const Satzfeld<ArtikelSatz>& f : Satzfelder<ArtikelSatz>()) {
            // Each field holds a member pointer in a variant. std::visit compares that member of
            // both rows, whatever its type.
            const bool gleich = std::visit([&](auto z) { return x.*z == y.*z; }, f.zeiger);
            if (!gleich) r << QString::fromLatin1(f.name);
        }
        return r;
    }

    // An empty number sets DatensatzBearbeiten to 0 and any other number sets it to 1, along with
    // the chosen number. Form_Load runs before show(), and processEvents lets the shown window
    // settle before the test touches it.
    void oeffne(const QString& nummer = {}) {
        Programmzustand& z = zustand();
        z.DatensatzBearbeiten = nummer.isEmpty() ? 0 : 1;
        z.GewaehlteArtikelnummer = nummer;
        f = Zavevoz_Artikelform::instanz();
        f->Form_Load();
        f->show();
        f->activateWindow();
        QApplication::processEvents();
    }
    void schliesse() {
        Zavevoz_Artikelform::entlade();
        f = nullptr;
    }
    template <class T>
    T* kind(const char* name) {
        T* w = f->findChild<T*>(QString::fromLatin1(name));
        EXPECT_NE(w, nullptr) << name;
        return w;
    }
    QLineEdit* text(const char* name) { return kind<QLineEdit>(name); }
    QCheckBox* check(const char* name) { return kind<QCheckBox>(name); }
    Kombinationsfeld* combo(const char* name) { return kind<Kombinationsfeld>(name); }
    QPushButton* knopf(const char* name) { return kind<QPushButton>(name); }
    Artikelpreisseite* preise() { return f->preisseite(); }
    // A click on an entry of a combo box's list.
    static void waehle(Kombinationsfeld* k, int eintrag) {
        k->setCurrentIndex(eintrag);
        // setCurrentIndex alone raises no activated signal, so the signal is emitted by hand, as a
        // click in the list would.
        emit k->activated(eintrag);
    }
    // Replaces a box's text as a user does: select all, then one key pressed and released in the box types
    // the new text over it (Delete for an empty one).
    void ersetze(QLineEdit* feld, const QString& neu) {
        feld->setFocus();
        feld->selectAll();
        // Key_A stands for any key, since the typed text comes from neu; Delete on the full
        // selection empties the box.
        taste(feld, neu.isEmpty() ? Qt::Key_Delete : Qt::Key_A, neu);
    }
    void speichern() { knopf("Command1")->click(); }
    // False before oeffne(), after schliesse(), and once the form is hidden.
    bool offen() const { return f && f->isVisible(); }

    // Null until oeffne() and again after schliesse(); TearDown unloads the form but leaves this
    // pointer as it is.
    Zavevoz_Artikelform* f = nullptr;
};
