#include "core/abbruchstand.h"

#include <QEvent>
#include <QFile>
#include <QWidget>

#include <algorithm>

void Abbruchstand::merkeDatei(const QString& pfad) {
    std::optional<QByteArray> inhalt;
    QFile f(pfad);
    if (f.open(QIODevice::ReadOnly)) inhalt = f.readAll();
    rueckgaben_.push_back([pfad, inhalt] {
        QFile z(pfad);
        if (!inhalt) {
            if (z.exists()) z.remove();
            return;
        }
        if (z.open(QIODevice::ReadOnly) && z.readAll() == *inhalt) return;
        z.close();
        if (z.open(QIODevice::WriteOnly | QIODevice::Truncate)) z.write(*inhalt);
    });
}

void Abbruchstand::stelleWiederHer() {
    auto rueckgaben = std::move(rueckgaben_);
    rueckgaben_.clear();
    std::for_each(rueckgaben.rbegin(), rueckgaben.rend(), [](const std::function<void()>& f) { f(); });
}

Abbruchwaechter::Abbruchwaechter(QWidget* fenster, Abbruchstand& stand)
    : QObject(fenster), fenster_(fenster), stand_(stand) {
    fenster->installEventFilter(this);
}

bool Abbruchwaechter::eventFilter(QObject* objekt, QEvent* ereignis) {
    // A window minimised hides on its own (spontaneously): that is no way out.
    if (objekt == fenster_ && ereignis->type() == QEvent::Hide && !ereignis->spontaneous())
        stand_.stelleWiederHer();
    return false;
}
