#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <algorithm>
#include <vector>

#include "platform/netz.h"
#include "register/datenerfassungsprotokoll.h"
#include "register/efsta.h"
#include "register/jsonpruefung.h"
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

    // The request as the service received it, and the file's bytes: the reply unchanged (its UTF-8 "ü", "€"
    // and the character beyond the basic plane as sent), then CR LF.
    const std::vector<Fiskaldienst::Anfrage> anfragen = dienst().anfragen();
    ASSERT_EQ(anfragen.size(), 1u);
    EXPECT_EQ(anfragen[0].methode, "GET");
    EXPECT_EQ(anfragen[0].pfad, "/control/export?from=01.01.2016&RN=1");
    const QByteArray erwartet = json + "\r\n";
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

TEST_F(Datenerfassungsprotokoll, AntwortWirdByteFuerByteGeschrieben) {
    // UTF-8 as the service sends it: Python's json reader reads the file, "č" and "😀" as they were.
    const QByteArray utf8 = R"({"Belege":["Kovačič 😀 12,50 €"]})";
    dienst().antworteAuf("/control/export", Fiskaldienst::protokollInStuecken(utf8, 5, 0));
    ASSERT_TRUE(ExportiereDEP(ordner_.path()));
    EXPECT_EQ(gelesen(), utf8 + "\r\n");
    QProcess python;
    python.start("/usr/bin/python3", {"-c",
                                      "import json,sys; print(json.load(open(sys.argv[1], encoding='utf-8'))"
                                      "['Belege'][0] == 'Kova\\u010di\\u010d \\U0001F600 12,50 \\u20ac')",
                                      QDir(ordner_.path()).filePath("DEP.txt")});
    ASSERT_TRUE(python.waitForFinished(30000));
    EXPECT_EQ(python.readAllStandardOutput().trimmed(), "True")
        << python.readAllStandardError().toStdString();
    // A reply that is no UTF-8 (here Windows-1252) is taken byte for byte as well.
    const QByteArray roh =
        "{\"Firma\":\"M\xFC"
        "ller \x80 5\"}";
    dienst().antworteAuf("/control/export", Fiskaldienst::protokollInStuecken(roh, 3, 0));
    ASSERT_TRUE(ExportiereDEP(ordner_.path()));
    EXPECT_EQ(gelesen(), roh + "\r\n");
    // A character of UTF-8 broken off inside a text makes the reply no UTF-8 either.
    const QByteArray gebrochen = "{\"a\":\"\xE2\x82\"}";
    dienst().antworteAuf("/control/export", Fiskaldienst::protokoll(gebrochen));
    ASSERT_TRUE(ExportiereDEP(ordner_.path()));
    EXPECT_EQ(gelesen(), gebrochen + "\r\n");
}

TEST(JsonPruefung, GanzeDokumenteUndWoSieEnden) {
    using S = JsonPruefung::Stand;
    struct Fall {
        QByteArray text;
        S stand;
        qint64 fehlerstelle = -1;
    };
    const std::vector<Fall> faelle = {
        {"", S::Leer},
        {" \r\n\t", S::Leer},
        {R"({"Belege-Gruppe":[]})", S::Vollstaendig},
        {" {\"a\" : [1, -2.5e+3, 0, true, false, null, \"x\\\"y\\u00fc\", {}, []]}\r\n", S::Vollstaendig},
        {"\xEF\xBB\xBF{}", S::Vollstaendig},                     // a byte-order mark
        {"{\"M\xFCller \x80\":\"\xC3\xBC\"}", S::Vollstaendig},  // the bytes of a text as they come
        {"[]  ", S::Vollstaendig},
        {"42", S::Vollstaendig},
        // Cut off anywhere inside: in a text, an escape, a number, a literal, between the parts.
        {R"({"Belege":["eins","zw)", S::Unvollstaendig},
        {R"({"a":"\)", S::Unvollstaendig},
        {R"({"a":"\u00)", S::Unvollstaendig},
        {R"({"a":12)", S::Unvollstaendig},
        {R"({"a":1.)", S::Unvollstaendig},
        {R"({"a":tr)", S::Unvollstaendig},
        {R"({"a")", S::Unvollstaendig},
        {R"({"a":)", S::Unvollstaendig},
        {R"([1,)", S::Unvollstaendig},
        {R"({"a":[{"b":1}])", S::Unvollstaendig},
        {"\xEF\xBB\xBF", S::Unvollstaendig},
        // No JSON: the first byte that does not fit.
        {"kein json", S::Ungueltig, 0},
        {"{}}", S::Ungueltig, 2},
        {"{} {}", S::Ungueltig, 3},
        {R"({"a":1,})", S::Ungueltig, 7},
        {R"({"a" 1})", S::Ungueltig, 5},
        {R"([01])", S::Ungueltig, 2},
        {R"([1.e3])", S::Ungueltig, 3},
        {R"([-])", S::Ungueltig, 2},
        {R"(["\x"])", S::Ungueltig, 3},
        {R"(["\u12g4"])", S::Ungueltig, 6},
        {R"([nul])", S::Ungueltig, 4},
        {R"([1}])", S::Ungueltig, 2},
        {R"({1:2})", S::Ungueltig, 1},
        {"\xEF\xBB{}", S::Ungueltig, 2},
    };
    for (const Fall& f : faelle) {
        // Whole and byte by byte: the pieces of a reply end anywhere.
        JsonPruefung ganz, einzeln;
        ganz.pruefe(f.text);
        for (const char c : f.text) einzeln.pruefe(QByteArrayView(&c, 1));
        for (const JsonPruefung* p : {&ganz, &einzeln}) {
            EXPECT_EQ(p->stand(), f.stand) << f.text.toStdString();
            EXPECT_EQ(p->fehlerstelle(), f.fehlerstelle) << f.text.toStdString();
            EXPECT_EQ(p->gelesen(), f.text.size());
        }
    }
}

namespace {

// A reply as the service's own bytes: the double sends them and closes the connection.
Fiskaldienst::Antwort roh(const QByteArray& bytes) {
    Fiskaldienst::Antwort a;
    a.art = Fiskaldienst::Antwort::Art::Roh;
    a.inhalt = bytes;
    return a;
}

// A body in chunks of `stueck` bytes with the closing chunk when `ganz`; otherwise it ends after `bis` bytes
// of the body, in the middle of a chunk.
QByteArray inStuecken(const QByteArray& inhalt, qsizetype stueck, qsizetype bis = -1) {
    QByteArray r;
    for (qsizetype i = 0; i < inhalt.size(); i += stueck) {
        const QByteArray teil = inhalt.mid(i, stueck);
        if (bis >= 0 && i + teil.size() > bis)
            return r + QByteArray::number(teil.size(), 16) + "\r\n" + teil.left(bis - i);
        r += QByteArray::number(teil.size(), 16) + "\r\n" + teil + "\r\n";
    }
    return r + "0\r\n\r\n";
}

}  // namespace

TEST_F(Datenerfassungsprotokoll, AbgebrocheneAntwortLaesstDieAlteDateiStehen) {
    const QByteArray json = protokoll(256 * 1024);
    const qsizetype haelfte = json.size() / 2 + 7;  // in the middle of a receipt
    const QByteArray ohneLaenge =
        "HTTP/1.1 200 OK\r\nContent-Type: application/json\r\nConnection: close\r\n\r\n";
    const QByteArray gestueckelt =
        "HTTP/1.1 200 OK\r\nContent-Type: application/json\r\nTransfer-Encoding: "
        "chunked\r\n\r\n";
    const QUrl url(adresse());

    // What the transfer library says of the two: a reply closed half way without a length is whole to it;
    // a chunked one broken off is not (CURLE_PARTIAL_FILE).
    dienst().antworteAuf("/control/export", roh(ohneLaenge + json.left(haelfte)));
    qsizetype empfangen = 0;
    netz::Antwort a = netz::lade(url, [&](int, QByteArrayView s) {
        empfangen += s.size();
        return true;
    });
    EXPECT_TRUE(a.ok()) << a.fehlertext.toStdString();
    EXPECT_EQ(a.status, 200);
    EXPECT_EQ(empfangen, haelfte);
    dienst().antworteAuf("/control/export", roh(gestueckelt + inStuecken(json, 10000, haelfte)));
    empfangen = 0;
    a = netz::lade(url, [&](int, QByteArrayView s) {
        empfangen += s.size();
        return true;
    });
    EXPECT_EQ(a.fehler, netz::Fehlerart::Unterbrochen);
    EXPECT_EQ(a.fehlernummer, 18);
    EXPECT_EQ(empfangen, haelfte);

    // Neither replaces the file; the message says the export is incomplete. So does a whole reply that is
    // no JSON document.
    const QString pfad = QDir::toNativeSeparators(QDir(ordner_.path()).filePath("DEP.txt"));
    struct Fall {
        const char* name;
        QByteArray antwort;
        QString grund;
    };
    const std::vector<Fall> faelle = {
        {"ohne Länge", ohneLaenge + json.left(haelfte),
         "endet mitten im Protokoll (nach " + QString::number(haelfte) + " Bytes)."},
        {"in Stücken", gestueckelt + inStuecken(json, 10000, haelfte),
         "endet mitten im Protokoll (nach " + QString::number(haelfte) +
             " Bytes).\nDie Verbindung wurde ohne "
             "vollständige Antwort beendet"},
        {"kein JSON", ohneLaenge + "Protokoll folgt",
         "ist kein gültiges JSON-Dokument (Fehler bei Byte 1 von 15)."},
    };
    vorher("altes Protokoll\r\n");
    for (const Fall& f : faelle) {
        dienst().antworteAuf("/control/export", roh(f.antwort));
        dlg().erwarteMeldung(Antwort::OK,
                             "Der Datenerfassungsprotokoll-Export ist unvollständig!\n\nDie "
                             "Antwort von '" +
                                 adresse() + "' " + f.grund);
        EXPECT_FALSE(ExportiereDEP(ordner_.path())) << f.name;
        ASSERT_TRUE(dlg().alleVerbraucht()) << f.name;
        const auto& m = dlg().aufzeichnung().back();
        EXPECT_EQ(m.titel, "Fehler");
        EXPECT_TRUE(m.text.endsWith("\n\nDie Datei '" + pfad +
                                    "' wurde nicht geschrieben; eine vorhandene bleibt unverändert."))
            << m.text.toStdString();
        EXPECT_EQ(gelesen(), "altes Protokoll\r\n") << f.name;
        EXPECT_EQ(QDir(ordner_.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"DEP.txt"});
    }

    // Whole, the same replies replace it: without a length, and in chunks.
    for (const QByteArray& ganz : {ohneLaenge + json, gestueckelt + inStuecken(json, 10000)}) {
        vorher("altes Protokoll\r\n");
        dienst().antworteAuf("/control/export", roh(ganz));
        ASSERT_TRUE(ExportiereDEP(ordner_.path()));
        EXPECT_TRUE(gelesen() == json + "\r\n");
    }
    EXPECT_EQ(dienst().anfragen().size(), 7u);
}
