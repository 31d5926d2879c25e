// Sweep over every value the program packs into a field of a fixed width: the fields of the fixed-width
// records (the bill-of-materials string, the quantity tiers), the length-limited texts of a file format (the
// template file) and the boxes with a maximum length. A value such a field cannot hold is refused where it is
// typed, naming the box and what the field takes; it is never cut or rounded in silence.
//
// The census reads src/: every line that packs or cuts a text to a width ("Justified(", ".truncate(",
// setMaxLength, the widths named by SetzeTextlaenge, the key caption's and the template text's lengths) or
// writes a number into a zero-filled field (FormatZahl with a pattern of leading zeros) is named in the table
// with what it is and the tests that give it its width + 1 and one more decimal than it keeps, through its
// box; a line the table does not name fails, and so does a named one the sources no longer have. The fields
// of the bill-of-materials record are named one by one (stueckliste::Felder), each tried with its width + 1,
// one more decimal and one beyond its range. The walk's census of the boxes (zahlen_rundgang_test.cpp) fails
// on a box that cuts a text at a maximum length of its own instead of naming its width.
#include <QAbstractButton>
#include <QApplication>
#include <QDirIterator>
#include <QKeyEvent>
#include <QLineEdit>
#include <QRegularExpression>
#include <QTextStream>

#include <cmath>
#include <set>

#include "core/staffelmengen.h"
#include "core/textfeld.h"
#include "masterdata/staffelpreise.h"
#include "masterdata/stueckliste.h"
#include "masterdata/warengruppenliste.h"
#include "output/formulardatei.h"
#include "programmtest.h"
#include "quelltext.h"

using namespace programmtest;
using dialoge::Antwort;

namespace feldgrenzen {

// What a line that packs or cuts is.
enum class Art {
    Satzfeld,     // a field of a fixed-width record: what it cannot hold is refused where it is entered
    Dateiformat,  // a length-limited text of a file format: refused before the file is written
    Box,          // a box with a width: refused as it is typed, naming the box
    Fuellung,     // pads a field to its width and never cuts (a number's leading zeros, a PDF offset)
    Anzeige,      // cuts what is shown or printed only; nothing is stored from it
};

struct Stelle {
    const char* ort;     // the source under src/
    const char* muster;  // what its line holds
    Art art;
    const char* beweis;  // the tests that give it its width + 1 (and one more decimal), through its box
};

const Stelle Feldgrenzentabelle[] = {
    // --- The bill-of-materials record ---
    {"masterdata/stueckliste.cpp", "return text.leftJustified(breite, u' ', true);", Art::Satzfeld,
     "Artikelnummer 50, Bezeichnung 150, Einheit 20: Feldgrenzen.JedesFeldDerStuecklisteWirdGenannt; "
     "Stuecklistenaktion.WasDerSatzNichtHaeltWirdBeimEintragenGenannt (each component through "
     "\"Neue Position hinzufügen\")"},
    {"masterdata/stueckliste.cpp", "u\"00000.00\"", Art::Satzfeld,
     "Menge: two decimals, -99.999,99 to 999.999,99; the typed quantity through the box \"Menge\": "
     "Stuecklistenaktion.WasDerSatzNichtHaeltWirdBeimEintragenGenannt"},
    {"masterdata/stueckliste.cpp", "u\"000000.00\"", Art::Satzfeld,
     "Einkaufspreis and Gewicht: two decimals, 0 to 999.999,99; "
     "Stuecklistenaktion.WasDerSatzNichtHaeltWirdBeimEintragenGenannt"},
    {"masterdata/stueckliste.cpp", "u\"0,000\"", Art::Satzfeld,
     "Steuersatz: whole, 0 to 9.999; Stuecklistenaktion.WasDerSatzNichtHaeltWirdBeimEintragenGenannt"},
    // --- The quantity tiers (infotext1: three thresholds of six digits) ---
    {"masterdata/staffelpreise.cpp", "u\"00000#\"", Art::Satzfeld,
     "a whole threshold of 1 to 32.767 (beyond six digits and with a decimal refused): "
     "Feldgrenzen.StaffelmengenUndWarengruppenboxen; "
     "Artikelform.AbgelehnteStaffelmengeWirdBeimSpeichernGesagt; "
     "Artikelform.BruttoStaffelmengenUndNachsichtigeFelderLesenJedenTextGleich"},
    // --- The template file: a text's byte count is 16 bits ---
    {"output/formulardatei.h", "inline constexpr qsizetype FormularTextBytes = 0xFFFF;", Art::Dateiformat,
     "Inhalt, Schriftart, Schriftgröße: Feldgrenzen.TexteDerFormulardatei; "
     "FormulardateiTest.TextUeberDerDateigrenzeWirdAbgelehntNichtGekuerzt"},
    {"output/formulardatei.cpp", "if (b.size() > FormularTextBytes)", Art::Dateiformat,
     "FormulardateiTest.TextUeberDerDateigrenzeWirdAbgelehntNichtGekuerzt"},
    {"output/formulardatei.cpp", "std::to_string(FormularTextBytes)", Art::Dateiformat,
     "FormulardateiTest.TextUeberDerDateigrenzeWirdAbgelehntNichtGekuerzt"},
    {"output/formulardatei.cpp", "return text.size() <= FormularTextBytes", Art::Dateiformat,
     "Feldgrenzen.TexteDerFormulardatei"},
    {"output/formulardatei.cpp", ".arg(FormatZahl(double(FormularTextBytes)", Art::Dateiformat,
     "the message of a refused save: FormulardateiTest.TextUeberDerDateigrenzeWirdAbgelehntNichtGekuerzt"},
    // --- Boxes with a width ---
    {"output/zavevoz_formular_element.cpp", "SetzeTextlaenge(text8_, int(FormularTextBytes));", Art::Box,
     "the designer's content box (Text8) shows 40.004 characters whole and refuses 65.536: "
     "FormularTest.InhaltWirdGanzGezeigtUndGespeichertOderAbgelehnt"},
    {"masterdata/zavevoz_warengruppen.cpp", "SetzeTextlaenge(text1_, warengruppen::Kuerzellaenge);", Art::Box,
     "the product group's code, 4: Feldgrenzen.StaffelmengenUndWarengruppenboxen"},
    {"masterdata/zavevoz_warengruppen.cpp", "SetzeTextlaenge(text2_, warengruppen::Namenslaenge);", Art::Box,
     "the product group's name, 254: Feldgrenzen.StaffelmengenUndWarengruppenboxen"},
    {"masterdata/artikelmaske.cpp", "SchneideText(g.kuerzel, 4).leftJustified(4, u' ')", Art::Box,
     "the article editor's group entry shows a code in the four characters a code has (longer ones are "
     "refused in the group window: Feldgrenzen.StaffelmengenUndWarengruppenboxen)"},
    {"core/textfeld.h", "void SetzeTextlaenge(QWidget* feld, int zeichen);", Art::Box,
     "the one way a box names its width: Feldgrenzen.StaffelmengenUndWarengruppenboxen"},
    {"core/textfeld.cpp", "void SetzeTextlaenge(QWidget* feld, int zeichen) {", Art::Box,
     "Feldgrenzen.StaffelmengenUndWarengruppenboxen"},
    {"core/textfeld.cpp", "zeile->setMaxLength(std::numeric_limits<int>::max());", Art::Box,
     "lifts the box's own limit, so that a longer text shows whole and is named: "
     "FormularTest.InhaltWirdGanzGezeigtUndGespeichertOderAbgelehnt"},
    // --- Padding and display ---
    {"register/kassenverkauf.h", "constexpr int TitelLaenge = 55;", Art::Anzeige,
     "a quick key's caption: the key shows the first 55 characters of the article's name; a sale reads the "
     "article by its number (Kassentasten.ZuweisenUndLeeren)"},
    {"register/zavevoz_kasse.cpp", "SchneideText(z.GewaehlteArtikelbezeichnung, kasse::TitelLaenge);",
     Art::Anzeige, "Kassentasten.ZuweisenUndLeeren; Kassentasten.BeschriftungEndetAufEinemGanzenZeichen"},
    {"register/kassenbuchansicht.cpp", "FormatZahl(e.Belegnummer, u\"000000\")", Art::Fuellung,
     "a cash-book number shown with leading zeros; a longer number shows whole (Kassenbuchfenster*)"},
    {"output/formularelemente.cpp", "FormatZahl(bruttobetrag, u\"0000.00\")", Art::Fuellung,
     "the amount of the FIS code with leading zeros; a larger amount shows whole (Formularelemente*)"},
    {"platform/druckpdf.cpp", "QByteArray::number(v).rightJustified(10, '0');", Art::Fuellung,
     "a PDF cross-reference offset of ten digits (the PDF format)"},
    {"platform/netz_ftp.cpp",
     "QString::number(QRandomGenerator::system()->generate(), 16).rightJustified(8, u'0');", Art::Fuellung,
     "the random part of an upload's temporary name, eight hex digits "
     "(NetzFtp.ZweiGleichzeitigeUploadsDesselbenNamens)"},
    {"exchange/nummernvergabe.cpp", "leftJustified(exponent + 1, u'0')", Art::Fuellung,
     "the digits of a number a spreadsheet wrote in exponent form, padded (Nummernvergabe*)"},
    {"mainwindow/listenbericht.cpp", "t.truncate(Zeichengrenze(t, gut));", Art::Anzeige,
     "a printed list's cell ends at its column (Listenbericht*); the list's CSV export writes it whole"},
    {"core/ordnerauswahl.cpp", "if (nul >= 0) ordner.truncate(nul);", Art::Anzeige,
     "a chosen folder ends at its first NUL character (the platform's text)"},
};

std::vector<Quellstelle> fundstellen() {
    static const QRegularExpression muster(QStringLiteral(
        "Justified\\(|\\.truncate\\(|setMaxLength\\(|SetzeTextlaenge\\(|TitelLaenge|FormularTextBytes|"
        "FormatZahl\\(.*u\"0[0,][0-9#.,]*\""));
    return Quellstellen(muster);
}

// The fields of the bill-of-materials record the sweep names, in record order, with what each holds.
const char* const Stuecklistenfelder[] = {"Artikelnummer", "Bezeichnung", "Menge",  "Einkaufspreis",
                                          "Steuersatz",    "Einheit",     "Gewicht"};

StuecklistenpositionSatz passende() {
    return {QStringLiteral("A-1"), QStringLiteral("Schraube"), 1.5, 20, QStringLiteral("Stk"), 0.25, 2};
}

// The position with one field set: a text of `zeichen` characters, or a number.
StuecklistenpositionSatz mit(const QString& feld, const QString& text, double zahl) {
    StuecklistenpositionSatz p = passende();
    if (feld == u"Artikelnummer") p.artikelnummer = text;
    if (feld == u"Bezeichnung") p.bezeichnung = text;
    if (feld == u"Einheit") p.einheit = text;
    if (feld == u"Menge") p.menge = zahl;
    if (feld == u"Einkaufspreis") p.ek = zahl;
    if (feld == u"Steuersatz") p.steuersatz = zahl;
    if (feld == u"Gewicht") p.gewicht = zahl;
    return p;
}

void taste(QWidget* w, const QString& text) {
    QKeyEvent druck(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, text);
    QApplication::sendEvent(w, &druck);
    QKeyEvent los(QEvent::KeyRelease, Qt::Key_A, Qt::NoModifier, text);
    QApplication::sendEvent(w, &los);
}

// The text typed over the box's whole text, as one key that types it.
void tippeUeber(QLineEdit* box, const QString& text) {
    box->setFocus();
    box->selectAll();
    taste(box, text);
}

}  // namespace feldgrenzen

TEST(Feldgrenzen, JedeStelleIstGenannt) {
    const std::vector<Quellstelle> alle = feldgrenzen::fundstellen();
    ASSERT_GT(alle.size(), 10u) << "the sources are read from " << Quellordner().toStdString();
    const QStringList fehler = PruefeStellentabelle(alle, feldgrenzen::Feldgrenzentabelle);
    EXPECT_TRUE(fehler.isEmpty()) << fehler.join(u'\n').toStdString();
}

// Every field of the bill-of-materials record: its width fits and its width + 1 is refused naming it; a
// number with the decimals the field keeps fits, one more decimal and one beyond its range are refused.
// The record holds a position only as it is: what fits is written and read back unchanged.
TEST(Feldgrenzen, JedesFeldDerStuecklisteWirdGenannt) {
    const std::vector<stueckliste::Feld>& felder = stueckliste::Felder();
    QStringList benannt;
    for (const char* f : feldgrenzen::Stuecklistenfelder) benannt << QString::fromUtf8(f);
    QStringList namen;
    for (const stueckliste::Feld& f : felder) namen << f.name;
    ASSERT_EQ(namen, benannt) << "a field the sweep does not name";

    int zeichen = 0;
    for (const stueckliste::Feld& f : felder) {
        zeichen += f.breite;
        const std::string name = f.name.toStdString();
        if (!f.bereich) {
            const StuecklistenpositionSatz voll = feldgrenzen::mit(f.name, QString(f.breite, u'x'), 0);
            EXPECT_FALSE(stueckliste::Satzfehler(voll).has_value()) << name;
            const StuecklistenpositionSatz gelesen = stueckliste::Lies(stueckliste::Satz(voll)).at(0);
            EXPECT_EQ(stueckliste::Satz(gelesen), stueckliste::Satz(voll)) << name;
            const auto fehler =
                stueckliste::Satzfehler(feldgrenzen::mit(f.name, QString(f.breite + 1, u'x'), 0));
            ASSERT_TRUE(fehler.has_value()) << name;
            EXPECT_EQ(*fehler,
                      QStringLiteral("„%1“ hat %2 Zeichen; die Stückliste hält dort höchstens %3 Zeichen.")
                          .arg(f.name)
                          .arg(f.breite + 1)
                          .arg(f.breite));
            continue;
        }
        const Zahlbereich& b = *f.bereich;
        const double schritt = std::pow(10.0, -b.stellen);
        const double innen = b.bis - schritt;
        const StuecklistenpositionSatz passt = feldgrenzen::mit(f.name, {}, innen);
        EXPECT_FALSE(stueckliste::Satzfehler(passt).has_value()) << name;
        EXPECT_DOUBLE_EQ(
            [&] {
                const StuecklistenpositionSatz g = stueckliste::Lies(stueckliste::Satz(passt)).at(0);
                return f.name == u"Menge"           ? g.menge
                       : f.name == u"Einkaufspreis" ? g.ek
                       : f.name == u"Steuersatz"    ? g.steuersatz
                                                    : g.gewicht;
            }(),
            innen)
            << name << ": read back as written";
        for (const double falsch : {1 + schritt / 10, b.bis + schritt, b.von - schritt}) {
            const auto fehler = stueckliste::Satzfehler(feldgrenzen::mit(f.name, {}, falsch));
            ASSERT_TRUE(fehler.has_value()) << name << " " << falsch;
            EXPECT_TRUE(fehler->startsWith(QStringLiteral("„%1“ ist ").arg(f.name))) << fehler->toStdString();
            EXPECT_TRUE(fehler->endsWith(QStringLiteral("die Stückliste hält dort %1.").arg(Bereichstext(b))))
                << fehler->toStdString();
        }
    }
    EXPECT_EQ(zeichen, stueckliste::Satzlaenge) << "the fields fill the record";
}

// The template file's three texts of an element: 65.535 bytes fit, one more is named with its element and
// field, and nothing is written.
TEST(Feldgrenzen, TexteDerFormulardatei) {
    for (int feld = 0; feld < 3; ++feld) {
        Formularelemente e{};
        QString* texte[] = {&e[5].inhalt, &e[5].schriftart, &e[5].schriftgroesse};
        *texte[feld] = QString(int(FormularTextBytes), u'z');
        EXPECT_TRUE(FormularTextfehler(e).isEmpty()) << feld;
        EXPECT_EQ(LeseFormularDaten(FormularDaten(e))->at(5), e[5]) << feld << ": whole";
        *texte[feld] += u'z';
        EXPECT_FALSE(PasstInFormular(*texte[feld]));
        const QStringList fehler = FormularTextfehler(e);
        ASSERT_EQ(fehler.size(), 1) << feld;
        EXPECT_TRUE(fehler[0].startsWith(QStringLiteral("Element 5: „%1“ hat 65.536 Zeichen")
                                             .arg(QStringList{"Inhalt", "Schriftart", "Schriftgröße"}[feld])))
            << fehler[0].toStdString();
        EXPECT_THROW(FormularDaten(e), std::length_error);
    }
}

namespace {
class FeldgrenzenFenster : public ProgrammTest {};
}  // namespace

// Through the boxes: the product group's code (4) and name (254) take their width and refuse one character
// more, naming the box, while the group keeps what it had; the quantity tiers refuse a threshold of seven
// digits and one with a decimal.
TEST_F(FeldgrenzenFenster, StaffelmengenUndWarengruppenboxen) {
    speichereWarengruppen({{QStringLiteral("WZ"), QStringLiteral("Werkzeug")}});
    Fensterarbeit gruppen(nullptr, QStringLiteral("Zavevoz_Warengruppen"), [&](QWidget* f) {
        auto* kuerzel = kindVon<QLineEdit>(f, "Text1");
        auto* name = kindVon<QLineEdit>(f, "Text2");
        EXPECT_EQ(TextlaengeVon(kuerzel), warengruppen::Kuerzellaenge);
        EXPECT_EQ(TextlaengeVon(name), warengruppen::Namenslaenge);
        const int neu = zustand().GewaehlterListenindex;
        ASSERT_GT(neu, 0) << "the row for a new group is chosen";
        feldgrenzen::tippeUeber(kuerzel, QStringLiteral("ABCD"));
        EXPECT_EQ(std::as_const(zustand().GeladeneWarengruppen)[neu].kuerzel, "ABCD");
        dlg().erwarteMeldung(
            Antwort::OK,
            QStringLiteral("Im Feld „Kürzel“ stehen 5 Zeichen. Das Feld nimmt höchstens 4 Zeichen."));
        feldgrenzen::tippeUeber(kuerzel, QStringLiteral("ABCDE"));
        EXPECT_EQ(kuerzel->text(), "ABCD") << "the box shows what is kept";
        EXPECT_EQ(std::as_const(zustand().GeladeneWarengruppen)[neu].kuerzel, "ABCD");

        feldgrenzen::tippeUeber(name, QString(warengruppen::Namenslaenge, u'n'));
        EXPECT_EQ(std::as_const(zustand().GeladeneWarengruppen)[neu].bezeichnung.size(), 254);
        dlg().erwarteMeldung(Antwort::OK,
                             QStringLiteral("Im Feld „Warengruppenbezeichnung“ stehen 255 Zeichen. "
                                            "Das Feld nimmt höchstens 254 Zeichen."));
        feldgrenzen::tippeUeber(name, QString(warengruppen::Namenslaenge + 1, u'm'));
        EXPECT_EQ(std::as_const(zustand().GeladeneWarengruppen)[neu].bezeichnung, QString(254, u'n'));
        EXPECT_TRUE(dlg().alleVerbraucht()) << dlg().offeneErwartungen().toStdString();
        static_cast<QDialog*>(f)->reject();
    });
    OeffneWarengruppenform()();
    EXPECT_TRUE(gruppen.getan());

    // The three thresholds of the record infotext1 (six digits each, whole pieces).
    for (const char* falsch : {"1000000", "5,5"}) {
        EXPECT_FALSE(staffel::Staffelmenge(QString::fromLatin1(falsch)).has_value()) << falsch;
        EXPECT_FALSE(
            staffel::Staffelmengentext(QStringLiteral("5"), QString::fromLatin1(falsch), QStringLiteral("20"))
                .has_value())
            << falsch;
    }
    EXPECT_EQ(staffel::Staffelmengentext(QStringLiteral("1"), QStringLiteral("32767"), QStringLiteral("20")),
              QStringLiteral("000001032767000020"));
}
