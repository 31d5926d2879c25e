// Pictures of the status tab (payment buttons, date dialog, reminders) and of the crematorium job list, for
// looking at the layout (not a check):
//   build/test_ordereditor --gtest_also_run_disabled_tests --gtest_filter='*Statusbilder*'
// writes zavevozform_status*.png and zavevozform_krematorium.png into the temporary folder.
#include <QCalendarWidget>
#include <QDir>

#include "datastore/satzzugriff.h"
#include "editortest.h"
#include "support/fiskaldienst.h"

namespace {

QString bild(const QString& name) {
    // The pictures go to the system temporary folder, whatever the working directory.
    return QDir::temp().filePath(name);
}

}  // namespace

TEST_F(EditorTest, DISABLED_StatusbilderZahlung) {
    auto& z = zustand();
    ZavevozSatz b = beleg(QStringLiteral("RE2026000147"), Rechnung);
    // Printed, emailed and reminder status 2 with two reminder dates, so every status field of the
    // tab shows a filled-in state.
    b.gedruckt = 1;
    b.geemailt = 1;
    b.mahnstatus = 2;
    b.mahndatum1 = DatumZeit::aus(QDate(2025, 4, 2));
    b.mahndatum2 = DatumZeit::aus(QDate(2025, 4, 16));
    // A partial payment of 50 against a gross total of 2398.8.
    b.abschlag = 50;
    b.bruttobetrag = 2398.8;
    // History entries are joined with CR LF, one event per line.
    b.beleghistory += QStringLiteral(
        "\r\nDeduziz gedruckt am 03.03.2025 09:41:12\r\ngemailt am 03.03.2025 09:42:40 an office@mueller.at "
        "Betreff: Rechnung RE2026000147\r\n02.04.2025 10:12:55 Barbeleg erstellen: Barzahlung 50,00 "
        "BelegNr.: 318");
    const QString n = b.auftragsnummer;
    speichere({b}, {position(n, 1, QStringLiteral("WP-2201"), 1, 1999, 20)});
    speichereKunden({kunde(QStringLiteral("10001"), true)});
    z.GewaehlteZavevozsnummer = n;
    // Editing flag and chosen number are set before lade() so the stored document opens.
    z.DatensatzBearbeiten = 1;
    Zavevoz_Zavevozform& f = lade();
    f.waehleReiter(Zavevoz_Zavevozform::Info);
    // Pending layout and paint events run before the grab, else the picture may show an unfinished
    // form.
    QApplication::processEvents();
    EXPECT_TRUE(f.grab().save(bild(QStringLiteral("zavevozform_status.png"))));

    // The date dialog over the tab, grabbed while it waits.
    {
        // The handler is installed before the Command27 click because that click waits while
        // Frame5 is open. The int passed in is ignored.
        Fensterbediener bediener(f.element(QStringLiteral("Frame5")), [&f](int) {
            // A date is picked first so the picture shows a selected day in the calendar.
            f.el<QCalendarWidget>(QStringLiteral("MonthView1"))->setSelectedDate(QDate(2025, 4, 28));
            QApplication::processEvents();
            EXPECT_TRUE(f.grab().save(bild(QStringLiteral("zavevozform_status_datum.png"))));
            // Command40 closes the frame, which lets the Command27 click return.
            f.el<QPushButton>(QStringLiteral("Command40"))->click();
        });
        f.el<QPushButton>(QStringLiteral("Command27"))->click();
    }
    // Marked paid (the save of the editor is not part of this picture).
    {
        // Same pattern: Command41 answers the frame that Command26 opens.
        Fensterbediener ok(f.element(QStringLiteral("Frame5")),
                           [&f](int) { f.el<QPushButton>(QStringLiteral("Command41"))->click(); });
        f.el<QPushButton>(QStringLiteral("Command26"))->click();
    }
    // Shrunk to the minimum size to show the layout at its smallest.
    f.resize(f.minimumSize());
    QApplication::processEvents();
    EXPECT_TRUE(f.grab().save(bild(QStringLiteral("zavevozform_status_klein.png"))));
}

TEST_F(EditorTest, DISABLED_StatusbilderKrematorium) {
    auto& z = zustand();
    // The job folder sits inside the test data folder. mkpath also creates any missing parent
    // folders.
    const QString ordner = datenordner() + QStringLiteral("Krematorium/");
    QDir().mkpath(ordner);
    z.KrematoriumAnbindung = 1;
    // Link switched on and path set before lade() so the form can find the job file there.
    z.KrematoriumPfad = ordner;
    {
        // Zugriff::Neu creates the file. The block's end destroys the connection and query before
        // the form loads.
        datenbank::Verbindung v(ordner + QStringLiteral("Krematorium_Zavevoz.mdb"), {},
                                datenbank::Zugriff::Neu);
        v.fuehreSkriptAus(
            QStringLiteral("CREATE TABLE zavevoz (id INTEGER, auftragsnummer TEXT, kundennummer TEXT, kunde "
                           "TEXT, tierarzt TEXT, "
                           "tierart TEXT, namedestieres TEXT, gewicht DOUBLE, einzelsammel INTEGER, "
                           "gewerblichprivat INTEGER, "
                           "status INTEGER, bruttobetrag DOUBLE, Preisgruppe INTEGER, rabatt DOUBLE, "
                           "auftragsnummer_tovikzavevoz TEXT);"));
        datenbank::Abfrage a =
            v.bereite(u"INSERT INTO zavevoz VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 0, 0, '')");
        // Field order matches the placeholder order of the insert, from job number to sum.
        const struct {
            const char *nr, *knr, *kunde, *arzt, *art, *name;
            double kg;
            int es, gp, status;
            double summe;
        } jobs[] = {
            {"KR-2025-0412", "10001", "Huber Maria", "Tierarztpraxis Dr. Wallner", "Hund", "Bello", 32.4, 0,
             0, 0, 389},
            {"KR-2025-0413", "10544", "Tierklinik Hietzing GmbH", "Dr. Sabine Koller-Brandstätter", "Katze",
             "Minka", 4.25, 1, 1, 1, 96.5},
            {"KR-2025-0415", "10210", "Gruber Franz", "Tierärztliche Ordination Mödling", "Kaninchen",
             "Hoppel", 2.1, 1, 0, 3, 54},
            {"KR-2025-0418", "10877", "Pferdezentrum Wienerwald", "Dr. Leitner", "Pferd", "Donnerhall", 612.5,
             0, 1, 4, 1480.9},
        };
        for (const auto& j : jobs) {
            // ++id numbers the four jobs 1 to 4 on this run.
            static int id = 0;
            a.bindeAlle(
                {++id, j.nr, j.knr, j.kunde, j.arzt, j.art, j.name, j.kg, j.es, j.gp, j.status, j.summe});
            a.ausfuehren();
        }
    }
    z.NeueBelegart = Rechnung;
    Zavevoz_Zavevozform& f = lade();
    // Command43 brings up the job list that the picture shows.
    f.el<QPushButton>(QStringLiteral("Command43"))->click();
    QApplication::processEvents();
    EXPECT_TRUE(f.grab().save(bild(QStringLiteral("zavevozform_krematorium.png"))));
    // The small picture is taken at the minimum size with the list shown again.
    f.resize(f.minimumSize());
    f.el<QPushButton>(QStringLiteral("Command43"))->click();
    f.el<QPushButton>(QStringLiteral("Command43"))->click();
    QApplication::processEvents();
    EXPECT_TRUE(f.grab().save(bild(QStringLiteral("zavevozform_krematorium_klein.png"))));
}
