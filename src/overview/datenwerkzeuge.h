#pragma once
// The smaller data tools of the main window's menus "Datei" and "Sonderfunktionen": the copy of the documents
// file without its password ("Zavevozsdaten exportieren") and the clean-up of the customers' phone numbers
// ("Telefonnummern Bereinigung").

#include <QString>

#include <functional>

// Asks for a folder ("Bitte wählen Sie ein Verzeichnis für den Export") and writes a copy of
// "Zavevoz_Zavevoz.mdb" without its key there; the file in the data folder keeps its key. The data folder
// itself and any folder holding a company's data files (another company's data folder) are refused; a file
// of that name that is there is replaced only after a question naming it, and only by a whole copy in one
// rename. Every failure is reported; a cancelled choice does nothing.
void KopiereZavevozsdatenOhnePasswort();

// One phone number cleaned: blanks, "/" and "-" removed, "++" and then "+" become "00", "(0)" removed, in
// this order.
QString BereinigeTelefonnummer(const QString& nummer);

// Cleans telefon, telefon2 and telefax of every row of the customer table (suppliers too), row by row, in
// one transaction; the delivery phone and every other column stay. fortschritt gets "Kunde i von n" now and
// then. Nothing when the customer file does not exist. Throws datenbank::Fehler (nothing is changed then).
void BereinigeAlleTelefonnummern(const std::function<void(const QString&)>& fortschritt = {});
