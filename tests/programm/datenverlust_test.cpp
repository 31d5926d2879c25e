// The data folder goes away while a document is being typed (a share that drops): the customer pick opened
// from the order editor and from the register says so and ends, no exception leaves its handler, and the
// typed document stays in its window; with the folder back, "Speichern" stores it whole (read back with the
// stock sqlcipher shell). The other windows that list customers keep what they show; the folders made inside
// the data folder are not made without it. And the application object's net: what a click handler lets
// through is shown, and the event loop goes on.
#include <QAbstractButton>
#include <QAction>
#include <QElapsedTimer>
#include <QImage>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPointer>
#include <QPushButton>
#include <QScopeGuard>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTimer>

#include <stdexcept>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif

#include "exchange/webshop.h"
#include "masterdata/artikelbilder.h"
#include "ordereditor/zavevoz_zavevozform.h"
#include "platform/datenbank.h"
#include "programmtest.h"
#include "startup/anwendung.h"
#include "stock/dokumentenscan.h"
#include "support/druckaufzeichnung.h"
#include "support/sqlcipherschale.h"

using namespace programmtest;
using dialoge::Antwort;

namespace {

// Keys as the user types them: press and release, with the character for printable ones.
void druckeTaste(QWidget* w, int key, const QString& text = {}) {
    QKeyEvent druecken(QEvent::KeyPress, key, Qt::NoModifier, text);
    QApplication::sendEvent(w, &druecken);
    QKeyEvent los(QEvent::KeyRelease, key, Qt::NoModifier, text);
    QApplication::sendEvent(w, &los);
}
// Replaces a box's text as typing would; then the key (none: Qt::Key_unknown).
void tippeEin(QLineEdit* w, const QString& text, int key = Qt::Key_unknown) {
    w->setFocus();
    w->selectAll();
    w->del();
    for (QChar c : text) druckeTaste(w, c.isLetter() ? Qt::Key_A : Qt::Key_1, QString(c));
    if (key != Qt::Key_unknown) druckeTaste(w, key);
}

// A click that arrives through the event loop, as a mouse click does: what its handler lets through reaches
// the application object. Returns once the handler has returned.
void klickeUeberEreignisschleife(QAbstractButton* knopf) {
    bool fertig = false;
    QMetaObject::invokeMethod(
        knopf,
        [&] {
            const auto ende = qScopeGuard([&] { fertig = true; });
            knopf->click();
        },
        Qt::QueuedConnection);
    while (!fertig)
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents, 10);
}

class DatenordnerWeg : public ProgrammTest {
  protected:
    void SetUp() override {
        ProgrammTest::SetUp();
        speichereWarengruppen({{QStringLiteral("WZ"), QStringLiteral("Werkzeug")}});
        std::vector<KundeSatz> kunden;
        for (auto [nummer, firma] :
             {std::pair{"10001", "Huber Haustechnik GmbH"}, {"10002", "Huber & Sohn"}}) {
            KundeSatz k;
            k.kundennummer = QString::fromLatin1(nummer);
            k.firma = QString::fromUtf8(firma);
            k.nachname = QStringLiteral("Huber");
            k.ort = QStringLiteral("Graz");
            kunden.push_back(k);
        }
        speichereKunden(kunden);
        std::vector<ArtikelSatz> artikel;
        for (auto [nummer, name, vk] : {std::tuple{"A-100", "Hammer 500 g", 20.0},
                                        {"A-200", "Zange 180 mm", 12.5},
                                        {"A-300", "Meterstab 2 m", 4.9}}) {
            ArtikelSatz a;
            a.artikelnummer = QString::fromLatin1(nummer);
            a.bezeichnung = QString::fromUtf8(name);
            a.warengruppe = QStringLiteral("WZ");
            a.vk = vk;
            a.ek = vk / 2;
            a.steuersatz = 20;
            artikel.push_back(a);
        }
        speichereArtikel(artikel);
        ordner_ = QDir::cleanPath(datenordner());
    }
    void TearDown() override {
        if (!QFileInfo::exists(ordner_)) QDir().rename(ordner_ + QStringLiteral("-weg"), ordner_);
        ProgrammTest::TearDown();
    }

    // The data folder renamed away and back, as a share that drops and returns.
    void ordnerWeg() { ASSERT_TRUE(QDir().rename(ordner_, ordner_ + QStringLiteral("-weg"))); }
    void ordnerZurueck() {
        EXPECT_FALSE(QFileInfo::exists(ordner_)) << "made in place of the data folder";
        QDir(ordner_).removeRecursively();
        ASSERT_TRUE(QDir().rename(ordner_ + QStringLiteral("-weg"), ordner_));
    }

    // Rows of the documents file as the stock shell reads them, one line each ("a|b|c").
    QStringList belegzeilen(const QString& sql) {
        const Schalenergebnis e =
            FuehreSqlcipherAus(Datenbankpfad(Dateien::Zavevoz), zustand().Datenbankschluessel, sql);
        EXPECT_TRUE(e.ok()) << e.fehler.toStdString();
        return e.ausgabe.split(u'\n', Qt::SkipEmptyParts);
    }

    QString ordner_;  // the data folder, without its separator
};

// The customer pick, opened while the folder is gone: its message names the folder; then it is closed.
struct KundenauswahlOhneOrdner {
    KundenauswahlOhneOrdner(const QWidget* hauptfenster, SkriptDialoge& dlg)
        : arbeit(hauptfenster, QStringLiteral("Zavevoz_KundenS"), [&dlg](QWidget* w) {
              static_cast<QDialog*>(w)->reject();
              ASSERT_FALSE(dlg.aufzeichnung().empty());
              EXPECT_TRUE(
                  dlg.aufzeichnung().back().text.startsWith(QStringLiteral("Kein Zugriff auf den "
                                                                           "Datenordner")));
          }) {}
    programmtest::Fensterarbeit arbeit;
};

class Anwendungsnetz : public ZavevozTest {};
class OrdnerImDatenordner : public ZavevozTest {};

}  // namespace

TEST_F(DatenordnerWeg, RechnungImEditorBleibtUndWirdNachDerRueckkehrGanzGespeichert) {
    QString summe;
    const int code = starte([&](Zavevoz_Hauptform& h) {
        Fensterarbeit editor(&h, QStringLiteral("Zavevoz_Zavevozform"), [&](QWidget* w) {
            auto* f = static_cast<Zavevoz_Zavevozform*>(w);
            tippeEin(f->text(QStringLiteral("Text8")), QStringLiteral("10001"), Qt::Key_Return);
            ASSERT_EQ(f->text(QStringLiteral("Text8"))->text(), "10001");
            f->waehleReiter(Zavevoz_Zavevozform::Positionen);
            for (auto [nummer, menge] : {std::pair{"A-100", "2"}, {"A-200", "3"}, {"A-300", "1"}}) {
                tippeEin(f->text(QStringLiteral("Text34")), QString::fromLatin1(nummer), Qt::Key_Return);
                tippeEin(f->text(QStringLiteral("Text38")), QString::fromLatin1(menge));
                f->el<QAbstractButton>(QStringLiteral("Command15"))->click();
            }
            ASSERT_EQ(f->ListView1()->zeilen(), 3);
            summe = f->text(QStringLiteral("Text32"))->text();

            // The folder goes; the customer button opens the pick, which says so.
            ordnerWeg();
            const int aufgefangen = Anwendung::instanz()->aufgefangen();
            dlg().erwarteMeldung(Antwort::OK, QStringLiteral("Kein Zugriff auf den Datenordner"));
            KundenauswahlOhneOrdner auswahl(&h, dlg());
            klickeUeberEreignisschleife(f->el<QAbstractButton>(QStringLiteral("Command7")));
            EXPECT_TRUE(auswahl.arbeit.getan()) << "the pick opened";
            EXPECT_EQ(Anwendung::instanz()->aufgefangen(), aufgefangen) << "no exception left a handler";
            EXPECT_TRUE(dlg().alleVerbraucht()) << dlg().offeneErwartungen().toStdString();
            EXPECT_TRUE(f->isVisible());
            EXPECT_EQ(f->ListView1()->zeilen(), 3);
            EXPECT_EQ(f->text(QStringLiteral("Text8"))->text(), "10001");
            EXPECT_EQ(f->text(QStringLiteral("Text32"))->text(), summe);

            // The folder is back: "Speichern" stores header and positions.
            ordnerZurueck();
            dlg().erwarteMeldung(Antwort::Nein, QStringLiteral("Soll der Deduziz gedruckt werden?"));
            f->el<QAbstractButton>(QStringLiteral("Command1"))->click();
        });
        static_cast<QAbstractButton*>(h.element(QStringLiteral("Command5")))->click();
        EXPECT_TRUE(editor.getan());
        EXPECT_TRUE(dlg().alleVerbraucht()) << dlg().offeneErwartungen().toStdString();
    });
    EXPECT_EQ(code, 0);

    const QStringList kopf =
        belegzeilen(QStringLiteral("SELECT auftragsnummer, kundennummer, firma, printf('%.2f', bruttobetrag) "
                                   "FROM zavevoz WHERE art = %1;")
                        .arg(Rechnung));
    ASSERT_EQ(kopf.size(), 1) << kopf.join(u'\n').toStdString();
    const QStringList k = kopf.first().split(u'|');
    ASSERT_EQ(k.size(), 4);
    EXPECT_EQ(k[1], "10001");
    EXPECT_EQ(k[2], "Huber Haustechnik GmbH");
    // 2 × 20 + 3 × 12,50 + 4,90, as the window showed it.
    EXPECT_EQ(summe, "82,4000");
    EXPECT_EQ(k[3], "82.40");
    EXPECT_EQ(belegzeilen(QStringLiteral("SELECT artikelnummer, printf('%g', menge) FROM artikel WHERE "
                                         "auftragsnummer = '%1' ORDER BY dbPosition;")
                              .arg(k[0])),
              (QStringList{"A-100|2", "A-200|3", "A-300|1"}));
}

TEST_F(DatenordnerWeg, VerkaufInDerKasseBleibtUndWirdNachDerRueckkehrGanzGespeichert) {
    const Druckaufzeichnung druck;
    dlg().setzeDrucker({QStringLiteral("Bondrucker"), QStringLiteral("Büro")}, QStringLiteral("Büro"));
    const int code = starte([&](Zavevoz_Hauptform& h) {
        Fensterarbeit kasse(&h, QStringLiteral("Zavevoz_Kasse"), [&](QWidget* k) {
            auto* artikel = kindVon<QLineEdit>(k, "Text1");
            for (const char* nummer : {"A-100", "A-200", "A-300"})
                tippeEin(artikel, QString::fromLatin1(nummer), Qt::Key_Return);
            Listenfeld* liste = kindVon<Listenfeld>(k, "ListView1");
            ASSERT_EQ(liste->zeilen(), 3);
            const QString summe = kindVon<QLineEdit>(k, "Text3")->text();
            EXPECT_EQ(summe, "44,88");  // 20 + 12,50 + 4,90 with 20 % VAT

            // The folder goes: the customer button and the search by name say so.
            ordnerWeg();
            const int aufgefangen = Anwendung::instanz()->aufgefangen();
            dlg().erwarteMeldung(Antwort::OK, QStringLiteral("Kein Zugriff auf den Datenordner"));
            KundenauswahlOhneOrdner auswahl(&h, dlg());
            klickeUeberEreignisschleife(kindVon<QAbstractButton>(k, "Command1"));
            EXPECT_TRUE(auswahl.arbeit.getan()) << "the pick opened";
            dlg().erwarteMeldung(Antwort::OK, QStringLiteral("Kein Zugriff auf den Datenordner"));
            tippeEin(kindVon<QLineEdit>(k, "Text2"), QStringLiteral("Huber"), Qt::Key_Return);
            EXPECT_EQ(Anwendung::instanz()->aufgefangen(), aufgefangen) << "no exception left a handler";
            EXPECT_TRUE(dlg().alleVerbraucht()) << dlg().offeneErwartungen().toStdString();
            EXPECT_TRUE(k->isVisible());
            EXPECT_EQ(liste->zeilen(), 3);
            EXPECT_EQ(kindVon<QLineEdit>(k, "Text3")->text(), summe);

            // The folder is back: the sale is stored with its three lines, and its receipt printed.
            ordnerZurueck();
            dlg().erwarteMeldung(Antwort::Ja, QStringLiteral("Möchten Sie das Standard-Formular verwenden?"));
            dialoge::Druckerwahl bondrucker;
            bondrucker.drucker = QStringLiteral("Bondrucker");
            dlg().erwarteDruckerwahl(bondrucker);
            kindVon<QAbstractButton>(k, "Command13")->click();
        });
        static_cast<QAbstractButton*>(h.element(QStringLiteral("Command36")))->click();
        EXPECT_TRUE(kasse.getan());
        EXPECT_TRUE(dlg().alleVerbraucht()) << dlg().offeneErwartungen().toStdString();
    });
    EXPECT_EQ(code, 0);

    const QStringList kopf = belegzeilen(
        QStringLiteral("SELECT auftragsnummer, printf('%.2f', bruttobetrag) FROM zavevoz WHERE art = %1;")
            .arg(Rechnung));
    ASSERT_EQ(kopf.size(), 1) << kopf.join(u'\n').toStdString();
    const QStringList k = kopf.first().split(u'|');
    ASSERT_EQ(k.size(), 2);
    EXPECT_EQ(k[1], "44.88");
    EXPECT_EQ(druck.auftraege().size(), 1u) << "the receipt printed";
    EXPECT_EQ(belegzeilen(QStringLiteral("SELECT artikelnummer, printf('%g', menge) FROM artikel WHERE "
                                         "auftragsnummer = '%1' ORDER BY dbPosition;")
                              .arg(k[0])),
              (QStringList{"A-100|1", "A-200|1", "A-300|1"}));
}

// The other windows that list customers, with the folder gone: the export for the accounting program keeps
// the customer lines it shows, and the e-mail log's customer pick says so and ends.
TEST_F(DatenordnerWeg, KundenlistenDerUebrigenFensterMeldenUndBleiben) {
    const int code = starte([&](Zavevoz_Hauptform& h) {
        Fensterarbeit bmd(&h, QStringLiteral("Zavevoz_BMD"), [&](QWidget* w) {
            auto* anzeigen = kindVon<QAbstractButton>(w, "cmd_kundenanzeigen");
            anzeigen->click();
            Listenfeld* liste = kindVon<Listenfeld>(w, "ListView1");
            ASSERT_EQ(liste->zeilen(), 2);
            ordnerWeg();
            const int aufgefangen = Anwendung::instanz()->aufgefangen();
            dlg().erwarteMeldung(Antwort::OK, QStringLiteral("Kein Zugriff auf den Datenordner"));
            klickeUeberEreignisschleife(anzeigen);
            EXPECT_EQ(Anwendung::instanz()->aufgefangen(), aufgefangen) << "no exception left a handler";
            EXPECT_EQ(liste->zeilen(), 2) << "the lines shown stay";
            ordnerZurueck();
            w->close();
        });
        h.findChild<QAction*>(QStringLiteral("sonderfunktionsmenue(13)"))->trigger();
        EXPECT_TRUE(bmd.getan());

        Fensterarbeit emaillog(&h, QStringLiteral("Zavevoz_Emaillogfile"), [&](QWidget* w) {
            ordnerWeg();
            const int aufgefangen = Anwendung::instanz()->aufgefangen();
            dlg().erwarteMeldung(Antwort::OK, QStringLiteral("Kein Zugriff auf den Datenordner"));
            KundenauswahlOhneOrdner auswahl(&h, dlg());
            // A double click into the customer number opens the pick.
            auto* nummer = kindVon<QLineEdit>(w, "Text1");
            const QPoint p = nummer->rect().center();
            QCoreApplication::postEvent(
                nummer, new QMouseEvent(QEvent::MouseButtonDblClick, p, nummer->mapToGlobal(p),
                                        Qt::LeftButton, Qt::LeftButton, Qt::NoModifier));
            QElapsedTimer warten;
            warten.start();
            while (!auswahl.arbeit.getan() && warten.elapsed() < 120000)
                QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
            EXPECT_TRUE(auswahl.arbeit.getan()) << "the pick opened";
            QCoreApplication::processEvents();
            EXPECT_EQ(Anwendung::instanz()->aufgefangen(), aufgefangen) << "no exception left a handler";
            EXPECT_TRUE(nummer->text().isEmpty());
            ordnerZurueck();
            w->close();
        });
        h.findChild<QAction*>(QStringLiteral("sonderfunktionsmenue(3)"))->trigger();
        EXPECT_TRUE(emaillog.getan());
        EXPECT_TRUE(dlg().alleVerbraucht()) << dlg().offeneErwartungen().toStdString();
    });
    EXPECT_EQ(code, 0);
}

// The folders the program makes inside the data folder (pictures, their backup, scans): with the data folder
// gone each road says so, and none makes the data folder anew.
TEST_F(OrdnerImDatenordner, EntstehenNurMitDemDatenordner) {
    QTemporaryDir quelle;
    const QString bild = quelle.filePath(QStringLiteral("bild.jpg"));
    ASSERT_TRUE(QImage(40, 30, QImage::Format_RGB32).save(bild));
    const QString ordner = QDir::cleanPath(datenordner());
    ASSERT_TRUE(QDir().rename(ordner, ordner + QStringLiteral("-weg")));
    const QString meldung = QStringLiteral("Kein Zugriff auf den Datenordner");

    artikelbild::Bildauftrag auftrag;
    auftrag.quelle = bild;
    auftrag.artikelnummer = QStringLiteral("A-100");
    const artikelbild::Uebernahme u = artikelbild::UebernimmBild(auftrag);
    EXPECT_EQ(u.ergebnis, artikelbild::Uebernahme::Ergebnis::Fehlgeschlagen);
    EXPECT_TRUE(u.fehler.startsWith(meldung)) << u.fehler.toStdString();
    EXPECT_FALSE(artikelbild::SchreibePlatzhalter(QStringLiteral("A-100"), 2));
    EXPECT_TRUE(webshop::VerschiebeInSicherung(QStringLiteral("A-100_1.jpg")).startsWith(meldung));
    EXPECT_THROW(dokumentenscan::BereiteScanordnerVor(), datenbank::Fehler);
    EXPECT_FALSE(QFileInfo::exists(ordner));

    // With the folder back they are made as before.
    ASSERT_TRUE(QDir().rename(ordner + QStringLiteral("-weg"), ordner));
    EXPECT_EQ(artikelbild::UebernimmBild(auftrag).ergebnis, artikelbild::Uebernahme::Ergebnis::Uebernommen);
    dokumentenscan::BereiteScanordnerVor();
    EXPECT_TRUE(QFileInfo(dokumentenscan::Scanordner() + dokumentenscan::Markerdatei).isFile());
}

// A failure that a click handler lets through, under the program's application object: the message shows,
// the window stays, and the event loop goes on (a later click and a timer still run).
TEST_F(Anwendungsnetz, ZeigtWasEinKlickDurchlaesstUndDieEreignisschleifeLaeuftWeiter) {
    ASSERT_NE(Anwendung::instanz(), nullptr)
        << "the test program runs under the program's application object";
    QWidget fenster;
    QPushButton* knopf = nullptr;
    {
#if defined(__SANITIZE_ADDRESS__)
        // A click keeps a guarded pointer on its button, which an exception passing Qt's widget frames never
        // releases (see below): the button's shared count is made here, where it is not taken for a leak.
        const __lsan::ScopedDisabler ohneLeckpruefung;
#endif
        knopf = new QPushButton(QStringLiteral("Speichern"), &fenster);
        const QPointer<QPushButton> bewacht(knopf);
    }
    int wurf = 0, klicks = 0;
    QObject::connect(knopf, &QPushButton::clicked, [&] {
        ++klicks;
        switch (wurf) {
            case 1:
                throw datenbank::Fehler(datenbank::Fehlerart::Gesperrt, datei(Dateien::Kunden),
                                        QStringLiteral("Die Datenbank ist gerade gesperrt."));
            case 2:
                throw std::runtime_error("Kopie weicht ab");
            default:
                break;
        }
    });
    fenster.show();
    const int vorher = Anwendung::instanz()->aufgefangen();
    dlg().erwarteMeldung(Antwort::OK, QStringLiteral("Die Datenbank ist gerade gesperrt."));
    dlg().erwarteMeldung(Antwort::OK, QStringLiteral("Kopie weicht ab"));

    QEventLoop schleife;
    bool weiter = false;
    for (int w : {1, 2, 0}) {
        wurf = w;
        // A real mouse click, through the window system's events.
        const QPoint mitte = knopf->rect().center();
        QMouseEvent druecken(QEvent::MouseButtonPress, mitte, knopf->mapToGlobal(mitte), Qt::LeftButton,
                             Qt::LeftButton, Qt::NoModifier);
        QMouseEvent los(QEvent::MouseButtonRelease, mitte, knopf->mapToGlobal(mitte), Qt::LeftButton,
                        Qt::NoButton, Qt::NoModifier);
        QTimer::singleShot(0, [&] {
#if defined(__SANITIZE_ADDRESS__)
            // Qt's widget frames between the handler and the application object are built without unwinding:
            // what they hold (a copy of the event, a guarded pointer) stays allocated when an exception
            // passes.
            const __lsan::ScopedDisabler ohneLeckpruefung;
#endif
            QApplication::sendEvent(knopf, &druecken);
            QApplication::sendEvent(knopf, &los);
        });
        QTimer::singleShot(20, [&] {
            weiter = true;
            schleife.quit();
        });
        schleife.exec();
        EXPECT_TRUE(weiter) << "the event loop went on after the click " << w;
        weiter = false;
    }
    EXPECT_EQ(klicks, 3);
    EXPECT_EQ(Anwendung::instanz()->aufgefangen(), vorher + 2);
    EXPECT_TRUE(fenster.isVisible());
    const auto& aufrufe = dlg().aufzeichnung();
    ASSERT_EQ(aufrufe.size(), 2u);
    EXPECT_EQ(aufrufe[0].titel, "Datenbankfehler");
    EXPECT_EQ(aufrufe[0].symbol, dialoge::Symbol::Kritisch);
    EXPECT_EQ(aufrufe[1].titel, "Fehler");
    EXPECT_TRUE(aufrufe[1].text.contains(QStringLiteral("das Programm läuft weiter")))
        << aufrufe[1].text.toStdString();
}
