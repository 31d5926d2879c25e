// "Mahnen" acts on the document as it is stored when it runs, not on the list as it was built: the template
// and the question follow the stored level, a document paid meanwhile is not dunned, and a level another
// workstation raised meanwhile is never lowered. Stored rows read back with the stock shell.
#include <QDate>

#include "core/fenster.h"
#include "datastore/aktion.h"
#include "datastore/belegvermerke.h"
#include "output/fenster_installieren.h"
#include "support/arbeitsplatz.h"
#include "support/sqlcipherschale.h"
#include "uebersichttest.h"

namespace {

using Ausgabeoeffner = std::remove_reference_t<decltype(GibZavevozAus())>;

// A date never set, as the file holds it.
const QString Nulldatum = QStringLiteral("1899-12-30T00:00:00");

class MahnenAktion : public UebersichtTest {
  protected:
    void SetUp() override {
        UebersichtTest::SetUp();
        InstalliereAusgabeFenster();
        auto& z = zustand();
        for (qint16 art = 0; art < BelegartAnzahl; ++art) {
            z.GeladeneNummernkreise[art + 1].bezeichnung = Belegartname(art);
            z.GeladeneNummernkreise[art + 1].type = art;
        }
        ausgabe_ = std::make_unique<OeffnerErsatz<Ausgabeoeffner>>(
            GibZavevozAus(), [this](NummernkreisSatz&, QString& nummer, qint16&, qint16&) {
                auto& z = zustand();
                gedruckt_ << nummer + u' ' + z.GewaehltesFormular;
                z.AktuellerAusgabemodus = KeineAusgabe;
                z.AusgabeErfolgreich = 1;
            });
        speichere({beleg("RE-1", Rechnung, QDate(2025, 1, 2), 100),
                   beleg("RE-2", Rechnung, QDate(2025, 1, 5), 200),
                   beleg("RE-4", Rechnung, QDate(2025, 1, 8), 50)});
    }
    void TearDown() override {
        bediener_.reset();
        ausgabe_.reset();
        UebersichtTest::TearDown();
    }
    // Prints in the print dialog once it shows, after `vorher` (what another workstation does meanwhile).
    void druckeImDialog(std::function<void()> vorher = {}) {
        bediener_ = std::make_unique<QTimer>();
        bediener_->setInterval(5);
        QObject::connect(bediener_.get(), &QTimer::timeout, [this, vorher] {
            QWidget* d = QApplication::activeModalWidget();
            if (!d || d->objectName() != u"Zavevoz_Druckform" || !d->isVisible()) return;
            bediener_->stop();
            formular_ = zustand().GewaehltesFormular;
            if (vorher) vorher();
            d->findChild<QPushButton*>(QStringLiteral("Command3"))->click();
        });
        bediener_->start();
    }
    void waehleBeleg(const QString& nummer) {
        if (panel().isHidden()) panel().Command8_Click();
        const int zeile = int(spalte("Belegnr.").indexOf(nummer));
        ASSERT_GE(zeile, 0) << nummer.toStdString();
        klickeZeile(zeile);
    }
    QString gespeichert(const QString& nummer, const char* spalten) {
        const Schalenergebnis r =
            FuehreSqlcipherAus(datei(Dateien::Zavevoz), zustand().Datenbankschluessel,
                               QStringLiteral("SELECT %1 FROM zavevoz WHERE auftragsnummer = '%2';")
                                   .arg(QString::fromLatin1(spalten), nummer));
        EXPECT_TRUE(r.ok()) << r.fehler.toStdString();
        return r.ausgabe.trimmed();
    }
    static void woanders(const std::function<void()>& schritte) { AndererArbeitsplatz(schritte); }

    QStringList gedruckt_;
    QString formular_;

  private:
    std::unique_ptr<OeffnerErsatz<Ausgabeoeffner>> ausgabe_;
    std::unique_ptr<QTimer> bediener_;
};

}  // namespace

// With the list built, another workstation raises RE-1 to level 2: the reminder is the level-2 one, the
// question goes from 2 to 3, and 3 is stored.
TEST_F(MahnenAktion, StufeIstDieGespeicherteNichtDieDerListe) {
    waehleBeleg("RE-1");
    ASSERT_EQ(zustand().AktuelleMahnstufe, 0) << "the list was built at level 0";
    woanders([] {
        VermerkeMahnung("RE-1", 1);
        VermerkeMahnung("RE-1", 2);
    });
    druckeImDialog();
    dlg().erwarteMeldung(dialoge::Antwort::Ja, "Soll der Mahnstatus von Stufe 2 auf Stufe 3 erhöht werden?");
    knopf("Command31")->click();
    EXPECT_EQ(formular_, "Zahlungserinnerung (2)") << "the template of the level after the stored one";
    EXPECT_EQ(gedruckt_, QStringList{"RE-1 Zahlungserinnerung (2)"});
    EXPECT_EQ(gespeichert("RE-1", "mahnstatus"), "3");
}

// Another workstation marks RE-2 paid (or takes its whole amount without archiving it): no reminder is
// printed and no level stored on a paid invoice; the user is told.
TEST_F(MahnenAktion, BezahlteRechnungWirdNichtGemahnt) {
    struct Fall {
        const char* nummer;
        std::function<void()> woanders;
    };
    const Fall faelle[] = {
        {"RE-2", [] { ArchiviereZavevoz("RE-2", 1, QString()); }},
        {"RE-4",
         [] {
             Aktion a(QStringLiteral("Testdaten"), {{Dateien::Zavevoz}});
             a.verbindung().fuehreAus(
                 u"UPDATE zavevoz SET abschlag = bruttobetrag WHERE auftragsnummer = 'RE-4'");
             a.bestaetige();
         }},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.nummer);
        const QString nummer = QString::fromLatin1(f.nummer);
        waehleBeleg(nummer);
        woanders(f.woanders);
        dlg().erwarteMeldung(
            dialoge::Antwort::OK,
            QStringLiteral("Der Deduziz %1 wurde inzwischen bezahlt und wird nicht gemahnt.").arg(nummer));
        knopf("Command31")->click();
        EXPECT_TRUE(gedruckt_.isEmpty());
        EXPECT_EQ(gespeichert(nummer, "mahnstatus, mahndatum1"), "0|" + Nulldatum);
    }
}

// Another workstation deletes RE-2 after the list showed it: no reminder, the user is told, and the list
// loses its row.
TEST_F(MahnenAktion, GeloeschteRechnungWirdNichtGemahnt) {
    waehleBeleg("RE-2");
    woanders([] {
        Aktion a(QStringLiteral("Testdaten"), {{Dateien::Zavevoz}});
        a.verbindung().fuehreAus(u"DELETE FROM zavevoz WHERE auftragsnummer = 'RE-2'");
        a.bestaetige();
    });
    dlg().erwarteMeldung(dialoge::Antwort::OK,
                         "Der Deduziz RE-2 wurde inzwischen an einem anderen Arbeitsplatz gelöscht.");
    knopf("Command31")->click();
    EXPECT_TRUE(dlg().alleVerbraucht()) << dlg().offeneErwartungen().toStdString();
    EXPECT_TRUE(gedruckt_.isEmpty());
    EXPECT_FALSE(spalte("Belegnr.").contains("RE-2"));
}

// While the reminder prints, another workstation raises the level or the invoice gets paid: "Ja" stores
// nothing, never a lower level, and says why.
TEST_F(MahnenAktion, AenderungWaehrendDesDrucksWirdNichtUeberschrieben) {
    struct Fall {
        const char* nummer;
        std::function<void()> woanders;
        const char* meldung;
        const char* stufe;
    };
    const Fall faelle[] = {
        {"RE-1", [] { VermerkeMahnung("RE-1", 2); }, "hat inzwischen bereits die Mahnstufe 2; sie bleibt so.",
         "2"},
        {"RE-2", [] { ArchiviereZavevoz("RE-2", 1, QString()); },
         "wurde inzwischen bezahlt; die Mahnstufe bleibt 0.", "0"},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.nummer);
        const QString nummer = QString::fromLatin1(f.nummer);
        waehleBeleg(nummer);
        druckeImDialog([&] { woanders(f.woanders); });
        dlg().erwarteMeldung(dialoge::Antwort::Ja, "von Stufe 0 auf Stufe 1");
        dlg().erwarteMeldung(dialoge::Antwort::OK, QString::fromUtf8(f.meldung));
        knopf("Command31")->click();
        EXPECT_EQ(gespeichert(nummer, "mahnstatus"), f.stufe);
        EXPECT_EQ(gespeichert(nummer, "mahndatum1"), Nulldatum);
        EXPECT_EQ(dlg().aufzeichnung().back().titel, "Mahnstatus ändern");
    }
}

// Another program stored what was paid of RE-2 as a word: no reminder is printed and no level stored; the
// user is told where the word stands.
TEST_F(MahnenAktion, AbschlagAlsWortWirdGenanntUndNichtGemahnt) {
    waehleBeleg("RE-2");
    woanders([] {
        Aktion a(QStringLiteral("Testdaten"), {{Dateien::Zavevoz}});
        a.verbindung().fuehreAus(u"UPDATE zavevoz SET abschlag = 'zwanzig' WHERE auftragsnummer = 'RE-2'");
        a.bestaetige();
    });
    dlg().erwarteMeldung(dialoge::Antwort::OK,
                         "Der Wert „zwanzig“ in „abschlag“ des Belegs RE-2 ist keine "
                         "Zahl; es wird nicht gemahnt.");
    knopf("Command31")->click();
    EXPECT_TRUE(dlg().alleVerbraucht()) << dlg().offeneErwartungen().toStdString();
    EXPECT_TRUE(gedruckt_.isEmpty());
    EXPECT_EQ(gespeichert("RE-2", "mahnstatus, abschlag"), "0|zwanzig");
}
