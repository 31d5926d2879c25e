// The editor's save merged with what is stored: the amounts follow the discount stored elsewhere, and the
// customer's VAT number taken over elsewhere is not written back from the customer loaded at the opening. The
// other side runs its data-store calls on a program state of its own; read back with the sqlcipher shell.
#include "core/belegbetraege.h"
#include "datastore/belege.h"
#include "datastore/kunden.h"
#include "speichertest.h"
#include "support/arbeitsplatz.h"
#include "support/sqlcipherschale.h"

namespace {

class AbgleichAktion : public SpeicherTest {
  protected:
    // 2 heat pumps at 50,00: 100,00 net, 120,00 gross.
    void stelleBereit(const QString& nummer, const QString& uid = {}) {
        ZavevozSatz b = beleg(nummer, Rechnung);
        b.nettobetrag = 100;
        b.bruttobetrag = 120;
        b.erloes = 100;
        b.uid = uid;
        speichere({b}, {position(nummer, 1, QStringLiteral("WP-2201"), 2, 50, 20)});
    }
    QString belegzeile(const QString& nummer, const char* spalten) const {
        const Schalenergebnis e =
            FuehreSqlcipherAus(Datenbankpfad(Dateien::Zavevoz), Datenbankschluessel(Dateien::Zavevoz),
                               QStringLiteral("SELECT %1 FROM zavevoz WHERE auftragsnummer = '%2';")
                                   .arg(QString::fromLatin1(spalten), nummer));
        EXPECT_TRUE(e.ok()) << e.fehler.toStdString();
        return e.ausgabe.trimmed();
    }
};

}  // namespace

// RE-80 (100/120) is open; another editor stores an order discount of 10,00 (90/108); here only Text2 is
// typed and saved: the row keeps the discount with the amounts of that discount, and opened again it shows
// 108,0000.
TEST_F(AbgleichAktion, BetraegeFolgenDemRabattVonAnderswo) {
    stelleBereit(QStringLiteral("RE-80"));
    Zavevoz_Zavevozform& f = bearbeite(QStringLiteral("RE-80"));
    AndererArbeitsplatz([] {
        LadeAuftraege(Belegfilter(), QStringLiteral("RE-80"));
        LadeZavevozsPositionen(QStringLiteral("RE-80"));
        ZavevozSatz& b = zustand().GeladeneAuftraege[Programmzustand::Arbeitsbeleg];
        b.rabatt = 10;
        UebernimmBelegbetraege(b, BetraegeDesArbeitsbelegs());
        SpeichereZavevoz(QStringLiteral("RE-80"));
    });
    ASSERT_EQ(belegzeile("RE-80", "printf('%.2f|%.2f|%.2f', rabatt, nettobetrag, bruttobetrag)"),
              "10.00|90.00|108.00");
    gibEin(f.text(QStringLiteral("Text2")), QStringLiteral("Projekt Süd"));
    klicke(f, "Command1");
    EXPECT_FALSE(f.isVisible()) << "saved and closed";
    Zavevoz_Zavevozform::entlade();
    EXPECT_EQ(belegzeile("RE-80", "printf('%.2f|%.2f|%.2f', rabatt, nettobetrag, bruttobetrag), freifeld1"),
              "10.00|90.00|108.00|Projekt Süd");

    Zavevoz_Zavevozform& wieder = bearbeite(QStringLiteral("RE-80"));
    EXPECT_EQ(feld(wieder, "Text32"), "108,0000");
    Zavevoz_Zavevozform::entlade();
}

// Another workstation corrects the customer's VAT number and takes the customer into RE-82 again; the save
// here (only Text2 typed) keeps the corrected number instead of the one of the customer loaded at opening.
TEST_F(AbgleichAktion, UidDerNeuenUebernahmeBleibt) {
    stelleBereit(QStringLiteral("RE-82"), QStringLiteral("ATU12345678"));
    Zavevoz_Zavevozform& f = bearbeite(QStringLiteral("RE-82"));
    AndererArbeitsplatz([] {
        LadeKunden(Kundenfilter(), QStringLiteral("10001"));
        KundeSatz k = zustand().GeladeneKunden[Programmzustand::Arbeitskunde];
        k.uid = QStringLiteral("ATU87654321");
        ASSERT_EQ(SpeichereKunde(k, k.kundennummer, true), Kundenspeicherung::Gespeichert);
        LadeAuftraege(Belegfilter(), QStringLiteral("RE-82"));
        LadeZavevozsPositionen(QStringLiteral("RE-82"));
        zustand().GeladeneAuftraege[Programmzustand::Arbeitsbeleg].uid = k.uid;
        SpeichereZavevoz(QStringLiteral("RE-82"));
    });
    gibEin(f.text(QStringLiteral("Text2")), QStringLiteral("Projekt Süd"));
    klicke(f, "Command1");
    EXPECT_FALSE(f.isVisible());
    Zavevoz_Zavevozform::entlade();
    EXPECT_EQ(belegzeile("RE-82", "uid, freifeld1"), "ATU87654321|Projekt Süd");
}

// The documents were replaced elsewhere (the hidden order import) while RE-84 is open here: the save tells
// it; "Nein" stores nothing, "Ja" stores the window's document anew.
TEST_F(AbgleichAktion, GeloeschterBelegWirdNurAufWunschNeuGespeichert) {
    stelleBereit(QStringLiteral("RE-84"));
    Zavevoz_Zavevozform& f = bearbeite(QStringLiteral("RE-84"));
    {
        datenbank::Verbindung v = OeffneDatenbank(Dateien::Zavevoz);
        v.fuehreAus(u"DELETE FROM zavevoz");
        v.fuehreAus(u"DELETE FROM artikel");
    }
    gibEin(f.text(QStringLiteral("Text2")), QStringLiteral("Projekt Süd"));
    dlg().erwarteMeldung(dialoge::Antwort::Nein,
                         "Der Deduziz RE-84 wurde inzwischen an einem anderen Arbeitsplatz "
                         "gelöscht.\r\n\r\nSoll er mit Ihren Angaben neu gespeichert werden?");
    klicke(f, "Command1");
    EXPECT_TRUE(f.isVisible());
    EXPECT_EQ(belegzeile("RE-84", "count(*)"), "0");
    dlg().erwarteMeldung(dialoge::Antwort::Ja, "wurde inzwischen an einem anderen Arbeitsplatz gelöscht");
    klicke(f, "Command1");
    EXPECT_FALSE(f.isVisible());
    EXPECT_TRUE(dlg().alleVerbraucht()) << dlg().offeneErwartungen().toStdString();
    EXPECT_EQ(belegzeile("RE-84", "freifeld1, printf('%.2f', bruttobetrag)"), "Projekt Süd|120.00");
}
