// The main window's menus "Sonderfunktionen" and "Datei": every entry reaches its window through its opener
// (with the hand-over values set), entries whose window is not in the program say so and change nothing, the
// zero receipt, the phone-number clean-up, the copy of the documents file without password and the backup.
#include <QAction>
#include <QCheckBox>
#include <QDir>
#include <QTemporaryDir>

#include "core/fenster.h"
#include "datastore/kunden.h"
#include "mainwindow/zavevoz_hauptform.h"
#include "overview/datensicherung.h"
#include "overview/datenwerkzeuge.h"
#include "overview/fenster_installieren.h"
#include "uebersichttest.h"

namespace {

class Sonderfunktionen : public UebersichtTest {
  protected:
    void SetUp() override {
        UebersichtTest::SetUp();
        InstalliereUebersichtFenster();
    }
    void TearDown() override {
        fenster_.reset();
        UebersichtTest::TearDown();
    }
    Zavevoz_Hauptform& fenster() {
        if (!fenster_) {
            fenster_ = std::make_unique<Zavevoz_Hauptform>();
            fenster_->resize(1400, 900);
        }
        return *fenster_;
    }
    void sonder(int index) {
        fenster().menueeintrag(QStringLiteral("sonderfunktionsmenue"), index)->trigger();
    }
    void datei(int index) { fenster().menueeintrag(QStringLiteral("datei"), index)->trigger(); }
    using ZavevozTest::datei;

    // Replaces the opener for one call of the entry; returns how often it ran and what it saw.
    struct Aufruf {
        int anzahl = 0;
        qint16 ansicht = -1;
    };
    Aufruf rufe(Oeffner<void()>& oeffner, int index, const std::function<void()>& pruefe = {}) {
        Aufruf a;
        OeffnerErsatz e(oeffner, [&] {
            ++a.anzahl;
            a.ansicht = zustand().AktuelleListenansicht;
            if (pruefe) pruefe();
        });
        zustand().AktuelleListenansicht = Kundenliste;
        sonder(index);
        return a;
    }

  private:
    std::unique_ptr<Zavevoz_Hauptform> fenster_;
};

QString telefonIn(const QString& spalte, const QString& nummer) {
    datenbank::Verbindung v = OeffneDatenbank(Dateien::Kunden);
    const auto w =
        v.einzelwert(QStringLiteral("SELECT %1 FROM kunden WHERE kundennummer = ?").arg(spalte), {nummer});
    return w ? std::get<QString>(*w) : QStringLiteral("<null>");
}

}  // namespace

TEST_F(Sonderfunktionen, JederEintragErreichtSeinFenster) {
    auto& z = zustand();
    struct Eintrag {
        int index;
        Oeffner<void()>* oeffner;
    };
    for (const Eintrag& e :
         {Eintrag{1, &OeffneNewsletter()}, Eintrag{5, &OeffneTagesbericht()}, Eintrag{6, &OeffneGeldlade()},
          Eintrag{8, &OeffneEFSTAKonfiguration()}, Eintrag{9, &OeffneBelegnachdruck()},
          Eintrag{10, &FuehreFinanzexportDurch()}, Eintrag{13, &OeffneBMD()}}) {
        const Aufruf a = rufe(*e.oeffner, e.index);
        EXPECT_EQ(a.anzahl, 1) << e.index;
        EXPECT_EQ(a.ansicht, KeineListe) << e.index;
    }
    // Scanning for no document, the e-mail log without a preset search.
    z.ScanBelegnummer = QStringLiteral("RE-7");
    EXPECT_EQ(rufe(OeffneDokumentenscan(), 2, [] { EXPECT_EQ(zustand().ScanBelegnummer, ""); }).anzahl, 1);
    z.EmaillogZavevozsnummer = QStringLiteral("RE-7");
    z.EmaillogKundennummer = QStringLiteral("10001");
    z.EmaillogSuchtext = QStringLiteral("Huber");
    EXPECT_EQ(rufe(OeffneEmaillog(), 3,
                   [] {
                       const auto& s = zustand();
                       EXPECT_EQ(s.EmaillogZavevozsnummer + s.EmaillogKundennummer + s.EmaillogSuchtext, "");
                   })
                  .anzahl,
              1);

    // Without their windows: "nicht verfügbar", nothing changed, not even the view.
    ASSERT_FALSE(OeffneNewsletter().installiert());
    ASSERT_FALSE(OeffneTagesbericht().installiert());
    for (int index : {1, 5}) {
        z.AktuelleListenansicht = Kundenliste;
        dlg().erwarteMeldung(dialoge::Antwort::OK, "ist in dieser Programmversion noch nicht verfügbar");
        sonder(index);
        EXPECT_EQ(z.AktuelleListenansicht, Kundenliste) << index;
    }
    EXPECT_EQ(dlg().aufzeichnung().back().text,
              "„Tagesbericht / Monatsbericht“ ist in dieser Programmversion noch nicht verfügbar.");
    // The separators do nothing.
    for (int index : {7, 12})
        EXPECT_TRUE(fenster().menueeintrag("sonderfunktionsmenue", index)->isSeparator());
}

TEST_F(Sonderfunktionen, NullbelegUeberDenKassenbereich) {
    // The zero receipt itself (presets, the check for the fiscal function) is the register's; the entry hands
    // over to it and shows the documents again when no receipt could be issued.
    auto& z = zustand();
    int belege = 0;
    OeffnerErsatz b(ErstelleNullbeleg(), [&] { ++belege; });
    z.EFSTAAktiv = Falsch;
    z.AktuelleListenansicht = Kundenliste;
    sonder(11);
    EXPECT_EQ(belege, 1);
    EXPECT_EQ(z.AktuelleListenansicht, Zavevozsliste) << "the documents list";

    z.EFSTAAktiv = Wahr;
    sonder(11);
    EXPECT_EQ(belege, 2);
}

TEST_F(Sonderfunktionen, TelefonnummernBereinigen) {
    struct Fall {
        const char* vorher;
        const char* nachher;
    };
    for (const Fall& f :
         {Fall{"+43 (0) 664 / 123-456", "0043664123456"}, Fall{"+ +43", "0043"},
          Fall{"++49 30 1234", "0049301234"}, Fall{"0664 / 12 34 56", "0664123456"},
          Fall{"0316123456", "0316123456"}, Fall{"", ""}, Fall{"+43(0)316 80 80", "00433168080"}})
        EXPECT_EQ(BereinigeTelefonnummer(QString::fromUtf8(f.vorher)), QString::fromUtf8(f.nachher))
            << f.vorher;

    auto& z = zustand();
    auto kunde = [](const char* nummer, const char* telefon, const char* telefon2, const char* fax,
                    qint16 lieferant) {
        KundeSatz k;
        k.kundennummer = QString::fromLatin1(nummer);
        k.telefon = QString::fromUtf8(telefon);
        k.telefon2 = QString::fromUtf8(telefon2);
        k.telefax = QString::fromUtf8(fax);
        k.liefertelefon = QStringLiteral("+43 1 / 222");
        k.istlieferant = lieferant;
        return k;
    };
    z.GeladeneKunden[1] = kunde("10001", "+43 (0) 316 / 80-80", "0664 / 12 34 56", "", 0);
    z.GeladeneKunden[2] = kunde("20001", "++49 30 1234", "", "+49 30 1235", 1);
    z.GeladeneKunden[3] = kunde("10002", "0316123456", "", "", 0);
    z.AnzahlKunden = 3;
    SpeichereAlleKunden();

    // "Nein": nothing changed, the documents list.
    dlg().erwarteMeldung(dialoge::Antwort::Nein, "Möchten Sie die Bereinigung durchführen?");
    sonder(4);
    EXPECT_EQ(telefonIn("telefon", "10001"), "+43 (0) 316 / 80-80");
    EXPECT_EQ(z.AktuelleListenansicht, Zavevozsliste);
    EXPECT_EQ(dlg().aufzeichnung().back().titel, "Hinweis");

    dlg().erwarteMeldung(dialoge::Antwort::Ja, "Das Entfernen von Sonderzeichen und Leerzeichen");
    sonder(4);
    EXPECT_EQ(telefonIn("telefon", "10001"), "00433168080");
    EXPECT_EQ(telefonIn("telefon2", "10001"), "0664123456");
    EXPECT_EQ(telefonIn("telefon", "20001"), "0049301234") << "suppliers too";
    EXPECT_EQ(telefonIn("telefax", "20001"), "0049301235");
    EXPECT_EQ(telefonIn("telefon", "10002"), "0316123456");
    EXPECT_EQ(telefonIn("liefertelefon", "10001"), "+43 1 / 222") << "the delivery phone stays";
    EXPECT_EQ(z.AktuelleListenansicht, Kundenliste) << "the customer list with the cleaned numbers";
    EXPECT_TRUE(fenster().isEnabled());
    EXPECT_EQ(z.AnzahlKunden, 3);
}

TEST_F(Sonderfunktionen, DateimenueUndDokumentdateiOhnePasswort) {
    // 0: the article import with the article list no longer cut at 1000 rows, also when nothing is imported.
    auto* check3 = static_cast<QCheckBox*>(fenster().element(QStringLiteral("Check3")));
    check3->setChecked(true);
    int artikelimport = 0, kundenimport = 0, sicherungen = 0;
    {
        OeffnerErsatz a(OeffneArtikelimport(), [&] { ++artikelimport; });
        OeffnerErsatz k(OeffneKundenimport(), [&] { ++kundenimport; });
        OeffnerErsatz s(FuehreDatensicherungDurch(), [&] { ++sicherungen; });
        datei(0);
        datei(1);
        datei(4);
    }
    EXPECT_FALSE(check3->isChecked());
    EXPECT_EQ(artikelimport, 1);
    EXPECT_EQ(kundenimport, 1);
    EXPECT_EQ(sicherungen, 1);

    // 6: the system password; a cancelled box changes nothing.
    dlg().erwarteEingabe(std::nullopt, "Bitte geben Sie ein neues Systempasswort ein!");
    datei(6);

    // 2: the copy without password opens without a key and holds the documents; the data folder's file keeps
    // its key. A copy already there is replaced after a question naming it; the data folder itself is
    // refused.
    speichere(
        {beleg("RE-1", Rechnung, QDate(2025, 3, 1), 100), beleg("RE-2", Rechnung, QDate(2025, 3, 2), 50)});
    QTemporaryDir ziel;
    const QString kopie = QDir(ziel.path()).filePath("Zavevoz_Zavevoz.mdb");
    for (int runde = 0; runde < 2; ++runde) {
        dlg().erwarteOrdner(QDir::toNativeSeparators(ziel.path()));
        if (runde == 1)
            dlg().erwarteMeldung(
                dialoge::Antwort::Ja,
                QStringLiteral("Die Datei \"%1\" gibt es dort schon.").arg(QDir::toNativeSeparators(kopie)));
        dlg().erwarteMeldung(dialoge::Antwort::OK, "Die Datenbank wurde nun ohne Passwort gespeichert.");
        datei(2);
        ASSERT_TRUE(dlg().alleVerbraucht());
        EXPECT_EQ(dlg().aufzeichnung().back().titel, "Export erfolgreich");
        datenbank::Verbindung ohne(kopie);
        EXPECT_FALSE(ohne.verschluesselt());
        EXPECT_EQ(std::get<qint64>(*ohne.einzelwert(u"SELECT count(*) FROM zavevoz")), 2 + runde);
        if (runde == 0) speichere({beleg("RE-3", Rechnung, QDate(2025, 3, 3), 10)});
    }
    EXPECT_EQ(QDir(ziel.path()).entryList(QDir::Files | QDir::Hidden).size(), 1) << "no file left behind";
    // "Nein" to the question: the copy there stays byte for byte.
    const QByteArray vorher = [&] {
        QFile f(kopie);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }();
    speichere({beleg("RE-4", Rechnung, QDate(2025, 3, 4), 10)});
    dlg().erwarteOrdner(QDir::toNativeSeparators(ziel.path()));
    dlg().erwarteMeldung(dialoge::Antwort::Nein, "gibt es dort schon");
    datei(2);
    {
        QFile f(kopie);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        EXPECT_EQ(f.readAll(), vorher);
    }
    EXPECT_THROW(datenbank::Verbindung(datei(Dateien::Zavevoz)).einzelwert(u"SELECT count(*) FROM zavevoz"),
                 datenbank::Fehler);
    EXPECT_TRUE(OeffneDatenbank(Dateien::Zavevoz).verschluesselt());

    // Another company's data folder: its live documents file stays as it is, without a question.
    QTemporaryDir anderer;
    for (const char* name : {"Zavevoz_Global.mdb", "Zavevoz_Zavevoz.mdb"}) {
        QFile f(QDir(anderer.path()).filePath(name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(QByteArray("live data of ") + name);
    }
    dlg().erwarteOrdner(QDir::toNativeSeparators(anderer.path()));
    dlg().erwarteMeldung(
        dialoge::Antwort::OK,
        QStringLiteral("Der Ordner \"%1\" enthält die Daten eines Mandanten (Zavevoz_Global.mdb).")
            .arg(QDir::toNativeSeparators(anderer.path())));
    datei(2);
    EXPECT_EQ(dlg().aufzeichnung().back().titel, "Export fehlgeschlagen");
    {
        QFile f(QDir(anderer.path()).filePath("Zavevoz_Zavevoz.mdb"));
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        EXPECT_EQ(f.readAll(), "live data of Zavevoz_Zavevoz.mdb");
    }

    dlg().erwarteOrdner(datenordner());
    dlg().erwarteMeldung(dialoge::Antwort::OK, "nicht im Datenverzeichnis selbst abgelegt");
    datei(2);
    EXPECT_TRUE(OeffneDatenbank(Dateien::Zavevoz).verschluesselt());
    dlg().erwarteOrdner(QString());
    datei(2);
}

TEST_F(Sonderfunktionen, DatensicherungUeberDasHauptfenster) {
    QTemporaryDir ziel;
    dlg().erwarteOrdner(QDir::toNativeSeparators(ziel.path()));
    dlg().erwarteMeldung(dialoge::Antwort::OK, "Datensicherung abgeschlossen!");
    datei(4);
    ASSERT_NE(LaufendeDatensicherung(), nullptr);
    EXPECT_EQ(LaufendeDatensicherung()->parentWidget(), &fenster()) << "Frame2 lies over the main window";
    EXPECT_TRUE(fenster().isEnabled());
    EXPECT_EQ(QDir(ziel.path()).entryList({"*.zip"}, QDir::Files).size(), 1);
    EXPECT_EQ(einstellung("Backup_Zaehler"), "0");
}
