#pragma once
// Installs the openers (core/fenster.h) of the cash register's windows that are built: the cash-receipt
// dialog frm_Barbeleg (and the special-functions entry for zero receipts), the cash-book entry, the fiscal
// configuration Zavevoz_EFSTA, the receipt list Zavevoz_Belegnachdruck, the payments report
// Zavevoz_Tagesbericht and the export of the data collection protocol.

void InstalliereKassenFenster();
