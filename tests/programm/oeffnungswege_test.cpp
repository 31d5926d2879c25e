// The sweep of every place that opens an address, a file or a folder, or starts a program: each is found
// from the source and named in `Oeffnungswege` with what its road may open, and each is given an address or
// command its road refuses. Everything the program opens passes the one check of platform/system.h
// (systemdienste::oeffnenVerweigert), every program started from a stored command line the one check of
// platform/programmstart.h (startVerweigert); the embedded browser loads only what that check calls a web
// page (http, https). A call of the system opener or of a process start that the table does not name fails,
// and so does an entry that names no place.
#include <QFile>
#include <QRegularExpression>

#include <set>

#include "core/schnelllinks.h"
#include "platform/browser.h"
#include "platform/programmstart.h"
#include "platform/system.h"
#include "quelltext.h"
#include "support/fixture.h"

namespace {

struct Oeffnungsweg {
    const char* ort;     // below src/
    const char* muster;  // what the line of the call holds
    // What the road may open: "Webseite", "Dokument", "Ordner" (joined by "|", as the call names them);
    // "Programm": a stored command line through startVerweigert; "Browser": the embedded panel; "Eigen": this
    // program's own file, nothing from outside; "Weg": the one road itself.
    const char* art;
    const char* verweigert;  // refused by the road ("<daten>" is the data folder)
    const char* beweis;      // where the road is driven with a refused address, or why none is
};

const Oeffnungsweg Oeffnungswege[] = {
    // The roads themselves.
    {"core/module1.cpp", "systemdienste::oeffne(pfad, erlaubt", "Weg", "", "core/module1_test.cpp"},
    {"platform/system.cpp", "QDesktopServices::openUrl(url)", "Weg", "", "platform/system_test.cpp"},
    {"platform/system.cpp", "return oeffner().oeffne(", "Weg", "", "platform/system_test.cpp"},
    {"platform/programmstart.cpp", "startVerweigert(a, datenordner)", "Weg", "",
     "mainwindow/belegaktionen_test.cpp"},
    {"platform/programmstart.cpp", "QProcess::startDetached(a.programm", "Weg", "",
     "mainwindow/belegaktionen_test.cpp"},
    // Addresses from settings and data fields.
    {"ordereditor/zavevoz_zavevozform_ausgabe.cpp", "OeffneDatei(adresse", "Webseite",
     "mailto:kunde@firma.at?attach=/etc/passwd", "ordereditor/ausgabe_test.cpp"},
    {"ordereditor/zavevoz_zavevozform_zahlung.cpp", "OeffneDatei(SchnelllinkAdresse(link)",
     "Webseite|Dokument", "/usr/bin/xterm", "ordereditor/zahlung_test.cpp"},
    {"mainwindow/zavevoz_hauptform_web.cpp", "OeffneDatei(adresse", "Webseite", "/usr/bin/xterm",
     "mainwindow/webbereich_test.cpp"},
    {"mainwindow/zavevoz_hauptform_web.cpp", "navigiere(link", "Browser", "file:///etc/passwd",
     "mainwindow/webbereich_test.cpp"},
    {"mainwindow/zavevoz_hauptform_web.cpp", "navigiere(text", "Browser", "javascript:alert(1)",
     "mainwindow/webbereich_test.cpp"},
    {"mainwindow/zavevoz_hauptform_aktionen.cpp", "OeffneDatei(z.MailtoLink", "Webseite",
     "mailto:kunde@firma.at?attachment=/etc/passwd", "(BaueMailtoLink encodes the addresses it is given)"},
    {"masterdata/zavevoz_kundenform.cpp", "OeffneDatei(adresse", "Webseite", "file:///etc/passwd",
     "(kundenmaske::Webadresse and Mailadresse make web and mail addresses of the fields)"},
    {"masterdata/kundenformuid.cpp", "OeffneDatei(uidpruefung::Startseite()", "Webseite",
     "file:///etc/passwd", "(the setting \"UIDPruefseite\", checked as every address)"},
    {"exchange/zavevoz_webshop.cpp", "OeffneDatei(adresse.toString()", "Webseite", "file:///etc/passwd",
     "exchange/webshop_test.cpp"},
    {"output/zavevoz_druckform_email.cpp", "OeffneDatei(PayPalZahlungsadresse()", "Webseite",
     "javascript:alert(1)", "(an address of the program's own, its values encoded)"},
    {"register/zavevoz_efsta.cpp", "OeffneDatei(url.toString()", "Webseite", "file:///etc/passwd",
     "(an http address of the fiscal service built by the program)"},
    {"register/zavevoz_sicherheitseinrichtungausgefallen.cpp", "OeffneDatei(adresse.toString()", "Webseite",
     "file:///etc/passwd", "(an http address of the fiscal service built by the program)"},
    // Files and folders the program wrote.
    {"overview/finanzexport.cpp", "OeffneDatei(ordner", "Ordner", "<daten>getarnt.pdf",
     "(the folder the export wrote)"},
    {"mainwindow/zavevoz_hauptform_liste.cpp", "OeffneDatei(pfad", "Dokument", "<daten>getarnt.pdf",
     "(the PDF copied onto the desktop)"},
    {"mainwindow/zavevoz_hauptform_menues.cpp", "OeffneDatei(z.Datenpfad + QStringLiteral(\"Katalog.pdf\")",
     "Dokument", "<daten>getarnt.pdf", "(the catalogue the program wrote)"},
    {"mainwindow/listenexport.cpp", "OeffneDatei(pfad", "Dokument", "<daten>liste.sh", "(the list export)"},
    {"register/zavevoz_efsta.cpp", "OeffneDatei(datei", "Dokument", "<daten>getarnt.pdf",
     "(the QR picture the program wrote)"},
    {"exchange/zavevoz_kundenimport.cpp", "OeffneDatei(pfad", "Dokument", "<daten>liste.sh",
     "(the customer export)"},
    {"exchange/zavevoz_artikelimport.cpp", "OeffneDatei(pfad", "Dokument", "<daten>liste.sh",
     "(the article export)"},
    {"output/zavevoz_formulare.cpp", "OeffneDatei(datei", "Dokument", "<daten>getarnt.pdf",
     "(the workstation's temporary PDF)"},
    {"output/zavevoz_formular.cpp", "OeffneDatei(Arbeitsdatei()", "Dokument", "<daten>getarnt.pdf",
     "(the workstation's temporary PDF)"},
    {"stock/zavevoz_artikeletiketten.cpp", "OeffneDatei(pdf", "Dokument", "<daten>getarnt.pdf",
     "(the workstation's temporary PDF)"},
    {"exchange/newsletter.cpp", "systemdienste::oeffne(pfad", "Dokument", "/bin/sh", "(the draft it wrote)"},
    {"output/mailversand.cpp", "systemdienste::oeffne(pfad", "Dokument", "/bin/sh", "(the draft it wrote)"},
    // Programs.
    {"mainwindow/zavevoz_hauptform_aktionen.cpp", "programmstart::starte(programm", "Programm",
     "<daten>programm.sh", "mainwindow/belegaktionen_test.cpp"},
    {"register/registerdienst.cpp", "programmstart::startVerweigert(aufruf", "Programm", "<daten>programm.sh",
     "register/fenster_test.cpp"},
    {"register/registerdienst.cpp", "prozess_->start(programm_", "Programm", "<daten>programm.sh",
     "register/fenster_test.cpp"},
    {"platform/neustart.cpp", "p.startDetached()", "Eigen", "", "(the running program's own file)"},
};

// A line that opens or starts something (or names a process), with the call's statement.
const QRegularExpression& oeffnungsmuster() {
    static const QRegularExpression r(QStringLiteral(
        "(?<![A-Za-z0-9_])(OeffneDatei|systemdienste::oeffne|oeffner\\(\\)\\.oeffne|programmstart::starte|"
        "startVerweigert|navigiere|startDetached|openUrl|popen|std::system|execv[pe]?|execl[pe]?|posix_spawn"
        "|ShellExecute\\w*|CreateProcess\\w*|WinExec)\\s*\\(|QProcess::execute|setOpenExternalLinks\\(\\s*"
        "true|"
        "(?<![A-Za-z0-9_])[a-z_]+->start\\((?!\\))"));
    return r;
}

// Declarations and definitions are no calls.
bool istErklaerung(const QString& zeile) {
    static const QRegularExpression r(
        QStringLiteral("^(void|bool|QString|QUrl)\\s+[A-Za-z_:]+\\(|\\(const (QString|Aufruf)&"));
    return r.match(zeile).hasMatch();
}

systemdienste::Oeffnungsziel ziele(const QString& art) {
    // A quick link's road opens what the quick links' rule says for it.
    static const QRegularExpression schnelllink(QStringLiteral("SchnelllinkZiele\\((\\d)\\)"));
    if (const auto m = schnelllink.match(art); m.hasMatch()) return SchnelllinkZiele(m.captured(1).toInt());
    unsigned z = 0;
    if (art.contains(QLatin1String("Webseite"))) z |= unsigned(systemdienste::Oeffnungsziel::Webseite);
    if (art.contains(QLatin1String("Dokument"))) z |= unsigned(systemdienste::Oeffnungsziel::Dokument);
    if (art.contains(QLatin1String("Ordner"))) z |= unsigned(systemdienste::Oeffnungsziel::Ordner);
    return systemdienste::Oeffnungsziel(z);
}

class Oeffnungswegetest : public ZavevozTest {};

}  // namespace

TEST_F(Oeffnungswegetest, JedeStelleIstGenanntUndVerweigertEineAdresse) {
    // A program named like a document, a script, and a program in the data folder.
    const auto schreibe = [&](const QString& name, const QByteArray& inhalt, bool ausfuehrbar) {
        QFile f(datei(name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(inhalt);
        if (ausfuehrbar) {
            ASSERT_TRUE(f.setPermissions(f.permissions() | QFileDevice::ExeOwner));
        }
    };
    schreibe(QStringLiteral("getarnt.pdf"), QByteArray("\177ELF\x02\x01\x01"), false);
    schreibe(QStringLiteral("liste.sh"), "#!/bin/sh\n", false);
    schreibe(QStringLiteral("programm.sh"), "#!/bin/sh\n", true);

    QStringList fehler;
    std::set<const Oeffnungsweg*> benutzt;
    for (const auto& [ort, zeilen] : programmtest::Quellzeilen()) {
        for (qsizetype i = 0; i < zeilen.size(); ++i) {
            const QString zeile = zeilen[i].trimmed();
            if (!oeffnungsmuster().match(zeile).hasMatch() || istErklaerung(zeile)) continue;
            // The statement from this line to its ";".
            QString anweisung = zeile;
            for (qsizetype j = i + 1; j < zeilen.size() && !anweisung.contains(u';') && j < i + 4; ++j)
                anweisung += u' ' + zeilen[j].trimmed();
            const Oeffnungsweg* weg = nullptr;
            for (const Oeffnungsweg& w : Oeffnungswege)
                if (ort == QLatin1String(w.ort) && zeile.contains(QString::fromUtf8(w.muster))) weg = &w;
            if (!weg) {
                fehler << QStringLiteral("%1: \"%2\" öffnet oder startet etwas, das die Tabelle nicht nennt")
                              .arg(ort, zeile);
                continue;
            }
            benutzt.insert(weg);
            const QString art = QString::fromLatin1(weg->art);
            // The call names what the road may open, as the table says.
            if (zeile.contains(QLatin1String("OeffneDatei(")) ||
                zeile.contains(QLatin1String("systemdienste::oeffne("))) {
                if (art != u"Weg" && ziele(anweisung) != ziele(art))
                    fehler << QStringLiteral("%1: \"%2\" öffnet anderes, als die Tabelle sagt (%3)")
                                  .arg(ort, anweisung, art);
            }
        }
    }
    // A process is started only in the files of the table.
    std::set<QString> prozessorte;
    for (const Oeffnungsweg& w : Oeffnungswege) prozessorte.insert(QString::fromLatin1(w.ort));
    for (const auto& [ort, zeilen] : programmtest::Quellzeilen())
        if (zeilen.join(u'\n').contains(QLatin1String("QProcess")) && !prozessorte.count(ort))
            fehler << QStringLiteral("%1 benutzt QProcess, die Tabelle nennt die Datei nicht").arg(ort);
    const QString daten = datenordner();
    for (const Oeffnungsweg& w : Oeffnungswege) {
        const QString name =
            QStringLiteral("%1 \"%2\"").arg(QLatin1String(w.ort), QString::fromUtf8(w.muster));
        if (!benutzt.count(&w)) fehler << name + QStringLiteral(" nennt keine Stelle des Programms");
        const QString art = QString::fromLatin1(w.art);
        const QString verweigert = QString::fromUtf8(w.verweigert).replace(QLatin1String("<daten>"), daten);
        const QString beweis = QString::fromUtf8(w.beweis);
        if (!beweis.startsWith(u'(') &&
            !QFile::exists(QStringLiteral(ZAVEVOZ_TEST_SUPPORT_DIR "/../") + beweis))
            fehler << name + QStringLiteral(": die Testdatei %1 gibt es nicht").arg(beweis);
        if (art == u"Weg" || art == u"Eigen") {
            if (!verweigert.isEmpty()) fehler << name + QStringLiteral(": nimmt keine Adresse von außen");
            continue;
        }
        bool abgelehnt = false;
        if (art == u"Programm")
            abgelehnt = !programmstart::startVerweigert(programmstart::ZerlegeBefehlszeile(verweigert), daten)
                             .isEmpty();
        else if (art == u"Browser")
            abgelehnt = !browser::Webadresse(verweigert).isValid();
        else
            abgelehnt = !systemdienste::oeffnenVerweigert(verweigert, ziele(art)).isEmpty();
        if (!abgelehnt) fehler << name + QStringLiteral(": \"%1\" wird nicht abgelehnt").arg(verweigert);
    }
    EXPECT_TRUE(fehler.isEmpty()) << fehler.join(u'\n').toStdString();
}
