#pragma once
// The print document of the template designer (the print kit's `Zavevoz_Formular.doc`): every business
// document and cash receipt is drawn on it, and the designer window shows it. One instance for the process,
// created on first use; subsystems reach it here, never through the designer's window.

#include "platform/druck.h"

druck::Dokument& FormularDokument();
