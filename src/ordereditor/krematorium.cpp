#include "ordereditor/krematorium.h"

#include <QDir>
#include <QSet>

#include "core/zahlen.h"
#include "datastore/aktion.h"
#include "datastore/satzzugriff.h"
#include "datastore/schema.h"
#include "datastore/zeilenfilter.h"
#include "platform/datenbank.h"

namespace krematorium {

namespace {

using datenbank::Fehler;
using datenbank::Fehlerart;

const QString Positionstabelle = QStringLiteral("artikel");

// The columns of the jobs table read or written here.
QStringList auftragsspalten() {
    // These are the columns pruefeAufbau requires before jobs are listed or loaded, including the
    // link column.
    return {QStringLiteral("id"),
            QStringLiteral("auftragsnummer"),
            QStringLiteral("kundennummer"),
            QStringLiteral("kunde"),
            QStringLiteral("tierarzt"),
            QStringLiteral("tierart"),
            QStringLiteral("namedestieres"),
            QStringLiteral("gewicht"),
            QStringLiteral("einzelsammel"),
            QStringLiteral("gewerblichprivat"),
            QStringLiteral("status"),
            QStringLiteral("bruttobetrag"),
            QStringLiteral("Preisgruppe"),
            QStringLiteral("rabatt"),
            Krematorium::Verknuepfungsspalte};
}

// The positions table has the columns of the document positions.
QStringList positionsspalten() {
    QStringList s;
    // The required names come from PositionSatz's field list, so the table must carry every field
    // of a document position.
    for (const Satzfeld<PositionSatz>& f : Satzfelder<PositionSatz>()) s << QString::fromLatin1(f.name);
    return s;
}

// Throws when the table or one of the columns is missing.
void pruefeAufbau(datenbank::Verbindung& v, const QString& tabelle, const QStringList& spalten) {
    // The table name is one of ours, never outside text.
    datenbank::Abfrage a = v.bereite(QStringLiteral("PRAGMA table_info(\"%1\")").arg(tabelle));
    QSet<QString> vorhanden;
    while (a.schritt()) vorhanden.insert(a.text(u"name").toLower());
    const QString anfang = QStringLiteral("Die Datei %1 ist keine Auftragsdatei des Krematoriumsprogramms: ")
                               .arg(datenbank::Dateiangabe(v.pfad()));
    if (vorhanden.isEmpty())
        throw Fehler(Fehlerart::KeineDatenbank, v.pfad(),
                     anfang + QStringLiteral("die Tabelle „%1“ fehlt.").arg(tabelle));
    for (const QString& s : spalten)
        if (!vorhanden.contains(s.toLower()))
            throw Fehler(
                Fehlerart::KeineDatenbank, v.pfad(),
                anfang + QStringLiteral("in der Tabelle „%1“ fehlt die Spalte „%2“.").arg(tabelle, s));
}

datenbank::Verbindung oeffne(const QString& ordner) {
    // Existing files only: the companion program's file is never made here.
    return datenbank::Verbindung(Dateipfad(ordner));
}

Auftrag liesAuftrag(const datenbank::Abfrage& a) {
    Auftrag j;
    j.auftragsnummer = a.text(u"auftragsnummer");
    j.kundennummer = a.text(u"kundennummer");
    j.kunde = a.text(u"kunde");
    j.tierarzt = a.text(u"tierarzt");
    j.tierart = a.text(u"tierart");
    j.namedestieres = a.text(u"namedestieres");
    // Numbers read the one way; a text that is no number holds 0 and is kept with its text.
    const auto zahl = [&](const char16_t* spalte, double& ziel) {
        const satzzugriff::Zahlwert w = satzzugriff::LiesZahl(a, a.spalteMuss(spalte));
        ziel = w.zahl.value_or(0);
        if (!w.zahl) j.keineZahl.emplace_back(QString::fromUtf16(spalte), w.text);
    };
    // Integer columns follow the same rule through ganzzahlAls: 0 plus the stored text when it is
    // no integer.
    const auto ganz = [&](const char16_t* spalte, qint64& ziel) {
        const int i = a.spalteMuss(spalte);
        const std::optional<qint64> w = satzzugriff::ganzzahlAls<qint64>(a, i);
        ziel = w.value_or(0);
        if (!w) j.keineZahl.emplace_back(QString::fromUtf16(spalte), a.text(i));
    };
    zahl(u"gewicht", j.gewicht);
    ganz(u"einzelsammel", j.einzelsammel);
    ganz(u"gewerblichprivat", j.gewerblichprivat);
    ganz(u"status", j.status);
    zahl(u"bruttobetrag", j.bruttobetrag);
    ganz(u"Preisgruppe", j.preisgruppe);
    zahl(u"rabatt", j.rabatt);
    return j;
}

// "SELECT … FROM zavevoz WHERE rowid = (first job with the number)"; one value: the number.
QString ersterAuftragSql(const QString& spalten, const QString& auftragsnummer) {
    // The caller binds the job number as parameter 1 for the subquery. Only the first row with
    // that number is taken, even if the number occurs more than once.
    return QStringLiteral("SELECT %1 FROM \"%2\" WHERE rowid = ").arg(spalten, Krematorium::Auftragstabelle) +
           ErsteZeileSql(Krematorium::Auftragstabelle, u"auftragsnummer", auftragsnummer);
}

}  // namespace

QString Dateipfad(const QString& ordner) {
    QString o = ordner;
    if (!o.isEmpty() && !o.endsWith(u'/') && !o.endsWith(u'\\')) o += QDir::separator();
    return o + Dateien::Krematorium;
}

std::vector<Auftrag> LadeOffeneAuftraege(const QString& ordner) {
    datenbank::Verbindung v = oeffne(ordner);
    pruefeAufbau(v, Krematorium::Auftragstabelle, auftragsspalten());
    // Lists jobs whose link column holds the empty text and whose status is below 5 (neu to
    // abholbereit, by Statusname) or for which zahl gives NULL, in id order.
    datenbank::Abfrage a = v.bereite(
        QStringLiteral("SELECT * FROM \"%1\" WHERE %2 = '' AND (zahl(status) < 5 OR zahl(status) IS "
                       "NULL) ORDER BY id")
            .arg(Krematorium::Auftragstabelle, Krematorium::Verknuepfungsspalte));
    std::vector<Auftrag> auftraege;
    while (a.schritt()) auftraege.push_back(liesAuftrag(a));
    return auftraege;
}

std::optional<Auftragsdaten> LadeAuftrag(const QString& ordner, const QString& auftragsnummer) {
    datenbank::Verbindung v = oeffne(ordner);
    pruefeAufbau(v, Krematorium::Auftragstabelle, auftragsspalten());
    pruefeAufbau(v, Positionstabelle, positionsspalten());
    // Job and positions as one state of the file.
    datenbank::Transaktion lesen(v, datenbank::Transaktion::Art::Lesend);
    datenbank::Abfrage a = v.bereite(ersterAuftragSql(QStringLiteral("*"), auftragsnummer));
    a.binde(1, auftragsnummer);
    // No such job: nothing is returned, and the positions are not read.
    if (!a.schritt()) return std::nullopt;
    Auftragsdaten d;
    d.auftrag = liesAuftrag(a);

    // Positions of the job in dbPosition order as ZahlenfolgeSql orders them. Parameter 1 is the
    // job number and parameter 2 is the row limit.
    datenbank::Abfrage p = v.bereite(QStringLiteral("SELECT * FROM \"%1\" WHERE ").arg(Positionstabelle) +
                                     TextGleichSql(u"auftragsnummer", auftragsnummer) +
                                     ZahlenfolgeSql(u"dbPosition") + QStringLiteral(" LIMIT ?"));
    p.binde(1, auftragsnummer);
    // One row more than is taken tells whether the job has more.
    p.binde(2, HoechstePositionen + 1);
    const satzzugriff::Satzleser<PositionSatz> leser(p);
    while (p.schritt()) {
        // Example: with HoechstePositionen = 2000, up to 2001 rows are fetched. When row 2001
        // arrives the list is full, so positionenGekuerzt is set and reading stops.
        if (int(d.positionen.size()) == HoechstePositionen) {
            d.positionenGekuerzt = true;
            break;
        }
        PositionSatz s;
        leser.lies(p, s);
        d.positionen.push_back(std::move(s));
    }
    return d;
}

std::optional<QString> VerknuepfterBeleg(const QString& ordner, const QString& auftragsnummer) {
    datenbank::Verbindung v = oeffne(ordner);
    // Only the number and link columns are needed here, so a file lacking other job columns still
    // answers.
    pruefeAufbau(v, Krematorium::Auftragstabelle,
                 {QStringLiteral("auftragsnummer"), Krematorium::Verknuepfungsspalte});
    datenbank::Abfrage a = v.bereite(ersterAuftragSql(
        QStringLiteral("COALESCE(%1, '')").arg(Krematorium::Verknuepfungsspalte), auftragsnummer));
    a.binde(1, auftragsnummer);
    if (!a.schritt()) return std::nullopt;
    return a.text(0);
}

bool VerknuepfeAuftrag(const QString& ordner, const QString& auftragsnummer, const QString& zavevozsnummer,
                       const QString& bisher) {
    // Existing files only: the companion program's file is never made here.
    Aktion aktion(QStringLiteral("VerknuepfeAuftrag"), Dateipfad(ordner), QString());
    datenbank::Verbindung& v = aktion.verbindung();
    pruefeAufbau(v, Krematorium::Auftragstabelle,
                 {QStringLiteral("auftragsnummer"), Krematorium::Verknuepfungsspalte});
    // This is a compare-and-set. The parameters are bound in order: the new number, the expected
    // earlier link (with NULL read as ""), then the job number for the subquery. If another
    // program linked the job in the meantime, no row changes.
    v.fuehreAus(QStringLiteral("UPDATE \"%1\" SET %2 = ? WHERE COALESCE(%2, '') = ? AND rowid = ")
                        .arg(Krematorium::Auftragstabelle, Krematorium::Verknuepfungsspalte) +
                    ErsteZeileSql(Krematorium::Auftragstabelle, u"auftragsnummer", auftragsnummer),
                {zavevozsnummer, bisher, auftragsnummer});
    const bool verknuepft = v.geaenderteZeilen() > 0;
    // The commit runs even when nothing changed. The result tells the caller whether this call set
    // the link.
    aktion.bestaetige();
    return verknuepft;
}

QString Statusname(qint64 status) {
    static const char* const namen[] = {"neu",         "gewogen",    "wartend",  "kremiert",
                                        "abholbereit", "archiviert", "storniert"};
    // Any status outside 0 to 6 gets the empty text.
    if (status < 0 || status > 6) return {};
    return QString::fromLatin1(namen[status]);
}

QString ArtDerKremierung(qint64 gewerblichprivat, qint64 einzelsammel) {
    // Zero means privat or einzel; any other value means gew. or sammel. Example: (1, 0) gives
    // "gew./einzel".
    return (gewerblichprivat == 0 ? QStringLiteral("privat/") : QStringLiteral("gew./")) +
           (einzelsammel == 0 ? QStringLiteral("einzel") : QStringLiteral("sammel"));
}

QString Gewichtstext(double kg) {
    // The weight is shown with two decimals followed by " kg".
    return FormatZahl(kg, u"##0.00 kg");
}

Auftragsliste::Auftragsliste(std::vector<Auftrag> auftraege)
    : auftraege_(std::move(auftraege)), spalten_(entwurf()) {}

void Auftragsliste::setzeMindestbreite(int spalte, int twips) {
    Listenspalte& s = spalten_[std::size_t(spalte)];
    // This only widens a column; a smaller width than the current one is ignored.
    s.breiteTwips = std::max(s.breiteTwips, twips);
}

const std::vector<Listenspalte>& Auftragsliste::entwurf() {
    static const std::vector<Listenspalte> s = {
        {QStringLiteral("ID"), 1, Qt::AlignLeft},
        {QStringLiteral("Deduziz"), 1000, Qt::AlignLeft},
        {QStringLiteral("KundenNr."), 1000, Qt::AlignLeft},
        {QStringLiteral("Kunde"), 2000, Qt::AlignLeft, true},
        {QStringLiteral("Tierarzt"), 2000, Qt::AlignLeft, true},
        {QStringLiteral("Tier [Name]"), 1500, Qt::AlignLeft, true},
        {QStringLiteral("Gewicht"), 900, Qt::AlignHCenter},
        {QStringLiteral("E/S   G/P"), 1400, Qt::AlignHCenter},
        {QStringLiteral("Status"), 1000, Qt::AlignHCenter},
        {QStringLiteral("Summe"), 900, Qt::AlignHCenter},
    };
    // This is the shared design. The constructor copies it into spalten_, so setzeMindestbreite
    // never changes it.
    return s;
}

Listenzelle Auftragsliste::zelle(int zeile, int spalte) const {
    Listenzelle z;
    z.text = text(zeile, spalte);
    return z;
}

QString Auftragsliste::text(int zeile, int spalte) const {
    const Auftrag& j = auftraege_[std::size_t(zeile)];
    switch (spalte) {
        case 0:
            // The ID column shows the running row number, not the stored id.
            return QString::number(zeile + 1);
        case 1:
            return j.auftragsnummer;
        case 2:
            return j.kundennummer;
        case 3:
            return j.kunde;
        case 4:
            return j.tierarzt;
        case 5:
            return j.tierart + QStringLiteral(" [") + j.namedestieres + u']';
        case 6:
            return j.keineZahlIn(u"gewicht").value_or(Gewichtstext(j.gewicht));
        case 7:
            // A non-numeric gewerblichprivat text is shown in preference to a non-numeric
            // einzelsammel text.
            if (const auto w = j.keineZahlIn(u"gewerblichprivat")) return *w;
            return j.keineZahlIn(u"einzelsammel")
                .value_or(ArtDerKremierung(j.gewerblichprivat, j.einzelsammel));
        case 8:
            return j.keineZahlIn(u"status").value_or(Statusname(j.status));
        case 9:
            return j.keineZahlIn(u"bruttobetrag").value_or(FormatZahl(j.bruttobetrag, u"#,##0.00"));
        default:
            // Any column index beyond 9 gives the empty text.
            return {};
    }
}

}  // namespace krematorium
