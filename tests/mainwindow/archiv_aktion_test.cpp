// "Barbeleg erstellen" for an invoice paid in full already archives it as one action on the row as stored
// when the user answers: only the archive mark and its history line are written, what another workstation
// stored meanwhile stays, and an invoice archived or changed meanwhile is told and left as it is.
#include <QToolButton>

#include "datastore/aktion.h"
#include "datastore/belegvermerke.h"
#include "hauptformfixture.h"
#include "support/arbeitsplatz.h"
#include "support/sqlcipherschale.h"

using namespace hauptformtest;

namespace {

// Fixture: RE-30 with one position, paid in full and not archived, with Belegerteilungspflicht on
// so Command22 acts as the receipt button, and the row selected.
class ArchivAktion : public HauptformFixture {
  protected:
    void SetUp() override {
        HauptformFixture::SetUp();
        zustand().Belegerteilungspflicht = Wahr;
        ZavevozSatz b = beleg("RE-30", Rechnung, 30);
        b.abschlag = 120;  // paid in full, not archived
        PositionSatz p;
        p.auftragsnummer = "RE-30";
        p.dbPosition = 1;
        p.artikelnummer = "A-1";
        p.menge = 1;
        speichereBelege({b}, {p});
        fenster().AktualisiereListe();
        waehleBeleg("RE-30");
    }
    // Runs SQL directly on the encrypted document store with the program's key, outside the
    // window's load path, and returns the shell output trimmed; columns come joined by "|".
    QString gespeichert(const char* sql) {
        const Schalenergebnis r = FuehreSqlcipherAus(datei(Dateien::Zavevoz), zustand().Datenbankschluessel,
                                                     QString::fromLatin1(sql));
        EXPECT_TRUE(r.ok()) << r.fehler.toStdString();
        return r.ausgabe.trimmed();
    }
    void barbelegKnopf() { static_cast<QToolButton*>(element("Command22"))->click(); }
    // Another workstation changes the stored row while the question is read.
    void waehrendDerFrage(const char* sql) {
        const QString anweisung = QString::fromLatin1(sql);
        // The script runs when the message starting with that text is shown, in its own Aktion
        // confirmed before the question is answered.
        dlg().waehrendMeldung("Diese Rechnung ist bereits vollständig bezahlt", [anweisung] {
            AndererArbeitsplatz([&] {
                Aktion a(QStringLiteral("Testdaten"), {{Dateien::Zavevoz}});
                a.verbindung().fuehreSkriptAus(anweisung);
                a.bestaetige();
            });
        });
    }
};

}  // namespace

// While the question is open, B changes the header, appends to the history and adds a second
// position; after Yes, only aktiv and the archive line are added on top of that.
TEST_F(ArchivAktion, NurDieArchivmarkeKommtZuDemWasInzwischenGespeichertWurde) {
    waehrendDerFrage(
        "UPDATE zavevoz SET header = 'Kopftext von B', beleghistory = beleghistory || 'Zeile von B'; "
        "INSERT INTO artikel (auftragsnummer, dbPosition, artikelnummer, menge) VALUES ('RE-30', 2, 'B-2', "
        "3);");
    dlg().erwarteMeldung(dialoge::Antwort::Ja, "Diese Rechnung ist bereits vollständig bezahlt");
    barbelegKnopf();
    EXPECT_EQ(gespeichert("SELECT aktiv, header FROM zavevoz;"), "1|Kopftext von B");
    const QString historie = gespeichert("SELECT beleghistory FROM zavevoz;");
    // B's line stays at the start and the archive line is appended after it.
    EXPECT_TRUE(historie.startsWith("Zeile von B\r\n")) << historie.toStdString();
    EXPECT_TRUE(historie.endsWith(" Deduziz autom. archiviert:")) << historie.toStdString();
    // B's new position B-2 stays beside A-1.
    EXPECT_EQ(gespeichert("SELECT group_concat(artikelnummer) FROM artikel;"), "A-1,B-2");
}

// Each case resets the row from another workstation to open, paid and with empty history, then
// reloads the list and selects RE-30 again before the question.
TEST_F(ArchivAktion, InzwischenArchiviertOderGeaendertWirdGemeldet) {
    struct Fall {
        const char* sql;
        const char* meldung;
        const char* danach;
    };
    const Fall faelle[] = {
        {"UPDATE zavevoz SET aktiv = 1, beleghistory = 'archiviert von B';",
         "Die Rechnung RE-30 wurde inzwischen an einem anderen Arbeitsplatz archiviert.",
         "1|archiviert von B"},
        {"UPDATE zavevoz SET abschlag = 20, beleghistory = 'Zahlung storniert';",
         "Die Rechnung RE-30 wurde inzwischen an einem anderen Arbeitsplatz geändert und wird nicht "
         "archiviert.",
         "0|Zahlung storniert"},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.sql);
        AndererArbeitsplatz([] {
            Aktion a(QStringLiteral("Testdaten"), {{Dateien::Zavevoz}});
            a.verbindung().fuehreAus(u"UPDATE zavevoz SET aktiv = 0, abschlag = 120, beleghistory = ''");
            a.bestaetige();
        });
        fenster().AktualisiereListe();
        waehleBeleg("RE-30");
        waehrendDerFrage(f.sql);
        dlg().erwarteMeldung(dialoge::Antwort::Ja, "Diese Rechnung ist bereits vollständig bezahlt");
        // After Yes, the action finds the row archived or its payment changed, shows that case's
        // message and then a last one ending in "nicht archiviert", leaving B's values stored.
        dlg().erwarteMeldung(dialoge::Antwort::OK, f.meldung);
        barbelegKnopf();
        EXPECT_TRUE(dlg().aufzeichnung().back().text.endsWith("Die Rechnung wurde nicht archiviert."));
        EXPECT_EQ(gespeichert("SELECT aktiv, beleghistory FROM zavevoz;"), f.danach);
    }
}
