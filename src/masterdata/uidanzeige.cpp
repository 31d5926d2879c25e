#include "masterdata/uidanzeige.h"

#include <QString>
#include <QTextBrowser>
#include <QVariant>

namespace {

// A text view that loads no resource of a page: neither from the network nor from files.
class Seitenanzeige : public QTextBrowser {
  public:
    explicit Seitenanzeige(QWidget* eltern) : QTextBrowser(eltern) {
        setOpenLinks(false);
        setOpenExternalLinks(false);
        setReadOnly(true);
        setUndoRedoEnabled(false);
    }
    QVariant loadResource(int, const QUrl&) override { return {}; }
};

}  // namespace

QWidget* ErstelleUidAnzeige(QWidget* eltern) {
    auto* a = new Seitenanzeige(eltern);
    a->setObjectName(QStringLiteral("WebBrowser1"));
    a->setAccessibleName(QStringLiteral("Ergebnis der UID-Prüfung"));
    return a;
}

void ZeigeUidSeite(QWidget* anzeige, const QString& seite) {
    if (auto* a = qobject_cast<QTextBrowser*>(anzeige)) a->setHtml(seite);
}
