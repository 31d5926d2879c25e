#pragma once
// Fixture of the import and export tests: files written as the outside programs write them (Windows-1252,
// CR LF), customers and articles in the data folder, the rows read back, the end of the program caught.

#include <QApplication>
#include <QFile>
#include <QListWidget>
#include <QMenu>

#include <cerrno>
#include <functional>
#include <memory>
#include <ostream>
#include <vector>

#include "core/datensaetze.h"
#include "core/programmzustand.h"
#include "core/prozessende.h"
#include "core/windows1252.h"
#include "datastore/artikel.h"
#include "datastore/datenbankdateien.h"
#include "datastore/globaldaten.h"
#include "datastore/kunden.h"
#include "datastore/satzzugriff.h"
#include "exchange/importfenster.h"
#include "platform/datenbank.h"
#include "platform/system.h"
#include "support/fixture.h"
#include "support/testdaten.h"

// Texts in failure messages as text.
inline void PrintTo(const QString& s, std::ostream* os) {
    *os << '"' << s.toStdString() << '"';
}

// Records what the program asks the desktop to open (headless, nothing can be opened).
class MerkOeffner final : public systemdienste::Oeffner {
  public:
    explicit MerkOeffner(QStringList* ziel) : ziel_(ziel) {}
    bool oeffne(const QString& pfad) override {
        ziel_->append(pfad);
        return true;
    }

  private:
    QStringList* ziel_;
};

// The records of a ";" file read from its bytes as a spreadsheet reads them, independently of the program's
// import: lines end at CR LF; fields are separated by ";" with any blanks around it; a field in double quotes
// is the text between them ("" a quote). Bytes are Windows-1252: 0x80 "€", the others below 0x80 and from
// 0xA0 on as in Latin-1 (the exports write no other).
inline std::vector<QStringList> CsvSaetze(const QByteArray& bytes) {
    std::vector<QStringList> saetze;
    auto zeichen = [](char c) { return uchar(c) == 0x80 ? QChar(0x20AC) : QChar(uchar(c)); };
    for (const QByteArray& zeile : bytes.split('\n')) {
        if (zeile.isEmpty()) continue;
        EXPECT_TRUE(zeile.endsWith('\r')) << "a line ends in CR LF: " << zeile.toStdString();
        const QByteArray z = zeile.chopped(zeile.endsWith('\r') ? 1 : 0);
        QStringList felder;
        qsizetype i = 0;
        for (;;) {
            while (i < z.size() && z[i] == ' ') ++i;
            QString feld;
            if (i < z.size() && z[i] == '"') {
                for (++i; i < z.size(); ++i) {
                    if (z[i] == '"' && (i + 1 >= z.size() || z[i + 1] != '"')) break;
                    if (z[i] == '"') ++i;
                    feld += zeichen(z[i]);
                }
                ++i;
                while (i < z.size() && z[i] == ' ') ++i;
            } else {
                while (i < z.size() && z[i] != ';') feld += zeichen(z[i++]);
                feld = feld.trimmed();
            }
            felder << feld;
            if (i >= z.size()) break;
            EXPECT_EQ(z[i], ';') << z.toStdString();
            ++i;
        }
        saetze.push_back(felder);
    }
    return saetze;
}

class AustauschTest : public ZavevozTest {
  public:
    // Every row of a table in row order.
    template <class S>
    static std::vector<S> zeilen(const QString& datei, const QString& tabelle) {
        std::vector<S> r;
        if (!IstDatenbankVorhanden(datei)) return r;
        datenbank::Verbindung v = OeffneDatenbank(datei);
        datenbank::Abfrage a =
            v.bereite(QStringLiteral("SELECT * FROM ") + tabelle + QStringLiteral(" ORDER BY rowid"));
        const satzzugriff::Satzleser<S> leser(a);
        while (a.schritt()) leser.lies(a, r.emplace_back());
        return r;
    }

  protected:
    void SetUp() override {
        ZavevozTest::SetUp();
        vorigesEnde_ = SetzeProzessende([](int code) { throw Prozessende{code}; });
        systemdienste::setzeOeffner(std::make_unique<MerkOeffner>(&geoeffnet_));
    }
    void TearDown() override {
        datenbank::setzeDateistoerung({});
        systemdienste::setzeOeffner(nullptr);
        SetzePopupanzeige({});
        SetzeProzessende(vorigesEnde_);
        ZavevozTest::TearDown();
    }

    // A file in the data folder, in Windows-1252; returns its path.
    QString schreibeDatei(const QString& name, const QString& text) {
        return schreibeBytes(name, NachWindows1252(text));
    }
    QString schreibeBytes(const QString& name, const QByteArray& bytes) {
        const QString pfad = datei(name);
        QFile f(pfad);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
        return pfad;
    }
    static QByteArray lies(const QString& pfad) {
        QFile f(pfad);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

    static std::vector<ArtikelSatz> artikel() {
        return zeilen<ArtikelSatz>(Dateien::Artikel, QStringLiteral("artikel"));
    }
    static std::vector<KundeSatz> kunden() {
        return zeilen<KundeSatz>(Dateien::Kunden, QStringLiteral("kunden"));
    }
    static std::vector<WarengruppeSatz> gruppen() {
        return zeilen<WarengruppeSatz>(Dateien::Artikel, QStringLiteral("warengruppen"));
    }
    static const ArtikelSatz* finde(const std::vector<ArtikelSatz>& liste, const QString& nummer) {
        for (const ArtikelSatz& a : liste)
            if (a.artikelnummer == nummer) return &a;
        return nullptr;
    }

    static ArtikelSatz einArtikel(const QString& nummer, const QString& name, double fremd = 0,
                                  const QString& lieferant = {}) {
        ArtikelSatz a;
        a.artikelnummer = nummer;
        a.bezeichnung = name;
        a.infowert2 = fremd;
        a.lieferant = lieferant;
        a.vk = 10;
        return a;
    }
    static KundeSatz einKunde(const QString& nummer, const QString& firma) {
        KundeSatz k;
        k.kundennummer = nummer;
        k.firma = firma;
        return k;
    }

    // Runs f and expects the program to end (after the import's success message).
    static bool endetProgramm(const std::function<void()>& f) {
        try {
            f();
        } catch (const Prozessende& e) {
            return e.code == 0;
        }
        return false;
    }

    // The pop-up menu: the next one shown chooses the item with that objectName.
    void waehleImPopup(const QString& eintrag) {
        SetzePopupanzeige([eintrag, this](QMenu* m, const QPoint&) {
            ++popups_;
            if (QAction* a = m->findChild<QAction*>(eintrag)) a->trigger();
        });
    }
    int popups_ = 0;
    QStringList geoeffnet_;

    // Every write into the named database file fails (a full disk) until the test ends.
    static void stoereSchreibenIn(const QString& dateiname) {
        datenbank::setzeDateistoerung([dateiname](datenbank::Dateivorgang v, const QString& pfad) {
            return v == datenbank::Dateivorgang::Schreiben && pfad.endsWith(dateiname) ? ENOSPC : 0;
        });
    }

    static QStringList eintraege(const QListWidget* l) {
        QStringList r;
        for (int i = 0; i < l->count(); ++i) r << l->item(i)->text();
        return r;
    }
    // A click on a line of a list as the user gives it.
    static void klicke(QListWidget* l, int zeile) {
        l->setCurrentRow(zeile);
        emit l->itemClicked(l->item(zeile));
    }

  private:
    Prozessendebehandler vorigesEnde_;
};
