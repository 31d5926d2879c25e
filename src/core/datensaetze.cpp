/*
 * Builds, for each record type, a table that pairs a column name (or, for the mail and FTP
 * accounts, a settings key) with a pointer to the member of that name. Each table is a
 * function-local static, filled on the first call and returned by reference on every later one.
 * Each table lists the members in the struct's declared order, so code that walks it meets them in
 * that order. The FELD macro turns the member's identifier into the name string, so renaming a
 * member also renames the column or key it is paired with.
 */
#include "core/datensaetze.h"

// FELD(name): the column (or settings key) and the member of the same name, so the two cannot drift apart.
#define FELD(name) \
    { #name, &S::name }

// Lists every member of ZavevozSatz except keineZahl, which holds the numbers read as words and
// has no column of its own. The table therefore ends with skontotage and nettotage, as the struct
// does.
template <>
const std::vector<Satzfeld<ZavevozSatz>>& Satzfelder<ZavevozSatz>() {
    using S = ZavevozSatz;
    // A function-local static is built exactly once, even when several threads make the first call
    // together. It lives until the program ends, so the returned reference stays valid. The alias
    // S on the line above is needed because FELD writes &S::name.
    static const std::vector<Satzfeld<S>> felder{
        FELD(auftragsnummer),
        FELD(art),
        FELD(bearbeiter),
        FELD(auftragsdatum),
        FELD(zahldatum),
        FELD(faelligkeitsdatum),
        FELD(mahndatum1),
        FELD(mahndatum2),
        FELD(mahndatum3),
        FELD(lieferdatum),
        FELD(erstellt),
        FELD(geaendert),
        FELD(gedruckt),
        FELD(geemailt),
        FELD(mahnstatus),
        FELD(druckvorlage),
        FELD(bruttobetrag),
        FELD(nettobetrag),
        FELD(erloes),
        FELD(abschlag),
        FELD(rabatt),
        FELD(bestellreferenz),
        FELD(header),
        FELD(footer),
        FELD(freifeld1),
        FELD(freifeld2),
        FELD(freifeld3),
        FELD(zahlungsbedingungen),
        FELD(lieferart),
        FELD(zahlart),
        FELD(kundennummer),
        FELD(preisgruppe),
        FELD(kundenrabatt),
        FELD(uid),
        FELD(steuerbar),
        FELD(aktiv),
        FELD(beleghistory),
        FELD(email),
        FELD(vorname),
        FELD(nachname),
        FELD(firma),
        FELD(ansprechpartner),
        FELD(zusatz),
        FELD(postleitzahl),
        FELD(ort),
        FELD(strasse),
        FELD(land),
        FELD(liefervorname),
        FELD(liefernachname),
        FELD(Lieferfirma),
        FELD(Lieferansprechpartner),
        FELD(lieferzusatz),
        FELD(Lieferpostleitzahl),
        FELD(lieferort),
        FELD(lieferstrasse),
        FELD(lieferland),
        FELD(bruttoanzeige),
        FELD(skonto),
        FELD(skontotage),
        FELD(nettotage),
    };
    // Every call returns the same vector, so callers must not expect a fresh copy.
    return felder;
}

template <>
const std::vector<Satzfeld<PositionSatz>>& Satzfelder<PositionSatz>() {
    using S = PositionSatz;
    // Covers every PositionSatz member except keineZahl; dbPosition and menge are mapped like any
    // other column.
    static const std::vector<Satzfeld<S>> felder{
        FELD(auftragsnummer),
        FELD(dbPosition),
        FELD(menge),
        FELD(einheit),
        FELD(preis),
        FELD(normalpreis),
        FELD(einkaufspreis),
        FELD(steuer),
        FELD(art),
        FELD(artikelnummer),
        FELD(artikelbezeichnung),
        FELD(artikeltext),
        FELD(seriennummer),
        FELD(lieferdatum),
        FELD(auftragsdatum),
        FELD(aktiv),
        FELD(auftragsart),
    };
    return felder;
}

template <>
const std::vector<Satzfeld<KundeSatz>>& Satzfelder<KundeSatz>() {
    using S = KundeSatz;
    // KundeSatz's anlagedatum and letzteaenderung are QString members, so their entries map text,
    // not DatumZeit. The capitalised names such as Freifeld1 and IBAN are kept exactly as written,
    // because the name string is the identifier itself.
    static const std::vector<Satzfeld<S>> felder{
        FELD(anrede),
        FELD(kundennummer),
        FELD(vorname),
        FELD(nachname),
        FELD(firma),
        FELD(matchcode),
        FELD(ansprechpartner),
        FELD(zusatz),
        FELD(postleitzahl),
        FELD(ort),
        FELD(strasse),
        FELD(land),
        FELD(telefon),
        FELD(telefon2),
        FELD(telefax),
        FELD(email),
        FELD(internet),
        FELD(Freifeld1),
        FELD(Freifeld2),
        FELD(Freifeld3),
        FELD(Freifeld4),
        FELD(Freifeld5),
        FELD(Freifeld6),
        FELD(Freifeld7),
        FELD(Freifeld8),
        FELD(gesamtumsatz),
        FELD(anlagedatum),
        FELD(letzteaenderung),
        FELD(istlieferant),
        FELD(liefervorname),
        FELD(liefernachname),
        FELD(Lieferfirma),
        FELD(Lieferansprechpartner),
        FELD(lieferzusatz),
        FELD(Lieferpostleitzahl),
        FELD(lieferort),
        FELD(lieferstrasse),
        FELD(lieferland),
        FELD(liefertelefon),
        FELD(versandart),
        FELD(lieferstopp),
        FELD(gesperrt),
        FELD(preisgruppe),
        FELD(uid),
        FELD(rabatt),
        FELD(steuerbareumsaetze),
        FELD(zahlungsbedingungen),
        FELD(skontotage),
        FELD(zahlungsziel),
        FELD(skonto),
        FELD(kreditrahmen),
        FELD(Kontonummer),
        FELD(Bankleitzahl),
        FELD(Bank),
        FELD(IBAN),
        FELD(BIC),
        FELD(Einzugsermaechtigung),
        FELD(zahlart),
        FELD(bemerkung),
        FELD(derzeitinarbeit),
    };
    return felder;
}

template <>
const std::vector<Satzfeld<ArtikelSatz>>& Satzfelder<ArtikelSatz>() {
    using S = ArtikelSatz;
    // The letzteaenderung entry points at a DatumZeit member, although the header notes the column
    // is Text. The table only carries the pointer; it does not convert anything.
    static const std::vector<Satzfeld<S>> felder{
        FELD(artikelnummer),
        FELD(bezeichnung),
        FELD(zusatztext),
        FELD(vk),
        FELD(vk1),
        FELD(vk2),
        FELD(vk3),
        FELD(hek),
        FELD(hek1),
        FELD(hek2),
        FELD(hek3),
        FELD(ghek),
        FELD(ghek1),
        FELD(ghek2),
        FELD(ghek3),
        FELD(sek),
        FELD(sek1),
        FELD(sek2),
        FELD(sek3),
        FELD(ek),
        FELD(warengruppe),
        FELD(steuersatz),
        FELD(einheit),
        FELD(gewicht),
        FELD(lagerartikel),
        FELD(bestand),
        FELD(mindestbestand),
        FELD(webbestand),
        FELD(webtext),
        FELD(webwert),
        FELD(bild1),
        FELD(bild2),
        FELD(bild3),
        FELD(bild4),
        FELD(aktiv),
        FELD(web),
        FELD(lieferant),
        FELD(lieferantenname),
        FELD(lieferantartikelnummer),
        FELD(ean),
        FELD(stueckliste),
        FELD(lieferantbestellmenge),
        FELD(lieferzeit),
        FELD(infotext1),
        FELD(infotext2),
        FELD(infowert1),
        FELD(infowert2),
        FELD(letzteaenderung),
        FELD(gesperrt),
        FELD(sperrgrund),
        FELD(herstellerbezeichnung),
        FELD(keinrabatt),
        FELD(garantiemonate),
    };
    return felder;
}

template <>
const std::vector<Satzfeld<WarengruppeSatz>>& Satzfelder<WarengruppeSatz>() {
    using S = WarengruppeSatz;
    // Three entries, in declared order: kuerzel, bezeichnung, mwst; keineZahl has no entry.
    static const std::vector<Satzfeld<S>> felder{
        FELD(kuerzel),
        FELD(bezeichnung),
        FELD(mwst),
    };
    return felder;
}

template <>
const std::vector<Satzfeld<BestellungSatz>>& Satzfelder<BestellungSatz>() {
    using S = BestellungSatz;
    // verbucht and bestellt sit between menge and ek in the struct but are missing here. Code that
    // walks this table therefore never reads or stores them, and they stay in memory only.
    static const std::vector<Satzfeld<S>> felder{
        FELD(bestellnummer),
        FELD(bestelldatum),
        FELD(menge),
        FELD(ek),
        FELD(artikelnummer),
        FELD(artikelbezeichnung),
        FELD(seriennummer),
        FELD(bearbeiter),
        FELD(lieferantennummer),
        FELD(lieferantenname),
        FELD(lieferscheinnummer),
        FELD(lieferscheindatum),
    };
    return felder;
}

template <>
const std::vector<Satzfeld<NummernkreisSatz>>& Satzfelder<NummernkreisSatz>() {
    using S = NummernkreisSatz;
    // The entries follow declared order (bezeichnung, suffix, nummer, prefix, type), not
    // alphabetical order.
    static const std::vector<Satzfeld<S>> felder{
        FELD(bezeichnung), FELD(suffix), FELD(nummer), FELD(prefix), FELD(type),
    };
    return felder;
}

template <>
const std::vector<Satzfeld<NebenleistungSatz>>& Satzfelder<NebenleistungSatz>() {
    using S = NebenleistungSatz;
    static const std::vector<Satzfeld<S>> felder{
        FELD(bezeichnung), FELD(kuerzel), FELD(preis), FELD(steuer), FELD(flag),
    };
    return felder;
}

template <>
const std::vector<Satzfeld<ZahlungsbedingungSatz>>& Satzfelder<ZahlungsbedingungSatz>() {
    using S = ZahlungsbedingungSatz;
    // Same order as the struct: the skonto entry comes before skontotage and nettotage.
    static const std::vector<Satzfeld<S>> felder{
        FELD(bezeichnung), FELD(text), FELD(skonto), FELD(skontotage), FELD(nettotage),
    };
    return felder;
}

template <>
const std::vector<Satzfeld<TextbausteinSatz>>& Satzfelder<TextbausteinSatz>() {
    using S = TextbausteinSatz;
    // TextbausteinSatz has no keineZahl member, so the table covers the whole struct.
    static const std::vector<Satzfeld<S>> felder{
        FELD(bezeichnung),
        FELD(text),
    };
    return felder;
}

template <>
const std::vector<Satzfeld<EmailvorlageSatz>>& Satzfelder<EmailvorlageSatz>() {
    using S = EmailvorlageSatz;
    static const std::vector<Satzfeld<S>> felder{
        FELD(bezeichnung),
        FELD(text),
        FELD(alsStandard),
    };
    return felder;
}

template <>
const std::vector<Satzfeld<ImportvorlageSatz>>& Satzfelder<ImportvorlageSatz>() {
    using S = ImportvorlageSatz;
    // The zuweisungen array has no entry. A single member pointer would pair the one name
    // "zuweisungen" with the whole array, while its columns are named "zuweisungen" plus a number.
    static const std::vector<Satzfeld<S>> felder{
        FELD(posit),        FELD(bezeichnung),   FELD(loeschen),
        FELD(importanzahl), FELD(letzterimport), FELD(dateiname),
    };
    return felder;
}

template <>
const std::vector<Satzfeld<KassenbuchSatz>>& Satzfelder<KassenbuchSatz>() {
    using S = KassenbuchSatz;
    // Belegnummer is listed like every other member. Only the header says its value comes from the
    // database, and nothing in this table treats it differently.
    static const std::vector<Satzfeld<S>> felder{
        FELD(Belegnummer), FELD(Zavevozsnummer), FELD(Belegdatum),          FELD(Zugang),   FELD(Abgang),
        FELD(Saldo),       FELD(Buchungstext),   FELD(Buchungstext_Zusatz), FELD(Benutzer), FELD(Reserve1),
    };
    return felder;
}

template <>
const std::vector<Satzfeld<PlzSatz>>& Satzfelder<PlzSatz>() {
    using S = PlzSatz;
    // PlzSatz has no keineZahl member, so all four of its members appear.
    static const std::vector<Satzfeld<S>> felder{
        FELD(plz),
        FELD(ort),
        FELD(bundesland),
        FELD(land),
    };
    return felder;
}

template <>
const std::vector<Satzfeld<EmailkontoSatz>>& Satzfelder<EmailkontoSatz>() {
    using S = EmailkontoSatz;
    // These names are settings keys taken verbatim from the identifiers, odd spellings such as
    // Bee_ativiert included. Correcting a spelling here would make the code look up a different
    // key.
    static const std::vector<Satzfeld<S>> felder{
        FELD(IhrName),
        FELD(Email),
        FELD(Antwortadresse),
        FELD(pop3),
        FELD(smtp),
        FELD(Benutzername),
        FELD(Kennwort),
        FELD(Kennwortspeichern),
        FELD(smtpAuth),
        FELD(smtpBenutzername),
        FELD(smtpKennwort),
        FELD(smtpKennwortspeichern),
        FELD(Bee_ativiert),
        FELD(Bee_SSL),
        FELD(Bee_Authentication),
        FELD(Bee_Port),
    };
    return felder;
}

template <>
const std::vector<Satzfeld<FtpZugangSatz>>& Satzfelder<FtpZugangSatz>() {
    using S = FtpZugangSatz;
    // Four keys, each identical to its member name, FTP_ prefix included.
    static const std::vector<Satzfeld<S>> felder{
        FELD(FTP_Server),
        FELD(FTP_HostOrdner),
        FELD(FTP_login),
        FELD(FTP_password),
    };
    return felder;
}

#undef FELD
