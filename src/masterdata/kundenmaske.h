#pragma once
// The customer editor's boxes as texts and switches (the mask), and the two ways between a mask and the
// customer row: what opening shows of a customer, and the row the save writes from the boxes and the working
// customer (element 50000 of GeladeneKunden). Besides: the number proposal of a new customer, the address
// preview, the payment-term entries, the postcode box rule and the addresses the web and mail buttons open.
//
// A number box whose text is still the one opening showed gives back the stored value, not the value of its
// text (a discount of 12,345 is shown "12,35"), so that a customer saved, opened and saved again changes only
// what the user changed.

#include <QString>

#include <array>
#include <optional>
#include <variant>
#include <vector>

#include "core/datensaetze.h"
#include "core/zahlenfeld.h"

namespace kundenmaske {

// What the number boxes take (named on the boxes where the editor builds them, read by the save): the terms
// in days "ohne Abzug" (Text29) and "mit Abzug" (Text30) whole days 0 to 32767; the credit limit (Text28)
// any number, stored as typed.
Zahlbereich Zahlungstagebereich();
Zahlbereich Kreditrahmenbereich();

struct Maske {
    // Invoice address.
    QString Text2;        // kundennummer
    bool Check1 = false;  // istlieferant
    QString Text4;        // firma
    QString Text5;        // nachname
    QString Text6;        // vorname
    QString Text7;        // zusatz
    QString Text8;        // ansprechpartner
    QString Text9;        // strasse
    QString Text10;       // postleitzahl
    QString Text11;       // ort
    QString Text12;       // land
    QString Text13;       // telefon
    QString Text14;       // telefon2
    QString Text15;       // telefax
    QString Text16;       // email
    QString Text25;       // internet
    // Delivery address.
    QString Text23;       // Lieferfirma
    QString Text22;       // liefernachname
    QString Text21;       // liefervorname
    QString Text20;       // lieferzusatz
    QString Text19;       // Lieferansprechpartner
    QString Text18;       // lieferstrasse
    QString Text17;       // Lieferpostleitzahl
    QString Text3;        // lieferort
    QString Text1;        // lieferland
    QString Text24;       // liefertelefon
    QString Combo1;       // versandart
    bool Check3 = false;  // lieferstopp
    bool Check2 = false;  // gesperrt
    // Prices and terms.
    int Combo2 = 0;       // preisgruppe: the selected entry (-1 none)
    QString Text26;       // rabatt "#0.00"
    QString Text27;       // uid
    bool Check4 = false;  // steuerbareumsaetze
    QString Combo3;       // zahlungsbedingungen
    QString Text29;       // zahlungsziel
    QString Text30;       // skontotage
    QString Text31;       // skonto
    bool Check5 = false;  // credit limit on
    QString Text28;       // kreditrahmen "#0.00"
    QString Combo4;       // zahlart
    QString Text32;       // Kontonummer
    QString Text33;       // Bankleitzahl
    QString Text34;       // Bank
    QString Text35;       // IBAN
    QString Text36;       // BIC
    bool Check6 = false;  // Einzugsermaechtigung
    // Free fields and remark.
    std::array<QString, 8> Freifelder;  // Text37..Text44
    QString RichTextBox1;               // bemerkung as plain text

    friend bool operator==(const Maske&, const Maske&) = default;
};

// What opening shows of a customer (the working customer after the load).
Maske MaskeAus(const KundeSatz& k);

// A box whose text cannot be stored: its control name, its caption and the message for the user.
struct Eingabefehler {
    QString steuerelement;  // "Text26" …
    QString beschriftung;   // "Rabatt" …
    QString meldung;
};

// The row the save writes. jetzt: the boxes now; geladen: the boxes as opening showed them; gespeichert: the
// customer as opening loaded it; arbeitssatz: the working customer now (anrede, matchcode, gesamtumsatz and
// anlagedatum are carried from it); zeit: the text for letzteaenderung. Every changed number box must hold a
// number that its column can take (an empty box counts 0).
std::variant<KundeSatz, Eingabefehler> KundeAusMaske(const Maske& jetzt, const Maske& geladen,
                                                     const KundeSatz& gespeichert,
                                                     const KundeSatz& arbeitssatz, const QString& zeit);

// The proposal of HoleNaechsteKundennummer made usable: a text that is no whole number (the empty one too)
// becomes "0", a number below the lowest customer number becomes that number.
QString NeueKundennummer(const QString& vorschlag, qint32 nummernkreis);

// The address preview of the invoice address: Firma, the name line (Vorname + " " + Nachname, trimmed, only
// when not empty), the Zusatz line (only when not empty), Straße, postcode + " " + town, Land; lines joined
// by CR LF. Sets AdressblockNamenszeile and AdressblockZusatzzeile on the way.
struct Adresse {
    QString firma, vorname, nachname, zusatz, strasse, plz, ort, land;
};
QString ErstelleAdressFeld(const Adresse& a);

// One payment term as the four parallel lists of the editor hold it.
struct Zahlungsbedingungseintrag {
    QString text;        // Combo3
    QString nettotage;   // Combo5
    QString skontotage;  // Combo6
    QString skonto;      // Combo7, the number as plain text
};
// The entries of every payment term of GeladeneZahlungsbedingungen whose text is not empty, in order.
std::vector<Zahlungsbedingungseintrag> Zahlungsbedingungseintraege();

// The postcode box keeps digits only.
QString NurZiffern(const QString& text);
// The country of a postcode hit: "A" Österreich, "D" Deutschland, any other code unchanged.
QString LandAusKuerzel(const QString& kuerzel);

// The address the web button opens: http and https only; a text without a scheme gets "http://". "" when the
// text is shorter than 5 characters or names another scheme or no host.
QString Webadresse(const QString& text);
// "mailto:" + the address, percent-encoded (so nothing can add header fields); "" when the text is shorter
// than 7 characters.
QString Mailadresse(const QString& text);

}  // namespace kundenmaske
