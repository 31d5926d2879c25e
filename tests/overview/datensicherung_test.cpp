// The backup of the data folder: the archive's name, the progress bar's rule, the archive's content (it
// unpacks into a data folder the program reads), the settings, a second backup on the same day, and the
// failures (a cancelled choice, the data folder as target, a zip that cannot be written, a settings export
// that cannot be written while the data are still backed up).
#include <QApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QPixmap>
#include <QPointer>
#include <QProcess>
#include <QScopeGuard>
#include <QScreen>
#include <QTemporaryDir>
#include <QThread>

#include <fcntl.h>
#include <unistd.h>

#include <atomic>
#include <memory>
#include <string_view>

#include "core/module1.h"
#include "core/twips.h"
#include "datastore/lager.h"
#include "overview/datensicherung.h"
#include "overview/werkzeugrahmen.h"
#include "platform/datenbank.h"
#include "platform/zip.h"
#include "support/arbeitsplaetze.h"
#include "support/fenstersystem.h"
#include "support/sqlcipherschale.h"
#include "support/testdaten.h"
#include "uebersichttest.h"

namespace {

class Datensicherungstest : public UebersichtTest {
  protected:
    void SetUp() override {
        UebersichtTest::SetUp();
        ASSERT_TRUE(ziel_.isValid());
        zustand().MandantBezeichnung = QStringLiteral("Muster ");
        speichere({beleg("RE-1", Rechnung, QDate(2025, 3, 1), 100)});
        schreibe("PDF/Rechnung_RE-1.pdf", "%PDF-1.4");
        schreibe("SCANS/RE-1_S1.bmp", "BM");
        schreibe("WEB/bild.jpg", "jpg");
        schreibe("vorlage.txt", "Vorlage");
    }
    void schreibe(const QString& name, const QByteArray& inhalt) {
        const QString pfad = datei(name);
        QDir().mkpath(QFileInfo(pfad).absolutePath());
        QFile f(pfad);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(inhalt);
    }
    static void setze(const char* schluessel, const char* wert) {
        SchreibeEinstellung(AnwendungZavevoz, AbschnittDeduziz, QString::fromLatin1(schluessel),
                            QString::fromLatin1(wert));
    }
    QString zielordner() const { return QDir::toNativeSeparators(ziel_.path()); }
    QString archiv() const {
        return QDir(ziel_.path())
            .filePath(Sicherungsdateiname(HoleComputername(), QStringLiteral("Muster"), QDate(2025, 3, 15)));
    }
    // Runs the backup; returns its frame (still there until the event loop deletes it).
    Sicherungsfortschritt* sichere() {
        Datensicherung();
        return LaufendeDatensicherung();
    }
    // The archive unpacked by another zip reader into a folder of its own.
    QString entpacke() {
        auto ordner = std::make_unique<QTemporaryDir>();
        QProcess p;
        p.start(QStringLiteral("/usr/bin/python3"), {QStringLiteral("-m"), QStringLiteral("zipfile"),
                                                     QStringLiteral("-e"), archiv(), ordner->path()});
        EXPECT_TRUE(p.waitForFinished(30000));
        EXPECT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
        entpackt_.push_back(std::move(ordner));
        return entpackt_.back()->path();
    }
    // A database file read by the stock shell with its password.
    static QString schale(const QString& pfad, const char* sql) {
        const Schalenergebnis r =
            FuehreSqlcipherAus(pfad, Datenbankschluessel(QFileInfo(pfad).fileName()), QString::fromUtf8(sql));
        EXPECT_TRUE(r.ok()) << r.fehler.toStdString();
        return r.ausgabe.trimmed();
    }

    QTemporaryDir ziel_;
    std::vector<std::unique_ptr<QTemporaryDir>> entpackt_;
};

}  // namespace

TEST(Sicherungsregeln, DateinameUndBalken) {
    const QDate tag(2024, 5, 17);
    EXPECT_EQ(Sicherungsdateiname("KASSE1", "Muster", tag), "KASSE1 Muster Deduziz Sicherung 05-17-2024.zip");
    EXPECT_EQ(Sicherungsdateiname("KASSE1", "", tag), "KASSE1 Deduziz Sicherung 05-17-2024.zip");
    // The outer blanks of the joined text go, the inner ones stay.
    EXPECT_EQ(Sicherungsdateiname("KASSE1", " Muster & Co ", tag),
              "KASSE1  Muster & Co Deduziz Sicherung 05-17-2024.zip");
    // Characters no file name holds stay in the chosen folder, escaped so that no other company's name
    // gives the same archive ("Huber_Söhne" keeps its name).
    EXPECT_EQ(Sicherungsdateiname("KASSE1", "Huber/Söhne: \"A*B\"", tag),
              "KASSE1 Huber~2FSöhne~3A ~22A~2AB~22 Deduziz Sicherung 05-17-2024.zip");
    EXPECT_EQ(Sicherungsdateiname("KASSE1", "Huber_Söhne", tag),
              "KASSE1 Huber_Söhne Deduziz Sicherung 05-17-2024.zip");
    EXPECT_EQ(Sicherungsdateiname("K", "../..", tag), "K ..~2F.. Deduziz Sicherung 05-17-2024.zip");

    struct Fall {
        const char* text;
        std::optional<int> breite;
    };
    for (const Fall& f :
         {Fall{"105", 4930}, Fall{"100", 4684}, Fall{"6", 49}, Fall{"5", std::nullopt},
          Fall{"0", std::nullopt}, Fall{"abc", std::nullopt}, Fall{"50 %", 2218}, Fall{"", std::nullopt}})
        EXPECT_EQ(Sicherungsbalkenbreite(QString::fromLatin1(f.text)), f.breite) << f.text;
}

TEST_F(Datensicherungstest, ArchivMitAllenDateienUndEinstellungen) {
    setze("Backup_Zaehler", "7");
    // A file the database keeps beside a data file for a moment (a commit over several files): not archived,
    // as it may be gone before it is read.
    const QString augenblick = datei(Dateien::Zavevoz + QStringLiteral("-mj1A2B3C4D"));
    {
        QFile f(augenblick);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("x");
    }
    dlg().erwarteOrdner(zielordner());
    dlg().erwarteMeldung(dialoge::Antwort::OK, "Datensicherung abgeschlossen!");
    Sicherungsfortschritt* rahmen = sichere();
    ASSERT_TRUE(dlg().alleVerbraucht());
    const auto& meldung = dlg().aufzeichnung().back();
    EXPECT_EQ(meldung.titel, "Datensicherung");
    EXPECT_EQ(meldung.symbol, dialoge::Symbol::Information);
    EXPECT_EQ(dlg().aufzeichnung().front().titel, "Bitte wählen Sie ein Verzeichnis für die Datensicherung");

    ASSERT_TRUE(QFileInfo::exists(archiv())) << archiv().toStdString();
    const QStringList eintraege = ziparchiv::eintraege(archiv());
    for (const char* name : {"Zavevoz_Zavevoz.mdb", "PDF/Rechnung_RE-1.pdf", "SCANS/RE-1_S1.bmp",
                             "WEB/bild.jpg", "vorlage.txt", "tovikzavevoz.reg"})
        EXPECT_TRUE(eintraege.contains(QString::fromLatin1(name))) << name;
    EXPECT_FALSE(eintraege.contains(QFileInfo(augenblick).fileName()));
    EXPECT_TRUE(QFileInfo::exists(datei("tovikzavevoz.reg"))) << "the export stays in the data folder";
    EXPECT_TRUE(bool(ziparchiv::pruefeArchiv(archiv())));
    EXPECT_EQ(einstellung("Sicherungspfad"), zielordner());
    EXPECT_EQ(einstellung("Backup_Zaehler"), "0");

    // The frame: sizes, the bar at its end, hidden again.
    ASSERT_NE(rahmen, nullptr);
    EXPECT_TRUE(rahmen->isHidden());
    EXPECT_EQ(rahmen->balkenbreiteTwips(), 4930);
    EXPECT_EQ(rahmen->findChild<QLabel*>("Label11")->text(), "Alle Dateien werden gesichert ...");
    EXPECT_EQ(rahmen->findChild<QLabel*>("Label26")->text(), " KB") << "3 bytes round to no digits";
    EXPECT_FALSE(rahmen->findChild<QLabel*>("Label25")->text().isEmpty());

    // Unpacked, it is a data folder the program reads.
    QTemporaryDir entpackt;
    QProcess p;
    p.start(QStringLiteral("/usr/bin/python3"), {QStringLiteral("-m"), QStringLiteral("zipfile"),
                                                 QStringLiteral("-e"), archiv(), entpackt.path()});
    ASSERT_TRUE(p.waitForFinished(30000));
    ASSERT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
    zustand().Datenpfad = QDir::toNativeSeparators(entpackt.path()) + QDir::separator();
    EXPECT_EQ(ZahlVon(gespeichert("RE-1").nettobetrag), 100);
}

// The data folder's "PDF" is a link to a folder on another disk: its files are in the archive under "PDF/"
// and in the sizes shown. A link that leads nowhere is named, and the backup is not called complete; a link
// back into the data folder is named and not followed again.
TEST_F(Datensicherungstest, OrdnerverweiseWerdenGesichertOderGenannt) {
    QTemporaryDir andererDatentraeger;
    ASSERT_TRUE(andererDatentraeger.isValid());
    QDir(datei("PDF")).removeRecursively();
    const QString pdf = andererDatentraeger.filePath("PDF");
    QDir().mkpath(pdf);
    {
        QFile f(pdf + "/Rechnung_RE-1.pdf");
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(QByteArray(3 * 1024 * 1024, 'p'));
    }
    ASSERT_TRUE(QFile::link(pdf, datei("PDF")));
    ASSERT_TRUE(QFile::link(datenordner(), datei("SCANS/zurueck")));

    dlg().erwarteOrdner(zielordner());
    dlg().erwarteMeldung(dialoge::Antwort::OK, "Datensicherung abgeschlossen!");
    Sicherungsfortschritt* rahmen = sichere();
    ASSERT_TRUE(dlg().alleVerbraucht());
    const QString meldung = dlg().aufzeichnung().back().text;
    EXPECT_TRUE(meldung.contains("\"SCANS/zurueck\"")) << meldung.toStdString();
    EXPECT_FALSE(meldung.contains("nicht vollständig")) << meldung.toStdString();
    const QString entpackt = entpacke();
    QFile gesichert(entpackt + "/PDF/Rechnung_RE-1.pdf");
    ASSERT_TRUE(gesichert.open(QIODevice::ReadOnly));
    EXPECT_EQ(gesichert.readAll(), QByteArray(3 * 1024 * 1024, 'p'));
    EXPECT_FALSE(QFileInfo::exists(entpackt + "/SCANS/zurueck/vorlage.txt"));
    ASSERT_NE(rahmen, nullptr);
    EXPECT_EQ(rahmen->findChild<QLabel*>("Label27")->text(), "3 MB");

    // The other disk is gone: "PDF" leads nowhere.
    ASSERT_TRUE(QDir(pdf).removeRecursively());
    QFile::remove(archiv());
    dlg().erwarteMeldung(dialoge::Antwort::Ja, "Soll der letzte Sicherungsordner");
    dlg().erwarteMeldung(dialoge::Antwort::OK,
                         "Die Datensicherung wurde erstellt, ist aber nicht vollständig!");
    sichere();
    ASSERT_TRUE(dlg().alleVerbraucht());
    const auto& unvollstaendig = dlg().aufzeichnung().back();
    EXPECT_TRUE(unvollstaendig.text.contains("\"PDF\" verweist auf \"" + QDir::toNativeSeparators(pdf)))
        << unvollstaendig.text.toStdString();
    EXPECT_FALSE(unvollstaendig.text.contains("abgeschlossen")) << unvollstaendig.text.toStdString();
    EXPECT_EQ(unvollstaendig.symbol, dialoge::Symbol::Ausruf);
    EXPECT_TRUE(ziparchiv::eintraege(archiv()).contains("vorlage.txt"));
}

// Every folder is in the archive once, and the note tells each link not followed as it is: "Archiv" leads to
// the data folder's own "PDF" (packed as "PDF"); inside "Fremd" (a link to a folder elsewhere, followed) a
// link to its own "unter" is packed as "Fremd/unter"; a link back to the folder it lies in is a loop.
TEST_F(Datensicherungstest, JederOrdnerEinmalUndJederVerweisWieErIst) {
    QTemporaryDir woanders;
    ASSERT_TRUE(woanders.isValid());
    QDir().mkpath(woanders.filePath("unter"));
    {
        QFile f(woanders.filePath("unter/notiz.txt"));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("Notiz");
    }
    ASSERT_TRUE(QFile::link(datei("PDF"), datei("Archiv")));
    ASSERT_TRUE(QFile::link(woanders.path(), datei("Fremd")));
    ASSERT_TRUE(QFile::link(woanders.filePath("unter"), woanders.filePath("zum_unter")));
    ASSERT_TRUE(QFile::link(woanders.path(), woanders.filePath("unter/zurueck")));

    dlg().erwarteOrdner(zielordner());
    dlg().erwarteMeldung(dialoge::Antwort::OK, "Datensicherung abgeschlossen!");
    sichere();
    ASSERT_TRUE(dlg().alleVerbraucht());
    const QString meldung = dlg().aufzeichnung().back().text;
    EXPECT_TRUE(meldung.contains("\"Archiv\" verweist auf \"" + QDir::toNativeSeparators(datei("PDF")) +
                                 "\", einen Ordner, der schon als \"PDF\" gesichert ist"))
        << meldung.toStdString();
    EXPECT_TRUE(meldung.contains("\"Fremd/zum_unter\" verweist auf \"" +
                                 QDir::toNativeSeparators(woanders.filePath("unter")) +
                                 "\", einen Ordner, der schon als \"Fremd/unter\" gesichert ist"))
        << meldung.toStdString();
    EXPECT_TRUE(meldung.contains("\"Fremd/unter/zurueck\" verweist auf \"" +
                                 QDir::toNativeSeparators(woanders.path()) +
                                 "\", einen Ordner, in dem er selbst liegt"))
        << meldung.toStdString();
    EXPECT_FALSE(meldung.contains("\"Archiv\" verweist auf \"" + QDir::toNativeSeparators(datei("PDF")) +
                                  "\", einen Ordner, in dem"));
    // Unpacked by another zip reader: each file once, under the name of the one folder it was packed in.
    const QString entpackt = entpacke();
    QStringList pdf, notiz;
    QDirIterator i(entpackt, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (i.hasNext()) {
        const QString name = QDir(entpackt).relativeFilePath(i.next());
        if (name.endsWith("Rechnung_RE-1.pdf")) pdf << name;
        if (name.endsWith("notiz.txt")) notiz << name;
    }
    EXPECT_EQ(pdf, QStringList{"PDF/Rechnung_RE-1.pdf"});
    EXPECT_EQ(notiz, QStringList{"Fremd/unter/notiz.txt"});
    QFile gesichert(entpackt + "/Fremd/unter/notiz.txt");
    ASSERT_TRUE(gesichert.open(QIODevice::ReadOnly));
    EXPECT_EQ(gesichert.readAll(), "Notiz");
}

// Two links to one folder elsewhere: it is packed once, under the name of the link met first (the order the
// file system lists them), and the other names it. A link to the folder the backup is written into (an older
// archive in it) is not followed: no archive goes into the next one, and the note says so.
TEST_F(Datensicherungstest, ZweiVerweiseAufEinenOrdnerUndDerSicherungsordner) {
    QTemporaryDir woanders;
    ASSERT_TRUE(woanders.isValid());
    {
        QFile f(woanders.filePath("notiz.txt"));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("Notiz");
        QFile alt(QDir(ziel_.path()).filePath("Sicherung_alt.zip"));
        ASSERT_TRUE(alt.open(QIODevice::WriteOnly));
        alt.write(QByteArray(1000, 'z'));
    }
    ASSERT_TRUE(QFile::link(woanders.path(), datei("Eins")));
    ASSERT_TRUE(QFile::link(woanders.path(), datei("Zwei")));
    ASSERT_TRUE(QFile::link(ziel_.path(), datei("Sicherungen")));

    dlg().erwarteOrdner(zielordner());
    dlg().erwarteMeldung(dialoge::Antwort::OK, "Datensicherung abgeschlossen!");
    sichere();
    ASSERT_TRUE(dlg().alleVerbraucht());
    const QString meldung = dlg().aufzeichnung().back().text;
    const QStringList namen = ziparchiv::eintraege(archiv());
    const bool einsGesichert = namen.contains("Eins/notiz.txt");
    EXPECT_NE(einsGesichert, namen.contains("Zwei/notiz.txt")) << namen.join(' ').toStdString();
    EXPECT_TRUE(
        meldung.contains(QStringLiteral("\"%1\" verweist auf \"%2\", einen Ordner, der schon als "
                                        "\"%3\" gesichert ist")
                             .arg(einsGesichert ? "Zwei" : "Eins", QDir::toNativeSeparators(woanders.path()),
                                  einsGesichert ? "Eins" : "Zwei")))
        << meldung.toStdString();
    for (const QString& n : namen) EXPECT_FALSE(n.startsWith("Sicherungen")) << n.toStdString();
    EXPECT_TRUE(meldung.contains("Der Ordner, in den gesichert wird, ist nicht mitgesichert"))
        << meldung.toStdString();
    EXPECT_TRUE(meldung.contains("\"Sicherungen\" (verweist auf \"" + zielordner() + "\")"))
        << meldung.toStdString();
}

// A PDF copy whose name is no UTF-8 (a Latin-1 "ü", as a Windows copy or an old archive leaves it) is in the
// archive under its own bytes, read by Python's zipfile; the backup says "abgeschlossen" only then.
TEST_F(Datensicherungstest, DateiMitFremdenBytesImNamenIstImArchiv) {
    const QByteArray roh = QFile::encodeName(datei("PDF")) + "/Rechnung_M\xfcller.pdf";
    const QByteArray inhalt("%PDF-1.4 M\xfcller");
    const auto weg = qScopeGuard([&] { ::unlink(roh.constData()); });  // Qt cannot name it to remove it
    {
        const int fd = ::open(roh.constData(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        ASSERT_GE(fd, 0);
        ASSERT_EQ(::write(fd, inhalt.constData(), std::size_t(inhalt.size())), inhalt.size());
        ::close(fd);
    }
    dlg().erwarteOrdner(zielordner());
    dlg().erwarteMeldung(dialoge::Antwort::OK, "Datensicherung abgeschlossen!");
    sichere();
    ASSERT_TRUE(dlg().alleVerbraucht()) << dlg().offeneErwartungen().toStdString();

    QProcess p;
    p.start(QStringLiteral("/usr/bin/python3"),
            {QStringLiteral("-c"),
             QStringLiteral("import sys, zipfile\n"
                            "z = zipfile.ZipFile(sys.argv[1])\n"
                            "for i in z.infolist():\n"
                            "    roh = i.filename.encode('utf-8' if i.flag_bits & 0x800 else 'cp437')\n"
                            "    print(roh.hex(), z.read(i).hex())\n"),
             archiv()});
    ASSERT_TRUE(p.waitForFinished(60000));
    const QByteArray ausgabe = p.readAllStandardOutput();
    EXPECT_TRUE(
        ausgabe.contains(QByteArray("PDF/Rechnung_M\xfcller.pdf").toHex() + ' ' + inhalt.toHex() + '\n'))
        << ausgabe.toStdString();
    EXPECT_TRUE(ausgabe.contains(QByteArray("PDF/Rechnung_RE-1.pdf").toHex())) << ausgabe.toStdString();
}

// Files a user keeps beside a database under its name and a "-" ("…mdb-Kopie", "…mdb-2023") are files of
// the data folder like any other: only the database's own passing companions stay out of the archive.
TEST_F(Datensicherungstest, KopienNebenDerDatenbankSindImArchiv) {
    const QString db = Dateien::Zavevoz;
    for (const QString& name :
         {db + QStringLiteral("-Kopie"), db + QStringLiteral("-2023.mdb"), db + QStringLiteral("-journal"),
          db + QStringLiteral("-wal"), db + QStringLiteral("-shm"), db + QStringLiteral("-mj0A1B2C9D3")})
        schreibe(name, name.toUtf8());
    dlg().erwarteOrdner(zielordner());
    dlg().erwarteMeldung(dialoge::Antwort::OK, "Datensicherung abgeschlossen!");
    sichere();
    ASSERT_TRUE(dlg().alleVerbraucht()) << dlg().offeneErwartungen().toStdString();
    const QStringList eintraege = ziparchiv::eintraege(archiv());
    EXPECT_TRUE(eintraege.contains(db + QStringLiteral("-Kopie"))) << eintraege.join(u' ').toStdString();
    EXPECT_TRUE(eintraege.contains(db + QStringLiteral("-2023.mdb"))) << eintraege.join(u' ').toStdString();
    for (const char* beiwerk : {"-journal", "-wal", "-shm", "-mj0A1B2C9D3"})
        EXPECT_FALSE(eintraege.contains(db + QString::fromLatin1(beiwerk))) << beiwerk;
}

TEST_F(Datensicherungstest, OhnePdfUndBmpUndZweiteSicherungAmSelbenTag) {
    setze("BMPPDFnichtsichern", "1");
    dlg().erwarteOrdner(zielordner());
    dlg().erwarteMeldung(dialoge::Antwort::OK, "Datensicherung abgeschlossen!");
    Sicherungsfortschritt* rahmen = sichere();
    QStringList eintraege = ziparchiv::eintraege(archiv());
    EXPECT_FALSE(eintraege.contains("PDF/Rechnung_RE-1.pdf"));
    EXPECT_FALSE(eintraege.contains("SCANS/RE-1_S1.bmp"));
    EXPECT_TRUE(eintraege.contains("WEB/bild.jpg"));
    EXPECT_TRUE(eintraege.contains("tovikzavevoz.reg"));
    EXPECT_EQ(rahmen->balkenbreiteTwips(), 4930);
    EXPECT_EQ(rahmen->findChild<QLabel*>("Label11")->text(), "Zip-Archiv wird überprüft ...");

    // The same day again: the last folder kept, the archive exists; "Nein" leaves everything as it was.
    setze("Backup_Zaehler", "4");
    const QDateTime vorher = QFileInfo(archiv()).lastModified();
    dlg().erwarteMeldung(dialoge::Antwort::Ja, "Soll der letzte Sicherungsordner");
    dlg().erwarteMeldung(dialoge::Antwort::Nein, "existiert bereits!");
    sichere();
    ASSERT_TRUE(dlg().alleVerbraucht());
    EXPECT_EQ(dlg().aufzeichnung()[2].text,
              "Soll der letzte Sicherungsordner\n" + zielordner() + "\nverwendet werden?");
    EXPECT_EQ(dlg().aufzeichnung()[2].titel, "Backup");
    EXPECT_EQ(dlg().aufzeichnung()[3].text,
              "Sicherungsdatei '" + archiv() + "' existiert bereits!\n\nSoll die Datei aktualisiert werden?");
    EXPECT_EQ(einstellung("Backup_Zaehler"), "4");
    EXPECT_EQ(QFileInfo(archiv()).lastModified(), vorher);

    // "Ja": zipped again into the same file, with the new file.
    schreibe("neu.txt", "neu");
    dlg().erwarteMeldung(dialoge::Antwort::Ja, "Soll der letzte Sicherungsordner");
    dlg().erwarteMeldung(dialoge::Antwort::Ja, "existiert bereits!");
    dlg().erwarteMeldung(dialoge::Antwort::OK, "Datensicherung abgeschlossen!");
    rahmen = sichere();
    EXPECT_TRUE(ziparchiv::eintraege(archiv()).contains("neu.txt"));
    EXPECT_EQ(rahmen->findChild<QLabel*>("Label11")->text(), "Zip-Archiv wird überprüft ...");
    EXPECT_EQ(einstellung("Backup_Zaehler"), "0");
}

TEST_F(Datensicherungstest, AbbruchDatenordnerUndFehlschlag) {
    setze("Backup_Zaehler", "5");
    // Cancelled: nothing shown or stored.
    dlg().erwarteOrdner(QString());
    sichere();
    EXPECT_EQ(einstellung("Sicherungspfad"), "");

    // The data folder or a folder in it: refused, nothing stored.
    for (const QString& ordner : {datenordner(), datei("PDF")}) {
        dlg().erwarteOrdner(ordner);
        dlg().erwarteMeldung(dialoge::Antwort::OK, "nicht im Datenverzeichnis selbst abgelegt");
        sichere();
        EXPECT_EQ(einstellung("Sicherungspfad"), "");
        EXPECT_FALSE(QFileInfo::exists(datei("tovikzavevoz.reg")));
    }

    // A folder the archive cannot be written into: the zip's failure, no success, the counter as it was.
    const QString keinOrdner = QDir(ziel_.path()).filePath("eine Datei");
    QFile(keinOrdner).open(QIODevice::WriteOnly);
    dlg().erwarteOrdner(keinOrdner);
    dlg().erwarteMeldung(dialoge::Antwort::OK, "Beim Erstellen des Zip-Files ist ein Fehler aufgetreten!");
    Sicherungsfortschritt* rahmen = sichere();
    ASSERT_TRUE(dlg().alleVerbraucht());
    EXPECT_EQ(dlg().aufzeichnung().back().symbol, dialoge::Symbol::Kritisch);
    EXPECT_EQ(einstellung("Backup_Zaehler"), "5");
    ASSERT_NE(rahmen, nullptr);
    EXPECT_TRUE(rahmen->isHidden());
}

// The window system's close request on the progress frame while the sizes are counted (an earlier archive
// of the day lies there) and while the files are copied for the archive, with a key and a click on the frame:
// the frame is not deleted under the run, the run stops, and it says that no archive was written; the earlier
// archive and the counter stay as they were. The same backup then runs to its end.
TEST_F(Datensicherungstest, SchliessenDesRahmensBrichtDieSicherungSauberAb) {
    setze("Backup_Zaehler", "5");
    for (const char* status : {"Datenbestand wird ermittelt ...", "Alle Dateien werden gesichert ..."}) {
        SCOPED_TRACE(status);
        const bool frueher = std::string_view(status).starts_with("Datenbestand");
        QFile::remove(archiv());
        if (frueher) {
            QFile alt(archiv());
            ASSERT_TRUE(alt.open(QIODevice::WriteOnly));
            alt.write("altes Archiv");
        }
        QPointer<Sicherungsfortschritt> rahmen;
        bool geschlossen = false;
        const fenstersystem::ImWarten hand([&] {
            Sicherungsfortschritt* r = LaufendeDatensicherung();
            if (!r || geschlossen || r->findChild<QLabel*>("Label11")->text() != QString::fromUtf8(status))
                return;
            geschlossen = true;
            rahmen = r;
            fenstersystem::schliessfeld(r);
            fenstersystem::taste(r, Qt::Key_Escape);
            fenstersystem::klicke(r);
        });
        if (einstellung("Sicherungspfad").isEmpty())
            dlg().erwarteOrdner(zielordner());
        else
            dlg().erwarteMeldung(dialoge::Antwort::Ja, "Soll der letzte Sicherungsordner");
        dlg().erwarteMeldung(dialoge::Antwort::OK, "Die Datensicherung wurde abgebrochen.");
        Datensicherung();
        ASSERT_TRUE(dlg().alleVerbraucht());
        EXPECT_TRUE(geschlossen);
        EXPECT_TRUE(dlg().aufzeichnung().back().text.contains("Es wurde keine Sicherung geschrieben"))
            << dlg().aufzeichnung().back().text.toStdString();
        ASSERT_TRUE(rahmen) << "the frame was deleted under the run";
        EXPECT_TRUE(rahmen->isHidden());
        EXPECT_TRUE(rahmen->abbruchGewuenscht());
        if (frueher) {
            QFile alt(archiv());
            ASSERT_TRUE(alt.open(QIODevice::ReadOnly));
            EXPECT_EQ(alt.readAll(), QByteArray("altes Archiv"));
        } else {
            EXPECT_FALSE(QFileInfo::exists(archiv()));
        }
        EXPECT_EQ(QDir(ziel_.path()).entryList(QDir::Files | QDir::Hidden).size(), frueher ? 1 : 0);
        EXPECT_EQ(einstellung("Backup_Zaehler"), "5");
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_FALSE(rahmen) << "the frame goes once the run is over";
    }
    dlg().erwarteMeldung(dialoge::Antwort::Ja, "Soll der letzte Sicherungsordner");
    dlg().erwarteMeldung(dialoge::Antwort::OK, "Datensicherung abgeschlossen!");
    sichere();
    EXPECT_TRUE(bool(ziparchiv::pruefeArchiv(archiv())));
    EXPECT_EQ(einstellung("Backup_Zaehler"), "0");
}

// The data matter most: when the settings cannot be exported, the data folder is zipped all the same and the
// closing message says what is missing; the counter starts again as after any backup that was written.
TEST_F(Datensicherungstest, OhneEinstellungsexportWerdenDieDatenGesichert) {
    setze("Backup_Zaehler", "9");
    // A folder where the export file belongs: it cannot be written.
    ASSERT_TRUE(QDir().mkpath(datei("tovikzavevoz.reg")));
    dlg().erwarteOrdner(zielordner());
    dlg().erwarteMeldung(dialoge::Antwort::OK, "Datensicherung abgeschlossen!");
    Sicherungsfortschritt* rahmen = sichere();
    ASSERT_TRUE(dlg().alleVerbraucht());
    const auto& meldung = dlg().aufzeichnung().back();
    EXPECT_TRUE(
        meldung.text.startsWith("Datensicherung abgeschlossen!\n\nDie Programmeinstellungen konnten "
                                "nicht exportiert werden"))
        << meldung.text.toStdString();
    EXPECT_TRUE(meldung.text.contains("tovikzavevoz.reg")) << meldung.text.toStdString();
    EXPECT_EQ(meldung.symbol, dialoge::Symbol::Ausruf);
    EXPECT_EQ(meldung.titel, "Datensicherung");
    EXPECT_EQ(einstellung("Backup_Zaehler"), "0");
    ASSERT_NE(rahmen, nullptr);
    EXPECT_TRUE(rahmen->isHidden());
    EXPECT_EQ(rahmen->balkenbreiteTwips(), 4930);

    // Unpacked by another zip reader: the data files byte for byte, the database as the stock shell dumps it
    // (a copy made through the database, under its password).
    const QString entpackt = entpacke();
    for (const char* name : {"PDF/Rechnung_RE-1.pdf", "SCANS/RE-1_S1.bmp", "WEB/bild.jpg", "vorlage.txt"}) {
        QFile original(datei(QString::fromLatin1(name)));
        QFile kopie(QDir(entpackt).filePath(QString::fromLatin1(name)));
        ASSERT_TRUE(original.open(QIODevice::ReadOnly) && kopie.open(QIODevice::ReadOnly)) << name;
        EXPECT_EQ(kopie.readAll(), original.readAll()) << name;
    }
    EXPECT_EQ(schale(QDir(entpackt).filePath(Dateien::Zavevoz), ".dump"),
              schale(datei(Dateien::Zavevoz), ".dump"));
}

// Another workstation sells while the backup copies the files: the invoice RE-9 and the stock 10 → 9 are
// one transaction over two files, and the archive holds both or neither, never the invoice without its
// stock. The sale is held off while the files are copied (it begins and writes, its commit waits) and is
// stored afterwards; neither file of the archive carries its hot journal.
TEST_F(Datensicherungstest, EinVerkaufWaehrendDerSicherungIstGanzOderGarNichtImArchiv) {
    ArtikelSatz a;
    a.artikelnummer = QStringLiteral("A-1");
    a.bezeichnung = QStringLiteral("Hammer");
    a.lagerartikel = 1;
    a.bestand = 10;
    testdaten::speichereArtikel({a});
    const QString belege = datei(Dateien::Zavevoz), artikel = datei(Dateien::Artikel);
    const QString belegschluessel = Datenbankschluessel(Dateien::Zavevoz);
    const QString artikelschluessel = Datenbankschluessel(Dateien::Artikel);

    std::atomic<bool> geschrieben = false;
    std::atomic<bool> gestartet = false;
    QString verkaufsfehler;
    std::unique_ptr<QThread> verkauf;
    // At the first copy of a database file, the other workstation's sale starts and writes; its commit is
    // then due while the copies are made.
    datenbank::setzeDateistoerung([&](datenbank::Dateivorgang vorgang, const QString& pfad) {
        if (vorgang != datenbank::Dateivorgang::Anlegen || pfad.startsWith(datenordner()) ||
            !pfad.endsWith(QStringLiteral(".mdb")) || gestartet.exchange(true))
            return 0;
        verkauf.reset(QThread::create([&] {
            try {
                datenbank::Verbindung v(belege, belegschluessel);
                v.haengeAn(artikel, QStringLiteral("artikeldatei"), artikelschluessel);
                datenbank::Transaktion t(v);
                v.fuehreAus(u"INSERT INTO zavevoz (auftragsnummer, art, nettobetrag) VALUES ('RE-9', 1, 20)");
                v.fuehreAus(
                    u"UPDATE artikeldatei.artikel SET bestand = bestand - 1 WHERE artikelnummer = 'A-1'");
                geschrieben = true;
                t.bestaetige();
            } catch (const datenbank::Fehler& f) {
                verkaufsfehler = f.meldung();
                geschrieben = true;
            }
        }));
        verkauf->start();
        while (!geschrieben) QThread::msleep(5);
        return 0;
    });
    dlg().erwarteOrdner(zielordner());
    dlg().erwarteMeldung(dialoge::Antwort::OK, "Datensicherung abgeschlossen!");
    sichere();
    datenbank::setzeDateistoerung({});
    ASSERT_TRUE(gestartet);
    ASSERT_TRUE(verkauf->wait(60000));
    ASSERT_TRUE(verkaufsfehler.isEmpty()) << verkaufsfehler.toStdString();
    ASSERT_TRUE(dlg().alleVerbraucht()) << dlg().offeneErwartungen().toStdString();

    const QString entpackt = entpacke();
    const QStringList eintraege = ziparchiv::eintraege(archiv());
    EXPECT_FALSE(eintraege.contains(Dateien::Zavevoz + QStringLiteral("-journal")));
    EXPECT_FALSE(eintraege.contains(Dateien::Artikel + QStringLiteral("-journal")));
    const QString rechnung = schale(QDir(entpackt).filePath(Dateien::Zavevoz),
                                    "SELECT count(*) FROM zavevoz WHERE auftragsnummer = 'RE-9';");
    const QString bestand =
        schale(QDir(entpackt).filePath(Dateien::Artikel), "SELECT printf('%g', bestand) FROM artikel;");
    EXPECT_TRUE((rechnung == "1" && bestand == "9") || (rechnung == "0" && bestand == "10"))
        << rechnung.toStdString() << " " << bestand.toStdString();
    EXPECT_EQ(rechnung, "0") << "the sale waited for the copies";
    // The sale itself is stored whole.
    EXPECT_EQ(schale(belege, "SELECT count(*) FROM zavevoz WHERE auftragsnummer = 'RE-9';"), "1");
    EXPECT_EQ(schale(artikel, "SELECT printf('%g', bestand) FROM artikel;"), "9");
}

// Another workstation (a process of its own) books a stock movement and is held in the middle of its commit,
// its files written in part and their journals beside them, until the parent's signal "weiter".
TEST_F(Datensicherungstest, DISABLED_BuchtLager) {
    if (!IstArbeitsplatz()) GTEST_SKIP() << "only as a workstation of a test of this file";
    UebernimmArbeitsplatz();
    const QString weiter = qEnvironmentVariable("SICHERUNG_SIGNALE") + QStringLiteral("/weiter");
    static std::atomic<bool> angehalten{false};
    datenbank::setzeDateistoerung([weiter](datenbank::Dateivorgang vorgang, const QString& pfad) {
        if (vorgang != datenbank::Dateivorgang::Schreiben ||
            QFileInfo(pfad).fileName() != Dateien::Lagerbewegungen || angehalten.exchange(true))
            return 0;
        SetzeMarke(QStringLiteral("schreibt"));
        for (int i = 0; i < 300000 && !QFileInfo::exists(weiter); ++i) QThread::msleep(2);
        return 0;
    });
    AmStart();
    BucheLagerbewegung(QStringLiteral("A-1"), QStringLiteral("Hammer"), 1, QStringLiteral("Lagerzugang"));
    datenbank::setzeDateistoerung({});
}

// The backup while another workstation is in the middle of a commit on the article file and the stock
// journal: neither file is packed as its raw bytes (nor its journal); the backup names the file in use, makes
// nothing when cancelled, and copies both once they are free, as one state with the booking whole.
TEST_F(Datensicherungstest, EineDateiInArbeitWirdGesichertSobaldSieFreiIst) {
    ArtikelSatz a;
    a.artikelnummer = QStringLiteral("A-1");
    a.bezeichnung = QStringLiteral("Hammer");
    a.lagerartikel = 1;
    a.bestand = 10;
    testdaten::speichereArtikel({a});
    ErstelleLagerbewegungenDatenbank();
    QTemporaryDir signale;
    Arbeitsplaetze ap(datenordner());
    ap.starte(QStringLiteral("Datensicherungstest.DISABLED_BuchtLager"),
              {{QStringLiteral("SICHERUNG_SIGNALE"), signale.path()}});
    ASSERT_TRUE(ap.los());
    ASSERT_TRUE(ap.warteAufMarke(0, QStringLiteral("schreibt")));
    // The other workstation holds the files until it is told to go on: the wait only shortens the test.
    datenbank::setzeWartezeit(300);
    const auto wartezeit = qScopeGuard([] { datenbank::setzeWartezeit(5000); });
    const QString frage = QStringLiteral("\"Wiederholen\" versucht es noch einmal");

    dlg().erwarteOrdner(zielordner());
    dlg().erwarteMeldung(dialoge::Antwort::Abbrechen, frage);
    sichere();
    ASSERT_TRUE(dlg().alleVerbraucht()) << dlg().offeneErwartungen().toStdString();
    const SkriptDialoge::Aufruf gefragt = dlg().aufzeichnung().back();
    EXPECT_EQ(gefragt.knoepfe, dialoge::Knoepfe::WiederholenAbbrechen);
    EXPECT_TRUE(gefragt.text.contains(QStringLiteral("an einem anderen Arbeitsplatz benutzt")));
    EXPECT_FALSE(QFileInfo::exists(archiv())) << "cancelled: no archive";

    dlg().erwarteMeldung(dialoge::Antwort::Ja, QStringLiteral("Soll der letzte Sicherungsordner"));
    dlg().waehrendMeldung(frage, [&] {
        QFile f(signale.filePath(QStringLiteral("weiter")));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.close();
        EXPECT_EQ(ap.ende(0).code, 0) << ap.ende(0).ausgabe.toStdString();
    });
    dlg().erwarteMeldung(dialoge::Antwort::Wiederholen, frage);
    dlg().erwarteMeldung(dialoge::Antwort::OK, QStringLiteral("Datensicherung abgeschlossen!"));
    sichere();
    ASSERT_TRUE(dlg().alleVerbraucht()) << dlg().offeneErwartungen().toStdString();

    const QStringList eintraege = ziparchiv::eintraege(archiv());
    for (const QString& datei : {Dateien::Artikel, Dateien::Lagerbewegungen}) {
        EXPECT_TRUE(eintraege.contains(datei)) << datei.toStdString();
        EXPECT_FALSE(eintraege.contains(datei + QStringLiteral("-journal"))) << datei.toStdString();
    }
    const QString entpackt = entpacke();
    EXPECT_EQ(schale(QDir(entpackt).filePath(Dateien::Lagerbewegungen), "SELECT count(*) FROM Buchungen;"),
              "1");
    EXPECT_EQ(schale(QDir(entpackt).filePath(Dateien::Artikel), "SELECT printf('%g', bestand) FROM artikel;"),
              "11");
}

// A picture of the progress frame halfway, for looking at it (not a check):
//   build/test_overview --gtest_also_run_disabled_tests --gtest_filter='*Bilder*'
TEST_F(Datensicherungstest, DISABLED_Bilder) {
    Sicherungsfortschritt rahmen(nullptr);
    rahmen.setzeStatus(QStringLiteral("Alle Dateien werden gesichert ..."));
    rahmen.setzeGroessen(734003200, 52428800, 157286400, 3145728);
    rahmen.setzeFortschritt(QStringLiteral("55"));
    rahmen.show();
    QCoreApplication::processEvents();
    const QString ordner = QDir::tempPath() + QStringLiteral("/zavevoz_bilder/");
    QDir().mkpath(ordner);
    rahmen.grab().save(ordner + "datensicherung.png");
}

// A damaged database file: asked first; refused, nothing is written; taken, the archive holds it as it is
// beside the good files. A data folder gone: the one message, no archive, and no folder made in its place.
TEST_F(Datensicherungstest, BeschaedigteDateiUndVerschwundenerDatenordner) {
    schreibe("Zavevoz_Kunden.mdb", QByteArray(4096, 'x'));
    dlg().erwarteMeldung(dialoge::Antwort::Nein, "Zavevoz_Kunden.mdb");
    sichere();
    ASSERT_TRUE(dlg().alleVerbraucht()) << dlg().offeneErwartungen().toStdString();
    EXPECT_FALSE(QFileInfo::exists(archiv()));

    dlg().erwarteMeldung(dialoge::Antwort::Ja, "Zavevoz_Kunden.mdb");
    dlg().erwarteOrdner(zielordner());
    dlg().erwarteMeldung(dialoge::Antwort::OK, "Datensicherung abgeschlossen!");
    sichere();
    ASSERT_TRUE(dlg().alleVerbraucht()) << dlg().offeneErwartungen().toStdString();
    const QString entpackt = entpacke();
    QFile kunden(QDir(entpackt).filePath("Zavevoz_Kunden.mdb"));
    ASSERT_TRUE(kunden.open(QIODevice::ReadOnly));
    EXPECT_EQ(kunden.readAll(), QByteArray(4096, 'x'));
    zustand().Datenpfad = QDir::toNativeSeparators(entpackt) + QDir::separator();
    EXPECT_EQ(ZahlVon(gespeichert("RE-1").nettobetrag), 100);
    zustand().Datenpfad = datenordner();

    QFile::remove(archiv());
    ASSERT_TRUE(QDir(datenordner()).removeRecursively());
    dlg().erwarteMeldung(dialoge::Antwort::OK);
    sichere();
    ASSERT_TRUE(dlg().alleVerbraucht()) << dlg().offeneErwartungen().toStdString();
    EXPECT_EQ(dlg().aufzeichnung().back().symbol, dialoge::Symbol::Kritisch);
    EXPECT_FALSE(QFileInfo::exists(datenordner()));
    EXPECT_FALSE(QFileInfo::exists(archiv()));
}

// A progress frame over a window near the screen's bottom right corner stands whole on the available screen
// (the test's 800 × 800), at its place in the window or in its middle, as far as the screen lets it.
TEST(Fortschrittsrahmen, StehtGanzAufDemBildschirm) {
    QWidget besitzer;
    besitzer.resize(200, 160);
    const QRect flaeche = QGuiApplication::primaryScreen()->availableGeometry();
    besitzer.move(flaeche.right() - 120, flaeche.bottom() - 100);
    besitzer.show();
    QApplication::processEvents();
    Fortschrittsrahmen rahmen(&besitzer);
    rahmen.resize(TwipsZuPixel(5500), TwipsZuPixel(3600));
    for (const bool mittig : {false, true}) {
        SCOPED_TRACE(mittig);
        if (mittig)
            rahmen.zeigeMittig();
        else
            rahmen.zeigeBei(120, 120);
        QApplication::processEvents();
        EXPECT_TRUE(flaeche.contains(rahmen.frameGeometry()))
            << rahmen.frameGeometry().x() << "," << rahmen.frameGeometry().y();
        EXPECT_EQ(rahmen.frameGeometry().right(), flaeche.right());
        rahmen.hide();
    }
    // Where there is room it stands at its place in the window.
    besitzer.move(flaeche.topLeft() + QPoint(10, 10));
    QApplication::processEvents();
    rahmen.zeigeBei(120, 120);
    QApplication::processEvents();
    EXPECT_EQ(rahmen.pos(), besitzer.mapToGlobal(QPoint(TwipsZuPixel(120), TwipsZuPixel(120))));
    rahmen.hide();
}
