#include "rundgang.h"

using namespace programmtest;

namespace {
QString pfad(QWidget* w, QWidget* fenster) {
    QStringList teile;
    for (QWidget* e = w; e && e != fenster; e = e->parentWidget())
        teile.prepend(e->objectName().isEmpty() ? QString::fromLatin1(e->metaObject()->className()) : e->objectName());
    return teile.join(u'/');
}
}  // namespace

TEST_F(Rundgang, InventarDerListen) {
    std::set<QString> gesehen;
    auto liste = [&](QWidget* fenster, const QString& schritt) {
        for (auto* v : fenster->findChildren<QAbstractItemView*>()) {
            if (v->window() != fenster) continue;
            const QString p = pfad(v, fenster);
            const QString key = fensterName(fenster) + u' ' + p;
            if (!gesehen.insert(key).second) continue;
            std::cout << "LISTE " << schritt.toStdString() << " | " << key.toStdString() << " | "
                      << v->metaObject()->className() << " rows=" << v->model()->rowCount()
                      << " vis=" << v->isVisible() << "\n";
        }
    };
    bool haupt = false;
    besucher = [&](QWidget* w, const QString& schritt) {
        if (!haupt) {
            haupt = true;
            for (QWidget* t : QApplication::topLevelWidgets())
                if (qobject_cast<Zavevoz_Hauptform*>(t)) liste(t, "haupt");
        }
        liste(w, schritt);
    };
    geheRundgang(Verlust::Keiner);
}
