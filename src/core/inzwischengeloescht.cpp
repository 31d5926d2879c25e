/*
 * Tells the user that a customer, article or receipt number no longer exists. Each message goes
 * through one information box with a fixed title and only an OK button.
 */
#include "core/inzwischengeloescht.h"

#include "platform/dialoge.h"

namespace {

void melde(const QString& text) {
    dialoge::meldung(text, dialoge::Knoepfe::OK, dialoge::Symbol::Information,
                     QStringLiteral("Nicht mehr vorhanden"));
}

}  // namespace

// The number is shown as given, unchecked, inside the fixed sentence.
void MeldeKundeGeloescht(const QString& kundennummer) {
    melde(QStringLiteral("Der Kunde %1 wurde inzwischen an einem anderen Arbeitsplatz gelöscht.")
              .arg(kundennummer));
}

void MeldeBelegGeloescht(const QString& belegnummer) {
    melde(QStringLiteral("Der Deduziz %1 wurde inzwischen an einem anderen Arbeitsplatz gelöscht.")
              .arg(belegnummer));
}

void MeldeArtikelGeloescht(const QString& artikelnummer) {
    melde(QStringLiteral("Der Artikel %1 wurde inzwischen an einem anderen Arbeitsplatz gelöscht.")
              .arg(artikelnummer));
}
