// The goods receipt opened while the data folder is gone: its activation tells it once and leaves the window
// as it was; the next activations (closing the message is one) try again quietly, and once the folder is back
// the lists fill.
#include <QDir>
#include <QFileInfo>

#include "lagerzugangtest.h"

TEST_F(LagerzugangTest, OhneDatenordnerEinmalGemeldetUndNachDerRueckkehrGefuellt) {
    const QString ordner = QDir::cleanPath(datenordner());
    ASSERT_TRUE(QDir().rename(ordner, ordner + QStringLiteral("-weg")));
    dlg().erwarteMeldung(dialoge::Antwort::OK, QStringLiteral("Kein Zugriff auf den Datenordner"));
    oeffne();
    f->Form_Activate();
    f->Form_Activate();
    EXPECT_TRUE(dlg().alleVerbraucht()) << dlg().offeneErwartungen().toStdString();
    EXPECT_EQ(dlg().aufzeichnung().size(), 1u) << "told once";
    EXPECT_EQ(bestellungen()->zeilen(), 0);
    EXPECT_EQ(kind<Kombinationsfeld>("Combo1")->count(), 0);
    EXPECT_EQ(zustand().LagerzugangGefuellt, 0);
    EXPECT_FALSE(QFileInfo::exists(ordner));

    ASSERT_TRUE(QDir().rename(ordner + QStringLiteral("-weg"), ordner));
    f->Form_Activate();
    EXPECT_EQ(bestellungen()->zeilen(), 1);
    EXPECT_EQ(kind<Kombinationsfeld>("Combo1")->count(), 3);
    EXPECT_EQ(zustand().LagerzugangGefuellt, 1);
}
