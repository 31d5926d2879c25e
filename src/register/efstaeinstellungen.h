#pragma once
// The fiscal settings of the active company and the start-up checks of the fiscal function.

#include <QDate>

// Reads the fiscal settings into the shared fiscal values ("EFSTA", "EFSTA_QRCODE", "EFSTA_Host",
// "EFSTA_Port", "Belegerteilungspflicht", "EFSTAStatusfenster", "EFSTA_StartSignatur", "EFSTAKassennummer",
// "EFSTA_Firmierung"): flags only ever become Wahr here; host and port fall back to "127.0.0.1" and "5618",
// an empty or "0" register number to "1". Unless the fiscal configuration window is visible, and when the
// fiscal function is on, it sets up the status window (shown only with "EFSTAStatusfenster"), starts its
// log and creates "Zavevoz_Fiscal.mdb" when it is missing.
void LadeEFSTAEinstellungen();

// The monthly zero-receipt reminder: once a zero receipt exists and none was made this month, the newest
// receipt of the previous month must be a zero receipt; otherwise the reminder is shown and the cash-receipt
// hand-over values are preset for a zero receipt. Errors of the receipt log reach the caller.
void PruefeNullbeleg();
void PruefeNullbeleg(const QDate& heute);
