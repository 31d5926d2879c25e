// A setting a window saves is in force at once, in the running program, without a restart, and a window's own
// close and cancel buttons ask as Escape does: tried as a new user tries it. The clerk chosen as the user,
// the employee mode both ways, the list font of the product-group list, the quick links of the web panel's
// address box, a new data folder (told as one for the next start) and the running company renamed. What is
// stored is read back from the settings store and with the stock SQLCipher shell.
#include <QAbstractButton>
#include <QCheckBox>
#include <QDirIterator>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTreeWidget>

#include "core/eingabeabschluss.h"
#include "core/steuerelemente.h"
#include "datastore/datenbankdateien.h"
#include "fallhilfen.h"
#include "ordereditor/zavevoz_zavevozform.h"
#include "rundgang.h"
#include "support/tastatur.h"

namespace einstellungsfaelle {

using namespace programmtest;
using fallhilfen::einstellung;
using fallhilfen::hauptknopf;
using fallhilfen::imFenster;
using fallhilfen::kind;
using fallhilfen::klicke;
using fallhilfen::menue;
using fallhilfen::schale;
using fallhilfen::tippeUeber;
using fallhilfen::warte;
using fallhilfen::zeigeSeiteVon;

class Einstellungsfaelle : public Rundgang {
  protected:
    QString meldungenSeit(qsizetype ab) { return weg().log.mid(ab).join(u'\n'); }

    // The basic settings window; `arbeit` runs in it.
    void grundeinstellungen(Zavevoz_Hauptform& h, const std::function<void(QWidget*)>& arbeit) {
        imFenster(
            h, "Zavevoz_Grundeinstellungen", [&] { menue(h, "artikelstamm(5)"); }, arbeit);
    }
};

// "Huber" typed as clerk 2, "Benutzer", "Speichern": new documents and the cash book take the user at once. A
// clerk typed, "Benutzer", "Abbrechen": asked as a close; "Nein" stores neither clerk nor user.
TEST_F(Einstellungsfaelle, BenutzerGiltNachDemSpeichernSofortUndAbgebrochenNie) {
    setze(QStringLiteral("KassenbuchAktiv"), QStringLiteral("1"));
    setze(QStringLiteral("GlobalUser"), QStringLiteral("Gruber"));
    starte([&](Zavevoz_Hauptform& h) {
        EXPECT_EQ(zustand().GlobalUser, "Gruber");
        grundeinstellungen(h, [&](QWidget* f) {
            tippeUeber(kind<QLineEdit>(f, "Text17(1)"), QStringLiteral("Huber"));
            klicke(kind<QPushButton>(f, "Command5(1)"));
            EXPECT_EQ(einstellung("GlobalUser"), "Gruber") << "stored with the save";
            klicke(kind<QPushButton>(f, "Command1"));
            EXPECT_FALSE(f->isVisible());
        });
        EXPECT_EQ(einstellung("GlobalUser"), "Huber");
        EXPECT_EQ(zustand().GlobalUser, "Huber");

        // A new invoice is preset with the user.
        imFenster(
            h, "Zavevoz_Zavevozform", [&] { hauptknopf(h, "Command5")->click(); },
            [&](QWidget* w) {
                auto* f = static_cast<Zavevoz_Zavevozform*>(w);
                EXPECT_EQ(f->combo(QStringLiteral("Combo2"))->text(), "Huber");
                weg().regel(QStringLiteral("wirklich abbrechen"), dialoge::Antwort::Ja);
                kind<QAbstractButton>(f, "Command3")->click();
                warte();
            });
        // A cash-book entry is booked under the user.
        imFenster(
            h, "Zavevoz_Kassenbuch", [&] { menue(h, "kbmenue(0)"); },
            [&](QWidget* f) {
                tippeUeber(kind<QWidget>(f, "Combo_Grund"), QStringLiteral("Bareinlage"));
                tippeUeber(kind<QLineEdit>(f, "txt_summe"), QStringLiteral("10,00"));
                klicke(kind<QPushButton>(f, "btn_speichern"));
                klicke(kind<QPushButton>(f, "cmd_schliessen"));
                EXPECT_FALSE(f->isVisible());
            });

        // Cancelled: a clerk typed and chosen, then "Abbrechen".
        grundeinstellungen(h, [&](QWidget* f) {
            tippeUeber(kind<QLineEdit>(f, "Text17(2)"), QStringLiteral("Abgebrochen"));
            klicke(kind<QPushButton>(f, "Command5(2)"));
            weg().regel(Schliessregel::Fragetext().left(40), dialoge::Antwort::Abbrechen);
            const qsizetype vorher = weg().log.size();
            klicke(kind<QPushButton>(f, "Command3"));
            EXPECT_TRUE(meldungenSeit(vorher).contains(QStringLiteral("noch nicht gespeichert")));
            EXPECT_TRUE(f->isVisible()) << "\"Abbrechen\" of the question stays";
            weg().regel(Schliessregel::Fragetext().left(40), dialoge::Antwort::Nein);
            klicke(kind<QPushButton>(f, "Command3"));
            EXPECT_FALSE(f->isVisible());
        });
        EXPECT_EQ(einstellung("GlobalUser"), "Huber");
        EXPECT_EQ(zustand().GlobalUser, "Huber");
        EXPECT_EQ(zustand().BearbeiterNamen[2], "");
    });
    EXPECT_EQ(schale(Dateien::Kassenbuch, QStringLiteral("SELECT Buchungstext, Benutzer FROM Kassenbuch")),
              "Bareinlage|Huber");
    EXPECT_EQ(einstellung("GlobalUser"), "Huber");
}

// The employee mode ticked with its password twice: the main window hides costs for good and turns dunning
// off as soon as the window closes; unticked with the right password: both back, without a restart. A wrong
// password keeps it on.
TEST_F(Einstellungsfaelle, MitarbeitermodusGiltSofortInBeideRichtungen) {
    starte([&](Zavevoz_Hauptform& h) {
        auto* kosten = static_cast<QCheckBox*>(h.element(QStringLiteral("Check4")));
        QWidget* mahnwesen = h.element(QStringLiteral("Command8"));
        ASSERT_FALSE(kosten->isChecked());
        ASSERT_TRUE(kosten->isEnabled());
        ASSERT_TRUE(mahnwesen->isEnabled());
        grundeinstellungen(h, [&](QWidget* f) {
            auto* box = kind<QCheckBox>(f, "checkbox_Mitarbeitermodus");
            zeigeSeiteVon(f, box);
            weg().wert(QStringLiteral("Adminpasswort zur Aktivierung"), QStringLiteral("geheim"));
            weg().wert(QStringLiteral("zur Bestätigung wiederholen"), QStringLiteral("geheim"));
            klicke(box);
            EXPECT_TRUE(box->isChecked());
            klicke(kind<QPushButton>(f, "Command1"));
            EXPECT_FALSE(f->isVisible());
        });
        EXPECT_TRUE(kosten->isChecked());
        EXPECT_FALSE(kosten->isEnabled());
        EXPECT_FALSE(mahnwesen->isEnabled());
        EXPECT_EQ(einstellung("stealth"), "1");
        EXPECT_EQ(zustand().Mitarbeitermodus, Wahr);

        grundeinstellungen(h, [&](QWidget* f) {
            auto* box = kind<QCheckBox>(f, "checkbox_Mitarbeitermodus");
            zeigeSeiteVon(f, box);
            EXPECT_TRUE(box->isChecked());
            weg().wert(QStringLiteral("zur Deaktivierung eingeben"), QStringLiteral("falsch"));
            klicke(box);
            EXPECT_TRUE(box->isChecked()) << "a wrong password keeps it on";
            EXPECT_EQ(zustand().Mitarbeitermodus, Wahr);
            weg().wert(QStringLiteral("zur Deaktivierung eingeben"), QStringLiteral("geheim"));
            klicke(box);
            EXPECT_FALSE(box->isChecked());
            // Stored at once: "Abbrechen" closes without a question and keeps it.
            klicke(kind<QPushButton>(f, "Command3"));
            EXPECT_FALSE(f->isVisible());
        });
        EXPECT_EQ(zustand().Mitarbeitermodus, Falsch);
        EXPECT_TRUE(kosten->isEnabled()) << "the costs can be shown again";
        EXPECT_TRUE(kosten->isChecked()) << "hidden as stored until the switch is clicked";
        EXPECT_TRUE(mahnwesen->isEnabled());
        klicke(kosten);
        EXPECT_EQ(einstellung("stealth"), "0");
    });
    EXPECT_EQ(einstellung("pwd"), "");
}

// The list font chosen: the product-group list takes it when the window closes. The quick links saved: the
// web panel's address box offers them. A new data folder: the window says it applies from the next start and
// the program goes on with its folder.
TEST_F(Einstellungsfaelle, ListenschriftQuicklinksUndDatenpfad) {
    const QString anderer = ablage(QStringLiteral("anderer"));
    starte([&](Zavevoz_Hauptform& h) {
        const QString datenpfad = zustand().Datenpfad;
        auto* list3 = static_cast<QListWidget*>(h.element(QStringLiteral("List3")));
        imFenster(
            h, "Zavevoz_Optionen", [&] { menue(h, "artikelstamm(1)"); },
            [&](QWidget* f) {
                weg().weiter = Wegdialoge::Weiter{};
                klicke(kind<QPushButton>(f, "Command1"));
                weg().weiter.reset();
                klicke(kind<QPushButton>(f, "Command3"));
                EXPECT_FALSE(f->isVisible());
            });
        EXPECT_EQ(einstellung("FontSize"), QString::number(zustand().ListenSchriftgroesse));
        EXPECT_EQ(list3->font().pointSize(), zustand().ListenSchriftgroesse);
        EXPECT_EQ(list3->font().family(), zustand().ListenSchriftart);

        grundeinstellungen(h, [&](QWidget* f) {
            auto* link = kind<QLineEdit>(f, "Text18(0)");
            zeigeSeiteVon(f, link);
            tippeUeber(link, QStringLiteral("https://neu.example/lager"));
            klicke(kind<QPushButton>(f, "Command1"));
            EXPECT_FALSE(f->isVisible());
        });
        auto* adressen = static_cast<QComboBox*>(h.element(QStringLiteral("Combo6")));
        ASSERT_GE(adressen->count(), 5);
        EXPECT_EQ(adressen->itemText(0), "https://neu.example/lager");
        EXPECT_EQ(adressen->itemText(1), "https://example.org/2");

        imFenster(
            h, "Zavevoz_Settings", [&] { menue(h, "artikelstamm(2)"); },
            [&](QWidget* f) {
                auto* check1 = kind<QCheckBox>(f, "Check1");
                if (!check1->isChecked()) klicke(check1);
                tippeUeber(kind<QLineEdit>(f, "Text1"), anderer);
                const qsizetype vorher = weg().log.size();
                klicke(kind<QPushButton>(f, "Command3"));
                EXPECT_TRUE(meldungenSeit(vorher).contains(QStringLiteral("ab dem nächsten Start")))
                    << meldungenSeit(vorher).toStdString();
                EXPECT_FALSE(f->isVisible());
            });
        EXPECT_EQ(zustand().Datenpfad, datenpfad) << "the running program keeps its data folder";
        EXPECT_TRUE(h.windowTitle().size() > 0);
    });
    EXPECT_EQ(einstellung("programmverzeichnis"), anderer + QDir::separator());
    EXPECT_EQ(einstellung("IndividuelleLinks1"), "https://neu.example/lager");
}

// The running company renamed and saved in the company window: the title, the company menu, the active
// company's name and the backup's file name take the new name at once; "Schließen" with a name typed asks.
TEST_F(Einstellungsfaelle, UmbenannterMandantGiltSofort) {
    starte([&](Zavevoz_Hauptform& h) {
        imFenster(
            h, "Zavevoz_Mandant", [&] { menue(h, "MandantMenue(9)"); },
            [&](QWidget* f) {
                auto* liste = kind<QTreeWidget>(f, "ListView1");
                liste->setCurrentItem(liste->topLevelItem(0));
                warte();
                auto* name = kind<QLineEdit>(f, "Text2");
                tippeUeber(name, QStringLiteral("Eisenwaren Huber"));
                klicke(kind<QPushButton>(f, "Command3"));
                tippeUeber(name, QStringLiteral("Nicht gespeichert"));
                weg().regel(Schliessregel::Fragetext().left(40), dialoge::Antwort::Abbrechen);
                const qsizetype vorher = weg().log.size();
                klicke(kind<QPushButton>(f, "Command1"));
                EXPECT_TRUE(meldungenSeit(vorher).contains(QStringLiteral("noch nicht gespeichert")));
                EXPECT_TRUE(f->isVisible());
                weg().regel(Schliessregel::Fragetext().left(40), dialoge::Antwort::Nein);
                klicke(kind<QPushButton>(f, "Command1"));
                EXPECT_FALSE(f->isVisible());
            });
        EXPECT_TRUE(h.windowTitle().endsWith(QStringLiteral("[Eisenwaren Huber]")))
            << h.windowTitle().toStdString();
        EXPECT_EQ(h.menueeintrag(QStringLiteral("MandantMenue"), 0)->text(), "Eisenwaren Huber");
        EXPECT_EQ(zustand().MandantBezeichnung, "Eisenwaren Huber");

        QDir().mkpath(ablage(QStringLiteral("sicherung")));
        weg().wert(QStringLiteral("Verzeichnis für die Datensicherung"), ablage(QStringLiteral("sicherung")));
        menue(h, "datei(4)");
        for (int i = 0;
             i < 200 &&
             QDir(ablage(QStringLiteral("sicherung"))).entryList({QStringLiteral("*.zip")}).isEmpty();
             ++i)
            warte();
    });
    EXPECT_EQ(LeseGlobaleEinstellung(AnwendungZavevoz, AbschnittMandanten,
                                     QStringLiteral("MandantBezeichnungAktiv"), QStringLiteral("<fehlt>")),
              "Eisenwaren Huber");
    EXPECT_EQ(LeseGlobaleEinstellung(AnwendungZavevoz, AbschnittMandanten,
                                     QStringLiteral("MandantBezeichnung0"), QStringLiteral("<fehlt>")),
              "Eisenwaren Huber");
    const QStringList sicherungen =
        QDir(ablage(QStringLiteral("sicherung"))).entryList({QStringLiteral("*.zip")});
    ASSERT_EQ(sicherungen.size(), 1);
    EXPECT_TRUE(sicherungen.first().contains(QStringLiteral("Eisenwaren Huber")))
        << sicherungen.first().toStdString();
}

// A mail password typed with "Kennwort speichern" left off: not stored, yet the mails of this run take it
// after the window's settings are in force.
TEST_F(Einstellungsfaelle, NichtGespeichertesKennwortGiltBisZumEnde) {
    starte([&](Zavevoz_Hauptform& h) {
        grundeinstellungen(h, [&](QWidget* f) {
            auto* anmeldung = kind<QCheckBox>(f, "Check12");
            zeigeSeiteVon(f, anmeldung);
            if (!anmeldung->isChecked()) klicke(anmeldung);
            tippeUeber(kind<QLineEdit>(f, "Text31"), QStringLiteral("geheim"));
            EXPECT_FALSE(kind<QCheckBox>(f, "Check13")->isChecked());
            klicke(kind<QPushButton>(f, "Command1"));
            EXPECT_FALSE(f->isVisible());
        });
        EXPECT_EQ(zustand().Emailkonto.smtpKennwort, "geheim");
        EXPECT_EQ(einstellung("smtpKennwort"), "<fehlt>") << "a password not to be kept is never written";
    });
}

}  // namespace einstellungsfaelle
