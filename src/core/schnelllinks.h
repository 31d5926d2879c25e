#pragma once
// The quick links (IndividuelleLinks 1 to 5): what each one's road opens, checked by the one check of
// everything the program opens (systemdienste::oeffnenVerweigert), when it is saved as when it is opened.
// Links 1 to 4 are the main window's web buttons: a web page or a mail link. Link 5, the shipping information
// the order editor opens: a web page or a document with the rates (PDF, Word, Excel …). An address without a
// scheme
// ("www.post.at/tarife") is a web page, made whole as the roads make it.

#include <QString>

#include "platform/system.h"

// What quick link k (1 to 5) may open.
systemdienste::Oeffnungsziel SchnelllinkZiele(int k);

// The text a quick link's road opens: a web address made whole ("www.dhl.at" → "http://www.dhl.at"), anything
// else as it stands (blanks around it removed).
QString SchnelllinkAdresse(const QString& link);

// "" when quick link k opens what its road may open, else the reason (a German sentence naming it).
QString SchnelllinkVerweigert(int k, const QString& link);
