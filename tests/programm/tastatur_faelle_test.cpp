// A box stores what it shows, tried as a new user tries it in the running program: keys go where a keyboard
// sends them (the focused control; for an editable combo box the box itself), typed fast (the next key
// pressed before the last is released, Tab pressed while the last key is still down), and what is stored is
// read back with the stock SQLCipher shell or from the settings store.
#include <QCheckBox>
#include <QElapsedTimer>
#include <QPushButton>
#include <QTabWidget>

#include "core/datumsfeld.h"
#include "core/zahlen.h"
#include "datastore/datenbankdateien.h"
#include "fallhilfen.h"
#include "ordereditor/zavevoz_zavevozform.h"
#include "rundgang.h"
#include "support/listenbedienung.h"
#include "support/sqlcipherschale.h"
#include "support/tastatur.h"

namespace tastaturfaelle {

using namespace programmtest;
using fallhilfen::einstellung;
using fallhilfen::hauptknopf;
using fallhilfen::imFenster;
using fallhilfen::kind;
using fallhilfen::menue;
using fallhilfen::schale;
using fallhilfen::warte;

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

// The page of a tab widget whose caption is `text`, shown.
void zeigeReiter(QWidget* fenster, const QString& text) {
    for (auto* reiter : fenster->findChildren<QTabWidget*>())
        for (int i = 0; i < reiter->count(); ++i)
            if (reiter->tabText(i) == text) reiter->setCurrentIndex(i);
    warte();
}

// A click on the row as the window system gives it: the focus to the list, then press and release.
void klickeAufZeile(QAbstractItemView* liste, int zeile) {
    tastatur::aktiviere(liste);
    liste->setFocus(Qt::MouseFocusReason);
    listenbedienung::klicke(liste, zeile);
    warte();
}

// Ctrl+A, Backspace and Tab in the box: emptied as a user empties it.
void leere(QWidget* box) {
    tastatur::fokussiere(box);
    tastatur::allesWaehlen();
    tastatur::taste(Qt::Key_Backspace);
    tastatur::taste(Qt::Key_Tab);
    warte();
}

// The messages shown since `ab`, joined.
QString meldungenSeit(const Wegdialoge& w, qsizetype ab) {
    return w.log.mid(ab).join(u'\n');
}

// 6. A position's delivery date typed under the list is stored however the box is left: by a click on the
// other row, or by a click on "Speichern" straight away; the other position keeps its own.
TEST_F(Tastaturfaelle, Fall6_LieferdatumDerPositionBleibtWieAuchDasFeldVerlassenWird) {
    for (const bool zeileKlicken : {true, false}) {
        SCOPED_TRACE(zeileKlicken ? "Klick auf Zeile 2" : "Klick auf Speichern");
        {
            ZavevozSatz b;
            b.auftragsnummer = QStringLiteral("RE-51");
            b.art = Rechnung;
            b.kundennummer = QStringLiteral("10001");
            b.firma = QStringLiteral("Huber Haustechnik GmbH");
            b.auftragsdatum = DatumZeit::aus(QDate(2025, 3, 4));
            b.nettobetrag = 40;
            b.bruttobetrag = 48;
            b.steuerbar = 1;
            std::vector<PositionSatz> positionen;
            for (int i : {1, 2}) {
                PositionSatz p;
                p.auftragsnummer = b.auftragsnummer;
                p.auftragsart = Rechnung;
                p.dbPosition = qint16(i);
                p.artikelnummer = i == 1 ? QStringLiteral("A-100") : QStringLiteral("A-200");
                p.artikelbezeichnung = QStringLiteral("Werkzeug");
                p.menge = 1;
                p.preis = 20;
                p.steuer = 20;
                p.lieferdatum = DatumZeit::aus(QDate(2025, 3, i == 1 ? 4 : 10));
                positionen.push_back(p);
            }
            datenbank::Verbindung v = OeffneDatenbank(Dateien::Zavevoz);
            v.fuehreAus(u"DELETE FROM artikel WHERE auftragsnummer = 'RE-51'");
            v.fuehreAus(u"DELETE FROM zavevoz WHERE auftragsnummer = 'RE-51'");
            speichereBelege({b}, positionen);
        }
        starte([&](Zavevoz_Hauptform& h) {
            imEditor(h, "RE-51", [&](Zavevoz_Zavevozform* f) {
                f->waehleReiter(Zavevoz_Zavevozform::Positionen);
                warte();
                Listenfeld* liste = f->ListView1();
                ASSERT_EQ(liste->zeilen(), 2);
                klickeAufZeile(liste, 0);
                Datumsfeld* datum = f->datum(QStringLiteral("DTPicker5"));
                ASSERT_TRUE(datum->isEnabled());
                EXPECT_EQ(datum->text(), "04.03.2025");
                tastatur::klicke(datum, QPoint(6, datum->height() / 2));  // on the day
                ASSERT_EQ(tastatur::fokus(), datum);
                tastatur::tippe(QStringLiteral("1.2.27"));
                if (zeileKlicken) {
                    klickeAufZeile(liste, 1);
                    EXPECT_EQ(datum->text(), "10.03.2025") << "the box shows the row clicked";
                    EXPECT_EQ(liste->text(0, QStringLiteral("Lieferdatum")), "01.02.2027");
                } else {
                    auto* speichern = kind<QPushButton>(f, "Command1");
                    tastatur::klicke(speichern, speichern->rect().center());
                    warte();
                }
            });
        });
        EXPECT_EQ(
            schale(Dateien::Zavevoz, QStringLiteral("SELECT substr(lieferdatum, 1, 10) FROM artikel WHERE "
                                                    "auftragsnummer = 'RE-51' ORDER BY dbPosition")),
            "2027-02-01\n2025-03-10");
    }
}

// 7. Reminder dates go through the one date reader: "1.1.27", "01.01.27" and "2027-01-01" are 1 January
// 2027; "31.02.2027" is refused naming its box, which shows what it had.
TEST_F(Tastaturfaelle, Fall7_MahndatenGehenDurchDenEinenDatumsleser) {
    const qsizetype vorher = weg().log.size();
    starte([&](Zavevoz_Hauptform& h) {
        imEditor(h, "RE-50", [&](Zavevoz_Zavevozform* f) {
            f->waehleReiter(Zavevoz_Zavevozform::Info);
            warte();
            auto* gemahnt = kind<QCheckBox>(f, "Check4");
            tastatur::klicke(gemahnt, QPoint(4, gemahnt->height() / 2));
            warte();
            ASSERT_TRUE(gemahnt->isChecked());
            const std::pair<const char*, const char*> daten[] = {{"Text19", "1.1.27"},
                                                                 {"Text24", "01.01.27"}};
            for (const auto& [box, text] : daten) {
                tippeUeber(f->text(QString::fromLatin1(box)), QString::fromLatin1(text));
                EXPECT_EQ(f->text(QString::fromLatin1(box))->text(), "01.01.2027") << box;
            }
            tippeUeber(f->text(QStringLiteral("Text25")), QStringLiteral("31.02.2027"));
            EXPECT_EQ(f->text(QStringLiteral("Text25"))->text(), "");
            tippeUeber(f->text(QStringLiteral("Text25")), QStringLiteral("2027-01-01"));
            EXPECT_EQ(f->text(QStringLiteral("Text25"))->text(), "01.01.2027");
        });
    });
    const QString log = meldungenSeit(weg(), vorher);
    EXPECT_TRUE(
        log.contains(QStringLiteral("Im Feld „3. Mahnung am“ steht kein gültiges Datum: „31.02.2027“.")))
        << log.toStdString();
    EXPECT_FALSE(log.contains(QStringLiteral("mahndatum falsch"))) << log.toStdString();
    EXPECT_EQ(
        schale(Dateien::Zavevoz,
               QStringLiteral("SELECT mahnstatus, substr(mahndatum1, 1, 10), substr(mahndatum2, 1, 10), "
                              "substr(mahndatum3, 1, 10) FROM zavevoz WHERE auftragsnummer = 'RE-50'")),
        "3|2027-01-01|2027-01-01|2027-01-01");
}

// 8. Whole-number boxes refuse a fraction naming the box, never round it: the article's delivery time and
// warranty ("24 Monate" is 24), the counter of a number range.
TEST_F(Tastaturfaelle, Fall8_GanzzahlfelderLehnenBruecheAb) {
    const qsizetype vorher = weg().log.size();
    starte([&](Zavevoz_Hauptform& h) {
        hauptknopf(h, "Command1")->click();
        hauptknopf(h, "Command3")->click();
        ASSERT_TRUE(klickeZeile(h.ListView1(), 1, QStringLiteral("A-100")));
        imFenster(
            h, "Zavevoz_Artikelform", [&] { menue(h, "artikelmenu(1)"); },
            [&](QWidget* f) {
                zeigeReiter(f, QStringLiteral("Preise && Lieferanten"));
                tippeUeber(kind<QLineEdit>(f, "Text10"), QStringLiteral("2,5"));
                zeigeReiter(f, QStringLiteral("Allgemein"));
                tippeUeber(kind<QLineEdit>(f, "Text19"), QStringLiteral("24 Monate"));
                kind<QAbstractButton>(f, "Command1")->click();
                warte();
                ASSERT_TRUE(f->isVisible()) << "the save refused the delivery time";
                zeigeReiter(f, QStringLiteral("Preise && Lieferanten"));
                tippeUeber(kind<QLineEdit>(f, "Text10"), QStringLiteral("3"));
                kind<QAbstractButton>(f, "Command1")->click();
                warte();
            });
        imFenster(
            h, "Zavevoz_Grundeinstellungen", [&] { menue(h, "artikelstamm(5)"); },
            [&](QWidget* f) {
                auto* liste = kind<QAbstractItemView>(f, "ListView1");
                listenbedienung::klicke(liste, 0);
                QLineEdit* zaehler = kind<QLineEdit>(f, "Text2");
                const QString gespeichert = zaehler->text();
                tippeUeber(zaehler, gespeichert + QStringLiteral(",6"));
                EXPECT_EQ(zaehler->text(), gespeichert);
                EXPECT_EQ(liste->model()->index(0, 3).data().toString(), gespeichert);
                kind<QAbstractButton>(f, "Command1")->click();
            });
    });
    const QString log = meldungenSeit(weg(), vorher);
    EXPECT_TRUE(log.contains(QStringLiteral("Im Feld „Lieferzeit“ steht „2,5“. Das Feld nimmt ganze Zahlen")))
        << log.toStdString();
    EXPECT_TRUE(log.contains(QStringLiteral("Im Feld „Aktuelle Nummer“ steht „"))) << log.toStdString();
    EXPECT_EQ(schale(Dateien::Artikel, QStringLiteral("SELECT lieferzeit, garantiemonate FROM artikel WHERE "
                                                      "artikelnummer = 'A-100'")),
              "3|24");
}

// 9. An emptied box shows the stored value again when it is left, a lone "-" is refused naming the box:
// never an empty box over a kept value (payment terms, the price of a secondary service, a label row).
TEST_F(Tastaturfaelle, Fall9_GeleerteFelderZeigenWiederWasGespeichertIst) {
    const qsizetype vorher = weg().log.size();
    starte([&](Zavevoz_Hauptform& h) {
        imFenster(
            h, "Zavevoz_Grundeinstellungen", [&] { menue(h, "artikelstamm(5)"); },
            [&](QWidget* f) {
                zeigeReiter(f, QStringLiteral("Zahlungsbedingungen"));
                auto* bedingungen = kind<QAbstractItemView>(f, "ListView3");
                listenbedienung::klicke(bedingungen, 2);
                ASSERT_EQ(kind<QLineEdit>(f, "Text6")->text(), "30 Tage netto - 7 Tage 2%");
                const std::pair<const char*, const char*> felder[] = {
                    {"Text14", "2"}, {"Text12", "7"}, {"Text13", "30"}};
                for (const auto& [box, wert] : felder) {
                    leere(kind<QLineEdit>(f, box));
                    EXPECT_EQ(kind<QLineEdit>(f, box)->text(), wert) << box;
                    tippeUeber(kind<QLineEdit>(f, box), QStringLiteral("-"));
                    EXPECT_EQ(kind<QLineEdit>(f, box)->text(), wert) << box;
                }
                zeigeReiter(f, QStringLiteral("Nebenleistungen"));
                auto* leistungen = kind<QAbstractItemView>(f, "ListView2");
                listenbedienung::klicke(leistungen, 0);
                QLineEdit* preis = kind<QLineEdit>(f, "Text7");
                const QString gespeichert = preis->text();
                ASSERT_FALSE(gespeichert.isEmpty());
                leere(preis);
                EXPECT_EQ(preis->text(), gespeichert);
                auto* speichern = kind<QPushButton>(f, "Command1");
                tastatur::fokussiere(preis);
                tastatur::allesWaehlen();
                tastatur::taste(Qt::Key_Backspace);
                tastatur::klicke(speichern, speichern->rect().center());
            });
        imFenster(
            h, "Zavevoz_Artikeletiketten", [&] { menue(h, "artikelstamm(7)"); },
            [&](QWidget* f) {
                // 0 as size and -3 as height are refused, naming the box: the settings and the box keep 8
                // and 6.
                tippeUeber(kind<QComboBox>(f, "Combo3(0)"), QStringLiteral("0"));
                EXPECT_EQ(kind<QComboBox>(f, "Combo3(0)")->currentText(), "8");
                tippeUeber(kind<QLineEdit>(f, "Text2(0)"), QStringLiteral("-3"));
                EXPECT_EQ(kind<QLineEdit>(f, "Text2(0)")->text(), "6");
                leere(kind<QLineEdit>(f, "Text2(0)"));
                EXPECT_EQ(kind<QLineEdit>(f, "Text2(0)")->text(), "6");
                leere(kind<QComboBox>(f, "Combo3(0)"));
                EXPECT_EQ(kind<QComboBox>(f, "Combo3(0)")->currentText(), "8");
                f->close();
            });
    });
    const QString log = meldungenSeit(weg(), vorher);
    for (const char* box : {"Skonto (%)", "Skontotage", "Nettotage"})
        EXPECT_TRUE(log.contains(
            QStringLiteral("Im Feld „%1“ steht keine gültige Zahl: „-“.").arg(QString::fromUtf8(box))))
            << box << "\n"
            << log.toStdString();
    EXPECT_TRUE(
        log.contains(QStringLiteral("Im Feld „Größe Zeile 1“ steht „0“. Das Feld nimmt Größen von 1 bis")))
        << log.toStdString();
    EXPECT_TRUE(log.contains(QStringLiteral("Im Feld „Höhe in mm Zeile 1“ steht „-3“.")))
        << log.toStdString();
    EXPECT_EQ(schale(Dateien::Global,
                     QStringLiteral("SELECT printf('%g|%d|%d', skonto, skontotage, nettotage) FROM "
                                    "zahlungsbedingungen WHERE bezeichnung = '30 Tage netto - 7 Tage 2%'")),
              "2|7|30");
    // Neither row value was written: the label prints with the defaults the boxes show.
    EXPECT_EQ(einstellung("EtikettVarFontSize0"), "<fehlt>");
    EXPECT_EQ(einstellung("EtikettVarZeichen0"), "<fehlt>");
}

// 10. Customer payment days refuse a negative number, the mail port anything that is no port, naming the box.
TEST_F(Tastaturfaelle, Fall10_ZahlungstageUndPortLehnenAbWasSieNichtNehmen) {
    const qsizetype vorher = weg().log.size();
    starte([&](Zavevoz_Hauptform& h) {
        hauptknopf(h, "Command1")->click();
        hauptknopf(h, "Command12")->click();
        ASSERT_TRUE(klickeZeile(h.ListView1(), 0, QStringLiteral("10001")));
        imFenster(
            h, "Zavevoz_Kundenform", [&] { menue(h, "kundenmenu(1)"); },
            [&](QWidget* f) {
                zeigeReiter(f, QStringLiteral("Preise und Konditionen"));
                tippeUeber(kind<QLineEdit>(f, "Text29"), QStringLiteral("-5"));
                kind<QAbstractButton>(f, "Command1")->click();
                warte();
                EXPECT_TRUE(f->isVisible()) << "the save refused the days";
                tippeUeber(kind<QLineEdit>(f, "Text29"), QStringLiteral("14"));
                kind<QAbstractButton>(f, "Command1")->click();
                warte();
            });
        imFenster(
            h, "Zavevoz_Grundeinstellungen", [&] { menue(h, "artikelstamm(5)"); },
            [&](QWidget* f) {
                zeigeReiter(f, QStringLiteral("Formular/Email"));
                // The port counts with "Secure Versand SSL verwenden", which opens it.
                if (auto* ssl = kind<QCheckBox>(f, "Check_ssl"); !ssl->isChecked()) ssl->click();
                QLineEdit* port = kind<QLineEdit>(f, "Text_portnummer");
                tippeUeber(port, QStringLiteral("abc"));
                EXPECT_EQ(port->text(), "");
                tippeUeber(port, QStringLiteral("587"));
                kind<QAbstractButton>(f, "Command1")->click();
            });
    });
    const QString log = meldungenSeit(weg(), vorher);
    EXPECT_TRUE(
        log.contains(QStringLiteral("Im Feld „ohne Abzug“ steht „-5“. Das Feld nimmt ganze Tage von 0 bis")))
        << log.toStdString();
    EXPECT_TRUE(log.contains(QStringLiteral("Im Feld „Port“ steht keine gültige Zahl: „abc“.")))
        << log.toStdString();
    EXPECT_EQ(schale(Dateien::Kunden,
                     QStringLiteral("SELECT zahlungsziel FROM kunden WHERE kundennummer = '10001'")),
              "14");
    EXPECT_EQ(einstellung("Bee_Port"), "587");
}

// 11. The order discount on a negative net of main services (a position -1 x 100,00) states a range that can
// be met: -10 is taken, 10 is refused with the range from -100 to 0 and why.
TEST_F(Tastaturfaelle, Fall11_RabattAufNegativenNettobetragNenntErfuellbarenBereich) {
    const qsizetype vorher = weg().log.size();
    starte([&](Zavevoz_Hauptform& h) {
        imEditor(h, "RE-50", [&](Zavevoz_Zavevozform* f) {
            auto& z = zustand();
            z.Positionen[1].menge = -1;
            z.Positionen[1].preis = 100;
            z.Positionen[1].normalpreis = 100;
            f->ZeigeArtikelPos();
            f->waehleReiter(Zavevoz_Zavevozform::Gesamtbetrag);
            warte();
            ASSERT_EQ(DeutscheZahl(f->text(QStringLiteral("Text28"))->text()), -100.0);
            QLineEdit* betrag = f->text(QStringLiteral("Text29"));
            tippeUeber(betrag, QStringLiteral("10"));
            EXPECT_EQ(betrag->text(), "0,0000");
            tippeUeber(betrag, QStringLiteral("-10"));
            EXPECT_EQ(f->text(QStringLiteral("Text27"))->text(), "10,0000");
        });
    });
    const QString log = meldungenSeit(weg(), vorher);
    EXPECT_TRUE(log.contains(
        QStringLiteral("Im Feld „Rabattbetrag“ steht „10“. Das Feld nimmt Beträge von -100 bis 0 "
                       "mit höchstens 2 Nachkommastellen. Der Rabatt ist höchstens der "
                       "Nettobetrag der Hauptleistungen; bei einem negativen Nettobetrag ist "
                       "er negativ.")))
        << log.toStdString();
}

}  // namespace tastaturfaelle
