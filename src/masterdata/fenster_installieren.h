#pragma once
// Installs the openers (core/fenster.h) of the windows and procedures of customer and article records that
// are built: the article and customer pick dialogs, the article and customer editors, the turnover recompute
// and the decoding of a bill of materials.

void InstalliereStammdatenFenster();
