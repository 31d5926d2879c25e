// Shared windows opened inside themselves: the roads a user takes through nested modal windows (article
// editor → bill of materials → article search → "Artikel neu/bearbeiten ..."; customer search → "Kunde
// bearbeiten ..." → "Email-Log" → its customer search) leave every open window as it is.

#include <QAbstractItemModel>
#include <QAction>
#include <QCheckBox>
#include <QDialog>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QPointer>
#include <QPushButton>
#include <QTabWidget>
#include <QTimer>
#include <QTreeView>

#include <utility>

#include "core/fenster.h"
#include "masterdata/fenster_installieren.h"
#include "masterdata/zavevoz_artikelform.h"
#include "masterdata/zavevoz_artikels.h"
#include "masterdata/zavevoz_kundenform.h"
#include "masterdata/zavevoz_kundens.h"
#include "output/fenster_installieren.h"
#include "platform/dialoge.h"
#include "stammdatentest.h"

namespace {

// Acts in nested modal windows: each step waits until its window (by object name) is the top modal window and
// runs once; a step that opens a further window returns only when that one has closed, while the next steps
// run inside it.
class Ablauf : public QObject {
  public:
    struct Schritt {
        const char* fenster;
        std::function<void(QWidget*)> tun;
    };
    explicit Ablauf(std::vector<Schritt> schritte) : schritte_(std::move(schritte)) {
        takt_.setInterval(5);
        connect(&takt_, &QTimer::timeout, this, [this] {
            if (fertig()) return;
            QWidget* oben = QApplication::activeModalWidget();
            if (!oben || !oben->isVisible() ||
                oben->objectName() != QLatin1String(schritte_[naechster_].fenster))
                return;
            // Run from a timer of its own: a timer does not fire again while its slot runs, and the step may
            // run the next window's loop.
            QTimer::singleShot(0, oben, [tun = schritte_[naechster_++].tun, oben] { tun(oben); });
        });
        takt_.start();
    }
    bool fertig() const { return naechster_ == schritte_.size(); }

  private:
    std::vector<Schritt> schritte_;
    std::size_t naechster_ = 0;
    QTimer takt_;
};

template <class T>
T* kind(QWidget* w, const char* name) {
    T* k = w->findChild<T*>(QString::fromLatin1(name));
    EXPECT_NE(k, nullptr) << name;
    return k;
}

// The context menu of a pick dialog's list, as a right click opens it; closed again at once.
void zeigeKontextmenue(QWidget* dialog, const char* menue) {
    auto* liste = kind<QTreeView>(dialog, "ListView1");
    emit liste->customContextMenuRequested(liste->viewport()->rect().center());
    kind<QMenu>(dialog, menue)->close();
}

class Geschachtelt : public StammdatenTest {
  protected:
    void SetUp() override {
        StammdatenTest::SetUp();
        InstalliereStammdatenFenster();
        InstalliereAusgabeFenster();
    }
    void TearDown() override {
        Zavevoz_ArtikelS::entlade();
        Zavevoz_KundenS::entlade();
        Zavevoz_Artikelform::entlade();
        Zavevoz_Kundenform::entlade();
        StammdatenTest::TearDown();
    }
    static KundeSatz huber() {
        KundeSatz k = kunde("10042", "Huber & Söhne GmbH", "Huber");
        k.anrede = QStringLiteral("Frau");
        k.matchcode = QStringLiteral("HUBER");
        k.anlagedatum = QStringLiteral("15.03.2011 10:20:30");
        k.ort = QStringLiteral("Wien");
        return k;
    }
    static KundeSatz gespeicherterKunde(const QString& nummer) {
        LadeKunden(Kundenfilter(), nummer);
        return std::as_const(zustand().GeladeneKunden)[Programmzustand::Arbeitskunde];
    }
    static void doppelklicke(QWidget* w) {
        const QPointF p(5, 5);
        QMouseEvent doppel(QEvent::MouseButtonDblClick, p, w->mapToGlobal(p), Qt::LeftButton, Qt::LeftButton,
                           Qt::NoModifier);
        QApplication::sendEvent(w, &doppel);
    }
};

}  // namespace

// Article editor → "Stückliste" → "Neue Position hinzufügen" → article search: the search cannot open the
// editor again, neither from its menu nor through the opener; the editor keeps its article.
TEST_F(Geschachtelt, ArtikelsucheAusDerStuecklisteOeffnetDenEditorNichtNochEinmal) {
    testdaten::setzeWarengruppen({{"WZ", "Werkzeug", 20}});
    schreibeArtikel({artikel("A-1", "Akkuschrauber", "WZ"), artikel("B-2", "Bohrer", "WZ")});
    zustand().DatensatzBearbeiten = 1;
    zustand().GewaehlteArtikelnummer = QStringLiteral("A-1");
    QPointer<QWidget> editor;
    QString titelDanach;
    Ablauf ablauf({
        {"Zavevoz_Artikelform",
         [&](QWidget* w) {
             editor = w;
             kind<QTabWidget>(w, "SSTab1")->setCurrentIndex(Zavevoz_Artikelform::Stueckliste);
             kind<QPushButton>(w, "Command8")->click();  // the search runs inside this click
             titelDanach = w->windowTitle();
             EXPECT_EQ(kind<QLineEdit>(w, "Text2")->text(), "A-1");
             kind<QPushButton>(w, "Command3")->click();
         }},
        {"Zavevoz_ArtikelS",
         [&](QWidget* w) {
             klicke(kind<QTreeView>(w, "ListView1"), 1);
             EXPECT_EQ(zustand().GewaehlteArtikelnummer, "B-2");
             zeigeKontextmenue(w, "ArtikelMen");
             auto* neu = kind<QAction>(w, "artikelsmenue(0)");
             auto* bearbeiten = kind<QAction>(w, "artikelsmenue(1)");
             EXPECT_FALSE(neu->isEnabled()) << "the editor is open";
             EXPECT_FALSE(bearbeiten->isEnabled());
             // The entries' own handlers and the opener refuse as well, each tried as a click of its own.
             for (QAction* eintrag : {neu, bearbeiten}) {
                 dlg().erwarteMeldung(dialoge::Antwort::OK, "\"Artikel bearbeiten\" ist bereits geöffnet");
                 eintrag->setEnabled(true);
                 dialoge::beginneVorgang();
                 eintrag->trigger();
             }
             dlg().erwarteMeldung(dialoge::Antwort::OK, "\"Artikel bearbeiten\" ist bereits geöffnet");
             dialoge::beginneVorgang();
             OeffneArtikelform()();
             EXPECT_EQ(dlg().aufzeichnung().back().titel, "Artikel bearbeiten");
             ASSERT_TRUE(editor);
             EXPECT_TRUE(editor->isVisible());
             EXPECT_EQ(zustand().GewaehlteArtikelnummer, "B-2") << "the refusal changes no hand-over value";
             kind<QPushButton>(w, "Command4")->click();
         }},
    });
    OeffneArtikelform()();
    EXPECT_TRUE(ablauf.fertig());
    EXPECT_EQ(titelDanach, "Artikel bearbeiten: A-1 Akkuschrauber");
    EXPECT_TRUE(editor.isNull()) << "unloaded once, when it closed";
    EXPECT_EQ(zustand().StammdatenGeaendert, 0);
}

// Article search → "Artikel bearbeiten ..." → editor → "Neue Position hinzufügen": the search is open, so the
// editor cannot open it again.
TEST_F(Geschachtelt, EditorAusDerArtikelsucheOeffnetDieSucheNichtNochEinmal) {
    testdaten::setzeWarengruppen({{"WZ", "Werkzeug", 20}});
    schreibeArtikel({artikel("A-1", "Akkuschrauber", "WZ"), artikel("B-2", "Bohrer", "WZ")});
    QPointer<QWidget> suche;
    int zeilenDanach = -1;
    Ablauf ablauf({
        {"Zavevoz_ArtikelS",
         [&](QWidget* w) {
             suche = w;
             klicke(kind<QTreeView>(w, "ListView1"), 0);
             zeigeKontextmenue(w, "ArtikelMen");
             QAction* bearbeiten = kind<QAction>(w, "artikelsmenue(1)");
             ASSERT_TRUE(bearbeiten->isEnabled());
             bearbeiten->trigger();  // the editor runs inside
             zeilenDanach = kind<QTreeView>(w, "ListView1")->model()->rowCount();
             kind<QPushButton>(w, "Command4")->click();
         }},
        {"Zavevoz_Artikelform",
         [&](QWidget* w) {
             EXPECT_EQ(kind<QLineEdit>(w, "Text2")->text(), "A-1");
             dlg().erwarteMeldung(dialoge::Antwort::OK, "\"Artikelsuche\" ist bereits geöffnet");
             kind<QPushButton>(w, "Command8")->click();
             ASSERT_TRUE(suche);
             EXPECT_TRUE(suche->isVisible());
             EXPECT_EQ(zustand().Stuecklistenpositionen[1].artikelnummer, QString()) << "nothing added";
             kind<QPushButton>(w, "Command3")->click();
         }},
    });
    OeffneArtikelauswahl()();
    EXPECT_TRUE(ablauf.fertig());
    EXPECT_EQ(zeilenDanach, 2) << "the search lists its articles again";
    EXPECT_TRUE(suche.isNull());
}

// The order editor's customer pick → "Kunde bearbeiten ..." → "Email-Log" → its customer search: refused, the
// pick dialog stays; "Speichern" in the customer editor then stores the whole customer, and the program goes
// on (it used to end with a segmentation fault here).
TEST_F(Geschachtelt, KundensucheUeberKundenformUndEmailLog) {
    schreibeKunden({huber(), kunde("10043", "Maier KG", "Maier")});
    QPointer<QWidget> auswahl;
    bool logGesehen = false;
    Ablauf ablauf({
        {"Zavevoz_KundenS",
         [&](QWidget* w) {
             auswahl = w;
             auto* liste = kind<QTreeView>(w, "ListView1");
             ASSERT_EQ(liste->model()->rowCount(), 2);
             klicke(liste, 0);
             ASSERT_EQ(zustand().GewaehlteKundennummer, "10042");
             zeigeKontextmenue(w, "KundenMen");
             QAction* bearbeiten = kind<QAction>(w, "kundenmenue(1)");
             ASSERT_TRUE(bearbeiten->isEnabled());
             bearbeiten->trigger();  // the customer editor runs inside
             EXPECT_EQ(liste->model()->rowCount(), 1) << "the search shows the edited customer";
             kind<QPushButton>(w, "Command9")->click();
         }},
        {"Zavevoz_Kundenform",
         [&](QWidget* w) {
             kind<QPushButton>(w, "Command42")->click();  // the e-mail log runs inside
             ASSERT_TRUE(auswahl);
             EXPECT_TRUE(auswahl->isVisible());
             kind<QPushButton>(w, "Command1")->click();  // Speichern
         }},
        {"Zavevoz_Emaillogfile",
         [&](QWidget* w) {
             logGesehen = true;
             // The log itself is not opened again either (the order editor's road to it).
             dlg().erwarteMeldung(dialoge::Antwort::OK, "\"Email Logfile\" ist bereits geöffnet");
             OeffneEmaillog()();
             EXPECT_TRUE(w->isVisible());
             dlg().erwarteMeldung(dialoge::Antwort::OK, "\"Kundensuche\" ist bereits geöffnet");
             doppelklicke(kind<QLineEdit>(w, "Text1"));
             EXPECT_EQ(kind<QLineEdit>(w, "Text1")->text(), "10042") << "the customer the editor handed over";
             qobject_cast<QDialog*>(w)->reject();
         }},
    });
    zustand().KundensucheText.clear();
    zustand().GewaehlteKundennummer.clear();
    OeffneKundenauswahl()();
    EXPECT_TRUE(ablauf.fertig());
    EXPECT_TRUE(logGesehen);
    EXPECT_EQ(zustand().GewaehlteKundennummer, "10042");
    const KundeSatz k = gespeicherterKunde("10042");
    EXPECT_EQ(k.anrede, "Frau");
    EXPECT_EQ(k.matchcode, "HUBER");
    EXPECT_EQ(k.anlagedatum, "15.03.2011 10:20:30");
    EXPECT_EQ(k.firma, "Huber & Söhne GmbH");
}

// Customer editor (from the main window) → "Email-Log" → its customer search, which is not open yet and runs:
// it offers no way back into the open editor, and what it loads does not empty the editor's customer.
TEST_F(Geschachtelt, KundensucheAusDemEmailLogLaesstDenKundenDesEditors) {
    schreibeKunden({huber(), kunde("10043", "Maier KG", "Maier")});
    zustand().DatensatzBearbeiten = 1;
    zustand().GewaehlteKundennummer = QStringLiteral("10042");
    zustand().KundensucheText.clear();
    QString gewaehlt;
    Ablauf ablauf({
        {"Zavevoz_Kundenform",
         [&](QWidget* w) {
             kind<QPushButton>(w, "Command42")->click();
             kind<QPushButton>(w, "Command1")->click();
         }},
        {"Zavevoz_Emaillogfile",
         [&](QWidget* w) {
             doppelklicke(kind<QLineEdit>(w, "Text1"));  // the customer search runs inside
             EXPECT_EQ(kind<QLineEdit>(w, "Text1")->text(), gewaehlt);
             qobject_cast<QDialog*>(w)->reject();
         }},
        {"Zavevoz_KundenS",
         [&](QWidget* w) {
             auto* liste = kind<QTreeView>(w, "ListView1");
             ASSERT_EQ(liste->model()->rowCount(), 2);
             zeigeKontextmenue(w, "KundenMen");
             EXPECT_FALSE(kind<QAction>(w, "kundenmenue(0)")->isEnabled()) << "the editor is open";
             EXPECT_FALSE(kind<QAction>(w, "kundenmenue(1)")->isEnabled());
             klicke(liste, 1);
             gewaehlt = zustand().GewaehlteKundennummer;
             EXPECT_FALSE(gewaehlt.isEmpty());
             kind<QPushButton>(w, "Command9")->click();
         }},
    });
    OeffneKundenform()();
    EXPECT_TRUE(ablauf.fertig());
    EXPECT_EQ(zustand().StammdatenGeaendert, 1);
    const KundeSatz k = gespeicherterKunde("10042");
    EXPECT_EQ(k.anrede, "Frau");
    EXPECT_EQ(k.matchcode, "HUBER");
    EXPECT_EQ(k.anlagedatum, "15.03.2011 10:20:30");
    EXPECT_EQ(k.ort, "Wien");
}
