// A template file holds its texts in Windows-1252: a text with characters it cannot hold is written with "?",
// and the save says which element lost which characters.
#include <QFile>

#include "output/ausgabetest.h"
#include "output/formulardatei.h"

namespace {
class Formularzeichen : public AusgabeTest {};
}  // namespace

TEST_F(Formularzeichen, VerloreneZeichenWerdenGenannt) {
    Formularelemente e;
    e[3].aktiv = 1;
    e[3].art = Formularelementart::Text;
    e[3].inhalt = QStringLiteral("Kovačič Őrs Bau — GmbH");
    e[4].aktiv = 1;
    e[4].inhalt = QStringLiteral("Müller €");
    zustand().GeladeneFormularelemente = e;
    const QString pfad = datei(QStringLiteral("Rechnung.formular"));
    dlg().erwarteMeldung(
        dialoge::Antwort::OK,
        QStringLiteral("Zeichen, die der Zeichensatz der Formulardatei (Windows-1252) nicht kennt, "
                       "stehen dort als \"?\":\n\nElement 3: č Ő (Kovačič Őrs Bau — GmbH)"));
    ASSERT_TRUE(SpeichereFormular(pfad));
    EXPECT_TRUE(dlg().alleVerbraucht());
    QFile f(pfad);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const auto gelesen = LeseFormularDaten(f.readAll());
    ASSERT_TRUE(gelesen);
    EXPECT_EQ((*gelesen)[3].inhalt, QStringLiteral("Kova?i? ?rs Bau — GmbH"));
    EXPECT_EQ((*gelesen)[4].inhalt, QStringLiteral("Müller €"));
}
