/*
 * Builds and shows the notice for a cut list: its text from the found and loaded counts, in a
 * warning label that is visible only while the list is cut.
 */
#include "core/listenumfang.h"

#include <QLabel>

#include "core/dateiwege.h"

QString Listengrenzentext(const Listengrenze& grenze, const Listenumfang& umfang) {
    if (!umfang.gekuerzt()) return {};
    // For example, 100001 found and 49999 loaded: the text gives the counts, the list's plural
    // noun and its hint, both read as UTF-8.
    return QStringLiteral("Es wurden %1 %2 gefunden, gezeigt werden nur %3. %4")
        .arg(umfang.gefunden)
        .arg(QString::fromUtf8(grenze.mehrzahl))
        .arg(umfang.geladen)
        .arg(QString::fromUtf8(grenze.hinweis));
}

void ZeigeListengrenze(QLabel* hinweis, const Listengrenze& grenze, const Listenumfang& umfang) {
    hinweis->setText(Listengrenzentext(grenze, umfang));
    // When nothing is cut, the text is also empty.
    hinweis->setVisible(umfang.gekuerzt());
}

QLabel* NeuerListengrenzhinweis(QWidget* eltern) {
    auto* l = new QLabel(eltern);
    l->setObjectName(QStringLiteral("Listengrenze"));
    l->setAccessibleName(QStringLiteral("Hinweis"));
    l->setWordWrap(true);
    l->setStyleSheet(QStringLiteral("color: rgb(192, 0, 0);"));
    l->hide();
    return l;
}
