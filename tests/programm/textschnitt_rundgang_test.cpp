// Sweep over every place of src/ that cuts a text: a cut at a length keeps whole characters (the one cut,
// platform/textschnitt.h), never half of a surrogate pair (an emoji), a letter without its accent or half of
// CR LF. The census reads src/ for the cuts (left, mid, right, first, last, sliced, chopped, chop, truncate,
// remove of a range, a cutting leftJustified, and the one cut itself) and names each line with what it is:
// a cut at a length by the one cut, with the test that gives it a text whose cut falls inside a surrogate
// pair; a cut beside a character or text found in the same string; a fixed form of ASCII characters the
// program wrote or checked; bytes or a list, no text; a measure whose kept text the one cut makes; a compare
// that stores and shows nothing; a fixed-width record read at its writer's offsets. A line the table does not
// name fails, and so does a named one the sources no longer have.
#include <QDirIterator>
#include <QRegularExpression>
#include <QTextStream>

#include <set>

#include "core/csvdatei.h"
#include "core/dateiwege.h"
#include "core/einstellungsexport.h"
#include "core/programmzustand.h"
#include "datastore/datenbankdateien.h"
#include "mainwindow/artikelliste.h"
#include "mainwindow/listenbericht.h"
#include "mainwindow/listenexport.h"
#include "mainwindow/webbereich.h"
#include "masterdata/artikelmaske.h"
#include "masterdata/auswahlliste.h"
#include "masterdata/auswahlsuche.h"
#include "masterdata/uidpruefung.h"
#include "ordereditor/artikelpositionen.h"
#include "overview/bmdexport.h"
#include "overview/umsatzrangliste.h"
#include "platform/datenbank.h"
#include "platform/druck.h"
#include "platform/netz.h"
#include "platform/textschnitt.h"
#include "quelltext.h"
#include "stock/lagerbestand.h"
#include "support/fixture.h"

using namespace programmtest;

namespace textschnitte {

// Each table entry carries one of these kinds as the reason its cut cannot leave half a character.
// Only Zeichen entries point at a test that feeds the cut a text whose cut point falls inside a
// surrogate pair. The other kinds rest on where the index comes from (a found character, a fixed
// ASCII form, a writer's offsets) or on the cut text never being stored or shown.
enum class Art {
    Zeichen,     // a cut at a length by the one cut: proven with a text whose cut falls inside a pair
    Fundstelle,  // beside a character or text found in the same string: between two whole characters
    Format,      // a fixed form of ASCII characters the program wrote or checked (dates, digits, codes)
    Bytes,       // bytes of a file or protocol, or a list: no text is cut
    Messung,     // measures a width only; the text kept is cut by the one cut (named below)
    Vergleich,   // compares a part; nothing is stored or shown from it
    Satz,        // a field of a fixed-width record read at the offsets its writer wrote it whole at
    Eigen,       // the one cut itself (platform/textschnitt.cpp)
};

// One named cut: the source file relative to src/ (as "overview/bmdexport.cpp"), a fragment of the
// cutting line as it stands in that file, the kind of cut, and the proof. For Zeichen entries the
// proof is a test name in "Suite.Name" form, sometimes with a note. For the other kinds it is a
// short reason the index is safe to cut at.
struct Stelle {
    const char* ort;
    const char* muster;
    Art art;
    const char* beweis;
};

// The name of the test further down in this file, written as "Suite.Name", so that the many
// Zeichen entries proven by that one test share a single spelling. TEST_F(Textschnittstellen,
// GanzeZeichenAnJederSchnittstelle) yields exactly this pair.
const char* const Einzeln = "Textschnittstellen.GanzeZeichenAnJederSchnittstelle";

// The census every matched source line must be found in. A fragment is only part of a line, so it
// can end mid-expression, as "aus_ += QStringView(t_).mid(offen_". The same fragment may stand in
// several entries when they name different files, as "ordner.chop(1);". Lists and byte arrays
// appear under Bytes because the search pattern cannot tell a QString's .mid( from a QStringList's
// or a QByteArray's.
const Stelle Schnitttabelle[] = {
    // --- The one cut at a length ---
    {"overview/umsatzrangliste.cpp", "SchneideText(e.artikelbezeichnung, 40)", Art::Zeichen,
     "Textschnittstellen.GanzeZeichenAnJederSchnittstelle; "
     "Rangliste.ArtikelohneGrafikLeeresJahrUndLangeBezeichnung"},
    {"overview/bmdexport.cpp", "SchneideText(b.auftragsnummer, 2)", Art::Zeichen, Einzeln},
    {"platform/datenbank.cpp", "wirf(rc, SchneideText(sql, 200))", Art::Zeichen, Einzeln},
    {"platform/datenbank.cpp", "SchneideText(QString::fromUtf8(sqlite3_sql(st_)), 200)", Art::Zeichen,
     Einzeln},
    {"platform/druck.cpp", "NaechsteZeichengrenze(QStringView(text).first(j), passt + 1)", Art::Zeichen,
     "a word wider than its line broken between whole characters: "
     "Textschnitt.DruckBrichtZuBreiteWoerterZwischenGanzenZeichen"},
    {"ordereditor/artikelpositionen.cpp", "SchneideText(warengruppe, 4)", Art::Zeichen, Einzeln},
    {"mainwindow/artikelliste.cpp", "TextEnde(eintrag, 4)", Art::Zeichen, Einzeln},
    {"mainwindow/artikelliste.cpp", "SchneideText(a.lieferant, 7)", Art::Zeichen, Einzeln},
    {"mainwindow/webbereich.cpp", "SchneideText(adresse, 25)", Art::Zeichen, Einzeln},
    {"mainwindow/webbereich.cpp", "SchneideText(e, 25)", Art::Zeichen, Einzeln},
    {"mainwindow/listenbericht.cpp", "t.truncate(Zeichengrenze(t, gut))", Art::Zeichen, Einzeln},
    {"mainwindow/listenbericht.cpp", "std::max(Zeichengrenze(rest, gut), NaechsteZeichengrenze(rest, 1))",
     Art::Zeichen, Einzeln},
    {"mainwindow/listenexport.cpp", "SchneideText(geschrieben, 59)", Art::Zeichen, Einzeln},
    {"register/zavevoz_kasse.cpp", "NaechsteZeichengrenze(teil, stelle + 1)", Art::Zeichen,
     "a key's word broken with a hyphen between whole characters: "
     "Kassentasten.BeschriftungEndetAufEinemGanzenZeichen (register)"},
    {"register/zavevoz_kasse.cpp", "Zeichengrenze(teil, von + n - std::min(n - 3, 3 - rest))", Art::Zeichen,
     "Kassentasten.BeschriftungEndetAufEinemGanzenZeichen (register)"},
    {"register/zavevoz_kasse.cpp", "SchneideText(z.GewaehlteArtikelbezeichnung, kasse::TitelLaenge)",
     Art::Zeichen, "Kassentasten.BeschriftungEndetAufEinemGanzenZeichen (register)"},
    {"exchange/kundenaustausch.cpp", "TextAb(f.text(3, r), 11)", Art::Zeichen,
     "LexwareUmsatz.FirmaBeginntAufEinemGanzenZeichen (exchange)"},
    {"exchange/katalog.cpp", "SchneideText(kurz, kurz.size() - 1)", Art::Zeichen,
     "KatalogTest.LangerNameEndetAufEinemGanzenZeichen (exchange)"},
    {"exchange/artikelaustausch.cpp", "SchneideText(gruppe, 4)", Art::Zeichen,
     "Artikelimport.ProduktgruppeEndetAufEinemGanzenZeichen (exchange)"},
    {"exchange/artikelaustausch.cpp", "SchneideText(text(8) + QStringLiteral(\"   \"), 4)", Art::Zeichen,
     "Artikelimport.ProduktgruppeEndetAufEinemGanzenZeichen (exchange)"},
    {"masterdata/artikelmaske.cpp", "SchneideText(g.kuerzel, 4)", Art::Zeichen, Einzeln},
    {"masterdata/auswahlliste.cpp", "SchneideText(a.lieferant, 7)", Art::Zeichen, Einzeln},
    {"masterdata/auswahlsuche.cpp", "TextEnde(eintrag, 4)", Art::Zeichen, Einzeln},
    {"masterdata/uidpruefung.cpp", "SchneideText(a.box, 2)", Art::Zeichen, Einzeln},
    {"masterdata/uidpruefung.cpp", "a.nummer = a.box.mid(laendercode.size());", Art::Zeichen,
     "the rest after the country code the one cut kept: "
     "Textschnittstellen.GanzeZeichenAnJederSchnittstelle"},
    {"core/csvdatei.cpp", "SchneideText(t, 59)", Art::Zeichen, Einzeln},
    {"core/einstellungsexport.cpp", "SchneideText(z, 80)", Art::Zeichen, Einzeln},
    {"stock/lagerbestand.cpp", "SchneideText(a.bezeichnung, 45)", Art::Zeichen, Einzeln},
    // --- The one cut itself: every line of its own file ---
    {"platform/textschnitt.cpp", "", Art::Eigen,
     "Textschnitt.SchneidetNurZwischenGanzenZeichen, Textschnitt.Utf8BleibtGanz (platform)"},
    // --- Measures: the width of a start, the kept text cut by the one cut ---
    {"mainwindow/listenbericht.cpp", "druck::Textbreite(s, t.left(mitte))", Art::Messung,
     "the cell is cut by t.truncate(Zeichengrenze(t, gut)) above"},
    {"mainwindow/listenbericht.cpp", "druck::Textbreite(s, rest.left(mitte))", Art::Messung,
     "the line is cut at the whole character named above"},
    {"mainwindow/listenbericht.cpp", "QString zeile = rest.left(ende);", Art::Zeichen,
     "ende is a character boundary or follows a separator: "
     "Textschnittstellen.GanzeZeichenAnJederSchnittstelle"},
    {"mainwindow/listenbericht.cpp", "rest.remove(0, ende);", Art::Zeichen,
     "the same boundary: Textschnittstellen.GanzeZeichenAnJederSchnittstelle"},
    {"register/zavevoz_kasse.cpp", "passt(teil.mid(von, bis(von + n)) + u'-')", Art::Messung,
     "measured at whole characters (bis)"},
    {"register/zavevoz_kasse.cpp", "zeile = teil.mid(von, n) + u'-';", Art::Zeichen,
     "n counts whole characters: Kassentasten.BeschriftungEndetAufEinemGanzenZeichen (register)"},
    {"register/zavevoz_kasse.cpp", "if (passt(teil.mid(von))) {", Art::Zeichen,
     "von starts on a whole character (it moves by whole characters)"},
    {"register/zavevoz_kasse.cpp", "zeile = teil.mid(von);", Art::Zeichen,
     "von starts on a whole character (it moves by whole characters)"},
    {"platform/druck.cpp", "z.text = text.mid(zeilenStart, ende - zeilenStart);", Art::Zeichen,
     "a line from the start of a word or a whole character to the end of one: "
     "Textschnitt.DruckBrichtZuBreiteWoerterZwischenGanzenZeichen"},
    {"output/formularelemente.cpp", "text.left(schnitt)", Art::Zeichen,
     "schnitt is where the print engine begins a line (druck::TextAbZeile): "
     "Textschnitt.DruckBrichtZuBreiteWoerterZwischenGanzenZeichen"},
    {"output/formularelemente.cpp", "text.mid(schnitt)", Art::Zeichen,
     "the same line start: Textschnitt.DruckBrichtZuBreiteWoerterZwischenGanzenZeichen"},
    // --- Beside a character or text found in the same string ---
    {"overview/diagramm.cpp", "passt(text.left(i))", Art::Fundstelle, "i is a blank"},
    {"overview/diagramm.cpp", "fm.horizontalAdvance(text.left(i)), fm.horizontalAdvance(text.mid(i + 1))",
     Art::Fundstelle, "i is a blank"},
    {"overview/diagramm.cpp", "kurz(text.left(bruch))", Art::Fundstelle,
     "bruch is a blank; the lines are shortened by Qt's elidedText"},
    {"overview/bmdexport.cpp", "return text.mid(a, e - a);", Art::Fundstelle, "outer blanks"},
    {"platform/htmltext.cpp", "aus_ += QStringView(t_).mid(offen_", Art::Fundstelle,
     "the HTML between the tags left out: each cut at a '<' or after a '>'"},
    {"platform/htmltext.cpp", "return QStringView(t_).mid(anfang", Art::Fundstelle,
     "a word of a tag: after a quote, up to a quote, '>', '/', '<', '=' or blank"},
    {"overview/statistikliste.cpp", "return text.mid(a, e - a);", Art::Fundstelle, "outer blanks"},
    {"mainwindow/listenhilfen.h", "return text.mid(a, e - a);", Art::Fundstelle, "outer blanks"},
    {"exchange/artikelaustausch.cpp", "return t.mid(a, e - a);", Art::Fundstelle, "outer blanks"},
    {"datastore/kunden.cpp", "technisch.chop(anhang.size())", Art::Fundstelle, "a suffix it ends with"},
    {"startup/mandantenanlage.cpp", "ordner.chop(1);", Art::Fundstelle, "a trailing separator"},
    {"startup/mandantenanlage.cpp", "vorhanden.mid(trenner)", Art::Fundstelle, "the last '/'"},
    {"startup/mandantenanlage.cpp", "vorhanden.left(trenner)", Art::Fundstelle, "the last '/'"},
    {"startup/start.cpp", "ordner.chop(1);", Art::Fundstelle, "a trailing separator"},
    {"platform/netzmail.cpp", "adresse.left(at + 1)", Art::Fundstelle, "the '@'"},
    {"platform/netzmail.cpp", "adresse.mid(at + 1)", Art::Fundstelle, "the '@'"},
    {"platform/netzmail.cpp", "host = host.mid(1, host.size() - 2);", Art::Fundstelle, "the brackets"},
    {"platform/netz.cpp", "h = h.mid(1, h.size() - 2);", Art::Fundstelle, "the brackets"},
    {"platform/netz_ftp.cpp", "s = s.mid(6);", Art::Fundstelle, "the prefix \"ftp://\""},
    {"platform/netz_ftp.cpp", "server = server.mid(6);", Art::Fundstelle, "the prefix \"ftp://\""},
    {"platform/netz_ftp.cpp", "s.chop(1);", Art::Fundstelle, "a trailing '/'"},
    {"platform/netz_ftp.cpp", "n = n.mid(n.lastIndexOf('/') + 1);", Art::Fundstelle,
     "a listed name after its folder's '/'"},
    {"platform/netz_ftp.cpp", "return kennung.left(std::max<qsizetype>(0, kennung.lastIndexOf(u'-')));",
     Art::Fundstelle, "the workstation's part of an upload identifier, before its last '-'"},
    {"platform/system.cpp", "return zeile.mid(i);", Art::Fundstelle, "after a blank or a quote"},
    {"platform/barcode.cpp", "text.left(plus)", Art::Fundstelle, "the '+'"},
    {"platform/datenbank.cpp", "sqliteText.mid(keineTabelle.size())", Art::Fundstelle,
     "a prefix it begins with"},
    {"platform/datenbank.cpp", "tabelle = tabelle.mid(5);", Art::Fundstelle, "the prefix \"main.\""},
    {"platform/druck.cpp", "zeile.mid(8).trimmed()", Art::Fundstelle, "the prefix \"Drucker=\""},
    {"platform/druck.cpp", "zeile.mid(6).trimmed()", Art::Fundstelle, "the prefix \"Datei=\""},
    {"platform/druck.cpp", "zeile.mid(7).trimmed()", Art::Fundstelle, "the prefix \"Kopien=\""},
    {"platform/zahltext.cpp", "t.sliced(anfang, i - anfang)", Art::Fundstelle, "digits found"},
    {"platform/zahltext.cpp", "zahl.first(komma)", Art::Fundstelle, "the comma"},
    {"platform/zahltext.cpp", "zahl.sliced(komma + 1)", Art::Fundstelle, "the comma"},
    {"ordereditor/positionsregeln.cpp", "text.chopped(2)", Art::Fundstelle, "a trailing \", \""},
    {"mainwindow/zavevoz_hauptform_liste.cpp", "text.left(stelle)", Art::Fundstelle,
     "the cursor's place, which Qt keeps on a whole character"},
    {"mainwindow/listenbericht.cpp", "t.chop(1);", Art::Fundstelle, "trailing blanks"},
    {"mainwindow/listenbericht.cpp", "zeile.chop(1);", Art::Fundstelle, "a trailing blank"},
    {"mainwindow/listenexport.cpp", "name.mid(std::max(", Art::Fundstelle, "the last separator of a path"},
    {"output/formularelemente.cpp", "name = name.mid(std::max(", Art::Fundstelle,
     "the last separator of a path"},
    {"register/efsta.cpp", "return text.mid(anfang, ende - anfang);", Art::Fundstelle, "between found tags"},
    {"register/zavevoz_kasse.cpp", "rest.chop(1);", Art::Fundstelle, "the hyphen the break put there"},
    {"exchange/nummernvergabe.cpp", "e.mid(e.indexOf(u'e') + 1)", Art::Fundstelle, "the 'e' of an exponent"},
    {"exchange/nummernvergabe.cpp", "ziffern.chop(1);", Art::Fundstelle, "trailing zeros"},
    {"exchange/nummernvergabe.cpp", "t.chop(3);", Art::Fundstelle, "the suffix \"-02\""},
    {"exchange/rtftext.cpp", "rtf.mid(i + 1, j - i - 1)", Art::Fundstelle, "a control word up to its end"},
    {"exchange/rtftext.cpp", "rtf.mid(zahlbeginn, j - zahlbeginn)", Art::Fundstelle, "digits found"},
    {"exchange/rtftext.cpp", "text.mid(i).startsWith", Art::Fundstelle, "after leading blanks"},
    {"output/mailversand.cpp", "h.host = t.mid(1, zu - 1);", Art::Fundstelle, "the brackets"},
    {"output/mailversand.cpp", "t.mid(zu + 1)", Art::Fundstelle, "the closing bracket"},
    {"output/mailversand.cpp", "portText = rest.mid(1);", Art::Fundstelle, "the ':'"},
    {"masterdata/zavevoz_artikels.cpp", "fm.horizontalAdvance(text.left(i))", Art::Fundstelle,
     "i is a blank"},
    {"masterdata/zavevoz_artikels.cpp", "text.left(bruch) + u'\\n'", Art::Fundstelle,
     "bruch is a blank; the rest is shortened by Qt's elidedText"},
    {"masterdata/uidpruefung.cpp", "seite.chop(1);", Art::Fundstelle, "a trailing '/'"},
    {"masterdata/uidpruefung.cpp", "return seite.mid(inhalt, e - inhalt);", Art::Fundstelle,
     "between found marks of the page"},
    {"core/csvdatei.cpp", "!istZahl(text.mid(i))", Art::Fundstelle, "after a sign"},
    {"core/csvdatei.cpp", "IstFormel(text.mid(fuehrendeApostrophe(text)))", Art::Fundstelle,
     "after leading apostrophes"},
    {"core/csvdatei.cpp", "IstFormel(text.mid(n)) ? text.mid(1)", Art::Fundstelle,
     "after leading apostrophes"},
    {"core/csvdatei.cpp", "inhalt.mid(1, inhalt.size() - 2)", Art::Fundstelle, "the quotes around a field"},
    {"core/csvdatei.cpp", "QStringView(text).first(ende)", Art::Fundstelle, "the first line break"},
    {"core/zahlenfeld.cpp", "t.chop(1);", Art::Fundstelle, "a trailing comma"},
    {"core/zahlenfeld.cpp", "ziffern.chop(1);", Art::Fundstelle, "trailing zeros"},
    {"core/systemmodule.cpp", "pfad.chop(1);", Art::Fundstelle, "a trailing separator"},
    {"core/dateinamen.cpp", "QStringView(text).mid(i, laenge)", Art::Fundstelle,
     "one character, a surrogate pair whole"},
    {"core/eingabeabschluss.cpp", "text.left(feld->cursorPosition())", Art::Messung,
     "where the cursor stands once the text is composed"},
    {"overview/datensicherung.cpp", "QStringView(name).mid(datei.size())", Art::Fundstelle,
     "after the database's file name it starts with"},
    {"core/mandanten.cpp", "ordner.chop(1);", Art::Fundstelle, "a trailing separator"},
    {"core/mandanten.cpp", "ohne.chopped(z.MandantKuerzel.size())", Art::Fundstelle, "a suffix it ends with"},
    {"core/mandanten.cpp", "basis.chopped(1)", Art::Fundstelle, "a trailing separator"},
    {"core/ordnerauswahl.cpp", "ordner.truncate(nul);", Art::Fundstelle, "the first NUL"},
    {"core/ordnerauswahl.cpp", "ordner.chop(1);", Art::Fundstelle, "a trailing separator"},
    {"core/passwort.cpp", "gespeichert.mid(praefix.size())", Art::Fundstelle, "a prefix it begins with"},
    {"core/satzabgleich.cpp", "eigen.mid(fensterBasis.size())", Art::Fundstelle, "a prefix it begins with"},
    {"core/zahlen.cpp", "muster.sliced(i + 1, bis - i - 1)", Art::Fundstelle, "between quotes of a pattern"},
    {"core/zahlen.cpp", "teile << muster.sliced(", Art::Fundstelle, "between the ';' of a pattern"},
    {"core/zahlen.cpp", "DeutscheZahl(t.first(i))", Art::Fundstelle, "the digits a text starts with"},
    {"core/einstellungsexport.cpp", "t.chop(1);", Art::Fundstelle, "trailing NULs"},
    {"core/einstellungsexport.cpp", "z.chopped(1) + roh[++i]", Art::Fundstelle, "a trailing '\\'"},
    {"core/einstellungsexport.cpp", "z.mid(1, z.size() - 2)", Art::Fundstelle, "the brackets of a key"},
    {"core/einstellungsexport.cpp", "schluessel.mid(unter.size())", Art::Fundstelle,
     "a prefix it begins with"},
    {"core/einstellungsexport.cpp", "QStringView(z).mid(i + 1)", Art::Fundstelle, "the '='"},
    {"core/einstellungsexport.cpp", "hexText(rest.mid(7))", Art::Fundstelle, "the prefix \"hex(2):\""},
    {"core/einstellungsexport.cpp", "m.chopped(1)", Art::Fundstelle, "the '#' of a table name"},
    {"core/einstellungsexport.cpp", "QStringView(name).mid(stamm.size())", Art::Fundstelle,
     "a prefix it begins with"},
    {"stock/seriennummernsuche.cpp", "zavevozsNr.left(zavevozsNr.size() - 1)", Art::Fundstelle,
     "the ']' the row ends with"},
    {"stock/seriennummernsuche.cpp", "n = n.mid(stelle + 2);", Art::Fundstelle, "the \".:\""},
    {"stock/seriennummernsuche.cpp", "n.remove(0, 1);", Art::Fundstelle, "a leading blank"},
    {"stock/dokumentenscan.cpp", "bitmap.left(bitmap.size() - 3)", Art::Fundstelle,
     "the ending \"bmp\" the program gave the name"},
    // --- Fixed forms of ASCII characters ---
    {"overview/monatsgrafik.cpp", "Monatsname(monat).left(3)", Art::Format, "the program's month names"},
    {"datastore/zeilenfilter.cpp", "QDate::fromString(iso.left(10)", Art::Format,
     "the day of an ISO bound the filter made"},
    {"datastore/kunden.cpp", "s.left(1).toUpper() + s.mid(1)", Art::Format, "a column name"},
    {"datastore/artikel.cpp", "s.left(1).toUpper() + s.mid(1)", Art::Format, "a column name"},
    {"ordereditor/belegabgleich.cpp", "spalte.left(1).toUpper() + spalte.mid(1)", Art::Format,
     "a column name"},
    {"platform/netzmail.cpp", "z.mid(4).trimmed()", Art::Format, "an SMTP reply line"},
    {"platform/netzmail.cpp", "rest.mid(5)", Art::Format, "an SMTP reply line"},
    {"platform/netzmail.cpp", "s.letzteAntwort.left(3)", Art::Format, "an SMTP reply code"},
    {"platform/barcode.cpp", "ziffern.left(ohne)", Art::Format, "digits only (checked before)"},
    {"exchange/nummernvergabe.cpp", "e.left(1) + e.mid(2, 6)", Art::Format, "a number in exponent form"},
    {"exchange/nummernvergabe.cpp", "ziffern.left(exponent + 1)", Art::Format, "digits"},
    {"exchange/nummernvergabe.cpp", "ziffern.mid(exponent + 1)", Art::Format, "digits"},
    {"exchange/nummernvergabe.cpp", "ziffern.left(1) + u','", Art::Format, "digits"},
    {"exchange/nummernvergabe.cpp", "return t.mid(2);", Art::Format, "a number text \"0,…\""},
    {"exchange/rtftext.cpp", "rtf.mid(i, 2).toInt(nullptr, 16)", Art::Format, "two hex digits of \\'xx"},
    {"output/emailtexte.cpp", "d.deutschDatum().left(10)", Art::Format, "a date \"dd.MM.yyyy\""},
    {"output/zavevoz_druckform.cpp", "belegartname.left(4)", Art::Vergleich,
     "compared with the kinds' names (\"Rech\", \"Lief\" …)"},
    {"masterdata/artikelmaske.cpp", "return eintrag.left(4).trimmed();", Art::Satz,
     "the code field of four the entry was written with (Warengruppeneintrag, whole characters)"},
    {"core/staffelmengen.cpp", "QStringView(infotext1).mid(k * Stellen, Stellen)", Art::Satz,
     "three fields of six digits (the quantity tiers)"},
    {"core/zugaenglichkeit.cpp", "gezeigterText(box()).mid(von, bis - von)", Art::Fundstelle,
     "the range a screen reader asks for (its offsets, as Qt's own text interfaces take them)"},
    // --- The bill-of-materials record ---
    {"masterdata/stueckliste.cpp", "text.leftJustified(breite, u' ', true)", Art::Satz,
     "a field longer than its width is refused before (Feldgrenzen.JedesFeldDerStuecklisteWirdGenannt)"},
    {"masterdata/stueckliste.cpp", "t.right(BreiteZahl)", Art::Format, "a number with leading zeros"},
    {"masterdata/stueckliste.cpp", "t.mid(o, Breite", Art::Satz, "the record's fields at their offsets"},
    {"masterdata/stueckliste.cpp", "*rest = t.mid(o).toString();", Art::Satz, "what follows the last record"},
    {"masterdata/stueckliste.cpp", "t.mid(o, breite)", Art::Satz, "the record's fields at their offsets"},
    {"masterdata/stueckliste.cpp", "t.sliced(anfang, std::min(o, n) - anfang)", Art::Satz,
     "a whole record as stored, from its first field to its last"},
    // --- Compares ---
    {"register/barbelegdruck.cpp", "label.right(10)", Art::Vergleich,
     "compared with \"BELEGKOPIE\" and \"usgefallen\""},
    {"register/zavevoz_kasse.cpp", "wort.mid(a, einheit.size()).compare", Art::Vergleich,
     "compared with \"sch\", \"ch\" …"},
    {"register/zavevoz_kasse.cpp", "wort.mid(stelle, einheit.size()).compare", Art::Vergleich,
     "compared with \"sch\", \"ch\" …"},
    {"exchange/kundenaustausch.cpp", "QStringView(kopfzeile).mid(1, kennung.size()) == kennung",
     Art::Vergleich, "compared with a file's mark"},
    {"masterdata/artikelbilder.cpp", "pfad.right(3).toUpper()", Art::Vergleich,
     "compared with \"BMP\", \"GIF\", \"JPG\""},
    {"core/listenfeld.cpp", "QStringView(wert).left(2)", Art::Vergleich, "two samples of a column compared"},
    {"core/listenfeld.cpp", "QStringView(m).left(2) == anfang", Art::Vergleich,
     "two samples of a column compared"},
    {"core/csvdatei.cpp", "const QString z = text.mid(k, laenge);", Art::Fundstelle,
     "one code point (a pair whole) at a time, to find those Windows-1252 cannot hold"},
    {"platform/netzwarten.cpp", "SchneideUtf8(zeilen_, 2000)", Art::Zeichen,
     "a server's reply lines, bytes cut on a whole UTF-8 character: Textschnitt.Utf8BleibtGanz"},
    {"platform/netzwarten.cpp", "SchneideUtf8(zeilen_, 300)", Art::Zeichen,
     "a server's reply, bytes cut on a whole UTF-8 character: Textschnitt.Utf8BleibtGanz"},
    {"platform/netz.cpp", "SchneideUtf8(inhalt, 64 * 1024)", Art::Zeichen,
     "the start of a refusal's page: Textschnitt.Utf8BleibtGanz"},
    {"platform/netz.cpp", "SchneideText(t, 300)", Art::Zeichen, Einzeln},
    {"register/registerdienst.cpp", "Utf8Ende(ausgabe_ + prozess_->readAllStandardOutput(), 2000)",
     Art::Zeichen,
     "the last output of the restart command, starting on a whole UTF-8 character: "
     "Textschnitt.Utf8BleibtGanz"},
    {"register/datenerfassungsprotokoll.cpp", "SchneideUtf8(stueck, 4096)", Art::Zeichen,
     "the start of a refused export's page: Textschnitt.Utf8BleibtGanz"},
    {"platform/netzwarten.cpp", "z.left(3).toInt()", Art::Format, "a reply code (three digits)"},
    {"platform/netzmail.cpp", "stueck.left(12).toUpper()", Art::Vergleich,
     "the start of a command line compared with the SMTP verbs"},
    {"platform/netz_ftp.cpp", "verb + zeile.mid(verb.size())", Art::Fundstelle,
     "after the command word found"},
    {"platform/einstellungen.cpp", "QStringView(roh).sliced(i + 2, 4).toUInt(&ok, 16)", Art::Format,
     "the four hex digits of an escape the writer wrote"},
    {"platform/einstellungen.cpp", "QStringView(roh).sliced(i + 1, 2).toUInt(&ok, 16)", Art::Format,
     "the two hex digits of a percent escape"},
    {"platform/einstellungen.cpp", "return roh.mid(1);", Art::Fundstelle,
     "the '%' of an escaped section name"},
    {"platform/einstellungen.cpp", "text.sliced(i + 1, zu - i - 1).trimmed()", Art::Fundstelle,
     "the brackets of a section header"},
    {"platform/einstellungen.cpp", "text.sliced(i, gleich - i).trimmed()", Art::Fundstelle, "the '='"},
    {"platform/einstellungen.cpp", "wertAusText(QStringView(text).sliced(gleich + 1))", Art::Fundstelle,
     "the '='"},
    {"platform/einstellungen.cpp", "z.text.left(e.wertAnfang) + wertText", Art::Fundstelle,
     "the '=' of the key's line: its name stays, the value is new"},
    {"platform/einstellungen.cpp", "t.sliced(1, t.size() - 2)", Art::Fundstelle, "the quotes around a value"},
    // --- Bytes and lists ---
    {"platform/textzeilen.cpp", "rest.sliced(anfang, textEnde - anfang)", Art::Bytes, "a file's line bytes"},
    {"platform/textzeilen.cpp", "rest.sliced(anfang, ende - anfang).toByteArray()", Art::Bytes,
     "a file's line bytes"},
    {"platform/textzeilen.cpp", "rest.sliced(textEnde, ende - textEnde)", Art::Bytes, "a line end's bytes"},
    {"platform/textzeilen.cpp", "rest.sliced(2 * anfang, bis - 2 * anfang)", Art::Bytes,
     "a UTF-16 file's line bytes"},
    {"platform/textzeilen.cpp", "daten.first(2).toByteArray()", Art::Bytes, "a byte-order mark"},
    {"platform/dateischreiber.cpp", "h.result().left(4).toHex()", Art::Bytes, "the first bytes of a hash"},
    {"platform/dateischreiber.cpp", "QStringView(name).sliced(vorn.size())", Art::Fundstelle,
     "after a temporary file's name found as its start"},
    {"platform/dateischreiber.cpp", "marke.chop(8)", Art::Format, "the \"-journal\" found at the end"},
    {"platform/dateischreiber.cpp", "marke.chop(4)", Art::Format, "the \".neu\" found at the end"},
    {"platform/textzeilen.cpp", "daten.sliced(2)", Art::Bytes, "a file's bytes after its byte-order mark"},
    {"platform/textzeilen.cpp", "daten.first(3).toByteArray()", Art::Bytes, "a byte-order mark"},
    {"platform/textzeilen.cpp", "daten.sliced(d.bom.size())", Art::Bytes,
     "a file's bytes after its byte-order mark"},
    {"overview/diagramm.cpp", "kategorien.mid(0, p)", Art::Bytes, "a list of captions"},
    {"overview/finanzexport.cpp", "keineZahl.mid(0, 20)", Art::Bytes, "a list of lines"},
    {"overview/firmenuebersicht.cpp", "hinweise.mid(0, 20)", Art::Bytes, "a list of lines"},
    {"core/gespeichertezahl.cpp", "hinweise.mid(0, 3)", Art::Bytes, "a list of notes"},
    {"exchange/csvexport.cpp", "verluste.keineZahl.mid(0, 20)", Art::Bytes, "a list of lines"},
    {"platform/netzmail.cpp", "utf8.mid(i, ende - i)", Art::Bytes,
     "encoded words of whole UTF-8 characters (RFC 2047): the loop before ends them on a lead byte"},
    {"platform/netzmail.cpp", "base64.mid(i, 76)", Art::Bytes, "base64 lines"},
    {"platform/system.cpp", "bytes.first(ende)", Art::Bytes, "a version stamp's bytes"},
    {"platform/system.cpp", "h.result().left(8)", Art::Bytes, "a hash"},
    {"platform/system.cpp", "arguments().mid(1)", Art::Bytes, "the list of arguments"},
    {"platform/system.cpp", "QByteArrayView(puffer).sliced(", Art::Bytes, "a file's bytes"},
    {"platform/system.cpp", "puffer = puffer.right(behalten);", Art::Bytes, "a file's bytes"},
    {"platform/druckpdf.cpp", "return z.mid(4);", Art::Bytes, "a zlib stream"},
    {"platform/datenbank.cpp", "kopf.mid(24, 4)", Art::Bytes, "a database header"},
    {"mainwindow/listenbericht.cpp", "return texte.mid(1);", Art::Bytes, "a list of column texts"},
    {"mainwindow/listenexport.cpp", "geaendert.felder.mid(0, gezeigt)", Art::Bytes, "a list of lines"},
    {"register/zavevoz_kasse.cpp", "zeilen = zeilen.mid(0, moeglich - 1);", Art::Bytes, "a list of lines"},
    {"exchange/kundenaustausch.cpp", "zelle3.first(", Art::Bytes, "the bytes of a cell"},
    {"output/formulardatei.cpp", "d_.mid(pos_, n)", Art::Bytes, "the template file's bytes"},
    {"output/formulardatei.cpp", "verluste.mid(0, 10)", Art::Bytes, "a list of lines"},
    {"output/zavevoz_druckform_email.cpp", "schriften.mid(0, 101)", Art::Bytes, "a list of fonts"},
    {"output/zavevoz_formular.cpp", "schriften.mid(0, 101)", Art::Bytes, "a list of fonts"},
    {"core/csvdatei.cpp", "verluste.mid(0, gezeigt)", Art::Bytes, "a list of lines"},
    {"core/csvdatei.cpp", "aus.append(b.sliced(", Art::Bytes, "a file's bytes"},
    {"core/csvdatei.cpp", "bytes.sliced(2)", Art::Bytes, "a file's bytes after its byte-order mark"},
    {"core/csvdatei.cpp", "QByteArrayView(bytes_).sliced(2)", Art::Bytes, "a file's bytes after its mark"},
    {"core/csvdatei.cpp", "bytes_.remove(0, pos_);", Art::Bytes, "a file's bytes read"},
    {"core/csvdatei.cpp", "q.sliced(i).indexOf(';')", Art::Bytes, "a file's bytes"},
    {"core/csvdatei.cpp", "aus.append(q.sliced(von, bis - von));", Art::Bytes, "a file's bytes"},
};

// Collects every source line that cuts a text, using the calls listed in the file's header and the
// one cut's own functions. "Zeichengrenze\(" has no word boundary, so it also catches
// NaechsteZeichengrenze(.
std::vector<Quellstelle> fundstellen() {
    // The lookahead (?!\)) skips calls with no argument, so list.first() or text.chop() with empty
    // parentheses are not counted. "Justified\([^)]*true" catches a leftJustified or
    // rightJustified whose truncate argument is true. "\.remove\(\s*\w+\s*," catches only remove
    // with a position and a count: rest.remove(0, ende) matches, t.remove(u' ') does not. The
    // pattern is built once, being static.
    static const QRegularExpression muster(
        QStringLiteral("\\.(left|mid|right|first|last|sliced|chopped|chop|truncate)\\((?!\\))|"
                       "Justified\\([^)]*true|\\.remove\\(\\s*\\w+\\s*,|"
                       "SchneideText\\(|TextEnde\\(|TextAb\\(|SchneideUtf8\\(|Utf8Ende\\(|Zeichengrenze\\("));
    // Quellstellen gives one entry per matching place, each with the file path relative to src/ in
    // ort. The header of the one cut is then dropped: its declarations of SchneideText, TextEnde
    // and the rest match the pattern but cut nothing, and the table has no entry for that file.
    std::vector<Quellstelle> r = Quellstellen(muster);
    // The declarations of the one cut.
    std::erase_if(r, [](const Quellstelle& f) { return f.ort == u"platform/textschnitt.h"; });
    return r;
}

// Whether the text holds a surrogate without its other half.
bool halbesZeichen(const QString& t) {
    // Walks each UTF-16 unit once and looks at its neighbour on the side its partner must stand. A
    // high surrogate needs a low one right after it; a low surrogate needs a high one right before
    // it.
    for (qsizetype i = 0; i < t.size(); ++i) {
        // A high surrogate in the last unit is caught by i + 1 >= t.size() before t[i + 1] is
        // read. This is the case a cut at a length leaves: "yy" followed by the high half of the
        // emoji.
        if (t[i].isHighSurrogate() && (i + 1 >= t.size() || !t[i + 1].isLowSurrogate())) return true;
        // The i == 0 test guards t[i - 1], and catches a text that starts on the low half, as a
        // cut from the end (TextEnde) or from an offset (TextAb) can leave.
        if (t[i].isLowSurrogate() && (i == 0 || !t[i - 1].isHighSurrogate())) return true;
    }
    // No unpaired half found. This also holds for an empty text and for a text without surrogates
    // at all.
    return false;
}

// An emoji outside the Basic Multilingual Plane, so it takes two UTF-16 units, a high surrogate
// and then a low one. Putting it just at a cut's length makes a cut by units fall between its
// halves.
const QString Apfel = QStringLiteral("🍎");

}  // namespace textschnitte

// Fails when a cutting line of src/ has no table entry or when an entry no longer matches any
// line, so every new cut must be classified.
TEST(Textschnitte, JedeStelleIstGenannt) {
    const std::vector<Quellstelle> alle = textschnitte::fundstellen();
    // Fewer than 100 found places means the sources were not read at all, for instance a wrong
    // source folder. Then PruefeStellentabelle would report every entry as gone, and the message
    // names the folder instead.
    ASSERT_GT(alle.size(), 100u) << "the sources are read from " << Quellordner().toStdString();
    // PruefeStellentabelle matches the found places against the table entries and returns one text
    // per mismatch; an empty list means both agree.
    const QStringList fehler = PruefeStellentabelle(alle, textschnitte::Schnitttabelle);
    EXPECT_TRUE(fehler.isEmpty()) << fehler.join(u'\n').toStdString();
}

namespace {
// A fixture with no members of its own, named so that the test's "Suite.Name" equals Einzeln, the
// proof cited by the table.
class Textschnittstellen : public ZavevozTest {};
}  // namespace

// Each place that cuts at a length, given a text whose cut falls inside a surrogate pair: what it keeps,
// shows, prints or stores ends before the emoji (or keeps it whole), never half of it.
TEST_F(Textschnittstellen, GanzeZeichenAnJederSchnittstelle) {
    // Failures are gathered rather than asserted one by one, so a single run lists every place
    // that cuts wrongly, not only the first.
    QStringList fehler;
    // Every cut result goes through this check. It always looks for a lone surrogate. It compares
    // with the expected text only when one is given: the default {} is a null QString, so a call
    // without a third argument checks halves only, while an empty but non-null expectation would
    // still be compared.
    auto pruefe = [&](const char* stelle, const QString& text, const QString& erwartet = {}) {
        if (textschnitte::halbesZeichen(text))
            fehler << QStringLiteral("%1: halbes Zeichen in „%2“").arg(QString::fromLatin1(stelle), text);
        if (!erwartet.isNull() && text != erwartet)
            fehler << QStringLiteral("%1: „%2“ statt „%3“").arg(QString::fromLatin1(stelle), text, erwartet);
    };

    // The chart caption of the article ranking: 40 characters.
    Artikelumsatz u;
    // 39 'y' put the emoji at units 39 and 40, so a cut at 40 units would keep its high half. The
    // expected caption is the 39 'y' alone: the cut backs off to before the pair and does not grow
    // to 41.
    u.artikelbezeichnung = QString(39, u'y') + textschnitte::Apfel + QStringLiteral(" textschnitte::Apfel");
    // Top10Artikel builds the caption with SchneideText(e.artikelbezeichnung, 40), as the table
    // entry for overview/umsatzrangliste.cpp records.
    pruefe("Top10Artikel", Top10Artikel({u})[0].beschriftung, QString(39, u'y'));

    // The booking symbol of the accounting export: the first two characters of the number.
    ZavevozSatz beleg;
    // "R" is unit 0 and the emoji units 1 and 2, so the cut at two characters falls between its
    // halves.
    beleg.auftragsnummer = QStringLiteral("R") + textschnitte::Apfel + QStringLiteral("-1");
    // The sixth field of the booking line is the symbol cut with SchneideText(b.auftragsnummer,
    // 2); the expected "R" shows the whole pair was left out.
    pruefe("BmdBuchungszeile", BmdBuchungszeile(beleg).value(5), QStringLiteral("R"));

    // A statement the engine refuses: its first 200 characters in the message.
    ErstelleZavevozDatenbank();
    // "SELECT '" has 8 units, so the 191 'a' fill units 8 to 198 and the first emoji stands at 199
    // and 200. The cut at 200 in the error message would keep its high half. The table named
    // "fehlt" does not exist, so preparing the statement must throw datenbank::Fehler.
    try {
        // Opens the Zavevoz database created just above, so that the refusal comes from the
        // missing table and not from a missing file.
        datenbank::Verbindung v = OeffneDatenbank(Dateien::Zavevoz);
        // The second emoji follows directly, so a cut that rounds up past the first pair still
        // lands on a pair boundary, never between the two emojis' halves.
        v.bereite(QStringLiteral("SELECT '") + QString(191, u'a') + textschnitte::Apfel +
                  textschnitte::Apfel + QStringLiteral("' FROM fehlt"));
        // Reached only if bereite did not throw; then there is no message to check.
        fehler << QStringLiteral("die Anweisung wurde nicht abgelehnt");
    } catch (const datenbank::Fehler& f) {
        // Both the technical text and the shown message are checked for halves only, as their
        // exact wording is not fixed here.
        pruefe("datenbank wirf", f.technisch());
        pruefe("datenbank meldung", f.meldung());
        // The 191 'a' must appear in the technical text. A message that left the statement out
        // entirely would otherwise pass the half-character check with nothing in it.
        if (!f.technisch().contains(QString(191, u'a')))
            fehler << QStringLiteral("die Anweisung fehlt: ") + f.technisch();
    }

    // The product group of an article position, looked up by its code of four.
    auto& z = zustand();
    // Slot 1 of the loaded product groups gets the code "ABC", so a lookup that matches it returns
    // index 1.
    z.GeladeneWarengruppen[1] = {QStringLiteral("ABC"), QStringLiteral("Gruppe ABC"), 20};
    // "ABC" plus the emoji is five units, and a cut to four would keep "ABC" and the high half.
    // The index is 1 only if the looked-up code is cut to exactly the whole characters "ABC", by
    // SchneideText(warengruppe, 4) in ordereditor/artikelpositionen.cpp.
    if (Warengruppenindex(QStringLiteral("ABC") + textschnitte::Apfel) != 1)
        fehler << QStringLiteral("Warengruppenindex");

    // The product-group entries: the code of four at the end (main window, pick dialog) or the start
    // (article editor).
    pruefe("WarengruppeAusEintrag",
           WarengruppeAusEintrag(QStringLiteral("x") + textschnitte::Apfel + QStringLiteral("ABC")),
           QStringLiteral("ABC"));
    // The same entry, "x" followed by the emoji and "ABC", is six units. Its last four begin with
    // the low half, so TextEnde(eintrag, 4) must start after the pair and give "ABC". The main
    // window and this pick-dialog version are each cut by their own file's TextEnde(eintrag, 4).
    pruefe("artikelsuche::WarengruppeAusEintrag",
           artikelsuche::WarengruppeAusEintrag(QStringLiteral("x") + textschnitte::Apfel +
                                               QStringLiteral("ABC")),
           QStringLiteral("ABC"));
    // The code is "ABC" plus the emoji, five units, where the entry holds a code of four.
    WarengruppeSatz gruppe{QStringLiteral("ABC") + textschnitte::Apfel, QStringLiteral("Obst"), 10};
    // Warengruppeneintrag cuts the code with SchneideText(g.kuerzel, 4), which keeps "ABC".
    const QString eintrag = artikelmaske::Warengruppeneintrag(gruppe);
    // The expected entry shows the half pair dropped and the code padded with blanks to its field,
    // then the group's name.
    pruefe("Warengruppeneintrag", eintrag, QStringLiteral("ABC  | Obst"));
    // Reading back takes the entry's first four units. This is safe only because the writer put
    // whole characters there (the Satz entry for masterdata/artikelmaske.cpp), and the result must
    // again be "ABC".
    pruefe("artikelmaske::WarengruppeAusEintrag", artikelmaske::WarengruppeAusEintrag(eintrag),
           QStringLiteral("ABC"));

    // A supplier's number in the stock column of a foreign article: seven characters.
    ArtikelSatz fremd;
    // A supplier number of "123456" plus the emoji is eight units; the cut at seven falls between
    // its halves, and both list views must show "123456".
    fremd.artikelnummer = QStringLiteral("F-1");
    fremd.infowert2 = 1;
    fremd.lieferant = QStringLiteral("123456") + textschnitte::Apfel;
    // Artikellisteninhalt::artikelzelle fills this cell by SchneideText(a.lieferant, 7) in
    // mainwindow/artikelliste.cpp.
    pruefe("artikelzelle", Artikellisteninhalt::artikelzelle(fremd, 1, 3, Artikellistenform{}).text,
           QStringLiteral("123456"));
    // The article goes into slot 1 of the loaded articles, with the count set to 1, before the
    // model is built on it.
    z.GeladeneArtikel[1] = fremd;
    z.AnzahlArtikel = 1;
    // The pick dialog's model cuts with its own SchneideText(a.lieferant, 7) in
    // masterdata/auswahlliste.cpp, so it is checked apart from the main list.
    Artikelauswahlmodell modell;
    // Row number 1 becomes the model's row 0, which is why the index below asks for row 0 and
    // column 3.
    modell.setzeZeilen({1});
    pruefe("Artikelauswahlmodell", modell.data(modell.index(0, 3), Qt::DisplayRole).toString(),
           QStringLiteral("123456"));

    // The reason an outside service gives: its page's text, 300 characters at most.
    pruefe("Antworttext",
           netz::Antworttext((QString(299, u'r') + textschnitte::Apfel + QStringLiteral(" mehr")).toUtf8()),
           QString(299, u'r') + QStringLiteral(" …"));

    // The web panel's quick links compare their first 25 characters.
    if (!GehoertInAdressliste(QString(24, u'w') + textschnitte::Apfel, {}) ||
        GehoertInAdressliste(QString(24, u'w') + textschnitte::Apfel,
                             {QString(24, u'w') + textschnitte::Apfel + u'x'}))
        fehler << QStringLiteral("GehoertInAdressliste");

    // The country code of a VAT number: its first two characters.
    const uidpruefung::Anfrage a =
        uidpruefung::ZerlegeUid(QStringLiteral("A") + textschnitte::Apfel + QStringLiteral("123"));
    // "A" plus the emoji puts a half at unit 1, so the country code cut at two characters must be
    // just "A".
    pruefe("ZerlegeUid land", a.land, QStringLiteral("A"));
    // The rest starts where the kept country code ends, so the emoji stays whole in the number and
    // nothing of the input is lost between the two parts.
    pruefe("ZerlegeUid nummer", a.nummer, textschnitte::Apfel + QStringLiteral("123"));

    // A list report's cell, cut or wrapped to its column.
    druck::Dokument d;
    // The report's cell functions measure widths against this document, so its font and size must
    // be set before the cell is cut or wrapped.
    d.OpenDoc();
    d.FontName(QStringLiteral("Verdana"));
    d.FontSize(7);
    QString fruechte;
    // Sixty times the emoji plus "e" with a combining acute is 240 units. A cut by width can land
    // at any unit: inside a surrogate pair or between the letter and its accent.
    for (int i = 0; i < 60; ++i) fruechte += textschnitte::Apfel + QStringLiteral("e\u0301");
    // The cut cell is checked for halves only, as where it ends depends on the font's widths.
    pruefe("FormatiereTabellenZelle", FormatiereTabellenZelle(d, fruechte, 12));
    // Each wrapped line is cut at Zeichengrenze or NaechsteZeichengrenze in
    // mainwindow/listenbericht.cpp.
    const QStringList zeilen = UmbrocheneTabellenZelle(d, fruechte, 12);
    for (const QString& zeile : zeilen) pruefe("UmbrocheneTabellenZelle", zeile);
    // Joined again, the lines must give the cell's text unit for unit, so wrapping may neither
    // drop nor repeat a character at a break.
    if (zeilen.join(QString()) != fruechte)
        fehler << QStringLiteral("UmbrocheneTabellenZelle verliert Zeichen");

    // The order list prints the first 45 characters of a name.
    Lagerartikel l;
    // A name of 44 'l' plus the emoji is 46 units; the print cut at 45 falls between the halves.
    l.artikelnummer = QStringLiteral("L-1");
    l.bezeichnung = QString(44, u'l') + textschnitte::Apfel;
    druck::Dokument liste;
    // The list is printed into its own document, so only its pages are walked below.
    ErstelleBestellvorschlagsliste(liste, {l}, {1}, QString());
    // Set once a printed line is exactly the 44 'l', so that a list which printed no name at all
    // fails instead of passing with nothing to check.
    bool gedruckt = false;
    // Goes through every page, every text object on it and every line of that object; objects that
    // are not text are skipped by get_if.
    for (const druck::Seite& s : liste.Seiten().seiten)
        for (const druck::Objekt& o : s.objekte)
            if (const auto* t = std::get_if<druck::Textobjekt>(&o))
                for (const druck::Zeile& zeile : t->zeilen) {
                    // Every printed line is checked, not just the name's, as any of them might
                    // hold the cut name.
                    pruefe("ErstelleBestellvorschlagsliste", zeile.text);
                    // The expected name is the 44 'l' without any part of the emoji.
                    gedruckt = gedruckt || zeile.text == QString(44, u'l');
                }
    // No line was exactly the name, so the cut name was either not printed or printed with
    // something extra.
    if (!gedruckt) fehler << QStringLiteral("ErstelleBestellvorschlagsliste druckt den Namen nicht");

    // The notes of a file for another program: a field's text of 59 characters.
    Listentabelle t;
    // One column and one row whose cell is 58 'n', the emoji and 10 'n': 70 units, with the emoji
    // at units 58 and 59, so the 59-character cut of a field's note falls between them.
    t.spalten = {{QStringLiteral("Name")}};
    t.zeilen = {{QString(58, u'n') + textschnitte::Apfel + QString(10, u'n')}};
    // The form for another program makes ListenCsvDaten record the fields it changed, which are
    // the texts checked below.
    t.form = Csvform::Fremdprogramm;
    Csvaenderungen geaendert;
    // The notes it writes use SchneideText(geschrieben, 59) from mainwindow/listenexport.cpp.
    ListenCsvDaten(t, &geaendert);
    for (const QString& zeile : geaendert.felder) pruefe("ListenCsvDaten", zeile);
    // The writer is checked on its own, with the same layout of 58 's', the emoji and 10 's'.
    csv::Schreiber schreiber(dateiweg::Listenexport);
    schreiber.zeile({QString(58, u's') + textschnitte::Apfel + QString(10, u's')});
    // The writer must list the emoji among what it could not write. Without this, an empty list
    // would let the half-character check below pass with nothing checked.
    if (schreiber.verluste().isEmpty()) fehler << QStringLiteral("csv::Schreiber nennt das Zeichen nicht");
    // Each listed text comes from the writer's cut at 59 (core/csvdatei.cpp) and must not hold a
    // half pair.
    for (const QString& zeile : schreiber.verluste()) pruefe("csv::Schreiber", zeile);

    // A settings file with a line that cannot be read: its first 80 characters in the message.
    QString meldung;
    // Counts the lines the reader skips; passed because LeseRegistrydatei takes it, though not
    // checked here.
    int ausgelassen = 0;
    // After the header and a blank line, a section line opens with '[' and never closes. It holds
    // '[' at unit 0, 'k' at units 1 to 78 and the emoji at 79 and 80, so the 80-character excerpt
    // in the message would end on the high half.
    const QByteArray registry = QStringLiteral("Windows Registry Editor Version 5.00\r\n\r\n[").toUtf8() +
                                (QString(78, u'k') + textschnitte::Apfel + QStringLiteral("\r\n")).toUtf8();
    // True would mean the unreadable line was taken, and then no message would exist to check.
    if (LeseRegistrydatei(registry, &ausgelassen, &meldung))
        fehler << QStringLiteral("LeseRegistrydatei nimmt die Zeile");
    // The message quotes the line's start by SchneideText(z, 80) from core/einstellungsexport.cpp.
    pruefe("LeseRegistrydatei", meldung);
    // The 78 'k' must be in the message, so an excerpt that left the line out does not pass as
    // whole.
    if (!meldung.contains(QString(78, u'k'))) fehler << QStringLiteral("LeseRegistrydatei: ") + meldung;

    // One check over all collected failures, each named by its place, so one run lists every cut
    // that went wrong.
    EXPECT_TRUE(fehler.isEmpty()) << fehler.join(u'\n').toStdString();
}
