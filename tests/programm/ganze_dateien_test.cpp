// A file is written whole or not at all: every road to a writer of the program runs in a child process of its
// own under a file-size limit (setrlimit RLIMIT_FSIZE, SIGXFSZ ignored: the short write of a full disk), at
// three sizes of the file it writes (nothing, half of it, all but its end), over a file that was there
// before. The old file keeps every byte (a file the road makes new is not there at all), the user is told in
// a message naming the file, nothing is opened, mailed or sent, and no temporary file is left beside it. The
// table names every way of the registry that writes; the sweep fails on one it does not run. The cases of the
// issue through the main window (the customer view's "CSV-Export", the catalogue print) run the same way.
#include <QCheckBox>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QPainter>
#include <QPushButton>
#include <QRandomGenerator>

#include <functional>
#include <map>
#include <optional>
#include <set>
#include <type_traits>

#include "core/dateiwege.h"
#include "core/einstellungsexport.h"
#include "core/einstellungsspeicher.h"
#include "core/fenster.h"
#include "core/listentabelle.h"
#include "core/module1.h"
#include "core/systemmodule.h"
#include "datastore/onlineshop.h"
#include "exchange/artikelaustausch.h"
#include "exchange/importdatei.h"
#include "exchange/katalog.h"
#include "exchange/kundenaustausch.h"
#include "exchange/newsletter.h"
#include "exchange/webshop.h"
#include "mainwindow/herausziehen.h"
#include "mainwindow/listenexport.h"
#include "masterdata/artikelbilder.h"
#include "output/belegmail.h"
#include "output/formulardatei.h"
#include "output/formulardesigner.h"
#include "output/mailtest.h"
#include "output/mailversand.h"
#include "output/zavevozsdokument.h"
#include "overview/datensicherung.h"
#include "overview/datenwerkzeuge.h"
#include "overview/finanzexport.h"
#include "overview/monatsstatistik.h"
#include "platform/druck.h"
#include "platform/scanner.h"
#include "register/barbelegdruck.h"
#include "register/datenerfassungsprotokoll.h"
#include "rundgang.h"
#include "startup/mandantenanlage.h"
#include "stock/dokumentenscan.h"
#include "stock/zavevoz_artikeletiketten.h"
#include "support/fiskaldienst.h"
#include "support/kindprozess.h"
#include "support/sanetestgeraet.h"
#include "support/smtpdienst.h"

namespace ganzedateien {

// Name of the variable under which the parent hands a child the road to run, as "name/fall" for
// Kind or as the case word for Fensterkind; the child reads it back with Kindwert and needs an
// exact match.
const char* const StrassenVariable = "ZAVEVOZ_STRASSE";
// Name of the variable that carries one word of Grenzen to the child, where grenze turns it into a
// byte count against the size of the free run's file.
const char* const GrenzenVariable = "ZAVEVOZ_GRENZE";

// The sizes a road's file is cut at: nothing of it, half of it, all but its end (its last hundred bytes, as a
// mail draft's date and boundary make one run's file a little longer or shorter than the next one's; half
// of a smaller file).
// The sanitizer build, where each child process starts many times slower, cuts at half only: the other
// sizes run the same code.
#if defined(__SANITIZE_ADDRESS__)
const char* const Grenzen[] = {"halb"};
#else
// Every road and every main-window case runs once per entry here, each in a child process of its
// own, so each added word adds a full round of child runs.
const char* const Grenzen[] = {"nichts", "halb", "fastGanz"};
#endif

// Turns a size word and the whole file's size into the byte limit. For 1000 bytes: "halb" gives
// 500, "fastGanz" gives 1000 - min(100, 500) = 900. For 150 bytes, "fastGanz" gives 150 - 75 = 75.
// "nichts", and any word not matched, give 0.
qint64 grenze(const QString& art, qint64 ganz) {
    if (art == u"halb") return ganz / 2;
    if (art == u"fastGanz") return ganz - std::min<qint64>(100, ganz / 2);
    return 0;
}

// A file that is missing or cannot be opened reads as an empty array, so a comparison with the old
// bytes fails rather than throws.
QByteArray lies(const QString& pfad) {
    QFile f(pfad);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Makes the parent folders first, so old files and inputs can be placed where a road writes into a
// folder not made yet ("ablage/", "sane/"). The assertion ends only this helper, but it still
// fails the running test.
void schreibeRoh(const QString& pfad, const QByteArray& bytes) {
    QDir().mkpath(QFileInfo(pfad).absolutePath());
    QFile f(pfad);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly)) << pfad.toStdString();
    f.write(bytes);
}

// A picture no compression makes small.
QImage rauschen(int breite, int hoehe) {
    // RGB32 with a random value for every pixel keeps saved BMP, JPG and PDF pictures large, so
    // the cut sizes fall inside real content.
    QImage bild(breite, hoehe, QImage::Format_RGB32);
    // The fixed seed gives the same pixels in every process, so each child's free run makes a file
    // of the same size as its limited run.
    QRandomGenerator zufall(42);
    for (int y = 0; y < hoehe; ++y)
        for (int x = 0; x < breite; ++x) bild.setPixel(x, y, zufall.generate());
    return bild;
}

// Declared ahead because every function of Strasse takes the fixture by reference.
class Kind;

// One row of the road table. The coverage check at the end matches name against the registry's
// ways, and "name/fall" is the key a child looks its road up by, so every pair must be unique.
struct Strasse {
    const char* name;  // the way of the registry (Dateiweg::name)
    const char* fall;  // which road, where a way has several
    // Prepares the data and returns the file the road writes.
    std::function<QString(Kind&)> vorbereiten;
    // The road as the user takes it (the limited run takes it again).
    std::function<void(Kind&)> lauf;
    // The file exists only when the road made it: after a failure it is not there at all.
    bool neu = false;
    // Before the limited run, beyond the old file: what the free run used up (a moved picture, a folder).
    std::function<void(Kind&)> zurueck = {};
    // After the limited run: what else must hold (nothing mailed, nothing sent …).
    std::function<void(Kind&)> pruefe = {};
    // The old file's bytes (default: a text of its own); a road that rewrites a file it reads keeps that.
    std::function<QByteArray(Kind&)> alt = {};
};

// Fixture each child of the sweep runs one road in. It installs scripted dialogs that log every
// message, so lauf can check that the file is named, and it holds the services and state that a
// road's two runs share.
class Kind : public MailTest {
  protected:
    // Order matters: the base fixture and the windows come first, then the scripted dialogs
    // replace the installed ones. The scripted dialogs are given a path "gewaehlt" and the folder
    // itself, both inside this fixture's temporary folder.
    void SetUp() override {
        MailTest::SetUp();
        InstalliereFenster();
        ASSERT_TRUE(aus_.isValid());
        auto eigene = std::make_unique<programmtest::Wegdialoge>();
        // A raw pointer is kept before ownership moves into setzeDialoge. It stays valid until
        // TearDown puts the earlier dialogs back.
        weg_ = eigene.get();
        weg_->weiter =
            programmtest::Wegdialoge::Weiter{aus_.filePath(QStringLiteral("gewaehlt")), aus_.path()};
        // setzeDialoge hands back the dialogs it replaces. They are kept here so that TearDown can
        // restore them.
        skript_ = dialoge::setzeDialoge(std::move(eigene));
    }
    void TearDown() override {
        // The dialogs are restored before the base fixture's TearDown, so the base never runs with
        // this fixture's scripted dialogs.
        dialoge::setzeDialoge(std::move(skript_));
        MailTest::TearDown();
    }

  public:
    // A path inside the temporary folder, which is removed along with the fixture, so nothing a
    // road writes here outlives the child.
    QString aus(const QString& name) const { return aus_.filePath(name); }
    QString ausordner() const { return aus_.path(); }
    programmtest::Wegdialoge& weg() { return *weg_; }
    QString datenpfad() const { return datenordner(); }
    // Makes beispielrechnung and, above, datenordner reachable from the table's lambdas, which are
    // not members of the fixture.
    static void rechnung() { beispielrechnung(); }

    // These services are created by a road's vorbereiten and owned here, so they serve both the
    // free and the limited run and end with the fixture.
    std::unique_ptr<Smtpdienst> smtp;
    std::unique_ptr<OeffnerErsatz<std::remove_reference_t<decltype(SendeBelegmail())>>> mailersatz;
    std::unique_ptr<Fiskaldienst> fiskal;
    int gesendet = 0;  // documents handed to the mail roads
    QString merk;      // what a road keeps between its runs

    void lauf(const Strasse& s);

  private:
    // Holds every output of a road, and the paths the scripted dialogs return. SetUp asserts that
    // it was created.
    QTemporaryDir aus_;
    programmtest::Wegdialoge* weg_ = nullptr;
    std::unique_ptr<dialoge::Dialoge> skript_;
};

// Stores n customers numbered with five padded digits (1 gives "K00001"). The long company names
// make each exported row long enough for the cut sizes to land mid-file.
void kunden(int n) {
    std::vector<KundeSatz> liste;
    for (int i = 1; i <= n; ++i) {
        KundeSatz k;
        k.kundennummer = QStringLiteral("K%1").arg(i, 5, 10, QLatin1Char('0'));
        k.firma = QStringLiteral("Firma Nummer %1 Handels- und Gewerbe GmbH").arg(i);
        k.strasse = QStringLiteral("Hauptstraße %1").arg(i);
        k.ort = QStringLiteral("Wien");
        k.email = QStringLiteral("kunde%1@beispiel.at").arg(i);
        liste.push_back(k);
    }
    testdaten::speichereKunden(liste);
}

// Puts every article into the one group "WZ" and numbers it with four padded digits (7 gives
// "A-0007"). Selling price is 10 + i and purchase price is 5 + i, so article 7 sells at 17 and
// costs 12.
void artikel(int n) {
    testdaten::setzeWarengruppen({{QStringLiteral("WZ"), QStringLiteral("Werkzeug"), 20}});
    std::vector<ArtikelSatz> liste;
    for (int i = 1; i <= n; ++i) {
        ArtikelSatz a;
        a.artikelnummer = QStringLiteral("A-%1").arg(i, 4, 10, QLatin1Char('0'));
        a.bezeichnung = QStringLiteral("Werkzeug Nummer %1 aus gehärtetem Stahl").arg(i);
        a.warengruppe = QStringLiteral("WZ");
        a.vk = 10 + i;
        a.ek = 5 + i;
        a.steuersatz = 20;
        a.aktiv = 1;
        liste.push_back(a);
    }
    testdaten::speichereArtikel(liste);
}

// Invoices "RE-1" to "RE-n", whose dates cycle through 300 consecutive days by i % 300, and whose
// net and gross amounts grow by one per receipt.
void belege(int n) {
    std::vector<ZavevozSatz> liste;
    for (int i = 1; i <= n; ++i) {
        ZavevozSatz b;
        b.auftragsnummer = QStringLiteral("RE-%1").arg(i);
        b.art = Rechnung;
        b.firma = QStringLiteral("Firma Nummer %1 Handels- und Gewerbe GmbH").arg(i);
        b.auftragsdatum = DatumZeit::aus(QDate(2025, 1, 1).addDays(i % 300));
        b.nettobetrag = 100 + i;
        b.bruttobetrag = 120 + i;
        liste.push_back(b);
    }
    testdaten::speichereBelege(liste);
}

// A PDF of some size to attach, drag or copy.
QString dokument(Kind& k, const QString& name) {
    druck::Dokument d;
    d.OpenDoc();
    for (int seite = 0; seite < 6; ++seite) {
        if (seite) d.PageBreak();
        for (int z = 0; z < 40; ++z)
            d.PrintBox(2, 2 + z * 0.6,
                       QStringLiteral("Seite %1, Zeile %2: äöü € Rechnung RE1001").arg(seite).arg(z));
        d.Picture(2, 26, 12, 28, rauschen(200, 60));
    }
    const QString pfad = k.aus(name);
    EXPECT_TRUE(d.WriteDoc(pfad, dateiweg::DokumentSpeichern)) << d.letzterFehler().toStdString();
    return pfad;
}

// Three equal columns. Row i holds i, a company name and i*3 with ",50", so row 2 is "2", "Firma
// Nummer 2 GmbH", "6,50". With 3000 rows the CSV is far larger than any cut margin.
Listentabelle liste(int zeilen, Csvform form) {
    Listentabelle l;
    l.form = form;
    l.spalten = {{QStringLiteral("Nr"), 1}, {QStringLiteral("Name"), 1}, {QStringLiteral("Betrag"), 1}};
    for (int i = 0; i < zeilen; ++i)
        l.zeilen.push_back({QString::number(i), QStringLiteral("Firma Nummer %1 GmbH").arg(i),
                            QStringLiteral("%1,50").arg(i * 3)});
    return l;
}

// The finance export's folder for today's date, under the temporary folder; vorbereiten looks up
// the target there after the run has written it.
QString heutigerFinanzordner(Kind& k) {
    return QDir(k.aus(Finanzexportordnername(uebersicht::jetzt().date()))).path();
}

// Built once per process. Each child builds the whole table and picks one row by "name/fall", so
// the order of the rows does not matter.
const std::vector<Strasse>& Strassen() {
    static const std::vector<Strasse> s = {
        {"Listenexport", "eine Liste", [](Kind& k) { return k.aus(QStringLiteral("ZavevozExport.csv")); },
         [](Kind&) {
             // The file asserted afterwards is "ZavevozExport.csv" in the temporary folder, not
             // the path held in this string.
             QString name = QStringLiteral("c:\\ZavevozExport.csv");
             ExportiereListViewCSV(liste(3000, Csvform::Tabellenkalkulation), name);
         }},
        {"BMD-Export", "Buchungszeilen",
         [](Kind& k) { return k.aus(QStringLiteral("AuftraegeTovikBMD.csv")); },
         [](Kind&) {
             QString name = QStringLiteral("AuftraegeTovikBMD.csv");
             ExportiereListViewCSV(liste(3000, Csvform::Fremdprogramm), name);
         }},
        {"Kundenexport", "alle Kunden",
         [](Kind& k) {
             kunden(300);
             return k.aus(QStringLiteral("kunden.csv"));
         },
         [](Kind& k) { ExportiereKunden(k.aus(QStringLiteral("kunden.csv"))); }},
        {"Artikelexport", "alle Artikel",
         [](Kind& k) {
             artikel(300);
             return k.aus(QStringLiteral("artikel.csv"));
         },
         [](Kind& k) { ExportiereArtikel(k.aus(QStringLiteral("artikel.csv")), true); }},
        {"Finanzexport", "die Kunden des Tages",
         [](Kind& k) {
             kunden(300);
             // The target is the customer file in today's finance folder, which FinanzCSVEport
             // writes from the 300 customers stored above.
             return QDir(heutigerFinanzordner(k)).filePath(QStringLiteral("Zavevoz_Kunden.csv"));
         },
         [](Kind&) { FinanzCSVEport(); }},
        {"Zeilenumbruchreparatur",
         "die Analyse einer Datei mit LF",
         [](Kind& k) {
             // This road rewrites the file it reads. The input is a header of 301 columns and 200
             // rows, all with LF line ends, and it is kept in merk so that alt can lay the same
             // bytes down again before the limited run.
             const QString pfad = k.aus(QStringLiteral("lieferant.csv"));
             QByteArray text = "Nr";
             for (int i = 0; i < 300; ++i) text += ";Spalte " + QByteArray::number(i);
             text += '\n';
             for (int i = 0; i < 200; ++i) text += "A-" + QByteArray::number(i) + ";Ware\n";
             // Latin-1 keeps every byte of the ASCII text, so toLatin1 in alt gives back exactly
             // what was written.
             k.merk = QString::fromLatin1(text);
             schreibeRoh(pfad, text);
             return pfad;
         },
         [](Kind& k) {
             AnalysiereImportdatei(k.aus(QStringLiteral("lieferant.csv")), 1, Zerlegeart::Artikel);
         },
         false,
         {},
         {},
         [](Kind& k) { return k.merk.toLatin1(); }},
        {"DEP-Export", "der Knopf des Registers",
         [](Kind& k) {
             // A local fiscal service answers the export request. Host, port and register number
             // are set in the program's state so that ExportiereDEP reaches it; 400 receipts make
             // the export file sizeable.
             k.fiskal = std::make_unique<Fiskaldienst>();
             QByteArray json = "{\"Belege-Gruppe\":[";
             for (int i = 0; i < 400; ++i)
                 json += (i ? "," : "") + QByteArray("{\"Beleg\":\"") + QByteArray::number(i) + "\"}";
             json += "]}";
             k.fiskal->antworteAuf("/control/export", Fiskaldienst::protokoll(json), 2);
             auto& z = zustand();
             z.EFSTAHost = QStringLiteral("127.0.0.1");
             z.EFSTAPort = k.fiskal->portText();
             z.EFSTAKassennummer = QStringLiteral("1");
             return k.aus(QStringLiteral("DEP.txt"));
         },
         [](Kind& k) { ExportiereDEP(k.ausordner()); }},
        {"Newsletter-Entwurf", "500 Empfänger",
         [](Kind&) { return QDir(newsletter::Entwurfsordner()).filePath(QStringLiteral("Newsletter.eml")); },
         [](Kind&) {
             // Five hundred addresses, joined by ';', make the draft large. melde reports the
             // result of opening the draft under "Newsletter", which puts the message in the
             // dialogs' log.
             QStringList adressen;
             for (int i = 0; i < 500; ++i) adressen << QStringLiteral("kunde%1@beispiel.at").arg(i);
             dateischreiber::melde(
                 newsletter::OeffneEntwurf(adressen.join(u';'), QStringLiteral("Newsletter")),
                 QStringLiteral("Newsletter"));
         }},
        {"Mailentwurf", "das Mailprogramm",
         [](Kind& k) {
             // merk carries the PDF's path from preparation to both runs. The mail draft built
             // from it is the file under test.
             k.merk = dokument(k, QStringLiteral("beleg.pdf"));
             return QDir(Entwurfsordner()).filePath(QStringLiteral("Rechnung_RE1001.eml"));
         },
         [](Kind& k) {
             Belegmail m;
             m.modus = EmailMapi;
             m.arbeitsdatei = k.merk;
             m.dateiname = QStringLiteral("Rechnung_RE1001.pdf");
             m.html = QStringLiteral("<p>Anbei die Rechnung.</p>");
             SendeDokumentmail(m);
         }},
        {"Mailanhang",
         "die Kopie vor dem Versand",
         [](Kind& k) {
             // Sends through the local SMTP service without authentication. The file under test is
             // the copy placed under the data folder's "PDF" before sending.
             k.merk = dokument(k, QStringLiteral("beleg.pdf"));
             k.smtp = std::make_unique<Smtpdienst>();
             zustand().Emailkonto.Bee_ativiert = 0;
             zustand().Emailkonto.smtp = QStringLiteral("127.0.0.1:") + k.smtp->portText();
             zustand().Emailkonto.smtpAuth = 0;
             zustand().AusgehendeEmail.email = QStringLiteral("anna@kunde.at");
             zustand().AusgehendeEmail.betreff = QStringLiteral("Rechnung RE1001");
             return k.datenpfad() + QStringLiteral("PDF/Rechnung_RE1001.pdf");
         },
         [](Kind& k) {
             Belegmail m;
             m.modus = EmailSmtp;
             m.arbeitsdatei = k.merk;
             m.dateiname = QStringLiteral("Rechnung_RE1001.pdf");
             m.kopie = k.datenpfad() + QStringLiteral("PDF/Rechnung_RE1001.pdf");
             m.html = QStringLiteral("<p>Anbei die Rechnung.</p>");
             SendeDokumentmail(m);
         },
         false,
         {},
         [](Kind& k) { EXPECT_EQ(k.smtp->nachrichten().size(), 1u) << "nothing sent with a cut copy"; }},
        {"Arbeitsdatei",
         "eine Rechnung per E-Mail",
         [](Kind& k) {
             // Saves the invoice form so that output can run. It also swaps SendeBelegmail for a
             // counter that reports Gesendet only while the working file exists, so a mail never
             // leaves with a missing document.
             Kind::rechnung();
             zustand().GeladeneFormularelemente = {};
             EXPECT_TRUE(SpeichereFormular(Formularpfad(QStringLiteral("Rechnung"))));
             k.mailersatz =
                 std::make_unique<OeffnerErsatz<std::remove_reference_t<decltype(SendeBelegmail())>>>(
                     SendeBelegmail(), [&k](const Belegmail& m) {
                         ++k.gesendet;
                         return QFileInfo::exists(m.arbeitsdatei) ? Mailzustellung::Gesendet
                                                                  : Mailzustellung::NichtGesendet;
                     });
             // The target is the working file the output makes from the loaded invoice.
             return Arbeitsdatei();
         },
         [](Kind&) {
             auto& z = zustand();
             z.AktuellerAusgabemodus = EmailSmtp;
             z.Emailkonto.Bee_ativiert = 0;
             // Outputs the current working document by its order number in SMTP mode with one
             // copy, as the register's mail button does.
             QString nummer = z.GeladeneAuftraege[Programmzustand::Arbeitsbeleg].auftragsnummer;
             qint16 modus = EmailSmtp, kopien = 1;
             GibZavevozAus()(z.GeladeneNummernkreise[Rechnung + 1], nummer, modus, kopien);
         },
         true,
         {},
         [](Kind& k) { EXPECT_EQ(k.gesendet, 1) << "nothing mailed without a whole document"; }},
        {"Herausziehen", "ein Dokument auf den Desktop",
         [](Kind& k) {
             // Copies a PDF into "ablage" under the document's name, as a drag to the desktop
             // does; the error text goes to melde.
             k.merk = dokument(k, QStringLiteral("quelle.pdf"));
             return k.aus(QStringLiteral("ablage/Rechnung RE1001.pdf"));
         },
         [](Kind& k) {
             QString fehler;
             KopiereAlsPdf(k.merk, k.aus(QStringLiteral("ablage")), QStringLiteral("Rechnung RE1001"),
                           fehler);
             dateischreiber::melde(fehler, QStringLiteral("Dokument"));
         }},
        {"Katalog", "Artikelkatalog einfach mit VK Preisen",
         [](Kind& k) {
             // The catalogue draws all 120 articles one by one. It is opened only when
             // BeendeKatalog succeeds, so a cut catalogue leaves geoeffnet_ empty.
             artikel(120);
             return k.datenpfad() + QStringLiteral("Katalog.pdf");
         },
         [](Kind&) {
             auto& z = zustand();
             z.AktuelleKatalogart = 3;
             KatalogModul::StarteKatalog();
             for (int i = 1; i <= 120; ++i) {
                 z.KatalogArtikelnummer = QStringLiteral("A-%1").arg(i, 4, 10, QLatin1Char('0'));
                 KatalogModul::ZeichneKatalogArtikelMitBildern();
             }
             if (KatalogModul::BeendeKatalog())
                 OeffneDatei(z.Datenpfad + QStringLiteral("Katalog.pdf"),
                             systemdienste::Oeffnungsziel::Dokument);
         }},
        {"Etikettenvorschau", "die Vorschau als PDF",
         [](Kind& k) {
             // With VorschauAdobe set, the label preview is written as a PDF named by the
             // workstation's identifier in the data folder.
             artikel(3);
             zustand().VorschauAdobe = 1;
             return k.datenpfad() + zustand().ArbeitsplatzKennung + QStringLiteral("tmp.pdf");
         },
         [](Kind&) {
             zustand().GewaehlteArtikelnummer = QStringLiteral("A-0001");
             // The form is loaded, shown and driven by its button. entlade unloads it, so the
             // limited run starts on a fresh instance.
             auto* f = Zavevoz_Artikeletiketten::instanz();
             f->Form_Load();
             f->show();
             f->findChild<QPushButton*>(QStringLiteral("Command2"))->click();
             Zavevoz_Artikeletiketten::entlade();
         }},
        {"Artikelbild", "ein Bild eines Artikels",
         [](Kind&) {
             return artikelbild::Webordner() + QDir::separator() +
                    artikelbild::Bildname(QStringLiteral("A-1"), 2);
         },
         [](Kind&) {
             // SchreibeBild hands back a value only in some cases, and melde runs only then,
             // naming the picture.
             if (const auto f = artikelbild::SchreibeBild(rauschen(400, 300),
                                                          artikelbild::Bildname(QStringLiteral("A-1"), 2), 2))
                 dateischreiber::melde(*f, QStringLiteral("Bild"));
         }},
        {"Webbildsicherung", "ein Bild in die Sicherung",
         [](Kind&) {
             // The road moves the picture into the backup folder. zurueck saves it again because
             // the free run moved it away, and pruefe requires it to stay in the web folder when
             // the move fails.
             QDir().mkpath(webshop::Webordner());
             rauschen(300, 200).save(webshop::Webordner() + QStringLiteral("bild.jpg"), "JPG");
             return webshop::Sicherungsordner() + QStringLiteral("bild.jpg");
         },
         [](Kind&) {
             dateischreiber::melde(webshop::VerschiebeInSicherung(QStringLiteral("bild.jpg")),
                                   QStringLiteral("Web"));
         },
         false,
         [](Kind&) { rauschen(300, 200).save(webshop::Webordner() + QStringLiteral("bild.jpg"), "JPG"); },
         [](Kind&) {
             EXPECT_TRUE(QFileInfo::exists(webshop::Webordner() + QStringLiteral("bild.jpg")))
                 << "the picture stays";
         }},
        {"Scan als JPEG", "die Umwandlung der Seiten",
         [](Kind&) {
             // The road converts the page bitmap into a JPEG, with every page accepted by the
             // callback. zurueck restores the bitmap, and pruefe requires that a failed conversion
             // keeps it.
             dokumentenscan::BereiteScanordnerVor();
             rauschen(400, 500).save(dokumentenscan::Scanordner() + QStringLiteral("4711_S1.bmp"), "BMP");
             return dokumentenscan::Scanordner() + QStringLiteral("4711_S1.jpg");
         },
         [](Kind&) {
             const auto u = dokumentenscan::WandleBitmapsUm([](const QString&) { return true; });
             if (!u.fehlgeschlagen.isEmpty())
                 dialoge::meldung(QStringLiteral("Nicht umgewandelt: ") + u.fehlgeschlagen.join(u' '));
         },
         false,
         [](Kind&) {
             rauschen(400, 500).save(dokumentenscan::Scanordner() + QStringLiteral("4711_S1.bmp"), "BMP");
         },
         [](Kind&) {
             EXPECT_TRUE(QFileInfo::exists(dokumentenscan::Scanordner() + QStringLiteral("4711_S1.bmp")));
         }},
        {"QR-Code-Bild", "der Testcode des Registers",
         [](Kind& k) { return k.aus(QStringLiteral("QR_Test.png")); },
         [](Kind& k) {
             // Twenty repetitions make the code dense, so its PNG is large enough to cut.
             QString text = QString(QStringLiteral("TovikZavevoz QR-Testcode ")).repeated(20);
             ErzeugeQRCode(text, k.aus(QStringLiteral("QR_Test.png")));
         }},
        {"Formular",
         "eine Vorlage speichern",
         [](Kind&) { return Formularpfad(QStringLiteral("Rechnung")); },
         [](Kind&) {
             // Elements 14 to 100 are copies of element 1 with long text, which makes the saved
             // form large. alt lays the standard form down as the old file, so it is a readable
             // form.
             Formularelemente e = Standardformular();
             for (int i = 14; i <= 100; ++i) {
                 e[std::size_t(i)] = e[1];
                 e[std::size_t(i)].inhalt = QStringLiteral("Element %1 ").arg(i).repeated(8);
             }
             zustand().GeladeneFormularelemente = e;
             SpeichereFormular(Formularpfad(QStringLiteral("Rechnung")));
         },
         false,
         {},
         [](Kind& k) {
             // The old file is loaded as it was: nothing cut is taken for damaged.
             k.weg().log.clear();
             LadeFormular(Formularpfad(QStringLiteral("Rechnung")));
             EXPECT_FALSE(k.weg().log.join(u'\n').contains(u"beschädigt"))
                 << k.weg().log.join(u'\n').toStdString();
         },
         [](Kind&) { return FormularDaten(Standardformular()); }},
        {"Formularvorlage", "ein neues Formular aus der Vorlage",
         [](Kind&) {
             // With no stock template and no form of this name, loading creates the new form from
             // the template. The road is marked new, and zurueck removes both files after the free
             // run.
             QFile::remove(zustand().Datenpfad + QStringLiteral("vorlage.txt"));
             return Formularpfad(QStringLiteral("Neues Formular"));
         },
         [](Kind&) { LadeFormular(Formularpfad(QStringLiteral("Neues Formular"))); }, true,
         [](Kind&) {
             QFile::remove(zustand().Datenpfad + QStringLiteral("vorlage.txt"));
             QFile::remove(Formularpfad(QStringLiteral("Neues Formular")));
         },
         [](Kind&) {
             const QByteArray vorlage = lies(zustand().Datenpfad + QStringLiteral("vorlage.txt"));
             // Either no template was left, or the one left parses whole.
             EXPECT_TRUE(vorlage.isEmpty() || LeseFormularDaten(vorlage)) << "no cut stock template";
         }},
        {"Formularkopie", "ein Formular kopieren",
         [](Kind&) {
             // The source form is saved first with long text, so copying it to "Kopie" writes a
             // file of real size.
             Formularelemente e = Standardformular();
             for (int i = 14; i <= 100; ++i)
                 e[std::size_t(i)].inhalt = QStringLiteral("Text %1 ").arg(i).repeated(6);
             zustand().GeladeneFormularelemente = e;
             EXPECT_TRUE(SpeichereFormular(Formularpfad(QStringLiteral("Rechnung"))));
             return Formularpfad(QStringLiteral("Kopie"));
         },
         [](Kind&) {
             QString fehler;
             if (!KopiereFormular(QStringLiteral("Rechnung"), QStringLiteral("Kopie"), fehler))
                 dialoge::meldung(fehler);
         }},
        {"Mandantenanlage", "ein neuer leerer Mandant",
         [](Kind& k) {
             // The data folder's template, repeated twenty times, is what the new company copies
             // into "mandant2".
             schreibeRoh(k.datenpfad() + QStringLiteral("vorlage.txt"),
                         FormularDaten(Standardformular()).repeated(20));
             return k.aus(QStringLiteral("mandant2/vorlage.txt"));
         },
         [](Kind& k) {
             dateischreiber::melde(LegeLeerenMandantenAn(k.aus(QStringLiteral("mandant2")), k.datenpfad()),
                                   QStringLiteral("Mandant"));
         },
         true, [](Kind& k) { QDir(k.aus(QStringLiteral("mandant2"))).removeRecursively(); },
         [](Kind& k) {
             EXPECT_FALSE(QFileInfo::exists(k.aus(QStringLiteral("mandant2")))) << "no half-made company";
         }},
        {"Dokument speichern", "als PDF", [](Kind& k) { return k.aus(QStringLiteral("Dokument.pdf")); },
         [](Kind&) {
             // The two rows share the name "Dokument speichern" and differ in fall and in file
             // name, so each has a key of its own.
             druck::Dokument d;
             d.OpenDoc();
             for (int z = 0; z < 60; ++z) d.PrintBox(2, 2 + z * 0.4, QStringLiteral("Zeile %1 äöü €").arg(z));
             d.Picture(2, 26, 12, 28, rauschen(300, 80));
             d.SaveFileName = QStringLiteral("Dokument.pdf");
             d.DocExportType = 2;
             d.SaveFileDialog();
         }},
        {"Dokument speichern", "als .vpe", [](Kind& k) { return k.aus(QStringLiteral("Dokument.vpe")); },
         [](Kind&) {
             druck::Dokument d;
             d.OpenDoc();
             for (int z = 0; z < 60; ++z) d.PrintBox(2, 2 + z * 0.4, QStringLiteral("Zeile %1 äöü €").arg(z));
             d.Picture(2, 26, 12, 28, rauschen(300, 80));
             d.SaveFileName = QStringLiteral("Dokument.vpe");
             d.DocExportType = 1;
             d.SaveFileDialog();
         }},
        {"Druck in Datei", "der Druckerdialog schreibt eine PDF-Datei",
         [](Kind& k) {
             // Clears the installed print service before printing to the file named in Druckdatei.
             druck::setzeDruckdienst(nullptr);
             return k.aus(QStringLiteral("gedruckt.pdf"));
         },
         [](Kind& k) {
             druck::Dokument d;
             d.OpenDoc();
             for (int z = 0; z < 60; ++z) d.PrintBox(2, 2 + z * 0.4, QStringLiteral("Zeile %1 äöü €").arg(z));
             d.Picture(2, 26, 12, 28, rauschen(300, 80));
             d.Druckdatei = k.aus(QStringLiteral("gedruckt.pdf"));
             // A failed print is shown as a message, which lauf requires to name the file.
             if (!d.PrintDoc(false)) dialoge::meldung(d.letzterFehler());
         }},
        {"Druckereinrichtung", "die Einrichtung eines Formulars",
         [](Kind& k) { return k.aus(QStringLiteral("PC1xyz")); },
         [](Kind& k) {
             // Gives the scripted dialogs an answer for the printer setup's dialog. The setup
             // itself writes the file "PC1xyz".
             k.weg().wert(QStringLiteral("Drucker Druckereinrichtung"),
                          k.aus(QStringLiteral("etiketten.pdf")));
             druck::Dokument d;
             d.SetupPrinter(k.aus(QStringLiteral("PC1xyz")), 0);
         }},
        {"Scanseite", "eine Seite vom Scanner",
         [](Kind& k) {
             // SANE reads its configuration once per process: this child's own, with its test device.
             qputenv("SANE_CONFIG_DIR", QFile::encodeName(k.aus(QStringLiteral("sane"))));
             // dll.conf loads only the "test" backend; test.conf describes one colour device with
             // a small scan area, so a page scans quickly.
             schreibeRoh(k.aus(QStringLiteral("sane/dll.conf")), "test\n");
             schreibeRoh(k.aus(QStringLiteral("sane/test.conf")),
                         "number_of_devices 1\nmode Color\ndepth 8\ntest-picture \"Color pattern\"\n"
                         "resolution 200.0\ntl_x 0.0\ntl_y 0.0\nbr_x 60.0\nbr_y 60.0\n");
             HalteSaneTestgeraetGeladen();
             return k.aus(QStringLiteral("LS 4711_S1.bmp"));
         },
         [](Kind& k) {
             // The scan's result is checked, and any other outcome than Gescannt is shown as a
             // message.
             const scanner::Scan s =
                 scanner::aktiv().scanneSeite(QString(), k.aus(QStringLiteral("LS 4711_S1.bmp")));
             if (s.ergebnis != scanner::Ergebnis::Gescannt) dialoge::meldung(s.meldung);
         }},
        {"Ziparchiv", "ein Ordner gepackt",
         [](Kind& k) {
             // Four noise bitmaps of 200 by 200 give the archive content that does not compress.
             QDir().mkpath(k.aus(QStringLiteral("packen")));
             for (int i = 0; i < 4; ++i)
                 rauschen(200, 200).save(k.aus(QStringLiteral("packen/bild%1.bmp").arg(i)), "BMP");
             return k.aus(QStringLiteral("s.zip"));
         },
         [](Kind& k) { ZippeOrdner(k.aus(QStringLiteral("packen")), k.aus(QStringLiteral("s.zip"))); }},
        {"Datensicherung", "die Sicherung des Datenordners",
         [](Kind& k) {
             // 300 receipts and a noise bitmap in the data folder make the backup large. Its name
             // is made from the computer's name, the company and today's date.
             belege(300);
             rauschen(300, 300).save(k.datenpfad() + QStringLiteral("bild.bmp"), "BMP");
             return QDir(k.ausordner())
                 .filePath(Sicherungsdateiname(HoleComputername(), zustand().MandantBezeichnung,
                                               uebersicht::jetzt().date()));
         },
         [](Kind&) { Datensicherung(); }},
        {"Einstellungsexport", "die Einstellungen für einen anderen Rechner",
         [](Kind& k) {
             // Three hundred settings with umlauts make the exported registry file large.
             for (int i = 0; i < 300; ++i)
                 SchreibeEinstellung(AnwendungZavevoz, AbschnittDeduziz, QStringLiteral("Wert%1").arg(i),
                                     QStringLiteral("Inhalt %1 mit Umlauten äöü").arg(i));
             return k.aus(QStringLiteral("Settings.reg"));
         },
         [](Kind& k) {
             dateischreiber::melde(
                 ExportiereEinstellungen(k.aus(QStringLiteral("Settings.reg")), Exportart::FuerAndereRechner),
                 QStringLiteral("Einstellungen speichern"));
         }},
        {"Zavevozsdaten exportieren", "die Belegdatei ohne Passwort",
         [](Kind& k) {
             belege(300);
             return k.aus(QStringLiteral("Zavevoz_Zavevoz.mdb"));
         },
         [](Kind&) { KopiereZavevozsdatenOhnePasswort(); }},
        {"Shopdatei", "die Datei für den Webshop",
         [](Kind& k) {
             // Fills slots 1 to 300 of the loaded articles, each marked for the web, and sets the
             // count to match, so the shop file holds all of them.
             auto& z = zustand();
             for (int i = 1; i <= 300; ++i) {
                 ArtikelSatz& a = z.GeladeneArtikel[i];
                 a.artikelnummer = QStringLiteral("A-%1").arg(i);
                 a.bezeichnung = QStringLiteral("Werkzeug Nummer %1 aus gehärtetem Stahl").arg(i);
                 a.web = 1;
             }
             z.AnzahlArtikel = 300;
             return k.datenpfad() + QStringLiteral("onlineshop.mdb");
         },
         [](Kind&) {
             // A database error from the cut write becomes a reported message instead of an
             // exception that would end the child.
             try {
                 ExportiereOnlineshopDatenbank();
             } catch (const datenbank::Fehler& f) {
                 MeldeDatenbankfehler(f);
             }
         }},
    };
    return s;
}

// The ways of the registry that write no file of their own on any road of the table, with the reason.
const std::map<QString, QString> OhneStrasse = {
    {"Ordnermarke", "an empty marker file: no byte to cut"},
    {"Einstellungsdatei",
     "the settings store, run under a file-size limit in a child of its own: "
     "Einstellungen.EinKurzerSchreibvorgangLaesstDieAlteDateiByteFuerByte"},
};

// Runs a road twice. The free run gives the whole file and its size; then the old file is laid
// down (or removed for a new file) and the road runs again under a size limit. After that the old
// bytes, a message naming the file, that nothing was opened, and that no temporary file is left
// are all checked.
void Kind::lauf(const Strasse& s) {
    const QString ziel = s.vorbereiten(*this);
    // The free run: the file whole.
    s.lauf(*this);
    // Without a file from the free run there is no size to cut at. The log is printed to show why
    // the road wrote nothing.
    ASSERT_TRUE(QFileInfo::exists(ziel)) << ziel.toStdString() << "\n" << weg().log.join(u'\n').toStdString();
    const qint64 ganz = QFileInfo(ziel).size();
    // A size of zero would make every limit zero and every cut meaningless.
    ASSERT_GT(ganz, 0);
    // The file that was there before, and what the free run used up.
    const QByteArray alt = s.alt ? s.alt(*this) : QByteArray("ALT ") + QByteArray(s.name).repeated(40);
    if (s.neu)
        QFile::remove(ziel);
    else
        schreibeRoh(ziel, alt);
    // zurueck runs after the old file is laid down, restoring what the free run used up.
    if (s.zurueck) s.zurueck(*this);
    // Only the limited run's messages and openings may count, so both records are cleared here.
    weg().log.clear();
    geoeffnet_.clear();
    const qint64 limit = grenze(Kindwert(GrenzenVariable), ganz);
    {
        // The limit holds only inside this block and is lifted at its end, so the checks below
        // read and list files freely.
        const Dateigroessengrenze g(limit);
        s.lauf(*this);
    }
    if (s.neu)
        EXPECT_FALSE(QFileInfo::exists(ziel)) << "a file cut at " << limit << " of " << ganz << " bytes";
    else
        EXPECT_EQ(lies(ziel), alt) << "cut at " << limit << " of " << ganz << " bytes";
    const QString log = weg().log.join(u'\n');
    // The message must carry the file's name without its last suffix: "Rechnung RE1001.pdf" gives
    // "Rechnung RE1001", and "s.zip" gives "s".
    EXPECT_TRUE(log.contains(QFileInfo(ziel).completeBaseName())) << "a message naming the file:\n"
                                                                  << log.toStdString();
    EXPECT_TRUE(geoeffnet_.isEmpty()) << geoeffnet_.join(u' ').toStdString();
    // A leftover would be a hidden file beside the target, such as ".kunden.csv.<anything>.neu".
    const QStringList reste = QDir(QFileInfo(ziel).absolutePath())
                                  .entryList({u'.' + QFileInfo(ziel).fileName() + QStringLiteral(".*.neu")},
                                             QDir::Files | QDir::Hidden);
    EXPECT_TRUE(reste.isEmpty()) << reste.join(u' ').toStdString();
    // The road's own checks come last, after the common ones.
    if (s.pruefe) s.pruefe(*this);
}

// Runs one road of the table in this (child) process, at the size its parent chose.
TEST_F(Kind, DISABLED_Strasse) {
    // For example, "Dokument speichern/als PDF" selects the row with the PDF export. The first
    // match runs and ends the test.
    const QString name = Kindwert(StrassenVariable);
    for (const Strasse& s : Strassen())
        if (QString::fromUtf8(s.name) + u'/' + QString::fromUtf8(s.fall) == name) return lauf(s);
    FAIL() << "keine Straße " << name.toStdString();
}

// The cases of the issue through the main window: the customer view's "CSV-Export" and the catalogue print,
// each over an earlier file, under the limit its parent chose.
class Fensterkind : public ProgrammTest {
  protected:
    // Same dialog set-up as Kind, over the whole program's fixture and without a preset answer:
    // each case gives its own answers.
    void SetUp() override {
        ProgrammTest::SetUp();
        ASSERT_TRUE(aus_.isValid());
        auto eigene = std::make_unique<programmtest::Wegdialoge>();
        weg_ = eigene.get();
        skript_ = dialoge::setzeDialoge(std::move(eigene));
    }
    void TearDown() override {
        dialoge::setzeDialoge(std::move(skript_));
        ProgrammTest::TearDown();
    }

    QTemporaryDir aus_;
    programmtest::Wegdialoge* weg_ = nullptr;
    std::unique_ptr<dialoge::Dialoge> skript_;
};

// Disabled so a normal run skips it; the parent starts it in a child with the case and size set.
TEST_F(Fensterkind, DISABLED_Fall) {
    const QString fall = Kindwert(StrassenVariable);
    kunden(300);
    artikel(150);
    QString ziel;
    std::function<void(Zavevoz_Hauptform&)> schritt;
    // Uses EXPECT rather than ASSERT, so a missing button is reported and the step goes on.
    const auto knopf = [](Zavevoz_Hauptform& h, const char* name) {
        auto* k = h.findChild<QAbstractButton*>(QString::fromLatin1(name));
        EXPECT_NE(k, nullptr) << name;
        if (k) k->click();
    };
    // Opens the customer view, answers the "CSV-Export" dialog with the target path, then presses
    // the export button.
    if (fall == u"Kundenansicht") {
        ziel = aus_.filePath(QStringLiteral("KundenExport.csv"));
        // The step captures the target and knopf by reference. It is only called inside starte,
        // while both still exist.
        schritt = [&](Zavevoz_Hauptform& h) {
            knopf(h, "Command12");
            weg_->wert(QStringLiteral("CSV-Export"), ziel);
            knopf(h, "Command40");
        };
    } else if (fall == u"Katalog") {
        ziel = datenordner() + QStringLiteral("Katalog.pdf");
        schritt = [&](Zavevoz_Hauptform& h) {
            knopf(h, "Command1");
            knopf(h, "Command3");
            // The menu action is checked by its text, so a changed menu fails instead of printing
            // another catalogue.
            auto* a = h.findChild<QAction*>(QStringLiteral("katalogdruckmenue(3)"));
            ASSERT_NE(a, nullptr);
            EXPECT_EQ(a->text(), QStringLiteral("Artikelkatalog einfach mit VK Preisen"));
            a->trigger();
        };
    } else {
        FAIL() << "kein Fall " << fall.toStdString();
    }
    // Runs the step twice on the main window: once freely to make and size the file, then over an
    // old file under the limit.
    const int code = starte([&](Zavevoz_Hauptform& h) {
        schritt(h);
        ASSERT_TRUE(QFileInfo::exists(ziel)) << weg_->log.join(u'\n').toStdString();
        // The free run must open exactly the written file. The limited run below must open
        // nothing.
        EXPECT_EQ(geoeffnet_, QStringList{ziel}) << "a whole file is opened";
        const qint64 ganz = QFileInfo(ziel).size();
        const QByteArray alt = "die Datei von gestern";
        schreibeRoh(ziel, alt);
        geoeffnet_.clear();
        weg_->log.clear();
        {
            const Dateigroessengrenze g(grenze(Kindwert(GrenzenVariable), ganz));
            schritt(h);
        }
        EXPECT_EQ(lies(ziel), alt);
        EXPECT_TRUE(geoeffnet_.isEmpty()) << geoeffnet_.join(u' ').toStdString();
        // The message names the file with the platform's separators.
        EXPECT_TRUE(
            weg_->log.join(u'\n').contains(QStringLiteral("Die Datei \"%1\" konnte nicht geschrieben werden.")
                                               .arg(QDir::toNativeSeparators(ziel))))
            << weg_->log.join(u'\n').toStdString();
    });
    EXPECT_EQ(code, 0);
}

}  // namespace ganzedateien

using namespace ganzedateien;

// Runs every main-window case at every cut size, each in its own child. The trace names the case
// and the size of any failure.
TEST(GanzeDateien, KundenansichtUndKatalogImHauptfenster) {
    for (const char* fall : {"Kundenansicht", "Katalog"}) {
        for (const char* g : Grenzen) {
            SCOPED_TRACE(std::string(fall) + " bei " + g);
            const Kindlauf k =
                FuehreKindtestAus(QStringLiteral("Fensterkind.DISABLED_Fall"),
                                  {{QString::fromLatin1(StrassenVariable), QString::fromLatin1(fall)},
                                   {QString::fromLatin1(GrenzenVariable), QString::fromLatin1(g)}});
            EXPECT_EQ(k.code, 0) << k.ausgabe.toStdString();
        }
    }
}

// Runs each road of the table at each cut size in a child of its own and collects the names it
// ran. It then fails on any export way of the registry that neither ran nor is listed in
// OhneStrasse.
TEST(GanzeDateien, JederSchreibwegLaeuftUnterEinerDateigroessengrenze) {
    std::set<QString> gelaufen;
    for (const Strasse& s : Strassen()) {
        gelaufen.insert(QString::fromUtf8(s.name));
        for (const char* g : Grenzen) {
            const QString name = QString::fromUtf8(s.name) + u'/' + QString::fromUtf8(s.fall);
            SCOPED_TRACE((name + QStringLiteral(" bei ") + QString::fromLatin1(g)).toStdString());
            const Kindlauf k =
                FuehreKindtestAus(QStringLiteral("Kind.DISABLED_Strasse"),
                                  {{QString::fromLatin1(StrassenVariable), name},
                                   {QString::fromLatin1(GrenzenVariable), QString::fromLatin1(g)}});
            EXPECT_EQ(k.code, 0) << k.ausgabe.toStdString();
        }
    }
    // Every way of the registry that writes has its road.
    QStringList fehlt;
    for (const Dateiweg* w : AlleDateiwege()) {
        const QString n = QString::fromUtf8(w->name);
        // Only export ways need a road. A way counts once any of its rows has run, or when it is
        // named with its reason.
        if (w->richtung != Dateirichtung::Export || gelaufen.count(n) || OhneStrasse.count(n)) continue;
        fehlt << n;
    }
    EXPECT_TRUE(fehlt.isEmpty()) << "ohne Straße: " << fehlt.join(u' ').toStdString();
}
