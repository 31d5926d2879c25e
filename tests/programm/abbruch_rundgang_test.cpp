#include "rundgang.h"

using namespace programmtest;

TEST_F(Rundgang, ErkundeFenster) {
    besucher = [&](QWidget* w, const QString& schritt) {
        QStringList eingaben;
        for (QWidget* k : w->findChildren<QWidget*>()) {
            if (k->window() != w) continue;
            if (qobject_cast<QLineEdit*>(k) || qobject_cast<QTextEdit*>(k) || qobject_cast<QComboBox*>(k) ||
                qobject_cast<QAbstractButton*>(k) || qobject_cast<QAbstractSpinBox*>(k) ||
                qobject_cast<QAbstractItemView*>(k) || qobject_cast<QPlainTextEdit*>(k))
                if (!k->objectName().isEmpty() && !k->objectName().startsWith("qt_"))
                    eingaben << k->objectName() + ":" + k->metaObject()->className() +
                                    (qobject_cast<QAbstractButton*>(k)
                                         ? "[" + static_cast<QAbstractButton*>(k)->text() + "]"
                                         : QString());
        }
        std::cout << "FENSTER " << fensterName(w).toStdString() << " @ " << schritt.toStdString() << " : "
                  << eingaben.join(" ").toStdString() << "\n";
    };
    geheRundgang(Verlust::Keiner);
}
