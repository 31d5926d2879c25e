#pragma once
// The panel in which the customer editor shows the result of the EU VAT-number check. The page comes from
// outside: it is shown read-only, runs no script, follows no link and loads nothing (no pictures, no style
// sheets). A plain text view stands in for the embedded browser; only these two functions know which.

class QString;
class QWidget;

// The panel (objectName "WebBrowser1"), empty.
QWidget* ErstelleUidAnzeige(QWidget* eltern);
// Replaces what the panel shows by the page (HTML).
void ZeigeUidSeite(QWidget* anzeige, const QString& seite);
