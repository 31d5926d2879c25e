#include "startup/start.h"

#include <QCoreApplication>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <exception>
#include <memory>

#include "core/aufzaehlungen.h"
#include "core/dateiwege.h"
#include "core/einstellungsspeicher.h"
#include "core/fenster.h"
#include "core/module1.h"
#include "core/passwort.h"
#include "core/programmzustand.h"
#include "core/prozessende.h"
#include "datastore/datenbankdateien.h"
#include "datastore/globaldaten.h"
#include "datastore/warengruppen.h"
#include "platform/dateischreiber.h"
#include "platform/dialoge.h"
#include "platform/einstellungen.h"
#include "platform/system.h"
#include "register/efsta.h"
#include "register/efstaeinstellungen.h"
#include "register/frm_efrneustart.h"
#include "startup/einstellungsspiegel.h"
#include "startup/programmeinstellung.h"

namespace {

const QString programmtitel = QStringLiteral("Tovik Deduziz Rozodovuzudev");

bool endetMitTrenner(const QString& pfad) {
    return pfad.endsWith(u'/') || pfad.endsWith(QDir::separator());
}

QString mitTrenner(const QString& pfad) {
    return endetMitTrenner(pfad) ? pfad : pfad + QDir::separator();
}

QString programmordner() {
    const Startumgebung& u = startumgebung();
    QString ordner = u.programmordner;
    if (ordner.isEmpty()) ordner = QCoreApplication::applicationDirPath();
    ordner = QDir::toNativeSeparators(ordner);
    while (ordner.size() > 1 && endetMitTrenner(ordner)) ordner.chop(1);
    return ordner;
}

QString programmdatei() {
    const Startumgebung& u = startumgebung();
    if (!u.programmdatei.isEmpty()) return QDir::toNativeSeparators(u.programmdatei);
    return mitTrenner(programmordner()) + Programmdateiname();
}

QString befehlszeile() {
    const Startumgebung& u = startumgebung();
    return u.befehlszeile ? *u.befehlszeile : systemdienste::befehlszeile();
}

// Until the main window is installed, an empty window stands in for it.
void zeigeHauptform() {
    if (OeffneHauptform().installiert()) {
        OeffneHauptform()();
        return;
    }
    QDialog fenster;
    fenster.setWindowTitle(programmtitel);
    fenster.resize(1024, 700);
    fenster.exec();
}

std::unique_ptr<systemdienste::EinzelInstanz>& instanzsperre() {
    static std::unique_ptr<systemdienste::EinzelInstanz> sperre;
    return sperre;
}

// Ends the process; the single-instance lock is given up first.
[[noreturn]] void beende(int code) {
    instanzsperre().reset();
    BeendeProzess(code);
}

[[noreturn]] void keinZugriff() {
    dialoge::meldung(QStringLiteral("Kein Zugriff auf die im Ordner ") + zustand().Datenpfad +
                         QStringLiteral(" möglich!\nÜberprüfen Sie Ihre VPN- oder Netzwerkverbindung."),
                     dialoge::Knoepfe::OK, dialoge::Symbol::Kritisch, programmtitel);
    beende(1);
}

void starte() {
    Programmzustand& z = zustand();

    // 1. Single instance: a second start ends at once, before any setting is read.
    instanzsperre().reset();
    instanzsperre() = std::make_unique<systemdienste::EinzelInstanz>(QStringLiteral("zavevoz"),
                                                                     startumgebung().sperrordner);
    if (!instanzsperre()->erhalten()) beende(0);

    // A settings file that exists but cannot be read is told once; its settings then count as missing.
    einstellungen::setzeMeldeweg([](const einstellungen::UnlesbareDatei& datei) {
        dialoge::meldung(datei.meldung(), dialoge::Knoepfe::OK, dialoge::Symbol::Ausruf, programmtitel);
    });

    // 2. Active company.
    LeseGlobaleEinstellung(AnwendungZavevoz, AbschnittMandanten, QStringLiteral("MandantKuerzelAktiv"),
                           z.MandantKuerzel);
    LeseGlobaleEinstellung(AnwendungZavevoz, AbschnittMandanten, QStringLiteral("MandantBezeichnungAktiv"),
                           z.MandantBezeichnung);

    // 3. Crematorium link.
    const QString krematorium = LeseEinstellung(AnwendungKrematorium, AbschnittKrematorium,
                                                QStringLiteral("programmverzeichnis"), QString());
    if (!krematorium.isEmpty()) {
        z.KrematoriumAnbindung = 1;
        z.KrematoriumPfad = krematorium;
    }

    // 4. Free-field captions.
    LadeFreifeldNamen();

    // 5. The compatibility-layer value of the Windows registry has no counterpart on this platform.

    // 6. System password.
    const QString systempasswort =
        LeseEinstellung(AnwendungTovik, AbschnittDeduziz, QStringLiteral("Systempasswort"), QString());
    if (!systempasswort.isEmpty()) {
        const std::optional<QString> antwort =
            dialoge::eingabe(QStringLiteral("Bitte geben Sie Ihr Systempasswort ein!"),
                             QStringLiteral("Systempasswort"), {}, true);
        if (!PasswortPasst(antwort.value_or(QString()), systempasswort)) {
            dialoge::meldung(QStringLiteral("Systempasswort falsch!"), dialoge::Knoepfe::OK,
                             dialoge::Symbol::Kritisch, QStringLiteral("Zugriff nicht möglich!"));
            beende(1);
        }
    }

    // 7. Data folder (always ending in the separator).
    const QString gespeichert = startup::liesEinstellung(QStringLiteral("programmverzeichnis"));
    if (!gespeichert.isEmpty()) {
        z.Datenpfad = mitTrenner(gespeichert);
    } else {
        z.Datenpfad = mitTrenner(programmordner());
        SchreibeEinstellung(AnwendungZavevoz, AbschnittDeduziz, QStringLiteral("programmverzeichnis"),
                            z.Datenpfad);
    }
    // A folder that is missing or cannot be read is reported before anything is created in it.
    const QFileInfo datenordner(z.Datenpfad);
    if (!datenordner.isDir() || !datenordner.isReadable() || !datenordner.isExecutable()) keinZugriff();

    // Keys of the protected database files.
    LeseEinstellung(AnwendungZavevoz, AbschnittDeduziz, SchluesselDatenbankschluessel, z.Datenbankschluessel);
    LeseEinstellung(AnwendungZavevoz, AbschnittDeduziz, SchluesselPlzSchluessel, z.PlzSchluessel);
    if (z.Datenbankschluessel.isEmpty()) z.Datenbankschluessel = Programmzustand{}.Datenbankschluessel;
    if (z.PlzSchluessel.isEmpty()) z.PlzSchluessel = Programmzustand{}.PlzSchluessel;

    // 8. Fiscal settings and status window.
    LadeEFSTAEinstellungen();

    // 9. Restart of the fiscal register's service.
    if (startup::liesEinstellung(QStringLiteral("EFSTA_AUT")) == QLatin1String("1"))
        frm_EFRNeustart::instanz()->exec();

    // What a process that ended while it built a data file left of it (never a file another builds now).
    RaeumeHalbeDatenbankdateienAuf();

    // 10. Fiscal database (keyed at creation; the password step covers files of older versions). It is made
    // only in a reachable data folder (the test of step 16): otherwise the start ends here, nothing created.
    if (!QFileInfo(Datenbankpfad(Dateien::Fiscal)).isFile()) {
        if (!IstDatenordnerErreichbar(z.Datenpfad)) keinZugriff();
        ErstelleFiscalDatenbank();
    }
    GibDatenbankKennwort(Dateien::Fiscal);

    // 11. Start signature.
    if (z.EFSTAAktiv != Falsch && z.EFSTAStartSignatur != Falsch) SendeStartsignatur();

    // 12. Zero-receipt check.
    if (z.EFSTAAktiv != Falsch) PruefeNullbeleg();

    // 13. Administrator mode.
    LadeMitarbeitermodus();

    // 14. No component library of the data folder is registered or loaded: the mail transport is built in.

    // 15. Start document of the crematorium program.
    if (z.KrematoriumAnbindung == 1) {
        const QString zeile = befehlszeile();
        if (!zeile.isEmpty()) z.StartZavevozsnummer = zeile;
    }

    // 16. Reachability of the data folder.
    const QString datenprogramm = z.Datenpfad + Programmdateiname();
    if (!IstDatenordnerErreichbar(z.Datenpfad)) keinZugriff();

    // 17. Version check.
    const QString laufendes = programmdatei();
    if (SindVersionenVerschieden(datenprogramm, laufendes)) {
        dialoge::meldung(QStringLiteral("Achtung! Sie verwenden unterschiedliche Programmversionen.\n"
                                        "Sie können zwar damit arbeiten, es wird aber nicht empfohlen.\n\n"
                                        "Gestartet: ") +
                             laufendes + u' ' + HoleDateiVersion(laufendes) +
                             QStringLiteral("\nDatenpfad: ") + datenprogramm + u' ' +
                             HoleDateiVersion(datenprogramm) +
                             QStringLiteral("\n\nBringen Sie beide Dateien auf den aktuellen und identischen "
                                            "Versionsstand!"),
                         dialoge::Knoepfe::OK, dialoge::Symbol::Kritisch, programmtitel);
    }

    // 18. Working folders, each with its marker "x.dat" written anew (failures pass unnoticed; a marker is
    // replaced only by a whole one).
    for (const QString& name : {QStringLiteral("PDF"), QStringLiteral("SCANS"), QStringLiteral("WEB"),
                                QStringLiteral("WEB_BilderBackup")}) {
        const QString ordner = z.Datenpfad + name;
        const QString marke = ordner + QDir::separator() + QStringLiteral("x.dat");
        if (!IstDateiVorhanden(marke)) ErstelleOrdnerImDatenordner(ordner);
        dateischreiber::schreibe(dateiweg::Ordnermarke, marke, {});
    }

    // 19. Global data and product groups.
    LadeGlobaleDaten();
    LadeWarengruppen();

    // 20. Price-group names.
    LadePreisgruppenNamen();

    // 21. Workstation identifier.
    z.ArbeitsplatzKennung = systemdienste::arbeitsplatzKennung();

    // 22. Document file key (a missing file is left alone).
    GibDatenbankKennwort(Dateien::Zavevoz);

    // 23. Stock journal.
    if (!IstDatenbankVorhanden(Dateien::Lagerbewegungen)) ErstelleLagerbewegungenDatenbank();

    // 24. Main window.
    zeigeHauptform();
}

}  // namespace

Startumgebung& startumgebung() {
    static Startumgebung u;
    return u;
}

void Main() {
    // A start knows no data file yet: those it finds or makes now are the ones the program keeps.
    VergissGeseheneDatenbanken();
    try {
        starte();
    } catch (const datenbank::Fehler& f) {
        MeldeDatenbankfehler(f);
        beende(1);
    } catch (const std::exception& e) {
        dialoge::meldung(QString::fromLocal8Bit(e.what()), dialoge::Knoepfe::OK, dialoge::Symbol::Kritisch,
                         programmtitel);
        beende(1);
    }
    // The main window has closed: the process ends at once, nothing is saved.
    beende(0);
}
