#pragma once
// Appends records to a table exactly as satzzugriff::Satzschreiber does (the same columns, the same value for
// every field type), but binds texts as UTF-8, the files' own encoding, so that the engine converts nothing,
// and keeps the values a row shares with the row written before it bound: the template import writes a
// hundred thousand rows at once.

#include <QByteArray>
#include <QByteArrayView>
#include <QStringEncoder>
#include <QStringList>

#include <type_traits>
#include <vector>

#include "core/satzfelder.h"
#include "datastore/satzzugriff.h"
#include "datastore/schema.h"
#include "platform/datenbank.h"

struct sqlite3_stmt;

namespace zeilenschreiber {
// The bindings of one value (throw datenbank::Fehler through the connection).
void bindeText(datenbank::Verbindung& v, sqlite3_stmt* st, int nr, QByteArrayView utf8);
void bindeLeer(datenbank::Verbindung& v, sqlite3_stmt* st, int nr);
void bindeGanz(datenbank::Verbindung& v, sqlite3_stmt* st, int nr, qint64 wert);
void bindeZahl(datenbank::Verbindung& v, sqlite3_stmt* st, int nr, double wert);
// Ready for the next row; the values stay bound.
void setzeZurueck(sqlite3_stmt* st);
}  // namespace zeilenschreiber

template <class S>
class Zeilenschreiber {
  public:
    Zeilenschreiber(datenbank::Verbindung& v, const Tabelle& t) : v_(v), abfrage_(v.bereite(baueSql(t))) {}

    // `vorher`: the record written last (nullptr: none, or not at hand); its values are still bound.
    void schreibe(const S& s, const S* vorher = nullptr) {
        using namespace zeilenschreiber;
        sqlite3_stmt* st = abfrage_.handle();
        if (vorher != letzter_) vorher = nullptr;
        int nr = 1;
        for (const Zuordnung& z : felder_) {
            std::visit(
                [&](auto zeiger) {
                    using Feld = std::remove_cvref_t<decltype(s.*zeiger)>;
                    const Feld& w = s.*zeiger;
                    if (vorher && w == vorher->*zeiger) return;
                    if constexpr (std::is_same_v<Feld, QString>) {
                        if (w.isEmpty())
                            bindeLeer(v_, st, nr);
                        else
                            bindeText(v_, st, nr, puffer_ = w.toUtf8());
                    } else if constexpr (std::is_same_v<Feld, DatumZeit>) {
                        bindeText(v_, st, nr,
                                  puffer_ = (z.typ == Spaltentyp::Datum ? w.iso() : w.deutsch()).toUtf8());
                    } else if constexpr (std::is_same_v<Feld, bool>) {
                        bindeGanz(v_, st, nr, w ? -1 : 0);
                    } else if constexpr (std::is_same_v<Feld, Schalter>) {
                        bindeGanz(v_, st, nr, w.roh());
                    } else if constexpr (std::is_same_v<Feld, double> || std::is_same_v<Feld, float>) {
                        bindeGleitzahl(st, nr, double(w), z.typ);
                    } else if constexpr (IstGespeicherterWert<Feld>) {
                        // A word another program stored goes on as the text it is.
                        if (const auto zahl = w.zahl())
                            bindeGleitzahl(st, nr, *zahl, z.typ);
                        else
                            bindeText(v_, st, nr, puffer_ = w.wort().toUtf8());
                    } else {
                        bindeGanz(v_, st, nr, qint64(w));
                    }
                },
                z.zeiger);
            ++nr;
        }
        while (abfrage_.schritt()) {
        }
        setzeZurueck(st);
        letzter_ = &s;
    }

  private:
    struct Zuordnung {
        Feldzeiger<S> zeiger;
        Spaltentyp typ;
    };

    // A number as its column takes it: a whole-number column half to even.
    void bindeGleitzahl(sqlite3_stmt* st, int nr, double w, Spaltentyp typ) {
        if (typ == Spaltentyp::Integer || typ == Spaltentyp::Long)
            zeilenschreiber::bindeGanz(v_, st, nr, satzzugriff::rundeGanz(w));
        else
            zeilenschreiber::bindeZahl(v_, st, nr, w);
    }

    // The text as UTF-8 in the writer's own buffer (valid until the next call).
    QByteArrayView utf8(QStringView text) {
        if (puffer_.size() < text.size() * 3) puffer_.resize(text.size() * 3);
        char* ende = kodierer_.appendToBuffer(puffer_.data(), text);
        return QByteArrayView(puffer_.constData(), ende - puffer_.constData());
    }

    QString baueSql(const Tabelle& t) {
        QStringList spalten, fragen;
        for (const Satzfeld<S>& f : Satzfelder<S>()) {
            const Spalte* sp = t.spalte(QString::fromLatin1(f.name));
            if (!sp || sp->typ == Spaltentyp::AutoNummer) continue;
            felder_.push_back({f.zeiger, sp->typ});
            spalten << u'"' + sp->name + u'"';
            fragen << QStringLiteral("?");
        }
        return QStringLiteral("INSERT INTO \"%1\" (%2) VALUES (%3)")
            .arg(t.name, spalten.join(u", "), fragen.join(u", "));
    }

    datenbank::Verbindung& v_;
    std::vector<Zuordnung> felder_;
    datenbank::Abfrage abfrage_;
    QByteArray puffer_;
    QStringEncoder kodierer_{QStringEncoder::Utf8};
    const S* letzter_ = nullptr;  // only compared, never read: the caller vouches for `vorher`
};
