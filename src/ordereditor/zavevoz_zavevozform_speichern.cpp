// Zavevoz_Zavevozform: saving the document ("Speichern").
#include <QPushButton>

#include "ordereditor/zavevoz_zavevozform.h"

void Zavevoz_Zavevozform::verbindeSpeichern() {
    connect(el<QPushButton>(QStringLiteral("Command1")), &QPushButton::clicked, this,
            [this] { Command1_Click(); });
}

bool Zavevoz_Zavevozform::Command1_Click() {
    return false;
}

bool Zavevoz_Zavevozform::JetztZavevozSpeichern() {
    return false;
}
