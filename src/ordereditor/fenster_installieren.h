#pragma once

// Installs the openers of the order editor (OeffneZavevozform).
void InstalliereAuftragsFenster();
