// Amounts typed with more decimals than a box keeps are refused whatever their size: a large amount has
// no more room for a fraction of a cent than a small one. A date box that shows no date (a position without
// a delivery date) takes a day typed without its year in the current year, never in that of the zero date.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QLineEdit>
#include <QVBoxLayout>

#include "core/datumsfeld.h"
#include "core/datumzeit.h"
#include "core/textfeld.h"
#include "core/zahlenfeld.h"
#include "ordereditor/positionsregeln.h"
#include "register/barbeleg.h"
#include "support/fixture.h"
#include "support/tastatur.h"

TEST(Eingabegrenzen, ZuVieleNachkommastellenAuchBeiGrossenBetraegen) {
    struct Fall {
        const char* text;
        Zahlbereich bereich;
    };
    const std::vector<Fall> faelle = {
        {"5000,005", Betragsbereich()}, {"10000,004", Betragsbereich()},  {"1.000.000,005", Betragsbereich()},
        {"123,45678", Preisbereich()},  {"-2.500,12345", Preisbereich()},
    };
    for (const Fall& f : faelle) {
        const std::optional<double> z = ZahlImBereich(QString::fromUtf8(f.text), f.bereich);
        EXPECT_FALSE(z) << f.text << " taken as " << (z ? *z : 0.0) << " in a box of " << f.bereich.stellen
                        << " decimals";
    }
    // The same reader in the cash receipt's amount box: a receipt is whole cents.
    for (const char* text : {"5000,005", "7.500,001"})
        EXPECT_EQ(barbeleg::PruefeBetrag(QString::fromUtf8(text), 9000).fehler,
                  barbeleg::Betragsfehler::Bruchteil)
            << text;
}

namespace {

class LeeresDatum : public ZavevozTest {};

}  // namespace

TEST_F(LeeresDatum, TagOhneJahrImLeerenFeld) {
    QWidget fenster;
    auto* l = new QVBoxLayout(&fenster);
    auto* box = new Datumsfeld(&fenster);
    box->setAccessibleName(QStringLiteral("Lieferdatum"));
    l->addWidget(box);
    l->addWidget(new QLineEdit(&fenster));
    // As the order editor shows a position without a delivery date.
    box->setzeLeerwert(DatumZeit().datum());
    box->setDateTime(DatumZeit().alsQDateTime());
    fenster.show();
    ASSERT_EQ(box->text(), "");
    const int jahr = QDate::currentDate().year();
    for (const char* getippt : {"24.12.", "1.3."}) {
        SCOPED_TRACE(getippt);
        box->setDateTime(DatumZeit().alsQDateTime());
        tastatur::fokussiere(box);
        tastatur::tippe(QString::fromLatin1(getippt), true);
        EXPECT_EQ(box->date().year(), jahr) << "taken as " << box->text().toStdString();
        EXPECT_TRUE(dlg().alleVerbraucht()) << dlg().offeneErwartungen().toStdString();
    }
}

TEST_F(LeeresDatum, PfeiltasteImLeerenFeldBeginntHeute) {
    QWidget fenster;
    auto* l = new QVBoxLayout(&fenster);
    auto* box = new Datumsfeld(&fenster);
    box->setAccessibleName(QStringLiteral("Zavevozsdatum"));
    l->addWidget(box);
    box->setzeLeerwert(DatumZeit().datum());
    fenster.show();
    const QDate heute = QDate::currentDate();
    for (const int taste : {int(Qt::Key_Up), int(Qt::Key_Down)}) {
        SCOPED_TRACE(taste);
        box->setDateTime(DatumZeit().alsQDateTime());
        ASSERT_EQ(box->text(), "");
        int bearbeitet = 0;
        const auto verbindung = QObject::connect(box, &Datumsfeld::datumBearbeitet, [&] { ++bearbeitet; });
        tastatur::fokussiere(box);
        tastatur::taste(taste);
        EXPECT_EQ(box->date(), heute) << box->text().toStdString();
        tastatur::taste(taste);
        EXPECT_EQ(box->date(), heute.addDays(taste == Qt::Key_Up ? 1 : -1)) << box->text().toStdString();
        EXPECT_EQ(bearbeitet, 2);
        QObject::disconnect(verbindung);
    }
}

// Every box of the program holds a text of any length from the moment it is made: a stored text of 40,000
// characters set before the window shows (a settings file or a record edited elsewhere) is shown and read
// back whole, never cut at Qt's usual 32767; a box that names a width still refuses beyond it.
TEST(Eingabegrenzen, JedesFeldHaeltJedeLaenge) {
    const QString lang = QString(40000, u'x') + QStringLiteral("Ende");
    QWidget fenster;
    auto* zeile = new QLineEdit(&fenster);
    auto* ohneEltern = new QLineEdit;
    auto* kombination = new QComboBox(&fenster);
    kombination->setEditable(true);
    zeile->setText(lang);
    ohneEltern->setText(lang);
    kombination->setEditText(lang);
    EXPECT_EQ(zeile->text(), lang);
    EXPECT_EQ(ohneEltern->text(), lang);
    EXPECT_EQ(kombination->currentText(), lang);
    delete ohneEltern;

    auto* kuerzel = new QLineEdit(&fenster);
    SetzeTextlaenge(kuerzel, 4);
    kuerzel->setText(QStringLiteral("ABCDE"));
    fenster.show();
    EXPECT_EQ(zeile->text(), lang) << "the polish before showing keeps it";
    EXPECT_FALSE(PasstInTextfeld(kuerzel));
}
