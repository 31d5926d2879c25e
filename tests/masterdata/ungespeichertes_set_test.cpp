// A set that is not stored yet is neither assembled nor dismantled: its components' stock stays, no journal
// row names it, and "Abbrechen" leaves no article behind.
#include <QCheckBox>
#include <QMouseEvent>
#include <QTabWidget>
#include <QTreeWidget>

#include "core/fenster.h"
#include "datastore/datenbankdateien.h"
#include "masterdata/artikelstuecklistenseite.h"

#include "artikelformtest.h"

namespace {

// Each test starts with a stock journal database and component A-1 holding 10 pieces, so the
// checks can see whether any stock moved or any booking was written.
class UngespeichertesSet : public Artikelform {
  protected:
    void SetUp() override {
        Artikelform::SetUp();
        ErstelleLagerbewegungenDatenbank();
        ArtikelSatz a = artikel("A-1", "Schraube M6", "WZ");
        a.bestand = 10;
        schreibeArtikel({a});
    }
    // Counts the rows of Buchungen in the stock journal; 0 means no assembly or dismantling was
    // booked.
    static qint64 journalzeilen() {
        datenbank::Verbindung v = OeffneDatenbank(Dateien::Lagerbewegungen);
        datenbank::Abfrage a = v.bereite(u"SELECT COUNT(*) FROM Buchungen");
        a.schritt();
        return a.ganz(0);
    }
};

}  // namespace

TEST_F(UngespeichertesSet, MontierenUndZerlegenWerdenAbgelehnt) {
    oeffne();
    text("Text2")->setText("SET-NEU");
    text("Text4")->setText("Befestigungsset");
    f->SSTab1()->setCurrentIndex(Zavevoz_Artikelform::Stueckliste);
    check("Check4")->setChecked(true);
    // The article choice is replaced so that it picks A-1; the quantity prompt that follows is
    // answered with 2.
    OeffnerErsatz auswahl(OeffneArtikelauswahl(), [] { zustand().GewaehlteArtikelnummer = "A-1"; });
    dlg().erwarteEingabe(QStringLiteral("2"), "Bitte geben Sie die Menge an:");
    knopf("Command8")->click();
    // The set must have its one component before the refusals are tried.
    ASSERT_EQ(f->stuecklistenseite()->ListView2()->topLevelItemCount(), 1);

    // One set, several sets (right button), dismantling: each refused with the same message, nothing asked.
    text("Text13")->setText("3");
    // Sends a right-button press and release, the several-sets gesture, which click() does not
    // produce.
    auto rechtsklick = [](QWidget* knopf) {
        const QPointF p(5, 5);
        QMouseEvent druecken(QEvent::MouseButtonPress, p, knopf->mapToGlobal(p), Qt::RightButton,
                             Qt::RightButton, Qt::NoModifier);
        QApplication::sendEvent(knopf, &druecken);
        QMouseEvent los(QEvent::MouseButtonRelease, p, knopf->mapToGlobal(p), Qt::RightButton, Qt::NoButton,
                        Qt::NoModifier);
        QApplication::sendEvent(knopf, &los);
    };
    // Four refusals, one for each left and right click on Command5 and Command7.
    for (int i = 0; i < 4; ++i) dlg().erwarteMeldung(dialoge::Antwort::OK, "noch nicht gespeichert");
    knopf("Command5")->click();
    rechtsklick(knopf("Command5"));
    knopf("Command7")->click();
    rechtsklick(knopf("Command7"));
    EXPECT_TRUE(dlg().alleVerbraucht()) << dlg().offeneErwartungen().toStdString();
    // The only input dialog is the component quantity asked above.
    EXPECT_TRUE(dlg().aufrufe(SkriptDialoge::Art::Eingabe).size() == 1u) << "no number of sets asked";
    EXPECT_EQ(text("Text13")->text(), "3");

    // Cancelling closes the window; A-1 keeps 10 pieces, and SET-NEU is not stored.
    knopf("Command3")->click();
    EXPECT_FALSE(offen());
    EXPECT_DOUBLE_EQ(ZahlVon(zeile("A-1").bestand), 10);
    EXPECT_TRUE(zeilen("SET-NEU").empty());
    EXPECT_EQ(journalzeilen(), 0);
}
