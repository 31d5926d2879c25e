// The main window driven through its real controls, offscreen, over a temporary data folder.
#include "mainwindow/zavevoz_hauptform.h"

#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QCalendarWidget>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPushButton>
#include <QScreen>
#include <QTemporaryDir>
#include <QTextEdit>
#include <QToolButton>

#include <memory>

#include "core/einstellungsspeicher.h"
#include "core/fenster.h"
#include "core/listenfeld.h"
#include "core/programmzustand.h"
#include "core/steuerelemente.h"
#include "datastore/datenbankdateien.h"
#include "datastore/satzzugriff.h"
#include "hauptformfixture.h"
#include "mainwindow/fenster_installieren.h"
#include "mainwindow/hauptformrahmen.h"
#include "platform/datenbank.h"
#include "support/fixture.h"
#include "support/kindprozess.h"
#include "support/sichtpruefung.h"
#include "support/testdaten.h"

namespace {

using hauptformtest::setze;
using hauptformtest::taste;

// Reads a key of the Deduziz section of the settings. A missing key comes back as "<fehlt>" rather
// than as an empty string, so a test can tell a setting that was never written from one written
// empty. TastenInDenBoxen relies on this to show that typing alone stores no year.
QString lies(const QString& schluessel) {
    return LeseEinstellung(AnwendungZavevoz, AbschnittDeduziz, schluessel, QStringLiteral("<fehlt>"));
}

// A document with only what the list shows of it.
ZavevozSatz listenbeleg(const QString& nummer, qint16 art, int tag, qint16 aktiv = 0,
                        const QString& firma = QStringLiteral("Huber")) {
    // Starts from a default record and fills only the fields the document list reads. Every other
    // field keeps its default, so the tests that look at other columns set those fields
    // themselves.
    ZavevozSatz b;
    b.auftragsnummer = nummer;
    b.art = art;
    // An aktiv of 0 is the usual value. The tests pass 1 for a document that counts as closed:
    // OffeneAlleArtJahrUndAltBelege sees such a row only under the filter for all documents, shown
    // in grey.
    b.aktiv = aktiv;
    // The date is 1 January 2026 plus `tag` days, at 10:00. For example, tag 1 gives 2 January
    // 2026 and tag 12 gives 13 January 2026, so a larger `tag` is always a later document.
    b.auftragsdatum = DatumZeit::aus(QDate(2026, 1, 1).addDays(tag), QTime(10, 0));
    b.firma = firma;
    // The amounts are the same for every document. The revenue of 40 is what the cost column shows
    // as "40,00" in KostenschalterSpeichertUndBlendetAus.
    b.bruttobetrag = 120;
    b.nettobetrag = 100;
    b.erloes = 40;
    return b;
}

using testdaten::speichereBelege;

// Sends only a button release, with no press before it and no buttons held, at the local point
// 5,5. By default it is the right button. The tests use it on Command15 to switch the old
// documents on and off, and call it with the middle button to show that other buttons are ignored.
void rechtsLoslassen(QWidget* ziel, Qt::MouseButton knopf = Qt::RightButton) {
    // The global position is taken from the widget's own point 5,5, so the local and global
    // positions of the event describe the same place.
    QMouseEvent e(QEvent::MouseButtonRelease, QPointF(5, 5), ziel->mapToGlobal(QPointF(5, 5)), knopf,
                  Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(ziel, &e);
}

// The filter buttons mark the active filter with a bold font, so the tests read the marking
// through this.
bool istFett(QWidget* w) {
    return w->font().bold();
}

}  // namespace

// The main window is created only on the first call to fenster(). A test can therefore set program
// state and settings first, and the window is built from them.
class HauptformTest : public ZavevozTest {
  protected:
    // The list font is fixed to DejaVu Sans at size 9, so the column widths that the 1024×768
    // tests measure do not depend on whatever font the machine would otherwise choose.
    void SetUp() override {
        ZavevozTest::SetUp();
        zustand().ListenSchriftart = QStringLiteral("DejaVu Sans");
        zustand().ListenSchriftgroesse = 9;
    }
    // The window is destroyed before the base fixture's TearDown runs, so the window's closing
    // steps still find everything that the base fixture set up.
    void TearDown() override {
        fenster_.reset();
        ZavevozTest::TearDown();
    }

    // Builds the window lazily on first use. Any later call returns the same window until TearDown
    // resets it.
    Zavevoz_Hauptform& fenster() {
        if (!fenster_) fenster_ = std::make_unique<Zavevoz_Hauptform>();
        return *fenster_;
    }
    // Looks up a button of the window by its object name. The Latin-1 conversion matches the plain
    // ASCII names used in these tests.
    QPushButton* knopf(const char* name) { return fenster().knopf(QString::fromLatin1(name)); }
    // Looks up any control of the window by its object name, for controls that are not push
    // buttons, such as tool buttons, labels and frames.
    QWidget* element(const char* name) { return fenster().element(QString::fromLatin1(name)); }

    // Document numbers of the list's document rows, in list order.
    QStringList nummern() {
        // Rows whose first column is empty are skipped, such as the totals row. The tests count
        // that row separately through zeilen(): a list with no matching documents gives an empty
        // result here but one row there.
        QStringList r;
        Listenfeld* l = fenster().ListView1();
        for (int i = 0; i < l->zeilen(); ++i)
            if (!l->text(i).isEmpty()) r << l->text(i, QStringLiteral("Belegnr."));
        return r;
    }

    std::unique_ptr<Zavevoz_Hauptform> fenster_;
};

// In employee mode the cost switch is forced on and cannot be changed. The forced state is also
// written to the stealth setting, and Command8 is disabled.
TEST_F(HauptformTest, MitarbeitermodusSperrtKostenUndMahnwesen) {
    zustand().Mitarbeitermodus = Wahr;
    fenster();
    EXPECT_TRUE(fenster().Check4()->isChecked());
    EXPECT_FALSE(fenster().Check4()->isEnabled());
    EXPECT_EQ(lies("stealth"), "1");
    EXPECT_FALSE(element("Command8")->isEnabled());
    // Building the window in this mode leaves the document list and the standard filter as the
    // current view.
    EXPECT_EQ(zustand().AktuelleListenansicht, Zavevozsliste);
    EXPECT_EQ(zustand().AktuellerListenfilter, Standard);
}

// A stored stealth of "1" alone turns the cost switch on but leaves it enabled, unlike employee
// mode. The unreadable value "abc" leaves the switch off.
TEST_F(HauptformTest, KostenschalterAusDerEinstellung) {
    setze("stealth", "1");
    {
        // The first window lives only in this block, so it is gone before the second window reads
        // the changed setting.
        Zavevoz_Hauptform f;
        EXPECT_TRUE(f.Check4()->isChecked());
        EXPECT_TRUE(f.Check4()->isEnabled());
        EXPECT_TRUE(f.element("Command8")->isEnabled());
    }
    setze("stealth", "abc");
    Zavevoz_Hauptform ohne;
    EXPECT_FALSE(ohne.Check4()->isChecked());
}

TEST_F(HauptformTest, MandantenmenueNurMitGlobalerDatei) {
    // Creates an empty file. For the company menu only the presence of the global file matters,
    // not its content.
    auto beruehre = [](const QString& pfad) {
        QFile f(pfad);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly)) << pfad.toStdString();
    };
    // Writes the numbered per-company keys, such as MandantPfad1, into the global settings.
    auto mandant = [](const char* schluessel, int i, const QString& wert) {
        SchreibeGlobaleEinstellung(AnwendungZavevoz, AbschnittMandanten,
                                   QString::fromLatin1(schluessel) + QString::number(i), wert);
    };
    // Company 0 needs no configured path because its global file lies in the data folder itself.
    beruehre(datei("Zavevoz_Global.mdb"));  // company 0 lives in the data folder itself
    QTemporaryDir filiale, leer;
    // Company 1 gets a folder with the global file, a name and a code. Company 2 gets only an
    // empty folder.
    beruehre(filiale.path() + "/Zavevoz_Global.mdb");
    mandant("MandantPfad", 1, filiale.path() + QDir::separator());
    mandant("MandantBezeichnung", 1, "Filiale Graz");
    mandant("MandantKuerzel", 1, "GZ");
    mandant("MandantPfad", 2, leer.path() + QDir::separator());
    // Company 3 has no folder: it lies beside the data folder, named after it and its code.
    const QString daneben = datenordner().chopped(1) + "M3" + QDir::separator();
    // The folder for company 3 is the data folder without its trailing separator, plus "M3". For
    // example, "/tmp/daten/" becomes "/tmp/datenM3/". It is created and given a global file so
    // that its menu entry shows.
    ASSERT_TRUE(QDir().mkpath(daneben));
    beruehre(daneben + "Zavevoz_Global.mdb");

    fenster();
    // Entries 0 to 7 are the companies, entry 8 is a separator and entry 9 is the configuration
    // entry.
    auto eintrag = [this](int i) { return fenster().menueeintrag("MandantMenue", i); };
    EXPECT_TRUE(eintrag(0)->isVisible());
    // The company in use, here company 0, is the checked entry.
    EXPECT_TRUE(eintrag(0)->isChecked());
    EXPECT_EQ(eintrag(0)->text(), "Mandant0");
    EXPECT_TRUE(eintrag(1)->isVisible());
    EXPECT_FALSE(eintrag(1)->isChecked());
    EXPECT_EQ(eintrag(1)->text(), "Filiale Graz");
    // Company 2 stays hidden because its folder has no global file, even though its path is
    // configured.
    EXPECT_FALSE(eintrag(2)->isVisible());
    EXPECT_TRUE(eintrag(3)->isVisible());
    // Companies 4 to 7 have neither a configured path nor a folder beside the data folder, so
    // their entries stay hidden.
    for (int i = 4; i < 8; ++i) EXPECT_FALSE(eintrag(i)->isVisible()) << i;
    EXPECT_TRUE(eintrag(8)->isSeparator());
    EXPECT_EQ(eintrag(9)->text(), "Mandanten konfigurieren");

    const auto& m = zustand().GeladeneMandanten;
    // A company without a stored code or name is given "M" plus its index and "Mandant" plus its
    // index, as company 2 shows. Company 0 keeps an empty code and has the data folder as its
    // path.
    EXPECT_EQ(m[0].Kuerzel, "");
    EXPECT_EQ(m[0].Pfad, datenordner());
    EXPECT_EQ(m[1].Kuerzel, "GZ");
    EXPECT_EQ(m[2].Kuerzel, "M2");
    EXPECT_EQ(m[2].Bezeichnung, "Mandant2");
    EXPECT_EQ(m[3].Pfad, daneben);
    // This folder lies beside the temporary data folder, not inside it, so it has to be removed
    // here.
    QDir(daneben).removeRecursively();
}

// The stored year 2019 is not among the year box's entries. The box lists "alle" and then the
// current year down to four years back, six entries in all, and still shows 2019.
TEST_F(HauptformTest, TitelStatusleisteUndBoxen) {
    auto& z = zustand();
    z.MandantBezeichnung = QStringLiteral("Filiale");
    z.Belegerteilungspflicht = Wahr;
    // The link stored at index 2 appears as entry 1 of Combo6.
    z.IndividuelleLinks[2] = QStringLiteral("https://example.at");
    setze("ZavevozJahr", "2019");
    fenster();
    // The company's name is appended to the title in brackets. Without a name the title ends
    // without brackets, as the second window shows.
    EXPECT_EQ(fenster().windowTitle(), "Tovik Deduziz Rozodovuzudev [Filiale]");

    Statusleiste* s = fenster().StatusBar1();
    // The status bar has six panels, which the test addresses from 1 to 6, so panel(6) is the last
    // one and shows the data folder.
    ASSERT_EQ(s->panels(), 6);
    const QString jahr = QString::number(QDate::currentDate().year());
    // Panel 1 contains the current year, and Label7 repeats the panel's text exactly.
    EXPECT_TRUE(s->panel(1)->text().contains(jahr));
    EXPECT_EQ(s->breite(1), 2500);
    EXPECT_EQ(s->panel(2)->text(), "Release 1.0.0");
    EXPECT_EQ(s->panel(6)->text(), datenordner());
    EXPECT_EQ(static_cast<QLabel*>(element("Label7"))->text(), s->panel(1)->text());

    auto* c22 = static_cast<QToolButton*>(element("Command22"));
    // When receipts are mandatory, Command22 becomes the bold cash-receipt button and Command36 is
    // hidden.
    EXPECT_EQ(c22->text(), "Barbeleg erstellen");
    EXPECT_TRUE(istFett(c22));
    EXPECT_TRUE(element("Command36")->isHidden());

    Kombinationsfeld* jahre = fenster().Combo5();
    EXPECT_EQ(jahre->text(), "2019") << "a stored year outside the entries is shown all the same";
    ASSERT_EQ(jahre->count(), 6);
    EXPECT_EQ(jahre->itemText(0), "alle");
    EXPECT_EQ(jahre->itemText(1), jahr);
    // For example, in 2026 the entries are "alle", 2026, 2025, 2024, 2023 and 2022, so entry 5 is
    // the current year minus four.
    EXPECT_EQ(jahre->itemText(5), QString::number(QDate::currentDate().year() - 4));
    EXPECT_EQ(fenster().Combo1()->text(), "Alle Aufträge");
    EXPECT_EQ(fenster().Combo1()->itemText(5), "Zavevozsbestätigung");
    EXPECT_EQ(fenster().Combo3()->count(), 7);
    EXPECT_EQ(fenster().Combo6()->itemText(1), "https://example.at");
    EXPECT_EQ(fenster().ListView3()->inhalt()->spalten().size(), 7u);
    EXPECT_EQ(knopf("Command15")->text(), "Alle Aufträge");
    EXPECT_EQ(knopf("Command16")->text(), "Offene Aufträge");
    // Building the window sets the statistics year to the current year, not to the stored 2019.
    EXPECT_EQ(z.StatistikJahr, QDate::currentDate().year());

    // Without the obligation, the cash-book setting alone hides the touch register.
    z.Belegerteilungspflicht = Falsch;
    // The bracket name is cleared and the stored year is set empty before the second window is
    // built, so that window shows the plain title and "alle".
    z.MandantBezeichnung.clear();
    setze("KassenbuchAktiv", "1");
    setze("ZavevozJahr", "");
    Zavevoz_Hauptform ohne;
    EXPECT_EQ(ohne.windowTitle(), "Tovik Deduziz Rozodovuzudev");
    // Without the receipt obligation, Command22 keeps its other text, and the cash-book setting
    // alone is enough to keep Command36 hidden.
    EXPECT_EQ(static_cast<QToolButton*>(ohne.element("Command22"))->text(), "Outlook starten");
    EXPECT_TRUE(ohne.element("Command36")->isHidden());
    EXPECT_EQ(ohne.Combo5()->text(), "alle");
}

TEST_F(HauptformTest, MenueleisteMitAllenEintraegen) {
    // The menu bar has these eleven titles, in this order.
    const QStringList titel = {"Datei",        "Einstellungen", "Kunde",       "Artikel",
                               "Deduziz",      "Lager",         "Reparaturen", "Sonderfunktionen",
                               "Katalogdruck", "Mandant",       "Kassenbuch"};
    QStringList gefunden;
    for (QAction* a : fenster().menuBar()->actions()) gefunden << a->text();
    EXPECT_EQ(gefunden, titel);

    // Pairs of a menu name and the number of entries checked in that menu. The "datei" menu has no
    // entry at index 7, so that index is skipped in the loop and checked to be null afterwards.
    const std::pair<const char*, int> felder[] = {{"datei", 10},
                                                  {"artikelstamm", 9},
                                                  {"kundenmenu", 3},
                                                  {"artikelmenu", 8},
                                                  {"auftragmenue", 13},
                                                  {"auftragsubmenue", 5},
                                                  {"lagermenue", 6},
                                                  {"reparaturmenue", 1},
                                                  {"sonderfunktionsmenue", 14},
                                                  {"katalogdruckmenue", 5},
                                                  {"MandantMenue", 10},
                                                  {"kbmenue", 2}};
    for (const auto& [feld, anzahl] : felder) {
        for (int i = 0; i < anzahl; ++i) {
            if (QString(feld) == "datei" && i == 7) continue;
            EXPECT_NE(fenster().menueeintrag(feld, i), nullptr) << feld << " " << i;
        }
    }
    EXPECT_EQ(fenster().menueeintrag("datei", 7), nullptr);
    // Entry 12 of the special-functions menu is a separator, which still counts as an entry.
    EXPECT_TRUE(fenster().menueeintrag("sonderfunktionsmenue", 12)->isSeparator());

    QAction* drucken = fenster().menueeintrag("auftragmenue", 4);
    EXPECT_EQ(drucken->text(), "Deduziz Drucken ...");
    // The print entry is bound to F1.
    EXPECT_EQ(drucken->shortcut(), QKeySequence(Qt::Key_F1));
    // Without a selected row, these entries of the document menu are disabled. Entry 0 stays
    // enabled.
    for (int i : {1, 2, 4, 5, 6, 7, 8, 9, 10, 11, 12})
        EXPECT_FALSE(fenster().menueeintrag("auftragmenue", i)->isEnabled()) << i;
    EXPECT_TRUE(fenster().menueeintrag("auftragmenue", 0)->isEnabled());
    // The record entries wait for a row too, the label printing with the number of labels (F11) included.
    for (int i : {1, 2, 4, 5, 6, 7}) EXPECT_FALSE(fenster().menueeintrag("artikelmenu", i)->isEnabled()) << i;
    for (int i : {1, 2}) EXPECT_FALSE(fenster().menueeintrag("kundenmenu", i)->isEnabled()) << i;
    EXPECT_EQ(fenster().menueeintrag("artikelmenu", 6)->shortcut(), QKeySequence(Qt::Key_F11));
    EXPECT_EQ(fenster().menueeintrag("auftragsubmenue", 4)->text(), "In Bestellung (beim Lieferanten)");
    // The submenu hangs in the document menu as entry 8, so disabling that entry also closes off
    // the submenu.
    EXPECT_EQ(fenster().menue("auftragsubmenue")->menuAction(), fenster().menueeintrag("auftragmenue", 8));

    // After a rebuild of the document list the catalogue entries are hidden and the record entries disabled.
    fenster().AktualisiereListe();
    // After a rebuild of the list, all five entries of the catalogue menu are hidden.
    for (int i = 0; i < 5; ++i) EXPECT_FALSE(fenster().menueeintrag("katalogdruckmenue", i)->isVisible());
    EXPECT_FALSE(fenster().menueeintrag("kundenmenu", 1)->isEnabled());
    EXPECT_EQ(fenster().menueeintrag("artikelmenu", 1)->text(), "Artikel bearbeiten ...");
    EXPECT_FALSE(knopf("Command9")->isEnabled());
    EXPECT_FALSE(knopf("Command18")->isEnabled());
}

// The view is set to KeineListe after the window is built, as if a tool window had been in front.
// Activation then switches back to the documents, rebuilds the list exactly once and disables
// Command1, the button that switches to this view.
TEST_F(HauptformTest, AktivierungBautDieListeAuf) {
    auto& z = zustand();
    speichereBelege({listenbeleg("RE-1", Rechnung, 1)});
    fenster();
    z.AktuelleListenansicht = KeineListe;
    const int vorher = fenster().listenaufbauten();
    fenster().Form_Activate();
    EXPECT_EQ(z.AktuelleListenansicht, Zavevozsliste) << "after a tool window the documents come back";
    EXPECT_FALSE(knopf("Command1")->isEnabled());
    EXPECT_EQ(fenster().listenaufbauten(), vorher + 1) << "the switch rebuilds the list once";
    EXPECT_EQ(nummern(), QStringList{"RE-1"});
    // The same activation clears FensterlageWiederherstellen and sets TaskleisteUmgestellt.
    EXPECT_EQ(z.FensterlageWiederherstellen, Falsch);
    EXPECT_EQ(z.TaskleisteUmgestellt, Wahr);

    // While a reminder print runs, only the switch to the documents happens.
    z.MahndruckLaeuft = 1;
    // While a reminder print runs, activation neither rebuilds the list nor clears
    // FensterlageWiederherstellen, which is set here so that a change would show.
    z.FensterlageWiederherstellen = Wahr;
    const int waehrendMahndruck = fenster().listenaufbauten();
    fenster().Form_Activate();
    EXPECT_EQ(fenster().listenaufbauten(), waehrendMahndruck);
    EXPECT_EQ(z.FensterlageWiederherstellen, Wahr);
}

TEST_F(HauptformTest, StartbelegGehtAnDenEditorUndBeendet) {
    auto& z = zustand();
    // When a start document number is set, activation hands that number to the editor opener
    // instead of showing the list. The window then closes itself.
    z.StartZavevozsnummer = QStringLiteral("RE-5");
    QString gesehen;
    qint16 bearbeiten = 0;
    // The replacement opener records the document number and the edit flag at the moment it is
    // called. DatensatzBearbeiten is 1 during the call and 0 again afterwards.
    OeffnerErsatz editor(OeffneZavevozform(), [&] {
        gesehen = zustand().GewaehlteZavevozsnummer;
        bearbeiten = zustand().DatensatzBearbeiten;
    });
    bool geschlossen = false;
    QObject::connect(&fenster(), &Zavevoz_Hauptform::geschlossen, [&] { geschlossen = true; });
    fenster().Form_Activate();
    EXPECT_EQ(gesehen, "RE-5");
    EXPECT_EQ(bearbeiten, 1);
    EXPECT_EQ(z.DatensatzBearbeiten, 0);
    EXPECT_TRUE(geschlossen);
    // The backup counter went from missing to "1", which shows that the normal closing steps ran
    // when the window closed itself.
    EXPECT_EQ(lies("Backup_Zaehler"), "1") << "the closing steps ran";
}

TEST_F(HauptformTest, SchliessenZaehltUndFragtNachDerSicherung) {
    int sicherungen = 0;
    // The backup opener is replaced by a counter, so the test sees whether the backup would have
    // run.
    OeffnerErsatz sicherung(FuehreDatensicherungDurch(), [&] { ++sicherungen; });
    // Each case gives the stored counter, the counter after closing, and whether the backup
    // question comes. An empty or unreadable counter starts again at "1", 8 becomes 9, and a
    // stored 9 or more asks the question and then stores 0, whatever the answer.
    const std::tuple<const char*, const char*, bool> faelle[] = {
        {"", "1", false}, {"8", "9", false}, {"abc", "1", false}, {"9", "0", true}, {"12", "0", true}};
    for (const auto& [vorher, nachher, frage] : faelle) {
        setze("Backup_Zaehler", vorher);
        // The expected answer is queued before the window is built: Yes for the counter 9 and No
        // for the counter 12.
        if (frage)
            dlg().erwarteMeldung(
                QString::fromLatin1(vorher) == "9" ? dialoge::Antwort::Ja : dialoge::Antwort::Nein,
                "Möchten Sie eine Datensicherung durchführen?");
        Zavevoz_Hauptform f;
        f.close();
        EXPECT_EQ(lies("Backup_Zaehler"), nachher) << vorher;
    }
    // Of the two cases that ask, only the one answered Yes runs the backup.
    EXPECT_EQ(sicherungen, 1) << "only the answer Yes runs the backup";
    const auto fragen = dlg().aufrufe(SkriptDialoge::Art::Meldung);
    ASSERT_EQ(fragen.size(), 2u);
    EXPECT_EQ(fragen[0].titel, "Regelmäßige Datensicherung");
    EXPECT_EQ(fragen[0].knoepfe, dialoge::Knoepfe::JaNein);
    EXPECT_EQ(fragen[0].symbol, dialoge::Symbol::Information);

    // "Beenden" of the file menu closes the same way.
    setze("Backup_Zaehler", "3");
    // The file menu's entry 9 closes the window through the same steps, so the counter goes from 3
    // to 4.
    Zavevoz_Hauptform beenden;
    beenden.menueeintrag("datei", 9)->trigger();
    EXPECT_EQ(lies("Backup_Zaehler"), "4");
}

// (The stored size restored on screens that hold it: FensterlageAufDenBildschirmenDieEsGibt.)
TEST_F(HauptformTest, FensterlageSpeichernUndWiederherstellen) {
    // The window has no stored place, so it opens at 0,0. It is then moved and closed, and its
    // place and size are written on closing.
    QSize groesse;
    {
        Zavevoz_Hauptform f;
        f.show();
        QApplication::processEvents();
        EXPECT_EQ(f.pos(), QPoint(0, 0)) << "missing left and top place the window at 0, 0";
        EXPECT_EQ(zustand().FensterlageWiederherstellen, Falsch);
        f.move(30, 40);
        groesse = f.centralWidget()->size();
        f.close();
    }
    // The stored width is 15 times the client width plus 62. For example, a client width of 1000
    // is stored as 15062. The height is 15 times the client height plus 720.
    EXPECT_EQ(lies("WindowsWidth"), QString::number(groesse.width() * 15 + 62));
    EXPECT_EQ(lies("WindowsHeight"), QString::number(groesse.height() * 15 + 720));
    // The place is converted at the same rate: the move to 30,40 is stored as 450 and 600.
    EXPECT_EQ(lies("WindowsLeft"), "450");
    EXPECT_EQ(lies("WindowsTop"), "600");
    EXPECT_EQ(lies("WindowsState"), "0");

    // An unreadable stored width gives a message when the window is built. Closing a maximised
    // window then stores state 2 and keeps the width exactly as it was stored.
    setze("WindowsWidth", "unverändert");
    dlg().erwarteMeldung(dialoge::Antwort::OK, "„WindowsWidth“ keine gültige Zahl: „unverändert“");
    {
        Zavevoz_Hauptform maximiert;
        maximiert.show();
        maximiert.setWindowState(Qt::WindowMaximized);
        QApplication::processEvents();
        ASSERT_TRUE(maximiert.isMaximized());
        maximiert.close();
    }
    EXPECT_EQ(lies("WindowsState"), "2");
    EXPECT_EQ(lies("WindowsWidth"), "unverändert") << "the size of the last normal closing stays";

    // The state is reset to 0 first, so that a minimised close, which stores nothing, leaves the 0
    // in place.
    setze("WindowsState", "0");
    {
        Zavevoz_Hauptform minimiert;
        minimiert.show();
        minimiert.setWindowState(Qt::WindowMinimized);
        QApplication::processEvents();
        minimiert.close();
    }
    EXPECT_EQ(lies("WindowsState"), "0") << "a minimised window stores no geometry";

    // A stored state of 2 opens the next window maximised.
    setze("WindowsState", "2");
    Zavevoz_Hauptform gross;
    gross.show();
    QApplication::processEvents();
    EXPECT_TRUE(gross.isMaximized());
}

// Run in a child on two screens (1920×1080, and 1280×1024 to its right): a stored place on either screen is
// restored as stored; one on a screen that is gone (a second monitor unplugged: far left and below, 20000
// pixels wide) opens on the first screen, no larger than it. FENSTERBILD=<file> keeps a picture of that.
TEST_F(HauptformTest, DISABLED_FensterlageAufZweiBildschirmen) {
    // The child process must really have two screens. Otherwise the cases below would check the
    // wrong thing.
    ASSERT_EQ(QGuiApplication::screens().size(), 2);
    const QRect erster = QGuiApplication::screens()[0]->availableGeometry();
    // In this struct `erwartet` is an empty rect when only the placement rule is checked, not an
    // exact frame.
    struct Fall {
        const char *links, *oben, *breite, *hoehe;
        QRect erwartet;  // the frame; empty: inside the first screen and no larger
    };
    // The first case converts back as 450 / 15 = 30, 600 / 15 = 40, (18062 − 62) / 15 = 1200 and
    // (13020 − 720) / 15 = 820. Adding 4 and 48 gives 1204 by 868. In the second case, 29400 / 15
    // = 1960 lies on the second screen, which starts at 1920.
    const Fall faelle[] = {
        {"450", "600", "18062", "13020", QRect(30, 40, 1204, 868)},
        {"29400", "600", "18062", "13020", QRect(1960, 40, 1204, 868)},
        {"-60000", "90000", "300000", "199620", QRect()},
    };
    for (const Fall& f : faelle) {
        setze("WindowsLeft", f.links);
        setze("WindowsTop", f.oben);
        setze("WindowsWidth", f.breite);
        setze("WindowsHeight", f.hoehe);
        zustand().FensterlageWiederherstellen = Wahr;
        Zavevoz_Hauptform h;
        h.show();
        QApplication::processEvents();
        // The compared frame is the window position plus the client size, enlarged by 4 by 48
        // pixels.
        const QRect lage(h.pos(), h.centralWidget()->size() + QSize(4, 48));
        if (!f.erwartet.isEmpty()) {
            EXPECT_EQ(lage, f.erwartet) << f.links;
            // Closed where it was restored, it stores what was stored.
            h.close();
            EXPECT_EQ(lies("WindowsLeft"), f.links);
            EXPECT_EQ(lies("WindowsWidth"), f.breite);
            EXPECT_EQ(lies("WindowsHeight"), f.hoehe);
            continue;
        }
        // A place on no existing screen only has to start inside the first screen and be no larger
        // than it.
        EXPECT_TRUE(erster.contains(lage.topLeft())) << lage.x() << ' ' << lage.y();
        EXPECT_LE(h.width(), erster.width());
        EXPECT_LE(h.height(), erster.height());
        // When FENSTERBILD names a file, a picture of the repositioned window is saved there.
        if (const QString bild = Kindwert("FENSTERBILD"); !bild.isEmpty()) h.grab().save(bild);
    }
}

TEST_F(HauptformTest, FensterlageAufDenBildschirmenDieEsGibt) {
    // Runs the disabled two-screen test in a child process whose offscreen platform is configured
    // with two screens, and passes FENSTERBILD through.
    const Kindlauf k = FuehreKindtestAus(
        QStringLiteral("HauptformTest.DISABLED_FensterlageAufZweiBildschirmen"),
        {{QStringLiteral("QT_QPA_PLATFORM"),
          QStringLiteral("offscreen:configfile=" ZAVEVOZ_TEST_SUPPORT_DIR "/bildschirme_zwei.json")},
         {QStringLiteral("FENSTERBILD"), qEnvironmentVariable("FENSTERBILD")}});
    EXPECT_EQ(k.code, 0) << k.ausgabe.toStdString();
    // The check for "1 test" passed also fails when the child's filter matched no test at all,
    // which an exit code of 0 alone would not show.
    EXPECT_TRUE(k.ausgabe.contains(QStringLiteral("[  PASSED  ] 1 test"))) << k.ausgabe.toStdString();
}

// The frame on the screens there are: kept where it lies on one, else brought onto the one it overlaps most
// (the first when none), no larger than that screen.
TEST(Fensterlage, AufEinemBildschirmDenEsGibt) {
    // These are the available areas of two screens side by side, used as the screens in most cases
    // below.
    const QList<QRect> zwei = {QRect(0, 0, 1920, 1040), QRect(1920, 0, 1280, 1024)};
    struct Fall {
        QRect rahmen;
        QList<QRect> flaechen;
        QRect erwartet;
    };
    // A frame off every screen goes to the first screen and is clamped to it. The 900×700 frame
    // ends at 0, 340, since 1040 − 700 = 340. The frame at 1800 overlaps the first screen by 120
    // pixels and the second by 680, so it moves to the second at 1920, 424, since 1024 − 600 =
    // 424. With a single smaller screen the frame shrinks to 1024 by 728. With no screens the
    // frame is returned unchanged.
    const Fall faelle[] = {
        {QRect(30, 40, 1204, 868), zwei, QRect(30, 40, 1204, 868)},
        {QRect(2080, 100, 1000, 800), zwei, QRect(2080, 100, 1000, 800)},
        {QRect(-4000, 6000, 20000, 13308), zwei, QRect(0, 0, 1920, 1040)},
        {QRect(-4000, 6000, 900, 700), zwei, QRect(0, 340, 900, 700)},
        {QRect(1800, 500, 800, 600), zwei, QRect(1920, 424, 800, 600)},  // more on the second
        {QRect(900, 200, 1200, 900), {QRect(0, 0, 1024, 728)}, QRect(0, 0, 1024, 728)},
        {QRect(900, 200, 400, 300), {}, QRect(900, 200, 400, 300)},
    };
    for (const Fall& f : faelle)
        EXPECT_EQ(SichtbareFensterlage(f.rahmen, f.flaechen), f.erwartet)
            << f.rahmen.x() << ' ' << f.rahmen.y();
}

TEST_F(HauptformTest, NichtKleinerAlsDieMindestgroesse) {
    fenster().show();
    QApplication::processEvents();
    // The window is asked to become 200 by 150, far below its minimum size, so the client size
    // that follows shows the limit.
    fenster().resize(200, 150);
    QApplication::processEvents();
    const QSize client = fenster().centralWidget()->size();
    // Converted the same way as the stored size, the client is still at least 14600 by 11175.
    EXPECT_GE(client.width() * 15 + 62, 14600);
    EXPECT_GE(client.height() * 15 + 720, 11175);
    // The layout followed: the list ends where the rules say for this size.
    const QRect liste = fenster().lage().value("ListView1");
    // The list's height in lage() is computed from the client height with the same conversion as
    // the stored size, so it follows the window size. The list's pixel top stays at 128.
    EXPECT_EQ(liste.height(), 1920 + client.height() * 15 + 720 - 7160);
    EXPECT_EQ(fenster().ListView1()->geometry().top(), 128);
    EXPECT_TRUE(fenster().element("Image8")->isHidden());
}

TEST_F(HauptformTest, OffeneAlleArtJahrUndAltBelege) {
    // LI-1 is dated 2 December of last year, so it is the earliest document and the only one in
    // last year's list.
    ZavevozSatz voriges = listenbeleg("LI-1", Lieferschein, 0);
    voriges.auftragsdatum = DatumZeit::aus(QDate(QDate::currentDate().year() - 1, 12, 2), QTime(8, 0));
    speichereBelege({listenbeleg("RE-1", Rechnung, 1), listenbeleg("GU-1", Gutschrift, 2),
                     listenbeleg("AN-1", Angebot, 3), listenbeleg("RE-2", Rechnung, 4, 1),
                     listenbeleg("RE-ALT-3", Rechnung, 5), voriges});
    fenster().AktualisiereListe();
    // The standard filter shows only open documents, ordered by date. RE-2 is closed, and RE-ALT-3
    // stays out because old documents are not shown yet.
    EXPECT_EQ(nummern(), (QStringList{"LI-1", "RE-1", "GU-1", "AN-1"})) << "open only, by date, no ALT";
    EXPECT_TRUE(fenster().StatusBar1()->panel(3)->text().startsWith("4 Aufträge ["));

    knopf("Command15")->click();
    EXPECT_EQ(zustand().AktuellerListenfilter, Alternativ);
    EXPECT_TRUE(istFett(knopf("Command15")));
    EXPECT_FALSE(istFett(knopf("Command16")));
    EXPECT_EQ(nummern(), (QStringList{"LI-1", "RE-1", "GU-1", "AN-1", "RE-2"}));
    // Under the filter for all documents, the closed RE-2 is the fifth row, index 4, and its text
    // is grey.
    EXPECT_EQ(fenster().ListView1()->inhalt()->zelle(4, 1).farbe, QColor(128, 128, 128)) << "closed is grey";

    // Each right release on Command15 switches the old documents on or off. A middle release in
    // between changes nothing.
    rechtsLoslassen(knopf("Command15"));
    EXPECT_EQ(zustand().AltBelegeZeigen, 1);
    EXPECT_TRUE(nummern().contains("RE-ALT-3"));
    rechtsLoslassen(knopf("Command15"), Qt::MiddleButton);
    EXPECT_EQ(zustand().AltBelegeZeigen, 1) << "other buttons do nothing";
    rechtsLoslassen(knopf("Command15"));
    EXPECT_FALSE(nummern().contains("RE-ALT-3"));
    // From the keyboard: the context-menu key, or Shift+F10, on the button.
    QKeyEvent menuetaste(QEvent::KeyPress, Qt::Key_Menu, Qt::NoModifier);
    // The context-menu key switches the old documents on, and Shift+F10 switches them off again,
    // just as two right releases do.
    QApplication::sendEvent(knopf("Command15"), &menuetaste);
    EXPECT_TRUE(nummern().contains("RE-ALT-3"));
    QKeyEvent umschaltF10(QEvent::KeyPress, Qt::Key_F10, Qt::ShiftModifier);
    QApplication::sendEvent(knopf("Command15"), &umschaltF10);
    EXPECT_FALSE(nummern().contains("RE-ALT-3"));

    Kombinationsfeld* art = fenster().Combo1();
    // setCurrentIndex alone does not emit activated, since Qt emits that signal only for a choice
    // made by the user. Emitting it here is what makes the window filter by kind. Entry 2 leaves
    // RE-1 and RE-2, and the closed RE-2 shows because the filter for all documents is still on.
    art->setCurrentIndex(2);
    emit art->activated(2);
    EXPECT_EQ(nummern(), (QStringList{"RE-1", "RE-2"}));
    // The kind is set back to all documents, so the year check below sees every kind.
    art->setzeText("Alle Aufträge");

    // Keys go where a keyboard sends them: to the box, which hands them to its text field.
    Kombinationsfeld* jahr = fenster().Combo5();
    // Entry 2 is last year. Choosing it stores that year and leaves only LI-1.
    jahr->setCurrentIndex(2);  // last year
    emit jahr->activated(2);
    EXPECT_EQ(lies("ZavevozJahr"), QString::number(QDate::currentDate().year() - 1));
    EXPECT_EQ(nummern(), QStringList{"LI-1"});

    // Command16 returns to the open documents and takes over the bold marking.
    knopf("Command16")->click();
    EXPECT_EQ(zustand().AktuellerListenfilter, Standard);
    EXPECT_TRUE(istFett(knopf("Command16")));
}

TEST_F(HauptformTest, SucheMitSonderzeichenUndAusweitung) {
    speichereBelege({listenbeleg("RE-1", Rechnung, 1, 0, "Huber"),
                     listenbeleg("RE-2", Rechnung, 2, 1, "O'Brien & Co"),
                     listenbeleg("RE-3", Rechnung, 3, 0, "100% Rabatt_Test"),
                     listenbeleg("RE-4", Rechnung, 4, 0, "100 Rabatt Test")});
    QLineEdit* suche = fenster().Text1();

    // The apostrophe is part of the search text. Only the closed RE-2 matches, so the search
    // widens once to all documents, and the widening flag is back to 0 afterwards.
    suche->setText("O'Br");  // only a closed document matches: the search widens to all documents once
    fenster().AktualisiereListe();
    EXPECT_EQ(nummern(), QStringList{"RE-2"});
    EXPECT_EQ(zustand().AktuellerListenfilter, Alternativ);
    EXPECT_TRUE(istFett(knopf("Command15")));
    EXPECT_EQ(zustand().SuchausweitungLaeuft, 0);
    // A search that widens still builds the 14 columns only once.
    EXPECT_EQ(fenster().ListView1()->inhalt()->spalten().size(), 14u) << "the columns appear once";

    knopf("Command16")->click();
    // "0% R" does not match RE-4's "100 Rabatt Test", and "t_T" does not match "t T". So % and _
    // are compared as themselves and not as wildcards.
    suche->setText("0% R");
    fenster().AktualisiereListe();
    EXPECT_EQ(nummern(), QStringList{"RE-3"}) << "% matches itself";
    suche->setText("t_T");
    fenster().AktualisiereListe();
    EXPECT_EQ(nummern(), QStringList{"RE-3"}) << "_ matches itself";

    const int vorher = fenster().listenaufbauten();
    // A 300-character search finds nothing. The list holds only the totals row, and the widening
    // costs a single rebuild.
    suche->setText(QString(300, u'x'));
    fenster().AktualisiereListe();
    EXPECT_TRUE(nummern().isEmpty());
    EXPECT_EQ(fenster().ListView1()->zeilen(), 1) << "only the totals row";
    EXPECT_EQ(fenster().listenaufbauten(), vorher + 1);
    EXPECT_EQ(zustand().AktuellerListenfilter, Alternativ)
        << "the widening leaves the filter on all documents";

    // Two characters search nothing, but an empty list with a non-empty box widens all the same.
    knopf("Command16")->click();
    // With only two characters no search runs. The kind "Reparatur" leaves the list empty while
    // the box is not empty, so the search widens all the same.
    suche->setText("ab");
    fenster().Combo1()->setzeText("Reparatur");
    fenster().AktualisiereListe();
    EXPECT_EQ(zustand().AktuellerListenfilter, Alternativ);
}

// A date another program wrote ("05.01.2026 09:00:00", "1.3.26") shows its day, falls into its year, sorts by
// its day and is found by the search for it; the newest rows of "maxlist" are the newest by their day.
TEST_F(HauptformTest, DatumAndererProgrammeNachSeinemTag) {
    speichereBelege({listenbeleg("RE-1", Rechnung, 1), listenbeleg("RE-2", Rechnung, 1),
                     listenbeleg("RE-3", Rechnung, 1), listenbeleg("RE-4", Rechnung, 1)});
    // The date column of three documents is overwritten with texts in other formats. The list must
    // read each text as its day.
    testdaten::schreibeDatumstexte(
        {u"zavevoz"}, u"auftragsdatum",
        {{"RE-2", "05.01.2026 09:00:00"}, {"RE-3", "1.3.26"}, {"RE-4", "31.12.2025 10:00"}});
    Kombinationsfeld* jahr = fenster().Combo5();
    jahr->setzeText(QStringLiteral("2026"));
    fenster().AktualisiereListe();
    // RE-4's 31.12.2025 falls outside 2026. The two-digit year in "1.3.26" counts as 2026.
    EXPECT_EQ(nummern(), (QStringList{"RE-1", "RE-2", "RE-3"}));
    Listenfeld* l = fenster().ListView1();
    EXPECT_EQ(l->text(1, QStringLiteral("Datum")), "05.01.2026");
    // A date written as text is shown in the list's own form, with two-digit day and month and a
    // four-digit year.
    EXPECT_EQ(l->text(2, QStringLiteral("Datum")), "01.03.2026");

    jahr->setzeText(QStringLiteral("alle"));
    fenster().Text1()->setText(QStringLiteral("01.03.2026"));
    fenster().AktualisiereListe();
    EXPECT_EQ(nummern(), QStringList{"RE-3"});
    fenster().Text1()->clear();
    // With the limit 2 across all years, the newest days are 1 March and 5 January, RE-3 and RE-2.
    // They are then listed oldest first.
    setze("maxlist", "2");
    fenster().AktualisiereListe();
    EXPECT_EQ(nummern(), (QStringList{"RE-2", "RE-3"})) << "the newest by their day, ascending";
}

TEST_F(HauptformTest, MaxlistSuchfeldRotUndStatus) {
    std::vector<ZavevozSatz> belege;
    // The documents RE-1 to RE-12 fall on days 1 to 12, so their numbers also give their age.
    for (int i = 1; i <= 12; ++i) belege.push_back(listenbeleg(QStringLiteral("RE-%1").arg(i), Rechnung, i));
    speichereBelege(belege);
    setze("maxlist", "5");
    fenster().AktualisiereListe();
    // The limit of 5 keeps the five newest, RE-8 to RE-12, listed in ascending order.
    EXPECT_EQ(nummern(), (QStringList{"RE-8", "RE-9", "RE-10", "RE-11", "RE-12"})) << "the newest, ascending";
    EXPECT_TRUE(fenster().StatusBar1()->panel(3)->text().startsWith("Maximal 5 Aufträge angezeigt! ["));
    // While the limit cuts off documents, the status panel widens to 4000, the search box turns
    // red and Label6 names the limit.
    EXPECT_EQ(fenster().StatusBar1()->breite(3), 4000);
    EXPECT_TRUE(fenster().Label6()->text().startsWith("Es werden max. 5 Aufträge angezeigt."));
    EXPECT_EQ(fenster().Text1()->palette().color(QPalette::Base), QColor(255, 0, 0));
    EXPECT_EQ(fenster().StatusBar1()->panel(4)->text(), "0,01% Auslastung");
    // Five rows plus the totals row select nothing. Under "abc", which brings a message and no
    // limit, the 13 rows select the totals row at index 12.
    EXPECT_EQ(fenster().ListView1()->gewaehlteZeilen(), std::vector<int>{}) << "six rows: nothing selected";

    setze("maxlist", "abc");
    dlg().erwarteMeldung(dialoge::Antwort::OK, "„maxlist“ keine gültige Zahl: „abc“");
    fenster().AktualisiereListe();
    EXPECT_EQ(nummern().size(), 12);
    EXPECT_TRUE(fenster().StatusBar1()->panel(3)->text().startsWith("12 Aufträge ["));
    // Without a limit the search box is white again, and Label6 says that every result is listed.
    EXPECT_EQ(fenster().Text1()->palette().color(QPalette::Base), QColor(255, 255, 255));
    EXPECT_EQ(fenster().Label6()->text(), "Alle Suchergebnisse sind in der Auflistung unten zu sehen!");
    EXPECT_EQ(fenster().ListView1()->gewaehlteZeilen(), std::vector<int>{12}) << "13 rows: the totals row";
}

TEST_F(HauptformTest, SortierungNachAngeklickterSpalte) {
    speichereBelege({listenbeleg("RE-1", Rechnung, 1, 0, "Zeller"),
                     listenbeleg("RE-2", Rechnung, 2, 0, "ärztekammer"),
                     listenbeleg("RE-3", Rechnung, 3, 0, "Bauer")});
    // Sorting by the clicked column "Kunde" shows "Firma" in the sort box.
    zustand().Sortierspalte = QStringLiteral("Kunde");
    fenster().AktualisiereListe();
    EXPECT_EQ(fenster().Combo3()->text(), "Firma");
    // The order is German with case ignored: "ärztekammer" sorts as if it began with "a", before
    // Bauer and Zeller. The descending sort reverses it.
    EXPECT_EQ(nummern(), (QStringList{"RE-2", "RE-3", "RE-1"})) << "German order, case ignored";
    zustand().SortierungAbsteigend = 1;
    fenster().AktualisiereListe();
    EXPECT_EQ(nummern(), (QStringList{"RE-1", "RE-3", "RE-2"}));

    // Choosing in the sort box forgets the clicked column.
    Kombinationsfeld* sortierung = fenster().Combo3();
    // Choosing "Adresse" in the sort box forgets the clicked column, and the box then reads
    // "Postleitzahl".
    sortierung->setCurrentIndex(4);  // "Adresse"
    emit sortierung->activated(4);
    EXPECT_EQ(zustand().Sortierspalte, "");
    EXPECT_EQ(sortierung->text(), "Postleitzahl");
}

TEST_F(HauptformTest, KostenschalterSpeichertUndBlendetAus) {
    speichereBelege({listenbeleg("RE-1", Rechnung, 1)});
    fenster().AktualisiereListe();
    Listenfeld* liste = fenster().ListView1();
    // Column 13 is the cost column, visible while the switch is off.
    EXPECT_FALSE(liste->header()->isSectionHidden(13));
    // Switching on stores stealth "1", hides column 13 and empties its cells, and widens column 7
    // to 4200. The one document plus the totals row makes two rows.
    fenster().Check4()->click();
    EXPECT_EQ(lies("stealth"), "1");
    EXPECT_TRUE(liste->header()->isSectionHidden(13));
    EXPECT_EQ(liste->inhalt()->spalten()[7].breiteTwips, 4200);
    EXPECT_EQ(liste->text(0, 13), "");
    EXPECT_EQ(liste->zeilen(), 2);
    // Switching off stores "0" and shows the revenue again as "40,00".
    fenster().Check4()->click();
    EXPECT_EQ(lies("stealth"), "0");
    EXPECT_EQ(liste->text(0, 13), "40,00");
}

TEST_F(HauptformTest, TastenInDenBoxen) {
    fenster().AktualisiereListe();
    Kombinationsfeld* art = fenster().Combo1();
    art->setzeText("Rechnung");
    // Each rebuild below is counted from here, so the expectations are differences to this value.
    const int vorher = fenster().listenaufbauten();
    // The boxes take no typed text: a letter (or a Shift, a Tab passing through) types nothing and leaves the
    // chosen entry.
    taste(art->lineEdit(), Qt::Key_A, Qt::NoModifier, QStringLiteral("a"));
    taste(art->lineEdit(), Qt::Key_Shift);
    EXPECT_EQ(art->text(), "Rechnung");
    EXPECT_EQ(fenster().listenaufbauten(), vorher) << "no rebuild";

    Kombinationsfeld* sortierung = fenster().Combo3();
    const QString gewaehlt = sortierung->text();
    // The sort box also ignores a typed letter.
    taste(sortierung->lineEdit(), Qt::Key_B, Qt::NoModifier, QStringLiteral("b"));
    EXPECT_EQ(sortierung->text(), gewaehlt);

    // Keys go where a keyboard sends them: to the box, which hands them to its text field.
    Kombinationsfeld* jahr = fenster().Combo5();
    // Typed text alone stores no year. For example, "199" plus "9" is taken as "1999" only on
    // Return.
    jahr->lineEdit()->setText("199");
    taste(jahr, Qt::Key_9, Qt::NoModifier, QStringLiteral("9"));
    EXPECT_EQ(lies("ZavevozJahr"), "<fehlt>") << "typing alone changes nothing";
    taste(jahr, Qt::Key_Return);
    EXPECT_EQ(lies("ZavevozJahr"), "1999");
    EXPECT_EQ(fenster().listenaufbauten(), vorher + 1);
    jahr->lineEdit()->setText("kein Jahr");
    // Enter takes even "kein Jahr" without a message, and each accepted entry rebuilds the list
    // once.
    taste(jahr, Qt::Key_Enter);
    EXPECT_EQ(fenster().listenaufbauten(), vorher + 2) << "any text is taken, no message";
}

TEST_F(HauptformTest, ZuruecksetzenUndDokumentansicht) {
    auto& z = zustand();
    speichereBelege({listenbeleg("RE-1", Rechnung, 1)});
    // Search text, kind, filter and a clicked descending sort are all set, so the reset shows
    // which of them it clears.
    fenster().Text1()->setText("abc");
    fenster().Combo1()->setzeText("Rechnung");
    knopf("Command15")->click();
    z.Sortierspalte = QStringLiteral("Kunde");
    z.SortierungAbsteigend = 1;

    // Command17 clears the search and kind, returns to the standard filter and sets
    // ListeOhneSuche. It keeps the clicked column, so the sort box still shows "Firma", and it
    // leaves the bold marking on Command15.
    knopf("Command17")->click();
    EXPECT_EQ(fenster().Text1()->text(), "");
    EXPECT_EQ(fenster().Combo1()->text(), "Alle Aufträge");
    EXPECT_EQ(z.AktuellerListenfilter, Standard);
    EXPECT_EQ(z.ListeOhneSuche, Wahr);
    EXPECT_EQ(z.Sortierspalte, "Kunde") << "the clicked column keeps deciding";
    EXPECT_EQ(fenster().Combo3()->text(), "Firma");
    EXPECT_TRUE(istFett(knopf("Command15"))) << "the marking stays";

    fenster().Text1()->setText("abc");
    // Command1 also clears the sort and disables itself. It hides Frame1 and Check1 and allows
    // extended selection in the list.
    knopf("Command1")->click();
    EXPECT_FALSE(knopf("Command1")->isEnabled());
    EXPECT_EQ(z.AktuelleListenansicht, Zavevozsliste);
    EXPECT_EQ(z.AktuellerListenfilter, Standard);
    EXPECT_EQ(z.Sortierspalte, "");
    EXPECT_EQ(z.SortierungAbsteigend, 0);
    EXPECT_EQ(fenster().Combo3()->text(), "Zavevozsdatum");
    EXPECT_EQ(fenster().Text1()->text(), "");
    EXPECT_TRUE(fenster().element("Frame1")->isHidden());
    EXPECT_TRUE(fenster().element("Check1")->isHidden());
    EXPECT_EQ(fenster().ListView1()->selectionMode(), QAbstractItemView::ExtendedSelection);
    EXPECT_EQ(fenster().ListView3()->inhalt()->spalten()[3].beschriftung, "Menge");
    EXPECT_EQ(nummern(), QStringList{"RE-1"});
    // The web panel's frame starts at 1080 in lage(), which the test reads as the panel being
    // collapsed.
    EXPECT_EQ(fenster().lage().value("Frame3").top(), 1080) << "the web panel is collapsed";
}

TEST_F(HauptformTest, DefekteUndGesperrteDateiMitMeldung) {
    {
        // The document file is overwritten with 4096 bytes of "x", so it cannot be read as a
        // database.
        QFile f(datei(Dateien::Zavevoz));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(QByteArray(4096, 'x'));
    }
    // The expected message names the unreadable file.
    dlg().erwarteMeldung(dialoge::Antwort::OK, "Zavevoz_Zavevoz.mdb");
    fenster().Text1()->setText("Huber");
    fenster().AktualisiereListe();
    // The unreadable file leaves a count of 0 and only the totals row. The empty result does not
    // widen the search into a second message.
    EXPECT_EQ(zustand().AnzahlAuftraege, 0);
    EXPECT_EQ(fenster().ListView1()->zeilen(), 1);
    EXPECT_EQ(dlg().aufrufe(SkriptDialoge::Art::Meldung).size(), 1u) << "no second message from a widening";
    EXPECT_TRUE(fenster().Text1()->isEnabled()) << "the window stays usable";

    ASSERT_TRUE(QFile::remove(datei(Dateien::Zavevoz)));
    // Once the file is removed and the connection forgotten, storing the documents creates a new
    // file that the list reads normally.
    VergissDatenbank(Dateien::Zavevoz);  // a folder that never had the file
    speichereBelege({listenbeleg("RE-1", Rechnung, 1, 0, "Huber")});
    fenster().AktualisiereListe();
    EXPECT_EQ(nummern(), QStringList{"RE-1"});

    // The wait time is shortened before a second connection holds an exclusive lock. The list then
    // shows a message and no rows instead of waiting.
    datenbank::setzeWartezeit(20);
    {
        datenbank::Verbindung sperre = OeffneDatenbank(Dateien::Zavevoz);
        sperre.fuehreAus(u"BEGIN EXCLUSIVE");
        dlg().erwarteMeldung(dialoge::Antwort::OK);
        fenster().AktualisiereListe();
        EXPECT_TRUE(nummern().isEmpty());
        sperre.fuehreAus(u"ROLLBACK");
    }
    // After the rollback and with the wait time back at 5000, the same list shows RE-1 again.
    datenbank::setzeWartezeit(5000);
    fenster().AktualisiereListe();
    EXPECT_EQ(nummern(), QStringList{"RE-1"});
}

TEST_F(HauptformTest, Hinweiszeile) {
    // An Enter event on a button puts that button's hint into Label6.
    QEvent hinein(QEvent::Enter);
    QApplication::sendEvent(knopf("Command1"), &hinein);
    EXPECT_EQ(fenster().Label6()->text(), "Wechselt zur Ansicht Zavevozsverwaltung");
    QMouseEvent ueberListe(QEvent::MouseMove, QPointF(3, 3), QPointF(3, 3), Qt::NoButton, Qt::NoButton,
                           Qt::NoModifier);
    // Moving the mouse over the list keeps the hint. Moving it over free space clears the hint,
    // and so does moving it over Image1.
    QApplication::sendEvent(fenster().ListView1(), &ueberListe);
    EXPECT_FALSE(fenster().Label6()->text().isEmpty()) << "the list does not clear the hint";
    QMouseEvent frei(QEvent::MouseMove, QPointF(3, 3), QPointF(3, 3), Qt::NoButton, Qt::NoButton,
                     Qt::NoModifier);
    QApplication::sendEvent(fenster().centralWidget(), &frei);
    EXPECT_EQ(fenster().Label6()->text(), "");
    QApplication::sendEvent(element("Command13"), &hinein);
    EXPECT_EQ(fenster().Label6()->text(), "Ausgewählten Deduziz drucken");
    QApplication::sendEvent(element("Image1"), &frei);
    EXPECT_EQ(fenster().Label6()->text(), "");
}

TEST_F(HauptformTest, AktivierungNachEigenemFensterNichtNachMeldung) {
    speichereBelege({listenbeleg("RE-1", Rechnung, 1)});
    fenster().show();
    fenster().activateWindow();
    QApplication::processEvents();
    // The first activation of the shown window builds the list exactly once. The counts below
    // build on this.
    ASSERT_EQ(fenster().listenaufbauten(), 1) << "the first activation builds the list";

    auto zurueck = [this] {
        fenster().activateWindow();
        QApplication::processEvents();
    };
    {
        // A dialog parented to the main window counts as a window of the program, so returning
        // from it rebuilds the list.
        QDialog editor(&fenster());
        editor.show();
        editor.activateWindow();
        QApplication::processEvents();
        editor.close();
    }
    zurueck();
    EXPECT_EQ(fenster().listenaufbauten(), 2) << "a window of the program closed: rebuild";

    {
        // A message box does not count, so returning from it leaves the count at 2.
        QMessageBox meldung(QMessageBox::Information, "Hinweis", "Text", QMessageBox::Ok, &fenster());
        meldung.show();
        meldung.activateWindow();
        QApplication::processEvents();
        meldung.close();
    }
    zurueck();
    EXPECT_EQ(fenster().listenaufbauten(), 2) << "a message box is no window of the program";

    // Back from another program (documents may have been saved on another workstation): rebuilt.
    speichereBelege({listenbeleg("RE-2", Rechnung, 2)});
    QEvent aktiviert(QEvent::WindowActivate);
    QApplication::sendEvent(&fenster(), &aktiviert);
    EXPECT_EQ(fenster().listenaufbauten(), 3);
    EXPECT_EQ(nummern(), (QStringList{"RE-1", "RE-2"}));
}

TEST_F(HauptformTest, NachDemSchliessenEinesFenstersGleichDieAktuellenZeilen) {
    speichereBelege({listenbeleg("RE-1", Rechnung, 1)});
    fenster().show();
    fenster().activateWindow();
    QApplication::processEvents();
    const int vorher = fenster().listenaufbauten();
    {
        QDialog editor(&fenster());
        editor.show();
        QApplication::processEvents();
        // While a window of the program is open, the list stops repainting and keeps its old
        // picture.
        EXPECT_FALSE(fenster().ListView1()->viewport()->updatesEnabled()) << "the old picture while it runs";
        speichereBelege({listenbeleg("RE-2", Rechnung, 2)});  // what the window saved
        editor.close();
    }
    // No activation by the window system is needed: the closing itself brings the rows.
    QApplication::processEvents();
    // Closing that window alone rebuilds the list and turns repainting back on. The activation
    // that follows does not rebuild a second time.
    EXPECT_EQ(nummern(), (QStringList{"RE-1", "RE-2"}));
    EXPECT_TRUE(fenster().ListView1()->viewport()->updatesEnabled());
    fenster().activateWindow();
    QApplication::processEvents();
    EXPECT_EQ(fenster().listenaufbauten(), vorher + 1) << "once, not again on the activation that follows";
}

TEST_F(HauptformTest, OeffnerWirdInstalliertErsatzBleibt) {
    int aufrufe = 0;
    {
        // A replacement that a test installed survives InstalliereHauptfensterFenster.
        OeffnerErsatz ersatz(OeffneHauptform(), [&] { ++aufrufe; });
        InstalliereHauptfensterFenster();
        OeffneHauptform()();
        EXPECT_EQ(aufrufe, 1) << "a test's replacement stays";
    }
    // A null replacement leaves the opener uninstalled, which InstalliereHauptfensterFenster then
    // fills.
    OeffnerErsatz leer(OeffneHauptform(), nullptr);
    ASSERT_FALSE(OeffneHauptform().installiert());
    InstalliereHauptfensterFenster();
    EXPECT_TRUE(OeffneHauptform().installiert());
}

TEST_F(HauptformTest, JedesEingabeelementHatEinenNamen) {
    // Every control of the design is found by its name; inputs and buttons carry an accessible name (their
    // own text, the text of their label, or one given).
    int geprueft = 0;
    // Walks every control of the window's design by its name. Each one must be found, and
    // findChild must return the same widget.
    for (auto it = EntwurfHauptform().constBegin(); it != EntwurfHauptform().constEnd(); ++it) {
        QWidget* w = fenster().element(it.key());
        ASSERT_NE(w, nullptr) << it.key().toStdString();
        EXPECT_EQ(fenster().findChild<QWidget*>(it.key()), w);
        // Only controls that take input or can be clicked must have an accessible name.
        const bool eingabe = qobject_cast<QAbstractButton*>(w) || qobject_cast<QComboBox*>(w) ||
                             qobject_cast<QLineEdit*>(w) || qobject_cast<QAbstractItemView*>(w) ||
                             qobject_cast<QTextEdit*>(w) || qobject_cast<QCalendarWidget*>(w);
        if (!eingabe) continue;
        QAccessibleInterface* a = QAccessible::queryAccessibleInterface(w);
        ASSERT_NE(a, nullptr);
        EXPECT_FALSE(a->text(QAccessible::Name).trimmed().isEmpty()) << it.key().toStdString();
        // In a box with a text field the field has the focus: it says the box's name, not only its text.
        if (auto* c = qobject_cast<QComboBox*>(w); c && c->lineEdit()) {
            QAccessibleInterface* feld = QAccessible::queryAccessibleInterface(c->lineEdit());
            ASSERT_NE(feld, nullptr);
            EXPECT_FALSE(c->accessibleName().isEmpty()) << it.key().toStdString();
            EXPECT_EQ(feld->text(QAccessible::Name), c->accessibleName()) << it.key().toStdString();
        }
        ++geprueft;
    }
    // Requiring more than 40 checked controls guards against a loop that checks almost nothing.
    EXPECT_GT(geprueft, 40);
    QAccessibleInterface* jahr = QAccessible::queryAccessibleInterface(fenster().Combo5()->lineEdit());
    EXPECT_EQ(jahr->text(QAccessible::Name), "Jahr");
    // The year field is announced as "Jahr", with "alle" as its value.
    EXPECT_EQ(jahr->text(QAccessible::Value), "alle");
}

TEST_F(HauptformTest, FilterknoepfePassenSchonVorDemErstenListenaufbau) {
    // Loaded, not yet shown or activated: the bold "Offene Aufträge" fits its button whole.
    QPushButton* offene = knopf("Command16");
    // Before the first list build, the bold text of Command16 already fits within its width minus
    // 8 pixels.
    ASSERT_EQ(fenster().listenaufbauten(), 0);
    ASSERT_TRUE(offene->font().bold());
    EXPECT_EQ(offene->text(), "Offene Aufträge");
    EXPECT_LE(QFontMetrics(offene->font()).horizontalAdvance(offene->text()), offene->width() - 8);
    QPushButton* alle = knopf("Command15");
    // Command15 is not bold yet. It is measured with a bold copy of its font, since it turns bold
    // once its filter is chosen.
    QFont fett = alle->font();
    fett.setBold(true);
    EXPECT_LE(QFontMetrics(fett).horizontalAdvance(alle->text()), alle->width() - 8);
}

// The cells of a list cut off outside the given columns, one line each.
QStringList AbgeschnittenAusser(const Listenfeld& l, const QStringList& spalten) {
    // Returns the lines of AbgeschnitteneZellen that do not belong to the given columns.
    QStringList r;
    for (const QString& fehler : AbgeschnitteneZellen(l)) {
        bool erlaubt = false;
        // A line belongs to an allowed column when it contains that column's name in the form ,
        // "Name":.
        for (const QString& s : spalten) erlaubt |= fehler.contains(QStringLiteral(", \"%1\":").arg(s));
        if (!erlaubt) r << fehler;
    }
    return r;
}

// At 1024×768 a firm's documents show every date, number and amount whole: where the list is narrower than
// the columns' widths, the text columns give way (address first, then kind and payment), the customer keeping
// room for 24 characters, and 18 where amounts in the tens of millions would otherwise go out of view, the
// payment its date; discount, deduction and revenue, seldom read, go out of view to the right before
// "Betrag" and "Netto" would.
TEST_F(HauptformTest, BelegeBei1024x768MitDenBetraegenImBlick) {
    const char* const firmen[] = {"Tischlerei Obermüller & Partner GmbH", "Installationen Gruber KG",
                                  "Raiffeisen-Lagerhaus Mittleres Mostviertel eGen", "Bäckerei Hofer"};
    int anzahl = 0;
    // The test runs two rounds of 30 documents, the second with amounts 40 times larger. Since
    // `anzahl` accumulates, the second round lists 60 documents.
    for (double faktor : {1.0, 40.0}) {
        std::vector<ZavevozSatz> belege;
        for (int i = anzahl; i < anzahl + 30; ++i) {
            const qint16 art =
                std::array<qint16, 4>{Rechnung, Zavevozsbestaetigung, Gutschrift, Angebot}[i % 4];
            // The numbers are "RE2026" plus 100 + i, padded to five digits: i = 0 gives
            // "RE202600100".
            ZavevozSatz b = listenbeleg(QStringLiteral("RE2026%1").arg(100 + i, 5, 10, QChar(u'0')), art,
                                        i * 5, 0, QString::fromUtf8(firmen[i % 4]));
            b.nachname = QStringLiteral("Obermüller");
            b.vorname = QStringLiteral("Johann");
            b.postleitzahl = QStringLiteral("3300");
            b.ort = QStringLiteral("Amstetten");
            b.strasse = QStringLiteral("Waidhofner Straße 112");
            b.zahlart = QStringLiteral("Banküberweisung");
            b.zahldatum = DatumZeit::aus(QDate(2026, 3, 5));
            b.mahnstatus = i == 4 ? 2 : 0;
            // For example, i = 0 gives a gross amount of 38271.6 in the first round and 1530864 in
            // the second. Net is gross divided by 1.2, and revenue is 35 percent of net.
            b.bruttobetrag = (38'271.6 + 997 * i) * faktor;
            b.nettobetrag = ZahlVon(b.bruttobetrag) / 1.2;
            b.rabatt = 1'250.5 * faktor;
            b.abschlag = 5'000 * faktor;
            b.erloes = ZahlVon(b.nettobetrag) * 0.35;
            belege.push_back(b);
        }
        anzahl += 30;
        speichereBelege(belege);
        fenster().resize(1024, 768);
        fenster().show();
        fenster().AktualisiereListe();
        QApplication::processEvents();
        Listenfeld* l = fenster().ListView1();
        // The totals row's amount is attached to every failure in this round.
        SCOPED_TRACE(l->text(l->zeilen() - 1, QStringLiteral("Betrag")).toStdString());
        // The list holds every document stored so far plus the totals row.
        ASSERT_EQ(l->zeilen(), anzahl + 1);
        // No date, number or amount may be cut off. Only the text columns Art, Kunde, Adresse and
        // Zahlung may be.
        EXPECT_EQ(AbgeschnittenAusser(*l, {"Art", "Kunde", "Adresse", "Zahlung"}).join(u'\n').toStdString(),
                  "");
        QHeaderView* kopf = l->header();
        const int sichtbar = l->viewport()->width();
        // Finds a column's index by its header text.
        auto spalte = [&](const char* name) {
            int s = 0;
            while (l->model()->headerData(s, Qt::Horizontal).toString() != QString::fromUtf8(name)) ++s;
            return s;
        };
        // The right edges of "Betrag" and "Netto" must lie within the visible width.
        for (const char* name : {"Betrag", "Netto"})
            EXPECT_LE(kopf->sectionViewportPosition(spalte(name)) + kopf->sectionSize(spalte(name)), sichtbar)
                << name;
        // The customer column keeps room for 24 characters in the first round and 18 in the
        // second.
        EXPECT_GE(kopf->sectionSize(spalte("Kunde")), l->namensraumPixel(faktor == 1.0 ? 24 : 18));
        const QFontMetrics fm(l->font());
        // Every payment text that contains the date must still show the date once elided to its
        // column's width minus 6 pixels.
        for (int z = 0; z < anzahl; ++z) {
            const QString zahlung = l->text(z, QStringLiteral("Zahlung"));
            if (!zahlung.contains(u"05.03.2026")) continue;
            EXPECT_TRUE(fm.elidedText(zahlung, Qt::ElideRight, kopf->sectionSize(spalte("Zahlung")) - 6)
                            .contains(QStringLiteral("05.03.2026")))
                << zahlung.toStdString();
        }
    }
}

// The customer and article views at 1024×768: text columns give way until every column is in view (articles
// with the margin columns; of the customers all but UID, telephone, e-mail and turnover, seldom read there,
// which go out of view to the right; the firm keeping room for 24 characters), numbers, codes and amounts
// stay whole.
TEST_F(HauptformTest, KundenUndArtikelBei1024x768) {
    std::vector<KundeSatz> kunden;
    std::vector<ArtikelSatz> artikel;
    for (int i = 0; i < 20; ++i) {
        KundeSatz k;
        k.kundennummer = QStringLiteral("K-%1").arg(100200 + i);
        k.firma = QStringLiteral("Raiffeisen-Lagerhaus Mittleres Mostviertel eGen");
        k.zusatz = QStringLiteral("Filiale Amstetten-Nord");
        k.nachname = QStringLiteral("Obermüller-Hinterberger");
        k.vorname = QStringLiteral("Johann Georg");
        k.postleitzahl = QStringLiteral("3300");
        k.ort = QStringLiteral("Amstetten");
        k.strasse = QStringLiteral("Waidhofner Straße 112");
        k.uid = QStringLiteral("ATU%1").arg(12345670 + i);
        k.telefon = QStringLiteral("+43 7472 62345-%1").arg(i);
        k.email = QStringLiteral("einkauf@lagerhaus-mostviertel.at");
        k.zahlart = QStringLiteral("Banküberweisung");
        k.preisgruppe = 3;
        k.gesamtumsatz = 1'234'567.89 + i;
        kunden.push_back(k);
        ArtikelSatz a;
        a.artikelnummer = QStringLiteral("BOSCH-GSR18V-%1").arg(55 + i);
        a.bezeichnung = QStringLiteral("Akku-Bohrschrauber 18 V mit 2 Akkus und Koffer");
        a.warengruppe = QStringLiteral("EW");
        a.lagerartikel = 1;
        a.bestand = 1250 + i;
        a.ek = 18'999.9;
        a.hek = 21'450;
        a.vk = 24'890.5;
        a.steuersatz = 20;
        artikel.push_back(a);
    }
    testdaten::speichereKunden(kunden);
    testdaten::speichereArtikel(artikel);
    testdaten::fuelleWarengruppen({{"EW", "Elektrowerkzeug"}});
    // ShowSpanne is set so that the article view includes the margin columns.
    zustand().ShowSpanne = 1;
    fenster().resize(1024, 768);
    fenster().show();
    QApplication::processEvents();
    Listenfeld* l = fenster().ListView1();
    // Command12 shows the customers and Command3 the articles. Both are checked in that order at
    // the same window size.
    for (const char* ansicht : {"Command12", "Command3"}) {
        knopf(ansicht)->click();
        QApplication::processEvents();
        ASSERT_GE(l->zeilen(), 20) << ansicht;
        const bool kunden = QLatin1String(ansicht) == QLatin1String("Command12");
        int selten = 0;
        // Adds up the widths of the columns marked as seldom read. Only the customer view has such
        // columns.
        for (std::size_t s = 0; s < l->inhalt()->spalten().size(); ++s)
            if (l->inhalt()->spalten()[s].selten) selten += l->header()->sectionSize(int(s));
        EXPECT_EQ(selten > 0, kunden) << ansicht;
        // Without the seldom-read columns, the header fits within the visible width.
        EXPECT_LE(l->header()->length() - selten, l->viewport()->width()) << ansicht;
        if (kunden) {
            // In the customer view, column 1 keeps room for 24 characters.
            EXPECT_GE(l->header()->sectionSize(1), l->namensraumPixel(24));
        }
        EXPECT_EQ(AbgeschnittenAusser(*l, {"Firma", "Zusatz", "Name", "Vorname", "Ort", "Strasse", "Email",
                                           "Zahlart", "Bezeichnung"})
                      .join(u'\n')
                      .toStdString(),
                  "")
            << ansicht;
    }
}

// The window opens within a 1024×768 screen with title and task bar (1024×720) and can be made that small.
TEST_F(HauptformTest, PasstAufEinen1024x768Bildschirm) {
    // Right after being shown, the window fits within 1024 by 720, and its minimum size hint fits
    // there too.
    fenster().show();
    QApplication::processEvents();
    EXPECT_LE(fenster().width(), 1024);
    EXPECT_LE(fenster().height(), 720);
    EXPECT_LE(fenster().minimumSizeHint().width(), 1024);
    EXPECT_LE(fenster().minimumSizeHint().height(), 720);
}
