// Sweep over every window the walk opens (rundgang.h): every label shows its text as it is, never as markup
// (core/klartext.h), so that a name, a typed text or a stored text holding "<s>12</s>", "<b>" or a lone "<"
// is shown with its brackets. A label the program marks as its own markup (SetzeReichtext) is named here.
#include <QLabel>

#include "core/klartext.h"
#include "rundgang.h"

using namespace programmtest;

namespace klartextrundgang {

// Labels that show markup the program wrote (objectName in their window); none so far.
const std::set<QString> Reichtextlabels = {};

}  // namespace klartextrundgang

TEST_F(Rundgang, JedesLabelZeigtKlartext) {
    QStringList fehler;
    int gesehen = 0;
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
    };
    hauptfenster = [&](Zavevoz_Hauptform& h) { pruefe(&h, QStringLiteral("Start")); };
    besucher = pruefe;
    geheRundgang(Verlust::Keiner);
    besucher = nullptr;
    hauptfenster = nullptr;
    EXPECT_GT(gesehen, 200);
    EXPECT_TRUE(fehler.isEmpty()) << fehler.join(u'\n').toStdString();
}
