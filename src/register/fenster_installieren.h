#pragma once
// Installs the openers (core/fenster.h) of the cash register's windows that are built: the cash-receipt
// dialog frm_Barbeleg.

void InstalliereKassenFenster();
