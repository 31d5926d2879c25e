// Zavevoz_Zavevozform: text blocks appended to the header text (Command5) and the closing text (Command8).
#include <QToolButton>

#include "core/fenster.h"
#include "core/programmzustand.h"
#include "ordereditor/zavevoz_inserttextbausteine.h"
#include "ordereditor/zavevoz_zavevozform.h"
#include "platform/textdokument.h"

void Zavevoz_Zavevozform::verbindeTextbausteine() {
    connect(el<QToolButton>(QStringLiteral("Command5")), &QToolButton::clicked, this,
            [this] { Command5_Click(); });
    connect(el<QToolButton>(QStringLiteral("Command8")), &QToolButton::clicked, this,
            [this] { Command8_Click(); });
}

void Zavevoz_Zavevozform::fuegeTextbausteinEin(htmltext::Reichtextfeld* ziel) {
    auto& z = zustand();
    z.GewaehlterTextbaustein.clear();
    OeffneTextbausteinauswahl()();
    if (z.GewaehlterTextbaustein.isEmpty()) return;
    // The block goes to the end, whatever the caret or a selection; the box's text is replaced as a whole.
    setzeFeldtext(ziel, MitTextbaustein(feldtext(ziel), z.GewaehlterTextbaustein));
    z.BelegGeaendert = 1;
}

void Zavevoz_Zavevozform::Command5_Click() {
    fuegeTextbausteinEin(textbox(QStringLiteral("RichTextBox1")));
}

void Zavevoz_Zavevozform::Command8_Click() {
    fuegeTextbausteinEin(textbox(QStringLiteral("RichTextBox3")));
}
