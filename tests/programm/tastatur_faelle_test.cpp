// A box stores what it shows, tried as a new user tries it in the running program: keys go where a keyboard
// sends them (the focused control; for an editable combo box the box itself), typed fast (the next key
// pressed before the last is released, Tab pressed while the last key is still down), and what is stored is
// read back with the stock SQLCipher shell or from the settings store.
#include <QElapsedTimer>
#include <QTabWidget>

#include "core/datumsfeld.h"
#include "datastore/datenbankdateien.h"
#include "ordereditor/zavevoz_zavevozform.h"
#include "rundgang.h"
#include "support/listenbedienung.h"
#include "support/sqlcipherschale.h"
#include "support/tastatur.h"

namespace tastaturfaelle {

using namespace programmtest;

// The rows of a statement on a file of the data folder as the stock shell prints them ("a|b" per row).
QString schale(const QString& datei, const QString& sql) {
    const Schalenergebnis e =
        FuehreSqlcipherAus(Datenbankpfad(datei), Datenbankschluessel(datei), sql + QStringLiteral(";"));
    EXPECT_TRUE(e.ok()) << e.fehler.toStdString();
    return e.ausgabe.trimmed();
}

QString einstellung(const char* schluessel) {
    return LeseEinstellung(AnwendungZavevoz, AbschnittDeduziz, QString::fromLatin1(schluessel),
                           QStringLiteral("<fehlt>"));
}

void warte(int runden = 4) {
    for (int i = 0; i < runden; ++i) QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
}

template <class T>
T* kind(QWidget* fenster, const char* name) {
    T* w = fenster->findChild<T*>(QString::fromLatin1(name));
    EXPECT_NE(w, nullptr) << name;
    return w;
}

// Runs `arbeit` in the window of that name once `ausloesen` has shown it (from inside its own event loop).
void imFenster(Zavevoz_Hauptform& h, const char* name, const std::function<void()>& ausloesen,
               const std::function<void(QWidget*)>& arbeit) {
    Fensterarbeit a(&h, QString::fromLatin1(name), [&](QWidget* w) {
        w->activateWindow();
        warte();
        arbeit(w);
    });
    ausloesen();
    QElapsedTimer t;
    t.start();
    while (!a.getan() && t.elapsed() < GrenzeMs) QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    warte();
    EXPECT_TRUE(a.getan()) << name << " did not show";
}

void menue(Zavevoz_Hauptform& h, const char* eintrag) {
    QAction* a = h.findChild<QAction*>(QString::fromLatin1(eintrag));
    ASSERT_NE(a, nullptr) << eintrag;
    a->trigger();
}

QAbstractButton* hauptknopf(Zavevoz_Hauptform& h, const char* name) {
    return static_cast<QAbstractButton*>(h.element(QString::fromLatin1(name)));
}

// A click into the box (it takes the focus as a click gives it), then its text selected and typed over fast,
// the last key still down when Tab is pressed.
void tippeUeber(QWidget* box, const QString& text, bool dannTab = true) {
    tastatur::fokussiere(box);
    ASSERT_EQ(tastatur::fokus(), box) << box->objectName().toStdString();
    tastatur::allesWaehlen();
    tastatur::tippe(text, dannTab);
}

// The walk's data and an invoice of 15.12.2026, a customer whose postcodes are "D-80331".
class Tastaturfaelle : public Rundgang {
  protected:
    void SetUp() override {
        Rundgang::SetUp();
        KundeSatz k;
        k.kundennummer = QStringLiteral("20001");
        k.firma = QStringLiteral("Bauhaus München GmbH");
        k.postleitzahl = QStringLiteral("D-80331");
        k.ort = QStringLiteral("München");
        k.Lieferpostleitzahl = QStringLiteral("D-80331");
        k.lieferort = QStringLiteral("München");
        speichereKunden({k});
        ZavevozSatz b;
        b.auftragsnummer = QStringLiteral("RE-50");
        b.art = Rechnung;
        b.kundennummer = QStringLiteral("10001");
        b.firma = QStringLiteral("Huber Haustechnik GmbH");
        b.auftragsdatum = DatumZeit::aus(QDate(2026, 12, 15), QTime(9, 0));
        b.lieferdatum = b.auftragsdatum;
        b.faelligkeitsdatum = b.auftragsdatum;
        b.nettobetrag = 40;
        b.bruttobetrag = 48;
        b.steuerbar = 1;
        PositionSatz p;
        p.auftragsnummer = b.auftragsnummer;
        p.auftragsart = Rechnung;
        p.dbPosition = 1;
        p.artikelnummer = QStringLiteral("A-100");
        p.artikelbezeichnung = QStringLiteral("Hammer 500 g");
        p.menge = 2;
        p.preis = 20;
        p.steuer = 20;
        speichereBelege({b}, {p});
    }

    // The order editor on a document of the main list; `arbeit` runs in it, then "Speichern" (no print).
    void imEditor(Zavevoz_Hauptform& h, const char* nummer,
                  const std::function<void(Zavevoz_Zavevozform*)>& arbeit) {
        hauptknopf(h, "Command3")->click();
        hauptknopf(h, "Command1")->click();
        ASSERT_TRUE(klickeZeile(h.ListView1(), QStringLiteral("Belegnr."), QString::fromLatin1(nummer)));
        weg().regel(QStringLiteral("gedruckt werden"), dialoge::Antwort::Nein);
        imFenster(
            h, "Zavevoz_Zavevozform", [&] { menue(h, "auftragmenue(1)"); },
            [&](QWidget* w) {
                auto* f = static_cast<Zavevoz_Zavevozform*>(w);
                arbeit(f);
                if (f->isVisible()) kind<QAbstractButton>(f, "Command1")->click();
                warte();
            });
    }
};

// 1. Fast typing keeps the last key: the product group WZ (Werkzeug, 20 %) gets "Werkzeuge" and 10 %, each
// typed with Tab pressed while the last key is down; the web-shop server typed the same way.
TEST_F(Tastaturfaelle, Fall1_SchnellesTippenVerliertKeineTaste) {
    starte([&](Zavevoz_Hauptform& h) {
        imFenster(
            h, "Zavevoz_Warengruppen", [&] { menue(h, "artikelstamm(0)"); },
            [&](QWidget* f) {
                auto* liste = kind<QAbstractItemView>(f, "ListView1");
                listenbedienung::klicke(liste, 0);
                ASSERT_EQ(kind<QLineEdit>(f, "Text1")->text(), "WZ");
                tippeUeber(kind<QLineEdit>(f, "Text2"), QStringLiteral("Werkzeuge"));
                tippeUeber(kind<QLineEdit>(f, "Text3"), QStringLiteral("10"));
                EXPECT_EQ(kind<QLineEdit>(f, "Text2")->text() + u'|' + kind<QLineEdit>(f, "Text3")->text(),
                          "Werkzeuge|10");
                kind<QAbstractButton>(f, "Command3")->click();
            });
        imFenster(
            h, "Zavevoz_Webshop", [&] { hauptknopf(h, "Command2")->click(); },
            [&](QWidget* f) {
                tippeUeber(kind<QLineEdit>(f, "Text2"), QStringLiteral("ftp.shop.at"));
                kind<QAbstractButton>(f, "Command3")->click();
            });
    });
    EXPECT_EQ(schale(Dateien::Artikel,
                     QStringLiteral(
                         "SELECT bezeichnung, printf('%.2f', mwst) FROM warengruppen WHERE kuerzel = 'WZ'")),
              "Werkzeuge|10.00");
    EXPECT_EQ(einstellung("FTP_Server"), "ftp.shop.at");
}

// 2. Editable combo boxes take typed text from the keyboard: the VAT of the first secondary service, the size
// of the first label row, the year of the main list (with Enter).
TEST_F(Tastaturfaelle, Fall2_KombinationsfelderNehmenGetipptenText) {
    starte([&](Zavevoz_Hauptform& h) {
        imFenster(
            h, "Zavevoz_Grundeinstellungen", [&] { menue(h, "artikelstamm(5)"); },
            [&](QWidget* f) {
                auto* reiter = kind<QTabWidget>(f, "SSTab1");
                for (int i = 0; reiter && i < reiter->count(); ++i)
                    if (reiter->tabText(i) == u"Nebenleistungen") reiter->setCurrentIndex(i);
                warte();
                auto* liste = kind<QAbstractItemView>(f, "ListView2");
                listenbedienung::klicke(liste, 0);
                auto* steuer = kind<QComboBox>(f, "Combo1");
                ASSERT_TRUE(steuer->isEnabled());
                tippeUeber(steuer, QStringLiteral("13"));
                EXPECT_EQ(steuer->currentText(), "13");
                QStringList zeile;
                for (int s = 0; s < liste->model()->columnCount(); ++s)
                    zeile << liste->model()->index(0, s).data().toString();
                EXPECT_EQ(zeile.last(), "13,00 %") << zeile.join(u'|').toStdString();
                kind<QAbstractButton>(f, "Command1")->click();
            });
        imFenster(
            h, "Zavevoz_Artikeletiketten", [&] { menue(h, "artikelstamm(7)"); },
            [&](QWidget* f) {
                tippeUeber(kind<QComboBox>(f, "Combo3(0)"), QStringLiteral("11"));
                f->close();
            });
        hauptknopf(h, "Command3")->click();
        hauptknopf(h, "Command1")->click();
        auto* jahr = qobject_cast<QComboBox*>(h.element(QStringLiteral("Combo5")));
        ASSERT_NE(jahr, nullptr);
        tastatur::fokussiere(jahr);
        const int aufbauten = h.listenaufbauten();
        tippeUeber(jahr, QStringLiteral("2025"), false);
        EXPECT_EQ(einstellung("ZavevozJahr"), "<fehlt>") << "typing alone chooses no year";
        EXPECT_EQ(h.listenaufbauten(), aufbauten);
        tastatur::taste(Qt::Key_Return);
        EXPECT_EQ(einstellung("ZavevozJahr"), "2025");
        EXPECT_GT(h.listenaufbauten(), aufbauten) << "the list of the year typed";
    });
    EXPECT_EQ(schale(Dateien::Global, QStringLiteral("SELECT printf('%.2f', steuer) FROM nebenleistungen "
                                                     "ORDER BY rowid LIMIT 1")),
              "13.00");
    EXPECT_EQ(einstellung("EtikettVarFontSize0"), "11");
}

// 3. A key that types nothing changes nothing: Escape (closes the hit list) and Enter (opens it) in the
// postcode boxes of a customer stored with "D-80331", then "Speichern": stored as it was.
TEST_F(Tastaturfaelle, Fall3_EscapeUndEnterAendernDiePostleitzahlNicht) {
    starte([&](Zavevoz_Hauptform& h) {
        hauptknopf(h, "Command1")->click();
        hauptknopf(h, "Command12")->click();
        ASSERT_TRUE(klickeZeile(h.ListView1(), 0, QStringLiteral("20001")));
        imFenster(
            h, "Zavevoz_Kundenform", [&] { menue(h, "kundenmenu(1)"); },
            [&](QWidget* f) {
                for (const char* name : {"Text10", "Text17"}) {
                    auto* plz = kind<QLineEdit>(f, name);
                    tastatur::fokussiere(plz);
                    tastatur::taste(Qt::Key_Escape);
                    tastatur::taste(Qt::Key_Return);
                    tastatur::taste(Qt::Key_Escape);
                    EXPECT_EQ(plz->text(), "D-80331") << name;
                }
                kind<QAbstractButton>(f, "Command1")->click();
                warte();
            });
    });
    EXPECT_EQ(
        schale(Dateien::Kunden, QStringLiteral("SELECT postleitzahl, Lieferpostleitzahl FROM kunden WHERE "
                                               "kundennummer = '20001'")),
        "D-80331|D-80331");
}

// 4. Typed dates are stored as the day typed: the invoice of 15.12.2026, the day clicked, each form typed
// over it, Tab, "Speichern"; an impossible date is refused naming the box and stores nothing new.
TEST_F(Tastaturfaelle, Fall4_GetippteDatenWerdenAlsDieserTagGespeichert) {
    const char* const formen[] = {"01.01.2027", "1.1.27", "01.01.27", "1.1.2027", "2027-01-01"};
    for (const char* form : formen) {
        SCOPED_TRACE(form);
        {
            // The invoice of 15.12.2026 again.
            datenbank::Verbindung v = OeffneDatenbank(Dateien::Zavevoz);
            v.fuehreAus(
                u"UPDATE zavevoz SET auftragsdatum = '2026-12-15T09:00:00' WHERE auftragsnummer = 'RE-50'");
        }
        starte([&](Zavevoz_Hauptform& h) {
            imEditor(h, "RE-50", [&](Zavevoz_Zavevozform* f) {
                Datumsfeld* datum = f->datum(QStringLiteral("DTPicker1"));
                ASSERT_EQ(datum->text(), "15.12.2026");
                tastatur::klicke(datum, QPoint(6, datum->height() / 2));  // on the day
                ASSERT_EQ(tastatur::fokus(), datum)
                    << (tastatur::fokus() ? tastatur::fokus()->objectName().toStdString() : std::string("-"))
                    << " "
                    << (QApplication::activeWindow() ? fensterName(QApplication::activeWindow()).toStdString()
                                                     : "-");
                tastatur::tippe(QString::fromLatin1(form), true);
                EXPECT_EQ(datum->text(), "01.01.2027");
            });
        });
        EXPECT_EQ(schale(Dateien::Zavevoz,
                         QStringLiteral("SELECT auftragsdatum FROM zavevoz WHERE auftragsnummer = 'RE-50'")),
                  "2027-01-01T09:00:00");
    }
    starte([&](Zavevoz_Hauptform& h) {
        imEditor(h, "RE-50", [&](Zavevoz_Zavevozform* f) {
            f->waehleReiter(Zavevoz_Zavevozform::Gesamtbetrag);
            warte();
            Datumsfeld* faellig = f->datum(QStringLiteral("DTPicker3"));
            tippeUeber(faellig, QStringLiteral("31.2."));
            EXPECT_EQ(faellig->text(), "15.12.2026");
        });
    });
    EXPECT_TRUE(
        weg().log.join(u'\n').contains(QStringLiteral("Im Feld „Fälligkeitsdatum“ steht kein gültiges "
                                                      "Datum: „31.2.“.")))
        << weg().log.join(u'\n').toStdString();
    EXPECT_EQ(schale(Dateien::Zavevoz,
                     QStringLiteral("SELECT faelligkeitsdatum FROM zavevoz WHERE auftragsnummer = 'RE-50'")),
              "2026-12-15T09:00:00");
}

// 5. Number boxes refuse what they cannot take, naming the box and what it takes, and store nothing else: the
// customer discount 150 leaves the position at its list price; a price above 10.001 times the list price is
// taken as typed; a VAT rate of -0,5 is refused naming the VAT box.
TEST_F(Tastaturfaelle, Fall5_ZahlenfelderLehnenAbStattAnderesZuSpeichern) {
    starte([&](Zavevoz_Hauptform& h) {
        imEditor(h, "RE-50", [&](Zavevoz_Zavevozform* f) {
            QLineEdit* kundenrabatt = f->text(QStringLiteral("Text46"));
            tippeUeber(kundenrabatt, QStringLiteral("150"));
            EXPECT_EQ(kundenrabatt->text(), "0,00") << "the discount the box had";
            f->waehleReiter(Zavevoz_Zavevozform::Positionen);
            warte();
            auto artikel = [&](const char* preis) {
                tippeUeber(f->text(QStringLiteral("Text34")), QStringLiteral("A-100"), false);
                tastatur::taste(Qt::Key_Return);
                warte();
                tippeUeber(f->text(QStringLiteral("Text38")), QStringLiteral("25"));
                if (preis) tippeUeber(f->text(QStringLiteral("Text41")), QString::fromLatin1(preis));
                kind<QAbstractButton>(f, "Command15")->click();
                warte();
            };
            artikel(nullptr);
            artikel("250.000");
            tippeUeber(f->text(QStringLiteral("Text34")), QStringLiteral("A-200"), false);
            tastatur::taste(Qt::Key_Return);
            warte();
            tippeUeber(f->text(QStringLiteral("Text36")), QStringLiteral("-0,5"));
            kind<QAbstractButton>(f, "Command15")->click();
            warte();
            kind<QAbstractButton>(f, "Command16")->click();
        });
    });
    const QString log = weg().log.join(u'\n');
    EXPECT_TRUE(
        log.contains(QStringLiteral("Im Feld „Rabatt“ steht „150“. Das Feld nimmt Prozent von 0 bis 100.")))
        << log.toStdString();
    EXPECT_TRUE(
        log.contains(QStringLiteral("steuer falsch\r\nIm Feld „Steuersatz“ steht „-0,5“. Das Feld nimmt "
                                    "Steuersätze von 0 bis 100 mit höchstens 2 Nachkommastellen.")))
        << log.toStdString();
    EXPECT_FALSE(log.contains(QStringLiteral("rabatt falsch"))) << log.toStdString();
    EXPECT_EQ(
        schale(Dateien::Zavevoz, QStringLiteral("SELECT printf('%.2f|%.2f', menge, preis) FROM artikel WHERE "
                                                "auftragsnummer = 'RE-50' ORDER BY dbPosition")),
        "2.00|20.00\n25.00|20.00\n25.00|250000.00");
    EXPECT_EQ(
        schale(Dateien::Zavevoz,
               QStringLiteral("SELECT printf('%.2f', rabatt) FROM zavevoz WHERE auftragsnummer = 'RE-50'")),
        "0.00");
}

}  // namespace tastaturfaelle
