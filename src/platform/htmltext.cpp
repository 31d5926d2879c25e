#include "platform/htmltext.h"

#include <QHash>
#include <QTextDocument>

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdint>
#include <vector>

namespace htmltext {

namespace {

char kleinbuchstabe(char c) {
    return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c;
}

bool gleichOhneGross(std::string_view a, std::string_view b) {
    return a.size() == b.size() &&
           std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) { return kleinbuchstabe(x) == y; });
}

void alsUtf8(std::string& ziel, char32_t c) {
    if (c < 0x80) {
        ziel += char(c);
    } else if (c < 0x800) {
        ziel += char(0xC0 | (c >> 6));
        ziel += char(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        ziel += char(0xE0 | (c >> 12));
        ziel += char(0x80 | ((c >> 6) & 0x3F));
        ziel += char(0x80 | (c & 0x3F));
    } else {
        ziel += char(0xF0 | (c >> 18));
        ziel += char(0x80 | ((c >> 12) & 0x3F));
        ziel += char(0x80 | ((c >> 6) & 0x3F));
        ziel += char(0x80 | (c & 0x3F));
    }
}

// The named entities of HTML 4 that German texts and Qt's writer use (Latin-1 and a few signs).
struct Entitaet {
    std::string_view name;
    char32_t zeichen;
};
constexpr std::array<Entitaet, 54> Entitaeten{{
    {"amp", u'&'},    {"lt", u'<'},     {"gt", u'>'},       {"quot", u'"'},   {"apos", u'\''},
    {"nbsp", 0xA0},   {"auml", u'ä'},   {"ouml", u'ö'},     {"uuml", u'ü'},   {"Auml", u'Ä'},
    {"Ouml", u'Ö'},   {"Uuml", u'Ü'},   {"szlig", u'ß'},    {"euro", u'€'},   {"copy", u'©'},
    {"reg", u'®'},    {"trade", u'™'},  {"sect", u'§'},     {"deg", u'°'},    {"para", u'¶'},
    {"middot", u'·'}, {"laquo", u'«'},  {"raquo", u'»'},    {"bdquo", u'„'},  {"ldquo", u'“'},
    {"rdquo", u'”'},  {"lsquo", u'‘'},  {"rsquo", u'’'},    {"sbquo", u'‚'},  {"ndash", u'–'},
    {"mdash", u'—'},  {"hellip", u'…'}, {"bull", u'•'},     {"times", u'×'},  {"divide", u'÷'},
    {"plusmn", u'±'}, {"micro", u'µ'},  {"eacute", u'é'},   {"egrave", u'è'}, {"Eacute", u'É'},
    {"aacute", u'á'}, {"agrave", u'à'}, {"oacute", u'ó'},   {"iacute", u'í'}, {"uacute", u'ú'},
    {"ccedil", u'ç'}, {"ntilde", u'ñ'}, {"shy", u'\u00AD'}, {"sup2", u'²'},   {"sup3", u'³'},
    {"frac12", u'½'}, {"frac14", u'¼'}, {"cent", u'¢'},     {"pound", u'£'},
}};

// Tags whose content is not shown.
bool ohneInhalt(std::string_view name) {
    return name == "head" || name == "style" || name == "script" || name == "title";
}

// Tags that end a line where they open or close.
bool trenntZeilen(std::string_view name) {
    static constexpr std::string_view namen[] = {"br", "p",  "div", "li",    "tr",         "td",
                                                 "th", "h1", "h2",  "h3",    "h4",         "h5",
                                                 "h6", "ul", "ol",  "table", "blockquote", "hr"};
    return std::find(std::begin(namen), std::end(namen), name) != std::end(namen);
}

class Leser {
  public:
    explicit Leser(std::string_view t) : t_(t) { aus_.reserve(t.size()); }

    std::string lies() {
        while (i_ < t_.size()) {
            const char c = t_[i_];
            if (c == '<')
                tag();
            else if (c == '&')
                entitaet();
            else if (c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f')
                blanks();
            else if (c == '\xC2' && i_ + 1 < t_.size() && t_[i_ + 1] == '\xA0')
                hartesBlank(), i_ += 2;
            else
                zeichen(std::string_view(&t_[i_++], 1));
        }
        while (!aus_.empty() && (aus_.back() == ' ' || aus_.back() == '\n')) aus_.pop_back();
        return std::move(aus_);
    }

  private:
    void zeichen(std::string_view s) {
        if (blank_ && !aus_.empty() && aus_.back() != '\n') aus_ += ' ';
        blank_ = false;
        aus_ += s;
    }
    // A run of blanks: one that breaks the line in the markup is one blank; blanks within a line stay as
    // typed (Qt writes its paragraphs "white-space: pre-wrap"), but not at the start of a line.
    void blanks() {
        std::size_t j = i_;
        bool umbruch = false;
        while (j < t_.size() &&
               (t_[j] == ' ' || t_[j] == '\t' || t_[j] == '\n' || t_[j] == '\r' || t_[j] == '\f')) {
            if (t_[j] == '\n' || t_[j] == '\r') umbruch = true;
            ++j;
        }
        if (umbruch || aus_.empty() || aus_.back() == '\n') {
            blank_ = true;
        } else {
            if (blank_) aus_ += ' ';
            blank_ = false;
            for (std::size_t k = i_; k < j; ++k) aus_ += t_[k] == '\t' ? '\t' : ' ';
        }
        i_ = j;
    }
    // A no-break space holds its place even beside other blanks, and is a blank in the text.
    void hartesBlank() {
        if (!aus_.empty() && aus_.back() != '\n' && blank_) aus_ += ' ';
        aus_ += ' ';
        blank_ = false;
    }
    void zeilenende() {
        while (!aus_.empty() && aus_.back() == ' ') aus_.pop_back();
        if (!aus_.empty() && aus_.back() != '\n') aus_ += '\n';
        blank_ = false;
    }

    // From "<" to its ">" (quoted attribute values may hold one); a comment to "-->".
    void tag() {
        if (t_.substr(i_, 4) == "<!--") {
            const std::size_t ende = t_.find("-->", i_ + 4);
            i_ = ende == std::string_view::npos ? t_.size() : ende + 3;
            return;
        }
        std::size_t j = i_ + 1;
        const bool schliessend = j < t_.size() && t_[j] == '/';
        if (schliessend) ++j;
        const std::size_t anfang = j;
        while (j < t_.size() && (std::isalnum(static_cast<unsigned char>(t_[j])) || t_[j] == '!')) ++j;
        if (j == anfang && !schliessend) {
            // A "<" that opens no tag ("Preis < 5") is text.
            zeichen("<");
            ++i_;
            return;
        }
        std::string name;
        for (std::size_t k = anfang; k < j; ++k) name += kleinbuchstabe(t_[k]);
        char zitat = 0;
        for (; j < t_.size(); ++j) {
            const char c = t_[j];
            if (zitat) {
                if (c == zitat) zitat = 0;
            } else if (c == '"' || c == '\'') {
                zitat = c;
            } else if (c == '>') {
                break;
            }
        }
        i_ = j < t_.size() ? j + 1 : t_.size();
        if (!schliessend && ohneInhalt(name)) {
            // Up to the closing tag of the same name.
            for (std::size_t k = i_; k + 2 + name.size() <= t_.size(); ++k)
                if (t_[k] == '<' && t_[k + 1] == '/' &&
                    gleichOhneGross(t_.substr(k + 2, name.size()), name)) {
                    const std::size_t zu = t_.find('>', k);
                    i_ = zu == std::string_view::npos ? t_.size() : zu + 1;
                    return;
                }
            i_ = t_.size();
            return;
        }
        if (trenntZeilen(name)) zeilenende();
    }

    void entitaet() {
        const std::size_t ende = t_.find(';', i_);
        if (ende == std::string_view::npos || ende - i_ > 10) {
            zeichen("&");
            ++i_;
            return;
        }
        const std::string_view name = t_.substr(i_ + 1, ende - i_ - 1);
        char32_t c = 0;
        if (!name.empty() && name[0] == '#') {
            const bool hex = name.size() > 1 && (name[1] == 'x' || name[1] == 'X');
            for (std::size_t k = hex ? 2 : 1; k < name.size(); ++k) {
                const char z = name[k];
                int wert = -1;
                if (z >= '0' && z <= '9')
                    wert = z - '0';
                else if (hex && z >= 'a' && z <= 'f')
                    wert = z - 'a' + 10;
                else if (hex && z >= 'A' && z <= 'F')
                    wert = z - 'A' + 10;
                if (wert < 0 || c > 0x10FFFF) {
                    c = 0;
                    break;
                }
                c = c * (hex ? 16 : 10) + char32_t(wert);
            }
        } else {
            for (const Entitaet& e : Entitaeten)
                if (e.name == name) c = e.zeichen;
        }
        if (c == 0 || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) {
            zeichen("&");
            ++i_;
            return;
        }
        i_ = ende + 1;
        if (c == 0xA0) {
            hartesBlank();
            return;
        }
        std::string utf8;
        alsUtf8(utf8, c);
        zeichen(utf8);
    }

    std::string_view t_;
    std::size_t i_ = 0;
    std::string aus_;
    bool blank_ = false;
};

// ---------------------------------------------------------------- The nesting of Qt's HTML reader

// What Qt's reader (QTextHtmlParser) does with an element when it decides where it nests.
enum class Element : unsigned char {
    Sonst,
    Table,
    Tr,
    Td,
    Th,
    Thead,
    Tbody,
    Tfoot,
    Caption,
    Dl,
    Dt,
    Dd,
    P,
    Li,
    Body,
    Head,
    Leer,  // img, hr, br, meta: no children
};

struct Art {
    Element element = Element::Sonst;
    bool block = false;  // displayed as a block (a new paragraph looks for the paragraph above these)
    bool keine = false;  // not displayed: its children are not either
};

// Qt's table of elements; an unknown name is inline.
Art artVon(const QString& name) {
    using E = Element;
    static const QHash<QString, Art> tabelle = [] {
        QHash<QString, Art> t;
        const auto inl = [&](const char* n, E e = E::Sonst) {
            t.insert(QString::fromLatin1(n), {e, false, false});
        };
        const auto blk = [&](const char* n, E e = E::Sonst) {
            t.insert(QString::fromLatin1(n), {e, true, false});
        };
        const auto kn = [&](const char* n, E e = E::Sonst) {
            t.insert(QString::fromLatin1(n), {e, false, true});
        };
        for (const char* n :
             {"a",    "address", "b",    "big",   "cite", "code",   "dfn", "em",  "font", "html", "i",  "kbd",
              "nobr", "s",       "samp", "small", "span", "strong", "sub", "sup", "tt",   "u",    "var"})
            inl(n);
        for (const char* n :
             {"blockquote", "center", "div", "h1", "h2", "h3", "h4", "h5", "h6", "ol", "pre", "ul"})
            blk(n);
        for (const char* n : {"link", "script", "style", "title"}) kn(n);
        inl("br", E::Leer), inl("img", E::Leer), blk("hr", E::Leer), kn("meta", E::Leer);
        blk("body", E::Body), blk("qt", E::Body), kn("head", E::Head);
        blk("caption", E::Caption), blk("dd", E::Dd), blk("dl", E::Dl), blk("dt", E::Dt), blk("li", E::Li);
        blk("p", E::P), blk("td", E::Td), blk("th", E::Th);
        inl("table", E::Table), inl("tbody", E::Tbody), inl("tfoot", E::Tfoot), inl("thead", E::Thead);
        inl("tr", E::Tr);
        return t;
    }();
    return tabelle.value(name);
}

// Whether Qt takes an element of the kind as a child of the parent's kind; it climbs the open elements until
// one does (where Qt's versions differ, the rule that climbs least).
bool erlaubt(Element kind, Element eltern) {
    using E = Element;
    switch (kind) {
        case E::Dd:
            return eltern == E::Dl || eltern == E::Dt;
        case E::Dt:
            return eltern == E::Dl;
        case E::Tr:
            return eltern == E::Table || eltern == E::Thead || eltern == E::Tbody || eltern == E::Tfoot;
        case E::Td:
        case E::Th:
            return eltern == E::Tr;
        case E::Thead:
        case E::Tbody:
        case E::Tfoot:
        case E::Caption:
            return eltern == E::Table;
        case E::Body:
            return eltern != E::Head;
        default:
            return true;
    }
}

bool tabellenteil(Element e) {
    using E = Element;
    return e == E::Table || e == E::Tr || e == E::Td || e == E::Th || e == E::Thead || e == E::Tbody ||
           e == E::Tfoot || e == E::Caption;
}

// Reads HTML as Qt's reader reads it (its words, attributes, comments, closes and the parents it gives each
// element) and writes it out with the elements left out that would nest deeper than the bounds. The open
// elements are those of the text written out, as Qt will read them, so the bounds hold for what Qt reads.
class Verschachtelung {
  public:
    explicit Verschachtelung(const QString& t) : t_(t), n_(t.size()) {}

    QString lies(bool* gekuerzt) {
        while (pos_ < n_) {
            const qsizetype lt = t_.indexOf(u'<', pos_);
            if (lt < 0) break;
            pos_ = lt + 1;
            tag(lt);
        }
        if (gekuerzt) *gekuerzt = geaendert_;
        if (!geaendert_) return t_;
        aus_ += QStringView(t_).mid(offen_);
        return std::move(aus_);
    }

  private:
    struct Offen {
        QString name;  // as Qt compares it on a close (lower case; "table", "tr" for the implied ones)
        Element element;
        bool block;
        bool keine;
    };
    // An element left out whose closing tag goes too: its name and the number of open elements it was left
    // out inside (those are rising in the list: an element closed takes the ones left out inside it along).
    struct Weggelassen {
        QString name;
        qsizetype ebene;
        bool offen;
    };

    bool hat(QChar c, qsizetype voraus = 0) const { return pos_ + voraus < n_ && t_[pos_ + voraus] == c; }
    void leerraum() {
        while (pos_ < n_ && t_[pos_].isSpace() && t_[pos_] != QChar::ParagraphSeparator) ++pos_;
    }

    // A word as Qt reads it, possibly quoted: where it ends and whether it holds an "&" Qt reads as an entity
    // (an entity Qt resolves holds only letters, digits and "#", so where a word ends does not depend on it).
    QStringView wort(bool& entitaet) {
        if (hat(u'"')) {
            const qsizetype anfang = ++pos_;
            while (pos_ < n_) {
                const QChar c = t_[pos_++];
                if (c == u'"') return QStringView(t_).mid(anfang, pos_ - 1 - anfang);
                if (c == u'&') entitaet = true;
            }
            return QStringView(t_).mid(anfang);
        }
        if (hat(u'\'')) {
            const qsizetype anfang = ++pos_;
            while (pos_ < n_) {
                const QChar c = t_[pos_++];
                if (c == u'\'' && n_ > 1 && t_[pos_ - 2] != u'\\')
                    return QStringView(t_).mid(anfang, pos_ - 1 - anfang);
            }
            return QStringView(t_).mid(anfang);
        }
        const qsizetype anfang = pos_;
        while (pos_ < n_) {
            const QChar c = t_[pos_++];
            if (c == u'>' || (c == u'/' && hat(u'>')) || c == u'<' || c == u'=' || c.isSpace()) {
                --pos_;
                break;
            }
            if (c == u'&') entitaet = true;
        }
        return QStringView(t_).mid(anfang, pos_ - anfang);
    }

    // The attributes after a tag's name, as far as Qt reads them.
    void attribute(bool& entitaet) {
        while (pos_ < n_) {
            leerraum();
            if (hat(u'>') || hat(u'/')) break;
            if (wort(entitaet).isEmpty()) break;
            leerraum();
            if (hat(u'=')) {
                ++pos_;
                leerraum();
                bool wert = false;  // an entity in a value changes nothing of the nesting
                wort(wert);
            }
        }
    }

    // The text from the last copied place up to `von`, then `ersatz` for the tag up to `bis`.
    void lasseAus(qsizetype von, qsizetype bis, QStringView ersatz = {}) {
        aus_ += QStringView(t_).mid(offen_, von - offen_);
        aus_ += ersatz;
        offen_ = bis;
        geaendert_ = true;
    }

    // The open elements shrink to `anzahl`: the ones left out inside those closed go with them.
    void schliesseBis(qsizetype anzahl) {
        kette_.resize(anzahl);
        while (!weg_.empty() && weg_.back().ebene > anzahl) {
            const Weggelassen w = weg_.back();
            weg_.pop_back();
            if (!w.offen) continue;
            std::vector<std::size_t>& gleiche = nachName_[w.name];
            if (!gleiche.empty() && gleiche.back() == weg_.size()) gleiche.pop_back();
            if (w.name == u"table") --tabellenWeg_;
        }
    }

    // After "<" at `anfang`.
    void tag(qsizetype anfang) {
        leerraum();
        if (hat(u'!')) {
            ++pos_;
            if (hat(u'-') && hat(u'-', 1)) {
                pos_ += 2;
                const qsizetype ende = t_.indexOf(QLatin1String("-->"), pos_);
                pos_ = ende >= 0 ? ende + 3 : n_;
            } else {
                ende();
            }
            return;
        }
        if (hat(u'/')) {
            ++pos_;
            schliesse(anfang);
            return;
        }
        bool entitaet = false;
        const QString name = wort(entitaet).toString().toLower();
        if (pos_ < n_ && t_[pos_].isSpace()) attribute(entitaet);
        bool geschlossen = false;
        while (pos_ < n_ && t_[pos_] != u'>') {
            if (t_[pos_] == u'/') geschlossen = true;
            ++pos_;
        }
        pos_ = std::min(pos_ + 1, n_);
        if (entitaet) {
            // A name or attribute written with an entity can be any element: left out.
            lasseAus(anfang, pos_);
            return;
        }
        // An element without a name takes no children.
        if (name.isEmpty()) return;
        oeffne(anfang, name, geschlossen);
    }

    void ende() {
        while (pos_ < n_)
            if (t_[pos_++] == u'>') break;
    }

    void oeffne(qsizetype anfang, const QString& name, bool geschlossen) {
        using E = Element;
        const Art art = artVon(name);
        // The parent Qt gives the element: the innermost open element, or one further out by its rules.
        qsizetype p = qsizetype(kette_.size()) - 1;
        std::vector<Offen> implizit;  // a table (and row) Qt puts around a cell or row outside one
        const auto ohne = [&](E gesucht) {
            qsizetype q = p;
            while (q >= 0 && kette_[std::size_t(q)].element != gesucht) --q;
            return q < 0;
        };
        if (art.element == E::Td && ohne(E::Tr)) {
            implizit = {{QStringLiteral("table"), E::Table, false, false},
                        {QStringLiteral("tr"), E::Tr, false, false}};
        } else if (art.element == E::Tr && ohne(E::Table)) {
            implizit = {{QStringLiteral("table"), E::Table, false, false}};
        } else {
            if (art.element == E::P) {
                // A paragraph closes a paragraph it is in, but not through a block.
                qsizetype q = p;
                while (q >= 0 && !kette_[std::size_t(q)].block) --q;
                if (q >= 0 && kette_[std::size_t(q)].element == E::P) p = q;
            }
            if ((art.element == E::P || art.element == E::Li) && p >= 0 &&
                kette_[std::size_t(p)].element == art.element)
                --p;
            while (p >= 0 && !erlaubt(art.element, kette_[std::size_t(p)].element)) --p;
        }
        const bool bleibtOffen = art.element != E::Leer && !geschlossen;
        qsizetype tabellen = art.element == E::Table ? 1 : 0;
        for (qsizetype i = 0; i <= p; ++i) tabellen += kette_[std::size_t(i)].element == E::Table;
        for (const Offen& o : implizit) tabellen += o.element == E::Table;
        const qsizetype tiefe = p + 1 + qsizetype(implizit.size()) + (art.element == E::Leer ? 0 : 1);
        if (tiefe > Hoechsttiefe || tabellen > Hoechsttabellentiefe ||
            (tabellenWeg_ > 0 && tabellenteil(art.element))) {
            // Left out; the cells and rows of a table left out stay apart.
            lasseAus(anfang, pos_,
                     art.element == E::Td || art.element == E::Th      ? QStringView(u" ")
                     : art.element == E::Tr || art.element == E::Table ? QStringView(u"<br>")
                                                                       : QStringView());
            if (bleibtOffen) {
                nachName_[name].push_back(weg_.size());
                weg_.push_back({name, qsizetype(kette_.size()), true});
                if (art.element == E::Table) ++tabellenWeg_;
            }
            return;
        }
        schliesseBis(p + 1);
        const bool elternKeine = !implizit.empty() || kette_.empty() ? false : kette_.back().keine;
        for (Offen& o : implizit) kette_.push_back(std::move(o));
        if (bleibtOffen)
            kette_.push_back({name, art.element, art.block && !elternKeine, art.keine || elternKeine});
    }

    // After "</" at `anfang`.
    void schliesse(qsizetype anfang) {
        bool entitaet = false;
        const QString name = wort(entitaet).toString().toLower().trimmed();
        ende();
        if (entitaet) {
            lasseAus(anfang, pos_);
            return;
        }
        qsizetype j = qsizetype(kette_.size()) - 1;
        while (j >= 0 && kette_[std::size_t(j)].name != name) --j;
        // The close of an element left out inside the open one of the name goes with it.
        const auto gleiche = nachName_.find(name);
        if (gleiche != nachName_.end() && !gleiche->empty()) {
            Weggelassen& w = weg_[gleiche->back()];
            if (w.ebene > j) {
                w.offen = false;
                gleiche->pop_back();
                if (name == u"table") --tabellenWeg_;
                lasseAus(anfang, pos_);
                return;
            }
        }
        if (j >= 0) schliesseBis(j);
    }

    const QString& t_;
    const qsizetype n_;
    qsizetype pos_ = 0;
    QString aus_;
    qsizetype offen_ = 0;  // where the text not yet copied to aus_ begins
    bool geaendert_ = false;
    std::vector<Offen> kette_;  // the open elements, outermost first
    std::vector<Weggelassen> weg_;
    QHash<QString, std::vector<std::size_t>> nachName_;  // the open ones of weg_ by name
    int tabellenWeg_ = 0;                                // open tables left out
};

}  // namespace

bool istReichtext(std::string_view utf8) {
    // Qt looks at the first line; a long first line is looked at as far as a tag can be.
    const std::size_t zeile = std::min(utf8.find('\n'), std::min<std::size_t>(utf8.size(), 4096));
    if (utf8.substr(0, zeile).find('<') == std::string_view::npos) return false;
    return Qt::mightBeRichText(QString::fromUtf8(utf8.data(), qsizetype(zeile)));
}

std::string klartext(std::string_view utf8) {
    if (!istReichtext(utf8)) return std::string(utf8);
    return Leser(utf8).lies();
}

QString begrenzt(const QString& html, bool* gekuerzt) {
    return Verschachtelung(html).lies(gekuerzt);
}

QString klartext(const QString& text) {
    const QByteArray utf8 = text.toUtf8();
    return QString::fromStdString(klartext(std::string_view(utf8.constData(), std::size_t(utf8.size()))));
}

}  // namespace htmltext
