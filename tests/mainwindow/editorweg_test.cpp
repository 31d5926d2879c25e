// The road through the real windows: "Rechnung erstellen" in the main window, a customer and an article in
// the order editor, "Vorschau" (the document is numbered and stored), "Speichern"; then "Rechnung erstellen"
// again opens the editor on a new invoice, whatever the output action left in the shared state. And "Email
// Versand" of a listed document through the print dialog to a local SMTP server.
#include <QAbstractItemModel>
#include <QAccessible>
#include <QDialog>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTimer>
#include <QToolButton>

#include <functional>
#include <vector>

#include "core/fenster.h"
#include "core/formulardokument.h"
#include "core/steuerelemente.h"
#include "datastore/globaldaten.h"
#include "hauptformfixture.h"
#include "ordereditor/fenster_installieren.h"
#include "ordereditor/zavevoz_zavevozform.h"
#include "output/fenster_installieren.h"
#include "output/formulardatei.h"
#include "output/zavevoz_druckform.h"
#include "platform/netz.h"
#include "support/fiskaldienst.h"
#include "support/smtpdienst.h"

using namespace hauptformtest;

namespace {

// Replaces the box's text as typing does, then Enter.
void gibEin(QLineEdit* w, const QString& text, bool enter) {
    w->setFocus();
    w->selectAll();
    w->del();
    for (QChar c : text) taste(w, c.isLetter() ? Qt::Key_A : Qt::Key_1, Qt::NoModifier, QString(c));
    if (enter) taste(w, Qt::Key_Return);
}

void klicke(Zavevoz_Zavevozform& f, const char* name) {
    f.findChild<QAbstractButton*>(QString::fromLatin1(name))->click();
}

class EditorwegTest : public HauptformFixture {
  protected:
    void SetUp() override {
        HauptformFixture::SetUp();
        auto& z = zustand();
        LadeGlobaleDaten();
        z.PreisgruppenNamen = {QString(), QStringLiteral("Kundenpreis"), QStringLiteral("Händlerpreis"),
                               QStringLiteral("Großhandelspreis"), QStringLiteral("Spezialpreis")};
        z.GlobalUser = QStringLiteral("Tessmoor");
        z.ArbeitsplatzKennung = QStringLiteral("PC1");
        z.WaehrungsSymbol = QStringLiteral("€");
        z.GeladeneFormularelemente = {};
        ASSERT_TRUE(SpeichereFormular(Formularpfad(QStringLiteral("Rechnung"))));
        fuelleWarengruppen({{"WZ", "Werkzeug"}});
        speichereArtikel({artikel("HA-1", "Hammer", "WZ")});
        KundeSatz k = kunde("10001", "Bauer GmbH");
        k.nachname = QStringLiteral("Bauer");
        k.strasse = QStringLiteral("Hauptplatz 1");
        k.postleitzahl = QStringLiteral("8010");
        k.ort = QStringLiteral("Graz");
        k.steuerbareumsaetze = true;
        speichereKunden({k});
        // The real editor and output for this test only: the other tests of this program see them as before.
        merke(OeffneZavevozform());
        merke(MacheLagerFuehrung());
        merke(OeffneTextbausteinauswahl());
        merke(SchreibeKrematoriumZurueck());
        merke(GibZavevozAus());
        merke(OeffneDruckform());
        merke(OeffneEmaillog());
        merke(OeffneFormular());
        merke(OeffneMaillink());
        merke(SendeTestmail());
        InstalliereAuftragsFenster();
        InstalliereAusgabeFenster();
    }
    void TearDown() override {
        FormularDokument().ClosePreview();
        FormularDokument().CloseDoc();
        Zavevoz_Zavevozform::entlade();
        for (auto it = zurueck_.rbegin(); it != zurueck_.rend(); ++it) (*it)();
        HauptformFixture::TearDown();
    }

    // Takes the opener's entry out until the end of the test, when it comes back.
    template <class O>
    void merke(O& oeffner) {
        auto vorher = oeffner.installiere(nullptr);
        zurueck_.push_back([&oeffner, vorher]() mutable { oeffner.installiere(std::move(vorher)); });
    }
    std::vector<std::function<void()>> zurueck_;

    // Clicks "Rechnung erstellen"; `schritt` runs in the editor once it is shown. Returns whether it was.
    bool rechnungErstellen(const std::function<void(Zavevoz_Zavevozform&)>& schritt) {
        bool gezeigt = false;
        QTimer::singleShot(0, [&] {
            if (!Zavevoz_Zavevozform::hatInstanz() || !Zavevoz_Zavevozform::instanz()->isVisible()) return;
            gezeigt = true;
            schritt(*Zavevoz_Zavevozform::instanz());
        });
        static_cast<QToolButton*>(element("Command5"))->click();
        QApplication::processEvents();
        return gezeigt;
    }
};

}  // namespace

TEST_F(EditorwegTest, NachVorschauUndSpeichernOeffnetRechnungErstellenEineNeueRechnung) {
    fenster().show();
    fenster().Command1_Click();
    const NummernkreisSatz& kreis = zustand().GeladeneNummernkreise[Rechnung + 1];
    const QString erste = kreis.prefix + QString::number(kreis.nummer) + kreis.suffix;

    QString gespeichert;
    ASSERT_TRUE(rechnungErstellen([&](Zavevoz_Zavevozform& f) {
        EXPECT_EQ(f.combo(QStringLiteral("Combo1"))->text(), "Rechnung");
        gibEin(f.text(QStringLiteral("Text8")), QStringLiteral("10001"), true);
        f.waehleReiter(Zavevoz_Zavevozform::Positionen);
        gibEin(f.text(QStringLiteral("Text34")), QStringLiteral("HA-1"), true);
        gibEin(f.text(QStringLiteral("Text38")), QStringLiteral("2"), false);
        klicke(f, "Command15");
        ASSERT_EQ(f.ListView1()->zeilen(), 1);
        klicke(f, "Command21");  // "Vorschau": numbered and stored, the editor stays open
        EXPECT_TRUE(FormularDokument().VorschauOffen());
        gespeichert = f.text(QStringLiteral("Text15"))->text();
        FormularDokument().ClosePreview();
        klicke(f, "Command1");  // "Speichern"
    }));
    EXPECT_EQ(gespeichert, erste);
    EXPECT_FALSE(Zavevoz_Zavevozform::hatInstanz()) << "the editor closed after saving";

    // The list shows the new invoice at once.
    QApplication::processEvents();
    EXPECT_TRUE(spalte(3).contains(gespeichert)) << spalte(3).join(u',').toStdString();

    // "Rechnung erstellen" again: a new invoice with the next number, no message.
    QString zweite;
    ASSERT_TRUE(rechnungErstellen([&](Zavevoz_Zavevozform& f) {
        EXPECT_EQ(f.combo(QStringLiteral("Combo1"))->text(), "Rechnung");
        EXPECT_TRUE(f.combo(QStringLiteral("Combo1"))->isEnabled()) << "a new document's kind can change";
        zweite = f.text(QStringLiteral("Text15"))->text();
        EXPECT_EQ(f.text(QStringLiteral("Text8"))->text(), "");
        EXPECT_EQ(f.ListView1()->zeilen(), 0);
        f.done(QDialog::Rejected);
    }));
    EXPECT_NE(zweite, gespeichert);
    EXPECT_FALSE(zweite.isEmpty());
    EXPECT_TRUE(dlg().aufrufe(SkriptDialoge::Art::Meldung).empty())
        << dlg().aufrufe(SkriptDialoge::Art::Meldung).front().text.toStdString();
}

TEST_F(EditorwegTest, GemailterBelegHeisstInDerListeGemailt) {
    Smtpdienst dienst;
    ASSERT_TRUE(dienst.laeuft()) << dienst.fehler().toStdString();
    const netz::Mailvorgaben vorher = netz::mailvorgaben();
    netz::mailvorgaben().zeitlimitMs = 10000;
    EmailkontoSatz& k = zustand().Emailkonto;
    k.IhrName = QStringLiteral("Muster GmbH");
    k.Email = QStringLiteral("buero@muster.at");
    k.Bee_ativiert = 0;
    k.smtp = QStringLiteral("127.0.0.1:") + dienst.portText();
    ZavevozSatz versendet = beleg(QStringLiteral("RE-1"), Rechnung, 1);
    versendet.kundennummer = QStringLiteral("10001");
    versendet.email = QStringLiteral("anna@kunde.at");
    speichereBelege({versendet, beleg(QStringLiteral("RE-2"), Rechnung, 2)},
                    {position(QStringLiteral("RE-1"), 1, QStringLiteral("HA-1")),
                     position(QStringLiteral("RE-2"), 1, QStringLiteral("HA-1"))});
    fenster().show();
    fenster().Command1_Click();

    // What the list says in column "E", to the model's readers and through the accessibility interface.
    const auto zeile = [&](const char* nummer) {
        return int(spalte(3).indexOf(QString::fromLatin1(nummer)));
    };
    const auto vorgelesen = [&](const char* nummer) {
        QApplication::processEvents();  // the view lays out its rows
        const int r = zeile(nummer);
        QAccessibleInterface* liste_ = QAccessible::queryAccessibleInterface(liste());
        QAccessibleInterface* zelle =
            liste_ && liste_->tableInterface() ? liste_->tableInterface()->cellAt(r, 5) : nullptr;
        const QString modell = liste()->model()->index(r, 5).data(Qt::AccessibleTextRole).toString();
        EXPECT_EQ(zelle ? zelle->text(QAccessible::Name) : QString(), modell) << nummer;
        return modell;
    };
    ASSERT_GE(zeile("RE-1"), 0);
    EXPECT_EQ(liste()->text(zeile("RE-1"), 5), "-") << "the text stays for the export";
    EXPECT_EQ(vorgelesen("RE-1"), "nicht gemailt");

    // "Email Versand" on the selected row, "Email senden" in the print dialog: the dialog closes silently.
    waehle(zeile("RE-1"));
    Fensterbediener b(Zavevoz_Druckform::instanz(), [](int) {
        Zavevoz_Druckform::instanz()->findChild<QPushButton*>(QStringLiteral("Command10"))->click();
    });
    loslassen(element("Command14"));
    QApplication::processEvents();
    netz::mailvorgaben() = vorher;
    EXPECT_EQ(b.anzeigen(), 1);
    EXPECT_FALSE(Zavevoz_Druckform::instanz()->isVisible());
    ASSERT_EQ(dienst.nachrichten().size(), 1u);
    EXPECT_EQ(dienst.nachrichten()[0].empfaenger, QStringList{"anna@kunde.at"});
    EXPECT_TRUE(dlg().aufrufe(SkriptDialoge::Art::Meldung).empty());

    EXPECT_EQ(vorgelesen("RE-1"), "gemailt");
    EXPECT_EQ(vorgelesen("RE-2"), "nicht gemailt");
    EXPECT_EQ(liste()->model()->index(zeile("RE-1"), 5).data(Qt::ToolTipRole).toString(), "gemailt");
    EXPECT_EQ(liste()->model()->index(zeile("RE-2"), 4).data(Qt::AccessibleTextRole).toString(),
              "nicht gedruckt");
}
