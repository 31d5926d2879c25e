#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>
#include <thread>

#include "platform/netz_ftp.h"
#include "support/fiskaldienst.h"
#include "support/ftpdienst.h"
#include "support/wartebeobachtung.h"

namespace {

using netz::FtpFehlerart;

class NetzFtp : public ::testing::Test {
  protected:
    QString lokal(const QString& name, const QByteArray& inhalt) {
        const QString pfad = ordner.filePath(name);
        QFile f(pfad);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(inhalt);
        return pfad;
    }
    static netz::FtpKonto konto(const Ftpdienst& d) { return {d.server(), d.benutzer(), d.kennwort()}; }
    static netz::FtpOptionen kurz() {
        netz::FtpOptionen o;
        o.verbindungMs = 3000;
        o.antwortMs = 400;
        return o;
    }
    static Ftpdienst::Optionen optionen(QStringList ordner, Ftpdienst::Art art = Ftpdienst::Art::Normal,
                                        Ftpdienst::Stoerung stoerung = Ftpdienst::Stoerung::Keine,
                                        const QString& stoerdatei = {}) {
        Ftpdienst::Optionen o;
        o.art = art;
        o.ordner = std::move(ordner);
        o.stoerung = stoerung;
        o.stoerdatei = stoerdatei;
        return o;
    }
    QTemporaryDir ordner;
};

}  // namespace

TEST_F(NetzFtp, LaedtInDenOrdnerUndKommtOhneKennwortImKlartextAus) {
    Ftpdienst dienst(optionen({"html/produktfotos"}));
    ASSERT_TRUE(dienst.laeuft());
    QByteArray gross(300 * 1024, '\0');
    for (int i = 0; i < gross.size(); ++i) gross[i] = char(i * 7);
    const QString a = lokal("a.jpg", gross);
    const QString b = lokal("b.jpg", "zweites Bild");

    netz::FtpSitzung s(konto(dienst));
    EXPECT_EQ(s.anzeigeadresse(), "ftp://shop-user@" + dienst.server());
    ASSERT_TRUE(s.wechsleOrdner("html/produktfotos").ok());
    netz::FtpErgebnis e = s.ersetze(a, "4711_1.jpg");
    ASSERT_TRUE(e.ok()) << e.fehlertext.toStdString();
    ASSERT_TRUE(s.ersetze(b, "Grüße #1 ?.jpg").ok());
    ASSERT_TRUE(s.ersetze(b, "4711_1.jpg").ok()) << "an existing file is replaced";
    s.schliesse();
    EXPECT_EQ(dienst.datei("html/produktfotos/4711_1.jpg"), "zweites Bild");
    EXPECT_EQ(dienst.datei("html/produktfotos/Grüße #1 ?.jpg"), "zweites Bild");

    const QStringList befehle = dienst.befehle();
    // Every transfer has a connection of its own (the folder, then each file with its rename, and once the
    // look for copies an earlier upload left).
    EXPECT_EQ(befehle.count("USER shop-user"), 5) << befehle.join(" | ").toStdString();
    EXPECT_TRUE(befehle.contains("CWD html/produktfotos")) << befehle.join(" | ").toStdString();
    EXPECT_TRUE(befehle.contains("PASS ****"));

    // A whole file of some size arrives byte for byte.
    netz::FtpSitzung t(konto(dienst));
    ASSERT_TRUE(t.wechsleOrdner("/html/produktfotos").ok());
    ASSERT_TRUE(t.ersetze(a, "gross.jpg").ok());
    EXPECT_EQ(dienst.datei("html/produktfotos/gross.jpg"), gross);
    EXPECT_TRUE(dienst.befehle().contains("CWD /html/produktfotos")) << "absolute folders stay absolute";
}

TEST_F(NetzFtp, FehlerartenSindUnterscheidbar) {
    Ftpdienst dienst(optionen({"produktfotos"}));
    const QString a = lokal("a.jpg", "x");

    netz::FtpSitzung falsch({dienst.server(), dienst.benutzer(), "falsch"}, kurz());
    const netz::FtpErgebnis abgelehnt = falsch.wechsleOrdner("/produktfotos");
    EXPECT_EQ(abgelehnt.fehler, FtpFehlerart::Abgelehnt);
    EXPECT_TRUE(abgelehnt.fehlertext.contains("530")) << abgelehnt.fehlertext.toStdString();
    EXPECT_TRUE(abgelehnt.verbindungVerloren());

    netz::FtpSitzung s(konto(dienst), kurz());
    const netz::FtpErgebnis fehlt = s.wechsleOrdner("/gibtsnicht");
    EXPECT_EQ(fehlt.fehler, FtpFehlerart::OrdnerFehlt) << fehlt.fehlertext.toStdString();
    EXPECT_FALSE(dienst.existiert("gibtsnicht")) << "missing folders are not made";
    ASSERT_TRUE(s.wechsleOrdner("/produktfotos").ok());
    EXPECT_EQ(s.ersetze(ordner.filePath("fehlt.jpg"), "x.jpg").fehler, FtpFehlerart::DateiFehlt);
    for (const char* name : {"../x.jpg", "a/b.jpg", "..", "a\r\nDELE x.jpg", "a\\b.jpg", ""})
        EXPECT_EQ(s.ersetze(a, QString::fromUtf8(name)).fehler, FtpFehlerart::UngueltigerName) << name;
    for (const char* o : {"../etc", "a/\r\nDELE x", "a/./b"})
        EXPECT_EQ(s.wechsleOrdner(QString::fromUtf8(o)).fehler, FtpFehlerart::UngueltigeAdresse) << o;
    EXPECT_TRUE(s.ersetze(a, "nach.jpg").ok()) << "a refused name leaves the session usable";
    EXPECT_EQ(dienst.dateien("produktfotos"), QStringList{"nach.jpg"});

    for (const char* server : {"", "user@127.0.0.1", "127.0.0.1/pfad", "ftp .x", "127.0.0.1:99999"}) {
        netz::FtpSitzung u({QString::fromUtf8(server), "a", "b"}, kurz());
        EXPECT_EQ(u.wechsleOrdner("x").fehler, FtpFehlerart::UngueltigeAdresse) << server;
    }
    netz::FtpSitzung zu({"127.0.0.1:" + QString::number(Fiskaldienst::geschlossenerPort()), "a", "b"},
                        kurz());
    EXPECT_EQ(zu.wechsleOrdner("x").fehler, FtpFehlerart::Unerreichbar);
}

TEST_F(NetzFtp, ServerDerAbbrichtOderSchweigt) {
    const QString a = lokal("a.jpg", "x");
    {
        Ftpdienst dienst(optionen({}, Ftpdienst::Art::Schliessen));
        netz::FtpSitzung s(konto(dienst), kurz());
        const netz::FtpErgebnis e = s.wechsleOrdner("/");
        EXPECT_EQ(e.fehler, FtpFehlerart::Unterbrochen) << e.fehlertext.toStdString();
    }
    {
        Ftpdienst dienst(optionen({}, Ftpdienst::Art::Stumm));
        netz::FtpSitzung s(konto(dienst), kurz());
        Wartebeobachtung warten;
        QElapsedTimer uhr;
        uhr.start();
        const netz::FtpErgebnis e = s.wechsleOrdner("/");
        EXPECT_EQ(e.fehler, FtpFehlerart::Zeitueberschreitung) << e.fehlertext.toStdString();
        EXPECT_TRUE(e.fehlertext.contains("0,4 Sekunden")) << e.fehlertext.toStdString();
        warten.pruefe(uhr.elapsed(), 400, true);
    }
    {
        Ftpdienst dienst(optionen({"p"}, Ftpdienst::Art::Normal, Ftpdienst::Stoerung::Abbrechen, "b.jpg"));
        netz::FtpSitzung s(konto(dienst), kurz());
        ASSERT_TRUE(s.wechsleOrdner("p").ok());
        EXPECT_TRUE(s.ersetze(a, "a.jpg").ok());
        const netz::FtpErgebnis e = s.ersetze(a, "b.jpg");
        EXPECT_EQ(e.fehler, FtpFehlerart::Unterbrochen) << e.fehlertext.toStdString();
        EXPECT_TRUE(e.verbindungVerloren());
        EXPECT_TRUE(s.ersetze(a, "c.jpg").ok()) << "the next file connects again, into the same folder";
        EXPECT_EQ(dienst.dateien("p"), (QStringList{"a.jpg", "c.jpg"}));
    }
    {
        Ftpdienst dienst(optionen({"p"}, Ftpdienst::Art::Normal, Ftpdienst::Stoerung::Schweigen, "b.jpg"));
        netz::FtpSitzung s(konto(dienst), kurz());
        ASSERT_TRUE(s.wechsleOrdner("p").ok());
        Wartebeobachtung warten;
        QElapsedTimer uhr;
        uhr.start();
        const netz::FtpErgebnis e = s.ersetze(a, "b.jpg");
        EXPECT_EQ(e.fehler, FtpFehlerart::Zeitueberschreitung) << e.fehlertext.toStdString();
        warten.pruefe(uhr.elapsed(), 400, true);
        EXPECT_FALSE(dienst.existiert("p/b.jpg"));
    }
}

// A file on the server is replaced whole or not at all, wherever the line drops: as the store begins, in the
// middle of the data, after the data before its confirmation, after the rename before its confirmation. The
// old file stays byte for byte until the new one is whole; the result says which it may be; a repeat replaces
// it.
TEST_F(NetzFtp, DateiWirdGanzOderGarNichtErsetzt) {
    using austausch::Sendestand;
    using S = Ftpdienst::Stoerung;
    Ftpdienst dienst(optionen({"db"}));
    QByteArray neu(512 * 1024, '\0');
    for (int i = 0; i < neu.size(); ++i) neu[i] = char(i * 13 + 5);
    const QString datei = lokal("onlineshop.mdb", neu);
    const QByteArray alt = "die alte Datei des Shops";
    struct Fall {
        S stoerung;
        Sendestand stand;  // of the broken try
        bool ersetzt;      // the server's file is the new one after it
    };
    for (const Fall& f : {Fall{S::Abbrechen, Sendestand::NichtGesendet, false},
                          Fall{S::Mitten, Sendestand::NichtGesendet, false},
                          Fall{S::NachDaten, Sendestand::NichtGesendet, false},
                          Fall{S::NachUmbenennen, Sendestand::Ungewiss, true}}) {
        SCOPED_TRACE(int(f.stoerung));
        QFile vorher(QDir(dienst.wurzel()).filePath("db/onlineshop.mdb"));
        ASSERT_TRUE(vorher.open(QIODevice::WriteOnly));
        vorher.write(alt);
        vorher.close();
        // Every store breaks (the transfer library stores a file again on a fresh connection when a reused
        // one died before any answer: the same temporary name, so that is no second file).
        dienst.stoere(f.stoerung, "onlineshop.mdb", 0);
        netz::FtpSitzung s(konto(dienst), kurz());
        ASSERT_TRUE(s.wechsleOrdner("db").ok());
        const netz::FtpErgebnis e = s.ersetze(datei, "onlineshop.mdb");
        EXPECT_FALSE(e.ok());
        EXPECT_EQ(e.stand, f.stand) << e.fehlertext.toStdString();
        EXPECT_EQ(dienst.datei("db/onlineshop.mdb"), f.ersetzt ? neu : alt) << "never half";
        // The line works again: the temporary copy is gone, the server as it was found.
        EXPECT_EQ(dienst.dateien("db"), QStringList{"onlineshop.mdb"});
        EXPECT_TRUE(e.zurueckgelassen.isEmpty()) << e.zurueckgelassen.join(u'|').toStdString();
        // The same replacement again: the same temporary name, the same rename.
        dienst.stoere(S::Keine);
        const netz::FtpErgebnis wieder = s.ersetze(datei, "onlineshop.mdb");
        EXPECT_TRUE(wieder.ok()) << wieder.fehlertext.toStdString();
        EXPECT_EQ(wieder.stand, Sendestand::Beantwortet);
        EXPECT_EQ(dienst.datei("db/onlineshop.mdb"), neu);
        EXPECT_FALSE(dienst.existiert("db/" + netz::Zwischenname("onlineshop.mdb", s.kennung())));
    }
    // A server that renames onto no existing file: the old one steps aside, the new one takes its name.
    dienst.stoere(S::KeinUeberschreiben, "onlineshop.mdb", 0);
    netz::FtpSitzung s(konto(dienst), kurz());
    ASSERT_TRUE(s.wechsleOrdner("db").ok());
    const QString zweite = lokal("zweite.mdb", "die zweite");
    const netz::FtpErgebnis e = s.ersetze(zweite, "onlineshop.mdb");
    EXPECT_TRUE(e.ok()) << e.fehlertext.toStdString();
    EXPECT_EQ(dienst.datei("db/onlineshop.mdb"), "die zweite");
    EXPECT_EQ(dienst.dateien("db"), QStringList{"onlineshop.mdb"}) << "nothing left beside it";
}

// The server left as it was found: a store refused after the data ("452") leaves no temporary copy; a copy
// the server would not let go is named, and the next upload of this workstation (a program started again:
// another random part) removes it, never another workstation's copy. A server that will not rename onto an
// existing file and refuses to delete the old copy: the upload is done and the old copy named. A store that
// falls silent: the copy that may be there is named.
TEST_F(NetzFtp, ServerBleibtWieErIst) {
    Ftpdienst::Optionen o = optionen({"db"});
    Ftpdienst dienst(o);
    const QString datei = lokal("onlineshop.mdb", "die neue Datei");
    const auto schreibeAuf = [&](const QString& name, const QByteArray& inhalt) {
        QFile f(QDir(dienst.wurzel()).filePath("db/" + name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(inhalt);
    };
    schreibeAuf("onlineshop.mdb", "die alte Datei");
    const QString fremd = "onlineshop.mdb.fedcba9876543210-00000003.hochladen";
    schreibeAuf(fremd, "die halbe Datei eines anderen Arbeitsplatzes");
    const auto sitzung = [&](const QString& zufall) {
        auto s = std::make_unique<netz::FtpSitzung>(konto(dienst), kurz());
        s->setzeKennung("0123456789abcdef-" + zufall);
        EXPECT_TRUE(s->wechsleOrdner("db").ok());
        return s;
    };

    dienst.fehlform(Fehlform::Ablehnen, "STOR", 1);
    netz::FtpErgebnis e = sitzung("00000001")->ersetze(datei, "onlineshop.mdb");
    EXPECT_EQ(e.fehler, FtpFehlerart::Verweigert) << e.fehlertext.toStdString();
    EXPECT_TRUE(e.zurueckgelassen.isEmpty());
    EXPECT_EQ(dienst.dateien("db"), (QStringList{"onlineshop.mdb", fremd}));

    // Cut in the middle while the server refuses every delete: the copy is named.
    const QString eigene = "onlineshop.mdb.0123456789abcdef-00000001.hochladen";
    dienst.stoere(Ftpdienst::Stoerung::Mitten, "onlineshop.mdb", 1);
    dienst.sperreLoeschen(true);
    e = sitzung("00000001")->ersetze(datei, "onlineshop.mdb");
    EXPECT_FALSE(e.ok());
    EXPECT_EQ(e.zurueckgelassen, QStringList{eigene});
    EXPECT_TRUE(e.zurueckgelassenGewiss);
    EXPECT_TRUE(
        netz::ZurueckgelasseneKopien(e).startsWith("Auf dem Server blieb die Kopie \"" + eigene + "\""));
    EXPECT_TRUE(dienst.existiert("db/" + eigene));

    // Started again: its first upload removes the copy, the other workstation's stays.
    dienst.sperreLoeschen(false);
    e = sitzung("00000002")->ersetze(datei, "onlineshop.mdb");
    EXPECT_TRUE(e.ok()) << e.fehlertext.toStdString();
    EXPECT_TRUE(e.zurueckgelassen.isEmpty());
    EXPECT_EQ(dienst.dateien("db"), (QStringList{"onlineshop.mdb", fremd}));
    EXPECT_EQ(dienst.datei("db/onlineshop.mdb"), "die neue Datei");

    // Renaming onto no existing file and no deleting: done, the old copy named; the next upload takes it.
    dienst.stoere(Ftpdienst::Stoerung::KeinUeberschreiben, "onlineshop.mdb", 0);
    dienst.sperreLoeschen(true);
    const QString zweite = lokal("zweite.mdb", "die zweite");
    e = sitzung("00000003")->ersetze(zweite, "onlineshop.mdb");
    EXPECT_TRUE(e.ok()) << e.fehlertext.toStdString();
    EXPECT_EQ(dienst.datei("db/onlineshop.mdb"), "die zweite");
    EXPECT_EQ(e.zurueckgelassen, QStringList{"onlineshop.mdb.0123456789abcdef-00000003.alt"});
    dienst.stoere(Ftpdienst::Stoerung::Keine);
    dienst.sperreLoeschen(false);
    EXPECT_TRUE(sitzung("00000004")->ersetze(zweite, "onlineshop.mdb").ok());
    EXPECT_EQ(dienst.dateien("db"), (QStringList{"onlineshop.mdb", fremd}));

    // Silent while storing: the copy may be there.
    dienst.stoere(Ftpdienst::Stoerung::Schweigen, "onlineshop.mdb", 1);
    e = sitzung("00000005")->ersetze(datei, "onlineshop.mdb");
    EXPECT_EQ(e.fehler, FtpFehlerart::Zeitueberschreitung) << e.fehlertext.toStdString();
    EXPECT_EQ(e.zurueckgelassen, QStringList{"onlineshop.mdb.0123456789abcdef-00000005.hochladen"});
    EXPECT_FALSE(e.zurueckgelassenGewiss);
    EXPECT_TRUE(netz::ZurueckgelasseneKopien(e).startsWith("Auf dem Server kann die Kopie"));
}

// A server that answers a step late, refuses the stored file or answers a step twice: the wait ends at the
// limit (the library's own waits included), a refusal is one with the server's reason, and the file counts as
// replaced only on the rename's own answer ("möglicherweise nicht ersetzt" when a rename went out without
// it).
TEST_F(NetzFtp, SpaeteDoppelteUndAbgelehnteAntworten) {
    using austausch::Sendestand;
    Ftpdienst dienst(optionen({"db"}));
    const QByteArray neu(64 * 1024, 'n');
    const QString datei = lokal("onlineshop.mdb", neu);
    const QByteArray alt = "die alte Datei";
    struct Fall {
        const char* name;
        Fehlform art;
        const char* schritt;
        int mal;
        FtpFehlerart fehler;
        const char* text;  // in the failure's text
        Sendestand stand;
    };
    const Fall faelle[] = {
        {"226 spät", Fehlform::Spaet, "STOR", 1, FtpFehlerart::Zeitueberschreitung, "0,4 Sekunden",
         Sendestand::NichtGesendet},
        {"226 bleibt aus", Fehlform::Stumm, "STOR", 1, FtpFehlerart::Zeitueberschreitung, "0,4 Sekunden",
         Sendestand::NichtGesendet},
        {"452 statt 226", Fehlform::Ablehnen, "STOR", 1, FtpFehlerart::Verweigert, "452 Kein Platz",
         Sendestand::NichtGesendet},
        {"226 doppelt", Fehlform::Doppelt, "STOR", 1, FtpFehlerart::AusserTakt, "226", Sendestand::Ungewiss},
        {"RNTO abgelehnt", Fehlform::Ablehnen, "RNTO", 0, FtpFehlerart::Verweigert, "553 Umbenennen",
         Sendestand::Beantwortet},
        {"350 doppelt", Fehlform::Doppelt, "RNFR", 1, FtpFehlerart::AusserTakt, "350", Sendestand::Ungewiss},
        {"RNTO spät", Fehlform::Spaet, "RNTO", 1, FtpFehlerart::Zeitueberschreitung, "0,4 Sekunden",
         Sendestand::Ungewiss},
        {"Gruß spät", Fehlform::Spaet, "BEGRUESSUNG", 1, FtpFehlerart::Zeitueberschreitung, "0,4 Sekunden",
         Sendestand::NichtGesendet},
        {"Gruß doppelt", Fehlform::Doppelt, "BEGRUESSUNG", 1, FtpFehlerart::AusserTakt, "220",
         Sendestand::NichtGesendet},
        {"Anmeldung abgelehnt", Fehlform::Ablehnen, "PASS", 1, FtpFehlerart::Abgelehnt, "Testgrund",
         Sendestand::NichtGesendet},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        QFile vorher(QDir(dienst.wurzel()).filePath("db/onlineshop.mdb"));
        ASSERT_TRUE(vorher.open(QIODevice::WriteOnly));
        vorher.write(alt);
        vorher.close();
        dienst.fehlform(f.art, f.schritt, f.mal, 1500);
        netz::FtpSitzung s(konto(dienst), kurz());
        Wartebeobachtung warten;
        QElapsedTimer uhr;
        uhr.start();
        netz::FtpErgebnis e = s.wechsleOrdner("db");
        if (e.ok()) e = s.ersetze(datei, "onlineshop.mdb");
        warten.pruefe(uhr.elapsed(), 400, f.art == Fehlform::Stumm || f.art == Fehlform::Spaet);
        EXPECT_EQ(e.fehler, f.fehler) << e.fehlertext.toStdString();
        EXPECT_TRUE(e.fehlertext.contains(QString::fromUtf8(f.text))) << e.fehlertext.toStdString();
        EXPECT_EQ(e.stand, f.stand) << e.fehlertext.toStdString();
        const QByteArray jetzt = dienst.datei("db/onlineshop.mdb");
        if (f.stand == Sendestand::Ungewiss)
            EXPECT_TRUE(jetzt == alt || jetzt == neu) << "whole either way";
        else
            EXPECT_EQ(jetzt, alt) << "not replaced";
        dienst.stoere(Ftpdienst::Stoerung::Keine);
    }
}

// A reply line of 100,000 bytes at each step, and the misbehaviours the table above does not name: the
// exchange ends in time, and whatever it reports is what the server holds.
TEST_F(NetzFtp, LangeAntwortzeileUndWeitereFehlformen) {
    using austausch::Sendestand;
    Ftpdienst dienst(optionen({"db"}));
    const QByteArray neu(64 * 1024, 'n');
    const QString datei = lokal("onlineshop.mdb", neu);
    const QByteArray alt = "die alte Datei";
    const struct {
        Fehlform art;
        const char* schritt;
        int mal;
    } faelle[] = {
        {Fehlform::Lang, "BEGRUESSUNG", 1}, {Fehlform::Lang, "PASS", 1},     {Fehlform::Lang, "CWD", 1},
        {Fehlform::Lang, "STOR+", 1},       {Fehlform::Lang, "STOR", 1},     {Fehlform::Lang, "RNFR", 1},
        {Fehlform::Lang, "RNTO", 1},        {Fehlform::Ablehnen, "RNTO", 1}, {Fehlform::Ablehnen, "RNTO", 2},
        {Fehlform::Ablehnen, "RNFR", 1},    {Fehlform::Doppelt, "RNTO", 1},  {Fehlform::Doppelt, "STOR+", 1},
        {Fehlform::Doppelt, "CWD", 1},      {Fehlform::Doppelt, "PASS", 1},  {Fehlform::Spaet, "RNFR", 1},
        {Fehlform::Spaet, "STOR+", 1},      {Fehlform::Stumm, "RNFR", 1},    {Fehlform::Stumm, "RNTO", 1},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(std::string(f.schritt) + " " + fehlformText(f.art, 0).toStdString() + " " +
                     std::to_string(f.mal));
        QFile vorher(QDir(dienst.wurzel()).filePath("db/onlineshop.mdb"));
        ASSERT_TRUE(vorher.open(QIODevice::WriteOnly));
        vorher.write(alt);
        vorher.close();
        dienst.fehlform(f.art, f.schritt, f.mal, 1500);
        netz::FtpSitzung s(konto(dienst), kurz());
        Wartebeobachtung warten;
        QElapsedTimer uhr;
        uhr.start();
        netz::FtpErgebnis e = s.wechsleOrdner("db");
        if (e.ok()) e = s.ersetze(datei, "onlineshop.mdb");
        warten.pruefe(uhr.elapsed(), 400, f.art == Fehlform::Stumm || f.art == Fehlform::Spaet);
        const QByteArray jetzt = dienst.datei("db/onlineshop.mdb");
        if (e.ok())
            EXPECT_EQ(jetzt, neu) << "reported replaced";
        else if (e.stand == Sendestand::Ungewiss)
            EXPECT_TRUE(jetzt == alt || jetzt == neu) << e.fehlertext.toStdString();
        else
            EXPECT_EQ(jetzt, alt) << e.fehlertext.toStdString();
        EXPECT_LE(e.fehlertext.size(), 1000) << "the reply is shown cut";
        // The reason is the refused step's own, never the login's probe for encryption.
        EXPECT_FALSE(e.fehlertext.contains(QStringLiteral("AUTH"))) << e.fehlertext.toStdString();
        dienst.stoere(Ftpdienst::Stoerung::Keine);
    }
}

// Two workstations replace the same file at once (the other one's identifier set, as this program has one):
// each upload goes up under a temporary name of its own, so
// the server ends with one whole file, and an upload reports it replaced only on its own rename.
TEST_F(NetzFtp, ZweiGleichzeitigeUploadsDesselbenNamens) {
    Ftpdienst dienst(optionen({"db"}));
    const QByteArray a(2 * 1024 * 1024, 'a'), b(2 * 1024 * 1024, 'b');
    const QString dateiA = lokal("a.mdb", a), dateiB = lokal("b.mdb", b);
    for (int runde = 0; runde < 4; ++runde) {
        SCOPED_TRACE(runde);
        netz::FtpErgebnis ergebnisB;
        QString kennungB;
        // The other workstation, on a thread of its own.
        std::thread andere([&] {
            netz::FtpSitzung s(konto(dienst));
            s.setzeKennung(QStringLiteral("0123456789abcdef-") + QString::number(runde));
            kennungB = s.kennung();
            ergebnisB = s.wechsleOrdner("db");
            if (ergebnisB.ok()) ergebnisB = s.ersetze(dateiB, "onlineshop.mdb");
            s.schliesse();
        });
        netz::FtpSitzung s(konto(dienst));
        netz::FtpErgebnis ergebnisA = s.wechsleOrdner("db");
        if (ergebnisA.ok()) ergebnisA = s.ersetze(dateiA, "onlineshop.mdb");
        const QString kennungA = s.kennung();
        s.schliesse();
        andere.join();
        EXPECT_NE(kennungA, kennungB);
        EXPECT_TRUE(ergebnisA.ok()) << ergebnisA.fehlertext.toStdString();
        EXPECT_TRUE(ergebnisB.ok()) << ergebnisB.fehlertext.toStdString();
        const QByteArray jetzt = dienst.datei("db/onlineshop.mdb");
        EXPECT_TRUE(jetzt == a || jetzt == b) << "one whole file, never a mixed one";
        EXPECT_EQ(dienst.dateien("db"), QStringList{"onlineshop.mdb"}) << "no temporary file left";
    }
}
