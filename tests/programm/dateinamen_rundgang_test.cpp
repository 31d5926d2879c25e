// Sweep of the file names the program derives from a stored value (an article or document number, a
// template's, company's or label's name): one mapping (core/dateinamen.h) gives each value a name no other
// value gives. The source is read: every call of the mapping lies in a file the table `Namenswege` names with
// its run, and no file builds a name of its own from the characters a file name cannot hold (a set of them
// outside the mapping fails). Each run gives two values that differ only in such a character ("12_34" and
// "12/34", "A_1" and "A:1"): two files, each written, found and read again as its own (pictures, their
// placeholder, the pick dialog's picture, document copies, drag-out copies, templates, scan pages, backups,
// the web-shop clean-up); the register's keys and the article import have their runs in their own tests.
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QImage>
#include <QRegularExpression>

#include <functional>
#include <map>

#include "core/dateinamen.h"
#include "core/programmzustand.h"
#include "datastore/artikel.h"
#include "exchange/webshop.h"
#include "mainwindow/herausziehen.h"
#include "masterdata/artikelbilder.h"
#include "masterdata/auswahlsuche.h"
#include "output/formulardatei.h"
#include "output/zavevozsdokument.h"
#include "overview/datensicherung.h"
#include "quelltext.h"
#include "stock/dokumentenscan.h"
#include "support/fixture.h"
#include "support/testdaten.h"
#include "testnamen.h"

using namespace programmtest;

namespace dateinamenwege {

// Two values that differ only in a character a file name cannot hold, or in one an earlier version's
// cleaning of scan pages' numbers changed ("/" and the double quote into a blank, "," and ";" into a point).
const std::vector<std::pair<QString, QString>>& Wertepaare() {
    static const std::vector<std::pair<QString, QString>> p = {
        {QStringLiteral("12_34"), QStringLiteral("12/34")},
        {QStringLiteral("A_1"), QStringLiteral("A:1")},
        {QStringLiteral("RE_7"), QStringLiteral("RE\\7")},
        {QStringLiteral("X_Y"), QStringLiteral("X*Y")},
        {QStringLiteral("LS 4711"), QStringLiteral("LS/4711")},
        {QStringLiteral("4711.1"), QStringLiteral("4711,1")},
        {QStringLiteral("4712.1"), QStringLiteral("4712;1")},
        {QStringLiteral("A B"), QStringLiteral("A\"B")},
    };
    return p;
}

struct Namensweg {
    const char* datei;  // below src/: the file that calls the mapping
    int aufrufe;
    const char* was;
    // Writes or finds the file of each of the two values and returns their paths, each written with the
    // value as its content where the way writes; empty: the way's run is the named test.
    std::function<std::pair<QString, QString>(const QString&, const QString&)> lauf;
    const char* nachweis = nullptr;
};

QByteArray liesDatei(const QString& pfad) {
    QFile f(pfad);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void schreibeDatei(const QString& pfad, const QByteArray& inhalt) {
    QDir().mkpath(QFileInfo(pfad).absolutePath());
    QFile f(pfad);
    if (f.open(QIODevice::WriteOnly)) f.write(inhalt);
}

// A small picture of a colour of its own for each value.
QImage bildFuer(const QString& wert) {
    QImage b(30, 20, QImage::Format_RGB32);
    b.fill(QColor::fromRgb(qHash(wert) & 0xFFFFFF));
    return b;
}

const std::vector<Namensweg>& Namenswege() {
    static const std::vector<Namensweg> w = {
        {"masterdata/artikelbilder.cpp", 1, "the article editor's pictures (taken over, placeholders)",
         [](const QString& a, const QString& b) {
             std::pair<QString, QString> r;
             for (const QString* wert : {&a, &b}) {
                 const QString name = artikelbild::Bildname(*wert, 2);
                 EXPECT_FALSE(artikelbild::SchreibeBild(bildFuer(*wert), name, 2)) << wert->toStdString();
                 (wert == &a ? r.first : r.second) = artikelbild::Bildpfad(name);
             }
             // A placeholder of the one leaves the other's picture as it is.
             EXPECT_TRUE(artikelbild::SchreibePlatzhalter(a, 3));
             EXPECT_FALSE(QFile::exists(artikelbild::Bildpfad(artikelbild::Bildname(b, 3))));
             return r;
         }},
        {"register/zavevoz_kasse.cpp",
         1,
         "the register's keys show the article's first picture",
         {},
         "Kassentasten.JedeTasteZeigtDasBildIhresArtikels"},
        {"exchange/artikelaustausch.cpp",
         1,
         "an imported article's picture name, as the article editor names picture 1",
         {},
         "Artikelimport.ImportierterUndBearbeiteterArtikelTeilenKeinBild"},
        {"output/zavevozsdokument.cpp", 1,
         "a document's copy in the \"pdf\" folder, its export and attachment",
         [](const QString& a, const QString& b) {
             const QString ordner = zustand().Datenpfad + QStringLiteral("PDF/");
             return std::pair{ordner + Belegdateiname(QStringLiteral("Rechnung"), a, QStringLiteral(".pdf")),
                              ordner + Belegdateiname(QStringLiteral("Rechnung"), b, QStringLiteral(".pdf"))};
         }},
        {"mainwindow/herausziehen.cpp", 1, "a document dragged to the desktop",
         [](const QString& a, const QString& b) {
             std::pair<QString, QString> r;
             const QString ordner = zustand().Datenpfad + QStringLiteral("Desktop");
             for (const QString* wert : {&a, &b}) {
                 const QString quelle = zustand().Datenpfad + QStringLiteral("quelle.pdf");
                 schreibeDatei(quelle, wert->toUtf8());
                 QString fehler;
                 (wert == &a ? r.first : r.second) = KopiereAlsPdf(quelle, ordner, *wert, fehler);
                 EXPECT_TRUE(fehler.isEmpty()) << fehler.toStdString();
             }
             return r;
         }},
        {"output/formulardatei.cpp", 1, "a document template",
         [](const QString& a, const QString& b) {
             return std::pair{Formularpfad(a), Formularpfad(b)};
         }},
        {"stock/zavevoz_artikeletiketten.cpp",
         1,
         "the label print's proposed PDF name",
         {},
         "Dateinamen.HaltbarerNameBleibtUndJederAndereWirdMaskiert (the proposal, shown in the save dialog)"},
        {"stock/dokumentenscan.cpp", 2, "a scanned page (and the name an earlier version gave it)",
         [](const QString& a, const QString& b) {
             return std::pair{dokumentenscan::Seitendatei(a, QStringLiteral("1")),
                              dokumentenscan::Seitendatei(b, QStringLiteral("1"))};
         }},
        {"overview/datensicherung.cpp", 1, "a company's backup archive",
         [](const QString& a, const QString& b) {
             const QString ordner = zustand().Datenpfad + QStringLiteral("Sicherung/");
             const QDate tag(2031, 1, 26);
             return std::pair{ordner + Sicherungsdateiname(QStringLiteral("KASSE1"), a, tag),
                              ordner + Sicherungsdateiname(QStringLiteral("KASSE1"), b, tag)};
         }},
    };
    return w;
}

}  // namespace dateinamenwege

// Every derived file name goes through the one mapping, and no file keeps a set of forbidden characters of
// its own.
TEST(Dateinamenwege, JederAbgeleiteteNameGehtDurchDieEineAbbildung) {
    using namespace dateinamenwege;
    std::map<QString, int> genannt;
    for (const Namensweg& w : Namenswege()) genannt[QString::fromLatin1(w.datei)] = w.aufrufe;
    const QRegularExpression aufruf(QStringLiteral(R"(\b(Dateinamensteil|Artikelbildname)\()"));
    // A set of the characters no file name holds: "|" as a character, or "<>|" in a text.
    const QRegularExpression eigeneMenge(QStringLiteral(R"(u'\|'|QLatin1Char\('\|'\)|[^|]'\|'[^|]|<>\|)"));
    // A picture named in a way of its own: every article picture is Artikelbildname's (number, slot).
    const QRegularExpression eigenesBild(QStringLiteral(R"(Dateinamensteil\([^;]*\.jpg)"));
    QStringList fehler;
    for (const auto& [datei, text] : Quelltexte()) {
        if (datei.startsWith(QLatin1String("core/dateinamen."))) continue;
        const int n = int(text.count(aufruf));
        const auto g = genannt.find(datei);
        if (n > 0 && g == genannt.end())
            fehler << QStringLiteral("%1: %2 Aufrufe, die Tabelle nennt die Datei nicht").arg(datei).arg(n);
        else if (g != genannt.end() && g->second != n)
            fehler << QStringLiteral("%1: %2 Aufrufe, die Tabelle nennt %3").arg(datei).arg(n).arg(g->second);
        if (text.contains(eigeneMenge) && !datei.startsWith(QLatin1String("platform/druck")))
            fehler << QStringLiteral("%1: eine eigene Menge der Zeichen, die kein Dateiname hält").arg(datei);
        if (text.contains(eigenesBild))
            fehler << QStringLiteral("%1: ein Bildname neben Artikelbildname").arg(datei);
    }
    for (const auto& [datei, anzahl] : genannt)
        if (!Quelltexte().count(datei)) fehler << datei + QStringLiteral(": nicht in der Quelle");
    for (const Namensweg& w : Namenswege()) {
        if (!w.lauf && !w.nachweis)
            fehler << QString::fromLatin1(w.datei) + QStringLiteral(": weder Lauf noch Test");
        if (w.nachweis) fehler << programmtest::UnbekannteTests(QString::fromUtf8(w.nachweis));
    }
    EXPECT_TRUE(fehler.isEmpty()) << fehler.join(u'\n').toStdString();
}

namespace {

class Dateinamenfall : public ZavevozTest, public ::testing::WithParamInterface<std::size_t> {};

std::vector<std::size_t> laufbareNamenswege() {
    std::vector<std::size_t> r;
    for (std::size_t i = 0; i < dateinamenwege::Namenswege().size(); ++i)
        if (dateinamenwege::Namenswege()[i].lauf) r.push_back(i);
    return r;
}

}  // namespace

// Two values that differ only in a character a file name cannot hold name two files inside the folder of
// their way; each is written and read back as its own.
TEST_P(Dateinamenfall, ZweiWerteZweiDateien) {
    using namespace dateinamenwege;
    const Namensweg& w = Namenswege()[GetParam()];
    SCOPED_TRACE(w.was);
    for (const auto& [a, b] : Wertepaare()) {
        SCOPED_TRACE(a.toStdString() + " / " + b.toStdString());
        const auto [pa, pb] = w.lauf(a, b);
        ASSERT_FALSE(pa.isEmpty());
        ASSERT_FALSE(pb.isEmpty());
        EXPECT_NE(QFileInfo(pa).absoluteFilePath(), QFileInfo(pb).absoluteFilePath());
        // Inside the folder of the way, one name each.
        EXPECT_EQ(QFileInfo(pa).absolutePath(), QFileInfo(pb).absolutePath());
        EXPECT_FALSE(QFileInfo(pa).fileName().contains(u'/'));
        // Written over each other, each keeps its own content (as far as the way writes files).
        if (!QFile::exists(pa)) schreibeDatei(pa, a.toUtf8());
        if (!QFile::exists(pb)) schreibeDatei(pb, b.toUtf8());
        EXPECT_NE(liesDatei(pa), liesDatei(pb));
    }
}

INSTANTIATE_TEST_SUITE_P(Dateinamenwege, Dateinamenfall, ::testing::ValuesIn(laufbareNamenswege()),
                         [](const ::testing::TestParamInfo<std::size_t>& i) {
                             QString n = QString::fromLatin1(dateinamenwege::Namenswege()[i.param].datei);
                             n.replace(u'/', u'_').replace(u'.', u'_');
                             return n.toStdString();
                         });

// The pictures of two such articles: the pick dialog shows each its own, and the web-shop clean-up counts
// both as used, neither as the other's.
namespace {
class Dateinamenbilder : public ZavevozTest {};
}  // namespace

TEST_F(Dateinamenbilder, ArtikelbilderZweierNummernBleibenGetrennt) {
    using namespace dateinamenwege;
    std::vector<ArtikelSatz> artikel;
    for (const auto& [a, b] : Wertepaare())
        for (const QString& nummer : {a, b}) {
            ASSERT_FALSE(artikelbild::SchreibeBild(bildFuer(nummer), artikelbild::Bildname(nummer, 1), 1));
            ArtikelSatz s;
            s.artikelnummer = nummer;
            s.bild1 = artikelbild::Bildname(nummer, 1);
            artikel.push_back(s);
        }
    testdaten::speichereArtikel(artikel);
    for (const ArtikelSatz& s : artikel) {
        const QImage bild(Artikelbild(s.artikelnummer, 1));
        ASSERT_FALSE(bild.isNull()) << s.artikelnummer.toStdString();
        EXPECT_LT(std::abs(qRed(bild.pixel(5, 5)) - bildFuer(s.artikelnummer).pixelColor(5, 5).red()), 8)
            << s.artikelnummer.toStdString();
    }
    LadeArtikel(Artikelfilter(), 0);
    const webshop::Bildbestand b = webshop::PruefeBilder();
    EXPECT_EQ(b.verwendet.size(), qsizetype(artikel.size()));
    EXPECT_TRUE(b.verwaist.isEmpty()) << b.verwaist.join(u", ").toStdString();
}
