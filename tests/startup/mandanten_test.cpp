/*
 * Tests the company window and the company switch: eight rows of code, name and data folder,
 * editing and saving names and folders in the settings store, the question asked when a typed name
 * would be lost, activation by starting a new process, new companies that get base files or a full
 * copy of the data folder, and the folder size helpers behind the size panel. The fixture builds a
 * data folder in a temporary root. It replaces the process end with a thrown Prozessende and the
 * starter with a recorder, so a switch returns to the test with its exit code and the store as it
 * was at the start. Checks read the Mandanten section straight from the settings layer, where
 * "<fehlt>" marks a key never written.
 */
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTreeWidget>

#include <cstring>
#include <memory>

#include <sys/resource.h>

#include "core/eingabeabschluss.h"
#include "core/einstellungsspeicher.h"
#include "core/mandanten.h"
#include "core/module1.h"
#include "core/ordnergroesse.h"
#include "core/programmzustand.h"
#include "core/prozessende.h"
#include "datastore/schema.h"
#include "fensterhilfe.h"
#include "mainwindow/hauptformrahmen.h"
#include "platform/einstellungen.h"
#include "platform/neustart.h"
#include "startup/mandantenanlage.h"
#include "startup/start.h"
#include "startup/zavevoz_mandant.h"
#include "support/arbeitsplatz.h"
#include "support/fixture.h"
#include "support/kindprozess.h"
#include "testhilfen.h"

namespace {

// Reads the Mandanten section through einstellungen::lies; "<fehlt>" tells a key never written
// apart from an empty one, which many checks rely on.
QString gelesen(const QString& schluessel) {
    return einstellungen::lies(AnwendungZavevoz, AbschnittMandanten, schluessel).value_or("<fehlt>");
}

// Returns "<fehlt>" for a file that cannot be opened, so a missing copy never equals its source.
QByteArray inhalt(const QString& pfad) {
    QFile f(pfad);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<fehlt>");
}

// A company data folder inside a temporary root, so that the default folders of companies 1 to 7
// ("<root>/datenM1/" …) lie in the root too. The starter of the new process and the end of the process are
// replaced: the starter records what the settings held when it ran.
class MandantenTest : public ZavevozTest {
  protected:
    // The files written here serve later tests: four base files for an empty company, two .mdb
    // files, and 512 KiB in WEB, an empty file in PDF and 5 MiB in SCANS for the size panel. The
    // global file marks company 0's folder as present.
    void SetUp() override {
        ZavevozTest::SetUp();
        ASSERT_TRUE(wurzel_.isValid());
        // daten_ ends in the separator; the default folders of the other companies are built from
        // it with that separator removed.
        daten_ = wurzel_.path() + sep + "daten" + sep;
        zustand().Datenpfad = daten_;
        schreibeDatei(daten_ + "Zavevoz_Global.mdb", "global");
        schreibeDatei(daten_ + Programmdateiname(), "programm");
        schreibeDatei(daten_ + "plz.mdb", "plz");
        schreibeDatei(daten_ + "rechnung.txt", "rechnung");
        schreibeDatei(daten_ + "zavevozsbestätigung.txt", "ab");
        schreibeDatei(daten_ + "Zavevoz_Kunden.mdb", "kunden");
        schreibeDatei(daten_ + "WEB" + sep + "bild.jpg", QByteArray(524288, 'w'));
        schreibeDatei(daten_ + "PDF" + sep + "x.dat", "");
        schreibeDatei(daten_ + "SCANS" + sep + "RE1_S1.bmp", QByteArray(5 * 1048576, 's'));
        // The process end throws instead of ending, so a switch comes back into aktiviere with its
        // code; the handler in place before is kept for TearDown.
        vorigesEnde_ = SetzeProzessende([](int code) { throw Prozessende{code}; });
        // The recorder counts starts, records MandantKuerzelAktiv as stored at the moment of the
        // start, and fails with an error text while startGelingt_ is false.
        vorigerStarter_ = neustart::setzeStarter([this](QString& fehler) {
            ++starts_;
            aktivBeimStart_ = gelesen("MandantKuerzelAktiv");
            if (!startGelingt_) fehler = "Datei nicht gefunden";
            return startGelingt_;
        });
        fenster()->show();
    }
    // Starter and process end are restored before the shared TearDown, in the reverse order of
    // SetUp.
    void TearDown() override {
        fenster()->hide();
        neustart::setzeStarter(vorigerStarter_);
        SetzeProzessende(vorigesEnde_);
        ZavevozTest::TearDown();
    }

    static Zavevoz_Mandant* fenster() { return Zavevoz_Mandant::instanz(); }
    template <class T>
    static T* control(const char* name) {
        T* c = fenster()->findChild<T*>(QString::fromLatin1(name));
        EXPECT_NE(c, nullptr) << name;
        return c;
    }
    static QTreeWidget* liste() { return control<QTreeWidget>("ListView1"); }
    static QLineEdit* text(const char* name) { return control<QLineEdit>(name); }
    static QPushButton* knopf(const char* name) { return control<QPushButton>(name); }
    // Sets the current row as a user's choice would, so the window's row change runs, including
    // the question about a typed name.
    static void waehle(int zeile) { liste()->setCurrentItem(liste()->topLevelItem(zeile)); }

    // "Mandant aktivieren"; the exit code when the process ended, -1 when it returned.
    static int aktiviere() {
        try {
            // The signal is emitted directly, so a Prozessende thrown in the slot leaves through
            // the emit and reaches the catch below.
            emit knopf("Command2")->clicked();
        } catch (const Prozessende& ende) {
            return ende.code;
        }
        return -1;
    }

    QTemporaryDir wurzel_;
    QString daten_;
    // starts_ counts starter calls, startGelingt_ lets a test make the start fail, and
    // aktivBeimStart_ holds what the starter read.
    int starts_ = 0;
    bool startGelingt_ = true;
    QString aktivBeimStart_;

  private:
    Prozessendebehandler vorigesEnde_;
    neustart::Starter vorigerStarter_;
};

TEST_F(MandantenTest, FrischerSpeicherZeigtAchtMandantenMitVorgaben) {
    // A code stored for row 0 is not shown: the check below expects row 0's code to be empty.
    SchreibeGlobaleEinstellung(AnwendungZavevoz, AbschnittMandanten, "MandantKuerzel0", "X");
    fenster()->ZeigeMandanten();
    QTreeWidget* l = liste();
    ASSERT_EQ(l->topLevelItemCount(), 8);
    // Without the trailing separator, "…/daten" + "M1" + sep gives company 1's default folder
    // "…/datenM1/".
    const QString ohne = daten_.chopped(1);
    struct Zeile {
        int i;
        QString kuerzel, name, pfad, vorhanden;
    };
    // Only row 0 reads "ja": SetUp wrote a global file into daten_ and into none of the M folders.
    for (const Zeile& z :
         {Zeile{0, "", "Mandant0", daten_, "ja"}, Zeile{1, "M1", "Mandant1", ohne + "M1" + sep, "nein"},
          Zeile{3, "M3", "Mandant3", ohne + "M3" + sep, "nein"},
          Zeile{7, "M7", "Mandant7", ohne + "M7" + sep, "nein"}}) {
        const QTreeWidgetItem* r = l->topLevelItem(z.i);
        EXPECT_EQ(r->text(0), QString::number(z.i));
        EXPECT_EQ(r->text(1), z.kuerzel) << z.i;
        EXPECT_EQ(r->text(2), z.name);
        EXPECT_EQ(r->text(3), z.pfad);
        EXPECT_EQ(r->text(4), z.vorhanden);
        // The active company is bold in name, folder and "vorhanden".
        EXPECT_EQ(r->font(2).bold(), z.i == 0);
        EXPECT_EQ(r->font(4).bold(), z.i == 0);
    }
    EXPECT_TRUE(l->isColumnHidden(0) && l->isColumnHidden(1));
    EXPECT_EQ(l->headerItem()->text(4), "vorhanden");
    // With no row chosen, the name box, the activate and save buttons are disabled and the size
    // panel Frame2 is hidden.
    EXPECT_FALSE(text("Text2")->isEnabled());
    EXPECT_FALSE(knopf("Command2")->isEnabled());
    EXPECT_FALSE(knopf("Command3")->isEnabled());
    EXPECT_FALSE(control<QFrame>("Frame2")->isVisible());
}

TEST_F(MandantenTest, FehlendeSchluesselBehaltenDenSpeicher) {
    // Memory is emptied, then row 5 gets an unsaved name, while row 4's key is stored empty.
    zustand().GeladeneMandanten.leeren();                         // as in a fresh process
    zustand().GeladeneMandanten[5].Bezeichnung = "Filiale Graz";  // edited, not saved
    SchreibeGlobaleEinstellung(AnwendungZavevoz, AbschnittMandanten, "MandantBezeichnung4", "");
    // Loading keeps row 5's name from memory, since no key for it exists, and turns row 4's empty
    // stored name into its default "Mandant4".
    LadeMandanten();
    EXPECT_EQ(zustand().GeladeneMandanten[5].Bezeichnung, "Filiale Graz");
    EXPECT_EQ(zustand().GeladeneMandanten[4].Bezeichnung, "Mandant4");
}

// In the process of company 1 (started from the main company's process, the table never saved), the list
// shows the folders as they are on disk: company 0 is the main company's folder, company 1 the active one;
// switching back and saving act on those folders.
TEST_F(MandantenTest, ImProzessEinesAnderenMandantenStimmenDieOrdner) {
    const QString m1 = daten_.chopped(1) + "M1" + sep;
    // Company 1's folder gets its global file, so rows 0 and 1 both read "ja".
    schreibeDatei(m1 + "Zavevoz_Global.mdb", "global M1");
    // The main company's start stored its data folder; with it gone, the folder follows from company 1's.
    for (bool hauptordnerGespeichert : {true, false}) {
        SCOPED_TRACE(hauptordnerGespeichert);
        if (hauptordnerGespeichert)
            einstellungen::schreibe(AnwendungZavevoz, AbschnittDeduziz, "programmverzeichnis", daten_);
        else
            einstellungen::entferne(AnwendungZavevoz, AbschnittDeduziz, "programmverzeichnis");
        // Simulates company 1's process: active code "M1", its folder as the data folder, the
        // table not loaded.
        zustand().MandantKuerzel = "M1";
        zustand().Datenpfad = m1;
        zustand().GeladeneMandanten.leeren();
        fenster()->ZeigeMandanten();
        QTreeWidget* l = liste();
        // Row 0 shows the main folder whether programmverzeichnis was stored or not, and row 2
        // keeps the default built from that folder, not from m1.
        EXPECT_EQ(l->topLevelItem(0)->text(3), daten_);
        EXPECT_EQ(l->topLevelItem(1)->text(3), m1);
        EXPECT_EQ(l->topLevelItem(2)->text(3), daten_.chopped(1) + "M2" + sep);
        EXPECT_EQ(l->topLevelItem(0)->text(4), "ja");
        EXPECT_EQ(l->topLevelItem(1)->text(4), "ja");
        EXPECT_FALSE(l->topLevelItem(0)->font(3).bold());
        EXPECT_TRUE(l->topLevelItem(1)->font(3).bold()) << "company 1 is the active one";
        // The running company's row cannot be activated; row 0, the main company, can.
        waehle(1);
        EXPECT_FALSE(knopf("Command2")->isEnabled());
        waehle(0);
        EXPECT_TRUE(knopf("Command2")->isEnabled()) << "the main company can be activated";
    }

    ueberschreibe(text("Text2"), "Zentrale");
    // Saving writes the folders as shown: rows 0 to 2 get the main folder, company 1's folder and
    // the default "M2" path.
    knopf("Command3")->click();
    EXPECT_EQ(gelesen("MandantPfad0"), daten_);
    EXPECT_EQ(gelesen("MandantPfad1"), m1);
    EXPECT_EQ(gelesen("MandantPfad2"), daten_.chopped(1) + "M2" + sep);

    waehle(0);
    // Switching back to row 0 ends the process with code 0 and stores an empty active code
    // together with the main folder.
    EXPECT_EQ(aktiviere(), 0);
    EXPECT_EQ(gelesen("MandantKuerzelAktiv"), "");
    EXPECT_EQ(gelesen("MandantPfadAktiv"), daten_);
    EXPECT_EQ(zustand().MandantKuerzel, "");
}

// The company window, the company menu and the store know a company by the one file name the store makes.
TEST_F(MandantenTest, EinMandantIstDaWennSeinOrdnerDieGlobaleDateiDesSpeichersHaelt) {
    const QString m1 = daten_.chopped(1) + "M1" + sep, m2 = daten_.chopped(1) + "M2" + sep;
    schreibeDatei(m1 + "Zavevoz_Global.mdb", "global M1");
    // Company 2's folder holds the global file name only in lowercase; the check da == (i != 2)
    // expects it not to count as the global file.
    schreibeDatei(m2 + "zavevoz_global.mdb", "nur klein geschrieben");
    fenster()->ZeigeMandanten();
    const auto menue = LadeMandantenmenue();
    for (int i : {0, 1, 2}) {
        // The "vorhanden" column and the menu entry's visibility are each compared with the same
        // file test.
        const bool da = IstDateiVorhanden(zustand().GeladeneMandanten[i].Pfad + Dateien::Global);
        EXPECT_EQ(liste()->topLevelItem(i)->text(4), da ? "ja" : "nein") << i;
        EXPECT_EQ(menue[std::size_t(i)].sichtbar, da) << i;
        EXPECT_EQ(da, i != 2) << i;
    }
}

TEST_F(MandantenTest, AuswahlBearbeitenUndSpeichern) {
    waehle(0);
    EXPECT_TRUE(text("Text2")->isEnabled());
    // Row 0 exists on disk, so its folder box is disabled; row 2 has no global file, so its folder
    // can be edited.
    EXPECT_FALSE(text("Text3")->isEnabled()) << "an existing company keeps its folder";
    EXPECT_FALSE(knopf("Command2")->isEnabled()) << "the active company cannot be activated";

    waehle(2);
    EXPECT_EQ(text("Text4")->text(), "2");
    EXPECT_EQ(text("Text1")->text(), "M2");
    EXPECT_TRUE(text("Text3")->isEnabled());
    EXPECT_TRUE(knopf("Command2")->isEnabled());
    ueberschreibe(text("Text2"), "Filiale Linz");
    EXPECT_TRUE(knopf("Command3")->isEnabled());
    const QString firma = wurzel_.path() + sep + "Firma2";
    ueberschreibe(text("Text3"), firma);
    EXPECT_FALSE(knopf("Command2")->isEnabled()) << "disabled after a key in the folder box";
    EXPECT_EQ(zustand().GeladeneMandanten[2].Pfad, daten_.chopped(1) + "M2" + sep)
        << "memory keeps the stored folder until it is saved";

    knopf("Command3")->click();
    // The save adds the separator the typed folder lacked: firma becomes firma + sep in the box
    // and in the store.
    EXPECT_EQ(text("Text3")->text(), firma + sep);
    EXPECT_EQ(gelesen("MandantPfad2"), firma + sep);
    EXPECT_EQ(gelesen("MandantBezeichnung2"), "Filiale Linz");
    // After the first save all 24 keys exist, defaults included.
    EXPECT_EQ(einstellungen::schluessel(AnwendungZavevoz, AbschnittMandanten).size(), 24);
    EXPECT_EQ(gelesen("MandantKuerzel0"), "");
    EXPECT_EQ(gelesen("MandantPfad0"), daten_);
    EXPECT_EQ(gelesen("MandantPfad6"), daten_.chopped(1) + "M6" + sep);
    // The list is reloaded and the saved company stays selected.
    EXPECT_EQ(liste()->topLevelItem(2)->text(2), "Filiale Linz");
    // After the reload the saved row stays current, and with its folder now saved it can be
    // activated.
    EXPECT_EQ(liste()->currentItem(), liste()->topLevelItem(2));
    EXPECT_TRUE(knopf("Command2")->isEnabled());
    EXPECT_EQ(starts_, 0);
    // Only the path is stored; a folder is created at activation, as
    // LeererMandantErhaeltDieBasisdateien shows.
    EXPECT_FALSE(QFileInfo::exists(firma)) << "saving creates nothing on disk";
}

// A name typed and not saved stays in its box: "speichern" of another company does not store it, choosing
// another row asks ("Nein" drops it), and "Mandant aktivieren" asks first as a close asks: "Abbrechen" stays
// with the name typed, "Nein" drops it and writes the stored name as the active company's.
TEST_F(MandantenTest, UngespeicherteEingabeWirdWederGespeichertNochAktiviert) {
    const QString m2 = daten_.chopped(1) + "M2" + sep;
    // Row 2 gets a global file, so its later activation asks no new-company questions.
    schreibeDatei(m2 + "Zavevoz_Global.mdb", "global M2");
    fenster()->ZeigeMandanten();
    waehle(2);
    ueberschreibe(text("Text2"), "Tippfehler NICHT speichern");
    // Typing changes only the box; memory keeps the stored name until a save.
    EXPECT_EQ(zustand().GeladeneMandanten[2].Bezeichnung, "Mandant2");
    // Queued before waehle(3), so the question asked when row 2 is left is answered "Nein".
    dlg().erwarteMeldung(dialoge::Antwort::Nein, Schliessregel::Fragetext());
    waehle(3);
    ueberschreibe(text("Text2"), "Filiale Graz");
    knopf("Command3")->click();
    EXPECT_EQ(gelesen("MandantBezeichnung3"), "Filiale Graz");
    // Row 3's save writes row 3's name only; row 2's stored name stays the default.
    EXPECT_EQ(gelesen("MandantBezeichnung2"), "Mandant2");
    waehle(2);
    EXPECT_EQ(text("Text2")->text(), "Mandant2") << "choosing the row again shows the stored name";
    ueberschreibe(text("Text2"), "Tippfehler NICHT speichern");
    dlg().erwarteMeldung(dialoge::Antwort::Abbrechen, Schliessregel::Fragetext());
    // "Abbrechen" stops the activation: no process end was thrown, so aktiviere returns -1.
    EXPECT_EQ(aktiviere(), -1);
    EXPECT_EQ(starts_, 0) << "nothing switched";
    EXPECT_TRUE(fenster()->isVisible());
    EXPECT_EQ(text("Text2")->text(), "Tippfehler NICHT speichern");
    dlg().erwarteMeldung(dialoge::Antwort::Nein, Schliessregel::Fragetext());
    // "Nein" drops the typed name and the switch goes on; the active name written is the stored
    // one.
    EXPECT_EQ(aktiviere(), 0);
    EXPECT_EQ(gelesen("MandantBezeichnungAktiv"), "Mandant2");
    EXPECT_EQ(gelesen("MandantBezeichnung2"), "Mandant2");
}

// "Mandant aktivieren" after a name typed, its question answered "Ja": the name is saved, then the company
// is switched to under that name.
TEST_F(MandantenTest, AktivierenSpeichertNachJaZuerst) {
    const QString m2 = daten_.chopped(1) + "M2" + sep;
    schreibeDatei(m2 + "Zavevoz_Global.mdb", "global M2");
    fenster()->ZeigeMandanten();
    waehle(2);
    ueberschreibe(text("Text2"), "Filiale Wien");
    // "Ja" saves first, so the table key and the active name both get the typed name.
    dlg().erwarteMeldung(dialoge::Antwort::Ja, Schliessregel::Fragetext());
    EXPECT_EQ(aktiviere(), 0);
    EXPECT_EQ(gelesen("MandantBezeichnung2"), "Filiale Wien");
    EXPECT_EQ(gelesen("MandantBezeichnungAktiv"), "Filiale Wien");
    EXPECT_EQ(gelesen("MandantKuerzelAktiv"), "M2");
}

// Another workstation renames company 5 while this one has the window open: saving company 3 stores company
// 3 and leaves company 5 as the other stored it; the keys of both go in one write.
TEST_F(MandantenTest, SpeichernLaesstWasEinAndererArbeitsplatzSpeicherte) {
    waehle(2);
    ueberschreibe(text("Text2"), "Filiale Linz");
    // The first save creates the section, so the file holds the line MandantBezeichnung5=Mandant5
    // that is then replaced.
    knopf("Command3")->click();
    ASSERT_EQ(gelesen("MandantBezeichnung5"), "Mandant5");
    const QString pfad = einstellungen::dateipfad(AnwendungZavevoz);
    // The file's bytes are edited and written back directly, so this process's memory still holds
    // the old name for row 5.
    QByteArray datei = inhalt(pfad);
    datei.replace("MandantBezeichnung5=Mandant5", "MandantBezeichnung5=Filiale Graz");
    {
        QFile f(pfad);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(datei);
    }
    waehle(3);
    ueberschreibe(text("Text2"), "Filiale Wels");
    // Row 3's save writes only what changed onto the file as it is now, so the outside name for
    // row 5 and row 2's earlier save both survive.
    knopf("Command3")->click();
    EXPECT_EQ(gelesen("MandantBezeichnung3"), "Filiale Wels");
    EXPECT_EQ(gelesen("MandantBezeichnung5"), "Filiale Graz");
    EXPECT_EQ(gelesen("MandantBezeichnung2"), "Filiale Linz");

    // A name of 100,000 characters the other stored is shown whole and saved whole.
    const QString lang(100000, u'x');
    einstellungen::schreibe(AnwendungZavevoz, AbschnittMandanten, "MandantBezeichnung5", lang);
    // Reloaded, so the window shows the long name written outside.
    LadeMandanten();
    waehle(5);
    EXPECT_EQ(text("Text2")->text(), lang);
    // A typed folder gives row 5's save something to write while the name box keeps the long text;
    // the name must come back unchanged.
    ueberschreibe(text("Text3"), wurzel_.path() + sep + "Firma5");
    knopf("Command3")->click();
    EXPECT_EQ(gelesen("MandantBezeichnung5"), lang);
}

// The child switches to company 1 under a file-size limit that the active company's code alone would fit,
// SIGXFSZ left to end it: the process killed in the middle of the switch.
TEST_F(MandantenTest, DISABLED_WechselWirdMittendrinBeendet) {
    // Runs only as the child of MittendrinBeendeterWechselLaesstDenAktivenMandantenGanz; the
    // settings root comes from the parent's environment, so the parent can read what is left.
    einstellungen::setzeWurzel(Kindwert("ZAVEVOZ_ORDNER"));
    schreibeDatei(daten_.chopped(1) + "M1" + sep + "Zavevoz_Global.mdb", "global M1");
    // The table is saved first, which the parent checks through MandantBezeichnung1 to know the
    // child got this far.
    SpeichereMandanten();
    fenster()->ZeigeMandanten();
    waehle(1);
    rlimit r{};
    getrlimit(RLIMIT_FSIZE, &r);
    // The limit is the file's current size plus the 23 bytes of "MandantKuerzelAktiv=M1\n": one
    // active key line fits, and a file grown by more hits the limit, where SIGXFSZ by default ends
    // the process.
    r.rlim_cur = rlim_t(QFileInfo(einstellungen::dateipfad(AnwendungZavevoz)).size() +
                        qint64(std::strlen("MandantKuerzelAktiv=M1\n")));
    setrlimit(RLIMIT_FSIZE, &r);
    // No checks follow: the result is the child's exit and the file it leaves behind.
    aktiviere();
}

// Killed in the middle of the switch: the active company is the old one or the new one whole, never one
// company's code with another's folder.
TEST_F(MandantenTest, MittendrinBeendeterWechselLaesstDenAktivenMandantenGanz) {
    // Runs the disabled test in a child process, with ZAVEVOZ_ORDNER pointing at this test's
    // settings folder.
    const Kindlauf k =
        FuehreKindtestAus(QStringLiteral("MandantenTest.DISABLED_WechselWirdMittendrinBeendet"),
                          {{QStringLiteral("ZAVEVOZ_ORDNER"), einstellungsordner()}});
    // A nonzero code means the child did not finish the switch cleanly.
    EXPECT_NE(k.code, 0) << k.ausgabe.toStdString();
    einstellungen::setzeWurzel(einstellungsordner());
    ASSERT_EQ(gelesen("MandantBezeichnung1"), "Mandant1") << "the child saved the table";
    // The three active keys must be all present or all absent, so code, name and folder always
    // belong to one company.
    const bool code = gelesen("MandantKuerzelAktiv") != "<fehlt>";
    EXPECT_EQ(gelesen("MandantBezeichnungAktiv") != "<fehlt>", code);
    EXPECT_EQ(gelesen("MandantPfadAktiv") != "<fehlt>", code);
}

// Choosing another row with a name typed and not saved asks as a close does: "Abbrechen" stays on the row
// with what was typed, "Nein" drops it, "Ja" saves it; either way the chosen row then shows. A save writes
// what was changed: the folder another workstation stored for the same company meanwhile stays.
TEST_F(MandantenTest, AndereZeileFragtNachDemGetipptenNamen) {
    waehle(3);
    ueberschreibe(text("Text2"), "Filiale Graz");
    dlg().erwarteMeldung(dialoge::Antwort::Abbrechen, Schliessregel::Fragetext());
    // "Abbrechen" keeps row 3 with its typed name, and save stays enabled.
    waehle(4);
    EXPECT_EQ(text("Text4")->text(), "3");
    EXPECT_EQ(text("Text2")->text(), "Filiale Graz");
    EXPECT_EQ(liste()->currentItem(), liste()->topLevelItem(3));
    EXPECT_TRUE(knopf("Command3")->isEnabled());

    dlg().erwarteMeldung(dialoge::Antwort::Nein, Schliessregel::Fragetext());
    // "Nein" moves to row 4, and nothing was stored for row 3.
    waehle(4);
    EXPECT_EQ(text("Text4")->text(), "4");
    EXPECT_EQ(text("Text2")->text(), "Mandant4");
    EXPECT_EQ(gelesen("MandantBezeichnung3"), "<fehlt>");

    const QString ordner5 = wurzel_.path() + sep + "Filiale5" + sep;
    waehle(3);
    ueberschreibe(text("Text2"), "Filiale Graz");
    // Another workstation stores a new folder for row 3 while its name is being typed here.
    AndererArbeitsplatz([&] {
        LadeMandanten();
        zustand().GeladeneMandanten[3].Pfad = ordner5;
        SpeichereMandanten();
    });
    dlg().erwarteMeldung(dialoge::Antwort::Ja, Schliessregel::Fragetext());
    // "Ja" saves the typed name on leaving; the outside folder for row 3 stays, and the list is
    // reloaded from the store.
    waehle(5);
    EXPECT_EQ(gelesen("MandantBezeichnung3"), "Filiale Graz");
    EXPECT_EQ(gelesen("MandantPfad3"), ordner5);
    EXPECT_EQ(text("Text4")->text(), "5");
    EXPECT_EQ(text("Text2")->text(), "Mandant5");
    EXPECT_EQ(liste()->currentItem(), liste()->topLevelItem(5));
    EXPECT_EQ(liste()->topLevelItem(3)->text(3), ordner5) << "the list shows what is stored now";
    // Row 5 was just chosen and nothing typed in it, so save is disabled.
    EXPECT_FALSE(knopf("Command3")->isEnabled());
}

// "Schließen" is a close as Escape and the close box are: a name typed asks save / discard / stay.
TEST_F(MandantenTest, SchliessenFragtNachEinemGetipptenNamen) {
    waehle(3);
    ueberschreibe(text("Text2"), "Filiale Graz");
    dlg().erwarteMeldung(dialoge::Antwort::Abbrechen, Schliessregel::Fragetext());
    // "Abbrechen" keeps the window open with the typed name.
    knopf("Command1")->click();
    EXPECT_TRUE(fenster()->isVisible());
    EXPECT_EQ(text("Text2")->text(), "Filiale Graz");
    dlg().erwarteMeldung(dialoge::Antwort::Nein, Schliessregel::Fragetext());
    // "Nein" closes and drops the name: neither the store nor memory holds it.
    knopf("Command1")->click();
    EXPECT_FALSE(fenster()->isVisible());
    EXPECT_EQ(gelesen("MandantBezeichnung3"), "<fehlt>");
    EXPECT_EQ(zustand().GeladeneMandanten[3].Bezeichnung, "Mandant3");

    fenster()->show();
    waehle(3);
    ueberschreibe(text("Text2"), "Filiale Graz");
    // "Ja" saves the name, then closes.
    dlg().erwarteMeldung(dialoge::Antwort::Ja, Schliessregel::Fragetext());
    knopf("Command1")->click();
    EXPECT_FALSE(fenster()->isVisible());
    EXPECT_EQ(gelesen("MandantBezeichnung3"), "Filiale Graz");

    // Nothing typed: "Schließen" closes without a question.
    fenster()->show();
    waehle(3);
    knopf("Command1")->click();
    EXPECT_FALSE(fenster()->isVisible());
}

// The running company renamed and saved is the active company under its new name at once (title, backup
// name, "MandantBezeichnungAktiv"); another company renamed is not.
TEST_F(MandantenTest, UmbenannterLaufenderMandantIstSofortDerAktive) {
    // Row 4 is not the running company, so its save leaves MandantBezeichnungAktiv unwritten.
    waehle(4);
    ueberschreibe(text("Text2"), "Lager");
    knopf("Command3")->click();
    EXPECT_EQ(gelesen("MandantBezeichnungAktiv"), "<fehlt>");
    waehle(0);
    // Saving row 0 without a change writes no active name.
    knopf("Command3")->click();
    EXPECT_EQ(gelesen("MandantBezeichnungAktiv"), "<fehlt>") << "saved unchanged: no new name";
    ueberschreibe(text("Text2"), "Eisenwaren Huber");
    // Renaming row 0, the running company, writes the active name and the name in memory, but
    // starts no process and switches nothing.
    knopf("Command3")->click();
    EXPECT_EQ(gelesen("MandantBezeichnung0"), "Eisenwaren Huber");
    EXPECT_EQ(gelesen("MandantBezeichnungAktiv"), "Eisenwaren Huber");
    EXPECT_EQ(zustand().MandantBezeichnung, "Eisenwaren Huber");
    EXPECT_EQ(gelesen("MandantKuerzelAktiv"), "<fehlt>") << "the company is not switched";
    EXPECT_EQ(starts_, 0);
}

TEST_F(MandantenTest, VorhandenerMandantWirdOhneFragenAktiviert) {
    const QString m1 = daten_.chopped(1) + "M1" + sep;
    schreibeDatei(m1 + "Zavevoz_Global.mdb", "global M1");
    fenster()->ZeigeMandanten();
    EXPECT_EQ(liste()->topLevelItem(1)->text(4), "ja");
    // A name typed into another row and dropped when the row was left stays unsaved.
    waehle(5);
    ueberschreibe(text("Text2"), "Nicht gespeichert");
    dlg().erwarteMeldung(dialoge::Antwort::Nein, Schliessregel::Fragetext());
    waehle(1);
    EXPECT_EQ(aktiviere(), 0);
    // Row 1's folder holds the global file, so activation asks nothing and starts once.
    EXPECT_EQ(starts_, 1);
    EXPECT_EQ(aktivBeimStart_, "<fehlt>") << "the active company is written only after the new process runs";
    EXPECT_EQ(gelesen("MandantKuerzelAktiv"), "M1");
    EXPECT_EQ(gelesen("MandantBezeichnungAktiv"), "Mandant1");
    EXPECT_EQ(gelesen("MandantPfadAktiv"), m1);
    // Only the three keys of the active company: the table itself is not written.
    EXPECT_EQ(einstellungen::schluessel(AnwendungZavevoz, AbschnittMandanten).size(), 3);
    EXPECT_EQ(gelesen("MandantPfad1"), "<fehlt>");
    EXPECT_EQ(gelesen("MandantBezeichnung5"), "<fehlt>");
    EXPECT_EQ(zustand().MandantKuerzel, "M1");
    // The new company's own settings get programmverzeichnis set to its folder.
    EXPECT_EQ(einstellungen::lies(AnwendungZavevoz + "M1", AbschnittDeduziz, "programmverzeichnis"), m1);
}

TEST_F(MandantenTest, EigenerDatenordnerDesMandantenBleibt) {
    const QString m3 = daten_.chopped(1) + "M3" + sep;
    schreibeDatei(m3 + "Zavevoz_Global.mdb", "global M3");
    // Company 3 already has its own programmverzeichnis; the switch must keep it rather than write
    // m3 over it.
    einstellungen::schreibe(AnwendungZavevoz + "M3", AbschnittDeduziz, "programmverzeichnis", "/netz/m3/");
    // The main window's company menu calls the switch without having shown the list.
    EXPECT_THROW(AktiviereMandant(3), Prozessende);
    EXPECT_EQ(gelesen("MandantKuerzelAktiv"), "M3");
    QStringList geschrieben = einstellungen::schluessel(AnwendungZavevoz, AbschnittMandanten);
    geschrieben.sort();
    // Sorted, the section holds only the three active keys.
    EXPECT_EQ(geschrieben,
              QStringList({"MandantBezeichnungAktiv", "MandantKuerzelAktiv", "MandantPfadAktiv"}));
    EXPECT_EQ(einstellungen::lies(AnwendungZavevoz + "M3", AbschnittDeduziz, "programmverzeichnis"),
              "/netz/m3/");
}

TEST_F(MandantenTest, GescheiterterStartWechseltNichts) {
    schreibeDatei(daten_.chopped(1) + "M1" + sep + "Zavevoz_Global.mdb", "global M1");
    fenster()->ZeigeMandanten();
    waehle(1);
    startGelingt_ = false;
    // The expected text ends with the starter's error text after a newline.
    dlg().erwarteMeldung(dialoge::Antwort::OK, "nicht gestartet werden.\nDatei nicht gefunden");
    EXPECT_EQ(aktiviere(), -1);
    EXPECT_EQ(dlg().aufzeichnung().back().titel, "Mandant wechseln");
    EXPECT_EQ(gelesen("MandantKuerzelAktiv"), "<fehlt>");
    EXPECT_EQ(gelesen("MandantPfad1"), "<fehlt>");
    EXPECT_EQ(zustand().MandantKuerzel, "");
    // After a failed start the window is enabled again and nothing was written.
    EXPECT_TRUE(text("Text2")->isEnabled()) << "the window is usable again";
}

TEST_F(MandantenTest, NeinZumNeuenMandantenSchreibtNichts) {
    waehle(4);
    // Row 4 has no folder with a global file, so activation asks whether to create it; after
    // "Nein" an information message says to copy the folder by hand.
    dlg().erwarteMeldung(dialoge::Antwort::Nein,
                         "Dieser Mandant existiert noch nicht!\nSoll der Mandant neu "
                         "angelegt weren?");
    dlg().erwarteMeldung(dialoge::Antwort::OK,
                         "müssen Sie den aktuellen Datenordner an die Zieladresse kopieren.");
    EXPECT_EQ(aktiviere(), -1);
    EXPECT_EQ(dlg().aufzeichnung()[0].titel, "Neuer Mandant");
    EXPECT_EQ(dlg().aufzeichnung()[0].symbol, dialoge::Symbol::Frage);
    EXPECT_EQ(dlg().aufzeichnung()[1].symbol, dialoge::Symbol::Information);
    EXPECT_EQ(starts_, 0);
    EXPECT_FALSE(QFileInfo::exists(daten_.chopped(1) + "M4"));
    // The Mandanten section stays empty.
    EXPECT_TRUE(einstellungen::schluessel(AnwendungZavevoz, AbschnittMandanten).isEmpty());
}

TEST_F(MandantenTest, LeererMandantErhaeltDieBasisdateien) {
    waehle(2);
    const QString ziel = wurzel_.path() + sep + "Firma2";  // typed without the separator
    // The folder is typed without a separator; the activation adds it, as MandantPfadAktiv shows.
    ueberschreibe(text("Text3"), ziel);
    waehle(2);
    dlg().erwarteMeldung(dialoge::Antwort::Ja, "Soll der Mandant neu angelegt weren?");
    // "Nein" asks for an empty company, so only base files are copied.
    dlg().erwarteMeldung(dialoge::Antwort::Nein,
                         "Möchten Sie alle Daten des aktuellen Mandanten übernehmen?\n"
                         "Mit 'nein' wird ein leerer Mandant angelegt.");
    EXPECT_EQ(aktiviere(), 0);
    const QStringList dateien = QDir(ziel).entryList(QDir::Files, QDir::Name);
    // The program file and three more base files; the two .mdb files of the data folder are not
    // base files, and a base file the data folder lacks would be skipped.
    QStringList erwartet{Programmdateiname(), "plz.mdb", "rechnung.txt", "zavevozsbestätigung.txt"};
    erwartet.sort();
    EXPECT_EQ(dateien, erwartet) << "base files the data folder lacks are skipped; nothing else is copied";
    EXPECT_EQ(inhalt(ziel + sep + "rechnung.txt"), "rechnung");
    EXPECT_EQ(inhalt(ziel + sep + Programmdateiname()), "programm");
    EXPECT_EQ(gelesen("MandantPfadAktiv"), ziel + sep);
    // The table row keeps its unsaved state: only the active keys and the new company's
    // programmverzeichnis get the new folder.
    EXPECT_EQ(gelesen("MandantPfad2"), "<fehlt>") << "the table keeps what was saved";
    EXPECT_EQ(einstellungen::lies(AnwendungZavevoz + "M2", AbschnittDeduziz, "programmverzeichnis"),
              ziel + sep);
}

TEST_F(MandantenTest, UnbrauchbarerOrdnerErgibtKeinenHalbenMandanten) {
    struct Fall {
        QString ziel, meldung;
    };
    // Four unusable targets: a folder below a missing parent, a folder that is not empty, a file,
    // and a relative path; after the two questions each gets its own message.
    const QString belegt = wurzel_.path() + sep + "belegt";
    schreibeDatei(belegt + sep + "fremd.txt", "fremd");
    schreibeDatei(wurzel_.path() + sep + "datei", "x");
    for (const Fall& f : {Fall{wurzel_.path() + sep + "fehlt" + sep + "Firma", "der übergeordnete Ordner"},
                          Fall{belegt, "existiert bereits und ist nicht leer"},
                          Fall{wurzel_.path() + sep + "datei", "ist eine Datei und kein Ordner"},
                          Fall{"relativ" + sep + "Firma", "ist unvollständig"}}) {
        waehle(5);
        ueberschreibe(text("Text3"), f.ziel);
        waehle(5);
        dlg().erwarteMeldung(dialoge::Antwort::Ja, "Soll der Mandant neu angelegt weren?");
        dlg().erwarteMeldung(dialoge::Antwort::Nein, "Möchten Sie alle Daten");
        dlg().erwarteMeldung(dialoge::Antwort::OK, f.meldung);
        EXPECT_EQ(aktiviere(), -1) << f.ziel.toStdString();
    }
    // Nothing was created for the missing parent, and the folder that was in use keeps only its
    // own file.
    EXPECT_FALSE(QFileInfo::exists(wurzel_.path() + sep + "fehlt"));
    EXPECT_EQ(QDir(belegt).entryList(QDir::Files), QStringList{"fremd.txt"});
    EXPECT_EQ(starts_, 0);
    EXPECT_EQ(gelesen("MandantKuerzelAktiv"), "<fehlt>");
}

TEST_F(MandantenTest, KopieDesDatenbestandsMitGroessenpanel) {
    waehle(1);
    // Row 1 keeps its default folder as the target of the copy.
    const QString ziel = daten_.chopped(1) + "M1" + sep;
    QString groessen[4];
    bool deckelSichtbar = false, gesperrt = false;
    // This starter stands in for the fixture's: it reads the four size labels, the panel and the
    // close button at the moment of the start, right after the copy.
    neustart::setzeStarter([&](QString&) {
        ++starts_;
        for (int i = 0; i < 4; ++i)
            groessen[i] = control<QLabel>(qPrintable("Label" + QString::number(25 + i)))->text();
        deckelSichtbar = control<QFrame>("Frame2")->isVisible();
        gesperrt = !knopf("Command1")->isEnabled();
        return true;
    });
    dlg().erwarteMeldung(dialoge::Antwort::Ja, "Soll der Mandant neu angelegt weren?");
    dlg().erwarteMeldung(dialoge::Antwort::Ja, "Möchten Sie alle Daten");
    EXPECT_EQ(aktiviere(), 0);
    EXPECT_TRUE(deckelSichtbar);
    EXPECT_TRUE(gesperrt);
    // Label25 totals 524288 + 5242880 bytes plus 33 small ones, about 5.5 MiB, rounded to "6 MB";
    // Label26 is WEB's 512 KiB, Label27 the empty PDF folder shown as " KB", Label28 SCANS with 5
    // MiB.
    EXPECT_EQ(groessen[0], "6 MB");
    EXPECT_EQ(groessen[1], "512 KB");
    EXPECT_EQ(groessen[2], " KB");
    EXPECT_EQ(groessen[3], "5 MB");
    // The full copy takes subfolders too, each file byte for byte.
    for (const QString& name :
         {QString("Zavevoz_Global.mdb"), QString("Zavevoz_Kunden.mdb"), "WEB" + sep + "bild.jpg",
          "SCANS" + sep + "RE1_S1.bmp", "PDF" + sep + "x.dat"})
        EXPECT_EQ(inhalt(ziel + name), inhalt(daten_ + name)) << name.toStdString();
    EXPECT_EQ(gelesen("MandantKuerzelAktiv"), "M1");
}

TEST_F(MandantenTest, KopieInDenDatenordnerWirdAbgelehnt) {
    // Two targets inside the data folder: one directly, one through a "." segment, which still
    // resolves to a folder below it.
    for (const QString& ziel : {daten_ + "M1", daten_.chopped(1) + sep + "." + sep + "sub" + sep + "M1"}) {
        waehle(1);
        ueberschreibe(text("Text3"), ziel);
        waehle(1);
        dlg().erwarteMeldung(dialoge::Antwort::Ja, "Soll der Mandant neu angelegt weren?");
        dlg().erwarteMeldung(dialoge::Antwort::Ja, "Möchten Sie alle Daten");
        dlg().erwarteMeldung(dialoge::Antwort::OK,
                             "nicht in den aktuellen Datenordner oder in einen Ordner darin");
        EXPECT_EQ(aktiviere(), -1);
    }
    // Neither target was created.
    EXPECT_FALSE(QFileInfo::exists(daten_ + "M1"));
    EXPECT_FALSE(QFileInfo::exists(daten_ + "sub"));
    EXPECT_EQ(starts_, 0);
}

TEST_F(MandantenTest, KopieVonEinemNetzwerkpfadWirdNichtVersucht) {
    // A path of the form \\server\…: the copy is refused before anything is touched, with a
    // critical message.
    zustand().Datenpfad = "\\\\server\\daten\\";
    fenster()->ZeigeMandanten();
    waehle(1);
    dlg().erwarteMeldung(dialoge::Antwort::Ja, "Soll der Mandant neu angelegt weren?");
    dlg().erwarteMeldung(dialoge::Antwort::Ja, "Möchten Sie alle Daten");
    dlg().erwarteMeldung(dialoge::Antwort::OK,
                         "Quellpfad ist ein Netzwerkpfad, daher können die Dateien nicht "
                         "automatisch kopiert werden.\nBitte Duplizieren Sie den Ordner manuell.");
    EXPECT_EQ(aktiviere(), -1);
    EXPECT_EQ(dlg().aufzeichnung().back().symbol, dialoge::Symbol::Kritisch);
    EXPECT_EQ(starts_, 0);
}

TEST_F(MandantenTest, MittendrinGescheiterteKopieRaeumtAufUndLaesstDieQuelleUnberuehrt) {
    // A path that fits below the data folder but not below the longer target: the copy fails deep inside,
    // for any user.
    QString tief = daten_ + "archiv";
    // 18 levels of 220-character names below "archiv"; the 240-character target name makes each
    // copied path longer than its source.
    for (int i = 0; i < 18; ++i) tief += sep + QString(220, QChar('a' + i));
    ASSERT_TRUE(QDir().mkpath(tief));
    schreibeDatei(tief + sep + "alt.pdf", "alt");
    const QString ziel = wurzel_.path() + sep + QString(240, 'z');
    waehle(6);
    ueberschreibe(text("Text3"), ziel);
    waehle(6);
    dlg().erwarteMeldung(dialoge::Antwort::Ja, "Soll der Mandant neu angelegt weren?");
    dlg().erwarteMeldung(dialoge::Antwort::Ja, "Möchten Sie alle Daten");
    // This is the start of the message, which goes on to say the copied files were removed.
    dlg().erwarteMeldung(dialoge::Antwort::OK, "Der Datenbestand konnte nicht vollständig nach");
    EXPECT_EQ(aktiviere(), -1);
    EXPECT_TRUE(
        dlg().aufzeichnung().back().text.contains("Die bereits kopierten Dateien wurden wieder entfernt"));
    // Rollback: the target is gone, the source is untouched, the panel is hidden and the close
    // button is usable again.
    EXPECT_FALSE(QFileInfo::exists(ziel)) << "what was copied is removed";
    EXPECT_EQ(inhalt(tief + sep + "alt.pdf"), "alt");
    EXPECT_EQ(inhalt(daten_ + "Zavevoz_Global.mdb"), "global");
    EXPECT_FALSE(control<QFrame>("Frame2")->isVisible());
    EXPECT_TRUE(knopf("Command1")->isEnabled());
    EXPECT_EQ(starts_, 0);
    EXPECT_EQ(gelesen("MandantKuerzelAktiv"), "<fehlt>");
}

TEST(Ordnergroesse, GroessentextUndGrosseOrdner) {
    struct Fall {
        qint64 bytes;
        const char* text;
    };
    // Below 512 bytes the number is empty (" KB"), and 512 rounds to 1 KB; under 1 MiB the size
    // stays in KB, so 1048575 gives 1024 KB; from 1 MiB it is whole MB, e.g. 5 TiB = 5·2^20 =
    // 5242880 MB.
    for (const Fall& f : {Fall{0, " KB"}, Fall{511, " KB"}, Fall{512, "1 KB"}, Fall{524288, "512 KB"},
                          Fall{1048575, "1024 KB"}, Fall{1048576, "1 MB"}, Fall{5242880, "5 MB"},
                          Fall{3LL << 30, "3072 MB"}, Fall{5LL << 40, "5242880 MB"}})
        EXPECT_EQ(Groessentext(f.bytes), f.text) << f.bytes;

    QTemporaryDir d;
    QDir(d.path()).mkpath("WEB/innen");
    QFile gross(d.path() + "/WEB/innen/gross.bin");
    ASSERT_TRUE(gross.open(QIODevice::WriteOnly) && gross.resize(3LL << 30));  // sparse: no 3 GiB written
    gross.close();
    QFile klein(d.path() + "/klein.txt");
    ASSERT_TRUE(klein.open(QIODevice::WriteOnly) && klein.write("12345") == 5);
    klein.close();
    QFile::link(d.path() + "/WEB", d.path() + "/verweis");  // counted once, under its own name
    // The total is the 3 GiB file plus 5 bytes, so the link to WEB adds nothing.
    EXPECT_EQ(Ordnergroesse(d.path()), (3LL << 30) + 5);
    // "web" finds the folder "WEB": Unterordner matches the name whatever its case.
    EXPECT_EQ(Ordnergroesse(Unterordner(d.path(), "web")), 3LL << 30);
    // A folder that does not exist counts as 0 bytes.
    EXPECT_EQ(Ordnergroesse(d.path() + "/fehlt"), 0);
}

}  // namespace
