// The text-block picker Zavevoz_InsertTextBausteine and the editor's two insert buttons, driven through the
// picker's real list and buttons.
#include <QApplication>
#include <QMouseEvent>
#include <QTimer>
#include <QToolButton>

#include "core/listenwahl.h"
#include "editortest.h"
#include "ordereditor/zavevoz_inserttextbausteine.h"

namespace {

class Textbausteine : public EditorTest {
  protected:
    void SetUp() override {
        EditorTest::SetUp();
        auto& b = zustand().GeladeneTextbausteine;
        b.leeren();
        b[1] = {QStringLiteral("Gruss"), QStringLiteral("Mit freundlichen Grüßen")};
        b[2] = {QStringLiteral("Leer"), QString()};  // a name without text is not listed
        b[4] = {QStringLiteral("Vorbehalt"), QStringLiteral("Ware bleibt bis zur Bezahlung unser Eigentum.")};
        b[7] = {QStringLiteral("Konto"), QStringLiteral("Bankverbindung:\r\nIBAN AT12 3456 7890 1234 5678")};
        zustand().NeueBelegart = Rechnung;
    }

    // Runs the insert button; `bedienung` works the picker once it is shown.
    void fuegeEin(Zavevoz_Zavevozform& f, const char* knopf,
                  const std::function<void(Zavevoz_InsertTextBausteine&)>& bedienung) {
        bool gesehen = false;
        QTimer::singleShot(0, [&] {
            auto* p = qobject_cast<Zavevoz_InsertTextBausteine*>(QApplication::activeModalWidget());
            ASSERT_NE(p, nullptr);
            gesehen = true;
            bedienung(*p);
            if (p->isVisible()) p->Command4_Click();
        });
        f.el<QToolButton>(QString::fromLatin1(knopf))->click();
        EXPECT_TRUE(gesehen);
    }
    static void klicke(Zavevoz_InsertTextBausteine& p, int zeile, bool doppelt = false) {
        Listenfeld* l = p.ListView1();
        const QPoint punkt = l->visualRect(l->model()->index(zeile, 0)).center();
        auto sende = [&](QEvent::Type t, Qt::MouseButtons knoepfe) {
            QMouseEvent e(t, QPointF(punkt), l->viewport()->mapToGlobal(QPointF(punkt)), Qt::LeftButton,
                          knoepfe, Qt::NoModifier);
            QApplication::sendEvent(l->viewport(), &e);
        };
        sende(QEvent::MouseButtonPress, Qt::LeftButton);
        sende(QEvent::MouseButtonRelease, Qt::NoButton);
        if (doppelt) {
            sende(QEvent::MouseButtonDblClick, Qt::LeftButton);
            sende(QEvent::MouseButtonRelease, Qt::NoButton);
        }
    }
    static QString box(Zavevoz_Zavevozform& f, const char* name) {
        return Zavevoz_Zavevozform::feldtext(f.textbox(QString::fromLatin1(name)));
    }
};

}  // namespace

TEST_F(Textbausteine, DieListeUndDieAntwort) {
    auto& z = zustand();
    z.ListenSchriftart = QStringLiteral("DejaVu Sans");
    z.ListenSchriftgroesse = 11;
    Zavevoz_Zavevozform& f = lade();
    f.waehleReiter(Zavevoz_Zavevozform::Gesamtbetrag);
    f.setzeFeldtext(f.textbox(QStringLiteral("RichTextBox3")), QString());
    const QString kopf = box(f, "RichTextBox1");
    z.BelegGeaendert = 0;

    // The list: blocks with text in their order, one column, the list font; it opens with no row chosen
    // (none highlighted), and "&Ok" then inserts nothing.
    fuegeEin(f, "Command8", [](Zavevoz_InsertTextBausteine& p) {
        EXPECT_EQ(p.bausteine(), std::vector<QString>({"Mit freundlichen Grüßen",
                                                       "Ware bleibt bis zur Bezahlung unser Eigentum.",
                                                       "Bankverbindung:\r\nIBAN AT12 3456 7890 1234 5678"}));
        Listenfeld* l = p.ListView1();
        EXPECT_EQ(l->zeilen(), 3);
        EXPECT_EQ(l->model()->headerData(0, Qt::Horizontal).toString(), "Textbaustein");
        EXPECT_EQ(l->font().pointSize(), 11);
        EXPECT_EQ(p.findChild<QLabel*>(QStringLiteral("Label1"))->text(), "Textbausteine");
        EXPECT_EQ(p.Command9()->text(), "&Ok");
        EXPECT_EQ(p.Command4()->text(), "&Abbrechen");
        EXPECT_EQ(GewaehlteZeile(l), -1);
        EXPECT_TRUE(l->selectionModel()->selectedRows().isEmpty());
        p.Command9()->click();
    });
    EXPECT_EQ(box(f, "RichTextBox3"), "");

    // A click, then "&Abbrechen": nothing.
    fuegeEin(f, "Command8", [](Zavevoz_InsertTextBausteine& p) {
        klicke(p, 1);
        p.Command4()->click();
    });
    EXPECT_EQ(box(f, "RichTextBox3"), "");
    EXPECT_EQ(z.GewaehlterTextbaustein, "");

    // One click, another, "&Ok": the second, alone in the empty closing text.
    fuegeEin(f, "Command8", [](Zavevoz_InsertTextBausteine& p) {
        klicke(p, 0);
        klicke(p, 1);
        p.Command9()->click();
    });
    EXPECT_EQ(box(f, "RichTextBox3"), "Ware bleibt bis zur Bezahlung unser Eigentum.");

    // A double click chooses and closes; the block goes after CR LF, with its own line breaks, whatever the
    // caret; the header stays as it was.
    f.textbox(QStringLiteral("RichTextBox3"))->moveCursor(QTextCursor::Start);
    fuegeEin(f, "Command8", [](Zavevoz_InsertTextBausteine& p) { klicke(p, 2, true); });
    EXPECT_EQ(
        box(f, "RichTextBox3"),
        "Ware bleibt bis zur Bezahlung unser Eigentum.\r\nBankverbindung:\r\nIBAN AT12 3456 7890 1234 5678");
    EXPECT_EQ(box(f, "RichTextBox1"), kopf);
    EXPECT_EQ(z.BelegGeaendert, 1) << "an inserted block is a change";

    // The header's button fills the header only.
    const QString fuss = box(f, "RichTextBox3");
    fuegeEin(f, "Command5", [](Zavevoz_InsertTextBausteine& p) {
        klicke(p, 0);
        p.Command9()->click();
    });
    EXPECT_EQ(box(f, "RichTextBox1"), MitTextbaustein(kopf, QStringLiteral("Mit freundlichen Grüßen")));
    EXPECT_EQ(box(f, "RichTextBox3"), fuss);

    // Closing the window is a cancel.
    fuegeEin(f, "Command5", [](Zavevoz_InsertTextBausteine& p) {
        klicke(p, 1);
        p.close();
    });
    EXPECT_EQ(z.GewaehlterTextbaustein, "");
}

TEST_F(Textbausteine, OhneBausteineEineLeereListe) {
    zustand().GeladeneTextbausteine.leeren();
    Zavevoz_Zavevozform& f = lade();
    const QString kopf = box(f, "RichTextBox1");
    fuegeEin(f, "Command5", [](Zavevoz_InsertTextBausteine& p) {
        EXPECT_EQ(p.ListView1()->zeilen(), 0);
        p.ListView1_Click(0);  // a click without a row chooses nothing
        p.Command9()->click();
    });
    EXPECT_EQ(box(f, "RichTextBox1"), kopf);
    EXPECT_EQ(MitTextbaustein(QString(), QStringLiteral("A")), "A");
    EXPECT_EQ(MitTextbaustein(QStringLiteral("X"), QStringLiteral("A")), "X\r\nA");
}
