/*
 * Converts article web texts into the HTML or plain text the shop receives, uploads the shop
 * database and the product pictures over FTP, and sorts the web folder's pictures into used and
 * orphaned ones, moving orphans into a backup folder. A web text is loaded into a text document,
 * stripped of disallowed links and walked block by block and fragment by fragment; only formatting
 * that differs from the body's default font becomes tags, and BereinigeHtml then strips the
 * wrapper. Each upload opens a netz::FtpSitzung from Konto and the shared FtpZeiten limits, runs
 * every send through austausch::tausche and reports through the Ablauf callbacks, any of which may
 * be empty. The picture functions read the loaded articles and the BilderUploadAbbrechen flag from
 * the shared program state.
 */
#include "exchange/webshop.h"

#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSet>
#include <QTextBlock>
#include <QTextFragment>
#include <QTextList>

#include <filesystem>
#include <system_error>

#include "core/dateiwege.h"
#include "core/datumzeit.h"
#include "core/dienstwege.h"
#include "core/module1.h"
#include "core/ordnergroesse.h"
#include "core/programmzustand.h"
#include "core/webadresse.h"
#include "datastore/datenbankdateien.h"
#include "platform/austausch.h"
#include "platform/dateischreiber.h"
#include "platform/dateisperre.h"
#include "platform/textdokument.h"

namespace webshop {

namespace {

// The HTML size 1..7 nearest to a point size.
int htmlGroesse(double punkte) {
    // Each bound is inclusive, so 11 pt gives 3, 9 pt gives 2 and 30 pt gives 7; zero or negative
    // sizes give 1.
    if (punkte <= 8) return 1;
    if (punkte <= 10) return 2;
    if (punkte <= 12) return 3;
    if (punkte <= 14) return 4;
    if (punkte <= 18) return 5;
    if (punkte <= 24) return 6;
    return 7;
}

// The font the body of a stored text gives every character (the editor's default): no face or size of its
// own in the shop's HTML.
struct Grundschrift {
    // An empty family or 0 points means the body's style set none, and fragmentHtml then compares
    // against those empty values.
    QString familie;
    double punkte = 0;
};

// Reads only the first body tag that carries a style attribute; for style="font-family:'Arial';
// font-size:10pt" the result is Arial and 10. Without such a tag both members stay empty.
Grundschrift grundschrift(const QString& html) {
    Grundschrift g;
    static const QRegularExpression body(QStringLiteral("<body[^>]*style=\"([^\"]*)\""),
                                         QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch treffer = body.match(html);
    if (!treffer.hasMatch()) return g;
    const QString stil = treffer.captured(1);
    static const QRegularExpression familie(QStringLiteral("font-family:\\s*'?([^;']*)'?"));
    static const QRegularExpression groesse(QStringLiteral("font-size:\\s*([0-9.]+)pt"));
    const QRegularExpressionMatch f = familie.match(stil);
    if (f.hasMatch()) g.familie = f.captured(1).trimmed();
    const QRegularExpressionMatch p = groesse.match(stil);
    if (p.hasMatch()) g.punkte = p.captured(1).toDouble();
    return g;
}

QString fragmentHtml(const QTextFragment& fragment, const Grundschrift& grund) {
    const QTextCharFormat f = fragment.charFormat();
    // The text is escaped before any tags are added, so the tags built below are not escaped
    // themselves.
    QString text = fragment.text().toHtmlEscaped();
    // Line breaks inside a paragraph arrive as Unicode line separators and are kept as <br>.
    text.replace(QChar::LineSeparator, QStringLiteral("<br>"));
    text.replace(QChar::Nbsp, QStringLiteral("&nbsp;"));

    QString schrift;
    // A face is written only when the fragment's first family is set and differs from the body's
    // family.
    if (f.hasProperty(QTextFormat::FontFamilies)) {
        const QStringList namen = f.fontFamilies().toStringList();
        if (!namen.isEmpty() && !namen.first().isEmpty() && namen.first() != grund.familie)
            schrift += QStringLiteral(" face=\"") + namen.first().toHtmlEscaped() + u'"';
    }
    // An explicit point size that differs from the body's is written through htmlGroesse, so 16 pt
    // becomes size=5.
    if (f.hasProperty(QTextFormat::FontPointSize) && !qFuzzyCompare(f.fontPointSize(), grund.punkte))
        schrift += QStringLiteral(" size=") + QString::number(htmlGroesse(f.fontPointSize()));
    // A link keeps the colour the shop gives links.
    if (f.hasProperty(QTextFormat::ForegroundBrush) && !f.isAnchor()) {
        const QColor farbe = f.foreground().color();
        // Black and invalid colours write nothing, so the shop's default text colour shows.
        if (farbe.isValid() && farbe != QColor(Qt::black))
            schrift += QStringLiteral(" color=\"") + farbe.name().toUpper() + u'"';
    }
    // Tags nest from the inside out as font, u, i, b, a; for a bold red word this gives <b><font
    // color="#FF0000">word</font></b>.
    if (!schrift.isEmpty())
        text = QStringLiteral("<font") + schrift + u'>' + text + QStringLiteral("</font>");
    // Anchor text gets no <u> of its own.
    if (f.fontUnderline() && !f.isAnchor()) text = QStringLiteral("<u>") + text + QStringLiteral("</u>");
    if (f.fontItalic()) text = QStringLiteral("<i>") + text + QStringLiteral("</i>");
    // Any weight from DemiBold up counts as bold.
    if (f.fontWeight() >= QFont::DemiBold) text = QStringLiteral("<b>") + text + QStringLiteral("</b>");
    // An anchor with an empty href keeps its text but gets no <a>.
    if (f.isAnchor() && !f.anchorHref().isEmpty())
        text = QStringLiteral("<a href=\"") + f.anchorHref().toHtmlEscaped() + QStringLiteral("\">") + text +
               QStringLiteral("</a>");
    return text;
}

// Integer division truncates, so 1999 ms reports "1".
QString sekundenText(const QElapsedTimer& von) {
    // Whole seconds since the start (a steady timer: no clock reading, no midnight).
    return QString::number(std::max<qint64>(0, von.elapsed() / 1000));
}

// An empty callback drops the text, which lets every Ablauf member stay unset.
void melde(const std::function<void(const QString&)>& f, const QString& text) {
    if (f) f(text);
}

}  // namespace

// ---------------------------------------------------------------- Account

bool IstVollstaendig(const FtpZugangSatz& zugang) {
    // The host folder is not checked.
    return !zugang.FTP_login.isEmpty() && !zugang.FTP_password.isEmpty() && !zugang.FTP_Server.isEmpty();
}

QString Datenbankordner(const FtpZugangSatz& zugang) {
    return zugang.FTP_HostOrdner + QStringLiteral("/database");
}

QString Bilderordner(const FtpZugangSatz& zugang) {
    return zugang.FTP_HostOrdner + QStringLiteral("/produktfotos");
}

netz::FtpKonto Konto(const FtpZugangSatz& zugang) {
    return {zugang.FTP_Server, zugang.FTP_login, zugang.FTP_password};
}

netz::FtpOptionen& FtpZeiten() {
    // One options object shared by every session; a change through the returned reference holds
    // for all sessions opened after it.
    static netz::FtpOptionen o;
    return o;
}

double& Wiederholpause() {
    // Read before each repeated database attempt, so a change takes effect at the next pause.
    static double pause = 30;
    return pause;
}

// ---------------------------------------------------------------- Web texts

QString WebtextAlsHtml(const QString& webtext) {
    htmltext::Textdokument dokument;
    dokument.setzeText(webtext);
    // Links keep only http, https and mailto, whoever wrote the text.
    EntferneUnerlaubteLinks(dokument);
    const Grundschrift grund = grundschrift(webtext);
    // Two paragraphs "a" and "b" give <BODY …><p>a<br>\r\nb</p>\r\n</BODY>\r\n, which
    // BereinigeHtml turns into "a<br>b".
    QString html = QStringLiteral("<BODY bgcolor=\"#FFFFFF\" color=\"#000000\"><p>");
    bool erster = true;
    for (QTextBlock block = dokument.begin(); block.isValid(); block = block.next()) {
        // Paragraphs are joined by line breaks, not closed and reopened as <p>.
        if (!erster) html += QStringLiteral("<br>\r\n");
        erster = false;
        // A list item gets only a bullet character; list numbering and indentation are not
        // written.
        if (block.textList()) html += QStringLiteral("&#8226; ");
        for (auto it = block.begin(); !it.atEnd(); ++it)
            if (it.fragment().isValid()) html += fragmentHtml(it.fragment(), grund);
    }
    return html + QStringLiteral("</p>\r\n</BODY>\r\n");
}

QString BereinigeHtml(const QString& html) {
    QString s = html;
    // Removal is literal and case-sensitive, so it matches the wrapper exactly as WebtextAlsHtml
    // writes it.
    s.remove(QStringLiteral("<BODY bgcolor=\"#FFFFFF\" color=\"#000000\">"));
    s.remove(QStringLiteral("</BODY>"));
    s.remove(QStringLiteral("<p>"));
    s.remove(QStringLiteral("</p>"));
    // Removing line feeds and carriage returns turns each "<br>\r\n" paragraph join into a plain
    // "<br>".
    s.remove(QChar(10));
    s.remove(QChar(13));
    s.replace(QStringLiteral("a href="), QStringLiteral("a target='_blank' href="));
    s.remove(QStringLiteral(" face=\"MS Sans Serif\""));
    return s.trimmed();
}

QString WebtextAlsText(const QString& webtext) {
    // An empty text returns at once, without building a document.
    if (webtext.isEmpty()) return {};
    htmltext::Textdokument dokument;
    dokument.setzeText(webtext);
    return dokument.toPlainText();
}

void WandleWebtext(ArtikelSatz& a, bool alsHtml) {
    // Overwrites the article's web text; the HTML form is cleaned, the plain form trimmed.
    a.webtext = alsHtml ? BereinigeHtml(WebtextAlsHtml(a.webtext)) : WebtextAlsText(a.webtext).trimmed();
}

void WandleWebtexte(bool alsHtml) {
    Programmzustand& z = zustand();
    // Slots start at 1 and stop below Arbeitsartikel, so the working article slot is never
    // converted even when AnzahlArtikel reaches it.
    for (qint32 i = 1; i <= z.AnzahlArtikel && i < Programmzustand::Arbeitsartikel; ++i)
        WandleWebtext(z.GeladeneArtikel[i], alsHtml);
}

// ---------------------------------------------------------------- Database upload

QString Serverstand(const netz::FtpErgebnis& e, const QString& name) {
    // An upload that succeeded has no server state to tell, hence the empty string.
    if (e.ok()) return {};
    if (e.stand == austausch::Sendestand::Ungewiss)
        return QStringLiteral(
                   "%1 auf dem Server wurde möglicherweise nicht ersetzt: ob die neue Datei die alte schon "
                   "ersetzt hat, ist nicht bekannt; ganz ist sie dort in jedem Fall, die alte oder die neue.")
            .arg(name);
    // Every failure other than the uncertain one left the server's file untouched.
    return QStringLiteral("Die Datei auf dem Server ist unverändert.");
}

Datenbankupload LadeDatenbankHoch(const FtpZugangSatz& zugang, const Ablauf& a) {
    Datenbankupload e;
    const QString datei = Datenbankpfad(Dateien::Onlineshop);
    const QString name = QStringLiteral("onlineshop.mdb");
    austausch::Regel regel;
    // Five attempts in all, counting the first one.
    regel.hoechstens = 5;
    // The attempt number passed in is not used; the pause blocks input while it waits.
    regel.vorVersuch = [&](int) {
        melde(a.haengeAn, QStringLiteral("Upload fehlgeschlagen. Versuche in ein paar Sekunden erneut...\n"));
        WarteOhneEingaben(Wiederholpause());
    };
    // Each attempt sends the file under this program's temporary name and renames it: repeating it replaces
    // the same file again, so an attempt whose end was lost may be repeated.
    austausch::tausche(dienstweg::Shopdatei, regel, [&](int nr) -> austausch::Versuch {
        if (a.leereProtokoll) a.leereProtokoll();
        // After the run this holds the number of the last attempt made.
        e.versuche = nr;
        if (nr > 1) melde(a.haengeAn, QStringLiteral("Uploadversuch Nr. %1\n").arg(nr));
        if (a.fortschritt) a.fortschritt(7, 100);
        QElapsedTimer start;
        start.start();

        netz::FtpSitzung sitzung(Konto(zugang), FtpZeiten());
        e.verbindung = sitzung.wechsleOrdner(Datenbankordner(zugang));
        // A failed connection or folder change returns no further attempt, which ends the run at
        // once.
        if (!e.verbindung.ok()) {
            sitzung.schliesse();
            melde(a.haengeAn, QStringLiteral("FTP Verbindung konnte nicht hergestellt werden: ") +
                                  e.verbindung.fehlertext + u'\n');
            return {austausch::Sendestand::NichtGesendet, false};
        }
        melde(a.haengeAn, QStringLiteral("Verbindung zum Server wurde aufgebaut\n"));
        if (a.fortschritt) a.fortschritt(8, 100);
        if (a.ereignisse) a.ereignisse();

        melde(a.haengeAn, QStringLiteral("Starte Upload von onlineshop.mdb\n"));
        e.upload = sitzung.ersetze(datei, name);
        if (e.upload.ok())
            melde(a.haengeAn, QStringLiteral("onlineshop.mdb wurde erfolgreich hochgeladen\n"));
        else
            melde(a.haengeAn, QStringLiteral("onlineshop.mdb wurde nicht hochgeladen: ") +
                                  e.upload.fehlertext + u'\n' + Serverstand(e.upload, name) + u'\n');
        // Leftover copies are reported whether the upload succeeded or not.
        if (const QString kopien = netz::ZurueckgelasseneKopien(e.upload); !kopien.isEmpty())
            melde(a.haengeAn, kopien + u'\n');
        if (a.ereignisse) a.ereignisse();
        sitzung.schliesse();
        melde(a.haengeAn, QStringLiteral("Verbindung wurde wieder abgebaut!\n"));
        melde(a.haengeAn, QStringLiteral("Dauer: ") + sekundenText(start) + QStringLiteral(" Sekunden\n"));
        // The second member asks for another attempt: never after success, always after a failure
        // unless the local file is missing.
        if (e.upload.ok()) return {austausch::Sendestand::Beantwortet, false};
        // A file the local side cannot read fails every attempt alike.
        return {e.upload.stand, e.upload.fehler != netz::FtpFehlerart::DateiFehlt};
    });
    // e holds only the last attempt, so this final line appears only when that attempt connected
    // but did not upload.
    if (e.verbindung.ok() && !e.upload.ok()) melde(a.haengeAn, QStringLiteral("Upload fehlgeschlagen!\n"));
    return e;
}

// ---------------------------------------------------------------- Pictures

QString Webordner() {
    // cleanPath drops any trailing separator, so one is added back; callers append file names
    // directly.
    return QDir::cleanPath(Unterordner(zustand().Datenpfad, QStringLiteral("web"))) + QDir::separator();
}

QString Sicherungsordner() {
    return QDir::cleanPath(Unterordner(zustand().Datenpfad, QStringLiteral("WEB_BilderBackup"))) +
           QDir::separator();
}

QStringList Bilddateien() {
    QDir ordner(Webordner());
    ordner.setNameFilters({QStringLiteral("*.jpg")});
    ordner.setFilter(QDir::Files);
    ordner.setSorting(QDir::Name);
    return ordner.entryList();
}

QStringList VonHeute(const QStringList& dateien) {
    // One reading of the clock for the whole choice: a walk that passes midnight keeps its day.
    const QDate heute = DatumZeit::heute().datum();
    const QString ordner = Webordner();
    QStringList r;
    for (const QString& name : dateien)
        if (QFileInfo(ordner + name).lastModified().date() == heute) r << name;
    return r;
}

Bilderupload LadeBilderHoch(const FtpZugangSatz& zugang, const QStringList& dateien, bool nurHeute,
                            const Ablauf& a) {
    Programmzustand& z = zustand();
    Bilderupload e;
    netz::FtpSitzung sitzung(Konto(zugang), FtpZeiten());
    e.verbindung = sitzung.wechsleOrdner(Bilderordner(zugang));
    // Nothing was sent, so the stop flag is cleared and the empty result returned without any log
    // line.
    if (!e.verbindung.ok()) {
        sitzung.schliesse();
        z.BilderUploadAbbrechen = 0;
        return e;
    }
    melde(a.haengeAn, QStringLiteral("Verbindung zum Server wurde aufgebaut\n\n"));

    // The day's selection is computed once, before the walk.
    const QStringList heute = nurHeute ? VonHeute(dateien) : QStringList();
    const auto gewaehlt = [&](const QString& name) { return !nurHeute || heute.contains(name); };
    const qsizetype gesamt = dateien.size();
    const qsizetype hochzuladen = nurHeute ? heute.size() : gesamt;
    // Progress starts at 1 and steps once per listed file, chosen or not; with 3 files the maximum
    // is 4 and the bar moves 1, 2, 3, 4.
    const int maximum = int(gesamt) + 1;
    int wert = 1;
    if (a.fortschritt) a.fortschritt(wert, maximum);
    melde(a.stelleVoran, QString::number(gesamt) + QStringLiteral(" Dateien gesamt verfügbar \n"));
    melde(a.stelleVoran, QString::number(hochzuladen) + QStringLiteral(" Dateien zum Upload \n"));
    if (a.ereignisse) a.ereignisse();

    int nummer = 0;
    const QString ordner = Webordner();
    for (const QString& name : dateien) {
        // The stop flag is checked before every listed file, including ones that will not be sent.
        if (z.BilderUploadAbbrechen != 0) {
            e.abgebrochen = true;
            break;
        }
        if (gewaehlt(name)) {
            ++nummer;
            const QString bild = QStringLiteral("Bild %1 von %2").arg(nummer).arg(hochzuladen);
            melde(a.zaehler, bild);
            melde(a.stelleVoran, bild + QStringLiteral(": ") + name + u'\n');
            netz::FtpErgebnis r;
            // Each picture has its own exchange with the default rule; the lambda never asks for a
            // repeat.
            austausch::tausche(dienstweg::Shopbilder, {}, [&](int) -> austausch::Versuch {
                r = sitzung.ersetze(ordner + name, name);
                return {r.stand, false};
            });
            if (const QString kopien = netz::ZurueckgelasseneKopien(r); !kopien.isEmpty())
                melde(a.stelleVoran, kopien + u'\n');
            if (r.ok()) {
                ++e.gesendet;
            } else {
                e.fehler.push_back({name, r});
                melde(a.stelleVoran, QStringLiteral("Fehler: ") + name +
                                         QStringLiteral(" wurde nicht hochgeladen (") + r.fehlertext +
                                         QStringLiteral(") ") + Serverstand(r, name) + u'\n');
                // All pictures share one session, so a lost connection ends the walk; later
                // pictures are neither sent nor listed in fehler.
                if (r.verbindungVerloren()) {
                    e.unterbrochen = r;
                    break;
                }
            }
        }
        if (a.ereignisse) a.ereignisse();
        if (a.fortschritt) a.fortschritt(std::min(++wert, maximum), maximum);
    }
    // Cleared on every path that got a connection, so the next run starts unstopped.
    z.BilderUploadAbbrechen = 0;
    sitzung.schliesse();
    if (!e.fehler.empty())
        melde(
            a.stelleVoran,
            QStringLiteral("%1 von %2 Bildern wurden nicht hochgeladen\n").arg(e.fehler.size()).arg(nummer));
    melde(a.stelleVoran, QStringLiteral("Verbindung wurde wieder abgebaut!\n\n"));
    return e;
}

// ---------------------------------------------------------------- Picture clean-up

Bildbestand PruefeBilder() {
    const Programmzustand& z = zustand();
    QSet<QString> benannt;
    const auto& artikel = std::as_const(z.GeladeneArtikel);
    for (qint32 i = 1; i <= z.AnzahlArtikel && i < Programmzustand::Arbeitsartikel; ++i) {
        const ArtikelSatz& a = artikel[i];
        // Names are compared in upper case, so "A.JPG" in an article matches "a.jpg" on disk.
        for (const QString* bild : {&a.bild1, &a.bild2, &a.bild3, &a.bild4})
            if (!bild->isEmpty()) benannt.insert(bild->toUpper());
    }
    Bildbestand b;
    const QDir ordner(Webordner());
    for (const QString& name : ordner.entryList(QDir::Files, QDir::Name)) {
        // Every other plain file counts, not only pictures.
        if (name == u"x.dat") continue;
        (benannt.contains(name.toUpper()) ? b.verwendet : b.verwaist) << name;
    }
    return b;
}

QString VerschiebeInSicherung(const QString& name) {
    const QString ziel = Sicherungsordner();
    try {
        // A folder that cannot be made, or a database error while making it, returns its message
        // before anything is touched.
        if (!ErstelleOrdnerImDatenordner(ziel))
            return QStringLiteral("Der Ordner \"%1\" konnte nicht angelegt werden.")
                .arg(QDir::toNativeSeparators(ziel));
    } catch (const datenbank::Fehler& f) {
        return f.meldung();
    }
    const std::filesystem::path von((Webordner() + name).toStdU16String());
    // Moved by one workstation, under the picture's lock: one moved meanwhile elsewhere is in the backup.
    const dateisperre::Sperre sperre(Webordner() + name);
    if (!sperre.ok()) return sperre.fehler();
    // A picture already gone from the web folder but present in the backup was moved by another
    // workstation; that counts as success.
    if (!QFileInfo::exists(Webordner() + name) && QFileInfo::exists(ziel + name)) return {};
    // The picture leaves the web folder only once its copy is whole.
    if (const QString grund =
            dateischreiber::kopiere(dateiweg::Webbildsicherung, Webordner() + name, ziel + name);
        !grund.isEmpty())
        return QStringLiteral("\"%1\" konnte nicht in den Sicherungsordner kopiert werden.\n%2")
            .arg(name, grund);
    std::error_code fehler;
    // The error_code form reports failure without throwing; the copy in the backup stays.
    std::filesystem::remove(von, fehler);
    if (fehler)
        return QStringLiteral("\"%1\" konnte nicht gelöscht werden (%2).")
            .arg(name, QString::fromStdString(fehler.message()));
    return {};
}

}  // namespace webshop
