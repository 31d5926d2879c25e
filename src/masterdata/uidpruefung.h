#pragma once
// The EU VAT-number check of the customer editor as plain functions: which number is asked for, the
// addresses of the check service (the setting "UIDPruefseite", by default the European Commission's page),
// the request, and the result block cut out of the answer page and made into the page the editor shows.

#include <QString>
#include <QUrl>

#include <optional>

namespace uidpruefung {

// The setting holding the address of the service's start page, and its default.
inline const QString Einstellung = QStringLiteral("UIDPruefseite");
inline const QString Standardseite = QStringLiteral("https://ec.europa.eu/taxation_customs/vies");

// What the box asks for: the number as it was typed, never a part of it (the last nine characters of a number
// one too long are another company's number).
struct Anfrage {
    QString box;            // the box's text without blanks around it (written back into the box)
    QString land;           // its first two characters in capitals
    QString nummer;         // what follows the country code, blanks inside left out
    bool imEditor = false;  // AT or DE: checked in the editor; any other country goes to the start page
    // For AT and DE a number is nine characters after the country code (ATU and eight digits, DE and nine
    // digits): another length is refused with this message naming the number, and nothing is asked.
    QString fehler;
};
Anfrage ZerlegeUid(const QString& boxtext);

// The start page (the setting, without a "/" at its end).
QString Startseite();
// The result page: start page + "/vatResponse.html" with memberStateCode and number in that order, each value
// percent-encoded. Invalid when the start page is no http or https address.
QUrl Ergebnisseite(const QString& land, const QString& nummer);

// The text between the first "<FIELDSET>" and the first "</FIELDSET>" after it (exact capitals); nothing
// when either is missing.
std::optional<QString> Ergebnisblock(const QString& seite);
// The page shown in the editor: the block without " class=labelStyle", " class=errorFormStyle",
// " class=validStyle", " class=labelLeft" and "Back", between "<html><body><basefont face='Tahoma'>" and
// "</body></html>".
QString Anzeigeseite(const QString& block);

// How long the check waits for the page: 20 waits of 0.2 (Warte counts thirds of seconds); tests shorten it.
int& Wartezeit();

// The outcome of one check: the page to show, or the short text that says why there is none.
struct Ergebnis {
    std::optional<QString> seite;
    QString hinweis;  // "" with a page; "keine Antwort …" otherwise
};

// Asks the service for the number and waits at most Wartezeit() milliseconds while the windows stay painted.
// The shown page when the answer holds the result block; otherwise the hint names the cause: the service
// cannot be reached, did not answer in time, or answered without a result.
Ergebnis Pruefe(const QString& land, const QString& nummer);

}  // namespace uidpruefung
