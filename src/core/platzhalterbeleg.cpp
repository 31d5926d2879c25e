/*
 * Fills the working document of the shared state with a sample invoice of bracketed placeholder
 * texts and fixed amounts, and dates it. SetzePlatzhalterbeleg builds it and sets the chosen
 * document number to the marker. DatierePlatzhalterbeleg later recognises the sample only by that
 * marker in the order number and gives its nine date fields a new date. Any other working document
 * is left alone.
 */
#include "core/platzhalterbeleg.h"

#include "core/aufzaehlungen.h"
#include "core/programmzustand.h"

namespace {

// The marker both functions share: DatierePlatzhalterbeleg acts only on a working document whose
// order number equals it.
const QString Platzhalternummer = QStringLiteral("<ZavevozsNr.>");

void datiere(ZavevozSatz& b, const DatumZeit& datum) {
    // The same nine date fields that DatierePlatzhalterbeleg refreshes, so the sample shows one
    // date throughout.
    for (DatumZeit* d : {&b.auftragsdatum, &b.zahldatum, &b.faelligkeitsdatum, &b.mahndatum1, &b.mahndatum2,
                         &b.mahndatum3, &b.lieferdatum, &b.erstellt, &b.geaendert})
        *d = datum;
}

}  // namespace

void DatierePlatzhalterbeleg(const DatumZeit& datum) {
    ZavevozSatz& b = zustand().GeladeneAuftraege[Programmzustand::Arbeitsbeleg];
    if (b.auftragsnummer == Platzhalternummer) datiere(b, datum);
}

void SetzePlatzhalterbeleg(const DatumZeit& datum, bool mitAnsprechpartnern) {
    Programmzustand& z = zustand();
    // Emptying first leaves no record of an earlier load beside the sample.
    z.GeladeneAuftraege.leeren();
    z.GewaehlteZavevozsnummer = Platzhalternummer;
    ZavevozSatz& b = z.GeladeneAuftraege[Programmzustand::Arbeitsbeleg];
    b.auftragsnummer = Platzhalternummer;
    b.art = Rechnung;
    b.bearbeiter = QStringLiteral("<Bearbeiter>");
    datiere(b, datum);
    b.gedruckt = 1;
    b.geemailt = 1;
    b.mahnstatus = 3;
    b.druckvorlage = QStringLiteral("<Druckvorlage>");
    // Fixed amounts set directly; nothing here derives one from another or from positions.
    b.bruttobetrag = 222.22;
    b.nettobetrag = 185.183;
    b.erloes = 170.12;
    b.abschlag = 0;
    b.rabatt = 0;
    b.kundenrabatt = 0;
    b.bestellreferenz = QStringLiteral("<Bestellreferenz>");
    b.header = QStringLiteral("<Header>");
    b.footer = QStringLiteral("<Footer>");
    b.freifeld1 = QStringLiteral("<Freifeld 1>");
    b.freifeld2 = QStringLiteral("<Freifeld 2>");
    b.freifeld3 = QStringLiteral("<Telefon>");
    b.zahlungsbedingungen = QStringLiteral("<Zahlungsbedingungen>");
    // The only text field set to a digit rather than to a bracketed placeholder.
    b.lieferart = QStringLiteral("0");
    b.zahlart = QStringLiteral("<Zahlart>");
    b.kundennummer = QStringLiteral("<Kund.Nr.>");
    b.preisgruppe = 1;
    b.uid = QStringLiteral("<UID-Nummer>");
    b.steuerbar = 1;
    b.aktiv = 0;
    // The sample starts with no history of its own.
    b.beleghistory.clear();
    b.email = QStringLiteral("<Email>");
    b.vorname = QStringLiteral("<Vorname>");
    b.nachname = QStringLiteral("<Nachname>");
    b.firma = QStringLiteral("<Firma>");
    b.zusatz = QStringLiteral("<Zusatz>");
    b.postleitzahl = QStringLiteral("<PLZ>");
    b.ort = QStringLiteral("<Ort>");
    b.strasse = QStringLiteral("<Strasse>");
    b.land = QStringLiteral("<Land>");
    b.liefervorname = QStringLiteral("<L.Vorname>");
    b.liefernachname = QStringLiteral("<L.Nachname>");
    b.Lieferfirma = QStringLiteral("<L.Firma>");
    b.lieferzusatz = QStringLiteral("<L.Zusatz>");
    b.Lieferpostleitzahl = QStringLiteral("<L.PLZ>");
    b.lieferort = QStringLiteral("<L.Ort>");
    b.lieferstrasse = QStringLiteral("<L.Strasse>");
    b.lieferland = QStringLiteral("<L.Land>");
    // Without the flag these two fields are not assigned here.
    if (mitAnsprechpartnern) {
        b.ansprechpartner = QStringLiteral("<Ansprechpartner>");
        b.Lieferansprechpartner = QStringLiteral("<L.Ansprechpartner>");
    }
}
