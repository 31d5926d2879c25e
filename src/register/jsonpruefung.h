#pragma once
// Whether a byte stream, fed piece by piece, is one whole JSON document (RFC 8259): the data collection
// protocol is, and a reply cut off without a length (closed half way) is not. Only the structure is checked:
// objects, arrays, strings with their escapes, numbers and the literals, with blanks around them; the bytes
// inside a string are taken as they come (UTF-8 or Windows-1252 alike). A UTF-8 byte-order mark at the start
// is allowed. Memory grows with the depth of nesting only.

#include <QByteArrayView>
#include <QtGlobal>

#include <cstdint>
#include <vector>

class JsonPruefung {
  public:
    enum class Stand {
        Leer,            // nothing but blanks (or nothing at all)
        Vollstaendig,    // one whole document, blanks after it allowed
        Unvollstaendig,  // the stream ends inside the document
        Ungueltig,       // a byte that does not fit (fehlerstelle)
    };

    void pruefe(QByteArrayView stueck);
    Stand stand() const;
    // The offset (from 0) of the first byte that does not fit; -1 while every byte fits.
    qint64 fehlerstelle() const { return fehler_; }
    // Bytes fed so far.
    qint64 gelesen() const { return pos_; }

  private:
    enum class Z : std::uint8_t {
        Wert,
        WertOderEnde,        // after "["
        SchluesselOderEnde,  // after "{"
        Schluessel,          // after "," in an object
        Doppelpunkt,
        KommaOderEnde,
        Fertig,
        Zeichenkette,
        Maskierung,
        Unicode,
        Literal,
        ZahlMinus,
        ZahlNull,
        ZahlGanz,
        ZahlPunkt,
        ZahlBruch,
        ZahlE,
        ZahlEVorzeichen,
        ZahlExponent,
    };
    bool schritt(unsigned char b);
    void wertFertig();

    std::vector<char> stapel_;  // '{' or '[' of each open container
    Z z_ = Z::Wert;
    bool schluessel_ = false;  // the string read is a key
    int rest_ = 0;             // hex digits of \u still to come, or the position in the literal
    const char* literal_ = nullptr;
    int bom_ = 0;            // bytes of the byte-order mark read
    bool begonnen_ = false;  // a byte other than a blank came
    qint64 pos_ = 0;
    qint64 fehler_ = -1;
};
