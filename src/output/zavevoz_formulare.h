#pragma once
// The output entry of the module Zavevoz_Formulare: `GibZavevozAus` takes the working document (element
// 100000 of GeladeneAuftraege with its Positionen), chooses and loads its template, draws it (A4 or receipt)
// into the workstation's working file and delivers it by AktuellerAusgabemodus: preview, printer, PDF or
// ".vpe" file, or e-mail (SMTP roads or the mail program, through SendeBelegmail). Installed as the opener
// GibZavevozAus.

#include <QString>
#include <QtGlobal>

#include "core/datensaetze.h"

namespace Zavevoz_Formulare {

// nummernkreis: the range of the document's kind (its bezeichnung names the template and the files); nummer:
// the document number. The mode and the copies are taken from the shared AktuellerAusgabemodus and
// AnzahlKopien (the last two arguments are only passed through). While the data folder cannot be reached,
// that is told once and nothing is drawn. Every output that gets past the working file ends with
// AktuellerAusgabemodus -1 and an empty GewaehltesFormular; AusgabeErfolgreich says whether it was delivered.
// A printout notes "gedruckt am" in the document's history (not for an instant delivery note).
void GibZavevozAus(NummernkreisSatz& nummernkreis, QString& nummer, qint16& modus, qint16& kopien);

}  // namespace Zavevoz_Formulare

// Whether a drawing wrote the working file; when not, the cause is shown once: the data folder that cannot be
// reached, else the reason of the print layer.
bool ArbeitsdateiGeschrieben(const QString& datei);

// The PayPal payment link of the working document as an HTML anchor ("Jetzt mit PayPal bezahlen") for the
// amount open (OffenerBetrag); every query value is percent-encoded. Empty where nothing is to be paid (a
// credit note, a paid invoice). Also stored in PayPalZahlungslink.
QString ErstellePayPalZahlungslink();
// The bare address of that payment page, for the amount open (the print dialog's test button opens it).
QString PayPalZahlungsadresse();

// This workstation's printer set-up file: data folder + ArbeitsplatzKennung + "xyz" (the printer chosen for
// templates without a stored printer; the print dialog removes it after each printout).
QString Druckereinrichtungsdatei();
