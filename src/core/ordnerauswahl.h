#pragma once
// The program's folder picker (in the window of old called Zavevoz_Hauptform.BrowseForFolder): every window
// that lets the user choose a folder calls it, so that tests script the answer through the dialog layer.

#include <QString>

class QWidget;

// Shows the folder picker (file-system folders only) with the title, owned by the window (nullptr: the active
// window). Returns the chosen folder in native spelling, up to a first NUL character, without a final
// separator except for a root ("C:\", "/"); "" when the user cancels.
QString BrowseForFolder(QWidget* eltern, const QString& titel);

// Before a file whose name the user did not type (a fixed name in a chosen folder) replaces one that is
// there: asks "Die Datei "…" gibt es dort schon. Soll sie ersetzt werden?" (Ja/Nein, with the title). True
// when there is no such file or the answer is "Ja".
bool FrageVorDemErsetzen(const QString& pfad, const QString& titel);
