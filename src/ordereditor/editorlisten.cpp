/*
 * Builds the selection lists of the order editor's combo boxes. Some lists are fixed; others are
 * read from the shared program state (zustand()) at the moment of the call, so they reflect
 * whatever tables are loaded then. Lists taken from tables skip empty names, while the fixed
 * order-source, delivery and payment lists begin with an empty entry for "none".
 */
#include "ordereditor/editorlisten.h"

#include "core/aufzaehlungen.h"
#include "core/programmzustand.h"

QStringList Bestellquellen() {
    return {QString(),
            QStringLiteral("Online Shop Bestellung"),
            QStringLiteral("telefonische Anfrage"),
            QStringLiteral("telefonische Bestellung"),
            QStringLiteral("Email Anfrage"),
            QStringLiteral("Email Bestellung"),
            QStringLiteral("ebay Bestellung"),
            QStringLiteral("Amazon Bestellung")};
}

QStringList Steuerfreitexte() {
    // The four fixed texts always come first, so text-block entries follow them in the order of
    // the loaded text blocks.
    QStringList l = {QStringLiteral("4300 steuerfreie IG-Lieferung"),
                     QStringLiteral("4301 Softwaredownload (Übergang der Steuerschuld)"),
                     QStringLiteral("4301 Leistungsort ist Sitz des Empfängers (Übergang der Steuerschuld)"),
                     QStringLiteral("4200 Ausfuhrlieferung Drittland / nicht steuerbar")};
    const auto& bausteine = zustand().GeladeneTextbausteine;
    // The text blocks are read from slot 0 onward. The "AL_" prefix check is case-sensitive, as
    // QString::startsWith is by default.
    for (int i = 0; i < bausteine.belegt(); ++i)
        if (bausteine[i].bezeichnung.startsWith(u"AL_")) l << bausteine[i].text;
    return l;
}

QStringList Lieferarten() {
    return {QString(),
            QStringLiteral("Vor Ort Service"),
            QStringLiteral("Lieferung frei Haus"),
            QStringLiteral("Lieferung per Postversand"),
            QStringLiteral("Lieferung per Spedition"),
            QStringLiteral("Nachnahme"),
            QStringLiteral("Selbstabholung"),
            QStringLiteral("Lieferung von Drittfirma"),
            QStringLiteral("Paketdienst"),
            QStringLiteral("DHL"),
            QStringLiteral("GLS"),
            QStringLiteral("Hermes"),
            QStringLiteral("UPS"),
            QStringLiteral("EMS nextday 10:00"),
            QStringLiteral("EMS nextday 12:00"),
            QStringLiteral("EMS Samstagzustellung")};
}

QStringList Zahlartenliste() {
    // The leading empty entry lets index 0 stand for no payment kind, in front of the kinds
    // Zahlarten gives.
    return QStringList{QString()} + Zahlarten();
}

QStringList Positionsarten() {
    return {QStringLiteral("Stammartikel"), QStringLiteral("Nebenleistungen"),
            QStringLiteral("Textpositionen")};
}

QStringList Belegartenliste() {
    QStringList l;
    const auto& kreise = zustand().GeladeneNummernkreise;
    // Range slots 1 to 100 are read; slot 0 is not.
    for (int i = 1; i <= 100; ++i)
        if (!kreise[i].bezeichnung.isEmpty()) l << kreise[i].bezeichnung;
    return l;
}

QStringList Zahlungsbedingungstexte() {
    QStringList l;
    const auto& b = zustand().GeladeneZahlungsbedingungen;
    // Slots 1 up to below belegt() are read. Slot 0 is never listed.
    for (int i = 1; i < b.belegt(); ++i)
        if (!b[i].text.isEmpty()) l << b[i].text;
    return l;
}

QStringList Preisgruppenliste() {
    QStringList l;
    // Price group names 1 to 4 are read; entry 0 is not.
    for (int i = 1; i <= 4; ++i)
        if (!zustand().PreisgruppenNamen[std::size_t(i)].isEmpty())
            l << zustand().PreisgruppenNamen[std::size_t(i)];
    return l;
}

QStringList Bearbeiterliste() {
    QStringList l;
    // Clerk names 0 to 5, six slots in all, of which only the non-empty ones are listed.
    for (int i = 0; i <= 5; ++i)
        if (!zustand().BearbeiterNamen[std::size_t(i)].isEmpty())
            l << zustand().BearbeiterNamen[std::size_t(i)];
    return l;
}

QStringList Nebenleistungsliste() {
    QStringList l;
    const auto& n = zustand().GeladeneNebenleistungen;
    // Read like the payment terms: from slot 1 up to below belegt(), skipping empty names.
    for (int i = 1; i < n.belegt(); ++i)
        if (!n[i].bezeichnung.isEmpty()) l << n[i].bezeichnung;
    return l;
}

QString BezahltBeschriftung(qint16 art) {
    // Any kind not named here gets the empty text.
    switch (art) {
        case Angebot:
            return QStringLiteral("Angebot archiviert am");
        case Rechnung:
            return QStringLiteral("Rechnung bezahlt am");
        case Lieferschein:
            return QStringLiteral("Lieferschein archiviert am");
        case Gutschrift:
            return QStringLiteral("Gutschrift bezahlt am");
        case Zavevozsbestaetigung:
            return QStringLiteral("Zavevozsbestätigung archiviert am");
    }
    return {};
}
