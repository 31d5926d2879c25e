// Sweep of the clock: one user action reads the program's one clock (core/datumzeit.h) once, and every row it
// writes carries that time. The source is read: every reading of the clock in src/ lies in a file the table
// `Uhrstellen` names, as often as it says, with what the reading is for (inside an action: the action and the
// tests that run it with a clock that passes midnight between any two readings, tests/support/mitternacht.h;
// a value shown, printed or proposed; the clock itself; the platform's own headers); every action of its own
// (a `Handlung`) is named in `Handlungen` with its test. A reading or an action the tables do not name fails
// the sweep, and so does a named one the source no longer has. Then the walk through the whole program
// (rundgang.h) runs with a clock that passes midnight between any two readings, its templates printing the
// print date, the current date and the interest on every page: the rows each step writes and the files it
// writes (every page of a print or a list report, an export, an archive's name) hold the day of at most one
// reading made in the step. Its data folder holds a link to a folder elsewhere and one back to itself: the
// backup holds the linked files and follows no loop.
#include <QCryptographicHash>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>

#include <map>

#include "platform/zip.h"
#include "quelltext.h"
#include "rundgang.h"
#include "support/mitternacht.h"
#include "support/pdfwerkzeuge.h"
#include "testnamen.h"

using namespace programmtest;

namespace uhrstellen {

enum class Art {
    Aktion,     // read inside one action (a data-store Aktion or a Handlung): its rows carry one time
    Anzeige,    // shown, printed, proposed in a box or a file name: the user sees it; no row takes it here
    Uhr,        // the clock itself
    Plattform,  // the platform layer's own header of a mail or a PDF, a file's age: no row of the program's
};

struct Stelle {
    const char* datei;  // below src/
    int anzahl;         // readings in the file
    Art art;
    const char* wozu;  // what the readings are for; for Aktion the action and its tests over midnight
};

const std::vector<Stelle>& Uhrstellen() {
    static const std::vector<Stelle> s = {
        {"core/datumzeit.cpp", 3, Art::Uhr, "jetzt(), heute() and the system's clock behind them"},
        {"core/datumseingabe.cpp", 1, Art::Anzeige,
         "the year of a typed day and month in a refusal's wording"},
        {"core/datumsfeld.cpp", 4, Art::Anzeige,
         "the date box's default, the year of a typed day and month, the arrow keys' and the calendar's "
         "start"},
        {"datastore/belegvermerke.cpp", 3, Art::Aktion,
         "the history lines, the dunning date and the paid date of VermerkeDruckUndEmail, VermerkeMahnung, "
         "ArchiviereBezahlteRechnung, ArchiviereZavevoz, inside their action: "
         "BelegvermerkeTest.MahnungUndArchivUeberMitternachtSindEinTag, "
         "LagerzugangAktion.BuchungUeberMitternachtIstEinTag (the archive line of a goods receipt)"},
        {"datastore/emaillog.cpp", 1, Art::Aktion,
         "the mail log row, inside \"Email senden\" (a Handlung): Druckform.EmailUeberMitternachtIstEinTag"},
        {"datastore/globaldaten.cpp", 1, Art::Aktion,
         "the year of a new global file's number ranges, read once for all seven: "
         "GlobaldatenTest.NeueDateiUeberJahreswechselHatEinJahr"},
        {"datastore/kunden.cpp", 1, Art::Aktion,
         "SpeichereAlleKunden's creation and change times, inside its action: one reading for every row"},
        {"datastore/lager.cpp", 1, Art::Aktion,
         "the stock journal's date, inside the action that books: "
         "EineAktion.BarbelegUeberMitternachtIstEinTag, "
         "Kassenspeichern.VerkaufUeberMitternachtIstEinTag, "
         "LagerzugangAktion.BuchungUeberMitternachtIstEinTag, "
         "Zahlungstest.BezahltmarkeUeberMitternachtIstEinTag, Artikelform.BestandUeberMitternachtIstEinTag"},
        {"exchange/artikelaustausch.cpp", 3, Art::Aktion,
         "an article import's time for its rows and the template's last run, inside ImportiereFremdartikel "
         "(the builder thread is handed the one reading); the Lexware import's one reading for all rows"},
        {"exchange/kundenaustausch.cpp", 2, Art::Aktion,
         "a customer import's and a Lexware import's one reading for all rows (inside ImportiereKunden; "
         "before "
         "ImportiereLexwareKunden, which reads no other)"},
        {"exchange/newsletter.cpp", 1, Art::Aktion,
         "the draft mail's subject, inside the drafts' Handlung: "
         "NewsletterTest.EntwuerfeUeberMitternachtSindEinTag"},
        {"exchange/webshop.cpp", 1, Art::Aktion,
         "which pictures were changed today, read once for the upload's whole choice: "
         "Produktbilder.NurBilderVonHeuteUeberMitternacht"},
        {"exchange/zavevoz_newsletter.cpp", 3, Art::Aktion,
         "the year boxes (shown); the drafts' names, in the drafts' Handlung: "
         "NewsletterTest.EntwuerfeUeberMitternachtSindEinTag"},
        {"mainwindow/listenbericht.cpp", 1, Art::Aktion,
         "the date of every page head, in the report's Handlung (with a signature's registration): "
         "ListenberichtTest.SeitenkoepfeUeberMitternachtSindEinTag"},
        {"mainwindow/zavevoz_hauptform.cpp", 2, Art::Anzeige, "the year box and the calendar's day"},
        {"mainwindow/zavevoz_hauptform_menues.cpp", 1, Art::Anzeige,
         "the template designer's sample document"},
        {"masterdata/zavevoz_artikelform.cpp", 3, Art::Aktion,
         "the proposed article number (shown in its box); the save's time, read once in its Handlung: "
         "Artikelform.BestandUeberMitternachtIstEinTag"},
        {"masterdata/zavevoz_kundenform.cpp", 1, Art::Aktion,
         "the save's time for the row, in its Handlung (one row)"},
        {"ordereditor/editorhilfen.h", 1, Art::Aktion,
         "today for the paid marks' history lines, inside the marking's Handlung: "
         "Zahlungstest.BezahltmarkeUeberMitternachtIstEinTag"},
        {"ordereditor/statusmarken.cpp", 1, Art::Anzeige, "the year of a reminder date typed without one"},
        {"ordereditor/zavevoz_zavevozform.cpp", 2, Art::Anzeige,
         "a new document's dates, shown in its boxes when the editor opens (the user's values)"},
        {"ordereditor/zavevoz_zavevozform_markierungen.cpp", 3, Art::Aktion,
         "the paid date of a tick, in its Handlung (Zahlungstest.BezahltmarkeUeberMitternachtIstEinTag); the "
         "paid box's and the reminder boxes' default when set by the keyboard (shown, stored by a save)"},
        {"ordereditor/zavevoz_zavevozform_speichern.cpp", 2, Art::Aktion,
         "the history's creation and print lines, inside the save's action (JetztZavevozSpeichern) with its "
         "stock "
         "journal and cash book: Zahlungstest.BezahltmarkeUeberMitternachtIstEinTag"},
        {"ordereditor/zavevoz_zavevozform_zahlung.cpp", 3, Art::Aktion,
         "the date dialog's calendar (shown), the receipt's history line with the receipt's time (a Handlung "
         "going on with it): EineAktion.BarbelegUeberMitternachtIstEinTag, "
         "Zahlungstest.BezahltmarkeUeberMitternachtIstEinTag"},
        {"output/zavevoz_formular.cpp", 1, Art::Aktion,
         "the sample document's dates at each test print, in the print's Handlung: "
         "FormularTest.TestdruckDesMustersZeigtEinenTag"},
        {"output/formularelemente.cpp", 5, Art::Aktion,
         "the printed date, interest and payment code of every page, in the output's Handlung "
         "(GibZavevozAus, "
         "ZeichneZavevozsdokument): GibZavevozAusTest.SiebenSeitenUeberMitternachtSindEinTag"},
        {"overview/datensicherung.cpp", 1, Art::Anzeige, "the archive's name"},
        {"overview/finanzexport.cpp", 1, Art::Anzeige, "the export folder's name"},
        {"overview/firmenuebersicht.cpp", 3, Art::Anzeige, "the shown year and the forecast's days"},
        {"overview/monatsstatistik.cpp", 2, Art::Uhr, "the overview's reading of the one clock"},
        {"overview/zavevoz_bmd.cpp", 1, Art::Anzeige, "the period box's default"},
        {"platform/dateischreiber.cpp", 1, Art::Plattform,
         "the age of a temporary file another computer left (a file's time, no row of the program's)"},
        {"platform/dateisperre.cpp", 1, Art::Plattform,
         "the age of an empty lock file a killed process left (a file's time, no row of the program's)"},
        {"platform/datenbank.cpp", 1, Art::Plattform,
         "the age of a half-built database file, removed after a day whoever left it "
         "(DatenbankTest.NeueDateiGanzOderGarNichtUndNieUeberEineVorhandene)"},
        {"platform/druckpdf.cpp", 1, Art::Plattform, "a PDF's creation date"},
        {"platform/netzmail.cpp", 2, Art::Plattform, "a mail's Date header and message identity"},
        {"register/barbeleg.cpp", 1, Art::Aktion,
         "the receipt's time, inside SpeichereBarbeleg with its payment, cash-book entry and stock booking: "
         "EineAktion.BarbelegUeberMitternachtIstEinTag"},
        {"register/belegprotokoll.cpp", 1, Art::Aktion,
         "a receipt of its own action (NeuerBarbeleg): one row"},
        {"register/efsta.cpp", 3, Art::Anzeige,
         "the fiscal log's time, a registration's time when none is handed over, the start signature's name"},
        {"register/efstaeinstellungen.cpp", 2, Art::Anzeige,
         "the fiscal log's time; the zero-receipt reminder"},
        {"register/kassenbuch.cpp", 1, Art::Aktion,
         "the cash-book entry's day, inside the action that writes it: "
         "EineAktion.BarbelegUeberMitternachtIstEinTag, Zahlungstest.BezahltmarkeUeberMitternachtIstEinTag"},
        {"register/kassenspeicherung.cpp", 1, Art::Aktion,
         "a register sale's dates, inside SpeichereVerkauf with its stock journal: "
         "Kassenspeichern.VerkaufUeberMitternachtIstEinTag"},
        {"register/zavevoz_belegnachdruck.cpp", 1, Art::Anzeige, "the calendar's day"},
        {"register/zavevoz_efsta.cpp", 2, Art::Anzeige, "the configuration test's and the QR test's text"},
        {"register/zavevoz_kassenbuch.cpp", 1, Art::Anzeige, "the period shown"},
        {"register/zavevoz_tagesbericht.cpp", 1, Art::Anzeige, "the calendar's day"},
        {"startup/zavevoz_grundeinstellungen_email.cpp", 1, Art::Anzeige,
         "a mail template's sample document"},
        {"stock/lagerzugang.cpp", 1, Art::Anzeige,
         "the order date of a line added to a free receipt (shown with the line)"},
        {"stock/zavevoz_lagerzugang.cpp", 4, Art::Aktion,
         "the delivery-note date box's default (shown); the booking's history day and the printed note's "
         "time, "
         "in the booking's Handlung: LagerzugangAktion.BuchungUeberMitternachtIstEinTag"},
    };
    return s;
}

// Every action of its own in src/ (a Handlung): what it holds together, and its test over midnight.
struct Handlungsstelle {
    const char* datei;
    int anzahl;
    const char* wozu;
};

const std::vector<Handlungsstelle>& Handlungen() {
    static const std::vector<Handlungsstelle> h = {
        {"datastore/aktion.cpp", 1,
         "every action of the data store (Aktion), joining a user's action it runs in: "
         "EineAktion.BarbelegUeberMitternachtIstEinTag, Kassenspeichern.VerkaufUeberMitternachtIstEinTag, "
         "BelegvermerkeTest.MahnungUndArchivUeberMitternachtSindEinTag"},
        {"ordereditor/zavevoz_zavevozform_markierungen.cpp", 1,
         "the paid box ticked: date, history line, final stock booking and save: "
         "Zahlungstest.BezahltmarkeUeberMitternachtIstEinTag"},
        {"ordereditor/zavevoz_zavevozform_zahlung.cpp", 7,
         "the payment buttons (date, history line, cash book, save) and the receipt taken over with its "
         "time: "
         "Zahlungstest.BezahltmarkeUeberMitternachtIstEinTag"},
        {"output/zavevoz_druckform_email.cpp", 1,
         "\"Email senden\": the history line and the log row: Druckform.EmailUeberMitternachtIstEinTag"},
        {"output/zavevoz_formulare.cpp", 1,
         "GibZavevozAus: every page of the document, its interest and payment code, and the print's history "
         "line: GibZavevozAusTest.SiebenSeitenUeberMitternachtSindEinTag"},
        {"output/zavevoz_formular.cpp", 1,
         "the designer's test print: the sample document dated by the print's reading: "
         "FormularTest.TestdruckDesMustersZeigtEinenTag"},
        {"output/zavevozsdokument.cpp", 1,
         "ZeichneZavevozsdokument, also for the designer's test print: every page of one drawing: "
         "GibZavevozAusTest.SiebenSeitenUeberMitternachtSindEinTag"},
        {"mainwindow/listenbericht.cpp", 1,
         "a list report: every page head and the signature: "
         "ListenberichtTest.SeitenkoepfeUeberMitternachtSindEinTag"},
        {"exchange/zavevoz_newsletter.cpp", 1,
         "the newsletter drafts: their names and subjects: "
         "NewsletterTest.EntwuerfeUeberMitternachtSindEinTag"},
        {"masterdata/zavevoz_artikelform.cpp", 1,
         "the article's save with the stock journal of a typed stock: "
         "Artikelform.BestandUeberMitternachtIstEinTag"},
        {"masterdata/zavevoz_kundenform.cpp", 1, "the customer's save (its row's times)"},
        {"stock/zavevoz_lagerzugang.cpp", 1,
         "\"Lagerstand zubuchen\": history, journals, archive mark, printed note: "
         "LagerzugangAktion.BuchungUeberMitternachtIstEinTag"},
    };
    return h;
}

template <typename T>
QStringList vergleiche(const std::map<QString, int>& gefunden, const std::vector<T>& tabelle,
                       const QString& was) {
    QStringList fehler;
    std::map<QString, int> genannt;
    for (const T& s : tabelle) genannt[QString::fromLatin1(s.datei)] = s.anzahl;
    for (const auto& [datei, anzahl] : gefunden) {
        const auto g = genannt.find(datei);
        if (g == genannt.end())
            fehler << QStringLiteral("%1: %2 %3, die Tabelle nennt die Datei nicht")
                          .arg(datei)
                          .arg(anzahl)
                          .arg(was);
        else if (g->second != anzahl)
            fehler << QStringLiteral("%1: %2 %3, die Tabelle nennt %4")
                          .arg(datei)
                          .arg(anzahl)
                          .arg(was)
                          .arg(g->second);
    }
    for (const auto& [datei, anzahl] : genannt)
        if (!gefunden.count(datei))
            fehler << QStringLiteral("%1: die Tabelle nennt %2 %3, die Quelle hat keine")
                          .arg(datei)
                          .arg(anzahl)
                          .arg(was);
    return fehler;
}

}  // namespace uhrstellen

// Every reading of the clock in src/ is named with what it is for.
TEST(Uhrstellen, JedeLesungDerUhrIstGenannt) {
    const QRegularExpression lesung(QStringLiteral(
        R"(DatumZeit::jetzt\(|DatumZeit::heute\(|uebersicht::jetzt\(|QDateTime::currentDateTime|)"
        R"(QDate::currentDate|QTime::currentTime|currentMSecsSinceEpoch|currentSecsSinceEpoch)"));
    using namespace uhrstellen;
    QStringList fehler = vergleiche(ZaehleInQuellen(lesung), Uhrstellen(), QStringLiteral("Lesungen"));
    for (const uhrstellen::Stelle& s : Uhrstellen()) fehler << UnbekannteTests(QString::fromUtf8(s.wozu));
    EXPECT_TRUE(fehler.isEmpty()) << fehler.join(u'\n').toStdString();
}

// Every action of its own is named with what it holds together.
TEST(Uhrstellen, JedeHandlungIstGenannt) {
    const QRegularExpression handlung(QStringLiteral(R"(\bHandlung\s+handlung\b)"));
    using namespace uhrstellen;
    QStringList fehler = vergleiche(ZaehleInQuellen(handlung), Handlungen(), QStringLiteral("Handlungen"));
    for (const Handlungsstelle& h : Handlungen()) fehler << UnbekannteTests(QString::fromUtf8(h.wozu));
    EXPECT_TRUE(fehler.isEmpty()) << fehler.join(u'\n').toStdString();
}

namespace uhrstellen {

// Every file below the folders (database files left out: their rows are compared), with the hash of its
// content, so that a file written anew is told even in the same second.
std::map<QString, QByteArray> dateistand(const QStringList& ordner) {
    std::map<QString, QByteArray> stand;
    for (const QString& o : ordner) {
        QDirIterator it(o, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString pfad = it.next();
            if (pfad.endsWith(QLatin1String(".mdb"), Qt::CaseInsensitive) ||
                pfad.contains(QLatin1String(".mdb-")))
                continue;
            QFile f(pfad);
            stand[pfad] = f.open(QIODevice::ReadOnly)
                              ? QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha1)
                              : QByteArray();
        }
    }
    return stand;
}

// What a file written in a step says: its name, and its text (a PDF's printed pages, a text file's lines).
QString dateitext(const QString& pfad) {
    QString text = QFileInfo(pfad).fileName();
    const QString endung = QFileInfo(pfad).suffix().toLower();
    if (endung == u"pdf") {
        text += u'\n' + PdfText(pfad);
    } else if (endung == u"csv" || endung == u"txt" || endung == u"eml" || endung == u"reg" ||
               endung == u"xml" || endung == u"htm" || endung == u"html") {
        QFile f(pfad);
        if (f.open(QIODevice::ReadOnly)) text += u'\n' + QString::fromUtf8(f.readAll());
    }
    return text;
}

// The templates of the walk with the dates and the interest a print reads from the clock, on every page.
void mitDruckdaten() {
    for (qint16 art = Angebot; art <= Reparatur; ++art) {
        Formularelemente e = Standardformular();
        int frei = 1;
        while (frei < 98 && e[std::size_t(frei)].aktiv == 1) ++frei;
        SetzeUhrvariablen(e, frei);
        QFile f(zustand().Datenpfad + Belegartname(art) + QStringLiteral(".formular"));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(FormularDaten(e));
    }
}

}  // namespace uhrstellen

// The walk with a clock that passes midnight between any two readings: what a step writes holds the day of at
// most one reading made in that step, in the rows of the data files and in the files it writes (every page of
// a print or a list report, an export, an archive's name).
TEST_F(Rundgang, JederSchrittSchreibtEinenTag) {
    std::unique_ptr<Mitternachtsuhr> uhr;
    QSet<QString> bestand;
    std::map<QString, QByteArray> dateien;
    const QStringList ordner{datenordner(), ablage()};
    int start = 0;
    QStringList fehler;
    int geprueft = 0;
    int seitenGeprueft = 0;
    // The data folder holds links: "PDF" to a folder on another disk, "SCANS/zurueck" back to the data
    // folder. The walk's backup holds the linked folder's files and follows no loop.
    const QString woanders = ablage(QStringLiteral("woanders/PDF"));
    bool gesichert = false;
    hauptfenster = [&](Zavevoz_Hauptform&) {
        uhrstellen::mitDruckdaten();
        QDir(datenordner() + QStringLiteral("PDF")).removeRecursively();
        QDir().mkpath(woanders);
        QFile pdf(woanders + QStringLiteral("/Rechnung_RE-9.pdf"));
        ASSERT_TRUE(pdf.open(QIODevice::WriteOnly));
        pdf.write("%PDF-1.4 woanders");
        pdf.close();
        ASSERT_TRUE(QFile::link(woanders, datenordner() + QStringLiteral("PDF")));
        QDir().mkpath(datenordner() + QStringLiteral("SCANS"));
        ASSERT_TRUE(QFile::link(datenordner(), datenordner() + QStringLiteral("SCANS/zurueck")));
        bestand = Datenbestand(datenordner());
        dateien = uhrstellen::dateistand(ordner);
        uhr = std::make_unique<Mitternachtsuhr>();
        start = uhr->lesungen();
    };
    nachSchritt = [&](const QString& schritt) {
        if (!uhr) return;
        for (const QString& archiv :
             QDir(ablage(QStringLiteral("sicherung"))).entryList({QStringLiteral("*.zip")})) {
            const QStringList eintraege = ziparchiv::eintraege(ablage(QStringLiteral("sicherung/")) + archiv);
            EXPECT_TRUE(eintraege.contains(QStringLiteral("PDF/Rechnung_RE-9.pdf"))) << schritt.toStdString();
            for (const QString& e : eintraege)
                EXPECT_FALSE(e.startsWith(QLatin1String("SCANS/zurueck/"))) << e.toStdString();
            gesichert = true;
        }
        const QSet<QString> jetzt = Datenbestand(datenordner());
        QStringList geschrieben = Geschrieben(bestand, jetzt);
        if (!geschrieben.isEmpty()) ++geprueft;
        const std::map<QString, QByteArray> jetztDateien = uhrstellen::dateistand(ordner);
        for (const auto& [pfad, hash] : jetztDateien) {
            const auto vorher = dateien.find(pfad);
            if (vorher != dateien.end() && vorher->second == hash) continue;
            const QString text = uhrstellen::dateitext(pfad);
            if (text.contains(QStringLiteral("Seite")) || pfad.endsWith(QLatin1String(".pdf")))
                ++seitenGeprueft;
            geschrieben << pfad + u'\n' + text;
        }
        const std::set<QDate> tage = uhr->tageAb(start, geschrieben);
        if (tage.size() > 1)
            fehler << QStringLiteral("%1: %2 Tage (%3) in\n%4")
                          .arg(schritt)
                          .arg(tage.size())
                          .arg(Tagestext(tage), geschrieben.join(u'\n'));
        bestand = jetzt;
        dateien = jetztDateien;
        start = uhr->lesungen();
    };
    geheRundgang(Verlust::Keiner);
    uhr.reset();
    EXPECT_GT(geprueft, 3) << "the walk writes";
    EXPECT_GT(seitenGeprueft, 3) << "the walk prints";
    EXPECT_TRUE(gesichert) << "the walk backs the data folder up";
    EXPECT_TRUE(fehler.isEmpty()) << fehler.join(u"\n\n").toStdString();
}
