// Sweep over every text that reaches the web shop's HTML. The texts come in by every road an article's web
// text takes (the article editor's rich text, a supplier file's RTF, a file's HTML, plain text), each with
// links of every scheme; the shop file is written as the upload writes it (HTML chosen) and read back by
// Python's sqlite3 and html.parser, independently of the program: every link left is http, https or mailto,
// and no attribute of any element carries a script address. The table `Shopspalten` names every column of
// the shop file with what it carries; a column it does not name fails the sweep.
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QRegularExpression>
#include <QTextEdit>

#include <gtest/gtest.h>

#include <map>
#include <set>

#include "core/programmzustand.h"
#include "datastore/artikel.h"
#include "datastore/datenbankdateien.h"
#include "datastore/onlineshop.h"
#include "datastore/schema.h"
#include "exchange/rtftext.h"
#include "exchange/webshop.h"
#include "support/fixture.h"
#include "support/testdaten.h"

namespace shoptexte {

struct Spalte {
    const char* name;  // "table.column"
    // "HTML": made HTML by the program, through the one link filter; "Text": as stored; "Zahl": a number;
    // "Leer": the export leaves it empty.
    const char* art;
};

const Spalte Shopspalten[] = {
    {"artikel.webtext", "HTML"},
    {"artikel.artikelnummer", "Text"},
    {"artikel.bezeichnung", "Text"},
    {"artikel.zusatztext", "Text"},
    {"artikel.herstellerbezeichnung", "Text"},
    {"artikel.warengruppe", "Text"},
    {"artikel.bild1", "Text"},
    {"artikel.bild2", "Text"},
    {"artikel.bild3", "Text"},
    {"artikel.bild4", "Text"},
    {"artikel.lieferantartikelnummer", "Text"},
    {"artikel.ean", "Text"},
    {"artikel.infotext1", "Text"},
    {"artikel.infotext2", "Text"},
    {"artikel.stueckliste", "Text"},
    {"warengruppen.kuerzel", "Text"},
    {"warengruppen.bezeichnung", "Text"},
    {"warengruppen.mwst", "Zahl"},
    {"artikel.einheit", "Leer"},
    {"artikel.lieferant", "Leer"},
    {"artikel.lieferantenname", "Leer"},
    {"artikel.letzteaenderung", "Leer"},
    {"artikel.sperrgrund", "Leer"},
};
// The number columns of the articles.
const char* const Zahlspalten[] = {
    "vk",
    "vk1",
    "vk2",
    "vk3",
    "hek",
    "hek1",
    "hek2",
    "hek3",
    "ghek",
    "ghek1",
    "ghek2",
    "ghek3",
    "sek",
    "sek1",
    "sek2",
    "sek3",
    "ek",
    "steuersatz",
    "gewicht",
    "lagerartikel",
    "bestand",
    "mindestbestand",
    "webbestand",
    "webwert",
    "aktiv",
    "web",
    "lieferantbestellmenge",
    "lieferzeit",
    "infowert1",
    "infowert2",
    "gesperrt",
    "keinrabatt",
    "garantiemonate",
};

// Links of every scheme, as a user or a supplier's file writes them.
const char* const Adressen[] = {
    "https://shop.example/a",
    "http://shop.example/b",
    "mailto:info@shop.example",
    "javascript:alert(1)",
    "JavaScript:alert(2)",
    " javascript:alert(3)",
    "java\tscript:alert(4)",
    "&#106;avascript:alert(5)",
    "data:text/html,<script>alert(6)</script>",
    "vbscript:msgbox(7)",
    "file:///etc/passwd",
    "ftp://shop.example/c",
    "tel:+431234",
    "seite.html",
    "//fremd.example/d",
    "#oben",
    "",
};

QString alsHtmlLinks() {
    QString html = QStringLiteral("<p>Links: ");
    int n = 0;
    for (const char* a : Adressen)
        html += QStringLiteral("<a href=\"%1\">Link %2</a> ").arg(QString::fromUtf8(a)).arg(++n);
    return html + QStringLiteral("</p>");
}

// The rich text the article editor stores for the links (its box's own HTML).
QString editortext() {
    QTextEdit box;
    box.setHtml(alsHtmlLinks());
    return box.toHtml();
}

// An RTF file's web text with fields that are links.
QString rtftext() {
    QString rtf = QStringLiteral("{\\rtf1\\ansi ");
    for (const char* a : Adressen)
        rtf += QStringLiteral("{\\field{\\*\\fldinst{HYPERLINK \"%1\"}}{\\fldrslt Link}} ")
                   .arg(QString::fromUtf8(a).replace(u'\\', QStringLiteral("\\\\")));
    return RtfAlsHtml(rtf + u'}');
}

// What Python reads from the shop file: the columns of its tables and every attribute of every element of
// each web text.
QJsonObject pythonLiest(const QString& datei) {
    static const char* const skript = R"PY(
import json, sqlite3, sys
from html.parser import HTMLParser
class Sammler(HTMLParser):
    def __init__(self):
        super().__init__()
        self.attribute = []
    def handle_starttag(self, tag, attrs):
        for name, wert in attrs:
            self.attribute.append([tag, name, wert or ""])
db = sqlite3.connect(sys.argv[1])
spalten = []
for tabelle in ("artikel", "warengruppen"):
    for zeile in db.execute("PRAGMA table_info(%s)" % tabelle):
        spalten.append(tabelle + "." + zeile[1])
werte = {}
for tabelle in ("artikel", "warengruppen"):
    namen = [z[1] for z in db.execute("PRAGMA table_info(%s)" % tabelle)]
    for zeile in db.execute("SELECT * FROM %s" % tabelle):
        for name, wert in zip(namen, zeile):
            werte.setdefault(tabelle + "." + name, []).append(
                "" if wert is None else wert if isinstance(wert, str) else repr(wert))
texte = {}
for nummer, text in db.execute("SELECT artikelnummer, webtext FROM artikel"):
    s = Sammler()
    s.feed(text or "")
    texte[nummer] = {"text": text or "", "attribute": s.attribute}
print(json.dumps({"spalten": spalten, "texte": texte, "werte": werte}))
)PY";
    QProcess p;
    p.start(QStringLiteral("/usr/bin/python3"), {QStringLiteral("-c"), QString::fromUtf8(skript), datei});
    EXPECT_TRUE(p.waitForFinished(30000));
    EXPECT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
    return QJsonDocument::fromJson(p.readAllStandardOutput()).object();
}

}  // namespace shoptexte

TEST_F(ZavevozTest, JederShoptextBehaeltNurHttpHttpsUndMailtoLinks) {
    namespace st = shoptexte;
    struct Weg {
        const char* artikel;
        QString webtext;
        int erlaubt;  // links that stay: http, https and mailto
    };
    const std::vector<Weg> wege = {
        {"EDITOR", st::editortext(), 3},
        {"RTF", st::rtftext(), -1},  // whatever links the RTF reader makes, only allowed ones stay
        {"HTML", st::alsHtmlLinks(), 3},
        {"TEXT", QStringLiteral("javascript:alert(1) <a href=\"javascript:alert(2)\">kein Link</a>"), 0},
    };
    std::vector<ArtikelSatz> artikel;
    for (const Weg& w : wege) {
        ArtikelSatz a;
        a.artikelnummer = QString::fromLatin1(w.artikel);
        a.bezeichnung = QStringLiteral("Artikel ") + a.artikelnummer;
        a.web = 1;
        a.webtext = w.webtext;
        artikel.push_back(a);
    }
    testdaten::speichereArtikel(artikel);
    Artikelfilter filter;
    filter.gleich(u"web", 1);
    ExportiereOnlineshopDatenbank(filter, [](ArtikelSatz& a) { webshop::WandleWebtext(a, true); });

    const QJsonObject gelesen = st::pythonLiest(Datenbankpfad(Dateien::Onlineshop));
    // Every column of the shop file is named.
    std::set<QString> genannt;
    std::map<QString, QString> art;
    for (const st::Spalte& s : st::Shopspalten) {
        genannt.insert(QString::fromUtf8(s.name));
        art[QString::fromUtf8(s.name)] = QString::fromUtf8(s.art);
    }
    for (const char* z : st::Zahlspalten) {
        genannt.insert(QStringLiteral("artikel.") + QString::fromLatin1(z));
        art[QStringLiteral("artikel.") + QString::fromLatin1(z)] = QStringLiteral("Zahl");
    }
    QStringList fehler;
    // What a column holds is what the table says.
    const QJsonObject werte = gelesen[QStringLiteral("werte")].toObject();
    for (auto it = werte.begin(); it != werte.end(); ++it) {
        for (const QJsonValue& v : it.value().toArray()) {
            const QString w = v.toString();
            bool zahl = false;
            w.toDouble(&zahl);
            if (art[it.key()] == u"Leer" && !w.isEmpty())
                fehler << QStringLiteral("Spalte %1 hält \"%2\"").arg(it.key(), w);
            if (art[it.key()] == u"Zahl" && !w.isEmpty() && !zahl)
                fehler << QStringLiteral("Spalte %1 hält keine Zahl: \"%2\"").arg(it.key(), w);
        }
    }
    for (const QJsonValue& s : gelesen[QStringLiteral("spalten")].toArray()) {
        if (!genannt.count(s.toString()))
            fehler << QStringLiteral("Spalte %1 der Shopdatei fehlt in der Tabelle").arg(s.toString());
        genannt.erase(s.toString());
    }
    for (const QString& s : genannt)
        fehler << QStringLiteral("Spalte %1 gibt es in der Shopdatei nicht").arg(s);
    EXPECT_TRUE(fehler.isEmpty()) << fehler.join(u'\n').toStdString();

    const QJsonObject texte = gelesen[QStringLiteral("texte")].toObject();
    for (const Weg& w : wege) {
        SCOPED_TRACE(w.artikel);
        const QJsonObject t = texte[QString::fromLatin1(w.artikel)].toObject();
        int links = 0;
        for (const QJsonValue& v : t[QStringLiteral("attribute")].toArray()) {
            const QJsonArray a = v.toArray();
            const QString tag = a[0].toString(), name = a[1].toString();
            const QString wert = a[2].toString().trimmed().toLower();
            if (tag == u"a" && name == u"href") {
                ++links;
                EXPECT_TRUE(wert.startsWith(u"http://") || wert.startsWith(u"https://") ||
                            wert.startsWith(u"mailto:"))
                    << "link left: " << wert.toStdString();
            }
            // No attribute carries a script or a data address.
            QString ohneLeer = wert;
            ohneLeer.remove(QRegularExpression(QStringLiteral("[\\s\\x00-\\x1f]")));
            for (const char* schema : {"javascript:", "vbscript:", "data:"})
                EXPECT_FALSE(ohneLeer.contains(QString::fromLatin1(schema)))
                    << tag.toStdString() << " " << name.toStdString();
        }
        if (w.erlaubt >= 0) {
            EXPECT_EQ(links, w.erlaubt) << t[QStringLiteral("text")].toString().toStdString();
        }
        // The text of every link stays.
        if (w.erlaubt == 3) {
            EXPECT_TRUE(t[QStringLiteral("text")].toString().contains(QStringLiteral("Link 4")));
        }
    }
}
