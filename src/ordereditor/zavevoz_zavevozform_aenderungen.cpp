// Zavevoz_Zavevozform: every change the user makes to the document marks it changed (BelegGeaendert), so that
// "Abbrechen" and closing the window ask before they drop it: typing, pasting or dropping into a box,
// choosing in a list, a date, a status box, and the buttons that fill or empty boxes for the user. The
// program's own writes into the boxes (loading, totals, the save) mark nothing.
#include <QCheckBox>
#include <QLineEdit>
#include <QListWidget>

#include "core/datumsfeld.h"
#include "core/listenwahl.h"
#include "core/programmzustand.h"
#include "core/steuerelemente.h"
#include "ordereditor/zavevoz_zavevozform.h"
#include "platform/textdokument.h"

namespace {

// Buttons that fill or empty boxes of the document: the address clear buttons, the free-field clear buttons,
// the reminder dates "<" and clear, the recall of the delivery-and-payment template.
const char* const Schreibknoepfe[] = {"Command17", "Command18", "Command22", "Command24",
                                      "Command44", "Command33", "Command34", "Command35",
                                      "Command36", "Command37", "Command38", "cmd_Liefermerken"};
// The postcode and town hit lists: choosing a hit fills postcode and town.
const char* const Trefferlisten[] = {"List3", "List4", "List6", "List7"};

void markiere() {
    zustand().BelegGeaendert = 1;
}

}  // namespace

void Zavevoz_Zavevozform::verbindeAenderungen() {
    for (QWidget* w : std::as_const(elemente_)) {
        if (auto* c = qobject_cast<Kombinationsfeld*>(w)) {
            connect(c, &QComboBox::activated, this, markiere);
            connect(c->lineEdit(), &QLineEdit::textEdited, this, markiere);
        } else if (auto* d = qobject_cast<Datumsfeld*>(w)) {
            // A date the user typed, dropped or picked, as soon as the text is edited (a close asks before
            // the box is left); the program's writes mark nothing.
            connect(d, &Datumsfeld::datumBearbeitet, this, markiere);
            connect(d, &QLineEdit::textEdited, this, markiere);
        } else if (auto* t = qobject_cast<QLineEdit*>(w)) {
            // Only the user's edits (typing, pasting, dropping, undo), never a program's setText.
            connect(t, &QLineEdit::textEdited, this, markiere);
        } else if (auto* k = qobject_cast<QCheckBox*>(w)) {
            // The exact-search option is a setting of the customer search, not part of the document.
            if (k->objectName() != u"check_exakteSuche") connect(k, &QCheckBox::clicked, this, markiere);
        } else if (auto* r = qobject_cast<htmltext::Reichtextfeld*>(w)) {
            connect(r, &QTextEdit::textChanged, this, [this] {
                if (!programmSchreibt_) markiere();
            });
        }
    }
    for (const char* name : Schreibknoepfe)
        connect(el<QAbstractButton>(QString::fromLatin1(name)), &QAbstractButton::clicked, this, markiere);
    for (const char* name : Trefferlisten) {
        auto* liste = el<QListWidget>(QString::fromLatin1(name));
        connect(liste, &QListWidget::itemClicked, this, markiere);
        FolgeListenwahl(liste, this, {}, [](int) { markiere(); });
    }
}
