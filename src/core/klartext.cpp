/*
 * An event filter on the application object switches each label to plain text when it is polished.
 * Labels carrying the dynamic property set by SetzeReichtext are skipped, and so are labels that
 * are already plain.
 */
#include "core/klartext.h"

#include <QApplication>
#include <QEvent>
#include <QLabel>

namespace {

const char* const Reichtextmerkmal = "zavevozReichtext";

class Klartext : public QObject {
  public:
    using QObject::QObject;
    bool eventFilter(QObject* objekt, QEvent* ereignis) override {
        // Polish comes before a widget is shown, so the text is laid out as plain text. Returning
        // false lets every event go on to the label.
        if (ereignis->type() != QEvent::Polish) return false;
        auto* label = qobject_cast<QLabel*>(objekt);
        if (!label || IstReichtext(label) || label->textFormat() == Qt::PlainText) return false;
        label->setTextFormat(Qt::PlainText);
        // A tool tip has measured its text already: its size follows the plain text.
        if (label->windowType() == Qt::ToolTip) label->adjustSize();
        return false;
    }
};

}  // namespace

void InstalliereKlartext() {
    // The static flag stops a second call from adding a second filter. Without an application
    // object nothing is installed, and a later call can still install it.
    static bool installiert = false;
    if (installiert || !qApp) return;
    installiert = true;
    // Parented to qApp, the filter lives as long as the application.
    qApp->installEventFilter(new Klartext(qApp));
}

void SetzeReichtext(QLabel* label) {
    label->setProperty(Reichtextmerkmal, true);
    label->setTextFormat(Qt::RichText);
}

bool IstReichtext(const QLabel* label) {
    return label && label->property(Reichtextmerkmal).toBool();
}
