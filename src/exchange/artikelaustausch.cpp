#include "exchange/artikelaustausch.h"

#include <QFile>
#include <QFileInfo>
#include <QHash>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <condition_variable>
#include <deque>
#include <exception>
#include <memory>
#include <mutex>
#include <thread>
#include <utility>
#include <vector>

#include "core/csvdatei.h"
#include "core/dateinamen.h"
#include "core/exaktebetraege.h"
#include "core/module1.h"
#include "core/programmzustand.h"
#include "core/zahlen.h"
#include "datastore/aktion.h"
#include "datastore/artikel.h"
#include "datastore/datenbankdateien.h"
#include "datastore/satzzugriff.h"
#include "datastore/schema.h"
#include "datastore/warengruppen.h"
#include "datastore/zeilenfilter.h"
#include "exchange/csvexport.h"
#include "exchange/importzellen.h"
#include "exchange/nummernvergabe.h"
#include "exchange/rtftext.h"
#include "exchange/zeilenschreiber.h"
#include "platform/dateileser.h"
#include "platform/deutschertext.h"
#include "platform/textschnitt.h"

const std::array<QString, 15>& Artikelimportfelder() {
    static const std::array<QString, 15> f = {
        QString(),
        QStringLiteral("Artikelnummer"),
        QStringLiteral("Artikelbezeichnung"),
        QStringLiteral("Artikeltext"),
        QStringLiteral("Einkaufspreis"),
        QStringLiteral("Verkaufspreis"),
        QStringLiteral("Warengruppe"),
        QStringLiteral("Herstellerbezeichnung"),
        QStringLiteral("Lieferant"),
        QStringLiteral("Gewicht"),
        QStringLiteral("EAN"),
        QStringLiteral("Steuer"),
        QStringLiteral("Einheit"),
        QStringLiteral("Langtext Webshop"),
        QStringLiteral("Lagerbestand"),
    };
    return f;
}

const std::array<QString, 15>& Artikelimportmenue() {
    static const std::array<QString, 15> f = {
        QString(),
        QStringLiteral("Artikelnummer"),
        QStringLiteral("Artikelbezeichnung"),
        QStringLiteral("Artikeltext"),
        QStringLiteral("Einkaufspreis"),
        QStringLiteral("Verkaufspreis"),
        QStringLiteral("Warengruppe/Artikelgruppe"),
        QStringLiteral("Herstellerbezeichnung/Bestellnummer"),
        QStringLiteral("Lieferant"),
        QStringLiteral("Gewicht"),
        QStringLiteral("EAN"),
        QStringLiteral("Steuer in % (z.B. 10, 20, 19, 7 ...)"),
        QStringLiteral("Einheit (KG, Stück, Karton)"),
        QStringLiteral("Langtext für Webshop"),
        QStringLiteral("Lagerbestand"),
    };
    return f;
}

double Aufschlagsfaktor(double ek) {
    if (ek < 6) return 4.0;
    if (ek < 11) return 3.0;
    if (ek < 51) return 2.4;
    if (ek < 91) return 2.2;
    if (ek < 301) return 1.9;
    if (ek < 1001) return 1.7;
    return 1.6;
}

double VerkaufspreisNachSchluessel(double ek) {
    return ProduktGerundet(ek, Aufschlagsfaktor(ek), 0);
}

const std::array<QString, 8>& Aufschlagstexte() {
    static const std::array<QString, 8> t = {
        QStringLiteral("Wird beim Artikelimport kein Verkaufspreis angegeben, so wird dieser mit folgendem "
                       "Schlüssel mit dem Einkaufspreis multipliziert:"),
        QStringLiteral("EK < 6,00   =   x 4,0"),
        QStringLiteral("EK < 11,00   =   x 3,0"),
        QStringLiteral("EK < 51,00   =   x 2,4"),
        QStringLiteral("EK < 91,00   =   x 2,2"),
        QStringLiteral("EK < 301,00   =   x 1,9"),
        QStringLiteral("EK < 1001,00   =   x 1,7"),
        QStringLiteral("EK > 1000,00   =   x 1,6"),
    };
    return t;
}

std::optional<double> Preiswert(QStringView zelle) {
    if (zelle.isEmpty()) return std::nullopt;
    QString t = zelle.toString();
    const qsizetype punkt = t.indexOf(u'.'), komma = t.indexOf(u',');
    if (punkt >= 0 && komma >= 0) {
        // Both separators: the last one is the decimal separator, the other one groups thousands.
        if (t.lastIndexOf(u',') > t.lastIndexOf(u'.')) {
            t.remove(u'.');
        } else {
            t.remove(u',');
            t.replace(u'.', u',');
        }
    } else {
        t = WandlePunktInKomma(t);
    }
    const std::optional<double> wert = DeutscheZahl(t);
    if (!wert) return std::nullopt;
    // Most prices have four decimals or fewer: they stay exactly as read, whatever their size (rounding works
    // on 15 digits and would cut a larger one).
    const QString genau = csv::GenaueZahl(*wert);
    const qsizetype stelle = genau.indexOf(u',');
    if (stelle < 0 || genau.size() - stelle - 1 <= 4) return *wert;
    return RundeKaufmaennisch(*wert, 4);
}

namespace {

// Blanks (only blanks) off both ends.
QStringView ohneLeerzeichen(QStringView t) {
    qsizetype a = 0, e = t.size();
    while (a < e && t[a] == u' ') ++a;
    while (e > a && t[e - 1] == u' ') --e;
    return t.mid(a, e - a);
}

// An additional text of an import file as the article keeps it: RTF becomes plain text.
QString zusatztextAus(const QString& zelle) {
    return IstRtfText(zelle) ? RtfAlsText(zelle) : zelle;
}

// The product groups in memory while an import runs: a copy that becomes GeladeneWarengruppen once the
// import is committed. A code is looked up among every group; a code no group has becomes a new group in the
// first free element (or after the last one).
class Gruppenliste {
  public:
    Gruppenliste() : gruppen_(zustand().GeladeneWarengruppen) { verzeichne(); }

    // A group with that code; when no group has it, a new one (its name made only then). An empty code makes
    // no group.
    template <class Name>
    void stelleSicher(const QString& kuerzel, const Name& bezeichnung, double mwst) {
        if (kuerzel.isEmpty() || erstes_.contains(kuerzel)) return;
        const int neu = std::max(std::as_const(gruppen_).belegt(), 1);
        for (int i = 1; i <= neu; ++i) {
            WarengruppeSatz& g = gruppen_[i];
            if (!g.kuerzel.isEmpty() || !g.bezeichnung.isEmpty()) continue;
            g = {kuerzel, bezeichnung(), mwst};
            erstes_.insert(kuerzel, i);
            return;
        }
    }

    // Stores the groups added here with the groups as stored now (inside the caller's transaction): groups
    // added or changed elsewhere meanwhile stay.
    void schreibe(datenbank::Verbindung& v) const { SchreibeWarengruppen(v, u"main", gruppen_, false); }

    void uebernimm() const { UebernimmWarengruppen(gruppen_); }

  private:
    void verzeichne() {
        erstes_.clear();
        for (int i = std::as_const(gruppen_).belegt() - 1; i >= 1; --i)
            erstes_.insert(std::as_const(gruppen_)[i].kuerzel, i);
    }
    decltype(Programmzustand::GeladeneWarengruppen) gruppen_;
    QHash<QString, int> erstes_;  // code -> first group with it
};

// Deletes a template's foreign articles inside the caller's transaction. Template 1 shares its mark with the
// article editor's "Lieferanten-Artikel": of those, only the articles of template 1's supplier go.
void loescheVorlagenartikel(datenbank::Verbindung& v, qint16 vorlage, const QString& lieferant) {
    if (vorlage == 1) {
        v.fuehreAus(QStringLiteral("DELETE FROM artikel WHERE zahl(infowert2) = 1 AND ") +
                        TextGleichSql(u"lieferant", lieferant),
                    {lieferant});
    } else {
        v.fuehreAus(u"DELETE FROM artikel WHERE zahl(infowert2) = ?", {qint64(vorlage)});
    }
}

// A cell of the template run: a cell the line does not reach reads 0 and counts as a number; a written one
// counts when it is a German number.
std::optional<double> zellwert(const Importzellen& f, int spalte, int zeile, QString& puffer) {
    if (!f.geschrieben(spalte, zeile)) return 0.0;
    return DeutscheZahl(f.zelle(spalte, zeile, puffer));
}

// Line i of a template run as a new foreign article, with its number. Texts in RTF are left for
// alsGespeicherterText (on the user-interface thread).
ArtikelSatz fremdartikel(const Importzellen& f, const ImportvorlageSatz& vorlage, int i,
                         Gruppenliste& gruppen, Nummernvergabe& nummern, const DatumZeit& jetzt) {
    const auto& z = vorlage.zuweisungen;
    auto spalte = [&](int feld) { return int(z[std::size_t(feld)]); };
    // A text as it was before a spreadsheet's guard (the article export's own files come back as they left).
    auto text = [&](int feld) { return csv::OhneFormelschutz(f.text(spalte(feld), i)); };
    QString puffer;
    auto zahl = [&](int feld) { return zellwert(f, spalte(feld), i, puffer); };
    auto preis = [&](int feld) { return Preiswert(f.zelle(spalte(feld), i, puffer)); };
    ArtikelSatz a;
    a.artikelnummer = nummern.vergib(text(1));
    // The preview picture's name as the article editor gives it: one naming of every picture, so that no
    // imported article's picture is another article's ("A_1" imported against "A"'s picture 1).
    a.bild1 = Artikelbildname(a.artikelnummer, 1);
    a.bezeichnung = text(2);
    a.zusatztext = text(3);
    const QByteArrayView ek = f.roh(spalte(4), i);
    if (ek.isEmpty() || ek == "0")
        a.ek = 0.0001;
    else
        a.ek = preis(4).value_or(0);
    a.vk = preis(5).value_or(0);
    if (a.vk.zahl() == 0.0) {
        const double vk = VerkaufspreisNachSchluessel(a.ek.zahl().value());
        a.vk = a.vk1 = a.vk2 = a.vk3 = a.ghek = vk;
    }
    const QString gruppe = text(6);
    a.warengruppe = SchneideText(gruppe, 4);
    const std::optional<double> steuer = zahl(11);
    gruppen.stelleSicher(
        a.warengruppe, [&] { return QStringLiteral("FREMD ") + gruppe; }, steuer.value_or(20));
    a.steuersatz = steuer && *steuer != 0 ? *steuer : 20;
    a.gewicht = zahl(9).value_or(0);
    a.webtext = text(13);
    a.bestand = zahl(14).value_or(0);
    a.lieferant = vorlage.bezeichnung;
    a.lieferantartikelnummer = text(7);
    a.ean = text(10);
    a.einheit = text(12);
    a.infowert2 = vorlage.posit;
    a.aktiv = 1;
    a.web = 0;
    a.lieferantbestellmenge = 1;
    a.lieferzeit = 3;
    a.letzteaenderung = jetzt;
    return a;
}

// RTF texts of a file as the article keeps them: the web text as rich text, the additional text as plain
// text.
void alsGespeicherterText(ArtikelSatz& a) {
    if (IstRtfText(a.webtext)) a.webtext = RtfAlsHtml(a.webtext);
    if (IstRtfText(a.zusatztext)) a.zusatztext = RtfAlsText(a.zusatztext);
}

// The lines of a template run become articles on a thread of their own while the caller writes them: batches
// of articles pass through this channel. The builder alone touches Feld, the numbers and the groups until it
// is done.
struct Artikelkanal {
    static constexpr std::size_t Stapelgroesse = 256;
    static constexpr std::size_t HoechstensWartend = 64;

    std::mutex m;
    std::condition_variable cv;
    std::deque<std::vector<ArtikelSatz>> stapel;
    // Batches written: the builder frees them, so that each thread frees what it allocated.
    std::vector<std::vector<ArtikelSatz>> geschrieben;
    bool fertig = false;
    bool abbruch = false;
    bool unlesbar = false;  // the file could not be read to its end
    int zeilen = 0;
    std::exception_ptr fehler;

    // Builder side: false when the reader gave up.
    bool gib(std::vector<ArtikelSatz>&& s) {
        std::vector<std::vector<ArtikelSatz>> frei;
        std::unique_lock<std::mutex> l(m);
        cv.wait(l, [&] { return abbruch || stapel.size() < HoechstensWartend; });
        if (abbruch) return false;
        stapel.push_back(std::move(s));
        frei.swap(geschrieben);
        cv.notify_all();
        l.unlock();
        return true;
    }
    void beende(int n, std::exception_ptr f, bool gelesen = true) {
        const std::lock_guard<std::mutex> l(m);
        zeilen = n;
        unlesbar = !gelesen;
        fehler = std::move(f);
        fertig = true;
        cv.notify_all();
    }
    // Reader side: the next batch (empty while none is ready; the one before goes back to the builder); false
    // when everything was taken.
    bool nimm(std::vector<ArtikelSatz>& s) {
        std::unique_lock<std::mutex> l(m);
        if (!s.empty()) geschrieben.push_back(std::move(s));
        s.clear();
        cv.wait_for(l, std::chrono::milliseconds(30), [&] { return !stapel.empty() || fertig; });
        if (stapel.empty()) return !fertig;
        s = std::move(stapel.front());
        stapel.pop_front();
        cv.notify_all();
        return true;
    }
    void brichAb() {
        const std::lock_guard<std::mutex> l(m);
        abbruch = true;
        cv.notify_all();
    }
};

void baueFremdartikel(Artikelkanal& kanal, const ImportvorlageSatz& vorlage, Gruppenliste& gruppen,
                      Nummernvergabe& nummern, const DatumZeit& jetzt) {
    int i = 0, artikel = 0;
    try {
        // Split as the editor's analysis splits (ZerlegeZeileVURARE): each field comes from the column the
        // editor showed for it.
        Zeilenleser leser(vorlage.dateiname, &dateiweg::Vorlagenimport);
        ZerlegeZeile(Zerlegeart::Artikel, leser.zeileRoh(), 0);
        const int zeilen = leser.restzeilen();
        Feld().reserviere(zeilen + 1, 14);
        nummern.reserviere(zeilen * 2);
        const Importzellen& f = Feld();
        std::vector<ArtikelSatz> stapel;
        stapel.reserve(Artikelkanal::Stapelgroesse);
        while (!leser.ende()) {
            ZerlegeZeile(Zerlegeart::Artikel, leser.zeileRoh(), ++i);
            // A line that yields no field is no article.
            if (f.leer(i)) continue;
            ++artikel;
            stapel.push_back(fremdartikel(f, vorlage, i, gruppen, nummern, jetzt));
            if (stapel.size() == Artikelkanal::Stapelgroesse) {
                if (!kanal.gib(std::move(stapel))) return kanal.beende(artikel, nullptr);
                stapel = {};
                stapel.reserve(Artikelkanal::Stapelgroesse);
            }
        }
        if (!stapel.empty()) kanal.gib(std::move(stapel));
        kanal.beende(artikel, nullptr, leser.lesbar());
    } catch (...) {
        kanal.beende(artikel, std::current_exception());
    }
}

}  // namespace

Vorlagenlauf ImportiereFremdartikel(qint16 vorlage, const Zeilenmeldung& meldung) {
    Vorlagenlauf e;
    Programmzustand& z = zustand();
    ImportvorlageSatz v = std::as_const(z.GeladeneImportvorlagen)[vorlage];
    v.posit = vorlage;
    if (!QFileInfo::exists(v.dateiname)) {
        e.ergebnis = Vorlagenlauf::Ergebnis::DateiFehlt;
        return e;
    }
    // Only a regular file is read (a folder or a pipe in its place is refused by the reader).
    if (!dateileser::istLesbar(v.dateiname)) {
        e.ergebnis = Vorlagenlauf::Ergebnis::Unlesbar;
        return e;
    }
    Feld().leeren();
    Gruppenliste gruppen;
    Nummernvergabe nummern;
    DatumZeit letzterLauf;
    {
        // The articles and the template's count in the global settings: one commit.
        Aktion aktion(QStringLiteral("ImportiereFremdartikel"),
                      {{Dateien::Artikel, true}, {Dateien::Global}});
        datenbank::Verbindung& db = aktion.verbindung();
        loescheVorlagenartikel(db, vorlage, v.bezeichnung);
        {
            datenbank::Abfrage a = db.bereite(u"SELECT artikelnummer FROM artikel");
            while (a.schritt()) nummern.belege(a.text(0));
        }
        Zeilenschreiber<ArtikelSatz> schreiber(db, ArtikelTabelle::tabelle());
        Artikelkanal kanal;
        std::thread bau(baueFremdartikel, std::ref(kanal), std::cref(v), std::ref(gruppen), std::ref(nummern),
                        DatumZeit::jetzt());
        // Whatever way this block is left, the builder ends first.
        const std::unique_ptr<std::thread, void (*)(std::thread*)> ende(&bau, [](std::thread* b) {
            if (b->joinable()) b->join();
        });
        try {
            std::vector<ArtikelSatz> stapel;
            while (kanal.nimm(stapel)) {
                const ArtikelSatz* vorher = nullptr;
                for (ArtikelSatz& a : stapel) {
                    alsGespeicherterText(a);
                    schreiber.schreibe(a, vorher);
                    vorher = &a;
                    if (meldung) meldung();
                }
                if (stapel.empty() && meldung) meldung();
            }
        } catch (...) {
            kanal.brichAb();
            throw;
        }
        bau.join();
        if (kanal.fehler) std::rethrow_exception(kanal.fehler);
        // An unreadable file or one without an article: the transaction is not committed, so the template's
        // earlier articles stay.
        if (kanal.unlesbar) {
            e.ergebnis = Vorlagenlauf::Ergebnis::Unlesbar;
            return e;
        }
        if (kanal.zeilen == 0) {
            e.ergebnis = Vorlagenlauf::Ergebnis::KeineDaten;
            return e;
        }
        e.anzahl = kanal.zeilen;
        gruppen.schreibe(db);
        // The list of templates shows the count and the date of the last run.
        letzterLauf = DatumZeit::jetzt();
        db.fuehreAus(QStringLiteral("UPDATE %1 SET importanzahl = ?, letzterimport = ? WHERE zahl(posit) = ?")
                         .arg(aktion.tabelle(Dateien::Global, u"importvorlagen")),
                     {qint64(e.anzahl), letzterLauf.iso(), qint64(vorlage)});
        aktion.bestaetige();
    }
    gruppen.uebernimm();
    z.Zufallstext = nummern.zufallstext();
    ImportvorlageSatz& gespeichert = z.GeladeneImportvorlagen[vorlage];
    gespeichert.importanzahl = e.anzahl;
    gespeichert.letzterimport = letzterLauf;
    // As stored: the next save of the global data keeps it without writing it again.
    ImportvorlageSatz& stand = z.GlobaldatenWieGeladen.importvorlagen[vorlage];
    stand.importanzahl = gespeichert.importanzahl;
    stand.letzterimport = gespeichert.letzterimport;
    return e;
}

void BenenneVorlagenartikelUm(qint16 vorlage, const QString& alt, const QString& neu) {
    if (alt.isEmpty() || alt == neu || !IstDatenbankVorhanden(Dateien::Artikel)) return;
    Aktion aktion(QStringLiteral("BenenneVorlagenartikelUm"), {{Dateien::Artikel}});
    aktion.verbindung().fuehreAus(
        QStringLiteral("UPDATE artikel SET lieferant = ? WHERE zahl(infowert2) = ? AND ") +
            TextGleichSql(u"lieferant", alt),
        {neu, qint64(vorlage), alt});
    aktion.bestaetige();
}

void LoescheFremdartikel(qint16 vorlage) {
    Aktion aktion(QStringLiteral("LoescheFremdartikel"), {{Dateien::Artikel, true}});
    loescheVorlagenartikel(aktion.verbindung(), vorlage,
                           std::as_const(zustand().GeladeneImportvorlagen)[vorlage].bezeichnung);
    aktion.bestaetige();
}

void LoescheAlleFremdartikel() {
    Aktion aktion(QStringLiteral("LoescheAlleFremdartikel"), {{Dateien::Artikel, true}});
    for (qint16 i = 1; i <= 20; ++i) {
        const QString& name = std::as_const(zustand().GeladeneImportvorlagen)[i].bezeichnung;
        if (!name.isEmpty()) loescheVorlagenartikel(aktion.verbindung(), i, name);
    }
    aktion.bestaetige();
}

namespace {

// The fields of a Lexware article line (split into row r) into an article; a repeated number fills the same
// article again, so `web` and `gesperrt` stay set once a line set them.
void fuelleLexwareArtikel(ArtikelSatz& a, const Importzellen& f, int r, const DatumZeit& jetzt) {
    auto text = [&](int s) { return f.text(s, r); };
    QString puffer;
    auto zahl = [&](int s) { return DeutscheZahl(f.zelle(s, r, puffer)).value_or(0); };
    a.artikelnummer = text(1);
    a.bezeichnung = text(2);
    a.gewicht = zahl(4);
    a.warengruppe = ohneLeerzeichen(SchneideText(text(8) + QStringLiteral("   "), 4)).toString();
    a.steuersatz = zahl(9);
    a.vk = a.vk1 = a.vk2 = a.vk3 = zahl(13);
    a.hek = zahl(16);
    a.ek = zahl(27);
    a.lieferantbestellmenge = zahl(36);
    a.lieferantartikelnummer = text(38);
    a.lieferzeit = Gerundet16(zahl(40));
    a.bestand = zahl(42);
    const double mindest = zahl(43);
    a.mindestbestand = mindest == 99 ? 0 : mindest;
    a.webbestand = mindest;
    if (f.roh(47, r) == "J") a.web = 1;
    a.zusatztext = zusatztextAus(text(48));
    if (f.roh(49, r) == "J") a.gesperrt = 1;
    a.sperrgrund = text(50);
    a.bild1 = a.bild2 = a.bild3 = a.bild4 = QStringLiteral("leer.gif");
    a.aktiv = 1;
    a.lagerartikel = 1;
    a.lieferant.clear();
    a.letzteaenderung = jetzt;
}

}  // namespace

Fremdimport ImportiereLexwareArtikel(const QString& pfad, const Zeilenmeldung& meldung) {
    Fremdimport e;
    QString kopf;
    const std::optional<int> zeilen =
        LiesInZellen(pfad, Zerlegeart::Artikel, dateiweg::LexwareArtikel, &kopf, meldung);
    if (!zeilen) {
        e.ergebnis = Fremdimport::Ergebnis::Unlesbar;
        return e;
    }
    if (!HatLexwareKennung(kopf, u"Artik")) {
        e.ergebnis = Fremdimport::Ergebnis::FalscheDatei;
        return e;
    }
    const Importzellen& f = Feld();
    Gruppenliste gruppen;
    std::vector<ArtikelSatz> artikel;
    artikel.reserve(std::size_t(*zeilen));
    QHash<QString, std::size_t> stelle;
    const DatumZeit jetzt = DatumZeit::jetzt();
    for (int r = 1; r <= *zeilen; ++r) {
        if (f.leer(r)) continue;
        const QString nummer = f.text(1, r);
        ArtikelSatz ohneNummer;
        ArtikelSatz* ziel = &ohneNummer;
        if (!nummer.isEmpty()) {
            const QString schluessel = deutschertext::schluessel(nummer);
            auto it = stelle.constFind(schluessel);
            if (it == stelle.cend()) {
                it = stelle.insert(schluessel, artikel.size());
                artikel.emplace_back();
            }
            ziel = &artikel[it.value()];
        }
        fuelleLexwareArtikel(*ziel, f, r, jetzt);
        gruppen.stelleSicher(
            ziel->warengruppe, [&] { return f.text(8, r); }, 20);
        if (meldung) meldung();
    }
    // No article: the article file stays as it is.
    if (artikel.empty()) {
        e.ergebnis = Fremdimport::Ergebnis::KeineDaten;
        return e;
    }
    {
        Aktion aktion(QStringLiteral("ImportiereLexwareArtikel"), {{Dateien::Artikel, true}});
        datenbank::Verbindung& v = aktion.verbindung();
        v.fuehreAus(u"DELETE FROM artikel");
        satzzugriff::Satzschreiber<ArtikelSatz> schreiber(v, ArtikelTabelle::tabelle());
        for (const ArtikelSatz& a : artikel) schreiber.schreibe(a);
        gruppen.schreibe(v);
        aktion.bestaetige();
    }
    gruppen.uebernimm();
    e.anzahl = int(artikel.size());
    return e;
}

QStringList ArtikelexportKopf() {
    QStringList k;
    for (const char* n : {"Artikelnummer", "Artikelbezeichnung", "Artikeltext", "EK", "VK", "Bestand",
                          "Warengruppe", "Steuer", "Gewicht", "Einheit", "Lieferant", "EAN", "GarantieMonate",
                          "Gesperrt", "Herstellerbezeichnung", "Lieferantenartikelnummer", "Webtext"})
        k << u'"' + QString::fromLatin1(n) + u'"';
    return k;
}

QStringList ArtikelexportFelder(const ArtikelSatz& a, QStringList* keineZahl) {
    const QString leer = QStringLiteral(" ");
    if (keineZahl)
        for (const auto& [name, feld] :
             {std::pair(u"ek", &ArtikelSatz::ek), std::pair(u"vk", &ArtikelSatz::vk),
              std::pair(u"bestand", &ArtikelSatz::bestand),
              std::pair(u"steuersatz", &ArtikelSatz::steuersatz),
              std::pair(u"gewicht", &ArtikelSatz::gewicht)})
            if ((a.*feld).istWort())
                *keineZahl << KeineZahlHinweis(QString::fromUtf16(name), (a.*feld).wort(),
                                               QStringLiteral("von Artikel ") + a.artikelnummer);
    return {GeneriereDatensatzTXT(a.artikelnummer),
            GeneriereDatensatzTXT(a.bezeichnung),
            leer,
            GeneriereDatensatzZahl(a.ek),
            GeneriereDatensatzZahl(a.vk),
            GeneriereDatensatzZahl(a.bestand),
            GeneriereDatensatzTXT(a.warengruppe),
            GeneriereDatensatzZahl(a.steuersatz),
            GeneriereDatensatzZahl(a.gewicht),
            GeneriereDatensatzTXT(a.einheit),
            GeneriereDatensatzTXT(a.lieferant),
            GeneriereDatensatzTXT(a.ean),
            GeneriereDatensatzZahl(a.garantiemonate),
            GeneriereDatensatzZahl(a.gesperrt.roh()),
            GeneriereDatensatzTXT(a.herstellerbezeichnung),
            GeneriereDatensatzTXT(a.lieferantartikelnummer),
            leer};
}

std::optional<int> ExportiereArtikel(const QString& pfad, bool fremdartikel, const Zeilenmeldung& meldung,
                                     Zeichenverluste* verluste) {
    csv::Schreiber datei(dateiweg::Artikelexport);
    const QStringList kopf = ArtikelexportKopf();
    datei.spalten(QStringList(kopf).replaceInStrings(QStringLiteral("\""), QString()));
    datei.zeile(kopf);
    int anzahl = 0;
    {
        datenbank::Verbindung v = OeffneOderErstelleDatenbank(Dateien::Artikel);
        Artikelfilter filter;
        if (!fremdartikel) filter.gleich(u"infowert2", 0.0).sortiere(u"warengruppe");
        datenbank::Abfrage a = v.bereite(filter.selectSql());
        filter.binde(a);
        const satzzugriff::Satzleser<ArtikelSatz> leser(a);
        while (a.schritt()) {
            ArtikelSatz s;
            leser.lies(a, s);
            datei.zeile(ArtikelexportFelder(s, verluste ? &verluste->keineZahl : nullptr),
                        QStringLiteral("Artikel ") + s.artikelnummer);
            ++anzahl;
            if (meldung) meldung();
        }
    }
    QString grund;
    if (!datei.schreibe(pfad, &grund)) {
        MeldeExportfehler(grund);
        return std::nullopt;
    }
    if (verluste) verluste->zeilen = datei.verluste();
    return anzahl;
}
