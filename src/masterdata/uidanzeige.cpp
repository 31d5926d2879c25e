#include "masterdata/uidanzeige.h"

#include <QString>

#include "platform/browser.h"

QWidget* ErstelleUidAnzeige(QWidget* eltern) {
    auto* a = new browser::Ansicht(eltern, browser::Modus::Abgeschottet);
    a->setObjectName(QStringLiteral("WebBrowser1"));
    a->setAccessibleName(QStringLiteral("Ergebnis der UID-Prüfung"));
    return a;
}

void ZeigeUidSeite(QWidget* anzeige, const QString& seite) {
    if (auto* a = qobject_cast<browser::Ansicht*>(anzeige)) a->zeigeHtml(seite);
}
