#include "masterdata/uidanzeige.h"

#include <QImage>
#include <QString>
#include <QTextBrowser>
#include <QTextDocument>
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
    // Pictures become an empty spot (no broken-picture sign), everything else nothing.
    QVariant loadResource(int art, const QUrl&) override {
        if (art != QTextDocument::ImageResource) return {};
        QImage leer(1, 1, QImage::Format_ARGB32);
        leer.fill(Qt::transparent);
        return leer;
    }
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
