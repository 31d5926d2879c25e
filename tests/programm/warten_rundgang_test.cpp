// Sweep over the waits of every window the walk opens (rundgang.h). Every pause of the program is the one
// wait (platform/eingabesperre.h): `Pausen` reads src/ for anything else that runs the event loop or sleeps
// (fails on it) and names every call of the wait with where the walk reaches it or the tests that reach it
// through its window. A button that starts an exchange with an outside service, a print, a scan or an
// action that issues something waits through the one wait. Each named here is pressed as a user's hand
// presses it (a click queued through the window system) with its service running on 127.0.0.1; while it
// waits, the hand presses it again, presses Enter and Escape, clicks the close box, the window's cancel
// button and its other buttons that issue or sell, each queued when a wait begins and when it ends (handed on
// by the window system during the wait or only after it): one action, one stored result, the window open or
// closed as its action leaves it, and what it tells its caller is what happened. Every other wait of the walk
// (a menu entry's, a view's, a progress frame's) gets a hand too: the same command again (its button, or its
// menu and shortcut), a click, Enter, Escape and the close box of the window in front. No input of a hand is
// handed on after its wait, no command runs inside a wait, no step raises an exception. The sweep fails on a
// wait begun by a button or entry its table does not name, on a pause at a place of src/ `Pausen` does not
// name, on a named place the walk should reach and does not, on a window of the walk that neither table
// names, and on a named button the walk no longer meets.
#include <QCheckBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <QMenuBar>

#include <source_location>

#include "core/ordnergroesse.h"
#include "masterdata/uidpruefung.h"
#include "platform/datenbank.h"
#include "platform/druck.h"
#include "platform/eingabesperre.h"
#include "quelltext.h"
#include "register/efsta.h"
#include "rundgang.h"
#include "support/fenstersystem.h"
#include "support/fiskaldienst.h"
#include "support/ftpdienst.h"
#include "support/smtpdienst.h"
#include "support/uiddienst.h"
#include "testnamen.h"

using namespace programmtest;

namespace wartenrundgang {

// The services the buttons talk to.
struct Dienste {
    Fiskaldienst fiskal;
    Smtpdienst smtp;
    Ftpdienst ftp{[] {
        Ftpdienst::Optionen o;
        o.ordner = {QStringLiteral("shop/database"), QStringLiteral("shop/produktfotos")};
        return o;
    }()};
    Uiddienst uid;

    int anfragen(const char* pfad) const {
        int n = 0;
        for (const Fiskaldienst::Anfrage& a : fiskal.anfragen())
            if (Fiskaldienst::pfadOhneAbfrage(a.pfad) == pfad) ++n;
        return n;
    }
    int ftpBefehle(const QString& anfang) const {
        int n = 0;
        for (const QString& b : ftp.befehle())
            if (b.startsWith(anfang)) ++n;
        return n;
    }
};

// Counts the print jobs and hands each on to the printing before it.
class Druckzaehler {
  public:
    Druckzaehler() {
        auto z = std::make_unique<Zaehler>(&auftraege_);
        zaehler_ = z.get();
        zaehler_->vorher = druck::setzeDruckdienst(std::move(z));
    }
    ~Druckzaehler() { druck::setzeDruckdienst(std::move(zaehler_->vorher)); }
    int auftraege() const { return auftraege_; }

  private:
    struct Zaehler final : druck::Druckdienst {
        explicit Zaehler(int* n) : n_(n) {}
        bool drucke(const druck::Seitenliste& seiten, const druck::Druckauftrag& auftrag,
                    QString& fehler) override {
            ++*n_;
            if (vorher) return vorher->drucke(seiten, auftrag, fehler);
            // As the printing of the program: into the file the printer dialog chose.
            if (auftrag.ausgabedatei.isEmpty()) {
                fehler = QStringLiteral("Es ist kein Drucker eingerichtet.");
                return false;
            }
            return druck::SchreibeDatei(seiten, auftrag.ausgabedatei, fehler, dateiweg::DruckInDatei);
        }
        int* n_;
        std::unique_ptr<druck::Druckdienst> vorher;
    };
    int auftraege_ = 0;
    Zaehler* zaehler_ = nullptr;
};

struct Umgebung {
    Dienste& dienste;
    Druckzaehler& druck;
    Wegdialoge& weg;
    QString ablage;
    QString* letzter;  // the control a preparation uses, as a hand's last command
};

// A button whose action waits.
struct Wartestelle {
    const char* fenster;
    const char* knopf;
    const char* was;  // what its action issues
    // Runs only in this step; empty: at the first visit of its window.
    const char* schritt = "";
    // Not pressed here, with the reason: the same action as another button of the table, a window it opens
    // whose buttons the table names, a wait the walk makes itself.
    const char* nichtGedrueckt = "";
    // A button that closes its window runs where the walk uses it, or (eigenerSchritt) where the walk uses no
    // button of the window.
    bool eigenerSchritt = false;
    bool schliesst = false;  // its action closes its window
    // While its action runs the button is the run's own cancel (it passes the wait's filter): the hand does
    // not press it again.
    bool istAbbruch = false;
    const char* abbrechen = "";  // the window's cancel button
    const char* auch = "";       // further buttons the hand presses meanwhile (blank-separated)
    std::function<void(Umgebung&, QWidget* fenster)> vorher = {};
    // What its action stores or sends, counted (each grows by one).
    std::function<std::vector<int>(Umgebung&)> zaehle = {};
    // What the window tells its caller afterwards.
    std::function<void(Umgebung&, QWidget* fenster)> pruefe = {};
    // Undoes the preparation; the window is null when its action closed and deleted it.
    std::function<void(Umgebung&, QWidget* fenster)> nachher = {};
};

template <class T>
T* kind(QWidget* fenster, const char* name) {
    T* w = fenster->findChild<T*>(QString::fromLatin1(name));
    EXPECT_NE(w, nullptr) << name;
    return w;
}

int zahl(const QString& datei, const char* sql) {
    if (!IstDatenbankVorhanden(datei)) return 0;
    datenbank::Verbindung v = OeffneDatenbank(datei);
    return int(std::get<qint64>(*v.einzelwert(QString::fromLatin1(sql))));
}

void legeBildAn(const QString& name) {
    const QString web = Unterordner(zustand().Datenpfad, QStringLiteral("web")) + u'/';
    QDir().mkpath(web);
    QImage bild(8, 8, QImage::Format_RGB32);
    bild.fill(Qt::red);
    bild.save(web + name);
}

// The page of each tab widget that holds the control is shown, as a user turns to it.
void zeigeSeite(QWidget* steuerelement) {
    for (QWidget* w = steuerelement; w; w = w->parentWidget())
        if (auto* reiter = qobject_cast<QTabWidget*>(w))
            for (int i = 0; i < reiter->count(); ++i)
                if (reiter->widget(i)->isAncestorOf(steuerelement)) reiter->setCurrentIndex(i);
    QCoreApplication::processEvents();
}

std::vector<int> drucke(Umgebung& u) {
    return {u.druck.auftraege()};
}

// A print: the printer dialog answered with a PDF file in the test's folder.
Wartestelle druckknopf(const char* fenster, const char* knopf, const char* abbrechen = "",
                       const char* schritt = "") {
    Wartestelle w;
    w.fenster = fenster;
    w.knopf = knopf;
    w.was = "a print";
    w.schritt = schritt;
    w.abbrechen = abbrechen;
    w.vorher = [](Umgebung& u, QWidget*) {
        u.weg.wert(QStringLiteral("Drucker"), u.ablage + QStringLiteral("wartedruck.pdf"));
    };
    w.zaehle = drucke;
    return w;
}

void fiskalAn(Umgebung& u) {
    Programmzustand& z = zustand();
    z.EFSTAAktiv = Wahr;
    z.EFSTAHost = QStringLiteral("127.0.0.1");
    z.EFSTAPort = u.dienste.fiskal.portText();
    z.EFSTAKassennummer = QStringLiteral("1");
}

void fiskalAus(Umgebung&, QWidget*) {
    zustand().EFSTAAktiv = Falsch;
}

void setzeFtp(Umgebung& u) {
    for (const auto& [schluessel, wert] : {std::pair{"FTP_Server", u.dienste.ftp.server()},
                                           {"FTP_HostOrdner", QStringLiteral("shop")},
                                           {"FTP_login", u.dienste.ftp.benutzer()},
                                           {"FTP_password", u.dienste.ftp.kennwort()}})
        SchreibeEinstellung(AnwendungZavevoz, AbschnittDeduziz, QString::fromLatin1(schluessel), wert);
}

void loescheFtp(Umgebung&, QWidget*) {
    for (const char* schluessel : {"FTP_Server", "FTP_HostOrdner", "FTP_login", "FTP_password"})
        SchreibeEinstellung(AnwendungZavevoz, AbschnittDeduziz, QString::fromLatin1(schluessel), QString());
}

const std::vector<Wartestelle>& Wartestellen() {
    static const std::vector<Wartestelle> t = [] {
        std::vector<Wartestelle> r;
        // The cash receipt: stored, registered with the fiscal service and printed.
        r.push_back({.fenster = "frm_Barbeleg",
                     .knopf = "cmd_Barbelegerstellen",
                     .was = "a cash receipt (registration and print)",
                     .schritt = "auftragmenue(12)",
                     .schliesst = true,
                     .abbrechen = "cmd_abbrechen",
                     .auch = "cmd_EC cmd_kredit cmd_PayPal",
                     .vorher =
                         [](Umgebung& u, QWidget*) {
                             fiskalAn(u);
                             u.weg.regel(QStringLiteral("vollständig bezahlt"), dialoge::Antwort::Nein);
                             u.weg.wert(QStringLiteral("Drucker"), u.ablage + QStringLiteral("barbeleg.pdf"));
                         },
                     .zaehle = [](Umgebung& u) -> std::vector<int> {
                         return {u.dienste.anfragen("/register"), u.druck.auftraege()};
                     },
                     .pruefe =
                         [](Umgebung&, QWidget*) {
                             EXPECT_EQ(zustand().BarbelegAbgebrochen, Falsch) << "the receipt was issued";
                         },
                     .nachher = fiskalAus});
        for (const char* k : {"cmd_EC", "cmd_kredit", "cmd_PayPal"})
            r.push_back({.fenster = "frm_Barbeleg",
                         .knopf = k,
                         .was = "a cash receipt",
                         .nichtGedrueckt = "the same issue as cmd_Barbelegerstellen, with its kind"});
        // The fiscal configuration: the test signature, the protocol export; the zero receipt opens the
        // receipt dialog.
        r.push_back(
            {.fenster = "Zavevoz_EFSTA",
             .knopf = "Command4",
             .was = "a test signature",
             .vorher =
                 [](Umgebung& u, QWidget* f) {
                     kind<QCheckBox>(f, "checkbox_EFSTAAktiv")->setChecked(true);
                     kind<QLineEdit>(f, "Textbox_ip")->setText(QStringLiteral("127.0.0.1"));
                     kind<QLineEdit>(f, "txt_portnummer")->setText(u.dienste.fiskal.portText());
                     u.weg.regel(QStringLiteral("Gesendet:"), dialoge::Antwort::OK);
                 },
             .zaehle = [](Umgebung& u) -> std::vector<int> { return {u.dienste.anfragen("/register")}; },
             .pruefe =
                 [](Umgebung&, QWidget* f) {
                     EXPECT_TRUE(kind<QPushButton>(f, "Command4")->isEnabled()) << "the window goes on";
                 },
             .nachher = [](Umgebung&,
                           QWidget* f) { kind<QCheckBox>(f, "checkbox_EFSTAAktiv")->setChecked(false); }});
        r.push_back({.fenster = "Zavevoz_EFSTA",
                     .knopf = "btn_exportDEP",
                     .was = "a DEP export",
                     .vorher =
                         [](Umgebung& u, QWidget* f) {
                             fiskalAn(u);
                             kind<QCheckBox>(f, "checkbox_EFSTAAktiv")->setChecked(true);
                             QDir().mkpath(u.ablage + QStringLiteral("dep"));
                             u.weg.wert(QStringLiteral("Datenerfassungsprotokolls"),
                                        u.ablage + QStringLiteral("dep"));
                             u.weg.regel(QStringLiteral("Export ist abgeschlossen"), dialoge::Antwort::OK);
                         },
                     .zaehle = [](Umgebung& u) -> std::vector<int> {
                         return {u.dienste.anfragen("/control/export")};
                     },
                     .pruefe =
                         [](Umgebung& u, QWidget*) {
                             EXPECT_TRUE(QFileInfo::exists(u.ablage + QStringLiteral("dep/DEP.txt")));
                         },
                     .nachher =
                         [](Umgebung& u, QWidget* f) {
                             fiskalAus(u, f);
                             kind<QCheckBox>(f, "checkbox_EFSTAAktiv")->setChecked(false);
                         }});
        r.push_back({.fenster = "Zavevoz_EFSTA",
                     .knopf = "Command5",
                     .was = "a zero receipt",
                     .nichtGedrueckt = "opens frm_Barbeleg, whose buttons the table names"});
        // The test mail of the basic settings, with the account as the screen holds it.
        r.push_back({.fenster = "Zavevoz_Grundeinstellungen",
                     .knopf = "cmd_Test",
                     .was = "a test mail",
                     .abbrechen = "Command3",
                     .vorher =
                         [](Umgebung& u, QWidget* f) {
                             EmailkontoSatz& k = zustand().Emailkonto;
                             k.Bee_ativiert = 0;
                             k.smtp = QStringLiteral("127.0.0.1:") + u.dienste.smtp.portText();
                             k.Email = QStringLiteral("buero@muster.at");
                             kind<QLineEdit>(f, "Text24")->setText(k.Email);
                         },
                     .zaehle = [](Umgebung& u) -> std::vector<int> {
                         return {int(u.dienste.smtp.nachrichten().size())};
                     },
                     .pruefe =
                         [](Umgebung&, QWidget* f) {
                             EXPECT_EQ(kind<QLabel>(f, "lbl_Testmail")->text(),
                                       QStringLiteral("Testmail an buero@muster.at gesendet."));
                         },
                     .nachher =
                         [](Umgebung&, QWidget* f) {
                             zustand().Emailkonto = EmailkontoSatz{};
                             kind<QLineEdit>(f, "Text24")->clear();
                         }});
        // The document's output: its mail and its print close the window.
        r.push_back({.fenster = "Zavevoz_Druckform",
                     .knopf = "Command10",
                     .was = "a document mail",
                     .schritt = "auftragmenue(5)",
                     .schliesst = true,
                     .abbrechen = "Command1",
                     .vorher =
                         [](Umgebung& u, QWidget*) {
                             EmailkontoSatz& k = zustand().Emailkonto;
                             k.Bee_ativiert = 0;
                             k.smtp = QStringLiteral("127.0.0.1:") + u.dienste.smtp.portText();
                             k.Email = QStringLiteral("buero@muster.at");
                         },
                     .zaehle = [](Umgebung& u) -> std::vector<int> {
                         return {int(u.dienste.smtp.nachrichten().size())};
                     },
                     .nachher = [](Umgebung&, QWidget*) { zustand().Emailkonto = EmailkontoSatz{}; }});
        {
            Wartestelle d = druckknopf("Zavevoz_Druckform", "Command3", "Command1", "auftragmenue(4)");
            d.schliesst = true;
            // The walk's own answer prints into its file.
            d.vorher = {};
            r.push_back(d);
        }
        r.push_back({.fenster = "Zavevoz_Druckform",
                     .knopf = "Command17",
                     .was = "a receipt-printer print",
                     .nichtGedrueckt = "the same output as Command3 (shown for receipt printers only)"});
        // The VAT-number check.
        r.push_back(
            {.fenster = "Zavevoz_Kundenform",
             .knopf = "Command8",
             .was = "a VAT-number check",
             .abbrechen = "Command3",
             .vorher =
                 [](Umgebung& u, QWidget* f) {
                     SchreibeEinstellung(AnwendungZavevoz, AbschnittDeduziz, uidpruefung::Einstellung,
                                         u.dienste.uid.startseite());
                     // A page without a result: the window tells why in its hint, and no web view starts
                     // (the web engine does not run under the sanitizers).
                     kind<QLineEdit>(f, "Text27")->setText(QStringLiteral("ATU11111111"));
                 },
             .zaehle = [](Umgebung& u) -> std::vector<int> { return {int(u.dienste.uid.anfragen().size())}; },
             .pruefe =
                 [](Umgebung&, QWidget* f) {
                     EXPECT_TRUE(
                         kind<QLabel>(f, "lblUidHinweis")->text().contains(QStringLiteral("kein Ergebnis")));
                     EXPECT_TRUE(kind<QAbstractButton>(f, "Command8")->isEnabled());
                 },
             .nachher =
                 [](Umgebung&, QWidget* f) {
                     kind<QLineEdit>(f, "Text27")->clear();
                     SchreibeEinstellung(AnwendungZavevoz, AbschnittDeduziz, uidpruefung::Einstellung,
                                         QString());
                 }});
        // The web shop: the connection test, the database and the pictures.
        r.push_back({.fenster = "Zavevoz_Webshop",
                     .knopf = "Command5",
                     .was = "an FTP connection test",
                     .abbrechen = "Command3",
                     .vorher =
                         [](Umgebung& u, QWidget*) {
                             setzeFtp(u);
                             u.weg.regel(QStringLiteral("Verbindungstest erfolgreich"), dialoge::Antwort::OK);
                         },
                     .zaehle = [](Umgebung& u) -> std::vector<int> {
                         return {u.dienste.ftpBefehle(QStringLiteral("USER"))};
                     },
                     .nachher = loescheFtp});
        r.push_back({.fenster = "Zavevoz_Webshop",
                     .knopf = "Command1",
                     .was = "an upload of the shop database",
                     .abbrechen = "Command3",
                     .vorher = [](Umgebung& u, QWidget*) { setzeFtp(u); },
                     .zaehle = [](Umgebung& u) -> std::vector<int> {
                         return {u.dienste.ftpBefehle(QStringLiteral("STOR"))};
                     },
                     .pruefe =
                         [](Umgebung& u, QWidget*) {
                             EXPECT_TRUE(
                                 u.dienste.ftp.existiert(QStringLiteral("shop/database/onlineshop.mdb")));
                         },
                     .nachher = loescheFtp});
        r.push_back({.fenster = "Zavevoz_Webshop",
                     .knopf = "Command4",
                     .was = "an upload of the shop pictures",
                     .istAbbruch = true,
                     .abbrechen = "Command3",
                     .vorher =
                         [](Umgebung& u, QWidget*) {
                             setzeFtp(u);
                             legeBildAn(QStringLiteral("A-100.jpg"));
                         },
                     .zaehle = [](Umgebung& u) -> std::vector<int> {
                         return {u.dienste.ftpBefehle(QStringLiteral("STOR"))};
                     },
                     .nachher =
                         [](Umgebung& u, QWidget* f) {
                             QFile::remove(Unterordner(zustand().Datenpfad, QStringLiteral("web")) +
                                           QStringLiteral("/A-100.jpg"));
                             loescheFtp(u, f);
                         }});
        // The daily report: registered with the fiscal service and printed; the window closes.
        {
            Wartestelle t = druckknopf("Zavevoz_Tagesbericht", "Command1", "Command2");
            t.was = "a signed daily report (registration and print)";
            t.eigenerSchritt = true;
            t.schliesst = true;
            t.vorher = [](Umgebung& u, QWidget*) {
                fiskalAn(u);
                u.weg.wert(QStringLiteral("Drucker"), u.ablage + QStringLiteral("tagesbericht.pdf"));
            };
            t.zaehle = [](Umgebung& u) -> std::vector<int> {
                return {u.dienste.anfragen("/register"), u.druck.auftraege()};
            };
            t.nachher = fiskalAus;
            r.push_back(t);
        }
        // Prints of lists, labels, previews and documents.
        r.push_back(druckknopf("Vorschaufenster", "Drucken"));
        r.push_back(druckknopf("Zavevoz_Kundenform", "Command20", "Command3"));
        r.push_back(druckknopf("Zavevoz_Lagerwert", "Command3", "Command1"));
        r.push_back(druckknopf("Zavevoz_SN", "Command20", "Command3"));
        r.push_back(druckknopf("Zavevoz_Lagerbestand", "Command20", "Command4"));
        r.push_back(druckknopf("Zavevoz_Kassenbuch", "Command13", "cmd_schliessen"));
        r.push_back(druckknopf("Zavevoz_Belegnachdruck", "Command1", "Command3"));
        // The goods receipt: the stock booked, its note printed; the window closes.
        r.push_back(
            {.fenster = "Zavevoz_Lagerzugang",
             .knopf = "Command2",
             .was = "a stock booking with its goods-receipt note",
             .eigenerSchritt = true,
             .schliesst = true,
             .abbrechen = "Command4",
             .vorher =
                 [](Umgebung& u, QWidget* f) {
                     *u.letzter = QStringLiteral("Zavevoz_Lagerzugang.ListView1");
                     ASSERT_TRUE(klickeZeile(kind<Listenfeld>(f, "ListView1"), QStringLiteral("Belegnr."),
                                             QStringLiteral("BE-1")));
                     kind<QAbstractButton>(f, "Command5")->click();
                     kind<QLineEdit>(f, "Text2")->setText(QStringLiteral("LS-77"));
                     u.weg.regel(QStringLiteral("Lieferscheindatum nicht"), dialoge::Antwort::Ja);
                     u.weg.regel(QStringLiteral("archiviert"), dialoge::Antwort::Nein);
                     u.weg.wert(QStringLiteral("Drucker"), u.ablage + QStringLiteral("zugang.pdf"));
                 },
             .zaehle = [](Umgebung& u) -> std::vector<int> {
                 return {zahl(Dateien::Bestellung, "SELECT count(*) FROM bestellung"), u.druck.auftraege()};
             }});
        r.push_back({.fenster = "Zavevoz_Lagerzugang",
                     .knopf = "ListView1",
                     .was = "the loading of an order",
                     .nichtGedrueckt = "a list: choosing an order loads it, and its repaint drops input; "
                                       "chosen before Command2"});
        // The register's sale: stored as an invoice and printed at once; the register closes.
        r.push_back({.fenster = "Zavevoz_Kasse",
                     .knopf = "Command13",
                     .was = "a quick sale with its print",
                     .eigenerSchritt = true,
                     .schliesst = true,
                     .abbrechen = "Command4",
                     .auch = "Command2(32) Command12 Command3",
                     .vorher =
                         [](Umgebung& u, QWidget* f) {
                             QLineEdit* artikel = kind<QLineEdit>(f, "Text1");
                             artikel->setText(QStringLiteral("A-100"));
                             QKeyEvent druck(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
                             QApplication::sendEvent(artikel, &druck);
                             u.weg.wert(QStringLiteral("Drucker"), u.ablage + QStringLiteral("kasse.pdf"));
                             u.weg.weiter = Wegdialoge::Weiter{};
                         },
                     .zaehle = [](Umgebung& u) -> std::vector<int> {
                         return {zahl(Dateien::Zavevoz, "SELECT count(*) FROM zavevoz"), u.druck.auftraege()};
                     },
                     .nachher = [](Umgebung& u, QWidget*) { u.weg.weiter.reset(); }});
        r.push_back({.fenster = "Zavevoz_Kasse",
                     .knopf = "Command12",
                     .was = "the cash drawer",
                     .nichtGedrueckt = "opens the drawer through the serial port and does not wait"});
        // The article's pictures to the shop server.
        r.push_back({.fenster = "Zavevoz_Artikelform",
                     .knopf = "Command11",
                     .was = "an upload of the article pictures",
                     .abbrechen = "Command3",
                     .vorher =
                         [](Umgebung& u, QWidget* f) {
                             setzeFtp(u);
                             legeBildAn(QStringLiteral("wartebild.jpg"));
                             if (auto* web = kind<QCheckBox>(f, "Check1"); !web->isChecked()) web->click();
                             kind<QLineEdit>(f, "Text5(0)")->setText(QStringLiteral("wartebild.jpg"));
                         },
                     .zaehle = [](Umgebung& u) -> std::vector<int> {
                         return {u.dienste.ftpBefehle(QStringLiteral("STOR"))};
                     },
                     .nachher =
                         [](Umgebung& u, QWidget* f) {
                             kind<QLineEdit>(f, "Text5(0)")->clear();
                             kind<QCheckBox>(f, "Check1")->click();
                             QFile::remove(Unterordner(zustand().Datenpfad, QStringLiteral("web")) +
                                           QStringLiteral("/wartebild.jpg"));
                             loescheFtp(u, f);
                         }});
        r.push_back(druckknopf("Zavevoz_Artikelform", "Command20", "Command3"));
        r.push_back({.fenster = "Zavevoz_Artikelform",
                     .knopf = "Command21",
                     .was = "a print of the bill of materials",
                     .nichtGedrueckt = "prints the bill of materials of a set article only; the same "
                                       "print as Command20"});
        // Labels, the designer's test print, the preview's print.
        {
            // The label of an article on the PDF label printer, into a file in the test's folder.
            Wartestelle e = druckknopf("Zavevoz_Artikeletiketten", "Command3", "Command1");
            e.was = "a label print";
            e.vorher = [](Umgebung& u, QWidget* f) {
                SchreibeEinstellung(AnwendungZavevoz, AbschnittDeduziz, QStringLiteral("Labeldrucker"),
                                    druck::PdfDrucker());
                kind<QLineEdit>(f, "Text34")->setText(QStringLiteral("A-100"));
                u.weg.weiter = Wegdialoge::Weiter{QString(), u.ablage};
            };
            e.nachher = [](Umgebung& u, QWidget* f) {
                u.weg.weiter.reset();
                kind<QLineEdit>(f, "Text34")->clear();
                SchreibeEinstellung(AnwendungZavevoz, AbschnittDeduziz, QStringLiteral("Labeldrucker"),
                                    QString());
            };
            r.push_back(e);
        }
        r.push_back(druckknopf("Zavevoz_Artikeletiketten", "Drucken", "Command1"));
        r.push_back(druckknopf("Zavevoz_Formular", "Drucken"));
        // The order editor: its payments go through the receipt dialog, its prints through the output
        // window.
        for (const char* k : {"Command26", "Command29", "Command31", "Command32"})
            r.push_back({.fenster = "Zavevoz_Zavevozform",
                         .knopf = k,
                         .was = "a payment",
                         .nichtGedrueckt = "opens frm_Barbeleg, whose buttons the table names"});
        r.push_back({.fenster = "Zavevoz_Zavevozform",
                     .knopf = "Command20",
                     .was = "a print or a mail",
                     .nichtGedrueckt = "opens Zavevoz_Druckform, whose buttons the table names"});
        r.push_back({.fenster = "Zavevoz_Zavevozform",
                     .knopf = "Command25",
                     .was = "an instant delivery note",
                     .nichtGedrueckt = "prints through the output as Zavevoz_Druckform.Command3 does"});
        // Scanning and the newsletter.
        r.push_back({.fenster = "Zavevoz_Twain",
                     .knopf = "Command11",
                     .was = "a scan",
                     .nichtGedrueckt = "scans through the wait of the device layer (platform/scanner), which "
                                       "drops input; the walk has no scanner"});
        r.push_back({.fenster = "Zavevoz_Twain",
                     .knopf = "Command5",
                     .was = "a print of the scanned page",
                     .nichtGedrueckt = "prints a scanned page; without a scanner there is none"});
        r.push_back({.fenster = "Zavevoz_Newsletter",
                     .knopf = "Command2",
                     .was = "newsletter mails",
                     .nichtGedrueckt = "hands the lists to the mail program, which sends them; its progress "
                                       "drops input"});
        // The main window: the print of its list; the recomputation of the turnovers is a menu entry.
        {
            Wartestelle d = druckknopf("Zavevoz_Hauptform", "Command34");
            d.was = "a print of the list";
            r.push_back(d);
        }
        r.push_back({.fenster = "Zavevoz_Hauptform",
                     .knopf = "sonderfunktionsmenue(0)",
                     .was = "the recomputation of the turnovers",
                     .nichtGedrueckt = "a menu entry the walk chooses; its progress drops input"});
        return r;
    }();
    return t;
}

// ---------------------------------------------------------------- Pauses found in src/

// What runs the event loop: only the one wait may (its own files: platform/eingabesperre.*, and the wait of
// the transfers, platform/netzwarten.cpp).
const QRegularExpression& Schleifenmuster() {
    static const QRegularExpression m(
        QStringLiteral(R"(processEvents|sendPostedEvents|QEventLoop|\bWarte\s*\()"));
    return m;
}
bool IstDasWarten(const QString& ort) {
    return ort.startsWith(QLatin1String("platform/eingabesperre.")) || ort == u"platform/netzwarten.cpp";
}

struct Schleife {
    const char* ort;
    const char* muster;
    const char* beweis;  // why it is no pause
};
// Event loops outside the wait that are no pause of the program.
const std::vector<Schleife>& KeinePausen() {
    static const std::vector<Schleife> t = {
        {"mainwindow/zavevoz_hauptform.cpp", "QEventLoop",
         "the main window shown modally by Main: the program's own event loop while it runs, as a modal "
         "window's exec() is (zeigeModal)"},
    };
    return t;
}

// What sleeps: only the wait's own code (its pause sleeps off the user-interface thread) and places that run
// on a worker thread only, each named with why.
const QRegularExpression& Schlafmuster() {
    static const QRegularExpression m(
        QStringLiteral(R"(sleep_for|sleep_until|usleep|msleep|QThread::sleep|\bsleep\s*\()"));
    return m;
}
const std::vector<Schleife>& SchlafOrte() {
    static const std::vector<Schleife> t = {
        {"platform/scanner.cpp", "std::this_thread::sleep_for(",
         "liesSeite runs inside eingabesperre::imHintergrund (scanneMitSane), on its worker thread only: the "
         "moment a SANE backend's reader thread needs to reach its blocking write before the cancel"},
    };
    return t;
}

// A call of the wait (the wait's own files and core/module1, the face of its timed pause, aside).
const QRegularExpression& Wartemuster() {
    static const QRegularExpression m(QStringLiteral(
        R"(eingabesperre::(Sperre|verarbeite\s*\(|pausiere\s*\(|warteBis\s*\(|imHintergrund\s*\()|WarteOhneEingaben\s*\()"));
    return m;
}
bool IstWartequelle(const QString& ort) {
    return IstDasWarten(ort) && ort != u"platform/netzwarten.cpp";
}

struct Pausenstelle {
    const char* ort;
    const char* muster;
    int zeilen;           // lines of the file that hold it
    int imRundgang;       // of them, how many the walk reaches
    const char* schritt;  // where the walk reaches them ("" none)
    const char* beweis;   // the tests that reach the others through their window, or why none can
};
// Every call of the wait in src/.
const std::vector<Pausenstelle>& Pausenstellen() {
    constexpr const char* Rundgang = "the walk with its hand (this sweep)";
    static const std::vector<Pausenstelle> t = {
        {"platform/netzwarten.cpp", "const eingabesperre::Sperre sperre;", 1, 1,
         "every exchange of the table Wartestellen (fiscal service, mail, FTP, VAT check)", Rundgang},
        {"platform/druckausgabe.cpp", "const eingabesperre::Sperre sperre;", 1, 1,
         "every print of the table Wartestellen", Rundgang},
        {"platform/scanner.cpp", "eingabesperre::imHintergrund(", 2, 0, "",
         "the walk has no scanner; SANE's test device: ScannerTest.GeraeteUndEineSeiteInFarbe"},
        {"overview/finanzexport.cpp", "eingabesperre::verarbeite();", 6, 4, "sonderfunktionsmenue(10)",
         "every 100 rows: Finanzexport.SchliessenDesRahmensBrichtNachDerLetztenGanzenDateiAb; the fiscal "
         "protocol: Finanzexport.AbbruchUndFehlerEinerTabelle"},
        {"overview/datensicherung.cpp", "eingabesperre::verarbeite();", 4, 3, "datei(4)",
         "the PDF and BMP files taken out: Datensicherungstest.OhnePdfUndBmpUndZweiteSicherungAmSelbenTag; "
         "the "
         "frame closed: Datensicherungstest.SchliessenDesRahmensBrichtDieSicherungSauberAb"},
        {"overview/datensicherung.cpp", "eingabesperre::imHintergrund(", 6, 3,
         "datei(4) (the sizes, the copies, the zip)",
         "the archive of the day checked, the PDF and BMP files taken out: "
         "Datensicherungstest.OhnePdfUndBmpUndZweiteSicherungAmSelbenTag"},
        {"startup/zavevoz_mandant.cpp", "eingabesperre::verarbeite();", 2, 0, "",
         "the walk makes no company: MandantenTest.LeererMandantErhaeltDieBasisdateien, "
         "MandantenTest.KopieDesDatenbestandsMitGroessenpanel"},
        {"startup/zavevoz_mandant.cpp", "eingabesperre::imHintergrund(", 2, 0, "",
         "the walk makes no company: MandantenTest.KopieDesDatenbestandsMitGroessenpanel"},
        {"ordereditor/zavevoz_zavevozform_speichern.cpp", "WarteOhneEingaben(0.2);", 1, 0, "",
         "the walk saves no delivery note: Ausgabe.ZweiterKlickInDerPauseNachDerLieferadressfrage"},
        {"ordereditor/zavevoz_zavevozform_zahlung.cpp", "eingabesperre::warteBis(", 1, 0, "",
         "the walk makes no payment in the editor: "
         "Zahlungstest.PayPalMitGewaehltemDatumUndHeutigerHistorienzeile"},
        {"mainwindow/zavevoz_hauptform.cpp", "eingabesperre::verarbeite();", 1, 1,
         "a view switched while the main window waits to become active again (after a step's window closed)",
         Rundgang},
        {"mainwindow/zavevoz_hauptform_aktionen.cpp", "WarteOhneEingaben(n);", 1, 1,
         "Command13, auftragmenue(4) (the pause after each print)",
         "BelegaktionenTest.DruckschleifeDrucktWasBeimStartMarkiertWar"},
        {"mainwindow/zavevoz_hauptform_menues.cpp", "eingabesperre::verarbeite();", 2, 2,
         "artikelstamm(4) (the compaction)", Rundgang},
        {"register/efsta.cpp", "WarteOhneEingaben(efstaZeiten().wartenZwischenVersuchen)", 1, 0, "",
         "a busy fiscal service: EFSTAClient.BeschaeftigterDienstWirdHoechstens31MalGefragt"},
        {"register/efsta.cpp", "WarteOhneEingaben(efstaZeiten().wartenVorNeuerStartsignatur)", 1, 0, "",
         "at the start: StartTest.StartsignaturMitAusgefallenerSicherheitseinrichtung"},
        {"register/frm_efrneustart.cpp", "WarteOhneEingaben(", 5, 0, "",
         "at the start: Neustartfenster.StopptUndStartetDenDienst, "
         "Neustartfenster.OhneDienstZeigtDasLabelDenFehler"},
        {"register/zavevoz_kasse.cpp", "WarteOhneEingaben(0.5);", 1, 0, "",
         "the walk picks no article in the register: Kassenverkauf.ScanGleichNachDerArtikelauswahl"},
        {"exchange/importfenster.cpp", "eingabesperre::verarbeite();", 2, 0, "",
         "the walk imports no file: Kundenimport.FensterAnalyseZuweisungUndImport"},
        {"exchange/zavevoz_webshop.cpp", "eingabesperre::verarbeite();", 1, 1,
         "Zavevoz_Webshop Command1 and Command4 (between the files)", Rundgang},
        {"exchange/zavevoz_newsletter.cpp", "WarteOhneEingaben(0.2);", 1, 0, "",
         "the walk makes no address list: NewsletterTest.GruppenZuDreiUndDreiEntwuerfe"},
        {"exchange/zavevoz_newsletter.cpp", "eingabesperre::verarbeite();", 1, 0, "",
         "the walk makes no drafts: NewsletterTest.GruppenZuDreiUndDreiEntwuerfe"},
        {"exchange/webshop.cpp", "WarteOhneEingaben(Wiederholpause());", 1, 0, "",
         "a refused upload: WebshopDatenbank.AbgelehnteDateiWirdFuenfmalVersucht"},
        {"output/ausgabehilfen.cpp", "eingabesperre::verarbeite();", 1, 1,
         "Zavevoz_Druckform Command10 (the mail's busy pointer)", Rundgang},
        {"output/zavevoz_formulare.cpp", "WarteOhneEingaben(", 2, 0, "",
         "a working file a viewer keeps after it was removed: only Windows does that (here a removed file is "
         "gone at once), so neither the walk nor a test meets it"},
        {"output/mailversand.cpp", "WarteOhneEingaben(3);", 1, 0, "",
         "a failed first send: Mailversand.EinfacherWegZweiterVersuchUndKennwortfrage"},
        {"masterdata/artikelformwebshop.cpp", "eingabesperre::verarbeite();", 2, 2,
         "Zavevoz_Artikelform Command11 (the pictures' upload)", Rundgang},
        {"masterdata/kundenumsaetze.cpp", "eingabesperre::verarbeite();", 1, 1, "sonderfunktionsmenue(0)",
         Rundgang},
        {"stock/zavevoz_lagerzugang.cpp", "eingabesperre::verarbeite();", 1, 1,
         "Zavevoz_Lagerzugang ListView1 (the order chosen)", Rundgang},
        {"platform/dateisperre.cpp", "eingabesperre::Sperre", 2, 0, "",
         "a shared file held at another workstation: Dateisperre.WartenAufDerOberflaecheIstDasEineWarten, "
         "ListenschriftTest.GesperrteEinstellungsdateiIstDasEineWartenUndWirdWahrGemeldet"},
        {"platform/dateisperre.cpp", "eingabesperre::pausiere(", 1, 0, "",
         "a shared file held at another workstation: Dateisperre.WartenAufDerOberflaecheIstDasEineWarten, "
         "ListenschriftTest.GesperrteEinstellungsdateiIstDasEineWartenUndWirdWahrGemeldet"},
    };
    return t;
}

// The entry naming a line of a file below src/ (nullptr when none does).
const Pausenstelle* StelleVon(const QString& ort, int zeile) {
    const auto i = Quellzeilen().find(ort);
    if (i == Quellzeilen().end() || zeile < 1 || zeile > i->second.size()) return nullptr;
    const QString text = i->second[zeile - 1];
    for (const Pausenstelle& p : Pausenstellen())
        if (ort == QLatin1String(p.ort) && text.contains(QString::fromUtf8(p.muster))) return &p;
    return nullptr;
}

// The waits of an exchange, a print or a scan: what they wait for issues something.
bool GibtEtwasAus(const QString& ort) {
    return ort == u"platform/netzwarten.cpp" || ort == u"platform/druckausgabe.cpp" ||
           ort == u"platform/scanner.cpp";
}

// A file name as the compiler wrote it, below src/ ("" for one outside it: the tests' own).
QString UnterSrc(const char* datei) {
    const QString pfad = QDir::fromNativeSeparators(QString::fromUtf8(datei));
    const qsizetype i = pfad.lastIndexOf(QLatin1String("src/"));
    if (i < 0 || (i > 0 && pfad[i - 1] != u'/')) return {};
    return QDir::cleanPath(pfad.mid(i + 4));
}

// Windows of the walk whose buttons start no wait, each with the reason.
const std::map<QString, const char*>& OhneWarten() {
    static const std::map<QString, const char*> t = {
        {"Frame2", "the backup's progress frame"},
        {"Frame_Export", "the finance export's progress frame"},
        {"Zavevoz_Warengruppen", "stores product groups"},
        {"Zavevoz_Optionen", "stores the list font"},
        {"Zavevoz_Settings", "exports and imports settings files"},
        {"Zavevoz_Inventur", "shows a text"},
        {"Zavevoz_Emaillogfile", "shows the mail log"},
        {"Zavevoz_Mandant", "companies and their folders"},
        {"Zavevoz_KassenbuchKonfigurieren", "switches of the cash book"},
        {"Zavevoz_Email_Anhang", "hands a mailto link to the mail program, which sends nothing itself"},
        {"Zavevoz_BMD", "writes export files"},
        {"Zavevoz_Artikelimport", "reads import files"},
        {"Zavevoz_Kundenimport", "reads import files"},
    };
    return t;
}

}  // namespace wartenrundgang

namespace wr = wartenrundgang;

TEST_F(Rundgang, EingabenWaehrendJedesWartensGehoerenDemWarten) {
    wr::Dienste dienste;
    ASSERT_TRUE(dienste.smtp.laeuft()) << dienste.smtp.fehler().toStdString();
    ASSERT_TRUE(dienste.ftp.laeuft());
    ASSERT_TRUE(dienste.uid.laeuft());
    wr::Druckzaehler druck;
    QString letzter;  // the last command of a hand: a button pressed, with its window
    wr::Umgebung u{dienste, druck, weg(), ablage(), &letzter};
    schreibeBestellung();
    const EFSTAZeiten vorigeZeiten = efstaZeiten();
    efstaZeiten().antwortZeitlimitMs = 30000;
    efstaZeiten().exportZeitlimitMs = 30000;
    const auto zeitenZurueck = qScopeGuard([&] { efstaZeiten() = vorigeZeiten; });

    // The main window's pause after each print is the program's own here (the walk's fixture leaves it out).
    const auto druckpause = Zavevoz_Hauptform::setzeWarten(nullptr);
    const auto druckpauseZurueck = qScopeGuard([&] { Zavevoz_Hauptform::setzeWarten(druckpause); });

    // A command that runs on a hand's input is a second action: the input of a wait belongs to it.
    QStringList befehleImWarten;
    auto imWarten = [&befehleImWarten](const QString& befehl) {
        if (fenstersystem::liefertHand()) befehleImWarten << befehl;
    };
    // The windows are shared and outlive the test: each connection goes with it.
    std::vector<QPointer<QAbstractButton>> verbunden;
    std::vector<QMetaObject::Connection> verbindungen;
    const auto trennen = qScopeGuard([&] {
        for (const QMetaObject::Connection& c : verbindungen) QObject::disconnect(c);
    });
    QPointer<QAbstractButton> letzterKnopf;  // the button of the last command
    auto verbinde = [&](QWidget* fenster) {
        const QString name = fensterName(fenster);
        for (QAbstractButton* b : fenster->findChildren<QAbstractButton*>())
            if (b->window() == fenster &&
                std::find(verbunden.begin(), verbunden.end(), b) == verbunden.end()) {
                verbunden.emplace_back(b);
                const QString id = name + u'.' + b->objectName();
                verbindungen.push_back(
                    QObject::connect(b, &QAbstractButton::pressed, b, [&letzter, &letzterKnopf, id, b] {
                        letzter = id;
                        letzterKnopf = b;
                    }));
                verbindungen.push_back(
                    QObject::connect(b, &QAbstractButton::clicked, b, [imWarten, id] { imWarten(id); }));
            }
    };
    QPointer<Zavevoz_Hauptform> haupt;
    hauptfenster = [&](Zavevoz_Hauptform& h) {
        haupt = &h;
        verbinde(&h);
        for (QAction* a : h.findChildren<QAction*>())
            if (!a->objectName().isEmpty())
                verbindungen.push_back(QObject::connect(a, &QAction::triggered, a, [imWarten, a] {
                    imWarten(QStringLiteral("Zavevoz_Hauptform.") + a->objectName());
                }));
    };

    // Where each wait begins: a place of src/ the table Pausen names, reached in the walk.
    std::map<const wr::Pausenstelle*, std::set<int>> erreicht;
    std::set<QString> ungenanntePausen;
    QString letzterOrt;  // the place of the wait begun last
    eingabesperre::setzeOrtbeobachter([&](const std::source_location& o) {
        const QString ort = wr::UnterSrc(o.file_name());
        letzterOrt = ort;
        if (ort.isEmpty()) return;
        if (const wr::Pausenstelle* p = wr::StelleVon(ort, int(o.line())))
            erreicht[p].insert(int(o.line()));
        else
            ungenanntePausen.insert(
                QStringLiteral("%1:%2 (step %3)").arg(ort).arg(o.line()).arg(schrittName));
    });
    const auto ohneOrtbeobachter = qScopeGuard([] { eingabesperre::setzeOrtbeobachter({}); });
    const int ausserhalbVorher = fenstersystem::ausserhalbDesWartens();
    const int aufgefangenVorher = Anwendung::instanz()->aufgefangen();

    // Every wait begun, by whom: the button of the table being pressed, the button pressed last, or the
    // walk's step (a menu entry). While a button of the table runs, the hand works at each of its waits.
    std::map<QString, QString> wartenVon;  // "window.button" -> step
    std::function<void()> hand;
    int warten = 0;
    QString laufend;
    // Every other wait: the same command again (the button pressed last, else the step's menu entry with its
    // menu and shortcut, or its button), a click on the window in front, Enter, Escape and its close box. The
    // progress frames' close asks their run to stop: it has tests of its own, the hand closes the window
    // under the frame.
    int allgemeineHaende = 0;
    auto allgemeineHand = [&] {
        if (++allgemeineHaende > 40 || !haupt) return;
        if (letzterKnopf) {
            fenstersystem::klicke(letzterKnopf);
        } else if (QAction* a = haupt->findChild<QAction*>(schrittName); a && schrittName.contains(u'(')) {
            for (QAction* m : haupt->menuBar()->actions())
                if (m->menu() && m->menu()->actions().contains(a)) {
                    const QRect titel = haupt->menuBar()->actionGeometry(m);
                    if (titel.isValid()) fenstersystem::klickeBei(haupt->menuBar(), titel.center());
                }
            for (const QKeySequence& k : a->shortcuts())
                if (!k.isEmpty()) fenstersystem::taste(haupt, k[0].key(), k[0].keyboardModifiers());
        } else if (auto* k = haupt->findChild<QAbstractButton*>(schrittName)) {
            fenstersystem::klicke(k);
        }
        QWidget* vorne = QApplication::activeModalWidget();
        if (!vorne || vorne->windowFlags().testFlag(Qt::FramelessWindowHint))
            vorne = QApplication::activeWindow();
        if (!vorne || vorne->windowFlags().testFlag(Qt::FramelessWindowHint)) vorne = haupt;
        fenstersystem::klicke(vorne->focusWidget() ? vorne->focusWidget() : vorne);
        fenstersystem::taste(vorne, Qt::Key_Return);
        fenstersystem::taste(vorne, Qt::Key_Escape);
        fenstersystem::schliessfeld(vorne);
    };
    eingabesperre::setzeBeobachter([&](eingabesperre::Moment m) {
        // The exchanges, prints and scans are issued by the buttons the table Wartestellen names; every other
        // pause is named by its place (Pausen).
        if (m == eingabesperre::Moment::Beginn && wr::GibtEtwasAus(letzterOrt)) {
            ++warten;
            const QString von = !laufend.isEmpty()   ? laufend
                                : !letzter.isEmpty() ? letzter
                                                     : QStringLiteral("Zavevoz_Hauptform.") + schrittName;
            wartenVon.emplace(von, schrittName);
        }
        const fenstersystem::AlsHand alsHand;
        if (hand)
            hand();
        else
            allgemeineHand();
    });
    const auto ohneBeobachter = qScopeGuard([] { eingabesperre::setzeBeobachter({}); });

    std::set<QString> gelaufen, ungenannt;
    std::map<QString, QString> nichtDrueckbar;  // button -> what hid or disabled it
    bool imLauf = false;

    // Presses the row's button in its window, as a hand does, with the hand at work during each wait.
    auto druecke = [&](const wr::Wartestelle& r, QWidget* w, const QString& s) {
        const QString id = QString::fromLatin1(r.fenster) + u'.' + QString::fromLatin1(r.knopf);
        auto* knopf = w->findChild<QAbstractButton*>(QString::fromLatin1(r.knopf));
        if (!knopf) return;
        const int marke = weg().marke();
        const auto regelnWeg = qScopeGuard([&] { weg().vergissRegelnAb(marke); });
        imLauf = true;
        const auto ende = qScopeGuard([&] { imLauf = false; });
        if (r.vorher) r.vorher(u, w);
        wr::zeigeSeite(knopf);
        if (!knopf->isVisible() || !knopf->isEnabled()) {
            QStringList grund;
            for (QWidget* v = knopf; v && v != w; v = v->parentWidget())
                if (v->isHidden() || !v->isEnabled()) grund << v->objectName();
            nichtDrueckbar[id] = grund.join(u", ");
            if (r.nachher) r.nachher(u, w);
            return;
        }
        gelaufen.insert(id);
        laufend = id;
        const auto nichtMehr = qScopeGuard([&] { laufend.clear(); });
        SCOPED_TRACE((id + QStringLiteral(" (") + s + u')').toStdString());
        const std::vector<int> vorher = r.zaehle(u);
        const qsizetype logVorher = weg().log.size();
        QPointer<QAbstractButton> k = knopf;
        QPointer<QWidget> fenster = w;
        std::vector<QPointer<QAbstractButton>> andere;
        for (const QString& n : (QString::fromLatin1(r.abbrechen) + u' ' + QString::fromLatin1(r.auch))
                                    .split(u' ', Qt::SkipEmptyParts))
            andere.emplace_back(w->findChild<QAbstractButton*>(n));
        int haende = 0;
        hand = [&] {
            // A hand that goes on pressing while its press is served, a bounded number of times.
            if (++haende > 20 || !fenster) return;
            if (k && !r.istAbbruch) fenstersystem::klicke(k);
            fenstersystem::taste(fenster, Qt::Key_Return);
            fenstersystem::taste(fenster, Qt::Key_Escape);
            fenstersystem::schliessfeld(fenster);
            for (const QPointer<QAbstractButton>& a : andere)
                if (a) fenstersystem::klicke(a);
        };
        const int wartenVorher = warten;
        fenstersystem::klicke(knopf);
        fenstersystem::liefere();
        for (int i = 0; i < 100 && eingabesperre::aktiv(); ++i) QCoreApplication::processEvents();
        hand = nullptr;
        const std::vector<int> nachher = r.zaehle(u);
        const QStringList gesagt = weg().log.mid(logVorher);
        const std::string bericht = gesagt.join(u'\n').toStdString();
        EXPECT_GE(warten - wartenVorher, 1) << "the button's action did not wait\n" << bericht;
        EXPECT_FALSE(eingabesperre::aktiv());
        ASSERT_EQ(nachher.size(), vorher.size());
        for (std::size_t i = 0; i < vorher.size(); ++i)
            EXPECT_EQ(nachher[i], vorher[i] + 1) << r.was << ": one action, one result (count " << i << ")\n"
                                                 << bericht;
        if (fenster) {
            EXPECT_EQ(fenster->isVisible(), !r.schliesst)
                << (r.schliesst ? "the window stays open after its action" : "the window closed");
        }
        EXPECT_EQ(QSet<QString>(gesagt.begin(), gesagt.end()).size(), gesagt.size()) << "told twice\n"
                                                                                     << bericht;
        if (r.pruefe && fenster) r.pruefe(u, fenster);
        // A preparation is undone also when its window has gone (given null then).
        if (r.nachher && (fenster || r.schliesst)) r.nachher(u, fenster.data());
    };

    besucher = [&](QWidget* w, const QString& s) {
        const QString name = fensterName(w);
        verbinde(w);
        if (imLauf) return;
        bool genannt = wr::OhneWarten().count(name) > 0;
        for (const wr::Wartestelle& r : wr::Wartestellen()) {
            if (QString::fromLatin1(r.fenster) != name) continue;
            genannt = true;
            const QString id = name + u'.' + QString::fromLatin1(r.knopf);
            if (*r.nichtGedrueckt || gelaufen.count(id) || !w->isVisible()) continue;
            if (*r.schritt && s != QString::fromLatin1(r.schritt)) continue;
            // A button that closes its window runs where the walk uses it (its own click then meets a window
            // that is done), or where the walk uses none of the window.
            const bool walkKnopf = schrittFenster == name && !schrittKnopf.isEmpty();
            if (r.schliesst && (walkKnopf ? schrittKnopf != QString::fromLatin1(r.knopf) : !r.eigenerSchritt))
                continue;
            druecke(r, w, s);
        }
        if (!genannt) ungenannt.insert(name);
    };
    // The main window's own buttons, once the first step is done.
    nachSchritt = [&](const QString& s) {
        letzter.clear();
        letzterKnopf.clear();
        allgemeineHaende = 0;
        if (!haupt) return;
        for (const wr::Wartestelle& r : wr::Wartestellen())
            if (QString::fromLatin1(r.fenster) == QLatin1String("Zavevoz_Hauptform") && !*r.nichtGedrueckt &&
                !gelaufen.count(QStringLiteral("Zavevoz_Hauptform.") + QString::fromLatin1(r.knopf)))
                druecke(r, haupt, s);
        letzter.clear();
        letzterKnopf.clear();
    };
    geheRundgang(Verlust::Keiner);
    besucher = nullptr;
    nachSchritt = nullptr;
    hauptfenster = nullptr;

    EXPECT_TRUE(ungenannt.empty())
        << "windows neither table names: "
        << QStringList(ungenannt.begin(), ungenannt.end()).join(u", ").toStdString();
    std::set<QString> benannt;
    for (const wr::Wartestelle& r : wr::Wartestellen()) {
        const QString id = QString::fromLatin1(r.fenster) + u'.' + QString::fromLatin1(r.knopf);
        benannt.insert(id);
        if (!*r.nichtGedrueckt) {
            EXPECT_TRUE(gelaufen.count(id))
                << id.toStdString()
                << " was not pressed in the walk (hidden or off: " << nichtDrueckbar[id].toStdString() << ")";
        }
    }
    for (const auto& [von, s] : wartenVon)
        EXPECT_TRUE(benannt.count(von)) << "a wait begun by " << von.toStdString() << " (step "
                                        << s.toStdString() << ") that the table does not name";

    // Every pause of the walk is a place the table Pausen names, and the walk reaches what it says.
    EXPECT_TRUE(ungenanntePausen.empty())
        << "pauses the table Pausen does not name: "
        << QStringList(ungenanntePausen.begin(), ungenanntePausen.end()).join(u", ").toStdString();
    for (const wr::Pausenstelle& p : wr::Pausenstellen()) {
        const auto i = erreicht.find(&p);
        const int n = i == erreicht.end() ? 0 : int(i->second.size());
        EXPECT_GE(n, p.imRundgang) << p.ort << " \"" << p.muster << "\": the walk (" << p.schritt
                                   << ") reached " << n << " of its lines";
    }
    // One action, one result: no hand's input handed on after its wait, no command run inside a wait, no
    // exception that reached the application object.
    EXPECT_EQ(fenstersystem::ausserhalbDesWartens() - ausserhalbVorher, 0)
        << "input of a hand handed on after its wait";
    EXPECT_TRUE(befehleImWarten.isEmpty())
        << "commands run on a hand's input: " << befehleImWarten.join(u", ").toStdString();
    EXPECT_EQ(Anwendung::instanz()->aufgefangen() - aufgefangenVorher, 0);
}

// Nothing but the one wait runs the event loop: a pause made any other way fails, naming its line.
TEST(Pausen, NurDasEineWartenLaesstDieSchleifeLaufen) {
    std::vector<Quellstelle> stellen;
    for (const Quellstelle& q : Quellstellen(wr::Schleifenmuster()))
        if (!wr::IstDasWarten(q.ort)) stellen.push_back(q);
    const QStringList fehler = PruefeStellentabelle(stellen, wr::KeinePausen());
    EXPECT_TRUE(fehler.isEmpty()) << fehler.join(u'\n').toStdString();
}

// Nothing but the one wait sleeps on the user-interface thread: a sleep elsewhere in src/ is a place of a
// worker thread the table names, or the test fails naming its line.
TEST(Pausen, NurDasEineWartenSchlaeft) {
    std::vector<Quellstelle> stellen;
    for (const Quellstelle& q : Quellstellen(wr::Schlafmuster()))
        if (!wr::IstWartequelle(q.ort)) stellen.push_back(q);
    const QStringList fehler = PruefeStellentabelle(stellen, wr::SchlafOrte());
    EXPECT_TRUE(fehler.isEmpty()) << fehler.join(u'\n').toStdString();
}

// Every call of the wait in src/ is named: how many lines of its file hold it, how many of them the walk
// reaches and where, and the tests that reach the others through their window.
TEST(Pausen, JedeStelleDesWartensIstGenannt) {
    std::vector<Quellstelle> stellen;
    for (const Quellstelle& q : Quellstellen(wr::Wartemuster()))
        if (!wr::IstWartequelle(q.ort) && !q.ort.startsWith(QLatin1String("core/module1.")))
            stellen.push_back(q);
    QStringList fehler = PruefeStellentabelle(stellen, wr::Pausenstellen());
    QString beweise;
    for (const wr::Pausenstelle& p : wr::Pausenstellen()) {
        int zeilen = 0;
        if (const auto i = Quellzeilen().find(QString::fromLatin1(p.ort)); i != Quellzeilen().end())
            for (const QString& z : i->second) zeilen += z.contains(QString::fromUtf8(p.muster)) ? 1 : 0;
        if (zeilen != p.zeilen)
            fehler << QStringLiteral("%1 \"%2\": %3 Zeilen, die Tabelle nennt %4")
                          .arg(QString::fromLatin1(p.ort), QString::fromUtf8(p.muster))
                          .arg(zeilen)
                          .arg(p.zeilen);
        if (p.imRundgang > p.zeilen || (p.imRundgang > 0) != (*p.schritt != 0))
            fehler << QStringLiteral("%1 \"%2\": der Rundgang passt nicht")
                          .arg(QString::fromLatin1(p.ort), QString::fromUtf8(p.muster));
        beweise += QString::fromUtf8(p.beweis) + u'\n';
    }
    fehler += UnbekannteTests(beweise);
    EXPECT_TRUE(fehler.isEmpty()) << fehler.join(u'\n').toStdString();
}
