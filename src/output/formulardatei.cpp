/*
 * Stores print templates as .formular files in the data folder and keeps the loaded one in
 * GeladeneFormularelemente. Schreiber and Leser turn the element array into a little-endian byte
 * stream and back: an i32 header, then every element's fields in one fixed order, with texts as
 * Windows-1252 behind a 16-bit byte count. Saving goes through schreibeFormular under the file's
 * lock: it reads the file again, merges it field by field with the user's changes through
 * FuehreFormularZusammen, refuses texts that are too long, writes, and only then updates memory.
 * meldeSpeicherung reports the outcome afterwards. LadeFormular reads an existing file or creates
 * one, empty or from the stock template, under the same lock.
 */
#include "output/formulardatei.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QtEndian>

#include <cstring>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>
#include <variant>

#include "core/csvdatei.h"
#include "core/dateinamen.h"
#include "core/dateiwege.h"
#include "core/programmzustand.h"
#include "core/satzabgleich.h"
#include "core/satzfelder.h"
#include "core/windows1252.h"
#include "core/zahlen.h"
#include "datastore/datenbankdateien.h"
#include "output/ausgabehilfen.h"
#include "platform/dateileser.h"
#include "platform/dateischreiber.h"
#include "platform/dateisperre.h"
#include "platform/dialoge.h"

namespace {

// Appends fields to a borrowed QByteArray, which must outlive the Schreiber. Leser reads the same
// encodings back.
class Schreiber {
  public:
    explicit Schreiber(QByteArray& ziel) : z_(ziel) {}
    void i16(qint16 v) { roh(qToLittleEndian(v)); }
    void i32(qint32 v) { roh(qToLittleEndian(v)); }
    void f32(float v) {
        quint32 bits = 0;
        // The float's bit pattern is copied into an integer so its byte order is swapped as one
        // 32-bit word.
        std::memcpy(&bits, &v, 4);
        roh(qToLittleEndian(bits));
    }
    // A text the 16-bit byte count cannot hold is never cut: FormularTextfehler finds it before.
    void text(const QString& t) {
        const QByteArray b = NachWindows1252(t);
        if (b.size() > FormularTextBytes)
            throw std::length_error("Formulartext über " + std::to_string(FormularTextBytes) + " Byte");
        // The byte count comes before the bytes, as Leser::text expects. It counts Windows-1252
        // bytes, not the characters of the QString.
        roh(qToLittleEndian(static_cast<quint16>(b.size())));
        z_.append(b);
    }

  private:
    template <class T>
    void roh(T v) {
        z_.append(reinterpret_cast<const char*>(&v), sizeof v);
    }
    QByteArray& z_;
};

// Reads from a borrowed array with an error flag that stays set. Once a read runs past the end,
// ok() stays false and every later read returns zero or empty. A caller can therefore read a whole
// record and test ok() once.
class Leser {
  public:
    explicit Leser(const QByteArray& d) : d_(d) {}
    bool ok() const { return ok_; }
    qsizetype rest() const { return d_.size() - pos_; }
    qint16 i16() { return qFromLittleEndian(roh<qint16>()); }
    qint32 i32() { return qFromLittleEndian(roh<qint32>()); }
    float f32() {
        const quint32 bits = qFromLittleEndian(roh<quint32>());
        float v = 0;
        std::memcpy(&v, &bits, 4);
        return v;
    }
    QString text() {
        const quint16 n = qFromLittleEndian(roh<quint16>());
        // A count larger than what is left fails the stream instead of returning a shorter text.
        // For example, a count of 50 with 20 bytes left gives an empty text and ok() false.
        if (!ok_ || rest() < n) {
            ok_ = false;
            return {};
        }
        const QString t = AusWindows1252(d_.mid(pos_, n));
        pos_ += n;
        return t;
    }

  private:
    template <class T>
    T roh() {
        T v{};
        if (!ok_ || rest() < static_cast<qsizetype>(sizeof v)) {
            ok_ = false;
            return v;
        }
        std::memcpy(&v, d_.constData() + pos_, sizeof v);
        pos_ += sizeof v;
        return v;
    }
    const QByteArray& d_;
    qsizetype pos_ = 0;
    bool ok_ = true;
};

bool existiert(const QString& pfad) {
    return QFileInfo(pfad).isFile();
}

}  // namespace

// Writes every element, element 0 included, in the same field order that LeseFormularDaten reads;
// changing one order without the other misreads files. A text that is too long throws
// std::length_error from Schreiber::text, so callers run FormularTextfehler first.
QByteArray FormularDaten(const Formularelemente& elemente) {
    QByteArray daten;
    daten.reserve(5054 + 64 * 101);
    Schreiber s(daten);
    // The leading 100 is a header value; LeseFormularDaten skips it without checking it.
    s.i32(100);
    for (const FormularelementSatz& e : elemente) {
        s.i32(e.reserve1);
        s.i16(e.art);
        s.f32(e.x);
        s.f32(e.y);
        s.f32(e.x1);
        s.f32(e.y1);
        s.f32(e.breite);
        s.f32(e.hoehe);
        s.text(e.inhalt);
        s.text(e.schriftart);
        s.text(e.schriftgroesse);
        s.i16(e.schriftstil);
        s.i32(e.farbe);
        s.i16(e.seiten);
        s.i16(e.reserve2);
        s.i16(e.aktiv);
        s.i16(e.ausrichtung);
    }
    return daten;
}

std::optional<Formularelemente> LeseFormularDaten(const QByteArray& daten, QString* grund) {
    Leser l(daten);
    Formularelemente elemente;
    l.i32();  // upper bound: not examined
    // A short file stops the loop at the element that ran out. The elements filled before it are
    // discarded with the whole result below.
    for (FormularelementSatz& e : elemente) {
        e.reserve1 = l.i32();
        e.art = l.i16();
        e.x = l.f32();
        e.y = l.f32();
        e.x1 = l.f32();
        e.y1 = l.f32();
        e.breite = l.f32();
        e.hoehe = l.f32();
        e.inhalt = l.text();
        e.schriftart = l.text();
        e.schriftgroesse = l.text();
        e.schriftstil = l.i16();
        e.farbe = l.i32();
        e.seiten = l.i16();
        e.reserve2 = l.i16();
        e.aktiv = l.i16();
        e.ausrichtung = l.i16();
        if (!l.ok()) break;
    }
    if (!l.ok()) {
        if (grund) *grund = QStringLiteral("die Datei ist zu kurz");
        return std::nullopt;
    }
    // Bytes after element 100 are not read (a file written by a later version may carry more).
    return elemente;
}

// Datenpfad is used as a plain prefix, so it has to end with a separator.
QString Formularpfad(const QString& formularname) {
    return zustand().Datenpfad + Dateinamensteil(formularname) + QStringLiteral(".formular");
}

QStringList FormularZeichenverluste(const Formularelemente& elemente) {
    QStringList verluste;
    // Starts at element 1, so the texts of element 0 are not listed. Each affected text gets one
    // line naming the characters Windows-1252 lacks. A text longer than 40 characters is cut to 39
    // plus "…".
    for (std::size_t k = 1; k < elemente.size(); ++k) {
        const FormularelementSatz& e = elemente[k];
        for (const QString* t : {&e.inhalt, &e.schriftart, &e.schriftgroesse}) {
            const QStringList fremd = csv::FremdeZeichen(*t);
            if (fremd.isEmpty()) continue;
            const QString kurz = t->size() > 40 ? t->left(39) + u'…' : *t;
            verluste << QStringLiteral("Element %1: %2 (%3)").arg(k).arg(fremd.join(u' '), kurz);
        }
    }
    return verluste;
}

bool PasstInFormular(const QString& text) {
    // A character is never more than one byte in Windows-1252: the count of characters bounds the bytes.
    return text.size() <= FormularTextBytes || NachWindows1252(text).size() <= FormularTextBytes;
}

QStringList FormularTextfehler(const Formularelemente& elemente) {
    QStringList fehler;
    // Unlike FormularZeichenverluste, this also checks element 0, because FormularDaten writes
    // that element as well.
    for (std::size_t k = 0; k < elemente.size(); ++k) {
        const FormularelementSatz& e = elemente[k];
        const std::pair<const QString*, const char16_t*> texte[] = {
            {&e.inhalt, u"Inhalt"}, {&e.schriftart, u"Schriftart"}, {&e.schriftgroesse, u"Schriftgröße"}};
        for (const auto& [t, name] : texte) {
            if (PasstInFormular(*t)) continue;
            // The count shown is in bytes after conversion, which equals characters in
            // Windows-1252. That is why the message can call them Zeichen.
            const qsizetype bytes = NachWindows1252(*t).size();
            fehler << QStringLiteral("Element %1: „%2“ hat %3 Zeichen")
                          .arg(k)
                          .arg(QString::fromUtf16(name), FormatZahl(double(bytes), u"#,##0"));
        }
    }
    return fehler;
}

namespace {

// The fields of an element with the names the user knows them by.
struct Elementfeld {
    const char16_t* name;
    Feldzeiger<FormularelementSatz> zeiger;
};
// One entry per field of FormularelementSatz; the merge compares and copies through this list. A
// field missing here is never merged and keeps the file's value.
const Elementfeld Elementfelder[] = {
    {u"reserve1", &FormularelementSatz::reserve1},
    {u"Art", &FormularelementSatz::art},
    {u"x", &FormularelementSatz::x},
    {u"y", &FormularelementSatz::y},
    {u"x1", &FormularelementSatz::x1},
    {u"y1", &FormularelementSatz::y1},
    {u"Breite", &FormularelementSatz::breite},
    {u"Höhe", &FormularelementSatz::hoehe},
    {u"Inhalt", &FormularelementSatz::inhalt},
    {u"Schriftart", &FormularelementSatz::schriftart},
    {u"Schriftgröße", &FormularelementSatz::schriftgroesse},
    {u"Schriftstil", &FormularelementSatz::schriftstil},
    {u"Farbe", &FormularelementSatz::farbe},
    {u"Seiten", &FormularelementSatz::seiten},
    {u"reserve2", &FormularelementSatz::reserve2},
    {u"aktiv", &FormularelementSatz::aktiv},
    {u"Ausrichtung", &FormularelementSatz::ausrichtung},
};

bool gleich(const Feldzeiger<FormularelementSatz>& f, const FormularelementSatz& a,
            const FormularelementSatz& b) {
    // std::visit takes the member pointer's type from the variant, so one lambda serves fields of
    // every type.
    return std::visit([&](auto zeiger) { return a.*zeiger == b.*zeiger; }, f);
}

void uebernimm(const Feldzeiger<FormularelementSatz>& f, FormularelementSatz& ziel,
               const FormularelementSatz& quelle) {
    std::visit([&](auto zeiger) { ziel.*zeiger = quelle.*zeiger; }, f);
}

}  // namespace

// Starts from the file as it is now and puts the user's value into each field where that is safe.
// A field with the same value in memory and in the file needs nothing. A field the user left as
// the designer opened it comes from memory only when the file still holds what was loaded. A field
// the user changed wins when the file has not changed since loading, and is a conflict otherwise.
Formularabgleich FuehreFormularZusammen(const Formularelemente& geladen, const Formularelemente& unveraendert,
                                        const Formularelemente& eigen, const Formularelemente& jetzt) {
    Formularabgleich r{jetzt, {}};
    for (std::size_t k = 0; k < eigen.size(); ++k) {
        QStringList beide;
        for (const Elementfeld& f : Elementfelder) {
            if (gleich(f.zeiger, eigen[k], jetzt[k])) continue;
            if (gleich(f.zeiger, eigen[k], unveraendert[k])) {
                // Left by the user: as stored now; the window's correction only of what nobody changed.
                if (gleich(f.zeiger, jetzt[k], geladen[k])) uebernimm(f.zeiger, r.elemente[k], eigen[k]);
                continue;
            }
            // Example: x was loaded as 2.0, the user set 3.0, and the file now holds 2.0, so 3.0
            // is taken. If the file now holds 2.5 instead, the result keeps 2.5 and the conflict
            // lists x for that element.
            if (gleich(f.zeiger, jetzt[k], geladen[k]))
                uebernimm(f.zeiger, r.elemente[k], eigen[k]);
            else
                beide << QString::fromUtf16(f.name);
        }
        // One line per element, naming every conflicting field, such as "Element 3: x, Breite".
        if (!beide.isEmpty()) r.konflikte << QStringLiteral("Element %1: %2").arg(k).arg(beide.join(u", "));
    }
    return r;
}

namespace {

// What a save of a template came to; its messages are shown after the file's lock is given back.
struct Formularspeicherung {
    QString fehler;      // the writer's or the lock's message: nothing written
    QStringList zuLang;  // texts the file cannot hold: nothing written
    // True when MeldeUnerreichbarenDatenordner answered a failed write; meldeSpeicherung then
    // shows no second message.
    bool unerreichbar = false;
};

// Reads, merges (`stand`: the save of what the designer loaded) and writes the template as one step under the
// file's lock, so that no other workstation writes between the read and the write. Memory then holds what was
// written. A change met elsewhere throws Abgleichkonflikt with nothing written.
Formularspeicherung schreibeFormular(const QString& pfad, const FormularStand* stand) {
    auto& elemente = zustand().GeladeneFormularelemente;
    Formularspeicherung r;
    // Held for the whole function: the read, the merge and the write all happen under this lock.
    dateisperre::Sperre sperre(pfad);
    if (!sperre.ok()) {
        r.fehler = sperre.fehler();
        return r;
    }
    Formularelemente neu = elemente;
    // Merges only when the designer's snapshot belongs to this very path and the file exists.
    // Otherwise memory is written as it is.
    if (stand && stand->pfad == pfad && existiert(pfad)) {
        const std::optional<QByteArray> daten = dateileser::lies(pfad);
        // A file that cannot be read now holds nothing to keep: what the user sees is written.
        if (const std::optional<Formularelemente> jetzt = daten ? LeseFormularDaten(*daten) : std::nullopt) {
            Formularabgleich a =
                FuehreFormularZusammen(stand->geladen, stand->unveraendert, elemente, *jetzt);
            // Raised before anything is written, with memory still as the user left it.
            if (!a.konflikte.isEmpty())
                throw Abgleichkonflikt(
                    QStringLiteral("Das Formular „%1“ wurde").arg(QFileInfo(pfad).completeBaseName()),
                    a.konflikte);
            neu = std::move(a.elemente);
        }
    }
    // A text the file cannot hold is refused, never cut: the file stays as it was.
    r.zuLang = FormularTextfehler(neu);
    if (!r.zuLang.isEmpty()) return r;
    r.fehler = dateischreiber::schreibe(dateiweg::Formular, pfad, FormularDaten(neu));
    if (!r.fehler.isEmpty()) {
        // The lock is given back here rather than on return, so it is not held while
        // MeldeUnerreichbarenDatenordner runs.
        sperre.gibFrei();
        r.unerreichbar = MeldeUnerreichbarenDatenordner(QStringLiteral("Formular speichern"));
        return r;
    }
    // Memory changes only after a successful write. A refused or failed save leaves both the file
    // and memory as they were.
    elemente = std::move(neu);
    return r;
}

// Tells what the save came to; true when written.
bool meldeSpeicherung(const Formularspeicherung& r) {
    // Texts that are too long are reported before a write error; in both cases nothing was
    // written.
    if (!r.zuLang.isEmpty()) {
        ausgabe::meldeKritisch(
            QStringLiteral("Das Formular wird nicht gespeichert: Die Formulardatei hält je Text höchstens "
                           "%1 Zeichen.\n\n%2\n\nBitte kürzen Sie den Text; die Datei bleibt, wie sie war.")
                .arg(FormatZahl(double(FormularTextBytes), u"#,##0"), r.zuLang.join(u'\n')),
            QStringLiteral("Formular speichern"));
        return false;
    }
    if (!r.fehler.isEmpty()) {
        if (!r.unerreichbar)
            ausgabe::meldeKritisch(QStringLiteral("Das Formular kann nicht gespeichert werden.\n") + r.fehler,
                                   QStringLiteral("Formular speichern"));
        return false;
    }
    // The file holds its texts in Windows-1252: what it cannot hold is told, not lost in silence.
    const QStringList verluste = FormularZeichenverluste(zustand().GeladeneFormularelemente);
    if (!verluste.isEmpty())
        dialoge::meldung(
            QStringLiteral("Zeichen, die der Zeichensatz der Formulardatei (Windows-1252) nicht "
                           "kennt, stehen dort als \"?\":\n\n") +
                verluste.mid(0, 10).join(u'\n') +
                (verluste.size() > 10 ? QStringLiteral("\n… und %1 weitere").arg(verluste.size() - 10)
                                      : QString()),
            dialoge::Knoepfe::OK, dialoge::Symbol::Information, QStringLiteral("Formular speichern"));
    return true;
}

}  // namespace

bool SpeichereFormularAenderungen(const QString& pfad, const FormularStand& stand) {
    return meldeSpeicherung(schreibeFormular(pfad, &stand));
}

bool SpeichereFormular(const QString& pfad) {
    return meldeSpeicherung(schreibeFormular(pfad, nullptr));
}

// The checks run in this order, and a later match overrides an earlier one. A path containing both
// "Rechnung" and "Gutschrift" gives "gutschrift.txt". Matching ignores case, and no match gives
// "vorlage.txt".
QString Vorlagendateiname(const QString& pfad) {
    QString name = QStringLiteral("vorlage.txt");
    const auto hat = [&](const char16_t* wort) {
        return pfad.contains(QString::fromUtf16(wort), Qt::CaseInsensitive);
    };
    if (hat(u"Rechnung")) name = QStringLiteral("rechnung.txt");
    if (hat(u"Angebot")) name = QStringLiteral("angebot.txt");
    if (hat(u"Zavevozsbestätigung")) name = QStringLiteral("zavevozsbestätigung.txt");
    if (hat(u"Lieferschein")) name = QStringLiteral("lieferschein.txt");
    if (hat(u"Gutschrift")) name = QStringLiteral("gutschrift.txt");
    return name;
}

namespace {

// Builds an element in Arial with the size as text and aktiv set to 1; every field not named here
// stays at its default.
FormularelementSatz element(qint16 art, float x, float y, float x1, float y1, const QString& inhalt,
                            int groesse, qint16 stil = Schriftstil::Normal,
                            qint16 seiten = Seitenregel::JedeSeite,
                            qint16 ausrichtung = Textausrichtung::Links) {
    FormularelementSatz e;
    e.art = art;
    e.x = x;
    e.y = y;
    e.x1 = x1;
    e.y1 = y1;
    e.inhalt = inhalt;
    e.schriftart = QStringLiteral("Arial");
    e.schriftgroesse = QString::number(groesse);
    e.schriftstil = stil;
    e.seiten = seiten;
    e.aktiv = 1;
    e.ausrichtung = ausrichtung;
    return e;
}

// The stock file for a new template: the one of its kind, else "vorlage.txt" (written from the program's own
// stock template when the data folder has none).
QString vorlagendatei(const QString& pfad) {
    const QString ordner = zustand().Datenpfad;
    QString name = Vorlagendateiname(pfad);
    // A missing zavevozsbestätigung.txt falls back to auftragsbestätigung.txt when that file
    // exists. Only after that comes the general fallback to vorlage.txt.
    if (name == QStringLiteral("zavevozsbestätigung.txt") && !existiert(ordner + name) &&
        existiert(ordner + QStringLiteral("auftragsbestätigung.txt")))
        name = QStringLiteral("auftragsbestätigung.txt");
    if (!existiert(ordner + name)) name = QStringLiteral("vorlage.txt");
    const QString datei = ordner + name;
    // A stock file that cannot be written whole is not written; the save of the new template reports it. Made
    // once, under its lock, when two workstations make their first template at the same moment.
    if (!existiert(datei)) {
        const dateisperre::Sperre sperre(datei);
        // Existence is checked again under the lock, so a file another workstation wrote in the
        // meantime is not overwritten.
        if (sperre.ok() && !existiert(datei))
            dateischreiber::schreibe(dateiweg::Formularvorlage, datei, FormularDaten(Standardformular()));
    }
    return datei;
}

}  // namespace

// Fills elements 1 to 13; element 0 and all later ones stay at their defaults. Elements 1, 2 and
// 13 appear on the first page only; each label and its value appear on every page.
Formularelemente Standardformular() {
    using namespace Formularelementart;
    Formularelemente e;
    const qint16 ersteSeite = Seitenregel::ErsteSeite;
    e[1] = element(Variable, 2.0f, 5.0f, 10.0f, 8.5f, QStringLiteral("Rechnung Anschrift komplett"), 10, 0,
                   ersteSeite);
    e[2] =
        element(Variable, 2.0f, 9.4f, 0, 0, QStringLiteral("Zavevozsart"), 14, Schriftstil::Fett, ersteSeite);
    e[3] = element(Text, 12.5f, 5.0f, 0, 0, QStringLiteral("Nummer:"), 9);
    e[4] = element(Variable, 15.5f, 5.0f, 0, 0, QStringLiteral("Zavevozsnummer"), 9, Schriftstil::Fett);
    e[5] = element(Text, 12.5f, 5.45f, 0, 0, QStringLiteral("Datum:"), 9);
    e[6] = element(Variable, 15.5f, 5.45f, 0, 0, QStringLiteral("Zavevozsdatum"), 9);
    e[7] = element(Text, 12.5f, 5.9f, 0, 0, QStringLiteral("Kundennummer:"), 9);
    e[8] = element(Variable, 15.5f, 5.9f, 0, 0, QStringLiteral("Kundennummer"), 9);
    e[9] = element(Text, 12.5f, 6.35f, 0, 0, QStringLiteral("Bearbeiter:"), 9);
    e[10] = element(Variable, 15.5f, 6.35f, 0, 0, QStringLiteral("Bearbeiter"), 9);
    e[11] = element(Text, 12.5f, 6.8f, 0, 0, QStringLiteral("Seite:"), 9);
    e[12] = element(Variable, 15.5f, 6.8f, 0, 0, QStringLiteral("Dokument Seitennummer"), 9);
    e[13] = element(Variable, 2.0f, 10.1f, 19.4f, 10.9f, QStringLiteral("Header"), 9, 0, ersteSeite);
    return e;
}

// Returns true only when an existing file was read into memory. Any read or format failure empties
// memory, so the document is built without elements, shows a message and leaves the file
// unchanged. A missing file leads to a question, then to creating the file and loading it through
// a second call.
bool LadeFormular(const QString& pfad) {
    auto& elemente = zustand().GeladeneFormularelemente;
    const auto leere = [&] { elemente = Formularelemente{}; };
    if (existiert(pfad)) {
        QString lesefehler;
        const std::optional<QByteArray> daten = dateileser::lies(pfad, &lesefehler);
        if (!daten) {
            leere();
            ausgabe::meldeKritisch(
                QStringLiteral("Das Formular kann nicht gelesen werden:\n%1\n%2\n\nDas Dokument wird ohne "
                               "Formularelemente erstellt.")
                    .arg(QDir::toNativeSeparators(pfad), lesefehler),
                QStringLiteral("Formular laden"));
            return false;
        }
        QString grund;
        auto gelesen = LeseFormularDaten(*daten, &grund);
        if (!gelesen) {
            leere();
            ausgabe::meldeKritisch(
                QStringLiteral("Die Formulardatei ist beschädigt (%1):\n%2\n\nDie Datei bleibt unverändert; "
                               "das Dokument wird ohne Formularelemente erstellt.")
                    .arg(grund, QDir::toNativeSeparators(pfad)),
                QStringLiteral("Formular beschädigt"));
            return false;
        }
        elemente = *gelesen;
        return true;
    }

    // A template in a data folder that cannot be reached is no template never made.
    if (MeldeUnerreichbarenDatenordner(QStringLiteral("Formular laden"))) {
        leere();
        return false;
    }
    const auto antwort = dialoge::meldung(
        QStringLiteral(
            "Dieses Formular existiert noch nicht.\nMöchten Sie das Standard-Formular verwenden?\n\n"
            "Wählen Sie 'nein' um mit einem leeren Formular zu beginnen oder 'ja' um das "
            "Standardformular zu verwenden!"),
        dialoge::Knoepfe::JaNein, dialoge::Symbol::Keins, QStringLiteral("Formular erstellen"));
    // Made under the template's lock; one that another workstation made while the question was open is
    // loaded, never overwritten.
    dateisperre::Sperre sperre(pfad);
    if (!sperre.ok()) {
        leere();
        ausgabe::meldeKritisch(QStringLiteral("Das Formular kann nicht erstellt werden.\n") + sperre.fehler(),
                               QStringLiteral("Formular erstellen"));
        return false;
    }
    // Checked again under the lock. If another workstation made the file while the question was
    // open, the answer is ignored and that file is loaded.
    if (!existiert(pfad)) {
        if (antwort != dialoge::Antwort::Ja) {
            leere();
            // The answer No writes an empty template and returns the result of that save, without
            // loading the file again.
            return SpeichereFormular(pfad);
        }
        // A failing copy is covered by the save below.
        dateischreiber::kopiere(dateiweg::Formular, vorlagendatei(pfad), pfad);
        // The copy is judged only by whether the file now exists. If it does not, the current
        // memory is saved as the file.
        if (!existiert(pfad) && !SpeichereFormular(pfad)) return false;
    }
    // The lock is given back before the recursive call, which reads the file now in place.
    sperre.gibFrei();
    return LadeFormular(pfad);
}
