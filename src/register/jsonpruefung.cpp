/*
 * Checks JSON syntax incrementally, from chunks that may split the input at any byte, because all
 * state stays in the members between calls. pruefe feeds each byte to schritt, which moves the
 * state z_ and keeps the open brackets on stapel_. pos_ counts every byte, and fehler_ holds the
 * offset of the first bad byte. stand reads the result at any time as empty, invalid, complete or
 * still open. String contents are not decoded; only their escapes are checked for form.
 */
#include "register/jsonpruefung.h"

namespace {

bool leer(unsigned char b) {
    return b == ' ' || b == '\t' || b == '\n' || b == '\r';
}

bool ziffer(unsigned char b) {
    return b >= '0' && b <= '9';
}

bool hex(unsigned char b) {
    return ziffer(b) || (b >= 'a' && b <= 'f') || (b >= 'A' && b <= 'F');
}

// The UTF-8 byte-order mark, accepted only as the first three bytes.
constexpr unsigned char Bom[] = {0xEF, 0xBB, 0xBF};

}  // namespace

void JsonPruefung::pruefe(QByteArrayView stueck) {
    for (const char c : stueck) {
        // After the first error, bytes are only counted, so fehler_ keeps the offset of the first
        // bad byte.
        if (fehler_ >= 0) {
            ++pos_;
            continue;
        }
        const auto b = static_cast<unsigned char>(c);
        // A byte-order mark only at the very start.
        if (pos_ < 3 && bom_ == pos_ && b == Bom[pos_]) {
            // A mark counts as begun, so input that is only the mark is not Leer.
            begonnen_ = true;
            ++bom_;
            ++pos_;
            continue;
        }
        if (bom_ > 0 && bom_ < 3)
            fehler_ = pos_;  // a mark begun and not ended
        else if (!schritt(b))
            fehler_ = pos_;
        ++pos_;
    }
}

JsonPruefung::Stand JsonPruefung::stand() const {
    if (fehler_ >= 0) return Stand::Ungueltig;
    if (!begonnen_) return Stand::Leer;
    if (z_ == Z::Fertig) return Stand::Vollstaendig;
    // A number at the top ends with the stream.
    const bool zahlZuEnde =
        z_ == Z::ZahlNull || z_ == Z::ZahlGanz || z_ == Z::ZahlBruch || z_ == Z::ZahlExponent;
    return zahlZuEnde && stapel_.empty() ? Stand::Vollstaendig : Stand::Unvollstaendig;
}

void JsonPruefung::wertFertig() {
    z_ = stapel_.empty() ? Z::Fertig : Z::KommaOderEnde;
}

bool JsonPruefung::schritt(unsigned char b) {
    // Whitespace alone does not count as begun: input of only spaces stays Leer.
    if (!leer(b)) begonnen_ = true;
    switch (z_) {
        case Z::Wert:
        case Z::WertOderEnde:
            if (leer(b)) return true;
            // Only right after '[' may ']' close the array, which accepts "[]".
            if (z_ == Z::WertOderEnde && b == ']') {
                stapel_.pop_back();
                wertFertig();
                return true;
            }
            switch (b) {
                case '{':
                    stapel_.push_back('{');
                    z_ = Z::SchluesselOderEnde;
                    return true;
                case '[':
                    stapel_.push_back('[');
                    z_ = Z::WertOderEnde;
                    return true;
                case '"':
                    schluessel_ = false;
                    z_ = Z::Zeichenkette;
                    return true;
                case '-':
                    z_ = Z::ZahlMinus;
                    return true;
                case '0':
                    z_ = Z::ZahlNull;
                    return true;
                case 't':
                    literal_ = "true";
                    break;
                case 'f':
                    literal_ = "false";
                    break;
                case 'n':
                    literal_ = "null";
                    break;
                default:
                    if (b >= '1' && b <= '9') {
                        z_ = Z::ZahlGanz;
                        return true;
                    }
                    return false;
            }
            // The first letter has matched, so rest_ indexes the next expected letter.
            rest_ = 1;
            z_ = Z::Literal;
            return true;
        case Z::SchluesselOderEnde:
        case Z::Schluessel:
            if (leer(b)) return true;
            if (b == '"') {
                schluessel_ = true;
                z_ = Z::Zeichenkette;
                return true;
            }
            if (z_ == Z::SchluesselOderEnde && b == '}') {
                stapel_.pop_back();
                wertFertig();
                return true;
            }
            return false;
        case Z::Doppelpunkt:
            if (leer(b)) return true;
            if (b != ':') return false;
            z_ = Z::Wert;
            return true;
        case Z::KommaOderEnde:
            if (leer(b)) return true;
            if (b == ',') {
                // After a comma an object needs a key and an array needs a value; neither state
                // accepts a closing bracket, so a trailing comma is an error.
                z_ = stapel_.back() == '{' ? Z::Schluessel : Z::Wert;
                return true;
            }
            // A closing bracket must match the innermost open one: "[1}" fails here.
            if ((b == '}' && stapel_.back() == '{') || (b == ']' && stapel_.back() == '[')) {
                stapel_.pop_back();
                wertFertig();
                return true;
            }
            return false;
        case Z::Fertig:
            // After the top-level value only whitespace may follow.
            return leer(b);
        case Z::Zeichenkette:
            // Inside a string only the quote and the backslash matter; any other byte is accepted.
            if (b == '"') {
                if (schluessel_)
                    z_ = Z::Doppelpunkt;
                else
                    wertFertig();
            } else if (b == '\\') {
                z_ = Z::Maskierung;
            }
            return true;
        case Z::Maskierung:
            if (b == 'u') {
                rest_ = 4;
                z_ = Z::Unicode;
                return true;
            }
            switch (b) {
                case '"':
                case '\\':
                case '/':
                case 'b':
                case 'f':
                case 'n':
                case 'r':
                case 't':
                    z_ = Z::Zeichenkette;
                    return true;
                default:
                    return false;
            }
        case Z::Unicode:
            if (!hex(b)) return false;
            if (--rest_ == 0) z_ = Z::Zeichenkette;
            return true;
        case Z::Literal:
            if (b != static_cast<unsigned char>(literal_[rest_])) return false;
            // literal_ ends in a NUL. For "true", 't' sets rest_ to 1, then r, u and e move it to
            // 4, where literal_[4] is '\0' and the value is done.
            if (literal_[++rest_] == '\0') wertFertig();
            return true;
        case Z::ZahlMinus:
            if (b == '0') {
                z_ = Z::ZahlNull;
                return true;
            }
            if (b >= '1' && b <= '9') {
                z_ = Z::ZahlGanz;
                return true;
            }
            return false;
        // The fallthrough chain: an integer keeps taking digits, '.' is taken after an integer or
        // a zero, and a fraction keeps taking digits. "01" fails because after ZahlNull the '1'
        // ends the number, and then Fertig rejects it.
        case Z::ZahlGanz:
            if (ziffer(b)) return true;
            [[fallthrough]];
        case Z::ZahlNull:
            if (b == '.') {
                z_ = Z::ZahlPunkt;
                return true;
            }
            [[fallthrough]];
        case Z::ZahlBruch:
            if (z_ == Z::ZahlBruch && ziffer(b)) return true;
            if (b == 'e' || b == 'E') {
                z_ = Z::ZahlE;
                return true;
            }
            wertFertig();
            // The byte that ended the number is run again in the new state; in "[1]" the ']' ends
            // the number and then closes the array.
            return schritt(b);  // the byte after the number
        case Z::ZahlPunkt:
            if (!ziffer(b)) return false;
            z_ = Z::ZahlBruch;
            return true;
        case Z::ZahlE:
            if (b == '+' || b == '-') {
                z_ = Z::ZahlEVorzeichen;
                return true;
            }
            // An exponent may have one sign, but at least one digit must follow it.
            [[fallthrough]];
        case Z::ZahlEVorzeichen:
            if (!ziffer(b)) return false;
            z_ = Z::ZahlExponent;
            return true;
        case Z::ZahlExponent:
            if (ziffer(b)) return true;
            wertFertig();
            return schritt(b);
    }
    return false;
}
