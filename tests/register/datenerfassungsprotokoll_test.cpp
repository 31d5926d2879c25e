#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

#include <algorithm>

#include "register/datenerfassungsprotokoll.h"
#include "register/efsta.h"
#include "registertest.h"

using dialoge::Antwort;

namespace {

class Datenerfassungsprotokoll : public RegisterTest {
  protected:
    QByteArray gelesen() const {
        QFile f(QDir(ordner_.path()).filePath("DEP.txt"));
        if (!f.open(QIODevice::ReadOnly)) return "<fehlt>";
        return f.readAll();
    }
    void vorher(const QByteArray& inhalt) const {
        QFile f(QDir(ordner_.path()).filePath("DEP.txt"));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(inhalt);
    }
    QString adresse() {
        return "http://127.0.0.1:" + dienst().portText() + "/control/export?from=01.01.2016&RN=1";
    }
    QTemporaryDir ordner_;
};

// A protocol of `groesse` bytes or a little more: receipts as JSON, with "ü", "€" and a character beyond the
// basic plane in every receipt, so that many of them are cut apart where the pieces of the reply end.
QByteArray protokoll(qsizetype groesse) {
    QByteArray json = R"({"Belege-kompakt":[)";
    for (int nr = 1; json.size() < groesse; ++nr)
        json +=
            R"("eyJhbGciOiJFUzI1NiJ9.X1IxLUFUMV8xXz)" + QByteArray::number(nr) +
            R"(_2024-03-05T10:15:30_Müller € 12,50 😀_AAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAA",)";
    return json + R"("ende"]})";
}

}  // namespace

TEST_F(Datenerfassungsprotokoll, GrosseAntwortWirdGanzGeschrieben) {
    // More than 20 MiB, sent in 25 pieces 100 ms apart: longer in all than the limit on the service's
    // silence.
    efstaZeiten().exportZeitlimitMs = 2000;
    const QByteArray json = protokoll(21 * 1024 * 1024 + 12345);
    dienst().antworteAuf("/control/export",
                         Fiskaldienst::protokollInStuecken(json, int(json.size() / 25 + 1), 100));
    vorher("altes Protokoll\r\n");
    QElapsedTimer dauer;
    dauer.start();
    ASSERT_TRUE(ExportiereDEP(ordner_.path()));
    EXPECT_GT(dauer.elapsed(), efstaZeiten().exportZeitlimitMs) << "the whole transfer had no time limit";

    // The request as the service received it, and the file's bytes: Windows-1252 ("ü" FC, "€" 80, "?" for
    // the character it has none for) and CR LF.
    const std::vector<Fiskaldienst::Anfrage> anfragen = dienst().anfragen();
    ASSERT_EQ(anfragen.size(), 1u);
    EXPECT_EQ(anfragen[0].methode, "GET");
    EXPECT_EQ(anfragen[0].pfad, "/control/export?from=01.01.2016&RN=1");
    QByteArray erwartet = json;
    erwartet.replace("\xC3\xBC", "\xFC").replace("\xE2\x82\xAC", "\x80").replace("\xF0\x9F\x98\x80", "?");
    erwartet += "\r\n";
    const QByteArray datei = gelesen();
    EXPECT_GT(datei.size(), 20 * 1024 * 1024);
    EXPECT_EQ(datei.size(), erwartet.size());
    EXPECT_TRUE(datei == erwartet)
        << "first difference at byte "
        << std::mismatch(datei.begin(), datei.end(), erwartet.begin(), erwartet.end()).first - datei.begin();
    EXPECT_EQ(QDir(ordner_.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"DEP.txt"});
}

TEST_F(Datenerfassungsprotokoll, VerstummterDienstLaesstDieAlteDateiStehen) {
    // The service falls silent after a part of the reply: the export fails and writes nothing.
    efstaZeiten().exportZeitlimitMs = 300;
    Fiskaldienst::Antwort haengt = Fiskaldienst::protokoll(protokoll(3 * 1024 * 1024));
    haengt.stillNach = 1024 * 1024;
    dienst().antworteAuf("/control/export", haengt);
    vorher("altes Protokoll\r\n");
    dlg().erwarteMeldung(Antwort::OK,
                         "Auf den Registerpfad '" + adresse() + "' kann nicht zugegriffen werden!");
    EXPECT_FALSE(ExportiereDEP(ordner_.path()));
    EXPECT_EQ(gelesen(), "altes Protokoll\r\n");
    EXPECT_EQ(QDir(ordner_.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"DEP.txt"});
}

TEST_F(Datenerfassungsprotokoll, AntwortOhneUtf8BleibtWindows1252) {
    // A reply that is no UTF-8 (here Windows-1252 itself) is taken byte for byte.
    const QByteArray roh =
        "{\"Firma\":\"M\xFC"
        "ller \x80 5\"}";
    dienst().antworteAuf("/control/export", Fiskaldienst::protokollInStuecken(roh, 3, 0));
    ASSERT_TRUE(ExportiereDEP(ordner_.path()));
    EXPECT_EQ(gelesen(), roh + "\r\n");
    // A UTF-8 reply cut inside its last character is no UTF-8 either.
    const QByteArray abgeschnitten = "{\"a\":\"\xE2\x82";
    dienst().antworteAuf("/control/export", Fiskaldienst::protokoll(abgeschnitten));
    ASSERT_TRUE(ExportiereDEP(ordner_.path()));
    EXPECT_EQ(gelesen(), abgeschnitten + "\r\n");
}
