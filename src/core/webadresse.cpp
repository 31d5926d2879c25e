#include "core/webadresse.h"

#include <QUrl>

bool IstErlaubteWebadresse(const QString& adresse) {
    const QString text = adresse.trimmed();
    if (text.isEmpty()) return false;
    const QUrl url(text);
    if (!url.isValid()) return false;
    const QString schema = url.scheme().toLower();
    if (schema == u"http" || schema == u"https") return !url.host().isEmpty();
    if (schema == u"mailto") return !url.path().trimmed().isEmpty();
    return false;
}
