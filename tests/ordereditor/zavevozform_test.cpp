// The editor window through its real controls: controls and lists, step buttons and tabs, "Abbrechen", the
// kind list, the position-field rules and the totals.
#include <QAbstractScrollArea>
#include <QAccessible>
#include <QCalendarWidget>
#include <QElapsedTimer>
#include <QLayout>
#include <QListWidget>
#include <QMouseEvent>
#include <QProgressBar>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QTabBar>
#include <QToolButton>

#include <functional>

#include "editortest.h"
#include "ordereditor/positionsregeln.h"
#include "support/sichtpruefung.h"

namespace {

// Test fixture over EditorTest with two shorthands: one sets the kind of a new document before
// loading the form, the other fetches a push button by its ASCII object name.
class Editor : public EditorTest {
  protected:
    // A new invoice, loaded and shown.
    Zavevoz_Zavevozform& neueRechnung() {
        // The kind has to be stored before lade(), because every test here reads the new invoice's
        // state (for example the RE number in Text15) straight after loading.
        zustand().NeueBelegart = Rechnung;
        return lade();
    }
    // fromLatin1 is enough because all control names in this file are plain ASCII.
    QPushButton* knopf(Zavevoz_Zavevozform& f, const char* name) {
        return f.el<QPushButton>(QString::fromLatin1(name));
    }
};

// Every control the program names, on the four tabs and below them.
const char* const Steuerelemente[] = {
    "Label1", "SSTab1", "Command1", "Command3", "Command4", "Command2", "Command20", "Command21", "Command25",
    "Image3", "Image8", "Image9", "Image11", "Shape1", "Shape4", "Shape2",
    // Allgemein
    "Combo1", "Label3", "Text15", "Label24", "DTPicker1", "Label18", "DTPicker2", "Label23", "Combo2",
    "Label25", "Combo10", "Label26", "Text8", "Label9", "check_exakteSuche", "Command7", "Combo7", "Label56",
    "Text46", "Label57", "Check6", "RichTextBox1", "Label16", "Command5", "Text2", "Label13", "Command22",
    "Text14", "Label15", "Command23", "Command44", "Text13", "Label14", "Command24", "Command43", "ListView2",
    "ProgressBar1", "List3", "List4", "List5", "List6", "List7", "List8", "Frame1", "Text4", "Text5", "Text6",
    "Text7", "Text9", "Text10", "Text11", "Text12", "Label5", "Label6", "Label7", "Label8", "Label10",
    "Label11", "Label12", "Command18", "Frame2", "Text23", "Text22", "Text21", "Text20", "Text18", "Text17",
    "Text3", "Text1", "Label2", "Label4", "Label17", "Label19", "Label20", "Label21", "Label22", "Command6",
    "Command17",
    // Positionen
    "Frame3", "Combo5", "Text34", "Label42", "Command9", "Combo8", "Text35", "RichTextBox4", "Text37",
    "Label45", "Text38", "Label46", "Text39", "Label47", "Text40", "Label48", "Text41", "Label49", "Text42",
    "Label50", "Text43", "Label51", "Text44", "Label52", "Text36", "Label44", "Text47", "Label43", "Text48",
    "Text45", "Label53", "Check8", "DTPicker5", "Label63", "Frame4", "List2", "List1", "Command15",
    "Command16", "Command14", "Command12", "Command13", "Command10", "ListView1", "lbl_Gesamtgewicht",
    "Command39", "Label59", "Label60", "Label61",
    // Gesamtbetrag
    "Frame6", "Text28", "Label36", "Text27", "Label35", "Label37", "Text29", "Text33", "Label31", "Text30",
    "Label38", "Text31", "Label39", "Label30", "Text32", "Label40", "Label41", "Check5", "Combo9", "Combo3",
    "Label33", "DTPicker3", "Label54", "Combo4", "Label34", "Combo6", "Label55", "cmd_Liefermerken",
    "RichTextBox3", "Command8", "Command11", "Command19", "Line2", "Line3", "Line4", "Line5",
    // Info
    "Frame7", "RichTextBox2", "Label32", "Check1", "DTPicker4", "Check2", "Check3", "Text26", "Check4",
    "Text19", "Text24", "Text25", "Label27", "Label28", "Label29", "Command33", "Command34", "Command35",
    "Command36", "Command37", "Command38", "Text49", "Label64", "Command26", "Command27", "Command28",
    "Command29", "Command30", "Command31", "Command32", "Label62", "Frame5", "MonthView1", "Text50",
    "Command41", "Command40", "Command42", "cmd_DEP"};

}  // namespace

// Checks that every listed name resolves to a widget, that each input carries a spoken name, and
// checks the tab captions and the start states of the buttons.
TEST_F(Editor, JedesSteuerelementMitNamenUndJedeEingabeBenannt) {
    Zavevoz_Zavevozform& f = neueRechnung();
    // Window title and heading label must carry the same caption.
    EXPECT_EQ(f.windowTitle(), "Deduziz bearbeiten");
    EXPECT_EQ(f.el<QLabel>(QStringLiteral("Label1"))->text(), "Deduziz bearbeiten");
    int eingaben = 0;
    for (const char* name : Steuerelemente) {
        // ASSERT stops at the first missing name, since the lines after it would dereference a
        // null widget.
        QWidget* w = f.findChild<QWidget*>(QString::fromLatin1(name));
        ASSERT_NE(w, nullptr) << name;
        // The form's own lookup must return the very widget that findChild finds, so both ways of
        // reaching a control agree.
        EXPECT_EQ(f.element(QString::fromLatin1(name)), w) << name;
        // Inputs are buttons of any kind (check boxes and tool buttons included, as
        // QAbstractButton subclasses), combos, line edits, item views, text edits and calendars;
        // labels, frames, images, shapes and lines are not inputs.
        const bool eingabe = qobject_cast<QAbstractButton*>(w) || qobject_cast<QComboBox*>(w) ||
                             qobject_cast<QLineEdit*>(w) || qobject_cast<QAbstractItemView*>(w) ||
                             qobject_cast<QTextEdit*>(w) || qobject_cast<QCalendarWidget*>(w);
        // Command11 and Command19 are inputs exempt from the spoken-name rule.
        const bool ohneAufgabe = qstrcmp(name, "Command11") == 0 || qstrcmp(name, "Command19") == 0;
        if (!eingabe || ohneAufgabe) continue;
        QAccessibleInterface* a = QAccessible::queryAccessibleInterface(w);
        ASSERT_NE(a, nullptr) << name;
        // Trimming makes a name made only of spaces count as empty.
        EXPECT_FALSE(a->text(QAccessible::Name).trimmed().isEmpty()) << name;
        ++eingaben;
    }
    // The lower bound keeps the loop from passing by checking only a few controls, for instance if
    // the type filter stopped matching most names.
    EXPECT_GT(eingaben, 120);
    QTabWidget* tabs = f.SSTab1();
    // ASSERT, because tabText on a missing index would make the four following checks meaningless.
    ASSERT_EQ(tabs->count(), 4);
    EXPECT_EQ(tabs->tabText(0), "Allgemein");
    EXPECT_EQ(tabs->tabText(1), "Positionen");
    EXPECT_EQ(tabs->tabText(2), "Gesamtbetrag");
    EXPECT_EQ(tabs->tabText(3), "Info");
    // Design states.
    for (const char* aus : {"Command15", "Command14", "Command13", "Command12", "Command10", "Command4"})
        EXPECT_FALSE(knopf(f, aus)->isEnabled()) << aus;
    // Of the position buttons only Command16 starts enabled.
    EXPECT_TRUE(knopf(f, "Command16")->isEnabled());
    // isHidden reads the widget's own hidden flag, so controls on tabs that are not current are
    // not reported as hidden merely because their page is invisible.
    for (const char* verborgen :
         {"Command43", "ListView2", "Command39", "Frame4", "Frame5", "Label30", "Combo9"})
        EXPECT_TRUE(f.element(QString::fromLatin1(verborgen))->isHidden()) << verborgen;
}

// Fills the lists that come from tables and checks them together with the fixed lists.
TEST_F(Editor, FesteListenUndListenAusDenTabellen) {
    auto& z = zustand();
    // Blanking the text of term 3 must drop it from Combo3, leaving 5 entries and none empty.
    z.GeladeneZahlungsbedingungen[3].text.clear();  // a term without text is not listed
    // Seven names with an empty second one: Combo2 is expected to list five, so the empty name is
    // dropped and "G" does not appear either.
    z.BearbeiterNamen = {QStringLiteral("A"), QString(),           QStringLiteral("C"), QStringLiteral("D"),
                         QStringLiteral("E"), QStringLiteral("F"), QStringLiteral("G")};
    // Combo9 lists the texts of the text blocks, not their names; with these two entries the list
    // has 5 items and ends with the text of entry 4, so entry 5 is not listed.
    z.GeladeneTextbausteine[4] = {QStringLiteral("AL_Export"), QStringLiteral("steuerfreie Ausfuhr (Eigen)")};
    z.GeladeneTextbausteine[5] = {QStringLiteral("Gruss"), QStringLiteral("Mit freundlichen Grüßen")};
    Zavevoz_Zavevozform& f = neueRechnung();

    EXPECT_EQ(eintraege(f.combo(QStringLiteral("Combo1"))),
              QStringList({"Angebot", "Rechnung", "Lieferschein", "Gutschrift", "Zavevozsbestätigung",
                           "Bestellung", "Reparatur"}));
    const QStringList bedingungen = eintraege(f.combo(QStringLiteral("Combo3")));
    // The payment-term list shows the term texts; the streamed note names the rule for a failure.
    EXPECT_EQ(bedingungen.first(), "Sofort nach Rechnungserhalt ohne Abzug") << "texts, not names";
    EXPECT_EQ(bedingungen.size(), 5);
    EXPECT_FALSE(bedingungen.contains(QString()));
    EXPECT_EQ(eintraege(f.combo(QStringLiteral("Combo2"))), QStringList({"A", "C", "D", "E", "F"}));
    EXPECT_EQ(eintraege(f.combo(QStringLiteral("Combo7"))),
              QStringList({"Kundenpreis", "Händlerpreis", "Großhandelspreis", "Spezialpreis"}));
    EXPECT_EQ(eintraege(f.combo(QStringLiteral("Combo5"))),
              QStringList({"Stammartikel", "Nebenleistungen", "Textpositionen"}));
    EXPECT_EQ(eintraege(f.combo(QStringLiteral("Combo8"))).first(), "Post Paket Inland bis 2 kg");
    const QStringList steuerfrei = eintraege(f.combo(QStringLiteral("Combo9")));
    EXPECT_EQ(steuerfrei.size(), 5);
    EXPECT_EQ(steuerfrei.last(), "steuerfreie Ausfuhr (Eigen)");
    const QStringList quellen = eintraege(f.combo(QStringLiteral("Combo10")));
    ASSERT_EQ(quellen.size(), 8);
    // Combo10 starts with an empty choice, so index 0 is the blank and the last of the eight is
    // index 7.
    EXPECT_EQ(quellen[0], "");
    EXPECT_EQ(quellen[7], "Amazon Bestellung");
    const QStringList lieferarten = eintraege(f.combo(QStringLiteral("Combo4")));
    EXPECT_EQ(lieferarten.size(), 16);
    EXPECT_EQ(lieferarten[15], "EMS Samstagzustellung");
    EXPECT_EQ(eintraege(f.combo(QStringLiteral("Combo6"))),
              QStringList({"", "Barzahlung", "Nachnahme", "Banküberweisung", "PayPal", "EC-Karte",
                           "Kreditkarte", "Amazon Payment"}));
    // Without an IGTEXT setting Combo9 shows this default text; the next test shows the setting
    // replacing it.
    EXPECT_EQ(f.combo(QStringLiteral("Combo9"))->text(), "steuerfreie IG-Lieferung / Ausfuhrlieferung");
    // Combo2 shows the GlobalUser name, which is not among the listed names.
    EXPECT_EQ(f.combo(QStringLiteral("Combo2"))->text(), "Tessmoor") << "GlobalUser";
}

// Settings and state stored before loading decide captions, visibility and defaults of the loaded
// form.
TEST_F(Editor, EinstellungenUndKrematoriumBeimLaden) {
    auto& z = zustand();
    // With KrematoriumAnbindung set, Label26 changes caption, Command43 is shown, Combo10 stays
    // empty and Text48 is hidden, as checked below.
    z.KrematoriumAnbindung = 1;
    z.Mitarbeitermodus = Wahr;
    // Only FreifeldNamen[1] is set: Label13 takes that name, while Label15 keeps its default
    // caption.
    z.FreifeldNamen[1] = QStringLiteral("Projekt");
    // Both settings are written before lade() so the form reads them while loading; "1" checks
    // check_exakteSuche and IGTEXT replaces the Combo9 text.
    SchreibeEinstellung(AnwendungZavevoz, AbschnittDeduziz, QStringLiteral("exaktesuche"),
                        QStringLiteral("1"));
    SchreibeEinstellung(AnwendungZavevoz, AbschnittDeduziz, QStringLiteral("IGTEXT"),
                        QStringLiteral("Eigener Text"));
    Zavevoz_Zavevozform& f = neueRechnung();
    EXPECT_EQ(f.el<QLabel>(QStringLiteral("Label26"))->text(), "KrematorimZavevoz");
    EXPECT_FALSE(f.element(QStringLiteral("Command43"))->isHidden());
    EXPECT_EQ(f.combo(QStringLiteral("Combo10"))->count(), 0);
    EXPECT_TRUE(f.text(QStringLiteral("Text48"))->isHidden());
    EXPECT_EQ(f.el<QLabel>(QStringLiteral("Label13"))->text(), "Projekt aus Kundendatensatz");
    EXPECT_EQ(f.el<QLabel>(QStringLiteral("Label15"))->text(), "Freifeld 2 / Tracking Nr. / URL");
    EXPECT_TRUE(f.check(QStringLiteral("check_exakteSuche"))->isChecked());
    EXPECT_EQ(f.combo(QStringLiteral("Combo9"))->text(), "Eigener Text");
}

// Command2 and Command4 step through the four tabs; choosing a tab directly does not update them.
TEST_F(Editor, SchrittknoepfeUndReiter) {
    Zavevoz_Zavevozform& f = neueRechnung();
    QPushButton* weiter = knopf(f, "Command2");
    QPushButton* zurueck = knopf(f, "Command4");
    EXPECT_EQ(f.reiter(), 0);
    EXPECT_TRUE(weiter->isEnabled());
    EXPECT_FALSE(zurueck->isEnabled());
    // hasFocus can only be true in an active window, so the focus on Text8 is required only when
    // the window is active.
    EXPECT_TRUE(f.text(QStringLiteral("Text8"))->hasFocus() || !f.isActiveWindow());

    // Forward once: tab 1, and back becomes available.
    weiter->click();
    EXPECT_EQ(f.reiter(), 1);
    EXPECT_TRUE(zurueck->isEnabled());
    // Two more steps reach tab 3, the last, where forward is disabled.
    weiter->click();
    weiter->click();
    EXPECT_EQ(f.reiter(), 3);
    EXPECT_FALSE(weiter->isEnabled());
    EXPECT_TRUE(zurueck->isEnabled());
    // 0 stands for a date dialog still open; the back step has to end it with the cancelled answer
    // 1.
    zustand().DatumsdialogAntwort = 0;
    zurueck->click();
    EXPECT_EQ(f.reiter(), 2);
    EXPECT_EQ(zustand().DatumsdialogAntwort, 1) << "a waiting date dialog ends as cancelled";

    // Choosing a tab directly leaves the step buttons as they were.
    f.SSTab1()->setCurrentIndex(3);
    // Tab 3 is the last one, yet forward stays enabled because the tab was chosen directly and not
    // by a step button.
    EXPECT_TRUE(weiter->isEnabled());
    f.SSTab1()->setCurrentIndex(0);
    // Likewise back stays enabled on tab 0.
    EXPECT_TRUE(zurueck->isEnabled());

    // The hit lists close on every tab switch.
    f.element(QStringLiteral("List3"))->show();
    // List3 was shown by hand; the tab switch alone must hide it again.
    f.SSTab1()->setCurrentIndex(1);
    EXPECT_TRUE(f.element(QStringLiteral("List3"))->isHidden());
}

// Loads three kinds in turn and checks the wording and button states of the Info tab for each.
TEST_F(Editor, InfoReiterNachBelegart) {
    Zavevoz_Zavevozform& f = neueRechnung();
    f.waehleReiter(Zavevoz_Zavevozform::Info);
    EXPECT_EQ(f.check(QStringLiteral("Check1"))->text(), "Rechnung bezahlt am");
    // For an invoice all seven buttons Command26 to Command32 are enabled.
    for (int i = 26; i <= 32; ++i)
        EXPECT_TRUE(knopf(f, qPrintable(QStringLiteral("Command%1").arg(i)))->isEnabled());
    EXPECT_EQ(knopf(f, "Command30")->text(), "Rechnung wurde bezahlt");
    // The form is unloaded before the next lade(), so each kind is checked on a freshly loaded
    // form.
    Zavevoz_Zavevozform::entlade();

    zustand().NeueBelegart = Angebot;
    Zavevoz_Zavevozform& g = lade();
    g.waehleReiter(Zavevoz_Zavevozform::Info);
    EXPECT_EQ(g.check(QStringLiteral("Check1"))->text(), "Angebot archiviert am");
    EXPECT_EQ(knopf(g, "Command30")->text(), "Deduziz archivieren");
    EXPECT_TRUE(knopf(g, "Command30")->isEnabled());
    // For an offer only Command30 stays enabled; the other six are off.
    for (int i : {26, 27, 28, 29, 31, 32})
        EXPECT_FALSE(knopf(g, qPrintable(QStringLiteral("Command%1").arg(i)))->isEnabled());
    Zavevoz_Zavevozform::entlade();

    zustand().NeueBelegart = Bestellung;
    Zavevoz_Zavevozform& h = lade();
    h.waehleReiter(Zavevoz_Zavevozform::Info);
    EXPECT_EQ(h.check(QStringLiteral("Check1"))->text(), "komplett bezahlt am");
}

// "Abbrechen", Esc and closing the window ask for confirmation only after a user change; a program
// write does not count.
TEST_F(Editor, AbbrechenFragtNurNachEinerAenderung) {
    {
        Zavevoz_Zavevozform& f = neueRechnung();
        // With no change the click closes at once; an unexpected question would go to the scripted
        // dialogs, which expect none here.
        knopf(f, "Command3")->click();
        EXPECT_FALSE(f.isVisible()) << "unchanged: closed without a question";
        Zavevoz_Zavevozform::entlade();
    }
    Zavevoz_Zavevozform& f = neueRechnung();
    QTextEdit* kopf = f.textbox(QStringLiteral("RichTextBox1"));
    kopf->setFocus();
    kopf->moveCursor(QTextCursor::End);
    // A typed key sets BelegGeaendert to 1, so the next cancel has to ask.
    taste(kopf, Qt::Key_X, QStringLiteral("x"));
    EXPECT_EQ(zustand().BelegGeaendert, 1);
    // The scripted answer No must leave the window open with the typed text intact.
    dlg().erwarteMeldung(dialoge::Antwort::Nein,
                         QStringLiteral("Möchten Sie den Deduziz wirklich abbrechen?"));
    knopf(f, "Command3")->click();
    EXPECT_TRUE(f.isVisible());
    EXPECT_TRUE(kopf->toPlainText().endsWith(u'x'));
    // The last recorded message call is the cancel question, checked field by field.
    const SkriptDialoge::Aufruf frage = dlg().aufrufe(SkriptDialoge::Art::Meldung).back();
    EXPECT_EQ(frage.titel, "Bearbeiten abbrechen ...");
    // The two lines are joined by \r\n.
    EXPECT_EQ(frage.text,
              "Möchten Sie den Deduziz wirklich abbrechen?\r\nAlle Änderungen gehen damit verloren.");
    EXPECT_EQ(frage.knoepfe, dialoge::Knoepfe::JaNein);
    EXPECT_EQ(frage.symbol, dialoge::Symbol::Information);

    // Esc on "Abbrechen" asks the same; closing the window too. Yes closes.
    dlg().erwarteMeldung(dialoge::Antwort::Nein, QStringLiteral("wirklich abbrechen"));
    // Esc is sent to the focused "Abbrechen" button and goes through the same question, answered
    // No.
    knopf(f, "Command3")->setFocus();
    taste(knopf(f, "Command3"), Qt::Key_Escape);
    EXPECT_TRUE(f.isVisible());
    dlg().erwarteMeldung(dialoge::Antwort::Ja, QStringLiteral("wirklich abbrechen"));
    // close() asks as well; with the answer Yes the window goes away.
    f.close();
    EXPECT_FALSE(f.isVisible());
    // Esc elsewhere is "Abbrechen" too: without a change it closes without asking (a program write of the
    // texts is no change).
    Zavevoz_Zavevozform::entlade();
    Zavevoz_Zavevozform& g = neueRechnung();
    // setzeFeldtext writes text from the program and leaves BelegGeaendert at 0.
    g.setzeFeldtext(g.textbox(QStringLiteral("RichTextBox3")), QStringLiteral("Textbaustein"));
    EXPECT_EQ(zustand().BelegGeaendert, 0);
    // The message count is taken before Esc, so an equal count afterwards proves no question was
    // shown.
    const auto meldungen = dlg().aufrufe(SkriptDialoge::Art::Meldung).size();
    // Esc in an ordinary text box acts as "Abbrechen" and closes the unchanged form.
    taste(g.text(QStringLiteral("Text8")), Qt::Key_Escape);
    EXPECT_FALSE(g.isVisible());
    EXPECT_EQ(dlg().aufrufe(SkriptDialoge::Art::Meldung).size(), meldungen);
}

// Combo1 changes the document's kind and the number preview in Text15; it takes no typing.
TEST_F(Editor, BelegartenlisteSetztArtUndVorschau) {
    Zavevoz_Zavevozform& f = neueRechnung();
    Kombinationsfeld* c = f.combo(QStringLiteral("Combo1"));
    // The expected number is the prefix RE followed by the counter of the kind.
    const QString rechnung = QStringLiteral("RE%1").arg(zaehler(Rechnung));
    EXPECT_EQ(f.text(QStringLiteral("Text15"))->text(), rechnung);
    EXPECT_TRUE(c->isEnabled());

    // The list takes no typing: a letter, Shift or Ctrl alone in it types nothing, and the invoice stays an
    // invoice with its number.
    c->setFocus();
    // A letter and the lone Shift and Ctrl keys must leave index, stored kind and number as they
    // were.
    taste(c->lineEdit(), Qt::Key_L, QStringLiteral("l"));
    taste(c->lineEdit(), Qt::Key_Shift);
    taste(c->lineEdit(), Qt::Key_Control);
    EXPECT_EQ(c->currentIndex(), Rechnung);
    EXPECT_EQ(zustand().NeueBelegart, Rechnung);
    // 100000 is the key of the new document's record in the loaded orders.
    EXPECT_EQ(zustand().GeladeneAuftraege[100000].art, Rechnung);
    EXPECT_EQ(f.text(QStringLiteral("Text15"))->text(), rechnung);

    // Choosing from the list.
    c->setCurrentIndex(Gutschrift);
    // setCurrentIndex does not emit activated, which Qt emits only for user choices, so the test
    // emits it by hand to simulate a pick.
    emit c->activated(Gutschrift);
    EXPECT_EQ(zustand().NeueBelegart, Gutschrift);
    // A credit note gets the GU prefix with its own counter.
    EXPECT_EQ(f.text(QStringLiteral("Text15"))->text(), QStringLiteral("GU%1").arg(zaehler(Gutschrift)));

    // A disabled list ignores clicks and keys.
    c->setEnabled(false);
    // With the list disabled a key changes nothing: the kind stays a credit note.
    taste(c->lineEdit(), Qt::Key_L, QStringLiteral("l"));
    EXPECT_EQ(zustand().NeueBelegart, Gutschrift);
}

// Entering a price recomputes the discount against the list price, and entering a discount
// recomputes the price.
TEST_F(Editor, PreisUndRabattFolgenEinander) {
    auto& z = zustand();
    Zavevoz_Zavevozform& f = neueRechnung();
    ArtikelSatz& a = z.GeladeneArtikel[50000];
    a.vk = 100;
    z.Listenpreis = 100;
    QLineEdit* preis = f.text(QStringLiteral("Text41"));
    QLineEdit* rabatt = f.text(QStringLiteral("Text42"));

    // List price 100, price 80: discount (100 − 80) / 100 = 20 %, shown with two decimals as
    // "20,00".
    gibEin(preis, QStringLiteral("80"));
    EXPECT_DOUBLE_EQ(z.Positionspreis, 80);
    EXPECT_EQ(rabatt->text(), "20,00");
    gibEin(preis, QStringLiteral("110"));
    // 110 against 100 gives a negative discount of −10 %.
    EXPECT_EQ(rabatt->text(), "-10,00");
    gibEin(preis, QStringLiteral("100,00"));
    EXPECT_EQ(rabatt->text(), "0,00");
    // A content that is no number changes nothing, also on Enter: letters, several commas, a number beyond
    // any price.
    for (const char* falsch : {"8x", "1,2,3", "99999999999", "-", ""}) {
        preis->setText(QString::fromLatin1(falsch));
        taste(preis, Qt::Key_Return);
        EXPECT_DOUBLE_EQ(z.Positionspreis, 100) << falsch;
        EXPECT_EQ(rabatt->text(), "0,00") << falsch;
    }

    // A typed discount lowers the list price, also for an article without discount.
    z.Listenpreis = 80;
    gibEin(rabatt, QStringLiteral("25"));
    EXPECT_EQ(preis->text(), "60,0000");
    EXPECT_DOUBLE_EQ(z.Positionspreis, 60);
    // A discount switches the colour to Rabatt, and a discount of 0 back to Normal.
    EXPECT_EQ(f.rabattfarbe(), Farbe(Rabattfarbe::Rabatt));
    gibEin(rabatt, QStringLiteral("0"));
    EXPECT_EQ(preis->text(), "80,0000");
    EXPECT_EQ(f.rabattfarbe(), Farbe(Rabattfarbe::Normal));
    // A negative discount raises the price: 80 × 1,125 = 90.
    gibEin(rabatt, QStringLiteral("-12,5"));
    EXPECT_EQ(preis->text(), "90,0000");
    // None of these texts is a valid discount (letters, two commas, a value out of range, a
    // percent sign); after a key press the price stays 90.
    for (const char* falsch : {"abc", "1,,5", "5000000", "12,5%"}) {
        rabatt->setText(QString::fromLatin1(falsch));
        taste(rabatt, Qt::Key_5);
        EXPECT_EQ(preis->text(), "90,0000") << falsch;
    }

    // Even with keinrabatt set, a typed discount still applies: 50 % of 80 gives 40.
    a.keinrabatt = 1;
    gibEin(rabatt, QStringLiteral("50"));
    EXPECT_EQ(preis->text(), "40,0000");
    // Position price 70 against list price 80 would be a 12,5 % discount, but for a no-discount
    // article BerechneRabatt shows the KeinRabatt colour and keeps the typed "50".
    z.Positionspreis = 70;
    f.BerechneRabatt();
    EXPECT_EQ(f.rabattfarbe(), Farbe(Rabattfarbe::KeinRabatt));
    EXPECT_EQ(rabatt->text(), "50") << "kept";
}

// BerechneRabatt1 applies the customer discount from Text46 to the list price.
TEST_F(Editor, KundenrabattAufDenListenpreis) {
    auto& z = zustand();
    Zavevoz_Zavevozform& f = neueRechnung();
    z.GeladeneArtikel[50000].vk = 100;
    z.Listenpreis = 100;
    // The position price 80 is not used as base: 10 % off the list price 100 gives 90.
    z.Positionspreis = 80;  // the tier price: replaced by the list price less the customer discount
    f.text(QStringLiteral("Text46"))->setText(QStringLiteral("10,00"));
    f.BerechneRabatt1();
    EXPECT_EQ(f.text(QStringLiteral("Text41"))->text(), "90,0000");
    EXPECT_EQ(f.text(QStringLiteral("Text42"))->text(), "10,00");
    EXPECT_DOUBLE_EQ(z.Positionspreis, 90);
    EXPECT_EQ(f.rabattfarbe(), Farbe(Rabattfarbe::Rabatt));
    // A customer discount of 0 gives back the list price 100 and the Normal colour.
    f.text(QStringLiteral("Text46"))->setText(QStringLiteral("0,00"));
    f.BerechneRabatt1();
    EXPECT_EQ(f.rabattfarbe(), Farbe(Rabattfarbe::Normal));
    EXPECT_EQ(f.text(QStringLiteral("Text41"))->text(), "100,0000");
    // A text that is no number counts as no discount and leaves the price at 100.
    f.text(QStringLiteral("Text46"))->setText(QStringLiteral("viel"));  // no number: no discount
    f.BerechneRabatt1();
    EXPECT_EQ(f.text(QStringLiteral("Text41"))->text(), "100,0000");

    // An article without discount keeps its price and discount text and turns blue.
    z.GeladeneArtikel[50000].keinrabatt = 1;
    f.text(QStringLiteral("Text46"))->setText(QStringLiteral("10,00"));
    f.text(QStringLiteral("Text42"))->setText(QStringLiteral("0,00"));
    f.BerechneRabatt1();
    EXPECT_EQ(f.text(QStringLiteral("Text41"))->text(), "100,0000");
    EXPECT_EQ(f.text(QStringLiteral("Text42"))->text(), "0,00");
    EXPECT_EQ(f.rabattfarbe(), Farbe(Rabattfarbe::KeinRabatt));
}

// Choosing a price group other than Kundenpreis disables the customer discount box without
// clearing it.
TEST_F(Editor, PreisgruppeSperrtDenKundenrabatt) {
    Zavevoz_Zavevozform& f = neueRechnung();
    Kombinationsfeld* gruppe = f.combo(QStringLiteral("Combo7"));
    QLineEdit* rabatt = f.text(QStringLiteral("Text46"));
    // setText from the program does not mark the document as changed, as the check of
    // BelegGeaendert right after shows.
    rabatt->setText(QStringLiteral("5,00"));
    EXPECT_EQ(zustand().BelegGeaendert, 0);
    gruppe->setCurrentIndex(Haendlerpreis);
    // activated is emitted by hand, as setCurrentIndex alone does not emit it.
    emit gruppe->activated(Haendlerpreis);
    // The chosen group is stored on the document's record, the box is disabled with "5,00" kept,
    // and the choice counts as a change.
    EXPECT_EQ(zustand().GeladeneAuftraege[100000].preisgruppe, Haendlerpreis);
    EXPECT_FALSE(rabatt->isEnabled());
    EXPECT_EQ(rabatt->text(), "5,00");
    EXPECT_EQ(zustand().BelegGeaendert, 1);
    gruppe->setCurrentIndex(Kundenpreis);
    emit gruppe->activated(Kundenpreis);
    // Back on Kundenpreis the box is enabled again.
    EXPECT_TRUE(rabatt->isEnabled());
}

// Covers the proposed position number, the serial number box and the read-only down payment box.
TEST_F(Editor, PositionsnummerSeriennummernUndAbschlag) {
    auto& z = zustand();
    Zavevoz_Zavevozform& f = neueRechnung();
    // Three positions with database numbers 1, 2 and 5, each with quantity 1.
    for (auto [platz, nummer] : {std::pair{1, 1}, {2, 2}, {3, 5}}) {
        z.Positionen[platz].dbPosition = qint16(nummer);
        z.Positionen[platz].menge = 1;
    }
    QLineEdit* pos = f.text(QStringLiteral("Text37"));
    // SetPosCount proposes the highest number plus one: 5 + 1 = 6, not the count of positions plus
    // one (4).
    f.SetPosCount();
    EXPECT_EQ(pos->text(), "6");
    pos->setText(QStringLiteral("3"));
    // A number already in the box is not overwritten.
    f.SetPosCount();
    EXPECT_EQ(pos->text(), "3") << "a number already there stays";
    // 0 is no valid position number; on leaving the box it becomes 1.
    gibEin(pos, QStringLiteral("0"));
    verlasse(pos);
    EXPECT_EQ(pos->text(), "1");

    QLineEdit* sn = f.text(QStringLiteral("Text47"));
    // Enter after a serial number appends ", " and puts the cursor after it: "A1, " has length 4.
    gibEin(sn, QStringLiteral("A1"), Qt::Key_Return);
    EXPECT_EQ(sn->text(), "A1, ");
    EXPECT_EQ(sn->cursorPosition(), 4);
    // Typing A2 and leaving gives "A1, A2" with no trailing separator.
    tippe(sn, QStringLiteral("A2"));
    verlasse(sn);
    EXPECT_EQ(sn->text(), "A1, A2");
    // gibEin replaces the whole content; Enter gives "B7, " and leaving drops the trailing
    // separator, leaving "B7".
    gibEin(sn, QStringLiteral("B7"), Qt::Key_Enter);
    verlasse(sn);
    EXPECT_EQ(sn->text(), "B7");

    // The down payments are the registered cash receipts: the box takes no typing; a text that is no number
    // (never typed) is emptied.
    QLineEdit* abschlag = f.text(QStringLiteral("Text49"));
    abschlag->setText(QStringLiteral("12,5"));
    abschlag->setFocus();
    // Backspace and typed digits are ignored, so "12,5" stays.
    taste(abschlag, Qt::Key_Backspace);
    tippe(abschlag, QStringLiteral("100"));
    EXPECT_EQ(abschlag->text(), "12,5");
    EXPECT_TRUE(abschlag->isReadOnly());
    // A program-set text that is no number is emptied as well.
    abschlag->setText(QStringLiteral("x"));
    EXPECT_EQ(abschlag->text(), "");
}

// Loads a stored invoice with discount and checks the amount boxes, the list rows and the per-set
// sums, then sets a delivery date for one position.
TEST_F(Editor, SummenImFensterUndLieferdatumEinerPosition) {
    // Position 1 is 2 × 50 = 100 main service, position 2 a side service of 5, position 3 a text
    // position with price 0 that adds nothing.
    speichere({beleg(QStringLiteral("RE-100"), Rechnung)},
              {position(QStringLiteral("RE-100"), 1, QStringLiteral("A1"), 2, 50, 20),
               position(QStringLiteral("RE-100"), 2, QStringLiteral("SPED"), 1, 5, 20, Nebenleistung),
               position(QStringLiteral("RE-100"), 3, QStringLiteral("TEXT"), 1, 0, 0, Textposition)});
    {
        datenbank::Verbindung v = OeffneDatenbank(Dateien::Zavevoz);
        // The UPDATE has no WHERE, so every row of zavevoz gets discount 10; here that is only
        // RE-100.
        v.fuehreAus(u"UPDATE zavevoz SET rabatt = 10");
    }
    speichereKunden({kunde(QStringLiteral("10001"), true)});
    auto& z = zustand();
    // Editing mode with RE-100 selected makes lade() open the stored document instead of a new
    // one.
    z.DatensatzBearbeiten = 1;
    z.GewaehlteZavevozsnummer = QStringLiteral("RE-100");
    Zavevoz_Zavevozform& f = lade();
    // 105 = 100 + 5; the discount 10 % applies to the 100 of main services only: 100 − 10 = 90;
    // tax 20 % of 90 + 5 = 19; total 95 + 19 = 114.
    const std::pair<const char*, const char*> boxen[] = {
        {"Text45", "105,0000"}, {"Text28", "100,0000"}, {"Text27", "10,0000"},  {"Text33", "90,0000"},
        {"Text30", "5,0000"},   {"Text31", "19,0000"},  {"Text32", "114,0000"}, {"Text29", "10,000"}};
    for (auto [name, wert] : boxen) EXPECT_EQ(f.text(QString::fromLatin1(name))->text(), wert) << name;
    Listenfeld* liste = f.ListView1();
    // ASSERT, because the row texts below read rows 0 and 1.
    ASSERT_EQ(liste->zeilen(), 3);
    // The list shows row totals with two decimals: 2 × 50 = "100,00".
    EXPECT_EQ(liste->text(0, QStringLiteral("Gesamt")), "100,00");
    EXPECT_EQ(liste->text(1, QStringLiteral("Gesamt")), "5,00");
    // The per-set sums hold the main services after discount (90) and the side services (5).
    EXPECT_DOUBLE_EQ(z.HauptleistungenJeSatz[3], 90);
    EXPECT_DOUBLE_EQ(z.NebenleistungenJeSatz[3], 5);

    // The selected position takes a delivery date picked under the list; the picker waits for the next
    // selection.
    z.MarkiertePositionsnummer = 2;
    z.MarkierteArtikelnummer = QStringLiteral("SPED");
    Datumsfeld* dt5 = f.datum(QStringLiteral("DTPicker5"));
    dt5->setEnabled(true);
    dt5->zeigeKalender();
    // The calendar click is emitted directly; processEvents lets pending events run before the
    // result is read.
    emit dt5->calendarWidget()->clicked(QDate(2025, 5, 20));
    QApplication::processEvents();
    // The date lands on position 2 and in list row 1 as dd.MM.yyyy, the picker is disabled again
    // until the next selection, and the document counts as changed.
    EXPECT_EQ(z.Positionen[2].lieferdatum.datum(), QDate(2025, 5, 20));
    EXPECT_EQ(liste->text(1, QStringLiteral("Lieferdatum")), "20.05.2025");
    EXPECT_FALSE(dt5->isEnabled());
    EXPECT_EQ(z.BelegGeaendert, 1);
}

// Checks the tab order of the header fields on the "Allgemein" tab and how Enter acts in boxes and
// on buttons.
TEST_F(Editor, TabulatorReihenfolgeUndEnter) {
    Zavevoz_Zavevozform& f = neueRechnung();
    // The header fields in the order of the tab, then customer and addresses.
    const char* const allgemein[] = {"Combo1",  "Text15", "DTPicker1",   "DTPicker2",         "Combo2",
                                     "Combo10", "Text8",  "Command7",    "check_exakteSuche", "Combo7",
                                     "Text46",  "Check6", "RichTextBox1"};
    for (std::size_t i = 0; i + 1 < std::size(allgemein); ++i) {
        QWidget* w = f.element(QString::fromLatin1(allgemein[i]));
        // Steps past widgets that are part of the current control (focus proxies or direct
        // children such as an inner line edit), invisible widgets and widgets that take no focus.
        QWidget* naechstes = w->nextInFocusChain();
        while (naechstes->focusProxy() == w || naechstes->parentWidget() == w || !naechstes->isVisible() ||
               naechstes->focusPolicy() == Qt::NoFocus)
            naechstes = naechstes->nextInFocusChain();
        // Each listed field must be followed directly by the next listed one.
        EXPECT_EQ(naechstes, f.element(QString::fromLatin1(allgemein[i + 1]))) << allgemein[i];
    }
    // Enter in a text box presses no button.
    f.text(QStringLiteral("Text8"))->setFocus();
    // The window still being visible shows that Enter in Text8 pressed no button that closes it.
    taste(f.text(QStringLiteral("Text8")), Qt::Key_Return);
    EXPECT_TRUE(f.isVisible());
    // Enter on a focused button presses it.
    f.waehleReiter(Zavevoz_Zavevozform::Allgemein);
    knopf(f, "Command2")->setFocus();
    // Enter on the focused Command2 steps forward, just like a click.
    taste(knopf(f, "Command2"), Qt::Key_Return);
    EXPECT_EQ(f.reiter(), 1);
}

// Small actions that must or must not mark the document as changed, and a click that closes the
// hit lists.
TEST_F(Editor, KleineAenderungsmarken) {
    Zavevoz_Zavevozform& f = neueRechnung();
    // A click into the due date changes nothing; a date picked in its calendar is a change.
    Datumsfeld* faellig = f.datum(QStringLiteral("DTPicker3"));
    // A bare mouse release on the due date, with no date picked, has to leave BelegGeaendert at 0.
    QMouseEvent los(QEvent::MouseButtonRelease, QPointF(5, 5), faellig->mapToGlobal(QPointF(5, 5)),
                    Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(faellig, &los);
    EXPECT_EQ(zustand().BelegGeaendert, 0);
    faellig->zeigeKalender();
    // A date three days later picked in the calendar is a change.
    emit faellig->calendarWidget()->clicked(faellig->date().addDays(3));
    EXPECT_EQ(zustand().BelegGeaendert, 1);

    // A click into an address frame closes the hit lists.
    f.element(QStringLiteral("List6"))->show();
    QWidget* rahmen = f.element(QStringLiteral("Frame2"));
    QMouseEvent klick(QEvent::MouseButtonRelease, QPointF(3, 3), rahmen->mapToGlobal(QPointF(3, 3)),
                      Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(rahmen, &klick);
    EXPECT_TRUE(f.element(QStringLiteral("List6"))->isHidden());
}

namespace {

// A screen reader's "press" on a control, and the events until the control has acted on it (`getan`).
void drueckeVorlesend(QWidget* w, const std::function<bool()>& getan) {
    // ASSERT in a void helper only leaves the helper; the calling test goes on and its own check
    // then fails.
    QAccessibleInterface* a = QAccessible::queryAccessibleInterface(w);
    ASSERT_NE(a, nullptr);
    ASSERT_NE(a->actionInterface(), nullptr);
    a->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    // The press may be acted on only after some events, so events are handled in 20 ms slices
    // until getan is true or 60 s have passed; the caller's check after the call reports a
    // timeout.
    QElapsedTimer uhr;
    uhr.start();
    while (!getan() && uhr.elapsed() < 60000) QApplication::processEvents(QEventLoop::AllEvents, 20);
}

}  // namespace

// Buttons must answer Space, Enter and a screen reader's press, and hidden roads only with the
// given modifiers.
TEST_F(Editor, KnoepfeAuchMitTastaturUndBildschirmleser) {
    auto& z = zustand();
    int auswahl = 0;
    // OeffnerErsatz replaces the customer pick opener with a counter, so each opening counts once.
    OeffnerErsatz kunden(OeffneKundenauswahl(), [&] { ++auswahl; });
    Zavevoz_Zavevozform& f = neueRechnung();

    // The customer pick button: Space, Enter and a screen reader's press open the dialog.
    auto* command7 = f.el<QToolButton>(QStringLiteral("Command7"));
    // Space, Enter and the screen reader's press each open the pick once: 3 in all.
    taste(command7, Qt::Key_Space, QStringLiteral(" "));
    taste(command7, Qt::Key_Return);
    drueckeVorlesend(command7, [&] { return auswahl == 3; });
    EXPECT_EQ(auswahl, 3);
    // On a closed document only its hidden road opens it: Ctrl with the context-menu key (or Ctrl+Shift+F10),
    // as Ctrl with the right mouse button.
    z.GeladeneAuftraege[100000].aktiv = 1;
    taste(command7, Qt::Key_Space, QStringLiteral(" "));
    tasteMit(command7, Qt::Key_Menu, Qt::NoModifier);
    EXPECT_EQ(auswahl, 3);
    // Ctrl with the menu key and Ctrl+Shift+F10 each open it once more: 3 + 2 = 5.
    tasteMit(command7, Qt::Key_Menu, Qt::ControlModifier);
    tasteMit(command7, Qt::Key_F10, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(auswahl, 5);
    // Reset so the checks below run on an open document.
    z.GeladeneAuftraege[100000].aktiv = 0;

    // The delivery and payment template: the context-menu key stores it (as the right button), a press
    // recalls it.
    auto* merken = knopf(f, "cmd_Liefermerken");
    f.combo(QStringLiteral("Combo4"))->setzeText(QStringLiteral("DHL"));
    // Storing the template shows a message, answered OK by the script.
    dlg().erwarteMeldung(dialoge::Antwort::OK, QStringLiteral("Versand- und Zahlungsvorlage"));
    // The menu key stores the Combo4 text under the setting ZZ_2.
    tasteMit(merken, Qt::Key_Menu, Qt::NoModifier);
    EXPECT_EQ(LeseEinstellung(AnwendungZavevoz, AbschnittDeduziz, QStringLiteral("ZZ_2"), QString()), "DHL");
    f.combo(QStringLiteral("Combo4"))->setzeText(QString());
    // After the box is emptied, a screen reader's press must bring "DHL" back from the stored
    // template.
    drueckeVorlesend(merken, [&] { return f.combo(QStringLiteral("Combo4"))->text() == u"DHL"; });
    EXPECT_EQ(f.combo(QStringLiteral("Combo4"))->text(), "DHL");

    // A due date changed from the keyboard counts as a change ("Abbrechen" asks).
    z.BelegGeaendert = 0;
    Datumsfeld* faellig = f.datum(QStringLiteral("DTPicker3"));
    faellig->setFocus();
    // Up on the focused date field changes the date and marks the document as changed.
    tasteMit(faellig, Qt::Key_Up, Qt::NoModifier);
    EXPECT_EQ(z.BelegGeaendert, 1);

    // "Druck / Email" by a screen reader's press.
    int druckform = 0;
    // The print form opener is replaced by a counter; one press opens it once and the editor is
    // hidden.
    OeffnerErsatz druck(OeffneDruckform(), [&] { ++druckform; });
    drueckeVorlesend(knopf(f, "Command20"), [&] { return druckform == 1; });
    EXPECT_EQ(druckform, 1);
    EXPECT_FALSE(f.isVisible());
}

// A click on the "Gesamtbetrag" tab must not move the focus into a discount box, where a key would
// change the discount.
TEST_F(Editor, GesamtbetragGibtDenFokusNichtInDenRabatt) {
    auto& z = zustand();
    Zavevoz_Zavevozform& f = neueRechnung();
    // One position of 1 × 3000 gives a base where the discount is easy to trace.
    z.Positionen[1] = position(QString(), 1, QStringLiteral("A1"), 1, 3000, 20);
    f.ZeigeArtikelPos();
    f.waehleReiter(Zavevoz_Zavevozform::Gesamtbetrag);
    // A discount of 100 entered in Text29 is stored as 100 on the record.
    gibEin(f.text(QStringLiteral("Text29")), QStringLiteral("100"));
    verlasse(f.text(QStringLiteral("Text29")));
    ASSERT_DOUBLE_EQ(ZahlVon(z.GeladeneAuftraege[100000].rabatt), 100);

    // From the article number, a click on the tab "Gesamtbetrag": the tab bar keeps the focus, the discount
    // stays as it is and nothing counts as changed.
    f.activateWindow();
    f.waehleReiter(Zavevoz_Zavevozform::Positionen);
    f.text(QStringLiteral("Text34"))->setFocus();
    // Reset, so any change during the tab click would show.
    z.BelegGeaendert = 0;
    QTabBar* reiter = f.SSTab1()->tabBar();
    // Press and release at the centre of the "Gesamtbetrag" tab, sent as real mouse events to the
    // tab bar.
    const QPointF p = reiter->tabRect(Zavevoz_Zavevozform::Gesamtbetrag).center();
    QMouseEvent druck(QEvent::MouseButtonPress, p, reiter->mapToGlobal(p), Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    QApplication::sendEvent(reiter, &druck);
    QMouseEvent los(QEvent::MouseButtonRelease, p, reiter->mapToGlobal(p), Qt::LeftButton, Qt::NoButton,
                    Qt::NoModifier);
    QApplication::sendEvent(reiter, &los);
    QApplication::processEvents();
    ASSERT_EQ(f.reiter(), Zavevoz_Zavevozform::Gesamtbetrag);
    // The focus must stay on the tab bar and not land on either discount box.
    EXPECT_NE(f.focusWidget(), f.text(QStringLiteral("Text27")));
    EXPECT_NE(f.focusWidget(), f.text(QStringLiteral("Text29")));
    EXPECT_EQ(f.focusWidget(), reiter);
    EXPECT_DOUBLE_EQ(ZahlVon(z.GeladeneAuftraege[100000].rabatt), 100);
    EXPECT_EQ(z.BelegGeaendert, 0);
    // A stray key changes nothing either.
    tippe(f.focusWidget(), QStringLiteral("7"));
    EXPECT_EQ(f.text(QStringLiteral("Text27"))->text(), "3,3333");
}

// Visible sibling controls of the window that overlap, and amount boxes too narrow for their text.
QStringList Ueberdeckungen(const QWidget& fenster) {
    // Each message names one problem; an empty list means none was found.
    QStringList fehler;
    for (const QWidget* eltern : fenster.findChildren<QWidget*>()) {
        // Scroll areas are skipped as parents, so their internal children are not compared with
        // each other.
        if (!eltern->isVisibleTo(&fenster) || qobject_cast<const QAbstractScrollArea*>(eltern)) continue;
        QList<const QWidget*> kinder;
        // Only direct, visible, non-window children of one parent are compared, so controls on
        // different pages or parents are never paired.
        for (const QObject* o : eltern->children())
            if (const auto* w = qobject_cast<const QWidget*>(o);
                w && !w->isWindow() && w->isVisibleTo(&fenster))
                kinder << w;
        // Every pair is checked once (j > i); touching rectangles that do not share a pixel do not
        // count as overlap.
        for (qsizetype i = 0; i < kinder.size(); ++i)
            for (qsizetype j = i + 1; j < kinder.size(); ++j)
                if (kinder[i]->geometry().intersects(kinder[j]->geometry()))
                    fehler << kinder[i]->objectName() + QStringLiteral(" überdeckt ") +
                                  kinder[j]->objectName();
    }
    for (const QLineEdit* e : fenster.findChildren<QLineEdit*>()) {
        // Only boxes whose alignment is exactly Qt::AlignRight are measured as amount boxes.
        if (!e->isVisibleTo(&fenster) || e->alignment() != Qt::AlignRight) continue;
        QStyleOptionFrame opt;
        opt.initFrom(e);
        // The frame width comes from the style only when the box draws a frame, so the content
        // rect matches what the box shows.
        opt.lineWidth = e->hasFrame() ? e->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &opt, e) : 0;
        // The content width less 4 px leaves room for the line edit's inner margins.
        const int raum = e->style()->subElementRect(QStyle::SE_LineEditContents, &opt, e).width() - 4;
        const int noetig = e->fontMetrics().horizontalAdvance(e->text());
        // For example a box of 80 px content with text needing 95 px is reported with both
        // numbers.
        if (noetig > raum)
            fehler << QStringLiteral("%1: \"%2\" braucht %3 px, hat %4 px")
                          .arg(e->objectName(), e->text())
                          .arg(noetig)
                          .arg(raum);
    }
    return fehler;
}

// On a 1024×768 screen (title bar and task bar leave 720 px) the editor fits, and at its smallest size each
// tab shows its captions and amounts whole, with amounts in the millions, also for a tax-exempt customer.
TEST_F(Editor, PasstAufDenBildschirmUndZeigtJedenReiterGanz) {
    // Checks the window size against the screen, then every tab at two sizes and in both tax
    // states.
    auto& z = zustand();
    Zavevoz_Zavevozform& f = neueRechnung();
    // Both the minimum and the opened size must fit 1024 × 720.
    EXPECT_LE(f.minimumWidth(), 1024);
    EXPECT_LE(f.minimumHeight(), 720);
    EXPECT_LE(f.width(), 1024);
    EXPECT_LE(f.height(), 720);
    // 12 × 104.250,5 = 1.251.006 of main services plus a side service of 1.250 push the amounts
    // into the millions.
    z.Positionen[1] = position(QString(), 1, QStringLiteral("WP-2201"), 12, 104'250.5, 20);
    z.Positionen[2] = position(QString(), 2, QStringLiteral("SPED"), 1, 1'250, 20, Nebenleistung);
    f.ZeigeArtikelPos();
    f.waehleReiter(Zavevoz_Zavevozform::Gesamtbetrag);
    gibEin(f.text(QStringLiteral("Text27")), QStringLiteral("12,5"));
    verlasse(f.text(QStringLiteral("Text27")));
    // 12,5 % off 1.251.006 gives 1.094.630,25; plus 1.250 is 1.095.880,25; with 20 % tax that is
    // 1.315.056,30, shown with four decimals and dot grouping.
    ASSERT_EQ(f.text(QStringLiteral("Text32"))->text().toStdString(), "1.315.056,3000");
    for (bool steuerbar : {true, false}) {
        // Each tab is checked with and without tax, as the tax-exempt layout differs.
        f.ZeigeSteuerstatus(steuerbar);
        // Checked at the smallest allowed size and at the full 1024 × 720.
        for (QSize groesse : {f.minimumSize(), QSize(1024, 720)}) {
            f.resize(groesse);
            for (int reiter = 0; reiter < 4; ++reiter) {
                f.waehleReiter(reiter);
                // processEvents lets the layout settle after the tab change and resize before
                // measuring.
                QApplication::processEvents();
                const QStringList fehler = AbgeschnitteneSteuerelemente(f) + Ueberdeckungen(f);
                // Joining all messages reports every cut or overlap at once, along with tab, size
                // and tax state.
                EXPECT_EQ(fehler.join(u'\n').toStdString(), "")
                    << "Reiter " << reiter << " bei " << groesse.width() << "×" << groesse.height()
                    << (steuerbar ? "" : ", steuerfrei");
            }
            // "EUR" keeps its distance from the total.
            EXPECT_GE(f.element(QStringLiteral("Label41"))->x(),
                      f.text(QStringLiteral("Text32"))->geometry().right() + 6);
        }
    }
}
