// Template files: byte layout, round trip, stock seeds, damaged files.
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QtEndian>

#include <gtest/gtest.h>

#include <cstring>

#include "core/programmzustand.h"
#include "core/windows1252.h"
#include "output/formulardatei.h"
#include "support/fixture.h"

namespace {

// Helpers for raw template files in the test data folder, for seeding stock files, and for
// answering the prompt shown when a template is missing.
class FormulardateiTest : public ZavevozTest {
  protected:
    QByteArray lies(const QString& pfad) {
        QFile f(pfad);
        // If the file cannot be opened the check fails, and an empty array is returned.
        EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << pfad.toStdString();
        return f.readAll();
    }
    void schreibe(const QString& pfad, const QByteArray& daten) {
        QFile f(pfad);
        // An ASSERT in a void helper returns from the helper only; the calling test goes on.
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(daten);
    }
    // A stock file whose element 1 names it, so that the copy can be recognised.
    void legeVorlageAn(const QString& name) {
        Formularelemente e;
        // Element 1's text carries the stock file's own name, so geladenAus can tell which stock
        // file was copied.
        e[1].inhalt = name;
        e[1].aktiv = 1;
        schreibe(datei(name), FormularDaten(e));
    }
    QString geladenAus() { return zustand().GeladeneFormularelemente[1].inhalt; }
    void antworte(dialoge::Antwort a) {
        // Ja takes the stock template and Nein starts an empty one, as the prompt's text below
        // says.
        dlg().erwarteMeldung(a, QStringLiteral("Dieses Formular existiert noch nicht."));
    }
};

// Every field is set to a value other than the default, and several depend on i, so that swapped
// elements or fields show up; the text holds ö, ß and € so the code page is exercised.
FormularelementSatz vollesElement(int i) {
    FormularelementSatz e;
    e.reserve1 = 0x01020304 + i;
    e.art = static_cast<qint16>(i % 4);
    e.x = 1.25f + static_cast<float>(i);
    e.y = 2.5f;
    e.x1 = 19.4f;
    e.y1 = -0.75f;
    e.breite = 3.0f;
    e.hoehe = 0.45f;
    e.inhalt = QStringLiteral("Größe € %1").arg(i);
    e.schriftart = QStringLiteral("Arial");
    e.schriftgroesse = QStringLiteral("10,5");
    e.schriftstil = 3;
    e.farbe = 0x8080FF;
    e.seiten = 2;
    e.reserve2 = static_cast<qint16>(-7 - i);
    e.aktiv = 1;
    e.ausrichtung = 2;
    return e;
}

}  // namespace

// A file is a 4-byte count followed by 101 elements (0 to 100) of 50 bytes each when all texts are
// empty: 4 + 101 × 50 = 5054.
TEST_F(FormulardateiTest, AnEmptyTemplateIs5054BytesAndStartsWithItsUpperBound) {
    const QString pfad = datei(QStringLiteral("Rechnung.formular"));
    // This element is set beforehand to show that answering Nein clears every element.
    zustand().GeladeneFormularelemente[5].aktiv = 1;  // left over from an earlier template
    antworte(dialoge::Antwort::Nein);
    EXPECT_TRUE(LadeFormular(pfad));
    const QByteArray daten = lies(pfad);
    ASSERT_EQ(daten.size(), 5054);
    EXPECT_EQ(qFromLittleEndian<qint32>(daten.constData()), 100);
    // Every byte except the count's first is zero.
    EXPECT_EQ(daten.count('\0'), 5054 - 1);  // only the 100 (0x64)
    for (const FormularelementSatz& e : zustand().GeladeneFormularelemente) EXPECT_EQ(e.aktiv, 0);
    const auto aufruf = dlg().aufrufe(SkriptDialoge::Art::Meldung).front();
    EXPECT_EQ(aufruf.titel, QStringLiteral("Formular erstellen"));
    EXPECT_EQ(aufruf.knoepfe, dialoge::Knoepfe::JaNein);
    EXPECT_EQ(aufruf.text,
              QStringLiteral("Dieses Formular existiert noch nicht.\nMöchten Sie das Standard-Formular "
                             "verwenden?\n\nWählen Sie 'nein' um mit einem leeren Formular zu beginnen "
                             "oder 'ja' um das Standardformular zu verwenden!"));
}

TEST_F(FormulardateiTest, ElementLayoutIsByteExact) {
    Formularelemente e;
    e[0].reserve1 = 0x11223344;
    e[0].art = 2;
    e[0].x = 1.5f;
    e[0].inhalt = QStringLiteral("A€");
    e[0].schriftart = QStringLiteral("Tahoma");
    e[0].schriftgroesse = QStringLiteral("9");
    e[0].schriftstil = 1;
    e[0].farbe = 0xFF;
    e[0].seiten = 1;
    e[0].reserve2 = -2;
    e[0].aktiv = 1;
    e[0].ausrichtung = 1;
    const QByteArray d = FormularDaten(e);
    // Element 0's three texts add 2 + 6 + 1 bytes to the empty size.
    ASSERT_EQ(d.size(), 5054 + 2 + 6 + 1);
    // After reserve1, art and six floats (4 + 2 + 24 bytes), each text is a 16-bit byte count
    // followed by its bytes.
    const char* p = d.constData() + 4;  // element 0
    EXPECT_EQ(qFromLittleEndian<qint32>(p + 0), 0x11223344);
    EXPECT_EQ(qFromLittleEndian<qint16>(p + 4), 2);
    float x = 0;
    const quint32 bits = qFromLittleEndian<quint32>(p + 6);
    std::memcpy(&x, &bits, 4);
    EXPECT_EQ(x, 1.5f);
    EXPECT_EQ(qFromLittleEndian<quint16>(p + 30), 2);
    EXPECT_EQ(QByteArray(p + 32, 2), QByteArray("A\x80"));  // "€" is 0x80
    EXPECT_EQ(qFromLittleEndian<quint16>(p + 34), 6);
    EXPECT_EQ(QByteArray(p + 36, 6), QByteArray("Tahoma"));
    EXPECT_EQ(qFromLittleEndian<quint16>(p + 42), 1);
    EXPECT_EQ(p[44], '9');
    EXPECT_EQ(qFromLittleEndian<qint16>(p + 45), 1);     // schriftstil
    EXPECT_EQ(qFromLittleEndian<qint32>(p + 47), 0xFF);  // farbe
    EXPECT_EQ(qFromLittleEndian<qint16>(p + 51), 1);     // seiten
    EXPECT_EQ(qFromLittleEndian<qint16>(p + 53), -2);    // reserve2
    EXPECT_EQ(qFromLittleEndian<qint16>(p + 55), 1);     // aktiv
    EXPECT_EQ(qFromLittleEndian<qint16>(p + 57), 1);     // ausrichtung
    // Element 0 takes 50 + 9 = 59 bytes, so element 1 begins at p + 59.
    EXPECT_EQ(qFromLittleEndian<qint32>(p + 59), 0);     // element 1 begins
}

TEST_F(FormulardateiTest, EveryFieldSurvivesSavingAndLoadingByteForByte) {
    auto& z = zustand().GeladeneFormularelemente;
    for (int i = 0; i <= 100; ++i) z[static_cast<std::size_t>(i)] = vollesElement(i);
    const Formularelemente vorher = z;
    const QString pfad = datei(QStringLiteral("Voll.formular"));
    ASSERT_TRUE(SpeichereFormular(pfad));
    const QByteArray bytes = lies(pfad);
    z = Formularelemente{};
    ASSERT_TRUE(LadeFormular(pfad));
    EXPECT_TRUE(z == vorher);
    const QString zweit = datei(QStringLiteral("Zweit.formular"));
    ASSERT_TRUE(SpeichereFormular(zweit));
    // Saving the loaded elements again gives exactly the same bytes.
    EXPECT_EQ(lies(zweit), bytes);

    // Characters outside the code page come back as the code page's replacement, and the save says so.
    z[3].inhalt = QStringLiteral("Ω ok");
    // Ω is not in Windows-1252, so it is stored as "?"; the save still succeeds and a message
    // names the element and the text.
    dlg().erwarteMeldung(dialoge::Antwort::OK, QStringLiteral("Element 3: Ω (Ω ok)"));
    ASSERT_TRUE(SpeichereFormular(pfad));
    ASSERT_TRUE(LadeFormular(pfad));
    EXPECT_EQ(z[3].inhalt, QStringLiteral("? ok"));

    // The count at the start is not examined.
    QByteArray anders = bytes;
    qToLittleEndian<qint32>(-12345, anders.data());
    schreibe(pfad, anders);
    ASSERT_TRUE(LadeFormular(pfad));
    // Loading reads all 101 elements whatever the count says.
    EXPECT_TRUE(z == vorher);
}

TEST_F(FormulardateiTest, NewTemplatesStartFromTheStockFileOfTheirKind) {
    legeVorlageAn(QStringLiteral("vorlage.txt"));
    legeVorlageAn(QStringLiteral("gutschrift.txt"));
    legeVorlageAn(QStringLiteral("lieferschein.txt"));
    legeVorlageAn(QStringLiteral("rechnung.txt"));

    struct Fall {
        QString name;
        QString vorlage;
    };
    const Fall faelle[] = {
        {QStringLiteral("GutschriftBondruck"), QStringLiteral("gutschrift.txt")},
        {QStringLiteral("Rechnung Lieferschein"), QStringLiteral("lieferschein.txt")},  // the later word wins
        {QStringLiteral("rechnung (2)"), QStringLiteral("rechnung.txt")},               // case ignored
        {QStringLiteral("Angebot"), QStringLiteral("vorlage.txt")},                     // no angebot.txt
        {QStringLiteral("Eigenes"), QStringLiteral("vorlage.txt")},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name.toStdString());
        const QString pfad = Formularpfad(f.name);
        antworte(dialoge::Antwort::Ja);
        ASSERT_TRUE(LadeFormular(pfad));
        EXPECT_EQ(geladenAus(), f.vorlage);
        // The new template is a byte copy of the chosen stock file.
        EXPECT_EQ(lies(pfad), lies(datei(f.vorlage)));
    }
}

TEST_F(FormulardateiTest, OrderConfirmationsTakeTheirStockFileByKindNameOrTheOlderName) {
    // The stock file name is the template's base name in lower case with .txt.
    EXPECT_EQ(Vorlagendateiname(QStringLiteral("/d/Zavevozsbestätigung.formular")),
              QStringLiteral("zavevozsbestätigung.txt"));
    legeVorlageAn(QStringLiteral("vorlage.txt"));
    legeVorlageAn(QStringLiteral("auftragsbestätigung.txt"));
    antworte(dialoge::Antwort::Ja);
    ASSERT_TRUE(LadeFormular(Formularpfad(QStringLiteral("Zavevozsbestätigung"))));
    // Without zavevozsbestätigung.txt an order confirmation falls back to auftragsbestätigung.txt.
    EXPECT_EQ(geladenAus(), QStringLiteral("auftragsbestätigung.txt"));
    legeVorlageAn(QStringLiteral("zavevozsbestätigung.txt"));
    antworte(dialoge::Antwort::Ja);
    ASSERT_TRUE(LadeFormular(Formularpfad(QStringLiteral("Zavevozsbestätigung (1)"))));
    // Once zavevozsbestätigung.txt exists, it is preferred.
    EXPECT_EQ(geladenAus(), QStringLiteral("zavevozsbestätigung.txt"));
}

TEST_F(FormulardateiTest, WithoutStockFilesTheProgramsOwnStockTemplateIsUsed) {
    antworte(dialoge::Antwort::Ja);
    ASSERT_TRUE(LadeFormular(Formularpfad(QStringLiteral("Rechnung"))));
    // Without any stock file, vorlage.txt is written, and the new template holds the program's
    // stock template.
    EXPECT_TRUE(QFile::exists(datei(QStringLiteral("vorlage.txt"))));
    EXPECT_TRUE(zustand().GeladeneFormularelemente == Standardformular());
    EXPECT_EQ(lies(Formularpfad(QStringLiteral("Rechnung"))), FormularDaten(Standardformular()));
}

TEST_F(FormulardateiTest, DamagedFilesAreReportedAndLeftAsTheyAre) {
    Formularelemente e;
    e[7] = vollesElement(7);
    const QByteArray gut = FormularDaten(e);
    QByteArray textZuLang = gut;
    qToLittleEndian<quint16>(60000,
                             textZuLang.data() + 4 + 7 * 50 + 30);  // element 7's inhalt runs past the end
    // The three damaged cases are one byte short, a text running past the end, and an empty file.
    const QByteArray faelle[] = {gut.left(gut.size() - 1), textZuLang, QByteArray()};
    for (const QByteArray& kaputt : faelle) {
        const QString pfad = datei(QStringLiteral("Kaputt.formular"));
        schreibe(pfad, kaputt);
        zustand().GeladeneFormularelemente[2].aktiv = 1;
        dlg().erwarteMeldung(dialoge::Antwort::OK, QStringLiteral("beschädigt"));
        EXPECT_FALSE(LadeFormular(pfad));
        EXPECT_EQ(lies(pfad), kaputt);
        // A failed load leaves no elements loaded, even ones active before.
        EXPECT_TRUE(zustand().GeladeneFormularelemente == Formularelemente{});
    }
    QString grund;
    // Only the count and three elements, 154 bytes: the reading fails and the reason says too
    // short.
    EXPECT_FALSE(LeseFormularDaten(gut.left(4 + 3 * 50), &grund));
    EXPECT_TRUE(grund.contains(QStringLiteral("zu kurz")));
}

TEST_F(FormulardateiTest, BytesAfterTheLastElementAreIgnored) {
    Formularelemente e;
    e[100] = vollesElement(100);
    const QString pfad = datei(QStringLiteral("Mehr.formular"));
    const QByteArray mitRest = FormularDaten(e) + QByteArray("Zusatz einer späteren Version");
    schreibe(pfad, mitRest);
    ASSERT_TRUE(LadeFormular(pfad));
    EXPECT_TRUE(zustand().GeladeneFormularelemente == e);
    // Extra bytes after element 100 are skipped without any message.
    EXPECT_TRUE(dlg().aufzeichnung().empty());
    EXPECT_EQ(lies(pfad), mitRest) << "loading leaves the file as it is";
}

TEST_F(FormulardateiTest, TemplateNamesStayInsideTheDataFolder) {
    EXPECT_EQ(Formularpfad(QStringLiteral("Rechnung")), datei(QStringLiteral("Rechnung.formular")));
    // A character a file name cannot hold becomes "~" and two hex digits, such as ~2F for "/";
    // dots inside a name stay.
    EXPECT_EQ(Formularpfad(QStringLiteral("../../etc/x")),
              datei(QStringLiteral("..~2F..~2Fetc~2Fx.formular")));
    // A name of only ".." has both dots encoded, so it cannot name the parent folder.
    EXPECT_EQ(Formularpfad(QStringLiteral("..")), datei(QStringLiteral("~2E~2E.formular")));
    EXPECT_EQ(Formularpfad(QStringLiteral("C:\\a")), datei(QStringLiteral("C~3A~5Ca.formular")));
    // Two names that differ only in a character no file name holds are two files.
    EXPECT_EQ(Formularpfad(QStringLiteral("C_a")), datei(QStringLiteral("C_a.formular")));
}

TEST_F(FormulardateiTest, AFailedSaveIsReported) {
    dlg().erwarteMeldung(dialoge::Antwort::OK, QStringLiteral("kann nicht gespeichert werden"));
    // The subfolder "fehlt" does not exist, so the save fails with a message.
    EXPECT_FALSE(SpeichereFormular(datei(QStringLiteral("fehlt/X.formular"))));
}

// A template that cannot be reached because the data folder is gone is no template never made: that cause is
// told once, in German, and nothing is asked, made or loaded.
TEST_F(FormulardateiTest, ATemplateOfADataFolderThatIsGoneIsToldAsSuch) {
    schreibe(Formularpfad(QStringLiteral("Rechnung")), FormularDaten(Standardformular()));
    // The data path now names a folder that does not exist.
    zustand().Datenpfad = datei(QStringLiteral("weg")) + QDir::separator();
    const QString ursache =
        QStringLiteral("Kein Zugriff auf den Datenordner ") + QDir::toNativeSeparators(zustand().Datenpfad);
    zustand().GeladeneFormularelemente[2].aktiv = 1;
    dlg().erwarteMeldung(dialoge::Antwort::OK, ursache);
    EXPECT_FALSE(LadeFormular(Formularpfad(QStringLiteral("Rechnung"))));
    EXPECT_TRUE(zustand().GeladeneFormularelemente == Formularelemente{});
    dlg().erwarteMeldung(dialoge::Antwort::OK, ursache);
    EXPECT_FALSE(SpeichereFormular(Formularpfad(QStringLiteral("Rechnung"))));
    // Loading and saving each show exactly one message about the folder, and no prompt.
    EXPECT_EQ(dlg().aufzeichnung().size(), 2u);
    // The missing data folder is not created.
    EXPECT_FALSE(QFileInfo::exists(zustand().Datenpfad));
}

TEST(Windows1252, MapsTheUpperHalfBothWays) {
    EXPECT_EQ(
        NachWindows1252(u"€‚ƒ„…†‡ˆ‰Š‹ŒŽ‘’“”•–—˜™š›œžŸ"),
        QByteArray("\x80\x82\x83\x84\x85\x86\x87\x88\x89\x8A\x8B\x8C\x8E\x91\x92\x93\x94\x95\x96\x97\x98\x99"
                   "\x9A\x9B\x9C\x9E\x9F"));
    // These characters keep their code as the byte.
    EXPECT_EQ(NachWindows1252(u"äöüßÄÖÜ\u00A0é"), QByteArray("\xE4\xF6\xFC\xDF\xC4\xD6\xDC\xA0\xE9"));
    // The emoji is a surrogate pair yet gives one "?".
    EXPECT_EQ(NachWindows1252(u"Ω😀x"), QByteArray("??x"));  // one replacement per character
    // 0x81, which is outside the characters listed above, reads as U+0081.
    EXPECT_EQ(AusWindows1252(QByteArray("\x80\x81\xFC")), QString::fromUtf16(u"€\u0081ü"));
    EXPECT_TRUE(PasstInWindows1252(u"Größe 5 €"));
    EXPECT_FALSE(PasstInWindows1252(u"Ω"));
    // Every byte value survives reading and writing back.
    for (int b = 0; b < 256; ++b) {
        const QByteArray einzeln(1, static_cast<char>(b));
        EXPECT_EQ(NachWindows1252(AusWindows1252(einzeln)), einzeln) << b;
    }
}

// A text the file's 16-bit byte count cannot hold is never cut: the save names the element and the field and
// leaves the file as it was; the writer of the bytes refuses it.
TEST_F(FormulardateiTest, TextUeberDerDateigrenzeWirdAbgelehntNichtGekuerzt) {
    const QString pfad = Formularpfad(QStringLiteral("Lang"));
    auto& e = zustand().GeladeneFormularelemente;
    e = Formularelemente{};
    // 65535 is the largest count the 16-bit field holds, so this text is still saved whole.
    e[3].inhalt = QString(65535, u'a');  // exactly what a text takes
    ASSERT_TRUE(SpeichereFormular(pfad));
    QFile f(pfad);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray vorher = f.readAll();
    f.close();
    EXPECT_EQ(LeseFormularDaten(vorher)->at(3).inhalt.size(), 65535);

    e[3].inhalt += QStringLiteral("ENDE");
    e[7].schriftart = QString(70000, u's');
    // Adding "ENDE" gives 65539 characters; the message writes the count with a thousands dot.
    dlg().erwarteMeldung(dialoge::Antwort::OK, QStringLiteral("Element 3: „Inhalt“ hat 65.539 Zeichen"));
    EXPECT_FALSE(SpeichereFormular(pfad));
    EXPECT_TRUE(dlg().alleVerbraucht()) << dlg().offeneErwartungen().toStdString();
    EXPECT_TRUE(
        dlg().aufzeichnung().back().text.contains(QStringLiteral("Element 7: „Schriftart“ hat 70.000")));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), vorher);
    // Writing the bytes throws length_error instead of cutting the text.
    EXPECT_THROW(FormularDaten(e), std::length_error);
    // Both overlong texts are listed.
    EXPECT_EQ(FormularTextfehler(e).size(), 2);
}
