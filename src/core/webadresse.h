#pragma once
// Addresses the program opens from stored settings or data fields (web buttons, links in documents): only
// web pages and mail links, never a local file or program.

#include <QString>

class QTextDocument;

// True for an absolute address with the scheme http or https and a host, or a mailto address with a
// recipient (before its fields or in to, cc or bcc) and no field but to, cc, bcc, subject and body: the web
// pages of the one check of everything the program opens (systemdienste::oeffnenVerweigert). Blanks around
// the text are ignored; anything else is false.
bool IstErlaubteWebadresse(const QString& adresse);

// The one link filter of every text that becomes HTML for others (the web shop's texts, whether typed,
// imported or converted from RTF, and mail bodies): a link keeps its address only where IstErlaubteWebadresse
// allows it (http, https, mailto); any other link (javascript:, data:, vbscript:, file:, a relative or empty
// address) is no link any more, and its text stays. True when a link was taken away.
bool EntferneUnerlaubteLinks(QTextDocument& dokument);
