// The template designer, driven offscreen through its controls: lists, choosing and editing elements, the
// file unchanged until "Speichern", printer per template, receipt settings and the test print, copying.
#include <QCheckBox>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QToolButton>
#include <QTreeView>

#include <memory>

#include "core/einstellungsspeicher.h"
#include "core/fenster.h"
#include "core/listenwahl.h"
#include "core/platzhalterbeleg.h"
#include "core/steuerelemente.h"
#include "datastore/globaldaten.h"
#include "output/ausgabetest.h"
#include "output/bondruck.h"
#include "output/fenster_installieren.h"
#include "output/formulardatei.h"
#include "output/zavevoz_formular.h"
#include "output/zavevozsdokument.h"
#include "platform/druckvorschau.h"
#include "platform/system.h"
#include "support/arbeitsplatz.h"
#include "support/mitternacht.h"
#include "support/pdfwerkzeuge.h"

namespace {

// Key strokes and clicks as the window system delivers them.
void tasten(QWidget* w, const QString& text) {
    for (QChar c : text) {
        const int taste = c.toUpper().unicode();
        QKeyEvent druck(QEvent::KeyPress, taste, Qt::NoModifier, QString(c));
        QCoreApplication::sendEvent(w, &druck);
        QKeyEvent los(QEvent::KeyRelease, taste, Qt::NoModifier, QString(c));
        QCoreApplication::sendEvent(w, &los);
    }
}

void taste(QWidget* w, int taste) {
    QKeyEvent druck(QEvent::KeyPress, taste, Qt::NoModifier);
    QCoreApplication::sendEvent(w, &druck);
    QKeyEvent los(QEvent::KeyRelease, taste, Qt::NoModifier);
    QCoreApplication::sendEvent(w, &los);
}

void klicke(QWidget* w, QPoint punkt = {-1, -1}) {
    if (punkt == QPoint(-1, -1)) punkt = w->rect().center();
    const QPointF global = w->mapToGlobal(QPointF(punkt));
    QMouseEvent druck(QEvent::MouseButtonPress, QPointF(punkt), global, Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    QCoreApplication::sendEvent(w, &druck);
    QMouseEvent los(QEvent::MouseButtonRelease, QPointF(punkt), global, Qt::LeftButton, Qt::NoButton,
                    Qt::NoModifier);
    QCoreApplication::sendEvent(w, &los);
}

class MerkOeffner : public systemdienste::Oeffner {
  public:
    explicit MerkOeffner(QStringList* aufrufe) : aufrufe_(aufrufe) {}
    bool oeffne(const QString& pfad) override {
        *aufrufe_ << pfad;
        return true;
    }

  private:
    QStringList* aufrufe_;
};

class FormularTest : public AusgabeTest {
  protected:
    void SetUp() override {
        AusgabeTest::SetUp();
        bon_ = std::make_unique<OeffnerErsatz<Oeffner<bool()>>>(BondruckZeichner(), &ZeichneBondruck);
        dlg().setzeDrucker({QStringLiteral("Laser"), QStringLiteral("Bondrucker")}, QStringLiteral("Laser"));
        beispielrechnung();
        // The template shown first: a heading and, switched off, a second text.
        Formularelemente e;
        e[1] = text(QStringLiteral("Angebot von Muster Handel"), 2, 2);
        e[2] = text(QStringLiteral("Rabattaktion"), 2, 3);
        e[2].aktiv = 0;
        e[3].art = Formularelementart::Variable;
        e[3].inhalt = QStringLiteral("Zavevozsnummer");
        e[3].aktiv = 1;
        e[3].x = 15;
        e[3].y = 5;
        e[4].art = Formularelementart::Linie;
        e[4].x1 = 19;
        e[4].aktiv = 1;
        e[5].art = Formularelementart::Bild;
        e[5].inhalt = QStringLiteral("logo.bmp");
        speichere(QStringLiteral("Angebot"), e);
    }
    void TearDown() override {
        Zavevoz_Formular::entlade();
        bon_.reset();
        AusgabeTest::TearDown();
    }

    static FormularelementSatz text(const QString& inhalt, float x, float y) {
        FormularelementSatz e;
        e.inhalt = inhalt;
        e.x = x;
        e.y = y;
        e.schriftart = QStringLiteral("Arial");
        e.schriftgroesse = QStringLiteral("12");
        e.aktiv = 1;
        return e;
    }
    static void speichere(const QString& name, const Formularelemente& e) {
        zustand().GeladeneFormularelemente = e;
        ASSERT_TRUE(SpeichereFormular(Formularpfad(name)));
    }
    QByteArray bytes(const QString& name) const {
        QFile f(Formularpfad(name));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    static Formularelemente ausDatei(const QString& name) {
        QFile f(Formularpfad(name));
        EXPECT_TRUE(f.open(QIODevice::ReadOnly));
        auto e = LeseFormularDaten(f.readAll());
        EXPECT_TRUE(e.has_value());
        return e.value_or(Formularelemente{});
    }
    static QString einstellung(const QString& schluessel) {
        return LeseEinstellung(AnwendungZavevoz, AbschnittDeduziz, schluessel, QStringLiteral("<fehlt>"));
    }

    Zavevoz_Formular* oeffne() {
        f_ = Zavevoz_Formular::instanz();
        f_->show();
        return f_;
    }
    template <class T>
    T* kind(const char* name) const {
        T* k = f_->findChild<T*>(QString::fromLatin1(name));
        EXPECT_NE(k, nullptr) << name;
        return k;
    }
    QLineEdit* box(const char* name) const { return kind<QLineEdit>(name); }
    Kombinationsfeld* combo(const char* name) const { return kind<Kombinationsfeld>(name); }
    // Chooses an entry of a combo box as a click in its list does.
    void waehle(const char* name, const QString& eintrag) {
        Kombinationsfeld* c = combo(name);
        const int i = c->findText(eintrag);
        ASSERT_GE(i, 0) << eintrag.toStdString();
        c->setCurrentIndex(i);
        emit c->activated(i);
    }
    // Clicks row `nummer` of the element list.
    void klickeZeile(int nummer) {
        auto* v = kind<QTreeView>("ListView5");
        const QModelIndex i = v->model()->index(nummer - 1, 2);
        v->scrollTo(i);
        klicke(v->viewport(), v->visualRect(i).center());
    }
    void hake(int nummer) {
        auto* v = kind<QTreeView>("ListView5");
        v->model()->setData(v->model()->index(nummer - 1, 0), Qt::Checked, Qt::CheckStateRole);
    }
    void verlasse(QLineEdit* b) {
        QFocusEvent aus(QEvent::FocusOut, Qt::TabFocusReason);
        QCoreApplication::sendEvent(b, &aus);
    }
    // Replaces a box's text as typing does: select all, Backspace, the keys.
    static void tippe(QLineEdit* b, const QString& text) {
        b->selectAll();
        taste(b, Qt::Key_Backspace);
        tasten(b, text);
    }
    static bool testdruckZeigt(const QString& t) { return alleTexte().contains(t); }

    Zavevoz_Formular* f_ = nullptr;
    std::unique_ptr<OeffnerErsatz<Oeffner<bool()>>> bon_;
};

}  // namespace

TEST_F(FormularTest, OpensWithItsListsTheFirstTemplateAndATestPrint) {
    zustand().BondruckAusgabe = 1;
    zustand().KopierquelleFormular = QStringLiteral("Rechnung");
    oeffne();
    EXPECT_EQ(f_->windowTitle(), QStringLiteral("Formulardesigner"));
    Kombinationsfeld* c1 = combo("Combo1");
    EXPECT_EQ(c1->count(), 28);
    EXPECT_EQ(c1->text(), QStringLiteral("Angebot"));
    EXPECT_EQ(combo("Combo5")->count(), 58);
    EXPECT_EQ(combo("Combo4")->count(), 20);
    EXPECT_EQ(combo("Combo2")->count(), 4);
    EXPECT_GT(combo("Combo3")->count(), 0);  // installed fonts
    EXPECT_EQ(combo("Combo_drucker")->count(), 2);
    EXPECT_TRUE(combo("Combo_drucker")->text().isEmpty());
    EXPECT_EQ(box("Text1")->text(), QStringLiteral("Angebot.formular"));
    EXPECT_EQ(zustand().BondruckAusgabe, 0);
    EXPECT_TRUE(zustand().KopierquelleFormular.isEmpty());
    EXPECT_FALSE(kind<QCheckBox>("Check1(12)")->isChecked());
    // Editing waits for a row.
    EXPECT_FALSE(kind<QPushButton>("Command8")->isEnabled());
    EXPECT_FALSE(box("Text2")->isEnabled());
    EXPECT_TRUE(combo("Combo5")->isHidden());
    EXPECT_TRUE(kind<QPushButton>("Command9")->isHidden());

    // The element list: 100 rows, ticks, kinds, positions, fonts.
    auto* v = kind<QTreeView>("ListView5");
    const QAbstractItemModel* m = v->model();
    ASSERT_EQ(m->rowCount(), 100);
    ASSERT_EQ(m->columnCount(), 6);
    EXPECT_EQ(m->headerData(2, Qt::Horizontal).toString(), QStringLiteral("Position"));
    EXPECT_EQ(m->data(m->index(0, 0)).toString(), QStringLiteral("1"));
    EXPECT_EQ(m->data(m->index(0, 0), Qt::CheckStateRole).toInt(), Qt::Checked);
    EXPECT_EQ(m->data(m->index(1, 0), Qt::CheckStateRole).toInt(), Qt::Unchecked);
    EXPECT_EQ(m->data(m->index(0, 1)).toString(), QStringLiteral("Tex"));
    EXPECT_EQ(m->data(m->index(0, 2)).toString(), QStringLiteral(" 2 2 0 0"));
    EXPECT_EQ(m->data(m->index(0, 3)).toString(), QStringLiteral("Angebot von Muster Handel"));
    EXPECT_EQ(m->data(m->index(0, 4)).toString(), QStringLiteral("Arial 12"));
    EXPECT_EQ(m->data(m->index(0, 5)).toString(), QStringLiteral("li"));
    EXPECT_EQ(m->data(m->index(2, 1)).toString(), QStringLiteral("Var"));
    EXPECT_EQ(m->data(m->index(3, 1)).toString(), QStringLiteral("Lin"));
    EXPECT_TRUE(m->data(m->index(3, 4)).toString().isEmpty());  // lines have no font
    // An empty element: size "9" in memory, not in the file.
    EXPECT_EQ(m->data(m->index(99, 4)).toString(), QStringLiteral(" 9"));
    EXPECT_EQ(zustand().GeladeneFormularelemente[100].schriftgroesse, QStringLiteral("9"));
    EXPECT_TRUE(ausDatei(QStringLiteral("Angebot"))[100].schriftgroesse.isEmpty());

    // The test print: the working document in the template, shown on the left.
    EXPECT_TRUE(testdruckZeigt(QStringLiteral("Angebot von Muster Handel")));
    EXPECT_TRUE(testdruckZeigt(QStringLiteral("RE1001")));
    EXPECT_FALSE(testdruckZeigt(QStringLiteral("Rabattaktion")));
    EXPECT_TRUE(hatText(QStringLiteral("GESAMTBETRAG")));
    EXPECT_TRUE(kind<druck::Vorschau>("doc")->hatSeiten());
    EXPECT_FALSE(doc().ExternalWindow);

    // "PDF anzeigen" opens the working file the test print wrote.
    QStringList geoeffnet;
    systemdienste::setzeOeffner(std::make_unique<MerkOeffner>(&geoeffnet));
    kind<QPushButton>("Command2")->click();
    systemdienste::setzeOeffner(nullptr);
    EXPECT_EQ(geoeffnet, QStringList{datei(QStringLiteral("PC1tmp.pdf"))});
    EXPECT_TRUE(QFile::exists(datei(QStringLiteral("PC1tmp.pdf"))));
}

// The sample document set when the designer opened, test-printed after midnight passed between any two
// readings of the clock: the page shows one day (the sample's dates stand for the day of the print). A real
// document keeps its own dates.
TEST_F(FormularTest, TestdruckDesMustersZeigtEinenTag) {
    Formularelemente e;
    e[1].art = Formularelementart::Variable;
    e[1].inhalt = QStringLiteral("Zavevozsdatum");
    e[2].art = Formularelementart::Variable;
    e[2].inhalt = QStringLiteral("Dokument Druckdatum");
    e[2].y = 3;
    for (int i = 1; i <= 2; ++i) {
        e[std::size_t(i)].x = 2;
        e[std::size_t(i)].y += 2;
        e[std::size_t(i)].aktiv = 1;
    }
    speichere(QStringLiteral("Angebot"), e);
    Mitternachtsuhr uhr;
    SetzePlatzhalterbeleg(DatumZeit::heute(), false);
    const int start = uhr.lesungen();
    oeffne();
    const std::set<QDate> tage = uhr.tageAb(0, alleTexte());
    EXPECT_EQ(tage.size(), 1u) << alleTexte().join(u'|').toStdString();
    EXPECT_GE(uhr.lesungen(), start + 1) << "the print read the clock";

    beleg().auftragsnummer = QStringLiteral("RE1001");
    beleg().auftragsdatum = DatumZeit::aus(QDate(2024, 3, 1));
    f_->Testdruck();
    EXPECT_TRUE(testdruckZeigt(DatumLang(QDate(2024, 3, 1)))) << alleTexte().join(u'|').toStdString();
}

// The designer's test print switches the preview's close button off; once the designer has closed, a preview
// has its close and print buttons again (and closes with Escape).
TEST_F(FormularTest, AfterTheDesignerPreviewsHaveTheirWholeToolbar) {
    oeffne();
    EXPECT_FALSE(doc().Werkzeuge.tbClose);
    Zavevoz_Formular::entlade();
    f_ = nullptr;
    EXPECT_TRUE(doc().Werkzeuge == druck::Werkzeugleiste{});
    EXPECT_TRUE(doc().ExternalWindow);

    // What the output entry does for "Vorschau".
    ASSERT_TRUE(ZeichneZavevozsdokument());
    doc().Preview();
    ASSERT_TRUE(doc().VorschauFenster());
    druck::Vorschau& v = doc().VorschauFenster()->vorschau();
    QCoreApplication::processEvents();
    for (const char* knopf : {"Drucken", "Speichern", "Schliessen"})
        EXPECT_TRUE(v.findChild<QWidget*>(QString::fromLatin1(knopf))->isVisible()) << knopf;
    taste(&v, Qt::Key_Escape);
    QCoreApplication::processEvents();
    EXPECT_FALSE(doc().VorschauOffen());
}

TEST_F(FormularTest, ChoosingAnElementFillsTheFieldsByItsKind) {
    oeffne();
    klickeZeile(1);
    EXPECT_EQ(zustand().AktuellesFormularelement, 1);
    EXPECT_TRUE(kind<QPushButton>("Command8")->isEnabled());
    EXPECT_EQ(combo("Combo2")->text(), QStringLiteral("Text"));
    EXPECT_EQ(box("Text8")->text(), QStringLiteral("Angebot von Muster Handel"));
    EXPECT_FALSE(box("Text8")->isHidden());
    EXPECT_EQ(box("Text2")->text(), QStringLiteral("2"));
    EXPECT_EQ(box("Text4")->text(), QStringLiteral("0"));
    EXPECT_EQ(combo("Combo3")->text(), QStringLiteral("Arial"));
    EXPECT_EQ(combo("Combo4")->text(), QStringLiteral("12"));
    EXPECT_EQ(kind<QLabel>("Label17")->text(), QStringLiteral("Schriftart:"));
    EXPECT_EQ(combo("Combo7")->text(), QStringLiteral("links"));
    EXPECT_EQ(combo("Combo6")->text(), QStringLiteral("Auf jeder Seite"));

    klickeZeile(3);  // a variable: the variable list in place of the content box
    EXPECT_EQ(combo("Combo2")->text(), QStringLiteral("Variable"));
    EXPECT_TRUE(box("Text8")->isHidden());
    EXPECT_FALSE(combo("Combo5")->isHidden());
    EXPECT_EQ(combo("Combo5")->text(), QStringLiteral("Zavevozsnummer"));
    // An element without font and size gets Arial 9 in memory.
    EXPECT_EQ(zustand().GeladeneFormularelemente[3].schriftart, QStringLiteral("Arial"));
    EXPECT_EQ(zustand().GeladeneFormularelemente[3].schriftgroesse, QStringLiteral("9"));

    klickeZeile(5);  // a picture: "Bild wählen" beside a narrower box
    EXPECT_FALSE(kind<QPushButton>("Command9")->isHidden());
    EXPECT_FALSE(box("Text8")->isHidden());
    EXPECT_LT(box("Text8")->width(), combo("Combo5")->width());
    dlg().erwarteDateiOeffnen(datei(QStringLiteral("firmenlogo.bmp")));
    kind<QPushButton>("Command9")->click();
    EXPECT_EQ(box("Text8")->text(), datei(QStringLiteral("firmenlogo.bmp")));
    ASSERT_EQ(dlg().aufrufe(SkriptDialoge::Art::DateiOeffnen).size(), 1u);
    EXPECT_EQ(dlg().aufrufe(SkriptDialoge::Art::DateiOeffnen)[0].vorgabe, QStringLiteral("logo.bmp"));
    dlg().erwarteDateiOeffnen(QString());  // cancelled: the box keeps its text
    kind<QPushButton>("Command9")->click();
    EXPECT_EQ(box("Text8")->text(), datei(QStringLiteral("firmenlogo.bmp")));

    // Changing the kind shows the stored content again; the element changes only with "Speichern".
    waehle("Combo2", QStringLiteral("Variable"));
    EXPECT_FALSE(combo("Combo5")->isHidden());
    EXPECT_EQ(combo("Combo5")->text(), QStringLiteral("logo.bmp"));
    EXPECT_EQ(zustand().GeladeneFormularelemente[5].art, Formularelementart::Bild);

    // "x" keeps the box of pictures and lines, and dissolves that of a text.
    waehle("Combo2", QStringLiteral("Bild"));
    dlg().erwarteMeldung(dialoge::Antwort::OK, QStringLiteral("Kann X1 und Y1 Koordinaten nicht löschen."));
    kind<QPushButton>("Command7")->click();
    klickeZeile(1);
    box("Text4")->setText(QStringLiteral("9"));
    box("Text6")->setText(QStringLiteral("5"));
    kind<QPushButton>("Command7")->click();
    for (const char* n : {"Text4", "Text5", "Text6", "Text7"}) EXPECT_TRUE(box(n)->text().isEmpty()) << n;
    kind<QPushButton>("Command8")->click();
    const FormularelementSatz e = ausDatei(QStringLiteral("Angebot"))[1];
    EXPECT_EQ(e.x1, 0);
    EXPECT_EQ(e.breite, 0);
    EXPECT_EQ(e.x, 2);

    // A font this system does not have is said so; the name stays as it is.
    zustand().GeladeneFormularelemente[2].schriftart = QStringLiteral("Zavevoz Gibtsnicht");
    klickeZeile(2);
    EXPECT_EQ(kind<QLabel>("Label17")->text(), QStringLiteral("falscher Font"));
    EXPECT_EQ(combo("Combo3")->text(), QStringLiteral("Zavevoz Gibtsnicht"));
    klickeZeile(1);
    EXPECT_EQ(kind<QLabel>("Label17")->text(), QStringLiteral("Schriftart:"));
}

TEST_F(FormularTest, SavingTakesTheBoxesByTheNumberRulesAndWritesTheFile) {
    oeffne();
    klickeZeile(1);
    box("Text2")->setText(QStringLiteral("2,5"));
    box("Text3")->setText(QStringLiteral("2.5"));
    box("Text4")->setText(QStringLiteral("0.125"));
    box("Text5")->setText(QString());
    box("Text6")->setText(QStringLiteral("6.001"));
    box("Text7")->setText(QStringLiteral("-3,25"));
    box("Text8")->setText(QStringLiteral("Größe € 5"));
    combo("Combo4")->setzeText(QStringLiteral("10,5"));
    combo("Combo3")->setzeText(QStringLiteral("DejaVu Sans"));
    kind<QToolButton>("Label10")->click();
    kind<QToolButton>("Label7(12)")->click();
    waehle("Combo7", QStringLiteral("zentriert"));
    waehle("Combo6", QStringLiteral("Auf der ersten Seite"));
    dlg().erwarteFarbe(QColor(255, 0, 0));
    klicke(kind<QToolButton>("Label8"));
    // 6001 cm is beyond any page: refused naming the box and what it takes, nothing is saved.
    const QByteArray gespeichert = bytes(QStringLiteral("Angebot"));
    dlg().erwarteMeldung(
        dialoge::Antwort::OK,
        QStringLiteral("Im Feld „Breite der Box in cm“ steht „6.001“. Das Feld nimmt Zentimeter "
                       "von -6.000 bis 6.000."));
    kind<QPushButton>("Command8")->click();
    EXPECT_TRUE(dlg().alleVerbraucht()) << dlg().offeneErwartungen().toStdString();
    EXPECT_EQ(bytes(QStringLiteral("Angebot")), gespeichert);
    EXPECT_EQ(box("Text6")->text(), QStringLiteral("6.001"));
    box("Text6")->setText(QStringLiteral("6"));
    kind<QPushButton>("Command8")->click();

    EXPECT_EQ(box("Text2")->text(), QStringLiteral("2.5"));
    EXPECT_EQ(box("Text3")->text(), QStringLiteral("2.5"));
    const FormularelementSatz e = ausDatei(QStringLiteral("Angebot"))[1];
    EXPECT_EQ(e, zustand().GeladeneFormularelemente[1]);
    EXPECT_EQ(e.x, 2.5f);
    EXPECT_EQ(e.y, 2.5f);
    EXPECT_EQ(e.x1, 0.125f);
    EXPECT_EQ(e.y1, 0);
    EXPECT_EQ(e.breite, 6);
    EXPECT_EQ(e.hoehe, -3.25f);
    EXPECT_EQ(e.inhalt, QStringLiteral("Größe € 5"));
    EXPECT_EQ(e.schriftgroesse, QStringLiteral("10,5"));
    EXPECT_EQ(e.schriftart, QStringLiteral("DejaVu Sans"));
    EXPECT_EQ(e.schriftstil, 3);
    EXPECT_EQ(e.farbe, 0x0000FF);  // OLE red
    EXPECT_EQ(e.ausrichtung, 2);
    EXPECT_EQ(e.seiten, 1);
    EXPECT_EQ(e.aktiv, 1);
    // The list is rebuilt with the saved element chosen, the element the fields keep; the test print shows
    // it.
    EXPECT_EQ(GewaehlteZeile(kind<QTreeView>("ListView5")), 0);
    EXPECT_EQ(zustand().AktuellesFormularelement, 1);
    EXPECT_EQ(kind<QTreeView>("ListView5")->model()->data(kind<QTreeView>("ListView5")->model()->index(0, 2)),
              QStringLiteral(" 2.5 2.5 0.125 0"));
    EXPECT_TRUE(testdruckZeigt(QStringLiteral("Größe € 5")));

    // A size typed with a point keeps its fraction (with a comma); a kind in lower case changes nothing it
    // should not; a box that holds no number is named and nothing is saved.
    combo("Combo4")->setzeText(QStringLiteral("12.5"));
    combo("Combo2")->setzeText(QStringLiteral("linie"));
    kind<QPushButton>("Command8")->click();
    const FormularelementSatz g = ausDatei(QStringLiteral("Angebot"))[1];
    EXPECT_EQ(g.schriftgroesse, QStringLiteral("12,5"));
    EXPECT_EQ(g.art, Formularelementart::Text);
    EXPECT_EQ(g.inhalt, QStringLiteral("Größe € 5"));
    box("Text2")->setText(QStringLiteral("x"));
    dlg().erwarteMeldung(
        dialoge::Antwort::OK,
        QStringLiteral("Im Feld „X-Koordinate vom linken Rand in cm“ steht keine gültige Zahl: „x“."));
    kind<QPushButton>("Command8")->click();
    box("Text2")->setText(QStringLiteral("3"));
    combo("Combo4")->setzeText(QStringLiteral("groß"));
    dlg().erwarteMeldung(dialoge::Antwort::OK,
                         QStringLiteral("Im Feld „Schriftgröße“ steht keine gültige Zahl: „groß“."));
    kind<QPushButton>("Command8")->click();
    // A size of 0 points or beyond 1000 is refused the same way.
    combo("Combo4")->setzeText(QStringLiteral("0"));
    dlg().erwarteMeldung(
        dialoge::Antwort::OK,
        QStringLiteral("Im Feld „Schriftgröße“ steht „0“. Das Feld nimmt Schriftgrößen von 1 bis "
                       "1.000."));
    kind<QPushButton>("Command8")->click();
    EXPECT_TRUE(dlg().alleVerbraucht()) << dlg().offeneErwartungen().toStdString();
    EXPECT_EQ(ausDatei(QStringLiteral("Angebot"))[1], g);
    combo("Combo4")->setzeText(QString());
    kind<QPushButton>("Command8")->click();
    EXPECT_EQ(ausDatei(QStringLiteral("Angebot"))[1].schriftgroesse, QStringLiteral("9"));
    EXPECT_EQ(ausDatei(QStringLiteral("Angebot"))[1].x, 3.0f);
}

TEST_F(FormularTest, TickingDrawsAtOnceButTheFileWaitsForSpeichern) {
    oeffne();
    const QByteArray vorher = bytes(QStringLiteral("Angebot"));
    hake(2);
    EXPECT_EQ(zustand().GeladeneFormularelemente[2].aktiv, 1);
    EXPECT_EQ(zustand().AktuellesFormularelement, 2);
    EXPECT_TRUE(testdruckZeigt(QStringLiteral("Rabattaktion")));
    auto* m = kind<QTreeView>("ListView5")->model();
    EXPECT_EQ(m->data(m->index(1, 0), Qt::CheckStateRole).toInt(), Qt::Checked);
    EXPECT_EQ(bytes(QStringLiteral("Angebot")), vorher);
    hake(1);  // off again
    EXPECT_FALSE(testdruckZeigt(QStringLiteral("Angebot von Muster Handel")));
    EXPECT_EQ(bytes(QStringLiteral("Angebot")), vorher);

    // Guide frames around every element while ticked.
    kind<QCheckBox>("Check1(12)")->setChecked(true);
    const auto* rahmen = textobjekte(1, QStringLiteral("Rabattaktion")).at(0);
    EXPECT_GT(rahmen->rahmen, 0);

    // Choosing another template drops the changes without a question; closing leaves the file as it was.
    dlg().erwarteMeldung(dialoge::Antwort::Nein, QStringLiteral("existiert noch nicht"));
    waehle("Combo1", QStringLiteral("Rechnung"));
    EXPECT_EQ(box("Text1")->text(), QStringLiteral("Rechnung.formular"));
    EXPECT_EQ(zustand().GeladeneFormularelemente[2].aktiv, 0);
    Zavevoz_Formular::entlade();
    EXPECT_EQ(bytes(QStringLiteral("Angebot")), vorher);
    EXPECT_EQ(zustand().Objekthilfsrahmen, 0);
    EXPECT_TRUE(doc().ExternalWindow);
}

TEST_F(FormularTest, ATypedTemplateNameIsSavedNotLoadedAndMustBeAPlainName) {
    oeffne();
    klickeZeile(1);
    combo("Combo1")->setzeText(QStringLiteral("Angebot Spezial"));
    EXPECT_FALSE(QFile::exists(Formularpfad(QStringLiteral("Angebot Spezial"))));
    kind<QPushButton>("Command8")->click();
    const Formularelemente neu = ausDatei(QStringLiteral("Angebot Spezial"));
    EXPECT_EQ(neu[1].inhalt, QStringLiteral("Angebot von Muster Handel"));
    EXPECT_EQ(neu[3].inhalt, QStringLiteral("Zavevozsnummer"));

    combo("Combo1")->setzeText(QStringLiteral("../Fremd"));
    dlg().erwarteMeldung(dialoge::Antwort::OK, QStringLiteral("ungültig"));
    kind<QPushButton>("Command8")->click();
    EXPECT_FALSE(QFile::exists(Formularpfad(QStringLiteral("../Fremd"))));
    EXPECT_FALSE(QFile::exists(datenordner() + QStringLiteral("../Fremd.formular")));
}

TEST_F(FormularTest, PrinterPerTemplate) {
    SchreibeEinstellung(AnwendungZavevoz, AbschnittDeduziz, QStringLiteral("Rechnung"),
                        QStringLiteral("Laser"));
    speichere(QStringLiteral("Rechnung"), Formularelemente{});
    speichere(QStringLiteral("RechnungBondruck"), Formularelemente{});
    oeffne();
    EXPECT_TRUE(combo("Combo_drucker")->text().isEmpty());  // empty until a template is chosen
    waehle("Combo1", QStringLiteral("Rechnung"));
    EXPECT_EQ(combo("Combo_drucker")->text(), QStringLiteral("Laser"));
    waehle("Combo1", QStringLiteral("RechnungBondruck"));
    EXPECT_TRUE(combo("Combo_drucker")->text().isEmpty());
    waehle("Combo_drucker", QStringLiteral("Bondrucker"));
    EXPECT_EQ(einstellung(QStringLiteral("RechnungBondruck")), QStringLiteral("Bondrucker"));
    // Enter stores the box as it is: a name typed, or nothing.
    combo("Combo_drucker")->setzeText(QStringLiteral("Kassendrucker"));
    taste(combo("Combo_drucker")->lineEdit(), Qt::Key_Return);
    EXPECT_EQ(einstellung(QStringLiteral("RechnungBondruck")), QStringLiteral("Kassendrucker"));
    combo("Combo_drucker")->setzeText(QString());
    taste(combo("Combo_drucker")->lineEdit(), Qt::Key_Return);
    EXPECT_EQ(einstellung(QStringLiteral("RechnungBondruck")), QString());
    EXPECT_EQ(einstellung(QStringLiteral("Rechnung")), QStringLiteral("Laser"));
    // Enter on the printer as it was shown keeps the one another workstation stored for the template
    // meanwhile.
    waehle("Combo1", QStringLiteral("Rechnung"));
    EXPECT_EQ(combo("Combo_drucker")->text(), QStringLiteral("Laser"));
    SchreibeEinstellung(AnwendungZavevoz, AbschnittDeduziz, QStringLiteral("Rechnung"),
                        QStringLiteral("Farblaser"));
    taste(combo("Combo_drucker")->lineEdit(), Qt::Key_Return);
    EXPECT_EQ(einstellung(QStringLiteral("Rechnung")), QStringLiteral("Farblaser"));
}

TEST_F(FormularTest, ReceiptSettingsAreStoredWhenLeftAndRedrawTheTestPrint) {
    auto& z = zustand();
    SchreibeEinstellung(AnwendungZavevoz, AbschnittDeduziz, QStringLiteral("NurBondruck"),
                        QStringLiteral("1"));
    oeffne();
    EXPECT_TRUE(kind<QCheckBox>("Check3")->isChecked());
    EXPECT_EQ(z.NurBondruck, 1);
    EXPECT_EQ(box("Text9")->text(), QStringLiteral("8"));
    EXPECT_EQ(box("Text11")->text(), QStringLiteral("1"));
    EXPECT_EQ(box("Text10")->text(), QStringLiteral("3"));
    EXPECT_DOUBLE_EQ(z.BondruckLinkerRand, 1);
    // Only receipts while "nur Bondruck" is ticked.
    EXPECT_DOUBLE_EQ(seiten().seiten[0].hoehe, 6000);

    QLineEdit* breite = box("Text9");
    breite->clear();
    tasten(breite, QStringLiteral("7.5"));
    EXPECT_EQ(breite->text(), QStringLiteral("7,5"));
    verlasse(breite);
    EXPECT_EQ(einstellung(QStringLiteral("Bondruckbreite")), QStringLiteral("7,5"));
    EXPECT_DOUBLE_EQ(z.Bondruckbreite, 7.5);
    EXPECT_TRUE(hatText(QStringLiteral("160,08 €")));
    EXPECT_DOUBLE_EQ(textobjekte(1, QStringLiteral("160,08 €")).at(0)->box.right(), 7.5);

    // Letters are not taken: the box gets its value back, nothing is stored.
    tippe(breite, QStringLiteral("breit"));
    dlg().erwarteMeldung(dialoge::Antwort::OK, QStringLiteral("Zahl"));
    verlasse(breite);
    EXPECT_EQ(breite->text(), QStringLiteral("7,5"));
    EXPECT_EQ(einstellung(QStringLiteral("Bondruckbreite")), QStringLiteral("7,5"));
    // A width no roll has: the standard width.
    tippe(breite, QStringLiteral("80"));
    dlg().erwarteMeldung(dialoge::Antwort::OK, QStringLiteral("zwischen 4 und 30 cm"));
    verlasse(breite);
    EXPECT_EQ(breite->text(), QStringLiteral("8"));
    EXPECT_EQ(einstellung(QStringLiteral("Bondruckbreite")), QStringLiteral("8"));
    EXPECT_DOUBLE_EQ(z.Bondruckbreite, 8);

    QLineEdit* links = box("Text11");
    tippe(links, QStringLiteral("0,5"));
    verlasse(links);
    EXPECT_EQ(einstellung(QStringLiteral("BondruckLinkerRand")), QStringLiteral("0,5"));
    EXPECT_DOUBLE_EQ(z.BondruckLinkerRand, 0.5);
    tippe(links, QStringLiteral("9"));
    dlg().erwarteMeldung(dialoge::Antwort::OK, QStringLiteral("linke Rand"));
    verlasse(links);
    EXPECT_EQ(einstellung(QStringLiteral("BondruckLinkerRand")), QStringLiteral("0"));

    // "Oben" typed 0: positions start at the top; emptied: the 3 cm a receipt uses without a value.
    QLineEdit* oben = box("Text10");
    tippe(oben, QStringLiteral("0"));
    verlasse(oben);
    EXPECT_EQ(einstellung(QStringLiteral("AbstandOben")), QStringLiteral("0"));
    EXPECT_DOUBLE_EQ(textobjekte(1, QStringLiteral("A-100")).at(0)->box.top(), 0);
    tippe(oben, QString());
    verlasse(oben);
    EXPECT_EQ(oben->text(), QStringLiteral("3"));
    EXPECT_EQ(einstellung(QStringLiteral("AbstandOben")), QStringLiteral("3"));
    EXPECT_DOUBLE_EQ(textobjekte(1, QStringLiteral("A-100")).at(0)->box.top(), 3);

    // The switches write themselves; unticked, the A4 layout again.
    kind<QCheckBox>("Check3")->click();
    EXPECT_EQ(einstellung(QStringLiteral("NurBondruck")), QStringLiteral("0"));
    EXPECT_EQ(z.NurBondruck, 0);
    kind<QPushButton>("Command1")->click();
    EXPECT_DOUBLE_EQ(seiten().seiten[0].hoehe, 29.7);
}

TEST_F(FormularTest, QuickReceiptSwitchDrawsReceiptTemplatesAsReceipts) {
    speichere(QStringLiteral("Rechnung"), Formularelemente{});
    speichere(QStringLiteral("RechnungBondruck"), Formularelemente{});
    oeffne();
    waehle("Combo1", QStringLiteral("RechnungBondruck"));
    EXPECT_DOUBLE_EQ(seiten().seiten[0].hoehe, 29.7);  // switch off: A4
    kind<QCheckBox>("Check2")->click();
    EXPECT_EQ(einstellung(QStringLiteral("SchnellbelegBondruck")), QStringLiteral("1"));
    EXPECT_EQ(zustand().SchnellbelegBondruck, 1);
    kind<QPushButton>("Command1")->click();
    EXPECT_DOUBLE_EQ(seiten().seiten[0].hoehe, 6000);
    EXPECT_TRUE(hatText(QStringLiteral("Leistungen netto")));
    EXPECT_EQ(zustand().BondruckAusgabe, 0);
    waehle("Combo1", QStringLiteral("Rechnung"));
    EXPECT_DOUBLE_EQ(seiten().seiten[0].hoehe, 29.7);
    EXPECT_TRUE(hatText(QStringLiteral("Summe Leistungen netto")));
}

TEST_F(FormularTest, CopyingAndPastingTemplates) {
    Formularelemente r;
    r[1] = text(QStringLiteral("Rechnungskopf"), 2, 2);
    speichere(QStringLiteral("Rechnung"), r);
    oeffne();
    // Nothing remembered: nothing happens.
    kind<QPushButton>("Command4")->click();

    kind<QPushButton>("Command3")->click();
    EXPECT_EQ(zustand().KopierquelleFormular, QStringLiteral("Angebot"));
    kind<QPushButton>("Command4")->click();  // same template: nothing
    waehle("Combo1", QStringLiteral("Rechnung"));
    const QByteArray rechnung = bytes(QStringLiteral("Rechnung"));
    dlg().erwarteMeldung(
        dialoge::Antwort::Nein,
        QStringLiteral("Kopiere Angebot nach Rechnung\nMöchten Sie das Zielformular wirklich "
                       "überschreiben?"));
    kind<QPushButton>("Command4")->click();
    EXPECT_EQ(bytes(QStringLiteral("Rechnung")), rechnung);
    const auto frage = dlg().aufrufe(SkriptDialoge::Art::Meldung).back();
    EXPECT_EQ(frage.titel, QStringLiteral("Formular kopieren"));
    EXPECT_EQ(frage.knoepfe, dialoge::Knoepfe::JaNein);

    dlg().erwarteMeldung(dialoge::Antwort::Ja, QStringLiteral("Kopiere Angebot nach Rechnung"));
    kind<QPushButton>("Command4")->click();
    EXPECT_EQ(bytes(QStringLiteral("Rechnung")), bytes(QStringLiteral("Angebot")));
    EXPECT_EQ(zustand().GeladeneFormularelemente[1].inhalt, QStringLiteral("Angebot von Muster Handel"));
    EXPECT_TRUE(testdruckZeigt(QStringLiteral("Angebot von Muster Handel")));

    // A source never saved: said so, the target stays.
    combo("Combo1")->setzeText(QStringLiteral("Entwurf"));
    kind<QPushButton>("Command3")->click();
    waehle("Combo1", QStringLiteral("Rechnung"));
    const QByteArray jetzt = bytes(QStringLiteral("Rechnung"));
    dlg().erwarteMeldung(dialoge::Antwort::Ja, QStringLiteral("Kopiere Entwurf nach Rechnung"));
    dlg().erwarteMeldung(dialoge::Antwort::OK, QStringLiteral("nicht gespeichert"));
    kind<QPushButton>("Command4")->click();
    EXPECT_EQ(bytes(QStringLiteral("Rechnung")), jetzt);
}

TEST_F(FormularTest, OpenerAndWindowSize) {
    OeffnerErsatz formular(OeffneFormular(), {});
    OeffnerErsatz ausgabe(GibZavevozAus(), {});
    OeffnerErsatz bon(BondruckZeichner(), {});
    InstalliereAusgabeFenster();
    EXPECT_TRUE(OeffneFormular().installiert());
    EXPECT_TRUE(BondruckZeichner().installiert());

    oeffne();
    f_->resize(300, 200);
    EXPECT_GE(f_->width(), 800);
    EXPECT_GE(f_->height(), 466);
    f_->resize(1200, 800);
    QCoreApplication::processEvents();
    auto* vorschau = kind<druck::Vorschau>("doc");
    auto* liste = kind<QTreeView>("ListView5");
    // The preview fills the window left of a panel 400 pixels wide.
    EXPECT_NEAR(vorschau->width(), (1200 * 15 - 200 - 6300) / 15, 1);
    EXPECT_GT(liste->height(), 200);
    EXPECT_LE(kind<QWidget>("Frame3")->geometry().bottom(), f_->height());
}

// Pictures for looking at the layout (not a check):
//   build/test_output --gtest_also_run_disabled_tests --gtest_filter='*Bilder*'
// writes formulardesigner.png, formulardesigner_klein.png, formulardesigner_bon.png and bon.png into
// /tmp/zavevoz_bilder.
TEST_F(FormularTest, DISABLED_Bilder) {
    const QString ordner = QStringLiteral("/tmp/zavevoz_bilder/");
    QDir().mkpath(ordner);
    zustand().GeladeneFormularelemente = Standardformular();
    speichere(QStringLiteral("Angebot"), Standardformular());
    ZavevozSatz& d = beleg();
    d.header = QStringLiteral("Wir danken für Ihren Auftrag und liefern wie folgt:");
    d.footer = QStringLiteral("Vielen Dank für Ihren Einkauf!\nUmtausch innerhalb von 14 Tagen mit Beleg.");
    d.zahlart = QStringLiteral("Bar");
    d.bearbeiter = QStringLiteral("Tessmoor");
    position(4, Stammartikel, QStringLiteral("KAB-NYM-3x2,5"), QStringLiteral("Kabel NYM-J 3 x 2,5 mm²"), 25,
             1.84, 20, 2.10)
        .seriennummer = QStringLiteral("SN-4711");
    oeffne();
    f_->resize(1280, 800);
    klickeZeile(4);
    QCoreApplication::processEvents();
    f_->grab().save(ordner + QStringLiteral("formulardesigner.png"));
    // Another template: no element chosen, its fields empty.
    speichere(QStringLiteral("Rechnung"), Standardformular());
    waehle("Combo1", QStringLiteral("Rechnung"));
    QCoreApplication::processEvents();
    f_->grab().save(ordner + QStringLiteral("formulardesigner_gewechselt.png"));
    waehle("Combo1", QStringLiteral("Angebot"));
    f_->resize(1, 1);  // the least size
    QCoreApplication::processEvents();
    f_->grab().save(ordner + QStringLiteral("formulardesigner_klein.png"));
    f_->resize(1100, 750);
    QCoreApplication::processEvents();
    f_->grab().save(ordner + QStringLiteral("formulardesigner_mittel.png"));
    f_->resize(1280, 800);

    // A receipt template on a roll 8 cm wide with half a centimetre margin.
    Formularelemente bon;
    const auto element = [&](int k, qint16 art, const QString& inhalt, float x, float y, float x1, float y1,
                             int groesse, qint16 stil = 0, qint16 ausrichtung = 0) {
        FormularelementSatz& e = bon[static_cast<std::size_t>(k)];
        e.art = art;
        e.inhalt = inhalt;
        e.x = x;
        e.y = y;
        e.x1 = x1;
        e.y1 = y1;
        e.schriftart = QStringLiteral("Arial");
        e.schriftgroesse = QString::number(groesse);
        e.schriftstil = stil;
        e.ausrichtung = ausrichtung;
        e.seiten = Seitenregel::ErsteSeite;
        e.aktiv = 1;
    };
    element(1, 0, QStringLiteral("Muster Handel GmbH"), 0.5f, 0.4f, 8, 1.0f, 12, 1, 2);
    element(2, 0, QStringLiteral("Hauptstraße 1 · 1010 Wien · ATU12345678"), 0.5f, 1.0f, 8, 1.4f, 7, 0, 2);
    element(3, 2, QStringLiteral("Zavevozsart"), 0.5f, 1.8f, 0, 0, 10, 1);
    element(4, 2, QStringLiteral("Zavevozsnummer"), 4, 1.8f, 8, 2.3f, 10, 1, 1);
    element(5, 2, QStringLiteral("Zavevozsdatum"), 0.5f, 2.25f, 0, 0, 8);
    element(6, 3, QString(), 0.5f, 2.75f, 8, 2.75f, 9);
    speichere(QStringLiteral("RechnungBondruck"), bon);
    tippe(box("Text11"), QStringLiteral("0,5"));
    verlasse(box("Text11"));
    kind<QCheckBox>("Check2")->click();
    waehle("Combo1", QStringLiteral("RechnungBondruck"));
    QCoreApplication::processEvents();
    f_->grab().save(ordner + QStringLiteral("formulardesigner_bon.png"));
    const QString png = PdfAlsPng(datei(QStringLiteral("PC1tmp.pdf")), 1, 150);
    QFile::remove(ordner + QStringLiteral("bon.png"));
    QFile::copy(png, ordner + QStringLiteral("bon.png"));
    kind<QCheckBox>("Check2")->click();
}

TEST_F(FormularTest, SwitchingTemplatesDropsTheChosenElementAndSavesNothingWithoutOne) {
    Formularelemente r;
    r[1] = text(QStringLiteral("Rechnungskopf"), 1, 1);
    speichere(QStringLiteral("Rechnung"), r);
    const QByteArray rechnung = bytes(QStringLiteral("Rechnung"));
    oeffne();
    klickeZeile(1);
    EXPECT_EQ(box("Text8")->text(), QStringLiteral("Angebot von Muster Handel"));
    EXPECT_TRUE(kind<QPushButton>("Command8")->isEnabled());

    waehle("Combo1", QStringLiteral("Rechnung"));
    EXPECT_EQ(zustand().AktuellesFormularelement, 0);
    EXPECT_TRUE(box("Text8")->text().isEmpty()) << "the fields of the element left are empty";
    EXPECT_TRUE(box("Text2")->text().isEmpty());
    EXPECT_TRUE(combo("Combo2")->text().isEmpty());
    EXPECT_FALSE(kind<QPushButton>("Command8")->isEnabled());
    EXPECT_FALSE(box("Text8")->isEnabled());
    f_->Speichern_Click();
    EXPECT_EQ(bytes(QStringLiteral("Rechnung")), rechnung) << "no element chosen: nothing saved";

    // Choosing a row of the new template edits that template's element.
    klickeZeile(1);
    EXPECT_EQ(box("Text8")->text(), QStringLiteral("Rechnungskopf"));
    tippe(box("Text8"), QStringLiteral("Rechnung Muster Handel"));
    kind<QPushButton>("Command8")->click();
    EXPECT_EQ(ausDatei(QStringLiteral("Rechnung"))[1].inhalt, QStringLiteral("Rechnung Muster Handel"));
    EXPECT_EQ(ausDatei(QStringLiteral("Angebot"))[1].inhalt, QStringLiteral("Angebot von Muster Handel"));
}

TEST_F(FormularTest, OpeningTabbingThroughAndClosingWriteNothing) {
    auto& z = zustand();
    // A printer stored for the first template; switches stored as an older version wrote them.
    for (auto [schluessel, wert] :
         {std::pair{"Angebot", "Laser"}, {"NurBondruck", " 1"}, {"SchnellbelegBondruck", " 0"}})
        SchreibeEinstellung(AnwendungZavevoz, AbschnittDeduziz, QString::fromLatin1(schluessel),
                            QString::fromLatin1(wert));
    LadeGlobaleDaten();
    ASSERT_DOUBLE_EQ(z.BondruckLinkerRand, 1);
    oeffne();

    // The boxes show the values in use: the stored printer, 1 cm margin and 3 cm top distance.
    EXPECT_EQ(combo("Combo_drucker")->text(), QStringLiteral("Laser"));
    EXPECT_EQ(box("Text9")->text(), QStringLiteral("8"));
    EXPECT_EQ(box("Text11")->text(), QStringLiteral("1"));
    EXPECT_EQ(box("Text10")->text(), QStringLiteral("3"));
    EXPECT_DOUBLE_EQ(z.BondruckLinkerRand, 1);
    EXPECT_TRUE(kind<QCheckBox>("Check3")->isChecked());

    // Through every box without typing; Enter on the printer shown.
    for (const char* name : {"Text9", "Text11", "Text10"}) verlasse(box(name));
    taste(combo("Combo_drucker")->lineEdit(), Qt::Key_Return);
    Zavevoz_Formular::entlade();
    f_ = nullptr;

    for (const char* schluessel : {"Bondruckbreite", "BondruckLinkerRand", "AbstandOben"})
        EXPECT_EQ(einstellung(QString::fromLatin1(schluessel)), QStringLiteral("<fehlt>")) << schluessel;
    EXPECT_EQ(einstellung(QStringLiteral("Angebot")), QStringLiteral("Laser"));
    EXPECT_EQ(einstellung(QStringLiteral("NurBondruck")), QStringLiteral(" 1"));
    EXPECT_EQ(einstellung(QStringLiteral("SchnellbelegBondruck")), QStringLiteral(" 0"));
    EXPECT_DOUBLE_EQ(z.BondruckLinkerRand, 1);
    EXPECT_DOUBLE_EQ(z.Bondruckbreite, 8);
}

// An element's text as the file holds it, whole: the content box shows a text of 40.004 characters (beyond a
// line edit's usual 32.767) and a save after the element was only moved writes it back whole; a text of
// 65.539 characters, more than the file's 65.535 bytes of a text, is named with the box and nothing is saved.
TEST_F(FormularTest, InhaltWirdGanzGezeigtUndGespeichertOderAbgelehnt) {
    Formularelemente e = ausDatei(QStringLiteral("Angebot"));
    const QString lang = QString(40000, u'x') + QStringLiteral("ENDE");
    e[1].inhalt = lang;
    speichere(QStringLiteral("Angebot"), e);
    oeffne();
    klickeZeile(1);
    EXPECT_EQ(box("Text8")->text(), lang) << "shown whole";
    box("Text2")->setText(QStringLiteral("3"));  // only moved
    kind<QPushButton>("Command8")->click();
    EXPECT_EQ(ausDatei(QStringLiteral("Angebot"))[1].inhalt, lang) << "written back whole";
    EXPECT_EQ(ausDatei(QStringLiteral("Angebot"))[1].x, 3.0f);

    const QByteArray gespeichert = bytes(QStringLiteral("Angebot"));
    box("Text8")->setText(QString(65535, u'y') + QStringLiteral("ENDE"));
    dlg().erwarteMeldung(
        dialoge::Antwort::OK,
        QStringLiteral("Im Feld „Inhalt (Text, Variable oder Dateipfad):“ stehen 65.539 Zeichen. "
                       "Das Feld nimmt höchstens 65.535 Zeichen."));
    kind<QPushButton>("Command8")->click();
    EXPECT_TRUE(dlg().alleVerbraucht()) << dlg().offeneErwartungen().toStdString();
    EXPECT_EQ(bytes(QStringLiteral("Angebot")), gespeichert) << "nothing saved";
    EXPECT_EQ(zustand().GeladeneFormularelemente[1].inhalt, lang) << "the element keeps its text";
}

// Two workstations on one template. The designer here shows "Angebot"; another workstation saves it with
// element 2 changed; "Speichern" of element 1 here writes element 1 onto the file as the other left it, and
// the list shows the other's element 2. The same field changed on both is told and nothing is written;
// "Nein" keeps what was typed, "Ja" loads the stored template.
TEST_F(FormularTest, SpeichernSchreibtNurDieGeaendertenFelderAufDieGespeicherteDatei) {
    oeffne();
    const auto anderswo = [&](int nummer, const QString& inhalt) {
        AndererArbeitsplatz([&] {
            Formularelemente e = ausDatei(QStringLiteral("Angebot"));
            e[std::size_t(nummer)].inhalt = inhalt;
            e[std::size_t(nummer)].aktiv = 1;
            speichere(QStringLiteral("Angebot"), e);
        });
    };
    anderswo(2, QStringLiteral("Rabattaktion bis 31. März"));
    klickeZeile(1);
    tippe(box("Text8"), QStringLiteral("Angebot von Muster Handel GmbH"));
    ASSERT_TRUE(f_->Speichern_Click());
    Formularelemente d = ausDatei(QStringLiteral("Angebot"));
    EXPECT_EQ(d[1].inhalt, QStringLiteral("Angebot von Muster Handel GmbH"));
    EXPECT_EQ(d[2].inhalt, QStringLiteral("Rabattaktion bis 31. März"));
    EXPECT_EQ(d[2].aktiv, 1);
    EXPECT_EQ(d[3].inhalt, QStringLiteral("Zavevozsnummer"));
    const QAbstractItemModel* m = kind<QTreeView>("ListView5")->model();
    EXPECT_EQ(m->data(m->index(1, 3)).toString(), QStringLiteral("Rabattaktion bis 31. März"));
    EXPECT_EQ(m->data(m->index(1, 0), Qt::CheckStateRole).toInt(), Qt::Checked);

    // A tick here and another element there: both stay.
    anderswo(5, QStringLiteral("logo_neu.bmp"));
    hake(4);
    klickeZeile(3);
    ASSERT_TRUE(f_->Speichern_Click());
    d = ausDatei(QStringLiteral("Angebot"));
    EXPECT_EQ(d[4].aktiv, 0);
    EXPECT_EQ(d[5].inhalt, QStringLiteral("logo_neu.bmp"));

    // Element 1's content here and there.
    anderswo(1, QStringLiteral("Angebot der Muster KG"));
    klickeZeile(1);
    tippe(box("Text8"), QStringLiteral("Angebot Muster & Co"));
    dlg().erwarteMeldung(dialoge::Antwort::Nein, QStringLiteral("Element 1: Inhalt"));
    EXPECT_FALSE(f_->Speichern_Click());
    EXPECT_EQ(ausDatei(QStringLiteral("Angebot"))[1].inhalt, QStringLiteral("Angebot der Muster KG"));
    EXPECT_EQ(box("Text8")->text(), QStringLiteral("Angebot Muster & Co"));
    dlg().erwarteMeldung(dialoge::Antwort::Ja, QStringLiteral("Element 1: Inhalt"));
    EXPECT_FALSE(f_->Speichern_Click());
    EXPECT_EQ(ausDatei(QStringLiteral("Angebot"))[1].inhalt, QStringLiteral("Angebot der Muster KG"));
    EXPECT_EQ(box("Text8")->text(), QStringLiteral("Angebot der Muster KG"));
    EXPECT_EQ(m->data(m->index(0, 3)).toString(), QStringLiteral("Angebot der Muster KG"));
    // Loaded again, a change here is a change of what is stored now.
    tippe(box("Text8"), QStringLiteral("Angebot Muster & Co"));
    ASSERT_TRUE(f_->Speichern_Click());
    EXPECT_EQ(ausDatei(QStringLiteral("Angebot"))[1].inhalt, QStringLiteral("Angebot Muster & Co"));
}

// The merge of one field: what the user left takes the file's value, the window's own correction (an empty
// size listed as "9") only where the file still holds what was read; a field changed here wins unless the
// file changed it to another value.
TEST(Formularabgleich, FeldFuerFeld) {
    struct Fall {
        const char* name;
        const char* geladen;
        const char* unveraendert;
        const char* eigen;
        const char* jetzt;
        const char* ergebnis;  // nullptr: a conflict
    };
    const Fall faelle[] = {
        {"nur hier geändert", "10", "10", "12", "10", "12"},
        {"nur dort geändert", "10", "10", "10", "14", "14"},
        {"beide gleich", "10", "10", "12", "12", "12"},
        {"beide verschieden", "10", "10", "12", "14", nullptr},
        {"Korrektur, dort unverändert", "", "9", "9", "", "9"},
        {"Korrektur, dort geändert", "", "9", "9", "14", "14"},
    };
    for (const Fall& f : faelle) {
        Formularelemente g, u, e, j;
        g[7].schriftgroesse = QString::fromUtf8(f.geladen);
        u[7].schriftgroesse = QString::fromUtf8(f.unveraendert);
        e[7].schriftgroesse = QString::fromUtf8(f.eigen);
        j[7].schriftgroesse = QString::fromUtf8(f.jetzt);
        j[8].inhalt = QStringLiteral("dort");  // another element changed there stays
        const Formularabgleich a = FuehreFormularZusammen(g, u, e, j);
        EXPECT_EQ(a.elemente[8].inhalt, QStringLiteral("dort")) << f.name;
        if (f.ergebnis) {
            EXPECT_TRUE(a.konflikte.isEmpty()) << f.name;
            EXPECT_EQ(a.elemente[7].schriftgroesse, QString::fromUtf8(f.ergebnis)) << f.name;
        } else {
            EXPECT_EQ(a.konflikte, QStringList{QStringLiteral("Element 7: Schriftgröße")}) << f.name;
        }
    }
}
