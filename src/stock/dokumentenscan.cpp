#include "stock/dokumentenscan.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QRegularExpression>

#include <algorithm>

#include "core/dateinamen.h"
#include "core/module1.h"
#include "core/ordnergroesse.h"
#include "core/programmzustand.h"
#include "core/systemmodule.h"
#include "core/zahlen.h"
#include "datastore/bestellungen.h"
#include "datastore/datenbankdateien.h"
#include "platform/dateileser.h"
#include "platform/dateischreiber.h"
#include "platform/dateisperre.h"
#include "platform/deutschertext.h"
#include "platform/dialoge.h"
#include "platform/druck.h"

namespace dokumentenscan {

namespace {

constexpr quint8 JpegQualitaet = 90;

// A page number as the page buttons read it: a number, or 1.
double seitenwert(const QString& seite) {
    return DeutscheZahl(seite).value_or(1);
}

QString seitentext(double wert) {
    return wert < 1 ? QStringLiteral("1") : ZahlAlsText(wert);
}

QRegularExpression musterAusdruck(const QString& muster) {
    QString ausdruck;
    for (const QChar c : muster) {
        if (c == u'*')
            ausdruck += QStringLiteral(".*");
        else if (c == u'?')
            ausdruck += u'.';
        else
            ausdruck += QRegularExpression::escape(QString(c));
    }
    return QRegularExpression(
        QRegularExpression::anchoredPattern(ausdruck),
        QRegularExpression::CaseInsensitiveOption | QRegularExpression::DotMatchesEverythingOption);
}

// The JPEG of a bitmap written beside it (under a name of this process's own) and read back before it takes
// the JPEG's name.
bool schreibeJpeg(const QImage& bild, const QString& jpeg) {
    const QString zwischen = dateischreiber::zwischenname(jpeg);
    try {
        SpeichereBildAlsJPG(bild, zwischen, JpegQualitaet, dateiweg::Scanjpeg);
    } catch (const std::exception&) {
        QFile::remove(zwischen);
        return false;
    }
    if (dateileser::liesBild(zwischen).isNull()) {
        QFile::remove(zwischen);
        return false;
    }
    // One rename over an earlier page of that name.
    return dateischreiber::ersetze(dateiweg::Scanjpeg, zwischen, jpeg).isEmpty();
}

}  // namespace

QString Scanordner() {
    return QDir::cleanPath(Unterordner(zustand().Datenpfad, QStringLiteral("scans"))) + QDir::separator();
}

void BereiteScanordnerVor() {
    const QString ordner = Scanordner();
    if (!QFileInfo::exists(ordner + Markerdatei)) ErstelleOrdnerImDatenordner(ordner);
    dateischreiber::schreibe(dateiweg::Ordnermarke, ordner + Markerdatei, {});
}

QString BereinigeNummer(const QString& nummer) {
    QString n = nummer;
    for (QChar& c : n) {
        if (c == u'/' || c == u'"')
            c = u' ';
        else if (c == u',' || c == u';')
            c = u'.';
    }
    return n;
}

QString Scanname(const QString& nummer) {
    return Dateinamensteil(nummer);
}

QString Altname(const QString& nummer) {
    return Dateinamensteil(BereinigeNummer(nummer));
}

bool AltseitenGehoeren(const QString& nummer) {
    if (nummer.isEmpty() || Altname(nummer) == Scanname(nummer)) return false;
    // The numbers that clean to the same text: a blank or a point of it stands for one character of theirs.
    const QString bereinigt = BereinigeNummer(nummer);
    QString muster;
    for (const QChar c : bereinigt)
        muster +=
            c == u' ' || c == u'.' ? QStringLiteral("_") : deutschertext::maskiereLike(QStringView(&c, 1));
    try {
        for (const QString& andere : BelegUndLieferscheinnummern(muster))
            if (andere != nummer && deutschertext::gleich(BereinigeNummer(andere), bereinigt)) return false;
    } catch (const datenbank::Fehler&) {
        return false;  // whose they are cannot be told: they are not shown as this number's
    }
    return true;
}

QString Seitendatei(const QString& nummer, const QString& seite) {
    return Scanordner() + Scanname(nummer) + QStringLiteral("_S") + Scanname(seite) + QStringLiteral(".bmp");
}

QString JpegName(const QString& bitmap) {
    return bitmap.left(bitmap.size() - 3) + QStringLiteral("jpg");
}

QString SeiteZurueck(const QString& seite) {
    return seitentext(seitenwert(seite) - 1);
}

QString SeiteVor(const QString& seite) {
    return seitentext(seitenwert(seite) + 1);
}

bool PasstZuMuster(const QString& name, const QString& muster) {
    const QStringList teile = muster.split(u';', Qt::SkipEmptyParts);
    return std::any_of(teile.begin(), teile.end(),
                       [&name](const QString& m) { return musterAusdruck(m).match(name).hasMatch(); });
}

namespace {

// By name without regard to case, each name once.
void sortiere(QStringList& namen) {
    std::sort(namen.begin(), namen.end(), [](const QString& a, const QString& b) {
        const int c = a.compare(b, Qt::CaseInsensitive);
        return c != 0 ? c < 0 : a < b;
    });
    namen.removeDuplicates();
}

// The files of the scans folder that `passt` takes, the marker file left out, sorted.
QStringList waehle(const std::function<bool(const QString& name)>& passt) {
    QStringList namen;
    const QDir ordner(Scanordner());
    if (!ordner.exists()) return namen;
    for (const QString& name : ordner.entryList(QDir::Files | QDir::Hidden)) {
        if (name.compare(Markerdatei, Qt::CaseInsensitive) == 0) continue;
        if (passt(name)) namen << name;
    }
    sortiere(namen);
    return namen;
}

// The page files named `name` + "_S" + the page's digits + one extension: nothing of another number in front
// of "_S".
QRegularExpression seitenAusdruck(const QString& name) {
    return QRegularExpression(QRegularExpression::anchoredPattern(QRegularExpression::escape(name) +
                                                                  QStringLiteral("_S\\d+\\.[^.]+")),
                              QRegularExpression::CaseInsensitiveOption);
}

bool istSeitenbild(const QString& name) {
    return PasstZuMuster(name, QStringLiteral("*.jpg;*.bmp"));
}

}  // namespace

QStringList Dateien(const QString& muster) {
    std::vector<QRegularExpression> ausdruecke;
    for (const QString& m : muster.split(u';', Qt::SkipEmptyParts)) ausdruecke.push_back(musterAusdruck(m));
    return waehle([&ausdruecke](const QString& name) {
        return std::any_of(ausdruecke.begin(), ausdruecke.end(),
                           [&name](const QRegularExpression& a) { return a.match(name).hasMatch(); });
    });
}

QString Seitenmuster(const QString& nummer) {
    return nummer.isEmpty() ? QStringLiteral("*") : Scanname(nummer) + QStringLiteral("_S*");
}

QStringList SeitenVon(const QString& nummer) {
    if (nummer.isEmpty()) return Dateien(Seitenmuster(nummer));
    const QRegularExpression eigene = seitenAusdruck(Scanname(nummer));
    const QRegularExpression alte = seitenAusdruck(Altname(nummer));
    QStringList seiten = waehle([&](const QString& name) { return eigene.match(name).hasMatch(); });
    // Pages an earlier version stored under the cleaned number are this number's while no other claims them.
    const QStringList altseiten = waehle([&](const QString& name) { return alte.match(name).hasMatch(); });
    if (!altseiten.isEmpty() && AltseitenGehoeren(nummer)) {
        seiten += altseiten;
        sortiere(seiten);
    }
    return seiten;
}

QStringList Scanliste(const QString& nummer) {
    if (nummer.isEmpty()) return Dateien(QStringLiteral("*.jpg;*.bmp"));
    const QStringList seiten = SeitenVon(nummer);
    return waehle([&seiten](const QString& name) {
        return (seiten.contains(name) && istSeitenbild(name)) || PasstZuMuster(name, QStringLiteral("*.bmp"));
    });
}

QString Listenmuster(const QString& nummer) {
    return nummer.isEmpty() ? QStringLiteral("*.jpg;*.bmp") : Seitenmuster(nummer) + QStringLiteral(";*.bmp");
}

QStringList SeitenMitText(const QString& text, bool amAnfang) {
    QStringList namen{Scanname(text)};
    if (AltseitenGehoeren(text)) namen << Altname(text);
    return waehle([&](const QString& name) {
        if (!istSeitenbild(name)) return false;
        return std::any_of(namen.begin(), namen.end(), [&](const QString& n) {
            return amAnfang ? name.startsWith(n, Qt::CaseInsensitive) : name.contains(n, Qt::CaseInsensitive);
        });
    });
}

Umwandlung WandleBitmapsUm(const std::function<bool(const QString& jpeg)>& ersetzen) {
    Umwandlung u;
    const QString ordner = Scanordner();
    for (const QString& bitmap : Dateien(QStringLiteral("*.bmp"))) {
        const QString jpeg = JpegName(bitmap);
        const auto bitmapDa = [&] { return QFileInfo(ordner + bitmap).isFile(); };
        // One page is converted by one workstation, under the bitmap's lock, which its converter holds until
        // the bitmap is gone: what is seen under it is settled. A bitmap gone by then was converted at
        // another workstation and is listed there.
        bool frueher = false;  // a page of an earlier run under the JPEG's name
        {
            const dateisperre::Sperre sperre(ordner + bitmap);
            if (sperre.ok() && !bitmapDa()) continue;
            frueher = QFileInfo(ordner + jpeg).isFile();
        }
        // A page of an earlier run is replaced only with consent (asked without holding the lock).
        if (frueher && !(ersetzen && ersetzen(jpeg))) {
            if (bitmapDa()) u.abgelehnt << bitmap;
            continue;
        }
        const dateisperre::Sperre sperre(ordner + bitmap);
        if (sperre.ok() && !bitmapDa()) continue;
        const QImage bild = sperre.ok() ? dateileser::liesBild(ordner + bitmap) : QImage();
        if (bild.isNull() || !schreibeJpeg(bild, ordner + jpeg)) {
            u.fehlgeschlagen << bitmap;
            continue;
        }
        QFile::remove(ordner + bitmap);
        u.umgewandelt << jpeg;
        u.letzteSeite = ordner + jpeg;
    }
    return u;
}

bool DruckeSeite(const QString& datei, QWidget* eltern) {
    const QFileInfo info(datei);
    const QString endung = info.suffix().toLower();
    const bool seite = info.isFile() && (endung == u"jpg" || endung == u"bmp") &&
                       QDir::cleanPath(info.absolutePath()) + QDir::separator() == Scanordner();
    const QImage bild = seite ? dateileser::liesBild(datei) : QImage();
    if (bild.isNull()) {
        dialoge::meldung(
            QStringLiteral("Die Datei \"%1\" ist keine gescannte Seite und kann nicht gedruckt werden.")
                .arg(info.fileName()),
            dialoge::Knoepfe::OK, dialoge::Symbol::Ausruf, QStringLiteral("Hinweis"));
        return false;
    }
    dialoge::Druckerwahl vorgabe;
    vorgabe.titel = QStringLiteral("Dokument drucken");
    vorgabe.drucker = HoleStandarddrucker();
    vorgabe.eltern = eltern;
    const auto wahl = dialoge::aktiv().druckerWaehlen(vorgabe);
    if (!wahl) return false;

    // The page fills the printable area of an A4 sheet (1 cm margins) with its proportions kept.
    constexpr double Rand = 1.0, Breite = 21.0 - 2 * Rand, Hoehe = 29.7 - 2 * Rand;
    const double mass = std::min(Breite / bild.width(), Hoehe / bild.height());
    const double b = bild.width() * mass, h = bild.height() * mass;
    druck::Dokument doc;
    doc.OpenDoc();
    doc.Picture(Rand + (Breite - b) / 2, Rand, Rand + (Breite + b) / 2, Rand + h, bild);
    doc.Device = wahl->drucker;
    doc.DevCopies = wahl->kopien;
    doc.Druckdatei = wahl->ausgabedatei;
    if (!doc.PrintDoc(false)) {
        dialoge::meldung(QStringLiteral("Die Seite konnte nicht gedruckt werden:\r\n") + doc.letzterFehler(),
                         dialoge::Knoepfe::OK, dialoge::Symbol::Ausruf, QStringLiteral("Hinweis"));
        return false;
    }
    return true;
}

}  // namespace dokumentenscan
