#pragma once
// Addresses the program opens from stored settings or data fields (web buttons, links in documents): only
// web pages and mail links, never a local file or program.

#include <QString>

// True for an absolute address with the scheme http or https and a host, or a mailto address with a
// recipient. Blanks around the text are ignored; anything else is false.
bool IstErlaubteWebadresse(const QString& adresse);
