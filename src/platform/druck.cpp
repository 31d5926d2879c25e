/*
 * Builds print output as a list of pages in memory and hands it to the preview, to file export and
 * to the printer. Dokument holds the current font, colours, pen, alignment, margins and page, and
 * each drawing call appends one object to the current Seite, opening a fresh document first when
 * none is open. Text is measured with cached font metrics, broken into lines per paragraph, then
 * placed by fliesse, which carries lines past the bottom margin onto following pages and can let
 * Umbruchbehandlung draw a page head first. Preview, Refresh, WriteDoc and PrintDoc each work on
 * Seiten(), which first copies Caption and Author into the list. SetupPrinter reads and writes a
 * small set-up file, and PrintDoc uses that choice afterwards.
 */
#include "platform/druck.h"

#include <QApplication>
#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFontMetricsF>
#include <QHash>
#include <QImageReader>
#include <QPalette>

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>

#include "platform/dateileser.h"
#include "platform/dialoge.h"
#include "platform/druckintern.h"
#include "platform/druckvorschau.h"
#include "platform/textschnitt.h"

namespace druck {

using intern::EinheitenProCm;

// A value with the top bit set names a palette colour by its low byte. Any other value is read as
// red in the low byte, green in the next and blue in the third, with the top byte ignored:
// 0x00FF8000 gives red 0x00, green 0x80 and blue 0xFF.
QColor OleFarbe(qint32 ole) {
    const auto wert = static_cast<quint32>(ole);
    if (wert & 0x80000000u) {
        // System colours (GetSysColor indexes) from the palette; the ones templates use.
        const QPalette pal = QGuiApplication::palette();
        // Only the low byte picks the entry, and any index not listed falls to the button colour.
        switch (wert & 0xFFu) {
            case 0x05:  // window
                return pal.color(QPalette::Base);
            case 0x08:  // window text
            case 0x12:  // button text
                return pal.color(QPalette::WindowText);
            case 0x0D:  // highlight
                return pal.color(QPalette::Highlight);
            case 0x0E:
                return pal.color(QPalette::HighlightedText);
            case 0x10:  // button shadow
                return pal.color(QPalette::Mid);
            case 0x11:  // grey text
                return pal.color(QPalette::PlaceholderText);
            case 0x14:  // button highlight
                return pal.color(QPalette::Light);
            case 0x0F:  // button face
            default:
                return pal.color(QPalette::Button);
        }
    }
    return QColor(static_cast<int>(wert & 0xFFu), static_cast<int>((wert >> 8) & 0xFFu),
                  static_cast<int>((wert >> 16) & 0xFFu));
}

// --- Measuring ---

namespace intern {

// An empty name falls back to Arial, and a non-finite size becomes 10. The pixel size is the
// clamped point size times 20, so 12 points gives 240. Kerning is off, so a string's advance is
// the sum of its single characters' advances, which is what Masse's table adds up.
QFont qtSchrift(const Schrift& s) {
    QFont f(s.name.isEmpty() ? QStringLiteral("Arial") : s.name);
    // The sizes a document can set (a damaged file may claim any other).
    const double punkte = std::isfinite(s.groesse) ? std::clamp(s.groesse, 1.0, 1000.0) : 10.0;
    f.setPixelSize(std::max(1, static_cast<int>(std::lround(punkte * 20.0))));
    f.setBold(s.fett);
    f.setItalic(s.kursiv);
    f.setUnderline(s.unterstrichen);
    f.setKerning(false);
    f.setHintingPreference(QFont::PreferNoHinting);
    return f;
}

}  // namespace intern

namespace {

// Metrics of one font at the design resolution, with a table of character advances.
class Masse {
  public:
    // Ascent, descent and line spacing are turned into cm by dividing by EinheitenProCm. The table
    // starts at -1 for each entry, meaning "not measured yet".
    explicit Masse(const Schrift& s) : fm_(intern::qtSchrift(s)) {
        aufstieg_ = fm_.ascent() / EinheitenProCm;
        abstieg_ = fm_.descent() / EinheitenProCm;
        zeilenabstand_ = fm_.lineSpacing() / EinheitenProCm;
        tabelle_.assign(TabellenGroesse, -1.0);
    }
    double aufstieg() const { return aufstieg_; }
    double abstieg() const { return abstieg_; }
    double zeilenabstand() const { return zeilenabstand_; }

    // Width of text[von, bis) in cm.
    double breite(const QString& text, qsizetype von, qsizetype bis) {
        // Code units below TabellenGroesse are measured once and then read from the table. A high
        // surrogate with its partner inside the range is measured as one two-unit string, and the
        // loop skips the partner. Anything else, including a lone surrogate at the end of the
        // range, is measured on every call.
        double summe = 0;
        const QChar* z = text.constData();
        for (qsizetype i = von; i < bis; ++i) {
            const char16_t c = z[i].unicode();
            if (c < TabellenGroesse) {
                double& w = tabelle_[c];
                if (w < 0) w = fm_.horizontalAdvance(z[i]) / EinheitenProCm;
                summe += w;
            } else if (QChar::isHighSurrogate(c) && i + 1 < bis) {
                summe += fm_.horizontalAdvance(QString(z + i, 2)) / EinheitenProCm;
                ++i;
            } else {
                summe += fm_.horizontalAdvance(z[i]) / EinheitenProCm;
            }
        }
        return summe;
    }

  private:
    // Code units below this value get a table slot of one double each; higher ones are never
    // cached.
    static constexpr char16_t TabellenGroesse = 0x2200;
    QFontMetricsF fm_;
    double aufstieg_ = 0, abstieg_ = 0, zeilenabstand_ = 0;
    std::vector<double> tabelle_;
};

// Lookup has two levels: the style returned last is reused when name, size, bold and italic match
// exactly. Otherwise a hash key is built, e.g. "Arial|240F-" for Arial 12 bold. Sizes that round
// to the same twentieth share metrics. Entries are never removed. Each Masse is held by
// shared_ptr, so its address stays fixed while the hash grows, and `letzte` stays valid.
Masse& masse(const Schrift& s) {
    // Underline does not change the metrics; the last style asked for is asked for again most of the time.
    static QHash<QString, std::shared_ptr<Masse>> cache;
    static Schrift letzteSchrift;
    static Masse* letzte = nullptr;
    if (letzte && s.name == letzteSchrift.name && s.groesse == letzteSchrift.groesse &&
        s.fett == letzteSchrift.fett && s.kursiv == letzteSchrift.kursiv)
        return *letzte;
    QString schluessel = s.name;
    schluessel += QLatin1Char('|');
    schluessel += QString::number(std::lround(s.groesse * 20.0));
    schluessel += s.fett ? QLatin1Char('F') : QLatin1Char('-');
    schluessel += s.kursiv ? QLatin1Char('K') : QLatin1Char('-');
    auto& eintrag = cache[schluessel];
    if (!eintrag) eintrag = std::make_shared<Masse>(s);
    letzteSchrift = s;
    letzte = eintrag.get();
    return *eintrag;
}

// Only space and tab count as blanks; every other character, line-break characters included,
// belongs to a word.
bool istLeer(QChar c) {
    return c == QLatin1Char(' ') || c == QLatin1Char('\t');
}

// Lines of one paragraph (no line breaks inside) into `zeilen`.
void brichAbsatz(Masse& m, const QString& text, qsizetype von, qsizetype bis, double max,
                 std::vector<Zeile>& zeilen, std::vector<qsizetype>* anfaenge) {
    // The range is walked as alternating runs of blanks and words. Blanks always join the line,
    // even past `max`, but count only toward `breite`. A word that fits extends the visible end,
    // and one that does not fit ends the line at the last visible word, so the blanks before it
    // end no line and start none. A `max` of 0 or less means no limit. Example with max 5, "aa" of
    // width 2, a blank of width 1 and "bbb" of width 3: 2+1+3 = 6 exceeds 5, giving the lines "aa"
    // (width 2) and "bbb" (width 3).
    const double eps = 1e-9;
    qsizetype zeilenStart = von;
    qsizetype sichtbarBis = von;  // end of the last word on the line (trailing blanks excluded)
    double breite = 0;            // width up to the end of the line including trailing blanks
    double sichtbareBreite = 0;
    // The line text ends at the last visible character, so trailing blanks are dropped. Tabs are
    // shown as spaces, while the width passed in keeps their measured advance.
    const auto gibAus = [&](qsizetype ende, double b) {
        if (anfaenge) anfaenge->push_back(zeilenStart);
        Zeile z;
        z.text = text.mid(zeilenStart, ende - zeilenStart);
        z.text.replace(QLatin1Char('\t'), QLatin1Char(' '));
        z.breite = b;
        zeilen.push_back(std::move(z));
    };
    qsizetype i = von;
    while (i < bis) {
        // Blanks
        qsizetype j = i;
        while (j < bis && istLeer(text[j])) ++j;
        if (j > i) {
            breite += m.breite(text, i, j);
            i = j;
            continue;
        }
        // A word
        while (j < bis && !istLeer(text[j])) ++j;
        const double w = m.breite(text, i, j);
        // The eps keeps a word whose width equals the room left, up to rounding, on the line.
        if (max <= 0 || breite + w <= max + eps) {
            breite += w;
            sichtbarBis = j;
            sichtbareBreite = breite;
            i = j;
            continue;
        }
        // This branch runs only when the line already shows a word. A line holding only leading
        // blanks goes on to the splitting below instead.
        if (sichtbarBis > zeilenStart) {
            // The word goes to the next line.
            gibAus(sichtbarBis, sichtbareBreite);
            zeilenStart = i;
            sichtbarBis = i;
            breite = 0;
            sichtbareBreite = 0;
            // A word that fits a fresh line loops back with `i` unchanged, so the branch above
            // places it.
            if (w <= max + eps) continue;
        }
        // A word wider than the line (or than what is left after leading blanks): break it between whole
        // characters (an emoji, a letter with its accent stay together).
        qsizetype k = i;
        while (k < j) {
            qsizetype passt = k;
            double b = breite;
            while (passt < j) {
                const qsizetype n = std::max<qsizetype>(
                    NaechsteZeichengrenze(QStringView(text).first(j), passt + 1) - passt, 1);
                const double cw = m.breite(text, passt, passt + n);
                // The first cluster of a piece is refused only when the line already holds text or
                // blanks; otherwise it is taken regardless of width.
                if (b + cw > max + eps && (passt > k || sichtbarBis > zeilenStart || breite > 0)) break;
                b += cw;
                passt += n;
            }
            // Earlier text or leading blanks leave no room for one cluster, so the line is emitted
            // and the piece starts again at `k` on an empty line. If the line held only blanks,
            // the emitted line has empty text.
            if (passt == k) {  // not even one character fits after leading blanks: new line
                gibAus(sichtbarBis, sichtbareBreite);
                zeilenStart = k;
                sichtbarBis = k;
                breite = 0;
                sichtbareBreite = 0;
                continue;
            }
            breite = b;
            sichtbarBis = passt;
            sichtbareBreite = b;
            k = passt;
            // The piece that fit becomes a line of its own while more of the word remains. The
            // last piece stays open, so following words can join it.
            if (k < j) {
                gibAus(sichtbarBis, sichtbareBreite);
                zeilenStart = k;
                sichtbarBis = k;
                breite = 0;
                sichtbareBreite = 0;
            }
        }
        i = j;
    }
    // The open line is always emitted, so an empty paragraph still yields one empty line.
    gibAus(sichtbarBis, sichtbareBreite);
}

}  // namespace

// No line breaking happens here: every character of the text is measured, line-break characters
// too.
double Textbreite(const Schrift& schrift, const QString& text) {
    return masse(schrift).breite(text, 0, text.size());
}

double Zeilenhoehe(const Schrift& schrift) {
    return masse(schrift).zeilenabstand();
}

namespace {

// CR, LF and CR LF each end a paragraph. Because the loop runs to `i == n`, a text ending in a
// break gets a final empty line, and an empty text gets one empty line. Baselines count down from
// the ascent: with ascent 0.4 and spacing 0.5, three lines sit at 0.4, 0.9 and 1.4, and the height
// is 1.5.
std::vector<Zeile> brich(const Schrift& schrift, const QString& text, double breite, double* hoehe,
                         std::vector<qsizetype>* anfaenge) {
    Masse& m = masse(schrift);
    std::vector<Zeile> zeilen;
    qsizetype start = 0;
    const qsizetype n = text.size();
    for (qsizetype i = 0; i <= n; ++i) {
        if (i < n && text[i] != QLatin1Char('\r') && text[i] != QLatin1Char('\n')) continue;
        brichAbsatz(m, text, start, i, breite, zeilen, anfaenge);
        if (i < n && text[i] == QLatin1Char('\r') && i + 1 < n && text[i + 1] == QLatin1Char('\n')) ++i;
        start = i + 1;
    }
    for (std::size_t k = 0; k < zeilen.size(); ++k)
        zeilen[k].grundlinie = m.aufstieg() + static_cast<double>(k) * m.zeilenabstand();
    if (hoehe) *hoehe = static_cast<double>(zeilen.size()) * m.zeilenabstand();
    return zeilen;
}

}  // namespace

std::vector<Zeile> BrichText(const Schrift& schrift, const QString& text, double breite, double* hoehe) {
    return brich(schrift, text, breite, hoehe, nullptr);
}

// The result is the offset at which line `zeile` (counted from 0) starts, using the same breaking
// as BrichText. It is 0 for `zeile` of 0 or less, and the text's length when `zeile` lies past the
// last line.
qsizetype TextAbZeile(const Schrift& schrift, const QString& text, double breite, int zeile) {
    if (zeile <= 0) return 0;
    std::vector<qsizetype> anfaenge;
    brich(schrift, text, breite, nullptr, &anfaenge);
    return zeile < static_cast<int>(anfaenge.size()) ? anfaenge[static_cast<std::size_t>(zeile)]
                                                     : text.size();
}

// --- Page list ---

double Seite::belegteHoehe() const {
    // The lowest point of any object is taken: both ends of a line, otherwise the bottom of its
    // box. An empty page gives 0.
    double unten = 0;
    for (const Objekt& o : objekte) {
        std::visit(
            [&](const auto& x) {
                using T = std::decay_t<decltype(x)>;
                if constexpr (std::is_same_v<T, Linienobjekt>) {
                    unten = std::max({unten, x.von.y(), x.bis.y()});
                } else {
                    unten = std::max(unten, x.box.bottom());
                }
            },
            o);
    }
    return unten;
}

QStringList Seitenliste::texte(int seitenindex) const {
    QStringList liste;
    // An index outside the pages gives an empty list. Otherwise the result lists each text line
    // and each barcode caption in the order the objects were drawn.
    if (seitenindex < 0 || seitenindex >= static_cast<int>(seiten.size())) return liste;
    for (const Objekt& o : seiten[static_cast<std::size_t>(seitenindex)].objekte) {
        if (const auto* t = std::get_if<Textobjekt>(&o)) {
            for (const Zeile& z : t->zeilen) liste << z.text;
        } else if (const auto* b = std::get_if<Strichcodeobjekt>(&o)) {
            for (const barcode::Beschriftung& z : b->bild.texte) liste << z.text;
        }
    }
    return liste;
}

// --- Dokument ---

namespace {
QString& programmdrucker() {
    // This is one name for the whole program, shared by every Dokument; it stays empty until
    // setzeStandarddrucker is called.
    static QString name;
    return name;
}
}  // namespace

void setzeStandarddrucker(const QString& name) {
    programmdrucker() = name;
}

QString standarddrucker() {
    return programmdrucker();
}

Dokument::Dokument() = default;

Dokument::~Dokument() {
    if (fenster_) delete fenster_.data();
}

// The document starts over with one 21 by 29.7 cm page. It resets font, colours, alignment, pen,
// margins, break handling, the last recorded edges and the PDF file chosen in the set-up. Caption,
// Device, DevCopies and the other public settings keep their values.
void Dokument::OpenDoc() {
    liste_ = Seitenliste{};
    seitenbreite_ = 21.0;
    seitenhoehe_ = 29.7;
    liste_.seiten.push_back(Seite{seitenbreite_, seitenhoehe_, {}});
    seite_ = 0;
    offen_ = true;
    raender_ = Raender{};
    autoBreakMode_ = 0;
    Umbruchbehandlung = nullptr;
    schrift_ = Schrift{};
    textfarbe_ = Qt::black;
    ausrichtung_ = Ausrichtung::Links;
    stift_ = 0;
    stiftfarbe_ = Qt::black;
    nBottom_ = nTop_ = nLeft_ = nRight_ = 0;
    fehler_.clear();
    eingerichteteDatei_.clear();
}

void Dokument::CloseDoc() {
    // The preview is closed before the list is emptied, and an embedded preview is given no pages.
    ClosePreview();
    liste_ = Seitenliste{};
    offen_ = false;
    seite_ = 0;
    eingerichteteDatei_.clear();
}

void Dokument::sichereSeite() {
    // Every drawing call passes through here. Drawing without OpenDoc, or after CloseDoc,
    // therefore starts a fresh document and resets all drawing state.
    if (!offen_) OpenDoc();
}

Seite& Dokument::seite() {
    sichereSeite();
    return liste_.seiten[static_cast<std::size_t>(seite_)];
}

void Dokument::PageBreak() {
    sichereSeite();
    // The step appends a page only when leaving the last one. After CurrentPage has moved back,
    // the break moves onto the existing next page instead: with 3 pages and index 0 current, it
    // goes to index 1 and adds nothing.
    ++seite_;
    if (seite_ >= PageCount()) liste_.seiten.push_back(Seite{seitenbreite_, seitenhoehe_, {}});
}

void Dokument::CurrentPage(int seite) {
    sichereSeite();
    // The page number is counted from 1 and clamped: 0 or less gives the first page, and a number
    // past the end gives the last. No page is ever added here.
    seite_ = std::clamp(seite, 1, PageCount()) - 1;
}

void Dokument::PageWidth(double cm) {
    // The `!(cm > 0)` form also rejects NaN. The new width applies to the current page and to
    // pages added later, while earlier pages keep theirs.
    if (!(cm > 0)) return;
    seitenbreite_ = cm;
    seite().breite = cm;
}

void Dokument::PageHeight(double cm) {
    if (!(cm > 0)) return;
    seitenhoehe_ = cm;
    seite().hoehe = cm;
}

void Dokument::FontName(const QString& name) {
    schrift_.name = name.trimmed().isEmpty() ? QStringLiteral("Arial") : name.trimmed();
}

void Dokument::FontSize(double punkte) {
    // A non-finite size is ignored, and any other is clamped to the same 1..1000 range that
    // qtSchrift applies.
    if (!std::isfinite(punkte)) return;
    schrift_.groesse = std::clamp(punkte, 1.0, 1000.0);
}

void Dokument::TextAlignment(int ausrichtung) {
    // Only 1 and 2 are cast to Ausrichtung; any other value gives left.
    ausrichtung_ =
        (ausrichtung == 1 || ausrichtung == 2) ? static_cast<Ausrichtung>(ausrichtung) : Ausrichtung::Links;
}

void Dokument::merkeKante(const QRectF& r) {
    // The edges of the object drawn last are kept in nLeft_, nTop_, nRight_ and nBottom_.
    nLeft_ = r.left();
    nTop_ = r.top();
    nRight_ = r.right();
    nBottom_ = r.bottom();
}

Textobjekt Dokument::textobjekt(const QRectF& box) const {
    Textobjekt t;
    t.box = box;
    t.schrift = schrift_;
    t.farbe = textfarbe_.rgba();
    // A frame is set only when the pen width is positive; otherwise the text object keeps its
    // default frame values.
    if (stift_ > 0) {
        t.rahmen = stift_;
        t.rahmenfarbe = stiftfarbe_.rgba();
    }
    return t;
}

namespace {

// Positions lines (x 0, baselines from 0) inside [links, links + breite] by the alignment, at `oben`.
void setzeZeilen(std::vector<Zeile>& zeilen, double links, double breite, double oben, Ausrichtung a) {
    for (Zeile& z : zeilen) {
        // Right alignment puts the line's end at the box's right edge. Centring splits the spare
        // width evenly: a 4 cm line in a 10 cm box starts 3 cm in. Baselines are shifted down by
        // `oben`.
        double x = links;
        if (a == Ausrichtung::Rechts)
            x = links + breite - z.breite;
        else if (a == Ausrichtung::Zentriert)
            x = links + (breite - z.breite) / 2;
        z.x = x;
        z.grundlinie += oben;
    }
}

// Lines are removed only after the box height has been worked out, so an empty line still takes
// space but draws nothing.
void ohneLeereZeilen(std::vector<Zeile>& zeilen) {
    zeilen.erase(
        std::remove_if(zeilen.begin(), zeilen.end(), [](const Zeile& z) { return z.text.isEmpty(); }),
        zeilen.end());
}

double rechteKante(double links, double rechts) {
    // A negative right edge is a width: `links` 2 and `rechts` -5 give 7.
    if (rechts == VFREE) return VFREE;
    return rechts < 0 ? links - rechts : rechts;
}

}  // namespace

// Each pass takes as many lines as fit between `oben` and the page height less the bottom margin,
// for example height 29.7, bottom margin 2, `oben` 25 and spacing 0.5 give floor(2.7 / 0.5) = 5.
// Those lines become one text object. The rest goes on after a page break, or after a page head
// drawn by Umbruchbehandlung. With autoBreakMode_ 2 all lines go on the current page, even past
// its bottom.
void Dokument::fliesse(double links, double breite, double oben, std::vector<Zeile> zeilen) {
    const Masse& m = masse(schrift_);
    const double za = m.zeilenabstand();
    std::size_t erste = 0;
    const std::size_t anzahl = zeilen.size();
    // A text drawn while a page head is drawn (inside Umbruchbehandlung) stays where it is put: a head never
    // breaks the page it starts, so the flow cannot run into itself.
    const bool umbrechen = autoBreakMode_ != 2 && !imUmbruch_;
    bool neueSeite = false;  // the text goes on on a page it broke to
    while (erste < anzahl) {
        const std::size_t rest = anzahl - erste;
        std::size_t passen = rest;
        if (umbrechen) {
            const double platz = seitenhoehe_ - raender_.unten - oben;
            // The 1e9 cap keeps the cast to size_t in range for huge spaces.
            passen =
                !(platz > 0) ? 0 : static_cast<std::size_t>(std::min(std::floor(platz / za + 1e-9), 1e9));
            // A page that cannot take a single line gets one anyway, so that the text ends: the top of a page
            // and every page the text broke to (whatever its head left).
            if (passen == 0 && (neueSeite || oben <= raender_.oben + 1e-9)) passen = 1;
            passen = std::min(passen, rest);
        }
        if (passen > 0) {
            std::vector<Zeile> teil(
                std::make_move_iterator(zeilen.begin() + static_cast<std::ptrdiff_t>(erste)),
                std::make_move_iterator(zeilen.begin() + static_cast<std::ptrdiff_t>(erste + passen)));
            // Brich numbered the baselines from the first line of the whole text. Subtracting the
            // top of this piece's first line puts the piece at 0 before setzeZeilen adds `oben`.
            const double basis = teil.front().grundlinie - m.aufstieg();
            for (Zeile& z : teil) z.grundlinie -= basis;
            setzeZeilen(teil, links, breite, oben, ausrichtung_);
            ohneLeereZeilen(teil);
            // The height counts every line taken, including empty ones that ohneLeereZeilen has
            // just removed.
            const QRectF box(links, oben, breite, static_cast<double>(passen) * za);
            Textobjekt t = textobjekt(box);
            t.zeilen = std::move(teil);
            seite().objekte.emplace_back(std::move(t));
            merkeKante(box);
            erste += passen;
        }
        if (erste >= anzahl) return;
        // The rest goes on the next page.
        const int vorher = seite_;
        double weiter = raender_.oben;
        if (Umbruchbehandlung) {
            imUmbruch_ = true;
            struct Ende {
                bool& b;
                ~Ende() { b = false; }
            } ende{imUmbruch_};
            weiter = Umbruchbehandlung(*this);
        }
        // A handler that moved to another page itself is not followed by a second break.
        if (seite_ == vorher) PageBreak();
        // A head that says nothing usable lets the text go on at the top margin.
        oben = std::isfinite(weiter) && weiter >= 0 && weiter < seitenhoehe_ ? weiter : raender_.oben;
        neueSeite = true;
    }
}

// The width runs from `x` to the right margin, and no room at all gives 0, meaning no limit. The
// box is as wide as the widest line, so alignment only shifts the shorter lines within it.
void Dokument::PrintBox(double x, double y, const QString& text) {
    sichereSeite();
    const double grenze = seitenbreite_ - raender_.rechts - x;
    std::vector<Zeile> zeilen = BrichText(schrift_, text, grenze > 0 ? grenze : 0);
    double breite = 0;
    for (const Zeile& z : zeilen) breite = std::max(breite, z.breite);
    fliesse(x, breite, y, std::move(zeilen));
}

// The right edge is read through rechteKante: VFREE means no breaking and a box as wide as the
// widest line, and reversed edges are swapped. A free bottom makes the text flow like PrintBox.
// Otherwise a negative bottom is a height, and the box is fixed and never breaks the page.
void Dokument::WriteBox(double links, double oben, double rechts, double unten, const QString& text) {
    sichereSeite();
    rechts = rechteKante(links, rechts);
    const bool freieBreite = rechts == VFREE;
    if (!freieBreite && rechts < links) std::swap(links, rechts);
    std::vector<Zeile> zeilen = BrichText(schrift_, text, freieBreite ? 0 : rechts - links);
    double breite = freieBreite ? 0 : rechts - links;
    if (freieBreite)
        for (const Zeile& z : zeilen) breite = std::max(breite, z.breite);
    if (unten == VFREE) {
        fliesse(links, breite, oben, std::move(zeilen));
        return;
    }
    if (unten < 0) unten = oben - unten;
    if (unten < oben) std::swap(oben, unten);
    const Masse& m = masse(schrift_);
    const QRectF box(links, oben, breite, unten - oben);
    Textobjekt t = textobjekt(box);
    setzeZeilen(zeilen, links, breite, oben, ausrichtung_);
    for (Zeile& z : zeilen) {
        // Lines are visited top-down, so the first line whose top reaches the bottom ends the
        // loop. A line whose descent crosses the bottom is kept, but marks the object as cut off.
        if (z.grundlinie - m.aufstieg() >= unten - 1e-9) break;  // starts below the box
        if (z.grundlinie + m.abstieg() > unten + 1e-9) t.beschnitten = true;
        if (!z.text.isEmpty()) t.zeilen.push_back(std::move(z));
    }
    seite().objekte.emplace_back(std::move(t));
    merkeKante(box);
}

double Dokument::RenderWriteBox(double links, double oben, double rechts, double unten,
                                const QString& text) const {
    // The bottom edge WriteBox would use is computed without drawing anything. A fixed bottom is
    // returned as given, and a negative one is a height: `oben` 3 and `unten` -2 give 5. A free
    // bottom adds the height of all lines, not counting any page breaks.
    rechts = rechteKante(links, rechts);
    if (unten != VFREE) return unten < 0 ? oben - unten : std::max(oben, unten);
    double hoehe = 0;
    const double breite = rechts == VFREE ? 0 : std::abs(rechts - links);
    BrichText(schrift_, text, breite, &hoehe);
    return oben + hoehe;
}

double Dokument::TextBreite(const QString& text) const {
    return Textbreite(schrift_, text);
}

double Dokument::Zeilenhoehe() const {
    return druck::Zeilenhoehe(schrift_);
}

void Dokument::VpeLine(double x1, double y1, double x2, double y2) {
    Linienobjekt l;
    l.von = QPointF(x1, y1);
    l.bis = QPointF(x2, y2);
    // A pen of 0 or less still draws, with a width of 0.01. The recorded edges are the rectangle
    // spanned by both end points.
    l.staerke = stift_ > 0 ? stift_ : 0.01;
    l.farbe = stiftfarbe_.rgba();
    seite().objekte.emplace_back(l);
    merkeKante(
        QRectF(QPointF(std::min(x1, x2), std::min(y1, y2)), QPointF(std::max(x1, x2), std::max(y1, y2))));
}

namespace {

// The picture's rectangle: VFREE edges follow its proportions, negative edges are width and height.
QRectF bildRechteck(double links, double oben, double rechts, double unten, QSizeF natuerlich) {
    // Free edges follow the natural proportions: a natural 4 by 3 picture at (1, 1) with a free
    // right edge and a bottom of 4 is 3 high and 4 wide. A natural height of 0 or less counts as
    // the ratio 1, and normalized() puts reversed edges in order.
    const bool freiR = rechts == VFREE, freiU = unten == VFREE;
    if (!freiR && rechts < 0) rechts = links - rechts;
    if (!freiU && unten < 0) unten = oben - unten;
    const double verhaeltnis = natuerlich.height() > 0 ? natuerlich.width() / natuerlich.height() : 1.0;
    if (freiR && freiU) return QRectF(links, oben, natuerlich.width(), natuerlich.height());
    if (freiR) return QRectF(links, oben, (unten - oben) * verhaeltnis, unten - oben).normalized();
    if (freiU) return QRectF(links, oben, rechts - links, (rechts - links) / verhaeltnis).normalized();
    return QRectF(QPointF(links, oben), QPointF(rechts, unten)).normalized();
}

QSizeF bildgroesseCm(QSize pixel, const QImage& bild) {
    // A picture without a resolution of its own counts as 96 dots per inch, so 960 pixels become
    // 25.4 cm.
    const double dpmX = bild.dotsPerMeterX() > 0 ? bild.dotsPerMeterX() : 96 / 0.0254;
    const double dpmY = bild.dotsPerMeterY() > 0 ? bild.dotsPerMeterY() : 96 / 0.0254;
    return QSizeF(pixel.width() / dpmX * 100.0, pixel.height() / dpmY * 100.0);
}

// The pixels a box of that size takes at the print resolution (at least one).
QSize druckpixel(QSizeF cm) {
    // Bildaufloesung is per inch, hence the division by 2.54. Abs makes a box with reversed edges
    // count by its extent.
    const double jeCm = Bildaufloesung / 2.54;
    return QSize(std::max(1, int(std::ceil(std::abs(cm.width()) * jeCm))),
                 std::max(1, int(std::ceil(std::abs(cm.height()) * jeCm))));
}

// A picture no larger than `hoechstens` (proportions kept; never larger than it was).
QSize hoechstensSo(QSize pixel, QSize hoechstens) {
    // A picture is only ever shrunk: one within both limits is returned unchanged, and a larger
    // one is scaled to fit with its proportions kept and at least 1 by 1.
    if (pixel.width() <= hoechstens.width() && pixel.height() <= hoechstens.height()) return pixel;
    return pixel.scaled(hoechstens, Qt::KeepAspectRatio).expandedTo(QSize(1, 1));
}

// The bytes a picture is held in: JPEG for a photo that came as JPEG, PNG for anything else.
QByteArray kodiert(const QImage& bild, bool jpeg) {
    QByteArray daten;
    QBuffer puffer(&daten);
    puffer.open(QIODevice::WriteOnly);
    // A picture with an alpha channel is stored as PNG even when JPEG was asked for.
    if (jpeg && !bild.hasAlphaChannel())
        bild.save(&puffer, "JPEG", 90);
    else
        bild.save(&puffer, "PNG");
    return daten;
}

}  // namespace

QImage Bildobjekt::bild() const {
    // The stored bytes are decoded anew on every call; bytes that do not decode give a null image.
    return QImage::fromData(daten);
}

bool Dokument::Picture(double links, double oben, double rechts, double unten, const QString& datei) {
    // When both right and bottom edges are given, the box is known from the header size before
    // decoding, and the reader decodes straight to at most the print pixels. Otherwise the picture
    // is decoded at full size, and the box follows from its resolution before it is scaled down.
    sichereSeite();
    // Only a regular file is read; its size comes from its header, so that a photo is decoded at the size it
    // prints at and never held whole.
    dateileser::Bildleser b(datei);
    if (datei.isEmpty() || !b.fehler().isEmpty()) {
        // A missing file or an empty name gets the "not present" text; any other reader error is
        // passed on as the reader reports it.
        fehler_ = datei.isEmpty() || !QFileInfo::exists(datei)
                      ? QStringLiteral("Das Bild \"%1\" ist nicht vorhanden.").arg(datei)
                      : b.fehler();
        return false;
    }
    QImageReader& leser = b.leser();
    leser.setAutoTransform(true);
    const QByteArray format = leser.format();
    QSize pixel = leser.size();
    // With auto-transform on, a picture turned by 90 degrees is read with width and height
    // swapped, so the header size is swapped to match.
    if (leser.transformation().testFlag(QImageIOHandler::TransformationRotate90)) pixel.transpose();
    const bool jpeg = format == "jpeg" || format == "jpg";
    // The box, as far as it does not depend on the picture's own size.
    const bool freiR = rechts == VFREE, freiU = unten == VFREE;
    std::optional<QRectF> box;
    if (!freiR && !freiU && pixel.isValid()) box = bildRechteck(links, oben, rechts, unten, QSizeF(pixel));
    QSize ziel = pixel;
    if (box) ziel = hoechstensSo(pixel, druckpixel(box->size()));
    if (pixel.isValid() && ziel != pixel) {
        const bool gedreht = leser.transformation().testFlag(QImageIOHandler::TransformationRotate90);
        // The scaled size refers to the stored, unturned orientation, so the target is swapped
        // back for a turned picture.
        leser.setScaledSize(gedreht ? ziel.transposed() : ziel);
    }
    QImage bild = leser.read();
    if (bild.isNull()) {
        fehler_ = QStringLiteral("Die Datei \"%1\" ist kein Bild.").arg(datei);
        return false;
    }
    // A header without a usable size leaves `pixel` invalid; the decoded size takes its place.
    if (!pixel.isValid()) pixel = bild.size();
    if (!box) {
        // Proportions or the picture's own size (its resolution) decide the box; then it is brought down to
        // it.
        box = bildRechteck(links, oben, rechts, unten, bildgroesseCm(pixel, bild));
        const QSize passend = hoechstensSo(bild.size(), druckpixel(box->size()));
        if (passend != bild.size())
            bild = bild.scaled(passend, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    }
    Bildobjekt o;
    o.box = *box;
    // A file no larger than it prints keeps its own bytes (a JPEG goes into a PDF as it is); a larger one is
    // held as it prints.
    const bool gewendet = leser.transformation() != QImageIOHandler::TransformationNone;
    // The file's own bytes are reused only when nothing was scaled or turned and the file is JPEG
    // or PNG, and only if the device can rewind to its start. Otherwise the decoded picture is
    // encoded again.
    if (bild.size() == pixel && !gewendet && (jpeg || format == "png") && leser.device()->seek(0))
        o.daten = leser.device()->readAll();
    else
        o.daten = kodiert(bild, jpeg);
    o.quelle = datei;
    if (stift_ > 0) {
        o.rahmen = stift_;
        o.rahmenfarbe = stiftfarbe_.rgba();
    }
    merkeKante(o.box);
    seite().objekte.emplace_back(std::move(o));
    return true;
}

// A picture handed over in memory is always stored as PNG, and it keeps no source file name.
bool Dokument::Picture(double links, double oben, double rechts, double unten, const QImage& bild) {
    sichereSeite();
    if (bild.isNull()) {
        fehler_ = QStringLiteral("Kein Bild angegeben.");
        return false;
    }
    Bildobjekt b;
    b.box = bildRechteck(links, oben, rechts, unten, bildgroesseCm(bild.size(), bild));
    // Held as it prints: a picture larger than its box at the print resolution is brought down to it.
    const QSize passend = hoechstensSo(bild.size(), druckpixel(b.box.size()));
    b.daten = kodiert(
        passend == bild.size() ? bild : bild.scaled(passend, Qt::IgnoreAspectRatio, Qt::SmoothTransformation),
        false);
    if (stift_ > 0) {
        b.rahmen = stift_;
        b.rahmenfarbe = stiftfarbe_.rgba();
    }
    merkeKante(b.box);
    seite().objekte.emplace_back(std::move(b));
    return true;
}

namespace {

bool setzeStrichcode(Dokument& doc, Seite& seite, double links, double oben, double rechts, double unten,
                     const barcode::Ergebnis& e, const QColor& farbe, QString& fehler, QRectF& box) {
    // A failed barcode yields the generator's own error text. A box with no area fails as well, as
    // when equal edges are given.
    if (!e.ok()) {
        fehler = QStringLiteral("Der Barcode kann nicht erstellt werden: %1").arg(e.fehler);
        return false;
    }
    // The barcode's own width and height serve as the natural size, so free edges keep its
    // proportions.
    box = bildRechteck(links, oben, rechts, unten, QSizeF(e.bild.breite, e.bild.hoehe));
    if (box.width() <= 0 || box.height() <= 0) {
        fehler = QStringLiteral("Der Barcode hat keine Fläche.");
        return false;
    }
    Strichcodeobjekt s;
    s.box = box;
    s.farbe = farbe.rgba();
    s.bild = e.bild;
    seite.objekte.emplace_back(std::move(s));
    (void)doc;
    return true;
}

}  // namespace

bool Dokument::Barcode(double links, double oben, double rechts, double unten, int typ, const QString& code,
                       const QString& zusatz) {
    sichereSeite();
    // An unknown type number ends the call before any barcode is generated.
    const auto art = barcode::artAusTypnummer(typ);
    if (!art) {
        fehler_ = QStringLiteral("Unbekannte Barcodeart %1.").arg(typ);
        return false;
    }
    barcode::Optionen o;
    o.zusatz = zusatz;
    QRectF box;
    // The barcode takes the text colour, and the extra text is passed on in the generator options.
    if (!setzeStrichcode(*this, seite(), links, oben, rechts, unten, barcode::erzeuge(*art, code, o),
                         textfarbe_, fehler_, box))
        return false;
    merkeKante(box);
    return true;
}

bool Dokument::QRCode(double links, double oben, double rechts, double unten, const QString& text,
                      barcode::Zeichensatz zeichensatz) {
    // The character set chosen is passed on in the options for QR code generation.
    sichereSeite();
    barcode::Optionen o;
    o.zeichensatz = zeichensatz;
    QRectF box;
    if (!setzeStrichcode(*this, seite(), links, oben, rechts, unten,
                         barcode::erzeuge(barcode::Art::QRCode, text, o), textfarbe_, fehler_, box))
        return false;
    merkeKante(box);
    return true;
}

const Seitenliste& Dokument::Seiten() const {
    // Caption and Author are copied into the list on each call, so each snapshot carries their
    // current values.
    liste_.titel = Caption;
    liste_.autor = Author;
    return liste_;
}

// --- Output ---

bool Dokument::WriteDoc(const QString& datei, const Dateiweg& weg) {
    // The error is cleared first, so fehler_ afterwards describes this call only.
    fehler_.clear();
    if (!offen_) {
        fehler_ = QStringLiteral("Es ist kein Dokument geöffnet.");
        return false;
    }
    return SchreibeDatei(Seiten(), datei, fehler_, weg);
}

Vorschauangaben vorschauangaben(const Dokument& d) {
    Vorschauangaben a;
    a.titel = d.Caption;
    // An empty Device is filled in with the program's default printer.
    a.drucker = d.Device.isEmpty() ? standarddrucker() : d.Device;
    a.kopien = d.DevCopies;
    a.dateiname = d.SaveFileName;
    a.exporttyp = d.DocExportType;
    a.zoom = d.ScalePercent;
    a.werkzeuge = d.Werkzeuge;
    return a;
}

void Dokument::Preview() {
    // The preview gets its own copy of the pages, so drawing after this call shows only after
    // Refresh or another Preview.
    auto schnappschuss = std::make_shared<const Seitenliste>(Seiten());
    // The embedded preview is used when one is set and ExternalWindow is off.
    if (!ExternalWindow && eingebettet_) {
        eingebettet_->setzeAngaben(vorschauangaben(*this));
        eingebettet_->setzeSeiten(std::move(schnappschuss));
        eingebettet_->show();
        return;
    }
    // A window of the modal window that runs now (print dialog, order editor, main window), so that it takes
    // clicks, keys and closing while that window waits; without one, a window of its own.
    QWidget* eltern = QApplication::activeModalWidget();
    if (!fenster_) {
        fenster_ = new Vorschaufenster(eltern);
    } else if (fenster_->parentWidget() != eltern) {
        fenster_->hide();
        // Passing the current window flags keeps the preview a window of its own after it changes
        // owner; it was hidden first and is shown again below.
        fenster_->setParent(eltern, fenster_->windowFlags());
    }
    fenster_->vorschau().setzeAngaben(vorschauangaben(*this));
    fenster_->vorschau().setzeSeiten(std::move(schnappschuss));
    fenster_->setWindowTitle(Caption.isEmpty() ? QStringLiteral("Druckvorschau") : Caption);
    fenster_->show();
    fenster_->raise();
    fenster_->activateWindow();
}

void Dokument::Refresh() {
    // Only a preview that is showing gets a new copy of the pages; a hidden one keeps its old
    // copy.
    if (!ExternalWindow && eingebettet_ && eingebettet_->isVisible()) {
        eingebettet_->setzeSeiten(std::make_shared<const Seitenliste>(Seiten()));
    } else if (fenster_ && fenster_->isVisible()) {
        fenster_->vorschau().setzeSeiten(std::make_shared<const Seitenliste>(Seiten()));
    }
}

void Dokument::ClosePreview() {
    if (fenster_) fenster_->close();
    // Giving the embedded preview no pages is what makes VorschauOffen report it as closed.
    if (eingebettet_) eingebettet_->setzeSeiten(nullptr);
}

bool Dokument::VorschauOffen() const {
    // The embedded preview counts as open while it holds pages, and only while ExternalWindow is
    // off.
    return (fenster_ && fenster_->isVisible()) ||
           (!ExternalWindow && eingebettet_ && eingebettet_->hatSeiten());
}

void Dokument::setzeVorschau(Vorschau* eingebettet) {
    eingebettet_ = eingebettet;
}

Vorschaufenster* Dokument::VorschauFenster() const {
    return fenster_.data();
}

bool Dokument::PrintDoc(bool mitDialog) {
    fehler_.clear();
    if (!offen_) {
        fehler_ = QStringLiteral("Es ist kein Dokument geöffnet.");
        return false;
    }
    Druckauftrag a;
    // The printer is Device, or else the program's default printer, and copies below 1 become 1.
    // An explicit Druckdatei takes precedence over the set-up's PDF file.
    a.drucker = Device.isEmpty() ? standarddrucker() : Device;
    a.kopien = DevCopies < 1 ? 1 : DevCopies;
    a.ausgabedatei = Druckdatei;
    // A PDF file chosen in the printer set-up holds for this document while its printer stays chosen.
    if (a.ausgabedatei.isEmpty() && !eingerichteteDatei_.isEmpty() && Device == eingerichtetFuer_)
        a.ausgabedatei = eingerichteteDatei_;
    a.dokumentname = Caption;
    // A confirmed dialog replaces the printer, the copies and the output file. An empty output
    // file there sends the job to the printer, even when a set-up file was chosen.
    if (mitDialog) {
        dialoge::Druckerwahl vorgabe;
        vorgabe.titel = QStringLiteral("Drucken");
        vorgabe.drucker = a.drucker;
        vorgabe.kopien = a.kopien;
        const auto wahl = dialoge::aktiv().druckerWaehlen(vorgabe);
        if (!wahl) {
            fehler_ = QStringLiteral("Der Druck wurde abgebrochen.");
            return false;
        }
        a.drucker = wahl->drucker;
        a.kopien = wahl->kopien;
        a.ausgabedatei = wahl->ausgabedatei;
    }
    return intern::drucke(Seiten(), a, fehler_);
}

namespace {

// The printer set-up file of our own (UTF-8): the lines "Drucker=<name>" (empty: the default printer),
// "Kopien=<n>" and "Datei=<path>" (printing into that PDF file).
struct Einrichtung {
    // An empty name here means the default printer.
    QString drucker;
    // When set, the job is printed into this PDF file instead of the printer.
    QString datei;
    // This stays empty when the line is missing or its number lies outside 1..999.
    std::optional<qint16> kopien;
    // This is set only by a "Drucker=" line, so a file without one counts as unusable in
    // SetupPrinter.
    bool gelesen = false;
};

// An empty path or an unreadable file gives an empty, unread set-up. CR characters are removed so
// CR LF files split cleanly. Unknown lines are ignored, and a key that repeats takes its last
// value.
Einrichtung leseEinrichtung(const QString& pfad) {
    Einrichtung e;
    if (pfad.isEmpty()) return e;
    const std::optional<QByteArray> daten = dateileser::lies(pfad);
    if (!daten) return e;
    QString text = QString::fromUtf8(*daten);
    text.remove(QLatin1Char('\r'));
    const QStringList zeilen = text.split(QLatin1Char('\n'));
    for (const QString& zeile : zeilen) {
        if (zeile.startsWith(QLatin1String("Drucker="))) {
            e.drucker = zeile.mid(8).trimmed();
            e.gelesen = true;
        } else if (zeile.startsWith(QLatin1String("Datei="))) {
            e.datei = zeile.mid(6).trimmed();
        } else if (zeile.startsWith(QLatin1String("Kopien="))) {
            bool ok = false;
            const int n = zeile.mid(7).trimmed().toInt(&ok);
            if (ok && n >= 1 && n <= 999) e.kopien = static_cast<qint16>(n);
        }
    }
    return e;
}

// Written whole or not at all; a failure keeps the earlier set-up and is told.
void schreibeEinrichtung(const QString& pfad, const Einrichtung& e) {
    // An empty path writes nothing. The Drucker line is always written, even when empty, so the
    // file reads back as usable. Copies and file are written only when set.
    if (pfad.isEmpty()) return;
    QString text = QStringLiteral("Drucker=%1\n").arg(e.drucker);
    if (e.kopien) text += QStringLiteral("Kopien=%1\n").arg(*e.kopien);
    if (!e.datei.isEmpty()) text += QStringLiteral("Datei=%1\n").arg(e.datei);
    dateischreiber::melde(dateischreiber::schreibe(dateiweg::Druckereinrichtung, pfad, text.toUtf8()),
                          QStringLiteral("Druckereinrichtung"));
}

}  // namespace

// With `modus` 1 and a usable file, the stored choice is taken without asking. Any other `modus`,
// or an unusable file, shows the printer dialog, preset from the file or from Device and
// DevCopies, and writes the confirmed choice back. The result is 1 when the dialog is cancelled,
// leaving Device and the other settings untouched, and 0 otherwise. Example: a file "Drucker="
// plus "Kopien=2" with `modus` 1 sets Device to "" and DevCopies to 2 without a dialog.
int Dokument::SetupPrinter(const QString& einrichtungsdatei, int modus) {
    Einrichtung e = leseEinrichtung(einrichtungsdatei);
    // Usable: a PDF file in a folder that exists, else the default printer or an installed one.
    const bool brauchbar =
        e.gelesen &&
        (!e.datei.isEmpty() ? QFileInfo(e.datei).absoluteDir().exists()
                            : e.drucker.isEmpty() || dialoge::aktiv().drucker().contains(e.drucker));
    if (modus != 1 || !brauchbar) {
        dialoge::Druckerwahl vorgabe;
        vorgabe.titel = QStringLiteral("Druckereinrichtung");
        vorgabe.drucker = brauchbar ? e.drucker : Device;
        vorgabe.kopien = e.kopien.value_or(DevCopies < 1 ? 1 : DevCopies);
        vorgabe.ausgabedatei = brauchbar ? e.datei : QString();
        const auto wahl = dialoge::aktiv().druckerWaehlen(vorgabe);
        if (!wahl) return 1;
        e.drucker = wahl->drucker;
        e.kopien = wahl->kopien < 1 ? qint16(1) : wahl->kopien;
        e.datei = wahl->ausgabedatei;
        schreibeEinrichtung(einrichtungsdatei, e);
    }
    // The whole choice: printer, copies and a PDF file printed into instead of the printer.
    Device = e.drucker;
    if (e.kopien) DevCopies = *e.kopien;
    eingerichteteDatei_ = e.datei;
    // The PDF file is tied to this printer: PrintDoc uses it only while Device still has this
    // value.
    eingerichtetFuer_ = Device;
    return 0;
}

bool Dokument::SaveFileDialog() {
    // Without an open document nothing is saved, and the result is false; otherwise the result is
    // that of the save dialog's save.
    if (!offen_) return false;
    return intern::speichereMitDialog(Seiten(), SaveFileName, DocExportType, nullptr);
}

}  // namespace druck
