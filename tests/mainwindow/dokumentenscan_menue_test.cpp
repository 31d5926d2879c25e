// The special-functions menu's entry "Lieferscheine und Dokumentenscan" opens the scanning window without a
// document number.
#include "core/fenster.h"
#include "hauptformfixture.h"

namespace {

class DokumentenscanMenueTest : public HauptformFixture {};

TEST_F(DokumentenscanMenueTest, SonderfunktionOeffnetDenScanOhneNummer) {
    QStringList nummern;
    OeffnerErsatz scan(OeffneDokumentenscan(), [&nummern] { nummern << zustand().ScanBelegnummer; });
    zustand().ScanBelegnummer = QStringLiteral("LS-alt");
    QAction* a = eintrag("sonderfunktionsmenue", 2);
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->text(), QStringLiteral("Lieferscheine und Dokumentenscan"));
    a->trigger();
    EXPECT_EQ(nummern, QStringList{QString()});
    EXPECT_TRUE(dlg().aufzeichnung().empty());
}

}  // namespace
