// A box's value is taken when it is used, whichever way the box was left or not left, and an action does what
// its own name says: tried as a new user tries it in the running program. Text dropped onto a box with the
// focus elsewhere, a picture button that takes no focus, Escape, the close box and Alt+F4 after typing; the
// BMD exports after the other list was shown; "Deduziz weiterführen" opened from the menu bar after another
// document was chosen. What is stored is read back with the stock SQLCipher shell or from the settings store.
#include <QCheckBox>
#include <QElapsedTimer>
#include <QLabel>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScopeGuard>
#include <QTabWidget>

#include "core/datumsfeld.h"
#include "core/eingabeabschluss.h"
#include "core/zugaenglichkeit.h"
#include "datastore/datenbankdateien.h"
#include "fallhilfen.h"
#include "ordereditor/zavevoz_zavevozform.h"
#include "rundgang.h"
#include "support/listenbedienung.h"
#include "support/sqlcipherschale.h"
#include "support/tastatur.h"

namespace abschlussfaelle {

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

// The message the date reader gives for a text that is no date, naming the box.
QString keinDatum(QWidget* box, const QString& text) {
    return QStringLiteral("Im Feld „%1“ steht kein gültiges Datum: „%2“.").arg(Bedienelementname(box), text);
}

// The walk's data, an invoice with its own dates and an invoice of 2019 with a customer of its own.
class Abschlussfaelle : public Rundgang {
  protected:
    void SetUp() override {
        Rundgang::SetUp();
        KundeSatz k;
        k.kundennummer = QStringLiteral("20002");
        k.nachname = QStringLiteral("Moser");
        k.strasse = QStringLiteral("Gries 3");
        k.postleitzahl = QStringLiteral("8020");
        k.ort = QStringLiteral("Graz");
        speichereKunden({k});
        std::vector<ZavevozSatz> belege;
        std::vector<PositionSatz> positionen;
        for (const auto& [nummer, datum] :
             {std::pair{"RE-60", QDate(2025, 3, 3)}, std::pair{"RE-61", QDate(2019, 2, 10)}}) {
            ZavevozSatz b;
            b.auftragsnummer = QString::fromLatin1(nummer);
            b.art = Rechnung;
            b.kundennummer = QStringLiteral("20002");
            b.nachname = QStringLiteral("Moser");
            b.auftragsdatum = DatumZeit::aus(datum, QTime(9, 0));
            b.lieferdatum = DatumZeit::aus(QDate(2025, 3, 17));
            b.faelligkeitsdatum = DatumZeit::aus(QDate(2025, 3, 17));
            b.nettobetrag = 40;
            b.bruttobetrag = 48;
            b.steuerbar = 1;
            belege.push_back(b);
            PositionSatz p;
            p.auftragsnummer = b.auftragsnummer;
            p.auftragsart = Rechnung;
            p.dbPosition = 1;
            p.artikelnummer = QStringLiteral("A-100");
            p.artikelbezeichnung = QStringLiteral("Hammer 500 g");
            p.menge = 2;
            p.preis = 20;
            p.steuer = 20;
            positionen.push_back(p);
        }
        speichereBelege(belege, positionen);
    }

    // The order editor on a document of the main list; `arbeit` runs in it, then it is closed without saving
    // (its question answered "Ja").
    void imEditor(Zavevoz_Hauptform& h, const char* nummer,
                  const std::function<void(Zavevoz_Zavevozform*)>& arbeit) {
        hauptknopf(h, "Command3")->click();
        hauptknopf(h, "Command1")->click();
        ASSERT_TRUE(klickeZeile(h.ListView1(), QStringLiteral("Belegnr."), QString::fromLatin1(nummer)));
        imFenster(
            h, "Zavevoz_Zavevozform", [&] { menue(h, "auftragmenue(1)"); },
            [&](QWidget* w) {
                auto* f = static_cast<Zavevoz_Zavevozform*>(w);
                arbeit(f);
                weg().regel(QStringLiteral("wirklich abbrechen"), dialoge::Antwort::Ja);
                if (f->isVisible()) kind<QAbstractButton>(f, "Command3")->click();
                warte();
            });
    }

    QString meldungenSeit(qsizetype ab) { return weg().log.mid(ab).join(u'\n'); }
};

// Order editor: "31.04.2027" dropped onto the due date and the delivery date while another box has the
// focus: the box takes the focus with the drop; "Speichern" is stopped by the box, which names itself and
// shows its date again; nothing is stored. A drop onto the order date marks the document changed: the close
// box asks; Alt+F4 in a date box opens no calendar.
TEST_F(Abschlussfaelle, AbgelegtesDatumWirdGeprueftUndMarkiertDenBelegGeaendert) {
    starte([&](Zavevoz_Hauptform& h) {
        imEditor(h, "RE-60", [&](Zavevoz_Zavevozform* f) {
            const std::pair<const char*, int> felder[] = {{"DTPicker3", Zavevoz_Zavevozform::Gesamtbetrag},
                                                          {"DTPicker2", Zavevoz_Zavevozform::Allgemein}};
            for (const auto& [name, seite] : felder) {
                SCOPED_TRACE(name);
                f->waehleReiter(seite);
                warte();
                Datumsfeld* datum = f->datum(QString::fromLatin1(name));
                ASSERT_EQ(datum->text(), "17.03.2025");
                tastatur::fokussiere(kind<QPushButton>(f, "Command2"));  // the focus elsewhere
                ASSERT_TRUE(tastatur::lasseFallen(datum, QStringLiteral("31.04.2027"), QPoint(2, 5)));
                EXPECT_EQ(tastatur::fokus(), datum) << "the drop is an edit of the box";
                EXPECT_EQ(datum->text(), "31.04.202717.03.2025");
                const qsizetype vorher = weg().log.size();
                klicke(kind<QPushButton>(f, "Command1"));
                EXPECT_TRUE(
                    meldungenSeit(vorher).contains(keinDatum(datum, QStringLiteral("31.04.202717.03.2025"))))
                    << meldungenSeit(vorher).toStdString();
                EXPECT_TRUE(f->isVisible()) << "the save is stopped by the box";
                EXPECT_EQ(datum->text(), "17.03.2025");
                EXPECT_EQ(tastatur::fokus(), datum);
            }
            // The order date: a drop is a change, which the close box asks for.
            f->waehleReiter(Zavevoz_Zavevozform::Allgemein);
            warte();
            Datumsfeld* auftragsdatum = f->datum(QStringLiteral("DTPicker1"));
            zustand().BelegGeaendert = 0;
            tastatur::fokussiere(f->text(QStringLiteral("Text4")));
            ASSERT_TRUE(tastatur::lasseFallen(auftragsdatum, QStringLiteral("1"), QPoint(2, 5)));
            EXPECT_EQ(zustand().BelegGeaendert, 1);
            // Alt+F4 in the date box is the window's: no calendar opens, the close asks.
            weg().regel(QStringLiteral("wirklich abbrechen"), dialoge::Antwort::Nein);
            const qsizetype vorher = weg().log.size();
            tastatur::altF4(f);
            EXPECT_FALSE(auftragsdatum->calendarWidget()->window()->isVisible());
            EXPECT_TRUE(meldungenSeit(vorher).contains(QStringLiteral("wirklich abbrechen")))
                << meldungenSeit(vorher).toStdString();
            EXPECT_TRUE(f->isVisible());
        });
    });
    EXPECT_EQ(schale(Dateien::Zavevoz,
                     QStringLiteral("SELECT substr(auftragsdatum, 1, 10), substr(lieferdatum, 1, 10), "
                                    "substr(faelligkeitsdatum, 1, 10) FROM zavevoz WHERE "
                                    "auftragsnummer = 'RE-60'")),
              "2025-03-03|2025-03-17|2025-03-17");
}

// Cash book: the picture buttons "Zurück" and "Vor" take no focus: a step goes from the date typed, and a
// text that is no date is refused naming the box. An entry typed and not saved is asked for by "Schließen",
// Escape, Alt+F4 and the close box; an amount too large is refused with the range of the box.
TEST_F(Abschlussfaelle, KassenbuchBlaettertVomGetipptenDatumUndFragtVorDemSchliessen) {
    setze(QStringLiteral("KassenbuchAktiv"), QStringLiteral("1"));
    const qsizetype anfang = weg().log.size();
    starte([&](Zavevoz_Hauptform& h) {
        imFenster(
            h, "Zavevoz_Kassenbuch", [&] { menue(h, "kbmenue(0)"); },
            [&](QWidget* f) {
                klicke(kind<QRadioButton>(f, "Option1"));  // the day view
                auto* datum = kind<Datumsfeld>(f, "DTPicker1");
                auto* zeitraum = kind<QLabel>(f, "lbl_Zeitraum");
                tippeUeber(datum, QStringLiteral("10.03.2026"));
                klicke(kind<QAbstractButton>(f, "Command3"));
                EXPECT_EQ(datum->text(), "09.03.2026");
                EXPECT_EQ(zeitraum->text(), "09. März 2026");
                for (const char* text : {"31.04.2026", "29.02.2027", "10:30"}) {
                    SCOPED_TRACE(text);
                    for (const char* knopf : {"Command4", "Command3"}) {
                        tippeUeber(datum, QString::fromLatin1(text));
                        const qsizetype vorher = weg().log.size();
                        klicke(kind<QAbstractButton>(f, knopf));
                        EXPECT_TRUE(
                            meldungenSeit(vorher).contains(keinDatum(datum, QString::fromLatin1(text))))
                            << meldungenSeit(vorher).toStdString();
                        EXPECT_EQ(datum->text(), "09.03.2026");
                        EXPECT_EQ(zeitraum->text(), "09. März 2026");
                    }
                }
                // An entry typed, not saved: every way out asks; "Abbrechen" stays.
                tippeUeber(kind<QWidget>(f, "Combo_Grund"), QStringLiteral("Bareinlage"));
                auto* summe = kind<QLineEdit>(f, "txt_summe");
                tippeUeber(summe, QStringLiteral("250,00"));
                const std::vector<std::pair<const char*, std::function<void()>>> wege = {
                    {"Schließen", [&] { klicke(kind<QPushButton>(f, "cmd_schliessen")); }},
                    {"Escape", [&] { tastatur::taste(Qt::Key_Escape); }},
                    {"Alt+F4", [&] { tastatur::altF4(f); }}};
                for (const auto& [name, weg_] : wege) {
                    SCOPED_TRACE(name);
                    tastatur::fokussiere(summe);
                    weg().regel(Schliessregel::Fragetext().left(40), dialoge::Antwort::Abbrechen);
                    const qsizetype vorher = weg().log.size();
                    weg_();
                    warte();
                    EXPECT_TRUE(meldungenSeit(vorher).contains(QStringLiteral("noch nicht gespeichert")))
                        << meldungenSeit(vorher).toStdString();
                    EXPECT_TRUE(f->isVisible());
                    EXPECT_EQ(summe->text(), "250,00");
                }
                // The close box, "Ja": the entry is stored and the window closes.
                tastatur::fokussiere(summe);
                weg().regel(Schliessregel::Fragetext().left(40), dialoge::Antwort::Ja);
                tastatur::schliessfeld(f);
                EXPECT_FALSE(f->isVisible());
            });
        imFenster(
            h, "Zavevoz_Kassenbuch", [&] { menue(h, "kbmenue(0)"); },
            [&](QWidget* f) {
                tippeUeber(kind<QWidget>(f, "Combo_Grund"), QStringLiteral("Privateinlage"));
                auto* summe = kind<QLineEdit>(f, "txt_summe");
                tippeUeber(summe, QStringLiteral("12345678901234567"));
                klicke(kind<QPushButton>(f, "btn_speichern"));
                // "Nein" drops what was typed.
                weg().regel(Schliessregel::Fragetext().left(40), dialoge::Antwort::Nein);
                tastatur::schliessfeld(f);
                EXPECT_FALSE(f->isVisible());
            });
    });
    const QString log = weg().log.mid(anfang).join(u'\n');
    EXPECT_TRUE(
        log.contains(QStringLiteral("Im Feld „Summe“ steht „12345678901234567“. Das Feld nimmt Beträge "
                                    "von 0 bis 999.999.999,99 mit höchstens 2 Nachkommastellen.")))
        << log.toStdString();
    EXPECT_FALSE(log.contains(QStringLiteral("zwei Nachkommastellen"))) << log.toStdString();
    EXPECT_EQ(schale(Dateien::Kassenbuch,
                     QStringLiteral("SELECT Buchungstext, printf('%.2f', Zugang) FROM Kassenbuch")),
              "Bareinlage|250.00");
}

// Template designer: a receipt width typed and left by Escape, the close box or Alt+F4 is stored as the
// box shows it; an element's box typed and not saved is asked for.
TEST_F(Abschlussfaelle, BondruckfelderGeltenAuchBeimSchliessenUndElementeFragen) {
    const std::tuple<const char*, const char*, const char*, int> faelle[] = {
        {"Text9", "Bondruckbreite", "7,5", 0},
        {"Text9", "Bondruckbreite", "6,5", 1},
        {"Text11", "BondruckLinkerRand", "0,5", 2}};
    starte([&](Zavevoz_Hauptform& h) {
        for (const auto& [box, schluessel, text, weg_] : faelle) {
            SCOPED_TRACE(text);
            imFenster(
                h, "Zavevoz_Formular", [&] { menue(h, "artikelstamm(6)"); },
                [&](QWidget* f) {
                    tippeUeber(kind<QLineEdit>(f, box), QString::fromLatin1(text));
                    if (weg_ == 0)
                        tastatur::taste(Qt::Key_Escape);
                    else if (weg_ == 1)
                        tastatur::schliessfeld(f);
                    else
                        tastatur::altF4(f);
                    warte();
                    EXPECT_FALSE(f->isVisible());
                    EXPECT_EQ(einstellung(schluessel), QString::fromLatin1(text));
                });
        }
        imFenster(
            h, "Zavevoz_Formular", [&] { menue(h, "artikelstamm(6)"); },
            [&](QWidget* f) {
                listenbedienung::klicke(kind<QAbstractItemView>(f, "ListView5"), 0);
                warte();
                tippeUeber(kind<QLineEdit>(f, "Text2"), QStringLiteral("3,5"));
                weg().regel(Schliessregel::Fragetext().left(40), dialoge::Antwort::Abbrechen);
                tastatur::taste(Qt::Key_Escape);
                EXPECT_TRUE(f->isVisible()) << "an element typed and not saved is asked for";
                weg().regel(Schliessregel::Fragetext().left(40), dialoge::Antwort::Nein);
                tastatur::schliessfeld(f);
                EXPECT_FALSE(f->isVisible());
            });
    });
}

// Basic settings: the default interest left holding "-" or "," shows the stored rate again and says why,
// whichever way it is left ("Speichern", Escape, Tab); the stored rate stays.
TEST_F(Abschlussfaelle, VerzugszinsZeigtWiederWasGespeichertIst) {
    setze(QStringLiteral("VerzugsZinsSatz"), QStringLiteral("8"));
    const qsizetype anfang = weg().log.size();
    starte([&](Zavevoz_Hauptform& h) {
        imFenster(
            h, "Zavevoz_Grundeinstellungen", [&] { menue(h, "artikelstamm(5)"); },
            [&](QWidget* f) {
                auto* zins = kind<QLineEdit>(f, "Text21");
                zeigeSeiteVon(f, zins);
                tippeUeber(zins, QStringLiteral("-"));
                klicke(kind<QPushButton>(f, "Command1"));
                EXPECT_TRUE(f->isVisible()) << "the box stops the save";
                EXPECT_EQ(zins->text(), "8");
                tippeUeber(zins, QStringLiteral(","));
                tastatur::taste(Qt::Key_Escape);
                EXPECT_TRUE(f->isVisible()) << "the box stops the close";
                EXPECT_EQ(zins->text(), "8");
                tippeUeber(zins, QStringLiteral("-"));
                tastatur::taste(Qt::Key_Tab);
                EXPECT_EQ(zins->text(), "8");
                klicke(kind<QPushButton>(f, "Command1"));
                EXPECT_FALSE(f->isVisible());
            });
    });
    const QString log = weg().log.mid(anfang).join(u'\n');
    for (const char* text : {"-", ","})
        EXPECT_TRUE(log.contains(
            QStringLiteral("Im Feld „Höhe des Zinssatzes bei Zahlungsverzug“ steht keine gültige Zahl: „%1“.")
                .arg(QString::fromLatin1(text))))
            << text << "\n"
            << log.toStdString();
    EXPECT_EQ(einstellung("VerzugsZinsSatz"), "8");
}

// BMD: each export builds the set and the period its button and box name: after "Kunden anzeigen",
// "Aufträge exportieren" writes the bookings of 2019; after "Aufträge anzeigen", "Kunden exportieren" writes
// the customers; 2019 shown, 1999 typed: the bookings of 1999 (none) under the name of 1999.
TEST_F(Abschlussfaelle, BmdExportSchreibtWasSeinKnopfNennt) {
    auto datei = [&](const QString& name) {
        QFile f(ablage(name));
        EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << name.toStdString();
        return QString::fromLatin1(f.readAll()).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
    };
    starte([&](Zavevoz_Hauptform& h) {
        imFenster(
            h, "Zavevoz_BMD", [&] { menue(h, "sonderfunktionsmenue(13)"); },
            [&](QWidget* f) {
                // Files are written into the folder under the name proposed.
                weg().weiter = Wegdialoge::Weiter{QString(), ablage()};
                tippeUeber(kind<QLineEdit>(f, "Text1"), QStringLiteral("2019"));
                klicke(kind<QPushButton>(f, "cmd_kundenanzeigen"));
                klicke(kind<QPushButton>(f, "cmd_auftragexport"));
                klicke(kind<QPushButton>(f, "cmd_auftraganzeigen"));
                klicke(kind<QPushButton>(f, "cmd_kundenexportieren"));
                tippeUeber(kind<QLineEdit>(f, "Text1"), QStringLiteral("1999"));
                klicke(kind<QPushButton>(f, "cmd_auftragexport"));
                weg().weiter.reset();
                klicke(kind<QPushButton>(f, "Command4"));
            });
    });
    const QStringList auftraege = datei(QStringLiteral("AuftraegeTovikBMD_2019.csv"));
    ASSERT_FALSE(auftraege.isEmpty());
    EXPECT_TRUE(auftraege[0].startsWith(QStringLiteral("satzart;konto;gkonto;belegnr")))
        << auftraege[0].toStdString();
    EXPECT_EQ(auftraege.size(), 2) << auftraege.join(u'\n').toStdString();
    EXPECT_TRUE(auftraege.join(u'\n').contains(QStringLiteral(";RE-61;10.02.2019;")))
        << auftraege.join(u'\n').toStdString();
    const QStringList kunden = datei(QStringLiteral("KundenTovikBMD_2019.csv"));
    ASSERT_FALSE(kunden.isEmpty());
    EXPECT_TRUE(kunden[0].startsWith(QStringLiteral("Konto-Nr;Nachname"))) << kunden[0].toStdString();
    EXPECT_TRUE(kunden.join(u'\n').contains(QStringLiteral("120002;Moser;Gries 3;8020;Graz")))
        << kunden.join(u'\n').toStdString();
    const QStringList leer = datei(QStringLiteral("AuftraegeTovikBMD_1999.csv"));
    ASSERT_EQ(leer.size(), 1) << leer.join(u'\n').toStdString();
    EXPECT_TRUE(leer[0].startsWith(QStringLiteral("satzart;")));
}

// Main window: "Deduziz weiterführen" opened from the menu bar offers what the document chosen now allows
// (an invoice: no invoice, no confirmation), also after a right-click on an offer; its action checks the kind
// itself.
TEST_F(Abschlussfaelle, WeiterfuehrenBietetWasDerGewaehlteBelegErlaubt) {
    starte([&](Zavevoz_Hauptform& h) {
        QMenu* untermenue = h.menue(QStringLiteral("auftragsubmenue"));
        ASSERT_NE(untermenue, nullptr);
        auto angeboten = [&] {
            // The submenu opening as the menu bar opens it.
            emit untermenue->aboutToShow();
            warte();
            std::vector<bool> r;
            for (int i = 0; i < 5; ++i)
                r.push_back(h.menueeintrag(QStringLiteral("auftragsubmenue"), i)->isEnabled());
            return r;
        };
        hauptknopf(h, "Command3")->click();
        hauptknopf(h, "Command1")->click();
        ASSERT_TRUE(klickeZeile(h.ListView1(), QStringLiteral("Belegnr."), QStringLiteral("RE-1")));
        EXPECT_EQ(angeboten(), (std::vector<bool>{false, true, true, false, true}));
        // A right-click on the offer (its context menu not shown), then a click on the invoice: the invoice's
        // conversions.
        auto vorher = Zavevoz_Hauptform::setzeKontextmenue([](QMenu*, const QPoint&) {});
        const auto zurueck = qScopeGuard([&] { Zavevoz_Hauptform::setzeKontextmenue(std::move(vorher)); });
        ASSERT_TRUE(klickeZeile(h.ListView1(), QStringLiteral("Belegnr."), QStringLiteral("AN-1")));
        h.ListView1_MouseUp(Qt::RightButton, QPoint());
        EXPECT_FALSE(h.menueeintrag(QStringLiteral("auftragsubmenue"), 1)->isEnabled())
            << "no credit note of an offer";
        ASSERT_TRUE(klickeZeile(h.ListView1(), QStringLiteral("Belegnr."), QStringLiteral("RE-1")));
        EXPECT_EQ(angeboten(), (std::vector<bool>{false, true, true, false, true}));
        // An entry left on by the offer: the action itself refuses an invoice into an invoice.
        ASSERT_TRUE(klickeZeile(h.ListView1(), QStringLiteral("Belegnr."), QStringLiteral("AN-1")));
        h.ListView1_MouseUp(Qt::RightButton, QPoint());
        ASSERT_TRUE(klickeZeile(h.ListView1(), QStringLiteral("Belegnr."), QStringLiteral("RE-1")));
        QAction* inRechnung = h.menueeintrag(QStringLiteral("auftragsubmenue"), 0);
        ASSERT_TRUE(inRechnung->isEnabled());
        const qsizetype vorherLog = weg().log.size();
        inRechnung->trigger();
        warte();
        EXPECT_TRUE(weg().log.mid(vorherLog).join(u'\n').contains(
            QStringLiteral("Der Deduziz RE-1 (Rechnung) kann nicht in „Rechnung“ weitergeführt werden.")))
            << weg().log.mid(vorherLog).join(u'\n').toStdString();
        EXPECT_EQ(vordersteFenster(&h), nullptr) << "no editor opened";
    });
}

// Cash book configuration: the company text changed and "Schließen": the setting is in force at once for
// the cash book's print of the same run; the close box with a change asks.
TEST_F(Abschlussfaelle, FirmierungGiltSofort) {
    starte([&](Zavevoz_Hauptform& h) {
        imFenster(
            h, "Zavevoz_KassenbuchKonfigurieren", [&] { menue(h, "kbmenue(1)"); },
            [&](QWidget* f) {
                auto* text = kind<QPlainTextEdit>(f, "txt_firmierung");
                kind<QCheckBox>(f, "check_kassenbuchaktivieren")->click();
                warte();
                tippeUeber(text, QStringLiteral("Neue Firma GmbH"));
                weg().regel(Schliessregel::Fragetext().left(40), dialoge::Antwort::Abbrechen);
                tastatur::schliessfeld(f);
                EXPECT_TRUE(f->isVisible()) << "the close box asks";
                klicke(kind<QPushButton>(f, "cmd_schliessen"));
                EXPECT_FALSE(f->isVisible());
            });
        EXPECT_EQ(zustand().EFSTAFirmierung, "Neue Firma GmbH");
    });
    EXPECT_EQ(einstellung("EFSTA_Firmierung"), "Neue Firma GmbH");
}

}  // namespace abschlussfaelle
