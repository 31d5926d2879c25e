// Sweep over every window the walk opens (rundgang.h): every label shows its text as it is, never as markup
// (core/klartext.h), so that a name, a typed text or a stored text holding "<s>12</s>", "<b>" or a lone "<"
// is shown with its brackets. A label the program marks as its own markup (SetzeReichtext) is named here.
// Every text box is a Reichtextfeld over a Textdokument (platform/textdokument.h), so that no text it shows,
// is pasted or dropped into reads a resource it names or nests deeper than the bounds (the sources' side of
// it is reichtext_rundgang_test.cpp).
#include <QAbstractTextDocumentLayout>
#include <QLabel>
#include <QTextEdit>

#include "core/klartext.h"
#include "platform/textdokument.h"
#include "rundgang.h"

using namespace programmtest;

namespace klartextrundgang {

// Labels that show markup the program wrote (objectName in their window); none so far.
const std::set<QString> Reichtextlabels = {};

}  // namespace klartextrundgang

TEST_F(Rundgang, JedesLabelZeigtKlartextUndJedesTextfeldLiestNichts) {
    QStringList fehler;
    int gesehen = 0;
    std::set<QString> textfelder;
    auto pruefe = [&](QWidget* w, const QString& schritt) {
        for (const QLabel* l : w->findChildren<QLabel*>()) {
            if (l->window() != w || !l->isVisible()) continue;
            ++gesehen;
            const QString name = fensterName(w) + u' ' + l->objectName();
            if (IstReichtext(l) && !klartextrundgang::Reichtextlabels.count(name))
                fehler << QStringLiteral("%1 (%2): zeigt Markup und fehlt in Reichtextlabels")
                              .arg(name, schritt);
            else if (!IstReichtext(l) && l->textFormat() != Qt::PlainText)
                fehler << QStringLiteral("%1 (%2): „%3“ kann als Markup gezeigt werden")
                              .arg(name, schritt, l->text().left(40));
        }
        for (QTextEdit* t : w->findChildren<QTextEdit*>()) {
            if (t->window() != w) continue;
            const QString name = fensterName(w) + u' ' + t->objectName();
            textfelder.insert(name);
            const auto* dokument = qobject_cast<const htmltext::Textdokument*>(t->document());
            if (!qobject_cast<htmltext::Reichtextfeld*>(t) || !dokument ||
                !dynamic_cast<htmltext::Bildplatzhalter*>(
                    t->document()->documentLayout()->handlerForObject(QTextFormat::ImageObject)))
                fehler << QStringLiteral("%1 (%2): ein Textfeld, das nicht über das Textdokument liest")
                              .arg(name, schritt);
        }
    };
    hauptfenster = [&](Zavevoz_Hauptform& h) { pruefe(&h, QStringLiteral("Start")); };
    besucher = pruefe;
    geheRundgang(Verlust::Keiner);
    besucher = nullptr;
    hauptfenster = nullptr;
    EXPECT_GT(gesehen, 200);
    EXPECT_GE(textfelder.size(), 8u) << "the text boxes the walk meets";
    EXPECT_TRUE(fehler.isEmpty()) << fehler.join(u'\n').toStdString();
}
