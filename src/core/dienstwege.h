#pragma once
// Every exchange of the program with an outside service has an entry here, by name, as every file has its
// file way (core/dateiwege.h). The one exchange (platform/austausch.h) takes the entry of its exchange; the
// entry says whether a request that may have reached the other side may be sent again (only where the other
// side recognises the repeat).

#include <vector>

#include "platform/austausch.h"

namespace dienstweg {
// The fiscal service
extern const austausch::Dienstweg Fiskalregistrierung;  // "/register": receipts, zero transactions, the start
                                                        // signature and the configuration test
extern const austausch::Dienstweg Fiskalprotokoll;      // the data collection protocol ("/control/export")
// Mail servers
extern const austausch::Dienstweg Belegmail;  // a document mailed through the mail account (both roads)
extern const austausch::Dienstweg Testmail;   // "Testmail" of the basic settings
// FTP servers
extern const austausch::Dienstweg Shopdatei;           // "onlineshop.mdb" into the shop's "database" folder
extern const austausch::Dienstweg Shopbilder;          // the product pictures into "produktfotos"
extern const austausch::Dienstweg Artikelbilder;       // the article editor's picture upload
extern const austausch::Dienstweg FtpVerbindungstest;  // the web-shop window's test: login and folder only
// Web pages
extern const austausch::Dienstweg Uidpruefung;  // the EU VAT-number check page
}  // namespace dienstweg

// Every entry, in the order above.
const std::vector<const austausch::Dienstweg*>& AlleDienstwege();
