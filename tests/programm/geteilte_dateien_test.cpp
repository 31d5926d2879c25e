// Sweep over every save of a file several workstations share, other than the database files (whose saves
// merge by record and column, DECISIONS 38): the templates of the data folder and the settings groups (the
// list font and web buttons, the mail account, the free-field captions, the basic settings' own keys, the
// touch keys, the companies, the label rows). A save writes only the parts the user changed onto what is
// stored at that moment, so that another workstation's change of another part in between stays.
//
// The census reads src/ for every write of a group of settings (SchreibeEinstellungen, a list given to
// einstellungen::schreibe, SchreibeGeaenderteEinstellungen) and every write of a template file, and names
// each line with what it is and the test that runs it with another workstation's change of another part in
// between (or why no other part can be lost: a file that did not exist, a part alone, a whole overwrite the
// user confirmed). A line the table does not name fails, and so does a named one the sources no longer have.
#include <QRegularExpression>

#include "quelltext.h"
#include "support/fixture.h"

using namespace programmtest;

namespace geteiltedateien {

struct Speicherstelle {
    const char* ort;     // the source under src/
    const char* muster;  // what its line holds
    const char* beweis;  // the test with another workstation's change in between, or why none is lost
};

const Speicherstelle Speicherstellen[] = {
    // --- Templates ---
    {"output/zavevoz_formular_element.cpp", "SpeichereFormularAenderungen(pfad, z.FormularWieGeladen)",
     "the designer's \"Speichern\": the fields changed here onto the file as it is now; "
     "FormularTest.SpeichernSchreibtNurDieGeaendertenFelderAufDieGespeicherteDatei (another element and a "
     "tick kept, the same field on both told, nothing written), Formularabgleich.FeldFuerFeld"},
    {"output/formulardatei.cpp", "dateischreiber::schreibe(dateiweg::Formular, pfad",
     "the one writer of a template file (SpeichereFormular and the designer's save): read, merged with the "
     "designer's changes and written under the file's lock, a template not loaded from this file or damaged "
     "now written whole; ZweiArbeitsplaetzeFormular.JederBehaeltSeineElemente (two processes at once)"},
    {"output/formulardatei.cpp", "if (!existiert(pfad) && !SpeichereFormular(pfad)) return false;",
     "a new template whose stock copy failed: the file does not exist, nothing to keep "
     "(Formulardatei tests of a missing template)"},
    {"output/formulardatei.cpp", "return SpeichereFormular(pfad);",
     "\"Nein\" to a missing template: the empty template is the file's first content"},
    {"output/formulardatei.cpp", "dateischreiber::schreibe(dateiweg::Formularvorlage",
     "the stock template \"vorlage.txt\", written only where the data folder has none"},
    {"output/formulardatei.cpp", "dateischreiber::kopiere(dateiweg::Formular",
     "a stock template copied onto a template that does not exist"},
    {"output/formulardesigner.cpp", "dateischreiber::schreibe(dateiweg::Formularkopie",
     "\"Inhalt einfügen\": the whole target template replaced by the source, after the user answered "
     "\"Möchten Sie das Zielformular wirklich überschreiben?\" with \"Ja\" (FormularTest.CopyingAndPasting"
     "Templates)"},

    // --- Settings groups ---
    {"datastore/globaldaten.cpp", "SchreibeGeaenderteEinstellungen(GlobaleGruppe, werte)",
     "list font, stock booking and web buttons: ListenschriftTest.ZuruecksetzenLaesstDieSchnelllinksVon"
     "Anderswo (a web button saved elsewhere kept), "
     "GrundeinstellungenAbgleich.EinstellungenVonAnderswoBleiben "
     "(the list font and a web button saved elsewhere kept)"},
    {"datastore/globaldaten.cpp", "SchreibeEinstellungen(AnwendungZavevoz, AbschnittDeduziz, werte);",
     "the seed of a new global settings file (ErstelleStandarddaten), after every key it writes was read "
     "where it is stored: GlobaldatenTest.FehlendeDateiBehaeltDieGespeichertenEinstellungen"},
    {"datastore/emailkonto.cpp", "SchreibeGeaenderteEinstellungen(Kontogruppe, kontowerte())",
     "the mail account: GrundeinstellungenAbgleich.EinstellungenVonAnderswoBleiben (the SMTP server saved "
     "elsewhere kept, the sender's name changed here)"},
    {"core/einstellungsspeicher.cpp", "SchreibeGeaenderteEinstellungen(QStringLiteral(\"Freifelder\")",
     "the free-field captions: GrundeinstellungenAbgleich.EinstellungenVonAnderswoBleiben"},
    {"startup/zavevoz_grundeinstellungen.cpp", "SchreibeGeaenderteEinstellungen(AnwendungZavevoz",
     "the basic settings' own keys (price groups, VAT rates, list size, PayPal, currency, user): "
     "GrundeinstellungenAbgleich.EinstellungenVonAnderswoBleiben (the PayPal address saved elsewhere kept)"},
    {"stock/artikeletiketten.cpp", "SchreibeGeaenderteEinstellungen(AnwendungZavevoz",
     "the label rows: Etikettenfenster.ZeileVonAnderswoBleibt"},
    {"output/zavevoz_druckform_email.cpp", "SchreibeGeaenderteEinstellungen(",
     "the print dialog's copies, attachments, blind copy and mail program, compared with what it loaded (the "
     "mail program also at its click): Druckform.AnlagenVonAnderswoBleiben, "
     "Druckform.WasDerNutzerNichtAenderteBleibtWieAnderswoGespeichert"},
    {"output/zavevoz_email_anhang.cpp", "SchreibeGeaenderteEinstellungen(",
     "the mail-link dialog's blind copy, at every close: Mailfenster.BlindkopieVonAnderswoBleibt"},
    {"register/zavevoz_kassenbuchkonfigurieren.cpp", "SchreibeGeaenderteEinstellungen(",
     "the cash book's company text at \"Schließen\": "
     "Kassenbuchkonfiguration.SchliessenLaesstDieFirmierungVonAnderswo"},
    {"startup/zavevoz_settings.cpp", "SchreibeGeaenderteEinstellungen(",
     "the data folder at \"Speichern\": "
     "ProgrammeinstellungenTest.SpeichernOhneAenderungLaesstDenDatenpfadVonAnderswo"},
    {"register/frm_barbeleg.cpp", "SchreibeGeaenderteEinstellungen(",
     "the receipt's printer, sheet and copies when a receipt is issued: "
     "Barbelegdialog.DruckwahlNurWasHierGeaendertWurde"},
    {"register/zavevoz_belegnachdruck.cpp", "SchreibeGeaenderteEinstellungen(",
     "the reprint's printer and sheet: Belegnachdruck.KopieTraegtDieGespeichertenWerteUndDenKopievermerk"},
    {"register/zavevoz_efsta.cpp", "SchreibeGeaenderteEinstellungen(AnwendungZavevoz",
     "the fiscal settings: Konfiguration.SpeichernLaesstWasAnderswoGespeichertWurde"},
    {"register/kassenverkauf.cpp", "SchreibeEinstellungen(AnwendungZavevoz, AbschnittDeduziz, werte);",
     "every touch key at once (SpeichereTasten): no window calls it, the tests store their keys with it; "
     "the register stores the key assigned or cleared alone (below)"},
    {"register/kassenverkauf.cpp", "SchreibeEinstellungen(",
     "one touch key, its number and caption (SpeichereTaste): "
     "KassentastenAktion.GeleerteTasteKommtNichtWiederUndFremdeZuweisungBleibt (a key assigned elsewhere "
     "kept)"},
    {"core/mandanten.cpp", "einstellungen::schreibe(AnwendungZavevoz, AbschnittMandanten, werte);",
     "the companies: the name or folder changed here and the keys the store lacks; "
     "MandantenTest.AndereZeileFragtNachDemGetipptenNamen (a folder saved elsewhere for the same company "
     "kept), MandantenTest.SpeichernLaesstWasEinAndererArbeitsplatzSpeicherte"},
    {"core/mandanten.cpp", "einstellungen::schreibe(",
     "the active company's code, name and folder, one part written whole (or put back when the switch "
     "failed): MandantenTest.MittendrinBeendeterWechselLaesstDenAktivenMandantenGanz"},
    {"core/einstellungsexport.cpp", "einstellungen::schreibe(AnwendungZavevoz, eintraege);",
     "the settings import: the keys of the file the user chose to take over, no save of what was loaded"},

    // --- The store's own roads ---
    {"core/einstellungsspeicher.cpp", "einstellungen::schreibe(anwendung, abschnitt, schluessel, wert);",
     "one key (SchreibeGlobaleEinstellung): a part alone"},
    {"core/einstellungsspeicher.cpp", "einstellungen::schreibe(mitMandant(anwendung), abschnitt, werte);",
     "SchreibeEinstellungen, the group write every line above goes through"},
    {"core/einstellungsspeicher.cpp", "einstellungen::schreibe(mitMandant(anwendung), eintraege, [&]",
     "SchreibeGeaenderteEinstellungen: the keys that differ from the group as read, under the file's lock "
     "onto the file as it is now; a key changed elsewhere too is told: "
     "Einstellungsspeicher.GruppeMeldetDenSchluesselDenEinAndererAuchGeaendertHat"},
    {"core/einstellungsspeicher.cpp", "return SchreibeGeaenderteEinstellungen(AnwendungZavevoz",
     "the same with the base in the shared state"},
};

std::vector<Quellstelle> fundstellen() {
    // Calls only: declarations and definitions (a type before the name) are not saves.
    static const QRegularExpression muster(
        QStringLiteral("((?<![A-Za-z_])SchreibeEinstellungen|SchreibeGeaenderteEinstellungen|(?<![A-Za-z_:])"
                       "einstellungen::schreibe|"
                       "(?<![A-Za-z_])SpeichereFormular\\w*)\\(|dateiweg::Formular(kopie|vorlage)?\\b"));
    static const QRegularExpression definition(
        QStringLiteral("^(bool|void|QStringList)\\s+[\\w:]+\\(|^[\\w:]+\\s+[\\w:]+::\\w+\\("));
    std::vector<Quellstelle> r;
    for (const Quellstelle& s : Quellstellen(muster))
        if (s.ort.endsWith(QLatin1String(".cpp")) && !s.ort.startsWith(QLatin1String("platform/")) &&
            !definition.match(s.zeile).hasMatch())
            r.push_back(s);
    return r;
}

}  // namespace geteiltedateien

TEST(GeteilteDateien, JedeSpeicherstelleIstGenannt) {
    const std::vector<Quellstelle> alle = geteiltedateien::fundstellen();
    ASSERT_GT(alle.size(), 10u) << "the sources are read from " << Quellordner().toStdString();
    const QStringList fehler = PruefeStellentabelle(alle, geteiltedateien::Speicherstellen);
    EXPECT_TRUE(fehler.isEmpty()) << fehler.join(u'\n').toStdString();
}
