#pragma once
// The walk through the whole program (rundgang_test.cpp): its fixture, its dialogs and what a step did
// without its data. Sweeps over every window the walk opens set `besucher` and walk without loss.

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSlider>
#include <QAbstractSpinBox>
#include <QAccessible>
#include <QAction>
#include <QCalendarWidget>
#include <QComboBox>
#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QHeaderView>
#include <QImage>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QRandomGenerator>
#include <QScopeGuard>
#include <QScrollBar>
#include <QTabBar>
#include <QTabWidget>
#include <QTextEdit>
#include <QTreeView>

#include <deque>
#include <iostream>
#include <map>
#include <set>

#include "core/module1.h"
#include "datastore/belege.h"
#include "datastore/belegfilter.h"
#include "output/formulardatei.h"
#include "platform/programmstart.h"
#include "programmtest.h"
#include "register/frm_efstaclient.h"
#include "register/zavevoz_sicherheitseinrichtungausgefallen.h"
#include "startup/anwendung.h"
#include "support/pdfwerkzeuge.h"
#include "support/seriellespaar.h"

namespace programmtest {

// How long a step may take to show its windows: only a hung step misses it (the walk takes a few seconds
// alone and four times that beside a build).
constexpr qint64 GrenzeMs = 120000;

// How a walk loses its data before each step: not at all, the data folder renamed away (a share that
// dropped), or every ".mdb" in it overwritten with 8 KiB of garbage (a file damaged by a power cut).
enum class Verlust { Keiner, OrdnerWeg, DateienBeschaedigt };

// What a step did while its data was lost: an exception left its event handler (the application object
// caught it), it showed a message, or neither.
enum class Ausgang { Ausnahme, Meldung, Still };

// Dialogs of the walk: every call is noted; a call answered by a rule of the step gets that answer, any
// other the answer of its cancelling button (Escape), an empty file name, no text.
class Wegdialoge : public dialoge::Dialoge {
  public:
    struct Regel {
        QString text;  // part of the message, prompt or title
        dialoge::Antwort antwort = dialoge::Antwort::OK;
        std::optional<QString> wert;  // input text, file or folder
        int nummer = 0;               // in the order given
    };

    void regel(const QString& text, dialoge::Antwort antwort) {
        regeln_.push_back({text, antwort, {}, naechste_++});
    }
    void wert(const QString& text, const QString& wert) { regeln_.push_back({text, {}, wert, naechste_++}); }
    bool alleVerbraucht() const { return regeln_.empty(); }
    void vergissRegeln() { regeln_.clear(); }
    // The mark of the next rule given, and the rules given since a mark that are still open forgotten.
    int marke() const { return naechste_; }
    void vergissRegelnAb(int marke) {
        std::erase_if(regeln_, [marke](const Regel& r) { return r.nummer >= marke; });
    }
    QStringList offeneRegeln() const {
        QStringList r;
        for (const Regel& g : regeln_) r << g.text;
        return r;
    }

    QStringList log;
    QStringList fragen;  // the log lines of messages that ask (more than an OK button)

    // While set, what a rule does not answer is answered as a user who goes on answers: "Ja" (or "OK",
    // "Wiederholen" never), an input with its proposal, a file to open with `datei`, a file to save in
    // `ordner`, a folder with `ordner`, a font and a colour chosen.
    struct Weiter {
        QString datei;
        QString ordner;
    };
    std::optional<Weiter> weiter;

    dialoge::Antwort meldung(const dialoge::Meldung& m) override {
        log << QStringLiteral("Meldung [%1] %2").arg(m.titel, m.text);
        if (m.knoepfe != dialoge::Knoepfe::OK) fragen << log.last();
        if (auto r = nimm(m.titel + u' ' + m.text)) return r->antwort;
        if (weiter) {
            switch (m.knoepfe) {
                case dialoge::Knoepfe::JaNein:
                case dialoge::Knoepfe::JaNeinAbbrechen:
                    return dialoge::Antwort::Ja;
                case dialoge::Knoepfe::OK:
                case dialoge::Knoepfe::OKAbbrechen:
                    return dialoge::Antwort::OK;
                default:
                    break;
            }
        }
        return dialoge::abbruchAntwort(m.knoepfe);
    }
    std::optional<QString> eingabe(const dialoge::Eingabe& e) override {
        log << QStringLiteral("Eingabe [%1] %2").arg(e.titel, e.aufforderung);
        if (auto r = nimm(e.titel + u' ' + e.aufforderung)) return r->wert;
        if (weiter) return e.vorgabe;
        return std::nullopt;
    }
    QString dateiOeffnen(const dialoge::Dateiwahl& w) override { return datei(QStringLiteral("Öffnen"), w); }
    QString dateiSpeichern(const dialoge::Dateiwahl& w) override {
        return datei(QStringLiteral("Speichern"), w);
    }
    QString ordnerWaehlen(const QString& titel, const QString&) override {
        log << QStringLiteral("Ordner [%1]").arg(titel);
        if (auto r = nimm(titel)) return r->wert.value_or(QString());
        if (weiter) return weiter->ordner;
        return {};
    }
    std::optional<QFont> schriftWaehlen(const QFont& vorher, const QString& titel) override {
        log << QStringLiteral("Schrift [%1]").arg(titel);
        if (!weiter) return std::nullopt;
        QFont f = vorher;
        f.setPointSize(vorher.pointSize() > 0 ? vorher.pointSize() + 3 : 15);
        f.setBold(!vorher.bold());
        return f;
    }
    std::optional<QColor> farbeWaehlen(const QColor& vorher, const QString& titel) override {
        log << QStringLiteral("Farbe [%1]").arg(titel);
        if (!weiter) return std::nullopt;
        return vorher == QColor(0xC0, 0x30, 0x20) ? QColor(0x20, 0x30, 0xC0) : QColor(0xC0, 0x30, 0x20);
    }
    QStringList drucker() override { return {QStringLiteral("Büro")}; }
    QString standardDrucker() override { return QStringLiteral("Büro"); }
    std::optional<dialoge::Druckerwahl> druckerWaehlen(const dialoge::Druckerwahl& v) override {
        log << QStringLiteral("Drucker [%1]").arg(v.titel);
        if (auto r = nimm(QStringLiteral("Drucker ") + v.titel); r && r->wert) {
            dialoge::Druckerwahl w = v;
            w.ausgabedatei = *r->wert;
            return w;
        }
        return std::nullopt;
    }

  private:
    QString datei(const QString& art, const dialoge::Dateiwahl& w) {
        log << QStringLiteral("Datei %1 [%2]").arg(art, w.titel);
        if (auto r = nimm(w.titel)) return r->wert.value_or(QString());
        if (weiter) {
            if (art == u"Öffnen") return weiter->datei;
            QString name = QFileInfo(w.dateiname).fileName();
            if (name.isEmpty()) name = QStringLiteral("gespeichert");
            return QDir(weiter->ordner).filePath(name);
        }
        return {};
    }
    std::optional<Regel> nimm(const QString& text) {
        for (auto i = regeln_.begin(); i != regeln_.end(); ++i)
            if (text.contains(i->text)) {
                Regel r = *i;
                regeln_.erase(i);
                return r;
            }
        return std::nullopt;
    }
    std::deque<Regel> regeln_;
    int naechste_ = 0;
};

class Rundgang : public ProgrammTest {
  protected:
    void SetUp() override {
        ProgrammTest::SetUp();
        auto eigene = std::make_unique<Wegdialoge>();
        weg_ = eigene.get();
        skript_ = dialoge::setzeDialoge(std::move(eigene));
        vorigerStarter_ = programmstart::setzeStarter([this](const programmstart::Aufruf& a) {
            gestartet_ << a.programm;
            return true;
        });
        ASSERT_TRUE(ablage_.isValid());
        schreibeDaten();
    }
    void TearDown() override {
        programmstart::setzeStarter(std::move(vorigerStarter_));
        dialoge::setzeDialoge(std::move(skript_));
        ProgrammTest::TearDown();
    }

    // A customer, a supplier, two articles in a product group, two open invoices with positions and an offer.
    void schreibeDaten() {
        speichereWarengruppen({{QStringLiteral("WZ"), QStringLiteral("Werkzeug")}});
        KundeSatz k;
        k.kundennummer = QStringLiteral("10001");
        k.firma = QStringLiteral("Huber Haustechnik GmbH");
        k.nachname = QStringLiteral("Huber");
        k.strasse = QStringLiteral("Annenstraße 5");
        k.postleitzahl = QStringLiteral("8020");
        k.ort = QStringLiteral("Graz");
        k.telefon = QStringLiteral("0316 / 12 34-5");
        k.email = QStringLiteral("office@huber.example");
        KundeSatz l;
        l.kundennummer = QStringLiteral("70001");
        l.firma = QStringLiteral("Großhandel Berger");
        l.istlieferant = 1;
        speichereKunden({k, l});
        std::vector<ArtikelSatz> artikel;
        for (auto [nummer, name] : {std::pair{"A-100", "Hammer 500 g"}, {"A-200", "Zange 180 mm"}}) {
            ArtikelSatz a;
            a.artikelnummer = QString::fromLatin1(nummer);
            a.bezeichnung = QString::fromUtf8(name);
            a.warengruppe = QStringLiteral("WZ");
            a.vk = 20;
            a.ek = 8;
            a.steuersatz = 20;
            a.lagerartikel = 1;
            a.bestand = 12;
            a.lieferant = QStringLiteral("70001");
            artikel.push_back(a);
        }
        speichereArtikel(artikel);
        std::vector<ZavevozSatz> belege;
        std::vector<PositionSatz> positionen;
        for (auto [nummer, art] : {std::pair{"RE-1", Rechnung}, {"RE-2", Rechnung}, {"AN-1", Angebot}}) {
            ZavevozSatz b;
            b.auftragsnummer = QString::fromLatin1(nummer);
            b.art = art;
            b.kundennummer = k.kundennummer;
            b.firma = k.firma;
            b.nachname = k.nachname;
            b.email = k.email;
            b.auftragsdatum = DatumZeit::aus(QDate::currentDate().addDays(-3), QTime(9, 0));
            b.nettobetrag = 40;
            b.bruttobetrag = 48;
            b.steuerbar = 1;
            belege.push_back(b);
            PositionSatz p;
            p.auftragsnummer = b.auftragsnummer;
            p.auftragsart = art;
            p.dbPosition = 1;
            p.artikelnummer = QStringLiteral("A-100");
            p.artikelbezeichnung = QStringLiteral("Hammer 500 g");
            p.menge = 2;
            p.preis = 20;
            p.steuer = 20;
            positionen.push_back(p);
        }
        speichereBelege(belege, positionen);
        // A template for every kind of document, as an installation in use has them.
        for (qint16 art = Angebot; art <= Reparatur; ++art) {
            QFile f(datei(Belegartname(art) + QStringLiteral(".formular")));
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write(FormularDaten(Standardformular()));
        }
        // The four web buttons' addresses; the embedded browser is off, so they go to the desktop.
        for (int i = 1; i <= 4; ++i)
            setze(QStringLiteral("IndividuelleLinks%1").arg(i),
                  QStringLiteral("https://example.org/%1").arg(i));
    }

    // An open purchase order of the supplier (BE-1, ten of A-200), for the goods receipt.
    void schreibeBestellung() {
        ZavevozSatz bestellung;
        bestellung.auftragsnummer = QStringLiteral("BE-1");
        bestellung.art = Bestellung;
        bestellung.kundennummer = QStringLiteral("70001");
        bestellung.firma = QStringLiteral("Großhandel Berger");
        bestellung.auftragsdatum = DatumZeit::aus(QDate::currentDate().addDays(-5), QTime(8, 0));
        PositionSatz zeile;
        zeile.auftragsnummer = bestellung.auftragsnummer;
        zeile.auftragsart = Bestellung;
        zeile.dbPosition = 1;
        zeile.artikelnummer = QStringLiteral("A-200");
        zeile.artikelbezeichnung = QStringLiteral("Zange 180 mm");
        zeile.menge = 10;
        zeile.preis = 5.5;
        zeile.steuer = 20;
        speichereBelege({bestellung}, {zeile});
    }

    Wegdialoge& weg() { return *weg_; }
    std::map<Ausgang, QStringList> geheRundgang(Verlust verlust);
    // Called with every window a step opens in the walk without loss (`schritt` is the step's name), in
    // front and open, before the walk uses its button or closes it: sweeps over every window set it.
    std::function<void(QWidget* fenster, const QString& schritt)> besucher;
    // Called once with the main window before the first step of the walk without loss.
    std::function<void(Zavevoz_Hauptform& h)> hauptfenster;
    // The data holds words in its number columns (woerter_rundgang_test.cpp): the walk without loss leaves out
    // the steps' own checks of what they show and leave behind, and a step may stop with the message that
    // names a stored word (titled "Keine Zahl", or an action's own) where it needs a number, told by the
    // handler that met it; an exception that reaches the application object fails.
    bool mitWoertern = false;
    // Called after each step of the walk without loss, once its windows have gone and its caller has
    // returned.
    std::function<void(const QString& schritt)> nachSchritt;
    // The walk's step now, its window and the button the walk uses inside it after the visitor (both empty:
    // none).
    QString schrittName, schrittFenster, schrittKnopf;
    QString ablage(const QString& name = {}) const { return ablage_.path() + u'/' + name; }

    QStringList gestartet_;  // programs started (the mail program)

  private:
    Wegdialoge* weg_ = nullptr;
    std::unique_ptr<dialoge::Dialoge> skript_;
    programmstart::Starter vorigerStarter_;
    QTemporaryDir ablage_;
};

}  // namespace programmtest
