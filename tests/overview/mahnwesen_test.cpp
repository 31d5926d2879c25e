// The dunning and the list actions of the company overview; reminders go through the real print dialog
// (its output entry records instead of printing).
#include <QDate>

#include "core/fenster.h"
#include "output/fenster_installieren.h"
#include "uebersichttest.h"

namespace {

using Ausgabeoeffner = std::remove_reference_t<decltype(GibZavevozAus())>;
using Editoroeffner = std::remove_reference_t<decltype(OeffneZavevozform())>;
using Listendrucker = std::remove_reference_t<decltype(ListeDrucken())>;

class Mahnwesen : public UebersichtTest {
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
        ZavevozSatz dritte = beleg("RE-3", Rechnung, QDate(2025, 1, 10), 300);
        dritte.mahnstatus = Mahnung3;
        dritte.mahndatum3 = DatumZeit::aus(QDate(2025, 3, 1));
        ZavevozSatz erste = beleg("RE-2", Rechnung, QDate(2025, 1, 5), 200);
        erste.mahnstatus = Mahnung1;
        erste.mahndatum1 = DatumZeit::aus(QDate(2025, 2, 1));
        speichere({beleg("RE-1", Rechnung, QDate(2025, 1, 2), 100), erste, dritte,
                   beleg("GU-1", Gutschrift, QDate(2025, 1, 20), -50),
                   beleg("RE-9", Rechnung, QDate(2025, 1, 3), 900, Abgeschlossen)});
    }
    void TearDown() override {
        bediener_.reset();
        ausgabe_.reset();
        UebersichtTest::TearDown();
    }

    // Acts on the print dialog once it is shown (a button of it: "Command3" prints, "Command1" cancels).
    void imDruckdialog(std::function<void(QWidget*)> handlung) {
        bediener_ = std::make_unique<QTimer>();
        bediener_->setInterval(5);
        QObject::connect(bediener_.get(), &QTimer::timeout, [this, handlung] {
            QWidget* d = QApplication::activeModalWidget();
            if (!d || d->objectName() != u"Zavevoz_Druckform" || !d->isVisible()) return;
            bediener_->stop();
            handlung(d);
        });
        bediener_->start();
    }
    static QStringList formulare(QWidget* d) {
        auto* l = d->findChild<Listenfeld*>(QStringLiteral("ListView1"));
        QStringList n;
        for (int i = 0; i < l->zeilen(); ++i) n << l->text(i);
        return n;
    }
    // Opens the open receivables through "Mahnwesen" and clicks the row of a number.
    void waehleBeleg(const QString& nummer) {
        if (panel().isHidden()) panel().Command8_Click();
        const int zeile = int(spalte("Belegnr.").indexOf(nummer));
        ASSERT_GE(zeile, 0) << nummer.toStdString();
        klickeZeile(zeile);
    }

    QStringList gedruckt_;

  private:
    std::unique_ptr<OeffnerErsatz<Ausgabeoeffner>> ausgabe_;
    std::unique_ptr<QTimer> bediener_;
};

// Today as the program's clock reads it (the overview's tests set it).
QString heute() {
    return DatumZeit::heute().deutschDatum();
}

}  // namespace

TEST_F(Mahnwesen, VoreinstellungZeigtDieOffenenForderungenOhneGrafik) {
    auto& z = zustand();
    z.AktuelleListenansicht = Kundenliste;
    panel().Command8_Click();
    EXPECT_EQ(dienste_, (QStringList{"Combo3 leer", "AlleButtonsEin", "Command11 aus"}));
    EXPECT_EQ(z.AktuelleListenansicht, Zavevozsliste);
    EXPECT_TRUE(panel().isVisible());
    auto* jahre = c<Kombinationsfeld>("Combo2");
    ASSERT_EQ(jahre->count(), 5);
    EXPECT_EQ(jahre->itemText(0), "2025");
    EXPECT_EQ(jahre->itemText(4), "2021");
    EXPECT_EQ(c<Kombinationsfeld>("Combo4")->text(), "2");
    EXPECT_EQ(z.AktuelleStatistik, OffeneForderungen);
    EXPECT_EQ(spalte("Belegnr."), (QStringList{"RE-1", "RE-2", "RE-3", "GU-1", ""}));
    EXPECT_EQ(liste()->text(1, "Mahnstufe"), "1 [01.02.2025]");
    EXPECT_FALSE(graph()->zeigtDaten());
    EXPECT_TRUE(knopf("Command31")->isVisible());
    EXPECT_FALSE(knopf("Command31")->isEnabled());
    EXPECT_FALSE(c<QCheckBox>("Check2")->isChecked());

    // The stored choice shows again afterwards.
    SchreibeEinstellung(AnwendungZavevoz, AbschnittDeduziz, QStringLiteral("ShowGraph"), QStringLiteral("1"));
    panel().Command8_Click();
    EXPECT_TRUE(c<QCheckBox>("Check2")->isChecked());
    EXPECT_FALSE(graph()->zeigtDaten());
}

TEST_F(Mahnwesen, ZeileKlickenMenueUndRanglisten) {
    auto& z = zustand();
    waehleBeleg("RE-2");
    EXPECT_EQ(z.GewaehlteZavevozsnummer, "RE-2");
    EXPECT_EQ(z.AktuelleMahnstufe, 1);
    EXPECT_TRUE(knopf("Command31")->isEnabled());
    EXPECT_EQ(dienste_.back(), "Belegmenü an");

    // The totals row has no document: the document items go off.
    klickeZeile(liste()->zeilen() - 1);
    EXPECT_EQ(z.GewaehlteZavevozsnummer, "");
    EXPECT_EQ(z.AktuelleMahnstufe, 0);
    EXPECT_EQ(dienste_.back(), "Belegmenü aus");
    // "Mahnen" without a document does nothing.
    knopf("Command31")->click();
    EXPECT_TRUE(gedruckt_.isEmpty());

    // The right button pops up the document menu; the keys move the selection as clicks do.
    QMouseEvent los(QEvent::MouseButtonRelease, QPointF(20, 10), QPointF(20, 10), Qt::RightButton,
                    Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(liste()->viewport(), &los);
    EXPECT_EQ(dienste_.back(), "Belegmenü gezeigt");
    liste()->waehleZeile(0);
    taste(liste(), Qt::Key_Down);
    EXPECT_EQ(z.GewaehlteZavevozsnummer, liste()->text(liste()->currentIndex().row(), "Belegnr."));

    // In the rankings the list's rows are no documents: nothing happens.
    z.AktuelleStatistik = Artikelumsaetze;
    dienste_.clear();
    klickeZeile(0);
    QApplication::sendEvent(liste()->viewport(), &los);
    panel().ListView2_DblClick();
    EXPECT_TRUE(dienste_.isEmpty());
    EXPECT_TRUE(panel().isVisible());
}

TEST_F(Mahnwesen, MahnungGedrucktUndStufeErhoeht) {
    auto& z = zustand();
    waehleBeleg("RE-1");
    qint16 laeuftImDialog = 0;
    imDruckdialog([&](QWidget* d) {
        laeuftImDialog = z.MahndruckLaeuft;
        EXPECT_EQ(formulare(d), (QStringList{"Zahlungserinnerung", "Zahlungserinnerung (1)",
                                             "Zahlungserinnerung (2)", "Zahlungserinnerung (3)"}));
        d->findChild<QPushButton*>(QStringLiteral("Command3"))->click();
    });
    dlg().erwarteMeldung(dialoge::Antwort::Ja,
                         QStringLiteral("Soll der Mahnstatus von Stufe 0 auf Stufe 1 erhöht "
                                        "werden?\r\nWählen Sie 'Nein' um den aktuellen "
                                        "Mahnstatus beizubehalten"));
    knopf("Command31")->click();
    EXPECT_EQ(laeuftImDialog, 1);
    EXPECT_EQ(gedruckt_, QStringList{"RE-1 Zahlungserinnerung"});
    EXPECT_EQ(dlg().aufzeichnung().back().titel, "Mahnstatus ändern");
    EXPECT_EQ(dlg().aufzeichnung().back().symbol, dialoge::Symbol::Keins);

    const ZavevozSatz b = gespeichert("RE-1");
    EXPECT_EQ(b.mahnstatus, Mahnung1);
    EXPECT_EQ(b.mahndatum1.deutschDatum(), heute());
    EXPECT_TRUE(b.beleghistory.contains("\r\nMahnung mit Mahnstufe 1 am " + heute()))
        << b.beleghistory.toStdString();
    // The list is rebuilt without the chart and shows the new level.
    EXPECT_EQ(liste()->text(int(spalte("Belegnr.").indexOf("RE-1")), "Mahnstufe"), "1 [" + heute() + "]");
    EXPECT_FALSE(graph()->zeigtDaten());
    EXPECT_EQ(z.Mahndruck, 0);
    EXPECT_EQ(z.AktuelleMahnstufe, 0);
    EXPECT_EQ(z.MahndruckLaeuft, 0);
    EXPECT_FALSE(knopf("Command31")->isEnabled());
}

TEST_F(Mahnwesen, NeinAbbrechenUndLetzteStufe) {
    auto& z = zustand();
    auto drucke = [](QWidget* d) { d->findChild<QPushButton*>(QStringLiteral("Command3"))->click(); };

    // "Nein": printed, the level stays.
    waehleBeleg("RE-2");
    imDruckdialog([&](QWidget* d) {
        EXPECT_EQ(z.GewaehltesFormular, "Zahlungserinnerung (1)") << "the template of the next level";
        drucke(d);
    });
    dlg().erwarteMeldung(dialoge::Antwort::Nein, QStringLiteral("von Stufe 1 auf Stufe 2"));
    knopf("Command31")->click();
    EXPECT_EQ(gespeichert("RE-2").mahnstatus, Mahnung1);
    EXPECT_EQ(z.Mahndruck, 0);
    EXPECT_EQ(z.AktuelleMahnstufe, 0);
    EXPECT_FALSE(knopf("Command31")->isEnabled());

    // "Abbrechen" in the dialog: nothing printed, no question; the same reminder can be started again.
    waehleBeleg("RE-2");
    imDruckdialog([](QWidget* d) { d->findChild<QPushButton*>(QStringLiteral("Command1"))->click(); });
    knopf("Command31")->click();
    EXPECT_EQ(gedruckt_.size(), 1);
    EXPECT_EQ(z.MahndruckLaeuft, 0);
    EXPECT_EQ(z.AktuelleMahnstufe, 1);
    EXPECT_TRUE(knopf("Command31")->isEnabled());
    EXPECT_EQ(z.GewaehlteZavevozsnummer, "RE-2");
    // Closed by the window's own command: nothing printed either.
    imDruckdialog([](QWidget* d) { d->close(); });
    knopf("Command31")->click();
    EXPECT_EQ(gedruckt_.size(), 1);
    EXPECT_EQ(gespeichert("RE-2").mahnstatus, Mahnung1);

    // Level 3: printed with the last template, no question, the level stays 3.
    waehleBeleg("RE-3");
    imDruckdialog([&](QWidget* d) {
        EXPECT_EQ(z.GewaehltesFormular, "Zahlungserinnerung (3)");
        drucke(d);
    });
    knopf("Command31")->click();
    EXPECT_EQ(gedruckt_.back(), "RE-3 Zahlungserinnerung (3)");
    EXPECT_EQ(gespeichert("RE-3").mahnstatus, Mahnung3);
    EXPECT_FALSE(knopf("Command31")->isEnabled());

    // A credit note: the dialog has no template, nothing can be printed.
    waehleBeleg("GU-1");
    imDruckdialog([](QWidget* d) {
        EXPECT_TRUE(formulare(d).isEmpty());
        EXPECT_FALSE(d->findChild<QPushButton*>(QStringLiteral("Command3"))->isEnabled());
        d->findChild<QPushButton*>(QStringLiteral("Command1"))->click();
    });
    knopf("Command31")->click();
    EXPECT_EQ(gespeichert("GU-1").mahnstatus, 0);
}

TEST_F(Mahnwesen, DoppelklickOeffnetDenEditor) {
    auto& z = zustand();
    std::vector<std::pair<QString, qint16>> aufrufe;
    OeffnerErsatz<Editoroeffner> editor(
        OeffneZavevozform(), [&] { aufrufe.emplace_back(z.GewaehlteZavevozsnummer, z.DatensatzBearbeiten); });
    waehleBeleg("RE-2");
    dienste_.clear();
    // On the row chosen (a double-click chooses the row it is on).
    const QPointF punkt = liste()->visualRect(liste()->currentIndex()).center();
    QMouseEvent doppel(QEvent::MouseButtonDblClick, punkt, punkt, Qt::LeftButton, Qt::LeftButton,
                       Qt::NoModifier);
    QApplication::sendEvent(liste()->viewport(), &doppel);
    QCoreApplication::processEvents();
    ASSERT_EQ(aufrufe.size(), 1u);
    EXPECT_EQ(aufrufe[0], std::make_pair(QStringLiteral("RE-2"), qint16(1)));
    EXPECT_EQ(z.DatensatzBearbeiten, 0);
    EXPECT_EQ(dienste_, (QStringList{"AlleButtonsEin", "Command1 aus", "Combo3 leer"}));
    EXPECT_EQ(z.AktuelleListenansicht, Zavevozsliste);
    EXPECT_TRUE(panel().isHidden());

    // Without a document (the totals row) nothing opens: a new document has its own entry.
    waehleBeleg("RE-1");
    klickeZeile(liste()->zeilen() - 1);
    panel().ListView2_DblClick();
    EXPECT_EQ(aufrufe.size(), 1u);
}

// Enter pressed in the list opens the document; an Enter that only passes through the list (the release of
// the Enter that closed a message) opens nothing.
TEST_F(Mahnwesen, NurEinImListeGedruecktesEnterOeffnetDenEditor) {
    int aufrufe = 0;
    OeffnerErsatz<Editoroeffner> editor(OeffneZavevozform(), [&] { ++aufrufe; });
    waehleBeleg("RE-2");
    QKeyEvent los(QEvent::KeyRelease, Qt::Key_Return, Qt::NoModifier);
    QApplication::sendEvent(liste(), &los);
    EXPECT_EQ(aufrufe, 0);
    QKeyEvent druck(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    QApplication::sendEvent(liste(), &druck);
    QApplication::sendEvent(liste(), &los);
    EXPECT_EQ(aufrufe, 1);
}

TEST_F(Mahnwesen, ListeninhaltDrucken) {
    Listentabelle gedruckt;
    QString titel;
    bool signiert = true;
    OeffnerErsatz<Listendrucker> drucker(
        ListeDrucken(), [&](const Listentabelle& t, const QString& ti, bool s, const QString&) {
            gedruckt = t;
            titel = ti;
            signiert = s;
            return true;
        });
    panel().Command8_Click();
    knopf("Command32")->click();
    EXPECT_EQ(titel, "Offene Forderungen 2024 - 2025");
    EXPECT_FALSE(signiert);
    ASSERT_EQ(gedruckt.spalten.size(), 15u);
    EXPECT_EQ(gedruckt.spalten[14].titel, "fällig am");
    ASSERT_EQ(gedruckt.zeilen.size(), 5u);
    EXPECT_EQ(gedruckt.zeilen[0][3], "RE-1");
}
