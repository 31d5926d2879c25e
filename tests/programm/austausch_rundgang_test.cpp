// Sweep over every exchange with an outside service (core/dienstwege.h). The source: every call of the
// transports (HTTP, SMTP, FTP) lies in a file the table `Austauschstellen` names, inside the one exchange
// (platform/austausch.h) with the ways the table gives; the sweep fails on an exchange it does not name and
// on a way of the registry no code takes. The run: every way against its local server (the fiscal double,
// aiosmtpd, pyftpdlib, the VAT-check page) that drops the line before the request, after the request before
// the answer, and in the middle (of the answer, or of the file for an upload; an upload also after its
// rename): nothing is done twice, nothing is left half, and what did not happen is told. A way the table of
// runs does not name fails the sweep. Its second run, `Fehllaeufe`: every exchange (the ways of the registry,
// the plain and the chosen mail road, and the restart command of the fiscal register) against a server that
// falls silent at each step of its protocol, answers each step twice the limit late, answers each step twice
// and refuses each step: a silent or late step ends the exchange because its limit passed (support/
// wartebeobachtung.h), the window's event loop runs while it waits, nothing is reported done that the other
// side did not do, and a refusal shows the server's reason.
#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <set>

#include "core/dienstwege.h"
#include "core/einstellungsspeicher.h"
#include "core/programmzustand.h"
#include "datastore/datenbankdateien.h"
#include "datastore/schema.h"
#include "exchange/webshop.h"
#include "exchange/zavevoz_webshop.h"
#include "masterdata/artikelbilder.h"
#include "masterdata/bildupload.h"
#include "masterdata/uidpruefung.h"
#include "output/belegmail.h"
#include "output/mailversand.h"
#include "platform/austausch.h"
#include "platform/netz.h"
#include "register/datenerfassungsprotokoll.h"
#include "register/efsta.h"
#include "register/frm_efrneustart.h"
#include "register/frm_efstaclient.h"
#include "support/fiskaldienst.h"
#include "support/fixture.h"
#include "support/ftpdienst.h"
#include "support/smtpdienst.h"
#include "support/uiddienst.h"
#include "support/wartebeobachtung.h"

namespace austauschrundgang {

struct Stelle {
    const char* datei;  // below src/
    // The ways its exchanges name (dienstweg::…), blank-separated; "*" when a helper of the file hands on the
    // way its callers name.
    const char* wege;
};

// Every source file outside the platform layer that calls a transport, with the ways it exchanges on.
const Stelle Austauschstellen[] = {
    {"register/efsta.cpp", "Fiskalregistrierung"},
    {"register/datenerfassungsprotokoll.cpp", "Fiskalprotokoll"},
    {"output/mailversand.cpp", "Belegmail Testmail *"},
    {"exchange/webshop.cpp", "Shopdatei Shopbilder"},
    {"exchange/zavevoz_webshop.cpp", "FtpVerbindungstest"},
    {"masterdata/bildupload.cpp", "Artikelbilder"},
    {"masterdata/uidpruefung.cpp", "Uidpruefung"},
};

QString quelle() {
    return QDir::cleanPath(QStringLiteral(ZAVEVOZ_TEST_SUPPORT_DIR "/../../src"));
}

std::map<QString, QString> quelltexte() {
    std::map<QString, QString> r;
    QDirIterator it(quelle(), {QStringLiteral("*.cpp")}, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString pfad = it.next();
        QFile f(pfad);
        if (!f.open(QIODevice::ReadOnly)) continue;
        QStringList zeilen;
        for (const QString& z : QString::fromUtf8(f.readAll()).split(u'\n'))
            zeilen << (z.trimmed().startsWith(QStringLiteral("//")) ? QString() : z);
        r[QDir(quelle()).relativeFilePath(pfad)] = zeilen.join(u'\n');
    }
    return r;
}

std::set<QString> namen(const char* text) {
    std::set<QString> r;
    for (const QString& n : QString::fromUtf8(text).split(u' ', Qt::SkipEmptyParts)) r.insert(n);
    return r;
}

// The name of a way as the source writes it (dienstweg::Name).
const std::map<QString, const austausch::Dienstweg*>& Wegbezeichner() {
    static const std::map<QString, const austausch::Dienstweg*> t = {
        {"Fiskalregistrierung", &dienstweg::Fiskalregistrierung},
        {"Fiskalprotokoll", &dienstweg::Fiskalprotokoll},
        {"Belegmail", &dienstweg::Belegmail},
        {"Testmail", &dienstweg::Testmail},
        {"Shopdatei", &dienstweg::Shopdatei},
        {"Shopbilder", &dienstweg::Shopbilder},
        {"Artikelbilder", &dienstweg::Artikelbilder},
        {"FtpVerbindungstest", &dienstweg::FtpVerbindungstest},
        {"Uidpruefung", &dienstweg::Uidpruefung},
    };
    return t;
}

// --- The run ---

enum class Moment {
    VorAnfrage,      // the line drops before the request was read
    NachAnfrage,     // the request (the message, the file) arrived whole, the line drops before the answer
    Mitten,          // in the middle of the answer (of the file, for an upload)
    NachUmbenennen,  // an upload: after the rename onto the old file, before its answer
};

const char* name(Moment m) {
    switch (m) {
        case Moment::VorAnfrage:
            return "vor der Anfrage";
        case Moment::NachAnfrage:
            return "nach der Anfrage";
        case Moment::Mitten:
            return "mitten";
        case Moment::NachUmbenennen:
            return "nach dem Umbenennen";
    }
    return "";
}

// What one run found.
struct Befund {
    int ausgefuehrt = 0;    // requests the other side acted on (a registration, a message it holds)
    bool erledigt = false;  // the program says it is done
    bool ganz = true;       // nothing was left half (a file on the server or on the disk, values shown)
    QString gesagt;         // what the user was told: messages and the log
};

// Records every message and answers it with the default (OK, or "Ja" for a question of this sweep's roads).
class Mitschrift final : public dialoge::Dialoge {
  public:
    explicit Mitschrift(QStringList* meldungen) : meldungen_(meldungen) {}
    dialoge::Antwort meldung(const dialoge::Meldung& m) override {
        meldungen_->append(m.text);
        return m.knoepfe == dialoge::Knoepfe::JaNein ? dialoge::Antwort::Ja : dialoge::Antwort::OK;
    }
    std::optional<QString> eingabe(const dialoge::Eingabe&) override { return std::nullopt; }
    QString dateiOeffnen(const dialoge::Dateiwahl&) override { return {}; }
    QString dateiSpeichern(const dialoge::Dateiwahl&) override { return {}; }
    QString ordnerWaehlen(const QString&, const QString&) override { return {}; }
    std::optional<QFont> schriftWaehlen(const QFont&, const QString&) override { return std::nullopt; }
    std::optional<QColor> farbeWaehlen(const QColor&, const QString&) override { return std::nullopt; }
    QStringList drucker() override { return {}; }
    QString standardDrucker() override { return {}; }
    std::optional<dialoge::Druckerwahl> druckerWaehlen(const dialoge::Druckerwahl&) override {
        return std::nullopt;
    }

  private:
    QStringList* meldungen_;
};

// The servers of the sweep, started once.
struct Dienste {
    Fiskaldienst fiskal;
    Smtpdienst smtp;
    Ftpdienst ftp{[] {
        Ftpdienst::Optionen o;
        o.ordner = {QStringLiteral("shop/database"), QStringLiteral("shop/produktfotos")};
        return o;
    }()};
    Uiddienst uid;
    // A server that renames onto no existing file: the old one steps aside, the new one takes its name, the
    // old one is deleted.
    Ftpdienst beiseite{[] {
        Ftpdienst::Optionen o;
        o.ordner = {QStringLiteral("shop/produktfotos")};
        o.stoerung = Ftpdienst::Stoerung::KeinUeberschreiben;
        o.stoerdatei = QStringLiteral("a.jpg");
        return o;
    }()};
};

class Austauschrundgang : public ZavevozTest {
  protected:
    void SetUp() override {
        ZavevozTest::SetUp();
        vorigeDialoge_ = dialoge::setzeDialoge(std::make_unique<Mitschrift>(&meldungen_));
        vorigeZeiten_ = efstaZeiten();
        efstaZeiten().wartenZwischenVersuchen = 0.003;
        efstaZeiten().antwortZeitlimitMs = 30000;
        efstaZeiten().exportZeitlimitMs = 30000;
        vorigeMail_ = netz::mailvorgaben();
        netz::mailvorgaben().zeitlimitMs = 10000;
        vorigeFtp_ = webshop::FtpZeiten();
        webshop::FtpZeiten().antwortMs = 3000;
        vorigePause_ = webshop::Wiederholpause();
        webshop::Wiederholpause() = 0.003;
        bildupload::Optionen().antwortMs = 3000;
        austausch::setzeBeobachter([this](const austausch::Dienstweg& w, int, const austausch::Versuch&) {
            versuche_[QString::fromUtf8(w.name)]++;
        });
    }
    void TearDown() override {
        austausch::setzeBeobachter({});
        webshop::Wiederholpause() = vorigePause_;
        webshop::FtpZeiten() = vorigeFtp_;
        netz::mailvorgaben() = vorigeMail_;
        efstaZeiten() = vorigeZeiten_;
        Zavevoz_Webshop::entlade();
        dialoge::setzeDialoge(std::move(vorigeDialoge_));
        ZavevozTest::TearDown();
    }

    QStringList meldungen_;
    std::map<QString, int> versuche_;

  private:
    std::unique_ptr<dialoge::Dialoge> vorigeDialoge_;
    EFSTAZeiten vorigeZeiten_;
    netz::Mailvorgaben vorigeMail_;
    netz::FtpOptionen vorigeFtp_;
    double vorigePause_ = 30;
};

QByteArray lies(const QString& pfad) {
    QFile f(pfad);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<fehlt>");
}

void schreibe(const QString& pfad, const QByteArray& inhalt) {
    QDir().mkpath(QFileInfo(pfad).absolutePath());
    QFile f(pfad);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(inhalt);
}

FtpZugangSatz zugang(const Ftpdienst& d) {
    FtpZugangSatz z;
    z.FTP_Server = d.server();
    z.FTP_HostOrdner = QStringLiteral("shop");
    z.FTP_login = d.benutzer();
    z.FTP_password = d.kennwort();
    return z;
}

// The moments of a way and the run of one.
struct Lauf {
    const char* weg;
    std::vector<Moment> momente;
    std::function<Befund(Dienste&, Moment, const QString& datenordner)> laufe;
};

Ftpdienst::Stoerung ftpStoerung(Moment m) {
    switch (m) {
        case Moment::VorAnfrage:
            return Ftpdienst::Stoerung::Abbrechen;
        case Moment::NachAnfrage:
            return Ftpdienst::Stoerung::NachDaten;
        case Moment::Mitten:
            return Ftpdienst::Stoerung::Mitten;
        case Moment::NachUmbenennen:
            return Ftpdienst::Stoerung::NachUmbenennen;
    }
    return Ftpdienst::Stoerung::Keine;
}

// A file replaced on the server: whole as the old one or as the new one.
bool altOderNeu(const QByteArray& jetzt, const QByteArray& alt, const QByteArray& neu) {
    return jetzt == alt || jetzt == neu;
}

const std::vector<Lauf>& Laeufe() {
    static const std::vector<Lauf> l = {
        {"Fiskalregistrierung",
         {Moment::VorAnfrage, Moment::NachAnfrage, Moment::Mitten},
         [](Dienste& d, Moment m, const QString&) {
             Programmzustand& z = zustand();
             z.EFSTAHost = QStringLiteral("127.0.0.1");
             z.EFSTAPort = d.fiskal.portText();
             z.EFSTAKassennummer = QStringLiteral("1");
             if (m == Moment::VorAnfrage) d.fiskal.trenneVorAnfrage();
             if (m == Moment::NachAnfrage) d.fiskal.antworte(Fiskaldienst::abbrechen());
             if (m == Moment::Mitten) d.fiskal.antworte(Fiskaldienst::abbrechenMitten());
             const size_t vorher = d.fiskal.anfragen().size();
             Befund b;
             EFSTAErgebnis e = EFSTAErgebnis::Uebertragungsfehler;
             b.erledigt = RegistriereBarbeleg(QStringLiteral("17"), 12.5, &e);
             b.ausgefuehrt = int(d.fiskal.anfragen().size() - vorher);
             // A half answer is no signature.
             b.ganz = b.erledigt || (z.FiskalCode.isEmpty() && z.FiskalLink.isEmpty());
             return b;
         }},
        {"Fiskalprotokoll",
         {Moment::VorAnfrage, Moment::NachAnfrage, Moment::Mitten},
         [](Dienste& d, Moment m, const QString& ordner) {
             Programmzustand& z = zustand();
             z.EFSTAHost = QStringLiteral("127.0.0.1");
             z.EFSTAPort = d.fiskal.portText();
             z.EFSTAKassennummer = QStringLiteral("1");
             const QByteArray json = R"({"Belege-Gruppe":[{"Nr":1},{"Nr":2},{"Nr":3}]})";
             Fiskaldienst::Antwort halb = Fiskaldienst::protokoll(json);
             halb.abbrechenNach = json.size() / 2;
             if (m == Moment::VorAnfrage) d.fiskal.trenneVorAnfrage();
             if (m == Moment::NachAnfrage) d.fiskal.antworteAuf("/control/export", Fiskaldienst::abbrechen());
             if (m == Moment::Mitten) d.fiskal.antworteAuf("/control/export", halb);
             const QString pfad = QDir(ordner).filePath(QStringLiteral("DEP.txt"));
             schreibe(pfad, "altes Protokoll");
             Befund b;
             b.erledigt = ExportiereDEP(ordner);
             const QByteArray jetzt = lies(pfad);
             b.ganz = jetzt == "altes Protokoll" || jetzt == json + "\r\n";
             return b;
         }},
        {"Belegmail",
         {Moment::VorAnfrage, Moment::NachAnfrage, Moment::Mitten},
         [](Dienste& d, Moment m, const QString& ordner) {
             EmailkontoSatz& k = zustand().Emailkonto;
             k.Bee_ativiert = 0;
             k.smtp = QStringLiteral("127.0.0.1:") + d.smtp.portText();
             k.Email = QStringLiteral("buero@muster.at");
             zustand().AusgehendeEmail = {};
             zustand().AusgehendeEmail.email = QStringLiteral("anna@kunde.at");
             zustand().AusgehendeEmail.betreff = QStringLiteral("Rechnung RE1001");
             d.smtp.stoere(m == Moment::VorAnfrage    ? Smtpdienst::Stoerung::VorNachricht
                           : m == Moment::NachAnfrage ? Smtpdienst::Stoerung::NachNachricht
                                                      : Smtpdienst::Stoerung::Mitten);
             Belegmail mail;
             mail.modus = EmailSmtp;
             mail.arbeitsdatei = QDir(ordner).filePath(QStringLiteral("tmp.pdf"));
             schreibe(mail.arbeitsdatei, QByteArray(300 * 1024, 'p'));
             mail.dateiname = QStringLiteral("Rechnung_RE1001.pdf");
             mail.kopie = QDir(ordner).filePath(QStringLiteral("PDF/Rechnung_RE1001.pdf"));
             mail.html = QStringLiteral("<p>Anbei die Rechnung.</p>");
             const size_t vorher = d.smtp.nachrichten().size();
             Befund b;
             b.erledigt = SendeDokumentmail(mail) == Mailzustellung::Gesendet;
             b.ausgefuehrt = int(d.smtp.nachrichten().size() - vorher);
             return b;
         }},
        {"Testmail",
         {Moment::VorAnfrage, Moment::NachAnfrage, Moment::Mitten},
         [](Dienste& d, Moment m, const QString&) {
             EmailkontoSatz& k = zustand().Emailkonto;
             k.Bee_ativiert = 0;
             k.smtp = QStringLiteral("127.0.0.1:") + d.smtp.portText();
             k.Email = QStringLiteral("buero@muster.at");
             zustand().AusgehendeEmail = {};
             zustand().AusgehendeEmail.email = QStringLiteral("buero@muster.at");
             zustand().AusgehendeEmail.betreff = QStringLiteral("Testmail");
             zustand().AusgehendeEmail.inhalt = QStringLiteral("TestMail");
             d.smtp.stoere(m == Moment::VorAnfrage    ? Smtpdienst::Stoerung::VorNachricht
                           : m == Moment::NachAnfrage ? Smtpdienst::Stoerung::NachNachricht
                                                      : Smtpdienst::Stoerung::Mitten);
             const size_t vorher = d.smtp.nachrichten().size();
             Befund b;
             b.erledigt = SendeEmail();
             b.ausgefuehrt = int(d.smtp.nachrichten().size() - vorher);
             return b;
         }},
        {"Shopdatei",
         {Moment::VorAnfrage, Moment::NachAnfrage, Moment::Mitten, Moment::NachUmbenennen},
         [](Dienste& d, Moment m, const QString&) {
             const QByteArray alt = "die alte Datei des Shops", neu(200 * 1024, 'n');
             schreibe(d.ftp.wurzel() + QStringLiteral("/shop/database/onlineshop.mdb"), alt);
             schreibe(Datenbankpfad(Dateien::Onlineshop), neu);
             // The line drops at that moment in every attempt.
             d.ftp.stoere(ftpStoerung(m), QStringLiteral("onlineshop.mdb"), 0);
             QString log;
             webshop::Ablauf a;
             a.haengeAn = [&log](const QString& t) { log += t; };
             a.leereProtokoll = [&log] { log.clear(); };
             Befund b;
             b.erledigt = webshop::LadeDatenbankHoch(zugang(d.ftp), a).ok();
             b.ganz = altOderNeu(d.ftp.datei(QStringLiteral("shop/database/onlineshop.mdb")), alt, neu);
             b.gesagt = log;
             return b;
         }},
        {"Shopbilder",
         {Moment::VorAnfrage, Moment::NachAnfrage, Moment::Mitten, Moment::NachUmbenennen},
         [](Dienste& d, Moment m, const QString&) {
             const QByteArray alt = "altes Bild", neu(100 * 1024, 'b');
             schreibe(d.ftp.wurzel() + QStringLiteral("/shop/produktfotos/a.jpg"), alt);
             schreibe(webshop::Webordner() + QStringLiteral("a.jpg"), neu);
             d.ftp.stoere(ftpStoerung(m), QStringLiteral("a.jpg"), 0);
             QString log;
             webshop::Ablauf a;
             a.stelleVoran = [&log](const QString& t) { log.prepend(t); };
             Befund b;
             const webshop::Bilderupload e =
                 webshop::LadeBilderHoch(zugang(d.ftp), {QStringLiteral("a.jpg")}, false, a);
             b.erledigt = e.verbindung.ok() && e.gesendet == 1;
             b.ganz = altOderNeu(d.ftp.datei(QStringLiteral("shop/produktfotos/a.jpg")), alt, neu);
             b.gesagt = log;
             return b;
         }},
        {"Artikelbilder",
         {Moment::VorAnfrage, Moment::NachAnfrage, Moment::Mitten, Moment::NachUmbenennen},
         [](Dienste& d, Moment m, const QString&) {
             const QByteArray alt = "altes Artikelbild", neu(100 * 1024, 'x');
             schreibe(d.ftp.wurzel() + QStringLiteral("/shop/produktfotos/4711_1.jpg"), alt);
             schreibe(artikelbild::Webordner() + QStringLiteral("4711_1.jpg"), neu);
             d.ftp.stoere(ftpStoerung(m), QStringLiteral("4711_1.jpg"), 0);
             Befund b;
             const bildupload::Ergebnis e =
                 bildupload::LadeHoch(zugang(d.ftp), {QStringLiteral("4711_1.jpg")});
             b.erledigt = e.ok();
             b.ganz = altOderNeu(d.ftp.datei(QStringLiteral("shop/produktfotos/4711_1.jpg")), alt, neu);
             b.gesagt = e.fehlgeschlagene();
             return b;
         }},
        {"FTP-Verbindungstest",
         {Moment::NachAnfrage},
         [](Dienste& d, Moment, const QString&) {
             // The line drops as the folder is changed into; nothing is stored either way.
             const FtpZugangSatz z = zugang(d.ftp);
             SchreibeEinstellung(AnwendungZavevoz, AbschnittDeduziz, QStringLiteral("FTP_Server"),
                                 z.FTP_Server);
             SchreibeEinstellung(AnwendungZavevoz, AbschnittDeduziz, QStringLiteral("FTP_HostOrdner"),
                                 z.FTP_HostOrdner);
             SchreibeEinstellung(AnwendungZavevoz, AbschnittDeduziz, QStringLiteral("FTP_login"),
                                 z.FTP_login);
             SchreibeEinstellung(AnwendungZavevoz, AbschnittDeduziz, QStringLiteral("FTP_password"),
                                 z.FTP_password);
             d.ftp.stoere(Ftpdienst::Stoerung::Ordner, QStringLiteral("produktfotos"), 0);
             Zavevoz_Webshop* f = Zavevoz_Webshop::instanz();
             f->Form_Load();
             f->Command5_Click();
             Befund b;
             b.erledigt = false;
             return b;
         }},
        {"UID-Prüfung",
         {Moment::VorAnfrage, Moment::NachAnfrage, Moment::Mitten},
         [](Dienste& d, Moment m, const QString&) {
             SchreibeEinstellung(AnwendungZavevoz, AbschnittDeduziz, uidpruefung::Einstellung,
                                 d.uid.startseite());
             d.uid.stoere(m == Moment::VorAnfrage    ? Uiddienst::Stoerung::VorAnfrage
                          : m == Moment::NachAnfrage ? Uiddienst::Stoerung::NachAnfrage
                                                     : Uiddienst::Stoerung::Mitten,
                          0);
             const uidpruefung::Ergebnis e =
                 uidpruefung::Pruefe(QStringLiteral("AT"), QStringLiteral("U12345678"));
             Befund b;
             b.erledigt = e.seite.has_value();
             // A page shown is the whole result block, never half of it.
             b.ganz = !e.seite || (e.seite->contains(QStringLiteral("Yes, valid VAT number")) &&
                                   e.seite->contains(QStringLiteral("Hauptstraße 1")));
             b.gesagt = e.hinweis;
             return b;
         }},
    };
    return l;
}

// --- The misbehaving servers ---

// The limit of every exchange in the runs; a late step comes twice as late.
constexpr int Grenze = 600;
// The limit where the server answers at once (a refusal): only a dead peer misses it.
constexpr int Grosszuegig = 30000;

// What one run against a misbehaving server found.
struct Fehlbefund {
    bool erledigt = false;  // the program says it is done
    bool getan = false;     // the other side did it (the file is the new one, the message arrived, signed)
    QString gesagt;         // the log and what the run returned to show
};

// An exchange, the steps of its protocol, and its run with the server misbehaving at one step. A run that
// does not apply to a misbehaviour says so (nullopt).
struct Fehllauf {
    const char* name;  // the way's name (a road of it after "/"), or "Neustartbefehl"
    std::vector<const char*> schritte;
    std::function<std::optional<Fehlbefund>(Dienste&, Fehlform, const QString& schritt,
                                            const QString& ordner)>
        laufe;
};

// A whole HTTP answer of the double, as raw bytes.
QByteArray httpAntwort(const Fiskaldienst::Antwort& a) {
    return "HTTP/1.1 " + QByteArray::number(a.status) + " OK\r\nContent-Type: " + a.inhaltstyp +
           "\r\nContent-Length: " + QByteArray::number(a.inhalt.size()) + "\r\n\r\n" + a.inhalt;
}

// The answer of the fiscal double misbehaving at a step ("ANTWORT": the whole answer, "KOPF": the body
// after its head); `gut` is the answer it would give.
Fiskaldienst::Antwort fiskalFehlform(Fiskaldienst::Antwort gut, Fehlform f, const QString& schritt,
                                     const QByteArray& grund) {
    const bool kopf = schritt == u"KOPF";
    switch (f) {
        case Fehlform::Stumm:
            if (!kopf) return Fiskaldienst::keineAntwort();
            gut.stillNach = 0;
            return gut;
        case Fehlform::Spaet:
            if (!kopf) {
                gut.verzoegerungMs = 2 * Grenze;
                return gut;
            }
            gut.stueckgroesse = int(std::max<qsizetype>(1, gut.inhalt.size() / 2));
            gut.stueckpauseMs = 2 * Grenze;
            return gut;
        case Fehlform::Doppelt: {
            Fiskaldienst::Antwort roh;
            roh.art = Fiskaldienst::Antwort::Art::Roh;
            roh.inhalt = httpAntwort(gut) + httpAntwort(gut);
            return roh;
        }
        case Fehlform::Ablehnen:
            return Fiskaldienst::mitInhalt(500, grund);
        case Fehlform::Lang: {
            Fiskaldienst::Antwort roh;
            roh.art = Fiskaldienst::Antwort::Art::Roh;
            roh.inhalt =
                httpAntwort(gut).replace("\r\n\r\n", "\r\nX-Lang: " + QByteArray(100000, 'x') + "\r\n\r\n");
            return roh;
        }
    }
    return gut;
}

void mailkonto(const Smtpdienst& d, bool verbindungswahl) {
    EmailkontoSatz& k = zustand().Emailkonto;
    k.Bee_ativiert = verbindungswahl ? 1 : 0;
    k.smtp = verbindungswahl ? QStringLiteral("127.0.0.1") : QStringLiteral("127.0.0.1:") + d.portText();
    k.Bee_Port = d.portText();
    k.Bee_SSL = 0;
    k.Bee_Authentication = 0;
    k.smtpAuth = 0;
    k.Email = QStringLiteral("buero@muster.at");
}

std::optional<Fehlbefund> belegmail(Dienste& d, Fehlform f, const QString& schritt, const QString& ordner,
                                    bool verbindungswahl) {
    mailkonto(d.smtp, verbindungswahl);
    zustand().AusgehendeEmail = {};
    zustand().AusgehendeEmail.email = QStringLiteral("anna@kunde.at");
    zustand().AusgehendeEmail.betreff = QStringLiteral("Rechnung RE1001");
    d.smtp.fehlform(f, schritt, 1, 2 * Grenze);
    Belegmail mail;
    mail.modus = EmailSmtp;
    mail.arbeitsdatei = QDir(ordner).filePath(QStringLiteral("tmp.pdf"));
    schreibe(mail.arbeitsdatei, QByteArray(100 * 1024, 'p'));
    mail.dateiname = QStringLiteral("Rechnung_RE1001.pdf");
    mail.kopie = QDir(ordner).filePath(QStringLiteral("PDF/Rechnung_RE1001.pdf"));
    mail.html = QStringLiteral("<p>Anbei die Rechnung.</p>");
    const size_t vorher = d.smtp.nachrichten().size();
    Fehlbefund b;
    b.erledigt = SendeDokumentmail(mail) == Mailzustellung::Gesendet;
    b.getan = d.smtp.nachrichten().size() > vorher;
    return b;
}

std::optional<Fehlbefund> ftpDatei(Dienste& d, Fehlform f, const QString& schritt, const char* weg,
                                   Ftpdienst* server = nullptr) {
    Ftpdienst& ftp = server ? *server : d.ftp;
    const QString weg_ = QString::fromUtf8(weg);
    const bool shop = weg_ == u"Shopdatei";
    const QString name = shop ? QStringLiteral("onlineshop.mdb") : QStringLiteral("a.jpg");
    const QString ziel =
        (shop ? QStringLiteral("shop/database/") : QStringLiteral("shop/produktfotos/")) + name;
    const QByteArray alt = "die alte Datei", neu(64 * 1024, 'n');
    schreibe(ftp.wurzel() + u'/' + ziel, alt);
    Fehlbefund b;
    ftp.fehlform(f, schritt, 1, 2 * Grenze);
    if (shop) {
        schreibe(Datenbankpfad(Dateien::Onlineshop), neu);
        webshop::Ablauf a;
        a.haengeAn = [&b](const QString& t) { b.gesagt += t; };
        b.erledigt = webshop::LadeDatenbankHoch(zugang(ftp), a).ok();
    } else if (weg_ == u"Shopbilder") {
        schreibe(webshop::Webordner() + name, neu);
        webshop::Ablauf a;
        a.stelleVoran = [&b](const QString& t) { b.gesagt.prepend(t); };
        const webshop::Bilderupload e = webshop::LadeBilderHoch(zugang(ftp), {name}, false, a);
        b.erledigt = e.verbindung.ok() && e.gesendet == 1;
        if (!e.verbindung.ok()) b.gesagt += e.verbindung.fehlertext;
    } else {
        schreibe(artikelbild::Webordner() + name, neu);
        const bildupload::Ergebnis e = bildupload::LadeHoch(zugang(ftp), {name});
        b.erledigt = e.ok();
        b.gesagt = e.verbindung.fehlertext + u'\n' + e.fehlgeschlagene();
    }
    const QByteArray jetzt = ftp.datei(ziel);
    EXPECT_TRUE(jetzt == alt || jetzt == neu) << "never half";
    b.getan = jetzt == neu;
    return b;
}

const std::vector<Fehllauf>& Fehllaeufe() {
    static const std::vector<Fehllauf> l = {
        {"Fiskalregistrierung",
         {"ANTWORT", "KOPF"},
         [](Dienste& d, Fehlform f, const QString& schritt, const QString&) -> std::optional<Fehlbefund> {
             if (schritt == u"KOPF" && (f == Fehlform::Doppelt || f == Fehlform::Ablehnen))
                 return std::nullopt;
             Programmzustand& z = zustand();
             z.EFSTAHost = QStringLiteral("127.0.0.1");
             z.EFSTAPort = d.fiskal.portText();
             z.EFSTAKassennummer = QStringLiteral("1");
             d.fiskal.antworte(fiskalFehlform(
                 Fiskaldienst::signiert("QR-Code-17", "beleg.example/17"), f, schritt,
                 "<TraC><Result RC=\"ERR\"/><Warning>Wartungsarbeiten (Testgrund)</Warning></TraC>"));
             Fehlbefund b;
             EFSTAErgebnis e = EFSTAErgebnis::Uebertragungsfehler;
             b.erledigt = RegistriereBarbeleg(QStringLiteral("17"), 12.5, &e) && !z.FiskalCode.isEmpty();
             // Signed is only what the service signed.
             b.getan = z.FiskalCode == u"QR-Code-17";
             return b;
         }},
        {"Fiskalprotokoll",
         {"ANTWORT", "KOPF"},
         [](Dienste& d, Fehlform f, const QString& schritt,
            const QString& ordner) -> std::optional<Fehlbefund> {
             if (schritt == u"KOPF" && (f == Fehlform::Doppelt || f == Fehlform::Ablehnen))
                 return std::nullopt;
             Programmzustand& z = zustand();
             z.EFSTAHost = QStringLiteral("127.0.0.1");
             z.EFSTAPort = d.fiskal.portText();
             z.EFSTAKassennummer = QStringLiteral("1");
             const QByteArray json = R"({"Belege-Gruppe":[{"Nr":1},{"Nr":2},{"Nr":3}]})";
             d.fiskal.antworteAuf("/control/export",
                                  fiskalFehlform(Fiskaldienst::protokoll(json), f, schritt,
                                                 "Wartungsarbeiten am Register (Testgrund)"));
             const QString pfad = QDir(ordner).filePath(QStringLiteral("DEP.txt"));
             schreibe(pfad, "altes Protokoll");
             Fehlbefund b;
             b.erledigt = ExportiereDEP(ordner);
             const QByteArray jetzt = lies(pfad);
             EXPECT_TRUE(jetzt == "altes Protokoll" || jetzt == json + "\r\n") << "never half";
             b.getan = jetzt == json + "\r\n";
             return b;
         }},
        {"Belegmail",
         {"BEGRUESSUNG", "EHLO", "MAIL", "RCPT", "DATA", "ENDE"},
         [](Dienste& d, Fehlform f, const QString& schritt, const QString& ordner) {
             return belegmail(d, f, schritt, ordner, false);
         }},
        // The session's own steps (greeting, login, envelope) are the one sending of both roads: the chosen
        // road and the test mail run the steps where they differ from the plain road.
        {"Belegmail/Verbindungswahl",
         {"EHLO", "DATA", "ENDE"},
         [](Dienste& d, Fehlform f, const QString& schritt, const QString& ordner) {
             return belegmail(d, f, schritt, ordner, true);
         }},
        {"Testmail",
         {"BEGRUESSUNG", "RCPT", "DATA", "ENDE"},
         [](Dienste& d, Fehlform f, const QString& schritt, const QString&) -> std::optional<Fehlbefund> {
             mailkonto(d.smtp, false);
             zustand().AusgehendeEmail = {};
             zustand().AusgehendeEmail.email = QStringLiteral("buero@muster.at");
             zustand().AusgehendeEmail.betreff = QStringLiteral("Testmail");
             zustand().AusgehendeEmail.inhalt = QStringLiteral("TestMail");
             d.smtp.fehlform(f, schritt, 1, 2 * Grenze);
             const size_t vorher = d.smtp.nachrichten().size();
             Fehlbefund b;
             b.erledigt = SendeEmail();
             b.getan = d.smtp.nachrichten().size() > vorher;
             return b;
         }},
        // Connecting and the login are the one FTP session of every upload, run at each step for the article
        // pictures; the shop's uploads run the folder, the store and the rename.
        {"Shopdatei",
         {"BEGRUESSUNG", "CWD", "STOR+", "STOR", "RNFR", "RNTO"},
         [](Dienste& d, Fehlform f, const QString& schritt, const QString&) {
             return ftpDatei(d, f, schritt, "Shopdatei");
         }},
        {"Shopbilder",
         {"CWD", "STOR", "RNFR", "RNTO"},
         [](Dienste& d, Fehlform f, const QString& schritt, const QString&) {
             return ftpDatei(d, f, schritt, "Shopbilder");
         }},
        {"Artikelbilder",
         {"BEGRUESSUNG", "USER", "PASS", "PWD", "CWD", "EPSV", "TYPE", "STOR+", "STOR", "RNFR", "RNTO"},
         [](Dienste& d, Fehlform f, const QString& schritt, const QString&) {
             return ftpDatei(d, f, schritt, "Artikelbilder");
         }},
        // The rename onto a server that renames onto no existing file: the old file steps aside (MDTM, RNFR,
        // RNTO), the new one takes its name, the old one is deleted (DELE).
        {"Artikelbilder/Beiseite",
         {"MDTM", "RNFR", "RNTO", "DELE"},
         [](Dienste& d, Fehlform f, const QString& schritt, const QString&) {
             return ftpDatei(d, f, schritt, "Artikelbilder", &d.beiseite);
         }},
        {"FTP-Verbindungstest",
         {"BEGRUESSUNG", "USER", "CWD"},
         [](Dienste& d, Fehlform f, const QString& schritt, const QString&) -> std::optional<Fehlbefund> {
             const FtpZugangSatz z = zugang(d.ftp);
             SchreibeEinstellung(AnwendungZavevoz, AbschnittDeduziz, QStringLiteral("FTP_Server"),
                                 z.FTP_Server);
             SchreibeEinstellung(AnwendungZavevoz, AbschnittDeduziz, QStringLiteral("FTP_HostOrdner"),
                                 z.FTP_HostOrdner);
             SchreibeEinstellung(AnwendungZavevoz, AbschnittDeduziz, QStringLiteral("FTP_login"),
                                 z.FTP_login);
             SchreibeEinstellung(AnwendungZavevoz, AbschnittDeduziz, QStringLiteral("FTP_password"),
                                 z.FTP_password);
             d.ftp.fehlform(f, schritt, 1, 2 * Grenze);
             Zavevoz_Webshop* w = Zavevoz_Webshop::instanz();
             w->Form_Load();
             w->Command5_Click();
             // The test stores nothing: done is what the server let it do.
             return Fehlbefund{false, false, {}};
         }},
        {"UID-Prüfung",
         {"ANTWORT", "KOPF"},
         [](Dienste& d, Fehlform f, const QString& schritt, const QString&) -> std::optional<Fehlbefund> {
             if (schritt == u"KOPF" && (f == Fehlform::Doppelt || f == Fehlform::Ablehnen))
                 return std::nullopt;
             SchreibeEinstellung(AnwendungZavevoz, AbschnittDeduziz, uidpruefung::Einstellung,
                                 d.uid.startseite());
             d.uid.fehlform(f, schritt, 0, 2 * Grenze);
             const uidpruefung::Ergebnis e =
                 uidpruefung::Pruefe(QStringLiteral("AT"), QStringLiteral("U12345678"));
             Fehlbefund b;
             b.erledigt = e.seite.has_value();
             b.getan = e.seite && e.seite->contains(QStringLiteral("Yes, valid VAT number")) &&
                       e.seite->contains(QStringLiteral("Hauptstraße 1"));
             b.gesagt = e.hinweis;
             return b;
         }},
        // The restart command of the fiscal register: a command answers once (no reply twice); its limit is
        // the restart window's polls. A late command ends once the window is done with it (signalled by a
        // file, not timed: however slow the machine, it answers after the last poll).
        {"Neustartbefehl",
         {"BEFEHL"},
         [](Dienste&, Fehlform f, const QString&, const QString& ordner) -> std::optional<Fehlbefund> {
             const QString ende = QDir(ordner).filePath(QStringLiteral("neustart_ende"));
             QFile::remove(ende);
             QString befehl;
             switch (f) {
                 case Fehlform::Stumm:
                     befehl = QStringLiteral("sleep 30");
                     break;
                 case Fehlform::Spaet:
                     befehl = QStringLiteral("sh -c \"while [ ! -e '%1' ]; do sleep 0.01; done\"").arg(ende);
                     break;
                 case Fehlform::Doppelt:
                 case Fehlform::Lang:
                     return std::nullopt;
                 case Fehlform::Ablehnen:
                     befehl = QStringLiteral("sh -c \"echo Dienst gesperrt Testgrund; exit 5\"");
                     break;
             }
             SchreibeEinstellung(AnwendungZavevoz, AbschnittDeduziz, QStringLiteral("EFSTA_Neustartbefehl"),
                                 befehl);
             frm_EFRNeustart::pausen() = {0.03, 0.03, 0.03};  // 16 polls of 10 ms per phase
             frm_EFRNeustart::instanz()->exec();
             frm_EFRNeustart::pausen() = {};
             schreibe(ende, "");
             return Fehlbefund{false, false, {}};
         }},
    };
    return l;
}

}  // namespace austauschrundgang

namespace ar = austauschrundgang;
using Austauschrundgang = austauschrundgang::Austauschrundgang;

TEST(Austauschwege, JederWegDerRegistrierungHatSeinenNamenUndSeinenLauf) {
    QStringList fehler;
    std::set<QString> laeufe;
    for (const ar::Lauf& l : ar::Laeufe()) laeufe.insert(QString::fromUtf8(l.weg));
    std::set<const austausch::Dienstweg*> benannt;
    for (const auto& [name, weg] : ar::Wegbezeichner()) benannt.insert(weg);
    for (const austausch::Dienstweg* w : AlleDienstwege()) {
        if (!benannt.count(w)) fehler << QStringLiteral("Dienstweg %1 fehlt in Wegbezeichner").arg(w->name);
        if (!laeufe.count(QString::fromUtf8(w->name)))
            fehler << QStringLiteral("Dienstweg %1 hat keinen Lauf im Rundgang").arg(w->name);
    }
    for (const QString& l : laeufe) {
        bool da = false;
        for (const austausch::Dienstweg* w : AlleDienstwege()) da = da || l == QString::fromUtf8(w->name);
        if (!da) fehler << QStringLiteral("Lauf %1 ist kein Dienstweg").arg(l);
    }
    EXPECT_EQ(benannt.size(), AlleDienstwege().size());
    EXPECT_TRUE(fehler.isEmpty()) << fehler.join(u'\n').toStdString();
}

// Every call of a transport outside the platform layer lies in a named file and goes through the one
// exchange with the ways the table names; no way of the registry is left without code.
TEST(Austauschwege, JederAustauschImQuelltextIstGenannt) {
    const auto texte = ar::quelltexte();
    ASSERT_GT(texte.size(), 100u);
    static const QRegularExpression transport(
        QStringLiteral("netz::(post|get|lade|sendeMail)\\(|\\bFtpSitzung\\b|\\bQNetworkAccessManager\\b|"
                       "\\bcurl_easy_init\\(|\\bQTcpSocket\\b"));
    static const QRegularExpression weg(QStringLiteral("\\bdienstweg::(\\w+)"));
    static const QRegularExpression tauschOhneWeg(QStringLiteral("austausch::tausche\\((?!\\s*dienstweg::)"));
    QStringList fehler;
    std::map<QString, std::set<QString>> genannt;
    for (const ar::Stelle& s : ar::Austauschstellen) genannt[QString::fromUtf8(s.datei)] = ar::namen(s.wege);
    std::set<QString> genommen;
    for (const auto& [datei, text] : texte) {
        if (datei.startsWith(u"platform/")) continue;
        std::set<QString> wege;
        for (auto it = weg.globalMatch(text); it.hasNext();) wege.insert(it.next().captured(1));
        genommen.insert(wege.begin(), wege.end());
        const bool weiter = genannt.count(datei) && genannt[datei].count(QStringLiteral("*"));
        if (tauschOhneWeg.match(text).hasMatch()) {
            wege.insert(QStringLiteral("*"));
            if (!weiter) fehler << QStringLiteral("%1: ein Austausch ohne Dienstweg").arg(datei);
        }
        const bool sendet = transport.match(text).hasMatch();
        if (!genannt.count(datei)) {
            if (sendet || !wege.empty())
                fehler
                    << QStringLiteral("%1 tauscht mit einem Dienst aus und fehlt in der Tabelle").arg(datei);
            continue;
        }
        if (!sendet) fehler << QStringLiteral("%1 ruft keinen Transport mehr auf").arg(datei);
        if (wege != genannt[datei])
            fehler << QStringLiteral("%1 nennt %2, die Tabelle %3")
                          .arg(datei, QStringList(wege.begin(), wege.end()).join(u' '),
                               QStringList(genannt[datei].begin(), genannt[datei].end()).join(u' '));
    }
    for (const auto& [name, weg] : ar::Wegbezeichner())
        if (!genommen.count(name)) fehler << QStringLiteral("Dienstweg %1 nimmt kein Code").arg(name);
    EXPECT_TRUE(fehler.isEmpty()) << fehler.join(u'\n').toStdString();
}

// The one exchange's rule, on its own: a request that was not sent is tried again, one that may have arrived
// only where the other side recognises the repeat.
TEST(Austauschwege, WiederholtNurWasNichtAnkamOderWiedererkanntWird) {
    using austausch::Sendestand;
    const austausch::Dienstweg neu{"Probe neu", austausch::Wiederholung::NurUngesendet};
    const austausch::Dienstweg gleich{"Probe gleich", austausch::Wiederholung::GleicheKennung};
    struct Fall {
        const austausch::Dienstweg* weg;
        std::vector<Sendestand> staende;
        int versuche;
    };
    const std::vector<Fall> faelle = {
        {&neu, {Sendestand::NichtGesendet, Sendestand::NichtGesendet, Sendestand::Beantwortet}, 3},
        {&neu, {Sendestand::NichtGesendet, Sendestand::Ungewiss, Sendestand::Beantwortet}, 2},
        {&neu, {Sendestand::Ungewiss, Sendestand::Beantwortet}, 1},
        {&gleich, {Sendestand::Ungewiss, Sendestand::Ungewiss, Sendestand::Beantwortet}, 3},
    };
    for (const Fall& f : faelle) {
        int pausen = 0;
        austausch::Regel r;
        r.hoechstens = 5;
        r.vorVersuch = [&](int) { ++pausen; };
        const austausch::Verlauf v = austausch::tausche(*f.weg, r, [&](int nr) {
            const Sendestand s = f.staende[std::size_t(nr - 1)];
            return austausch::Versuch{s, s != Sendestand::Beantwortet};
        });
        EXPECT_EQ(v.versuche, f.versuche);
        EXPECT_EQ(pausen, f.versuche - 1);
    }
    EXPECT_TRUE(austausch::BenutzteDienstwege().contains(QStringLiteral("Probe neu")));
}

TEST_F(Austauschrundgang, JederDienstBeiJedemAbbruch) {
    ar::Dienste d;
    ASSERT_TRUE(d.smtp.laeuft()) << d.smtp.fehler().toStdString();
    ASSERT_TRUE(d.ftp.laeuft());
    ASSERT_TRUE(d.uid.laeuft());
    frm_EFSTAClient::instanz()->SetzeLog({});
    QTemporaryDir ordner;
    for (const ar::Lauf& l : ar::Laeufe()) {
        for (const ar::Moment m : l.momente) {
            SCOPED_TRACE(std::string(l.weg) + ", " + ar::name(m));
            meldungen_.clear();
            versuche_.clear();
            const ar::Befund b = l.laufe(d, m, ordner.path());
            const QString gesagt = b.gesagt + meldungen_.join(u'\n');
            EXPECT_GE(versuche_[QString::fromUtf8(l.weg)], 1) << "through the one exchange";
            EXPECT_LE(b.ausgefuehrt, 1) << "nothing done twice";
            EXPECT_TRUE(b.ganz) << "nothing left half";
            if (!b.erledigt) {
                EXPECT_FALSE(gesagt.trimmed().isEmpty()) << "what did not happen is told";
            }
            // A request that may have arrived is told as such; one whose line dropped before it was sent is
            // repeated: done once, or not done and told.
            if (b.ausgefuehrt == 1 && !b.erledigt) {
                EXPECT_TRUE(gesagt.contains(QStringLiteral("womöglich")) ||
                            gesagt.contains(QStringLiteral("möglicherweise")))
                    << gesagt.toStdString();
            }
        }
        // The server is itself again for the next way.
        d.ftp.stoere(Ftpdienst::Stoerung::Keine);
        d.smtp.stoere(Smtpdienst::Stoerung::Keine);
        d.uid.stoere(Uiddienst::Stoerung::Keine);
    }
}

// Every way of the registry has its runs against the misbehaving servers.
TEST(Austauschwege, JederWegHatSeineFehllaeufe) {
    std::set<QString> namen;
    for (const ar::Fehllauf& l : ar::Fehllaeufe())
        namen.insert(QString::fromUtf8(l.name).section(u'/', 0, 0));
    for (const austausch::Dienstweg* w : AlleDienstwege())
        EXPECT_TRUE(namen.count(QString::fromUtf8(w->name)))
            << w->name << " has no run against a misbehaving server";
    EXPECT_TRUE(namen.count(QStringLiteral("Neustartbefehl")));
}

TEST_F(Austauschrundgang, JederDienstStummSpaetDoppeltUndAbgelehnt) {
    ar::Dienste d;
    ASSERT_TRUE(d.smtp.laeuft()) << d.smtp.fehler().toStdString();
    ASSERT_TRUE(d.ftp.laeuft());
    ASSERT_TRUE(d.uid.laeuft());
    frm_EFSTAClient::instanz()->SetzeLog({});
    // The limit of every exchange: short where the server falls silent or late (the run ends at it), generous
    // where it answers (a refusal is read, however busy the machine, well within it).
    const auto setzeGrenze = [](int ms) {
        efstaZeiten().antwortZeitlimitMs = ms;
        efstaZeiten().exportZeitlimitMs = ms;
        netz::mailvorgaben().zeitlimitMs = ms;
        webshop::FtpZeiten().antwortMs = ms;
        bildupload::Optionen().antwortMs = ms;
        uidpruefung::Wartezeit() = ms;
    };
    const int uidVorher = uidpruefung::Wartezeit();
    // Why each wait ended, and whether the window's event loop ran while it waited.
    Wartebeobachtung warten;
    QTemporaryDir ordner;
    for (const ar::Fehllauf& l : ar::Fehllaeufe()) {
        for (const char* schritt : l.schritte) {
            for (const Fehlform f :
                 {Fehlform::Stumm, Fehlform::Spaet, Fehlform::Doppelt, Fehlform::Ablehnen}) {
                const std::string fall =
                    std::string(l.name) + ", " + schritt + ", " + fehlformText(f, 0).toStdString();
                SCOPED_TRACE(fall);
                const int grenze = f == Fehlform::Ablehnen ? ar::Grosszuegig : ar::Grenze;
                setzeGrenze(grenze);
                meldungen_.clear();
                warten.leere();
                QElapsedTimer uhr;
                uhr.start();
                const std::optional<ar::Fehlbefund> b =
                    l.laufe(d, f, QString::fromUtf8(schritt), ordner.path());
                const qint64 dauer = uhr.elapsed();
                d.ftp.stoere(Ftpdienst::Stoerung::Keine);
                d.beiseite.stoere(Ftpdienst::Stoerung::KeinUeberschreiben, QStringLiteral("a.jpg"), 0);
                d.smtp.stoere(Smtpdienst::Stoerung::Keine);
                d.uid.stoere(Uiddienst::Stoerung::Keine);
                if (!b) continue;
                const QString gesagt = b->gesagt + u'\n' + meldungen_.join(u'\n');
                // A silent or late step ends the exchange because its limit passed (the restart command: its
                // polls, told as not finished); every wait ran the window's event loop.
                const bool neustart = QString::fromUtf8(l.name) == u"Neustartbefehl";
                const bool haengt = f == Fehlform::Stumm || f == Fehlform::Spaet;
                warten.pruefe(dauer, grenze, haengt && !neustart);
                if (neustart && haengt) {
                    EXPECT_TRUE(gesagt.contains(QStringLiteral("nicht abgeschlossen")))
                        << gesagt.toStdString();
                }
                EXPECT_FALSE(b->erledigt && !b->getan) << "reported done, not done: " << gesagt.toStdString();
                if (!b->erledigt) {
                    EXPECT_FALSE(gesagt.trimmed().isEmpty()) << "what did not happen is told";
                }
                if (f == Fehlform::Ablehnen && !b->erledigt) {
                    EXPECT_TRUE(gesagt.contains(QStringLiteral("Testgrund")))
                        << "the server's reason: " << gesagt.toStdString();
                }
            }
        }
    }
    uidpruefung::Wartezeit() = uidVorher;
    SchreibeEinstellung(AnwendungZavevoz, AbschnittDeduziz, QStringLiteral("EFSTA_Neustartbefehl"),
                        QString());
}
