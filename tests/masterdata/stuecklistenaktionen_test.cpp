#include <QAbstractButton>
#include <QCheckBox>
#include <QMouseEvent>
#include <QTabWidget>
#include <QTreeWidget>

#include "core/einstellungsspeicher.h"
#include "core/fenster.h"
#include "core/listentabelle.h"
#include "datastore/datenbankdateien.h"
#include "masterdata/artikelstuecklistenseite.h"
#include "masterdata/stuecklistenaktionen.h"
#include "support/sqlcipherschale.h"

#include "artikelformtest.h"

namespace {

using dialoge::Antwort;

struct Buchung {
    QString art, nummer;
    double menge;
    bool operator==(const Buchung&) const = default;
};
std::ostream& operator<<(std::ostream& o, const Buchung& b) {
    return o << b.art.toStdString() << " " << b.nummer.toStdString() << " " << b.menge;
}

const QString M = QStringLiteral("Stückliste montieren");
const QString Z = QStringLiteral("Stückliste zerlegen");

class Stuecklistenaktion : public Artikelform {
  protected:
    void SetUp() override {
        Artikelform::SetUp();
        ErstelleLagerbewegungenDatenbank();
        ArtikelSatz a = artikel("A-1", "Schraube M6", "WZ");
        a.bestand = 10;
        a.gewicht = 0.2;
        ArtikelSatz b = artikel("B'2", "Mutter \"M6\"", "WZ");
        b.bestand = 4;
        b.gewicht = 1;
        ArtikelSatz set = artikel("SET", "Befestigungsset", "WZ");
        set.bestand = 0;
        set.steuersatz = 20;
        set.stueckliste = stueckliste({{"A-1", "Schraube M6", 0.1, 20, QStringLiteral("Stück"), 0.2, 2},
                                       {"B'2", "Mutter \"M6\"", 0.05, 20, QStringLiteral("Stück"), 1, 0.5}});
        schreibeArtikel({a, b, set});
    }

    void oeffneSet(double bestand = 0) {
        datenbank::Verbindung v = OeffneDatenbank(Dateien::Artikel);
        v.fuehreAus(u"UPDATE artikel SET bestand = ? WHERE artikelnummer = 'SET'", {bestand});
        oeffne("SET");
        f->SSTab1()->setCurrentIndex(Zavevoz_Artikelform::Stueckliste);
    }
    static std::vector<Buchung> journal() {
        datenbank::Verbindung v = OeffneDatenbank(Dateien::Lagerbewegungen);
        datenbank::Abfrage a = v.bereite(u"SELECT Art, Artikelnummer, Menge FROM Buchungen ORDER BY ID");
        std::vector<Buchung> r;
        while (a.schritt()) r.push_back({a.text(0), a.text(1), a.zahl(2)});
        return r;
    }
    static void leereJournal() {
        OeffneDatenbank(Dateien::Lagerbewegungen).fuehreAus(u"DELETE FROM Buchungen");
    }
    static double bestand(const QString& nummer) { return ZahlVon(zeile(nummer).bestand); }
    QTreeWidget* liste() { return f->stuecklistenseite()->ListView2(); }
    // The right mouse button released over a button, as the user does it.
    static void rechtsklick(QWidget* knopf) {
        const QPointF p(5, 5);
        QMouseEvent druecken(QEvent::MouseButtonPress, p, knopf->mapToGlobal(p), Qt::RightButton,
                             Qt::RightButton, Qt::NoModifier);
        QApplication::sendEvent(knopf, &druecken);
        QMouseEvent los(QEvent::MouseButtonRelease, p, knopf->mapToGlobal(p), Qt::RightButton, Qt::NoButton,
                        Qt::NoModifier);
        QApplication::sendEvent(knopf, &los);
    }
    void klickeZeile(int zeile) {
        QTreeWidgetItem* e = liste()->topLevelItem(zeile);
        ASSERT_NE(e, nullptr);
        liste()->setCurrentItem(e);  // chosen as a click chooses it
    }
};

}  // namespace

TEST_F(Stuecklistenaktion, EinSetMontierenUndZerlegen) {
    oeffneSet();
    ASSERT_EQ(liste()->topLevelItemCount(), 2);
    EXPECT_TRUE(knopf("Command5")->isEnabled());
    EXPECT_FALSE(knopf("Command9")->isEnabled()) << "until a row is clicked";

    dlg().erwarteMeldung(Antwort::Nein, "wirklich in diesen Stücklistenartikel kombinieren?");
    knopf("Command5")->click();
    EXPECT_TRUE(journal().empty()) << "No books nothing";

    dlg().erwarteMeldung(Antwort::Ja, "wirklich in diesen Stücklistenartikel kombinieren?");
    knopf("Command5")->click();
    EXPECT_EQ(journal(), (std::vector<Buchung>{{M, "A-1", -2}, {M, "B'2", -0.5}, {M, "SET", 1}}));
    EXPECT_DOUBLE_EQ(bestand("A-1"), 8);
    EXPECT_DOUBLE_EQ(bestand("B'2"), 3.5);
    EXPECT_DOUBLE_EQ(bestand("SET"), 1);
    EXPECT_EQ(text("Text13")->text(), "1");
    EXPECT_EQ(text("Text20")->text(), "1");
    EXPECT_EQ(dlg().aufrufe(SkriptDialoge::Art::Meldung).back().titel, "Hinweis");

    leereJournal();
    dlg().erwarteMeldung(Antwort::Ja, "zerlegen und in die Einzelteile rückbuchen?");
    knopf("Command7")->click();
    EXPECT_EQ(journal(), (std::vector<Buchung>{{Z, "A-1", 2}, {Z, "B'2", 0.5}, {Z, "SET", -1}}));
    EXPECT_EQ(text("Text13")->text(), "0");

    // A stock below 1 dismantles nothing and asks nothing; "2,5" reads as 2 up to the comma.
    knopf("Command7")->click();
    EXPECT_EQ(journal().size(), 3u);

    // With "keine Nachfrage" ticked no question comes; the switch is a setting.
    check("Check7")->click();
    EXPECT_EQ(LeseEinstellung(AnwendungZavevoz, AbschnittDeduziz, "KNBMZ", "?"), "1");
    knopf("Command5")->click();
    knopf("Command7")->click();
    EXPECT_EQ(journal().size(), 9u);
    EXPECT_EQ(text("Text13")->text(), "0");

    // A shown stock of "2,5" reads as 2, but the stored stock (0) holds no set: nothing is dismantled.
    text("Text13")->setText("2,5");
    dlg().erwarteMeldung(Antwort::OK, "inzwischen 0");
    knopf("Command7")->click();
    EXPECT_EQ(journal().size(), 9u);
    EXPECT_EQ(text("Text13")->text(), "2,5");
}

// The stock is read inside the booking: a set another workstation sold since the editor showed stock 1 is
// not dismantled; the user is told, nothing is booked. Several sets (the right button) are dismantled as
// asked, whatever the stock.
TEST_F(Stuecklistenaktion, ZerlegtWirdNurEinSetAmLager) {
    oeffneSet(1);
    ASSERT_EQ(text("Text20")->text(), "1");
    OeffneDatenbank(Dateien::Artikel)
        .fuehreAus(u"UPDATE artikel SET bestand = 0 WHERE artikelnummer = 'SET'");
    check("Check7")->click();  // no question: the booking alone decides
    dlg().erwarteMeldung(Antwort::OK,
                         "Der Bestand von SET ist inzwischen 0: es ist kein Set zum Zerlegen "
                         "vorhanden.\nEs wurde nichts gebucht.");
    knopf("Command7")->click();
    EXPECT_TRUE(journal().empty());
    EXPECT_DOUBLE_EQ(bestand("SET"), 0);
    EXPECT_DOUBLE_EQ(bestand("A-1"), 10);
    EXPECT_DOUBLE_EQ(bestand("B'2"), 4);

    // A stock that is no number holds no set either; none (NULL) is read as 0.
    OeffneDatenbank(Dateien::Artikel)
        .fuehreAus(u"UPDATE artikel SET bestand = 'viel' WHERE artikelnummer = 'SET'");
    dlg().erwarteMeldung(Antwort::OK, "inzwischen „viel“ (keine Zahl)");
    knopf("Command7")->click();
    OeffneDatenbank(Dateien::Artikel)
        .fuehreAus(u"UPDATE artikel SET bestand = NULL WHERE artikelnummer = 'SET'");
    dlg().erwarteMeldung(Antwort::OK, "inzwischen 0:");
    knopf("Command7")->click();
    EXPECT_TRUE(journal().empty());

    OeffneDatenbank(Dateien::Artikel)
        .fuehreAus(u"UPDATE artikel SET bestand = 1 WHERE artikelnummer = 'SET'");
    knopf("Command7")->click();
    EXPECT_EQ(journal(), (std::vector<Buchung>{{Z, "A-1", 2}, {Z, "B'2", 0.5}, {Z, "SET", -1}}));
    EXPECT_EQ(text("Text13")->text(), "0");

    leereJournal();
    dlg().erwarteEingabe(QStringLiteral("2"));
    rechtsklick(knopf("Command7"));
    EXPECT_EQ(journal(), (std::vector<Buchung>{{Z, "A-1", 4}, {Z, "B'2", 1}, {Z, "SET", -2}}));
    EXPECT_EQ(text("Text13")->text(), "-2");
}

// The assembly is booked when it is done: the save that follows books no stock again.
TEST_F(Stuecklistenaktion, MontiertUndGespeichertWirdEinmalGebucht) {
    oeffneSet(2);
    check("Check7")->click();
    knopf("Command5")->click();
    EXPECT_EQ(text("Text13")->text(), "3");
    speichern();
    EXPECT_FALSE(offen());
    EXPECT_DOUBLE_EQ(bestand("SET"), 3);
    EXPECT_EQ(journal(), (std::vector<Buchung>{{M, "A-1", -2}, {M, "B'2", -0.5}, {M, "SET", 1}}));
}

TEST_F(Stuecklistenaktion, MehrereSaetzeMitDerRechtenMaustaste) {
    oeffneSet(-3);
    EXPECT_EQ(text("Text20")->text(), "-3");
    struct Fall {
        QString antwort;
        int saetze;  // 0: nothing booked
    };
    for (const Fall& fall : {Fall{"2,6", 3}, Fall{"0", 0}, Fall{"-1", 0}, Fall{"Wort", 0}, Fall{"  ", 0},
                             Fall{"40000", 0}, Fall{"2,5", 2}}) {
        leereJournal();
        dlg().erwarteEingabe(fall.antwort, "Bitte Stückzahl zum Montieren eingeben:");
        rechtsklick(knopf("Command5"));
        const auto eingaben = dlg().aufrufe(SkriptDialoge::Art::Eingabe);
        ASSERT_FALSE(eingaben.empty());
        EXPECT_EQ(eingaben.back().titel, "Stückzahl eingeben");
        const auto j = journal();
        if (fall.saetze == 0) {
            EXPECT_TRUE(j.empty()) << fall.antwort.toStdString();
            continue;
        }
        EXPECT_EQ(j, (std::vector<Buchung>{{M, "A-1", -2.0 * fall.saetze},
                                           {M, "B'2", -0.5 * fall.saetze},
                                           {M, "SET", double(fall.saetze)}}))
            << fall.antwort.toStdString();
    }
    const auto eingaben = dlg().aufrufe(SkriptDialoge::Art::Eingabe);
    EXPECT_EQ(eingaben[0].vorgabe, "3") << "the shown stock with its sign reversed";
    EXPECT_EQ(eingaben[1].vorgabe, "0") << "after three sets the stock is 0";
    EXPECT_EQ(text("Text13")->text(), "2");

    // Cancelled: nothing. Dismantling: an empty preset, no stock check, no question.
    leereJournal();
    dlg().erwarteEingabe(std::nullopt);
    rechtsklick(knopf("Command5"));
    dlg().erwarteEingabe(QStringLiteral("3"), "Bitte Stückzahl zum Demontieren eingeben:");
    rechtsklick(knopf("Command7"));
    EXPECT_EQ(dlg().aufrufe(SkriptDialoge::Art::Eingabe).back().vorgabe, QString());
    EXPECT_EQ(journal(), (std::vector<Buchung>{{Z, "A-1", 6}, {Z, "B'2", 1.5}, {Z, "SET", -3}}));
    EXPECT_EQ(text("Text13")->text(), "-1");
}

TEST_F(Stuecklistenaktion, EinFehlerMittendrinBuchtNichts) {
    oeffneSet(5);
    check("Check7")->setChecked(true);
    OeffneDatenbank(Dateien::Lagerbewegungen)
        .fuehreAus(
            u"CREATE TRIGGER stopp BEFORE INSERT ON Buchungen WHEN NEW.Artikelnummer = 'SET' "
            u"BEGIN SELECT RAISE(ABORT, 'Datenträger voll'); END");
    dlg().erwarteMeldung(Antwort::OK, "es wurde nichts gebucht");
    knopf("Command5")->click();
    EXPECT_TRUE(journal().empty());
    EXPECT_DOUBLE_EQ(bestand("A-1"), 10) << "the first component's booking is taken back";
    EXPECT_DOUBLE_EQ(bestand("B'2"), 4);
    EXPECT_DOUBLE_EQ(bestand("SET"), 5);
    EXPECT_EQ(text("Text13")->text(), "5");
}

TEST_F(Stuecklistenaktion, PositionenHinzufuegenAendernLoeschen) {
    oeffneSet();
    const ArtikelSatz vorher = zustand().GeladeneArtikel[Programmzustand::Arbeitsartikel];
    ASSERT_EQ(ZahlVon(vorher.steuersatz), 20);
    QString antwort = QStringLiteral("A-1");
    int auswahlen = 0;
    // The pick dialog loads the article array, the working element included.
    OeffnerErsatz auswahl(OeffneArtikelauswahl(), [&] {
        ++auswahlen;
        EXPECT_EQ(zustand().GewaehlteArtikelnummer, "SET");
        zustand().GeladeneArtikel.leeren();
        zustand().GewaehlteArtikelnummer = antwort;
    });

    dlg().erwarteEingabe(QStringLiteral("0"), "Bitte geben Sie die Menge an:");
    knopf("Command8")->click();
    EXPECT_EQ(dlg().aufrufe(SkriptDialoge::Art::Eingabe).back().vorgabe, "1");
    EXPECT_EQ(dlg().aufrufe(SkriptDialoge::Art::Eingabe).back().titel, "Menge");
    ASSERT_EQ(liste()->topLevelItemCount(), 3);
    EXPECT_EQ(liste()->topLevelItem(2)->text(0), "3");
    EXPECT_EQ(liste()->topLevelItem(2)->text(2), "Schraube M6");
    EXPECT_EQ(liste()->topLevelItem(2)->text(3), "1,00") << "a quantity of 0 becomes 1";
    EXPECT_EQ(text("Text3")->text(), kind<QLineEdit>("Text18")->text());
    EXPECT_EQ(text("Text18")->text(), "1,100");
    EXPECT_EQ(zustand().GewaehlteArtikelnummer, "SET");
    const ArtikelSatz danach = zustand().GeladeneArtikel[Programmzustand::Arbeitsartikel];
    EXPECT_EQ(ZahlVon(danach.steuersatz), 20) << "the article being edited survives the pick dialog";
    EXPECT_EQ(danach.artikelnummer, "SET");
    EXPECT_EQ(stueckliste::LiesText(danach.stueckliste), 3) << "the positions are encoded at once";

    // "-" twice on the third position (quantity 1): 0,5, then free.
    klickeZeile(2);
    ASSERT_TRUE(knopf("Command13")->isEnabled());
    knopf("Command13")->click();
    EXPECT_EQ(liste()->topLevelItem(2)->text(3), "0,50");
    knopf("Command12")->click();
    knopf("Command13")->click();
    knopf("Command13")->click();
    EXPECT_EQ(liste()->topLevelItemCount(), 2);
    EXPECT_FALSE(knopf("Command13")->isEnabled());

    // Removing the second position.
    klickeZeile(1);
    knopf("Command9")->click();
    ASSERT_EQ(liste()->topLevelItemCount(), 1);
    EXPECT_EQ(text("Text18")->text(), "0,400");
    EXPECT_EQ(text("Text3")->text(), "0,400");
    EXPECT_FALSE(knopf("Command9")->isEnabled());

    // Cancelled pick, an article no longer stored, a negative quantity: nothing is added.
    antwort.clear();
    knopf("Command8")->click();
    antwort = QStringLiteral("WEG");
    dlg().erwarteEingabe(QStringLiteral("1"));
    dlg().erwarteMeldung(Antwort::OK, "'WEG' ist nicht mehr vorhanden");
    knopf("Command8")->click();
    antwort = QStringLiteral("b'2");
    dlg().erwarteEingabe(QStringLiteral("-2"));
    dlg().erwarteMeldung(Antwort::OK, "Menge");
    knopf("Command8")->click();
    dlg().erwarteEingabe(std::nullopt);
    knopf("Command8")->click();
    // The article being edited is never its own component: refused before the quantity is asked.
    antwort = QStringLiteral("SET");
    dlg().erwarteMeldung(Antwort::OK, "kann nicht seine eigene Komponente sein");
    knopf("Command8")->click();
    EXPECT_EQ(liste()->topLevelItemCount(), 1);

    // With every slot used the pick dialog shows and nothing is added.
    antwort = QStringLiteral("A-1");
    auto& p = zustand().Stuecklistenpositionen;
    for (int i = 1; i <= 100; ++i)
        if (p[i].menge == 0) p[i] = {"A-1", "Schraube M6", 0.1, 20, QStringLiteral("Stück"), 0.2, 1};
    const int vorAuswahl = auswahlen;
    knopf("Command8")->click();
    EXPECT_EQ(auswahlen, vorAuswahl + 1);
    EXPECT_EQ(p[100].artikelnummer, "A-1");
}

TEST_F(Stuecklistenaktion, StuecklisteDrucken) {
    oeffneSet();
    Listentabelle gedruckt;
    QString titel;
    OeffnerErsatz drucken(ListeDrucken(),
                          [&](const Listentabelle& t, const QString& ti, bool zeichen, const QString& extra) {
                              gedruckt = t;
                              titel = ti;
                              EXPECT_FALSE(zeichen);
                              EXPECT_TRUE(extra.isEmpty());
                              return true;
                          });
    knopf("Command21")->click();
    EXPECT_EQ(titel, "Stückliste von Befestigungsset");
    ASSERT_EQ(gedruckt.zeilen.size(), 2u);
    EXPECT_EQ(gedruckt.zeilen[1][1].trimmed(), "B'2");
}

// A-100 is a set of A-200 × 1; its number is unlocked and "E-300" (another article) typed over it, not saved.
// "1x montieren" and "1x zerlegen" are refused while the box differs from the stored number, as they are
// while the bill of materials is changed and not saved; nothing is booked. A bill changed elsewhere meanwhile
// is booked as stored, and a set deleted meanwhile is told.
TEST_F(Stuecklistenaktion, GebuchtWirdNurDasGespeicherteSet) {
    ArtikelSatz set = artikel("A-100", "Montageset", "WZ");
    set.bestand = 12;
    set.stueckliste = stueckliste({{"A-200", "Winkel", 1, 20, QStringLiteral("Stück"), 0, 1}});
    ArtikelSatz winkel = artikel("A-200", "Winkel", "WZ");
    winkel.bestand = 12;
    ArtikelSatz fremd = artikel("E-300", "Ersatzteil", "WZ");
    fremd.bestand = 100;
    schreibeArtikel({set, winkel, fremd});
    auto schale = [](const QString& datei, const char* sql) {
        const Schalenergebnis e =
            FuehreSqlcipherAus(Datenbankpfad(datei), Datenbankschluessel(datei), QString::fromUtf8(sql));
        EXPECT_TRUE(e.ok()) << e.fehler.toStdString();
        return e.ausgabe.trimmed();
    };
    auto bestaende = [&] {
        return schale(Dateien::Artikel,
                      "SELECT artikelnummer || '=' || printf('%g', bestand) FROM artikel WHERE "
                      "artikelnummer IN ('A-100', 'A-200', 'E-300') ORDER BY artikelnummer;");
    };
    const QString vorher = bestaende();
    ASSERT_EQ(vorher, "A-100=12\nA-200=12\nE-300=100");

    oeffne("A-100");
    f->SSTab1()->setCurrentIndex(Zavevoz_Artikelform::Stueckliste);
    dlg().erwarteMeldung(Antwort::Ja, "Möchten Sie diese Artikelnummer wirklich zum Ändern freigeben?");
    f->findChild<QAbstractButton*>("Command24")->click();
    ersetze(text("Text2"), "E-300");
    const QString nichtGespeichert =
        "Die Artikelnummer \"E-300\" ist nicht gespeichert; gespeichert ist der "
        "Stücklistenartikel \"A-100\".\nMontiert und zerlegt wird nur, was "
        "gespeichert ist";
    for (const char* knopfname : {"Command5", "Command7"}) {
        dlg().erwarteMeldung(Antwort::OK, nichtGespeichert);
        // The press of the right button leaves the number box first, which warns of the number taken.
        if (knopfname == std::string("Command5"))
            dlg().erwarteMeldung(Antwort::OK, "Diese Artikelnummer existiert bereits");
        dlg().erwarteMeldung(Antwort::OK, nichtGespeichert);
        knopf(knopfname)->click();
        rechtsklick(knopf(knopfname));
    }
    EXPECT_EQ(dlg().aufrufe(SkriptDialoge::Art::Meldung).size(), 6u);
    EXPECT_TRUE(dlg().aufrufe(SkriptDialoge::Art::Eingabe).empty()) << "no number of sets asked";
    EXPECT_EQ(bestaende(), vorher);
    EXPECT_TRUE(journal().empty());

    // The number back as stored, a component's quantity raised and not saved: refused as well.
    ersetze(text("Text2"), "A-100");
    klickeZeile(0);
    knopf("Command12")->click();
    dlg().erwarteMeldung(Antwort::OK, "Die Stückliste im Fenster ist geändert und nicht gespeichert.");
    knopf("Command5")->click();
    EXPECT_TRUE(dlg().alleVerbraucht()) << dlg().offeneErwartungen().toStdString();
    EXPECT_EQ(bestaende(), vorher);
    schliesse();

    // Another workstation makes the set of 2 × A-200 while it is open unchanged here: the stored set is
    // booked.
    const QString zweiWinkel = stueckliste({{"A-200", "Winkel", 1, 20, QStringLiteral("Stück"), 0, 2}});
    oeffne("A-100");
    f->SSTab1()->setCurrentIndex(Zavevoz_Artikelform::Stueckliste);
    OeffneDatenbank(Dateien::Artikel)
        .fuehreAus(u"UPDATE artikel SET stueckliste = ? WHERE artikelnummer = 'A-100'", {zweiWinkel});
    check("Check7")->setChecked(true);
    knopf("Command5")->click();
    EXPECT_EQ(bestaende(), "A-100=13\nA-200=10\nE-300=100");
    EXPECT_EQ(text("Text13")->text(), "13");

    // Deleted meanwhile: told, nothing booked.
    OeffneDatenbank(Dateien::Artikel).fuehreAus(u"DELETE FROM artikel WHERE artikelnummer = 'A-100'");
    const auto gebucht = journal().size();
    dlg().erwarteMeldung(Antwort::OK,
                         "Der Artikel A-100 wurde inzwischen an einem anderen Arbeitsplatz gelöscht.");
    knopf("Command7")->click();
    EXPECT_TRUE(dlg().alleVerbraucht()) << dlg().offeneErwartungen().toStdString();
    EXPECT_EQ(journal().size(), gebucht);
    EXPECT_EQ(
        schale(Dateien::Artikel, "SELECT printf('%g', bestand) FROM artikel WHERE artikelnummer = 'A-200';"),
        "10");
}

// What a bill-of-materials record cannot hold is named when it would enter, never cut or rounded: a typed
// quantity of more decimals or beyond the record's range, and a component whose number, description, unit,
// purchase price, VAT rate or weight its record cannot hold as it is. What is taken is stored and read back
// whole: the weight box shows the same sum before the save and after it.
TEST_F(Stuecklistenaktion, WasDerSatzNichtHaeltWirdBeimEintragenGenannt) {
    auto komponente = [](const QString& nummer, const QString& name) {
        ArtikelSatz a = artikel(nummer, name, "WZ");
        a.einheit = QStringLiteral("Stk");
        a.ek = 1.5;
        a.steuersatz = 20;
        a.gewicht = 0.12;
        return a;
    };
    ArtikelSatz nummer55 = komponente(QString(55, u'N'), QStringLiteral("Lange Nummer"));
    ArtikelSatz name151 = komponente(QStringLiteral("LANGNAME"), QString(151, u'b'));
    ArtikelSatz einheit21 = komponente(QStringLiteral("EINHEIT"), QStringLiteral("Einheit"));
    einheit21.einheit = QString(21, u'e');
    ArtikelSatz ek3 = komponente(QStringLiteral("EK3"), QStringLiteral("Preis mit 3 Stellen"));
    ek3.ek = 0.125;
    ArtikelSatz gewicht3 = komponente(QStringLiteral("G3"), QStringLiteral("Leichtes Teil"));
    gewicht3.gewicht = 0.004;
    ArtikelSatz satz55 = komponente(QStringLiteral("ST"), QStringLiteral("Halber Satz"));
    satz55.steuersatz = 5.5;
    schreibeArtikel({nummer55, name151, einheit21, ek3, gewicht3, satz55});
    oeffneSet();
    QString antwort;
    OeffnerErsatz auswahl(OeffneArtikelauswahl(), [&] { zustand().GewaehlteArtikelnummer = antwort; });
    const QString gewichtVorher = text("Text18")->text();

    struct Fall {
        QString nummer;
        const char* genannt;
    };
    const Fall faelle[] = {
        {nummer55.artikelnummer,
         "„Artikelnummer“ hat 55 Zeichen; die Stückliste hält dort höchstens 50 Zeichen."},
        {QStringLiteral("LANGNAME"), "„Bezeichnung“ hat 151 Zeichen; die Stückliste hält dort höchstens 150"},
        {QStringLiteral("EINHEIT"),
         "„Einheit“ hat 21 Zeichen; die Stückliste hält dort höchstens 20 Zeichen."},
        {QStringLiteral("EK3"),
         "„Einkaufspreis“ ist 0,125; die Stückliste hält dort Preise von 0 bis "
         "999.999,99 mit höchstens 2 Nachkommastellen."},
        {QStringLiteral("G3"),
         "„Gewicht“ ist 0,004; die Stückliste hält dort Gewichte von 0 bis 999.999,99 mit "
         "höchstens 2 Nachkommastellen."},
        {QStringLiteral("ST"),
         "„Steuersatz“ ist 5,5; die Stückliste hält dort ganze Steuersätze von 0 bis "
         "9.999."},
    };
    for (const Fall& fall : faelle) {
        antwort = fall.nummer;
        dlg().erwarteEingabe(QStringLiteral("2"), "Bitte geben Sie die Menge an:");
        dlg().erwarteMeldung(Antwort::OK, QString::fromUtf8(fall.genannt));
        knopf("Command8")->click();
        EXPECT_TRUE(dlg().alleVerbraucht())
            << fall.nummer.toStdString() << ": " << dlg().offeneErwartungen().toStdString();
        EXPECT_TRUE(dlg().aufzeichnung().back().text.contains(QStringLiteral("'%1'").arg(fall.nummer)))
            << "names the component";
        EXPECT_EQ(liste()->topLevelItemCount(), 2) << fall.nummer.toStdString();
    }

    // A typed quantity the record cannot hold as it is: named with what the record takes.
    antwort = QStringLiteral("A-1");
    for (const char* menge : {"0,004", "0,125", "1000000", "-1"}) {
        dlg().erwarteEingabe(QString::fromLatin1(menge));
        dlg().erwarteMeldung(Antwort::OK, QStringLiteral("Im Feld „Menge“ steht"));
        knopf("Command8")->click();
        EXPECT_TRUE(dlg().aufzeichnung().back().text.endsWith(
            QStringLiteral("Das Feld nimmt Mengen von 0 bis 999.999,99 mit höchstens 2 Nachkommastellen.")))
            << dlg().aufzeichnung().back().text.toStdString();
        EXPECT_EQ(liste()->topLevelItemCount(), 2) << menge;
    }
    EXPECT_EQ(text("Text18")->text(), gewichtVorher) << "nothing entered";

    // Eight of a component at 0,12 kg: what the box sums before the save is what the record keeps.
    ArtikelSatz leicht = komponente(QStringLiteral("L"), QStringLiteral("Leicht"));
    schreibeArtikel({leicht});
    antwort = QStringLiteral("L");
    dlg().erwarteEingabe(QStringLiteral("8"));
    knopf("Command8")->click();
    ASSERT_EQ(liste()->topLevelItemCount(), 3);
    const QString gewicht = text("Text18")->text();
    EXPECT_EQ(gewicht, "1,860") << "2 × 0,2 + 0,5 × 1 + 8 × 0,12";
    speichern();
    EXPECT_TRUE(dlg().alleVerbraucht()) << dlg().offeneErwartungen().toStdString();
    schliesse();
    oeffneSet();
    EXPECT_EQ(text("Text18")->text(), gewicht);
    EXPECT_EQ(liste()->topLevelItem(2)->text(1), "L");
}

// A stored record whose component no article has (its number cut or changed elsewhere, the article deleted)
// is named before anything is booked: neither the set nor any component moves.
TEST_F(Stuecklistenaktion, KomponenteOhneArtikelWirdVorDemBuchenGenannt) {
    {
        datenbank::Verbindung v = OeffneDatenbank(Dateien::Artikel);
        v.fuehreAus(
            u"UPDATE artikel SET stueckliste = ? WHERE artikelnummer = 'SET'",
            {stueckliste({{"A-1", "Schraube M6", 0.1, 20, QStringLiteral("Stück"), 0.2, 2},
                          {QString(50, u'N'), "Lange Nummer", 0, 20, QStringLiteral("Stück"), 0, 2}})});
    }
    oeffneSet();
    dlg().erwarteMeldung(Antwort::Ja, "wirklich in diesen Stücklistenartikel kombinieren?");
    dlg().erwarteMeldung(Antwort::OK,
                         QStringLiteral("die es als Artikel nicht gibt: %1").arg(QString(50, u'N')));
    knopf("Command5")->click();
    EXPECT_TRUE(dlg().alleVerbraucht()) << dlg().offeneErwartungen().toStdString();
    EXPECT_TRUE(dlg().aufzeichnung().back().text.contains(QStringLiteral("Es wurde nichts gebucht.")));
    EXPECT_TRUE(journal().empty());
    EXPECT_DOUBLE_EQ(bestand("A-1"), 10);
    EXPECT_DOUBLE_EQ(bestand("SET"), 0);
}

namespace {

// A record as another program writes it: the number fields as given (a decimal point, blanks, a word).
QString fremderSatz(const char* nummer, const char* name, const char* menge, const char* ek, const char* satz,
                    const char* einheit, const char* gewicht) {
    return QString::fromUtf8(nummer).leftJustified(50) + QString::fromUtf8(name).leftJustified(150) +
           QString::fromUtf8(menge) + QString::fromUtf8(ek) + QString::fromUtf8(satz) +
           QString::fromUtf8(einheit).leftJustified(20) + QString::fromUtf8(gewicht);
}

}  // namespace

TEST_F(Stuecklistenaktion, FremderSatzMitDezimalpunktUndLeerzeichen) {
    // Numbers with a decimal point ("000002.50", "000012.90", "000000.35"), a rate "0.020", a quantity
    // filled with blanks: read as typed numbers, listed as 2,50 and 0,50, one set assembled books 2,5 and
    // 0,5; a save with nothing typed keeps the text as stored.
    const QString text =
        fremderSatz("A-1", "Schraube M6", "000002.50", "000012.90", "0.020", "Stück", "000000.35") +
        fremderSatz("B'2", "Mutter", "     0,50", "   0.05  ", "   20", "Stück", "      1.0") +
        QStringLiteral("   ");
    datenbank::Verbindung(OeffneDatenbank(Dateien::Artikel))
        .fuehreAus(u"UPDATE artikel SET stueckliste = ? WHERE artikelnummer = 'SET'", {text});
    const std::vector<StuecklistenpositionSatz> gelesen = stueckliste::Lies(text);
    ASSERT_EQ(gelesen.size(), 2u);
    EXPECT_EQ(ZahlVon(gelesen[0].menge), 2.5);
    EXPECT_EQ(ZahlVon(gelesen[0].ek), 12.9);
    EXPECT_EQ(ZahlVon(gelesen[0].steuersatz), 20);
    EXPECT_EQ(ZahlVon(gelesen[0].gewicht), 0.35);
    EXPECT_EQ(ZahlVon(gelesen[1].menge), 0.5);
    EXPECT_EQ(ZahlVon(gelesen[1].ek), 0.05);
    EXPECT_EQ(ZahlVon(gelesen[1].steuersatz), 20);
    EXPECT_EQ(ZahlVon(gelesen[1].gewicht), 1);

    oeffneSet();
    ASSERT_EQ(liste()->topLevelItemCount(), 2);
    EXPECT_EQ(liste()->topLevelItem(0)->text(3), "2,50");
    EXPECT_EQ(liste()->topLevelItem(0)->text(4), "0,35");
    EXPECT_EQ(liste()->topLevelItem(1)->text(3), "0,50");
    speichern();
    EXPECT_EQ(zeile("SET").stueckliste, text) << "an unchanged save keeps the stored text";

    oeffneSet();
    dlg().erwarteMeldung(Antwort::Ja, "wirklich in diesen Stücklistenartikel kombinieren?");
    knopf("Command5")->click();
    EXPECT_EQ(journal(), (std::vector<Buchung>{{M, "A-1", -2.5}, {M, "B'2", -0.5}, {M, "SET", 1}}));
    EXPECT_TRUE(dlg().alleVerbraucht()) << dlg().offeneErwartungen().toStdString();
}

TEST_F(Stuecklistenaktion, MengeOhneZahlBleibtGespeichertUndBuchtNichts) {
    // A component whose quantity is "   fünf  ": named when the article opens, listed as it is stored, kept
    // by a save with nothing typed and by a save after another component was added; assembling books nothing
    // and names it; its quantity is not stepped.
    const QString fuenf =
        fremderSatz("B'2", "Mutter", "   fünf  ", "000000,05", "0.020", "Stück", "000001,00");
    const QString text =
        stueckliste({{"A-1", "Schraube M6", 0.1, 20, QStringLiteral("Stück"), 0.2, 2}}) + fuenf;
    datenbank::Verbindung(OeffneDatenbank(Dateien::Artikel))
        .fuehreAus(u"UPDATE artikel SET stueckliste = ? WHERE artikelnummer = 'SET'", {text});
    const std::vector<StuecklistenpositionSatz> gelesen = stueckliste::Lies(text);
    ASSERT_EQ(gelesen.size(), 2u);
    EXPECT_TRUE(IstBelegt(gelesen[1]));
    EXPECT_EQ(KeineZahlImFeld(gelesen[1], u"Menge"), QStringLiteral("   fünf  "));

    dlg().erwarteMeldung(Antwort::OK, "Position 2 (B'2): Menge „fünf“");
    oeffneSet();
    EXPECT_TRUE(dlg().alleVerbraucht()) << dlg().offeneErwartungen().toStdString();
    ASSERT_EQ(liste()->topLevelItemCount(), 2);
    EXPECT_EQ(liste()->topLevelItem(1)->text(3), "fünf");
    speichern();
    EXPECT_EQ(zeile("SET").stueckliste, text) << "an unchanged save keeps the stored text";

    dlg().erwarteMeldung(Antwort::OK, "Menge „fünf“");
    oeffneSet();
    klickeZeile(1);
    dlg().erwarteMeldung(Antwort::OK, "Die Menge „fünf“ der Komponente B'2 ist keine Zahl");
    knopf("Command12")->click();
    EXPECT_EQ(liste()->topLevelItem(1)->text(3), "fünf");
    dlg().erwarteMeldung(Antwort::Ja, "wirklich in diesen Stücklistenartikel kombinieren?");
    dlg().erwarteMeldung(
        Antwort::OK,
        "Der Wert „fünf“ in „Menge“ der Komponente B'2 in der Stückliste von SET ist keine Zahl");
    knopf("Command5")->click();
    EXPECT_TRUE(journal().empty()) << "nothing booked";
    EXPECT_DOUBLE_EQ(bestand("A-1"), 10);
    EXPECT_TRUE(dlg().alleVerbraucht()) << dlg().offeneErwartungen().toStdString();

    // A component of its own changes the text: the stored record of the other stays as it is.
    zustand().Stuecklistenpositionen[3] = {"C-3", "Scheibe", 0.01, 20, QStringLiteral("Stück"), 0.1, 4};
    f->stuecklistenseite()->StueckListeCodieren();
    speichern();
    const QString neu = zeile("SET").stueckliste;
    EXPECT_TRUE(neu.contains(fuenf)) << neu.toStdString();
    EXPECT_EQ(stueckliste::Lies(neu).size(), 3u);
}

TEST_F(Stuecklistenaktion, KomponenteMitWortStattZahlWirdNichtEingetragen) {
    // A component whose weight another program stored as "schwer" (and one whose purchase price is "siehe
    // Beleg"): "Neue Position hinzufügen" names article, column and value and enters nothing.
    ArtikelSatz schwer = artikel("SCHWER", "Schweres Teil", "WZ");
    ArtikelSatz teuer = artikel("TEUER", "Teures Teil", "WZ");
    schreibeArtikel({schwer, teuer});
    datenbank::Verbindung v = OeffneDatenbank(Dateien::Artikel);
    v.fuehreAus(u"UPDATE artikel SET gewicht = 'schwer' WHERE artikelnummer = 'SCHWER'");
    v.fuehreAus(u"UPDATE artikel SET ek = 'siehe Beleg' WHERE artikelnummer = 'TEUER'");
    oeffneSet();
    QString antwort;
    OeffnerErsatz auswahl(OeffneArtikelauswahl(), [&] { zustand().GewaehlteArtikelnummer = antwort; });
    for (const auto& [nummer, genannt] :
         {std::pair{"SCHWER", "Der Wert „schwer“ in „gewicht“ von Artikel SCHWER ist keine Zahl"},
          std::pair{"TEUER", "Der Wert „siehe Beleg“ in „ek“ von Artikel TEUER ist keine Zahl"}}) {
        antwort = QString::fromLatin1(nummer);
        dlg().erwarteEingabe(QStringLiteral("2"), "Bitte geben Sie die Menge an:");
        dlg().erwarteMeldung(Antwort::OK, QString::fromUtf8(genannt));
        knopf("Command8")->click();
        EXPECT_TRUE(dlg().alleVerbraucht()) << nummer << ": " << dlg().offeneErwartungen().toStdString();
        EXPECT_EQ(liste()->topLevelItemCount(), 2) << nummer;
    }
}
