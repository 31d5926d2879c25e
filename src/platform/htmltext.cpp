#include "platform/htmltext.h"

#include <QTextDocument>

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdint>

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

QString klartext(const QString& text) {
    const QByteArray utf8 = text.toUtf8();
    return QString::fromStdString(klartext(std::string_view(utf8.constData(), std::size_t(utf8.size()))));
}

}  // namespace htmltext
