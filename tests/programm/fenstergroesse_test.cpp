// Every window of the program on a 1024×768 screen with long, realistic data (Austrian firm names and
// addresses, long article names, amounts in the millions, long document numbers): each opens within the
// screen (size and smallest size within 1024×720, so that title bar and task bar fit), and what it shows
// fits, measured with the font (support/sichtpruefung): captions of labels, buttons, check boxes, tabs and
// column headers; numbers and codes in fields and lists, dates and amounts inside a longer text; no two
// controls overlap; every text stands out from its background by 4.5:1, disabled ones too. Each tab of a
// window is opened once (a tab that refuses to open is a finding). Windows are seen in the states a clerk has
// them in: taxable customers, the register in a sale with its keys assigned, the restart window with its
// text, the overview panel keeping the keyboard. With FENSTERBILDER set to a folder, each window (and tab) is
// also saved there as a PNG.
#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QCoreApplication>
#include <QDate>
#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHeaderView>
#include <QImage>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QScreen>
#include <QSet>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTimer>
#include <QTreeView>

#include <cstdlib>
#include <deque>
#include <functional>
#include <iostream>
#include <map>
#include <optional>
#include <tuple>
#include <utility>
#include <vector>

#include "core/fenster.h"
#include "core/listenfeld.h"
#include "core/programmzustand.h"
#include "core/steuerelemente.h"
#include "core/windows1252.h"
#include "datastore/datenbankdateien.h"
#include "overview/diagramm.h"
#include "platform/datenbank.h"
#include "platform/dialoge.h"
#include "platform/scanner.h"
#include "programmtest.h"
#include "register/frm_efrneustart.h"
#include "register/frm_efstaclient.h"
#include "register/zavevoz_kasse.h"
#include "register/zavevoz_sicherheitseinrichtungausgefallen.h"
#include "stock/dokumentenscan.h"
#include "support/sichtpruefung.h"

using namespace programmtest;

namespace {

// The test program's screen: 1024×768 (the offscreen platform's own is 800×800). Set before the
// application starts.
const bool bildschirmGesetzt = [] {
    // A namespace-scope constant is initialised before main runs, so the variable is in place
    // before the application reads it. Only an unset platform or a bare "offscreen" gets the
    // configuration file; another platform, or "offscreen" with options of its own, is left as it
    // is.
    const QByteArray plattform = qgetenv("QT_QPA_PLATFORM");
    if (plattform.isEmpty() || plattform == "offscreen")
        qputenv("QT_QPA_PLATFORM",
                "offscreen:configfile=" ZAVEVOZ_TEST_SUPPORT_DIR "/bildschirm_1024x768.json");
    return true;
}();

// 120 000 ms is two minutes. Each step of the walk polls every 10 ms until all of its windows have
// been seen, and gives up at this bound.
constexpr qint64 FensterGrenzeMs = 120000;  // only a hung step misses it

// Dialogs of the walk: a call answered by a rule (part of its text) gets that answer, any other is cancelled.
class Fensterdialoge : public dialoge::Dialoge {
  public:
    // Queues a value for an input, file or folder dialog whose prompt contains text. Rules are
    // kept in the order they are added, and each one answers one dialog only.
    void wert(const QString& text, const QString& wert) { werte_.push_back({text, wert}); }
    // Queues an answer for a message whose title and text contain text. It is used once, like the
    // values; a second message of the same kind falls back to cancel.
    void antwort(const QString& text, dialoge::Antwort a) { antworten_.push_back({text, a}); }
    // Title and text of every message and input prompt, answered or not; file, folder, font,
    // colour and printer dialogs are not logged. The walk compares the part each step adds.
    QStringList log;

    // Matches against "title text" joined by a space, so a rule may name words from either part.
    // The first queued answer whose text occurs there wins.
    dialoge::Antwort meldung(const dialoge::Meldung& m) override {
        log << m.titel + u' ' + m.text;
        for (auto i = antworten_.begin(); i != antworten_.end(); ++i)
            if ((m.titel + u' ' + m.text).contains(i->first)) {
                const dialoge::Antwort a = i->second;
                // Erasing the matched rule is what makes it single-use; the iterator is not
                // touched again because the function returns at once.
                antworten_.erase(i);
                return a;
            }
        // No rule matched: the answer is the one dialoge::abbruchAntwort picks from the message's
        // own buttons, so an unexpected question is cancelled rather than confirmed.
        return dialoge::abbruchAntwort(m.knoepfe);
    }
    // Input prompts use the same "title prompt" key as messages. With no queued value the input
    // counts as cancelled (nullopt).
    std::optional<QString> eingabe(const dialoge::Eingabe& e) override {
        log << e.titel + u' ' + e.aufforderung;
        if (auto w = nimm(e.titel + u' ' + e.aufforderung)) return w;
        return std::nullopt;
    }
    // File choices match on the title alone and return an empty path when no value is queued,
    // which the caller sees as a cancelled choice.
    QString dateiOeffnen(const dialoge::Dateiwahl& w) override { return nimm(w.titel).value_or(QString()); }
    QString dateiSpeichern(const dialoge::Dateiwahl& w) override { return nimm(w.titel).value_or(QString()); }
    // Steps datei(4) and sonderfunktionsmenue(10) queue a folder under the fixture's temporary
    // directory for the folder-choice titles they expect.
    QString ordnerWaehlen(const QString& titel, const QString&) override {
        return nimm(titel).value_or(QString());
    }
    // Font, colour and printer choices are always cancelled. The printer list holds one printer,
    // "Büro", which is also the default.
    std::optional<QFont> schriftWaehlen(const QFont&, const QString&) override { return std::nullopt; }
    std::optional<QColor> farbeWaehlen(const QColor&, const QString&) override { return std::nullopt; }
    QStringList drucker() override { return {QStringLiteral("Büro")}; }
    QString standardDrucker() override { return QStringLiteral("Büro"); }
    std::optional<dialoge::Druckerwahl> druckerWaehlen(const dialoge::Druckerwahl&) override {
        return std::nullopt;
    }

  private:
    // Shared by inputs, file and folder choices. It returns and removes the first queued value
    // whose key is a substring of text, or nullopt when none matches.
    std::optional<QString> nimm(const QString& text) {
        for (auto i = werte_.begin(); i != werte_.end(); ++i)
            if (text.contains(i->first)) {
                const QString w = i->second;
                werte_.erase(i);
                return w;
            }
        return std::nullopt;
    }
    // Deques keep the rules in insertion order and allow erasing from the middle.
    std::deque<std::pair<QString, QString>> werte_;
    std::deque<std::pair<QString, dialoge::Antwort>> antworten_;
};

// --- Long, realistic data ---

const QString LangeKundennummer = QStringLiteral("K-100234");
// The supplier's number: the purchase order is addressed to it, and every article names it as
// supplier.
const QString LangeLieferantennummer = QStringLiteral("L-700012");

// Only number, firm and address vary; every other field gets the same long value, so each customer
// fills every column and editor field a view can show.
KundeSatz langerKunde(const QString& nummer, const QString& firma, const QString& strasse, const QString& plz,
                      const QString& ort) {
    KundeSatz k;
    k.kundennummer = nummer;
    k.firma = firma;
    k.vorname = QStringLiteral("Maximilian-Alexander");
    k.nachname = QStringLiteral("Oberhuber-Steinwender");
    k.ansprechpartner = QStringLiteral("Ing. Mag. (FH) Theresia Hinterberger-Walcher");
    k.strasse = strasse;
    k.postleitzahl = plz;
    k.ort = ort;
    k.land = QStringLiteral("Österreich");
    k.telefon = QStringLiteral("+43 316 / 123 45 67-890");
    k.telefax = QStringLiteral("+43 316 / 123 45 67-899");
    k.email = QStringLiteral("buchhaltung@oberhuber-steinwender.example");
    k.internet = QStringLiteral("https://www.oberhuber-steinwender-tischlerei.example");
    // Eight digits before the decimal point, so a total shown with thousands separators needs room
    // for "12.345.678,90".
    k.gesamtumsatz = 12345678.9;
    k.steuerbareumsaetze = true;  // the editors show their VAT rows
    return k;
}

// One row of the nine long articles. Its fields feed the article records, the register keys and
// the positions of the first five documents.
struct LangerArtikel {
    const char* nummer;
    const char* name;  // 31–52 letters
    double vk;
    double bestand;
    double menge;  // in the documents
};
// Nine entries. Their count sets the register keys written, the positions of the four shorter
// documents, and how many positions of the first invoice take a fixed quantity. Entry 0 is the
// article the walk opens in the editor.
const LangerArtikel LangeArtikel[] = {
    {"ART-100234-XL", "Servicepauschale Inbetriebnahme Wärmepumpenanlage", 1234.5, 0, 1},
    {"ART-100235-0815", "Mehrwegpfand Getränkekiste 20er", 3.3, 99999, 1250},
    {"HZ-4711-081512", "Edelstahl-Heizkörperventil thermostatisch DN 15", 148.9, 12345, 480},
    {"SAN-2024-000017", "Unterputz-Spülkasten mit Betätigungsplatte verchromt", 389.5, 8765, 96},
    {"EL-99887766-12", "Fehlerstromschutzschalter vierpolig 40 A 30 mA", 99.99, 4321, 250},
    {"WP-LW-2024-1207", "Luft-Wasser-Wärmepumpe Außeneinheit 12 kW", 98765.43, 17, 12},
    {"MAT-000123456", "Montagematerial Kleinteile und Befestigungstechnik", 12.5, 543210, 12500},
    {"ISO-55-13-2000", "Kautschuk-Isolierschlauch 13 mm Wandstärke 2 m", 7.85, 2500, 2500},
    {"DL-STD-TECH-01", "Techniker-Arbeitsstunde inklusive Anfahrt Wien", 98.4, 0, 1234.5},
};

// 76 customers more, a bigger firm's: firms alike in their first 18 to 23 characters, so that a list tells
// them apart only from the 24th on; surnames alike in their first letters, towns alike in their first words;
// real streets and towns all over the country.
std::vector<KundeSatz> VieleKunden() {
    // Twenty name beginnings. Two groups have three endings and the rest four, 78 firms in all;
    // the cap of 76 drops the last two endings of the last group.
    const std::pair<const char*, std::vector<const char*>> gruppen[] = {
        {"Tischlerei Johann Ober", {"mayr GmbH", "lechner & Söhne OG", "hauser KG", "leitner e.U."}},
        {"Installationen Franz Wi", {"mmer GmbH", "eser KG", "nkler OG", "ndhager Haustechnik GmbH"}},
        {"Raiffeisen-Lagerhaus ", {"Graz Land eGen", "Gleisdorf eGen", "Hartberg eGen", "Weiz eGen"}},
        {"Gemeinnützige Wohn",
         {"bau Steiermark GmbH", "ungsgesellschaft Kärnten", "baugenossenschaft Tirol"}},
        {"Bauunternehmung Schwarz",
         {"l GmbH", "enberger & Partner KG", "inger Hochbau GmbH", "mann Tiefbau OG"}},
        {"Dachdeckerei Pichler-R", {"auch GmbH", "ainer OG", "iedl KG", "oth Spenglerei GmbH"}},
        {"Heizungstechnik Kalten", {"brunner GmbH", "egger KG", "eck OG", "bacher Solar GmbH"}},
        {"Marktgemeinde Sankt ",
         {"Stefan ob Stainz", "Margarethen an der Raab", "Peter am Ottersbach", "Georgen an der Stiefing"}},
        {"Steuerberatung Mag. Ho", {"fer-Leitner KG", "lzer & Partner GmbH", "chegger OG", "rvath e.U."}},
        {"Elektro- und Installati", {"onstechnik Moser GmbH", "on Wagner-Fuchs KG", "onen Berger OG"}},
        {"Autohaus Zechmeister-", {"Pirker GmbH", "Pammer KG", "Prenner OG", "Pölzl e.U."}},
        {"Stadtwerke ", {"Leoben Energie GmbH", "Judenburg AG", "Kapfenberg GmbH", "Bruck an der Mur GmbH"}},
        {"Zimmerei und Holzbau Ei", {"bl GmbH", "bisberger KG", "chholzer OG", "sner & Töchter GmbH"}},
        {"Fliesenfachhandel Grub", {"er-Lechner GmbH", "mayr KG", "inger OG", "auer Keramik e.U."}},
        {"Gasthof und Hotel zum Go",
         {"ldenen Hirschen", "ldenen Löwen KG", "ldenen Adler GmbH", "ldenen Stern OG"}},
        {"Apotheke zur Heiligen ", {"Dreifaltigkeit KG", "Barbara OG", "Maria Hilf e.U.", "Elisabeth KG"}},
        {"Ordination Dr. med. Ka",
         {"rl Hinterleitner", "tharina Pölzl-Weber", "rin Gruber-Strasser", "i Oberhofer"}},
        {"Tischlerei Alois Leit", {"geb GmbH", "ner & Sohn KG", "ner Möbelbau OG", "ner Innenausbau e.U."}},
        {"Malermeister Johann Pu", {"cher GmbH", "tz KG", "chleitner OG", "rkhart e.U."}},
        {"Installationstechnik Fr", {"iedl GmbH", "ühwirth KG", "iesenbichler OG", "ischmann e.U."}},
    };
    // Sixteen streets. 5 shares no factor with 16, so (n*5)%16 runs through every street once in
    // each run of 16 customers.
    const char* strassen[] = {"Annenstraße",
                              "Griesplatz",
                              "Herrengasse",
                              "Mariahilfer Straße",
                              "Landstraßer Hauptstraße",
                              "Linzer Straße",
                              "Wiener Straße",
                              "Salzburger Straße",
                              "Kärntner Straße",
                              "Triester Straße",
                              "Obere Hauptstraße",
                              "Untere Hauptstraße",
                              "Schillerstraße",
                              "Bahnhofstraße",
                              "Kirchengasse",
                              "Gewerbepark Süd"};
    // Sixteen postcodes with towns, picked by (n*7)%16: n=0 gives 8010 Graz-St. Leonhard, n=1
    // gives 6020 Innsbruck, n=2 gives 8605 Kapfenberg, and every town comes up once in 16.
    const std::pair<const char*, const char*> orte[] = {{"8010", "Graz-St. Leonhard"},
                                                        {"8045", "Graz-Andritz"},
                                                        {"8041", "Graz-Liebenau"},
                                                        {"8112", "Gratwein-Straßengel"},
                                                        {"9020", "Klagenfurt am Wörthersee"},
                                                        {"4020", "Linz"},
                                                        {"5020", "Salzburg"},
                                                        {"6020", "Innsbruck"},
                                                        {"1010", "Wien"},
                                                        {"1030", "Wien-Landstraße"},
                                                        {"3100", "St. Pölten"},
                                                        {"7000", "Eisenstadt"},
                                                        {"6900", "Bregenz"},
                                                        {"8700", "Leoben"},
                                                        {"8605", "Kapfenberg"},
                                                        {"8511", "Sankt Stefan ob Stainz"}};
    // Eight surnames handed out in turn, several alike in their first letters ("Ober…",
    // "Hinter…").
    const char* namen[] = {"Oberhuber-Steinwender", "Obermayr",     "Oberlechner",     "Oberhauser",
                           "Hinteregger",           "Hinterberger", "Schwarzenberger", "Pichler-Rauch"};
    std::vector<KundeSatz> r;
    int n = 0;
    for (const auto& [anfang, enden] : gruppen)
        for (const char* ende : enden) {
            // The break leaves only the inner loop. Once 76 customers exist, each later group's
            // inner loop stops at once, so no more are added.
            if (r.size() == 76) break;
            const auto& [plz, ort] = orte[(n * 7) % int(std::size(orte))];
            // Numbers run from K-100300 to K-100375 and never meet K-100234 to K-100236 or
            // L-700012. The firm is beginning plus ending, e.g. "Tischlerei Johann Ober" + "mayr
            // GmbH". The house number is 1+(n*37)%180: n=1 gives 38, n=5 gives 6.
            KundeSatz k = langerKunde(
                QStringLiteral("K-%1").arg(100300 + n), QString::fromUtf8(anfang) + QString::fromUtf8(ende),
                QStringLiteral("%1 %2")
                    .arg(QString::fromUtf8(strassen[(n * 5) % int(std::size(strassen))]))
                    .arg(1 + (n * 37) % 180),
                QString::fromLatin1(plz), QString::fromUtf8(ort));
            // Surnames repeat every eight customers. Even n gets "Theresia" and odd n
            // "Maximilian-Alexander".
            k.nachname = QString::fromUtf8(namen[n % int(std::size(namen))]);
            k.vorname = n % 2 ? QStringLiteral("Maximilian-Alexander") : QStringLiteral("Theresia");
            ++n;
            r.push_back(k);
        }
    return r;
}

const QString LangeGruppe = QStringLiteral("HLK");
const QString LangerGruppenname = QStringLiteral("Heizungs-, Lüftungs- und Klimatechnik Zubehörteile");

// Writes the whole stock: groups, customers, articles, settings, documents, the cash book and the
// fiscal log. Documents copy article and customer data from the in-memory vectors, so the vectors
// must be filled first.
void schreibeLangeDaten() {
    speichereWarengruppen(
        {{LangeGruppe, LangerGruppenname}, {QStringLiteral("SAN"), QStringLiteral("Sanitärinstallation")}});
    // The three long customers take indices 0 to 2. Index 0 (K-100234) is the one the walk picks
    // and the register is handed.
    std::vector<KundeSatz> kunden{
        langerKunde(LangeKundennummer,
                    QStringLiteral("Tischlerei Johann Oberhuber-Steinwender Gesellschaft m.b.H. & Co KG"),
                    QStringLiteral("Obere Hauptstraße 142/3/17"), QStringLiteral("8010"),
                    QStringLiteral("Graz-St. Leonhard")),
        langerKunde(QStringLiteral("K-100235"),
                    QStringLiteral("Elektro- und Installationsbetrieb Hinterberger-Walcher GmbH"),
                    QStringLiteral("Johann-Strauß-Gasse 1234/5/6"), QStringLiteral("9020"),
                    QStringLiteral("Klagenfurt am Wörthersee")),
        langerKunde(
            QStringLiteral("K-100236"), QStringLiteral("Gemeinnützige Wohnungsgenossenschaft Oberösterreich"),
            QStringLiteral("Landstraße 87-93"), QStringLiteral("4020"), QStringLiteral("Linz-Urfahr")),
    };
    KundeSatz l = langerKunde(
        LangeLieferantennummer,
        QStringLiteral("Großhandelsgesellschaft für Installationsbedarf Berger & Söhne"),
        QStringLiteral("Industriezeile 47-53"), QStringLiteral("5020"), QStringLiteral("Salzburg-Itzling"));
    // Appended last, the supplier is kunden.back() while the first five documents are built; the
    // 76 further customers are only appended after them.
    l.istlieferant = 1;
    kunden.push_back(l);

    std::vector<ArtikelSatz> artikel;
    for (const LangerArtikel& d : LangeArtikel) {
        ArtikelSatz a;
        a.artikelnummer = QString::fromUtf8(d.nummer);
        a.bezeichnung = QString::fromUtf8(d.name);
        a.zusatztext = QStringLiteral("Lieferzeit auf Anfrage, Preise exklusive Montage und Transport");
        a.warengruppe = LangeGruppe;
        a.vk = d.vk;
        // Three discounted prices at 95, 90 and 85 % of the sale price, and a purchase price at 60
        // %. For 1234.5 that is 1172.775, 1111.05, 1049.325 and 740.7.
        a.vk1 = d.vk * 0.95;
        a.vk2 = d.vk * 0.9;
        a.vk3 = d.vk * 0.85;
        a.ek = d.vk * 0.6;
        a.steuersatz = 20;
        a.einheit = QStringLiteral("Stk");
        a.lagerartikel = 1;
        a.bestand = d.bestand;
        a.mindestbestand = 1000;
        a.lieferant = LangeLieferantennummer;
        a.lieferantenname = QStringLiteral("Großhandelsgesellschaft für Installationsbedarf Berger & Söhne");
        a.lieferantartikelnummer = QStringLiteral("BRG-") + QString::fromUtf8(d.nummer);
        a.ean = QStringLiteral("9001234567890");
        artikel.push_back(a);
    }
    // Adds 291 copies to reach 300. Each copy's template is one of the nine long articles (i%9),
    // never an earlier copy.
    for (int i = 0; artikel.size() < 300; ++i) {
        ArtikelSatz a = artikel[std::size_t(i % int(std::size(LangeArtikel)))];
        a.artikelnummer =
            QStringLiteral("ART-%1-%2").arg(200000 + i).arg(i % 7 == 0 ? QStringLiteral("XL") : "0815");
        a.bezeichnung = QString::fromUtf8(LangeArtikel[i % int(std::size(LangeArtikel))].name) +
                        QStringLiteral(" Ausführung %1").arg(i);
        // Every fifth copy is priced in the millions: i=0 gets 1234567.89, whose 60 % purchase
        // price 740740.734 is the "740740,73" that Betragsbefunde rejects when it is shown without
        // separators.
        a.vk = i % 5 == 0 ? 1234567.89 + i : a.vk;
        a.ek = ZahlVon(a.vk) * 0.6;
        artikel.push_back(a);
    }
    speichereArtikel(artikel);
    // Labels of seven rows, as the designer shows them.
    const char* etikett[] = {"Artikelnummer", "Artikelbezeichnung",     "Preis",     "EAN",
                             "Warengruppe",   "Lieferantartikelnummer", "Zusatztext"};
    // Seven labels stored as EtikettVar0 to EtikettVar6.
    for (int n = 0; n < 7; ++n) setze(QStringLiteral("EtikettVar%1").arg(n), QString::fromLatin1(etikett[n]));
    // The register's first keys sell these articles, their captions as an assignment stores them.
    for (int i = 0; i < int(std::size(LangeArtikel)); ++i) {
        // Keys 0 to 8 get the nine long articles. Their names are at most 52 characters, so the
        // cut to 55 leaves every caption whole and the key has to wrap it.
        setze(QStringLiteral("KasseTouchArtNr%1").arg(i), QString::fromUtf8(LangeArtikel[i].nummer));
        setze(QStringLiteral("KasseTouchArtBez%1").arg(i), QString::fromUtf8(LangeArtikel[i].name).left(55));
    }

    // Invoices, an offer, a delivery note and an open purchase order, with long numbers and large amounts.
    std::vector<ZavevozSatz> belege;
    std::vector<PositionSatz> positionen;
    // Two invoices, an offer, a delivery note and a purchase order, built in this order.
    const std::pair<const char*, qint16> arten[] = {{"RE-2024-0012345", Rechnung},
                                                    {"RE-2024-0012346", Rechnung},
                                                    {"AN-2024-0004711", Angebot},
                                                    {"LS-2024-0008150", Lieferschein},
                                                    {"BE-2024-0000815", Bestellung}};
    // The count of documents built so far. It sets each one's date offset, its quantity multiplier
    // and which of the first three customers it goes to.
    int tag = 0;
    // Copies only the address fields; the e-mail is set apart, and only for these five documents.
    auto anschrift = [](ZavevozSatz& b, const KundeSatz& k) {
        b.kundennummer = k.kundennummer;
        b.firma = k.firma;
        b.vorname = k.vorname;
        b.nachname = k.nachname;
        b.strasse = k.strasse;
        b.postleitzahl = k.postleitzahl;
        b.ort = k.ort;
        b.land = k.land;
    };
    for (auto [nummer, art] : arten) {
        const bool bestellung = art == Bestellung;
        ZavevozSatz b;
        b.auftragsnummer = QString::fromLatin1(nummer);
        b.art = art;
        // The purchase order goes to the supplier, the others to kunden[tag%3]: K-100234,
        // K-100235, K-100236 and K-100234 again for the delivery note.
        const KundeSatz& k = bestellung ? kunden.back() : kunden[std::size_t(tag % 3)];
        anschrift(b, k);
        b.email = k.email;
        b.bearbeiter = QStringLiteral("Theresia Hinterberger-Walcher");
        b.bestellreferenz = QStringLiteral("Bestellung vom 05.03.2024, Projekt Wohnhausanlage Graz-Nord");
        b.zahlungsbedingungen = QStringLiteral("14 Tage 3 % Skonto, 30 Tage netto");
        // Dated 3 + tag days back at 9:30: the first invoice 3 days ago, the purchase order 7.
        b.auftragsdatum = DatumZeit::aus(QDate::currentDate().addDays(-3 - tag), QTime(9, 30));
        b.steuerbar = 1;
        if (tag == 0) {  // paid today, for the daily report
            b.zahldatum = DatumZeit::aus(QDate::currentDate(), QTime(10, 15));
            b.zahlart = QStringLiteral("Überweisung (SEPA-Lastschrift)");
        }
        // The first invoice has 40 positions: the long articles and 31 more.
        const int anzahl = tag == 0 ? 40 : int(std::size(LangeArtikel));
        for (int position = 1; position <= anzahl; ++position) {
            // Positions 10 to 40 of the first invoice use the first generated articles,
            // ART-200000-XL to ART-200030-0815.
            const ArtikelSatz& a = artikel[std::size_t(position - 1)];
            // The first nine positions take the quantities of the long articles, the rest take
            // their own position number (10 to 40).
            const double menge =
                position <= int(std::size(LangeArtikel)) ? LangeArtikel[position - 1].menge : position;
            PositionSatz p;
            p.auftragsnummer = b.auftragsnummer;
            p.auftragsart = art;
            p.dbPosition = qint16(position);
            p.artikelnummer = a.artikelnummer;
            p.artikelbezeichnung = a.bezeichnung;
            // Quantities grow with each document: the second invoice doubles them, the purchase
            // order has five times, e.g. 12500 × 5 = 62500 of the mounting material.
            p.menge = menge * (tag + 1);
            p.einheit = QStringLiteral("Stk");
            p.preis = a.vk;
            p.normalpreis = a.vk;
            p.einkaufspreis = ZahlVon(a.vk) * 0.6;
            p.steuer = 20;
            p.auftragsdatum = b.auftragsdatum;
            p.lieferdatum = b.auftragsdatum;
            // The number is position + 1 padded to eight digits: position 1 carries
            // SN-2024-00000002.
            p.seriennummer = QStringLiteral("SN-2024-%1").arg(position + 1, 8, 10, QLatin1Char('0'));
            positionen.push_back(p);
            // The net amount is summed from the positions as they are built, so it matches them.
            b.nettobetrag = ZahlVon(b.nettobetrag) + ZahlVon(p.menge) * ZahlVon(p.preis);
        }
        // Gross at 20 % tax, like each position's rate. The margin at 40 % of net mirrors the 60 %
        // purchase prices.
        b.bruttobetrag = ZahlVon(b.nettobetrag) * 1.2;
        b.erloes = ZahlVon(b.nettobetrag) * 0.4;
        belege.push_back(b);
        ++tag;
    }
    // A bigger firm's stock as a clerk has it all day: 80 customers whose long names are alike in their first
    // 18 characters and more, 300 articles, 500 documents over two years with amounts in the millions,
    // unpaid, due or dunned, each with a position or two of articles whose names are alike in their first
    // words.
    for (const KundeSatz& k : VieleKunden()) kunden.push_back(k);
    // The list saved holds 3 long customers, the supplier and 76 more: 80.
    speichereKunden(kunden);
    // Five documents exist, so i runs from 0 to 494, adding 495.
    for (int i = 0; belege.size() < 500; ++i) {
        // Customers are taken in turn over all 80 entries, the supplier included.
        const KundeSatz& k = kunden[std::size_t(i % int(kunden.size()))];
        ZavevozSatz b;
        // Of each five, i%5==3 is an offer, i%5==4 a delivery note and the other three are
        // invoices. The number follows the kind: i=0 gives RE-2024-0020000, i=3 gives
        // AN-2024-0020003.
        b.art = i % 5 == 3 ? Angebot : i % 5 == 4 ? Lieferschein : Rechnung;
        b.auftragsnummer = QStringLiteral("%1-2024-%2")
                               .arg(b.art == Rechnung  ? "RE"
                                    : b.art == Angebot ? "AN"
                                                       : "LS")
                               .arg(20000 + i, 7, 10, QLatin1Char('0'));
        anschrift(b, k);
        // Integer division spreads the documents over about two years: i=0 is dated 10 days back,
        // i=494 (494*720/495 = 718) 728 days back. Each falls due 30 days after its date.
        b.auftragsdatum = DatumZeit::aus(QDate::currentDate().addDays(-10 - i * 720 / 495), QTime(8, 0));
        b.faelligkeitsdatum = DatumZeit::aus(QDate::currentDate().addDays(20 - i * 720 / 495), QTime(0, 0));
        // Net rises from 1 000 000 by 23 876.54 per document, up to 12 795 010.76 at i=494.
        b.nettobetrag = 1000000 + 23876.54 * i;
        b.bruttobetrag = ZahlVon(b.nettobetrag) * 1.2;
        b.erloes = ZahlVon(b.nettobetrag) * 0.35;
        // Every third document has a discount and every fourth a deduction, so both columns are
        // filled.
        b.rabatt = i % 3 == 0 ? 12345.67 : 0;
        b.abschlag = i % 4 == 0 ? 2345.6 : 0;
        b.steuerbar = 1;
        // Invoices with i%6==0 are paid i/2 days back: i=0 today, i=6 three days ago.
        if (b.art == Rechnung && i % 6 == 0) {  // a few paid
            b.zahldatum = DatumZeit::aus(QDate::currentDate().addDays(-i / 2), QTime(11, 0));
            b.zahlart = QStringLiteral("Überweisung");
        } else if (b.art == Rechnung && i % 7 == 1) {  // some dunned
            b.mahnstatus = qint16(1 + i % 3);
            b.mahndatum1 = DatumZeit::aus(QDate::currentDate().addDays(-5), QTime(0, 0));
            b.mahndatum2 = b.mahndatum1;
            b.mahndatum3 = b.mahndatum1;
        }
        // One position for even i, two for odd i.
        for (int n = 0; n < 1 + i % 2; ++n) {
            // The index stays in 9..299, so these positions only use generated articles: i=1, n=1
            // gives 9+(3+11)%291 = 23.
            const ArtikelSatz& a = artikel[std::size_t(9 + (i * 3 + n * 11) % 291)];
            PositionSatz p;
            p.auftragsnummer = b.auftragsnummer;
            p.auftragsart = b.art;
            p.dbPosition = qint16(n + 1);
            p.artikelnummer = a.artikelnummer;
            p.artikelbezeichnung = a.bezeichnung;
            // Quantities from 1 to 7.
            p.menge = 1 + (i + n) % 7;
            p.einheit = QStringLiteral("Stk");
            p.preis = a.vk;
            p.normalpreis = a.vk;
            p.einkaufspreis = a.ek;
            p.steuer = 20;
            p.auftragsdatum = b.auftragsdatum;
            p.lieferdatum = b.auftragsdatum;
            positionen.push_back(p);
        }
        belege.push_back(b);
    }
    speichereBelege(belege, positionen);

    // The cash book of this month and the receipts of the fiscal log.
    const QString heute = QDate::currentDate().toString(QStringLiteral("dd.MM.yyyy"));
    // The cash book is created when it does not exist yet.
    datenbank::Verbindung kassenbuch = OeffneOderErstelleDatenbank(Dateien::Kassenbuch);
    // Running balance after each line: 1234567.89, then 2222222.21, then 122222.21 after the 2 100
    // 000 paid out.
    double saldo = 0;
    for (auto [text, zugang, abgang, beleg] :
         {std::tuple{"Bareinlage Geschäftsführung Anfangsbestand", 1234567.89, 0.0, ""},
          {"BarbelegNr.: 123456 Tischlerei Johann Oberhuber-Steinwender", 987654.32, 0.0, "RE-2024-0012345"},
          {"Kassa > Bank Einzahlung Raiffeisenlandesbank Steiermark", 0.0, 2100000.0, ""}}) {
        saldo += zugang - abgang;
        // Each row stores the balance after its own line, with today's date as text in dd.MM.yyyy.
        kassenbuch.fuehreAus(
            u"INSERT INTO Kassenbuch (Zavevozsnummer, Belegdatum, Zugang, Abgang, Saldo, Buchungstext, "
            u"Buchungstext_Zusatz, Benutzer, Reserve1) VALUES (?, ?, ?, ?, ?, ?, ?, ?, '')",
            {QString::fromLatin1(beleg), heute, zugang, abgang, saldo, QString::fromUtf8(text),
             QStringLiteral("Projekt Wohnhausanlage Graz-Nord, Bauteil C"),
             QStringLiteral("Theresia Hinterberger-Walcher")});
    }
    // The fiscal database is created first because it is then opened with OeffneDatenbank, not the
    // open-or-create call.
    ErstelleFiscalDatenbank();
    datenbank::Verbindung fiskal = OeffneDatenbank(Dateien::Fiscal);
    // Three receipts, 1234560 to 1234562, for RE-2024-0012345 to RE-2024-0012347, at 10:15 to
    // 10:17, with amounts from 1234567.89 upward. The code string takes today's ISO date at its
    // %1.
    for (int i = 0; i < 3; ++i)
        fiskal.fuehreAus(
            u"INSERT INTO Kommunikation (barbelegnummer, auftragsnummer, datum, zahlart, betrag, "
            u"belegzusatztext, EFSTA_Link, EFSTA_Code, EFSTA_Label) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)",
            {qint64(1234560 + i), QStringLiteral("RE-2024-001234%1").arg(5 + i),
             QDateTime(QDate::currentDate(), QTime(10, 15 + i)).toString(Qt::ISODate),
             QStringLiteral("Kreditkarte (Mastercard)"), 1234567.89 + i,
             QStringLiteral("Anzahlung laut Auftragsbestätigung vom 05.03.2024"),
             QStringLiteral("https://rksv.example.at/beleg?id=AT1-K1-2024-1234560"),
             QStringLiteral("_R1-AT1_K1_2024-1234560_%1_1234567,89_0,00_0,00_0,00_0,00_AAAA_U:ATU12345678-01_"
                            "0_ABCDEFGHIJ")
                 .arg(QDate::currentDate().toString(Qt::ISODate)),
             QStringLiteral("AT1")});
}

// The key for the register's findings in a sale, kept apart from "Zavevoz_Kasse", which the same
// window gets while its keys are being edited.
const QString KasseImVerkauf = QStringLiteral("Zavevoz_Kasse Verkauf");

// The register's keys in a sale: each caption on up to three lines, shortened with "…" only past three lines;
// one size for all keys, at least the list font's.
QStringList Tastenbefunde(QWidget* kasse) {
    // Collects findings over every visible key that sells an article; empty keys are skipped.
    QStringList f;
    std::optional<double> groesse;
    int zweizeilig = 0;
    for (const Touchtaste* t : kasse->findChildren<Touchtaste*>()) {
        if (!t->isVisible() || t->artikelnummer().isEmpty()) continue;
        const QStringList zeilen = t->gezeigteBeschriftung().split(u'\n');
        // All lines but the last, joined by "|". An ellipsis there means the caption was cut
        // before its last line.
        const QString ohneEnde = QStringList(zeilen.mid(0, zeilen.size() - 1)).join(u'|');
        // A caption fails on more than three lines, on an ellipsis before its last line, or on a
        // cut last line with fewer than three lines. "Edelstahl-Heizkörperventil…" on one line
        // fails because two more lines were free; a third line ending in "…" passes.
        if (zeilen.size() > 3 || ohneEnde.contains(QChar(0x2026)) ||
            (zeilen.last().endsWith(QChar(0x2026)) && zeilen.size() < 3))
            f << QStringLiteral("Taste %1: \"%2\" gezeigt als \"%3\"")
                     .arg(t->objectName(), t->text(), zeilen.join(u'|'));
        // Each finding of UngetrennteUmbrueche on the caption and its shown form is added under
        // the key's name.
        for (const QString& b : UngetrennteUmbrueche(t->text(), t->gezeigteBeschriftung()))
            f << QStringLiteral("Taste %1: %2").arg(t->objectName(), b);
        // The bool adds 1 for every key shown on two lines or more.
        zweizeilig += zeilen.size() >= 2;
        const double punkte = t->beschriftungsschrift().pointSizeF();
        // Compared with the previous key only, so sizes 10, 10, 12, 12 give one finding, at the
        // third key.
        if (groesse && *groesse != punkte)
            f << QStringLiteral("Taste %1 in %2 pt, andere in %3 pt")
                     .arg(t->objectName())
                     .arg(punkte)
                     .arg(*groesse);
        groesse = punkte;
        if (punkte < zustand().ListenSchriftgroesse)
            f << QStringLiteral("Taste %1 in %2 pt, kleiner als die Listenschrift (%3 pt)")
                     .arg(t->objectName())
                     .arg(punkte)
                     .arg(zustand().ListenSchriftgroesse);
    }
    // With no key seen, the size checks have nothing to say, so that is itself a finding; so is a
    // sale where no caption needed a second line.
    if (!groesse) f << QStringLiteral("keine belegte Taste zu sehen");
    if (zweizeilig == 0) f << QStringLiteral("keine Taste mit zwei Zeilen zu sehen");
    return f;
}

// The register's sale lines: every article number whole beside amounts in the millions.
QStringList Verkaufszeilenbefunde(QWidget* w) {
    QStringList f;
    // Called only for the register window, so the cast holds.
    auto* kasse = static_cast<Zavevoz_Kasse*>(w);
    auto* liste = w->findChild<Listenfeld*>(QStringLiteral("ListView1"));
    bool millionen = false;
    // Column 5 counts as millions at 12 characters or more: "1.234.567,89" has 12.
    for (int z = 0; z < liste->zeilen(); ++z) {
        millionen = millionen || liste->text(z, 5).size() >= 12;
        // The article number drawn on the row must equal the list's column 1 text exactly. Rows
        // are reported counting from 1.
        if (kasse->gezeigteArtikelnummer(z) != liste->text(z, 1))
            f << QStringLiteral("Zeile %1: \"%2\" gezeigt als \"%3\"")
                     .arg(z + 1)
                     .arg(liste->text(z, 1), kasse->gezeigteArtikelnummer(z));
    }
    if (!millionen) f << QStringLiteral("keine Zeile mit einem Betrag in Millionen");
    return f;
}

// A step of the walk. A name with "(" is a menu action, a name the main window knows as an element
// is a button, and any other name stands only for vorher, which then opens the window itself.
struct Fensterweg {
    QString name;                  // menu entry or button
    // May be empty for actions and buttons. For the third kind it is called unconditionally, so it
    // has to be set.
    std::function<void()> vorher;  // what it needs
    // Every name here must reach the window closer before the step counts as done.
    QStringList fenster;           // the windows it opens
};

// The lists of a window that it shows.
std::vector<QAbstractItemView*> sichtbareListen(QWidget* fenster) {
    std::vector<QAbstractItemView*> r;
    // Header views, views without a model and views of another top-level window (a dialog parented
    // to this one) are left out.
    for (auto* v : fenster->findChildren<QAbstractItemView*>())
        if (v->isVisible() && !qobject_cast<QHeaderView*>(v) && v->window() == fenster->window() &&
            v->model())
            r.push_back(v);
    return r;
}

// Amounts of a thousand and more in a list without their thousands separated ("740740,73"), as no amount of
// the program is shown; a count shown as an amount ("1,00") in a column of counts.
QStringList Betragsbefunde(QWidget* fenster) {
    // A whole text of four or more digits, a comma and two to four decimals. "740740,73" matches;
    // "740.740,73" and "999,99" do not.
    static const QRegularExpression ohnePunkt(QStringLiteral("^-?\\d{4,},\\d{2,4}$"));
    QStringList f;
    for (QAbstractItemView* v : sichtbareListen(fenster)) {
        const QAbstractItemModel* m = v->model();
        // Only the first 200 rows of each list, in every column.
        for (int z = 0; z < std::min(m->rowCount(), 200); ++z)
            for (int s = 0; s < m->columnCount(); ++s) {
                const QString text = m->index(z, s).data().toString().trimmed();
                const QString spalte = m->headerData(s, Qt::Horizontal).toString();
                if (ohnePunkt.match(text).hasMatch())
                    f << QStringLiteral("%1: Zeile %2, \"%3\": \"%4\" ohne Tausenderpunkt")
                             .arg(v->objectName())
                             .arg(z + 1)
                             .arg(spalte, text);
                // A column headed "Rechnungen" or "Anzahl" holds counts, so any comma there, as in
                // "1,00", is a finding.
                if ((spalte == u"Rechnungen" || spalte == u"Anzahl") && text.contains(u','))
                    f << QStringLiteral("%1: Zeile %2, \"%3\": Anzahl \"%4\" als Betrag")
                             .arg(v->objectName())
                             .arg(z + 1)
                             .arg(spalte, text);
            }
    }
    return f;
}

// Boxes a user types into that nothing on the window names (an empty box says nothing; a choice box shows its
// choice): no label whose buddy it is (or the first box of its row is), no caption, heading or frame title
// that shares a word with its name, no hint text in the box.
QStringList UnbeschrifteteFelder(QWidget* fenster) {
    QSet<const QWidget*> beschriftet;
    QStringList texte;
    // A label's buddy counts as named even when the label is hidden, but only visible labels add
    // their text.
    for (const QLabel* l : fenster->findChildren<QLabel*>()) {
        if (l->buddy()) beschriftet.insert(l->buddy());
        if (l->isVisible()) texte << l->text();
    }
    for (const QGroupBox* g : fenster->findChildren<QGroupBox*>())
        if (g->isVisible()) texte << g->title();
    for (const QAbstractButton* k : fenster->findChildren<QAbstractButton*>())
        if (k->isVisible()) texte << k->text();
    for (const QHeaderView* h : fenster->findChildren<QHeaderView*>())
        if (h->isVisible() && h->model())
            for (int s = 0; s < h->count(); ++s)
                texte << h->model()->headerData(s, h->orientation()).toString();
    // All visible captions, titles and column headers in one text, for the substring searches
    // below.
    const QString alle = texte.join(u'\n');
    QStringList f;
    for (QWidget* w : fenster->findChildren<QWidget*>()) {
        if (!w->isVisible() || w->window() != fenster->window()) continue;
        // Line edits inside a combo box or spin box are those boxes' own editors and do not count;
        // a spin box counts itself. Combo boxes never count, since they show their choice.
        const bool feld = (qobject_cast<QLineEdit*>(w) && !qobject_cast<QComboBox*>(w->parentWidget()) &&
                           !qobject_cast<QAbstractSpinBox*>(w->parentWidget())) ||
                          qobject_cast<QAbstractSpinBox*>(w);
        if (!feld || beschriftet.contains(w)) continue;
        // Read-only fields and fields with a hint text pass.
        if (auto* t = qobject_cast<QLineEdit*>(w); t && (t->isReadOnly() || !t->placeholderText().isEmpty()))
            continue;
        const QString name = w->accessibleName();
        // The first word of the accessible name without commas and colons: "Firma, Name:" gives
        // "Firma". If it occurs anywhere in the window's texts, the box is named.
        const QString wort = name.section(u' ', 0, 0).remove(u',').remove(u':');
        if (!wort.isEmpty() && alle.contains(wort, Qt::CaseInsensitive)) continue;
        bool genannt = false;
        // Otherwise every run of word characters of three or more in the texts is looked for in
        // the accessible name. A label "Postleitzahl/Ort" gives "Ortschaft des Kunden" a match on
        // "Ort".
        static const QRegularExpression trenner(QStringLiteral("[^\\w]+"));
        for (const QString& t : alle.split(trenner, Qt::SkipEmptyParts))
            if (t.size() >= 3 && name.contains(t, Qt::CaseInsensitive)) genannt = true;
        // A row of boxes under one label ("x/y bis x1/y1"): the label names the row's first box.
        for (const QWidget* b : beschriftet)
            if (b != w && b->parentWidget() == w->parentWidget() && b->isVisible() &&
                std::abs(b->y() - w->y()) < 4 && b->x() < w->x())
                genannt = true;
        if (genannt) continue;
        // The finding names the box by object name and accessible name, so an empty accessible
        // name shows as "()".
        f << QStringLiteral("%1 (%2) ohne Beschriftung").arg(w->objectName(), w->accessibleName());
    }
    return f;
}

// The last row of a list of entries that shows nothing but "0" (a new entry's row).
QStringList Nullzeilen(QWidget* fenster) {
    // Each row of each visible list is looked at, not only the last.
    QStringList f;
    for (QAbstractItemView* v : sichtbareListen(fenster)) {
        const QAbstractItemModel* m = v->model();
        const auto* baum = qobject_cast<QTreeView*>(v);
        for (int z = 0; z < m->rowCount(); ++z) {
            bool null = false, sonst = false;
            for (int s = 0; s < m->columnCount(); ++s) {
                // Tree views skip hidden columns and columns narrower than 4 px; other views look
                // at every column.
                if (baum && (baum->isColumnHidden(s) || baum->columnWidth(s) < 4)) continue;
                const QString text = m->index(z, s).data().toString().trimmed();
                // A row fails when some cell is "0" and no cell holds anything else; empty cells
                // count for neither.
                if (text == u"0")
                    null = true;
                else if (!text.isEmpty())
                    sonst = true;
            }
            if (null && !sonst)
                f << QStringLiteral("%1: Zeile %2 zeigt nur \"0\"").arg(v->objectName()).arg(z + 1);
        }
    }
    return f;
}

}  // namespace

class Fenstergroesse : public ProgrammTest {
  protected:
    // The scripted dialogs go in before the data is written. setzeDialoge hands back the dialogs
    // it replaces, which are kept in skript_ for TearDown.
    void SetUp() override {
        ProgrammTest::SetUp();
        auto eigene = std::make_unique<Fensterdialoge>();
        // The raw pointer is taken before ownership moves. It only holds between SetUp and
        // TearDown, while these dialogs are installed.
        weg_ = eigene.get();
        skript_ = dialoge::setzeDialoge(std::move(eigene));
        // A failing assertion ends SetUp here, before any data is written.
        ASSERT_TRUE(ablage_.isValid());
        schreibeLangeDaten();
    }
    void TearDown() override {
        // The earlier dialogs are put back before the base class tears down.
        dialoge::setzeDialoge(std::move(skript_));
        ProgrammTest::TearDown();
    }
    Fensterdialoge& weg() { return *weg_; }
    // Files of the test live in a temporary directory that is removed with the fixture.
    QString ablage(const QString& name) const { return ablage_.path() + u'/' + name; }

    // The findings of a window (or a part of the main window) as it is shown, with each tab shown once;
    // with FENSTERBILDER set, its pictures.
    void pruefe(QWidget* fenster, const QString& name, const QStringList& ausgenommen = {}) {
        // operator[] creates an empty entry on first use. gepruefte_ keeps each name once, in the
        // order first checked.
        QStringList& f = befunde_[name];
        if (!gepruefte_.contains(name)) gepruefte_ << name;
        // The size check always measures the top-level window, also when only a part of it is
        // being checked.
        for (const QString& b : ZuGrossesFenster(*fenster->window())) f << b;
        QCoreApplication::processEvents();
        // Gathers the findings of the state shown now. A finding already recorded for this name,
        // e.g. from an earlier tab, is not added again.
        auto sieh = [&](const QString& teil) {
            QStringList b = Sichtpruefung(*fenster, ausgenommen);
            // The export for the accounting program shows its numbers as the file has them.
            if (!name.startsWith(u"Zavevoz_BMD")) b << Betragsbefunde(fenster);
            b << UnbeschrifteteFelder(fenster) << Nullzeilen(fenster);
            for (const QString& e : std::as_const(b))
                if (!f.contains(e)) f << e;
            if (const QByteArray ordner = qgetenv("FENSTERBILDER"); !ordner.isEmpty()) {
                QDir().mkpath(QString::fromLocal8Bit(ordner));
                // The picture's name is the window name plus "_" and the tab, with every run of
                // other characters turned into "-": "Hauptform Übersicht" gives
                // "Hauptform-Übersicht". A name checked twice overwrites its picture.
                QString datei = name + (teil.isEmpty() ? QString() : u'_' + teil);
                datei.replace(QRegularExpression(QStringLiteral("[^A-Za-z0-9_äöüÄÖÜß-]+")),
                              QStringLiteral("-"));
                fenster->grab().save(QString::fromLocal8Bit(ordner) + u'/' + datei + QStringLiteral(".png"));
            }
        };
        // With tab widgets each visible, enabled tab is opened and checked in turn; only a window
        // without one is checked once as it stands.
        bool reiter = false;
        for (QTabWidget* t : fenster->findChildren<QTabWidget*>()) {
            // Visibility is judged relative to the window. A tab widget on an outer page that is
            // not current when its turn comes is skipped, because the outer widget is put back
            // first.
            if (!t->isVisibleTo(fenster) && t != fenster) continue;
            reiter = true;
            // The tab shown before is restored afterwards, so later checks and steps find the
            // window as it was.
            const int vorher = t->currentIndex();
            for (int i = 0; i < t->count(); ++i) {
                if (!t->isTabVisible(i) || !t->isTabEnabled(i)) continue;
                t->setCurrentIndex(i);
                QCoreApplication::processEvents();
                // A tab that refuses to open would show another tab's page in its place.
                if (t->currentIndex() != i || !t->widget(i)->isVisible())
                    f << QStringLiteral("Reiter \"%1\" öffnet nicht").arg(t->tabText(i));
                sieh(t->objectName() + u'-' + QString::number(i));
            }
            t->setCurrentIndex(vorher);
        }
        if (!reiter) sieh({});
    }

    // What a clerk needs of the main window's views at 1024×768 with the firm's data: names told apart by at
    // least 24 characters (firm, name and town of a customer by 12), shortened ones with their tool tip, the
    // due date and the amounts whole in view, an empty chart giving its room to the list, the info line and
    // the details box naming what is chosen in the view and nothing cut without "…".
    void pruefeAnsicht(Zavevoz_Hauptform& h, const QString& knopf, const QString& ansicht) {
        // Findings go under the same key as pruefe used for this view.
        QStringList& f = befunde_[ansicht];
        // A list missing by name is a finding in itself. Each finding of ZuWenigVomNamen is
        // prefixed with the list's name.
        auto namen = [&](const char* liste, const QString& spalte, int zeichen) {
            auto* l = h.findChild<QAbstractItemView*>(QString::fromLatin1(liste));
            if (!l) return void(f << QStringLiteral("keine Liste %1").arg(QString::fromLatin1(liste)));
            for (const QString& b : ZuWenigVomNamen(*l, spalte, zeichen))
                f << QString::fromLatin1(liste) + QStringLiteral(": ") + b;
        };
        // Label9 is the main window's info line, read by the document, customer and article views
        // below.
        auto* info = static_cast<QLabel*>(h.element(QStringLiteral("Label9")));
        // A text column a list cannot give its room: wholly out of view to the right, never a few characters
        // of it on every row ("8010 …").
        auto ganzOderDahinter = [&](const char* liste, const QString& spalte, int zeichen) {
            auto* l = h.findChild<QTreeView*>(QString::fromLatin1(liste));
            const QAbstractItemModel* m = l->model();
            for (int s = 0; s < m->columnCount(); ++s) {
                if (m->headerData(s, Qt::Horizontal).toString() != spalte) continue;
                if (l->header()->sectionViewportPosition(s) >= l->viewport()->width()) return;
                for (const QString& b : ZuWenigVomNamen(*l, spalte, zeichen))
                    f << QString::fromLatin1(liste) + QStringLiteral(": ") + b;
            }
        };
        if (knopf == u"Command1") {
            namen("ListView1", QStringLiteral("Kunde"), 24);
            // The kinds whole, the address out of view rather than cut to its postcode; the 40 positions of
            // the invoice chosen with their names and amounts.
            namen("ListView1", QStringLiteral("Art"), 9);
            ganzOderDahinter("ListView1", QStringLiteral("Adresse"), 16);
            namen("ListView3", QStringLiteral("Bezeichnung"), 24);
            // The view has RE-2024-0012345 chosen, the invoice written with 40 positions.
            if (h.ListView3()->zeilen() != 40)
                f << QStringLiteral("ListView3 zeigt %1 Positionen, nicht 40").arg(h.ListView3()->zeilen());
            // The details box must keep its lines unwrapped. A shown line passes when equal to its
            // own line or a prefix of it ending in "…": "Tischlerei Johann Oberhuber…" passes for
            // the firm's long name.
            auto* details = h.findChild<Kurzzeilenfeld*>(QStringLiteral("RichTextBox1"));
            const QStringList zeilen = details->toPlainText().split(u'\n');
            const QStringList gezeigt = details->gezeigteZeilen();
            if (gezeigt.size() != zeilen.size()) f << QStringLiteral("RichTextBox1: Zeilen umbrochen");
            for (qsizetype i = 0; i < std::min(zeilen.size(), gezeigt.size()); ++i)
                if (gezeigt[i] != zeilen[i] &&
                    !(gezeigt[i].endsWith(QChar(0x2026)) && zeilen[i].startsWith(gezeigt[i].chopped(1))))
                    f << QStringLiteral("RichTextBox1: \"%1\" gezeigt als \"%2\"").arg(zeilen[i], gezeigt[i]);
            if (!info->text().contains(u"RE-2024-0012345"))
                f << QStringLiteral("Label9: \"%1\"").arg(info->text());
        } else if (knopf == u"Command12" || knopf == u"Command3") {
            // Nothing is chosen yet in the view: the info line names no document.
            if (!info->text().isEmpty()) f << QStringLiteral("Label9 zeigt \"%1\"").arg(info->text());
        }
        // Customer names must tell apart the firms, which are alike up to their 24th character,
        // and the surnames and towns alike in their first letters and words.
        if (knopf == u"Command12") {
            namen("ListView1", QStringLiteral("Firma"), 24);
            namen("ListView1", QStringLiteral("Name"), 12);
            namen("ListView1", QStringLiteral("Ort"), 12);
            namen("ListView1", QStringLiteral("Strasse"), 16);
        }
        // ART-200000-XL is the generated article priced 1234567.89, found by its number in column
        // 1 and its price by header.
        if (knopf == u"Command3") {
            // Prices with thousands separated, as the document list has them.
            Listenfeld* l = h.ListView1();
            bool gefunden = false;
            for (int z = 0; z < l->zeilen(); ++z)
                if (l->text(z, 1) == u"ART-200000-XL") {
                    gefunden = true;
                    if (l->text(z, QStringLiteral("netto VK")) != u"1.234.567,89")
                        f << QStringLiteral("netto VK \"%1\"").arg(l->text(z, QStringLiteral("netto VK")));
                }
            if (!gefunden) f << QStringLiteral("ART-200000-XL nicht gelistet");
        }
        // The overview view stores its list height first; the dunning view, reached later in the
        // same loop, must give the list at least 150 px more. Run the other way round, the height
        // would still be 0.
        if (knopf == u"Command21" || knopf == u"Command8") {
            namen("ListView2", QStringLiteral("Kunde"), 24);
            namen("ListView2", QStringLiteral("fällig am"), 10);
            auto* liste = h.findChild<QWidget*>(QStringLiteral("ListView2"));
            auto* grafik = h.findChild<QWidget*>(QStringLiteral("Graph1"));
            if (knopf == u"Command21") listenhoeheMitGrafik_ = liste->height();
            if (knopf == u"Command8") {
                // The dunning view shows no chart: its room goes to the list.
                if (grafik->isVisible()) f << QStringLiteral("leere Grafik sichtbar");
                if (liste->height() < listenhoeheMitGrafik_ + 150)
                    f << QStringLiteral("ListView2 %1 px hoch, mit Grafik %2 px")
                             .arg(liste->height())
                             .arg(listenhoeheMitGrafik_);
            }
        }
    }

    // Windows as they open: the customer editor's firm shown from its start, the article editor taking
    // typing at once, the cash book's amounts apart.
    void pruefeBeimOeffnen(QWidget* w, const QString& name) {
        QStringList& f = befunde_[name];
        // With the cursor at the end, the long firm name would open scrolled to its end.
        if (name == u"Zavevoz_Kundenform") {
            auto* firma = w->findChild<QLineEdit*>(QStringLiteral("Text4"));
            if (firma->cursorPosition() != 0)
                f << QStringLiteral("Text4 zeigt \"%1\" ab Zeichen %2")
                         .arg(firma->text())
                         .arg(firma->cursorPosition());
        }
        // focusWidget() gives the child of w that has or last had the focus; it must be an enabled
        // line edit inside the editor.
        if (name == u"Zavevoz_Artikelform") {
            auto* fokus = qobject_cast<QLineEdit*>(w->focusWidget());
            if (!fokus || !w->isAncestorOf(fokus) || !fokus->isEnabled())
                f << QStringLiteral("kein Eingabefeld hat den Fokus");
        }
        // The cash book's list is named "Listview1", with a lower-case v.
        if (name == u"Zavevoz_Kassenbuch")
            for (const QString& b :
                 BeruehrendeZahlen(*w->findChild<QAbstractItemView*>(QStringLiteral("Listview1"))))
                f << QStringLiteral("Listview1: ") + b;
    }

    // Controls a window's own test checks otherwise.
    static QStringList ausnahmen(const QString& fenster) {
        // Its two long choices wrap within their buttons (register/kassenbuchfenster_test.cpp).
        if (fenster == QLatin1String("Zavevoz_KassenbuchKonfigurieren")) return {"Option1", "Option2"};
        // The address ends its lines in "…", the key's caption wraps, and a sale line draws the article
        // number across the name's column (register/kasse_test.cpp).
        if (fenster == QLatin1String("Zavevoz_Kasse")) return {"Label6", "Command13", "ListView1"};
        // The fiscal service's reply columns are scrolled to; numbers, dates and amounts are checked whole in
        // register/belegnachdruck_test.cpp.
        if (fenster == QLatin1String("Zavevoz_Belegnachdruck")) return {"ListView1"};
        // Each name listed above is left out of Sichtpruefung for that window only; the main
        // window gets its own list.
        return {};
    }

    // A sorted map, so the final report lists windows in name order.
    std::map<QString, QStringList> befunde_;
    // Compared at the end with the names every window and view must have been checked under.
    QStringList gepruefte_;
    // Set by the overview view, read by the dunning view.
    int listenhoeheMitGrafik_ = 0;

  private:
    Fensterdialoge* weg_ = nullptr;
    std::unique_ptr<dialoge::Dialoge> skript_;
    QTemporaryDir ablage_;
};

TEST_F(Fenstergroesse, JedesFensterPasstAufDenBildschirmUndZeigtSeineTexteGanz) {
    // Two scanners of long names for the scanner choice.
    class Testscanner : public scanner::Scanner {
      public:
        // Always available with two devices; a scan returns an empty result.
        bool verfuegbar() override { return true; }
        std::vector<scanner::Geraet> geraete() override {
            return {{QStringLiteral("escl:https://192.168.178.44:443"),
                     QStringLiteral("Canon imageFORMULA DR-C225 II Office Document Scanner")},
                    {QStringLiteral("epson2:net:192.168.178.45"),
                     QStringLiteral("Epson WorkForce DS-790WN Netzwerk-Dokumentenscanner")}};
        }
        scanner::Scan scanneSeite(const QString&, const QString&) override { return {}; }
    };
    // The scope guard puts back the earlier scanner when the test body returns, also after a
    // failed assertion.
    auto vorigerScanner = scanner::setzeScanner(std::make_unique<Testscanner>());
    const auto scannerZurueck = qScopeGuard([&] { scanner::setzeScanner(std::move(vorigerScanner)); });
    // Assertions inside the lambda end only the lambda; the exit code is checked after it returns.
    const int code = starte([&](Zavevoz_Hauptform& h) {
        ASSERT_EQ(QGuiApplication::primaryScreen()->size(), QSize(1024, 768));
        // Looks a main-window element up by name and treats it as a button.
        auto knopf = [&h](const char* name) {
            return static_cast<QAbstractButton*>(h.element(QString::fromLatin1(name)));
        };
        // The main window's one list, taken once: after each view switch it shows that view's
        // rows.
        Listenfeld* liste = h.ListView1();
        // Command3 first, so that clicking Command1 always switches views, even when the documents
        // are already shown.
        auto dokumente = [&] {
            knopf("Command3")->click();
            knopf("Command1")->click();
        };
        // Builds the opener for a step. The literal's pointer is captured by value because the
        // opener runs after beleg has returned.
        auto beleg = [&](const char* nummer) {
            return [&, nummer] {
                dokumente();
                ASSERT_TRUE(klickeZeile(liste, QStringLiteral("Belegnr."), QString::fromLatin1(nummer)))
                    << nummer;
            };
        };
        auto kunde = [&] {
            knopf("Command1")->click();
            knopf("Command12")->click();
            // The customer number is searched in column 0, the article number in column 1.
            ASSERT_TRUE(klickeZeile(liste, 0, LangeKundennummer));
        };
        auto artikel = [&] {
            knopf("Command1")->click();
            knopf("Command3")->click();
            ASSERT_TRUE(klickeZeile(liste, 1, QString::fromUtf8(LangeArtikel[0].nummer)));
        };

        // The main window as a user on this screen has it: maximized.
        h.resize(Bildschirmflaeche);
        // Lets the resize be laid out before the first view is measured.
        QCoreApplication::processEvents();
        struct Ansicht {
            const char* knopf;
            const char* name;
        };
        // The overview view has to come before the dunning view, because the dunning check
        // compares list heights with it.
        for (const Ansicht& a :
             {Ansicht{"Command1", "Hauptform Belege"}, Ansicht{"Command12", "Hauptform Kunden"},
              Ansicht{"Command3", "Hauptform Artikel"}, Ansicht{"Command21", "Hauptform Übersicht"},
              Ansicht{"Command8", "Hauptform Mahnwesen"}}) {
            knopf(a.knopf)->click();
            QCoreApplication::processEvents();
            // A document chosen, so that the detail area lists its positions.
            if (QLatin1String(a.knopf) == QLatin1String("Command1")) {
                ASSERT_TRUE(
                    klickeZeile(liste, QStringLiteral("Belegnr."), QStringLiteral("RE-2024-0012345")));
            }
            // The key labels ("F1") lie on their toolbar buttons by design.
            pruefe(&h, QString::fromUtf8(a.name), {"Text2", "Text3", "Text4"});
            pruefeAnsicht(h, QString::fromLatin1(a.knopf), QString::fromUtf8(a.name));
            // The overview panel keeps the keyboard: neither the focus nor Tab and Shift+Tab reach the
            // controls it lies over (the list, the search field, the cost switch).
            if (QLatin1String(a.knopf) == QLatin1String("Command21")) {
                h.activateWindow();
                liste->setFocus(Qt::OtherFocusReason);
                QCoreApplication::processEvents();
                // Sixty key presses, 30 Tab then 30 Shift+Tab. Each time the focus is checked
                // first, so i counts the presses sent before it.
                for (int i = 0; i < 60; ++i) {
                    QWidget* fokus = QApplication::focusWidget();
                    ASSERT_TRUE(fokus) << i;
                    for (const char* unten : {"ListView1", "Text1", "Check4"}) {
                        QWidget* u = h.findChild<QWidget*>(QString::fromLatin1(unten));
                        EXPECT_FALSE(u && (fokus == u || u->isAncestorOf(fokus)))
                            << unten << " has the focus after " << i << " Tabs";
                    }
                    QKeyEvent tab(QEvent::KeyPress, i < 30 ? Qt::Key_Tab : Qt::Key_Backtab,
                                  i < 30 ? Qt::NoModifier : Qt::ShiftModifier);
                    // The key goes straight to the widget holding the focus, without the window
                    // system in between.
                    QApplication::sendEvent(fokus, &tab);
                    QCoreApplication::processEvents();
                }
            }
        }

        // The overview's statistics and rankings, each in its three chart modes: what they show fits, and
        // no two bars of a ranking read alike.
        knopf("Command21")->click();
        // The overview is shown again for the statistics, after the dunning view.
        QCoreApplication::processEvents();
        auto* grafik = h.findChild<Diagramm*>(QStringLiteral("Graph1"));
        ASSERT_NE(grafik, nullptr);
        const std::pair<const char*, const char*> statistiken[] = {{"Command26", "Zavevozseingänge"},
                                                                   {"Command27", "Netto Erlöse"},
                                                                   {"Command28", "offene Forderungen"},
                                                                   {"Command29", "Artikelumsätze"},
                                                                   {"Command30", "Kundenumsätze"}};
        for (const auto& [k, was] : statistiken) {
            h.findChild<QAbstractButton*>(QString::fromLatin1(k))->click();
            QCoreApplication::processEvents();
            // Each statistic is checked in three modes. The mode is part of the name, so every
            // mode keeps its own findings; Command25 moves on after each check.
            for (int n = 0; n < 3; ++n) {
                const QString ansicht = QStringLiteral("Hauptform Übersicht %1 Modus %2")
                                            .arg(QString::fromUtf8(was))
                                            .arg(grafik->modus());
                pruefe(&h, ansicht, {"Text2", "Text3", "Text4"});
                const QStringList balken = grafik->gezeigteKategorien();
                if (QLatin1String(k) == QLatin1String("Command29") ||
                    QLatin1String(k) == QLatin1String("Command30")) {
                    // A ranking needs at least five bars, and no two labels may be equal. Line
                    // breaks in a label are shown as spaces in the finding.
                    if (balken.size() < 5)
                        befunde_[ansicht] << QStringLiteral("Rangliste mit %1 Balken").arg(balken.size());
                    for (int i = 0; i < balken.size(); ++i)
                        for (int j = i + 1; j < balken.size(); ++j)
                            if (balken[i] == balken[j])
                                befunde_[ansicht] << QStringLiteral("Balken %1 und %2 beide \"%3\"")
                                                         .arg(i + 1)
                                                         .arg(j + 1)
                                                         .arg(QString(balken[i]).replace(u'\n', u' '));
                }
                h.findChild<QAbstractButton*>(QStringLiteral("Command25"))->click();
                QCoreApplication::processEvents();
            }
        }

        // What a window needs to show its lists filled, as a user fills them.
        auto gibEin = [](QWidget* w, const char* feld, const QString& text) {
            // A failed assertion ends only this lambda; the step goes on without the input.
            auto* f = w->findChild<QLineEdit*>(QString::fromLatin1(feld));
            ASSERT_TRUE(f) << feld;
            f->setText(text);
            // The Return key goes straight to the field, with "\r" as its text, as a keyboard
            // would send it.
            QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
            QApplication::sendEvent(f, &enter);
        };
        auto klicke = [](QWidget* w, const char* name) {
            auto* k = w->findChild<QAbstractButton*>(QString::fromLatin1(name));
            ASSERT_TRUE(k) << name;
            k->click();
        };
        // An import file of a supplier's real article list: long headers and values.
        const QString importdatei = ablage(QStringLiteral("import.csv"));
        {
            // The file holds one header row and one data row ending in CRLF, with the long
            // customer and article values of the stock.
            QFile f(importdatei);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            // Written as the firm's programs write it (Windows-1252).
            f.write(NachWindows1252(
                QStringLiteral("Kundennummer;Firmenbezeichnung laut Firmenbuch;Straße und Hausnummer;"
                               "Postleitzahl;Ort;Telefonnummer;E-Mail-Adresse;Artikelbezeichnung\r\n"
                               "K-100234;Tischlerei Johann Oberhuber-Steinwender Gesellschaft m.b.H. & Co "
                               "KG;Obere Hauptstraße 142/3/17;8010;Graz-St. Leonhard;+43 316 / 123 45 "
                               "67-890;buchhaltung@oberhuber-steinwender.example;Edelstahl-"
                               "Heizkörperventil thermostatisch DN 15\r\n")));
        }
        // Both imports with the file analysed.
        auto analysiere = [&](QWidget* w) {
            // The chosen file is queued for the title "Importdatei wählen" before Command10 asks
            // for it; Command11 then runs the analysis.
            weg().wert(QStringLiteral("Importdatei wählen"), importdatei);
            klicke(w, "Command10");
            klicke(w, "Command11");
            QCoreApplication::processEvents();
        };
        // Run by the closer before a window is checked, so its lists show data. Windows without an
        // entry are checked as they open.
        const std::map<QString, std::function<void(QWidget*)>> fuellen = {
            {"Zavevoz_Artikelimport",
             [&](QWidget* w) {
                 // A template chosen, so that its rules can be edited.
                 auto* vorlagen = w->findChild<Listenfeld*>(QStringLiteral("ListView1"));
                 ASSERT_TRUE(vorlagen && vorlagen->zeilen() > 0);
                 // The first template is chosen before the file is analysed.
                 vorlagen->waehleZeile(0);
                 analysiere(w);
             }},
            {"Zavevoz_Kundenimport", analysiere},
            {"Zavevoz_Twain",
             [&](QWidget* w) {
                 // A page shown, and the scanner choice with two scanners of long names.
                 auto* seiten = w->findChild<QAbstractItemView*>(QStringLiteral("File1"));
                 ASSERT_TRUE(seiten && seiten->model()->rowCount() > 0);
                 // The first page is both made current and clicked, as a mouse would do.
                 seiten->setCurrentIndex(seiten->model()->index(0, 0));
                 emit seiten->clicked(seiten->model()->index(0, 0));
                 QCoreApplication::processEvents();
                 pruefe(w, QStringLiteral("Zavevoz_Twain Seite"));
                 // Command1 opens the scanner choice as a modal dialog whose event loop runs
                 // inside the click. The 10 ms timer fires there, checks the dialog named
                 // "Quellenwahl" and rejects it, stopping itself, so an active timer afterwards
                 // means it never showed.
                 QTimer wahl;
                 wahl.setInterval(10);
                 QObject::connect(&wahl, &QTimer::timeout, [&] {
                     QWidget* d = QApplication::activeModalWidget();
                     if (!d || d->objectName() != u"Quellenwahl") return;
                     wahl.stop();
                     pruefe(d, QStringLiteral("Quellenwahl"));
                     static_cast<QDialog*>(d)->reject();
                 });
                 wahl.start();
                 klicke(w, "Command1");
                 EXPECT_FALSE(wahl.isActive()) << "the scanner choice did not show";
                 wahl.stop();
             }},
            {"Zavevoz_Lagerzugang",
             [&](QWidget* w) {
                 // Only a window with orders clicks the first. The "Ja" is queued for a question
                 // containing "Lagerzugang wirklich abbrechen" and is used only if such a question
                 // comes.
                 if (auto* bestellungen = w->findChild<QTreeView*>(QStringLiteral("ListView1"));
                     bestellungen && bestellungen->model()->rowCount() > 0) {
                     emit bestellungen->clicked(bestellungen->model()->index(0, 0));
                     weg().antwort(QStringLiteral("Lagerzugang wirklich abbrechen"), dialoge::Antwort::Ja);
                 }
             }},
            {"Zavevoz_Kasse",
             [&](QWidget* w) {
                 {
                     // The customer with the long address, as the pick dialog hands it over.
                     OeffnerErsatz kunde(OeffneKundenauswahl(),
                                         [] { zustand().GewaehlteKundennummer = LangeKundennummer; });
                     // Inside the braces, the customer pick sets the chosen number instead of
                     // showing its dialog, so Command1 hands over K-100234.
                     klicke(w, "Command1");
                 }
                 // The nine long articles, then the generated one priced in the millions, each
                 // entered by number. This gives Verkaufszeilenbefunde its row in millions.
                 for (const LangerArtikel& a : LangeArtikel) gibEin(w, "Text1", QString::fromUtf8(a.nummer));
                 // A line of a seven-digit total.
                 gibEin(w, "Text1", QStringLiteral("ART-200000-XL"));
                 // The question about cancelling the quick document is answered "Ja" so the sale
                 // can be left without a prompt.
                 weg().antwort(QStringLiteral("Schnellbeleg wirklich abbrechen"), dialoge::Antwort::Ja);
             }},
            {"Zavevoz_SN",
             [&](QWidget* w) {
                 // A document number prefix is typed before the search.
                 w->findChild<QLineEdit*>(QStringLiteral("Text2"))->setText(QStringLiteral("RE-2024"));
                 klicke(w, "Command1");
             }},
            {"Zavevoz_BMD",
             [&](QWidget* w) {
                 // The export is filtered to the current year, which holds the documents dated in
                 // the last days.
                 w->findChild<QLineEdit*>(QStringLiteral("Text1"))
                     ->setText(QString::number(QDate::currentDate().year()));
                 klicke(w, "cmd_auftraganzeigen");
             }},
        };
        // Before closing each window the closer calls this hook, and it records every closed
        // window's name.
        Fensterschliesser schliesser(&h);
        schliesser.setzeVorSchliessen([&](QWidget* w) {
            const QString name = fensterName(w);
            if (auto f = fuellen.find(name); f != fuellen.end()) {
                f->second(w);
                QCoreApplication::processEvents();
            }
            // The register in a sale, as a cashier has it all day, apart from the register editing its keys.
            if (name == u"Zavevoz_Kasse" &&
                !w->findChild<QAbstractButton*>(QStringLiteral("Check1"))->isChecked()) {
                // Only when Check1 is not checked. With it checked, the register is checked below
                // under "Zavevoz_Kasse". The final list requires both names, so the two register
                // steps must reach both states.
                pruefe(w, KasseImVerkauf, ausnahmen(name));
                // Both lists are appended as they are, without the duplicate check pruefe applies.
                befunde_[KasseImVerkauf] << Tastenbefunde(w) << Verkaufszeilenbefunde(w);
                // The sale lines are left out of the general check (a line draws across columns), their
                // column headers are not: no caption cut ("Ar…").
                for (const QString& b : AbgeschnitteneListenzellen(
                         *w->findChild<QAbstractItemView*>(QStringLiteral("ListView1"))))
                    if (b.startsWith(QLatin1String("Spaltenkopf"))) befunde_[KasseImVerkauf] << b;
                // The register in a sale skips the generic check and the checks on opening.
                return;
            }
            pruefeBeimOeffnen(w, name);
            pruefe(w, name, ausnahmen(name));
        });
        // Each step runs in this order. Steps that choose a document, customer or article change
        // the main window's view before they open their window.
        const std::vector<Fensterweg> wege = {
            {"datei(0)", {}, {"Zavevoz_Artikelimport"}},
            {"datei(1)", {}, {"Zavevoz_Kundenimport"}},
            {"datei(4)",
             [&] {
                 // The folder is created and queued for the backup's folder choice before the menu
                 // entry asks for it.
                 QDir().mkpath(ablage(QStringLiteral("sicherung")));
                 weg().wert(QStringLiteral("Verzeichnis für die Datensicherung"),
                            ablage(QStringLiteral("sicherung")));
             },
             {"Frame2"}},
            {"artikelstamm(0)", {}, {"Zavevoz_Warengruppen"}},
            {"artikelstamm(1)", {}, {"Zavevoz_Optionen"}},
            {"artikelstamm(2)", {}, {"Zavevoz_Settings"}},
            {"artikelstamm(5)", {}, {"Zavevoz_Grundeinstellungen"}},
            {"artikelstamm(6)", {}, {"Zavevoz_Formular"}},
            {"artikelstamm(7)", artikel, {"Zavevoz_Artikeletiketten"}},
            {"artikelstamm(8)", {}, {"Zavevoz_Kasse"}},
            {"Command36", {}, {"Zavevoz_Kasse"}},
            {"kundenmenu(1)", kunde, {"Zavevoz_Kundenform"}},
            {"artikelmenu(1)", artikel, {"Zavevoz_Artikelform"}},
            {"auftragmenue(1)", beleg("RE-2024-0012345"), {"Zavevoz_Zavevozform"}},
            {"auftragmenue(4)", beleg("RE-2024-0012345"), {"Zavevoz_Druckform"}},
            {"auftragmenue(6)", beleg("RE-2024-0012345"), {"Vorschaufenster"}},
            {"auftragmenue(12)", beleg("RE-2024-0012345"), {"frm_Barbeleg"}},
            {"lagermenue(1)", {}, {"Zavevoz_Lagerbestand"}},
            {"lagermenue(2)", {}, {"Zavevoz_Lagerzugang"}},
            {"lagermenue(3)", {}, {"Zavevoz_SN"}},
            {"lagermenue(4)", {}, {"Zavevoz_Lagerwert"}},
            {"lagermenue(5)", {}, {"Zavevoz_Inventur"}},
            {"sonderfunktionsmenue(1)", {}, {"Zavevoz_Newsletter"}},
            {"sonderfunktionsmenue(2)",
             [&] {
                 // A scanned page of a delivery note, as a scanner leaves it.
                 QDir().mkpath(dokumentenscan::Scanordner());
                 // A white 1024×768 page stored as the first page of LS-2024-0008150, the delivery
                 // note written above. The scanning window needs at least one page to fill itself.
                 QImage seite(1024, 768, QImage::Format_RGB32);
                 seite.fill(Qt::white);
                 ASSERT_TRUE(
                     seite.save(dokumentenscan::Scanordner() + QStringLiteral("LS-2024-0008150_S1.jpg")));
             },
             {"Zavevoz_Twain"}},
            {"sonderfunktionsmenue(3)", {}, {"Zavevoz_Emaillogfile"}},
            {"sonderfunktionsmenue(5)", {}, {"Zavevoz_Tagesbericht"}},
            {"sonderfunktionsmenue(8)", {}, {"Zavevoz_EFSTA"}},
            {"sonderfunktionsmenue(9)", {}, {"Zavevoz_Belegnachdruck"}},
            {"sonderfunktionsmenue(10)",
             [&] {
                 // The export's folder is queued like the backup's.
                 QDir().mkpath(ablage(QStringLiteral("finanz")));
                 weg().wert(QStringLiteral("Verzeichnis für den Finanzexport"),
                            ablage(QStringLiteral("finanz")));
             },
             {"Frame_Export"}},
            {"sonderfunktionsmenue(13)", {}, {"Zavevoz_BMD"}},
            {"MandantMenue(9)", {}, {"Zavevoz_Mandant"}},
            {"kbmenue(1)", {}, {"Zavevoz_KassenbuchKonfigurieren"}},
            {"kbmenue(0)",
             [&] { setze(QStringLiteral("KassenbuchAktiv"), QStringLiteral("1")); },
             {"Zavevoz_Kassenbuch"}},
            {"Command2", {}, {"Zavevoz_Webshop"}},
            {"KundenS", [] { OeffneKundenauswahl()(); }, {"Zavevoz_KundenS"}},
            {"ArtikelS", [] { OeffneArtikelauswahl()(); }, {"Zavevoz_ArtikelS"}},
            {"Textbausteine", [] { OeffneTextbausteinauswahl()(); }, {"Zavevoz_InsertTextBausteine"}},
            {"Maillink", [] { OeffneMaillink()(); }, {"Zavevoz_Email_Anhang"}},
        };
        // Each step starts with an empty list of closed windows and notes how many messages were
        // logged before it.
        for (const Fensterweg& s : wege) {
            SCOPED_TRACE(s.name.toStdString());
            schliesser.geschlossen().clear();
            const qsizetype meldungenVorher = weg().log.size();
            // A name with "(" is an action of the main window, found by object name.
            if (s.name.contains(u'(')) {
                if (s.vorher) s.vorher();
                auto* a = h.findChild<QAction*>(s.name);
                ASSERT_TRUE(a) << "no entry";
                a->trigger();
            } else if (h.element(s.name)) {
                if (s.vorher) s.vorher();
                knopf(s.name.toLatin1().constData())->click();
            } else {
                s.vorher();  // an opener of a window that other windows open
            }
            QElapsedTimer warten;
            warten.start();
            auto alleGesehen = [&] {
                for (const QString& f : s.fenster)
                    if (!schliesser.geschlossen().contains(f)) return false;
                return true;
            };
            // Events are processed in 10 ms slices until every window of the step has been closed
            // or two minutes pass; each missing window then fails on its own.
            do {
                QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
            } while (!alleGesehen() && warten.elapsed() < FensterGrenzeMs);
            for (const QString& f : s.fenster)
                EXPECT_TRUE(schliesser.geschlossen().contains(f)) << f.toStdString();
            // One cause, one message: a step shows no message twice.
            const QStringList meldungen = weg().log.mid(meldungenVorher);
            // A message logged twice fails once for each time it occurs.
            for (const QString& m : meldungen) EXPECT_EQ(meldungen.count(m), 1) << m.toStdString();
        }
        // The fiscal client's status window and the dialog of a failed signature device.
        frm_EFSTAClient::instanz()->FuegeObenEin(
            QStringLiteral("Startbeleg signiert: _R1-AT1_1_RE-2024-0012345"));
        // Shown with a long signed-receipt line at its top, checked, then hidden again.
        frm_EFSTAClient::instanz()->show();
        QCoreApplication::processEvents();
        pruefe(frm_EFSTAClient::instanz(), QStringLiteral("frm_EFSTAClient"));
        frm_EFSTAClient::instanz()->hide();
        // The restart of the fiscal service at start, as it runs here (the restart is not set up: it says so
        // and closes), measured while it shows its text; then with its longest progress line.
        {
            frm_EFRNeustart* neustart = frm_EFRNeustart::instanz();
            // The pauses are changed only for this run and restored after the dialog closes.
            const frm_EFRNeustart::Pausen vorher = frm_EFRNeustart::pausen();
            frm_EFRNeustart::pausen().nachFehler = 3;
            QTimer messen;
            messen.setInterval(20);
            // The 20 ms timer runs inside the modal dialog's loop. Once the window is shown with
            // text in Label4 it checks it, then checks again with the longest progress line, 17
            // "#" after the text; both checks share one name.
            QObject::connect(&messen, &QTimer::timeout, [&] {
                if (!neustart->isVisible() || neustart->Label4()->text().isEmpty()) return;
                messen.stop();
                pruefe(neustart, QStringLiteral("frm_EFRNeustart"));
                neustart->Label4()->setText(QStringLiteral("Starte EFSTA Register ") + QString(17, u'#'));
                pruefe(neustart, QStringLiteral("frm_EFRNeustart"));
            });
            messen.start();
            // The closer is paused so it does not close the dialog; the dialog closes by itself.
            schliesser.pausiere(true);
            neustart->exec();
            schliesser.pausiere(false);
            frm_EFRNeustart::pausen() = vorher;
            // A timer still running means the dialog never showed text while it was open.
            EXPECT_FALSE(messen.isActive()) << "frm_EFRNeustart showed no text";
        }
        // The closer is running again, so its hook checks this dialog as it opens and closes it.
        Zavevoz_Sicherheitseinrichtungausgefallen::instanz()->exec();
    });
    EXPECT_EQ(code, 0);

    // Every finding, prefixed with its window's name, in the map's name order.
    QStringList befunde;
    for (const auto& [fenster, liste] : befunde_)
        for (const QString& f : liste) befunde << fenster + QStringLiteral(": ") + f;
    EXPECT_TRUE(befunde.isEmpty()) << befunde.size() << " findings\n" << befunde.join(u'\n').toStdString();

    // Every window and view the walk has to reach: each must have been checked at least once,
    // whatever it found.
    for (const char* fenster : {"Hauptform Belege",
                                "Zavevoz_Artikelimport",
                                "Zavevoz_Kundenimport",
                                "Frame2",
                                "Zavevoz_Warengruppen",
                                "Zavevoz_Optionen",
                                "Zavevoz_Settings",
                                "Zavevoz_Grundeinstellungen",
                                "Zavevoz_Formular",
                                "Zavevoz_Artikeletiketten",
                                "Zavevoz_Kasse",
                                "Zavevoz_Kasse Verkauf",
                                "Zavevoz_Kundenform",
                                "Zavevoz_Artikelform",
                                "Zavevoz_Zavevozform",
                                "Zavevoz_Druckform",
                                "Vorschaufenster",
                                "frm_Barbeleg",
                                "Zavevoz_Lagerbestand",
                                "Zavevoz_Lagerzugang",
                                "Zavevoz_SN",
                                "Zavevoz_Lagerwert",
                                "Zavevoz_Inventur",
                                "Zavevoz_Newsletter",
                                "Zavevoz_Twain",
                                "Zavevoz_Emaillogfile",
                                "Zavevoz_Tagesbericht",
                                "Zavevoz_EFSTA",
                                "Zavevoz_Belegnachdruck",
                                "Frame_Export",
                                "Zavevoz_BMD",
                                "Zavevoz_Mandant",
                                "Zavevoz_KassenbuchKonfigurieren",
                                "Zavevoz_Kassenbuch",
                                "Zavevoz_Webshop",
                                "Zavevoz_KundenS",
                                "Zavevoz_ArtikelS",
                                "Zavevoz_InsertTextBausteine",
                                "Zavevoz_Email_Anhang",
                                "frm_EFSTAClient",
                                "frm_EFRNeustart",
                                "Zavevoz_Sicherheitseinrichtungausgefallen"})
        EXPECT_TRUE(gepruefte_.contains(QString::fromUtf8(fenster))) << fenster << " not reached";
    // The count of distinct names checked, statistic modes and extra parts such as "Quellenwahl"
    // included.
    std::cout << gepruefte_.size() << " windows and views checked\n";
}
