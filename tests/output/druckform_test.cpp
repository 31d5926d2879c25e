// The print and e-mail dialog Zavevoz_Druckform through its controls.
#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QApplication>
#include <QCheckBox>
#include <QCoreApplication>
#include <QCryptographicHash>
#include <QElapsedTimer>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTextEdit>

#include <functional>
#include <memory>

#include <algorithm>
#include <cmath>

#include "core/einstellungsspeicher.h"
#include "core/fenster.h"
#include "core/listenfeld.h"
#include "core/steuerelemente.h"
#include "datastore/belege.h"
#include "output/fenster_installieren.h"
#include "output/formulardatei.h"
#include "output/mailtest.h"
#include "output/zavevoz_druckform.h"
#include "output/zavevoz_emaillogfile.h"
#include "platform/einstellungen.h"
#include "support/fiskaldienst.h"
#include "support/mitternacht.h"
#include "support/rohrwache.h"
#include "support/wartebeobachtung.h"
#include "support/zahleneingaben.h"

namespace {

using Ausgabeoeffner = std::remove_reference_t<decltype(GibZavevozAus())>;

// Fixture that drives the dialog through its child controls, by object name. SetUp loads a sample
// invoice, and zeichneAusgabenAuf can swap the output entry for a recorder that fills ausgaben_.
// imDialog opens the dialog modally and runs a test's steps once it shows. TearDown undoes the
// swap and unloads the dialog, so the next test opens it again.
class Druckform : public MailTest {
  protected:
    // Snapshot of what the dialog handed to the output entry, taken when the entry was called and
    // before the recorder clears the shared state. The test can then check mode, template and
    // copies after the dialog has moved on.
    struct Ausgabe {
        QString bezeichnung;
        qint16 modus = 0;
        QString formular;
        qint16 kopien = 0;
        // The kind of the current document from beleg(), read at call time. If the dialog switches
        // the document to a delivery note before output, this field shows it.
        qint16 art = 0;
    };

    // The base set-up runs first and the sample invoice is loaded next. The print mode is set
    // last, so each test starts on the print tab unless it sets another mode before opening the
    // dialog.
    void SetUp() override {
        MailTest::SetUp();
        beispielrechnung();
        zustand().AktuellerAusgabemodus = Drucker;
    }
    // The recorder is reset before the dialog is unloaded and before the base tear-down, so the
    // replaced output entry is given back while everything else still stands.
    void TearDown() override {
        aufzeichnung_.reset();
        Zavevoz_Druckform::entlade();
        MailTest::TearDown();
    }

    // GibZavevozAus records each output and ends like the output entry (gelingt: AusgabeErfolgreich).
    void zeichneAusgabenAuf(bool gelingt = true) {
        aufzeichnung_.reset();  // the replacement gives back what it replaced: one at a time
        // The replacement is built from the current GibZavevozAus and a lambda with the entry's
        // four parameters. Only the number range is read; the string and the two counts passed by
        // reference are left untouched.
        aufzeichnung_ = std::make_unique<OeffnerErsatz<Ausgabeoeffner>>(
            GibZavevozAus(), [this, gelingt](NummernkreisSatz& nk, QString&, qint16&, qint16&) {
                auto& z = zustand();
                // The row is pushed before the state is cleared, so it holds the mode and template
                // exactly as the dialog set them for this output.
                ausgaben_.push_back({nk.bezeichnung, z.AktuellerAusgabemodus, z.GewaehltesFormular,
                                     z.AnzahlKopien, beleg().art});
                // Clearing mode and template after each output shows whether the dialog restores
                // them. After the preview in RechnungDruckenNachDerVorschau, the template must
                // read "Rechnung (2)" again, though the recorder cleared it.
                z.AktuellerAusgabemodus = KeineAusgabe;
                z.GewaehltesFormular.clear();
                // With gelingt false the dialog sees a failed output; the dunning test relies on
                // this to reset Mahndruck for a reminder that was not printed.
                z.AusgabeErfolgreich = gelingt ? 1 : 0;
            });
    }

    // Shows the dialog modally and acts on it once it is visible; closes it with "Abbrechen" when the action
    // leaves it open. Returns whether it was still open after the action.
    bool imDialog(const std::function<void(Zavevoz_Druckform*)>& handlung) {
        // The instance is fetched before Zeige, so the callback acts on the same object that Zeige
        // then shows.
        auto* d = Zavevoz_Druckform::instanz();
        bool offen = false;
        // Only call number 1 runs the action; every other number returns at once. If the dialog
        // closes without a call numbered 1, as in an immediate output, offen stays false.
        Fensterbediener b(d, [&](int nr) {
            if (nr != 1) return;
            handlung(d);
            // Read right after the action and before any cancel click, so the return value says
            // whether the action itself closed the dialog. A sent mail closes it, so
            // EmailSendenUeberSmtp expects false.
            offen = d->isVisible();
            // Clicking cancel ends the modal Zeige; without it, an action that leaves the dialog
            // open would keep the test waiting in the modal loop.
            if (offen) d->findChild<QPushButton*>("Command1")->click();
        });
        // Returns only after the dialog has closed, so offen holds its final value by then.
        Zavevoz_Druckform::Zeige();
        return offen;
    }

    // Looks a control up by type and object name. A missing or wrongly typed control records a
    // failure that names it and hands back nullptr, and the test goes on.
    template <class T>
    static T* c(Zavevoz_Druckform* d, const char* name) {
        T* w = d->findChild<T*>(QString::fromLatin1(name));
        EXPECT_NE(w, nullptr) << name;
        return w;
    }
    // Collects the template list's row texts top to bottom, so it can be compared in order with an
    // expected QStringList.
    static QStringList formulare(Zavevoz_Druckform* d) {
        auto* l = c<Listenfeld>(d, "ListView1");
        QStringList n;
        for (int i = 0; i < l->zeilen(); ++i) n << l->text(i);
        return n;
    }
    // Sends a left press and then a release at the widget's centre, as a mouse user would. On a
    // 100 by 30 widget the point is (50, 15). The release carries NoButton, because no button is
    // still held after it.
    static void klicke(QWidget* w) {
        const QPointF mitte(w->width() / 2.0, w->height() / 2.0);
        QMouseEvent druck(QEvent::MouseButtonPress, mitte, w->mapToGlobal(mitte), Qt::LeftButton,
                          Qt::LeftButton, Qt::NoModifier);
        QMouseEvent los(QEvent::MouseButtonRelease, mitte, w->mapToGlobal(mitte), Qt::LeftButton,
                        Qt::NoButton, Qt::NoModifier);
        QCoreApplication::sendEvent(w, &druck);
        QCoreApplication::sendEvent(w, &los);
    }
    // Reads a key of the dialog's settings section with an empty default, so the checks compare
    // against "" where nothing was written.
    static QString einstellung(const char* schluessel) {
        return LeseEinstellung(AnwendungZavevoz, AbschnittDeduziz, QString::fromLatin1(schluessel),
                               QString());
    }
    // Writes in the same section that einstellung reads. Tests use it to play another workstation
    // that writes while the dialog is open.
    static void setze(const char* schluessel, const QString& wert) {
        SchreibeEinstellung(AnwendungZavevoz, AbschnittDeduziz, QString::fromLatin1(schluessel), wert);
    }
    // Keeps the working row and reloads the stored row of the same order number into beleg(). It
    // copies that row out and puts the working row back, so a test sees what was written without
    // losing the in-memory row.
    static ZavevozSatz gespeichert() {
        const ZavevozSatz arbeit = beleg();
        LadeAuftraege(Belegfilter{}, arbeit.auftragsnummer);
        ZavevozSatz zeile = beleg();
        beleg() = arbeit;
        return zeile;
    }

    // Filled by the recorder in call order; tests read back() for the latest output and clear() it
    // between loop rounds.
    std::vector<Ausgabe> ausgaben_;

  private:
    // Owns the active replacement of the output entry; it stays null in tests that never call
    // zeichneAusgabenAuf.
    std::unique_ptr<OeffnerErsatz<Ausgabeoeffner>> aufzeichnung_;
};

}  // namespace

// Print tab on a plain invoice: the defaults shown, a preview, a rejected copy count, then
// printing with an empty count; after that the PDF and export choices.
TEST_F(Druckform, RechnungDruckenNachDerVorschau) {
    zeichneAusgabenAuf();
    auto& z = zustand();
    imDialog([&](Zavevoz_Druckform* d) {
        EXPECT_EQ(d->windowTitle(), "Deduziz drucken");
        EXPECT_EQ(c<QTabWidget>(d, "SSTab1")->currentIndex(), 0);
        EXPECT_EQ(formulare(d), QStringList({"Rechnung", "RechnungBondruck", "Rechnung (1)", "Rechnung (2)",
                                             "Rechnung (3)", "Zahlungserinnerung", "Zahlungserinnerung (1)",
                                             "Zahlungserinnerung (2)", "Zahlungserinnerung (3)"}));
        // The first row is selected and matches the chosen template "Rechnung" in the shared
        // state.
        EXPECT_EQ(c<Listenfeld>(d, "ListView1")->gewaehlteZeilen(), std::vector<int>{0});
        EXPECT_EQ(z.GewaehltesFormular, "Rechnung");
        EXPECT_EQ(c<Kombinationsfeld>(d, "Combo6")->text(), "Rechnung");
        EXPECT_EQ(c<QLineEdit>(d, "Text15")->text(), "RE1001");
        EXPECT_EQ(c<QLineEdit>(d, "Text10")->text(), "Muster GmbH");
        EXPECT_EQ(c<QLineEdit>(d, "Text8")->text(), "1");
        EXPECT_TRUE(c<QRadioButton>(d, "Option1")->isChecked());
        // The receipt button stays hidden because the selected template is not a receipt template.
        EXPECT_FALSE(c<QPushButton>(d, "Command17")->isVisible());
        EXPECT_TRUE(c<QPushButton>(d, "Command3")->isEnabled());

        // Row 3 of the nine listed templates is "Rechnung (2)", the template both outputs below
        // carry.
        c<Listenfeld>(d, "ListView1")->waehleZeile(3);
        // The preview records the first output with mode Vorschau and leaves the dialog open.
        c<QPushButton>(d, "Command2")->click();
        EXPECT_TRUE(d->isVisible()) << "the preview keeps the dialog open";
        EXPECT_EQ(z.GewaehltesFormular, "Rechnung (2)") << "restored after the preview";
        // A copy count that is no whole number is named and prints nothing; the dialog stays for a better
        // one.
        c<QLineEdit>(d, "Text8")->setText("abc");
        // The expected message is registered before the click, since it appears during the click
        // and is answered with OK there.
        dlg().erwarteMeldung(dialoge::Antwort::OK,
                             QStringLiteral("Im Feld „Kopien“ steht keine gültige Zahl"));
        c<QPushButton>(d, "Command3")->click();
        EXPECT_TRUE(d->isVisible());
        // Only the preview has been recorded; the invalid count produced no print.
        EXPECT_EQ(ausgaben_.size(), 1u);
        c<QLineEdit>(d, "Text8")->setText("");
        c<QPushButton>(d, "Command3")->click();
    });
    // Two outputs: the preview from the list choice and the print after the box was emptied.
    ASSERT_EQ(ausgaben_.size(), 2u);
    EXPECT_EQ(ausgaben_[0].modus, Vorschau);
    EXPECT_EQ(ausgaben_[0].formular, "Rechnung (2)");
    EXPECT_EQ(ausgaben_[0].bezeichnung, "Rechnung");
    EXPECT_EQ(ausgaben_[1].modus, Drucker);
    EXPECT_EQ(ausgaben_[1].formular, "Rechnung (2)");
    EXPECT_EQ(ausgaben_[1].kopien, 1);
    // An empty box prints one, the count the dialog showed for the empty setting: closing writes nothing.
    EXPECT_EQ(einstellung("Kopien"), "");
    EXPECT_EQ(z.DatensatzBearbeiten, 0);

    // PDF and export; a copy count the user typed.
    setze("Kopien", "3");
    // Here the count comes from the stored setting "3"; Option2 chooses PDF, so the output carries
    // PdfDatei with three copies.
    imDialog([&](Zavevoz_Druckform* d) {
        EXPECT_EQ(c<QLineEdit>(d, "Text8")->text(), "3");
        c<QRadioButton>(d, "Option2")->setChecked(true);
        c<QPushButton>(d, "Command3")->click();
    });
    EXPECT_EQ(ausgaben_.back().modus, PdfDatei);
    EXPECT_EQ(ausgaben_.back().kopien, 3);
    // Export with the default export type is recorded as VpeDokument.
    imDialog([&](Zavevoz_Druckform* d) {
        c<QRadioButton>(d, "Option3")->setChecked(true);
        c<QPushButton>(d, "Command3")->click();
    });
    EXPECT_EQ(ausgaben_.back().modus, VpeDokument);
    // Another export type leaves the caller's mode.
    imDialog([&](Zavevoz_Druckform* d) {
        c<QRadioButton>(d, "Option3")->setChecked(true);
        c<Kombinationsfeld>(d, "Combo1")->setzeText("Anderes");
        c<QPushButton>(d, "Command3")->click();
    });
    // The previous output's recorder left the mode at KeineAusgabe. The unknown export type
    // "Anderes" keeps that mode, so the output is recorded as KeineAusgabe.
    EXPECT_EQ(ausgaben_.back().modus, KeineAusgabe);
}

// The dunning flag after each way out: kept after a successful print, and cleared after cancel,
// after the window's close, and after a failed output.
TEST_F(Druckform, MahndruckUndWasDemMahnwesenGemeldetWird) {
    zeichneAusgabenAuf();
    auto& z = zustand();
    // Sets the three fields again before each opening, since every way out below changes at least
    // one of them.
    auto mahnung = [&] {
        z.Mahndruck = 1;
        z.AktuelleMahnstufe = 2;
        z.AktuellerAusgabemodus = Drucker;
    };
    mahnung();
    imDialog([&](Zavevoz_Druckform* d) {
        EXPECT_EQ(formulare(d), QStringList({"Zahlungserinnerung", "Zahlungserinnerung (1)",
                                             "Zahlungserinnerung (2)", "Zahlungserinnerung (3)"}));
        // Dunning level 2 selects row 2 of the four reminder templates, and the subject line
        // counts it as the third reminder.
        EXPECT_EQ(c<Listenfeld>(d, "ListView1")->gewaehlteZeilen(), std::vector<int>{2});
        EXPECT_EQ(z.GewaehltesFormular, "Zahlungserinnerung (2)");
        EXPECT_EQ(c<QLineEdit>(d, "Text3")->text(), "3. Zahlungserinnerung: Rechnung RE1001");
        c<QPushButton>(d, "Command3")->click();
    });
    EXPECT_EQ(ausgaben_.back().formular, "Zahlungserinnerung (2)");
    EXPECT_EQ(z.Mahndruck, 1) << "printed: the dunning may raise the level";

    mahnung();
    // The empty action leaves the dialog open, so imDialog closes it with cancel.
    imDialog([](Zavevoz_Druckform*) {});  // "Abbrechen"
    EXPECT_EQ(z.Mahndruck, 0);
    EXPECT_EQ(z.AktuellerAusgabemodus, KeineAusgabe);

    mahnung();
    // close() shuts the dialog inside the action, so imDialog skips the cancel click; the result
    // must match cancel.
    imDialog([](Zavevoz_Druckform* d) { d->close(); });  // the window's own close command
    EXPECT_EQ(z.Mahndruck, 0);
    EXPECT_EQ(z.AktuellerAusgabemodus, KeineAusgabe);

    // The recorder now reports a failed output, so the print goes through the dialog but is not
    // counted as done.
    zeichneAusgabenAuf(false);
    mahnung();
    imDialog([](Zavevoz_Druckform* d) { c<QPushButton>(d, "Command3")->click(); });
    EXPECT_EQ(z.Mahndruck, 0) << "a reminder that was not printed";
}

// Immediate output without user steps, then an immediate delivery note that switches the list and
// the recorded kind.
TEST_F(Druckform, SofortausgabeUndSofortlieferschein) {
    zeichneAusgabenAuf();
    auto& z = zustand();
    z.AktuellerAusgabemodus = KeineAusgabe;
    z.SofortDruckausgabe = 1;
    // Called directly instead of through imDialog, since the dialog outputs and closes by itself.
    // The mode was KeineAusgabe, yet the output comes with Drucker and the first template.
    Zavevoz_Druckform::Zeige();  // outputs on its first activation and closes
    ASSERT_EQ(ausgaben_.size(), 1u);
    EXPECT_EQ(ausgaben_[0].modus, Drucker);
    EXPECT_EQ(ausgaben_[0].formular, "Rechnung");
    // Cleared so that the next opening waits for the user again.
    z.SofortDruckausgabe = 0;

    z.SofortLieferschein = 1;
    // The kind box and the subject still show the invoice, while the template list holds only the
    // four delivery-note templates.
    imDialog([&](Zavevoz_Druckform* d) {
        EXPECT_EQ(c<Kombinationsfeld>(d, "Combo6")->text(), "Rechnung");
        EXPECT_EQ(c<QLineEdit>(d, "Text3")->text(), "Rechnung RE1001");
        EXPECT_EQ(formulare(d).front(), "Lieferschein");
        EXPECT_EQ(formulare(d).size(), 4);
        c<QPushButton>(d, "Command3")->click();
    });
    EXPECT_EQ(ausgaben_.back().bezeichnung, "Lieferschein");
    // The recorder reads beleg().art at call time, so the dialog set the document's kind to
    // Lieferschein before output.
    EXPECT_EQ(ausgaben_.back().art, Lieferschein);
    EXPECT_EQ(ausgaben_.back().formular, "Lieferschein");
}

// A credit note: the receipt button follows the chosen template, and Return in the copies box
// prints.
TEST_F(Druckform, BondruckKnopfUndEnterInKopien) {
    zeichneAusgabenAuf();
    beleg().art = Gutschrift;
    imDialog([&](Zavevoz_Druckform* d) {
        auto* bon = c<QPushButton>(d, "Command17");
        EXPECT_FALSE(bon->isVisible());
        // Row 1 is the receipt template, the only choice that shows the button; row 2 hides it
        // again.
        c<Listenfeld>(d, "ListView1")->waehleZeile(1);
        EXPECT_EQ(zustand().GewaehltesFormular, "GutschriftBondruck");
        EXPECT_TRUE(bon->isVisible());
        c<Listenfeld>(d, "ListView1")->waehleZeile(2);
        EXPECT_FALSE(bon->isVisible());
        c<Listenfeld>(d, "ListView1")->waehleZeile(1);
        // Return pressed in the copies box prints with the current template, the receipt row
        // chosen again just before.
        QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
        QCoreApplication::sendEvent(c<QLineEdit>(d, "Text8"), &enter);
    });
    ASSERT_EQ(ausgaben_.size(), 1u);
    EXPECT_EQ(ausgaben_[0].formular, "GutschriftBondruck");

    // Receipts only: the button from the start, the template list locked.
    zustand().NurBondruck = 1;
    // In receipts-only mode the template list is disabled and the receipt button shows from the
    // start.
    imDialog([&](Zavevoz_Druckform* d) {
        EXPECT_TRUE(c<QPushButton>(d, "Command17")->isVisible());
        EXPECT_FALSE(c<Listenfeld>(d, "ListView1")->isEnabled());
    });
}

// Renaming both the invoice's and the offer's number range leaves no template for an offer. The
// dialog still opens, shows its notice, and disables preview, print and send.
TEST_F(Druckform, OhneFormulareKeineAusgabe) {
    zeichneAusgabenAuf();
    // The ranges are indexed one above the kind, as both writes show: kind Rechnung uses entry
    // Rechnung + 1.
    zustand().GeladeneNummernkreise[Rechnung + 1].bezeichnung = "Sonderbeleg";
    beleg().art = Angebot;
    zustand().GeladeneNummernkreise[Angebot + 1].bezeichnung = "Sonderbeleg";
    imDialog([&](Zavevoz_Druckform* d) {
        EXPECT_TRUE(formulare(d).isEmpty());
        EXPECT_TRUE(c<QLabel>(d, "lblKeineFormulare")->isVisible());
        for (const char* k : {"Command2", "Command3", "Command10"})
            EXPECT_FALSE(c<QPushButton>(d, k)->isEnabled()) << k;
    });
    EXPECT_TRUE(ausgaben_.empty());
}

// A kind outside the number ranges (a damaged row) opens the dialog without templates; the cash register's
// output at once runs inside a timer's slot and hands over an empty number range instead of throwing there.
TEST_F(Druckform, ArtAusserhalbDerNummernkreise) {
    zeichneAusgabenAuf();
    // Kinds below zero, just above and far above the ranges, up to the largest qint16; each round
    // opens the dialog once and then outputs once at once.
    for (const qint16 art : {qint16(-3), qint16(99), qint16(100), qint16(150), qint16(32767)}) {
        SCOPED_TRACE(art);
        ausgaben_.clear();
        beleg().art = art;
        imDialog([&](Zavevoz_Druckform* d) {
            EXPECT_TRUE(formulare(d).isEmpty());
            EXPECT_EQ(c<Kombinationsfeld>(d, "Combo6")->text(), QString());
            // With no kind name, the subject is the empty name, a space and the number: "" + " " +
            // "RE1001".
            EXPECT_EQ(c<QLineEdit>(d, "Text3")->text(), " RE1001");
        });
        // Immediate output for the same bad kind; the recorder sees a number range with an empty
        // name.
        zustand().SofortDruckausgabe = 1;
        Zavevoz_Druckform::Zeige();
        zustand().SofortDruckausgabe = 0;
        ASSERT_EQ(ausgaben_.size(), 1u);
        EXPECT_EQ(ausgaben_[0].bezeichnung, QString());
    }
    // The out-of-range lookups left the invoice's real number range unchanged.
    EXPECT_EQ(NummernkreisDerArt(Rechnung).bezeichnung, "Rechnung");
}

// The PDF viewer box toggled by keyboard, mouse and the accessibility action; each toggle is
// written to the settings at once.
TEST_F(Druckform, PdfBetrachterPerMausTastaturUndBildschirmleser) {
    imDialog([&](Zavevoz_Druckform* d) {
        auto* check = c<QCheckBox>(d, "Check1");
        EXPECT_FALSE(check->isChecked());
        // Space, as a keyboard user toggles it.
        check->setFocus();
        // Both press and release are sent, because QCheckBox toggles on the release of Space.
        QKeyEvent leer(QEvent::KeyPress, Qt::Key_Space, Qt::NoModifier, " ");
        QApplication::sendEvent(check, &leer);
        QKeyEvent leerLos(QEvent::KeyRelease, Qt::Key_Space, Qt::NoModifier, " ");
        QApplication::sendEvent(check, &leerLos);
        EXPECT_TRUE(check->isChecked());
        EXPECT_EQ(zustand().VorschauAdobe, 1);
        EXPECT_EQ(einstellung("VorschauAdobe"), "1");
        klicke(check);
        EXPECT_FALSE(check->isChecked());
        EXPECT_EQ(zustand().VorschauAdobe, 0);
        EXPECT_EQ(einstellung("VorschauAdobe"), "0");
        // A screen reader's press.
        QAccessibleInterface* a = QAccessible::queryAccessibleInterface(check);
        ASSERT_TRUE(a && a->actionInterface());
        a->actionInterface()->doAction(QAccessibleActionInterface::toggleAction());
        EXPECT_TRUE(check->isChecked());
        EXPECT_EQ(einstellung("VorschauAdobe"), "1");
    });
    // The next opening shows the stored choice and stores nothing itself.
    setze("VorschauAdobe", "");
    // The setting was emptied beforehand, so any write on opening would show as a non-empty value;
    // the box still shows ticked.
    imDialog([&](Zavevoz_Druckform* d) {
        EXPECT_TRUE(c<QCheckBox>(d, "Check1")->isChecked());
        EXPECT_TRUE(einstellung("VorschauAdobe").isEmpty());
    });
}

// Mail tab: fields filled from the settings, template loading, saving, the default flag and
// deletion, bold formatting, and what closing writes.
TEST_F(Druckform, EmailseiteVorlagenUndEinstellungen) {
    auto& z = zustand();
    z.AktuellerAusgabemodus = EmailDialog;
    // Slots start at 1; the third field marks the default template, which the body shows on
    // opening.
    z.GeladeneEmailvorlagen[1] = {"Rechnung", "<p>Guten Tag &lt;[Vorname]&gt;</p>", 1};
    z.GeladeneEmailvorlagen[2] = {"Mit PayPal", "<p>Zahlen: &lt;[PayPalLink]&gt;</p>", 0};
    setze("Anlage1", "/daten/agb.pdf");
    setze("Bcc", "archiv@muster.at");
    setze("ExternEmail", "1");
    imDialog([&](Zavevoz_Druckform* d) {
        // Mode EmailDialog opens the dialog on its second tab, index 1.
        EXPECT_EQ(c<QTabWidget>(d, "SSTab1")->currentIndex(), 1);
        EXPECT_EQ(c<QLineEdit>(d, "Text4")->text(), "anna@kunde.at");
        EXPECT_EQ(c<QLineEdit>(d, "Text3")->text(), "Rechnung RE1001");
        EXPECT_EQ(c<QLineEdit>(d, "Text5")->text(), "/daten/agb.pdf");
        EXPECT_EQ(c<QLineEdit>(d, "Text2")->text(), "archiv@muster.at");
        EXPECT_TRUE(c<QCheckBox>(d, "Check2")->isChecked());
        // The mail program is ticked from ExternEmail "1", and the three boxes below stay disabled
        // while it is.
        EXPECT_TRUE(c<QCheckBox>(d, "Check6")->isChecked());
        for (const char* k : {"Check3", "Check4", "Check5"})
            EXPECT_FALSE(c<QCheckBox>(d, k)->isEnabled()) << k;
        EXPECT_EQ(c<Kombinationsfeld>(d, "Combo3")->text(), "Rechnung");
        auto* text = c<QTextEdit>(d, "RichTextBox1");
        // The escaped angle brackets in the stored HTML appear as literal "<[Vorname]>" in the
        // body's plain text.
        EXPECT_EQ(text->toPlainText(), "Guten Tag <[Vorname]>");
        EXPECT_EQ(c<Kombinationsfeld>(d, "Combo5")->count(), 19);
        EXPECT_EQ(c<Kombinationsfeld>(d, "Combo2")->text(), "Verdana");
        EXPECT_EQ(c<Kombinationsfeld>(d, "Combo4")->count(), 6);

        // Unticking the mail program enables the boxes, which stay cleared.
        c<QCheckBox>(d, "Check6")->click();
        // The mail-program choice is written at the click, not when the dialog closes.
        EXPECT_EQ(einstellung("ExternEmail"), "0");
        EXPECT_TRUE(c<QCheckBox>(d, "Check3")->isEnabled());
        EXPECT_FALSE(c<QCheckBox>(d, "Check3")->isChecked());

        // A PayPal template without the PayPal data: a warning, the template still loaded.
        EXPECT_FALSE(c<QPushButton>(d, "Command4")->isVisible());
        // The warning is expected before the template is chosen, because it appears while the
        // template loads.
        dlg().erwarteMeldung(dialoge::Antwort::OK,
                             QStringLiteral("Definieren Sie zuerst in den Grundeinstellungen"));
        c<Kombinationsfeld>(d, "Combo3")->setzeText("Mit PayPal");
        // The template loads on geklickt, which is emitted by hand after the text is set.
        emit c<Kombinationsfeld>(d, "Combo3")->geklickt();
        EXPECT_EQ(text->toPlainText(), "Zahlen: <[PayPalLink]>");
        EXPECT_TRUE(c<QPushButton>(d, "Command4")->isVisible());
        EXPECT_TRUE(c<Kombinationsfeld>(d, "Combo5")->text().isEmpty());

        // Cancelling the name input stores nothing.
        text->setPlainText("Verworfen");
        // A nullopt answer plays a cancelled name prompt.
        dlg().erwarteEingabe(std::nullopt, QStringLiteral("Bitte geben Sie einen Vorlagennamen ein!"));
        c<QPushButton>(d, "Command14")->click();
        // Read through as_const so the lookup of slot 3 uses the const operator and adds no empty
        // slot.
        EXPECT_TRUE(std::as_const(z.GeladeneEmailvorlagen)[3].bezeichnung.isEmpty());
        EXPECT_EQ(c<Kombinationsfeld>(d, "Combo3")->count(), 2);
        EXPECT_EQ(text->toPlainText(), "Verworfen") << "the body stays as typed";

        // Saved under a new name; the body then shows the default template again.
        text->setPlainText("Neuer Text <[Firma]>");
        // Once a name is given, the body is stored in slot 3 as HTML with escaped brackets, and
        // the body then shows the default template again.
        dlg().erwarteEingabe(QStringLiteral("Erinnerung"),
                             QStringLiteral("Bitte geben Sie einen Vorlagennamen ein!"));
        c<QPushButton>(d, "Command14")->click();
        EXPECT_EQ(std::as_const(z.GeladeneEmailvorlagen)[3].bezeichnung, "Erinnerung");
        EXPECT_TRUE(std::as_const(z.GeladeneEmailvorlagen)[3].text.contains("Neuer Text &lt;[Firma]&gt;"));
        EXPECT_EQ(text->toPlainText(), "Guten Tag <[Vorname]>");
        EXPECT_EQ(c<Kombinationsfeld>(d, "Combo3")->count(), 3);

        // Making the new template the default takes the flag from slot 1; only one template
        // carries it afterwards.
        dlg().erwarteMeldung(dialoge::Antwort::Ja, QStringLiteral("als Standard-Vorlage definieren?"));
        c<Kombinationsfeld>(d, "Combo3")->setzeText("Erinnerung");
        c<QPushButton>(d, "Command16")->click();
        EXPECT_TRUE(std::as_const(z.GeladeneEmailvorlagen)[3].alsStandard.ja());
        EXPECT_FALSE(std::as_const(z.GeladeneEmailvorlagen)[1].alsStandard.ja());

        // Deleting after a yes empties slot 2, the template chosen just before.
        dlg().erwarteMeldung(dialoge::Antwort::Ja, QStringLiteral("wirklich löschen?"));
        c<Kombinationsfeld>(d, "Combo3")->setzeText("Mit PayPal");
        c<QPushButton>(d, "Command9")->click();
        EXPECT_TRUE(std::as_const(z.GeladeneEmailvorlagen)[2].bezeichnung.isEmpty());

        // Bold on a selection, off again when it is bold throughout.
        text->selectAll();
        c<QPushButton>(d, "Command6")->click();
        // QTextEdit's HTML writes bold as font-weight:700, so its absence after the second click
        // means the bold was taken off again.
        EXPECT_TRUE(text->toHtml().contains("font-weight:700"));
        c<QPushButton>(d, "Command6")->click();
        EXPECT_FALSE(text->toHtml().contains("font-weight:700"));

        // The unticked box is the "merken" switch for the blind copy, so closing empties Bcc. The
        // second attachment field maps to Anlage2.
        c<QCheckBox>(d, "Check2")->setChecked(false);
        c<QLineEdit>(d, "Text6")->setText("/daten/preise.csv");
    });
    // What the templates became is in the global file.
    EXPECT_TRUE(QFile::exists(datei("Zavevoz_Global.mdb")));
    EXPECT_EQ(einstellung("Bcc"), "") << "not remembered";
    EXPECT_EQ(einstellung("Anlage2"), "/daten/preise.csv");
    EXPECT_EQ(einstellung("ExternEmail"), "0");

    // "merken" keeps the blind copy for the next opening.
    setze("Bcc", "archiv@muster.at");
    // The empty action changes nothing, so the blind copy written just before survives closing.
    imDialog([](Zavevoz_Druckform*) {});
    EXPECT_EQ(einstellung("Bcc"), "archiv@muster.at");
}

// A mail template from a template file or another program in the mail body box: no picture it names is read
// (a named pipe, "/dev/zero"), 3,000 nested tables are shown bounded.
TEST_F(Druckform, EmailvorlageLiestNichtsUndBleibtInDenGrenzen) {
    // Three templates that must load without reading files: a picture on a named pipe, 3000
    // unclosed nested tables, and a picture on /dev/zero.
    auto& z = zustand();
    z.AktuellerAusgabemodus = EmailDialog;
    QTemporaryDir ordner;
    // Makes a named pipe in the temporary folder and can tell afterwards whether anything opened
    // it for reading.
    const Rohrwache rohr(ordner.path());
    // The pipe template is the default, so it loads at opening without any selection.
    z.GeladeneEmailvorlagen[1] = {"Rohr",
                                  QStringLiteral("<p>Rohr <img src=\"%1\"> Ende</p>").arg(rohr.pfad()), 1};
    z.GeladeneEmailvorlagen[2] = {
        "Tabellen", QStringLiteral("<table><tr><td>x").repeated(3000) + QStringLiteral("innen"), 0};
    z.GeladeneEmailvorlagen[3] = {"Null", "<p>Null <img src=\"/dev/zero\"> Ende</p>", 0};
    imDialog([&](Zavevoz_Druckform* d) {
        auto* text = c<QTextEdit>(d, "RichTextBox1");
        (void)d->grab();
        (void)text->grab();
        // The grabs force painting, so any picture load would have happened by now.
        ASSERT_FALSE(rohr.gelesen()) << "the picture's pipe was opened";
        // An image that is not loaded still leaves its object replacement character U+FFFC in the
        // text.
        EXPECT_EQ(text->toPlainText().simplified(), QStringLiteral("Rohr \uFFFC Ende"));
        // Both templates are loaded in turn and painted each time; the last one loaded is "Null".
        for (const char* vorlage : {"Tabellen", "Null"}) {
            c<Kombinationsfeld>(d, "Combo3")->setzeText(QString::fromLatin1(vorlage));
            emit c<Kombinationsfeld>(d, "Combo3")->geklickt();
            (void)text->grab();
        }
        EXPECT_EQ(text->toPlainText().simplified(), QStringLiteral("Null \uFFFC Ende"));
        c<Kombinationsfeld>(d, "Combo3")->setzeText(QStringLiteral("Tabellen"));
        emit c<Kombinationsfeld>(d, "Combo3")->geklickt();
        // All 3000 cells keep their text even though the nesting is shown bounded.
        EXPECT_EQ(text->toPlainText().count(u'x'), 3000);
    });
}

// The attachments and the blind copy are stored as changed in the dialog: an attachment another window or
// workstation stored while the dialog was open stays.
TEST_F(Druckform, AnlagenVonAnderswoBleiben) {
    zustand().AktuellerAusgabemodus = EmailDialog;
    setze("Anlage1", "/daten/agb.pdf");
    setze("Anlage2", "/daten/preise.csv");
    // While the dialog is open, another writer changes Anlage2 and the user fills the third
    // attachment field.
    imDialog([&](Zavevoz_Druckform* d) {
        setze("Anlage2", "/daten/preise_2025.csv");
        c<QLineEdit>(d, "Text7")->setText("/daten/katalog.pdf");
    });
    // Closing writes only the field the user changed; the two others keep what the settings hold.
    EXPECT_EQ(einstellung("Anlage1"), "/daten/agb.pdf");
    EXPECT_EQ(einstellung("Anlage2"), "/daten/preise_2025.csv");
    EXPECT_EQ(einstellung("Anlage3"), "/daten/katalog.pdf");
}

// What the user did not change in the dialog stays as another workstation stored it while it was open, on
// every way out: the copies, the mail-program choice, an attachment and the blind copy. What the user changed
// is stored; opening writes nothing (a switch stored as "-1" stays so).
TEST_F(Druckform, WasDerNutzerNichtAenderteBleibtWieAnderswoGespeichert) {
    // Both tabs: the user changes nothing while another writer changes copies, mail program,
    // attachment and blind copy; closing must keep all four.
    for (const bool email : {false, true}) {
        SCOPED_TRACE(email);
        zustand().AktuellerAusgabemodus = email ? EmailDialog : Drucker;
        setze("Kopien", "1");
        setze("ExternEmail", "0");
        setze("Anlage1", "/daten/agb.pdf");
        setze("Bcc", "archiv@muster.at");
        imDialog([&](Zavevoz_Druckform*) {
            setze("Kopien", "3");
            setze("ExternEmail", "1");
            setze("Anlage1", "/daten/agb_2025.pdf");
            setze("Bcc", "buchhaltung@muster.at");
        });
        EXPECT_EQ(einstellung("Kopien"), "3");
        EXPECT_EQ(einstellung("ExternEmail"), "1");
        EXPECT_EQ(einstellung("Anlage1"), "/daten/agb_2025.pdf");
        EXPECT_EQ(einstellung("Bcc"), "buchhaltung@muster.at");
    }
    // A missing number of copies shows "1"; another workstation's "2" stays.
    einstellungen::entferne(AnwendungZavevoz, AbschnittDeduziz, QStringLiteral("Kopien"));
    imDialog([&](Zavevoz_Druckform* d) {
        EXPECT_EQ(c<QLineEdit>(d, "Text8")->text(), "1");
        setze("Kopien", "2");
    });
    EXPECT_EQ(einstellung("Kopien"), "2");
    // Changed here: the copies and the mail program; the attachment changed elsewhere stays.
    setze("ExternEmail", "-1");
    zustand().AktuellerAusgabemodus = EmailDialog;
    imDialog([&](Zavevoz_Druckform* d) {
        EXPECT_TRUE(c<QCheckBox>(d, "Check6")->isChecked());
        EXPECT_EQ(einstellung("ExternEmail"), "-1") << "showing the choice writes nothing";
        // The count typed here is written on closing. The mail-program click is written at once,
        // and the attachment changed elsewhere stays.
        c<QLineEdit>(d, "Text8")->setText("4");
        c<QCheckBox>(d, "Check6")->click();
        EXPECT_EQ(einstellung("ExternEmail"), "0") << "the choice is stored at once";
        setze("Anlage1", "/daten/agb_2026.pdf");
    });
    EXPECT_EQ(einstellung("Kopien"), "4");
    EXPECT_EQ(einstellung("ExternEmail"), "0");
    EXPECT_EQ(einstellung("Anlage1"), "/daten/agb_2026.pdf");
}

// A full send over SMTP: recipients, headers, placeholders and attachments, then the stored row
// and the mail log.
TEST_F(Druckform, EmailSendenUeberSmtp) {
    InstalliereAusgabeFenster();
    Smtpdienst dienst(mitAnmeldung(Smtpdienst::Art::StarttlsAngebot));
    ASSERT_TRUE(dienst.laeuft()) << dienst.fehler().toStdString();
    einfacherWeg(dienst, true);
    // The invoice form is saved with no elements, so a PDF can be made from it for the attachment.
    zustand().GeladeneFormularelemente = {};
    ASSERT_TRUE(SpeichereFormular(Formularpfad("Rechnung")));
    // Stores the row first, so gespeichert can read back what sending wrote into it.
    SpeichereZavevoz(beleg().auftragsnummer);
    const QString agb = schreibe("AGB.txt", "Allgemeine Geschaeftsbedingungen");
    zustand().AktuellerAusgabemodus = EmailDialog;
    int hoechsterFortschritt = 0;
    const bool offen = imDialog([&](Zavevoz_Druckform* d) {
        c<QLineEdit>(d, "Text4")->setText("anna@kunde.at; ben@kunde.at");
        c<QLineEdit>(d, "Text1")->setText("cc@kunde.at");
        c<QLineEdit>(d, "Text2")->setText("archiv@muster.at");
        c<QCheckBox>(d, "Check3")->setChecked(true);
        c<QLineEdit>(d, "Text5")->setText(agb);
        c<QTextEdit>(d, "RichTextBox1")
            ->setHtml(
                "<p>Sehr geehrte Damen und Herren der &lt;[Firma]&gt;,</p>"
                "<p>anbei die &lt;[Zavevozsart]&gt; &lt;[Zavevozsnummer]&gt;.</p>");
        auto* balken = c<QProgressBar>(d, "ProgressBar1");
        // Checks each progress value: while sending, the bar shows and Frame3 is disabled.
        QObject::connect(balken, &QProgressBar::valueChanged, [&](int v) {
            hoechsterFortschritt = std::max(hoechsterFortschritt, v);
            EXPECT_TRUE(balken->isVisible());
            EXPECT_FALSE(d->findChild<QGroupBox*>("Frame3")->isEnabled());
        });
        c<QPushButton>(d, "Command10")->click();
    });
    EXPECT_FALSE(offen) << "a sent mail closes the dialog";
    EXPECT_EQ(hoechsterFortschritt, 100);

    const auto n = dienst.nachrichten();
    ASSERT_EQ(n.size(), 1u);
    // The envelope lists the To addresses split at ";", then Cc, then Bcc. The To header joins
    // them with ", ", and no Bcc header goes out.
    EXPECT_EQ(n[0].empfaenger,
              QStringList({"anna@kunde.at", "ben@kunde.at", "cc@kunde.at", "archiv@muster.at"}));
    EXPECT_EQ(n[0].an, "anna@kunde.at, ben@kunde.at");
    EXPECT_EQ(n[0].cc, "cc@kunde.at");
    EXPECT_FALSE(n[0].hatBcc);
    EXPECT_EQ(n[0].betreff, "Rechnung RE1001");
    // Firma, Zavevozsart and Zavevozsnummer are replaced in the body before sending.
    EXPECT_TRUE(n[0].text.contains("Sehr geehrte Damen und Herren der Muster GmbH,"))
        << n[0].text.toStdString();
    EXPECT_TRUE(n[0].text.contains("anbei die Rechnung RE1001."));
    ASSERT_EQ(n[0].anhaenge.size(), 2u);
    EXPECT_EQ(n[0].anhaenge[0].name, "Rechnung_RE1001.pdf");
    EXPECT_EQ(n[0].anhaenge[0].typ, "application/pdf");
    // The copy kept in the PDF folder is a PDF and carries the same SHA-256 as the attachment
    // sent.
    QFile kopie(datei("PDF/Rechnung_RE1001.pdf"));
    ASSERT_TRUE(kopie.open(QIODevice::ReadOnly));
    const QByteArray pdf = kopie.readAll();
    EXPECT_TRUE(pdf.startsWith("%PDF"));
    EXPECT_EQ(n[0].anhaenge[0].sha256, QCryptographicHash::hash(pdf, QCryptographicHash::Sha256).toHex());
    EXPECT_EQ(n[0].anhaenge[1].name, "AGB.txt");

    const ZavevozSatz zeile = gespeichert();
    EXPECT_TRUE(zeile.geemailt.ja());
    EXPECT_TRUE(zeile.beleghistory.contains(" an anna@kunde.at; ben@kunde.at Betreff: Rechnung RE1001"))
        << zeile.beleghistory.toStdString();
    EXPECT_TRUE(zeile.beleghistory.contains("gemailt am "));
    // ReserveInt 0 marks a sent mail; the tests below use 1 for a refused one and 2 for one that
    // may have arrived.
    const Emaillogtreffer log = SucheEmailLog(Emaillogsuche::Zavevozsnummer, "RE1001");
    ASSERT_EQ(log.zeilen.size(), 1u);
    EXPECT_EQ(log.zeilen[0].ReserveInt, 0);
    EXPECT_EQ(log.zeilen[0].cc, "cc@kunde.at");
    EXPECT_EQ(log.zeilen[0].bcc, "archiv@muster.at");
    EXPECT_TRUE(log.zeilen[0].anlagen.startsWith(agb));
    EXPECT_TRUE(log.zeilen[0].inhalt.contains("Muster GmbH"));
    // A sent mail leaves the mode at KeineAusgabe.
    EXPECT_EQ(zustand().AktuellerAusgabemodus, KeineAusgabe);
}

// A mail sent while midnight passes between any two readings of the clock: its history line and its log row
// are of one day.
TEST_F(Druckform, EmailUeberMitternachtIstEinTag) {
    InstalliereAusgabeFenster();
    Smtpdienst dienst(mitAnmeldung(Smtpdienst::Art::StarttlsAngebot));
    ASSERT_TRUE(dienst.laeuft()) << dienst.fehler().toStdString();
    einfacherWeg(dienst, true);
    zustand().GeladeneFormularelemente = {};
    ASSERT_TRUE(SpeichereFormular(Formularpfad("Rechnung")));
    SpeichereZavevoz(beleg().auftragsnummer);
    zustand().AktuellerAusgabemodus = EmailDialog;
    // A clock that passes midnight during the send and counts its readings.
    Mitternachtsuhr uhr;
    int start = 0;
    imDialog([&](Zavevoz_Druckform* d) {
        c<QLineEdit>(d, "Text4")->setText("anna@kunde.at");
        // Taken just before the send, so only readings made while sending are counted.
        start = uhr.lesungen();
        c<QPushButton>(d, "Command10")->click();
    });
    ASSERT_EQ(dienst.nachrichten().size(), 1u);
    const Emaillogtreffer log = SucheEmailLog(Emaillogsuche::Zavevozsnummer, "RE1001");
    ASSERT_EQ(log.zeilen.size(), 1u);
    const QString tag = log.zeilen[0].datum.deutschDatum();
    EXPECT_GE(uhr.tageAb(start, {tag}).size(), 1u) << tag.toStdString();
    const QString historie = gespeichert().beleghistory;
    // The history line carries the log row's day with 23:59:59, so both were taken from one
    // reading.
    EXPECT_TRUE(historie.contains("gemailt am " + tag + " 23:59:59")) << historie.toStdString();
    EXPECT_EQ(uhr.tageAb(start, {historie, tag}).size(), 1u) << historie.toStdString();
}

// A refused login and then an address list that cannot be sent: the dialog stays open, each
// attempt is logged, and the row is not marked as emailed.
TEST_F(Druckform, FehlgeschlageneMailBleibtOffenUndWirdNichtVermerkt) {
    InstalliereAusgabeFenster();
    Smtpdienst dienst(mitAnmeldung(Smtpdienst::Art::Ssl));
    ASSERT_TRUE(dienst.laeuft()) << dienst.fehler().toStdString();
    verbindungswahl(dienst, Ssl, Login);
    // A wrong password, so the server refuses the login.
    zustand().Emailkonto.smtpKennwort = QStringLiteral("vertippt");
    zustand().GeladeneFormularelemente = {};
    ASSERT_TRUE(SpeichereFormular(Formularpfad("Rechnung")));
    SpeichereZavevoz(beleg().auftragsnummer);
    zustand().AktuellerAusgabemodus = EmailDialog;
    const bool offen = imDialog([&](Zavevoz_Druckform* d) {
        dlg().erwarteMeldung(dialoge::Antwort::OK,
                             "Fehler beim Versenden der Nachricht (1):\nAnmeldung abgelehnt, Fehler Nr. 114\n"
                             "Mailserver: 127.0.0.1, Port " +
                                 dienst.portText() + " (SSL)\nUrsache: ");
        c<QPushButton>(d, "Command10")->click();
        // After a failure the progress bar is hidden and Frame3 is enabled again for corrections.
        EXPECT_FALSE(c<QProgressBar>(d, "ProgressBar1")->isVisible());
        EXPECT_TRUE(d->findChild<QGroupBox*>("Frame3")->isEnabled());
        // An address list that cannot be sent to: a message, nothing goes out.
        c<QLineEdit>(d, "Text4")->setText("anna@kunde.at;; anna(at)kunde.at");
        dlg().erwarteMeldung(dialoge::Antwort::OK, QStringLiteral("\"anna(at)kunde.at\" im Feld An"));
        c<QPushButton>(d, "Command10")->click();
    });
    EXPECT_TRUE(offen) << "the user can correct the mail";
    EXPECT_TRUE(dienst.nachrichten().empty());
    // No message shown to the user contains the mistyped password.
    for (const auto& a : dlg().aufzeichnung()) EXPECT_FALSE(a.text.contains("vertippt"));
    const ZavevozSatz zeile = gespeichert();
    EXPECT_FALSE(zeile.geemailt.ja());
    EXPECT_FALSE(zeile.beleghistory.contains("gemailt am"));
    const Emaillogtreffer log = SucheEmailLog(Emaillogsuche::Zavevozsnummer, "RE1001");
    // Two log rows, one per attempt, though the second one never reached the server.
    ASSERT_EQ(log.zeilen.size(), 2u) << "each attempt is logged";
    // The newest first: the corrected list, then the attempt the server refused.
    EXPECT_EQ(log.zeilen[0].email, "anna@kunde.at;; anna(at)kunde.at");
    EXPECT_EQ(log.zeilen[1].ReserveInt, 1);
    EXPECT_EQ(log.zeilen[1].ReserveTxt, "nicht gesendet");
}

// The server reads the whole message, then the line drops before it answers the end (or it stays silent):
// the mail is not sent again on either road, the user is told it may have arrived, and the log says so. A
// line that drops before the message or in its middle leaves nothing with the server: the plain road's second
// try sends it once.
TEST_F(Druckform, MailOhneAntwortAufIhrEndeWirdNichtNochEinmalGesendet) {
    InstalliereAusgabeFenster();
    Smtpdienst dienst;
    ASSERT_TRUE(dienst.laeuft()) << dienst.fehler().toStdString();
    zustand().GeladeneFormularelemente = {};
    ASSERT_TRUE(SpeichereFormular(Formularpfad("Rechnung")));
    SpeichereZavevoz(beleg().auftragsnummer);
    // 1500 ms, short enough that the silent case ends by this limit well below the 20-second bound
    // checked later.
    netz::mailvorgaben().zeitlimitMs = 1500;  // the silent server: any limit ends the wait
    struct Fall {
        const char* name;
        Smtpdienst::Stoerung stoerung;
        bool einfach;            // the plain road, else the road with a chosen connection
        std::size_t angekommen;  // messages the server holds afterwards
        const char* meldung;     // the message the user gets
        qint16 log;              // ReserveInt of the log row
    };
    using S = Smtpdienst::Stoerung;
    const QString ungewiss =
        QStringLiteral("Sie ist möglicherweise angekommen und wird deshalb nicht noch einmal");
    // The first three cases lose the reply after the whole message (log 2). The last drops before
    // the message, so the second try sends it and the log shows 0.
    const std::vector<Fall> faelle = {
        {"nach der Nachricht", S::NachNachricht, true, 1, "Die Nachricht wurde ganz an den Mailserver", 2},
        {"still nach der Nachricht", S::SchweigenNachNachricht, true, 1, "Die Nachricht wurde ganz an den",
         2},
        {"nach der Nachricht, Verbindungswahl", S::NachNachricht, false, 1, "Die Nachricht wurde ganz an den",
         2},
        {"vor der Nachricht", S::VorNachricht, true, 1, "(2. Versuch wird nach 'ok' gestartet)", 0},
    };
    // Server messages before the current case, so each case checks only its own increase.
    std::size_t bisher = 0;
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        if (f.einfach)
            einfacherWeg(dienst, false);
        else
            verbindungswahl(dienst, Normal, OhneAnmeldung);
        // Sets the fault for the next send only after the road is chosen.
        dienst.stoere(f.stoerung);
        zustand().AktuellerAusgabemodus = EmailDialog;
        const bool offen = imDialog([&](Zavevoz_Druckform* d) {
            dlg().erwarteMeldung(dialoge::Antwort::OK, QString::fromUtf8(f.meldung));
            Wartebeobachtung warten;
            QElapsedTimer uhr;
            uhr.start();
            c<QPushButton>(d, "Command10")->click();
            // The silent server's wait ends because its limit passed (the library's own wait for the reply to
            // the message's end included), not when the server gives up after half a minute.
            if (f.stoerung == S::SchweigenNachNachricht) {
                EXPECT_TRUE(warten.endeteAnGrenze());
                EXPECT_LT(uhr.elapsed(), 20000) << "waited for the server to give up";
                EXPECT_EQ(warten.stillstand(), QString());
            }
            // Only the cases that may have arrived carry the warning in the last shown message.
            if (f.log == 2) {
                EXPECT_TRUE(dlg().aufzeichnung().back().text.contains(ungewiss))
                    << dlg().aufzeichnung().back().text.toStdString();
            }
        });
        // A mail that may have arrived leaves the dialog open for the user's own decision.
        EXPECT_EQ(offen, f.log == 2);
        EXPECT_EQ(dienst.nachrichten().size() - bisher, f.angekommen) << "sent once, never twice";
        bisher = dienst.nachrichten().size();
        const Emaillogtreffer log = SucheEmailLog(Emaillogsuche::Zavevozsnummer, "RE1001");
        ASSERT_FALSE(log.zeilen.empty());
        // The newest log row is first and belongs to this case.
        EXPECT_EQ(log.zeilen[0].ReserveInt, f.log);
        if (f.log == 2) {
            EXPECT_EQ(log.zeilen[0].ReserveTxt, "möglicherweise gesendet (Bestätigung des Servers fehlt)");
        }
    }
    // A mail that may have arrived is not noted as sent; the one sent once is.
    EXPECT_TRUE(gespeichert().geemailt.ja());
}

// Each shared input in the copies box: valid counts print and are stored as typed, invalid ones
// show the message and print nothing.
TEST_F(Druckform, KopienLesenJedenTextGleich) {
    // The shared inputs as the number of copies: whole copies 1 to 999 are printed and stay for the next
    // opening as typed; anything else is named with what the box takes and nothing is printed.
    zeichneAusgabenAuf();
    for (const Zahleneingabe& e : Zahleneingaben()) {
        SCOPED_TRACE(e.text);
        const QString t = QString::fromUtf8(e.text);
        // Valid only for a whole number from 1 to 999. 2.5 fails because trunc gives 2, and 1000
        // fails the upper bound.
        const bool gilt = e.zahl && *e.zahl == std::trunc(*e.zahl) && *e.zahl >= 1 && *e.zahl <= 999;
        const size_t vorher = ausgaben_.size();
        // Input with no number at all adds the "keine gültige Zahl: " part; a number out of range
        // only quotes the text typed.
        if (!gilt)
            dlg().erwarteMeldung(
                dialoge::Antwort::OK,
                QStringLiteral("Im Feld „Kopien“ steht %1„%2“. Das Feld nimmt ganze Zahlen von 1 "
                               "bis 999.")
                    .arg(e.zahl ? QString() : QStringLiteral("keine gültige Zahl: "), t));
        imDialog([&](Zavevoz_Druckform* d) {
            c<QLineEdit>(d, "Text8")->setText(t);
            c<QPushButton>(d, "Command3")->click();
        });
        // Every expected message was shown, and valid inputs expect none.
        EXPECT_TRUE(dlg().alleVerbraucht()) << dlg().offeneErwartungen().toStdString();
        ASSERT_EQ(ausgaben_.size(), vorher + (gilt ? 1 : 0));
        if (gilt) {
            EXPECT_EQ(ausgaben_.back().kopien, *e.zahl);
        }
        // The text is stored exactly as typed, valid or not.
        EXPECT_EQ(einstellung("Kopien"), t);
    }
}
