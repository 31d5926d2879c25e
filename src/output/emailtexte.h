#pragma once
// Composing the document mail of the print and e-mail dialog: the placeholders of the mail texts, the
// reminder subject and the e-mail templates (GeladeneEmailvorlagen, stored by SpeichereGlobaleDaten).
// Mail texts are Qt rich text (HTML); placeholders are found as the user typed them.

#include <QString>
#include <QStringList>
#include <QtGlobal>

#include <optional>

// The 20 placeholders in the order each pass replaces them ("<[Zavevozsnummer]>" …).
const QStringList& EmailPlatzhalter();
// The 19 the placeholder list offers ("<[Versandart]>" is replaced but not offered).
const QStringList& EmailPlatzhalterAuswahl();
// The value of a placeholder for the working document (GeladeneAuftraege[100000]); "" for an unknown one.
QString EmailPlatzhalterwert(const QString& platzhalter);

// Three passes; in each, the first occurrence of every placeholder (exact case, in the order of
// EmailPlatzhalter) is replaced by its value. html is the rich text's source: placeholders and values are
// taken HTML-escaped, so a value cannot bring markup into the mail. "<[PayPalLink]>" becomes the word
// "PayPalLink", which the output replaces by the payment link.
QString ErsetzeEmailPlatzhalter(const QString& html);

// The subject of a reminder print: "Zahlungserinnerung: " + subject below level 1, else
// (level + 1) + ". Zahlungserinnerung: " + subject.
QString Mahnbetreff(const QString& betreff, qint16 mahnstufe);

// Names of the used templates in element order; standard: the name of the last default one ("" when none).
struct Emailvorlagenliste {
    QStringList namen;
    QString standard;
    QString standardText;
};
Emailvorlagenliste LeseEmailvorlagen();
// The text of the first template of that name; nothing when there is none.
std::optional<QString> EmailvorlagenText(const QString& name);
// Stores the text into the first element whose name is this one or that is free (an empty name or
// "Neue Vorlage" becomes "Neue Vorlage <element>"); the default mark stays. Returns the element (a new one
// after the last when none is free). Memory only: the caller stores with SpeichereGlobaleDaten.
int SpeichereEmailvorlage(QString name, const QString& text);
// Frees the first element of that name; false when there is none.
bool LoescheEmailvorlage(const QString& name);
// The default mark on every element of that name and off on all others.
void SetzeStandardEmailvorlage(const QString& name);
// Whether a PayPal template can work: PayPalEmail and PayPalBackLink are set.
bool PayPalDatenVollstaendig();
