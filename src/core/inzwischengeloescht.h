#pragma once
// An action on a record chosen in a list that another workstation deleted meanwhile: the user is told so,
// before any window opens for it, and nothing is done.

#include <QString>

void MeldeKundeGeloescht(const QString& kundennummer);
void MeldeArtikelGeloescht(const QString& artikelnummer);
void MeldeBelegGeloescht(const QString& belegnummer);
