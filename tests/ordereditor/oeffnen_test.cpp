// Every way of opening the editor, from the hand-over values a caller sets (as the main window's actions set
// them) through the installed opener to the state of the modal editor; and what it leaves behind.
#include <QListWidget>

#include "editortest.h"
#include "mainwindow/zavevoz_hauptform.h"

namespace {

// Today's date, which a new document's date pickers and a copy's first two dates are expected to
// show.
QDate heute() {
    return QDate::currentDate();
}

// Fixture for opening the editor. It sets default header and footer texts and stores customer
// 10001 as taxable and 20002 as tax-exempt, as the tax-status test shows when 20002 is taken over.
class Oeffnen : public EditorTest {
  protected:
    void SetUp() override {
        EditorTest::SetUp();
        auto& z = zustand();
        z.StandardKopftext = QStringLiteral("Wir erlauben uns anzubieten:");
        z.StandardFusstext = QStringLiteral("Mit freundlichen Grüßen");
        speichereKunden({kunde(QStringLiteral("10001"), true), kunde(QStringLiteral("20002"), false)});
    }

    // What every closing leaves: the editor's hand-over values cleared.
    static void pruefeAufgeraeumt() {
        // DatensatzBearbeiten is not checked here, because the tests reset it themselves as the
        // caller does.
        const auto& z = zustand();
        EXPECT_EQ(z.GewaehlteZavevozsnummer, "");
        EXPECT_EQ(z.WeiterfuehrenVon, "");
        EXPECT_EQ(z.NeueBelegart, 0);
        EXPECT_EQ(z.BelegGeaendert, 0);
        EXPECT_EQ(z.BelegKopieren, 0);
        EXPECT_FALSE(Zavevoz_Zavevozform::hatInstanz()) << "unloaded";
    }

    // A paid invoice with a down payment, printed and reminded twice, with 250 booked positions.
    void bezahlteRechnung(const QString& nummer) {
        // Setting aktiv to 1 makes the invoice closed, which locks the editor in
        // AbgeschlossenerBelegIstGesperrt. zahldatum is shown in DTPicker4. The 250 booked
        // positions reach past slot 200, which the copy test checks as well.
        ZavevozSatz b = beleg(nummer, Rechnung);
        b.aktiv = 1;
        b.zahldatum = DatumZeit::aus(QDate(2025, 4, 1));
        b.abschlag = 50;
        b.gedruckt = 1;
        b.mahnstatus = 2;
        b.mahndatum1 = DatumZeit::aus(QDate(2025, 3, 20));
        b.mahndatum2 = DatumZeit::aus(QDate(2025, 3, 27));
        std::vector<PositionSatz> p;
        for (int i = 1; i <= 250; ++i) {
            p.push_back(position(nummer, qint16(i), QStringLiteral("A%1").arg(i), 1, 2, 20));
            p.back().aktiv = 1;
        }
        speichere({b}, p);
    }

    // Both helpers look a control up by name through the form and convert the Latin-1 name
    // literal.
    static QString text(Zavevoz_Zavevozform& f, const char* name) {
        return f.text(QString::fromLatin1(name))->text();
    }
    static bool aktiv(Zavevoz_Zavevozform& f, const char* name) {
        return f.element(QString::fromLatin1(name))->isEnabled();
    }
};

}  // namespace

// The other tests show the editor through this opener, so it has to be installed.
TEST_F(Oeffnen, OeffnerIstInstalliert) {
    EXPECT_TRUE(OeffneZavevozform().installiert());
}

// A new invoice: NeueBelegart Rechnung with no selected number opens in mode Neu with the kind
// still editable.
TEST_F(Oeffnen, NeueRechnungAusDemHauptfenster) {
    // "Rechnung erstellen": no selected document, kind 1.
    auto& z = zustand();
    z.GewaehlteZavevozsnummer.clear();
    z.NeueBelegart = Rechnung;
    const bool gezeigt = oeffne([&](Zavevoz_Zavevozform& f) {
        EXPECT_EQ(f.eroeffnung().modus, Neu);
        Kombinationsfeld* art = f.combo(QStringLiteral("Combo1"));
        EXPECT_EQ(art->text(), "Rechnung");
        EXPECT_TRUE(art->isEnabled());
        // The new number is the prefix RE followed by the current counter from zaehler. The same
        // number is written into GeladeneAuftraege[100000], the slot the editor works on.
        EXPECT_EQ(text(f, "Text15"), QStringLiteral("RE%1").arg(zaehler(Rechnung)));
        EXPECT_EQ(z.GeladeneAuftraege[100000].auftragsnummer, text(f, "Text15"));
        for (const char* d : {"DTPicker1", "DTPicker2", "DTPicker3"})
            EXPECT_EQ(f.datum(QString::fromLatin1(d))->date(), heute()) << d;
        // Header and footer take the fixture's defaults, and the history box RichTextBox2 starts
        // empty.
        EXPECT_EQ(f.textbox(QStringLiteral("RichTextBox1"))->toPlainText(), "Wir erlauben uns anzubieten:");
        EXPECT_EQ(f.textbox(QStringLiteral("RichTextBox3"))->toPlainText(), "Mit freundlichen Grüßen");
        EXPECT_EQ(f.textbox(QStringLiteral("RichTextBox2"))->toPlainText(), "");
        EXPECT_EQ(text(f, "Text8"), "");
        // Without customer the document is taxable.
        EXPECT_TRUE(f.check(QStringLiteral("Check6"))->isChecked());
        // Taxable is shown by Text31 being visible and Label30 being hidden; the tax-status test
        // checks the reverse.
        EXPECT_FALSE(f.element(QStringLiteral("Text31"))->isHidden());
        EXPECT_TRUE(f.element(QStringLiteral("Label30"))->isHidden());
        EXPECT_TRUE(z.GeladeneAuftraege[100000].steuerbar.ja());
        EXPECT_EQ(f.ListView1()->zeilen(), 0);
        // The list has 8 columns even when empty. The first tab is shown, and the fresh document
        // is not marked changed.
        EXPECT_EQ(f.ListView1()->model()->columnCount(), 8);
        EXPECT_EQ(f.reiter(), 0);
        EXPECT_EQ(z.BelegGeaendert, 0);
        // NeueBelegart is still set while the editor is open; it is cleared only on close, as
        // pruefeAufgeraeumt checks.
        EXPECT_EQ(z.NeueBelegart, Rechnung);
    });
    EXPECT_TRUE(gezeigt);
    pruefeAufgeraeumt();

    // "Neuer Deduziz ...": the kind left in NeueBelegart, 0 after the editor closed.
    EXPECT_TRUE(oeffne([&](Zavevoz_Zavevozform& f) {
        // With NeueBelegart 0 the editor opens an Angebot numbered AN plus its counter.
        EXPECT_EQ(f.combo(QStringLiteral("Combo1"))->text(), "Angebot");
        EXPECT_EQ(text(f, "Text15"), QStringLiteral("AN%1").arg(zaehler(Angebot)));
    }));
}

// A customer preset for a new document is used once. It is copied into Text8 and the loaded
// document and cleared as the editor opens.
TEST_F(Oeffnen, KundeFuerNeuenBelegEinmal) {
    // "Rechnung erstellen" after a customer was selected in the customer list.
    auto& z = zustand();
    z.NeueBelegart = Rechnung;
    z.KundennummerFuerNeuenBeleg = QStringLiteral("10001");
    EXPECT_TRUE(oeffne([&](Zavevoz_Zavevozform& f) {
        EXPECT_EQ(text(f, "Text8"), "10001");
        EXPECT_EQ(z.GeladeneAuftraege[100000].kundennummer, "10001");
        EXPECT_EQ(z.KundennummerFuerNeuenBeleg, "");
        // Becoming active again (back from a dialog) takes nothing over again.
        f.text(QStringLiteral("Text8"))->clear();
        f.Form_Activate();
        EXPECT_EQ(text(f, "Text8"), "");
    }));
    // A document opened for editing takes no preset.
    speichere({beleg(QStringLiteral("RE-7"), Rechnung, QStringLiteral("20002"))});
    z.KundennummerFuerNeuenBeleg = QStringLiteral("10001");
    z.DatensatzBearbeiten = 1;
    z.GewaehlteZavevozsnummer = QStringLiteral("RE-7");
    EXPECT_TRUE(oeffne([&](Zavevoz_Zavevozform& f) { EXPECT_EQ(text(f, "Text8"), "20002"); }));
    EXPECT_EQ(z.KundennummerFuerNeuenBeleg, "10001");
}

// Edit mode shows the stored values of RE-100. RE-101 and its position check that only RE-100's
// positions are loaded.
TEST_F(Oeffnen, BearbeitenZeigtDenGespeichertenBeleg) {
    ZavevozSatz b = beleg(QStringLiteral("RE-100"), Rechnung);
    b.kundenrabatt = 2.5;
    b.preisgruppe = Haendlerpreis;
    b.rabatt = 1234.5;
    b.abschlag = 20.5;
    b.gedruckt = 1;
    b.geemailt = 1;
    b.mahnstatus = 3;
    b.mahndatum3 = DatumZeit::aus(QDate(2025, 5, 2));
    b.bestellreferenz = QStringLiteral("telefonische Bestellung");
    b.druckvorlage = QStringLiteral("4300 steuerfreie IG-Lieferung");
    // Positions are stored out of order (2 before 1) so that the list's ordering by number can be
    // checked.
    speichere({b, beleg(QStringLiteral("RE-101"), Rechnung)},
              {position(QStringLiteral("RE-100"), 2, QStringLiteral("B"), 1, 10, 20),
               position(QStringLiteral("RE-100"), 1, QStringLiteral("A"), 3, 100, 20),
               position(QStringLiteral("RE-101"), 1, QStringLiteral("X"), 1, 1, 20)});
    // "Deduziz bearbeiten ...": the selected number, DatensatzBearbeiten 1, reset by the caller.
    auto& z = zustand();
    z.GewaehlteZavevozsnummer = QStringLiteral("RE-100");
    z.DatensatzBearbeiten = 1;
    EXPECT_TRUE(oeffne([&](Zavevoz_Zavevozform& f) {
        EXPECT_EQ(f.eroeffnung().modus, Bearbeiten);
        EXPECT_EQ(text(f, "Text15"), "RE-100");
        EXPECT_EQ(f.combo(QStringLiteral("Combo1"))->text(), "Rechnung");
        EXPECT_FALSE(aktiv(f, "Combo1")) << "a stored document keeps its kind";
        EXPECT_EQ(text(f, "Text8"), "10001");
        EXPECT_EQ(f.datum(QStringLiteral("DTPicker1"))->date(), QDate(2025, 3, 3));
        EXPECT_EQ(f.datum(QStringLiteral("DTPicker2"))->date(), QDate(2025, 3, 4));
        EXPECT_EQ(f.datum(QStringLiteral("DTPicker3"))->date(), QDate(2025, 3, 17));
        EXPECT_EQ(f.combo(QStringLiteral("Combo2"))->text(), "Flandrik");
        EXPECT_EQ(f.combo(QStringLiteral("Combo10"))->text(), "telefonische Bestellung");
        EXPECT_EQ(f.combo(QStringLiteral("Combo7"))->text(), "Händlerpreis");
        // With the dealer price group, the customer discount field is disabled but still shows
        // 2,50, and the label carries the percentage.
        EXPECT_FALSE(aktiv(f, "Text46")) << "no customer discount for a dealer group";
        EXPECT_EQ(text(f, "Text46"), "2,50");
        EXPECT_EQ(f.el<QLabel>(QStringLiteral("Label57"))->text(), "Rabatt 2,50 %");
        // Address and other fields come from beleg() defaults. Numbers are shown in German format:
        // rabatt 1234.5 as "1.234,500" and abschlag 20.5 as "20,5". mahndatum3 appears in Text25.
        const std::pair<const char*, const char*> felder[] = {
            {"Text4", "Müller & Söhne GmbH"}, {"Text5", "Müller"},        {"Text6", "Anna"},
            {"Text9", "Hauptstraße 12"},      {"Text10", "1010"},         {"Text11", "Wien"},
            {"Text12", "Österreich"},         {"Text22", "Lager Süd"},    {"Text3", "Graz"},
            {"Text2", "Projekt Nord"},        {"Text13", "+43 1 234567"}, {"Text26", "office@mueller.at"},
            {"Text29", "1.234,500"},          {"Text49", "20,5"},         {"Text19", ""},
            {"Text25", "02.05.2025"}};
        for (auto [name, wert] : felder) EXPECT_EQ(text(f, name), QString::fromUtf8(wert)) << name;
        EXPECT_EQ(f.textbox(QStringLiteral("RichTextBox1"))->toPlainText(),
                  "Vielen Dank für Ihren Auftrag.\nWir liefern wie folgt:");
        // feldtext gives back the header exactly as stored, while the box shows it with plain \n
        // line breaks.
        EXPECT_EQ(Zavevoz_Zavevozform::feldtext(f.textbox(QStringLiteral("RichTextBox1"))), b.header);
        EXPECT_EQ(f.combo(QStringLiteral("Combo3"))->text(), "Zahlbar innerhalb von 7 Tagen ohne Abzug");
        EXPECT_EQ(f.combo(QStringLiteral("Combo4"))->text(), "DHL");
        EXPECT_EQ(f.combo(QStringLiteral("Combo6"))->text(), "Banküberweisung");
        EXPECT_EQ(f.combo(QStringLiteral("Combo9"))->text(), "4300 steuerfreie IG-Lieferung");
        // Check1 unchecked and DTPicker4 hidden mean no payment date. Check2 and Check4 are the
        // printed and reminded flags, as the copy test also shows.
        EXPECT_FALSE(f.check(QStringLiteral("Check1"))->isChecked());
        EXPECT_TRUE(f.datum(QStringLiteral("DTPicker4"))->isHidden());
        EXPECT_TRUE(f.check(QStringLiteral("Check2"))->isChecked());
        EXPECT_TRUE(f.check(QStringLiteral("Check3"))->isChecked());
        EXPECT_TRUE(f.check(QStringLiteral("Check4"))->isChecked());
        EXPECT_FALSE(f.element(QStringLiteral("Text25"))->isHidden());
        // The positions in the order of their numbers, totalled.
        ASSERT_EQ(f.ListView1()->zeilen(), 2);
        EXPECT_EQ(f.ListView1()->text(0, 1), "A");
        EXPECT_EQ(text(f, "Text45"), "310,0000");
        EXPECT_EQ(z.BelegGeaendert, 0);
        EXPECT_EQ(z.DatensatzBearbeiten, 1);
    }));
    // The caller resets DatensatzBearbeiten after the editor closes.
    z.DatensatzBearbeiten = 0;
    pruefeAufgeraeumt();
}

// A closed, paid invoice opens read-only apart from the list and a few controls, and it still
// shows its payment date.
TEST_F(Oeffnen, AbgeschlossenerBelegIstGesperrt) {
    bezahlteRechnung(QStringLiteral("RE-200"));
    ZavevozSatz angebot = beleg(QStringLiteral("AN-3"), Angebot);
    angebot.aktiv = 1;
    speichere({angebot});
    auto& z = zustand();
    z.GewaehlteZavevozsnummer = QStringLiteral("RE-200");
    z.DatensatzBearbeiten = 1;
    EXPECT_TRUE(oeffne([&](Zavevoz_Zavevozform& f) {
        // Each listed control must be disabled. Check1 is disabled even though it is checked for
        // the paid invoice.
        for (const char* gesperrt :
             {"Text8",    "Combo7",  "Text46",       "Frame1",   "Frame2",    "DTPicker1", "DTPicker2",
              "Combo2",   "Combo10", "RichTextBox1", "Command5", "Text2",     "Text14",    "Text13",
              "Command9", "Text34",  "Combo5",       "Combo8",   "Text35",    "Text38",    "Text41",
              "Text42",   "Text37",  "RichTextBox4", "Text36",   "DTPicker4", "Frame6",    "Check1"})
            EXPECT_FALSE(aktiv(f, gesperrt)) << gesperrt;
        // These controls stay enabled on a closed document.
        for (const char* offen : {"ListView1", "Command16", "Frame7", "Check2", "Command1", "Command3"})
            EXPECT_TRUE(aktiv(f, offen)) << offen;
        EXPECT_TRUE(f.check(QStringLiteral("Check1"))->isChecked());
        EXPECT_FALSE(f.datum(QStringLiteral("DTPicker4"))->isHidden());
        EXPECT_EQ(f.datum(QStringLiteral("DTPicker4"))->date(), QDate(2025, 4, 1));
        EXPECT_EQ(f.ListView1()->zeilen(), 250);
        // A closed invoice offers no payment button.
        f.waehleReiter(Zavevoz_Zavevozform::Info);
        EXPECT_FALSE(aktiv(f, "Command26"));
        EXPECT_FALSE(aktiv(f, "Command30"));
    }));
    z.DatensatzBearbeiten = 0;

    // An offer with aktiv 1 keeps Check1 enabled so it can be reopened, while its other fields are
    // locked.
    z.GewaehlteZavevozsnummer = QStringLiteral("AN-3");
    z.DatensatzBearbeiten = 1;
    EXPECT_TRUE(oeffne([&](Zavevoz_Zavevozform& f) {
        EXPECT_TRUE(aktiv(f, "Check1")) << "an archived offer can be reopened";
        EXPECT_FALSE(aktiv(f, "Text8"));
    }));
}

TEST_F(Oeffnen, SteuerstatusWieGespeichertBisEinKundeUebernommenWird) {
    // A stored document shows the tax status it was stored with, whatever its customer is now (tax-exempt,
    // deleted); only a customer taken over applies his.
    ZavevozSatz frei = beleg(QStringLiteral("RE-3"), Rechnung);
    frei.steuerbar = 0;
    speichere({beleg(QStringLiteral("RE-1"), Rechnung, QStringLiteral("20002")),
               beleg(QStringLiteral("RE-2"), Rechnung, QStringLiteral("99999")), frei});
    auto& z = zustand();
    // Check6 and Check5 are opposite choices, and Text31 and Label30 swap visibility. Combo9 is
    // visible only when not taxable, and Label39 is enabled only when taxable. The loaded
    // document's flag must agree with the screen.
    const auto steuerbar = [](Zavevoz_Zavevozform& f, bool ja, const char* nummer) {
        EXPECT_EQ(f.check(QStringLiteral("Check6"))->isChecked(), ja) << nummer;
        EXPECT_EQ(f.check(QStringLiteral("Check5"))->isChecked(), !ja) << nummer;
        EXPECT_EQ(f.element(QStringLiteral("Text31"))->isHidden(), !ja) << nummer;
        EXPECT_EQ(f.element(QStringLiteral("Label30"))->isHidden(), ja) << nummer;
        EXPECT_EQ(f.element(QStringLiteral("Combo9"))->isHidden(), ja) << nummer;
        EXPECT_EQ(aktiv(f, "Label39"), ja) << nummer;
        EXPECT_EQ(zustand().GeladeneAuftraege[100000].steuerbar.ja(), ja) << nummer;
    };
    for (const auto& [nummer, ja] :
         {std::pair{"RE-1", true}, std::pair{"RE-2", true}, std::pair{"RE-3", false}}) {
        z.GewaehlteZavevozsnummer = QString::fromLatin1(nummer);
        z.DatensatzBearbeiten = 1;
        EXPECT_TRUE(oeffne([&](Zavevoz_Zavevozform& f) { steuerbar(f, ja, nummer); }));
        z.DatensatzBearbeiten = 0;
    }
    z.GewaehlteZavevozsnummer = QStringLiteral("RE-1");
    z.DatensatzBearbeiten = 1;
    // Return in Text8 takes customer 20002 over again, and his tax-exempt status replaces the
    // stored one.
    EXPECT_TRUE(oeffne([&](Zavevoz_Zavevozform& f) {
        f.text(QStringLiteral("Text8"))->setFocus();
        taste(f.text(QStringLiteral("Text8")), Qt::Key_Return);
        steuerbar(f, false, "RE-1 taken over");
    }));
    z.DatensatzBearbeiten = 0;
}

// StatusReiterOeffnen set with edit mode opens the editor directly on the Info tab.
TEST_F(Oeffnen, StatusReiter) {
    // "Deduziz Status ändern ...": edit and open on the info tab.
    speichere({beleg(QStringLiteral("RE-5"), Rechnung)});
    auto& z = zustand();
    z.GewaehlteZavevozsnummer = QStringLiteral("RE-5");
    z.DatensatzBearbeiten = 1;
    z.StatusReiterOeffnen = 1;
    EXPECT_TRUE(oeffne([&](Zavevoz_Zavevozform& f) {
        EXPECT_EQ(f.reiter(), Zavevoz_Zavevozform::Info);
        // For an invoice, Check1 is labelled as the paid-on box. Command26 and Command4 are
        // enabled on this open invoice, unlike the closed one.
        EXPECT_EQ(f.check(QStringLiteral("Check1"))->text(), "Rechnung bezahlt am");
        EXPECT_TRUE(aktiv(f, "Command26"));
        EXPECT_TRUE(aktiv(f, "Command4"));
        EXPECT_FALSE(aktiv(f, "Command2"));
    }));
}

// Copying the closed invoice: BelegKopieren with the selected number opens in Duplizieren with a
// new number and the closed state reset.
TEST_F(Oeffnen, KopieEinerBezahltenRechnung) {
    bezahlteRechnung(QStringLiteral("RE-200"));
    // "Deduziz duplizieren ...".
    auto& z = zustand();
    z.GewaehlteZavevozsnummer = QStringLiteral("RE-200");
    z.BelegKopieren = 1;
    // vorher is taken before opening, so it is the lower bound for the date noted in the history.
    const DatumZeit vorher = DatumZeit::jetzt();
    EXPECT_TRUE(oeffne([&](Zavevoz_Zavevozform& f) {
        EXPECT_EQ(f.eroeffnung().modus, Duplizieren);
        EXPECT_FALSE(f.check(QStringLiteral("Check1"))->isChecked());
        EXPECT_TRUE(aktiv(f, "Text8"));
        EXPECT_TRUE(aktiv(f, "Frame6"));
        // The copy starts unpaid, with no down payment and aktiv 0, and its customer and payment
        // frame are editable again.
        EXPECT_EQ(text(f, "Text49"), "0");
        EXPECT_EQ(z.GeladeneAuftraege[100000].aktiv, 0);
        // The first two dates become today, while the due date is kept from the source.
        EXPECT_EQ(f.datum(QStringLiteral("DTPicker1"))->date(), heute());
        EXPECT_EQ(f.datum(QStringLiteral("DTPicker2"))->date(), heute());
        EXPECT_EQ(f.datum(QStringLiteral("DTPicker3"))->date(), QDate(2025, 3, 17))
            << "the source's due date";
        // A new document: not printed, not reminded.
        EXPECT_FALSE(f.check(QStringLiteral("Check2"))->isChecked());
        EXPECT_FALSE(f.check(QStringLiteral("Check4"))->isChecked());
        EXPECT_EQ(text(f, "Text24"), "");
        EXPECT_EQ(text(f, "Text15"), QStringLiteral("RE%1").arg(zaehler(Rechnung)));
        EXPECT_TRUE(aktiv(f, "Combo1"));
        EXPECT_EQ(f.combo(QStringLiteral("Combo1"))->text(), "Rechnung");
        EXPECT_EQ(z.DatensatzBearbeiten, 0);
        // The history keeps the source's creation line and gains "per 'Beleg duplizieren' erstellt
        // am" followed by a German date. Parsed back, that date must not fall before the day part
        // of vorher.
        const QString history = Zavevoz_Zavevozform::feldtext(f.textbox(QStringLiteral("RichTextBox2")));
        const QString zeile = QStringLiteral("\r\nper 'Beleg duplizieren' erstellt am ");
        ASSERT_TRUE(history.contains(zeile)) << history.toStdString();
        EXPECT_TRUE(history.startsWith(u"Deduziz erstellt am 03.03.2025"));
        const DatumZeit vermerkt = DatumZeit::ausDeutsch(history.mid(history.indexOf(zeile) + zeile.size()));
        EXPECT_GE(vermerkt.tage(), std::floor(vorher.tage()));
        // Every position is booked again for the copy, also beyond the 200th.
        ASSERT_EQ(f.ListView1()->zeilen(), 250);
        // ASSERT stops at the first slot still flagged booked.
        for (int i = 1; i <= 250; ++i) ASSERT_FALSE(z.Positionen[i].aktiv.ja()) << i;
    }));
    z.DatensatzBearbeiten = 0;
    pruefeAufgeraeumt();
}

// A continuation: WeiterfuehrenVon and WeiterfuehrenZuBelegart together with BelegKopieren open in
// Weiterfuehren. The target kind is written into NeueBelegart, and the number uses the target's
// prefix.
TEST_F(Oeffnen, WeiterfuehrungEinesAngebots) {
    speichere({beleg(QStringLiteral("AN-9"), Angebot)},
              {position(QStringLiteral("AN-9"), 1, QStringLiteral("A"), 1, 10, 20)});
    // "Deduziz weiterführen" > "In Rechnung".
    auto& z = zustand();
    z.GewaehlteZavevozsnummer = QStringLiteral("AN-9");
    z.WeiterfuehrenVon = z.GewaehlteZavevozsnummer;
    z.WeiterfuehrenZuBelegart = Rechnung;
    z.BelegKopieren = 1;
    EXPECT_TRUE(oeffne([&](Zavevoz_Zavevozform& f) {
        EXPECT_EQ(f.eroeffnung().modus, Weiterfuehren);
        EXPECT_TRUE(aktiv(f, "Combo1"));
        EXPECT_EQ(f.combo(QStringLiteral("Combo1"))->text(), "Rechnung");
        EXPECT_EQ(z.NeueBelegart, Rechnung);
        EXPECT_EQ(text(f, "Text15"), QStringLiteral("RE%1").arg(zaehler(Rechnung)));
        // The duplicate line must come before the continuation line, and the continuation line
        // must end the history.
        const QString history = Zavevoz_Zavevozform::feldtext(f.textbox(QStringLiteral("RichTextBox2")));
        const qsizetype kopie = history.indexOf(u"\r\nper 'Beleg duplizieren' erstellt am ");
        const qsizetype weiter = history.indexOf(u"\r\nBeleg weitergeführt von AN-9");
        EXPECT_GE(kopie, 0);
        EXPECT_GT(weiter, kopie);
        EXPECT_TRUE(history.endsWith(u"Beleg weitergeführt von AN-9"));
        EXPECT_EQ(f.ListView1()->zeilen(), 1);
    }));
    // Closing clears WeiterfuehrenVon and BelegKopieren.
    EXPECT_EQ(z.WeiterfuehrenVon, "");
    EXPECT_EQ(z.BelegKopieren, 0);

    // "In Bestellung (beim Lieferanten)".
    z.GewaehlteZavevozsnummer = QStringLiteral("AN-9");
    z.WeiterfuehrenVon = z.GewaehlteZavevozsnummer;
    z.WeiterfuehrenZuBelegart = Bestellung;
    z.BelegKopieren = 1;
    EXPECT_TRUE(oeffne([&](Zavevoz_Zavevozform& f) {
        EXPECT_EQ(f.combo(QStringLiteral("Combo1"))->text(), "Bestellung");
        EXPECT_EQ(text(f, "Text15"), QStringLiteral("BE%1").arg(zaehler(Bestellung)));
    }));
}

// A merge hands over positions from several documents. The editor numbers them 1 to n, keeps their
// booked flags and lists the source numbers in the history.
TEST_F(Oeffnen, Zusammenfuehrung) {
    // The hand-over of the main window's merge: three delivery notes with 2, 3 and 1 positions.
    auto& z = zustand();
    // Each number is followed by CR LF in ZusammengefuehrteBelegnummern. Positions are filled into
    // slots from 1 with k running across all documents, and articles are named "number-j". Only
    // slot 2 is booked. The counter is left at the next free slot, 7 for 2, 3 and 1 positions.
    auto merge = [&](const QString& art, const QStringList& nummern, const std::vector<int>& anzahl) {
        z.ZusammenfuehrungBelegart = art;
        z.ZusammengefuehrteBelegnummern.clear();
        z.Zusammenfuehrungspositionen.leeren();
        int k = 1;
        for (int d = 0; d < nummern.size(); ++d) {
            z.ZusammengefuehrteBelegnummern += nummern[d] + QStringLiteral("\r\n");
            for (int j = 1; j <= anzahl[std::size_t(d)]; ++j) {
                PositionSatz p = position(nummern[d], qint16(k),
                                          QStringLiteral("%1-%2").arg(nummern[d]).arg(j), 1, 10, 20);
                p.aktiv = k == 2 ? 1 : 0;
                z.Zusammenfuehrungspositionen[k++] = p;
            }
        }
        z.ZusammenfuehrungPositionszaehler = qint16(k);
        z.GewaehlteZavevozsnummer.clear();
        z.NeueBelegart = Rechnung;
    };
    merge(QStringLiteral("Lieferschein"), {"LI-1", "LI-2", "LI-3"}, {2, 3, 1});
    EXPECT_TRUE(oeffne([&](Zavevoz_Zavevozform& f) {
        EXPECT_TRUE(f.eroeffnung().zusammengefuehrt);
        EXPECT_EQ(f.combo(QStringLiteral("Combo1"))->text(), "Rechnung");
        EXPECT_TRUE(aktiv(f, "Combo1"));
        EXPECT_EQ(text(f, "Text15"), QStringLiteral("RE%1").arg(zaehler(Rechnung)));
        ASSERT_EQ(f.ListView1()->zeilen(), 6);
        // Positions are numbered 1 to 6 in hand-over order, so the last row is LI-3-1.
        for (int i = 0; i < 6; ++i) EXPECT_EQ(f.ListView1()->text(i, 0), QString::number(i + 1));
        EXPECT_EQ(f.ListView1()->text(5, 1), "LI-3-1");
        EXPECT_TRUE(z.Positionen[2].aktiv.ja()) << "booked on the delivery note: stays booked";
        // The history is "Zusammengeführt aus :" followed by the number list as handed over.
        EXPECT_EQ(Zavevoz_Zavevozform::feldtext(f.textbox(QStringLiteral("RichTextBox2"))),
                  "Zusammengeführt aus :\r\nLI-1\r\nLI-2\r\nLI-3\r\n");
    }));
    // The counter is reset after closing, as the caller would do.
    z.ZusammenfuehrungPositionszaehler = 0;  // the caller's reset
    pruefeAufgeraeumt();

    // Merging invoices opens a delivery note even with NeueBelegart Rechnung. The target kind
    // follows ZusammenfuehrungBelegart.
    merge(QStringLiteral("Rechnung"), {"RE-1", "RE-2", "RE-3"}, {1, 1, 1});
    EXPECT_TRUE(oeffne([&](Zavevoz_Zavevozform& f) {
        EXPECT_EQ(f.combo(QStringLiteral("Combo1"))->text(), "Lieferschein");
        EXPECT_EQ(text(f, "Text15"), QStringLiteral("LI%1").arg(zaehler(Lieferschein)));
    }));
    z.ZusammenfuehrungPositionszaehler = 0;

    // After a cancelled merge the next new document starts without merged positions.
    z.NeueBelegart = Rechnung;
    EXPECT_TRUE(oeffne([&](Zavevoz_Zavevozform& f) {
        EXPECT_EQ(f.ListView1()->zeilen(), 0);
        EXPECT_FALSE(f.eroeffnung().zusammengefuehrt);
    }));
}

// A start number from the command line, copied into the selected number, opens in Bearbeiten like
// any selected document.
TEST_F(Oeffnen, BelegAusDerBefehlszeile) {
    speichere({beleg(QStringLiteral("RE-100"), Rechnung)});
    auto& z = zustand();
    // The main window's first activation with a number on the command line.
    z.StartZavevozsnummer = QStringLiteral("RE-100");
    z.GewaehlteZavevozsnummer = z.StartZavevozsnummer;
    z.DatensatzBearbeiten = 1;
    EXPECT_TRUE(oeffne([&](Zavevoz_Zavevozform& f) {
        EXPECT_EQ(f.eroeffnung().modus, Bearbeiten);
        EXPECT_EQ(text(f, "Text15"), "RE-100");
    }));
    z.DatensatzBearbeiten = 0;

    // A command line that names no stored document: a message, and the editor does not open.
    z.StartZavevozsnummer = QStringLiteral("\"RE  2024-17\" x");
    z.GewaehlteZavevozsnummer = z.StartZavevozsnummer;
    z.DatensatzBearbeiten = 1;
    dlg().erwarteMeldung(dialoge::Antwort::OK, QStringLiteral("ist nicht mehr vorhanden"));
    EXPECT_FALSE(oeffne([](Zavevoz_Zavevozform&) { ADD_FAILURE() << "shown"; }));
    EXPECT_EQ(dlg().aufrufe(SkriptDialoge::Art::Meldung).back().titel, "Deduziz nicht gefunden");
    z.DatensatzBearbeiten = 0;
    pruefeAufgeraeumt();
}

// Two failures that open nothing and still leave the hand-over values cleared: a copy whose source
// is gone, and a kind the message reports as having no number range.
TEST_F(Oeffnen, FehlenderBelegOderNummernkreisOeffnetNichts) {
    auto& z = zustand();
    // A copy of a document deleted meanwhile.
    z.GewaehlteZavevozsnummer = QStringLiteral("RE-404");
    z.BelegKopieren = 1;
    dlg().erwarteMeldung(dialoge::Antwort::OK, QStringLiteral("\"RE-404\" ist nicht mehr vorhanden"));
    EXPECT_FALSE(oeffne([](Zavevoz_Zavevozform&) { ADD_FAILURE() << "shown"; }));
    pruefeAufgeraeumt();

    // A kind without number range.
    z.NeueBelegart = 9;
    dlg().erwarteMeldung(dialoge::Antwort::OK, QStringLiteral("kein Nummernkreis"));
    EXPECT_FALSE(oeffne([](Zavevoz_Zavevozform&) { ADD_FAILURE() << "shown"; }));
    pruefeAufgeraeumt();
}

TEST_F(Oeffnen, HauptfensterOeffnetDenBelegDerBefehlszeile) {
    // The real main window on its first activation with a number from the command line: the real editor
    // opens the document for editing, and the main window closes when the editor is closed.
    speichere({beleg(QStringLiteral("RE-100"), Rechnung)});
    auto& z = zustand();
    z.StartZavevozsnummer = QStringLiteral("RE-100");
    // The real main window is used. Form_Activate opens the editor for the start number.
    Zavevoz_Hauptform hauptform;
    QString gezeigt;
    QTimer zeitgeber;
    zeitgeber.setSingleShot(true);
    // The zero-delay single-shot timer runs while the editor is open. It reads Text15 and closes
    // the editor through Command3, so Form_Activate can return. gezeigt stays empty if no editor
    // instance existed when it fired.
    QObject::connect(&zeitgeber, &QTimer::timeout, [&] {
        if (!Zavevoz_Zavevozform::hatInstanz()) return;
        Zavevoz_Zavevozform* f = Zavevoz_Zavevozform::instanz();
        gezeigt = f->text(QStringLiteral("Text15"))->text();
        EXPECT_EQ(f->eroeffnung().modus, Bearbeiten);
        f->el<QPushButton>(QStringLiteral("Command3"))->click();
    });
    zeitgeber.start(0);
    hauptform.Form_Activate();
    EXPECT_EQ(gezeigt, "RE-100");
    // DatensatzBearbeiten is back to 0 without the test resetting it.
    EXPECT_EQ(z.DatensatzBearbeiten, 0);
    pruefeAufgeraeumt();
}
