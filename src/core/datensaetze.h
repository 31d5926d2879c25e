#pragma once
// Record types: one row of a table, or one settings/work record, as plain values. Field names are the column
// names as created (capitals included); fields are in declared order, every field starts at its zero value
// (but a document's bruttoanzeige and skonto, which start as "not known", -1).
// Types: Text/Memo → QString, Integer → qint16 (a yes/no Integer column → Schalter), Long → qint32, Double →
// GespeicherteZahl (the number, or the word another program stored there), Date/Time → DatumZeit, Yes/No →
// bool.

#include <QString>
#include <QtGlobal>

#include <array>
#include <optional>
#include <utility>
#include <vector>

#include "core/datumzeit.h"
#include "core/satzfelder.h"

// One document, a row of `zavevoz` (declared order differs from the table's).
struct ZavevozSatz {
    QString auftragsnummer;
    qint16 art = 0;
    QString bearbeiter;
    DatumZeit auftragsdatum;
    DatumZeit zahldatum;
    DatumZeit faelligkeitsdatum;
    DatumZeit mahndatum1;
    DatumZeit mahndatum2;
    DatumZeit mahndatum3;
    DatumZeit lieferdatum;
    DatumZeit erstellt;
    DatumZeit geaendert;
    Schalter gedruckt;
    Schalter geemailt;
    qint16 mahnstatus = 0;
    QString druckvorlage;
    GespeicherteZahl bruttobetrag = 0;
    GespeicherteZahl nettobetrag = 0;
    GespeicherteZahl erloes = 0;
    GespeicherteZahl abschlag = 0;
    GespeicherteZahl rabatt = 0;
    QString bestellreferenz;
    QString header;
    QString footer;
    QString freifeld1;
    QString freifeld2;
    QString freifeld3;
    QString zahlungsbedingungen;
    QString lieferart;
    QString zahlart;
    QString kundennummer;
    qint16 preisgruppe = 0;
    GespeicherteZahl kundenrabatt = 0;
    QString uid;
    Schalter steuerbar;
    qint16 aktiv = 0;
    QString beleghistory;
    QString email;
    QString vorname;
    QString nachname;
    QString firma;
    QString ansprechpartner;
    QString zusatz;
    QString postleitzahl;
    QString ort;
    QString strasse;
    QString land;
    QString liefervorname;
    QString liefernachname;
    QString Lieferfirma;
    QString Lieferansprechpartner;
    QString lieferzusatz;
    QString Lieferpostleitzahl;
    QString lieferort;
    QString lieferstrasse;
    QString lieferland;
    // The display mode the document was stored in: 0 net line totals, 1 gross line totals (the setting
    // BruttoNetto when it was made); -1 for a row stored before the mode was kept with the document.
    qint16 bruttoanzeige = -1;
    // The cash-discount term the document was issued with (core/zahlungsbedingung.h): skonto in percent (0:
    // none), skontotage and nettotage; skonto -1 for a row stored before the terms were kept.
    GespeicherteZahl skonto = -1;
    qint16 skontotage = 0;
    qint16 nettotage = 0;

    KeineZahl keineZahl{};  // numbers found as a text that is no number

    friend bool operator==(const ZavevozSatz&, const ZavevozSatz&) = default;
};

// One position of a document, a row of `artikel` of the documents file. `menge` 0 is a free slot, never
// stored; a quantity that is a word holds its slot (IstBelegt).
struct PositionSatz {
    QString auftragsnummer;
    qint16 dbPosition = 0;
    GespeicherteZahl menge = 0;
    QString einheit;
    GespeicherteZahl preis = 0;
    GespeicherteZahl normalpreis = 0;
    GespeicherteZahl einkaufspreis = 0;
    GespeicherteZahl steuer = 0;
    qint16 art = 0;
    QString artikelnummer;
    QString artikelbezeichnung;
    QString artikeltext;
    QString seriennummer;
    DatumZeit lieferdatum;
    DatumZeit auftragsdatum;
    Schalter aktiv;
    qint16 auftragsart = 0;

    KeineZahl keineZahl{};  // numbers found as a text that is no number

    friend bool operator==(const PositionSatz&, const PositionSatz&) = default;
};

// Whether a position slot holds a position: its quantity is not 0, or is a word another program stored (the
// slot is kept, shown and stored as it is, never taken as free).
inline bool IstBelegt(const PositionSatz& p) {
    return p.menge.istWort() || p.menge.zahl() != 0.0;
}

// One customer or supplier, a row of `kunden` (every column but `kundennummer_UBL`).
struct KundeSatz {
    QString anrede;
    QString kundennummer;
    QString vorname;
    QString nachname;
    QString firma;
    QString matchcode;
    QString ansprechpartner;
    QString zusatz;
    QString postleitzahl;
    QString ort;
    QString strasse;
    QString land;
    QString telefon;
    QString telefon2;
    QString telefax;
    QString email;
    QString internet;
    QString Freifeld1;
    QString Freifeld2;
    QString Freifeld3;
    QString Freifeld4;
    QString Freifeld5;
    QString Freifeld6;
    QString Freifeld7;
    QString Freifeld8;
    GespeicherteZahl gesamtumsatz = 0;
    QString anlagedatum;
    QString letzteaenderung;
    Schalter istlieferant;
    QString liefervorname;
    QString liefernachname;
    QString Lieferfirma;
    QString Lieferansprechpartner;
    QString lieferzusatz;
    QString Lieferpostleitzahl;
    QString lieferort;
    QString lieferstrasse;
    QString lieferland;
    QString liefertelefon;
    QString versandart;
    Schalter lieferstopp;
    Schalter gesperrt;
    qint16 preisgruppe = 0;
    QString uid;
    GespeicherteZahl rabatt = 0;
    bool steuerbareumsaetze = false;
    QString zahlungsbedingungen;
    qint16 skontotage = 0;
    qint16 zahlungsziel = 0;
    GespeicherteZahl skonto = 0;
    GespeicherteZahl kreditrahmen = 0;
    QString Kontonummer;
    QString Bankleitzahl;
    QString Bank;
    QString IBAN;
    QString BIC;
    Schalter Einzugsermaechtigung;
    QString zahlart;
    QString bemerkung;
    bool derzeitinarbeit = false;

    KeineZahl keineZahl{};  // numbers found as a text that is no number

    friend bool operator==(const KundeSatz&, const KundeSatz&) = default;
};

// One article, a row of `artikel` of the article file or the web-shop file.
struct ArtikelSatz {
    QString artikelnummer;
    QString bezeichnung;
    QString zusatztext;
    GespeicherteZahl vk = 0;
    GespeicherteZahl vk1 = 0;
    GespeicherteZahl vk2 = 0;
    GespeicherteZahl vk3 = 0;
    GespeicherteZahl hek = 0;
    GespeicherteZahl hek1 = 0;
    GespeicherteZahl hek2 = 0;
    GespeicherteZahl hek3 = 0;
    GespeicherteZahl ghek = 0;
    GespeicherteZahl ghek1 = 0;
    GespeicherteZahl ghek2 = 0;
    GespeicherteZahl ghek3 = 0;
    GespeicherteZahl sek = 0;
    GespeicherteZahl sek1 = 0;
    GespeicherteZahl sek2 = 0;
    GespeicherteZahl sek3 = 0;
    GespeicherteZahl ek = 0;
    QString warengruppe;
    GespeicherteZahl steuersatz = 0;
    QString einheit;
    GespeicherteZahl gewicht = 0;
    Schalter lagerartikel;
    GespeicherteZahl bestand = 0;
    GespeicherteZahl mindestbestand = 0;
    GespeicherteZahl webbestand = 0;
    QString webtext;
    qint16 webwert = 0;
    QString bild1;
    QString bild2;
    QString bild3;
    QString bild4;
    Schalter aktiv;
    Schalter web;
    QString lieferant;
    QString lieferantenname;
    QString lieferantartikelnummer;
    QString ean;
    QString stueckliste;
    GespeicherteZahl lieferantbestellmenge = 0;  // column is Long: stored as a whole number
    qint16 lieferzeit = 0;
    QString infotext1;
    QString infotext2;
    GespeicherteZahl infowert1 = 0;
    GespeicherteZahl infowert2 = 0;
    DatumZeit letzteaenderung;  // column is Text: stored as the date's text
    Schalter gesperrt;
    QString sperrgrund;
    QString herstellerbezeichnung;
    Schalter keinrabatt;
    qint16 garantiemonate = 0;

    KeineZahl keineZahl{};  // numbers found as a text that is no number

    friend bool operator==(const ArtikelSatz&, const ArtikelSatz&) = default;
};

// One product group, a row of `warengruppen`.
struct WarengruppeSatz {
    QString kuerzel;
    QString bezeichnung;
    GespeicherteZahl mwst = 0;

    KeineZahl keineZahl{};  // numbers found as a text that is no number

    friend bool operator==(const WarengruppeSatz&, const WarengruppeSatz&) = default;
};

// One goods-receipt line, a row of `bestellung`; `verbucht` and `bestellt` live only in memory.
struct BestellungSatz {
    QString bestellnummer;
    DatumZeit bestelldatum;
    GespeicherteZahl menge = 0;     // received in this receipt
    GespeicherteZahl verbucht = 0;  // no column: received in earlier receipts
    GespeicherteZahl bestellt = 0;  // no column: ordered on the purchase order
    GespeicherteZahl ek = 0;
    QString artikelnummer;
    QString artikelbezeichnung;
    QString seriennummer;
    QString bearbeiter;
    QString lieferantennummer;
    QString lieferantenname;
    QString lieferscheinnummer;
    DatumZeit lieferscheindatum;

    KeineZahl keineZahl{};  // numbers found as a text that is no number

    friend bool operator==(const BestellungSatz&, const BestellungSatz&) = default;
};

// One number range, a row of `nummernkreise`; the range of kind k is element k + 1.
struct NummernkreisSatz {
    QString bezeichnung;
    QString suffix;
    qint32 nummer = 0;  // next free number
    QString prefix;
    qint16 type = 0;  // Belegart

    KeineZahl keineZahl{};  // numbers found as a text that is no number

    friend bool operator==(const NummernkreisSatz&, const NummernkreisSatz&) = default;
};

// One secondary service, a row of `nebenleistungen`.
struct NebenleistungSatz {
    QString bezeichnung;
    QString kuerzel;
    GespeicherteZahl preis = 0;
    GespeicherteZahl steuer = 0;
    Schalter flag;

    KeineZahl keineZahl{};  // numbers found as a text that is no number

    friend bool operator==(const NebenleistungSatz&, const NebenleistungSatz&) = default;
};

// One payment term, a row of `zahlungsbedingungen`.
struct ZahlungsbedingungSatz {
    QString bezeichnung;
    QString text;
    GespeicherteZahl skonto = 0;
    qint16 skontotage = 0;
    qint16 nettotage = 0;

    KeineZahl keineZahl{};  // numbers found as a text that is no number

    friend bool operator==(const ZahlungsbedingungSatz&, const ZahlungsbedingungSatz&) = default;
};

// One text block, a row of `textbausteine`.
struct TextbausteinSatz {
    QString bezeichnung;
    QString text;

    friend bool operator==(const TextbausteinSatz&, const TextbausteinSatz&) = default;
};

// One e-mail template, a row of `emailvorlagen`.
struct EmailvorlageSatz {
    QString bezeichnung;
    QString text;
    Schalter alsStandard;

    friend bool operator==(const EmailvorlageSatz&, const EmailvorlageSatz&) = default;
};

// One article-import template, a row of `importvorlagen`. zuweisungen[j] (1..20) is column "zuweisungen" + j;
// element 0 has no column (the customer import's mapping) and is never stored.
struct ImportvorlageSatz {
    qint16 posit = 0;
    QString bezeichnung;
    qint16 loeschen = 0;
    qint32 importanzahl = 0;
    DatumZeit letzterimport;
    QString dateiname;
    std::array<qint16, 21> zuweisungen{};

    KeineZahl keineZahl{};  // numbers found as a text that is no number

    friend bool operator==(const ImportvorlageSatz&, const ImportvorlageSatz&) = default;
};

// One cash-book entry, a row of `Kassenbuch` (`Belegnummer` is given by the database).
struct KassenbuchSatz {
    qint32 Belegnummer = 0;
    QString Zavevozsnummer;
    QString Belegdatum;  // "dd.mm.yyyy"
    GespeicherteZahl Zugang = 0;
    GespeicherteZahl Abgang = 0;
    GespeicherteZahl Saldo = 0;
    QString Buchungstext;
    QString Buchungstext_Zusatz;
    QString Benutzer;
    QString Reserve1;

    KeineZahl keineZahl{};  // numbers found as a text that is no number

    friend bool operator==(const KassenbuchSatz&, const KassenbuchSatz&) = default;
};

// One postcode hit of `plz`.
struct PlzSatz {
    QString plz;
    QString ort;
    QString bundesland;
    QString land;

    friend bool operator==(const PlzSatz&, const PlzSatz&) = default;
};

// One company of the company list (settings section "Mandanten").
struct MandantSatz {
    QString Kuerzel;
    QString Bezeichnung;
    QString Pfad;

    friend bool operator==(const MandantSatz&, const MandantSatz&) = default;
};

// The mail account; each field is stored under the settings key of the same name.
struct EmailkontoSatz {
    QString IhrName;
    QString Email;
    QString Antwortadresse;
    QString pop3;
    QString smtp;
    QString Benutzername;
    QString Kennwort;
    qint16 Kennwortspeichern = 0;
    qint16 smtpAuth = 0;  // SmtpAnmeldeverfahren
    QString smtpBenutzername;
    QString smtpKennwort;
    qint16 smtpKennwortspeichern = 0;
    qint16 Bee_ativiert = 0;
    qint16 Bee_SSL = 0;  // SmtpVerbindungsart
    qint16 Bee_Authentication = 0;
    QString Bee_Port;

    friend bool operator==(const EmailkontoSatz&, const EmailkontoSatz&) = default;
};

// The web-shop FTP account; each field is stored under the settings key of the same name.
struct FtpZugangSatz {
    QString FTP_Server;
    QString FTP_HostOrdner;
    QString FTP_login;
    QString FTP_password;

    friend bool operator==(const FtpZugangSatz&, const FtpZugangSatz&) = default;
};

// The e-mail being sent.
struct EmailNachrichtSatz {
    QString email;  // recipients
    QString cc;
    QString bcc;
    QString anhang1;  // paths of the three further attachments
    QString anhang2;
    QString anhang3;
    QString betreff;
    QString inhalt;

    friend bool operator==(const EmailNachrichtSatz&, const EmailNachrichtSatz&) = default;
};

// One bill-of-materials position (stored encoded in the article's `stueckliste`); `menge` 0 is a free slot.
struct StuecklistenpositionSatz {
    QString artikelnummer;
    QString bezeichnung;
    double ek = 0;
    double steuersatz = 0;
    QString einheit;
    double gewicht = 0;
    double menge = 0;
    // Read from a stored text: the record as stored, written back as it is while the position is unchanged,
    // and its number fields that hold no number, by name with what stands there ("Menge", "fünf"; such a
    // field holds 0).
    QString gespeichert{};
    std::vector<std::pair<QString, QString>> keineZahl{};

    friend bool operator==(const StuecklistenpositionSatz&, const StuecklistenpositionSatz&) = default;
};
// Whether a slot holds a position: its quantity is not 0, or its stored record holds a field that is no
// number (kept as it is stored, never dropped as free).
inline bool IstBelegt(const StuecklistenpositionSatz& p) {
    return p.menge != 0 || !p.keineZahl.empty();
}
// What stands in a number field of a position read from a stored text when it is no number; nothing else.
inline std::optional<QString> KeineZahlImFeld(const StuecklistenpositionSatz& p, QStringView feld) {
    for (const auto& [name, text] : p.keineZahl)
        if (name == feld) return text;
    return std::nullopt;
}

// One payment kind of the daily or monthly report.
struct TagesberichtSatz {
    QString zahlart;
    qint16 anzahl = 0;
    double bruttobetrag = 0;
    double nettobetrag = 0;

    friend bool operator==(const TagesberichtSatz&, const TagesberichtSatz&) = default;
};

// One element of a document template; the template file stores the fields in this order, the reserved fields
// included (kept as read, zero in a new element).
struct FormularelementSatz {
    qint32 reserve1 = 0;
    qint16 art = 0;  // Formularelementart: 0 "Text", 1 "Bild", 2 "Variable", 3 "Linie"
    float x = 0;     // cm from the left edge (a line: its start)
    float y = 0;     // cm from the top edge
    float x1 = 0;    // right edge of a fixed box (a line: its end), 0 = not given
    float y1 = 0;    // bottom edge of a fixed box, 0 = not given
    float breite = 0;
    float hoehe = 0;
    QString inhalt;  // text, picture path or variable name
    QString schriftart;
    QString schriftgroesse;  // points, as entered
    qint16 schriftstil = 0;  // Schriftstil: 0 plain, 1 bold, 2 italic, 3 bold and italic
    qint32 farbe = 0;        // OLE colour
    qint16 seiten = 0;       // Seitenregel: 0 every page, 1 first page, 2 last page
    qint16 reserve2 = 0;
    qint16 aktiv = 0;        // 1 = drawn
    qint16 ausrichtung = 0;  // Textausrichtung: 0 left, 1 right, 2 centred

    friend bool operator==(const FormularelementSatz&, const FormularelementSatz&) = default;
};

// Field tables: column name as created and member, in declared order. Fields without a column are left out;
// the zuweisungen array of ImportvorlageSatz is mapped by its loader.
template <>
const std::vector<Satzfeld<ZavevozSatz>>& Satzfelder<ZavevozSatz>();
template <>
const std::vector<Satzfeld<PositionSatz>>& Satzfelder<PositionSatz>();
template <>
const std::vector<Satzfeld<KundeSatz>>& Satzfelder<KundeSatz>();
template <>
const std::vector<Satzfeld<ArtikelSatz>>& Satzfelder<ArtikelSatz>();
template <>
const std::vector<Satzfeld<WarengruppeSatz>>& Satzfelder<WarengruppeSatz>();
template <>
const std::vector<Satzfeld<BestellungSatz>>& Satzfelder<BestellungSatz>();
template <>
const std::vector<Satzfeld<NummernkreisSatz>>& Satzfelder<NummernkreisSatz>();
template <>
const std::vector<Satzfeld<NebenleistungSatz>>& Satzfelder<NebenleistungSatz>();
template <>
const std::vector<Satzfeld<ZahlungsbedingungSatz>>& Satzfelder<ZahlungsbedingungSatz>();
template <>
const std::vector<Satzfeld<TextbausteinSatz>>& Satzfelder<TextbausteinSatz>();
template <>
const std::vector<Satzfeld<EmailvorlageSatz>>& Satzfelder<EmailvorlageSatz>();
template <>
const std::vector<Satzfeld<ImportvorlageSatz>>& Satzfelder<ImportvorlageSatz>();
template <>
const std::vector<Satzfeld<KassenbuchSatz>>& Satzfelder<KassenbuchSatz>();
template <>
const std::vector<Satzfeld<PlzSatz>>& Satzfelder<PlzSatz>();
// Settings records: the name is the settings key.
template <>
const std::vector<Satzfeld<EmailkontoSatz>>& Satzfelder<EmailkontoSatz>();
template <>
const std::vector<Satzfeld<FtpZugangSatz>>& Satzfelder<FtpZugangSatz>();
