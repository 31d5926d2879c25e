#pragma once
// The product groups: table `warengruppen` of the article file <-> GeladeneWarengruppen.

// Replaces GeladeneWarengruppen by the table, sorted by name in German order; creates a missing file first.
void LadeWarengruppen();
// Replaces the table by the named elements 1 to 500, in one transaction; creates a missing file first.
void SpeichereWarengruppen();
