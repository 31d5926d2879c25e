/*
 * Each value, array element or file kept by Abbruchstand becomes a closure in one shared list, and
 * putting the stand back runs that list newest first and leaves it empty. Abbruchwaechter filters
 * its window's events and runs the same list when the window gets a hide event that is not
 * spontaneous. The watcher holds only a weak pointer to the list, so after the list is freed a
 * hide does nothing.
 */
#include "core/abbruchstand.h"

#include <QEvent>
#include <QFile>
#include <QWidget>

#include <algorithm>

#include "platform/dateileser.h"
#include "platform/dateischreiber.h"

void Abbruchstand::merkeDatei(const QString& pfad, const Dateiweg& weg) {
    // The bytes are read when the file is kept; an empty result makes the restore delete the file
    // instead of writing it.
    const std::optional<QByteArray> inhalt = dateileser::lies(pfad);
    rueckgaben_->push_back([pfad, inhalt, &weg] {
        if (!inhalt) {
            QFile z(pfad);
            if (z.exists()) z.remove();
            return;
        }
        // Writes nothing when the file already holds the kept bytes.
        if (dateileser::lies(pfad) == inhalt) return;
        dateischreiber::melde(dateischreiber::schreibe(weg, pfad, *inhalt), QStringLiteral("Abbrechen"));
    });
}

void Abbruchstand::stelleWiederHer() {
    stelleWiederHer(*rueckgaben_);
}

void Abbruchstand::stelleWiederHer(Rueckgaben& rueckgaben) {
    // The list is moved out and cleared before any closure runs, so the stand is empty afterwards;
    // running it in reverse puts the latest kept state back first.
    Rueckgaben r = std::move(rueckgaben);
    rueckgaben.clear();
    std::for_each(r.rbegin(), r.rend(), [](const std::function<void()>& f) { f(); });
}

Abbruchwaechter::Abbruchwaechter(QWidget* fenster, const Abbruchstand& stand)
    : QObject(fenster), fenster_(fenster), rueckgaben_(stand.rueckgaben_) {
    fenster->installEventFilter(this);
}

bool Abbruchwaechter::eventFilter(QObject* objekt, QEvent* ereignis) {
    // A window minimised hides on its own (spontaneously): that is no way out.
    if (objekt == fenster_ && ereignis->type() == QEvent::Hide && !ereignis->spontaneous())
        if (const auto r = rueckgaben_.lock()) Abbruchstand::stelleWiederHer(*r);
    // Returns false so the hide still reaches the window.
    return false;
}
