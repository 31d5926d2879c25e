/*
 * Works out what a quick link may open (link 5: a web page or a document; any other number: only a
 * web page) and checks the link against that.
 */
#include "core/schnelllinks.h"

#include <QUrl>

#include "platform/browser.h"

systemdienste::Oeffnungsziel SchnelllinkZiele(int k) {
    using enum systemdienste::Oeffnungsziel;
    return k == 5 ? Webseite | Dokument : Webseite;
}

QString SchnelllinkAdresse(const QString& link) {
    const QUrl webseite = browser::Webadresse(link);
    // A text that the browser helper cannot make into a valid address is checked as typed, with
    // its outer blanks removed.
    return webseite.isValid() ? webseite.toString() : link.trimmed();
}

QString SchnelllinkVerweigert(int k, const QString& link) {
    return systemdienste::oeffnenVerweigert(SchnelllinkAdresse(link), SchnelllinkZiele(k));
}
