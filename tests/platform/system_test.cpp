/*
 * Tests the system services: the checked opening of addresses and files through a replaceable
 * opener, and the single-instance lock file. They also cover the workstation and user identifiers,
 * the private temporary folder, the search for the version stamp in a file's bytes, and the
 * splitting of a command line. `setzeOeffner` swaps a process-wide opener and returns the one it
 * replaces, so a test that installs one removes it again. The tests that change `TMPDIR` and
 * `XDG_RUNTIME_DIR` save both first and restore or unset them at the end.
 */
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QSysInfo>
#include <QTemporaryDir>
#include <QUrl>

#include <unistd.h>

#include "platform/system.h"

namespace {

// It records every path that passed the check and reports success, so the test sees exactly what
// reached the opener. It does not own the list, so the list must outlive it.
class MerkOeffner : public systemdienste::Oeffner {
  public:
    explicit MerkOeffner(QStringList* ziel) : ziel_(ziel) {}
    bool oeffne(const QString& p) override {
        *ziel_ << p;
        return true;
    }

  private:
    QStringList* ziel_;
};

// The stamp marker, assembled at run time so that this program's bytes do not hold it a second time.
QByteArray marke() {
    // The marker is one byte of value 1 followed by three text pieces, 18 bytes in all.
    QByteArray m(1, '\x01');
    m += QByteArray("ZVZ");
    m += QByteArray(".Datei");
    m += QByteArray("version:");
    return m;
}

// Writes the bytes as given and returns the path even when opening failed; that failure is
// recorded by the EXPECT.
QString schreibe(const QTemporaryDir& dir, const QString& name, const QByteArray& inhalt) {
    const QString pfad = dir.filePath(name);
    QFile f(pfad);
    EXPECT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(inhalt);
    return pfad;
}

}  // namespace

TEST(Oeffner, ErsatzBekommtNurGepruefteAdressen) {
    QTemporaryDir dir;
    const QString pdf = schreibe(dir, "x.pdf", "%PDF-1.4\n%%EOF\n");
    QStringList aufrufe;
    // A nullptr result means no opener was installed before; ownership of the recording opener
    // passes to the service.
    EXPECT_EQ(systemdienste::setzeOeffner(std::make_unique<MerkOeffner>(&aufrufe)), nullptr);
    using enum systemdienste::Oeffnungsziel;
    // Surrounding spaces are trimmed before the check, and the opener receives the trimmed
    // address.
    EXPECT_TRUE(systemdienste::oeffne(QStringLiteral(" https://example.at/ "), Webseite));
    EXPECT_TRUE(systemdienste::oeffne(pdf, Dokument));
    // A file: address goes on as its path.
    EXPECT_TRUE(systemdienste::oeffne(QUrl::fromLocalFile(pdf).toString(), Dokument));
    QString grund;
    // `/bin/sh` is refused for both road kinds, and `grund` receives the reason. The opener never
    // sees it, so `aufrufe` ends with three entries.
    EXPECT_FALSE(systemdienste::oeffne(QStringLiteral("/bin/sh"), Webseite | Dokument, &grund));
    EXPECT_TRUE(grund.contains("wird nicht geöffnet")) << grund.toStdString();
    EXPECT_EQ(aufrufe, QStringList({"https://example.at/", pdf, pdf}));
    // Removing the opener returns the recording one, leaving no replacement installed for later
    // tests.
    EXPECT_NE(systemdienste::setzeOeffner(nullptr), nullptr);
    EXPECT_FALSE(systemdienste::oeffne(QString(), Webseite, &grund));
    EXPECT_EQ(grund, "Es ist keine Adresse angegeben.");
}

// The one check of everything the program opens, by what a road may open.
TEST(Oeffner, EinePruefungFuerJedeAdresse) {
    QTemporaryDir dir;
    // The first 64 bytes of a real program serve as program content, with fixed header bytes as
    // fallback when `/bin/true` cannot be read.
    const QByteArray programm = [] {
        QFile f(QStringLiteral("/bin/true"));
        return f.open(QIODevice::ReadOnly) ? f.read(64) : QByteArray("\177ELF\x02\x01");
    }();
    const QString tarife = schreibe(dir, "tarife.pdf", "%PDF-1.4\n%%EOF\n");
    schreibe(dir, "liste.csv", "Nr;Name\r\n");
    schreibe(dir, "entwurf.eml", "Subject: x\r\n\r\n");
    schreibe(dir, "bild.JPG", "\xff\xd8\xff");
    schreibe(dir, "ohne", "Text");
    // The program bytes and script get document names, so a refusal must come from the content,
    // not the extension.
    schreibe(dir, "elf.pdf", programm);
    schreibe(dir, "skript.pdf", "#!/bin/sh\nrm -rf ~\n");
    schreibe(dir, "exe.xlsx", "MZ\x90\x00");
    schreibe(dir, "tarife.sh", "echo\n");
    schreibe(dir, "start.desktop", "[Desktop Entry]\nExec=xterm\n");
    // One link with a PDF name points at a shell and must be refused. The other points at a real
    // PDF and must be allowed.
    ASSERT_TRUE(QFile::link(QStringLiteral("/bin/sh"), dir.filePath("verweis.pdf")));
    ASSERT_TRUE(QFile::link(tarife, dir.filePath("verweis-auf-tarife.pdf")));
    ASSERT_TRUE(QDir(dir.path()).mkdir("ordner"));
    const auto d = [&](const char* name) { return dir.filePath(QString::fromUtf8(name)); };

    using enum systemdienste::Oeffnungsziel;
    struct Fall {
        QString text;
        systemdienste::Oeffnungsziel erlaubt;
        bool offen;
    };
    // `erlaubt` is a bitwise combination of target kinds; `offen` tells whether the check lets the
    // text through.
    const Fall faelle[] = {
        {"https://example.at/preise?a=1", Webseite, true},
        {"HTTP://example.at", Webseite, true},
        {"mailto:kunde@firma.at", Webseite, true},
        {"mailto:kunde@firma.at?subject=Rechnung%20RE1&body=Hallo&cc=a@b.at&BCC=c@d.at&to=e@f.at", Webseite,
         true},
        // A mail link that gives the mail program an attachment, or any other field.
        {"mailto:kunde@firma.at?attach=/etc/passwd", Webseite, false},
        {"mailto:kunde@firma.at?subject=x&Attachment=%2Fetc%2Fpasswd", Webseite, false},
        {"mailto:kunde@firma.at?subject=x&%61ttach=/etc/passwd", Webseite, false},
        // The recipient in a field: a copy or blind copy alone is one too.
        {"mailto:?to=a@b.at", Webseite, true},
        {"mailto:?cc=c@f.at", Webseite, true},
        {"mailto:?bcc=b@f.at&subject=x", Webseite, true},
        {"mailto:?subject=x&cc=", Webseite, false},
        {"mailto:", Webseite, false},
        {"http:///pfad", Webseite, false},
        {"javascript:alert(1)", Webseite, false},
        {"data:text/html,<b>x</b>", Webseite, false},
        {"file:///etc/passwd", Webseite, false},
        {"ftp://example.at/", Webseite, false},
        {"smb://server/freigabe", Webseite | Dokument | Ordner, false},
        {"vscode://datei/öffnen", Webseite | Dokument, false},
        {"/usr/bin/xterm", Webseite, false},
        {"/usr/bin/xterm", Webseite | Dokument, false},
        {"www.example.at", Webseite, false},  // the road makes it an address first
        {"", Webseite | Dokument | Ordner, false},
        // Documents: files of a document kind that are no program.
        {tarife, Dokument, true},
        {QUrl::fromLocalFile(tarife).toString(), Dokument, true},
        {d("liste.csv"), Dokument, true},
        {d("entwurf.eml"), Dokument, true},
        {d("bild.JPG"), Webseite | Dokument, true},
        {d("verweis-auf-tarife.pdf"), Dokument, true},
        {tarife, Webseite, false},
        {tarife, Ordner, false},
        {d("ohne"), Dokument, false},
        {d("elf.pdf"), Dokument, false},
        {d("skript.pdf"), Dokument, false},
        {d("exe.xlsx"), Dokument, false},
        {d("tarife.sh"), Dokument, false},
        {d("start.desktop"), Dokument, false},
        {d("verweis.pdf"), Dokument, false},
        {d("fehlt.pdf"), Dokument, false},
        {"tarife.pdf", Dokument, false},  // no full path
        {"/bin/sh", Dokument | Ordner, false},
        {"/dev/null", Dokument, false},
        // Folders.
        {d("ordner"), Ordner, true},
        {QUrl::fromLocalFile(d("ordner")).toString(), Ordner, true},
        {d("ordner"), Dokument, false},
    };
    for (const Fall& f : faelle) {
        // An empty reason means the text may be opened.
        const QString grund = systemdienste::oeffnenVerweigert(f.text, f.erlaubt);
        EXPECT_EQ(grund.isEmpty(), f.offen)
            << f.text.toStdString() << " " << unsigned(f.erlaubt) << ": " << grund.toStdString();
    }
    // The reason names what was refused, and why.
    EXPECT_EQ(
        systemdienste::oeffnenVerweigert("mailto:kunde@firma.at?attach=/etc/passwd", Webseite),
        "\"mailto:kunde@firma.at?attach=/etc/passwd\" wird nicht geöffnet: Eine E-Mail-Adresse gibt dem "
        "E-Mail-Programm nur Empfänger, Kopie, Blindkopie, Betreff und Text mit, nicht \"attach\".");
    // Every reason has the form: the quoted text, "wird nicht geöffnet:", then one sentence saying
    // why.
    EXPECT_EQ(systemdienste::oeffnenVerweigert(d("elf.pdf"), Dokument),
              "\"" + d("elf.pdf") + "\" wird nicht geöffnet: Die Datei ist ein Programm.");
    EXPECT_EQ(systemdienste::oeffnenVerweigert("/bin/sh", Webseite | Dokument).toStdString(),
              "\"/bin/sh\" wird nicht geöffnet: Hier werden nur Internetadressen (http://, https://) und "
              "E-Mail-Adressen (mailto:) oder Dokumente (PDF, Text, CSV, E-Mail, Word, Excel, OpenDocument, "
              "Bilder) geöffnet.");
    EXPECT_EQ(systemdienste::oeffnenVerweigert(d("fehlt.pdf"), Dokument),
              "\"" + d("fehlt.pdf") + "\" wird nicht geöffnet: Die Datei gibt es nicht.");
}

TEST(EinzelInstanz, NurDerErsteErhaeltDieSperre) {
    QTemporaryDir dir;
    {
        // The lock file is the given name plus `.lock` in the given folder. A second instance of
        // the same name fails while the first one lives.
        systemdienste::EinzelInstanz erste(QStringLiteral("probe"), dir.path());
        EXPECT_TRUE(erste.erhalten());
        EXPECT_EQ(erste.sperrdatei(), dir.filePath("probe.lock"));
        systemdienste::EinzelInstanz zweite(QStringLiteral("probe"), dir.path());
        EXPECT_FALSE(zweite.erhalten());
    }
    // Once the first instance has been destroyed at the end of the block, the lock is free again.
    systemdienste::EinzelInstanz danach(QStringLiteral("probe"), dir.path());
    EXPECT_TRUE(danach.erhalten());
}

TEST(EinzelInstanz, SperreEinesBeendetenProzessesGiltNicht) {
    QTemporaryDir dir;
    QProcess p;
    // A short-lived process yields a pid that is certain to have ended once `waitForFinished`
    // returns.
    p.start(QStringLiteral("/bin/sh"), {QStringLiteral("-c"), QStringLiteral("sleep 0.2")});
    ASSERT_TRUE(p.waitForStarted());
    const qint64 totePid = p.processId();
    ASSERT_TRUE(p.waitForFinished());
    // QLockFile's own format: pid, application name, host name.
    const QByteArray inhalt =
        QByteArray::number(totePid) + "\nzavevoz\n" + QSysInfo::machineHostName().toUtf8() + "\n";
    schreibe(dir, "alt.lock", inhalt);
    systemdienste::EinzelInstanz neu(QStringLiteral("alt"), dir.path());
    EXPECT_TRUE(neu.erhalten());
}

TEST(EinzelInstanz, LiegtImLaufzeitordner) {
    // Without a folder, the lock goes into the writable runtime location.
    systemdienste::EinzelInstanz i(QStringLiteral("zavevoz-test-laufzeit"));
    EXPECT_TRUE(i.erhalten());
    EXPECT_TRUE(i.sperrdatei().startsWith(QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation)))
        << i.sperrdatei().toStdString();
}

TEST(Arbeitsplatz, KennungIstStabilUndTaugtAlsDateiname) {
    const QString k = systemdienste::arbeitsplatzKennung();
    // 16 lower-case hex digits and the same on a second call, so it fits a file name and stays
    // stable.
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^[0-9a-f]{16}$")).match(k).hasMatch()) << k.toStdString();
    EXPECT_EQ(systemdienste::arbeitsplatzKennung(), k);
    EXPECT_FALSE(systemdienste::computername().isEmpty());
    // The host name may be empty; equality is only required when it is not.
    if (!QSysInfo::machineHostName().isEmpty()) {
        EXPECT_EQ(systemdienste::computername(), QSysInfo::machineHostName());
    }
}

// Two users of one computer (a terminal server) are two workstations: their temporary files in the shared
// data folder never meet.
TEST(Arbeitsplatz, ZweiBenutzerEinesRechnersSindZweiArbeitsplaetze) {
    const QByteArray maschine = "4c4c4544-0042";
    // The same host, machine id and user give the same identifier; changing any one of the three
    // changes it.
    const QString a = systemdienste::arbeitsplatzKennung("TS1", maschine, "uid:1001");
    EXPECT_EQ(systemdienste::arbeitsplatzKennung("TS1", maschine, "uid:1001"), a);
    EXPECT_NE(systemdienste::arbeitsplatzKennung("TS1", maschine, "uid:1002"), a);
    EXPECT_NE(systemdienste::arbeitsplatzKennung("TS2", maschine, "uid:1001"), a);
    EXPECT_NE(systemdienste::arbeitsplatzKennung("TS1", "4c4c4544-0043", "uid:1001"), a);
    // The no-argument form equals the three-argument form fed with the host name, machine unique
    // id and user identifier.
    EXPECT_EQ(systemdienste::arbeitsplatzKennung(),
              systemdienste::arbeitsplatzKennung(QSysInfo::machineHostName(), QSysInfo::machineUniqueId(),
                                                 systemdienste::benutzerkennung()));
    EXPECT_EQ(systemdienste::benutzerkennung(), "uid:" + QString::number(::getuid()));
}

// Drafts lie in a folder no other user of the computer can enter: the session's runtime folder when it is
// this user's, else a name of this user's own in the temporary folder.
TEST(Arbeitsplatz, EigenerTemporaererOrdner) {
    QTemporaryDir laufzeit, temp;
    // `qgetenv` returns a null array for an unset variable, which is why the restore below unsets
    // instead of setting an empty value.
    const QByteArray vorherLaufzeit = qgetenv("XDG_RUNTIME_DIR"), vorherTemp = qgetenv("TMPDIR");
    qputenv("TMPDIR", temp.path().toLocal8Bit());
    qputenv("XDG_RUNTIME_DIR", laufzeit.path().toLocal8Bit());
    // A runtime folder owned by this user is used directly, with the name appended.
    EXPECT_EQ(systemdienste::eigenerTemporaererOrdner("Entwuerfe"), laufzeit.filePath("Entwuerfe"));
    // The fallback is the temporary folder plus the name and the user id, e.g. `Entwuerfe-1000`
    // for uid 1000.
    const QString eigener = temp.filePath("Entwuerfe-" + QString::number(::getuid()));
    // Only root can hand the runtime folder to another user id to show it is then passed over.
    if (::getuid() == 0) {
        // A runtime folder of another user is not this user's.
        ASSERT_EQ(::chown(laufzeit.path().toLocal8Bit().constData(), 65534, 65534), 0);
        EXPECT_EQ(systemdienste::eigenerTemporaererOrdner("Entwuerfe"), eigener);
    }
    qunsetenv("XDG_RUNTIME_DIR");
    EXPECT_EQ(systemdienste::eigenerTemporaererOrdner("Entwuerfe"), eigener);
    qputenv("XDG_RUNTIME_DIR", vorherLaufzeit);
    if (vorherLaufzeit.isNull()) qunsetenv("XDG_RUNTIME_DIR");
    qputenv("TMPDIR", vorherTemp);
    if (vorherTemp.isNull()) qunsetenv("TMPDIR");
}

TEST(Dateiversion, EigenesProgrammTraegtDieEinkompilierteVersion) {
    // Both the compiled-in text and the stamp read from the running test program equal
    // `ZAVEVOZ_VERSION_TEXT`.
    EXPECT_EQ(systemdienste::eigeneVersion(), QStringLiteral(ZAVEVOZ_VERSION_TEXT));
    EXPECT_EQ(systemdienste::dateiVersion(QCoreApplication::applicationFilePath()),
              QStringLiteral(ZAVEVOZ_VERSION_TEXT));
}

TEST(Dateiversion, StempelInBeliebigenBytes) {
    QTemporaryDir dir;
    const QByteArray m = marke();
    const QByteArray muell(5000, 'x');
    struct Fall {
        const char* name;
        QByteArray inhalt;
        const char* erwartet;
    };
    // (1 << 20) − 7 filler bytes put the 18-byte marker across the 1 MiB boundary, so the reader
    // must join the two blocks.
    const QByteArray grenze =
        QByteArray((1 << 20) - 7, 'y') + m + "6.0.81.69" + '\0';  // across two read blocks
    // Cases: no marker or no bytes gives empty; a field of 65535 reads back as -1; an unreadable
    // stamp is skipped for a later one; and a stamp without its end byte gives empty.
    const Fall faelle[] = {
        {"text.txt", "Nur Text, keine Version.\n", ""},
        {"leer.bin", QByteArray(), ""},
        {"v.bin", muell + m + "6.0.81.69" + '\0' + muell, "6.0.81.69"},
        {"halb.bin", m + "1.2.3.65535" + '\0', "1.2.3.-1"},
        {"kaputt.bin", m + "1.2.x" + '\0' + muell + m + "7.1.0.3" + '\0', "7.1.0.3"},
        {"offen.bin", muell + m + "1.2.3.4", ""},  // no end byte
        {"grenze.bin", grenze, "6.0.81.69"},
    };
    for (const Fall& f : faelle)
        EXPECT_EQ(systemdienste::dateiVersion(schreibe(dir, f.name, f.inhalt)),
                  QString::fromLatin1(f.erwartet))
            << f.name;
    // A missing file and a folder both give a null string.
    EXPECT_EQ(systemdienste::dateiVersion(dir.filePath("fehlt.bin")), QString());
    EXPECT_EQ(systemdienste::dateiVersion(dir.path()), QString());
}

TEST(Befehlszeile, HinterDemProgrammnamenUnveraendert) {
    struct Fall {
        const char* zeile;
        const char* argumente;
    };
    // The program name, quoted or not, and the spaces or tab after it are dropped; the rest, inner
    // and trailing spaces included, stays as written.
    for (const Fall& f :
         {Fall{"zavevoz.exe RE2024-17", "RE2024-17"},
          Fall{"\"C:\\Programme\\Tovik Deduziz\\zavevoz.exe\"   \"RE 2024\"  x ", "\"RE 2024\"  x "},
          Fall{"zavevoz.exe", ""}, Fall{"C:\\zavevoz.exe\tRE  7", "RE  7"}})
        EXPECT_EQ(systemdienste::argumenteDerBefehlszeile(QString::fromUtf8(f.zeile)),
                  QString::fromUtf8(f.argumente))
            << f.zeile;
}
