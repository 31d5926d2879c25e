#pragma once
// The customer lookup of the order editor's customer take-over (KundeUebernehmen), as plain functions over
// the customer store and the payment terms.
//
// A text is first taken as a customer number (German comparison, case ignored); when no customer has it and
// the exact option is off, it is searched in names, address, telephone, e-mail and number. Every text reaches
// the database as a bound value, so quotes, "%" and "_" are plain characters.

#include <QString>

#include <optional>

enum class Kundensuche {
    Gefunden,  // the customer is the working customer (element 50000 of GeladeneKunden)
    Keiner,    // no customer matches
    Mehrere,   // several customers match the search (not the number): the user chooses
};

// Loads the customer of the text into the working customer. exakt: the number only. With Keiner or Mehrere
// the working customer is empty afterwards.
Kundensuche SucheKunde(const QString& text, bool exakt);

// The net days of the first payment term (every element of GeladeneZahlungsbedingungen) whose text equals
// the text exactly; nothing when none does. Unused elements have an empty text and 0 days. Net days stored as
// a text that is no number throw satzzugriff::KeineZahlGespeichert naming the term and the text.
std::optional<int> Nettotage(const QString& zahlungsbedingung);
