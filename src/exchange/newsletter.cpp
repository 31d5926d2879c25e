/*
 * Collects newsletter addresses from the customer and document databases into the shared program
 * state and writes one blind-copy mail draft per list. SammleKunden and SammleKaeufer query the
 * databases and pass each row to Sammlung::nimm. Ungrouped, nimm appends the row's address text to
 * Adressliste. Grouped, it removes duplicates across all groups through EntferneDubletten and the
 * genommen_ set, and fills Adressgruppen one group after another. A Sammlung must be built before
 * collecting, because its constructor empties the shared lists. OeffneEntwurf then turns one
 * finished list into an .eml file in the private draft folder and opens it.
 */
#include "exchange/newsletter.h"

#include <QDir>
#include <QFile>
#include <QHash>
#include <QSet>

#include <vector>

#include "core/dateiwege.h"
#include "core/datumzeit.h"
#include "core/programmzustand.h"
#include "datastore/belegfilter.h"
#include "datastore/datenbankdateien.h"
#include "datastore/kunden.h"
#include "platform/netz.h"
#include "platform/system.h"

namespace newsletter {

QString EntferneDubletten(const QString& liste, const std::function<void(const QString&)>& fortschritt) {
    QString text = liste.trimmed();
    text.replace(u',', u';');
    text.remove(u'\'');
    text.remove(u'"');
    text.remove(u'\n');
    // Line feeds are removed before carriage returns become ";", so a CR LF pair yields a single
    // separator.
    text.replace(u'\r', u';');
    // The final ";" makes the last split piece the empty remainder, which removeLast drops: "a;b"
    // becomes "a;b;", split into ["a","b",""], leaving ["a","b"].
    if (!text.endsWith(u';')) text += u';';

    // Every ";" ends an entry; what follows the last one is no entry.
    QList<QStringView> teile = QStringView(text).split(u';');
    teile.removeLast();
    std::vector<QString> eintraege;
    eintraege.reserve(std::size_t(teile.size()));
    for (const QStringView teil : teile) {
        eintraege.push_back(teil.trimmed().toString());
        // Progress is reported at every 500th entry (500, 1000, …), and only when a callback is
        // given.
        if (fortschritt && eintraege.size() % 500 == 0)
            fortschritt(QStringLiteral("Verarbeite Datensatz %1").arg(eintraege.size()));
    }
    QHash<QString, std::size_t> letzter;
    // insert overwrites an existing key, so letzter ends up holding the index of each entry's last
    // occurrence.
    for (std::size_t i = 0; i < eintraege.size(); ++i) letzter.insert(eintraege[i], i);
    QString ergebnis;
    // An entry is written only at the index of its last occurrence, so "a; b; a" gives letzter
    // a=2, b=1 and the result "b; a; ".
    for (std::size_t i = 0; i < eintraege.size(); ++i)
        if (!eintraege[i].isEmpty() && letzter.value(eintraege[i]) == i)
            ergebnis += eintraege[i] + QStringLiteral("; ");
    // The count is taken before duplicates are removed, so it includes duplicates and empty
    // entries.
    if (fortschritt) fortschritt(QStringLiteral("Anzahl Datensätze: %1").arg(eintraege.size()));
    return ergebnis;
}

// ---------------------------------------------------------------- Collecting

void LeereAdresslisten() {
    Programmzustand& z = zustand();
    z.Adressliste.clear();
    for (QString& g : z.Adressgruppen) g.clear();
    z.AnzahlAdressen = 0;
}

// Constructing a collection empties the shared lists and the counter, so every collection starts
// from zero.
Sammlung::Sammlung(bool gruppieren, qint32 gruppengroesse)
    : gruppieren_(gruppieren), groesse_(gruppengroesse) {
    LeereAdresslisten();
}

bool Sammlung::nimm(const QString& email, const QString& vorname, const QString& nachname,
                    const QString& firma) {
    Programmzustand& z = zustand();
    // Once gruppe_ runs past the last group, nothing is taken: no list changes and AnzahlAdressen
    // stays as it is.
    if (gruppieren_ && gruppe_ >= int(z.Adressgruppen.size())) return false;
    if (gruppieren_) {
        // Duplicates go before the list is split: an address of two customers stands in one group only (the
        // clean-up of each group at sending would keep it in each). Counted all the same (with duplicates).
        QStringList neu;
        // One e-mail field may hold several addresses. genommen_ spans all calls, so an address
        // already placed in an earlier group is left out here.
        for (const QString& e : EntferneDubletten(email).split(QStringLiteral("; "), Qt::SkipEmptyParts))
            if (!genommen_.contains(e)) {
                genommen_.insert(e);
                neu << e;
            }
        if (!neu.isEmpty()) {
            const QString adressen = neu.join(u';');
            anzeige_ += adressen + QStringLiteral("; ");
            z.Adressgruppen[std::size_t(gruppe_)] += adressen + u';';
            // inGruppe_ counts customers that added at least one new address, not addresses. It is
            // incremented before the comparison, so a size of 0 or less is never reached; with
            // size 50, the 50th such customer closes the group.
            ++inGruppe_;
            if (inGruppe_ == groesse_) {
                inGruppe_ = 0;
                ++gruppe_;
                anzeige_ += QStringLiteral("\n\n");
            }
        }
    } else {
        // Ungrouped, the raw field text is appended without any duplicate removal.
        anzeige_ += email + QStringLiteral("; ");
        z.Adressliste += email + u';';
    }
    // Every taken call is counted, including one whose addresses were all duplicates.
    ++z.AnzahlAdressen;
    // The check runs on the raw field text, so a field with several addresses passes if any of
    // them has "." and "@".
    if (!email.contains(u'.') || !email.contains(u'@'))
        fehler_ += email + QStringLiteral(" (") + (vorname + u' ' + nachname + u' ' + firma).trimmed() +
                   QStringLiteral(")\n");
    return true;
}

bool SammleKunden(bool nurMitUmsatz, Sammlung& sammlung) {
    // The database is created when missing, so the query runs on an empty table instead of
    // failing.
    if (!IstDatenbankVorhanden(Dateien::Kunden)) ErstelleKundenDatenbank();
    Kundenfilter filter;
    // Rows with an empty e-mail field are excluded in SQL.
    filter.vergleiche(u"email", Zeilenfilter::Vergleich::Ungleich, QString());
    if (nurMitUmsatz) filter.vergleiche(u"gesamtumsatz", Zeilenfilter::Vergleich::Groesser, 0.0);
    datenbank::Verbindung v = OeffneDatenbank(Dateien::Kunden);
    datenbank::Abfrage a = v.bereite(filter.selectSql());
    filter.binde(a);
    const int email = a.spalteMuss(u"email"), vorname = a.spalteMuss(u"vorname"),
              nachname = a.spalteMuss(u"nachname"), firma = a.spalteMuss(u"firma");
    while (a.schritt())
        if (!sammlung.nimm(a.text(email), a.text(vorname), a.text(nachname), a.text(firma))) return false;
    return true;
}

bool SammleKaeufer(const QString& artikelnummer, const QString& jahr, bool nurPreisgruppe1,
                   Sammlung& sammlung) {
    const bool alle = jahr == u"alle";
    if (!IstDatenbankVorhanden(Dateien::Zavevoz)) ErstelleZavevozDatenbank();
    datenbank::Verbindung v = OeffneDatenbank(Dateien::Zavevoz);

    // First pass: the document numbers of the positions with auftragsart 1 and this article
    // number, optionally restricted to the year.
    Belegfilter positionen = Belegfilter::fuerPositionen();
    positionen.gleich(u"auftragsart", 1).gleich(u"artikelnummer", artikelnummer);
    if (!alle) positionen.datumsauswahl(u"auftragsdatum", jahr);
    QSet<QString> nummern;
    {
        datenbank::Abfrage a = v.bereite(positionen.selectSql());
        positionen.binde(a);
        const int nummer = a.spalteMuss(u"auftragsnummer");
        while (a.schritt()) nummern.insert(a.text(nummer));
    }

    Belegfilter rechnungen;
    rechnungen.gleich(u"art", 1);
    // The value 0 of preisgruppe selects the first price group.
    if (nurPreisgruppe1) rechnungen.gleich(u"preisgruppe", 0);
    if (!alle) rechnungen.datumsauswahl(u"auftragsdatum", jahr);
    datenbank::Abfrage a = v.bereite(rechnungen.selectSql());
    rechnungen.binde(a);
    const int email = a.spalteMuss(u"email"), nummer = a.spalteMuss(u"auftragsnummer"),
              vorname = a.spalteMuss(u"vorname"), nachname = a.spalteMuss(u"nachname"),
              firma = a.spalteMuss(u"firma");
    while (a.schritt()) {
        const QString adresse = a.text(email);
        // Only invoices with an address whose number appeared among the positions are taken. One
        // address is passed per invoice, so a repeat buyer is passed several times; duplicates are
        // removed only in grouped mode.
        if (adresse.isEmpty() || !nummern.contains(a.text(nummer))) continue;
        if (!sammlung.nimm(adresse, a.text(vorname), a.text(nachname), a.text(firma))) return false;
    }
    return true;
}

// ---------------------------------------------------------------- Drafts

QString Betreff(const QDate& datum) {
    // The month comes first, e.g. a date of 3 May gives "Newsletter 05-03-…".
    return QStringLiteral("Newsletter ") + datum.toString(QStringLiteral("MM-dd-yyyy"));
}

QString Mailtext() {
    return QStringLiteral("<body bgcolor=#ffffff><font face='Verdana', Size='2'></font><br></body>");
}

QString Entwurfsordner() {
    return systemdienste::eigenerTemporaererOrdner(QStringLiteral("Deduziz-Newsletter"));
}

QString OeffneEntwurf(const QString& adressen, const QString& dateiname) {
    netz::Mailnachricht n;
    n.entwurf = true;
    // The split is on ";" with trimming and skipping of empties, so both "; " and ";" separated
    // lists work.
    for (const QStringView teil : QStringView(adressen).split(u';', Qt::SkipEmptyParts)) {
        const QString adresse = teil.trimmed().toString();
        if (!adresse.isEmpty()) n.bcc << adresse;
    }
    n.betreff = Betreff(DatumZeit::heute().datum());
    n.html = Mailtext();
    const QByteArray bytes = netz::baueMail(n);
    // The addresses are customer data: the draft is the user's alone.
    MerkeDateiweg(dateiweg::NewsletterEntwurf);
    const QString ordner = Entwurfsordner();
    const QString pfad = QDir(ordner).filePath(dateiname + QStringLiteral(".eml"));
    // The folder is made private before anything is written; any reason aborts without a file.
    if (const QString grund = systemdienste::privaterOrdner(ordner); !grund.isEmpty())
        return QStringLiteral("Der Entwurf wurde nicht geschrieben.\n") + grund;
    if (const QString grund = systemdienste::schreibePrivateDatei(dateiweg::NewsletterEntwurf, pfad, bytes);
        !grund.isEmpty())
        return QStringLiteral("Der Entwurf wurde nicht geschrieben.\n") + grund;
    // When the mail program cannot be opened, the written file stays in place and its path is
    // reported with native separators.
    if (!systemdienste::oeffne(pfad, systemdienste::Oeffnungsziel::Dokument))
        return QStringLiteral(
                   "Das E-Mail-Programm konnte nicht geöffnet werden.\nDer Entwurf liegt unter \"%1\".")
            .arg(QDir::toNativeSeparators(pfad));
    return {};
}

}  // namespace newsletter
